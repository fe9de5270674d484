/*
 * Carries English texts through the dictionary into formatted strings, message boxes, combo boxes
 * and grid captions. The list helpers pass each text to NLSFmt, which looks it up first and fills
 * the placeholders afterwards. The message box looks up its text itself, turns the caller's style
 * number into a button set and a dialog type, and shows the result through the dictionary or,
 * without one, through the current message sink. Failures in formatting or in the box are captured
 * here, but in debug mode they go on to the caller.
 */
#include "shell/NLS.h"

#include "Globals.h"
#include "pagefunc/CommonFunc.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"

#include <QComboBox>

#include <array>

namespace mavek {

namespace {
QString argText(const QVariant& v)
{
    // QVariant alone would give "true" and "false" in lower case.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

// Without a dictionary nothing may be translated; the text is formatted as
// it stands rather than reported, since the reporter itself translates.
const plat::Dictionary* dictionary() { return g_Translator; }
} // namespace

QString NLSFmt(const QString& text, const QVariantList& args)
{
    try {
        std::array<QString, 21> argSlots{};
        // A 22nd argument raises here; outside debug mode the catch below turns that into an empty
        // result.
        if (args.size() > 21)
            plat::Raise(plat::ErrNo::SubscriptOutOfRange);
        for (qsizetype i = 0; i < args.size(); ++i)
            argSlots[static_cast<size_t>(i)] = argText(args[i]);
        // The lookup takes the text with its placeholders still open, so callers pass the pattern
        // and not a sentence already filled in.
        const plat::Dictionary* d = dictionary();
        const QString translated = d ? d->Translate(text) : text;
        std::array<QString, 20> first20{};
        std::copy(argSlots.begin(), argSlots.begin() + 20, first20.begin());
        return plat::Dictionary::Format(translated, first20);
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        if (g_Translator)
            DisplayError(QStringLiteral("Translation Module - NLSFmt"));
        return {};
    }
}

QString NLSFmt(const QString& text, const QStringList& args)
{
    QVariantList v;
    v.reserve(args.size());
    for (const QString& s : args)
        v << s;
    return NLSFmt(text, v);
}

// Only the low three bits count: 36 and 68 both leave 4 and give set 3, 65 leaves 1 and gives 12.
// The values 0, 5 and 7 take the default.
int ReturnNLSButtons(int buttons)
{
    switch (buttons & 7) {
    case 4: return 3;
    case 1: return 12;
    case 3: return 11;
    case 2: return 112;
    case 6: return 1;
    default: return 4;
    }
}

// Compares the whole number: 36 lies between 32 and 47 and gives 3, 68 is above 63 and gives 2.
int ReturnNLSDialogType(int buttons)
{
    if (buttons < 32)
        return 1;
    if (buttons < 48)
        return 3;
    if (buttons < 64)
        return 0;
    return 2;
}

int NLSMsgBox(QString& text, int buttons, QString title)
{
    try {
        // Suppression is tested before the automation answers and so wins over them. Both early
        // exits leave the caller's text unpadded.
        if (g_SuppressMessages)
            return 0;
        // The match is on the exact style: 36 and 65 have an answer of their own, while 68, for
        // one, returns 0.
        if (g_AutomationRun) {
            if (buttons == 36)
                return 6;
            if (buttons == 65)
                return 1;
            return 0;
        }
        const int set = ReturnNLSButtons(buttons);
        const int type = ReturnNLSDialogType(buttons);
        if (title.isEmpty())
            title = NLSFmt(QStringLiteral("KV4700 Mavek Application"));
        // The dictionary knows the text as the caller wrote it, so it is
        // translated before the padding that the box shows.
        const plat::Dictionary* d = dictionary();
        QString shown = d ? d->Translate(text) : text;
        if (text.size() < 92)
            text = PadString(text, false, 92, QStringLiteral(" "));
        if (shown.size() < 92)
            shown = PadString(shown, false, 92, QStringLiteral(" "));
        const plat::DialogType dt = static_cast<plat::DialogType>(type);
        const int flags = (buttons & 16384) ? 1 : 0;
        if (d)
            return d->MessageBox(shown, title, dt, set, flags);
        plat::MessageRequest r;
        r.text = shown;
        r.title = title;
        r.type = dt;
        r.buttonSet = set;
        r.helpButton = flags != 0;
        return plat::CurrentMessageSink().Show(r);
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(QStringLiteral("Translation Module - NLSMsgBox"));
        return 0;
    }
}

int NLSMsgBox(const QString& text, int buttons, const QString& title)
{
    // The copy takes the padding, and being non-const it selects the overload above instead of
    // calling this one again.
    QString copy = text;
    return NLSMsgBox(copy, buttons, title);
}

bool NotInComboList(const QComboBox* combo, const QString& text)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == text)
            return false;
    return true;
}

// With overwrite 0 the list is rebuilt and its first entry selected. Otherwise the entries are
// renamed in place; one text too many raises after the earlier entries have been changed, and
// surplus entries keep their text.
void FillComboBox(QComboBox* combo, const QStringList& texts, int overwrite)
{
    if (overwrite == 0) {
        combo->clear();
        for (const QString& t : texts)
            combo->addItem(NLSFmt(t));
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        return;
    }
    for (int i = 0; i < texts.size(); ++i) {
        if (i >= combo->count())
            plat::Raise(plat::ErrNo::InvalidProcedureCall);
        combo->setItemText(i, NLSFmt(texts[i]));
    }
}

void SetTDBGridCaptions(CaptionedGrid& grid, const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i) {
        if (i >= grid.ColumnCount())
            plat::Raise(plat::ErrNo::SubscriptOutOfRange);
        grid.SetColumnCaption(i, NLSFmt(texts[i]));
    }
}

// Gives "N" while no dictionary is loaded, and an empty string when the translation fails.
QString NLSNoneInitial() { return NLSFmt(QStringLiteral("NONE")).left(1); }

} // namespace mavek
