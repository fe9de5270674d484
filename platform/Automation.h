#pragma once
// Automation servers over the session bus, in place of the component
// object model's automation classes. Naming rule:
//   bus name   = type library "." class        ("KV4700Conventional.MavekTestAutomation")
//   object     = "/" class                     ("/MavekTestAutomation")
//   interface  = type library "." dispatch interface
// Methods and properties keep the classes' own names and types. A client
// releases the object with its Release call, or by leaving the bus; when the
// last client has released it the server reports it (the programs then end
// or drop the object, as their classes say).

#include <QDBusConnection>
#include <QObject>
#include <QSet>
#include <QString>

class QDBusServiceWatcher;

namespace plat {

struct AutomationName {
    QString typeLibrary;
    QString className;
    QString dispatchInterface;

    QString BusName() const { return typeLibrary + QLatin1Char('.') + className; }
    QString ObjectPath() const { return QLatin1Char('/') + className; }
    QString InterfaceName() const { return typeLibrary + QLatin1Char('.') + dispatchInterface; }
};

// Publishes one object on a bus under its automation name and keeps count of
// the clients that use it.
class AutomationServer : public QObject {
    Q_OBJECT
public:
    explicit AutomationServer(AutomationName name, QDBusConnection bus = QDBusConnection::sessionBus(),
                              QObject* parent = nullptr);
    ~AutomationServer() override;

    // Registers the object (its adaptors or its scriptable slots and
    // properties) and takes the bus name. False with a reason when the bus
    // is not there or the name is taken.
    bool Publish(QObject* object, QString* error = nullptr);
    void Withdraw();

    // Called by the object for every call it serves: the caller becomes a
    // client. Its Release method calls ClientReleased.
    void NoteClient(const QString& uniqueName);
    void ClientReleased(const QString& uniqueName);
    int ClientCount() const { return static_cast<int>(m_clients.size()); }

    const AutomationName& Name() const { return m_name; }
    QDBusConnection& Bus() { return m_bus; }

    // The server's program ends (its event loop quits with 0) when its bus
    // connection goes, as it does at the end of the bus session; a server
    // the bus started has no one left to serve then.
    void QuitWhenBusGoes();

signals:
    // The last client released the object or left the bus.
    void Released();

private slots:
    void busGone();

private:
    void drop(const QString& uniqueName);

    AutomationName m_name;
    QDBusConnection m_bus;
    QDBusServiceWatcher* m_watcher = nullptr;
    QSet<QString> m_clients;
    bool m_published = false;
};

} // namespace plat
