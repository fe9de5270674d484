#pragma once
// The advanced options dialog frmAdvancedOptions: the shared start-up and
// safety settings (mode question at start, the start mode or keeping the
// mode of the last run, the lose-data questions, highlighting of factory
// fields). Nothing changes before OK.

#include "common/Application.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace mavek {

class frmAdvancedOptions : public QDialog, public app::LoadableForm {
    Q_OBJECT
public:
    explicit frmAdvancedOptions(QWidget* parent = nullptr);

    void Load() override { Form_Load(); }
    void Form_Load();
    void chkSelectMode_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    // The stored keyword of the start mode shown in the combo box.
    QString DefaultModeKeyword() const;

    QCheckBox* chkHighlight = nullptr;
    QLabel* lblHighlight = nullptr;
    QCheckBox* chkLoseData = nullptr;
    QLabel* lblPromptLoseData = nullptr;
    QGroupBox* frmStartup = nullptr;
    QCheckBox* chkSelectMode = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblDefaultMode = nullptr;
    QComboBox* cboDefaultMode = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
};

} // namespace mavek
