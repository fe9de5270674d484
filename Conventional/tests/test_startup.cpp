// Start-up of the conventional program: single instance, command line, file
// checks, the settings read before the frame window, splash and frame.
#include "MavekTestSupport.h"
#include "common/Application.h"
#include "platform/System.h"
#include "shell/FrameWindow.h"
#include "shell/MainModule.h"
#include "test_comms_support.h"

#include "link/frmRadioInterrogation.h"
#include <QLabel>
#include <QPushButton>
#include "platform/Registry.h"
#include "platform/Serial.h"

#include <QApplication>
#include <QFile>

using namespace mavek;

namespace {
// Gives each start a program folder and a user folder of its own and puts back the globals that
// Main() sets. Some tests call SetUp() and TearDown() themselves to start the program more than
// once, so both must stand being repeated within a test.
class Startup : public mavektest::MavekTest {
protected:
    void SetUp() override
    {
        MavekTest::SetUp();
        folder = kvtest::FreshDir("program");
        for (const char* f : {"CNV.xdb", "KV4700Mavek.mld", "Default.v47p", "defaults.ini"})
            QFile::copy(QStringLiteral(MAVEK_PROGRAM_DIR "/") + f, folder + "/" + f);
        // When no schema came over with the copies, a file holding one word is written, so that
        // the check for missing files still finds one.
        if (!QFile::exists(folder + "/CNV.xdb"))
            kvtest::WriteFile(folder + "/CNV.xdb", "schema");
        plat::SetProgramFolder(folder);
        // Every start begins with an empty per-user folder: the frame window
        // makes its working database there from the program folder's copy.
        savedDataHome = qgetenv("XDG_DATA_HOME");
        // Set before start(), since the program derives its user folder from this variable. It
        // belongs to the whole process, so TearDown() puts the saved value back.
        qputenv("XDG_DATA_HOME", kvtest::FreshDir("userdata").toUtf8());
        g_Translator = nullptr;
        g_ShuttingDown = false;
        // The language and the port start at 0, a value that no case in LanguageAndPortSettings
        // expects, so a setting that was not read cannot pass unnoticed.
        g_UILanguage = 0;
        g_CommPort = 0;
        SetStartedForAutomation(false);
        ResetProgramEnd();
        // Gives up the single instance held by an earlier start in this process; otherwise the
        // next Main() would find the application already running.
        app::AppReleaseInstance();
    }
    void TearDown() override
    {
        // The window is hidden and not deleted here.
        if (LoadedFrameWindow())
            LoadedFrameWindow()->hide();
        ResetProgramEnd();
        app::AppReleaseInstance();
        g_Translator = nullptr;
        qputenv("XDG_DATA_HOME", savedDataHome);
        // Start-up maps ports from the settings; both hooks are emptied so that the mapping does
        // not reach the next test.
        plat::SetPortResolver({});
        plat::SetPortMapLister({});
    }
    // The command line has to be in place before Main(), which reads it.
    void start(const QString& commandLine)
    {
        SetCommandLine(commandLine);
        Main();
    }
    QString folder;
    QByteArray savedDataHome;
};
} // namespace

TEST_F(Startup, EmptyCommandLineStartsWithoutMessages)
{
    start("");
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join("|").toStdString();
    ASSERT_NE(LoadedFrameWindow(), nullptr);
    EXPECT_TRUE(LoadedFrameWindow()->isVisible());
    EXPECT_FALSE(ProgramEnded());
    EXPECT_EQ(g_DatabaseVersion, "0104");
    // The path leads to the working copy in the user's folder, not to the file in the program
    // folder.
    EXPECT_EQ(g_SchemaPath, app::AppUserFolder() + "/CNV.xdb");
    EXPECT_FALSE(g_AutomationRun);
    EXPECT_NE(g_Translator, nullptr);
    EXPECT_EQ(LoadedFrameWindow()->windowTitle(), "KV4700 Mavek Application  - Unrestricted Wideband");
}

// The first word decides, without regard to case. In "other DEBUGMODE" the first word is unknown
// and debug mode stays off. A leading space makes the first word empty, so the message ends right
// after "command ".
TEST_F(Startup, CommandLineWords)
{
    const struct {
        const char* line;
        const char* message; // nullptr: none
        bool debug;
        bool automation;
    } cases[] = {
        {"DEBUGMODE", "Running in DEBUG mode.", true, false},
        {"debugMode extra", "Running in DEBUG mode.", true, false},
        {"other DEBUGMODE", "Unknown Extended command other", false, false},
        {" DEBUGMODE", "Unknown Extended command ", false, false},
        {"TestAutomation", nullptr, false, true},
    };
    for (const auto& c : cases) {
        SetUp();
        sink().Reset();
        g_AutomationRun = false;
        SetCommandLine(QString::fromLatin1(c.line));
        // Calls the parser without the rest of start-up. It returns true for an unknown word too,
        // so such a word is reported but does not stop the program.
        EXPECT_TRUE(ProcessCommandLine()) << c.line;
        if (c.message)
        {
            EXPECT_EQ(sink().Texts(), QStringList{QString::fromLatin1(c.message)}) << c.line; // plain boxes: unpadded
        }
        else
            EXPECT_TRUE(sink().shown.empty()) << c.line;
        EXPECT_EQ(g_DebugMode, c.debug) << c.line;
        EXPECT_EQ(g_AutomationRun, c.automation) << c.line;
        // Both flags are globals, so they are cleared for the next case.
        g_DebugMode = false;
        g_AutomationRun = false;
    }
}

// The word turns the flag on while the command line is read, and it is off again by the time
// Main() returns. The test above sees it on because it calls the parser alone.
TEST_F(Startup, DebugModeIsClearedOnceTheSettingsAreRead)
{
    start("DEBUGMODE");
    EXPECT_FALSE(g_DebugMode);
    EXPECT_NE(LoadedFrameWindow(), nullptr);
}

TEST_F(Startup, AutomationRunShowsNoSplashAndKeepsTheFrameHidden)
{
    int splashes = 0;
    auto ctx = app::AppCurrentContext();
    // The factory is copied before it is replaced. The new one forwards to this copy; calling
    // ctx.createSplash from inside itself would never end.
    auto create = ctx.createSplash;
    ctx.createSplash = [&] {
        ++splashes;
        return create();
    };
    app::AppInstallContext(ctx);
    start("TESTAUTOMATION");
    EXPECT_TRUE(g_AutomationRun);
    EXPECT_EQ(splashes, 0);
    ASSERT_NE(LoadedFrameWindow(), nullptr);
    EXPECT_FALSE(LoadedFrameWindow()->isVisible());
    g_AutomationRun = false;

    // A normal start shows the splash once.
    TearDown();
    SetUp();
    // Installed again after SetUp(). The count was 0 until now, so a final 1 belongs to this start
    // alone.
    app::AppInstallContext(ctx);
    start("");
    EXPECT_EQ(splashes, 1);
}

// The flag of the run is set although the command line lacks the automation word, and the missing
// debug message shows that DEBUGMODE was not acted on.
TEST_F(Startup, StartedForAnAutomationClientIgnoresTheCommandLine)
{
    SetStartedForAutomation(true);
    start("DEBUGMODE");
    EXPECT_TRUE(g_AutomationRun);
    EXPECT_TRUE(sink().shown.empty());
    g_AutomationRun = false;
}

// Two files are removed, to show that the check goes on after the first and reports both in one
// start, the database before the data file.
TEST_F(Startup, EveryMissingFileIsReportedAndTheProgramEnds)
{
    QFile::remove(folder + "/CNV.xdb");
    QFile::remove(folder + "/Default.v47p");
    start("");
    EXPECT_EQ(shownTexts(), (QStringList{
                                "Could not open database 'CNV.xdb', please reinstall the application.",
                                "Could not open default data file 'Default.v47p', please reinstall the application.",
                            }));
    for (const auto& r : sink().shown)
        EXPECT_EQ(r.type, plat::DialogType::Error);
    EXPECT_TRUE(ProgramEnded());
    EXPECT_EQ(LoadedFrameWindow(), nullptr);
}

TEST_F(Startup, SecondInstanceIsRefused)
{
    // Holds the program's instance name until the end of the test, so the start below finds it
    // taken.
    plat::SingleInstance other("KV4700Mavek");
    ASSERT_TRUE(other.Acquired());
    start("");
    EXPECT_EQ(shownTexts(), QStringList{"The Application is already running."});
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Information);
    EXPECT_TRUE(ProgramEnded());
    EXPECT_EQ(LoadedFrameWindow(), nullptr);
}

// A stored language from 2 to 5 gives a value one lower, as 3 gives 2 and 5 gives 4. The other
// cases, the missing one included, end at 1. A positive port number is kept, while a missing,
// zero, negative or non-numeric one becomes 1.
TEST_F(Startup, LanguageAndPortSettings)
{
    const struct {
        const char* language; // nullptr: not stored
        int afterMain;        // g_UILanguage after the frame window's load
        const char* port;
        int commPort;
    } cases[] = {
        {nullptr, 1, nullptr, 1}, {"1", 1, "0", 1}, {"2", 1, "-5", 1}, {"3", 2, "12", 12},
        {"5", 4, "3", 3},         {"6", 1, "1", 1}, {"0", 1, "abc", 1}, {"-3", 1, "7", 7},
    };
    for (const auto& c : cases) {
        // GoogleTest has already run SetUp() once, so each round first closes that state and then
        // opens a new one. The last SetUp() is matched by the TearDown() after the test.
        TearDown();
        SetUp();
        if (c.language)
            app::AppSaveSharedUserSetting("UILanguage", c.language);
        if (c.port)
            app::AppSaveSharedUserSetting("CommPortNumber", c.port);
        start("");
        EXPECT_EQ(g_UILanguage, c.afterMain) << (c.language ? c.language : "-");
        EXPECT_EQ(g_CommPort, c.commPort) << (c.port ? c.port : "-");
    }
}

// The format needs five words: FILETEST, the file pattern, two folders and the tier. With two
// given, the help text is shown and the program ends before it has a frame window.
TEST_F(Startup, FileTestNeedsItsFiveWords)
{
    start("FILETEST *.v47p");
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_EQ(shownTexts()[0], "File test format is as follows.\r\nFILETEST C:\\path for test files\\*.* "
                               "C:\\path for test files\\ C:\\path for result files\\ RADIO_TIER");
    EXPECT_TRUE(ProgramEnded());
    EXPECT_EQ(LoadedFrameWindow(), nullptr);
}

// A twip is 1/1440 inch, so at 96 dpi a pixel is 15 twips: the stored left of 1500 becomes 100
// pixels and the default width of 12000 becomes 800. The height is not stored and takes its
// default of 9000.
TEST_F(Startup, FrameGeometryIsRestoredAndSavedInTwips)
{
    app::AppSaveUserSetting(2, "MainLeft", 1500);
    app::AppSaveUserSetting(2, "MainTop", 750);
    app::AppSaveUserSetting(2, "MainWidth", 3000); // below 6000: default width
    start("");
    frmMDI* frame = LoadedFrameWindow();
    ASSERT_NE(frame, nullptr);
    const double dpi = plat::ScreenLogicalDpi();
    // The outer window's size, the window manager's frame included.
    EXPECT_EQ(frame->frameGeometry().width(), plat::TwipsToPixels(12000, dpi));
    EXPECT_EQ(frame->frameGeometry().height(), plat::TwipsToPixels(9000, dpi));
    EXPECT_EQ(frame->frameGeometry().topLeft(), QPoint(plat::TwipsToPixels(1500, dpi), plat::TwipsToPixels(750, dpi)));
    // resize() sets the area inside the window frame, while the settings hold the outer size. The
    // border is therefore taken off the 9600 by 7200 twips before resizing.
    const QSize border = frame->frameGeometry().size() - frame->geometry().size();
    frame->resize(QSize(plat::TwipsToPixels(9600, dpi), plat::TwipsToPixels(7200, dpi)) - border);
    frame->SaveGeometry();
    EXPECT_EQ(app::AppGetUserSetting(2, "MainWidth", 0).toString(), "9600");
    EXPECT_EQ(app::AppGetUserSetting(2, "MainHeight", 0).toString(), "7200");
}

TEST_F(Startup, ExitQuestionCanBeRefused)
{
    start("");
    frmMDI* frame = LoadedFrameWindow();
    ASSERT_NE(frame, nullptr);
    sink().Push(plat::Answer::Cancel);
    frame->close();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(ProgramEnded());
    // value(0) gives an empty string when nothing was shown, so a missing question fails the
    // comparison and does not crash.
    EXPECT_EQ(shownTexts().value(0),
              "This will close the application. Any unsaved changes will be lost. Are you sure you wish to exit?");
    EXPECT_EQ(sink().shown[0].title, "Exit Application");
    // The refused close used up the first answer, so the second close needs one of its own.
    sink().Push(plat::Answer::OK);
    frame->close();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(ProgramEnded());
}

// --- Serial ports named by the settings ---------------------------------------

TEST_F(Startup, PortsOpenTheDevicesTheSettingsName)
{
    const QString user = app::AppGetString(401), machine = app::AppGetString(400);
    using plat::reg::Root;
    // A bare device name gets /dev/ put before it, while a full path is used as it stands.
    plat::reg::SetValue(Root::CurrentUser, user, "COM3", "ttyUSB0");
    plat::reg::SetValue(Root::LocalMachine, machine, "COM4", "/dev/serial/by-id/usb-cable");
    plat::reg::SetValue(Root::LocalMachine, machine, "COM5", "/dev/ttyS9");
    plat::reg::SetValue(Root::CurrentUser, user, "COM5", "/dev/pts/7"); // the user's value wins
    plat::reg::SetValue(Root::CurrentUser, user, "COMX", "ttyUSB9");    // no port number
    plat::reg::SetValue(Root::CurrentUser, user, "COM300", "ttyUSB8");  // above 255
    start("TESTAUTOMATION");
    ASSERT_NE(LoadedFrameWindow(), nullptr);
    const struct {
        int port;
        const char* device;
    } cases[] = {
        {3, "/dev/ttyUSB0"}, {4, "/dev/serial/by-id/usb-cable"}, {5, "/dev/pts/7"}, {1, "/dev/ttyS0"}, {2, "/dev/ttyS1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::PortDevice(c.port), QString::fromLatin1(c.device)) << c.port;
    // The port list shows every mapped number, whatever the system detects.
    plat::SetPortDetector([] { return QList<plat::DetectedPort>{}; });
    QList<int> listed;
    for (const plat::PortEntry& e : plat::EnumeratePorts())
        if (e.mapped)
            listed << e.number;
    plat::SetPortDetector({});
    // COM5 is stored in both places but listed once. COMX and COM300 are absent, as neither names
    // a usable port number.
    EXPECT_EQ(listed, (QList<int>{3, 4, 5}));
}

TEST_F(Startup, ARadioOnThePortOfTheUsersSettingsFileIsRead)
{
    // The simulated radio on a pseudo-terminal, named only by the user's
    // settings file; the program's own start-up maps the port.
    mavektest::SimulatedRadio radio;
    radio.Start();
    // Drops any resolver already in place, so port 1 can lead to the radio only through the entry
    // stored next and mapped by start().
    plat::SetPortResolver({});
    ASSERT_TRUE(plat::reg::SetValue(plat::reg::Root::CurrentUser, app::AppGetString(401), "COM1", radio.sim->DevicePath()));
    app::AppSaveSharedUserSetting("CommPortNumber", "1");
    start("TESTAUTOMATION");
    ASSERT_NE(LoadedFrameWindow(), nullptr);
    EXPECT_EQ(g_CommPort, 1);
    mavektest::ResetLinkState();
    // Set before the window is created, after the link state has been reset, and put back to 0 at
    // the end because it is a global.
    g_Operation = 3;
    {
        // The inner block destroys the window before the link state is reset again.
        frmRadioInterrogation w;
        w.show();
        ASSERT_TRUE(plat::WaitUntil([&] { return w.Activated(); }, 10000));
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
        EXPECT_EQ(w.lblModel->text(), "4720");
        // Compares the first three things the radio received, in order, which shows that the
        // program really talked to this device.
        EXPECT_EQ(radio.Received(3).mid(0, 3), (QStringList{"^", "#", "r00"}));
        w.cmdOK->click();
    }
    mavektest::ResetLinkState();
    g_Operation = 0;
}
