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

#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>

class QDBusContext;
class QObject;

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

} // namespace app
