#include "System.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QStandardPaths>

#include <cmath>

namespace plat {

namespace {
QString& programFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

void SetProgramFolder(const QString& folder) { programFolderOverride() = folder; }

QString UserDataFolder(const QString& programName)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString dir = base + QStringLiteral("/kv4700/") + programName;
    QDir().mkpath(dir);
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
    if (aSep && bSep)
        return a + b.mid(1);
    if (aSep || bSep)
        return a + b;
    return a + QLatin1Char('/') + b;
}

SingleInstance::SingleInstance(const QString& programName)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    m_lock = std::make_unique<QLockFile>(dir + QStringLiteral("/") + programName + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0); // a lock of a dead process is taken over
    m_acquired = m_lock->tryLock(0);
}

SingleInstance::~SingleInstance()
{
    if (m_acquired)
        m_lock->unlock();
}

int PixelsToTwips(int pixels, double logicalDpi)
{
    if (logicalDpi <= 0)
        logicalDpi = 96.0;
    return static_cast<int>(std::lround(pixels * 1440.0 / logicalDpi));
}

int TwipsToPixels(int twips, double logicalDpi)
{
    if (logicalDpi <= 0)
        logicalDpi = 96.0;
    return static_cast<int>(std::lround(twips * logicalDpi / 1440.0));
}

double ScreenLogicalDpi()
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* s = app->primaryScreen())
            return s->logicalDotsPerInch();
    return 96.0;
}

} // namespace plat
