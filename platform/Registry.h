#pragma once
// Settings store in place of the Windows registry. Each root is one INI file
// read and written through QSettings:
//   HKEY_CURRENT_USER  -> $XDG_CONFIG_HOME/kv4700/HKEY_CURRENT_USER.ini
//                         (~/.config/... when XDG_CONFIG_HOME is unset)
//   HKEY_LOCAL_MACHINE -> <first folder of $XDG_CONFIG_DIRS>/kv4700/HKEY_LOCAL_MACHINE.ini
//                         (/etc/xdg/... by default; preset by an installer,
//                         never written by the programs)
// A registry key path ("Software\Dolv Electronics Ltd\...") is the group path
// inside the file (backslashes become group separators); a value name is a
// key of that group. Names compare case-sensitively. Every value is text.

#include <QString>
#include <QStringList>
#include <optional>

namespace plat::reg {

enum class Root { CurrentUser, LocalMachine };

QString RootFile(Root root);

// True when the key holds any value or sub-key.
bool KeyExists(Root root, const QString& keyPath);

// The stored text of a value, or nothing when the key or value is missing.
std::optional<QString> QueryValue(Root root, const QString& keyPath, const QString& name);

// The names of the values a key holds (no sub-keys), in file order.
QStringList ValueNames(Root root, const QString& keyPath);

// Creates the key when needed and stores the value; false when the file
// cannot be written.
bool SetValue(Root root, const QString& keyPath, const QString& name, const QString& value);

// Removes a value (tests and tools only; the programs never delete).
bool DeleteValue(Root root, const QString& keyPath, const QString& name);

} // namespace plat::reg
