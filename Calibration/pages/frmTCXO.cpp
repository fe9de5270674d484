// The TCXO page.
#include "pages/frmTCXO.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/ValidateFunc.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"

namespace vesko {

// The slider moves and the adjust buttons of one setting share a handler, so both take the same
// way through slide(). setupUi comes first, as all the bindings need the controls.
frmTCXO::frmTCXO()
    : CalibrationPage(staticMetaObject, {.setUpTimer = "timTCXOTest", .txTimer = "timTCXOTxTest", .txBar = "proTCXOTx"})
{
    ui.setupUi(this);
    BindFrame();
    OnUserMove(ui.sldTCXOReceive, [this] { sldTCXOReceive_Scroll(); });
    AdjustPair(ui.sldTCXOReceive, ui.cmdReceiveTCXOAdjustHigh, ui.cmdReceiveTCXOAdjustLow, [this] { sldTCXOReceive_Scroll(); });
    OnUserMove(ui.sldTCXOTransmit, [this] { sldTCXOTransmit_Scroll(); });
    AdjustPair(ui.sldTCXOTransmit, ui.cmdTransmitTCXOAdjustHigh, ui.cmdTransmitTCXOAdjustLow,
               [this] { sldTCXOTransmit_Scroll(); });
    // A DAC setting of 0 to 255; a new one is sent by the next transmit
    // set-up.
    const app::FieldCheck dac = [this](QString& text) {
        if (!ValidateNumericRange(text, 0, 255, 0, true))
            return false;
        // Marking the test as receive makes the next move of the transmit slider run the whole
        // set-up, which sends both DAC settings. If the flag stayed true, switchTo would return at
        // once and the new value would not go out.
        m_transmitTest = false;
        return true;
    };
    BindFields({.fields = {app::Field(ui.txtGateBias, {.key = app::kNoKey, .check = dac}),
                           app::Field(ui.txtTxPower, {.key = app::kNoKey, .check = dac})}});
}

QStringList frmTCXO::InstructionTexts() const
{
    return {QStringLiteral("1. Connect the radio antenna connector to a high power port of a test set that can measure "
                           "frequency."),
            QStringLiteral("2. Set the calibration test unit's audio input switch to Off."),
            QStringLiteral("3. If the 'Receive TCXO Adjustment' slider is outside the range 100 to 700, set it to 425."),
            QStringLiteral("4. Adjust the 'Receive TCXO Adjustment' slider so that the frequency displayed is as close "
                           "as possible to the Target Frequency indicated on the form."),
            QStringLiteral("5. If the 'Transmit TCXO Adjustment' slider is outside the range 0 to 50000, set it to 0."),
            QStringLiteral("6. Adjust the 'Transmit TCXO Adjustment' slider so that the frequency displayed is as  close "
                           "as possible to the Target Frequency indicated on the form."),
            QStringLiteral("7. To complete the test, click on another test in the forms tree or click Commit (green "
                           "tick) from the toolbar. To restart the test, click Revert (red arrow) from the toolbar.")};
}

void frmTCXO::OpenControls()
{
    // RevertControls comes here too, so a revert puts the labels back to the stored settings, and
    // with them what CollectWrites would store.
    storedSettings();
}

// The stored settings on the labels; a slider whose range is smaller shows
// the nearest value it has, and the label keeps the stored one until the
// slider is moved.
void frmTCXO::storedSettings()
{
    const int32_t transmit = ReadTwoByteValue(QStringLiteral("TX_TCXO1"), QStringLiteral("TX_TCXO2"));
    const int32_t receive = ReadTwoByteValue(QStringLiteral("RX_TCXO1"), QStringLiteral("RX_TCXO2"));
    // No label is passed, because the slider may hold a limited value. If a slider ended at 50000
    // and 60000 were stored, it would stand at 50000 while the label says 60000; as CollectWrites
    // reads the labels, an untouched setting is stored back unchanged.
    SetSlider(ui.sldTCXOTransmit, nullptr, transmit);
    ui.lblTCXOTransmit->setText(QString::number(transmit));
    SetSlider(ui.sldTCXOReceive, nullptr, receive);
    ui.lblTCXOReceive->setText(QString::number(receive));
}

void frmTCXO::RunTestSetUp()
{
    // A set-up from the start begins in the receive flavour. The second part runs only after the
    // first succeeded, and a failed part has dealt with its failure itself, so the result needs no
    // further handling here.
    m_transmitTest = false;
    if (TCXOTestInitialisation())
        TCXOTestInitialisation2();
}

// The first half of the set-up: the radio is prepared, the DAC fields are filled once and the
// synthesiser is put on the band's first frequency. Both halves take the flavour from
// m_transmitTest, so it has to be set before they run.
bool frmTCXO::TCXOTestInitialisation()
{
    BeginSetUp(m_transmitTest ? QStringLiteral("Setting up Transmit Calibration Test  - Please wait")
                              : QStringLiteral("Setting up Receive Calibration Test  - Please wait"));
    if (!PrepareRadio(m_firstSetUp))
        return false;
    // Only the first set-up that gets past PrepareRadio fills in the standard values. Each change
    // of flavour comes through here again and would otherwise overwrite what was typed in internal
    // mode.
    if (m_firstSetUp) {
        m_firstSetUp = false;
        Fields()->SetValue(QStringLiteral("txtTxPower"), StandardTxPower());
        Fields()->SetValue(QStringLiteral("txtGateBias"), StandardGateBias());
        if (g_InternalMode)
            ui.fraDACSettings->show();
    }
    if (!SendAll({QStringLiteral("32"), QStringLiteral("15")})) {
        CommsFailure();
        return false;
    }
    // Up to 15 significant digits without trailing zeros, so 440.0125 is shown in full and 440
    // without a decimal point. It is entry 0, the same index as the synthesiser command below.
    ui.lblTargetFreq->setText(QString::number(g_TxCalFrequencies(g_BandIndex)[0], 'g', 15));
    if (!SendAll({SynthCommand(0), QStringLiteral("33"), QStringLiteral("30")})) {
        CommsFailure();
        return false;
    }
    return true;
}

// The second half sends what differs between the flavours and starts the transmit limit. The last
// command carries the label's text and not the slider's value, so a stored setting outside the
// slider's range still reaches the radio whole.
bool frmTCXO::TCXOTestInitialisation2()
{
    const bool tx = m_transmitTest;
    // The typed values count only in internal mode, the one mode in which the set-up shows their
    // frame; otherwise the standard ones are sent.
    const QString gate = g_InternalMode ? ui.txtGateBias->text() : StandardGateBias();
    const QString power = g_InternalMode ? ui.txtTxPower->text() : StandardTxPower();
    if (!SendAll({QStringLiteral("97 ") + (tx ? QStringLiteral("3") : QStringLiteral("0")),
                  QStringLiteral("108 ") + (tx ? QStringLiteral("1") : QStringLiteral("0")), QStringLiteral("112 0"),
                  QStringLiteral("113 0"), QStringLiteral("111 ") + gate, QStringLiteral("114 ") + power,
                  QStringLiteral("31"),
                  tx ? QStringLiteral("115 ") + ui.lblTCXOTransmit->text()
                     : QStringLiteral("116 ") + ui.lblTCXOReceive->text()})) {
        CommsFailure();
        return false;
    }
    // Switching the flavour keeps a running limit.
    StartTxLimit(true);
    FinishSetUp();
    return true;
}

bool frmTCXO::switchTo(bool transmit)
{
    // During a drag each move comes through here, so staying in the same flavour must cost
    // nothing; only a real change runs the long set-up.
    if (m_transmitTest == transmit)
        return true;
    // Changed before the set-up, because both halves read it to choose their commands and status
    // text.
    m_transmitTest = transmit;
    setCursor(Qt::WaitCursor);
    return TCXOTestInitialisation() && TCXOTestInitialisation2();
}

void frmTCXO::sldTCXOReceive_Scroll() { slide(false); }
void frmTCXO::sldTCXOTransmit_Scroll() { slide(true); }

// A move of the slider of the flavour: the test switched to it first, then
// the setting sent ("115 " transmit, "116 " receive). Nothing at all while a
// command waits.
void frmTCXO::slide(bool transmit)
{
    // The order matters: a waiting command stops the move before a switch could start more
    // traffic, and the timeout flag is read last because the switch itself may have set it.
    if (CommandWaiting() || !switchTo(transmit) || g_CommTimeout)
        return;
    QSlider* slider = transmit ? ui.sldTCXOTransmit : ui.sldTCXOReceive;
    QLabel* label = transmit ? ui.lblTCXOTransmit : ui.lblTCXOReceive;
    // Written after the switch, so the set-up still sent the previous setting and the new one
    // follows on its own below. The label is also what CollectWrites stores.
    label->setText(QString::number(slider->value()));
    if (!Send((transmit ? QStringLiteral("115 ") : QStringLiteral("116 ")) + label->text()))
        CommsFailure();
}

const std::vector<StoredCaption>& frmTCXO::StoredCaptions() const
{
    static const std::vector<StoredCaption> captions = {
        {"TX_TCXO1", {"fraTCXOTransmit"}},
        {"RX_TCXO1", {"fraTCXOReceive"}},
    };
    return captions;
}

bool frmTCXO::CollectWrites(CalibrationWrites& writes)
{
    // The values come from the labels, which hold the stored setting until a slider is moved and
    // the last setting sent afterwards.
    writes.TwoByte(QStringLiteral("TX_TCXO1"), QStringLiteral("TX_TCXO2"), plat::TextToNumber(ui.lblTCXOTransmit->text()));
    writes.TwoByte(QStringLiteral("RX_TCXO1"), QStringLiteral("RX_TCXO2"), plat::TextToNumber(ui.lblTCXOReceive->text()));
    return true;
}

KV_PAGE(frmTCXO)

} // namespace vesko
