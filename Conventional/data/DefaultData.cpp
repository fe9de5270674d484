// The defaults of the static data.
#include "data/DefaultData.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "func/SelcallTones.h"
#include "nls/NLS.h"
#include "data/BandTable.h"

namespace mavek {

void LoadDefaultData()
{
    TrappedVoid(QStringLiteral("LoadDefaultData"), [&] {
        // "X" is what GetStaticData gives for a key without a row, so cboType answers for the
        // whole scan group: once it has a row, nothing in this block is touched. After
        // DeleteTempTables without keepSettings the table is empty and the block runs.
        if (GetStaticData(QStringLiteral("cboType")).compare(QLatin1String("X"), Qt::CaseInsensitive) == 0) {
            SetStaticData(QStringLiteral("cboType"), NLSFmt(QStringLiteral("Non-Priority Scan")));
            SetStaticData(QStringLiteral("cboTxSelect"), NLSFmt(QStringLiteral("Selected")));
            SetStaticData(QStringLiteral("chkScanAfterPTT"), QStringLiteral("1"));
            SetStaticData(QStringLiteral("chkUserProg"), QStringLiteral("0"));
            SetStaticData(QStringLiteral("chkScanWithSubAudSig"), QStringLiteral("0"));
            SetStaticData(QStringLiteral("chkScanPriorityWithSubAudSig"), QStringLiteral("0"));
            SetStaticData(QStringLiteral("txtPriorityScanCount"), QStringLiteral("1") + GetDecimalSeparator() + QStringLiteral("00"));
            for (int i = 1; i <= 15; ++i)
                SetStaticData(QStringLiteral("txtMember") + QString::number(i), QString());
            g_ScanGroupsRead = false;
        }
        // Tested by its own key, so these two can be filled in while existing scan settings stay
        // as they are.
        if (GetStaticData(QStringLiteral("cboTones2Activate")).compare(QLatin1String("X"), Qt::CaseInsensitive) == 0) {
            SetStaticData(QStringLiteral("cboTones2Activate"), QStringLiteral("2"));
            SetStaticData(QStringLiteral("txtDeactivationTimer"), QStringLiteral("0"));
        }
        // No test from here on: these values replace stored ones on every call.
        SetStaticData(QStringLiteral("txtSuppressionTimer"), QStringLiteral("0"));
        SetStaticData(QStringLiteral("txtDTMFEmergencySequence"), NLSFmt(QStringLiteral("NONE")));
        SetStaticData(QStringLiteral("txtDTMFEmergencyChannel"), NLSFmt(QStringLiteral("NONE")));
        SetStaticData(QStringLiteral("chkDTMFEmergencyIndicator"), QStringLiteral("0"));
        SetStaticData(QStringLiteral("chkDoubleKeypressActivation"), QStringLiteral("0"));
        SetStaticData(QStringLiteral("txtDTMFRetries"), QStringLiteral("3"));
        SetStaticData(QStringLiteral("txtDTMFRetryInterval"), QStringLiteral("5"));
        g_NetworkEmergencyEnabled = false;
    }, true);
}

// Walks the CCIR row of g_ToneSetFrequencyOrder, which gives the tone at each position; the keys
// are numbered by position, not by tone, so txtFreq and txtTone with the same number belong
// together.
void SetDefaultUserToneSet()
{
    constexpr int16_t kCCIR = 4;
    for (int position = 0; position < 16; ++position) {
        const auto tone = static_cast<int16_t>(g_ToneSetFrequencyOrder[kCCIR][position].toInt());
        const QString hex = ReturnToneSetFreq(kCCIR, tone, 0);
        // The frequency comes as four hex digits, high byte first: "0464" gives 4 * 256 + 100 =
        // 1124.
        const int32_t hz = ShiftLeft(ConHexByteToInt(hex.left(2)), 8) + ConHexByteToInt(hex.mid(2, 2));
        SetStaticData(QStringLiteral("txtFreq") + QString::number(position), QString::number(hz));
        SetStaticData(QStringLiteral("txtTone") + QString::number(position), ReturnToneString(tone));
    }
    SetStaticData(QStringLiteral("cboToneSetDefine"),
                  NLSFmt(QStringLiteral("Based on %0:s"), QStringList{QStringLiteral("CCIR")}));
}

} // namespace mavek
