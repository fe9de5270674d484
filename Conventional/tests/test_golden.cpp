// The golden configuration: every table of a KV4720 filled to the model's
// limits, selcall on with a user-defined tone set, a menu and short menu of
// the user's own. It is kept as data files of every database version
// (tests/golden/Golden<version>.v47p): the configuration saves to exactly
// those lines, and each file loads and saves to exactly the lines it was
// loaded from.
//
// KV_WRITE_GOLDEN=<folder> writes the files of the configuration as this
// build saves it into that folder (tests/golden to renew them) before the
// tests compare.
#include "test_recorditems.h"
#include "test_selcallrows.h"

#include "data/FileMapping.h"
#include "pagefunc/ModeChange.h"
#include "pagefunc/UserMenu.h"
#include "shell/FrameWindow.h"
#include "testing/TestEnv.h"

#include <QDir>

using namespace mavek;
using mavektest::SetRisingUserToneSet;

namespace {

// Version 0100 keeps the emergency and signalling settings radio-wide, built
// from the networks when such a file is saved; it joins once that
// conversion is there.
const char* const kVersions[] = {"0101", "0102", "0103", "0104"};

QString GoldenFile(const QString& folder, const QString& version)
{
    return folder + QStringLiteral("/Golden") + version + QStringLiteral(".v47p");
}

QString ShippedGolden(const QString& version) { return GoldenFile(QStringLiteral(MAVEK_GOLDEN_DIR), version); }

// The lines of a data file, header included.
QStringList LinesOf(const QString& path)
{
    QStringList lines = QString::fromLatin1(kvtest::ReadFile(path)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The item numbers of a file's record lines, in file order.
QList<int> ItemsOf(const QStringList& lines)
{
    QList<int> items;
    for (const QString& l : lines.mid(lines.indexOf(QStringLiteral("---")) + 1)) {
        const int n = l.left(2).toInt(nullptr, 16);
        if (items.isEmpty() || items.last() != n)
            items << n;
    }
    return items;
}

class Golden : public mavektest::RecordItemsTest, public mavektest::SelcallRows {
protected:
    using SelcallRows::With;
    void SetUp() override
    {
        RecordItemsTest::SetUp();
        LoadReferenceTables();
        UseDefaultRadio();
        g_RadioVersion = "0000";
        g_ProductCodeValid = true;
        g_AppVersion = "v2.16.00.0000";
        g_FileComment.clear();
        g_FileRadioInfo.clear();
    }
    void TearDown() override
    {
        g_SelcallEnabled = false;
        RecordItemsTest::TearDown();
    }
    bool EmptiesTablesAtSetUp() const override { return false; }

    // A file opened as the program opens one: the editable tables emptied,
    // the factory menu back, the corrections logged.
    bool Load(const QString& path)
    {
        sink().Reset();
        DeleteTempTables();
        LoadDefaultUserDefinedMenu();
        StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
        const bool loaded = MapFileToData(path);
        InitAllIdentArrays();
        return loaded;
    }
    // Saves at the version; the save must go through without a message.
    void Save(const QString& path, const char* version)
    {
        g_DatabaseVersion = version;
        g_ErrorLogged = false;
        MapDataToFile(path);
        ASSERT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString() << shownTexts().join('\n').toStdString();
        ASSERT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
    }

    // The selcall systems: all 100 the pool holds, in four forms, one
    // of them on the user-defined tone set.
    static QVariantMap SystemOfTheGolden(int id)
    {
        switch (id % 4) {
        case 0:
            return FourBurstSystem(id);
        case 1:
            return ShortFormatSystem(id);
        case 2:
            return With(System(id), {{"FCSRepeater", "1234G"},
                                     {"VCSCallerID", "12V"},
                                     {"RxDecodeSequence1", "12V"},
                                     {"FuncKeyPresetCall1", "12-3V"},
                                     {"FuncKeyPresetCall2", "9876-54-3"},
                                     {"AutoAckSequence", "BEEP"},
                                     {"ANISequence", "REPEATER ACCESS TONE"},
                                     {"ToneSet", "CCIR"}});
        default:
            return System(id);
        }
    }

    // The whole configuration over the default data.
    void FillTheGolden()
    {
        ASSERT_TRUE(Load(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p")));
        g_DatabaseVersion = "0104";
        FillRecordTablesToTheLimits();

        Set({{"chkSelcallEnabled", "1"}, {"cboDefaultMode", "Selcall"}});
        g_SelcallEnabled = true;
        g_DB->BeginTrans();
        for (int id = 1; id <= 100; ++id)
            AddRow(g_rsSelcall, SystemOfTheGolden(id));
        g_DB->CommitTrans();
        SetRisingUserToneSet();

        // A menu of the user's own and a short menu of three functions.
        g_DB->Execute("UPDATE UserDefinedMenu SET Checked = 1 WHERE MenuKey IN ('SendSelcall1', 'ToneVolume3', "
                      "'Economy2');");
        g_DB->Execute("UPDATE UserDefinedMenu SET Checked = 0 WHERE MenuKey IN ('Talkaround2', 'KeyTones3');");
        g_DB->Execute("UPDATE UserDefinedMenu SET MenuString2 = 'CALL' WHERE MenuKey = 'SendSelcall1';");
        g_DB->Execute("UPDATE UserDefinedMenu SET PositionInItem = 0, AcceptPtr = 0, DeclinePtr = 0, SOL = 0, EOL = 0;");
        BuildMenuPtrs();
        Set({{"optFunctionKey3", "128"},
             {"ShortMenuFunction1", "3"},
             {"ShortMenuFunction2", "24"},
             {"ShortMenuFunction3", "19"},
             {"txtEconomyDutyTimer", "5"}});
        InitAllIdentArrays();
    }
};

// Saved for an older version, the configuration loses what that version
// cannot carry (menu entries it does not know, settings it always reads as
// one value); loaded and saved again it is the golden file of the version.
// At the current version the first save is the golden file already.
TEST_F(Golden, TheConfigurationSavesToTheGoldenFileOfEachVersion)
{
    const QByteArray renew = qgetenv("KV_WRITE_GOLDEN");
    for (const char* version : kVersions) {
        SCOPED_TRACE(version);
        FillTheGolden();
        const QString first = folder + "/first.v47p";
        Save(first, version);
        ASSERT_TRUE(Load(first));
        const QString settled = folder + "/settled.v47p";
        Save(settled, version);
        if (!renew.isEmpty()) {
            QFile::remove(GoldenFile(QString::fromLocal8Bit(renew), version));
            ASSERT_TRUE(QFile::copy(settled, GoldenFile(QString::fromLocal8Bit(renew), version)));
        }
        EXPECT_EQ(LinesOf(settled), LinesOf(ShippedGolden(version)));
        if (QLatin1String(version) == QLatin1String("0104")) {
            EXPECT_EQ(LinesOf(first), LinesOf(settled));
        }
    }
}

TEST_F(Golden, EachVersionLoadsAndSavesToTheLinesItWasLoadedFrom)
{
    for (const char* version : kVersions) {
        SCOPED_TRACE(version);
        const QStringList golden = LinesOf(ShippedGolden(version));
        ASSERT_GT(golden.size(), 100);
        ASSERT_TRUE(Load(ShippedGolden(version)));
        // Nothing of it needs a correction.
        EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
        EXPECT_EQ(g_DatabaseVersion, "0104");
        const QString saved = folder + "/saved.v47p";
        Save(saved, version);
        const QStringList lines = LinesOf(saved);
        EXPECT_EQ(lines.size(), golden.size());
        for (qsizetype i = 0; i < std::min(lines.size(), golden.size()); ++i)
            EXPECT_EQ(lines[i], golden[i]) << "line " << i;
    }
}

TEST_F(Golden, TheFilesHoldEveryTableAtItsLimitAndEveryItemOfTheirVersion)
{
    const QList<int> current = ItemsOf(LinesOf(ShippedGolden("0104")));
    for (int item : {0, 1, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 16, 17, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 31,
                     32, 64, 68})
        EXPECT_TRUE(current.contains(item)) << "item " << item;
    // Item 17 came with version 102.
    EXPECT_FALSE(ItemsOf(LinesOf(ShippedGolden("0101"))).contains(17));
    EXPECT_TRUE(ItemsOf(LinesOf(ShippedGolden("0102"))).contains(17));

    ASSERT_TRUE(Load(ShippedGolden("0104")));
    EXPECT_EQ(RowsOf("SELECT * FROM ChannelTable").size(), 350);
    EXPECT_EQ(RowsOf("SELECT * FROM ScanGroupTable").size(), 19);
    EXPECT_EQ(RowsOf("SELECT * FROM AlphaSymbolsTable").size(), 20);
    EXPECT_EQ(RowsOf("SELECT * FROM DTMFTable").size(), 19);
    EXPECT_EQ(RowsOf("SELECT * FROM StatusLabelsTable").size(), 10);
    EXPECT_EQ(RowsOf("SELECT * FROM SelcallTable").size(), 100);
    EXPECT_TRUE(g_SelcallEnabled);
    EXPECT_EQ(GetStaticData("cboToneSetDefine"), "User Defined");
    EXPECT_EQ(GetStaticData("optFunctionKey3"), "128");
    EXPECT_EQ(GetStaticData("ShortMenuFunction2"), "24");
}

} // namespace
