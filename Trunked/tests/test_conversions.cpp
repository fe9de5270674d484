// The conversions of the shared procedures: numbers, hex, record lines,
// frequency texts, birdies, the synthesiser step, tone look-ups, bit texts
// and the serial number's check byte.
#include "RalunTestSupport.h"

#include "platform/Dao.h"
#include "platform/Error.h"

#include "common/ESNCheckByte.h"
#include "func/Conversions.h"
#include "data/DataFunc.h"
#include "data/ReferenceTables.h"
#include "func/PageFunc.h"
#include "testing/NumberForms.h"
#include "transforms/ChannelCoding.h"
#include <QLocale>
#include <QScopeGuard>

using namespace ralun;

namespace {
class Conversions : public raluntest::RalunTest {};
} // namespace

TEST_F(Conversions, FrequencyTextsTakeTheirUnit)
{
    const std::pair<const char*, const char*> cases[] = {
        {"450012500", "450.012500 MHz"}, {"851000000", "851.000 MHz"}, {"450125000", "450.125 MHz"},
        {"12500", "12.500 kHz"},         {"1000000000", "1.000 GHz"},  {"1000012000", "1.000012 GHz"},
        {"1000000001", "1.000000001 GHz"}, {"100", ""},
    };
    for (const auto& [hz, text] : cases)
        EXPECT_EQ(DisplayFrequency(QString::fromLatin1(hz)), QString::fromLatin1(text)) << hz;
}

TEST_F(Conversions, HexBytesCountBadDigitsAsZero)
{
    EXPECT_EQ(ConHexByteToInt("A5"), 165);
    EXPECT_EQ(ConHexByteToInt("a5"), 165);
    EXPECT_EQ(ConHexByteToInt("fE"), 254);
    EXPECT_EQ(ConHexByteToInt("G5"), 5);
    EXPECT_EQ(ConHexByteToInt("1g"), 16);
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(ConHexByteToInt("5"), 0);
    EXPECT_EQ(shownTexts(), QStringList{"Data : 5 [ConHexByteToInt]"});
}

TEST_F(Conversions, ShiftsAndBitFieldsOfNumbers)
{
    EXPECT_EQ(ShiftRight(-1, 1), -1);
    EXPECT_EQ(ShiftRight(255, 4), 15);
    EXPECT_EQ(ShiftLeft(3, 8), 768);
    struct Case {
        int32_t value;
        const char *low, *second, *bit16, *high;
    };
    for (const Case& c : {Case{131071, "255", "255", "1", "0"}, Case{131072, "0", "0", "0", "1"},
                          Case{64002, "2", "250", "0", "0"}}) {
        QString low, second, bit16, high;
        ConvertFreqToBits(c.value, low, second, bit16, high);
        EXPECT_EQ((QStringList{low, second, bit16, high}), (QStringList{c.low, c.second, c.bit16, c.high})) << c.value;
        EXPECT_EQ(ConvertBitsToFreq(low.toInt(), second.toInt(), bit16.toInt(), high.toInt()), QString::number(c.value));
    }
    EXPECT_TRUE(shownTexts().isEmpty());
    // Past a Long: reported, the empty text.
    EXPECT_EQ(ConvertBitsToFreq(0, 0, 0, 16384), QString());
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Common Functions - ConvertBitsToFreq]"));
}

TEST_F(Conversions, RecordLinesAndPadding)
{
    QString line = QStringLiteral("f0900020102F2");
    EXPECT_EQ(CheckForNewRecordFormat(line), "0900020102F2");
    QString capital = QStringLiteral("F0900020102F2");
    EXPECT_EQ(CheckForNewRecordFormat(capital), "0900020102F2");
    EXPECT_EQ(StripRecord("0900020102F2"), "0102");
    EXPECT_EQ(StripRecord("090000F7"), "");
    EXPECT_EQ(StripRecord("09000401"), "01"); // a line shorter than its length gives what it holds
    EXPECT_EQ(StripItemListRecord("0902ABCD"), "ABCD");
    EXPECT_EQ(PadString("7", true, 3, "0"), "007");
    EXPECT_EQ(PadString("1234", true, 3, "0"), "1234");
    EXPECT_EQ(PadString("ab", false, 4, "_"), "ab__");
}

TEST_F(Conversions, SynthesiserStepOfTheSpacing)
{
    struct Case {
        int32_t frequency, spacing;
        bool onStep;
    };
    const Case cases[] = {
        {400006250, 12500, true}, {400005000, 12500, false}, // 12.5 kHz: the 6250 Hz step
        {400002500, 7500, true},  {400001250, 7500, false},  // 7.5 kHz: 2500 Hz
        {400005000, 10000, true}, {400000000, 1000, false},  // 1 kHz: no common step
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCommonSynthStep(c.frequency, c.spacing), c.onStep) << c.frequency << " " << c.spacing;
}

TEST_F(Conversions, BirdiesOfBothTests)
{
    LoadBandTable();
    g_BandIndex = 6;
    EXPECT_TRUE(QELBirdieCalculation("851.5"));
    g_BandIndex = 1;
    EXPECT_TRUE(QELBirdieCalculation("851.5"));
    EXPECT_FALSE(BirdieCalculation("0"));
    g_BandIndex = 6;
    EXPECT_TRUE(BirdieCalculation("409.6"));   // 800 × 0.512 MHz
    EXPECT_FALSE(BirdieCalculation("409.85")); // 605 ppm away
    EXPECT_TRUE(QELBirdieCalculation("403.2124")); // 200 × 2.016062 MHz
    EXPECT_FALSE(QELBirdieCalculation("403.5"));
}

// The earlier radio's three known birdies are birdies as the tables of a
// user whose decimal symbol is a comma hold them, as they are for one whose
// symbol is a point.
TEST_F(Conversions, TheKnownQelBirdiesInTheUsersDecimalSymbol)
{
    LoadBandTable();
    g_BandIndex = 6;
    const kvtest::UserLocale german(QLocale(QLocale::German, QLocale::Germany));
    SetDecimalSymbol(); // as the start does
    const auto symbol = qScopeGuard([] { g_DecimalSymbol.clear(); });
    for (const char* known : {"851,5", "859,565", "867,625", "851.5", "859.565", "867.625"}) {
        sink().Reset();
        EXPECT_TRUE(QELBirdieCalculation(QString::fromLatin1(known))) << known;
        EXPECT_EQ(shownTexts(), QStringList{}) << known;
    }
    EXPECT_FALSE(QELBirdieCalculation("403,5"));
}

// The birdie map tests each channel's frequency without making its text:
// the answer is the text form's, on the edges of the 45 ppm window too.
TEST_F(Conversions, BirdieOfAFrequencyIsTheBirdieOfItsText)
{
    LoadBandTable();
    g_BandIndex = 6;
    const double reference = 0.512;
    const double edge = 800 * reference * 45e-6;
    int birdies = 0;
    for (const double f : {0.0, 409.6, 409.85, 409.6 + edge, 409.6 - edge, 409.6 + edge * 0.999999, 409.6 + edge * 1.000001}) {
        EXPECT_EQ(BirdieCalculation(f), BirdieCalculation(QLocale().toString(f, 'g', 15))) << f;
    }
    for (int c = 0; c < 1024; ++c) {
        const double f = 403.0 + c * 12.5 / 1000;
        const bool birdie = BirdieCalculation(f);
        EXPECT_EQ(birdie, BirdieCalculation(QLocale().toString(f, 'g', 15))) << f;
        birdies += birdie ? 1 : 0;
    }
    EXPECT_GT(birdies, 0);
}

TEST_F(Conversions, BitTexts)
{
    EXPECT_EQ(BitStringToByte("101"), 5);
    EXPECT_EQ(ByteToBitString(5), "00000101");
    EXPECT_EQ(BitStringToByte("10000002"), 128); // another digit leaves the bit clear
    EXPECT_THROW(BitStringToByte("1x"), plat::VbError);
    for (int b : {0, 1, 127, 128, 255})
        EXPECT_EQ(BitStringToByte(ByteToBitString(static_cast<uint8_t>(b))), b);
}

TEST_F(Conversions, CheckByteDependsOnEveryInputAndNotOnHigherSerialBits)
{
    const uint8_t base = CalcESNCheckByte(4, 0, 10000000);
    EXPECT_EQ(base, app::CalcESNCheckByte(4, 0, 10000000));
    EXPECT_NE(base, CalcESNCheckByte(5, 0, 10000000));
    EXPECT_NE(base, CalcESNCheckByte(4, 1, 10000000));
    EXPECT_NE(base, CalcESNCheckByte(4, 0, 10000001));
    // Only the serial number's bits 23 to 0 are in the block.
    EXPECT_EQ(CalcESNCheckByte(4, 0, 0x123456), CalcESNCheckByte(4, 0, 0x7F123456));
    // The all-zero block gives the final step alone.
    EXPECT_EQ(CalcESNCheckByte(0, 0, 0), app::kESNCheckFinal);
}

TEST_F(Conversions, ToneLookUps)
{
    openDatabase();
    EXPECT_EQ(LookupQELCTCSSTxTone("32512"), "NONE");
    EXPECT_EQ(LookupQELCTCSSTxTone("7F00"), "NONE");
    EXPECT_EQ(LookupSubAudibleTone("7F00"), "NONE");
    EXPECT_EQ(LookupQELCTCSSRxTone("127"), "NONE");
    EXPECT_FALSE(g_ErrorLogged);

    // A code of the radio's table and back.
    g_rsCTCSS_DCS->MoveFirst();
    g_rsCTCSS_DCS->MoveNext();
    const QString code = g_rsCTCSS_DCS->Field("DCS_CTCSSValue").toString();
    const QString tone = g_rsCTCSS_DCS->Field("DCS_CTCSSTone").toString();
    EXPECT_EQ(LookupSubAudibleTone(code), tone);
    EXPECT_EQ(LookupSubAudibleValue(tone), code);
    EXPECT_EQ(LookupSubAudibleValue("no such tone"), "");
    EXPECT_EQ(LookupQELCTCSSRxValue("no such tone"), "ERROR");
    EXPECT_EQ(LookUpCTCSSTxValue("no such tone"), "ERROR");
    EXPECT_FALSE(g_ErrorLogged);

    // A code no table knows: one entry in the log, NONE.
    EXPECT_EQ(LookupSubAudibleTone("9999"), "NONE");
    EXPECT_EQ(g_ErrorLog.count("CTCSS Rx"), 1);
    EXPECT_EQ(LookupQELCTCSSTxTone("9999"), "NONE");
    EXPECT_EQ(g_ErrorLog.count("CTCSS Tx"), 1);
    EXPECT_TRUE(shownTexts().isEmpty());
}

// Every tone of the radio's table travels through the channel items' three
// bytes and comes back as itself: CTCSS codes are numbers, DCS codes six
// hex digits that leave bit 7 of their first byte to the DCS flag.
TEST_F(Conversions, EveryToneOfTheTableSurvivesTheChannelItems)
{
    openDatabase();
    int tones = 0;
    for (g_rsCTCSS_DCS->MoveFirst(); !g_rsCTCSS_DCS->Eof(); g_rsCTCSS_DCS->MoveNext()) {
        const QString tone = g_rsCTCSS_DCS->Field("DCS_CTCSSTone").toString();
        const QString code = g_rsCTCSS_DCS->Field("DCS_CTCSSValue").toString();
        const QString shown = tone == "NONE" ? LookupSubAudibleTone("7F00") : tone;
        app::clsItem item;
        item.InitialiseItem(42);
        item.CreateItem();
        channel::WriteToneCode(item, shown, 0);
        EXPECT_TRUE(shownTexts().isEmpty()) << tone.toStdString() << " " << code.toStdString();
        EXPECT_EQ(channel::ReadToneCode(item, 0), shown) << code.toStdString();
        if (tone.startsWith('D')) {
            EXPECT_EQ(item.GetByte(true, 0, 7, 1), "1") << tone.toStdString();
        }
        ++tones;
    }
    EXPECT_GT(tones, 80);
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
}

TEST_F(Conversions, FirstChannelBlockLiesInTheBand)
{
    openDatabase();
    LoadBandTable();
    g_BandIndex = 6;
    SetTrunkedFrequenciesInBand(); // no first row: reported
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Common Functions - SetTrunkedFrequenciesInBand]"));
    g_rsTrunkedChannelBlocks->AddNew();
    g_rsTrunkedChannelBlocks->SetField("ChanStart", "1");
    g_rsTrunkedChannelBlocks->Update();
    SetTrunkedFrequenciesInBand();
    g_rsTrunkedChannelBlocks->MoveFirst();
    EXPECT_EQ(g_rsTrunkedChannelBlocks->Field("RxFreq").toString(), "400");
    EXPECT_EQ(g_rsTrunkedChannelBlocks->Field("TxFreq").toString(), "412.8");
}
