// Customer and factory mode.
#include "pagefunc/ModeChange.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/BusyState.h"
#include "common/FrameParts.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <QAction>

namespace mavek {

void ChangeMode(int32_t mode)
{
    // The caption names the mode the menu entry switches to, the title the mode now in force: mode
    // 1 pairs "Change To Customer Mode" with "Factory Mode".
    QString caption;
    QString modeName;
    if (mode == 1) {
        g_FactoryMode = true;
        caption = NLSFmt(QStringLiteral("Change To Customer Mode"));
        modeName = NLSFmt(QStringLiteral("Factory Mode"));
    } else {
        g_FactoryMode = false;
        caption = NLSFmt(QStringLiteral("Change To Factory Mode"));
        modeName = NLSFmt(QStringLiteral("Customer Mode"));
    }
    // The mode flag is already set here, so a call made while there is no frame window still
    // changes the mode and leaves out just the menu entry and the title.
    app::ProgramFrame* frame = app::Frame();
    if (!frame)
        return;
    QAction* entry = app::FrameModeEntry();
    entry->setText(caption);
    entry->setVisible(true);
    frame->setWindowTitle(NLSFmt(app::AppGetString(104)) + QStringLiteral(" - ") + modeName + QStringLiteral(" - ") +
                          g_AppVersion);
}

} // namespace mavek
