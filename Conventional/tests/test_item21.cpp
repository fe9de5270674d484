// Item 21, the channel list, with the frequency coding of its records.
#include "test_recorditems.h"

using namespace mavek;

namespace {

class Item21 : public mavektest::RecordItemsTest {
protected:
    static QVariantMap Row(int id)
    {
        const auto rows = RowsOf(QStringLiteral("SELECT * FROM ChannelTable WHERE ChanID = %1").arg(id));
        return rows.value(0);
    }
    static QString At(const QVariantMap& row, const char* column) { return row.value(column).toString(); }
};

// Channel 2 "AB" at 155.0125 MHz both ways in band B1, high power, narrow,
// no tones.
const char* const kChannel2 = "02202020202020414260E25382300F7F7F00";

TEST_F(Item21, ChannelRecordBothWays)
{
    AddRow(g_rsChannel, Channel(2, "AB"));
    EXPECT_EQ(BuildRecords(21), kChannel2);
    EXPECT_TRUE(lastResult);
    EXPECT_EQ(g_DynamicBytes1, 18);

    DeleteTempTables();
    ASSERT_TRUE(ReadRecords(21, kChannel2));
    const QVariantMap row = Row(2);
    EXPECT_EQ(At(row, "ChanName"), "      AB");
    EXPECT_EQ(At(row, "RxFreq"), "155.01250");
    EXPECT_EQ(At(row, "TxFreq"), "155.01250");
    EXPECT_EQ(At(row, "TxPowerLevel"), "3");
    EXPECT_EQ(At(row, "TxDeviation"), "3");
    for (const char* none : {"CTCSS_DCS_Tx", "CTCSS_DCS_Rx", "Network_ID", "Selcall_ID", "DTMF_ID"})
        EXPECT_EQ(At(row, none), "NONE") << none;
    EXPECT_EQ(At(row, "SecureMode"), "0");
    EXPECT_TRUE(IsAChannelIdent(2));
    EXPECT_EQ(Get("chkHiddenChannels"), "0");
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();

    // What was read builds the same record.
    EXPECT_EQ(BuildRecords(21), kChannel2);
}

TEST_F(Item21, NoneInAnyCaseIsNoIdent)
{
    // A stored "none" is the keyword as "NONE" is, in the older layout with
    // its selcall and DTMF idents too.
    QVariantMap lower = Channel(2, "AB");
    for (const char* column : {"Network_ID", "Selcall_ID", "DTMF_ID"})
        lower[column] = "none";
    for (const char* version : {"0100", "0104"}) {
        SCOPED_TRACE(version);
        g_DatabaseVersion = version;
        DeleteTempTables();
        AddRow(g_rsChannel, Channel(2, "AB"));
        const QString expected = BuildRecords(21);
        DeleteTempTables();
        AddRow(g_rsChannel, lower);
        EXPECT_EQ(BuildRecords(21), expected);
        EXPECT_TRUE(lastResult);
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
    }
}

TEST_F(Item21, FrequencyCoding)
{
    // Bytes 9 to 13 of a record (transmit middle and low, receive middle and
    // low, flags) per band and frequency pair.
    const struct {
        const char* band;
        int16_t index;
        const char* rx;
        const char* tx;
        const char* bytes9to13;
        const char* rxRead;
        const char* txRead;
    } cases[] = {
        {"B1", 2, "150.0025", "150.0025", "7530" "6478" "C0", "150.00250", "150.00250"},
        {"B1", 2, "155.025", "155.025", "60E4" "5384" "30", "155.02500", "155.02500"},
        {"B1", 2, "0", "155.0075", "7919" "0000" "80", "0", "155.00750"},
        {"B1", 2, "", "0", "0000" "0000" "00", "0", "0"},
        {"A4", 1, "66.5", "0", "0000" "36F0" "10", "66.500000", "0"},
        {"L3", 9, "941", "0", "0000" "2FF0" "12", "941.00000", "0"},
        // Only on the 2.5 kHz raster but above 225 MHz: no divider.
        {"H5", 6, "0", "450.0025", "0000" "0000" "00", "0", "0"},
        // 5 kHz raster.
        {"H5", 6, "450.005", "450.005", "5F91" "3C55" "05", "450.00500", "450.00500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.band) + " " + c.rx + " / " + c.tx);
        DeleteTempTables();
        UseBand(c.band, c.index);
        AddRow(g_rsChannel, Channel(1, "", c.rx, c.tx));
        const QString record = BuildRecords(21);
        EXPECT_EQ(record.mid(18, 10), c.bytes9to13);
        DeleteTempTables();
        ASSERT_TRUE(ReadRecords(21, record));
        EXPECT_EQ(At(Row(1), "RxFreq"), c.rxRead);
        EXPECT_EQ(At(Row(1), "TxFreq"), c.txRead);
    }
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

TEST_F(Item21, DecodedFrequenciesOutsideTheBandAreLoggedAndCleared)
{
    // Band H5 in customer mode: a receive divider giving 474.00625 MHz (past
    // the 4 MHz margin above 470 MHz) and a transmit divider of 380 MHz.
    UseBand("H5", 6);
    const int rxDivider = (474006250 - 45100000) / 6250; // 68625
    const int txDivider = 380000000 / 5000;             // 76000
    app::clsItem item;
    item.InitialiseItem(21);
    item.CreateItem();
    item.SetByte("1", true, 0, 0, 8);
    item.SetByte(QString::number(rxDivider & 255), true, 12, 0, 8);
    item.SetByte(QString::number((rxDivider >> 8) & 255), true, 11, 0, 8);
    item.SetByte(QString::number(rxDivider >> 16), true, 13, 0, 2);
    item.SetByte("1", true, 13, 4, 1);
    item.SetByte(QString::number(txDivider & 255), true, 10, 0, 8);
    item.SetByte(QString::number((txDivider >> 8) & 255), true, 9, 0, 8);
    item.SetByte(QString::number(txDivider >> 16), true, 13, 2, 2);
    ASSERT_TRUE(ReadRecords(21, item.strItem()));
    EXPECT_EQ(At(Row(1), "RxFreq"), "0");
    EXPECT_EQ(At(Row(1), "TxFreq"), "0");
    EXPECT_EQ(LogLines(), (QStringList{Line("Rx Freq", "474006250", "0"), Line("Tx Freq", "380000000", "0")}));

    // The same record in factory mode keeps both.
    DeleteTempTables();
    g_FactoryMode = true;
    ASSERT_TRUE(ReadRecords(21, item.strItem()));
    EXPECT_EQ(At(Row(1), "RxFreq"), "474.00625");
    EXPECT_EQ(At(Row(1), "TxFreq"), "380.00000");
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

TEST_F(Item21, RecordsInIdentOrder)
{
    for (int id : {5, 2, 300})
        AddRow(g_rsChannel, Channel(id));
    const QString item = BuildRecords(21);
    ASSERT_EQ(item.size(), 3 * 36);
    EXPECT_EQ(item.mid(0, 2), "02");
    EXPECT_EQ(item.mid(36, 2), "05");
    EXPECT_EQ(item.mid(72, 2), "2C");                               // 300 = 256 + 44
    EXPECT_EQ(ConHexByteToInt(item.mid(72 + 16, 2)) & 0x80, 0x80); // bit 8 in byte 8
    EXPECT_EQ(g_DynamicBytes1, 54);
    // The shared record set stays in ident order.
    g_rsChannel->MoveFirst();
    EXPECT_EQ(g_rsChannel->Field("ChanID").toInt(), 2);

    DeleteTempTables();
    ASSERT_TRUE(ReadRecords(21, item));
    QList<int> ids;
    for (const QVariantMap& r : RowsOf("SELECT * FROM ChannelTable"))
        ids << r.value("ChanID").toInt();
    EXPECT_EQ(ids, (QList<int>{2, 5, 300}));
}

TEST_F(Item21, EmptyTableGivesAnEmptyItem)
{
    EXPECT_EQ(BuildRecords(21), "");
    EXPECT_TRUE(lastResult);
    EXPECT_EQ(g_DynamicBytes1, 0);
}

TEST_F(Item21, TonesAsTheirCodes)
{
    const struct {
        const char* tone;
        const char* code; // the byte
        const char* read;
    } cases[] = {
        {"C67.0", "00", "C67.0"},   {"C69.3", "01", "C69.3"},   {"C250.3", "26", "C250.3"},
        {"C159.8", "27", "C159.8"}, {"C254.1", "31", "C254.1"}, {"D023", "80", "D023"},
        {"D754", "E7", "D754"},     {"C999.9", "7F", "NONE"},   {"NONE", "7F", "NONE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tone);
        DeleteTempTables();
        QVariantMap row = Channel(1);
        row["CTCSS_DCS_Tx"] = c.tone;
        row["CTCSS_DCS_Rx"] = c.tone;
        AddRow(g_rsChannel, row);
        const QString record = BuildRecords(21);
        EXPECT_EQ(record.mid(30, 2), c.code);
        EXPECT_EQ(record.mid(32, 2), c.code);
        DeleteTempTables();
        ASSERT_TRUE(ReadRecords(21, record));
        EXPECT_EQ(At(Row(1), "CTCSS_DCS_Tx"), c.read);
        EXPECT_EQ(At(Row(1), "CTCSS_DCS_Rx"), c.read);
    }
    // A CTCSS code without a tone, and a DCS code without one.
    DeleteTempTables();
    ASSERT_TRUE(ReadRecords(21, "01000000000000000000000000000F" "3CF0" "00"));
    EXPECT_EQ(At(Row(1), "CTCSS_DCS_Tx"), "NONE");
    EXPECT_EQ(At(Row(1), "CTCSS_DCS_Rx"), "NONE");
    EXPECT_EQ(LogLines(), (QStringList{Line("DCS Rx", "112", "NONE"), Line("CTCSS Tx", "60", "NONE")}));
}

TEST_F(Item21, ReadRepairs)
{
    // Deviation code 1 becomes narrow; a name outside the character set
    // becomes CHAN and the ident; an empty name stays empty.
    QString record = kChannel2;
    record.replace(28, 2, "07");      // power 3, deviation 1
    record.replace(2, 2, "40");       // "@" as the first character
    ASSERT_TRUE(ReadRecords(21, record + "0C00000000000000000000000000007F7F00"));
    EXPECT_EQ(At(Row(2), "TxDeviation"), "3");
    EXPECT_EQ(At(Row(2), "ChanName"), "CHAN2");
    EXPECT_EQ(At(Row(12), "ChanName"), "");
    EXPECT_EQ(LogLines(), (QStringList{Line("Channel Name", "@     AB", "CHAN2"), Line("Tx Deviation", "1", "3 (Narrow)")}));
}

TEST_F(Item21, BadIdentEndsTheRead)
{
    const QString zero(36, '0');
    ASSERT_FALSE(ReadRecords(21, QString(kChannel2) + "03" + QString(kChannel2).mid(2) + zero + QString(kChannel2)));
    EXPECT_EQ(RowsOf("SELECT * FROM ChannelTable").size(), 2);
    EXPECT_EQ(LogLines(), QStringList{Line("Channel ID", "0", "?")});
}

TEST_F(Item21, BirdieAndHiddenChannels)
{
    // 153.6 MHz is 300 times the birdie spacing; listing the channel
    // reverses the computed test.
    AddRow(g_rsChannel, Channel(1, "", "153.6", "153.6"));
    AddRow(g_rsChannel, Channel(2, "", "153.6", "153.6"));
    AddRow(g_rsChannel, Channel(3));
    AddRow(g_rsBirdieChannel, {{"BirdieChannelID", 1}});
    AddRow(g_rsScanGroup, {{"ScanGroupID", 10}, {"ScanGroupName", "G"}, {"ScanGroupMem1", "3"}});
    Set({{"chkHiddenChannels", "1"}});
    const QString item = BuildRecords(21);
    const auto flags = [&](int record, int byte) { return ConHexByteToInt(item.mid(record * 36 + byte * 2, 2)) & 0x80; };
    EXPECT_EQ(flags(0, 3), 0x80); // listed
    EXPECT_EQ(flags(0, 4), 0);    // listed and computed
    EXPECT_EQ(flags(1, 3), 0);
    EXPECT_EQ(flags(1, 4), 0x80); // computed only
    EXPECT_EQ(flags(2, 1), 0x80); // hidden scan-group member
    EXPECT_EQ(flags(0, 1), 0);

    DeleteTempTables();
    Set({{"chkHiddenChannels", "0"}});
    ASSERT_TRUE(ReadRecords(21, item));
    EXPECT_EQ(RowsOf("SELECT * FROM BirdieChannelTable").value(0).value("BirdieChannelID").toInt(), 1);
    EXPECT_EQ(RowsOf("SELECT * FROM BirdieChannelTable").size(), 1);
    EXPECT_EQ(Get("chkHiddenChannels"), "1");
}

TEST_F(Item21, BirdieFlagSurvivesARead)
{
    // The record codes the receive frequency from the digits of the stored
    // text (as hertz in the band's layout); the birdie flag must be computed
    // from the same frequency, or a channel read back (stored in megahertz)
    // builds another record than the one it was read from.
    const struct {
        const char* band;
        int16_t index;
        const char* rx;
        bool birdie;
    } cases[] = {
        {"H5", 6, "450.05", true},     // 4 ppm above 879 x 0.512 MHz
        {"H5", 6, "450", false},       // 107 ppm below it
        {"H5", 6, "440012500", false}, // the hertz digits of 440.0125 MHz
        {"H5", 6, "450050000", true},
        {"B1", 2, "153600000", true},  // 300 x 0.512 MHz
        {"A4", 1, "66560000", true},   // 130 x 0.512 MHz, eight digits in this band
        {"A4", 1, "66500000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.band) + " " + c.rx);
        DeleteTempTables();
        UseBand(c.band, c.index);
        AddRow(g_rsChannel, Channel(1, "", c.rx, "0"));
        const QString built = BuildRecords(21);
        EXPECT_EQ((ConHexByteToInt(built.mid(8, 2)) & 0x80) != 0, c.birdie);
        DeleteTempTables();
        ASSERT_TRUE(ReadRecords(21, built));
        EXPECT_EQ(BuildRecords(21), built);
    }
}

TEST_F(Item21, OlderLayoutCarriesSelcallAndDtmf)
{
    g_DatabaseVersion = "0100";
    QVariantMap row = Channel(2, "AB");
    row["Selcall_ID"] = "100";
    row["DTMF_ID"] = "20";
    row["SecureMode"] = "2";
    AddRow(g_rsChannel, row);
    const QString item = BuildRecords(21);
    ASSERT_EQ(item.size(), 38);
    EXPECT_EQ(item.mid(28, 2), "0F"); // no secure mode below 101
    EXPECT_EQ(item.mid(34, 4), "1464");

    DeleteTempTables();
    ASSERT_TRUE(ReadRecords(21, item));
    EXPECT_EQ(At(Row(2), "Selcall_ID"), "100");
    EXPECT_EQ(At(Row(2), "DTMF_ID"), "20");
    EXPECT_EQ(At(Row(2), "Network_ID"), "NONE");

    // At 0104 byte 17 is the network and the secure mode is written.
    g_DatabaseVersion = "0104";
    DeleteTempTables();
    row["Network_ID"] = "7";
    AddRow(g_rsChannel, row);
    const QString newer = BuildRecords(21);
    EXPECT_EQ(newer.mid(28, 2), "2F");
    EXPECT_EQ(newer.mid(34, 2), "07");
    DeleteTempTables();
    ASSERT_TRUE(ReadRecords(21, newer));
    EXPECT_EQ(At(Row(2), "Network_ID"), "7");
    EXPECT_EQ(At(Row(2), "SecureMode"), "2");
    EXPECT_EQ(At(Row(2), "Selcall_ID"), "NONE");
}

} // namespace
