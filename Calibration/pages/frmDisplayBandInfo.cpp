// The band information page.
#include "pages/frmDisplayBandInfo.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "shell/BusyState.h"
#include "shell/PageTreeWindow.h"

#include <QLineEdit>

namespace vesko {

namespace {

// The bands offered (A4 and D1 are not).
const char* const kBands[] = {"B1 (136-174 MHz)", "C0 (174-225 MHz)", "G2 (350-400 MHz)", "H5 (400-470 MHz)",
                              "H6 (450-530 MHz)", "K6 (806-870 MHz)", "L3 (896-941 MHz)"};

// Each box and its column, in the order they are filled; numbers written
// with a decimal point in the database are shown with the locale's symbol.
struct Shown {
    const char* box;
    const char* column;
    bool decimal;
};
constexpr Shown kShown[] = {
    {"txtDescription", "Description", false}, {"txtHighPower", "High_Power_Value", false},
    {"txtMidPower", "Mid_Power_Ratio", false}, {"txtLowPower", "Low_Power_Ratio", false},
    {"txtIFOffset", "IF_Offset", false},       {"txtNarNar", "SINAD_Nar_Nar", true},
    {"txtMe", "SINAD_Nar_Med", true},          {"txtWidNar", "SINAD_Nar_Wid", true},
    {"txtMedWid", "SINAD_Wid_Med", true},      {"txtWidWid", "SINAD_Wid_Wid", true},
    {"txtRxFreq_0", "Rx_Freq_0", true},        {"txtRxFreq_1", "Rx_Freq_1", true},
    {"txtRxFreq_2", "Rx_Freq_2", true},        {"txtRxFreq_3", "Rx_Freq_3", true},
    {"txtRxFreq_4", "Rx_Freq_4", true},        {"txtTxFreq_0", "Tx_Freq_0", true},
    {"txtTxFreq_1", "Tx_Freq_1", true},        {"txtTxFreq_2", "Tx_Freq_2", true},
    {"txtTxFreq_3", "Tx_Freq_3", true},        {"txtTxFreq_4", "Tx_Freq_4", true},
};

} // namespace

frmDisplayBandInfo::frmDisplayBandInfo()
    : PageForm(Page::DisplayBandInfo)
{
    setObjectName(QStringLiteral("frmDisplayBandInfo"));
    ui.setupUi(this);
    connect(ui.cboBand, &QComboBox::activated, this, [this] { UpdateInfo(); });
}

void frmDisplayBandInfo::Form_Load()
{
    try {
        setCursor(Qt::WaitCursor);
        if (g_Translator)
            g_Translator->TranslateWindow(this);
        PositionForm(this);
        ui.cboBand->clear();
        for (const char* band : kBands)
            ui.cboBand->addItem(QString::fromLatin1(band));
        // A band that is not offered selects nothing: the boxes stay empty
        // until one is chosen.
        ui.cboBand->setCurrentIndex(ui.cboBand->findText(GetFreqBandDescription(g_BandCode)));
        UpdateInfo();
        unsetCursor();
    } catch (...) {
        plat::Err().Capture();
        unsetCursor();
        DisplayError(QStringLiteral("Form Load - frmDisplayBandInfo"));
    }
}

void frmDisplayBandInfo::UpdateInfo()
{
    try {
        const QString band = ui.cboBand->currentText().left(2);
        if (band.isEmpty() || !SetRecordToPointAtBand(band))
            return;
        for (const Shown& s : kShown) {
            const QString text = g_rsEditBandData->Field(QString::fromLatin1(s.column)).toString();
            findChild<QLineEdit*>(QString::fromLatin1(s.box))->setText(s.decimal ? ConvertDecimalNumberToNative(text) : text);
        }
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("frmDisplayBandInfo - UpdateInfo"));
    }
}

void frmDisplayBandInfo::ValidateForm()
{
    if (frmMain* tree = LoadedMainForm())
        tree->timOpenDefaultForm.start();
    Unload();
}

KV_PAGE(frmDisplayBandInfo)

} // namespace vesko
