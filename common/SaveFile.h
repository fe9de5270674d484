#pragma once
// Saving a file so that a failure loses nothing: the file is written beside
// its target and put in its place only when the whole file was written, so
// an earlier file of that name stays as it was until then.

class QSaveFile;

namespace app {

// Opens the save for writing: a missing folder fails with "Path not found"
// (76), a target that is no writable file or a save that cannot be created
// with "Path/File access error" (75).
void OpenForSaving(QSaveFile& file);
// Puts the written file in its target's place; a failure of any write (one
// the buffer took and its flush could not write out), of the flush or of the
// rename is a device I/O error (57), and the target stays as it was. A save that is not committed
// (QSaveFile::cancelWriting, or the object's end) leaves the target as it was.
void CommitSaving(QSaveFile& file);

} // namespace app
