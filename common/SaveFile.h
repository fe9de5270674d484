#pragma once
// Saving a file so that a failure loses nothing: the file is written beside
// its target and put in its place only when the whole file was written and
// synced, so an earlier file of that name stays as it was until then. A
// symbolic link is written through: its target takes the new file and the
// link stays. Only a regular file is ever replaced.

#include <QString>
#include <QStringList>

class QSaveFile;

namespace app {

// The file a save of path replaces or creates: path with its symbolic links
// followed (a link to a file not there yet names that file). A missing
// folder fails with "Path not found" (76); a target that is there but is no
// regular file (a folder, a FIFO, a device node) or cannot be written fails
// with "Path/File access error" (75). Nothing is written.
QString SaveTarget(const QString& path);
// Opens the save for writing after the checks of SaveTarget; a save that
// cannot be created fails with 75.
void OpenForSaving(QSaveFile& file);
// Puts the written file in its target's place: flushed and synced to the
// disk first, then renamed, then its folder synced. A failure of any write
// (one the buffer took and its flush could not write out), of the flush, the
// sync or the rename is a device I/O error (57), and the target stays as it
// was. A save that is not committed (QSaveFile::cancelWriting, or the
// object's end) leaves the target as it was.
void CommitSaving(QSaveFile& file);
// The same for a file that was finished under a name of its own in the
// target's folder (target as SaveTarget gave it): synced, renamed over the
// target, the folder synced; a failure is 57 and leaves the target as it
// was (the finished file is the caller's to remove).
void PutFinishedFileInPlace(const QString& finished, const QString& target);

// What saves that were ended part way (the program killed) left in the
// given folders beside a data file's name with one of the extensions given
// (without their dot): "<name>.XXXXXX" (a save not yet put in place) and
// ".<name>.saving" (a save of several networks being finished). They are
// removed; the paths removed are given back.
QStringList RemoveSaveLeftovers(const QStringList& folders, const QStringList& extensions);

// At a program's start, once it holds its single-instance lock: the
// leftovers of its own data files (and QEL files) in its data folder and in
// the folders of its recent files removed, each named in the program's log.
void RemoveSaveLeftoversAtStart();

} // namespace app
