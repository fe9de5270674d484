/*
 * Fits the shared Options dialog to this program by handing it a set of callbacks for the serial
 * port, texts, messages, failure reports and buttons. The dialog calls back through them, so the
 * program's own steps live here. The longest is the language change, which closes the open page,
 * asks, lets the user choose, and then reloads the default data and rebuilds what shows translated
 * text.
 */
#include "shell/Preferences.h"

#include "Globals.h"
#include "common/LanguageChooser.h"
#include "common/PortList.h"
#include "link/CommsPort.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "func/HelpLocale.h"
#include "func/IdentPools.h"
#include "pagefunc/ModeChange.h"
#include "data/DefaultData.h"
#include "pagefunc/PageDispatch.h"
#include "data/UserMenu.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/Serial.h"
#include "shell/AdvancedOptions.h"
#include "nls/NLS.h"
#include "shell/PageTreeWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


namespace mavek {

namespace {

// Declared ahead because the setup below refers to it; the definition after the constructor
// belongs to the same unnamed namespace.
void selectLanguage(app::frmPreferences& dialog);

app::PreferencesSetup conventionalSetup()
{
    app::PreferencesSetup setup;
    // The written return type matters: without it the lambda would return the control by value and
    // not by reference.
    setup.comm = [] () -> plat::MSComm& { return MSComm1(); };
    setup.closePort = [] { CloseCommPort(); };
    setup.fmt = [](const QString& text, const QStringList& args) { return NLSFmt(text, args); };
    setup.msgBox = [](const QString& prompt, int style) { return NLSMsgBox(prompt, style); };
    // Called inside the dialog's catch blocks, which trap in every run.
    setup.report = [](const QString& location) {
        app::TrapCaught(app::kTrapAlways, [&location] { DisplayError(location); });
    };
    setup.okLocation = QStringLiteral("Preferences - cmdOK_Click");
    setup.selectLanguage = [](app::frmPreferences& dialog) { selectLanguage(dialog); };
    setup.advanced = [](app::frmPreferences&) {
        AtBoundary(QStringLiteral("cmdAdvanced_Click"), [] {
            frmAdvancedOptions dialog;
            app::AppShowForm(&dialog, 1, nullptr);
        });
    };
    setup.help = [](app::frmPreferences& dialog) {
        AtBoundary(QStringLiteral("cmdHelp_Click"), [&dialog] { ShowContextHelp(&dialog, 0, kHelpTopic); });
    };
    // LoadedMainForm gives null when the page tree is not loaded, and OK then does nothing more
    // here; MainForm would load the window instead. The restarted timer opens the default page in
    // the rebuilt tree.
    setup.afterOk = [](app::frmPreferences&) {
        if (frmMain* tree = LoadedMainForm()) {
            tree->UpdateTreeview();
            tree->timOpenDefaultForm.start();
        }
    };
    return setup;
}

} // namespace

// The base constructor has already created the groups and the button, so the body can rename them.
frmPreferences::frmPreferences(QWidget* parent)
    : app::frmPreferences(conventionalSetup(), parent)
{
    fraLanguage->setObjectName(QStringLiteral("Frame2"));
    fraComPort->setObjectName(QStringLiteral("Frame1"));
    cmdOk->setText(QStringLiteral("OK"));
}

namespace {

void selectLanguage(app::frmPreferences& dialog)
{
    app::Trap<void>([&] {
        // The open page has to close first. If g_FormValid is false after that, the change ends
        // before the question is asked and the language stays.
        CloseCurrentForm();
        if (!g_FormValid)
            return;
        if (NLSMsgBox(NLSFmt(QStringLiteral(
                          "Changing the applications language will cause the default data to be loaded. Continue?")),
                      68) != plat::Answer::Yes)
            return;
        // The chooser works on a local copy, so g_UILanguage keeps its value until a choice is
        // confirmed.
        int16_t index = g_UILanguage;
        // A cancelled chooser changes nothing.
        if (!g_Translator || !app::ChooseLanguage(*g_Translator, index, &dialog))
            return;
        g_UILanguage = index;
        // Switched before the texts below are fetched, so that NLSFmt already delivers them in the
        // new language.
        g_Translator->SetLanguage(g_UILanguage);
        app::AppSaveSharedUserSetting(QStringLiteral("UILanguage"), g_UILanguage == 1 ? 1 : g_UILanguage + 1);
        SetHelpFile();

        UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Loading default data...")));
        // Stays set for the whole reload. An exception in between skips the line that clears it,
        // which is why the failure handler clears it too.
        g_LoadingDefaultData = true;
        DeleteTempTables();
        LoadDefaultData();
        MapFileToData(g_DefaultFilePath);
        InitAllIdentArrays();
        g_LoadingDefaultData = false;
        UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Default data loaded.")));

        // The radio menu in the chosen language where the menu has its texts.
        SetLanguageDependentUserMenuItems(NLSFmt(MenuLanguageOfEnglishName(g_Translator->LanguageName(index))));
        SetAppVersion();
        ChangeMode(g_FactoryMode ? 1 : 0);
        // The node captions were translated when the nodes were added, so the tree is built again;
        // the images are reset afterwards, on the new nodes.
        if (frmMain* tree = LoadedMainForm()) {
            tree->UpdateTreeview();
            tree->RemoveTreeViewTicks();
        }
    }, app::kTrapAlways, [] {
        g_LoadingDefaultData = false;
        DisplayError(QStringLiteral("cmdSelectLanguage_Click"));
    });
}

} // namespace

} // namespace mavek
