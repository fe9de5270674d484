// The node list of the page trees.
#include "common/PageTree.h"

#include "common/BusyState.h"
#include "common/PageDispatch.h"
#include "common/ProgramState.h"
#include "common/Trap.h"
#include "platform/Error.h"
#include "platform/Wait.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace app {

namespace {

// A node whose picture follows its image, however the image is set.
class Node : public QTreeWidgetItem {
public:
    // The function is copied into each node, so a node can redraw its picture without reaching
    // back to the PageTreeNodes that made it.
    explicit Node(const PageTreeNodes::Pictures& pictures) : m_pictures(pictures) {}

    // QTreeWidgetItem::setData is virtual, so a write through a plain QTreeWidgetItem pointer, as
    // in SetImage, also lands here.
    void setData(int column, int role, const QVariant& value) override
    {
        // The value is stored first, then the picture is set through the base class so that the
        // override is not entered again. Setting kImageRole to 1 in column 0 stores 1 and makes
        // the decoration m_pictures(1); an empty m_pictures leaves the decoration alone.
        QTreeWidgetItem::setData(column, role, value);
        if (column == 0 && role == PageTreeNodes::kImageRole && m_pictures)
            QTreeWidgetItem::setData(0, Qt::DecorationRole, m_pictures(value.toInt()));
    }

private:
    PageTreeNodes::Pictures m_pictures;
};

} // namespace

QIcon PageTreeImage(int image)
{
    QPixmap pm(16, 16);
    // A new QPixmap has undefined contents, so the fill must come before the drawing; what the
    // shapes leave uncovered stays transparent.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (image) {
    case kTreeImageTicked:
        p.setPen(QPen(QColor(0, 128, 0), 2.5));
        p.drawLine(QPointF(3, 8.5), QPointF(6.5, 12));
        p.drawLine(QPointF(6.5, 12), QPointF(13, 4));
        break;
    case 0: // a page not touched yet (a new network's pages)
    case kTreeImagePage:
        p.setPen(QColor(96, 96, 96));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        break;
    // Takes kTreeImageGroup (3) and also any number without a case of its own, so an unknown image
    // shows as a heading rather than as nothing.
    default:
        p.setPen(QColor(150, 110, 20));
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        break;
    }
    return QIcon(pm);
}

int TreeKeyAscii(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Space: return 32;
    default: return 0;
    }
}

PageTreeNodes::PageTreeNodes(QTreeWidget* tree, Pictures pictures)
    : m_tree(tree), m_pictures(std::move(pictures))
{
}

void PageTreeNodes::Clear()
{
    // The tree deletes its items here and m_nodes holds bare pointers to them, so the two are
    // emptied together. Removing an item through the tree widget alone would leave a dangling
    // pointer in m_nodes and an index that still counts it.
    m_tree->clear();
    m_nodes.clear();
}

// Keys are not checked for duplicates: a second node with the same key is added, but IndexOfKey,
// and so a later parentKey, finds only the first one.
int PageTreeNodes::Add(const QString& parentKey, const QString& key, const QString& caption, int image, bool group)
{
    // The parent is looked up before the node is allocated, so an unknown parent key leaves
    // nothing to free. The lookup is case-sensitive, and a parent has to be added before its
    // children.
    QTreeWidgetItem* parent = nullptr;
    if (!parentKey.isEmpty()) {
        parent = Item(IndexOfKey(parentKey));
        if (!parent)
            plat::Raise(35601, QStringLiteral("Element not found"));
    }
    auto* node = new Node(m_pictures);
    node->setText(0, caption);
    node->setData(0, kKeyRole, key);
    node->setData(0, kGroupRole, group);
    node->setData(0, kImageRole, image);
    if (parent)
        parent->addChild(node);
    else
        m_tree->addTopLevelItem(node);
    m_nodes.push_back(node);
    if (group) {
        // Expansion is kept by the view, not by the item, so setExpanded has an effect only now
        // that the node is in the tree.
        node->setExpanded(true);
        QFont f = node->font(0);
        f.setBold(true);
        node->setFont(0, f);
    }
    // The node just appended is the last one, so the count is its 1-based index: the third Add
    // returns 3.
    return Count();
}

QTreeWidgetItem* PageTreeNodes::Item(int index) const
{
    // Index 0 is the "none" result of the lookups, so it can be passed straight on: it gives null
    // here, and the getters turn that into their empty values. Index 1 is m_nodes[0].
    if (index < 1 || index > Count())
        return nullptr;
    return m_nodes[static_cast<size_t>(index - 1)];
}

int PageTreeNodes::IndexOf(const QTreeWidgetItem* item) const
{
    if (!item)
        return 0;
    // Compares pointers only and never reads through item, so a node that is not in the list
    // simply gives 0.
    for (size_t i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i] == item)
            return static_cast<int>(i + 1);
    return 0;
}

int PageTreeNodes::IndexOfKey(const QString& key, Qt::CaseSensitivity cs) const
{
    for (size_t i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i]->data(0, kKeyRole).toString().compare(key, cs) == 0)
            return static_cast<int>(i + 1);
    return 0;
}

QString PageTreeNodes::Key(int index) const
{
    const QTreeWidgetItem* node = Item(index);
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QString PageTreeNodes::Text(int index) const
{
    const QTreeWidgetItem* node = Item(index);
    return node ? node->text(0) : QString();
}

QString PageTreeNodes::ParentKey(int index) const
{
    const QTreeWidgetItem* node = Item(index);
    const QTreeWidgetItem* parent = node ? node->parent() : nullptr;
    return parent ? parent->data(0, kKeyRole).toString() : QString();
}

int PageTreeNodes::Image(int index) const
{
    const QTreeWidgetItem* node = Item(index);
    return node ? node->data(0, kImageRole).toInt() : 0;
}

void PageTreeNodes::SetImage(int index, int image)
{
    if (QTreeWidgetItem* node = Item(index))
        node->setData(0, kImageRole, image);
}

bool PageTreeNodes::IsGroup(int index) const
{
    const QTreeWidgetItem* node = Item(index);
    return node && node->data(0, kGroupRole).toBool();
}

bool PageTreeNodes::Expanded(int index) const
{
    const QTreeWidgetItem* node = Item(index);
    return node && node->isExpanded();
}

void PageTreeNodes::SetExpanded(int index, bool expanded)
{
    if (QTreeWidgetItem* node = Item(index))
        node->setExpanded(expanded);
}

bool PageTreeNodes::Bold(int index) const
{
    const QTreeWidgetItem* node = Item(index);
    return node && node->font(0).bold();
}

QColor PageTreeNodes::Colour(int index) const
{
    const QTreeWidgetItem* node = Item(index);
    if (!node)
        return {};
    // A caption whose colour was never set has a brush of style NoBrush, whose color() would still
    // answer black; the style is what tells "default" from a real black.
    const QBrush brush = node->foreground(0);
    return brush.style() == Qt::NoBrush ? QColor() : brush.color();
}

void PageTreeNodes::SetColour(int index, const QColor& colour)
{
    // An invalid colour sets an empty brush, which brings the default colour back, so a value read
    // with Colour can be handed back unchanged.
    if (QTreeWidgetItem* node = Item(index))
        node->setForeground(0, colour.isValid() ? QBrush(colour) : QBrush());
}

bool PageTreeNodes::Shown(int index) const
{
    // Only the node's own hidden flag counts: a page under a collapsed heading is still shown in
    // this sense.
    const QTreeWidgetItem* node = Item(index);
    return node && !node->isHidden();
}

int PageTreeNodes::ChildCount(int index) const
{
    const QTreeWidgetItem* node = Item(index);
    return node ? node->childCount() : 0;
}

int PageTreeNodes::FirstChild(int index) const
{
    const QTreeWidgetItem* node = Item(index);
    // The child's index is searched for, not computed as index + 1, because indexes follow the
    // order of adding. With headings 1 and 2 added first and then a page under heading 1, the
    // first child of 1 is 3.
    return node && node->childCount() > 0 ? IndexOf(node->child(0)) : 0;
}

int PageTreeNodes::KeepExpanded(int index)
{
    SetExpanded(index, true);
    // The test looks at the selected node, not at index. If a page is selected when heading 1 is
    // collapsed, heading 1 opens again and 0 is returned; if a heading with children is selected,
    // the selection moves to the first child of heading 1. No selection gives index 0, which has
    // no children, and so also ends here.
    if (Count() == 0 || ChildCount(Selected()) == 0)
        return 0;
    const int first = FirstChild(index);
    if (first)
        Select(first);
    return first;
}

int PageTreeNodes::Selected() const { return IndexOf(m_tree->currentItem()); }

void PageTreeNodes::Select(int index)
{
    if (QTreeWidgetItem* node = Item(index))
        m_tree->setCurrentItem(node);
}

std::vector<int> PageTreeNodes::ResetImages(int image, const std::function<bool(int index)>& keep)
{
    std::vector<int> changed;
    for (int i = 1; i <= Count(); ++i) {
        if (!Shown(i) || (keep && keep(i)))
            continue;
        SetImage(i, image);
        // Every node that was given the image is listed, even one that already had it. keep is not
        // asked about hidden nodes.
        changed.push_back(i);
    }
    return changed;
}

void OpenTreePage(int32_t page, int32_t& currentPage, const std::function<void(PageForm* window)>& show)
{
    if (!IsPageRegistered(page))
        return;
    const int32_t openPage = currentPage;
    try {
        // Set before PageWindow so that code run while the window is made or shown already sees
        // the new number. With page 5 open and 7 asked for, currentPage is 7 during the attempt,
        // stays 7 on success, and is 5 again if there is no window or an exception is thrown.
        currentPage = page;
        if (PageForm* window = PageWindow(page))
            show(window);
        else
            currentPage = openPage;
    } catch (...) {
        currentPage = openPage;
        throw;
    }
}

// --- The window -----------------------------------------------------------------

using names::g_CurrentNodeIndex;
using names::g_FormValid;

namespace {
// The same value TreeKeyAscii gives for Enter, passed to TreeView1_KeyPress when a click or the
// timer opens a page.
constexpr int kEnter = 13;
} // namespace

// m_nodes is built from TreeView1 and m_setup.pictures, and members are initialised in their order
// of declaration, so the class must keep declaring those two before m_nodes.
PageTreeForm::PageTreeForm(PageTreeSetup setup, QWidget* parent)
    : QWidget(parent), TreeView1(new QTreeWidget(this)), m_setup(std::move(setup)), m_nodes(TreeView1, m_setup.pictures)
{
    if (!m_setup.report)
        m_setup.report = [](const QString& location) {
            // The frame shell is asked at each failure, not once in the constructor, so a report
            // installed after this window was made is still used.
            if (const auto& report = CurrentFrameShell().report)
                report(location);
        };
    if (!m_setup.endBusy)
        m_setup.endBusy = EnableMenuTreeViewToolBar;
    setObjectName(QStringLiteral("frmMain"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setRootIsDecorated(m_setup.headings);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Both filters are needed: key presses reach the tree widget itself, while mouse events go to
    // its viewport.
    TreeView1->installEventFilter(this);
    TreeView1->viewport()->installEventFilter(this);
    layout->addWidget(TreeView1);

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        handleOpening(QStringLiteral("TreeView1_NodeClick"), [&] {
            if (const int i = m_nodes.IndexOf(item))
                TreeView1_NodeClick(i);
        });
    });
    if (m_setup.headings) {
        // Otherwise a double-click would also fold or unfold the heading under it.
        TreeView1->setExpandsOnDoubleClick(false);
        connect(TreeView1, &QTreeWidget::itemDoubleClicked, this,
                [this] { handleOpening(QStringLiteral("TreeView1_DblClick"), [&] { TreeView1_DblClick(); }); });
        connect(TreeView1, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
            // Uses handle, not handleOpening: highlighting the open page afterwards would take
            // away the selection that the collapse has just moved to the first child.
            handle(QStringLiteral("TreeView1_Collapse"), [&] {
                if (const int i = m_nodes.IndexOf(item))
                    TreeView1_Collapse(i);
            });
        });
    }

    // A tree built again (a Read, an Open, a mode or network change) has
    // the open page's node highlighted once it stands.
    connect(TreeView1->model(), &QAbstractItemModel::rowsInserted, this, [this] {
        if (m_highlightQueued)
            return;
        // rowsInserted comes from inside Add, before the node is in m_nodes, so highlighting at
        // once would miss it. The zero timer waits for the event loop, and the flag lets a build
        // of forty nodes queue one highlight instead of forty.
        m_highlightQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_highlightQueued = false;
            HighlightOpenPage();
        });
    });

    // Ctrl+Tab and F6 go between the tree and the open page, in the
    // window the tree stands in.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::Key_F6),
          QKeySequence(Qt::SHIFT | Qt::Key_F6)}) {
        auto* shortcut = new QShortcut(keys, this);
        // The window context makes the keys work wherever the focus is in the window, which
        // SwitchPane needs to come back from a page to the tree.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] { SwitchPane(); });
    }
    // A page opened by whatever opened it (a command, a check that shows
    // the page at fault) has its node highlighted.
    OnPageShown(this, [this](int32_t) { HighlightOpenPage(); });

    timOpenDefaultForm.setObjectName(QStringLiteral("timOpenDefaultForm"));
    timOpenDefaultForm.setSingleShot(true);
    timOpenDefaultForm.setInterval(plat::ScaledMs(10));
    connect(&timOpenDefaultForm, &QTimer::timeout, this,
            [this] { handleOpening(QStringLiteral("timOpenDefaultForm_Timer"), [&] { timOpenDefaultForm_Timer(); }); });
}

PageTreeForm::~PageTreeForm() = default;

void PageTreeForm::handle(const QString& name, const std::function<void()>& handler)
{
    plat::AtBoundary(handler, [&](std::exception_ptr e) {
        // Captured before the report is called, since the report receives only the handler's name
        // and expects the error to be pending already.
        plat::Err().Capture(e);
        if (m_setup.report)
            m_setup.report(name);
    });
}

void PageTreeForm::handleOpening(const QString& name, const std::function<void()>& handler)
{
    handle(name, handler);
    // Reached after a failed handler too, because handle reports the failure instead of passing it
    // on; a click that opened nothing thus gives the highlight back to the open page.
    HighlightOpenPage();
}

void PageTreeForm::HighlightOpenPage()
{
    const PageProgram& program = ProgramPages().Program();
    if (g_Program.currentPage == program.noPage)
        return;
    const PageInfo* info = ProgramPages().PageByNumber(g_Program.currentPage);
    if (!info || !info->key || !*info->key || !ProgramPages().ExistingPageWindow(info->page))
        return;
    // The node current and shown selected (a tree built again may keep a
    // current node without its selection).
    QTreeWidgetItem* node = m_nodes.Item(m_nodes.IndexOfKey(QString::fromLatin1(info->key), program.keyCase));
    if (node && (TreeView1->currentItem() != node || !node->isSelected())) {
        // Changing the current item emits no itemClicked, so highlighting a node does not open its
        // page.
        TreeView1->setCurrentItem(node);
        node->setSelected(true);
    }
}

bool PageTreeForm::eventFilter(QObject* watched, QEvent* event)
{
    // A press moves the tree's current node before its click opens the
    // node's page; a press whose click never comes (a refusal's box, raised
    // as the press took the focus from the page, took the release) or a
    // click the open page refused leaves the open page's node highlighted
    // once the mouse is let go.
    if (watched == TreeView1->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
        QTimer::singleShot(0, this, [this] {
            // Runs after the tree has dealt with the event. While a page loads, the tree is
            // disabled or a button is still down, nothing is done; the release queues its own
            // check.
            if (!blnLoadingPage && TreeView1->isEnabled() && QGuiApplication::mouseButtons() == Qt::NoButton)
                HighlightOpenPage();
        });
    if (watched == TreeView1 && event->type() == QEvent::KeyPress) {
        int ascii = TreeKeyAscii(static_cast<QKeyEvent*>(event));
        if (ascii) {
            // Enter or Space on the highlighted node acts as a click on it:
            // the keyboard selection is the node the key opens.
            if (const int index = m_nodes.IndexOf(TreeView1->currentItem())) {
                handleOpening(QStringLiteral("TreeView1_NodeClick"), [&] { TreeView1_NodeClick(index); });
                // The key stops here, so the tree does not act on it a second time.
                return true;
            }
            handleOpening(QStringLiteral("TreeView1_KeyPress"), [&] { TreeView1_KeyPress(ascii); });
            // A key the handler did not consume goes on to the tree.
            if (ascii == 0)
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PageTreeForm::TreeView1_NodeClick(int index)
{
    // Key and index are taken before the loading check, so a click that arrives during a load
    // still changes them although it opens nothing.
    strNodeKey = m_nodes.Key(index);
    g_CurrentNodeIndex = static_cast<int16_t>(index);
    disableTree();
    // Enables the tree again on every way out: the early returns, the normal end and an exception.
    const auto enableTree = qScopeGuard([this] { TreeView1->setEnabled(true); });
    if (blnLoadingPage)
        return;
    CloseCurrentForm();
    // The node count is checked again because closing the page runs other code. When the page may
    // not be left, strNodeKey keeps the clicked key, and handleOpening moves the highlight back.
    if (!g_FormValid || NodeCount() == 0)
        return;
    // A heading opens the first page of its group.
    if (m_nodes.ChildCount(m_nodes.Selected()) > 0) {
        if (const int first = m_nodes.FirstChild(index)) {
            m_nodes.Select(first);
            strNodeKey = m_nodes.Key(first);
            g_CurrentNodeIndex = static_cast<int16_t>(first);
        }
    }
    // TreeView1_KeyPress takes its key by reference and sets it to 0 when consumed, so it needs a
    // variable, not the constant.
    int enter = kEnter;
    TreeView1_KeyPress(enter);
}

void PageTreeForm::disableTree() { DisableHoldingFocus(TreeView1); }

void PageTreeForm::SwitchPane()
{
    QWidget* focus = QApplication::focusWidget();
    // With no focus widget at all, isAncestorOf(nullptr) is false, so the keys lead to the tree.
    if (focus != TreeView1 && !TreeView1->isAncestorOf(focus)) {
        if (TreeView1->isVisible() && TreeView1->isEnabled())
            TreeView1->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    QWidget* page = ProgramPages().ExistingPageWindow(g_Program.currentPage);
    if (!page || !page->isVisible())
        return;
    // The control of the page that last had the focus, else its first.
    QWidget* to = page->focusWidget();
    const auto takes = [page](const QWidget* w) {
        // isAncestorOf is needed because the focus chain runs through the whole window, not just
        // the page. The TabFocus bit leaves out controls that take the focus by click only.
        return w && page->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    };
    if (!takes(to)) {
        to = nullptr;
        // The chain is a ring, so coming back to page means that every widget was tried.
        for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
            if (takes(w)) {
                to = w;
                break;
            }
    }
    if (to)
        to->setFocus(Qt::ShortcutFocusReason);
}

void PageTreeForm::TreeView1_DblClick()
{
    disableTree();
    const auto enableTree = qScopeGuard([this] { TreeView1->setEnabled(true); });
    // Opens whatever strNodeKey holds, which the click that begins a double-click has normally
    // just set. Unlike TreeView1_NodeClick, this does not close the open page first.
    int enter = kEnter;
    TreeView1_KeyPress(enter);
}

void PageTreeForm::TreeView1_Collapse(int index)
{
    if (const int first = m_nodes.KeepExpanded(index)) {
        strNodeKey = m_nodes.Key(first);
        g_CurrentNodeIndex = static_cast<int16_t>(first);
    }
}

void PageTreeForm::timOpenDefaultForm_Timer()
{
    // The timer is single-shot and has already stopped when it fires; this matters when the
    // handler is called directly while the timer is still pending.
    timOpenDefaultForm.stop();
    setCursor(Qt::WaitCursor);
    // The commands that reopen the default page end their busy state here,
    // also when the page fails to open.
    const auto done = qScopeGuard([this] {
        // This runs in a destructor, possibly while an exception from the opening is on its way
        // out, and a second exception leaving it would end the program. That is why endBusy runs
        // inside Trap and the report has its own catch.
        Trap<void>(
            [this] {
                if (m_setup.endBusy)
                    m_setup.endBusy();
            },
            kTrapAlways,
            [this] {
                if (m_setup.endBusyFailure == PageTreeSetup::EndBusyFailure::Cleared) {
                    plat::Err().Clear();
                } else if (m_setup.endBusyFailure == PageTreeSetup::EndBusyFailure::Reported && m_setup.report) {
                    try {
                        m_setup.report(QStringLiteral("timOpenDefaultForm_Timer"));
                    } catch (...) {
                        // Nothing to say: the report itself failed, inside the guard that ends the open.
                    }
                }
            });
        unsetCursor();
    });
    strNodeKey = m_setup.defaultKey;
    // The index is fixed at 1 and not looked up from defaultKey, so key and index name the same
    // node only when the default page is the first node added.
    g_CurrentNodeIndex = 1;
    if (m_setup.selectDefaultNode)
        SelectNode(1);
    int enter = kEnter;
    TreeView1_KeyPress(enter);
    // The pause comes before the scope guard runs, so the wait cursor and the busy state last
    // through it while events are processed.
    if (m_setup.delayWithEvents)
        m_setup.delayWithEvents(0.5);
}

} // namespace app
