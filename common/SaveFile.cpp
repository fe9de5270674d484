#include "common/SaveFile.h"

#include "platform/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace app {

void OpenForSaving(QSaveFile& file)
{
    const QFileInfo target(file.fileName());
    if (!target.absoluteDir().exists())
        plat::Raise(plat::ErrNo::PathNotFound);
    if (target.exists() && (!target.isFile() || !target.isWritable()))
        plat::Raise(plat::ErrNo::PathFileAccessError);
    if (!file.open(QIODevice::WriteOnly))
        plat::Raise(plat::ErrNo::PathFileAccessError);
}

void CommitSaving(QSaveFile& file)
{
    // commit() flushes what is buffered and may report success although
    // that flush failed (a full disk, a file-size limit): the buffer is
    // flushed and the file's error state judged first, and a save that has
    // met any failure is dropped.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        plat::Raise(plat::ErrNo::DeviceIoError);
    }
    if (!file.commit())
        plat::Raise(plat::ErrNo::DeviceIoError);
}

} // namespace app
