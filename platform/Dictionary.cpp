/*
 * Loads translations from JSON and applies the chosen language to single texts and to whole
 * windows. Loading fills the language list and a table from English text to translations by
 * language code; SetLanguage then picks a language by index, and Translate goes from index to code
 * to text. Index 0 is the source language and has no code, so its texts come back unchanged, as
 * does any text without a translation. TranslateWindow keeps the English captions as properties on
 * the objects, which lets it run again after each change of language.
 */
#include "Dictionary.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

namespace plat {

// A file that cannot be opened empties the dictionary, just as bad content does, so no earlier
// translations survive a failed load. error may be null and is written only on failure.
bool Dictionary::Load(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1").arg(path);
        *this = Dictionary();
        return false;
    }
    return LoadFromData(f.readAll(), error);
}

bool Dictionary::LoadFromData(const QByteArray& json, QString* error)
{
    *this = Dictionary();
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    // Languages read before the fault are dropped too: a load takes effect as a whole or leaves an
    // empty dictionary. The result is false so that callers can return it directly.
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        *this = Dictionary();
        return false;
    };
    if (pe.error != QJsonParseError::NoError)
        return fail(pe.errorString());
    if (!doc.isObject())
        return fail(QStringLiteral("not a dictionary object"));
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != QLatin1String("kv4700-dictionary/1"))
        return fail(QStringLiteral("unknown dictionary format"));
    if (root.contains(QStringLiteral("source")))
        m_source = root.value(QStringLiteral("source")).toString();
    // The order in the file fixes the indexes: the first language gets 1, the second 2. Reordering
    // them changes what a stored index means.
    for (const QJsonValue& v : root.value(QStringLiteral("languages")).toArray()) {
        const QJsonObject o = v.toObject();
        const QString name = o.value(QStringLiteral("name")).toString();
        if (name.isEmpty())
            return fail(QStringLiteral("a language without a name"));
        m_languages.push_back({name, o.value(QStringLiteral("code")).toString()});
    }
    const QJsonObject texts = root.value(QStringLiteral("texts")).toObject();
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        const QJsonObject per = it.value().toObject();
        QHash<QString, QString>& row = m_texts[it.key()];
        // Translations are filed by language code, the value that LanguageCode returns. Entries
        // that are not strings are skipped, and those texts stay English in that language.
        for (auto jt = per.begin(); jt != per.end(); ++jt)
            if (jt.value().isString())
                row.insert(jt.key(), jt.value().toString());
    }
    return true;
}

QString Dictionary::LanguageName(int index) const
{
    if (index == 0)
        return m_source;
    if (index < 1 || index >= LanguageCount())
        return {};
    // Index 0 is taken by the source language, so the list is shifted by one: index 1 reads
    // m_languages[0].
    return m_languages[static_cast<size_t>(index - 1)].name;
}

// Index 0 gives an empty code, like an index out of range. Translate takes that as a sign to
// return the English text.
QString Dictionary::LanguageCode(int index) const
{
    if (index < 1 || index >= LanguageCount())
        return {};
    return m_languages[static_cast<size_t>(index - 1)].code;
}

// An index out of range is refused and the present choice stays. Windows already shown do not
// change until TranslateWindow runs for them.
bool Dictionary::SetLanguage(int index)
{
    if (index < 0 || index >= LanguageCount())
        return false;
    m_language = index;
    return true;
}

// The English text itself is the key and must match exactly, including case and punctuation.
QString Dictionary::Translate(const QString& english) const
{
    const QString code = LanguageCode(m_language);
    if (code.isEmpty())
        return english;
    const auto it = m_texts.constFind(english);
    if (it == m_texts.constEnd())
        return english;
    const auto jt = it->constFind(code);
    return jt == it->constEnd() ? english : *jt;
}

// Replaces %N:s and %Ns, with N from 0 to 19, by args[N]. In "%1:s of %12:S" these are args[1] and
// args[12]. The text is read once from left to right and inserted arguments are not scanned, so a
// placeholder inside an argument stays as it is.
QString Dictionary::Format(const QString& text, const std::array<QString, 20>& args)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        if (text[i] == QLatin1Char('%')) {
            qsizetype j = i + 1;
            int num = 0;
            int digits = 0;
            while (j < n && digits < 2 && text[j].isDigit()) {
                num = num * 10 + text[j].digitValue();
                ++j;
                ++digits;
            }
            // With num at 20 or more the placeholder is not replaced: "%25:s" comes out literally.
            // The test of j + 1 has to come before text[j + 1] is read.
            if (digits > 0 && j + 1 < n && text[j] == QLatin1Char(':') &&
                (text[j + 1] == QLatin1Char('s') || text[j + 1] == QLatin1Char('S')) && num < 20) {
                out += args[static_cast<size_t>(num)];
                i = j + 2;
                continue;
            }
            // The same without the colon ("%0s", the record lists' entries).
            if (digits > 0 && j < n && (text[j] == QLatin1Char('s') || text[j] == QLatin1Char('S')) && num < 20) {
                out += args[static_cast<size_t>(num)];
                i = j + 1;
                continue;
            }
        }
        // A percent sign that starts no placeholder is copied like any other character, and the
        // scan goes on with the one after it.
        out += text[i];
        ++i;
    }
    return out;
}

int Dictionary::MessageBox(const QString& text, const QString& title, DialogType type, int buttonSet,
                           int flags) const
{
    MessageRequest r;
    r.text = text;
    r.title = title;
    r.type = type;
    // A button set of 0 means a lone OK button. Of flags only the lowest bit is read, and text and
    // title go to the sink untranslated.
    r.buttonSet = buttonSet ? buttonSet : Buttons::OK;
    r.helpButton = (flags & 1) != 0;
    return CurrentMessageSink().Show(r);
}

namespace {
const char* const kEnglish = "kvEnglishCaption";

// Returns the English caption kept on the object; the first call stores the current one. That
// first call must therefore see the English text, for later calls ignore current and start from
// the stored one.
QString englishOf(QObject* o, const QString& current)
{
    const QVariant v = o->property(kEnglish);
    if (v.isValid())
        return v.toString();
    o->setProperty(kEnglish, current);
    return current;
}

// Whether the action has a tool tip of its own; without one its tip is
// made from its text (and so follows the text's translation).
bool hasOwnToolTip(const QAction* a)
{
    // A throwaway action with the same text shows which tip Qt derives from it, so Qt's own rules
    // for shortcut marks need not be repeated here.
    QAction fromText;
    fromText.setText(a->text());
    return a->toolTip() != fromText.toolTip();
}
} // namespace

void Dictionary::TranslateWindow(QWidget* window) const
{
    if (!window)
        return;
    auto tr = [this](QObject* o, const QString& current) { return Translate(englishOf(o, current)); };
    // A window without a title is skipped and stores nothing, so that a title given later can
    // still be taken as its English text.
    if (!window->windowTitle().isEmpty() || window->property(kEnglish).isValid())
        window->setWindowTitle(tr(window, window->windowTitle()));
    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(tr(l, l->text()));
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(tr(b, b->text()));
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(tr(g, g->title()));
        if (auto* t = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < t->count(); ++i) {
                // Each tab has its own property, kvEnglishCaption0, kvEnglishCaption1 and so on.
                // The English belongs to the tab's position, not to its page.
                const QByteArray key = QByteArray(kEnglish) + QByteArray::number(i);
                QVariant v = t->property(key.constData());
                if (!v.isValid()) {
                    v = t->tabText(i);
                    t->setProperty(key.constData(), v);
                }
                t->setTabText(i, Translate(v.toString()));
            }
        }
        if (!w->toolTip().isEmpty()) {
            const QByteArray key = QByteArray(kEnglish) + "Tip";
            QVariant v = w->property(key.constData());
            if (!v.isValid()) {
                v = w->toolTip();
                w->setProperty(key.constData(), v);
            }
            w->setToolTip(Translate(v.toString()));
        }
    }
    // An action's tool tip is translated on the action itself: its buttons
    // take the tip from the action again at every change of the action.
    const QByteArray tipKey = QByteArray(kEnglish) + "Tip";
    const auto actions = window->findChildren<QAction*>();
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        QVariant tip = a->property(tipKey.constData());
        // This is decided while the action still has its old text. An action whose tip is derived
        // gets no stored tip and no setToolTip call, since a tip set explicitly would stop
        // following the text.
        if (!tip.isValid() && hasOwnToolTip(a)) {
            tip = a->toolTip();
            a->setProperty(tipKey.constData(), tip);
        }
        a->setText(tr(a, a->text()));
        if (tip.isValid())
            a->setToolTip(Translate(tip.toString()));
    }
}

} // namespace plat
