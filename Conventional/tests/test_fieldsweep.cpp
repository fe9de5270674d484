// Every declared numeric field of every page, swept through the keys in the
// program's frame on the shipped default data: its bounds typed and one step
// beyond them, a letter, each left by Tab; then the data saved with every
// field at its maximum (and, in a second run, at its minimum), opened again
// and every field shown as it was left.
#include "test_pages_support.h"

#include "file/FileIO.h"
#include "extensions/tests/DialogDriver.h"
#include "testing/FieldSweep.h"

#include <QAction>
#include <QFile>

#include <map>
#include <set>
#include <string>

using namespace mavek;

namespace {

// A page's minimum that comes back from the file in another form: the
// serial number, carried by the file's header, is read as eight digits.
const std::map<std::string, const char*> kReadAsAtMinimum = {{"txtRadioSerialNumber", "00000000"}};

// The bound every swept field is left at for the file.
enum class LeftAt { Maximum, Minimum };

class FieldSweep : public mavektest::Pages, public ::testing::WithParamInterface<LeftAt> { };

// The range of every numeric field swept, as the program's design gives it:
// page, field, minimum, maximum, step (0: none), the one text accepted apart
// from the range.
const std::vector<kvtest::SweptRange> kRanges = {
    {"frmSpecification", "txtRadioSerialNumber", 0, 4294967295.0},
    {"frmSpecification", "txtChannelReversionTimer", 10, 240, 0, "0"},
    {"frmTransmitterSetup", "txtTransmitTimerDuration", 0, 250},
    {"frmTransmitterSetup", "txtTransmitLockoutDuration", 0, 250},
    {"frmPowerSaveFeatures", "txtEconomyDutyTimer", 0, 240},
    {"frmPowerSaveFeatures", "txtBacklightingTimer", 1, 10},
    {"frmReceiveMonitor", "txtAutoQuietTimer", 0, 255},
    {"frmSubSigSet", "txtReverseToneBurstDuration", 0, 250},
    {"frmSubSigSet", "txtSubaudibleLeadOutDelay", 0, 1000, 50},
    {"frmScanGroups", "txtGroupHoldTime", 0, 25000, 100},
    {"frmScanGroups", "txtVotingLeadIndelay", 0, 2550, 10},
    {"frmScanGroups", "txtVotingPollingInterval", 1, 250},
    {"frmScanGroups", "txtPSTimerCaptured", 500, 5000, 100},
    {"frmScanGroups", "txtPSTimerNoncaptured", 500, 5000, 100},
    {"frmGeneralSettings", "txtLWInactivityTimer", 1, 60},
    {"frmGeneralSettings", "txtLWWarningTimer", 15, 240},
    {"frmGeneralSettings", "txtScramblerInvFreq", 2800, 3333},
    {"frmDataParameters", "txtDataLeadInDelay", 40, 5100, 20},
    {"frmDataParameters", "txtSDMAutoAckDelay", 100, 12000, 100},
    {"frmDataParameters", "txtSDMWaitForAck", 1, 20},
    {"frmDTMF", "txtTransmitKeyUpDelay", 10, 2550, 10},
    {"frmDTMF", "txtInterdigitHoldTime", 10, 2550, 10},
    {"frmDTMF", "txtMinToneDuration1", 10, 1020, 10},
    {"frmDTMF", "txtMinToneDuration2", 10, 1020, 10},
    {"frmDTMF", "txtMinInterToneGap", 10, 500, 10},
    {"frmMDC1200", "txtLeadInDelay", 0, 5000, 20},
    {"frmMDC1200", "txtLeadOutDelay", 0, 2500, 10},
    {"frmGStar", "txtLeadInDelay", 0, 5000, 20},
    {"frmGStar", "txtLeadOutDelay", 0, 2500, 10},
    {"frmGStar", "txtANIID", 0, 16383},
    {"frmSelcall", "txtGapPeriod", 1, 150},
    {"frmSelcall", "txtFirstTone", 1, 70},
    {"frmSelcall", "txtLeadInDelay", 0, 5100, 20},
    {"frmSelcall", "txtRepAccessToneDuration", 0, 5100, 20},
    {"frmSelcallFeatures", "txtNumNoAckRetries", 0, 15},
    {"frmSelcallFeatures", "txtSelcallTxTolerance", 0, 2550, 10},
    {"frmSelcallFeatures", "txtWaitForAck", 1, 20},
    {"frmSelcallFeatures", "txtAutoAckDelay", 100, 12000, 100},
    {"frmSelcallFeatures", "txtDeactivationTimer", 0, 100},
    {"frmSelcallRxDecodeSetup", "txtSeq1InternalAlertDuration", 0, 250},
    {"frmSelcallRxDecodeSetup", "txtSeq2InternalAlertDuration", 0, 250},
    {"frmSelcallRxDecodeSetup", "txtPCDInternalAlertDuration", 0, 250},
    {"frmSelcallRxDecodeSetup", "txtGCDInternalAlertDuration", 0, 250},
    {"frmEmergency", "txtNumCycles", 1, 255},
    {"frmEmergency", "txtRxCycleTime", 1, 30},
    {"frmEmergency", "txtTxCycleTime", 0, 30},
    {"frmSubSigSet", "txtInvalidConformationDelay", 0, 1000, 4}, // shown in factory mode
    // Excepted from the sweep below: their declarations only.
    {"frmSelcallEmergencySetup", "txtRxCycling", 1, 30, 0, "0"},
    {"frmSelcallEmergencySetup", "txtTxCycling", 0, 30},
    {"frmGeneralSettings", "txtMDInactivityTimer", 1, 60},
    {"frmGeneralSettings", "txtMovementInactivityTimer", 1, 60},
    {"frmNetwork", "txtANISuppressionTimer", 0, 120},
    {"frmEmergency", "txtNumCallOuts", 1, 255},
    {"frmEmergency", "txtEmergencyInterval", 5, 255},
};

TEST_P(FieldSweep, EveryNumericFieldTakesItsBoundsRefusesBeyondThemAndKeepsTheBoundLeftThroughTheFile)
{
    g_SelcallEnabled = true;
    g_NetworkEmergencyEnabled = true;
    ASSERT_NE(withDefaultData(tree), nullptr);
    kvtest::FieldSweep sweep{
        // A text that is no whole number is refused without a word.
        .verdict = kvtest::RangeVerdict({}),
        // Fields that only a pick from another list, or another mode or
        // model, makes typeable.
        .exceptions = {{"txtRxCycling", "typeable once a selcall emergency sequence is typed"},
                       {"txtTxCycling", "typeable once a selcall emergency sequence is typed"},
                       {"txtMDInactivityTimer",
                        "greyed unless the model has the man-down board; the shipped one has not"},
                       {"txtMovementInactivityTimer",
                        "greyed unless the model has the man-down board; the shipped one has not"},
                       {"txtANISuppressionTimer", "typeable once a network's signalling that sends ANI is picked"},
                       {"txtNumCallOuts", "typeable once an emergency signalling and the Fixed call-out are picked"},
                       {"txtEmergencyInterval", "typeable once an emergency signalling and a call-out are picked"}},
        .enabledBy = {{"txtDataLeadInDelay", "chkDataOptions"},
                      {"txtSDMWaitForAck", "chkSDMOption"},
                      {"txtSDMAutoAckDelay", "chkSDMOption"},
                      {"txtMDInactivityTimer", "chkManDown"},
                      {"txtMovementInactivityTimer", "chkNoMovement"},
                      {"txtGapPeriod", "chkSelcallEnabled"},
                      {"txtNumCycles", "chkEmergencyEnabled"},
                      {"txtDeactivationTimer", "chkToneBlanking"}},
        .ranges = kRanges,
        .leaveAtMinimum = GetParam() == LeftAt::Minimum,
    };
    std::vector<std::pair<const PageInfo*, std::map<QString, QString>>> left;
    // The pages the tree offers, then in factory mode those whose fields
    // the first walk found hidden (a field still hidden there fails).
    std::set<int32_t> walkedInFactory;
    for (const bool factory : {false, true}) {
        g_FactoryMode = factory;
        for (const PageInfo& info : PageTable()) {
            if (!*info.key || tree->NodeIndexOfKey(QString::fromLatin1(info.key)) <= 0 ||
                factory != walkedInFactory.contains(info.page))
                continue;
            CloseCurrentForm();
            ASSERT_TRUE(g_FormValid) << "the page before " << info.window << " did not close";
            auto* page = open(QString::fromLatin1(info.key), info.page);
            if (!page || !page->HasFields())
                continue;
            sweep.leftAt.clear();
            const qsizetype unreachable = sweep.unreachable.size();
            sweep.Sweep(page, page->Fields().Declaration(), info.window);
            if (!factory && sweep.TakeHidden(unreachable))
                walkedInFactory.insert(info.page);
            if (!sweep.leftAt.empty())
                left.emplace_back(&info, sweep.leftAt);
        }
        CloseCurrentForm();
        ASSERT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    }
    g_FactoryMode = false;
    CloseCurrentForm();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_GE(sweep.swept.size(), 43) << sweep.swept.join(' ').toStdString();
    EXPECT_EQ(sweep.unreachable, QStringList{});
    sweep.ExpectEveryRangeMet();

    // Through the file: saved, the defaults loaded, the file opened again.
    // File > Save (a name typed into its dialog), File > New, File > Open.
    const QString path = kvtest::FreshDir(QStringLiteral("sweep")) + QStringLiteral("/swept.v47p");
    sink().Reset();
    {
        exttest::DialogScript script({exttest::ChooseFile(path)});
        frame->mnuSave->trigger();
        ASSERT_TRUE(script.Finished()) << shownTexts().join('\n').toStdString();
    }
    ASSERT_TRUE(QFile::exists(path)) << shownTexts().join('\n').toStdString();
    frame->findChild<QAction*>(QStringLiteral("mnuNew"))->trigger();
    runOpenDefaultForm();
    sink().Reset();
    {
        exttest::DialogScript script({exttest::ChooseFile(path)});
        frame->mnuOpen->trigger();
        ASSERT_TRUE(script.Finished());
    }
    runOpenDefaultForm();
    EXPECT_EQ(shownTexts(), QStringList{});
    EXPECT_EQ(g_CurrentFilePath, path);
    for (const auto& [info, fields] : left) {
        CloseCurrentForm();
        auto* page = open(QString::fromLatin1(info->key), info->page);
        ASSERT_NE(page, nullptr) << info->window;
        for (const auto& [control, text] : fields) {
            auto* edit = page->findChild<QLineEdit*>(control);
            ASSERT_NE(edit, nullptr);
            const auto read = kReadAsAtMinimum.find(control.toStdString());
            const bool minimum = GetParam() == LeftAt::Minimum;
            EXPECT_EQ(edit->text(),
                      minimum && read != kReadAsAtMinimum.end() ? QString::fromLatin1(read->second) : text)
                << info->window << " " << control.toStdString();
        }
    }
    CloseCurrentForm();

    // Every page that declares numeric fields was walked: a page the tree
    // does not offer on the way is made here for its declaration only.
    for (const PageInfo& info : PageTable()) {
        auto* page = dynamic_cast<ConfigPage*>(app::PageWindow(info.page));
        if (page && page->HasFields())
            sweep.ExpectMet(page->Fields().Declaration(), info.window);
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, FieldSweep, ::testing::Values(LeftAt::Maximum, LeftAt::Minimum),
                         [](const ::testing::TestParamInfo<LeftAt>& info) {
                             return info.param == LeftAt::Minimum ? "AtMinimum" : "AtMaximum";
                         });

} // namespace
