/*
 * Ties the Tools menu to the shared launch code in app, which does the actual starting. The
 * functions here supply what that code lacks: captions from the string table, translated message
 * boxes, the serial port number and this program's error display. They keep no state of their own
 * and work on the menu, dialog or component passed in.
 */
#include "prefs/ToolLaunch.h"

#include "Globals.h"
#include "common/Launch.h"
#include "func/CommonFunc.h"
#include "func/CommsFunc.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <QAction>

namespace vesko {

void SetLaunchMenuCaptions(const LaunchMenu& menu)
{
    const std::pair<QAction*, int> entries[] = {
        {menu.mnuLaunchTrunked, 703}, {menu.mnuLaunchConventional, 704}, {menu.mnuLaunchDownload, 705},
        {menu.mnuDolvWorld, 700},     {menu.mnuDolvSupport, 701},        {menu.mnuDolvUpdate, 702},
    };
    for (const auto& [action, id] : entries) {
        // Entries left null in the menu structure are skipped, so a partly filled one is allowed.
        if (!action)
            continue;
        action->setText(NLSFmt(AppGetResString(id)));
        // Judged on the text after translation, and set both ways, so an entry hidden earlier
        // shows again once it has a caption.
        action->setVisible(!action->text().isEmpty());
    }
}

void LaunchApplication(int appType, Extensions::cCommonDialog& dialog, QWidget* owner)
{
    app::LaunchApplication(
        appType, dialog, owner,
        [](const QString& text, const QStringList& values, int style) { return NLSMsgBox(NLSFmt(text, values), style); },
        [](const QString& text, const QStringList& values) { return NLSFmt(text, values); },
        QStringLiteral("frmMDI::LaunchApplication"));
}

void mnuLaunchDownload_Click(app::DownloadComponent& component)
{
    // Must come before Launch, because the component is handed this same port.
    CloseCommPort();
    component.Launch(
        g_CommPort,
        [] {
            NLSMsgBox(NLSFmt(QStringLiteral("The downloader can not be started.  Please terminate the currently active "
                                            "download component before proceeding.")),
                      64);
        },
        [](const QString& error) {
            // DisplayError is given only the place of the failure, so the number and text go
            // through the shared error object. It is cleared afterwards so that later code does
            // not find a stale error.
            plat::Err().Set(440, error);
            DisplayError(QStringLiteral("Form MDI mnuDownload_Click"));
            plat::Err().Clear();
        });
}

} // namespace vesko
