#pragma once
// clsMRU: the list of the data files used last, newest first, kept in the
// program's own settings (MRUNum and MRU1 to MRU10), and the shortened names
// under which the File menu shows them.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace app {

class clsMRU {
public:
    // Most entries kept, and the start of the value names.
    int Maximum = 10;
    QString Prefix = QStringLiteral("MRU");

    // The number of entries as stored (not capped by the maximum).
    int16_t Num() const;
    // Entry 1; setting it writes entry 1 only.
    QString Last() const;
    void SetLast(const QString& path);

    // The path of entry n shortened for a menu; empty beyond Num.
    void GetDisplayName(int n, QString& name) const;
    QString GetDisplayName(int n) const;
    // The full path of entry n; empty beyond Num.
    void GetFileName(int n, QString& name) const;
    QString GetFileName(int n) const;
    // Entries 1 to the stored count; an empty list leaves `entries` as it was.
    void GetArray(QStringList& entries) const;
    // Records a path as the newest entry.
    void Save(const QString& path);

    // The shortening of a path for the menu (at most about 30 characters).
    static QString ShortenPath(const QString& path);

private:
    long storedCount() const;
    QString entry(long n) const;
};

} // namespace app
