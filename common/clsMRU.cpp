/*
 * Keeps a list of recent paths in the user settings, newest at position 1, with the count under
 * "Num" and each path under its number, both after Prefix. Nothing is cached: each query reads the
 * settings again. Save reorders the list in memory and then writes it back whole, while
 * ShortenPath makes the display form without touching what is stored.
 */
#include "common/clsMRU.h"

#include "common/Application.h"

namespace app {

namespace {

// The length in characters that ShortenPath aims at for the whole path, not for the file name
// alone.
constexpr int kLongestName = 30;

} // namespace

long clsMRU::storedCount() const
{
    return SettingNumber(AppGetUserSetting(AppGetAppType(), Prefix + QStringLiteral("Num"), 0));
}

QString clsMRU::entry(long n) const
{
    return SettingText(AppGetUserSetting(AppGetAppType(), Prefix + QString::number(n), QString()));
}

int16_t clsMRU::Num() const { return static_cast<int16_t>(storedCount()); }

QString clsMRU::Last() const { return entry(1); }

// Replaces entry 1 in place; the other entries and the stored count stay as they are, unlike with
// Save.
void clsMRU::SetLast(const QString& path) { AppSaveUserSetting(AppGetAppType(), Prefix + QStringLiteral("1"), path); }

void clsMRU::GetFileName(int n, QString& name) const { name = GetFileName(n); }

QString clsMRU::GetFileName(int n) const
{
    if (n > Num())
        return {};
    return entry(n);
}

void clsMRU::GetArray(QStringList& entries) const
{
    const long n = storedCount();
    // With nothing stored the caller's list is left untouched, not cleared.
    if (n <= 0)
        return;
    entries.clear();
    for (long i = 1; i <= n; ++i)
        entries << entry(i);
}

void clsMRU::Save(const QString& path)
{
    const int type = AppGetAppType();
    long count = storedCount();
    if (count > Maximum)
        count = Maximum;
    if (count < 1) {
        AppSaveUserSetting(type, Prefix + QStringLiteral("Num"), 1);
        AppSaveUserSetting(type, Prefix + QStringLiteral("1"), path);
        return;
    }
    // list[0] unused: positions 1 to count, with room for one more.
    QStringList list(static_cast<qsizetype>(Maximum) + 1);
    long found = 0;
    for (long i = 1; i <= count; ++i) {
        list[i] = entry(i);
        // The match is exact, including case. If the path is stored twice, the later position
        // wins.
        if (list[i] == path)
            found = i;
    }
    // Saving C into A, B, C finds it at 3, so A and B move down over it and the result is C, A, B.
    // A path already first moves nothing. A new path in a full list pushes out the last entry.
    long moveFrom = 0; // entries 1 to moveFrom move one place down
    if (found >= 2)
        moveFrom = found - 1;
    else if (found == 0 && count == Maximum)
        moveFrom = Maximum - 1;
    else if (found == 0) {
        moveFrom = count;
        ++count;
    }
    // Runs from the bottom up, so that each entry is copied before it is overwritten.
    for (long i = moveFrom; i >= 1; --i)
        list[i + 1] = list[i];
    list[1] = path;
    AppSaveUserSetting(type, Prefix + QStringLiteral("Num"), static_cast<int>(count));
    for (long i = 1; i <= count; ++i)
        AppSaveUserSetting(type, Prefix + QString::number(i), list[i]);
}

void clsMRU::GetDisplayName(int n, QString& name) const { name = GetDisplayName(n); }

QString clsMRU::GetDisplayName(int n) const
{
    if (n > Num())
        return {};
    return ShortenPath(entry(n));
}

QString clsMRU::ShortenPath(const QString& path)
{
    // Paths of this system use "/"; a path written with "\\" keeps its own.
    const QChar sep = path.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
    const QString sepText(sep);
    QString s = path;
    // Positions are 0-based here; a network path's leading "\\" is skipped.
    const qsizetype start = s.startsWith(QString(2, sep)) ? 2 : 0;
    const qsizetype p1 = s.indexOf(sep, start);
    if (p1 < 0)
        return s;
    const qsizetype p2 = s.indexOf(sep, p1 + 1);
    if (p2 < 0)
        return s;
    // Drive and first folder, or server and share, are never shortened.
    qsizetype pos = p2;
    int k = 0;
    const QString doubled = sepText + QStringLiteral("...") + sepText + QStringLiteral("...") + sepText;
    const QString single = sepText + QStringLiteral("...") + sepText;
    // "C:/Data/Projects/Radios/Backups/Old/file.cnv" (44 characters) becomes
    // "C:/Data/P../.../Old/file.cnv" (28). The result can stay longer than the limit when no more
    // folders may go.
    while (s.size() > kLongestName) {
        const qsizetype a = s.indexOf(sep, pos);
        if (a < 0)
            break;
        const qsizetype b = s.indexOf(sep, a + 1);
        // Only the last folder and the file name are left.
        if (b < 0 || s.indexOf(sep, b + 1) < 0)
            break;
        ++k;
        // The first folder shortened keeps its initial letter; later ones become "..." entirely.
        if (k == 1)
            s = s.left(a + 2) + QStringLiteral("..") + s.mid(b);
        else
            s = s.left(a + 1) + QStringLiteral("...") + s.mid(b);
        // Either replacement is three characters long, so this is the separator after it.
        pos = a + 4;
        // Consecutive removed folders share one "...".
        while (s.contains(doubled)) {
            s.replace(doubled, single);
            // Merging takes out four characters before pos, which must step back to stay on the
            // same separator.
            pos -= 4;
        }
    }
    return s;
}

} // namespace app
