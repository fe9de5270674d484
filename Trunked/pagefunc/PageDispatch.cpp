// Page dispatch of the trunked program: the suite's, over the pages 2 to
// 25; with no page open (1) the dispatchers declare the page valid, other
// numbers do nothing. A page window keeps the page as the previous page.
#include "pagefunc/PageDispatch.h"

#include "Globals.h"
#include "common/BusyState.h"
#include "func/CommonFunc.h"
#include "func/PageFunc.h"

namespace ralun {

app::PageProgram RalunPageProgram()
{
    app::PageProgram p;
    p.table = {
        {.page = 2, .window = "frmSpecification", .caption = "Specifications", .key = "Spec", .helpId = 101000,
         .loadText = "Specifications Form - Load Event", .saveText = "Specification - SaveData",
         .revertText = "Specification - RevertForm", .quietLoad = true},
        {.page = 3, .window = "frmGeneralSettings", .caption = "General Options", .key = "GenOptions", .helpId = 422000,
         .loadText = "General Options Load Event", .saveText = "General Options - SaveData",
         .revertText = "General Options - RevertForm", .imageOnly = true},
        {.page = 4, .window = "frmTrunkedChannels", .caption = "Trk Chan Blocks", .key = "TrunkChannels",
         .helpId = 500000, .loadText = "Trunked Channel Blocks Load Event",
         .saveText = "Trunked Channel Blocks Form - SaveData", .revertText = "Trunked Channel Blocks Form - RevertForm",
         .variant = app::PageVariant::ArrayGrid},
        {.page = 5, .window = "frmNetworkIdentity", .caption = "Network Identity", .key = "NetworkIdentity",
         .loadText = "Network Identity Form - FormLoad Event ", .saveText = "Network Identity Form - SaveData",
         .revertText = "Network Identity Form - RevertForm", .variant = app::PageVariant::ArrayGrid},
        {.page = 6, .window = "frmNetworkParameters", .caption = "Network Params", .key = "NetworkParameters",
         .loadText = "Network Parameters Load Event", .saveText = "Network Parameters Form - SaveData",
         .revertText = "Network Parameters Form - RevertForm"},
        {.page = 7, .window = "frmHuntingParameters", .caption = "Hunting Params", .key = "Hunt", .helpId = 503000,
         .loadText = "Hunting Parameters Load Event", .saveText = "Hunting Parameters Form - SaveData",
         .revertText = "Hunting Parameters Form - RevertForm"},
        {.page = 8, .window = "frmDiagnostics", .caption = "Diagnostics", .key = "Diag",
         .loadText = "Diagnostics Load Event", .saveText = "Diagnostics Form - SaveData",
         .revertText = "Diagnostics Form - RevertForm", .variant = app::PageVariant::SettingsKeepingValid,
         .quietLoad = true},
        {.page = 9, .window = "frmFleetID", .caption = "Fleet Identity", .key = "FltID", .helpId = 505000,
         .loadText = "Fleet Identity Load Event", .saveText = "Fleet ID Form - SaveData",
         .revertText = "Fleet ID Form - RevertForm", .variant = app::PageVariant::Grid},
        {.page = 10, .window = "frmFleetPara", .caption = "Fleet Parameters", .key = "FltPara", .helpId = 506000,
         .loadText = "Fleet Parameters Load Event", .saveText = "Fleet Parameters Form - SaveData",
         .revertText = "Fleet Parameters Form - RevertForm", .variant = app::PageVariant::SettingsKeepingValid},
        {.page = 11, .window = "frmConventionalChannels", .caption = "Conv Channels", .key = "ConvChannels",
         .helpId = 507000, .loadText = "Conventional Channels Load Event",
         .saveText = "Conventional Channels Form - SaveData", .revertText = "Conventional Channels Form - RevertForm",
         .variant = app::PageVariant::Grid},
        {.page = 12, .window = "frmDTMF", .caption = "DTMF Parameters", .key = "DTMF", .helpId = 103000,
         .loadText = "DTMF Load Event", .saveText = "DTMF Form - SaveData", .revertText = "DTMF Form - RevertForm"},
        {.page = 13, .window = "frmRadioUnitID", .caption = "Radio Unit ID", .key = "RadioUID", .helpId = 508000,
         .loadText = "Radio Unit ID Load Event", .saveText = "Radio Unit ID Form - SaveData",
         .revertText = "Radio Unit ID Form - RevertForm", .variant = app::PageVariant::Grid},
        {.page = 14, .window = "frmSelectiveScan", .caption = "Selective Scan", .key = "Scan", .helpId = 517000,
         .loadText = "Selective Scan Load Event", .saveText = "Selective Scan Form - SaveData",
         .revertText = "Selective Scan Form - RevertForm", .keepsImageOnSwitch = true},
        {.page = 15, .window = "frmAcquisition", .caption = "Acquisition Data", .key = "AcqData", .helpId = 509000,
         .loadText = "Acquisition Load Event", .saveText = "Acquisition Form - SaveData",
         .revertText = "Acquisition Form - RevertForm"},
        {.page = 16, .window = "frmPresetCalls", .caption = "Preset Calls", .key = "Preset", .helpId = 510000,
         .loadText = "Preset Calls Load Event", .saveText = "Preset Calls Form - SaveData",
         .revertText = "Preset Calls Form - RevertForm", .variant = app::PageVariant::ArrayGrid},
        {.page = 17, .window = "frmLookup", .caption = "5 Digit Lookup", .key = "Lookup", .helpId = 511000,
         .loadText = "Lookup Load Event", .saveText = "Five Digit Lookup Form - SaveData",
         .revertText = "Five Digit Lookup Form - RevertForm", .variant = app::PageVariant::SettingsKeepingValid},
        {.page = 18, .window = "frmCallOptions", .caption = "Call Options", .key = "Call", .helpId = 512000,
         .loadText = "Call Options Load Event", .saveText = "Call Options Form - SaveData",
         .revertText = "Call Options Form - RevertForm"},
        {.page = 19, .window = "frmEmergencyOptions", .caption = "SOS Options", .key = "Emergency", .helpId = 516000,
         .loadText = "Emergency Options Load Event", .saveText = "Emergency Options Form - SaveData",
         .revertText = "Emergency Options Form - RevertForm", .quietLoad = true, .keepsImageOnSwitch = true},
        {.page = 20, .window = "frmKeySettings", .caption = "Key Settings", .key = "Key", .helpId = 104000,
         .loadText = "Key Settings Load Event", .saveText = "Key Settings Form - SaveData",
         .revertText = "Key Settings Form - RevertForm"},
        {.page = 21, .window = "frmUserSelectableParameters", .caption = "User Selectable", .key = "Menu",
         .helpId = 106000, .loadText = "User Selectable Parameters Load Event",
         .saveText = "User Select Param Form - SaveData", .revertText = "User Select Param Form - RevertForm",
         .quietLoad = true},
        {.page = 22, .window = "frmRadioMenu", .caption = "User Defined Menu", .key = "RadioMenu",
         .loadText = "Radio Menu Load Event", .saveText = "Radio Menu Form - SaveAll",
         .variant = app::PageVariant::SettingsKeepingValid, .imageOnly = true},
        {.page = 23, .window = "frmStatusLabels", .caption = "Status Labels", .key = "StatusLabels", .helpId = 513000,
         .loadText = "Status Labels Form_Load ", .saveText = "Status Labels Form - SaveData",
         .revertText = "Status Labels Form - RevertForm", .variant = app::PageVariant::ArrayGrid,
         .keepsImageOnSwitch = true},
        {.page = 24, .window = "frmShortDataMessages", .caption = "Short Data Messages", .key = "SDM",
         .loadText = "Short Data Messages FormLoad", .saveText = "Short Data Messages Form - SaveData",
         .revertText = "Short Data Messages Form - RevertForm", .keepsImageOnSwitch = true},
        {.page = 25, .window = "frmDolvDataProtocol", .caption = "Dolv Data Protocol", .key = "VDP", .helpId = 516000,
         .loadText = "Dolv Data Protocol Form - Load Event", .saveText = "Dolv Data Protocol Form - SaveData",
         .revertText = "Dolv Data Protocol Form - RevertForm", .quietLoad = true},
    };
    p.noPageIsValid = true;
    p.fitsPageWindows = true;
    p.placeInFrame = app::PlaceInFrame;
    p.setNodeImage = app::SetTreeNodeImage;
    // A page's save and revert tick it for the network it was on.
    p.tickPage = [](int32_t page, int image) {
        if (g_CurrentNetwork >= 1 && g_CurrentNetwork <= kMaxNetworks && page >= 1 && page <= kPageIds)
            g_PageTicks[static_cast<size_t>(g_CurrentNetwork)][static_cast<size_t>(page)] = static_cast<int16_t>(image);
    };
    // A load run from the show event has no caller to take its failure: it
    // is reported in every run.
    p.loadAtBoundary = [](const std::function<void()>& load) {
        TrappedVoid(QStringLiteral("Form_Load"), load, true);
    };
    return p;
}

} // namespace ralun
