// Page dispatch of the trunked program: the suite's, over the pages 2 to
// 25; with no page open (1) the dispatchers declare the page valid, other
// numbers do nothing. A page window keeps the page as the previous page.
#include "pagefunc/PageDispatch.h"

#include "Globals.h"
#include "common/BusyState.h"
#include "pagefunc/CommonFunc.h"
#include "pagefunc/PageFunc.h"

namespace ralun {

app::PageProgram RalunPageProgram()
{
    app::PageProgram p;
    p.table = {
        {.page = 2, .window = "frmSpecification", .caption = "Specifications", .key = "Spec", .helpId = 101000,
         .loadText = "Specifications Form - Load Event", .saveText = "Specification - SaveData",
         .revertText = "Specification - RevertForm", .quietLoad = true},
        {3, "frmGeneralSettings", "General Options", "GenOptions", false, 422000, "General Options Load Event",
         "General Options - SaveData", "General Options - RevertForm", app::PageVariant::Settings, true},
        {4, "frmTrunkedChannels", "Trk Chan Blocks", "TrunkChannels", false, 500000,
         "Trunked Channel Blocks Load Event", "Trunked Channel Blocks Form - SaveData",
         "Trunked Channel Blocks Form - RevertForm", app::PageVariant::ArrayGrid},
        {5, "frmNetworkIdentity", "Network Identity", "NetworkIdentity", false, 0,
         "Network Identity Form - FormLoad Event ", "Network Identity Form - SaveData",
         "Network Identity Form - RevertForm", app::PageVariant::ArrayGrid},
        {6, "frmNetworkParameters", "Network Params", "NetworkParameters", false, 0, "Network Parameters Load Event",
         "Network Parameters Form - SaveData", "Network Parameters Form - RevertForm"},
        {7, "frmHuntingParameters", "Hunting Params", "Hunt", false, 503000, "Hunting Parameters Load Event",
         "Hunting Parameters Form - SaveData", "Hunting Parameters Form - RevertForm"},
        {.page = 8, .window = "frmDiagnostics", .caption = "Diagnostics", .key = "Diag",
         .loadText = "Diagnostics Load Event", .saveText = "Diagnostics Form - SaveData",
         .revertText = "Diagnostics Form - RevertForm", .variant = app::PageVariant::SettingsKeepingValid,
         .quietLoad = true},
        {9, "frmFleetID", "Fleet Identity", "FltID", false, 505000, "Fleet Identity Load Event", "Fleet ID Form - SaveData",
         "Fleet ID Form - RevertForm", app::PageVariant::Grid},
        {10, "frmFleetPara", "Fleet Parameters", "FltPara", false, 506000, "Fleet Parameters Load Event",
         "Fleet Parameters Form - SaveData", "Fleet Parameters Form - RevertForm", app::PageVariant::SettingsKeepingValid},
        {11, "frmConventionalChannels", "Conv Channels", "ConvChannels", false, 507000,
         "Conventional Channels Load Event", "Conventional Channels Form - SaveData",
         "Conventional Channels Form - RevertForm", app::PageVariant::Grid},
        {12, "frmDTMF", "DTMF Parameters", "DTMF", false, 103000, "DTMF Load Event", "DTMF Form - SaveData",
         "DTMF Form - RevertForm"},
        {13, "frmRadioUnitID", "Radio Unit ID", "RadioUID", false, 508000, "Radio Unit ID Load Event",
         "Radio Unit ID Form - SaveData", "Radio Unit ID Form - RevertForm", app::PageVariant::Grid},
        {.page = 14, .window = "frmSelectiveScan", .caption = "Selective Scan", .key = "Scan", .helpId = 517000,
         .loadText = "Selective Scan Load Event", .saveText = "Selective Scan Form - SaveData",
         .revertText = "Selective Scan Form - RevertForm", .keepsImageOnSwitch = true},
        {15, "frmAcquisition", "Acquisition Data", "AcqData", false, 509000, "Acquisition Load Event",
         "Acquisition Form - SaveData", "Acquisition Form - RevertForm"},
        {16, "frmPresetCalls", "Preset Calls", "Preset", false, 510000, "Preset Calls Load Event",
         "Preset Calls Form - SaveData", "Preset Calls Form - RevertForm", app::PageVariant::ArrayGrid},
        {17, "frmLookup", "5 Digit Lookup", "Lookup", false, 511000, "Lookup Load Event",
         "Five Digit Lookup Form - SaveData", "Five Digit Lookup Form - RevertForm",
         app::PageVariant::SettingsKeepingValid},
        {18, "frmCallOptions", "Call Options", "Call", false, 512000, "Call Options Load Event",
         "Call Options Form - SaveData", "Call Options Form - RevertForm"},
        {.page = 19, .window = "frmEmergencyOptions", .caption = "SOS Options", .key = "Emergency", .helpId = 516000,
         .loadText = "Emergency Options Load Event", .saveText = "Emergency Options Form - SaveData",
         .revertText = "Emergency Options Form - RevertForm", .quietLoad = true, .keepsImageOnSwitch = true},
        {20, "frmKeySettings", "Key Settings", "Key", false, 104000, "Key Settings Load Event",
         "Key Settings Form - SaveData", "Key Settings Form - RevertForm"},
        {.page = 21, .window = "frmUserSelectableParameters", .caption = "User Selectable", .key = "Menu",
         .helpId = 106000, .loadText = "User Selectable Parameters Load Event",
         .saveText = "User Select Param Form - SaveData", .revertText = "User Select Param Form - RevertForm",
         .quietLoad = true},
        {22, "frmRadioMenu", "User Defined Menu", "RadioMenu", false, 0, "Radio Menu Load Event",
         "Radio Menu Form - SaveAll", "", app::PageVariant::SettingsKeepingValid, true},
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
