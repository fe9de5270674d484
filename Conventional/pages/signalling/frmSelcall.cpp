// The selcall systems page: one record of SelcallTable per system on the
// record page, with the switch that enables selcall for the radio (a
// static-data key, written by a successful save). The formats write their
// derived burst and gap columns as soon as they are accepted; the sequence
// fields filter their keys and check their texts; the leave check, run
// before every move, Add, Repeat and the save, checks the system as a whole
// (SelcallRules). Switching selcall on with no system adds the first one and
// gives the other selcall pages their starting values; switching it off is
// refused while a network decodes selcall.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "common/RecordPage.h"
#include "data/DataFunc.h"
#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "func/SelcallSequences.h"
#include "pages/signalling/NetworkUse.h"
#include "pages/signalling/SelcallRules.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "ui_frmSelcall.h"
#include "validation/SelcallValidators.h"
#include "validation/Validators.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <cstring>

namespace mavek {

namespace {

using namespace selcall;
using app::FieldKind;

// Passed to NextFreeSigSysIdent, TagSigSysIdent and FreeSigSysIdent below; the three must agree,
// so that an identifier is found, tagged and freed under one kind.
constexpr int32_t kSelcallKind = 2;
// Compared with g_RadioModel. On this model and the next one a fixed status field takes V as well
// as digits; only the next one keeps the variable call fields enabled.
constexpr int32_t kKV4715 = 15;
constexpr int32_t kKV4720 = 16;
// Tab moves the focus through every field.
constexpr int16_t kTab = 9;

// The word goes through NLSFmt, so it is the translated form that stands in the boxes and the
// static data. Compare with this function or IsNone(), not with a literal "NONE".
QString none() { return NLSFmt(QStringLiteral("NONE")); }
bool variableDigitModel() { return g_RadioModel == kKV4715 || g_RadioModel == kKV4720; }

// Treats the key code as one UTF-16 unit: 'r' (114) becomes 'R' (82), while Backspace (8), Tab (9)
// and the dropped key 0 come out unchanged.
int16_t upper(int16_t key) { return static_cast<int16_t>(QChar(static_cast<char16_t>(key)).toUpper().unicode()); }
bool is(int16_t key, char c) { return key == static_cast<int16_t>(c); }
// A key of 0 is how a filter reports that nothing is to be typed. The caller still has to return
// or stop, since code that runs on sees the 0.
void drop(int16_t& key)
{
    QApplication::beep();
    key = 0;
}
// Expects a key that upper() has already raised, as boxKey does, because only the initial is
// raised here. Key 0 never matches, so a dropped key cannot bring up NONE, and the empty test
// guards at(0).
bool noneInitial(int16_t key)
{
    const QString initial = NLSNoneInitial();
    return key != 0 && !initial.isEmpty() && QChar(static_cast<char16_t>(key)) == initial.at(0).toUpper();
}
// The NONE key: the whole text becomes NONE and the key is dropped.
bool noneKey(QString& box, int16_t& key)
{
    if (!noneInitial(key))
        return false;
    // The key is cleared because the box already gets the whole word; left alone, the typed
    // initial would be added to it. True tells the calling rule to stop there.
    box = none();
    key = 0;
    return true;
}

// The columns a format writes beside its text.
const QStringList kDerivedColumns = {
    "TxFormatBurstOrder",   "TxFormatBBurstLength", "TxFormatCBurstLength", "TxFormatRBurstLength",
    "TxFormatSBurstLength", "TxFormatGap1Length",   "TxFormatGap2Length",   "TxFormatGap3Length",
    "RxFormatBurstOrder",   "RxFormatCBurstLength", "RxFormatRBurstLength", "RxFormatSBurstLength",
    "RxFormatGap1Length",   "RxFormatGap2Length"};

// The repeated columns are taken from NewSystem(), so a column added there joins the list by
// itself; SelcallMuting is the one left out. The derived columns are listed as unbound because no
// field in bindFields has one of them as its key.
app::RecordTraits traits()
{
    QStringList repeated;
    for (const auto& [column, value] : NewSystem())
        if (column != QLatin1String("SelcallMuting"))
            repeated << column;
    return {.table = "SelcallTable",
            .identColumn = "SelcallId",
            .listName = "cboSystems",
            .entryText = "Selcall System ID: %0s",
            .addLimitText = "Maximum number of Selcall systems reached.",
            .repeatLimitText = "Maximum number of Selcall systems reached.",
            .leaveText = "ValidateSelcallSysBeforeLeaving",
            .repeatedColumns = repeated,
            .unboundColumns = kDerivedColumns,
            .shared = {&g_rsSelcall, "SELECT * FROM SelcallTable;"}};
}

// The fields the system check reads and may rewrite.
const QStringList kCheckedTexts = {
    "txtTxFormat",    "txtRxFormat",    "txtRxDecodeSequence1",  "txtRxDecodeSequence2",  "txtRMRSequence",
    "txtFCSTxCall",   "txtFCSStatus",   "txtFCSRepeater",        "txtFCSCallerID",        "txtVCSTxCall",
    "txtVCSStatus",   "txtVCSRepeater", "txtVCSCallerID",        "txtFuncKeyPresetCall1", "txtFuncKeyPresetCall2",
    "txtAutoAckSequence", "txtANISequence", "cboGroupFormat",    "txtGapPeriod",          "cboTonePeriod"};

const char* const kFixedVText = "There is a \"V\" character in the Rx Decode sequence that will be turned into a \"G\" "
                                "for the Caller ID field, as it is the closest equivalent.";
// The variable caller ID accepts V as a character of its own and the fixed one does not, so the
// copy to the variable field needs its own explanation of why V still turns into G.
const char* const kVariableVText =
    "There is a \"V\" character in the Rx Decode sequence that will be turned into a \"G\" for the Caller ID field, as "
    "it is a closer equivalent than \"V\" (which relates to Variable Tone Dialling instead), in Caller ID.";

// The page describes its controls once, in bindFields, as specs made of a key filter, a check and
// the column they belong to. RecordPage drives the records and calls back through the protected
// overrides. Keys pass the filter first; a finished text passes the check, which may rewrite it
// through its reference and returns false to refuse it. The enable switch stands outside the
// record: its state lives in the box, in g_SelcallEnabled and in static data, and the methods
// below keep the three in step.
class frmSelcall : public app::RecordPage {
public:
    frmSelcall()
        : RecordPage(traits())
    {
        // Has to come first: the ui pointers used below, among them those the lambdas in
        // bindFields copy, are set here.
        ui.setupUi(this);
        // Hidden but kept: the box is still bound to SelcallMuting and still holds position 6 in
        // the tab order below, so removing it would shift the ranges.
        ui.chkSelcallMuting->hide();
        bindFields();
        Fields().OnClick(QStringLiteral("chkSelcallEnabled"), [this] { chkSelcallEnabled_Click(); });
        // The signal comes only when the index really changes, so code that may select the tab
        // already shown calls SetTabActions() itself.
        connect(ui.SelcallTab, &QTabWidget::currentChanged, this, [this] { SetTabActions(); });
        struct Copy {
            QPushButton* button;
            QLineEdit* source;
            QLineEdit* target;
            const char* vText;
        };
        // The lambda copies the whole Copy entry. Capturing it by reference would leave the click
        // with an entry of a temporary list that is gone once the constructor ends.
        for (const Copy& c : {Copy{ui.cmdCopyRx1ToFixed, ui.txtRxDecodeSequence1, ui.txtFCSCallerID, kFixedVText},
                              Copy{ui.cmdCopyRx2ToFixed, ui.txtRxDecodeSequence2, ui.txtFCSCallerID, kFixedVText},
                              Copy{ui.cmdCopyRx1ToVar, ui.txtRxDecodeSequence1, ui.txtVCSCallerID, kVariableVText},
                              Copy{ui.cmdCopyRx2ToVar, ui.txtRxDecodeSequence2, ui.txtVCSCallerID, kVariableVText}})
            connect(c.button, &QPushButton::clicked, this, [this, c] { copyRx(c.button, c.source, c.target, c.vText); });

        // A control's position in this list is the number the tab ranges below refer to. There are
        // 43 entries, 0 to 42; inserting or moving one means adjusting the ranges too.
        const std::initializer_list<QWidget*> order{
            ui.chkSelcallEnabled,     ui.txtTxFormat,           ui.txtRxFormat,        ui.txtRxDecodeSequence1,
            ui.txtRxDecodeSequence2,  ui.txtRMRSequence,        ui.chkSelcallMuting,   ui.txtFCSTxCall,
            ui.txtFCSStatus,          ui.txtFCSRepeater,        ui.txtFCSCallerID,     ui.cmdCopyRx1ToFixed,
            ui.cmdCopyRx2ToFixed,     ui.txtVCSTxCall,          ui.txtVCSStatus,       ui.txtVCSRepeater,
            ui.txtVCSCallerID,        ui.cmdCopyRx1ToVar,       ui.cmdCopyRx2ToVar,    ui.txtFuncKeyPresetCall1,
            ui.chkRBISPreset1,        ui.txtFuncKeyPresetCall2, ui.chkRBISPreset2,     ui.txtAutoAckSequence,
            ui.chkRBISAutoAck,        ui.txtANISequence,        ui.chkRBISANI,         ui.cboToneSet,
            ui.cboTonePeriod,         ui.txtGapPeriod,          ui.cboGroupTone,       ui.cboGroupFormat,
            ui.cboRepAccessTone,      ui.txtRepAccessToneDuration, ui.cboLeadInTone,   ui.txtLeadInDelay,
            ui.txtFirstTone,          ui.cboSystems,            ui.cmdPrev,            ui.cmdNext,
            ui.cmdAdd,                ui.cmdRepeat,             ui.cmdDelete};
        int index = 0;
        QWidget* previous = nullptr;
        for (QWidget* w : order) {
            m_tabStops.controls.push_back({w, index++});
            // setTabOrder links two widgets at a time, so each one is chained to its predecessor;
            // the first has none.
            if (previous)
                QWidget::setTabOrder(previous, w);
            previous = w;
        }
        // One entry per tab page, in page order, with true on the ranges that belong to the page.
        // Positions 0 to 6 are the switch, formats and decode sequences, 7 to 26 the call and
        // free-form sequences, 27 to 36 the tone settings. On the second page, for example,
        // txtFCSTxCall (7) to chkRBISANI (26) are on. 37 to 42, the system list and its buttons,
        // are on for all three.
        m_tabStops.tabs = {{.ranges = {{0, 6, true}, {7, 36, false}, {37, 42, true}}},
                           {.ranges = {{0, 6, false}, {7, 26, true}, {27, 36, false}, {37, 42, true}}},
                           {.ranges = {{0, 26, false}, {27, 36, true}, {37, 42, true}}}};
    }

    // Only the plain keys are held back. With Shift, Control or Alt pressed, or with the switch
    // ticked, F2 and F3 go on to the base class like the other keys.
    bool Form_KeyDown(int key, Qt::KeyboardModifiers shift) override
    {
        // Add and Delete only while selcall is enabled; the key is taken
        // either way.
        if ((key == Qt::Key_F2 || key == Qt::Key_F3) && !ui.chkSelcallEnabled->isChecked() &&
            (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::NoModifier)
            return true;
        return RecordPage::Form_KeyDown(key, shift);
    }

    void cmdDelete_Click() override
    {
        // The base class returns nothing that tells whether a record went, so the shared recordset
        // is reopened after a refused delete as well.
        RecordPage::cmdDelete_Click();
        ReopenShared();
    }

protected:
    int NextFreeIdent() const override { return NextFreeSigSysIdent(kSelcallKind); }
    void TagIdent(int ident) override { TagSigSysIdent(kSelcallKind, static_cast<int16_t>(ident)); }
    void FreeIdent(int ident) override { FreeSigSysIdent(kSelcallKind, static_cast<int16_t>(ident)); }
    // Clears the flags in one step, unlike the three overrides above, which go by kind and number.
    void FreeAllIdents() override { g_SelcallIdents.fill(false); }
    std::vector<std::pair<QString, QVariant>> NewRecord() const override { return NewSystem(); }

    // A network that decodes the system keeps it; so does the table for
    // its only system (refused without a message).
    bool InUse(int ident) const override
    {
        // The networks are compared with the translated word, so the type has to be translated
        // here before the records are read.
        const QString type = NLSFmt(QStringLiteral("Selcall"));
        if (NetworkUses(
                [&](const Recordset& n) {
                    // toInt gives 0 for a text that is no number, so the flag is needed to keep
                    // such a text from matching an identifier of 0. A stored " 3 " is trimmed and
                    // matches system 3.
                    bool number = false;
                    const int id = n->Field(QStringLiteral("RxSignallingID")).toString().trimmed().toInt(&number);
                    return n->Field(QStringLiteral("RxSignallingType")).toString() == type && number && id == ident;
                },
                QStringLiteral("This Selcall System is being used by one or more Networks and cannot be deleted.")))
            return true;
        // Reached only when no network uses the system, so a single system that is in use is
        // refused with the network message and not silently.
        return RecordCount() == 1;
    }

    // The copies are plain labels that no field spec fills, so they have to be refreshed whenever
    // another record comes up. Edits within a record refresh them through afterCheck of the two
    // formats.
    void RecordShown() override { ShowFormatCopies(); }

    bool LeaveRules() override
    {
        // With selcall off the fields are disabled and the user could not correct them, so a move
        // or save passes without a check.
        if (!g_SelcallEnabled)
            return true;
        // The check works on a copy of the texts by control name. It may rewrite them, which is
        // why the state before it is kept for comparison.
        FieldTexts texts;
        for (const QString& control : kCheckedTexts)
            texts[control] = Fields().Value(control);
        const FieldTexts before = texts;
        const std::optional<LeaveRefusal> refusal = CheckSystemBeforeLeaving(texts);
        // Rewritten texts go back to the controls even when the check refuses, so the user sees
        // the corrected state beside the message. Unchanged ones are not set again.
        for (const QString& control : kCheckedTexts)
            if (texts.value(control) != before.value(control))
                Fields().SetValue(control, texts.value(control));
        if (!refusal)
            return true;
        // The tab is brought up before the focus is set, because a control on a hidden page cannot
        // take it. SetTabActions() is called explicitly, as no signal comes when the page was
        // already the current one.
        ui.SelcallTab->setCurrentIndex(refusal->tab);
        SetTabActions();
        if (QWidget* focus = Fields().Control(refusal->focus))
            focus->setFocus();
        // Some refusals carry no text; they hold the user on the record and only move the focus.
        if (!refusal->message.isEmpty())
            NLSMsgBox(NLSFmt(refusal->message), 64);
        return false;
    }

    void LoadValues() override
    {
        // The base class loads first, because the click rule further down asks RecordCount() to
        // decide whether a first system has to be added.
        RecordPage::LoadValues();
        SetTabActions();
        // The switch starts cleared: a stored 1 ticks it, which runs its
        // click rule.
        if (switchFromStore())
            chkSelcallEnabled_Click();
    }

    void RevertValues() override
    {
        // Read before the base class reverts and before switchFromStore() overwrites the box,
        // since the click rule is to run only if the switch really changes.
        const bool was = ui.chkSelcallEnabled->isChecked();
        RecordPage::RevertValues();
        const bool on = switchFromStore();
        if (on != was)
            chkSelcallEnabled_Click();
        // When the switch did not change, no click rule has run, so the flag is set from the
        // stored value here.
        g_SelcallEnabled = on;
        if (!on)
            ui.SelcallTab->setCurrentIndex(IdentityTab);
    }

    void SaveDataBody() override
    {
        // Invalid is assumed from the start, so that a refused leave check can simply return. Only
        // the end of the method marks the form valid.
        app::SetFormValid(false);
        // Empty fields get their fallback before the leave check, so the check sees the values
        // that will be saved. Without a record there is nothing to fill.
        if (RecordCount() > 0)
            for (const auto& [control, value] : BlankValues())
                if (Fields().Value(control).isEmpty())
                    Fields().SetValue(control, value);
        if (!LeaveCheck())
            return;
        // Written after the leave check has passed; a refused save leaves the stored switch as it
        // was, and RevertValues() can still go back to it.
        SetStaticData(QStringLiteral("chkSelcallEnabled"), ui.chkSelcallEnabled->isChecked() ? "1" : "0");
        app::SetFormValid(true);
        SetNodeImage(1);
    }

    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("SetFeatureSet "), [this] {
            // The box decides and the flag follows it, so callers must have put the box into its
            // final state first. The box itself is in none of the lists below; otherwise selcall,
            // once switched off, could not be switched on again.
            const bool on = ui.chkSelcallEnabled->isChecked();
            g_SelcallEnabled = on;
            app::EnableControls({ui.txtTxFormat, ui.txtRxFormat, ui.txtRxDecodeSequence1, ui.txtRxDecodeSequence2,
                                 ui.txtRMRSequence, ui.fraSelcallFormats, ui.fraDecodeSeqs},
                                on);
            app::EnableControls({ui.lblCopyTxFormat, ui.lblCopyRxFormat, ui.lblCopyOfTxFormat, ui.lblCopyOfRxFormat,
                                 ui.lblTxCall, ui.lblStatus, ui.lblRepeater, ui.lblCallerID, ui.lblCopyRx,
                                 ui.lblDecodeID, ui.lblFixedCall, ui.txtFCSTxCall, ui.txtFCSStatus, ui.txtFCSRepeater,
                                 ui.txtFCSCallerID, ui.cmdCopyRx1ToFixed, ui.cmdCopyRx2ToFixed, ui.fraFormatSeq},
                                on);
            app::EnableControls({ui.txtFuncKeyPresetCall1, ui.txtFuncKeyPresetCall2, ui.txtANISequence,
                                 ui.txtAutoAckSequence, ui.chkRBISPreset1, ui.chkRBISPreset2, ui.chkRBISANI,
                                 ui.chkRBISAutoAck, ui.lblBBurst, ui.fraFreeformSeq},
                                on);
            app::EnableControls({ui.cboToneSet, ui.cboTonePeriod, ui.txtGapPeriod, ui.txtFirstTone, ui.cboLeadInTone,
                                 ui.txtLeadInDelay, ui.cboRepAccessTone, ui.txtRepAccessToneDuration, ui.cboGroupTone,
                                 ui.cboGroupFormat},
                                on);
            app::EnableControls({ui.cboSystems, ui.cmdAdd, ui.cmdDelete, ui.cmdRepeat, ui.cmdNext, ui.cmdPrev}, on);
            // Kept apart from the lists above because these controls depend on the radio model as
            // well as on the switch.
            const std::initializer_list<QWidget*> variable{ui.txtVCSTxCall,   ui.txtVCSStatus,    ui.txtVCSRepeater,
                                                           ui.txtVCSCallerID, ui.lblVarCall,      ui.cmdCopyRx1ToVar,
                                                           ui.cmdCopyRx2ToVar};
            if (!on) {
                app::EnableControls(variable, false);
                // Without selcall the key goes back to NONE. It is compared first, so that
                // repeated calls with the switch off do not write it again.
                if (GetStaticData(QStringLiteral("txtSwitchToChannel")) != none())
                    SetStaticData(QStringLiteral("txtSwitchToChannel"), none());
                return;
            }
            // The KV4715 falls into this branch with the other models, even though
            // variableDigitModel() counts it for the V in a fixed status.
            if (g_RadioModel != kKV4720) {
                // Only the KV4720 has variable call sequences; NONE reaches
                // the record with the other fields.
                for (QLineEdit* box : {ui.txtVCSTxCall, ui.txtVCSStatus, ui.txtVCSRepeater, ui.txtVCSCallerID})
                    box->setText(none());
                app::EnableControls(variable, false);
            } else {
                app::EnableControls(variable, true);
            }
        });
    }

private:
    // The stored switch into the box (no click rule); a stored text that is
    // no number fails the step.
    bool switchFromStore()
    {
        // An empty text is no number either and raises the error too. Any number other than 0
        // counts as on, so "2" ticks the box just as "1" does.
        bool number = false;
        const int value = GetStaticData(QStringLiteral("chkSelcallEnabled")).trimmed().toInt(&number);
        if (!number)
            plat::Raise(plat::ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
        // The box's signals are held back while it changes; LoadValues() and RevertValues() decide
        // for themselves whether the click rule has to follow.
        quietly([&] {
            const QSignalBlocker quiet(ui.chkSelcallEnabled);
            ui.chkSelcallEnabled->setChecked(value != 0);
        });
        return value != 0;
    }

    void rebuildTree()
    {
        // An unset hook is skipped, so the page also works where no tree has been connected.
        if (app::Hooks().rebuildTree)
            app::Hooks().rebuildTree();
    }

    void switchedOn()
    {
        // Set before anything else runs, because LeaveRules() lets everything pass while the flag
        // is false and the steps below may lead to it.
        g_SelcallEnabled = true;
        rebuildTree();
        // The starting keys go with the first system only. Switching selcall off and on again with
        // systems present leaves the settings of the other pages alone.
        if (RecordCount() == 0) {
            cmdAdd_Click();
            for (const auto& [key, value] : StartingKeys())
                SetStaticData(key, value);
        }
        // Comes last so that it also applies to a system just added: on models other than the
        // KV4720 this is where its variable call fields become NONE.
        SetFeatureSet();
    }

    // Runs after the box has changed, so the box already shows the wanted state. It is called by a
    // user's click and directly by LoadValues() and RevertValues(), whose own change of the box is
    // silent.
    void chkSelcallEnabled_Click()
    {
        app::Trapped(QStringLiteral("Selcall Enable Click Event"), [this] {
            if (ui.chkSelcallEnabled->isChecked()) {
                switchedOn();
                return;
            }
            const QString selcall = NLSFmt(QStringLiteral("Selcall"));
            // Both words are translated once, outside the callback, which is run against the
            // network records.
            const QString noneWord = none();
            if (NetworkUses(
                    [&](const Recordset& n) {
                        const QString type = n->Field(QStringLiteral("RxSignallingType")).toString();
                        return type != noneWord && type == selcall;
                    },
                    QStringLiteral("Because Selcall is in use by a Network it cannot be disabled."))) {
                {
                    // The tick is put back with the signals blocked, so that it does not count as
                    // another click.
                    const QSignalBlocker quiet(ui.chkSelcallEnabled);
                    ui.chkSelcallEnabled->setChecked(true);
                }
                // The full switching-on follows the restored tick, which sets the flag, the tree
                // and the controls to match it again. With systems present it adds nothing.
                switchedOn();
                return;
            }
            // The flag is cleared before the tree is rebuilt, so that a rebuild that reads it
            // finds selcall off; SetFeatureSet() then disables the controls and resets the channel
            // key.
            g_SelcallEnabled = false;
            rebuildTree();
            SetFeatureSet();
        });
    }

    void ShowFormatCopies()
    {
        ui.lblCopyOfTxFormat->setText(ui.txtTxFormat->text());
        ui.lblCopyOfRxFormat->setText(ui.txtRxFormat->text());
    }

    void SetTabActions()
    {
        app::Trapped(QStringLiteral("Selcall Form - SetTabActions"), [this] {
            // The tab index selects the entry of m_tabStops.tabs, so the entries must stay in the
            // order of the pages.
            app::SetTabStops(m_tabStops, ui.SelcallTab->currentIndex());
            // A list that cannot be edited has no line edit, hence both tests. Deselecting removes
            // the highlight from the list texts when a page comes up.
            for (QComboBox* c : findChildren<QComboBox*>())
                if (c->isEditable() && c->lineEdit())
                    c->lineEdit()->deselect();
        });
    }

    void copyRx(QPushButton* button, QLineEdit* source, QLineEdit* target, const char* vText)
    {
        // The button's name becomes part of the location, so a failure is reported under the
        // button that was pressed although all four share this method.
        app::Trapped(button->objectName() + QStringLiteral("_Click "), [&] {
            // The sequence and the transmit format are read from the boxes, the group format from
            // the record.
            const std::optional<QString> copied =
                CopyDecodeToCallerId(source->text(), ui.txtTxFormat->text(),
                                     RecordValue(QStringLiteral("GroupFormat")).toString(), QString::fromLatin1(vText));
            // No value means that there is nothing to copy, and the caller ID keeps its text.
            if (copied)
                target->setText(*copied);
        });
    }

    // --- Fields ---

    int16_t txCount(const char* letter) const
    {
        // Counts in the box, not in the record, so the checks of the dependent fields go by the
        // format as it now stands on the page.
        return ReturnNumberOfChars(ui.txtTxFormat->text(), QString::fromLatin1(letter));
    }
    int16_t rxRCount() const { return ReturnNumberOfChars(ui.txtRxFormat->text(), QStringLiteral("R")); }
    // Compared with the untranslated word, as in the check of cboGroupFormat; any other text gives
    // false.
    bool sigtec() const { return ui.cboGroupFormat->currentText() == QLatin1String("Sigtec"); }

    // A key rule over the box's text: it may rewrite the text and drop or
    // change the key.
    app::KeyFilter boxKey(QLineEdit* box, std::function<void(QString&, int16_t&)> rule)
    {
        // Box and rule are captured by value, because the filter is kept in the field spec and
        // outlives this call.
        return [box, rule](int16_t key) {
            // Tab goes through before the rule sees it; a rule that drops unknown keys would
            // otherwise hold the focus in the field.
            if (key == kTab)
                return key;
            // Raised before the rule runs, so the rules need to test capitals only.
            key = upper(key);
            QString text = box->text();
            rule(text, key);
            // Set only when the rule changed the text: QLineEdit::setText moves the cursor to the
            // end and clears the undo history, which would disturb typing in the middle.
            if (text != box->text())
                box->setText(text);
            return key;
        };
    }
    // The letters of the field, "-" and Backspace; anything else beeps.
    static app::KeyFilter letters(const char* allowed)
    {
        // Only the pointer is kept, so the argument must be a string that lasts as long as the
        // filter, such as a literal.
        return [allowed](int16_t key) {
            key = upper(key);
            // strchr also finds the terminating zero, so key 0 has to be ruled out before it; the
            // upper limit keeps the search to ASCII. With "RBCS", 'r' is raised and passes, while
            // 'A' is dropped with a beep.
            if (key == 8 || key == kTab || is(key, '-') || (key > 0 && key < 128 && std::strchr(allowed, key)))
                return key;
            drop(key);
            return key;
        };
    }
    static int16_t digitKey(int16_t key)
    {
        if (key == 8 || key == kTab || (key >= '0' && key <= '9'))
            return key;
        drop(key);
        return key;
    }
    // Refuses whatever key it gets. The lists use it as their filter, so their text comes from
    // choosing an entry and not from typing.
    static int16_t beepKey(int16_t key)
    {
        drop(key);
        return key;
    }
    void groupToneKey(int16_t& key) const
    {
        // The group tone is written as G in a sequence. With group tone "A" a typed A becomes G; a
        // dropped key (0) and an empty list leave the key alone.
        const QString tone = ui.cboGroupTone->currentText();
        if (key != 0 && !tone.isEmpty() && QChar(static_cast<char16_t>(key)) == tone.at(0).toUpper())
            key = static_cast<int16_t>('G');
    }

    // The field's check runs only while selcall is enabled (its controls
    // take no focus otherwise, and a save with selcall off checks none).
    static app::FieldCheck enabledOnly(app::FieldCheck check) { return EnabledOnly(std::move(check)); }
    static app::FieldSpec numeric(QWidget* w, app::NumericBounds bounds, app::FieldSpec spec)
    {
        // The wrapping comes after NumericField has completed the spec, so whatever check it has
        // put in is also skipped while selcall is off.
        spec = app::NumericField(w, Numeric(), bounds, std::move(spec));
        spec.check = enabledOnly(std::move(spec.check));
        return spec;
    }
    static void clearStatusBar() { UpdateStatusBar(); }

    app::FieldSpec decodeField(QLineEdit* box, bool withNoneKey, app::FieldCheck check)
    {
        // The column name is the control name without its three-letter prefix: txtRMRSequence
        // gives RMRSequence. Renaming a control therefore changes the column it is bound to.
        return app::Field(box, {.key = box->objectName().mid(3),
                                .filter = boxKey(box,
                                                 [withNoneKey](QString& text, int16_t& key) {
                                                     // NONE is tried before the letter tests. Rx Decode
                                                     // Sequence 1 is bound without it, so there the
                                                     // initial is treated like any other key.
                                                     if (withNoneKey && noneKey(text, key))
                                                         return;
                                                     // E and G are not allowed in a decode sequence,
                                                     // matching the characters its check accepts. V is
                                                     // let through here without going to the common
                                                     // filter.
                                                     if (is(key, 'E') || is(key, 'G'))
                                                         drop(key);
                                                     else if (!is(key, 'V'))
                                                         FilterFixedAndVarSeqs(text, key);
                                                 }),
                                .check = enabledOnly(std::move(check)),
                                .typedLength = 8});
    }

    // The check of a decode or RMR sequence: its characters, its own rule
    // (true when wrong) and then, whatever that gave, the duplicate rule
    // with its message. Rx Decode Sequence 1 refuses NONE without a message.
    static app::FieldCheck decodeCheck(std::function<bool(const QString&)> wrong,
                                       std::function<bool(const QString&)> duplicate, const char* message,
                                       bool noneAllowed = true)
    {
        return [=](QString& text) {
            // Tested before the text is raised or validated; the refusal is silent.
            if (!noneAllowed && IsNone(text))
                return false;
            text = text.toUpper();
            // Repeats the limits of the key filter for texts that did not come through it. A wrong
            // character ends the check here, before the two rules are asked.
            if (!ValidateCharacters(text, QStringLiteral("ABCDFV0123456789"), true))
                return false;
            // The result is kept and not returned at once, so that the duplicate message also
            // appears for a sequence its own rule has already refused.
            bool refused = wrong(text);
            if (duplicate(text)) {
                NLSMsgBox(NLSFmt(QString::fromLatin1(message)), 64);
                refused = true;
            }
            return !refused;
        };
    }

    // The call sequence and free-form fields report a failure in their
    // handlers under the handler's name and a blank.
    static app::FieldLocations ownHandlers(const QLineEdit* box)
    {
        return app::HandlerNames({}, box->objectName(), QStringLiteral(" "));
    }

    // The Tx call, repeater and caller-ID parts of a call sequence.
    app::FieldSpec callPart(QLineEdit* box, bool variable, app::FieldCheck check)
    {
        // The variable flag changes only how V is treated. For a fixed sequence V goes to the
        // common filter like any other key.
        return app::Field(box, {.key = box->objectName().mid(3),
                                .filter = boxKey(box,
                                                 [this, variable](QString& text, int16_t& key) {
                                                     if (noneKey(text, key))
                                                         return;
                                                     if (variable && is(key, 'V')) {
                                                         // The three parts share a limit of 8 V characters.
                                                         // With 4 in the Tx call, 2 in the repeater and 1 in
                                                         // the caller ID the sum is 7 and one more is taken;
                                                         // at 8 the key is dropped. The status is not
                                                         // counted.
                                                         const int vs =
                                                             ReturnNumberOfChars(ui.txtVCSTxCall->text(), "V") +
                                                             ReturnNumberOfChars(ui.txtVCSRepeater->text(), "V") +
                                                             ReturnNumberOfChars(ui.txtVCSCallerID->text(), "V");
                                                         if (vs >= 8)
                                                             drop(key);
                                                         return;
                                                     }
                                                     FilterFixedAndVarSeqs(text, key);
                                                     // Runs after the common filter, so the filter judges
                                                     // the key that was typed and the G put in its place
                                                     // is not filtered again.
                                                     groupToneKey(key);
                                                 }),
                                .check = enabledOnly(std::move(check)),
                                .location = ownHandlers(box)});
    }

    app::FieldSpec statusField(QLineEdit* box, QLineEdit* txCall, bool variable)
    {
        // Both functions return true when the status is wrong, the opposite of a field check, so
        // the result is turned round where it is used.
        auto validate = variable ? ValidateVCSStatus : ValidateFCSStatus;
        return app::Field(
            box, {.key = box->objectName().mid(3),
                  .filter = boxKey(box,
                                   [](QString& text, int16_t& key) {
                                       // Where V is allowed it stands alone: the old digits are
                                       // cleared and the key goes through. Other models drop it
                                       // and keep the text.
                                       if (is(key, 'V')) {
                                           if (variableDigitModel())
                                               text.clear();
                                           else
                                               drop(key);
                                           return;
                                       }
                                       if (noneKey(text, key))
                                           return;
                                       // A status holds digits, so the tone letters are refused
                                       // before the common filter, which serves the other call
                                       // parts as well.
                                       if (key >= 'A' && key <= 'G')
                                           drop(key);
                                       else
                                           FilterFixedAndVarSeqs(text, key);
                                   }),
                  .check = enabledOnly([this, txCall, variable, validate](QString& text) {
                      // An emptied field becomes NONE before the validation, so the later steps
                      // never see an empty text.
                      if (text.isEmpty())
                          text = none();
                      text = text.toUpper();
                      // V is accepted for a variable status, and for a fixed one on the KV4715 and
                      // KV4720, in line with the key filter above.
                      const QString chars = variable || variableDigitModel() ? QStringLiteral("0123456789V")
                                                                             : QStringLiteral("0123456789");
                      if (!ValidateCharacters(text, chars, false)) {
                          NLSMsgBox(NLSFmt(QStringLiteral("Invalid Status.")), 64);
                          return false;
                      }
                      if (validate(txCall->text(), text, txCount("S")))
                          return false;
                      // The digits are fitted to the S burst of the transmit format only after the
                      // status has been accepted. When that format changes later, txFormat() does
                      // the same again.
                      text = FmtStatusDigits(txCount("S"), text);
                      return true;
                  }),
                  .location = ownHandlers(box)});
    }

    app::FieldSpec freeForm(QLineEdit* box, int16_t kind)
    {
        return app::Field(
            box, {.key = box->objectName().mid(3),
                  .filter = boxKey(box,
                                   [this, kind](QString& text, int16_t& key) {
                                       if (noneKey(text, key))
                                           return;
                                       const QString r = NLSFmt(QStringLiteral("R"));
                                       // Kind 4 is bound to txtANISequence alone. There the
                                       // translated initial of R replaces the whole text with the
                                       // words for the repeater access tone, and the key is
                                       // dropped as with NONE.
                                       if (kind == 4 && !r.isEmpty() && key != 0 &&
                                           QChar(static_cast<char16_t>(key)) == r.at(0).toUpper()) {
                                           text = NLSFmt(QStringLiteral("REPEATER ACCESS TONE"));
                                           key = 0;
                                           return;
                                       }
                                       // The group tone is read at each key, so a newly chosen
                                       // tone counts from the next key on.
                                       FilterSelcallSeqKey(kind, text, key, ui.cboGroupTone->currentText());
                                   }),
                  .check = enabledOnly([this, box](QString& text) {
                      // An empty sequence shows NONE and keeps the focus
                      // once; another refusal puts the previous text back.
                      if (text.isEmpty()) {
                          // The next check finds NONE in the box and not an empty text, so it goes
                          // on to the validation; that is why the focus is held only once.
                          box->setText(none());
                          return false;
                      }
                      text = text.toUpper();
                      if (ValidateSelcallSequence(text, ui.cboGroupTone->currentText(),
                                                  ui.cboGroupFormat->currentText(), true))
                          return true;
                      // Refused text is replaced by the field's last accepted text, so the wrong
                      // sequence does not stay on the page although the focus does.
                      box->setText(Fields().OldText(box->objectName()));
                      return false;
                  }),
                  .keepTypedOnRefusal = true,
                  .location = ownHandlers(box)});
    }

    // Typing is blocked by the filter, yet the spec admits free text, so the check has to deal
    // with a text that is not among the items.
    app::FieldSpec toneList(QComboBox* list, QStringList items, std::function<bool(QString&)> check)
    {
        return app::Field(list, {.key = list->objectName().mid(3),
                                 .kind = FieldKind::ListText,
                                 .filter = beepKey,
                                 .check = enabledOnly(std::move(check)),
                                 .freeText = true,
                                 .items = std::move(items),
                                 .location = {.keyPress = QStringLiteral("Selcall Form - ") + list->objectName() +
                                                          QStringLiteral("_KeyDown")}});
    }
    // A list text that is none of the accepted texts (translated) is put
    // back, without a message unless one is given; the focus moves on.
    app::FieldCheck listCheck(const QString& list, const QStringList& accepted, const char* message = nullptr)
    {
        // Returns true in both cases: the wrong text is replaced through the reference instead of
        // being refused. For the tone period a text of "45" would go back to the previous one.
        return [this, list, accepted, message](QString& text) {
            if (!isAccepted(text, accepted)) {
                if (message)
                    NLSMsgBox(NLSFmt(QString::fromLatin1(message)), 64);
                text = Fields().OldText(list);
            }
            return true;
        };
    }
    static bool isAccepted(const QString& text, const QStringList& accepted)
    {
        // The accepted texts are translated one by one and must match exactly, including upper and
        // lower case.
        for (const QString& a : accepted)
            if (text == NLSFmt(a))
                return true;
        return false;
    }

    void bindFields()
    {
        QStringList tones;
        for (const char* t : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"})
            tones << QString::fromLatin1(t);
        QStringList groupTones = tones;
        // E cannot be the group tone, so that list has 15 entries; the repeater access and lead-in
        // lists keep all 16 tones.
        groupTones.removeAll(QStringLiteral("E"));

        std::vector<app::FieldSpec> f;
        // Bound without a key because the switch is no column of the system; switchFromStore()
        // reads it and SaveDataBody() writes it.
        f.push_back(app::Field(ui.chkSelcallEnabled, {.key = app::kNoKey, .kind = FieldKind::Check}));
        f.push_back(app::Field(ui.txtTxFormat, {.key = "TxFormat",
                                                .filter = letters("RBCS"),
                                                .check = enabledOnly([this](QString& text) { return txFormat(text); }),
                                                .afterCheck = [this] { ShowFormatCopies(); }}));
        f.push_back(app::Field(ui.txtRxFormat, {.key = "RxFormat",
                                                .filter = letters("CRS"),
                                                .check = enabledOnly([this](QString& text) { return rxFormat(text); }),
                                                .afterCheck = [this] { ShowFormatCopies(); }}));
        // Kept as local pointers so that the checks below can copy them; each of the three
        // sequences is compared with the other two.
        QLineEdit* decode1 = ui.txtRxDecodeSequence1;
        QLineEdit* decode2 = ui.txtRxDecodeSequence2;
        QLineEdit* rmr = ui.txtRMRSequence;
        // The duplicate test needs no exception for NONE, because this sequence refuses NONE
        // before the test is reached.
        f.push_back(decodeField(
            decode1, false,
            decodeCheck([=, this](const QString& t) { return ValidateRxDecodeSequence1(t, rxRCount(), decode2->text()); },
                        [=](const QString& t) { return rmr->text() == t; },
                        "The RMR Sequence must not be the same as Rx Decode Sequence 1.", false)));
        // Here both fields may be NONE, which would make them equal, so an RMR Sequence of NONE
        // does not count as a duplicate.
        f.push_back(decodeField(
            decode2, true,
            decodeCheck([=, this](const QString& t) { return ValidateRxDecodeSequence2(t, rxRCount(), decode1->text()); },
                        [=](const QString& t) { return !IsNone(rmr->text()) && rmr->text() == t; },
                        "The RMR Sequence must not be the same as Rx Decode Sequence 2.")));
        // The comparison with sequence 2 leaves NONE out because both may hold it; the one with
        // sequence 1 does not have to, since that field refuses NONE.
        f.push_back(decodeField(
            rmr, true,
            decodeCheck([this](const QString& t) { return ValidateRMRDecodeSequence(t, rxRCount(), true); },
                        [=](const QString& t) { return t == decode1->text() || (!IsNone(t) && t == decode2->text()); },
                        "The RMR Sequence must not be the same as Rx Decode Sequence 1 or 2.")));
        f.push_back(app::Field(ui.chkSelcallMuting, {.key = "SelcallMuting", .kind = FieldKind::Check}));

        struct Call {
            bool variable;
            QLineEdit* txCall;
            QLineEdit* status;
            QLineEdit* repeater;
            QLineEdit* callerId;
        };
        // The same three checks serve the fixed and the variable sequence. Each lambda copies the
        // entry and v, as both are gone when the loop ends.
        for (const Call& c : {Call{false, ui.txtFCSTxCall, ui.txtFCSStatus, ui.txtFCSRepeater, ui.txtFCSCallerID},
                              Call{true, ui.txtVCSTxCall, ui.txtVCSStatus, ui.txtVCSRepeater, ui.txtVCSCallerID}}) {
            // Added to the accepted characters of each part, so V is valid in the variable
            // sequence only.
            const QString v = c.variable ? QStringLiteral("V") : QString();
            f.push_back(callPart(c.txCall, c.variable, [this, c, v](QString& text) {
                if (IsNone(text))
                    return true;
                text = text.toUpper();
                // E is missing from this set and from that of the caller ID; the repeater part
                // accepts it.
                if (!ValidateCharacters(text, QStringLiteral("0123456789ABCDFG") + v, true))
                    return false;
                // The Tx call rule may also change the other three parts, so it gets copies that
                // are written back below, whether or not the Tx call is accepted.
                QString status = c.status->text();
                QString repeater = c.repeater->text();
                QString callerId = c.callerId->text();
                // The rules return true when the text is wrong. The number of R bursts comes from
                // the transmit format; the repeater below goes by B and the caller ID by C.
                const bool wrong = (c.variable ? ValidateVCSTxCall : ValidateFCSTxCall)(
                    text, status, repeater, callerId, txCount("R"), sigtec());
                c.status->setText(status);
                c.repeater->setText(repeater);
                c.callerId->setText(callerId);
                return !wrong;
            }));
            f.push_back(statusField(c.status, c.txCall, c.variable));
            f.push_back(callPart(c.repeater, c.variable, [this, c, v](QString& text) {
                if (IsNone(text))
                    return true;
                text = text.toUpper();
                if (!ValidateCharacters(text, QStringLiteral("0123456789ABCDEFG") + v, true))
                    return false;
                return !(c.variable ? ValidateVCSRepeater : ValidateFCSRepeater)(c.txCall->text(), text, txCount("B"),
                                                                                 sigtec());
            }));
            f.push_back(callPart(c.callerId, c.variable, [this, c, v](QString& text) {
                if (IsNone(text))
                    return true;
                text = text.toUpper();
                if (!ValidateCharacters(text, QStringLiteral("0123456789ABCDFG") + v, true))
                    return false;
                return !(c.variable ? ValidateVCSCallerID : ValidateFCSCallerID)(c.txCall->text(), text, txCount("C"),
                                                                                 sigtec());
            }));
        }
        // The second argument is the kind that freeForm() passes to the key filter; 4 also turns
        // on the repeater access tone key.
        f.push_back(freeForm(ui.txtFuncKeyPresetCall1, 1));
        f.push_back(freeForm(ui.txtFuncKeyPresetCall2, 2));
        f.push_back(freeForm(ui.txtAutoAckSequence, 3));
        f.push_back(freeForm(ui.txtANISequence, 4));
        for (QCheckBox* box : {ui.chkRBISPreset1, ui.chkRBISPreset2, ui.chkRBISAutoAck, ui.chkRBISANI})
            f.push_back(app::Field(box, {.key = box->objectName().mid(3), .kind = FieldKind::Check}));

        const QStringList toneSets{"CCIR",    "EIA",   "EEA",   "ZVEI-I", "ZVEI-II",
                                   "ZVEI-III", "PZVEI", "NATEL", "DZVEI",  "User Defined"};
        f.push_back(toneList(ui.cboToneSet, toneSets,
                             listCheck(QStringLiteral("cboToneSet"), toneSets, "Not a vaild Tone set.")));
        const QStringList periods{"20", "33", "40", "50", "60", "70", "100"};
        f.push_back(toneList(ui.cboTonePeriod, periods, listCheck(QStringLiteral("cboTonePeriod"), periods)));
        f.push_back(numeric(ui.txtGapPeriod, {1, 150},
                            {.key = "GapPeriod", .filter = digitKey, .typedLength = 3, .afterCheck = clearStatusBar}));
        f.push_back(toneList(ui.cboGroupTone, groupTones,
                             [this, groupTones](QString& text) { return groupToneChosen(text, groupTones); }));
        f.push_back(toneList(ui.cboGroupFormat, {"International", "Sigtec"}, [this](QString& text) {
            if (text != QLatin1String("International") && text != QLatin1String("Sigtec"))
                text = Fields().OldText(QStringLiteral("cboGroupFormat"));
            // The sequences are processed for the new format even when the old text was put back.
            // What the step changed goes to the fields before a refusal is returned.
            CallSequences s = sequences();
            const bool refused = ProcessSequencesWithGBursts(s, text);
            setSequences(s);
            return !refused;
        }));
        f.push_back(toneList(ui.cboRepAccessTone, tones, listCheck(QStringLiteral("cboRepAccessTone"), tones)));
        f.push_back(numeric(ui.txtRepAccessToneDuration, {0, 5100, 20}, {.key = "RepAccessToneDuration", .filter = digitKey}));
        // NONE stands in the list untranslated; isAccepted() translates it before comparing.
        const QStringList leadIn = QStringList{"NONE"} + tones;
        f.push_back(toneList(ui.cboLeadInTone, leadIn, listCheck(QStringLiteral("cboLeadInTone"), leadIn)));
        f.push_back(numeric(ui.txtLeadInDelay, {0, 5100, 20},
                            {.key = "LeadInDelay", .filter = digitKey, .afterCheck = clearStatusBar}));
        f.push_back(numeric(ui.txtFirstTone, {1, 70},
                            {.key = "FirstTone", .filter = digitKey, .typedLength = 2, .afterCheck = clearStatusBar}));
        // The check order names controls, not columns. The transmit format comes before the
        // receive format, whose check reads it.
        BindRecordFields({.fields = std::move(f),
                          .checkOrder = {"txtTxFormat", "txtRxFormat", "txtFuncKeyPresetCall1", "txtFuncKeyPresetCall2",
                                         "txtAutoAckSequence", "txtANISequence", "txtLeadInDelay", "txtGapPeriod",
                                         "txtRepAccessToneDuration", "txtFirstTone"}});
    }

    // An accepted transmit format writes its bursts into the record at once
    // and gives both status fields the digits of its S burst.
    bool txFormat(QString& text)
    {
        // An error inside gives false, so a format that could not be processed is refused and not
        // half accepted.
        return app::Trapped<bool>(QStringLiteral("txtFormat Validate"), false, [&] {
            text = text.toUpper();
            const std::optional<FormatSplit> split = SplitTxFormat(text, true);
            if (!split)
                return false;
            // These columns have no control that would carry them into the record, so they are
            // written directly.
            for (const auto& [column, value] : TxFormatColumns(*split))
                SetRecordValue(column, value);
            // The digit count comes from the split just accepted. Both status fields depend on it,
            // so they are refitted here and not left until their own check.
            for (QLineEdit* status : {ui.txtFCSStatus, ui.txtVCSStatus})
                Fields().SetValue(status->objectName(), FmtStatusDigits(split->s, status->text()));
            return true;
        });
    }

    bool rxFormat(QString& text)
    {
        text = text.toUpper();
        // The receive format is judged against the transmit format in the box, so the result
        // depends on the one accepted before it.
        const std::optional<FormatSplit> split = SplitRxFormat(text, ui.txtTxFormat->text(), true);
        if (!split)
            return false;
        for (const auto& [column, value] : RxFormatColumns(*split))
            SetRecordValue(column, value);
        return true;
    }

    CallSequences sequences() const
    {
        // An entry's index is its position in CallSequenceControls(). setSequences() uses the same
        // order, so a sequence returns to the field it came from.
        CallSequences s;
        for (size_t i = 0; i < kCallSequences; ++i)
            s[i] = Fields().Value(QString::fromLatin1(CallSequenceControls()[i]));
        return s;
    }
    void setSequences(const CallSequences& s)
    {
        for (size_t i = 0; i < kCallSequences; ++i) {
            const QString control = QString::fromLatin1(CallSequenceControls()[i]);
            // Only changed sequences are set, so untouched fields are not written again.
            if (Fields().Value(control) != s[i])
                Fields().SetValue(control, s[i]);
        }
    }

    // A new group tone re-marks the sequences; a refused correction puts
    // the tone back and keeps the focus on the list.
    bool groupToneChosen(QString& text, const QStringList& accepted)
    {
        return app::Trapped<bool>(QStringLiteral("cboGroupTone_Validate "), false, [&] {
            // The previous tone is needed beside the new one, because the sequences were marked
            // for it. A text outside the list falls back to it, and then both are the same.
            const QString previous = Fields().OldText(QStringLiteral("cboGroupTone"));
            if (!isAccepted(text, accepted))
                text = previous;
            CallSequences s = sequences();
            const bool refused = GroupTone(s, previous, text, ui.cboGroupFormat->currentText());
            // Written back before the result is returned, so the fields show what the step left in
            // the sequences even when the tone is refused.
            setSequences(s);
            return !refused;
        });
    }

    Ui::frmSelcall ui;
    // Filled once in the constructor and read at each change of tab by SetTabActions().
    app::TabStops m_tabStops;
};

} // namespace

KV_PAGE(frmSelcall)

} // namespace mavek
