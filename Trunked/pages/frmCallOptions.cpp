// Call options page: which call types the radio of the current network may
// originate and how it handles calls (abbreviated dialling, callback, call
// queuing, diverts, do not disturb, talker ID). The access level and the
// radio model decide what can be changed; Delete SDM Call In The Queue needs
// Callback Cancel. A save switches the radio-menu functions "QUEUE" and
// "QUIET" on where the settings use them.
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "common/Application.h"
#include "func/PageFunc.h"
#include "func/RadioMenu.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "ui_frmCallOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <utility>

namespace ralun {

namespace {

using app::FieldKind;

// Model code tested against g_RadioModel below. This model has its queuing list held at "Last",
// its callback facility disabled and "Full" refused.
constexpr int16_t kKV4730 = 17;

// Looked up at each call instead of kept in a constant, because the text is compared with what the
// queuing list shows and so has to be in the same language.
QString last() { return NLSFmt(QStringLiteral("Last")); }

// The rules are spread over three moments: the field checks registered in the constructor, the
// click handlers that put a wrong tick right at once, and SetFeatureSet(), which enables controls
// by access level and model. The checks read the widgets, not the stored row, so they judge what
// the user sees before it is saved.
class frmCallOptions : public ConfigPage {
public:
    frmCallOptions()
        : ConfigPage()
    {
        ui.setupUi(this);
        SetPageKeyText(QStringLiteral("Call Options Form_KeyDown "));
        // The field key is the widget's name without its first three characters: chkPSTNCalls
        // gives "PSTNCalls". Renaming a check box in the form therefore changes the key its value
        // is bound to.
        const auto check = [](QWidget* w, app::FieldCheck rule = {}) {
            return app::Field(w, {.key = w->objectName().mid(3), .kind = FieldKind::Check, .check = std::move(rule)});
        };
        // Every handler is reported as "Call Options ", its name and a blank.
        const QString prefix = QStringLiteral("Call Options ");
        // The range check that NumericField() supplies, 1 to 49, is moved into the wrapper below
        // and then called from there, so the limit keeps one range rule and only gains a
        // condition.
        app::FieldSpec diallingLimit =
            app::NumericField(ui.txtAbbreviatedDiallingLimit, Numeric(), {1, 49},
                              {.key = QStringLiteral("AbbreviatedDiallingLimit"), .typedLength = 2});
        // Not used, and not tested, without abbreviated dialling.
        diallingLimit.check = [this, inRange = std::move(diallingLimit.check)](QString& text) {
            // With the box clear the range check is not called at all, so a 0 or an empty text
            // passes. With it ticked, 49 passes and 50 is refused.
            return !ui.chkAbbreviatedDialling->isChecked() || inRange(text);
        };
        app::PageFields fields =
            app::NameHandlers({.fields = {check(ui.chkPSTNCalls), check(ui.chkInterfleetCalls), check(ui.chkTalkerID),
                        check(ui.chkInterfleetGroupCalls), check(ui.chkStatusCalls),
                        check(ui.chkNetworkOpServiceCalls), check(ui.chkALLICalls), check(ui.chkTechnicianCalls),
                        check(ui.chkPABXCalls), check(ui.chkJoinBusyGroup), check(ui.chkDoNotDisturb),
                        check(ui.chkDivertOwnCalls), check(ui.chkDivertThirdPartyCalls),
                        check(ui.chkAbbreviatedDialling), check(ui.chkCallbackFacility),
                        check(ui.chkCallbackCancel,
                              [this](QString&) {
                                  if (!interlockBroken())
                                      return true;
                                  cancelMessage();
                                  // Refused in both cases, on leaving the box and on saving,
                                  // unlike the Delete SDM rule below.
                                  return false;
                              }),
                        // Leaving the box shows the rule and lets the focus
                        // go; the save refuses.
                        check(ui.chkDeleteSDMCallInTheQueue,
                              [this](QString&) {
                                  if (!interlockBroken())
                                      return true;
                                  deleteSdmMessage();
                                  // m_saving tells the two cases apart: on leaving the box it is
                                  // false, so the answer is true and the focus moves on; inside
                                  // SaveDataBody() it is true, so the answer is false.
                                  return !m_saving;
                              }),
                        std::move(diallingLimit),
                        app::NumericField(ui.txtUnansweredCallTimer, Numeric(), {0, 255},
                                          {.key = QStringLiteral("UnansweredCallTimer"), .typedLength = 3}),
                        app::Field(ui.cboCallQueuing, {.key = QStringLiteral("CallQueuing"),
                                                       .kind = FieldKind::ListText,
                                                       .check = [](QString& text) { return queuingAllowed(text); },
                                                       .items = {QStringLiteral("Last"), QStringLiteral("Unanswered"),
                                                                 QStringLiteral("Full")}})},
             .checkOrder = {QStringLiteral("txtAbbreviatedDiallingLimit"), QStringLiteral("txtUnansweredCallTimer"),
                            QStringLiteral("cboCallQueuing"), QStringLiteral("chkCallbackCancel"),
                            QStringLiteral("chkDeleteSDMCallInTheQueue")}},
                              prefix, QStringLiteral(" "));
        BindRowFields(app::NameClickRules(std::move(fields), prefix, QStringLiteral(" ")), NetworkRow());
        // Runs the whole feature set again, not just the limit's enabling, so the access rules are
        // applied first and the limit's box then follows the new tick.
        Fields().OnClick(QStringLiteral("chkAbbreviatedDialling"), [this] { SetFeatureSet(); });
        // Clearing Callback Cancel under Delete SDM ticks it again; ticking
        // Delete SDM without Callback Cancel clears it again.
        Fields().OnClick(QStringLiteral("chkCallbackCancel"), [this] {
            if (!interlockBroken())
                return;
            cancelMessage();
            // With the tick back, interlockBroken() is false, so if this change raises another
            // click the handler returns at its first test and the message is not shown twice.
            Fields().SetValue(QStringLiteral("chkCallbackCancel"), QStringLiteral("1"));
        });
        Fields().OnClick(QStringLiteral("chkDeleteSDMCallInTheQueue"), [this] {
            if (!interlockBroken())
                return;
            deleteSdmMessage();
            // Here the box just clicked is the one undone; Callback Cancel is left as the user set
            // it.
            Fields().SetValue(QStringLiteral("chkDeleteSDMCallInTheQueue"), QStringLiteral("0"));
        });
    }

protected:
    // Works in two layers. checkAccessLevel() must come first, because it enables the queuing list
    // and the dialling limit for levels above 0, and the code after it narrows that by model and
    // tick. On model 17 at level 1 the list is enabled there and disabled again here; in the other
    // order it would stay open.
    void SetFeatureSet() override
    {
        checkAccessLevel();
        app::Trapped(QStringLiteral("frmCallOptions SetFeatureSet"), [this] {
            const int level = g_AccessLevel;
            if (level >= 1) {
                // Puts "Last" into the form whatever was loaded, since the list is then disabled
                // and the user could not correct another choice.
                if (g_RadioModel == kKV4730)
                    Fields().SetValue(QStringLiteral("cboCallQueuing"), last());
                app::EnableControls({ui.cboCallQueuing, ui.lblCallQueuing}, g_RadioModel != kKV4730);
                // For levels above 0 this is the one place that sets these four controls;
                // checkAccessLevel() only disables them at level 0. Models other than 18 and 19
                // get them disabled.
                app::EnableControls({ui.chkCallbackCancel, ui.lblCallbackCancel, ui.chkDeleteSDMCallInTheQueue,
                                     ui.lblDeleteSDMCallInTheQueue},
                                    g_RadioModel == 18 || g_RadioModel == 19);
            }
            // The limit follows its check box, for the levels that may
            // change it.
            app::EnableControls({ui.txtAbbreviatedDiallingLimit},
                                level >= 1 && ui.chkAbbreviatedDialling->isChecked());
        });
    }

    void SaveDataBody() override
    {
        // Must be set before the base class runs the field checks, since the Delete SDM check
        // refuses only while it is set.
        m_saving = true;
        try {
            ConfigPage::SaveDataBody();
        } catch (...) {
            // Reset on the failure path too. Left at true, it would make the Delete SDM check
            // refuse when the user merely leaves the box after a failed save. The exception still
            // goes on to the caller.
            m_saving = false;
            throw;
        }
        m_saving = false;
    }

    // Queuing other than "Last" and Do Not Disturb switch their menu
    // functions on; nothing here switches them off.
    void WriteRowExtras(plat::dao::Recordset&) override
    {
        // Compared by visible text: "Unanswered" or "Full" ticks the function, "Last" does not.
        if (ui.cboCallQueuing->currentText() != last())
            TickMenuFunction(QStringLiteral("QUEUE"));
        if (ui.chkDoNotDisturb->isChecked())
            TickMenuFunction(QStringLiteral("QUIET"));
    }

private:
    // Three steps of access: 0 disables the settings, 1 opens the ordinary ones, 2 and above also
    // opens the three restricted call types.
    void checkAccessLevel()
    {
        app::Trapped(QStringLiteral("Call Options CheckAccessLevel"), [this] {
            const int level = g_AccessLevel;
            QCheckBox* const restricted[] = {ui.chkALLICalls, ui.chkNetworkOpServiceCalls, ui.chkTechnicianCalls};
            if (level == 0) {
                // Searches the form instead of using a list, so a check box added later is
                // disabled at level 0 as well. Talker ID is left as it is.
                for (QCheckBox* box : findChildren<QCheckBox*>())
                    if (box != ui.chkTalkerID)
                        box->setEnabled(false);
                app::EnableControls({ui.txtAbbreviatedDiallingLimit, ui.txtUnansweredCallTimer, ui.cboCallQueuing,
                                     ui.lblCallQueuing, ui.lblAbbreviatedDiallingLimit, ui.lblUnansweredCallTimer,
                                     ui.lblCallbackCancel, ui.lblDeleteSDMCallInTheQueue},
                                    false);
            } else {
                for (QCheckBox* box : restricted)
                    box->setEnabled(level >= 2);
                // Includes Callback Facility, which the model test further down may disable again,
                // so that test has to stay after this call.
                app::EnableControls({ui.chkPABXCalls, ui.chkPSTNCalls, ui.chkInterfleetCalls,
                                     ui.chkInterfleetGroupCalls, ui.chkStatusCalls, ui.chkAbbreviatedDialling,
                                     ui.lblAbbreviatedDiallingLimit, ui.txtAbbreviatedDiallingLimit,
                                     ui.chkCallbackFacility, ui.lblCallQueuing, ui.cboCallQueuing,
                                     ui.lblUnansweredCallTimer, ui.txtUnansweredCallTimer, ui.chkDivertOwnCalls,
                                     ui.chkDivertThirdPartyCalls, ui.chkDoNotDisturb, ui.chkJoinBusyGroup},
                                    true);
                if (level >= 2 && g_HighlightRestrictedFields)
                    ui.chkTechnicianCalls->setStyleSheet(QStringLiteral("background-color: #000000; color: #ffffff;"));
            }
            // The call-type labels by their access letters.
            app::EnableTaggedLabels(this, level);
            // Level 1 on model 18 gives true; level 1 on model 17, or level 0 on either, gives
            // false.
            const bool callback = level >= 1 && g_RadioModel != kKV4730;
            app::EnableControls({ui.lblChkBoxes_16, ui.chkCallbackFacility}, callback);
            ui.lblChkBoxes_8->setEnabled(level >= 2);
        });
    }

    // Delete SDM Call In The Queue ticked without Callback Cancel.
    bool interlockBroken() const
    {
        // One of the four combinations breaks the rule: Delete SDM ticked and Callback Cancel
        // clear. Both boxes clear is fine.
        return ui.chkDeleteSDMCallInTheQueue->isChecked() && !ui.chkCallbackCancel->isChecked();
    }
    static void cancelMessage()
    {
        NLSMsgBox(NLSFmt(QStringLiteral(
                      "Delete SDM Call In The Queue can only be Enabled if Callback Cancel is Selected.")),
                  64);
    }
    static void deleteSdmMessage()
    {
        NLSMsgBox(
            NLSFmt(QStringLiteral("Delete SDM Call In The Queue can only be Enabled if Callback Cancel is Enabled.")),
            64);
    }

    // The KV4730 has no full queue; a list left empty keeps its text.
    static bool queuingAllowed(const QString& text)
    {
        // The translated word is compared, as the list's text is what arrives here. The message
        // names the radio model.
        if (g_RadioModel == kKV4730 && text == NLSFmt(QStringLiteral("Full"))) {
            NLSMsgBox(NLSFmt(QStringLiteral("This option is not available on an %0:s radio"),
                             QStringList{app::AppGetRadioModel(g_RadioModel)}),
                      64);
            return false;
        }
        // An empty choice is refused without a message from this function.
        return !text.isEmpty();
    }

    Ui::frmCallOptions ui;
    // True only while the base class's save body runs; read by the Delete SDM check.
    bool m_saving = false;
};

} // namespace

KV_PAGE(frmCallOptions)

} // namespace ralun
