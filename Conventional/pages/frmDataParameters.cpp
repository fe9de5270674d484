// Data parameters page: the computer-controlled data interface (the Data
// option, its flow-control characters and transparent mode), short data
// messaging, and the data identity and lead-in delay both use.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "nls/NLS.h"
#include "ui_frmDataParameters.h"
#include "validation/SelcallValidators.h"
#include "validation/Validators.h"

#include <QLineEdit>

namespace mavek {

namespace {

using app::FieldKind;

// The translated text serves both as what the page puts in a field and as what it compares fields
// with, so every test for NONE has to come through here and not use a literal.
QString none() { return NLSFmt(QStringLiteral("NONE")); }

// Characters with no upper case, such as digits and backspace (8), come through unchanged, so this
// can be used as a key filter by itself.
int16_t upperKey(int16_t key) { return static_cast<int16_t>(QChar(static_cast<char16_t>(key)).toUpper().unicode()); }

// The flow-control characters: one or two hex digits, or NONE, which its
// initial letter enters whole; a digit typed over NONE replaces it.
app::KeyFilter flowKey(QLineEdit* edit)
{
    // A return of 0 drops the key. For the length test below, take a field holding "1A": with
    // nothing selected 2 - 0 > 1 and a third digit is dropped; with one digit selected 2 - 1 = 1
    // and the key goes on. NONE is longer than two characters, so it is exempt, or no digit could
    // ever replace it.
    return [edit](int16_t key) -> int16_t {
        key = upperKey(key);
        const QString typed(QChar(static_cast<char16_t>(key)));
        // The whole word is already set here, so the letter itself must be dropped or it would be
        // entered as well.
        if (typed == NLSNoneInitial()) {
            edit->setText(none());
            return 0;
        }
        // A full field takes no third digit, but a typed digit replaces
        // the text selected in it.
        if (edit->text().size() - edit->selectedText().size() > 1 && edit->text() != none() && key != 8)
            return 0;
        if (!CheckForHexKeys(typed))
            return 0;
        // The field is emptied before the key is let through, so typing 1 over NONE gives "1" and
        // not the word with a digit added.
        if (edit->text() == none())
            edit->clear();
        return key;
    };
}

// The text comes by reference, so the caller gets the upper-case form even when the check refuses
// it.
bool checkFlowCharacter(QString& text)
{
    text = text.toUpper();
    return ValidateHexByte(text);
}

bool checkIdentity(QString& text)
{
    text = text.toUpper();
    // NONE has fewer than eight characters and is let past the length test by name. An empty field
    // has size 0 and is refused.
    if (text.size() < 8 && text != none()) {
        NLSMsgBox(NLSFmt(QStringLiteral("Data Identity must be eight characters in length.")), 64);
        return false;
    }
    return ValidateCharacters(text, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789*"), true);
}

// The constructor declares the fields and their checks, the two click handlers keep the dependent
// controls in step with the Data and SDM boxes, and SaveRules holds the one rule that needs two
// fields at once.
class frmDataParameters : public ConfigPage {
public:
    frmDataParameters()
        : ConfigPage()
    {
        ui.setupUi(this);
        const auto check = [](QWidget* w) { return app::Field(w, {.kind = FieldKind::Check}); };
        const auto numeric = [](QWidget* w, app::NumericBounds bounds) { return app::NumericField(w, Numeric(), bounds); };
        // The specification is a local because its hook has to be in place before it is copied
        // into the field list below; a hook set after that would not reach the bound field.
        app::FieldSpec identity = app::Field(ui.txtDataIdentity, {.filter = upperKey, .check = checkIdentity});
        // SDM is never left set with no identity.
        identity.afterCheck = [this] {
            // This is one half of a pair. Here an identity of NONE clears SDM, while
            // sdmOptionClicked answers a ticked SDM by replacing NONE with IDENTITY.
            if (ui.txtDataIdentity->text() == none())
                ui.chkSDMOption->setChecked(false);
        };
        // The radio inhibits RTS and never CTS: not the user's settings.
        app::FieldSpec rts = check(ui.chkInhibitRTS);
        rts.fixedValue = QStringLiteral("1");
        app::FieldSpec cts = check(ui.chkInhibitCTS);
        cts.fixedValue = QStringLiteral("0");
        // The order lists name fields by their widgets' object names, so renaming a widget means
        // changing them too. checkOrder holds the six text fields that carry a check, and
        // saveOrder holds all sixteen fields.
        BindFields({.fields = {identity, check(ui.chkDataOptions), check(ui.chkSDMOption), check(ui.chkSDMAutoAck),
                               check(ui.chkIgnoreSubSig), numeric(ui.txtDataLeadInDelay, {40, 5100, 20}),
                               numeric(ui.txtSDMWaitForAck, {1, 20}),
                               numeric(ui.txtSDMAutoAckDelay, {100, 12000, 100}),
                               app::Field(ui.txtXOn, {.filter = flowKey(ui.txtXOn), .check = checkFlowCharacter}),
                               app::Field(ui.txtXOff, {.filter = flowKey(ui.txtXOff), .check = checkFlowCharacter}),
                               // Settings an older file may lack load clear and 9600.
                               check(ui.chkTransparentModeEscapeSeq), check(ui.chkTransparentModeAutoStart),
                               check(ui.chkDataPreDeEmphasis),
                               app::Field(ui.cboTransparentModeBaudRate,
                                          {.kind = FieldKind::ListText, .items = {"9600", "4800", "2400", "1200"}}),
                               rts, cts},
                    .checkOrder = {"txtDataIdentity", "txtSDMWaitForAck", "txtSDMAutoAckDelay", "txtDataLeadInDelay",
                                   "txtXOn", "txtXOff"},
                    .saveOrder = {"chkDataOptions", "chkSDMOption", "chkSDMAutoAck", "chkIgnoreSubSig",
                                  "txtDataIdentity", "txtSDMWaitForAck", "txtSDMAutoAckDelay", "txtDataLeadInDelay",
                                  "chkTransparentModeAutoStart", "cboTransparentModeBaudRate",
                                  "chkTransparentModeEscapeSeq", "chkInhibitRTS", "chkInhibitCTS", "txtXOn", "txtXOff",
                                  "chkDataPreDeEmphasis"}});
        // Both boxes stay bound as fields with their fixed values; they are only kept out of sight
        // and out of the tab order.
        for (QWidget* hidden : {static_cast<QWidget*>(ui.chkInhibitRTS), static_cast<QWidget*>(ui.chkInhibitCTS)}) {
            hidden->hide();
            hidden->setFocusPolicy(Qt::NoFocus);
        }
        Fields().OnClick(QStringLiteral("chkDataOptions"), [this] { dataOptionClicked(); });
        Fields().OnClick(QStringLiteral("chkSDMOption"), [this] { sdmOptionClicked(); });
    }

protected:
    // After a load or a revert every enabling rule holds on the values shown.
    void SetFeatureSet() override
    {
        ui.chkDataOptions->setEnabled(true);
        // Running the handlers directly applies their side effects to loaded values too: with SDM
        // clear the two SDM times go to 6 and 500, and with SDM ticked and an identity of NONE the
        // message appears and IDENTITY is set.
        sdmOptionClicked();
        dataOptionClicked();
        // This comes last so that nothing above can enable the box again on model 14. It does not
        // change the tick.
        app::EnableControls({ui.chkSDMOption}, g_RadioModel != 14);
    }

    bool SaveRules() override
    {
        // The same byte, however it is written ("1" and "01").
        bool xonIsByte = false;
        bool xoffIsByte = false;
        // NONE is not a hex number, so toInt gives 0 and clears the flag. Without the flags NONE
        // would compare equal to "00"; with them two fields at NONE are accepted.
        const int xon = ui.txtXOn->text().toInt(&xonIsByte, 16);
        const int xoff = ui.txtXOff->text().toInt(&xoffIsByte, 16);
        if (ui.txtXOff->text() != none() && xonIsByte && xoffIsByte && xon == xoff) {
            NLSMsgBox(NLSFmt(QStringLiteral("XON and XOFF cannot be the same.")), 64);
            return false;
        }
        return true;
    }

private:
    // The Data frame serves both the Data option and SDM.
    void enableDataControls()
    {
        // Either option is enough: with Data clear and SDM ticked the frame must stay enabled,
        // because SDM needs the identity inside it.
        const bool on = ui.chkDataOptions->isChecked() || ui.chkSDMOption->isChecked();
        ui.fraData->setEnabled(on);
        app::EnableControls({ui.txtDataIdentity, ui.txtDataLeadInDelay, ui.chkIgnoreSubSig}, on);
    }

    void dataOptionClicked()
    {
        app::Trapped(QStringLiteral("chkDataOptions_Click "), [this] {
            // These follow the Data option alone and keep their values when it is cleared, unlike
            // the SDM times, which are reset.
            app::EnableControls({ui.txtXOn, ui.txtXOff, ui.chkTransparentModeAutoStart, ui.cboTransparentModeBaudRate,
                                 ui.chkTransparentModeEscapeSeq, ui.chkDataPreDeEmphasis},
                                ui.chkDataOptions->isChecked());
            enableDataControls();
        });
    }

    void sdmOptionClicked()
    {
        app::Trapped(QStringLiteral("chkSDMOption_Click "), [this] {
            const bool on = ui.chkSDMOption->isChecked();
            if (on && ui.txtDataIdentity->text() == none()) {
                NLSMsgBox(NLSFmt(QStringLiteral(
                              "The Data option is enabled and Data Identity is set to NONE it will be set to IDENTITY.")),
                          64);
                Fields().SetValue(QStringLiteral("txtDataIdentity"), NLSFmt(QStringLiteral("IDENTITY")));
                enableDataControls();
            }
            app::EnableControls({ui.txtSDMWaitForAck, ui.txtSDMAutoAckDelay, ui.chkSDMAutoAck}, on);
            if (!on) {
                // Clearing SDM discards the times the user typed. Both replacements lie within the
                // bounds declared in the constructor, 1 to 20 and 100 to 12000.
                Fields().SetValue(QStringLiteral("txtSDMWaitForAck"), QStringLiteral("6"));
                Fields().SetValue(QStringLiteral("txtSDMAutoAckDelay"), QStringLiteral("500"));
            }
            enableDataControls();
        });
    }

    Ui::frmDataParameters ui;
};

} // namespace

KV_PAGE(frmDataParameters)

} // namespace mavek
