/*
 * Forwards dialog requests to the rest of the shell. The page-tree calls fetch the network page
 * hooks anew each time, so the hooks set at that moment are the ones that run.
 */
#include "shell/DialogServices.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/HTMLHelp.h"
#include "func/CommonFunc.h"
#include "file/Networks.h"
#include "func/ValueMaps.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "shell/DefaultPage.h"
#include "nls/NLS.h"

namespace ralun {

namespace {

void call(const std::function<void()>& f)
{
    // Invoking an empty std::function throws std::bad_function_call; this test turns an unset hook
    // into a no-op.
    if (f)
        f();
}

} // namespace

void DisplayPageTree() { call(CurrentNetworkPageHooks().displayTreeView); }
void RemovePageTreeTicks() { call(CurrentNetworkPageHooks().removeTreeViewTicks); }
void OpenDefaultPageLater() { StartDefaultPageTimer(); }

void ShowDialogHelp(QWidget* owner, int32_t helpContextId)
{
    QString path;
    int type = 0;
    // Before a translator exists, language index 1 is used.
    const int language = g_Translator ? g_Translator->Language() : 1;
    // A failed lookup still goes on to ShowContextHelp, but with type 0.
    if (!app::AppGetHelp(path, type, LanguageNameOfIndex(language)))
        type = 0;
    app::ShowContextHelp(owner, helpContextId, app::kHelpTopic, type, path, [] {
        NLSMsgBox(NLSFmt(QStringLiteral("Unable to display help. There is no help associated with this application.")),
                  64);
    });
}

void ReportHandlerFailure(const QString& location)
{
    app::TrapCaught(g_DebugMode, [&location] { DisplayError(location); });
}

} // namespace ralun
