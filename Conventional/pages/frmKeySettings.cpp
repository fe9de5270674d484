// Key settings page: what the two function keys, the two external function
// keys and the top key do on a short and on a long press, the three
// functions of the short menu, the four channel-selection targets and the
// keys the keypad lock leaves usable. The controls that only make sense for
// some actions follow the keys: the short-menu lists, the channel-selection
// lists and the keypad-lock options.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/KeySettings.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "data/UserMenu.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "ui_frmKeySettings.h"
#include "validation/FunctionKeyNames.h"
#include "validation/FunctionKeyValidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>

#include <algorithm>
#include <array>

namespace mavek {

namespace {

using app::FieldKind;

// The same translation fills the lists and builds the texts they are compared with, so a
// comparison with a plain English literal would fail in another language.
QString word(const char* english) { return NLSFmt(QString::fromLatin1(english)); }

// The actions of a key list in the order listed; the KV4710 has no short
// menu, no encryption code choice and no programmable background scan.
struct ListedAction {
    // The English name, which is translated when the list is filled and when an action is looked
    // for.
    const char* name;
    bool on4710;
};
// "None" has to stay first, because the code that resets a list falls back on entry 0 when it
// can't find the word. The names also have to match the texts used in the rules below, such as
// "Keypad Lock" and "Short Menu Key", since a key's action is recognised by its text.
constexpr ListedAction kListedActions[] = {
    {"None", true},
    {"Audible Indicators", true},
    {"Backlighting On/Off", true},
    {"Channel's DTMF Preset", true},
    {"Channel Selection 1", true},
    {"Channel Selection 2", true},
    {"Channel Selection 3", true},
    {"Channel Selection 4", true},
    {"Contrast", true},
    {"Disable Monitor", true},
    {"Economy Mode Control", true},
    {"Emergency", true},
    {"Encryption", true},
    {"Fixed Selcall Sequence", true},
    {"Ignore Two-Tone", true},
    {"Keypad Lock", true},
    {"Lone Worker", true},
    {"Low Power", true},
    {"Night Use", true},
    {"Nuisance Delete", true},
    {"One Touch", true},
    {"Preset Call (No. One)", true},
    {"Preset Call (No. Two)", true},
    {"Program Background Scan", false},
    {"Repeater Access Tone", true},
    {"Repeater Talk Around", true},
    {"Scrambler", true},
    {"Select Encryption Code", false},
    {"Short Menu Key", false},
    {"Squelch Override", true},
    {"Toggle Background Scan", true},
    {"Toggle Monitor", true},
};

// Values of g_RadioModel. SetFormDependencies reports any other model as not valid.
constexpr int32_t kModel4710 = 14;
constexpr int32_t kModel4715 = 15;
constexpr int32_t kModel4720 = 16;

// A list of identifiers, each followed by ";", in ascending numeric order.
QString SortIds(const QString& list)
{
    // An error inside yields the empty list, which the caller handles like having no identifiers.
    return app::Trapped<QString>(QStringLiteral("SortIds"), QString(), [&] {
        if (list.isEmpty())
            return QString();
        // For example "10;2;" splits into "10", "2" and an empty text. Dropping the last piece and
        // sorting by number gives "2;10;", whereas sorting as text would leave 10 first.
        QStringList pieces = list.split(QLatin1Char(';'));
        pieces.removeLast(); // the empty text after the last separator
        // An identifier that is not a number counts as 0 and so goes to the front. The stable sort
        // keeps such entries, and duplicates, in the order they came.
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        QString sorted;
        for (const QString& piece : pieces)
            sorted += piece + QLatin1Char(';');
        return sorted;
    });
}

// The rules work on the texts the lists show at the moment, not on stored settings. A change of a
// key runs the channel-selection and short-menu rules, a key that passes its check also updates
// the keypad-lock options, and stored numbers are turned into texts only in LoadValues and back
// only in WriteValues.
class frmKeySettings : public ConfigPage {
public:
    frmKeySettings()
        : ConfigPage()
    {
        ui.setupUi(this);
        // The ten keys with their stored settings, in the order the save
        // checks them.
        m_keys = {{{ui.cboFuncKey_0, "cboFuncKey1Short", "cboFuncKey_Validate"},
                   {ui.cboExtFuncKey_0, "cboExtFuncKey1Short", "cboExtFuncKey_Validate"},
                   {ui.cboFuncKey_1, "cboFuncKey1Long", "cboFuncKey_Validate"},
                   {ui.cboExtFuncKey_1, "cboExtFuncKey1Long", "cboExtFuncKey_Validate"},
                   {ui.cboFuncKey_2, "cboFuncKey2Short", "cboFuncKey_Validate"},
                   {ui.cboExtFuncKey_2, "cboExtFuncKey2Short", "cboExtFuncKey_Validate"},
                   {ui.cboFuncKey_3, "cboFuncKey2Long", "cboFuncKey_Validate"},
                   {ui.cboExtFuncKey_3, "cboExtFuncKey2Long", "cboExtFuncKey_Validate"},
                   {ui.cboFuncKey3Short, "cboFuncKey3Short", "cboFuncKey3Short_Validate "},
                   {ui.cboFuncKey3Long, "cboFuncKey3Long", "cboFuncKey3Short_Validate "}}};
        app::ShowKeyActionsWhole(m_keys);
        // Position matters in these two arrays: entry i belongs to ShortMenuFunction or
        // txtChannelSelection number i + 1, and the loops below derive the setting names from
        // that.
        m_shortMenus = {ui.cboShortMenu1, ui.cboShortMenu2, ui.cboShortMenu3};
        m_chanSels = {ui.cboChanSel1, ui.cboChanSel2, ui.cboChanSel3, ui.cboChanSel4};
        m_locks = {ui.chkKLDPTT,         ui.chkKLDFunctionKeys, ui.chkKLDNumber,         ui.chkDirectionalControlKeys,
                   ui.chkKLDExternalPTT, ui.chkKLDExternalFunction, ui.chkKLDModeKeys, ui.chkKLDVolKeys};

        app::PageFields declaration;
        for (const app::ProgrammableKey& key : m_keys) {
            // These locals are copied into the check, which runs long after the loop has ended.
            QComboBox* combo = key.combo;
            const QString location = QString::fromLatin1(key.location);
            // The widget's name and the stored setting differ: cboFuncKey_2, for example, is
            // stored as cboFuncKey2Short. The field is therefore found by object name but carries
            // the setting as its key. The check ignores the text it is handed and reads the list
            // itself, because it may also have to reset it.
            declaration.fields.push_back(app::Field(
                combo, {.key = QString::fromLatin1(key.setting),
                        .kind = FieldKind::ListText,
                        .check = [this, combo, location](QString&) { return validateKey(combo, location); },
                        // A refused action leaves the key at None, not at its previous action.
                        .keepTypedOnRefusal = true}));
            // Only the keys are checked field by field. The short-menu and channel-selection lists
            // depend on what the keys hold, so SaveDataBody checks them afterwards.
            declaration.checkOrder << combo->objectName();
        }
        for (int i = 0; i < 3; ++i)
            declaration.fields.push_back(app::Field(
                m_shortMenus[static_cast<size_t>(i)],
                {.key = QStringLiteral("ShortMenuFunction%1").arg(i + 1), .kind = FieldKind::ListText}));
        // A stored identifier the list does not hold is shown as it is, so
        // that the save's check sees it.
        for (int i = 0; i < 4; ++i)
            declaration.fields.push_back(app::Field(m_chanSels[static_cast<size_t>(i)],
                                                    {.key = QStringLiteral("txtChannelSelection%1").arg(i + 1),
                                                     .kind = FieldKind::ListText,
                                                     .freeText = true}));
        for (QCheckBox* box : m_locks)
            declaration.fields.push_back(app::Field(box, {.kind = FieldKind::Check}));
        BindFields(std::move(declaration));
        // A change of one key runs the rules over all ten, because a dependent list stays in use
        // as long as any key holds its action.
        for (const app::ProgrammableKey& key : m_keys)
            Fields().OnClick(key.combo->objectName(), [this] { InitialiseKeyActions(); });

        // The numbers run on through both loops: the 17 lists take 1 to 17 and the eight boxes 18
        // to 25. The ranges given to the tabs below rest on these counts, so adding or moving a
        // control means adjusting them.
        int index = 1;
        for (QComboBox* combo : {ui.cboFuncKey_0, ui.cboFuncKey_1, ui.cboFuncKey_2, ui.cboFuncKey_3, ui.cboExtFuncKey_0,
                                 ui.cboExtFuncKey_1, ui.cboExtFuncKey_2, ui.cboExtFuncKey_3, ui.cboFuncKey3Short,
                                 ui.cboFuncKey3Long, ui.cboShortMenu1, ui.cboShortMenu2, ui.cboShortMenu3,
                                 ui.cboChanSel1, ui.cboChanSel2, ui.cboChanSel3, ui.cboChanSel4})
            m_tabStops.controls.emplace_back(combo, index++);
        for (QCheckBox* box : {ui.chkKLDPTT, ui.chkKLDExternalPTT, ui.chkKLDFunctionKeys, ui.chkKLDExternalFunction,
                               ui.chkKLDNumber, ui.chkDirectionalControlKeys, ui.chkKLDModeKeys, ui.chkKLDVolKeys})
            m_tabStops.controls.emplace_back(box, index++);
        // One entry for each tab, in tab order: on the first the lists are tab stops and the boxes
        // are not, on the second the reverse.
        m_tabStops.tabs = {{.ranges = {{1, 17, true}, {18, 25, false}}}, {.ranges = {{1, 17, false}, {18, 25, true}}}};
        connect(ui.KeySettingsTab, &QTabWidget::currentChanged, this, [this] { SetTabActions(); });
    }

    QTabWidget* TabStrip() const override { return ui.KeySettingsTab; }

protected:
    // Each list is cleared before it is filled, so this can run again without doubling entries.
    // The contents depend on the radio model, the hidden-channels setting and the present channels
    // and scan groups.
    void FillLists() override
    {
        LoadFunctionKeyActions();
        for (const app::ProgrammableKey& key : m_keys)
            InitFuncKey(key.combo);
        for (QComboBox* combo : m_shortMenus)
            PopulateShortMenuCombos(combo);
        PopulateChannelSelectionCombos();
    }

    // The controls from the stored settings (load and revert).
    void LoadValues() override
    {
        // Keys are stored as numbers and shown as texts; ReturnFuncKeyValue makes the opposite
        // conversion when the page is written.
        for (const app::ProgrammableKey& key : m_keys)
            Fields().SetValue(key.combo->objectName(), ReturnFuncKeyString(GetStaticData(QString::fromLatin1(key.setting))));
        for (int i = 0; i < 3; ++i)
            Fields().SetValue(m_shortMenus[static_cast<size_t>(i)]->objectName(),
                              GetKeyShortMenuText(QStringLiteral("ShortMenuFunction%1").arg(i + 1)));
        for (QCheckBox* box : m_locks)
            Fields().LoadField(box->objectName());
        for (int i = 0; i < 4; ++i) {
            const QString stored = GetStaticData(QStringLiteral("txtChannelSelection%1").arg(i + 1));
            // Both "0" and "X" are shown as None, but WriteValues stores only "0" for it. Anything
            // else, such as "12", is shown as stored.
            const bool none = stored == QLatin1String("0") || stored == QLatin1String("X");
            Fields().SetValue(m_chanSels[static_cast<size_t>(i)]->objectName(), none ? word("None") : stored);
        }
    }

    // After a load or a revert: the dependent controls from the keys shown,
    // the model's rules, the first tab.
    void SetFeatureSet() override
    {
        // The dependent lists can only be set once the keys show their loaded actions. The model's
        // rules follow.
        InitialiseKeyActions();
        SetFormDependencies();
        // QTabWidget signals currentChanged only when the index really changes. If the first tab
        // is already showing nothing is signalled, so the tab stops are set by the direct call
        // that follows.
        ui.KeySettingsTab->setCurrentIndex(0);
        SetTabActions();
    }

    void SaveDataBody() override
    {
        // The flag is shared, so it is set true first and from then on only ever set to false. No
        // check returns early, which lets the user see every complaint from a single save; the
        // flag is tested once, before writing.
        app::SetFormValid(true);
        // Every key is checked, whatever the others gave.
        if (!Fields().CheckAll())
            app::SetFormValid(false);
        // Shows the message and marks the form without leaving the function, so the loop goes on
        // to the remaining selections.
        const auto refuse = [](const QString& message) {
            NLSMsgBox(message, 64);
            app::SetFormValid(false);
        };
        if (!app::ShortMenuKeyHasMenu(m_keys, m_shortMenus))
            app::SetFormValid(false);
        const bool hiddenChannels = GetStaticData(QStringLiteral("chkHiddenChannels")) == QLatin1String("1");
        for (int n = 1; n <= 4; ++n) {
            const QString shown = m_chanSels[static_cast<size_t>(n - 1)]->currentText();
            // A key that selects a channel needs a channel to select. Action n belongs to the list
            // at index n - 1.
            if (FormFunctionKeyAssigned(channelSelection(n)) && shown == word("None"))
                refuse(NLSFmt(QStringLiteral("Action 'Channel Selection %1' is not valid as no Channel ID has been selected.")
                                  .arg(n)));
            // The lists leave out scan-group channels while hidden channels are on, but a stored
            // identifier is shown even if its list lacks it. This catches such a leftover, whether
            // or not a key holds the action.
            if (hiddenChannels && IsScanGroupMember(shown))
                refuse(NLSFmt(QStringLiteral("Action 'Channel Selection %1' has an invalid Channel ID.").arg(n)));
        }
        if (!app::FormValid())
            return;
        // Nothing has been stored up to this point, so a refused save leaves the settings
        // untouched.
        WriteValues();
        SetNodeImage(1);
    }

    // The page's settings in one transaction: a write that fails leaves
    // them all as they were.
    void WriteValues() override
    {
        // Finds the key by its setting name and gives the number of the action it shows, or "0" if
        // no key has that setting. qstrcmp compares the characters; comparing the pointers would
        // depend on where the literals happen to be placed.
        const auto code = [this](const char* setting) {
            for (const app::ProgrammableKey& key : m_keys)
                if (qstrcmp(key.setting, setting) == 0)
                    return QString::number(ReturnFuncKeyValue(key.combo->currentText()));
            return QStringLiteral("0");
        };
        const auto write = [](const QString& key, const QString& value) { StoreStaticData(key, value); };
        plat::dao::InTransaction(app::PageDatabase(), [&] {
            // These names must match the setting names given to m_keys in the constructor, or
            // code() falls through to "0".
            for (const char* setting : {"cboFuncKey1Short", "cboFuncKey1Long", "cboFuncKey2Short", "cboFuncKey2Long",
                                        "cboExtFuncKey1Short", "cboExtFuncKey1Long", "cboExtFuncKey2Short",
                                        "cboExtFuncKey2Long"})
                write(QString::fromLatin1(setting), code(setting));
            // For the boxes the object name is also the name of the setting.
            for (QCheckBox* box : {ui.chkKLDPTT, ui.chkKLDFunctionKeys, ui.chkKLDNumber, ui.chkDirectionalControlKeys,
                                   ui.chkKLDExternalFunction, ui.chkKLDExternalPTT, ui.chkKLDModeKeys, ui.chkKLDVolKeys})
                write(box->objectName(), box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            write(QStringLiteral("cboFuncKey3Short"), code("cboFuncKey3Short"));
            write(QStringLiteral("cboFuncKey3Long"), code("cboFuncKey3Long"));
            // This setting has no control of its own. It is worked out from the keys at each save:
            // "128" if any of the ten holds the short menu action, otherwise "0".
            write(QStringLiteral("optFunctionKey3"), FormFunctionKeyAssigned(word("Short Menu Key"))
                                                         ? QStringLiteral("128")
                                                         : QStringLiteral("0"));
            for (int i = 0; i < 3; ++i)
                write(QStringLiteral("ShortMenuFunction%1").arg(i + 1),
                      QString::number(ReturnShortMenuFunction(m_shortMenus[static_cast<size_t>(i)]->currentText())));
            for (int n = 1; n <= 4; ++n) {
                const QString shown = m_chanSels[static_cast<size_t>(n - 1)]->currentText();
                // A target is stored only while a key uses it. If list 2 shows 12 but no key holds
                // Channel Selection 2, "0" is written.
                const bool used = shown != word("None") && FormFunctionKeyAssigned(channelSelection(n));
                write(QStringLiteral("txtChannelSelection%1").arg(n), used ? shown : QStringLiteral("0"));
            }
        });
    }

private:
    // n runs from 1 to 4. The number is put in before translation, so the text looked up is the
    // same as the entry in kListedActions and the two compare equal.
    static QString channelSelection(int n) { return NLSFmt(QStringLiteral("Channel Selection %1").arg(n)); }

    // --- Lists -------------------------------------------------------------------

    void InitFuncKey(QComboBox* combo)
    {
        app::Trapped(QStringLiteral("InitFuncKey "), [&] {
            combo->clear();
            // On the KV4710 the three entries marked false are left out, so an action's position
            // differs between models. Code should look actions up by text and not by index.
            for (const ListedAction& action : kListedActions)
                if (action.on4710 || g_RadioModel != kModel4710)
                    combo->addItem(word(action.name));
        });
    }

    // The checked radio-menu functions of the model, in menu order; the call
    // queue is no short-menu function.
    void PopulateShortMenuCombos(QComboBox* combo)
    {
        combo->clear();
        // The empty entry is "NONE" in capitals here, while the key and channel lists use "None".
        // The two are not interchangeable in comparisons.
        combo->addItem(word("NONE"));
        // The model pattern is passed as a parameter. The ESCAPE clause makes a backslash the
        // escape character, so the pattern can contain % or _ as ordinary characters.
        const auto rows = app::PageDatabase().OpenRecordset(
            QStringLiteral("SELECT * FROM [UserDefinedMenu] WHERE ModelList LIKE ? ESCAPE '\\' AND [IsFunction] > 0 "
                           "AND [Checked] = 1 ORDER BY [PositionInItem] ASC;"),
            plat::dao::Snapshot, {MenuModelPattern()});
        for (; !rows->Eof(); rows->MoveNext()) {
            // The call queue is recognised by its menu key, because the displayed text can vary.
            if (rows->Field(QStringLiteral("MenuKey")).toString().compare(QLatin1String("QueueCalls1"),
                                                                          Qt::CaseInsensitive) == 0)
                continue;
            // The two halves of the menu text are joined by a space, so "Call" and "List" would
            // give "Call List". Trimming removes the leading space left when the first half is
            // empty.
            QString text = rows->Field(QStringLiteral("MenuString1")).toString();
            const QString second = rows->Field(QStringLiteral("MenuString2")).toString();
            if (!second.isEmpty())
                text += QLatin1Char(' ') + second;
            combo->addItem(text.trimmed());
        }
    }

    // Every channel and scan group by identifier; with hidden channels on,
    // the channels of scan groups are left out.
    void PopulateChannelSelectionCombos()
    {
        const bool hiddenChannels = GetStaticData(QStringLiteral("chkHiddenChannels")) == QLatin1String("1");
        QString list;
        // Appends the identifiers of one recordset to the list, each with its separator, which is
        // the form SortIds expects.
        const auto walk = [&list](const Recordset& shared, const char* field, bool leaveOutMembers) {
            if (!shared)
                plat::Raise(plat::ErrNo::ObjectVariableNotSet);
            // The recordsets are shared by the program. Walking a clone leaves the current record
            // of the shared one where it was.
            const auto rows = shared->Clone();
            // DAO's MoveFirst fails on a recordset with no records, so an empty one is left alone.
            if (rows->RecordCount() == 0)
                return;
            for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
                const QString id = rows->Field(QString::fromLatin1(field)).toString();
                if (!leaveOutMembers || !IsScanGroupMember(id))
                    list += id + QLatin1Char(';');
            }
        };
        // Both kinds go into one list and are sorted together by number. Only channels can be left
        // out; scan groups are listed whatever the setting.
        walk(g_rsChannel, "ChanID", hiddenChannels);
        walk(g_rsScanGroup, "ScanGroupID", false);
        // The sorted text ends in a separator, so the split leaves an empty last piece to drop.
        // With no identifiers at all, splitting the empty text gives just that one piece, and the
        // lists end up with only None.
        QStringList ids = SortIds(list).split(QLatin1Char(';'));
        ids.removeLast();
        for (QComboBox* combo : m_chanSels) {
            combo->clear();
            combo->addItem(word("None"));
            combo->addItems(ids);
        }
    }

    // --- The rules of the keys ---------------------------------------------------------

    bool FormFunctionKeyAssigned(const QString& action) const
    {
        // An error counts as the action not being held.
        return app::Trapped<bool>(QStringLiteral("Key Settings - FormFunctionKeyAssigned"), false, [&] {
            return app::KeyHolds(m_keys, action);
        });
    }

    // A Channel Selection action another key holds as well: said, and true.
    bool DuplicateChannelSelectionAssignedToAKey(const QComboBox* combo) const
    {
        return app::Trapped<bool>(QStringLiteral("Key Settings - DuplicateChannelSelectionAssignedToAKey"), false, [&] {
            const QString action = combo->currentText();
            bool channelSelectionAction = false;
            // Only the four channel-selection actions are limited to one key here; a duplicate of
            // another action is not this method's concern.
            for (int n = 1; n <= 4; ++n)
                channelSelectionAction = channelSelectionAction || action == channelSelection(n);
            if (!channelSelectionAction)
                return false;
            // The count includes the key being checked, so one holder is normal. When two keys
            // hold Channel Selection 2 at save, the first one checked finds two holders and is set
            // to None; the second then finds one and passes, so the message appears once.
            const auto holders = std::count_if(m_keys.begin(), m_keys.end(), [&](const app::ProgrammableKey& key) {
                return key.combo->currentText() == action;
            });
            if (holders <= 1)
                return false;
            NLSMsgBox(NLSFmt(action + QStringLiteral(" already used")), 64);
            return true;
        });
    }

    // A key's check (on leaving it and at save): both checks run; a refused
    // action leaves the key at None.
    bool validateKey(QComboBox* combo, const QString& location)
    {
        return app::Trapped<bool>(location, false, [&] {
            const QString action = combo->currentText();
            // Both results are taken before they are tested. Calling the checks inside the
            // condition would skip the second one, and its message, when the first had already
            // decided.
            const bool duplicate = DuplicateChannelSelectionAssignedToAKey(combo);
            const bool valid = ValidateFunctionKeyAction(action, true);
            if (valid && !duplicate) {
                // The lock options depend on whether a key locks the keypad, so they are updated
                // once the action is accepted.
                EnableDisableKPLDisables();
                return true;
            }
            // The change runs the key's click rule as a user's change does.
            combo->setCurrentIndex(std::max(combo->findText(word("None")), 0));
            // The refusal has to go back to the caller even though the list now shows a valid
            // entry, because this result is what marks the form as not valid at save.
            return false;
        });
    }

    void InitialiseKeyActions()
    {
        InitialiseChannelSelectionAction();
        InitialiseShortMenuKeyAction();
    }

    void InitialiseChannelSelectionAction()
    {
        app::Trapped(QStringLiteral("Key Settings - InitialiseChannelSelectionAction"), [this] {
            std::array<bool, 4> held{};
            for (int n = 1; n <= 4; ++n)
                held[static_cast<size_t>(n - 1)] = FormFunctionKeyAssigned(channelSelection(n));
            // The targets are reset only when no key holds any of the four actions. findText gives
            // -1 for a missing text, and the maximum turns that into entry 0, which is None.
            if (std::none_of(held.begin(), held.end(), [](bool h) { return h; }))
                for (QComboBox* combo : m_chanSels)
                    combo->setCurrentIndex(std::max(combo->findText(word("None")), 0));
            // If only Channel Selection 1 is held, list 1 is enabled and lists 2 to 4 are disabled
            // but keep what they show. WriteValues stores "0" for those.
            for (size_t i = 0; i < m_chanSels.size(); ++i)
                app::EnableControls({m_chanSels[i]}, held[i]);
        });
    }

    void InitialiseShortMenuKeyAction()
    {
        app::Trapped(QStringLiteral("Key Settings - InitialiseShortMenuKeyAction"),
                     [this] { app::ShortMenusFollowKeys(m_keys, m_shortMenus, true); });
    }

    // The keypad-lock options are in use on the KV4715 and KV4720, and on
    // other models while a key locks the keypad. The KV4715 has no numeric
    // keys to leave usable, and no model the volume and < > keys.
    void EnableDisableKPLDisables()
    {
        app::Trapped(QStringLiteral("EnableDisableKPLDisables"), [this] {
            const bool inUse = g_RadioModel == kModel4715 || g_RadioModel == kModel4720 ||
                               FormFunctionKeyAssigned(word("Keypad Lock"));
            // Disabling the frame disables everything in it, so the frame has to be enabled for
            // the settings of the single boxes to have an effect.
            ui.fraKeypadLockDisables->setEnabled(inUse);
            if (inUse) {
                app::EnableControls({ui.chkKLDPTT, ui.chkKLDFunctionKeys, ui.chkKLDExternalPTT,
                                     ui.chkKLDExternalFunction, ui.chkKLDModeKeys},
                                    true);
                // On the KV4715 this box is disabled but its tick is not touched, while the two
                // below are also cleared.
                app::EnableControls({ui.chkKLDNumber}, g_RadioModel != kModel4715);
                app::EnableControls({ui.chkKLDVolKeys, ui.chkDirectionalControlKeys}, false);
                ui.chkKLDVolKeys->setChecked(false);
                ui.chkDirectionalControlKeys->setChecked(false);
                return;
            }
            // With the lock not in use, the ticks are cleared as well as disabled, so the next
            // save stores "0" for all eight and earlier choices are not kept.
            for (QCheckBox* box : {ui.chkKLDPTT, ui.chkKLDFunctionKeys, ui.chkKLDNumber, ui.chkDirectionalControlKeys,
                                   ui.chkKLDExternalPTT, ui.chkKLDExternalFunction, ui.chkKLDModeKeys,
                                   ui.chkKLDVolKeys}) {
                app::EnableControls({box}, false);
                box->setChecked(false);
            }
        });
    }

    void SetFormDependencies()
    {
        // After a load the KV4710 goes through the full rule, because there everything depends on
        // whether a key holds Keypad Lock. The other two models have the options in use anyway, so
        // only the boxes they lack are disabled, and ticks stay as loaded.
        app::Trapped(QStringLiteral("SetFormDependencies "), [this] {
            switch (g_RadioModel) {
            case kModel4710:
                EnableDisableKPLDisables();
                break;
            case kModel4715:
                app::EnableControls({ui.chkKLDNumber}, false);
                break;
            case kModel4720:
                app::EnableControls({ui.chkDirectionalControlKeys, ui.chkKLDVolKeys}, false);
                break;
            default:
                NLSMsgBox(NLSFmt(QStringLiteral("Not a valid model. %0:s"), QStringList{QStringLiteral("[SetFormDependencies]")}),
                          16);
                break;
            }
        });
    }

    void SetTabActions()
    {
        app::SetKeyTabStops(m_tabStops, ui.KeySettingsTab);
    }

    Ui::frmKeySettings ui;
    // The arrays hold pointers to widgets that belong to the page. They are filled once in the
    // constructor, after setupUi has created the widgets, and the order of m_keys is also the
    // order of checking.
    app::ProgrammableKeys m_keys{};
    app::ShortMenuLists m_shortMenus{};
    std::array<QComboBox*, 4> m_chanSels{};
    std::array<QCheckBox*, 8> m_locks{};
    app::TabStops m_tabStops;
};

} // namespace

KV_PAGE(frmKeySettings)

} // namespace mavek
