#pragma once
// The band update: the frame's Update Band command and its window
// "Frequency Band Update", which reads the attached radio's identity in
// programming mode, offers the bands a radio can be changed to, writes the
// new band item, reads it back, and then resets the working data to the
// default data with the new band's calibration frequencies and programs the
// radio with them.

#include <QDialog>
#include <QStringList>

#include <cstdint>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace vesko {

// The bands a radio can be changed to, in the order of the list.
const QStringList& UpdateBandChoices();

class frmRadioInterrogation : public QDialog {
    Q_OBJECT
public:
    explicit frmRadioInterrogation(QWidget* parent = nullptr);
    ~frmRadioInterrogation() override;

    // The first activation reads the radio and shows what it read (it closes
    // the window when the read fails); later activations do nothing.
    void Form_Activate();
    void cmdBandUpdate_Click();
    void cmdExit_Click();
    void cmdOK_Click();

    // The radio as this window read it.
    struct Radio {
        QString serialNumber;
        QString databaseVersion;
        QString hardwareVersion;
        QString firmwareVersion;
        QString productCode;
        int32_t bandIndex = 0;
        int32_t modelId = 0;
        int32_t tier = 0;
        int32_t productType = 0;
    };
    const Radio& RadioRead() const { return m_radio; }
    // True once the window has closed.
    bool Unloaded() const { return m_unloaded; }

    QLabel* lblType = nullptr;
    QLabel* lblModel = nullptr;
    QLabel* lblBand = nullptr;
    QLabel* lblProductCode = nullptr;
    QLabel* lblRadioDBVersion = nullptr;
    QLabel* lblRadioHardwareVersion = nullptr;
    QLabel* lblRadioSWVersion = nullptr;
    QLabel* lblRSN = nullptr;
    QLabel* lblCBSN = nullptr;
    QLabel* lblBandType = nullptr;
    QComboBox* cboBand = nullptr;
    QPushButton* cmdBandUpdate = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdOK = nullptr;
    QProgressBar* prgReadRadio = nullptr;
    QStatusBar* sbRadioInterrogation = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool ReadRadio();
    // Asks for an item (command "rNN\r") and takes its reply into data;
    // false, the item named, for a reply the window cannot use.
    bool readItem(const char* command, QString& data);
    // Takes the band item's data as the band the radio holds (its product
    // code, band index and the Band label); a band this program does not
    // know is refused with a message, and nothing is taken.
    bool takeBand(const QString& data);
    bool ProcessRecordZero(const QString& itemZeroData);
    void ProcessRadioSerialNumber(const QString& data);
    bool UpdateBand();
    // The status of an update that did not end with the band chosen; False.
    bool notUpdated();
    void LoadDefaultDB();
    void ShowStatus(const QString& text);
    void CloseAndExit();
    void Form_Unload();
    // Record 40 for trunked radios and from database version 101, else 2A.
    bool newNumbering() const;

    Radio m_radio;
    bool m_activated = false;
    bool m_unloaded = false;
};

// The frame's Update Band command: the open page closed, the question, the
// window shown modally with g_Operation 5, then the default page.
void mnuUpdateBand_Click();

} // namespace vesko
