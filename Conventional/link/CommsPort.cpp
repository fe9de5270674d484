// The serial control and the time-out timer of the radio link.
#include "link/CommsPort.h"

#include "func/CommonFunc.h"

#include "Globals.h"
#include "common/RadioLink.h"
#include "platform/Wait.h"
#include "nls/NLS.h"

#include <QTimer>


namespace mavek {

namespace {

constexpr int kCommTimeoutMs = 4000;

app::RadioLink& link()
{
    // Never destroyed: the timer may outlive the application object. A port
    // still open when the program ends is closed by its way out
    // (app::RunProgram), and its lock goes with it.
    static app::RadioLink* l = new app::RadioLink(kCommTimeoutMs, [] {
        AtBoundary(QStringLiteral("timCommError_Timer"), [] { timCommError_Timer(); });
    });
    return *l;
}

} // namespace

plat::MSComm& MSComm1() { return link().Port(); }

QTimer& timCommError() { return link().Timeout().Timer(); }

void StartCommTimer() { link().StartTimer(); }

void StopCommTimer() { link().StopTimer(); }

void timCommError_Timer()
{
    g_CommTimeout = true;
    StopCommTimer();
    g_LastError = QStringLiteral("Radio not Responding");
    const QString message =
        NLSFmt(QStringLiteral("Communication port : %0:s is not responding."), QVariantList{g_CommPort}) +
        QLatin1Char('\n') + NLSFmt(QStringLiteral("Check communication port and cable connections."));
    if (g_ReportCommErrors)
        NLSMsgBox(message, 16);
}

void CloseCommPort() { link().ClosePort(); }

} // namespace mavek
