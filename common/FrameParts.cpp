#include "common/FrameParts.h"

#include "common/About.h"
#include "common/Application.h"
#include "common/FieldKit.h"
#include "common/GridKit.h"
#include "common/Launch.h"
#include "common/ProgramState.h"
#include "common/ShellParts.h"
#include "common/clsMRU.h"
#include "extensions/cCommonDialog.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/System.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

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

void ConnectToolbar(QToolBar* bar, QObject* context, std::function<void(const QString& key)> handler)
{
    QObject::connect(bar, &QToolBar::actionTriggered, context,
                     [handler = std::move(handler)](QAction* button) { handler(button->objectName()); });
}

void RunKeyCommand(const QString& key, std::initializer_list<KeyCommand> commands)
{
    for (const KeyCommand& c : commands)
        if (key == QLatin1String(c.key)) {
            c.command();
            return;
        }
}

// --- The frame ----------------------------------------------------------------

namespace {
ProgramFrame* g_currentFrame = nullptr;

// Holds the page tree window. A key the tree passes on at its first or last
// node (an arrow, a page key) ends here rather than moving the frame.
class TreePane : public QWidget {
public:
    explicit TreePane(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("fraPageTree"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            event->accept();
            return;
        default:
            QWidget::keyPressEvent(event);
        }
    }
};

// A key the focused control does not use (Down in a text field, on a tab
// bar) passes to the controls around it; the frame's area and a page's
// scrolled part would scroll by it, away from the control that has the
// focus. They take no such key from a control inside them: they scroll by
// their bars, the wheel and the focus moving.
class ScrollKeysStay : public QObject {
public:
    explicit ScrollKeysStay(QObject* parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* area = qobject_cast<QAbstractScrollArea*>(watched);
        if (!area || !(qobject_cast<QMdiArea*>(area) || qobject_cast<QScrollArea*>(area)))
            return false;
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus == area || !area->isAncestorOf(focus))
            return false;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            event->accept();
            return true;
        default: return false;
        }
    }
};

// Places every window the program opens (dialogs, the print selections, the
// radio run windows, message and file boxes) over the middle of the frame
// when it first shows, unless its own code has placed it: a window manager
// would put it where it likes, often at the screen's corner over the
// frame's menus. A window that lays itself out as it shows or a moment
// later (a message box wraps its text in its own show) is placed again at
// each size its code gives it, until the user or the window manager moves
// or sizes it. The window's outer frame stays on the screen from its top
// left, so its title bar can always be reached and dragged.
class WindowCentring : public QObject {
public:
    explicit WindowCentring(ProgramFrame* frame)
        : QObject(frame)
        , m_frame(frame)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
            if (eligible(window)) {
                window->setProperty(kCentred, true);
                window->setProperty(kFollowing, true);
                widenForTitle(window);
                centre(window);
            }
            break;
        case QEvent::Resize:
            if (!following(window))
                break;
            if (event->spontaneous())
                release(window); // sized by the user or the window manager
            else
                centre(window);
            break;
        case QEvent::Move:
            // Where the window manager put it after framing it, where the
            // user dragged it or where its own code moved it: it stays there.
            if (following(window) && window != m_placing &&
                window->geometry().topLeft() != window->property(kPlacedAt).toPoint())
                release(window);
            break;
        case QEvent::Hide:
            if (following(window))
                release(window);
            break;
        default: break;
        }
        return false;
    }

private:
    bool eligible(const QWidget* window) const
    {
        if (window == m_frame || !window->isWindow() || window->testAttribute(Qt::WA_Moved) ||
            window->property(kCentred).toBool())
            return false;
        const Qt::WindowType type = window->windowType();
        if (type != Qt::Window && type != Qt::Dialog)
            return false;
        return m_frame->isVisible() && !m_frame->isMinimized();
    }
    static bool following(const QWidget* window)
    {
        return window->isWindow() && window->property(kFollowing).toBool();
    }
    static void release(QWidget* window) { window->setProperty(kFollowing, QVariant()); }

    // The window manager writes the title across the title bar, in bold,
    // beside the window's icon and its three buttons (each about as wide as
    // the bar is high): a window narrower than that has its title cut. One
    // whose code fixed its width (a message box sizes itself) keeps it.
    static void widenForTitle(QWidget* window)
    {
        const QString title = window->windowTitle();
        if (title.isEmpty())
            return;
        QFont font = window->font();
        font.setBold(true);
        const QFontMetrics metrics(font);
        const int needed = metrics.horizontalAdvance(title) + kTitleBarAllowance * metrics.height();
        if (window->width() < needed && window->maximumWidth() >= needed && window->minimumWidth() < needed)
            window->resize(needed, window->height());
    }

    void centre(QWidget* window)
    {
        if (!m_frame->isVisible() || m_frame->isMinimized())
            return;
        const QRect over = m_frame->frameGeometry();
        // A window not framed yet is framed as the frame was: its client
        // stands inside that frame, below its title bar.
        const bool framed = window->frameGeometry().size() != window->geometry().size();
        const QSize extent = m_frame->frameGeometry().size() - m_frame->geometry().size();
        const QPoint inset = m_frame->geometry().topLeft() - m_frame->frameGeometry().topLeft();
        const QSize outer = framed ? window->frameGeometry().size() : window->size() + extent;
        QPoint at(over.center().x() - outer.width() / 2, over.center().y() - outer.height() / 2);
        if (const QScreen* screen = m_frame->screen()) {
            const QRect room = screen->availableGeometry();
            at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())));
            at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
        }
        // move() takes the outer top left of a framed window, the client's
        // of one not framed yet.
        m_placing = window;
        window->move(framed ? at : at + inset);
        m_placing = nullptr;
        window->setProperty(kPlacedAt, window->geometry().topLeft());
    }

    // The icon, the three buttons and the room between them and the title,
    // in heights of the title's text.
    static constexpr int kTitleBarAllowance = 8;
    static constexpr const char* kCentred = "kvCentredOverFrame";
    static constexpr const char* kFollowing = "kvCentringFollowsSize";
    static constexpr const char* kPlacedAt = "kvCentredAt";
    ProgramFrame* m_frame;
    QWidget* m_placing = nullptr; // the window centre() moves
};
} // namespace

ProgramFrame* ProgramFrame::Current() { return g_currentFrame; }

ProgramFrame::ProgramFrame(const char* clientName, QWidget* parent, FrameServices services)
    : QMainWindow(parent)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("frmMDI"));
    g_currentFrame = this;
    // The page tree stands beside the client area, not in it: scrolling the
    // pages leaves the tree where it is.
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("fraFrameBody"));
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_treePane = new TreePane(body);
    m_treePane->hide();
    row->addWidget(m_treePane);
    m_client = new QMdiArea(body);
    m_client->setObjectName(QString::fromLatin1(clientName));
    // A window larger than the area (a page whose content needs more room
    // than the frame has) is reached by scrolling.
    m_client->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_client->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    row->addWidget(m_client, 1);
    setCentralWidget(body);
    buildStatusBar();
    new WindowCentring(this);
    new ScrollKeysStay(this);
}

ProgramFrame::~ProgramFrame()
{
    if (g_currentFrame == this)
        g_currentFrame = nullptr;
    if (m_dictionary && Program().translator == m_dictionary.get())
        Program().translator = nullptr;
}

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

DownloadComponent& ProgramFrame::DownloadComponent()
{
    if (!m_download)
        m_download = std::make_unique<app::DownloadComponent>();
    return *m_download;
}

void ProgramFrame::AddPageTreeWindow(QWidget* tree, int widthTwips)
{
    const int designed = plat::TwipsToPixels(widthTwips, plat::ScreenLogicalDpi());
    m_treePane->setFixedWidth(designed);
    tree->setParent(m_treePane);
    m_treePane->layout()->addWidget(tree);
    m_treePane->show();
    // The pane widens for a node caption longer than the design gives room
    // for (the nodes of another mode, another language), never narrower.
    auto* view = tree->findChild<QTreeView*>();
    if (!view || !view->model())
        return;
    // Held as an object: while the tree is being destroyed its model may
    // still signal, and the tree is no tree view any more.
    QPointer<QObject> held(view);
    const QMargins margins = tree->layout() ? tree->layout()->contentsMargins() : QMargins();
    const auto fit = [this, held, designed, margins] {
        auto* watched = qobject_cast<QTreeView*>(held.data());
        if (!watched)
            return;
        const int captions = static_cast<QAbstractItemView*>(watched)->sizeHintForColumn(0);
        const int scroll = watched->verticalScrollBar()->sizeHint().width();
        const int wanted = captions + 2 * watched->frameWidth() + scroll + margins.left() + margins.right();
        m_treePane->setFixedWidth(std::max(designed, wanted));
    };
    QAbstractItemModel* model = view->model();
    connect(model, &QAbstractItemModel::rowsInserted, m_treePane, fit);
    connect(model, &QAbstractItemModel::dataChanged, m_treePane, fit);
    connect(model, &QAbstractItemModel::modelReset, m_treePane, fit);
    connect(view, &QTreeView::expanded, m_treePane, fit);
    fit();
}

// --- Dictionary, launches and exit ---------------------------------------------------

plat::Dictionary* ProgramFrame::AttachDictionary(const QString& path, bool mustLoad)
{
    auto dictionary = std::make_unique<plat::Dictionary>();
    const bool loaded = (!mustLoad || QFileInfo::exists(path)) && dictionary->Load(path);
    if (mustLoad && !loaded)
        return nullptr;
    m_dictionary = std::move(dictionary);
    Program().translator = m_dictionary.get();
    return m_dictionary.get();
}

void ProgramFrame::TranslateFrame(int language)
{
    Program().translator->SetLanguage(language);
    Program().translator->TranslateWindow(this);
}

void ProgramFrame::SetLaunchMenuCaptions(std::initializer_list<std::pair<QAction*, int>> launchEntries)
{
    std::vector<std::pair<QAction*, int>> entries(launchEntries);
    entries.insert(entries.end(), {{mnuDolvWorld, 700}, {mnuDolvSupport, 701}, {mnuDolvApplicationUpgrade, 702}});
    SetMenuCaptions(entries, m_services);
}

void ProgramFrame::StartSiblingProgram(int appType)
{
    Extensions::cCommonDialog dialog;
    LaunchApplication(appType, dialog, this, m_services);
}

void ProgramFrame::LaunchDownload() { app::LaunchDownload(DownloadComponent(), m_services); }

void ProgramFrame::ShowAboutBox(std::function<QString()> modeText,
                                std::function<void(QWidget* caller, int context)> showHelp, int helpContextId)
{
    AboutBoxParts parts;
    parts.translateCaptions = [](QWidget* w) {
        if (Program().translator)
            Program().translator->TranslateWindow(w);
    };
    parts.translate = [this](const QString& text) { return m_services.format(text, {}); };
    parts.modeText = std::move(modeText);
    parts.showHelp = std::move(showHelp);
    parts.helpContextId = helpContextId;
    frmAbout box(std::move(parts));
    box.setWindowIcon(windowIcon());
    AppShowForm(&box, 1, nullptr);
}

bool ProgramFrame::WindowOpen(const char* name)
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String(name))
            return true;
    return false;
}

bool ProgramFrame::ConfirmExit(int style)
{
    const QString prompt = m_services.format(
        QStringLiteral("This will close the application. Any unsaved changes will be lost. Are you sure you wish to exit?"),
        {});
    const QString title = m_services.format(QStringLiteral("Exit Application"), {});
    return m_services.messageBox(prompt, style, title) == plat::Answer::OK;
}

void ProgramFrame::closeEvent(QCloseEvent* event)
{
    // Once the closing work has run (or the program has begun to end) there
    // is nothing to ask.
    if (m_unloaded || Program().shuttingDown || QueryUnload())
        event->accept();
    else
        event->ignore();
}

// --- Menus ---------------------------------------------------------------------

void ProgramFrame::BuildFileMenu(QMenuBar* bar, const FileMenuDesign& design)
{
    const auto key = [&design](Qt::Key k) { return design.shortcuts ? QKeySequence(Qt::CTRL | k) : QKeySequence(); };
    const auto separator = [this, &design](char digit) {
        const QByteArray name = design.separatorPrefix ? QByteArray(design.separatorPrefix) + digit : QByteArray();
        AddMenuSeparator(mnuFile, design.separatorPrefix ? name.constData() : nullptr);
    };
    mnuFile = AddMenu(bar, this, "mnuFile", "&File");
    mnuNew = AddMenuItem(mnuFile, "mnuNew", "&New", key(Qt::Key_N));
    mnuOpen = AddMenuItem(mnuFile, design.openName, "&Open", key(Qt::Key_O));
    if (design.afterOpen)
        design.afterOpen();
    mnuSave = AddMenuItem(mnuFile, design.saveName, design.saveCaption, key(Qt::Key_S));
    if (design.afterSave)
        design.afterSave();
    separator('1');
    mnuPrintSettings = AddMenuItem(mnuFile, design.printSettingsName, "Printer Settings");
    mnuPrint = AddMenuItem(mnuFile, "mnuPrint", "&Print", key(Qt::Key_P));
    separator('2');
    BuildRecentFilesMenu();
    separator('3');
    mnuExit = AddMenuItem(mnuFile, "mnuExit", design.exitCaption, key(Qt::Key_X));
}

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

void ProgramFrame::InitialiseRecentFiles(int upTo, const std::function<void(QAction* entry, int index)>& connectEntry)
{
    AddRecentFileEntries(upTo);
    for (size_t i = 1; i < mnuItemsRecent.size(); ++i)
        connectEntry(mnuItemsRecent[i], static_cast<int>(i));
    ShowMRUItems();
}

void ProgramFrame::ShowMRUItems() { ShowRecentFileEntries(RecentFiles(), mnuRecentFiles, mnuItemsRecent); }

void ProgramFrame::KeepRecentFile(const QString& path)
{
    if (!path.isEmpty())
        RecentFiles().Save(path);
    ShowMRUItems();
}

void ProgramFrame::BuildEditAndRadioMenus(QMenuBar* bar, bool shortcuts)
{
    EditAndRadioDesign design;
    design.shortcuts = shortcuts;
    BuildEditAndRadioMenus(bar, design);
}

void ProgramFrame::BuildEditAndRadioMenus(QMenuBar* bar, const EditAndRadioDesign& design)
{
    const auto key = [&design](Qt::Key k) { return design.shortcuts ? QKeySequence(Qt::CTRL | k) : QKeySequence(); };
    mnuEdit = AddMenu(bar, this, "mnuEdit", "&Edit");
    mnuValidate = AddMenuItem(mnuEdit, design.validateName, "&Commit", key(Qt::Key_Y));
    mnuRevert = AddMenuItem(mnuEdit, design.revertName, "&Revert", key(Qt::Key_T));

    mnuRadio = AddMenu(bar, this, "mnuRadio", "&Radio");
    mnuReadRadio = AddMenuItem(mnuRadio, "mnuReadRadio", design.readCaption, key(Qt::Key_R));
    mnuProgramRadio = AddMenuItem(mnuRadio, "mnuProgramRadio", "&Program", key(Qt::Key_M));
    if (design.interrogate)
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
