// The serial control and the time-out timer of the radio link.
#include "data/CommsPort.h"

#include "pagefunc/CommonFunc.h"

#include "Globals.h"
#include "platform/Wait.h"
#include "shell/NLS.h"

#include <QTimer>


namespace mavek {

namespace {

constexpr int kCommTimeoutMs = 4000;

plat::MSComm* makeControl()
{
    auto* c = new plat::MSComm();
    c->SetSettings(QStringLiteral("9600,n,8,1"));
    c->SetInputMode(plat::MSComm::comInputModeText);
    c->SetInputLen(1);
    c->SetInBufferSize(10240);
    c->SetOutBufferSize(512);
    c->SetRThreshold(0);
    c->SetSThreshold(0);
    c->SetHandshaking(plat::MSComm::comNone);
    return c;
}

} // namespace

plat::MSComm& MSComm1()
{
    // Never destroyed, like the timer: a port still open at exit is closed
    // by the system, not by a serial object outliving the application.
    static plat::MSComm* control = makeControl();
    return *control;
}

QTimer& timCommError()
{
    // Deliberately never destroyed: the timer may outlive the application
    // object at exit, and a QTimer must not be deleted after it.
    static QTimer* timer = [] {
        auto* t = new QTimer();
        t->setObjectName(QStringLiteral("timCommError"));
        t->setInterval(kCommTimeoutMs);
        t->setTimerType(Qt::PreciseTimer); // a wait lasts its time, not up to 5% less
        QObject::connect(t, &QTimer::timeout, [] { AtBoundary(QStringLiteral("timCommError_Timer"), [] { timCommError_Timer(); }); });
        return t;
    }();
    return *timer;
}

void StartCommTimer()
{
    QTimer& t = timCommError();
    t.start(plat::ScaledMs(kCommTimeoutMs));
}

void StopCommTimer() { timCommError().stop(); }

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

void CloseCommPort()
{
    try {
        if (MSComm1().PortOpen())
            MSComm1().SetPortOpen(false);
    } catch (...) {
    }
}

} // namespace mavek
