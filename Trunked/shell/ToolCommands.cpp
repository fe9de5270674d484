// The Networks, Tools and Help menus of the frame window: adding, deleting
// and stepping through the networks, the mode switch, the firmware download
// component on the session bus, the sibling programs, the maker's web pages
// and help.
#include "shell/FrameWindow.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/HTMLHelp.h"
#include "common/Launch.h"
#include "common/PageDispatch.h"
#include "func/CommonFunc.h"
#include "file/Networks.h"
#include "func/PageFunc.h"
#include "extensions/cCommonDialog.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "shell/About.h"
#include "shell/DefaultPage.h"
#include "shell/DialogServices.h"
#include "shell/Login.h"
#include "shell/Preferences.h"
#include "shell/RadioMessages.h"
#include "nls/NLS.h"

#include <QAction>
#include <QCoreApplication>

namespace ralun {

namespace {
constexpr int kInformation = 64;
constexpr int kYesNo = 4;
} // namespace

void frmMDI::ConnectToolCommands()
{
    ConnectCommand(mnuAddNetwork, this, QStringLiteral("mnuAddNetwork_Click"), [this] { mnuAddNetwork_Click(); });
    ConnectCommand(mnuDeleteNetwork, this, QStringLiteral("mnuDeleteNetwork_Click"), [this] { mnuDeleteNetwork_Click(); });
    ConnectCommand(mnuNextNetwork, this, QStringLiteral("mnuNextNetwork_Click"), [this] { mnuNextNetwork_Click(); });
    ConnectCommand(mnuPrevNetwork, this, QStringLiteral("mnuPrevNetwork_Click"), [this] { mnuPrevNetwork_Click(); });
    ConnectCommand(mnuFactory, this, QStringLiteral("mnuFactory_Click"), [this] { mnuFactory_Click(); });
    ConnectCommand(mnuAccessLevel, this, QStringLiteral("mnuAccessLevel_Click"), [this] { mnuAccessLevel_Click(); });
    ConnectCommand(mnuEditMessages, this, QStringLiteral("mnuEditMessages_Click"), [this] { mnuEditMessages_Click(); });
    ConnectCommand(mnuPreferences, this, QStringLiteral("mnuPreferences_Click"), [this] { mnuPreferences_Click(); });
    ConnectCommand(mnuAbout, this, QStringLiteral("mnuAbout_Click"), [this] { mnuAbout_Click(); });
    ConnectCommand(mnuDownload, this, QStringLiteral("mnuDownload_Click"), [this] { mnuDownload_Click(); });
    ConnectCommand(mnuConventional, this, QStringLiteral("mnuConventional_Click"), [this] {
        int16_t type = 2;
        LaunchApplication(type);
    });
    ConnectCommand(mnuCalibration, this, QStringLiteral("mnuCalibration_Click"), [this] {
        int16_t type = 0;
        LaunchApplication(type);
    });
    const std::pair<QAction*, int> pages[] = {{mnuDolvWorld, 0}, {mnuDolvSupport, 1}, {mnuDolvApplicationUpgrade, 2}};
    for (const auto& entry : pages) {
        const int page = entry.second;
        ConnectCommand(entry.first, this, QStringLiteral("mnuDolvWorld_Click"), [this, page] { OpenWebPage(page); });
    }
    ConnectCommand(mnuContents, this, QStringLiteral("mnuContents_Click"), [this] { ShowHelp(app::kHelpContents); });
    ConnectCommand(mnuSearchOnHelp, this, QStringLiteral("mnuSearchOnHelp_Click"), [this] { ShowHelp(app::kHelpSearch); });
}

void frmMDI::mnuAddNetwork_Click()
{
    const int limit = CheckMaxNumberOfSystems();
    if (g_NetworkCount >= limit) {
        const QString model = app::AppGetRadioModel(g_RadioModel);
        const QString text =
            g_NetworkCount > limit
                ? NLSFmt(QStringLiteral("There are already %0:s networks defined. The %1:s only supports %2:s networks. "
                                        "When the radio is programmed only the first %2:s networks will be programmed."),
                         QStringList{QString::number(g_NetworkCount), model, QString::number(limit)})
                : NLSFmt(QStringLiteral("The maximum number of networks for the %0:s is %1:s."),
                         QStringList{model, QString::number(limit)});
        NLSMsgBox(text, kInformation);
        return;
    }
    app::CloseCurrentForm();
    QCoreApplication::processEvents();
    if (!g_FormValid)
        return;
    SwitchToSystem(g_NetworkCount);
    AddSystem(QStringLiteral("<NONE>"));
    ChangeSystem(0);
}

void frmMDI::mnuDeleteNetwork_Click()
{
    const bool only = g_NetworkCount <= 1;
    const QString question =
        only ? NLSFmt(QStringLiteral("You have selected to delete the only Network. This will be replaced by a default "
                                     "Network. Do you wish to continue?"))
             : NLSFmt(QStringLiteral("You have selected to delete Network %0:s. Do you wish to continue?"),
                      QStringList{QString::number(g_CurrentNetwork)});
    if (NLSMsgBox(question, kYesNo) != plat::Answer::Yes)
        return;
    app::CloseCurrentForm();
    if (!g_FormValid)
        return;
    DeleteSystem(g_CurrentNetwork);
    if (only)
        StartDefaultPageTimer();
    else
        ChangeSystem(0);
}

void frmMDI::mnuNextNetwork_Click() { ChangeSystem(1); }
void frmMDI::mnuPrevNetwork_Click() { ChangeSystem(-1); }

void frmMDI::mnuFactory_Click()
{
    // The mode change traps its failures in every run.
    TrappedVoid(QStringLiteral("mnuFactory_Click Form MDI"), [this] {
        app::CloseCurrentForm();
        ChangeMode(mnuFactory->text() == NLSFmt(QStringLiteral("Change To Customer Mode")) ? 0 : 1);
        DisplayPageTree();
        StartDefaultPageTimer();
    }, true);
}

void frmMDI::mnuAccessLevel_Click()
{
    TrappedVoid(QStringLiteral("MDI Form mnuAccessLevel_Click"), [] {
        app::ValidateCurrentForm();
        if (g_FormValid)
            ShowLogin();
    });
}

void frmMDI::mnuEditMessages_Click()
{
    TrappedVoid(QStringLiteral("Form MDI mnuEditMessages_Click"), [this] { ShowRadioMessages(this); });
}

void frmMDI::mnuPreferences_Click()
{
    app::CloseCurrentForm();
    if (!g_FormValid)
        return;
    ShowPreferences();
    StartDefaultPageTimer();
}

void frmMDI::mnuAbout_Click() { ShowAbout(); }

void frmMDI::mnuDownload_Click()
{
    TrappedVoid(QStringLiteral("Form MDI mnuDownload_Click"), [this] { LaunchDownload(); }, true);
}

void frmMDI::LaunchApplication(int16_t& appType) { StartSiblingProgram(appType); }

void frmMDI::OpenWebPage(int page)
{
    // No message follows, whatever the desktop does with the address.
    app::OpenAddress(app::WebPageAddress(page));
}

void frmMDI::ShowHelp(int32_t command)
{
    QString path;
    int type = 0;
    const QString language = g_Translator ? g_Translator->CurrentLanguageName() : QString();
    if (!app::AppGetHelp(path, type, language))
        type = 0;
    app::ShowContextHelp(this, 0, command, type, path, [] {
        NLSMsgBox(NLSFmt(QStringLiteral("Unable to display help. There is no help associated with this application.")),
                  kInformation);
    });
}

} // namespace ralun
