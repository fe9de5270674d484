#pragma once
// The component's own window: port and baud-rate choice, the list of the
// configurations stored in the radio, the buttons, the current download and
// its progress, and a status bar of three panels (label, status text, baud
// rate). The download manager and the protocol write into it through the
// members below; the window also owns the serial-port control the port
// object drives.

#include "Protocol.h"

#include "platform/Serial.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class QCloseEvent;

namespace quelm {

class clsDLManager;
class colConfigurations;

// Text of a configuration's status code.
QString StatusText(const QString& statusCode);
// "Head" for RZAC..., "Torso" for RZAB..., else empty.
QString ConvertTargetHW(const QString& hardware);

class frmDownload : public QWidget, public IDownloadView {
    Q_OBJECT
public:
    static constexpr long kHelpContextId = 2368;
    // Column headers of the configuration list.
    static const QStringList& ColumnHeaders();

    explicit frmDownload(QWidget* owner = nullptr);
    ~frmDownload() override;

    // The window follows the manager's busy state: while the manager runs
    // anything (for a client, a queued task or this window) the buttons are
    // disabled and closing is refused.
    void SetDownLoadManager(clsDLManager* manager);
    clsDLManager* DownLoadManager() const { return m_manager; }

    // IDownloadView
    void StatusPanelStatus(const QString& text) override;
    void StatusPanelBaud(const QString& text) override;
    void FileNameTextBox(const QString& text) override;
    void ProgressBar(int value) override;
    void ResetProgessBar() override;
    void UpdateLabels(const colConfigurations& configurations) override;
    bool UIDisplay() const override { return m_uiDisplay; }
    QWidget* DialogOwner() override { return this; }

    void SetUIDisplay(bool on) { m_uiDisplay = on; }
    void StatusPanelTag(const QString& text);
    bool PortExists(const QString& port) const;
    void SetPortCombo(const QString& port);
    // Help of the window (the help button and F1).
    void ShowHelp();

    plat::MSComm comSerialPort;

    QLabel* Label1 = nullptr;
    QComboBox* cboPort = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cboBaudRate = nullptr;
    QCheckBox* chkAccessLevel = nullptr;
    QGroupBox* fraConfiguration = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QPushButton* cmdConfig = nullptr;
    QPushButton* cmdErase = nullptr;
    QPushButton* cmdDownload = nullptr;
    QPushButton* cmdSaveDetails = nullptr;
    QPushButton* cmdHelp = nullptr;
    QLabel* lblCurrentDownload = nullptr;
    QLineEdit* txtCurrentDownload = nullptr;
    QLabel* lblProgress = nullptr;
    QProgressBar* prgDownloadProgress = nullptr;
    QStatusBar* stsStatus = nullptr;
    // The three panels of the status bar.
    QLabel* panelLabel = nullptr;
    QLabel* panelStatus = nullptr;
    QLabel* panelBaud = nullptr;

    bool Busy() const;

    // Button operations: each runs one manager operation while the window
    // is busy (buttons disabled, closing refused).
    void cmdConfig_Click();
    void cmdErase_Click();
    // Chooses firmware files, loads them and downloads them; a download
    // that left files out shows them in the report dialog.
    void cmdDownload_Click();
    // Writes the configuration list to a file the user chooses.
    void cmdSaveDetails_Click();
    void ListView1_ItemClick(QTreeWidgetItem* item);
    void EnableButtons(bool enable);
    // The configuration list as comma-separated lines; false on a fault.
    bool WriteDetails(const QString& path);
    // 1|3| for marked items 1 and 3.
    QString MarkedPositions() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The open dialog: the chosen file text (one path, or the folder and the
    // names, each after a NUL), empty when cancelled or nothing was chosen.
    QString SelectDownloadFile();
    // The save dialog for the details; empty when cancelled or no name.
    QString SelectExportFile();
    void Load();
    void SetColumnWidths(const std::vector<int>& twips);

    clsDLManager* m_manager = nullptr;
    bool m_uiDisplay = false;
    bool m_busy = false;
};

} // namespace quelm
