#pragma once
// The download manager: the public face of the download component. It owns
// the window, the serial port object, the protocol object, the radio model
// and the loaded firmware files, keeps the error channel (members return the
// last error number, 0 = success) and runs one queued task at a time on its
// own thread, from a zero-delay timer.
#include "FirmwareFile.h"
#include "LogFile.h"
#include "Protocol.h"
#include "Radio.h"
#include "SerialPort.h"
#include "DownloadWindow.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QTimer;

namespace quelm {

enum enmAsyncTaskID : int { eNone = 0, eDownload = 1, eLoadFiles = 2, eReportConfigurations = 3 };
enum enmRadioType : int { RADIO_HVQ = 5, RADIO_JWR = 6, RZ6700 = 1, RZ6200 = 2, RZ3100 = 3, KV3100 = 4 };

// Splits a file list into paths: with the separator in it, a folder and the
// names in it; else at "|" when there is one; else the one path.
QStringList SplitFileList(const QString& list, const QString& separator);
// True when a file (not a folder) matches the path; the name may hold the
// wildcards "*" and "?".
bool FileExists(const QString& path);
// Wildcard match: "*" any run, "?" one character, "[...]" one of the listed
// characters or ranges, "[!...]" none of them; case-sensitive.
bool LikePattern(const QString& text, const QString& pattern);

class clsDLManager : public QObject {
    Q_OBJECT
public:
    clsDLManager();
    ~clsDLManager() override;

    // ---- Radio runs ----
    int ReportConfigurations(QString& strFiles);
    int EraseSelected(const QString& FilesToErase, QString& strFilesToReport);
    int DownLoad(QString& strFilesToReport);

    // ---- Port, mode and error channel ----
    int SetPort(const QString& strPort, bool blnUI);
    void GetLastError(long& lngErrNum, QString& strErrDescription) const;
    QString FormatMessage(long intMessage) const;
    int SetUIMode(bool blnUIMode);
    void ShutDownUiLessMode();
    void SetBaudRate(long lngBaudRate);
    void SetStayConnected(bool value);
    bool StayConnected() const { return m_blnStayConnected; }
    long ResetRadio();
    void CreateNewLogFile();
    enmRadioType RadioType() const { return m_RadioType; }
    void SetRadioType(enmRadioType value) { m_RadioType = value; }

    // ---- Firmware files ----
    int LoadFiles(const QString& FilesToDL);
    int LoadFilesEx(const QString& FilesToDL, const QString& strSeparator);
    void ValidFile(const QString& strFileName);

    // ---- Queued tasks ----
    // Accepts a task when none is busy; True when it was accepted. A task of
    // no known kind is refused.
    bool AsyncTaskProcess(int eAsyncTaskID, const QString& strInput = {});
    bool AsyncTaskBusy() const { return m_blnTaskBusy; }

    // ---- One run at a time ----
    // The manager is busy from the start of a member that works with the
    // radio, the loaded set, the port or the window until its end, and while
    // the window runs one of its operations. A run pumps events while it
    // waits for the radio; whatever arrives then (a bus call, a window
    // button, a queued task's timer) must not start inside it: the bus holds
    // its calls until the manager is idle again, the window refuses its
    // buttons, a queued task waits.
    class BusyScope {
    public:
        explicit BusyScope(clsDLManager& manager);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        clsDLManager& m_manager;
    };
    bool Busy() const { return m_busy > 0; }

    // The window's download opens the download log before it loads files.
    void OpenDownloadLog();
    // The window calls this while it unloads.
    void ReleaseDownloadWindow();

    frmDownload* Window() const { return m_frmDownload; }
    colFiles& Files() { return *m_colFiles; }
    clsRadio& Radio() { return *m_Radio; }
    clsProtocol& Protocol() { return m_Protocol; }

signals:
    void DownloadProgressUpdate(long lngPercentage, const QString& strCurrentfileName, long lngIndex);
    void ReportConfigurationsUpdate(const QString& strReportConfigurations);
    // The manager became busy (true) or idle again (false).
    void BusyChanged(bool busy);

private:
    void NewWindow();
    frmDownload& Frm();
    IPort& Port();
    void Trap();
    void ExitStatus(const QString& successText, bool everyNumber = false);
    void ClosePortUnlessConnected();
    int LoadFileList(const QString& list, const QString& separator);
    void SortLoadedFiles();
    // The common opening of the runs; false when the run stops.
    bool OpenRun(int kind, bool& downloadLogOpened, bool& configLogOpened);
    void CloseRunLogs(bool downloadLogOpened, bool configLogOpened);
    // The steps of an erase.
    bool RefuseUnerasable(const QStringList& parts);
    void EraseConfigurations(const QStringList& parts);
    // The steps of a download; each false when the run stops there.
    bool StartDownload(bool& downloadLogOpened, bool& configLogOpened, QString& filesToReport);
    bool DownloadFiles();
    bool DownloadToTargets(clsFile& file, long position, bool allNetworksZero, bool& noTarget);
    bool DownloadWhole(clsFile& file, long position);
    bool WriteFile(clsFile& file, long position);
    void FinishDownload(QString& filesToReport);
    void SendUpgradeApplicationFile(const QString& path);
    QList<int> ListConfigurationNetworks(const QString& hardware);
    void SetAsyncTaskState(bool start, int task, const QString& text);
    void RunAsyncTask();
    void StartTaskTimer();

    QPointer<frmDownload> m_frmDownload;
    clsProtocol m_Protocol;
    QTimer* m_AsyncTaskTimer = nullptr;
    std::unique_ptr<clsRadio> m_Radio;
    std::unique_ptr<colFiles> m_colFiles;
    std::unique_ptr<clsSerial> m_Port;
    bool m_blnUIMode = false;
    bool m_blnStayConnected = false;
    bool m_blnTaskBusy = false;
    int m_busy = 0;               // depth of BusyScope
    bool m_taskDeferred = false;  // a task's timer fired while busy
    bool m_staleRuntimeError = false; // a 9011 left by an earlier member
    int m_eTaskID = eNone;
    long m_loadError = 0; // of the last load; a download waits for a good one
    QString m_strTaskInput;
    enmRadioType m_RadioType = static_cast<enmRadioType>(0);
    QString m_downloadLogPath;
    QString m_previousLogPath;
    QString m_configLogPath;
    std::unique_ptr<clsLogFile> m_downloadLog;
    std::unique_ptr<clsLogFile> m_configLog;
};

} // namespace quelm
