#pragma once
// The download manager on the session bus: bus name
// "Vx5000_Quelm_EXE.clsDLManager", object "/clsDLManager", interface
// "Vx5000_Quelm_EXE._clsDLManager". Members keep the manager's names; an
// in/out argument is passed in and returned as a result after the member's
// own result. The two events are signals.
//
// A run pumps events while it waits for the radio, so a call can arrive
// while another member runs (a second client, or the next client of one
// that ended in the middle of a download), while a queued task runs or while
// the window runs one of its operations. Such a call waits: it runs when the
// manager is idle again, and its reply goes out then. A task asked for
// during a run is refused at once (AsyncTaskProcess answers False), as a
// second task is; a property write waits like a call.
#include "platform/Automation.h"

#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QVariantList>

#include <deque>
#include <functional>

namespace quelm {

class clsDLManager;

inline const plat::AutomationName kDLManagerName{QStringLiteral("Vx5000_Quelm_EXE"), QStringLiteral("clsDLManager"),
                                                 QStringLiteral("_clsDLManager")};

class DLManagerBus : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "Vx5000_Quelm_EXE._clsDLManager")
    Q_PROPERTY(int RadioType READ RadioType WRITE SetRadioType SCRIPTABLE true)
    Q_PROPERTY(bool StayConnected READ StayConnected WRITE SetStayConnected SCRIPTABLE true)
    Q_PROPERTY(bool AsyncTaskBusy READ AsyncTaskBusy SCRIPTABLE true)
public:
    DLManagerBus(clsDLManager& manager, plat::AutomationServer& server);

    int RadioType() const;
    void SetRadioType(int value);
    bool StayConnected() const;
    void SetStayConnected(bool value);
    bool AsyncTaskBusy() const;

public slots:
    Q_SCRIPTABLE int ReportConfigurations(const QString& strFiles, QString& strFilesOut);
    Q_SCRIPTABLE int EraseSelected(const QString& FilesToErase, const QString& strFilesToReport,
                                   QString& strFilesToReportOut);
    Q_SCRIPTABLE int DownLoad(const QString& strFilesToReport, QString& strFilesToReportOut);
    Q_SCRIPTABLE int SetPort(const QString& strPort, bool blnUI);
    Q_SCRIPTABLE void GetLastError(int& lngErrNum, QString& strErrDescription);
    Q_SCRIPTABLE int LoadFiles(const QString& FilesToDL);
    Q_SCRIPTABLE void ValidFile(const QString& strFileName);
    Q_SCRIPTABLE void CreateNewLogFile();
    Q_SCRIPTABLE int SetUIMode(bool blnUIMode);
    Q_SCRIPTABLE void ShutDownUiLessMode();
    Q_SCRIPTABLE void SetBaudRate(int lngBaudRate);
    Q_SCRIPTABLE QString FormatMessage(int intMessage);
    Q_SCRIPTABLE int ResetRadio();
    Q_SCRIPTABLE bool AsyncTaskProcess(int eAsyncTaskID, const QString& strInput);
    Q_SCRIPTABLE int LoadFilesEx(const QString& FilesToDL, const QString& strSeparator);
    // Ends this client's use of the object.
    Q_SCRIPTABLE void Release();

signals:
    Q_SCRIPTABLE void DownloadProgressUpdate(int lngPercentage, const QString& strCurrentfileName, int lngIndex);
    Q_SCRIPTABLE void ReportConfigurationsUpdate(const QString& strReportConfigurations);

private:
    using Member = std::function<QVariantList()>;
    // Runs a member now and gives its results, or, while another member
    // runs, queues it and answers it later (the results given now are then
    // empty and not sent). A member that fails goes back to the client as an
    // error reply (the members without a trap of their own).
    QVariantList serve(Member member);
    // Runs the queued calls once no member runs.
    void drain();
    // True while a call must wait: a member or a run in progress, or calls
    // already waiting.
    bool Held() const;

    struct Waiting {
        QDBusMessage call;
        Member member;
    };

    clsDLManager& m_manager;
    plat::AutomationServer& m_server;
    int m_running = 0;
    std::deque<Waiting> m_waiting;
};

} // namespace quelm
