#pragma once
// Serial-port locks of other processes, as the system's lock folder holds
// them: a program that opens a port leaves a file LCK..<name> in /var/lock
// (the path it opened, "/dev/" left out and each "/" made "_": LCK..pts_7
// for /dev/pts/7), its lines the holder's process id, its program name and
// the machine's name. The lock stands while that process lives and runs
// the program named.
#include "platform/Serial.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QSysInfo>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvtest {

inline QString LockFolder() { return QStringLiteral("/var/lock"); }

// The names of the locks in the lock folder that name the process.
inline QStringList LocksOf(qint64 pid)
{
    QStringList held;
    const QDir folder(LockFolder());
    for (const QString& name : folder.entryList({QStringLiteral("LCK..*")}, QDir::Files | QDir::System)) {
        QFile f(folder.filePath(name));
        if (f.open(QIODevice::ReadOnly) && f.readLine(32).trimmed().toLongLong() == pid)
            held << name;
    }
    return held;
}

// A lock file left on a lock name by another process that lives on (a
// "sleep" of its own, ended with the object), as a program leaves it that
// lives on after it let go of the device without closing the port. Removed
// with the object, unless it stood before: then it is that other holder's,
// and stays.
class LeftLock {
public:
    explicit LeftLock(const QString& lockName)
    {
        m_sleep.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        if (!m_sleep.waitForStarted(10000))
            return;
        pid = m_sleep.processId();
        QFile lock(LockFolder() + QStringLiteral("/LCK..") + lockName);
        if (!lock.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            placed = lock.exists();
            return;
        }
        lock.write(QByteArray::number(pid) + "\nsleep\n" + QSysInfo::machineHostName().toUtf8() + '\n');
        m_path = lock.fileName();
        placed = true;
    }
    ~LeftLock()
    {
        if (!m_path.isEmpty())
            QFile::remove(m_path);
        if (m_sleep.state() != QProcess::NotRunning) {
            m_sleep.kill();
            m_sleep.waitForFinished(10000);
        }
    }
    LeftLock(const LeftLock&) = delete;
    LeftLock& operator=(const LeftLock&) = delete;

    qint64 pid = 0;
    bool placed = false; // a lock stands on the name

private:
    QProcess m_sleep;
    QString m_path;
};

// Another process that holds a port as a program does (the serial layer's
// lock and exclusive mode): a child of the test's process opens port n and
// keeps it until the object ends.
class PortHeldElsewhere {
public:
    explicit PortHeldElsewhere(int n)
    {
        int held[2];
        if (::pipe(held) != 0 || ::pipe(m_release) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            ::close(held[0]);
            ::close(m_release[1]);
            char result = 'n';
            try {
                plat::MSComm comm;
                comm.SetCommPort(n);
                comm.SetPortOpen(true);
                result = 'y';
                [[maybe_unused]] const ssize_t w = ::write(held[1], &result, 1);
                char c;
                [[maybe_unused]] const ssize_t r = ::read(m_release[0], &c, 1); // the parent closes its end
                comm.SetPortOpen(false);
            } catch (...) {
                [[maybe_unused]] const ssize_t w = ::write(held[1], &result, 1);
            }
            ::_exit(0);
        }
        ::close(held[1]);
        ::close(m_release[0]);
        char result = 'n';
        if (m_child > 0 && ::read(held[0], &result, 1) == 1 && result == 'y')
            pid = m_child;
        ::close(held[0]);
    }
    ~PortHeldElsewhere()
    {
        if (m_release[1] >= 0)
            ::close(m_release[1]);
        if (m_child > 0)
            ::waitpid(m_child, nullptr, 0);
    }
    PortHeldElsewhere(const PortHeldElsewhere&) = delete;
    PortHeldElsewhere& operator=(const PortHeldElsewhere&) = delete;

    qint64 pid = 0; // the holder's process id once it holds the port

private:
    pid_t m_child = -1;
    int m_release[2] = {-1, -1};
};

} // namespace kvtest
