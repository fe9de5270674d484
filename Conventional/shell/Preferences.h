#pragma once
// The preferences dialog frmPreferences ("Options"): the COM port of the
// radio (each port of the system tried by opening it), the interface
// language and the three web addresses; Advanced opens the advanced options.

#include "common/Application.h"

#include <QDialog>

#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mavek {

class frmPreferences : public QDialog, public app::LoadableForm {
    Q_OBJECT
public:
    explicit frmPreferences(QWidget* parent = nullptr);

    void Load() override { Form_Load(); }
    void Form_Load();
    void LoadComPortList();
    void cboComPort_Validate(bool& cancel);
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdAdvanced_Click();
    void cmdSelectLanguage_Click();

    static bool IsComPortAvailable(int32_t port);

    int32_t ChosenPort() const { return m_chosenPort; }

    QGroupBox* Frame2 = nullptr;
    QPushButton* cmdSelectLanguage = nullptr;
    QGroupBox* Frame1 = nullptr;
    QComboBox* cboComPort = nullptr;
    QGroupBox* fraWWW = nullptr;
    QGroupBox* fraHomePage = nullptr;
    QLabel* lblHomePage = nullptr;
    QLineEdit* txtHomePage = nullptr;
    QGroupBox* fraSupportPage = nullptr;
    QLabel* lblSupport = nullptr;
    QLineEdit* txtSupport = nullptr;
    QGroupBox* fraUpgradePage = nullptr;
    QLabel* lblApplicationUpgrade = nullptr;
    QLineEdit* txtApplicationUpgrade = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdAdvanced = nullptr;

protected:
    // Form_KeyDown: Escape saves as OK does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void noPortsLeft();

    int32_t m_chosenPort = 0;
};

} // namespace mavek
