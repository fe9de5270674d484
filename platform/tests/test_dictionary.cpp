/*
 * Checks how English program texts become texts of the chosen language, singly, across a whole
 * window and in message boxes, and how placeholders are filled. Tests that need translations load
 * the JSON below into a dictionary of their own, pick a language by number and compare the
 * results. The chosen language is state of the dictionary, so SetLanguage has to come before the
 * Translate or TranslateWindow call it is meant for.
 */
#include "platform/Dictionary.h"
#include "testing/TestEnv.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {
// The English text itself is the key of an entry, ampersand and placeholders included. Only French
// has translations here, which leaves Spanish to show the fallback.
const QByteArray kDict = R"({
  "format": "kv4700-dictionary/1",
  "source": "English",
  "languages": [ {"name": "English", "code": "en"}, {"name": "French", "code": "fr"},
                 {"name": "Spanish", "code": "es"} ],
  "texts": {
    "Exit Application": {"fr": "Quitter l'application"},
    "Open a data file": {"fr": "Ouvrir un fichier de données"},
    "&Open": {"fr": "&Ouvrir"},
    "Communication port %0:s already in use, please select another port.":
        {"fr": "Le port de communication %0:s est déjà utilisé, veuillez choisir un autre port."}
  }
})";

std::array<QString, 20> args(std::initializer_list<QString> a)
{
    // Value-initialised, so places past the given strings stay empty. Callers pass at most 20
    // strings, the size of the array.
    std::array<QString, 20> out{};
    size_t i = 0;
    for (const QString& s : a)
        out[i++] = s;
    return out;
}
} // namespace

TEST(Dictionary, LanguagesAreNumberedFromOneAfterTheSource)
{
    plat::Dictionary d;
    QString err;
    ASSERT_TRUE(d.LoadFromData(kDict, &err)) << err.toStdString();
    // Number 0 is the source and the three listed languages follow as 1 to 3, so English counts
    // twice and French is 2.
    EXPECT_EQ(d.LanguageCount(), 4);
    EXPECT_EQ(d.LanguageName(0), "English");
    EXPECT_EQ(d.LanguageName(2), "French");
    EXPECT_EQ(d.LanguageName(4), "");
    // Number 4 is one past the last language: it is refused and the current language remains 1.
    EXPECT_FALSE(d.SetLanguage(4));
    EXPECT_EQ(d.Language(), 1);
}

TEST(Dictionary, TranslatesWithEnglishFallback)
{
    plat::Dictionary d;
    ASSERT_TRUE(d.LoadFromData(kDict));
    EXPECT_EQ(d.Translate("Exit Application"), "Exit Application"); // English
    d.SetLanguage(2);
    EXPECT_EQ(d.Translate("Exit Application"), "Quitter l'application");
    EXPECT_EQ(d.Translate("No such text"), "No such text");
    d.SetLanguage(3); // Spanish has no entries
    EXPECT_EQ(d.Translate("Exit Application"), "Exit Application");
}

TEST(Dictionary, RefusesBrokenFilesAndStaysUsable)
{
    struct Case {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"not json", "{\"format\": "},
        {"wrong format", R"({"format": "other", "languages": []})"},
        {"array", "[]"},
        {"unnamed language", R"({"format": "kv4700-dictionary/1", "languages": [{"code": "fr"}]})"},
    };
    for (const auto& c : cases) {
        plat::Dictionary d;
        QString err;
        EXPECT_FALSE(d.LoadFromData(c.data, &err)) << c.name;
        EXPECT_FALSE(err.isEmpty()) << c.name;
        // After a failed load only the source language is left, and texts come back as given.
        EXPECT_EQ(d.LanguageCount(), 1) << c.name;
        EXPECT_EQ(d.Translate("x"), "x") << c.name;
    }
    plat::Dictionary d;
    EXPECT_FALSE(d.Load(kvtest::Root() + "/missing.mld"));
}

TEST(Dictionary, FormatFillsPlaceholdersZeroToNineteen)
{
    // A placeholder is a percent sign, a number from 0 to 19, an optional colon and an s in either
    // case. %20:s is out of range and %0:d has another letter, so both stay as text, while %5:s
    // with one argument given becomes empty and leaves two spaces in a row.
    struct Case {
        QString text;
        std::array<QString, 20> a;
        QString want;
    } cases[] = {
        {"Communication port %0:s already in use.", args({"3"}), "Communication port 3 already in use."},
        {"%1:s-%0:s-%1:s", args({"a", "b"}), "b-a-b"},
        {"%19:s|%2:s|", args({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15",
                              "16", "17", "18", "nineteen"}),
         "nineteen|2|"},
        {"missing %5:s arg", args({"x"}), "missing  arg"},
        {"100% sure %0:d %0 %:s %20:s", args({"x"}), "100% sure %0:d %0 %:s %20:s"},
        {"%0:s", args({"%1:s"}), "%1:s"}, // arguments are not formatted again
        {"MDC1200 System ID: %0s, %1S", args({"7", "b"}), "MDC1200 System ID: 7, b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::Dictionary::Format(c.text, c.a), c.want) << c.text.toStdString();
}

TEST(Dictionary, TranslateWindowKeepsTheEnglishForLaterLanguageChanges)
{
    plat::Dictionary d;
    ASSERT_TRUE(d.LoadFromData(kDict));
    QWidget w;
    w.setWindowTitle("Exit Application");
    auto* label = new QLabel("Exit Application", &w);
    auto* button = new QPushButton("Untranslated", &w);
    d.SetLanguage(2);
    d.TranslateWindow(&w);
    EXPECT_EQ(w.windowTitle(), "Quitter l'application");
    EXPECT_EQ(label->text(), "Quitter l'application");
    EXPECT_EQ(button->text(), "Untranslated");
    // The label now holds French, which is no key of the dictionary, so English can return only if
    // the first translation kept the source text.
    d.SetLanguage(1);
    d.TranslateWindow(&w);
    EXPECT_EQ(label->text(), "Exit Application");
}

TEST(Dictionary, ToolTipsOfActionsStayTranslatedWhenTheActionChanges)
{
    plat::Dictionary d;
    ASSERT_TRUE(d.LoadFromData(kDict));
    QWidget w;
    auto* bar = new QToolBar(&w);
    QAction* open = bar->addAction(QStringLiteral("Open"));
    open->setToolTip(QStringLiteral("Open a data file"));
    auto* menu = new QMenu(&w);
    QAction* item = menu->addAction(QStringLiteral("&Open")); // its tip is made from its text
    // The button the tool bar made for the action has its own tip, which Qt refreshes whenever the
    // action changes.
    QWidget* button = bar->widgetForAction(open);
    ASSERT_NE(button, nullptr);

    d.SetLanguage(2);
    d.TranslateWindow(&w);
    EXPECT_EQ(open->toolTip(), QStringLiteral("Ouvrir un fichier de données"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Ouvrir un fichier de données"));
    // The first change of the action gives its button the action's tip again.
    open->setEnabled(false);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Ouvrir un fichier de données"));
    EXPECT_EQ(item->text(), QStringLiteral("&Ouvrir"));
    // Qt derives this tip from the action's text without the mnemonic ampersand, so translating
    // the text is enough.
    EXPECT_EQ(item->toolTip(), QStringLiteral("Ouvrir"));

    d.SetLanguage(1);
    d.TranslateWindow(&w);
    open->setEnabled(true);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Open a data file"));
    EXPECT_EQ(item->toolTip(), QStringLiteral("Open"));
}

TEST(Dictionary, MessageBoxGoesThroughTheSink)
{
    plat::Dictionary d;
    // The answer is queued first because the call below returns it without waiting for a user.
    kvtest::Sink().Push(plat::Answer::Cancel);
    EXPECT_EQ(d.MessageBox("Sure?", "Exit Application", plat::DialogType::Information,
                           plat::Buttons::OK | plat::Buttons::Cancel),
              plat::Answer::Cancel);
    ASSERT_EQ(kvtest::Sink().shown.size(), 1u);
    EXPECT_EQ(kvtest::Sink().shown[0].type, plat::DialogType::Information);
    EXPECT_EQ(kvtest::Sink().shown[0].buttonSet, plat::Buttons::OK | plat::Buttons::Cancel);
}
