// Page dispatch of the conventional program.
#include "pagefunc/PageDispatch.h"

#include "Globals.h"
#include "pagefunc/CommonFunc.h"
#include "shell/FrameWindow.h"
#include "shell/PageTreeWindow.h"

namespace mavek {

app::PageProgram MavekPageProgram()
{
    app::PageProgram p;
    p.table = {
        {2, "frmSpecification", "Specifications", "Spec"},
        {3, "frmReceiveMonitor", "Receive Monitoring", "RecMon"},
        {4, "frmTransmitterSetup", "Transmitter Setup", "TxSetup"},
        {5, "frmKeySettings", "Key Settings", "Key"},
        {6, "frmSubSigSet", "Subaudible Signalling", "SubSig"},
        {7, "frmChannels", "Channels", "Channels"},
        {8, "frmChannelSignallingPresets", "Channel Signalling", "ChannelSig"},
        {9, "frmChannelSelection", "Channel Selection", "ChannelSelection"},
        {10, "frmBirdieChannels", "Birdie Channels", "Birdie"},
        {11, "frmScanGroups", "Scan Groups", "Scan"},
        {12, "frmPowerSaveFeatures", "Power Save Features", "PowerSave"},
        {13, "frmDTMF", "DTMF", "DTMF"},
        {14, "frmDataParameters", "Data Parameters", "Data"},
        {16, "frmAlphaSymbols", "Address Book", "Alpha"},
        {17, "frmSelcall", "Identity & Setup", "Ident"},
        {18, "frmSelcallControlStatusDefinitions", "Control Status", "Control"},
        {19, "frmSelcallRxDecodeSetup", "Rx Decode Setup", "RxDecode"},
        {20, "frmSelcallEmergencySetup", "", ""},
        {21, "frmSelcallFeatures", "Features", "Features"},
        {22, "frmUserSelectableParameters", "User Selectable", "User"},
        {23, "frmUserDefinedSelcalToneSet", "Custom Tone Set", "UserTones"},
        {24, "frmUserDefinedMenu", "User Defined Menu", "Menu"},
        {25, "frmGeneralSettings", "General Options", "GenOptions"},
        {26, "frmNetwork", "Basic Settings", "NetworkIdent"},
        {27, "frmEmergency", "Emergency", "NetworkEmergency"},
        {28, "frmMDC1200", "Identity & Setup", "MDC1200Setup"},
        {29, "frmMDC1200Decode", "Rx Decode Setup", "MDC1200Decode"},
        {30, "frmGStar", "G-Star", "GStar"},
        {31, "frmTwoTone", "Two-Tone", "TwoTone"},
    };
    p.currentPage = &g_CurrentPage;
    p.formValid = &g_FormValid;
    p.suppressMessages = &g_SuppressMessages;
    p.revertAndClose = &g_RevertAndClose;
    p.currentNodeIndex = &g_CurrentNodeIndex;
    p.placeInFrame = [](app::PageForm* window) {
        if (frmMDI* frame = MDIForm())
            frame->AddChildWindow(window, Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    };
    p.setNodeImage = [](int16_t node, int image) {
        if (frmMain* tree = LoadedMainForm())
            tree->SetNodeImage(node, image);
    };
    p.loadAtBoundary = [](const std::function<void()>& load) { AtBoundary(QStringLiteral("Form_Load"), load); };
    return p;
}

} // namespace mavek
