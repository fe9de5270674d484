#include "common/SaveFile.h"

#include "common/Application.h"
#include "common/clsMRU.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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

QStringList RemoveSaveLeftovers(const QStringList& folders, const QStringList& extensions)
{
    QStringList escaped;
    for (const QString& e : extensions)
        escaped << QRegularExpression::escape(e);
    if (escaped.isEmpty())
        return {};
    const QString ext = QStringLiteral("\\.(?:") + escaped.join(QLatin1Char('|')) + QLatin1Char(')');
    // "<name>.XXXXXX": six letters or digits of the temporary name.
    const QRegularExpression leftover(QStringLiteral("^(?:\\..+%1\\.saving|.+%1\\.[A-Za-z0-9]{6})$").arg(ext),
                                      QRegularExpression::CaseInsensitiveOption);
    QStringList removed;
    QStringList seen;
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        const QString canonical = dir.canonicalPath();
        if (canonical.isEmpty() || seen.contains(canonical))
            continue;
        seen << canonical;
        for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
            if (leftover.match(entry.fileName()).hasMatch() && QFile::remove(entry.absoluteFilePath()))
                removed << entry.absoluteFilePath();
        }
    }
    return removed;
}

void RemoveSaveLeftoversAtStart()
{
    // The program's data files, and the QEL files of the two programs that
    // import and export them.
    QString own = AppGetDbFileExtension(QString());
    if (own.startsWith(QLatin1Char('.')))
        own.remove(0, 1);
    if (own.isEmpty())
        return;
    QStringList extensions{own};
    if (own.compare(QLatin1String("v47p"), Qt::CaseInsensitive) == 0)
        extensions << QStringLiteral("qps");
    else if (own.compare(QLatin1String("v47t"), Qt::CaseInsensitive) == 0)
        extensions << QStringLiteral("qps") << QStringLiteral("qmn");
    QStringList folders{SettingText(AppGetUserSetting(AppGetAppType(), QStringLiteral("DataDirectory"), QString()))};
    const clsMRU mru;
    for (int n = 1; n <= mru.Num() && n <= mru.Maximum; ++n) {
        const QString path = mru.GetFileName(n);
        if (!path.isEmpty())
            folders << QFileInfo(path).absolutePath();
    }
    const QStringList removed = RemoveSaveLeftovers(folders, extensions);
    if (removed.isEmpty())
        return;
    QStringList lines{QStringLiteral("Removed what saves that were ended part way left:")};
    lines += removed;
    AppWriteLog(lines);
}

} // namespace app
