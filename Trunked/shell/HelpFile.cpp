/*
 * Looks up the help file for the translator's current language and stores the outcome in the
 * global help settings.
 */
#include "shell/HelpFile.h"

#include "Globals.h"
#include "common/Application.h"
#include "func/CommonFunc.h"
#include "platform/Dictionary.h"

namespace ralun {

void SetHelpFile()
{
    TrappedVoid(QStringLiteral("Common Functions - SetHelpFile"), [] {
        QString path;
        int type = 0;
        const QString language = g_Translator ? g_Translator->CurrentLanguageName() : QString();
        const bool found = app::AppGetHelp(path, type, language);
        // The type is stored after every completed lookup, the path only after a successful one.
        g_HelpType = type;
        if (found)
            g_HelpFilePath = path;
    });
}

} // namespace ralun
