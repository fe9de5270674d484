// The battery thresholds page.
#include "pages/frmBattery.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "link/CommsFunc.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/Wait.h"
#include "pagefunc/BusyState.h"
#include "nls/NLS.h"

#include <QLineEdit>

#include <array>
#include <cmath>
#include <optional>

namespace vesko {

namespace {

// Turns the radio's raw battery reading and the engineer's measured voltage into twelve stored
// thresholds. Set-up prepares the radio and starts a one-shot timer; its handler asks for a
// reading, shows it on a label and starts the timer again after each good reply. On commit,
// CollectWrites takes the last reading from that label and scales the threshold voltages by
// reading over measured voltage. Ending the test or unloading the form stops the timer, and a
// refused commit starts it again.
constexpr int kPollMs = 500;
constexpr double kLowestVolts = 6.0;
constexpr double kHighestVolts = 9.0;

// The threshold items and their table boxes, 3 bars, 2 bars, 1 bar and dead
// per chemistry.
struct Threshold {
    const char* key;
    const char* box;
};
// The order must stay that of LoadDefaultBatteryThresholds, since set-up and CollectWrites pair
// the two arrays by index alone.
constexpr Threshold kThresholds[] = {
    {"LiIon_3_Bars_Threshold", "txtLiIon3"},    {"LiIon_2_Bars_Threshold", "txtLiIon2"},
    {"LiIon_1_Bar_Threshold", "txtLiIon1"},     {"LiIon_Dead_Threshold", "txtLiIon0"},
    {"NiMH_3_Bars_Threshold", "txtNiMH3"},      {"NiMH_2_Bars_Threshold", "txtNiMH2"},
    {"NiMH_1_Bar_Threshold", "txtNiMH1"},       {"NiMH_Dead_Threshold", "txtNiMH0"},
    {"Alkaline_3_Bars_Threshold", "txtAlk3"},   {"Alkaline_2_Bars_Threshold", "txtAlk2"},
    {"Alkaline_1_Bar_Threshold", "txtAlk1"},    {"Alkaline_Dead_Threshold", "txtAlk0"},
};

// The threshold voltages in the order of the items; the lithium-ion
// thresholds of radios before calibration database 101 are lower.
std::array<QString, 12> LoadDefaultBatteryThresholds()
{
    bool ok = false;
    // toInt gives 0 for a text that is no number, which would pass as older than 101; the test of
    // ok, evaluated after the conversion, sends such a version to the newer set. So "100" takes
    // 7.7 V for three lithium-ion bars, and "101" takes 8.0 V.
    const bool older = g_CalDatabaseVersion.toInt(&ok) < 101 && ok;
    const char* const volts[] = {older ? "7.7" : "8.0", older ? "7.0" : "7.4", older ? "6.5" : "7.0", "6.0",
                                 "7.3", "6.7", "6.2", "6.0",
                                 "7.6", "6.7", "6.2", "6.0"};
    std::array<QString, 12> out;
    // The texts are put in the locale's form because they go into the boxes as they are and are
    // read back with NativeTextToDouble.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = ConvertDecimalNumberToNative(QString::fromLatin1(volts[i]));
    return out;
}

} // namespace

frmBattery::frmBattery()
    : CalibrationPage(staticMetaObject, {.setUpTimer = "timBatteryThresholdsTest"})
{
    ui.setupUi(this);
    BindFrame();
    m_poll.setObjectName(QStringLiteral("timPollDelay"));
    // One shot per start: the handler starts the timer again only after it has dealt with a reply,
    // so a slow radio delays the next poll instead of piling polls up.
    m_poll.setSingleShot(true);
    m_poll.setInterval(plat::ScaledMs(kPollMs));
    connect(&m_poll, &QTimer::timeout, this, [this] { timPollDelay_Timer(); });
    const app::FieldCheck volts = [](QString& text) {
        // A text that is no number is refused as one out of range.
        const std::optional<double> v = TryNativeNumber(text);
        // The test of v comes first, as an empty optional must not be dereferenced.
        const bool valid = v && *v >= kLowestVolts && *v <= kHighestVolts;
        if (!valid)
            NLSMsgBox(NLSFmt(QStringLiteral("A valid value is between %0:s and %1:s."),
                             {ConvertDecimalNumberToNative(QStringLiteral("6.00")),
                              ConvertDecimalNumberToNative(QStringLiteral("9.00"))}),
                      kInformationIcon);
        return valid;
    };
    BindFields({.fields = {app::Field(ui.txtMeasuredVoltage, {.key = app::kNoKey, .check = volts})}});
}

QStringList frmBattery::InstructionTexts() const
{
    return {QStringLiteral("1. Ensure the calibration test unit's external PTT is set to Rx."),
            QStringLiteral("2. With a power supply connected to the DC service adaptor, adjust the voltage to give an "
                           "output between 6 and 9 volts."),
            QStringLiteral("3. Use the digital multimeter to accurately measure the voltage across the two points at "
                           "the base of the DC service adaptor."),
            QStringLiteral("4. Enter the voltage reading in the Measured Voltage box."),
            QStringLiteral("5. To complete the test, click on another test in the forms tree or click Commit (green "
                           "tick) from the toolbar. To restart the test, click Revert (red arrow) from the toolbar.")};
}

void frmBattery::RunTestSetUp()
{
    DisableMenuTreeViewToolBar();
    BeginSetUp(QStringLiteral("Setting up Calibration Test  - Please wait."));
    // If the radio could not be prepared, the timer is not started and the set-up is not finished.
    if (!PrepareRadio())
        return;
    m_poll.start();
    // 7.5 V is the middle of the accepted range, so the page starts with an entry that passes its
    // own check.
    Fields()->SetValue(QStringLiteral("txtMeasuredVoltage"), ConvertDecimalNumberToNative(QStringLiteral("7.5")));
    // Only internal mode shows the thresholds and lets them be edited. CollectWrites reads the
    // boxes under the same flag, so they must be filled here first.
    if (g_InternalMode) {
        const auto volts = LoadDefaultBatteryThresholds();
        for (size_t i = 0; i < volts.size(); ++i)
            findChild<QLineEdit*>(QString::fromLatin1(kThresholds[i].box))->setText(volts[i]);
        ui.fraBatThreshold->show();
    }
    FinishSetUp();
}

void frmBattery::timPollDelay_Timer()
{
    Trapped(QStringLiteral("timPollDelay"), [this] {
        m_poll.stop();
        SendString(QStringLiteral("46"));
        const QString reading = GetPolledReading();
        // A failed reading returns before the timer is started again, so polling ends here, and
        // the label keeps the last good reading.
        if (reading == QLatin1String("ERROR")) {
            UpdateStatusBar(NLSFmt(QStringLiteral("Test Failed.")));
            CommsFailure();
            return;
        }
        ui.txtDigitalVoltageReading->setText(reading);
        m_poll.start();
    });
}

void frmBattery::EndingTest()
{
    // Stopped before the wait, so that no new poll is due while the last reply settles.
    m_poll.stop();
    // The radio's last reply settles before the shut-down.
    Delay(0.5);
}

// Refused values keep the test: the reading goes on.
void frmBattery::ResumingTest() { m_poll.start(); }

void frmBattery::Form_Unloading() { m_poll.stop(); }

// Ties each stored item to its chemistry label and its bar label. The keys must be spelled as in
// kThresholds, and the list is static because a reference to it is returned.
const std::vector<StoredCaption>& frmBattery::StoredCaptions() const
{
    static const std::vector<StoredCaption> captions = {
        {"LiIon_3_Bars_Threshold", {"lblLiIon", "lbl3Bar"}},      {"LiIon_2_Bars_Threshold", {"lblLiIon", "lbl2Bar"}},
        {"LiIon_1_Bar_Threshold", {"lblLiIon", "lbl1Bar"}},       {"LiIon_Dead_Threshold", {"lblLiIon", "lbl0Bar"}},
        {"NiMH_3_Bars_Threshold", {"lblNiMH", "lbl3Bar"}},        {"NiMH_2_Bars_Threshold", {"lblNiMH", "lbl2Bar"}},
        {"NiMH_1_Bar_Threshold", {"lblNiMH", "lbl1Bar"}},         {"NiMH_Dead_Threshold", {"lblNiMH", "lbl0Bar"}},
        {"Alkaline_3_Bars_Threshold", {"lblAlkaline", "lbl3Bar"}}, {"Alkaline_2_Bars_Threshold", {"lblAlkaline", "lbl2Bar"}},
        {"Alkaline_1_Bar_Threshold", {"lblAlkaline", "lbl1Bar"}},  {"Alkaline_Dead_Threshold", {"lblAlkaline", "lbl0Bar"}},
    };
    return captions;
}

bool frmBattery::CollectWrites(CalibrationWrites& writes)
{
    // The reading is taken from the label the poll fills, not asked for anew, so the engineer's
    // voltage is matched with the last reading on show.
    const double reading = plat::TextToWhole<int16_t>(ui.txtDigitalVoltageReading->text());
    const double measured = NativeTextToDouble(ui.txtMeasuredVoltage->text());
    const auto defaults = LoadDefaultBatteryThresholds();
    for (size_t i = 0; i < defaults.size(); ++i) {
        const QString text =
            g_InternalMode ? findChild<QLineEdit*>(QString::fromLatin1(kThresholds[i].box))->text() : defaults[i];
        // The threshold voltage as the radio's single-precision figures hold it.
        const double volts = static_cast<float>(NativeTextToDouble(text));
        // A supply voltage of 7.5 V read as 150 makes 20 units per volt, so a threshold of 7.0 V
        // becomes 7.0 * 150 / 7.5 = 140.
        writes.Byte(QString::fromLatin1(kThresholds[i].key), volts * reading / measured);
    }
    return true;
}

KV_PAGE(frmBattery)

} // namespace vesko
