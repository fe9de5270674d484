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
// cannot be created fails with 75. Where the file system gives the save no
// file without a name, the named file it writes is noted in the program's
// record of unfinished saves until CommitSaving.
void OpenForSaving(QSaveFile& file);
// Puts the written file in its target's place: flushed and synced to the
// disk first, then renamed, then its folder synced. A failure of any write
// (one the buffer took and its flush could not write out), of the flush, the
// sync or the rename is a device I/O error (57), and the target stays as it
// was. A save that is not committed (QSaveFile::cancelWriting, or the
// object's end) leaves the target as it was.
void CommitSaving(QSaveFile& file);

// An empty file of its own beside target (as SaveTarget gave it), for a
// save written in several steps: a hidden name with a random part, made
// only where no file has it, and noted in the record of unfinished saves.
// Fails with 75 when it cannot be made.
QString CreateSaveTemporary(const QString& target);
// A temporary of CreateSaveTemporary removed, and its note with it.
void RemoveSaveTemporary(const QString& temporary);
// The same as CommitSaving for a temporary of CreateSaveTemporary (target
// as SaveTarget gave it): synced, renamed over the target, the folder
// synced, its note dropped; a failure is 57 and leaves the target as it
// was (the temporary is the caller's to remove).
void PutFinishedFileInPlace(const QString& finished, const QString& target);

struct SaveLeftovers {
    QStringList removed; // what the record named, still as the save left it
    QStringList kept;    // files that look like leftovers but that the record does not name
};
// What saves that were ended part way (the program killed) left: the files
// the program's record of unfinished saves names, wherever they are, are
// removed where each is still the file the save made (the record is then
// done with). Files in the given folders whose names look like such
// leftovers of a data file with one of the extensions given (without their
// dot), "<name>.XXXXXX" and ".<name>.saving...", stay: the program cannot
// tell them from the user's own files.
SaveLeftovers RemoveSaveLeftovers(const QStringList& folders, const QStringList& extensions);

// At a program's start, once it holds its single-instance lock: the
// leftovers of its killed saves removed, and the look-alikes in its data
// folder and in the folders of its recent files kept, each named in the
// program's log.
void RemoveSaveLeftoversAtStart();

} // namespace app
