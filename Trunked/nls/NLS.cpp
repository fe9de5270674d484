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

namespace {

QString& lastMessage()
{
    static QString text;
    return text;
}

} // namespace

QString LastMessageText() { return lastMessage(); }

void ForgetLastMessage() { lastMessage().clear(); }

int NLSMsgBox(QString& prompt, int buttons, QString& title)
{
    lastMessage() = prompt;
    return app::NLSMsgBox(prompt, buttons, title);
}

int NLSMsgBox(const QString& prompt, int buttons, const QString& title)
{
    lastMessage() = prompt;
    QString p = prompt;
    QString t = title;
    return app::NLSMsgBox(p, buttons, t);
}

} // namespace ralun
