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

// The locale's reading, else the C locale's, whatever the locale: plain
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
            bool ok = !wantOk;
            const double got = plat::LocaleOrCNumber(text, &ok);
            EXPECT_EQ(ok, wantOk) << qPrintable(locale.name()) << " " << t;
            if (wantOk) {
                EXPECT_EQ(got, want) << qPrintable(locale.name()) << " " << t;
            }
        }
    }
    QLocale::setDefault(before);
}
