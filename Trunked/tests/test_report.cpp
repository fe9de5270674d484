// The trunked configuration report: line-counted pages on a recording
// surface, each section as the print file holds it (golden records per
// network), the key and user-selectable line counts by model, the radio
// menu tree and a page's Ctrl+P.
#include "DialogTestSupport.h"
#include "RalunTestSupport.h"
#include "ReportTestSupport.h"

#include "common/PageDispatch.h"
#include "common/PrintFile.h"
#include "common/PrintOptions.h"
#include "common/Printer.h"
#include "common/ReportRenderer.h"
#include "data/DataFunc.h"
#include "file/Networks.h"
#include "data/ReferenceTables.h"
#include "file/RunServices.h"
#include "platform/Dao.h"
#include "report/Report.h"
#include "testing/RecordingSurface.h"

#include <QPushButton>

#include <functional>

using namespace ralun;
using raluntest::Cells, raluntest::F, raluntest::Opening, raluntest::Write;

namespace {

// The page number starts in column 39 and is not padded, so the line grows with the number of
// digits.
QString Footer(int page) { return QString(38, ' ') + "Page " + QString::number(page); }
// A grid takes six records besides its rows: rule, start mark, header and blank before them, stop
// mark and rule after. The rule is often the sum of the column widths, as in the trunked blocks:
// 12 + 12 + 14 + 14 + 14 + 14 + 11 = 91.
QStringList Grid(int rule, const QString& header, const QStringList& rows)
{
    return QStringList{QString(rule, '_'), app::kGridStart, header, ""} + rows +
           QStringList{app::kGridStop, QString(rule, '_')};
}

// Sends the report to a recording surface instead of a printer. A test either collects a section's
// records with Write, or prints with GoPrint or PrintPage and then reads the pages from the
// surface member, which is filled when the job's own surface is destroyed. Networks 1 and 2 exist
// with their grid tables empty, so a grid holds just the rows a test inserts.
class TrunkedReport : public raluntest::SystemsTest {
protected:
    void SetUp() override
    {
        SystemsTest::SetUp();
        g_FormValid = true; // the network switch re-points the tables
        LoadAudibleIndicatorNames();
        app::Printer().Reset();
        app::Printer().SetOutputFileName(kvtest::FreshDir("print") + "/report.pdf");
        // The factory captures this fixture, so it must be taken back before the fixture goes;
        // TearDown does that first.
        app::SetReportSurfaceFactory([this] {
            auto s = std::make_unique<Kept>();
            s->height = 90 * 205 + 200; // a sheet with room for the 89 lines the count allows
            // Copied when the surface is made, so a test has to set failAtText before it starts
            // the print.
            s->failAtText = failAtText;
            s->into = &surface;
            // Set as soon as a surface is asked for, even if no text follows. A test that finds it
            // still false knows that no job was begun.
            printed = true;
            return std::unique_ptr<app::ReportSurface>(std::move(s));
        });
        g_PrintCancelled = false;
        // The second network is added before the loop below, which empties the grid tables of
        // both, and network 1 is made current again as the starting point of the tests.
        AddSystem("<DONT MAP DATA>");
        SwitchToSystem(1);
        for (const char* base : {"TrunkedChannelBlocks", "ConventionalChannels", "NetworkIDCode", "NormalHuntChannels",
                                 "NonApplicableChannels", "AcqAuthTable", "NDDPrefTable"})
            for (int n = 1; n <= 2; ++n)
                Sql("DELETE FROM " + GridTableName(n, base));
        // Messages from the set-up are dropped, so that a test's check for an empty or exact list
        // sees its own messages alone.
        sink().Reset();
    }
    // The globals changed by the tests go back to fixed values here, because a model or the
    // factory mode left behind would alter the sections printed by a later test. The base class is
    // torn down last.
    void TearDown() override
    {
        app::SetReportSurfaceFactory(nullptr);
        app::Printer().Reset();
        g_FormValid = false;
        g_RadioModel = 0;
        g_FactoryMode = false;
        SystemsTest::TearDown();
    }
    // The surface keeps what was printed on it when the renderer lets it go.
    struct Kept : kvtest::RecordingSurface {
        // Not owned. It points at the fixture's surface and must be set before this object is
        // destroyed, since the destructor uses it without a check.
        kvtest::RecordingSurface* into = nullptr;
        // The results are assigned, not appended, so a second job in the same test replaces the
        // first one's pages and events. Until the job's surface is destroyed the fixture's copy
        // still shows the earlier state.
        ~Kept() override
        {
            into->printed = printed;
            into->events = events;
            into->page = page;
        }
    };
    // Values in params are bound to the question marks of the statement in order.
    static void Sql(const QString& sql, const QVariantList& params = {}) { g_DB->Execute(sql, params); }
    // The assignments are pasted into the statement as they stand, so text values need their own
    // quotes; the condition keeps the change to one network's record.
    static void Set(int network, const QString& assignments, const QVariantList& params = {})
    {
        Sql("UPDATE NonGridData SET " + assignments + " WHERE Network = " + QString::number(network), params);
    }
    // The field lines after a section's opening.
    static qsizetype BodyLines(const QStringList& records) { return records.size() - 5; }

    // The copy that outlives the job; it holds the last job whose surface was destroyed.
    kvtest::RecordingSurface surface;
    // -1 lets the job run through; 3 makes the surface fail at its third text.
    int failAtText = -1;
    // Stays true once set, so a test that expects no second job has to clear it first.
    bool printed = false;
};

// --- Pages ------------------------------------------------------------------------

TEST_F(TrunkedReport, PagesOf89LinesWithTheFooterAndTheLastPagePadded)
{
    Write([] {
        for (int i = 1; i <= 100; ++i)
            app::PrintText(QString("line %1").arg(i));
    });
    GoPrint();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    ASSERT_EQ(surface.page, 2);
    const QStringList one = surface.Texts(1);
    const QStringList two = surface.Texts(2);
    // Fatal, because the fixed indexes up to 89 below would be out of range on a short page.
    ASSERT_EQ(one.size(), 90);
    ASSERT_EQ(two.size(), 90);
    EXPECT_EQ(one[88], "line 89");
    EXPECT_EQ(one[89], "                                      Page 1");
    EXPECT_EQ(two[0], "line 90");
    EXPECT_EQ(two[10], "line 100");
    EXPECT_EQ(two[11], " ");
    EXPECT_EQ(two[88], " ");
    EXPECT_EQ(two[89], Footer(2));
    // One page break for two pages: the padded last page is closed by the end of the job and
    // starts no third page.
    EXPECT_EQ(surface.events, (QStringList{"NewPage", "EndDoc"}));
}

TEST_F(TrunkedReport, AFontFromTheDialogGivesPagesOf49Lines)
{
    // With this as the sole font family, GoPrint brings up the options dialog, which the first
    // test never meets.
    app::Printer().SetFontFamilies({"Proportional Only"});
    Write([] {
        for (int i = 1; i <= 50; ++i)
            app::PrintText(QString("line %1").arg(i));
    });
    // The answer must be set up before GoPrint, as the modal dialog holds that call until it is
    // closed. It picks the first font in the list and accepts.
    raluntest::WhenModal<app::frmPrintOptions>([](app::frmPrintOptions* d) {
        d->lstFonts_Click(0);
        d->cmdOK->click();
    });
    GoPrint();
    EXPECT_EQ(LinesPerPage(), 50);
    ASSERT_EQ(surface.page, 2);
    EXPECT_EQ(surface.Texts(1).size(), 50);
    EXPECT_EQ(surface.Texts(1)[48], "line 49");
    EXPECT_EQ(surface.Texts(1)[49], Footer(1));
    EXPECT_EQ(surface.Texts(2)[0], "line 50");

    // Cancel prints nothing; the next set-up starts from 90 again.
    printed = false;
    // Clearing the flag above matters, since the accepted job has already set it. After the cancel
    // the count reads 90 and not the 50 of that job, so the reset does not depend on a print
    // taking place.
    raluntest::WhenModal<app::frmPrintOptions>([](app::frmPrintOptions* d) { d->cmdCancel->click(); });
    GoPrint();
    EXPECT_TRUE(g_PrintCancelled);
    EXPECT_FALSE(printed);
    EXPECT_EQ(LinesPerPage(), 90);
}

// A printer failure part-way is reported and the job abandoned (it was left
// open before).
TEST_F(TrunkedReport, ARenderingFailureIsReportedAndTheJobAbandoned)
{
    Write([] {
        for (int i = 1; i <= 5; ++i)
            app::PrintText(QString("line %1").arg(i));
    });
    // Set after the text is written but before GoPrint, which is when the surface is made and
    // reads it.
    failAtText = 3;
    GoPrint();
    EXPECT_EQ(surface.Texts(1), (QStringList{"line 1", "line 2", "line 3"}));
    EXPECT_EQ(surface.events, QStringList{"AbandonDoc"});
    EXPECT_EQ(shownTexts(), QStringList{"Error: 57 The printer went away [GoPrint]"});
}

// --- Sections ---------------------------------------------------------------------

TEST_F(TrunkedReport, FormatPrintFieldPadsTheLabelToFortyAndNeverCuts)
{
    // The label has 9 characters and gets 31 blanks, so the value starts in column 41. A label of
    // 41 characters is kept whole and the value follows it with no gap, while an empty label still
    // takes its 40 blanks.
    EXPECT_EQ(FormatPrintField("Home Zone", "3"), QString("Home Zone") + QString(31, ' ') + "3");
    const QString long41 = QString(41, 'x');
    EXPECT_EQ(FormatPrintField(long41, "v"), long41 + "v");
    EXPECT_EQ(FormatPrintField("", ""), QString(40, ' '));
}

// Golden records of the channel, identity, hunting and acquisition sections
// for two networks with different tables: each writer leaves its network
// current.
TEST_F(TrunkedReport, ChannelIdentityHuntingAndAcquisitionSectionsPerNetwork)
{
    // The codes come out as words: deviation 3 is Narrow and 1 is Wide, power 2 is Medium and 0 is
    // Off. The second start value has 12 characters and fills its 12-wide column, so the next
    // value follows without a space.
    Sql("INSERT INTO System2TrunkedChannelBlocks (ChanStart, ChanStop, Spacing, RxFreq, TxFreq, TxDev, PowerLevel) "
        "VALUES ('1', 20, '12.5', '450.1', '460.1', '3', '2'), ('123456789012', 40, '25', '451', '461', '1', '0')");
    // The two networks differ in each of these fields, so a writer reading the wrong network would
    // show. The empty delay must leave just the unit, " ms".
    Set(1, "TxInhibitOnBusy = 'Busy', AccessConvChannels = -1, ReverseToneBurst = 130, "
           "ReverseToneBurstPhaseShift = '180', CTCSS_DCSInvalid = ''");
    Set(2, "TxInhibitOnBusy = 'None', AccessConvChannels = 0, ReverseToneBurst = 150, "
           "ReverseToneBurstPhaseShift = '120', CTCSS_DCSInvalid = 200");
    // The deviation codes do not match those of the trunked blocks: here 0 is Wide, where there 1
    // is. Squelch 1 prints City and 0 prints Country.
    Sql("INSERT INTO System1ConventionalChannels (AccessNumber, RxFreq, TxFreq, TxDev, PowerLevel, CTCSSRx, CTCSSTx, "
        "Squelch) VALUES (101, '450.5', '460.5', '0', '1', '67.0', 'D023', '1'), "
        "(102, '450.6', '460.6', '2', '3', 'NONE', '71.9', '0')");
    // Shared by both networks, so their identity sections differ just in the network number, the
    // type and the code grid.
    const QString identity = "SYNCSequence = 'C4D7', AreaFieldLength = 1, ZoneFieldLength = 2, SILFieldLength = 3, "
                             "NumberPresselOnMessages = 4, NumberPresselOffMessages = 5, PreEmphasis = 'Other', "
                             "MultipleRegistration = 'Enabled', ValueInfoRQR = 6";
    Set(1, "NetworkType = 'National', " + identity);
    Set(2, "NetworkType = 'Regional', " + identity);
    // Put in unsorted on purpose: the grid is expected to show 77 before 5.
    Sql("INSERT INTO System1NetworkIDCode (Code) VALUES (77), (5)");
    // Both -1 and 1 must print as Enabled and 0 as Disabled, so the writer cannot test for a
    // single true value.
    const QString hunting = "NokiaTsChannelSupport = -1, BackgroundSearch = 0, HuntTypeOnExpNENR = 'Preferential', "
                            "ComprehensiveHunt = 1, ActOnVoteNow = 0, VoteNowAdviceMargin = 3, ControlCategory = 'A', "
                            "SiteSelect = 0";
    Set(1, hunting + ", HomeZone = 3");
    Set(2, hunting + ", HomeZone = 0");
    // Type 0 prints Continuous and 7 prints Timeshared. The nine-digit channel fills its 9-wide
    // column, leaving no blank before the type.
    Sql("INSERT INTO System1NormalHuntChannels (Channel, Type) VALUES (123, 0), (123456789, 7)");
    // The column names are SQL keywords and need the quotes.
    Sql("INSERT INTO System2NonApplicableChannels (\"From\", \"To\") VALUES (10, 20)");
    Sql("INSERT INTO System1AcqAuthTable (Type, Code) VALUES ('Full', 12), ('Zone', 3)");
    Sql("INSERT INTO System1NDDPrefTable (FieldLen, Priority, Value) VALUES (4, 1, 7)");

    const QStringList conventionalFields1{F("Tx Inhibit On Busy", "Busy"), F("Access Conventional Channels", "Enabled"),
                                          F("Reverse Tone Burst Duration", "130 ms"),
                                          F("Reverse Tone Burst Phase Shift", "180"),
                                          F("CTCSS Invalid Confirmation Delay", " ms")};
    const QStringList identityTail{F("SYNC Sequence", "C4D7"),
                                   F("Area Field Length (LA)", "1"),
                                   F("Zone Field Length (LZ)", "2"),
                                   F("SIL Field Length (LSIL)", "3"),
                                   F("Number of Pressel On Messages (NPON)", "4"),
                                   F("Number of Pressel Off Messages (NPOFF)", "5"),
                                   F("Pre-Emphasis", "Other"),
                                   F("Multiple Registration", "Enabled"),
                                   F("Value of INFO in RQR", "6")};
    const QStringList huntingFields{F("Nokia TS Channel Support", "Enabled"),
                                    F("Background Search", "Disabled"),
                                    F("Hunt Type Upon Expiry of NE or NR", "Preferential"),
                                    F("Comprehensive Hunt", "Enabled"),
                                    F("Act On Vote Now", "Disabled"),
                                    F("Vote Now Advice Margin", "3"),
                                    F("Control Category", "A"),
                                    F("Site Select", "Disabled")};
    // Each entry gives a name, the writer, the network and the full list of records expected. A
    // table without rows leaves out its whole grid, frame and header included: the blocks of
    // network 1 are just the opening. In the identity section the blank record before the
    // remaining fields also goes when there are no codes. The last argument gives access to the
    // messages shown.
    raluntest::ExpectSections({
        {"trunked blocks, none", PrintTrunkedChannels, 1, Opening("Trunked Channel Blocks For Network 1", 36)},
        {"trunked blocks", PrintTrunkedChannels, 2,
         Opening("Trunked Channel Blocks For Network 2", 36) +
             Grid(91, "Chan Start  Chan Stop   Chan Spacing  Rx Frequency  Tx Frequency  Tx Deviation  Power Level",
                  {Cells({{"1", 12}, {"20", 12}, {"12.5", 14}, {"450.1", 14}, {"460.1", 14}, {"Narrow", 14},
                          {"Medium", 11}}),
                   "123456789012" + Cells({{"40", 12}, {"25", 14}, {"451", 14}, {"461", 14}, {"Wide", 14},
                                           {"Off", 11}})})},
        {"conventional channels", PrintConventionalChannels, 1,
         Opening("Conventional Channels For Network 1", 35) + conventionalFields1 +
             Grid(98, "Access No.  Rx Frequency  Tx Frequency  Tx Deviation  Tx Power  CTCSS Rx  CTCSS/DCS Tx  Squelch",
                  {Cells({{"101", 12}, {"450.5", 14}, {"460.5", 14}, {"Wide", 14}, {"Low", 10}, {"67.0", 10},
                          {"D023", 14}, {"City", 10}}),
                   Cells({{"102", 12}, {"450.6", 14}, {"460.6", 14}, {"Medium", 14}, {"High", 10}, {"NONE", 10},
                          {"71.9", 14}, {"Country", 10}})})},
        {"conventional channels, none", PrintConventionalChannels, 2,
         Opening("Conventional Channels For Network 2", 35) +
             QStringList{F("Tx Inhibit On Busy", "None"), F("Access Conventional Channels", "Disabled"),
                         F("Reverse Tone Burst Duration", "150 ms"), F("Reverse Tone Burst Phase Shift", "120"),
                         F("CTCSS Invalid Confirmation Delay", "200 ms")}},
        {"identity with codes", PrintNetworkIdentity, 1,
         Opening("Network Identity For Network 1", 30) + QStringList{F("Network Type", "National")} +
             Grid(22, "Network Identity Codes", {Cells({{"77", 12}}), Cells({{"5", 12}})}) + QStringList{""} +
             identityTail},
        {"identity without codes", PrintNetworkIdentity, 2,
         Opening("Network Identity For Network 2", 30) + QStringList{F("Network Type", "Regional")} + identityTail},
        {"hunting with hunt channels", PrintHuntingParameters, 1,
         Opening("Hunting Parameters For Network 1", 32) + huntingFields + QStringList{"", "Normal Hunt Channels"} +
             Grid(21, "Channel  Type", {Cells({{"123", 9}, {"Continuous", 12}}), "123456789" + Cells({{"Timeshared", 12}})})},
        {"hunting with non-applicable channels", PrintHuntingParameters, 2,
         Opening("Hunting Parameters For Network 2", 32) + huntingFields + QStringList{"", "Non Applicable Channels"} +
             Grid(10, "From  To", {Cells({{"10", 6}, {"20", 4}})})},
        {"acquisition", PrintAcquisitionData, 1,
         Opening("Acquisition Data For Network 1", 30) +
             Grid(12, "Type  Code", {Cells({{"Full", 6}, {"12", 6}}), Cells({{"Zone", 6}, {"3", 6}})}) +
             Grid(29, "Field Length  Priority  Value", {Cells({{"4", 14}, {"1", 10}, {"7", 5}})}) +
             QStringList{F("Home Zone", "3")}},
        {"acquisition, none", PrintAcquisitionData, 2,
         Opening("Acquisition Data For Network 2", 30) + QStringList{F("Home Zone", "0")}},
    }, [this] { return shownTexts(); });
}

TEST_F(TrunkedReport, TheThirtySixNetworkParametersWithTheirUnits)
{
    // The column is named st here and ST on the report; SQL does not mind the case of column
    // names.
    Set(2, "NZ1 = '', TS = 5, TD = 9, TH = 4, L1 = 6, st = 2, NS = 8");
    const QStringList records = Write([] { PrintNetworkParameters(2); });
    // Five records of opening and 36 parameters make 41, so the first parameter is at index 5 and
    // the last at 40. Fatal, because those indexes are used below.
    ASSERT_EQ(records.size(), 5 + 36);
    EXPECT_EQ(records.mid(0, 5), Opening("Network Parameters For Network 2", 32));
    EXPECT_EQ(records[5], F("NZ1", ""));
    EXPECT_EQ(records[7], F("TS", "5 sec"));
    EXPECT_EQ(records[8], F("L1", "6 dB"));
    // The value was not set by this test, so just the label, filled to 40 characters, is compared.
    EXPECT_EQ(records[9].left(40), QString("NC1 Continuous").leftJustified(40));
    // The number is taken from the record itself, so this line checks the label, the column where
    // the value starts and the unit.
    EXPECT_EQ(records[20], F("TH", records[20].mid(40).section(' ', 0, 0) + " slots"));
    EXPECT_EQ(records[21], F("NS", "8"));
    EXPECT_EQ(records[32], F("TD", "9 min"));
    EXPECT_EQ(records[40], F("ST", "2"));
}

TEST_F(TrunkedReport, AFailureEndsTheSectionAndLeavesItsLines)
{
    // The hunt type is the third field. The opening and the two fields before it stay in the print
    // file, giving 7 records, and nothing after it is written; the one message carries error 94
    // and ends with the writer's name.
    Set(1, "HuntTypeOnExpNENR = NULL");
    const QStringList records = Write([] { PrintHuntingParameters(1); });
    EXPECT_EQ(records.size(), 5 + 2);
    EXPECT_EQ(records.last().left(17), "Background Search");
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith("Error: 94 ")) << shownTexts()[0].toStdString();
    EXPECT_TRUE(shownTexts()[0].endsWith("[PrintHuntingParameters]")) << shownTexts()[0].toStdString();
}

TEST_F(TrunkedReport, SpecificationsAndGeneralOptions)
{
    // The fields ESSN, BandWidth, BarAccess and BarFrequency are filled from the start, so their
    // absence from the first print is due to the factory mode being off and not to missing data.
    Sql("UPDATE CommonData SET RadioModel = '4740', RadioBand = 'UHF', RadioSerialNumber = 'S1', "
        "RadioMessageLanguage = 'English', UserSecurityPIN = '1234', MPTDynRegroup = 'No', ManufacturersCode = '1', "
        "ModelCode = '2', ESN = 'E1', ESSN = 'E2', BandWidth = 'Wide', BarAccess = 'None', BarFrequency = '450', "
        "UseExtMic = -1, MinVolumeLevel = 2, MaxVolumeLevel = 9, ScramblerFrequency = 3300, EnhancedAudio = 0, "
        "FlatAudio = 1, AudIndSelect = 'Individual', BoardOption = '2', NumEncryptionCodes = 4, "
        "DisplayEncryptionCode = 0");
    Sql("DELETE FROM AudibleToneData");
    // Tone numbers count from 1 and the names from 0: tone 6 takes the name at index 5, and tone
    // 42 the one at index 41, "No Service".
    Sql("INSERT INTO AudibleToneData (ToneID, MinimumVolume, MaximumVolume) VALUES (6, 1, 8), (42, 0, 15)");
    const QStringList customer{F("Product Code", "KV4740"),     F("Radio Band", "UHF"),
                               F("Radio Model", "4740"),        F("Radio Serial Number", "S1"),
                               F("Radio Message Language", "English"), F("User Security PIN", "****"),
                               F("MPT Dynamic Regrouping", "No"), F("Manufacturer's Code", "1"),
                               F("Model Code", "2"),            F("Electronic Serial Number", "E1")};
    EXPECT_EQ(Write([] { PrintSpecifications(0); }), Opening("Radio Specifications", 20) + customer);
    // The section does not belong to a network: it is written for 0, and a call for network 2 must
    // add nothing.
    EXPECT_TRUE(Write([] { PrintSpecifications(2); }).isEmpty());
    // Adds four fields and a closing blank after the customer's fields, which stay as they are.
    g_FactoryMode = true;
    EXPECT_EQ(Write([] { PrintSpecifications(0); }),
              (Opening("Radio Specifications", 20) + customer +
               QStringList{F("ESSN", "E2"), F("Bandwidth", "Wide"), F("Limit Frequencies", "None"),
                           F("Rx Partition Frequency", "450 MHz"), ""}));

    const QStringList head{F("Use External Mic", "Enabled"), F("Minimum Volume Level", "2"),
                           F("Maximum Volume Level", "9"),   F("Scrambler Inversion Frequency", "3300"),
                           F("Enhanced Audio", "Disabled"),  F("Flat Audio", "Enabled")};
    // With individual volumes the tones are listed in a grid, and board option 2 brings the two
    // encryption fields. The 91 of the rule is fixed here and not the sum of the cell widths,
    // which is 40 + 11 + 5 = 56.
    const QStringList individual =
              Opening("General Options", 17) + head +
                  Grid(91, "Audible Tone                            Min Volume Max Volume",
                       {Cells({{g_AudibleIndicatorNames[5], 40}, {"1", 11}, {"8", 5}}),
                        Cells({{"No Service", 40}, {"0", 11}, {"15", 5}})}) +
                  QStringList{"", F("Board Option", "Encryption"), F("Number of Encryption Codes", "4"),
                              F("Display Encryption Codes", "Disabled")};
    EXPECT_EQ(Write(PrintGeneralOptions), individual);
    // With one setting for all tones, two plain fields replace the grid. Four encryption codes are
    // still stored, but board option 0 must hide both encryption fields.
    Sql("UPDATE CommonData SET AudIndSelect = 'All', MinToneVolume = 1, MaxToneVolume = 7, BoardOption = '0'");
    const QStringList all = Opening("General Options", 17) + head +
                            QStringList{F("Minimum Tone Volume", "1"), F("Maximum Tone Volume", "7"), "",
                                        F("Board Option", "None")};
    EXPECT_EQ(Write(PrintGeneralOptions), all);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

// 15 key lines on other models, 17 on the KV4735 and KV4740, 20 there when
// a key holds the short menu; 35 user-selectable lines on every model.
TEST_F(TrunkedReport, KeyAndUserSelectableLinesByModel)
{
    // The three short menu texts are always filled, so whether they are printed depends on the
    // model and on a key holding the short menu, not on empty data.
    const QString keys = "FuncKey1Short = 'NONE', FuncKey2Short = 'NONE', TopKeyShort = 'NONE', "
                         "ExternalFuncKey1Short = 'NONE', ExternalFuncKey2Short = 'NONE', FuncKey1Long = 'NONE', "
                         "FuncKey2Long = 'NONE', TopKeyLong = 'NONE', ExternalFuncKey1Long = 'NONE', "
                         "ExternalFuncKey2Long = 'NONE', ShortMenu1 = 'A', ShortMenu2 = 'B', ShortMenu3 = 'C'";
    // The first case has the short menu key and still gives 15 lines, so that model prints neither
    // the top key nor the menu texts. On models 18 and 19 the three texts turn 17 lines into 20.
    const struct {
        int model;
        bool shortMenu;
        qsizetype lines;
    } cases[] = {{15, true, 15}, {18, false, 17}, {19, false, 17}, {18, true, 20}, {19, true, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << (c.shortMenu ? " with" : " without")
                                        << " the short menu");
        g_RadioModel = c.model;
        // Writes all ten keys again in each round, otherwise the short menu key set for one case
        // would remain for the next, which expects none.
        Set(2, keys);
        if (c.shortMenu)
            Set(2, "ExternalFuncKey2Long = 'Short Menu Key'");
        const QStringList records = Write([] { PrintKeySettings(2); });
        EXPECT_EQ(records.mid(0, 5), Opening("Key Settings For Network 2", 26));
        EXPECT_EQ(BodyLines(records), c.lines);
        EXPECT_EQ(records.contains(F("Short Menu 2", "B")), c.lines == 20);
        EXPECT_EQ(records.contains(F("Top Key Short Press", "NONE")), c.lines != 15);
        // Network 1 was current after the set-up, so the writer itself has made network 2 current.
        EXPECT_EQ(g_CurrentNetwork, 2);

        Set(2, "BacklightingTimer = 10");
        const QStringList user = Write([] { PrintUserSelectable(2); });
        EXPECT_EQ(user.mid(0, 5), Opening("User Selectable Parameters For Network 2", 40));
        EXPECT_EQ(BodyLines(user), 35);
        EXPECT_TRUE(user.contains(F("Backlighting Timer", "10 sec")));
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    }
    // A null timer prints as an empty value before its unit and the section goes on, unlike the
    // null hunt type above, which ends its section.
    Set(2, "BacklightingTimer = NULL");
    EXPECT_TRUE(Write([] { PrintUserSelectable(2); }).contains(F("Backlighting Timer", " sec")));
}

// Starts from an empty menu table and a fixed model, so the printed tree comes from the rows a
// test enters and nothing else.
class RadioMenuReport : public TrunkedReport {
protected:
    void SetUp() override
    {
        TrunkedReport::SetUp();
        // Rows whose model list is "4735,4740" belong to this model; those listing just 4700 do
        // not.
        g_RadioModel = 19;
        Sql("DELETE FROM RadioMenuTreeCurrent");
        Sql("UPDATE CommonData SET MenuWrap = 'Wrap'");
    }
    // Flag M marks a row that opens the menu numbered in sub, and F a plain entry that prints with
    // its checked state. A default QVariant is stored as null.
    static void Entry(int menu, int order, const char* flag, const char* label, const QVariant& checked,
                      const QVariant& sub = {}, const char* models = "4735,4740")
    {
        Sql("INSERT INTO RadioMenuTreeCurrent (Menu, MenuOrder, MFlag, CurrentLabel, Checked, SubMenuFunc, ModelList) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {menu, order, flag, label, checked, sub, models});
    }
    // The records around the tree do not depend on its content, so they are expected even when no
    // row is printed. The List Operation value comes from the MenuWrap set in SetUp.
    static QStringList Tree(const QStringList& lines)
    {
        return QStringList{"", "User Defined Menu ", QString(17, '='), "", QString(53, '_'), app::kGridStart, ""} +
               lines + QStringList{"", app::kGridStop, QString(53, '_'), "", F("List Operation", "Wrap"), ""};
    }
};

TEST_F(RadioMenuReport, MenusIndentByFourAndCloseWithABlank)
{
    // Entered before the row with order 1, so the print has to sort by MenuOrder and not by entry.
    Entry(1, 2, "M", "Sub", QVariant(), 2);
    Entry(1, 1, "F", "Alpha", 1);
    Entry(1, 3, "F", "Other model", 1, QVariant(), "4700");
    Entry(1, 4, "M", "Other sub", QVariant(), 4, "4700");
    // This row does fit the model, but menu 4 is reached just through "Other sub", which does not;
    // leaving out a row leaves out the menu below it.
    Entry(4, 1, "F", "Hidden", 1);
    Entry(2, 1, "F", "Beta", 0);
    Entry(2, 2, "M", "Deeper", QVariant(), 3);
    Entry(2, 3, "M", "Empty", QVariant(), 5);
    // A null state must print as Unchecked, the same as the 0 of Beta.
    Entry(3, 1, "F", "Gamma", QVariant());
    // Labels start after 1, 5 and 9 blanks for the three levels. The blank after Gamma closes menu
    // 3, the one after Empty closes menu 5, which has no rows, and the last closes menu 2.
    EXPECT_EQ(Write(PrintRadioMenuTree), Tree({" Alpha (Checked)", " Sub", "     Beta (Unchecked)", "     Deeper",
                                               "         Gamma (Unchecked)", "", "     Empty", "", ""}));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();

    Sql("DELETE FROM RadioMenuTreeCurrent");
    EXPECT_EQ(Write(PrintRadioMenuTree), Tree({}));
}

// A sub-menu that leads back to a menu enclosing it is reported once and
// not followed: the section ends.
TEST_F(RadioMenuReport, ACyclicMenuTablePrintsAnErrorAndEnds)
{
    // Menu 1 opens menu 2, whose second row opens menu 1 again while it is still being printed.
    // The label "Back" and its closing blank are printed, and then the end of menu 2; without the
    // stop the print would never end.
    Entry(1, 1, "M", "Sub", QVariant(), 2);
    Entry(2, 1, "F", "Beta", 1);
    Entry(2, 2, "M", "Back", QVariant(), 1);
    EXPECT_EQ(Write(PrintRadioMenuTree), Tree({" Sub", "     Beta (Checked)", "     Back", "", ""}));
    EXPECT_EQ(shownTexts(), QStringList{"Error: 5 The radio menu 1 leads back to a menu that encloses it "
                                        "[PrintRadioMenuTree PrintMenuLevel]"});
}

// --- Ctrl+P ---------------------------------------------------------------------

TEST_F(TrunkedReport, APagesPrintCommandPrintsItsSectionForTheCurrentNetwork)
{
    // PrintPage is given no network, so the current one decides; network 2 differs from the one
    // left by the set-up.
    SwitchToSystem(2);
    PrintPage(app::Descriptor("frmNetworkParameters").page);
    const QStringList page = surface.Texts(1);
    ASSERT_EQ(page.size(), 90);
    EXPECT_EQ(page.mid(0, 5), Opening("Network Parameters For Network 2", 32));
    // The section takes indexes 0 to 40, so padding starts at 41 and runs up to the footer.
    EXPECT_EQ(page[41], " ");
    EXPECT_EQ(page[89], Footer(1));

    // The specification page: its section once.
    PrintPage(app::Descriptor("frmSpecification").page);
    // There are two networks, yet the section must appear once. The surface holds this job alone,
    // as the earlier page has been replaced.
    EXPECT_EQ(surface.Texts(1).count("Radio Specifications"), 1);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();

    // A page without a section says so and prints nothing.
    printed = false;
    // No page with a section has this number. The flag was cleared above because the two prints
    // before it had set it.
    PrintPage(99);
    EXPECT_FALSE(printed);
    EXPECT_EQ(shownTexts(), QStringList{"The configuration report is not available: this page cannot be printed."});
}

} // namespace
