#pragma once
// The field kit of the configuration pages: a page lays its controls out in
// a Designer form and declares, field by field, what each control stores and
// how it is checked. One binder walks that declaration to load, check and
// save the page, so a page writes only what is its own.
//
// A field:
//   control  the control's object name (control arrays: name_0, name_1, ...)
//   key      the static-data key; empty means the control's name, kNoKey none
//   kind     Text (a line edit's text), ListText (a combo box's item text),
//            ListCode (a combo box's item data, else its index, as text),
//            Check (a check box as "0" or "1")
//   filter   typed characters pass through it (0 drops the character)
//   hint     minimum, maximum and step shown while the field has the focus
//            (none: the status bar is not touched)
//   check    runs when the focus leaves the field and when the page saves;
//            it may rewrite the text (upper case, a default word)
//
// Loading never stops at a stored value that a control cannot take: a list
// text that is no item gives the first item, a check box text that is no
// 0 or 1 gives unchecked, and the repair is reported to the services.
//
// A refused check puts back the field's last loaded, set or accepted text
// and keeps the focus there. Leaving a field checks it only when the focus
// moves to another control of the same page, or to none.
// Click rules (OnClick) run when the user changes the value, and when code
// changes it outside a load; loading, reverting and SetValue run a field's
// rule only when the field opts in (clickOnLoad), so after a load the
// controls, the program's state and the stored data agree.
//
// A drop-down list (a combo box that is not editable) takes no typing:
// typed characters and Home, End, Page Up and Page Down are dropped; only
// the arrow keys and the mouse change it, and Alt+Down, F4 and Space open
// it (ChooseFromListKey). A stored text that is none of its
// items, on a field that shows such texts (freeText), is shown as an extra
// entry of the list: the box does not become editable.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QWidget;
class QKeyEvent;
#include <Qt>

namespace app {

enum class FieldKind { Text, ListText, ListCode, Check };

// A typed character in, the character to insert out (0: dropped).
using KeyFilter = std::function<int16_t(int16_t)>;
// The typed character in capitals.
int16_t UpperKey(int16_t key);
// The character a key press hands the key filters, or 0 when the press
// reaches none: filters see printable characters (typed without Ctrl, Alt
// or Meta; AltGr's Ctrl+Alt types) and Backspace. Tab, Enter, Escape and
// the shortcuts (Ctrl+A, Ctrl+C, ...) go to the control as they would
// without a filter.
int16_t FilteredKey(const QKeyEvent& key);
// A field check; true accepts. It may rewrite the text it is given.
using FieldCheck = std::function<bool(QString& text)>;

struct FieldHint {
    QString minimum{};
    QString maximum{};
    QString step{};
    // The status bar is left as it stands (a field whose bounds do not apply
    // in the page's mode).
    bool keep = false;
};

inline const QString kNoKey = QStringLiteral("-");

// The location texts a failure report gives for a field's handlers: the
// focus arriving (its hint), a key (its filter, and its key-down unless
// keyDown names that one apart) and the check (with its afterCheck), and
// its click rule (OnClick). A handler without a text is reported by the
// step that ran it (the page's load or save).
struct FieldLocations {
    QString gotFocus{};
    QString keyPress{};
    QString validate{};
    QString click{};
    QString keyDown{};
};
// The texts made of the handlers' names: prefix, the control's name with
// "_GotFocus", "_KeyPress" or "_Validate", then suffix.
FieldLocations HandlerNames(const QString& prefix, const QString& control, const QString& suffix = {});
// The texts made of a name and the events: name, then " GotFocus Event",
// " <keyPress> Event" or " Validate Event".
FieldLocations EventNames(const QString& name, const QString& keyPress = QStringLiteral("KeyPress"));

// A key-down seen before the control (line edits, list boxes and grid
// editors alike); true swallows it. It may act on the control (turn an "N"
// into NONE, ignore Home and End).
using KeyDownFilter = std::function<bool(int key, Qt::KeyboardModifiers modifiers)>;

// A numeric field's bounds: the minimum, the maximum and the step (0: any
// whole number); a text accepted as it is outside them (a value that turns
// the setting off; none: nullptr), which the hint may show as the minimum
// (an off value just below the range: 0 to 30 where 1 to 30 cycles).
struct NumericBounds {
    double minimum = 0;
    double maximum = 0;
    int16_t step = 0;
    const char* accepted = nullptr;
    bool hintFromAccepted = false;
};

struct FieldSpec {
    // The control, by its object name; or declared from its widget
    // (Field(ui.txtName)), whose object name it then takes.
    QString control{};
    QString key{};
    FieldKind kind = FieldKind::Text;
    KeyFilter filter{};
    std::optional<FieldHint> hint{};
    FieldCheck check{};
    // The stored list text goes through the translator before it is looked
    // up among the items.
    bool translateStored = false;
    // The combo box shows a stored text that is none of its items as it is
    // (an extra entry; the box stays a drop-down list).
    bool freeText = false;
    // The click rule runs also when a load, a revert or SetValue changes the
    // value (a rule that derives display state from the value).
    bool clickOnLoad = false;    // The list's English items: the binder fills the list with their
    // translations at load (before the page's own lists).
    QStringList items{};
    // Check boxes: any stored number but 0 reads as set (the trunked
    // program's -1 and other non-zero values); saved as "0" or "1".
    bool nonZeroIsSet = false;
    // Seen on key-down before the control.
    KeyDownFilter keyDown{};
    // A refused check keeps the typed text (the focus stays) instead of
    // putting the old text back.
    bool keepTypedOnRefusal = false;
    // Line edits: typing stops at this many characters (0: no limit);
    // a loaded or set value is shown whole, however long.
    int typedLength = 0;
    // Runs after the field's check (on leaving it and at every save),
    // accepted or refused, on the text the field then holds (a control whose
    // state follows the field).
    std::function<void()> afterCheck{};
    // A setting the page always stores with this value: nothing is loaded
    // into the control, and every save writes the value.
    std::optional<QString> fixedValue{};
    // Set by Field(widget).
    QWidget* widget = nullptr;
    // A hint worked out each time the field gets the focus (bounds that
    // follow another field or a mode); shown in place of hint.
    std::function<FieldHint()> hintNow{};
    // Where a failure inside the field's handlers is reported.
    FieldLocations location{};
    // Numeric fields (NumericField): runs before the range check, which
    // then judges the text it leaves; false refuses without the range check
    // (a rule against another field, whose message comes first; a text
    // rewritten, 00 to the accepted 0).
    FieldCheck beforeRange{};
    // Numeric fields: the bounds they were declared with.
    std::optional<NumericBounds> bounds{};
};

// A field declared from its widget: its control is the widget's object name
// and its key, unless given, the same.
FieldSpec Field(QWidget* widget, FieldSpec spec = {});

// How a program's numeric fields take typing and are checked: the filter of
// the typed characters, and the range check of a text against the bounds
// (with the program's messages).
struct NumericRules {
    KeyFilter key{};
    std::function<bool(QString& text, const NumericBounds& bounds)> inRange{};
};
// The hint of the bounds: the minimum (the accepted text with
// hintFromAccepted), the maximum and the step (none for 0).
FieldHint BoundsHint(const NumericBounds& bounds);
// A numeric field declared once by its bounds: its key filter, its hint and
// its range check follow from them and the program's rules. A filter, hint
// or hintNow the spec gives replaces the rules' own; a check the spec gives
// runs after the range check, when that has passed, and its beforeRange
// before it.
FieldSpec NumericField(QWidget* widget, const NumericRules& rules, NumericBounds bounds, FieldSpec spec = {});

// A page's fields. The declaration order is the load order; the check and
// save orders default to it. The orders are checked when the fields are
// bound: a name that is no field, or (with a save order given) a stored
// field that is neither in the save order nor in notSaved, raises at once.
struct PageFields {
    std::vector<FieldSpec> fields{};
    QStringList checkOrder{};
    QStringList saveOrder{};
    QStringList notSaved{};
};
// The fields, each without location texts of its own given HandlerNames
// of the prefix and suffix.
PageFields NameHandlers(PageFields fields, const QString& prefix, const QString& suffix = {});
// The fields, each without a click text of its own given the click rule's
// handler name: prefix, the control's name with "_Click", then suffix.
PageFields NameClickRules(PageFields fields, const QString& prefix, const QString& suffix = {});
// The fields, those named in the list given its location texts.
PageFields WithLocations(PageFields fields, const std::vector<std::pair<QString, FieldLocations>>& texts);

// What a program gives the binder.
struct FieldServices {
    std::function<QString(const QString& key)> read{};
    std::function<void(const QString& key, const QString& value)> write{};
    std::function<QString(const QString& text)> translate{};
    // The hint of the focused field; null to clear it.
    std::function<void(const FieldHint* hint)> showHint{};
    // The hint leaves when the field is left, its text refused too (else
    // only when accepted); the focus a refusal keeps in the field does not
    // show it again.
    bool hintLeavesOnRefusal = false;
    // A field got the focus with this text.
    std::function<void(const QString& control, const QString& text)> focused{};
    // A stored value was replaced by a fallback at load.
    std::function<void(const QString& control, const QString& stored, const QString& used)> repaired{};
    // Runs a handler in the program's trap, which reports a failure with the
    // location text (a click rule whose field names its location).
    std::function<void(const QString& location, const std::function<void()>& handler)> trapped{};
    // Runs a click rule that names no location: a failure that no step
    // around the rule traps is reported under the handler's name (the
    // control's name and "_Click") instead of reaching the event loop.
    std::function<void(const QString& handler, const std::function<void()>& rule)> eventBoundary{};
};

class FieldBinder : public QObject {
    Q_OBJECT
public:
    // Finds every declared control below root; a declared control that is
    // missing is a programming fault and raises.
    FieldBinder(QWidget* root, PageFields declaration, FieldServices services);

    const PageFields& Declaration() const { return m_decl; }
    QWidget* Control(const QString& control) const;

    // Fills the lists that declare their items with the translations.
    void FillLists();
    // Gives every stored field (or one) its stored value.
    void LoadAll();
    void LoadField(const QString& control);
    // Sets the value as a load would (with the fallback); it becomes the
    // text a refusal returns to. The click rule runs when the value changes.
    void SetValue(const QString& control, const QString& value);
    // The value as the field stores it.
    QString Value(const QString& control) const;

    // The check of one field as on leaving it: a refusal puts the old text
    // back; false when refused. Fields without a check pass.
    bool CheckField(const QString& control);
    // Every check in check order; all run (several messages may show)
    // unless stopAtFirst. True when all passed.
    bool CheckAll(bool stopAtFirst = false);
    // Writes every stored field in save order.
    void SaveAll();

    void OnClick(const QString& control, std::function<void()> rule);
    // Whether the field has a click rule.
    bool HasClickRule(const QString& control) const;
    // The text a refusal returns to.
    QString OldText(const QString& control) const;
    void SetOldText(const QString& control, const QString& text);
    // The field's typedLength from now on (a limit that follows the model).
    void SetTypedLength(const QString& control, int length);

    // Runs a step as a load runs: the click rules of fields that do not opt
    // in stay quiet (a page filling its lists or setting its own values).
    void Quietly(const std::function<void()>& step);

    // While set, leaving a field runs no check (a page being closed).
    void SetChecksOnLeave(bool on) { m_checkOnLeave = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Bound {
        FieldSpec spec;
        QPointer<QWidget> widget;
        QString oldText;
        std::function<void()> click;
        // A refusal kept the focus in the field: until the field is left for
        // another control, a focus arriving shows no hint.
        bool focusKept = false;
    };
    Bound& bound(const QString& control);
    const Bound& bound(const QString& control) const;
    Bound* boundOf(const QObject* widget);
    QString keyOf(const Bound& b) const;
    QString text(const Bound& b) const;
    void setText(Bound& b, const QString& text);
    void apply(Bound& b, const QString& stored);
    bool runCheck(Bound& b);
    bool checkOnce(Bound& b);

    PageFields m_decl;
    FieldServices m_svc;
    std::vector<Bound> m_bound;
    QHash<QString, size_t> m_index;
    void clicked(const QString& control);
    bool m_checkOnLeave = true;
    bool m_inCheck = false;
    bool m_loading = false;
};

// Enables or greys controls together with their labels (the labels of the
// control's window whose buddy it is: its caption and its unit). A greyed
// text box or grid takes the button face as its background, an enabled one
// the window background; with background false the backgrounds are left as
// they are. Null controls are left.
void EnableControls(std::initializer_list<QWidget*> controls, bool on, bool background = true);

// Whether a focus event is the control's own arrival (FocusIn) or leaving
// (FocusOut): the focus going to a popup of the control (a drop-down list's
// list, a context menu) or to another window and coming back from it is
// neither (a window's first focus is an arrival). The text a control had
// when the focus arrived stays the one the user had before a popup opened
// or the window was left, so a value picked with the mouse is judged as
// one picked with the keys. Every page handler that keeps a control's text
// on its arrival asks this first. (Leaving for another window is a leave
// for FocusLeaves: the page's own state may follow it.)
bool FocusArrives(const QObject* watched, const QEvent* event);
bool FocusLeaves(const QEvent* event);

// A focus the program moves is no arrival of the user's: while one of these
// lives (the tree greyed while it holds the focus, which hands the focus on
// to the next control of the frame; a page window going), the control the
// focus comes to keeps the text it was kept with, so a value chosen before
// is still judged against the one before it.
class ProgramMovesFocus {
public:
    ProgramMovesFocus();
    ~ProgramMovesFocus();
    ProgramMovesFocus(const ProgramMovesFocus&) = delete;
    ProgramMovesFocus& operator=(const ProgramMovesFocus&) = delete;
    // Whether one lives.
    static bool Active();
};

// A control refused as the focus left it for another control of the page
// keeps the focus: it gets the focus back (a text box with its whole text
// selected, which the next typing replaces), and the mouse press that took
// the focus away does not reach the control clicked (a button is not
// pushed, a list does not open), so the refused text is neither sent nor
// checked again. Run from the control's FocusOut, after the refusal.
void KeepFocusOnRefusal(QWidget* control, const QWidget* page);

// A check over a validator of the usual form (text, show the message).
FieldCheck Checked(bool (*validator)(const QString&, bool));

// The keys of a drop-down list, which is chosen from and never typed into:
// Up and Down step through it, Alt+Down, F4 and Space open it, Tab and
// Shift+Tab leave it, and Enter, Escape and the function keys go on as
// they would; Home, End, Page Up and Page Down change nothing, and a typed
// character (Backspace too) is refused, handed to typed first (a filter
// that beeps). True when the key is taken here. Every drop-down list a page
// declares as a field follows it (the binder applies it) and so does every
// list of a test page (TestPage).
bool ChooseFromListKey(QComboBox* list, const QKeyEvent& key, const KeyFilter& typed = {});
// Gives a drop-down list that is no declared field the same keys.
void ChooseFromListOnly(QComboBox* list, KeyFilter typed = {});
// Set on a list whose keys a filter of its own holds (the binder's, the one
// ChooseFromListOnly gives it).
inline constexpr const char* kListKeysHeld = "kvListKeys";
// Every other drop-down list of the program, in any of its windows and
// dialogs, follows the same keys while owner lives (every program's
// application start, app::StartApplication, installs it once on the
// application): a list is chosen from wherever it stands.
void HoldEveryListToListKeys(QObject* owner);
// A typed-key filter that refuses every character with the beep: the
// filter of a list whose refusal of typing is heard.
KeyFilter RefuseTyping(std::function<void()> beep);
// A key-down filter for a list changed only by the arrow keys and the mouse
// (a page whose lists let no other key through, F4 and Space neither):
// Up, Down and Tab (and Shift+Tab) reach it; every other key is swallowed,
// and beep runs for a typed character.
KeyDownFilter ArrowsAndTabOnly(std::function<void()> beep);

} // namespace app
