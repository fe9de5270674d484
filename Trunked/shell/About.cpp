/*
 * Fills the common about box with this program's translation, mode text, access level and help.
 * trunkedParts bundles these as callbacks that read the global state when they are called, so a
 * later call gives a changed mode or level. The constructor hands the bundle to the base class and
 * then adjusts labels and buttons that the base provides.
 */
#include "shell/About.h"

#include "Globals.h"
#include "common/Application.h"
#include "platform/Dictionary.h"
#include "shell/DialogServices.h"
#include "nls/NLS.h"

#include <QLabel>
#include <QPushButton>

namespace ralun {

namespace {

constexpr int32_t kHelpVersionContext = 0;

app::AboutBoxParts trunkedParts()
{
    app::AboutBoxParts parts;
    // The captions are translated at the box's load, not again at each
    // activation (which would give the lines back their design texts).
    parts.translateCaptions = [](QWidget* w) {
        // The property is set after a translation has run, so a load without a translator leaves a
        // later one free to translate.
        if (!g_Translator || w->property("captionsTranslated").toBool())
            return;
        g_Translator->TranslateWindow(w);
        w->setProperty("captionsTranslated", true);
    };
    parts.translate = [](const QString& text) { return NLSFmt(text); };
    parts.modeText = [] {
        return NLSFmt(g_FactoryMode ? QStringLiteral("Factory Mode") : QStringLiteral("Customer Mode"));
    };
    parts.accessLevelText = [] { return AccessLevelText(g_AccessLevel); };
    parts.showHelp = [](QWidget* caller, int context) { ShowDialogHelp(caller, context); };
    parts.helpContextId = kHelpVersionContext;
    return parts;
}

} // namespace

QString AccessLevelText(int32_t level)
{
    // Not translated.
    if (level >= 0 && level <= 2)
        return QStringLiteral("Standard Level Access");
    if (level == 3)
        return QStringLiteral("Super Level Access");
    // A null string, for levels below 0 or above 3.
    return {};
}

frmAbout::frmAbout(QWidget* parent)
    : app::frmAbout(trunkedParts(), parent)
{
    // Second names for the base's own labels; no new widget is made.
    lblTitle = lblAppTitle;
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblFactoryEnabled = lblFactCustMode;
    lblFactoryEnabled->setObjectName(QStringLiteral("lblFactoryEnabled"));
    cmdOK->setText(QStringLiteral("&OK"));
    cmdHelpVersion->setText(QStringLiteral("Help Version"));
}

void ShowAbout()
{
    frmAbout box;
    app::AppShowForm(&box, 1, nullptr);
}

} // namespace ralun
