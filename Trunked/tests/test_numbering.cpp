// The numbering arithmetic of the ANN and LMS (CPSX) dialling schemes.
#include "ValidationTestSupport.h"

#include "validation/Numbering.h"

using namespace ralun;
using raluntest::FailureOf;

namespace {

// Checks the arithmetic that turns dialled numbers into prefixes and idents and back, for two
// numbering schemes. Tests load rows through fleetStructure, in the order start prefix, stop
// prefix, FPP, MEP and the large, medium and small boundaries. The ANN functions find these rows
// by themselves, while the LMS lookups are handed g_rsFleetStructGrid. Errors surface in two ways:
// trapping ANN procedures show a message that shownTexts keeps until clearBoxes, and other
// functions let the error reach the caller, where FailureOf turns it into a number, 0 for none. An
// empty shownTexts is therefore part of the expected result.
class AnnNumbering : public raluntest::ValidationTest {};
class LmsNumbering : public raluntest::ValidationTest {};

} // namespace

// --- ANN ---------------------------------------------------------------------

TEST_F(AnnNumbering, FleetSizeFollowsFppAndMep)
{
    struct Case {
        const char* fleet;
        const char* size;
    };
    // FPP and MEP count tens of fleets. FPP 2 makes fleets below 2 x 10 = 20 large, and MEP 1
    // makes the last ten, from 100 - 10 = 90, mini. The pairs 19/20 and 89/90 sit on either side
    // of the two limits.
    for (const Case& c : {Case{"15", "Large"}, Case{"19", "Large"}, Case{"20", "Small"}, Case{"25", "Small"},
                          Case{"89", "Small"}, Case{"90", "Mini"}, Case{"95", "Mini"}})
        EXPECT_EQ(ReturnFleetSize("5", c.fleet, 2, 1), c.size) << c.fleet;

    // FPP -1: the prefix's row of the fleet structure decides.
    fleetStructure({{0, 4, 0, 10, 0, 0, 0}, {5, 9, 2, 1, 0, 0, 0}});
    EXPECT_EQ(ReturnFleetSize("7", "15", -1, -1), "Large");
    EXPECT_EQ(ReturnFleetSize("7", "95", -1, -1), "Mini");
    // MEP 10 in the first row puts the start of the mini fleets at 100 - 10 x 10 = 0, so even
    // fleet 15 is mini. An empty prefix counts as 0 and so lands in that row.
    EXPECT_EQ(ReturnFleetSize("", "15", -1, -1), "Mini"); // prefix 0: every fleet is mini
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(AnnNumbering, FppAndMepOfTheFirstRowReachingThePrefix)
{
    // The four FPP and MEP values all differ, so a wrong row or a swapped column changes the
    // answer.
    fleetStructure({{0, 4, 3, 2, 0, 0, 0}, {5, 9, 1, 4, 0, 0, 0}});
    const auto startBefore = g_rsFleetStructGrid->AbsolutePosition();
    EXPECT_EQ(GetFPP(""), "3");
    EXPECT_EQ(GetFPP(" "), "3");
    EXPECT_EQ(GetFPP("5"), "1");
    EXPECT_EQ(GetMEP("9"), "4");
    EXPECT_EQ(GetFPP("10"), "0"); // above every row's stop prefix
    EXPECT_EQ(GetMEP("10"), "0");
    EXPECT_EQ(g_rsFleetStructGrid->AbsolutePosition(), startBefore); // read through a clone
    fleetStructure({});
    // An empty fleet structure gives "0" without a message, the same answer as a prefix beyond the
    // last row.
    EXPECT_EQ(GetFPP("3"), "0");
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(AnnNumbering, AnnNumberToIdent)
{
    struct Case {
        const char *size, *lead, *fleet, *unit, *ident;
    };
    // A large fleet spans 800 idents from unit 200: 1 x 800 + 200 - 198 = 802. Small and mini
    // fleets span 80 from unit 20: 25 x 80 + 20 - 18 = 2002. Mini fleets share one span by leading
    // digit: with 7, unit 41 reaches offset 23 (90 x 80 + 23 = 7223), and 8 carries on at offset
    // 24, so 95 x 80 + 24 = 7624.
    const Case cases[] = {
        {"Small", "", "25", "20", "2002"}, {"Mini", "8", "95", "20", "7624"}, {"Mini", "8", "95", "90", "7674"},
        {"Mini", "7", "90", "41", "7223"}, {"Large", "", "1", "200", "802"},  {"Large", "", "1", "999", "1601"},
        {"Large", "", "0", "200", "2"},
    };
    for (const Case& c : cases) {
        QString prefix, ident = "unset";
        ANN2PrefixIdent(c.size, c.lead, "5", c.fleet, c.unit, prefix, ident);
        EXPECT_EQ(prefix, "5");
        EXPECT_EQ(ident, c.ident) << c.size << " " << c.fleet << " " << c.unit;
    }
    QString prefix, ident = "unset";
    ANN2PrefixIdent("Undetermined", "7", "5", "1", "20", prefix, ident);
    // A size that is none of the three leaves the ident as it was and shows no message, so a
    // caller must preset it.
    EXPECT_EQ(ident, "unset");

    // The unit does not move the base: 250 still gives the ident of unit 200, and 30 that of unit
    // 20.
    EXPECT_EQ(GetIBI("Large", "", "5", "1", "250"), "802");
    EXPECT_EQ(GetIBI("Small", "", "5", "25", "30"), "2002");
    // The group base belongs to the first group number, 900 in a large fleet (800 + 900 - 198 =
    // 1502) and 90 in a mini one.
    EXPECT_EQ(GetGBI("Large", "", "5", "1", "250"), "1502");
    EXPECT_EQ(GetGBI("Mini", "8", "5", "95", "25"), "7674");
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(AnnNumbering, SixteenBitOverflowIsAReportedFailure)
{
    // Fleet 41 of a large fleet: 41 x 800 does not fit 16 bits.
    QString prefix, ident = "unset";
    ANN2PrefixIdent("Large", "", "5", "41", "200", prefix, ident);
    EXPECT_EQ(ident, "unset");
    // This has to be an ASSERT, because the next lines index the first text and would read past an
    // empty list.
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("Overflow")) << shownTexts()[0].toStdString();
    EXPECT_TRUE(shownTexts()[0].contains("ANN.ANN2PrefixIdent Function"));
    clearBoxes();

    // A trapped failure in a function that returns text yields an empty string, which is none of
    // the three sizes.
    EXPECT_EQ(ReturnFleetSize("5", "500", 2, 1), "");
    EXPECT_TRUE(shownTexts().join("").contains("ANN.ReturnFleetSize Function"));
    clearBoxes();

    // Without a trap of their own the fleet numbers pass it on.
    EXPECT_EQ(FailureOf([] { GetFirstFleetIdent("", "5", "99", 2, 1); }), 0);
    // FPP 10 makes fleet 90 a large one, and 90 x 400 = 36000 exceeds 32767. Fleet 99 in the check
    // before is mini without a leading digit, which is answered as fleet 0 and raises nothing.
    EXPECT_EQ(FailureOf([] { GetFirstFleetIdent("", "5", "90", 10, 0); }), plat::ErrNo::Overflow);

    // In a debug run the trapping procedures pass the failure on as well.
    g_DebugMode = true;
    EXPECT_EQ(FailureOf([] {
                  QString p, i;
                  ANN2PrefixIdent("Large", "", "5", "41", "200", p, i);
              }),
              plat::ErrNo::Overflow);
    // The flag is global and changes how errors travel, so it must be put back. The checks before
    // it are EXPECTs, which let the test run on to this line even when they fail.
    g_DebugMode = false;
}

TEST_F(AnnNumbering, Mpt1343FleetNumbers)
{
    struct Case {
        const char *lead, *fleet;
        const char *first, *last;
    };
    // FPP 2, MEP 1: fleets 0 and 1 large, 20 to 89 small, 90 to 99 mini.
    const Case cases[] = {
        {"", "0", "2001", "2351"},   {"", "1", "2401", "2751"},   {"", "20", "2801", "2836"},
        {"7", "90", "5601", "5635"}, {"8", "90", "5612", "5637"}, {"9", "95", "5823", "5839"},
        {"", "95", "2001", "2351"}, // a mini fleet needs its leading digit
    };
    // First numbers start at 2001 and advance by 400 per large fleet (2001 + 400 = 2401) or 40 per
    // other fleet (2001 + 20 x 40 = 2801). Mini fleets share one step of 40: offset 0 for leading
    // digit 7, 11 for 8 and 22 for 9, so 9 with fleet 95 gives 2001 + 3800 + 22 = 5823. Their
    // ranges overlap: 7 ends at 5635, beyond the 5612 where 8 begins.
    for (const Case& c : cases) {
        EXPECT_EQ(GetFirstFleetIdent(c.lead, "5", c.fleet, 2, 1), c.first) << c.fleet << c.lead;
        EXPECT_EQ(GetLastFleetIdent(c.lead, "5", c.fleet, 2, 1), c.last) << c.fleet << c.lead;
    }
}

TEST_F(AnnNumbering, Mpt1343NumberToAnn)
{
    // Prefix 5: FPP 0, MEP 1; prefix 0: FPP 0, MEP 2.
    fleetStructure({{0, 0, 0, 2, 0, 0, 0}, {1, 9, 0, 1, 0, 0, 0}});
    struct Case {
        const char *prefix, *fleet, *unit;
        const char *model, *size, *lead, *annPrefix, *annFleet, *annUnit;
    };
    // The ANN prefix is the dialled one less 200, and the fleet is (2041 - 2001) / 40 = 1. In a
    // mini fleet the remainder picks the leading digit: 5612 leaves 11, hence 8, and 5623 leaves
    // 22, hence 9. 2076 leaves 35, the last number of fleet 1, and is matched with group number
    // 95. A number that fits nowhere falls back to model Small, no prefix, fleet 00 and unit 20.
    const Case cases[] = {
        {"205", "2041", "25", "Medium", "Small", "7", "5", "01", "25"},
        {"205", "2042", "25", "Small", "Small", "7", "", "00", "20"}, // off a fleet boundary
        {"205", "5612", "25", "Medium", "Mini", "8", "5", "90", "25"},
        {"205", "5623", "30", "Medium", "Mini", "9", "5", "90", "30"},
        {"205", "2041", "150", "Medium", "Small", "7", "5", "01", "20"}, // small fleet: 3-digit unit becomes 20
        {"205", "2076", "95", "Medium", "Small", "7", "5", "01", "95"},  // a group number
        {"205", "2035", "95", "Small", "Small", "7", "", "00", "20"},    // group fleet number undetermined
    };
    for (const Case& c : cases) {
        QString model, size, lead, annPrefix, annFleet, unit;
        Convert1343toANN(c.prefix, c.fleet, c.unit, model, size, lead, annPrefix, annFleet, unit);
        const std::string at = std::string(c.fleet) + "/" + c.unit;
        EXPECT_EQ(model, c.model) << at;
        EXPECT_EQ(size, c.size) << at;
        EXPECT_EQ(lead, c.lead) << at;
        EXPECT_EQ(annPrefix, c.annPrefix) << at;
        EXPECT_EQ(annFleet, c.annFleet) << at;
        EXPECT_EQ(unit, c.annUnit) << at;
    }

    // Large fleets (FPP 3 for prefix 12): a unit below 200 becomes 200.
    fleetStructure({{0, 0, 1, 0, 0, 0, 0}, {1, 20, 3, 0, 0, 0, 0}});
    QString model, size, lead, annPrefix, annFleet, unit;
    // 2401 - 2001 = 400 is exactly one large step, hence fleet 1 of prefix 12.
    Convert1343toANN("212", "2401", "25", model, size, lead, annPrefix, annFleet, unit);
    EXPECT_EQ(model, "Large");
    EXPECT_EQ(size, "Large");
    EXPECT_EQ(annPrefix, "12");
    EXPECT_EQ(annFleet, "1");
    EXPECT_EQ(unit, "200");
    // Not on a large-fleet boundary: prefix 0, whose FPP is not 0.
    Convert1343toANN("212", "2402", "300", model, size, lead, annPrefix, annFleet, unit);
    EXPECT_EQ(size, "Large");
    EXPECT_EQ(annPrefix, "");
    EXPECT_EQ(annFleet, "0");
    // The fallback takes its size from the row of prefix 0. FPP 1 there makes fleet 0 large, so
    // the unit is reset to 200, not 20, and the 300 passed in is dropped.
    EXPECT_EQ(unit, "200");
    EXPECT_EQ(model, "Small");
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(AnnNumbering, Mpt1327IdentToAnn)
{
    // Prefix 5: FPP 0, MEP 1; prefix 0: FPP 2.
    fleetStructure({{0, 0, 2, 0, 0, 0, 0}, {1, 9, 0, 1, 0, 0, 0}, {10, 127, 3, 1, 0, 0, 0}});
    struct Case {
        const char *prefix, *ident, *model;
        const char *size, *lead, *annPrefix, *fleet, *number;
    };
    // This reverses ANN2PrefixIdent: 7674 = 95 x 80 + 74, the first group of leading digit 8. The
    // model decides only how the prefix is written: nothing for Small, the last digit for Medium
    // (12 gives 2), two digits for Large (5 gives 05).
    const Case cases[] = {
        {"5", "7674", "Medium", "Mini", "8", "5", "95", "90"},
        {"5", "7624", "Medium", "Mini", "8", "5", "95", "20"},
        {"5", "2002", "Medium", "Small", "7", "5", "25", "20"},
        {"5", "2002", "Large", "Small", "7", "05", "25", "20"},
        {"5", "2002", "Small", "Small", "7", "", "25", "20"},
        {"12", "802", "Medium", "Large", "7", "2", "1", "200"},
        {"12", "802", "Extended Large", "Large", "7", "12", "1", "200"},
        // The last ident of a large fleet (number 999) and an ident below 2
        // fit no fleet: prefix 0, whose FPP is 2.
        {"12", "801", "Large", "Large", "7", "00", "0", "900"},
        {"12", "1", "Extended Large", "Large", "7", "00", "0", "900"},
    };
    for (const Case& c : cases) {
        QString size, lead, annPrefix, fleet, number;
        Convert1327GroupToANN(c.prefix, c.ident, c.model, size, lead, annPrefix, fleet, number);
        const std::string at = std::string(c.prefix) + "/" + c.ident + "/" + c.model;
        EXPECT_EQ(size, c.size) << at;
        EXPECT_EQ(lead, c.lead) << at;
        EXPECT_EQ(annPrefix, c.annPrefix) << at;
        EXPECT_EQ(fleet, c.fleet) << at;
        EXPECT_EQ(number, c.number) << at;
    }
    EXPECT_TRUE(shownTexts().isEmpty());
}

// --- LMS -----------------------------------------------------------------------

TEST_F(LmsNumbering, ClassOfAFleetFromTheBoundaries)
{
    struct Case {
        int large, medium, small;
        int fleetFrom, fleetTo, lmsClass;
    };
    // A boundary counts blocks of 810 idents, and a block takes 2, 2, 3 or 6 fleets in classes 1
    // to 4. With 3, 5, 7, class 2 runs from fleet 20 + 3 x 2 = 26 to 20 + 5 x 2 - 1 = 29, and
    // class 3 from 20 + 5 x 3 = 35 to 40. Fleets in the gaps, such as 30 to 34, have class 0. A
    // boundary of 10 uses up all 8100 idents, so no later class has fleets.
    const Case cases[] = {
        {3, 5, 7, 20, 25, 1},   {3, 5, 7, 26, 29, 2},   {3, 5, 7, 30, 34, 0},   {3, 5, 7, 35, 40, 3},
        {3, 5, 7, 41, 61, 0},   {3, 5, 7, 62, 79, 4},   {3, 5, 7, 80, 80, 0},   {3, 5, 7, 19, 19, 0},
        {10, 0, 0, 20, 39, 1},  {10, 0, 0, 40, 79, 0},  {0, 0, 0, 20, 79, 4},   {0, 10, 0, 20, 39, 2},
        {0, 10, 0, 40, 79, 0},
    };
    for (const Case& c : cases) {
        // Dialled prefix 215 means prefix 15, the second row. The first row has other boundaries,
        // so reading it by mistake would change classes.
        fleetStructure({{0, 9, 0, 0, 1, 1, 1}, {10, 20, 0, 0, c.large, c.medium, c.small}});
        for (int fleet = c.fleetFrom; fleet <= c.fleetTo; ++fleet)
            EXPECT_EQ(GetLMSFleetClass(g_rsFleetStructGrid, 215, fleet), c.lmsClass)
                << c.large << "," << c.medium << "," << c.small << " fleet " << fleet;
    }
}

TEST_F(LmsNumbering, IdentsAndDialledNumbers)
{
    fleetStructure({{0, 20, 0, 0, 3, 5, 7}});
    struct Case {
        int ident, fleet, unit;
    };
    // A class 1 block fills two fleets: 700 units (200 to 899) and 100 groups (900 to 999) in the
    // first, 10 groups in the second, 810 together. Ident 810 is thus 21/909, and 811 opens fleet
    // 22. A class 2 fleet holds 354 units and 51 groups: 2431 + 354 = 2785 is its first group, and
    // 2431 + 405 = 2836 opens fleet 27.
    const Case cases[] = {
        {1, 20, 200},    {700, 20, 899},  {701, 20, 900},  {800, 20, 999},  {801, 21, 900},
        {810, 21, 909},  {811, 22, 200},  {2430, 25, 909}, {2431, 26, 200}, {2784, 26, 553},
        {2785, 26, 900}, {2836, 27, 200}, {4051, 35, 200}, {5671, 62, 200}, {8100, 79, 916},
    };
    for (const Case& c : cases) {
        int16_t fleet = 0, unit = 0;
        // The boundaries come in as arguments here, while ConvertLMSNumber reads them from the
        // row. Both must be the same 3, 5, 7 for the way back to match.
        GetLMSRangeLimits(c.ident, fleet, unit, 3, 5, 7);
        EXPECT_EQ(fleet, c.fleet) << c.ident;
        EXPECT_EQ(unit, c.unit) << c.ident;
        EXPECT_EQ(ConvertLMSNumber(g_rsFleetStructGrid, 205, c.fleet, c.unit), c.ident) << c.ident;
    }
}

TEST_F(LmsNumbering, EveryIdentConvertsBack)
{
    struct Bounds {
        int large, medium, small;
    };
    for (const Bounds& b : {Bounds{3, 5, 7}, Bounds{10, 0, 0}, Bounds{0, 0, 0}, Bounds{0, 10, 0}, Bounds{2, 4, 9}}) {
        fleetStructure({{0, 0, 0, 0, b.large, b.medium, b.small}});
        // The first set is walked ident by ident, the others in steps of 7. As 7 shares no factor
        // with 810, the samples fall on different places from block to block.
        for (int16_t ident = 1; ident <= 8100; ident = static_cast<int16_t>(ident + (b.large == 3 ? 1 : 7))) {
            int16_t fleet = 0, unit = 0;
            GetLMSRangeLimits(ident, fleet, unit, b.large, b.medium, b.small);
            ASSERT_EQ(ConvertLMSNumber(g_rsFleetStructGrid, 200, fleet, unit), ident)
                << b.large << "," << b.medium << "," << b.small << " ident " << ident << " fleet " << fleet
                << " unit " << unit;
        }
    }
}

TEST_F(LmsNumbering, NumbersThatAFleetDoesNotHave)
{
    fleetStructure({{0, 0, 0, 0, 3, 5, 7}});
    struct Case {
        int fleet, unit;
    };
    // Each pair lies just outside what its fleet holds: 21 has only groups 900 to 909, units of
    // fleet 26 end at 553 and its groups at 950, fleet 30 has no class, and groups of fleet 79 end
    // at 916.
    for (const Case& c : {Case{21, 910}, Case{21, 200}, Case{20, 199}, Case{20, 1000}, Case{26, 951}, Case{26, 554},
                          Case{30, 200}, Case{79, 917}})
        EXPECT_EQ(ConvertLMSNumber(g_rsFleetStructGrid, 200, c.fleet, c.unit), -1) << c.fleet << "/" << c.unit;
}

TEST_F(LmsNumbering, HighestNumbersOfAFleetLeaveTheRowAlone)
{
    fleetStructure({{0, 0, 0, 0, 3, 5, 7}, {1, 1, 0, 0, 2, 4, 6}});
    g_rsFleetStructGrid->MoveFirst();
    g_rsFleetStructGrid->MoveNext();
    struct Case {
        int fleet, fleetBase, identBase;
    };
    // The results are the highest unit and the highest group number: 199 + 354 = 553 and 899 + 51
    // = 950 for fleet 26. A fleet without a class adds nothing and gives 199 and 899, one below
    // the first number of either kind.
    for (const Case& c : {Case{20, 899, 999}, Case{21, 899, 909}, Case{26, 553, 950}, Case{35, 435, 933},
                          Case{62, 317, 916}, Case{30, 199, 899}}) {
        EXPECT_EQ(GetLMSFleetBase(g_rsFleetStructGrid, 200, c.fleet), c.fleetBase) << c.fleet;
        EXPECT_EQ(GetLMSIdentBase(g_rsFleetStructGrid, 200, c.fleet), c.identBase) << c.fleet;
    }
    // Positions count from 0, so 1 is the second row, chosen above. The lookups needed the first
    // row and must not leave the caller's record set there.
    EXPECT_EQ(g_rsFleetStructGrid->AbsolutePosition(), 1);
}

TEST_F(LmsNumbering, CountsOfTheLastMatchingRow)
{
    fleetStructure({{0, 10, 0, 0, 1, 2, 3}, {5, 6, 0, 0, 4, 5, 6}, {20, 30, 0, 0, 7, 8, 9}});
    struct Case {
        int prefix, large, medium, small;
    };
    // Prefix 5 lies in both of the first two rows, and the later one wins, unlike GetFPP, which
    // stops at the first. No matching row gives -1, since 0 is a valid boundary.
    for (const Case& c : {Case{200, 1, 2, 3}, Case{205, 4, 5, 6}, Case{210, 1, 2, 3}, Case{215, -1, -1, -1},
                          Case{230, 7, 8, 9}}) {
        int16_t l = 0, m = 0, s = 0;
        GetLMSCounts(g_rsFleetStructGrid, c.prefix, l, m, s);
        EXPECT_EQ(l, c.large) << c.prefix;
        EXPECT_EQ(m, c.medium) << c.prefix;
        EXPECT_EQ(s, c.small) << c.prefix;
        EXPECT_EQ(IsLMSPrefixDefined(g_rsFleetStructGrid, c.prefix), c.large != -1) << c.prefix;
    }
    fleetStructure({});
    int16_t l = 0, m = 0, s = 0;
    GetLMSCounts(g_rsFleetStructGrid, 200, l, m, s);
    EXPECT_EQ(l, -1);
}

TEST_F(LmsNumbering, DialledNumberForms)
{
    // Prefix 5 (dialled 205) holds classes; prefix 6 holds none.
    fleetStructure({{5, 5, 0, 0, 3, 5, 7}});
    struct Case {
        int number;
        const char* kind;
        bool valid;
    };
    // The digit count selects the form: three digits are a number in the caller's own fleet, five
    // add the fleet (21 909), and eight add the dialled prefix as well (205 21 905). Other lengths
    // are refused. Units and groups part at 900, and the kind is accepted in either case.
    const Case cases[] = {
        {99, "U", false},        {1000, "U", false},      {9999, "U", false},     {100000, "U", false},
        {9999999, "U", false},   {100000000, "U", false}, {200, "U", true},       {899, "U", true},
        {900, "U", false},       {900, "G", true},        {999, "g", true},       {20200, "U", true},
        {21200, "U", false},     {21909, "G", true},      {21910, "G", false},    {30200, "U", false},
        {20520200, "U", true},   {20620200, "U", false},  {20521905, "G", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidateLMSNumber(g_rsFleetStructGrid, c.number, 205, 20, c.kind), c.valid)
            << c.number << c.kind;
    // A unit number in a fleet of the caller.
    EXPECT_TRUE(ValidateLMSUnitNumber(g_rsFleetStructGrid, 205, 21, 905, "G"));
    EXPECT_FALSE(ValidateLMSUnitNumber(g_rsFleetStructGrid, 205, 21, 300, "U"));
    EXPECT_TRUE(IsLMSFleetDefined(g_rsFleetStructGrid, 205, 62));
    EXPECT_FALSE(IsLMSFleetDefined(g_rsFleetStructGrid, 205, 30));
}

TEST_F(LmsNumbering, BoundaryOverflowIsAFailureForTheCaller)
{
    fleetStructure({{0, 0, 0, 0, 41, 41, 41}});
    // Class 2 starts after the large blocks, and 41 x 810 = 33210 exceeds 32767. With 40 the start
    // is 32401, which still fits.
    EXPECT_EQ(FailureOf([] { LMSClassStart(2, 41, 41, 41); }), plat::ErrNo::Overflow);
    EXPECT_EQ(FailureOf([] { GetLMSFleetClass(g_rsFleetStructGrid, 200, 20); }), plat::ErrNo::Overflow);
    EXPECT_EQ(FailureOf([] { LMSClassStart(2, 40, 40, 40); }), 0);
    // A record set without an object.
    EXPECT_EQ(FailureOf([] { GetLMSFleetClass(Recordset{}, 200, 20); }), plat::ErrNo::ObjectVariableNotSet);
    // Unlike the trapping ANN procedures, these functions show nothing, so handling the error is
    // left to the caller.
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(LmsNumbering, ClassParametersAndBounds)
{
    struct Case {
        int lmsClass, a, b, c, start, last;
    };
    // L 3, M 5, S 7.
    for (const Case& c : {Case{1, 10, 700, 100, 1, 2430}, Case{2, 0, 354, 51, 2431, 4050},
                          Case{3, 0, 236, 34, 4051, 5670}, Case{4, 0, 118, 17, 5671, 8100}, Case{0, 0, 0, 0, 0, 0},
                          Case{5, 0, 0, 0, 0, 0}}) {
        int16_t a = -1, b = -1, cc = -1;
        // The results add up to what a class takes from a block of 810: 10 + 700 + 100 is all of
        // it, 354 + 51 = 405 a half, 270 a third and 135 a sixth. Classes 0 and 5 do not exist and
        // get zeros, written over the -1.
        GetLMSClassParameters(c.lmsClass, a, b, cc);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
        EXPECT_EQ(cc, c.c);
        EXPECT_EQ(LMSClassStart(c.lmsClass, 3, 5, 7), c.start) << c.lmsClass;
        // LMSClassSize gives the last ident of the class, not a count: 5 x 810 = 4050 for class 2,
        // which starts at 3 x 810 + 1 = 2431.
        EXPECT_EQ(LMSClassSize(c.lmsClass, 3, 5, 7), c.last) << c.lmsClass;
    }
}

TEST_F(LmsNumbering, BoundaryChecksOfAFleetStructureRow)
{
    struct Case {
        int large, medium, small;
        bool largeOk, mediumOk, smallOk;
        const char* message; // of the first refusal, in the order large, medium, small
    };
    // Boundaries may not fall from one class to the next, and equal ones (4, 4) leave a class
    // empty. Once one has reached 10, the following ones must be 0.
    const Case cases[] = {
        {11, 0, 0, false, false, true, "Enter a value between 0 and 10 for Large"},
        {-1, 0, 0, false, true, true, "Enter a value between 0 and 10 for Large"},
        {10, 0, 0, true, true, true, ""},
        {10, 1, 0, true, false, true, "Enter a value of 0 for Medium"},
        {3, 2, 5, true, false, true, "Enter a value between 3 and 10 for Medium"},
        {2, 10, 0, true, true, true, ""},
        {2, 10, 1, true, true, false, "Enter a value of 0 for Small"},
        {2, 4, 4, true, true, true, ""},
        {2, 4, 10, true, true, true, ""},
        {2, 4, 0, true, true, false, "Enter a value between 4 and 10 for Small"},
        {2, 4, 11, true, true, false, "Enter a value between 4 and 10 for Small"},
    };
    for (const Case& c : cases) {
        clearBoxes();
        // With false as the last argument the checks only answer, so all three can run without
        // leaving a message.
        EXPECT_EQ(ValidateLMSLarge(c.large, false), c.largeOk);
        EXPECT_EQ(ValidateLMSMedium(c.large, c.medium, false), c.mediumOk);
        EXPECT_EQ(ValidateLMSSmall(c.large, c.medium, c.small, false), c.smallOk);
        EXPECT_TRUE(shownTexts().isEmpty());
        // The || stops at the first refusal, so at most one message appears and its order is
        // large, medium, small.
        const bool shown = !ValidateLMSLarge(c.large, true) || !ValidateLMSMedium(c.large, c.medium, true)
                           || !ValidateLMSSmall(c.large, c.medium, c.small, true);
        EXPECT_EQ(shown, QString(c.message) != "");
        // value(0) gives an empty string when nothing was shown, which matches the empty message
        // of the accepted rows.
        EXPECT_EQ(shownTexts().value(0), c.message) << c.large << "," << c.medium << "," << c.small;
    }
}

TEST_F(AnnNumbering, AFailureLeavesWhatWasNotYetWritten)
{
    // The result "0" is also what a prefix without a row gives. Only the message tells the two
    // apart.
    EXPECT_EQ(GetFPP("x"), "0");
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("ANN.GetFPP Function"));
    clearBoxes();

    // A fleet number that is no number: the leading digit, the ANN prefix
    // and the unit number are written, the rest stays.
    QString model = "m", size = "s", lead = "l", annPrefix = "p", annFleet = "f", unit = "u";
    Convert1343toANN("205", "x", "25", model, size, lead, annPrefix, annFleet, unit);
    EXPECT_EQ(lead, "7");
    EXPECT_EQ(annPrefix, "5");
    EXPECT_EQ(unit, "25");
    EXPECT_EQ(size, "s");
    EXPECT_EQ(annFleet, "f");
    EXPECT_EQ(model, "m");
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("ANN.Convert1343toANN sub"));
    clearBoxes();

    QString size2 = "s", lead2 = "l", prefix2 = "p", fleet2 = "f", number2 = "n";
    // The empty ident fails after the prefix has been written, so a caller can be left with a mix
    // of new and old values.
    Convert1327GroupToANN("5", "", "Medium", size2, lead2, prefix2, fleet2, number2);
    EXPECT_EQ(prefix2, "5");
    EXPECT_EQ(size2, "s");
    EXPECT_EQ(number2, "n");
    EXPECT_TRUE(shownTexts().join("").contains("ANN.Convert1327GroupToANN sub"));
    clearBoxes();

    // The unit does not affect the base, but it must still be a number.
    EXPECT_EQ(GetIBI("Large", "", "5", "1", "x"), "");
    EXPECT_TRUE(shownTexts().join("").contains("ANN.GetIBI Function"));
}
