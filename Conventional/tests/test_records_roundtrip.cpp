// A data file whose channel, scan-group, address-book, DTMF and status-label
// tables are filled to the KV4720's limits survives a load and a save
// unchanged.
#include "test_recorditems.h"

#include "file/FileMapping.h"
#include "data/DefaultData.h"
#include "testing/TestEnv.h"

using namespace mavek;

namespace {

class RecordsRoundTrip : public mavektest::RecordItemsTest {
protected:
    void SetUp() override
    {
        RecordItemsTest::SetUp();
        UseDefaultRadioForSaving();
    }
    // The default settings of the schema stay.
    bool EmptiesTablesAtSetUp() const override { return false; }
    static QStringList records(const QString& path)
    {
        QStringList lines = QString::fromLatin1(kvtest::ReadFile(path)).split("\r\n");
        lines.removeAll(QString());
        return lines.mid(lines.indexOf("---") + 1);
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
    FillRecordTablesToTheLimits();
    g_ErrorLogged = false;
    const QString first = folder + "/first.v47p";
    MapDataToFile(first);
    ASSERT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString() << shownTexts().join('\n').toStdString();
    ASSERT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
    const QStringList written = records(first);
    EXPECT_EQ(itemBytes(written, 21).size(), 2 * 350 * 18);
    EXPECT_EQ(itemBytes(written, 22).size(), 2 * 600); // the item is full
    EXPECT_EQ(itemBytes(written, 23).size(), 2 * 600); // 10 DTMF numbers of 32 digits, 10 selcall ones of 8
    EXPECT_EQ(itemBytes(written, 24).size(), 2 * 680);
    EXPECT_EQ(itemBytes(written, 25).size(), 2 * 90);
    // The dynamic-memory table records the lengths of items 23 and 24.
    const QString item68 = itemBytes(written, 68);
    EXPECT_EQ(item68.mid(10, 4), "0258");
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
