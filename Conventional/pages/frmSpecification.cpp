// Specification page: the radio's identity and its radio-wide basics, and
// the change of model, band and bandwidth with what follows from it.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "common/BusyState.h"
#include "common/Application.h"
#include "common/BandCodes.h"
#include "data/DataFunc.h"
#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "func/HelpLocale.h"
#include "data/UserMenu.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "nls/NLS.h"
#include "ui_frmSpecification.h"
#include "validation/ChannelValidators.h"
#include "validation/FunctionKeyValidator.h"
#include "validation/ModelTrimming.h"
#include "validation/Validators.h"
#include "platform/Numbers.h"

#include <QApplication>

namespace mavek {

namespace {

using app::FieldKind;

// List entries are filled and compared through this function, so code that tests a box's text must
// use the same English literal that filled the list; a plain English comparison fails once another
// language is in force.
QString tr_(const char* english) { return NLSFmt(QString::fromLatin1(english)); }

// Writes text into the product code from the 1-based position on.
void patchProductCode(int position, const QString& text)
{
    // The end position is the length the code must have to hold the text. With position 4 and "H5"
    // it is 5, so a shorter code is first padded with blanks to five characters, then indexes 3
    // and 4 are replaced. A longer code keeps its tail, which matters because the other positions
    // are patched separately and must not shift.
    const int end = position - 1 + static_cast<int>(text.size());
    if (g_ProductCode.size() < end)
        g_ProductCode = g_ProductCode.leftJustified(end, QLatin1Char(' '));
    g_ProductCode.replace(position - 1, text.size(), text);
}

// A key the model box drops.
int16_t noTyping(int16_t key)
{
    // Key 9, the tab, passes so the keyboard can still leave the box. Any other key beeps and
    // comes back as 0, which leaves the list as the way to choose a model.
    if (key == 9)
        return key;
    QApplication::beep();
    return 0;
}

// Works on one UTF-16 unit, so a letter whose capital form takes two characters stays as it is.
// Control codes such as 13 also come back unchanged.
int16_t upperKey(int16_t key) { return static_cast<int16_t>(QChar(static_cast<char16_t>(key)).toUpper().unicode()); }

long rowsOf(const Recordset& rs)
{
    // An unopened recordset raises an error here instead of being dereferenced. The requery comes
    // before the count, so rows added or deleted since the last look are reflected. It also means
    // that some callers use this function just to refresh a recordset and ignore the result, and
    // that callers must position the cursor themselves before reading rows.
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet, plat::StandardDescription(plat::ErrNo::ObjectVariableNotSet));
    rs->Requery();
    return rs->RecordCount();
}

// Keeps the page's widgets in step with stored settings and with shared globals: the product code,
// model, tier, band and bandwidth. Loading fills the fields and patches the band into the product
// code. User changes then go through the validators, and an accepted model, band or bandwidth goes
// through UpdateModel, which writes the globals and redraws the product code. A model change has
// the widest effect: it trims data, switches controls and clears settings, and those later steps
// read the model global, so it must be set first.
class frmSpecification : public ConfigPage {
public:
    frmSpecification()
        : ConfigPage()
    {
        ui.setupUi(this);
        // Both power-up lines share this description. Capitals are enforced twice, per key and
        // again in the check, so text that reached the box without being typed is raised as well
        // before it is validated.
        const auto line = [](QLineEdit* edit) {
            return app::Field(edit, {.filter = upperKey,
                                     .check = [](QString& t) {
                                         t = t.toUpper();
                                         return ValidateDisplayText(t, true);
                                     }});
        };
        // Two names are in play. The page's own calls use the widget name, as in
        // CheckField("cboModel"), while stored data is read under the setting name, here
        // "cboRadioModel"; the two differ only where a key is given. Each bound field appears in
        // the save order, so a new field needs an entry there too. The default mode has a check
        // but is not in the check order; its click handler runs that check.
        BindFields({
            .fields =
                {
                    app::Field(ui.cboBand, {.kind = FieldKind::ListText,
                                            .check = [this](QString& t) { return cboBand_Validate(t); },
                                            .translateStored = true}),
                    app::Field(ui.cboBandWidth, {.kind = FieldKind::ListText,
                                                 .translateStored = true,
                                                 .freeText = true,
                                                 .items = {"Universal Band"}}),
                    app::Field(ui.cboModel, {.key = "cboRadioModel",
                                             .kind = FieldKind::ListText,
                                             .filter = noTyping,
                                             .check = [this](QString& t) { return cboModel_Validate(t); }}),
                    app::Field(ui.cboUponErrorEvent, {.kind = FieldKind::ListText,
                                                      .translateStored = true,
                                                      .items = {"Reset", "Indicate Error"}}),
                    app::Field(ui.chkChanEntryLock, {.key = "chkChannelEntryLock", .kind = FieldKind::Check}),
                    app::Field(ui.cboListOperation, {.kind = FieldKind::ListText,
                                                     .translateStored = true,
                                                     .items = {"Wrap Around", "Stop at End of List"}}),
                    app::Field(ui.cboDefaultMode, {.kind = FieldKind::ListText,
                                                   .check = [this](QString& t) { return cboDefaultMode_Validate(t); },
                                                   .translateStored = true}),
                    app::Field(ui.cboRadioMessageLanguage,
                               {.kind = FieldKind::ListText,
                                .translateStored = true,
                                .items = {"English", "French", "Spanish", "German", "Italian", "Portuguese"}}),
                    app::NumericField(ui.txtRadioSerialNumber, Numeric(), RangeOf(ValidateRadioSerialNumber)),
                    app::Field(ui.txtUserSecurityPIN, {.filter = [this](int16_t k) { return pinKey(k); },
                                                       .hint = app::FieldHint{"0", "99999", {}},
                                                       .check = [](QString& t) {
                                                           // The text is taken by reference, so an emptied PIN
                                                           // is rewritten to the translated NONE before the
                                                           // validator sees it.
                                                           if (t.isEmpty())
                                                               t = tr_("NONE");
                                                           return ValidateUserSecurityPIN(t, true);
                                                       }}),
                    line(ui.txtPowerUpMessage1),
                    line(ui.txtPowerUpMessage2),
                    app::NumericField(ui.txtChannelReversionTimer, Numeric(), RangeOf(ValidateChannelReversionTimer)),
                    app::Field(ui.txtESSN, {.filter = [this](int16_t k) { return essnKey(k); },
                                            .hint = app::FieldHint{"1", "16777215", {}},
                                            .check = [](QString& t) {
                                                t = t.toUpper();
                                                return ValidateESSN(t, true);
                                            }}),
                },
            .checkOrder = {"txtPowerUpMessage1", "txtPowerUpMessage2", "txtChannelReversionTimer",
                           "txtRadioSerialNumber", "txtESSN", "txtUserSecurityPIN", "cboBand", "cboModel"},
            .saveOrder = {"txtPowerUpMessage1", "txtPowerUpMessage2", "txtChannelReversionTimer",
                          "txtRadioSerialNumber", "txtESSN", "txtUserSecurityPIN", "cboRadioMessageLanguage",
                          "cboDefaultMode", "cboListOperation", "chkChanEntryLock", "cboUponErrorEvent",
                          "cboBandWidth", "cboBand", "cboModel"},
        });
        // Choosing a model runs its check at once, so the confirmation question and the trimming
        // happen on selection. The bandwidth has no check of its own and goes straight to
        // UpdateModel. The band gets no click handler here.
        Fields().OnClick("cboModel", [this] { Fields().CheckField("cboModel"); });
        Fields().OnClick("cboBandWidth", [this] { UpdateModel(ui.cboBandWidth->currentText(), 3); });
        Fields().OnClick("cboDefaultMode", [this] { Fields().CheckField("cboDefaultMode"); });
        Fields().OnClick("chkChanEntryLock", [this] { chkChanEntryLock_Click(); });
    }

    // The model, band and bandwidth change (also used by the tests).
    void UpdateModel(const QString& value, int mode);

protected:
    void FillLists() override
    {
        app::SetDefaultPagePending(false);
        ui.cboModel->clear();
        // The list holds the text for ids 14, 15 and 16, and the id is later recovered from that
        // text by AppGetRadioModelCode. The texts must also read as whole numbers, because
        // cboModel_Validate compares them numerically to tell a step down from a step up.
        for (long id : {14L, 15L, 16L})
            ui.cboModel->addItem(app::AppGetRadioModel(id));
        fill(ui.cboDefaultMode, {"Channel", "DTMF", "Selcall", "Status", "Address Book", "Menu", "NONE"});
        ui.cboDefaultMode->setCurrentText(tr_("Channel"));
        // The band entries come from the form and are translated in place. The first two
        // characters of each must survive translation, since loadValues and UpdateModel cut the
        // band code from them.
        for (int i = 0; i < ui.cboBand->count(); ++i)
            ui.cboBand->setItemText(i, NLSFmt(ui.cboBand->itemText(i)));
    }

    void LoadValues() override { loadValues(false); }
    void RevertValues() override { loadValues(true); }
    void SetFeatureSet() override { SetFormDependencies(); }

    bool SaveRules() override
    {
        // Applies band and bandwidth once more from what the boxes show, so the product code and
        // the globals agree with the page when it is saved.
        UpdateModel(ui.cboBand->currentText(), 2);
        UpdateModel(ui.cboBandWidth->currentText(), 3);
        // Asked only when the user chose another language than the page
        // showed: a stored value the list does not hold is no choice.
        const QString language = ui.cboRadioMessageLanguage->currentText();
        if (language != m_shownLanguage && GetStaticData(QStringLiteral("cboRadioMessageLanguage")) != language) {
            const int answer = NLSMsgBox(
                tr_("Do you wish to replace the menu text with the defaults for the newly selected language?"), 36);
            // Any other answer leaves the menu text alone. The save goes ahead either way, since
            // the rule returns true in both cases.
            if (answer == plat::Answer::Yes)
                SetLanguageDependentUserMenuItems(language);
        }
        // Moves the reference point to the language just handled, so saving again without a new
        // choice does not repeat the question.
        m_shownLanguage = language;
        return true;
    }
    bool TicksOnSave() const override { return !g_QELImport; }

private:
    QString m_shownLanguage; // the radio message language as the page showed it
    void fill(QComboBox* box, std::initializer_list<const char*> english)
    {
        // Clearing loses the current selection, so a caller that wants to keep the choice has to
        // read it before the refill and set it again afterwards.
        box->clear();
        for (const char* e : english)
            box->addItem(tr_(e));
    }

    void loadValues(bool revert);
    void SetFormDependencies();
    void setFormDependencies();
    void CheckChannelReversionTimerMode();
    void SetAssociatedFieldDefaults();
    bool cboBand_Validate(const QString& text);
    bool cboModel_Validate(const QString& text);
    bool cboDefaultMode_Validate(const QString& text);
    void chkChanEntryLock_Click();
    int16_t pinKey(int16_t key);
    int16_t essnKey(int16_t key);
    void setEnabled(std::initializer_list<QWidget*> widgets, bool on)
    {
        for (QWidget* w : widgets)
            w->setEnabled(on);
    }
    void paintPowerUpLines(bool editable)
    {
        for (QLineEdit* e : {ui.txtPowerUpMessage1, ui.txtPowerUpMessage2}) {
            QPalette p = e->palette();
            // The colour comes from the application palette, not from the widget's own, because an
            // earlier call may have replaced the widget's base colour and the normal one could not
            // be recovered from there.
            p.setColor(QPalette::Base, QApplication::palette().color(editable ? QPalette::Base : QPalette::Button));
            e->setPalette(p);
        }
    }

    Ui::frmSpecification ui;
};

void frmSpecification::loadValues(bool revert)
{
    // The fields must be loaded first: the lines below read the language, band and model back out
    // of the boxes.
    Fields().LoadAll();
    m_shownLanguage = ui.cboRadioMessageLanguage->currentText();
    const QString storedModel = GetStaticData(QStringLiteral("cboRadioModel"));
    // Only the two band characters of the product code are set here. The band index and band code
    // globals are left to UpdateModel.
    patchProductCode(4, ui.cboBand->currentText().left(2));
    ui.txtProductCode->setText(QStringLiteral("KV") + storedModel);
    // A plain load records which model is selected but leaves the model and tier in force
    // untouched. A revert has to undo a model change already accepted on the page, so it
    // recomputes both from the stored model and patches the tier back into position 7.
    if (!revert) {
        g_SelectedRadioModel = static_cast<int32_t>(app::AppGetRadioModelCode(ui.cboModel->currentText()));
    } else {
        // The revert applies the stored model to the model in force.
        g_RadioModel = GetRadioModelCodeNumber(storedModel);
        g_RadioTier = app::AppGetRadioTier(g_RadioModel);
        patchProductCode(7, QString::number(g_RadioTier));
    }
    if (GetStaticData(QStringLiteral("txtRadioSerialNumber")) == QLatin1String("X"))
        Fields().SetValue(QStringLiteral("txtRadioSerialNumber"),
                          revert ? QStringLiteral("0000000") : QStringLiteral("00000000"));
    // The box shows just whether an ESSN exists, not the stored number. A stored "X" or NOT SET
    // reads as NOT SET; a number such as 1234 reads as SET.
    const QString essn = NLSFmt(GetStaticData(QStringLiteral("txtESSN")));
    Fields().SetValue(QStringLiteral("txtESSN"),
                      essn == QLatin1String("X") || essn == tr_("NOT SET") ? tr_("NOT SET") : tr_("SET"));
    if (g_HighlightRestrictedFields)
        for (QWidget* w : std::initializer_list<QWidget*>{ui.txtRadioSerialNumber, ui.cboUponErrorEvent, ui.txtESSN,
                                                          ui.cboBandWidth})
            w->setStyleSheet(QStringLiteral("background-color: black; color: white;"));
}

// --- Model, band and bandwidth ---------------------------------------------------

void frmSpecification::UpdateModel(const QString& value, int mode)
{
    // The mode decides what is updated: 1 takes the model from its box and ignores the value, 2
    // reads the value as a band, 3 as a bandwidth. Each path patches its own position in the
    // product code, and the shared tail then redraws the code from the updated globals.
    app::Trapped(QStringLiteral("UpdateModel"), [&] {
        if (mode == 1) {
            const QString model = ui.cboModel->currentText();
            const auto id = static_cast<int32_t>(app::AppGetRadioModelCode(model));
            const int tier = app::AppGetRadioTier(id);
            g_RadioModel = id;
            g_RadioTier = tier;
            g_SelectedRadioModel = id;
            patchProductCode(7, QString::number(tier));
            // The accepted model becomes the old text, so the next check of the same model returns
            // early instead of asking and trimming again.
            Fields().SetOldText(QStringLiteral("cboModel"), model);
        } else if (mode == 2) {
            // Only the first two characters count. When BandIndex gives 0 for them, the user is
            // told and code and index are replaced together by H5 and 6, so the two globals set
            // below always describe the same band.
            QString code = value.left(2);
            int16_t index = app::BandIndex(code, 0);
            if (index == 0) {
                NLSMsgBox(tr_("Not a valid Band, will set to default H5"), 64);
                code = QStringLiteral("H5");
                index = 6;
            }
            g_BandIndex = index;
            patchProductCode(4, code.toUpper());
            g_BandCode = code.toUpper();
            // The compliance code is whatever follows the eighth character. The band patch touches
            // positions 4 and 5 only, so it does not alter this part; a product code of eight
            // characters or fewer gives an empty text.
            g_ComplianceCode = g_ProductCode.mid(8);
        } else if (mode == 3) {
            // Universal Band gives 2 and Wide Band 1, both in the global and at position 6. Any
            // other text leaves the digit empty, and then neither the global nor the product code
            // changes.
            QString digit;
            if (value == tr_("Universal Band")) {
                digit = QStringLiteral("2");
                g_Bandwidth = 2;
            } else if (value == tr_("Wide Band")) {
                digit = QStringLiteral("1");
                g_Bandwidth = 1;
            }
            if (!digit.isEmpty())
                patchProductCode(6, digit);
        }
        if (g_ProductCodeValid) {
            ui.txtProductCode->setText(QStringLiteral("KV") + app::AppGetRadioModel(g_RadioModel));
        } else {
            // The shown form puts a dash after three characters and drops the second band
            // character. A code of "KV4H521" shows as "KV4-H21", while "KV4H621" shows as
            // "KV4-I21": without the I, bands H5 and H6 would look the same.
            const QString band = g_ProductCode.mid(3, 2);
            ui.txtProductCode->setText(g_ProductCode.left(3) + QStringLiteral("-") +
                                       (band == QLatin1String("H6") ? QStringLiteral("I") : g_ProductCode.mid(3, 1)) +
                                       g_ProductCode.mid(5));
        }
    });
}

bool frmSpecification::cboBand_Validate(const QString& text)
{
    // An unchanged band must return before the question, because this check can run again when
    // nothing was chosen, and a Yes would have the channel frequencies examined for no reason.
    if (text == Fields().OldText(QStringLiteral("cboBand")))
        return true;
    return app::Trapped<bool>(QStringLiteral("cboBand_Validate"), true, [&] {
        const int answer = NLSMsgBox(tr_("By selecting a different Band the Channel Tx and Rx Frequencies may become "
                                         "invalid. If you proceed these will be set to 0.00000. Do you wish to proceed?"),
                                     68);
        if (answer != plat::Answer::Yes)
            return false;
        // Runs only after a Yes; a refusal leaves the globals and the channels as they were. The
        // band globals are switched first, so they already name the new band when the channel
        // frequencies are gone through.
        UpdateModel(text, 2);
        ResetInvalidChannelFrequencies(text);
        return true;
    });
}

bool frmSpecification::cboModel_Validate(const QString& text)
{
    const QString old = Fields().OldText(QStringLiteral("cboModel"));
    if (text == old)
        return true;
    return app::Trapped<bool>(QStringLiteral("cboModel_Validate"), false, [&] {
        bool oldOk = false;
        bool newOk = false;
        const int oldNumber = old.toInt(&oldOk);
        const int newNumber = text.toInt(&newOk);
        // Both texts must be whole numbers, since the size of the model number decides whether
        // anything can be lost. An empty old text also ends here.
        if (!oldOk || !newOk)
            plat::Raise(plat::ErrNo::TypeMismatch, plat::StandardDescription(plat::ErrNo::TypeMismatch));
        int answer = plat::Answer::Yes;
        // Only a step down to a lower model number asks. Going from 4710 to a higher number keeps
        // the preset Yes and continues silently. For a step down to 4710 the question also warns
        // that unsupported features will go.
        if (oldNumber > newNumber)
            answer = NLSMsgBox(
                newNumber == 4710
                    ? tr_("By selecting a KV4710, unsupported features will be removed and excess Channels, Status "
                          "Labels and Address Book Entries may be deleted. Do you wish to proceed?")
                    : tr_("By selecting a different Model excess Channels, Status Labels and Address Book Entries may "
                          "be deleted. Do you wish to proceed?"),
                68);
        if (answer != plat::Answer::Yes)
            return false;
        // Must come first: SetFormDependencies and SetAssociatedFieldDefaults below branch on the
        // model global that this call sets. The trimming calls get the new model as text instead.
        // Nothing has been changed up to this point, so a refusal above needs no undoing.
        UpdateModel({}, 1);
        app::RebuildPageTree();
        RemoveExcessChannels(text);
        RemoveExcessAddressBookEntries(text);
        RemoveExcessStatusLabels(text);
        ForceTxSignallingToRxType(text);
        SetFormDependencies();
        SetAssociatedFieldDefaults();
        UpdateStatusBar();
        return true;
    });
}

// --- Field rules -------------------------------------------------------------------

int16_t frmSpecification::pinKey(int16_t key)
{
    // The key is raised to a capital before the filter, so a small letter can match the initial of
    // the translated NONE. That letter fills in the whole word, and the 0 returned keeps the
    // letter itself from being added.
    const int16_t result = FilterDecimalKey(upperKey(key));
    const QString initial = NLSNoneInitial();
    if (result != 0 && !initial.isEmpty() && result == static_cast<int16_t>(initial.at(0).unicode())) {
        ui.txtUserSecurityPIN->setText(tr_("NONE"));
        return 0;
    }
    return result;
}

int16_t frmSpecification::essnKey(int16_t key)
{
    // Enter checks the field straight away and is then swallowed.
    if (key == 13) {
        Fields().CheckField(QStringLiteral("txtESSN"));
        return 0;
    }
    const QString initial = NLSNoneInitial();
    // The initial of the translated NONE serves here as a shortcut for NOT SET. The test for an
    // empty initial guards the access to its first character.
    if (!initial.isEmpty() && key == static_cast<int16_t>(initial.at(0).unicode())) {
        ui.txtESSN->setText(tr_("NOT SET"));
        return 0;
    }
    return CheckForNumericKeys(key);
}

bool frmSpecification::cboDefaultMode_Validate(const QString& text)
{
    return app::Trapped<bool>(QStringLiteral("cboDefaultMode_Validate"), true, [&] {
        // Each mode needing a feature has its own conditions, and the first unmet one supplies the
        // message. Channel and NONE match no branch, leave the message empty and are accepted.
        const QString mode = NLSFmt(text);
        const QString modelName = app::AppGetRadioModel(g_RadioModel);
        QString message;
        if (mode == tr_("DTMF")) {
            if (g_RadioModel != 16)
                message = NLSFmt(QStringLiteral("DTMF can not be selected with a %0:s radio."), QStringList{modelName});
            else if (GetStaticData(QStringLiteral("chkManualDTMFDialling")) == QLatin1String("0"))
                message = tr_("DTMF can not be selected until 'Manual DTMF Dialling' is enabled.");
        } else if (mode == tr_("Selcall")) {
            if (g_RadioModel != 16)
                message = NLSFmt(QStringLiteral("Selcall can not be selected with a %0:s radio."), QStringList{modelName});
            else if (!g_SelcallEnabled)
                message = tr_("Selcall can not be selected until Selcall has been enabled.");
        } else if (mode == tr_("Status")) {
            // The order picks the more basic reason: without Selcall the labels are not even
            // counted. Because rowsOf requeries, a label added a moment ago already counts.
            if (!g_SelcallEnabled)
                message = tr_("Status can not be selected until Selcall has been enabled.");
            else if (rowsOf(g_rsStatusLabels) == 0)
                message = tr_("Status can not be selected until a Status Label has been defined.");
        } else if (mode == tr_("Address Book")) {
            if (rowsOf(g_rsAlphaSymbols) == 0)
                message = tr_("Address Book can not be selected until an address book entry has been defined.");
        } else if (mode == tr_("Menu")) {
            // Menu mode needs at least one thing to show. These four models qualify outright; for
            // others the search moves on through the menu settings, the scan groups and finally
            // the channel signalling presets, and stops at the first hit.
            bool allowed = g_RadioModel == 5 || g_RadioModel == 13 || g_RadioModel == 15 || g_RadioModel == 16;
            if (!allowed) {
                allowed = plat::TryTextToNumber(GetStaticData(QStringLiteral("chkUSPAudibleIndicatorsIM"))) == 1.0;
            }
            for (const char* key : {"chkReceivedCallQueing", "chkKeypadLockControlIM", "chkLowPowerTransmitControlIM",
                                    "chkContrastAdjustmentIM", "chkNightOperationBacklightingIM",
                                    "chkHandsetModeSwitchIM", "chkUSPRSSIIndicatorIM", "chkUSPSquelchSettingsControlIM",
                                    "chkUSPEconModeControlIM", "chkUSPDTMFDiallingTypeIM",
                                    "chkUSPAudibleIndicatorsLevelIM", "chkUSPKeypressConfidenceTonesIM"}) {
                if (allowed)
                    break;
                allowed = GetStaticData(QString::fromLatin1(key)) == QLatin1String("1");
            }
            // The row count is tested before MoveFirst so that an empty set is not walked. The
            // loop moves the cursor of a shared recordset and leaves it wherever the search ended.
            if (!allowed && rowsOf(g_rsScanGroup) > 0) {
                for (g_rsScanGroup->MoveFirst(); !g_rsScanGroup->Eof() && !allowed; g_rsScanGroup->MoveNext())
                    allowed = g_rsScanGroup->Field(QStringLiteral("ScanGroupUser")).toString() == QLatin1String("1");
            }
            if (!allowed)
                allowed = rowsOf(g_rsChanSigPresets) > 0;
            if (!allowed)
                message = tr_("Menu can not be selected. Refer to Help.");
        }
        if (message.isEmpty())
            return true;
        NLSMsgBox(message, 64);
        // The box goes back to the mode it had, or to none.
        if (Fields().OldText(QStringLiteral("cboDefaultMode")).isEmpty())
            Fields().SetOldText(QStringLiteral("cboDefaultMode"), tr_("NONE"));
        return false;
    });
}

void frmSpecification::chkChanEntryLock_Click()
{
    if (ui.chkChanEntryLock->isChecked() &&
        GetStaticData(QStringLiteral("cboChannelSelector")) == tr_("Zones - Zone Selection")) {
        NLSMsgBox(tr_("Invalid option while the Channel Selector is set 'Zones - Zone Selection'."), 64);
        // The tick is put back to the old value quietly, so this correction does not trigger the
        // click rule again.
        Fields().Quietly([this] { ui.chkChanEntryLock->setChecked(g_OldText == QLatin1String("1")); });
    }
}

// --- Feature set by model ------------------------------------------------------------

void frmSpecification::SetFormDependencies()
{
    // The page sets its own lists and values here: no click rules.
    Fields().Quietly([this] { setFormDependencies(); });
}

void frmSpecification::setFormDependencies()
{
    app::Trapped(QStringLiteral("SetFormDependencies "), [&] {
        // Read before anything else, because refilling the list below clears the box and with it
        // the user's mode.
        const QString saved = NLSFmt(ui.cboDefaultMode->currentText());
        ui.fraFactory->setVisible(g_FactoryMode);
        if (g_RadioModel == 15 || g_RadioModel == 16) {
            // Decides the timer from the channel selector instead of simply enabling it, since
            // model 14 may have locked it before and some selector settings do not allow it.
            CheckChannelReversionTimerMode();
            ui.chkChanEntryLock->setEnabled(true);
            // Model 15 loses the PIN and has the box locked on the next line; model 16 keeps its
            // PIN and can edit it.
            if (g_RadioModel == 15)
                Fields().SetValue(QStringLiteral("txtUserSecurityPIN"), tr_("NONE"));
            setEnabled({ui.txtUserSecurityPIN, ui.lblUserSecurityPIN}, g_RadioModel == 16);
            setEnabled({ui.txtPowerUpMessage1, ui.txtPowerUpMessage2}, true);
            paintPowerUpLines(true);
            setEnabled({ui.cboRadioMessageLanguage, ui.lblRadioMessageLanguage, ui.cboListOperation, ui.lblListOperation},
                       true);
            fill(ui.cboDefaultMode, {"Channel", "DTMF", "Selcall", "Status", "Address Book", "Menu", "NONE"});
            // Channel is the fallback. A saved mode found among the seven entries is restored
            // after the refill, so saved "Status" stays Status, while an empty or unknown text
            // becomes Channel.
            QString mode = tr_("Channel");
            for (const char* choice : {"Channel", "NONE", "DTMF", "Status", "Address Book", "Menu", "Selcall"})
                if (saved == tr_(choice)) {
                    mode = tr_(choice);
                    break;
                }
            Fields().SetValue(QStringLiteral("cboDefaultMode"), mode);
        } else if (g_RadioModel == 14) {
            // For model 14 each unsupported field gets a neutral value as well as being disabled,
            // so a locked box does not go on holding a setting from the previous model.
            Fields().SetValue(QStringLiteral("txtUserSecurityPIN"), tr_("NONE"));
            setEnabled({ui.txtUserSecurityPIN, ui.lblUserSecurityPIN}, false);
            setEnabled({ui.cboRadioMessageLanguage, ui.lblRadioMessageLanguage}, false);
            ui.lblListOperation->setEnabled(false);
            Fields().SetValue(QStringLiteral("cboListOperation"), tr_("Wrap Around"));
            ui.cboListOperation->setEnabled(false);
            Fields().SetValue(QStringLiteral("chkChanEntryLock"), QStringLiteral("0"));
            ui.chkChanEntryLock->setEnabled(false);
            setEnabled({ui.lblChannelReversionTimerUnits, ui.lblChannelReversionTimer}, false);
            Fields().SetValue(QStringLiteral("txtChannelReversionTimer"), QStringLiteral("0"));
            ui.txtChannelReversionTimer->setEnabled(false);
            setEnabled({ui.txtPowerUpMessage1, ui.txtPowerUpMessage2}, false);
            paintPowerUpLines(false);
            fill(ui.cboDefaultMode, {"Channel", "NONE"});
            // Just two modes remain for this model, so a saved "DTMF", for example, turns into
            // Channel.
            Fields().SetValue(QStringLiteral("cboDefaultMode"),
                              saved == tr_("Channel") || saved == tr_("NONE") ? saved : tr_("Channel"));
        } else {
            NLSMsgBox(NLSFmt(QStringLiteral("Not a valid model. %0:s"), QStringList{QStringLiteral("[SetFormDependencies]")}),
                      16);
        }
    });
}

void frmSpecification::CheckChannelReversionTimerMode()
{
    const QString selector = GetStaticData(QStringLiteral("cboChannelSelector"));
    if (selector == tr_("Disabled") || selector == tr_("Zones - Zone Selection")) {
        // The message appears only when a value is really lost. Once the timer is 0, repeated
        // calls stay silent, and so does a change from model 14, which has already set it to 0.
        if (ui.txtChannelReversionTimer->text() != QLatin1String("0"))
            NLSMsgBox(NLSFmt(QStringLiteral("The current value of %0:s is invalid with the selected %1:s. It will be set to %2:s"),
                             QStringList{tr_("Channel Reversion Timer"), tr_("16-way Selector Mode"), QStringLiteral("0")}),
                      64);
        Fields().SetValue(QStringLiteral("txtChannelReversionTimer"), QStringLiteral("0"));
        ui.txtChannelReversionTimer->setEnabled(false);
    } else {
        ui.txtChannelReversionTimer->setEnabled(true);
    }
    // The labels follow the box's actual state, so both branches above are covered by one call.
    const bool on = ui.txtChannelReversionTimer->isEnabled();
    setEnabled({ui.lblChannelReversionTimer, ui.lblChannelReversionTimerUnits}, on);
}

void frmSpecification::SetAssociatedFieldDefaults()
{
    app::Trapped(QStringLiteral("SetAssociatedFieldDefaults"), [&] {
        // A function key whose action the new model or the data no longer
        // allows gets no action.
        for (const char* key : {"cboFuncKey1Short", "cboFuncKey1Long", "cboFuncKey2Short", "cboFuncKey2Long",
                                "cboExtFuncKey1Short", "cboExtFuncKey1Long", "cboExtFuncKey2Short",
                                "cboExtFuncKey2Long", "cboFuncKey3Short", "cboFuncKey3Long"}) {
            const QString setting = QString::fromLatin1(key);
            // This pass runs for every model, before the early return further down, since an
            // action can also become invalid through data removed by the trimming. The changes go
            // directly into the stored settings, not through fields of this page.
            if (!ValidateFunctionKeyAction(ReturnFuncKeyString(GetStaticData(setting)), false))
                SetStaticData(setting, QStringLiteral("0"));
        }
        const QString none = tr_("NONE");
        const auto noVoiceCalls = [&none] {
            // An empty set is left before MoveFirst. Each remaining row is changed inside its own
            // Edit and Update pair, which is what writes the four fields back.
            if (rowsOf(g_rsSelcall) == 0)
                return;
            for (g_rsSelcall->MoveFirst(); !g_rsSelcall->Eof(); g_rsSelcall->MoveNext()) {
                g_rsSelcall->Edit();
                for (const char* f : {"VCSTxCall", "VCSStatus", "VCSRepeater", "VCSCallerID"})
                    g_rsSelcall->SetField(QString::fromLatin1(f), none);
                g_rsSelcall->Update();
            }
        };
        const auto zero = [](std::initializer_list<const char*> keys) {
            for (const char* k : keys)
                SetStaticData(QString::fromLatin1(k), QStringLiteral("0"));
        };
        // These models keep their settings; only the function key pass above applies to them.
        if (g_RadioModel == 16 || g_RadioModel == 5 || g_RadioModel == 13)
            return;
        if (g_RadioModel == 14) {
            zero({"chkManualDTMFDialling", "chkDTMFRedialTx", "chkPTTShiftKey", "chkDTMFDiallingType", "chkDTMFModeANITx"});
            zero({"chkUSPKeypressConfidenceTonesIM", "chkUSPAudibleIndicatorsIM", "chkUSPAudibleIndicatorsLevelIM",
                  "chkUSPDTMFDiallingTypeIM", "chkUSPEconModeControlIM", "chkUSPSquelchSettingsControlIM",
                  "chkUSPRSSIIndicatorIS", "chkUSPRSSIIndicatorIM", "chkHandsetModeSwitchIM",
                  "chkNightOperationBacklightingIS", "chkNightOperationBacklightingIM", "chkContrastAdjustmentIM",
                  "chkLowPowerTransmitControlIM", "chkKeypadLockControlIM"});
            zero({"chkAutoCallerID", "chkCallDiversion", "chkANIDecoding", "chkReceivedCallQueing",
                  "chkCalledUnitStatusDisplay"});
            SetStaticData(QStringLiteral("txtDiversionChannnel"), none);
            SetStaticData(QStringLiteral("txtDiversionStatus"), none);
            noVoiceCalls();
            SetStaticData(QStringLiteral("optFunctionKey3"), QStringLiteral("0"));
            // The menu slots hold a function number, not a text, so NONE is converted once and the
            // same number is stored in all three.
            const QString noFunction = QString::number(ReturnShortMenuFunction(none));
            for (const char* k : {"ShortMenuFunction1", "ShortMenuFunction2", "ShortMenuFunction3"})
                SetStaticData(QString::fromLatin1(k), noFunction);
            zero({"chkBacklightActivatedWhenMuteOpened", "chkSDMOption", "chkDisplayEncryptionCode"});
            SetStaticData(QStringLiteral("txtNumberEncrypCodes"), QStringLiteral("1"));
            if (rowsOf(g_rsNetwork) > 0) {
                for (g_rsNetwork->MoveFirst(); !g_rsNetwork->Eof(); g_rsNetwork->MoveNext()) {
                    // Rows of another signalling type are skipped before Edit, so they are not
                    // rewritten. An MDC1200 row loses type and ID together, which avoids an ID
                    // that refers to a type no longer selected.
                    if (g_rsNetwork->Field(QStringLiteral("RxSignallingType")).toString() != tr_("MDC1200"))
                        continue;
                    g_rsNetwork->Edit();
                    g_rsNetwork->SetField(QStringLiteral("RxSignallingType"), none);
                    g_rsNetwork->SetField(QStringLiteral("RxSignallingID"), none);
                    g_rsNetwork->Update();
                }
            }
            g_DB->Execute(QStringLiteral("DELETE FROM MDC1200_ANITable"));
            // Called for its requery alone: the delete went past the open recordset, which would
            // otherwise still hold the removed rows.
            rowsOf(g_rsMDC1200_ANI);
        } else if (g_RadioModel == 15) {
            noVoiceCalls();
            bool ok = false;
            // The version is bound as a number in the statement below, so text that is not a whole
            // number raises an error before any menu row is touched.
            const int version = g_DatabaseVersion.toInt(&ok);
            if (!ok)
                plat::Raise(plat::ErrNo::TypeMismatch, plat::StandardDescription(plat::ErrNo::TypeMismatch));
            // Unticks the four menu entries only where they are ticked, sit below position 0 of
            // their item and are no newer than the current database. With version 7, a row marked
            // 7 or less changes and a row marked 8 stays.
            g_DB->Execute(QStringLiteral("UPDATE [UserDefinedMenu] SET [Checked] = 0 WHERE [PositionInItem] > 0 AND "
                                         "[Checked] = 1 AND [DatabaseVersion] <= ? AND [MenuKey] IN "
                                         "('DialSelcall2', 'DialDTMF1', 'DTMF2', 'SendSDM1')"),
                          {version});
            // Refreshes the open menu recordset after the direct update; the count is not needed.
            rowsOf(g_rsUserDefinedMenu);
        } else {
            NLSMsgBox(NLSFmt(QStringLiteral("Not a valid model. %0:s"),
                             QStringList{QStringLiteral("[SetAssociatedFieldDefaults]")}),
                      16);
        }
    });
}

} // namespace

KV_PAGE(frmSpecification)

} // namespace mavek
