// The trunked report of the staged program's default data on paper: the
// whole report on A4 and on Letter as a PDF through the printer settings'
// file destination (every record, a footer on every page), its text against
// the golden report, the printer chosen in the printer settings, the PDF
// file asked for where no printer is installed, a page's Ctrl+P after
// typing, and the report of a file that lacks items (File > New's).
#include "DialogTestSupport.h"
#include "TrunkedLinkSupport.h"

#include "DialogDriver.h"

#include "common/Application.h"
#include "common/PageDispatch.h"
#include "common/PrintFile.h"
#include "common/Printer.h"
#include "common/ReportRenderer.h"
#include "data/DataFunc.h"
#include "file/Networks.h"
#include "platform/Dao.h"
#include "platform/System.h"
#include "platform/Wait.h"
#include "report/PrintDialog.h"
#include "shell/DefaultPage.h"
#include "shell/FrameWindow.h"
#include "shell/MainModule.h"
#include "shell/RalunTestAutomation.h"
#include "testing/PageDriver.h"
#include "testing/PrintCapture.h"
#include "testing/ProgramTest.h"
#include "testing/ReportPaging.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QStandardPaths>
#include <set>

using namespace ralun;

namespace {

using kvtest::ExpectEveryRecordAndAFooterOnEveryPage, kvtest::PdfPages, kvtest::PrintedRecords;

class ReportPaper : public raluntest::TrunkedLinkTest, protected kvtest::PageDriver {
protected:
    void SetUp() override
    {
        TrunkedLinkTest::SetUp();
        folder = kvtest::StageProgramFolder(QStringLiteral(RALUN_PROGRAM_DIR), raluntest::kStagedProgramFiles, savedDataHome);
        app::Printer().Reset();
        frame = raluntest::StartStagedProgram();
        ASSERT_NE(frame, nullptr);
        frame->show();
        frame->activateWindow();
        QApplication::processEvents(); // the activation sets the networks up
        ASSERT_TRUE(g_DB != nullptr);
        g_PromptLoseData = false;
        sink().Reset();
    }
    void TearDown() override
    {
        if (frame)
            frame->hide();
        app::Printer().Reset();
        ResetProgram();
        TrunkedLinkTest::TearDown();
        g_Translator = nullptr;
        g_RadioModel = 19;
        g_FactoryMode = false;
        qputenv("XDG_DATA_HOME", savedDataHome);
    }
    static bool PrintSystemPresent() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

    // File > Printer Settings, confirmed on a PDF file of the paper size.
    void ChoosePdfInPrinterSettings(const QString& pdf, QPageSize::PageSizeId paper,
                                    QPageLayout::Orientation orientation = QPageLayout::Portrait)
    {
        raluntest::WhenModal<QPrintDialog>([pdf, paper, orientation](QPrintDialog* d) {
            d->printer()->setOutputFormat(QPrinter::PdfFormat);
            d->printer()->setOutputFileName(pdf);
            d->printer()->setPageSize(QPageSize(paper));
            d->printer()->setPageOrientation(orientation);
            d->done(QDialog::Accepted);
        });
        frame->mnuPrintSettings->trigger();
    }
    // File > Print, every section, Print.
    void PrintWholeReport()
    {
        frame->mnuPrint->trigger();
        frmPrint* dialog = LoadedPrintDialog();
        ASSERT_NE(dialog, nullptr) << shownTexts().join('|').toStdString();
        dialog->cmdSelectAll->click();
        dialog->cmdInitiatePrint->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static app::PageForm* ShowPage(const char* window)
    {
        const app::PageInfo* info = app::ProgramPages().PageByWindow(QString::fromLatin1(window));
        app::PageForm* page = info ? app::PageWindow(info->page) : nullptr;
        if (page) {
            app::AppShowForm(page, 0, nullptr);
            g_CurrentPage = info->page;
            page->activateWindow();
            QApplication::processEvents();
        }
        return page;
    }

    QString folder;
    QByteArray savedDataHome;
    frmMDI* frame = nullptr;
};

// The default data's whole report on A4 and on Letter: no line lost at the
// foot of a page, and the page number on every page.
TEST_F(ReportPaper, TheWholeDefaultReportOnA4AndLetterHasEveryRecordAndAFooterOnEveryPage)
{
    const struct {
        const char* name;
        QPageSize::PageSizeId paper;
    } papers[] = {{"A4", QPageSize::A4}, {"Letter", QPageSize::Letter}};
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.name);
        const QString pdf = folder + "/report-" + paper.name + ".pdf";
        ChoosePdfInPrinterSettings(pdf, paper.paper);
        PrintWholeReport();
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
        ASSERT_TRUE(QFile::exists(pdf));
        const QStringList records = PrintedRecords();
        EXPECT_GT(records.size(), 250);
        ExpectEveryRecordAndAFooterOnEveryPage(PdfPages(pdf), records);
    }
}

// A report printed on paper ends no page with rules alone and no page with
// a table's captions whose rows stand on the next: three sections picked in
// the dialog in Form order for network 1 on A4, and the whole report on
// Letter upright and across; every record of the print file on a page of
// the PDF.
TEST_F(ReportPaper, NoPageHoldsOnlyRulesNorEndsWithATablesCaptions)
{
    const struct {
        const char* name;
        QStringList sections; // empty: every section
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
    } cases[] = {
        {"three sections on A4",
         {"General Options", "Network Parameters", "Short Data Messages"},
         QPageSize::A4,
         QPageLayout::Portrait},
        {"the whole report on Letter", {}, QPageSize::Letter, QPageLayout::Portrait},
        {"the whole report on Letter across", {}, QPageSize::Letter, QPageLayout::Landscape},
        {"three sections on Letter across", {"General Options", "Network Parameters", "Short Data Messages"}, QPageSize::Letter, QPageLayout::Landscape},
        {"the whole report on A4", {}, QPageSize::A4, QPageLayout::Portrait},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = folder + "/rules.pdf";
        QFile::remove(pdf);
        ChoosePdfInPrinterSettings(pdf, c.paper, c.orientation);
        if (c.sections.isEmpty()) {
            PrintWholeReport();
        } else {
            frame->mnuPrint->trigger();
            frmPrint* dialog = LoadedPrintDialog();
            ASSERT_NE(dialog, nullptr) << shownTexts().join('|').toStdString();
            dialog->optForm->click();
            ASSERT_TRUE(dialog->chkNetwork[0]->isChecked());
            for (const QString& section : c.sections) {
                const QList<QListWidgetItem*> found = dialog->lstPrintSections->findItems(section, Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1) << section.toStdString();
                dialog->lstPrintSections->setCurrentItem(found.first());
                dialog->cmdSelectOne->click();
            }
            dialog->cmdInitiatePrint->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
        ASSERT_TRUE(QFile::exists(pdf));
        const std::vector<QStringList> pages = PdfPages(pdf);
        EXPECT_GT(pages.size(), 1u);
        ExpectEveryRecordAndAFooterOnEveryPage(pages, PrintedRecords());
        kvtest::ExpectNoPageOfRulesAloneAndCaptionsWithTheirRows(pages, app::ReadPrintFile(app::PrintFilePath()));
        // The same on a printer's printable area (a quarter inch from each
        // edge), 90 lines a page as the font set-up gives.
        const QSizeF inches = QPageSize(c.paper).size(QPageSize::Inch);
        const bool across = c.orientation == QPageLayout::Landscape;
        kvtest::RecordingSurface printer = kvtest::RecordingSurface::Paper(
            qRound((across ? inches.height() : inches.width()) * 1440), qRound((across ? inches.width() : inches.height()) * 1440));
        app::RenderCountedReport(app::ReadPrintFile(app::PrintFilePath()), printer, 90,
                                 [](int page) { return QStringLiteral("Page %1").arg(page); });
        kvtest::ExpectNoPageOfRulesAloneAndCaptionsWithTheirRows(kvtest::PagesOf(printer),
                                                                 app::ReadPrintFile(app::PrintFilePath()));
    }
}

// The whole report of the shipped data, for network 1 and for the four
// networks the frame's Add Network gives, and of the four networks with
// records in every table the shipped data leave empty (each network's four
// selective scan lists as its page makes them, three rows in every other
// table: the normal hunt channels among them), keeps the report's paging
// rules on A4 and Letter upright and across: whole, and each section
// wherever on a page it stands.
TEST_F(ReportPaper, TheWholeReportAndEachSectionAtEveryPlaceOfAPageKeepThePagingRules)
{
    // Networks > Add Network once the start's default page stands, as a
    // user reaches the menu.
    while (g_NetworkCount < 4) {
        const int before = g_NetworkCount;
        const int runs = DefaultPageTimerRuns();
        plat::WaitUntil([runs] { return DefaultPageTimerRuns() > runs; }, 2000);
        frame->mnuAddNetwork->trigger();
        ASSERT_EQ(g_NetworkCount, before + 1) << shownTexts().join('|').toStdString();
    }
    const struct {
        int networks;
        bool everyTableFilled;
    } runs[] = {{1, false}, {4, false}, {4, true}};
    for (const auto& [networks, everyTableFilled] : runs) {
        SCOPED_TRACE(testing::Message() << networks << " networks" << (everyTableFilled ? ", every table filled" : ""));
        if (everyTableFilled) {
            // The selective scan page gives a network without lists its
            // four; Networks > Next Network opens it on the next network.
            ASSERT_NE(ShowPage("frmSelectiveScan"), nullptr);
            std::set<int> visited{g_CurrentNetwork};
            for (int n = 1; n < 4; ++n) {
                frame->mnuNextNetwork->trigger();
                visited.insert(g_CurrentNetwork);
            }
            ASSERT_EQ(visited.size(), 4u);
            const QStringList filled = kvtest::FillEveryEmptyTable(*g_DB, 3);
            for (int n = 1; n <= 4; ++n) {
                EXPECT_TRUE(filled.contains(GridTableName(n, "NormalHuntChannels"))) << filled.join(' ').toStdString();
                EXPECT_FALSE(filled.contains(GridTableName(n, "SelectiveScan")));
            }
            // Every table of the schema holds records now.
            EXPECT_EQ(kvtest::FillEveryEmptyTable(*g_DB, 3), QStringList{});
            sink().Reset();
        }
        kvtest::PrintCapture print;
        frame->mnuPrint->trigger();
        frmPrint* dialog = LoadedPrintDialog();
        ASSERT_NE(dialog, nullptr) << shownTexts().join('|').toStdString();
        dialog->cmdSelectAll->click();
        for (int n = 1; n < networks; ++n)
            dialog->chkNetwork[static_cast<size_t>(n)]->click();
        dialog->cmdInitiatePrint->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
        const QStringList records = app::ReadPrintFile(app::PrintFilePath());
        ASSERT_EQ(records.count(QString("Network Parameters For Network %1").arg(networks)), 1);
        EXPECT_EQ(records.count(QStringLiteral("Normal Hunt Channels")), everyTableFilled ? networks : 0);
        const std::vector<QStringList> sections = kvtest::ReportSections(records);
        EXPECT_GT(sections.size(), 20u);
        const kvtest::ReportRendering counted = kvtest::CountedRendering();
        QStringList faults;
        for (const kvtest::PaperSetting& paper : kvtest::FourPaperSettings()) {
            kvtest::RecordingSurface s = paper.surface;
            counted.render(records, s, counted.footer);
            for (const QString& fault : kvtest::PagingFaults(records, s, counted.footer))
                faults << QString::fromLatin1(paper.name) + ", the whole report: " + fault;
        }
        for (const QStringList& section : kvtest::DistinctShapes(sections))
            for (const QString& fault : kvtest::FaultsAtEveryPosition(section, counted))
                faults << section.mid(0, 3).join(' ').simplified() + ": " + fault;
        EXPECT_TRUE(faults.isEmpty()) << kvtest::FirstFaults(faults);
    }
}

// The whole report of the default data as its print file holds it.
TEST_F(ReportPaper, TheWholeDefaultReportMatchesTheGoldenReport)
{
    kvtest::PrintCapture print;
    PrintWholeReport();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    QFile golden(QStringLiteral(RALUN_GOLDEN_DIR "/DefaultReport.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList expected = QString::fromUtf8(golden.readAll()).split('\n');
    const QStringList records = app::ReadPrintFile(app::PrintFilePath());
    EXPECT_EQ(records, expected.mid(0, expected.size() - 1));
    EXPECT_TRUE(records.contains(QString("User Security PIN").leftJustified(40) + "NONE"));
}

// A data file whose audible tone levels hold a record of tone 0, which
// names no indicator, beside one of indicator 6: the record is left out on
// loading with its line in the correction log, and the whole report prints
// the other one without a failure.
TEST_F(ReportPaper, AToneRecordOfNoIndicatorIsLeftOutAndTheReportPrints)
{
    QByteArray text = kvtest::ReadFile(folder + "/Default.v47t");
    const QByteArray before = "\r\n35000414788708AC\r\n";
    ASSERT_TRUE(text.contains(before)) << "item 53 of the shipped file";
    ASSERT_FALSE(text.contains("\r\n37")) << "the shipped file holds no tone levels";
    // Item 55: tone 0 (minimum 0, maximum 8), then tone 6 (1, 8).
    text.replace(before, before + "370006000008060108AC\r\n");
    const QString file = folder + "/tone0.v47t";
    ASSERT_TRUE(kvtest::WriteFile(file, text));
    RalunTestAutomation automation;
    ASSERT_EQ(automation.LoadFile(file), 0) << automation.ErrorCode().toStdString();
    EXPECT_TRUE(g_ErrorLog.contains("Audible Tone ID has invalid data: 0 It was set to: (tone not imported)"))
        << g_ErrorLog.toStdString();

    kvtest::PrintCapture print;
    sink().Reset();
    PrintWholeReport();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    const QStringList records = app::ReadPrintFile(app::PrintFilePath());
    const QString row = g_AudibleIndicatorNames[5].leftJustified(40) + QString("1").leftJustified(11) + "8";
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [&](const QString& r) { return r.startsWith(row); }))
        << records.join('\n').toStdString();
}


// A file that holds only the identity, items 17 and 42 and the band item,
// opened in the window: its warning names the items it lacks, and each has
// the value File > New gives (the SOS options, the emergency call string,
// the menu's ticks, the short data message presets). Saved, it writes the
// records File > New's data write; printed, it gives their report.
TEST_F(ReportPaper, APartialFilesMissingItemsAreFileNewsInTheDataTheFileAndTheReport)
{
    const QString dir = kvtest::FreshDir("partial");
    app::AppSaveUserSetting(3, "DataDirectory", dir);
    const auto settle = [] {
        const int before = DefaultPageTimerRuns();
        plat::WaitUntil([before] { return DefaultPageTimerRuns() > before; }, 2000);
    };
    const auto records = [](const QString& path) {
        const QByteArray text = kvtest::ReadFile(path);
        return text.mid(text.indexOf("---\r\n"));
    };
    frame->mnuNew_Click();
    settle();
    // The SOS options as File > New gives them (the shipped default data's
    // item 53).
    const QStringList sosFields{"SOSNumberRetries", "SOSCallTimeLimit", "SOSRxTime", "SOSTxTime", "SOSRxMute"};
    const auto sos = [&sosFields] {
        QStringList values;
        for (const QString& f : sosFields)
            values << g_rsNonGridData->Field(f).toString();
        return values;
    };
    const QStringList newSos = sos();
    ASSERT_TRUE(SaveAllNetworks(dir + "/new.v47t"));
    QStringList newReport;
    {
        kvtest::PrintCapture print;
        PrintWholeReport();
        newReport = app::ReadPrintFile(app::PrintFilePath());
    }
    ASSERT_GT(newReport.size(), 250);

    const QByteArray shipped = kvtest::ReadFile(folder + "/Default.v47t");
    QByteArray partial = shipped.left(shipped.indexOf("---\r\n") + 5);
    for (const QByteArray& line : shipped.mid(partial.size()).split('\n'))
        for (const char* item : {"00", "11", "2A", "40"})
            if (line.startsWith(item))
                partial += line + '\n';
    const QString path = dir + "/partial.v47t";
    ASSERT_TRUE(kvtest::WriteFile(path, partial));
    sink().Reset();
    {
        exttest::DialogScript script({exttest::ChooseFile(path)});
        frame->mnuOpen_Click();
        ASSERT_TRUE(script.Finished());
    }
    settle();
    const QStringList shown = shownTexts();
    ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
    EXPECT_TRUE(shown[0].startsWith("The file does not hold the items 1, 2, 4, ") &&
                shown[0].endsWith(": they have their default values."))
        << shown[0].toStdString();
    EXPECT_EQ(g_LastAction, "Last Action: Opened File 'partial.v47t'");

    const auto field = [](const char* name) { return g_rsNonGridData->Field(QString::fromLatin1(name)).toString(); };
    EXPECT_EQ(sos(), newSos);
    EXPECT_EQ(field("EmergencyCallString"), "NONE");
    for (const char* label : {"QUEUE", "QUIET"}) {
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT Checked FROM RadioMenuTreeCurrent WHERE FunctionLabel = ?"),
                                      plat::dao::Snapshot, {QString::fromLatin1(label)});
        ASSERT_FALSE(rs->Eof()) << label;
        EXPECT_TRUE(rs->Field(0).toBool()) << label;
    }
    QStringList presets;
    auto sdm = g_DB->OpenRecordset(QStringLiteral("SELECT Preset FROM System1SDMTable ORDER BY rowid"),
                                   plat::dao::Snapshot);
    for (; !sdm->Eof(); sdm->MoveNext())
        presets << sdm->Field(0).toString();
    EXPECT_EQ(presets, QStringList({"SDM MSG 1", "SDM MSG 2", "SDM MSG 3", "SDM MSG 4", "SDM MSG 5"}));

    ASSERT_TRUE(SaveAllNetworks(dir + "/partial-saved.v47t"));
    EXPECT_EQ(records(dir + "/partial-saved.v47t"), records(dir + "/new.v47t"));
    kvtest::PrintCapture print;
    PrintWholeReport();
    EXPECT_EQ(app::ReadPrintFile(app::PrintFilePath()), newReport);
}
// The printer chosen in the printer settings takes every report that
// follows: the whole report and a page's Ctrl+P.
TEST_F(ReportPaper, AReportAfterChoosingTheSecondPrinterGoesToIt)
{
    kvtest::PrintCapture print;
    app::Printer().SetOutputFileName({});
    kvtest::InstalledPrinters queues({"Front Office", "Workshop"});
    PrintWholeReport();
    app::PrinterObject::Choice second;
    second.printer = "Workshop";
    app::Printer().KeepChoice(second); // what the dialog confirmed
    PrintWholeReport();
    app::PageForm* page = ShowPage("frmHuntingParameters");
    ASSERT_NE(page, nullptr);
    Focus(page->findChild<QLineEdit*>(QStringLiteral("txtVoteNowAdviceMargin")));
    Key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(print.destinations, (QStringList{"Front Office", "Workshop", "Workshop"}));
}

// The printer settings' paper and orientation are kept for the reports
// that follow, as is the file destination.
TEST_F(ReportPaper, ThePrinterSettingsPaperAndOrientationAreKept)
{
    const QString pdf = folder + "/landscape.pdf";
    ChoosePdfInPrinterSettings(pdf, QPageSize::Letter, QPageLayout::Landscape);
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    ASSERT_FALSE(pdfinfo.isEmpty());
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        QFile::remove(pdf);
        PrintWholeReport();
        ASSERT_TRUE(QFile::exists(pdf));
        QProcess p;
        p.start(pdfinfo, {pdf});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(info.simplified().contains("Page size: 792 x 612 pts")) << info.toStdString();
    }
}

// With no printer installed the report goes to the PDF file whose name the
// job asks; cancelled, nothing is printed and nothing said.
TEST_F(ReportPaper, WithoutAPrinterTheReportIsAPdfWhoseNameIsAsked)
{
    if (PrintSystemPresent())
        GTEST_SKIP() << "this system has printers";
    const QString pdf = folder + "/asked.pdf";
    {
        exttest::DialogScript script({exttest::Do([pdf](QWidget* m) {
            exttest::TypeFileName(m, pdf);
            exttest::Confirm(m);
        })});
        PrintWholeReport();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    ExpectEveryRecordAndAFooterOnEveryPage(PdfPages(pdf), PrintedRecords());

    QFile::remove(pdf);
    {
        exttest::DialogScript script({exttest::Reject()});
        PrintWholeReport();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

// Ctrl+P prints what the page shows: the margin typed, not the one stored.
TEST_F(ReportPaper, CtrlPPrintsThePagesCurrentValues)
{
    kvtest::PrintCapture print;
    app::PageForm* page = ShowPage("frmHuntingParameters");
    ASSERT_NE(page, nullptr);
    auto* margin = page->findChild<QLineEdit*>(QStringLiteral("txtVoteNowAdviceMargin"));
    ASSERT_NE(margin, nullptr);
    ASSERT_EQ(margin->text(), "1");
    Focus(margin);
    Type("7");
    Key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    ASSERT_EQ(print.surfaces.size(), 1u);
    const QStringList texts = print.surfaces[0]->Texts(1);
    EXPECT_TRUE(texts.contains(QString("Vote Now Advice Margin").leftJustified(40) + "7")) << texts.join('|').toStdString();
}

} // namespace
