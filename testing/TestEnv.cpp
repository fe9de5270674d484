#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUuid>

namespace kvtest {

namespace {
QString g_root;
// The folders made while a case runs; removed when it ends, so that the
// cases sharing a process do not fill the memory-backed root with their
// staged program folders.
bool g_inCase = false;
QStringList g_caseDirs;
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
    if (g_inCase)
        g_caseDirs << p;
    return p;
}

void BeginCase()
{
    g_inCase = true;
}

void EndCase()
{
    g_inCase = false;
    for (const QString& dir : std::as_const(g_caseDirs))
        QDir(dir).removeRecursively();
    g_caseDirs.clear();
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
