// Page dispatch: one page open at a time, reached through its page number.
#include "pagefunc/PageDispatch.h"

#include "Globals.h"
#include "pagefunc/CommonFunc.h"
#include "shell/FrameWindow.h"
#include "shell/PageTreeWindow.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <map>

namespace mavek {

namespace {

struct PageSlot {
    PageFactory builtin;
    PageFactory factory; // in place of the built-in one
    QPointer<PageForm> instance;
    const PageFactory& maker() const { return factory ? factory : builtin; }
};

std::map<int32_t, PageSlot>& pageSlots()
{
    static std::map<int32_t, PageSlot> s;
    return s;
}

// Clears a flag on every way out of a scope.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

void dispatch(void (PageForm::*operation)())
{
    const int32_t page = g_CurrentPage;
    if (!PageByNumber(page))
        return;
    if (PageForm* window = PageWindow(page))
        (window->*operation)();
}

} // namespace

// --- Page windows -----------------------------------------------------------

PageForm::PageForm(int32_t pageNumber, QWidget* parent)
    : QWidget(parent)
    , m_pageNumber(pageNumber)
{
    const PageInfo* info = PageByNumber(pageNumber);
    setObjectName(info ? QString::fromLatin1(info->window) : QStringLiteral("frmPage%1").arg(pageNumber));
}

PageForm::~PageForm()
{
    auto it = pageSlots().find(m_pageNumber);
    if (it != pageSlots().end() && it->second.instance == this)
        it->second.instance = nullptr;
}

void PageForm::Load()
{
    if (m_loaded)
        return;
    const int32_t previousPage = g_CurrentPage;
    m_loaded = true;
    g_CurrentPage = m_pageNumber;
    m_NodeIndex = g_CurrentNodeIndex;
    try {
        Form_Load();
    } catch (...) {
        // A page that did not load is not open: the open page is the one
        // that was open before.
        m_loaded = false;
        g_CurrentPage = previousPage;
        Discard();
        throw;
    }
}

void PageForm::Unload()
{
    if (!m_loaded)
        return;
    Form_Unload();
    m_loaded = false;
    g_CurrentPage = 1;
    Discard();
}

void PageForm::Discard()
{
    auto it = pageSlots().find(m_pageNumber);
    if (it != pageSlots().end() && it->second.instance == this)
        it->second.instance = nullptr;
    QWidget* window = this;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        window = sub;
    window->hide();
    window->deleteLater();
}

void PageForm::SetNodeImage(int image) const
{
    if (frmMain* tree = LoadedMainForm())
        tree->SetNodeImage(m_NodeIndex, image);
}

void PageForm::showEvent(QShowEvent* event)
{
    // Shown without its load (AppShowForm loads first): a load that fails
    // is reported here, and the window goes again.
    if (!m_loaded)
        AtBoundary(QStringLiteral("Form_Load"), [this] { Load(); });
    QWidget::showEvent(event);
}

// --- The page table -------------------------------------------------------------

const std::vector<PageInfo>& PageTable()
{
    static const std::vector<PageInfo> table = {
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
    return table;
}

const PageInfo* PageByNumber(int32_t page)
{
    for (const PageInfo& p : PageTable())
        if (p.page == page)
            return &p;
    return nullptr;
}

const PageInfo* PageByKey(const QString& key)
{
    if (key.isEmpty())
        return nullptr;
    for (const PageInfo& p : PageTable())
        if (key == QLatin1String(p.key))
            return &p;
    return nullptr;
}

// --- Page instances -----------------------------------------------------------

void RegisterBuiltinPage(int32_t page, PageFactory factory) { pageSlots()[page].builtin = std::move(factory); }

void RegisterPage(int32_t page, PageFactory factory)
{
    PageSlot& slot = pageSlots()[page];
    // The window the page had goes: the next use makes the new one.
    if (PageForm* window = slot.instance) {
        if (window->IsLoaded())
            window->Unload();
        else
            delete window;
    }
    slot.factory = std::move(factory);
}

void UnregisterPage(int32_t page)
{
    auto it = pageSlots().find(page);
    if (it == pageSlots().end())
        return;
    if (it->second.instance) {
        QWidget* window = it->second.instance;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            window = sub;
        delete window;
    }
    if (it->second.builtin)
        it->second.factory = nullptr;
    else
        pageSlots().erase(it);
}

bool IsPageRegistered(int32_t page)
{
    const auto it = pageSlots().find(page);
    return it != pageSlots().end() && it->second.maker();
}

PageForm* ExistingPageWindow(int32_t page)
{
    const auto it = pageSlots().find(page);
    return it == pageSlots().end() ? nullptr : it->second.instance.data();
}

PageForm* PageWindow(int32_t page)
{
    auto it = pageSlots().find(page);
    if (it == pageSlots().end() || !it->second.maker())
        return nullptr;
    if (!it->second.instance) {
        PageForm* window = it->second.maker()();
        if (!window)
            return nullptr;
        it->second.instance = window;
        if (frmMDI* frame = MDIForm())
            frame->AddChildWindow(window, Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
    return it->second.instance.data();
}

// --- Dispatchers ---------------------------------------------------------------

void CloseCurrentForm() { dispatch(&PageForm::CloseForm); }

void ValidateCurrentForm() { dispatch(&PageForm::ValidateForm); }

void RevertCurrentForm()
{
    const FlagScope suppress(g_SuppressMessages);
    dispatch(&PageForm::RevertForm);
}

void RevertAndCloseCurrentForm()
{
    const FlagScope revertAndClose(g_RevertAndClose);
    RevertCurrentForm();
    CloseCurrentForm();
}

QString GetFileExtension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : path.mid(dot);
}

} // namespace mavek
