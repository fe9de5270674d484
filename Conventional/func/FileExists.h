#pragma once
#include <QString>

namespace mavek {

// True when the file is a data file the readers take (app::DataFileReadable:
// a regular file that opens for reading, within the size bound); False on
// any failure (missing file, no access, empty path, a device, FIFO or
// folder, too large), without a message.
bool FileExists(const QString& path);

} // namespace mavek
