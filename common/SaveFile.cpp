#include "common/SaveFile.h"

#include "common/Application.h"
#include "common/clsMRU.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <vector>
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

// --- The record of the temporaries a save made ------------------------------
//
// A save that writes its file under a name of its own first notes that
// file (its path and its identity on the disk) in a record in the
// program's working data folder, and drops the note once the file has
// taken the target's place or is gone. What the record names at the next
// start is what a save that was ended part way left: a file there under
// that name and with that identity is the program's own, and only such a
// file is ever removed.

struct Temporary {
    QString path;
    dev_t device = 0;
    ino_t inode = 0;
    // A file without a name yet that its save links beside path, under
    // "<path>.XXXXXX", as it is put in path's place: noted under path,
    // before it gets that name.
    bool beside = false;
};

std::vector<Temporary>& openTemporaries()
{
    static std::vector<Temporary> open;
    return open;
}

QString recordPath() { return QDir(AppUserFolder()).filePath(QStringLiteral("unfinished-saves")); }

// One line a temporary: device, inode and the path's bytes percent-encoded
// (a path may hold any byte but "/" and NUL), and "beside" for a file that
// takes a name beside that path.
QByteArray recordLine(const Temporary& t)
{
    return QByteArray::number(static_cast<qulonglong>(t.device)) + ' ' +
           QByteArray::number(static_cast<qulonglong>(t.inode)) + ' ' + encoded(t.path).toPercentEncoding() +
           (t.beside ? " beside\n" : "\n");
}

// The record written anew from the temporaries open; none: no record. A
// record that cannot be written leaves what it cannot name where it is.
void writeRecord()
{
    const QByteArray path = encoded(recordPath());
    if (openTemporaries().empty()) {
        ::unlink(path.constData());
        return;
    }
    QByteArray text;
    for (const Temporary& t : openTemporaries())
        text += recordLine(t);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + done, static_cast<size_t>(text.size() - done));
        if (n <= 0 && errno != EINTR)
            break;
        if (n > 0)
            done += n;
    }
    ::close(fd);
}

// The identity of the regular file at path (not through a link); false when
// there is none.
bool identityOf(const QString& path, dev_t& device, ino_t& inode)
{
    struct stat st {};
    if (::lstat(encoded(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    device = st.st_dev;
    inode = st.st_ino;
    return true;
}

void noteTemporary(const QString& path)
{
    Temporary t{QFileInfo(path).absoluteFilePath()};
    if (!identityOf(t.path, t.device, t.inode))
        return;
    openTemporaries().push_back(t);
    writeRecord();
}

// The file open on fd, which has no name yet, noted under path (beside:
// see Temporary) before it is given one.
void noteUnnamed(int fd, const QString& path, bool beside)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return;
    openTemporaries().push_back(Temporary{QFileInfo(path).absoluteFilePath(), st.st_dev, st.st_ino, beside});
    writeRecord();
}

// A file of the save's own that was given no name: open, its name dropped
// ("(deleted)"), as the system makes a file without a name.
bool unnamed(const QSaveFile& file)
{
    if (file.handle() < 0)
        return false;
    const QString link = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(file.handle()));
    return link.endsWith(QLatin1String(" (deleted)"));
}

// The names a file without a name is given beside path as it takes
// path's place: "<name>.XXXXXX".
bool namedBeside(const QString& candidate, const QString& path)
{
    static const QRegularExpression suffix(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    const QFileInfo c(candidate), p(path);
    return c.absolutePath() == p.absolutePath() && c.fileName().startsWith(p.fileName()) &&
           suffix.match(c.fileName().mid(p.fileName().size())).hasMatch();
}

void forgetTemporary(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    auto& open = openTemporaries();
    const auto before = open.size();
    std::erase_if(open, [&](const Temporary& t) { return t.path == absolute; });
    if (open.size() != before)
        writeRecord();
}

// The file a save object writes into until its commit: a name of its own
// beside the target, or none (a file without a name, which the system
// drops should the program end before the commit).
QString namedTemporaryOf(const QSaveFile& file)
{
    if (file.handle() < 0)
        return {};
    const QString link = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(file.handle()));
    if (link.isEmpty() || link.endsWith(QLatin1String(" (deleted)")) || !link.startsWith(QLatin1Char('/')))
        return {};
    const QFileInfo named(link);
    if (named.absoluteFilePath() == QFileInfo(file.fileName()).absoluteFilePath())
        return {}; // written in place (no temporary)
    return named.absoluteFilePath();
}

// The temporaries of the save objects open now, by object.
std::vector<std::pair<const QSaveFile*, QString>>& savesOpen()
{
    static std::vector<std::pair<const QSaveFile*, QString>> open;
    return open;
}

void forgetSave(const QSaveFile& file)
{
    auto& open = savesOpen();
    for (auto i = open.begin(); i != open.end(); ++i) {
        if (i->first == &file) {
            const QString path = i->second;
            open.erase(i);
            forgetTemporary(path);
            return;
        }
    }
}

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
    // Where the file system offers no file without a name, the save writes
    // a named one: noted, so that a save ended part way leaves nothing the
    // next start cannot name as its own.
    const QString named = namedTemporaryOf(file);
    if (!named.isEmpty()) {
        savesOpen().emplace_back(&file, named);
        noteTemporary(named);
    } else if (unnamed(file)) {
        // A file without a name, which the commit links beside the target
        // under a name of its own before renaming it over the target: noted
        // now, so that a save ended between the two leaves nothing the next
        // start cannot name as its own.
        const QString target = SaveTarget(file.fileName());
        savesOpen().emplace_back(&file, target);
        noteUnnamed(file.handle(), target, true);
    }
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
        file.commit(); // the cancelled save's temporary removed
        forgetSave(file);
        plat::Raise(plat::ErrNo::DeviceIoError);
    }
    QFileInfo target(file.fileName());
    for (int depth = 0; target.isSymLink() && depth < 40; ++depth)
        target.setFile(target.symLinkTarget());
    const bool committed = file.commit();
    forgetSave(file);
    if (!committed)
        plat::Raise(plat::ErrNo::DeviceIoError);
    syncFolderOf(target.absoluteFilePath());
}

QString CreateSaveTemporary(const QString& target)
{
    const QFileInfo finalFile(target);
    // A hidden name with a random part, made only if no file has it, with
    // the permissions a new file of the user gets.
    const QString stem = finalFile.absoluteDir().filePath(QLatin1Char('.') + finalFile.fileName() +
                                                          QStringLiteral(".saving-"));
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const auto randomName = [&] {
        QString suffix;
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
        return stem + suffix;
    };
    // Made without a name first and noted under the name it is then given,
    // so that a save ended at any point leaves nothing the record does not
    // name.
    const int unnamedFd =
        ::open(encoded(finalFile.absolutePath()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (unnamedFd >= 0) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(unnamedFd);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString path = randomName();
            noteUnnamed(unnamedFd, path, false);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, encoded(path).constData(), AT_SYMLINK_FOLLOW) == 0) {
                ::close(unnamedFd);
                return path;
            }
            const int error = errno;
            forgetTemporary(path);
            if (error != EEXIST)
                break;
        }
        ::close(unnamedFd);
    }
    // A file system without files that have no name: the name made only
    // where no file has it, then noted.
    QByteArray name;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        name = encoded(randomName());
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        plat::Raise(plat::ErrNo::PathFileAccessError);
    ::close(fd);
    const QString path = QFile::decodeName(name);
    noteTemporary(path);
    return path;
}

void RemoveSaveTemporary(const QString& path)
{
    QFile::remove(path);
    forgetTemporary(path);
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
    forgetTemporary(finished);
    syncFolderOf(target);
}

SaveLeftovers RemoveSaveLeftovers(const QStringList& folders, const QStringList& extensions)
{
    SaveLeftovers found;
    // What the record names: removed where the file there is still the one
    // the save made; the record is done with.
    QFile record(recordPath());
    if (record.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = record.readAll().split('\n');
        record.close();
        for (const QByteArray& line : lines) {
            const QList<QByteArray> fields = line.split(' ');
            const bool beside = fields.size() == 4 && fields[3] == "beside";
            if (fields.size() != 3 && !beside)
                continue;
            const QString path = QFile::decodeName(QByteArray::fromPercentEncoding(fields[2]));
            const auto isTheSaves = [&](const QString& candidate) {
                dev_t device = 0;
                ino_t inode = 0;
                return identityOf(candidate, device, inode) &&
                       device == static_cast<dev_t>(fields[0].toULongLong()) &&
                       inode == static_cast<ino_t>(fields[1].toULongLong());
            };
            QStringList candidates;
            if (beside) {
                // Where the save linked its file beside its target (never
                // the target itself, which the finished save may have become).
                const QDir dir = QFileInfo(path).absoluteDir();
                for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
                    if (namedBeside(entry.absoluteFilePath(), path))
                        candidates << entry.absoluteFilePath();
            } else {
                candidates << path;
            }
            for (const QString& candidate : candidates)
                if (isTheSaves(candidate) && QFile::remove(candidate))
                    found.removed << candidate;
        }
    }
    if (openTemporaries().empty())
        ::unlink(encoded(recordPath()).constData());

    // Files in the folders given whose names look like such leftovers
    // ("<name>.XXXXXX", ".<name>.saving...") but that no record names may
    // be the user's (a backup of that name): they stay, and are named.
    QStringList escaped;
    for (const QString& e : extensions)
        escaped << QRegularExpression::escape(e);
    if (escaped.isEmpty())
        return found;
    const QString ext = QStringLiteral("\\.(?:") + escaped.join(QLatin1Char('|')) + QLatin1Char(')');
    const QRegularExpression leftover(
        QStringLiteral("^(?:\\..+%1\\.saving(?:-[A-Za-z0-9]{6})?|.+%1\\.[A-Za-z0-9]{6})$").arg(ext),
        QRegularExpression::CaseInsensitiveOption);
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
            if (leftover.match(entry.fileName()).hasMatch())
                found.kept << entry.absoluteFilePath();
        }
    }
    return found;
}

void RemoveSaveLeftoversAtStart()
{
    // The program's data files, and the QEL files of the two programs that
    // import and export them.
    QString own = AppGetDbFileExtension(QString());
    if (own.startsWith(QLatin1Char('.')))
        own.remove(0, 1);
    QStringList extensions;
    if (!own.isEmpty())
        extensions << own;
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
    const SaveLeftovers found = RemoveSaveLeftovers(folders, extensions);
    QStringList lines;
    if (!found.removed.isEmpty())
        lines << QStringLiteral("Removed what saves that were ended part way left:") << found.removed;
    if (!found.kept.isEmpty())
        lines << QStringLiteral("Kept files whose names look like what a save ended part way leaves, as this "
                                "program did not make them:")
              << found.kept;
    if (!lines.isEmpty())
        AppWriteLog(lines);
}

} // namespace app
