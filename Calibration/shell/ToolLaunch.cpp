#include "shell/ToolLaunch.h"

#include "func/CommonFunc.h"
#include "link/CommsFunc.h"
#include "nls/NLS.h"

namespace vesko {

app::FrameServices VeskoFrameServices()
{
    return app::MakeFrameServices(&NLSFmt, &NLSMsgBox, &DisplayError);
}

void LaunchApplication(int appType, Extensions::cCommonDialog& dialog, QWidget* owner)
{
    app::LaunchApplication(appType, dialog, owner, VeskoFrameServices());
}

void mnuLaunchDownload_Click(app::DownloadComponent& component)
{
    CloseCommPort();
    app::LaunchDownload(component, VeskoFrameServices());
}

} // namespace vesko
