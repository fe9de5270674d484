// Page dispatch: one page open at a time, reached through its page number.
#include "common/PageDispatch.h"

#include "common/FieldKit.h"
#include "common/GridKit.h"
#include "common/ProgramState.h"
#include "platform/System.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace app {

namespace {

// Sets a flag for a scope and clears it on every way out; a program without
// the flag (null) has nothing to set.
auto flagScope(bool* flag)
{
    if (flag)
        *flag = true;
    return qScopeGuard([flag] {
        if (flag)
            *flag = false;
    });
}

QWidget* outerWindow(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub;
    return window;
}

std::map<QString, PageFactory>& pageWindows()
{
    static std::map<QString, PageFactory> windows;
    return windows;
}

// One row of the table per variant.
const PageContract kContracts[] = {
    /* Settings */ {.clearsFormValid = true},
    /* SettingsKeepingValid */ {.clearsFormValid = false},
    /* Grid */ {.close = CloseKind::ReleasingSnapshot, .addDelete = true},
    /* ArrayGrid */ {.addDelete = true},
    /* Record */
    {.close = CloseKind::ReleasingSnapshot, .stopAtFirstFailure = true, .addDelete = true, .rebuildsTree = true},
    /* RecordAwareOfRevertAndClose */
    {.close = CloseKind::AwareOfRevertAndClose, .stopAtFirstFailure = true, .addDelete = true, .rebuildsTree = true},
    /* RecordBrowse */ {.close = CloseKind::AwareOfRevertAndClose, .rebuildsTree = true},
    /* ArrayGridAwareOfRevertAndClose */ {.close = CloseKind::AwareOfRevertAndClose, .addDelete = true},
};

// A list box keeps fitting what it holds: an entry added, renamed or taken
// after the page opened (a system enabled or added) shows whole. A list box
// set to adjust to its entries makes its popup there and then, so each one
// is set so only when its entries first change (sized to them from that
// change on): most never change.
void fitEntriesOnceChanged(QComboBox* list)
{
    if (list->sizeAdjustPolicy() != QComboBox::AdjustToContentsOnFirstShow)
        return;
    QAbstractItemModel* entries = list->model();
    auto watching = std::make_shared<std::vector<QMetaObject::Connection>>();
    const auto fit = [list, watching] {
        for (const QMetaObject::Connection& c : *watching)
            QObject::disconnect(c);
        if (list->sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow)
            list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    };
    *watching = {QObject::connect(entries, &QAbstractItemModel::rowsInserted, list, fit),
                 QObject::connect(entries, &QAbstractItemModel::rowsRemoved, list, fit),
                 QObject::connect(entries, &QAbstractItemModel::dataChanged, list, fit),
                 QObject::connect(entries, &QAbstractItemModel::modelReset, list, fit),
                 QObject::connect(entries, &QAbstractItemModel::layoutChanged, list, fit)};
}

} // namespace

const PageContract& ContractOf(PageVariant variant) { return kContracts[static_cast<size_t>(variant)]; }

void RegisterPageWindow(const char* window, PageFactory factory)
{
    pageWindows()[QString::fromLatin1(window)] = std::move(factory);
}

bool IsPageWindowRegistered(const QString& window) { return pageWindows().count(window) > 0; }

// --- Page windows -----------------------------------------------------------

PageForm::PageForm(PageDispatcher& dispatcher, int32_t pageNumber, QWidget* parent)
    : QWidget(parent)
    , m_dispatcher(dispatcher)
    , m_pageNumber(pageNumber)
{
    const PageInfo* info = dispatcher.PageByNumber(pageNumber);
    setObjectName(info ? QString::fromLatin1(info->window) : QStringLiteral("frmPage%1").arg(pageNumber));
    // The control that takes the focus is brought into view, whatever moved
    // it there (a Tab into a part of the page scrolled away).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now))
            QTimer::singleShot(0, now, [now] { ShowFocusedControl(now); });
    });
}

bool PageForm::focusNextPrevChild(bool next)
{
    QWidget* from = QApplication::focusWidget();
    if (!from || !isAncestorOf(from))
        return QWidget::focusNextPrevChild(next);
    const auto takesTab = [this](QWidget* w) {
        return w != this && isAncestorOf(w) && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) &&
               w->isEnabled() && w->isVisibleTo(this);
    };
    QWidget* w = from;
    for (int steps = 0; steps < 100000; ++steps) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return true; // no other control takes the focus: it stays
        if (takesTab(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

PageForm::~PageForm() { m_dispatcher.forget(this); }

void PageForm::Load()
{
    const PageProgram& program = m_dispatcher.Program();
    if (m_loaded)
        return;
    if (program.beforeLoad)
        program.beforeLoad(this);
    const int32_t previousPage = g_Program.currentPage;
    const int32_t previousLast = g_Program.previousPage;
    m_loaded = true;
    g_Program.currentPage = m_pageNumber;
    g_Program.previousPage = m_pageNumber;
    m_NodeIndex = g_Program.currentNodeIndex;
    try {
        Form_Load();
        for (QComboBox* list : findChildren<QComboBox*>())
            fitEntriesOnceChanged(list);
        if (program.fitsPageWindows)
            FitWindow();
        if (program.fitsToControls && m_loaded)
            FitToControls();
    } catch (...) {
        // A page that did not load is not open: the open page is the one
        // that was open before.
        m_loaded = false;
        g_Program.currentPage = previousPage;
        g_Program.previousPage = previousLast;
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
    const PageProgram& program = m_dispatcher.Program();
    if (program.fitsPageWindows)
        KeepUserSize();
    g_Program.previousPage = g_Program.currentPage;
    g_Program.currentPage = program.noPage;
    Discard();
}

void PageForm::Discard()
{
    m_dispatcher.forget(this);
    QWidget* window = outerWindow(this);
    {
        // The focus the page held goes elsewhere as the program's move.
        const ProgramMovesFocus moved;
        window->hide();
    }
    // The area lets the window go at once: a box that follows (a command's
    // question after the page closed) stands over an area that has no
    // room, and no bar, for the window it no longer shows.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window); sub && sub->mdiArea())
        sub->mdiArea()->removeSubWindow(sub);
    window->deleteLater();
}

void PageForm::SetNodeImage(int image) const
{
    const PageProgram& program = m_dispatcher.Program();
    if (program.setNodeImage)
        program.setNodeImage(m_NodeIndex, image);
    if (program.tickPage)
        if (const PageInfo* info = m_dispatcher.PageByNumber(m_pageNumber); info && !info->imageOnly)
            program.tickPage(m_pageNumber, image);
}

namespace {

QString sizeKey(const QWidget* page, const char* what) { return page->objectName() + QLatin1String(what); }

// The page's room in the frame: the frame's area right of and below the
// window; none for a window outside a frame.
std::optional<QSize> roomOf(const QWidget* outer)
{
    const auto* sub = qobject_cast<const QMdiSubWindow*>(outer);
    if (!sub || !sub->mdiArea())
        return std::nullopt;
    // The area's whole view: the scroll bars a window before this one
    // needed (closing, not yet gone) take none of it.
    const QSize area = sub->mdiArea()->maximumViewportSize();
    return QSize(area.width() - std::max(outer->x(), 0), area.height() - std::max(outer->y(), 0));
}

// The width the area's vertical bar takes from its view when it shows.
int verticalBarWidth(const QWidget* outer)
{
    const QMdiArea* area = qobject_cast<const QMdiSubWindow*>(outer)->mdiArea();
    int width = area->verticalScrollBar()->sizeHint().width();
    if (area->style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, area))
        width += area->style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, area);
    return width;
}

// The largest size the page (its window's frame, extra, aside) may take in
// the area's room: the room, never below the page's minimum; where the
// window at the height it takes is taller than the room, the area's
// vertical bar shows beside it and the room is narrower by the bar's width,
// so that the page's width stays whole in the view. No bound for a window
// outside a frame.
std::optional<QSize> pageLimit(const QWidget* outer, int pageHeight, QSize extra, QSize minimum)
{
    const std::optional<QSize> room = roomOf(outer);
    if (!room)
        return std::nullopt;
    QSize limit = (*room - extra).expandedTo(minimum);
    if (std::min(pageHeight, limit.height()) + extra.height() > room->height())
        limit.setWidth(std::max(room->width() - verticalBarWidth(outer) - extra.width(), minimum.width()));
    return limit;
}

// The width a grid needs to show every column whole.
int fullWidth(const KitGrid* grid)
{
    int width = grid->horizontalHeader()->length() + 2 * grid->frameWidth();
    if (!grid->verticalHeader()->isHidden())
        width += grid->verticalHeader()->sizeHint().width();
    if (grid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
        grid->verticalHeader()->length() > grid->viewport()->height())
        width += grid->verticalScrollBar()->sizeHint().width();
    return width;
}

// A group box of fields keeps its natural size when the page has more room
// than its layout needs: the room goes to the grids, lists and text areas,
// or stays empty beside the box. A box that holds such a scrolled view
// grows with the page as its layout says (a combo box's list, a popup of
// its own, is none).
bool holdsScrolledView(const QGroupBox* box)
{
    const auto views = box->findChildren<QAbstractScrollArea*>();
    return std::any_of(views.begin(), views.end(), [box](const QAbstractScrollArea* view) {
        return view->window() == box->window();
    });
}

// The layout, of those under the given one, that holds the widget as one of
// its own items.
QLayout* layoutHolding(QLayout* layout, QWidget* widget)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(widget) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* found = layoutHolding(layout->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}

void keepGroupBoxesNatural(QWidget* page)
{
    for (QGroupBox* box : page->findChildren<QGroupBox*>()) {
        if (holdsScrolledView(box))
            continue;
        QSizePolicy policy = box->sizePolicy();
        if (policy.horizontalPolicy() == QSizePolicy::Preferred)
            policy.setHorizontalPolicy(QSizePolicy::Maximum);
        if (policy.verticalPolicy() == QSizePolicy::Preferred)
            policy.setVerticalPolicy(QSizePolicy::Maximum);
        box->setSizePolicy(policy);
        // A row or column of items none of which grows leaves its room at
        // its end, where a designed form leaves it, not between its items.
        auto* holder = box->parentWidget() ? qobject_cast<QBoxLayout*>(layoutHolding(box->parentWidget()->layout(), box))
                                           : nullptr;
        if (!holder)
            continue;
        const Qt::Orientation along =
            holder->direction() == QBoxLayout::TopToBottom || holder->direction() == QBoxLayout::BottomToTop
                ? Qt::Vertical
                : Qt::Horizontal;
        bool stretches = (holder->expandingDirections() & along) != 0;
        for (int i = 0; i < holder->count() && !stretches; ++i)
            stretches = holder->stretch(i) > 0 || holder->itemAt(i)->spacerItem() != nullptr;
        if (!stretches)
            holder->addStretch();
    }
}

} // namespace

void ShowFocusedControl(QWidget* control)
{
    if (!control || !control->isVisible())
        return;
    // What the user must see: the current cell of a grid or list (the view
    // itself scrolled to it first), else the whole control.
    QRect target(QPoint(0, 0), control->size());
    QWidget* targetIn = control;
    // A grid's cell comes with the grid's column captions above it where
    // the room shown holds both (in the grid's own coordinates).
    QRect captioned;
    if (auto* view = qobject_cast<QAbstractItemView*>(control); view && view->currentIndex().isValid()) {
        view->scrollTo(view->currentIndex());
        const QRect cell = view->visualRect(view->currentIndex()) & view->viewport()->rect();
        if (!cell.isEmpty()) {
            target = cell;
            targetIn = view->viewport();
            if (auto* table = qobject_cast<QTableView*>(view); table && table->horizontalHeader()->isVisible()) {
                const QRect inView = cell.translated(view->viewport()->pos());
                const QRect header = table->horizontalHeader()->geometry();
                captioned = QRect(QPoint(inView.left(), std::min(header.top(), inView.top())), inView.bottomRight());
            }
        }
    }
    const auto within = [&](int room) -> std::pair<QRect, QWidget*> {
        if (captioned.isValid() && captioned.height() <= room)
            return {captioned, control};
        return {target, targetIn};
    };
    // Scrolled parts of the page first (innermost out), then the frame's
    // area when the page's window stands partly outside what it shows.
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(w); scroll && scroll->widget() &&
                                                           scroll->widget()->isAncestorOf(control)) {
            const auto [shownPart, shownIn] = within(scroll->viewport()->height() - 8);
            const QRect at(shownIn->mapTo(scroll->widget(), shownPart.topLeft()), shownPart.size());
            if (targetIn == control)
                scroll->ensureWidgetVisible(control, 4, 4);
            else
                scroll->ensureVisible(at.center().x(), at.center().y(), at.width() / 2 + 4, at.height() / 2 + 4);
        }
        auto* area = qobject_cast<QMdiArea*>(w);
        if (!area)
            continue;
        QWidget* viewport = area->viewport();
        const QRect shown = viewport->rect();
        const auto [shownPart, shownIn] = within(shown.height());
        const QRect at(shownIn->mapTo(viewport, shownPart.topLeft()), shownPart.size());
        const auto shift = [](int from, int length, int lo, int hi) {
            if (length > hi - lo) {
                // Larger than the view (a grid without a current cell):
                // its start shows, unless some of it shows already.
                return from + length <= lo || from >= hi ? from - lo : 0;
            }
            if (from < lo)
                return from - lo;
            if (from + length > hi)
                return from + length - hi;
            return 0;
        };
        if (const int dx = shift(at.x(), at.width(), shown.left(), shown.right() + 1))
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + dx);
        if (const int dy = shift(at.y(), at.height(), shown.top(), shown.bottom() + 1))
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + dy);
        break;
    }
}

void PageForm::FitWindow()
{
    QWidget* outer = outerWindow(this);
    const double dpi = plat::ScreenLogicalDpi();
    const int type = AppGetAppType();
    keepGroupBoxesNatural(this);
    QSize want = m_designedSize.isValid() ? m_designedSize : sizeHint();
    const long rememberedWidth = SettingNumber(AppGetUserSetting(type, sizeKey(this, "Width"), 0));
    const long rememberedHeight = SettingNumber(AppGetUserSetting(type, sizeKey(this, "Height"), 0));
    if (rememberedWidth > 0 && rememberedHeight > 0)
        want = QSize(plat::TwipsToPixels(static_cast<int>(rememberedWidth), dpi),
                     plat::TwipsToPixels(static_cast<int>(rememberedHeight), dpi));
    // Every grid's columns fit their caption and their widest value.
    for (KitGrid* grid : findChildren<KitGrid*>())
        if (grid->model()) {
            grid->resizeColumnsToContents();
            grid->FitColumns();
        }
    const QSize minimum = minimumSizeHint().isValid() ? minimumSizeHint() : QSize(0, 0);
    want = want.expandedTo(minimum);
    const QMargins frame = outer == this ? QMargins() : outer->contentsMargins();
    const QSize extra(frame.left() + frame.right(), frame.top() + frame.bottom());
    const auto bounded = [outer, extra, minimum](QSize size) {
        const std::optional<QSize> limit = pageLimit(outer, size.height(), extra, minimum);
        return limit ? size.boundedTo(*limit) : size;
    };
    // A page that does not fit right of its place moves left first.
    if (const int move = FitMoveTwips(); move > 0) {
        if (const std::optional<QSize> room = roomOf(outer); room && want.width() + extra.width() > room->width())
            outer->move(outer->x() - plat::TwipsToPixels(move, dpi), outer->y());
    }
    m_fitWanted = want;
    want = bounded(want);
    outer->resize(want + extra);
    if (outer->layout())
        outer->layout()->activate();
    if (layout())
        layout()->activate();
    m_fittedSize = outer->size();
    if (const std::optional<QSize> room = roomOf(outer))
        m_fitRoom = *room;
    followArea();
    // Once shown, with the layout in place, the widest grid shown gets the
    // room for all its columns.
    QTimer::singleShot(0, this, [this] { GiveWidestGridRoom(); });
}

void PageForm::followArea()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(outerWindow(this));
    QWidget* area = sub ? sub->mdiArea() : nullptr;
    if (!area || area == m_followedArea)
        return;
    if (m_followedArea)
        m_followedArea->removeEventFilter(this);
    m_followedArea = area;
    area->installEventFilter(this);
}

void PageForm::refitToArea()
{
    QWidget* outer = outerWindow(this);
    if (!m_loaded || !m_fitWanted.isValid() || !m_fittedSize.isValid() || outer->size() != m_fittedSize ||
        outer->isMaximized() || outer->isMinimized())
        return;
    const std::optional<QSize> room = roomOf(outer);
    if (!room || *room == m_fitRoom)
        return;
    m_fitRoom = *room;
    const QMargins frame = outer == this ? QMargins() : outer->contentsMargins();
    const QSize extra(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize minimum = minimumSizeHint().isValid() ? minimumSizeHint() : QSize(0, 0);
    const QSize want = m_fitWanted.expandedTo(minimum);
    // Each side shrinks to the room it no longer has, or grows back towards
    // the size the fit wanted where the room now allows it.
    const auto side = [](int now, int wanted, int most) {
        if (now > most)
            return most;
        return now < wanted ? std::min(wanted, most) : now;
    };
    const QSize current = outer->size() - extra;
    const int height = side(current.height(), want.height(), (*room - extra).expandedTo(minimum).height());
    const QSize limit = *pageLimit(outer, height, extra, minimum);
    const QSize next(side(current.width(), want.width(), limit.width()), height);
    if (next != current) {
        outer->resize(next + extra);
        if (layout())
            layout()->activate();
        m_fittedSize = outer->size();
    }
    GiveWidestGridRoom();
}

void PageForm::GiveWidestGridRoom()
{
    if (!m_fittedSize.isValid() || !m_dispatcher.Program().fitsPageWindows)
        return;
    QWidget* outer = outerWindow(this);
    // A size the user gave the window stays the user's.
    if (outer->isMaximized() || outer->isMinimized() || outer->size() != m_fittedSize)
        return;
    KitGrid* widest = nullptr;
    for (KitGrid* grid : findChildren<KitGrid*>())
        if (grid->model() && grid->isVisible() &&
            (!widest || grid->model()->columnCount() > widest->model()->columnCount()))
            widest = grid;
    if (!widest)
        return;
    const int shortOf = fullWidth(widest) - widest->width();
    if (shortOf <= 0)
        return;
    const QMargins frame = outer == this ? QMargins() : outer->contentsMargins();
    const QSize extra(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize minimum = minimumSizeHint().isValid() ? minimumSizeHint() : QSize(0, 0);
    QSize grown(width() + shortOf, height());
    if (const std::optional<QSize> limit = pageLimit(outer, height(), extra, minimum))
        grown = grown.boundedTo(*limit);
    if (grown.width() <= width())
        return;
    outer->resize(grown + extra);
    m_fittedSize = outer->size();
}

void PageForm::KeepUserSize()
{
    const QWidget* outer = outerWindow(this);
    if (!m_fittedSize.isValid() || outer->size() == m_fittedSize || outer->isMinimized() || outer->isMaximized())
        return;
    const double dpi = plat::ScreenLogicalDpi();
    const int type = AppGetAppType();
    AppSaveUserSetting(type, sizeKey(this, "Width"), plat::PixelsToTwips(width(), dpi));
    AppSaveUserSetting(type, sizeKey(this, "Height"), plat::PixelsToTwips(height(), dpi));
}

void PageForm::FitToControls()
{
    QWidget* outer = outerWindow(this);
    if (!m_watchingOuter) {
        outer->installEventFilter(this);
        m_watchingOuter = true;
    }
    if (outer->isMaximized() || outer->isMinimized())
        return;
    // The layouts take in what the controls now show (a changed text asks
    // its layout again through a posted request).
    outer->ensurePolished();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (layout())
        layout()->activate();
    const int type = AppGetAppType();
    const double dpi = plat::ScreenLogicalDpi();
    const long width = SettingNumber(AppGetUserSetting(type, sizeKey(this, "Width"), 0));
    const long height = SettingNumber(AppGetUserSetting(type, sizeKey(this, "Height"), 0));
    QSize size = outer->sizeHint().expandedTo(outer->minimumSizeHint());
    if (width > 0 && height > 0)
        size = QSize(plat::TwipsToPixels(static_cast<int>(width), dpi), plat::TwipsToPixels(static_cast<int>(height), dpi));
    outer->resize(size);
    m_fittedSize = outer->size();
}

bool PageForm::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // A control the page shows once open (a grid its set-up shows) can ask
    // for more than the window gave the page: the window grows to the
    // page's new minimum (the frame's area scrolls then), never shrinks.
    if (event->type() == QEvent::LayoutRequest && m_loaded && m_fittedSize.isValid() &&
        m_dispatcher.Program().fitsPageWindows) {
        const QSize minimum = minimumSizeHint();
        if (minimum.isValid() && (width() < minimum.width() || height() < minimum.height())) {
            QWidget* outer = outerWindow(this);
            const bool fitted = outer->size() == m_fittedSize;
            outer->resize(outer->size() + (size().expandedTo(minimum) - size()));
            if (fitted)
                m_fittedSize = outer->size();
        }
    }
    return handled;
}

bool PageForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_followedArea && event->type() == QEvent::Resize && !m_refitQueued) {
        m_refitQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_refitQueued = false;
            refitToArea();
        });
    }
    if (m_watchingOuter && watched == outerWindow(this) && !event->spontaneous()) {
        // Shown, the controls tell their sizes as they show: the window
        // takes them once the layouts have heard of them.
        if (event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] {
                if (m_loaded)
                    FitToControls();
            });
        // The window closes with the page: a size the user gave it stays.
        if (event->type() == QEvent::Hide) {
            QWidget* outer = outerWindow(this);
            if (m_fittedSize.isValid() && outer->size() != m_fittedSize && !outer->isMaximized() &&
                !outer->isMinimized()) {
                const int type = AppGetAppType();
                const double dpi = plat::ScreenLogicalDpi();
                AppSaveUserSetting(type, sizeKey(this, "Width"), plat::PixelsToTwips(outer->width(), dpi));
                AppSaveUserSetting(type, sizeKey(this, "Height"), plat::PixelsToTwips(outer->height(), dpi));
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

struct ShownListener {
    QPointer<QObject> listener;
    std::function<void(int32_t)> shown;
};
std::vector<ShownListener>& shownListeners()
{
    static std::vector<ShownListener> listeners;
    return listeners;
}

} // namespace

void DisableHoldingFocus(QWidget* control)
{
    if (!control)
        return;
    const ProgramMovesFocus moved;
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == control || control->isAncestorOf(focus)))
        if (PageForm* page = ProgramPages().ExistingPageWindow(g_Program.currentPage); page && page->isVisible())
            if (QWidget* left = page->focusWidget();
                left && page->isAncestorOf(left) && left->isVisible() && left->isEnabled())
                left->setFocus(Qt::OtherFocusReason);
    control->setEnabled(false);
}

void OnPageShown(QObject* listener, std::function<void(int32_t page)> shown)
{
    auto& all = shownListeners();
    std::erase_if(all, [](const ShownListener& l) { return !l.listener; });
    all.push_back({listener, std::move(shown)});
}

void PageForm::showEvent(QShowEvent* event)
{
    // Shown without its load (AppShowForm loads first): a load that fails
    // is reported here, and the window goes again.
    if (!m_loaded) {
        if (const auto& boundary = m_dispatcher.Program().loadAtBoundary)
            boundary([this] { Load(); });
        else
            Load();
    }
    QWidget::showEvent(event);
    if (m_loaded && !event->spontaneous()) {
        const auto listeners = shownListeners();
        for (const ShownListener& l : listeners)
            if (l.listener && l.shown)
                l.shown(m_pageNumber);
    }
}

// --- The dispatcher ---------------------------------------------------------------

PageDispatcher::PageDispatcher(PageProgram program)
    : m_program(std::move(program))
{
}

const PageInfo* PageDispatcher::PageByNumber(int32_t page) const
{
    for (const PageInfo& p : m_program.table)
        if (p.page == page)
            return &p;
    return nullptr;
}

const PageInfo* PageDispatcher::PageByKey(const QString& key) const
{
    if (key.isEmpty())
        return nullptr;
    for (const PageInfo& p : m_program.table)
        if (key.compare(QLatin1String(p.key), m_program.keyCase) == 0)
            return &p;
    return nullptr;
}

const PageInfo* PageDispatcher::PageByWindow(const QString& window) const
{
    for (const PageInfo& p : m_program.table)
        if (window == QLatin1String(p.window))
            return &p;
    return nullptr;
}

PageFactory PageDispatcher::makerOf(int32_t page) const
{
    const auto it = m_slots.find(page);
    if (it != m_slots.end() && it->second.withheld)
        return {};
    if (it != m_slots.end() && it->second.maker())
        return it->second.maker();
    const PageInfo* info = PageByNumber(page);
    if (!info)
        return {};
    const auto& windows = pageWindows();
    const auto w = windows.find(QString::fromLatin1(info->window));
    return w == windows.end() ? PageFactory{} : w->second;
}

void PageDispatcher::forget(const PageForm* window)
{
    auto it = m_slots.find(window->PageNumber());
    if (it != m_slots.end() && it->second.instance == window)
        it->second.instance = nullptr;
}

void PageDispatcher::RegisterBuiltinPage(int32_t page, PageFactory factory)
{
    m_slots[page].builtin = std::move(factory);
}

void PageDispatcher::RegisterPage(int32_t page, PageFactory factory)
{
    PageSlot& slot = m_slots[page];
    // The window the page had goes: the next use makes the new one.
    if (PageForm* window = slot.instance) {
        if (window->IsLoaded())
            window->Unload();
        else
            delete window;
    }
    slot.factory = std::move(factory);
}

void PageDispatcher::WithholdPage(int32_t page)
{
    RegisterPage(page, {});
    m_slots[page].withheld = true;
}

void PageDispatcher::UnregisterPage(int32_t page)
{
    auto it = m_slots.find(page);
    if (it == m_slots.end())
        return;
    if (it->second.instance)
        delete outerWindow(it->second.instance);
    it->second.withheld = false;
    if (it->second.builtin)
        it->second.factory = nullptr;
    else
        m_slots.erase(it);
}

bool PageDispatcher::IsPageRegistered(int32_t page) const { return static_cast<bool>(makerOf(page)); }

PageForm* PageDispatcher::ExistingPageWindow(int32_t page) const
{
    const auto it = m_slots.find(page);
    return it == m_slots.end() ? nullptr : it->second.instance.data();
}

PageForm* PageDispatcher::PageWindow(int32_t page)
{
    const PageFactory maker = makerOf(page);
    if (!maker)
        return nullptr;
    auto it = m_slots.try_emplace(page).first;
    if (!it->second.instance) {
        PageForm* window = maker();
        if (!window)
            return nullptr;
        it->second.instance = window;
        window->SetDesignedSize(window->size());
        if (m_program.placeInFrame)
            m_program.placeInFrame(window);
    }
    return it->second.instance.data();
}

void PageDispatcher::dispatch(Operation operation)
{
    const int32_t page = g_Program.currentPage;
    if (page == m_program.noPage) {
        if (m_program.noPageIsValid)
            g_Program.formValid = true;
        return;
    }
    const PageInfo* info = PageByNumber(page);
    if (!info || (info->closeOnly && operation != Operation::Close))
        return;
    PageForm* window = PageWindow(page);
    if (!window)
        return;
    switch (operation) {
    case Operation::Close:
        window->CloseForm();
        break;
    case Operation::Validate:
        window->ValidateForm();
        break;
    case Operation::Revert:
        window->RevertForm();
        break;
    }
}

void PageDispatcher::CloseCurrentForm() { dispatch(Operation::Close); }

void PageDispatcher::ValidateCurrentForm() { dispatch(Operation::Validate); }

void PageDispatcher::RevertCurrentForm()
{
    const auto suppress = flagScope(&g_Program.suppressMessages);
    dispatch(Operation::Revert);
}

void PageDispatcher::RevertAndCloseCurrentForm()
{
    const auto revertAndClose = flagScope(&g_Program.revertAndClose);
    RevertCurrentForm();
    CloseCurrentForm();
}

QString GetFileExtension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : path.mid(dot);
}

} // namespace app
