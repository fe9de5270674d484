// The fleet identity page's arithmetic: renumbering the fleet structure,
// adding, inserting and deleting rows, the save's row rules, the call
// ranges that follow the highest numbers and the ANN conversions.
#include "RalunTestSupport.h"

#include "pages/FleetNumbering.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "validation/Numbering.h"
#include "validation/Validators.h"

#include <QStringList>

using namespace ralun;

namespace {

// Adds nothing to the base fixture: the tests on it call free functions on rows and strings held
// in memory, with no database. From the base they use shownTexts(), to see that no message was
// shown.
class FleetNumbering : public raluntest::RalunTest {};

// Rows as "start-stop" ranges, for short tables.
FleetStructRows ranges(std::initializer_list<std::pair<int, int>> list)
{
    // The other fields of such rows are what SingleFleetRange gives them. The save-rule cases
    // count on those values passing the FPP/MEP and Large/Medium/Small rules, so that a row built
    // here fails on its prefixes alone.
    FleetStructRows rows;
    for (const auto& [start, stop] : list)
        rows.push_back(SingleFleetRange(start, stop));
    return rows;
}

// Gives the prefixes only, so a comparison through it does not notice changed parameters; tests
// that care about FPP, MEP or L, M and S compare the rows themselves. No rows give an empty
// string.
QString shown(const FleetStructRows& rows)
{
    QStringList parts;
    for (const FleetStructRow& r : rows)
        parts << QStringLiteral("%1-%2").arg(r.start).arg(r.stop);
    return parts.join(QLatin1Char(' '));
}

} // namespace

// --- The fleet-structure grid ----------------------------------------------

TEST_F(FleetNumbering, PrefixEditsRenumberTheNeighbours)
{
    // One cell edit: column 0 is the start, 1 the stop. The rows still hold oldValue when the
    // function is called, and current is the row index it must return for the grid.
    struct Case {
        FleetStructRows before;
        int row, column, oldValue, newValue;
        const char* after;
        int current;
    };
    // Ranges must stay without gap or overlap after an edit. In the first case row 2 now starts at
    // 6, so row 1 must end at 5 and, starting at 6 before, becomes 5-5; row 0 then ends at 4. In
    // the second case row 1 becomes 0-0 and row 0 would need a stop of -1, so it goes. Where rows
    // before the edited one are deleted the expected current row is 0, even if the edited row ends
    // up at index 1.
    const Case cases[] = {
        // A start lowered: the rows before shrink to single ranges.
        {ranges({{0, 5}, {6, 8}, {9, 20}}), 2, 0, 9, 6, "0-4 5-5 6-20", 2},
        // ... and those pushed below prefix 0 are deleted.
        {ranges({{0, 0}, {1, 1}, {2, 9}}), 2, 0, 2, 1, "0-0 1-9", 0},
        // A stop raised: the rows after are pushed up.
        {ranges({{0, 9}, {10, 99}, {100, 127}}), 0, 1, 9, 120, "0-120 121-121 122-127", 0},
        // A start raised past its own stop.
        {ranges({{0, 9}, {10, 20}, {21, 127}}), 1, 0, 10, 25, "0-24 25-25 26-127", 1},
        // A stop lowered below its own start.
        {ranges({{0, 9}, {10, 19}, {20, 127}}), 1, 1, 19, 5, "0-4 5-5 6-127", 1},
        // A stop raised to 127 deletes every row after it.
        {ranges({{0, 9}, {10, 127}}), 0, 1, 9, 127, "0-127", 0},
        // The first row's start lowered, the last row's stop raised: nothing else.
        {ranges({{5, 9}, {10, 127}}), 0, 0, 5, 0, "0-9 10-127", 0},
        {ranges({{0, 9}, {10, 100}}), 1, 1, 100, 120, "0-9 10-120", 1},
        // Unchanged text: nothing moves.
        {ranges({{0, 9}, {10, 127}}), 1, 0, 10, 10, "0-9 10-127", 1},
        // A stop lowered until the rows before fall below prefix 0.
        {ranges({{0, 0}, {1, 1}, {2, 127}}), 1, 1, 1, 0, "0-0 1-127", 0},
    };
    for (const Case& c : cases) {
        // RenumberFleetRows changes the rows in place, so it works on a copy and the untouched
        // table can still be printed when a case fails.
        FleetStructRows rows = c.before;
        // The last argument says whether the scheme is ANN. It matters for an FPP edit, as the
        // next test shows; the prefix edits here all pass true.
        const int current = RenumberFleetRows(rows, c.row, c.column, c.oldValue, c.newValue, true);
        EXPECT_EQ(shown(rows), QString::fromLatin1(c.after)) << shown(c.before).toStdString();
        EXPECT_EQ(current, c.current) << shown(c.before).toStdString();
    }
}

// Column 2 is FPP. The two may not add up to more than 10 in a row, and the edited value wins: MEP
// gives way.
TEST_F(FleetNumbering, NewFppLowersMepOnlyUnderAnn)
{
    FleetStructRows rows{{0, 127, 5, 5, 0, 0, 0}};
    // The row stands at 5 + 5 = 10. With FPP raised to 8 there is 10 - 8 = 2 left for MEP.
    RenumberFleetRows(rows, 0, 2, 5, 8, true);
    EXPECT_EQ(rows[0].fpp, 8);
    EXPECT_EQ(rows[0].mep, 2);
    // The first call changed the row, so it is built again before the run without the ANN flag,
    // where MEP must keep its 5 although 8 + 5 is 13.
    rows = {{0, 127, 5, 5, 0, 0, 0}};
    RenumberFleetRows(rows, 0, 2, 5, 8, false);
    EXPECT_EQ(rows[0].mep, 5);
}

TEST_F(FleetNumbering, RowLimitsPerSchemeAndModel)
{
    struct Case {
        const char* scheme;
        const char* model;
        int limit;
    };
    // Each limit is the number of prefixes the model has, one row per prefix at the least: Medium
    // has 0 to 9, so 10 rows. An unknown ANN model gives 0, and under CPSX the model is ignored,
    // so "Small" still allows 128.
    for (const Case c : {Case{"Nokia ANN", "Small", 1}, Case{"Nokia ANN", "Medium", 10}, Case{"Nokia ANN", "Large", 100},
                         Case{"Nokia ANN", "Extended Large", 128}, Case{"Nokia ANN", "Huge", 0},
                         Case{"CPSX", "Small", 128}})
        EXPECT_EQ(FleetRowLimit(c.scheme, c.model), c.limit) << c.scheme << " " << c.model;
}

// What Add does depends on the current row: the last row is split if it covers several prefixes,
// or followed by the next prefix if it is a single one, while an earlier row gets a single range
// inserted after it. The result carries the new current row, the message of a refusal and whether
// a row was added.
TEST_F(FleetNumbering, AddSplitsAppendsOrRefuses)
{
    struct Case {
        FleetStructRows before;
        int current;
        const char* scheme;
        const char* model;
        const char* after;
        int newCurrent;
        const char* message;
    };
    // Traced: 0-127 is split into 0-0 and 1-127, and the current row stays 0. With 100-100 last,
    // 101-101 is appended and the current row stays 1. With 0-9 current before 10-127, 10-10 goes
    // in between, the old row starts at 11 and the current row moves on to 1. A refusal leaves
    // both the rows and the current row alone.
    const Case cases[] = {
        {{}, 0, "CPSX", "", "0-127", 0, ""},
        {ranges({{0, 127}}), 0, "CPSX", "", "0-0 1-127", 0, ""},
        {ranges({{0, 99}, {100, 100}}), 1, "CPSX", "", "0-99 100-100 101-101", 1, ""},
        // Not the last row: a single range after it, the rest moved up.
        {ranges({{0, 9}, {10, 127}}), 0, "Nokia ANN", "Extended Large", "0-9 10-10 11-127", 1, ""},
        {ranges({{0, 126}, {127, 127}}), 1, "CPSX", "", "0-126 127-127", 1,
         "The maximum limit for Prefixes (127) has been reached."},
        {ranges({{0, 0}}), 0, "Nokia ANN", "Small", "0-0", 0,
         "The maximum number of definitions is 1 for the Small numbering model"},
        {ranges({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}}), 3, "Nokia ANN",
         "Medium", "0-0 1-1 2-2 3-3 4-4 5-5 6-6 7-7 8-8 9-9", 3,
         "The maximum number of definitions is 10 for the Medium numbering model"},
        {ranges({{0, 0}}), 0, "Nokia ANN", "Medium", "0-0 1-1", 0, ""},
    };
    for (const Case& c : cases) {
        FleetStructRows rows = c.before;
        const FleetAddResult result = AddFleetRow(rows, c.current, c.scheme, c.model);
        EXPECT_EQ(shown(rows), QString::fromLatin1(c.after)) << c.after;
        EXPECT_EQ(result.current, c.newCurrent) << c.after;
        EXPECT_EQ(result.message, QString::fromLatin1(c.message)) << c.after;
        // An empty message stands for success, so the flag and the message must agree: a row is
        // added exactly when there is nothing to tell the user.
        EXPECT_EQ(result.added, *c.message == 0) << c.after;
    }
    // 128 rows under CPSX: no more.
    FleetStructRows full;
    // One row for each prefix from 0 to 127 reaches the limit. The current row is 5, not the last,
    // so the refusal comes from the count and not from the last stop being 127.
    for (int p = 0; p < 128; ++p)
        full.push_back(SingleFleetRange(p, p));
    // The text under CPSX names no numbering model, unlike the ANN texts in the table above.
    EXPECT_EQ(AddFleetRow(full, 5, "CPSX", "").message, "The maximum number of definitions is 128");
    EXPECT_EQ(full.size(), 128U);
}

TEST_F(FleetNumbering, InsertKeepsTheRowsBeforeAndMovesTheRest)
{
    FleetStructRows rows{{0, 9, 1, 2, 3, 4, 5}, {10, 127, 6, 1, 2, 3, 4}};
    // The second argument is the row to insert after, the third the prefix of the new single
    // range. The row that started at 10 has to make room and starts at 11.
    InsertFleetRow(rows, 0, 10);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0], (FleetStructRow{0, 9, 1, 2, 3, 4, 5}));
    EXPECT_EQ(rows[1], SingleFleetRange(10, 10));
    EXPECT_EQ(rows[2], (FleetStructRow{11, 127, 6, 1, 2, 3, 4})); // parameters travel with the range

    // Pushing 127-127 up would give prefix 128, beyond the highest one, so that row cannot be kept
    // and the count stays at two.
    rows = ranges({{0, 126}, {127, 127}});
    InsertFleetRow(rows, 0, 127);
    EXPECT_EQ(shown(rows), "0-126 127-127"); // the old last row is dropped
    // The push travels on from row to row: 5-5 becomes 6-6, which in turn makes 6-127 start at 7.
    rows = ranges({{0, 4}, {5, 5}, {6, 127}});
    InsertFleetRow(rows, 0, 5);
    EXPECT_EQ(shown(rows), "0-4 5-5 6-6 7-127"); // a single range pushed up stays single
}

TEST_F(FleetNumbering, DeleteClosesTheGap)
{
    struct Case {
        FleetStructRows before;
        int current;
        const char* after;
    };
    // The row after the deleted one takes over its start: without 0-9, the row 10-19 becomes 0-19.
    // Without 10-19, the row 20-127 becomes 10-127. A structure keeps at least one row, so a
    // single row is not deleted, and an empty table is accepted without change.
    const Case cases[] = {
        {ranges({{0, 9}, {10, 19}, {20, 127}}), 0, "0-19 20-127"},
        {ranges({{0, 9}, {10, 19}, {20, 127}}), 1, "0-9 10-127"},
        {ranges({{0, 9}, {10, 19}, {20, 127}}), 2, "0-9 10-19"}, // the last stop is left to the save
        {ranges({{0, 127}}), 0, "0-127"},
        {{}, 0, ""},
    };
    for (const Case& c : cases) {
        FleetStructRows rows = c.before;
        DeleteFleetRow(rows, c.current);
        EXPECT_EQ(shown(rows), QString::fromLatin1(c.after));
    }
}

TEST_F(FleetNumbering, LargeMediumSmallRepairs)
{
    // The three values must not fall from L to M to S, except that a 10 leaves no room for the
    // next sizes and these become 0. The flag smallRepaired is set for the silent repair of S
    // alone; when M is repaired too, the message tells it and the flag stays false.
    struct Case {
        int large, medium, small;
        int newMedium, newSmall;
        const char* message;
        bool smallRepaired;
    };
    // In the second case M 3 is below L 5, so both M and S become 5, although S 7 was not below L.
    // In the third case M 3 is fine for L 2 and only S 1 is raised to 3. The message texts are
    // compared letter by letter, double spaces included.
    const Case cases[] = {
        {10, 4, 6, 0, 0,
         "Either or both the fields M and S have invalid data: 4 and 6  respectively. They will both be set to 0.",
         false},
        {5, 3, 7, 5, 5, "The fields M and S have invalid data: 3 and 7 They will be set to 5.", false},
        {2, 3, 1, 3, 3, "", true}, // only S below M: repaired silently
        {2, 3, 7, 3, 7, "", false},
    };
    for (const Case& c : cases) {
        const LmsRepair r = RepairForLarge(c.large, c.medium, c.small);
        EXPECT_EQ(r.medium, c.newMedium) << c.large;
        EXPECT_EQ(r.small, c.newSmall) << c.large;
        EXPECT_EQ(r.message, QString::fromLatin1(c.message));
        EXPECT_EQ(r.smallRepaired, c.smallRepaired) << c.large;
    }
    // Arguments are L, M and S. The result is the value S must take, or nothing when S may stay: 3
    // is below M 4 and becomes 4, while 6 is left.
    EXPECT_EQ(RepairSmall(2, 10, 6), 0); // M 10: S becomes 0
    EXPECT_EQ(RepairSmall(2, 4, 3), 4);
    EXPECT_EQ(RepairSmall(2, 4, 6), std::nullopt);
    EXPECT_TRUE(shownTexts().isEmpty()); // the validators ran without their messages
}

TEST_F(FleetNumbering, SaveRulesPerSchemeAndModel)
{
    // These three texts are shared by several CPSX cases; the texts that name a model or a single
    // rule stand in the table itself.
    const QString start0 = "Fleet Structure must start at Prefix 0.";
    const QString oneHigher = "Start Prefix must be one higher than the Stop Prefix of the previous row.";
    const QString stopBelow = "Stop Prefix must be greater than or equal to Start Prefix.";
    struct Case {
        FleetStructRows rows;
        const char* scheme;
        const char* model;
        QStringList messages;
    };
    // The messages are gathered rather than stopped at the first, and their order counts. For 0-9,
    // 11-10, 11-127 the second row starts at 11 instead of 10 and stops below its start, which
    // gives two messages; the third row starts at 10 + 1 and adds none. L 4, M 3, S 5 fails on M,
    // while L 4, M 5, S 3 fails on S alone. Under MPT 1343 and ZVEI even 5-3, 9-9 passes, because
    // the structure is not tested there.
    const Case cases[] = {
        {ranges({{0, 4}, {5, 9}}), "Nokia ANN", "Medium", {}},
        {ranges({{0, 4}, {5, 8}}), "Nokia ANN", "Medium",
         {"The last Stop Prefix in the Fleet Structure must be 9 when Numbering Model is Medium."}},
        {ranges({{0, 98}}), "Nokia ANN", "Large",
         {"The last Stop Prefix in the Fleet Structure must be 99 when Numbering Model is Large."}},
        {ranges({{0, 126}}), "Nokia ANN", "Extended Large",
         {"The last Stop Prefix in the Fleet Structure must be 127 when Numbering Model is Extended Large."}},
        {ranges({{0, 1}}), "Nokia ANN", "Small",
         {"The last Stop Prefix in the Fleet Structure must be 0 when Numbering Model is Small."}},
        {{{0, 127, 6, 5, 0, 0, 0}}, "Nokia ANN", "Extended Large",
         {"The combined sum of FPP and MEP values in a row may not exceed 10."}},
        {ranges({{1, 127}}), "CPSX", "", {start0}},
        {ranges({{0, 9}, {11, 127}}), "CPSX", "", {oneHigher}},
        {ranges({{0, 9}, {11, 10}, {11, 127}}), "CPSX", "", {oneHigher, stopBelow}},
        {ranges({{0, 120}}), "CPSX", "", {"Last Stop Prefix must be 127."}},
        {{{0, 127, 0, 0, 11, 0, 0}}, "CPSX", "",
         {"Invalid Large value in Fleet Structure.", "Invalid Medium and/or Small value in Fleet Structure."}},
        {{{0, 127, 0, 0, 4, 3, 5}}, "CPSX", "", {"Invalid Medium and/or Small value in Fleet Structure."}},
        {{{0, 127, 0, 0, 4, 5, 3}}, "CPSX", "", {"Invalid Small value in Fleet Structure."}},
        {{{0, 127, 0, 0, 10, 0, 0}}, "CPSX", "", {}},
        {ranges({{5, 3}, {9, 9}}), "MPT 1343", "", {}},
        {ranges({{5, 3}, {9, 9}}), "ZVEI", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FleetStructureSaveMessages(c.rows, c.scheme, c.model), c.messages) << shown(c.rows).toStdString();
}

TEST_F(FleetNumbering, ColumnsAndHelpPerScheme)
{
    // Joins field and caption, so that one comparison covers the order of the columns, the field
    // each one reads and the heading shown.
    auto captions = [](const char* scheme) {
        QStringList list;
        for (const FleetGridColumn& c : FleetGridColumns(scheme))
            list << c.field + "=" + c.caption;
        return list;
    };
    EXPECT_EQ(captions("Nokia ANN"), QStringList({"StartPrefix=Prefix Start", "StopPrefix=Prefix Stop",
                                                  "ANN_FPP=FPP", "ANN_MEP=MEP"}));
    EXPECT_EQ(captions("CPSX"), QStringList({"StartPrefix=Prefix Start", "StopPrefix=Prefix Stop", "LMS_L=Large",
                                             "LMS_M=Medium", "LMS_S=Small"}));
    // A scheme without a fleet structure gets an empty list, not a default set of columns.
    EXPECT_TRUE(captions("ZVEI").isEmpty());
    EXPECT_EQ(FleetGridHelpContext("Nokia ANN", 3), 505019);
    EXPECT_EQ(FleetGridHelpContext("CPSX", 4), 505018);
    EXPECT_EQ(FleetGridHelpContext("MPT 1343", 0), 0);
}

// --- Number fields ------------------------------------------------------------

TEST_F(FleetNumbering, HighestNumbersAgainstTheFleetLimit)
{
    // L = 8100 - 2 x (F - 2000) + the lowest number of the length.
    struct Case {
        const char* scheme;
        const char* fleetNumber;
        const char* highest;
        bool refused;
    };
    // For fleet 6001 the limit is 8100 - 2 x 4001 + 200 = 298, so 298 passes and 299 is refused.
    // For 6050 it is 8100 - 8100 + 200 = 200. At 2001 the formula gives far more than the numbers
    // of that length, and the fixed ends 89 and 899 decide, or 79 and 799 under ZVEI. CPSX and
    // Nokia ANN are not held to these limits, so 999 passes.
    const Case individual[] = {
        {"MPT 1343", "6001", "250", false}, {"MPT 1343", "6001", "298", false}, {"MPT 1343", "6001", "299", true},
        {"MPT 1343", "6001", "300", true},  {"MPT 1343", "2001", "899", false}, {"MPT 1343", "2001", "900", true},
        {"MPT 1343", "2001", "89", false},  {"MPT 1343", "2001", "90", true},   {"ZVEI", "2001", "85", true},
        {"ZVEI", "2001", "79", false},      {"ZVEI", "2001", "800", true},      {"Number Presets", "6050", "200", false},
        {"Number Presets", "6050", "201", true}, {"CPSX", "2001", "999", false}, {"Nokia ANN", "2001", "999", false},
    };
    for (const Case& c : individual)
        EXPECT_EQ(ValidateHighestIndNumInFlt(c.highest, c.scheme, c.fleetNumber, false), c.refused)
            << c.scheme << " F " << c.fleetNumber << " H " << c.highest;
    // The lowest group numbers are 90 and 900. Fleet 6001 gives 98 + 900 = 998; fleet 6050 leaves
    // nothing above the lowest, so 90 and 900 pass while 91 and 901 are refused. ZVEI takes 999
    // where MPT 1343 stops at 998. With fleet number 0 even the lowest group number is refused.
    const Case group[] = {
        {"MPT 1343", "2351", "998", false}, {"MPT 1343", "2351", "999", true}, {"ZVEI", "2351", "999", false},
        {"MPT 1343", "6001", "998", false}, {"MPT 1343", "6001", "999", true}, {"MPT 1343", "6050", "90", false},
        {"MPT 1343", "6050", "91", true},
        {"MPT 1343", "6050", "900", false}, {"MPT 1343", "6050", "901", true}, {"MPT 1343", "2351", "99", false},
        {"MPT 1343", "0", "90", true},      {"CPSX", "2351", "999", false},
    };
    for (const Case& c : group)
        EXPECT_EQ(ValidateHighestGrpNumInFlt(c.highest, c.scheme, c.fleetNumber, false), c.refused)
            << c.scheme << " FG " << c.fleetNumber << " G " << c.highest;
}

TEST_F(FleetNumbering, CallRangesFollowTheHighestNumbers)
{
    // A stored call range before and after it follows a highest number. The result tells whether
    // either end was changed.
    struct Case {
        int highest, min, max;
        int newMin, newMax;
        bool changed;
    };
    // The range must have as many digits as the highest number and end no higher than it. A
    // highest number of 500 cuts 200-899 to 200-500 but leaves 200-400, which already fits. With
    // 50, the range 60-70 lies wholly above it, so the minimum falls back to 20 and the maximum to
    // 50.
    const Case individual[] = {
        {89, 200, 899, 20, 89, true},   // three digits to two
        {899, 20, 89, 200, 899, true},  // two digits to three
        {500, 200, 899, 200, 500, true},
        {500, 200, 400, 200, 400, false},
        {50, 60, 70, 20, 50, true},
        {89, 20, 89, 20, 89, false},
    };
    // Group ranges work in the same way from 90 or 900, with 0 as a case of its own: it empties
    // the range to 0-0. From there a highest number of 95 opens it again as 90-95.
    const Case group[] = {
        {0, 900, 998, 0, 0, true},     // no group numbering
        {99, 900, 998, 90, 99, true},
        {998, 90, 99, 900, 998, true},
        {95, 0, 0, 90, 95, true},      // groups come back
        {950, 900, 940, 900, 940, false},
        {0, 0, 0, 0, 0, false},
    };
    // Takes the rule as a function pointer, so the same checks serve both tables; the two rules
    // must therefore keep the same signature.
    const auto check = [](const auto& cases, bool (*follow)(int, int&, int&)) {
        for (const Case& c : cases) {
            // The rule writes through references, so each case hands it copies and the table stays
            // as it was.
            int min = c.min, max = c.max;
            EXPECT_EQ(follow(c.highest, min, max), c.changed) << c.highest << " " << c.min;
            EXPECT_EQ(min, c.newMin) << c.highest << " " << c.min;
            EXPECT_EQ(max, c.newMax) << c.highest << " " << c.min;
        }
    };
    check(individual, FollowIndividualRange);
    check(group, FollowGroupRange);
}

TEST_F(FleetNumbering, ZveiCapsAndTheGroupCap)
{
    struct Case {
        const char* scheme;
        const char* ind;
        const char* grp;
        const char* newInd;
        const char* newGrp;
    };
    // Under ZVEI an individual number is capped within its own length, 85 to 79 and 850 to 799,
    // and the group number 999 is allowed. Under the other schemes tried here the individual
    // number stays and the group number is capped at 998. Text that is no number, or empty, passes
    // through unchanged.
    for (const Case c : {Case{"ZVEI", "85", "999", "79", "999"}, Case{"ZVEI", "850", "99", "799", "99"},
                         Case{"ZVEI", "100", "99", "100", "99"}, Case{"MPT 1343", "85", "999", "85", "998"},
                         Case{"CPSX", "850", "999", "850", "998"}, Case{"ZVEI", "x", "", "x", ""}}) {
        QString ind = c.ind, grp = c.grp;
        CapHighestNumbers(c.scheme, ind, grp);
        EXPECT_EQ(ind, c.newInd) << c.scheme << " " << c.ind;
        EXPECT_EQ(grp, c.newGrp) << c.scheme << " " << c.grp;
    }
}

// --- ANN --------------------------------------------------------------------

TEST_F(FleetNumbering, PrefixReshapedForTheModel)
{
    struct Case {
        const char* model;
        const char* prefix;
        const char* reshaped;
        const char* fleetNumberPrefix;
    };
    // Medium keeps the last digit, so "123" becomes "3". Large pads to two digits and starts again
    // at "00" when given three, while Extended Large keeps "120". Small has no prefix at all. The
    // fleet number prefix is 200 plus the prefix, with an empty one counted as 0: 200 + 120 = 320.
    const Case cases[] = {
        {"Extended Large", "", "00", "200"}, {"Extended Large", "5", "05", "205"}, {"Extended Large", "12", "12", "212"},
        {"Extended Large", "120", "120", "320"}, {"Large", "", "00", "200"},      {"Large", "5", "05", "205"},
        {"Large", "05", "05", "205"},        {"Large", "120", "00", "200"},       {"Medium", "", "0", "200"},
        {"Medium", "5", "5", "205"},         {"Medium", "05", "5", "205"},        {"Medium", "123", "3", "203"},
        {"Small", "", "", "200"},            {"Small", "5", "", "200"},           {"Small", "05", "", "200"},
        {"Small", "120", "", "200"},
    };
    for (const Case& c : cases) {
        const QString reshaped = ReshapeAnnPrefix(c.model, c.prefix);
        EXPECT_EQ(reshaped, QString::fromLatin1(c.reshaped)) << c.model << " " << c.prefix;
        // Works on the reshaped prefix, not on the one typed: Medium with "123" gives 203 by way
        // of "3".
        EXPECT_EQ(FleetNumberPrefixOf(c.model, reshaped), QString::fromLatin1(c.fleetNumberPrefix))
            << c.model << " " << c.prefix;
    }
}

TEST_F(FleetNumbering, AnnFleetLeavingForMpt)
{
    // The expected pair is the individual and the group fleet number; no pair means that this ANN
    // fleet has no MPT counterpart.
    struct Case {
        int fleet, leadingDigit, fpp, mep;
        std::optional<std::pair<int, int>> numbers;
    };
    // Fleets 0 and 3 lie 400 numbers apart for each fleet: 2001 + 3 x 400 = 3201 and 2351 + 3 x
    // 400 = 3551. The mini case is written as a sum and comes to 5757 and 5827. With FPP 2, fleet
    // 15 falls between 10 and 20 and gives no pair.
    const Case cases[] = {
        {3, 0, 0, 0, std::pair{3201, 3551}},  // prefix "5", fleet 3: 205/3201/3551
        {0, 0, 0, 0, std::pair{2001, 2351}},  // an empty fleet counts as 0
        {25, 0, 2, 0, std::pair{3001, 3036}}, // no MEP: small
        {25, 0, 2, 1, std::pair{3001, 3036}}, // small
        {95, 3, 2, 1, std::pair{1924 + 3800 + 33, 2021 + 3800 + 6}}, // mini
        {15, 0, 2, 1, std::nullopt},          // between 10 and 10 FPP
    };
    for (const Case& c : cases) {
        const auto numbers = MptFleetNumbersOfAnn(c.fleet, c.leadingDigit, c.fpp, c.mep);
        // Stops the test when one side has a pair and the other has none, so the expected pair
        // read below is known to exist.
        ASSERT_EQ(numbers.has_value(), c.numbers.has_value()) << c.fleet;
        if (numbers) {
            EXPECT_EQ(numbers->individual, c.numbers->first) << c.fleet;
            EXPECT_EQ(numbers->group, c.numbers->second) << c.fleet;
        }
    }
    EXPECT_EQ(FleetNumberPrefixOf("Large", "5"), "205");
}

TEST_F(FleetNumbering, FleetSizeGivesTheHighestNumbers)
{
    struct Case {
        int fleet, fpp, mep;
        const char* size;
        int ind, grp;
    };
    // With FPP 2, fleets below 10 x 2 = 20 are large, so 15 and 19 are and 25 is not. With MEP 1,
    // fleet 95 falls among the mini fleets at the top, while 25 stays small.
    for (const Case c : {Case{15, 2, 1, "Large", 899, 998}, Case{25, 2, 1, "Small", 89, 99},
                         Case{95, 2, 1, "Mini", 41, 93}, Case{19, 2, 8, "Large", 899, 998}}) {
        // The size is passed on as text, so the names the first function returns must be ones the
        // second knows.
        const QString size = AnnFleetSizeOf(c.fleet, c.fpp, c.mep);
        EXPECT_EQ(size, c.size) << c.fleet;
        const auto numbers = AnnFleetNumbersOf(size);
        ASSERT_TRUE(numbers) << c.fleet;
        EXPECT_EQ(numbers->highestInd, c.ind);
        EXPECT_EQ(numbers->highestGrp, c.grp);
    }
    // A size without numbers gives an empty result instead of zeros, which a caller has to test
    // before reading it.
    EXPECT_FALSE(AnnFleetNumbersOf("Undetermined"));
}

// --- Stored rows ----------------------------------------------------------------

namespace {

// Gives each test a database file of its own with an empty structure table for network 2, the
// number the tests pass to the read and write functions.
class FleetStructureTable : public raluntest::RalunTest {
protected:
    void SetUp() override
    {
        RalunTest::SetUp();
        db = plat::dao::Database::Create(kvtest::FreshDir("fleetstruct") + "/f.db", {});
        db->Execute("CREATE TABLE System2FleetStructGridTable (ID INTEGER, StartPrefix INTEGER, StopPrefix INTEGER, "
                    "ANN_FPP INTEGER, ANN_MEP INTEGER, LMS_L INTEGER, LMS_M INTEGER, LMS_S INTEGER)");
    }
    void TearDown() override
    {
        // The database is closed before the base fixture cleans up.
        db.reset();
        RalunTest::TearDown();
    }
    std::unique_ptr<plat::dao::Database> db;
};

} // namespace

TEST_F(FleetStructureTable, RowsWrittenInOrderAndReadBack)
{
    const FleetStructRows rows{{0, 9, 1, 2, 3, 4, 5}, {10, 10, 0, 0, 0, 0, 0}, {11, 127, 6, 1, 2, 3, 4}};
    WriteFleetStructure(*db, 2, rows);
    EXPECT_EQ(ReadFleetStructure(*db, 2), rows);
    // A write replaces the stored rows: after three rows, writing one must leave one, not four.
    WriteFleetStructure(*db, 2, ranges({{0, 127}}));
    EXPECT_EQ(ReadFleetStructure(*db, 2), ranges({{0, 127}}));
}

TEST_F(FleetStructureTable, AFailedWriteLeavesTheRowsAsTheyWere)
{
    const FleetStructRows before = ranges({{0, 9}, {10, 127}});
    WriteFleetStructure(*db, 2, before);
    // The third row of the new set cannot be stored.
    db->Execute("CREATE TRIGGER refuse BEFORE INSERT ON System2FleetStructGridTable WHEN NEW.StartPrefix = 20 "
                "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    bool raised = false;
    try {
        // The new rows start at 0, 10 and 20, so the refusal comes after two of them have gone in.
        // The old rows can only survive if the removal and the inserts are undone together.
        WriteFleetStructure(*db, 2, ranges({{0, 9}, {10, 19}, {20, 127}}));
    } catch (const std::exception&) {
        raised = true;
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(ReadFleetStructure(*db, 2), before); // not emptied, not half written
}

// --- Unit ranges ------------------------------------------------------------

namespace {

// Adds the unit identity row and the group numbers of network 2. The starting values differ from
// the ones a conversion sets, so that a field left alone can be told from one written.
class UnitRanges : public FleetStructureTable {
protected:
    void SetUp() override
    {
        FleetStructureTable::SetUp();
        db->Execute("CREATE TABLE NonGridData (ID INTEGER, RadioUnitID INTEGER, RangeIndMin INTEGER, "
                    "RangeIndMax INTEGER, RangeGrpMin INTEGER, RangeGrpMax INTEGER)");
        db->Execute("INSERT INTO NonGridData VALUES (1, 0, 0, 0, 0, 0), (2, 250, 210, 800, 910, 990)");
        db->Execute("CREATE TABLE System2GroupGridTable (ID INTEGER, GroupNumber TEXT)");
        db->Execute("INSERT INTO System2GroupGridTable VALUES (1, '95'), (2, '920')");
        row = db->OpenRecordset("SELECT * FROM NonGridData ORDER BY ID");
        // UpdateRadioUnitRanges works on the row the recordset stands on; without this step it
        // would be the row of network 1.
        row->MoveNext(); // network 2
    }
    void TearDown() override
    {
        // The recordset belongs to the database, so it has to go before the base class closes
        // that.
        row.reset();
        FleetStructureTable::TearDown();
    }
    QString unit()
    {
        // Reads through a new recordset instead of row, so the result shows what was stored and
        // not what is still held in an edit. The order is unit, individual minimum and maximum,
        // group minimum and maximum.
        const auto rs = db->OpenRecordset("SELECT RadioUnitID, RangeIndMin, RangeIndMax, RangeGrpMin, RangeGrpMax "
                                          "FROM NonGridData WHERE ID = 2");
        QStringList v;
        for (int i = 0; i < 5; ++i)
            v << rs->Field(i).toString();
        return v.join('|');
    }
    QString groups()
    {
        const auto rs = db->OpenRecordset("SELECT GroupNumber FROM System2GroupGridTable ORDER BY ID");
        QStringList v;
        for (; !rs->Eof(); rs->MoveNext())
            v << rs->Field(0).toString();
        return v.join('|');
    }
    // The CPSX highest numbers of the fleet in the stored structure.
    std::pair<int, int> lmsHighest(int prefix, int fleet)
    {
        // Reads the structure as stored at that moment. Tests must call this after the update,
        // since the update may change the last stop. Ordering by rowid keeps the rows in the order
        // they were written.
        const auto rs = db->OpenRecordset("SELECT * FROM System2FleetStructGridTable ORDER BY rowid");
        return {GetLMSFleetBase(*rs, static_cast<int16_t>(prefix), static_cast<int16_t>(fleet)),
                GetLMSIdentBase(*rs, static_cast<int16_t>(prefix), static_cast<int16_t>(fleet))};
    }
    std::unique_ptr<plat::dao::Recordset> row;
};

FleetIdentityBoxes boxes(const char* prefix, const char* fleet)
{
    // In order: prefix, fleet number, highest individual number, fleet group number, highest group
    // number, dispatcher and emergency numbers. The tests vary the first two and look for changes
    // in the others.
    return {prefix, fleet, "899", "2351", "998", "250", "260"};
}

} // namespace

TEST_F(UnitRanges, AnMptFleetEnteringCpsx)
{
    WriteFleetStructure(*db, 2, {{0, 99, 0, 0, 2, 5, 8}});
    // Fleet number 2001 lies in the MPT range, which marks the identity as not yet converted. It
    // becomes CPSX fleet 20, and unit, groups and prime numbers start afresh.
    FleetIdentityBoxes b = boxes("200", "2001");
    UpdateRadioUnitRanges(*db, 2, *row, "CPSX", b);
    EXPECT_EQ(ReadFleetStructure(*db, 2), (FleetStructRows{{0, 127, 0, 0, 2, 5, 8}})); // the last stop made 127
    const auto [ind, grp] = lmsHighest(200, 20);
    EXPECT_EQ(b.fleetIndNumber, "20");
    EXPECT_EQ(b.fleetGrpNumber, "");
    EXPECT_EQ(b.primeDesp, "0");
    EXPECT_EQ(b.primeEmerg, "0");
    EXPECT_EQ(b.highestInd, QString::number(ind));
    EXPECT_EQ(b.highestGrp, QString::number(grp));
    EXPECT_EQ(unit(), QStringLiteral("200|200|%1|900|%2").arg(ind).arg(grp));
    EXPECT_EQ(groups(), "0|0");
}

TEST_F(UnitRanges, ACpsxFleetOutsideTheMptRangeKeepsUnitAndGroups)
{
    WriteFleetStructure(*db, 2, {{0, 127, 0, 0, 2, 5, 8}});
    // 7000 lies outside the MPT range, so nothing is converted. The two highest numbers still
    // follow the structure, which moves the range ends, while the unit 250 and the minimums 210
    // and 910 stay.
    FleetIdentityBoxes b = boxes("200", "7000");
    UpdateRadioUnitRanges(*db, 2, *row, "CPSX", b);
    const auto [ind, grp] = lmsHighest(200, 7000);
    EXPECT_EQ(b.fleetIndNumber, "7000");
    EXPECT_EQ(b.fleetGrpNumber, "");
    EXPECT_EQ(b.primeDesp, "250");
    EXPECT_EQ(unit(), QStringLiteral("250|210|%1|910|%2").arg(ind).arg(grp));
    EXPECT_EQ(groups(), "95|920");
}

TEST_F(UnitRanges, ACpsxFleetLeavingCpsx)
{
    // Fleet 20 is a CPSX number, and that under an MPT scheme sets off the way back: fleet 2001
    // with two-digit units from 20 to 89, and no group numbering until the user enters it.
    FleetIdentityBoxes b = boxes("200", "20");
    UpdateRadioUnitRanges(*db, 2, *row, "MPT 1343", b);
    EXPECT_EQ(b.fleetIndNumber, "2001");
    EXPECT_EQ(b.highestInd, "89");
    EXPECT_EQ(b.fleetGrpNumber, "0");
    EXPECT_EQ(b.highestGrp, "0");
    EXPECT_EQ(b.primeDesp, "0");
    EXPECT_EQ(b.primeEmerg, "0");
    EXPECT_EQ(unit(), "20|20|89|0|0");
    EXPECT_EQ(groups(), "0|0");
}

TEST_F(UnitRanges, AnMptFleetOutsideCpsxChangesNothing)
{
    // The schemes share one stored row without a reset between them; this works because no run may
    // change anything.
    for (const char* scheme : {"Nokia ANN", "MPT 1343", "ZVEI"}) {
        FleetIdentityBoxes b = boxes("200", "2001");
        UpdateRadioUnitRanges(*db, 2, *row, scheme, b);
        EXPECT_EQ(b.fleetIndNumber, "2001") << scheme;
        EXPECT_EQ(b.fleetGrpNumber, "2351") << scheme;
        EXPECT_EQ(unit(), "250|210|800|910|990") << scheme;
        EXPECT_EQ(groups(), "95|920") << scheme;
    }
}

TEST_F(UnitRanges, AFleetNumberThatIsNoNumberFails)
{
    FleetIdentityBoxes b = boxes("200", "x");
    // Stays 0 if nothing is thrown, so a missing error fails the check below. Error 13 is the
    // Visual Basic type mismatch, and it must come before anything is stored.
    long number = 0;
    try {
        UpdateRadioUnitRanges(*db, 2, *row, "MPT 1343", b);
    } catch (const plat::VbError& e) {
        number = e.number();
    }
    EXPECT_EQ(number, 13);
    EXPECT_EQ(unit(), "250|210|800|910|990");
}

TEST_F(FleetNumbering, ARowChangeRechecksTheRadiosFleet)
{
    const FleetStructRows rows{{0, 4, 0, 10, 0, 0, 0}, {5, 9, 2, 1, 0, 0, 0}, {10, 127, 0, 0, 0, 0, 0}};
    // The prefix comes as the text of its box: "7" falls in 5-9. A prefix that no row covers gives
    // no row, which differs from an empty box.
    EXPECT_EQ(FleetRowHoldingPrefix(rows, "7"), rows[1]);
    EXPECT_EQ(FleetRowHoldingPrefix(rows, ""), rows[0]); // no prefix: prefix 0
    EXPECT_EQ(FleetRowHoldingPrefix(ranges({{0, 9}}), "50"), std::nullopt);

    struct Case {
        int prefix, fleet;
        FleetStructRow changed;
        std::optional<std::pair<int, int>> highest;
    };
    // After a row is edited, the radio's highest numbers change only if its prefix lies in that
    // row. Fleet 15 is small with FPP 1, since 15 is not below 10, and large with FPP 2, since it
    // is below 20. Prefix 12 is outside 5-9, so the numbers are left alone.
    const Case cases[] = {
        {7, 15, {5, 9, 1, 1, 0, 0, 0}, std::pair{89, 99}},   // small
        {7, 15, {5, 9, 2, 1, 0, 0, 0}, std::pair{899, 998}}, // FPP raised: large
        {7, 95, {5, 9, 2, 1, 0, 0, 0}, std::pair{41, 93}},   // mini
        {12, 15, {5, 9, 2, 1, 0, 0, 0}, std::nullopt},       // another prefix's row
    };
    for (const Case& c : cases) {
        const auto highest = RecheckHighestNumbers(c.prefix, c.fleet, c.changed);
        ASSERT_EQ(highest.has_value(), c.highest.has_value()) << c.fleet;
        if (highest) {
            EXPECT_EQ(highest->individual, c.highest->first) << c.fleet;
            EXPECT_EQ(highest->group, c.highest->second) << c.fleet;
        }
    }
}
