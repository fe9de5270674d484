#include "common/AutomationHost.h"

#include "common/Application.h"
#include "common/ProgramRun.h"
#include "common/ProgramState.h"
#include "common/Trap.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"

#include <QCoreApplication>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QTimer>

#include <cstdio>

namespace app {

void PublishWhenReady(std::function<bool()> ready, std::function<void()> publish)
{
    if (ready()) {
        publish();
        return;
    }
    // Looked at every millisecond while any event loop runs; the timer goes
    // with the application when the program ends first.
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, ready = std::move(ready), publish = std::move(publish)] {
        if (!ready())
            return;
        poll->stop();
        poll->deleteLater();
        publish();
    });
    poll->start();
}

AutomationHost::AutomationHost(plat::AutomationName name, QString programName)
    : m_server(std::move(name))
    , m_program(std::move(programName))
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(kDefaultIdleSeconds * 1000);
    QObject::connect(&m_idle, &QTimer::timeout, &m_server, [this] { idleEnded(); });
    // The last client has left the bus without Release: the program waits
    // for another one for the idle time.
    QObject::connect(&m_server, &plat::AutomationServer::Released, &m_server, [this] { m_idle.start(); });
}

const QString& AutomationHost::IdleSettingName()
{
    static const QString name = QStringLiteral("AutomationIdleTime");
    return name;
}

AutomationHost::~AutomationHost() { Withdraw(); }

bool AutomationHost::Publish(QObject* object)
{
    QString error;
    if (!m_server.Publish(object, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(m_program), qPrintable(error));
        return false;
    }
    bool isNumber = false;
    const int seconds = SettingText(AppGetUserSetting(AppGetAppType(), IdleSettingName(), kDefaultIdleSeconds))
                            .trimmed()
                            .toInt(&isNumber);
    // A whole number of seconds up to a day; anything else the default.
    m_idle.setInterval((isNumber && seconds >= 0 && seconds <= 86400 ? seconds : kDefaultIdleSeconds) * 1000);
    m_server.QuitWhenBusGoes();
    return true;
}

void AutomationHost::Withdraw()
{
    m_idle.stop();
    m_server.Withdraw();
}

void AutomationHost::idleEnded()
{
    // A call that runs, or a client that came meanwhile, keeps the program.
    if (m_running || m_server.ClientCount() > 0)
        return;
    EndProgram(0);
}

int32_t AutomationHost::Serve(QDBusContext& context, const std::function<int32_t()>& body,
                              const std::function<void()>& failed)
{
    if (context.calledFromDBus()) {
        if (m_running) {
            context.sendErrorReply(QDBusError::Failed, QStringLiteral("A call of the automation object is in progress."));
            return 1;
        }
        m_idle.stop();
        m_server.NoteClient(context.message().service());
    }
    m_running = true;
    const int32_t result = Trap(body, failed);
    m_running = false;
    // Every client left while the call ran: the idle time counts from its end.
    if (context.calledFromDBus() && m_server.ClientCount() == 0)
        m_idle.start();
    return result;
}

int32_t AutomationHost::Trap(const std::function<int32_t()>& body, const std::function<void()>& failed)
{
    return app::Trap<int32_t>(body, kTrapAlways, [&]() -> int32_t {
        if (failed)
            failed();
        plat::Err().Clear();
        return 1;
    });
}

int32_t AutomationHost::Call(AutomationHost* host, QDBusContext& context, const std::function<int32_t()>& body,
                             const std::function<void()>& failed)
{
    return host && context.calledFromDBus() ? host->Serve(context, body, failed) : Trap(body, failed);
}

void AutomationHost::Release()
{
    QTimer::singleShot(0, [] { EndProgram(0); });
}

void ResetAutomationError()
{
    names::g_ErrorLogged = false;
    names::g_LastError = QStringLiteral("None");
}

void NoteAutomationFailure()
{
    names::g_LoadingDefaultData = false;
    names::g_LastError = QStringLiteral("Application Error");
}

const plat::MessageRequest* FirstNotice(const plat::MessageRecorder& messages,
                                        const std::function<bool(const QString&)>& fits)
{
    for (const plat::MessageRequest& shown : messages.shown)
        if (!(shown.buttonSet & (plat::Buttons::Yes | plat::Buttons::No)) && (!fits || fits(shown.text)))
            return &shown;
    return nullptr;
}

AutomationPublication::AutomationPublication(plat::AutomationName name, QString programName, Create create)
    : m_name(std::move(name))
    , m_program(std::move(programName))
    , m_create(std::move(create))
{
}

AutomationPublication::~AutomationPublication() = default;

bool AutomationPublication::Publish()
{
    m_host = std::make_unique<AutomationHost>(m_name, m_program);
    m_object = m_create(m_host.get());
    return m_host->Publish(m_object.get());
}

void AutomationPublication::Withdraw()
{
    if (m_host)
        m_host->Withdraw();
    m_object.reset();
    m_host.reset();
}

} // namespace app
