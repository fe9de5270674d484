// The conversions between the older layout's radio-wide signalling and
// emergency settings (with each channel naming its selcall and DTMF system)
// and the networks.
#include "test_recorditems.h"

#include "data/NetworkConversion.h"
#include "platform/Error.h"

using namespace mavek;
using mavektest::Settings;

namespace {

class NetworkConversion : public mavektest::RecordItemsTest {
protected:
    void SetUp() override
    {
        RecordItemsTest::SetUp();
        g_QELImport = false;
        g_QELExport = false;
        g_NetworkEmergencyEnabled = false;
        g_DatabaseVersion = "0100";
    }
    void TearDown() override
    {
        g_QELImport = false;
        g_QELExport = false;
        RecordItemsTest::TearDown();
    }
    // A channel of the older layout naming its systems.
    static void OlderChannel(int id, const char* selcall, const char* dtmf)
    {
        QVariantMap row = Channel(id);
        row["Selcall_ID"] = selcall;
        row["DTMF_ID"] = dtmf;
        row["SecureMode"] = "2";
        AddRow(g_rsChannel, row);
    }
    static QList<QVariantMap> Networks() { return RowsOf("SELECT * FROM NetworkTable ORDER BY NetworkID"); }
    static QStringList ChannelColumn(const char* column)
    {
        QStringList values;
        for (const auto& r : RowsOf("SELECT * FROM ChannelTable ORDER BY ChanID"))
            values << r.value(column).toString();
        return values;
    }
    // The radio-wide settings of a selcall emergency and a DTMF emergency.
    static Settings BothEmergencies()
    {
        return {{"txtEmergencySelcallSeq", "12345"}, {"txtSwitchToChannel", "7"},
                {"chkRepeaterBurstInSequence", "1"}, {"chkForcedAudioMute", "1"},
                {"cboEmergencyCallOut", "Repeat Until Acknowledged"}, {"txtRxCycling", "4"},
                {"txtTxCycling", "6"}, {"chkAutoRadioReset", "1"}, {"chkSelcallEmergencyANI", "1"},
                {"chkEmergencyIndicator", "1"}, {"txtDTMFEmergencySequence", "999"},
                {"txtDTMFEmergencyChannel", "9"}, {"txtDTMFRetries", "4"}, {"txtDTMFRetryInterval", "12"},
                {"chkDTMFEmergencyIndicator", "0"}};
    }
    static Settings Changed(Settings settings, const Settings& changes)
    {
        for (auto it = changes.begin(); it != changes.end(); ++it)
            settings[it.key()] = it.value();
        return settings;
    }
    static Settings Identities()
    {
        return {{"chkDTMFLeadingANI", "1"}, {"chkDTMFTrailingANI", "1"}, {"txtSuppressionTimer", "40"},
                {"cboLeadingANI", "Suppress on Busy"}, {"chkRandomANI", "1"}, {"chkTrailingANI", "0"},
                {"chkProceedToTalkTone", "1"}, {"txtANISuppressionTimer", "50"}};
    }
};

// --- Older settings into networks ---

TEST_F(NetworkConversion, ChannelsSharingTheirSystemsShareANetwork)
{
    Set(Identities());
    AddRow(g_rsSelcall, {{"SelcallID", 5}, {"SelcallMuting", 1}});
    OlderChannel(1, "5", "NONE");
    OlderChannel(2, "5", "NONE");
    OlderChannel(3, "5", "NONE");
    OlderChannel(4, "5", "2");
    OlderChannel(5, "NONE", "0"); // names no system
    OlderChannel(6, "NONE", "2");
    ConvertStaticDataToNetwork();
    EXPECT_TRUE(g_NetworkEmergencyEnabled);
    const auto nets = Networks();
    ASSERT_EQ(nets.size(), 3);
    EXPECT_EQ(ChannelColumn("Network_ID"), (QStringList{"1", "1", "1", "2", "NONE", "3"}));
    EXPECT_EQ(ChannelColumn("SecureMode"), QStringList(6, "0"));

    // A selcall network takes the selcall identity settings.
    const QVariantMap expectSelcall = {{"RxSignallingType", "Selcall"}, {"RxSignallingID", "5"},
                                       {"TxSignallingType", "Selcall"}, {"TxSignallingID", "5"},
                                       {"DTMFID", "NONE"},              {"LeadingANI", "Suppress on Busy"},
                                       {"RandomANI", "1"},              {"TrailingANI", "0"},
                                       {"ProceedToTalk", "1"},          {"ANISuppressionTimer", "50"},
                                       {"SelectiveCallMute", "1"},      {"EmergencyFlag", "0"}};
    // Selcall and DTMF: the selcall columns written last.
    const QVariantMap expectBoth = With(expectSelcall, {{"DTMFID", "2"}});
    // DTMF only: the DTMF identity settings.
    const QVariantMap expectDtmf = {{"RxSignallingType", "NONE"}, {"TxSignallingType", "NONE"},
                                    {"DTMFID", "2"},              {"LeadingANI", "Enabled"},
                                    {"TrailingANI", "1"},         {"ANISuppressionTimer", "40"},
                                    {"RandomANI", "0"},           {"SelectiveCallMute", "0"}};
    const QVariantMap* expected[] = {&expectSelcall, &expectBoth, &expectDtmf};
    for (int k = 0; k < 3; ++k)
        for (auto it = expected[k]->begin(); it != expected[k]->end(); ++it)
            EXPECT_EQ(nets[k].value(it.key()).toString(), it.value().toString()) << "network " << k + 1 << " " << it.key().toStdString();

    // The settings the older layout lacks get their defaults.
    EXPECT_EQ(Get("chkDoubleKeypressActivation"), "0");
    EXPECT_EQ(Get("txtScramblerInvFreq"), "2850");
    EXPECT_EQ(Get("txtReverseToneBurstPhaseShift"), "180");
    EXPECT_EQ(Get("txtMinVolLevel"), "0");
    EXPECT_EQ(Get("chkDataPreDeEmphasis"), "0");
    EXPECT_EQ(Get("chkGlobalEmergencyIndicator"), "0"); // no emergency converted
}

TEST_F(NetworkConversion, TheEmergencySettingsGoToEachNewNetwork)
{
    const struct {
        const char* why;
        Settings settings;
        const char* selcall;
        const char* dtmf;
        QVariantMap expected;
        const char* globalIndicator;
    } cases[] = {
        {"selcall and DTMF emergency: the selcall one, continuous call-outs, 255 cycles without reset",
         Changed(BothEmergencies(), {{"chkAutoRadioReset", "0"}}), "5", "2",
         {{"EmergencyFlag", "1"}, {"EmergencySequence", "12345"}, {"EmergencyChannel", "7"},
          {"EmergencyChannelType", "Dedicated"}, {"RepeaterInSequence", "1"}, {"ForcedAudioMute", "1"},
          {"NumberCallOuts", "255"}, {"CallOutRepeatInterval", "5"}, {"CallOutType", "Continuous"},
          {"RxCycleTime", "4"}, {"TxCycleTime", "6"}, {"CyclingType", "Fixed"}, {"NumberCycles", "255"},
          {"EmergencyANI", "1"}, {"UseDTMF", "0"}},
         "1"},
        {"a single call-out, no cycling",
         Changed(BothEmergencies(), {{"cboEmergencyCallOut", "Single Call-out Only"}, {"txtRxCycling", "0"},
                                  {"txtTxCycling", "0"}, {"txtSwitchToChannel", "0"}}),
         "5", "NONE",
         {{"NumberCallOuts", "1"}, {"CallOutRepeatInterval", "8"}, {"CallOutType", "Fixed"},
          {"CyclingType", "Disabled"}, {"NumberCycles", "30"}, {"RxCycleTime", "10"}, {"TxCycleTime", "0"},
          {"EmergencyChannel", "0"}, {"EmergencyChannelType", "Current"}},
         "1"},
        {"receive cycling 0 with transmit cycling", Changed(BothEmergencies(), {{"txtRxCycling", "0"}}), "5", "NONE",
         {{"RxCycleTime", "10"}, {"TxCycleTime", "6"}, {"NumberCycles", "30"}, {"CyclingType", "Fixed"}}, "1"},
        {"any other call-out text keeps the defaults",
         Changed(BothEmergencies(), {{"cboEmergencyCallOut", "Sometimes"}}), "5", "NONE",
         {{"NumberCallOuts", "3"}, {"CallOutRepeatInterval", "5"}, {"CallOutType", "Disabled"}, {"NumberCycles", "30"}},
         "1"},
        {"a DTMF emergency on a DTMF channel when there is no selcall emergency",
         Changed(BothEmergencies(), {{"txtEmergencySelcallSeq", "NONE"}}), "NONE", "2",
         {{"EmergencyFlag", "1"}, {"EmergencySequence", "999"}, {"EmergencyChannel", "9"},
          {"EmergencyChannelType", "Dedicated"}, {"NumberCallOuts", "4"}, {"CallOutRepeatInterval", "12"},
          {"CallOutType", "Fixed"}, {"UseDTMF", "1"}},
         "0"},
        {"a missing selcall sequence counts as none", Changed(BothEmergencies(), {{"txtEmergencySelcallSeq", "X"}}),
         "5", "NONE", {{"EmergencyFlag", "0"}, {"EmergencySequence", ""}, {"CallOutType", "Disabled"}}, "0"},
        {"a DTMF emergency only reaches a DTMF channel",
         Changed(BothEmergencies(), {{"txtEmergencySelcallSeq", ""}}), "5", "NONE",
         {{"EmergencyFlag", "0"}, {"UseDTMF", "0"}}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        DeleteTempTables();
        Set(Identities());
        Set(c.settings);
        OlderChannel(1, c.selcall, c.dtmf);
        ConvertStaticDataToNetwork();
        const auto nets = Networks();
        ASSERT_EQ(nets.size(), 1);
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_EQ(nets[0].value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
        EXPECT_EQ(Get("chkGlobalEmergencyIndicator"), c.globalIndicator);
    }
}

TEST_F(NetworkConversion, RunsOnlyForTheOlderLayoutOrAQelImport)
{
    OlderChannel(1, "5", "NONE");
    Set({{"txtScramblerInvFreq", "3000"}});
    g_DatabaseVersion = "0101";
    ConvertStaticDataToNetwork();
    EXPECT_TRUE(Networks().isEmpty());
    EXPECT_EQ(ChannelColumn("Network_ID"), QStringList{"NONE"});
    EXPECT_EQ(Get("txtScramblerInvFreq"), "3000");
    g_QELImport = true;
    ConvertStaticDataToNetwork();
    EXPECT_EQ(Networks().size(), 1);
    EXPECT_EQ(ChannelColumn("Network_ID"), QStringList{"1"});
    EXPECT_EQ(Get("txtScramblerInvFreq"), "2850");
}

TEST_F(NetworkConversion, ADtmfIdentZeroMatchesANetworkWithoutDtmf)
{
    // The network built for the first channel holds DTMF ident NONE; the
    // second channel's "0" names no DTMF system either.
    OlderChannel(1, "5", "NONE");
    OlderChannel(2, "5", "0");
    ConvertStaticDataToNetwork();
    EXPECT_EQ(Networks().size(), 1);
    EXPECT_EQ(ChannelColumn("Network_ID"), (QStringList{"1", "1"}));
}

TEST_F(NetworkConversion, AChannelBeyondTheNetworkLimitGetsNone)
{
    for (int id = 1; id <= 101; ++id)
        OlderChannel(id, QByteArray::number(id).constData(), "NONE");
    OlderChannel(102, "1", "NONE"); // finds the first network
    ConvertStaticDataToNetwork();
    EXPECT_EQ(Networks().size(), 100);
    const QStringList networks = ChannelColumn("Network_ID");
    EXPECT_EQ(networks[99], "100");
    EXPECT_EQ(networks[100], "NONE"); // not the previous channel's network
    EXPECT_EQ(networks[101], "1");
    EXPECT_EQ(shownTexts(), QStringList{"Maximum number of Network systems reached."});
    EXPECT_EQ(LogLines(), QStringList{Line("Channel 101 Network", "Maximum number of Network systems reached.", "NONE")});
}

TEST_F(NetworkConversion, AnIdentThatIsNoNumberIsRefused)
{
    // A selcall ident finds its system by a bound number, never by a
    // criterion built from the text.
    OlderChannel(1, "5 OR 1=1", "NONE");
    EXPECT_THROW(ConvertStaticDataToNetwork(), plat::VbError);

    DeleteTempTables();
    AddRow(g_rsNetwork, With(Network(1), {{"RxSignallingType", "Selcall"}, {"TxSignallingType", "Selcall"},
                                          {"RxSignallingID", "5"}, {"TxSignallingID", "5 OR 1=1"}}));
    EXPECT_THROW(ConvertNetworkToStaticData(), plat::VbError);
    DeleteTempTables();
    QVariantMap channel = Channel(1);
    channel["Network_ID"] = "1; DROP";
    AddRow(g_rsChannel, channel);
    AddRow(g_rsNetwork, Network(1));
    EXPECT_THROW(ConvertNetworkToStaticData(), plat::VbError);
}

// --- Networks into older settings ---

TEST_F(NetworkConversion, TheFirstSuitableNetworkGivesEachGroupOfSettings)
{
    Set({{"chkGlobalEmergencyIndicator", "1"}});
    AddRow(g_rsSelcall, {{"SelcallID", 7}, {"SelcallMuting", 0}});
    AddRow(g_rsSelcall, {{"SelcallID", 8}, {"SelcallMuting", 1}});
    // 1: DTMF identity only. 2: a DTMF emergency, too late for the DTMF
    // group. 3: selcall with a DTMF emergency, no selcall emergency. 4: a
    // selcall emergency on a dedicated channel, 255 cycles.
    AddRow(g_rsNetwork, With(Network(1), {{"DTMFID", "3"}, {"LeadingANI", "Enabled"}, {"TrailingANI", 1},
                                          {"ANISuppressionTimer", 44}}));
    AddRow(g_rsNetwork, With(Network(2), {{"DTMFID", "4"}, {"UseDTMF", 1}, {"EmergencyFlag", 1},
                                          {"EmergencySequence", "123"}}));
    AddRow(g_rsNetwork, With(Network(3), {{"RxSignallingType", "Selcall"}, {"RxSignallingID", "7"},
                                          {"TxSignallingType", "Selcall"}, {"TxSignallingID", "7"},
                                          {"SelectiveCallMute", 1}, {"LeadingANI", "Suppress on Busy"},
                                          {"RandomANI", 1}, {"ProceedToTalk", 1}, {"ANISuppressionTimer", 60},
                                          {"EmergencyANI", 1}, {"EmergencyFlag", 1}, {"UseDTMF", 1}}));
    AddRow(g_rsNetwork, With(Network(4), {{"RxSignallingType", "Selcall"}, {"RxSignallingID", "8"},
                                          {"TxSignallingType", "Selcall"}, {"TxSignallingID", "8"},
                                          {"EmergencyFlag", 1}, {"EmergencySequence", "5G5"},
                                          {"EmergencyChannelType", "Dedicated"}, {"EmergencyChannel", "300"},
                                          {"RepeaterInSequence", 1}, {"NumberCallOuts", 255},
                                          {"CallOutType", "Continuous"}, {"RxCycleTime", 4}, {"TxCycleTime", 6},
                                          {"NumberCycles", 255}, {"DTMFID", "5"}}));
    for (int id = 1; id <= 5; ++id) {
        QVariantMap channel = Channel(id);
        channel["Network_ID"] = id == 5 ? QString("NONE") : QString::number(id);
        channel["Selcall_ID"] = "9";
        channel["DTMF_ID"] = "9";
        AddRow(g_rsChannel, channel);
    }
    g_DatabaseVersion = "0100";
    ConvertNetworkToStaticData();
    const Settings expected = {
        {"chkDTMFLeadingANI", "1"}, {"chkDTMFTrailingANI", "1"}, {"txtSuppressionTimer", "44"},
        // The DTMF emergency of network 2 comes too late.
        {"txtDTMFEmergencySequence", "NONE"}, {"txtDTMFEmergencyChannel", "NONE"}, {"txtDTMFRetries", "3"},
        {"txtDTMFRetryInterval", "5"}, {"chkDTMFEmergencyIndicator", "1"},
        // The selcall identity from network 3, its emergency from network 4.
        {"txtANISuppressionTimer", "60"}, {"cboLeadingANI", "Suppress on Busy"}, {"chkRandomANI", "1"},
        {"chkTrailingANI", "0"}, {"chkProceedToTalkTone", "1"}, {"chkSelcallEmergencyANI", "1"},
        {"chkEmergencyIndicator", "1"}, {"txtEmergencySelcallSeq", "5G5"}, {"txtSwitchToChannel", "300"},
        {"chkRepeaterBurstInSequence", "1"}, {"chkForcedAudioMute", "0"},
        {"cboEmergencyCallOut", "Repeat Until Acknowledged"}, {"txtRxCycling", "4"}, {"txtTxCycling", "6"},
        {"chkAutoRadioReset", "0"}};
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(Get(it.key()), it.value()) << it.key().toStdString();
    // Each channel keeps the systems of its network.
    EXPECT_EQ(ChannelColumn("Selcall_ID"), (QStringList{"NONE", "NONE", "7", "8", "NONE"}));
    EXPECT_EQ(ChannelColumn("DTMF_ID"), (QStringList{"3", "4", "NONE", "5", "NONE"}));
    // Every selcall network sets the mute of its system.
    const auto systems = RowsOf("SELECT * FROM SelcallTable ORDER BY SelcallID");
    EXPECT_EQ(systems[0].value("SelcallMuting").toInt(), 1);
    EXPECT_EQ(systems[1].value("SelcallMuting").toInt(), 0);

    // The same data converted again gives the same settings and channels.
    const auto channels = RowsOf("SELECT * FROM ChannelTable ORDER BY ChanID");
    ConvertNetworkToStaticData();
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(Get(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(RowsOf("SELECT * FROM ChannelTable ORDER BY ChanID"), channels);
}

TEST_F(NetworkConversion, TheGroupsFromSingleNetworks)
{
    const struct {
        const char* why;
        QVariantMap network;
        Settings expected;
    } cases[] = {
        {"a DTMF emergency of 30 call-outs", {{"UseDTMF", 1}, {"NumberCallOuts", 30}, {"CallOutRepeatInterval", -7},
                                              {"EmergencySequence", "12#"}},
         {{"txtDTMFRetries", "3"}, {"txtDTMFRetryInterval", "7"}, {"txtDTMFEmergencySequence", "12#"},
          {"chkDTMFLeadingANI", "0"}, {"txtSuppressionTimer", "30"}}},
        {"a DTMF emergency of 25 call-outs on a dedicated channel",
         {{"UseDTMF", 1}, {"NumberCallOuts", 25}, {"EmergencyChannelType", "Dedicated"}, {"EmergencyChannel", "12"}},
         {{"txtDTMFRetries", "25"}, {"txtDTMFEmergencyChannel", "12"}}},
        {"a selcall emergency on the current channel, 30 cycles",
         {{"RxSignallingType", "Selcall"}, {"RxSignallingID", "7"}, {"EmergencyFlag", 1},
          {"EmergencyChannel", "300"}, {"NumberCallOuts", 3}, {"NumberCycles", 30}, {"RxCycleTime", 2},
          {"TxCycleTime", 3}},
         {{"txtSwitchToChannel", "NONE"}, {"cboEmergencyCallOut", "Single Call-out Only"}, {"chkAutoRadioReset", "1"},
          {"txtRxCycling", "2"}, {"txtTxCycling", "3"}}},
        {"a selcall emergency without cycling",
         {{"RxSignallingType", "Selcall"}, {"RxSignallingID", "7"}, {"EmergencyFlag", 1}, {"CyclingType", "Disabled"}},
         {{"txtRxCycling", "0"}, {"txtTxCycling", "0"}}},
        {"no network of either kind", {},
         {{"cboLeadingANI", "Disabled"}, {"txtANISuppressionTimer", "30"}, {"txtEmergencySelcallSeq", "NONE"},
          {"cboEmergencyCallOut", "Repeat Until Acknowledged"}, {"txtDTMFEmergencySequence", "NONE"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        DeleteTempTables();
        AddRow(g_rsNetwork, With(Network(1), c.network));
        ConvertNetworkToStaticData();
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_EQ(Get(it.key()), it.value()) << it.key().toStdString();
    }
}

TEST_F(NetworkConversion, TheCurrentLayoutKeepsTheOlderSettingsAlone)
{
    AddRow(g_rsNetwork, With(Network(1), {{"DTMFID", "3"}}));
    QVariantMap channel = Channel(1);
    channel["Network_ID"] = "1";
    channel["DTMF_ID"] = "2";
    AddRow(g_rsChannel, channel);
    Set({{"chkDTMFLeadingANI", "1"}});
    g_DatabaseVersion = "0104";
    ConvertNetworkToStaticData();
    EXPECT_EQ(Get("chkDTMFLeadingANI"), "1");
    EXPECT_EQ(Get("txtSuppressionTimer"), "X");
    EXPECT_EQ(ChannelColumn("DTMF_ID"), QStringList{"2"});
    // A QEL export needs them at any version.
    g_QELExport = true;
    ConvertNetworkToStaticData();
    EXPECT_EQ(Get("chkDTMFLeadingANI"), "0");
    EXPECT_EQ(ChannelColumn("DTMF_ID"), QStringList{"3"});
}

} // namespace

namespace {

TEST_F(NetworkConversion, SettingsNoNetworkSuppliesKeepTheirValues)
{
    // No channel names a selcall or DTMF system, so no network holds the
    // identities and emergency options: the older layout's save and the
    // QEL export keep what the working data holds.
    const Settings kept = Changed(Changed(BothEmergencies(), Identities()), {{"cboEmergencyCallOut", "Single Call-out Only"}});
    for (const bool qel : {false, true}) {
        SCOPED_TRACE(qel ? "a QEL export" : "the older layout");
        Set(kept);
        Set({{"chkGlobalEmergencyIndicator", "1"}});
        g_DatabaseVersion = qel ? "0104" : "0100";
        g_QELExport = qel;
        ConvertNetworkToStaticData();
        g_QELExport = false;
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            const bool indicator = it.key() == "chkDTMFEmergencyIndicator" || it.key() == "chkEmergencyIndicator";
            EXPECT_EQ(Get(it.key()), indicator ? QString("1") : it.value()) << it.key().toStdString();
        }
    }
    // A missing setting gets its default.
    g_DB->Execute("DELETE FROM StaticDataTable WHERE FieldID = 'txtANISuppressionTimer'");
    g_DatabaseVersion = "0100";
    ConvertNetworkToStaticData();
    EXPECT_EQ(Get("txtANISuppressionTimer"), "30");
}

} // namespace
