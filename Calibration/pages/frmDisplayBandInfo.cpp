// The band information page.
#include "pages/frmDisplayBandInfo.h"

#include "Globals.h"
#include "common/BusyState.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "pagefunc/BusyState.h"

#include <QLineEdit>

namespace vesko {

namespace {

// Each box and its column, in the order they are filled; numbers written
// with a decimal point in the database are shown with the locale's symbol.
struct Shown {
    const char* box;
    const char* column;
    bool decimal;
};
// The first name must be that of a line edit on the form, and the second that of a column in the
// band table; both are looked up by text while the program runs, so the compiler does not catch a
// misspelling.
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
    : BandListPage(staticMetaObject, false)
{
    ui.setupUi(this);
    BindBandList(ui.cboBand);
}

// Refills each box from the row of the chosen band, one pass over kShown.
void frmDisplayBandInfo::UpdateInfo()
{
    Trapped(QStringLiteral("frmDisplayBandInfo - UpdateInfo"), [&] {
        const QString band = ChosenBand();
        // SetRecordToPointAtBand moves the shared record set to the band, so it must succeed
        // before a field is read. Without a band or a row, the boxes keep what they show.
        if (band.isEmpty() || !SetRecordToPointAtBand(band))
            return;
        for (const Shown& s : kShown) {
            const QString text = g_rsEditBandData->Field(QString::fromLatin1(s.column)).toString();
            // With a decimal comma in the locale, a stored 12.5 is shown as 12,5, while columns
            // not marked decimal are shown as stored.
            findChild<QLineEdit*>(QString::fromLatin1(s.box))->setText(s.decimal ? ConvertDecimalNumberToNative(text) : text);
        }
    });
}

KV_PAGE(frmDisplayBandInfo)

} // namespace vesko
