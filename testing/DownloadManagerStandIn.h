#pragma once
// A stand-in for the download component on the session bus: it answers
// SetPort and records each call.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QLatin1Char>
#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <mutex>
#include <utility>

namespace kvtest {

// Each call is kept as "<port> <true|false>". With an interface name given,
// only calls on that interface are answered; without one, SetPort on any.
class FakeDownloadManager : public QDBusVirtualObject {
public:
    explicit FakeDownloadManager(QString interfaceName = {}) : m_interface(std::move(interfaceName)) {}

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if ((!m_interface.isEmpty() && message.interface() != m_interface) ||
            message.member() != QLatin1String("SetPort"))
            return false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const QList<QVariant> args = message.arguments();
            m_calls << args.value(0).toString() + QLatin1Char(' ') + (args.value(1).toBool() ? "true" : "false");
        }
        connection.send(message.createReply(QVariant(0)));
        return true;
    }
    QString introspect(const QString&) const override { return {}; }
    QStringList Calls()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }

private:
    QString m_interface;
    std::mutex m_mutex;
    QStringList m_calls;
};

} // namespace kvtest
