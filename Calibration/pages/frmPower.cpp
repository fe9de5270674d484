// The transmit power page.
#include "pages/frmPower.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "pagefunc/BusyState.h"
#include "nls/NLS.h"

#include <QRadioButton>

namespace vesko {

namespace {

// Keeps a table of power settings, a row for each test frequency and a column for each level, and
// moves one row at a time between it and the sliders. LoadStoredValues fills it, working out the
// row of frequency 4 from the setting and slope stored for frequency 3. A slider move sends the
// level's gate bias and then its setting; the label holds the setting until optTestFreq_Click
// copies the three labels into the row being left. CollectWrites turns the table into stored
// settings and slopes, so the labels must be copied back before it runs, which BeforeStore does.
constexpr int kExclamation = 48;
constexpr int kLevels = 3;
constexpr int kFrequencies = 5;

// Joins the parts of a stored value's name: "C_", "High" and 3 give "C_HighPower3".
QString key(const char* prefix, const char* level, int index)
{
    return QString::fromLatin1(prefix) + QString::fromLatin1(level) + QStringLiteral("Power") + QString::number(index);
}

int16_t storedWhole(const QString& name) { return plat::TextToWhole<int16_t>(GetStaticData(name)); }

// The target powers (high, mid, low) of the band.
struct Targets {
    const char* high;
    const char* mid;
    const char* low;
};
// A band code not named here falls through to the last set, so a new band with other targets needs
// its own branch. The texts are for the labels; no calculation uses them.
Targets targetsOf(const QString& band)
{
    if (band == QLatin1String("A4") || band == QLatin1String("B1") || band == QLatin1String("C0"))
        return {"5", "2.5", "1"};
    if (band == QLatin1String("K6") || band == QLatin1String("L3"))
        return {"3", "2", "1"};
    return {"4", "2.5", "1"};
}

} // namespace

frmPower::frmPower()
    : CalibrationPage(staticMetaObject,
                      {.setUpTimer = "timPowerControlTest", .txTimer = "timPowerTxTest", .txBar = "proPowerTx"})
{
    ui.setupUi(this);
    BindFrame();
    // The array must be filled before the loop below connects its buttons; a button's place in it
    // is its frequency index.
    m_options = {ui.optTestFreq_0, ui.optTestFreq_1, ui.optTestFreq_2, ui.optTestFreq_3, ui.optTestFreq_4};
    for (int k = 0; k < kFrequencies; ++k)
        connect(m_options[static_cast<size_t>(k)], &QRadioButton::clicked, this,
                [this, k] { Trapped(QStringLiteral("optTestFreq_Click"), [this, k] { optTestFreq_Click(k); }); });
    // Two buttons to a level, in the order of levels(): level 1 takes entries 2 and 3.
    const std::array<QAbstractButton*, 6> pairs = {ui.cmdHighPowerAdjustHigh, ui.cmdHighPowerAdjustLow,
                                                   ui.cmdMidPowerAdjustHigh,  ui.cmdMidPowerAdjustLow,
                                                   ui.cmdLowPowerAdjustHigh,  ui.cmdLowPowerAdjustLow};
    const auto all = levels();
    for (int level = 0; level < kLevels; ++level) {
        const auto send = [this, level] { sldPowerAdjust_Scroll(level); };
        QSlider* slider = all[static_cast<size_t>(level)].slider;
        OnUserMove(slider, send);
        AdjustPair(slider, pairs[static_cast<size_t>(2 * level)], pairs[static_cast<size_t>(2 * level + 1)], send);
    }
    connect(ui.cmdLoop, &QPushButton::clicked, this, [this] { cmdLoop_Click(); });
}

// The order fixes the level numbers, 0 high, 1 mid, 2 low, and with them the columns of m_power.
// The names go into the stored values' names through key(), so changing one would read and write
// other values.
std::array<frmPower::Level, 3> frmPower::levels() const
{
    return {{{"High", ui.sldHighPowerAdjust, ui.lblHighPowerAdjust},
             {"Mid", ui.sldMidPowerAdjust, ui.lblMidPowerAdjust},
             {"Low", ui.sldLowPowerAdjust, ui.lblLowPowerAdjust}}};
}

QStringList frmPower::InstructionTexts() const
{
    return {QStringLiteral("1. Connect the radio's antenna connector directly to the RF power measuring  input."),
            QStringLiteral("2. Make sure the input voltage while transmitting is 7.5 V at the radio terminals, by "
                           "checking on the terminals at the rear of the battery eliminator."),
            QStringLiteral("3. For the selected frequency, adjust the three power level sliders so the  measured power "
                           "is as close to the target power output indicated on the form (Low Power, Mid Power and "
                           "High Power) as possible."),
            QStringLiteral("4. Select the next frequency in the Test Frequency list and repeat step 3."),
            QStringLiteral("5. To complete the test, click on another test in the forms tree or click Commit (green "
                           "tick) from the toolbar. To restart the test, click Revert (red arrow) from the toolbar.")};
}

void frmPower::InstructionControls(int16_t n) { ui.cmdLoop->setEnabled(n == 4); }

bool frmPower::Precondition()
{
    // The text is compared as it stands: exactly "255" in the low-power bias refuses the start,
    // and the mid and high values are not looked at.
    if (GetStaticData(QStringLiteral("DBLowPowerPA")) != QLatin1String("255"))
        return true;
    ShowStartRefusal(NLSFmt(QStringLiteral("The radio does not have a valid PA Gate Bias Value. Please Calibrate the PA "
                                           "Bias before trying to set the Power Levels.")),
                     kExclamation);
    return false;
}

bool frmPower::SetUpCommands()
{
    const int32_t tx = ReadTwoByteValue(QStringLiteral("TX_TCXO1"), QStringLiteral("TX_TCXO2"));
    const int32_t rx = ReadTwoByteValue(QStringLiteral("RX_TCXO1"), QStringLiteral("RX_TCXO2"));
    // The frequency command goes between 32 and 33, as in optTestFreq_Click, and the power setting
    // is 0 before 33 goes out. Index 0 matches the frequency LoadStoredValues selects.
    return SendAll({QStringLiteral("32"), QStringLiteral("15"), SynthCommand(0), QStringLiteral("115 ") + QString::number(tx),
                    QStringLiteral("116 ") + QString::number(rx), QStringLiteral("114 0"), QStringLiteral("23"),
                    QStringLiteral("33"), QStringLiteral("31")});
}

// Reverses the slope made in CollectWrites: it counts 1/256 of a setting per MHz, so the rise over
// the last interval is added to the setting at frequency 3. With a setting of 100, a slope of 512
// and frequencies 5 MHz apart, 5 * 512 / 256 + 100 gives 110.
int16_t frmPower::Cal5thFreqPowerSetting(int level) const
{
    const char* name = levels()[static_cast<size_t>(level)].name;
    const int16_t c = storedWhole(key("C_", name, 3));
    const int32_t m = ReadTwoByteGradFromAppsDB(key("M1_", name, 3), key("M2_", name, 3));
    const auto& f = g_TxCalFrequencies(g_BandIndex);
    return plat::ToWhole<int16_t>((f[4] - f[3]) * m / 256.0 + c);
}

void frmPower::LoadStoredValues()
{
    const auto& f = g_TxCalFrequencies(g_BandIndex);
    for (int k = 0; k < kFrequencies; ++k)
        m_options[static_cast<size_t>(k)]->setText(QString::number(f[static_cast<size_t>(k)], 'g', 15) +
                                                   QStringLiteral(" MHz"));
    const auto all = levels();
    for (int level = 0; level < kLevels; ++level) {
        for (int k = 0; k < 4; ++k)
            m_power[static_cast<size_t>(k)][static_cast<size_t>(level)] = storedWhole(key("C_", all[static_cast<size_t>(level)].name, k));
        m_power[4][static_cast<size_t>(level)] = Cal5thFreqPowerSetting(level);
    }
    m_highBias = storedWhole(QStringLiteral("DBHighPowerPA"));
    const Targets t = targetsOf(g_BandCode);
    const QString watts = NLSFmt(QStringLiteral("Watts"));
    const QString watt = NLSFmt(QStringLiteral("Watt"));
    ui.lblHighPower->setText(NLSFmt(QString::fromLatin1(t.high)) + QLatin1Char(' ') + watts);
    ui.lblMidPower->setText(NLSFmt(QString::fromLatin1(t.mid)) + QLatin1Char(' ') + watts);
    ui.lblLowPower->setText(NLSFmt(QString::fromLatin1(t.low)) + QLatin1Char(' ') + watt);
    // setChecked does not emit clicked, so optTestFreq_Click does not run here and no old label
    // text gets into the fresh table; that is why showFrequency is called directly.
    m_frequency = 0;
    m_options[0]->setChecked(true);
    showFrequency(0);
}

// The sliders and labels from the power table at test frequency k (a
// setting beyond a slider's range shows at its end).
void frmPower::showFrequency(int k)
{
    for (int level = 0; level < kLevels; ++level) {
        const Level l = levels()[static_cast<size_t>(level)];
        SetSlider(l.slider, l.label, m_power[static_cast<size_t>(k)][static_cast<size_t>(level)]);
    }
}

// The labels still show the old row, so they are saved under m_frequency before showFrequency
// overwrites them: going from 1 to 3 saves row 1 and shows row 3. Called with k equal to
// m_frequency, as BeforeStore does, it takes the labels over without changing the row shown.
void frmPower::optTestFreq_Click(int k)
{
    const auto all = levels();
    for (int level = 0; level < kLevels; ++level)
        m_power[static_cast<size_t>(m_frequency)][static_cast<size_t>(level)] =
            plat::TextToWhole<int16_t>(all[static_cast<size_t>(level)].label->text());
    // While the page closes the radio is not tuned again.
    if (Closing())
        return;
    // If this fails m_frequency stays, so it still names the row the labels show.
    if (!SendAll({QStringLiteral("114 0"), QStringLiteral("32")})) {
        CommsFailure();
        return;
    }
    // Index and labels change together before the next sends, so a failure there leaves them in
    // step.
    m_frequency = k;
    showFrequency(k);
    if (!SendAll({SynthCommand(k), QStringLiteral("33")})) {
        CommsFailure();
        return;
    }
    unsetCursor();
}

QString frmPower::gateBias(int level) const
{
    if (level == 0)
        return QString::number(m_highBias);
    const QString stored = GetStaticData(level == 1 ? QStringLiteral("DBMidPowerPA") : QStringLiteral("DBLowPowerPA"));
    // Internal mode takes the proportion from the stored values instead of the band's ratios: a
    // stored mid of 60 and high of 120, with m_highBias at 120, give 60 / 120 * 120 = 60.
    if (g_InternalMode)
        return ChannelText(plat::TextToNumber(stored) / plat::TextToNumber(GetStaticData(QStringLiteral("DBHighPowerPA"))) *
                           m_highBias);
    const PowerRatios& r = g_PowerRatios(g_BandIndex);
    return QString::number(plat::ToWhole<int16_t>(m_highBias * (level == 1 ? r.MidPowerRatio : r.LowPowerRatio)));
}

void frmPower::sldPowerAdjust_Scroll(int level)
{
    if (g_CommTimeout)
        return;
    const Level l = levels()[static_cast<size_t>(level)];
    // Set before the waiting check, so the label follows the slider even when nothing can be sent;
    // it is the label that optTestFreq_Click saves.
    l.label->setText(QString::number(l.slider->value()));
    if (CommandWaiting())
        return;
    if (!Send(QStringLiteral("111 ") + gateBias(level))) {
        CommsFailure();
        return;
    }
    if (CommandWaiting())
        return;
    if (!Send(QStringLiteral("114 ") + l.label->text()))
        CommsFailure();
}

const std::vector<StoredCaption>& frmPower::StoredCaptions() const
{
    static const std::vector<StoredCaption> captions = {
        // A level's setting and slope at a test frequency: the level's frame
        // and the frequency's option.
        {"M1_HighPower", {"fraHighPower", "optTestFreq_%n"}},
        {"C_HighPower", {"fraHighPower", "optTestFreq_%n"}},
        {"M1_MidPower", {"fraMidPower", "optTestFreq_%n"}},
        {"C_MidPower", {"fraMidPower", "optTestFreq_%n"}},
        {"M1_LowPower", {"fraLowPower", "optTestFreq_%n"}},
        {"C_LowPower", {"fraLowPower", "optTestFreq_%n"}},
    };
    return captions;
}

bool frmPower::CollectWrites(CalibrationWrites& writes)
{
    const auto& f = g_TxCalFrequencies(g_BandIndex);
    const auto all = levels();
    for (int i = 0; i < 4; ++i)
        for (int level = 0; level < kLevels; ++level) {
            const size_t at = static_cast<size_t>(i);
            const size_t lv = static_cast<size_t>(level);
            // The factor 256 keeps fractions of a setting per MHz: 100 and 110 at frequencies 5
            // MHz apart give 10 / 5 * 256 = 512, and a falling pair gives a negative slope.
            const double slope = (m_power[at + 1][lv] - m_power[at][lv]) / (f[at + 1] - f[at]) * 256.0;
            writes.Gradient(key("M1_", all[lv].name, i), key("M2_", all[lv].name, i), slope);
        }
    // Row 4 gets no byte of its own; it lives on in the slope at i = 3, from which
    // Cal5thFreqPowerSetting gets it back.
    for (int i = 0; i < 4; ++i)
        for (int level = 0; level < kLevels; ++level)
            writes.Byte(key("C_", all[static_cast<size_t>(level)].name, i),
                        m_power[static_cast<size_t>(i)][static_cast<size_t>(level)]);
    return true;
}

void frmPower::Form_Unloading() { UpdateStatusBar(QString()); }

KV_PAGE(frmPower)

} // namespace vesko
