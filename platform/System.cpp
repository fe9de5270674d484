/*
 * Gives programs their folders, a one-instance lock, an orderly end on signals, explanations of
 * failed writes, and pixel/twip conversion. UserDataFolder creates and closes the per-user folder,
 * and SingleInstance falls back on it when no runtime folder exists. End signals take two paths:
 * the handler sets a flag that TerminationRequested reads, and writes a byte to a pipe whose
 * notifier ends the event loop. The flag, the pipe and the program folder override are shared by
 * the whole process.
 */
#include "System.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace plat {

namespace {
QString& programFolderOverride()
{
    // Built on first use, so a folder can be set even during static initialization. Empty means no
    // override.
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    // Without an application object the executable's folder cannot be asked for, so the current
    // folder stands in.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

void SetProgramFolder(const QString& folder) { programFolderOverride() = folder; }

namespace {
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                       QFile::WriteOther | QFile::ExeOther;

// Creates every missing folder of the path, each for the user alone.
void makePrivatePath(const QString& path)
{
    // Walks up to the nearest existing folder, prepending each missing one so that parents are
    // created before children: with /a present, /a/b/c gives /a/b, then /a/b/c.
    QStringList missing;
    QString at = QDir::cleanPath(path);
    while (!at.isEmpty() && !QFileInfo::exists(at)) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).absolutePath();
        // The root is its own parent; without this test the walk would not end there.
        if (parent == at)
            break;
        at = parent;
    }
    for (const QString& dir : missing)
        QDir().mkdir(dir, kOwnerOnly);
}

// Closes a folder of ours to everyone else.
void makePrivate(const QString& dir)
{
    const QFileInfo fi(dir);
    // Only the owner may change the mode, and a folder already private is left untouched. For
    // example, 0755 becomes 0700.
    if (fi.isDir() && fi.ownerId() == ::getuid() && (fi.permissions() & kOthers))
        QFile::setPermissions(dir, kOwnerOnly);
}
} // namespace

QString UserDataFolder(const QString& programName)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString suite = base + QStringLiteral("/kv4700");
    const QString dir = suite + QLatin1Char('/') + programName;
    makePrivatePath(dir);
    // Folders that existed before keep their old mode in makePrivatePath, so both levels are
    // tightened here; the base folder above them is not ours to change.
    makePrivate(suite);
    makePrivate(dir);
    return dir;
}

QString JoinPath(const QString& a, const QString& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    const bool aSep = a.endsWith(QLatin1Char('/'));
    const bool bSep = b.startsWith(QLatin1Char('/'));
    // "/a/" and "/b" give "/a/b": one of the two separators is dropped.
    if (aSep && bSep)
        return a + b.mid(1);
    if (aSep || bSep)
        return a + b;
    return a + QLatin1Char('/') + b;
}

RegularFileOpen OpenRegularFile(const QString& path, QFile& file)
{
    if (path.isEmpty())
        return RegularFileOpen::CannotOpen;
    // O_NONBLOCK keeps a FIFO without a writer from holding up the open, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return RegularFileOpen::CannotOpen;
    struct stat st {};
    // Tests the open descriptor, not the path, so a file swapped in meanwhile cannot pass for the
    // one examined.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return RegularFileOpen::NotRegular;
    }
    // Non-blocking mode served only the opening; it is removed before file takes over the
    // descriptor and, with AutoCloseHandle, its closing.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return RegularFileOpen::CannotOpen;
    }
    return RegularFileOpen::Opened;
}

SingleInstance::SingleInstance(const QString& programName)
{
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = UserDataFolder(programName);
    m_lock = std::make_unique<QLockFile>(dir + QStringLiteral("/") + programName + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0); // a lock of a dead process is taken over
    // Zero means no waiting: a running instance is reported at once.
    m_acquired = m_lock->tryLock(0);
}

SingleInstance::~SingleInstance()
{
    if (m_acquired)
        m_lock->unlock();
}

namespace {
// Read end, then write end; -1 means not set up, which QuitOnTerminationSignals and
// ClearTerminationRequest test.
int g_signalPipe[2] = {-1, -1};
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
volatile sig_atomic_t g_endRequested = 0;

// Runs in signal context, where only async-signal-safe calls such as write are allowed. The flag
// is set first, so it is visible once the byte wakes the loop. A full pipe may refuse the byte,
// since those waiting already wake it.
void onEndSignal(int)
{
    g_endRequested = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}
} // namespace

bool TerminationRequested() { return g_endRequested != 0; }
void ClearTerminationRequest()
{
    g_endRequested = 0;
    // A signal whose byte the event loop has not read yet is forgotten too:
    // it would end the next event loop at once.
    char buffer[16];
    while (g_signalPipe[0] >= 0 && ::read(g_signalPipe[0], buffer, sizeof buffer) > 0) { }
}

void QuitOnTerminationSignals()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || g_signalPipe[0] >= 0)
        return;
    // Non-blocking, so the loops that drain the pipe stop when it is empty and the handler cannot
    // hang.
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_signalPipe[0] = g_signalPipe[1] = -1;
        return;
    }
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [] {
        char buffer[16];
        // The notifier fires as long as bytes remain, so several signals are drained into one
        // exit.
        while (::read(g_signalPipe[0], buffer, sizeof buffer) > 0) {
        }
        QCoreApplication::exit(0);
    });
    // Without its application object the process ends on these signals again.
    QObject::connect(app, &QObject::destroyed, [] {
        for (int sig : kEndSignals)
            ::signal(sig, SIG_DFL);
    });
    // Handlers go in last, when the pipe and its notifier are ready. SA_RESTART lets restartable
    // system calls resume after a signal.
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : kEndSignals)
        ::sigaction(sig, &action, nullptr);
}

void FailWritesPastFileSizeLimit() { ::signal(SIGXFSZ, SIG_IGN); }

QString WhyFileCannotGrow(const QString& path, qint64 bytes, int error)
{
    rlimit limit{};
    // The limit is consulted only when no error is known; a known error decides by itself.
    const bool overLimit = ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
                           static_cast<rlim_t>(bytes) > limit.rlim_cur;
    if (error == EFBIG || (error == 0 && overLimit))
        return QStringLiteral("the file-size limit is reached");
    if (error == ENOSPC || error == EDQUOT)
        return QStringLiteral("the disk is full");
    if (error == 0) {
        const QFileInfo file(path);
        struct statvfs fs {};
        // Only the growth needs room: a 4 MB file going to 10 MB needs 6 MB. The containing folder
        // is queried because the file may not exist yet.
        const qint64 growth = bytes - (file.exists() ? file.size() : 0);
        if (::statvfs(QFile::encodeName(file.absolutePath()).constData(), &fs) == 0 &&
            static_cast<qint64>(fs.f_bavail) * static_cast<qint64>(fs.f_frsize) < growth)
            return QStringLiteral("the disk is full");
        return QStringLiteral("disk I/O error");
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

void UseOffscreenWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void UseFoldersBelow(const QString& root)
{
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, QFile::encodeName(JoinPath(root, QString::fromLatin1(name))));
}

int PixelsToTwips(int pixels, double logicalDpi)
{
    // A resolution of zero or less counts as 96, which also avoids dividing by zero. At 96 DPI,
    // 100 pixels are 1500 twips.
    if (logicalDpi <= 0)
        logicalDpi = 96.0;
    return static_cast<int>(std::lround(pixels * 1440.0 / logicalDpi));
}

int TwipsToPixels(int twips, double logicalDpi)
{
    if (logicalDpi <= 0)
        logicalDpi = 96.0;
    // Rounds to whole pixels, so small values do not survive a round trip: at 96 DPI, 10 twips
    // give 1 pixel, which is 15 twips.
    return static_cast<int>(std::lround(twips * logicalDpi / 1440.0));
}

double ScreenLogicalDpi()
{
    // The cast fails for a console application, which has no screens, and for a missing one.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* s = app->primaryScreen())
            return s->logicalDotsPerInch();
    return 96.0;
}

} // namespace plat
