/*
 * Publishes one object on D-Bus under a bus name and tracks the clients that use it. Publish
 * registers the object and then the name, and Withdraw undoes both, at the latest on destruction.
 * Clients enter through NoteClient and leave by ClientReleased or by vanishing from the bus; both
 * ways end in drop, which emits Released when the last one is gone.
 */
#include "Automation.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>

namespace plat {

AutomationServer::AutomationServer(AutomationName name, QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_bus(std::move(bus))
{
    m_watcher = new QDBusServiceWatcher(this);
    m_watcher->setConnection(m_bus);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString& s) { drop(s); });
}

AutomationServer::~AutomationServer() { Withdraw(); }

// On failure nothing stays registered; error may be null.
bool AutomationServer::Publish(QObject* object, QString* error)
{
    if (!m_bus.isConnected()) {
        if (error)
            *error = QStringLiteral("no session bus");
        return false;
    }
    // Registered before the name, so that a client that sees the name finds the object there.
    if (!m_bus.registerObject(m_name.ObjectPath(), m_name.InterfaceName(), object,
                              QDBusConnection::ExportAdaptors | QDBusConnection::ExportScriptableSlots |
                                  QDBusConnection::ExportScriptableProperties |
                                  QDBusConnection::ExportScriptableSignals)) {
        if (error)
            *error = QStringLiteral("cannot register %1").arg(m_name.ObjectPath());
        return false;
    }
    if (!m_bus.registerService(m_name.BusName())) {
        // Takes the object back, since m_published stays false and Withdraw would skip it.
        m_bus.unregisterObject(m_name.ObjectPath());
        if (error) {
            *error = m_bus.lastError().message();
            if (error->isEmpty())
                *error = QStringLiteral("the name %1 is taken").arg(m_name.BusName());
        }
        return false;
    }
    m_published = true;
    return true;
}

void AutomationServer::Withdraw()
{
    if (!m_published)
        return;
    m_bus.unregisterService(m_name.BusName());
    m_bus.unregisterObject(m_name.ObjectPath());
    m_published = false;
}

void AutomationServer::QuitWhenBusGoes()
{
    // The library hands the end of the connection to its receivers as the
    // local Disconnected signal.
    m_bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"), QStringLiteral("org.freedesktop.DBus.Local"),
                  QStringLiteral("Disconnected"), this, SLOT(busGone()));
}

void AutomationServer::busGone()
{
    // Keeps the later Withdraw from using a connection that is gone.
    m_published = false;
    QCoreApplication::exit(0);
}

void AutomationServer::NoteClient(const QString& uniqueName)
{
    // A client counts once however often it calls, so a single release removes it.
    if (uniqueName.isEmpty() || m_clients.contains(uniqueName))
        return;
    m_clients.insert(uniqueName);
    m_watcher->addWatchedService(uniqueName);
}

void AutomationServer::ClientReleased(const QString& uniqueName) { drop(uniqueName); }

void AutomationServer::drop(const QString& uniqueName)
{
    // Unknown names stop here, so a client that releases and then disconnects cannot trigger
    // Released twice.
    if (!m_clients.remove(uniqueName))
        return;
    m_watcher->removeWatchedService(uniqueName);
    if (m_clients.isEmpty())
        emit Released();
}

} // namespace plat
