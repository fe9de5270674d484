// General options page: audio set-up, emergency options, the option board
// and its settings, the lone-worker functions, and the volumes of the
// audible-indicator tones (one pair for all tones, or a pair per tone in
// the tone grid, written to AudibleToneTable).
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "common/ToneVolumes.h"
#include "platform/MessageSink.h"
#include "ui_frmGeneralSettings.h"
#include "validation/FunctionKeyNames.h"
#include "validation/Validators.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>
#include <optional>

namespace mavek {

namespace {

using app::FieldKind;

constexpr int kToneRows = 37;

// Row r of the grid holds tone r up to 15 and tone r + 1 from 16 on: there
// is no tone 16.
int toneOfRow(int row) { return row <= 15 ? row : row + 1; }

QString word(const char* english) { return app::Tr(QString::fromLatin1(english)); }

class frmGeneralSettings : public ConfigPage {
public:
    frmGeneralSettings()
        : ConfigPage()
    {
        ui.setupUi(this);
        const auto check = [](QWidget* w, QString key = {}) {
            return app::Field(w, {.key = std::move(key), .kind = FieldKind::Check});
        };
        // The text fields' handlers name the page, the handler and a blank.
        const auto textHandlers = [](QWidget* w) {
            return app::HandlerNames(QStringLiteral("General Options "), w->objectName(), QStringLiteral(" "));
        };
        const auto volume = [this, textHandlers](QLineEdit* w) {
            app::FieldSpec f = m_tones->VolumeField(w);
            f.location = textHandlers(w);
            return f;
        };
        const auto numeric = [textHandlers](QWidget* w, bool (*validator)(const QString&, bool)) {
            return app::NumericField(w, Numeric(), RangeOf(validator), {.location = textHandlers(w)});
        };
        // The tone grid: a row for each of the 37 tones; only the volumes
        // are edited. The volume pairs are checked on leaving either field
        // of a pair; the save checks each pair once, after both fields.
        m_tones = std::make_unique<app::ToneVolumes>(
            app::ToneVolumeSetup{.rows = kToneRows,
                                 .toneOfRow = toneOfRow,
                                 .toneName = [](int tone) { return g_AudibleIndicatorNames[static_cast<size_t>(tone)]; },
                                 .table = QStringLiteral("AudibleToneTable"),
                                 .validateVolume = app::Checked(ValidateVolumeLevel),
                                 .numericKeys = CheckForNumericKeys,
                                 .page = this,
                                 .rowsShown = 10},
            m_loading);
        const auto list = [](QWidget* w, QString key, FieldKind kind, QStringList items) {
            return app::Field(w, {.key = std::move(key), .kind = kind, .items = std::move(items)});
        };
        BindFields(
            {.fields = {list(ui.cboAudIndSelect, {}, FieldKind::ListText, {"Radio", "All", "Individual"}),
                        volume(ui.txtToneMinVolLevel), volume(ui.txtToneMaxVolLevel),
                        list(ui.cboTilt, QStringLiteral("txtTiltAngleCode"), FieldKind::ListCode, {"30", "45", "60"}),
                        // Its items depend on the model (FillLists).
                        list(ui.cboNoEncryptionCodes, QStringLiteral("txtNumberEncrypCodes"), FieldKind::ListText, {}),
                        numeric(ui.txtLWWarningTimer, ValidateFormLWWarningTimer),
                        numeric(ui.txtLWInactivityTimer, ValidateFormInactivityTimer),
                        numeric(ui.txtMDInactivityTimer, ValidateFormInactivityTimer),
                        numeric(ui.txtMovementInactivityTimer, ValidateFormInactivityTimer),
                        numeric(ui.txtScramblerInvFreq, ValidateScramblerFrequency),
                        volume(ui.txtMinVolLevel), volume(ui.txtMaxVolLevel),
                        check(ui.chkGlobalEmergencyIndicator), check(ui.chkDoubleKeypressActivation),
                        check(ui.chkEnhancedAudio), check(ui.chkFlatAudio), check(ui.chkSearchAlert),
                        check(ui.chkLWOnStartUp), check(ui.chkKeyPressSensing, QStringLiteral("chkKeypressSensing")),
                        check(ui.chkUseExtMic, QStringLiteral("chkUseExtMicInEmergency")),
                        check(ui.chkDisplayEncryptionCode),
                        list(ui.cboBoardOption, QStringLiteral("txtOptionBoardID"), FieldKind::ListCode,
                             {"None", "Man Down", "Encryption"}),
                        check(ui.chkManDown), check(ui.chkNoMovement)},
             .checkOrder = {"txtLWInactivityTimer", "txtMDInactivityTimer", "txtMovementInactivityTimer",
                            "txtLWWarningTimer", "txtMinVolLevel", "txtMaxVolLevel", "txtToneMinVolLevel",
                            "txtToneMaxVolLevel", "txtScramblerInvFreq"},
             .saveOrder = {"cboBoardOption", "cboTilt", "cboAudIndSelect", "txtLWInactivityTimer", "txtLWWarningTimer",
                           "txtMDInactivityTimer", "txtMovementInactivityTimer", "txtMinVolLevel", "txtMaxVolLevel",
                           "txtToneMinVolLevel", "txtToneMaxVolLevel", "txtScramblerInvFreq",
                           "chkGlobalEmergencyIndicator", "chkDoubleKeypressActivation", "chkEnhancedAudio",
                           "chkFlatAudio", "chkSearchAlert", "chkLWOnStartUp", "chkKeyPressSensing", "chkUseExtMic",
                           "chkManDown", "chkNoMovement", "chkDisplayEncryptionCode", "cboNoEncryptionCodes"}});
        Fields().OnClick(QStringLiteral("cboBoardOption"), [this] { boardOptionClicked(); });
        for (const char* rule : {"chkManDown", "chkNoMovement", "chkKeyPressSensing", "cboAudIndSelect"})
            Fields().OnClick(QString::fromLatin1(rule), [this] { SetFeatureSet(); });

        // The first tab's inputs take tab indexes 1 to 11, the second's 14 to 26.
        m_tabStops.controls = {{ui.chkGlobalEmergencyIndicator, 1}, {ui.chkUseExtMic, 2},
                               {ui.chkDoubleKeypressActivation, 3}, {ui.txtMinVolLevel, 4},
                               {ui.txtMaxVolLevel, 5},              {ui.chkEnhancedAudio, 6},
                               {ui.chkFlatAudio, 7},                {ui.txtScramblerInvFreq, 8},
                               {ui.cboAudIndSelect, 9},             {ui.txtToneMinVolLevel, 10},
                               {ui.txtToneMaxVolLevel, 11},         {ui.cboBoardOption, 14},
                               {ui.txtLWWarningTimer, 15},          {ui.chkKeyPressSensing, 16},
                               {ui.txtLWInactivityTimer, 17},       {ui.chkManDown, 18},
                               {ui.txtMDInactivityTimer, 19},       {ui.cboTilt, 20},
                               {ui.chkNoMovement, 21},              {ui.txtMovementInactivityTimer, 22},
                               {ui.chkLWOnStartUp, 23},             {ui.chkSearchAlert, 24},
                               {ui.cboNoEncryptionCodes, 25},       {ui.chkDisplayEncryptionCode, 26}};
        const app::TabStopRule second{.ranges = {{14, 26, true}}, .otherwise = false};
        m_tabStops.tabs = {{.ranges = {{1, 13, true}}, .otherwise = false}, second};
        connect(ui.GeneralSettingsTab, &QTabWidget::currentChanged, this, [this] { SetTabActions(); });
    }

    QTabWidget* TabStrip() const override { return ui.GeneralSettingsTab; }

protected:
    void Form_Load() override
    {
        m_loading = true;
        ConfigPage::Form_Load();
        m_loading = false;
    }

    void FillLists() override
    {
        ui.cboNoEncryptionCodes->clear();
        if (g_RadioModel == 14)
            ui.cboNoEncryptionCodes->addItem(QStringLiteral("1"));
        else
            ui.cboNoEncryptionCodes->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                               QStringLiteral("4")});
    }

    void LoadValues() override
    {
        LoadAudibleIndicatorNames();
        showStored();
    }

    void RevertValues() override
    {
        ui.grdToneVolumesGrid->CancelEdit();
        app::ReopenShared({&g_rsAudibleTone, QStringLiteral("SELECT * FROM AudibleToneTable")});
        showStored();
    }

    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("SetFeatureSet "), [this] {
            const QString board = ui.cboBoardOption->currentText();
            const bool encryption = board == word("Encryption");
            const bool manDown = board == word("Man Down");
            // On a KV4710 the code's box stays grey while its label follows
            // the board.
            app::EnableControls({ui.chkDisplayEncryptionCode}, encryption && g_RadioModel != 14);
            app::EnableControls({ui.cboNoEncryptionCodes, ui.lblDisplayActiveCode}, encryption);
            // The man-down and no-movement detections need the man-down board.
            quietly([&] {
                if (!manDown) {
                    ui.chkManDown->setChecked(false);
                    ui.chkNoMovement->setChecked(false);
                }
            });
            app::EnableControls({ui.chkManDown, ui.cboTilt, ui.txtMDInactivityTimer, ui.lblsec2, ui.chkNoMovement,
                                 ui.txtMovementInactivityTimer, ui.lblMin2},
                                manDown);
            // The lone worker starts at power-up and alerts a search only
            // when one of its detections is on.
            const bool loneWorker =
                ui.chkManDown->isChecked() || ui.chkNoMovement->isChecked() || ui.chkKeyPressSensing->isChecked();
            quietly([&] {
                if (!loneWorker) {
                    ui.chkLWOnStartUp->setChecked(false);
                    ui.chkSearchAlert->setChecked(false);
                }
            });
            app::EnableControls({ui.chkLWOnStartUp, ui.chkSearchAlert}, loneWorker);
            m_tones->ApplyMode();
        });
    }

    void SaveDataBody() override
    {
        if (!m_tones->CommitEdit()) {
            app::SetFormValid(false);
            return;
        }
        app::SetFormValid(true);
        if (!saveChecks()) {
            app::SetFormValid(false);
            return;
        }
        WriteValues();
        SetNodeImage(1);
    }

    // The settings and the tone table in one transaction: a write that
    // fails leaves both as they were.
    void WriteValues() override
    {
        plat::dao::InTransaction(app::PageDatabase(), [this] {
            Fields().SaveAll();
            m_tones->WriteTable(app::PageDatabase());
        });
        app::ReopenShared({&g_rsAudibleTone, QStringLiteral("SELECT * FROM AudibleToneTable")});
    }

private:
    void SetTabActions()
    {
        app::Trapped(QStringLiteral("General Options Form - SetTabActions"),
                     [this] { app::SetTabStops(m_tabStops, ui.GeneralSettingsTab->currentIndex()); });
    }

    // The controls from the stored settings (load and revert; no click
    // rule runs).
    void showStored()
    {
        ConfigPage::LoadValues();
        if (g_RadioModel != 14 && GetStaticData(QStringLiteral("txtNumberEncrypCodes")) == QLatin1String("X"))
            Fields().SetValue(QStringLiteral("cboNoEncryptionCodes"), QStringLiteral("4"));
        // The detections are shown only for the man-down board.
        if (GetStaticData(QStringLiteral("txtOptionBoardID")) != QLatin1String("1")) {
            ui.chkManDown->setChecked(false);
            ui.chkNoMovement->setChecked(false);
        }
        PopulateTonesList();
        if (m_tones->CurrentMode() == app::ToneVolumes::Mode::Radio)
            m_tones->UpdateGrid(ui.txtMinVolLevel->text(), ui.txtMaxVolLevel->text());
        else if (m_tones->CurrentMode() == app::ToneVolumes::Mode::All)
            m_tones->UpdateGrid(ui.txtToneMinVolLevel->text(), ui.txtToneMaxVolLevel->text());
        m_prevBoardOption = ui.cboBoardOption->currentText();
        SetTabActions();
    }

    // Leaving the encryption board unencrypts every channel marked for
    // encryption, once the user agrees; no other change touches them.
    void boardOptionClicked()
    {
        const QString chosen = ui.cboBoardOption->currentText();
        if (chosen != m_prevBoardOption && m_prevBoardOption == word("Encryption")) {
            const int answer = app::MsgBox(
                QStringLiteral(
                    "Any Channel's defined as having encryption applied will be reset to 'None'. Do you wish to continue?"),
                4 + 64);
            if (answer != plat::Answer::Yes) {
                quietly([this] { ui.cboBoardOption->setCurrentText(m_prevBoardOption); });
                SetFeatureSet();
                return;
            }
            app::Trapped(QStringLiteral("cboBoardOption_Click "), [] {
                app::PageDatabase().Execute(
                    QStringLiteral("UPDATE ChannelTable SET SecureMode = '0' WHERE SecureMode = '2'"));
                if (g_rsChannel)
                    g_rsChannel->Requery();
            });
        }
        SetFeatureSet();
        m_prevBoardOption = ui.cboBoardOption->currentText();
    }

    // The tone fields and the grid from the stored settings and the tone
    // table. Each tone takes its own record, looked up by its ident in
    // whatever order the records come; an all-tones record gives every row
    // the stored all-tones pair and the tone fields its own volumes.
    void PopulateTonesList()
    {
        app::Trapped(QStringLiteral("General Options - PopulateTonesList "), [this] {
            const auto stored = [](const char* key, const char* missing) {
                const QString v = GetStaticData(QString::fromLatin1(key));
                return v == QLatin1String("X") ? QString::fromLatin1(missing) : v;
            };
            const QString allMinimum = stored("txtToneMinVolLevel", "0");
            const QString allMaximum = stored("txtToneMaxVolLevel", "255");
            Fields().SetValue(QStringLiteral("txtToneMinVolLevel"), allMinimum);
            Fields().SetValue(QStringLiteral("txtToneMaxVolLevel"), allMaximum);
            if (const auto allRecord = m_tones->Populate(app::PageDatabase(), allMinimum, allMaximum)) {
                Fields().SetValue(QStringLiteral("txtToneMinVolLevel"), allRecord->first);
                Fields().SetValue(QStringLiteral("txtToneMaxVolLevel"), allRecord->second);
            }
        });
    }

    // The save's checks in order; the first that fails stops the save.
    bool saveChecks()
    {
        const auto field = [this](const char* name) {
            const QString control = QString::fromLatin1(name);
            if (Fields().CheckField(control))
                return true;
            if (QWidget* w = Fields().Control(control))
                w->setFocus();
            return false;
        };
        for (const char* name :
             {"txtLWInactivityTimer", "txtMDInactivityTimer", "txtMovementInactivityTimer", "txtLWWarningTimer"})
            if (!field(name))
                return false;
        return m_tones->SaveChecks(Fields(), ui.txtScramblerInvFreq);
    }

    Ui::frmGeneralSettings ui;
    std::unique_ptr<app::ToneVolumes> m_tones;
    app::TabStops m_tabStops;
    QString m_prevBoardOption;
    bool m_loading = false;
};

} // namespace

KV_PAGE(frmGeneralSettings)

} // namespace mavek
