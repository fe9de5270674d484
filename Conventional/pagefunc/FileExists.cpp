/*
 * Tests a path by really opening the file for reading and closing it again, after turning away
 * empty paths and directories.
 */
#include "pagefunc/FileExists.h"

#include <QFile>
#include <QFileInfo>

namespace mavek {

bool FileExists(const QString& path)
{
    try {
        if (path.isEmpty() || QFileInfo(path).isDir())
            return false;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        f.close();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace mavek
