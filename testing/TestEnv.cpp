#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace kvtest {

namespace {
QString g_root;
}

void SetRoot(const QString& root) { g_root = root; }

plat::ScriptedSink& Sink()
{
    static plat::ScriptedSink sink;
    return sink;
}

QString Root() { return g_root; }

QString FreshDir(const QString& hint)
{
    const QString p = g_root + QStringLiteral("/") + hint + QStringLiteral("-") +
                      QUuid::createUuid().toString(QUuid::Id128).left(12);
    QDir().mkpath(p);
    return p;
}

void ClearSettings()
{
    for (const char* sub : {"config", "xdg"}) {
        QDir d(g_root + QStringLiteral("/") + QString::fromLatin1(sub));
        d.removeRecursively();
        QDir().mkpath(d.path());
    }
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace kvtest
