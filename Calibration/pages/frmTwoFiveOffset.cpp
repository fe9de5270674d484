// The 2.5 kHz offset page.
#include "pages/frmTwoFiveOffset.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Numbers.h"
#include "pagefunc/BusyState.h"
#include "nls/NLS.h"

#include <cmath>

namespace vesko {

namespace {

// Hz, like m_low and m_high. The receive side works at the carrier less this value, for example
// 162000000 - 21400000 = 140600000.
constexpr double kIF = 21400000;
constexpr double kOffset = 2500;
// Gradients are kept per MHz, so frequency spans in Hz are divided by this before use.
constexpr double kMHz = 1000000;

// The receive slider holds only the offset from this setting. The base is added each time a value
// is sent and is left out of what CollectWrites stores.
int32_t rxBase() { return ReadTwoByteValue(QStringLiteral("RX_TCXO1"), QStringLiteral("RX_TCXO2")); }
int32_t txBase() { return ReadTwoByteValue(QStringLiteral("TX_TCXO1"), QStringLiteral("TX_TCXO2")); }

// The transmit line through the value at the lower frequency: its intercept
// and gradient.
struct TxLine {
    // The value scaled up to the upper calibration frequency, in whole units.
    double intercept;
    // Change per MHz below the upper frequency, times 256. It is negative for a positive value,
    // because the value falls towards the lower frequency.
    double gradient;
};
// The value is taken as proportional to frequency. With 1360 at 136 MHz and an upper frequency of
// 162 MHz the intercept is 1620, and the gradient is (1360 - 1620) / 26 * 256 = -2560. Low must
// not be zero or equal to high, so the band has to be known first.
TxLine txLine(double value, double low, double high)
{
    const double intercept = plat::RoundHalfEven(value / low * high);
    return {intercept, plat::RoundHalfEven((value - intercept) / ((high - low) / kMHz) * 256)};
}

} // namespace

// The meta object is passed in because, while the base constructor runs, the virtual metaObject()
// still answers for CalibrationPage.
frmTwoFiveOffset::frmTwoFiveOffset()
    : CalibrationPage(staticMetaObject,
                      {.setUpTimer = "timTwoFiveOffsetTest", .txTimer = "timOffsetTxTest", .txBar = "proOffsetTx"})
{
    // Creates the widgets, so it must come before every use of a ui pointer below.
    ui.setupUi(this);
    BindFrame();
    // A slider and its up and down buttons share one handler, so both ways of changing a value go
    // through slide().
    OnUserMove(ui.sldRxFrequencyAdjust, [this] { sldRxFrequencyAdjust_Scroll(); });
    AdjustPair(ui.sldRxFrequencyAdjust, ui.cmdRxFreqAdjustUp, ui.cmdRxFreqAdjustDown, [this] { sldRxFrequencyAdjust_Scroll(); });
    OnUserMove(ui.sldTxFrequencyAdjust, [this] { sldTxFrequencyAdjust_Scroll(); });
    AdjustPair(ui.sldTxFrequencyAdjust, ui.cmdTxFreqAdjustUp, ui.cmdTxFreqAdjustDown, [this] { sldTxFrequencyAdjust_Scroll(); });
}

QStringList frmTwoFiveOffset::InstructionTexts() const
{
    const QString first =
        NLSFmt(QStringLiteral("1. Connect the radio antenna connector to a high power port of a test set that can measure "
                              "frequency.")) +
        QStringLiteral("\r\n\r\n") +
        NLSFmt(QStringLiteral("NOTE: Ensure that the TCXO Calibration has been completed before doing this test."));
    // The 162 and 198 MHz in the third step repeat the upper frequencies set in
    // GetTwoFiveOffsetData, so the two places must change together.
    return {first, QStringLiteral("2. Set the calibration test unit's audio input switch to Off."),
            QStringLiteral("3. Note the frequency displayed. It should be close to ") +
                ConvertDecimalNumberToNative(QStringLiteral("162.000000")) + QStringLiteral(" MHz for B1 Band or ") +
                ConvertDecimalNumberToNative(QStringLiteral("198.000000")) + QStringLiteral(" MHz for C0 Band."),
            QStringLiteral("4. Adjust the Receive Frequency Offset Adjustment slider so that the frequency displayed is as "
                           "close as possible to the Target Frequency."),
            QStringLiteral("5. Adjust the Transmit Frequency Offset Adjustment slider so that the frequency displayed is as "
                           "close as possible to the Target Frequency."),
            QStringLiteral("6. To complete the test, click on another test in the forms tree or click Commit (green "
                           "tick) from the toolbar. To restart the test, click Revert (red arrow) from the toolbar.")};
}

void frmTwoFiveOffset::RunTestSetUp()
{
    // A set-up starts in the receive direction, even if the transmit test was the last one used.
    // The flag must be set before TwoFiveTestInitialisation, which reads it.
    m_transmitTest = false;
    if (GetTwoFiveOffsetData())
        TwoFiveTestInitialisation();
}

bool frmTwoFiveOffset::GetTwoFiveOffsetData()
{
    BeginSetUp(QStringLiteral("Setting up Receive Calibration Test  - Please wait"));
    if (!PrepareRadio())
        return false;
    // The band fixes both frequencies, and all the later arithmetic depends on them; any other
    // band code, an empty one included, ends the start here.
    if (g_BandCode == QLatin1String("B1")) {
        m_low = 136000000;
        m_high = 162000000;
    } else if (g_BandCode == QLatin1String("C0")) {
        m_low = 174000000;
        m_high = 198000000;
    } else {
        ShowStartRefusal(NLSFmt(QStringLiteral("The radio's hardware does not support this test (Incorrect radio band type).")),
                         kInformationIcon);
        EndFailedStart();
        return false;
    }
    // Shown in whole Hz, 162002500 for band B1. The cast keeps the text free of a decimal part or
    // exponent.
    ui.lblTargetFreq->setText(QString::number(static_cast<qint64>(m_high + kOffset)));
    const double lowRx = m_low - kIF;
    const double highRx = m_high - kIF;
    const double crx = ReadTwoByteValue(QStringLiteral("C1_RxFrequency25Offset"), QStringLiteral("C2_RxFrequency25Offset"));
    const double mrx = ReadTwoByteGradFromAppsDB(QStringLiteral("M1_RxFrequency25Offset"), QStringLiteral("M2_RxFrequency25Offset"));
    // The stored receive intercept belongs to the carrier frequency, so the gradient is used to
    // bring it down by 21.4 MHz. With 1620 and -2560 this gives 1620 + 21.4 * -10 = 1406, the
    // value at 140.6 MHz.
    const double a = plat::RoundHalfEven(crx + (kIF / kMHz) * (mrx / 256));
    // Scaled down to the lower frequency, where the slider's value belongs: 1406 * 114.6 / 140.6 =
    // 1146.
    const double r = plat::RoundHalfEven(a * (lowRx / highRx));
    const double ctx = ReadTwoByteValue(QStringLiteral("C1_TxFrequency25Offset"), QStringLiteral("C2_TxFrequency25Offset"));
    // The reverse of txLine: 1620 * 136 / 162 = 1360. The stored transmit gradient is not needed,
    // as the intercept alone fixes a proportional line.
    const double t = plat::RoundHalfEven(ctx * (m_low / m_high));
    // The label is set together with the slider, because the set-up commands and CollectWrites
    // take the value from the label.
    SetSlider(ui.sldRxFrequencyAdjust, nullptr, static_cast<int>(r));
    ui.lblRxTCXOValue->setText(QString::number(r, 'g', 15));
    SetSlider(ui.sldTxFrequencyAdjust, nullptr, static_cast<int>(t));
    ui.lblTxTCXOValue->setText(QString::number(t, 'g', 15));
    return true;
}

bool frmTwoFiveOffset::TwoFiveTestInitialisation()
{
    const bool tx = m_transmitTest;
    BeginSetUp(tx ? QStringLiteral("Setting up Transmit Calibration Test  - Please wait")
                  : QStringLiteral("Setting up Receive Calibration Test  - Please wait"));
    const double highRx = m_high - kIF;
    // Channel numbers count steps of 6250 Hz. For band B1 they are 25920 for the 162 MHz carrier
    // and 22496 for 140.6 MHz on the receive side; the test runs at the upper frequency only.
    const QString synth = QStringLiteral("101 ") + ChannelText(m_high / 6250) + QStringLiteral(" 1 ") +
                          ChannelText(highRx / 6250) + QStringLiteral(" 1 0");
    // Command 115 carries the transmit setting and 116 the receive one, each as label value plus
    // base. Format 'f' with no decimals keeps the number whole and without an exponent.
    const QString setting =
        tx ? QStringLiteral("115 ") + QString::number(plat::RoundHalfEven(plat::TextToNumber(ui.lblTxTCXOValue->text()) + txBase()), 'f', 0)
           : QStringLiteral("116 ") + QString::number(plat::RoundHalfEven(plat::TextToNumber(ui.lblRxTCXOValue->text()) + rxBase()), 'f', 0);
    // Apart from the final setting, only the arguments of 97 and 108 differ between the two
    // directions.
    if (!SendAll({QStringLiteral("32"), QStringLiteral("15"), synth, QStringLiteral("33"), QStringLiteral("30"),
                  QStringLiteral("97 ") + (tx ? QStringLiteral("3") : QStringLiteral("0")),
                  QStringLiteral("108 ") + (tx ? QStringLiteral("1") : QStringLiteral("0")), QStringLiteral("112 0"),
                  QStringLiteral("113 0"), QStringLiteral("111 50"), QStringLiteral("114 60"), QStringLiteral("31"),
                  setting})) {
        CommsFailure();
        return false;
    }
    // Every set-up, a change of direction included, gives the limit anew.
    StartTxLimit();
    FinishSetUp();
    return true;
}

void frmTwoFiveOffset::sldRxFrequencyAdjust_Scroll() { slide(false); }
void frmTwoFiveOffset::sldTxFrequencyAdjust_Scroll() { slide(true); }

// The other direction's slider first sets the test up in its direction;
// then the value is shown and sent on the reference setting's base.
void frmTwoFiveOffset::slide(bool transmit)
{
    // A move made while a command is waiting is dropped before the label changes, so the label
    // keeps the last value that was taken up.
    if (CommandWaiting())
        return;
    // The flag changes first because the set-up reads its direction from it. That set-up sends the
    // label's old value, and the new slider value follows below.
    if (m_transmitTest != transmit) {
        m_transmitTest = transmit;
        setCursor(Qt::WaitCursor);
        if (!TwoFiveTestInitialisation())
            return;
    }
    if (g_CommTimeout)
        return;
    QSlider* slider = transmit ? ui.sldTxFrequencyAdjust : ui.sldRxFrequencyAdjust;
    QLabel* label = transmit ? ui.lblTxTCXOValue : ui.lblRxTCXOValue;
    label->setText(QString::number(slider->value()));
    // With a base of 30000 and a receive slider at 1146, the command is "116 31146".
    const int32_t value = slider->value() + (transmit ? txBase() : rxBase());
    if (!Send((transmit ? QStringLiteral("115 ") : QStringLiteral("116 ")) + QString::number(value)))
        CommsFailure();
}

const std::vector<StoredCaption>& frmTwoFiveOffset::StoredCaptions() const
{
    // Built on the first call and kept, so the returned reference stays valid. Only the first key
    // of each stored pair has an entry.
    static const std::vector<StoredCaption> captions = {
        {"C1_TxFrequency25Offset", {"fraTxFrequencyAdjust"}},
        {"M1_TxFrequency25Offset", {"fraTxFrequencyAdjust"}},
        {"C1_RxFrequency25Offset", {"fraRxFrequencyAdjust"}},
        {"M1_RxFrequency25Offset", {"fraRxFrequencyAdjust"}},
    };
    return captions;
}

bool frmTwoFiveOffset::CollectWrites(CalibrationWrites& writes)
{
    // Both values come from the labels and belong to the lower calibration frequency. Nothing is
    // added to writes until the transmit gradient has passed its check, so a refusal leaves writes
    // untouched.
    const double r = plat::TextToWhole<int32_t>(ui.lblRxTCXOValue->text());
    const double t = plat::TextToWhole<int32_t>(ui.lblTxTCXOValue->text());
    const TxLine tx = txLine(t, m_low, m_high);
    // A gradient below -32768 has no two-byte form: the value is refused
    // with the largest one that can be stored.
    if (tx.gradient < -32768) {
        // Rounding of the intercept makes the limit uneven, so it is found by stepping down with
        // the same arithmetic. On band B1, 17411 gives intercept 20740 and gradient -32778 and is
        // refused, while 17410 gives 20738 and exactly -32768. The loop ends at zero at the
        // latest.
        double largest = t;
        while (largest > 0 && txLine(largest, m_low, m_high).gradient < -32768)
            --largest;
        NLSMsgBox(NLSFmt(QStringLiteral("The Transmit Frequency Offset value %0:s cannot be stored. Please set a value "
                                        "of %1:s or less."),
                         {QString::number(t, 'g', 15), QString::number(largest, 'g', 15)}),
                  kInformationIcon);
        return false;
    }
    const double lowRx = m_low - kIF;
    const double highRx = m_high - kIF;
    // The reverse of the reading in GetTwoFiveOffsetData. A slider value of 1146 at 114.6 MHz
    // becomes 1406 at 140.6 MHz.
    const double p = plat::RoundHalfEven(r / lowRx * highRx);
    // (1146 - 1406) / 26 * 256 = -2560, in the same units as the transmit gradient.
    const double mrx = plat::RoundHalfEven((r - p) / ((highRx - lowRx) / kMHz) * 256);
    // Moves the intercept up by 21.4 MHz to the carrier frequency: 21.4 * 10 + 1406 = 1620. It
    // uses the gradient already rounded for storage, because that is the one the next reading will
    // apply.
    const double crx = plat::RoundHalfEven((-kIF / kMHz) * (mrx / 256) + p);
    writes.TwoByte(QStringLiteral("C1_TxFrequency25Offset"), QStringLiteral("C2_TxFrequency25Offset"), tx.intercept);
    writes.TwoByte(QStringLiteral("C1_RxFrequency25Offset"), QStringLiteral("C2_RxFrequency25Offset"), crx);
    writes.Gradient(QStringLiteral("M1_TxFrequency25Offset"), QStringLiteral("M2_TxFrequency25Offset"), tx.gradient);
    writes.Gradient(QStringLiteral("M1_RxFrequency25Offset"), QStringLiteral("M2_RxFrequency25Offset"), mrx);
    return true;
}

KV_PAGE(frmTwoFiveOffset)

} // namespace vesko
