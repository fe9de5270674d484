// The whole-configuration check before a save or a programming run: one
// fixture per rule (the failing value, the messages shown, the page opened,
// the network current after), the frame over several networks, the silent
// corrections, and the failures on the way that refuse.
#include "ProbePages.h"
#include "RalunTestSupport.h"

#include "common/PageDispatch.h"
#include "func/DAOLib.h"
#include "data/DataFunc.h"
#include "file/Networks.h"
#include "func/PageFunc.h"
#include "file/RunServices.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "validation/FinalProgramValidation.h"

#include <QApplication>
#include <QScopeGuard>
#include <QWidget>

#include <vector>

using namespace ralun;
using raluntest::ProbePages;

namespace {

// A field of a network's NonGridData row.
struct Field {
    // Names a column of NonGridData. The value is written as given, so a default QVariant stores
    // null, which is not the same input as an empty string.
    const char* name;
    QVariant value;
};
// Rows of a grid table of network 1: the columns, then one list of values
// per row.
struct Rows {
    // The bare table name. GridTableName turns it into the table of one network, so the same Rows
    // could be added to any network.
    const char* table;
    QStringList columns;
    // Each inner list is matched to the columns by position and must have as many values as there
    // are columns.
    std::vector<QVariantList> rows;
};
// The program-wide state a case runs with.
struct State {
    // Model, export flag and preset limit are the values that fresh() also sets. Only the band
    // differs, 8 here against 0 there, and neither is a band that the 2.5 kHz cases expect to be
    // refused.
    int32_t model = 19;
    bool qelExport = false;
    int16_t band = 8;
    int16_t maxPresets = 100;
};

// One refusal expected from network 1. The boxes are compared as a whole list and the opened pages
// as a whole set, so a case fails when its data trip an earlier rule, when an extra message
// appears or when a second page opens.
struct Case {
    const char* rule;
    std::vector<Field> fields;
    std::vector<Rows> tables;
    QStringList shown; // the boxes, in order
    int32_t page;      // the page opened; 1: none
    State state = {};
};

// Every page a rule opens.
constexpr std::initializer_list<int32_t> kRulePages = {3, 4, 7, 9, 11, 13, 15, 16, 18, 20, 22};

// Looked for as a part of the message, because the rest of the text depends on what went wrong.
// The blank before the closing bracket belongs to the text.
const char* const kTrapped = "Final Program Validation (ValidateFunc )";

// Cases write their faults straight into the working database and the program's globals, then call
// check() and look at the boxes and pages. Tests that loop over cases isolate them with fresh(),
// which works inside a transaction. The others write without one and leave it to TearDown to give
// back a new working copy.
class FinalProgramCheck : public raluntest::SystemsTest {
protected:
    // The order matters: the open transaction goes first, then the page still open, and the
    // working copy is replaced only when neither is in the way. The base class comes last because
    // the steps before it still use the database and the pages.
    void TearDown() override
    {
        // Only tests that called fresh() have a transaction open here; for the others the level is
        // 0 and there is nothing to undo.
        if (g_DB && g_DB->TransactionLevel() > 0)
            g_DB->Rollback();
        g_RadioModel = 0;
        g_BandIndex = 0;
        g_MaxPresetCalls = 100;
        // A refused check leaves the page of the rule open.
        if (app::PageForm* page = app::ExistingPageWindow(g_CurrentPage))
            if (page->IsLoaded())
                page->Unload();
        // No event loop runs between tests, so objects given to deleteLater() would outlive this
        // one. Sending the deferred deletes by hand destroys them now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_CurrentPage = 1;
        Ready(); // a check that refused leaves the hourglass to its caller
        freshWorkingCopy(); // the next start finds no data of these tests
        SystemsTest::TearDown();
    }

    // Sets fields of network n's row.
    void set(int network, const std::vector<Field>& fields)
    {
        // Moves the shared recordset to the row of that network before the edit, and leaves that
        // network current afterwards. A test that sets up several networks therefore ends on the
        // last one written, which is why check() switches back to network 1.
        SwitchToSystem(static_cast<int16_t>(network));
        plat::dao::Recordset& rs = *g_rsNonGridData;
        rs.Edit();
        // Fields are written in list order, so a column named twice keeps its last value. The
        // ann() and cpsx() helpers count on this for their overrides.
        for (const Field& f : fields)
            rs.SetField(QString::fromLatin1(f.name), f.value);
        rs.Update();
    }
    void add(int network, const Rows& rows)
    {
        // Column names are quoted because some of them, such as From and To, are SQL keywords. Two
        // columns give ("From","To") VALUES (?,?), and the values are bound instead of being put
        // into the text.
        QStringList quoted, marks;
        for (const QString& c : rows.columns) {
            quoted << QLatin1Char('"') + c + QLatin1Char('"');
            marks << QStringLiteral("?");
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(GridTableName(network, rows.table), quoted.join(','), marks.join(','));
        // The network is part of the table name, so no switch is needed and the current network
        // stays as it was.
        for (const QVariantList& values : rows.rows)
            g_DB->Execute(sql, values);
    }
    // Ticks or unticks the shipped menu's entry.
    void menuEntry(const char* label, bool checked)
    {
        long affected = 0;
        // An UPDATE that matches no row still succeeds, so a misspelt label would leave the menu
        // untouched and the test would pass or fail for the wrong reason. The count of affected
        // rows catches that. A failed ASSERT here leaves only this helper, not the test that
        // called it.
        ASSERT_TRUE(dbExecute(*g_DB, QStringLiteral("UPDATE RadioMenuTreeCurrent SET Checked = ? WHERE FunctionLabel = ?"),
                              &affected, {checked ? 1 : 0, QString::fromLatin1(label)}));
        ASSERT_GT(affected, 0) << label << " is not in the shipped menu";
    }
    // Writes one field of the common data, which is kept apart from the networks' rows, so no
    // network has to be made current first.
    void common(const char* field, const QVariant& value)
    {
        g_rsCommonData->Edit();
        g_rsCommonData->SetField(QString::fromLatin1(field), value);
        g_rsCommonData->Update();
    }
    // The check from network 1, with the boxes it shows.
    bool check()
    {
        // The set() calls may have left another network current, and earlier boxes may still be
        // recorded. Both are put right first, so the result and shownTexts() describe this run
        // alone.
        SwitchToSystem(1);
        sink().Reset();
        return FinalProgramValidation();
    }
    static bool opened(int32_t page)
    {
        const app::PageForm* w = app::ExistingPageWindow(page);
        // A page window can exist without being on show, so existence alone does not count as
        // opened.
        return w && w->isVisible();
    }
    // Looks only at the pages in kRulePages and returns them in that order. A rule that opens some
    // other page needs its number added there, or the page goes unnoticed.
    static std::vector<int32_t> openedPages()
    {
        std::vector<int32_t> out;
        for (int32_t p : kRulePages)
            if (opened(p))
                out.push_back(p);
        return out;
    }

    // A case on the default data of one network.
    void runCase(const Case& c)
    {
        SCOPED_TRACE(c.rule);
        // Made before the check and kept until the end of the case, so it covers both the opening
        // of a page and the look at which pages are visible.
        ProbePages pages(kRulePages);
        // The state has to be set after fresh(), which puts its own defaults into the same globals
        // and would overwrite it.
        g_RadioModel = c.state.model;
        g_QELExport = c.state.qelExport;
        g_BandIndex = c.state.band;
        g_MaxPresetCalls = c.state.maxPresets;
        set(1, c.fields);
        for (const Rows& r : c.tables)
            add(1, r);
        EXPECT_FALSE(check());
        EXPECT_EQ(shownTexts(), c.shown);
        EXPECT_EQ(g_CurrentPage, c.page);
        // Page 1 stands for no page, so it expects an empty list. Any other number expects exactly
        // that page and no second one.
        EXPECT_EQ(openedPages(), c.page == 1 ? std::vector<int32_t>{} : std::vector<int32_t>{c.page});
        EXPECT_EQ(g_CurrentNetwork, 1);
    }
    // Each case on the default data as the start-up left them: the case's
    // changes are made in a transaction that the next case rolls back.
    void runCases(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            fresh();
            runCase(c);
        }
    }
    // Rolls back what the last case wrote and opens a new transaction for the next one, so a case
    // costs no new working copy. On the first call there is nothing to roll back. The last
    // transaction stays open until TearDown.
    void fresh()
    {
        if (g_DB->TransactionLevel() > 0)
            g_DB->Rollback();
        g_DB->BeginTrans();
        // Comes after the rollback and before the switch, so that the shared recordsets start from
        // the restored rows and network 1 is then selected in the reopened ones.
        ReopenSharedRecordsets();
        SwitchToSystem(1);
        // The globals are outside the database and no rollback touches them, so they are reset by
        // hand. A new global that a case changes has to be added here as well.
        g_RadioModel = 19;
        g_QELExport = false;
        g_BandIndex = 0;
        g_MaxPresetCalls = 100;
        g_FileFormatVersion = QStringLiteral("0205");
        g_CurrentPage = 1;
        sink().Reset();
    }
};

// The fields that make network 1 a sound Nokia ANN network of small fleets.
std::vector<Field> ann(std::vector<Field> more = {})
{
    // The unit ID 25 and the range 20 to 89 fit a small fleet at prefix 0. Cases go just outside
    // on either side: unit 10 lies below 20 and unit 90 lies above 89.
    std::vector<Field> f = {{"DiallingScheme", "Nokia ANN"}, {"ANNNumberingModel", "Small"}, {"ANNLeadingDigit", "7"},
                            {"ANNPrefix", "0"},           {"ANNFleet", "50"},            {"ANNRadioUnitID", "25"},
                            {"RangeIndMin", "20"},        {"RangeIndMax", "89"},         {"RangeGrpMin", "0"},
                            {"RangeGrpMax", "0"}};
    // Overrides go at the end and win because set() writes in order: ann({{"ANNLeadingDigit",
    // "5"}}) writes 7 first and then 5. Placed in front, they would be undone by the defaults.
    f.insert(f.end(), more.begin(), more.end());
    return f;
}

// A sound CPSX network on one fleet-structure row.
std::vector<Field> cpsx(std::vector<Field> more = {})
{
    // These are the fields only. The fleet-structure row lives in a grid table, so a CPSX case has
    // to add cpsxFleet() or a row of its own as well.
    std::vector<Field> f = {{"DiallingScheme", "CPSX"}, {"FleetNumberPrefix", "200"}, {"FleetIndNumber", "20"},
                            {"RadioUnitID", "200"},     {"RangeIndMin", "200"},       {"RangeIndMax", "899"},
                            {"RangeGrpMin", "0"},       {"RangeGrpMax", "0"}};
    f.insert(f.end(), more.begin(), more.end());
    return f;
}
// The fleet cases list bare numbers in this order, so moving a column here changes the meaning of
// each of them.
const QStringList kFleetColumns = {"StartPrefix", "StopPrefix", "ANN_FPP", "ANN_MEP", "LMS_L", "LMS_M", "LMS_S"};
Rows fleet(std::vector<QVariantList> rows) { return {"FleetStructGridTable", kFleetColumns, std::move(rows)}; }
// One row covers all prefixes from 0 to 127, with Large 1, Medium 2 and Small 3 in rising order.
// The CPSX cases break one of these at a time: a stop at 100, a Large of 11, a Medium of 2 under a
// Large of 3, or a Small of 2 under a Medium of 3.
Rows cpsxFleet() { return fleet({{0, 127, 0, 0, 1, 2, 3}}); }

// Group cases give their seven values by position: number, prefix, ident, the three ANN values and
// last the user programming text.
const QStringList kGroupColumns = {"GroupNumber", "GroupPrefix", "GroupIdent", "GroupANNLead", "GroupANNPre",
                                   "GroupANNFt",  "GroupUserProg"};
Rows group(const QVariantList& row) { return {"GroupGridTable", kGroupColumns, {row}}; }

} // namespace

// A passing check over three networks has to give back the network it was called from, though it
// has visited the others.
TEST_F(FinalProgramCheck, TheDefaultDataPassAndTheNetworkAndPageAreAsBefore)
{
    AddSystem("<NONE>");
    AddSystem("<NONE>");
    ASSERT_EQ(g_NetworkCount, 3);
    // Starting from network 2 tells a real return apart from a check that merely ends on the first
    // or the last network. Page 9 does the same for the page: a pass leaves 1, whatever was there
    // before.
    SwitchToSystem(2);
    g_CurrentPage = 9;
    sink().Reset();
    g_RadioModel = 19;
    // Calls the check directly, because check() would switch to network 1 first and hide whether
    // network 2 is restored.
    EXPECT_TRUE(FinalProgramValidation()) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(g_CurrentNetwork, 2);
    EXPECT_EQ(g_CurrentPage, 1);
    // A pass takes the hourglass down itself. After a refusal that is left to the caller.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Networks 3 and 4 are both at fault, and 2 and 4 both hold a value that the check corrects
// silently. What is shown and what is corrected together tell how far the run went.
TEST_F(FinalProgramCheck, AFailureInNetworkThreeStopsThereWithThatNetworkCurrent)
{
    ProbePages pages(kRulePages);
    AddSystem("<NONE>");
    AddSystem("<NONE>");
    AddSystem("<NONE>");
    ASSERT_EQ(g_NetworkCount, 4);
    g_RadioModel = 19;
    // Network 3 fails its first rule, network 4 would fail a later one.
    set(3, {{"MaxIndNumberInFleet", "150"}});
    set(4, {{"PrimeDespNum", ""}});
    // A silent correction of network 2 shows that network's pass ran whole.
    set(2, {{"CancelSOSOverride", "Enabled"}});
    set(4, {{"CancelSOSOverride", "Enabled"}});
    EXPECT_FALSE(check());
    EXPECT_EQ(shownTexts(), QStringList{"The Highest Ind Num In Fleet is invalid"});
    EXPECT_EQ(g_CurrentNetwork, 3);
    EXPECT_EQ(g_CurrentPage, 9);
    EXPECT_EQ(openedPages(), std::vector<int32_t>{9});
    // Reads the row by network number from the database, since g_rsNonGridData stands on one
    // network at a time and switching would change the state under test.
    const auto sos = [](int n) {
        return g_DB->OpenRecordset("SELECT CancelSOSOverride FROM NonGridData WHERE Network = ?", plat::dao::Snapshot,
                                   {n})
            ->Field(0)
            .toString();
    };
    // The correction of network 2 is kept although the check as a whole refused.
    EXPECT_EQ(sos(2), "Disabled");
    EXPECT_EQ(sos(4), "Enabled"); // network 4 was not checked

    // Once mended, every network passes and network 1 is current again.
    set(3, {{"MaxIndNumberInFleet", "200"}});
    set(4, {{"PrimeDespNum", "0"}});
    // Runs on the same data, with only the two faults mended, so the refusal has left nothing
    // behind that would stop a second attempt.
    EXPECT_TRUE(check()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(g_CurrentNetwork, 1);
    EXPECT_EQ(g_CurrentPage, 1);
}

// The rule refuses and opens the radio unit identity page at fault; in a
// program that lacks the page the rule refuses all the same and nothing
// opens.
TEST_F(FinalProgramCheck, AnInvalidRadioUnitIdOpensItsPageOrRefusesWithoutIt)
{
    // The pass with the page comes first, so its window has to be unloaded and the globals reset
    // before the pass without it, or page 13 would still count as opened.
    for (const bool lacking : {false, true}) {
        SCOPED_TRACE(lacking ? "the program lacks the page" : "the program has the page");
        if (lacking)
            app::WithholdPage(13);
        // Runs at the end of each pass, also when an exception leaves the loop, so a withheld page
        // does not stay withheld for later tests.
        const auto giveBack = qScopeGuard([] { app::UnregisterPage(13); });
        set(1, {{"RadioUnitID", "100"}});
        EXPECT_FALSE(check());
        EXPECT_EQ(shownTexts(), QStringList{"The Radio Unit ID is invalid"});
        // The page number is set in both passes. Only the window is absent when the program lacks
        // the page.
        EXPECT_EQ(g_CurrentPage, 13);
        EXPECT_EQ(openedPages(), lacking ? std::vector<int32_t>{} : std::vector<int32_t>{13});
        if (app::PageForm* page = app::ExistingPageWindow(13); page && page->IsLoaded())
            page->Unload();
        g_CurrentPage = 1;
        // The refused check leaves the hourglass up, so it is taken down before the next pass.
        Ready();
    }
}

// Rules 1 to 5 run on the default data, while the ANN rules start from ann() and spoil one value.
// Rule 7 also changes the numbering model to Medium, and the prefix 12 is refused there.
TEST_F(FinalProgramCheck, FleetAndUnitNumberRules)
{
    runCases({
        {"1", {{"MaxIndNumberInFleet", "150"}}, {}, {"The Highest Ind Num In Fleet is invalid"}, 9},
        {"2", {{"MaxGrpNumberInFleet", "950"}, {"FleetGrpNumber", "0"}}, {}, {"The Highest Grp Num In Fleet is invalid"}, 9},
        {"3", {{"RadioUnitID", "100"}}, {}, {"The Radio Unit ID is invalid"}, 13},
        {"4", {{"FleetIndNumber", "2000"}}, {}, {"The Fleet Individual Number is invalid"}, 9},
        {"5", {{"MaxGrpNumberInFleet", "0"}, {"FleetGrpNumber", "7000"}}, {}, {"The Fleet Group Number is invalid"}, 9},
        {"6", ann({{"ANNLeadingDigit", "5"}}), {}, {"The ANN Leading Digit is invalid"}, 13},
        {"7", ann({{"ANNNumberingModel", "Medium"}, {"ANNPrefix", "12"}}), {}, {"The ANN Prefix is invalid"}, 13},
        {"8", ann({{"ANNFleet", "100"}}), {}, {"The ANN Fleet is invalid"}, 13},
        {"9", ann({{"ANNRadioUnitID", "10"}}), {}, {"The ANN radio unit ID is invalid"}, 13},
        // An empty ANN prefix sizes the fleet as prefix 0 (small: 20 to 89).
        {"9, empty prefix", ann({{"ANNPrefix", ""}, {"ANNRadioUnitID", "90"}}), {}, {"The ANN radio unit ID is invalid"}, 13},
    });
}

TEST_F(FinalProgramCheck, SelectiveScanRangeAndPrimeNumberRules)
{
    // Members 0 and 1 of one scan row. The single group added next to it is "User Selectable", so
    // it may not be scanned. Rule 10 is the one case here that refuses without opening a page,
    // hence its page 1.
    const Rows scan = {"SelectiveScan", {"Member1", "Member2"}, {{0, 1}}};
    // An empty prime number and one out of range give the same message, so 15 and 16 differ in
    // their data only, as 17 and 18 do. The limits depend on the scheme, and the CPSX cases
    // therefore repeat 16 and 18 with cpsxFleet() in place.
    runCases({
        {"10", {}, {scan, group({"0", "0", "0", QVariant(), QVariant(), QVariant(), "User Selectable"})},
         {"One or more Groups in the Selective Scan Page are not either 'User Selectable + Scan' or 'Scan'"}, 1},
        {"11", {{"RangeIndMin", "150"}}, {}, {"The Number Range for Individual Calls From is invalid"}, 13},
        {"12", {{"RangeIndMin", "200"}, {"RangeIndMax", "300"}}, {}, {"The Number Range for Individual Calls To is invalid"}, 13},
        {"13", {{"MaxGrpNumberInFleet", "0"}, {"RangeGrpMin", "950"}}, {}, {"The Number Range for Group Calls From is invalid"}, 13},
        {"14", {{"RangeGrpMin", "0"}, {"RangeGrpMax", "5"}}, {}, {"The Number Range for Group Calls To is invalid"}, 13},
        {"15", {{"PrimeDespNum", ""}}, {}, {"The Prime Despatcher Number is invalid"}, 9},
        {"16", {{"PrimeDespNum", "150"}}, {}, {"The Prime Despatcher Number is invalid"}, 9},
        {"16, CPSX", cpsx({{"PrimeDespNum", "950"}}), {cpsxFleet()}, {"The Prime Despatcher Number is invalid"}, 9},
        {"17", {{"PrimeEmergNum", "x"}}, {}, {"The Prime Emergency Number is invalid"}, 9},
        {"18", {{"PrimeEmergNum", "150"}}, {}, {"The Prime Emergency Number is invalid"}, 9},
        {"18, CPSX", cpsx({{"PrimeEmergNum", "1500"}}), {cpsxFleet()}, {"The Prime Emergency Number is invalid"}, 9},
    });
}

TEST_F(FinalProgramCheck, GroupTableRules)
{
    // A null column, not an empty one. The difference counts for a CPSX group number: "" gets the
    // blank message of rule 23, while null ends in the trapped failure tested in
    // AFailureOnTheWayRefuses.
    const QVariant null;
    // Each ANN row differs from {90, 7, 0, 50} in the value under test. Number 50 falls inside the
    // small fleet's unit range of 20 to 89 and is refused. Number 0 is refused only because a
    // leading digit is set beside it, and it has a message of its own.
    runCases({
        {"19", ann(), {group({"90", "0", "0", "5", "0", "50", "Scan"})}, {"An ANN Group Leading Digit is invalid"}, 13},
        {"20", ann({{"ANNNumberingModel", "Medium"}, {"ANNPrefix", "1"}}), {group({"90", "0", "0", "7", "12", "50", "Scan"})},
         {"An ANN Group Prefix is invalid"}, 13},
        {"21", ann(), {group({"90", "0", "0", "7", "0", "100", "Scan"})}, {"An ANN Group Fleet is invalid"}, 13},
        {"22, no fleet", ann(), {group({"90", "0", "0", "7", "0", null, "Scan"})},
         {"An ANN Group Number is invalid because there is either no associated Prefix or no associated Fleet."}, 13},
        {"22", ann(), {group({"50", "0", "0", "7", "0", "50", "Scan"})}, {"An ANN Group Number is invalid."}, 13},
        {"22, number 0", ann(), {group({"0", "0", "0", "7", null, null, "Scan"})},
         {"An ANN Group Number is 0 when Lead and/or Fleet values have been set."}, 13},
        {"23", cpsx(), {cpsxFleet(), group({"", null, null, null, null, null, "Scan"})},
         {"An CPSX Group Number is invalid (blank)."}, 13},
        {"24", cpsx(), {cpsxFleet(), group({"12345", null, null, null, null, null, "Scan"})},
         {"An CPSX Group Number is invalid."}, 13},
        {"25", {{"MaxGrpNumberInFleet", "0"}}, {group({"100", "0", "0", null, null, null, "Scan"})},
         {"A Group Number is invalid."}, 13},
        {"26", {}, {group({"0", "200", "0", null, null, null, "Scan"})}, {"A Group Prefix[1327] is invalid."}, 13},
        {"27", {}, {group({"0", "0", "9000", null, null, null, "Scan"})}, {"A Group Ident is invalid."}, 13},
    });
}

TEST_F(FinalProgramCheck, FleetStructureRules)
{
    // A Start Prefix must follow the previous Stop directly: after 63 only 64 fits, so 65 leaves a
    // gap and 63 overlaps, with the same message for both. In 30 the second row starts rightly at
    // 70 and stops below that, at 60. In 31 the second row has FPP 4 where the first has 3; the
    // same rows with 3 in both pass in the next test.
    runCases({
        {"28", ann(), {fleet({{1, 127, 0, 0, 0, 0, 0}})}, {"The first fleet structure Start Prefix is not 0."}, 9},
        {"29, gap", ann(), {fleet({{0, 63, 0, 0, 0, 0, 0}, {65, 127, 0, 0, 0, 0, 0}})},
         {"A fleet structure Start Prefix is invalid."}, 9},
        {"29, overlap", cpsx(), {fleet({{0, 63, 0, 0, 1, 2, 3}, {63, 127, 0, 0, 1, 2, 3}})},
         {"A fleet structure Start Prefix is invalid."}, 9},
        {"30", ann(), {fleet({{0, 69, 0, 0, 0, 0, 0}, {70, 60, 0, 0, 0, 0, 0}})},
         {"A fleet structure Stop Prefix is invalid."}, 9},
        {"31", ann({{"ANNRadioUnitID", "35"}, {"RangeIndMax", "41"}}), {fleet({{0, 63, 3, 7, 0, 0, 0}, {64, 127, 4, 7, 0, 0, 0}})},
         {"A fleet structure FPP and/or MEP value is invalid."}, 9},
        {"32", cpsx(), {fleet({{0, 100, 0, 0, 1, 2, 3}})}, {"The last fleet structure Stop Prefix is invalid (not 127)."}, 9},
        {"33", cpsx(), {fleet({{0, 127, 0, 0, 11, 2, 3}})}, {"A fleet structure 'Large' value is invalid."}, 9},
        {"34", cpsx(), {fleet({{0, 127, 0, 0, 3, 2, 3}})}, {"A fleet structure 'Medium' value is invalid."}, 9},
        {"35", cpsx(), {fleet({{0, 127, 0, 0, 1, 3, 2}})}, {"A fleet structure 'Small' value is invalid."}, 9},
    });
}

// The counterparts of the refusals above: the stop at 100 that CPSX refuses, the FPP and MEP rows
// once they agree, and a row that is wrong in several columns under a scheme that does not look at
// it.
TEST_F(FinalProgramCheck, FleetStructuresThatPass)
{
    // Under ANN a last stop below 127 is not refused; the other schemes
    // check no fleet-structure row at all.
    const std::vector<std::pair<std::vector<Field>, Rows>> sound = {
        {ann(), fleet({{0, 100, 0, 0, 0, 0, 0}})},
        {ann({{"ANNRadioUnitID", "35"}, {"RangeIndMax", "41"}}), fleet({{0, 63, 3, 7, 0, 0, 0}, {64, 127, 3, 7, 0, 0, 0}})},
        {{}, fleet({{5, 2, 9, 9, 99, 99, 99}})},
    };
    for (const auto& [fields, rows] : sound) {
        // Without this the rows of the previous pass would still be in the table and would be
        // checked together with the new ones.
        fresh();
        set(1, fields);
        add(1, rows);
        EXPECT_TRUE(check()) << shownTexts().join('\n').toStdString();
    }
}

TEST_F(FinalProgramCheck, ChannelAndTableRules)
{
    const QStringList range = {"From", "To"};
    const QStringList conventional = {"AccessNumber", "CTCSSRx", "RxFreq", "TxFreq"};
    const QStringList ndd = {"FieldLen", "Priority", "Value"};
    // Eleven ranges, 100 to 105, 110 to 115 and so on up to 200 to 205. They neither overlap nor
    // leave the blocks, so the count is the only thing wrong.
    std::vector<QVariantList> eleven;
    for (int i = 0; i < 11; ++i)
        eleven.push_back({100 + 10 * i, 105 + 10 * i});
    // The DCS code D023 is refused only while exporting QEL. The same code passes in a normal save
    // in the next test.
    State qel;
    qel.qelExport = true;
    // Row 2 of the "From below" case starts at 0 while rows 1 and 3 overlap, and the message is
    // about the limit, so that fault wins over the later overlap. A wrong access number shows two
    // boxes, the hint and then the refusal. Number 110 is refused under ZVEI, where the top is
    // 109. In the NDD table a row wrong in both field length and priority reports the length.
    runCases({
        {"1, shared end channel", {}, {{"NonApplicableChannels", range, {{10, 20}, {20, 30}}}},
         {"The Non Applicable channels on row 1 overlaps the channels on row 2"}, 7},
        {"1, inner range named first", {}, {{"NonApplicableChannels", range, {{10, 40}, {15, 20}}}},
         {"The Non Applicable channels on row 2 overlaps the channels on row 1"}, 7},
        {"1, identical ranges", {}, {{"NonApplicableChannels", range, {{50, 60}, {50, 60}}}},
         {"The Non Applicable channels on row 1 overlaps the channels on row 2"}, 7},
        {"1, From below the blocks", {}, {{"NonApplicableChannels", range, {{10, 20}, {0, 5}, {15, 20}}}},
         {"The From Channel is set outside the Trunked Channel Blocks"}, 7},
        {"1, To above the blocks", {}, {{"NonApplicableChannels", range, {{10, 2000}}}},
         {"The To Channel is set outside the Trunked Channel Blocks"}, 7},
        {"1, more ranges than the radio holds", {}, {{"NonApplicableChannels", range, eleven}},
         {"The maximum number of Non Applicable Channels allowed is 10"}, 7},
        {"2", {}, {{"NormalHuntChannels", {"Channel"}, {{1}, {1023}, {1024}}}},
         {"The Normal Hunt Channels are set outside the Trunked Channel Blocks"}, 7},
        {"3, access number", {}, {{"ConventionalChannels", conventional, {{111, "NONE", 400, 400}}}},
         {"Please enter a value between 101 and 110", "The Access Number is set outside the Conventional Channel limits"},
         11},
        {"3, ZVEI", {{"DiallingScheme", "ZVEI"}}, {{"ConventionalChannels", conventional, {{110, "NONE", 400, 400}}}},
         {"Please enter a value between 101 and 109", "The Access Number is set outside the Conventional Channel limits"},
         11},
        {"3, DCS while exporting QEL", {}, {{"ConventionalChannels", conventional, {{101, "D023", 400, 400}}}},
         {"QEL does not support Channel Rx Frequencies with DCS subaudible signalling"}, 11, qel},
        {"4", {}, {{"AcqAuthTable", {"Type", "Code"}, {{"Full", 5}, {"Full", 600}}}},
         {"The Code value (Acquisition Authorisation table) is invalid in row 2."}, 15},
        {"5, field length before priority", {}, {{"NDDPrefTable", ndd, {{0, 0, 0}}}},
         {"The Field Length value (NDD Pref Data table) is invalid in row 1."}, 15},
        {"5, priority", {}, {{"NDDPrefTable", ndd, {{3, 1, 7}, {3, 11, 0}}}},
         {"The Priority value (NDD Pref Data table) is invalid in row 2."}, 15},
        {"5, value", {}, {{"NDDPrefTable", ndd, {{3, 1, 8}}}},
         {"The Value field (NDD Pref Data table) is invalid in row 1."}, 15},
    });
}

TEST_F(FinalProgramCheck, ChannelTablesThatPass)
{
    // Ranges and hunt channels on the limits of the blocks (1 to 1023), a
    // DCS code while saving a normal data file, an access number of 110
    // under MPT 1343.
    add(1, {"NonApplicableChannels", {"From", "To"}, {{1, 1023}}});
    add(1, {"NormalHuntChannels", {"Channel"}, {{1}, {1023}}});
    // The second row has no subaudible code at all, so a null there has to pass as well as a code.
    add(1, {"ConventionalChannels", {"AccessNumber", "CTCSSRx", "RxFreq", "TxFreq"}, {{110, "D023", 400, 400}, {101, QVariant(), 400, 400}}});
    // The highest values still accepted: priority 10, where 11 is refused, and value 7 at field
    // length 3, where 8 is refused.
    add(1, {"NDDPrefTable", {"FieldLen", "Priority", "Value"}, {{3, 10, 7}}});
    g_RadioModel = 19;
    EXPECT_TRUE(check()) << shownTexts().join('\n').toStdString();
}

TEST_F(FinalProgramCheck, KeyAndOptionRules)
{
    // Model 17 is the one the messages call a 4730. It refuses keylock groups outright.
    State model17;
    model17.model = 17;
    // Most rules stop at the first message, but rule 11 shows one for each key it refuses and
    // opens page 20 once. In 13 both encryption actions are on keys, yet only the message for
    // 'Encryption' appears; the other one needs a case of its own. The \r at the end of the status
    // label text is part of the message.
    runCases({
        {"7", {{"FuncKey1Short", "Do Not Disturb"}, {"DoNotDisturb", 0}}, {},
         {"'Do Not Disturb' has been set to a function key, however it is not enabled on the Call Options form."}, 18},
        {"8", {{"StatusCalls", 0}}, {{"StatusLabelTable", {"StatusID", "Label"}, {{1, "AT BASE"}}}},
         {"Network 1: Status Labels have been entered, but Status Calls are disabled.\r"}, 18},
        {"9", {{"FuncKey2Long", "Monitor"}, {"AccessConvChannels", 0}}, {},
         {"Monitor has been set to a function key, however Access Conventional Channels is not enabled"}, 11},
        {"10", {{"TopKeyShort", "Keypad Lock"}}, {},
         {"Keypad Lock has been set to a function key, however no keylock groups have been enabled"}, 20},
        // Every key refused shows its own message, then the key page opens.
        {"11", {{"FuncKey1Long", "Site Select"}, {"SiteSelect", 0}, {"ExternalFuncKey2Long", "Queue On/Off"}, {"CallQueuing", "Basic"}}, {},
         {"Site Select (on the Hunting Parameters form) must be enabled before it can used from a function key.",
          "Call Queuing (on the Call Options form) must be set to Full before it can used from a function key."},
         20},
        {"11, top key", {{"TopKeyLong", "Site Select"}, {"SiteSelect", 0}}, {},
         {"Site Select (on the Hunting Parameters form) must be enabled before it can used from a function key."}, 20},
        {"11, keylock groups on a 4730", {{"KLDPTT", 1}}, {}, {"Keypad Lock Disables options not valid for an 4730 radio."},
         20, model17},
        {"13", {{"FuncKey1Short", "Select Encryption Code"}, {"FuncKey2Short", "Encryption"}}, {},
         {"To make use of the Function Key 'Encryption' action you must have selected the Encryption 'Board Option'."}, 3},
        {"13, select code", {{"FuncKey1Short", "Select Encryption Code"}}, {},
         {"To make use of the Function Key 'Select Encryption Code' action you must have selected the Encryption 'Board "
          "Option'."},
         3},
    });
}

TEST_F(FinalProgramCheck, KeysThatPass)
{
    // Monitor with access to conventional channels, Keypad Lock with a
    // keylock group.
    g_RadioModel = 19;
    set(1, {{"FuncKey1Short", "Monitor"}, {"AccessConvChannels", 1}, {"FuncKey2Short", "Keypad Lock"}, {"KLDModeKeys", 1}});
    // Each key needs its option beside it: without AccessConvChannels the Monitor key is refused,
    // and without a keylock group so is Keypad Lock.
    EXPECT_TRUE(check()) << shownTexts().join('\n').toStdString();
    // A 4730 has no top key: its settings are not tried.
    g_RadioModel = 17;
    set(1, {{"FuncKey1Short", "NONE"}, {"FuncKey2Short", "NONE"}, {"KLDModeKeys", 0}, {"TopKeyShort", "Site Select"},
            {"SiteSelect", 0}});
    // Works on the data of the first half, so the keys and the keylock group set there are cleared
    // first. Site Select on the top key with SiteSelect at 0 is a combination that model 19
    // refuses.
    EXPECT_TRUE(check()) << shownTexts().join('\n').toStdString();
}

// Both networks have status calls off but only the second has labels. Network 1 therefore passes,
// and the number in the message has to come from the network being checked.
TEST_F(FinalProgramCheck, StatusLabelsOfASecondNetworkNameThatNetwork)
{
    ProbePages pages(kRulePages);
    g_RadioModel = 19;
    AddSystem("<NONE>");
    set(1, {{"StatusCalls", 0}});
    set(2, {{"StatusCalls", 0}});
    add(2, {"StatusLabelTable", {"StatusID", "Label"}, {{1, "AT BASE"}}});
    EXPECT_FALSE(check());
    EXPECT_EQ(shownTexts(), QStringList{"Network 2: Status Labels have been entered, but Status Calls are disabled.\r"});
    EXPECT_EQ(g_CurrentNetwork, 2);
    EXPECT_EQ(openedPages(), std::vector<int32_t>{18});
}

TEST_F(FinalProgramCheck, TheShortMenuIsCompactedSilently)
{
    // The three slots before and after a check. With the mode on, entries move up in their order
    // and NONE fills the end; with it off, the slots stay as they are.
    struct Compaction {
        bool mode;
        QStringList before, after;
    };
    const Compaction cases[] = {
        {true, {"NONE", "NONE", "A"}, {"A", "NONE", "NONE"}},
        {true, {"NONE", "A", "B"}, {"A", "B", "NONE"}},
        {true, {"A", "NONE", "B"}, {"A", "B", "NONE"}},
        {true, {"NONE", "A", "NONE"}, {"A", "NONE", "NONE"}},
        {true, {"A", "B", "C"}, {"A", "B", "C"}},
        {false, {"NONE", "NONE", "A"}, {"NONE", "NONE", "A"}},
    };
    // No fresh() is needed, since each case writes all four fields again and so replaces what the
    // last one left.
    for (const Compaction& c : cases) {
        set(1, {{"ShortMenuMode", c.mode}, {"ShortMenu1", c.before[0]}, {"ShortMenu2", c.before[1]}, {"ShortMenu3", c.before[2]}});
        EXPECT_TRUE(check()) << shownTexts().join('\n').toStdString();
        EXPECT_TRUE(shownTexts().isEmpty());
        // A passing check() ends on network 1, so the shared recordset stands on the row whose
        // slots were just set.
        const QStringList after = {g_rsNonGridData->Field("ShortMenu1").toString(),
                                   g_rsNonGridData->Field("ShortMenu2").toString(),
                                   g_rsNonGridData->Field("ShortMenu3").toString()};
        EXPECT_EQ(after, c.after) << c.before.join(',').toStdString();
    }
}

TEST_F(FinalProgramCheck, CancelSosOverrideWithoutAnSosKeyIsSwitchedOffSilently)
{
    set(1, {{"CancelSOSOverride", "Enabled"}, {"FuncKey1Short", "SOS Call"}, {"EmergencyCallString", "999"}});
    EXPECT_TRUE(check()) << shownTexts().join('\n').toStdString();
    // With an SOS key and an emergency call string in place the setting is justified and stays.
    // The next step takes away only the key.
    EXPECT_EQ(g_rsNonGridData->Field("CancelSOSOverride").toString(), "Enabled");
    set(1, {{"FuncKey1Short", "NONE"}});
    EXPECT_TRUE(check()) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(g_rsNonGridData->Field("CancelSOSOverride").toString(), "Disabled");
    // The correction stays when a later rule fails.
    set(1, {{"CancelSOSOverride", "Enabled"}, {"FuncKey1Short", "Encryption"}});
    // The Encryption key is refused by a later rule, after the correction has been written, and
    // the refusal does not undo it.
    EXPECT_FALSE(check());
    EXPECT_EQ(g_rsNonGridData->Field("CancelSOSOverride").toString(), "Disabled");
}

// Unlike the other rules, which stop at a finding, the menu rules go on and join their findings.
// M1 with M3 and M8a with M8b show two findings in a single box and in a fixed order.
TEST_F(FinalProgramCheck, TheMenuRulesCollectTheirFindingsInOneMessage)
{
    struct MenuCase {
        const char* rule;
        // Which menu rules apply depends on the model: the DTMF entry is refused on model 19 but
        // not on 18, and model 14 has none of these rules.
        int32_t model;
        std::vector<const char*> enabled;
        std::vector<Field> fields;
        // Written to the common data. With "1" the encryption entry is reported as lacking its
        // board, with "2" it is not.
        const char* boardOption;
        // The file format decides M8b: encryption entries are refused at "0202" and accepted at
        // "0203".
        const char* version;
        QString collected; // empty: the check passes
    };
    const MenuCase cases[] = {
        {"M1 then M3", 19, {"SELECT SITE", "QUIET"}, {{"SiteSelect", 0}, {"DoNotDisturb", 0}}, "0", "0205",
         "Site Select has been enabled in the menu, but none of the defined networks have Site Select enabled.\r"
         "Quiet has been enabled in the menu, but none of the defined networks have Do Not Disturb enabled.\r"},
        {"M2", 19, {"DTMF"}, {{"ManualDTMFDialling", 0}}, "0", "0205",
         "DTMF has been enabled in the menu, but none of the defined networks have Manual DTMF Dialling enabled.\r"},
        {"M2 not on a 4735", 18, {"DTMF"}, {{"ManualDTMFDialling", 0}}, "0", "0205", ""},
        {"no menu rules on model 14", 14, {"SELECT SITE", "QUIET"}, {{"SiteSelect", 0}, {"DoNotDisturb", 0}}, "0", "0205", ""},
        {"M4", 7, {"QUEUE"}, {{"CallQueuing", 0}}, "0", "0205",
         "Queue On/Off has been enabled in the menu, but none of the defined networks have Call Queuing enabled.\r"},
        {"M5", 8, {"KEYLOCK"}, {}, "0", "0205",
         "Keylock has been enabled in the menu, but none of the defined networks have any keylock groups enabled.\r"},
        {"M5 passes", 8, {"KEYLOCK"}, {{"KLDExternalPTT", 1}}, "0", "0205", ""},
        {"M6b", 19, {"SELECT STATUS"}, {}, "0", "0205",
         "Select Status has been enabled in the menu, but none of the defined networks have Status Labels entered.\r"},
        {"M7", 19, {"SELECT PRESET"}, {}, "0", "0205",
         "Select Preset has been enabled in the menu, but none of the defined networks have any Preset Calls.\r"},
        {"M8a and M8b", 19, {"SELECT CODE"}, {}, "1", "0202",
         "An Encryption Menu Item has been enabled in the menu, but the 'Encryption Board' option has not been "
         "selected.\r"
         "An 'Encryption' Menu Item has been enabled in the menu but is not supported in this database.\r"},
        {"M8b only", 19, {"ENCRYPT"}, {}, "2", "0202",
         "An 'Encryption' Menu Item has been enabled in the menu but is not supported in this database.\r"},
        {"M8 passes", 19, {"ENCRYPT"}, {}, "2", "0203", ""},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.rule);
        // Also takes back the menu entries ticked by the last case, as menuEntry() writes inside
        // the transaction.
        fresh();
        {
            // The inner block ends the life of this object with the case, before fresh() prepares
            // the next one.
            ProbePages pages(kRulePages);
            g_RadioModel = c.model;
            // Set after fresh(), which puts "0205" back each time.
            g_FileFormatVersion = QString::fromLatin1(c.version);
            for (const char* label : c.enabled)
                menuEntry(label, true);
            set(1, c.fields);
            common("BoardOption", QString::fromLatin1(c.boardOption));
            const bool passed = check();
            EXPECT_EQ(passed, c.collected.isEmpty());
            if (!passed) {
                EXPECT_EQ(sink().shown.size(), 1u);
                // EXPECT does not stop the test, so an empty list has to be caught here before
                // back() is called. Trimming both sides drops the \r at the end of the last
                // finding, while those between findings are still compared.
                EXPECT_EQ(sink().shown.empty() ? QString() : sink().shown.back().text.trimmed(),
                          c.collected.trimmed());
                EXPECT_EQ(g_CurrentPage, 22);
                EXPECT_EQ(openedPages(), std::vector<int32_t>{22});
            }
        }
    }
}

// The reverse of M6b: there the menu entry is ticked without any labels, here labels exist without
// the entry. Ticking the entry alone, with the labels left in place, is enough to pass.
TEST_F(FinalProgramCheck, StatusLabelsAgainstTheMenu)
{
    g_RadioModel = 19;
    set(1, {{"StatusCalls", 1}});
    add(1, {"StatusLabelTable", {"StatusID", "Label"}, {{1, "AT BASE"}}});
    EXPECT_FALSE(check());
    EXPECT_EQ(shownTexts(), QStringList{"Status Labels have been entered, but the menu does not have Select Status enabled.\r"});
    menuEntry("SELECT STATUS", true);
    EXPECT_TRUE(check()) << shownTexts().join('\n').toStdString();
}

TEST_F(FinalProgramCheck, PresetCallAndQelFrequencyRules)
{
    const QStringList presets = {"PresetID", "Label", "CallString"};
    const QStringList conventional = {"AccessNumber", "CTCSSRx", "RxFreq", "TxFreq"};
    // Band 2 is the one the messages call B1, and band 3 is C0.
    State b1;
    b1.qelExport = true;
    b1.band = 2;
    State c0 = b1;
    c0.band = 3;
    // Builds one channel whose access number and signalling are in order, so that only the two
    // frequencies can be refused.
    const auto channel = [&](const char* rx, const char* tx) {
        return Rows{"ConventionalChannels", conventional, {{101, "NONE", rx, tx}}};
    };
    // Preset 99 is tried because the limit in State is 100. In the Tx cases the Rx frequency is a
    // multiple of 5 kHz and passes, so the message has to come from Tx. The same bad frequency in
    // a trunked block gives the same text but opens page 4 instead of 11.
    runCases({
        {"14", {}, {{"PresetCalls", presets, {{0, "BASE", "2345"}, {99, "DEPOT", "5"}}}},
         {"The Preset Call string [5] for preset 99, is not valid for the  MPT 1343 dialling scheme."}, 16},
        {"14, blank", {}, {{"PresetCalls", presets, {{3, "BASE", ""}}}},
         {"The Preset Call string [] for preset 3, is not valid for the  MPT 1343 dialling scheme."}, 16},
        {"15, Rx B1", {}, {channel("140.0025", "140.0125")},
         {"Rx Frequency '140.0025' - QEL data files do not support B1 band frequencies divisable by 2.5kHz below 150 MHz"},
         11, b1},
        {"15, Tx B1", {}, {channel("140.005", "140.0075")},
         {"Tx Frequency '140.0075' - QEL data files do not support B1 band frequencies divisable by 2.5kHz below 150 MHz"},
         11, b1},
        {"15, Rx C0", {}, {channel("180.0025", "180.0025")},
         {"Rx Frequency '180.0025' - QEL data files do not support C0 band frequencies divisable by 2.5kHz"}, 11, c0},
        {"15, Tx C0", {}, {channel("180.005", "180.0075")},
         {"Tx Frequency '180.0075' - QEL data files do not support C0 band frequencies divisable by 2.5kHz"}, 11, c0},
        {"15, trunked block", {}, {{"TrunkedChannelBlocks", {"ChanStart", "ChanStop", "RxFreq", "TxFreq"}, {{1, 10, "140.0025", "140.0025"}}}},
         {"Rx Frequency '140.0025' - QEL data files do not support B1 band frequencies divisable by 2.5kHz below 150 MHz"},
         4, b1},
    });
}

TEST_F(FinalProgramCheck, TheQelRasterTable)
{
    // One receive frequency with the band and kind of save it is tried under. The transmit
    // frequency stays at a value that passes in each case.
    struct Raster {
        const char* megahertz;
        int16_t band;
        bool qelExport;
        bool refused;
    };
    // A frequency is refused when it is a multiple of 2.5 kHz but of neither 5 nor 6.25 kHz.
    // 140002.5 kHz is 56001 steps of 2.5 and fits neither of the others. 140012.5 kHz is 22402
    // steps of 6.25 and passes, and so does 180006.25 kHz, with 28801 steps.
    const Raster cases[] = {
        {"140.0025", 2, true, true},   // 2.5 kHz raster below 150 MHz in B1
        {"149.9975", 2, true, true},
        {"160.0025", 2, true, false},  // not below 150 MHz
        {"140.0125", 2, true, false},  // a multiple of 6.25 kHz
        {"140.005", 2, true, false},   // a multiple of 5 kHz
        {"140.001", 2, true, false},   // on no 2.5 kHz raster at all
        {"180.0025", 3, true, true},   // C0 at any frequency
        {"224.9975", 3, true, true},
        {"180.00625", 3, true, false},
        {"140.0025", 5, true, false},  // another band
        {"140.0025", 2, false, false}, // a normal save
    };
    for (const Raster& r : cases) {
        SCOPED_TRACE(r.megahertz);
        g_QELExport = r.qelExport;
        g_BandIndex = r.band;
        // There is no fresh() in this loop, so the channel of the last pass is deleted. A refused
        // frequency left behind would make the later passes fail.
        g_DB->Execute(QStringLiteral("DELETE FROM ") + GridTableName(1, "ConventionalChannels"));
        add(1, {"ConventionalChannels", {"AccessNumber", "CTCSSRx", "RxFreq", "TxFreq"}, {{101, "NONE", r.megahertz, "140.005"}}});
        EXPECT_EQ(check(), !r.refused) << shownTexts().join('\n').toStdString();
    }
}

TEST_F(FinalProgramCheck, PresetsBeyondTheModelsReachAreNotTried)
{
    add(1, {"PresetCalls", {"PresetID", "Label", "CallString"}, {{99, "DEPOT", "5"}}});
    // The table still holds preset 99 with its bad call string, but a limit of 20 keeps it out of
    // the check. Raising the limit to 100 brings the same row in and the check refuses.
    g_MaxPresetCalls = 20;
    EXPECT_TRUE(check()) << shownTexts().join('\n').toStdString();
    g_MaxPresetCalls = 100;
    EXPECT_FALSE(check());
}

// A failure on the way (a value missing where a rule reads one, a
// selective-scan entry past the last group) is reported and refuses: the
// check did not run to its end, so the data are not known to be sound.
TEST_F(FinalProgramCheck, AFailureOnTheWayRefuses)
{
    // Each entry holds its change as a function because it may only be made after fresh() has
    // opened the transaction. Made while building the list, all the faults would land in the
    // database together and the first fresh() might take them away.
    const std::vector<std::pair<const char*, std::function<void()>>> faults = {
        {"null MaxIndNumberInFleet", [&] { set(1, {{"MaxIndNumberInFleet", QVariant()}}); }},
        {"scan entry past the last group",
         [&] { add(1, {"SelectiveScan", {"Member1"}, {{5}}}); }},
        {"null CPSX group number",
         [&] {
             set(1, cpsx());
             add(1, cpsxFleet());
             add(1, group({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), "Scan"}));
         }},
        {"null non-applicable range", [&] { add(1, {"NonApplicableChannels", {"From", "To"}, {{10, QVariant()}}}); }},
    };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        fresh();
        fault();
        EXPECT_FALSE(check());
        // Has to hold before back() is used on the next line, so it is an ASSERT and ends the test
        // when no box was shown.
        ASSERT_EQ(sink().shown.size(), 1u);
        EXPECT_TRUE(sink().shown.back().text.contains(QLatin1String(kTrapped))) << sink().shown.back().text.toStdString();
    }
}

// Goes through the registered service instead of calling the function. The message of rule 1 shows
// that the service really leads to this check.
TEST_F(FinalProgramCheck, TheRunsCallTheCheck)
{
    // The networks register the check for the save and programming runs.
    set(1, {{"MaxIndNumberInFleet", "150"}});
    // check() is not used here, so the network and the recorded boxes are set up by hand.
    SwitchToSystem(1);
    sink().Reset();
    EXPECT_FALSE(Services().finalProgramValidation());
    EXPECT_EQ(shownTexts(), QStringList{"The Highest Ind Num In Fleet is invalid"});
}
