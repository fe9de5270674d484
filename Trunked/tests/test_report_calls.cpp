// The trunked report's call sections as the print file holds them (golden
// records per network): the 5-digit lookup, the selective scan lists (an
// empty slot keeps its column), the preset calls, the call options and the
// SOS options with the man-down lines of the man-down board; a failure ends
// its section only; the five pages' Ctrl+P prints their section.
#include "PageHarness.h"
#include "ReportTestSupport.h"

#include "common/PageDispatch.h"
#include "common/PrintFile.h"
#include "common/Printer.h"
#include "common/ReportRenderer.h"
#include "data/DataFunc.h"
#include "report/Report.h"
#include "testing/RecordingSurface.h"
#include "testing/TestEnv.h"

#include <functional>

using namespace ralun;
using raluntest::Cells, raluntest::F, raluntest::Opening, raluntest::Write;

namespace {


// Each test seeds the database by SQL, runs one or more section writers inside Write, which hands
// back the print records as a list, and compares that list with one built from Opening, Cells and
// F. Opening accounts for the first five records of a section, and the index and size checks below
// count from there. Besides the records, the tests watch two pieces of shared state:
// g_CurrentNetwork, which a writer leaves on the network it printed, and the message sink, which
// holds what was shown to the user. The last test drives real pages and reads the printed sheet
// from a recording surface instead.
const QString kLookupHeader = "Prefix  Fleet Number  Fleet Type  Highest Number in Fleet  5 Digit Access String";
// The ID column takes 10 characters and each slot 5, so slot n starts at 10 + (n - 1) * 5: slot 3
// at 20, slot 16 at 85. The alignment checks look up these positions with indexOf, so the spacing
// here matters.
const QString kScanHeader = "ID        1    2    3    4    5    6    7    8    9    10   11   12   13   14   15   16";
const QString kPresetHeader = "Preset ID   Label     Call String";

// Gives each test three networks with empty lookup, preset and scan tables, and a printer whose
// output lands in a surface the test can read. Options in NonGridData are not cleared here; a test
// sets the columns it depends on.
class CallReport : public raluntest::PageHarness {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the steps below already use the database and the
        // sink.
        PageHarness::SetUp();
        app::Printer().Reset();
        app::Printer().SetOutputFileName(kvtest::FreshDir("print") + "/report.pdf");
        // The printer owns the surface it gets from the factory, so it is handed a forwarder,
        // while the recording stays in the fixture and can still be read after the print job.
        app::SetReportSurfaceFactory(
            [this] { return std::unique_ptr<app::ReportSurface>(new kvtest::ForwardingSurface(surface)); });
        // A global that outlives a single test, so it is put back before each one.
        g_PrintCancelled = false;
        UseNetworks(3, 1);
        // Rows already present would appear in the golden records or shift their indexes, so the
        // three tables are emptied for every network.
        for (const char* base : {"LookupTable", "PresetCalls", "SelectiveScan"})
            for (int n = 1; n <= 3; ++n)
                Sql("DELETE FROM " + GridTableName(n, base));
        // Last, so that the later checks for an empty sink concern only what the test itself
        // causes.
        sink().Reset();
    }
    void TearDown() override
    {
        // The factory's lambda captures this fixture, so it must be withdrawn before the fixture
        // is destroyed.
        app::SetReportSurfaceFactory(nullptr);
        app::Printer().Reset();
        // The debug-run test switches this global on; left on, it would let failures escape from
        // the writers in later tests.
        g_DebugMode = false;
        PageHarness::TearDown();
    }
    static void Sql(const QString& sql, const QVariantList& params = {}) { g_DB->Execute(sql, params); }
    // The assignments go into the statement as they stand, so the caller writes the quotes around
    // texts. A column that is not named keeps its earlier value, which lets a test change one
    // option after setting them all.
    static void Set(int network, const QString& assignments)
    {
        Sql("UPDATE NonGridData SET " + assignments + " WHERE Network = " + QString::number(network));
    }
    // A selective scan list of the network: its sixteen slots.
    static void ScanList(int network, const std::vector<QVariant>& members)
    {
        // Fields, placeholders and values grow in step, so the nth value is bound to Member n.
        // Binding rather than quoting lets a null QVariant be stored as NULL, which the scan test
        // needs for an empty slot.
        QStringList fields, marks;
        QVariantList values;
        for (size_t m = 0; m < members.size(); ++m) {
            fields << QString("Member%1").arg(m + 1);
            marks << "?";
            values << members[m];
        }
        Sql("INSERT INTO " + GridTableName(network, "SelectiveScan") + " (" + fields.join(',') + ") VALUES (" +
                marks.join(',') + ")",
            values);
    }

    // Filled through the forwarder during a print. It gathers output until it is replaced, so a
    // test that prints several times assigns a new one before each job.
    kvtest::RecordingSurface surface;
};

// --- 5-digit lookup and selective scan -----------------------------------------------

TEST_F(CallReport, LookupTablesPerNetwork)
{
    // The second fleet number has 17 digits for a column of 14, to show that a long value is
    // written whole and not cut.
    Sql("INSERT INTO System3LookupTable (Prefix, FleetNumber, FleetType, HighestNumInFlt, Shortcut) VALUES (12, "
        "345, 'Large', 678, '91234'), (200, 12345678901234567, 'Small', 99, '80000')");
    // A network without rows gives the opening alone: no rule, no header and no grid markers.
    const struct {
        const char* name;
        int16_t network;
        QStringList records;
    } cases[] = {
        {"empty", 2, Opening("5 Digit Lookup For Network 2", 30)},
        {"two rows", 3,
         Opening("5 Digit Lookup For Network 3", 30) +
             QStringList{QString(80, '_'), app::kGridStart, kLookupHeader, "",
                         // 2, 3, 5, 3 and 5 characters: 80 in all.
                         "12" + QString(6, ' ') + "345" + QString(11, ' ') + "Large" + QString(7, ' ') + "678" +
                             QString(22, ' ') + "91234" + QString(16, ' '),
                         // A value longer than its column pushes the rest on.
                         Cells({{"200", 8}, {"12345678901234567", 14}, {"Small", 12}, {"99", 25}, {"80000", 21}}),
                         app::kGridStop, QString(80, '_')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from network 1 makes the later check on g_CurrentNetwork meaningful: the writer
        // itself has to move to network 2 or 3.
        SwitchToSystem(1);
        const QStringList records = Write([&] { PrintFiveDigitLookup(c.network); });
        EXPECT_EQ(records, c.records);
        EXPECT_EQ(g_CurrentNetwork, c.network);
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    }
    // Index 9 is the first data row: five opening records, then rule, grid start, header and blank
    // line. Its columns of 8, 14, 12, 25 and 21 add up to the 80 of the rule.
    EXPECT_EQ(Write([] { PrintFiveDigitLookup(3); })[9].size(), 80);
}

TEST_F(CallReport, SelectiveScanListsKeepEverySlotUnderItsNumber)
{
    // A slot holding 0 counts as empty and prints as blanks, so a list starts out with all sixteen
    // slots empty.
    std::vector<QVariant> first(16, 0), second(16, 0), third(16, 0), fourth(16, 0);
    first[0] = 101;
    first[1] = 102;
    first[2] = 103;
    second[0] = 7;
    second[2] = 9; // slot 2 empty
    second[15] = 12345;
    third[5] = QVariant(); // nothing stored: empty too
    // Lists five and six repeat the first two, so they hold real values; their absence from the
    // records comes from the limit of four and not from being empty.
    for (const auto& list : {first, second, third, fourth, first, second})
        ScanList(2, list); // six lists: the first four print
    // Every row is 90 wide: 10 for the label and 16 * 5 for the slots. A list without any member
    // still prints its label, followed by 6 + 80 blanks. The label numbers the lists by position,
    // as the insert stores no ID.
    const QStringList rows{
        Cells({{"***1", 10}, {"101", 5}, {"102", 5}, {"103", 5}}) + QString(13 * 5, ' '),
        Cells({{"***2", 10}, {"7", 5}, {"", 5}, {"9", 5}}) + QString(12 * 5, ' ') + "12345",
        "***3" + QString(6 + 16 * 5, ' '),
        "***4" + QString(6 + 16 * 5, ' '),
    };
    const QStringList records = Write([] { PrintSelectiveScan(2); });
    EXPECT_EQ(records, (Opening("Selective Scan For Network 2", 28) +
                        QStringList{QString(90, '_'), app::kGridStart, kScanHeader, ""} + rows +
                        QStringList{app::kGridStop, QString(90, '_'), ""}));
    EXPECT_EQ(g_CurrentNetwork, 2);
    // An assertion and not an expectation, because the lines below index into the list. The sum is
    // opening, table head, four lists, and the closing marker, rule and blank line.
    ASSERT_EQ(records.size(), 5 + 4 + 4 + 3);
    // The value of slot 3 stands under "3" although slot 2 is empty, and the
    // value of slot 16 under "16".
    EXPECT_EQ(records[10].indexOf("9"), kScanHeader.indexOf("3"));
    // Record 10 is the second list, as 5 + 4 records come before the first. Both positions are 85
    // here, ten for the label plus fifteen slots of five.
    EXPECT_EQ(records[10].indexOf("12345"), kScanHeader.indexOf("16"));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();

    // No lists: the opening only.
    EXPECT_EQ(Write([] { PrintSelectiveScan(3); }), Opening("Selective Scan For Network 3", 28));
}

// --- Preset calls, call options, SOS options -----------------------------------------

TEST_F(CallReport, PresetCallsWithAndWithoutTheirGrid)
{
    // Network 2 gets function key values but no preset rows, which shows that these two lines are
    // printed even when the table is left out. The word NONE is printed like any other text.
    Set(2, "FuncKeyPresetCall1 = 'NONE', FuncKeyPresetCall2 = 'Depot'");
    Set(3, "FuncKeyPresetCall1 = 'Base', FuncKeyPresetCall2 = ''");
    // The rows are expected as 1, 12, 3, so the IDs are not put in numeric order. The empty call
    // string of the third gives a blank column and no failure.
    Sql("INSERT INTO System3PresetCalls (PresetID, Label, CallString) VALUES (1, 'Base', '2001'), (12, "
        "'Workshop12', '*9#'), (3, 'Yard', '')");
    // The blank record between table and function key lines belongs to the table: without rows,
    // the first key line follows the opening directly.
    const struct {
        const char* name;
        int16_t network;
        QStringList records;
    } cases[] = {
        {"none", 2,
         Opening("Preset Calls For Network 2", 26) +
             QStringList{F("Function Key Preset Call 1", "NONE"), F("Function Key Preset Call 2", "Depot")}},
        {"three", 3,
         Opening("Preset Calls For Network 3", 26) +
             QStringList{QString(53, '_'), app::kGridStart, kPresetHeader, "",
                         Cells({{"1", 11}, {"Base", 10}, {"2001", 32}}),
                         // A label of ten leaves no blank before the call string.
                         "12" + QString(9, ' ') + "Workshop12" + "*9#" + QString(29, ' '),
                         Cells({{"3", 11}, {"Yard", 10}, {"", 32}}), app::kGridStop, QString(53, '_'), "",
                         F("Function Key Preset Call 1", "Base"), F("Function Key Preset Call 2", "")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchToSystem(1);
        EXPECT_EQ(Write([&] { PrintPresetCalls(c.network); }), c.records);
        EXPECT_EQ(g_CurrentNetwork, c.network);
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    }
}

TEST_F(CallReport, TheTwentyCallOptions)
{
    // The switches mix -1, 1 and the text 'True' for on, and 0 for off, so the expected list shows
    // that each of these forms is understood. Limit and queuing are printed as stored, and the
    // timer gets its unit.
    Set(3, "PABXCalls = -1, PSTNCalls = 0, InterfleetCalls = 1, InterfleetGroupCalls = 0, ALLICalls = 'True', "
           "NetworkOpServiceCalls = 0, StatusCalls = -1, TechnicianCalls = 0, CallbackCancel = -1, "
           "AbbreviatedDialling = 0, AbbreviatedDiallingLimit = 4, CallbackFacility = -1, CallQueuing = 'Full', "
           "UnansweredCallTimer = 30, DivertOwnCalls = 0, DivertThirdPartyCalls = -1, DoNotDisturb = 0, "
           "JoinBusyGroup = -1, DeleteSDMCallInTheQueue = 0, TalkerID = -1");
    const QStringList records = Write([] { PrintCallOptions(3); });
    EXPECT_EQ(records,
              (Opening("Call Options For Network 3", 30) + QStringList{F("PABX Calls", "Enabled"),
                                                                       F("PSTN Calls", "Disabled"),
                                                                       F("Interfleet Calls", "Enabled"),
                                                                       F("Interfleet Group Calls", "Disabled"),
                                                                       F("ALLI Calls", "Enabled"),
                                                                       F("Network Operator Service Calls", "Disabled"),
                                                                       F("Status Calls", "Enabled"),
                                                                       F("Technician Calls", "Disabled"),
                                                                       F("Callback Cancel", "Enabled"),
                                                                       F("Abbreviated Dialling", "Disabled"),
                                                                       F("Abbreviated Dialling Limit", "4"),
                                                                       F("Callback Facility", "Enabled"),
                                                                       F("Call Queuing", "Full"),
                                                                       F("Unanswered Call Timer", "30 s"),
                                                                       F("Divert Own Calls", "Disabled"),
                                                                       F("Divert Third Party Calls", "Enabled"),
                                                                       F("Do Not Disturb", "Disabled"),
                                                                       F("Join Busy Group", "Enabled"),
                                                                       F("Delete SDM Call in the Queue", "Disabled"),
                                                                       F("Talker ID", "Enabled")}));
    EXPECT_EQ(g_CurrentNetwork, 3);
    Set(3, "UnansweredCallTimer = NULL");
    // Index 18 is the fourteenth option, after the five opening records. A NULL timer leaves just
    // the unit and reports nothing, unlike a NULL switch, which ends its section in the failure
    // test.
    EXPECT_EQ(Write([] { PrintCallOptions(3); })[18], F("Unanswered Call Timer", " s"));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

// The man-down lines follow only the man-down board (1, stored as a text or
// a number); the tilt angle's codes 1 and 2 are 45 and 60, any other 30.
TEST_F(CallReport, SosOptionsWithTheManDownLinesOfTheManDownBoard)
{
    // The man-down columns are filled for every case, so when their lines are missing the board is
    // the cause and not the data. TiltAngle is left to the loop.
    Set(2, "EmergencyCallString = '999', SilentSOSCalls = -1, SOSNumberRetries = 3, SOSCallTimeLimit = 20, "
           "SOSRxTime = 5, SOSTxTime = 6, SOSRxMute = 0, LoneWorkerCallType = 'Prime Emergency Number', "
           "LoneWorkerWarningTimer = 15, EnabledOnPowerOn = 0, SearchAlert = -1, KeyPressSensing = -1, "
           "LoneWorkerInactivityTimer = 60, ManDown = -1, MDInactivityTimer = 10, NoMovement = 0, "
           "NoMovementInactivityTimer = 40");
    // Thirteen lines that every board gets. LoneWorkerInactivityTimer is the column behind the
    // label "KeyPress Inactivity Timer".
    const QStringList sos =
        Opening("SOS Options For Network 2", 25) + QStringList{F("Emergency Call String", "999"),
                                                               F("Silent SOS Calls", "Enabled"),
                                                               F("SOS Number of Retries", "3"),
                                                               F("SOS Call Time Limit", "20"),
                                                               F("SOS Rx Time", "5"),
                                                               F("SOS Tx Time", "6"),
                                                               F("SOS Rx Mute", "Disabled"),
                                                               F("Lone Worker Call Type", "Prime Emergency Number"),
                                                               F("Lone Worker Warning Timer", "15"),
                                                               F("Enabled on Power-on", "Disabled"),
                                                               F("Search Alert", "Enabled"),
                                                               F("KeyPress Sensing", "Enabled"),
                                                               F("KeyPress Inactivity Timer", "60")};
    // Only the angle differs between the man-down cases. MDInactivityTimer appears as "Tilt Timer"
    // and NoMovementInactivityTimer as "Movement Inactivity Timer".
    const auto manDown = [](const char* angle) {
        return QStringList{F("ManDown", "Enabled"), F("Tilt Timer", "10"), F("Tilt Angle", angle),
                           F("No Movement", "Disabled"), F("Movement Inactivity Timer", "40")};
    };
    // The first four boards are null, empty, 0 and "2", and none brings the extra lines although
    // the tilt code is valid. The last three rows show that codes 0, 7 and NULL all fall back to
    // 30 without a failure.
    const struct {
        QVariant board;
        QVariant tilt;
        QStringList records;
    } cases[] = {
        {QVariant(), 1, sos},
        {"", 1, sos},
        {0, 1, sos},
        {"2", 1, sos},
        {"1", 1, sos + manDown("45")},
        {1, 2, sos + manDown("60")},
        {1, 0, sos + manDown("30")},
        {1, 7, sos + manDown("30")},
        {1, QVariant(), sos + manDown("30")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "board " << c.board.toString().toStdString() << " tilt "
                                        << c.tilt.toString().toStdString());
        Sql("UPDATE CommonData SET BoardOption = ?", {c.board});
        Sql("UPDATE NonGridData SET TiltAngle = ? WHERE Network = 2", {c.tilt});
        SwitchToSystem(1);
        EXPECT_EQ(Write([] { PrintEmergencyOptions(2); }), c.records);
        EXPECT_EQ(g_CurrentNetwork, 2);
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    }
}

// --- Failures ------------------------------------------------------------------------

// A failure ends its section: reported with the section's location, the
// lines before it stay, the next section writes whole.
TEST_F(CallReport, AFailureEndsItsSectionOnly)
{
    // The line counts start with the five opening records. A table that fails on its first row
    // adds the four head lines but nothing of that row; two scan lists add two rows before the
    // missing third; InterfleetCalls is the third option, so two lines precede it; ManDown comes
    // after the thirteen general SOS lines.
    const struct {
        const char* name;
        const char* setup;
        void (*writer)(int16_t);
        qsizetype lines; // written before the failure
        QString message;
    } cases[] = {
        {"lookup with a null fleet type",
         "INSERT INTO System2LookupTable (Prefix, FleetNumber, FleetType, HighestNumInFlt, Shortcut) VALUES (1, 2, "
         "NULL, 4, '12345')",
         PrintFiveDigitLookup, 5 + 4, "Error: 94 Invalid use of Null [PrintFiveDigitLookup ]"},
        {"two scan lists of four", "INSERT INTO System2SelectiveScan (Member1) VALUES (1), (2)", PrintSelectiveScan,
         5 + 4 + 2, "Error: 3021 No current record. [PrintSelectiveScan]"},
        {"preset call without its label",
         "INSERT INTO System2PresetCalls (PresetID, Label, CallString) VALUES (1, NULL, '2')", PrintPresetCalls, 5 + 4,
         "Error: 94 Invalid use of Null [PrintPresetCalls]"},
        {"call option not a truth value", "UPDATE NonGridData SET InterfleetCalls = 'maybe' WHERE Network = 2",
         PrintCallOptions, 5 + 2, "Error: 13 Type mismatch [PrintCallOptions ]"},
        {"SOS man down without its switch",
         "UPDATE NonGridData SET ManDown = NULL WHERE Network = 2; UPDATE CommonData SET BoardOption = 1",
         PrintEmergencyOptions, 5 + 13, "Error: 94 Invalid use of Null [PrintEmergencyOptions]"},
    };
    // Every switch gets a readable value, so the one failure in a case is the one its setup
    // causes. The man-down columns can stay out, as they are read only for board 1.
    const QString options = "PABXCalls = 0, PSTNCalls = 0, InterfleetCalls = 0, InterfleetGroupCalls = 0, "
                            "ALLICalls = 0, NetworkOpServiceCalls = 0, StatusCalls = 0, TechnicianCalls = 0, "
                            "CallbackCancel = 0, AbbreviatedDialling = 0, AbbreviatedDiallingLimit = 0, "
                            "CallbackFacility = 0, CallQueuing = 'Full', UnansweredCallTimer = 0, "
                            "DivertOwnCalls = 0, DivertThirdPartyCalls = 0, DoNotDisturb = 0, JoinBusyGroup = 0, "
                            "DeleteSDMCallInTheQueue = 0, TalkerID = 0";
    const QString sos = "EmergencyCallString = '', SilentSOSCalls = 0, SOSNumberRetries = 1, SOSCallTimeLimit = 1, "
                        "SOSRxTime = 1, SOSTxTime = 1, SOSRxMute = 0, LoneWorkerCallType = '', "
                        "LoneWorkerWarningTimer = 1, EnabledOnPowerOn = 0, SearchAlert = 0, KeyPressSensing = 0, "
                        "LoneWorkerInactivityTimer = 1";
    // Networks added without data hold no options.
    for (int network : {2, 3})
        Set(network, options + ", " + sos);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The setup is cut at "; " and run one statement at a time, so no value in it may contain
        // that sequence. Nothing is undone between cases; this works because each failing section
        // reads a table or columns the earlier setups did not touch.
        for (const QString& statement : QString(c.setup).split("; "))
            Sql(statement);
        // Both sections go through one Write, so the records show where the first stops and the
        // second begins. Network 3 keeps valid options throughout.
        const QStringList records = Write([&] {
            c.writer(2);
            PrintCallOptions(3);
        });
        // Exactly one message: the section on network 3 must add none.
        EXPECT_EQ(shownTexts(), QStringList{c.message});
        ASSERT_GE(records.size(), c.lines);
        // The failing section stops where it is; no closing grid marker is added to the lines
        // already written.
        EXPECT_NE(records[c.lines - 1], app::kGridStop);
        // The next section follows whole.
        EXPECT_EQ(records.mid(c.lines), Write([] { PrintCallOptions(3); }));
        EXPECT_EQ(g_CurrentNetwork, 3);
        // Messages would otherwise add up and break the comparison in the next case.
        sink().Reset();
    }
}

// In a debug run the selective scan section still reports its failure; the
// others let it through.
TEST_F(CallReport, InADebugRunOnlyTheSelectiveScanTrapsItsFailure)
{
    // One list is enough to fail: the writer prints it and then finds no second. With no list at
    // all it would stop after the opening and report nothing.
    ScanList(1, std::vector<QVariant>(16, 0));
    Sql("INSERT INTO System1LookupTable (Prefix, FleetNumber, FleetType, HighestNumInFlt, Shortcut) VALUES (1, 2, "
        "'Large', NULL, '12345')");
    g_DebugMode = true;
    const QStringList records = Write([] { PrintSelectiveScan(1); });
    // Opening, table head and the single list; the rows written before the failure stay in a debug
    // run too.
    EXPECT_EQ(records.size(), 5 + 4 + 1);
    EXPECT_EQ(shownTexts(), QStringList{"Error: 3021 No current record. [PrintSelectiveScan]"});
    // The NULL highest number raises the failure, and with g_DebugMode set it leaves the writer
    // and passes out through Write.
    EXPECT_ANY_THROW(Write([] { PrintFiveDigitLookup(1); }));
}

// --- Ctrl+P --------------------------------------------------------------------------

TEST_F(CallReport, CtrlPOnTheCallPagesPrintsTheirSection)
{
    const struct {
        const char* window;
        void (*writer)(int16_t);
        QString title;
    } pages[] = {
        {"frmLookup", PrintFiveDigitLookup, "5 Digit Lookup For Network 1"},
        {"frmSelectiveScan", PrintSelectiveScan, "Selective Scan For Network 1"},
        {"frmPresetCalls", PrintPresetCalls, "Preset Calls For Network 1"},
        {"frmCallOptions", PrintCallOptions, "Call Options For Network 1"},
        {"frmEmergencyOptions", PrintEmergencyOptions, "SOS Options For Network 1"},
    };
    // Network 1 holds the default data.
    SwitchToSystem(1);
    // For each page, first the mapping from page to section writer is checked, then the key press
    // is run and the sheet compared with what that writer produces for network 1.
    for (const auto& p : pages) {
        SCOPED_TRACE(p.window);
        EXPECT_EQ(SectionOfPage(app::Descriptor(p.window).page), p.writer);
        app::ConfigPage* page = Open(p.window);
        ASSERT_NE(page, nullptr);
        // Replaced after the page is open and before the key press, so the recording holds this
        // one print job.
        surface = kvtest::RecordingSurface();
        surface.height = 90 * 205 + 200; // a sheet with room for the 89 lines the count allows
        sink().Reset();
        Key(Qt::Key_P, Qt::ControlModifier, page);
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
        const QStringList printed = surface.Texts(1);
        // The section as written of what the page stored, without the table
        // markers.
        QStringList section = Write([&] { p.writer(1); });
        section.removeAll(app::kGridStart);
        section.removeAll(app::kGridStop);
        // The sheet is expected to carry 90 texts whatever the length of the section, which is why
        // the next check compares only as many leading texts as the section has.
        ASSERT_EQ(printed.size(), 90);
        EXPECT_EQ(printed.mid(0, section.size()), section);
        EXPECT_EQ(printed[2], p.title);
        // One EndDoc and no other event: the job made a single document and finished it.
        EXPECT_EQ(surface.events, QStringList{"EndDoc"});
        // Each page is closed before the next one opens, so the key press of the next round meets
        // only its own page.
        page->Unload();
    }
}

} // namespace
