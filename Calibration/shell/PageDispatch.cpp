// Page dispatch of the calibration program.
#include "shell/PageDispatch.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "shell/BusyState.h"
#include "shell/FrameWindow.h"
#include "shell/PageTreeWindow.h"

#include "common/Application.h"
#include "platform/System.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QMdiSubWindow>
#include <QTimer>

namespace vesko {

namespace {

app::PageProgram program()
{
    app::PageProgram p;
    // The last text of a row is the key that PageByKey looks up. LoadDefaultForm in the page tree
    // window uses "Specifications" literally, so changing that key here means changing it there
    // too.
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
    // The dispatcher works on the program's globals through these pointers rather than on copies.
    // The page tree window reads and resets the same variables, so both sides see one state.
    p.currentPage = &g_CurrentPage;
    p.formValid = &g_FormValid;
    p.currentNodeIndex = &g_CurrentNodeIndex;
    p.noPage = Page::None;
    // CustomizeWindowHint drops the default title bar buttons and WindowTitleHint brings back the
    // title alone, so a page has no close button of its own. Without a frame the window is left
    // unplaced.
    p.placeInFrame = [](app::PageForm* window) {
        if (frmMDI* frame = MDIForm())
            frame->AddChildWindow(window, Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    };
    p.setNodeImage = [](int16_t node, int image) {
        if (frmMain* tree = LoadedMainForm())
            tree->SetNodeImage(node, image);
    };
    // An exception from a page's load is captured and displayed here and goes no further, so code
    // after a load must test IsLoaded to learn whether it worked.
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
    // Built on the first call, so a page that registers itself early finds the dispatcher ready
    // whatever the order of start-up.
    static app::PageDispatcher dispatcher(program());
    return dispatcher;
}

void PageForm::Load()
{
    // A page that is already loaded keeps its place and size; only the base class's Load runs
    // again.
    if (IsLoaded()) {
        app::PageForm::Load();
        return;
    }
    PositionForm(this);
    app::PageForm::Load();
    if (IsLoaded())
        FitToControls();
}

namespace {

// Inside the frame the page sits in a QMdiSubWindow, and that outer window is the one to size and
// watch. Without such a parent the page is its own window.
QWidget* pageWindowOf(QWidget* page)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(page->parentWidget()))
        return sub;
    return page;
}

QString sizeKey(const QWidget* page, const char* what) { return page->objectName() + QLatin1String(what); }

} // namespace

void PageForm::FitToControls()
{
    QWidget* window = pageWindowOf(this);
    // FitToControls runs again at each show, so the flag keeps the filter from being installed
    // anew each time.
    if (!m_watching) {
        window->installEventFilter(this);
        m_watching = true;
    }
    if (window->isMaximized() || window->isMinimized())
        return;
    // The layouts take in what the controls now show (a changed text asks
    // its layout again through a posted request).
    window->ensurePolished();
    // The null receiver delivers the waiting layout requests of all widgets, nested ones included,
    // so the size hints below are current.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (layout())
        layout()->activate();
    const int type = app::AppGetAppType();
    const double dpi = plat::ScreenLogicalDpi();
    const long width = app::SettingNumber(app::AppGetUserSetting(type, sizeKey(this, "Width"), 0));
    const long height = app::SettingNumber(app::AppGetUserSetting(type, sizeKey(this, "Height"), 0));
    QSize size = window->sizeHint().expandedTo(window->minimumSizeHint());
    // A stored size counts only when both numbers are above zero; otherwise the size hint stands.
    // At 96 dpi a pixel is 15 twips, so a stored 6000 by 4500 gives 400 by 300 pixels.
    if (width > 0 && height > 0)
        size = QSize(plat::TwipsToPixels(static_cast<int>(width), dpi), plat::TwipsToPixels(static_cast<int>(height), dpi));
    window->resize(size);
    // Read back from the window instead of taken from the request, since size limits may have
    // changed it. Otherwise keepUserSize would take the difference for a resize by the user.
    m_fitted = window->size();
}

void PageForm::keepUserSize(QWidget* window) const
{
    // An invalid m_fitted means the page was never fitted, so there is nothing to compare with. An
    // unchanged size is not stored, which lets the page go on following its controls. Fitted at
    // 400 by 300 and dragged to 500 by 300 at 96 dpi, it stores 7500 and 4500 twips.
    if (!m_fitted.isValid() || window->size() == m_fitted || window->isMaximized() || window->isMinimized())
        return;
    const int type = app::AppGetAppType();
    const double dpi = plat::ScreenLogicalDpi();
    app::AppSaveUserSetting(type, sizeKey(this, "Width"), plat::PixelsToTwips(window->width(), dpi));
    app::AppSaveUserSetting(type, sizeKey(this, "Height"), plat::PixelsToTwips(window->height(), dpi));
}

bool PageForm::eventFilter(QObject* watched, QEvent* event)
{
    // Spontaneous events come from the window system, not from the program showing or hiding the
    // page, and are passed over.
    if (watched == pageWindowOf(this) && !event->spontaneous()) {
        // Shown, the controls tell their sizes as they show: the window
        // takes them once the layouts have heard of them.
        if (event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] {
                // The call runs from the event loop after the show event, and the page may have
                // unloaded by then. With the page as context object, the timer does nothing once
                // the page is destroyed.
                if (IsLoaded())
                    FitToControls();
            });
        // The window closes with the page: a size the user gave it stays.
        if (event->type() == QEvent::Hide)
            keepUserSize(pageWindowOf(this));
    }
    return app::PageForm::eventFilter(watched, event);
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
    // Wrapping an empty factory in the lambda would give a callable that looks filled and throws
    // when called, so emptiness is passed on as such.
    if (!factory) {
        Pages().RegisterPage(page, {});
        return;
    }
    Pages().RegisterPage(page, [factory = std::move(factory)]() -> app::PageForm* { return factory(); });
}

void WithholdPage(int32_t page) { Pages().WithholdPage(page); }
void UnregisterPage(int32_t page) { Pages().UnregisterPage(page); }
bool IsPageRegistered(int32_t page) { return Pages().IsPageRegistered(page); }
// The dispatcher only ever holds windows made by this program's factories.
PageForm* PageWindow(int32_t page) { return static_cast<PageForm*>(Pages().PageWindow(page)); }
// The cast is unchecked and rests on the same rule as in PageWindow: a window registered directly
// with Pages() must also be this program's PageForm.
PageForm* ExistingPageWindow(int32_t page) { return static_cast<PageForm*>(Pages().ExistingPageWindow(page)); }

// The outcome is left in g_FormValid, not returned. TreeView1_NodeClick, for one, opens the
// clicked page only if the flag is true after this call.
void CloseCurrentForm() { Pages().CloseCurrentForm(); }
void ValidateCurrentForm() { Pages().ValidateCurrentForm(); }
void RevertCurrentForm() { Pages().RevertCurrentForm(); }
void RevertAndCloseCurrentForm() { Pages().RevertAndCloseCurrentForm(); }

} // namespace vesko
