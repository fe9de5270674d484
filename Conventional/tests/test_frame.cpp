// The frame window: its load (translator, geometry, working database,
// reference tables, default data), the page tree window at activation with
// the mode choice, and its exit (question, closing work, compaction).
#include "test_frame_support.h"

#include "func/BusyState.h"
#include "pagefunc/ModeChange.h"
#include "platform/Dao.h"
#include "report/PrintDialog.h"
#include "shell/StringTable.h"

#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

using namespace mavek;
using mavektest::FakePage;
using mavektest::FakePages;

namespace {

// Runs the frame window through its life, from load and first activation to the closing work, and
// checks windows, messages, stored settings and the database file at each stage. Most tests call
// loadFrame, then activate, then where a page is needed runOpenDefaultForm, and finish with close,
// which may ask, or Unload, which does not. Answers wait in the sink's queue, so they must be
// pushed before the step that asks. The tests share the program's globals, such as g_DB,
// g_CurrentPage and g_FactoryMode, which the base fixture resets.
class Frame : public mavektest::FrameTest {
protected:
    // The frame is hidden before the application instance is released and before the base fixture
    // destroys its own frame. It is looked up through LoadedFrameWindow because the first test
    // gets its frame from Main, not from the fixture's member.
    void TearDown() override
    {
        if (LoadedFrameWindow())
            LoadedFrameWindow()->hide();
        app::AppReleaseInstance();
        FrameTest::TearDown();
    }
    // Opens the file through a connection of its own instead of g_DB, so it also works after the
    // closing work has set g_DB to null. The count is taken and the record set let go before the
    // database is closed.
    long rows(const QString& table) const
    {
        auto db = plat::dao::Database::Open(g_SchemaPath, DatabasePassword());
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM ") + table, plat::dao::Snapshot);
        const long n = rs->RecordCount();
        rs.reset();
        db->Close();
        return n;
    }
    QString title(const char* mode) const
    {
        return app::AppGetString(104) + QStringLiteral(" - ") + QString::fromLatin1(mode) + QStringLiteral(" - ") +
               app::AppGetVersionString();
    }
};

TEST_F(Frame, StartsInAnEmptyUserFolderWithTreeAndModeQuestion)
{
    const QString working = app::AppUserFolder() + "/CNV.xdb";
    // The fixture has already set up a working database; removing it makes Main create the file
    // from the program folder again.
    QFile::remove(working);
    ASSERT_TRUE(QDir(app::AppUserFolder()).isEmpty());
    SetCommandLine(QString());
    Main();
    frmMDI* frame = LoadedFrameWindow();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(ProgramEnded());
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(QFile::exists(working));
    EXPECT_TRUE(g_DB != nullptr);
    for (QMenu* m : {frame->mnuFile, frame->mnuEdit, frame->mnuRadio, frame->mnuTools, frame->mnuHelp})
        EXPECT_TRUE(m->menuAction()->isEnabled()) << m->objectName().toStdString();
    EXPECT_EQ(frame->StatusPanel(1)->text(), "Status Bar : Default data loaded. ");

    // Being shown makes the frame window active: the page tree window loads
    // and asks for the mode.
    sink().Push(plat::Answer::Yes);
    // Waiting runs the event loop, which delivers the activation that loads the tree. The Yes was
    // queued first because the question comes up during this wait.
    plat::WaitUntil([] { return LoadedMainForm() != nullptr; }, 5000);
    ASSERT_EQ(shownTexts(), QStringList{"Do you wish to run in factory mode?"});
    EXPECT_EQ(sink().shown[0].buttonSet, plat::Buttons::Yes | plat::Buttons::No);
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Confirmation);
    EXPECT_TRUE(g_FactoryMode);
    EXPECT_EQ(frame->windowTitle(), title("Factory Mode"));
    EXPECT_EQ(frame->mnuFactory->text(), "Change To Customer Mode");
    frmMain* tree = LoadedMainForm();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->isVisibleTo(frame));
    EXPECT_EQ(tree->NodeKey(1), "Spec");
    // The node count follows the globals as they stand after the load: 24 nodes, 4 more with
    // selcall, 1 with network emergency and 3 for model 15 or 16. Model 16 with both options off
    // gives 24 + 3 = 27.
    const int expected = 24 + (g_SelcallEnabled ? 4 : 0) + (g_NetworkEmergencyEnabled ? 1 : 0) +
                         ((g_RadioModel == 15 || g_RadioModel == 16) ? 3 : 0);
    EXPECT_EQ(tree->NodeCount(), expected);
    EXPECT_EQ(frame->StatusPanel(1)->text(), "Status Bar : ");
    // A second activation asks nothing more.
    frame->Activate();
    EXPECT_EQ(sink().shown.size(), 1u);
}

TEST_F(Frame, ModeChoiceAtTheFirstActivation)
{
    // The stored mode counts only when no question is asked. The second row stores Factory,
    // answers No and ends in customer mode; the fifth stores Factory, asks nothing and ends in
    // factory mode. Without a question and without a stored mode the result is customer mode.
    const struct {
        const char* prompt;      // PromptSelectMode; nullptr: not stored (True)
        const char* defaultMode; // DefaultMode; nullptr: not stored
        int answer;              // answer to the question, if one is asked
        bool asked;
        bool factory;
    } cases[] = {
        {nullptr, nullptr, plat::Answer::Yes, true, true},
        {"1", "Factory", plat::Answer::No, true, false},
        {"True", nullptr, plat::Answer::Yes, true, true},
        {"0", nullptr, 0, false, false},
        {"0", "Factory", 0, false, true},
        {"False", "factory", 0, false, false}, // compared exactly
        {"0", "Customer", 0, false, false},
    };
    loadFrame();
    for (const auto& c : cases) {
        // A page tree window of its own for each case.
        if (frmMain* old = frame->findChild<frmMain*>())
            delete old;
        // Clearing first makes a nullptr in the table mean that the setting is really absent, not
        // left over from the case before.
        kvtest::ClearSettings();
        if (c.prompt)
            app::AppSaveSharedUserSetting("PromptSelectMode", c.prompt);
        if (c.defaultMode)
            app::AppSaveSharedUserSetting("DefaultMode", c.defaultMode);
        sink().Reset();
        if (c.asked)
            sink().Push(c.answer);
        activate();
        EXPECT_EQ(!sink().shown.empty(), c.asked) << c.prompt;
        EXPECT_EQ(g_FactoryMode, c.factory) << c.prompt << " " << (c.defaultMode ? c.defaultMode : "-");
        EXPECT_EQ(frame->windowTitle(), title(c.factory ? "Factory Mode" : "Customer Mode"));
        EXPECT_EQ(frame->mnuFactory->text(), c.factory ? "Change To Customer Mode" : "Change To Factory Mode");
        EXPECT_TRUE(frame->mnuFactory->isVisible());
    }
}

TEST_F(Frame, AutomationRunIsMinimisedAndTheQuestionsAnswerThemselves)
{
    // Must be set before loadFrame, which minimises the window by it; activate also reads it and
    // then does not show the frame.
    g_AutomationRun = true;
    FakePages pages{2};
    loadFrame();
    EXPECT_TRUE(frame->isMinimized());
    activate();
    EXPECT_TRUE(g_FactoryMode); // Yes to a Yes/No question
    frmMain* tree = LoadedMainForm();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->isHidden());
    runOpenDefaultForm();
    EXPECT_EQ(g_CurrentPage, 2);
    ASSERT_NE(FakePages::Page(2), nullptr);
    EXPECT_TRUE(FakePages::Page(2)->IsLoaded());
    EXPECT_TRUE(FakePages::Page(2)->isHidden());

    // Written after the load as a marker: if closing saved the minimised window's size, the 7000
    // would be overwritten.
    app::AppSaveUserSetting(2, "MainWidth", 7000);
    frame->close(); // the exit question answers OK by itself
    EXPECT_TRUE(ProgramEnded());
    EXPECT_TRUE(g_ShuttingDown);
    EXPECT_EQ(app::AppGetUserSetting(2, "MainWidth", 0).toString(), "7000"); // minimised: kept
}

TEST_F(Frame, StatusBarAndLastAction)
{
    noModeQuestion();
    loadFrame();
    activate();
    g_LastAction = "Last Action: Read Radio";
    UpdateStatusBar();
    EXPECT_EQ(frame->StatusPanel(7)->text(), "Last Action: Read Radio ");
    EXPECT_TRUE(frame->StatusPanelShown(7));
    // Text for the first panel hides the last action panel without clearing it, and the next call
    // without arguments shows it again.
    UpdateStatusBar({}, {}, {}, "Loading Form Please wait...");
    EXPECT_EQ(frame->StatusPanel(1)->text(), "Status Bar : Loading Form Please wait... ");
    EXPECT_FALSE(frame->StatusPanelShown(7));
    EXPECT_EQ(frame->StatusPanel(7)->text(), "Last Action: Read Radio "); // kept while hidden
    UpdateStatusBar();
    EXPECT_TRUE(frame->StatusPanelShown(7));
}

TEST_F(Frame, ExitAsksClosesTheOpenPageAndKeepsTheCompactedData)
{
    noModeQuestion();
    FakePages pages{2};
    loadFrame();
    activate();
    runOpenDefaultForm();
    FakePage* spec = FakePages::Page(2);
    ASSERT_NE(spec, nullptr);
    // If this page were closed in the normal way, its save would show a message and refuse to
    // close. The single message counted after OK therefore proves that the edit was dropped
    // without validation.
    spec->invalid = true;
    // The mode differs now from the stored Customer, so finding Customer at the end shows that the
    // exit did not save it.
    ChangeMode(1); // not stored: SaveModeOnExit is clear
    const long codes = rows("DCS_CTCSSTable");
    // The count must be above zero, or the comparison after the compaction would also pass with an
    // empty table.
    ASSERT_GT(codes, 0);

    // Cancel: nothing changes, the page keeps its edit.
    sink().Reset();
    sink().Push(plat::Answer::Cancel);
    frame->close();
    ASSERT_EQ(shownTexts(),
              QStringList{"This will close the application. Any unsaved changes will be lost. Are you sure you wish to exit?"});
    EXPECT_EQ(sink().shown[0].title, "Exit Application");
    EXPECT_EQ(sink().shown[0].buttonSet, plat::Buttons::OK | plat::Buttons::Cancel);
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Information);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(spec->invalid);
    EXPECT_EQ(g_CurrentPage, 2);
    EXPECT_FALSE(ProgramEnded());

    // OK: the edit is dropped without a message, the closing work runs.
    const double dpi = plat::ScreenLogicalDpi();
    // The outer window's place and size, its frame included, are kept.
    frame->move(plat::TwipsToPixels(1500, dpi), plat::TwipsToPixels(600, dpi));
    // resize takes the size without the window's frame, while the saved size includes it, so the
    // frame's share is subtracted first. A twip is 1/1440 inch: at 96 dpi, 9000 by 7500 twips are
    // 600 by 500 pixels outside.
    frame->resize(QSize(plat::TwipsToPixels(9000, dpi), plat::TwipsToPixels(7500, dpi)) -
                  (frame->frameGeometry().size() - frame->geometry().size()));
    sink().Reset();
    sink().Push(plat::Answer::OK);
    frame->close();
    EXPECT_EQ(sink().shown.size(), 1u) << shownTexts().join('|').toStdString();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(ProgramEnded());
    EXPECT_EQ(g_CurrentPage, 1);
    EXPECT_EQ(LoadedMainForm(), nullptr);
    EXPECT_EQ(g_DB, nullptr);
    EXPECT_TRUE(g_ShuttingDown);
    EXPECT_EQ(app::AppGetUserSetting(2, "MainLeft", 0).toString(), "1500");
    EXPECT_EQ(app::AppGetUserSetting(2, "MainTop", 0).toString(), "600");
    EXPECT_EQ(app::AppGetUserSetting(2, "MainWidth", 0).toString(), "9000");
    EXPECT_EQ(app::AppGetUserSetting(2, "MainHeight", 0).toString(), "7500");
    EXPECT_EQ(app::AppGetSharedUserSetting("DefaultMode", "").toString(), "Customer");
    // The compacted file opens with the password and keeps the reference
    // tables; the page tree's unload emptied the configuration tables.
    EXPECT_EQ(rows("DCS_CTCSSTable"), codes);
    EXPECT_EQ(rows("ChannelTable"), 0);
    // The working database is the only file left, so the compaction leaves no temporary copy
    // behind.
    EXPECT_EQ(QDir(app::AppUserFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"CNV.xdb"});
}

TEST_F(Frame, AFailedCompactionLeavesTheWorkingDatabaseUsable)
{
    // The compacted copy is complete and checked, but putting it in place
    // fails: the working database stays as the page tree's unload left it.
    noModeQuestion();
    loadFrame();
    activate();
    const long codes = rows("DCS_CTCSSTable");
    // The failure step is a global switch. It is set just for this Unload and cleared right after
    // it, before any check, so that later compactions run normally.
    plat::dao::testing::SetCompactFailStep(plat::dao::testing::CompactBeforeRename);
    frame->Unload();
    plat::dao::testing::SetCompactFailStep(plat::dao::testing::CompactNoFailure);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString(); // not reported
    EXPECT_EQ(rows("DCS_CTCSSTable"), codes);
    EXPECT_EQ(rows("ChannelTable"), 0);
    // The finished copy that could not be put in place has been removed as well.
    EXPECT_EQ(QDir(app::AppUserFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"CNV.xdb"});
}

TEST_F(Frame, ClosingWorkRunsOnceAndSavesTheModeWhenAsked)
{
    noModeQuestion("Factory");
    // Stored before the frame starts, because the flag is taken from the settings on the way up;
    // the base fixture has set g_SaveModeOnExit to false.
    app::AppSaveSharedUserSetting("SaveModeOnExit", "True");
    loadFrame();
    activate();
    ASSERT_TRUE(g_SaveModeOnExit);
    ChangeMode(0);
    frame->Unload();
    EXPECT_EQ(app::AppGetSharedUserSetting("DefaultMode", "").toString(), "Customer");
    // A second unload request writes nothing.
    app::AppSaveUserSetting(2, "MainWidth", 7777);
    // Both values differ from what a repeated save would write: the mode is Customer by now, so a
    // second round of closing work would replace Factory.
    app::AppSaveSharedUserSetting("DefaultMode", "Factory");
    frame->Unload();
    EXPECT_EQ(app::AppGetUserSetting(2, "MainWidth", 0).toString(), "7777");
    EXPECT_EQ(app::AppGetSharedUserSetting("DefaultMode", "").toString(), "Factory");
    frame->close(); // no question after the closing work
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(Frame, UnloadingClosesThePrintDialog)
{
    noModeQuestion();
    loadFrame();
    activate();
    ShowPrintDialog();
    ASSERT_NE(LoadedPrintDialog(), nullptr);
    frame->Unload();
    // Qt carries out deferred deletions only when their events are delivered. Sending them here
    // lets the check see the dialog gone without running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(LoadedPrintDialog(), nullptr);
}

TEST_F(Frame, ExitIsRefusedWhileTheRadioLinkWindowIsOpen)
{
    noModeQuestion();
    loadFrame();
    activate();
    // A plain widget that is never shown is enough: its object name alone makes the frame refuse
    // to close.
    auto radio = std::make_unique<QWidget>();
    radio->setObjectName("frmReadRadio");
    frame->close();
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_NE(g_DB, nullptr);
    radio.reset();
    // The answer is queued only now, since the refused close asked nothing. With the widget
    // destroyed, the exit question comes up again.
    sink().Push(plat::Answer::OK);
    frame->close();
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(Frame, ADatabaseThatDoesNotOpenEndsTheProgram)
{
    // The file is overwritten after the fixture has set g_SchemaPath, so the load meets a file
    // that exists but cannot be opened as a database.
    ASSERT_TRUE(kvtest::WriteFile(g_SchemaPath, "not a database"));
    loadFrame();
    const QStringList texts = shownTexts();
    ASSERT_FALSE(texts.isEmpty());
    // Other messages may come before this one, so only the last is compared; the ASSERT above
    // keeps last() from being called on an empty list.
    EXPECT_EQ(texts.last(), "The Applications Database is missing or corrupt, please reinstall the application.");
    EXPECT_EQ(sink().shown.back().type, plat::DialogType::Error);
    EXPECT_TRUE(g_ShuttingDown);
    EXPECT_TRUE(ProgramEnded());
    frame->Unload(); // nothing to do after a failed start
    // The text written above is 14 bytes long. The same size here means that neither the failed
    // start nor the Unload replaced or rewrote the file.
    EXPECT_EQ(QFile(g_SchemaPath).size(), qint64(14));
}

TEST_F(Frame, AMissingDefaultDataFileEndsTheProgram)
{
    ASSERT_TRUE(QFile::remove(programFolder + "/Default.v47p"));
    loadFrame();
    EXPECT_EQ(shownTexts(), QStringList{"The file " + programFolder +
                                        "/Default.v47p is missing, please reinstall the application."});
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
    EXPECT_TRUE(g_ShuttingDown);
    EXPECT_TRUE(ProgramEnded());
    // Menus are enabled as after any load; the window is not shown.
    EXPECT_TRUE(frame->mnuFile->menuAction()->isEnabled());
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(Frame, GeometryLimitsInTwips)
{
    // 6000 twips is still accepted in both directions. The first row is below that in both, 5999
    // by just one twip, and gets the default 12000 by 9000, not the nearest allowed size.
    const struct {
        int width, height;
        int expectedWidth, expectedHeight;
    } cases[] = {{3000, 5999, 12000, 9000}, {6000, 6000, 6000, 6000}, {14400, 10800, 14400, 10800}};
    const double dpi = plat::ScreenLogicalDpi();
    // The window is made but not loaded: RestoreGeometry needs nothing but the stored settings, so
    // one window serves all the cases.
    frame = std::make_unique<frmMDI>();
    for (const auto& c : cases) {
        app::AppSaveUserSetting(2, "MainWidth", c.width);
        app::AppSaveUserSetting(2, "MainHeight", c.height);
        frame->RestoreGeometry();
        // The settings are in twips and the window in pixels; at 96 dpi, 12000 twips are 800
        // pixels.
        EXPECT_EQ(frame->geometry().width(), plat::TwipsToPixels(c.expectedWidth, dpi)) << c.width;
        EXPECT_EQ(frame->geometry().height(), plat::TwipsToPixels(c.expectedHeight, dpi)) << c.height;
    }
}

TEST_F(Frame, MenusToolbarsAndLaunchCaptions)
{
    auto context = app::AppCurrentContext();
    context.strings[703] = QString(); // no trunked program in this build
    // The changed context has to be in place before loadFrame, which decides by the empty string
    // 703 that the trunked entry stays hidden.
    app::AppInstallContext(context);
    loadFrame();
    EXPECT_FALSE(frame->mnuLaunchTrunked->isVisible());
    EXPECT_TRUE(frame->mnuCalibration->isVisible());
    EXPECT_EQ(frame->mnuCalibration->text(), "Launch &Calibration");
    EXPECT_EQ(frame->mnuDolvWorld->text(), "Dolv &World");
    // A QMenu itself is visible only while it is popped up, so whether the submenu is offered is
    // read from its menu action.
    EXPECT_FALSE(frame->mnuRecentFiles->menuAction()->isVisible());
    const struct {
        const char* key;
        const char* tip;
    } buttons[] = {{"Open", "Open a data file"},        {"Save", "Save data to a file"},
                   {"Print", "Print form(s)"},          {"Revert", "Undo current changes"},
                   {"Validate", "Commit current changes"}, {"Read", "Read the radio"},
                   {"Interrogate", "Interrogate the radio"}, {"Program", "Program the radio"}};
    for (const auto& b : buttons) {
        QAction* a = frame->ToolbarButton(b.key);
        ASSERT_NE(a, nullptr) << b.key;
        EXPECT_EQ(a->toolTip(), b.tip);
    }
    // A key the toolbars do not have gives a null pointer, which is why the loop above checks the
    // pointer before it reads the tip.
    EXPECT_EQ(frame->ToolbarButton("Exit"), nullptr);
    EXPECT_TRUE(frame->tbrStandard->isEnabled());
    EXPECT_TRUE(frame->tbrRadio->isEnabled());
    EXPECT_EQ(frame->lblToolbarRadio->text(), "Radio");
    // The installed context outlives this test, so the usual one is put back for the tests that
    // follow.
    InstallMavekContext();
}

} // namespace
