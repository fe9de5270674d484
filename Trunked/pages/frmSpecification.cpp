// Specification page: the radio-wide identity of the configuration (model,
// band, bandwidth, serial number, ESN, ESSN, PIN, MPT regrouping, bar
// access with its partition frequency and the radio message language) in
// the one row of CommonData, shown alike on every network. The model, band
// and bandwidth chosen here are the program's: the other pages' feature
// rules, the page tree and the programming run's model check read them.
#include "pages/SpecificationRules.h"
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/BusyState.h"
#include "common/GridKit.h"
#include "data/DataFunc.h"
#include "func/PageFunc.h"
#include "func/RadioMenu.h"
#include "link/CommsFunc.h"
#include "func/LinkState.h"
#include "platform/Numbers.h"
#include "platform/Dao.h"
#include "platform/MessageSink.h"
#include "nls/NLS.h"
#include "ui_frmSpecification.h"
#include "validation/Validators.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>

namespace ralun {

namespace {

using app::FieldKind;
using app::Trapped;

constexpr int kKV4730 = 17;
constexpr int kKV4735 = 18;
constexpr int kKV4740 = 19;
constexpr int kYesNo = 4;
constexpr int kQuestion = 36;
constexpr int kInformation = 64;

const QString kDefaultBand = QStringLiteral("H5 (400-470 MHz)");
const char* const kBands[] = {"B1 (136-174 MHz)", "C0 (174-225 MHz)", "G2 (350-400 MHz)", "H5 (400-470 MHz)",
                              "H6 (450-530 MHz)", "K6 (806-870 MHz)", "L3 (896-941 MHz)"};
// The languages of the radio's messages, by their English names.
const char* const kLanguages[] = {"English", "French", "Spanish", "German", "Italian", "Portuguese"};

void beep() { QApplication::beep(); }

bool isNumber(const QString& text) { return plat::TryLocaleNumber(text).has_value(); }

// A numeric field's check over its validator: an empty text or one that is
// no number first fails with the page base's message.
app::FieldCheck numberThen(std::function<bool(const QString&)> validator)
{
    return [validator = std::move(validator)](QString& text) {
        if (!isNumber(text)) {
            NLSMsgBox(NLSFmt(QStringLiteral("Field must contain a numeric value.")), kInformation);
            return false;
        }
        return validator(text);
    };
}

// The handlers' texts in a failure report, as the page's handlers name
// themselves (their spellings and blanks are their own).
app::FieldLocations named(const char* prefix, const char* control, const char* suffix = "")
{
    return app::HandlerNames(QString::fromLatin1(prefix), QString::fromLatin1(control), QString::fromLatin1(suffix));
}
app::FieldLocations texts(const char* gotFocus, const char* keyPress, const char* validate)
{
    return {.gotFocus = QString::fromLatin1(gotFocus),
            .keyPress = QString::fromLatin1(keyPress),
            .validate = QString::fromLatin1(validate)};
}
const std::vector<std::pair<QString, app::FieldLocations>>& handlerTexts()
{
    static const std::vector<std::pair<QString, app::FieldLocations>> all = [] {
        app::FieldLocations pin = texts("Specifications Form - txtUserSecurityPIN_GotFocus",
                                        "Specifications Form - txtUserSecurityPIN_KeyPress",
                                        "Specifications Form - txtUserSecurityPIN_Validate ");
        pin.keyDown = QStringLiteral("txtUserSecurityPIN_KeyDown - Specifications Form");
        return std::vector<std::pair<QString, app::FieldLocations>>{
            {QStringLiteral("cboModel"),
             texts("Specifications Form - cboModel_GotFocus", "", "Specifications Form - cboModel_Validate")},
            {QStringLiteral("cboBand"),
             texts("Specifications Form - cboBand_GotFocus", "", "Specifications Form - cboBand_Validate")},
            {QStringLiteral("cboBandWidth"),
             texts("Specifications Form - cboBandWidth_GotFocus", "", "Specification Form - Validate BandWidth")},
            {QStringLiteral("txtRadioSerialNumber"), named("Specifications Form ", "txtRadioSerialNumber", " ")},
            {QStringLiteral("txtUserSecurityPIN"), pin},
            {QStringLiteral("cboMPTDynRegroup"),
             texts("chkMPTDynRegroup_GotFocus Event", "chkMPTDynRegroup KeyPress Event",
                   "cboMPTDynRegroup Validate Event")},
            {QStringLiteral("cboRadioMessageLanguage"),
             texts("Specifications Form - cboRadioMessageLanguage_GotFocus ", "",
                   "Specifications Form - cboRadioMessageLanguage_Validate ")},
            {QStringLiteral("txtESSN"), named("Specifications Form - ", "txtESSN", " ")},
            {QStringLiteral("txtManufacturersCode"),
             texts("Specification Form txtManufacturersCode_GotFocus",
                   "Specifications Form txtManufacturersCode_KeyPress ",
                   "Specifications Form txtManufacturersCode_Validate ")},
            {QStringLiteral("txtModelCode"), named("Specifications Form - ", "txtModelCode", " ")},
            {QStringLiteral("txtESN"), named("Specifications Form - ", "txtESN", " ")},
            {QStringLiteral("cboBarAccess"),
             texts("Specifications Form -  cboBarAccess_GotFocus  ", "Specifications Form -  cboBarAccess_KeyPress  ",
                   "Specifications Form - cboBarAccess_Validate  ")},
            {QStringLiteral("txtRxPartitionFrequency"),
             named("Specifications Form - ", "txtRxPartitionFrequency", "  ")},
        };
    }();
    return all;
}

class frmSpecification : public ConfigPage {
public:
    frmSpecification()
        : ConfigPage()
    {
        ui.setupUi(this);
        const auto number = [this](QLineEdit* w, const char* key, double maximum,
                                   std::function<bool(const QString&)> validator, int length) {
            return app::Field(w, {.key = QString::fromLatin1(key),
                                  .filter = NumericKey,
                                  .hint = app::FieldHint{QStringLiteral("0"), QString::number(maximum, 'f', 0), {}},
                                  .check = numberThen(std::move(validator)),
                                  .keyDown = enterChecks(w),
                                  .typedLength = length});
        };
        const auto range = [](double maximum) {
            return [maximum](const QString& text) { return ValidateNumericRange(text, 0, maximum, 0, true); };
        };
        BindRowFields(
            app::WithLocations({.fields =
                 {app::Field(ui.cboModel, {.key = "RadioModel", .kind = FieldKind::ListText, .freeText = true}),
                  app::Field(ui.cboBand, {.key = "RadioBand",
                                          .kind = FieldKind::ListText,
                                          .check = [this](QString& text) { return cboBand_Validate(text); },
                                          .freeText = true}),
                  number(ui.txtRadioSerialNumber, "RadioSerialNumber", 4294967295.0,
                         range(4294967295.0), 10),
                  app::Field(ui.txtUserSecurityPIN,
                             {.key = "UserSecurityPIN",
                              .filter = [this](int16_t key) { return txtUserSecurityPIN_KeyPress(key); },
                              .hint = Hint(0, 99999),
                              .check = [](QString& text) { return txtUserSecurityPIN_Validate(text); },
                              .keyDown = [this](int key, Qt::KeyboardModifiers) {
                                  if (key == Qt::Key_Delete && ui.txtUserSecurityPIN->text() == none())
                                      return true;
                                  return false;
                              }}),
                  app::Field(ui.cboMPTDynRegroup,
                             {.key = "MPTDynRegroup",
                              .kind = FieldKind::ListText,
                              .filter = app::RefuseTyping(beep),
                              .check = [](QString& text) { return ValidateMPTDynRegroup(text); },
                              .freeText = true,
                              .items = {"Disabled", "Standard"}}),
                  app::Field(ui.cboRadioMessageLanguage,
                             {.key = "RadioMessageLanguage",
                              .kind = FieldKind::ListText,
                              .check = [](QString& text) { return isLanguage(text); },
                              .freeText = true}),
                  app::Field(ui.cboBandWidth,
                             {.key = "BandWidth",
                              .kind = FieldKind::ListText,
                              .check = [this](QString& text) { return cboBandWidth_Validate(text, true); },
                              .freeText = true,
                              .items = {"Universal Band"}}),
                  app::Field(ui.txtESSN, {.key = "ESSN",
                                          .filter = [this](int16_t key) { return txtESSN_KeyPress(key); },
                                          .hint = Hint(0, 16777215),
                                          .check = [](QString& text) { return txtESSN_Validate(text); },
                                          .keyDown = enterChecks(ui.txtESSN)}),
                  number(ui.txtManufacturersCode, "ManufacturersCode", 255,
                         [](const QString& text) { return ValidateManufacturersCode(text, true); }, 3),
                  number(ui.txtModelCode, "ModelCode", 15,
                         [](const QString& text) { return ValidateModelCode(text, true); }, 2),
                  number(ui.txtESN, "ESN", 262143, range(262143), 6),
                  app::Field(ui.cboBarAccess,
                             {.key = "BarAccess",
                              .kind = FieldKind::ListText,
                              .check = [](QString& text) { return !text.isEmpty(); },
                              .freeText = true,
                              .items = {"None", "Lower", "Higher"}}),
                  app::Field(ui.txtRxPartitionFrequency,
                             {.key = "BarFrequency",
                              .filter = [](int16_t key) { return static_cast<int16_t>(CheckForFrequency(key)); },
                              .hint = Hint(0, 1310),
                              .check = [this](QString& text) { return txtRxPartitionFrequency_Validate(text); },
                              .keepTypedOnRefusal = true,
                              .typedLength = 11})},
             .checkOrder = {QStringLiteral("cboBand"), QStringLiteral("txtManufacturersCode"),
                            QStringLiteral("txtModelCode"), QStringLiteral("txtESN"),
                            QStringLiteral("txtUserSecurityPIN"), QStringLiteral("cboRadioMessageLanguage"),
                            QStringLiteral("txtESSN"), QStringLiteral("cboBandWidth"),
                            QStringLiteral("txtRxPartitionFrequency")}},
                               handlerTexts()),
            CommonRow());
        Fields().OnClick(QStringLiteral("cboModel"), [this] { cboModel_Click(); });
        Fields().OnClick(QStringLiteral("cboBandWidth"), [this] {
            QString text = ui.cboBandWidth->currentText();
            cboBandWidth_Validate(text, false);
        });
        for (QComboBox* list : {ui.cboModel, ui.cboBand, ui.cboBandWidth})
            list->installEventFilter(this);
    }

protected:
    // The opening switches the default-page timer off: this is the page it
    // would open.
    void Form_Load() override
    {
        app::SetDefaultPagePending(false);
        ConfigPage::Form_Load();
    }

    // The model list offers the KV4735 and the KV4740; the band list its
    // seven bands as they are; the language list every language, so that
    // the stored one shows (the language rule then fits it to the model).
    void FillLists() override
    {
        ui.cboModel->clear();
        ui.cboModel->addItem(app::AppGetRadioModel(kKV4735));
        ui.cboModel->addItem(app::AppGetRadioModel(kKV4740));
        ui.cboBand->clear();
        for (const char* band : kBands)
            ui.cboBand->addItem(QString::fromLatin1(band));
        ui.cboRadioMessageLanguage->clear();
        for (const char* language : kLanguages)
            ui.cboRadioMessageLanguage->addItem(NLSFmt(QString::fromLatin1(language)));
    }

    void LoadValues() override
    {
        ConfigPage::LoadValues();
        m_oldText = ui.cboModel->currentText();
        // The model shown is the configuration's: the programming run
        // compares it with the radio's.
        g_SelectedRadioModel = static_cast<int32_t>(app::AppFindRadioModelCode(ui.cboModel->currentText()));
        showStoredState();
        refreshProductCodeLabel();
    }

    // Shows the copy of the last save again; a model that differs from the
    // one shown before is chosen anew (its rules run).
    void RevertValues() override
    {
        const QString before = ui.cboModel->currentText();
        ConfigPage::RevertValues();
        g_ProductCode = SavedValue(QStringLiteral("ProductCode")).toString();
        showStoredState();
        const QString model = ui.cboModel->currentText();
        m_oldText = model;
        if (model != before)
            modelChange(model, before);
        ui.txtProductCode->setText(QStringLiteral("KV") + SavedValue(QStringLiteral("RadioModel")).toString());
    }

    void SetFeatureSet() override
    {
        CheckAccessLevels();
        Trapped(QStringLiteral("Specification Form - SetFeatureSet"), [this] { modelFeatureSet(); });
    }

    void SaveDataBody() override
    {
        m_saving = true;
        const auto done = qScopeGuard([this] { m_saving = false; });
        ConfigPage::SaveDataBody();
    }

    // A new radio message language may bring the menu texts of that
    // language (asked before anything is written).
    bool SaveRules() override
    {
        m_menuLanguage.clear();
        const QString language = ui.cboRadioMessageLanguage->currentText();
        if (language != Row().Field(QStringLiteral("RadioMessageLanguage")).toString() &&
            NLSMsgBox(NLSFmt(QStringLiteral(
                          "Do you wish to replace the menu text with the defaults for the newly selected language?")),
                      kQuestion) == plat::Answer::Yes)
            m_menuLanguage = englishLanguage(language);
        return true;
    }

    void WriteRowExtras(plat::dao::Recordset& row) override
    {
        if (!m_menuLanguage.isEmpty())
            // The column is one of the fixed language names.
            app::PageDatabase().Execute(QStringLiteral("update [RadioMenuTreeCurrent] set [CurrentLabel] = [") +
                                   m_menuLanguage + QStringLiteral("Default];"));
        row.SetField(QStringLiteral("ProductCode"), g_ProductCode);
    }

    // A save while a QEL data file is imported leaves the page's tick.
    bool TicksOnSave() const override { return !g_QELImport; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The band is judged against its text when the list got the focus.
        if (app::FocusArrives(watched, event) && watched == ui.cboBand)
            m_keptBand = ui.cboBand->currentText();
        else if (app::FocusArrives(watched, event) && (watched == ui.cboModel || watched == ui.cboBandWidth))
            m_oldText = static_cast<QComboBox*>(watched)->currentText();
        return ConfigPage::eventFilter(watched, event);
    }

private:
    static QString none() { return NLSFmt(QStringLiteral("NONE")); }
    static QString notSet() { return NLSFmt(QStringLiteral("NOT SET")); }

    static bool isLanguage(const QString& text)
    {
        for (const char* language : kLanguages)
            if (text == NLSFmt(QString::fromLatin1(language)))
                return true;
        return false;
    }
    static QString englishLanguage(const QString& text)
    {
        for (const char* language : kLanguages)
            if (text == NLSFmt(QString::fromLatin1(language)))
                return QString::fromLatin1(language);
        return QStringLiteral("English");
    }

    // Enter runs the field's check at once.
    app::KeyDownFilter enterChecks(QWidget* field)
    {
        return [this, field](int key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                return false;
            Fields().CheckField(field->objectName());
            return true;
        };
    }

    // --- Stored state shown ---------------------------------------------------------

    // The partition frequency, the band, the bandwidth and the language
    // shown from the row, with the state they give the program.
    void showStoredState()
    {
        FormatBarFrequency();
        SetBandInfo();
        applyBandwidth();
        SetLanguageOptions();
        m_keptBand = ui.cboBand->currentText();
    }

    void refreshProductCodeLabel() { ui.txtProductCode->setText(ProductCodeLabel(g_ProductCode, g_ProductCodeValid, g_RadioModel)); }

    void FormatBarFrequency()
    {
        Trapped(QStringLiteral("Specifications Form - FormatBarFrequency"), [this] {
            ui.txtRxPartitionFrequency->setText(
                ralun::FormatBarFrequency(ui.txtRxPartitionFrequency->text(), g_DecimalSymbol));
        });
    }

    void SetLanguageOptions()
    {
        Trapped(QStringLiteral("Specifications Form - SetLanguageOptions"), [this] {
            QString kept = ui.cboRadioMessageLanguage->currentText();
            if (kept.isEmpty())
                kept = NLSFmt(QStringLiteral("English"));
            ui.cboRadioMessageLanguage->clear();
            for (const char* language : {"English", "French", "German", "Spanish"})
                ui.cboRadioMessageLanguage->addItem(NLSFmt(QString::fromLatin1(language)));
            if (g_RadioModel >= 3)
                ui.cboRadioMessageLanguage->addItem(NLSFmt(QStringLiteral("Italian")));
            ui.cboRadioMessageLanguage->addItem(NLSFmt(QStringLiteral("Portuguese")));
            Fields().SetValue(QStringLiteral("cboRadioMessageLanguage"), kept);
        });
    }

    void SetBandInfo()
    {
        Trapped(QStringLiteral("Specifications Form - SetBandInfo"), [this] {
            QString band = Row().Field(QStringLiteral("RadioBand")).toString();
            if (band.isEmpty())
                band = kDefaultBand;
            Fields().SetValue(QStringLiteral("cboBand"), band);
            g_BandIndex = GetFreqBandIndex(ui.cboBand->currentText().left(2));
            if (!g_FactoryMode && !g_ProductCode.isEmpty()) {
                // The compliance digit of a customer's code is 0, stored at
                // once.
                g_ProductCode = g_ProductCode.left(8) + QStringLiteral("0");
                plat::dao::Recordset& row = Row();
                row.Edit();
                row.SetField(QStringLiteral("ProductCode"), g_ProductCode);
                row.Update();
            }
        });
    }

    // The bandwidth shown is the program's, with its digit in the code.
    void applyBandwidth()
    {
        const int16_t bandwidth = ValidateBandWidth(ui.cboBandWidth->currentText());
        if (bandwidth == 0)
            return;
        g_Bandwidth = bandwidth;
        SetProductCodeDigits(g_ProductCode, 6, QString::number(bandwidth));
    }

    // --- Enabling ------------------------------------------------------------------------

    void CheckAccessLevels()
    {
        Trapped(QStringLiteral("Specification Form - CheckAccessLevels"), [this] {
            const bool highlight = g_HighlightRestrictedFields;
            ui.fraFactory->setVisible(g_FactoryMode);
            ui.fraBarAccess->setVisible(g_FactoryMode);
            if (highlight)
                DrawRestricted(ui.txtRadioSerialNumber, g_FactoryMode);
            const bool esn = g_AccessLevel >= 2 && g_FactoryMode;
            EnableControls({ui.fraESN, ui.lblManufacturersCode, ui.txtManufacturersCode, ui.lblModelCode,
                            ui.txtModelCode, ui.lblElectronicSerialNumber, ui.txtESN, ui.fraBarAccess,
                            ui.txtRxPartitionFrequency, ui.cboBarAccess, ui.lblBarAccess, ui.lblRxPartitionFreq,
                            ui.lblRxPartitionFreqType},
                           esn);
            if (highlight)
                for (QWidget* w : std::initializer_list<QWidget*>{ui.txtManufacturersCode, ui.txtModelCode, ui.txtESN,
                                                                  ui.cboBarAccess, ui.txtRxPartitionFrequency})
                    DrawRestricted(w, esn);
            for (QWidget* w : {static_cast<QWidget*>(ui.txtESSN), static_cast<QWidget*>(ui.cboBandWidth)})
                DrawRestricted(w, highlight && g_FactoryMode);
            if (highlight)
                DrawRestricted(ui.cboMPTDynRegroup, g_FactoryMode);
        });
    }

    // What the model allows: the PIN, the radio message language and the
    // radio messages entry; the KV4730's network options; no dynamic first
    // group on any network.
    void modelFeatureSet()
    {
        const bool noPin = g_RadioModel == kKV4730 || g_RadioModel == kKV4735;
        if (noPin)
            ui.txtUserSecurityPIN->setText(none());
        EnableControls({ui.txtUserSecurityPIN, ui.lblUserSecurityPIN}, !noPin);
        EnableControls({ui.cboRadioMessageLanguage, ui.lblRadioMessageLang}, g_RadioModel != kKV4730);
        // The frame enables its radio messages entry where the dialog is
        // part of the program; the KV4730 has no radio messages.
        if (QAction* entry = RadioMessagesEntry(); entry && g_RadioModel == kKV4730)
            entry->setEnabled(false);
        plat::dao::InTransaction(app::PageDatabase(), [] { ApplyModelFeatureSet(g_RadioModel); });
    }

    // --- Field rules -----------------------------------------------------------------------

    int16_t txtESSN_KeyPress(int16_t key)
    {
        if (key == 'N' || key == 'n') {
            ui.txtESSN->setText(notSet());
            return 0;
        }
        if (key == 8 || (key >= '0' && key <= '9'))
            return key;
        beep();
        return 0;
    }

    static bool txtESSN_Validate(QString& text)
    {
        if (text.isEmpty()) {
            text = notSet();
            return true;
        }
        if (text != notSet() && text != NLSFmt(QStringLiteral("SET")) && !isNumber(text)) {
            NLSMsgBox(NLSFmt(QStringLiteral("Please enter a value between %0:s and %1:s"),
                             QStringList{QStringLiteral("0"), QStringLiteral("16777215")}),
                      kInformation);
            return false;
        }
        return ValidateESSN(text, true);
    }

    int16_t txtUserSecurityPIN_KeyPress(int16_t key)
    {
        QLineEdit* pin = ui.txtUserSecurityPIN;
        if (key == 'N' || key == 'n') {
            pin->setText(none());
            pin->selectAll();
            return 0;
        }
        if (pin->text() == none()) {
            const auto passed = static_cast<int16_t>(CheckForNumericKeys(key));
            // A digit starts a new PIN.
            if (passed != 0 && passed != 8 && passed != 9)
                pin->clear();
            return passed;
        }
        if (pin->text().size() >= 5 && !pin->hasSelectedText())
            return key == 8 ? key : 0;
        return static_cast<int16_t>(CheckForNumericKeys(key));
    }

    static bool txtUserSecurityPIN_Validate(QString& text)
    {
        if (text.isEmpty()) {
            text = none();
            return true;
        }
        if (text == none())
            return true;
        if (!isNumber(text)) {
            NLSMsgBox(NLSFmt(QStringLiteral("Field must contain a numeric value.")), kInformation);
            return false;
        }
        return ValidateNumericRange(text, 0, 99999, 0, true);
    }

    bool txtRxPartitionFrequency_Validate(QString& text)
    {
        // Checked at a save in factory mode only (the field is hidden in
        // customer mode).
        if (m_saving && !g_FactoryMode)
            return true;
        QLineEdit* field = ui.txtRxPartitionFrequency;
        bool outOfBand = false;
        bool typeApproval = false;
        int32_t distress = 0;
        if (!ValidateFrequency(text, kRxPartitionFrequency, true, true, false, outOfBand, typeApproval,
                               distress)) {
            field->setText(Fields().OldText(field->objectName()));
            field->selectAll();
            return false;
        }
        if (typeApproval &&
            NLSMsgBox(NLSFmt(QStringLiteral("The frequency entered is outside the type approval range of this "
                                            "radio. Click Yes if you wish to keep the frequency, or No if you "
                                            "want to edit it.")),
                      kQuestion) == plat::Answer::No) {
            field->selectAll();
            return false;
        }
        text = ralun::FormatBarFrequency(text, g_DecimalSymbol);
        return true;
    }

    // --- Band, bandwidth and model ---------------------------------------------------------

    bool cboBand_Validate(QString& text)
    {
        bool accepted = true;
        // A check that cannot finish refuses the band.
        if (!Trapped(QStringLiteral("Specifications Form - cboBand_Validate"), [&] {
            if (text == m_keptBand)
                return;
            const bool fromOldH5 =
                (m_keptBand == QLatin1String("HH 440-470 MHz") || m_keptBand == QLatin1String("HL 400-440 MHz")) &&
                text == kDefaultBand;
            if (!fromOldH5 &&
                NLSMsgBox(NLSFmt(QStringLiteral("By selecting a different Band the Channel Tx and Rx Frequencies may "
                                                "become invalid. If you proceed these will be set to 0.00000. Do you "
                                                "wish to proceed?")),
                          kYesNo + kInformation, NLSFmt(QStringLiteral("Warning"))) == plat::Answer::No) {
                accepted = false;
                return;
            }
            if (ValidateBand(text) != QLatin1String("0")) {
                accepted = fromOldH5;
                return;
            }
            // The band, its code and index and its digits in the product
            // code; with the question answered, the frequencies the new band
            // cannot take are zeroed. All of it or, when the zeroing fails,
            // none of it.
            const QString keptCode = g_ProductCode;
            const QString keptBandCode = g_BandCode;
            const int16_t keptIndex = g_BandIndex;
            SetProductCodeDigits(g_ProductCode, 9, QStringLiteral("0"));
            SetProductCodeDigits(g_ProductCode, 4, text.left(2));
            g_BandCode = text.left(2);
            g_BandIndex = GetFreqBandIndex(g_BandCode);
            if (!fromOldH5 && !SetFrequenciesToZero()) {
                g_ProductCode = keptCode;
                g_BandCode = keptBandCode;
                g_BandIndex = keptIndex;
                accepted = false;
                return;
            }
            m_keptBand = text;
            refreshProductCodeLabel();
        }))
            accepted = false;
        return accepted;
    }

    bool SetFrequenciesToZero()
    {
        return Trapped(QStringLiteral("Specifications Form - SetFrequenciesToZero"), [this] {
            plat::dao::InTransaction(app::PageDatabase(), [] { ZeroFrequenciesOutsideBand(); });
            QLineEdit* partition = ui.txtRxPartitionFrequency;
            bool outOfBand = false;
            bool outOfRange = false;
            int32_t distress = 0;
            if (!ValidateFrequency(partition->text(), kRxPartitionFrequency, true, false, true, outOfBand, outOfRange,
                                   distress))
                Fields().SetValue(partition->objectName(), QStringLiteral("0"));
        });
    }

    bool cboBandWidth_Validate(QString& text, bool fromCheck)
    {
        return Trapped<bool>(QStringLiteral("Specification Form - Validate BandWidth"), false, [&] {
            const int16_t bandwidth = ValidateBandWidth(text);
            if (bandwidth == 0) {
                if (!fromCheck)
                    Fields().SetValue(QStringLiteral("cboBandWidth"), m_oldText);
                return false;
            }
            g_Bandwidth = bandwidth;
            SetProductCodeDigits(g_ProductCode, 6, QString::number(bandwidth));
            refreshProductCodeLabel();
            return true;
        });
    }

    void cboModel_Click()
    {
        const QString text = ui.cboModel->currentText();
        const QString before = m_oldText;
        Trapped(QStringLiteral("Specifications Form - cboModel_Validate"), [&] {
            if (app::AppFindRadioModelCode(text) == 0) {
                Fields().SetValue(QStringLiteral("cboModel"), before);
                return;
            }
            modelChange(text, before);
        });
    }

    // The model chosen becomes the program's, with what follows from it.
    void modelChange(const QString& text, const QString& before)
    {
        const auto model = static_cast<int32_t>(app::AppFindRadioModelCode(text));
        if (model == 0)
            return;
        const int tier = app::AppGetRadioTier(model);
        g_RadioModel = model;
        g_RadioTier = tier;
        g_SelectedRadioModel = model;
        SetProductCodeDigits(g_ProductCode, 7, QString::number(tier));
        refreshProductCodeLabel();
        g_FileFormatVersion = QStringLiteral("0205");
        g_MaxPresetCalls = MaxPresetCallsOf(model);
        if (model == kKV4730 || model == kKV4735)
            ui.txtUserSecurityPIN->setText(none());
        SetFeatureSet();
        if ((text == app::AppGetRadioModel(kKV4735) || text == app::AppGetRadioModel(kKV4740)) &&
            before == app::AppGetRadioModel(kKV4730))
            SetDefaultMenu();
        const int limit = CheckMaxNumberOfSystems();
        if (g_NetworkCount > limit)
            NLSMsgBox(NetworkLimitMessage(g_NetworkCount, app::AppGetRadioModel(g_RadioModel), limit),
                      kInformation);
        SetLanguageOptions();
        UpdateStatusBar({}, {}, {}, QString());
        app::RebuildPageTree();
        m_oldText = text;
    }

    Ui::frmSpecification ui;
    QString m_keptBand;
    // The model or bandwidth text when the list got the focus.
    QString m_oldText;
    QString m_menuLanguage;
    bool m_saving = false;
};

} // namespace

KV_PAGE(frmSpecification)

} // namespace ralun
