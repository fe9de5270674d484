#include "common/SaveFile.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// Syncs the folder that holds path, so that the name a save gave the file
// lasts: a folder that cannot be opened or synced by its file system (no
// such call there) is passed over; a write failure of the disk is not.
void syncFolderOf(const QString& path)
{
    const int fd = ::open(encoded(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const bool failed = ::fsync(fd) != 0 && errno == EIO;
    ::close(fd);
    if (failed)
        plat::Raise(plat::ErrNo::DeviceIoError);
}

// A sync that the file system does not offer (EINVAL) is no failure.
bool synced(int fd) { return ::fsync(fd) == 0 || errno == EINVAL; }

} // namespace

QString SaveTarget(const QString& path)
{
    QFileInfo target(path);
    // A chain of links is followed to its end (as far as the system itself
    // would follow one).
    for (int depth = 0; target.isSymLink() && depth < 40; ++depth)
        target.setFile(target.symLinkTarget());
    if (target.isSymLink())
        plat::Raise(plat::ErrNo::PathFileAccessError);
    if (!target.absoluteDir().exists())
        plat::Raise(plat::ErrNo::PathNotFound);
    struct stat st {};
    if (::stat(encoded(target.absoluteFilePath()).constData(), &st) == 0) {
        // Renaming over a FIFO or a device node would replace the node.
        if (!S_ISREG(st.st_mode) || !target.isWritable())
            plat::Raise(plat::ErrNo::PathFileAccessError);
    }
    return target.absoluteFilePath();
}

void OpenForSaving(QSaveFile& file)
{
    SaveTarget(file.fileName());
    if (!file.open(QIODevice::WriteOnly))
        plat::Raise(plat::ErrNo::PathFileAccessError);
}

void CommitSaving(QSaveFile& file)
{
    // commit() flushes what is buffered and may report success although
    // that flush failed (a full disk, a file-size limit): the buffer is
    // flushed and the file's error state judged first, and a save that has
    // met any failure is dropped. The finished file is on the disk before
    // it takes the target's name.
    if (!file.flush() || file.error() != QFileDevice::NoError || !synced(file.handle())) {
        file.cancelWriting();
        plat::Raise(plat::ErrNo::DeviceIoError);
    }
    QFileInfo target(file.fileName());
    for (int depth = 0; target.isSymLink() && depth < 40; ++depth)
        target.setFile(target.symLinkTarget());
    if (!file.commit())
        plat::Raise(plat::ErrNo::DeviceIoError);
    syncFolderOf(target.absoluteFilePath());
}

void PutFinishedFileInPlace(const QString& finished, const QString& target)
{
    const int fd = ::open(encoded(finished).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        plat::Raise(plat::ErrNo::DeviceIoError);
    const bool ok = synced(fd);
    ::close(fd);
    if (!ok || ::rename(encoded(finished).constData(), encoded(target).constData()) != 0)
        plat::Raise(plat::ErrNo::DeviceIoError);
    syncFolderOf(target);
}

} // namespace app
