#pragma once
// The trunked radio interrogation window: reads the attached radio's
// identity, band and serial numbers and shows them, changing nothing in the
// configuration or the program's identity of the last run. The radio stays
// in programming mode while the window shows its result and is released
// when the window unloads.

#include "common/LinkWindows.h"
#include "link/RadioIdentity.h"

#include <QString>

#include <cstdint>

namespace ralun {

// The suite's interrogation window (common/LinkWindows.h) with this
// program's rows, OK disabled while the radio is asked, and its
// interrogation.
class frmRadioInterrogation : public app::InterrogationWindow {
    Q_OBJECT
public:
    struct Identity : TrunkedRadioIdentity {
        QString radioSerialNumber;
        QString cbSerialNumber;
        int16_t bandIndex = 0;
    };

    explicit frmRadioInterrogation(QWidget* parent = nullptr);
    ~frmRadioInterrogation() override;

    bool InterrogateRadio();
    bool ProcessRadioItemZero(const QString& data);
    void ProcessRadioSerialNumber(const QString& reply);
    void ProcessCBSerialNumber(const QString& reply);

    const Identity& RadioIdentity() const { return m_identity; }

protected:
    bool interrogate(app::InterrogatedRadio& radio) override;

private:
    Identity m_identity;
};

// The frame window's Interrogate command's part: g_Operation 4, the window
// modal until the user closes it or it closes itself.
void ShowRadioInterrogation();

} // namespace ralun
