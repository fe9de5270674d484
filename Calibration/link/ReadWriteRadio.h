#pragma once
// The modal window of one radio run over the programming-mode link: a read
// run (g_Operation 1) copies the radio's identity, band and calibration items
// into the radio image g_TempFilePath; a program run (g_Operation 2) writes
// the working data to the radio through the same file. The window starts the
// run 10 ms after it is shown and closes itself at the end; the outcome is in
// g_RadioRunFailed, g_CalChecksumError and g_CommTimeout.

#include "common/LinkWindows.h"
#include "data/IdentitySnapshot.h"
#include "platform/Wait.h"

#include <QDialog>

#include <memory>

class QFormLayout;
class QLabel;
class QProgressBar;
class QStatusBar;
class QTimer;
class QFile;

namespace vesko {

// The rows of the radio's identity that the radio windows show (the read and
// program window, the band update), in their order; the version row is
// captioned as its window has it.
struct IdentityLabels {
    QLabel*& type;
    QLabel*& model;
    QLabel*& band;
    QLabel*& productCode;
    QLabel*& databaseVersion;
    QLabel*& hardwareVersion;
    QLabel*& softwareVersion;
};
void AddIdentityRows(QWidget* owner, QFormLayout* form, const IdentityLabels& labels, const char* versionCaption);
// One captioned row of a label named name.
void AddLabelRow(QWidget* owner, QFormLayout* form, const char* caption, QLabel*& label, const char* name);

class frmReadWriteRadio : public QDialog {
public:
    explicit frmReadWriteRadio(QWidget* parent = nullptr);
    ~frmReadWriteRadio() override;

    // "Status Bar : " and the text, translated.
    void UpdateStatusBar(const QString& text);

    QLabel* lblType;
    QLabel* lblModel;
    QLabel* lblBand;
    QLabel* lblProductCode;
    QLabel* lblRadioDBVersion;
    QLabel* lblRadioHardwareVersion;
    QLabel* lblRadioSWVersion;
    QProgressBar* proReadRadio;
    QStatusBar* sbReadRadio;
    QTimer* timActivateReadWriteRadio;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // The run of g_Operation, as named steps (app::RunRadioSteps).
    void ReadWriteToRadio();
    app::RunStep openRun();
    app::RunStep identifyRadio();
    // A calibration database newer than the program knows is refused.
    static app::RunStep admitRadio();
    app::RunStep readRadio();
    app::RunStep programRadio();
    // "^" half a second after the last item.
    static app::RunStep closeRun();
    // Done: the window unloads, the run completed; Refused: "^" unless the
    // radio stopped answering, and the run fails; Stopped: no "^"; Failed (a
    // failure reported): the image closed and the run fails.
    void end(app::RunStep how);
    bool CheckDataFile();
    bool WriteItems();
    bool ReadCalibrationItem();
    void fail(bool sendCaret);
    void unload();
    void showLabels();

    QFile* m_file = nullptr;
    IdentitySnapshot m_before;
    std::unique_ptr<plat::TimerOnTime> m_startOnTime;
    bool m_completed = false;
    bool m_unloaded = false;
};

// Shows the run window modally for g_Operation. A run that does not
// complete leaves the radio's identity, the data's source, the current file
// name and the working data's product code as they were before it.
void RunReadWriteRadio(QWidget* parent = nullptr);
// A read run and the load of the radio image it wrote into the working
// data. True when both completed; otherwise the working data and the
// identity are as they were before the run (a refused image is reported by
// the reader).
bool ReadRadioIntoWorkingData(QWidget* parent = nullptr);

} // namespace vesko
