#pragma once
// The Tools menu's launch entries: Launch Trunked and Launch Conventional,
// and Launch Download, which closes the program's serial port and hands it
// to the download component. The work is the suite's (common/Launch.h) with
// this program's texts and reports.

#include "common/Launch.h"

class QWidget;

namespace Extensions {
class cCommonDialog;
}

namespace vesko {

// The program's formatting, message box and failure report, for the frame's
// shared commands.
app::FrameServices VeskoFrameServices();

// The sibling program of appType (2 conventional, 3 trunked), located with
// the dialog when it is not where its install path or the default path say.
void LaunchApplication(int appType, Extensions::cCommonDialog& dialog, QWidget* owner);

// Closes the serial port and gives g_CommPort to the component (the kept
// one, else the running one or one the bus starts); "The downloader can not
// be started. ..." when there is none.
void mnuLaunchDownload_Click(app::DownloadComponent& component);

} // namespace vesko
