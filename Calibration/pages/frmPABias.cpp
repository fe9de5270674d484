// The PA bias page.
#include "pages/frmPABias.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "pagefunc/BusyState.h"
#include "nls/NLS.h"

namespace vesko {

namespace {

// StoredCaptions repeats these three keys as literals, so a changed key has to be changed there as
// well.
const QString kHighPA = QStringLiteral("DBHighPowerPA");
const QString kMidPA = QStringLiteral("DBMidPowerPA");
const QString kLowPA = QStringLiteral("DBLowPowerPA");
// A stored high-power value of 255: the PA bias was never calibrated.
const QString kNotCalibrated = QStringLiteral("255");

// A number as the engineer reads it (the locale's decimal symbol).
QString shown(double value) { return ConvertDecimalNumberToNative(QString::number(value, 'g', 15)); }
// The way back from shown: the locale's decimal symbol is converted before the text is read as a
// number.
double typed(const QString& text) { return plat::TextToNumber(ConvertNativeNumberToDecimal(text)); }

} // namespace

frmPABias::frmPABias()
    : CalibrationPage(staticMetaObject,
                      {.setUpTimer = "timPABiasTest", .txTimer = "timPABiasTxTest", .txBar = "proPABiasTx"})
{
    ui.setupUi(this);
    BindFrame();
    OnUserMove(ui.sldPABias, [this] { sldPABias_Scroll(); });
    AdjustPair(ui.sldPABias, ui.cmdPAAdjustHigh, ui.cmdPAAdjustLow, [this] { sldPABias_Scroll(); });
    connect(ui.cmdRecalc, &QPushButton::clicked, this, [this] { cmdRecalc_Click(); });
}

QStringList frmPABias::InstructionTexts() const
{
    return {QStringLiteral("1. Connect a digital current meter in series with the power supply to the radio."),
            QStringLiteral("2. Connect the radio's antenna connector to a 50 ohm load/input."),
            QStringLiteral("3. Set the PA Bias Adjustment slider to 0."),
            QStringLiteral("4. Note the DC current consumed by the radio."),
            QStringLiteral("5. Slowly increase the PA Bias Adjustment slider until the current consumed by the radio "
                           "increases by the amount indicated on the form."),
            QStringLiteral("6. To complete the test, click on another test in the forms tree or click Commit (green "
                           "tick) from the toolbar. To restart the test, click Revert (red arrow) from the toolbar.")};
}

// Reads the stored bias and keeps it in m_startBias, which LoadStoredValues shows. It therefore
// has to run first, or the page would not show the bias sent to the radio.
bool frmPABias::SetUpCommands()
{
    m_startBias = GetStaticData(kHighPA);
    // The mark for "never calibrated" is also the top of the bias range, so it must not be sent as
    // a setting; the test starts from 0 instead.
    if (m_startBias == kNotCalibrated)
        m_startBias = QStringLiteral("0");
    return SendAll({QStringLiteral("32"), SynthCommand(0), QStringLiteral("114 0"), QStringLiteral("111 ") + m_startBias,
                    QStringLiteral("33")});
}

void frmPABias::LoadStoredValues()
{
    // More than a display: calculate reads the high-power bias from this label, so it has to be
    // filled before calculate runs below.
    ui.lblPABiasvalue->setText(m_startBias);
    SetSlider(ui.sldPABias, nullptr, plat::TextToWhole<int16_t>(m_startBias));
    ui.lblTargetCurrentIncrease->setText(QString::number(g_HighPowerValue(g_BandIndex)) + QStringLiteral(" mA"));
    if (!g_InternalMode)
        return;
    // The factors of the stored values; without a stored bias there are
    // none to derive, and the boxes start at 0.
    const double bias = plat::TextToNumber(m_startBias);
    // A stored high value of 100 and a mid value of 80 give a factor of 0.8, from which calculate
    // gets 80 again. The test for 0 avoids a division by zero on an uncalibrated radio.
    const auto factor = [bias](const QString& key) { return bias == 0 ? 0.0 : plat::TextToNumber(GetStaticData(key)) / bias; };
    ui.txtMidPowerFactor->setText(shown(factor(kMidPA)));
    ui.txtLowPowerFactor->setText(shown(factor(kLowPA)));
    ui.Frame1->show();
    ui.cmdRecalc->setEnabled(true);
    calculate();
}

void frmPABias::sldPABias_Scroll()
{
    // At most one bias command waits for the radio.
    if (CommandWaiting())
        return;
    // Label and command change together, after the waiting test. A skipped move leaves the label
    // at the value last handed to the radio, and that value, not the slider's position, is what a
    // commit stores.
    const QString value = QString::number(ui.sldPABias->value());
    ui.lblPABiasvalue->setText(value);
    if (!Send(QStringLiteral("111 ") + value))
        CommsFailure();
}

// Derives the mid and low bias from the high one and shows them. Loading in internal mode, the
// recalculate button and the commit share it, so the boxes and the stored values come from the
// same sums.
frmPABias::Derived frmPABias::calculate()
{
    Derived d;
    d.high = static_cast<double>(plat::TextToWhole(ui.lblPABiasvalue->text(), 0, 255));
    // Internal mode takes the factor the engineer typed, otherwise the band's fixed ratio applies.
    // A high bias of 120 with 0.75 gives 90; the limits 0 and 255 are those of the single byte it
    // is stored in.
    const double midFactor = g_InternalMode ? typed(ui.txtMidPowerFactor->text()) : g_PowerRatios(g_BandIndex).MidPowerRatio;
    d.mid = static_cast<double>(plat::ToWhole(d.high * midFactor, 0, 255));
    ui.txtMidPowerPA->setText(QString::number(d.mid));
    const double lowFactor = g_InternalMode ? typed(ui.txtLowPowerFactor->text()) : g_PowerRatios(g_BandIndex).LowPowerRatio;
    d.low = static_cast<double>(plat::ToWhole(d.high * lowFactor, 0, 255));
    ui.txtLowPowerPA->setText(QString::number(d.low));
    if (g_InternalMode) {
        ui.Frame1->show();
        ui.cmdRecalc->setEnabled(true);
    }
    return d;
}

// Refreshes only the two derived boxes; nothing is sent to the radio or stored. Trapped is there
// for factors that cannot be read as numbers.
void frmPABias::cmdRecalc_Click()
{
    Trapped(StoreLocation(), [this] {
        calculate();
        UpdateStatusBar(NLSFmt(QStringLiteral("In Test Mode.")));
    });
}

const std::vector<StoredCaption>& frmPABias::StoredCaptions() const
{
    static const std::vector<StoredCaption> captions = {
        {"DBHighPowerPA", {"Frame2"}},
        {"DBMidPowerPA", {"lblMidPowerPA"}},
        {"DBLowPowerPA", {"lblLowPowerPA"}},
    };
    return captions;
}

bool frmPABias::CollectWrites(CalibrationWrites& writes)
{
    // Calculated afresh, so factors typed without a press of the recalculate button still count.
    const Derived d = calculate();
    writes.Byte(kHighPA, d.high);
    writes.Byte(kMidPA, d.mid);
    writes.Byte(kLowPA, d.low);
    return true;
}

// From here on the modulation page's set-up takes its gate bias from the stored low-power value
// instead of the standard one.
void frmPABias::Stored() { g_PABiasCalibrated = true; }

KV_PAGE(frmPABias)

} // namespace vesko
