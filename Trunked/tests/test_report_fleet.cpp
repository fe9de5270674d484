// The fleet identity, fleet parameters and radio unit identity sections of
// the trunked report: golden records of the three fleet forms, the fleet
// structure table, the four group address layouts and the number ranges;
// a Null ANN column keeps its width; failures reported with the lines before
// them kept; the three pages' Ctrl+P.
#include "PageHarness.h"
#include "RalunTestSupport.h"

#include "common/PrintFile.h"
#include "common/Printer.h"
#include "common/ReportRenderer.h"
#include "data/DataFunc.h"
#include "file/Networks.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "report/Report.h"
#include "nls/NLS.h"
#include "testing/RecordingSurface.h"

#include <functional>

using namespace ralun;

namespace {

// Text longer than the width is returned whole, as leftJustified does not cut: "123456789" at
// width 8 keeps its nine characters and moves whatever follows one place to the right.
QString Pad(const QString& text, int width) { return text.leftJustified(width, ' '); }
// The value starts at column 40 and gets no padding behind it, so an empty value leaves a record
// of the bare 40-column label.
QString F(const QString& label, const QString& value) { return Pad(label, 40) + value; }
// Five records in all, so a section's first body line has index 5; the tests that slice with
// mid(0, 6) or read printed[5] count on this. The rule's length is passed in because it does not
// follow the title: the 18 characters of "Flotte du reseau 2" still stand over 28 signs.
QStringList Opening(const QString& title, int rule) { return {"", "", title, QString(rule, '='), ""}; }
// Record 0 is the rule, 1 the start marker, 2 the header and 3 a blank; rows start at 4. No blank
// follows the closing rule, so the number ranges of a radio unit section come straight after it.
QStringList Table(int rule, const QString& header, const QStringList& rows)
{
    return QStringList{QString(rule, '_'), app::kGridStart, header, ""} + rows +
           QStringList{app::kGridStop, QString(rule, '_')};
}

// The records a writer appends to a fresh print file.
QStringList Write(const std::function<void()>& writer)
{
    {
        // The inner block ends the life of the output object before the file is read back. If the
        // writer throws, Close is skipped and the object's destructor runs as the exception passes
        // through.
        app::PrintFileOutput out;
        writer();
        out.Close();
    }
    return app::ReadPrintFile(app::PrintFilePath());
}

void Sql(const QString& sql, const QVariantList& params = {}) { g_DB->Execute(sql, params); }
// The assignments go into the statement word for word, so text values need their own SQL quotes.
// Being an UPDATE, it changes nothing for a network that has no row in NonGridData.
void Set(int network, const QString& assignments)
{
    Sql("UPDATE NonGridData SET " + assignments + " WHERE Network = " + QString::number(network));
}

// Three networks; network 1 holds two prefix ranges and three group
// addresses, networks 2 and 3 none.
class FleetReport : public raluntest::SystemsTest {
protected:
    // Gives all three networks the same single values, so one expected list serves whichever
    // network a case names. DiallingScheme and the switches of the parameters section are not set
    // here; a test that prints them sets them itself.
    void SetUp() override
    {
        SystemsTest::SetUp();
        g_FormValid = true; // the network switch re-points the tables
        AddSystem("<DONT MAP DATA>");
        AddSystem("<DONT MAP DATA>");
        // Both grid tables are emptied for each network, because the cases that expect no table at
        // all depend on networks 2 and 3 having no rows.
        for (int n = 1; n <= 3; ++n) {
            Sql("DELETE FROM " + GridTableName(n, "FleetStructGridTable"));
            Sql("DELETE FROM " + GridTableName(n, "GroupGridTable"));
            // Neighbouring fields hold different numbers, such as 11, 12, 13 and 14 for the four
            // prime fields, so a line that printed another field's value would not match.
            Set(n, "PrimeDespNum = 11, PrimeEmergNum = 12, PrimeEmergPrefix = 13, PrimeEmergIdent = 14, "
                   "ANNNumberingModel = 'Medium', FleetNumberPrefix = 200, FleetIndNumber = 2001, "
                   "MaxIndNumberInFleet = 250, FleetGrpNumber = 2900, MaxGrpNumberInFleet = 2950, "
                   "ANNLeadingDigit = '1', ANNPrefix = '23', ANNFleet = '45', ANNRadioUnitID = '678', "
                   "RadioUnitID = 2005, MaxNumberOfGroups = 8, RangeIndMin = 2000, RangeIndMax = 2999, "
                   "RangeGrpMin = 3000, RangeGrpMax = 3099");
        }
        // The ANN and LMS columns of a row feed different forms: 3 and 4 print under Nokia ANN, 1,
        // 2 and 5 under CPSX. The nine digits in the second row are one more than their column of
        // 8 holds.
        Sql("INSERT INTO System1FleetStructGridTable (StartPrefix, StopPrefix, ANN_FPP, ANN_MEP, LMS_L, LMS_M, LMS_S) "
            "VALUES (0, 127, 3, 4, 1, 2, 5), (128, 255, 123456789, 6, 10, 20, 30)");
        // The second row has no ANN lead and no ANN fleet, the third an
        // empty ANN prefix and user setting.
        Sql("INSERT INTO System1GroupGridTable (GroupANNLead, GroupANNPre, GroupANNFt, GroupNumber, GroupPrefix, "
            "GroupIdent, GroupUserProg) VALUES ('1', '23', '45', '101', '5', '1001', 'Yes'), "
            "(NULL, '24', NULL, '102', '6', '1002', 'No'), ('2', '', '47', '103', '7', '1003', '')");
        SwitchToSystem(1);
        // Comes last, so that messages raised while the networks are built do not count against
        // the checks for an empty sink.
        sink().Reset();
    }
    // The translator is cleared first because it may still point to a dictionary local to the test
    // body, which is already destroyed when this runs. The other two globals would otherwise carry
    // over into the next test.
    void TearDown() override
    {
        g_Translator = nullptr;
        g_DebugMode = false;
        g_FormValid = false;
        SystemsTest::TearDown();
    }
    // Writes the numbering model each time as well, so a call with one argument puts back
    // "Medium", the value that the last line of kAnnFields expects.
    void Scheme(int network, const QString& scheme, const QString& model = "Medium")
    {
        Set(network, "DiallingScheme = '" + scheme + "', ANNNumberingModel = '" + model + "'");
    }
    // Writes one network's section from another current network: the
    // writer leaves its own network current and reports nothing.
    QStringList Section(void (*writer)(int16_t), int16_t network)
    {
        // Network 1 is written from network 3, the others from network 1. Starting from the target
        // itself would let the check of g_CurrentNetwork pass even if the writer never switched.
        SwitchToSystem(network == 1 ? 3 : 1);
        const QStringList records = Write([&] { writer(network); });
        EXPECT_EQ(g_CurrentNetwork, network);
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
        return records;
    }
};

// The body for any scheme name that is neither Nokia ANN nor CPSX, unknown and empty names
// included. The values are those stored in SetUp.
const QStringList kThirdForm{F("Fleet Number Prefix", "200"),
                             F("Fleet Individual Number", "2001"),
                             F("Highest Individual Number in Fleet", "250"),
                             F("Fleet Group Number", "2900"),
                             F("Highest Group Number in Fleet", "2950"),
                             F("Prime Despatcher Number", "11"),
                             F("Prime Emergency Number", "12"),
                             F("Prime Emergency Prefix", "13"),
                             F("Prime Emergency Ident", "14")};
// Leaves out the fleet number fields and ends with the numbering model, which the other two forms
// do not print.
const QStringList kAnnFields{F("Prime Despatcher Number", "11"), F("Prime Emergency Number", "12"),
                             F("Prime Emergency Prefix", "13"), F("Prime Emergency Ident", "14"),
                             F("ANN Numbering Model", "Medium")};
// The shortest form: two fleet numbers, and only the first two of the four prime fields.
const QStringList kCpsxFields{F("Fleet Number Prefix", "200"), F("Fleet Individual Number", "2001"),
                              F("Prime Despatcher Number", "11"), F("Prime Emergency Number", "12")};

// --- Fleet identity ---------------------------------------------------------------

TEST_F(FleetReport, FleetIdentityInTheFormOfItsScheme)
{
    // A range of 0 to 127 starts with 0 and 13 blanks, then 127 and 10.
    const QString annRow1 = "0" + QString(13, ' ') + "127" + QString(10, ' ') + Pad("3", 8) + Pad("4", 8);
    // A value longer than its column pushes the rest to the right.
    const QString annRow2 = Pad("128", 14) + Pad("255", 13) + "123456789" + Pad("6", 8);
    // Columns are 14, 13, 8 and 8 wide. In the second row the nine-digit value starts at 27 and
    // ends at 35, so the "6" stands at column 36 instead of 35, under the "E" of MEP.
    const QStringList annTable = Table(39, "Prefix Start  Prefix Stop  FPP     MEP", {annRow1, annRow2});
    const QStringList cpsxTable =
        Table(47, "Prefix Start  Prefix Stop  Large   Medium  Small",
              {Pad("0", 14) + Pad("127", 13) + Pad("1", 8) + Pad("2", 8) + Pad("5", 8),
               Pad("128", 14) + Pad("255", 13) + Pad("10", 8) + Pad("20", 8) + Pad("30", 8)});
    // A scheme is tried on network 1, which has fleet rows, and the two forms with a table also on
    // a network without rows: there the rules, markers and header are missing too, not just the
    // rows.
    const struct {
        const char* scheme;
        int16_t network;
        QStringList body; // after the scheme's line
    } cases[] = {
        // The other schemes never print the fleet structure, even when the
        // table holds rows; nor does a name that differs in letter case.
        {"MPT 1343", 1, kThirdForm},
        {"ZVEI", 1, kThirdForm},
        {"Number Presets", 1, kThirdForm},
        {"nokia ann", 1, kThirdForm},
        {"", 1, kThirdForm},
        {"Nokia ANN", 1, kAnnFields + annTable},
        {"Nokia ANN", 2, kAnnFields},
        {"CPSX", 1, kCpsxFields + cpsxTable},
        {"CPSX", 3, kCpsxFields},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scheme << " on network " << c.network);
        Scheme(c.network, c.scheme);
        EXPECT_EQ(Section(PrintFleetIdentity, c.network),
                  Opening("Fleet Identity For Network " + QString::number(c.network), 28) +
                      QStringList{F("Dialling Scheme", c.scheme)} + c.body);
    }
    // The rules are not the headers' lengths.
    EXPECT_EQ(annTable[2].size(), 38);
    // Index 2 is the header record: 38 characters under a rule of 39 for Nokia ANN, and here 48
    // under a rule of 47. Deriving a rule from its header would break both tables.
    EXPECT_EQ(cpsxTable[2].size(), 48);
}

// The stored scheme is the name in the interface language: the translated
// name selects the form, the English one no longer does.
TEST_F(FleetReport, TheTranslatedSchemeNameSelectsTheForm)
{
    plat::Dictionary french;
    // Only some texts have a French entry. The rest fall back to English, which is why the field
    // lists with English labels still match further down.
    ASSERT_TRUE(french.LoadFromData(R"({"format": "kv4700-dictionary/1", "source": "English",
        "languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"}],
        "texts": {"Nokia ANN": {"fr": "ANN-fr"}, "CPSX": {"fr": "CPSX-fr"}, "Small": {"fr": "Petit"},
                  "Dialling Scheme": {"fr": "Numerotation"}, "to": {"fr": "a"},
                  "Fleet Identity For Network %0:s": {"fr": "Flotte du reseau %0:s"}}})"));
    // The language goes by its place in the list above, counted from 1, so 2 is French.
    ASSERT_TRUE(french.SetLanguage(2));
    g_Translator = &french;

    Scheme(2, "ANN-fr");
    QStringList records = Section(PrintFleetIdentity, 2);
    // Six records are the opening's five and the scheme line; the form's own body starts at index
    // 6. The rule keeps its 28 signs under the shorter French title.
    EXPECT_EQ(records.mid(0, 6), Opening("Flotte du reseau 2", 28) + QStringList{F("Numerotation", "ANN-fr")});
    EXPECT_EQ(records.mid(6), kAnnFields);
    Scheme(2, "CPSX-fr");
    EXPECT_EQ(Section(PrintFleetIdentity, 2).mid(6), kCpsxFields);
    // With French active the English name matches neither special form, so it falls to the form
    // for all other schemes.
    Scheme(2, "Nokia ANN");
    EXPECT_EQ(Section(PrintFleetIdentity, 2).mid(6), kThirdForm);

    // The radio unit's layout and model go by the translated names too.
    Scheme(1, "ANN-fr", "Petit");
    // "Petit" is the translated "Small" and gives the layout without the ANN prefix, 67 wide. The
    // English "Small" below is no longer recognised and gives the full layout of 75.
    records = Section(PrintRadioUnitID, 1);
    EXPECT_TRUE(records.contains(QString(67, '_')));
    EXPECT_EQ(records.last(), F("Number Range for Group Calls", "3000 a 3099"));
    Scheme(1, "ANN-fr", "Small");
    EXPECT_TRUE(Section(PrintRadioUnitID, 1).contains(QString(75, '_')));
}

// --- Fleet parameters -------------------------------------------------------------

TEST_F(FleetReport, FleetParametersWithTheirSwitches)
{
    // The first switch is always set against the other four, so a mix-up between it and them
    // shows. Both 1 and -1 count as true, and so do the words 'True' and 'False' for their values
    // when stored as text.
    const struct {
        const char* stored; // FOACSU, CallTimerCountUp, IgnoreTSCCallTimeLimit, DynamicGroupInsert, StunRevive
        const char* first;
        const char* others;
    } cases[] = {
        {"1, 0, 0, 0, 0", "Enabled", "Disabled"},
        {"0, -1, -1, -1, -1", "Disabled", "Enabled"},
        {"'True', 'False', 'False', 'False', 'False'", "Enabled", "Disabled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Splits at comma and blank into exactly five SQL literals; the quotes around 'True' stay
        // in, so it reaches the column as text rather than as a name.
        const QStringList v = QString(c.stored).split(", ");
        Set(3, QString("FOACSU = %1, CallTimerCountUp = %2, IgnoreTSCCallTimeLimit = %3, DynamicGroupInsert = %4, "
                       "StunRevive = %5, DefCallTimeLimit = 120, DefEmergCallTimeLimit = 0")
                   .arg(v[0], v[1], v[2], v[3], v[4]));
        // A time limit of 0 prints as the plain number, not as "Disabled"; only the five switches
        // turn into words.
        EXPECT_EQ(Section(PrintFleetParameters, 3),
                  (Opening("Fleet Parameters For Network 3", 30) +
                   QStringList{F("Full Off Air Call Set Up", c.first), F("Default Call Time Limit", "120"),
                               F("Default Emergency Call Time Limit", "0"), F("Call Timer Count Up", c.others),
                               F("Ignore TSC Call Time Limit", c.others), F("Dynamic Group Insert", c.others),
                               F("Stun and Revive", c.others)}));
    }
}

// --- Radio unit identity -------------------------------------------------------------

TEST_F(FleetReport, RadioUnitIdentityInTheFourGroupLayouts)
{
    // Each heading with its trailing blanks is as wide as its column: 6, 8 and 7 here, and 8 + 15
    // + 14 + 17 = 54 for the tail. The rules follow from that: 6 + 7 + 54 = 67 for the small
    // layout and 67 + 8 = 75 for the full one.
    const QString lead = "Lead  ", prefix = "Prefix  ", fleet = "Fleet  ";
    const QString tail = "Number  Prefix (1327)  Ident (1327)  User Programmable";
    // The three rows' number and MPT 1327 columns; the user setting pads
    // to its width too.
    const QString mpt1 = Pad("101", 8) + Pad("5", 15) + Pad("1001", 14) + Pad("Yes", 17);
    const QString mpt2 = Pad("102", 8) + Pad("6", 15) + Pad("1002", 14) + Pad("No", 17);
    const QString mpt3 = Pad("103", 8) + Pad("7", 15) + Pad("1003", 14) + QString(17, ' ');
    // A Null ANN column stands as blanks of its width, so each later value
    // stays under its heading.
    const QStringList small = Table(67, lead + fleet + tail,
                                    {Pad("1", 6) + Pad("45", 7) + mpt1, QString(6 + 7, ' ') + mpt2,
                                     Pad("2", 6) + Pad("47", 7) + mpt3});
    // Adds the ANN prefix between lead and fleet. The second row has a Null on either side of
    // "24", the third an empty prefix; both kinds of gap take the full column width.
    const QStringList full = Table(75, lead + prefix + fleet + tail,
                                   {Pad("1", 6) + Pad("23", 8) + Pad("45", 7) + mpt1,
                                    QString(6, ' ') + Pad("24", 8) + QString(7, ' ') + mpt2,
                                    Pad("2", 6) + QString(8, ' ') + Pad("47", 7) + mpt3});
    // Drops the MPT 1327 columns, leaving 8 + 17 = 25. The third row's empty user setting still
    // prints as 17 blanks.
    const QStringList cpsx = Table(25, "Number  User Programmable",
                                   {Pad("101", 8) + Pad("Yes", 17), Pad("102", 8) + Pad("No", 17),
                                    Pad("103", 8) + QString(17, ' ')});
    const QStringList mpt = Table(54, tail, {mpt1, mpt2, mpt3});
    // Printed for Nokia ANN and CPSX alone, after the table or, without group rows, directly after
    // the head fields.
    const QStringList ranges{F("Number Range for Individual Calls", "2000 to 2999"),
                             F("Number Range for Group Calls", "3000 to 3099")};
    // The unit number is the four stored ANN parts joined in order: "1", "23", "45" and "678" give
    // 12345678. The other schemes print RadioUnitID, 2005, instead.
    const QStringList annHead{F("Fully Qualified ANN Radio Unit Number", "12345678"),
                              F("Maximum Number of Group Addresses", "8")};
    const QStringList unitHead{F("Radio Unit Number", "2005"), F("Maximum Number of Group Addresses", "8")};
    // The model matters only under Nokia ANN, and only the exact name "Small" selects the narrow
    // layout; "small", an empty model and the larger ones get the full layout. Likewise "cpsx" in
    // lower case is treated as any other scheme, without ranges.
    const struct {
        const char* scheme;
        const char* model;
        int16_t network;
        QStringList body; // after the scheme's line
    } cases[] = {
        {"MPT 1343", "Small", 1, unitHead + mpt},
        {"ZVEI", "Small", 1, unitHead + mpt},
        {"Number Presets", "Small", 1, unitHead + mpt},
        {"MPT 1343", "Small", 2, unitHead},
        {"cpsx", "Small", 1, unitHead + mpt},
        {"CPSX", "Small", 1, unitHead + cpsx + ranges},
        {"CPSX", "Small", 2, unitHead + ranges},
        {"Nokia ANN", "Small", 1, annHead + small + ranges},
        {"Nokia ANN", "Medium", 1, annHead + full + ranges},
        {"Nokia ANN", "Extended Large", 1, annHead + full + ranges},
        {"Nokia ANN", "", 1, annHead + full + ranges},
        {"Nokia ANN", "small", 1, annHead + full + ranges},
        {"Nokia ANN", "Small", 3, annHead + ranges},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scheme << ", " << c.model << ", network " << c.network);
        Scheme(c.network, c.scheme, c.model);
        EXPECT_EQ(Section(PrintRadioUnitID, c.network),
                  Opening("Radio Unit Identity For Network " + QString::number(c.network), 33) +
                      QStringList{F("Dialling Scheme", c.scheme)} + c.body);
    }
    // Each rule is as long as its header.
    for (const QStringList* t : {&small, &full, &cpsx, &mpt})
        EXPECT_EQ((*t)[0].size(), (*t)[2].size());
}

// Every value of a group row stands under its own heading, whatever ANN
// columns are Null or empty.
TEST_F(FleetReport, EachGroupValueStandsUnderItsHeading)
{
    Sql("DELETE FROM System2GroupGridTable");
    // The group prefix is 9 in each row, so the searches for "8" and "3" below can only hit the
    // ANN columns. The rows cover all ANN values Null, all empty, and mixtures of both.
    Sql("INSERT INTO System2GroupGridTable (GroupANNLead, GroupANNPre, GroupANNFt, GroupNumber, GroupPrefix, "
        "GroupIdent, GroupUserProg) VALUES (NULL, NULL, NULL, '201', '9', '2001', 'Yes'), "
        "('', '', '', '202', '9', '2002', 'Yes'), (NULL, '8', '', '203', '9', '2003', 'Yes'), "
        "('3', NULL, NULL, '204', '9', '2004', 'Yes')");
    // "Large" stands for any model other than "Small" and selects the full layout.
    for (const char* model : {"Small", "Large"}) {
        SCOPED_TRACE(model);
        Scheme(2, "Nokia ANN", model);
        const QStringList records = Section(PrintRadioUnitID, 2);
        const qsizetype start = records.indexOf(app::kGridStart);
        // indexOf gives -1 when the section has no table, and the offsets below would then read
        // unrelated records. From the marker, +1 is the header, +2 the blank, +3 to +6 the four
        // rows and +7 the closing marker.
        ASSERT_GT(start, 0);
        const QString header = records[start + 1];
        const QStringList rows = records.mid(start + 3, 4);
        ASSERT_EQ(records[start + 7], app::kGridStop);
        for (int r = 0; r < 4; ++r) {
            SCOPED_TRACE(r);
            const QString& row = rows[r];
            EXPECT_EQ(row.indexOf(QString::number(201 + r)), header.indexOf("Number"));
            EXPECT_EQ(row.indexOf(QString::number(2001 + r)), header.indexOf("Ident (1327)"));
            EXPECT_EQ(row.indexOf("Yes"), header.indexOf("User Programmable"));
        }
        // The small layout prints no ANN prefix, and its first "Prefix" heading is the 1327 one.
        // In the full header the first match is the ANN heading at column 6, where the "8"
        // belongs.
        if (QString(model) == "Large") {
            EXPECT_EQ(rows[2].indexOf("8"), header.indexOf("Prefix"));
        }
        EXPECT_EQ(rows[3].indexOf("3"), 0);
    }
}

// --- Failures ---------------------------------------------------------------------

// A failure ends the writer with its report; the lines before it stay (a
// table without its closing marker) and the next writer runs on.
TEST_F(FleetReport, AFailureIsReportedAndKeepsTheLinesBeforeIt)
{
    Scheme(1, "MPT 1343");
    // The second of the three rows fails, after its number could be read. The expected records end
    // with the whole first row: nothing of row 102 is written, and row 103 is never reached.
    Sql("UPDATE System1GroupGridTable SET GroupPrefix = NULL WHERE GroupNumber = '102'");
    const QString mpt1 = Pad("101", 8) + Pad("5", 15) + Pad("1001", 14) + Pad("Yes", 17);
    // The faults stay in the database from case to case, so the order counts: the truth value case
    // sets FOACSU back to 1 after the Null before it, and network 3 loses its row last because the
    // case before still has to update it.
    const struct {
        const char* name;
        std::function<void()> fault;
        void (*writer)(int16_t);
        int16_t network;
        QStringList records;
        // Compared character by character, including the blank before the closing bracket that
        // some of the section names carry.
        const char* shown;
    } cases[] = {
        {"a Null in an MPT column", [] {}, PrintRadioUnitID, 1,
         Opening("Radio Unit Identity For Network 1", 33) +
             QStringList{F("Dialling Scheme", "MPT 1343"), F("Radio Unit Number", "2005"),
                         F("Maximum Number of Group Addresses", "8"), QString(54, '_'), app::kGridStart,
                         "Number  Prefix (1327)  Ident (1327)  User Programmable", "", mpt1},
         "Error: 94 Invalid use of Null [PrintRadioUnitID]"},
        {"a Null ANN part of the unit number", [] { Set(2, "DiallingScheme = 'Nokia ANN', ANNFleet = NULL"); },
         PrintRadioUnitID, 2,
         Opening("Radio Unit Identity For Network 2", 33) + QStringList{F("Dialling Scheme", "Nokia ANN")},
         "Error: 94 Invalid use of Null [PrintRadioUnitID]"},
        {"a Null switch", [] { Set(2, "FOACSU = NULL"); }, PrintFleetParameters, 2,
         Opening("Fleet Parameters For Network 2", 30), "Error: 94 Invalid use of Null [PrintFleetParameters ]"},
        {"a switch that is no truth value",
         [] {
             // The fields before StunRevive hold printable values, so six lines come out and the
             // seventh fails. A text that is no truth value gives error 13, where a Null gives 94.
             Set(2, "FOACSU = 1, DefCallTimeLimit = 60, DefEmergCallTimeLimit = 30, CallTimerCountUp = 0, "
                    "IgnoreTSCCallTimeLimit = 0, DynamicGroupInsert = 0, StunRevive = 'maybe'");
         },
         PrintFleetParameters, 2,
         Opening("Fleet Parameters For Network 2", 30) +
             QStringList{F("Full Off Air Call Set Up", "Enabled"), F("Default Call Time Limit", "60"),
                         F("Default Emergency Call Time Limit", "30"), F("Call Timer Count Up", "Disabled"),
                         F("Ignore TSC Call Time Limit", "Disabled"), F("Dynamic Group Insert", "Disabled")},
         "Error: 13 Type mismatch [PrintFleetParameters ]"},
        {"a fleet table without a column",
         [] {
             // The CPSX form is the one that reads the LMS columns. The inserted row is needed as
             // well, since an empty table is left out altogether; the rule, marker and header are
             // already written when the missing column is asked for.
             Set(3, "DiallingScheme = 'CPSX'");
             Sql("DROP TABLE System3FleetStructGridTable");
             Sql("CREATE TABLE System3FleetStructGridTable (ID INTEGER, StartPrefix INTEGER, StopPrefix INTEGER, "
                 "LMS_L INTEGER, LMS_S INTEGER)");
             Sql("INSERT INTO System3FleetStructGridTable (StartPrefix, StopPrefix, LMS_L, LMS_S) "
                 "VALUES (0, 127, 1, 3)");
         },
         PrintFleetIdentity, 3,
         Opening("Fleet Identity For Network 3", 28) + QStringList{F("Dialling Scheme", "CPSX")} + kCpsxFields +
             QStringList{QString(47, '_'), app::kGridStart, "Prefix Start  Prefix Stop  Large   Medium  Small", ""},
         "Error: 3265 Item not found in this collection ('LMS_M'). [PrintFleetIdentity ]"},
        {"a network without its row", [] { Sql("DELETE FROM NonGridData WHERE Network = 3"); }, PrintFleetIdentity, 3,
         Opening("Fleet Identity For Network 3", 28), "Error: 3167 Record is deleted. [PrintFleetIdentity ]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.fault();
        // After the fault, so that only the writer's own message is compared. Write is used
        // instead of Section, which expects the sink to stay empty.
        sink().Reset();
        EXPECT_EQ(Write([&] { c.writer(c.network); }), c.records);
        EXPECT_EQ(shownTexts(), QStringList{c.shown});
    }
}

// A debug run lets a writer's failure through to the debugger.
TEST_F(FleetReport, ADebugRunTrapsNothing)
{
    g_DebugMode = true;
    // Puts a Null in the way of each of the three writers; the scheme alone is the first field of
    // both identity sections.
    Set(1, "StunRevive = NULL, DiallingScheme = NULL, RangeGrpMax = NULL");
    for (void (*writer)(int16_t) : {PrintFleetIdentity, PrintFleetParameters, PrintRadioUnitID}) {
        // A new output for each writer, ended by its destructor at the end of the pass, so one
        // writer's failure does not leave its output open for the next.
        app::PrintFileOutput out;
        EXPECT_ANY_THROW(writer(1));
    }
    EXPECT_TRUE(sink().shown.empty());
}

// --- Ctrl+P ---------------------------------------------------------------------

class FleetPagesPrint : public raluntest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        app::Printer().Reset();
        app::Printer().SetOutputFileName(kvtest::FreshDir("print") + "/report.pdf");
        // The report takes ownership of the surface it is handed, so it gets a forwarding one
        // while the recording stays in the fixture and can be read after printing has ended.
        app::SetReportSurfaceFactory([this] { return std::make_unique<kvtest::ForwardingSurface>(surface); });
        // A global flag, cleared here so that a cancelled print in an earlier test cannot affect
        // this one.
        g_PrintCancelled = false;
    }
    void TearDown() override
    {
        // The factory holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        app::SetReportSurfaceFactory(nullptr);
        app::Printer().Reset();
        PageHarness::TearDown();
    }
    // Shared by all prints of a test, so a test that prints more than once clears it in between.
    kvtest::RecordingSurface surface;
};

// Each page's Ctrl+P prints its own section for the current network.
TEST_F(FleetPagesPrint, EachPagesCtrlPPrintsItsSection)
{
    UseNetworks(2, 2);
    const struct {
        const char* window;
        QStringList opening;
        QString firstField;
    } cases[] = {
        {"frmFleetID", Opening("Fleet Identity For Network 2", 28), "Dialling Scheme"},
        {"frmFleetPara", Opening("Fleet Parameters For Network 2", 30), "Full Off Air Call Set Up"},
        {"frmRadioUnitID", Opening("Radio Unit Identity For Network 2", 33), "Dialling Scheme"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // The recording and its page counter are set back for each window; otherwise Texts(1)
        // would still return the lines of the window before.
        surface.printed.clear();
        surface.events.clear();
        surface.page = 1;
        app::ConfigPage* page = Open(c.window);
        ASSERT_NE(page, nullptr);
        Key(Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
        const QStringList printed = surface.Texts(1);
        ASSERT_GT(printed.size(), 6);
        EXPECT_EQ(printed.mid(0, 5), c.opening);
        // Only the 40 columns of the label are compared, so the check does not depend on the value
        // the page has stored.
        EXPECT_EQ(printed[5].left(40), Pad(c.firstField, 40));
        // The document must have been finished, not merely filled with text.
        EXPECT_EQ(surface.events.last(), "EndDoc");
        // The same opening is looked for in the print file too, so both the file and the rendering
        // made from it are covered.
        EXPECT_EQ(app::ReadPrintFile(app::PrintFilePath()).mid(0, 5), c.opening);
        page->Unload();
    }
}

} // namespace
