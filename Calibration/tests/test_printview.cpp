// The print view: printing the report (the font set-up, the print options
// dialog, the page layout) and writing it to a text file.
#include "VeskoTestSupport.h"

#include "DialogDriver.h"
#include "Globals.h"
#include "common/Application.h"
#include "common/PrintOptions.h"
#include "common/Printer.h"
#include "data/BandData.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "platform/HelpViewer.h"
#include "report/PrintView.h"
#include "testing/PrintCapture.h"
#include "testing/QtPrinters.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QFontMetrics>
#include <QScrollBar>
#include <QScreen>

using namespace vesko;
using exttest::DialogScript;

namespace {

class PrintView : public veskotest::VeskoTest {
protected:
    void SetUp() override
    {
        VeskoTest::SetUp();
        openDatabase();
        LoadBandData();
        ASSERT_TRUE(MapDataFromFile(QStringLiteral(VESKO_PROGRAM_DIR "/Default.v47c")))
            << shownTexts().join('|').toStdString();
        g_FormValid = true;
        g_PrintCancelled = false;
        g_PrintFileName.clear();
        g_PrintFilePath.clear();
        app::Printer().Reset();
        sink().Reset();
    }
    void TearDown() override
    {
        app::Printer().Reset();
        VeskoTest::TearDown();
    }

    static QStringList linesOf(const frmPrint& view)
    {
        QStringList lines;
        for (int i = 0; i < view.lstPrintData->count(); ++i)
            lines << view.lstPrintData->item(i)->text();
        return lines;
    }
    static QByteArray contents(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static int pdfPages(const QString& path)
    {
        return static_cast<int>(QString::fromLatin1(contents(path)).count(QRegularExpression("/Type\\s*/Page[^s]")));
    }
    // Answers the next print options dialog once it shows.
    template <class F>
    static void whenOptions(F answer)
    {
        auto* timer = new QTimer;
        timer->setInterval(5);
        auto ticks = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, [timer, answer, ticks] {
            if (auto* d = qobject_cast<app::frmPrintOptions*>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                answer(d);
            } else if (++*ticks > 2000) {
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start();
    }
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Saves through the view's dialog under the typed name; returns the
    // folder the dialog opened in.
    static QString saveAs(frmPrint& view, const QString& typed)
    {
        QString start;
        DialogScript script({exttest::Do([&](QWidget* m) {
            start = exttest::AsFileDialog(m)->directory().absolutePath();
            exttest::TypeFileName(m, typed);
            exttest::Confirm(m);
        })});
        view.cmdPrintToFile->click();
        EXPECT_TRUE(script.Finished());
        return start;
    }
    QTemporaryDir dir;
};

TEST_F(PrintView, TheViewShowsTheReportLinesInItsButtonsOrder)
{
    g_CurrentFileName.clear();
    auto* view = new frmPrint;
    EXPECT_EQ(view->windowTitle(), "Print View");
    EXPECT_EQ(linesOf(*view).size(), 111);
    EXPECT_TRUE(linesOf(*view).value(0).startsWith("File Name : Unknown"));
    EXPECT_EQ(view->cmdInitiatePrint->text(), "&Print");
    EXPECT_EQ(view->cmdPrintToFile->text(), "Print to &File");
    EXPECT_EQ(view->cmdClose->text(), "&Close");
    EXPECT_EQ(view->cmdHelp->text(), "&Help");
    QPointer<frmPrint> alive(view);
    view->cmdClose->click();
    settle();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

// The view opens wide enough for every line of the report whole (no line
// cut, no sideways scrolling) and high enough for a page of them.
TEST_F(PrintView, TheViewOpensWithEveryLineWhole)
{
    frmPrint view;
    view.setAttribute(Qt::WA_DeleteOnClose, false);
    view.show();
    QApplication::processEvents();
    QListWidget* list = view.lstPrintData;
    const QFontMetrics metrics(list->font());
    ASSERT_GT(list->count(), 30);
    for (int i = 0; i < list->count(); ++i) {
        const QString line = list->item(i)->text();
        EXPECT_LE(metrics.horizontalAdvance(line), list->viewport()->width()) << line.toStdString();
    }
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_GE(list->viewport()->height(), 25 * metrics.height());
    EXPECT_TRUE(view.screen()->availableGeometry().contains(view.frameGeometry()));
    view.close();
}

TEST_F(PrintView, HelpOpensTheViewsTopic)
{
    const QString file = dir.filePath("kv4vk_en.chm");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body><a name=\"contents\"></a>Contents<a name=\"context-300006\"></a>Print View</body></html>");
    f.close();
    auto* view = new frmPrint;
    g_HelpFilePath = file;
    g_HelpType = 2;
    view->cmdHelp->click();
    ASSERT_EQ(plat::help::OpenHelpWindows().size(), 1);
    EXPECT_EQ(plat::help::OpenHelpWindows().first()->File(), file);
    EXPECT_EQ(plat::help::OpenHelpWindows().first()->CurrentAnchor(), plat::help::ContextAnchor(300006));
    plat::help::CloseAllHelpWindows();

    // No help file: the program's message, and the view stays.
    g_HelpType = 0;
    sink().Reset();
    view->cmdHelp->click();
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().value(0).startsWith("Unable to display help. There is no help associated with this application."));
    EXPECT_TRUE(plat::help::OpenHelpWindows().isEmpty());
    g_HelpFilePath.clear();
    view->close();
    settle();
}

TEST_F(PrintView, AReportThatFailsKeepsItsFirstLinesAndSaysWhere)
{
    g_CalDatabaseVersion = QStringLiteral("01x4");
    frmPrint view;
    EXPECT_EQ(linesOf(view).last().left(25), "Calculated Maximum Volume");
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Form Print Load Event]")) << shownTexts()[0].toStdString();
}

// Without a printer installed the report goes to a PDF file whose name the
// print asks: every line of the report reaches it. Cancelled, nothing is
// printed and nothing said; the view closes either way.
TEST_F(PrintView, WithoutAPrinterTheReportIsAPdfWhoseNameIsAsked)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this system has printers";
    const QString pdf = dir.filePath("asked.pdf");
    app::Printer().SetFontFamilies({"Courier"}); // the printer has the report's font
    auto* view = new frmPrint;
    QPointer<frmPrint> alive(view);
    QStringList lines;
    for (const QString& line : linesOf(*view))
        if (!line.simplified().isEmpty())
            lines << line.simplified();
    {
        DialogScript script({exttest::Do([pdf](QWidget* m) {
            exttest::TypeFileName(m, pdf);
            exttest::Confirm(m);
        })});
        view->cmdInitiatePrint->click();
        EXPECT_TRUE(script.Finished());
    }
    settle();
    EXPECT_TRUE(alive.isNull());
    EXPECT_FALSE(g_PrintCancelled);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    QStringList printed;
    for (const QStringList& page : kvtest::PdfPages(pdf))
        printed += page;
    EXPECT_EQ(printed, lines);

    QFile::remove(pdf);
    view = new frmPrint;
    alive = view;
    {
        DialogScript script({exttest::Reject()});
        view->cmdInitiatePrint->click();
        EXPECT_TRUE(script.Finished());
    }
    settle();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(g_PrintCancelled);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

// No Courier and no Courier New: the options dialog asks for a font.
// Cancelled, nothing prints and the view still closes; a picked font
// prints the report at 10 points over the pages it needs.
TEST_F(PrintView, WithoutCourierTheOptionsDialogChoosesTheFont)
{
    // The printer offers fonts that the test names, none of them Courier,
    // whatever this machine has installed.
    const QStringList offered{"Vesko Test Mono", "Vesko Test Sans"};
    app::Printer().SetFontFamilies(offered);
    const QString pdf = dir.filePath("report.pdf");
    app::Printer().SetOutputFileName(pdf);

    auto* view = new frmPrint;
    QPointer<frmPrint> alive(view);
    QString prompt;
    QStringList listed;
    whenOptions([&prompt, &listed](app::frmPrintOptions* d) {
        prompt = d->Label1->text();
        for (int i = 0; i < d->lstFonts->count(); ++i)
            listed << d->lstFonts->item(i)->text();
        ASSERT_GT(d->lstFonts->count(), 0);
        d->lstFonts_Click(0);
        d->cmdCancel->click();
    });
    view->cmdInitiatePrint->click();
    settle();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(g_PrintCancelled);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(prompt, "Your printer does not have the Courier font installed that is used for printing. Please "
                      "select a font from the list below. Use a nonproportional font if possible.");
    EXPECT_EQ(listed, offered);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();

    view = new frmPrint;
    alive = view;
    const QStringList reportLines = linesOf(*view);
    QString picked;
    whenOptions([&picked](app::frmPrintOptions* d) {
        picked = d->lstFonts->item(0)->text();
        d->lstFonts_Click(0);
        d->cmdOK->click();
    });
    app::Printer().SetFontSize(30);
    app::Printer().SetFontBold(true);
    view->cmdInitiatePrint->click();
    settle();
    EXPECT_TRUE(alive.isNull());
    EXPECT_FALSE(g_PrintCancelled);
    EXPECT_EQ(picked, offered[0]);
    EXPECT_EQ(app::Printer().FontName(), picked);
    EXPECT_EQ(app::Printer().FontSize(), 10.0);
    EXPECT_FALSE(app::Printer().FontBold());
    EXPECT_TRUE(app::Printer().PendingText().isEmpty());
    // The report's lines over the pages they take in the picked font at 10
    // points: as many as the same lines printed in that font directly.
    const int printed = pdfPages(pdf);
    EXPECT_GE(printed, 2);
    const QString direct = dir.filePath("direct.pdf");
    app::Printer().SetOutputFileName(direct);
    for (const QString& line : reportLines)
        app::Printer().Print(line);
    app::Printer().EndDoc(1000, 5);
    EXPECT_EQ(pdfPages(direct), printed);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

// The report lies inside the printable area: a quarter inch from every
// edge of an A4 print file, its widest line (89 characters) included, the
// lines at the 1000-twip margin where they leave room for it.
TEST_F(PrintView, TheReportLiesInsideThePrintableArea)
{
    app::PrinterObject& printer = app::Printer();
    printer.SetOutputFileName(dir.filePath("area.pdf"));
    printer.SetFontName(QStringLiteral("Courier"));
    printer.SetFontSize(10);
    frmPrint view;
    const QStringList lines = linesOf(view);
    qsizetype longest = 0;
    for (const QString& line : lines) {
        longest = std::max(longest, line.size());
        printer.Print(line);
    }
    EXPECT_EQ(longest, 89);
    const app::PrinterObject::DocLayout layout = printer.LayOutDoc(1000, 5);
    printer.EndDoc(1000, 5);
    const int quarterInch = layout.resolution / 4;
    EXPECT_GE(layout.printable.left() - layout.paper.left(), quarterInch);
    EXPECT_GE(layout.printable.top() - layout.paper.top(), quarterInch);
    EXPECT_GE(layout.paper.right() - layout.printable.right(), quarterInch);
    EXPECT_GE(layout.paper.bottom() - layout.printable.bottom(), quarterInch);
    ASSERT_EQ(layout.lines.size(), static_cast<size_t>(lines.size()));
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        SCOPED_TRACE(lines[static_cast<qsizetype>(i)].toStdString());
        EXPECT_TRUE(layout.printable.contains(layout.lines[i].box));
        EXPECT_LE(layout.lines[i].box.left(), layout.printable.left() + layout.resolution * 1000 / 1440);
    }
    EXPECT_EQ(layout.lines.front().box.top(), layout.printable.top());
}

// A page holds as many lines as fit and the next line starts a new page;
// the added pitch makes fewer lines fit.
TEST_F(PrintView, LinesThatDoNotFitGoToTheNextPage)
{
    const QString pdf = dir.filePath("pages.pdf");
    app::PrinterObject& printer = app::Printer();
    printer.SetOutputFileName(pdf);
    printer.SetFontName(QStringLiteral("DejaVu Sans Mono"));
    printer.SetFontSize(10);
    const auto pages = [&](int lines, int pitch) {
        for (int i = 0; i < lines; ++i)
            printer.Print(QStringLiteral("line %1").arg(i));
        printer.EndDoc(1000, pitch);
        return pdfPages(pdf);
    };
    // The most lines one page takes.
    const auto capacity = [&](int pitch) {
        int low = 1;
        int high = 400;
        while (low < high) {
            const int mid = (low + high + 1) / 2;
            if (pages(mid, pitch) == 1)
                low = mid;
            else
                high = mid - 1;
        }
        return low;
    };
    const int perPage = capacity(5);
    EXPECT_GT(perPage, 40);
    EXPECT_LT(perPage, 100);
    EXPECT_EQ(pages(2 * perPage, 5), 2);
    EXPECT_EQ(pages(2 * perPage + 1, 5), 3);
    const int widePerPage = capacity(720); // half an inch more per line
    EXPECT_LT(widePerPage, perPage / 2);
    EXPECT_GT(widePerPage, 5);
    EXPECT_EQ(pages(1, 5), 1);
}

// Print to File: the report's lines exactly, Windows-1252 with CR LF, under
// the name as typed; an existing file is replaced without a question; the
// folder and the name are remembered and the next dialog opens there; the
// first opens in the user's data folder.
TEST_F(PrintView, PrintToFileWritesTheLinesAndRemembersTheFolder)
{
    const int appType = app::AppGetAppType();
    QDir(dir.path()).mkdir("Reports");
    const QString folder = dir.filePath("Reports");
    g_CurrentFileName = QStringLiteral("\u20ac r\u00e9sum\u00e9.v47c"); // the euro sign is 0x80 in the code page
    frmPrint view;
    const QStringList lines = linesOf(view);

    // The first dialog opens in the folder of the user's data files, as
    // every file dialog does, never in the program folder.
    QDir(dir.path()).mkdir("Data");
    app::AppSaveUserSetting(appType, "DataDirectory", dir.filePath("Data"));
    const QString first = saveAs(view, folder + "/cal1");
    EXPECT_EQ(QDir(first).canonicalPath(), QDir(dir.filePath("Data")).canonicalPath());
    EXPECT_FALSE(QFile::exists(folder + "/cal1.txt"));
    ASSERT_TRUE(lines.value(0).startsWith(QStringLiteral("File Name : \u20ac r\u00e9sum\u00e9.v47c ")));
    QByteArray expected = "File Name : \x80 r\xe9sum\xe9.v47c" + lines[0].mid(25).toLatin1() + "\r\n";
    for (const QString& l : lines.mid(1))
        expected += l.toLatin1() + "\r\n";
    EXPECT_EQ(contents(folder + "/cal1"), expected);
    EXPECT_EQ(g_PrintFileName, "cal1");
    EXPECT_EQ(g_PrintFilePath, folder + "/");
    EXPECT_EQ(app::SettingText(app::AppGetUserSetting(appType, "PrintFilePath", QString())), folder + "/");
    EXPECT_EQ(app::SettingText(app::AppGetUserSetting(appType, "PrintFileName", QString())), "cal1");
    EXPECT_TRUE(view.isVisible() || !view.testAttribute(Qt::WA_WState_ExplicitShowHide)) << "the view stays";

    // A second save under an existing name replaces it; the dialog starts in
    // the remembered folder.
    QFile old(folder + "/old.txt");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(20000, 'x'));
    old.close();
    const QString second = saveAs(view, "old.txt");
    EXPECT_EQ(QDir(second).canonicalPath(), QDir(folder).canonicalPath());
    EXPECT_EQ(contents(folder + "/old.txt"), expected);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"cal1", "old.txt"})) << "nothing left beside";
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

TEST_F(PrintView, PrintToFileDoesNothingOnAnInvalidPageOrACancelledDialog)
{
    frmPrint view;
    g_FormValid = false;
    view.cmdPrintToFile->click(); // no dialog: a dialog would fail the test on its deadline
    EXPECT_TRUE(g_PrintFileName.isEmpty());

    g_FormValid = true;
    DialogScript script({exttest::Reject()});
    view.cmdPrintToFile->click();
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(g_PrintFileName.isEmpty());
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
}

// A target that is no file (a device here) cannot be replaced: the failure
// is reported and the pointer comes back.
TEST_F(PrintView, ATargetThatCannotBeWrittenIsReported)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    frmPrint view;
    saveAs(view, "/dev/full");
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Print To File]")) << shownTexts()[0].toStdString();
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
}

} // namespace
