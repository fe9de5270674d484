// Ties the shared application services to this program's state.
#include "Globals.h"
#include "nls/NLS.h"
#include "shell/StringTable.h"

#include "common/Application.h"
#include "common/BusyState.h"
#include "common/ProgramContext.h"
#include "common/clsItem.h"
#include "data/ItemSizes.h"
#include "pagefunc/PageDispatch.h"
#include "pages/ConfigPage.h"
#include "func/CommonFunc.h"
#include "shell/FrameWindow.h"
#include "shell/PageTreeWindow.h"
#include "transforms/TransformTrap.h"

#include <QTreeWidget>

namespace mavek {

namespace {

// The frame's parts the busy state, the status bar and the placement of a
// page reach.
app::FrameShell frameShell()
{
    app::FrameShell s;
    app::TakeFrameWindows(s, MDIForm, LoadedMainForm, &frmMain::UpdateTreeview);
    // The cast is unchecked: a frame that reaches this hook must be a frmMDI.
    s.modeEntry = [](app::ProgramFrame& frame) { return static_cast<frmMDI&>(frame).mnuFactory; };
    s.eventsWhenBusy = true;
    // The address is handed over, not the text, so a version set later can be seen without
    // installing the shell again.
    s.dataVersion = &g_DatabaseVersion;
    s.versionWhileEmpty = true;
    s.blankAfterEmptyStatus = false;
    s.translate = [](const QString& text) { return NLSFmt(text); };
    s.report = DisplayError;
    // Only a failure in Highlight gets a location; other function names give an empty string.
    s.failureLocation = [](const char* function) {
        return qstrcmp(function, "Highlight") == 0 ? QStringLiteral("Highlight") : QString();
    };
    return s;
}

} // namespace

void InstallMavekContext()
{
    app::AppContext c = app::ProgramContext(QStringLiteral("KV4700Mavek"), StringTable(),
                                            [](const QString& text, const QStringList& args) { return NLSFmt(text, args); });
    // A list of ids in a set order, not a numeric one: 12 and 13 come between 4 and 5, and 50 to
    // 55 between 11 and 14.
    c.modelOrder = {0, 1, 2, 3, 4, 12, 13, 5, 6, 7, 8, 9, 10, 11, 50, 51, 52, 53, 54, 55, 14, 15, 16, 17, 18, 19};
    // Ids 17, 18 and 19 give the digit 2, others 1.
    c.productTypeDigit = [](long id) { return (id >= 17 && id <= 19) ? QStringLiteral("2") : QStringLiteral("1"); };
    // A key into the string table, where 514 is the extension .v47p; the two must be changed
    // together.
    c.dataFileExtensionId = 514;
    // The context is moved away here, so its fields must be set before this call.
    app::AppInstallContext(std::move(c));
    app::NlsParameters nls = MavekNls();
    nls.reportError = [](const QString& location) { DisplayError(location); };
    app::InstallNls(std::move(nls));
    // The flag is ignored: an item's size is looked up by its number alone.
    app::SetItemSizeLookup([](int16_t number, bool) { return MavekItemSize(number); });
    app::ItemRules rules;
    rules.writeRefused = MarkItemRefused; // a field left out of an item fails the save or the image
    app::SetItemRules(std::move(rules));
    app::ProgramPages().SetProgram(MavekPageProgram());
    app::InstallFrameShell(frameShell());
    app::SetPageHooks(MavekPageHooks());
}

} // namespace mavek
