#pragma once
// The automation class of the trunked program on the session bus: bus name
// "KV4700Trunked.RalunTestAutomation", object "/RalunTestAutomation",
// interface "KV4700Trunked._RalunTestAutomation". A test tool reads and
// programs a radio and loads and saves data files through it, without any
// dialog or question. Results: 0 success, 1 refused or failed, 5 the file
// to load does not exist, 99 the radio exchange failed; the property
// ErrorCode holds the last error text. The introspection data give each
// member its dispatch id (annotation "KV4700Trunked.DispatchId").
//
// Read and Program answer when the radio run has ended (minutes for four
// large networks), so clients raise their call time-out. Release, or the
// last client that called a member leaving the bus, ends the program at
// once, without the frame window's exit steps.

#include "platform/Automation.h"

#include <QDBusContext>
#include <QObject>
#include <QString>

#include <cstdint>

namespace app {
class AutomationHost;
}

namespace ralun {

inline const plat::AutomationName kRalunTestAutomationName{
    QStringLiteral("KV4700Trunked"), QStringLiteral("RalunTestAutomation"), QStringLiteral("_RalunTestAutomation")};

class RalunTestAutomation : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "KV4700Trunked._RalunTestAutomation")
    Q_CLASSINFO("D-Bus Introspection",
                "  <interface name=\"KV4700Trunked._RalunTestAutomation\">\n"
                "    <property name=\"ErrorCode\" type=\"s\" access=\"read\">\n"
                "      <annotation name=\"KV4700Trunked.DispatchId\" value=\"0x68030000\"/>\n"
                "    </property>\n"
                "    <method name=\"Read\">\n"
                "      <arg type=\"i\" direction=\"out\"/>\n"
                "      <annotation name=\"KV4700Trunked.DispatchId\" value=\"0x60030001\"/>\n"
                "    </method>\n"
                "    <method name=\"Program\">\n"
                "      <arg type=\"i\" direction=\"out\"/>\n"
                "      <annotation name=\"KV4700Trunked.DispatchId\" value=\"0x60030002\"/>\n"
                "    </method>\n"
                "    <method name=\"LoadFile\">\n"
                "      <arg name=\"strFileName\" type=\"s\" direction=\"in\"/>\n"
                "      <arg type=\"i\" direction=\"out\"/>\n"
                "      <annotation name=\"KV4700Trunked.DispatchId\" value=\"0x60030003\"/>\n"
                "    </method>\n"
                "    <method name=\"SaveFile\">\n"
                "      <arg name=\"strFileName\" type=\"s\" direction=\"in\"/>\n"
                "      <arg type=\"i\" direction=\"out\"/>\n"
                "      <annotation name=\"KV4700Trunked.DispatchId\" value=\"0x60030004\"/>\n"
                "    </method>\n"
                "    <method name=\"Release\"/>\n"
                "  </interface>\n")
    Q_PROPERTY(QString ErrorCode READ ErrorCode SCRIPTABLE true)
public:
    // Class_Initialize: lets the default-page timer open the specification
    // page (when another page or none is open), waits for it and validates
    // it. host may be null (no bus).
    explicit RalunTestAutomation(app::AutomationHost* host = nullptr, QObject* parent = nullptr);

    QString ErrorCode() const;

public slots:
    Q_SCRIPTABLE int Read();
    Q_SCRIPTABLE int Program();
    Q_SCRIPTABLE int LoadFile(const QString& strFileName);
    Q_SCRIPTABLE int SaveFile(const QString& strFileName);
    // Releases the object: the program ends.
    Q_SCRIPTABLE void Release();

private:
    // Runs a member in its trap ("Application Error", result 1, the busy
    // state ended); a call that arrives while another one runs is refused.
    template <class Body>
    int32_t serve(Body&& body);

    app::AutomationHost* m_host;
};

// The automation object of a run the bus started, published once the
// specification page is open. False (the reason on stderr) when the bus is
// not there or the name is taken.
bool PublishAutomationObject();
// The same for the start of a run the bus started: the default-page timer
// switched on, the object published as soon as the specification page is
// open, while the timer's pause still runs; a publication that fails ends
// the program with status 1.
void PublishAutomationObjectWhenReady();
// Drops the published object (the end of the program).
void WithdrawAutomationObject();

} // namespace ralun
