// The man-down page.
#include "pages/frmManDown.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "link/CommsFunc.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "pagefunc/BusyState.h"
#include "nls/NLS.h"

#include <QLineEdit>

#include <cstdlib>

namespace vesko {

namespace {

// The sample index also names the internal mode entries txt1_0 to txt1_9, so a larger count needs
// as many more entries on the form. The count is the divisor of both means as well.
constexpr int kSamples = 10;
// The least difference of an axis between the two positions that shows a
// sensor.
constexpr int32_t kLeastTilt = 3;

// Gives the same "first,second" form as the radio's reading, so stored values, means and raw
// samples can be compared by eye.
QString pairText(int32_t first, int32_t second) { return QString::number(first) + QLatin1Char(',') + QString::number(second); }

} // namespace

frmManDown::frmManDown()
    : CalibrationPage(staticMetaObject, {.setUpTimer = "timManDownTest"})
{
    // The widgets exist only after setupUi, so the button connections have to follow it.
    ui.setupUi(this);
    BindFrame();
    connect(ui.cmdManDownHorizontal, &QPushButton::clicked, this, [this] { TestCycle(true); });
    connect(ui.cmdManDownVertical, &QPushButton::clicked, this, [this] { TestCycle(false); });
}

QStringList frmManDown::InstructionTexts() const
{
    return {NLSFmt(QStringLiteral("1. Place the Radio horizontal on a flat surface and select the 'Calibrate Horizontal' "
                                  "button.")) +
            QStringLiteral("\r\n\r\n") +
            NLSFmt(QStringLiteral("2. Place the Radio vertical on a flat surface and select the 'Calibrate Vertical' "
                                  "button.")) +
            QStringLiteral("\r\n\r\n") +
            NLSFmt(QStringLiteral("3. To complete the test, click on another test in the forms tree or click Commit (green "
                                  "tick) from the toolbar. To restart the test, click Revert (red arrow) from the "
                                  "toolbar."))};
}

// Sends one "175" as a probe before the page opens for testing. "{C01}" refuses the start with a
// message and "ERROR" takes the communication failure's exit; any other reply lets the set-up go
// on, and its reading is not used.
void frmManDown::RunTestSetUp()
{
    DisableMenuTreeViewToolBar();
    BeginSetUp(QStringLiteral("Setting up Calibration Test  - Please wait."));
    if (!PrepareRadio())
        return;
    SendString(QStringLiteral("175"));
    const QString reply = GetPolledData();
    if (reply == QLatin1String("{C01}")) {
        ShowStartRefusal(NLSFmt(QStringLiteral("The Radio's Firmware does not support this test.")), kInformationIcon);
        EndFailedStart();
        return;
    }
    if (reply == QLatin1String("ERROR")) {
        CommsFailure();
        return;
    }
    if (g_InternalMode) {
        ui.fraManDown->show();
        ui.txtCalValue->setText(pairText(ReadTwoByteValue(QStringLiteral("C1_MAN_DOWN_1"), QStringLiteral("C2_MAN_DOWN_1")),
                                         ReadTwoByteValue(QStringLiteral("C1_MAN_DOWN_2"), QStringLiteral("C2_MAN_DOWN_2"))));
    }
    // Zero stands for "not measured" in CollectWrites, so a restarted test cannot mix old averages
    // with new ones. A refused or failed start returns earlier and leaves them as they were.
    m_averages = {};
    FinishSetUp();
}

// Sums the samples of one position and puts the two means into that position's half of m_averages.
// The other half stays, so the two positions can be measured in either order and each can be
// repeated before the commit.
void frmManDown::TestCycle(bool horizontal)
{
    Trapped(QStringLiteral("TestCycle"), [this, horizontal] {
        setCursor(Qt::WaitCursor);
        int32_t first = 0;
        int32_t second = 0;
        for (int i = 0; i < kSamples; ++i) {
            SendString(QStringLiteral("175"));
            const QString reply = GetManDownData();
            if (reply == QLatin1String("ERROR")) {
                // A failed sample fails the measurement: no average changes.
                UpdateStatusBar(NLSFmt(QStringLiteral("Test Failed.")));
                unsetCursor();
                CommsFailure();
                return;
            }
            // The raw reply is shown before it is split, so a malformed one can still be seen in
            // its entry.
            if (g_InternalMode)
                findChild<QLineEdit*>(QStringLiteral("txt1_") + QString::number(i))->setText(reply);
            // A reading such as "12,-3" splits into 12 and -3. Without a comma there is no second
            // axis, and the cycle ends with an error before any average changes.
            const qsizetype comma = reply.indexOf(QLatin1Char(','));
            if (comma < 0)
                plat::Raise(plat::ErrNo::TypeMismatch);
            first += plat::TextToWhole<int16_t>(reply.left(comma));
            second += plat::TextToWhole<int16_t>(reply.mid(comma + 1));
        }
        // Dividing as double hands the fraction to ToWhole: a sum of 127 arrives as 12.7, where a
        // whole division would already have cut it to 12.
        const int32_t firstMean = plat::ToWhole<int16_t>(first / static_cast<double>(kSamples));
        const int32_t secondMean = plat::ToWhole<int16_t>(second / static_cast<double>(kSamples));
        // Horizontal fills elements 0 and 1, vertical 2 and 3, the order in which CollectWrites
        // unpacks them.
        const size_t at = horizontal ? 0 : 2;
        // A zero sum leaves its average as it was.
        if (first != 0)
            m_averages[at] = firstMean;
        if (second != 0)
            m_averages[at + 1] = secondMean;
        // Shows the means of this cycle, which differ from the kept averages where a zero sum left
        // an older one standing.
        if (g_InternalMode)
            ui.txtMean->setText(pairText(firstMean, secondMean));
        unsetCursor();
    });
    // An error raised inside the cycle skips the lambda's own unsetCursor, so the wait cursor is
    // taken off here too.
    unsetCursor();
}

const std::vector<StoredCaption>& frmManDown::StoredCaptions() const
{
    static const std::vector<StoredCaption> captions = {
        {"C1_MAN_DOWN_", {"fraManDown"}},
    };
    return captions;
}

// Each way out returns true: missing or unusable measurements bring a message at most and do not
// hold the engineer on the page.
bool frmManDown::CollectWrites(CalibrationWrites& writes)
{
    const auto [h1, h2, v1, v2] = m_averages;
    if (h1 == 0 && h2 == 0 && v1 == 0 && v2 == 0)
        return true;
    if (h1 == 0 && h2 == 0) {
        NLSMsgBox(NLSFmt(QStringLiteral("The Horizontal calibration has not been run. The calibration data will not be "
                                        "saved.")),
                  kInformationIcon);
        return true;
    }
    if (v1 == 0 && v2 == 0) {
        NLSMsgBox(NLSFmt(QStringLiteral("The Vertical calibration has not been run. The calibration data will not be "
                                        "saved.")),
                  kInformationIcon);
        return true;
    }
    // One axis that differs enough is sufficient. Flat (2,60) against upright (58,4) differs by 56
    // on each axis and counts as tilted; (10,20) against (12,21) differs by only 2 and 1 and does
    // not.
    const bool tilted = std::abs(h2 - v2) >= kLeastTilt || std::abs(h1 - v1) >= kLeastTilt;
    if (!tilted) {
        NLSMsgBox(NLSFmt(QStringLiteral("The Calibration test did not detect the Man Down accelerometer. Either the radio "
                                        "was not repositioned between tests or Man Down is not available.")),
                  kInformationIcon);
        writes.Unmarked();
    }
    // The upright averages serve only the comparison and are not stored. Without a tilt both
    // values are written as 0, so an earlier calibration is replaced, not kept.
    writes.TwoByte(QStringLiteral("C1_MAN_DOWN_1"), QStringLiteral("C2_MAN_DOWN_1"), tilted ? h1 : 0);
    writes.TwoByte(QStringLiteral("C1_MAN_DOWN_2"), QStringLiteral("C2_MAN_DOWN_2"), tilted ? h2 : 0);
    return true;
}

KV_PAGE(frmManDown)

} // namespace vesko
