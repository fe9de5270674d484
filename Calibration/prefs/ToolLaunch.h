#pragma once
// The Tools menu's launch entries: the captions of the launch and web
// entries from the string table (an empty string hides its entry), Launch
// Trunked and Launch Conventional, and Launch Download, which closes the
// program's serial port and hands it to the download component.

class QAction;
class QWidget;

namespace Extensions {
class cCommonDialog;
}

namespace app {
class DownloadComponent;
}

namespace vesko {

struct LaunchMenu {
    QAction* mnuLaunchTrunked = nullptr;
    QAction* mnuLaunchConventional = nullptr;
    QAction* mnuLaunchDownload = nullptr;
    QAction* mnuDolvWorld = nullptr;
    QAction* mnuDolvSupport = nullptr;
    QAction* mnuDolvUpdate = nullptr;
};
void SetLaunchMenuCaptions(const LaunchMenu& menu);

// The sibling program of appType (2 conventional, 3 trunked), located with
// the dialog when it is not where its install path or the default path say.
void LaunchApplication(int appType, Extensions::cCommonDialog& dialog, QWidget* owner);

// Closes the serial port and gives g_CommPort to the component (the kept
// one, else the running one or one the bus starts); "The downloader can not
// be started. ..." when there is none.
void mnuLaunchDownload_Click(app::DownloadComponent& component);

} // namespace vesko
