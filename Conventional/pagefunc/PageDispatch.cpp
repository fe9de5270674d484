// Page dispatch of the conventional program.
#include "pagefunc/PageDispatch.h"

#include "Globals.h"
#include "common/BusyState.h"
#include "pagefunc/CommonFunc.h"

namespace mavek {

app::PageProgram MavekPageProgram()
{
    app::PageProgram p;
    // One descriptor per page: number, window, tree caption and key, help
    // number, the location texts of its load, save and revert, its variant.
    using enum app::PageVariant;
    p.table = {
        {2, "frmSpecification", "Specifications", "Spec", false, 101000, "Spec Load Event",
         "Specification - SaveData", "Specification - RevertForm", SettingsKeepingValid},
        {3, "frmReceiveMonitor", "Receive Monitoring", "RecMon", false, 401000, "Receive Monitoring Load Event",
         "Receive Monitoring - SaveData", "Receive Monitoring - RevertForm"},
        {4, "frmTransmitterSetup", "Transmitter Setup", "TxSetup", false, 402000, "Transmitter Setup Load Event",
         "Transmitter Setup - SaveData", "Transmitter Setup - RevertForm", SettingsKeepingValid},
        {5, "frmKeySettings", "Key Settings", "Key", false, 104000, "Key Settings Load Event", "Key Settings - SaveData",
         "Key Settings - RevertForm"},
        {6, "frmSubSigSet", "Subaudible Signalling", "SubSig", false, 400000, "Sub Sig Load Event", "Sub Sig - SaveData",
         "Sub Sig - RevertForm"},
        {7, "frmChannels", "Channels", "Channels", false, 404000, "Channels Load Event", "Channels Form -> SaveData",
         "Channels Form -> RevertForm", Grid},
        {8, "frmChannelSignallingPresets", "Channel Signalling", "ChannelSig", false, 407000,
         "Channel Signalling Load Event", "Channel Signalling Presets - SaveData",
         "Channel Signalling Presets - RevertForm", ArrayGrid},
        {9, "frmChannelSelection", "Channel Selection", "ChannelSelection", false, 421000,
         "Channel Selection Load Event", "Channel Selection Form -> SaveData", "Channel Selection Form -> RevertForm"},
        {10, "frmBirdieChannels", "Birdie Channels", "Birdie", false, 405000, "Birdie Channels Load Event",
         "SaveData - Birdie Channels", "RevertForm - Birdie Channels", Grid},
        {11, "frmScanGroups", "Scan Groups", "Scan", false, 406000, "Scan Groups Load Event", "Scan Groups - SaveData",
         "Scan Groups - RevertForm", Grid},
        {12, "frmPowerSaveFeatures", "Power Save Features", "PowerSave", false, 102000, "Power Save Features Load Event",
         "Power Save Features - SaveData", "Power Save Features - RevertForm"},
        {13, "frmDTMF", "DTMF", "DTMF", false, 103000, "DTMF Load Event", "DTMF - SaveData", "DTMF - RevertForm",
         ArrayGrid},
        {14, "frmDataParameters", "Data Parameters", "Data", false, 105000, "Data Param Load Event", "Data Param - SaveData",
         "Data Param - RevertForm"},
        {16, "frmAlphaSymbols", "Address Book", "Alpha", false, 403000, "Alpha Symbols Load Event",
         "SaveData - Alpha Symbols", "RevertForm - Alpha Symbols", ArrayGridAwareOfRevertAndClose},
        {17, "frmSelcall", "Identity & Setup", "Ident", false, 408000, "Selcall Ident Load Event", "Selcall - SaveData",
         "Selcall - RevertForm", Record},
        {18, "frmSelcallControlStatusDefinitions", "Control Status", "Control", false, 412000,
         "Selcall Control Load Event", "Selcall Control Status Definitions - SaveData",
         "Selcall Control Status Definitions - RevertForm", ArrayGrid},
        {19, "frmSelcallRxDecodeSetup", "Rx Decode Setup", "RxDecode", false, 411000, "Selcall RxDecode Load Event",
         "Selcall RxDecode - SaveData", "Selcall RxDecode - RevertForm"},
        {20, "frmSelcallEmergencySetup", "Emergency", "SelcallEmergency", false, 410000, "Selcall Emgency Load Event",
         "Selcall Emergency - SaveData", "Selcall Emergency - RevertForm"},
        {21, "frmSelcallFeatures", "Features", "Features", false, 409000, "Selcall Features Load Event",
         "Selcall Features - SaveData", "Selcall Features - RevertForm"},
        {22, "frmUserSelectableParameters", "User Selectable", "User", false, 106000, "User Selectable Params Load Event",
         "User Select Param - SaveData", "User Select Param - RevertForm", SettingsKeepingValid},
        {23, "frmUserDefinedSelcalToneSet", "Custom Tone Set", "UserTones", false, 413000,
         "User Defined Selcall Tone Set Load Event", "User Defined Selcall Tone Set - SaveData",
         "User Defined Selcall Tone Set - RevertForm"},
        {24, "frmUserDefinedMenu", "User Defined Menu", "Menu", false, 107000, "Form_Load", "SaveAll", "RevertForm",
         SettingsKeepingValid},
        {25, "frmGeneralSettings", "General Options", "GenOptions", false, 422000, "General Options Load Event",
         "General Options - SaveData", "General Options - RevertForm", Settings},
        {26, "frmNetwork", "Basic Settings", "NetworkIdent", false, 426000, "Network Ident Load Event",
         "Network - SaveData", "Network - RevertForm", Record},
        {27, "frmEmergency", "Emergency", "NetworkEmergency", false, 427000, "Emergency Load Event",
         "Emergency - SaveData", "Emergency - RevertForm", RecordBrowse},
        {28, "frmMDC1200", "Identity & Setup", "MDC1200Setup", false, 423000, "MDC1200 Ident Load Event",
         "MDC1200 - SaveData", "MDC1200 - RevertForm", Record},
        {29, "frmMDC1200Decode", "Rx Decode Setup", "MDC1200Decode", false, 428000, "MDC1200Decode Ident Load Event",
         "MDC1200Decode - SaveData", "MDC1200Decode - RevertForm", ArrayGrid},
        {30, "frmGStar", "G-Star", "GStar", false, 424000, "GStar Ident Load Event", "GStar - SaveData",
         "GStar - RevertForm", Record},
        {31, "frmTwoTone", "Two-Tone", "TwoTone", false, 425000, "TwoTone Ident Load Event", "TwoTone - SaveData",
         "TwoTone - RevertForm", RecordAwareOfRevertAndClose},
    };
    p.fitsPageWindows = true;
    p.placeInFrame = app::PlaceInFrame;
    p.setNodeImage = app::SetTreeNodeImage;
    p.loadAtBoundary = [](const std::function<void()>& load) { AtBoundary(QStringLiteral("Form_Load"), load); };
    return p;
}

} // namespace mavek
