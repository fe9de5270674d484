/*
 * Keeps registry-like keys and text values in one INI file for each root. RootFile() picks the
 * file and groupOf() turns the key path into a settings group, which is then opened afresh in each
 * call, so no state is held here between calls. Reading and deleting stop early when the file is
 * missing, while SetValue() creates its folder first.
 */
#include "Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace plat::reg {

namespace {
// Separators at both ends are dropped, so "\A\B\" and "A/B" name the same group, "A/B".
QString groupOf(const QString& keyPath)
{
    QString g = keyPath;
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (g.startsWith(QLatin1Char('/')))
        g.remove(0, 1);
    while (g.endsWith(QLatin1Char('/')))
        g.chop(1);
    return g;
}

QString machineConfigDir()
{
    const QByteArray dirs = qgetenv("XDG_CONFIG_DIRS");
    if (!dirs.isEmpty()) {
        // Empty entries are skipped: ":/a:/b" gives "/a", and a list of colons alone falls through
        // to the default folder.
        const QString first = QString::fromLocal8Bit(dirs).split(QLatin1Char(':'), Qt::SkipEmptyParts).value(0);
        if (!first.isEmpty())
            return first;
    }
    return QStringLiteral("/etc/xdg");
}
} // namespace

QString RootFile(Root root)
{
    if (root == Root::CurrentUser)
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/kv4700/HKEY_CURRENT_USER.ini");
    return machineConfigDir() + QStringLiteral("/kv4700/HKEY_LOCAL_MACHINE.ini");
}

bool KeyExists(Root root, const QString& keyPath)
{
    const QString file = RootFile(root);
    if (!QFileInfo::exists(file))
        return false;
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(groupOf(keyPath));
    // A key shows in the file only through what it holds, so one without values and sub-keys
    // counts as missing.
    return !s.childKeys().isEmpty() || !s.childGroups().isEmpty();
}

std::optional<QString> QueryValue(Root root, const QString& keyPath, const QString& name)
{
    const QString file = RootFile(root);
    if (!QFileInfo::exists(file))
        return std::nullopt;
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(groupOf(keyPath));
    // A value name containing '/' or '\' would reach into a sub-key; the
    // registry does not allow that either.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return std::nullopt;
    // Tells a missing value from one stored as empty text, since value() followed by toString()
    // would give an empty string for both.
    if (!s.childKeys().contains(name))
        return std::nullopt;
    const QVariant v = s.value(name);
    // QSettings reads an unquoted INI entry with commas as a list; joining the parts turns a,b
    // back into one text.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

QStringList ValueNames(Root root, const QString& keyPath)
{
    const QString file = RootFile(root);
    if (!QFileInfo::exists(file))
        return {};
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(groupOf(keyPath));
    return s.childKeys();
}

bool SetValue(Root root, const QString& keyPath, const QString& name, const QString& value)
{
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    const QString file = RootFile(root);
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(groupOf(keyPath));
    s.setValue(name, value);
    s.endGroup();
    // Writes now instead of in the destructor, so that the status returned below covers the write
    // itself.
    s.sync();
    return s.status() == QSettings::NoError;
}

bool DeleteValue(Root root, const QString& keyPath, const QString& name)
{
    const QString file = RootFile(root);
    if (!QFileInfo::exists(file))
        return false;
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(groupOf(keyPath));
    // Removing a name that is not there is no error, so the result does not tell whether the value
    // existed.
    s.remove(name);
    s.endGroup();
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace plat::reg
