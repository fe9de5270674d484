// Page dispatch of the trunked program: the suite's, over the pages 2 to
// 25; with no page open (1) the dispatchers declare the page valid, other
// numbers do nothing. A page window keeps the page as the previous page.
#include "data/PageDispatch.h"

#include "Globals.h"
#include "data/CommonFunc.h"
#include "data/PageFunc.h"
#include "shell/FrameWindow.h"

namespace ralun {

app::PageProgram RalunPageProgram()
{
    app::PageProgram p;
    p.table = {
        {2, "frmSpecification", "Specifications", "Spec"},
        {3, "frmGeneralSettings", "General Options", "GenOptions"},
        {4, "frmTrunkedChannels", "Trk Chan Blocks", "TrunkChannels"},
        {5, "frmNetworkIdentity", "Network Identity", "NetworkIdentity"},
        {6, "frmNetworkParameters", "Network Params", "NetworkParameters"},
        {7, "frmHuntingParameters", "Hunting Params", "Hunt"},
        {8, "frmDiagnostics", "Diagnostics", "Diag"},
        {9, "frmFleetID", "Fleet Identity", "FltID"},
        {10, "frmFleetPara", "Fleet Parameters", "FltPara"},
        {11, "frmConventionalChannels", "Conv Channels", "ConvChannels"},
        {12, "frmDTMF", "DTMF Parameters", "DTMF"},
        {13, "frmRadioUnitID", "Radio Unit ID", "RadioUID"},
        {14, "frmSelectiveScan", "Selective Scan", "Scan"},
        {15, "frmAcquisition", "Acquisition Data", "AcqData"},
        {16, "frmPresetCalls", "Preset Calls", "Preset"},
        {17, "frmLookup", "5 Digit Lookup", "Lookup"},
        {18, "frmCallOptions", "Call Options", "Call"},
        {19, "frmEmergencyOptions", "SOS Options", "Emergency"},
        {20, "frmKeySettings", "Key Settings", "Key"},
        {21, "frmUserSelectableParameters", "User Selectable", "Menu"},
        {22, "frmRadioMenu", "User Defined Menu", "RadioMenu"},
        {23, "frmStatusLabels", "Status Labels", "StatusLabels"},
        {24, "frmShortDataMessages", "Short Data Messages", "SDM"},
        {25, "frmDolvDataProtocol", "Dolv Data Protocol", "VDP"},
    };
    p.currentPage = &g_CurrentPage;
    p.formValid = &g_FormValid;
    p.suppressMessages = &g_SuppressMessages;
    p.currentNodeIndex = &g_CurrentNodeIndex;
    p.previousPage = &g_PreviousPage;
    p.noPageIsValid = true;
    p.placeInFrame = [](app::PageForm* window) {
        if (frmMDI* frame = MDIForm())
            frame->AddChildWindow(window, Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    };
    p.setNodeImage = [](int16_t node, int image) { SetPageTreeNodeImage(node, image); };
    // A load run from the show event has no caller to take its failure: it
    // is reported in every run.
    p.loadAtBoundary = [](const std::function<void()>& load) {
        TrappedVoid(QStringLiteral("Form_Load"), load, true);
    };
    return p;
}

} // namespace ralun
