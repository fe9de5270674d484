// Page dispatch of the calibration program.
#include "shell/PageDispatch.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "shell/BusyState.h"
#include "shell/FrameWindow.h"
#include "shell/PageTreeWindow.h"

namespace vesko {

namespace {

app::PageProgram program()
{
    app::PageProgram p;
    p.table = {
        {Page::Specification, "frmSpecification", "Specifications", "Specifications", true},
        {Page::Battery, "frmBattery", "Battery Thresholds", "BatteryThresholds"},
        {Page::PABias, "frmPABias", "PA Bias Calibration", "PABias"},
        {Page::TCXO, "frmTCXO", "TCXO Calibration", "TCXO"},
        {Page::TwoFiveOffset, "frmTwoFiveOffset", "2.5kHz Offset", "25Offset"},
        {Page::Tuning, "frmTuning", "Front End Tuning", "FrontEndTuning"},
        {Page::ReceiverLevel, "frmReceiverLevel", "Receiver Level", "ReceiverLevel"},
        {Page::RSSI, "frmRSSI", "RSSI Threshold", "RSSIThreshold"},
        {Page::SquelchFull, "frmSquelchFull", "Squelch Threshold", "SquelchThreshold"},
        {Page::EditSquelch, "frmEditSquelch", "Edit Squelch Values", "EditSquelch"},
        {Page::Modulation, "frmModulation", "Modulation Balance", "ModulationBalance"},
        {Page::Power, "frmPower", "Tx Power Control", "TxPowerControl"},
        {Page::Advanced, "frmAdvanced", "Advanced Settings", "AdvancedSettings"},
        {Page::Diagnostics, "frmDiagnostics", "Diagnostics", "Diagnostics"},
        {Page::DisplayBandInfo, "frmDisplayBandInfo", "Display Band Info", "DispBand"},
        {Page::Internal, "frmInternal", "Internal Constant Values", "Internal"},
        {Page::SquelchBeta, "frmSquelchBeta", "Beta Radio Squelch Threshold", "BetaSquelchThreshold"},
        {Page::ManDown, "frmManDown", "Man Down", "ManDown"},
    };
    p.currentPage = &g_CurrentPage;
    p.formValid = &g_FormValid;
    p.currentNodeIndex = &g_CurrentNodeIndex;
    p.noPage = Page::None;
    p.placeInFrame = [](app::PageForm* window) {
        if (frmMDI* frame = MDIForm())
            frame->AddChildWindow(window, Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    };
    p.setNodeImage = [](int16_t node, int image) {
        if (frmMain* tree = LoadedMainForm())
            tree->SetNodeImage(node, image);
    };
    p.loadAtBoundary = [](const std::function<void()>& load) {
        plat::AtBoundary(load, [](std::exception_ptr e) {
            plat::Err().Capture(e);
            DisplayError(QStringLiteral("Form_Load"));
        });
    };
    return p;
}

} // namespace

app::PageDispatcher& Pages()
{
    static app::PageDispatcher dispatcher(program());
    return dispatcher;
}

void PageForm::Load()
{
    if (!IsLoaded())
        PositionForm(this);
    app::PageForm::Load();
}

const std::vector<PageNode>& PageNodes()
{
    static const std::vector<PageNode> nodes = {
        {Page::Specification, true, false}, {Page::Battery, true, false},   {Page::PABias, true, false},
        {Page::TCXO, true, false},          {Page::TwoFiveOffset, true, false}, {Page::Tuning, true, false},
        {Page::ReceiverLevel, true, false}, {Page::RSSI, true, false},      {Page::SquelchFull, true, false},
        {Page::Modulation, true, false},    {Page::Power, true, false},     {Page::ManDown, true, false},
        {Page::Advanced, true, false},      {Page::Diagnostics, true, false},
        {Page::DisplayBandInfo, true, true}, {Page::EditSquelch, true, true}, {Page::Internal, false, true},
        {Page::SquelchBeta, false, true},
    };
    return nodes;
}

const PageInfo* PageByNumber(int32_t page) { return Pages().PageByNumber(page); }
const PageInfo* PageByKey(const QString& key) { return Pages().PageByKey(key); }

void RegisterBuiltinPage(int32_t page, PageFactory factory)
{
    Pages().RegisterBuiltinPage(page, [factory = std::move(factory)]() -> app::PageForm* { return factory(); });
}

void RegisterPage(int32_t page, PageFactory factory)
{
    if (!factory) {
        Pages().RegisterPage(page, {});
        return;
    }
    Pages().RegisterPage(page, [factory = std::move(factory)]() -> app::PageForm* { return factory(); });
}

void UnregisterPage(int32_t page) { Pages().UnregisterPage(page); }
bool IsPageRegistered(int32_t page) { return Pages().IsPageRegistered(page); }
// The dispatcher only ever holds windows made by this program's factories.
PageForm* PageWindow(int32_t page) { return static_cast<PageForm*>(Pages().PageWindow(page)); }
PageForm* ExistingPageWindow(int32_t page) { return static_cast<PageForm*>(Pages().ExistingPageWindow(page)); }

void CloseCurrentForm() { Pages().CloseCurrentForm(); }
void ValidateCurrentForm() { Pages().ValidateCurrentForm(); }
void RevertCurrentForm() { Pages().RevertCurrentForm(); }
void RevertAndCloseCurrentForm() { Pages().RevertAndCloseCurrentForm(); }

} // namespace vesko
