// The character check of the programs' fields: every character of the text
// must be one of the valid ones, as it stands or (unless the rules say
// otherwise) in another case, as Qt folds the case of both.
#include "common/FieldChecks.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The check as one search of each character in the valid ones.
bool searched(const QString& value, const QString& valid, bool caseSensitive)
{
    if (value.isEmpty())
        return false;
    for (const QChar c : value)
        if (!valid.contains(c, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive))
            return false;
    return true;
}

TEST(FieldChecks, CharactersAreFoundAsQtFindsThemInEitherCase)
{
    const QString kelvin(QChar(0x212A)); // folds to "k"
    const QString longS(QChar(0x017F));  // folds to "s"
    const struct {
        QString value;
        QString valid;
        bool anyCase; // the result without regard to case
        bool asTyped; // the result with case
    } cases[] = {
        {"0123", "0123456789", true, true},
        {"12a", "0123456789", false, false},
        {"abc", "ABC", true, false},
        {"ABC", "abc", true, false},
        {"A-B", "AB", false, false},
        {"[]^_`", "[]^_`", true, true},
        {"@", "`", false, false},                      // neither is a letter
        {"{", "[", false, false},
        {"k", kelvin, true, false},                    // a valid set beyond ASCII
        {"K", kelvin, true, false},
        {kelvin, "k", true, false},                    // a character beyond ASCII
        {"s", longS + "x", true, false},
        {QString::fromUtf8("é"), QString::fromUtf8("É"), true, false},
        {QString::fromUtf8("É"), QString::fromUtf8("éa"), true, false},
        {"", "abc", false, false},
        {"a", "", false, false},
    };
    for (const auto& c : cases) {
        for (const bool caseSensitive : {false, true}) {
            app::FieldCheckRules rules;
            rules.caseSensitive = caseSensitive;
            EXPECT_EQ(app::CheckCharacters(c.value, c.valid, false, rules), caseSensitive ? c.asTyped : c.anyCase)
                << qPrintable(c.value) << " in " << qPrintable(c.valid) << (caseSensitive ? " with case" : "");
        }
    }

    // Texts of every ASCII character (and a few beyond) in sets of them.
    std::mt19937 random(4700);
    const auto character = [&random] {
        const unsigned pick = random() % 100;
        return pick < 95 ? QChar(char16_t(32 + pick)) : QChar(char16_t(0xC0 + pick));
    };
    for (int n = 0; n < 5000; ++n) {
        QString valid, value;
        for (unsigned k = random() % 40; k > 0; --k)
            valid += character();
        for (unsigned k = 1 + random() % 6; k > 0; --k)
            value += random() % 4 == 0 ? character() : valid.isEmpty() ? character() : valid[random() % valid.size()];
        for (const bool caseSensitive : {false, true}) {
            app::FieldCheckRules rules;
            rules.caseSensitive = caseSensitive;
            EXPECT_EQ(app::CheckCharacters(value, valid, false, rules), searched(value, valid, caseSensitive))
                << qPrintable(value) << " in " << qPrintable(valid);
        }
    }
}

TEST(FieldChecks, ARefusedTextShowsTheValidCharacters)
{
    QStringList shown;
    app::FieldCheckRules rules;
    rules.inform = [&shown](const QString&, const QStringList& values) { shown << values; };
    EXPECT_FALSE(app::CheckCharacters("12x", "0123456789", true, rules));
    EXPECT_TRUE(app::CheckCharacters("12", "0123456789", true, rules));
    EXPECT_EQ(shown, QStringList{"0123456789"});
}

} // namespace
