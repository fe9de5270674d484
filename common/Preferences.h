#pragma once
// The Options dialog frmPreferences of the programming programs: the COM
// port of the programming cable (each port of the system tried by opening
// it), the interface-language button, the three web addresses and the
// Advanced button. OK checks that the chosen port opens, then stores the
// port and the changed addresses as shared settings; Escape anywhere in the
// dialog acts as OK; Cancel stores nothing. What differs between the
// programs (their serial control, message box, translation, failure
// reporter and location texts, the language change and what follows OK)
// comes in as a PreferencesSetup.

#include "common/Application.h"
#include "common/ProgramContext.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plat {
class MSComm;
}

namespace app {

class frmPreferences;

struct PreferencesSetup {
    // The serial control the ports are tried with, and how the program
    // closes it after a failed open (failures ignored).
    std::function<plat::MSComm&()> comm;
    std::function<void()> closePort;
    // The program's NLSFmt, NLSMsgBox (prompt, style) and window
    // translation (the program context's translator unless given).
    std::function<QString(const QString&, const QStringList&)> fmt;
    std::function<int(const QString&, int)> msgBox;
    std::function<void(QWidget*)> translate = TranslateProgramWindow;
    // Reports the failure being handled for the location text; called
    // inside the handler, so it may rethrow.
    std::function<void(const QString& location)> report;
    // Location texts of the handlers' traps.
    QString loadLocation = QStringLiteral("Preferences - Form Load");
    QString portCheckLocation = QStringLiteral("FormOptions");
    QString okLocation = QStringLiteral("Preferences - cmdOk_Click");
    QString cancelLocation = QStringLiteral("Preferences - cmdCancel_Click");
    QString keyLocation = QStringLiteral("Options Form_KeyPress ");
    // The configured port that does not open now is listed with
    // " (unavailable)" either way; set, it is also selected (OK then refuses
    // it); clear, the first port that opens is selected instead, and a list
    // holding only that port counts as no ports.
    bool selectUnavailableCurrent = false;
    // Load steps of the program: before the port list (after the captions
    // are translated) and before the addresses are filled.
    std::function<void(frmPreferences&)> beforePortList;
    std::function<void(frmPreferences&)> beforeAddresses;
    // The buttons the programs handle themselves (each runs in its own trap
    // where the program wants one).
    std::function<void(frmPreferences&)> selectLanguage;
    std::function<void(frmPreferences&)> advanced;
    std::function<void(frmPreferences&)> help;
    // After the port and the addresses are stored: further settings
    // written by OK, then what follows once the dialog has closed.
    std::function<void(frmPreferences&)> saveMore;
    std::function<void(frmPreferences&)> afterOk;
};

class frmPreferences : public QDialog, public LoadableForm {
    Q_OBJECT
public:
    explicit frmPreferences(PreferencesSetup setup, QWidget* parent = nullptr);

    void Load() override { Form_Load(); }
    void Form_Load();
    void LoadComPortList();
    // The check of the selected port (also OK's): it must open now. Sets
    // cancel when it does not ("Com Port unavailable.", or with a single
    // entry the list becomes "No COM Ports"); a disabled list passes.
    void cboComPort_Validate(bool& cancel);
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdAdvanced_Click();
    void cmdSelectLanguage_Click();

    // Whether the port opens now (the control is closed again either way).
    bool IsComPortAvailable(int32_t port);

    // The port the dialog has chosen; what OK stores.
    int32_t ChosenPort() const { return m_chosenPort; }

    const PreferencesSetup& Setup() const { return m_setup; }

    QGroupBox* fraLanguage = nullptr;
    QPushButton* cmdSelectLanguage = nullptr;
    QGroupBox* fraComPort = nullptr;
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
    // The dialog sees the keys before its controls: Escape acts as OK.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void noPortsLeft();
    void escape();
    QString fmt(const QString& text, const QStringList& args = {}) const;
    int msgBox(const QString& prompt, int style) const;
    void report(const QString& location) const;

    PreferencesSetup m_setup;
    int32_t m_chosenPort = 0;
};

// Writes a shared setting only when its stored text (or, never stored,
// the default's) differs from the value's text. True when it was written.
bool SaveSharedSettingIfChanged(const QString& name, const QVariant& value, const QVariant& def = kValueNotDefined);

} // namespace app
