#include "shell/Preferences.h"

#include "Globals.h"
#include "common/LanguageChooser.h"
#include "common/PageDispatch.h"
#include "func/CommonFunc.h"
#include "data/DataFunc.h"
#include "file/Networks.h"
#include "func/PageFunc.h"
#include "func/ValueMaps.h"
#include "link/CommsPort.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "shell/AdvancedOptions.h"
#include "shell/DialogServices.h"
#include "nls/NLS.h"

#include <QApplication>
#include <QScreen>

namespace ralun {

namespace {

constexpr int kYesNoInformation = 4 + 64;
constexpr int32_t kHelpContext = 0;

frmPreferences& self(app::frmPreferences& dialog) { return static_cast<frmPreferences&>(dialog); }

void status(const char* text) { UpdateStatusBar({}, {}, {}, NLSFmt(QString::fromLatin1(text))); }

// Empties every network and loads the default data file as network 1.
void resetToDefaultData()
{
    DeleteDatabaseTables(true, false, true, 0);
    g_CurrentNetwork = 0;
    g_NetworkCount = 0;
    AddSystem(QStringLiteral("<NONE>"));
}

void selectLanguage(frmPreferences& dialog)
{
    try {
        app::CloseCurrentForm();
        if (!g_FormValid)
            return;
        if (NLSMsgBox(NLSFmt(QStringLiteral(
                          "Changing the applications language will cause the default data to be loaded. Continue?")),
                      kYesNoInformation) != plat::Answer::Yes)
            return;
        int16_t index = 0;
        // A cancelled choice changes nothing: the data stays as it is.
        if (!g_Translator || !app::ChooseLanguage(*g_Translator, index, &dialog))
            return;
        dialog.SetLanguageIndex(index);
        status("Translating");
        g_Translator->SetLanguage(index);
        // The help file follows the language at each help call.
        status("Loading Default Data...");
        g_CurrentNetwork = 1;
        g_NetworkCount = 1;
        DeleteDatabaseTables(true, false, true, 0);
        DeleteIdentArrays(true);
        g_CurrentNetwork = 0;
        g_NetworkCount = 0;
        AddSystem(QStringLiteral("<NONE>"));
        SetLanguageDependentReferenceData();
        SetLanguageDependentUserMenuItems(index, true);
        if (g_rsCommonData) {
            g_rsCommonData->Edit();
            g_rsCommonData->SetField(QStringLiteral("RadioMessageLanguage"), ConvertAppLang());
            g_rsCommonData->Update();
        }
        status("Default Data Loaded");
        g_AppVersion = app::AppGetVersionString();
        ChangeMode(g_FactoryMode ? 1 : 0);
        RemovePageTreeTicks();
        DisplayPageTree();
    } catch (...) {
        ReportHandlerFailure(QStringLiteral("cmdSelectLanguage_Click"));
    }
}

app::PreferencesSetup trunkedSetup()
{
    app::PreferencesSetup setup;
    setup.comm = []() -> plat::MSComm& { return MSComm1(); };
    setup.closePort = [] { CloseCommPort(); };
    setup.fmt = [](const QString& text, const QStringList& args) { return NLSFmt(text, args); };
    setup.msgBox = [](const QString& prompt, int style) { return NLSMsgBox(prompt, style); };
    setup.report = [](const QString& location) { ReportHandlerFailure(location); };
    setup.selectUnavailableCurrent = true;
    setup.beforePortList = [](app::frmPreferences& dialog) {
        // Centred on the screen, at the size its layout gives it (it has
        // not shown yet).
        if (const QScreen* screen = QApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            dialog.adjustSize();
            dialog.move((area.width() - dialog.width()) / 2, (area.height() - dialog.height()) / 2);
        }
        self(dialog).SetLanguageIndex(static_cast<int16_t>(g_Translator ? g_Translator->Language() : 1));
    };
    setup.beforeAddresses = [](app::frmPreferences&) { app::CloseCurrentForm(); };
    setup.selectLanguage = [](app::frmPreferences& dialog) { selectLanguage(self(dialog)); };
    setup.advanced = [](app::frmPreferences&) {
        app::CloseCurrentForm();
        frmAdvancedOptions options;
        app::AppShowForm(&options, 1, nullptr);
    };
    setup.help = [](app::frmPreferences& dialog) { ShowDialogHelp(&dialog, kHelpContext); };
    setup.saveMore = [](app::frmPreferences& dialog) {
        app::SaveSharedSettingIfChanged(QStringLiteral("UILanguage"), static_cast<int>(self(dialog).LanguageIndex()));
    };
    setup.afterOk = [](app::frmPreferences& dialog) {
        const int16_t index = self(dialog).LanguageIndex();
        if (!g_Translator || g_Translator->Language() == index)
            return;
        g_Translator->SetLanguage(index);
        RemovePageTreeTicks();
        DisplayPageTree();
        resetToDefaultData();
        DisplayPageTree();
    };
    return setup;
}

} // namespace

frmPreferences::frmPreferences(QWidget* parent)
    : app::frmPreferences(trunkedSetup(), parent)
{
}

void ShowPreferences()
{
    frmPreferences dialog;
    app::AppShowForm(&dialog, 1, nullptr);
}

} // namespace ralun
