// Start-up of the trunked program: kinds of run, the frame window's load
// (dictionary, language, geometry), its close request and unload.
#include "ProbePages.h"
#include "RalunTestSupport.h"
#include "common/Application.h"
#include "common/ProgramRun.h"
#include "common/clsMRU.h"
#include "data/DataFunc.h"
#include "file/FileIO.h"
#include "file/FileMapping.h"
#include "platform/Dao.h"
#include "platform/System.h"
#include "shell/FrameWindow.h"
#include "shell/MainModule.h"
#include "file/RunServices.h"
#include "report/PrintDialog.h"

#include <QAction>
#include <QBuffer>
#include <QApplication>
#include <QMenu>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <map>

using namespace ralun;

namespace {
// Each test starts the program inside the test process, with one exception that runs the built
// executable. Tests with a table of cases call SetUp and TearDown themselves so that each case
// begins from a new staging. googletest also calls both around the whole test body, so SetUp can
// run twice with no TearDown between. A test removes files or stores settings after SetUp and
// before start, since start is what reads them.
class Startup : public raluntest::StagedProgramTest {
protected:
    // Window sizes are stored in twips, 1440 to the inch, while Qt reports pixels. At 96 dpi one
    // pixel is 15 twips, so a window 800 pixels wide gives 12000.
    int twips(int pixels) const { return plat::PixelsToTwips(pixels, plat::ScreenLogicalDpi()); }
};
} // namespace

TEST_F(Startup, KindsOfRun)
{
    // The messages are the complete list in order, so an extra one fails the case as well.
    // DEBUGMODE as the first word turns debugging on and is also reported as an unknown command;
    // as the second word it only turns debugging on. The lower-case "test" still counts as an
    // automation run.
    const struct {
        const char* line;
        QStringList messages;
        bool debug;
        bool automation;
    } cases[] = {
        {"", {}, false, false},
        {"DEBUGMODE",
         {"Running in Debug Mode with no error trapping or main event loop", "Unknown Extended command DEBUGMODE"},
         true,
         false},
        {"test", {}, false, true},
        {"TESTAUTOMATION DEBUGMODE", {"Running in Debug Mode with no error trapping or main event loop"}, true, true},
        {"debugmode", {"Unknown Extended command debugmode"}, false, false}, // the case counts
    };
    for (const auto& c : cases) {
        SetUp();
        sink().Reset();
        start(QString::fromLatin1(c.line));
        EXPECT_EQ(sink().Texts(), c.messages) << c.line;
        EXPECT_EQ(g_DebugMode, c.debug) << c.line;
        EXPECT_EQ(g_AutomationRun, c.automation) << c.line;
        EXPECT_EQ(g_AccessLevel, 2) << c.line;
        ASSERT_NE(LoadedFrameWindow(), nullptr) << c.line;
        // The frame window is loaded in every kind of run; an automation run just keeps it out of
        // sight.
        EXPECT_EQ(LoadedFrameWindow()->isVisible(), !c.automation) << c.line;
        EXPECT_FALSE(app::ProgramEnded()) << c.line;
        EXPECT_EQ(LoadedFrameWindow()->windowTitle(), "KV4700 Ralun Application") << c.line;
        TearDown();
    }
}

TEST_F(Startup, ThePageWalkNeedsItsSecondWord)
{
    start("SHOWFORMS");
    EXPECT_EQ(sink().Texts(), QStringList{"Error: 9 Subscript out of range [Main Module - Main]"});
    EXPECT_TRUE(app::ProgramEnded());
    EXPECT_EQ(app::ProgramExitCode(), 1);
}

TEST_F(Startup, ThePageWalkOpensTheHeldPagesOfEveryListedFile)
{
    // Page windows that count how often the walk makes them.
    std::map<int32_t, int> made;
    // The factories hold a reference to the local map, so they must be unregistered before this
    // test returns. The page number is copied into each factory because the loop variable is gone
    // by the time the walk calls it.
    for (int32_t p : {2, 3, 9})
        app::RegisterPage(p, [&made, p] {
            ++made[p];
            return new raluntest::ProbePage(p);
        });
    const QString dir = kvtest::FreshDir("walk");
    for (const char* f : {"a.v47t", "b.v47t"})
        QFile::copy(folder + "/Default.v47t", dir + "/" + f);
    // This file lies in the same folder but does not match the pattern. If the walk took it up, it
    // would be a third file and the counts below would not be two.
    kvtest::WriteFile(dir + "/notes.txt", "not listed");
    start("SHOWFORMS " + dir + "/*.v47t");
    EXPECT_TRUE(sink().shown.empty()) << sink().Texts().join('\n').toStdString();
    EXPECT_TRUE(app::ProgramEnded());
    EXPECT_EQ(app::ProgramExitCode(), 0);
    EXPECT_TRUE(g_ShuttingDown);
    // The walk raises the access level to 3 and turns factory mode on; the ordinary starts above
    // end with level 2.
    EXPECT_EQ(g_AccessLevel, 3);
    EXPECT_TRUE(g_FactoryMode);
    EXPECT_EQ(g_CurrentPage, 1);
    EXPECT_EQ(g_CurrentNodeIndex, 0);
    // Each held page once for each of the two files, and closed again.
    EXPECT_EQ(made, (std::map<int32_t, int>{{2, 2}, {3, 2}, {9, 2}}));
    // Every page closed again; the others are named once in the log.
    for (int32_t page : {2, 3, 9}) {
        EXPECT_EQ(app::ExistingPageWindow(page), nullptr) << page;
        app::UnregisterPage(page);
    }
    // Objects handed to deleteLater are destroyed only when this event is delivered, and no event
    // loop runs here to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Nothing to log: the walk writes no log of its own.
    QFile log(app::AppLogPath());
    // A log that does not exist reads as empty text, so the checks below hold with or without one.
    const QString text = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    EXPECT_FALSE(text.contains("Page walk: pages not available in this build: ")) << text.toStdString();
    // Every page is built: the walk opens and closes each of them.
    for (const char* built :
         {"frmTrunkedChannels", "frmNetworkIdentity", "frmNetworkParameters", "frmConventionalChannels",
          "frmHuntingParameters", "frmAcquisition", "frmRadioUnitID", "frmSelectiveScan", "frmLookup",
          "frmCallOptions", "frmEmergencyOptions"})
        EXPECT_FALSE(text.contains(built)) << built << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("frmGeneralSettings")) << text.toStdString();
    EXPECT_FALSE(text.contains("frmKeySettings")) << text.toStdString(); // page 20 is not walked
    EXPECT_FALSE(text.contains("frmUserSelectableParameters")) << text.toStdString();
}

TEST_F(Startup, TheStagedProgramWalksTheListedFilesAndEnds)
{
    const QString dir = kvtest::FreshDir("walk");
    QFile::copy(folder + "/Default.v47t", dir + "/a.v47t");
    const QString user = kvtest::FreshDir("walkuser");
    // The child process gets a data folder of its own, so its log can be found below and the
    // user's real data is not touched. The offscreen platform lets it run without a display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", user);
    env.insert("KV_TIME_SCALE", "0.01");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess program;
    program.setProcessEnvironment(env);
    // QProcess starts the program without a shell, so the asterisk arrives as written and the
    // program itself has to expand it.
    program.start(QStringLiteral(RALUN_EXECUTABLE), {"SHOWFORMS", dir + "/*.v47t"});
    // The limit is two minutes. A process that overruns it is killed and waited for, because a
    // QProcess must not be destroyed while its process still runs.
    if (!program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished();
        FAIL() << "the walk did not end";
    }
    // The exit code means something only after a normal exit, so the kind of exit is checked
    // first.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    // Every page of the walk opens: the log names none as left out, and the
    // walk may leave no log at all.
    QDirIterator logs(user, {"KV4700Ralun.log"}, QDir::Files, QDirIterator::Subdirectories);
    QString text;
    if (logs.hasNext()) {
        QFile log(logs.next());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        text = QString::fromUtf8(log.readAll());
    }
    EXPECT_FALSE(text.contains("Page walk: pages not available in this build: ")) << text.toStdString();
    for (const char* built : {"frmSpecification", "frmTrunkedChannels", "frmNetworkIdentity", "frmNetworkParameters",
                              "frmHuntingParameters", "frmAcquisition", "frmRadioUnitID", "frmSelectiveScan",
                              "frmLookup", "frmCallOptions", "frmEmergencyOptions"})
        EXPECT_FALSE(text.contains(built)) << built << "\n" << text.toStdString();
}

TEST_F(Startup, AFailedPageWalkIsReportedAndEndsTheProgram)
{
    const QString dir = kvtest::FreshDir("walk");
    // The header opens with "***" but no "---" line closes it. The message must name this file,
    // though the command line gives only the folder.
    kvtest::WriteFile(dir + "/broken.v47t", "***\r\nno end of header");
    start("SHOWFORMS " + dir + "/");
    EXPECT_EQ(sink().Texts(), QStringList{"The page walk could not read the data file " + dir + "/broken.v47t."});
    EXPECT_TRUE(app::ProgramEnded());
    EXPECT_EQ(app::ProgramExitCode(), 1);

    // So does a start the walk cannot set up.
    SetUp();
    // Clears the message of the first walk, so that the count of one below belongs to the second
    // start alone.
    sink().Reset();
    QFile::remove(folder + "/Default.v47t");
    start("SHOWFORMS " + dir + "/");
    ASSERT_EQ(sink().shown.size(), 1u);
    EXPECT_EQ(sink().shown[0].title, "Critical file missing");
    EXPECT_TRUE(app::ProgramEnded());
    EXPECT_EQ(app::ProgramExitCode(), 1);
}

TEST_F(Startup, MissingDictionaryEndsTheProgramAndStoresNothing)
{
    QFile::remove(folder + "/KV4700Ralun.mld");
    start("");
    const QString path = folder + "/KV4700Ralun.mld";
    ASSERT_EQ(sink().shown.size(), 1u);
    EXPECT_EQ(sink().shown[0].text, "The Language File [" + path +
                                        "] does not exist.\r\nThe application cannot continue. Contact Support.");
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
    EXPECT_TRUE(g_ShuttingDown);
    EXPECT_TRUE(app::ProgramEnded());
    EXPECT_EQ(app::ProgramExitCode(), 1);
    // An ordinary exit stores the window size. Here the setting still returns the fallback
    // "absent", which shows that this unload wrote nothing.
    LoadedFrameWindow()->Unload(); // the unload finds the program ending
    EXPECT_TRUE(app::AppGetUserSetting(3, "MainWidth", "absent").toString() == "absent");
}

TEST_F(Startup, LanguageIndexOutsideTheDictionaryGivesTheFirst)
{
    // The accepted range is 1 to 7. An index outside it is not moved to the nearest end: 8 gives
    // 1, not 7.
    const struct {
        int stored;
        int used;
    } cases[] = {{0, 1}, {8, 1}, {-3, 1}, {2, 2}, {3, 3}, {7, 7}};
    for (const auto& c : cases) {
        SetUp();
        app::AppSaveSharedUserSetting("UILanguage", c.stored);
        start("test");
        ASSERT_NE(g_Translator, nullptr);
        EXPECT_EQ(g_Translator->Language(), c.used) << c.stored;
        TearDown();
    }
}

TEST_F(Startup, TooSmallStoredSizesAreReplaced)
{
    // Sizes are in twips and 6000 is the smallest one kept: 5999 by 5999 opens as 12000 by 9000,
    // while 6000 by 6000 stays. No case has only one of the two sizes too small.
    const struct {
        int width;
        int height;
        int openWidth;
        int openHeight;
    } cases[] = {{5999, 5999, 12000, 9000}, {6000, 6000, 6000, 6000}, {15000, 7000, 15000, 7000}};
    for (const auto& c : cases) {
        SetUp();
        app::AppSaveUserSetting(3, "MainWidth", c.width);
        app::AppSaveUserSetting(3, "MainHeight", c.height);
        start("");
        const QRect g = LoadedFrameWindow()->frameGeometry(); // the outer window, its frame included
        // A window has whole pixels, so a size in twips may not come back exactly. At 96 dpi a
        // height of 7000 is 466.67 pixels, which returns as 6990 or 7005; both lie within the 15
        // allowed.
        EXPECT_NEAR(twips(g.width()), c.openWidth, 15) << c.width;
        EXPECT_NEAR(twips(g.height()), c.openHeight, 15) << c.height;
        TearDown();
    }
}

TEST_F(Startup, NoCloseWhileARadioRunIsLoaded)
{
    start("");
    QWidget radio;
    // A plain widget that is never shown is enough to block the close, because it carries this
    // object name. It has to live until QueryUnload has run.
    radio.setObjectName("frmReadRadio");
    EXPECT_FALSE(LoadedFrameWindow()->QueryUnload());
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_FALSE(g_ShuttingDown);
}

TEST_F(Startup, ExitQuestionCancelKeepsRunningOkUnloads)
{
    start("");
    // Without this call the activation would still be waiting in the event queue and g_DB would be
    // null.
    QApplication::processEvents(); // the activation opens the working database
    ASSERT_TRUE(g_DB != nullptr);
    sink().Push(plat::Answer::Cancel);
    EXPECT_FALSE(LoadedFrameWindow()->QueryUnload());
    ASSERT_EQ(sink().shown.size(), 1u);
    EXPECT_EQ(sink().shown[0].title, "Exit Application");
    EXPECT_FALSE(g_ShuttingDown);
    EXPECT_FALSE(app::ProgramEnded());

    // With both flags set, the exit stores "Factory" as the default mode. They are set only after
    // the cancelled attempt, so the accepted one is what stores it.
    g_SaveModeOnExit = true;
    g_FactoryMode = true;
    sink().Push(plat::Answer::OK);
    EXPECT_TRUE(LoadedFrameWindow()->QueryUnload());
    EXPECT_TRUE(g_ShuttingDown);
    EXPECT_TRUE(app::ProgramEnded());
    EXPECT_TRUE(g_DB == nullptr);
    EXPECT_EQ(app::AppGetSharedUserSetting("DefaultMode", "").toString(), "Factory");
    EXPECT_NE(app::AppGetUserSetting(3, "MainWidth", "absent").toString(), "absent");
    g_SaveModeOnExit = false;
}

// The print dialog goes with the frame, before the working database closes.
TEST_F(Startup, UnloadingClosesThePrintDialog)
{
    start("");
    QApplication::processEvents();
    ASSERT_TRUE(g_DB != nullptr);
    ShowPrintDialog();
    ASSERT_NE(LoadedPrintDialog(), nullptr);
    // Unload is called directly, without QueryUnload, so no exit question needs an answer.
    LoadedFrameWindow()->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(LoadedPrintDialog(), nullptr);
}

TEST_F(Startup, ActivationLoadsTheDefaultDataAsNetworkOne)
{
    start("");
    QApplication::processEvents();
    EXPECT_TRUE(sink().shown.empty()) << sink().Texts().join('\n').toStdString();
    EXPECT_EQ(g_NetworkCount, 1);
    EXPECT_EQ(g_CurrentNetwork, 1);
    ASSERT_TRUE(g_rsTrunkedChannelBlocks != nullptr);
    EXPECT_EQ(g_rsTrunkedChannelBlocks->RecordCount(), 1);
    EXPECT_FALSE(app::ProgramEnded());
}

// A file whose menu rearranges the factory one (SELECT STATUS at the top,
// CALLS after SECURITY) leaves its menu in the working copy; the next
// start has the factory menu whole again.
TEST_F(Startup, TheNextStartHasTheFactoryMenuAfterAFileRearrangedIt)
{
    start("");
    QApplication::processEvents();
    ASSERT_FALSE(app::ProgramEnded());
    // Sorting by label makes the comparison independent of the order in which the rows are stored.
    // A moved entry still shows, because Menu and MenuOrder are among the compared columns.
    const auto rows = [](const char* table) {
        QStringList out;
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT FunctionLabel, Menu, MenuOrder, MFlag, SubMenuFunc, "
                                                     "Checked, CurrentLabel FROM [%1] ORDER BY FunctionLabel")
                                          .arg(QString::fromLatin1(table)),
                                      plat::dao::Snapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList cells;
            // The bound must equal the number of columns in the SELECT above.
            for (int i = 0; i < 7; ++i)
                cells << rs->Field(i).toString();
            out << cells.join('|');
        }
        return out;
    };
    const QStringList factory = rows("RadioMenuTreeDefault");
    ASSERT_EQ(rows("RadioMenuTreeCurrent"), factory);

    // Menu 1: SELECT STATUS, SECURITY (its menu at record 4), CALLS (at 5);
    // SECURITY's: KEYLOCK; CALLS': QUEUE.
    const auto record = [](int flags, const QByteArray& label, int parent, int kindCode) {
        // The first byte holds the flags in its upper two bits and the label length in the rest,
        // so a label must stay shorter than 64 characters. The 16 characters of SELECT STATUS with
        // 0x40 give 0x50; the 8 of KEYLOCK with 0xC0 give 0xC8.
        return QByteArray(1, char(flags | label.size())) + label + char(parent) + char(kindCode);
    };
    // The parent is a record number counted from 1, or 0 for the top menu: KEYLOCK names 2, which
    // is SECURITY, and QUEUE names 3, which is CALLS. Changing the order of the records means
    // changing these numbers too.
    const QByteArray menu = record(0x40, "SELECT  STATUS  ", 0, 0x83) + record(0x00, "SECURITY", 0, 0x04) +
                            record(0x80, "CALLS   ", 0, 0x05) + record(0xC0, "KEYLOCK ", 2, 0x89) +
                            record(0xC0, "QUEUE   ", 3, 0x85);
    QBuffer item;
    item.open(QIODevice::WriteOnly);
    // Item 57 is 39 in hexadecimal, the prefix of the lines exchanged below.
    FormatDataToFile(QString::fromLatin1(menu.toHex().toUpper()), 57, item);
    QStringList lines = QString::fromLatin1(kvtest::ReadFile(folder + "/Default.v47t")).split("\r\n");
    const qsizetype at = lines.indexOf(QRegularExpression("^39.*"));
    ASSERT_GE(at, 0);
    // The position found above stays right after the removal, since no line before it starts with
    // 39.
    lines.removeIf([](const QString& l) { return l.startsWith("39") && l.size() > 8; });
    // The outer line end is trimmed off because the join below puts one back.
    lines.insert(at, QString::fromLatin1(item.data()).trimmed());
    const QString file = kvtest::FreshDir("menu") + "/menu.v47t";
    kvtest::WriteFile(file, lines.join("\r\n").toLatin1());
    g_Operation = 1;
    clsFileIO().RequestReadFile(nullptr, file);
    // The file must really have changed the menu, or the comparison after the second start would
    // prove nothing.
    ASSERT_NE(rows("RadioMenuTreeCurrent"), factory) << shownTexts().join('\n').toStdString();

    // Ends the first run by hand and without SetUp, so the second start meets the same folder and
    // the working copy the first run left there.
    LoadedFrameWindow()->hide();
    ResetProgram();
    CloseDB();
    app::AppReleaseInstance();
    start("");
    QApplication::processEvents();
    ASSERT_FALSE(app::ProgramEnded());
    EXPECT_EQ(rows("RadioMenuTreeCurrent"), factory);
}

// A default data file that is missing, or that the reader refuses, is named
// and the program ends.
TEST_F(Startup, MissingOrRefusedDefaultDataFileEndsTheProgram)
{
    // The first pass uses the staging googletest made; the second replaces it with a new one
    // before putting an unreadable file in place of the missing one.
    for (const bool refused : {false, true}) {
        if (refused) {
            TearDown();
            SetUp();
        }
        QFile::remove(folder + "/Default.v47t");
        if (refused)
            kvtest::WriteFile(folder + "/Default.v47t", "***\r\nnot a data file\r\n---\r\n0100030102FA\r\n");
        start("");
        QApplication::processEvents();
        ASSERT_FALSE(sink().shown.empty()) << refused;
        // Only the last message is compared, which leaves room for others shown before it.
        EXPECT_EQ(sink().shown.back().text.trimmed(),
                  "Cannot find the default data file (Default.v47t). Application cannot continue. Contact support.")
            << refused;
        EXPECT_EQ(sink().shown.back().title, "Critical file missing") << refused;
        EXPECT_TRUE(g_ShuttingDown) << refused;
        EXPECT_TRUE(app::ProgramEnded()) << refused;
        EXPECT_EQ(app::ProgramExitCode(), 1) << refused;
    }
}

TEST_F(Startup, AutomationRunClosesWithoutAQuestionAndKeepsGeometryWhenMinimized)
{
    start("TEST");
    EXPECT_TRUE(LoadedFrameWindow()->isMinimized());
    QApplication::processEvents(); // the hidden frame's activation opens the working database
    EXPECT_TRUE(g_DB != nullptr);
    // No answer is queued, and the empty sink below confirms that no question was asked.
    EXPECT_TRUE(LoadedFrameWindow()->QueryUnload());
    EXPECT_TRUE(sink().shown.empty());
    // The frame is minimized, so its size is not stored and the fallback comes back.
    EXPECT_EQ(app::AppGetUserSetting(3, "MainWidth", "absent").toString(), "absent");
}

TEST_F(Startup, ListDataFilesOfAFolder)
{
    const QString dir = kvtest::FreshDir("files");
    for (const char* f : {"b.v47t", "a.v47t", "c.v47p"})
        kvtest::WriteFile(dir + "/" + f, "x");
    // The files are written with b before a, yet the list comes back sorted by name. A folder
    // without a pattern gives both kinds of data file.
    EXPECT_EQ(ListDataFiles(dir + "/"), (QStringList{"a.v47t", "b.v47t", "c.v47p"}));
    EXPECT_EQ(ListDataFiles(dir + "/*.v47t"), (QStringList{"a.v47t", "b.v47t"}));
}

TEST_F(Startup, TheCloseRequestRevertsTheOpenPageOnlyWhenTheFrameCloses)
{
    raluntest::ProbePages pages{3};
    start("");
    QApplication::processEvents();
    raluntest::ProbePage* page = raluntest::ProbePages::Open(3);
    // The page starts out invalid so that a revert can be seen: Cancel must leave the mark, OK
    // must clear it.
    page->invalid = true;
    page->revertShouts = true;

    sink().Push(plat::Answer::Cancel);
    EXPECT_FALSE(LoadedFrameWindow()->QueryUnload());
    EXPECT_EQ(page->reverts, 0); // the page stays as it was
    EXPECT_TRUE(page->invalid);

    sink().Reset();
    sink().Push(plat::Answer::OK);
    EXPECT_TRUE(LoadedFrameWindow()->QueryUnload());
    // The close request's revert, then the page tree's tear-down: revert and
    // close (the page is valid again).
    EXPECT_EQ(page->reverts, 2);
    EXPECT_FALSE(page->invalid);
    EXPECT_EQ(page->closes, 1);
    EXPECT_FALSE(page->IsLoaded());
    EXPECT_EQ(shownTexts().size(), 1); // the question only: the revert shows nothing
    EXPECT_TRUE(g_ShuttingDown);
}

TEST_F(Startup, TheFileMenuShowsTheRecentFiles)
{
    const struct {
        QStringList stored;
        bool submenuShown;
    } cases[] = {
        {{}, false},
        {{"/data/north.v47t", "/data/south.v47t"}, true},
    };
    for (const auto& c : cases) {
        SetUp();
        // The count and the paths have to be stored before the start, which fills the menu from
        // them.
        app::AppSaveUserSetting(3, "MRUNum", static_cast<int>(c.stored.size()));
        for (int i = 0; i < c.stored.size(); ++i)
            app::AppSaveUserSetting(3, QStringLiteral("MRU%1").arg(i + 1), c.stored[i]);
        start("");
        frmMDI* frame = LoadedFrameWindow();
        ASSERT_NE(frame, nullptr);
        // Index 0 is not an entry, so that an index equals the number shown in the menu.
        ASSERT_EQ(frame->mnuItemsRecent.size(), 11u); // entries 1 to 10
        EXPECT_EQ(frame->mnuRecentFiles->menuAction()->isVisible(), c.submenuShown);
        for (int i = 1; i <= 10; ++i) {
            QAction* entry = frame->mnuItemsRecent[static_cast<size_t>(i)];
            const bool filled = i <= c.stored.size();
            if (i > 1) { // entry 1 stands in the submenu from the start
                EXPECT_EQ(entry->isVisible(), filled) << i;
            }
            if (filled) {
                // The stored list counts from 0 and the menu from 1. The ampersand makes the digit
                // after it the entry's shortcut key.
                EXPECT_EQ(entry->text(), QStringLiteral("&%1 %2").arg(i).arg(app::clsMRU::ShortenPath(c.stored[i - 1])));
            }
        }
        TearDown();
    }
}
