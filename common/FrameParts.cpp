#include "common/FrameParts.h"

#include "common/GridKit.h"
#include "common/ShellParts.h"
#include "common/clsMRU.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace app {

QAction* AddMenuItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut)
{
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

QAction* AddMenuSeparator(QMenu* menu, const char* name)
{
    QAction* separator = menu->addSeparator();
    if (name)
        separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

QMenu* AddMenu(QMenuBar* bar, QWidget* parent, const char* name, const char* caption)
{
    auto* menu = new QMenu(QString::fromUtf8(caption), parent);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    if (bar)
        bar->addMenu(menu);
    return menu;
}

QAction* AddToolbarButton(QToolBar* bar, QStyle::StandardPixmap icon, const char* key, const char* tip)
{
    QAction* a = bar->addAction(bar->style()->standardIcon(icon), QString::fromLatin1(key));
    a->setObjectName(QString::fromLatin1(key));
    a->setToolTip(QString::fromLatin1(tip));
    return a;
}

// --- The frame ----------------------------------------------------------------

ProgramFrame::ProgramFrame(const char* clientName, QWidget* parent)
    : QMainWindow(parent)
{
    m_client = new QMdiArea(this);
    m_client->setObjectName(QString::fromLatin1(clientName));
    // A window larger than the area (a page whose content needs more room
    // than the frame has) is reached by scrolling.
    m_client->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_client->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_client);
    buildStatusBar();
}

ProgramFrame::~ProgramFrame() = default;

QMdiSubWindow* ProgramFrame::AddChildWindow(QWidget* child, Qt::WindowFlags flags)
{
    QMdiSubWindow* sub = m_client->addSubWindow(child, flags);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWindowTitle(child->windowTitle());
    sub->hide();
    return sub;
}

void ProgramFrame::buildStatusBar()
{
    sbStatusBar = statusBar();
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    m_panels.assign(8, nullptr);
    for (int i = 1; i <= 7; ++i) {
        auto* panel = new QLabel(sbStatusBar);
        panel->setObjectName(QStringLiteral("sbStatusBarPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setTextFormat(Qt::PlainText);
        // Panel 1 takes the room the others leave; 4 to 7 show once they
        // have something to say.
        sbStatusBar->addWidget(panel, i == 1 ? 1 : 0);
        if (i >= 4)
            panel->hide();
        m_panels[static_cast<size_t>(i)] = panel;
    }
}

QLabel* ProgramFrame::StatusPanel(int index) const
{
    if (index < 1 || index > 7)
        return nullptr;
    return m_panels[static_cast<size_t>(index)];
}

bool ProgramFrame::StatusPanelShown(int index) const
{
    const QLabel* p = StatusPanel(index);
    return p && !p->isHidden();
}

QAction* ProgramFrame::ToolbarButton(const QString& key) const
{
    for (QToolBar* bar : m_toolbars)
        for (QAction* a : bar->actions())
            if (a->objectName() == key)
                return a;
    return nullptr;
}

clsMRU& ProgramFrame::RecentFiles()
{
    if (!m_recentFiles)
        m_recentFiles = std::make_unique<clsMRU>();
    return *m_recentFiles;
}

// --- Menus ---------------------------------------------------------------------

void ProgramFrame::BuildRecentFilesMenu()
{
    mnuRecentFiles = AddMenu(nullptr, this, "mnuRecentFiles", "Re&cent Files");
    mnuFile->addMenu(mnuRecentFiles);
    mnuRecentFiles->menuAction()->setVisible(false);
    mnuItemsRecent.assign(2, nullptr);
    mnuItemsRecent[1] = AddMenuItem(mnuRecentFiles, "mnuItemsRecent", "Recent");
}

void ProgramFrame::AddRecentFileEntries(int upTo)
{
    for (int i = static_cast<int>(mnuItemsRecent.size()); i <= upTo; ++i) {
        QAction* item = AddMenuItem(mnuRecentFiles, "mnuItemsRecent", "Recent");
        item->setVisible(false);
        mnuItemsRecent.push_back(item);
    }
}

void ProgramFrame::ShowMRUItems() { ShowRecentFileEntries(RecentFiles(), mnuRecentFiles, mnuItemsRecent); }

void ProgramFrame::BuildEditAndRadioMenus(QMenuBar* bar, bool shortcuts)
{
    const auto key = [shortcuts](Qt::Key k) { return shortcuts ? QKeySequence(Qt::CTRL | k) : QKeySequence(); };
    mnuEdit = AddMenu(bar, this, "mnuEdit", "&Edit");
    mnuValidate = AddMenuItem(mnuEdit, "mnuValidate", "&Commit", key(Qt::Key_Y));
    mnuRevert = AddMenuItem(mnuEdit, "mnuRevert", "&Revert", key(Qt::Key_T));

    mnuRadio = AddMenu(bar, this, "mnuRadio", "&Radio");
    mnuReadRadio = AddMenuItem(mnuRadio, "mnuReadRadio", "&Read", key(Qt::Key_R));
    mnuProgramRadio = AddMenuItem(mnuRadio, "mnuProgramRadio", "&Program", key(Qt::Key_M));
    mnuInterrogateRadio = AddMenuItem(mnuRadio, "mnuInterrogateRadio", "&Interrogate", key(Qt::Key_I));
}

QAction* ProgramFrame::BuildHelpMenu(QMenuBar* bar, const HelpMenuDesign& design)
{
    mnuHelp = AddMenu(bar, this, "mnuHelp", "&Help");
    mnuContents = AddMenuItem(mnuHelp, "mnuContents", "&Contents");
    mnuSearchOnHelp = AddMenuItem(mnuHelp, design.searchName, design.searchCaption);
    AddMenuSeparator(mnuHelp, design.separatorNames[0]);
    mnuInternet = AddMenu(nullptr, this, "mnuInternet", "&Internet");
    mnuHelp->addMenu(mnuInternet);
    mnuDolvWorld = AddMenuItem(mnuInternet, "mnuDolvWorld", "Dolv &World");
    mnuDolvSupport = AddMenuItem(mnuInternet, "mnuDolvSupport", "Dolv &Support");
    mnuDolvApplicationUpgrade = AddMenuItem(mnuInternet, design.upgradeName, "Dolv &Update");
    AddMenuSeparator(mnuHelp, design.separatorNames[1]);
    return AddMenuItem(mnuHelp, design.aboutName, "&About");
}

void ProgramFrame::BuildGridEditMenu(const char* separatorName)
{
    // Not on the menu bar: a right click on a page's grid opens it, and its
    // entries reach that grid's clipboard actions.
    mnuGridEdit = AddMenu(nullptr, this, "mnuGridEdit", "Grid Edit Context Menu");
    mnuGridEditCut = AddMenuItem(mnuGridEdit, "mnuGridEditCut", "Cut");
    mnuGridEditCopy = AddMenuItem(mnuGridEdit, "mnuGridEditCopy", "Copy");
    mnuGridEditPaste = AddMenuItem(mnuGridEdit, "mnuGridEditPaste", "Paste");
    if (separatorName)
        AddMenuSeparator(mnuGridEdit, separatorName);
    mnuGridEditSelectAll = AddMenuItem(mnuGridEdit, "mnuGridEditSelectAll", "Select All");
    KitGrid::SetEditMenu(mnuGridEdit, {mnuGridEditCut, mnuGridEditCopy, mnuGridEditPaste, mnuGridEditSelectAll});
}

// --- Toolbars ----------------------------------------------------------------------

QToolBar* ProgramFrame::AddToolbarFrame(QFrame*& frame, const char* frameName, const char* barName, QLabel*& label,
                                        const char* labelName, const char* caption,
                                        std::initializer_list<Button> buttons)
{
    frame = new QFrame(tbrMain);
    frame->setObjectName(QString::fromLatin1(frameName));
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(caption ? 6 : 0, 0, 0, 0);
    if (caption) {
        label = new QLabel(QString::fromLatin1(caption), frame);
        label->setObjectName(QString::fromLatin1(labelName));
        layout->addWidget(label);
    }
    auto* bar = new QToolBar(frame);
    bar->setObjectName(QString::fromLatin1(barName));
    for (const Button& b : buttons)
        AddToolbarButton(bar, b.icon, b.key, b.tip);
    layout->addWidget(bar);
    tbrMain->addWidget(frame);
    m_toolbars.push_back(bar);
    return bar;
}

void ProgramFrame::BuildToolbarBand(std::initializer_list<Button> standard, std::initializer_list<Button> radio,
                                    bool radioFirst)
{
    tbrMain = addToolBar(QStringLiteral("tbrMain"));
    tbrMain->setObjectName(QStringLiteral("tbrMain"));
    tbrMain->setMovable(false);
    const auto addStandard = [&] {
        QLabel* noLabel = nullptr;
        tbrStandard = AddToolbarFrame(fraToolbarStandard, "fraToolbarStandard", "tbrStandard", noLabel, nullptr,
                                      nullptr, standard);
    };
    const auto addRadio = [&] {
        tbrRadio = AddToolbarFrame(fraToolbarRadio, "fraToolbarRadio", "tbrRadio", lblToolbarRadio, "lblToolbarRadio",
                                   "Radio", radio);
    };
    if (radioFirst) {
        addRadio();
        addStandard();
    } else {
        addStandard();
        addRadio();
    }
}

} // namespace app
