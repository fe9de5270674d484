// The page tree window: load, nodes, tree events, timers and unload.
#include "shell/PageTreeWindow.h"

#include "Globals.h"
#include "platform/Dictionary.h"
#include "common/ProgramRun.h"
#include "common/RadioLink.h"
#include "data/BandData.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "link/CommsFunc.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/Serial.h"
#include "platform/Wait.h"
#include "pagefunc/BusyState.h"
#include "shell/FrameWindow.h"
#include "nls/NLS.h"
#include "pagefunc/PageDispatch.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTreeWidget>

namespace vesko {

namespace {

constexpr int kCritical = 16;
// Cancel, Try Again and Continue.
constexpr int kCancelTryContinue = 6;
constexpr int kEnter = 13;
constexpr int kSpace = 32;
// Colours of the nodes of internal mode.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

frmMain* g_instance = nullptr;

// The two pictures of the image list: a grey-framed box, filled green when
// the page's results were stored.
QIcon treeImage(int image)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(128, 128, 128));
    p.setBrush(image == frmMain::kImageStored ? QBrush(QColor(0, 192, 0)) : QBrush(Qt::NoBrush));
    p.drawRect(QRect(2, 2, 11, 11));
    return QIcon(pm);
}

// Ends the program from the start, which cannot go on.
void endStart()
{
    g_ShuttingDown = true;
    app::EndProgram(1);
}

app::PageTreeSetup calibrationTree()
{
    app::PageTreeSetup setup;
    setup.pictures = treeImage;
    setup.headings = false;
    setup.defaultKey = QStringLiteral("Specifications");
    setup.selectDefaultNode = true;
    setup.delayWithEvents = [](double seconds) { DelayWithEvents(seconds); };
    setup.endBusyFailure = app::PageTreeSetup::EndBusyFailure::Reported;
    return setup;
}

} // namespace

frmMain* LoadedMainForm() { return g_instance && g_instance->IsLoaded() ? g_instance : nullptr; }

void LoadDefaultForm()
{
    if (frmMain* tree = LoadedMainForm())
        tree->LoadDefaultForm();
}

frmMain::frmMain(QWidget* parent)
    : app::PageTreeForm(calibrationTree(), parent)
{
    g_instance = this;
}

frmMain::~frmMain()
{
    if (g_instance == this)
        g_instance = nullptr;
}

plat::MSComm& frmMain::MSComm1() { return vesko::MSComm1(); }
app::LinkTimer& frmMain::timCommError() { return vesko::timCommError(); }
app::LinkTimer& frmMain::timInTestMode() { return vesko::timInTestMode(); }

// --- Load and unload ---------------------------------------------------------------

void frmMain::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    Trapped(QStringLiteral("Form_Load"), [&] {
        if (!loadBody())
            endStart();
    });
}

bool frmMain::loadBody()
{
    if (frmMDI* frame = MDIForm())
        frame->timLoadfrmMain.stop();
    if (g_Translator)
        g_Translator->TranslateWindow(this);
    DisableMenuTreeViewToolBar();

    QString helpPath;
    int helpType = 0;
    const bool helpFound = app::AppGetHelp(helpPath, helpType, QStringLiteral("English"));
    g_HelpType = helpType;
    if (helpFound)
        g_HelpFilePath = helpPath;

    if (!InitialiseDB()) {
        NLSMsgBox(NLSFmt(QStringLiteral("The Applications Database is missing or corrupt, please reinstall the application.")),
                  kCritical, NLSFmt(QStringLiteral("Critical file missing")));
        return false;
    }
    LoadKV47MaxMinSquelchThresholds();
    LoadBandData();
    g_FormValid = true;
    g_CurrentPage = Page::None;
    UpdateStatusBar(NLSFmt(QStringLiteral("Opening Default Data")));
    g_FactoryMode = true;

    if (frmMDI* frame = MDIForm()) {
        const long txTest = app::SettingNumber(app::AppGetUserSetting(0, QStringLiteral("TxTestSwitch"), 1));
        frame->mnuTxTestSwitch->setText(
            NLSFmt(txTest == 1 ? QStringLiteral("Disable Tx Timer") : QStringLiteral("Enable Tx Timer")));
        frame->mnuTxTestSwitch->setVisible(g_FactoryMode);
        frame->mnuToolsSep4->setVisible(g_FactoryMode);
    }
    DecideInternalMode();

    // A default data file that the reader refuses leaves the program without
    // data just as a missing one does.
    if (!FileExists(g_DefaultDataFile) || !MapDataFromFile(g_DefaultDataFile)) {
        NLSMsgBox(NLSFmt(QStringLiteral("A necessary data file is missing, please reinstall the application")),
                  kCancelTryContinue, NLSFmt(QStringLiteral("The file %0:s is missing."), {QStringLiteral("default.v47c")}));
        return false;
    }
    g_DataSourceText = g_StatusTexts[Status::DefaultData];

    UpdateStatusBar(QString());
    UpdateTreeView();
    timOpenDefaultForm.start();
    return true;
}

void frmMain::Unload()
{
    if (!m_loaded)
        return;
    timOpenDefaultForm.stop();
    // Leaves programming or test mode on a radio that is still attached.
    try {
        plat::MSComm& port = MSComm1();
        if (!port.PortOpen()) {
            port.SetCommPort(g_CommPort);
            port.SetPortOpen(true);
        }
        port.Output(QStringLiteral("^"));
        port.SetPortOpen(false);
    } catch (...) {
        // Not reported: the program is closing, and a radio that cannot be
        // reached has no mode to leave.
        plat::Err().Clear();
    }
    // The other windows of the frame, newest first.
    try {
        if (frmMDI* frame = MDIForm()) {
            const QList<QMdiSubWindow*> subs = frame->ClientArea()->subWindowList(QMdiArea::CreationOrder);
            for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
                QWidget* w = (*it)->widget();
                if (!w || w == this)
                    continue;
                if (auto* page = qobject_cast<PageForm*>(w))
                    page->Unload();
                else
                    w->close();
            }
        }
    } catch (...) {
        // Not reported: the program is closing, and a window that fails to
        // unload closes with the frame.
        plat::Err().Clear();
    }
    m_loaded = false;
}

// --- Nodes ---------------------------------------------------------------------

void frmMain::UpdateTreeView()
{
    m_nodes.Clear();
    const bool extra = g_FactoryMode && g_InternalMode;
    for (const PageInfo& p : app::PageTable()) {
        if (p.extendedOnly && !extra)
            continue;
        const QString text = QString::fromLatin1(p.caption);
        m_nodes.Add(QString(), QString::fromLatin1(p.key), p.captionAsWritten ? text : NLSFmt(text), kImageNotStored);
    }
    if (extra) {
        m_nodes.SetColour(14, kBlue);
        for (int i = 15; i <= 17; ++i)
            m_nodes.SetColour(i, kRed);
    }
}

void frmMain::RemoveTreeViewTicks() { m_nodes.ResetImages(kImageNotStored); }

// --- Tree events ---------------------------------------------------------------

void frmMain::TreeView1_NodeClick(int index)
{
    Trapped(QStringLiteral("TreeView1_NodeClick"), [&] {
        strNodeKey = NodeKey(index);
        g_CurrentNodeIndex = static_cast<int16_t>(index);
        CloseCurrentForm();
        if (g_FormValid) {
            int enter = kEnter;
            TreeView1_KeyPress(enter);
        }
    });
}

void frmMain::TreeView1_KeyPress(int& keyAscii)
{
    if (!g_FormValid || (keyAscii != kEnter && keyAscii != kSpace))
        return;
    keyAscii = 0;
    frmMDI* frame = MDIForm();
    app::Trap<void>([&] {
        if (frame)
            frame->setCursor(Qt::WaitCursor);
        // A page whose window is not part of the program opens nothing and
        // leaves the open page as it is.
        if (const PageInfo* page = PageByKey(strNodeKey))
            app::OpenTreePage(page->page, g_CurrentPage, [](PageForm* window) { app::AppShowForm(window, 0, nullptr); });
        if (frame)
            frame->unsetCursor();
    }, app::kTrapAlways, [&] {
        DisplayError(QStringLiteral("TreeView1_KeyPress"));
        if (frame)
            frame->unsetCursor();
    });
}

void frmMain::LoadDefaultForm()
{
    CloseCurrentForm();
    strNodeKey = QStringLiteral("Specifications");
    g_CurrentNodeIndex = 1;
    SelectNode(1);
    if (g_FormValid) {
        int enter = kEnter;
        TreeView1_KeyPress(enter);
    }
    HighlightOpenPage();
}

} // namespace vesko
