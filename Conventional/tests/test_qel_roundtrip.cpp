// The whole QEL round trip: the default configuration exported to a QEL
// data file and imported again through the file-open request gives the same
// working data, table by table and setting by setting, but for what the QEL
// layouts do not carry, and logs no repair; it then saves as the program's
// own data file. The writer's gates of the serial-number and ESSN items, a
// file holding both serial-number items, and the lengths the memory
// summary of an export records.
#include "test_signallingdata.h"

#include "QelTestSupport.h"

#include "file/FileIO.h"
#include "file/FileMapping.h"
#include "func/IdentPools.h"
#include "data/DefaultData.h"
#include "data/UserMenu.h"
#include "file/QelFile.h"
#include "nls/NLS.h"
#include "testing/QelDamage.h"
#include "testing/TestEnv.h"
#include "validation/RadioMessageMaps.h"
#include "common/QelWarning.h"
#include "common/UnsupportedFeatures.h"

#include <algorithm>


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
    // place of its presses. (What no QEL item carries, such as the
    // features of the later radios, keeps the default configuration's
    // value.)
    {"cbofunckey1long", "28", "0"},
    {"cbofunckey3short", "0", "28"},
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
        SetDefaultUserToneSet();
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
    // A QEL file of the items given (number and hex bytes), with a header.
    QString File(const QString& name, const QList<std::pair<int16_t, QString>>& items)
    {
        const QString path = mavektest::WriteQelFile(saves + "/" + name, items);
        kvtest::WriteFile(path, "***\r\nRadio Model : 4720\r\n---\r\n" + kvtest::ReadFile(path));
        return path;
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
    // A serial-number item cut short refuses the file, the item named.
    EXPECT_FALSE(mavektest::ImportQelFile(File("short.qps", {{0, product}, {39, "23CA"}})));
    EXPECT_TRUE(shownTexts().join('|').contains("item 39 stops short of its bytes"))
        << shownTexts().join('|').toStdString();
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
    // A keypad-lock key with a key it disables, selcall, two channels beside
    // the default one, a scan group, an address-book entry, a preset with the
    // emergency sequence, a status label.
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
    EXPECT_EQ(Rows(g_rsChannel), 3);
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
    EXPECT_EQ(Rows(g_rsChannel), 3);
}

} // namespace

namespace {

// The imports of files that are not whole: an item missing, an item too
// long, an item twice, a file of the trunked program.
class QelPartialFiles : public QelRoundTrip {
protected:
    // The default configuration's export, by item number.
    QMap<int, QString> DefaultExport()
    {
        DefaultConfiguration();
        defaultKeys = Snapshot().settings.keys();
        const QString path = saves + "/default.qps";
        Export(path);
        EXPECT_FALSE(g_ErrorLogged) << g_LastError.toStdString();
        return Items(path);
    }
    static QList<std::pair<int16_t, QString>> Without(const QMap<int, QString>& items, int missing)
    {
        QList<std::pair<int16_t, QString>> kept;
        for (auto it = items.begin(); it != items.end(); ++it)
            if (it.key() != missing)
                kept << std::pair{static_cast<int16_t>(it.key()), it.value()};
        return kept;
    }

    QStringList defaultKeys; // the settings of the default configuration
};

TEST_F(QelPartialFiles, AFileLackingAnItemTakesTheDefaultsAndSavesBothWays)
{
    const QMap<int, QString> exported = DefaultExport();
    for (int missing : {5, 6, 7, 12, 13, 14, 42}) {
        SCOPED_TRACE(missing);
        ASSERT_TRUE(exported.contains(missing));
        const QString name = QStringLiteral("without%1.qps").arg(missing);
        sink().Reset();
        Import(File(name, Without(exported, missing)));
        ASSERT_EQ(g_LastAction, "Last Action: Opened File '" + name + "'") << shownTexts().join('|').toStdString();
        EXPECT_TRUE(LogLines().isEmpty()) << g_ErrorLog.toStdString();
        // Every setting of the default configuration is there.
        const WorkingData after = Snapshot();
        for (const QString& key : defaultKeys)
            EXPECT_TRUE(after.settings.contains(key)) << key.toStdString();

        // It saves as the program's own file, which reads back whole ...
        g_ErrorLogged = false;
        const QString own = saves + "/" + name + ".v47p";
        MapDataToFile(own);
        ASSERT_FALSE(g_ErrorLogged) << g_LastError.toStdString() << shownTexts().join('|').toStdString();
        StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
        clsFileIO().RequestReadFile(nullptr, own);
        EXPECT_EQ(g_LastAction, "Last Action: Opened File '" + name + ".v47p'") << shownTexts().join('|').toStdString();
        EXPECT_TRUE(LogLines().isEmpty()) << g_ErrorLog.toStdString();

        // ... and as a QEL file whose missing item is the default's.
        const QString again = saves + "/again.qps";
        Export(again);
        ASSERT_FALSE(g_ErrorLogged) << g_LastError.toStdString() << shownTexts().join('|').toStdString();
        EXPECT_EQ(Items(again).value(missing), exported.value(missing));
    }
}

// A file of another model without a menu item: the menu that model offers
// is laid out for it, and the program's own file carries pointers that read
// back to the same menu.
TEST_F(QelPartialFiles, AFileOfAnotherModelWithoutAMenuSavesTheMenuThatReadsBack)
{
    QMap<int, QString> exported = DefaultExport();
    // The model digit of the product code: 6 the KV4720, 5 the KV4715.
    const QString kv4720 = mavektest::QelTextHex("QEL-H26");
    ASSERT_TRUE(exported.value(0).startsWith(kv4720)) << exported.value(0).toStdString();
    exported[0].replace(0, kv4720.size(), mavektest::QelTextHex("QEL-H25"));
    sink().Reset();
    Import(File("kv4715.qps", Without(exported, 31)));
    ASSERT_EQ(g_LastAction, "Last Action: Opened File 'kv4715.qps'") << shownTexts().join('|').toStdString();
    ASSERT_EQ(g_RadioModel, 15);

    const auto saved = [&](const QString& name) {
        g_ErrorLogged = false;
        const QString own = saves + "/" + name;
        MapDataToFile(own);
        EXPECT_FALSE(g_ErrorLogged) << g_LastError.toStdString() << shownTexts().join('|').toStdString();
        return Items(own).value(31);
    };
    const QString first = saved("first.v47p");
    ASSERT_FALSE(first.isEmpty());
    StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
    clsFileIO().RequestReadFile(nullptr, saves + "/first.v47p");
    ASSERT_EQ(g_LastAction, "Last Action: Opened File 'first.v47p'") << shownTexts().join('|').toStdString();
    EXPECT_EQ(saved("second.v47p"), first);
}

TEST_F(QelPartialFiles, AnItemTwiceFailsTheImport)
{
    const QMap<int, QString> exported = DefaultExport();
    // The copy of an item right after it (its records start again at
    // counter 00), or at the end of the file after other items.
    const struct {
        int16_t item;
        bool inARow;
    } cases[] = {{5, false}, {5, true}, {12, true}, {15, true}, {int16_t(exported.lastKey()), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        SCOPED_TRACE(c.inARow);
        QList<std::pair<int16_t, QString>> items = Without(exported, -1);
        const auto at = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.first == c.item; });
        ASSERT_NE(at, items.end());
        if (c.inARow)
            items.insert(at + 1, *at);
        else
            items << *at;
        const QString path = File(QStringLiteral("twice%1.qps").arg(c.item), items);
        SetStaticData("txtComments", "marked");
        const QString lastAction = g_LastAction;
        sink().Reset();
        Import(path);
        ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
        EXPECT_TRUE(shownTexts()[0].startsWith("The data file " + path + " is damaged: line "));
        EXPECT_TRUE(shownTexts()[0].endsWith(" repeats an item that came before. Nothing was loaded."))
            << shownTexts()[0].toStdString();
        // Refused before anything was let go: the data held stay.
        EXPECT_EQ(g_LastAction, lastAction);
        EXPECT_EQ(Get("txtComments"), "marked");
    }
}

// A line twice or missing (the record counters out of their run) refuses
// the file before anything is let go, and a file cut at a line end inside
// an item is refused with the item named: each with the damaged file's
// text, as the program's own data file is refused, through the import
// command.
TEST_F(QelPartialFiles, ALineTwiceOrMissingOrAFileCutInsideAnItemIsRefused)
{
    DefaultExport();
    const QByteArray own = kvtest::ReadFile(saves + "/default.qps");
    const struct {
        const char* name;
        kvtest::DamagedQelFile file;
        bool beforeAnythingIsLetGo;
    } cases[] = {
        {"twice.qps", kvtest::QelLineTwice(own, "20"), true},
        {"missing.qps", kvtest::QelLineMissing(own), true},
        {"cut.qps", kvtest::QelCutAfterFirstLine(own), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.file.bytes.isEmpty()) << own.toStdString();
        const QString path = saves + "/" + c.name;
        ASSERT_TRUE(kvtest::WriteFile(path, c.file.bytes));
        SetStaticData("txtComments", "marked");
        const QString lastAction = g_LastAction;
        sink().Reset();
        Import(path);
        EXPECT_EQ(shownTexts(), QStringList{"The data file " + path + " is damaged: " + c.file.refusal});
        if (c.beforeAnythingIsLetGo) {
            EXPECT_EQ(g_LastAction, lastAction);
            EXPECT_EQ(Get("txtComments"), "marked");
        }
    }
}

// Hex digits in lower case are hex: such a file imports as the same file
// in upper case.
TEST_F(QelPartialFiles, AFileInLowerCaseImportsAsInUpperCase)
{
    const QString upper = File("upper.qps", Without(DefaultExport(), -1));
    const QString lower = saves + "/lower.qps";
    ASSERT_TRUE(kvtest::WriteFile(lower, kvtest::ReadFile(upper).toLower()));
    Import(upper);
    ASSERT_EQ(g_LastAction, "Last Action: Opened File 'upper.qps'") << shownTexts().join('|').toStdString();
    const WorkingData fromUpper = Snapshot();
    sink().Reset();
    Import(lower);
    ASSERT_EQ(g_LastAction, "Last Action: Opened File 'lower.qps'") << shownTexts().join('|').toStdString();
    const WorkingData fromLower = Snapshot();
    EXPECT_EQ(fromLower.tables, fromUpper.tables);
    EXPECT_EQ(fromLower.settings, fromUpper.settings);
}

// A file without a header (or with an empty one) whose lines are not all
// record lines is no QEL file: the open says so, as the automation does,
// and keeps the data.
TEST_F(QelPartialFiles, AFileWithoutAHeaderIsRefusedWithWhy)
{
    const QMap<int, QString> exported = DefaultExport();
    SetStaticData("txtComments", "marked");
    const QString path = mavektest::WriteQelFile(saves + "/headerless.qps", Without(exported, -1));
    const QByteArray records = kvtest::ReadFile(path);
    for (const QByteArray& header : {QByteArray(), QByteArray("***\r\n---\r\n")}) {
        SCOPED_TRACE(header.toStdString());
        ASSERT_TRUE(kvtest::WriteFile(path, header + records + "not a record\r\n"));
        sink().Reset();
        Import(path);
        EXPECT_EQ(shownTexts(),
                  QStringList{QStringLiteral("The file %1 is no QEL data file: it does not start with the header of "
                                             "one (a line \"***\", the file's information, a line \"---\"). "
                                             "Nothing was loaded.")
                                  .arg(path)});
        EXPECT_EQ(Get("txtComments"), "marked");
    }
}

TEST_F(QelPartialFiles, AFileOfTheTrunkedProgramIsRefused)
{
    // Item 0's eighth character is the product type: "2" for the trunked
    // radios, whose model digits are those of the conventional ones.
    QMap<int, QString> exported = DefaultExport();
    QString product = exported.value(0);
    ASSERT_EQ(product.mid(14, 2), "31");
    product.replace(14, 2, "32");
    exported[0] = product;
    const QString path = File("trunked.qps", Without(exported, -1));
    // The reader refuses it on its own ...
    sink().Reset();
    EXPECT_FALSE(mavektest::ImportQelFile(path));
    EXPECT_EQ(shownTexts(), QStringList{"This application can only configure Conventional radios."});
    // ... and the open request's model check before it.
    SetStaticData("txtComments", "marked");
    sink().Reset();
    Import(path);
    EXPECT_EQ(shownTexts(), QStringList{"Invalid radio model.  This application supports reading and programming "
                                        "conventional radios only."});
    EXPECT_EQ(Get("txtComments"), "marked");
}

// An item with more records than the radio holds is cut to its size, and a
// record repeating a channel's ident is left out, each with a log line.
TEST_F(QelPartialFiles, AnOversizedChannelItemIsCutAndRepeatedIdentsDropped)
{
    DefaultConfiguration();
    ClearDefaultChannel();
    AddRow(g_rsChannel, Channel(1, "PORT", "450.125", "450.125"));
    InitAllIdentArrays();
    const QString one = saves + "/one.qps";
    Export(one);
    ASSERT_FALSE(g_ErrorLogged) << g_LastError.toStdString();
    QMap<int, QString> items = Items(one);
    const QString record = items.value(21);
    ASSERT_EQ(record.size(), 2 * 19);
    // 1,100 records with the idents 1 to 509 in turn.
    QString channels;
    for (int i = 0; i < 1100; ++i) {
        const int id = i % 509 + 1;
        QString r = record;
        r.replace(0, 2, QStringLiteral("%1").arg(id % 256, 2, 16, QLatin1Char('0')).toUpper());
        const int byte8 = (r.mid(16, 2).toInt(nullptr, 16) & 0x7F) | (id >= 256 ? 0x80 : 0);
        r.replace(16, 2, QStringLiteral("%1").arg(byte8, 2, 16, QLatin1Char('0')).toUpper());
        channels += r;
    }
    items[21] = channels;
    QList<std::pair<int16_t, QString>> lines;
    for (auto it = items.begin(); it != items.end(); ++it)
        lines << std::pair{static_cast<int16_t>(it.key()), it.value()};
    sink().Reset();
    Import(File("many.qps", lines));
    ASSERT_EQ(g_LastAction, "Last Action: Opened File 'many.qps'") << shownTexts().join('|').toStdString();
    // 510 records read: the 510th repeats ident 1.
    EXPECT_EQ(Rows(g_rsChannel), 509);
    EXPECT_EQ(LogLines(), (QStringList{
                              "The field: QEL item 21 has invalid data: 1100 records It was set to: 510 records",
                              "The field: Channel ID has invalid data: 1 It was set to: (channel not imported)",
                          }));
}

// A network with a DTMF identity that does not use DTMF supplies no DTMF
// emergency settings: the configuration's own come back; and the selcall
// emergency indicator keeps its own value beside the radio-wide one.
TEST_F(QelPartialFiles, EmergencySettingsNoNetworkSuppliesComeBack)
{
    DefaultConfiguration();
    ClearDefaultChannel();
    AddRow(g_rsChannel, With(Channel(1, "PORT", "450.125", "450.125"), {{"Network_ID", "1"}}));
    AddRow(g_rsNetwork, With(Network(1), {{"DTMFID", "1"}, {"UseDTMF", 0}}));
    AddRow(g_rsDTMF, {{"DTMF_ID", 1}, {"DTMFPreset", "123"}});
    Set({{"txtDTMFEmergencySequence", "999"}, {"txtDTMFRetries", "7"}, {"txtDTMFRetryInterval", "20"},
         {"chkGlobalEmergencyIndicator", "1"}, {"chkEmergencyIndicator", "0"}});
    InitAllIdentArrays();
    const QString path = saves + "/dtmf.qps";
    Export(path);
    ASSERT_FALSE(g_ErrorLogged) << g_LastError.toStdString() << shownTexts().join('|').toStdString();
    sink().Reset();
    Import(path);
    ASSERT_EQ(g_LastAction, "Last Action: Opened File 'dtmf.qps'") << shownTexts().join('|').toStdString();
    EXPECT_TRUE(LogLines().isEmpty()) << g_ErrorLog.toStdString();
    EXPECT_EQ(Get("txtDTMFEmergencySequence"), "999");
    EXPECT_EQ(Get("txtDTMFRetries"), "7");
    EXPECT_EQ(Get("txtDTMFRetryInterval"), "20");
    EXPECT_EQ(Get("chkGlobalEmergencyIndicator"), "1");
    EXPECT_EQ(Get("chkEmergencyIndicator"), "0");
}

// What a file holds that no item of the import reads is named once in the
// warning of what was not set; the data keep the default's values.
TEST_F(QelPartialFiles, TheImportNamesWhatItCouldNotSet)
{
    const QMap<int, QString> exported = DefaultExport();
    // Item 5's byte 2, bit 6: the radio had a PIN.
    QString pinFlagged = exported.value(5);
    pinFlagged.replace(4, 2, QStringLiteral("%1").arg(pinFlagged.mid(4, 2).toInt(nullptr, 16) | 0x40, 2, 16,
                                                       QLatin1Char('0')).toUpper());
    const QString all = "User Security PIN**QEL Item 4**QEL Item 10**Tones to Activate**Deactivation Timer**";
    struct Case {
        const char* name;
        QMap<int, QString> added; // items added to (or put in place of) the default export's
        QString lost;             // the warning's list; empty: no warning
    };
    const Case cases[] = {
        {"the default export", {}, {}},
        {"items 3, 4, 10 and 16", {{3, "313233340000"}, {4, "05"}, {10, "FF"}, {16, "030A"}}, all},
        {"the PIN flag alone", {{5, pinFlagged}}, "User Security PIN**"},
        {"the PIN flag and item 3", {{3, "313233340000"}, {5, pinFlagged}}, "User Security PIN**"},
        {"tone activation", {{16, "030A"}}, "Tones to Activate**Deactivation Timer**"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMap<int, QString> items = exported;
        for (auto it = c.added.begin(); it != c.added.end(); ++it)
            items[it.key()] = it.value();
        sink().Reset();
        Import(File("carried.qps", Without(items, -1)));
        ASSERT_EQ(g_LastAction, "Last Action: Opened File 'carried.qps'") << shownTexts().join('|').toStdString();
        if (c.lost.isEmpty())
        {
            EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        }
        else
            EXPECT_EQ(shownTexts(), QStringList{app::QelUnsupportedWarning(c.lost)});
        EXPECT_EQ(Get("txtUserSecurityPIN"), "NONE");
        EXPECT_EQ(Get("cboTones2Activate"), "2");
        EXPECT_EQ(Get("txtDeactivationTimer"), "0");
    }
}

// What no QEL item can hold is named once by the export, and is what the
// import of the file does not give back.
TEST_F(QelPartialFiles, TheExportListsTheValuesItLeavesOut)
{
    LoadRadioMessageMaps(); // as the frame window's load does: item 30 carries the messages
    DefaultConfiguration();
    Set({{"cboFuncKey1Short", "27"}, {"cboExtFuncKey1Long", "30"}, {"cboFuncKey2Short", "14"},
         {"cboRadioMessageLanguage", "German"}, {"cboTones2Activate", "5"}, {"txtDeactivationTimer", "10"},
         {"txtUserSecurityPIN", "1234"}});
    AddRow(g_rsNetwork, With(Network(1), {{"RxSignallingType", "MDC1200"}, {"TxSignallingType", "MDC1200"},
                                          {"TxSignallingID", "2"}}));
    InitAllIdentArrays();
    const QString path = saves + "/lossy.qps";
    sink().Reset();
    Export(path);
    ASSERT_FALSE(g_ErrorLogged) << g_LastError.toStdString() << shownTexts().join('|').toStdString();
    EXPECT_EQ(shownTexts(),
              QStringList{app::FeatureListMessage(
                  "This QEL Data File cannot hold the following values:",
                  {"Function Key 1 Short Press", "External Function Key 1 Long Press", "Radio Message Language",
                   "MDC1200 Networks", "Tones to Activate", "Deactivation Timer", "User Security PIN"},
                  "They have been left out of the file.")});

    // The import says that the radio had a PIN it does not set, and names
    // the German message texts, which it does not set either.
    sink().Reset();
    Import(path);
    ASSERT_EQ(g_LastAction, "Last Action: Opened File 'lossy.qps'") << shownTexts().join('|').toStdString();
    const QStringList importShown = shownTexts();
    EXPECT_EQ(Get("txtUserSecurityPIN"), "NONE");
    EXPECT_EQ(Get("cboFuncKey1Short"), "0");
    EXPECT_EQ(Get("cboExtFuncKey1Long"), "0");
    EXPECT_EQ(Get("cboFuncKey2Short"), "14"); // carried
    EXPECT_EQ(Get("cboRadioMessageLanguage"), "English");
    EXPECT_EQ(Get("cboTones2Activate"), "2");
    EXPECT_EQ(Get("txtDeactivationTimer"), "0");
    EXPECT_EQ(RowsOf("SELECT * FROM NetworkTable WHERE RxSignallingType = 'MDC1200'").size(), 0);

    // The configuration the import gives exports without a word.
    sink().Reset();
    Export(saves + "/again.qps");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();

    // The messages named are those of the file that the export of what the
    // import gave (the English texts) does not carry.
    const auto texts = [](const QString& hex) {
        QStringList out{QString()};
        for (qsizetype p = 4; p + 1 < hex.size(); p += 2) {
            const int code = hex.mid(p, 2).toInt(nullptr, 16);
            if (code == 254)
                out << QString();
            else
                out.last() += QChar(code);
        }
        out.removeLast();
        return out;
    };
    const QStringList german = texts(Items(path).value(30));
    const QStringList english = texts(Items(saves + "/again.qps").value(30));
    ASSERT_EQ(german.size(), english.size());
    QString named = "User Security PIN**";
    for (qsizetype i = 0; i < german.size(); ++i)
        if (!german[i].isEmpty() && german[i] != english[i])
            named += QStringLiteral("Radio Message %1: %2**").arg(i + 1).arg(german[i]);
    EXPECT_TRUE(named.contains("Radio Message 88: SCHLUESS:**")) << named.toStdString();
    EXPECT_EQ(importShown, QStringList{app::QelUnsupportedWarning(named)});
}

} // namespace
