// A failure inside a page's load, save or revert is reported with that
// step's own location text, once; a failed save leaves the page open.
#include "PageHarness.h"

#include "testing/FailingStep.h"

using namespace mavek;

namespace {

// Holds each listed page's load, save and revert to a fixed location text, so a changed or
// mixed-up text shows as a test failure. The fixture adds nothing to PageHarness; it gives the
// suite its own name and the harness's setup. The one test builds a table of page name, step and
// expected text, then hands it whole to a shared check that comes, like the row type, from the
// kvtest namespace. The expectations therefore live in the table, and the way a failure is
// provoked and observed stays out of this suite.
class StepLocations : public mavektest::PageHarness { };

// One test covers the whole table, so GoogleTest builds the fixture and runs its SetUp once, not
// once per row. A mismatch in any row fails this single test. To cover a further page, add its
// rows to the table; no new test body is needed.
TEST_F(StepLocations, EveryPagesLoadSaveAndRevertAreReportedWithTheirOwnTexts)
{
    using kvtest::PageStep;
    // Each text is written out in full because it can't be worked out from the page name or from a
    // neighbouring row. frmChannels uses "Channels Form -> SaveData", frmBirdieChannels turns the
    // order round to "SaveData - Birdie Channels", and frmUserDefinedMenu has the bare "SaveAll"
    // and "RevertForm". Wording also shifts within one page: "User Selectable Params Load Event"
    // stands beside "User Select Param - SaveData". Not every page has three rows:
    // frmChannelSignallingPresets and frmDataParameters list a load only, frmChannelSelection has
    // no revert row and frmUserDefinedMenu has no load row.
    const std::vector<kvtest::StepText> steps = {
        {"frmSpecification", PageStep::Load, "Spec Load Event"},
        {"frmSpecification", PageStep::Save, "Specification - SaveData"},
        {"frmSpecification", PageStep::Revert, "Specification - RevertForm"},
        {"frmReceiveMonitor", PageStep::Load, "Receive Monitoring Load Event"},
        {"frmReceiveMonitor", PageStep::Save, "Receive Monitoring - SaveData"},
        {"frmReceiveMonitor", PageStep::Revert, "Receive Monitoring - RevertForm"},
        {"frmTransmitterSetup", PageStep::Load, "Transmitter Setup Load Event"},
        {"frmTransmitterSetup", PageStep::Save, "Transmitter Setup - SaveData"},
        {"frmTransmitterSetup", PageStep::Revert, "Transmitter Setup - RevertForm"},
        {"frmKeySettings", PageStep::Load, "Key Settings Load Event"},
        {"frmKeySettings", PageStep::Save, "Key Settings - SaveData"},
        {"frmKeySettings", PageStep::Revert, "Key Settings - RevertForm"},
        {"frmSubSigSet", PageStep::Load, "Sub Sig Load Event"},
        {"frmSubSigSet", PageStep::Save, "Sub Sig - SaveData"},
        {"frmSubSigSet", PageStep::Revert, "Sub Sig - RevertForm"},
        {"frmChannels", PageStep::Load, "Channels Load Event"},
        {"frmChannels", PageStep::Save, "Channels Form -> SaveData"},
        {"frmChannels", PageStep::Revert, "Channels Form -> RevertForm"},
        {"frmChannelSignallingPresets", PageStep::Load, "Channel Signalling Load Event"},
        {"frmChannelSelection", PageStep::Load, "Channel Selection Load Event"},
        {"frmChannelSelection", PageStep::Save, "Channel Selection Form -> SaveData"},
        {"frmBirdieChannels", PageStep::Load, "Birdie Channels Load Event"},
        {"frmBirdieChannels", PageStep::Save, "SaveData - Birdie Channels"},
        {"frmBirdieChannels", PageStep::Revert, "RevertForm - Birdie Channels"},
        {"frmScanGroups", PageStep::Load, "Scan Groups Load Event"},
        {"frmScanGroups", PageStep::Save, "Scan Groups - SaveData"},
        {"frmScanGroups", PageStep::Revert, "Scan Groups - RevertForm"},
        {"frmPowerSaveFeatures", PageStep::Load, "Power Save Features Load Event"},
        {"frmPowerSaveFeatures", PageStep::Save, "Power Save Features - SaveData"},
        {"frmPowerSaveFeatures", PageStep::Revert, "Power Save Features - RevertForm"},
        {"frmDTMF", PageStep::Load, "DTMF Load Event"},
        {"frmDTMF", PageStep::Save, "DTMF - SaveData"},
        {"frmDTMF", PageStep::Revert, "DTMF - RevertForm"},
        {"frmDataParameters", PageStep::Load, "Data Param Load Event"},
        {"frmAlphaSymbols", PageStep::Load, "Alpha Symbols Load Event"},
        {"frmAlphaSymbols", PageStep::Save, "SaveData - Alpha Symbols"},
        {"frmAlphaSymbols", PageStep::Revert, "RevertForm - Alpha Symbols"},
        {"frmSelcall", PageStep::Load, "Selcall Ident Load Event"},
        {"frmSelcall", PageStep::Save, "Selcall - SaveData"},
        {"frmSelcall", PageStep::Revert, "Selcall - RevertForm"},
        {"frmSelcallControlStatusDefinitions", PageStep::Load, "Selcall Control Load Event"},
        {"frmSelcallControlStatusDefinitions", PageStep::Save, "Selcall Control Status Definitions - SaveData"},
        {"frmSelcallControlStatusDefinitions", PageStep::Revert, "Selcall Control Status Definitions - RevertForm"},
        {"frmSelcallRxDecodeSetup", PageStep::Load, "Selcall RxDecode Load Event"},
        {"frmSelcallRxDecodeSetup", PageStep::Save, "Selcall RxDecode - SaveData"},
        {"frmSelcallRxDecodeSetup", PageStep::Revert, "Selcall RxDecode - RevertForm"},
        {"frmSelcallEmergencySetup", PageStep::Load, "Selcall Emgency Load Event"},
        {"frmSelcallEmergencySetup", PageStep::Save, "Selcall Emergency - SaveData"},
        {"frmSelcallEmergencySetup", PageStep::Revert, "Selcall Emergency - RevertForm"},
        {"frmSelcallFeatures", PageStep::Load, "Selcall Features Load Event"},
        {"frmSelcallFeatures", PageStep::Save, "Selcall Features - SaveData"},
        {"frmSelcallFeatures", PageStep::Revert, "Selcall Features - RevertForm"},
        {"frmUserSelectableParameters", PageStep::Load, "User Selectable Params Load Event"},
        {"frmUserSelectableParameters", PageStep::Save, "User Select Param - SaveData"},
        {"frmUserSelectableParameters", PageStep::Revert, "User Select Param - RevertForm"},
        {"frmUserDefinedSelcalToneSet", PageStep::Load, "User Defined Selcall Tone Set Load Event"},
        {"frmUserDefinedSelcalToneSet", PageStep::Save, "User Defined Selcall Tone Set - SaveData"},
        {"frmUserDefinedSelcalToneSet", PageStep::Revert, "User Defined Selcall Tone Set - RevertForm"},
        {"frmUserDefinedMenu", PageStep::Save, "SaveAll"},
        {"frmUserDefinedMenu", PageStep::Revert, "RevertForm"},
        {"frmGeneralSettings", PageStep::Load, "General Options Load Event"},
        {"frmGeneralSettings", PageStep::Save, "General Options - SaveData"},
        {"frmGeneralSettings", PageStep::Revert, "General Options - RevertForm"},
        {"frmNetwork", PageStep::Load, "Network Ident Load Event"},
        {"frmNetwork", PageStep::Save, "Network - SaveData"},
        {"frmNetwork", PageStep::Revert, "Network - RevertForm"},
        {"frmEmergency", PageStep::Load, "Emergency Load Event"},
        {"frmEmergency", PageStep::Save, "Emergency - SaveData"},
        {"frmEmergency", PageStep::Revert, "Emergency - RevertForm"},
        {"frmMDC1200", PageStep::Load, "MDC1200 Ident Load Event"},
        {"frmMDC1200", PageStep::Save, "MDC1200 - SaveData"},
        {"frmMDC1200", PageStep::Revert, "MDC1200 - RevertForm"},
        {"frmMDC1200Decode", PageStep::Load, "MDC1200Decode Ident Load Event"},
        {"frmMDC1200Decode", PageStep::Save, "MDC1200Decode - SaveData"},
        {"frmMDC1200Decode", PageStep::Revert, "MDC1200Decode - RevertForm"},
        {"frmGStar", PageStep::Load, "GStar Ident Load Event"},
        {"frmGStar", PageStep::Save, "GStar - SaveData"},
        {"frmGStar", PageStep::Revert, "GStar - RevertForm"},
        {"frmTwoTone", PageStep::Load, "TwoTone Ident Load Event"},
        {"frmTwoTone", PageStep::Save, "TwoTone - SaveData"},
        {"frmTwoTone", PageStep::Revert, "TwoTone - RevertForm"},
    };
    // All the checking happens in this call: the test has no assertion of its own, so without it
    // the table would be built and the test would pass having compared nothing. The call receives
    // only the table, so a page or step that has no row is not asked for here. Rows are grouped by
    // page, in the order load, save, revert, which makes a missing step easy to spot when the
    // table is edited.
    kvtest::ExpectEachStepReportedWithItsText(steps);
}

} // namespace
