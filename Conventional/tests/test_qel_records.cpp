// The QEL record items: channels (21), scan groups (22), address book (23),
// DTMF presets (24) and status labels (25), built from the record tables and
// read back into them in the layouts of the QEL versions, with the repairs
// of bad records.
#include "test_recorditems.h"

#include "QelTestSupport.h"

#include "func/IdentPools.h"
#include "transforms/RecordItems.h"

using namespace mavek;

namespace {

// Fixture for items made of repeated records. A test fills a table, exports it to hex text,
// empties the tables and imports the text again, or imports changed bytes to see which repairs are
// logged. Record sizes and flags depend on the QEL version, so each import names one, "0307"
// unless stated. The import and export flags and the version are globals shared with the
// transforms.
class QelRecords : public mavektest::RecordItemsTest {
protected:
    void SetUp() override
    {
        RecordItemsTest::SetUp();
        g_QELVersion = "0307";
        g_QELUnsupported.clear();
    }
    // Flags or a version left set would make the transforms of a later test work in QEL layout.
    void TearDown() override
    {
        g_QELImport = false;
        g_QELExport = false;
        g_QELVersion.clear();
        RecordItemsTest::TearDown();
    }

    static TransformFn Qel(int16_t number) { return mavektest::QelTransform(number); }
    // The item as the QEL writer builds a table item: no record to start.
    QString Export(int16_t number)
    {
        g_QELExport = true;
        // The version is set again on each export because an import before it may have been run
        // with an older one.
        g_QELVersion = "0307";
        app::clsItem item;
        item.InitialiseItem(number);
        // One call builds the records of the whole table into this one item.
        lastResult = Qel(number)(item, true);
        g_QELExport = false;
        return item.strItem();
    }
    // An import of the bytes from a file of the version (sized by it).
    bool Import(int16_t number, const QString& hex, const char* version = "0307")
    {
        return mavektest::ImportQelItem(number, hex, version);
    }
    // Lets the expected records be written byte by byte with blanks between.
    static QString Hex(const char* spaced) { return QString::fromLatin1(spaced).remove(' '); }
    static QVariantMap Only(const QString& sql)
    {
        const auto rows = RowsOf(sql);
        EXPECT_EQ(rows.size(), 1) << sql.toStdString();
        // Without a row this gives an empty map, so the test goes on to report its other checks
        // instead of stopping on a bad index.
        return rows.value(0);
    }
    // NULL and an empty text look the same here; where the difference matters, a test asks
    // isNull() itself.
    static QString At(const QVariantMap& row, const char* column) { return row.value(column).toString(); }
};

// --- Channels -------------------------------------------------------------------------

TEST_F(QelRecords, ChannelRecordBothWays)
{
    UseBand("H5", 6); // IF offset -45.1 MHz
    QVariantMap row = Channel(260, "PORT 1", "450.125", "450.125");
    row["CTCSS_DCS_Tx"] = LookUpCTCSS_DCSValue("12", "C");
    row["Squelch"] = "1";
    row["Selcall_ID"] = "100";
    AddRow(g_rsChannel, row);
    AddRow(g_rsScanGroup, {{"ScanGroupID", 400}, {"ScanGroupName", "G"}, {"ScanGroupType", "1"}, {"ScanGroupMem1", "260"}});
    Set({{"chkHiddenChannels", "1"}});
    const QString record = Export(21);
    EXPECT_TRUE(lastResult);
    // Identity 260 is 04 in the first byte plus 256 in the top bit of the name's last letter, B1
    // for '1' (31). The transmit divider is 1954 with a 17th bit among the flags: 65536 + 6484 =
    // 72020 steps of 6.25 kHz, 450.125 MHz. Near the end, 0C is tone code 12, 7F no receive tone,
    // 00 no DTMF identity and 64 Selcall identity 100.
    EXPECT_EQ(record, Hex("04 A0 20 50 4F D2 54 20 B1 19 54 FD 24 34 0F 0C 7F 00 64"));
    EXPECT_EQ(g_DynamicBytes1, 19);

    // The tables are emptied so that everything checked from here on comes out of the record.
    DeleteTempTables();
    ASSERT_TRUE(Import(21, record));
    const QVariantMap read = Only("SELECT * FROM ChannelTable");
    EXPECT_EQ(At(read, "ChanID"), "260");
    // The name has eight places in the record, and the blanks put in front are kept when it is
    // read.
    EXPECT_EQ(At(read, "ChanName"), "  PORT 1");
    EXPECT_EQ(At(read, "RxFreq"), "450.12500");
    EXPECT_EQ(At(read, "TxFreq"), "450.12500");
    EXPECT_EQ(At(read, "CTCSS_DCS_Tx"), row["CTCSS_DCS_Tx"].toString());
    EXPECT_EQ(At(read, "CTCSS_DCS_Rx"), "NONE");
    EXPECT_EQ(At(read, "TxDeviation"), "3");
    EXPECT_EQ(At(read, "TxPowerLevel"), "3");
    EXPECT_EQ(At(read, "Squelch"), "1");
    EXPECT_EQ(At(read, "Selcall_ID"), "100");
    EXPECT_EQ(At(read, "DTMF_ID"), "NONE");
    // Network and secure mode are no part of the record.
    EXPECT_TRUE(read.value("Network_ID").isNull());
    EXPECT_TRUE(read.value("SecureMode").isNull());
    EXPECT_EQ(Get("chkHiddenChannels"), "1");
    // Reading a channel also enters it in the identity pool, which other items use to check their
    // channel numbers.
    EXPECT_TRUE(IsAChannelIdent(260));
    EXPECT_TRUE(LogLines().isEmpty()) << LogLines().join('|').toStdString();
}

TEST_F(QelRecords, ChannelFrequenciesOnEveryRasterTheFrequencyCheckAccepts)
{
    // Bytes 9 to 13: transmit divider, receive divider, flags.
    const struct {
        const char* band;
        int16_t index;
        const char* frequency;
        const char* bytes9to13;
        const char* read;
    } cases[] = {
        {"B1", 2, "155.0025", "79 18 68 60 C0", "155.00250"},
        // 2.5 kHz channels below 150 MHz on B1 and above 174 MHz on C0.
        {"B1", 2, "140.0025", "6D 60 5C A8 C0", "140.00250"},
        {"C0", 3, "200.0025", "9C 40 8B 88 C0", "200.00250"},
        {"B1", 2, "155.025", "60 E4 53 84 30", "155.02500"},
        {"H5", 6, "450.005", "5F 91 3C 55 05", "450.00500"},
        {"B1", 2, "0", "00 00 00 00 00", "0"},
    };
    // The band has to be set before the export, since the receive divider includes the band's
    // offset. For 155.0025 on B1, 7918 is 31000 steps of 5 kHz, 155.000 MHz, and flags C0 stand
    // for the other 2.5 kHz; 6860 is 133.6 MHz, 21.4 lower. For 450.005 on H5, 5F91 needs the 17th
    // bit: 65536 + 24465 = 90001 steps.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.band) + " " + c.frequency);
        DeleteTempTables();
        UseBand(c.band, c.index);
        AddRow(g_rsChannel, Channel(1, "", c.frequency, c.frequency));
        const QString record = Export(21);
        EXPECT_TRUE(lastResult);
        // Byte 9 starts at hex digit 18, and five bytes are ten digits.
        EXPECT_EQ(record.mid(18, 10), Hex(c.bytes9to13));
        DeleteTempTables();
        StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
        ASSERT_TRUE(Import(21, record));
        EXPECT_EQ(At(Only("SELECT * FROM ChannelTable"), "RxFreq"), c.read);
        EXPECT_EQ(At(Only("SELECT * FROM ChannelTable"), "TxFreq"), c.read);
        EXPECT_TRUE(LogLines().isEmpty()) << LogLines().join('|').toStdString();
    }
}

TEST_F(QelRecords, AChannelOnNoRasterRefusesTheExport)
{
    UseBand("H5", 6);
    AddRow(g_rsChannel, Channel(3, "A", "450.125", "450.125"));
    // 450.0025 is a multiple of neither 5 nor 6.25 kHz, and on this band the 2.5 kHz step is not
    // accepted. The good channel before it shows that the message names the right one.
    AddRow(g_rsChannel, Channel(7, "B", "450.0025", "450.125"));
    Export(21);
    EXPECT_FALSE(lastResult);
    EXPECT_TRUE(g_ErrorLogged);
    EXPECT_EQ(g_LastError, "Cannot Save data to File");
    const QStringList shown = shownTexts();
    // Other messages may be shown too, so the text is looked for among all of them.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const QString& t) {
        return t.contains("Channel 7 cannot be exported: the frequency 450.0025 is on no channel raster");
    })) << shown.join('|').toStdString();
}

TEST_F(QelRecords, ChannelsWithoutAValidIdentAreLeftOut)
{
    UseBand("B1", 2);
    AddRow(g_rsChannel, Channel(5, "FIVE"));
    const QString five = Export(21);
    QString zero = five, high = five;
    // Only the identity byte changes, since the top bit of byte 8 is already clear for channel 5.
    zero.replace(0, 2, "00");
    high.replace(0, 2, "FE");
    // FE is 254 and the top bit of the name's last letter adds 256. The letter is E, 45, which
    // becomes C5.
    high.replace(16, 2, "C5"); // bit 8 set: 510
    DeleteTempTables();
    // The good record stands between the two bad ones, so it is read only if a bad record is
    // skipped at its full length without ending the import.
    ASSERT_TRUE(Import(21, zero + five + high));
    EXPECT_EQ(At(Only("SELECT * FROM ChannelTable"), "ChanID"), "5");
    EXPECT_EQ(LogLines(), (QStringList{Line("Channel ID", "0", "(channel not imported)"),
                                       Line("Channel ID", "510", "(channel not imported)")}));
    // The channels read are in the pool and the shared set is in order.
    EXPECT_TRUE(IsAChannelIdent(5));
    // A channel left out of the table must stay out of the pool too, or other items would accept
    // its number.
    EXPECT_FALSE(IsAChannelIdent(510));
}

TEST_F(QelRecords, ReceiveToneKindByVersion)
{
    UseBand("B1", 2);
    AddRow(g_rsChannel, Channel(1));
    QString record = Export(21);
    // Transmit DCS code 3, receive code 3 without its own flag.
    record.replace(30, 4, "8303");
    const QString dcs = LookUpCTCSS_DCSValue("3", "D");
    const QString ctcss = LookUpCTCSS_DCSValue("3", "C");
    // The same code must name two different tones, or the cases below would pass with the wrong
    // list.
    ASSERT_NE(dcs, ctcss);
    // At "0302" the transmit flag decides for both directions, so the receive tone is DCS as well.
    // From "0303" on, the clear receive flag makes it CTCSS.
    for (const auto& [version, rx] : {std::pair{"0302", dcs}, std::pair{"0303", ctcss}, std::pair{"0500", ctcss}}) {
        SCOPED_TRACE(version);
        DeleteTempTables();
        ASSERT_TRUE(Import(21, record, version));
        EXPECT_EQ(At(Only("SELECT * FROM ChannelTable"), "CTCSS_DCS_Tx"), dcs);
        EXPECT_EQ(At(Only("SELECT * FROM ChannelTable"), "CTCSS_DCS_Rx"), rx);
    }
    // From "0500" the receive flag is not read either.
    record.replace(32, 2, "83");
    DeleteTempTables();
    ASSERT_TRUE(Import(21, record, "0500"));
    EXPECT_EQ(At(Only("SELECT * FROM ChannelTable"), "CTCSS_DCS_Rx"), ctcss);
    // A code without a tone, and the identities out of range.
    record.replace(30, 4, "3C7F");
    // 15 is DTMF identity 21 and 65 is Selcall identity 101.
    record.replace(34, 4, "1565");
    DeleteTempTables();
    StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
    ASSERT_TRUE(Import(21, record));
    const QVariantMap read = Only("SELECT * FROM ChannelTable");
    EXPECT_EQ(At(read, "CTCSS_DCS_Tx"), "NONE");
    EXPECT_EQ(At(read, "DTMF_ID"), "NONE");
    EXPECT_EQ(At(read, "Selcall_ID"), "NONE");
    // The lines come in the order the reader checks the fields, which is not the order of the
    // bytes: Selcall is checked before DTMF.
    EXPECT_EQ(LogLines(), (QStringList{Line("CTCSS Tx", "ERROR", "NONE"), Line("Selcall ID", "101", "NONE"),
                                       Line("DTMD ID", "21", "NONE")}));
}

// --- Scan groups ----------------------------------------------------------------------

TEST_F(QelRecords, ScanGroupMembersAreChannelPositionsInIdentOrder)
{
    // Channels added out of order: the exports agree on their positions.
    for (int id : {300, 5, 2})
        AddRow(g_rsChannel, Channel(id));
    // A member is stored as the place of its channel in identity order, counted from 0. With
    // channels 2, 5 and 300, channel 300 is written as 02 and channel 5 as 01, in the order of the
    // member columns.
    AddRow(g_rsScanGroup, {{"ScanGroupID", 9}, {"ScanGroupName", "ABC"}, {"ScanGroupType", "8"}, {"ScanGroupUser", "1"},
                           {"ScanGroupMem1", "300"}, {"ScanGroupMem2", "5"}, {"ScanGroupFastVote", "-100"}});
    const QString channels = Export(21);
    const QString group = Export(22);
    ASSERT_EQ(group.size(), 60);
    // Ident 9, the user flag with "     ABC", type 8, two members: channel
    // 300 is the third record of the channels, channel 5 the second; the
    // fast vote -100.
    EXPECT_EQ(group, Hex("09 A0 20 20 20 20 41 42 43 08 02 00 00 02 01") + QString(2 * 14, '0') + "10");
    // The third channel record starts after two records of 19 bytes, at hex digit 76. 2C is the
    // low byte of 300, so position 2 in the group means this record.
    EXPECT_EQ(channels.mid(2 * 19 * 2, 2), "2C");

    // Read back into an empty table: the members name the same channels.
    DeleteTempTables();
    ASSERT_TRUE(Import(21, channels));
    // The channels have to be read before the groups, because a position can be turned back into
    // an identity only through the channel list.
    ASSERT_TRUE(Import(22, group));
    const QVariantMap read = Only("SELECT * FROM ScanGroupTable");
    EXPECT_EQ(At(read, "ScanGroupMem1"), "300");
    EXPECT_EQ(At(read, "ScanGroupMem2"), "5");
    EXPECT_EQ(At(read, "ScanGroupName"), "     ABC");
    EXPECT_EQ(At(read, "ScanGroupFastVote"), "-100");
    EXPECT_EQ(At(read, "ScanGroupUser"), "1");

    // Types 1, 2 and 6 have no fast vote.
    g_DB->Execute("UPDATE ScanGroupTable SET ScanGroupType = '2'");
    // The SQL changed the type behind the open recordset, which the export reads, so it is opened
    // again.
    records::Reopen(g_rsScanGroup, "SELECT * FROM ScanGroupTable");
    // Hex digit 58 is byte 29, the fast vote. The stored -100 is not written for type 2.
    EXPECT_EQ(Export(22).mid(58, 2), "00");
}

TEST_F(QelRecords, ScanGroupRecordsOfTheOlderVersionsAndTheScanSettings)
{
    AddRow(g_rsChannel, Channel(1));
    ASSERT_TRUE(Import(21, Export(21)));
    // A 29-byte record: no fast vote.
    const QString old = Hex("07 20 20 20 20 20 20 47 31 08 01 00 00 00") + QString(2 * 15, '0');
    ASSERT_EQ(old.size(), 58);
    const QString eight = "08" + old.mid(2);
    // Two records without a gap show that the record size follows the version: with 30 bytes a
    // record, the second would start one byte late and not give identity 8.
    ASSERT_TRUE(Import(22, old + eight, "0305"));
    const auto rows = RowsOf("SELECT * FROM ScanGroupTable ORDER BY ScanGroupID");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(At(rows[0], "ScanGroupFastVote"), "0");
    EXPECT_EQ(At(rows[0], "ScanGroupMem1"), "1");
    EXPECT_EQ(At(rows[1], "ScanGroupID"), "8");

    // Without the settings the export is the groups alone; with them one
    // more record of ident 510, counted too.
    g_ScanGroupsRead = false;
    g_DynamicBytes1 = 0;
    EXPECT_EQ(Export(22).size(), 2 * 60);
    EXPECT_EQ(g_DynamicBytes1, 60);
    Set({{"txtPSTimerCaptured", "500"}, {"txtPSTimerNoncaptured", "1500"}, {"txtPriorityScanCount", "3"},
         {"cboType", "Non-Priority Scan"}});
    g_ScanGroupsRead = true;
    g_DynamicBytes1 = 0;
    const QString withSettings = Export(22);
    ASSERT_EQ(withSettings.size(), 3 * 60);
    EXPECT_TRUE(lastResult);
    EXPECT_EQ(g_DynamicBytes1, 90);
    // The settings record follows the two groups of 60 digits each.
    const QString settings = withSettings.mid(120);
    // FE is the low byte of 510, 256 + 254, a number that no scan group can have.
    EXPECT_EQ(settings.mid(0, 2), "FE");
    EXPECT_EQ(settings.mid(12, 2), "0F"); // 3 x 500 / 100
    EXPECT_EQ(settings.mid(18, 2), "01");

    // The flag and the scan count are changed, so the values checked after the import must have
    // come from the record.
    g_ScanGroupsRead = false;
    Set({{"txtPriorityScanCount", "0"}});
    g_DB->Execute("DELETE FROM ScanGroupTable");
    ASSERT_TRUE(Import(22, settings));
    EXPECT_TRUE(g_ScanGroupsRead);
    // The settings record goes to the settings only and must not appear as a group.
    EXPECT_TRUE(RowsOf("SELECT * FROM ScanGroupTable").isEmpty());
    EXPECT_EQ(Get("txtPriorityScanCount"), "3");
}

TEST_F(QelRecords, ScanGroupsWithoutAValidIdentAreLeftOut)
{
    const QString group = Hex("07 20 20 20 20 20 20 47 31 01 00") + QString(2 * 19, '0');
    QString zero = group, high = group;
    zero.replace(0, 2, "00");
    // 511 is used for the high case because 510 is the identity of the settings record. FF is 255,
    // and the top bit set in the next replacement adds 256.
    high.replace(0, 2, "FF");
    high.replace(16, 2, "B1"); // 511
    ASSERT_TRUE(Import(22, zero + group + high));
    EXPECT_EQ(At(Only("SELECT * FROM ScanGroupTable"), "ScanGroupID"), "7");
    EXPECT_EQ(LogLines(), (QStringList{Line("Scan Group ID", "0", "(scan group not imported)"),
                                       Line("Scan Group ID", "511", "(scan group not imported)")}));
}

// --- Address book ------------------------------------------------------------------------

TEST_F(QelRecords, AddressBookEntriesBothWays)
{
    AddRow(g_rsChannel, Channel(300));
    // The pool has to know channel 300 before the entries that refer to it are handled.
    InitIdentArray();
    AddRow(g_rsAlphaSymbols, {{"AlphaName", "TAXI"}, {"AlphaNewChannel", "300"}, {"AlphaNewStatus", "5"},
                              {"AlphaType", "1"}, {"AlphaNumber", "12*#"}});
    AddRow(g_rsAlphaSymbols, {{"AlphaName", "CAB"}, {"AlphaNewChannel", "300"}, {"AlphaNewStatus", "5"},
                              {"AlphaType", "2"}, {"AlphaNumber", "12A"}});
    const QString book = Export(23);
    EXPECT_TRUE(lastResult);
    // Name order: CAB first.
    EXPECT_EQ(book, Hex("20 20 20 20 20 43 41 42 95 2C 05 03 12 A0") +
                        Hex("20 20 20 20 54 41 58 49 8D 2C 05 04 01 02 0E 0F"));
    // 14 bytes for CAB and 16 for TAXI; the recorded size covers all entries.
    EXPECT_EQ(g_Item23DataSize, 30);
    EXPECT_EQ(g_DynamicBytes1, 30);

    DeleteTempTables();
    ASSERT_TRUE(Import(23, book));
    const auto rows = RowsOf("SELECT * FROM AlphaSymbolsTable ORDER BY AlphaName");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(At(rows[0], "AlphaName"), "CAB");
    EXPECT_EQ(At(rows[0], "AlphaNumber"), "12A");
    EXPECT_EQ(At(rows[0], "AlphaType"), "2");
    EXPECT_EQ(At(rows[1], "AlphaName"), "TAXI");
    EXPECT_EQ(At(rows[1], "AlphaNewChannel"), "300");
    EXPECT_EQ(At(rows[1], "AlphaNewStatus"), "5");
    EXPECT_EQ(At(rows[1], "AlphaNumber"), "12*#");
    EXPECT_TRUE(LogLines().isEmpty()) << LogLines().join('|').toStdString();

    // The "0200" layout packs the DTMF digits two a byte as well.
    DeleteTempTables();
    // Byte 8 is 08, type 1, but in this version its four digits take two bytes, 12 EF. Read a byte
    // for each digit, the entry would run past the item's end.
    ASSERT_TRUE(Import(23, Hex("20 20 20 20 54 41 58 49 08 00 00 04 12 EF"), "0200"));
    EXPECT_EQ(At(Only("SELECT * FROM AlphaSymbolsTable"), "AlphaNumber"), "12*#");
}

TEST_F(QelRecords, AddressTypeThreeIsNoNumberAndExportsAgain)
{
    // Type 3 with a length byte: no number bytes, the next entry right
    // after the fixed part.
    const QString entry = Hex("20 20 20 20 54 41 58 49 18 00 00 05");
    const QString next = Hex("20 20 20 20 20 43 41 42 00 00 00 00");
    ASSERT_TRUE(Import(23, entry + next));
    const auto rows = RowsOf("SELECT * FROM AlphaSymbolsTable ORDER BY AlphaName");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(At(rows[1], "AlphaType"), "0");
    EXPECT_EQ(At(rows[1], "AlphaNumber"), "NONE");
    EXPECT_EQ(LogLines(), QStringList{Line("Address Type", "3", "0")});
    // What was read exports without a failure.
    sink().Reset();
    // Messages and the error flag from the import are cleared, so the checks below speak of the
    // second export only.
    g_ErrorLogged = false;
    const QString again = Export(23);
    EXPECT_TRUE(lastResult);
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    // The repaired entry is written with type 0 and length 0, not with the 18 and 05 it was read
    // from. CAB comes first by name.
    EXPECT_EQ(again, next + Hex("20 20 20 20 54 41 58 49 00 00 00 00"));
    // A length over 32 and a record cut short.
    StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
    DeleteTempTables();
    // 28 is 40 digits. Too long a number is repaired to none and the entry kept, while a number
    // that breaks off, as in the next import, fails the item.
    ASSERT_TRUE(Import(23, Hex("20 20 20 20 54 41 58 49 08 00 00 28")));
    EXPECT_EQ(LogLines(), QStringList{Line("Alpha Number Size", "40", "0")});
    EXPECT_FALSE(Import(23, Hex("20 20 20 20 54 41 58 49 08 00 00 04 01")));
}

// --- DTMF presets -----------------------------------------------------------------------

TEST_F(QelRecords, PresetsAndTheEmergencySequence)
{
    AddRow(g_rsDTMF, {{"DTMF_ID", 1}, {"DTMFPreset", "123"}});
    AddRow(g_rsDTMF, {{"DTMF_ID", 2}, {"DTMFPreset", "*#A"}});
    Set({{"txtDTMFEmergencySequence", "999"}});
    // The table is not touched by the export: a change to it would fail.
    g_DB->Execute("CREATE TRIGGER NoDtmfInsert BEFORE INSERT ON DTMFTable BEGIN SELECT RAISE(ABORT, 'DTMFTable'); END");
    g_DB->Execute("CREATE TRIGGER NoDtmfDelete BEFORE DELETE ON DTMFTable BEGIN SELECT RAISE(ABORT, 'DTMFTable'); END");
    const QString presets = Export(24);
    EXPECT_TRUE(lastResult);
    // Each record is a number, a digit count and a byte for each digit. The emergency sequence
    // follows the table's presets as a record numbered 15, which is 21.
    EXPECT_EQ(presets, Hex("01 03 01 02 03 02 03 0E 0F 0A 15 03 09 09 09"));
    EXPECT_EQ(g_Item24DataSize, 15);
    EXPECT_EQ(g_DynamicBytes1, 15);
    EXPECT_EQ(RowsOf("SELECT * FROM DTMFTable").size(), 2);
    // The triggers must go before the tables are emptied, as they would abort that delete too.
    g_DB->Execute("DROP TRIGGER NoDtmfInsert");
    g_DB->Execute("DROP TRIGGER NoDtmfDelete");

    Set({{"txtDTMFEmergencySequence", "NONE"}});
    // Without a sequence there is no record 21 at all, not one with a count of 0.
    EXPECT_EQ(Export(24), Hex("01 03 01 02 03 02 03 0E 0F 0A"));

    DeleteTempTables();
    ASSERT_TRUE(Import(24, presets, "0201"));
    // The setting was NONE until this import, so 999 comes from record 21. That record makes no
    // table row, which is why two rows are expected below.
    EXPECT_EQ(Get("txtDTMFEmergencySequence"), "999");
    const auto rows = RowsOf("SELECT * FROM DTMFTable ORDER BY DTMF_ID");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(At(rows[1], "DTMFPreset"), "*#A");
    // "0200": two digits a byte, the low half of the last byte not read.
    DeleteTempTables();
    // Three digits take two bytes, 12 and 3F, so the count and not the byte length tells where the
    // digits end.
    ASSERT_TRUE(Import(24, Hex("01 03 12 3F"), "0200"));
    EXPECT_EQ(At(Only("SELECT * FROM DTMFTable"), "DTMFPreset"), "123");
}

TEST_F(QelRecords, APresetWithoutAValidNumberTakesTheLowestFreeOne)
{
    // Record numbered 0 first, then presets 1 and 3: it becomes 2.
    ASSERT_TRUE(Import(24, Hex("00 01 05 01 03 01 02 03 03 01 09")));
    const auto rows = RowsOf("SELECT * FROM DTMFTable ORDER BY DTMF_ID");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(At(rows[1], "DTMF_ID"), "2");
    EXPECT_EQ(At(rows[1], "DTMFPreset"), "5");
    EXPECT_EQ(LogLines(), QStringList{Line("DTMF ID", "0", "2")});
    // A digit code of 20 fails the check; a record cut short fails the item.
    StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
    DeleteTempTables();
    // Digit codes from 10 on are shown as letters, A for 10, so 14, which is 20, appears in the
    // log as K. The record keeps its number 4 and only its digits are replaced.
    ASSERT_TRUE(Import(24, Hex("04 01 14")));
    EXPECT_EQ(At(Only("SELECT * FROM DTMFTable"), "DTMFPreset"), "NONE");
    EXPECT_EQ(LogLines(), QStringList{Line("DTMF Preset", "K", "NONE")});
    // Three digits are announced and one is there.
    EXPECT_FALSE(Import(24, Hex("04 03 01")));
}

// --- Status labels ----------------------------------------------------------------------

TEST_F(QelRecords, StatusLabels)
{
    // An empty table makes an empty item, which is not the same as a record of blanks.
    EXPECT_EQ(Export(25), "");
    EXPECT_EQ(g_DynamicBytes1, 0);
    AddRow(g_rsStatusLabels, {{"StatusDigits", "3"}, {"StatusLabel", "HELP"}});
    AddRow(g_rsStatusLabels, {{"StatusDigits", "4"}, {"StatusLabel", "BACK"}});
    const QString labels = Export(25);
    EXPECT_EQ(labels.left(18), "03" "20202020" "48454C50");
    EXPECT_EQ(labels.size(), 36);
    // Unlike the items above, the count here is the size of one record, a status byte and eight
    // letters, although the item holds two.
    EXPECT_EQ(g_DynamicBytes1, 9);

    // The same bytes are stored differently by model: with 15 the blanks in front of the label are
    // removed, with 14 all eight places are kept.
    for (const auto& [model, label] : {std::pair{15, "HELP"}, std::pair{14, "    HELP"}}) {
        g_RadioModel = model;
        DeleteTempTables();
        ASSERT_TRUE(Import(25, labels));
        EXPECT_EQ(At(RowsOf("SELECT * FROM StatusLabelsTable").value(0), "StatusLabel"), label) << model;
    }
    g_RadioModel = 16;
    // Lower case is stored in upper case; a status over 99 is left out.
    DeleteTempTables();
    // 64 is status 100, one over the limit. Its record is skipped whole and the next one still
    // read. Turning "help" into upper case is not logged as a repair, so the log has a single
    // line.
    ASSERT_TRUE(Import(25, "64" "2020202048454C50" "05" "2020202068656C70"));
    EXPECT_EQ(At(Only("SELECT * FROM StatusLabelsTable"), "StatusLabel"), "HELP");
    EXPECT_EQ(At(Only("SELECT * FROM StatusLabelsTable"), "StatusDigits"), "5");
    EXPECT_EQ(LogLines(), QStringList{Line("Status Digits", "100", "(status label not imported)")});
}

} // namespace
