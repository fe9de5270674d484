// The squelch threshold pages' shared test.
#include "pages/SquelchPage.h"

#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "link/CommsFunc.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "pagefunc/BusyState.h"
#include "nls/NLS.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace vesko {

namespace {

// Drives the radio through the squelch threshold test and keeps sliders, labels and stored items
// in step with it. BindSquelch has to run first, because the other methods use the controls it
// finds without checking them. The set-up sends the receiver settings and fills the sliders; after
// that a slider move goes through Slide and an auto button through AutoAdjust to search. Both
// select the squelch, send a level with command 118 and read the result through ReturnMuteStatus.
// The current deviation chooses the commands, the slider limits and the item names alike, so its
// values are stored before it changes.
constexpr int kLowest = 0;
constexpr int kHighest = 255;
constexpr int kTries = 10;
constexpr int kTargetReadings = 3;
// The steps 128, 64 down to 1 add up to 255, so a search that starts at either end can just reach
// the other one.
constexpr int kFirstStep = 128;
constexpr double kReadPause = 0.2;
constexpr double kStepPause = 0.1;
// The closing level may lie at most this far below the opening level.
constexpr int kClosingSpan = 100;

// What depends on the test deviation (1 to 3).
struct DeviationData {
    const char* band;    // its band select command
    const char* prefix;  // of the receiver settings
    const char* name;    // of the calibration items
    size_t sinad;        // its reduction value among the band's SINAD levels
    // Member pointers let one row name its four limits; they are applied to whatever
    // SquelchThresholds object Limits() returns.
    int16_t SquelchThresholds::*maxOpen;
    int16_t SquelchThresholds::*minOpen;
    int16_t SquelchThresholds::*maxClose;
    int16_t SquelchThresholds::*minClose;
};
// Rows lie in the order of the deviations, so deviation 1 is row 0. The option buttons count from
// 0 as well, which makes option i deviation i + 1.
constexpr DeviationData kDeviations[] = {
    {"86", "NB", "Narrow", 0, &SquelchThresholds::NBMaxOpen, &SquelchThresholds::NBMinOpen,
     &SquelchThresholds::NBMaxClose, &SquelchThresholds::NBMinClose},
    {"85", "MB", "Medium", 1, &SquelchThresholds::MBMaxOpen, &SquelchThresholds::MBMinOpen,
     &SquelchThresholds::MBMaxClose, &SquelchThresholds::MBMinClose},
    {"84", "WB", "Wide", 2, &SquelchThresholds::WBMaxOpen, &SquelchThresholds::WBMinOpen,
     &SquelchThresholds::WBMaxClose, &SquelchThresholds::WBMinClose},
};

// A number outside 1 to 3 is clamped rather than refused: 0 gives the first row and 5 the third,
// so the index stays inside the table.
const DeviationData& deviationOf(int d) { return kDeviations[static_cast<size_t>(std::clamp(d, 1, 3) - 1)]; }

int storedWhole(const QString& key) { return static_cast<int>(plat::TextToWhole<int32_t>(GetStaticData(key))); }

} // namespace

SquelchPage::SquelchPage(const QMetaObject& pageClass, const Flavour& flavour)
    : CalibrationPage(pageClass, {.setUpTimer = "timSquelchThresholdTest"})
    , m_flavour(flavour)
{
}

// The controls are looked up by object name, so renaming one in a form breaks the page at start,
// not at compile time.
void SquelchPage::BindSquelch()
{
    BindFrame();
    // Raises an error for a control the form lacks, so the code below can use the result without a
    // null check.
    const auto find = [this]<typename T>(const QString& name) {
        auto* control = findChild<T*>(name);
        if (!control)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
        return control;
    };
    lblMuteStatus = find.operator()<QLabel>(QStringLiteral("lblMuteStatus"));
    lblTestFrequency = find.operator()<QLabel>(QStringLiteral("lblTestFrequency"));
    lblSINADReduction = find.operator()<QLabel>(QStringLiteral("lblSINADReduction"));
    for (int i = 0; i < 3; ++i) {
        QRadioButton* o = find.operator()<QRadioButton>(QStringLiteral("optTestDeviation_%1").arg(i));
        m_options.at(static_cast<size_t>(i)) = o;
        connect(o, &QRadioButton::clicked, this,
                [this, i] { Trapped(QStringLiteral("optTestDeviation_Click"), [this, i] { optTestDeviation_Click(i); }); });
    }
    // Without the city squelch the groups kCityOpen and kCityClose keep their null pointers; code
    // that runs for both kinds of page has to test m_flavour.city before touching them.
    const int groups = m_flavour.city ? 4 : 2;
    for (int g = 0; g < groups; ++g) {
        Group& group = m_groups.at(static_cast<size_t>(g));
        group.city = g >= kCityOpen;
        group.opening = g == kCountryOpen || g == kCityOpen;
        const QString city = group.city ? QStringLiteral("City") : QString();
        const QString kind = group.opening ? QStringLiteral("Open") : QStringLiteral("Close");
        // The names follow from the group: group 2 (city, opening) gives sldCityMuteOpenAdjust and
        // group 1 gives sldMuteCloseAdjust.
        group.slider = find.operator()<QSlider>(QStringLiteral("sld%1Mute%2Adjust").arg(city, kind));
        group.label = find.operator()<QLabel>(QStringLiteral("lbl%1Mute%2Adjust").arg(city, kind));
        group.up = find.operator()<QPushButton>(QStringLiteral("cmd%1Mute%2AdjustHigh").arg(city, kind));
        group.down = find.operator()<QPushButton>(QStringLiteral("cmd%1Mute%2AdjustLow").arg(city, kind));
        // In the auto button's name the kind comes last, unlike the other controls:
        // cmdCityAutoAdjustMuteOpen beside cmdCityMuteOpenAdjustHigh.
        group.autoAdjust = find.operator()<QPushButton>(
            group.city ? QStringLiteral("cmdCityAutoAdjustMute%1").arg(kind) : QStringLiteral("cmdAutoAdjustMute%1").arg(kind));
        OnUserMove(group.slider, [this, g] { Slide(g); });
        AdjustPair(group.slider, group.up, group.down, [this, g] { Slide(g); });
        connect(group.autoAdjust, &QPushButton::clicked, this,
                [this, g, name = group.autoAdjust->objectName()] { Trapped(name, [this, g] { AutoAdjust(g); }); });
    }
    if (cmdLoop)
        connect(cmdLoop, &QPushButton::clicked, this, [this] { cmdLoop_Click(); });
}

void SquelchPage::InstructionControls(int16_t n)
{
    if (cmdLoop)
        cmdLoop->setEnabled(n >= m_flavour.loopFrom && n <= m_flavour.loopTo);
}

// Builds the data key from the current deviation: "Open" for the country squelch at deviation 1
// gives OpenNarrowCountrySquelchThreshold. A call made after m_deviation has changed therefore
// names another item.
QString SquelchPage::item(const char* kind, bool city) const
{
    return QStringLiteral("%1%2%3SquelchThreshold")
        .arg(QString::fromLatin1(kind), QString::fromLatin1(deviationOf(m_deviation).name),
             city ? QStringLiteral("City") : QStringLiteral("Country"));
}

// --- The set-up ---------------------------------------------------------------------

void SquelchPage::RunTestSetUp()
{
    BeginSetUp();
    m_country = false;
    if (!PrepareRadio())
        return;
    m_deviation = 1;
    option(0)->show();
    {
        const QSignalBlocker quiet(option(0));
        option(0)->setChecked(true);
    }
    const QString kHz = QLatin1Char(' ') + NLSFmt(QStringLiteral("kHz"));
    option(0)->setText(NLSFmt(ConvertDecimalNumberToNative(QStringLiteral("1.5"))) + kHz);
    option(1)->setText(NLSFmt(ConvertDecimalNumberToNative(QStringLiteral("2.4"))) + kHz);
    // Put together by hand so that the zero after the decimal symbol stays: with a comma as symbol
    // the caption starts with 3,0.
    option(2)->setText(QStringLiteral("3") + g_DecimalSymbol + QStringLiteral("0 ") + NLSFmt(QStringLiteral("kHz")));
    if (!Send(QStringLiteral("32"))) {
        CommsFailure();
        return;
    }
    lblTestFrequency->setText(MHzText(g_RxCalFrequencies(g_BandIndex)[0]));
    const int32_t tx = ReadTwoByteValue(QStringLiteral("TX_TCXO1"), QStringLiteral("TX_TCXO2"));
    const int32_t rx = ReadTwoByteValue(QStringLiteral("RX_TCXO1"), QStringLiteral("RX_TCXO2"));
    // The chain stops at the first command that fails. The deviation commands go between the
    // synthesiser group and the last three, of which 89 selects the country squelch.
    if (!SendAll({SynthCommand(0), QStringLiteral("115 ") + QString::number(tx), QStringLiteral("116 ") + QString::number(rx),
                  QStringLiteral("117 ") + GetStaticData(QStringLiteral("C_TestFreq0"))}) ||
        !deviationCommands(true) || !SendAll({QStringLiteral("110 30"), QStringLiteral("21"), QStringLiteral("89")})) {
        CommsFailure();
        return;
    }
    // Set once 89 has gone out, so that the first country slider move does not select that squelch
    // again.
    m_country = true;
    // The limits come before the values: a slider clips a value to its range, so a stored level
    // set under the old limits could be shown wrongly.
    SetSINADReductionAndSliderMinMaxValues();
    ShowStoredValues();
    if (m_flavour.city)
        lblMuteStatus->setText(NLSFmt(QStringLiteral("Unknown")));
    FinishSetUp(QStringLiteral("In Test Mode"));
}

// Sends the band select, the receiver settings and the fine tuning of the current deviation. The
// set-up sends the band first, a change of deviation sends it last. For deviation 1 the band
// command is 86 and the settings come from the items starting with Rx_NB_.
bool SquelchPage::deviationCommands(bool bandFirst)
{
    const DeviationData& d = deviationOf(m_deviation);
    const QString p = QString::fromLatin1(d.prefix);
    const auto setting = [&p](const char* name) { return GetStaticData(QStringLiteral("Rx_%1_%2").arg(p, QString::fromLatin1(name))); };
    const QString settings = QStringLiteral("98 0 ") + setting("ADC1") + QLatin1Char(' ') + setting("DAC1") + QLatin1Char(' ') +
                             setting("ADC2") + QLatin1Char(' ') + setting("DAC2");
    const QString fine =
        QStringLiteral("109 ") +
        QString::number(ReadTwoByteValue(QStringLiteral("Rx_%1_FineTune1").arg(p), QStringLiteral("Rx_%1_FineTune2").arg(p)));
    const QString band = QString::fromLatin1(d.band);
    return bandFirst ? SendAll({band, settings, fine}) : SendAll({settings, fine, band});
}

void SquelchPage::SetSINADReductionAndSliderMinMaxValues()
{
    const DeviationData& d = deviationOf(m_deviation);
    lblSINADReduction->setText(ConvertDecimalNumberToNative(QString::number(g_SINADLevels(g_BandIndex)[d.sinad], 'g', 15)) +
                               QStringLiteral(" dBm"));
    const SquelchThresholds& l = Limits();
    const int groups = m_flavour.city ? 4 : 2;
    for (int g = 0; g < groups; ++g) {
        QSlider* s = m_groups.at(static_cast<size_t>(g)).slider;
        const bool opening = m_groups.at(static_cast<size_t>(g)).opening;
        // A new range can clip the slider's present value and make it signal a change; blocked,
        // this is not taken for a move by the user.
        const QSignalBlocker quiet(s);
        s->setMaximum(l.*(opening ? d.maxOpen : d.maxClose));
        s->setMinimum(l.*(opening ? d.minOpen : d.minClose));
    }
}

void SquelchPage::ShowStoredValues()
{
    // The items say "Closed" where the controls' names say "Close"; the two spellings are not
    // interchangeable.
    SetSlider(m_groups[kCountryOpen].slider, m_groups[kCountryOpen].label, storedWhole(item("Open", false)));
    SetSlider(m_groups[kCountryClose].slider, m_groups[kCountryClose].label, storedWhole(item("Closed", false)));
    if (!m_flavour.city)
        return;
    SetSlider(m_groups[kCityOpen].slider, m_groups[kCityOpen].label, storedWhole(item("Open", true)));
    SetSlider(m_groups[kCityClose].slider, m_groups[kCityClose].label, storedWhole(item("Closed", true)));
}

// --- The test deviation ----------------------------------------------------------------

void SquelchPage::optTestDeviation_Click(int index)
{
    // A click on the deviation already in test ends here, so nothing is stored or sent again.
    if (!InTest() || index + 1 == m_deviation)
        return;
    setCursor(Qt::WaitCursor);
    // The values of the deviation left are stored first: while they are
    // refused the test stays on it.
    if (!StoreStep()) {
        const QSignalBlocker quiet(option(m_deviation - 1));
        // The click has already moved the mark to the new option; this puts it back on the
        // deviation still in test.
        option(m_deviation - 1)->setChecked(true);
        unsetCursor();
        return;
    }
    // Changed after the store step and before the commands: the item names for storing need the
    // old deviation, while the commands, limits and stored values below need the new one.
    m_deviation = index + 1;
    if (!deviationCommands(false)) {
        CommsFailure();
        return;
    }
    SetSINADReductionAndSliderMinMaxValues();
    ShowStoredValues();
    unsetCursor();
}

// --- The squelch and its status --------------------------------------------------------

bool SquelchPage::selectSquelch(bool city, bool always)
{
    // m_country == !city means the wanted squelch is already selected. The manual step then saves
    // the command, while the automatic search passes always and sends it regardless.
    if (!m_flavour.city || (!always && m_country == !city))
        return true;
    if (!Send(city ? QStringLiteral("88") : QStringLiteral("89"))) {
        CommsFailure();
        return false;
    }
    // Noted after the command has succeeded, so a failed selection leaves the record as it was.
    m_country = !city;
    return true;
}

std::optional<SquelchPage::Mute> SquelchPage::ReturnMuteStatus()
{
    if (!MSComm1().PortOpen()) {
        CommsFailure();
        return std::nullopt;
    }
    SendString(QStringLiteral("25"));
    Delay(kReadPause);
    const QString reply = GetPolledData();
    if (reply == QLatin1String("ERROR")) {
        CommsFailure();
        return std::nullopt;
    }
    if (reply == QLatin1String("1")) {
        lblMuteStatus->setText(NLSFmt(QStringLiteral("Open")));
        return Mute::Open;
    }
    lblMuteStatus->setText(NLSFmt(QStringLiteral("Closed")));
    // A reply that is neither 1, 0 nor ERROR brings up a message but still counts as Closed, so a
    // search goes on with it.
    if (reply != QLatin1String("0"))
        NLSMsgBox(NLSFmt(QStringLiteral("Error in ReturnMuteStatus")), kInformationIcon);
    return Mute::Closed;
}

// --- Manual and automatic adjustment ----------------------------------------------------

void SquelchPage::Slide(int group)
{
    const Group& g = GroupOf(group);
    setCursor(Qt::WaitCursor);
    // A command still waits for its prompt: nothing is sent.
    if (CommandWaiting()) {
        unsetCursor();
        return;
    }
    // The selection comes before the level, so that 118 does not go out while the other squelch is
    // selected.
    if (!selectSquelch(g.city, false))
        return;
    // The command below takes its number from this label, so the level shown and the level sent
    // are the same.
    g.label->setText(QString::number(g.slider->value()));
    if (!Send(QStringLiteral("118 ") + g.label->text())) {
        CommsFailure();
        return;
    }
    if (!ReturnMuteStatus())
        return;
    unsetCursor();
}

std::vector<int> SquelchPage::SearchValues() const
{
    std::vector<int> out;
    // Slots count from 1; slot 0 is never filled by a search and is left out here.
    for (int k = 1; k <= m_slotsUsed; ++k)
        out.push_back(m_slots.at(static_cast<size_t>(k)).value);
    return out;
}

void SquelchPage::AutoAdjust(int group)
{
    const Group& g = GroupOf(group);
    setCursor(Qt::WaitCursor);
    DisableMenuTreeViewToolBar();
    txtInstructions->setPlainText(NLSFmt(QStringLiteral("Attempting the Autoset squelch. Please wait.....")));
    txtInstructions->repaint();
    // False means that CommsFailure has already been called inside the search, so the menus,
    // cursor and instruction are not restored here.
    if (!search(g))
        return;
    SelectInstruction(Instruction());
    EnableMenuTreeViewToolBar();
    unsetCursor();
}

// Opening starts at 0 and looks for Open, closing starts at 255 and looks for Closed. If the
// squelch opens from level 100 up, the opening search tries 0, 128, 64, 96, 112, 104, 100 and 98,
// and v ends at 99. Returns true even when no level was found; false is kept for a failed exchange
// with the radio.
bool SquelchPage::search(const Group& g)
{
    const Mute target = g.opening ? Mute::Open : Mute::Closed;
    const QString reset = g.opening ? QStringLiteral("118 0") : QStringLiteral("118 255");
    // Slots start in the state opposite to the target, so one that was not reached cannot pass for
    // a hit.
    for (Slot& s : m_slots)
        s = {0, g.opening ? Mute::Closed : Mute::Open};
    m_slotsUsed = 0;
    if (!selectSquelch(g.city, true))
        return false;
    const auto sendReset = [this, &reset] {
        if (!Send(reset))
            return false;
        Delay(kStepPause);
        return true;
    };
    int step = kFirstStep;
    int v = g.opening ? kLowest : kHighest;
    int k = 1;
    while (step != 0) {
        m_slots.at(static_cast<size_t>(k)).value = v;
        m_slotsUsed = k;
        int targets = 0;
        Mute last = Mute::Closed;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            if (!Send(QStringLiteral("118 ") + QString::number(v))) {
                CommsFailure();
                return false;
            }
            Delay(kStepPause);
            const auto reading = ReturnMuteStatus();
            if (!reading)
                return false;
            last = *reading;
            // A reading of the other state needs no reset: the same level is simply sent again on
            // the next attempt.
            if (last != target)
                continue;
            ++targets;
            if (!sendReset()) {
                CommsFailure();
                return false;
            }
            if (targets == kTargetReadings)
                break;
        }
        if (!sendReset()) {
            CommsFailure();
            return false;
        }
        // With fewer than three hits the last reading decides: two Open readings followed by a
        // Closed tenth one make the pass Closed.
        const Mute state = targets == kTargetReadings ? target : last;
        m_slots.at(static_cast<size_t>(k)).state = state;
        ++k;
        // The direction depends on the state alone, not on the kind of search: Closed moves the
        // level up, Open moves it down.
        v += state == Mute::Closed ? step : -step;
        // One bound is enough for each kind. Opening starts at 0 and cannot climb past 255, but
        // Open at level 0 would give -128; closing can overshoot at the top, where 255 + 128 is
        // brought back to 255.
        v = g.opening ? std::max(v, kLowest) : std::min(v, kHighest);
        // The slider holds the value within its range.
        SetSlider(g.slider, g.label, v);
        repaint();
        // 128, 64 ... 1, then 0 (a half goes to the even neighbour).
        step = step == 1 ? 0 : step / 2;
    }
    // The last level sent by the loop is the reset value, not v, so this reading follows the
    // reset.
    const auto final = ReturnMuteStatus();
    if (!final)
        return false;
    int result = v;
    if (*final == Mute::Closed) {
        result = 0;
        // Searches backwards for the latest pass that met the target. In the example with 100,
        // slot 8 (98) was Closed, so slot 7 gives 100 rather than the untried 99.
        for (int slot = k - 1; slot >= 1; --slot)
            if (m_slots.at(static_cast<size_t>(slot)).state == target) {
                result = m_slots.at(static_cast<size_t>(slot)).value;
                break;
            }
    }
    QApplication::beep();
    // Zero stands for no result, so a level of 0 is reported as a failure too, and the slider
    // keeps the position of the last pass.
    if (result != 0) {
        SetSlider(g.slider, g.label, result);
        lblMuteStatus->setText(NLSFmt(g.opening ? QStringLiteral("Open") : QStringLiteral("Closed")));
        NLSMsgBox(NLSFmt(QStringLiteral("Autoset squelch successful.")), kInformationIcon);
    } else {
        NLSMsgBox(NLSFmt(QStringLiteral("Autoset squelch failed.")), kInformationIcon);
    }
    return true;
}

// --- The store step ----------------------------------------------------------------------

bool SquelchPage::ClosingAccepted(int open, int close, const char* message)
{
    // With an opening level of 180 a closing level of 81 is accepted and 80 is refused. There is
    // no upper limit here: a closing level above the opening one passes.
    if (close > open - kClosingSpan)
        return true;
    NLSMsgBox(NLSFmt(QString::fromLatin1(message)), kInformationIcon);
    return false;
}

bool SquelchPage::CollectWrites(CalibrationWrites& writes)
{
    // Checked before the first write, so a refusal leaves writes untouched.
    if (!ClosingLevelsAccepted())
        return false;
    const QSlider* open = m_groups[kCountryOpen].slider;
    const QSlider* close = m_groups[kCountryClose].slider;
    writes.Byte(item("Open", false), open->value());
    writes.Byte(item("Closed", false), close->value());
    // Called on both kinds of page. Without a city squelch the city sliders are null, so an
    // implementation for such a page has to take its values from elsewhere.
    CityItems(writes, item("Open", true), item("Closed", true));
    return true;
}

} // namespace vesko
