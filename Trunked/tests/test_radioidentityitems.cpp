// The radio identity items (60, 61, 62, 65, 66, 73), the timer, DTMF and
// SOS items (36, 37, 53) and the audio and option items (55, 58, 59): their
// bytes built from the working database, read back into it with the
// repairs of the read-correction log, and a whole configuration through a
// data file and back.
#include "RalunTestSupport.h"
#include "testing/PageDriver.h"
#include "TrunkedLinkSupport.h"

#include "func/Conversions.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "func/LinkState.h"
#include "file/RunServices.h"
#include "link/frmReadRadio.h"
#include "platform/Dao.h"
#include "testing/SimulatedRadio.h"
#include "transforms/Transforms.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>

using namespace ralun;

namespace {

// Fixture for the item tests. Each test starts from a fresh working database with a known model,
// file format and operation, then calls an item's transform directly: true as its second argument
// builds bytes from the database, false reads bytes into it. The globals set here are shared by
// the whole program, so a test that needs other values sets them itself.
class RadioItems : public raluntest::RalunTest {
protected:
    void SetUp() override
    {
        RalunTest::SetUp();
        g_FactoryMode = false;
        g_RadioModel = 19;
        freshWorkingCopy();
        InitialiseSystems();
        // Start-up reports failure through a flag rather than a return value, so the flag is
        // checked here; otherwise each test would fail later for an unclear reason. The messages
        // shown so far are printed as the explanation.
        ASSERT_FALSE(g_ShuttingDown) << shownTexts().join('\n').toStdString();
        // Messages and log lines from start-up are dropped, because the tests compare the shown
        // texts and the correction log in full and expect them to begin empty.
        sink().Reset();
        g_ErrorLog.clear();
        g_ErrorLogged = false;
        // 2 means the data belongs to a file, 1 that it belongs to a radio. Item 60 is built
        // differently for the two, so its test switches this value.
        g_DataSource = 2;
        g_Operation = 2;
        g_LastError.clear();
        // The newest format used in these tests. Items 36, 59 and 64 change their layout with it,
        // so the tests of older layouts set their own version.
        g_FileFormatVersion = "0205";
    }
    // The globals outlive the test object, so those that would change the behaviour of a later
    // test are put back before the base class cleans up.
    void TearDown() override
    {
        ResetRunServices(); // the start-up registered the networks for the runs
        g_FactoryMode = false;
        g_RadioModel = 19;
        g_Operation = 0;
        g_LastError.clear();
        RalunTest::TearDown();
    }

    // The item built as the data-file writer builds it: sized by its
    // number and, for an item of fixed layout, one zero record.
    static QString build(int16_t number, bool zeroRecord = true)
    {
        app::clsItem item;
        item.InitialiseItem(number);
        // Item 55 has one record per table row, so its test passes false: with a zero record an
        // empty table would not give an empty string.
        if (zeroRecord)
            item.CreateItem();
        // EXPECT is used because an ASSERT macro returns without a value and cannot stand in a
        // function that returns a string. After a failure the caller still gets whatever bytes the
        // item holds.
        EXPECT_TRUE(FindTransform(number)(item, true)) << number;
        return item.strItem();
    }

    // Reads the hex bytes of one item into the working database. The transform's result is handed
    // back instead of being checked here, so that a test can also expect a failure, as the item 64
    // cases do.
    static bool read(int16_t number, const QString& hex)
    {
        app::clsItem item;
        item.InitialiseItem(number);
        item.setStrItem(hex);
        return FindTransform(number)(item, false);
    }

    // Text of a field in the first row of the common data. The move to the first row makes the
    // result independent of where a transform left the recordset.
    static QString common(const char* field)
    {
        g_rsCommonData->MoveFirst();
        return g_rsCommonData->Field(field).toString();
    }
    // Changes several fields of the first common row in one edit. As usual in DAO, the values
    // reach the table at Update, and an Edit without it loses them.
    static void setCommon(std::initializer_list<std::pair<const char*, QString>> values)
    {
        g_rsCommonData->MoveFirst();
        g_rsCommonData->Edit();
        for (const auto& [field, value] : values)
            g_rsCommonData->SetField(field, value);
        g_rsCommonData->Update();
    }
    // Unlike common(), this reads the row the recordset stands on, without moving. It therefore
    // belongs to the current network, and a test that moves the recordset changes what it returns.
    static QString network(const char* field) { return g_rsNonGridData->Field(field).toString(); }
    static void setNetwork(std::initializer_list<std::pair<const char*, QString>> values)
    {
        g_rsNonGridData->Edit();
        for (const auto& [field, value] : values)
            g_rsNonGridData->SetField(field, value);
        g_rsNonGridData->Update();
    }

    // The lines of the read-correction log.
    static QStringList logLines()
    {
        // Skipping empty parts drops the piece after a final line break, so an empty log gives an
        // empty list and can be compared with one.
        QStringList lines = g_ErrorLog.split("\r\n", Qt::SkipEmptyParts);
        return lines;
    }
    // Builds the exact wording of a repair line, so the tests fix the label, the value found and
    // the value stored. The found value appears as the decimal number the transform saw, not as
    // hex.
    static QString logLine(const QString& label, const QString& found, const QString& set)
    {
        return QStringLiteral("The Field: %1 has invalid data: %2 It was set to: %3").arg(label, found, set);
    }
};

} // namespace

// --- Item 60 ---------------------------------------------------------------

TEST_F(RadioItems, NetworksDeclaredToARadioRunUpToTheCurrentNetwork)
{
    // For a radio the byte has one bit per network, filled from the lowest: network 3 gives binary
    // 111, which is 07.
    const struct {
        int source;
        int16_t network;
        const char* hex;
    } cases[] = {
        {1, 1, "01"}, {1, 2, "03"}, {1, 3, "07"}, {1, 4, "0F"}, // a radio: every network up to this one
        {2, 3, "01"}, {2, 4, "01"},                             // a file: always one
    };
    for (const auto& c : cases) {
        g_DataSource = c.source;
        g_CurrentNetwork = c.network;
        EXPECT_EQ(build(60), c.hex) << c.source << " " << c.network;
    }
    EXPECT_TRUE(shownTexts().isEmpty());
}

// The reverse of the mask above: an unbroken run of low bits gives the number of networks, so 0F,
// with four bits set, means four.
TEST_F(RadioItems, NetworksHeldByTheRadioAndTheRepairOfAnOddMask)
{
    const struct {
        const char* hex;
        int16_t networks;
    } masks[] = {{"01", 1}, {"03", 2}, {"07", 3}, {"0F", 4}};
    for (const auto& m : masks) {
        // Zero is none of the expected results, so a read that left the count alone would be
        // noticed.
        g_RadioNetworks = 0;
        ASSERT_TRUE(read(60, m.hex));
        EXPECT_EQ(g_RadioNetworks, m.networks) << m.hex;
    }
    EXPECT_FALSE(g_ErrorLogged);

    // An odd mask gives one network; it is logged unless a radio read met a
    // corrupt database, which the read reports itself.
    const struct {
        // Both conditions must hold to suppress the log line: operation 1, a radio read, and the
        // reply {X32}. The last two rows break one condition each and are logged.
        int operation;
        const char* lastReply;
        bool logged;
    } odd[] = {{1, "", true}, {1, "{X32}", false}, {2, "{X32}", true}, {1, "{X31}", true}};
    for (const auto& c : odd) {
        g_ErrorLog.clear();
        g_Operation = c.operation;
        g_LastError = c.lastReply;
        g_RadioNetworks = 3;
        // 05 has bits 0 and 2 set, a gap at network 2, so it is no run from the lowest bit. The
        // count of 3 set just before must drop to 1.
        ASSERT_TRUE(read(60, "05"));
        EXPECT_EQ(g_RadioNetworks, 1);
        EXPECT_EQ(logLines(), c.logged ? QStringList{logLine("DatabasesEnabled", "5", "1")} : QStringList{})
            << c.operation << c.lastReply;
    }
}

// --- Items 61, 62 and 73 ---------------------------------------------------

TEST_F(RadioItems, SerialNumbersInFourBytesHighByteFirst)
{
    const struct {
        int16_t item;
        const char* field;
    } items[] = {{61, "RadioSerialNumber"}, {73, "CBSN"}};
    for (const auto& i : items) {
        // 305419896 is 12345678 in hex, which makes the byte order visible. The other two numbers
        // are the ends of the four-byte range.
        for (const auto& [number, hex] : std::map<QString, QString>{
                 {"305419896", "12345678"}, {"0", "00000000"}, {"4294967295", "FFFFFFFF"}}) {
            setCommon({{i.field, number}});
            EXPECT_EQ(build(i.item), hex) << i.field;
            // The field is overwritten between building and reading, so the number found
            // afterwards must have come from the bytes.
            setCommon({{i.field, "1"}});
            ASSERT_TRUE(read(i.item, hex));
            EXPECT_EQ(common(i.field), number) << i.field;
        }
    }
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_TRUE(shownTexts().isEmpty());

    // A number too large for four bytes is refused by the item's top byte.
    setCommon({{"RadioSerialNumber", "4294967296"}});
    // 4294967296 divided by 16777216 leaves 256 for the top byte, one more than a byte holds. The
    // byte stays zero and one message is shown, yet the transform still reports success, as
    // build() checks.
    EXPECT_EQ(build(61), "00000000");
    EXPECT_EQ(shownTexts().size(), 1);

    // A serial number that is no number fails the transform with its location.
    sink().Reset();
    setCommon({{"RadioSerialNumber", "ABC"}});
    // The item is set up by hand because build() expects the transform to succeed, and here it
    // must return false.
    app::clsItem item;
    item.InitialiseItem(61);
    item.CreateItem();
    EXPECT_FALSE(FindTransform(61)(item, true));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Item61 Transformation Function]")) << shownTexts()[0].toStdString();
}

// 1193046 is 123456 in hex and is written in full. Words standing in for a number, and text that
// is no number, are written as zero.
TEST_F(RadioItems, TheESSNIsWrittenButOnlyItsPresenceIsRead)
{
    setCommon({{"ESSN", "1193046"}});
    EXPECT_EQ(build(62), "123456");
    for (const char* unset : {"NOT SET", "SET", "X"}) {
        setCommon({{"ESSN", unset}});
        EXPECT_EQ(build(62), "000000") << unset;
    }
    // In these cases the first byte decides: 01 gives SET whatever follows, while 00 and 12 give
    // NOT SET. A number written by the build can thus read back as NOT SET, as 123456 does.
    const struct {
        const char* hex;
        const char* read;
    } cases[] = {{"000000", "NOT SET"}, {"123456", "NOT SET"}, {"010000", "SET"}, {"01FFFF", "SET"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(read(62, c.hex));
        EXPECT_EQ(common("ESSN"), c.read) << c.hex;
    }
    EXPECT_TRUE(shownTexts().isEmpty());
}

// --- Items 65 and 66 -------------------------------------------------------

TEST_F(RadioItems, ManufacturerModelAndESNWithTheirCheckByteAndSum)
{
    setCommon({{"ManufacturersCode", "1"}, {"ModelCode", "2"}, {"ESN", "1000"}});
    // The expected check byte comes from the program's own function, so this test fixes where the
    // byte stands and how it enters the sum, not how it is calculated.
    const int check = CalcESNCheckByte(1, 2, 1000);
    // One byte each for manufacturer and model, three for the ESN and one for the check. An ESN of
    // 1000 is 0003E8, hence the 00 before 03E8.
    EXPECT_EQ(build(65), QStringLiteral("010200%1").arg(0x03E8, 4, 16, QLatin1Char('0')).toUpper() +
                             QStringLiteral("%1").arg(check, 2, 16, QLatin1Char('0')).toUpper());
    // Item 66 is the plain sum of the six bytes of item 65, check byte included. The ESN adds its
    // bytes 0, 3 and 232 (E8), not its value of 1000.
    const int sum = 1 + 2 + 0 + 3 + 232 + check;
    EXPECT_EQ(build(66), QStringLiteral("%1").arg(sum, 4, 16, QLatin1Char('0')).toUpper());

    // The largest model code and ESN that pass unrepaired: 262143 is 3FFFF, so the highest ESN
    // byte is 03. One more of either is repaired in the next test.
    setCommon({{"ManufacturersCode", "255"}, {"ModelCode", "15"}, {"ESN", "262143"}});
    const QString top = build(65);
    EXPECT_TRUE(top.startsWith("FF0F03FFFF")) << top.toStdString();

    // Read back: the check byte is not read, the item 66 sum not at all.
    setCommon({{"ManufacturersCode", "0"}, {"ModelCode", "0"}, {"ESN", "0"}});
    // The row was zeroed first, so the three values can only come from the bytes.
    ASSERT_TRUE(read(65, top));
    EXPECT_EQ(common("ManufacturersCode"), "255");
    EXPECT_EQ(common("ModelCode"), "15");
    EXPECT_EQ(common("ESN"), "262143");
    // FFFF is far from the real sum and is still accepted without a log line.
    ASSERT_TRUE(read(66, "FFFF"));
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_TRUE(shownTexts().isEmpty());
}

// Model 10 hex is 16 and ESN 040000 is 262144, each one above its limit. Each is replaced and
// logged separately, and the valid manufacturer code 7 is kept.
TEST_F(RadioItems, ModelCodeAndESNOutOfRangeAreRepaired)
{
    ASSERT_TRUE(read(65, "071004000000"));
    EXPECT_EQ(common("ManufacturersCode"), "7");
    EXPECT_EQ(common("ModelCode"), "0");
    EXPECT_EQ(common("ESN"), "0");
    EXPECT_EQ(logLines(), (QStringList{logLine("Model Code", "16", "0"), logLine("ESN", "262144", "0")}));
}

// --- Item 36 ---------------------------------------------------------------

TEST_F(RadioItems, TimersByRecordFormat)
{
    // One byte per timer in this order: 7 is 07, 45 is 2D, 120 is 78, 20 is 14 and 50 is 32.
    // Format 0202 stops after the third, 0203 adds the two motion timers.
    setNetwork({{"BacklightingTimer", "7"}, {"LoneWorkerInactivityTimer", "45"}, {"LoneWorkerWarningTimer", "120"},
                {"MDInactivityTimer", "20"}, {"NoMovementInactivityTimer", "50"}});
    g_FileFormatVersion = "0202";
    const QString three = build(36);
    EXPECT_EQ(three, "072D78");
    g_FileFormatVersion = "0203";
    const QString five = build(36);
    EXPECT_EQ(five, "072D781432");

    // 0202 leaves the motion timers as they are.
    setNetwork({{"MDInactivityTimer", "9"}, {"NoMovementInactivityTimer", "8"}, {"BacklightingTimer", "1"}});
    g_FileFormatVersion = "0202";
    // The backlighting timer was changed to 1 beforehand, so its return to 7 shows that the short
    // record was read, while the motion timers keep 9 and 8.
    ASSERT_TRUE(read(36, three));
    EXPECT_EQ(network("BacklightingTimer"), "7");
    EXPECT_EQ(network("MDInactivityTimer"), "9");
    EXPECT_EQ(network("NoMovementInactivityTimer"), "8");
    g_FileFormatVersion = "0203";
    ASSERT_TRUE(read(36, five));
    EXPECT_EQ(network("MDInactivityTimer"), "20");
    EXPECT_EQ(network("NoMovementInactivityTimer"), "50");
    EXPECT_FALSE(g_ErrorLogged);
}

// Each byte is wrong on its own: 0, 61, 10, 0 and 0. Every timer falls back to its own default and
// gets its own log line, in the order of the bytes.
TEST_F(RadioItems, TimersOutOfRangeAreRepaired)
{
    g_FileFormatVersion = "0205";
    ASSERT_TRUE(read(36, "003D0A0000"));
    EXPECT_EQ(network("BacklightingTimer"), "5");
    EXPECT_EQ(network("LoneWorkerInactivityTimer"), "30");
    EXPECT_EQ(network("LoneWorkerWarningTimer"), "60");
    EXPECT_EQ(network("MDInactivityTimer"), "30");
    EXPECT_EQ(network("NoMovementInactivityTimer"), "30");
    EXPECT_EQ(logLines(), (QStringList{logLine("Backlighting Timer", "0", "5"),
                                       logLine("Lone Worker Inactivity Timer", "61", "30"),
                                       logLine("Lone Worker Warning Timer", "10", "60"),
                                       logLine("Man Down Inactivity Timer", "0", "30"),
                                       logLine("Movement Inactivity Timer", "0", "30")}));
}

// --- Item 37 ---------------------------------------------------------------

TEST_F(RadioItems, DTMFTimingInStepsOfTenMilliseconds)
{
    // Milliseconds are divided by ten and rounded, a half going to the even step: 255 gives 25.5
    // and so 26 (1A), but 245 gives 24.5 and so 24 (18). 2550 gives 255, the most a byte can hold.
    const struct {
        const char* ms;
        const char* hex;
    } cases[] = {{"250", "19"}, {"255", "1A"}, {"245", "18"}, {"2550", "FF"}};
    for (const auto& c : cases) {
        setNetwork({{"TransmitKeyUpDelay", c.ms}, {"InterdigitTXHoldTime", "1000"}, {"MinToneDurationDigit", "60"},
                    {"MinToneDurationStarHash", "70"}, {"MinIntertoneGap", "10"}});
        // The fixed tail 64060701 is 100, 6, 7 and 1 steps, for 1000, 60, 70 and 10 milliseconds.
        EXPECT_EQ(build(37), QString(c.hex) + "64060701") << c.ms;
    }
    ASSERT_TRUE(read(37, "1964060701"));
    EXPECT_EQ(network("TransmitKeyUpDelay"), "250");
    EXPECT_EQ(network("InterdigitTXHoldTime"), "1000");
    EXPECT_EQ(network("MinToneDurationStarHash"), "70");
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_TRUE(shownTexts().isEmpty());
}

// The range check works on the steps before they become milliseconds. A key-up delay of 0 is
// therefore logged as set to 50, while the database receives 500.
TEST_F(RadioItems, DTMFStepsOutOfRangeAreLoggedAsSteps)
{
    // The bytes are 0, 0, 4, 103 (67 hex) and 0, so the two tone durations are caught once below
    // and once above their ranges.
    ASSERT_TRUE(read(37, "0000046700"));
    EXPECT_EQ(network("TransmitKeyUpDelay"), "500");
    EXPECT_EQ(network("InterdigitTXHoldTime"), "1000");
    EXPECT_EQ(network("MinToneDurationDigit"), "60");
    EXPECT_EQ(network("MinToneDurationStarHash"), "60");
    EXPECT_EQ(network("MinIntertoneGap"), "10");
    EXPECT_EQ(logLines(), (QStringList{logLine("Transmit Key Up Delay", "0", "50"),
                                       logLine("Interdigit Tx Hold Time", "0", "100"),
                                       logLine("Minimum Tone Duration Digit", "4", "6"),
                                       logLine("Minimum Tone Duration Star Hash", "103", "6"),
                                       logLine("Minimum Intertone Gap", "0", "1")}));
}

// --- Item 53 ---------------------------------------------------------------

TEST_F(RadioItems, SOSOptionsOnlyForANetworkWithAnEmergencyCall)
{
    setNetwork({{"EmergencyCallString", ""}, {"SOSNumberRetries", "3"}, {"SOSCallTimeLimit", "30"},
                {"SOSRxTime", "20"}, {"SOSRxMute", "1"}, {"SOSTxTime", "10"}});
    // The other SOS fields hold values already, so the zeros come from the empty emergency call
    // string alone.
    EXPECT_EQ(build(53), "00000000");
    setNetwork({{"EmergencyCallString", "2000"}});
    // The third byte holds two fields: the mute flag in the top bit and the receive time in the
    // lower seven. Mute on with a time of 20 gives 80 plus 14 hex, which is 94.
    EXPECT_EQ(build(53), "031E940A");

    // Read whether or not the network has an emergency call, unchecked.
    setNetwork({{"EmergencyCallString", ""}});
    // The retries use the whole byte and keep 255. In the third byte 7F has a clear top bit, so
    // mute is 0, and in the last byte FF loses its top bit and gives 127.
    ASSERT_TRUE(read(53, "FF7F7FFF"));
    EXPECT_EQ(network("SOSNumberRetries"), "255");
    EXPECT_EQ(network("SOSCallTimeLimit"), "127");
    EXPECT_EQ(network("SOSRxTime"), "127");
    EXPECT_EQ(network("SOSRxMute"), "0");
    EXPECT_EQ(network("SOSTxTime"), "127");
    ASSERT_TRUE(read(53, "031E940A"));
    EXPECT_EQ(network("SOSRxTime"), "20");
    EXPECT_EQ(network("SOSRxMute"), "1");
    EXPECT_FALSE(g_ErrorLogged);
}

// Removing the recordset makes any use of it fail. Item 53 turns that failure into a message and a
// false result even with the debug flag on, whereas item 36 lets the exception out.
TEST_F(RadioItems, SOSFailuresAreTrappedEvenInADebugRun)
{
    setNetwork({{"EmergencyCallString", "2000"}});
    g_DebugMode = true;
    // A second handle keeps the recordset alive while the global one is empty, so that it can be
    // put back.
    Recordset saved = g_rsNonGridData;
    g_rsNonGridData.reset();
    app::clsItem item;
    item.InitialiseItem(53);
    item.CreateItem();
    // Starts as true, so the false checked below must have been returned by the transform.
    bool result = true;
    EXPECT_NO_THROW(result = FindTransform(53)(item, true));
    // Item 36 traps only outside a debug run.
    EXPECT_ANY_THROW(FindTransform(36)(item, true));
    // Restored before the ASSERT below, which would leave the test at once and hand an empty
    // recordset and a set debug flag to the clean-up.
    g_rsNonGridData = saved;
    g_DebugMode = false;
    EXPECT_FALSE(result);
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_TRUE(shownTexts()[0].endsWith("[Item53 Transformation Function]")) << shownTexts()[0].toStdString();
}

// --- Item 55 ---------------------------------------------------------------

TEST_F(RadioItems, ToneLevelsOnePerRowAndTheModeTheyGive)
{
    plat::dao::Recordset& tones = *g_rsAudibleToneData;
    // The build adds its length to this counter instead of setting it. Starting at 5 shows that:
    // an empty table leaves 5, and two records of three bytes make it 11.
    g_DynamicBytes = 5;
    EXPECT_EQ(build(55, false), "");
    EXPECT_EQ(g_DynamicBytes, 5);
    // An item without records means the radio's own setting is used, so the mode becomes Radio.
    ASSERT_TRUE(read(55, ""));
    EXPECT_EQ(common("AudIndSelect"), "Radio");

    for (const auto& [id, min, max] : std::vector<std::tuple<int, int, int>>{{5, 100, 150}, {7, 0, 255}}) {
        tones.AddNew();
        tones.SetField("ToneID", id);
        tones.SetField("MinimumVolume", min);
        tones.SetField("MaximumVolume", max);
        tones.Update();
    }
    // Each row becomes the tone ID, the minimum and the maximum: 5, 100 and 150 are 05, 64 and 96.
    EXPECT_EQ(build(55, false), "056496" "0700FF");
    EXPECT_EQ(g_DynamicBytes, 11);

    // Read into an emptied table: a maximum below the minimum is raised.
    g_DB->Execute("DELETE FROM AudibleToneData");
    // The rows were deleted by SQL and not through this recordset, so it has to be queried again
    // to see the change.
    tones.Requery();
    // The first record has a minimum of 100 (64) and a maximum of 50 (32), so the maximum is
    // raised to 100. This repair leaves the error flag unset, as the end of the test checks.
    ASSERT_TRUE(read(55, "056432" "2A28C8"));
    EXPECT_EQ(common("AudIndSelect"), "Individual");
    tones.Requery();
    ASSERT_EQ(tones.RecordCount(), 2);
    tones.MoveFirst();
    EXPECT_EQ(tones.Field("ToneID").toString(), "5");
    EXPECT_EQ(tones.Field("MinimumVolume").toString(), "100");
    EXPECT_EQ(tones.Field("MaximumVolume").toString(), "100");

    g_DB->Execute("DELETE FROM AudibleToneData");
    tones.Requery();
    // ID 255 in the first record stands for all tones. Its levels, 28 and C8 hex, also go to the
    // common row as 40 and 200, and the record itself is kept in the table.
    ASSERT_TRUE(read(55, "FF28C8"));
    EXPECT_EQ(common("AudIndSelect"), "All");
    EXPECT_EQ(common("MinToneVolume"), "40");
    EXPECT_EQ(common("MaxToneVolume"), "200");
    tones.Requery();
    ASSERT_EQ(tones.RecordCount(), 1);
    tones.MoveFirst();
    EXPECT_EQ(tones.Field("ToneID").toString(), "255");
    EXPECT_FALSE(g_ErrorLogged);
}

// A record of no audible indicator (0, 43 on, or the pair of all of them
// after the first record) is left out, with its line in the correction log.
TEST_F(RadioItems, AToneRecordOfNoIndicatorIsLeftOut)
{
    // The log line for a dropped record uses the usual wording, with a remark in place of a
    // corrected value.
    const auto notImported = [](int tone) {
        return logLine("Audible Tone ID", QString::number(tone), "(tone not imported)");
    };
    // The rows cover ID 0 in first place, 43 (2B) between two good records, and 255 after the
    // first record. The records following a dropped one are still imported: 42 (2A), the highest
    // valid ID, is kept.
    const struct {
        const char* bytes;
        const char* mode;
        QStringList tones;
        QStringList logged;
    } cases[] = {
        {"000008" "060108", "Individual", {"6"}, {notImported(0)}},
        {"010203" "2B0102" "2A0304", "Individual", {"1", "42"}, {notImported(43)}},
        {"056432" "FF28C8", "Individual", {"5"}, {notImported(255)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        g_DB->Execute("DELETE FROM AudibleToneData");
        g_ErrorLog.clear();
        g_ErrorLogged = false;
        ASSERT_TRUE(read(55, c.bytes));
        EXPECT_EQ(common("AudIndSelect"), c.mode);
        QStringList tones;
        // The rows are fetched through the database itself, so the global recordset need not be
        // refreshed after the read.
        for (const QString& row : kvtest::PageDriver::TableRows(*g_DB, QStringLiteral("AudibleToneData"), {"ToneID"}))
            tones << row;
        EXPECT_EQ(tones, c.tones);
        EXPECT_EQ(logLines(), c.logged);
    }
}

// Forty-three records are one more than the valid tone IDs, 1 to 42. The whole item is then
// discarded with a single log line, but the read still returns true, so the remaining items of an
// image are not held up.
TEST_F(RadioItems, ACorruptToneItemIsLoggedAndChangesNothing)
{
    // A mode that the records would not give, so that an unwanted change shows.
    setCommon({{"AudIndSelect", "All"}});
    ASSERT_TRUE(read(55, QString("010203").repeated(43)));
    EXPECT_EQ(common("AudIndSelect"), "All");
    g_rsAudibleToneData->Requery();
    EXPECT_EQ(g_rsAudibleToneData->RecordCount(), 0);
    EXPECT_EQ(logLines(), QStringList{"Corrupt Audio Tones data:-   Reset the Individual Audio Tone Levels"});
}

// --- Item 58 ---------------------------------------------------------------

TEST_F(RadioItems, ThePinOnlyForTheKV4740)
{
    setCommon({{"UserSecurityPIN", "123"}});
    g_RadioModel = 19;
    // One byte per digit, filled up with FF to five bytes: 123 becomes 01, 02, 03, FF, FF.
    const QString pin = build(58);
    EXPECT_EQ(pin, "010203FFFF");
    g_RadioModel = 18;
    EXPECT_EQ(build(58), "FFFFFFFFFF");
    setCommon({{"UserSecurityPIN", "NONE"}});
    // Back to the model that does carry a PIN, so the FF bytes now come from the word NONE and not
    // from the model.
    g_RadioModel = 19;
    EXPECT_EQ(build(58), "FFFFFFFFFF");

    // Reading stops at the first FF, so 01FF0203FF gives 1, while zero bytes are real digits and
    // 0900000000 gives 90000. Each byte is appended as decimal text: 0C adds 12, and three bytes
    // of 63 (99) make 999999, which is refused.
    const struct {
        const char* hex;
        const char* pin;
        bool logged;
    } cases[] = {
        {"010203FFFF", "123", false}, {"FFFFFFFFFF", "NONE", false}, {"0900000000", "90000", false},
        {"010C03FFFF", "1123", false}, // a byte above 9 gives all its digits
        {"636363FFFF", "NONE", true},  // six digits are out of range
        {"01FF0203FF", "1", false},
    };
    for (const auto& c : cases) {
        g_ErrorLog.clear();
        ASSERT_TRUE(read(58, c.hex));
        EXPECT_EQ(common("UserSecurityPIN"), c.pin) << c.hex;
        EXPECT_EQ(logLines(), c.logged ? QStringList{logLine("User Security PIN", "999999", "NONE")} : QStringList{})
            << c.hex;
    }
    EXPECT_TRUE(shownTexts().isEmpty());
}

// --- Item 59 ---------------------------------------------------------------

TEST_F(RadioItems, GeneralOptionsByRecordFormat)
{
    setCommon({{"RadioMessageLanguage", "Spanish"}, {"MinVolumeLevel", "16"}, {"FlatAudio", "1"}, {"UseExtMic", "1"},
               {"NumEncryptionCodes", "16"}, {"ScramblerFrequency", "2850"}, {"BoardOption", "2"},
               {"MaxVolumeLevel", "200"}, {"EnhancedAudio", "1"}});
    // The record grows with the format: 0201 adds the volume, 0202 the scrambler frequency (2850
    // is 0B22), 0203 the board and maximum volume, and 0204 the enhanced audio. The third byte is
    // already there in 0202 but is written as 00 until 0203.
    const struct {
        const char* version;
        const char* hex;
    } cases[] = {
        {"0050", "03"}, {"0201", "0310"}, {"0202", "0310000B22"}, {"0203", "0310FC0B2202C8"},
        {"0204", "0310FC0B2202C801"}, {"0205", "0310FC0B2202C801"},
    };
    for (const auto& c : cases) {
        g_FileFormatVersion = c.version;
        // Only the leading bytes listed for the format are compared; a longer result still passes.
        EXPECT_EQ(build(59).left(QString(c.hex).size()), c.hex) << c.version;
    }
    EXPECT_TRUE(shownTexts().isEmpty());

    // Read back into a row of other values; the battery type comes only
    // from the radio.
    setCommon({{"RadioMessageLanguage", "English"}, {"MinVolumeLevel", "0"}, {"FlatAudio", "0"}, {"UseExtMic", "0"},
               {"NumEncryptionCodes", "4"}, {"ScramblerFrequency", "3000"}, {"BoardOption", "0"},
               {"MaxVolumeLevel", "255"}, {"EnhancedAudio", "0"}});
    g_FileFormatVersion = "0205";
    // FE differs from the FC built above in a single bit, the one that gives battery type 2. The
    // build leaves it clear although the other options are the same.
    ASSERT_TRUE(read(59, "0310FE0B2202C801"));
    EXPECT_EQ(common("RadioMessageLanguage"), "Spanish");
    EXPECT_EQ(common("MinVolumeLevel"), "16");
    EXPECT_EQ(common("BatteryType"), "2");
    EXPECT_EQ(common("FlatAudio"), "1");
    EXPECT_EQ(common("UseExtMic"), "1");
    EXPECT_EQ(common("NumEncryptionCodes"), "16");
    EXPECT_EQ(common("ScramblerFrequency"), "2850");
    EXPECT_EQ(common("BoardOption"), "2");
    EXPECT_EQ(common("MaxVolumeLevel"), "200");
    EXPECT_EQ(common("EnhancedAudio"), "1");

    // An older format leaves the later options as they are.
    g_FileFormatVersion = "0201";
    setCommon({{"ScramblerFrequency", "3000"}});
    // The language and volume are taken from the first two bytes, and the frequency stays at the
    // 3000 set just before.
    ASSERT_TRUE(read(59, "001000"));
    EXPECT_EQ(common("RadioMessageLanguage"), "English");
    EXPECT_EQ(common("ScramblerFrequency"), "3000");
    EXPECT_FALSE(g_ErrorLogged);
}

// Language 6, frequency 2560 (0A00) and board 3 are out of range. A minimum volume of 255 is valid
// and gives no log line.
TEST_F(RadioItems, GeneralOptionsOutOfRangeAreRepaired)
{
    g_FileFormatVersion = "0205";
    ASSERT_TRUE(read(59, "06FF000A0003FF00"));
    EXPECT_EQ(common("RadioMessageLanguage"), "English");
    EXPECT_EQ(common("MinVolumeLevel"), "255");
    EXPECT_EQ(common("ScramblerFrequency"), "2850");
    EXPECT_EQ(common("BoardOption"), "0");
    EXPECT_EQ(common("MaxVolumeLevel"), "255");
    EXPECT_EQ(logLines(), (QStringList{logLine("RadioMessageLanguage", "6", "English"),
                                       logLine("Scrambler Inversion Frequency", "2560", "2850"),
                                       logLine("Option Board Selection", "Unknown", "No Board")}));
    // The unknown board is also shown while the image is read.
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 0 and 2"});

    // A language the item has no code for is built as English.
    setCommon({{"RadioMessageLanguage", "Klingon"}});
    // 00 is the code for English, so an unknown word yields a readable record instead of a
    // failure.
    EXPECT_TRUE(build(59).startsWith("00"));
}

// Words such as the language name and NONE are stored in the interface language, so both
// directions translate them. Code that compares these fields with fixed English words fails for
// other languages.
TEST_F(RadioItems, StoredWordsAreThoseOfTheInterfaceLanguage)
{
    raluntest::ShippedDictionary().SetLanguage(5); // German
    ASSERT_TRUE(read(58, "FFFFFFFFFF"));
    EXPECT_EQ(common("UserSecurityPIN"), "KEINE");
    setCommon({{"UserSecurityPIN", "KEINE"}});
    EXPECT_EQ(build(58), "FFFFFFFFFF");
    ASSERT_TRUE(read(59, "0400000B22000000"));
    EXPECT_EQ(common("RadioMessageLanguage"), QString::fromUtf8("Portugiesisch"));
    setCommon({{"RadioMessageLanguage", "Deutsch"}});
    EXPECT_TRUE(build(59).startsWith("01"));
    setCommon({{"RadioMessageLanguage", "German"}}); // the English word is no language here
    EXPECT_TRUE(build(59).startsWith("00"));
    // Language 1 is English, which the other tests rely on when they compare stored words.
    raluntest::ShippedDictionary().SetLanguage(1);
}

// --- Item 64 in the oldest layout --------------------------------------------

TEST_F(RadioItems, OldestBandItemCarriesTheProductCodeByteAndTheBandwidth)
{
    g_FileFormatVersion = "0050";
    // Counted from zero, characters 3 and 4 are the band, 5 the bandwidth and 8 the compliance
    // code: H5, 2 and 0 here.
    g_ProductCode = "KVCH52620";
    // The second byte is the bandwidth as an ASCII digit: 32 is the character 2 and 31 is 1. FF
    // and the digit 3 are repaired to 2 with a log line, but 41 is the letter A and makes the read
    // fail.
    const struct {
        const char* hex;
        bool read;
        const char* band;
        const char* compliance;
        int bandwidth;
        QStringList log;
    } cases[] = {
        {"783200000000", true, "H5", "4", 2, {}},
        {"A43100000000", true, "D1", "F", 1, {}}, // 4 is band index 4; no band is refused here
        {"003200000000", true, "H5", "0", 2, {logLine("Radio Band", "(It was blank)", "H5")}},
        {"F83200000000", true, "H5", "0", 2, {logLine("Radio Band", "(It was blank)", "H5")}},
        {"78FF00000000", true, "H5", "4", 2, {logLine("Radio Bandwidth", "(It was blank)", "Universal Band")}},
        {"783300000000", true, "H5", "4", 2, {logLine("Radio Bandwidth", "3", "Universal Band")}},
        {"784100000000", false, "", "", 0, {}}, // no digit: a conversion failure
    };
    for (const auto& c : cases) {
        sink().Reset();
        g_ErrorLog.clear();
        ASSERT_EQ(read(64, c.hex), c.read) << c.hex;
        if (!c.read) {
            ASSERT_EQ(shownTexts().size(), 1);
            EXPECT_TRUE(shownTexts()[0].endsWith("[Item64 Transformation Function]"));
            // After a failed read there are no defined results to compare, so the remaining checks
            // are skipped.
            continue;
        }
        EXPECT_EQ(g_BandCode, c.band) << c.hex;
        EXPECT_EQ(g_ComplianceCode, c.compliance) << c.hex;
        EXPECT_EQ(g_Bandwidth, c.bandwidth) << c.hex;
        // The read also writes its results into the product code. The second row, for example,
        // must leave D11 at characters 3 to 5 and F at character 8.
        EXPECT_EQ(g_ProductCode.mid(3, 3), QString(c.band) + QString::number(c.bandwidth)) << c.hex;
        EXPECT_EQ(g_ProductCode.mid(8, 1), c.compliance) << c.hex;
        EXPECT_EQ(common("ProductCode"), g_ProductCode);
        EXPECT_EQ(common("BandWidth"), c.bandwidth == 1 ? "Wide Band" : "Universal Band");
        EXPECT_EQ(logLines(), c.log) << c.hex;
        EXPECT_TRUE(shownTexts().isEmpty());
    }

    // Saving a file takes the band and compliance code from the stored
    // product code; the band index stays that of the band held.
    g_DataSource = 2;
    g_BandIndex = 8;
    g_BandCode = "H5";
    setCommon({{"ProductCode", "KVCK61203"}});
    // K6 and 3 are taken from characters 3, 4 and 8 of KVCK61203 and replace the H5 held in the
    // global, so building this item changes global state as well as returning bytes.
    EXPECT_EQ(build(64), "6A31233C1C30");
    EXPECT_EQ(g_BandCode, "K6");
    EXPECT_EQ(g_ComplianceCode, "3");
}

// --- Through a data file ---------------------------------------------------

TEST_F(RadioItems, AConfigurationSurvivesADataFileBothWays)
{
    g_FactoryMode = true;
    setCommon({{"RadioSerialNumber", "305419896"}, {"ESSN", "66051"}, {"ManufacturersCode", "9"},
               {"ModelCode", "3"}, {"ESN", "70000"}, {"UserSecurityPIN", "4711"},
               {"RadioMessageLanguage", "German"}, {"MinVolumeLevel", "12"}, {"ScramblerFrequency", "3100"},
               {"NumEncryptionCodes", "8"}, {"BoardOption", "1"}, {"MaxVolumeLevel", "230"}, {"EnhancedAudio", "0"}});
    setNetwork({{"BacklightingTimer", "9"}, {"LoneWorkerInactivityTimer", "15"}, {"LoneWorkerWarningTimer", "200"},
                {"TransmitKeyUpDelay", "300"}, {"MinIntertoneGap", "40"}, {"EmergencyCallString", "2000"},
                {"SOSNumberRetries", "4"}, {"SOSRxTime", "100"}, {"SOSRxMute", "0"}});
    plat::dao::Recordset& tones = *g_rsAudibleToneData;
    tones.AddNew();
    tones.SetField("ToneID", 255);
    tones.SetField("MinimumVolume", 20);
    tones.SetField("MaximumVolume", 220);
    tones.Update();

    const QString dir = kvtest::FreshDir("radioidentity");
    const QString first = dir + "/first.v47t";
    ASSERT_TRUE(SaveAllNetworks(first));
    // A line of the data file begins with the item number in two hex digits, so 24 is item 36 and
    // 42 is item 66.
    QStringList items;
    for (const QString& l : QString::fromLatin1(kvtest::ReadFile(first)).split("\r\n"))
        items << l.left(2);
    for (const char* n : {"24", "25", "35", "37", "3A", "3B", "3C", "3D", "3E", "41", "42"})
        EXPECT_TRUE(items.contains(n)) << n;
    EXPECT_FALSE(items.contains("49")); // item 73 is never written

    // The tables are emptied and the network counters zeroed, so that whatever is found after the
    // mapping was brought in by the file.
    DeleteDatabaseTables(true, false, true, 0);
    g_CurrentNetwork = 0;
    g_NetworkCount = 0;
    AddSystem("<DONT MAP DATA>");
    ASSERT_TRUE(MapFileToData(first)) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(common("RadioSerialNumber"), "305419896");
    // 66051 is 010203 in hex. Its first byte is 01, which is why it reads back as SET.
    EXPECT_EQ(common("ESSN"), "SET");
    EXPECT_EQ(common("ESN"), "70000");
    EXPECT_EQ(common("UserSecurityPIN"), "4711");
    EXPECT_EQ(common("RadioMessageLanguage"), "German");
    EXPECT_EQ(common("ScramblerFrequency"), "3100");
    // The test never sets this mode; it follows from the single tone record with ID 255.
    EXPECT_EQ(common("AudIndSelect"), "All");
    EXPECT_EQ(network("LoneWorkerWarningTimer"), "200");
    EXPECT_EQ(network("TransmitKeyUpDelay"), "300");
    EXPECT_EQ(network("SOSRxTime"), "100");

    // The ESSN does not come back, and the emergency call has no item
    // here; once they are given again the file is the same.
    setCommon({{"ESSN", "66051"}});
    // Without the call string item 53 would be built as zeros, and without the ESSN item 62 would
    // be too, so the two files would differ.
    setNetwork({{"EmergencyCallString", "2000"}});
    const QString second = dir + "/second.v47t";
    ASSERT_TRUE(SaveAllNetworks(second));
    // Comparing the raw bytes covers every written item, including fields not checked one by one
    // above.
    EXPECT_EQ(kvtest::ReadFile(second), kvtest::ReadFile(first));
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
}

// --- A radio programmed and read again ---------------------------------------

namespace {

// Fixture for whole runs over the serial link against a simulated radio. The base class holds the
// simulator and its link; this class adds the program's start-up with a fresh database and a
// private data directory.
class ProgrammedRadio : public raluntest::TrunkedLinkTest {
protected:
    void SetUp() override
    {
        TrunkedLinkTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // Set before start-up, so that files placed in the user's data directory land in the
        // temporary one and not in the real home.
        qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
        freshWorkingCopy();
        InitialiseSystems();
        ASSERT_FALSE(g_ShuttingDown) << shownTexts().join('\n').toStdString();
        sink().Reset();
        g_FactoryMode = false;
        g_AccessLevel = 2;
    }
    void TearDown() override
    {
        ResetRunServices(); // the start-up registered the networks for the runs
        g_Operation = 0;
        TrunkedLinkTest::TearDown();
    }
    // Deletes the directory with the fixture object, which happens after TearDown has finished.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ProgrammedRadio, EveryNetworkProgrammedIsReadBack)
{
    AddSystem("<NONE>");
    AddSystem("<NONE>");
    // Start-up already made one network, and the two added above bring the count to three.
    ASSERT_EQ(g_NetworkCount, 3);
    SwitchToSystem(1);

    radiosim::Config config;
    config.trunked = true;
    config.model = QStringLiteral("KV4740");
    config.identityBytes = 32;
    // The unique pointer owns the simulator; sim is a plain pointer to the same object and is
    // valid only as long as that one lives.
    owned = std::make_unique<radiosim::RadioSim>(config);
    sim = owned.get();
    sim->LoadNetworks({{{0x40, raluntest::BandItemH5()}}});
    // An ASSERT that fails inside the helper only leaves the helper. This wrapper ends the test
    // too, so no run starts without a radio.
    ASSERT_NO_FATAL_FAILURE(kvtest::StartAsCom1(*sim));

    g_SelectedRadioModel = g_RadioModel;
    // Operation 2 programs the radio and 1 reads it; the same link window serves both.
    g_Operation = 2;
    RunRadioLinkWindow();
    ASSERT_FALSE(g_CommTimeout) << shownTexts().join('\n').toStdString();
    // Each network's image declares the networks up to its own; the radio
    // holds what the last one declared.
    QStringList masks;
    // Collects the mask from each write of item 60, which is 3C in hex. The two digits follow the
    // first seven characters of the command.
    for (const QString& cmd : sim->Commands())
        if (cmd.startsWith(QLatin1String("w3C")))
            masks << cmd.mid(7, 2);
    EXPECT_EQ(masks, (QStringList{"01", "03", "07"}));
    // Each write replaced the one before, so the single byte left is 7, three low bits for three
    // networks.
    EXPECT_EQ(sim->Item(0x3C), QByteArray(1, 7));

    DeleteDatabaseTables(true, false, true, 0);
    g_NetworkCount = 0;
    g_CurrentNetwork = 0;
    // One is deliberately wrong, so the 3 expected at the end must have been learned from the
    // radio's mask.
    g_RadioNetworks = 1;
    g_Operation = 1;
    RunRadioLinkWindow();
    EXPECT_FALSE(g_CommTimeout) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(g_NetworkCount, 3);
    EXPECT_EQ(g_RadioNetworks, 3);
}

// The first pass has only the odd mask; the second also makes the radio answer with the X32 error.
// Both fall back to one network, but the second read fails and leaves the mask out of the log.
TEST_F(ProgrammedRadio, AnOddNetworksMaskReadsOneNetwork)
{
    for (const bool corrupt : {false, true}) {
        radiosim::Config config;
        config.trunked = true;
        config.model = QStringLiteral("KV4740");
        config.identityBytes = 32;
        // 5 is binary 101, networks 1 and 3 without 2, which no programming run would leave
        // behind.
        config.networkMask = 5;
        if (corrupt)
            config.faults = {{radiosim::Fault::ErrorReply, QStringLiteral("X32"), QStringLiteral("#"), 0}};
        owned = std::make_unique<radiosim::RadioSim>(config);
        sim = owned.get();
        // The radio holds two networks, so reading just one shows that the repaired count limits
        // the read.
        sim->LoadNetworks({{{0x40, raluntest::BandItemH5()}}, {{0x40, raluntest::BandItemH5()}}});
        ASSERT_NO_FATAL_FAILURE(kvtest::StartAsCom1(*sim));

        sink().Reset();
        g_ErrorLog.clear();
        DeleteDatabaseTables(true, false, true, 0);
        g_NetworkCount = 0;
        g_CurrentNetwork = 0;
        // Neither the loaded two nor the expected one, so the final value must come from the
        // repair.
        g_RadioNetworks = 4;
        g_Operation = 1;
        RunRadioLinkWindow();
        EXPECT_EQ(g_RadioNetworks, 1) << corrupt;
        EXPECT_EQ(g_NetworkCount, 1) << corrupt;
        // A corrupt database is not read: the read fails.
        if (corrupt)
        {
            EXPECT_TRUE(g_CommTimeout);
        }
        // A corrupt database is reported by the read, not logged.
        EXPECT_EQ(g_ErrorLog.contains("The Field: DatabasesEnabled has invalid data: 5 It was set to: 1"), !corrupt)
            << g_ErrorLog.toStdString();
        // The simulator is stopped and the link state cleared before the next pass, which replaces
        // the owned simulator and so destroys this one.
        sim->Stop();
        raluntest::ResetLinkState();
    }
}
