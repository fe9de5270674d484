#include "common/NLS.h"

#include "common/HexText.h"
#include "common/Trap.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"

#include <QComboBox>

#include <array>

namespace app {

namespace {

NlsParameters g_nls;

QString argText(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

const plat::Dictionary* dictionary() { return g_nls.translator ? g_nls.translator() : nullptr; }
bool flag(const std::function<bool()>& f) { return f && f(); }
bool debugMode() { return flag(g_nls.debugMode); }

void report(const QString& location)
{
    if (g_nls.reportError)
        g_nls.reportError(location);
}

// Runs a filler's body: trapped outside a debug run when the program traps
// its fillers; the entries filled before a failure stay.
template <typename Body>
void filler(const char* name, Body&& body)
{
    app::TrappedRun(!g_nls.fillersTrap || debugMode(), body,
                    [name] { report(QStringLiteral("Translation Module - ") + QString::fromLatin1(name)); });
}

} // namespace

void InstallNls(NlsParameters parameters) { g_nls = std::move(parameters); }
const NlsParameters& CurrentNls() { return g_nls; }

QString NLSFmt(const QString& text, const QVariantList& args)
{
    return app::Trap<QString>([&]() -> QString {
        if (args.size() > 21)
            plat::Raise(plat::ErrNo::SubscriptOutOfRange);
        const plat::Dictionary* d = dictionary();
        const QString translated = d ? d->Translate(text) : text;
        // A text without a placeholder is what the formatting gives back.
        if (args.isEmpty() && !translated.contains(QLatin1Char('%')))
            return translated;
        // The first 20 arguments fill the placeholders (a 21st is allowed
        // and never shown).
        std::array<QString, 20> first20{};
        for (qsizetype i = 0; i < args.size() && i < 20; ++i)
            first20[static_cast<size_t>(i)] = argText(args[i]);
        return plat::Dictionary::Format(translated, first20);
    }, [] { return debugMode(); }, []() -> QString {
        // Without a dictionary the reporter could not translate its own box.
        if (dictionary())
            report(QStringLiteral("Translation Module - NLSFmt"));
        return {};
    });
}

QString NLSFmt(const QString& text, const QStringList& args)
{
    QVariantList v;
    v.reserve(args.size());
    for (const QString& s : args)
        v << s;
    return NLSFmt(text, v);
}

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

int NLSMsgBox(QString& text, int buttons, QString& title)
{
    return app::Trap<int>([&]() -> int {
        if (flag(g_nls.suppressMessages))
            return 0;
        const int set = ReturnNLSButtons(buttons);
        const int type = ReturnNLSDialogType(buttons);
        if (flag(g_nls.automationRun)) {
            // Answered without a window; what it would have said is kept
            // for the automation call that met it.
            plat::MessageRequest r;
            const plat::Dictionary* d = dictionary();
            r.text = d ? d->Translate(text) : text;
            r.type = static_cast<plat::DialogType>(type);
            r.buttonSet = set;
            plat::NoteAnsweredMessage(r);
            return g_nls.automationAnswer ? g_nls.automationAnswer(buttons) : 0;
        }
        if (title.isEmpty())
            title = NLSFmt(g_nls.defaultTitle);
        // The dictionary knows the text as the caller wrote it, so it is
        // translated before the padding that the box shows.
        const plat::Dictionary* d = dictionary();
        QString shown = d ? d->Translate(text) : text;
        const int width = g_nls.padWidth;
        if (text.size() < width)
            text = PadString(text, false, width, QStringLiteral(" "));
        if (shown.size() < width)
            shown = PadString(shown, false, width, QStringLiteral(" "));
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
    }, [] { return debugMode() && !g_nls.msgBoxAlwaysTraps; }, [] {
        report(QStringLiteral("Translation Module - NLSMsgBox"));
        return 0;
    });
}

void FillComboBox(QComboBox* combo, const QStringList& texts, int update)
{
    filler("FillComboBox", [&] {
        if (update == 0) {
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
    });
}

void FillItemComboBox(QComboBox* combo, const QStringList& texts, const QList<long>& values)
{
    filler("FillItemComboBox", [&] {
        for (int i = 0; i < texts.size(); ++i) {
            if (i >= values.size())
                plat::Raise(plat::ErrNo::SubscriptOutOfRange);
            if (i >= combo->count())
                combo->addItem(QString());
            combo->setItemText(i, NLSFmt(texts[i]));
            combo->setItemData(i, QVariant::fromValue(static_cast<qint32>(values[i])));
        }
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    });
}

void SetTDBGridCaptions(CaptionedGrid& grid, const QStringList& texts)
{
    filler("SetTDBGridCaptions", [&] {
        for (int i = 0; i < texts.size(); ++i) {
            if (i >= grid.ColumnCount())
                plat::Raise(plat::ErrNo::SubscriptOutOfRange);
            grid.SetColumnCaption(i, NLSFmt(texts[i]));
        }
    });
}

void FillTGridComboBox(ValueItemGrid& grid, int column, const QString& field, const QStringList& texts)
{
    filler("FillTGridComboBox", [&] {
        const bool stored = field == QLatin1String("Value");
        for (int i = 0; i < texts.size(); ++i)
            grid.SetValueItem(column, i, NLSFmt(texts[i]), stored);
    });
}

} // namespace app
