/*
 * Converts between form values and stored numbers through small two-way word maps, and between
 * language indexes, English language names and their interface texts. Words are translated with
 * NLSFmt at the moment of each lookup, so the maps follow the current interface language. The
 * English language names also form the names of the default-label columns in the menu table. The
 * clipboard reader stands apart and only cuts text into rows.
 */
#include "func/ValueMaps.h"

#include "Globals.h"
#include "common/Application.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "nls/NLS.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <utility>

namespace ralun {

namespace {

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A map between numbers and English words; a text or number it does not
// know gives the fallback.
struct WordMap {
    std::initializer_list<std::pair<int16_t, const char*>> entries;
    int16_t otherNumber;
    const char* otherWord;

    // The fallback word needs no row of its own: it matches no entry and so ends at otherNumber.
    int16_t number(const QString& text) const
    {
        for (const auto& [n, w] : entries)
            if (same(NLSFmt(QString::fromLatin1(w)), text))
                return n;
        return otherNumber;
    }
    QString word(int16_t number) const
    {
        for (const auto& [n, w] : entries)
            if (n == number)
                return NLSFmt(QString::fromLatin1(w));
        return NLSFmt(QString::fromLatin1(otherWord));
    }
};

// "Higher" gives 2 and 2 gives "Higher"; 0 and an unlisted number such as 7 both give "None".
const WordMap kBarAccess{{{1, "Lower"}, {2, "Higher"}}, 0, "None"};
const WordMap kTxInhibit{{{2, "Busy"}, {3, "Mute"}}, 0, "None"};
// Here the fallback is a real setting: text that matches neither entry gives 2, and numbers other
// than 0 and 1 give "Preferential".
const WordMap kHuntType{{{0, "Disabled"}, {1, "Normal"}}, 2, "Preferential"};

// The order is part of the contract: LanguageNameOfIndex takes index 3 as the first name. The
// spelling is too, since "French" leads to the column FrenchDefault.
const char* const kOtherLanguages[] = {"French", "Spanish", "German", "Italian", "Portuguese"};

QString location(const char* name) { return QStringLiteral("Common Functions - ") + QString::fromLatin1(name); }

} // namespace

int16_t ReturnCheckBoxNumber(bool value)
{
    return Trapped<int16_t>(location("ReturnCheckBoxNumber"), 0, [&] { return static_cast<int16_t>(value ? 1 : 0); });
}
bool ReturnCheckBoxValue(int16_t number)
{
    // Only 1 is true, and the inverted form below is true only for 0, so a number such as 2 reads
    // as false in both.
    return Trapped<bool>(location("ReturnCheckBoxValue"), false, [&] { return number == 1; });
}
QString ReturnCheckBoxState(bool value)
{
    return Trapped<QString>(location("ReturnCheckBoxState"), QString(),
                            [&] { return NLSFmt(value ? QStringLiteral("Enabled") : QStringLiteral("Disabled")); });
}
int16_t ReturnInvCheckBoxNumber(bool value)
{
    return Trapped<int16_t>(location("ReturnInvCheckBoxNumber"), 0, [&] { return static_cast<int16_t>(value ? 0 : 1); });
}
bool ReturnInvCheckBoxValue(int16_t number)
{
    return Trapped<bool>(location("ReturnInvCheckBoxValue"), false, [&] { return number == 0; });
}
int16_t ReturnBarAccessNumber(const QString& text)
{
    return Trapped<int16_t>(location("ReturnBarAccessNumber"), 0, [&] { return kBarAccess.number(text); });
}
QString ReturnBarAccessValue(int16_t number)
{
    return Trapped<QString>(location("ReturnBarAccessValue"), QString(), [&] { return kBarAccess.word(number); });
}
int16_t ReturnTxInhibitNumber(const QString& text)
{
    return Trapped<int16_t>(location("ReturnTxInhibitNumber"), 0, [&] { return kTxInhibit.number(text); });
}
QString ReturnTXInhibitValue(int16_t number)
{
    return Trapped<QString>(location("ReturnTXInhibitValue"), QString(), [&] { return kTxInhibit.word(number); });
}
int16_t ReturnHuntTypeNumber(const QString& text)
{
    return Trapped<int16_t>(location("ReturnHuntTypeNumber"), 0, [&] { return kHuntType.number(text); });
}
QString ReturnHuntTypeValue(int16_t number)
{
    return Trapped<QString>(location("ReturnHuntTypeValue"), QString(), [&] { return kHuntType.word(number); });
}

QString LanguageNameOfIndex(int index)
{
    // The range check guards the array: 3 to 7 become positions 0 to 4. Indexes 1 and 2 give
    // English like the rest.
    if (index >= 3 && index <= 7)
        return QString::fromLatin1(kOtherLanguages[index - 3]);
    return QStringLiteral("English");
}

QString ConvertMessageLangToEnglish()
{
    return Trapped<QString>(location("ConvertMessageLangToEnglish"), QString(), [] {
        if (!g_rsCommonData)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
        // The field holds the language as interface text, so it is compared with the translated
        // names, while the plain English name is returned. Text that matches none gives "English".
        const QString stored = g_rsCommonData->Field(QStringLiteral("RadioMessageLanguage")).toString();
        for (const char* name : kOtherLanguages)
            if (same(stored, NLSFmt(QString::fromLatin1(name))))
                return QString::fromLatin1(name);
        return QStringLiteral("English");
    });
}

QString ConvertAppLang()
{
    return Trapped<QString>(location("ConvertAppLang"), QString(), [] {
        if (!g_Translator)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
        // The opposite way to ConvertMessageLangToEnglish: the translator's name is compared in
        // English and the result is translated.
        const QString english = g_Translator->CurrentLanguageName();
        for (const char* name : kOtherLanguages)
            if (same(english, QString::fromLatin1(name)))
                return NLSFmt(QString::fromLatin1(name));
        return NLSFmt(QStringLiteral("English"));
    });
}

void SetLanguageDependentUserMenuItems(int16_t languageIndex, bool resetTicks)
{
    TrappedVoid(QStringLiteral("SetLanguageDependentUserMenuItems"), [&] {
        if (!g_DB)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
        // The column name is pasted in, as it cannot be bound, and can only be one of six fixed
        // names: index 4 gives SpanishDefault. Labels the user changed are overwritten in every
        // row.
        g_DB->Execute(QStringLiteral("update [RadioMenuTreeCurrent] set [CurrentLabel] = ") +
                      LanguageNameOfIndex(languageIndex) + QStringLiteral("Default;"));
        if (resetTicks)
            g_DB->Execute(QStringLiteral("update [RadioMenuTreeCurrent] set [Checked] = [DefaultValue]"));
    }, true);
}

QString RadioModelName()
{
    return Trapped<QString>(location("RadioModelName"), QString(), [] { return app::AppGetRadioModel(g_RadioModel); });
}

int16_t GetGridClipboard(QStringList& rows)
{
    // Emptied first, so each early return of 0 also leaves the caller with no rows.
    rows.clear();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return 0;
    QString text = data->text();
    if (text.trimmed().isEmpty())
        return 0;
    // Both a carriage return and a tab are required, so a single cell, or one row without a line
    // end, is not taken as grid data.
    if (!text.contains(QLatin1Char('\r')) || !text.contains(QLatin1Char('\t')))
        return 0;
    // One closing line end is dropped, as it would add an empty last row: two lines that each end
    // in CR LF give 2 rows, not 3.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    // Line ends are reduced to CR so that the split leaves no line feed at the start of the next
    // row.
    text.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    rows = text.split(QLatin1Char('\r'));
    return static_cast<int16_t>(rows.size());
}

} // namespace ralun
