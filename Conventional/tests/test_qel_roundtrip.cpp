// The whole QEL round trip: the default configuration exported to a QEL
// data file and imported again through the file-open request gives the same
// working data, table by table and setting by setting, but for what the QEL
// layouts do not carry, and logs no repair; it then saves as the program's
// own data file. The writer's gates of the serial-number and ESSN items, a
// file holding both serial-number items, and the lengths the memory
// summary of an export records.
#include "test_signallingdata.h"

#include "QelTestSupport.h"

#include "data/FileIO.h"
#include "data/FileMapping.h"
#include "pagefunc/IdentPools.h"
#include "pagefunc/ModeChange.h"
#include "pagefunc/UserMenu.h"
#include "qel/QelFile.h"
#include "shell/NLS.h"
#include "testing/TestEnv.h"


using namespace mavek;

namespace {

// The working data: every editable table's rows as text, and the settings
// by key (in lower case: the keys are matched without regard to case).
struct WorkingData {
    QMap<QString, QStringList> tables;
    QMap<QString, QString> settings;
};

const char* const kTables[] = {"ChannelTable",        "SelcallTable",          "ScanGroupTable",
                               "DTMFTable",           "AlphaSymbolsTable",     "StatusLabelsTable",
                               "BirdieChannelTable",  "ChanSigPresetsTable",   "ToneSetTable",
                               "ChannelSelectionTable", "NetworkTable",        "MDC1200Table",
                               "GStarTable",          "TwoToneTable",          "MDC1200_ANITable",
                               "AudibleToneTable",    "UserDefinedMenu",       "UserDefinedRadioMessages"};

// A difference the QEL layouts give by design: a setting (lower case), as
// it was and as the import leaves it ("(none)": no row).
struct Expected {
    const char* key;
    const char* before;
    const char* after;
};

constexpr const char* kNone = "(none)";

const Expected kDefaultLosses[] = {
    // The short-menu key (action 28) has no QEL key code: key 1's long
    // press loses it, and the short-menu item gives it to the top key's
    // short press; the function-key item carries 128 for the top key in
    // place of its presses.
    {"cbofunckey1long", "28", "0"},
    {"cbofunckey3short", "0", "28"},
    {"cbofunckey3long", "0", kNone},
    // Features of the later radios that no QEL item carries.
    {"chkmandown", "0", kNone},
    {"chknomovement", "0", kNone},
    {"txttiltanglecode", "0", kNone},
    {"txtnumberencrypcodes", "1", kNone},
    {"txtoptionboardid", "0", kNone},
    // Not carried: the final read validation gives its default.
    {"chkenhancedaudio", "0", "1"},
    // What the import always reads.
    {"txtinvalidconformationdelay", "0", "20"},
    // The RST offset is not carried: the import reads the 0 the export
    // wrote.
    {"chkrstoffset", kNone, "0"},
    // The open request takes the serial number of the file's header.
    {"txtradioserialnumber", kNone, "10000000"},
    // Settings of the earlier layouts that the default data of this version
    // does not hold; the import stores what the file gives.
    {"cboemergencycallout", kNone, "Repeat Until Acknowledged"},
    {"cbohmsvoldecreaseoverride", kNone, "0"},
    {"cbohmsvolincreaseoverride", kNone, "0"},
    {"cboleadingani", kNone, "Disabled"},
    {"chkautoradioreset", kNone, "0"},
    {"chkemergencyindicator", kNone, "0"},
    {"chkfastctcssdecodeoverride", kNone, "0"},
    {"chkforcedaudiomute", kNone, "0"},
    {"chkproceedtotalktone", kNone, "0"},
    {"chkrandomani", kNone, "0"},
    {"chkselcallemergencyani", kNone, "0"},
    {"chktrailingani", kNone, "0"},
    {"chktrmrxgate", kNone, "0"},
    {"txthmshandsetinactivitytimer", kNone, "0"},
    {"chkcontrastadjustmentim", kNone, "1"},
    {"chkhandsetmodeswitchim", kNone, "1"},
    {"chkkeypadlockcontrolim", kNone, "1"},
    {"chklowpowertransmitcontrolim", kNone, "1"},
    {"chknightoperationbacklightingim", kNone, "1"},
    {"chkuspaudibleindicatorsim", kNone, "1"},
    {"chkuspaudibleindicatorslevelim", kNone, "1"},
    {"chkuspdtmfdiallingtypeim", kNone, "1"},
    {"chkuspeconmodecontrolim", kNone, "1"},
    {"chkuspkeypressconfidencetonesim", kNone, "1"},
    {"chkusprssiindicatorim", kNone, "1"},
    {"chkuspsquelchsettingscontrolim", kNone, "1"},
};

class QelRoundTrip : public mavektest::SignallingDataTest {
protected:
    void SetUp() override
    {
        SignallingDataTest::SetUp();
        saves = kvtest::FreshDir("qelsaves");
    }
    void TearDown() override
    {
        mavektest::ResetQelRun();
        g_FactoryMode = false;
        SignallingDataTest::TearDown();
    }

    // The configuration the program starts with: the default data file.
    void DefaultConfiguration()
    {
        DeleteTempTables();
        LoadDefaultData();
        LoadDefaultUserDefinedMenu();
        g_LoadingDefaultData = true;
        ASSERT_TRUE(MapFileToData(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p")));
        g_LoadingDefaultData = false;
        InitAllIdentArrays();
        sink().Reset();
    }
    void Export(const QString& path)
    {
        g_ErrorLogged = false;
        g_QELExport = true;
        g_QELVersion = "0307";
        MapDataToQelFile(path);
        g_QELExport = false;
    }
    // The file-open request as the QEL import command runs it.
    void Import(const QString& path)
    {
        StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
        g_QELImport = true;
        g_QELVersion = "0307";
        clsFileIO().RequestReadFile(nullptr, path);
        g_QELImport = false;
    }
    static WorkingData Snapshot()
    {
        WorkingData data;
        for (const char* table : kTables) {
            QStringList rows;
            for (const QVariantMap& row : RowsOf(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table))) {
                QStringList fields;
                for (auto it = row.begin(); it != row.end(); ++it)
                    fields << it.key() + "=" + it.value().toString();
                rows << fields.join(';');
            }
            data.tables[table] = rows;
        }
        for (const QVariantMap& row : RowsOf(QStringLiteral("SELECT FieldID, theData FROM StaticDataTable")))
            data.settings[row.value("FieldID").toString().toLower()] = row.value("theData").toString();
        return data;
    }
    // Every table and setting that differs, as "what: before -> after".
    static QStringList Differences(const WorkingData& before, const WorkingData& after)
    {
        QStringList out;
        for (const char* table : kTables) {
            const QStringList& a = before.tables[table];
            const QStringList& b = after.tables[table];
            if (a != b)
                out << QStringLiteral("%1: %2 -> %3").arg(table, a.join(" | "), b.join(" | "));
        }
        QStringList keys = before.settings.keys() + after.settings.keys();
        keys.removeDuplicates();
        keys.sort();
        for (const QString& key : keys) {
            const QString a = before.settings.value(key, kNone);
            const QString b = after.settings.value(key, kNone);
            if (a != b)
                out << QStringLiteral("%1: %2 -> %3").arg(key, a, b);
        }
        return out;
    }
    static QStringList ExpectedDifferences()
    {
        QStringList out;
        for (const Expected& e : kDefaultLosses)
            out << QStringLiteral("%1: %2 -> %3").arg(QLatin1String(e.key), QLatin1String(e.before), QLatin1String(e.after));
        out.sort();
        return out;
    }
    // The record lines of a file's items, by item number.
    static QMap<int, QString> Items(const QString& path)
    {
        QMap<int, QString> items;
        const QStringList lines = QString::fromLatin1(kvtest::ReadFile(path)).split("\r\n");
        for (const QString& line : lines.mid(lines.indexOf("---") + 1))
            if (line.size() >= 6)
                items[line.left(2).toInt(nullptr, 16)] += line.mid(6, 2 * line.mid(4, 2).toInt(nullptr, 16));
        return items;
    }
    // A QEL file of the items given (number and hex bytes), without header.
    QString File(const QString& name, const QList<std::pair<int16_t, QString>>& items)
    {
        return mavektest::WriteQelFile(saves + "/" + name, items);
    }

    QString saves;
};

TEST_F(QelRoundTrip, DefaultConfigurationComesBackButForWhatTheFileDoesNotCarry)
{
    DefaultConfiguration();
    const WorkingData before = Snapshot();
    const QString product = g_ProductCode;
    const int model = g_RadioModel;
    const QString path = saves + "/default.qps";
    Export(path);
    ASSERT_FALSE(g_ErrorLogged) << g_LastError.toStdString() << shownTexts().join('|').toStdString();
    // Customer mode: no serial-number or ESSN item; the memory summary
    // always.
    const QMap<int, QString> written = Items(path);
    EXPECT_FALSE(written.contains(39));
    EXPECT_FALSE(written.contains(40));
    EXPECT_TRUE(written.contains(43));

    Import(path);
    EXPECT_EQ(g_LastAction, "Last Action: Opened File 'default.qps'") << shownTexts().join('|').toStdString();
    EXPECT_TRUE(LogLines().isEmpty()) << g_ErrorLog.toStdString();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(g_ProductCode, product);
    EXPECT_EQ(g_RadioModel, model);
    const WorkingData after = Snapshot();
    EXPECT_EQ(Differences(before, after), ExpectedDifferences());
    // The file holds no security PIN: the configuration has none, as it had.
    EXPECT_EQ(after.settings.value("txtusersecuritypin"), NLSFmt("NONE"));

    // The imported configuration saves as the program's own data file and
    // reads back without a repair.
    g_ErrorLogged = false;
    const QString own = saves + "/imported.v47p";
    MapDataToFile(own);
    ASSERT_FALSE(g_ErrorLogged) << shownTexts().join('|').toStdString();
    StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
    clsFileIO().RequestReadFile(nullptr, own);
    EXPECT_EQ(g_LastAction, "Last Action: Opened File 'imported.v47p'") << shownTexts().join('|').toStdString();
    EXPECT_TRUE(LogLines().isEmpty()) << g_ErrorLog.toStdString();
}

TEST_F(QelRoundTrip, FactoryModeCarriesTheSerialNumberAndWhetherAnEssnIsSet)
{
    DefaultConfiguration();
    g_FactoryMode = true;
    Set({{"txtRadioSerialNumber", "12345678"}, {"txtESSN", "1193046"}, {"chkRSTOffset", "1"}});
    const QString path = saves + "/factory.qps";
    Export(path);
    ASSERT_FALSE(g_ErrorLogged) << g_LastError.toStdString() << shownTexts().join('|').toStdString();
    const QMap<int, QString> written = Items(path);
    EXPECT_EQ(written.value(39), "23CACE");
    EXPECT_EQ(written.value(40), "123456");
    EXPECT_EQ(written.value(15), "00");

    Set({{"txtRadioSerialNumber", "10000001"}});
    Import(path);
    EXPECT_TRUE(LogLines().isEmpty()) << g_ErrorLog.toStdString();
    EXPECT_EQ(Get("txtRadioSerialNumber"), "12345678");
    // The ESSN number and the RST offset are lost by design.
    EXPECT_EQ(Get("txtESSN"), NLSFmt("SET"));
    EXPECT_EQ(Get("chkRSTOffset"), "0");
}

TEST_F(QelRoundTrip, TheLaterOfTheSerialNumberItemsDecides)
{
    const QString product = mavektest::QelTextHex("QEL-H2610307ABCD");
    ASSERT_TRUE(mavektest::ImportQelFile(File("both.qps", {{0, product}, {39, "000001"}, {50, "23CACE7F"}})));
    EXPECT_EQ(Get("txtRadioSerialNumber"), "12345678");
    ASSERT_TRUE(mavektest::ImportQelFile(File("reversed.qps", {{0, product}, {50, "23CACE7F"}, {39, "000001"}})));
    EXPECT_EQ(Get("txtRadioSerialNumber"), "10000001");
    // A serial-number item cut short refuses the file.
    EXPECT_FALSE(mavektest::ImportQelFile(File("short.qps", {{0, product}, {39, "23CA"}})));
    EXPECT_TRUE(shownTexts().join('|').contains("QELItem39 Transformation Function")) << shownTexts().join('|').toStdString();
}

TEST_F(QelRoundTrip, TheMemorySummaryCarriesTheLengthsOfThisExport)
{
    DefaultConfiguration();
    SetStaticData("chkSelcallEnabled", "0");
    g_SelcallEnabled = false;
    AddRow(g_rsAlphaSymbols, {{"AlphaName", "TAXI"}, {"AlphaNewChannel", "NONE"}, {"AlphaNewStatus", "NONE"},
                              {"AlphaType", "1"}, {"AlphaNumber", "12*#"}});
    AddRow(g_rsDTMF, {{"DTMF_ID", 1}, {"DTMFPreset", "123"}});
    SetStaticData("txtDTMFEmergencySequence", "999");
    // What an earlier build left: items 26 and 27 are not in this file.
    g_Item26DataSize = 41;
    g_Item27DataSize = 22;
    const QString path = saves + "/lengths.qps";
    Export(path);
    ASSERT_FALSE(g_ErrorLogged) << g_LastError.toStdString() << shownTexts().join('|').toStdString();
    const QMap<int, QString> written = Items(path);
    EXPECT_FALSE(written.contains(26));
    EXPECT_FALSE(written.contains(27));
    const QString summary = written.value(43);
    ASSERT_EQ(summary.size(), 40);
    const auto word = [&](int at) { return summary.mid(2 * at, 4).toInt(nullptr, 16); };
    const auto byte = [&](int at) { return summary.mid(2 * at, 2).toInt(nullptr, 16); };
    EXPECT_EQ(byte(4), 1);
    EXPECT_EQ(word(5), written.value(23).size() / 2);
    EXPECT_GT(word(5), 0);
    // One preset and the emergency sequence.
    EXPECT_EQ(byte(7), 2);
    EXPECT_EQ(word(8), written.value(24).size() / 2);
    EXPECT_EQ(word(13), 0);
    EXPECT_EQ(byte(15), 0);
    EXPECT_EQ(word(18), written.value(30).size() / 2);
}

} // namespace

namespace {

TEST_F(QelRoundTrip, AnImportedConfigurationSavesAsTheProgramsOwnFile)
{
    // A keypad-lock key with a key it disables, selcall, channels, a scan
    // group, an address-book entry, a preset with the emergency sequence, a
    // status label.
    DefaultConfiguration();
    Set({{"cboFuncKey1Short", "14"}, {"chkKLDPTT", "1"}, {"chkSelcallEnabled", "1"}, {"txtDTMFEmergencySequence", "999"}});
    g_SelcallEnabled = true;
    QVariantMap channel = {{"ChanName", "PORT 1"}, {"RxFreq", "450.125"}, {"TxFreq", "450.125"},
                           {"CTCSS_DCS_Tx", "NONE"}, {"CTCSS_DCS_Rx", "NONE"}, {"TxDeviation", "3"},
                           {"TxPowerLevel", "3"}, {"Squelch", "1"}, {"Selcall_ID", "NONE"}, {"DTMF_ID", "NONE"}};
    for (int id : {300, 2}) {
        channel["ChanID"] = id;
        channel["RxFreq"] = QString::number(450 + id * 0.0125, 'f', 5);
        AddRow(g_rsChannel, channel);
    }
    AddRow(g_rsScanGroup, {{"ScanGroupID", 400}, {"ScanGroupName", "NORTH"}, {"ScanGroupType", "8"},
                           {"ScanGroupUser", "1"}, {"ScanGroupMem1", "300"}, {"ScanGroupMem2", "2"},
                           {"ScanGroupFastVote", "-100"}});
    AddRow(g_rsAlphaSymbols, {{"AlphaName", "TAXI"}, {"AlphaNewChannel", "300"}, {"AlphaNewStatus", "5"},
                              {"AlphaType", "1"}, {"AlphaNumber", "12*#"}});
    AddRow(g_rsDTMF, {{"DTMF_ID", 1}, {"DTMFPreset", "123"}});
    AddRow(g_rsStatusLabels, {{"StatusDigits", "3"}, {"StatusLabel", "HELP"}});
    AddRow(g_rsSelcall, System(7));
    InitAllIdentArrays();
    const QString path = saves + "/fleet.qps";
    Export(path);
    ASSERT_FALSE(g_ErrorLogged) << g_LastError.toStdString() << shownTexts().join('|').toStdString();
    sink().Reset();
    Import(path);
    EXPECT_EQ(g_LastAction, "Last Action: Opened File 'fleet.qps'") << shownTexts().join('|').toStdString();
    EXPECT_TRUE(LogLines().isEmpty()) << g_ErrorLog.toStdString();
    EXPECT_EQ(Get("cboFuncKey1Short"), "14");
    // No QEL item carries the keys the keypad lock disables.
    EXPECT_EQ(Get("chkKLDPTT"), "0");
    EXPECT_EQ(Rows(g_rsChannel), 2);
    EXPECT_EQ(Rows(g_rsSelcall), 1);

    g_ErrorLogged = false;
    const QString own = saves + "/fleet.v47p";
    MapDataToFile(own);
    ASSERT_FALSE(g_ErrorLogged) << shownTexts().join('|').toStdString();
    StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
    clsFileIO().RequestReadFile(nullptr, own);
    EXPECT_EQ(g_LastAction, "Last Action: Opened File 'fleet.v47p'") << shownTexts().join('|').toStdString();
    EXPECT_TRUE(LogLines().isEmpty()) << g_ErrorLog.toStdString();
    EXPECT_EQ(Get("cboFuncKey1Short"), "14");
    EXPECT_EQ(Rows(g_rsChannel), 2);
}

} // namespace
