#include "nls/NLS.h"

#include "Globals.h"
#include "platform/Dictionary.h"

namespace ralun {

app::NlsParameters RalunNls()
{
    app::NlsParameters p;
    p.translator = [] { return static_cast<const plat::Dictionary*>(g_Translator); };
    p.debugMode = [] { return g_DebugMode; };
    p.suppressMessages = [] { return g_SuppressMessages; };
    p.automationRun = [] { return g_AutomationRun; };
    p.automationAnswer = [](int) { return 0; };
    p.padWidth = 50;
    p.defaultTitle = QStringLiteral("KV4700 Ralun Application");
    p.fillersTrap = true;
    p.msgBoxAlwaysTraps = true;
    return p;
}

QString LastMessageText() { return g_LastMessageText; }

void ForgetLastMessage() { g_LastMessageText.clear(); }

int NLSMsgBox(QString& prompt, int buttons, QString& title)
{
    g_LastMessageText = prompt;
    return app::NLSMsgBox(prompt, buttons, title);
}

int NLSMsgBox(const QString& prompt, int buttons, const QString& title)
{
    g_LastMessageText = prompt;
    QString p = prompt;
    QString t = title;
    return app::NLSMsgBox(p, buttons, t);
}

} // namespace ralun
