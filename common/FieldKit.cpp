// The field kit: load, check and save loops over a page's declaration, and
// the focus and key handling of the bound controls.
#include "common/FieldKit.h"

#include "common/ProgramState.h"
#include "common/FieldChecks.h"

#include "platform/Error.h"
#include "platform/Numbers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace app {

namespace {

// Marks the extra entry of a stored text that is none of a list's items.
constexpr int kShownOnly = 1;

// Runs a load step with the click rules held back: the flag is set until
// the scope ends, then as it was.
auto loadingScope(bool& flag)
{
    const bool was = std::exchange(flag, true);
    return qScopeGuard([&flag, was] { flag = was; });
}

} // namespace

namespace {
void trackFocus();
} // namespace

FieldBinder::FieldBinder(QWidget* root, PageFields declaration, FieldServices services)
    : QObject(root)
    , m_decl(std::move(declaration))
    , m_svc(std::move(services))
{
    trackFocus();
    m_bound.reserve(m_decl.fields.size());
    for (FieldSpec& spec : m_decl.fields)
        if (spec.widget && spec.control.isEmpty())
            spec.control = spec.widget->objectName();
    for (const FieldSpec& spec : m_decl.fields) {
        QWidget* w = spec.widget;
        if (!w)
            w = root->objectName() == spec.control ? root : root->findChild<QWidget*>(spec.control);
        if (!w)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet, QStringLiteral("No control named ") + spec.control);
        if (m_index.contains(spec.control))
            plat::Raise(plat::ErrNo::ObjectVariableNotSet, QStringLiteral("Field declared twice: ") + spec.control);
        m_index.insert(spec.control, m_bound.size());
        m_bound.push_back(Bound{spec, w, {}, {}});
        w->installEventFilter(this);
        const QString name = spec.control;
        if (auto* box = qobject_cast<QCheckBox*>(w))
            connect(box, &QCheckBox::toggled, this, [this, name] { clicked(name); });
        else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            connect(combo, &QComboBox::currentIndexChanged, this, [this, name] { clicked(name); });
            // The binder holds the list's keys (its page's key rule first).
            combo->setProperty(kListKeysHeld, true);
        }
    }
    // The orders name fields; a save order leaves out no stored field but
    // by name.
    const auto known = [this](const QStringList& names, const char* what) {
        for (const QString& n : names)
            if (!m_index.contains(n))
                plat::Raise(plat::ErrNo::ObjectVariableNotSet,
                            QStringLiteral("The %1 names no field %2").arg(QString::fromLatin1(what), n));
    };
    known(m_decl.checkOrder, "check order");
    known(m_decl.saveOrder, "save order");
    known(m_decl.notSaved, "list of fields not saved");
    for (const QString& n : m_decl.checkOrder)
        if (!bound(n).spec.check)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet, QStringLiteral("The check order names %1, which has no check").arg(n));
    if (!m_decl.saveOrder.isEmpty())
        for (const FieldSpec& spec : m_decl.fields)
            if (spec.key != kNoKey && !m_decl.saveOrder.contains(spec.control) && !m_decl.notSaved.contains(spec.control))
                plat::Raise(plat::ErrNo::ObjectVariableNotSet,
                            QStringLiteral("The save order leaves out the stored field ") + spec.control);
}

FieldSpec Field(QWidget* widget, FieldSpec spec)
{
    spec.widget = widget;
    if (widget)
        spec.control = widget->objectName();
    return spec;
}

FieldHint BoundsHint(const NumericBounds& bounds)
{
    const QString minimum = bounds.hintFromAccepted && bounds.accepted ? QString::fromLatin1(bounds.accepted)
                                                                       : BoundText(bounds.minimum);
    return {minimum, BoundText(bounds.maximum),
            bounds.step ? QString::number(bounds.step) : QString()};
}

FieldSpec NumericField(QWidget* widget, const NumericRules& rules, NumericBounds bounds, FieldSpec spec)
{
    if (!spec.filter)
        spec.filter = rules.key;
    if (!spec.hint && !spec.hintNow)
        spec.hint = BoundsHint(bounds);
    spec.bounds = bounds;
    spec.check = [inRange = rules.inRange, bounds, first = std::move(spec.beforeRange),
                  then = std::move(spec.check)](QString& text) {
        if (first && !first(text))
            return false;
        const bool accepted = bounds.accepted && text == QLatin1String(bounds.accepted);
        return (accepted || inRange(text, bounds)) && (!then || then(text));
    };
    return Field(widget, std::move(spec));
}

FieldLocations HandlerNames(const QString& prefix, const QString& control, const QString& suffix)
{
    return {.gotFocus = prefix + control + QStringLiteral("_GotFocus") + suffix,
            .keyPress = prefix + control + QStringLiteral("_KeyPress") + suffix,
            .validate = prefix + control + QStringLiteral("_Validate") + suffix};
}

FieldLocations EventNames(const QString& name, const QString& keyPress)
{
    return {.gotFocus = name + QStringLiteral(" GotFocus Event"),
            .keyPress = name + QLatin1Char(' ') + keyPress + QStringLiteral(" Event"),
            .validate = name + QStringLiteral(" Validate Event")};
}

PageFields WithLocations(PageFields fields, const std::vector<std::pair<QString, FieldLocations>>& texts)
{
    for (FieldSpec& f : fields.fields)
        for (const auto& [control, at] : texts)
            if (f.control == control)
                f.location = at;
    return fields;
}

PageFields NameHandlers(PageFields fields, const QString& prefix, const QString& suffix)
{
    for (FieldSpec& f : fields.fields) {
        const FieldLocations named = HandlerNames(prefix, f.control, suffix);
        for (auto [own, name] : {std::pair{&f.location.gotFocus, &named.gotFocus},
                                 std::pair{&f.location.keyPress, &named.keyPress},
                                 std::pair{&f.location.validate, &named.validate}})
            if (own->isEmpty())
                *own = *name;
    }
    return fields;
}

PageFields NameClickRules(PageFields fields, const QString& prefix, const QString& suffix)
{
    for (FieldSpec& f : fields.fields)
        if (f.location.click.isEmpty())
            f.location.click = prefix + f.control + QStringLiteral("_Click") + suffix;
    return fields;
}

void FieldBinder::FillLists()
{
    const auto loading = loadingScope(m_loading);
    for (Bound& b : m_bound) {
        auto* combo = qobject_cast<QComboBox*>(b.widget.data());
        if (!combo || b.spec.items.isEmpty())
            continue;
        combo->clear();
        for (const QString& english : b.spec.items)
            combo->addItem(m_svc.translate ? m_svc.translate(english) : english);
    }
}

void FieldBinder::clicked(const QString& control)
{
    Bound& b = bound(control);
    if (auto* combo = qobject_cast<QComboBox*>(b.widget.data()); combo && !m_loading) {
        // A stored text shown as an extra entry goes once another is chosen.
        const int extra = combo->findData(kShownOnly, Qt::UserRole + 1);
        if (extra >= 0 && extra != combo->currentIndex()) {
            const QSignalBlocker quiet(combo);
            combo->removeItem(extra);
        }
    }
    if (b.click && (!m_loading || b.spec.clickOnLoad)) {
        if (!b.spec.location.click.isEmpty() && m_svc.trapped)
            m_svc.trapped(b.spec.location.click, b.click);
        else if (m_svc.eventBoundary)
            m_svc.eventBoundary(b.spec.control + QStringLiteral("_Click"), b.click);
        else
            b.click();
    }
}

FieldBinder::Bound& FieldBinder::bound(const QString& control)
{
    const auto it = m_index.constFind(control);
    if (it == m_index.constEnd())
        plat::Raise(plat::ErrNo::ObjectVariableNotSet, QStringLiteral("No field named ") + control);
    return m_bound[*it];
}

const FieldBinder::Bound& FieldBinder::bound(const QString& control) const
{
    return const_cast<FieldBinder*>(this)->bound(control);
}

FieldBinder::Bound* FieldBinder::boundOf(const QObject* widget)
{
    for (Bound& b : m_bound)
        if (b.widget == widget)
            return &b;
    return nullptr;
}

QWidget* FieldBinder::Control(const QString& control) const { return bound(control).widget; }

QString FieldBinder::keyOf(const Bound& b) const { return b.spec.key.isEmpty() ? b.spec.control : b.spec.key; }

QString FieldBinder::text(const Bound& b) const
{
    QWidget* w = b.widget;
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* box = qobject_cast<QCheckBox*>(w))
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (b.spec.kind == FieldKind::ListCode) {
            const int i = combo->currentIndex();
            if (i < 0)
                return {};
            const QVariant data = combo->itemData(i);
            return data.isValid() ? data.toString() : QString::number(i);
        }
        return combo->currentText();
    }
    return {};
}

void FieldBinder::setText(Bound& b, const QString& value)
{
    QWidget* w = b.widget;
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(value);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(value);
    else
        apply(b, value);
}

// Gives a control a stored value; a value the control cannot take gives the
// fallback and is reported.
void FieldBinder::apply(Bound& b, const QString& stored)
{
    QWidget* w = b.widget;
    QString fallback;
    bool repaired = false;
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        const std::optional<double> n = plat::TryTextToNumber(stored);
        if (n && b.spec.nonZeroIsSet) {
            box->setChecked(*n != 0);
        } else if (n && (*n == 0 || *n == 1)) {
            box->setChecked(*n == 1);
        } else {
            box->setChecked(false);
            fallback = QStringLiteral("0");
            repaired = true;
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        int i = -1;
        if (b.spec.kind == FieldKind::ListCode) {
            i = combo->findData(stored);
            if (i < 0) {
                bool ok = false;
                const int n = stored.toInt(&ok);
                if (ok && n >= 0 && n < combo->count() && !combo->itemData(n).isValid())
                    i = n;
            }
        } else {
            const QString wanted = b.spec.translateStored && m_svc.translate ? m_svc.translate(stored) : stored;
            i = combo->findText(wanted, Qt::MatchFixedString | Qt::MatchCaseSensitive);
            if (i < 0 && b.spec.freeText && combo->isEditable()) {
                combo->setEditText(wanted);
                return;
            }
            if (i < 0 && b.spec.freeText && !wanted.isEmpty()) {
                // Shown as it is, as an extra entry of the list.
                const int old = combo->findData(kShownOnly, Qt::UserRole + 1);
                if (old >= 0)
                    combo->removeItem(old);
                combo->addItem(wanted);
                combo->setItemData(combo->count() - 1, kShownOnly, Qt::UserRole + 1);
                combo->setCurrentIndex(combo->count() - 1);
                return;
            }
        }
        if (i >= 0) {
            combo->setCurrentIndex(i);
        } else {
            combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
            fallback = text(b);
            repaired = true;
        }
    } else {
        setText(b, stored);
    }
    if (repaired && m_svc.repaired)
        m_svc.repaired(b.spec.control, stored, fallback);
}

void FieldBinder::LoadField(const QString& control)
{
    const auto loading = loadingScope(m_loading);
    Bound& b = bound(control);
    if (b.spec.key == kNoKey || b.spec.fixedValue)
        return;
    const QString stored = m_svc.read ? m_svc.read(keyOf(b)) : QString();
    if (b.spec.kind == FieldKind::Text)
        setText(b, stored);
    else
        apply(b, stored);
    b.oldText = text(b);
}

void FieldBinder::Quietly(const std::function<void()>& step)
{
    const auto loading = loadingScope(m_loading);
    step();
}

void FieldBinder::LoadAll()
{
    for (const FieldSpec& spec : m_decl.fields)
        LoadField(spec.control);
}

void FieldBinder::SetValue(const QString& control, const QString& value)
{
    const auto loading = loadingScope(m_loading);
    Bound& b = bound(control);
    if (b.spec.kind == FieldKind::Text)
        setText(b, value);
    else
        apply(b, value);
    b.oldText = text(b);
}

QString FieldBinder::Value(const QString& control) const { return text(bound(control)); }

QString FieldBinder::OldText(const QString& control) const { return bound(control).oldText; }

void FieldBinder::SetOldText(const QString& control, const QString& value) { bound(control).oldText = value; }

void FieldBinder::SetTypedLength(const QString& control, int length) { bound(control).spec.typedLength = length; }

void FieldBinder::OnClick(const QString& control, std::function<void()> rule) { bound(control).click = std::move(rule); }
bool FieldBinder::HasClickRule(const QString& control) const { return static_cast<bool>(bound(control).click); }

bool FieldBinder::runCheck(Bound& b)
{
    const bool accepted = checkOnce(b);
    if (b.spec.afterCheck)
        b.spec.afterCheck();
    return accepted;
}

bool FieldBinder::checkOnce(Bound& b)
{
    if (!b.spec.check)
        return true;
    QString value = text(b);
    const QString before = value;
    bool accepted = false;
    {
        m_inCheck = true;
        const auto reset = qScopeGuard([this] { m_inCheck = false; });
        accepted = b.spec.check(value);
    }
    if (accepted) {
        if (value != before)
            setText(b, value);
        b.oldText = text(b);
        if ((b.spec.hint || b.spec.hintNow) && m_svc.showHint)
            m_svc.showHint(nullptr);
        return true;
    }
    if (!b.spec.keepTypedOnRefusal)
        setText(b, b.oldText);
    return false;
}

bool FieldBinder::CheckField(const QString& control) { return runCheck(bound(control)); }

bool FieldBinder::CheckAll(bool stopAtFirst)
{
    QStringList order = m_decl.checkOrder;
    if (order.isEmpty())
        for (const FieldSpec& spec : m_decl.fields)
            if (spec.check)
                order << spec.control;
    bool all = true;
    for (const QString& control : order) {
        if (!CheckField(control)) {
            all = false;
            if (stopAtFirst)
                break;
        }
    }
    return all;
}

void FieldBinder::SaveAll()
{
    QStringList order = m_decl.saveOrder;
    if (order.isEmpty())
        for (const FieldSpec& spec : m_decl.fields)
            order << spec.control;
    for (const QString& control : order) {
        const Bound& b = bound(control);
        if (b.spec.key == kNoKey)
            continue;
        if (m_svc.write)
            m_svc.write(keyOf(b), b.spec.fixedValue ? *b.spec.fixedValue : text(b));
    }
}

bool FieldBinder::eventFilter(QObject* watched, QEvent* event)
{
    Bound* b = nullptr;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (FocusArrives(watched, event) && (b = boundOf(watched))) {
            if (auto* edit = qobject_cast<QLineEdit*>(b->widget.data()))
                QTimer::singleShot(0, edit, &QLineEdit::selectAll);
            if (b->focusKept) {
                // The field never lost the focus, as far as the user goes.
            } else if (b->spec.hintNow && m_svc.showHint) {
                const FieldHint now = b->spec.hintNow();
                if (!now.keep)
                    m_svc.showHint(&now);
            } else if (b->spec.hint && m_svc.showHint)
                m_svc.showHint(&*b->spec.hint);
            if (m_svc.focused)
                m_svc.focused(b->spec.control, text(*b));
        }
        break;
    case QEvent::FocusOut:
        // Left for another control (not another window or a popup): the
        // focus a refusal kept is given up.
        if ((b = boundOf(watched))) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                b->focusKept = false;
        }
        if (m_checkOnLeave && !m_inCheck && (b = boundOf(watched)) && b->spec.check) {
            // A move to another control of the same page checks the field,
            // a move to another window does not (the page's save checks it
            // when the page is left).
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            QWidget* next = QApplication::focusWidget();
            auto* root = qobject_cast<QWidget*>(parent());
            // A focus that goes nowhere (the control greyed or hidden under
            // it, a refusal's box dismissed) checks the field all the same.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !root ||
                next == b->widget || (next && !root->isAncestorOf(next)))
                break;
            if (!runCheck(*b)) {
                if (m_svc.hintLeavesOnRefusal && (b->spec.hint || b->spec.hintNow) && m_svc.showHint) {
                    m_svc.showHint(nullptr);
                    b->focusKept = true;
                }
                KeepFocusOnRefusal(b->widget, root);
            }
        }
        break;
    case QEvent::KeyPress:
        if ((b = boundOf(watched)) && b->spec.keyDown) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (b->spec.keyDown(key->key(), key->modifiers()))
                return true;
        }
        if (b) {
            auto* combo = qobject_cast<QComboBox*>(b->widget.data());
            if (combo && !combo->isEditable()) {
                // A drop-down list takes no typing (the field's filter sees
                // the character first: it may beep).
                if (ChooseFromListKey(combo, *static_cast<QKeyEvent*>(event), b->spec.filter))
                    return true;
                break;
            }
        }
        if (b && b->spec.typedLength > 0) {
            auto* edit = qobject_cast<QLineEdit*>(b->widget.data());
            const int16_t code = FilteredKey(*static_cast<QKeyEvent*>(event));
            if (edit && code != 0 && code != 8 &&
                edit->text().size() - edit->selectedText().size() >= b->spec.typedLength)
                return true;
        }
        if (b && b->spec.filter) {
            const int16_t code = FilteredKey(*static_cast<QKeyEvent*>(event));
            if (code == 0)
                break;
            const int16_t result = b->spec.filter(code);
            if (result == 0)
                return true;
            if (result != code) {
                if (auto* edit = qobject_cast<QLineEdit*>(b->widget.data()))
                    edit->insert(QString(QChar(static_cast<char16_t>(result))));
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

namespace {

// Whether a control's focus last went to a popup or another window (it is
// away, not left): a property the focus tracker sets on every FocusOut.
const char* const kFocusAway = "kvFocusAway";

class FocusTracker : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && watched->isWidgetType()) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            watched->setProperty(kFocusAway, reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason);
        }
        return false;
    }
};

void trackFocus()
{
    static FocusTracker* const tracker = [] {
        auto* t = new FocusTracker();
        if (QCoreApplication* app = QCoreApplication::instance()) {
            t->setParent(app);
            app->installEventFilter(t);
        }
        return t;
    }();
    (void)tracker;
}

} // namespace

namespace {
constinit int& g_programFocusMoves = g_Program.programFocusMoves;
} // namespace

ProgramMovesFocus::ProgramMovesFocus() { ++g_programFocusMoves; }
ProgramMovesFocus::~ProgramMovesFocus() { --g_programFocusMoves; }
bool ProgramMovesFocus::Active() { return g_programFocusMoves > 0; }

bool FocusArrives(const QObject* watched, const QEvent* event)
{
    if (event->type() != QEvent::FocusIn || ProgramMovesFocus::Active())
        return false;
    switch (static_cast<const QFocusEvent*>(event)->reason()) {
    case Qt::PopupFocusReason:
        return false;
    case Qt::ActiveWindowFocusReason:
        // The window's first focus arrives; a focus that was away (in a
        // popup, another window) and comes back does not.
        return !(watched && watched->property(kFocusAway).toBool());
    default:
        return true;
    }
}

bool FocusLeaves(const QEvent* event)
{
    return event->type() == QEvent::FocusOut &&
           static_cast<const QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
}

namespace {

// Holds back the mouse presses on the controls of a page but one while it
// lives (an application-wide filter: the press under way when it is made,
// whose focus move ran the refused check, comes to it before the control
// clicked).
class PressSwallower : public QObject {
public:
    PressSwallower(const QWidget* page, const QWidget* control) : m_page(page), m_control(control) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        return w && m_page && w != m_control && m_page->isAncestorOf(w);
    }

private:
    QPointer<const QWidget> m_page;
    QPointer<const QWidget> m_control;
};

} // namespace

void KeepFocusOnRefusal(QWidget* control, const QWidget* page)
{
    if (!control)
        return;
    // The press that moved the focus is delivered to the control clicked
    // once the focus has moved (and a refusal's box has closed): that one
    // press is held back, so a button is not pushed nor left down.
    if (page) {
        auto* swallower = new PressSwallower(page, control);
        qApp->installEventFilter(swallower);
        QTimer::singleShot(0, swallower, [swallower] { delete swallower; });
    }
    QPointer<QWidget> box = control;
    QTimer::singleShot(0, control, [box] {
        if (!box)
            return;
        box->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(box.data()))
            edit->selectAll();
    });
}

FieldCheck Checked(bool (*validator)(const QString&, bool))
{
    return [validator](QString& text) { return validator(text, true); };
}

void EnableControls(std::initializer_list<QWidget*> controls, bool on, bool background)
{
    for (QWidget* control : controls) {
        if (!control)
            continue;
        control->setEnabled(on);
        if (background && (qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractItemView*>(control))) {
            QPalette p = control->palette();
            p.setColor(QPalette::Base, QApplication::palette().color(on ? QPalette::Base : QPalette::Button));
            control->setPalette(p);
        }
        for (QLabel* label : control->window()->findChildren<QLabel*>())
            if (label->buddy() == control)
                label->setEnabled(on);
    }
}

int16_t FilteredKey(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Backspace)
        return 8;
    const QString typed = key.text();
    if (typed.size() != 1 || !typed.at(0).isPrint())
        return 0;
    const Qt::KeyboardModifiers mods = key.modifiers();
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    if (mods.testFlag(Qt::MetaModifier) || ctrl != alt)
        return 0;
    return static_cast<int16_t>(typed.at(0).unicode());
}

int16_t UpperKey(int16_t key) { return static_cast<int16_t>(QChar(static_cast<char16_t>(key)).toUpper().unicode()); }

KeyDownFilter ArrowsAndTabOnly(std::function<void()> beep)
{
    return [beep = std::move(beep)](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Tab || key == Qt::Key_Backtab ||
            key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta)
            return false;
        if (key < Qt::Key_Escape && beep)
            beep();
        return true;
    };
}

bool ChooseFromListKey(QComboBox* list, const QKeyEvent& key, const KeyFilter& typed)
{
    const int k = key.key();
    const bool plain = !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Space opens the list as in any drop-down list (a typed blank
    // otherwise, which a list takes none of).
    if (k == Qt::Key_Space && plain) {
        if (list && list->isEnabled())
            list->showPopup();
        return true;
    }
    if (k == Qt::Key_Home || k == Qt::Key_End || k == Qt::Key_PageUp || k == Qt::Key_PageDown)
        return true;
    if (const int16_t code = FilteredKey(key); code != 0) {
        if (typed)
            typed(code);
        return true;
    }
    return false;
}

namespace {
class ListKeys : public QObject {
public:
    ListKeys(QComboBox* list, KeyFilter typed) : QObject(list), m_list(list), m_typed(std::move(typed)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_list && event->type() == QEvent::KeyPress && !m_list->isEditable() &&
            ChooseFromListKey(m_list, *static_cast<QKeyEvent*>(event), m_typed))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox* m_list;
    KeyFilter m_typed;
};
} // namespace

void ChooseFromListOnly(QComboBox* list, KeyFilter typed)
{
    if (!list || list->property(kListKeysHeld).toBool())
        return;
    list->setProperty(kListKeysHeld, true);
    list->installEventFilter(new ListKeys(list, std::move(typed)));
}

namespace {
// The keys of every other drop-down list of the program: the lists of its
// windows and dialogs, and those a page connects by hand. The cell editors
// of a grid keep the grid's own keys.
class EveryListKeys : public QObject {
public:
    explicit EveryListKeys(QObject* owner)
        : QObject(owner)
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* list = qobject_cast<QComboBox*>(watched);
        if (!list || list->isEditable() || list->property(kListKeysHeld).toBool())
            return false;
        if (QWidget* parent = list->parentWidget(); parent && qobject_cast<QAbstractItemView*>(parent->parentWidget()))
            return false;
        return ChooseFromListKey(list, *static_cast<QKeyEvent*>(event));
    }
};
} // namespace

void HoldEveryListToListKeys(QObject* owner)
{
    // One filter for the application, however often the start asks.
    static QPointer<EveryListKeys> installed;
    if (qApp && owner && !installed)
        installed = new EveryListKeys(owner);
}

KeyFilter RefuseTyping(std::function<void()> beep)
{
    return [beep = std::move(beep)](int16_t) -> int16_t {
        if (beep)
            beep();
        return 0;
    };
}

} // namespace app
