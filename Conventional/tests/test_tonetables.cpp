// The selcall tone tables (standard sets, frequency order, headers, the
// user-defined tone table) and the tone codes and look-ups over them.
#include "test_workingdb.h"

#include "data/DefaultData.h"
#include "data/DataFunc.h"
#include "func/SelcallTones.h"
#include "platform/Error.h"
#include "func/ToneTables.h"

using namespace mavek;

namespace {

// Pins the contents of the selcall tone tables and the results of the functions that read them.
// The fixture fills the global tables before each test; the tests then compare table cells
// directly and through the look-up functions, which must agree. Messages raised by a look-up
// collect in the sink, and taken() reads and empties it, so a test can tie a message to the calls
// just made. The default user tone set is checked under a second fixture, because it is read back
// from static data.
class ToneTables : public mavektest::MavekTest {
protected:
    void SetUp() override
    {
        MavekTest::SetUp();
        LoadSelcallToneTable();
        LoadToneSetTables();
    }
    // The messages shown so far, with their icons, then forgotten.
    QStringList taken()
    {
        // Anything that is not an Error is labelled "information: ", so the prefix tells errors
        // from the rest and no more.
        QStringList out;
        for (const auto& r : sink().shown)
            out << QString(r.type == plat::DialogType::Error ? "critical: " : "information: ") + r.text.trimmed();
        // Without this, a message from an earlier call would turn up again in the next comparison.
        sink().shown.clear();
        return out;
    }
};

// Does not inherit the table loading of ToneTables, so its test has to load the tone sets itself.
class DefaultToneSet : public mavektest::WorkingDbTest {};

// Table cells hold frequencies as hex text: "07BD" gives 1981. Text that is not hex gives 0, as
// QString::toInt does on failure.
int hz(const QString& fourHexDigits) { return fourHexDigits.toInt(nullptr, 16); }

} // namespace

TEST_F(ToneTables, StandardSetsKeepTheBoundsOfTheirOwnSet)
{
    // Entries are frequency, low bound, high bound. The bounds depend on the set as well as the
    // frequency: 1400 Hz ("0578") has the low bound F408 in set 1 but FE94 in set 3.
    const struct {
        int code;
        int tone;
        ToneEntry entry;
    } pinned[] = {
        {0, 0, {"07BD", "0100", "0A1C"}},  // EEA 1981 Hz
        {4, 0, {"07BD", "0808", "0A1C"}},  // CCIR, the same frequency
        {1, 4, {"0578", "F408", "F599"}},  // ZVEI-I 1400 Hz
        {3, 4, {"0578", "FE94", "F599"}},  // PZVEI 1400 Hz
        {5, 3, {"04F6", "EFF7", "FEB0"}},  // ZVEI-III 1270 Hz
        {2, 13, {"02A8", "11EB", "14BC"}}, // ZVEI-II tone D, 680 Hz
        {6, 12, {"07DA", "0E66", "011C"}}, // EIA tone C, 2010 Hz
        {8, 15, {"0A86", "1F8D", "2570"}}, // NATEL tone F, 2694 Hz
        {7, 0, {"0898", "11EB", "14BC"}},  // DZVEI 2200 Hz
    };
    for (const auto& p : pinned) {
        SCOPED_TRACE(QString("set %1 tone %2").arg(p.code).arg(p.tone).toStdString());
        EXPECT_EQ((*StandardToneSet(p.code))[p.tone], p.entry);
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(ReturnToneSetFreq(p.code, p.tone, column), p.entry[column]);
    }
    // The CCIR codes, tone 0 to F, low / high.
    const QStringList ccir = QString("0808/0A1C ED2F/EE56 EF7C/F0A3 F1F3/F33B F48B/F5E3 F74B/F8D4 FA45/FBCE "
                                     "FD60/FF0A 00BC/0287 0420/064D 1364/19CA E5F3/E8CC 106A/12C0 E8DD/EA5E "
                                     "0C18/0E4D EAF9/EC28")
                                 .split(' ');
    // Stops the test here if the split went wrong, since the loop below indexes all sixteen items.
    ASSERT_EQ(ccir.size(), 16);
    for (int tone = 0; tone < 16; ++tone)
        EXPECT_EQ(g_ToneSetCCIR[tone][1] + "/" + g_ToneSetCCIR[tone][2], ccir[tone]) << tone;
    // Code 9, the user-defined set, has no standard table. An unknown set gives a null pointer or
    // empty text, while a tone or column one past the end of a valid set throws.
    EXPECT_EQ(StandardToneSet(9), nullptr);
    EXPECT_EQ(ReturnToneSetFreq(9, 0, 0), "");
    EXPECT_EQ(ReturnToneSetFreq(10, 0, 0), "");
    EXPECT_THROW(ReturnToneSetFreq(4, 16, 0), plat::VbError);
    EXPECT_THROW(ReturnToneSetFreq(4, 0, 3), plat::VbError);
}

TEST_F(ToneTables, FrequencyOrderAndDisplayOrder)
{
    // Display order of each code, as the tone characters.
    const char* const display[10] = {
        "B D A 1 2 3 4 5 6 7 8 9 0 E F C", "F B D C 1 2 3 4 5 6 7 8 9 0 E A", "D C B A E 1 2 3 4 5 6 7 8 9 0 F",
        "F B D A 1 2 3 4 5 6 7 8 9 0 E C", "B D F 1 2 3 4 5 6 7 8 9 0 E C A", "D B A E 1 2 3 4 5 6 7 8 9 0 F C",
        "E 0 1 2 3 F 4 5 6 7 8 9 C A D B", "F B A D 1 2 3 4 5 6 7 8 9 0 E C", "B 1 2 3 4 5 6 7 8 9 0 E A C D F",
        "0 1 2 3 4 5 6 7 8 9 A B C D E F"};
    for (int code = 0; code <= 9; ++code) {
        SCOPED_TRACE(code);
        QStringList characters;
        QList<int> tones;
        // The order lists hold tone numbers as decimal text, so "11" becomes 11 and is shown as B.
        for (const QString& t : g_ToneSetFrequencyOrder[code]) {
            tones << t.toInt();
            characters << ReturnToneString(static_cast<int16_t>(t.toInt()));
        }
        EXPECT_EQ(characters.join(' '), display[code]);
        // Sixteen different tones in strictly rising frequency.
        EXPECT_EQ(QSet<int>(tones.begin(), tones.end()).size(), 16);
        // Code 9 is left out because StandardToneSet gives null for it, and the comparison
        // dereferences the result.
        if (code <= 8) {
            for (int k = 1; k < 16; ++k)
                EXPECT_LT(hz((*StandardToneSet(code))[tones[k - 1]][0]), hz((*StandardToneSet(code))[tones[k]][0])) << k;
        }
    }
}

TEST_F(ToneTables, HeadersAndTheUserDefinedToneTable)
{
    EXPECT_EQ(g_ToneSetHeaders[0], (std::array<QString, 3>{"0", "069E", "0"}));
    EXPECT_EQ(g_ToneSetHeaders[6], (std::array<QString, 3>{"6", "05EC", "1"}));
    EXPECT_EQ(g_ToneSetHeaders[9], (std::array<QString, 3>{"9", "0640", "1"}));
    for (int code = 0; code <= 9; ++code)
        EXPECT_EQ(g_ToneSetHeaders[code][0], QString::number(code));

    // Entry 0 is blank and real tones start at 1, which is why the rising-order loop below begins
    // by comparing entries 1 and 2.
    EXPECT_EQ(g_SelcallToneTable[0], ToneEntry{});
    EXPECT_EQ(g_SelcallToneTable[1], (ToneEntry{"023B", "DE15", "DFA6"}));
    EXPECT_EQ(g_SelcallToneTable[39], (ToneEntry{"0726", "063D", "2179"})); // the radio table's odd bound
    EXPECT_EQ(g_SelcallToneTable[55], (ToneEntry{"0A28", "1CD4", "2224"}));
    for (int entry = 2; entry <= 55; ++entry)
        EXPECT_LT(hz(g_SelcallToneTable[entry - 1][0]), hz(g_SelcallToneTable[entry][0])) << entry;
}

TEST_F(ToneTables, ToneSetAndPeriodCodes)
{
    // Names match in any letter case, with or without the "Based on " prefix.
    const struct {
        const char* name;
        int16_t code;
    } sets[] = {{"EEA", 0},  {"zvei-ii", 2}, {"Based on ZVEI-II", 2}, {"based on ccir", 4},
                {"NATEL", 8}, {"User Defined", 9}, {"user defined", 9}};
    for (const auto& s : sets)
        EXPECT_EQ(ReturnToneSetValue(s.name), s.code) << s.name;
    EXPECT_TRUE(taken().isEmpty());
    // An unknown name gives 0, which is also the code of EEA, so only the message tells the two
    // apart.
    EXPECT_EQ(ReturnToneSetValue("Morse"), 0);
    EXPECT_EQ(taken(), QStringList{"critical: Not a valid Tone Set. [ReturnToneSetValue]"});

    const char* const names[] = {"EEA", "ZVEI-I", "ZVEI-II", "PZVEI", "CCIR", "ZVEI-III", "EIA", "DZVEI", "NATEL",
                                 "User Defined"};
    for (int16_t code = 0; code <= 9; ++code)
        EXPECT_EQ(ReturnToneSetString(code), names[code]);
    EXPECT_EQ(ReturnToneSetString(10), "");
    EXPECT_EQ(taken(), QStringList{"critical: Not a valid Tone Set. [ReturnToneSetString]"});

    // A period's code is its position here: "40" is 2 and "100" is 6. The unknown "45" falls back
    // to 0, the code of "20".
    const char* const periods[] = {"20", "33", "40", "50", "60", "70", "100"};
    for (int16_t code = 0; code < 7; ++code) {
        EXPECT_EQ(ReturnTonePeriodValue(periods[code]), code);
        EXPECT_EQ(ReturnTonePeriodString(code), periods[code]);
    }
    EXPECT_EQ(ReturnTonePeriodValue("45"), 0);
    EXPECT_EQ(ReturnTonePeriodString(7), "");
    EXPECT_EQ(taken(), (QStringList{"critical: Not a valid Tone Period. [ReturnTonePeriodValue]",
                                    "critical: Not a valid Tone Period. [ReturnTonePeriodString]"}));
}

TEST_F(ToneTables, ToneCharacters)
{
    // The text is read as a hex number, and a value above 15 is still returned along with the
    // message: "10" gives 16 and "A0" gives 160.
    const struct {
        const char* tone;
        int16_t value;
        bool message;
    } tones[] = {{"0", 0, false}, {"9", 9, false}, {"A", 10, false}, {"f", 15, false},
                 {"G", 0, true},  {"", 0, true},   {"10", 16, true}, {"A0", 160, true}};
    for (const auto& t : tones) {
        SCOPED_TRACE(t.tone);
        EXPECT_EQ(ReturnToneValue(t.tone), t.value);
        EXPECT_EQ(taken(), t.message ? QStringList{"critical: Not a valid Tone. [ReturnToneValue]"} : QStringList{});
    }
    EXPECT_EQ(ReturnToneString(15), "F");
    EXPECT_EQ(ReturnToneString(16), "");
    EXPECT_EQ(taken(), QStringList{"critical: Not a valid Tone. [ReturnToneString]"});

    // Unlike ReturnToneValue, two characters give 0 here, not their hex value. V in either case
    // also gives 0, but silently.
    const struct {
        const char* character;
        int16_t value;
        const char* message;
    } bcd[] = {{"V", 0, nullptr},
               {"v", 0, nullptr},
               {"a", 10, nullptr},
               {"7", 7, nullptr},
               {"F", 15, nullptr},
               {"AB", 0, "critical: Tone may only be one digit. [ReturnBCD]"},
               {"G", 0, "critical: Not a valid character. [ReturnBCD]"},
               {"", 0, "critical: Not a valid character. [ReturnBCD]"}};
    for (const auto& b : bcd) {
        SCOPED_TRACE(b.character);
        EXPECT_EQ(ReturnBCD(b.character), b.value);
        EXPECT_EQ(taken(), b.message ? QStringList{b.message} : QStringList{});
    }
}

TEST_F(ToneTables, UserDefinedToneLookUps)
{
    // Starting at 1 makes it visible if a look-up leaves the bounds unwritten.
    int16_t low = 1, high = 1;
    EXPECT_TRUE(LookUpUserDefinedTone("1830", low, high));
    EXPECT_EQ(low, 0x063D);
    EXPECT_EQ(high, 8569);
    EXPECT_TRUE(LookUpUserDefinedTone("571", low, high));
    // DE15 is 56853, too large for int16_t, so the bound comes back as -8683.
    EXPECT_EQ(low, static_cast<int16_t>(0xDE15)); // negative
    EXPECT_TRUE(taken().isEmpty());
    // A failed look-up must also clear the bounds left by the previous call.
    EXPECT_FALSE(LookUpUserDefinedTone("1000", low, high));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);
    EXPECT_EQ(taken(), QStringList{"information: Not a valid User Defined Tone."});
    EXPECT_THROW(LookUpUserDefinedTone("loud", low, high), plat::VbError);

    // This look-up takes the frequency in hex, not decimal; case and a missing leading zero don't
    // matter. Not finding it returns the text "False", not an empty string.
    EXPECT_EQ(ReturnUserDefinedSelcallToneData("726", 2), "2179");
    EXPECT_EQ(ReturnUserDefinedSelcallToneData("0a28", 1), "1CD4");
    EXPECT_EQ(ReturnUserDefinedSelcallToneData("3E8", 0), "False");
    EXPECT_EQ(taken(), QStringList{"critical: Could not find the data in function. [ReturnUserDefinedSelcallToneData]"});
}

TEST_F(DefaultToneSet, IsTheCCIRSetInAscendingFrequency)
{
    LoadToneSetTables();
    SetDefaultUserToneSet();
    // Both arrays run by position, not by tone number: position 12 holds tone 0 at 1981 Hz. Static
    // data keeps the frequency as decimal text, unlike the hex tables.
    const char* const tones = "BDF1234567890ECA";
    const int frequencies[16] = {930, 991, 1055, 1124, 1197, 1275, 1358, 1446,
                                 1540, 1640, 1747, 1860, 1981, 2110, 2247, 2400};
    for (int position = 0; position < 16; ++position) {
        EXPECT_EQ(GetStaticData(QString("txtTone%1").arg(position)), QString(tones[position])) << position;
        EXPECT_EQ(GetStaticData(QString("txtFreq%1").arg(position)), QString::number(frequencies[position])) << position;
    }
    EXPECT_EQ(GetStaticData("cboToneSetDefine"), "Based on CCIR");
}
