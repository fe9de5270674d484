#include "common/AutomationHost.h"

#include "common/ProgramRun.h"
#include "platform/Error.h"

#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QTimer>

#include <cstdio>

namespace app {

AutomationHost::AutomationHost(plat::AutomationName name, QString programName)
    : m_server(std::move(name))
    , m_program(std::move(programName))
{
    QObject::connect(&m_server, &plat::AutomationServer::Released, &m_server, [] { Release(); });
}

AutomationHost::~AutomationHost() { Withdraw(); }

bool AutomationHost::Publish(QObject* object)
{
    QString error;
    if (!m_server.Publish(object, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(m_program), qPrintable(error));
        return false;
    }
    m_server.QuitWhenBusGoes();
    return true;
}

void AutomationHost::Withdraw() { m_server.Withdraw(); }

int32_t AutomationHost::Serve(QDBusContext& context, const std::function<int32_t()>& body,
                              const std::function<void()>& failed)
{
    if (context.calledFromDBus()) {
        if (m_running) {
            context.sendErrorReply(QDBusError::Failed, QStringLiteral("A call of the automation object is in progress."));
            return 1;
        }
        m_server.NoteClient(context.message().service());
    }
    m_running = true;
    const int32_t result = Trap(body, failed);
    m_running = false;
    return result;
}

int32_t AutomationHost::Trap(const std::function<int32_t()>& body, const std::function<void()>& failed)
{
    try {
        return body();
    } catch (...) {
        plat::Err().Capture();
        if (failed)
            failed();
        plat::Err().Clear();
        return 1;
    }
}

void AutomationHost::Release()
{
    QTimer::singleShot(0, [] { EndProgram(0); });
}

} // namespace app
