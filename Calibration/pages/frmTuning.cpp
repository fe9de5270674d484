// The front-end tuning page.
#include "pages/frmTuning.h"

#include "Globals.h"
#include "data/CalConstants.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "link/CommsFunc.h"
#include "link/TestSetup.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "pagefunc/BusyState.h"
#include "nls/NLS.h"

#include <QRadioButton>

#include <algorithm>

namespace vesko {

namespace {

constexpr int kInformation = 64;
// The range of a finder position. The predicted value for test frequency 4 and the calculated one
// for test frequency 0 are held against the same limits.
constexpr int kLowest = 0;
constexpr int kHighest = 255;
// The RSSI either side of the peak that the upper and lower finders look for.
constexpr int kFall = 3;

// The index finder() takes. The button pairs in the constructor stand in the same order, so the
// two have to change together.
enum FinderIndex { kMax = 0, kUpper = 1, kLower = 2 };

// Builds the name of a numbered item: "C_TestFreq" with 3 gives "C_TestFreq3".
QString testFreqKey(const char* prefix, int k) { return QString::fromLatin1(prefix) + QString::number(k); }
int16_t storedTuned(int k) { return plat::TextToWhole<int16_t>(GetStaticData(testFreqKey("C_TestFreq", k))); }

} // namespace

frmTuning::frmTuning()
    : CalibrationPage(staticMetaObject, {.setUpTimer = "timTuningTest"})
{
    ui.setupUi(this);
    BindFrame();
    // The empty first entry lets option k sit at index k, matching the numbers of the test
    // frequencies; loops over the options therefore start at 1.
    m_options = {nullptr, ui.optTestFrequency_1, ui.optTestFrequency_2, ui.optTestFrequency_3, ui.optTestFrequency_4};
    for (int k = 1; k <= 4; ++k)
        connect(m_options[static_cast<size_t>(k)], &QRadioButton::clicked, this,
                [this, k] { Trapped(QStringLiteral("optTestFrequency"), [this, k] { optTestFrequency_Click(k); }); });
    const std::array<std::pair<QAbstractButton*, QAbstractButton*>, 3> pairs = {
        {{ui.cmdMaxRSSIHigh, ui.cmdMaxRSSILow}, {ui.cmdUpperRSSIHigh, ui.cmdUpperRSSILow}, {ui.cmdLowerRSSIHigh, ui.cmdLowerRSSILow}}};
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value, because the handler runs long after the loop has ended.
        // Slider and buttons share it, so each kind of move sends the position and fetches a
        // reading.
        const auto send = [this, i] { sldFinder_Scroll(i); };
        OnUserMove(finder(i).slider, send);
        AdjustPair(finder(i).slider, pairs[static_cast<size_t>(i)].first, pairs[static_cast<size_t>(i)].second, send);
    }
    connect(ui.cmdLoop, &QPushButton::clicked, this, [this] { cmdLoop_Click(); });
    connect(ui.cmdAutoTune, &QPushButton::clicked, this, [this] { cmdAutoTune_Click(); });
}

// Gives the slider, the label of its position and the label of its reading for one finder, so the
// other methods can treat the three alike. An index other than the first two gives the lower
// finder.
frmTuning::Finder frmTuning::finder(int i) const
{
    switch (i) {
    case kMax: return {ui.sldMaxRSSIFinder, ui.lblMaxRSSIFinder, ui.lblMaxRSSIInfo};
    case kUpper: return {ui.sldUpperEndRSSIFinder, ui.lblUpperEndRSSIFinder, ui.lblUpperRSSIInfo};
    default: return {ui.sldLowerEndRSSIFinder, ui.lblLowerEndRSSIFinder, ui.lblLowerRSSIInfo};
    }
}

QStringList frmTuning::InstructionTexts() const
{
    return {QStringLiteral("1. Ensure the calibration test unit's external PTT is set to Rx."),
            QStringLiteral("2. Connect the radio's antenna connector to the RF signal generator output."),
            QStringLiteral("3. Set the RF signal power to -100 dBm, the Test Deviation indicated on the form and then "
                           "modulate a 1 kHz signal."),
            QStringLiteral("4. If you want to confirm tuning by listening, ensure that the radio's volume control is set "
                           "approximately half way."),
            QStringLiteral("5. Set the RF signal frequency to the frequency indicated by the currently  selected Test "
                           "Frequency."),
            QStringLiteral("6. Adjust the Maximum RSSI Finder slider until the Maximum RSSI indicated on the form is at "
                           "its highest value. You can also adjust all RSSI levels automatically by selecting the "
                           "AutoTune button."),
            QStringLiteral("7. Adjust the Upper RSSI Finder slider and the Lower RSSI Finder slider until each RSSI value "
                           "is three settings less than the value of Maximum RSSI. This step is not necessary if you "
                           "selected the AutoTune button in step 6."),
            QStringLiteral("8. Repeat steps 5 to 7 for each Test Frequency indicated on the form."),
            QStringLiteral("9. To complete the test, click on another test in the forms tree or click Commit (green "
                           "tick) from the toolbar. To restart the test, click Revert (red arrow) from the toolbar.")};
}

// Steps 6 to 8 are the ones repeated for each frequency, so the loop button works only there. The
// limits are positions in InstructionTexts and have to follow if a step is added or removed.
void frmTuning::InstructionControls(int16_t n) { ui.cmdLoop->setEnabled(n >= 6 && n <= 8); }

void frmTuning::OpenControls()
{
    for (QLabel* label : {ui.lblLowerRSSIInfo, ui.lblMaxRSSIInfo, ui.lblTestDeviation, ui.lblUpperRSSIInfo})
        label->clear();
    m_frequency = 1;
    // With no slider moved ValidateSliders accepts at once, so a page opened and left untouched is
    // not held up by readings that were never tuned.
    m_slidersMoved = false;
}

// Unlike the other pages the opening already asks the radio whether its
// band has the test: on the set-up timer's first tick, once the window has
// been shown (a page that goes while it loads would be loaded again by its
// show), before the set-up proper.
void frmTuning::Form_Load()
{
    // Cleared before the base class loads the page, so the first run of RunTestSetUp after each
    // load goes through the opening stage.
    m_opened = false;
    CalibrationPage::Form_Load();
}

// Prepares the radio and checks that its band has the test. A false result means the reason has
// been dealt with or shown already; the caller only has to leave through failedStart.
bool frmTuning::PrepareTuningTest()
{
    setCursor(Qt::WaitCursor);
    if (!PrepareRadio(false) || g_CommTimeout)
        return false;
    if (!ProcessTestCommand130()) {
        CommsFailure();
        return false;
    }
    // These two bands have no front-end tuning, so the page is refused before any tuning command
    // is sent.
    if (g_BandCode == QLatin1String("L3") || g_BandCode == QLatin1String("K6")) {
        ShowStartRefusal(NLSFmt(QStringLiteral("There is no Front End Tuning Test for a %0:s band radio."), {g_BandCode}),
                         kInformation);
        return false;
    }
    unsetCursor();
    return true;
}

void frmTuning::failedStart()
{
    // The communication-failure exit has closed the page already.
    if (!IsLoaded())
        return;
    // The menus are released and the default page is loaded before this page unloads, so the user
    // is not left without a page.
    ShutDownCalibrationTest();
    EnableMenuTreeViewToolBar();
    app::LoadDefaultPage();
    Unload();
}

// Has two stages: the first call after a load runs the opening check and then carries on into the
// set-up proper, while later calls go straight to the set-up. The radio is therefore prepared
// twice on opening.
void frmTuning::RunTestSetUp()
{
    if (!m_opened) {
        m_opened = true;
        // Stopped before the radio is asked, so that no further tick can start a second set-up
        // while the answer or a refusal message is awaited.
        SetUpTimer().stop();
        if (!PrepareTuningTest()) {
            failedStart();
            return;
        }
        SelectInstruction(1);
        m_slidersMoved = false;
    }
    BeginSetUp();
    if (!PrepareTuningTest()) {
        failedStart();
        return;
    }
    ui.lblTestDeviation->setText(TestDeviationText());
    const int32_t tx = ReadTwoByteValue(QStringLiteral("TX_TCXO1"), QStringLiteral("TX_TCXO2"));
    const int32_t rx = ReadTwoByteValue(QStringLiteral("RX_TCXO1"), QStringLiteral("RX_TCXO2"));
    // Kept as text because it is sent and shown as stored; only the sliders need it as a number.
    const QString v1 = GetStaticData(QStringLiteral("C_TestFreq1"));
    if (!SendAll({QStringLiteral("32"), SynthCommand(1), QStringLiteral("115 ") + QString::number(tx),
                  QStringLiteral("116 ") + QString::number(rx), TestBandwidthCommand(), QStringLiteral("110 80"),
                  QStringLiteral("21"), QStringLiteral("117 ") + v1})) {
        CommsFailure();
        return;
    }
    // Command 63 asks for the signal reading and the polled reading is its answer. One reading
    // serves all three finders, as they all start at the position just sent.
    SendString(QStringLiteral("63"));
    const QString reading = GetPolledReading();
    for (int i = 0; i < 3; ++i) {
        finder(i).reading->setText(reading);
        SetSlider(finder(i).slider, nullptr, plat::TextToWhole<int16_t>(v1));
        finder(i).position->setText(v1);
    }
    const auto& f = g_RxCalFrequencies(g_BandIndex);
    for (int k = 1; k <= 4; ++k)
        m_options[static_cast<size_t>(k)]->setText(MHzText(f[static_cast<size_t>(k)]));
    // Test frequency 4 starts from a prediction made from the value and slope of frequency 3. It
    // goes into the static data and into m_predicted, which tuneTo uses for that frequency.
    m_predicted = Cal5thFreqTunedValue();
    SetStaticData(QStringLiteral("C_TestFreq4"), QString::number(m_predicted));
    // The tuned values start from the radio's stored ones: a store after
    // tuning only some frequencies keeps the others as they were.
    for (int k = 1; k <= 3; ++k)
        m_tuned[static_cast<size_t>(k)] = storedTuned(k);
    m_tuned[4] = m_predicted;
    // The test starts again at test frequency 1, where the radio is tuned.
    m_frequency = 1;
    // setChecked does not raise the clicked signal, so this selects the option without validating
    // the sliders or tuning the radio again.
    m_options[1]->setChecked(true);
    FinishSetUp();
}

// Extends the line from test frequency 3. The stored slope is 256 times the change per unit of
// frequency, hence the division: a value of 100, a slope of 512 and a step of 10 give 100 + 10 *
// 512 / 256 = 120.
int16_t frmTuning::Cal5thFreqTunedValue() const
{
    return Trapped<int16_t>(QStringLiteral("Cal5thFreqTunedValue"), 0, [&]() -> int16_t {
        const int16_t c3 = storedTuned(3);
        const int32_t g3 = ReadTwoByteGradFromAppsDB(QStringLiteral("M1_TestFreq3"), QStringLiteral("M2_TestFreq3"));
        const auto& ft = g_TxCalFrequencies(g_BandIndex);
        const int64_t p = plat::ToWhole(c3 + (ft[4] - ft[3]) * g3 / 256.0, INT32_MIN, INT32_MAX);
        // A prediction outside the finders' range is replaced by 127, near its middle, and not cut
        // to the nearer end: 270 becomes 127, not 255.
        return p >= kLowest && p <= kHighest ? static_cast<int16_t>(p) : int16_t{127};
    });
}

// Sends the finder's position and shows the reading that comes back. tuneTo calls it as well, so
// after a change of frequency the sliders count as moved and have to pass validation before the
// next change or a store.
void frmTuning::sldFinder_Scroll(int i)
{
    if (g_CommTimeout)
        return;
    m_slidersMoved = true;
    const Finder f = finder(i);
    const QString position = QString::number(f.slider->value());
    f.position->setText(position);
    // While a command waits the position is still shown but not sent, and the check below then
    // leaves the old reading alone, since a new one would not belong to this position.
    if (!CommandWaiting() && !Send(QStringLiteral("117 ") + position)) {
        CommsFailure();
        return;
    }
    if (g_CommTimeout || CommandWaiting())
        return;
    SendString(QStringLiteral("63"));
    f.reading->setText(GetPolledReading());
    if (f.reading->text() == QLatin1String("ERROR"))
        UpdateStatusBar(NLSFmt(QStringLiteral("Test Failed.")));
}

// Leaves the old frequency before it takes up the new one. By now the clicked option has already
// selected itself, so a refusal has to put the old option back.
void frmTuning::optTestFrequency_Click(int j)
{
    const int c = m_frequency;
    if (!ValidateSliders()) {
        m_options[static_cast<size_t>(c)]->setChecked(true);
        m_options[static_cast<size_t>(c)]->setFocus();
        return;
    }
    // Has to come before the frequency changes and tuneTo moves the sliders, as the value is
    // worked out from where they stand now.
    StoreTunedValue(c);
    m_frequency = j;
    tuneTo(j);
}

void frmTuning::tuneTo(int j)
{
    const int32_t tx = ReadTwoByteValue(QStringLiteral("TX_TCXO1"), QStringLiteral("TX_TCXO2"));
    const int32_t rx = ReadTwoByteValue(QStringLiteral("RX_TCXO1"), QStringLiteral("RX_TCXO2"));
    if (!SendAll({SynthCommand(j), QStringLiteral("115 ") + QString::number(tx), QStringLiteral("116 ") + QString::number(rx)})) {
        CommsFailure();
        return;
    }
    // Frequencies 1 to 3 start from their stored values; the fourth starts from the prediction
    // made at set-up.
    const int16_t v = j < 4 ? storedTuned(j) : m_predicted;
    // A failure of the link inside sldFinder_Scroll closes the page, so it is checked before each
    // finder and again before the label is written.
    for (int i = 0; i < 3 && IsLoaded(); ++i) {
        SetSlider(finder(i).slider, nullptr, v);
        sldFinder_Scroll(i);
        if (IsLoaded())
            finder(i).position->setText(QString::number(v));
    }
}

// The tuned value is the middle between the upper and lower finders, not the position of the peak
// itself: 140 and 120 give 130. Dividing by 2.0 keeps the half of an odd sum for ToWhole to round.
void frmTuning::StoreTunedValue(int i)
{
    const int64_t v =
        plat::ToWhole((ui.sldUpperEndRSSIFinder->value() + ui.sldLowerEndRSSIFinder->value()) / 2.0, INT16_MIN, INT16_MAX);
    int64_t offset = 0;
    // Band H6 gets 7 added at frequencies 3 and 4, and H5 at frequency 4 only; on H6 a middle of
    // 130 at frequency 3 is kept as 137.
    if ((i == 3 && g_BandCode == QLatin1String("H6")) ||
        (i == 4 && (g_BandCode == QLatin1String("H5") || g_BandCode == QLatin1String("H6"))))
        offset = 7;
    // Index 0 is left out because test frequency 0 is not tuned; CollectWrites works it out from
    // frequencies 1 and 2.
    if (i >= 1 && i <= 4)
        m_tuned[static_cast<size_t>(i)] = static_cast<int16_t>(v + offset);
}

// Guards both a change of frequency and a store. The positions are checked first, then the
// readings, and the first rule broken gives its message and ends the check.
bool frmTuning::ValidateSliders()
{
    if (!m_slidersMoved)
        return true;
    // Shows the message and the status text and always gives false, so a check can return it
    // directly.
    const auto refuse = [](const char* message, const char* status) {
        NLSMsgBox(NLSFmt(QString::fromLatin1(message)), kInformation);
        UpdateStatusBar(NLSFmt(QString::fromLatin1(status)));
        return false;
    };
    const int max = ui.sldMaxRSSIFinder->value();
    if (ui.sldUpperEndRSSIFinder->value() < max)
        return refuse("The Upper RSSI can not be less than the Max RSSI.",
                      "Validation Error - Upper RSSI Slider < Max RSSI Slider");
    if (ui.sldLowerEndRSSIFinder->value() > max)
        return refuse("The Lower RSSI can not be more than the Max RSSI.",
                      "Validation Error - Lower RSSI Slider > Max RSSI Slider");
    return Trapped<bool>(QStringLiteral("ValidateSliders"), false, [&]() -> bool {
        // A reading that is no number ("ERROR") is no tuning to keep.
        const double peak = plat::TextToNumber(ui.lblMaxRSSIInfo->text());
        // The difference has to be exactly three: with a peak of 60 both ends must read 57, and 56
        // or 58 is refused.
        if (peak - kFall != plat::TextToNumber(ui.lblUpperRSSIInfo->text()))
            return refuse("The Upper RSSI must be three points less than the Max RSSI.", "Validation Error - Upper RSSI value");
        if (peak - kFall != plat::TextToNumber(ui.lblLowerRSSIInfo->text()))
            return refuse("The Lower RSSI must be three points less than the Max RSSI.", "Validation Error - Lower RSSI value");
        return true;
    });
}

// One step of the automatic search: shows and sends a position, then fetches its reading. On a
// failure the caller's reading is left unchanged, so it must not be used after a false result.
bool frmTuning::exchange(int i, int p, int16_t& reading)
{
    const Finder f = finder(i);
    SetSlider(f.slider, f.position, p);
    // Drawn at once, because the search runs without going back to the event loop and an ordinary
    // update would show only at its end.
    f.position->repaint();
    if (!Send(QStringLiteral("117 ") + QString::number(p)))
        return false;
    SendString(QStringLiteral("63"));
    const QString text = GetPolledReading();
    f.reading->setText(text);
    f.reading->repaint();
    // The text is tested before it is turned into a number, since "ERROR" is no reading.
    if (text == QLatin1String("ERROR") || g_CommTimeout)
        return false;
    reading = plat::TextToWhole<int16_t>(text);
    return true;
}

// The search itself; false when the link failed. Positions stay within the
// finders' range: the sweeps and searches stop at its ends.
bool frmTuning::autoTune()
{
    // Pairs of position and reading from one sweep; it is emptied between the coarse and the fine
    // sweep.
    std::vector<std::pair<int, int16_t>> table;
    int best = 0;
    int16_t peak = 0;
    // Finds the highest reading in the table. Only a greater one replaces it, so the lowest
    // position wins among equals: readings of 40, 52 and 52 at 110, 120 and 130 give 120. If no
    // reading is above 0, both results stay 0.
    const auto pick = [&] {
        best = 0;
        peak = 0;
        for (const auto& [p, r] : table)
            if (r > peak) {
                peak = r;
                best = p;
                SetSlider(ui.sldMaxRSSIFinder, nullptr, best);
            }
    };
    int16_t r = 0;
    // The coarse sweep: 25 probes from 10 to 250 in steps of 10, enough to find the neighbourhood
    // of the peak without trying every position.
    for (int i = 1; i <= 25; ++i) {
        if (!exchange(kMax, 10 * i, r))
            return false;
        table.emplace_back(10 * i, r);
    }
    pick();
    table.clear();
    // The fine sweep tries each position around the coarse peak: 120 gives 111 to 130, which
    // closes the gaps to the coarse probes on either side. Near the ends it is cut short, so 250
    // gives 241 to 255.
    for (int p = std::max(kLowest, best - 9); p <= std::min(kHighest, best + 10); ++p) {
        if (!exchange(kMax, p, r))
            return false;
        table.emplace_back(p, r);
    }
    // Starts again from 0, so the peak and its position come from the fine sweep alone and the two
    // end searches compare with a reading from that sweep.
    pick();
    // The fine sweep left the finder and its labels at the last position it tried; they are put
    // back to the peak, which ValidateSliders reads later.
    SetSlider(ui.sldMaxRSSIFinder, ui.lblMaxRSSIFinder, best);
    ui.lblMaxRSSIInfo->setText(QString::number(peak));
    // Steps upwards from the peak until the reading is exactly three lower, for instance 57 for a
    // peak of 60. It goes at most 40 positions and not past the end of the range.
    for (int i = 1; i <= 40 && best + i <= kHighest; ++i) {
        if (!exchange(kUpper, best + i, r))
            return false;
        if (r == peak - kFall)
            break;
    }
    // The same search downwards; it too starts at the peak and not where the upper search stopped.
    for (int i = 1; i <= 40 && best - i >= kLowest; ++i) {
        if (!exchange(kLower, best - i, r))
            return false;
        if (r == peak - kFall)
            break;
    }
    return true;
}

// Runs the search with the page and the menus locked. Two flags keep three outcomes apart: a link
// failure takes the communication exit, an error caught by Trapped restores the page without a
// success message, and a finished search reports success.
void frmTuning::cmdAutoTune_Click()
{
    setCursor(Qt::WaitCursor);
    DisableMenuTreeViewToolBar();
    txtInstructions->setPlainText(NLSFmt(QStringLiteral("Attempting to Auto Tune. Please wait...")));
    txtInstructions->repaint();
    // Keeps clicks and slider moves from sending commands of their own between the search's
    // probes.
    setEnabled(false);
    bool linkFailed = false;
    bool done = false;
    Trapped(QStringLiteral("cmdAutoTune"), [&] {
        linkFailed = !autoTune();
        done = !linkFailed;
    });
    // Done ahead of the failure check, so the page is enabled again on both ways out.
    setEnabled(true);
    if (linkFailed) {
        CommsFailure();
        return;
    }
    // Puts the current instruction back in place of the waiting text.
    SelectInstruction(Instruction());
    EnableMenuTreeViewToolBar();
    unsetCursor();
    if (done)
        NLSMsgBox(NLSFmt(QStringLiteral("Auto Tune successful.")), kInformation);
}

const std::vector<StoredCaption>& frmTuning::StoredCaptions() const
{
    static const std::vector<StoredCaption> captions = {
        // A test frequency's tuning and its slope: the frequency's option.
        {"C_TestFreq", {"Frame1", "optTestFrequency_%n"}},
        {"M1_TestFreq", {"Frame1", "optTestFrequency_%n"}},
    };
    return captions;
}

// Turns the five tuned values into four line segments, each with a start value and a slope. A
// refused slider position or reading stops the store before anything is added to the writes.
bool frmTuning::CollectWrites(CalibrationWrites& writes)
{
    if (!ValidateSliders())
        return false;
    // The sliders are otherwise taken over only when the frequency changes, so without this the
    // tuning of the frequency now selected would be lost.
    StoreTunedValue(m_frequency);
    const auto& f = g_RxCalFrequencies(g_BandIndex);
    const auto t = [this](size_t k) { return static_cast<double>(m_tuned[k]); };
    // The line through test frequencies 1 and 2, its slope times 0.8,
    // extended to test frequency 0, which is not tuned on the page: it is
    // kept to what its byte holds (on B1 and C0 less than the finders reach).
    const double t0 = t(1) - (t(2) - t(1)) * (f[1] - f[0]) / (1.25 * (f[2] - f[1]));
    // The item's own range can only narrow the limits; if none is known, the full finder range
    // applies.
    const auto held = CalibrationItemByteRange(testFreqKey("C_TestFreq", 0));
    const int64_t lowest = held ? std::max<int64_t>(held->lowest, kLowest) : kLowest;
    const int64_t highest = held ? std::min<int64_t>(held->highest, kHighest) : kHighest;
    // With 100 and 120 tuned and equal frequency steps, the line gives 100 - 20 / 1.25 = 84. It
    // has to be in place before the loops below, which use it for the first slope and the first
    // start value.
    m_tuned[0] = static_cast<int16_t>(std::clamp<int64_t>(plat::ToWhole(t0, INT32_MIN, INT32_MAX), lowest, highest));
    // The slope is stored times 256 to keep its fraction: from 100 to 120 over a step of 5 it is 4
    // per unit, stored as 1024. Cal5thFreqTunedValue divides by 256 again.
    for (size_t k = 0; k < 4; ++k)
        writes.Gradient(testFreqKey("M1_TestFreq", static_cast<int>(k)), testFreqKey("M2_TestFreq", static_cast<int>(k)),
                        plat::ToWhole((t(k + 1) - t(k)) / (f[k + 1] - f[k]) * 256.0, INT32_MIN, INT32_MAX));
    // Only values 0 to 3 are written as start values; the one for frequency 4 goes into the store
    // through the last slope alone.
    for (size_t k = 0; k < 4; ++k)
        writes.Byte(testFreqKey("C_TestFreq", static_cast<int>(k)), t(k));
    return true;
}

KV_PAGE(frmTuning)

} // namespace vesko
