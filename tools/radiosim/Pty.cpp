/*
 * Opens a pseudo-terminal, puts its terminal side in raw mode and links a fresh path to it, so
 * that a simulator's thread can serve the master side. Open fills the descriptors first and makes
 * the link last, and Close also clears up after an Open that stopped halfway, because it skips
 * descriptors still at -1. Failures are reported with the errno text, read before another system
 * call can change it.
 */
#include "Pty.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

namespace radiosim {

bool DeviceLink::Make(const QString& device, QString* error)
{
    // A second Make drops the link of the first, so one object holds at most one folder.
    Remove();
    QByteArray folder = QFile::encodeName(QDir::tempPath() + QStringLiteral("/kv4700-port-XXXXXX"));
    if (::mkdtemp(folder.data()) == nullptr) {
        if (error)
            *error = QStringLiteral("link folder: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_folder = QFile::decodeName(folder);
    const QString path = m_folder + QStringLiteral("/port");
    if (::symlink(QFile::encodeName(device).constData(), QFile::encodeName(path).constData()) != 0) {
        if (error)
            *error = QStringLiteral("link: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        // Remove comes after the message is built, since its system calls may change errno.
        Remove();
        return false;
    }
    m_path = path;
    return true;
}

void DeviceLink::Remove()
{
    // The link goes first, because rmdir takes an empty folder only.
    if (!m_path.isEmpty())
        ::unlink(QFile::encodeName(m_path).constData());
    if (!m_folder.isEmpty())
        ::rmdir(QFile::encodeName(m_folder).constData());
    m_path.clear();
    m_folder.clear();
}

bool Pty::Open(QString* error)
{
    auto fail = [&](const char* what) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        return fail("pseudo-terminal");
    char name[128] = {};
    if (::ptsname_r(master, name, sizeof name) != 0)
        return fail("ptsname");
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slave < 0)
        return fail("open terminal");
    termios tio{};
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    if (::pipe(wake) != 0)
        return fail("pipe");
    terminal = QString::fromLocal8Bit(name);
    if (!link.Make(terminal, error))
        return false;
    device = link.Path();
    return true;
}

void Pty::Wake() const
{
    const char c = 'x';
    [[maybe_unused]] const ssize_t n = ::write(wake[1], &c, 1);
}

void Pty::Close()
{
    // Setting each descriptor to -1 makes a second Close harmless to numbers the system has handed
    // out again since.
    for (int* fd : {&master, &slave, &wake[0], &wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    link.Remove();
    device.clear();
    terminal.clear();
}

void SleepOnTime() { ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); }

} // namespace radiosim
