// Items 29 (channel signalling presets), 33 to 35 (DTMF emergency, channel
// selector, MDC1200 systems), 36 with the two-tone band tables, 37 (G-Star
// systems), 38 (MDC1200 ANI labels), 40 and 41 (networks and their
// emergency settings) and 42 (audible tone volumes), both ways.
#include "test_recorditems.h"

#include "file/FileMapping.h"
#include "func/IdentPools.h"
#include "transforms/TwoToneTables.h"

#include <QBuffer>

using namespace mavek;

namespace {

// Clears the counters, the error state and the shown messages after the base set-up, so that the
// exact counts in the tests come from their own builds and reads alone.
class SignallingItems : public mavektest::RecordItemsTest {
protected:
    void SetUp() override
    {
        RecordItemsTest::SetUp();
        g_DynamicBytes1 = 0;
        g_DynamicBytes2 = 0;
        g_ErrorLogged = false;
        g_LastError.clear();
        sink().Reset();
    }
    // The record line of an item as a data file holds it.
    static QString RecordLine(int16_t number, const QString& hex)
    {
        // Runs the real file formatter into memory. The line it gives is the item number, a
        // two-byte length, the data and a check byte, all in hex.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        FormatDataToFile(hex, number, buffer);
        return QString::fromLatin1(buffer.data()).trimmed();
    }
    static QVariantMap OnlyRow(const QString& table)
    {
        const auto rows = RowsOf("SELECT * FROM " + table);
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value. With
        // no row an empty map goes back, so the caller's checks fail instead of indexing an empty
        // list.
        EXPECT_EQ(rows.size(), 1) << table.toStdString();
        return rows.isEmpty() ? QVariantMap{} : rows[0];
    }
};

// --- Item 29 ---

TEST_F(SignallingItems, Item29PresetsBothWays)
{
    // The text of DCS code 5 comes from the lookup itself, so the test relies on the code number
    // and not on the spelling in the list.
    const QString dcs5 = LookUpCTCSS_DCSValue("5", "D");
    ASSERT_TRUE(dcs5.startsWith('D'));
    AddRow(g_rsChanSigPresets, {{"PresetLabel", "ABCD"}, {"TxSignal", "NONE"}, {"RxSignal", dcs5}});
    AddRow(g_rsChanSigPresets, {{"PresetLabel", "LONGLABEL1"}, {"TxSignal", "C67.0"}, {"RxSignal", "NONE"}});
    const QString built = BuildRecords(29);
    EXPECT_TRUE(lastResult);
    // Eight label bytes, then transmit and receive. 7F stands for NONE, bit 7 marks a DCS code, so
    // 85 is DCS 5, and 00 is the first CTCSS tone, C67.0. A short label is filled with blanks on
    // the right and a long one is cut to eight characters.
    EXPECT_EQ(built, "41424344202020207F85" "4C4F4E474C414245007F");
    EXPECT_EQ(g_DynamicBytes1, 20);

    DeleteTempTables();
    StartErrorLog("Validation Errors on Reading File");
    ASSERT_TRUE(ReadRecords(29, built));
    const auto rows = RowsOf("SELECT * FROM ChanSigPresetsTable");
    ASSERT_EQ(rows.size(), 2);
    // The filling blanks stay in the label on reading, unlike in the labels of item 38.
    EXPECT_EQ(rows[0].value("PresetLabel").toString(), "ABCD    ");
    EXPECT_EQ(rows[0].value("TxSignal").toString(), "NONE");
    EXPECT_EQ(rows[0].value("RxSignal").toString(), dcs5);
    EXPECT_EQ(rows[1].value("PresetLabel").toString(), "LONGLABE");
    EXPECT_EQ(rows[1].value("TxSignal").toString(), "C67.0");
    EXPECT_EQ(LogLines(), QStringList{});
}

TEST_F(SignallingItems, Item29ReadRepairs)
{
    StartErrorLog("Validation Errors on Reading File");
    // Row 3 has a tilde in its label; the CTCSS code 120 of both its
    // signals is in no list.
    const QString good = "50524553455431207F7F";
    // Records are ten bytes long, so the two bytes at the end cannot make a fourth. The first two
    // records are equal, which is accepted without a log line.
    ASSERT_TRUE(ReadRecords(29, good + good + "41427E44202020207878" + "0000"));
    const auto rows = RowsOf("SELECT * FROM ChanSigPresetsTable");
    ASSERT_EQ(rows.size(), 3); // the trailing part of a record is no record
    EXPECT_EQ(rows[0].value("RxSignal").toString(), "NONE");
    EXPECT_EQ(rows[2].value("PresetLabel").toString(), "PRESET3");
    EXPECT_EQ(rows[2].value("RxSignal").toString(), "NONE");
    EXPECT_EQ(rows[2].value("TxSignal").toString(), "NONE");
    // The log follows the order of the checks, which is label, receive, transmit, although the
    // transmit byte comes first in the record.
    EXPECT_EQ(LogLines(), (QStringList{Line("Channel Prest Label", "AB~D    ", "PRESET3"),
                                       Line("Channel Preset CTCSS Rx", "ERROR", "NONE"),
                                       Line("Channel Preset CTCSS Tx", "ERROR", "NONE")}));
    // An empty table gives no bytes and counts nothing.
    DeleteTempTables();
    EXPECT_EQ(BuildRecords(29), "");
    EXPECT_TRUE(lastResult);
    EXPECT_EQ(g_DynamicBytes1, 0);
}

// --- Items 33 to 35 ---

TEST_F(SignallingItems, Item33DtmfEmergencyBothWays)
{
    g_rsChannel->AddNew();
    g_rsChannel->SetField("ChanID", 300);
    g_rsChannel->SetField("TxFreq", "155.0125"); // an emergency channel transmits
    g_rsChannel->Update();
    // The ident arrays are filled again once the row is in the table, so that channel 300 is known
    // when the emergency channel is read back.
    InitAllIdentArrays();
    Set({{"txtDTMFEmergencyChannel", "300"}, {"chkDoubleKeypressActivation", "1"}, {"txtDTMFRetries", "7"},
         {"txtDTMFRetryInterval", "25"}});
    // The item object is used directly here, with true for building, so that the text the
    // transformation leaves in it can be checked.
    app::clsItem item = NewItem(33);
    ASSERT_TRUE(Transform(33)(item, true));
    // 67 is 40 + 20 + 7, 2C is the low byte of channel 300 (hex 12C), and 19 is the interval 25.
    EXPECT_EQ(item.strItem(), "672C19"); // bit 5: channel bit 8; bit 6: double key press; 7 retries
    EXPECT_EQ(g_DynamicBytes1, 3);
    // Put in texts that cannot come from the record, so that the reader has to replace them.
    Set({{"txtDTMFEmergencyChannel", "X"}, {"txtDTMFRetries", "X"}, {"txtDTMFRetryInterval", "X"}});
    ASSERT_TRUE(Read(33, "672C19"));
    EXPECT_EQ(Get("txtDTMFEmergencyChannel"), "300");
    EXPECT_EQ(Get("chkDoubleKeypressActivation"), "1");
    EXPECT_EQ(Get("txtDTMFRetries"), "7");
    EXPECT_EQ(Get("txtDTMFRetryInterval"), "25");
    EXPECT_EQ(LogLines(), QStringList{});

    // NONE is written as 0; 0 and channels out of range read as NONE
    // without a line; bad retries and intervals are repaired and logged.
    EXPECT_EQ(Build(33, {{"txtDTMFEmergencyChannel", "NONE"}, {"chkDoubleKeypressActivation", "0"},
                         {"txtDTMFRetries", "3"}, {"txtDTMFRetryInterval", "5"}}),
              "030005");
    // 1A is 26 in the five retry bits with both flag bits clear. The channel byte is 0, so the
    // channel becomes NONE.
    ASSERT_TRUE(Read(33, "1A0003"));
    EXPECT_EQ(Get("txtDTMFEmergencyChannel"), "NONE");
    EXPECT_EQ(Get("txtDTMFRetries"), "3");
    EXPECT_EQ(Get("txtDTMFRetryInterval"), "5");
    EXPECT_EQ(LogLines(), (QStringList{Line("DTMF Emergency Retries", "26", "3"),
                                       Line("DTMF Emergency Retry Interval", "3", "5")}));
}

TEST_F(SignallingItems, Item34ChannelSelector)
{
    // No rows: zeros and nothing counted.
    app::clsItem empty = NewItem(34);
    ASSERT_TRUE(Transform(34)(empty, true));
    // The item always has its full length of 32 bytes: sixteen positions of two bytes each.
    EXPECT_EQ(empty.strItem(), QString(64, '0'));
    EXPECT_EQ(g_DynamicBytes1, 0);
    for (int id : {300, 7, 509})
        AddRow(g_rsChannelSelection, {{"ChannelID", id}});
    app::clsItem item = NewItem(34);
    ASSERT_TRUE(Transform(34)(item, true));
    // The channels keep the order of the rows and are not sorted, because the place in the item is
    // the selector position. Each is a plain 16-bit number: 300 is 012C and 509 is 01FD.
    EXPECT_EQ(item.strItem(), "012C000701FD" + QString(52, '0'));
    // As soon as there is a row, the whole item counts, not just the three positions in use.
    EXPECT_EQ(g_DynamicBytes1, 32);
    DeleteTempTables();
    ASSERT_TRUE(ReadRecords(34, "012C000701FD"));
    const auto rows = RowsOf("SELECT * FROM ChannelSelectionTable");
    ASSERT_EQ(rows.size(), 16); // a short item still gives sixteen positions
    EXPECT_EQ(rows[0].value("ChannelID").toInt(), 300);
    EXPECT_EQ(rows[2].value("ChannelID").toInt(), 509);
    // A position missing from the data is stored as channel 0.
    EXPECT_EQ(rows[15].value("ChannelID").toInt(), 0);
}

TEST_F(SignallingItems, Item35Mdc1200BothWays)
{
    // The radio ident is hex text, while the delays are milliseconds with different steps: the
    // lead-in is stored in units of 20 ms and the lead-out in units of 10 ms. So 60 gives 03 and
    // 250 gives 19.
    AddRow(g_rsMDC1200, {{"MDC1200ID", 1}, {"RadioID", "1A"}, {"LeadInDelay", 60}, {"LeadOutDelay", 250}});
    AddRow(g_rsMDC1200, {{"MDC1200ID", 100}, {"RadioID", "BEEF"}, {"LeadInDelay", 510}, {"LeadOutDelay", 0}});
    const QString built = BuildRecords(35);
    EXPECT_TRUE(lastResult);
    // 510 / 20 = 25.5 goes to the even 26.
    EXPECT_EQ(built, "01001A0319" "64BEEF1A00");
    EXPECT_EQ(g_DynamicBytes2, 10);
    DeleteTempTables();
    ASSERT_TRUE(ReadRecords(35, built));
    const auto rows = RowsOf("SELECT * FROM MDC1200Table");
    ASSERT_EQ(rows.size(), 2);
    // The ident is always read as four hex digits, so a shorter entry comes back with leading
    // zeros.
    EXPECT_EQ(rows[0].value("RadioID").toString(), "001A");
    EXPECT_EQ(rows[0].value("LeadInDelay").toInt(), 60);
    EXPECT_EQ(rows[0].value("LeadOutDelay").toInt(), 250);
    EXPECT_EQ(rows[1].value("MDC1200ID").toInt(), 100);
    // Rounding is not undone on reading: 26 steps of 20 ms give 520, not the 510 that was entered.
    EXPECT_EQ(rows[1].value("LeadInDelay").toInt(), 520);
    // Reading also marks the ident as used, not just the row as stored.
    EXPECT_TRUE(g_MDC1200Idents[100]);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

// --- Two-tone tables and item 36 ---

TEST(TwoToneTables, RuleGivesTheTellingRows)
{
    // The tables must be filled before the rows below are used, as the lookups and the references
    // work on these globals.
    LoadTwoToneTableA();
    LoadTwoToneTableB();
    // An entry holds the tone in tenths of a hertz and the lower and upper end of its band as
    // 16-bit hex texts. The rows are numbered from 1.
    const struct {
        const ToneEntry& entry;
        ToneEntry expected;
    } rows[] = {
        {g_TwoToneTableB[1], {"5175", "&HED1F", "&HED99"}},   {g_TwoToneTableB[2], {"5325", "&HED9A", "&HEE13"}},
        {g_TwoToneTableB[31], {"9675", "&HFB85", "&HFC00"}},  {g_TwoToneTableA[1], {"2885", "&HDBE4", "&HDC23"}},
        {g_TwoToneTableA[58], {"13576", "&HFDA1", "&HFECE"}}, {g_TwoToneTableA[59], {"13950", "&HFECF", "&HFFBE"}},
        {g_TwoToneTableA[60], {"14334", "&H005A", "&H0144"}}, {g_TwoToneTableA[80], {"24682", "&H20AE", "&H22DA"}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.entry, r.expected) << r.expected[0].toStdString();
    // Neighbouring bands touch; every Com-Net band lies below its mixing
    // frequency; Quick Call 2 changes sign at the gap.
    for (size_t i = 1; i < 80; ++i) {
        if (i != 59) {
            EXPECT_EQ(TwoToneCodeValue(g_TwoToneTableA[i][2]) + 1, TwoToneCodeValue(g_TwoToneTableA[i + 1][1])) << i;
        }
    }
    for (size_t i = 1; i <= 31; ++i)
        EXPECT_LT(TwoToneCodeValue(g_TwoToneTableB[i][1]), 0) << i;
    EXPECT_LT(TwoToneCodeValue(g_TwoToneTableA[59][1]), 0);
    EXPECT_GT(TwoToneCodeValue(g_TwoToneTableA[60][1]), 0);

    // The lookup compares the text; a key no row holds finds nothing.
    ASSERT_TRUE(LookUpTwoToneBand("2885", false));
    // The hex texts are signed 16-bit values: DBE4 is 56292, and less 65536 that is -9244. Reading
    // them unsigned would put the lower half of the table on the wrong side of zero.
    EXPECT_EQ(LookUpTwoToneBand("2885", false)->lower, -9244);
    EXPECT_EQ(LookUpTwoToneBand("2885", false)->upper, -9181);
    EXPECT_EQ(LookUpTwoToneBand("13950", false)->upper, -66);
    EXPECT_EQ(LookUpTwoToneBand("14334", false)->lower, 90);
    // None of these texts equals 2885: a neighbouring number, the same tone written in hertz, and
    // the same number with a leading zero.
    for (const char* key : {"2886", "288.5", "02885"})
        EXPECT_FALSE(LookUpTwoToneBand(key, false)) << key;
    EXPECT_FALSE(LookUpTwoToneBand("5176", true));
}

class Item36 : public SignallingItems {
protected:
    // Fills one of the two sets of tone columns, depending on custom, and puts 0.0 in the other.
    // The durations are chosen so that each divides by 50 ms and the largest, 12750, just fits a
    // byte as 255.
    static QVariantMap System(int id, bool cne, bool custom, const QStringList& tones)
    {
        QVariantMap row = {{"TwoToneID", id},        {"CNEFormat", cne ? 1 : 0}, {"CustomTone", custom ? 1 : 0},
                           {"MinFirstTone", 500},    {"MaxFirstTone", 1500},     {"MinGapPeriod", 0},
                           {"MaxGapPeriod", 100},    {"Min2ndTone", 2500},       {"Max2ndTone", 12750},
                           {"MinAllCallTone", 500},  {"MaxAllCallTone", 1000},   {"DecodeIndividualCall", 1},
                           {"DecodeGroupCall", 0},   {"DecodeSuperGroupCall", 1}};
        const char* letters[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) {
            row[QString("Tone") + letters[i]] = custom ? "0.0" : tones[i];
            row[QString("CustTone") + letters[i]] = custom ? tones[i] : "0.0";
        }
        return row;
    }
};

TEST_F(Item36, StandardAndCustomSystemsBothWays)
{
    AddRow(g_rsTwoTone, System(1, true, false, {"517.5", "532.5", "0.0", "0.0"}));
    AddRow(g_rsTwoTone, System(2, false, true, {"1000.0", "600.0", "0.0", "0.0"}));
    AddRow(g_rsTwoTone, System(3, false, false, {"0.0", "0.0", "0.0", "0.0"}));
    const QString built = BuildRecords(36);
    ASSERT_TRUE(lastResult) << shownTexts().join('\n').toStdString();
    // Each system takes 40 bytes. In hex digits: ident 0, tones 2, lower band ends 18, upper ends
    // 34, tone numbers 50, durations 62, all-call durations 74, flags 78.
    ASSERT_EQ(built.size(), 3 * 80);
    EXPECT_EQ(g_DynamicBytes2, 120);
    const QString durations = "0A1E000232FF"; // 500 1500 0 100 2500 12750 ms in 50 ms
    // Com-Net Ericsson/GE: bands from table B, the all-call durations not written.
    EXPECT_EQ(built.mid(0, 80), "81" "1437" "14CD" "0000" "0000" "ED1FED9A3FFF3FFF" "ED99EE133FFF3FFF"
                                "00010203" "044C" + durations + "0000" "05");
    // Quick Call 2 custom tones: B (600 Hz) before A (1000 Hz).
    const QString custom = built.mid(80, 80);
    // The tones themselves stay in letter order, A as 2710 (10000) and B as 1770 (6000). Only the
    // bands and the tone numbers are sorted by frequency.
    EXPECT_EQ(custom.mid(0, 18), "02" "2710" "1770" "0000" "0000");
    // The first band belongs to tone 1, which is B, the lower one. The tone numbers must be sorted
    // along with the bands, since they are the only link back to the letters.
    EXPECT_EQ(custom.mid(50, 8), "01000203");
    EXPECT_EQ(custom.mid(58, 4), "0585");
    // This format does write the all-call durations, 500 ms as 0A and 1000 ms as 14. Bit 7 of the
    // last byte marks custom tones, which makes 05 into 85.
    EXPECT_EQ(custom.mid(62, 18), durations + "0A14" "85");
    // The conversion functions give single bytes, so each is padded to two digits before the
    // halves are joined.
    const auto hex = [](int b) { return QString("%1").arg(b, 2, 16, QChar('0')).toUpper(); };
    // A custom tone has no table row, so the expected band end comes from the same conversion
    // functions the tones are calculated with.
    EXPECT_EQ(custom.mid(18, 4), hex(bytConvTwoToneFreqLowerToDSP_MSB("6000", false)) +
                                     hex(bytConvTwoToneFreqLowerToDSP_LSB("6000", false)));
    EXPECT_EQ(custom.mid(34, 4), hex(bytConvTwoToneFreqUpperToDSP_MSB("6000", false)) +
                                     hex(bytConvTwoToneFreqUpperToDSP_LSB("6000", false)));
    // No tone in use: every band 16383, tone numbers in letter order.
    EXPECT_EQ(built.mid(160 + 18, 40), "3FFF3FFF3FFF3FFF" "3FFF3FFF3FFF3FFF" "00010203");

    DeleteTempTables();
    // Tone texts are made with the current decimal symbol, so the same bytes now have to read as
    // 517,5.
    g_DecimalSymbol = ",";
    ASSERT_TRUE(ReadRecords(36, built));
    const auto rows = RowsOf("SELECT * FROM TwoToneTable");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value("CNEFormat").toInt(), 1);
    EXPECT_EQ(rows[0].value("ToneA").toString(), "517,5");
    EXPECT_EQ(rows[0].value("ToneB").toString(), "532,5");
    EXPECT_EQ(rows[0].value("ToneC").toString(), "0,0");
    EXPECT_EQ(rows[0].value("CustToneA").toString(), "0,0");
    // The first system was written without all-call durations, so its 500 ms do not come back.
    EXPECT_EQ(rows[0].value("MinAllCallTone").toInt(), 0);
    EXPECT_EQ(rows[0].value("Max2ndTone").toInt(), 12750);
    EXPECT_EQ(rows[0].value("DecodeIndividualCall").toInt(), 1);
    EXPECT_EQ(rows[0].value("DecodeSuperGroupCall").toInt(), 1);
    // The custom flag decides which columns get the tones; the other set is filled with 0,0 and
    // not left null.
    EXPECT_EQ(rows[1].value("CustomTone").toInt(), 1);
    EXPECT_EQ(rows[1].value("CustToneA").toString(), "1000,0");
    EXPECT_EQ(rows[1].value("CustToneB").toString(), "600,0");
    EXPECT_EQ(rows[1].value("ToneA").toString(), "0,0");
    EXPECT_EQ(rows[1].value("MinAllCallTone").toInt(), 500);
    EXPECT_EQ(rows[1].value("MaxAllCallTone").toInt(), 1000);
    EXPECT_TRUE(g_TwoToneIdents[3]);
}

TEST_F(Item36, ToneTextsRead)
{
    // Tenths 10069 and 6000; byte 31 = 10 is 500 ms.
    const QString record = "02" "2755" "1770" "0000" "0000" + QString(44, '0') + "0A" + QString(14, '0') + "00";
    ASSERT_TRUE(ReadRecords(36, record));
    const auto row = OnlyRow("TwoToneTable");
    // 10069 tenths must give exactly 1006.9; a division that cut off or left a long fraction would
    // show here.
    EXPECT_EQ(row.value("ToneA").toString(), "1006.9");
    EXPECT_EQ(row.value("ToneB").toString(), "600.0");
    EXPECT_EQ(row.value("CustToneB").toString(), "0.0");
    EXPECT_EQ(row.value("MinFirstTone").toInt(), 500);
}

TEST_F(Item36, AStandardToneNotInItsTableRefusesTheSystem)
{
    // 288.5 Hz is in the table and 288.6 Hz is not, so the message has to name the second tone and
    // not just the system.
    AddRow(g_rsTwoTone, System(4, false, false, {"288.5", "288.6", "0.0", "0.0"}));
    BuildRecords(36);
    // The builder reports the failure in three ways, by its result, by the error flag and by the
    // last error text, and shows a single message.
    EXPECT_FALSE(lastResult);
    EXPECT_TRUE(g_ErrorLogged);
    EXPECT_EQ(g_LastError, "Cannot Save data to File");
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("Two-tone system 4 cannot be saved: 288.6 Hz is not a tone of Motorola Quick Call 2"))
        << shownTexts()[0].toStdString();
}

// --- Items 37 and 38 ---

TEST_F(SignallingItems, Item37GStarBothWays)
{
    AddRow(g_rsGStar, {{"GStarID", 3}, {"ANIID", 1000}, {"LeadInDelay", 500}, {"LeadOutDelay", 250}});
    AddRow(g_rsGStar, {{"GStarID", 4}, {"ANIID", 40000}, {"LeadInDelay", 510}, {"LeadOutDelay", 0}});
    const QString built = BuildRecords(37);
    // Both delay bytes of the first record are 19, yet they mean 500 ms and 250 ms, because the
    // lead-in counts in 20 ms and the lead-out in 10 ms. In the second, 40000 is 9C40, and 510 ms
    // rounds to 26 steps, 1A.
    EXPECT_EQ(built, "0303E81919" "049C401A00");
    EXPECT_EQ(g_DynamicBytes2, 10);
    DeleteTempTables();
    ASSERT_TRUE(ReadRecords(37, built + "0000000000"));
    const auto rows = RowsOf("SELECT * FROM GStarTable");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value("ANIID").toInt(), 1000);
    EXPECT_EQ(rows[0].value("LeadInDelay").toInt(), 500);
    EXPECT_EQ(rows[0].value("LeadOutDelay").toInt(), 250);
    // An ANI ident above 32767 reads back as written.
    EXPECT_EQ(rows[1].value("ANIID").toInt(), 40000);
    EXPECT_EQ(rows[1].value("LeadInDelay").toInt(), 520);
    // The all-zero record: ident 0, with the pool's message.
    EXPECT_EQ(rows[2].value("GStarID").toInt(), 0);
    EXPECT_EQ(shownTexts().size(), 1);
}

TEST_F(SignallingItems, Item38LabelsBothWays)
{
    AddRow(g_rsMDC1200_ANI, {{"MDC1200ID", "12A"}, {"Label", "ABCD"}});
    AddRow(g_rsMDC1200_ANI, {{"MDC1200ID", "BEEF"}, {"Label", "NINECHARS"}});
    const QString built = BuildRecords(38);
    // The ident is padded to four hex digits. Labels are right-aligned in eight bytes, and one
    // that is too long loses its end.
    EXPECT_EQ(built, "012A" "2020202041424344" "BEEF" "4E494E4543484152");
    EXPECT_EQ(g_DynamicBytes2, 20);
    DeleteTempTables();
    StartErrorLog("Validation Errors on Reading File");
    // The two added records test the label alone: one is all zeros, the other has a tilde.
    ASSERT_TRUE(ReadRecords(38, built + "00000000000000000000" + "0001" "20202020207E6162"));
    const auto rows = RowsOf("SELECT * FROM MDC1200_ANITable");
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].value("MDC1200ID").toString(), "012A");
    EXPECT_EQ(rows[0].value("Label").toString(), "ABCD");
    EXPECT_EQ(rows[1].value("Label").toString(), "NINECHAR");
    EXPECT_EQ(rows[2].value("MDC1200ID").toString(), "0000");
    EXPECT_EQ(rows[2].value("Label").toString(), "NONE");
    EXPECT_EQ(rows[3].value("Label").toString(), "NONE");
    // The label of zero bytes also became NONE, but without a line: it counts as empty and not as
    // wrong.
    EXPECT_EQ(LogLines(), QStringList{Line("MDC1200 ID Label", "~ab", "NONE")});
}

// --- Items 40 and 41 ---

TEST_F(SignallingItems, Item40NetworkRecordLineBothWays)
{
    StartErrorLog("Validation Errors on Reading File");
    // Byte 1 packs three values: C9 has receive kind 1 in bits 0 to 2, transmit kind 1 in bits 3
    // to 5, and both leading ANI bits 6 and 7. Byte 2 is the receive ident, 43 or 67, and the last
    // byte is the timer, 30.
    ASSERT_TRUE(ReadRecords(40, "05C94300001E" "0A"));
    const auto row = OnlyRow("NetworkTable"); // the short tail is no record
    EXPECT_EQ(row.value("NetworkID").toInt(), 5);
    EXPECT_EQ(row.value("EmergencyFlag").toInt(), 0);
    EXPECT_EQ(row.value("RxSignallingType").toString(), "Selcall");
    EXPECT_EQ(row.value("RxSignallingID").toString(), "67");
    // The transmit kind in the bytes was Selcall, but its ident is 0, and a Selcall without a
    // system is read as NONE.
    EXPECT_EQ(row.value("TxSignallingType").toString(), "NONE");
    EXPECT_EQ(row.value("TxSignallingID").toString(), "NONE");
    EXPECT_EQ(row.value("LeadingANI").toString(), "Enabled");
    EXPECT_EQ(row.value("DTMFID").toString(), "NONE");
    EXPECT_EQ(row.value("ANISuppressionTimer").toInt(), 30);
    // This record has no cycling or call-out fields, so the new row gets starting values that item
    // 41 can replace later.
    EXPECT_EQ(row.value("CyclingType").toString(), "Fixed");
    EXPECT_EQ(row.value("CallOutType").toString(), "Disabled");
    // The flag is set although the only network read has its own emergency flag at 0.
    EXPECT_TRUE(g_NetworkEmergencyEnabled);
    EXPECT_EQ(LogLines(), QStringList{});

    // Written back: the transmit kind NONE is not written.
    const QString built = BuildRecords(40);
    // C9 has become C1 because transmit kind 1, which is 08 in that byte, was dropped on reading.
    EXPECT_EQ(built, "05C14300001E");
    EXPECT_EQ(g_DynamicBytes2, 6);
    g_rsNetwork->MoveFirst();
    g_rsNetwork->Edit();
    g_rsNetwork->SetField("TxSignallingType", "Selcall");
    g_rsNetwork->Update();
    // With the kind restored the line holds number 28, length 0006, the data and the check byte.
    // The bytes before it add up to 349, which is 93 above 256, and 256 - 93 = 163 is A3, so the
    // whole line sums to 0 in its low byte.
    EXPECT_EQ(RecordLine(40, BuildRecords(40)), "28000605C94300001EA3");
}

TEST_F(SignallingItems, Item40KindsLeadingANIAndRepairs)
{
    StartErrorLog("Validation Errors on Reading File");
    // 1: MDC1200 receive with ident 0 stays MDC1200; Selcall transmit with
    //    ident 0 is NONE; leading ANI bit 6 only; timer 121 repaired.
    // 2: leading ANI bit 7 only; GStar 9 transmit; DTMF 4 with all switches.
    // 3: kind codes 7 and 5 name no kind.
    ASSERT_TRUE(ReadRecords(40, "014A00800079" "82980089FE00" "036F05060000"));
    const auto rows = RowsOf("SELECT * FROM NetworkTable");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value("RxSignallingType").toString(), "MDC1200");
    EXPECT_EQ(rows[0].value("RxSignallingID").toString(), "NONE");
    EXPECT_EQ(rows[0].value("TxSignallingType").toString(), "NONE");
    // The emphasis is bit 7 of the transmit ident byte: 80 is ident 0 with emphasis, and 89 in the
    // next record is ident 9 with it.
    EXPECT_EQ(rows[0].value("SignallingEmphasis").toInt(), 1);
    EXPECT_EQ(rows[0].value("LeadingANI").toString(), "Suppress on Busy");
    EXPECT_EQ(rows[0].value("ANISuppressionTimer").toInt(), 30);
    EXPECT_EQ(rows[1].value("EmergencyFlag").toInt(), 1);
    EXPECT_EQ(rows[1].value("LeadingANI").toString(), "Suppress on Busy");
    EXPECT_EQ(rows[1].value("TxSignallingType").toString(), "GStar");
    EXPECT_EQ(rows[1].value("TxSignallingID").toString(), "9");
    // The byte FE is split in two: the low five bits give 30 and the top three bits are the three
    // switches checked below.
    EXPECT_EQ(rows[1].value("DTMFID").toString(), "30");
    for (const char* flag : {"RandomANI", "TrailingANI", "ProceedToTalk"})
        EXPECT_EQ(rows[1].value(flag).toInt(), 1) << flag;
    EXPECT_EQ(rows[2].value("RxSignallingType").toString(), "NONE");
    EXPECT_EQ(rows[2].value("TxSignallingType").toString(), "NONE");
    EXPECT_EQ(LogLines(), (QStringList{Line("ANI Suppresssion Timer", "121", "30"),
                                       Line("Network Rx Signalling Type", "7", "NONE"),
                                       Line("Network Tx Signalling Type", "5", "NONE")}));

    // Writing "Suppress on Busy" sets bit 6; an unknown text is told and
    // leaves both bits 0.
    DeleteTempTables();
    AddRow(g_rsNetwork, With(Network(1), {{"LeadingANI", "Suppress on Busy"}}));
    AddRow(g_rsNetwork, With(Network(2), {{"LeadingANI", "Sometimes"}}));
    // The second record is still written, with its leading ANI bits clear, so the message does not
    // stop the item. As either bit alone reads as the same text but only bit 6 is written, a
    // record read with bit 7 comes out with bit 6.
    EXPECT_EQ(BuildRecords(40), "01400000001E" "02000000001E");
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith("Invalid data. [Item40 To File]"));
}

TEST_F(SignallingItems, Item41EmergencyRecordsBothWays)
{
    // Network 7 needs this system when the item is built: the G in its sequence is replaced by the
    // group tone F.
    AddRow(g_rsSelcall, {{"SelcallID", 2}, {"GroupTone", "F"}, {"ANISequence", "123"}});
    AddRow(g_rsGStar, {{"GStarID", 9}, {"ANIID", 4660}, {"LeadInDelay", 0}, {"LeadOutDelay", 0}});
    // 3: dedicated channel 300, 5 fixed call-outs every 10 s, no cycling.
    AddRow(g_rsNetwork, With(Network(3), {{"EmergencyFlag", 1}, {"EmergencyChannelType", "Dedicated"},
                                          {"EmergencyChannel", "300"}, {"CallOutType", "Fixed"},
                                          {"NumberCallOuts", 5}, {"CallOutRepeatInterval", 10},
                                          {"CyclingType", "Disabled"}, {"TxSignallingType", "MDC1200"},
                                          {"TxSignallingID", "4"}}));
    // 4: no emergency settings.
    AddRow(g_rsNetwork, Network(4));
    // 5: DTMF sequence, continuous call-outs, fixed cycling with forced mute.
    AddRow(g_rsNetwork, With(Network(5), {{"EmergencyFlag", 1}, {"UseDTMF", 1}, {"EmergencySequence", "12*#"},
                                          {"CallOutType", "Continuous"}, {"CallOutRepeatInterval", 20},
                                          {"NumberCycles", 7}, {"RxCycleTime", 4}, {"TxCycleTime", 6},
                                          {"ForcedAudioMute", 1}, {"RepeaterInSequence", 1}}));
    // 6: G-Star ANI 1000.
    AddRow(g_rsNetwork, With(Network(6), {{"EmergencyFlag", 1}, {"TxSignallingType", "GStar"},
                                          {"TxSignallingID", "9"}, {"EmergencySequence", "1000"},
                                          {"EmergencyANI", 1}}));
    // 7: selcall with the group tone of system 2 and emergency ANI.
    AddRow(g_rsNetwork, With(Network(7), {{"EmergencyFlag", 1}, {"TxSignallingType", "Selcall"},
                                          {"TxSignallingID", "2"}, {"EmergencySequence", "1G3"},
                                          {"EmergencyANI", 1}}));
    // Only flagged networks give a record, so network 4 is passed over. A record is seven bytes of
    // settings, a length byte and the sequence, which makes its size depend on the network.
    const QString built = BuildRecords(41);
    ASSERT_TRUE(lastResult) << shownTexts().join('\n').toStdString();
    const QString net3 = "832C050A00000000";
    // 83 is network 3 with bit 8 of channel 300 in its top bit, and 2C is the rest of the channel.
    // Then come 5 call-outs and an interval of 10 s; disabled cycling leaves the three cycle bytes
    // 0.
    EXPECT_EQ(built.left(16), net3);
    // The check byte again brings the sum to 0: the bytes before it add up to 239, and 256 - 239
    // is 17, hex 11.
    EXPECT_EQ(RecordLine(41, net3), "290008832C050A0000000011");
    // FF stands for continuous call-outs, 14 is 20 s and 07 the cycles. 84 is a receive time of 4
    // with forced mute in bit 7, 46 a transmit time of 6 with DTMF in bit 6, and the last 84 is
    // four digits with the repeater in bit 7.
    EXPECT_EQ(built.mid(16, 24), "0500FF1407844684" "01020E0F");
    // For this kind the sequence is a 16-bit number, 1000 as 03E8, and the length byte gives its
    // two bytes. 2A is a transmit time of 10 plus the emergency ANI bit, 20.
    EXPECT_EQ(built.mid(40, 20), "060000001E0A2A02" "03E8");
    // The selcall record: byte 6 bits 5 and 7, the sequence in half bytes
    // (a run of three tones).
    EXPECT_EQ(built.mid(60), "070000001E0AAA" "06" "031F30");
    EXPECT_EQ(g_DynamicBytes2, built.size() / 2);

    // Back: every network keeps its settings.
    const auto before = RowsOf("SELECT * FROM NetworkTable");
    // Only the values item 41 brings are overwritten. The rows, their flags and their transmit
    // kinds have to stay, because the reader looks up the network to know how its sequence is
    // coded.
    g_DB->Execute("UPDATE NetworkTable SET EmergencyChannel = 'NONE', EmergencyChannelType = 'Current', "
                  "CallOutType = 'Disabled', NumberCallOuts = 3, CallOutRepeatInterval = 5, CyclingType = 'Fixed', "
                  "NumberCycles = 30, RxCycleTime = 10, TxCycleTime = 10, ForcedAudioMute = 0, EmergencyANI = 0, "
                  "UseDTMF = 0, RepeaterInSequence = 0, EmergencySequence = ''");
    StartErrorLog("Validation Errors on Reading File");
    ASSERT_TRUE(ReadRecords(41, built));
    EXPECT_EQ(LogLines(), QStringList{});
    const auto after = RowsOf("SELECT * FROM NetworkTable");
    ASSERT_EQ(after.size(), before.size());
    const auto row = [&](int k, const char* column) { return after[k].value(column).toString(); };
    EXPECT_EQ(row(0, "EmergencyChannel"), "300");
    EXPECT_EQ(row(0, "EmergencyChannelType"), "Dedicated");
    EXPECT_EQ(row(0, "CallOutType"), "Fixed");
    EXPECT_EQ(row(0, "NumberCallOuts"), "5");
    EXPECT_EQ(row(0, "CallOutRepeatInterval"), "10");
    EXPECT_EQ(row(0, "CyclingType"), "Disabled");
    // The record holds 0 here because cycling is disabled; the row must end up with 10 and not
    // with that 0.
    EXPECT_EQ(row(0, "RxCycleTime"), "10");
    EXPECT_EQ(row(2, "EmergencySequence"), "12*#");
    EXPECT_EQ(row(2, "CallOutType"), "Continuous");
    EXPECT_EQ(row(2, "NumberCycles"), "7");
    EXPECT_EQ(row(2, "RxCycleTime"), "4");
    EXPECT_EQ(row(2, "TxCycleTime"), "6");
    EXPECT_EQ(row(2, "ForcedAudioMute"), "1");
    EXPECT_EQ(row(2, "RepeaterInSequence"), "1");
    EXPECT_EQ(row(3, "EmergencySequence"), "1000");
    EXPECT_EQ(row(3, "EmergencyANI"), "1");
    // The group tone's digit in place of "G".
    EXPECT_EQ(row(4, "EmergencySequence"), "1F3");
}

TEST_F(SignallingItems, Item41RecordsOfNoNetworkAndUnknownKinds)
{
    AddRow(g_rsNetwork, With(Network(2), {{"TxSignallingType", "Selcall"}, {"TxSignallingID", "1"}}));
    StartErrorLog("Validation Errors on Reading File");
    // A DTMF record of network 9 (no row) is passed over by its own length;
    // the record of network 2 after it is read.
    ASSERT_TRUE(ReadRecords(41, "0900000000004003" "010203" "0200030500000000"));
    EXPECT_EQ(LogLines(), QStringList{Line("Emergency Network ID", "9", "nothing")});
    const auto row = OnlyRow("NetworkTable");
    EXPECT_EQ(row.value("NumberCallOuts").toInt(), 3);
    // The call-out type is not stored as such: a count of 3, neither 0 nor FF, makes it Fixed.
    EXPECT_EQ(row.value("CallOutType").toString(), "Fixed");
    EXPECT_EQ(row.value("CallOutRepeatInterval").toInt(), 5);

    // A kind whose record length nobody knows refuses the item.
    g_rsNetwork->MoveFirst();
    g_rsNetwork->Edit();
    g_rsNetwork->SetField("TxSignallingType", "Paging");
    g_rsNetwork->Update();
    sink().Reset();
    // The same bytes were read without trouble before; only the kind in the network's row has
    // changed, and that alone is enough to refuse them.
    EXPECT_FALSE(ReadRecords(41, "0200030500000000"));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Item41 Transformation Function]")) << shownTexts()[0].toStdString();
}

TEST_F(SignallingItems, Item41ASequenceItsNetworkCannotSendKeepsTheRecordsAligned)
{
    // Network 1 has a selcall transmit kind without a system: item 40 reads
    // it back as NONE, so its emergency record carries tones that no kind
    // of the read network sends. Network 2's record follows it.
    AddRow(g_rsNetwork, With(Network(1), {{"EmergencyFlag", 1}, {"TxSignallingType", "Selcall"},
                                          {"EmergencySequence", "123"}, {"CallOutType", "Fixed"},
                                          {"NumberCallOuts", 4}, {"CallOutRepeatInterval", 6},
                                          {"CyclingType", "Disabled"}}));
    AddRow(g_rsNetwork, With(Network(2), {{"EmergencyFlag", 1}, {"UseDTMF", 1}, {"EmergencySequence", "9#"},
                                          {"CallOutType", "Fixed"}, {"NumberCallOuts", 7},
                                          {"CallOutRepeatInterval", 20}, {"RepeaterInSequence", 1},
                                          {"CyclingType", "Disabled"}}));
    const QString networks = BuildRecords(40);
    const QString emergencies = BuildRecords(41);
    ASSERT_TRUE(lastResult);
    // The 80 in the seventh byte of the first record says the tones are in half bytes, so length
    // 06 means three bytes. Taking it for six bytes would run into the record of network 2.
    EXPECT_EQ(emergencies, "01000406000080" "06" "031230" "02000714000040" "82" "090F");

    DeleteTempTables();
    StartErrorLog("Validation Errors on Reading File");
    // Item 40 must be read first: it creates the network rows that item 41 fills, and decides here
    // that network 1 has no transmit kind.
    ASSERT_TRUE(ReadRecords(40, networks));
    ASSERT_TRUE(ReadRecords(41, emergencies));
    // Only the tones are lost, and they are logged as the raw hex text. The other settings of that
    // record are still stored, as the checks below show.
    EXPECT_EQ(LogLines(), QStringList{Line("Emergency Sequence", "031230", "nothing")});
    const auto rows = RowsOf("SELECT * FROM NetworkTable");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("TxSignallingType").toString(), "NONE");
    EXPECT_EQ(rows[0].value("EmergencySequence").toString(), "");
    EXPECT_EQ(rows[0].value("NumberCallOuts").toInt(), 4);
    EXPECT_EQ(rows[1].value("EmergencySequence").toString(), "9#");
    EXPECT_EQ(rows[1].value("UseDTMF").toInt(), 1);
    EXPECT_EQ(rows[1].value("NumberCallOuts").toInt(), 7);
    EXPECT_EQ(rows[1].value("CallOutRepeatInterval").toInt(), 20);
    EXPECT_EQ(rows[1].value("RepeaterInSequence").toInt(), 1);
}

TEST_F(SignallingItems, Item41RefusesRecordsItCannotBuild)
{
    AddRow(g_rsSelcall, {{"SelcallID", 2}, {"GroupTone", "NONE"}, {"ANISequence", "NONE"}});
    const QVariantMap emergency = {{"EmergencyFlag", 1}, {"EmergencySequence", "123"}};
    // Each case names one change to a valid emergency network and the part of the message that
    // gives the reason.
    const struct {
        const char* why;
        QVariantMap changes;
        const char* told;
    } cases[] = {
        {"an unknown kind", {{"TxSignallingType", "Paging"}}, "its transmit signalling type Paging is unknown"},
        {"a group tone without a system", {{"TxSignallingType", "Selcall"}, {"EmergencySequence", "1G"}},
         "the emergency sequence 1G needs the group tone of a selcall system"},
        {"a system without a group tone",
         {{"TxSignallingType", "Selcall"}, {"TxSignallingID", "2"}, {"EmergencySequence", "1G"}},
         "the emergency sequence 1G needs the group tone of a selcall system"},
        {"an ident that is no number",
         {{"TxSignallingType", "Selcall"}, {"TxSignallingID", "2 OR 1=1"}, {"EmergencySequence", "1G"}},
         "2 OR 1=1 is no selcall system"},
        {"64 DTMF digits", {{"UseDTMF", 1}, {"EmergencySequence", QString(64, '1')}}, "is too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The previous case leaves its network and error state behind, so both are cleared;
        // otherwise a case could pass on the message of the one before.
        DeleteTempTables();
        AddRow(g_rsSelcall, {{"SelcallID", 2}, {"GroupTone", "NONE"}, {"ANISequence", "NONE"}});
        // The changes of the case are applied last, so its sequence replaces 123, and a case
        // without a sequence keeps it.
        AddRow(g_rsNetwork, With(With(Network(1), emergency), c.changes));
        g_ErrorLogged = false;
        g_LastError.clear();
        sink().Reset();
        BuildRecords(41);
        EXPECT_FALSE(lastResult);
        EXPECT_TRUE(g_ErrorLogged);
        EXPECT_EQ(g_LastError, "Cannot Save data to File");
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts()[0].contains("The emergency settings of network 1 cannot be saved: ")) << shownTexts()[0].toStdString();
        EXPECT_TRUE(shownTexts()[0].contains(c.told)) << shownTexts()[0].toStdString();
    }
    // With no network flagged the item is empty.
    DeleteTempTables();
    AddRow(g_rsNetwork, Network(1));
    EXPECT_EQ(BuildRecords(41), "");
    // Nothing to write is a success for this item, so the empty text comes with a true result.
    EXPECT_TRUE(lastResult);
    EXPECT_EQ(g_DynamicBytes2, 0);
}

// --- Item 42 ---

TEST_F(SignallingItems, Item42VolumesBothWays)
{
    // A record of no indicator the radio knows (0, 16 after a skipped 16,
    // 39 on) is left out, with its line in the read-correction log.
    const QString notImported = QStringLiteral("The field: Audible Tone ID has invalid data: %1 It was set to: "
                                               "(tone not imported)");
    // Records are three bytes: indicator, minimum, maximum. FF first means one pair for all
    // indicators, and a maximum below the minimum is raised to it, so 03 08 04 gives 3, 8, 8. A
    // record of indicator 16 is dropped silently and the next one taken in its place: 10 01 02 03
    // 04 05 gives only 3, 4, 5.
    const struct {
        const char* bytes;
        const char* mode;
        QList<QList<int>> rows;
        QStringList logged;
    } cases[] = {
        {"", "Radio", {}, {}},
        {"FF050A", "All", {{255, 5, 10}}, {}},
        {"030804", "Individual", {{3, 8, 8}}, {}},
        {"100102030405", "Individual", {{3, 4, 5}}, {}},
        {"1001020304" "05" "100000", "Individual", {{3, 4, 5}}, {}},
        {"000008" "010109" "26030A", "Individual", {{1, 1, 9}, {38, 3, 10}}, {notImported.arg(0)}},
        {"270102" "11FE01", "Individual", {{17, 254, 254}}, {notImported.arg(39)}},
        {"100102" "100304" "0F0506", "Individual", {{15, 5, 6}}, {notImported.arg(16)}},
        {"000000" "FE0000", "Individual", {}, {notImported.arg(0), notImported.arg(254)}},
        // The pair of all indicators together only as the first record.
        {"030804" "FF0102", "Individual", {{3, 8, 8}}, {notImported.arg(255)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        DeleteTempTables();
        // Marks the three settings, so that it shows whether a case wrote them or left them alone.
        Set({{"cboAudIndSelect", "X"}, {"txtToneMinVolLevel", "X"}, {"txtToneMaxVolLevel", "X"}});
        g_ErrorLog.clear();
        g_ErrorLogged = false;
        ASSERT_TRUE(ReadRecords(42, c.bytes));
        // The mode depends on whether there are records, not on whether any was kept: no bytes
        // give Radio, but two records that are both left out still give Individual.
        EXPECT_EQ(Get("cboAudIndSelect"), c.mode);
        QList<QList<int>> rows;
        for (const auto& r : RowsOf("SELECT * FROM AudibleToneTable"))
            rows.push_back({r.value("ToneID").toInt(), r.value("MinimumVolume").toInt(), r.value("MaximumVolume").toInt()});
        EXPECT_EQ(rows, c.rows);
        // Each log line ends with a carriage return and line feed, so the empty part after the
        // last one is skipped.
        EXPECT_EQ(g_ErrorLog.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), c.logged);
        EXPECT_EQ(g_ErrorLogged, !c.logged.isEmpty());
        // The two common volume fields are written only for the pair of all indicators; in the
        // other modes they keep the X.
        EXPECT_EQ(Get("txtToneMinVolLevel"), QString(c.mode) == "All" ? "5" : "X");
        EXPECT_EQ(Get("txtToneMaxVolLevel"), QString(c.mode) == "All" ? "10" : "X");
    }
    DeleteTempTables();
    for (int t = 1; t <= 5; ++t)
        AddRow(g_rsAudibleTone, {{"ToneID", t}, {"MinimumVolume", t * 10}, {"MaximumVolume", 255}});
    // The volumes are written as they are, 10 as 0A up to 50 as 32, with FF for 255. Five records
    // of three bytes count 15.
    EXPECT_EQ(BuildRecords(42), "010AFF" "0214FF" "031EFF" "0428FF" "0532FF");
    EXPECT_EQ(g_DynamicBytes1, 15);
}

} // namespace
