// The repairs after a read: every network visited and its fields and tables
// repaired and logged, the current network put back, and a failure failing
// the read.
#include "RalunTestSupport.h"

#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "func/LinkState.h"
#include "file/RunServices.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "validation/FinalReadValidation.h"

#include <QApplication>

using namespace ralun;

namespace {

class FinalRead : public raluntest::SystemsTest {
protected:
    void SetUp() override
    {
        SystemsTest::SetUp();
        g_FactoryMode = false;
        dir = kvtest::FreshDir("finalread");
        startLog();
    }
    void TearDown() override
    {
        g_DebugMode = false;
        g_FactoryMode = false;
        SystemsTest::TearDown();
    }

    void startLog()
    {
        sink().Reset();
        g_ErrorLog.clear();
        g_ErrorLogged = false;
    }
    // The entries of the read-correction log.
    static QStringList log()
    {
        QStringList lines = g_ErrorLog.split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        return lines;
    }
    static QString entry(const QString& label, const QString& found, const QString& replacement)
    {
        return QStringLiteral("The Field: %1 has invalid data: %2 It was set to: %3").arg(label, found, replacement);
    }
    // Sets fields of network n's row.
    static void network(int n, const QVariantMap& fields)
    {
        for (auto it = fields.begin(); it != fields.end(); ++it)
            g_DB->Execute(QStringLiteral("UPDATE NonGridData SET [%1] = ? WHERE Network = ?").arg(it.key()),
                          {it.value(), n});
    }
    static QVariant networkValue(int n, const char* field)
    {
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT [%1] FROM NonGridData WHERE Network = ?").arg(field),
                                      plat::dao::Snapshot, {n});
        return rs->Field(0);
    }
    // Replaces the rows of network n's table (columns in order, one list a row).
    static void rows(int n, const char* base, const QStringList& columns, const QList<QVariantList>& values)
    {
        const QString table = GridTableName(n, base);
        g_DB->Execute(QStringLiteral("DELETE FROM ") + table);
        int id = 1;
        for (const QVariantList& v : values) {
            QStringList marks(columns.size() + 1, QStringLiteral("?"));
            QVariantList params{id++};
            params += v;
            g_DB->Execute(QStringLiteral("INSERT INTO %1 (ID, %2) VALUES (%3)")
                              .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                          params);
        }
    }
    static QStringList column(int n, const char* base, const char* field)
    {
        QStringList out;
        auto rs = g_DB->OpenRecordset(
            QStringLiteral("SELECT [%1] FROM %2 ORDER BY ID").arg(field, GridTableName(n, base)), plat::dao::Snapshot);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->Field(0).toString();
        return out;
    }

    QString dir;
};

TEST_F(FinalRead, DataTheProgramSavedReadsBackWithAnEmptyLog)
{
    // The default data file the build writes, as a file of two networks,
    // and the networks saved again.
    const QByteArray text = kvtest::ReadFile(QStringLiteral(RALUN_PROGRAM_DIR "/Default.v47t"));
    const QByteArray records = text.mid(text.indexOf("---\r\n") + 5);
    const QString shipped = dir + "/two.v47t";
    ASSERT_TRUE(kvtest::WriteFile(shipped, text + "~~~\r\n" + records));
    const QString saved = dir + "/saved.v47t";
    for (const QString& path : {shipped, saved}) {
        NewSystem(true);
        startLog();
        ASSERT_TRUE(MapFileToData(path)) << path.toStdString() << shownTexts().join('\n').toStdString();
        EXPECT_EQ(g_NetworkCount, 2);
        EXPECT_EQ(log(), QStringList()) << path.toStdString();
        EXPECT_FALSE(g_ErrorLogged);
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
        if (path == shipped) {
            g_DataSource = 2;
            g_MultiNetwork = 1;
            ASSERT_TRUE(SaveAllNetworks(saved));
        }
    }
}

// Three networks, each with faults of its own, network 2 current: every
// network repaired and logged in turn, network 2 current again at the end.
TEST_F(FinalRead, EveryNetworkIsRepairedAndLoggedAndTheCurrentNetworkComesBack)
{
    ASSERT_TRUE(AddSystem(QStringLiteral("<NONE>")));
    ASSERT_TRUE(AddSystem(QStringLiteral("<NONE>")));
    ASSERT_EQ(g_NetworkCount, 3);

    // Network 1, MPT 1343 with three-digit numbers: the range starts found
    // are those of a two-digit fleet.
    network(1, {{"MaxIndNumberInFleet", 500}, {"RangeIndMin", 20}, {"RangeIndMax", 300}, {"FleetGrpNumber", 2351},
                {"MaxGrpNumberInFleet", 950}, {"RangeGrpMin", 95}, {"RangeGrpMax", 940}, {"PrimeDespNum", "abc"}});
    rows(1, "GroupGridTable", {"GroupNumber", "GroupPrefix", "GroupIdent"}, {{"0", "0", "9000"}, {"0", "5", "17"}});
    // Network 2, Nokia ANN (a mini fleet of prefix 0): a bad leading digit;
    // a fleet-structure stop below its start, and FPP and MEP above 10.
    network(2, {{"DiallingScheme", "Nokia ANN"}, {"ANNNumberingModel", "Small"}, {"ANNLeadingDigit", "5"},
                {"ANNFleet", "70"}, {"ANNRadioUnitID", "30"}});
    rows(2, "FleetStructGridTable", {"StartPrefix", "StopPrefix", "ANN_FPP", "ANN_MEP"},
         {{0, 59, 6, 5}, {60, 55, 0, 0}, {61, 127, 0, 0}});
    // Network 3: a trunked block whose receive start is outside the band,
    // and a conventional channel transmitting outside it.
    rows(3, "TrunkedChannelBlocks", {"ChanStart", "ChanStop", "Spacing", "RxFreq", "TxFreq"},
         {{"1", 10, "12.5", "300.0", "451.0"}, {"11", 20, "12.5", "451.0", "451.5"}});
    rows(3, "ConventionalChannels", {"AccessNumber", "RxFreq", "TxFreq"}, {{101, "0", "999.0"}, {102, "451.0", "451.0"}});

    SwitchToSystem(2);
    g_CurrentPage = 7;
    startLog();
    EXPECT_TRUE(FinalReadValidation());

    EXPECT_EQ(log(), (QStringList{
                         entry("Number Range for Individual Calls From", "20", "200"),
                         entry("Number Range for Group Calls From", "95", "900"),
                         entry("Prime Desp Number", "abc", "0"),
                         entry("Group Ident[1327]", "9000", "0"),
                         entry("ANN Leading Digit", "5", "7"),
                         entry("Fleet Structure Stop Prefix", "55", "60"),
                         entry("Trunked Channel Rx Frequency", "300.0", "0"),
                         entry("Conventional Channel Tx Frequency", "999.0", "0"),
                     }));
    EXPECT_TRUE(g_ErrorLogged);
    // Network 1.
    EXPECT_EQ(networkValue(1, "RangeIndMin").toString(), "200");
    EXPECT_EQ(networkValue(1, "RangeGrpMin").toString(), "900");
    EXPECT_EQ(networkValue(1, "PrimeDespNum").toString(), "0");
    EXPECT_EQ(column(1, "GroupGridTable", "GroupIdent"), (QStringList{"0", "17"}));
    // Network 2: the next range starts after the repaired stop; the FPP
    // and MEP repair is told by its box alone.
    EXPECT_EQ(networkValue(2, "ANNLeadingDigit").toString(), "7");
    EXPECT_EQ(column(2, "FleetStructGridTable", "StartPrefix"), (QStringList{"0", "60", "61"}));
    EXPECT_EQ(column(2, "FleetStructGridTable", "StopPrefix"), (QStringList{"59", "60", "127"}));
    EXPECT_EQ(column(2, "FleetStructGridTable", "ANN_FPP"), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(column(2, "FleetStructGridTable", "ANN_MEP"), (QStringList{"0", "0", "0"}));
    // Network 3.
    EXPECT_EQ(column(3, "TrunkedChannelBlocks", "RxFreq"), (QStringList{"0", "451.0"}));
    EXPECT_EQ(column(3, "ConventionalChannels", "TxFreq"), (QStringList{"0", "451.0"}));

    // The boxes: the FPP and MEP box, and the frequency validator's own
    // message for the block's start.
    ASSERT_EQ(sink().shown.size(), 2u) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(sink().shown[0].title, "Invalid data found");
    EXPECT_TRUE(sink().shown[0].text.startsWith("One or both the fields Fleet Structure FPP or MEP has invalid data: 6 "
                                                "and 5 respectively."));
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
    EXPECT_TRUE(sink().shown[1].text.contains("300.0")) << sink().shown[1].text.toStdString();

    EXPECT_EQ(g_CurrentNetwork, 2);
    EXPECT_EQ(g_CurrentPage, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The record sets the checks pointed at each network are the current
    // network's again (network 3's tables differ from its).
    const auto through = [](const Recordset& rs, const char* field) {
        QStringList out;
        for (rs->Requery(); !rs->Eof(); rs->MoveNext())
            out << rs->Field(QString::fromLatin1(field)).toString();
        return out;
    };
    EXPECT_EQ(through(g_rsTrunkedChannelBlocks, "RxFreq"), column(2, "TrunkedChannelBlocks", "RxFreq"));
    EXPECT_EQ(through(g_rsConventionalChannels, "TxFreq"), column(2, "ConventionalChannels", "TxFreq"));
    EXPECT_EQ(through(g_rsFleetStructGrid, "StopPrefix"), column(2, "FleetStructGridTable", "StopPrefix"));
    EXPECT_NE(column(2, "TrunkedChannelBlocks", "RxFreq"), column(3, "TrunkedChannelBlocks", "RxFreq"));

    // The repaired data passes the checks again.
    startLog();
    EXPECT_TRUE(FinalReadValidation());
    EXPECT_EQ(log(), QStringList());
}

// The range starts are chosen by the fleet: the two-digit values where a
// two-digit fleet has them, the three-digit ones in fleets of three-digit
// numbers, "0" (no range) where the fleet has no numbers.
TEST_F(FinalRead, RangeRepairsFitTheFleet)
{
    const struct {
        const char* name;
        QVariantMap fields;
        const char* field;
        const char* repaired;
    } cases[] = {
        {"two-digit individual", {{"MaxIndNumberInFleet", 89}, {"RadioUnitID", 50}, {"RangeIndMin", 5}, {"RangeIndMax", 50}}, "RangeIndMin", "20"},
        {"three-digit individual", {{"MaxIndNumberInFleet", 500}, {"RangeIndMin", 5}, {"RangeIndMax", 300}}, "RangeIndMin", "200"},
        {"end beyond the fleet", {{"MaxIndNumberInFleet", 500}, {"RangeIndMin", 200}, {"RangeIndMax", 600}}, "RangeIndMax", "500"},
        {"two-digit end", {{"MaxIndNumberInFleet", 89}, {"RadioUnitID", 50}, {"RangeIndMin", 20}, {"RangeIndMax", 95}}, "RangeIndMax", "89"},
        {"two-digit group", {{"FleetGrpNumber", 2351}, {"MaxGrpNumberInFleet", 99}, {"RangeGrpMin", 9}, {"RangeGrpMax", 95}},
         "RangeGrpMin", "90"},
        {"three-digit group", {{"FleetGrpNumber", 2351}, {"MaxGrpNumberInFleet", 950}, {"RangeGrpMin", 9}, {"RangeGrpMax", 940}},
         "RangeGrpMin", "900"},
        {"three-digit group end", {{"FleetGrpNumber", 2351}, {"MaxGrpNumberInFleet", 950}, {"RangeGrpMin", 900}, {"RangeGrpMax", 990}},
         "RangeGrpMax", "950"},
        {"no group numbers", {{"FleetGrpNumber", 0}, {"MaxGrpNumberInFleet", 0}, {"RangeGrpMin", 90}, {"RangeGrpMax", 0}},
         "RangeGrpMin", "0"},
    };
    for (const auto& c : cases) {
        NewSystem(true);
        network(1, c.fields);
        startLog();
        EXPECT_TRUE(FinalReadValidation()) << c.name;
        EXPECT_EQ(log().size(), 1) << c.name << " " << g_ErrorLog.toStdString();
        EXPECT_EQ(networkValue(1, c.field).toString(), c.repaired) << c.name;
        startLog();
        EXPECT_TRUE(FinalReadValidation()) << c.name;
        EXPECT_EQ(log(), QStringList()) << c.name << " repaired";
    }
}

// A failure ends the checks: it is reported, the read fails, and the
// current network, the page number and the pointer are put back.
TEST_F(FinalRead, AFailureIsReportedAndFailsTheReadWithTheNetworkPutBack)
{
    ASSERT_TRUE(AddSystem(QStringLiteral("<NONE>")));
    ASSERT_TRUE(AddSystem(QStringLiteral("<NONE>")));
    // A group of network 2 without its MPT 1327 prefix.
    rows(2, "GroupGridTable", {"GroupNumber", "GroupPrefix", "GroupIdent"}, {{"0", QVariant(), "17"}});
    network(3, {{"PrimeDespNum", "abc"}});
    SwitchToSystem(1);
    startLog();
    EXPECT_FALSE(FinalReadValidation());
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("[Final Read Validation (ValidateFunc)]")) << shownTexts()[0].toStdString();
    EXPECT_EQ(g_CurrentNetwork, 1);
    EXPECT_EQ(g_CurrentPage, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The checks ended there: network 3 was not reached.
    EXPECT_EQ(networkValue(3, "PrimeDespNum").toString(), "abc");

    // In a debug run the failure goes on to the caller, after the same
    // putting back.
    g_DebugMode = true;
    SwitchToSystem(3);
    startLog();
    EXPECT_THROW(FinalReadValidation(), plat::VbError);
    EXPECT_EQ(g_CurrentNetwork, 3);
    EXPECT_EQ(g_CurrentPage, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    g_DebugMode = false;

    // A data file whose repairs fail is not read.
    const QString path = dir + "/one.v47t";
    g_DataSource = 2;
    g_MultiNetwork = 0;
    SwitchToSystem(1);
    MapDataToFile(path);
    NewSystem(true);
    // Whatever the read writes into the row, the highest group number ends
    // up Null.
    g_DB->Execute("CREATE TRIGGER nullGroups AFTER UPDATE ON NonGridData WHEN NEW.MaxGrpNumberInFleet IS NOT NULL "
                  "BEGIN UPDATE NonGridData SET MaxGrpNumberInFleet = NULL WHERE rowid = NEW.rowid; END");
    startLog();
    EXPECT_FALSE(MapFileToData(path));
    EXPECT_TRUE(shownTexts().join('\n').contains("[Final Read Validation (ValidateFunc)]"))
        << shownTexts().join('\n').toStdString();
    g_DB->Execute("DROP TRIGGER nullGroups");
}

// The table checks by dialling scheme: which rules run, what they log.
TEST_F(FinalRead, TableChecksFollowTheDiallingScheme)
{
    // The log entries of the tables (the fields' own rules aside).
    const auto tableLog = [] {
        QStringList out;
        for (const QString& line : log())
            if (line.contains("Fleet Structure") || line.contains("Group Number") || line.contains("[1327]")
                || line.contains("ANN Group"))
                out << line;
        return out;
    };
    const QStringList fleetColumns{"StartPrefix", "StopPrefix", "ANN_FPP", "ANN_MEP", "LMS_L", "LMS_M", "LMS_S"};
    const QStringList groupColumns{"GroupNumber", "GroupPrefix", "GroupIdent", "GroupANNLead", "GroupANNPre", "GroupANNFt"};

    // CPSX: the ranges run on from 0 to 127; the group numbers are tested
    // as CPSX numbers, the MPT 1327 prefix and ident not at all.
    network(1, {{"DiallingScheme", "CPSX"}});
    rows(1, "FleetStructGridTable", fleetColumns, {{0, 49, 0, 0, 3, 5, 7}, {51, 126, 0, 0, 3, 5, 7}});
    rows(1, "GroupGridTable", groupColumns, {{QVariant(), QVariant(), QVariant(), "", "", ""}});
    startLog();
    EXPECT_TRUE(FinalReadValidation()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(tableLog(), (QStringList{entry("CPSX Group Number", "", "0"), entry("Fleet Structure Start Prefix", "51", "50"),
                                       entry("Fleet Structure Stop Prefix", "126", "127")}));
    EXPECT_EQ(column(1, "FleetStructGridTable", "StartPrefix"), (QStringList{"0", "50"}));
    EXPECT_EQ(column(1, "FleetStructGridTable", "StopPrefix"), (QStringList{"49", "127"}));
    EXPECT_EQ(column(1, "GroupGridTable", "GroupNumber"), QStringList{"0"});

    // MPT 1343: the fleet structure is left alone.
    network(1, {{"DiallingScheme", "MPT 1343"}});
    rows(1, "FleetStructGridTable", fleetColumns, {{5, 3, 9, 9, 0, 0, 0}});
    rows(1, "GroupGridTable", groupColumns, {{"0", "0", "17", "", "", ""}});
    startLog();
    EXPECT_TRUE(FinalReadValidation());
    EXPECT_EQ(tableLog(), QStringList());
    EXPECT_EQ(column(1, "FleetStructGridTable", "StopPrefix"), QStringList{"3"});

    // Nokia ANN: a group number 0 stands only without a lead and a fleet;
    // a part that fails is emptied ("a blank").
    network(1, {{"DiallingScheme", "Nokia ANN"}, {"ANNNumberingModel", "Small"}, {"ANNLeadingDigit", "7"},
                {"ANNFleet", "05"}, {"ANNRadioUnitID", "30"}});
    rows(1, "FleetStructGridTable", fleetColumns, {{0, 127, 1, 0, 0, 0, 0}});
    rows(1, "GroupGridTable", groupColumns,
         {{"0", "0", "17", "", "", ""}, {"0", "0", "17", "7", "", ""}, {"95", "0", "0", "5", "", "15"}});
    startLog();
    EXPECT_TRUE(FinalReadValidation()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(tableLog(), (QStringList{entry("ANN Group Number", "0", "90"), entry("ANN Group Leading Digit", "5", "a blank")}))
        << g_ErrorLog.toStdString();
    EXPECT_EQ(column(1, "GroupGridTable", "GroupNumber"), (QStringList{"0", "90", "95"}));
    EXPECT_EQ(column(1, "GroupGridTable", "GroupANNLead"), (QStringList{"", "7", ""}));
}

// In factory mode no frequency is tested or changed.
TEST_F(FinalRead, FactoryModeLeavesTheFrequencies)
{
    rows(1, "TrunkedChannelBlocks", {"ChanStart", "ChanStop", "Spacing", "RxFreq", "TxFreq"},
         {{"1", 10, "12.5", "300.0", "999.0"}});
    rows(1, "ConventionalChannels", {"AccessNumber", "RxFreq", "TxFreq"}, {{101, "999.0", "999.0"}});
    g_FactoryMode = true;
    startLog();
    EXPECT_TRUE(FinalReadValidation());
    EXPECT_EQ(log(), QStringList());
    EXPECT_EQ(column(1, "TrunkedChannelBlocks", "RxFreq"), QStringList{"300.0"});
    EXPECT_EQ(column(1, "ConventionalChannels", "TxFreq"), QStringList{"999.0"});
    // Outside it, the top of a block beyond the band fails the block too.
    g_FactoryMode = false;
    rows(1, "TrunkedChannelBlocks", {"ChanStart", "ChanStop", "Spacing", "RxFreq", "TxFreq"},
         {{"1", 1023, "25", "451.0", "451.0"}});
    rows(1, "ConventionalChannels", {"AccessNumber", "RxFreq", "TxFreq"}, {{101, "0", "0"}});
    startLog();
    EXPECT_TRUE(FinalReadValidation());
    EXPECT_EQ(log(), (QStringList{entry("Trunked Channel Rx Frequency", "451.0", "0"),
                                  entry("Trunked Channel Tx Frequency", "451.0", "0")}));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

} // namespace
