#include "DLServer.h"

#include "DLManager.h"
#include "State.h"

#include "platform/Error.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QTimer>

namespace quelm {

DLManagerBus::DLManagerBus(clsDLManager& manager, plat::AutomationServer& server)
    : m_manager(manager), m_server(server)
{
    connect(&m_manager, &clsDLManager::DownloadProgressUpdate, this,
            [this](long percentage, const QString& name, long index) {
                emit DownloadProgressUpdate(static_cast<int>(percentage), name, static_cast<int>(index));
            });
    connect(&m_manager, &clsDLManager::ReportConfigurationsUpdate, this,
            &DLManagerBus::ReportConfigurationsUpdate);
    // The calls held during a run of the window or of a queued task are
    // served once it has ended.
    connect(&m_manager, &clsDLManager::BusyChanged, this, [this](bool busy) {
        if (!busy && !m_waiting.empty())
            QTimer::singleShot(0, this, &DLManagerBus::drain);
    });
}

QVariantList DLManagerBus::serve(Member member)
{
    if (!calledFromDBus()) {
        ++m_running;
        QVariantList results = member();
        --m_running;
        return results;
    }
    if (Held()) {
        setDelayedReply(true);
        m_waiting.push_back({message(), std::move(member)});
        return {};
    }
    m_server.NoteClient(message().service());
    QVariantList results;
    ++m_running;
    try {
        results = member();
    } catch (...) {
        sendErrorReply(QDBusError::Failed, FailureText(CaughtFailure()));
    }
    --m_running;
    if (!m_waiting.empty())
        QTimer::singleShot(0, this, &DLManagerBus::drain);
    return results;
}

bool DLManagerBus::Held() const { return m_running > 0 || m_manager.Busy() || !m_waiting.empty(); }

void DLManagerBus::drain()
{
    while (m_running == 0 && !m_manager.Busy() && !m_waiting.empty()) {
        Waiting w = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_server.NoteClient(w.call.service());
        QDBusMessage reply;
        ++m_running;
        try {
            reply = w.call.createReply(w.member());
        } catch (...) {
            reply = w.call.createErrorReply(QDBusError::Failed, FailureText(CaughtFailure()));
        }
        --m_running;
        // A client that has left the bus gets nothing; the next is served.
        // A property write held back has no reply.
        if (w.call.type() == QDBusMessage::MethodCallMessage)
            m_server.Bus().send(reply);
    }
}

int DLManagerBus::RadioType() const { return m_manager.RadioType(); }
void DLManagerBus::SetRadioType(int value) { m_manager.SetRadioType(static_cast<enmRadioType>(value)); }
bool DLManagerBus::StayConnected() const { return m_manager.StayConnected(); }
void DLManagerBus::SetStayConnected(bool value)
{
    // Ending the connection closes the port: never inside a run. (Only the
    // bus writes the property, whether or not it tells a property write as
    // a call from the bus.)
    if (Held()) {
        m_waiting.push_back({QDBusMessage(), [this, value] {
                                 m_manager.SetStayConnected(value);
                                 return QVariantList{};
                             }});
        return;
    }
    try {
        m_manager.SetStayConnected(value);
    } catch (...) {
        if (calledFromDBus())
            sendErrorReply(QDBusError::Failed, FailureText(CaughtFailure()));
    }
}
bool DLManagerBus::AsyncTaskBusy() const { return m_manager.AsyncTaskBusy(); }

int DLManagerBus::ReportConfigurations(const QString& strFiles, QString& strFilesOut)
{
    const QVariantList r = serve([this, strFiles] {
        QString files = strFiles;
        const int n = m_manager.ReportConfigurations(files);
        return QVariantList{n, files};
    });
    strFilesOut = r.value(1).toString();
    return r.value(0).toInt();
}

int DLManagerBus::EraseSelected(const QString& FilesToErase, const QString& strFilesToReport,
                                QString& strFilesToReportOut)
{
    const QVariantList r = serve([this, FilesToErase, strFilesToReport] {
        QString report = strFilesToReport;
        const int n = m_manager.EraseSelected(FilesToErase, report);
        return QVariantList{n, report};
    });
    strFilesToReportOut = r.value(1).toString();
    return r.value(0).toInt();
}

int DLManagerBus::DownLoad(const QString& strFilesToReport, QString& strFilesToReportOut)
{
    const QVariantList r = serve([this, strFilesToReport] {
        QString report = strFilesToReport;
        const int n = m_manager.DownLoad(report);
        return QVariantList{n, report};
    });
    strFilesToReportOut = r.value(1).toString();
    return r.value(0).toInt();
}

int DLManagerBus::SetPort(const QString& strPort, bool blnUI)
{
    return serve([this, strPort, blnUI] { return QVariantList{m_manager.SetPort(strPort, blnUI)}; }).value(0).toInt();
}

void DLManagerBus::GetLastError(int& lngErrNum, QString& strErrDescription)
{
    const QVariantList r = serve([this] {
        long n = 0;
        QString text;
        m_manager.GetLastError(n, text);
        return QVariantList{static_cast<int>(n), text};
    });
    lngErrNum = r.value(0).toInt();
    strErrDescription = r.value(1).toString();
}

int DLManagerBus::LoadFiles(const QString& FilesToDL)
{
    return serve([this, FilesToDL] { return QVariantList{m_manager.LoadFiles(FilesToDL)}; }).value(0).toInt();
}

void DLManagerBus::ValidFile(const QString& strFileName)
{
    serve([this, strFileName] {
        m_manager.ValidFile(strFileName);
        return QVariantList{};
    });
}

void DLManagerBus::CreateNewLogFile()
{
    serve([this] {
        m_manager.CreateNewLogFile();
        return QVariantList{};
    });
}

int DLManagerBus::SetUIMode(bool blnUIMode)
{
    return serve([this, blnUIMode] { return QVariantList{m_manager.SetUIMode(blnUIMode)}; }).value(0).toInt();
}

void DLManagerBus::ShutDownUiLessMode()
{
    serve([this] {
        m_manager.ShutDownUiLessMode();
        return QVariantList{};
    });
}

void DLManagerBus::SetBaudRate(int lngBaudRate)
{
    serve([this, lngBaudRate] {
        m_manager.SetBaudRate(lngBaudRate);
        return QVariantList{};
    });
}

QString DLManagerBus::FormatMessage(int intMessage)
{
    return serve([this, intMessage] { return QVariantList{m_manager.FormatMessage(intMessage)}; }).value(0).toString();
}

int DLManagerBus::ResetRadio()
{
    return serve([this] { return QVariantList{static_cast<int>(m_manager.ResetRadio())}; }).value(0).toInt();
}

bool DLManagerBus::AsyncTaskProcess(int eAsyncTaskID, const QString& strInput)
{
    // A task asked for while a run goes on is refused at once, as the
    // manager refuses a second task.
    if (calledFromDBus() && m_manager.Busy())
        return false;
    return serve([this, eAsyncTaskID, strInput] {
        return QVariantList{m_manager.AsyncTaskProcess(eAsyncTaskID, strInput)};
    }).value(0).toBool();
}

int DLManagerBus::LoadFilesEx(const QString& FilesToDL, const QString& strSeparator)
{
    return serve([this, FilesToDL, strSeparator] {
        return QVariantList{m_manager.LoadFilesEx(FilesToDL, strSeparator)};
    }).value(0).toInt();
}

void DLManagerBus::Release()
{
    if (calledFromDBus())
        m_server.ClientReleased(message().service());
}

} // namespace quelm
