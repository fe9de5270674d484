// Vx5000_Quelm: the firmware download component. It shows its download
// window; the automation server and the window's operations build on the
// library.
#include "DownloadWindow.h"
#include "LogFile.h"
#include "State.h"

#include "platform/MessageSink.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    plat::SetApplicationTitle(quelm::Res(quelm::Txt::Title));
    quelm::ComponentState& g = quelm::G();
    g.debug = quelm::GetRegistrySetting(QStringLiteral("Debug"), QStringLiteral("False")) == QLatin1String("True");
    const QDir folder(quelm::LogFolder());
    quelm::CreateNewLogFile(folder.filePath(quelm::kDownloadLogName), folder.filePath(quelm::kDownloadPreviousLogName));
    quelm::clsLogFile downloadLog;
    quelm::clsLogFile configLog;
    downloadLog.SetFileName(folder.filePath(quelm::kDownloadLogName));
    configLog.SetFileName(folder.filePath(quelm::kConfigLogName));
    g.downloadLog = &downloadLog;
    g.configLog = &configLog;

    quelm::frmDownload window;
    window.SetUIDisplay(true);
    window.show();
    const int rc = app.exec();
    downloadLog.CloseLogFile();
    configLog.CloseLogFile();
    g.downloadLog = nullptr;
    g.configLog = nullptr;
    return rc;
}
