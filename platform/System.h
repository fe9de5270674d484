#pragma once
// Small system services: program and per-user folders, the single-instance
// lock, window geometry in twips and path joining.
//
// Folders: read-only assets (schema database, default data file, dictionary,
// help) come from the program folder, the folder of the executable. What a
// program writes at run time (working database, temporary radio image, print
// file, program log, compaction file) lives in its per-user data folder,
// $XDG_DATA_HOME/kv4700/<program> (~/.local/share/... by default).

#include <QString>
#include <memory>

class QFile;
class QLockFile;

namespace plat {

// The folder of the running executable, unless a test or tool set another.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// The per-user data folder of a program, created on demand readable by the
// user alone (0700, whatever the umask); an existing one that others may
// enter is closed to them.
QString UserDataFolder(const QString& programName);

// Joins with "/" (one separator between the parts).
QString JoinPath(const QString& a, const QString& b);

// Opens path for reading when it is a regular file (after symbolic links).
// A device, FIFO, socket or folder is refused without waiting on it: the
// file is opened without blocking and looked at before anything is read.
enum class RegularFileOpen { Opened, CannotOpen, NotRegular };
RegularFileOpen OpenRegularFile(const QString& path, QFile& file);

// One running instance per program and user: a lock file in the user's
// runtime folder ($XDG_RUNTIME_DIR), or in the program's per-user data
// folder when there is none (never in the temporary folder all users share).
// Holds the lock for the object's lifetime.
class SingleInstance {
public:
    explicit SingleInstance(const QString& programName);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    // True when this process holds the lock (no other instance runs).
    bool Acquired() const { return m_acquired; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_acquired = false;
};

// From now on SIGTERM, SIGINT and SIGHUP end the application's event loop
// (exit status 0) instead of killing the process, so a program asked to end
// from outside leaves by its normal way out. Needs the application object;
// a second call does nothing.
void QuitOnTerminationSignals();
// True once one of those signals arrived: a wait of the program's own
// (a loop that pumps events until something happens) ends at it, so the
// event loop can end the program.
bool TerminationRequested();
// Forgets an end signal that arrived, also one the event loop has not
// seen yet (tests that send one and go on).
void ClearTerminationRequest();

// From now on a write that would take a file past the process's file-size
// limit fails (EFBIG) instead of ending the process with SIGXFSZ, so the
// save that meets the limit reports its failure and the program goes on.
void FailWritesPastFileSizeLimit();

// Why a file at path could not grow to bytes (or take a write that failed
// with the system's error, 0 when not known): "the file-size limit is
// reached" when the process's limit is below it (or the write gave EFBIG),
// "the disk is full" when its file system has no room for it (or the write
// gave ENOSPC or EDQUOT), else the system's text of the error (or "disk I/O
// error").
QString WhyFileCannotGrow(const QString& path, qint64 bytes, int error = 0);

// For a program that may start with no display (the session bus starts it
// for a client, with the bus's environment): without a display and without
// a chosen platform it runs on the offscreen platform, so it serves its
// clients instead of failing at start. Call before the application object.
void UseOffscreenWithoutDisplay();

// For a tool or harness run at build or test time: the settings, data and
// runtime folders ($XDG_CONFIG_HOME, $XDG_CONFIG_DIRS, $XDG_DATA_HOME,
// $XDG_RUNTIME_DIR) below root, so nothing of the user's takes part.
void UseFoldersBelow(const QString& root);

// Geometry: twips = pixels * 1440 / logical DPI.
int PixelsToTwips(int pixels, double logicalDpi);
int TwipsToPixels(int twips, double logicalDpi);
// The primary screen's logical DPI (96 without a screen).
double ScreenLogicalDpi();

} // namespace plat
