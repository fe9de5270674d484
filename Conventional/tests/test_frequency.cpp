// Frequency tests and conversions, the tone codes, the distress rule and the
// channel field validators.
#include "test_recorditems.h"

#include "validation/ChannelValidators.h"
#include "validation/Validators.h"

#include <cmath>
#include <cstring>
#include <random>

using namespace mavek;

namespace {

// Checks how frequency texts are parsed, judged and converted, and which channel, tone, PIN and
// label inputs are accepted or refused. Global state steers the results: the band chosen with
// UseBand, g_FactoryMode, g_DecimalSymbol, g_RadioModel and g_Bandwidth, so a test that needs
// other values sets them before the call. Validators are judged by the returned bool and by the
// messages gathered in sink(), which pile up until Reset(). The test() helper keeps the
// out-of-band flag of the latest TestFreqRange call in the fixture, so a case can check it beside
// the result.
class Frequency : public mavektest::RecordItemsTest {
protected:
    bool test(const QString& f, int direction = 2)
    {
        bool show = true;
        // Cleared before the call, so a true seen afterwards comes from this call and not from the
        // case before it.
        outOfBand = false;
        return TestFreqRange(f, direction, show, outOfBand);
    }
    bool outOfBand = false;
};

// Result, message and flag are checked together because they vary independently. In H5, 398 and
// 474 lie outside 400 to 470 but within the margin: accepted with a warning, flag clear.
// 474.00625, one 6.25 kHz step further, is refused with the flag set. Factory mode turns the
// refusal of 395 into a warning but still sets the flag. The direction selects the range: on K6,
// 810 passes for 1 and fails for 2.
TEST_F(Frequency, BandAndStepTest)
{
    // 450.0025 MHz is 450002500 Hz, which is 72000.4 steps of 6.25 kHz and 90000.5 steps of 5 kHz,
    // so H5 refuses it. The step rule depends on band and frequency: 150.0025 passes on B1, and on
    // C0 173.0025 gets just a band warning while 226.0025 is refused for its step.
    const QString stepBoth = "The Frequency %1 is not divisable by 6.25kHz or 5kHz. Please enter a valid Frequency.";
    const QString rangeCustomer = "%1 is not a valid frequency. The range for this band is between %2 and %3";
    const QString warning = "Warning %1 is outside the band limits. The range for this band is between %2 and %3";
    const struct {
        const char* band;
        int16_t index;
        bool factory;
        const char* frequency;
        int direction;
        bool result;
        QString message;
        bool outOfBand;
    } cases[] = {
        {"B1", 2, false, "0", 2, true, "", false},
        {"B1", 2, false, "0.0", 2, true, "", false},
        // No number is refused in both modes.
        {"B1", 2, false, "", 2, false, " : is not a valid frequency.", false},
        {"B1", 2, true, "", 2, false, " : is not a valid frequency.", false},
        {"B1", 2, true, "abc", 2, false, "abc : is not a valid frequency.", false},
        {"B1", 2, false, "150.0025", 2, true, "", false},
        {"H5", 6, false, "450.0025", 2, false, stepBoth.arg("450.0025"), false},
        {"H5", 6, true, "450.0025", 2, false, stepBoth.arg("450.0025"), false},
        {"C0", 3, false, "173.0025", 2, true, warning.arg("173.0025", "174.00000", "225.00000"), false},
        {"C0", 3, false, "226.0025", 2, false, stepBoth.arg("226.0025"), false},
        {"H5", 6, false, "398.0000", 2, true, warning.arg("398.0000", "400.00000", "470.00000"), false},
        {"H5", 6, false, "395.0000", 2, false, rangeCustomer.arg("395.0000", "400.00000", "470.00000"), true},
        {"H5", 6, true, "395.0000", 2, true, warning.arg("395.0000", "400.00000", "470.00000"), true},
        {"H5", 6, false, "474.00625", 2, false, rangeCustomer.arg("474.00625", "400.00000", "470.00000"), true},
        {"H5", 6, false, "474", 2, true, warning.arg("474", "400.00000", "470.00000"), false},
        {"K6", 8, false, "810", 1, true, "", false},
        {"K6", 8, false, "810", 2, false, rangeCustomer.arg("810", "851.00000", "870.00000"), true},
        {"A4", 1, false, "66.00625", 2, true, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.band) + " " + c.frequency + (c.factory ? " factory" : ""));
        UseBand(c.band, c.index);
        g_FactoryMode = c.factory;
        // shownTexts() returns whatever has gathered since the last reset; without this a case
        // would also see the messages of the cases before it.
        sink().Reset();
        EXPECT_EQ(test(c.frequency, c.direction), c.result);
        EXPECT_EQ(outOfBand, c.outOfBand);
        EXPECT_EQ(shownTexts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        // The shared message text holds the last message.
        EXPECT_EQ(g_MessageText.left(c.message.size()), c.message);
        // For a case without a message the comparison above looks at left(0) and passes whatever
        // the text holds, so this line is what catches a stale message left in g_MessageText.
        EXPECT_EQ(g_MessageText.trimmed().isEmpty(), c.message.isEmpty());
    }
}

// On B1 the hertz text has nine digits and comes back with five decimals, so 155012500 gives
// 155.01250. On A4 it has eight digits and keeps six decimals, so 66006250 gives 66.006250. The
// unknown band code Z9 gives an empty text. While the decimal symbol is a comma, input with a
// point is still read, but output is written with the comma.
TEST_F(Frequency, HertzTexts)
{
    EXPECT_EQ(PadChannelFreq("136.0125"), "136012500");
    EXPECT_EQ(PadChannelFreq("136"), "136000000");
    EXPECT_EQ(UnPadChannelFreq("155012500"), "155.01250");
    EXPECT_EQ(GetIfOffset(), -21400000);
    g_DecimalSymbol = ",";
    EXPECT_EQ(PadChannelFreq("136,0125"), "136012500");
    EXPECT_EQ(PadChannelFreq("136.0125"), "136012500");
    EXPECT_EQ(UnPadChannelFreq("136012500"), "136,01250");
    g_DecimalSymbol = ".";
    UseBand("A4", 1);
    EXPECT_EQ(PadChannelFreq("88"), "88000000");
    EXPECT_EQ(UnPadChannelFreq("66006250"), "66.006250");
    EXPECT_EQ(GetIfOffset(), 21400000);
    UseBand("Z9", 6);
    EXPECT_EQ(UnPadChannelFreq("155012500"), "");
    UseBand("L3", 9);
    EXPECT_EQ(GetIfOffset(), -45100000);
    // A band index outside the table is a reported failure.
    UseBand("B1", 12);
    EXPECT_EQ(GetIfOffset(), 0);
    // The 13 characters compared are just the function's tag at the end of the message; the error
    // text before it is left open.
    EXPECT_EQ(shownTexts().value(0).right(13), "[GetIfOffset]");
}

// A frequency is read once for its band and once for the distress ranges:
// the same text or value read again under another decimal symbol or band
// is read anew.
TEST_F(Frequency, TheSameTextReadsAnewUnderAnotherSymbolOrBand)
{
    g_DecimalSymbol = ".";
    EXPECT_EQ(LocaleNumber("136,0125"), std::nullopt);
    g_DecimalSymbol = ",";
    EXPECT_EQ(LocaleNumber("136,0125"), 136.0125);
    // The repeated call must give the same number as the first, whether or not a kept result
    // answers it.
    EXPECT_EQ(LocaleNumber("136,0125"), 136.0125);
    EXPECT_EQ(NormalisedHertz(136.0125), 136012500);
    g_DecimalSymbol = ".";
    // A text that was a number a moment ago must be refused again, so a kept result may be reused
    // only while the decimal symbol is the same.
    EXPECT_EQ(LocaleNumber("136,0125"), std::nullopt);
    EXPECT_EQ(NormalisedHertz(136.0125), 136012500);
    UseBand("A4", 1);
    EXPECT_EQ(NormalisedHertz(136.0125), 13601250); // eight digits in this band
    UseBand("B1", 2);
    // Going back to B1 must bring the nine digits back; a result kept by value alone would still
    // answer 13601250.
    EXPECT_EQ(NormalisedHertz(136.0125), 136012500);
}

TEST_F(Frequency, AFrequencyTextReadsAsTheDoubleItNames)
{
    // Every text reads as QString::toDouble reads it (bit for bit), plain
    // digits with a point as well as any other finite number; no number is
    // none.
    g_DecimalSymbol = ".";
    // A failed ASSERT leaves just this lambda, so the remaining texts are still tried. The
    // expected value is taken from the trimmed text, which makes " 136.0125 " a number. Comparing
    // bytes is stricter than ==, which would let -0.0 pass for 0.0.
    const auto same = [](const QString& text) {
        bool ok = false;
        const double expected = text.trimmed().toDouble(&ok);
        ok = ok && std::isfinite(expected); // infinity and NaN are no frequency
        const std::optional<double> read = LocaleNumber(text);
        ASSERT_EQ(read.has_value(), ok) << qPrintable(text);
        if (ok) {
            EXPECT_EQ(std::memcmp(&*read, &expected, sizeof expected), 0)
                << qPrintable(text) << ": " << *read << " != " << expected;
        }
    };
    // The long texts sit on both sides of 15 digits. An integer of up to 15 digits is below 2^53
    // and therefore exact in a double, and so is the power of ten it is divided by, which makes a
    // single division round correctly. 9999999999999999 has 16 digits and is past that limit.
    for (const char* text :
         {"136.0125", "0", "0.0", "000136.5", "1.", ".5", "-5.5", "+5.5", "1e3", "1.5e-3", " 136.0125 ", "136..0",
          "1.2.3", "12a", "0.1", "0.3", "999999999999999", "9999999999999999", "123456789.012345",
          "123456789.0123456", "0.000000000000001", "0.0000000000000001", "1234567890123.45", "inf", "nan", "",
          "."})
        same(QString::fromLatin1(text));
    // Plain digit texts of every length up to and past the 15 digits read
    // at once, the point anywhere among them.
    std::mt19937 random(4700);
    // The generator has a fixed seed and its raw output is used with %, so each run tries the same
    // 20000 texts and a failure can be repeated.
    for (int n = 0; n < 20000; ++n) {
        const int digits = 1 + int(random() % 18);
        QString text;
        for (int d = 0; d < digits; ++d)
            text += QChar(u'0' + char16_t(random() % 10));
        // The position runs from 0 to digits, and both ends leave the text without a point, so
        // whole numbers are covered as well. With seven digits "1360125" and position 3 the text
        // becomes "136.0125".
        const int point = int(random() % (digits + 1));
        if (point > 0 && point < digits)
            text.insert(point, QLatin1Char('.'));
        same(text);
    }
}

TEST_F(Frequency, ToneCodesOfTheRadio)
{
    // NONE first, the 39 standard CTCSS tones 0 to 38, then the others,
    // then the DCS codes.
    const char* const standard[39] = {
        "C67.0",  "C69.3",  "C71.9",  "C74.4",  "C77.0",  "C79.7",  "C82.5",  "C85.4",  "C88.5",  "C91.5",
        "C94.8",  "C97.4",  "C100.0", "C103.5", "C107.2", "C110.9", "C114.8", "C118.8", "C123.0", "C127.3",
        "C131.8", "C136.5", "C141.3", "C146.2", "C151.4", "C156.7", "C162.2", "C167.9", "C173.8", "C179.9",
        "C186.2", "C192.8", "C203.5", "C210.7", "C218.1", "C225.7", "C233.6", "C241.8", "C250.3"};
    const char* const further[11] = {"C159.8", "C165.5", "C171.3", "C177.3", "C183.5", "C189.9",
                                     "C196.6", "C199.5", "C206.5", "C229.1", "C254.1"};
    // NONE, 39 standard tones and 11 further ones make 51. The count is not the range of the
    // codes: NONE has code 127 while the tones start at 0.
    EXPECT_EQ(g_CTCSSCount, 51);
    EXPECT_EQ(LookUpCTCSS_DCSIndex("NONE", "C"), "127");
    for (int i = 0; i < 39; ++i) {
        EXPECT_EQ(LookUpCTCSS_DCSIndex(standard[i], "C"), QString::number(i)) << standard[i];
        EXPECT_EQ(LookUpCTCSS_DCSValue(QString::number(i), "C"), standard[i]);
    }
    // The further tones continue the numbering where the standard ones stop: C159.8 is 39 and
    // C254.1 is 49. Both directions are checked, so a swapped pair in the table fails.
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(LookUpCTCSS_DCSIndex(further[i], "C"), QString::number(39 + i)) << further[i];
        EXPECT_EQ(LookUpCTCSS_DCSValue(QString::number(39 + i), "C"), further[i]);
    }
    // DCS codes count from 0 again, independently of the tones, and lower case is accepted. D754
    // has the highest code, 103, which is why 104 is an error below.
    EXPECT_EQ(LookUpCTCSS_DCSIndex("d023", "D"), "0");
    EXPECT_EQ(LookUpCTCSS_DCSIndex("D754", "D"), "103");
    // A code both kinds use gives the tone of the kind asked for; a code the
    // kind has not is an error.
    EXPECT_EQ(LookUpCTCSS_DCSValue("5", "C"), "C79.7");
    EXPECT_EQ(LookUpCTCSS_DCSValue("5", "D"), "D036");
    EXPECT_EQ(LookUpCTCSS_DCSValue("60", "C"), "ERROR");
    EXPECT_EQ(LookUpCTCSS_DCSValue("104", "D"), "ERROR");
    // An unknown tone gives 127, the same as NONE, so the index lookup alone cannot tell them
    // apart. The value lookup answers an unknown code with ERROR instead.
    EXPECT_EQ(LookUpCTCSS_DCSIndex("C1.0", "C"), "127");
}

TEST_F(Frequency, BirdieTests)
{
    EXPECT_TRUE(BirdieCalculation("153.6"));
    EXPECT_TRUE(BirdieCalculation("153.605")); // 33 ppm off
    EXPECT_FALSE(BirdieCalculation("153.61")); // 65 ppm off
    // Zero and an empty text are plain negatives; the last line of the test makes sure that they
    // raise no message either.
    EXPECT_FALSE(BirdieCalculation("0"));
    EXPECT_FALSE(BirdieCalculation(""));
    UseBand("K6", 8);
    EXPECT_TRUE(QELBirdieCalculation("851.5"));
    EXPECT_FALSE(QELBirdieCalculation("851.0125"));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

// The MSB and LSB functions return the two halves of one 16-bit word and must be called with the
// same arguments. For 7674 the lower word is 0xEB01 and the upper 0xEB00, so they differ by one;
// for 5175 with true the lower word is 0xED1F.
TEST_F(Frequency, TwoToneSignalProcessorBytes)
{
    EXPECT_EQ(bytConvTwoToneFreqLowerToDSP_MSB("7674", false), 0xEB);
    EXPECT_EQ(bytConvTwoToneFreqLowerToDSP_LSB("7674", false), 0x01);
    EXPECT_EQ(bytConvTwoToneFreqUpperToDSP_MSB("7674", false), 0xEB);
    EXPECT_EQ(bytConvTwoToneFreqUpperToDSP_LSB("7674", false), 0x00);
    EXPECT_EQ(bytConvTwoToneFreqLowerToDSP_MSB("5175", true), 0xED);
    EXPECT_EQ(bytConvTwoToneFreqLowerToDSP_LSB("5175", true), 0x1F);
    // Far outside the 16-bit range: an overflow, reported, 0.
    EXPECT_EQ(bytConvTwoToneFreqLowerToDSP_MSB("900000", false), 0);
    // value(0) yields an empty text if nothing was reported, so a missing message fails the
    // comparison instead of indexing an empty list.
    EXPECT_EQ(shownTexts().value(0), "Error: 6 Overflow [bytConvTwoToneFreqLowerToDSP_MSB Function]");
}

// The range ends belong to the ranges: 156.425, 157.175, 242.995 and 406.1 are classed, while
// 157.17501, 243.00501 and 406.10001 are not. 156.4249999 must stay 0, although rounding to five
// decimals would turn it into 156.42500 and class 1.
TEST_F(Frequency, DistressClasses)
{
    const struct {
        const char* frequency;
        int32_t cls;
    } cases[] = {
        {"156.425", 1},  {"157.175", 1},    {"156.42499", 0}, {"157.17501", 0}, {"156.4249999", 0},
        {"156.80000", 1}, {"156.8", 1},     {"243", 2},       {"242.995", 2},   {"243.00501", 0},
        {"406", 2},      {"406.1", 2},      {"406.10001", 0}, {"155.0125", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckDistressFrequency(c.frequency, false), c.cls) << c.frequency;
    EXPECT_TRUE(sink().shown.empty());

    CheckDistressFrequency("156.8", true);
    CheckDistressFrequency("243", true);
    CheckDistressFrequency("155.0125", true);
    // Three calls but two messages, since 155.0125 has class 0. The size is asserted because the
    // lines below index the list.
    ASSERT_EQ(sink().shown.size(), 2u);
    EXPECT_TRUE(shownTexts()[0].startsWith("The frequency '156.80000' falls in the range 156.8 MHz"));
    EXPECT_TRUE(shownTexts()[0].contains(".\rDo not program"));
    EXPECT_TRUE(shownTexts()[1].startsWith("The frequency '243.00000' falls within one of the ranges"));
    EXPECT_EQ(sink().shown[0].title, "Distress and Safety Frequencies");
}

// Class 2 blocks transmitting but not receiving, and class 1 blocks neither here. The class is
// handed back even when the frequency is refused. Presetting cls to -1 or 7, which are not
// classes, shows whether the call wrote it.
TEST_F(Frequency, ChannelFrequencyValidators)
{
    UseBand("D1", 4);
    bool outOfBand = false;
    int32_t cls = -1;
    EXPECT_FALSE(ValidateTxFrequency("243.000", 1, false, outOfBand, cls));
    EXPECT_EQ(cls, 2);
    cls = -1;
    EXPECT_TRUE(ValidateRxFrequency("243.000", 2, false, outOfBand, cls));
    EXPECT_EQ(cls, 2);
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_FALSE(ValidateTxFrequency("243.000", 1, true, outOfBand, cls));
    EXPECT_EQ(sink().shown.size(), 1u);
    UseBand("B1", 2);
    EXPECT_TRUE(ValidateTxFrequency("156.8", 1, false, outOfBand, cls));
    EXPECT_EQ(cls, 1);
    // A failed band check leaves the class as it was.
    cls = 7;
    EXPECT_FALSE(ValidateRxFrequency("abc", 2, false, outOfBand, cls));
    EXPECT_EQ(cls, 7);
}

// Just the refused half of a channel becomes 0; the other half and a stored 0 stay. With H5,
// 480.0125 is past the margin and 395 is out of band. The walk runs in factory mode, where
// TestFreqRange accepts 395 with a warning, yet 395 is still reset, and without a message.
TEST_F(Frequency, BandChangeResetsWhatTheNewBandRefuses)
{
    UseBand("H5", 6);
    AddRow(g_rsChannel, Channel(1, "A", "450.0125", "480.0125")); // transmit past the margin
    AddRow(g_rsChannel, Channel(2, "B", "0", "0"));
    AddRow(g_rsChannel, Channel(3, "C", "395", "450"));           // receive out of band
    const auto run = [&](bool factory) {
        g_FactoryMode = factory;
        EXPECT_TRUE(ResetInvalidChannelFrequencies("H5"));
        QStringList out;
        for (const QVariantMap& r : RowsOf("SELECT * FROM ChannelTable"))
            out << r.value("RxFreq").toString() + "/" + r.value("TxFreq").toString();
        return out;
    };
    EXPECT_EQ(run(true), (QStringList{"450.0125/0", "0/0", "0/450"}));
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(Frequency, ChannelFieldValidators)
{
    TagIdent(1, 1);
    TagIdent(2, 2);
    EXPECT_TRUE(ValidateChannelIdent("5", true, true));
    // Nothing tags 5 before the accepted call above, whose last argument is true. With 1, 2 and 5
    // taken, the next free ident in the messages below is 3.
    EXPECT_TRUE(IsAChannelIdent(5));
    EXPECT_FALSE(ValidateChannelIdent("2", true, false));
    EXPECT_FALSE(ValidateChannelIdent("0", true, false));
    EXPECT_FALSE(ValidateChannelIdent("510", true, false));
    EXPECT_FALSE(ValidateChannelIdent("abc", true, false));
    EXPECT_FALSE(ValidateChannelIdent("", false, false));
    EXPECT_EQ(shownTexts(), (QStringList{"Ident 2 is already in use. The next available Ident is :3",
                                         "A valid Ident is a number between 1 and 509",
                                         "A valid Ident is a number between 1 and 509",
                                         "abc : is not a valid Ident. The next valid Ident is 3"}));

    // A blank name depends on the model: 14 takes it, 15 does not. A name already used in another
    // case, "base" against "BASE", is reported but still accepted, and "B~" is refused silently
    // because its second argument is false.
    sink().Reset();
    g_RadioModel = 14;
    EXPECT_TRUE(ValidateChannelName("  ", true, g_rsChannel.get()));
    g_RadioModel = 15;
    EXPECT_FALSE(ValidateChannelName("  ", true, g_rsChannel.get()));
    AddRow(g_rsChannel, Channel(1, "BASE"));
    EXPECT_TRUE(ValidateChannelName("base", true, g_rsChannel.get()));
    EXPECT_TRUE(ValidateChannelName("base", false, g_rsChannel.get()));
    EXPECT_FALSE(ValidateChannelName("B~", false, g_rsChannel.get()));
    EXPECT_EQ(shownTexts(), (QStringList{"The Channel name can not be blank for this model of radio.",
                                         "The Channel Name has already been used."}));

    sink().Reset();
    // The same deviation code is judged against the bandwidth: 3 is refused at 1 and accepted at
    // 2.
    g_Bandwidth = 1;
    EXPECT_FALSE(ValidateTxDeviation("3", false));
    EXPECT_TRUE(ValidateTxDeviation("1", false));
    g_Bandwidth = 2;
    EXPECT_TRUE(ValidateTxDeviation("3", true));

    AddRow(g_rsNetwork, {{"NetworkID", 4}});
    EXPECT_TRUE(IsNetworkIDValid("", true));
    EXPECT_TRUE(IsNetworkIDValid("NONE", true));
    EXPECT_TRUE(IsNetworkIDValid("4", true));
    EXPECT_FALSE(IsNetworkIDValid("5", true));

    // The ID must belong to an ident in use and must not be in the birdie table yet: 1 is already
    // there, 7 is not in use and "x" is no number.
    AddRow(g_rsBirdieChannel, {{"BirdieChannelID", 1}});
    EXPECT_FALSE(ValidateBirdieChannelID("1", *g_rsBirdieChannel));
    EXPECT_TRUE(ValidateBirdieChannelID("2", *g_rsBirdieChannel)); // a scan group's ident is in use
    EXPECT_FALSE(ValidateBirdieChannelID("7", *g_rsBirdieChannel));
    EXPECT_FALSE(ValidateBirdieChannelID("x", *g_rsBirdieChannel));
    EXPECT_EQ(shownTexts(), (QStringList{"Not a valid Network ID", "Birdie Channel ID must be unique.",
                                         "Not a valid Channel ID.", "Not a valid Channel ID."}));
}

// Text that is no whole number is refused silently even when messages are on; a number out of
// range gets the range message. That is why the sink is checked between the two groups.
TEST_F(Frequency, IdentityPinAndDtmfValidators)
{
    for (const char* ok : {"NONE", "0", "99999", "00042"})
        EXPECT_TRUE(ValidateUserSecurityPIN(ok, true)) << ok;
    for (const char* bad : {"12.5", "abc"})
        EXPECT_FALSE(ValidateUserSecurityPIN(bad, true)) << bad;
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_FALSE(ValidateUserSecurityPIN("100000", true));
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 0 and 99999"});

    sink().Reset();
    // 16777215 is 2^24 - 1, so the next value no longer fits 24 bits. It is tried with messages
    // off, which leaves the one message of "0".
    for (const char* ok : {"SET", "not set", "1", "16777215"})
        EXPECT_TRUE(ValidateESSN(ok, true)) << ok;
    EXPECT_FALSE(ValidateESSN("0", true));
    EXPECT_FALSE(ValidateESSN("16777216", false));
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 1 and 16777215"});

    sink().Reset();
    EXPECT_TRUE(ValidateDTMFPreset("12*#A", true));
    EXPECT_TRUE(ValidateDTMFPreset("abcd", true));
    // Three refusals give two messages: the empty text is refused without one, unlike a text of
    // spaces.
    EXPECT_FALSE(ValidateDTMFPreset("", true));
    EXPECT_FALSE(ValidateDTMFPreset("   ", true));
    EXPECT_FALSE(ValidateDTMFPreset("E", true));
    EXPECT_EQ(shownTexts(), (QStringList{"The DTMF Preset cannot be just spaces.",
                                         "This field contains an invalid character. Valid characters are 0123456789ABCD*#"}));

    sink().Reset();
    EXPECT_FALSE(ValidateMDC1200Label("A@", false));
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_FALSE(ValidatePresetLabel("A@", true));
    EXPECT_EQ(sink().shown.size(), 1u);
}

} // namespace
