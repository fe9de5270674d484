// The text layer, band codes and the conversions of the shared procedures.
#include "VeskoTestSupport.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "func/ProductCode.h"

#include <QLocale>

using namespace vesko;

namespace {

class Text : public veskotest::VeskoTest {};

// Values are used up from left to right and the number inside a placeholder is ignored: "first
// %1:s then %0:s" with one and two gives "first one then two", and "%5:s%5:s" takes two different
// values. Values left over are dropped without an error.
TEST_F(Text, NLSFmtFillsPlaceholdersInTheirOrderOfAppearance)
{
    const struct {
        const char* text;
        QStringList values;
        const char* expected;
    } cases[] = {
        {"Cannot find %0:s would you like to locate the file?", {"Default.v47c"},
         "Cannot find Default.v47c would you like to locate the file?"},
        {"first %1:s then %0:s", {"one", "two"}, "first one then two"},
        {"no placeholder here", {"unused"}, "no placeholder here"},
        {"", {}, ""},
        {"%0:s", {"only"}, "only"},
        {"%5:s%5:s", {"a", "b"}, "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NLSFmt(QString::fromLatin1(c.text), c.values), QString::fromLatin1(c.expected)) << c.text;
}

TEST_F(Text, NLSFmtWithTooFewValuesIsSubscriptOutOfRange)
{
    try {
        // The first placeholder takes the only value, so the second one has nothing left and the
        // call throws instead of returning a half-filled text.
        NLSFmt(QStringLiteral("%0:s and %1:s"), {QStringLiteral("one")});
        FAIL() << "no failure";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::ErrNo::SubscriptOutOfRange);
    }
}

TEST_F(Text, NLSMsgBoxPadsShortPromptsAndDefaultsTheTitle)
{
    // The answer must be queued before the box is shown, since the call returns it straight away.
    sink().Push(plat::Answer::Yes);
    EXPECT_EQ(NLSMsgBox(QStringLiteral("0123456789"), 4 + 32, {}), plat::Answer::Yes);
    const QString sixty(60, QLatin1Char('x'));
    NLSMsgBox(sixty, 0, QStringLiteral("Own title"));
    ASSERT_EQ(sink().shown.size(), 2u);
    // The 10-character prompt gets 35 trailing spaces, 45 characters in all, while the prompt of
    // 60 comes through unchanged.
    EXPECT_EQ(sink().shown[0].text, QStringLiteral("0123456789") + QString(35, QLatin1Char(' ')));
    EXPECT_EQ(sink().shown[0].title, QStringLiteral("KV4700 Vesko Application"));
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Confirmation);
    EXPECT_EQ(sink().shown[1].text, sixty);
    EXPECT_EQ(sink().shown[1].title, QStringLiteral("Own title"));
}

// Band indexes run from 1 to 9, and 0 means no such band. The lookup is case-sensitive, so "h5"
// gives 0 where "H5" gives 6. An index outside the range gives an empty code.
TEST_F(Text, BandIndexAndCodeAreExact)
{
    EXPECT_EQ(GetFreqBandIndex(QStringLiteral("h5")), 0);
    EXPECT_EQ(GetFreqBandIndex(QStringLiteral("H5")), 6);
    EXPECT_EQ(GetFreqBandIndex(QStringLiteral("Q9")), 0);
    EXPECT_EQ(GetFreqBandCode(0), QString());
    EXPECT_EQ(GetFreqBandCode(10), QString());
    const char* codes[] = {"A4", "B1", "C0", "D1", "G2", "H5", "H6", "K6", "L3"};
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(GetFreqBandCode(i), QString::fromLatin1(codes[i - 1]));
        EXPECT_EQ(GetFreqBandIndex(QString::fromLatin1(codes[i - 1])), i);
    }
}

// The compliance code's position goes into the high four bits and the band into the low four.
// Bands 2 and 4 are stored as they are, but 5, 6 and 9 are stored two higher: band 9 with "0" is 4
// * 16 + 11 = 75, and band 6 with "A" is 0 * 16 + 8 = 8.
TEST_F(Text, BandByteFromBandIndexAndComplianceCode)
{
    const struct {
        int32_t band;
        const char* compliance;
        int16_t byte;
    } cases[] = {
        {6, "A", 8}, {2, "Z", 210}, {9, "0", 75}, {4, "L", 14 * 16 + 4},
        {5, "?", 7},  // an unknown compliance code counts 0
        {0, "Z", 0},  // no band: the compliance code is not looked at
        {-3, "Z", -3},
    };
    for (const auto& c : cases) {
        g_BandIndex = c.band;
        g_ComplianceCode = QString::fromLatin1(c.compliance);
        EXPECT_EQ(SetByteFromBandAndComplianceCode(), c.byte) << c.band << c.compliance;
    }
    // An unknown compliance code or a missing band is absorbed silently, with no message shown.
    EXPECT_TRUE(sink().shown.empty());
}

// Reading back has to undo the shift of the higher bands as well: band 9 is stored as 11 and must
// come back as index 9.
TEST_F(Text, BandByteReadsBackIntoBandAndCompliance)
{
    for (int band = 1; band <= 9; ++band) {
        for (const char* compliance : {"A", "D", "0", "5", "H", "Z", "L"}) {
            g_BandIndex = band;
            g_ComplianceCode = QString::fromLatin1(compliance);
            QString code;
            QString readCompliance;
            int32_t index = 0;
            ASSERT_TRUE(GetBandAndComplianceCodeFromByte(SetByteFromBandAndComplianceCode(), code, readCompliance, index));
            EXPECT_EQ(index, band);
            EXPECT_EQ(code, GetFreqBandCode(band));
            EXPECT_EQ(readCompliance, QString::fromLatin1(compliance));
        }
    }
    QString code;
    QString compliance;
    int32_t index = 0;
    EXPECT_FALSE(GetBandAndComplianceCodeFromByte(0xF6, code, compliance, index)); // compliance 15
    // The highest stored band value is 11, for band 9, so 12 names no band and the read reports
    // failure.
    EXPECT_FALSE(GetBandAndComplianceCodeFromByte(0x0C, code, compliance, index)); // band nibble 12
}

// Each digit is converted on its own, so a bad one loses only its own share: "1G" is 1 * 16 + 0 =
// 16 and "G1" is 0 * 16 + 1 = 1.
TEST_F(Text, ConHexByteToIntCountsABadDigitAsZero)
{
    const struct {
        const char* text;
        int16_t value;
    } cases[] = {{"FF", 255}, {"0a", 10}, {"1G", 16}, {"G1", 1}, {"00", 0}, {"7f", 127}};
    for (const auto& c : cases)
        EXPECT_EQ(ConHexByteToInt(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_TRUE(sink().shown.empty());
}

// The result 0 is also what "00" gives, so only the message tells a wrong length from a real zero.
TEST_F(Text, ConHexByteToIntOfAnotherLengthShowsItsMessage)
{
    for (const char* text : {"F", "", "FFF"}) {
        // Cleared for each text, because the check below expects exactly one message.
        sink().Reset();
        EXPECT_EQ(ConHexByteToInt(QString::fromLatin1(text)), 0);
        ASSERT_EQ(shownTexts(), QStringList{QStringLiteral("Data: %1 [ConHexByteToInt]").arg(QString::fromLatin1(text))});
        EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
    }
}

TEST_F(Text, StripRecordTakesTheLengthFromCharactersFiveAndSix)
{
    // The length counts bytes, two characters each: 03 takes the six characters AABBCC after it
    // and leaves DD out. A length of 00 gives an empty string.
    EXPECT_EQ(StripRecord(QStringLiteral("r2A:03AABBCCDD")), QStringLiteral("AABBCC"));
    EXPECT_EQ(StripRecord(QStringLiteral("r2A:00AABB")), QString());
    EXPECT_EQ(StripItemListRecord(QStringLiteral("0002AABBCC")), QStringLiteral("AABB"));
}

TEST_F(Text, DecimalSymbolReplacesOnlyTheFirstPoint)
{
    g_DecimalSymbol = QStringLiteral(",");
    EXPECT_EQ(ConvertDecimalNumberToNative(QStringLiteral("1.5")), QStringLiteral("1,5"));
    EXPECT_EQ(ConvertDecimalNumberToNative(QStringLiteral("1.5.6")), QStringLiteral("1,5.6"));
    EXPECT_EQ(ConvertDecimalNumberToNative(QString()), QString());
    EXPECT_DOUBLE_EQ(NativeTextToDouble(QStringLiteral("150,5")), 150.5);
    // With the point itself as the symbol, the replacement leaves the text as it was.
    g_DecimalSymbol = QStringLiteral(".");
    EXPECT_EQ(ConvertDecimalNumberToNative(QStringLiteral("1.5")), QStringLiteral("1.5"));
    // Before the locale is read nothing is dropped.
    g_DecimalSymbol.clear();
    EXPECT_EQ(ConvertDecimalNumberToNative(QStringLiteral("1.5")), QStringLiteral("1.5"));
    EXPECT_EQ(ConvertNativeNumberToDecimal(QStringLiteral("1,5")), QStringLiteral("1,5"));
}

TEST_F(Text, TheDecimalSymbolIsTheLocales)
{
    // The default locale is process-wide, so it is kept here and put back at the end; otherwise
    // later tests would run with the British one.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    SetDecimalSymbol();
    EXPECT_EQ(g_DecimalSymbol, QStringLiteral(","));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // The symbol is a stored copy that follows a locale change only when this is called again.
    SetDecimalSymbol();
    EXPECT_EQ(g_DecimalSymbol, QStringLiteral("."));
    QLocale::setDefault(before);
}

// The flag chooses the side: true fills on the left, false on the right. The length is a minimum,
// so a longer text is not cut, and an empty fill text leaves the input unchanged.
TEST_F(Text, PadString)
{
    EXPECT_EQ(PadString(QStringLiteral("7"), true, 3, QStringLiteral("0")), QStringLiteral("007"));
    EXPECT_EQ(PadString(QStringLiteral("ab"), false, 5, QStringLiteral(" ")), QStringLiteral("ab   "));
    EXPECT_EQ(PadString(QStringLiteral("abcdef"), false, 3, QStringLiteral(" ")), QStringLiteral("abcdef"));
    EXPECT_EQ(PadString(QStringLiteral("ab"), true, 5, QString()), QStringLiteral("ab"));
}

} // namespace
