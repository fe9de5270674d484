// The RSSI threshold page.
#include "pages/frmRSSI.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "link/CommsFunc.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "pagefunc/BusyState.h"
#include "nls/NLS.h"

#include <QEvent>

#include <cmath>

namespace vesko {

namespace {

// Takes RSSI readings from the radio on request and holds them in two labels until the page is
// stored. Levels are stored as positive numbers and shown with a minus sign; levelShown and
// levelStored convert between the two. CalibrateRSSI_Click fills a label and sets m_measured,
// eventFilter clears the mark when the L0 choice changes, and CollectWrites stores nothing while
// it is clear.
constexpr int kL0Lowest = 90;
constexpr int kL0Highest = 116;
constexpr int kL2Lowest = 80;
constexpr int kL2Highest = 89;

QString note(const QString& level)
{
    return NLSFmt(QStringLiteral("Note: %0:s dBm is a standard RSSI level; your locality may require a different level."),
                  {level});
}

// A stored level of dBm below 0 dBm within its range as the box shows it,
// else the standard level.
QString levelShown(const QString& key, int lowest, int highest, const char* standard)
{
    // A text that is no number and a number out of range both end at the standard level. For L2,
    // "85" shows as "-85", while "95" lies above 89 and shows as "-88".
    const std::optional<double> x = plat::TryTextToNumber(GetStaticData(key));
    if (x && *x >= lowest && *x <= highest)
        return QString::number(-*x, 'g', 15);
    return QString::fromLatin1(standard);
}

// The level typed as a positive number of dBm below 0 dBm; a text that is
// no number raises.
QString levelStored(const QString& text) { return QString::number(std::abs(plat::TextToNumber(text)), 'g', 15); }

} // namespace

frmRSSI::frmRSSI()
    : CalibrationPage(staticMetaObject, {.setUpTimer = "timRSSIThresholdTest"})
{
    ui.setupUi(this);
    BindFrame();
    // The list spans kL0Lowest to kL0Highest with the sign turned, so a whole stored level in
    // range has its entry; the two must change together.
    for (int level = -116; level <= -90; ++level)
        ui.cboL0->addItem(QString::number(level));
    ui.cboL0->installEventFilter(this);
    // The button named L1 works with level 0: the L0 reading is shown in lblL1_RSSI and stored
    // under that name.
    connect(ui.CalibrateRSSIL1, &QPushButton::clicked, this,
            [this] { Trapped(QStringLiteral("CalibrateRSSIL1"), [this] { CalibrateRSSI_Click(0); }); });
    connect(ui.CalibrateRSSIL2, &QPushButton::clicked, this,
            [this] { Trapped(QStringLiteral("CalibrateRSSIL2"), [this] { CalibrateRSSI_Click(2); }); });
}

QStringList frmRSSI::InstructionTexts() const
{
    // Instruction 5 takes the L2 box's text as the page loads (its design
    // text: the stored level comes with the set-up).
    return {QStringLiteral("1. Ensure the external PTT on the calibration test unit is set to Rx."),
            QStringLiteral("2. Connect the radio's antenna connector to the RF signal generator output."),
            QStringLiteral("3. Set the RF signal frequency to the Test Frequency and Test Deviation indicated on the "
                           "form, and then modulate a 1 kHz signal."),
            NLSFmt(QStringLiteral("4. For the selected L0 signal power, set the RF signal power to that level and press "
                                  "the Calibrate L0 button.")) +
                QStringLiteral("\r\n\r\n") + note(QStringLiteral("-116")),
            NLSFmt(QStringLiteral("5. Set the RF signal power to %0:s dBm and select the Calibrate L2 button."),
                   {ui.txtL2->text()}) +
                QStringLiteral("\r\n\r\n") + note(QStringLiteral("-88")),
            QStringLiteral("6. To complete the test, click on another test in the forms tree or click Commit (green "
                           "tick) from the toolbar. To restart the test, click Revert (red arrow) from the toolbar.")};
}

bool frmRSSI::SetUpCommands()
{
    // The labels are filled in between the sends, so a failed send ends the set-up with the later
    // labels and commands left undone.
    if (!Send(QStringLiteral("32")))
        return false;
    ui.lblTestFrequency->setText(MHzText(g_RxCalFrequencies(g_BandIndex)[0]));
    const int32_t tx = ReadTwoByteValue(QStringLiteral("TX_TCXO1"), QStringLiteral("TX_TCXO2"));
    const int32_t rx = ReadTwoByteValue(QStringLiteral("RX_TCXO1"), QStringLiteral("RX_TCXO2"));
    if (!SendAll({SynthCommand(0), QStringLiteral("115 ") + QString::number(tx), QStringLiteral("116 ") + QString::number(rx),
                  QStringLiteral("117 ") + GetStaticData(QStringLiteral("C_TestFreq0"))}))
        return false;
    ui.lblTestDeviation->setText(TestDeviationText());
    return SendAll({TestBandwidthCommand(), QStringLiteral("110 5"), QStringLiteral("21")});
}

void frmRSSI::LoadStoredValues()
{
    ui.lblL1_RSSI->setText(GetStaticData(QStringLiteral("lblL1_RSSI")));
    ui.lblL2_RSSI->setText(GetStaticData(QStringLiteral("lblL2_RSSI")));
    ui.cboL0->setCurrentText(levelShown(QStringLiteral("C_L0_Value"), kL0Lowest, kL0Highest, "-106"));
    ui.txtL2->setText(levelShown(QStringLiteral("C_L2_Value"), kL2Lowest, kL2Highest, "-88"));
    // Radios before database version 104 keep the standard levels.
    bool ok = false;
    // toInt sets ok before it is read, so a version that is no number counts as too old. "103"
    // locks both boxes, "104" opens them.
    const bool levelsTaken = g_CalDatabaseVersion.toInt(&ok) >= 104 && ok;
    ui.cboL0->setEnabled(levelsTaken);
    ui.txtL2->setEnabled(levelsTaken);
}

// A reply of "ERROR" leaves the label and m_measured as they were, so an earlier reading still
// counts. One success at either level sets the mark; a label not measured keeps the text
// LoadStoredValues gave it and is stored with that.
void frmRSSI::CalibrateRSSI_Click(int level)
{
    SendString(QStringLiteral("63"));
    const QString reading = GetPolledReading();
    if (reading == QLatin1String("ERROR")) {
        UpdateStatusBar(NLSFmt(QStringLiteral("Test Failed.")));
        return;
    }
    (level == 0 ? ui.lblL1_RSSI : ui.lblL2_RSSI)->setText(reading);
    m_measured = true;
}

bool frmRSSI::eventFilter(QObject* watched, QEvent* event)
{
    // A reading belongs to the L0 level it was taken at.
    if (watched == ui.cboL0) {
        // The text is remembered when the focus comes in and compared when it goes out, so trying
        // another level and returning to the first before leaving keeps the reading. Going from
        // -106 to -110 clears the mark, and a new reading is needed before anything is stored.
        if (app::FocusArrives(watched, event))
            g_OldText = ui.cboL0->currentText();
        else if (app::FocusLeaves(event) && ui.cboL0->currentText() != g_OldText)
            m_measured = false;
    }
    return CalibrationPage::eventFilter(watched, event);
}

const std::vector<StoredCaption>& frmRSSI::StoredCaptions() const
{
    static const std::vector<StoredCaption> captions = {
        {"lblL1_RSSI", {"Label6"}},
        {"lblL2_RSSI", {"Label5"}},
        {"C_L0_Value", {"Label4"}},
        {"C_L2_Value", {"Label3"}},
    };
    return captions;
}

// A missing reading is no failure: the result is true with no writes added. Otherwise the readings
// go in as shown and the levels without their sign, "-106" as "106".
bool frmRSSI::CollectWrites(CalibrationWrites& writes)
{
    // Without a reading at the levels shown nothing is stored.
    if (!m_measured)
        return true;
    writes.Text(QStringLiteral("lblL1_RSSI"), ui.lblL1_RSSI->text());
    writes.Text(QStringLiteral("lblL2_RSSI"), ui.lblL2_RSSI->text());
    writes.Text(QStringLiteral("C_L0_Value"), levelStored(ui.cboL0->currentText()));
    writes.Text(QStringLiteral("C_L2_Value"), levelStored(ui.txtL2->text()));
    return true;
}

KV_PAGE(frmRSSI)

} // namespace vesko
