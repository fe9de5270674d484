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
    if (!file.commit())
        plat::Raise(plat::ErrNo::DeviceIoError);
}

} // namespace app
