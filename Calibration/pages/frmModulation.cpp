// The modulation balance page.
#include "pages/frmModulation.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "func/ValidateFunc.h"
#include "platform/Numbers.h"
#include "pagefunc/BusyState.h"
#include "nls/NLS.h"

#include <QEvent>
#include <QLineEdit>

#include <cmath>

namespace vesko {

namespace {

// In kHz. LoadStoredValues writes the label with its own literal 7, which has to change together
// with this value.
constexpr double kTargetDeviation = 7;
// Tied to the form's widget names (txtMeasuredDeviation1 to 4, lblTestFreq_0 to 3) and to the
// frequency indexes 1 to 4; index 0 is the base frequency and has no box.
constexpr int kBoxes = 4;

// Looks the band up at each call, so the result follows g_BandIndex. The index k is the measuring
// point, 0 to 4.
double frequency(int k) { return g_TxCalFrequencies(g_BandIndex)[static_cast<size_t>(k)]; }
int32_t whole(const char* key) { return plat::TextToWhole<int32_t>(GetStaticData(QString::fromLatin1(key))); }

// The balance setting that gives the target deviation where the setting
// balance gave the deviation measured.
double CalcBalanceForDeviation(double measured, double balance) { return plat::RoundHalfEven(kTargetDeviation / measured * balance); }
// The gradient between two settings over the frequencies, per MHz x 256.
double CalcModulationGradient(double from, double to, double fromMHz, double toMHz)
{
    // A balance rising from 100 to 105 over 10 MHz is 0.5 per MHz and gives 128. The factor 256
    // keeps fractions of a step in a whole number; Cal5FreqMeasuredDeviation divides by it again.
    return plat::RoundHalfEven((to - from) / (toMHz - fromMHz) * 256);
}

} // namespace

frmModulation::frmModulation()
    : CalibrationPage(staticMetaObject, {.setUpTimer = "timModulationBalanceTest",
                                         .txTimer = "timModulationBalanceTxTest",
                                         .txBar = "proModBalTx"})
{
    ui.setupUi(this);
    BindFrame();
    // The slider and its two step buttons end in the same handler, so both ways of adjusting
    // update the label and the radio alike.
    OnUserMove(ui.sldTCXOModDeviation, [this] { sldTCXOModDeviation_Scroll(); });
    AdjustPair(ui.sldTCXOModDeviation, ui.cmdTCXODeviationHigh, ui.cmdTCXODeviationLow, [this] { sldTCXOModDeviation_Scroll(); });
    OnUserMove(ui.sldVCOModAdjust, [this] { sldVCOModAdjust_Scroll(); });
    AdjustPair(ui.sldVCOModAdjust, ui.cmdVCOAdjustHigh, ui.cmdVCOAdjustLow, [this] { sldVCOModAdjust_Scroll(); });
    // A value that passes clears the status bar, which still shows the range put there when the
    // box got the focus. A refused one leaves the status bar to the validation.
    const app::FieldCheck deviation = [](QString& text) {
        if (!ValidateMeasuredDeviation(text, true))
            return false;
        UpdateStatusBar(QString());
        return true;
    };
    std::vector<app::FieldSpec> fields;
    for (int k = 1; k <= kBoxes; ++k) {
        fields.push_back(app::Field(box(k), {.key = app::kNoKey, .check = deviation}));
        // The filter is what notices a box getting the focus and has the radio tuned to that box's
        // frequency.
        box(k)->installEventFilter(this);
    }
    BindFields({.fields = std::move(fields)});
}

// Counts from 1, as the widget names do. An index outside 1 to 4 finds no widget and gives null,
// so callers stay within kBoxes.
QLineEdit* frmModulation::box(int k) const
{
    return findChild<QLineEdit*>(QStringLiteral("txtMeasuredDeviation") + QString::number(k));
}

QStringList frmModulation::InstructionTexts() const
{
    return {QStringLiteral("1. Connect the radio antenna connector to a high power port of a test set that can measure "
                           "frequency modulation."),
            QStringLiteral("2. Set audio filtering to <20 Hz HPF and >15 kHz LPF. Turn off de-emphasis and set IF "
                           "filtering to >50 kHz."),
            QStringLiteral("3. Adjust the TCXO Modulation Deviation slider to give a deviation as close as possible to the "
                           "Target Base Deviation indicated on the form."),
            QStringLiteral("4. Adjust the VCO Modulation Adjustment slider to reset the deviation as close as possible to "
                           "the Target Base Deviation indicated on the form."),
            QStringLiteral("5. Repeat steps 4 and 5 until both the VCO and TCXO sliders when adjusted give the desired "
                           "deviation. Several iterations may be required."),
            QStringLiteral("6. In each box under Measured Deviations, record the signal deviation by first clicking in the "
                           "box and then recording the value shown on the modulation measuring input."),
            QStringLiteral("7. To complete the test, click on another test in the forms tree or click Commit (green "
                           "tick) from the toolbar. To restart the test, click Revert (red arrow) from the toolbar.")};
}

// The stored settings and the deviations they imply; the radio stays in
// receive until the first slider or box is used.
void frmModulation::LoadStoredValues()
{
    // With 99 the next move of either slider sets the radio up in full, whichever mode m_tcxoMode
    // still holds.
    m_point = 99;
    // Has to come before the boxes are filled, because CalMeasuredDeviation reads the balance from
    // this slider.
    SetSlider(ui.sldVCOModAdjust, ui.lblVCOModAdjust, whole("C_ModBalance0"));
    ui.lblTargetDeviation->setText(QStringLiteral("7") + QLatin1Char(' ') + NLSFmt(QStringLiteral("kHz")));
    for (int k = 1; k <= kBoxes; ++k)
        findChild<QLabel*>(QStringLiteral("lblTestFreq_") + QString::number(k - 1))
            ->setText(QLatin1Char(' ') + NLSFmt(QStringLiteral("at")) + QLatin1Char(' ') +
                      QString::number(frequency(k), 'g', 15) + QStringLiteral(" MHz"));
    const char* const keys[] = {"C_ModBalance1", "C_ModBalance2", "C_ModBalance3"};
    for (int k = 1; k <= 3; ++k) {
        const int32_t c = whole(keys[k - 1]);
        // A stored 0 cannot be divided by, so the box then shows 1, the lower end of the range
        // offered for typing.
        Fields()->SetValue(box(k)->objectName(), c != 0 ? CalMeasuredDeviation(c) : QStringLiteral("1"));
    }
    // No balance is stored for the fourth box's frequency; its deviation is worked out from the
    // third balance and the gradient that leads on from it.
    Fields()->SetValue(box(4)->objectName(), Cal5FreqMeasuredDeviation());
    SetSlider(ui.sldTCXOModDeviation, ui.lblTCXOModDeviation, whole("C_DeviationConst"));
}

QString frmModulation::CalMeasuredDeviation(double balance) const
{
    const double deviation = kTargetDeviation * ui.sldVCOModAdjust->value() / balance;
    return ConvertDecimalNumberToNative(QString::number(deviation, 'g', 15)).left(4);
}

QString frmModulation::Cal5FreqMeasuredDeviation() const
{
    const double gradient = ReadTwoByteGradFromAppsDB(QStringLiteral("M1_ModBalance3"), QStringLiteral("M2_ModBalance3"));
    if (gradient == 0)
        return QStringLiteral("1");
    // Extends the line from frequency 3 to frequency 4. A gradient of 128 over 10 MHz adds 0.5 x
    // 10 = 5, so a third balance of 100 gives 105.
    const double c4 = plat::RoundHalfEven((frequency(4) - frequency(3)) * (gradient / 256) + whole("C_ModBalance3"));
    return CalMeasuredDeviation(c4);
}

// Calls CommsFailure itself when a command fails, so callers only return on false and must not
// report it again. They set m_point first, since it selects the frequency.
bool frmModulation::ModulationBalanceTestInit()
{
    // Both slider handlers return at once while this is set, so a move that arrives during the
    // sequence cannot put its own commands between these.
    m_busy = true;
    // Anything outside 0 to 4, such as the 99 of an untouched page, falls back to the base
    // frequency instead of indexing past the table.
    const int k = m_point >= 0 && m_point <= 4 ? m_point : 0;
    // The stored low-power bias is used only once the PA bias has been calibrated; until then the
    // standard gate bias stands in for it.
    const QString gate = g_PABiasCalibrated ? GetStaticData(QStringLiteral("DBLowPowerPA")) : StandardGateBias();
    const bool sent = SendAll({QStringLiteral("32"), QStringLiteral("15"), SynthCommand(k),
                               QStringLiteral("115 ") + QString::number(ReadTwoByteValue(QStringLiteral("TX_TCXO1"), QStringLiteral("TX_TCXO2"))),
                               QStringLiteral("116 ") + QString::number(ReadTwoByteValue(QStringLiteral("RX_TCXO1"), QStringLiteral("RX_TCXO2"))),
                               QStringLiteral("111 ") + gate, QStringLiteral("114 ") + StandardTxPower(), QStringLiteral("22"),
                               QStringLiteral("33"), QStringLiteral("97 4")});
    // Cleared before the result is looked at, since a flag left set after a failure would make
    // both sliders dead.
    m_busy = false;
    if (!sent)
        CommsFailure();
    return sent;
}

// A command that meets another one waiting is dropped, not queued, and the result is still true.
// False means that a send failed and CommsFailure has already been called.
bool frmModulation::sendUnlessWaiting(const QStringList& commands)
{
    for (const QString& c : commands)
        if (!CommandWaiting() && !Send(c)) {
            CommsFailure();
            return false;
        }
    return true;
}

void frmModulation::sldTCXOModDeviation_Scroll()
{
    if (m_busy)
        return;
    ui.lblTCXOModDeviation->setText(QString::number(ui.sldTCXOModDeviation->value()));
    const QString deviation = QStringLiteral("112 ") + QString::number(ui.sldTCXOModDeviation->value());
    // Coming from balance adjustment or from an untouched page, the radio needs the whole set-up
    // and the switch to "91 1". While it stays in deviation adjustment, the new "112" value alone
    // is enough, which keeps dragging quick.
    if (!m_tcxoMode || m_point == 99) {
        // Deviation is adjusted at the base frequency, so a move after a box was measured leaves
        // that box's frequency. The point is set before the set-up because the set-up tunes by it.
        m_point = 0;
        setCursor(Qt::WaitCursor);
        if (!ModulationBalanceTestInit() ||
            !sendUnlessWaiting({QStringLiteral("91 1"), QStringLiteral("31"), QStringLiteral("23"), deviation}))
            return;
        // Changed only when neither step reported a failure, because BeforeShutDown chooses its
        // closing command by this flag.
        m_tcxoMode = true;
        unsetCursor();
    } else {
        sendUnlessWaiting({deviation});
    }
}

void frmModulation::sldVCOModAdjust_Scroll()
{
    if (m_busy)
        return;
    ui.lblVCOModAdjust->setText(QString::number(ui.sldVCOModAdjust->value()));
    const QString balance = QStringLiteral("113 ") + QString::number(ui.sldVCOModAdjust->value());
    // The mirror of the deviation slider's test: the full set-up runs on leaving deviation
    // adjustment or on the first touch.
    if (m_tcxoMode || m_point == 99) {
        m_point = 0;
        setCursor(Qt::WaitCursor);
        // The current deviation setting goes out ahead of the balance, so the balance is judged
        // with the deviation the other slider shows.
        if (!ModulationBalanceTestInit() ||
            !sendUnlessWaiting({QStringLiteral("91 3"), QStringLiteral("31"), QStringLiteral("23"),
                                QStringLiteral("112 ") + QString::number(ui.sldTCXOModDeviation->value()), balance}))
            return;
        m_tcxoMode = false;
        unsetCursor();
    } else {
        sendUnlessWaiting({balance});
    }
}

void frmModulation::txtMeasuredDeviation_GotFocus(int k)
{
    // Focus can reach a box outside a running test; the radio must not be tuned then, and no range
    // is shown.
    if (!InTest())
        return;
    // Returning to the box measured last only shows the range again. Another box retunes the radio
    // and sends both slider settings, so the reading belongs to what the sliders show.
    if (m_point != k) {
        m_point = k;
        setCursor(Qt::WaitCursor);
        if (!ModulationBalanceTestInit())
            return;
        if (!SendAll({QStringLiteral("91 3"), QStringLiteral("31"), QStringLiteral("23"),
                      QStringLiteral("112 ") + QString::number(ui.sldTCXOModDeviation->value()),
                      QStringLiteral("113 ") + QString::number(ui.sldVCOModAdjust->value())})) {
            CommsFailure();
            return;
        }
        // The radio is in balance adjustment now: the end and the deviation
        // slider's next step follow it.
        m_tcxoMode = false;
        unsetCursor();
    }
    UpdateStatusBar(QStringLiteral("1"), QStringLiteral("9.99"), QString(), QString());
}

// Only observes the focus event. It is passed on to the base class afterwards, so the box still
// receives it and can be typed into.
bool frmModulation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        for (int k = 1; k <= kBoxes; ++k)
            if (watched == box(k))
                Trapped(box(k)->objectName(), [this, k] { txtMeasuredDeviation_GotFocus(k); });
    return CalibrationPage::eventFilter(watched, event);
}

// The boxes' range goes with the page.
void frmModulation::Form_Unloading() { UpdateStatusBar(QString()); }

// Ends the mode entered last: "91 0" answers "91 1" and "91 2" answers "91 3". The flag therefore
// has to follow each switch between the modes.
bool frmModulation::BeforeShutDown() { return Send(m_tcxoMode ? QStringLiteral("91 0") : QStringLiteral("91 2")); }

const std::vector<StoredCaption>& frmModulation::StoredCaptions() const
{
    static const std::vector<StoredCaption> captions = {
        // A balance and the gradient from it to the next one are named by the
        // box measured at its frequency (the first by the target deviation).
        {"C_ModBalance0", {"Label1"}},
        {"M1_ModBalance0", {"Label1"}},
        {"C_ModBalance1", {"Frame2", "lblTestFreq_0"}},
        {"M1_ModBalance1", {"Frame2", "lblTestFreq_0"}},
        {"C_ModBalance2", {"Frame2", "lblTestFreq_1"}},
        {"M1_ModBalance2", {"Frame2", "lblTestFreq_1"}},
        {"C_ModBalance3", {"Frame2", "lblTestFreq_2"}},
        {"M1_ModBalance3", {"Frame2", "lblTestFreq_2"}},
        {"C_DeviationConst", {"Frame1"}},
        {"M1_DeviationGradient", {"Frame1"}},
    };
    return captions;
}

bool frmModulation::CollectWrites(CalibrationWrites& writes)
{
    // Every value is worked out before the first is written.
    const double b = ui.sldVCOModAdjust->value();
    // Element 0 is the slider's own setting, since 7 / 7 x b is b; the boxes fill elements 1 to 4.
    double c[kBoxes + 1] = {CalcBalanceForDeviation(kTargetDeviation, b)};
    // With the slider at 100, a box reading 6.5 gives 7 / 6.5 x 100 = 107.7 and so a balance of
    // 108: too little deviation asks for a higher setting.
    for (int k = 1; k <= kBoxes; ++k)
        c[k] = CalcBalanceForDeviation(NativeTextToDouble(box(k)->text()), b);
    // Stores four balances and the gradient from each to the next. The fifth balance is not
    // written itself; it survives only in the last gradient, from which the fourth box is filled
    // when the page loads.
    for (int k = 0; k < kBoxes; ++k) {
        const QString n = QString::number(k);
        writes.Gradient(QStringLiteral("M1_ModBalance") + n, QStringLiteral("M2_ModBalance") + n,
                        CalcModulationGradient(c[k], c[k + 1], frequency(k), frequency(k + 1)));
        writes.Byte(QStringLiteral("C_ModBalance") + n, c[k]);
    }
    const double d = ui.sldTCXOModDeviation->value();
    writes.Byte(QStringLiteral("C_DeviationConst"), d);
    // The deviation gradient -256 x D / frequency 3 in its two's complement:
    // a gradient that rounds to 0 (D = 1 above 512 MHz gives 65536) is 0.
    const double gradient = plat::RoundHalfEven(65536 - (256 / frequency(3)) * d);
    // With D = 100 and frequency 3 at 512 MHz the value is 65536 - 50 = 65486, which is -50 read
    // as a signed 16-bit number. 65536 itself does not fit into two bytes, so it becomes 0; a D of
    // 0 ends there too.
    writes.TwoByte(QStringLiteral("M1_DeviationGradient"), QStringLiteral("M2_DeviationGradient"),
                   gradient == 65536 ? 0 : gradient);
    return true;
}

KV_PAGE(frmModulation)

} // namespace vesko
