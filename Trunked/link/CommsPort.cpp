// The serial control and the time-out timer of the trunked radio link.
#include "link/CommsPort.h"

#include "common/RadioLink.h"
#include "func/LinkState.h"
#include "Globals.h"
#include "nls/NLS.h"

namespace ralun {

namespace {

constexpr int kCommTimeoutMs = 4000;
constexpr int kCritical = 16;

app::RadioLink& link()
{
    // Never destroyed: the timer may outlive the application object. A port
    // still open when the program ends is closed by its way out
    // (app::RunProgram), and its lock goes with it.
    static app::RadioLink* l = new app::RadioLink(kCommTimeoutMs, [] { timCommError_Timer(); });
    return *l;
}

} // namespace

plat::MSComm& MSComm1() { return link().Port(); }

app::LinkTimer& timCommError() { return link().Timeout(); }

void StartCommTimer() { link().StartTimer(); }

void StopCommTimer() { link().StopTimer(); }

void timCommError_Timer()
{
    // Stopped first, so that it does not tick again while the box is open.
    StopCommTimer();
    if (g_ReportCommErrors) {
        const QString message =
            NLSFmt(QStringLiteral("Communication port :%0:s is not responding."), QStringList{QString::number(g_CommPort)}) +
            QLatin1Char('\n') + NLSFmt(QStringLiteral("Check communication port and cable connections."));
        NLSMsgBox(message, kCritical, NLSFmt(QStringLiteral("Communication error.")));
    }
    g_CommTimeout = true;
    g_LastError = QStringLiteral("Radio not Responding");
}

void CloseCommPort() { link().ClosePort(); }

} // namespace ralun
