// The validation-error viewer: shows the read-correction log, saves it as a
// text file, prints it, and leads back to the specification page.
#include "test_frame_support.h"

#include "common/PrintOptions.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QTreeWidget>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>

using namespace mavek;
using mavektest::FakePage;
using mavektest::FakePages;
using mavektest::WhenModal;
using app::frmPrintOptions;
using app::Printer;

namespace {

// Lines end in CR LF, but the last one has no ending; the save adds it.
const QString kLog = "Validation Errors on Reading File\r\n\r\n"
                     "The field: DTMF Emergency Retries has invalid data: 9 It was set to: 3\r\n"
                     "The field: Scan Group ID has invalid data: 600 It was set to: 1";

// Fixture with the frame started, the default page opened and an error log waiting to be shown.
class Viewer : public mavektest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        tree = startFrame();
        // Run here so that a timOpenDefaultForm found active later was started by the closing
        // viewer and not by the start of the program.
        runOpenDefaultForm();
        g_ErrorLog = kLog;
        g_ErrorLogged = true;
    }
    // Fetches the viewer anew on each call. The reference is good until the viewer is closed and
    // deleted, so a test that reopens it must take the new one.
    frmErrorView& open()
    {
        frmErrorView& v = ErrorView();
        app::AppShowForm(&v, 0, nullptr);
        return v;
    }
    // Saves through the dialog, choosing the path given.
    void saveAs(frmErrorView& v, const QString& path)
    {
        // Arranged before the click, because the dialog blocks inside cmdSaveToFile_Click() until
        // it is closed.
        WhenModal<QFileDialog>([path](QFileDialog* d) {
            d->selectFile(path);
            // The cast is needed because accept() is protected in QFileDialog but public in
            // QDialog; the call is virtual, so the dialog's own version still runs.
            static_cast<QDialog*>(d)->accept();
        });
        v.cmdSaveToFile_Click();
    }
    static bool courierPresent()
    {
        for (const QString& family : QFontDatabase::families())
            if (family.compare("Courier", Qt::CaseInsensitive) == 0 || family.compare("Courier New", Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    frmMain* tree = nullptr;
};

TEST_F(Viewer, ShowsTheLogBesideTheTree)
{
    frmErrorView& v = open();
    // QPlainTextEdit hands its text back with plain line feeds, so the log's CR LF pairs are
    // converted before comparing.
    EXPECT_EQ(v.txtErrorLog->toPlainText(), QString(kLog).replace("\r\n", "\n"));
    EXPECT_EQ(v.windowTitle(), "Error View");
    auto* sub = qobject_cast<QMdiSubWindow*>(v.parentWidget());
    ASSERT_NE(sub, nullptr);
    // Asked relative to the frame, so the answer does not depend on the frame itself being on
    // screen.
    EXPECT_TRUE(sub->isVisibleTo(frame.get()));
    // Global positions, because the two widgets have different parents: the viewer must start to
    // the right of the tree's right edge.
    EXPECT_GT(sub->mapToGlobal(QPoint()).x(), tree->TreeView1->mapToGlobal(QPoint(tree->TreeView1->width(), 0)).x());
    // One row below the text: Print, Save to File, Close, Help.
    const QPushButton* row[] = {v.cmdInitiatePrint, v.cmdSaveToFile, v.cmdClose, v.cmdHelp};
    const char* captions[] = {"&Print", "&Save to File", "&Close", "&Help"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(row[i]->text(), captions[i]);
        if (i) {
            EXPECT_GT(row[i]->x(), row[i - 1]->x());
        }
    }
    // The Tab order differs from the order on screen: Print, Close, Help and then Save to File.
    EXPECT_EQ(v.cmdInitiatePrint->nextInFocusChain(), v.cmdClose);
    EXPECT_EQ(v.cmdClose->nextInFocusChain(), v.cmdHelp);
    EXPECT_EQ(v.cmdHelp->nextInFocusChain(), v.cmdSaveToFile);
}

TEST_F(Viewer, SavesTheLogAsATextFile)
{
    frmErrorView& v = open();
    const QString folder = kvtest::FreshDir("logs");
    const QString path = folder + "/read.txt";
    ASSERT_TRUE(kvtest::WriteFile(path, QByteArray(5000, 'x'))); // replaced, not appended to
    saveAs(v, path);
    // One CR LF more than the log itself, to end its last line.
    EXPECT_EQ(kvtest::ReadFile(path), (kLog + "\r\n").toUtf8());
    // The folder is remembered with its closing slash and the name apart from it, so the two can
    // simply be joined.
    EXPECT_EQ(app::AppGetUserSetting(2, "Directory", "").toString(), folder + "/");
    EXPECT_EQ(app::AppGetUserSetting(2, "FileName", "").toString(), "read.txt");
    EXPECT_EQ(frame->StatusPanel(1)->text(), "Status Bar : Error log saved. ");
    EXPECT_TRUE(sink().shown.empty());
    // The attribute is set while a widget has a cursor of its own, so false means that no wait
    // cursor is left on the viewer.
    EXPECT_FALSE(v.testAttribute(Qt::WA_SetCursor));

    // A folder named like the file: the chosen file's own folder is kept.
    const QString odd = kvtest::FreshDir("odd") + "/log.txt.d";
    QDir().mkpath(odd);
    saveAs(v, odd + "/log.txt");
    EXPECT_TRUE(QFile::exists(odd + "/log.txt"));
    EXPECT_EQ(app::AppGetUserSetting(2, "Directory", "").toString(), odd + "/");
    EXPECT_EQ(app::AppGetUserSetting(2, "FileName", "").toString(), "log.txt");

    // A new viewer's dialog starts in the folder last used; cancelling it
    // ends silently.
    v.Unload();
    // Deferred deletions wait for the event loop, which does not run here; sending them now lets
    // open() make a new viewer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmErrorView& again = open();
    QString startFolder;
    WhenModal<QFileDialog>([&startFolder](QFileDialog* d) {
        startFolder = d->directory().absolutePath() + "/";
        d->reject();
    });
    again.cmdSaveToFile_Click();
    EXPECT_EQ(startFolder, odd + "/");
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_FALSE(again.testAttribute(Qt::WA_SetCursor));
}

TEST_F(Viewer, AFailedSaveLeavesTheOldFile)
{
    frmErrorView& v = open();
    const QString folder = kvtest::FreshDir("logs");
    const QString path = folder + "/read.txt";
    const QByteArray old = "the log saved before\r\n";
    ASSERT_TRUE(kvtest::WriteFile(path, old));
    // A marker value: still finding it at the end shows that a failed save does not remember its
    // folder.
    app::AppSaveUserSetting(2, "Directory", "/elsewhere/");

    // No file of this process may grow beyond a few bytes: the write fails
    // part way through.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when the limit is passed. Ignored, it lets the write
    // return an error, which the viewer can report.
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, because an ordinary process may raise that one again
    // afterwards.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    saveAs(v, path);
    // Put back before anything is checked, so that the limit holds for the save alone and not for
    // files written later.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);

    EXPECT_EQ(kvtest::ReadFile(path), old);
    // Hidden files are listed too, so a temporary file left beside the old one would be noticed
    // even under a dotted name.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"read.txt"});
    EXPECT_EQ(shownTexts(), QStringList{"Error: 57 Device I/O error [mnuOpen]"});
    EXPECT_EQ(app::AppGetUserSetting(2, "Directory", "").toString(), "/elsewhere/");
    EXPECT_FALSE(v.testAttribute(Qt::WA_SetCursor));
}

TEST_F(Viewer, AFailedCloseIsReported)
{
    FakePages pages{2};
    // Replaces the page that FakePages registered under 2 with one whose validation fails, so the
    // commit done by Close runs into an error.
    RegisterPage(2, [] {
        auto* spec = new FakePage(2);
        spec->validateFails = true;
        return spec;
    });
    frmErrorView& v = open();
    // The error must end inside the button's handler, which shows it; an exception must not travel
    // on through Qt's signal delivery.
    EXPECT_NO_THROW(v.cmdClose->click());
    EXPECT_EQ(shownTexts(), QStringList{"Error: 3021 No current record. [cmdClose_Click]"});
    // The viewer stays; closing it in another way still leads back.
    EXPECT_EQ(LoadedErrorView(), &v);
    // Closing the window directly skips the commit that failed, so the viewer goes and the timer
    // leads back to the default page.
    v.close();
    EXPECT_EQ(LoadedErrorView(), nullptr);
    EXPECT_TRUE(tree->timOpenDefaultForm.isActive());
}

TEST_F(Viewer, EscClosesWithoutCommittingTheSpecificationPage)
{
    FakePages pages{2};
    ASSERT_EQ(FakePages::Page(2), nullptr);
    // A mark on the tree: a rebuild would set node 4 back to the plain page image, as the test of
    // the Close button shows.
    tree->SetNodeImage(4, frmMain::kImageTicked);
    frmErrorView& v = open();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&v, &esc);
    EXPECT_EQ(LoadedErrorView(), nullptr);
    EXPECT_EQ(tree->NodeImage(4), frmMain::kImageTicked); // no rebuild
    EXPECT_TRUE(tree->timOpenDefaultForm.isActive());
    runOpenDefaultForm();
    ASSERT_NE(FakePages::Page(2), nullptr);
    // The page was loaded by the timer's work but not saved, which is the difference between Esc
    // and the Close button.
    EXPECT_EQ(FakePages::Page(2)->saves, 0);
    EXPECT_EQ(g_CurrentPage, 2);
}

TEST_F(Viewer, CloseRebuildsTheTreeAndCommitsTheSpecificationPage)
{
    FakePages pages{2};
    // The same mark as in the Esc test, here expected to be gone after the rebuild.
    tree->SetNodeImage(4, frmMain::kImageTicked);
    frmErrorView& v = open();
    v.cmdClose_Click();
    EXPECT_EQ(LoadedErrorView(), nullptr);
    FakePage* spec = FakePages::Page(2);
    ASSERT_NE(spec, nullptr);
    // Node 1 was already current when the page loaded, so the selection comes before the load.
    EXPECT_EQ(spec->nodeAtLoad, 1);
    EXPECT_EQ(spec->saves, 1);
    EXPECT_EQ(g_CurrentNodeIndex, 1);
    EXPECT_EQ(tree->SelectedNodeIndex(), 1);
    // Node 1 is ticked by the commit, which therefore has to come after the rebuild; otherwise its
    // image would be lost like that of node 4.
    EXPECT_EQ(tree->NodeImage(1), frmMain::kImageTicked);
    EXPECT_EQ(tree->NodeImage(4), frmMain::kImagePage);
    EXPECT_TRUE(tree->timOpenDefaultForm.isActive());
    runOpenDefaultForm();
    EXPECT_EQ(g_CurrentPage, 2);
}

// Without a printer the log goes to a PDF file the user names, as the
// reports do: cancelled, nothing printed and nothing said.
// In the default frame and in a large one the viewer opens wide enough for
// each line of the log whole.
TEST_F(Viewer, OpensWithEveryLineOfTheLogWhole)
{
    for (const QSize size : {QSize(800, 600), QSize(1600, 1000)}) {
        SCOPED_TRACE(size.width());
        // resize() sets the size without the window's border, so the border is subtracted to give
        // the whole window the wanted size.
        frame->resize(size - (frame->frameGeometry().size() - frame->geometry().size()));
        // Lets the layout take the new size before the viewer opens and picks its width.
        QApplication::processEvents();
        frmErrorView& v = open();
        QApplication::processEvents();
        const QFontMetrics metrics(v.txtErrorLog->font());
        for (const QString& line : QString(kLog).split("\r\n"))
            EXPECT_LE(metrics.horizontalAdvance(line), v.txtErrorLog->viewport()->width()) << line.toStdString();
        // A maximum of 0 means there is nothing to scroll sideways, which confirms the measured
        // widths by the widget's own account.
        EXPECT_EQ(v.txtErrorLog->horizontalScrollBar()->maximum(), 0);
        v.cmdClose->click();
        // The old viewer is really deleted and the default page reopened, so the second size
        // starts from a new viewer and the same state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        runOpenDefaultForm();
    }
}

TEST_F(Viewer, PrintingWithoutAPrinterAsksForThePdfFile)
{
    // With a printer present the job would go there and no file dialog would appear.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this system has printers";
    frmErrorView& v = open();
    WhenModal<QFileDialog>([](QFileDialog* d) { static_cast<QDialog*>(d)->reject(); });
    v.cmdInitiatePrint_Click();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    EXPECT_FALSE(v.testAttribute(Qt::WA_SetCursor));

    const QString pdf = kvtest::FreshDir("print") + "/log.pdf";
    QString title;
    // The title is captured by reference; this holds because the dialog runs and ends inside the
    // click below.
    WhenModal<QFileDialog>([pdf, &title](QFileDialog* d) {
        title = d->windowTitle();
        d->selectFile(pdf);
        static_cast<QDialog*>(d)->accept();
    });
    v.cmdInitiatePrint_Click();
    EXPECT_EQ(title, "Print to PDF File");
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    EXPECT_GT(QFile(pdf).size(), 0);
    EXPECT_EQ(frame->StatusPanel(1)->text(), "Status Bar : Error log printed. ");
    EXPECT_TRUE(Printer().JobFileName().isEmpty()) << "the name was this job's only";
}

// Without Courier the log takes the printer's fixed-pitch font in its place
// at 10 points, as the reports do: no font asked, every time.
TEST_F(Viewer, PrintingTakesTheFixedPitchStandInForCourier)
{
    if (courierPresent())
        GTEST_SKIP() << "this system has a Courier font";
    frmErrorView& v = open();
    const QString pdf = kvtest::FreshDir("print") + "/log.pdf";
    // The file is named beforehand, so no file dialog interrupts the job.
    Printer().SetOutputFileName(pdf);
    // A check on the system and not on the viewer: without a fixed-pitch replacement font the
    // expectations below could not hold.
    ASSERT_TRUE(QFontInfo(QFont(QStringLiteral("Courier"))).fixedPitch()) << "no fixed-pitch font in place of Courier";
    // The second run shows that the first leaves nothing behind, such as a changed font, that
    // would make the viewer ask.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // Removed so that the size checked below belongs to this run's file.
        QFile::remove(pdf);
        // Print Options, were it to open, is counted and cancelled.
        bool asked = false;
        // A dialog would block the click, but its own event loop still serves timers, so this one
        // can find it, note it and cancel it.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&asked] {
            if (auto* d = qobject_cast<frmPrintOptions*>(QApplication::activeModalWidget())) {
                asked = true;
                d->cmdCancel->click();
            }
        });
        watch.start(5);
        v.cmdInitiatePrint_Click();
        EXPECT_FALSE(asked);
        EXPECT_FALSE(g_PrintCancelled);
        EXPECT_GT(QFile(pdf).size(), 0);
        EXPECT_TRUE(QFontInfo(Printer().Font()).fixedPitch());
        EXPECT_EQ(Printer().FontSize(), 10.0);
        EXPECT_FALSE(Printer().FontBold());
        EXPECT_EQ(frame->StatusPanel(1)->text(), "Status Bar : Error log printed. ");
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    }
}

TEST_F(Viewer, HelpButtonWithoutHelp)
{
    // With this type no help is set up, so the button must answer with a message.
    g_HelpType = 0;
    frmErrorView& v = open();
    v.cmdHelp->click();
    EXPECT_EQ(shownTexts(), QStringList{"Unable to display help. There is no help associated with this application."});
}

} // namespace
