#pragma once
#include <QString>

namespace mavek {

// True when the file can be opened for reading; False on any failure
// (missing file, no access, empty path), without a message.
bool FileExists(const QString& path);

} // namespace mavek
