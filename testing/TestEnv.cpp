/*
 * Gives the cases their folders, files and message sink, and makes damaged variants of a data
 * file's lines. The entry point sets the root first, since the folder functions build their paths
 * on it, then brackets each case so that the folders made inside it can be removed. The variants
 * all come from one walk over the runs of lines that share an item: one function cuts runs short,
 * the other two alter a run's last line through a common helper that renews the checksum.
 */
#include "TestEnv.h"

#include <QByteArray>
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
    // Made on the first call and shared from then on, so the sink the entry point installs is the
    // one the cases script.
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
    // Cleared first, so that a folder made from here on is outside a case and is kept.
    g_inCase = false;
    for (const QString& dir : std::as_const(g_caseDirs))
        QDir(dir).removeRecursively();
    g_caseDirs.clear();
}

void ClearSettings()
{
    // The folders that XDG_CONFIG_HOME and XDG_CONFIG_DIRS point to.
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

namespace {

// Calls take(first, end) for each run of one item's lines of a data file.
template <typename Take>
void walkItemRuns(const QStringList& lines, Take&& take)
{
    // Without a "---" line this is -1, and the walk starts at the first line.
    const qsizetype header = lines.indexOf(QStringLiteral("---"));
    // The item is the line's first byte in hex. A leading F is a flag only when it makes the
    // length odd: "F0A0000F6" is item 10, while an even-length line starting with F keeps it as a
    // digit. A line without an item gives -1 and ends a run.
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
        if (item >= 0)
            take(item, first, end);
        first = end;
    }
}

} // namespace

std::vector<CutInsideItem> CutsInsideItems(const QStringList& lines)
{
    std::vector<CutInsideItem> cuts;
    walkItemRuns(lines, [&](int item, qsizetype first, qsizetype end) {
        // A run of three lines gives cuts with 1 and 2 lines kept; a run of one line gives none.
        for (qsizetype kept = 1; first + kept < end; ++kept) {
            QStringList cut = lines;
            cut.erase(cut.begin() + first + kept, cut.begin() + end);
            cuts.push_back({item, static_cast<int>(kept), cut});
        }
    });
    return cuts;
}

namespace {

// The lines with the last line of each item's run changed by `change` (its
// bytes without the checksum, false to leave the item out), the checksum
// made anew.
template <typename Change>
std::vector<CutInsideItem> lastLinesChanged(const QStringList& lines, Change&& change)
{
    std::vector<CutInsideItem> changedItems;
    walkItemRuns(lines, [&](int item, qsizetype first, qsizetype end) {
        QString last = lines[end - 1];
        const bool flagged = last.startsWith(QLatin1Char('f'), Qt::CaseInsensitive) && last.size() % 2 == 1;
        if (flagged)
            last.remove(0, 1);
        QByteArray bytes = QByteArray::fromHex(last.toLatin1());
        // A line is three leading bytes, the third being the data length, then the data and a
        // checksum byte. A line that does not fit this is left out.
        const int length = bytes.size() >= 4 ? static_cast<unsigned char>(bytes[2]) : 0;
        if (bytes.size() != length + 4)
            return;
        bytes.chop(1);
        if (!change(bytes, length))
            return;
        int sum = 0;
        for (const char b : bytes)
            sum += static_cast<unsigned char>(b);
        // The outer remainder turns 256 into 0 when the sum is a multiple of 256. For 0A 00 01 05
        // the sum is 16 and the checksum F0.
        bytes.append(static_cast<char>((256 - sum % 256) % 256));
        QStringList changed = lines;
        changed[end - 1] =
            (flagged ? lines[end - 1].left(1) : QString()) + QString::fromLatin1(bytes.toHex().toUpper());
        changedItems.push_back({item, static_cast<int>(end - first), changed});
    });
    return changedItems;
}

} // namespace

std::vector<CutInsideItem> LastLinesAByteShort(const QStringList& lines)
{
    return lastLinesChanged(lines, [](QByteArray& bytes, int length) {
        // With no data, the chop would take the length byte itself.
        if (length == 0)
            return false;
        bytes.chop(1);
        bytes[2] = static_cast<char>(length - 1);
        return true;
    });
}

std::vector<CutInsideItem> LastLinesAByteLong(const QStringList& lines)
{
    return lastLinesChanged(lines, [](QByteArray& bytes, int length) {
        constexpr int kLineBytes = 32;
        if (length >= kLineBytes)
            return false;
        bytes.append('\0');
        bytes[2] = static_cast<char>(length + 1);
        return true;
    });
}

} // namespace kvtest
