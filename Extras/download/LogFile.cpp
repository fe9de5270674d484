#include "LogFile.h"

#include "State.h"

#include "platform/Error.h"
#include "platform/Registry.h"
#include "platform/System.h"

#include <QDateTime>
#include <QLocale>

namespace quelm {

QString LogFolder() { return plat::UserDataFolder(kProgramName); }

QString GetRegistrySetting(const QString& name, const QString& def)
{
    using plat::reg::Root;
    if (auto v = plat::reg::QueryValue(Root::CurrentUser, kSettingsKey, name))
        return *v;
    if (auto v = plat::reg::QueryValue(Root::LocalMachine, kSettingsKey, name))
        return *v;
    return def;
}

void SaveRegistrySetting(const QString& name, const QString& value)
{
    plat::reg::SetValue(plat::reg::Root::CurrentUser, kSettingsKey, name, value);
}

namespace {

const QString kStars = QString(42, QLatin1Char('*'));

QString Now() { return QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat); }

} // namespace

clsLogFile::clsLogFile() = default;

clsLogFile::~clsLogFile() = default;

void clsLogFile::WriteRaw(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + "\r\n";
    if (m_file->write(bytes) != bytes.size())
        plat::Raise(plat::ErrNo::DeviceIoError, m_file->errorString());
}

void clsLogFile::OpenLogFile()
{
    if (!G().debug || m_file)
        return;
    try {
        auto file = std::make_unique<QFile>(m_fileName);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append))
            plat::Raise(plat::ErrNo::PathFileAccessError, file->errorString());
        m_file = std::move(file);
        WriteRaw(kStars);
        WriteRaw(QStringLiteral("START LOG (%1)").arg(Now()));
        WriteRaw(QStringLiteral("Download Component Version : ") + VersionText(ComponentVersion()));
        WriteRaw(QString());
        m_file->flush();
    } catch (...) {
        // A log that failed to open stays closed.
        m_file.reset();
        ShowCurrentError();
    }
}

void clsLogFile::CloseLogFile()
{
    if (!G().debug || !m_file)
        return;
    try {
        WriteRaw(QString());
        WriteRaw(QStringLiteral("END LOG (%1)").arg(Now()));
        WriteRaw(kStars);
    } catch (...) {
        ShowCurrentError();
    }
    m_file->close();
    m_file.reset();
}

void clsLogFile::WriteLine(const QString& text)
{
    if (!G().debug || !m_file)
        return;
    try {
        WriteRaw(Now() + QLatin1Char(' ') + text);
        m_file->flush();
    } catch (...) {
        ShowCurrentError();
    }
}

void clsLogFile::LogEntry(QString& text, long direction)
{
    if (direction == Sent)
        text = QStringLiteral(" Sent     : ") + (text.size() > 40 ? text.left(40) + QStringLiteral("...") : text);
    else if (direction == Received)
        text = QStringLiteral(" Received : ") + text;
    WriteLine(text);
}

void CreateNewLogFile(const QString& logPath, const QString& previousPath)
{
    if (!QFile::exists(logPath))
        return;
    QFile::remove(previousPath);
    QFile::copy(logPath, previousPath);
    QFile::remove(logPath);
}

void DownloadLog(const QString& text, long direction)
{
    if (clsLogFile* log = G().downloadLog)
        log->LogEntry(text, direction);
}

void ConfigLog(const QString& text)
{
    if (clsLogFile* log = G().configLog)
        log->LogEntry(text, clsLogFile::Plain);
}

} // namespace quelm
