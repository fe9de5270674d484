#include "platform/Error.h"
#include "platform/Numbers.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

TEST(Numbers, TextReadAsANumber)
{
    EXPECT_EQ(plat::TextToNumber(" 12.5 "), 12.5);
    EXPECT_EQ(plat::TextToNumber("-3"), -3);
    for (const char* bad : {"", "X", "12a", "nan", "inf", "1,5"}) {
        try {
            plat::TextToNumber(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::ErrNo::TypeMismatch) << bad;
        }
    }
}

// The same reading without raising: a blank, a text that is no number and a
// number that is not finite give none, and the pending error stays as it was.
TEST(Numbers, TryingATextGivesTheNumberOrNoneAndLeavesTheErrorAlone)
{
    plat::Err().Set(11, QStringLiteral("pending"));
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {" 12.5 ", 12.5}, {"-3", -3}, {"1e3", 1000}, {"", std::nullopt}, {"   ", std::nullopt},
        {"X", std::nullopt}, {"12a", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
        {"-inf", std::nullopt}, {"1e400", std::nullopt}, {"1,5", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::TryTextToNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_EQ(plat::Err().Number, 11);
    plat::Err().Clear();
}

TEST(Numbers, WholeNumbersRoundHalfToEvenWithinTheirRange)
{
    const struct {
        const char* text;
        long long want;
    } cases[] = {{"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"255", 255}, {"0.49", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(plat::TextToWhole(QString::fromLatin1(c.text), 0 - 255, 255), c.want) << c.text;
    EXPECT_EQ(plat::TextToWhole<uint8_t>("255.4"), 255);
    for (const char* over : {"255.5", "256", "-1"}) {
        try {
            plat::TextToWhole<uint8_t>(QString::fromLatin1(over));
            ADD_FAILURE() << over;
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::ErrNo::Overflow) << over;
        }
    }
}

TEST(Numbers, ANumberThatIsNoWholeNumberOfTheRangeOverflows)
{
    EXPECT_EQ(plat::ToWhole<int16_t>(12.6), 13);
    EXPECT_EQ(plat::ToWhole<int16_t>(-32768.4), -32768);
    for (double bad : {32767.5, std::nan(""), std::numeric_limits<double>::infinity()}) {
        try {
            plat::ToWhole<int16_t>(bad);
            ADD_FAILURE() << bad;
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::ErrNo::Overflow) << bad;
        }
    }
}

// A typed text without the program's decimal symbol: the locale's reading,
// else the C locale's, whatever the locale: plain
// digits read without the locale must give what the locale gives, and a
// point that groups digits (German) keeps its meaning.
TEST(Numbers, ALocaleNumberReadsAsTheLocaleOrElseTheCLocaleReadsIt)
{
    const QLocale before;
    const char* const texts[] = {"450.12500", "12", "-7", "+7", "007", "0", "1.5", "1,5", "1.234", "1.234,5",
                                 "1,234.5", "12345678901234567890", "1e3", ".5", "5.", "-", "", "x", "1.2.3",
                                 "٣", "1 000", "-0.0"};
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French, QLocale::France),
                                  QLocale(QLocale::Arabic, QLocale::Egypt)}) {
        QLocale::setDefault(locale);
        for (const char* t : texts) {
            const QString text = QString::fromUtf8(t);
            bool wantOk = false;
            double want = QLocale().toDouble(text, &wantOk);
            if (!wantOk)
                want = QLocale::c().toDouble(text, &wantOk);
            const std::optional<double> got = plat::TryLocaleNumber(text);
            EXPECT_EQ(got.has_value(), wantOk) << qPrintable(locale.name()) << " " << t;
            if (wantOk && got) {
                EXPECT_EQ(*got, want) << qPrintable(locale.name()) << " " << t;
            }
        }
    }
    QLocale::setDefault(before);
}

// The one trial of the programs' number readings, by its forms: any number
// with the program's decimal symbol (a point too, or not), the user's
// locale's reading, a whole number, digits alone. A blank, a text of
// another form and a number that is not finite give none, and the pending
// error stays as it was.
TEST(Numbers, ATextTriedInTheFormOfItsFieldGivesTheNumberOrNone)
{
    using plat::NumberForm;
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    plat::Err().Set(11, QStringLiteral("pending"));
    const plat::NumberReading point{NumberForm::Any, QStringLiteral("."), true};
    const plat::NumberReading comma{NumberForm::Any, QStringLiteral(","), true};
    const plat::NumberReading commaOnly{NumberForm::Any, QStringLiteral(","), false};
    const plat::NumberReading locale{NumberForm::Any, QString(), true};
    const plat::NumberReading whole{NumberForm::Whole, QString(), true};
    const plat::NumberReading digits{NumberForm::Digits, QString(), true};
    const struct {
        const char* text;
        plat::NumberReading reading;
        std::optional<double> value;
    } cases[] = {
        {" 150.5 ", point, 150.5},   {"-3", point, -3},        {"+7", point, 7},
        {"1e3", point, 1000},        {"150,5", point, std::nullopt}, {"", point, std::nullopt},
        {"  ", point, std::nullopt}, {"X", point, std::nullopt},     {"inf", point, std::nullopt},
        {"nan", point, std::nullopt}, {"1e400", point, std::nullopt},
        // Where the symbol is a comma: the comma, and the point too.
        {"150,5", comma, 150.5},     {"150.5", comma, 150.5},  {"1,5.5", comma, std::nullopt},
        {"150,5", commaOnly, 150.5}, {"150.5", commaOnly, std::nullopt}, {"7", commaOnly, 7},
        // The user's locale (German here), else the C locale.
        {"1,5", locale, 1.5},        {"1.234,5", locale, 1234.5}, {"12", locale, 12}, {"x", locale, std::nullopt},
        // A whole number of 32 bits: a sign and digits.
        {" 12 ", whole, 12},         {"-5", whole, -5},        {"+5", whole, 5},
        {"1.5", whole, std::nullopt}, {"1e3", whole, std::nullopt}, {"2147483647", whole, 2147483647.0},
        {"2147483648", whole, std::nullopt}, {"", whole, std::nullopt},
        // Digits alone.
        {"0123", digits, 123},       {"509", digits, 509},     {" 5", digits, std::nullopt},
        {"-5", digits, std::nullopt}, {"5a", digits, std::nullopt}, {"", digits, std::nullopt},
        {"\u0663", digits, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::TryLocaleNumber(QString::fromUtf8(c.text), c.reading), c.value)
            << c.text << " form " << static_cast<int>(c.reading.form) << " symbol "
            << c.reading.decimalSymbol.toStdString() << " point " << c.reading.pointToo;
    EXPECT_EQ(plat::Err().Number, 11);
    plat::Err().Clear();
    QLocale::setDefault(before);
}
