// The internal settings page.
#include "pages/frmInternal.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "func/ValidateFunc.h"
#include "pagefunc/BusyState.h"

#include <QLineEdit>

namespace vesko {

namespace {

// Each entry and the two fields of its value, in the order they are stored.
struct Constant {
    const char* entry;
    const char* high;
    const char* low;
};
constexpr Constant kConstants[] = {
    {"txtT0Val", "T0_Temp_Threshold_C1", "T0_Temp_Threshold_C2"},
    {"txtT1Val", "T1_Temp_Threshold_C1", "T1_Temp_Threshold_C2"},
    {"txtT2Val", "T2_Temp_Threshold_C1", "T2_Temp_Threshold_C2"},
    {"txtT3Val", "T3_Temp_Threshold_C1", "T3_Temp_Threshold_C2"},
    {"txtGainThreshold", "C1_DSP_ANR_Gain_Threshold", "C2_DSP_ANR_Gain_Threshold"},
    {"txtMinGain", "C1_DSP_ANR_Min_Gain", "C2_DSP_ANR_Min_Gain"},
    {"txtInputCoeff", "C1_DSP_ANR_Input_Coeff", "C2_DSP_ANR_Input_Coeff"},
};

} // namespace

frmInternal::frmInternal()
    : CalibrationPage(staticMetaObject, {.setUpTimer = "timInternalSettingsTest", .radio = false})
{
    ui.setupUi(this);
    BindFrame();
}

void frmInternal::RunTestSetUp()
{
    BeginSetUp(QString());
    LoadInternalSettings();
    FinishSetUp(QString());
}

void frmInternal::LoadInternalSettings()
{
    for (const Constant& c : kConstants)
        findChild<QLineEdit*>(QString::fromLatin1(c.entry))
            ->setText(QString::number(ReadTwoByteValue(QString::fromLatin1(c.high), QString::fromLatin1(c.low))));
    // The temperatures of the thresholds, as the radio's documents write them.
    ui.txtT0Temp->setText(QStringLiteral("-10\u00B0C"));
    ui.txtT1Temp->setText(QStringLiteral("75\u00B0C"));
    ui.txtT2Temp->setText(QStringLiteral("85\u00B0C"));
    ui.txtT3Temp->setText(QStringLiteral("95\u00B0C"));
}

void frmInternal::RevertControls() { UpdateStatusBar(QString()); }

bool frmInternal::CollectWrites(CalibrationWrites& writes)
{
    // Every entry is checked before any is stored: one that is no value of
    // its two bytes keeps the page open with the focus on it.
    for (const Constant& c : kConstants) {
        auto* entry = findChild<QLineEdit*>(QString::fromLatin1(c.entry));
        if (!ValidateNumericRange(entry->text(), 0, 65535, 0, true)) {
            entry->setFocus();
            return false;
        }
        writes.TwoByte(QString::fromLatin1(c.high), QString::fromLatin1(c.low), NativeTextToDouble(entry->text()));
    }
    return true;
}

KV_PAGE(frmInternal)

} // namespace vesko
