// General options page: the radio-wide audio set-up, the volumes of the
// audible indicators (the radio's limits, one pair for all, or a pair per
// indicator in the tone grid, written to AudibleToneData) and the option
// board with its encryption settings. It applies to every network.
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "common/ToneVolumes.h"
#include "func/PageFunc.h"
#include "data/ReferenceTables.h"
#include "platform/Dao.h"
#include "ui_frmGeneralSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

#include <memory>

namespace ralun {

namespace {

using app::FieldKind;

constexpr int kIndicators = 42;

const app::SharedRecords kToneRecords{&g_rsAudibleToneData, QStringLiteral("SELECT * FROM AudibleToneData")};

class frmGeneralSettings : public ConfigPage {
public:
    frmGeneralSettings()
        : ConfigPage()
    {
        ui.setupUi(this);
        // One grid row per indicator event, its tone number the row's.
        m_tones = std::make_unique<app::ToneVolumes>(
            app::ToneVolumeSetup{
                .rows = kIndicators,
                .toneOfRow = [](int row) { return row; },
                .toneName = [](int tone) { return g_AudibleIndicatorNames[static_cast<size_t>(tone - 1)]; },
                .table = QStringLiteral("AudibleToneData"),
                // An empty or non-numeric text: "Field must contain a numeric value."
                .validateVolume = NumericRange(0, 255),
                .numericKeys = NumericKey,
                .page = this,
                .rowsShown = 10},
            m_loading);
        const auto check = [](QWidget* w, const char* key) {
            return app::Field(w, {.key = QString::fromLatin1(key), .kind = FieldKind::Check});
        };
        // The text fields' handlers name the page, the handler and a blank.
        const auto textHandlers = [](QWidget* w) {
            return app::HandlerNames(QStringLiteral("General Options "), w->objectName(), QStringLiteral(" "));
        };
        const auto volume = [this, textHandlers](QLineEdit* w, const char* key) {
            app::FieldSpec f = m_tones->VolumeField(w, QString::fromLatin1(key));
            f.typedLength = 3;
            f.location = textHandlers(w);
            return f;
        };
        const auto list = [](QWidget* w, const char* key, FieldKind kind, QStringList items) {
            return app::Field(w, {.key = QString::fromLatin1(key),
                                  .kind = kind,
                                  .filter = app::RefuseTyping([] { QApplication::beep(); }),
                                  .items = std::move(items)});
        };
        BindRowFields(
            {.fields = {check(ui.chkUseExtMic, "UseExtMic"), volume(ui.txtMinVolLevel, "MinVolumeLevel"),
                        volume(ui.txtMaxVolLevel, "MaxVolumeLevel"), check(ui.chkEnhancedAudio, "EnhancedAudio"),
                        check(ui.chkFlatAudio, "FlatAudio"),
                        app::NumericField(ui.txtScramblerInvFreq, Numeric(), {2800, 3333},
                                   {.key = QStringLiteral("ScramblerFrequency"),
                                    .typedLength = 4,
                                    .location = textHandlers(ui.txtScramblerInvFreq)}),
                        list(ui.cboAudIndSelect, "AudIndSelect", FieldKind::ListText, {"Radio", "All", "Individual"}),
                        volume(ui.txtToneMinVolLevel, "MinToneVolume"), volume(ui.txtToneMaxVolLevel, "MaxToneVolume"),
                        // "1" the man-down board, "2" the encryption board,
                        // anything else none (saved as "0").
                        list(ui.cboBoardOption, "BoardOption", FieldKind::ListCode, {"None", "Man Down", "Encryption"}),
                        list(ui.cboNoEncryptionCodes, "NumEncryptionCodes", FieldKind::ListText, {"1", "2", "3", "4"}),
                        check(ui.chkDisplayEncryptionCode, "DisplayEncryptionCode")}},
            CommonRow());
        for (const char* rule : {"cboAudIndSelect", "cboBoardOption"})
            Fields().OnClick(QString::fromLatin1(rule), [this] { SetFeatureSet(); });

        // The Tab key moves among the shown tab's fields only: the Audio
        // tab's have tab indexes up to 11, the Option Boards tab's 12 to 14.
        m_tabStops.controls = {{ui.chkUseExtMic, 0},         {ui.txtMinVolLevel, 1},     {ui.txtMaxVolLevel, 2},
                               {ui.chkEnhancedAudio, 3},     {ui.chkFlatAudio, 4},       {ui.txtScramblerInvFreq, 5},
                               {ui.cboAudIndSelect, 6},      {ui.txtToneMinVolLevel, 7}, {ui.txtToneMaxVolLevel, 8},
                               {ui.cboBoardOption, 12},      {ui.cboNoEncryptionCodes, 13},
                               {ui.chkDisplayEncryptionCode, 14}};
        m_tabStops.tabs = {{.ranges = {{0, 11, true}}, .otherwise = false},
                           {.ranges = {{12, 14, true}}, .otherwise = false}};
        connect(ui.GeneralSettingsTab, &QTabWidget::currentChanged, this, [this] { SetTabActions(); });
    }

protected:
    void Form_Load() override
    {
        m_loading = true;
        const auto loading = qScopeGuard([this] { m_loading = false; });
        ConfigPage::Form_Load();
    }

    // The grid from the tone table, then the fields from CommonData.
    void LoadValues() override
    {
        LoadAudibleIndicatorNames();
        PopulateTonesList();
        ConfigPage::LoadValues();
        SetTabActions();
    }

    // The tone table as it stands and the settings of the last save (or of
    // the opening).
    void RevertValues() override
    {
        ui.grdToneVolumesGrid->CancelEdit();
        app::ReopenShared(kToneRecords);
        PopulateTonesList();
        ConfigPage::RevertValues();
        SetTabActions();
    }
    void RevertBody() override
    {
        m_loading = true;
        const auto loading = qScopeGuard([this] { m_loading = false; });
        ConfigPage::RevertBody();
    }

    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("SetFeatureSet "), [this] {
            app::EnableControls({ui.cboNoEncryptionCodes, ui.chkDisplayEncryptionCode},
                                ui.cboBoardOption->currentText() == app::Tr(QStringLiteral("Encryption")));
            m_tones->ApplyMode();
        });
    }

    // The first check that fails stops the save; the settings and the tone
    // table are written in one transaction.
    void SaveDataBody() override
    {
        if (!m_tones->CommitEdit() || !m_tones->SaveChecks(Fields(), ui.txtScramblerInvFreq)) {
            app::SetFormValid(false);
            return;
        }
        app::SetFormValid(true);
        WriteValues();
        app::ReopenShared(kToneRecords);
        SetNodeImage(1);
    }
    void WriteRowExtras(plat::dao::Recordset&) override { m_tones->WriteTable(app::PageDatabase()); }

private:
    void SetTabActions()
    {
        app::Trapped(QStringLiteral("General Options Form - SetTabActions"),
                     [this] { app::SetTabStops(m_tabStops, ui.GeneralSettingsTab->currentIndex()); });
    }

    // Rows without a record of their own show "0" and "255"; an "All"
    // record gives every row the stored pair of "All".
    void PopulateTonesList()
    {
        app::Trapped(QStringLiteral("General Options - PopulateTonesList "), [this] {
            plat::dao::Recordset& common = Row();
            m_tones->Populate(app::PageDatabase(), common.Field(QStringLiteral("MinToneVolume")).toString(),
                              common.Field(QStringLiteral("MaxToneVolume")).toString());
        });
    }

    Ui::frmGeneralSettings ui;
    std::unique_ptr<app::ToneVolumes> m_tones;
    app::TabStops m_tabStops;
    bool m_loading = false;
};

} // namespace

KV_PAGE(frmGeneralSettings)

} // namespace ralun
