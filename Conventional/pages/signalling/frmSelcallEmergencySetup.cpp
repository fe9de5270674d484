// Selcall emergency page: the sequence the radio sends for a selcall
// emergency call and the channel it switches to for it, with the call-out,
// the cycling times and the switches that go with a sequence. A G in the
// sequence stands for the group tone of a reference system: the first
// selcall system, or the system of the switch-to channel once that channel
// is accepted; the save stores that tone beside the sequence.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "pages/signalling/SelcallRules.h"
#include "func/IdentPools.h"
#include "func/SelcallSequences.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "ui_frmSelcallEmergencySetup.h"
#include "validation/SelcallValidators.h"
#include "validation/Validators.h"
#include "platform/Numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace mavek {

namespace {

using app::FieldKind;

constexpr int16_t kEmergencySequence = 5;
// Highest channel identity switchToCheck accepts. The bound is tested before the number is
// narrowed to int16_t, so it also guards that cast.
constexpr int kLastIdent = 509;

// The word is compared in its translated form, because that is what the boxes show. Tests against
// box text go through this function and not through the bare literal.
QString none() { return NLSFmt(QStringLiteral("NONE")); }
// Treats the key code as one UTF-16 unit, so g (103) becomes G (71), while a control key such as
// Backspace (8) comes back unchanged.
int16_t upper(int16_t key) { return static_cast<int16_t>(QChar(static_cast<char16_t>(key)).toUpper().unicode()); }
// Key 0 is excluded before the character is built. Both callers upper-case the key first, so the
// comparison is made with the capital letter.
bool noneInitial(int16_t key) { return key != 0 && QString(QChar(static_cast<char16_t>(key))) == NLSNoneInitial(); }
// A whole number as the box holds it, without a sign or blanks.
std::optional<int> wholeNumber(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // One character that is not a digit refuses the whole text, so -5 and 1.5 both give no value.
    // Leading zeros pass: 07 gives 7.
    for (const QChar c : text)
        if (!c.isDigit())
            return std::nullopt;
    const std::optional<double> v = plat::TryLocaleNumber(text, {plat::NumberForm::Whole, QString(), true});
    return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
}

// Page whose checks depend on each other through m_groupTone and m_groupFormat. An accepted
// switch-to channel or firstSystem fills the pair, the sequence key filter and check read it, and
// WriteValues stores the tone. SetFeatureSet then greys or offers the remaining controls according
// to the sequence box.
class frmSelcallEmergencySetup : public ConfigPage {
public:
    frmSelcallEmergencySetup()
        : ConfigPage()
    {
        ui.setupUi(this);
        // A rule is wrapped in EnabledOnly only when one was passed. The boxes without a rule keep
        // an empty check instead of a wrapper around nothing.
        const auto check = [](QWidget* w, app::FieldCheck c = {}) {
            return app::Field(w, {.kind = FieldKind::Check,
                                  .check = c ? selcall::EnabledOnly(std::move(c)) : app::FieldCheck{},
                                  .keepTypedOnRefusal = true});
        };
        // Cleared with its message, the focus kept once.
        const auto sequenceBound = [this](QCheckBox* box) {
            return [this, box](QString& text) {
                // Only a ticked box is refused, and only while the sequence box shows NONE. An
                // empty sequence is not matched here; sequenceCheck turns that into NONE, and it
                // stands earlier in checkOrder.
                if (text == QLatin1String("1") && ui.txtEmergencySelcallSeq->text() == none()) {
                    app::MsgBox(QStringLiteral("This field must be unchecked if Selcall Seq is set to NONE."), 64);
                    box->setChecked(false);
                    return false;
                }
                return true;
            };
        };
        // A cycle time is stored as the plain number (07 gives 7).
        const app::FieldCheck plain = [](QString& t) {
            t = QString::number(t.toInt());
            return true;
        };
        // checkOrder follows the dependencies. The channel comes before the sequence because its
        // check can change the group tone and rewrite the sequence. Rx comes before Tx because
        // rxFollows can zero Tx and txRule reads the Rx box. The two boxes bound to the sequence
        // come after it.
        BindFields(
            {.fields = {app::Field(ui.txtSwitchToChannel, {.filter = [this](int16_t key) { return switchToKey(key); },
                                                           .check = selcall::EnabledOnly([this](QString& t) { return switchToCheck(t); })}),
                        app::Field(ui.txtEmergencySelcallSeq,
                                   {.filter = [this](int16_t key) { return sequenceKey(key); },
                                    .check = selcall::EnabledOnly([this](QString& t) { return sequenceCheck(t); }),
                                    .keepTypedOnRefusal = true}),
                        check(ui.chkRepeaterBurstInSequence, sequenceBound(ui.chkRepeaterBurstInSequence)),
                        selcall::NumericField(ui.txtRxCycling, rxBounds(),
                                              {.check = plain,
                                               .afterCheck = [this] { rxFollows(); },
                                               .beforeRange = noCycling}),
                        selcall::NumericField(ui.txtTxCycling, RangeOf(ValidateTxCycleTime),
                                              {.check = plain, .beforeRange = [this](QString& t) { return txRule(t); }}),
                        check(ui.chkForcedAudioMute, sequenceBound(ui.chkForcedAudioMute)),
                        app::Field(ui.cboEmergencyCallOut,
                                   {.kind = FieldKind::ListText,
                                    .translateStored = true,
                                    .items = {"Repeat Until Acknowledged", "Single Call-out Only"}}),
                        check(ui.chkAutoRadioReset), check(ui.chkEmergencyIndicator),
                        check(ui.chkDoubleKeypressActivation), check(ui.chkSelcallEmergencyANI)},
             .checkOrder = {"txtSwitchToChannel", "txtEmergencySelcallSeq", "chkRepeaterBurstInSequence",
                            "txtRxCycling", "txtTxCycling", "chkForcedAudioMute"}});
        // The controls that go with a sequence follow the box while the
        // user types.
        connect(ui.txtEmergencySelcallSeq, &QLineEdit::textChanged, this, [this] {
            // Text set by code while the focus is elsewhere does not pass this test, so
            // sequenceCheck calls SetFeatureSet itself.
            if (ui.txtEmergencySelcallSeq->hasFocus())
                SetFeatureSet();
        });
        ui.chkAutoRadioReset->installEventFilter(this);
    }

protected:
    void LoadValues() override
    {
        // The reference system is reset before the fields are filled, so a tone taken from a
        // channel accepted earlier does not carry over into the newly loaded values.
        firstSystem();
        ConfigPage::LoadValues();
    }
    void RevertValues() override
    {
        // Reverting drops the edited channel, so the tone and format taken from its system go back
        // to those of the first system as well.
        firstSystem();
        ConfigPage::RevertValues();
    }

    // The controls that go with a sequence follow the sequence box.
    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("SetFeatureSet"), [this] {
            const QString seq = ui.txtEmergencySelcallSeq->text();
            // An empty box counts as no sequence, just as NONE does, so the controls are already
            // greyed while the user has cleared the box and not yet typed again.
            const bool present = !seq.isEmpty() && seq != none();
            app::EnableControls({ui.txtSwitchToChannel, ui.chkRepeaterBurstInSequence, ui.chkForcedAudioMute,
                                 ui.txtRxCycling, ui.txtTxCycling, ui.fraTxRxCycling, ui.cboEmergencyCallOut,
                                 ui.chkAutoRadioReset, ui.chkEmergencyIndicator, ui.chkDoubleKeypressActivation,
                                 ui.chkSelcallEmergencyANI},
                                present);
            // With a sequence present the controls are only enabled. Values reset by an earlier
            // NONE are not brought back.
            if (present)
                return;
            // These boxes are cleared as well as greyed, so a later save does not keep switches
            // that need a sequence. The switch-to channel and chkSelcallEmergencyANI are greyed
            // but keep their values.
            for (const char* box : {"chkRepeaterBurstInSequence", "chkForcedAudioMute", "chkAutoRadioReset",
                                    "chkEmergencyIndicator", "chkDoubleKeypressActivation"})
                setIfChanged(box, QStringLiteral("0"));
            setIfChanged("txtRxCycling", QStringLiteral("0"));
            setIfChanged("txtTxCycling", QStringLiteral("0"));
            setIfChanged("cboEmergencyCallOut", NLSFmt(QStringLiteral("Repeat Until Acknowledged")));
        });
    }

    void WriteValues() override
    {
        // The base writes the bound fields; the group tone has no control of its own and is added
        // here. It is written whether or not the sequence holds a G, and is empty if no system was
        // ever found.
        ConfigPage::WriteValues();
        SetStaticData(QStringLiteral("EmergencySelcallGroupTone"), m_groupTone);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The rule is applied on leaving the box and not on the click, so the user may tick it and
        // see the message only when moving on. The event is still handed to the base afterwards.
        if (watched == ui.chkAutoRadioReset && event->type() == QEvent::FocusOut) {
            if (ui.txtRxCycling->text() == QLatin1String("0") && ui.chkAutoRadioReset->isChecked()) {
                app::MsgBox(QStringLiteral("Auto Radio Reset can only be enabled if Rx Cycling is set."), 64);
                ui.chkAutoRadioReset->setChecked(false);
                // During FocusOut the focus change is still under way, so a direct setFocus could
                // be overridden by the widget receiving it. The zero timer waits for the event
                // loop, and naming the box as context drops the call if the box is destroyed
                // first.
                QTimer::singleShot(0, ui.chkAutoRadioReset, [box = ui.chkAutoRadioReset] { box->setFocus(); });
            }
        }
        return ConfigPage::eventFilter(watched, event);
    }

private:
    void setIfChanged(const char* control, const QString& value)
    {
        const QString name = QString::fromLatin1(control);
        // SetFeatureSet runs on every typed character, so a field that already holds the value is
        // left alone.
        if (Fields().Value(name) != value)
            Fields().SetValue(name, value);
    }

    // The reference system: its group tone and group format.
    bool takeSystem(const std::function<bool(plat::dao::Recordset&)>& find)
    {
        if (!g_rsSelcall)
            return false;
        // The search moves the current record. Working on a clone leaves the position of the
        // shared g_rsSelcall where other code put it.
        const auto rs = g_rsSelcall->Clone();
        // The finder runs only when there is at least one record. If it fails, tone and format
        // both keep their earlier values, so the pair always comes from one system.
        if (rs->RecordCount() == 0 || !find(*rs))
            return false;
        m_groupTone = rs->Field(QStringLiteral("GroupTone")).toString();
        m_groupFormat = rs->Field(QStringLiteral("GroupFormat")).toString();
        return true;
    }
    void firstSystem()
    {
        // The result is ignored on purpose of the callers' flow: without any selcall system the
        // members simply stay as they were.
        takeSystem([](plat::dao::Recordset& rs) {
            rs.MoveLast();
            rs.MoveFirst();
            return !rs.Eof();
        });
    }

    int16_t switchToKey(int16_t key)
    {
        key = upper(key);
        if (noneInitial(key)) {
            // The initial letter fills in the whole word, and returning 0 swallows the key so that
            // the letter is not typed behind it.
            ui.txtSwitchToChannel->setText(none());
            return 0;
        }
        return CheckForNumericKeys(key);
    }

    bool switchToCheck(QString& text)
    {
        return app::Trapped<bool>(QStringLiteral("txtSwitchToChannel_Validate "), false, [&] {
            if (text == none())
                return true;
            // 007 becomes 7. A text of zeros alone ends up empty, which wholeNumber refuses, so
            // 000 gives the invalid channel message.
            while (text.startsWith(QLatin1Char('0')))
                text.remove(0, 1);
            ui.txtSwitchToChannel->setText(text);
            const std::optional<int> ident = wholeNumber(text);
            // The range test must stay in front of the casts: 65537 narrowed to int16_t would
            // become 1 and could pass as an existing channel.
            if (!ident || *ident < 1 || *ident > kLastIdent || !IsIdentInUse(static_cast<int16_t>(*ident)) ||
                !IsAChannelIdent(static_cast<int16_t>(*ident))) {
                app::MsgBox(QStringLiteral("Invalid Channel ID."), 64);
                return false;
            }
            if (!ValidateSwitchToChannel(text, true))
                return false;
            // From here on the channel itself is accepted. A missing recordset, channel record or
            // selcall system only means that the reference system stays as it is.
            if (!g_rsChannel)
                return true;
            const auto channel = g_rsChannel->Clone();
            if (channel->RecordCount() == 0)
                return true;
            channel->MoveFirst();
            if (!channel->FindFirst(QStringLiteral("ChanID"), *ident))
                return true;
            const QVariant system = channel->Field(QStringLiteral("Selcall_ID"));
            if (!takeSystem([&](plat::dao::Recordset& rs) {
                    rs.MoveFirst();
                    return rs.FindFirst(QStringLiteral("SelcallId"), system);
                }))
                return true;
            const QString seq = ui.txtEmergencySelcallSeq->text();
            // takeSystem has just replaced m_groupTone, so the sequence is marked again against
            // the new tone. The box is written only if that changed something.
            const QString marked = SwapActualToneForGroupGs(seq, m_groupTone);
            if (marked != seq)
                Fields().SetValue(QStringLiteral("txtEmergencySelcallSeq"), marked);
            return true;
        });
    }

    int16_t sequenceKey(int16_t key)
    {
        return app::Trapped<int16_t>(QStringLiteral("txtEmergencySelcallSeq_KeyPress "), 0, [&]() -> int16_t {
            // Tab is let through before any handling, so leaving the box does not alter its text.
            if (key == 9)
                return key;
            key = upper(key);
            QLineEdit* box = ui.txtEmergencySelcallSeq;
            if (noneInitial(key)) {
                box->setText(none());
                return 0;
            }
            QString text = box->text();
            // NONE is a placeholder, so the first key typed starts from an empty text and is not
            // appended to the word.
            if (text == none())
                text.clear();
            if (ui.txtSwitchToChannel->text() == none()) {
                // With no switch-to channel the first system is the reference again. It must be
                // taken before the filter runs, or the filter would use the tone of a channel
                // chosen earlier.
                firstSystem();
                FilterSelcallSeqKey(kEmergencySequence, text, key, m_groupTone);
            }
            // setText moves the cursor to the end and clears the undo history, so the box is left
            // alone when the text did not change.
            if (text != box->text())
                box->setText(text);
            return key;
        });
    }

    bool sequenceCheck(QString& text)
    {
        return app::Trapped<bool>(QStringLiteral("txtEmergencySelcallSeq_Validate "), false, [&] {
            QLineEdit* box = ui.txtEmergencySelcallSeq;
            text = text.toUpper();
            if (text.isEmpty()) {
                // NONE shown, the focus kept once, no message.
                text = none();
                box->setText(text);
                SetFeatureSet();
                return false;
            }
            if (text == none()) {
                SetFeatureSet();
                return true;
            }
            const QString old = Fields().OldText(QStringLiteral("txtEmergencySelcallSeq"));
            // This tests the characters only, after upper-casing, so 12g passes as 12G. The
            // structure is left to ValidateSelcallSequence. A refusal puts the previous text back
            // both in the box and in the caller's string.
            if (!ValidateCharacters(text, QStringLiteral("0123456789ABCDEFGV-"), true)) {
                text = old;
                box->setText(old);
                return false;
            }
            const bool valid = ValidateSelcallSequence(text, m_groupTone, m_groupFormat, true);
            if (!valid) {
                text = old;
                box->setText(old);
            } else {
                box->setText(text);
            }
            // Runs after a refusal too, because the text put back may be NONE and the dependent
            // controls have to match it.
            SetFeatureSet();
            return valid;
        });
    }

    // Rx 0 (written as any number of zeros) is no cycling, shown from 0;
    // another value is a cycle time.
    static app::NumericBounds rxBounds()
    {
        app::NumericBounds bounds = RangeOf(ValidateRxCycleTime);
        // Zero is allowed beside the validator's own range. noCycling first reduces 000 to 0 so
        // that the text matches this string exactly.
        bounds.accepted = "0";
        bounds.hintFromAccepted = true;
        return bounds;
    }
    static bool noCycling(QString& text)
    {
        const std::optional<int> n = wholeNumber(text);
        if (n && *n == 0)
            text = QStringLiteral("0");
        return true;
    }
    // No Tx cycling and no automatic reset without Rx cycling.
    void rxFollows()
    {
        // The exact comparison relies on noCycling having reduced any run of zeros to a single 0.
        if (ui.txtRxCycling->text() != QLatin1String("0"))
            return;
        setIfChanged("txtTxCycling", QStringLiteral("0"));
        setIfChanged("chkAutoRadioReset", QStringLiteral("0"));
    }
    bool txRule(const QString& text)
    {
        const std::optional<int> n = wholeNumber(text);
        // A Tx time of 0 is fine without Rx cycling, and so is 00, since the number is compared
        // and not the text. Text that is no whole number passes here and is left to the range
        // check.
        if (ui.txtRxCycling->text() == QLatin1String("0") && n && *n > 0) {
            app::MsgBox(QStringLiteral("Tx Cycling can only be enabled if Rx Cycling is set."), 64);
            return false;
        }
        return true;
    }

    Ui::frmSelcallEmergencySetup ui;
    // Set together with m_groupFormat in takeSystem and nowhere else, so the two describe the same
    // selcall system.
    QString m_groupTone;
    QString m_groupFormat;
};

} // namespace

KV_PAGE(frmSelcallEmergencySetup)

} // namespace mavek
