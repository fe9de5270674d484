// Key settings page: what the two function keys, the two external function
// keys and the top key of the current network do on a short and on a long
// press, the three entries the short menu offers, the key groups the keypad
// lock disables and the long-press function a Cancel SOS overrides. The
// short-menu lists follow the "Short Menu Key" action, the Cancel SOS
// controls the "SOS Call" action; stored values the model does not offer
// are repaired when the page opens.
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "common/KeySettings.h"
#include "func/DAOLib.h"
#include "func/RadioMenu.h"
#include "func/ValueMaps.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "ui_frmKeySettings.h"
#include "validation/Validators.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include <algorithm>
#include <array>

namespace ralun {

namespace {

using app::FieldKind;

constexpr int32_t kKV4730 = 17;
constexpr int32_t kKV4735 = 18;
constexpr int32_t kKV4740 = 19;

QString word(const char* english) { return NLSFmt(QString::fromLatin1(english)); }

// The actions in list order; whether the model's list holds each.
struct Action {
    const char* text;
    bool on4730;
    bool on4735;
};
constexpr Action kActions[] = {
    {"None", true, true},
    {"Audible Indicators", true, true},
    {"Backlighting On", false, true},
    {"Clear", true, true},
    {"Contrast Adjustment", false, true},
    {"Do Not Disturb", true, true},
    {"DTMF Mode", false, false},
    {"Dynamic Power Control", true, true},
    {"Encryption", true, true},
    {"Keypad Lock", false, true},
    {"Lone Worker", true, true},
    {"Low Power", true, true},
    {"Monitor", true, true},
    {"Night Use", false, true},
    {"Preset Call (No. One)", true, true},
    {"Preset Call (No. Two)", true, true},
    {"Queue On/Off", false, true},
    {"Scrambler", true, true},
    {"Select Encryption Code", false, true},
    {"Short Menu Key", false, true},
    {"Site Select", false, false},
    {"SOS Call", true, true},
};

constexpr const char* kCancelSOS[] = {"Disabled", "Function Key 1 Long Press", "Function Key 2 Long Press"};

bool hasTopKey(int32_t model) { return model == kKV4735 || model == kKV4740; }

class frmKeySettings : public ConfigPage {
public:
    frmKeySettings()
        : ConfigPage()
    {
        ui.setupUi(this);
        m_keys = {{{ui.cboFuncKey_0, "FuncKey1Short", "Key Settings cboFuncKey_Validate "},
                   {ui.cboFuncKey_1, "FuncKey1Long", "Key Settings cboFuncKey_Validate "},
                   {ui.cboFuncKey_2, "FuncKey2Short", "Key Settings cboFuncKey_Validate "},
                   {ui.cboFuncKey_3, "FuncKey2Long", "Key Settings cboFuncKey_Validate "},
                   {ui.cboExtFuncKey_0, "ExternalFuncKey1Short", "Key Settings cboExtFuncKey_Validate "},
                   {ui.cboExtFuncKey_1, "ExternalFuncKey1Long", "Key Settings cboExtFuncKey_Validate "},
                   {ui.cboExtFuncKey_2, "ExternalFuncKey2Short", "Key Settings cboExtFuncKey_Validate "},
                   {ui.cboExtFuncKey_3, "ExternalFuncKey2Long", "Key Settings cboExtFuncKey_Validate "},
                   {ui.cboFuncKey3Long, "TopKeyLong", "KeySettings cboFuncKey3Long_Validate"},
                   {ui.cboFuncKey3Short, "TopKeyShort", "KeySettings cboFuncKey3Short_Validate"}}};
        app::ShowKeyActionsWhole(m_keys);
        m_shortMenus = {ui.cboShortMenu1, ui.cboShortMenu2, ui.cboShortMenu3};
        m_locks = {ui.chkKLDPTT,         ui.chkKLDFunctionKeys,     ui.chkKLDNumber,
                   ui.chkKLDExternalPTT, ui.chkKLDExternalFunction, ui.chkKLDModeKeys};

        const auto beep = [] { QApplication::beep(); };
        app::PageFields declaration;
        for (const app::ProgrammableKey& key : m_keys) {
            QComboBox* combo = key.combo;
            // The focus handler of a list of the array is named once for
            // the array.
            const QString list = combo->objectName().section(QLatin1Char('_'), 0, 0);
            declaration.fields.push_back(app::Field(
                combo, {.key = QString::fromLatin1(key.setting),
                        .kind = FieldKind::ListText,
                        .filter = app::RefuseTyping(beep),
                        .check = [this, combo](QString&) { return validateKey(combo); },
                        // The Cancel SOS controls follow the "SOS Call" action.
                        .afterCheck = [this] { UpdateCancelSOSOverride(false); },
                        .location = {.gotFocus = QStringLiteral("Key Settings ") + list + QStringLiteral("_GotFocus "),
                                     .validate = QString::fromLatin1(key.location)}}));
        }
        declaration.fields.push_back(app::Field(ui.cboCancelSOSOverride,
                                                {.key = QStringLiteral("CancelSOSOverride"),
                                                 .kind = FieldKind::ListText,
                                                 .filter = app::RefuseTyping(beep),
                                                 .items = {kCancelSOS[0], kCancelSOS[1], kCancelSOS[2]},
                                                 .location = {.gotFocus = QStringLiteral(
                                                                  "frmKeySettings::cboCancelSOSOverride_GotFocus()")}}));
        for (QCheckBox* box : m_locks)
            declaration.fields.push_back(
                app::Field(box, {.key = box->objectName().mid(3), .kind = FieldKind::Check, .nonZeroIsSet = true}));
        // The save checks each external key before the function key of the
        // same element, then the top key's long and short press.
        for (int i = 0; i < 4; ++i)
            declaration.checkOrder << QStringLiteral("cboExtFuncKey_%1").arg(i) << QStringLiteral("cboFuncKey_%1").arg(i);
        declaration.checkOrder << QStringLiteral("cboFuncKey3Long") << QStringLiteral("cboFuncKey3Short");
        BindRowFields(std::move(declaration), NetworkRow());
        for (const app::ProgrammableKey& key : m_keys)
            Fields().OnClick(key.combo->objectName(), [this] {
                if (!m_loading)
                    UpdateShortMenuControls();
            });

        int index = 1;
        for (const app::ProgrammableKey& key : app::ProgrammableKeys{m_keys[0], m_keys[1], m_keys[2], m_keys[3],
                                                                     m_keys[4], m_keys[5], m_keys[6], m_keys[7],
                                                                     m_keys[9], m_keys[8]})
            m_tabStops.controls.emplace_back(key.combo, index++);
        for (QComboBox* combo : m_shortMenus)
            m_tabStops.controls.emplace_back(combo, index++);
        m_tabStops.controls.emplace_back(ui.cboCancelSOSOverride, 28);
        m_tabStops.tabs = {{.ranges = {{1, 13, true}, {28, 28, false}}}, {.ranges = {{1, 13, false}, {28, 28, true}}}};
        connect(ui.KeySettingsTab, &QTabWidget::currentChanged, this, [this] { SetTabActions(); });
    }

protected:
    void FillLists() override
    {
        m_loading = true;
        // The model's list, the same for every key.
        QStringList actions;
        if (g_RadioModel == kKV4730 || g_RadioModel == kKV4735 || g_RadioModel == kKV4740)
            for (const Action& a : kActions)
                if (g_RadioModel == kKV4740 || (g_RadioModel == kKV4735 ? a.on4735 : a.on4730))
                    actions << word(a.text);
        // The other models offer no action: their keys hold "None", the
        // value the load repairs them to, and the save writes it back.
        if (actions.isEmpty())
            actions << word(kActions[0].text);
        for (const app::ProgrammableKey& key : m_keys) {
            key.combo->clear();
            key.combo->addItems(actions);
        }
    }

    // The load-time repairs, written to the row at once, then the row's
    // values in the controls.
    void LoadValues() override
    {
        m_loading = true;
        app::Trapped(QStringLiteral("Key Settings Load Event"), [this] {
            fillMenuTableWhenEmpty();
            repairStoredKeys();
            ReadShortMenuEntries();
            repairCancelSOSAndShortMenus();
            ConfigPage::LoadValues();
            showShortMenus([this](const QString& field) { return Row().Field(field).toString(); });
        });
    }

    void RevertValues() override
    {
        m_loading = true;
        ConfigPage::RevertValues();
        showShortMenus([this](const QString& field) { return SavedValue(field).toString(); });
        if (SavedValue(QStringLiteral("CancelSOSOverride")).isNull())
            Fields().SetValue(ui.cboCancelSOSOverride->objectName(), word("Disabled"));
    }

    // After a load or a revert: the short menus, the first tab, the model's
    // rules and the tab stops.
    void SetFeatureSet() override
    {
        UpdateShortMenuControls();
        ui.KeySettingsTab->setCurrentIndex(0);
        SetFormDependencies();
        SetTabActions();
        // Both external keys' short-press lists stay visible.
        ui.cboExtFuncKey_0->setVisible(true);
        ui.cboExtFuncKey_2->setVisible(true);
        m_loading = false;
    }

    void SaveDataBody() override
    {
        app::SetFormValid(true);
        // A key refused at save shows "None".
        for (const app::ProgrammableKey& key : m_keys)
            Fields().SetOldText(key.combo->objectName(), word("None"));
        if (!Fields().CheckAll(true)) {
            app::SetFormValid(false);
            return;
        }
        if (!app::ShortMenuKeyHasMenu(m_keys, m_shortMenus)) {
            app::SetFormValid(false);
            return;
        }
        WriteValues();
        SetNodeImage(1);
    }

    void WriteRowExtras(plat::dao::Recordset& row) override
    {
        row.SetField(QStringLiteral("ShortMenuMode"), app::KeyHolds(m_keys, word("Short Menu Key")) ? 1 : 0);
        for (size_t i = 0; i < m_shortMenus.size(); ++i)
            row.SetField(QStringLiteral("ShortMenu%1").arg(i + 1), m_shortMenus[i]->currentText());
        // A keypad lock with any group needs the menu's key-lock function;
        // clearing every group leaves the function as it is.
        if (std::any_of(m_locks.begin(), m_locks.end(), [](const QCheckBox* b) { return b->isChecked(); }))
            TickMenuFunction(QStringLiteral("KEYLOCK"));
    }

private:
    // --- Loading ---------------------------------------------------------------------------------

    static void fillMenuTableWhenEmpty()
    {
        plat::dao::Database& db = app::PageDatabase();
        if (dbGetEntity(db, QStringLiteral("[RadioMenuTreeCurrent]"), QStringLiteral("count(*)"), QString()).toInt() != 0)
            return;
        plat::dao::InTransaction(db, [&] {
            db.Execute(QStringLiteral("INSERT INTO [RadioMenuTreeCurrent] SELECT * FROM [RadioMenuTreeDefault];"));
            db.Execute(QStringLiteral("UPDATE [RadioMenuTreeCurrent] SET [current] = ?;"), {ConvertAppLang()});
        });
    }

    // One field of the row written at once.
    void store(const QString& field, const QVariant& value)
    {
        plat::dao::Recordset& row = Row();
        row.Edit();
        row.SetField(field, value);
        row.Update();
    }

    // A stored action the model's list does not hold becomes "None"; a
    // model without a top key has "None" on it.
    void repairStoredKeys()
    {
        for (const app::ProgrammableKey& key : m_keys) {
            const QString field = QString::fromLatin1(key.setting);
            const QString stored = Row().Field(field).toString();
            if (key.combo->findText(stored, Qt::MatchFixedString) < 0)
                store(field, word("None"));
        }
        if (!hasTopKey(g_RadioModel))
            clearTopKey();
    }

    void clearTopKey()
    {
        plat::dao::Recordset& row = Row();
        row.Edit();
        for (const char* field : {"TopKeyShort", "TopKeyLong", "TopKeySForm3"})
            row.SetField(QString::fromLatin1(field), word("None"));
        row.Update();
    }

    // The entries of the short-menu lists: the model's ticked functions in
    // menu order, "??" for one without a label.
    void ReadShortMenuEntries()
    {
        m_shortMenuEntries.clear();
        const auto rows = app::PageDatabase().OpenRecordset(
            QStringLiteral("SELECT [CurrentLabel] FROM [RadioMenuTreeCurrent] WHERE instr([ModelList], ?) > 0 AND "
                           "[Checked] <> 0 AND [MFlag] = 'F' ORDER BY [Menu], [MenuOrder];"),
            plat::dao::Snapshot, {RadioModelName()});
        for (; !rows->Eof(); rows->MoveNext()) {
            const QString label = rows->Field(0).toString();
            m_shortMenuEntries << (label.isEmpty() ? QStringLiteral("??") : label);
        }
    }

    // Fills one short-menu list; whether the stored text is one of its
    // entries ("NONE" always is, but not with no entries at all).
    bool FillShortMenuCombo(QComboBox* combo, const QString& stored)
    {
        return app::Trapped<bool>(QStringLiteral("FillShortMenuCombo"), false, [&] {
            combo->clear();
            combo->addItem(word("NONE"));
            combo->addItems(m_shortMenuEntries);
            if (m_shortMenuEntries.isEmpty())
                return false;
            return stored == word("NONE") || m_shortMenuEntries.contains(stored);
        });
    }

    void repairCancelSOSAndShortMenus()
    {
        if (!ValidateKeySettings(word("SOS Call")))
            store(QStringLiteral("CancelSOSOverride"), word("Disabled"));
        for (size_t i = 0; i < m_shortMenus.size(); ++i) {
            const QString field = QStringLiteral("ShortMenu%1").arg(i + 1);
            if (!FillShortMenuCombo(m_shortMenus[i], Row().Field(field).toString()))
                store(field, word("NONE"));
        }
    }

    template <class Read>
    void showShortMenus(Read&& read)
    {
        for (size_t i = 0; i < m_shortMenus.size(); ++i) {
            QComboBox* combo = m_shortMenus[i];
            combo->setCurrentIndex(std::max(combo->findText(read(QStringLiteral("ShortMenu%1").arg(i + 1))), 0));
        }
    }

    // --- The rules ----------------------------------------------------------------------------

    bool validateKey(QComboBox* combo)
    {
        if (m_loading)
            return true;
        return ValidateKeyFunctionForModel(combo->currentText(), true, true);
    }

    // Whether a key holds "SOS Call" (the stored keys, or those shown); the
    // Cancel SOS controls follow, at "Disabled" without one.
    bool UpdateCancelSOSOverride(bool fromDatabase)
    {
        const bool assigned =
            fromDatabase ? ValidateKeySettings(word("SOS Call")) : app::KeyHolds(m_keys, word("SOS Call"));
        if (!assigned)
            ui.cboCancelSOSOverride->setCurrentIndex(std::max(ui.cboCancelSOSOverride->findText(word("Disabled")), 0));
        EnableControls({ui.fraCancelSOS, ui.cboCancelSOSOverride, ui.lblCancelSOSOverride}, assigned);
        return assigned;
    }

    // The short-menu lists follow the "Short Menu Key" action (the lists
    // alone greyed).
    void UpdateShortMenuControls() { app::ShortMenusFollowKeys(m_keys, m_shortMenus, false); }

    void SetFormDependencies()
    {
        app::Trapped(QStringLiteral("Key Settings SetFormDependencies "), [this] {
            const bool locks = g_RadioModel != kKV4730;
            ui.fraKeypadLockDisables->setEnabled(locks);
            for (QCheckBox* box : m_locks)
                box->setEnabled(locks);
            for (QLabel* label : {ui.lblChkBoxes_0, ui.lblChkBoxes_1, ui.lblChkBoxes_2, ui.lblChkBoxes_3,
                                  ui.lblChkBoxes_4, ui.lblChkBoxes_5})
                label->setEnabled(locks);
            UpdateCancelSOSOverride(false);
            if (g_RadioModel == kKV4735) {
                ui.lblChkBoxes_0->setEnabled(false);
                ui.chkKLDNumber->setEnabled(false);
                ui.chkKLDNumber->setChecked(false);
            }
            const bool topKey = hasTopKey(g_RadioModel);
            EnableControls({ui.cboFuncKey3Short, ui.cboFuncKey3Long, ui.lblFuncKey3}, topKey);
            if (!topKey) {
                clearTopKey();
                return;
            }
            UpdateShortMenuControls();
        });
    }

    void SetTabActions() { app::SetKeyTabStops(m_tabStops, ui.KeySettingsTab); }

    Ui::frmKeySettings ui;
    app::ProgrammableKeys m_keys{};
    app::ShortMenuLists m_shortMenus{};
    std::array<QCheckBox*, 6> m_locks{};
    QStringList m_shortMenuEntries;
    app::TabStops m_tabStops;
    bool m_loading = false;
};

} // namespace

KV_PAGE(frmKeySettings)

} // namespace ralun
