// The serial control and the time-out timers of a radio link.
#include "common/RadioLink.h"

#include "platform/Wait.h"

#include <QTimer>

namespace app {

LinkTimer::LinkTimer(const QString& name, int ms, std::function<void()> tick)
    : m_timer(new QTimer())
    , m_ms(ms)
{
    m_timer->setObjectName(name);
    m_timer->setInterval(ms);
    m_timer->setSingleShot(false); // the tick stops it
    m_timer->setTimerType(Qt::PreciseTimer); // a wait lasts its time, not up to 5% less
    QObject::connect(m_timer, &QTimer::timeout, std::move(tick));
}

LinkTimer::~LinkTimer() = default;

QTimer& LinkTimer::Timer() { return *m_timer; }

void LinkTimer::Start() { m_timer->start(plat::ScaledMs(m_ms)); }

void LinkTimer::Stop() { m_timer->stop(); }

bool LinkTimer::Active() const { return m_timer->isActive(); }

namespace {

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

RadioLink::RadioLink(int timeoutMs, std::function<void()> tick)
    : m_port(makeControl())
    , m_timeout(QStringLiteral("timCommError"), timeoutMs, std::move(tick))
{
}

void RadioLink::ClosePort()
{
    try {
        if (m_port->PortOpen())
            m_port->SetPortOpen(false);
    } catch (...) {
        // Not reported: a port that fails to close is closed for the program, and its next open says what is wrong.
    }
}

} // namespace app
