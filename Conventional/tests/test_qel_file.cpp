// The QEL import and export runs: a configuration exported and imported
// again comes back as it was, a failed item leaves no file, an image
// without its product item is refused, the band item is read first and the
// features the radios lack are listed once; the selcall systems come back
// through the file.
#include "test_generalitems.h"
#include "test_selcallrows.h"

#include "QelTestSupport.h"

#include "file/FileMapping.h"
#include "func/IdentPools.h"
#include "func/ToneTables.h"
#include "pagefunc/ModeChange.h"
#include "qel/QelToneTables.h"
#include "nls/NLS.h"
#include "file/QelFile.h"

#include <QFile>

using namespace mavek;
using mavektest::Settings;

namespace {

// A configuration away from the defaults in the QEL items.
const Settings kConfiguration = {
    {"chkSelcallEnabled", "1"},
    {"chkManualDTMFDialling", "1"},
    {"cboMonFuncDisables", "All Mutes"},
    {"cboRadioMessageLanguage", "Spanish"},
    {"cboListOperation", "Wrap Around"},
    {"cboTxInhibit", "Busy"},
    {"chkGlobalEmergencyIndicator", "1"},
    {"chkGroupDailling", "1"},
    {"chkRMRCallClear", "1"},
    {"chkPCDAutoAck", "1"},
    {"cboUSPAudibleIndicatorsLevelIS", "High"},
    {"cboDefaultMode", "Status"},
    {"cboChannelSelector", "Zones - Zone Selection"},
    {"txtTransmitTimerDuration", "120"},
    {"txtTransmitKeyUpDelay", "250"},
    {"txtAutoAckDelay", "1500"},
    {"txtSelcallTxTolerance", "200"},
    {"txtSubaudibleLeadOutDelay", "150"},
    {"cboFuncKey1Short", "8"},
    {"cboExtFuncKey2Long", "14"},
    {"txtDataIdentity", "UNIT7"},
    {"txtPowerUpMessage1", "NORTH DEPOT "}, // the import keeps the blanks of the file
    {"txtPowerUpMessage2", "UNIT 7      "},
    {"txtInvalidConformationDelay", "20"}, // what the import always reads
};

class QelFile : public mavektest::GeneralItemsTest {
protected:
    void SetUp() override
    {
        GeneralItemsTest::SetUp();
        UseDefaultRadioForSaving();
        g_QELVersion = "0307";
        g_QELRadioVersionLow = 0;
        g_ErrorLogged = false;
    }
    void TearDown() override
    {
        g_QELImport = false;
        g_QELExport = false;
        g_QELVersion.clear();
        g_QELUnsupported.clear();
        GeneralItemsTest::TearDown();
    }

    void Export(const QString& path)
    {
        g_QELExport = true;
        g_QELVersion = "0307";
        MapDataToQelFile(path);
        g_QELExport = false;
    }
    // An import as the file-open request runs it: the default data first.
    bool Import(const QString& path) { return mavektest::ImportQelFile(path); }
    static QStringList Lines(const QString& path)
    {
        QStringList lines = QString::fromLatin1(kvtest::ReadFile(path)).split("\r\n");
        lines.removeAll(QString());
        return lines;
    }
    static QStringList Records(const QString& path)
    {
        const QStringList lines = Lines(path);
        return lines.mid(lines.indexOf("---") + 1);
    }
    // A QEL file of the items given (number and hex bytes), without header.
    QString File(const QString& name, const QList<std::pair<int16_t, QString>>& items)
    {
        return mavektest::WriteQelFile(folder + "/" + name, items);
    }
    static QString Text(const QString& text) { return mavektest::QelTextHex(text); }
    static QString Product(const char* version = "0307") { return Text(QString("QEL-H2610%1ABCD").arg(version)); }
};

TEST_F(QelFile, AConfigurationComesBackAsItWas)
{
    Set(kConfiguration);
    g_SelcallEnabled = true;
    g_FileComment = "fleet north";
    g_FileRadioInfo = "Radio Model : 4720";
    const QString first = folder + "/first.qps";
    Export(first);
    ASSERT_FALSE(g_ErrorLogged) << g_LastError.toStdString() << shownTexts().join('|').toStdString();
    const QStringList lines = Lines(first);
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines.mid(0, 5), (QStringList{"***", "fleet north", "###", "Radio Model : 4720", "---"}));
    const QStringList written = Records(first);
    // Item 0 names the version "0307".
    ASSERT_FALSE(written.isEmpty());
    EXPECT_TRUE(written.first().contains(Text("0307"))) << written.first().toStdString();
    for (int16_t n : {0, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 20, 42})
        EXPECT_TRUE(std::any_of(written.begin(), written.end(),
                                [n](const QString& line) { return line.left(2) == QString("%1").arg(n, 2, 16, QChar('0')).toUpper(); }))
            << "item " << n;

    g_SelcallEnabled = false;
    ASSERT_TRUE(Import(first)) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(g_SelcallEnabled);
    EXPECT_EQ(g_QELVersion, "0307");
    for (auto it = kConfiguration.begin(); it != kConfiguration.end(); ++it)
        EXPECT_EQ(Get(it.key()), it.value()) << it.key().toStdString();
    const QString second = folder + "/second.qps";
    Export(second);
    ASSERT_FALSE(g_ErrorLogged);
    EXPECT_EQ(Records(second), written);
}

TEST_F(QelFile, AFailedItemFailsTheExportAndKeepsTheEarlierFile)
{
    const QString path = folder + "/kept.qps";
    kvtest::WriteFile(path, "earlier");
    // A function key that is no number fails item 13.
    Set({{"cboFuncKey1Short", "?"}});
    Export(path);
    EXPECT_TRUE(g_ErrorLogged);
    EXPECT_EQ(g_LastError, "Cannot Save data to File");
    EXPECT_EQ(kvtest::ReadFile(path), QByteArray("earlier"));
    // One list: the iterators of two copies would not meet.
    const QStringList shown = shownTexts();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [](const QString& t) { return t.contains("QELItem13 Transformation Function"); }))
        << shown.join('|').toStdString();
    const QString fresh = folder + "/fresh.qps";
    Export(fresh);
    EXPECT_FALSE(QFile::exists(fresh));
}

TEST_F(QelFile, AnImageWithoutItsProductItemIsRefused)
{
    g_RadioModel = 16;
    const QString path = File("noproduct.qps", {{5, "0000000008"}, {12, QString(70, '0')}});
    EXPECT_FALSE(Import(path));
    EXPECT_EQ(g_QELVersion, "0307");
    // The product item must come first: the items before it are sized and
    // read by no version.
    EXPECT_FALSE(Import(File("refused.qps", {{0, Text("QEL-H2810307ABCD")}, {5, "0000000008"}})));
}

TEST_F(QelFile, TheBandItemIsReadBeforeTheOthers)
{
    // An A4 band item after item 5: the import ends before item 5 is read.
    g_BandCode = "A4";
    g_BandIndex = 1;
    app::clsItem band;
    g_QELExport = true;
    band.InitialiseItem(42);
    band.CreateItem();
    ASSERT_TRUE(FindQELTransform(42)(band, true));
    g_QELExport = false;
    UseDefaultRadio();
    EXPECT_FALSE(Import(File("a4.qps", {{0, Product()}, {5, "0100000008"}, {42, band.strItem()}})));
    EXPECT_NE(Get("chkManualDTMFDialling"), "1");
}

TEST_F(QelFile, VersionGatesOfTheRunAndTheUnsupportedFeaturesShownOnce)
{
    // Version "0203": no RST offset item; two features the radios lack.
    Set({{"chkRSTOffset", "1"}});
    sink().Reset();
    const QString path = File("old.qps", {{0, Product("0203")}, {5, "0003000000"}, {15, "01"}});
    ASSERT_TRUE(Import(path));
    EXPECT_EQ(Get("chkRSTOffset"), "0");
    EXPECT_EQ(g_QELVersion, "0203");
    const QString warning = "Warning, this QEL Data File contained the\r\n     following unsupported Features:\r\n\r\n"
                            "[Mon] Short Press\r\n[Mon] Long Press\r\nDefault Bottom Microphone\r\n\r\n"
                            " These have been ignored!";
    const QStringList shown = shownTexts();
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const QString& t) { return t.contains("unsupported"); }), 1)
        << shown.join('|').toStdString();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const QString& t) { return t.startsWith(warning); }))
        << shown.join('|').toStdString();
    // From "0204" item 15 is read.
    ASSERT_TRUE(Import(File("new.qps", {{0, Product("0204")}, {15, "01"}})));
    EXPECT_EQ(Get("chkRSTOffset"), "1");
}

} // namespace

namespace {

TEST_F(QelFile, RadioWideIdentitiesAndEmergencyOptionsSurviveARoundTrip)
{
    // No channel carries a selcall or DTMF identity, so no network holds
    // these after the import.
    Set({{"chkSelcallEnabled", "1"}, {"chkDTMFLeadingANI", "1"}, {"chkDTMFTrailingANI", "1"},
         {"txtSuppressionTimer", "40"}, {"txtANISuppressionTimer", "50"}, {"txtInvalidConformationDelay", "20"},
         {"cboLeadingANI", "Suppress on Busy"}, {"chkRandomANI", "1"}, {"chkTrailingANI", "1"},
         {"chkSelcallEmergencyANI", "1"}, {"chkProceedToTalkTone", "1"}, {"chkGlobalEmergencyIndicator", "1"},
         {"chkEmergencyIndicator", "1"},
         {"chkForcedAudioMute", "1"}, {"cboEmergencyCallOut", "Single Call-out Only"}, {"chkAutoRadioReset", "1"}});
    g_SelcallEnabled = true;
    const QString first = folder + "/first.qps";
    Export(first);
    ASSERT_FALSE(g_ErrorLogged);
    auto item = [](const QStringList& records, const char* number) {
        QStringList lines;
        for (const QString& r : records)
            if (r.startsWith(number))
                lines << r;
        return lines;
    };
    const QStringList written = Records(first);
    ASSERT_TRUE(Import(first));
    const QString second = folder + "/second.qps";
    Export(second);
    ASSERT_FALSE(g_ErrorLogged);
    const QStringList again = Records(second);
    for (const char* n : {"05", "06", "0C"})
        EXPECT_EQ(item(again, n), item(written, n)) << n;
    // The identities are in the items, not their defaults: the DTMF leading
    // and trailing ANI, the selcall ANI options and proceed-to-talk tone,
    // the forced audio mute, the single call-out and the radio reset, the
    // two suppression timers.
    auto byte = [&](const char* number, int index) { return item(written, number).value(0).mid(6 + 2 * index, 2); };
    EXPECT_EQ(byte("05", 0), "30");
    EXPECT_EQ(byte("06", 1), "A0");
    EXPECT_EQ(byte("06", 3), "2E");
    EXPECT_EQ(byte("06", 4), "84");
    EXPECT_EQ(byte("0C", 27), "32");
    EXPECT_EQ(byte("0C", 31), "28");
}

} // namespace

namespace {

TEST_F(QelFile, RecordTablesComeBackAsTheyWere)
{
    // Channels out of ident order, one a birdie channel and one hidden in a
    // scan group; the scan settings; address-book entries of both types;
    // presets with the emergency sequence; status labels.
    QVariantMap channel = {{"ChanName", "PORT 1"}, {"RxFreq", "450.125"}, {"TxFreq", "450.125"},
                           {"CTCSS_DCS_Tx", "NONE"}, {"CTCSS_DCS_Rx", "NONE"}, {"TxDeviation", "3"},
                           {"TxPowerLevel", "3"}, {"Squelch", "1"}, {"Selcall_ID", "100"}, {"DTMF_ID", "NONE"}};
    for (int id : {300, 2, 17}) {
        channel["ChanID"] = id;
        channel["RxFreq"] = QString::number(450 + id * 0.0125, 'f', 5);
        AddRow(g_rsChannel, channel);
    }
    AddRow(g_rsBirdieChannel, {{"BirdieChannelID", 17}});
    AddRow(g_rsScanGroup, {{"ScanGroupID", 400}, {"ScanGroupName", "NORTH"}, {"ScanGroupType", "8"},
                           {"ScanGroupUser", "1"}, {"ScanGroupMem1", "300"}, {"ScanGroupMem2", "2"},
                           {"ScanGroupFastVote", "-100"}});
    Set({{"chkHiddenChannels", "1"}, {"txtMember1", "17"}, {"txtPriorityScanCount", "2"},
         {"cboType", "Dual Priority Scan"}, {"txtDTMFEmergencySequence", "999"},
         {"txtInvalidConformationDelay", "20"}}); // what the import always reads
    g_ScanGroupsRead = true;
    InitIdentArray();
    AddRow(g_rsAlphaSymbols, {{"AlphaName", "TAXI"}, {"AlphaNewChannel", "300"}, {"AlphaNewStatus", "5"},
                              {"AlphaType", "1"}, {"AlphaNumber", "12*#"}});
    AddRow(g_rsAlphaSymbols, {{"AlphaName", "BASE"}, {"AlphaNewChannel", "400"}, {"AlphaNewStatus", "NONE"},
                              {"AlphaType", "2"}, {"AlphaNumber", "12A"}});
    AddRow(g_rsDTMF, {{"DTMF_ID", 1}, {"DTMFPreset", "123"}});
    AddRow(g_rsDTMF, {{"DTMF_ID", 2}, {"DTMFPreset", "*#A"}});
    AddRow(g_rsStatusLabels, {{"StatusDigits", "3"}, {"StatusLabel", "HELP"}});
    const QString first = folder + "/records.qps";
    Export(first);
    ASSERT_FALSE(g_ErrorLogged) << shownTexts().join('|').toStdString();
    const QStringList written = Records(first);
    for (const char* n : {"15", "16", "17", "18", "19"})
        EXPECT_TRUE(std::any_of(written.begin(), written.end(), [n](const QString& l) { return l.startsWith(n); })) << n;

    g_ScanGroupsRead = false;
    ASSERT_TRUE(Import(first)) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(g_ScanGroupsRead);
    const QString second = folder + "/again.qps";
    Export(second);
    ASSERT_FALSE(g_ErrorLogged);
    EXPECT_EQ(Records(second), written);
    EXPECT_EQ(Get("txtDTMFEmergencySequence"), "999");
}

// A selcall system that uses the user-defined tone set, in a file without
// the set's item (28): the QEL import and the open of a data file alike
// give the set that File > New gives (based on CCIR) and name item 28 among
// the items that took their defaults; the configuration saves, and the
// saved file opens with that set.
TEST_F(QelFile, ASystemOfTheUserToneSetInAFileWithoutTheSetTakesFileNewsSet)
{
    using mavektest::SelcallRows;
    LoadToneSetTables(); // as the program's start loads them
    Set(kConfiguration);
    g_SelcallEnabled = true;
    g_ScanGroupsRead = false;
    InitIdentArray();
    AddRow(g_rsSelcall, SelcallRows::FourBurstSystem(2));
    // A set of another family than File > New's.
    constexpr int kZveiOne = 1;
    SetStaticData("cboToneSetDefine", NLSFmt("Based on %0:s", QStringList{"ZVEI-I"}));
    for (int k = 0; k < 16; ++k) {
        const int row = (*qel::QelToneSetDigitRows(kZveiOne))[static_cast<size_t>(k)];
        SetStaticData(QString("txtFreq%1").arg(k),
                      QString::number((*qel::QelToneSetTable(kZveiOne))[static_cast<size_t>(row)].frequency));
        SetStaticData(QString("txtTone%1").arg(k), QString::number(k, 16).toUpper());
    }
    const auto without28 = [](const QString& path) {
        QStringList lines = Lines(path);
        const qsizetype before = lines.size();
        lines.removeIf([&](const QString& l) { return lines.indexOf("---") < lines.indexOf(l) && l.startsWith("1C"); });
        EXPECT_LT(lines.size(), before) << "the file held no tone set";
        kvtest::WriteFile(path, (lines.join("\r\n") + "\r\n").toLatin1());
    };
    const QString basedOnCcir = NLSFmt("Based on %0:s", QStringList{"CCIR"});
    const auto savesAndOpensWithFileNewsSet = [&](const QString& saved) {
        EXPECT_EQ(Get("cboToneSetDefine"), basedOnCcir);
        EXPECT_TRUE(ItemsNotHeldByLastRead().contains(28)) << ItemsNotHeldByLastRead().size();
        g_ErrorLogged = false;
        MapDataToFile(saved);
        ASSERT_FALSE(g_ErrorLogged) << g_LastError.toStdString() << shownTexts().join('|').toStdString();
        LoadFileDefaults();
        ASSERT_TRUE(MapFileToData(saved)) << shownTexts().join('|').toStdString();
        EXPECT_EQ(Get("cboToneSetDefine"), basedOnCcir);
        EXPECT_EQ(ItemsNotHeldByLastRead(), QList<int16_t>{});
    };

    const QString qel = folder + "/without-set.qps";
    Export(qel);
    ASSERT_FALSE(g_ErrorLogged) << shownTexts().join('|').toStdString();
    without28(qel);
    ASSERT_TRUE(Import(qel)) << shownTexts().join('|').toStdString();
    ASSERT_EQ(SelcallRows::Systems().size(), 1u);
    const QString own = folder + "/imported.v47p";
    savesAndOpensWithFileNewsSet(own);

    // The program's own file of the same configuration without its set.
    without28(own);
    LoadFileDefaults();
    ASSERT_TRUE(MapFileToData(own)) << shownTexts().join('|').toStdString();
    EXPECT_EQ(ItemsNotHeldByLastRead(), QList<int16_t>{28});
    savesAndOpensWithFileNewsSet(folder + "/opened.v47p");
}

TEST_F(QelFile, SelcallSystemsComeBackAsTheyWere)
{
    using mavektest::SelcallRows;
    Set(kConfiguration);
    g_SelcallEnabled = true;
    g_ScanGroupsRead = false; // no scan settings record
    InitIdentArray();
    AddRow(g_rsSelcall, SelcallRows::With(SelcallRows::System(300), {{"FCSTxCall", "1G3"}, {"VCSRepeater", "12V4"},
                                                                     {"FuncKeyPresetCall1", "12G4-56"},
                                                                     {"ANISequence", "BEEP"}}));
    AddRow(g_rsSelcall, SelcallRows::FourBurstSystem(2));
    // System 2 uses the custom tone set, which goes as item 28: the CCIR
    // tones in digit order.
    SetStaticData("cboToneSetDefine", NLSFmt("Based on %0:s", QStringList{"CCIR"}));
    for (int k = 0; k < 16; ++k) {
        const int row = (*qel::QelToneSetDigitRows(4))[static_cast<size_t>(k)];
        SetStaticData(QString("txtFreq%1").arg(k), QString::number((*qel::QelToneSetTable(4))[static_cast<size_t>(row)].frequency));
        SetStaticData(QString("txtTone%1").arg(k), QString::number(k, 16).toUpper());
    }
    const auto before = SelcallRows::Systems();
    const QString first = folder + "/selcall.qps";
    Export(first);
    ASSERT_FALSE(g_ErrorLogged) << shownTexts().join('|').toStdString();
    const QStringList written = Records(first);
    EXPECT_TRUE(std::any_of(written.begin(), written.end(), [](const QString& l) { return l.startsWith("1A"); }));
    EXPECT_TRUE(std::any_of(written.begin(), written.end(), [](const QString& l) { return l.startsWith("1C"); }));

    ASSERT_TRUE(Import(first)) << shownTexts().join('|').toStdString();
    EXPECT_EQ(SelcallRows::Systems(), before);
    EXPECT_TRUE(g_SelcallIdents[2]);
    const QString second = folder + "/selcall-again.qps";
    Export(second);
    ASSERT_FALSE(g_ErrorLogged);
    EXPECT_EQ(Records(second), written);
}

} // namespace
