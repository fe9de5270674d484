// Page dispatch of the conventional program.
#include "pagefunc/PageDispatch.h"

#include "Globals.h"
#include "common/BusyState.h"
#include "func/CommonFunc.h"

namespace mavek {

// Builds the descriptor afresh at each call and returns it by value, so a caller that changes its
// copy does not affect a later call. It has two parts: the table, which is plain data about the
// pages, and the function members, through which the suite's dispatcher reaches the frame, the
// tree and the error boundary. A new page needs a row here. The page and help numbers also stand
// in the rows of pages/PageTraits.cpp for the pages listed there, so a number changed in one place
// has to change in the other.
app::PageProgram MavekPageProgram()
{
    // The descriptor starts with its defaults and is then filled member by member, so whatever is
    // not assigned below keeps the value that app::PageProgram gives it.
    app::PageProgram p;
    // One descriptor per page: number, window, tree caption and key, help
    // number, the location texts of its load, save and revert, its variant.
    using enum app::PageVariant;
    // The key tells pages apart, not the caption: "Emergency" is the caption of pages 20 and 27,
    // with the keys SelcallEmergency and NetworkEmergency, and "Identity & Setup" and "Rx Decode
    // Setup" occur twice as well. Keys and page numbers must therefore stay unique. Number 15 has
    // no row, and the numbers after it are not closed up, because pages are looked up by number
    // elsewhere. The location texts follow no common pattern ("Channels Form -> SaveData",
    // "SaveData - Birdie Channels", "SaveAll"), so they are written out and cannot be derived from
    // the caption. A row without a variant takes the default of its type.
    p.table = {
        {.page = 2, .window = "frmSpecification", .caption = "Specifications", .key = "Spec", .helpId = 101000,
         .loadText = "Spec Load Event", .saveText = "Specification - SaveData",
         .revertText = "Specification - RevertForm", .variant = SettingsKeepingValid},
        {.page = 3, .window = "frmReceiveMonitor", .caption = "Receive Monitoring", .key = "RecMon", .helpId = 401000,
         .loadText = "Receive Monitoring Load Event", .saveText = "Receive Monitoring - SaveData",
         .revertText = "Receive Monitoring - RevertForm"},
        {.page = 4, .window = "frmTransmitterSetup", .caption = "Transmitter Setup", .key = "TxSetup", .helpId = 402000,
         .loadText = "Transmitter Setup Load Event", .saveText = "Transmitter Setup - SaveData",
         .revertText = "Transmitter Setup - RevertForm", .variant = SettingsKeepingValid},
        {.page = 5, .window = "frmKeySettings", .caption = "Key Settings", .key = "Key", .helpId = 104000,
         .loadText = "Key Settings Load Event", .saveText = "Key Settings - SaveData",
         .revertText = "Key Settings - RevertForm"},
        {.page = 6, .window = "frmSubSigSet", .caption = "Subaudible Signalling", .key = "SubSig", .helpId = 400000,
         .loadText = "Sub Sig Load Event", .saveText = "Sub Sig - SaveData", .revertText = "Sub Sig - RevertForm"},
        {.page = 7, .window = "frmChannels", .caption = "Channels", .key = "Channels", .helpId = 404000,
         .loadText = "Channels Load Event", .saveText = "Channels Form -> SaveData",
         .revertText = "Channels Form -> RevertForm", .variant = Grid},
        {.page = 8, .window = "frmChannelSignallingPresets", .caption = "Channel Signalling", .key = "ChannelSig",
         .helpId = 407000, .loadText = "Channel Signalling Load Event",
         .saveText = "Channel Signalling Presets - SaveData", .revertText = "Channel Signalling Presets - RevertForm",
         .variant = ArrayGrid},
        {.page = 9, .window = "frmChannelSelection", .caption = "Channel Selection", .key = "ChannelSelection",
         .helpId = 421000, .loadText = "Channel Selection Load Event", .saveText = "Channel Selection Form -> SaveData",
         .revertText = "Channel Selection Form -> RevertForm"},
        {.page = 10, .window = "frmBirdieChannels", .caption = "Birdie Channels", .key = "Birdie", .helpId = 405000,
         .loadText = "Birdie Channels Load Event", .saveText = "SaveData - Birdie Channels",
         .revertText = "RevertForm - Birdie Channels", .variant = Grid},
        {.page = 11, .window = "frmScanGroups", .caption = "Scan Groups", .key = "Scan", .helpId = 406000,
         .loadText = "Scan Groups Load Event", .saveText = "Scan Groups - SaveData",
         .revertText = "Scan Groups - RevertForm", .variant = Grid},
        {.page = 12, .window = "frmPowerSaveFeatures", .caption = "Power Save Features", .key = "PowerSave",
         .helpId = 102000, .loadText = "Power Save Features Load Event", .saveText = "Power Save Features - SaveData",
         .revertText = "Power Save Features - RevertForm"},
        {.page = 13, .window = "frmDTMF", .caption = "DTMF", .key = "DTMF", .helpId = 103000,
         .loadText = "DTMF Load Event", .saveText = "DTMF - SaveData", .revertText = "DTMF - RevertForm",
         .variant = ArrayGrid},
        {.page = 14, .window = "frmDataParameters", .caption = "Data Parameters", .key = "Data", .helpId = 105000,
         .loadText = "Data Param Load Event", .saveText = "Data Param - SaveData",
         .revertText = "Data Param - RevertForm"},
        {.page = 16, .window = "frmAlphaSymbols", .caption = "Address Book", .key = "Alpha", .helpId = 403000,
         .loadText = "Alpha Symbols Load Event", .saveText = "SaveData - Alpha Symbols",
         .revertText = "RevertForm - Alpha Symbols", .variant = ArrayGridAwareOfRevertAndClose},
        {.page = 17, .window = "frmSelcall", .caption = "Identity & Setup", .key = "Ident", .helpId = 408000,
         .loadText = "Selcall Ident Load Event", .saveText = "Selcall - SaveData", .revertText = "Selcall - RevertForm",
         .variant = Record},
        {.page = 18, .window = "frmSelcallControlStatusDefinitions", .caption = "Control Status", .key = "Control",
         .helpId = 412000, .loadText = "Selcall Control Load Event",
         .saveText = "Selcall Control Status Definitions - SaveData",
         .revertText = "Selcall Control Status Definitions - RevertForm", .variant = ArrayGrid},
        {.page = 19, .window = "frmSelcallRxDecodeSetup", .caption = "Rx Decode Setup", .key = "RxDecode",
         .helpId = 411000, .loadText = "Selcall RxDecode Load Event", .saveText = "Selcall RxDecode - SaveData",
         .revertText = "Selcall RxDecode - RevertForm"},
        {.page = 20, .window = "frmSelcallEmergencySetup", .caption = "Emergency", .key = "SelcallEmergency",
         .helpId = 410000, .loadText = "Selcall Emgency Load Event", .saveText = "Selcall Emergency - SaveData",
         .revertText = "Selcall Emergency - RevertForm"},
        {.page = 21, .window = "frmSelcallFeatures", .caption = "Features", .key = "Features", .helpId = 409000,
         .loadText = "Selcall Features Load Event", .saveText = "Selcall Features - SaveData",
         .revertText = "Selcall Features - RevertForm"},
        {.page = 22, .window = "frmUserSelectableParameters", .caption = "User Selectable", .key = "User",
         .helpId = 106000, .loadText = "User Selectable Params Load Event", .saveText = "User Select Param - SaveData",
         .revertText = "User Select Param - RevertForm", .variant = SettingsKeepingValid},
        {.page = 23, .window = "frmUserDefinedSelcalToneSet", .caption = "Custom Tone Set", .key = "UserTones",
         .helpId = 413000, .loadText = "User Defined Selcall Tone Set Load Event",
         .saveText = "User Defined Selcall Tone Set - SaveData",
         .revertText = "User Defined Selcall Tone Set - RevertForm"},
        {.page = 24, .window = "frmUserDefinedMenu", .caption = "User Defined Menu", .key = "Menu", .helpId = 107000,
         .loadText = "Form_Load", .saveText = "SaveAll", .revertText = "RevertForm", .variant = SettingsKeepingValid},
        {.page = 25, .window = "frmGeneralSettings", .caption = "General Options", .key = "GenOptions",
         .helpId = 422000, .loadText = "General Options Load Event", .saveText = "General Options - SaveData",
         .revertText = "General Options - RevertForm"},
        {.page = 26, .window = "frmNetwork", .caption = "Basic Settings", .key = "NetworkIdent", .helpId = 426000,
         .loadText = "Network Ident Load Event", .saveText = "Network - SaveData", .revertText = "Network - RevertForm",
         .variant = Record},
        {.page = 27, .window = "frmEmergency", .caption = "Emergency", .key = "NetworkEmergency", .helpId = 427000,
         .loadText = "Emergency Load Event", .saveText = "Emergency - SaveData", .revertText = "Emergency - RevertForm",
         .variant = RecordBrowse},
        {.page = 28, .window = "frmMDC1200", .caption = "Identity & Setup", .key = "MDC1200Setup", .helpId = 423000,
         .loadText = "MDC1200 Ident Load Event", .saveText = "MDC1200 - SaveData", .revertText = "MDC1200 - RevertForm",
         .variant = Record},
        {.page = 29, .window = "frmMDC1200Decode", .caption = "Rx Decode Setup", .key = "MDC1200Decode",
         .helpId = 428000, .loadText = "MDC1200Decode Ident Load Event", .saveText = "MDC1200Decode - SaveData",
         .revertText = "MDC1200Decode - RevertForm", .variant = ArrayGrid},
        {.page = 30, .window = "frmGStar", .caption = "G-Star", .key = "GStar", .helpId = 424000,
         .loadText = "GStar Ident Load Event", .saveText = "GStar - SaveData", .revertText = "GStar - RevertForm",
         .variant = Record},
        {.page = 31, .window = "frmTwoTone", .caption = "Two-Tone", .key = "TwoTone", .helpId = 425000,
         .loadText = "TwoTone Ident Load Event", .saveText = "TwoTone - SaveData", .revertText = "TwoTone - RevertForm",
         .variant = RecordAwareOfRevertAndClose},
    };
    // The fields of the rows above are designated initializers, which C++ requires in the order of
    // their declaration; a new row has to keep the sequence from page to variant, though it may
    // leave fields out. The help number of a page is also the base for the numbers of its parts:
    // page 16 has 403000, and the columns of its grid in frmAlphaSymbols.cpp use 403001 to 403005.
    p.fitsPageWindows = true;
    // Placing a window and setting a tree image need nothing from this program, so the suite's own
    // functions are assigned directly, without a wrapper.
    p.placeInFrame = app::PlaceInFrame;
    p.setNodeImage = app::SetTreeNodeImage;
    // This one needs a lambda because AtBoundary also takes a name, which the hook's signature
    // does not carry. The name is "Form_Load" for whichever page is loading; the text that tells
    // the pages apart is the loadText of the row. The lambda captures nothing and passes the load
    // function on by reference, so it depends on no state of this function after the return.
    p.loadAtBoundary = [](const std::function<void()>& load) { AtBoundary(QStringLiteral("Form_Load"), load); };
    return p;
}

} // namespace mavek
