// The validation-error viewer (save, print, close), the print options
// dialog and the about box of the trunked program.
#include "DialogTestSupport.h"

#include "ProbePages.h"
#include "common/Application.h"
#include "common/Printer.h"
#include "report/PrintOptions.h"
#include "shell/About.h"
#include "shell/ErrorView.h"
#include "shell/FrameWindow.h"
#include "nls/NLS.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>

using namespace ralun;
using raluntest::ProbePage;
using raluntest::ProbePages;
using raluntest::WhenModal;

namespace {

// Lines are parted by CR LF and the last one has no line end, which lets the save test see the
// single one that is added to the file.
const QString kLog = "Validation Errors on Reading File\r\n\r\n"
                     "The Field: Network Name has invalid data: ~~ It was set to: NETWORK1\r\n"
                     "The Field: Lowest Channel has invalid data: 9999 It was set to: 1";

// Sets up a main frame, a filled error log and a reset printer for each viewer test. The frame
// comes before any viewer because the status text and the print dialog settings are read from it.
class Viewer : public raluntest::RalunTest {
protected:
    void SetUp() override
    {
        RalunTest::SetUp();
        frame = std::make_unique<frmMDI>();
        g_ErrorLog = kLog;
        g_ErrorLogged = true;
        g_PrintCancelled = false;
        app::Printer().Reset();
    }
    void TearDown() override
    {
        // Null when the test has already closed its viewer, so there is nothing to unload then.
        if (frmErrorView* v = LoadedErrorView())
            v->Unload();
        // Objects waiting for deferred deletion are destroyed here, while the frame still exists;
        // without this they could outlive it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame.reset();
        app::Printer().Reset();
        g_PrintCancelled = false;
        RalunTest::TearDown();
    }
    frmErrorView& open()
    {
        ShowErrorView();
        return ErrorView();
    }
    // The answer to the file dialog is armed before the click, because the click does not return
    // until the modal dialog has closed.
    void saveAs(frmErrorView& v, const QString& path)
    {
        WhenModal<QFileDialog>([path](QFileDialog* d) {
            d->selectFile(path);
            // accept is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog*>(d)->accept();
        });
        v.cmdSaveToFile->click();
    }
    // Compares whole family names in any letter case, so a family that merely begins with
    // "Courier" does not count.
    static bool courierPresent()
    {
        for (const QString& family : QFontDatabase::families())
            if (family.compare("Courier", Qt::CaseInsensitive) == 0 ||
                family.compare("Courier New", Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    QString status() const { return frame->StatusPanel(1)->text().trimmed(); }
    std::unique_ptr<frmMDI> frame;
    // Its defaultPage timer tells the close test whether leaving the viewer has started it.
    raluntest::TreeCounts tree;
};

TEST_F(Viewer, SavesTheLogAndOneLineEndInPlaceOfAnOldFile)
{
    frmErrorView& v = open();
    // The edit control hands its text back with bare LF line ends, so the expected log is
    // converted first.
    EXPECT_EQ(v.txtErrorLog->toPlainText(), QString(kLog).replace("\r\n", "\n"));
    EXPECT_EQ(v.windowTitle(), "Error View");
    // Later entries do not reach the open viewer.
    g_ErrorLog += "\r\nmore";
    EXPECT_EQ(v.txtErrorLog->toPlainText(), QString(kLog).replace("\r\n", "\n"));
    // Set back so that the saved file is compared with the text the viewer was opened on.
    g_ErrorLog = kLog;

    const QString folder = kvtest::FreshDir("logs");
    const QString path = folder + "/read.txt";
    // The old file is longer than the log, so a save that did not cut it off would leave a tail of
    // x bytes.
    ASSERT_TRUE(kvtest::WriteFile(path, QByteArray(5000, 'x')));
    saveAs(v, path);
    EXPECT_EQ(kvtest::ReadFile(path), (kLog + "\r\n").toUtf8());
    // Hidden files are listed too, so a temporary file left beside the saved one would fail this
    // check.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"read.txt"});
    const int appType = app::AppGetAppType();
    // The folder is kept with its closing slash and the file name apart from it. The cancelled
    // save below must start in this folder.
    EXPECT_EQ(app::AppGetUserSetting(appType, "Directory", "").toString(), folder + "/");
    EXPECT_EQ(app::AppGetUserSetting(appType, "FileName", "").toString(), "read.txt");
    EXPECT_TRUE(status().endsWith("Error Log Saved")) << status().toStdString();
    EXPECT_TRUE(shownTexts().isEmpty());

    // Cancelled: nothing written, nothing said, the settings kept.
    QString startFolder;
    WhenModal<QFileDialog>([&startFolder](QFileDialog* d) {
        startFolder = d->directory().absolutePath() + "/";
        d->reject();
    });
    v.cmdSaveToFile->click();
    EXPECT_EQ(startFolder, folder + "/");
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(app::AppGetUserSetting(appType, "FileName", "").toString(), "read.txt");
    // Qt keeps this attribute set while a widget has a cursor of its own, so false means no busy
    // cursor stayed behind after the cancel.
    EXPECT_FALSE(v.testAttribute(Qt::WA_SetCursor));
}

// Without a printer the log goes to a PDF file the user names, as the
// reports do; cancelled, nothing is printed and nothing said.
TEST_F(Viewer, WithoutAPrinterTheLogGoesToAPdfWhoseNameIsAsked)
{
    // With a printer installed the log would go there and no file name would be asked, so the
    // dialog answers below would not apply.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this system has printers";
    frmErrorView& v = open();
    WhenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
    v.cmdInitiatePrint->click();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_FALSE(v.testAttribute(Qt::WA_SetCursor));

    // The folder is new, so a size above zero can only come from this print.
    const QString pdf = kvtest::FreshDir("print") + "/log.pdf";
    QString title;
    WhenModal<QFileDialog>([pdf, &title](QFileDialog* d) {
        title = d->windowTitle();
        d->selectFile(pdf);
        static_cast<QDialog*>(d)->accept();
    });
    v.cmdInitiatePrint->click();
    EXPECT_EQ(title, "Print to PDF File");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_FALSE(g_PrintCancelled);
    EXPECT_GT(QFile(pdf).size(), 0);
    EXPECT_TRUE(status().endsWith("Error Log Printed")) << status().toStdString();
    EXPECT_FALSE(v.testAttribute(Qt::WA_SetCursor));

    // The printer step is the frame's: without its default printer nothing
    // is tried.
    sink().Reset();
    // No dialog answer is armed for this click: a file dialog opening here would not be answered.
    frame->dlgCommonDialog.PrinterDefault = false;
    v.cmdInitiatePrint->click();
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(frame->dlgCommonDialog.Flags, 12);
    EXPECT_TRUE(frame->dlgCommonDialog.CancelError);
}

// Without Courier the log takes the printer's fixed-pitch font in its
// place, at 10 points, as the reports do: Print Options asks nothing.
TEST_F(Viewer, WithoutCourierTheFixedPitchStandInPrintsWithoutAsking)
{
    if (courierPresent())
        GTEST_SKIP() << "this system has a Courier font";
    frmErrorView& v = open();
    const QString pdf = kvtest::FreshDir("print") + "/log.pdf";
    // Naming the output file beforehand means no file dialog needs an answer in this test.
    app::Printer().SetOutputFileName(pdf);
    // Print Options, were it to open, is counted and cancelled.
    bool asked = false;
    // A modal dialog would hold up the click below, but timers still fire in its event loop.
    // Cancelling from there lets the test go on and fail on the asked flag instead of hanging.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&asked] {
        if (auto* d = qobject_cast<frmPrintOptions*>(QApplication::activeModalWidget())) {
            asked = true;
            d->cmdCancel->click();
        }
    });
    watch.start(5);
    v.cmdInitiatePrint->click();
    EXPECT_FALSE(asked);
    EXPECT_FALSE(g_PrintCancelled);
    EXPECT_GT(QFile(pdf).size(), 0);
    // QFontInfo describes the font really in use, not the one requested, so this checks the
    // substitute itself.
    EXPECT_TRUE(QFontInfo(app::Printer().Font()).fixedPitch());
    EXPECT_EQ(app::Printer().FontSize(), 10.0);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(status().endsWith("Error Log Printed"));
}

TEST_F(Viewer, CloseCommitsTheSpecificationPageAndEscDoesNot)
{
    // Page 2 is null until something loads it, which is how the test tells the two ways of closing
    // apart.
    ProbePages pages{2};
    frmErrorView& v = open();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key at once and needs no focus, so the result can be checked on the
    // next line.
    QCoreApplication::sendEvent(&v, &esc);
    EXPECT_EQ(LoadedErrorView(), nullptr);
    EXPECT_EQ(ProbePages::Page(2), nullptr);
    EXPECT_TRUE(tree.defaultPage.isActive());
    // Stopped so that the last check can be met only by the Close button starting it again.
    tree.defaultPage.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    frmErrorView& again = open();
    again.cmdClose->click();
    EXPECT_EQ(LoadedErrorView(), nullptr);
    // An assertion, because the next line reads through this pointer.
    ASSERT_NE(ProbePages::Page(2), nullptr);
    EXPECT_EQ(ProbePages::Page(2)->validates, 1);
    EXPECT_TRUE(tree.defaultPage.isActive());
}

class About : public raluntest::RalunTest {
protected:
    // The access level, factory mode and language are globals that the test changes, so they are
    // put back before the common teardown.
    void TearDown() override
    {
        g_AccessLevel = 0;
        g_FactoryMode = false;
        if (g_Translator)
            g_Translator->SetLanguage(1);
        RalunTest::TearDown();
    }
};

TEST_F(About, ShowsTheModeAndTheAccessLevelOfTheMoment)
{
    // One box serves all the rows, because the last row expects the text left by the row before
    // it.
    frmAbout box;
    // Order matters: level 7 follows level 3 and so still shows "Super Level Access". The level
    // text is expected in English even under language 3.
    const struct {
        int language;
        int32_t level;
        bool factory;
        const char* levelText;
    } rows[] = {
        {3, 0, true, "Standard Level Access"},
        {1, 2, false, "Standard Level Access"},
        {1, 3, true, "Super Level Access"},
        // A level the box has no text for keeps the line as it was.
        {1, 7, false, "Super Level Access"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.level);
        g_Translator->SetLanguage(r.language);
        g_AccessLevel = r.level;
        g_FactoryMode = r.factory;
        // Called directly, so the box is refreshed from the globals without being shown.
        box.Form_Activate();
        EXPECT_EQ(box.lblAccessLevel->text(), r.levelText);
        // The expected text is translated in the language just set for this row, unlike the fixed
        // level text above.
        EXPECT_EQ(box.lblFactoryEnabled->text(), NLSFmt(r.factory ? "Factory Mode" : "Customer Mode"));
        EXPECT_FALSE(box.lblTitle->text().isEmpty());
        EXPECT_FALSE(box.lblVersion->text().isEmpty());
    }
    EXPECT_EQ(box.cmdHelpVersion->text(), "Help Version");
}

} // namespace
