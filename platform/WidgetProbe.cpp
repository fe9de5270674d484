/*
 * Turns the live state of the application's widgets into JSON text and hands it out through an
 * object on the session bus. A call finds its widget by object name, or takes the focus widget or
 * the shown top-level windows, and passes it to helpers that read its text, geometry and, for item
 * views, current cell and columns. Nothing is cached: each answer is read from the widgets at the
 * time of the call. Rectangles are given in screen coordinates, while the column positions of a
 * view stay relative to its header. A lookup that finds nothing answers with an empty JSON object
 * rather than an error.
 */
#include "WidgetProbe.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QObject>
#include <QPlainTextEdit>
#include <QRegion>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <QWidget>

#include <cstdio>

namespace plat {

namespace {

QJsonObject rectJson(const QRect& r)
{
    return {{QStringLiteral("x"), r.x()}, {QStringLiteral("y"), r.y()}, {QStringLiteral("w"), r.width()},
            {QStringLiteral("h"), r.height()}};
}

// Only the corner is mapped and the size is kept: local (10, 5) in a widget whose origin is at
// (100, 200) on the screen becomes (110, 205). The rectangle must be in w's own coordinates, so an
// item's rectangle goes with the viewport and not with the view.
QRect screenRect(const QWidget* w, const QRect& local) { return QRect(w->mapToGlobal(local.topLeft()), local.size()); }

// Whether the whole of the widget's rectangle r shows: not cut by the
// widget's edges nor by those of a scrolled area around it.
bool wholeInView(const QWidget* w, const QRect& r)
{
    // What is left of r after taking away the visible region is the hidden part. In a viewport 100
    // pixels wide, a cell at x 80 with width 30 leaves the strip from 100 to 109, so the answer is
    // false. The empty rectangle is refused first because it would leave nothing over and pass as
    // fully shown.
    return w->isVisible() && !r.isEmpty() && (QRegion(r) - w->visibleRegion()).isEmpty();
}

QString className(const QObject* o) { return QString::fromLatin1(o->metaObject()->className()); }

// The first matching class decides what counts as the text. A tab widget matches none of them and
// gives an empty string, while its tab bar gives the current tab's caption. A view without a
// current item also gives an empty string, since an invalid index has no data.
QString text(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* t = qobject_cast<const QTabBar*>(w))
        return t->tabText(t->currentIndex());
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    if (auto* v = qobject_cast<const QAbstractItemView*>(w))
        return v->currentIndex().data().toString();
    return {};
}

// Describes an item view for widgetJson. Keys are left out where they have no meaning, so a reader
// must test for them: "rect" and "inView" of the cell need a current cell, "columns" and "caption"
// need a table or tree, and "rows" needs a model.
QJsonObject viewJson(const QAbstractItemView* v)
{
    QJsonObject o;
    const QWidget* port = v->viewport();
    o[QStringLiteral("viewport")] = rectJson(screenRect(port, port->rect()));
    // Without a current cell the index is invalid, which shows as row -1, column -1 and an empty
    // text.
    const QModelIndex current = v->currentIndex();
    QJsonObject cell{{QStringLiteral("row"), current.row()}, {QStringLiteral("column"), current.column()},
                     {QStringLiteral("text"), current.data().toString()}};
    if (current.isValid()) {
        // visualRect answers in viewport coordinates, hence the mapping and the visibility test
        // both use port and not v.
        const QRect r = v->visualRect(current);
        cell[QStringLiteral("rect")] = rectJson(screenRect(port, r));
        cell[QStringLiteral("inView")] = wholeInView(port, r);
    }
    o[QStringLiteral("current")] = cell;
    const QHeaderView* header = nullptr;
    if (auto* t = qobject_cast<const QTableView*>(v))
        header = t->horizontalHeader();
    else if (auto* t = qobject_cast<const QTreeView*>(v))
        header = t->header();
    if (header) {
        // The sections are walked by logical number, which is the model's column number, so a
        // column the user has moved keeps its place in the array and only its "x" changes.
        QJsonArray columns;
        for (int i = 0; i < header->count(); ++i)
            columns.append(QJsonObject{{QStringLiteral("x"), header->sectionViewportPosition(i)},
                                       {QStringLiteral("w"), header->sectionSize(i)},
                                       {QStringLiteral("hidden"), header->isSectionHidden(i)},
                                       {QStringLiteral("title"),
                                        v->model() ? v->model()->headerData(i, Qt::Horizontal).toString()
                                                   : QString()}});
        o[QStringLiteral("columns")] = columns;
        // The caption over the current cell's column (the captions' row
        // without a current cell) and whether it shows whole.
        const QWidget* captions = header->viewport();
        QRect caption = captions->rect();
        if (current.isValid() && header->orientation() == Qt::Horizontal)
            caption = QRect(header->sectionViewportPosition(current.column()), 0,
                            header->sectionSize(current.column()), captions->height()) & captions->rect();
        o[QStringLiteral("caption")] = QJsonObject{{QStringLiteral("rect"), rectJson(screenRect(captions, caption))},
                                                   {QStringLiteral("inView"), wholeInView(captions, caption)}};
    }
    // Only the direct children of the view's root are counted; rows nested deeper in a tree are
    // not included.
    if (v->model())
        o[QStringLiteral("rows")] = v->model()->rowCount(v->rootIndex());
    return o;
}

QJsonObject widgetJson(const QWidget* w)
{
    QJsonObject o{{QStringLiteral("class"), className(w)},
                  {QStringLiteral("name"), w->objectName()},
                  {QStringLiteral("window"), w->window()->windowTitle()},
                  {QStringLiteral("visible"), w->isVisible()},
                  {QStringLiteral("enabled"), w->isEnabled()},
                  {QStringLiteral("rect"), rectJson(screenRect(w, w->rect()))},
                  {QStringLiteral("inView"), wholeInView(w, w->rect())},
                  {QStringLiteral("text"), text(w)}};
    // Nearest parent first, and parents without an object name are skipped, so the array can be
    // shorter than the real chain of parents.
    QJsonArray parents;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            parents.append(p->objectName());
    o[QStringLiteral("parents")] = parents;
    // These keys depend on the class of the widget. An index of -1 means that the list box has no
    // current entry, and a button that cannot be checked reports false.
    if (auto* c = qobject_cast<const QComboBox*>(w))
        o[QStringLiteral("currentIndex")] = c->currentIndex();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        o[QStringLiteral("checked")] = b->isChecked();
    if (auto* v = qobject_cast<const QAbstractItemView*>(w))
        o[QStringLiteral("view")] = viewJson(v);
    return o;
}

// The shown widget of that name before any hidden one.
QWidget* findWidget(const QString& name)
{
    // Remembers the first hidden match while the search goes on for a shown one. The result is
    // null when no widget has the name, and the callers must allow for that.
    QWidget* hidden = nullptr;
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() != name)
            continue;
        if (w->isVisible())
            return w;
        if (!hidden)
            hidden = w;
    }
    return hidden;
}

// Searches column 0 depth first and compares the whole text exactly. With a first row "A" that has
// a child "B", followed by a second row "B", a search for "B" returns the child, because the rows
// below an item are tried before its next sibling. The recursion ends only if the model reports no
// rows below its leaf items.
QModelIndex findItem(const QAbstractItemModel* model, const QModelIndex& parent, const QString& text)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString() == text)
            return index;
        const QModelIndex below = findItem(model, index, text);
        if (below.isValid())
            return below;
    }
    return {};
}

QString json(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// The methods are marked scriptable because the object is registered with its scriptable slots
// alone; a new method without the mark would not appear on the bus. The class info string sets the
// interface name that clients must use.
class WidgetProbe : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "kv4700.WidgetProbe")
public:
    using QObject::QObject;

public slots:
    Q_SCRIPTABLE QString Windows()
    {
        QJsonArray windows;
        for (const QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            // A top-level widget's geometry is already in screen coordinates, so it needs no
            // mapping. "rect" leaves out the window frame and "frame" includes it.
            QJsonObject o{{QStringLiteral("class"), className(w)},
                          {QStringLiteral("name"), w->objectName()},
                          {QStringLiteral("title"), w->windowTitle()},
                          {QStringLiteral("id"), QString::number(w->winId())},
                          {QStringLiteral("rect"), rectJson(w->geometry())},
                          {QStringLiteral("frame"), rectJson(w->frameGeometry())},
                          {QStringLiteral("active"), w->isActiveWindow()},
                          {QStringLiteral("modal"), w->isModal()},
                          {QStringLiteral("maximized"), w->isMaximized()}};
            if (auto* box = qobject_cast<const QMessageBox*>(w)) {
                o[QStringLiteral("text")] = box->text();
                QJsonArray buttons;
                for (const QAbstractButton* b : box->buttons())
                    buttons.append(QJsonObject{{QStringLiteral("text"), b->text()},
                                               {QStringLiteral("rect"), rectJson(screenRect(b, b->rect()))}});
                o[QStringLiteral("buttons")] = buttons;
            }
            windows.append(o);
        }
        return QString::fromUtf8(QJsonDocument(windows).toJson(QJsonDocument::Compact));
    }

    Q_SCRIPTABLE QString Focus()
    {
        const QWidget* w = QApplication::focusWidget();
        return w ? json(widgetJson(w)) : QStringLiteral("{}");
    }

    Q_SCRIPTABLE QString Widget(const QString& name)
    {
        const QWidget* w = findWidget(name);
        return w ? json(widgetJson(w)) : QStringLiteral("{}");
    }

    // Tries the kinds of widget in turn: menu bar or menu, then tabs, then item view or list box.
    // Once a kind matches, a missing text ends the call with the empty object, and the later kinds
    // are not tried.
    Q_SCRIPTABLE QString Item(const QString& name, const QString& itemText)
    {
        QWidget* w = findWidget(name);
        // The loop does not stop at a match, so with several shown menu bars the last one listed
        // is used.
        if (name == QLatin1String("(menu bar)"))
            for (QWidget* candidate : QApplication::allWidgets())
                if (qobject_cast<QMenuBar*>(candidate) && candidate->isVisible())
                    w = candidate;
        // With no popup open this sets w to null; the casts below then give null as well, and the
        // call ends with the empty object.
        if (name == QLatin1String("(open menu)"))
            w = QApplication::activePopupWidget();
        auto* bar = qobject_cast<QMenuBar*>(w);
        auto* menu = qobject_cast<QMenu*>(w);
        if (bar || menu) {
            for (QAction* a : w->actions()) {
                // Reduces an action's text to the caption a user reads: "&Open\tCtrl+O" becomes
                // "Open". Each ampersand goes, a doubled one too, so the text asked for must be
                // written without any.
                const QString caption = a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0).trimmed();
                if (caption != itemText || !a->isVisible())
                    continue;
                // Action geometry is relative to the bar or menu itself, so w serves for the
                // mapping. "current" carries the enabled state here, as a command has no current
                // state.
                const QRect r = bar ? bar->actionGeometry(a) : menu->actionGeometry(a);
                return json({{QStringLiteral("rect"), rectJson(screenRect(w, r))},
                             {QStringLiteral("inView"), wholeInView(w, r)},
                             {QStringLiteral("current"), a->isEnabled()}});
            }
            return QStringLiteral("{}");
        }
        QTabBar* tabs = qobject_cast<QTabBar*>(w);
        if (auto* t = qobject_cast<QTabWidget*>(w))
            tabs = t->tabBar();
        if (tabs) {
            // Ampersands and outer spaces are dropped from the tab's text but not from the text
            // asked for. The first of several equal captions wins.
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i).remove(QLatin1Char('&')).trimmed() == itemText) {
                    const QRect r = tabs->tabRect(i);
                    return json({{QStringLiteral("rect"), rectJson(screenRect(tabs, r))},
                                 {QStringLiteral("inView"), wholeInView(tabs, r)},
                                 {QStringLiteral("current"), tabs->currentIndex() == i}});
                }
            return QStringLiteral("{}");
        }
        // For a list box the popup's list stands in. While the popup is closed its viewport is not
        // visible, so "inView" is false even for an item that exists.
        QAbstractItemView* view = qobject_cast<QAbstractItemView*>(w);
        if (auto* combo = qobject_cast<QComboBox*>(w))
            view = combo->view();
        if (!view || !view->model())
            return QStringLiteral("{}");
        const QModelIndex index = findItem(view->model(), view->rootIndex(), itemText);
        if (!index.isValid())
            return QStringLiteral("{}");
        // The part of the item in view; in view when its whole height is.
        const QWidget* port = view->viewport();
        const QRect r = view->visualRect(index);
        // In a viewport 50 pixels high, a row at y 40 with height 20 gives a shown part 10 high,
        // but the test below uses the full 20, so "inView" is false. The width is taken from the
        // shown part, so a row wider than the viewport can still count as in view. A row scrolled
        // out entirely gives an empty rectangle and false.
        const QRect shown = r & port->visibleRegion().boundingRect();
        // The index found is in column 0, so in a table whose current cell is in another column of
        // the same row "current" is false. The selection is likewise tested for column 0.
        return json({{QStringLiteral("rect"), rectJson(screenRect(port, shown))},
                     {QStringLiteral("inView"), wholeInView(port, QRect(shown.left(), r.top(), shown.width(), r.height()))},
                     {QStringLiteral("current"), view->currentIndex() == index},
                     {QStringLiteral("selected"),
                      view->selectionModel() && view->selectionModel()->isSelected(index)}});
    }
};

} // namespace

void AnswerWidgetProbeWhenAsked()
{
    const QString name = qEnvironmentVariable("KV_WIDGET_PROBE");
    if (name.isEmpty() || !QCoreApplication::instance())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The application becomes the parent and deletes the probe at its end; registering an object
    // on the bus does not take it over.
    auto* probe = new WidgetProbe(QCoreApplication::instance());
    // The object goes on the bus before the name is taken, so a client that waits for the name
    // finds the object there. If the object cannot be registered, the name is not requested.
    // Either failure is only printed, and the program runs on.
    if (!bus.registerObject(QStringLiteral("/WidgetProbe"), probe, QDBusConnection::ExportScriptableSlots) ||
        !bus.registerService(name))
        std::fprintf(stderr, "the widget probe is not on the bus as %s: %s\n", qPrintable(name),
                     qPrintable(bus.lastError().message()));
}

} // namespace plat

#include "WidgetProbe.moc"
