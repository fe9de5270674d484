// The calibration items, the field checks and the low-level-expansion
// threshold.
#include "VeskoTestSupport.h"

#include "Globals.h"
#include "data/CalItem.h"
#include "data/DataFunc.h"
#include "data/LowLevelExpansion.h"
#include "func/ValidateFunc.h"
#include "platform/Error.h"

using namespace vesko;

namespace {

class CalItems : public veskotest::VeskoTest {
protected:
    void SetUp() override
    {
        VeskoTest::SetUp();
        // The tests compare the complete list of shown messages, so nothing from the base setup
        // may remain in it.
        sink().Reset();
    }
    // InitialiseItem picks the size and CreateItem then fills the item with zeros, so the order
    // matters. The size of the calibration item depends on g_CalDatabaseVersion, which a test must
    // therefore set before calling this.
    static app::clsItem made(int16_t number, bool largest = false)
    {
        app::clsItem item;
        item.InitialiseItem(number, largest);
        item.CreateItem();
        return item;
    }
};

TEST_F(CalItems, SizesByNumberVersionAndLargestFlag)
{
    struct Case {
        const char* version;
        bool largest;
        // Counted in hex digits, two to a byte: 404 digits are 202 bytes.
        qsizetype digits;
    };
    // The flag overrides the version: 0013 alone gives 360 digits, but with the flag it gets 404,
    // the same as version 0104.
    for (const Case& c : {Case{"0013", true, 404}, Case{"0013", false, 360}, Case{"0101", false, 400},
                          Case{"0104", false, 404}, Case{"0012", false, 352}}) {
        g_CalDatabaseVersion = QString::fromLatin1(c.version);
        // Comparing with a string of zeros checks the length and the initial content at once.
        EXPECT_EQ(made(kCalibrationItem, c.largest).strItem(), QString(c.digits, QLatin1Char('0'))) << c.version;
    }
    EXPECT_EQ(made(kIdentityItem).strItem().size(), 64);
    EXPECT_EQ(made(kBandItem).intItemRecordSize(), 6);
    app::clsItem unknown;
    // An unknown number is reported and leaves the size at 0; it does not throw.
    unknown.InitialiseItem(5);
    EXPECT_EQ(unknown.intItemSize(), 0);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("No item definition: 5")});
}

TEST_F(CalItems, SetByteAddsIntoZeroedFields)
{
    app::clsItem item = made(kBandItem);
    // The value 3 goes into byte 2 from bit 4 on, two bits wide: 3 * 16 = 48, or 0x30, found at
    // digits 4 and 5. Writing it again adds another 0x30, so a field has to be zero before it is
    // set.
    item.SetByte(QStringLiteral("3"), true, 2, 4, 2);
    EXPECT_EQ(item.strItem().mid(4, 2), QStringLiteral("30"));
    item.SetByte(QStringLiteral("3"), true, 2, 4, 2);
    EXPECT_EQ(item.strItem().mid(4, 2), QStringLiteral("60")) << "added, not replaced";
    EXPECT_TRUE(shownTexts().isEmpty());
    const QString before = item.strItem();
    // Three refusals, each with its own message and no change to the item: 4 needs three bits and
    // only two are given, byte 6 lies behind the last byte (5) of this item, and "abc" is no
    // number.
    item.SetByte(QStringLiteral("4"), true, 0, 0, 2);
    item.SetByte(QStringLiteral("1"), true, 6, 0, 8);
    item.SetByte(QStringLiteral("abc"), true, 0, 0, 8);
    EXPECT_EQ(item.strItem(), before);
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("Data will not fit in bits allocated. [Item.SetByte]"),
                                         QStringLiteral("No Data extracted from Stream. [Item.SetBtye]"),
                                         QStringLiteral("An error occurred in the SetByte Sub of clsItem.")}));
}

TEST_F(CalItems, GetByteSelectsCountTimesPosition)
{
    app::clsItem item = made(kBandItem);
    // Two digits to a byte, so byte 0 is 0x41, byte 1 is 0x0A, byte 2 is 0x08 and byte 3 is 0xFF.
    item.setStrItem(QStringLiteral("410A08FF0000"));
    // Unlike in SetByte, the last argument is not a plain bit count here: 7 acts as a mask, and
    // 0x0A & 7 is 2. An 8 in the calls below yields the full byte.
    EXPECT_EQ(item.GetByte(true, 1, 0, 7), QStringLiteral("2")) << "bits 0 to 2 of 0x0A";
    EXPECT_EQ(item.GetByte(true, 2, 3, 1), QStringLiteral("1"));
    EXPECT_EQ(item.GetByte(true, 3, 0, 8), QStringLiteral("255"));
    // With false as the first argument the byte is returned as a character: 0x41 is "A".
    EXPECT_EQ(item.GetByte(false, 0, 0, 8), QStringLiteral("A"));
    EXPECT_TRUE(shownTexts().isEmpty());
    // Bit positions run from 0 to 7, so 8 is refused. Both failures return an empty string, which
    // differs from the "0" of a field that is really zero.
    EXPECT_EQ(item.GetByte(true, 1, 8, 1), QString());
    EXPECT_EQ(item.GetByte(true, 6, 0, 8), QString()) << "past the end";
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("Invalid BitPos or Mask bits. [Item.GetByte]"),
                                         QStringLiteral("Data:  [ConHexByteToInt]")}));
}

TEST_F(CalItems, VersionBytesOnlyOnTheCalibrationItem)
{
    g_CalDatabaseVersion = QStringLiteral("0104");
    app::clsItem cal = made(kCalibrationItem);
    SetCalibrationDatabaseVersion(cal, QStringLiteral("104"), 0);
    // The version is padded to four digits and stored as character codes, one byte each: "104"
    // becomes 0104 and then 30 31 30 34.
    EXPECT_EQ(cal.strItem().left(8), QStringLiteral("30313034"));
    EXPECT_EQ(GetCalibrationDatabaseVersion(cal, 0), QStringLiteral("0104"));
    app::clsItem other = made(kCalibrationItem);
    // An empty version still leaves a usable one in the item, equal to the global set above.
    SetCalibrationDatabaseVersion(other, QString(), 0);
    EXPECT_EQ(GetCalibrationDatabaseVersion(other, 0), QStringLiteral("0104"));
    // Writing and reading must use the same offset; at 10 the version does not disturb the one at
    // 0.
    SetCalibrationDatabaseVersion(other, QStringLiteral("4"), 10);
    EXPECT_EQ(GetCalibrationDatabaseVersion(other, 10), QStringLiteral("0004"));
    app::clsItem identity = made(kIdentityItem);
    // On any other item the write must leave the zeros alone and the read must return an empty
    // string.
    SetCalibrationDatabaseVersion(identity, QStringLiteral("0104"), 0);
    EXPECT_EQ(identity.strItem(), QString(64, QLatin1Char('0')));
    EXPECT_EQ(GetCalibrationDatabaseVersion(identity, 0), QString());
}

TEST_F(CalItems, NumericRangeTakesFractionsAndRefusesNonNumbersWithTheRangeMessage)
{
    struct Case {
        const char* text;
        double lower, upper;
        // Zero switches the check for multiples off.
        int16_t multiple;
        bool valid;
        const char* message;
    };
    const char* range = "Please enter a value between 1 and 9.99";
    // Both bounds belong to the range, as 1 and 9.99 pass. The check for multiples works on the
    // value rounded half to even: 7.5 becomes 8 and 12.5 becomes 12, both multiples of 2. Rounding
    // halves upwards would make 13 of 12.5 and refuse it.
    for (const Case& c : {Case{"", 1.0, 9.99, 0, false, range}, Case{"abc", 1.0, 9.99, 0, false, range},
                          Case{"9.99", 1.0, 9.99, 0, true, nullptr}, Case{"1", 1.0, 9.99, 0, true, nullptr},
                          Case{"10", 1.0, 9.99, 0, false, range}, Case{"0.5", 1.0, 9.99, 0, false, range},
                          Case{"10", 0, 100, 5, true, nullptr},
                          Case{"12", 0, 100, 5, false, "Number must be a muliple of: 5"},
                          Case{"7.5", 0, 100, 2, true, nullptr}, Case{"12.5", 0, 100, 2, true, nullptr},
                          Case{"NONE", 0, 100, 0, false, "Please enter a value between 0 and 100"}}) {
        sink().Reset();
        EXPECT_EQ(ValidateNumericRange(QString::fromLatin1(c.text), c.lower, c.upper, c.multiple, true), c.valid)
            << c.text;
        EXPECT_EQ(shownTexts(), c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{}) << c.text;
        sink().Reset();
        // The last argument only decides whether a message appears; the verdict has to stay the
        // same.
        EXPECT_EQ(ValidateNumericRange(QString::fromLatin1(c.text), c.lower, c.upper, c.multiple, false), c.valid);
        EXPECT_TRUE(shownTexts().isEmpty());
    }
    EXPECT_TRUE(ValidateMeasuredDeviation(QStringLiteral("9.99"), false));
    EXPECT_TRUE(ValidateNumericRange(60.0, 45, 75, 0, false));
    // The decimal symbol affects the bound printed in the message, so 9.99 appears as 9,99.
    g_DecimalSymbol = QStringLiteral(",");
    sink().Reset();
    EXPECT_FALSE(ValidateMeasuredDeviation(QStringLiteral("abc"), true));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Please enter a value between 1 and 9,99")});
}

TEST_F(CalItems, CharacterCheck)
{
    const QString hex = QStringLiteral("0123456789ABCDEF");
    EXPECT_TRUE(ValidateCharacters(QStringLiteral("0A1F"), hex, true));
    // The set holds capitals only, so this passes because case is ignored.
    EXPECT_TRUE(ValidateCharacters(QStringLiteral("0a1f"), hex, true));
    EXPECT_FALSE(ValidateCharacters(QStringLiteral("0G00"), hex, false));
    EXPECT_FALSE(ValidateCharacters(QStringLiteral("NONE"), hex, false)) << "no exception for NONE";
    EXPECT_TRUE(shownTexts().isEmpty());
    // An empty field is refused with the same message as a wrong character.
    EXPECT_FALSE(ValidateCharacters(QString(), hex, true));
    EXPECT_FALSE(ValidateCharacters(QStringLiteral("00G0"), hex, true));
    const QString message = QStringLiteral("This field contains an invalid character. Valid characters are ") + hex;
    EXPECT_EQ(shownTexts(), (QStringList{message, message}));
}

TEST_F(CalItems, Log10AndTheThresholdModel)
{
    EXPECT_EQ(Log10(100), 2.0);
    // The exact comparison is intended: dividing the natural logarithms, ln(1000) / ln(10), falls
    // just below 3 in double precision. A library log10 returning exactly 3 would fail here and
    // could shift the thresholds derived from it.
    EXPECT_EQ(Log10(1000), 2.9999999999999996);
    EXPECT_THROW(Log10(0), plat::VbError);
    // The level depends on the global band code, so it must be set before each calculation.
    g_BandCode = QStringLiteral("H5");
    EXPECT_NEAR(CalculateLLELevel(128, 250), 0.0406001, 1e-7);
    struct Case {
        const char* band;
        int32_t volume;
        int threshold;
    };
    // An empty band gives the same result as H5. The threshold is capped at 32767, and the pairs
    // around the cap pin where it is reached: A4 at 237 is on it while G2 at 236 is still below. A
    // threshold of -1 marks the cases where only "below the cap" is checked.
    for (const Case& c : {Case{"H5", 128, 12611}, Case{"A4", 128, 15413}, Case{"H5", 1, 137}, Case{"A4", 1, 167},
                          Case{"A4", 237, 32767}, Case{"G2", 236, -1}, Case{"H6", 263, 32767}, Case{"L3", 262, -1},
                          Case{"H5", 256, 31097}, Case{"", 128, 12611}}) {
        g_BandCode = QString::fromLatin1(c.band);
        const int t = ConvertLevelToLLEThreshold(CalculateLLELevel(c.volume, 250));
        if (c.threshold < 0)
        {
            EXPECT_LT(t, 32767) << c.band << " " << c.volume;
        }
        else
            EXPECT_EQ(t, c.threshold) << c.band << " " << c.volume;
    }
}

TEST_F(CalItems, ThresholdBytesFromTheActualMaximumVolume)
{
    openDatabase();
    struct Case {
        const char* band;
        const char* volume;
        const char* high;
        const char* low;
    };
    // The threshold is split into a high and a low byte: 12611 = 49 * 256 + 67, and the cap 32767
    // = 127 * 256 + 255. A volume of zero or less gives zero for both.
    for (const Case& c : {Case{"H5", "128", "49", "67"}, Case{"A4", "128", "60", "53"},
                          Case{"A4", "255", "127", "255"}, Case{"H5", "0", "0", "0"}, Case{"H5", "-3", "0", "0"}}) {
        g_BandCode = QString::fromLatin1(c.band);
        SetStaticData(QStringLiteral("ActualMaxVolume"), QString::fromLatin1(c.volume));
        CalculateLLEThresholds();
        EXPECT_EQ(GetStaticData(QStringLiteral("M1_DSP_LLE_Threshold")), QString::fromLatin1(c.high)) << c.volume;
        EXPECT_EQ(GetStaticData(QStringLiteral("M2_DSP_LLE_Threshold")), QString::fromLatin1(c.low)) << c.volume;
    }
    SetStaticData(QStringLiteral("ActualMaxVolume"), QStringLiteral("X"));
    // A known old value makes it visible that the exception comes before the first write. Without
    // it, a half-finished update would go unnoticed.
    SetStaticData(QStringLiteral("M1_DSP_LLE_Threshold"), QStringLiteral("7"));
    EXPECT_THROW(CalculateLLEThresholds(), plat::VbError);
    EXPECT_EQ(GetStaticData(QStringLiteral("M1_DSP_LLE_Threshold")), QStringLiteral("7")) << "nothing written";
}

} // namespace
