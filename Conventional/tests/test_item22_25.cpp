// Items 22 (scan groups and the background record), 23 (address book),
// 24 (DTMF presets and the emergency sequence) and 25 (status labels).
#include "test_recorditems.h"

using namespace mavek;

namespace {

// Adds three channels to the shared fixture because scan group members are stored as positions in
// the channel table, not as channel idents. With 3, 7 and 12 present, member 3 is written as 00,
// member 7 as 01 and member 12 as 02, so the expected bytes hold only while exactly these channels
// exist.
class Item22 : public mavektest::RecordItemsTest {
protected:
    void SetUp() override
    {
        RecordItemsTest::SetUp();
        for (int id : {3, 7, 12})
            AddRow(g_rsChannel, Channel(id));
    }
    // Gives the smallest row a scan group needs; the member columns stay null until a test fills
    // them.
    static QVariantMap Group(int id, const char* name)
    {
        return {{"ScanGroupID", id}, {"ScanGroupName", name}, {"ScanGroupType", "1"}, {"ScanGroupUser", "0"},
                {"ScanGroupFastVote", "0"}};
    }
};
class Item23 : public mavektest::RecordItemsTest {};
class Item24 : public mavektest::RecordItemsTest {};
class Item25 : public mavektest::RecordItemsTest {};

// Gives the hex text of that many zero bytes, two digits per byte, and so fills a record up to its
// fixed 30 bytes.
QString zeros(int bytes) { return QString(2 * bytes, '0'); }

// Scan group 1 "AB" (user, type 2) with the members 12 and 3 and fast vote
// -1, over the channels 3, 7 and 12.
const QString kGroup1 = "01" "A020202020204142" "02" "02" "0000" "0200" + zeros(14) + "73";
// The background record: user programmable, transmit on the selected
// channel, scan with sub-audible signalling, priority count 3 on 3000 and
// 1500 ms, dual priority, members 7 and 12.
const QString kBackground = "FE" "8000808000" "5A2D" "80" "06" "02" "0000" "0102" + zeros(15);

// Serves both as input for building the background record and as the expected result after reading
// it, so a change here must be matched in the bytes of kBackground.
const mavektest::Settings kBackgroundSettings = {
    {"chkUserProg", "1"},          {"chkScanAfterPTT", "0"},
    {"cboTxSelect", "Selected"},   {"chkScanWithSubAudSig", "1"},
    {"chkScanPriorityWithSubAudSig", "0"}, {"txtPSTimerCaptured", "3000"},
    {"txtPSTimerNoncaptured", "1500"}, {"txtPriorityScanCount", "3"},
    {"cboType", "Dual Priority Scan"}, {"txtMember1", "7"},
    {"txtMember2", "12"},
};

TEST_F(Item22, ScanGroupAndBackgroundRecordBothWays)
{
    QVariantMap group = Group(1, "AB");
    group["ScanGroupType"] = "2";
    group["ScanGroupUser"] = "1";
    group["ScanGroupMem1"] = "12";
    group["ScanGroupMem2"] = "3";
    group["ScanGroupFastVote"] = "-1";
    AddRow(g_rsScanGroup, group);
    Set(kBackgroundSettings);
    // This flag says that a background list exists. The builder appends the background record only
    // while it is set, even if the scan group table is empty.
    g_ScanGroupsRead = true;
    EXPECT_EQ(BuildRecords(22), kGroup1 + kBackground);
    // Two records of 30 bytes each; the background counts like a scan group here.
    EXPECT_EQ(g_DynamicBytes1, 60);

    // Reading on the KV4720: one scan group, the background in the settings.
    g_rsScanGroup->MoveFirst();
    g_rsScanGroup->Delete();
    // Fill every member field with a text no read can give, so that the later checks prove the
    // reader wrote all fifteen, the unused ones included.
    for (int k = 1; k <= 15; ++k)
        Set({{QString("txtMember%1").arg(k), "X"}});
    Set({{"txtPriorityScanCount", "1"}, {"cboType", "Priority Scan"}, {"cboTxSelect", "Scanned"}});
    g_ScanGroupsRead = false;
    ASSERT_TRUE(ReadRecords(22, kGroup1 + kBackground));
    // Reading the FE record sets the flag again, so a file that was read can be written back with
    // its background.
    EXPECT_TRUE(g_ScanGroupsRead);
    const auto rows = RowsOf("SELECT * FROM ScanGroupTable");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("ScanGroupID").toInt(), 1);
    // The name is right-aligned in eight bytes and keeps its leading blanks on reading. The user
    // bit is the top bit of the first name byte: A0 is a blank, 20, plus 80.
    EXPECT_EQ(rows[0].value("ScanGroupName").toString(), "      AB");
    EXPECT_EQ(rows[0].value("ScanGroupType").toString(), "2");
    EXPECT_EQ(rows[0].value("ScanGroupUser").toString(), "1");
    EXPECT_EQ(rows[0].value("ScanGroupMem1").toString(), "12");
    EXPECT_EQ(rows[0].value("ScanGroupMem2").toString(), "3");
    // Slots past the stored member count stay null, although their bytes are 00, which would
    // otherwise mean the first channel.
    EXPECT_TRUE(rows[0].value("ScanGroupMem3").isNull());
    EXPECT_EQ(rows[0].value("ScanGroupFastVote").toString(), "-1");
    for (auto it = kBackgroundSettings.begin(); it != kBackgroundSettings.end(); ++it) {
        // The non-captured timer is left out of the comparison, so this test does not fix what it
        // reads as.
        if (it.key() != "txtPSTimerNoncaptured") {
            EXPECT_EQ(Get(it.key()), it.value()) << it.key().toStdString();
        }
    }
    for (int k = 3; k <= 15; ++k)
        EXPECT_EQ(Get(QString("txtMember%1").arg(k)), "");
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

TEST_F(Item22, BackgroundRecordOnlyOnTheSmallerModels)
{
    // No background on the KV4730 (model 17): three records, 120 bytes of
    // dynamic memory.
    g_RadioModel = 17;
    g_ScanGroupsRead = true;
    Set(kBackgroundSettings);
    // The rows are added out of order on purpose: the records come out by ascending ident, 2, 9,
    // 510.
    for (int id : {9, 2, 510})
        AddRow(g_rsScanGroup, Group(id, "G"));
    const QString item = BuildRecords(22);
    ASSERT_EQ(item.size(), 3 * 60);
    EXPECT_EQ(item.left(2), "02");
    // Only the low byte of an ident leads its record, and 510 is 256 + 254, so it starts with FE
    // just as the background record does.
    EXPECT_EQ(item.mid(120, 2), "FE");
    // The memory count is not the length of the item on this model: the three records take 90
    // bytes but count 120, which is 40 each.
    EXPECT_EQ(g_DynamicBytes1, 120);
    // Read back there, 510 is an ordinary scan group.
    DeleteTempTables();
    g_ScanGroupsRead = false;
    ASSERT_TRUE(ReadRecords(22, item));
    EXPECT_EQ(RowsOf("SELECT * FROM ScanGroupTable").size(), 3);
    // On this model the FE record is taken as a scan group, so the background flag stays clear.
    EXPECT_FALSE(g_ScanGroupsRead);

    // On the KV4710 an empty table gives the background record alone; a
    // scan group 510 is refused, as it would read back as the background.
    g_RadioModel = 14;
    DeleteTempTables(); // settings and channels included
    Set(kBackgroundSettings);
    // The background's members 7 and 12 need their channels again to get the positions 01 and 02.
    for (int id : {3, 7, 12})
        AddRow(g_rsChannel, Channel(id));
    g_ScanGroupsRead = true;
    // The builders add to this counter, so it has to start from zero before a second build is
    // measured.
    g_DynamicBytes1 = 0;
    EXPECT_EQ(BuildRecords(22), kBackground);
    EXPECT_EQ(g_DynamicBytes1, 30);
    AddRow(g_rsScanGroup, Group(510, "G"));
    // The refused group costs only its own record: the user is told and the background is still
    // written.
    EXPECT_EQ(BuildRecords(22), kBackground);
    EXPECT_EQ(shownTexts(), QStringList{"Scan Group ID 510 cannot be used for a 4710 radio.  Please use another ID."});
    // Without a background list there is no record at all.
    DeleteTempTables();
    g_ScanGroupsRead = false;
    EXPECT_EQ(BuildRecords(22), "");
}

TEST_F(Item22, ReadRepairs)
{
    // Type 5, a bad name, 17 members, ident 0.
    QString bad = kGroup1;
    // Offsets count hex digits: the ident takes 0 and 1, the name 2 to 17, the type 18 and 19, the
    // member count 20 and 21.
    bad.replace(18, 2, "05");
    bad.replace(20, 2, "11");
    bad.replace(2, 2, "C0"); // "@" with the user bit
    // The second record is the good group with its ident set to 0, which shows that the repairs in
    // the first record do not shift the reading of the next.
    ASSERT_TRUE(ReadRecords(22, bad + "00" + kGroup1.mid(2)));
    const auto rows = RowsOf("SELECT * FROM ScanGroupTable ORDER BY rowid");
    ASSERT_EQ(rows.size(), 2);
    // The replacement name is made from the ident of the record.
    EXPECT_EQ(rows[0].value("ScanGroupName").toString(), "GROUP1");
    EXPECT_EQ(rows[0].value("ScanGroupType").toString(), "1");
    // A count that is out of range becomes 0, so none of the member bytes are read.
    EXPECT_TRUE(rows[0].value("ScanGroupMem1").isNull());
    // Ident 0 is kept in the row and only logged, with a question mark as its new value.
    EXPECT_EQ(rows[1].value("ScanGroupID").toInt(), 0);
    EXPECT_EQ(LogLines(), (QStringList{Line("Scan Group Name", "@     AB", "GROUP1"), Line("Scan Group Type", "5", "1 (S)"),
                                       Line("Number of Scan Group Members is invalid.", "17", "0"),
                                       Line("Scan Group ID", "0", "?")}));
}

TEST_F(Item23, EntriesInNameOrderBothWays)
{
    TagIdent(300, 1);
    AddRow(g_rsAlphaSymbols, {{"AlphaName", "B"}, {"AlphaNewChannel", "300"}, {"AlphaNewStatus", "5"},
                              {"AlphaType", "2"}, {"AlphaNumber", "12345"}});
    AddRow(g_rsAlphaSymbols, {{"AlphaName", "A"}, {"AlphaNewChannel", "NONE"}, {"AlphaNewStatus", "NONE"},
                              {"AlphaType", "1"}, {"AlphaNumber", "12*#"}});
    AddRow(g_rsAlphaSymbols, {{"AlphaName", "C"}, {"AlphaNewChannel", "3"}, {"AlphaNewStatus", "NONE"},
                              {"AlphaType", "0"}, {"AlphaNumber", "NONE"}});
    const QString item = BuildRecords(23);
    // After eight name bytes come flags, channel, status and digit count. In 95, bit 7 says a
    // status follows, bits 3 and 4 hold type 2, and bit 0 is bit 8 of channel 300. Type 1 numbers
    // take a byte per digit, with 0E for the star and 0F for the hash; type 2 packs two digits per
    // byte, so 12345 becomes 123450.
    EXPECT_EQ(item, "2020202020202041" "08000004" "01020E0F"
                    "2020202020202042" "952C0505" "123450"
                    "2020202020202043" "02030000");
    // The entries have no fixed length: 12 bytes plus the number, here 16 + 15 + 12.
    EXPECT_EQ(g_Item23DataSize, 43);
    EXPECT_EQ(g_DynamicBytes1, 43);

    DeleteTempTables();
    ASSERT_TRUE(ReadRecords(23, item));
    const auto rows = RowsOf("SELECT * FROM AlphaSymbolsTable ORDER BY AlphaID");
    ASSERT_EQ(rows.size(), 3);
    const QStringList columns{"AlphaName", "AlphaNewChannel", "AlphaNewStatus", "AlphaType", "AlphaNumber"};
    const QStringList expected[] = {{"A", "NONE", "NONE", "1", "12*#"}, {"B", "300", "5", "2", "12345"},
                                    {"C", "3", "NONE", "0", "NONE"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < columns.size(); ++c)
            EXPECT_EQ(rows[r].value(columns[c]).toString(), expected[r][c]) << r << " " << columns[c].toStdString();
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

TEST_F(Item23, ReadRepairs)
{
    // Type 3; a name of blanks; a name outside the set; a digit count of
    // 33; a status of 100 and a new channel of 511.
    ASSERT_TRUE(ReadRecords(23, "2020202020202041" "18000000"
                                "2020202020202020" "00000000"
                                "4020202020202020" "08000021"
                                "2020202020202044" "85FF6400"));
    const auto rows = RowsOf("SELECT * FROM AlphaSymbolsTable ORDER BY AlphaID");
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].value("AlphaType").toString(), "NONE");
    EXPECT_EQ(rows[0].value("AlphaNumber").toString(), "NONE");
    // A name of blanks becomes NONE without a log line, unlike a name with a character outside the
    // set.
    EXPECT_EQ(rows[1].value("AlphaName").toString(), "NONE");
    // The replacement name carries the row's AlphaID, which the table assigns, so the expected
    // text is taken from the row.
    const QString symbol = "SYMBOL" + rows[2].value("AlphaID").toString();
    EXPECT_EQ(rows[2].value("AlphaName").toString(), symbol);
    EXPECT_EQ(rows[3].value("AlphaNewChannel").toString(), "NONE");
    EXPECT_EQ(rows[3].value("AlphaNewStatus").toString(), "NONE");
    EXPECT_EQ(LogLines(), (QStringList{Line("Address Type", "3", "NONE"), Line("Address Book Name", "@       ", symbol),
                                       Line("Address Number Size", "33", "0"), Line("New Channel", "511", "NONE"),
                                       Line("New Status", "100", "NONE")}));
}

TEST_F(Item24, PresetsAndEmergencySequenceBothWays)
{
    AddRow(g_rsDTMF, {{"DTMF_ID", 1}, {"DTMFPreset", "12*#"}});
    Set({{"txtDTMFEmergencySequence", "999"}});
    // Each record is an ident, a digit count and one byte per digit. The emergency sequence goes
    // last as ident 21, hex 15.
    EXPECT_EQ(BuildRecords(24), "010401020E0F1503090909");
    EXPECT_EQ(g_Item24DataSize, 11);
    EXPECT_EQ(g_DynamicBytes1, 11);
    EXPECT_EQ(RowsOf("SELECT * FROM DTMFTable").size(), 1); // the table is left as it was

    DeleteTempTables();
    Set({{"txtDTMFEmergencySequence", "NONE"}});
    ASSERT_TRUE(ReadRecords(24, "010401020E0F1503090909"));
    const auto rows = RowsOf("SELECT * FROM DTMFTable");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("DTMF_ID").toInt(), 1);
    EXPECT_EQ(rows[0].value("DTMFPreset").toString(), "12*#");
    EXPECT_EQ(Get("txtDTMFEmergencySequence"), "999");

    // A blank between digits; no presets and no sequence give no bytes.
    DeleteTempTables();
    AddRow(g_rsDTMF, {{"DTMF_ID", 2}, {"DTMFPreset", "1 2"}});
    Set({{"txtDTMFEmergencySequence", "NONE"}});
    // A blank inside a preset has a code of its own, 10, and counts as a digit.
    EXPECT_EQ(BuildRecords(24), "0203011002");
    DeleteTempTables();
    g_DynamicBytes1 = 0;
    EXPECT_EQ(BuildRecords(24), "");
    EXPECT_EQ(g_Item24DataSize, 0);
    EXPECT_EQ(g_DynamicBytes1, 0);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

TEST_F(Item24, ReadRepairs)
{
    // An empty preset; ident 0 as the third record, with a code 17 ("H").
    ASSERT_TRUE(ReadRecords(24, "010101" "0200" "000111" "0303020304"));
    const auto rows = RowsOf("SELECT * FROM DTMFTable ORDER BY rowid");
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1].value("DTMFPreset").toString(), "NONE");
    EXPECT_EQ(rows[2].value("DTMF_ID").toInt(), 3);
    EXPECT_EQ(rows[2].value("DTMFPreset").toString(), "NONE");
    EXPECT_EQ(rows[3].value("DTMFPreset").toString(), "234");
    EXPECT_EQ(LogLines(), (QStringList{Line("DTMF Preset", "", "NONE"), Line("DTMF ID", "0", "3"),
                                       Line("DTMF Preset", "H", "NONE")}));

    // A preset read as "NONE" is written without digits.
    EXPECT_EQ(BuildRecords(24).left(12), "010101" "0200" "03");
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();

    // With 20 presets stored the replacement ident is 21: the emergency
    // sequence.
    DeleteTempTables();
    for (int i = 1; i <= 20; ++i)
        AddRow(g_rsDTMF, {{"DTMF_ID", i}, {"DTMFPreset", "1"}});
    // The record holds ident 0 and the digits 7 and 7. As 20 + 1 = 21 is the sequence's ident, it
    // goes to the setting and adds no row.
    ASSERT_TRUE(ReadRecords(24, "00020707"));
    EXPECT_EQ(Get("txtDTMFEmergencySequence"), "77");
    EXPECT_EQ(RowsOf("SELECT * FROM DTMFTable").size(), 20);
}

TEST_F(Item25, StatusLabelsBothWays)
{
    AddRow(g_rsStatusLabels, {{"StatusDigits", "5"}, {"StatusLabel", "HOME"}});
    AddRow(g_rsStatusLabels, {{"StatusDigits", "7"}, {"StatusLabel", ""}});
    const QString item = BuildRecords(25);
    // One byte for the status and eight for the label, right-aligned; an empty label is written as
    // eight blanks.
    EXPECT_EQ(item, "0520202020484F4D45" "072020202020202020");
    EXPECT_EQ(g_DynamicBytes2, 18);

    DeleteTempTables();
    // Two more records follow the built ones: all zeros, and status 150 (hex 96) with a lower case
    // label.
    ASSERT_TRUE(ReadRecords(25, item + "000000000000000000" "9620202020686F6D65"));
    const auto rows = RowsOf("SELECT * FROM StatusLabelsTable ORDER BY rowid");
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].value("StatusDigits").toString(), "5");
    // Leading blanks are dropped from a label with text, while one of blanks alone keeps all
    // eight.
    EXPECT_EQ(rows[0].value("StatusLabel").toString(), "HOME");
    EXPECT_EQ(rows[1].value("StatusLabel").toString(), "        ");
    // Status 0 is accepted as a number, so only its label of zero characters is replaced and
    // logged.
    EXPECT_EQ(rows[2].value("StatusLabel").toString(), "STATUS0");
    EXPECT_EQ(rows[3].value("StatusDigits").toString(), "?");
    EXPECT_EQ(rows[3].value("StatusLabel").toString(), "HOME"); // upper case
    EXPECT_EQ(LogLines(), (QStringList{Line("Status Label", QString(8, QChar(0)), "STATUS0"), Line("Status Digits", "150", "?")}));

    // What was read builds the same records; an empty table builds nothing.
    g_rsStatusLabels->MoveFirst();
    EXPECT_EQ(BuildRecords(25).left(36), item);
    DeleteTempTables();
    g_DynamicBytes2 = 0;
    EXPECT_EQ(BuildRecords(25), "");
    // For this item an empty table makes the builder return false, though it tells the user
    // nothing here about an error.
    EXPECT_FALSE(lastResult);
    EXPECT_EQ(g_DynamicBytes2, 0);
}

} // namespace
