// The network emergency page: the emergency settings of each network, the
// emergency columns of its NetworkTable row, shown one network at a time
// (no add or delete: the networks page makes them). The transmit signalling
// type, shown read-only, decides which fields are open and how the
// emergency sequence is checked. Before another network is shown, and at
// the save, the leave check runs the emergency rules of an enabled network
// in order (the sequence, the numeric fields, the DTMF override, the phases
// and the dedicated channel) and stores the emergency channel.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "func/SelcallSequences.h"
#include "pages/signalling/NetworkPages.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "transforms/RecordItems.h"
#include "ui_frmEmergency.h"
#include "validation/SelcallValidators.h"
#include "validation/Validators.h"
#include "platform/Numbers.h"

#include <QApplication>
#include <QSet>
#include <QSignalBlocker>

namespace mavek {

namespace {

// The space at the end belongs to the set, so spaces pass both the key filter and the sequence
// check. Only capitals are listed: typed letters are raised to upper case before the test, while a
// lower-case letter that reaches the box another way is refused by the check.
const QString kDtmfCharacters = QStringLiteral("0123456789ABCD#* ");
// Used by the sequence check alone; typed Selcall keys go through FilterSelcallSeqKey instead.
const QString kSelcallCharacters = QStringLiteral("0123456789ABCDEFGV-");

// List and type texts on this page are compared with the result of this function, not with the
// bare English, because the boxes show translated text. A comparison with a plain literal would
// stop matching in another language.
QString word(const char* english) { return NLSFmt(QString::fromLatin1(english)); }

// Empty text passes, since the loop finds nothing to refuse, so callers test for a blank first.
// "12-3" against the DTMF set fails at the hyphen.
bool onlyOf(const QString& text, const QString& allowed)
{
    for (const QChar c : text)
        if (!allowed.contains(c))
            return false;
    return true;
}

// The selcall system a network sends with: its group format and tone
// (both empty without one).
struct SelcallGroup {
    QString format;
    QString tone;
};

// The identifier is compared as text, so "01" does not find "1". The search moves the current row
// of the shared g_rsSelcall, leaving it on the match or past the end, so a caller cannot rely on
// an earlier position in that set.
SelcallGroup selcallGroup(const QString& ident)
{
    const Recordset& systems = g_rsSelcall;
    if (!systems)
        return {};
    // Runs the query again before counting, so systems added or deleted since the set was opened
    // are taken into account.
    systems->Requery();
    // The count is tested before MoveFirst, because a DAO record set without rows has no first
    // record to move to.
    if (systems->RecordCount() == 0)
        return {};
    for (systems->MoveFirst(); !systems->Eof(); systems->MoveNext())
        if (systems->Field(QStringLiteral("SelcallID")).toString() == ident)
            return {systems->Field(QStringLiteral("GroupFormat")).toString(),
                    systems->Field(QStringLiteral("GroupTone")).toString()};
    return {};
}

// EmergencyFlag and EmergencyChannel are bound without a column key, so the page moves them
// itself: RecordShown reads both, emergencyClicked writes the flag and LeaveRules writes the
// channel. The other bound fields name their column and go through the field list.
class frmEmergency : public NetworkRecordPage {
public:
    frmEmergency()
        : NetworkRecordPage(NetworkTraits("ValidateEmergencySysBeforeLeaving",
                                                          {"EmergencyFlag", "EmergencyChannel"}))
    {
        // Creates the widgets whose pointers are bound, given click rules and placed in the tab
        // order below, so it has to come first.
        ui.setupUi(this);
        // A numeric field over its validator's bounds; a cycle time is at
        // most two digits and is stored as the plain number (07 gives 7).
        const auto number = [](QWidget* w, const char* key, bool (*validator)(const QString&, bool),
                               bool plain = false, app::FieldCheck rule = {}) {
            // Stays an empty function for fields that are not cycle times, which leaves their
            // check unset.
            app::FieldCheck plainNumber;
            if (plain)
                plainNumber = [](QString& t) {
                    // Rewrites the caller's text in place. Text that toInt cannot read, a blank
                    // included, gives 0.
                    t = QString::number(t.trimmed().toInt());
                    return true;
                };
            // The bounds are taken from the validator passed in, so this page keeps no second copy
            // of them that could drift. Only the Tx cycle time hands in a rule of its own.
            return app::NumericField(w, Numeric(), RangeOf(validator),
                                     {.key = key,
                                      .check = std::move(plainNumber),
                                      .typedLength = plain ? 2 : 3,
                                      .beforeRange = std::move(rule)});
        };
        BindRecordFields(
            {.fields = {
                 CheckField(ui.chkEmergencyEnabled, nullptr), CheckField(ui.chkUseDTMF, "UseDTMF"),
                 ListField(ui.cboEmergencyChannelType, "EmergencyChannelType", {"Current", "Dedicated"}),
                 ListField(ui.cboEmergencyChannelID, nullptr, {"NONE"}),
                 CheckField(ui.chkForcedAudioMute, "ForcedAudioMute"),
                 CheckField(ui.chkRepeaterBurst, "RepeaterInSequence"),
                 app::Field(
                     ui.txtEmergencySequence,
                     {.key = "EmergencySequence",
                      .filter = [this](int16_t key) { return sequenceKey(key); },
                      .check =
                          [this](QString& t) {
                              // A blank is let through here so the user can move off the box;
                              // EmergencySequenceInvalid refuses it at the leave check when a
                              // sequence is needed. That function reads the text box itself, not
                              // t, and for Selcall may rewrite the box.
                              if (t.isEmpty() || !EmergencySequenceInvalid())
                                  return true;
                              ui.NetworkTab->setCurrentIndex(0);
                              return false;
                          },
                      .keepTypedOnRefusal = true,
                      .typedLength = 50,
                      .hintNow =
                          [this] {
                              // Only G-Star has a numeric range to hint at, the same 0 to 16383
                              // that the sequence check enforces.
                              return txType() == word("GStar") ? app::FieldHint{"0", "16383", ""} : app::FieldHint{};
                          }}),
                 ListField(ui.cboEmergencyCallOut, "CallOutType", {"Disabled", "Continuous", "Fixed"}),
                 number(ui.txtNumCallOuts, "NumberCallOuts", ValidateNumCallOuts),
                 number(ui.txtEmergencyInterval, "CallOutRepeatInterval", ValidateEmergencyInterval),
                 ListField(ui.cboEmergencyCyclingType, "CyclingType", {"Disabled", "Continuous", "Fixed"}),
                 number(ui.txtNumCycles, "NumberCycles", ValidateNumCycles),
                 number(ui.txtRxCycleTime, "RxCycleTime", ValidateRxCycleTime, true),
                 number(ui.txtTxCycleTime, "TxCycleTime", ValidateTxCycleTime, true,
                        [this](QString& t) {
                            // With Rx at 0, a Tx of 5 is refused and a Tx of 0 is accepted. Text
                            // that is not a number gives no value here and passes, which leaves it
                            // to the range check.
                            const std::optional<double> tx = plat::TryLocaleNumber(t);
                            if (ui.txtRxCycleTime->text() == QLatin1String("0") && tx && *tx > 0) {
                                app::MsgBox(QStringLiteral("Tx Cycling can only be enabled if Rx Cycling is set."), 64);
                                return false;
                            }
                            return true;
                        }),
                 CheckField(ui.chkEmergencyANI, "EmergencyANI")}});
        Fields().OnClick(QStringLiteral("chkEmergencyEnabled"), [this] { emergencyClicked(); });
        // These three controls change only which other fields are open, so recomputing the enabled
        // state is enough. The channel type has its own rule because its list must be refilled as
        // well.
        for (const char* rule : {"chkUseDTMF", "cboEmergencyCallOut", "cboEmergencyCyclingType"})
            Fields().OnClick(QString::fromLatin1(rule), [this] { SetFeatureSet(); });
        Fields().OnClick(QStringLiteral("cboEmergencyChannelType"), [this] { PopulateEmergencyChannelCombo(); });
        // Leaving the DTMF override unticked with nothing sent disables the
        // callout.
        ui.chkUseDTMF->installEventFilter(this);
        // The controls in tab order with their tab indexes; the tab stops
        // of each tab.
        app::TabStops stops;
        // The indexes tie the controls to the ranges in stops.tabs: 0 to 7 are on the first tab,
        // 12 to 19 on the second, and 27 to 29 are the network selector and its buttons, which
        // serve both. A new control needs an index inside the right range to be a tab stop.
        stops.controls = {
            {ui.chkEmergencyEnabled, 0}, {ui.chkUseDTMF, 1}, {ui.txtSignallingType, 2},
            {ui.cboEmergencyChannelType, 3}, {ui.cboEmergencyChannelID, 4}, {ui.chkForcedAudioMute, 5},
            {ui.chkRepeaterBurst, 6}, {ui.txtEmergencySequence, 7}, {ui.cboEmergencyCallOut, 12},
            {ui.txtNumCallOuts, 13}, {ui.txtEmergencyInterval, 14}, {ui.cboEmergencyCyclingType, 15},
            {ui.txtNumCycles, 16}, {ui.txtRxCycleTime, 17}, {ui.txtTxCycleTime, 18},
            {ui.chkEmergencyANI, 19}, {ui.cboNetworkSystems, 27}, {ui.cmdPrev, 28},
            {ui.cmdNext, 29}};
        // The second tab can use the single range 12 to 29 because no control holds an index from
        // 20 to 26. The first tab needs two ranges to leave out 12 to 19.
        stops.tabs = {{.ranges = {{0, 7, true}, {27, 29, true}}, .otherwise = false},
                      {.ranges = {{12, 29, true}}, .otherwise = false}};
        SetTabStrip(ui.NetworkTab, std::move(stops), "Emergency Form - SetTabActions");
    }

    // True when the emergency sequence is refused (its message shown). A
    // check that cannot finish refuses.
    bool EmergencySequenceInvalid()
    {
        return app::Trapped<bool>(QStringLiteral("EmergencySequenceInvalid"), true, [this] {
            const QString sequence = ui.txtEmergencySequence->text();
            // With the callout disabled the sequence is not judged at all; LeaveRules only tells
            // the user that it will not be sent.
            if (ui.cboEmergencyCallOut->currentText() == word("Disabled"))
                return false;
            // The DTMF override is tested before the signalling type and replaces its rules. On a
            // G-Star network with the override ticked, "12A" is accepted as DTMF although it is no
            // number from 0 to 16383.
            if (ui.chkUseDTMF->isChecked()) {
                const QString name = word("Emergency DTMF Sequence");
                // Trimmed because the space is an allowed character: a box holding only spaces
                // would otherwise pass the character test.
                if (sequence.trimmed().isEmpty())
                    return refused(QStringLiteral("The Emergency Sequence cannot be blank."));
                if (!onlyOf(sequence, kDtmfCharacters))
                    return refused(QStringLiteral("The Emergency Sequence contains an invalid character. Valid "
                                                  "characters are %0:s"),
                                   {kDtmfCharacters, name});
                // Spaces count towards the length, so "1" is too short and "1 2" is long enough.
                if (sequence.size() < 2)
                    return refused(QStringLiteral("Minimum %0:s length is 2 characters"), {name});
                return false;
            }
            const QString type = txType();
            if (type == word("GStar")) {
                if (sequence.isEmpty())
                    return refused(QStringLiteral("The Emergency Sequence cannot be blank."));
                // Both ends belong to the range: 16383 is accepted and 16384 reaches the message
                // below.
                if (ValidateNumericRange(sequence, 0, 16383, 0, false)) {
                    UpdateStatusBar();
                    return false;
                }
                NLSMsgBox(NLSFmt(QStringLiteral("The Emergency Sequence must have a value between %0:s and %1:s"),
                                 QStringList{QStringLiteral("0"), QStringLiteral("16383")}),
                          64, word("Emergency GStar Sequence"));
                return true;
            }
            if (type == word("Selcall")) {
                if (sequence.isEmpty())
                    return refused(QStringLiteral("The Emergency Sequence cannot be blank."));
                // The group comes from the system stored in the record, as this page has no box
                // for it. An unknown system gives an empty format and tone.
                const SelcallGroup group = selcallGroup(RecordValue(QStringLiteral("TxSignallingID")).toString());
                if (!onlyOf(sequence, kSelcallCharacters))
                    return refused(QStringLiteral("The Emergency Sequence contains an invalid character. Valid "
                                                  "characters are %0:s"),
                                   {kSelcallCharacters, word("Emergency Selcall Sequence")});
                // Each character as the key filter would take it (group
                // digits become G); a character the filter refuses leaves
                // the text as it is, for the sequence check to judge.
                QString rewritten = sequence;
                // One refused character is remembered for the whole text. The loop still runs to
                // the end, but what it rewrote is then thrown away.
                bool refusedKey = false;
                for (qsizetype i = 0; i < sequence.size(); ++i) {
                    // A fresh copy for each character: whatever the filter does to the copy is
                    // dropped, and only the returned key counts.
                    QString box = ui.txtEmergencySequence->text();
                    int16_t key = static_cast<int16_t>(sequence.at(i).unicode());
                    FilterSelcallSeqKey(5, box, key, group.tone);
                    if (key == 0)
                        refusedKey = true;
                    else
                        rewritten[i] = QChar(static_cast<char16_t>(key));
                }
                // Written back only when every character was accepted, so the box never holds a
                // half rewritten sequence. The check below reads the box again and therefore
                // judges whichever text is now in it.
                if (!refusedKey)
                    ui.txtEmergencySequence->setText(rewritten);
                // The validator answers true for a good sequence while this function answers true
                // for a refused one, hence the negation.
                return !ValidateSelcallSequence(ui.txtEmergencySequence->text(), group.tone, group.format, true);
            }
            // The remaining types, such as MDC1200, TwoTone and NONE, put no rule on the sequence
            // while the override is off.
            return false;
        });
    }

protected:
    // An enabled network's sequence and numeric fields, in order.
    bool LeaveFieldChecks() override
    {
        // A network with emergency switched off may be left with any values in its fields, since
        // none of them is checked.
        if (!ui.chkEmergencyEnabled->isChecked())
            return true;
        if (EmergencySequenceInvalid()) {
            ui.NetworkTab->setCurrentIndex(0);
            return false;
        }
        // The first refusal ends the loop, so the user sees one message at a time. Rx comes before
        // Tx because the Tx rule reads the Rx box.
        for (const char* field : {"txtNumCallOuts", "txtEmergencyInterval", "txtNumCycles", "txtRxCycleTime",
                                  "txtTxCycleTime"})
            if (!Fields().CheckField(QString::fromLatin1(field)))
                return false;
        return true;
    }

    // The first message is only a notice and lets the check go on; each later one refuses and
    // opens the tab to correct. The channel is written last, so a refused leave does not touch
    // EmergencyChannel in the record.
    bool LeaveRules() override
    {
        // Returns before the channel is stored, so a network with emergency off keeps the
        // EmergencyChannel already in its record.
        if (!ui.chkEmergencyEnabled->isChecked())
            return true;
        const QString disabled = word("Disabled");
        const bool calloutOff = ui.cboEmergencyCallOut->currentText() == disabled;
        const QString sequence = ui.txtEmergencySequence->text();
        // This needs a sequence and the next test needs none, so the user never gets both
        // messages. With callout Disabled, "123" entered and cycling Fixed, the notice appears and
        // the network can still be left.
        if (calloutOff && !sequence.isEmpty())
            app::MsgBox(QStringLiteral("An Emergency Sequence has been defined but Emergency Callout is disabled. The "
                                       "sequence will not be transmitted."),
                        64);
        if (ui.chkUseDTMF->isChecked() && sequence.isEmpty() && calloutOff)
            return refusedOnTab(
                QStringLiteral("'DTMF Emergency Override' is enabled but no Emergency Sequence is defined and "
                               "Emergency Callout is disabled.\rDisable 'DTMF Emergency Override' or specify an "
                               "Emergency sequence and select 'Continuous' or 'Fixed' for the Callout Type to "
                               "continue."),
                1);
        // One phase is enough: callout Disabled with cycling Continuous passes, and only both at
        // Disabled is refused.
        if (calloutOff && ui.cboEmergencyCyclingType->currentText() == disabled)
            return refusedOnTab(QStringLiteral("A Callout and/or Cycling Phase must be specified when the Emergency "
                                               "Enabled check box is selected.\rSelect 'Continuous' or 'Fixed' for "
                                               "the Callout Type or Cycling Type to continue."),
                                1);
        // A dedicated list starts at NONE when it is filled, so this catches a user who switched
        // to Dedicated without picking a channel.
        if (ui.cboEmergencyChannelType->currentText() == word("Dedicated") &&
            ui.cboEmergencyChannelID->currentText() == word("NONE"))
            return refusedOnTab(
                QStringLiteral("You must specify a Channel when the Channel Type is set to ") + word("Dedicated"), 0);
        SetRecordValue(QStringLiteral("EmergencyChannel"), ui.cboEmergencyChannelID->currentText());
        return true;
    }

    // A network without emergency enabled is stored without its checks.
    void SaveDataBody() override
    {
        // An enabled network takes the base page's save, a disabled one the short way below.
        if (ui.chkEmergencyEnabled->isChecked()) {
            NetworkRecordPage::SaveDataBody();
            return;
        }
        // The base save is bypassed on this path, so the form is marked valid here.
        app::SetFormValid(true);
        if (RecordCount() > 0)
            Fields().SaveAll();
    }

    // The order matters: txType() reads the signalling type box, so that is filled first; the
    // channel list must hold its entries before the stored one can be selected; and the enabled
    // state is worked out last from everything now shown.
    void RecordShown() override
    {
        ui.txtSignallingType->setText(RecordValue(QStringLiteral("TxSignallingType")).toString());
        FollowShownNetwork();
        PopulateEmergencyChannelCombo();
        ShowEntry(ui.cboEmergencyChannelID, RecordValue(QStringLiteral("EmergencyChannel")).toString());
        // The flag is put in by the page and not by a click, so emergencyClicked is not relied on
        // to follow it; SetFeatureSet is called directly below.
        Fields().SetValue(QStringLiteral("chkEmergencyEnabled"),
                          records::IsSet(RecordValue(QStringLiteral("EmergencyFlag"))) ? QStringLiteral("1")
                                                                                       : QStringLiteral("0"));
        SetFeatureSet();
    }

    // Opens and closes fields without changing their values, so it can be run again after any
    // change. It depends on the boxes being up to date, which is why the handlers call it after
    // their own work.
    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("SetFeatureSet "), [this] {
            const bool any = RecordCount() > 0;
            app::EnableControls({ui.chkEmergencyEnabled}, any);
            // The enabled box itself is left out of the list below: with a network present it
            // stays open, since it is the way to switch emergency on.
            if (!any || !ui.chkEmergencyEnabled->isChecked()) {
                app::EnableControls({ui.cboEmergencyChannelType, ui.cboEmergencyChannelID, ui.txtEmergencySequence,
                                     ui.cboEmergencyCallOut, ui.txtNumCallOuts, ui.txtEmergencyInterval,
                                     ui.cboEmergencyCyclingType, ui.txtNumCycles, ui.txtRxCycleTime,
                                     ui.txtTxCycleTime, ui.chkForcedAudioMute, ui.chkUseDTMF, ui.chkEmergencyANI,
                                     ui.chkRepeaterBurst},
                                    false);
                return;
            }
            const QString tx = txType();
            const bool dtmf = ui.chkUseDTMF->isChecked();
            app::EnableControls({ui.cboEmergencyChannelType, ui.chkForcedAudioMute, ui.chkUseDTMF}, true);
            app::EnableControls({ui.cboEmergencyChannelID},
                                ui.cboEmergencyChannelType->currentText() == word("Dedicated"));
            // With no signalling type and no DTMF override there is nothing to send a sequence
            // with, so the sequence and the callout fields are all closed.
            const bool silent = !dtmf && tx == word("NONE");
            // MDC1200 and TwoTone take no typed sequence unless the override is ticked. So MDC1200
            // alone gives a closed box, MDC1200 with the override an open one, and Selcall or
            // G-Star an open one either way.
            app::EnableControls({ui.txtEmergencySequence},
                                dtmf || (!silent && tx != word("MDC1200") && tx != word("TwoTone")));
            if (silent) {
                app::EnableControls({ui.cboEmergencyCallOut, ui.txtNumCallOuts, ui.txtEmergencyInterval}, false);
            } else {
                // Fixed opens both the number of callouts and the interval, Continuous only the
                // interval, Disabled neither.
                const QString callout = ui.cboEmergencyCallOut->currentText();
                app::EnableControls({ui.cboEmergencyCallOut}, true);
                app::EnableControls({ui.txtNumCallOuts}, callout == word("Fixed"));
                app::EnableControls({ui.txtEmergencyInterval}, callout != word("Disabled"));
            }
            // Cycling does not depend on the signalling type, so it stays open for a network that
            // sends nothing. Its fields follow the same pattern: the count for Fixed, the times
            // for Fixed and Continuous.
            const QString cycling = ui.cboEmergencyCyclingType->currentText();
            app::EnableControls({ui.cboEmergencyCyclingType}, true);
            app::EnableControls({ui.txtNumCycles}, cycling == word("Fixed"));
            app::EnableControls({ui.txtRxCycleTime, ui.txtTxCycleTime}, cycling != word("Disabled"));
            app::EnableControls({ui.chkEmergencyANI},
                                GetANISequence(tx, RecordValue(QStringLiteral("TxSignallingID")).toString()));
            app::EnableControls({ui.chkRepeaterBurst}, tx == word("Selcall"));
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Acts when the focus leaves the box and not on the click, so unticking and ticking it
        // again before moving on keeps the callout type.
        if (watched == ui.chkUseDTMF && event->type() == QEvent::FocusOut && RecordCount() > 0 &&
            !ui.chkUseDTMF->isChecked() && txType() == word("NONE"))
            Fields().SetValue(QStringLiteral("cboEmergencyCallOut"), word("Disabled"));
        // The event is passed on in each case, so the base page and the box still see the focus
        // change.
        return NetworkRecordPage::eventFilter(watched, event);
    }

private:
    // Reads the display box that RecordShown fills, so the answer is the translated type of the
    // network shown and is only current after that step.
    QString txType() const { return ui.txtSignallingType->text(); }

    // Returns true, meaning "sequence refused", for EmergencySequenceInvalid. refusedOnTab returns
    // false, meaning "may not leave", for the leave rules; swapping the two would turn a refusal
    // into a pass.
    static bool refused(const QString& english, const QStringList& args = {})
    {
        app::MsgBox(english, 64, args);
        return true;
    }

    bool refusedOnTab(const QString& english, int tab)
    {
        app::MsgBox(english, 64);
        ui.NetworkTab->setCurrentIndex(tab);
        return false;
    }

    // The box's state is the network's flag at once.
    void emergencyClicked()
    {
        if (RecordCount() == 0)
            return;
        // Written at the click and not at the save, so the record and the box agree while the user
        // is still on the page.
        SetRecordValue(QStringLiteral("EmergencyFlag"), ui.chkEmergencyEnabled->isChecked() ? 1 : 0);
        SetFeatureSet();
    }

    // The channel list: for a dedicated channel NONE and the channels of
    // every network with emergency enabled, in channel order.
    void PopulateEmergencyChannelCombo()
    {
        QComboBox* list = ui.cboEmergencyChannelID;
        // Keeps the clearing and refilling below from being taken for a choice by the user.
        const QSignalBlocker quiet(list);
        // Only the exact text Current takes this way; anything else, a blank included, fills the
        // list. The old entries stay, with the first one selected, or none when the list is empty.
        if (ui.cboEmergencyChannelType->currentText() == word("Current")) {
            list->setCurrentIndex(list->count() > 0 ? 0 : -1);
            app::EnableControls({list}, false);
            return;
        }
        QSet<int> enabled;
        // A separate snapshot, so walking through the networks does not move the row of any record
        // set in use elsewhere.
        auto networks =
            app::PageDatabase().OpenRecordset(QStringLiteral("SELECT NetworkID, EmergencyFlag FROM NetworkTable"),
                                              plat::dao::Snapshot);
        for (; !networks->Eof(); networks->MoveNext())
            if (records::IsSet(networks->Field(QStringLiteral("EmergencyFlag"))))
                enabled.insert(networks->Field(QStringLiteral("NetworkID")).toInt());
        list->clear();
        list->addItem(word("NONE"));
        const Recordset& channels = g_rsChannel;
        if (channels && channels->RecordCount() > 0) {
            const QString none = word("NONE");
            for (channels->MoveFirst(); !channels->Eof(); channels->MoveNext()) {
                const QString network = channels->Field(QStringLiteral("Network_ID")).toString();
                bool number = false;
                const int id = network.trimmed().toInt(&number);
                // The flag from toInt is needed because text that is no number also converts to 0.
                // With networks 1 and 3 enabled, a channel on network 3 is listed and one on
                // network 2 or on NONE is left out.
                if (network != none && number && enabled.contains(id))
                    list->addItem(channels->Field(QStringLiteral("ChanID")).toString());
            }
        }
        list->setCurrentIndex(0);
        // Opens the list whatever the enabled box says; when a record is shown, the SetFeatureSet
        // that follows closes it again for a network with emergency off.
        app::EnableControls({list}, true);
    }

    // The sequence's typed keys by what it is sent in. A key the filter
    // cannot judge (a system without a group tone) is reported and dropped.
    int16_t sequenceKey(int16_t key)
    {
        return app::Trapped<int16_t>(QStringLiteral("txtEmergencySequence_KeyPress "), 0,
                                     [&]() -> int16_t { return filterSequenceKey(key); });
    }
    // Returns the key to insert, possibly changed, or 0 to drop it. Types without a rule of their
    // own get the key back in upper case.
    int16_t filterSequenceKey(int16_t key)
    {
        key = static_cast<int16_t>(QChar(static_cast<char16_t>(key)).toUpper().unicode());
        // Key 8 is Backspace, which is not in the character set and has to be let through by hand,
        // or typing could not be corrected.
        if (ui.chkUseDTMF->isChecked())
            return key == 8 || kDtmfCharacters.contains(QChar(static_cast<char16_t>(key))) ? key : 0;
        const QString type = txType();
        if (type == word("Selcall")) {
            // Without any Selcall system there is no group to judge the key by, so it is accepted
            // as typed.
            if (!g_rsSelcall || g_rsSelcall->RecordCount() == 0)
                return key;
            const SelcallGroup group = selcallGroup(RecordValue(QStringLiteral("TxSignallingID")).toString());
            QString box = ui.txtEmergencySequence->text();
            const QString before = box;
            FilterSelcallSeqKey(5, box, key, group.tone);
            // setText moves the cursor to the end of the box, so it is called only when the filter
            // really changed the text.
            if (box != before)
                ui.txtEmergencySequence->setText(box);
            return key;
        }
        if (type == word("GStar"))
            return CheckForNumericKeys(key);
        return key;
    }

    Ui::frmEmergency ui;
};

} // namespace

KV_PAGE(frmEmergency)

} // namespace mavek
