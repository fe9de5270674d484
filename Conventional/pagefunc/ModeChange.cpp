// Customer and factory mode; the defaults of the static data.
#include "pagefunc/ModeChange.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/BusyState.h"
#include "common/FrameParts.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "validation/BandTable.h"

#include <QAction>

namespace mavek {

void ChangeMode(int32_t mode)
{
    QString caption;
    QString modeName;
    if (mode == 1) {
        g_FactoryMode = true;
        caption = NLSFmt(QStringLiteral("Change To Customer Mode"));
        modeName = NLSFmt(QStringLiteral("Factory Mode"));
    } else {
        g_FactoryMode = false;
        caption = NLSFmt(QStringLiteral("Change To Factory Mode"));
        modeName = NLSFmt(QStringLiteral("Customer Mode"));
    }
    app::ProgramFrame* frame = app::Frame();
    if (!frame)
        return;
    QAction* entry = app::FrameModeEntry();
    entry->setText(caption);
    entry->setVisible(true);
    frame->setWindowTitle(NLSFmt(app::AppGetString(104)) + QStringLiteral(" - ") + modeName + QStringLiteral(" - ") +
                          g_AppVersion);
}

void LoadDefaultData()
{
    TrappedVoid(QStringLiteral("LoadDefaultData"), [&] {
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
        if (GetStaticData(QStringLiteral("cboTones2Activate")).compare(QLatin1String("X"), Qt::CaseInsensitive) == 0) {
            SetStaticData(QStringLiteral("cboTones2Activate"), QStringLiteral("2"));
            SetStaticData(QStringLiteral("txtDeactivationTimer"), QStringLiteral("0"));
        }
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

} // namespace mavek
