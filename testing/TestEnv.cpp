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

std::vector<CutInsideItem> CutsInsideItems(const QStringList& lines)
{
    std::vector<CutInsideItem> cuts;
    const qsizetype header = lines.indexOf(QStringLiteral("---"));
    const auto itemOf = [&](qsizetype i) {
        QString line = lines[i];
        if (line.startsWith(QLatin1Char('f'), Qt::CaseInsensitive) && line.size() % 2 == 1)
            line.remove(0, 1);
        return line.size() < 2 || line == QLatin1String("~~~") ? -1 : line.left(2).toInt(nullptr, 16);
    };
    for (qsizetype first = header + 1; first < lines.size();) {
        const int item = itemOf(first);
        qsizetype end = first + 1;
        while (item >= 0 && end < lines.size() && itemOf(end) == item)
            ++end;
        for (qsizetype kept = 1; item >= 0 && first + kept < end; ++kept) {
            QStringList cut = lines;
            cut.erase(cut.begin() + first + kept, cut.begin() + end);
            cuts.push_back({item, static_cast<int>(kept), cut});
        }
        first = end;
    }
    return cuts;
}

} // namespace kvtest
