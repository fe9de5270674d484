// Building the items of a save: a failure inside a transform, or inside a
// procedure a transform calls, and a value wider than the bytes of its
// field, fail the whole save, which keeps the earlier file; and the
// configurations that once failed that way save and read back unchanged.
#include "test_signallingdata.h"

#include "file/FileMapping.h"
#include "data/DefaultData.h"
#include "testing/TestEnv.h"

#include <QDir>

#include <functional>

using namespace mavek;

namespace {

class ItemBuild : public mavektest::SignallingDataTest {
protected:
    void SetUp() override
    {
        SignallingDataTest::SetUp();
        saves = kvtest::FreshDir("saves");
    }

    // The data of a new configuration (the default data file), with the
    // settings of the set-up.
    void Fresh()
    {
        ASSERT_TRUE(Load(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p")));
        SetStaticData("chkSelcallEnabled", "1");
        SetStaticData("cboDefaultMode", "Selcall");
        g_DatabaseVersion = "0104";
        g_ErrorLogged = false;
        g_LastError.clear();
        sink().Reset();
    }
    // Saves; true when the save went through without a message.
    bool Save(const QString& path)
    {
        g_ErrorLogged = false;
        MapDataToFile(path);
        return !g_ErrorLogged && sink().shown.empty();
    }
    bool Load(const QString& path)
    {
        DeleteTempTables();
        LoadDefaultData();
        g_DatabaseVersion = "0104";
        StartErrorLog("Validation Errors on Reading File");
        return MapFileToData(path);
    }
    static QList<QVariantMap> TableRows(const char* table)
    {
        return RowsOf(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(table)));
    }
    // The hex bytes of one item in a file's record lines.
    static QString ItemBytes(const QString& path, int item)
    {
        QString bytes;
        for (const QString& l : QString::fromLatin1(kvtest::ReadFile(path)).split("\r\n"))
            if (l.size() >= 6 && l.left(2).toInt(nullptr, 16) == item && !l.startsWith("---") && !l.startsWith("***"))
                bytes += l.mid(6, 2 * l.mid(4, 2).toInt(nullptr, 16));
        return bytes;
    }
    static QVariantMap SelcallNetwork(int id, const QString& sequence)
    {
        return With(Network(id), {{"RxSignallingType", "Selcall"}, {"RxSignallingID", "1"},
                                  {"TxSignallingType", "Selcall"}, {"TxSignallingID", "1"},
                                  {"EmergencyFlag", 1}, {"CallOutType", "Fixed"}, {"NumberCallOuts", 5},
                                  {"EmergencySequence", sequence}});
    }

    QString saves;
};

TEST_F(ItemBuild, AFailureWhileBuildingFailsTheSaveAndKeepsTheEarlierFile)
{
    const QString wide = "Data will not fit in bits allocated. [Item.SetByte]";
    const struct Case {
        const char* name;
        std::function<void()> data;
        QString message; // the one message shown
    } cases[] = {
        {"a power level that is no number",
         [] {
             for (int id : {199, 200, 201}) {
                 QVariantMap row = Channel(id, QStringLiteral("CH%1").arg(id));
                 if (id == 200)
                     row["TxPowerLevel"] = "abc";
                 AddRow(g_rsChannel, row);
             }
         },
         "Error: 13 Type mismatch [Item21 Transformation Function]"},
        {"a G-Star ANI wider than its two bytes",
         [] { AddRow(g_rsGStar, {{"GStarID", 1}, {"ANIID", 70000}, {"LeadInDelay", 500}, {"LeadOutDelay", 250}}); },
         wide},
        {"a scrambler inversion frequency wider than its two bytes",
         [] { SetStaticData("txtScramblerInvFreq", "70000"); }, wide},
        {"a G-Star emergency ANI wider than its two bytes",
         [] {
             AddRow(g_rsGStar, {{"GStarID", 3}, {"ANIID", 1000}, {"LeadInDelay", 500}, {"LeadOutDelay", 250}});
             AddRow(g_rsNetwork, With(Network(3), {{"RxSignallingType", "GStar"}, {"RxSignallingID", "3"},
                                                   {"TxSignallingType", "GStar"}, {"TxSignallingID", "3"},
                                                   {"EmergencyFlag", 1}, {"EmergencySequence", "70000"}}));
         },
         wide},
        // The coding procedure the item calls traps its own failure.
        {"a selcall emergency sequence of more than 41 half bytes",
         [] {
             AddRow(g_rsSelcall, System(1));
             AddRow(g_rsNetwork, SelcallNetwork(1, "1-2-3-4-5-6-7-8-9"));
         },
         "Error: 9 A free-form sequence holds at most 41 half bytes [ProcessFreeformSeqForMapping]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        const QString target = saves + "/user.v47p";
        ASSERT_TRUE(Save(target)) << shownTexts().join('\n').toStdString();
        const QByteArray earlier = kvtest::ReadFile(target);
        c.data();
        InitAllIdentArrays();
        EXPECT_FALSE(Save(target));
        EXPECT_TRUE(g_ErrorLogged);
        EXPECT_EQ(g_LastError, "Cannot Save data to File");
        EXPECT_EQ(shownTexts(), QStringList{c.message});
        EXPECT_EQ(kvtest::ReadFile(target), earlier);
        EXPECT_EQ(QDir(saves).entryList(QDir::Files | QDir::Hidden), QStringList{"user.v47p"});
    }
}

// Two standard-tone systems, one of each format: the save takes both
// records, and the file reads back into the same rows and saves the same.
TEST_F(ItemBuild, TwoToneSystemsOfBothFormatsSaveAndReadBackUnchanged)
{
    Fresh();
    AddRow(g_rsTwoTone, TwoTone(1, true, false, {"517.5", "532.5", "967.5", "0.0"}));
    AddRow(g_rsTwoTone, TwoTone(2, false, false, {"1433.4", "288.5", "2468.2", "1395.0"}));
    InitAllIdentArrays();
    const QList<QVariantMap> rows = TableRows("TwoToneTable");
    const QString first = saves + "/first.v47p";
    ASSERT_TRUE(Save(first)) << shownTexts().join('\n').toStdString();
    const QString item36 = ItemBytes(first, 36);
    ASSERT_EQ(item36.size(), 2 * 80);
    // The second record: ident 2 of Quick Call 2, its tones, the bands of
    // 288.5, 1395.0, 1433.4 and 2468.2 Hz in rising order, the tone numbers
    // B, D, A, C and the mixing frequency 1413 Hz.
    EXPECT_EQ(item36.mid(80, 62), "0237FE0B45606A367EDBE4FECF005A20AEDC23FFBE014422DA010300020585");

    ASSERT_TRUE(Load(first)) << shownTexts().join('\n').toStdString();
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_EQ(TableRows("TwoToneTable"), rows);
    const QString second = saves + "/second.v47p";
    ASSERT_TRUE(Save(second)) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(kvtest::ReadFile(second), kvtest::ReadFile(first));
}

// A free-form emergency sequence with a run of sixteen tones goes as two
// runs and reads back as the one sequence.
TEST_F(ItemBuild, ASixteenToneSelcallEmergencySequenceIsKept)
{
    Fresh();
    AddRow(g_rsSelcall, System(1));
    AddRow(g_rsNetwork, SelcallNetwork(1, "0123456789ABCDEF"));
    InitAllIdentArrays();
    const QString first = saves + "/first.v47p";
    ASSERT_TRUE(Save(first)) << shownTexts().join('\n').toStdString();
    // The fixed part, then 22 half bytes: a run of 15 and a run of 1.
    const QString item41 = ItemBytes(first, 41);
    EXPECT_EQ(item41.mid(14, 2), "16");
    EXPECT_EQ(item41.mid(16), "0F0123456789ABCDE001F0");

    ASSERT_TRUE(Load(first)) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(TableRows("NetworkTable").value(0).value("EmergencySequence").toString(), "0123456789ABCDEF");
    const QString second = saves + "/second.v47p";
    ASSERT_TRUE(Save(second)) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(kvtest::ReadFile(second), kvtest::ReadFile(first));
}

} // namespace
