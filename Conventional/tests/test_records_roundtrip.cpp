// A data file whose channel, scan-group, address-book, DTMF and status-label
// tables are filled to the KV4720's limits survives a load and a save
// unchanged.
#include "test_recorditems.h"

#include "data/FileMapping.h"
#include "pagefunc/ModeChange.h"
#include "testing/TestEnv.h"

using namespace mavek;

namespace {

class RecordsRoundTrip : public mavektest::RecordItemsTest {
protected:
    void SetUp() override
    {
        RecordItemsTest::SetUp();
        UseDefaultRadio(); // a KV4720 in band H5
        g_RadioVersion = "0000";
        g_ProductCodeValid = true;
        g_AppVersion = "v2.16.00.0000";
        g_FileComment.clear();
        g_FileRadioInfo.clear();
    }
    // The default settings of the schema stay.
    bool EmptiesTablesAtSetUp() const override { return false; }
    static QStringList records(const QString& path)
    {
        QStringList lines = QString::fromLatin1(kvtest::ReadFile(path)).split("\r\n");
        lines.removeAll(QString());
        return lines.mid(lines.indexOf("---") + 1);
    }
    // Channels 1 to 350 over the H5 rasters, tones of both kinds, names of up to
    // 8 characters; 19 scan groups of 16 members and the background list; 20
    // address-book entries with 32-digit numbers; 19 DTMF presets of 32 digits
    // and a 32-digit emergency sequence; 10 status labels.
    static void fillToTheLimits()
    {
        const char* const tones[] = {"NONE", "C67.0", "C250.3", "C254.1", "D023", "D754"};
        g_DB->BeginTrans();
        for (int id = 1; id <= 350; ++id) {
            const QString rx = QString::number(400 + id * 0.19, 'f', 5);
            const QString tx = id % 7 == 0 ? QStringLiteral("0") : QString::number(440 + id * 0.085, 'f', 5);
            QVariantMap row = Channel(id, QStringLiteral("CH%1").arg(id, 3, 10, QChar('0')), rx, tx);
            row["CTCSS_DCS_Tx"] = tones[id % 6];
            row["CTCSS_DCS_Rx"] = tones[(id + 2) % 6];
            row["TxPowerLevel"] = QString::number(id % 4);
            row["TxDeviation"] = id % 3 == 0 ? "0" : id % 3 == 1 ? "2" : "3";
            row["Squelch"] = QString::number(id % 2);
            row["SecureMode"] = QString::number(id % 3);
            row["Network_ID"] = id % 5 == 0 ? QStringLiteral("NONE") : QString::number(id % 100 + 1);
            AddRow(g_rsChannel, row);
        }
        for (int g = 0; g < 19; ++g) {
            QVariantMap row = {{"ScanGroupID", 351 + g}, {"ScanGroupName", QStringLiteral("G%1").arg(g)},
                               {"ScanGroupType", QString::number(QList<int>{1, 2, 6, 8, 16, 32, 48}[g % 7])},
                               {"ScanGroupUser", QString::number(g % 2)},
                               {"ScanGroupFastVote", g % 3 == 0 ? QStringLiteral("0") : QString::number(-60 - g)}};
            for (int k = 1; k <= 16; ++k)
                row[QStringLiteral("ScanGroupMem%1").arg(k)] = QString::number(1 + (g * 16 + k * 5) % 350);
            AddRow(g_rsScanGroup, row);
        }
        for (int e = 0; e < 20; ++e) {
            const bool dtmf = e % 2 == 0;
            QString number;
            for (int d = 0; d < 32; ++d)
                number += dtmf ? QString("0123456789ABCD*# ").at((e + d) % 16) : QString("0123456789ABCDEF").at((e + d) % 16);
            AddRow(
                g_rsAlphaSymbols,
                {{"AlphaName", QStringLiteral("NAME %1").arg(QChar('A' + e))},
                 {"AlphaNewChannel", e % 4 == 0 ? QStringLiteral("NONE") : QString::number(e % 4 == 1 ? 300 : 351 + e % 19)},
                 {"AlphaNewStatus", e % 3 == 0 ? QStringLiteral("NONE") : QString::number(e * 4)},
                 {"AlphaType", dtmf ? "1" : "2"},
                 {"AlphaNumber", number}});
        }
        QString digits;
        for (int d = 0; d < 32; ++d)
            digits += QString("0123456789ABCD*#").at(d % 16);
        for (int p = 1; p <= 19; ++p)
            AddRow(g_rsDTMF, {{"DTMF_ID", p}, {"DTMFPreset", digits.mid(p % 16) + digits.left(p % 16)}});
        for (int s = 0; s < 10; ++s)
            AddRow(g_rsStatusLabels,
                                                {{"StatusDigits", QString::number(s * 9)}, {"StatusLabel", QStringLiteral("ST %1").arg(s)}});
        g_DB->CommitTrans();
        SetStaticData("txtDTMFEmergencySequence", digits);
        for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"chkUserProg", "1"}, {"cboTxSelect", "Selected"}, {"cboType", "Dual Priority Scan"},
                 {"txtPriorityScanCount", "2"}, {"chkHiddenChannels", "1"}})
            SetStaticData(key, value);
        for (int k = 1; k <= 15; ++k)
            SetStaticData(QStringLiteral("txtMember%1").arg(k), QString::number(k * 20));
        g_ScanGroupsRead = true;
        InitAllIdentArrays();
    }
    // The hex bytes of one item in a data file's record lines (the record
    // headers and checksums left out).
    static QString itemBytes(const QStringList& lines, int item)
    {
        QString bytes;
        for (const QString& l : lines)
            if (l.left(2).toInt(nullptr, 16) == item)
                bytes += l.mid(6, 2 * l.mid(4, 2).toInt(nullptr, 16));
        return bytes;
    }
};

TEST_F(RecordsRoundTrip, TablesAtTheLimitsSurviveALoadAndASave)
{
    fillToTheLimits();
    g_ErrorLogged = false;
    const QString first = folder + "/first.v47p";
    MapDataToFile(first);
    ASSERT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString() << shownTexts().join('\n').toStdString();
    ASSERT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
    const QStringList written = records(first);
    EXPECT_EQ(itemBytes(written, 21).size(), 2 * 350 * 18);
    EXPECT_EQ(itemBytes(written, 22).size(), 2 * 600); // the item is full
    EXPECT_EQ(itemBytes(written, 23).size(), 2 * 720); // 10 DTMF and 10 selcall numbers of 32 digits
    EXPECT_EQ(itemBytes(written, 24).size(), 2 * 680);
    EXPECT_EQ(itemBytes(written, 25).size(), 2 * 90);
    // The dynamic-memory table records the lengths of items 23 and 24.
    const QString item68 = itemBytes(written, 68);
    EXPECT_EQ(item68.mid(10, 4), "02D0");
    EXPECT_EQ(item68.mid(16, 4), "02A8");

    DeleteTempTables();
    LoadDefaultData();
    ASSERT_TRUE(MapFileToData(first));
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_EQ(RowsOf("SELECT * FROM ChannelTable").size(), 350);
    EXPECT_EQ(RowsOf("SELECT * FROM ScanGroupTable").size(), 19);
    EXPECT_EQ(RowsOf("SELECT * FROM AlphaSymbolsTable").size(), 20);
    EXPECT_EQ(RowsOf("SELECT * FROM DTMFTable").size(), 19);
    EXPECT_EQ(CountChannels(), 350);
    const QString second = folder + "/second.v47p";
    MapDataToFile(second);
    EXPECT_EQ(records(second), written);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

} // namespace
