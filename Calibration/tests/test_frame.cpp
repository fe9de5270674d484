// The frame window and the page tree window: the start they complete, the
// menus, toolbars and status bar, the tree and its pages, the timers, help,
// the web pages, the About box and the way out.
#include "FrameSupport.h"
#include "VeskoTestSupport.h"

#include "DialogDriver.h"
#include "Globals.h"
#include "platform/Dictionary.h"
#include "testing/PageDriver.h"
#include "common/Application.h"
#include "common/FieldKit.h"
#include "common/HTMLHelp.h"
#include "common/PageTree.h"
#include "common/Printer.h"
#include "common/ProgramRun.h"
#include "common/RadioLink.h"
#include "common/StaticData.h"
#include "common/clsMRU.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "link/CommsFunc.h"
#include "link/ReadWriteRadio.h"
#include "platform/Dao.h"
#include "platform/HelpViewer.h"
#include "platform/Serial.h"
#include "platform/System.h"
#include "platform/Wait.h"
#include "pagefunc/BusyState.h"
#include "shell/MainModule.h"
#include "shell/StringTable.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QPointer>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>

using namespace vesko;
using veskotest::PageLog;
using veskotest::ProgramWindows;

namespace {

// The exit tests compare this text whole with what the message sink recorded, so a change of
// wording in the program needs the same change here.
const QString kExitQuestion =
    QStringLiteral("This will close the application. Any unsaved changes will be lost. Are you sure you wish to exit?");

// The help context numbers that the program's windows use.
constexpr uint32_t kContextIds[] = {0, 100003, 100004, 100005, 300001, 300006};

// The program keeps much of its state in globals that outlive a test. This fixture therefore
// resets the ones its tests disturb, and it undoes in TearDown what a test may have left behind,
// such as open windows, a staged compaction failure or a changed time scale.
class Frame : public veskotest::VeskoTest {
protected:
    void SetUp() override
    {
        VeskoTest::SetUp();
        app::ResetProgramEnd();
        g_ShuttingDown = false;
        g_FormValid = true;
        g_CurrentPage = Page::None;
        g_LastAction.clear();
        g_CalDatabaseVersion.clear();
        g_AttachedRadioModel = 0;
        // Set anew for each test because some tests point it at a missing or damaged file.
        g_DefaultDataFile = app::AppMakePath({plat::ProgramFolder(), QStringLiteral("Default.v47c")});
        // Kept so that TearDown can restore the scale after a test has sped up or fixed the
        // timers.
        m_scale = plat::TimeScale();
        // The unload's "^" goes nowhere.
        plat::SetPortResolver([](int) { return QStringLiteral("/nonexistent/tty-of-the-tests"); });
    }
    void TearDown() override
    {
        // Tests that start through Main() never open this member's windows, so both ways of
        // closing run whichever way the test began.
        windows.Close();
        DestroyProgramWindows();
        plat::help::CloseAllHelpWindows();
        // A failed ASSERT leaves a test before its own reset, so the staged failure is cleared
        // here as well.
        plat::dao::testing::SetCompactFailStep(plat::dao::testing::CompactNoFailure);
        plat::SetPortResolver({});
        plat::SetTimeScale(m_scale);
        // Closing a frame can raise both the shutdown flag and the program's end, so they are
        // lowered only after the windows are gone.
        g_ShuttingDown = false;
        app::ResetProgramEnd();
        VeskoTest::TearDown();
    }

    // Lets window events run until cond holds (bounded).
    static bool eventually(const std::function<bool()>& cond, int ms = 20000) { return plat::WaitUntil(cond, ms); }
    // Qt holds back objects given to deleteLater() until control returns to the event loop.
    // Sending the posted DeferredDelete events here destroys them at once.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Panels count from 1 to 7. StatusPanel() gives null for 8, and the result is used unchecked
    // here, so callers must stay within that range.
    QString panel(int i) const { return windows.frame->StatusPanel(i)->text(); }
    // isVisible() would also be false while the frame itself is not shown. isHidden() tells the
    // panel's own state, whatever the frame's.
    bool panelShown(int i) const { return !windows.frame->StatusPanel(i)->isHidden(); }
    // A setting without a value comes back as the text "none", which is how the tests tell "never
    // stored" from any stored number.
    QVariant setting(const char* name) const { return app::AppGetUserSetting(0, QString::fromLatin1(name), QStringLiteral("none")); }
    // The event goes straight to the tree control, so neither focus nor a shown window is needed
    // and the key has been handled when this returns. Space carries its character as text; other
    // keys carry an empty text.
    void pressKey(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QCoreApplication::sendEvent(windows.tree->TreeView1, &press);
    }
    // The node of a key, clicked.
    void click(const QString& key)
    {
        // Nodes are numbered from 1. The click handler is called directly, without a mouse event,
        // and a key that is not in the tree fails the test instead of passing unnoticed.
        for (int i = 1; i <= windows.tree->NodeCount(); ++i)
            if (windows.tree->NodeKey(i) == key) {
                windows.tree->TreeView1_NodeClick(i);
                return;
            }
        ADD_FAILURE() << "no node " << key.toStdString();
    }
    // The staged default data file with one record line's checksum wrong,
    // which the reader refuses.
    static QString refusedDefaultFile()
    {
        QByteArray bytes = kvtest::ReadFile(app::AppMakePath({plat::ProgramFolder(), QStringLiteral("Default.v47c")}));
        // The match begins at the line break, so the record line itself starts two bytes further
        // on. The first such line in the file is the one that gets damaged.
        const qsizetype at = bytes.indexOf("\r\n47");
        EXPECT_GT(at, 0);
        // With the record starting at at + 2, the byte changed is the ninth character of that
        // line. A '1' becomes '2' and anything else becomes '1', so the new byte differs from the
        // old one whatever it was.
        bytes[at + 2 + 8] = bytes[at + 2 + 8] == '1' ? '2' : '1';
        // The damaged bytes go into a directory of their own, which leaves the staged default file
        // intact for the other tests.
        const QString path = kvtest::FreshDir(QStringLiteral("refused")) + QStringLiteral("/Default.v47c");
        EXPECT_TRUE(kvtest::WriteFile(path, bytes));
        return path;
    }
    QString workingDatabase() const { return app::AppMakePath({app::AppUserFolder(), QStringLiteral("CAL.xdb")}); }

    ProgramWindows windows;
    double m_scale = 1.0;
};

// --- Geometry and the way out -------------------------------------------------------

TEST_F(Frame, GeometryFromTheSettingsWithItsClamps)
{
    struct Case {
        // Stored sizes are in twips. 6000 x 5000 is the smallest size kept as it is, while 5999 x
        // 4999 falls back to the default 12000 x 9000 and is not merely raised to the limit.
        int width, height;
        int expectedWidth, expectedHeight;
    } cases[] = {{5000, 4000, 12000, 9000}, {6000, 5000, 6000, 5000}, {5999, 4999, 12000, 9000}, {9000, 7000, 9000, 7000}};
    const double dpi = plat::ScreenLogicalDpi();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        app::AppSaveUserSetting(0, QStringLiteral("MainLeft"), 300);
        app::AppSaveUserSetting(0, QStringLiteral("MainTop"), 150);
        app::AppSaveUserSetting(0, QStringLiteral("MainWidth"), c.width);
        app::AppSaveUserSetting(0, QStringLiteral("MainHeight"), c.height);
        frmMDI frame;
        frame.Load();
        // Load() starts the timer that brings up the tree window. It is stopped because this frame
        // is a local object, gone at the end of the turn, and only its geometry matters.
        frame.timLoadfrmMain.stop();
        EXPECT_EQ(frame.geometry(), QRect(plat::TwipsToPixels(300, dpi), plat::TwipsToPixels(150, dpi),
                                          plat::TwipsToPixels(c.expectedWidth, dpi),
                                          plat::TwipsToPixels(c.expectedHeight, dpi)));
    }
    // Without settings: 0, 0, 12000 x 9000.
    kvtest::ClearSettings();
    // The last case left 9000 x 7000 in the settings, so this second frame shows the defaults only
    // because the settings were cleared first.
    frmMDI frame;
    frame.Load();
    frame.timLoadfrmMain.stop();
    EXPECT_EQ(frame.geometry(), QRect(0, 0, plat::TwipsToPixels(12000, dpi), plat::TwipsToPixels(9000, dpi)));
}

// Runs the exit twice. A minimised frame ends the program without writing any of the four values;
// a normal one then writes its own rectangle. The first run must come first, since "none" proves
// nothing once values are stored.
TEST_F(Frame, OnlyTheFrameStoresItsGeometryAndNotWhileMinimised)
{
    const double dpi = plat::ScreenLogicalDpi();
    {
        windows.Open();
        windows.frame->setWindowState(Qt::WindowMinimized);
        windows.frame->close();
        EXPECT_TRUE(app::ProgramEnded());
        for (const char* name : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
            EXPECT_EQ(setting(name), QVariant(QStringLiteral("none"))) << name;
        windows.Close();
    }
    // The first exit raised both flags. Without lowering them, the checks of the second exit would
    // start from a program that has already ended.
    app::ResetProgramEnd();
    g_ShuttingDown = false;
    windows.Open();
    // At 96 dpi a pixel is 15 twips, so 9000 twips are 600 pixels, but 7000 are 466.67 and do not
    // come back unchanged. The checks below therefore convert the pixel rectangle to twips and do
    // not compare with 7000. The size also differs from the default, so a stored default would be
    // noticed.
    const QRect frameRect(plat::TwipsToPixels(450, dpi), plat::TwipsToPixels(300, dpi), plat::TwipsToPixels(9000, dpi),
                          plat::TwipsToPixels(7000, dpi));
    windows.frame->setGeometry(frameRect);
    ASSERT_FALSE(windows.frame->isMinimized());
    windows.frame->close();
    // The frame's position and size, not the tree window's.
    EXPECT_EQ(app::SettingNumber(setting("MainLeft")), plat::PixelsToTwips(frameRect.x(), dpi));
    EXPECT_EQ(app::SettingNumber(setting("MainTop")), plat::PixelsToTwips(frameRect.y(), dpi));
    EXPECT_EQ(app::SettingNumber(setting("MainWidth")), plat::PixelsToTwips(frameRect.width(), dpi));
    EXPECT_EQ(app::SettingNumber(setting("MainHeight")), plat::PixelsToTwips(frameRect.height(), dpi));
}

// Cancel has to leave the page, the tree, the globals and the database as they were; the second
// exit then takes all of them down. Doing both in one run shows that a cancelled exit does not
// spoil a later one.
TEST_F(Frame, ExitAsksAndCancelKeepsEverythingOpen)
{
    windows.Open();
    PageLog& page = windows.AddPage(Page::Battery);
    click(QStringLiteral("BatteryThresholds"));
    ASSERT_EQ(g_CurrentPage, Page::Battery);
    // Forgets whatever was shown during the opening, so that the count of one below refers to the
    // exit question alone.
    sink().Reset();
    // A pushed answer serves one box. The second exit further down pushes nothing and is answered
    // with OK.
    sink().Push(plat::Answer::Cancel);
    windows.frame->mnuExit->trigger();
    ASSERT_EQ(sink().shown.size(), 1u);
    EXPECT_EQ(shownTexts(), QStringList{kExitQuestion});
    EXPECT_EQ(sink().shown[0].title, QStringLiteral("Exit Application"));
    EXPECT_EQ(sink().shown[0].buttonSet, plat::Buttons::OK | plat::Buttons::Cancel);
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Information);
    EXPECT_FALSE(app::ProgramEnded());
    EXPECT_FALSE(g_ShuttingDown);
    EXPECT_EQ(LoadedMainForm(), windows.tree);
    EXPECT_EQ(g_CurrentPage, Page::Battery);
    // Zero closes show that the question comes before the page is asked to go, so Cancel has
    // nothing to undo.
    EXPECT_EQ(page.closes, 0);
    ASSERT_TRUE(g_DB);
    EXPECT_NE(GetStaticData(QStringLiteral("DB_Major")), QStringLiteral("X")); // the default data are there

    // OK: the open page goes, the tree window unloads, the database closes.
    windows.frame->mnuExit->trigger();
    EXPECT_TRUE(app::ProgramEnded());
    EXPECT_TRUE(g_ShuttingDown);
    EXPECT_EQ(g_CurrentPage, Page::None);
    EXPECT_EQ(LoadedMainForm(), nullptr);
    // The database handle is empty after a completed exit. A test that needs data afterwards has
    // to call InitialiseDB() again.
    EXPECT_FALSE(g_DB);
}

TEST_F(Frame, ExitIsRefusedSilentlyWhileARunWindowStands)
{
    windows.Open();
    PageLog& page = windows.AddPage(Page::Battery);
    click(QStringLiteral("BatteryThresholds"));
    sink().Reset();
    {
        // The run window is never shown or started here; its existence alone holds the exit back.
        // The end of this scope destroys it, and the next close goes through.
        frmReadWriteRadio run;
        // Closing the window itself, not the Exit entry, leads to the same question.
        windows.frame->close();
        // The question, then no further word.
        EXPECT_EQ(shownTexts(), QStringList{kExitQuestion});
        EXPECT_FALSE(app::ProgramEnded());
        EXPECT_FALSE(g_ShuttingDown);
        EXPECT_EQ(page.closes + page.loads, 1); // loaded once, never asked to go
        EXPECT_EQ(g_CurrentPage, Page::Battery);
        EXPECT_EQ(LoadedMainForm(), windows.tree);
        EXPECT_TRUE(g_DB);
    }
    // Lets pending deletions happen before the exit is tried again.
    settle();
    windows.frame->close();
    EXPECT_TRUE(app::ProgramEnded());
}

TEST_F(Frame, TheUnloadCompactsTheDatabaseAndAFailedCompactionLeavesItAsItWas)
{
    // At both steps the compacted copy has not yet replaced the working file, so a failure there
    // must leave that file byte for byte the same.
    for (int failAt : {int(plat::dao::testing::CompactAfterExport), int(plat::dao::testing::CompactBeforeRename)}) {
        SCOPED_TRACE(failAt);
        windows.Open();
        // Closed before the bytes are read, so that the comparison below is made against a file no
        // open database is still writing to.
        CloseDB();
        const QByteArray before = kvtest::ReadFile(workingDatabase());
        ASSERT_FALSE(before.isEmpty());
        plat::dao::testing::SetCompactFailStep(failAt);
        windows.frame->close();
        EXPECT_TRUE(app::ProgramEnded());
        EXPECT_EQ(kvtest::ReadFile(workingDatabase()), before);
        // Looks for a temporary copy left beside the database. Names with a leading dot count as
        // hidden on Unix, so without QDir::Hidden the list would be empty even if a copy had
        // stayed behind.
        EXPECT_EQ(QDir(app::AppUserFolder()).entryList({QStringLiteral(".CAL.xdb.*")}, QDir::Files | QDir::Hidden),
                  QStringList());
        EXPECT_TRUE(InitialiseDB()); // still usable
        CloseDB();
        // The staged failure would otherwise also hit the next exit, including the one below that
        // is meant to succeed.
        plat::dao::testing::SetCompactFailStep(plat::dao::testing::CompactNoFailure);
        windows.Close();
        app::ResetProgramEnd();
        g_ShuttingDown = false;
    }
    // Without a failure the compacted copy takes the file's place and opens.
    windows.Open();
    windows.frame->close();
    EXPECT_TRUE(QFileInfo::exists(workingDatabase()));
    EXPECT_TRUE(InitialiseDB());
}

// --- The start ----------------------------------------------------------------------

TEST_F(Frame, TheTitleAndTheModeEntryAtStart)
{
    // Goes through the program's own start and not through the fixture's windows, which is why the
    // frame is fetched with MDIForm() here.
    ASSERT_EQ(Main(), StartResult::Started);
    frmMDI* frame = MDIForm();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("KV4700 Vesko Application - Factory Mode - ") + app::AppGetVersionString());
    EXPECT_EQ(frame->mnuMode->text(), QStringLiteral("Change to Customer &Mode"));
    EXPECT_TRUE(g_FactoryMode);
    // The windows' translator is the program's dictionary in the language of
    // the shared setting, so the language command has one to switch.
    ASSERT_NE(g_Translator, nullptr);
    EXPECT_EQ(g_Translator->Language(), g_UILanguage);
    EXPECT_EQ(g_Translator->LanguageCount(), 5);
    // The tree window follows from the frame's timer; its load ends with the
    // busy state that the default page's timer ends.
    ASSERT_TRUE(eventually([] { return LoadedMainForm() != nullptr; }));
    // The File menu is greyed while the program is busy, so its being enabled again serves as the
    // sign that the start has finished.
    ASSERT_TRUE(eventually([] { return MDIForm()->mnuFile->menuAction()->isEnabled(); }));
    EXPECT_EQ(LoadedMainForm()->NodeCount(), 14);
    EXPECT_EQ(g_DataSourceText, QStringLiteral("Default data successfully read"));
    EXPECT_EQ(LoadedMainForm()->SelectedNodeIndex(), 1);
    EXPECT_EQ(LoadedMainForm()->strNodeKey, QStringLiteral("Specifications"));
    // The panel puts a blank after its text. An empty status text therefore leaves two blanks
    // behind the colon, where "Ready" would give "Status Bar : Ready ".
    EXPECT_EQ(frame->StatusPanel(1)->text(), QStringLiteral("Status Bar :  "));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

// Without a stored value the entry reads as it does for "1". Any other stored value, "2" as much
// as "0", gives the other caption.
TEST_F(Frame, TheTxTimerEntryFollowsItsSetting)
{
    struct Case {
        const char* stored; // null: no value
        const char* caption;
    } cases[] = {{nullptr, "Disable Tx Timer"}, {"1", "Disable Tx Timer"}, {"0", "Enable Tx Timer"}, {"2", "Enable Tx Timer"}};
    for (const Case& c : cases) {
        // Streaming or converting a null character pointer is not allowed, so the case without a
        // value is given a name of its own for the trace.
        SCOPED_TRACE(c.stored ? c.stored : "none");
        // The value of the previous case would otherwise still be stored, and the case without a
        // value would never be met.
        kvtest::ClearSettings();
        if (c.stored)
            app::AppSaveUserSetting(0, QStringLiteral("TxTestSwitch"), QString::fromLatin1(c.stored));
        windows.Open();
        EXPECT_EQ(windows.frame->mnuTxTestSwitch->text(), QString::fromLatin1(c.caption));
        // A QAction reports its own visible flag, so this holds even though the frame has not been
        // shown on screen.
        EXPECT_TRUE(windows.frame->mnuTxTestSwitch->isVisible());
        EXPECT_TRUE(windows.frame->mnuToolsSep4->isVisible());
        windows.Close();
    }
}

// The word "internal" in the Debug setting, in any mix of cases, adds four nodes behind the usual
// fourteen. The whole word has to match: "internals" leaves the tree at 14.
TEST_F(Frame, InternalModeAddsFourColouredNodes)
{
    const char* const base[] = {"Specifications", "BatteryThresholds", "PABias", "TCXO", "25Offset",
                                "FrontEndTuning", "ReceiverLevel", "RSSIThreshold", "SquelchThreshold",
                                "ModulationBalance", "TxPowerControl", "ManDown", "AdvancedSettings", "Diagnostics"};
    const char* const extra[] = {"DispBand", "EditSquelch", "Internal", "BetaSquelchThreshold"};
    struct Case {
        const char* debug; // null: no value
        int nodes;
    } cases[] = {{"internal", 18}, {"INTERNAL", 18}, {"InTeRnAl", 18}, {"NO", 14}, {"internals", 14}, {nullptr, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.debug ? c.debug : "none");
        kvtest::ClearSettings();
        if (c.debug)
            app::AppSaveUserSetting(0, QStringLiteral("Debug"), QString::fromLatin1(c.debug));
        windows.Open();
        frmMain* tree = windows.tree;
        ASSERT_EQ(tree->NodeCount(), c.nodes);
        EXPECT_EQ(g_InternalMode, c.nodes == 18);
        // Nodes count from 1 and the array from 0, hence the i - 1. In the second loop node 15 is
        // extra[0] and node 18 is extra[3]; with 14 nodes that loop does not run at all.
        for (int i = 1; i <= 14; ++i) {
            EXPECT_EQ(tree->NodeKey(i), QString::fromLatin1(base[i - 1]));
            EXPECT_EQ(tree->NodeImage(i), frmMain::kImageNotStored);
        }
        for (int i = 15; i <= c.nodes; ++i)
            EXPECT_EQ(tree->NodeKey(i), QString::fromLatin1(extra[i - 15]));
        if (c.nodes == 18) {
            // Node 14, Diagnostics, belongs to the usual tree but turns blue in internal mode
            // only. Of the added nodes, 15 to 17 are red and 18 keeps the default, which reads as
            // an invalid colour.
            EXPECT_EQ(tree->NodeColour(14), QColor(0, 0, 255));
            for (int i = 15; i <= 17; ++i)
                EXPECT_EQ(tree->NodeColour(i), QColor(255, 0, 0)) << i;
            EXPECT_FALSE(tree->NodeColour(18).isValid());
            EXPECT_EQ(tree->NodeText(17), QStringLiteral("Internal Constant Values"));
            EXPECT_EQ(tree->NodeText(18), QStringLiteral("Beta Radio Squelch Threshold"));
            // Customer mode rebuilds the tree without them, internal mode stays.
            g_FactoryMode = false;
            // Changing g_FactoryMode alone does not touch the nodes; the tree has to be rebuilt
            // for the new mode to show.
            tree->UpdateTreeView();
            EXPECT_EQ(tree->NodeCount(), 14);
            EXPECT_TRUE(g_InternalMode);
            EXPECT_FALSE(tree->NodeColour(14).isValid());
            // Put back by hand so that the next case opens its windows in factory mode again.
            g_FactoryMode = true;
        } else {
            EXPECT_FALSE(tree->NodeColour(14).isValid());
        }
        windows.Close();
    }
}

// A file that exists but fails its checksum is treated like a missing one, down to the same box.
// The three buttons make no difference, since Cancel, Try Again and Continue all end the program.
TEST_F(Frame, AMissingOrRefusedDefaultFileEndsTheProgramWhateverTheAnswer)
{
    const QString refused = refusedDefaultFile();
    struct Case {
        QString file;
        int answer;
    } cases[] = {{QStringLiteral("/nonexistent/Default.v47c"), plat::Answer::Cancel},
                 {QStringLiteral("/nonexistent/Default.v47c"), plat::Answer::TryAgain},
                 {QStringLiteral("/nonexistent/Default.v47c"), plat::Answer::Continue},
                 {refused, plat::Answer::Continue}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString() + " " + std::to_string(c.answer));
        g_DefaultDataFile = c.file;
        sink().Reset();
        // The fallback answers every box without a pushed answer. It is used here because the
        // opening may show more than one box, and the one of interest is taken as the last.
        sink().fallback = c.answer;
        windows.Open();
        // Back to OK before anything else is closed, so that later boxes do not get this case's
        // answer.
        sink().fallback = plat::Answer::OK;
        ASSERT_FALSE(sink().shown.empty());
        const plat::MessageRequest& box = sink().shown.back();
        EXPECT_EQ(box.text.trimmed(), QStringLiteral("A necessary data file is missing, please reinstall the application"));
        EXPECT_EQ(box.title, QStringLiteral("The file default.v47c is missing."));
        EXPECT_EQ(box.buttonSet, plat::Buttons::Cancel | plat::Buttons::TryAgain | plat::Buttons::Continue);
        EXPECT_TRUE(app::ProgramEnded());
        EXPECT_TRUE(g_ShuttingDown);
        ASSERT_TRUE(windows.tree);
        // The tree window exists but holds no nodes, and the timer for the default page was not
        // started. No page can open in a program that is on its way out.
        EXPECT_EQ(windows.tree->NodeCount(), 0);
        EXPECT_FALSE(windows.tree->timOpenDefaultForm.isActive());
        windows.Close();
        app::ResetProgramEnd();
        g_ShuttingDown = false;
    }
}

TEST_F(Frame, AnUnusableDatabaseEndsTheProgram)
{
    // A program whose own copy of this version has lost a table (a working
    // copy is made again from it, so that one lacks it too).
    const QString program = kvtest::FreshDir(QStringLiteral("program"));
    // Copies the staged program folder without its executable, so that the database can be damaged
    // without touching the files other tests use.
    for (const QString& name : QDir(QStringLiteral(VESKO_PROGRAM_DIR)).entryList(QDir::Files)) {
        if (name != QLatin1String("KV4700Vesko")) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(VESKO_PROGRAM_DIR "/") + name, program + QLatin1Char('/') + name));
        }
    }
    plat::SetProgramFolder(program);
    // The table is dropped from both databases named here, because an intact one could still
    // supply it.
    for (const QString& path : {program + QStringLiteral("/CAL.xdb"), app::AppGetSchema()}) {
        auto db = plat::dao::Database::Open(path, app::DatabasePassword());
        db->Execute(QStringLiteral("DROP TABLE StaticDataTable"));
        // Closed at once, so the program finds the file free and the change written when it opens
        // the same path.
        db->Close();
    }
    windows.Open();
    ASSERT_FALSE(sink().shown.empty());
    const plat::MessageRequest& box = sink().shown.back();
    EXPECT_EQ(box.text.trimmed(),
              QStringLiteral("The Applications Database is missing or corrupt, please reinstall the application."));
    EXPECT_EQ(box.title, QStringLiteral("Critical file missing"));
    EXPECT_EQ(box.type, plat::DialogType::Error);
    EXPECT_TRUE(g_ShuttingDown);
    EXPECT_TRUE(app::ProgramEnded());
    // As with a missing data file, the tree window is there but stays empty.
    EXPECT_EQ(windows.tree->NodeCount(), 0);
}

// --- Busy state, status bar and placement ---------------------------------------------

TEST_F(Frame, TheBusyStateSwitchesExactlyItsControls)
{
    windows.Open();
    // The start leaves the program busy until the default page opens.
    EXPECT_EQ(windows.BusyParts(), ProgramWindows::Busy::Disabled);
    EXPECT_EQ(windows.frame->cursor().shape(), Qt::WaitCursor);
    EnableMenuTreeViewToolBar();
    EXPECT_EQ(windows.BusyParts(), ProgramWindows::Busy::Enabled);
    EXPECT_EQ(windows.frame->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(windows.tree->cursor().shape(), Qt::ArrowCursor);
    // An entry switched off by itself stays so.
    windows.frame->mnuOpenWithComments->setEnabled(false);
    // Called twice in a row on purpose. Together with the single enable below, this shows that the
    // busy state is a switch and not a count of calls.
    DisableMenuTreeViewToolBar();
    DisableMenuTreeViewToolBar();
    EXPECT_EQ(windows.BusyParts(), ProgramWindows::Busy::Disabled);
    EXPECT_EQ(windows.tree->cursor().shape(), Qt::WaitCursor);
    // Entries, the status bar and the menu bar itself keep their states.
    EXPECT_TRUE(windows.frame->mnuNew->isEnabled());
    EXPECT_FALSE(windows.frame->mnuOpenWithComments->isEnabled());
    EXPECT_TRUE(windows.frame->sbStatusBar->isEnabled());
    EXPECT_TRUE(windows.tree->isEnabled());
    EnableMenuTreeViewToolBar(); // one enable undoes both
    EXPECT_EQ(windows.BusyParts(), ProgramWindows::Busy::Enabled);
    // Ending the busy state must not enable entries one by one, or this entry, switched off for a
    // reason of its own, would come back to life.
    EXPECT_FALSE(windows.frame->mnuOpenWithComments->isEnabled());
}

// The four arguments are the minimum, the maximum, the step and the status text. Model, version
// and last action are read from globals at each call, so a changed global shows only after the
// next UpdateStatusBar().
TEST_F(Frame, StatusBarPanels)
{
    windows.Open();
    g_AttachedRadioModel = 16;
    g_CalDatabaseVersion = QStringLiteral("0104");
    // The version's first two digits lose their leading zero and the last two follow a point:
    // "0104" reads 1.04, "0012" reads 0.12 and "0100" reads 1.00. Empty minimum and maximum texts
    // hide their panels, and the step "5" is not shown anywhere.
    UpdateStatusBar({}, {}, QStringLiteral("5"), QStringLiteral("Ready"));
    EXPECT_EQ(panel(1), QStringLiteral("Status Bar : Ready "));
    EXPECT_EQ(panel(2), QStringLiteral("Model : ") + app::AppGetRadioModel(16) + QLatin1Char(' '));
    EXPECT_EQ(panel(3), QStringLiteral("DBVersion : 1.04 "));
    EXPECT_FALSE(panelShown(4));
    EXPECT_FALSE(panelShown(5));
    EXPECT_EQ(panel(6), QStringLiteral("Step Value")); // never written
    // Hidden because SetUp emptied g_LastAction. It appears below once that text is set and the
    // bar updated.
    EXPECT_FALSE(panelShown(7));

    g_LastAction = QStringLiteral("Last Action: Reset to Defaults");
    UpdateStatusBar(QStringLiteral("50"), QStringLiteral("70"), QStringLiteral("1"), QStringLiteral("Busy"));
    EXPECT_TRUE(panelShown(4));
    EXPECT_TRUE(panelShown(5));
    EXPECT_EQ(panel(4), QStringLiteral("Min Value : 50 "));
    EXPECT_EQ(panel(5), QStringLiteral("Max Value : 70 "));
    EXPECT_TRUE(panel(4).endsWith(QStringLiteral("50 ")));
    EXPECT_EQ(panel(6), QStringLiteral("Step Value"));
    // The last action shows beside a status text.
    EXPECT_TRUE(panelShown(7));
    EXPECT_EQ(panel(7), QStringLiteral("Last Action: Reset to Defaults "));

    // An empty version keeps panel 3; an unknown model reads Undefined.
    struct Case {
        const char* version;
        int model;
        const char* panel3;
        const char* panel2;
    } cases[] = {{"0012", 0, "DBVersion : 0.12 ", "Model : Undefined "}, {"", 99, "DBVersion : 0.12 ", "Model : Undefined "},
                 {"0100", 14, "DBVersion : 1.00 ", nullptr}};
    // The order of the cases matters. The second one has an empty version and expects 0.12 only
    // because the first one wrote it.
    for (const Case& c : cases) {
        g_CalDatabaseVersion = QString::fromLatin1(c.version);
        g_AttachedRadioModel = c.model;
        UpdateStatusBar(QString());
        EXPECT_EQ(panel(3), QString::fromLatin1(c.panel3)) << c.version;
        // Null means that the model text is not checked for this case.
        if (c.panel2) {
            EXPECT_EQ(panel(2), QString::fromLatin1(c.panel2));
        }
        EXPECT_EQ(panel(1), QStringLiteral("Status Bar :  "));
    }
}

TEST_F(Frame, APagePlacesItselfBesideTheTree)
{
    windows.Open();
    windows.AddPage(Page::Battery);
    // The tree window stands beside the pages' area, not in it.
    ASSERT_FALSE(qobject_cast<QMdiSubWindow*>(windows.tree->parentWidget()));
    const double dpi = plat::ScreenLogicalDpi();
    click(QStringLiteral("BatteryThresholds"));
    PageForm* page = ExistingPageWindow(Page::Battery);
    ASSERT_TRUE(page);
    // A page in the frame's area is wrapped in a QMdiSubWindow. That wrapper is what gets placed,
    // so its position is compared and not the page's own.
    QWidget* outer = page->parentWidget();
    ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(outer));
    // The page and the tree have different parents, so their positions can be compared only in
    // screen coordinates. The page stands 2500 twips right of and 100 below the tree window's
    // corner, about 167 and 7 pixels at 96 dpi.
    EXPECT_EQ(outer->mapToGlobal(QPoint()),
              windows.tree->mapToGlobal(QPoint(plat::TwipsToPixels(2500, dpi), plat::TwipsToPixels(100, dpi))));
    EXPECT_EQ(page->NodeIndex(), 2);
}

// --- The tree and the page dispatch ---------------------------------------------------

TEST_F(Frame, DispatchReachesOnlyTheOpenPageAndNeverCommitsOrRevertsPageTwo)
{
    windows.Open();
    PageLog& spec = windows.AddPage(Page::Specification);
    PageLog& battery = windows.AddPage(Page::Battery);
    // No page open: nothing, g_FormValid as it was.
    for (bool valid : {true, false}) {
        // Both values are tried because a call that always raised or always lowered the flag would
        // pass with one of them.
        g_FormValid = valid;
        CloseCurrentForm();
        RevertAndCloseCurrentForm();
        EXPECT_EQ(g_FormValid, valid);
    }
    g_FormValid = true;
    // Numbers outside the table reach nothing.
    for (int32_t number : {0, 1, 20, -3}) {
        g_CurrentPage = number;
        CloseCurrentForm();
        ValidateCurrentForm();
        RevertCurrentForm();
    }
    g_CurrentPage = Page::None;
    // Opens the page directly, without waiting for the timer that does so after a start.
    windows.tree->LoadDefaultForm();
    ASSERT_EQ(g_CurrentPage, Page::Specification);
    windows.frame->mnuValidateForm->trigger();
    windows.frame->mnuRevertForm->trigger();
    windows.frame->ToolbarButton(QStringLiteral("Validate"))->trigger();
    windows.frame->ToolbarButton(QStringLiteral("Revert"))->trigger();
    // Neither counter can be negative, so a sum of zero means that the menu entries and the
    // toolbar buttons all left the page alone. Closing, tried next, does reach it.
    EXPECT_EQ(spec.commits + spec.reverts, 0);
    EXPECT_EQ(g_CurrentPage, Page::Specification);
    CloseCurrentForm();
    EXPECT_EQ(spec.closes, 1);
    EXPECT_EQ(g_CurrentPage, Page::None);

    // Another page gets all four.
    click(QStringLiteral("BatteryThresholds"));
    windows.frame->ToolbarButton(QStringLiteral("Revert"))->trigger();
    EXPECT_EQ(battery.reverts, 1);
    RevertAndCloseCurrentForm();
    // One revert came from the toolbar button and the second from RevertAndCloseCurrentForm(),
    // which reverts before it closes.
    EXPECT_EQ(battery.reverts, 2);
    EXPECT_EQ(battery.closes, 1);
    EXPECT_EQ(g_CurrentPage, Page::None);
}

// The click handler asks the open page to close and goes on only if it did. A refusal shows in two
// places: g_CurrentPage still names the old page and g_FormValid is false.
TEST_F(Frame, APageThatRefusesToCloseKeepsAClickFromOpeningAnother)
{
    windows.Open();
    PageLog& battery = windows.AddPage(Page::Battery);
    PageLog& bias = windows.AddPage(Page::PABias);
    click(QStringLiteral("BatteryThresholds"));
    ASSERT_EQ(g_CurrentPage, Page::Battery);
    battery.refuseClose = true;
    click(QStringLiteral("PABias"));
    EXPECT_EQ(bias.loads, 0);
    // The log counts requests to close, also the refused ones, so this proves that the page was
    // asked.
    EXPECT_EQ(battery.closes, 1);
    EXPECT_EQ(g_CurrentPage, Page::Battery);
    EXPECT_FALSE(g_FormValid);
    // Enter does nothing either while the page holds.
    pressKey(Qt::Key_Return);
    EXPECT_EQ(bias.loads, 0);
    // Once it lets go, the click opens the other page.
    battery.refuseClose = false;
    // The refusal left the flag lowered. It is raised by hand here, as nothing in this test has
    // the page judge its contents again.
    g_FormValid = true;
    click(QStringLiteral("PABias"));
    EXPECT_EQ(bias.loads, 1);
    EXPECT_EQ(g_CurrentPage, Page::PABias);
    EXPECT_EQ(g_CurrentNodeIndex, 3);
}

// A page with one field whose text it keeps when the user comes to it, as
// the pages keep the text a change is judged against; its close records
// the text kept and the text shown.
class KeepingPage : public vesko::PageForm {
public:
    explicit KeepingPage(int32_t page)
        : vesko::PageForm(page)
        , field(new QLineEdit(this))
    {
        field->setObjectName(QStringLiteral("txtField"));
        field->setText(QStringLiteral("10"));
        // With the filter installed the page sees the field's focus events before the field does,
        // which is where it notes the text the user came to.
        field->installEventFilter(this);
        resize(300, 200);
        field->move(20, 20);
    }
    void CloseForm() override
    {
        // Both texts are copied before Unload(), because the page and its field may not outlive
        // that call.
        keptAtClose = kept;
        shownAtClose = field->text();
        Unload();
    }
    // Leaves g_FormValid as it is, so this page never holds back a click on another node.
    void ValidateForm() override {}
    void RevertForm() override {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only an event that FocusArrives() accepts renews the kept text. If focus handed back by
        // the program counted too, an edited text would become its own reference and the change
        // would be lost to the judgement. The event then goes to the base class in every case.
        if (watched == field && app::FocusArrives(watched, event))
            kept = field->text();
        return vesko::PageForm::eventFilter(watched, event);
    }

    QLineEdit* field;
    QString kept;
    // What the last close saw (the window goes at its close).
    static inline QString keptAtClose, shownAtClose;

protected:
    void Form_Load() override {}
};

// In the frame with the user's keys and mouse: Ctrl+Tab and F6 (and with
// Shift) go from the open page's field to the tree and back; a click on the
// tree straight from the field (the tree greyed while it holds the focus,
// handing the focus on to the page) is no new arrival at the field, so the
// page is left judging the field's text against the one the user came to.
TEST_F(Frame, TheKeysGoBetweenTheTreeAndThePageAndAClickLeavesThePageAsTheUserDid)
{
    windows.Open(true);
    windows.frame->setGeometry(0, 0, 1000, 700);
    windows.frame->show();
    // Real mouse clicks and focus need a window that is actually on screen, unlike the other tests
    // here, which call the handlers directly.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.frame.get()));
    // Waits for the default page's timer to have run, since its tick in the middle of the test
    // would open another page and move the focus.
    plat::WaitUntil([this] { return !windows.tree->timOpenDefaultForm.isActive(); }, 3000);
    // That tick keeps the program busy for about half a second. 600 ms lets it end, so the tree
    // accepts clicks again.
    plat::DelayWithEvents(600);
    vesko::RegisterPage(Page::Battery, [] { return new KeepingPage(Page::Battery); });
    windows.AddPage(Page::PABias);
    // Finds a tree item by the key stored in its first column. The result is null if no item
    // carries the key, which clickNode checks.
    const auto node = [this](const char* key) {
        QTreeWidgetItem* item = nullptr;
        for (QTreeWidgetItemIterator it(windows.tree->TreeView1); *it; ++it)
            if ((*it)->data(0, app::PageTreeNodes::kKeyRole).toString() == QLatin1String(key))
                item = *it;
        return item;
    };
    const auto clickNode = [this](QTreeWidgetItem* item) {
        // An ASSERT returns from the lambda only, not from the test. The checks after each call
        // therefore have to notice a click that did not happen.
        ASSERT_NE(item, nullptr);
        QTreeWidget* view = windows.tree->TreeView1;
        // The item has to be scrolled into view first, or its rectangle could lie outside the area
        // that takes the click.
        view->scrollToItem(item);
        // An item view receives its mouse events on the viewport, and visualItemRect() gives
        // viewport coordinates, so the two fit together.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(item).center());
        plat::DelayWithEvents(20);
    };
    clickNode(node("BatteryThresholds"));
    auto* page = dynamic_cast<KeepingPage*>(ExistingPageWindow(Page::Battery));
    ASSERT_NE(page, nullptr);
    windows.frame->activateWindow();
    // Qt reports a focus widget only in an active window, so the focus checks below depend on this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows.frame.get()));
    QTest::mouseClick(page->field, Qt::LeftButton, {}, page->field->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), page->field);
    kvtest::PageDriver::ExpectPaneKeysGoBetween(page->field, windows.tree->TreeView1);
    // The user changes the field and clicks another page of the tree.
    ASSERT_EQ(page->kept, "10");
    // End drops any selection that the keyboard round trip left and puts the cursor behind "10",
    // so the 5 is appended and gives "105" instead of replacing the text.
    QTest::keyClick(page->field, Qt::Key_End);
    QTest::keyClick(page->field, Qt::Key_5);
    ASSERT_EQ(page->field->text(), "105");
    // The two records are static and could hold values from an earlier close, so they are emptied
    // right before the click that counts.
    KeepingPage::keptAtClose.clear();
    KeepingPage::shownAtClose.clear();
    clickNode(node("PABias"));
    EXPECT_EQ(g_CurrentPage, Page::PABias);
    EXPECT_EQ(KeepingPage::shownAtClose, "105");
    // Had the way of the focus from the tree back to the page counted as an arrival, the kept text
    // would be "105" here, equal to the shown one, and the page would see no change.
    EXPECT_EQ(KeepingPage::keptAtClose, "10") << "the focus the program moved was taken for the user's arrival";
    // The factory registered above makes pages of this test's own class, so it is taken out again.
    vesko::UnregisterPage(Page::Battery);
}

// Return and Space do what a click does, for the node that is highlighted: close the open page,
// take over the node's key and index, then open its page.
TEST_F(Frame, EnterAndSpaceOpenTheHighlightedNodeClosingTheOpenPageFirst)
{
    windows.Open();
    PageLog& battery = windows.AddPage(Page::Battery);
    PageLog& offset = windows.AddPage(Page::TwoFiveOffset);
    click(QStringLiteral("BatteryThresholds"));
    ASSERT_EQ(battery.loads, 1);
    // SelectNode() moves the highlight only. The open page stays until a key or a click asks for
    // another.
    windows.tree->SelectNode(5); // 2.5kHz Offset highlighted
    pressKey(Qt::Key_Return);
    EXPECT_EQ(battery.closes, 1); // closed first, as a click closes it
    EXPECT_EQ(offset.loads, 1);
    EXPECT_EQ(g_CurrentPage, Page::TwoFiveOffset);
    EXPECT_EQ(windows.tree->strNodeKey, windows.tree->NodeKey(5));
    EXPECT_EQ(g_CurrentNodeIndex, 5);
    windows.tree->SelectNode(windows.tree->NodeIndexOfKey(QStringLiteral("BatteryThresholds")));
    pressKey(Qt::Key_Space);
    EXPECT_EQ(battery.loads, 2);
    EXPECT_EQ(g_CurrentPage, Page::Battery);
    CloseCurrentForm();
    // The highlight still stands on the battery node, but the handler goes by strNodeKey when
    // called directly. An unknown key opens nothing, and the keystroke is used up all the same.
    windows.tree->strNodeKey = QStringLiteral("NoSuchKey");
    int enter = 13;
    // The key code is passed by reference. Zero afterwards means that the handler has consumed the
    // key; the 'a' below comes back unchanged.
    windows.tree->TreeView1_KeyPress(enter);
    EXPECT_EQ(enter, 0);
    EXPECT_EQ(g_CurrentPage, Page::None);
    // Other keys pass on.
    int other = 'a';
    windows.tree->TreeView1_KeyPress(other);
    EXPECT_EQ(other, 'a');
}

// Works from any open page: that page is closed, then the node key, the index, the highlight and
// the new page's own node number all move to node 1 together.
TEST_F(Frame, LoadDefaultFormClosesTheOpenPageAndOpensTheSpecifications)
{
    windows.Open();
    PageLog& spec = windows.AddPage(Page::Specification);
    PageLog& tcxo = windows.AddPage(Page::TCXO);
    click(QStringLiteral("TCXO"));
    ASSERT_EQ(g_CurrentNodeIndex, 4);
    windows.tree->LoadDefaultForm();
    EXPECT_EQ(tcxo.closes, 1);
    EXPECT_EQ(spec.loads, 1);
    EXPECT_EQ(windows.tree->strNodeKey, QStringLiteral("Specifications"));
    EXPECT_EQ(g_CurrentNodeIndex, 1);
    EXPECT_EQ(windows.tree->SelectedNodeIndex(), 1);
    EXPECT_EQ(ExistingPageWindow(Page::Specification)->NodeIndex(), 1);
}

TEST_F(Frame, AfterACommitTheDefaultPageOpensAboutTenMillisecondsLater)
{
    // This test measures real milliseconds, so the timers must not be scaled. TearDown restores
    // the earlier scale.
    plat::SetTimeScale(1.0);
    windows.Open();
    PageLog& spec = windows.AddPage(Page::Specification);
    PageLog& power = windows.AddPage(Page::Power);
    click(QStringLiteral("TxPowerControl"));
    // The program is made busy before the commit so that the tick has a state to end, which the
    // last part of the test waits for.
    DisableMenuTreeViewToolBar();
    QElapsedTimer clock;
    clock.start();
    windows.frame->mnuValidateForm->trigger();
    EXPECT_EQ(power.commits, 1);
    EXPECT_EQ(spec.loads, 0); // not at once
    ASSERT_TRUE(eventually([&] { return spec.loads == 1; }, 5000));
    // elapsed() counts whole milliseconds, so a wait of ten may read as nine. The upper limit is
    // wide because it only has to tell a short delay from the half second and more that other
    // steps take.
    EXPECT_GE(clock.elapsed(), 9);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(g_CurrentPage, Page::Specification);
    // The tick ends the busy state after its half second.
    ASSERT_TRUE(eventually([&] { return windows.BusyParts() == ProgramWindows::Busy::Enabled; }, 5000));
    EXPECT_GE(clock.elapsed(), 500);
}

TEST_F(Frame, RemoveTreeViewTicksClearsEveryStoredImage)
{
    windows.Open();
    windows.tree->SetNodeImage(3, frmMain::kImageStored);
    // Node 14 is the last one in the usual tree, so a loop that stopped one node early would leave
    // its tick standing.
    windows.tree->SetNodeImage(14, frmMain::kImageStored);
    EXPECT_EQ(windows.tree->NodeImage(3), frmMain::kImageStored);
    windows.tree->RemoveTreeViewTicks();
    for (int i = 1; i <= windows.tree->NodeCount(); ++i)
        EXPECT_EQ(windows.tree->NodeImage(i), frmMain::kImageNotStored) << i;
}

// --- Timers -------------------------------------------------------------------------

TEST_F(Frame, TheCommunicationTimeOutRaisesItsFlagAndTellsOnlyWhileReportsAreOn)
{
    // At this scale the 4000 ms of the communication timer pass in about 40 ms, while
    // Milliseconds() still reports the unscaled interval further down.
    plat::SetTimeScale(0.01);
    windows.Open();
    for (bool reports : {true, false}) {
        SCOPED_TRACE(reports);
        sink().Reset();
        g_CommTimeout = false;
        g_ReportCommErrors = reports;
        // The number turns up in the message text, which shows that the text is put together from
        // the port in use.
        g_CommPort = 3;
        windows.tree->timCommError().Start();
        ASSERT_TRUE(eventually([] { return g_CommTimeout; }, 5000));
        // The timer stops itself after one tick, so a single time-out cannot bring up a row of
        // boxes.
        EXPECT_FALSE(windows.tree->timCommError().Active());
        if (reports) {
            ASSERT_EQ(sink().shown.size(), 1u);
            EXPECT_EQ(sink().shown[0].text.trimmed(), QStringLiteral("Communication port : 3 is not responding.\n"
                                                                     "Check communication port and cable connections."));
            EXPECT_EQ(sink().shown[0].title, QStringLiteral("Communication error."));
            EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
        } else {
            EXPECT_TRUE(sink().shown.empty());
        }
    }
    EXPECT_EQ(windows.tree->timCommError().Milliseconds(), 4000);
    EXPECT_EQ(windows.tree->timInTestMode().Milliseconds(), 1000);
    g_TestModeTimeout = false;
    windows.tree->timInTestMode().Start();
    ASSERT_TRUE(eventually([] { return g_TestModeTimeout; }, 5000));
    EXPECT_FALSE(windows.tree->timInTestMode().Active());
    // SetUp does not reset these three flags, so they are lowered here for the tests that follow.
    g_ReportCommErrors = false;
    g_CommTimeout = false;
    g_TestModeTimeout = false;
}

// --- File, help, web and About ------------------------------------------------------------

TEST_F(Frame, NewLoadsTheDefaultDataAndARefusedLoadChangesNothing)
{
    windows.Open();
    PageLog& spec = windows.AddPage(Page::Specification);
    PageLog& bias = windows.AddPage(Page::PABias);
    // A value that the default file does not hold. Whether it is still there after New tells if
    // the data were replaced, and the test uses it for all three attempts.
    SetStaticData(QStringLiteral("DB_Major"), QStringLiteral("77"));
    g_CurrentFileName = QStringLiteral("radio.v47c");
    click(QStringLiteral("PABias"));
    windows.tree->SetNodeImage(3, frmMain::kImageStored);
    QStringList statuses;
    QObject::connect(windows.frame.get(), &frmMDI::StatusWritten, [&](const QString& t) { statuses << t; });
    windows.frame->mnuNew->trigger();
    // New reverts the open page before closing it, so edits that were not committed are dropped
    // and cannot stop the page from going.
    EXPECT_EQ(bias.reverts, 1);
    EXPECT_EQ(bias.closes, 1);
    EXPECT_EQ(statuses, (QStringList{"Opening File", "File Opened"}));
    EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Reset to Defaults"));
    EXPECT_EQ(g_DataSourceText, QStringLiteral("Default data successfully read"));
    EXPECT_TRUE(g_CurrentFileName.isEmpty());
    EXPECT_NE(GetStaticData(QStringLiteral("DB_Major")), QStringLiteral("77"));
    EXPECT_EQ(windows.tree->NodeImage(3), frmMain::kImageNotStored);
    EXPECT_EQ(panel(7), QStringLiteral("Last Action: Reset to Defaults "));
    // The default page does not open within New itself but through its timer, so the test has to
    // let events run.
    ASSERT_TRUE(eventually([&] { return spec.loads == 1; }, 5000));

    // A default file the reader refuses: reported, and nothing changes.
    g_DefaultDataFile = refusedDefaultFile();
    // The globals and the marker get known values again, so that each one can be shown to survive
    // the refused load.
    SetStaticData(QStringLiteral("DB_Major"), QStringLiteral("77"));
    g_LastAction = QStringLiteral("Last Action: Read Radio");
    g_CurrentFileName = QStringLiteral("radio.v47c");
    g_DataSourceText = QStringLiteral("Radio successfully read");
    statuses.clear();
    sink().Reset();
    windows.frame->mnuNew->trigger();
    EXPECT_FALSE(sink().shown.empty());
    // Only the final status is ruled out, because "Opening File" may already have been written
    // when the reader refuses.
    EXPECT_FALSE(statuses.contains("File Opened"));
    EXPECT_EQ(GetStaticData(QStringLiteral("DB_Major")), QStringLiteral("77"));
    EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Read Radio"));
    EXPECT_EQ(g_CurrentFileName, QStringLiteral("radio.v47c"));
    EXPECT_EQ(g_DataSourceText, QStringLiteral("Radio successfully read"));

    // A page that refuses to be left keeps New from doing anything.
    PageLog& tcxo = windows.AddPage(Page::TCXO);
    g_DefaultDataFile = app::AppMakePath({plat::ProgramFolder(), QStringLiteral("Default.v47c")});
    // The default page's tick from the first New may still be due. Waiting for the busy state to
    // end keeps it from interfering with the click below.
    ASSERT_TRUE(eventually([&] { return windows.BusyParts() == ProgramWindows::Busy::Enabled; }, 5000));
    click(QStringLiteral("TCXO"));
    tcxo.refuseClose = true;
    statuses.clear();
    windows.frame->mnuNew->trigger();
    // Not even "Opening File" was written, so the page is asked to leave before New touches the
    // status bar or the data.
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_EQ(GetStaticData(QStringLiteral("DB_Major")), QStringLiteral("77"));
    EXPECT_EQ(g_CurrentPage, Page::TCXO);
}

TEST_F(Frame, TheRecentFileMenu)
{
    {
        windows.Open();
        EXPECT_FALSE(windows.frame->mnuRecentFiles->menuAction()->isVisible());
        EXPECT_EQ(windows.frame->mnuItemsRecent.size(), 11u); // elements 1 to 10
        windows.Close();
    }
    app::clsMRU list;
    // The list is stored through the settings and read when the frame opens, so it has to be saved
    // before windows.Open(). The file saved last comes first: "second" stands at item 1.
    list.Save(QStringLiteral("/data/first.v47c"));
    list.Save(QStringLiteral("/data/second.v47c"));
    windows.Open();
    const auto& items = windows.frame->mnuItemsRecent;
    EXPECT_TRUE(windows.frame->mnuRecentFiles->menuAction()->isVisible());
    // The ampersand makes the digit the entry's access key, so 1 opens the most recent file.
    EXPECT_EQ(items[1]->text(), QStringLiteral("&1 ") + list.GetDisplayName(1));
    EXPECT_EQ(items[2]->text(), QStringLiteral("&2 ") + list.GetDisplayName(2));
    EXPECT_TRUE(items[1]->text().contains(QStringLiteral("second")));
    EXPECT_TRUE(items[1]->isVisible());
    EXPECT_TRUE(items[2]->isVisible());
    // Entries without a file are hidden and not removed, which keeps the array at its fixed size.
    for (size_t n = 3; n < items.size(); ++n)
        EXPECT_FALSE(items[n]->isVisible()) << n;
    EXPECT_TRUE(items[1]->isEnabled());
    EXPECT_TRUE(items[2]->isEnabled());
}

// Captions and tips are compared exactly, including details that are easy to tidy away by mistake,
// such as the blank at the end of "&Read " and the ampersands that set the access keys.
TEST_F(Frame, MenusAndToolbarsAsDesigned)
{
    windows.Open();
    frmMDI& f = *windows.frame;
    struct Entry {
        QAction* action;
        const char* caption;
        bool enabled;
    } entries[] = {
        {f.mnuNew, "&New", true},
        {f.mnuOpenWithComments, "&Open", true},
        {f.mnuSaveWithComments, "&Save", true},
        {f.mnuPrinterSettings, "Printer Settings", true},
        {f.mnuPrint, "&Print", true},
        {f.mnuExit, "E&xit", true},
        {f.mnuValidateForm, "&Commit", true},
        {f.mnuRevertForm, "&Revert", true},
        {f.mnuReadRadio, "&Read ", true},
        {f.mnuProgramRadio, "&Program", true},
        {f.mnuLaunchTrunked, "Launch &Trunked", true},
        {f.mnuLaunchConventional, "Launch Con&ventional", true},
        {f.mnuLaunchDownload, "Launch &Download", true},
        {f.mnuUpdateBand, "&Update Band", true},
        {f.mnuPreferences, "&Options...", true},
        {f.mnuContents, "&Contents", true},
        {f.mnuSearch, "&Search For Help On...", true},
        {f.mnuDolvWorld, "Dolv &World", true},
        {f.mnuDolvSupport, "Dolv &Support", true},
        {f.mnuDolvUpdate, "Dolv &Update", true},
        {f.mnuAbout, "&About", true},
    };
    for (const Entry& e : entries) {
        EXPECT_EQ(e.action->text(), QString::fromLatin1(e.caption));
        EXPECT_EQ(e.action->isEnabled(), e.enabled) << e.caption;
    }
    EXPECT_TRUE(f.mnuMode->isEnabled());
    EXPECT_TRUE(f.mnuTxTestSwitch->isEnabled());
    struct Button {
        QToolBar* bar;
        const char* key;
        const char* tip;
        bool enabled;
    } buttons[] = {
        {f.tbrRadio, "Read", "Read the radio", true},
        {f.tbrRadio, "Program", "Program the radio", true},
        {f.tbrRadio, "CalibrateAll", "Perform All Calibration Tests", true},
        {f.tbrStandard, "Open", "Open a data file", true},
        {f.tbrStandard, "Save", "Save data to a file", true},
        {f.tbrStandard, "Print", "Print form(s)", true},
        {f.tbrStandard, "Revert", "Undo current changes", true},
        {f.tbrStandard, "Validate", "Commit current changes", true},
    };
    for (const Button& b : buttons) {
        QAction* a = f.ToolbarButton(QString::fromLatin1(b.key));
        ASSERT_TRUE(a) << b.key;
        // ToolbarButton() searches by key over the frame, so this checks in addition that the
        // button sits on the toolbar it belongs to.
        EXPECT_TRUE(b.bar->actions().contains(a)) << b.key;
        EXPECT_EQ(a->toolTip(), QString::fromLatin1(b.tip));
        EXPECT_EQ(a->isEnabled(), b.enabled) << b.key;
    }
    // Keys are compared with their case: "Read" is a button and "read" is not. The two calls at
    // the end of the test rely on the same rule.
    EXPECT_EQ(f.ToolbarButton(QStringLiteral("read")), nullptr);
    EXPECT_EQ(f.lblToolbarRadio->text(), QStringLiteral("Radio"));
    EXPECT_EQ(f.menuBar()->actions().size(), 5);
    for (int i = 1; i <= 7; ++i)
        EXPECT_TRUE(f.StatusPanel(i)) << i;
    EXPECT_EQ(f.StatusPanel(8), nullptr);
    // An unknown key of a toolbar does nothing.
    sink().Reset();
    f.tbrStandard_ButtonClick(QStringLiteral("validate"));
    f.tbrRadio_ButtonClick(QStringLiteral("read"));
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(Frame, HelpOpensTheContentsAndTheSearch)
{
    windows.Open();
    ASSERT_EQ(g_HelpType, 2);
    EXPECT_EQ(g_HelpFilePath, app::AppMakePath({plat::ProgramFolder(), QStringLiteral("kv4vs_en.chm")}));
    windows.frame->mnuContents->trigger();
    ASSERT_EQ(plat::help::OpenHelpWindows().size(), 1);
    EXPECT_EQ(plat::help::OpenHelpWindows()[0]->CurrentAnchor(), plat::help::kContentsAnchor);
    // Closed between the steps so that the count of one refers to the window just opened.
    plat::help::CloseAllHelpWindows();
    windows.frame->mnuSearch->trigger();
    ASSERT_EQ(plat::help::OpenHelpWindows().size(), 1);
    EXPECT_TRUE(plat::help::OpenHelpWindows()[0]->SearchBox()->isVisible() ||
                plat::help::OpenHelpWindows()[0]->SearchBox()->hasFocus() ||
                !plat::help::OpenHelpWindows()[0]->SearchBox()->isHidden());
    plat::help::CloseAllHelpWindows();
    // Without a help file, a message says so.
    g_HelpType = 0;
    sink().Reset();
    windows.frame->mnuContents->trigger();
    EXPECT_EQ(shownTexts(), QStringList{"Unable to display help. There is no help associated with this application."});
    EXPECT_TRUE(plat::help::OpenHelpWindows().isEmpty());
}

TEST_F(Frame, EveryHelpFileHasATopicForEveryContextTheWindowsUse)
{
    // These string numbers name the help files. Each file is opened and searched for every context
    // number, so a topic missing from a single file fails with that file's name in the trace.
    for (int id : {601, 602, 603, 604}) {
        const QString file = app::AppMakePath({plat::ProgramFolder(), AppGetResString(id)});
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(QFileInfo::exists(file));
        plat::help::HelpWindow w(file, nullptr);
        for (uint32_t context : kContextIds)
            EXPECT_TRUE(w.HasAnchor(plat::help::ContextAnchor(context))) << context;
        EXPECT_TRUE(w.HasAnchor(plat::help::kContentsAnchor));
    }
    // The About box's and the print view's help buttons among them.
    g_HelpType = 2;
    g_HelpFilePath = app::AppMakePath({plat::ProgramFolder(), QStringLiteral("kv4vs_en.chm")});
    ShowContextHelp(nullptr, 300006, app::kHelpTopic);
    ASSERT_EQ(plat::help::OpenHelpWindows().size(), 1);
    // The anchor's name is built from the context number, so 300006 leads to "context-300006".
    EXPECT_EQ(plat::help::OpenHelpWindows()[0]->CurrentAnchor(), QStringLiteral("context-300006"));
}

// Catches what the program hands to the desktop's address handler.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices finds this slot by its name at run time, so it must stay a slot called open
    // that takes a QUrl. That is also why the class needs Q_OBJECT and the moc include at the end.
    void open(const QUrl& url) { urls << url; }
};

TEST_F(Frame, TheWebPagesOpenTheirSettingsOrTheirDefaults)
{
    windows.Open();
    UrlCatcher catcher;
    // From here on https addresses go to the catcher, and the test opens no browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    windows.frame->mnuDolvWorld->trigger();
    windows.frame->mnuDolvSupport->trigger();
    windows.frame->mnuDolvUpdate->trigger();
    // Stored while the frame is open. The next click already uses it, so the address is looked up
    // at each click and the built-in one serves only while no setting exists.
    app::AppSaveSharedUserSetting(QStringLiteral("WWWSupport"), QStringLiteral("https://support.example/kv"));
    windows.frame->mnuDolvSupport->trigger();
    // The handler has to be removed before the catcher, a local object, goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(catcher.urls, (QList<QUrl>{QUrl(AppGetResString(300)), QUrl(AppGetResString(301)),
                                         QUrl(AppGetResString(302)), QUrl(QStringLiteral("https://support.example/kv"))}));
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(Frame, TheAboutBox)
{
    windows.Open();
    struct Case {
        QString title105;
        bool factory;
        QString title;
        QString mode;
    } cases[] = {{QStringLiteral("Dolv KV4700 Portable Vesko Application"), true,
                  QStringLiteral("Dolv KV4700 Portable Vesko Application"), QStringLiteral("Factory Mode")},
                 {QString(), false, QStringLiteral("KV4700 Vesko Application"), QStringLiteral("Customer Mode")}};
    for (const Case& c : cases) {
        // Takes the current context as a copy, changes one string and installs the result, so the
        // other texts stay as they were. An empty string 105 makes the box fall back to its plain
        // title.
        app::AppContext context = app::AppCurrentContext();
        context.strings[105] = c.title105;
        app::AppInstallContext(context);
        g_FactoryMode = c.factory;
        QString title, version, mode, notice;
        // The box is modal, so trigger() returns only after it has closed. The script reads the
        // labels while the box is up, copies their texts out and then accepts it.
        exttest::DialogScript script({exttest::Do([&](QWidget* m) {
            title = m->findChild<QLabel*>(QStringLiteral("lblAppTitle"))->text();
            version = m->findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
            mode = m->findChild<QLabel*>(QStringLiteral("lblFactCustMode"))->text();
            notice = m->findChild<QLabel*>(QStringLiteral("lblCopyright"))->text();
            static_cast<QDialog*>(m)->accept();
        })});
        windows.frame->mnuAbout->trigger();
        // Without this check, a box that never came up would show only as empty texts below.
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(title, c.title);
        EXPECT_TRUE(version.startsWith(app::AppGetVersionString()));
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(notice, AppGetResString(102));
    }
    g_FactoryMode = true;
}

// The printer settings show the printer dialog, also without a printer
// installed (its destination then the PDF file), and what it confirms (a
// PDF file on Letter, landscape) takes the report that follows.
TEST_F(Frame, PrinterSettingsShowsThePrinterDialogAndItsChoiceIsKept)
{
    windows.Open();
    sink().Reset();
    const QString pdf = kvtest::FreshDir("print") + "/chosen.pdf";
    bool printToFile = false;
    {
        exttest::DialogScript script(std::vector<exttest::DialogScript::Step>{exttest::Do([&](QWidget* m) {
            auto* d = qobject_cast<QPrintDialog*>(m);
            // Returns from the script's step only, should the dialog be of another kind. The
            // checks after the trigger still run.
            ASSERT_NE(d, nullptr);
            printToFile = d->testOption(QAbstractPrintDialog::PrintToFile);
            // The choices are written to the dialog's own printer, as a user's choices would be,
            // and then confirmed by done() without any real printing.
            d->printer()->setOutputFormat(QPrinter::PdfFormat);
            d->printer()->setOutputFileName(pdf);
            d->printer()->setPageSize(QPageSize(QPageSize::Letter));
            d->printer()->setPageOrientation(QPageLayout::Landscape);
            d->done(QDialog::Accepted);
        })});
        windows.frame->mnuPrinterSettings->trigger();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_TRUE(printToFile);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(app::Printer().OutputFileName(), pdf);
    // A fresh QPrinter knows nothing of the dialog, so the file name, Letter and landscape can
    // have come only from what app::Printer() kept.
    QPrinter job(QPrinter::HighResolution);
    app::Printer().SetUpDevice(job);
    EXPECT_EQ(job.outputFileName(), pdf);
    EXPECT_EQ(job.pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(job.pageLayout().orientation(), QPageLayout::Landscape);
    // A page that refuses its commit keeps the dialog away.
    PageLog& battery = windows.AddPage(Page::Battery);
    click(QStringLiteral("BatteryThresholds"));
    // The page's log counts the commit and leaves the flag alone, so the lowered flag stands for a
    // refusal. The command asks for the commit once, sees the flag and stops.
    g_FormValid = false;
    sink().Reset();
    windows.frame->mnuPrinterSettings->trigger();
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_EQ(battery.commits, 1);
}

// --- The newcomer's path ---------------------------------------------------------------

TEST_F(Frame, StartNewAndExitWithOK)
{
    ASSERT_EQ(Main(), StartResult::Started);
    frmMDI* frame = MDIForm();
    ASSERT_TRUE(frame);
    // Both conditions are needed: the tree window appears first, and the File menu is enabled only
    // when the busy state of the start has ended.
    ASSERT_TRUE(eventually([] { return LoadedMainForm() && MDIForm()->mnuFile->menuAction()->isEnabled(); }));
    frame->mnuNew->trigger();
    EXPECT_EQ(frame->StatusPanel(1)->text(), QStringLiteral("Status Bar : File Opened "));
    EXPECT_EQ(frame->StatusPanel(7)->text(), QStringLiteral("Last Action: Reset to Defaults "));
    // New leaves the program busy until the default page has opened, so the exit waits for that.
    ASSERT_TRUE(eventually([] { return MDIForm()->mnuFile->menuAction()->isEnabled(); }));
    sink().Reset();
    frame->mnuExit->trigger();
    EXPECT_EQ(shownTexts(), QStringList{kExitQuestion});
    EXPECT_TRUE(app::ProgramEnded());
    EXPECT_FALSE(g_DB);
    EXPECT_EQ(LoadedMainForm(), nullptr);
    // "none" would mean that nothing was stored, so any other value shows that the exit saved the
    // frame's geometry.
    EXPECT_NE(setting("MainWidth"), QVariant(QStringLiteral("none")));
    // The database was compacted in place and opens again.
    EXPECT_TRUE(InitialiseDB());
}

} // namespace

#include "test_frame.moc"
