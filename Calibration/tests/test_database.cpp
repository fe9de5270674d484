// The working database: opening, the static-data table and the byte
// encodings of multi-byte values.
#include "VeskoTestSupport.h"

#include "Globals.h"
#include "data/BandData.h"
#include "common/Application.h"
#include "common/StaticData.h"
#include "data/DataFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/System.h"

#include <QFile>

#include <array>

using namespace vesko;

namespace {

class WorkingDatabase : public veskotest::VeskoTest {
protected:
    void SetUp() override
    {
        VeskoTest::SetUp();
        openDatabase();
    }
    static QString workingCopy() { return app::AppMakePath({app::AppUserFolder(), QStringLiteral("CAL.xdb")}); }
    static long failureOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const plat::VbError& e) {
            return e.number();
        }
        return 0;
    }
};

TEST_F(WorkingDatabase, AKeyNeverWrittenReadsX)
{
    EXPECT_EQ(GetStaticData(QStringLiteral("MSBChecksum")), QStringLiteral("X"));
}

TEST_F(WorkingDatabase, WritingAKeyTwiceKeepsOneRowWithTheSecondValue)
{
    SetStaticData(QStringLiteral("DB_Major"), QStringLiteral("1"));
    SetStaticData(QStringLiteral("db_major"), QStringLiteral("2")); // keys ignore case
    EXPECT_EQ(GetStaticData(QStringLiteral("DB_MAJOR")), QStringLiteral("2"));
    EXPECT_EQ(g_rsStaticData->RecordCount(), 1);
}

TEST_F(WorkingDatabase, ARowWithoutAValueFailsInTheCaller)
{
    SetStaticData(QStringLiteral("DB_Minor"), QStringLiteral("4"));
    g_DB->Execute(QStringLiteral("UPDATE StaticDataTable SET TheData = NULL"));
    EXPECT_EQ(failureOf([] { GetStaticData(QStringLiteral("DB_Minor")); }), plat::ErrNo::InvalidUseOfNull);
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(WorkingDatabase, EveryKeyReadsXAfterARestart)
{
    SetStaticData(QStringLiteral("txtRadioModel"), QStringLiteral("4720"));
    SetStaticData(QStringLiteral("DB_Major"), QStringLiteral("1"));
    CloseDB();
    openDatabase();
    EXPECT_EQ(GetStaticData(QStringLiteral("txtRadioModel")), QStringLiteral("X"));
    EXPECT_EQ(GetStaticData(QStringLiteral("DB_Major")), QStringLiteral("X"));
    EXPECT_EQ(g_rsStaticData->RecordCount(), 0);
}

// Every value a radio run takes is a commit of its own: the working copy
// keeps its commits in its log beside it (no wait for the disk each time),
// and a reopened copy has them all; closed, it leaves nothing beside it.
TEST_F(WorkingDatabase, CommitsGoToTheLogAndAllStayAfterClosing)
{
    SetStaticData(QStringLiteral("txtRadioModel"), QStringLiteral("4720"));
    EXPECT_TRUE(QFile::exists(workingCopy() + QStringLiteral("-wal")));
    g_DB->Execute(QStringLiteral("UPDATE StaticDataTable SET TheData = '4730'"));
    CloseDB();
    EXPECT_FALSE(QFile::exists(workingCopy() + QStringLiteral("-wal")));
    auto db = plat::dao::Database::Open(workingCopy(), app::DatabasePassword(), true);
    auto rs = db->OpenRecordset(QStringLiteral("StaticDataTable"));
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Field(QStringLiteral("TheData")).toString(), QStringLiteral("4730"));
    rs.reset();
    db->Close();
}

TEST_F(WorkingDatabase, TwoAndThreeByteWritersStoreHighByteFirst)
{
    const QString h = QStringLiteral("H"), l = QStringLiteral("L"), m = QStringLiteral("M");
    const struct {
        void (*write)(const QString&, const QString&, const QString&, int32_t);
        int32_t value;
        QStringList stored;
    } cases[] = {
        {[](const QString& a, const QString& b, const QString&, int32_t v) { WriteTwoByteGrad(a, b, v); }, -1, {"255", "255"}},
        {[](const QString& a, const QString& b, const QString&, int32_t v) { WriteTwoByteGrad(a, b, v); }, -300, {"254", "212"}},
        {[](const QString& a, const QString& b, const QString&, int32_t v) { WriteTwoByteGrad(a, b, v); }, 300, {"1", "44"}},
        {[](const QString& a, const QString& b, const QString&, int32_t v) { WriteTwoByteGrad(a, b, v); }, 65536, {"0", "0"}},
        {[](const QString& a, const QString& b, const QString&, int32_t v) { WriteTwoByteValue(a, b, v); }, 300, {"1", "44"}},
        {[](const QString& a, const QString& b, const QString&, int32_t v) { WriteTwoByteValue(a, b, v); }, 65535, {"255", "255"}},
        {WriteThreeByteValue, 1193046, {"18", "52", "86"}},
        {WriteThreeByteValue, -1, {"255", "255", "255"}},
        {WriteThreeByteValue, 320010, {"4", "226", "10"}},
    };
    for (const auto& c : cases) {
        ClearStaticData();
        c.write(h, m, l, c.value);
        QStringList stored{GetStaticData(h), GetStaticData(m)};
        if (c.stored.size() == 3)
            stored << GetStaticData(l);
        EXPECT_EQ(stored, c.stored) << c.value;
    }
}

TEST_F(WorkingDatabase, TwoAndThreeByteReaders)
{
    auto store = [](const char* high, const char* low) {
        SetStaticData(QStringLiteral("H"), QString::fromLatin1(high));
        SetStaticData(QStringLiteral("L"), QString::fromLatin1(low));
    };
    const struct {
        const char *high, *low;
        int32_t grad, value;
    } cases[] = {
        {"254", "212", -300, 65236}, {"127", "255", 32767, 32767}, {"128", "0", -32768, 32768},
        {"255", "255", -1, 65535},   {"1", "44", 300, 300},        {"256", "0", 0, 65535},
    };
    for (const auto& c : cases) {
        store(c.high, c.low);
        EXPECT_EQ(ReadTwoByteGradFromAppsDB(QStringLiteral("H"), QStringLiteral("L")), c.grad) << c.high << "/" << c.low;
        EXPECT_EQ(ReadTwoByteValue(QStringLiteral("H"), QStringLiteral("L")), c.value) << c.high << "/" << c.low;
    }
    WriteThreeByteValue(QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3"), 1193046);
    EXPECT_EQ(ReadThreeByteValue(QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3")), 1193046);
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(WorkingDatabase, AMissingKeyFailsTheReadersInTheirOwnWay)
{
    SetStaticData(QStringLiteral("H"), QStringLiteral("1"));
    // The plain readers leave the failure to the caller...
    EXPECT_EQ(failureOf([] { ReadTwoByteValue(QStringLiteral("H"), QStringLiteral("L")); }), plat::ErrNo::TypeMismatch);
    EXPECT_EQ(failureOf([] { ReadThreeByteValue(QStringLiteral("H"), QStringLiteral("L"), QStringLiteral("H")); }),
              plat::ErrNo::TypeMismatch);
    EXPECT_TRUE(sink().shown.empty());
    // ...the gradient reader reports it and gives 0.
    EXPECT_EQ(ReadTwoByteGradFromAppsDB(QStringLiteral("H"), QStringLiteral("L")), 0);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Error: 13 Type mismatch [ReadTwoByteGradFromAppsDB]")});
}

TEST_F(WorkingDatabase, AValueThatDoesNotFitFailsBeforeAnyKeyIsWritten)
{
    const QString h = QStringLiteral("H"), l = QStringLiteral("L");
    EXPECT_EQ(failureOf([&] { WriteTwoByteValue(h, l, 65536); }), plat::ErrNo::Overflow);
    EXPECT_EQ(failureOf([&] { WriteTwoByteValue(h, l, -1); }), plat::ErrNo::Overflow);
    EXPECT_EQ(GetStaticData(h), QStringLiteral("X"));
    EXPECT_EQ(GetStaticData(l), QStringLiteral("X"));
}

TEST_F(WorkingDatabase, SumHexBytesIsThePlainSum)
{
    EXPECT_EQ(SumHexBytes(QStringLiteral("0102FF")), 258);
    EXPECT_EQ(SumHexBytes(QString(404, QLatin1Char('F'))), 202 * 255); // no modulus
    EXPECT_EQ(SumHexBytes(QString()), 0);
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(WorkingDatabase, PositioningOnABand)
{
    EXPECT_TRUE(SetRecordToPointAtBand(QStringLiteral("H6")));
    EXPECT_EQ(g_rsEditBandData->Field(QStringLiteral("Description")).toString(), QStringLiteral("H6 (450-530 MHz)"));
    EXPECT_TRUE(SetRecordToPointAtBandSquelchData(QStringLiteral("K6")));
    EXPECT_EQ(g_rsEditKV47SquelchData->Field(QStringLiteral("Band")).toString(), QStringLiteral("K6"));
    EXPECT_FALSE(SetRecordToPointAtBand(QStringLiteral("Z9")));
    EXPECT_FALSE(SetRecordToPointAtBandSquelchData(QStringLiteral("h6")));
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(WorkingDatabase, EveryTableTheProgramOpensIsThere)
{
    for (const char* table : {"StaticDataTable", "EditKV47SquelchData", "OriginalKV47SquelchData", "EditBandData",
                              "EditAdvancedSettings", "BetaKV47SquelchData"})
        EXPECT_TRUE(g_DB->TableExists(QString::fromLatin1(table))) << table;
    auto beta = g_DB->OpenRecordset(QStringLiteral("BetaKV47SquelchData"), plat::dao::Table);
    beta->SetIndex(QStringLiteral("Band"));
    EXPECT_TRUE(beta->Seek(QStringLiteral("="), {QStringLiteral("L3")}));
}

TEST_F(WorkingDatabase, AMissingTableFailsTheOpen)
{
    // A working copy that lost a table is made again from the program's.
    g_DB->Execute(QStringLiteral("DROP TABLE EditAdvancedSettings"));
    CloseDB();
    ASSERT_TRUE(InitialiseDB()) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(g_DB->TableExists(QStringLiteral("EditAdvancedSettings")));
    EXPECT_TRUE(shownTexts().isEmpty());

    // A program whose own copy lacks it cannot open.
    const QString program = kvtest::FreshDir(QStringLiteral("program"));
    for (const char* name : {"CAL.xdb", "defaults.ini"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VESKO_PROGRAM_DIR "/") + QLatin1String(name),
                                program + QLatin1Char('/') + QLatin1String(name)));
    {
        auto shipped = plat::dao::Database::Open(program + QStringLiteral("/CAL.xdb"), app::DatabasePassword());
        shipped->Execute(QStringLiteral("DROP TABLE EditAdvancedSettings"));
        shipped->Close();
    }
    plat::SetProgramFolder(program);
    g_DB->Execute(QStringLiteral("DROP TABLE EditAdvancedSettings"));
    CloseDB();
    EXPECT_FALSE(InitialiseDB());
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith(QStringLiteral("Error: 3078 "))) << shownTexts()[0].toStdString();
    EXPECT_TRUE(shownTexts()[0].endsWith(QStringLiteral("[Data Functions - InitialiseDB]")));
    EXPECT_FALSE(g_DB);
    EXPECT_FALSE(g_rsStaticData);
    EXPECT_FALSE(g_rsEditBandData);
}

// A working copy of the schema version before the VHF bands' IF offsets
// were corrected is replaced at the next start, and the bands load the
// corrected offsets.
TEST_F(WorkingDatabase, AnOlderWorkingCopyIsReplacedWithTheCorrectedBandData)
{
    g_DB->Execute(QStringLiteral("UPDATE EditBandData SET IF_Offset = 21400000 WHERE Band IN ('B1', 'C0', 'D1')"));
    g_DB->Execute(QStringLiteral("PRAGMA user_version = 2"));
    CloseDB();
    ASSERT_TRUE(InitialiseDB()) << shownTexts().join('\n').toStdString();
    LoadBandData();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    for (int32_t band : {2, 3, 4})
        EXPECT_EQ(g_IFOffset(band), -21400000) << band;
    EXPECT_EQ(g_IFOffset(1), 21400000);
}

// A working copy of the schema version whose bands K6 and L3 had receive
// test frequencies below their receive ranges is replaced at the next start:
// the receiver pages of such a radio tune inside the range.
TEST_F(WorkingDatabase, AnOlderWorkingCopyIsReplacedWithReceiveTestFrequenciesInsideTheRange)
{
    g_DB->Execute(QStringLiteral("UPDATE EditBandData SET Rx_Freq_0 = Tx_Freq_0, Rx_Freq_1 = Tx_Freq_1, "
                                 "Rx_Freq_2 = Tx_Freq_2, Rx_Freq_3 = Tx_Freq_3 WHERE Band IN ('K6', 'L3')"));
    g_DB->Execute(QStringLiteral("PRAGMA user_version = 4"));
    CloseDB();
    ASSERT_TRUE(InitialiseDB()) << shownTexts().join('\n').toStdString();
    LoadBandData();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(g_RxCalFrequencies(8), (std::array<double, 5>{851.0125, 855.7625, 860.5125, 865.2625, 869.9875}));
    EXPECT_EQ(g_RxCalFrequencies(9), (std::array<double, 5>{935.0125, 936.5125, 938.0125, 939.5125, 940.9875}));
    EXPECT_EQ(g_TxCalFrequencies(8), (std::array<double, 5>{806.0125, 822.0125, 838.0125, 854.0125, 869.9875}));
}

TEST_F(WorkingDatabase, TheDatabasePasswordComesFromTheSettings)
{
    CloseDB();
    app::AppSaveUserSetting(0, QStringLiteral("DatabasePassword"), QStringLiteral("not the key"));
    EXPECT_FALSE(InitialiseDB());
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith(QStringLiteral("Error: 3031 ")));
    kvtest::ClearSettings();
    sink().Reset();
    openDatabase();
}

TEST_F(WorkingDatabase, AMissingDatabaseFailsTheOpen)
{
    CloseDB();
    QFile::remove(workingCopy());
    plat::SetProgramFolder(kvtest::FreshDir(QStringLiteral("empty")));
    EXPECT_FALSE(InitialiseDB());
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith(QStringLiteral("Error: 3024 ")));
}

} // namespace
