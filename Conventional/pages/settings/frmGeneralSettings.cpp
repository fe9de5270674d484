// General options page: audio set-up, emergency options, the option board
// and its settings, the lone-worker functions, and the volumes of the
// audible-indicator tones (one pair for all tones, or a pair per tone in
// the tone grid, written to AudibleToneTable).
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "pagefunc/CommonFunc.h"
#include "platform/Dao.h"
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
constexpr int kAllTones = 255;
// Grid columns.
constexpr int kId = 0;
constexpr int kMinimum = 2;
constexpr int kMaximum = 3;

const QString kVolumePair = QStringLiteral("Minimum volume level cannot exceed the Maximum volume level");
const QString kTonePair = QStringLiteral("Minimum Tone Volume cannot exceed the Maximum Tone Volume");

// Row r of the grid holds tone r up to 15 and tone r + 1 from 16 on: there
// is no tone 16.
int toneOfRow(int row) { return row <= 15 ? row : row + 1; }

QString word(const char* english) { return app::Tr(QString::fromLatin1(english)); }

class frmGeneralSettings : public ConfigPage {
public:
    frmGeneralSettings()
        : ConfigPage("frmGeneralSettings")
    {
        ui.setupUi(this);
        const auto check = [](QWidget* w, QString key = {}) {
            return app::Field(w, {.key = std::move(key), .kind = FieldKind::Check});
        };
        const auto numeric = [](QWidget* w, const char* minimum, const char* maximum,
                                bool (*validator)(const QString&, bool)) {
            return app::Field(w, {.filter = CheckForNumericKeys,
                                  .hint = app::FieldHint{QString::fromLatin1(minimum), QString::fromLatin1(maximum), {}},
                                  .check = app::Checked(validator)});
        };
        // The volume pairs are checked on leaving either field of a pair;
        // the save checks each pair once, after both fields.
        const auto volume = [this, numeric](QWidget* w, QLineEdit* minimum, QLineEdit* maximum, const QString& message,
                                            std::function<void()> accepted) {
            app::FieldSpec f = numeric(w, "0", "255", ValidateVolumeLevel);
            f.check = [=, this](QString& text) {
                if (!ValidateVolumeLevel(text, true))
                    return false;
                if (m_saving)
                    return true;
                const int low = (w == minimum ? text : minimum->text()).toInt();
                const int high = (w == maximum ? text : maximum->text()).toInt();
                if (low > high) {
                    app::MsgBox(message, 48);
                    return false;
                }
                accepted();
                return true;
            };
            return f;
        };
        const auto radioLevelsLeft = [this] {
            if (!m_loading && selection() == word("Radio"))
                UpdateGrid(ui.txtMinVolLevel->text(), ui.txtMaxVolLevel->text());
        };
        const auto toneLevelsLeft = [this] {
            if (!m_loading)
                UpdateGrid(ui.txtToneMinVolLevel->text(), ui.txtToneMaxVolLevel->text());
        };
        const auto list = [](QWidget* w, QString key, FieldKind kind, QStringList items) {
            return app::Field(w, {.key = std::move(key), .kind = kind, .items = std::move(items)});
        };
        BindFields(
            {.fields = {list(ui.cboAudIndSelect, {}, FieldKind::ListText, {"Radio", "All", "Individual"}),
                        volume(ui.txtToneMinVolLevel, ui.txtToneMinVolLevel, ui.txtToneMaxVolLevel, kTonePair, toneLevelsLeft),
                        volume(ui.txtToneMaxVolLevel, ui.txtToneMinVolLevel, ui.txtToneMaxVolLevel, kTonePair, toneLevelsLeft),
                        list(ui.cboTilt, QStringLiteral("txtTiltAngleCode"), FieldKind::ListCode, {"30", "45", "60"}),
                        // Its items depend on the model (FillLists).
                        list(ui.cboNoEncryptionCodes, QStringLiteral("txtNumberEncrypCodes"), FieldKind::ListText, {}),
                        numeric(ui.txtLWWarningTimer, "15", "240", ValidateFormLWWarningTimer),
                        numeric(ui.txtLWInactivityTimer, "1", "60", ValidateFormInactivityTimer),
                        numeric(ui.txtMDInactivityTimer, "1", "60", ValidateFormInactivityTimer),
                        numeric(ui.txtMovementInactivityTimer, "1", "60", ValidateFormInactivityTimer),
                        numeric(ui.txtScramblerInvFreq, "2800", "3333", ValidateScramblerFrequency),
                        volume(ui.txtMinVolLevel, ui.txtMinVolLevel, ui.txtMaxVolLevel, kVolumePair, radioLevelsLeft),
                        volume(ui.txtMaxVolLevel, ui.txtMinVolLevel, ui.txtMaxVolLevel, kVolumePair, radioLevelsLeft),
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

        // The tone grid: an array of the 37 tones; only the volumes are edited.
        const auto volumeColumn = [](const char* caption) {
            return app::GridColumn{.caption = QString::fromLatin1(caption), .maxLength = 3, .filter = CheckForNumericKeys};
        };
        m_tones = std::make_unique<app::ArrayGridModel>(std::vector<app::GridColumn>{
            {.caption = QStringLiteral("ID"), .locked = true},
            {.caption = QStringLiteral("Tone"), .locked = true},
            volumeColumn("Minimum"),
            volumeColumn("Maximum")});
        ui.grdToneVolumesGrid->SetGridModel(m_tones.get());
        app::SetPageCellCheck(
            *ui.grdToneVolumesGrid,
            [this](int row, int column, const QString&, QString& text) { return checkCell(row, column, text); },
            QStringLiteral("grdToneVolumesGrid_BeforeColUpdate "));
        connect(ui.cmdRadioSettings, &QPushButton::clicked, this,
                [this] { UpdateGrid(ui.txtMinVolLevel->text(), ui.txtMaxVolLevel->text()); });
        connect(ui.cmdFactDef, &QPushButton::clicked, this,
                [this] { UpdateGrid(QStringLiteral("0"), QStringLiteral("255")); });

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
            toneSelectionRule();
        });
    }

    void SaveDataBody() override
    {
        app::KitGrid* grid = ui.grdToneVolumesGrid;
        if (grid->IsEditing()) {
            g_GridInvalid = false;
            if (!grid->EndEdit() || g_GridInvalid) {
                app::SetFormValid(false);
                return;
            }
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
        app::InTransaction(app::PageDatabase(), [this] {
            Fields().SaveAll();
            writeToneTable();
        });
        app::ReopenShared({&g_rsAudibleTone, QStringLiteral("SELECT * FROM AudibleToneTable")});
    }

private:
    QString selection() const { return ui.cboAudIndSelect->currentText(); }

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
        if (selection() == word("Radio"))
            UpdateGrid(ui.txtMinVolLevel->text(), ui.txtMaxVolLevel->text());
        else if (selection() == word("All"))
            UpdateGrid(ui.txtToneMinVolLevel->text(), ui.txtToneMaxVolLevel->text());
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

    // The tone part of the feature set: what the selection enables, and the
    // volumes the grid then shows.
    void toneSelectionRule()
    {
        const bool all = selection() == word("All");
        const bool individual = selection() == word("Individual");
        ui.grdToneVolumesGrid->setEnabled(individual);
        app::EnableControls({ui.txtToneMinVolLevel, ui.txtToneMaxVolLevel}, all);
        app::EnableControls({ui.cmdFactDef, ui.cmdRadioSettings}, individual);
        if (m_loading || individual)
            return;
        if (all)
            UpdateGrid(ui.txtToneMinVolLevel->text(), ui.txtToneMaxVolLevel->text());
        else
            UpdateGrid(ui.txtMinVolLevel->text(), ui.txtMaxVolLevel->text());
    }

    void setCaptions()
    {
        int column = 0;
        for (const char* caption : {"ID", "Tone", "Minimum", "Maximum"})
            m_tones->SetCaption(column++, word(caption));
    }

    // Every tone with this pair.
    void UpdateGrid(const QString& minimum, const QString& maximum)
    {
        app::Trapped(QStringLiteral("General Options - UpdateGrid"), [&] {
            std::vector<std::pair<QString, QString>> pairs(kToneRows, {minimum, maximum});
            fillGrid(pairs);
        });
    }

    void fillGrid(const std::vector<std::pair<QString, QString>>& pairs)
    {
        setCaptions();
        m_tones->Clear();
        m_tones->Resize(kToneRows);
        for (int r = 1; r <= kToneRows; ++r) {
            const int tone = toneOfRow(r);
            m_tones->SetCell(r, kId, QString::number(tone));
            m_tones->SetCell(r, 1, g_AudibleIndicatorNames[static_cast<size_t>(tone)]);
            m_tones->SetCell(r, kMinimum, pairs[static_cast<size_t>(r - 1)].first);
            m_tones->SetCell(r, kMaximum, pairs[static_cast<size_t>(r - 1)].second);
        }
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
            std::vector<std::pair<QString, QString>> pairs(kToneRows, {QStringLiteral("0"), QStringLiteral("255")});
            std::optional<std::pair<QString, QString>> allRecord;
            auto rs = app::PageDatabase().OpenRecordset(QStringLiteral("SELECT * FROM AudibleToneTable ORDER BY rowid"),
                                                        plat::dao::Snapshot);
            std::vector<bool> seen(kToneRows, false);
            for (; !rs->Eof(); rs->MoveNext()) {
                const int tone = rs->Field(QStringLiteral("ToneID")).toInt();
                const std::pair<QString, QString> pair{rs->Field(QStringLiteral("MinimumVolume")).toString(),
                                                       rs->Field(QStringLiteral("MaximumVolume")).toString()};
                if (tone == kAllTones) {
                    if (!allRecord)
                        allRecord = pair;
                    continue;
                }
                const int row = tone <= 15 ? tone : tone - 1;
                if (tone < 1 || tone == 16 || row > kToneRows || seen[static_cast<size_t>(row - 1)])
                    continue;
                seen[static_cast<size_t>(row - 1)] = true;
                pairs[static_cast<size_t>(row - 1)] = pair;
            }
            if (allRecord) {
                pairs.assign(kToneRows, {QString::number(allMinimum.toInt()), QString::number(allMaximum.toInt())});
                Fields().SetValue(QStringLiteral("txtToneMinVolLevel"), allRecord->first);
                Fields().SetValue(QStringLiteral("txtToneMaxVolLevel"), allRecord->second);
            }
            fillGrid(pairs);
        });
    }

    // A volume cell (rows of the view from 0): in range, and its row's
    // minimum not above its maximum.
    bool checkCell(int row, int column, QString& text)
    {
        if (!ValidateVolumeLevel(text, true))
            return false;
        if (column != kMinimum && column != kMaximum)
            return true;
        const int r = row + 1;
        const int low = (column == kMinimum ? text : m_tones->Cell(r, kMinimum)).toInt();
        const int high = (column == kMaximum ? text : m_tones->Cell(r, kMaximum)).toInt();
        if (low > high) {
            app::MsgBox(kTonePair, 48);
            return false;
        }
        return true;
    }

    bool ValidateToneVolumes()
    {
        for (int r = 1; r <= m_tones->LastRow(); ++r) {
            if (m_tones->Cell(r, kMinimum).toInt() > m_tones->Cell(r, kMaximum).toInt()) {
                app::MsgBox(kTonePair, 48);
                ui.grdToneVolumesGrid->setFocus();
                return false;
            }
        }
        return true;
    }

    // The save's checks in order; the first that fails stops the save.
    bool saveChecks()
    {
        struct Saving {
            bool& flag;
            explicit Saving(bool& f)
                : flag(f)
            {
                flag = true;
            }
            ~Saving() { flag = false; }
        } saving(m_saving);
        const auto field = [this](const char* name) {
            const QString control = QString::fromLatin1(name);
            if (Fields().CheckField(control))
                return true;
            if (QWidget* w = Fields().Control(control))
                w->setFocus();
            return false;
        };
        const auto pair = [](QLineEdit* minimum, QLineEdit* maximum, const QString& message) {
            if (minimum->text().toInt() <= maximum->text().toInt())
                return true;
            maximum->setFocus();
            app::MsgBox(message, 48);
            return false;
        };
        for (const char* name : {"txtLWInactivityTimer", "txtMDInactivityTimer", "txtMovementInactivityTimer",
                                 "txtLWWarningTimer", "txtMinVolLevel", "txtMaxVolLevel"})
            if (!field(name))
                return false;
        if (!pair(ui.txtMinVolLevel, ui.txtMaxVolLevel, kVolumePair))
            return false;
        if (!field("txtToneMinVolLevel") || !field("txtToneMaxVolLevel"))
            return false;
        if (!pair(ui.txtToneMinVolLevel, ui.txtToneMaxVolLevel, kTonePair))
            return false;
        return field("txtScramblerInvFreq") && ValidateToneVolumes();
    }

    // Inside the save's transaction.
    void writeToneTable()
    {
        plat::dao::Database& db = app::PageDatabase();
        db.Execute(QStringLiteral("DELETE FROM AudibleToneTable"));
        const QString insert =
            QStringLiteral("INSERT INTO AudibleToneTable (ToneID, MinimumVolume, MaximumVolume) VALUES (?, ?, ?)");
        if (selection() == word("All")) {
            db.Execute(insert, {kAllTones, ui.txtToneMinVolLevel->text(), ui.txtToneMaxVolLevel->text()});
        } else if (selection() == word("Individual")) {
            for (int r = 1; r <= m_tones->LastRow(); ++r)
                db.Execute(insert, {m_tones->Cell(r, kId), m_tones->Cell(r, kMinimum), m_tones->Cell(r, kMaximum)});
        }
    }

    Ui::frmGeneralSettings ui;
    std::unique_ptr<app::ArrayGridModel> m_tones;
    app::TabStops m_tabStops;
    QString m_prevBoardOption;
    bool m_loading = false;
    bool m_saving = false;
};

} // namespace

KV_PAGE(frmGeneralSettings)

} // namespace mavek
