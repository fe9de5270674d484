#pragma once
// The preferences dialog frmPreferences ("Options"): the COM port of the
// radio link (only the ports that exist and open now, the configured one
// listed and marked when busy), the language of the user interface and the
// three web addresses, stored as the suite's shared settings. The Options
// command shows it until the chosen port opens or the user gives up.

#include <QDialog>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vesko {

// What a language change reaches beyond the dialog: the frame window's
// caption, the page tree and the frame's New command (the default data
// loaded again when the dialog closes). Unset hooks do nothing.
struct PreferencesHooks {
    std::function<void(const QString& caption)> setFrameCaption;
    std::function<void()> updateTreeView;
    std::function<void()> reloadDefaultData;
};

class frmPreferences : public QDialog {
public:
    static constexpr int kHelpContext = 100005;

    explicit frmPreferences(PreferencesHooks hooks = {}, QWidget* parent = nullptr);

    // Lays out the frames: address frames without a label text hidden, the
    // language frame only in a program of several languages; the visible
    // frames stacked from 300 twips down, 150 twips apart.
    void AlignControls();
    // The check of the selected port (also OK's): it must open now. False
    // refuses: "Com Port unavailable.", or with a single entry the list
    // becomes "No COM Ports".
    bool cboComPort_Validate();

    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdSelectLanguage_Click();

    // The port the dialog has chosen; what OK stores.
    int ChosenPort() const { return m_lngComPort; }
    bool LanguageChanged() const { return m_blnLanguageChanged; }

    QGroupBox* fraComPorts;
    QComboBox* cboComPort;
    QGroupBox* fraLanguage;
    QPushButton* cmdSelectLanguage;
    QGroupBox* fraWWW;
    QGroupBox* fraHomePage;
    QLineEdit* txtHomePage;
    QLabel* lblHomePage;
    QGroupBox* fraSupportPage;
    QLineEdit* txtSupport;
    QLabel* lblSupport;
    QGroupBox* fraUpgradePage;
    QLineEdit* txtApplicationUpgrade;
    QLabel* lblApplicationUpgrade;
    QGroupBox* fraButtons;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

    // Twips of a control's top and bottom in its parent.
    static int TopTwips(const QWidget* w);
    static int GetControlBottom(const QWidget* w);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void Form_Load();
    void LoadComPortList();
    bool IsComPortAvailable(int port);
    void LoadWebAddresses();
    void noPorts();
    QGroupBox* ArrangeFrames(const std::vector<QGroupBox*>& frames);

    PreferencesHooks m_hooks;
    int m_lngComPort = 0;
    bool m_blnLanguageChanged = false;
    bool m_unloaded = false;
};

// The Options command: the preferences again after every close until the
// port opens (InitComms without its message). Cancel, or a close while the
// PC has no COM port, ends the loop with the port closed. True when the
// port opened.
bool ShowOptions(QWidget* parent, const PreferencesHooks& hooks = {});

} // namespace vesko
