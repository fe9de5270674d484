#pragma once
// The automation object of a programming program on the session bus: its
// server (platform/Automation), the trap every member call runs in, and the
// end of the program: at once on its Release call; when the last client that
// called a member has left the bus without Release, only after an idle time
// with no call (the program's setting AutomationIdleTime, in seconds), so
// that a client that calls one member per connection (gdbus, dbus-send)
// keeps the program's state between its calls. The programs' classes hold
// one host and keep their members' own steps.

#include "platform/Automation.h"

#include <QScopeGuard>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class QDBusContext;
class QObject;

namespace plat {
class MessageRecorder;
struct MessageRequest;
} // namespace plat

namespace app {

// A program started by the bus takes its bus name once its start has
// opened the first page: publish runs as soon as ready says so, from
// whatever event loop is running then (the page tree's pause after opening
// the page goes on meanwhile, and the first call is answered in it).
void PublishWhenReady(std::function<bool()> ready, std::function<void()> publish);

class AutomationHost {
public:
    // programName prefixes the reason a publication failed (on stderr).
    AutomationHost(plat::AutomationName name, QString programName);
    ~AutomationHost();
    AutomationHost(const AutomationHost&) = delete;
    AutomationHost& operator=(const AutomationHost&) = delete;

    plat::AutomationServer& Server() { return m_server; }

    // The idle time in seconds when the setting holds none (or no number of
    // seconds).
    static constexpr int kDefaultIdleSeconds = 60;
    // Name of the program's setting that holds the idle time.
    static const QString& IdleSettingName();

    // Takes the bus name for the object; from then on the last client gone
    // ends the program after the idle time with no call (the setting read
    // now), and the end of the bus session ends it at once. False (the
    // reason on stderr) when the bus is not there or the name is taken.
    bool Publish(QObject* object);
    // The idle time in force, in milliseconds.
    int IdleTimeMs() const { return m_idle.interval(); }
    void Withdraw();

    // One member call: the caller becomes a client; a call that arrives
    // while another one runs is refused with an error reply; a failure of
    // the body is handed to failed (inside the catch block) and gives 1.
    int32_t Serve(QDBusContext& context, const std::function<int32_t()>& body, const std::function<void()>& failed);
    // The trap alone (an object without a host, called directly).
    static int32_t Trap(const std::function<int32_t()>& body, const std::function<void()>& failed);
    // A member call of an object: served by its host when the bus called
    // it, else in the trap alone (host may be null).
    static int32_t Call(AutomationHost* host, QDBusContext& context, const std::function<int32_t()>& body,
                        const std::function<void()>& failed);

    // Release: the program ends at once, after the reply, without the frame
    // window's exit steps.
    static void Release();

private:
    void idleEnded();

    plat::AutomationServer m_server;
    QString m_program;
    QTimer m_idle;
    bool m_running = false;
};

// The start of a call that got past the open page: no error logged, the
// error text "None".
void ResetAutomationError();

// The steps every program's trap takes on a member's failure: the loading
// of the default data over, the error text "Application Error".
void NoteAutomationFailure();

// The first box a call showed that asked nothing (the one that tells why it
// failed), of those whose text fits when fits is given; null when there is
// none.
const plat::MessageRequest* FirstNotice(const plat::MessageRecorder& messages,
                                        const std::function<bool(const QString&)>& fits = {});

// Runs the body with a flag set (the QEL import or export flag), cleared
// however the body ends.
template <typename Body>
auto WithFlagSet(bool& flag, Body&& body)
{
    flag = true;
    const auto clear = qScopeGuard([&flag] { flag = false; });
    return body();
}

// The automation object of a program run and its host: published once, and
// dropped at the end of the program.
class AutomationPublication {
public:
    using Create = std::function<std::unique_ptr<QObject>(AutomationHost*)>;
    AutomationPublication(plat::AutomationName name, QString programName, Create create);
    ~AutomationPublication();
    AutomationPublication(const AutomationPublication&) = delete;
    AutomationPublication& operator=(const AutomationPublication&) = delete;

    // A new host, the object created for it, the bus name taken (false, the
    // reason on stderr, as AutomationHost::Publish).
    bool Publish();
    // The host withdrawn, then the object and the host dropped.
    void Withdraw();

private:
    plat::AutomationName m_name;
    QString m_program;
    Create m_create;
    std::unique_ptr<AutomationHost> m_host;
    std::unique_ptr<QObject> m_object;
};

} // namespace app
