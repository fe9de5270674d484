// Context help, locale, version, help file and language names.
#include "func/HelpLocale.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/HTMLHelp.h"
#include "func/CommonFunc.h"
#include "platform/Numbers.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/HelpViewer.h"
#include "nls/NLS.h"

#include <QLocale>

#include <cmath>

namespace mavek {

namespace {

// Empty until there is a translator; ConvertAppLang then finds no match and answers English.
QString currentLanguageName() { return g_Translator ? g_Translator->CurrentLanguageName() : QString(); }

// The integer value of a version text; 13 when it is no number, 6 when it
// does not fit 16 bits.
int versionValue(const QString& version)
{
    return static_cast<int>(plat::TextToWhole(version, -32768, 32767));
}

} // namespace

void ShowContextHelp(QWidget* owner, int32_t helpContextId, int32_t command)
{
    app::ShowContextHelp(owner, helpContextId, command, g_HelpType, g_HelpFilePath, [] {
        NLSMsgBox(NLSFmt(QStringLiteral("Unable to display help. There is no help associated with this application.")), 64);
    });
}

void SetHelpFile()
{
    TrappedVoid(QStringLiteral("Common Functions - SetHelpFile"), [&] {
        QString path;
        int type = 0;
        const bool found = app::AppGetHelp(path, type, currentLanguageName());
        // The type is stored even when no file is found, while the path is replaced only on
        // success, so an earlier path remains.
        g_HelpType = type;
        if (found)
            g_HelpFilePath = path;
    }, true);
}

void SetDecimalSymbol()
{
    TrappedVoid(QStringLiteral("Common Functions - SetDecimalSymbol"), [&] {
        const QString symbol = QLocale().decimalPoint();
        if (symbol.isEmpty())
            plat::Raise(plat::ErrNo::InvalidProcedureCall, plat::StandardDescription(plat::ErrNo::InvalidProcedureCall));
        // Only the first character is kept, so a longer separator is shortened before the
        // frequency conversions use it.
        g_DecimalSymbol = symbol.left(1);
    }, true);
}

void SetAppVersion()
{
    TrappedVoid(QStringLiteral("Common Functions - SetAppVersion"), [&] {
        g_AppVersion = app::AppGetVersionString();
    });
}

QString ConvertAppLang()
{
    return Trapped<QString>(QStringLiteral("CommonFunc ConvertAppLang"), QString(), [&]() -> QString {
        const QString current = currentLanguageName();
        for (const char* name : kLanguages)
            if (current.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return NLSFmt(QString::fromLatin1(name));
        // Reached for English itself, for an unknown language and for an empty name.
        return NLSFmt(QStringLiteral("English"));
    }, true);
}

bool ValidateDatabaseVersion(const QString& version)
{
    return Trapped<bool>(QStringLiteral("CommonFunc ValidateDatabaseVersion"), false, [&]() -> bool {
        // An import goes by number and takes any value up to 307, while otherwise the text must be
        // on the list. So "0105" passes during an import and is refused at other times.
        if (g_QELImport)
            return versionValue(version) <= 307;
        // Versions are compared as text, so the leading zeros count: "10" does not match "0010".
        static const char* const accepted[] = {"0010", "0011", "0100", "0101", "0102", "0103", "0104", "0307"};
        for (const char* v : accepted)
            if (version.compare(QLatin1String(v), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }, true);
}

int16_t GetRadioModelCodeNumber(const QString& modelName)
{
    // Unlike its neighbours this has no Trapped around it, so an overflow goes on to the caller.
    // The range test keeps the cast from silently changing the code.
    const long id = app::AppGetRadioModelCode(modelName);
    if (id < -32768 || id > 32767)
        plat::Raise(plat::ErrNo::Overflow, plat::StandardDescription(plat::ErrNo::Overflow));
    return static_cast<int16_t>(id);
}

} // namespace mavek
