// The receiver level page.
#include "pages/frmReceiverLevel.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "link/CommsFunc.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "pagefunc/BusyState.h"
#include "nls/NLS.h"

#include <cmath>
#include <optional>

namespace vesko {

namespace {

// Has the radio measure a coarse and a fine value, turns the pair into one gain and splits that
// gain, multiplied by a factor, into new pairs for NB and MB; the measured pair itself serves as
// WB. calibrate keeps the two replies and calculate works from them, so cmdRecalc_Click and
// CollectWrites can repeat the sums with changed factors without asking the radio again. A false
// from calibrate means that a send or a poll failed; a false from calculate means that there are
// no replies or a factor was refused.
constexpr int kInformation = 64;
// The coarse value counts steps of 1.5 dB; a fine value of 16384 is unity
// gain.
constexpr float kStepDb = 1.5F;
// These limits are checked on the radio's WB replies, not on the NB and MB values worked out from
// them. The fine range is 13056 to 18176.
constexpr int64_t kCoarseLowest = 9;
constexpr int64_t kCoarseHighest = 16;
constexpr int64_t kFineLowest = 0x3300;
constexpr int64_t kFineHighest = 0x4700;
constexpr double kNarrowFactor = 2.0;
constexpr double kMediumFactor = 1.25;

// The coarse and fine settings of a gain.
std::pair<int64_t, int64_t> settingsOf(double gain)
{
    const double s = kStepDb;
    // The gain must be finite and above 0, which calculate sees to, or the logarithm gives nothing
    // usable. Coarse is twice the gain in steps of 1.5 dB, and fine takes up what the whole steps
    // leave over. For a gain of 2, 20 * log10(4) is 12.04 dB or 8.03 steps, so coarse is 8;
    // 10^(12/20) is 3.981, and 32768 * 2 / 3.981 gives a fine value of about 16462.
    const int64_t coarse = plat::ToWhole(20.0 * std::log10(2.0 * gain) / s, INT32_MIN, INT32_MAX);
    const int64_t fine = plat::ToWhole(32768.0 * gain / std::pow(10.0, s * static_cast<double>(coarse) / 20.0), INT32_MIN,
                                       INT32_MAX);
    return {coarse, fine};
}

} // namespace

frmReceiverLevel::frmReceiverLevel()
    : CalibrationPage(staticMetaObject, {.setUpTimer = "timCalibrateReceiverLevelTest"})
{
    ui.setupUi(this);
    BindFrame();
    connect(ui.cmdCalibrateReceiverLevel, &QPushButton::clicked, this, [this] { cmdCalibrateReceiverLevel_Click(); });
    connect(ui.cmdRecalc, &QPushButton::clicked, this, [this] { cmdRecalc_Click(); });
}

QStringList frmReceiverLevel::InstructionTexts() const
{
    return {QStringLiteral("1. Connect the radio's antenna connector to the RF signal generator output."),
            QStringLiteral("2. Set the RF signal to the 'Test Frequency' and 'Test Deviation' specified at a power of "
                           "-47 dBm, and modulate the carrier with a 1 kHz signal."),
            QStringLiteral("3. Select the 'Calibrate Receiver Level' button."),
            QStringLiteral("4. To complete the test, click on another test in the forms tree or click Commit (green "
                           "tick) from the toolbar. To restart the test, click Revert (red arrow) from the toolbar.")};
}

bool frmReceiverLevel::SetUpCommands()
{
    m_outOfBounds = false;
    if (!Send(QStringLiteral("32")))
        return false;
    ui.lblTestFrequency->setText(MHzText(g_RxCalFrequencies(g_BandIndex)[0]));
    return SendAll({SynthCommand(0), QStringLiteral("84"), QStringLiteral("117 ") + GetStaticData(QStringLiteral("C_TestFreq0"))});
}

void frmReceiverLevel::LoadStoredValues()
{
    // The boxes start with the same numbers as kNarrowFactor and kMediumFactor. Recalculating
    // stays off and the frames hidden until calibrate has replies to work on.
    if (g_InternalMode) {
        ui.txtNBFactor->setText(ConvertDecimalNumberToNative(QStringLiteral("2")));
        ui.txtMBFactor->setText(ConvertDecimalNumberToNative(QStringLiteral("1.25")));
        ui.cmdRecalc->setEnabled(false);
        ui.Frame2->hide();
        ui.Frame3->hide();
    }
    ui.lblTestDeviation->setText(ConvertDecimalNumberToNative(QStringLiteral("3.0 kHz")));
}

void frmReceiverLevel::cmdCalibrateReceiverLevel_Click()
{
    UpdateStatusBar(NLSFmt(QStringLiteral("Calibrating Receiver Level - Please wait")));
    DisableMenuTreeViewToolBar();
    setCursor(Qt::WaitCursor);
    m_outOfBounds = false;
    // Turns true just when calibrate returns false. CommsFailure then takes over, and the cursor
    // and menu are not restored here; an error code or a value out of bounds goes the normal way
    // below.
    bool ended = false;
    Trapped(QStringLiteral("CalibrateReceiverLevel"), [&] { ended = !calibrate(); });
    if (ended) {
        CommsFailure();
        return;
    }
    unsetCursor();
    EnableMenuTreeViewToolBar();
}

bool frmReceiverLevel::calibrate()
{
    // The pauses hold the program: no other command goes meanwhile.
    if (!SendAll({QStringLiteral("97 0"), QStringLiteral("109 16384"), QStringLiteral("98 0 0 64 0 64")}))
        return false;
    Delay(1);
    // The order matters: 97 1, a pause, and the coarse value read with 218 0; then 97 2, a longer
    // pause, and the fine value read with 218 1. The second half starts after the coarse reply has
    // passed both checks.
    if (!Send(QStringLiteral("97 1")))
        return false;
    Delay(4);
    SendString(QStringLiteral("218 0"));
    const QString coarse = GetPolledData();
    if (coarse == QLatin1String("ERROR") || g_CommTimeout)
        return false;
    // An error code is no level: the measurement ends, nothing is taken.
    const auto failed = [] {
        // True tells the caller that the link still works, so cursor and menu come back; the
        // replies of an earlier run stay in place.
        UpdateStatusBar(NLSFmt(QStringLiteral("Test Failed.")));
        return true;
    };
    if (IsRadioErrorReply(coarse))
        return failed();
    if (!Send(QStringLiteral("97 2")))
        return false;
    Delay(7);
    SendString(QStringLiteral("218 1"));
    const QString fine = GetPolledData();
    if (fine == QLatin1String("ERROR") || g_CommTimeout)
        return false;
    if (IsRadioErrorReply(fine))
        return failed();
    // A run replaces both replies, or neither.
    m_coarseReply = coarse;
    m_fineReply = fine;
    UpdateStatusBar(QString());

    // Only the first value out of bounds is reported.
    const auto refuse = [this](const QString& value, const char* title) {
        NLSMsgBox(value + QStringLiteral("\r\n") + QStringLiteral("The calculated values will not be saved."), kInformation,
                  QString::fromLatin1(title));
        m_outOfBounds = true;
    };
    // The replies are hexadecimal text: a fine reply of "4700" is 18176 and passes, "4701" is
    // refused.
    const int32_t c = ConHexNumToLng(m_coarseReply);
    const int32_t f = ConHexNumToLng(m_fineReply);
    if (c < kCoarseLowest || c > kCoarseHighest)
        refuse(QStringLiteral("The WB Coarse Value is out of bounds - ") + QString::number(c),
               "WB Coarse Receiver Level Value from Radio");
    else if (f < kFineLowest || f > kFineHighest)
        refuse(QStringLiteral("The WB Fine Value is out of bounds - ") + QString::number(f) + QStringLiteral(" (0x") +
                   m_fineReply + QStringLiteral(")"),
               "WB Fine Receiver Level Value from Radio");
    // Runs after a refusal too, so that internal mode can still show the values. The result is
    // dropped, as CollectWrites calculates again, and a refused factor does not stop the frames
    // below from opening, so cmdRecalc can try another.
    Levels shown;
    calculate(shown);
    if (g_InternalMode) {
        ui.Frame2->show();
        ui.Frame3->show();
        ui.cmdRecalc->setEnabled(true);
    }
    return true;
}

void frmReceiverLevel::cmdRecalc_Click()
{
    Trapped(QStringLiteral("cmdRecalc"), [this] {
        Levels shown;
        calculate(shown);
    });
}

// Outside internal mode the box is not read and the fallback applies. When the result is false,
// out may already hold the refused number, so a caller must not use it.
bool frmReceiverLevel::factor(QLineEdit* box, double fallback, const char* name, const char* message, double& out) const
{
    if (!g_InternalMode) {
        out = fallback;
        return true;
    }
    const std::optional<double> number =
        plat::TryLocaleNumber(ConvertNativeNumberToDecimal(box->text()), {plat::NumberForm::Any, QStringLiteral("."), true});
    if (!number) {
        NLSMsgBox(NLSFmt(QString::fromLatin1(message)), kInformation, NLSFmt(QStringLiteral("Factor Validation")));
        return false;
    }
    out = *number;
    // A gain of 0 or less, or one past every number, has no settings.
    if (!std::isfinite(out) || out <= 0) {
        NLSMsgBox(NLSFmt(QStringLiteral("The %0:s Factor must be a number greater than 0"), {QString::fromLatin1(name)}),
                  kInformation, NLSFmt(QStringLiteral("Factor Validation")));
        return false;
    }
    return true;
}

bool frmReceiverLevel::calculate(Levels& out)
{
    if (m_coarseReply.isEmpty() || m_fineReply.isEmpty())
        return false;
    UpdateStatusBar(NLSFmt(QStringLiteral("Calculating and Saving Receiver Level Values - Please wait")));
    const double s = kStepDb;
    out.wbCoarse = ConHexNumToLng(m_coarseReply);
    out.wbFine = ConHexNumToLng(m_fineReply);
    // The reverse of settingsOf. Coarse 12 and fine 16384 give 7.943 / 2 * 1 = 3.972. The NB
    // factor 2 makes that 7.943, which settingsOf splits into 16 and about 16423: doubling is 6.02
    // dB, four coarse steps make 6 dB, and the fine value carries the rest.
    const double gain = (std::pow(10.0, s * static_cast<double>(out.wbCoarse) / 20.0) / 2.0) *
                        ((2.0 * static_cast<double>(out.wbFine)) * std::pow(2.0, -15));
    // A radio that measured no signal (a fine reply of 0) has no gain and so
    // no settings: its reply is out of bounds, which its message has said,
    // and nothing is stored from it.
    if (!(gain > 0)) {
        UpdateStatusBar(QString());
        return true;
    }
    double kN = 0;
    double kM = 0;
    // NB is finished before the MB factor is read, and the first refusal ends the method, so one
    // message is shown at a time.
    if (!factor(ui.txtNBFactor, kNarrowFactor, "NB", "The NB Factor is not numeric", kN))
        return false;
    // A gain past every number (a factor too large) has no settings either.
    const auto finite = [](double g, const char* name) {
        if (std::isfinite(g))
            return true;
        NLSMsgBox(NLSFmt(QStringLiteral("The %0:s Factor is too large"), {QString::fromLatin1(name)}), kInformation,
                  NLSFmt(QStringLiteral("Factor Validation")));
        return false;
    };
    if (!finite(gain * kN, "NB"))
        return false;
    std::tie(out.nbCoarse, out.nbFine) = settingsOf(gain * kN);
    if (!factor(ui.txtMBFactor, kMediumFactor, "MB", "The MB Factor is not numeric", kM))
        return false;
    if (!finite(gain * kM, "MB"))
        return false;
    std::tie(out.mbCoarse, out.mbFine) = settingsOf(gain * kM);
    // Filled after both factors have passed, so a refusal leaves the earlier figures standing
    // together.
    if (g_InternalMode) {
        ui.txtNBCoarse->setText(QString::number(out.nbCoarse));
        ui.txtNBFine->setText(QString::number(out.nbFine));
        ui.txtMBCoarse->setText(QString::number(out.mbCoarse));
        ui.txtMBFine->setText(QString::number(out.mbFine));
        ui.txtWBCoarse->setText(QString::number(out.wbCoarse));
        ui.txtWBFine->setText(QString::number(out.wbFine));
    }
    UpdateStatusBar(QString());
    return true;
}

const std::vector<StoredCaption>& frmReceiverLevel::StoredCaptions() const
{
    // The measured and calculated values are listed; the fixed bytes that CollectWrites adds have
    // no entry.
    static const std::vector<StoredCaption> captions = {
        {"Rx_WB_ADC1", {"lblWBCoarse"}},
        {"Rx_WB_FineTune1", {"lblWBFine"}},
        {"Rx_MB_ADC1", {"lblMBCoarse"}},
        {"Rx_MB_FineTune1", {"lblMBFine"}},
        {"Rx_NB_ADC1", {"lblNBCoarse"}},
        {"Rx_NB_FineTune1", {"lblNBFine"}},
    };
    return captions;
}

bool frmReceiverLevel::CollectWrites(CalibrationWrites& writes)
{
    // Worked out afresh below, so the factors in the boxes at this moment are the ones stored,
    // whatever was last shown.
    Levels l;
    // Without a run, or with a value of the radio out of bounds, nothing is
    // stored and the node keeps its mark as it was.
    if (m_coarseReply.isEmpty() || m_fineReply.isEmpty())
        return true;
    // A factor refused keeps the page open to put it right.
    if (!calculate(l))
        return false;
    if (m_outOfBounds)
        return true;
    // Coarse goes in as one byte and fine spread over two; the 64, 0 and 64 are the same for NB,
    // MB and WB. The name "NB" gives "Rx_NB_ADC1".
    const auto band = [&writes](const QString& name, int64_t coarse, int64_t fine) {
        writes.Byte(QStringLiteral("Rx_%1_ADC1").arg(name), static_cast<double>(coarse));
        writes.Byte(QStringLiteral("Rx_%1_DAC1").arg(name), 64);
        writes.Byte(QStringLiteral("Rx_%1_ADC2").arg(name), 0);
        writes.Byte(QStringLiteral("Rx_%1_DAC2").arg(name), 64);
        writes.TwoByte(QStringLiteral("Rx_%1_FineTune1").arg(name), QStringLiteral("Rx_%1_FineTune2").arg(name),
                       static_cast<double>(fine));
    };
    band(QStringLiteral("NB"), l.nbCoarse, l.nbFine);
    band(QStringLiteral("MB"), l.mbCoarse, l.mbFine);
    band(QStringLiteral("WB"), l.wbCoarse, l.wbFine);
    // The microphone values do not depend on the measurement, yet they are stored just together
    // with it, since the returns above leave them out.
    for (const char* mic : {"IntMic", "ExtMic"}) {
        const QString m = QString::fromLatin1(mic);
        writes.Byte(QStringLiteral("Tx_%1_ADC1").arg(m), 0);
        writes.Byte(QStringLiteral("Tx_%1_DAC1").arg(m), 64);
        writes.Byte(QStringLiteral("Tx_%1_ADC2").arg(m), 5);
        writes.Byte(QStringLiteral("Tx_%1_DAC2").arg(m), 64);
        writes.TwoByte(QStringLiteral("Tx_%1_FineTune1").arg(m), QStringLiteral("Tx_%1_FineTune2").arg(m), 0);
    }
    return true;
}

KV_PAGE(frmReceiverLevel)

} // namespace vesko
