/*
 * Binds the shared translation layer to this program's globals and forwards the text and message
 * box calls to it. The bindings are lambdas, so a changed translator or mode flag counts from the
 * next call on.
 */
#include "nls/NLS.h"

#include "Globals.h"
#include "platform/Dictionary.h"

#include <QComboBox>

namespace mavek {

app::NlsParameters MavekNls()
{
    app::NlsParameters p;
    p.translator = [] { return static_cast<const plat::Dictionary*>(g_Translator); };
    p.debugMode = [] { return g_DebugMode; };
    p.suppressMessages = [] { return g_SuppressMessages; };
    p.automationRun = [] { return g_AutomationRun; };
    p.automationAnswer = [](int style) {
        // The whole style must match: 36 gives 6, but 292 (36 + 256) falls through to 0.
        if (style == 36)
            return 6;
        if (style == 65)
            return 1;
        return 0;
    };
    p.padWidth = 92;
    p.defaultTitle = QStringLiteral("KV4700 Mavek Application");
    p.fillersTrap = false;
    return p;
}

QString NLSFmt(const QString& text, const QVariantList& args) { return app::NLSFmt(text, args); }
QString NLSFmt(const QString& text, const QStringList& args) { return app::NLSFmt(text, args); }

int NLSMsgBox(QString& text, int buttons, QString title) { return app::NLSMsgBox(text, buttons, title); }

int NLSMsgBox(const QString& text, int buttons, const QString& title)
{
    // The other overload writes its padding back into the text, so constant texts go in as copies.
    QString copy = text;
    QString titleCopy = title;
    return app::NLSMsgBox(copy, buttons, titleCopy);
}

bool NotInComboList(const QComboBox* combo, const QString& text)
{
    // Exact, case-sensitive comparison; an empty list gives true.
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == text)
            return false;
    return true;
}

QString NLSNoneInitial() { return NLSFmt(QStringLiteral("NONE")).left(1); }

} // namespace mavek
