// QEL item 26, the selcall systems: the records built from the selcall table
// and read back into it in the layouts of the QEL versions, the sequences in
// their codings, and the systems that do not fit their record: refused on
// export naming the system, logged and left out on import. What the import
// takes saves as the program's own file and reads back unchanged.
#include "test_recorditems.h"
#include "test_selcallrows.h"

#include "QelTestSupport.h"

#include "data/DefaultData.h"
#include "file/FileMapping.h"
#include "func/IdentPools.h"
#include "func/ToneTables.h"
#include "testing/TestEnv.h"

using namespace mavek;

namespace {

class QelSelcall : public mavektest::RecordItemsTest, public mavektest::SelcallRows {
protected:
    using SelcallRows::With;
    void SetUp() override
    {
        RecordItemsTest::SetUp();
        g_RadioModel = 16;
        g_QELVersion = "0307";
        g_DynamicBytes1 = 0;
        InitIdentArray();
    }
    void TearDown() override
    {
        g_QELImport = false;
        g_QELExport = false;
        g_QELVersion.clear();
        RecordItemsTest::TearDown();
    }

    // The item as the QEL writer builds a table item: no record to start.
    QString Export()
    {
        g_QELExport = true;
        g_QELVersion = "0307";
        app::clsItem item;
        item.InitialiseItem(26);
        lastResult = mavektest::QelTransform(26)(item, true);
        g_QELExport = false;
        return item.strItem();
    }
    bool Import(const QString& hex, const char* version = "0307")
    {
        Empty();
        return mavektest::ImportQelItem(26, hex, version);
    }
    // A system with every sequence unset.
    static QVariantMap Unset(int id) { return With(System(id), {{"RxDecodeSequence1", "NONE"}}); }
    static QString Hex(const char* spaced) { return QString::fromLatin1(spaced).remove(' '); }
    static QString Byte(const QString& hex, int i) { return hex.mid(2 * i, 2); }
};

// Identity 300, every sequence unset.
const char* const kUnset300 = "2C 29"                // identity 300 - 256, 41 bytes
                              " 25 42 31 80 80 80 80" // transmit "R-S": R 5, gap 1 2, S 1
                              " 25 42 31 80 80"       // receive "R-S"
                              " 04 00 14 19 19 01"    // CCIR, 20 ms, gap 20, 500 / 20 twice, first tone 1
                              " 00 A0 90 FF FF"       // no options, tones A and 0, lead-in NONE and bit 8, no statuses
                              " 00 00 00"             // no variable digits
                              " 00 00 00 00 00 00 00 00 00 00 00 00 00";

TEST_F(QelSelcall, AnUnsetSystemBothWays)
{
    AddRow(g_rsSelcall, Unset(300));
    g_DynamicBytes1 = 5;
    const QString built = Export();
    ASSERT_TRUE(lastResult) << shownTexts().join('|').toStdString();
    EXPECT_EQ(built, Hex(kUnset300));
    EXPECT_EQ(g_Item26DataSize, 41);
    EXPECT_EQ(g_DynamicBytes1, 46);

    const auto before = Systems();
    ASSERT_TRUE(Import(built));
    EXPECT_EQ(Systems(), before);
    EXPECT_EQ(LogLines(), QStringList{});
    // The identity is stored as the native item stores it: plain decimal.
    EXPECT_EQ(Systems()[0]["SelcallId"], "300");
}

TEST_F(QelSelcall, AnEmptyTableGivesAnEmptyItem)
{
    g_Item26DataSize = 7;
    EXPECT_EQ(Export(), "");
    EXPECT_TRUE(lastResult);
    EXPECT_EQ(g_Item26DataSize, 0);
    EXPECT_TRUE(Import(""));
    EXPECT_TRUE(Systems().isEmpty());
}

TEST_F(QelSelcall, SystemWithoutIdentity)
{
    AddRow(g_rsSelcall, Unset(1));
    g_DB->Execute("UPDATE SelcallTable SET SelcallId = 'NONE'");
    g_rsSelcall->Requery();
    const QString built = Export();
    ASSERT_TRUE(lastResult);
    EXPECT_EQ(Byte(built, 0), "00");
    EXPECT_EQ(Byte(built, 22), "10");
}

// Each sequence alone in a system whose group tone is A: its bytes at its
// place (behind the unset sequences before it) and its text read back.
TEST_F(QelSelcall, SequencesInTheirCodings)
{
    const struct {
        const char* column;
        const char* value;
        const char* bytes;
        const char* back;
        int mask; // the variable-digit byte of the column's system, -1: none
        QVariantMap more;
    } cases[] = {
        {"FCSTxCall", "123", "03 12 30", "123", -1, {}},
        {"FCSTxCall", "1G3", "03 1A 30", "1G3", -1, {}},
        {"FCSTxCall", "1A3", "03 1A 30", "1G3", -1, {}},
        {"FCSRepeater", "1234G", "05 12 34 A0", "1234G", -1, {}},
        {"VCSRepeater", "12V4", "04 12 04", "12V4", 0x20, {}},
        {"VCSTxCall", "V2", "02 02", "V2", 0x80, {}},
        {"RxDecodeSequence1", "12V4", "04 12 E4", "12V4", -1, {}},
        {"RxDecodeSequence2", "12E4", "04 12 E4", "12V4", -1, {}},
        {"RxDecodeSequence1", "12345", "05 12 34 50", "12345", -1, {}},
        {"RMRSequence", "1V", "02 1E", "1V", -1, {{"RxFormatRBurstLength", 2}, {"RxFormat", "RR--S"}}},
        {"FuncKeyPresetCall1", "12G4-56", "0C 04 12 A4 11 02 56", "12G4-56", -1, {}},
        {"FuncKeyPresetCall2", "12-3V", "0C 02 12 11 01 30 21", "12-3V", -1, {}},
        {"AutoAckSequence", "BEEP", "80", "BEEP", -1, {}},
        {"ANISequence", "BEEP", "80", "BEEP", -1, {}},
        {"ANISequence", "REPEATER ACCESS TONE", "40", "REPEATER ACCESS TONE", -1, {}},
    };
    const QStringList order = {"FCSRepeater",       "FCSCallerID",       "FCSTxCall",         "VCSRepeater",
                               "VCSCallerID",       "VCSTxCall",         "FuncKeyPresetCall1", "FuncKeyPresetCall2",
                               "AutoAckSequence",   "ANISequence",       "RxDecodeSequence1", "RxDecodeSequence2",
                               "RMRSequence"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value);
        Empty();
        QVariantMap row = With(Unset(1), c.more);
        row[c.column] = c.value;
        AddRow(g_rsSelcall, row);
        const QString built = Export();
        ASSERT_TRUE(lastResult) << shownTexts().join('|').toStdString();
        const QString bytes = Hex(c.bytes);
        const int at = 28 + static_cast<int>(order.indexOf(c.column));
        EXPECT_EQ(built.mid(2 * at, bytes.size()), bytes);
        EXPECT_EQ(built.size() / 2, 40 + bytes.size() / 2);
        EXPECT_EQ(Byte(built, 1).toInt(nullptr, 16), built.size() / 2);
        const int mask = c.mask < 0 ? 0 : c.mask;
        const int maskAt = 25 + (order.indexOf(c.column) - 3);
        for (int m = 25; m <= 27; ++m)
            EXPECT_EQ(Byte(built, m).toInt(nullptr, 16), m == maskAt ? mask : 0) << "byte " << m;

        ASSERT_TRUE(Import(built));
        const auto rows = Systems();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][c.column], c.back);
        EXPECT_EQ(LogLines(), QStringList{});
    }
}

TEST_F(QelSelcall, EverySequenceSetRoundTrips)
{
    AddRow(g_rsSelcall, With(System(300), {{"FCSRepeater", "1G"},
                                           {"FCSCallerID", "4321"},
                                           {"FCSTxCall", "12345"},
                                           {"VCSRepeater", "12V"},
                                           {"VCSCallerID", "1V34"},
                                           {"VCSTxCall", "123VV"},
                                           {"FuncKeyPresetCall1", "12G4-56"},
                                           {"FuncKeyPresetCall2", "12-3V"},
                                           {"AutoAckSequence", "5678"},
                                           {"ANISequence", "1V"},
                                           {"RxDecodeSequence1", "12V45"},
                                           {"RxDecodeSequence2", "9999"},
                                           {"RMRSequence", "1234V"},
                                           {"RBISPreset1", "1"},
                                           {"RBISANI", "1"},
                                           {"FCSStatus", "7"},
                                           {"VCSStatus", "V"},
                                           {"LeadInTone", "5"},
                                           {"SelcallMuting", "1"}}));
    const QString built = Export();
    ASSERT_TRUE(lastResult) << shownTexts().join('|').toStdString();
    EXPECT_EQ(Byte(built, 20), "27"); // both repeater sequences, preset 1 and ANI
    EXPECT_EQ(Byte(built, 1).toInt(nullptr, 16), built.size() / 2);
    const auto before = Systems();
    ASSERT_TRUE(Import(built));
    EXPECT_EQ(Systems(), before);
    EXPECT_EQ(LogLines(), QStringList{});
}

TEST_F(QelSelcall, TwoRecordsFollowEachOther)
{
    AddRow(g_rsSelcall, With(Unset(1), {{"FCSTxCall", "12"}}));            // 42 bytes
    AddRow(g_rsSelcall, With(Unset(2), {{"FCSTxCall", QString(18, '5')}})); // 50 bytes
    const QString built = Export();
    ASSERT_TRUE(lastResult);
    ASSERT_EQ(built.size(), 2 * 92);
    EXPECT_EQ(g_Item26DataSize, 92);
    EXPECT_EQ(Byte(built, 1), "2A");
    EXPECT_EQ(Byte(built, 42), "02");
    EXPECT_EQ(Byte(built, 43), "32");
    const auto before = Systems();
    ASSERT_TRUE(Import(built));
    EXPECT_EQ(Systems(), before);

    // The import goes by what the fields take, not by the length byte.
    QString wrong = built;
    wrong.replace(2, 2, "FF");
    ASSERT_TRUE(Import(wrong));
    EXPECT_EQ(Systems(), before);
}

TEST_F(QelSelcall, FilesBefore0201HaveNoOptionFlagByte)
{
    AddRow(g_rsSelcall, With(Unset(300), {{"FCSTxCall", "1G3"}, {"VCSRepeater", "12V4"}, {"RBISPreset1", "1"},
                                          {"FCSStatus", "5"}, {"GroupFormat", "Sigtec"}}));
    const QString later = Export();
    ASSERT_TRUE(lastResult);
    const auto before = Systems();
    // The same record without byte 20, twice.
    QString earlier = later;
    earlier.remove(2 * 20, 2);
    ASSERT_EQ(Byte(earlier, 21), "B0"); // bit 8 of the identity, Sigtec, lead-in NONE
    ASSERT_EQ(Byte(earlier, 24), "20"); // the mask of VCSRepeater
    ASSERT_TRUE(Import(earlier + earlier, "0200"));
    auto rows = Systems();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(LogLines(), QStringList{});
    for (auto& row : rows) {
        // The four options keep the new row's values: none.
        for (const char* option : {"RBISPreset1", "RBISPreset2", "RBISAutoAck", "RBISANI"}) {
            EXPECT_EQ(row[option], "") << option;
            row[option] = before[0][option];
        }
        EXPECT_EQ(row, before[0]);
    }
}

// The mend: a system whose record does not fit refuses the export and names
// the system; nothing of the item is written.
TEST_F(QelSelcall, SystemsThatDoNotFitTheirRecordRefuseTheExport)
{
    const QString forty(40, '1');
    const struct {
        const char* why;
        QVariantMap changes;
    } cases[] = {
        {"eight transmit bursts", {{"TxFormatBurstOrder", "B-R-C-S-"}}},
        {"six receive bursts", {{"RxFormatBurstOrder", "R-C-S-"}}},
        {"41 tones", {{"FCSTxCall", QString(41, '1')}}},
        {"a free-form sequence of 42 half bytes", {{"FuncKeyPresetCall2", "1-1-1-1-1-1-123"}}},
        {"a burst of 16 tones", {{"ANISequence", QString(16, '2')}}},
        {"a run of 16 gaps", {{"FuncKeyPresetCall1", "1" + QString(16, '-') + "2"}}},
        {"a transmit R burst of 16", {{"TxFormatRBurstLength", 16}}},
        {"a receive gap of 16", {{"RxFormatGap1Length", 16}}},
        {"a record of 158 bytes",
         {{"FCSRepeater", forty}, {"FCSCallerID", forty}, {"FCSTxCall", forty}, {"VCSRepeater", forty},
          {"VCSCallerID", forty}, {"VCSTxCall", QString(34, '1')}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Empty();
        AddRow(g_rsSelcall, Unset(1));
        AddRow(g_rsSelcall, With(Unset(2), c.changes));
        g_ErrorLogged = false;
        g_LastError.clear();
        sink().Reset();
        const QString built = Export();
        EXPECT_FALSE(lastResult);
        EXPECT_TRUE(g_ErrorLogged);
        EXPECT_EQ(g_LastError, "Cannot Save data to File");
        EXPECT_TRUE(built.isEmpty());
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts()[0].contains("Selcall system 2 cannot be saved")) << shownTexts()[0].toStdString();
        EXPECT_TRUE(shownTexts()[0].endsWith("[QELItem26 Transformation Function]")) << shownTexts()[0].toStdString();
    }
    // A record of 157 bytes, a burst of fifteen tones and a run of fifteen
    // gaps fit.
    Empty();
    sink().Reset();
    AddRow(g_rsSelcall, With(Unset(2), {{"FCSRepeater", forty},
                                        {"FCSCallerID", forty},
                                        {"FCSTxCall", forty},
                                        {"VCSRepeater", forty},
                                        {"VCSCallerID", forty},
                                        {"VCSTxCall", QString(32, '1')}}));
    g_ErrorLogged = false;
    EXPECT_EQ(Export().size(), 2 * 157);
    EXPECT_TRUE(lastResult);
    Empty();
    AddRow(g_rsSelcall, With(Unset(2), {{"ANISequence", QString(15, '2')},
                                        {"FuncKeyPresetCall1", "1" + QString(15, '-') + "2"}}));
    EXPECT_FALSE(Export().isEmpty());
    EXPECT_TRUE(lastResult);
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

// The mend on import: a record that cannot be read is logged and left out,
// and the records after it are read.
TEST_F(QelSelcall, RecordsThatCannotBeReadAreLeftOut)
{
    AddRow(g_rsSelcall, Unset(1));
    AddRow(g_rsSelcall, Unset(2));
    const QString built = Export();
    ASSERT_TRUE(lastResult);
    const QString second = built.mid(2 * 41);
    const QString notImported = "(selcall system not imported)";

    const struct {
        const char* why;
        int at;          // a byte of the first record
        const char* hex; // its new value
        const char* log;
    } cases[] = {
        {"a free-form count of 42", 34, "2A", "a free-form sequence of 42 half bytes"},
        {"a free-form count of 255", 35, "FF", "a free-form sequence of 255 half bytes"},
        {"an auto-acknowledge count of 64", 36, "40", "a free-form sequence of 64 half bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QString hex = built;
        hex.replace(2 * c.at, 2, c.hex);
        StartErrorLog("Validation Errors on Reading File");
        ASSERT_TRUE(Import(hex));
        const auto rows = Systems();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0]["SelcallId"], "2");
        EXPECT_EQ(LogLines(), QStringList{Line("Selcall System 1", c.log, notImported)});
        EXPECT_FALSE(g_SelcallIdents[1]);
        EXPECT_TRUE(g_SelcallIdents[2]);
        InitIdentArray();
    }

    // A bad count in a record whose length byte does not pass it: nothing
    // after it can be found.
    QString lost = built;
    lost.replace(2 * 34, 2, "2A");
    lost.replace(2, 2, "10");
    StartErrorLog("Validation Errors on Reading File");
    ASSERT_TRUE(Import(lost));
    EXPECT_TRUE(Systems().isEmpty());
    EXPECT_EQ(LogLines(), QStringList{Line("Selcall System 1", "a free-form sequence of 42 half bytes", notImported)});

    // A record that runs past the item's end.
    StartErrorLog("Validation Errors on Reading File");
    ASSERT_TRUE(Import(built.left(2 * 41 + 2 * 30)));
    ASSERT_EQ(Systems().size(), 1);
    EXPECT_EQ(LogLines(), QStringList{Line("Selcall System 2", "30 bytes of a record of 41", notImported)});

    // A record longer than its 157 bytes of room: six full call sequences.
    QString full = built.left(2 * 28);
    for (int k = 0; k < 6; ++k)
        full += "28" + QString(40, '1');
    full += QString(2 * 7, '0');
    StartErrorLog("Validation Errors on Reading File");
    ASSERT_TRUE(Import(full + second));
    ASSERT_EQ(Systems().size(), 1);
    EXPECT_EQ(Systems()[0]["SelcallId"], "2");
    EXPECT_EQ(LogLines(), QStringList{Line("Selcall System 1", "a record of 161 bytes", notImported)});
}

TEST_F(QelSelcall, ReadRepairsAreLogged)
{
    AddRow(g_rsSelcall, Unset(1));
    QString record = Export();
    record.replace(2 * 14, 2, "0C"); // tone set 12
    record.replace(2 * 15, 2, "07"); // tone period 7
    record.replace(2 * 16, 2, "97"); // gap 151
    record.replace(2 * 17, 2, "FF"); // lead-in delay 255 steps of 20
    record.replace(2 * 19, 2, "00"); // first tone 0
    record.replace(2 * 23, 2, "96"); // status 150
    record.replace(2 * 40, 2, "02"); // an RMR sequence of two digits, the R burst 5
    record += "12";
    ASSERT_TRUE(Import(record));
    const auto rows = Systems();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["ToneSet"], "CCIR");
    EXPECT_EQ(rows[0]["TonePeriod"], "20");
    EXPECT_EQ(rows[0]["GapPeriod"], "20");
    EXPECT_EQ(rows[0]["LeadInDelay"], "5100");
    EXPECT_EQ(rows[0]["FirstTone"], "1");
    EXPECT_EQ(rows[0]["FCSStatus"], "NONE");
    EXPECT_EQ(rows[0]["RMRSequence"], "NONE");
    EXPECT_EQ(LogLines(), (QStringList{Line("Tone Set", "12", "CCIR"), Line("Tone Period", "7", "20"),
                                       Line("Gap Period", "151", "20"), Line("First Tone Period Multiplier", "0", "1"),
                                       Line("Fixed Call Status", "150", "NONE"), Line("RMR Sequence", "12", "NONE")}));
}

// The import keeps of a record only what the program's own file carries:
// each record shape below, imported, saves as the program's file without a
// message, reads back to the same system and saves to the same file. The
// bursts of one letter share its one length (the last burst's), the
// expanded format is that of the kept order and lengths, a gap without a
// length column and a slot of no known code are left out of the format, and
// a call sequence longer than the 40 tones a record carries is logged and
// unset.
class QelSelcallSaved : public mavektest::GeneralItemsTest, public mavektest::SelcallRows {
protected:
    void SetUp() override
    {
        GeneralItemsTest::SetUp();
        LoadSelcallToneTable();
        LoadToneSetTables();
        UseDefaultRadioForSaving();
        SetStaticData("chkSelcallEnabled", "1");
        SetStaticData("cboDefaultMode", "Selcall");
        g_SelcallEnabled = true;
        InitIdentArray();
    }
    void TearDown() override
    {
        mavektest::ResetQelRun();
        GeneralItemsTest::TearDown();
    }
    QString file(const QString& name) const { return folder + "/" + name; }
    // Saves as the program's own file; the save's messages are failures.
    void Save(const QString& path)
    {
        g_ErrorLogged = false;
        sink().Reset();
        MapDataToFile(path);
        EXPECT_FALSE(g_ErrorLogged) << g_LastError.toStdString();
        EXPECT_EQ(shownTexts(), QStringList{});
    }
};

// Identity 1, every sequence unset: "R-S" both ways (the record of
// kUnset300 but for the identity).
QString unsetRecord()
{
    QString record = QString::fromLatin1(kUnset300).remove(' ');
    record.replace(0, 2, "01");
    record.replace(2 * 22, 2, "10");
    return record;
}

TEST_F(QelSelcallSaved, WhatTheImportTakesSavesAndReadsBackUnchanged)
{
    const QString corrupt = " The radio or file database you loaded may have been corrupt.";
    const QString txGap =
        "Unexpected Error mapping TxFormat Gap Lengths in Item 26 [Selcall System Data-tf]." + corrupt;
    const QString rxGap =
        "Unexpected Error mapping RxFormat Gap Lengths in Item 26 [Selcall System Data-tf]." + corrupt;
    const QString txCode = "Unexpected Error mapping TxFormat in Item 26 [Selcall System Data-tf]." + corrupt;
    const QString rxCode = "Unexpected Error mapping RxFormat in Item 26 [Selcall System Data-tf]." + corrupt;
    const QString tones41(41, '1');
    const QString bytes41 = "29" + QString(42, '1');
    const struct {
        const char* why;
        int at;          // the first record byte replaced
        int replaced;    // how many bytes
        QString hex;     // the bytes in their place
        QVariantMap row; // columns of the system imported
        QStringList shown;
        QStringList log;
    } cases[] = {
        {"three B bursts, the last of none",
         2,
         7,
         "05030080808080",
         {{"TxFormatBurstOrder", "R-S"},
          {"TxFormatRBurstLength", "5"},
          {"TxFormatBBurstLength", "0"},
          {"TxFormat", "RRRRR--S"}},
         {},
         {Line("TxFormat", "", "RRRRR--S")}},
        {"two R bursts of different lengths",
         2,
         7,
         "25423123808080",
         {{"TxFormatBurstOrder", "R-SR"},
          {"TxFormatRBurstLength", "3"},
          {"TxFormatGap1Length", "2"},
          {"TxFormat", "RRR--SRRR"}},
         {},
         {}},
        {"a transmit gap behind four bursts",
         2,
         7,
         "01112101433180",
         {{"TxFormatBurstOrder", "BCRBS"},
          {"TxFormatBBurstLength", "1"},
          {"TxFormatGap3Length", "0"},
          {"TxFormat", "BCRBS"}},
         {txGap},
         {}},
        {"a receive gap before any burst",
         9,
         5,
         "4225808080",
         {{"RxFormatBurstOrder", "R"},
          {"RxFormatRBurstLength", "5"},
          {"RxFormatGap1Length", "0"},
          {"RxFormat", "RRRRR"}},
         {rxGap},
         {}},
        {"a receive gap that is all the format",
         9,
         5,
         "4380808080",
         {{"RxFormatBurstOrder", "R-S"}, {"RxFormat", "RRRRR--S"}},
         {rxGap},
         {Line("RxFormat", "", "RRRRR--S")}},
        {"a transmit slot of no known code",
         2,
         7,
         "25954231808080",
         {{"TxFormatBurstOrder", "R-S"}, {"TxFormat", "RRRRR--S"}},
         {txCode},
         {}},
        {"a receive B burst",
         9,
         5,
         "2505423180",
         {{"RxFormatBurstOrder", "R-S"}, {"RxFormat", "RRRRR--S"}},
         {rxCode},
         {}},
        {"an empty slot with a length",
         2,
         7,
         "25854231808080",
         {{"TxFormatBurstOrder", "R-S"}, {"TxFormat", "RRRRR--S"}},
         {},
         {}},
        {"a fixed call of 41 tones",
         30,
         1,
         bytes41,
         {{"FCSTxCall", "NONE"}},
         {},
         {Line("Fixed Call TxCall Seq", tones41, "NONE")}},
        {"a variable call of 41 tones",
         33,
         1,
         bytes41,
         {{"VCSTxCall", "NONE"}},
         {},
         {Line("Var Call TxCall Seq", tones41, "NONE")}},
        {"a decode sequence of 41 tones",
         38,
         1,
         bytes41,
         {{"RxDecodeSequence1", "NONE"}},
         {},
         {Line("RxDecode 1 Seq", tones41, "NONE")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Empty();
        QString record = unsetRecord();
        record.replace(2 * c.at, 2 * c.replaced, c.hex);
        InitIdentArray();
        sink().Reset();
        StartErrorLog("Validation Errors on Reading File");
        ASSERT_TRUE(mavektest::ImportQelItem(26, record, "0307"));
        EXPECT_EQ(shownTexts(), c.shown);
        EXPECT_EQ(LogLines(), c.log);
        const auto imported = Systems();
        ASSERT_EQ(imported.size(), 1);
        for (auto it = c.row.begin(); it != c.row.end(); ++it)
            EXPECT_EQ(imported[0].value(it.key()), it.value().toString()) << it.key().toStdString();

        const QString first = file("first.v47p");
        Save(first);
        DeleteTempTables();
        LoadDefaultData();
        g_DatabaseVersion = "0104";
        StartErrorLog("Validation Errors on Reading File");
        ASSERT_TRUE(MapFileToData(first));
        EXPECT_EQ(LogLines(), QStringList{});
        EXPECT_EQ(Systems(), imported);
        const QString second = file("second.v47p");
        Save(second);
        EXPECT_EQ(kvtest::ReadFile(second), kvtest::ReadFile(first));
        UseDefaultRadioForSaving();
    }
}

} // namespace
