#pragma once
// The radio interrogation window: reads the attached radio's identity, band
// and serial numbers and shows them, without touching the working database,
// the radio's configuration or the program-wide identity. The radio stays
// in programming mode while the window shows its result and is released
// when the window closes.

#include "common/LinkWindows.h"

#include <QString>

#include <cstdint>

namespace mavek {

// The suite's interrogation window (common/LinkWindows.h) with this
// program's rows, OK hidden while the radio is asked, and its interrogation.
class frmRadioInterrogation : public app::InterrogationWindow {
    Q_OBJECT
public:
    // The window's own identity fields.
    struct Identity {
        QString radioSerialNumber;
        QString cbSerialNumber;
        QString databaseVersion;
        QString radioVersion;
        QString firmwareVersion;
        QString productCode;
        int32_t tier = 0;
        int16_t bandIndex = 0;
        int32_t modelId = 0;
        int16_t radioType = 0;
    };

    explicit frmRadioInterrogation(QWidget* parent = nullptr);
    ~frmRadioInterrogation() override;

    // The Activate event: runs the interrogation (once) and shows the result.
    void frmRadioInterrogation_Activate() { Form_Activate(); }
    // True when every step succeeded; the radio then stays in programming
    // mode and the port open.
    bool ReadRadioIdentity();
    bool DecodeRadioItemZero(const QString& itemZeroData);
    void ProcessRadioSerialNumber(const QString& reply);
    void ProcessCBSerialNumber(const QString& reply);
    void SetInterrogationStatus(const QString& text) { ShowStatus(text); }

    const Identity& RadioIdentity() const { return m_identity; }

protected:
    bool interrogate(app::InterrogatedRadio& radio) override;

private:
    // The decimal text of a serial-number reply, "NOT SET" for FFFFFFFF,
    // empty for an empty reply; a reply that is not a serial number is a
    // run-time failure.
    static QString serialNumberText(const QString& reply);

    Identity m_identity;
};

// The frame window's Interrogate command's part: shows the window modal
// (g_Operation 3) until the user closes it or it closes itself.
void ShowRadioInterrogation();

} // namespace mavek
