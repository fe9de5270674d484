/*
 * Tells whether a path can be read, through app::DataFileReadable.
 */
#include "func/FileExists.h"

#include "common/DataFileRead.h"

namespace mavek {

bool FileExists(const QString& path) { return app::DataFileReadable(path); }

} // namespace mavek
