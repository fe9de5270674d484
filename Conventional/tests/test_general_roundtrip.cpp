// The general settings items carry their settings through a save and a load
// unchanged: item by item at every database version, and as a data file.
#include "test_generalitems.h"

#include "file/FileMapping.h"
#include "data/DefaultData.h"
#include "testing/TestEnv.h"

using namespace mavek;
using mavektest::Settings;

namespace {

// Checks that twelve general items, and a data file holding them, give the settings back after a
// write and a read. Build() turns the current settings into an item's hex text and Read() puts
// such a text back into the settings, so the tests write first, then read and compare. The
// settings and the globals for version, selcall and product are shared, which makes the order of
// calls matter: what a test wants to compare must be captured before the settings are overwritten.
const int16_t kItems[] = {5, 6, 7, 9, 10, 11, 12, 13, 14, 16, 17, 20};

// A configuration away from the defaults in every item.
const Settings kConfiguration = {
    {"chkSelcallEnabled", "1"},
    {"txtUserSecurityPIN", "4321"},
    {"chkManualDTMFDialling", "1"},
    {"cboMonFuncDisables", "All Mutes"},
    {"cboRadioMessageLanguage", "German"},
    {"chkFlatAudio", "1"},
    {"cboListOperation", "Wrap Around"},
    {"chkBacklightActivatedWhenMuteOpened", "1"},
    {"cboTxInhibit", "Busy"},
    {"cboRxDCSPolarity", "Inverted"},
    {"txtReverseToneBurstPhaseShift", "120"},
    {"chkGroupDailling", "1"},
    {"chkRMRCallClear", "1"},
    {"chkPCDAutoAck", "1"},
    {"chkUSPAudibleIndicatorsIS", "2"},
    {"cboUSPAudibleIndicatorsLevelIS", "High"},
    {"chkLWOnStartUp", "1"},
    {"cboDefaultMode", "Selcall"},
    {"cboChannelSelector", "Zones - Zone Selection"},
    {"chkKLDNumber", "1"},
    {"txtMinVolLevel", "12"},
    {"txtScramblerInvFreq", "3000"},
    {"chkEnhancedAudio", "1"},
    {"txtMaxVolLevel", "240"},
    {"txtTransmitTimerDuration", "120"},
    {"txtChannelReversionTimer", "30"},
    {"cboEconomyDutyCycle", "High"},
    {"txtTransmitKeyUpDelay", "250"},
    {"txtAutoAckDelay", "1500"},
    {"txtSelcallTxTolerance", "200"},
    {"txtSubaudibleLeadOutDelay", "150"},
    {"txtInvalidConformationDelay", "20"}, // what versions below 101 always read
    {"txtMovementInactivityTimer", "45"},
    {"cboFuncKey1Short", "8"},
    {"cboFuncKey3Long", "32"},
    {"txtDataIdentity", "UNIT7"},
    {"txtXOff", "NONE"},
    {"cboTransparentModeBaudRate", "2400"},
    {"txtDataLeadInDelay", "1000"},
    {"cboTones2Activate", "4"},
    {"txtDeactivationTimer", "15"},
    {"txtOptionBoardID", "1"},
    {"chkManDown", "1"},
    {"txtChannelSelection3", "300"},
    {"txtPowerUpMessage1", "NIGHT SHIFT "},
    {"txtPowerUpMessage2", "CHANNEL 9   "},
};

class GeneralRoundTrip : public mavektest::GeneralItemsTest {
protected:
    // The base set-up must run first, as it prepares the database and presets version, model and
    // band. The values here are added for writing a data file; the comment and radio info are
    // emptied so that nothing from an earlier file remains.
    void SetUp() override
    {
        GeneralItemsTest::SetUp();
        g_RadioVersion = "0000";
        g_ProductCode = "KVCH52610";
        g_BandIndex = 6;
        g_Bandwidth = 2;
        g_ProductCodeValid = true;
        g_AppVersion = "v2.16.00.0000";
        g_FileComment.clear();
        g_FileRadioInfo.clear();
    }
    // The record lines of a data file (what follows its header).
    static QStringList records(const QString& path)
    {
        // Empty lines, such as the one after a final line break, are dropped before the header is
        // cut off at "---". Without that line indexOf gives -1 and mid(0) returns the whole file.
        QStringList lines = QString::fromLatin1(kvtest::ReadFile(path)).split("\r\n");
        lines.removeAll(QString());
        return lines.mid(lines.indexOf("---") + 1);
    }
};

} // namespace

// Builds, reads and builds again, and expects the same text. This shows that reading and writing
// agree, but not that a field is written at all; the next test covers that. The settings are not
// reset between versions, so they must suit the oldest one.
TEST_F(GeneralRoundTrip, EachItemAtEveryVersion)
{
    Set(kConfiguration);
    // Versions below 101 always read the phase shift as 180.
    Set({{"txtReverseToneBurstPhaseShift", "180"}});
    g_SelcallEnabled = true;
    for (const char* version : {"0100", "0101", "0102", "0103", "0104"}) {
        g_DatabaseVersion = version;
        for (int16_t n : kItems) {
            SCOPED_TRACE(QString("item %1 at %2").arg(n).arg(version).toStdString());
            const QString first = Build(n);
            ASSERT_TRUE(Read(n, first));
            EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
            EXPECT_EQ(Build(n), first);
        }
    }
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

// Overwriting the settings with "?" between writing and reading proves that the values come from
// the item texts. A key that no item restores keeps its "?" and fails, except the PIN, for which
// "?" is expected.
TEST_F(GeneralRoundTrip, SettingsComeBackAsTheyWere)
{
    for (const bool defaults : {true, false}) {
        SCOPED_TRACE(defaults ? "the default data" : "a configuration");
        if (!defaults) {
            Set(kConfiguration);
            g_SelcallEnabled = true;
        }
        QMap<int16_t, QString> built;
        // Every item is built before the settings are overwritten below; building and reading one
        // by one would put "?" into the later items.
        for (int16_t n : kItems)
            built[n] = Build(n);
        const Settings before = [] {
            Settings s;
            for (auto it = kConfiguration.begin(); it != kConfiguration.end(); ++it)
                s[it.key()] = Get(it.key());
            return s;
        }();
        Settings cleared = before;
        for (auto it = cleared.begin(); it != cleared.end(); ++it)
            it.value() = "?";
        Set(cleared);
        for (int16_t n : kItems)
            ASSERT_TRUE(Read(n, built[n]));
        for (auto it = before.begin(); it != before.end(); ++it) {
            // Item 3 carries the PIN; a greyed box reads back as off.
            const QString expected = it.key() == "txtUserSecurityPIN"          ? "?"
                                     : it.key() == "chkUSPAudibleIndicatorsIS" ? (it.value() == "2" ? "0" : it.value())
                                                                               : it.value();
            EXPECT_EQ(Get(it.key()), expected) << it.key().toStdString();
        }
    }
}

// Loads the written file into fresh defaults and saves it again; the second file must have the
// same records in the same order. The header is not compared.
TEST_F(GeneralRoundTrip, ADataFileSurvivesALoadAndASave)
{
    Set(kConfiguration);
    // The greyed state "2" would read back as "0" and make the second file differ, so a state that
    // survives is used.
    Set({{"chkUSPAudibleIndicatorsIS", "1"}});
    g_SelcallEnabled = true;
    const QString first = folder + "/first.v47p";
    MapDataToFile(first);
    ASSERT_FALSE(g_ErrorLogged);
    const QStringList written = records(first);
    // A record starts with its item number as two upper-case hex digits: item 10 is looked up as
    // "0A" and item 20 as "14".
    for (int16_t n : kItems)
        EXPECT_TRUE(std::any_of(written.begin(), written.end(),
                                [n](const QString& line) {
                                    return line.left(2) == QString("%1").arg(n, 2, 16, QChar('0')).toUpper();
                                }))
            << "item " << n;

    // A load as the program's callers run it.
    DeleteTempTables();
    LoadDefaultData();
    // Switched off so that the true expected after the load can come only from the file.
    g_SelcallEnabled = false;
    g_DatabaseVersion = "0104";
    ASSERT_TRUE(MapFileToData(first));
    EXPECT_TRUE(g_SelcallEnabled);
    EXPECT_EQ(Get("txtScramblerInvFreq"), "3000");
    EXPECT_EQ(Get("txtDataIdentity"), "UNIT7");
    const QString second = folder + "/second.v47p";
    MapDataToFile(second);
    EXPECT_EQ(records(second), written);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}
