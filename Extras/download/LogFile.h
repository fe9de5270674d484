#pragma once
// The component's two logs ("Download.log", rotated to
// "Download_Previous.log" when a download manager is created, and
// "Config.log", which grows across runs) and its two settings.
//
// The logs live in the component's per-user data folder and are written only
// while the setting Debug reads "True" (exactly). A log section opens with a
// line of asterisks, "START LOG (date time)" and the version line, and ends
// with an empty line, "END LOG (date time)" and the asterisks again.
//
// Settings (Debug, LastFile) are machine-wide values of the key
// kSettingsKey: they are read from the machine scope (the user's own value
// first, then the installation's) and written to the user's file.

#include <QFile>
#include <QString>

#include <memory>

namespace quelm {

inline const QString kProgramName = QStringLiteral("Vx5000_Quelm");
inline const QString kSettingsKey =
    QStringLiteral("Software\\Dolv Electronics Ltd\\Zarov Udodaved Eviririduz\\RZ6700_Quelm");
inline const QString kDownloadLogName = QStringLiteral("Download.log");
inline const QString kDownloadPreviousLogName = QStringLiteral("Download_Previous.log");
inline const QString kConfigLogName = QStringLiteral("Config.log");

// The folder of the logs (created on demand).
QString LogFolder();

// The value's text, or the default when it is missing.
QString GetRegistrySetting(const QString& name, const QString& def);
// Writes the value as text; a failure is not reported.
void SaveRegistrySetting(const QString& name, const QString& value);

class clsLogFile {
public:
    enum Direction { Plain = 0, Sent = 1, Received = 2 };

    clsLogFile();
    ~clsLogFile();
    clsLogFile(const clsLogFile&) = delete;
    clsLogFile& operator=(const clsLogFile&) = delete;

    void OpenLogFile();
    void CloseLogFile();
    // Builds the entry text (prefix, and the cut of a long sent text) and
    // writes it; text comes back with the prefix applied.
    void LogEntry(QString& text, long direction);
    void LogEntry(const QString& text, long direction = Plain)
    {
        QString t = text;
        LogEntry(t, direction);
    }
    void SetFileName(const QString& path) { m_fileName = path; }
    QString FileName() const { return m_fileName; }
    bool LogFileOpen() const { return m_file != nullptr; }

private:
    void WriteRaw(const QString& line);
    void WriteLine(const QString& text);

    QString m_fileName;
    std::unique_ptr<QFile> m_file;
};

// "Download.log" copied over "Download_Previous.log" and removed.
void CreateNewLogFile(const QString& logPath, const QString& previousPath);

// Writes a plain line to the download log or the configuration log, when set.
void DownloadLog(const QString& text, long direction = clsLogFile::Plain);
void ConfigLog(const QString& text);

} // namespace quelm
