#pragma once
// The language dictionary of the translation layer: looks an English text up
// in the current language, fills "%0:s"-style placeholders, shows translated
// message boxes through the message sink and translates the captions of a
// window.
//
// File format (UTF-8 JSON, the file name comes from the program's string
// table, e.g. "KV4700Mavek.mld"):
//   {
//     "format": "kv4700-dictionary/1",
//     "source": "English",                      // language of the keys
//     "languages": [ {"name": "English", "code": "en"},
//                    {"name": "French",  "code": "fr"}, ... ],
//     "texts": { "<English text>": { "fr": "<French text>", ... }, ... }
//   }
// Language index 0 is the source language; the entries of "languages" are
// the indexes 1, 2, ... in file order, so LanguageCount() is one more than
// the number of entries and the user-interface languages are 1 to
// LanguageCount() - 1. A text without a translation in the current language
// (or for the source and an "en" language) comes back as the English text.

#include "platform/MessageSink.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

class QWidget;

namespace plat {

class Dictionary {
public:
    // Loads the file; on failure returns false with a reason and leaves the
    // dictionary empty (only the source language).
    bool Load(const QString& path, QString* error = nullptr);
    bool LoadFromData(const QByteArray& json, QString* error = nullptr);

    int LanguageCount() const { return static_cast<int>(m_languages.size()) + 1; }
    QString LanguageName(int index) const; // empty outside 0..count-1
    QString LanguageCode(int index) const;
    int Language() const { return m_language; }
    // Out-of-range indexes are ignored (the language stays).
    bool SetLanguage(int index);
    QString CurrentLanguageName() const { return LanguageName(m_language); }

    QString Translate(const QString& english) const;

    // Replaces each placeholder "%n:s" (n = 0 to 19) with args[n]; an
    // argument that was not given is the empty text. Other text is kept.
    static QString Format(const QString& text, const std::array<QString, 20>& args);

    // The translated message box: text, title, dialog type, button-set code.
    int MessageBox(const QString& text, const QString& title, DialogType type, int buttonSet,
                   int flags = 0) const;

    // Translates the captions of a window and its children (window title,
    // labels, buttons, group boxes, tabs, menus and actions, tool tips). The
    // English caption is remembered on each object, so a later call in
    // another language translates from English again.
    void TranslateWindow(QWidget* window) const;

private:
    struct Lang {
        QString name;
        QString code;
    };
    QString m_source = QStringLiteral("English");
    std::vector<Lang> m_languages;
    QHash<QString, QHash<QString, QString>> m_texts; // english -> code -> text
    int m_language = 1;
};

} // namespace plat
