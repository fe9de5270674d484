#pragma once
// The trunked radio interrogation window: reads the attached radio's
// identity, band and serial numbers and shows them, changing nothing in the
// configuration or the program's identity of the last run. The radio stays
// in programming mode while the window shows its result and is released
// when the window unloads.

#include "link/RadioIdentity.h"

#include <QDialog>
#include <QString>

#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace ralun {

class frmRadioInterrogation : public QDialog {
    Q_OBJECT
public:
    struct Identity : TrunkedRadioIdentity {
        QString radioSerialNumber;
        QString cbSerialNumber;
        int16_t bandIndex = 0;
    };

    explicit frmRadioInterrogation(QWidget* parent = nullptr);
    ~frmRadioInterrogation() override;

    void Form_Load();
    void Form_Activate();
    bool InterrogateRadio();
    bool ProcessRadioItemZero(const QString& data);
    void ProcessRadioSerialNumber(const QString& reply);
    void ProcessCBSerialNumber(const QString& reply);
    void ShowStatus(const QString& text);
    void CloseInterrogation();
    void cmdOK_Click();
    void Form_Unload();

    const Identity& RadioIdentity() const { return m_identity; }
    QString StatusText() const;
    bool Activated() const { return m_activated; }

    QPushButton* cmdOK = nullptr;
    QProgressBar* prgReadRadio = nullptr;
    QStatusBar* sbRadioInterrogation = nullptr;
    QLabel* lblModel = nullptr;
    QLabel* lblProductCode = nullptr;
    QLabel* lblBand = nullptr;
    QLabel* lblRadioSWVersion = nullptr;
    QLabel* lblRadioHardwareVersion = nullptr;
    QLabel* lblRadioDBVersion = nullptr;
    QLabel* lblType = nullptr;
    QLabel* lblRSN = nullptr;
    QLabel* lblCBSN = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Identity m_identity;
    QLabel* m_statusPanel = nullptr;
    bool m_activated = false;
    bool m_activateQueued = false;
    bool m_unloaded = false;
};

// The frame window's Interrogate command's part: g_Operation 4, the window
// modal until the user closes it or it closes itself.
void ShowRadioInterrogation();

} // namespace ralun
