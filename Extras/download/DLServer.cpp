#include "DLServer.h"

#include "DLManager.h"

#include "platform/Error.h"

#include <QDBusError>
#include <QDBusMessage>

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
}

void DLManagerBus::note()
{
    if (calledFromDBus())
        m_server.NoteClient(message().service());
}

template <class F>
auto DLManagerBus::untrapped(F&& f) -> decltype(f())
{
    note();
    try {
        return f();
    } catch (...) {
        plat::ErrObject e;
        e.Capture();
        if (calledFromDBus())
            sendErrorReply(QDBusError::Failed,
                           QStringLiteral("Error %1 - %2").arg(e.Number).arg(e.Description));
        if constexpr (!std::is_void_v<decltype(f())>)
            return {};
    }
}

int DLManagerBus::RadioType() const { return m_manager.RadioType(); }
void DLManagerBus::SetRadioType(int value) { m_manager.SetRadioType(static_cast<enmRadioType>(value)); }
bool DLManagerBus::StayConnected() const { return m_manager.StayConnected(); }
void DLManagerBus::SetStayConnected(bool value)
{
    untrapped([&] { m_manager.SetStayConnected(value); });
}
bool DLManagerBus::AsyncTaskBusy() const { return m_manager.AsyncTaskBusy(); }

int DLManagerBus::ReportConfigurations(const QString& strFiles, QString& strFilesOut)
{
    note();
    strFilesOut = strFiles;
    return m_manager.ReportConfigurations(strFilesOut);
}

int DLManagerBus::EraseSelected(const QString& FilesToErase, const QString& strFilesToReport,
                                QString& strFilesToReportOut)
{
    note();
    strFilesToReportOut = strFilesToReport;
    return m_manager.EraseSelected(FilesToErase, strFilesToReportOut);
}

int DLManagerBus::DownLoad(const QString& strFilesToReport, QString& strFilesToReportOut)
{
    note();
    strFilesToReportOut = strFilesToReport;
    return m_manager.DownLoad(strFilesToReportOut);
}

int DLManagerBus::SetPort(const QString& strPort, bool blnUI)
{
    note();
    return m_manager.SetPort(strPort, blnUI);
}

void DLManagerBus::GetLastError(int& lngErrNum, QString& strErrDescription)
{
    untrapped([&] {
        long n = 0;
        m_manager.GetLastError(n, strErrDescription);
        lngErrNum = static_cast<int>(n);
    });
}

int DLManagerBus::LoadFiles(const QString& FilesToDL)
{
    note();
    return m_manager.LoadFiles(FilesToDL);
}

void DLManagerBus::ValidFile(const QString& strFileName)
{
    untrapped([&] { m_manager.ValidFile(strFileName); });
}

void DLManagerBus::CreateNewLogFile()
{
    untrapped([&] { m_manager.CreateNewLogFile(); });
}

int DLManagerBus::SetUIMode(bool blnUIMode)
{
    note();
    return m_manager.SetUIMode(blnUIMode);
}

void DLManagerBus::ShutDownUiLessMode()
{
    untrapped([&] { m_manager.ShutDownUiLessMode(); });
}

void DLManagerBus::SetBaudRate(int lngBaudRate)
{
    untrapped([&] { m_manager.SetBaudRate(lngBaudRate); });
}

QString DLManagerBus::FormatMessage(int intMessage)
{
    return untrapped([&] { return m_manager.FormatMessage(intMessage); });
}

int DLManagerBus::ResetRadio()
{
    return untrapped([&] { return static_cast<int>(m_manager.ResetRadio()); });
}

bool DLManagerBus::AsyncTaskProcess(int eAsyncTaskID, const QString& strInput)
{
    return untrapped([&] { return m_manager.AsyncTaskProcess(eAsyncTaskID, strInput); });
}

int DLManagerBus::LoadFilesEx(const QString& FilesToDL, const QString& strSeparator)
{
    note();
    return m_manager.LoadFilesEx(FilesToDL, strSeparator);
}

void DLManagerBus::Release()
{
    if (calledFromDBus())
        m_server.ClientReleased(message().service());
}

} // namespace quelm
