// The selcall systems item 26, the selcall settings item 27 and the tone set
// item 28 in both directions; the sequence codings they use, the scans of the
// selcall table and the selcall validators; a refused system failing the
// save; a data file with selcall survives a load and a save.
#include "test_recorditems.h"
#include "test_selcallrows.h"

#include "file/FileMapping.h"
#include "data/DefaultData.h"
#include "func/SelcallSequences.h"
#include "func/SelcallTones.h"
#include "testing/TestEnv.h"
#include "validation/SelcallValidators.h"
#include "func/ToneTables.h"

#include <QDir>

using namespace mavek;
using mavektest::SelcallRows;
using mavektest::SetRisingUserToneSet;

namespace {

// Gives two upper-case hex digits per byte for the first count bytes, so a coder's output compares
// with a plain string. The index is not checked: count must not exceed the vector's size. A count
// of zero or less gives an empty string.
QString hexOf(const std::vector<uint8_t>& bytes, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString("%1").arg(bytes[static_cast<size_t>(i)], 2, 16, QChar('0')).toUpper();
    return text;
}

// --- Sequence codings ---

TEST(SelcallSequences, FreeformCodingBothWays)
{
    // Each run starts with a header byte: the high half is 0 for tones, 1 for a gap, 2 for V, and
    // the low half is the run's length. Gap and V runs carry no more data; a tone run is filled to
    // a whole byte with a 0. So "12-3V" is 02 12, 11, 01 30, 21: 12 half bytes.
    const struct {
        const char* text;
        const char* bytes;
        int nibbles;
    } cases[] = {
        {"12-3V", "021211013021", 12},
        {"12V", "021221", 6},
        {"1---2", "0110130120", 10},
        {"123", "031230", 6},
        {"-", "11", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<uint8_t> bytes;
        int16_t nibbles = 0;
        const int16_t n = ProcessFreeformSeqForMapping(c.text, bytes, nibbles);
        EXPECT_EQ(hexOf(bytes, n), c.bytes);
        EXPECT_EQ(nibbles, c.nibbles);
        EXPECT_EQ(FreeformNibblesNeeded(c.text), c.nibbles);
        int16_t position = 0;
        // The reader takes the half byte count and moves position on by whole bytes. Comparing
        // position with n proves that it consumed exactly what the coder wrote, which matters when
        // further data follows the sequence in a record.
        EXPECT_EQ(GetFreeformSeqFromData(bytes, nibbles, position), c.text);
        EXPECT_EQ(position, n);
    }
    // The vector and the count start with leftovers, so the checks show that NONE clears both
    // outputs instead of leaving the previous sequence in them.
    std::vector<uint8_t> bytes{1, 2};
    int16_t nibbles = 5;
    EXPECT_EQ(ProcessFreeformSeqForMapping("NONE", bytes, nibbles), 0);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(nibbles, 0);
    // A run longer than its header half byte counts goes as two runs and
    // reads back as one; past 41 half bytes a sequence does not fit.
    const QString sixteen = QStringLiteral("0123456789ABCDEF");
    // The low half of a header counts to 15 at most, so sixteen tones split into 15 and 1. The
    // first run takes 2 + 15 + 1 filler = 18 half bytes, the second 2 + 1 + 1 = 4, together 22, or
    // 11 bytes.
    EXPECT_EQ(FreeformNibblesNeeded(sixteen), 22);
    EXPECT_EQ(ProcessFreeformSeqForMapping(sixteen, bytes, nibbles), 11);
    EXPECT_EQ(hexOf(bytes, 11), "0F0123456789ABCDE001F0");
    int16_t position = 0;
    EXPECT_EQ(GetFreeformSeqFromData(bytes, nibbles, position), sixteen);
    // Gaps split at 15 as well: 17 become 15 and 2, two headers without data, so 4 half bytes.
    EXPECT_EQ(FreeformNibblesNeeded(QString(17, '-')), 4);
    EXPECT_EQ(FreeformNibblesNeeded(QString(36, '7')), -1); // 18 + 18 + 8 half bytes
}

TEST(SelcallSequences, TonesFlagsLengthsAndSwaps)
{
    std::vector<uint8_t> bytes;
    // This coding has no headers: tones are packed two to a byte and an odd last one gets a 0 in
    // the low half. The count of tones has to be kept elsewhere, since the filler looks like tone
    // 0.
    EXPECT_EQ(ProcessToneBurstDataForMapping("123", 3, bytes), 2);
    EXPECT_EQ(hexOf(bytes, 2), "1230");
    EXPECT_EQ(ProcessToneBurstDataForMapping("", 0, bytes), 0);
    // The first tone maps to the highest bit. In "1V3V" the V stands second and fourth, giving
    // 0x40 + 0x10 = 0x50; a V in first place gives 0x80.
    EXPECT_EQ(FlagVPositionsInBurst("1V3V"), 0x50);
    EXPECT_EQ(FlagVPositionsInBurst("V"), 0x80);
    // Positions count from one, and the flag chooses between tone bursts and gaps. In "12-V"
    // position 1 finds the two-tone burst, position 4 the single V, and position 3 with the flag
    // set finds the gap.
    EXPECT_EQ(ReturnBurstLength("12-V", false, 1), 2);
    EXPECT_EQ(ReturnBurstLength("12-V", false, 4), 1);
    EXPECT_EQ(ReturnBurstLength("12-V", true, 3), 1);
    // Counting ignores case, so both V and v are found. A search text of two characters gives 0
    // even though "Vb" occurs in the string.
    EXPECT_EQ(ReturnNumberOfChars("aVbv", "V"), 2);
    EXPECT_EQ(ReturnNumberOfChars("aVbv", "Vb"), 0);
    EXPECT_EQ(SwapActualToneForGroupGs("1515", "5"), "1G1G");
    // BEEP is a keyword and not four tones, so its E stays even when E is the group tone.
    EXPECT_EQ(SwapActualToneForGroupGs("BEEP", "E"), "BEEP");
    EXPECT_EQ(SwapGsForActualTone("1g2G", "A"), "1A2A");
    // Tone E stands in for V where a coding has no mark of its own for V, so the two swaps have to
    // undo each other.
    EXPECT_EQ(SwapVsForEs("1V2"), "1E2");
    EXPECT_EQ(SwapEsForVs("1E2"), "1V2");
}

// --- Validators ---

class SelcallValidators : public mavektest::RecordItemsTest {};

TEST_F(SelcallValidators, TxFormats)
{
    // The order keeps one letter per burst and one dash per gap, whatever their lengths:
    // "RRRR--CCC" gives "R-C" with 2 in the second gap slot. A gap is filed by the bursts around
    // it, so in "BRR-CC" gap 1 stays 0 and the dash counts as gap 2.
    const struct {
        const char* format;
        const char* order; // nullptr: refused
        std::array<int, 7> lengths; // B, gap 1, R, gap 2, C, gap 3, S
        const char* message;
    } cases[] = {
        {"RRRRR", "R", {0, 0, 5, 0, 0, 0, 0}, nullptr},
        {"BBB-RRRR-CCCC-SS", "B-R-C-S", {3, 1, 4, 1, 4, 1, 2}, nullptr},
        {"RRRR--CCC", "R-C", {0, 2, 4, 0, 3, 0, 0}, nullptr},
        {"BRR-CC", "BR-C", {1, 0, 2, 1, 2, 0, 0}, nullptr},
        {"rrrrrrrr", "R", {0, 0, 8, 0, 0, 0, 0}, nullptr},
        {"CR", "CR", {0, 0, 1, 0, 1, 0, 0}, nullptr},
        {"RRRRRRRRR", nullptr, {}, "A burst has a maximum length of eight characters."},
        {"R-C-R", nullptr, {}, "A burst may not be repeated."},
        {"R-C-S-", nullptr, {}, "The sequence format cannot begin or end with a \"-\" burst."},
        {"-R", nullptr, {}, "The sequence format cannot begin or end with a \"-\" burst."},
        {"SR", nullptr, {}, "If the sequence format contains an \"S\" burst, it must be last."},
        {"RB", nullptr, {}, "If the sequence format contains an \"B\" burst, it must be first."},
        {"RSSS", nullptr, {}, "The \"S\" burst is allowed a maximum of two digits."},
        {"CCC", nullptr, {}, "There must be an \"R\" burst in the sequence format."},
        {"B-R-C-S-S", nullptr, {}, "There are too many gap bursts in the sequence format."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        sink().Reset();
        QString order = "x";
        // The outputs start at values the validator does not give for these formats, so a refusal
        // that left them untouched would fail the checks for an empty order and seven zeros.
        std::array<int16_t, 7> l{9, 9, 9, 9, 9, 9, 9};
        const bool ok = ValidateTxFormat(c.format, order, l[0], l[1], l[2], l[3], l[4], l[5], l[6], true);
        EXPECT_EQ(ok, c.order != nullptr);
        if (c.order) {
            EXPECT_EQ(order, c.order);
            for (int i = 0; i < 7; ++i)
                EXPECT_EQ(l[static_cast<size_t>(i)], c.lengths[static_cast<size_t>(i)]) << i;
            EXPECT_TRUE(shownTexts().isEmpty());
        } else {
            EXPECT_EQ(order, "");
            EXPECT_EQ(l, (std::array<int16_t, 7>{}));
            // Comparing the whole list also proves that a refused format raises exactly one
            // message, even where it might break several rules.
            EXPECT_EQ(shownTexts(), QStringList{c.message});
        }
    }
    sink().Reset();
    QString order;
    int16_t a, b, c, d, e, f, g;
    // An empty format is refused without a message although messages are switched on. The seven
    // lengths may stay uninitialised here because they are pure outputs and are not read
    // afterwards.
    EXPECT_FALSE(ValidateTxFormat("", order, a, b, c, d, e, f, g, true));
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(SelcallValidators, RxFormats)
{
    // The receive format is judged against the R and S lengths of the transmit format. Two S
    // against a transmit S of 1 is refused, but against 0 the comparison does not apply. Three C
    // against a transmit R of 2 is refused because C may not be longer than R.
    const struct {
        const char* format;
        int16_t txR, txS;
        bool valid;
        const char* message;
    } cases[] = {
        {"RRRR-SS", 5, 1, false,
         "The number of 'S's in the Rx Format must match the number of 'S's in the Tx Format, unless Rx Format has no "
         "status burst instead."},
        {"RRRR-SS", 5, 0, true, nullptr},
        {"RRCCC", 2, 0, false,
         "The number of 'C's in the Rx Format must be less than or equal to the number of 'R's in the Tx Format."},
        {"R-C-S", 5, 1, true, nullptr},
        {"R-C-S-R", 5, 1, false, "There are too many gap bursts in the sequence format."},
        {"BR", 5, 1, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        sink().Reset();
        QString order;
        int16_t r, g1, cc, g2, s;
        EXPECT_EQ(ValidateRxFormat(c.format, order, r, g1, cc, g2, s, c.txR, c.txS, true), c.valid);
        // A case without a text, such as "BR", leaves the message unchecked; the return value is
        // still compared.
        if (c.message) {
            EXPECT_EQ(shownTexts(), QStringList{c.message});
        }
    }
    QString order;
    int16_t r, g1, c, g2, s;
    ASSERT_TRUE(ValidateRxFormat("R-C-S", order, r, g1, c, g2, s, 5, 1, true));
    EXPECT_EQ(order, "R-C-S");
    EXPECT_EQ(g1, 1);
    EXPECT_EQ(g2, 1);
}

TEST_F(SelcallValidators, FreeformSequences)
{
    const QString eight = "12345678";
    // Gaps obey the burst rules too: nine dashes in a row break the limit of eight, and
    // "1-2-3-4-5" is refused because its five tones and four gaps make nine bursts against seven
    // allowed. Four bursts of eight keep within that limit but hold 32 digits against 26.
    const struct {
        QString sequence;
        int model;
        const char* format;
        const char* message; // nullptr: valid
    } cases[] = {
        {"NONE", 14, "International", nullptr},
        {"BEEP", 14, "International", nullptr},
        {"123-45", 14, "International", nullptr},
        {"-123", 14, "International", "The Selcall sequence can not begin or end with a \"-\" burst."},
        {"123-", 14, "International", "The Selcall sequence can not begin or end with a \"-\" burst."},
        {"123---------4", 14, "International", "A Selcall burst has a maximum length of eight characters."},
        {"123456789", 14, "International", "A Selcall burst has a maximum length of eight characters."},
        {eight + "-" + eight + "-" + eight + "-" + eight, 14, "International",
         "A maximum of 26 digits are permitted in a Selcall sequence."},
        {"1234V", 15, "International", nullptr},
        {"1234V", 14, "International", "The V character is only valid for the KV4715 and the KV4720 radios."},
        {"12V3", 15, "International", "Only 1 V digit is permitted in a Selcall sequence and it must the last digit."},
        {"V", 15, "International", "The Selcall sequence cannot comprise just a V character."},
        {"12GG", 14, "Sigtec", nullptr},
        {"1G2", 14, "Sigtec", "Once a group tone is entered the rest of the burst must be 'G' as well."},
        {"1G2", 14, "International", nullptr},
        {"12A3", 14, "Sigtec", "Once a group tone is entered the rest of the burst must be 'G' as well."},
        {"1-2-3-4-5", 14, "International", "The maximum number of Tone and Gap bursts is seven."},
        {"12X", 14, "International", "The Selcall sequence is invalid."},
        {"abc", 14, "International", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sequence.toStdString());
        sink().Reset();
        // Whether V is accepted depends on the global radio model, so it is set before each call:
        // "1234V" passes with 15 and is refused with 14.
        g_RadioModel = c.model;
        // "A" is the group tone. Under the stricter group format a typed A counts as a G, which is
        // why "12A3" fails in the same way as "1G2"; the other format accepts "1G2".
        EXPECT_EQ(ValidateSelcallSequence(c.sequence, "A", c.format, true), c.message == nullptr);
        EXPECT_EQ(shownTexts(), c.message ? QStringList{c.message} : QStringList{});
    }
}

TEST_F(SelcallValidators, DecodeAndCallSequences)
{
    // These sequence validators return true when the value is refused, the reverse of the format
    // validators above. NONE passes as the first decode sequence while the other one is set, but
    // not when both are NONE, and "1234" fails against an R burst of 5.
    EXPECT_FALSE(ValidateRxDecodeSequence1("NONE", 5, "12345"));
    EXPECT_TRUE(ValidateRxDecodeSequence2("NONE", 5, "NONE"));
    EXPECT_TRUE(ValidateRxDecodeSequence1("1234", 5, "NONE"));
    EXPECT_EQ(shownTexts(), (QStringList{"A valid Rx Decode sequence must exist in the Selcall system.",
                                         "The Rx Decode sequence must match the length of the \"R\" burst in the Rx Format."}));
    sink().Reset();
    // The sense is the same here: true reports three digits where five are needed, and in this
    // call no message goes with it.
    EXPECT_TRUE(ValidateRMRDecodeSequence("123", 5, false));
    EXPECT_FALSE(ValidateRMRDecodeSequence("NONE", 5, true));
    EXPECT_TRUE(shownTexts().isEmpty());

    // A TxCall of NONE with a status asks; OK clears the others.
    QString status = "12", repeater = "NONE", caller = "NONE";
    // The queued answer is what the message box returns. With 1 the call goes ahead, returns false
    // and sets the status to NONE through the reference; with 2 it returns true and the status
    // keeps its value.
    sink().answers.push_back(1);
    EXPECT_FALSE(ValidateFCSTxCall("NONE", status, repeater, caller, 5, false));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("Fixed Call Sequence fields will be set to NONE"));
    EXPECT_TRUE(shownTexts()[0].contains("TxCall sequence: Status; If you would prefer"));
    EXPECT_EQ(status, "NONE");
    status = "12";
    sink().answers.push_back(2);
    EXPECT_TRUE(ValidateVCSTxCall("NONE", status, repeater, caller, 5, false));
    EXPECT_EQ(status, "12");
    sink().Reset();
    EXPECT_TRUE(ValidateFCSTxCall("1234", status, repeater, caller, 5, false));
    // The length is right here, five tones, so the refusal comes from the group rule alone: a 2
    // follows the first G.
    EXPECT_TRUE(ValidateFCSTxCall("1G2GG", status, repeater, caller, 5, true));
    EXPECT_EQ(shownTexts(), (QStringList{"TxCall must match length of \"R\" burst in Tx Format.",
                                         "If Group Format is \"Sigtec\", then once a \"G\" is used the rest of the burst must be \"G\"s also."}));

    // The last argument is the length of the S burst. One S holds a status up to 15, so 16 is
    // refused there but fits two S. With no S burst the digit 3 is refused, while V passes.
    EXPECT_TRUE(ValidateFCSStatus("1", "16", 1));
    EXPECT_FALSE(ValidateFCSStatus("1", "16", 2));
    EXPECT_FALSE(ValidateVCSStatus("1", "V", 0));
    EXPECT_TRUE(ValidateVCSStatus("1", "3", 0));
    // With a call sequence set and a B burst of 2, a repeater of NONE is refused; when the call
    // itself is NONE it passes. The last flag switches on the group rule, which decides the two
    // caller ID cases below.
    EXPECT_TRUE(ValidateFCSRepeater("12345", "NONE", 2, false));
    EXPECT_FALSE(ValidateFCSRepeater("NONE", "NONE", 2, false));
    EXPECT_TRUE(ValidateVCSRepeater("12345", "123", 2, false));
    EXPECT_TRUE(ValidateFCSCallerID("12345", "12G3", 4, true));
    EXPECT_FALSE(ValidateFCSCallerID("12345", "12G3", 4, false));
    // Zero means that the group rule holds. For "1G2G" the result is 3, the place, counted from
    // one, of the 2 that follows a G.
    EXPECT_EQ(CheckSigtecGroupFormat("12GG"), 0);
    EXPECT_EQ(CheckSigtecGroupFormat("12G"), 0);
    EXPECT_EQ(CheckSigtecGroupFormat("1G2G"), 3);
}

TEST_F(SelcallValidators, ChannelsPatternsStatusesAndHexBytes)
{
    // Three channels separate the conditions: 12 has a DTMF ident and a Tx frequency, 13 has a Tx
    // frequency of 0, and 15 lacks just the ident. Channel 14 is left out so that an unknown
    // number can be tried.
    QVariantMap channel = Channel(12);
    channel["DTMF_ID"] = "3";
    AddRow(g_rsChannel, channel);
    QVariantMap silent = Channel(13, "CH", "155.0125", "0");
    AddRow(g_rsChannel, silent);
    AddRow(g_rsChannel, Channel(15)); // no DTMF ident, a Tx frequency
    TagIdent(12, 1);
    TagIdent(13, 1);
    TagIdent(15, 1);
    // From here on true means accepted again. The version is part of the input: "0100" still asks
    // for the DTMF ident, so channel 15 is refused until the version is raised below.
    g_DatabaseVersion = "0100";
    EXPECT_TRUE(ValidateDTMFEmergencyChannel("12", true));
    EXPECT_FALSE(ValidateDTMFEmergencyChannel("13", false));
    EXPECT_FALSE(ValidateDTMFEmergencyChannel("1x", false));
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_FALSE(ValidateDTMFEmergencyChannel("14", true));
    EXPECT_EQ(shownTexts(), QStringList{"Not a valid Channel ID."});
    EXPECT_FALSE(ValidateDTMFEmergencyChannel("15", false));
    // From version 101 every channel is read without a DTMF ident: that
    // check alone is passed over, a channel without a Tx frequency is not
    // accepted.
    g_DatabaseVersion = "0104";
    EXPECT_TRUE(ValidateDTMFEmergencyChannel("15", true));
    sink().Reset();
    EXPECT_FALSE(ValidateDTMFEmergencyChannel("13", true));
    EXPECT_EQ(shownTexts(), QStringList{"The Channel ID does not have a valid TX Frequency."});
    sink().Reset();
    EXPECT_FALSE(ValidateSwitchToChannel("abc", true));
    // Channel 12 exists but names no selcall system, and the second message shows that existence
    // alone is not enough to switch to it.
    EXPECT_FALSE(ValidateSwitchToChannel("12", true));
    EXPECT_EQ(shownTexts(), (QStringList{"Sequence contains invalid characters.",
                                         "The Channel ID does not have a Selcall System associated with it."}));

    sink().Reset();
    EXPECT_FALSE(ValidateAlertPattern("0101", true));
    EXPECT_TRUE(ValidateAlertPattern("01010101", true));
    EXPECT_EQ(shownTexts(), QStringList{"This field must contain 8 digits."});

    // Control statuses by the status bursts of the systems.
    const auto system = [](const char* sLength) {
        return QVariantMap{{"SelcallId", 1}, {"RxFormatSBurstLength", sLength}};
    };
    SetStaticData("txtDiversionStatus", "42");
    AddRow(g_rsSelcall, system("2"));
    EXPECT_EQ(CheckSelcallRxStatus(), "1");
    sink().Reset();
    EXPECT_FALSE(ValidateControlStatus("120", true, false));
    // The number is in range, but the diversion status is also 42. The last argument set to true
    // passes over that comparison, as the next call shows.
    EXPECT_FALSE(ValidateControlStatus("42", true, false));
    EXPECT_TRUE(ValidateControlStatus("42", true, true));
    EXPECT_EQ(shownTexts(), (QStringList{"Control Status must be between 0 and 99 when there is two 'S' in the RX Format.",
                                         "Status conflicts with Diversion Status"}));
    AddRow(g_rsSelcall, system("1"));
    EXPECT_EQ(CheckSelcallRxStatus(), "3");
    sink().Reset();
    // With one-S and two-S systems side by side, 43 does not fit the one-S system. It is accepted
    // with a warning, so a message alone does not mean a refusal.
    EXPECT_TRUE(ValidateControlStatus("43", true, false));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith("WARNING! You have defined a system that allows only the values 0-15"));
    AddRow(g_rsSelcall, system("0"));
    EXPECT_EQ(CheckSelcallRxStatus(), "6");

    sink().Reset();
    // The second argument is the first value no longer allowed: 16 permits 0 to 15, and 100
    // permits 99.
    EXPECT_FALSE(ValidateStatusDigit("16", 16));
    EXPECT_TRUE(ValidateStatusDigit("99", 100));
    EXPECT_EQ(shownTexts(), QStringList{"A valid Status Digit is from 0 to 15"});
    sink().Reset();
    // One digit is enough and either case is taken; a third digit or a letter past F is refused.
    EXPECT_TRUE(ValidateHexByte("F"));
    EXPECT_TRUE(ValidateHexByte("a0"));
    EXPECT_FALSE(ValidateHexByte("100"));
    EXPECT_FALSE(ValidateHexByte("1G"));
    ASSERT_EQ(shownTexts().size(), 2);
    EXPECT_EQ(shownTexts()[0], "Enter a two digit hex value between 0-FF");
}

TEST_F(SelcallValidators, TableScans)
{
    // An empty table is valid input: the status code is "0", the transmit S length is the text
    // NONE, and no burst counts as used.
    EXPECT_EQ(CheckSelcallRxStatus(), "0");
    EXPECT_EQ(GetTxFormatSBurstLength(), "NONE");
    EXPECT_FALSE(IsRxFormatRBurstUsed());
    // The rows differ so that a scan stopping at the wrong one is noticed: the R burst is in the
    // first row only, the user-defined tone set in the second only. That name is written in lower
    // case here and still matches.
    AddRow(g_rsSelcall, {{"SelcallId", 1}, {"RxFormatSBurstLength", "0"}, {"TxFormatSBurstLength", "1"},
                         {"RxFormatCBurstLength", "0"}, {"RxFormatRBurstLength", "5"}, {"ToneSet", "CCIR"}});
    AddRow(g_rsSelcall, {{"SelcallId", 2}, {"RxFormatSBurstLength", "2"}, {"TxFormatSBurstLength", "0"},
                         {"RxFormatCBurstLength", "0"}, {"RxFormatRBurstLength", "0"}, {"ToneSet", "user defined"}});
    // Lengths 0 and 2 together give "4", while the transmit S length of 1 is reported although the
    // other system has 0.
    EXPECT_EQ(CheckSelcallRxStatus(), "4");
    EXPECT_EQ(GetTxFormatSBurstLength(), "1");
    EXPECT_FALSE(IsRxFormatCBurstUsed());
    EXPECT_TRUE(IsRxFormatRBurstUsed());
    EXPECT_TRUE(IsUserDefinedToneSetUsed());
}

TEST_F(SelcallValidators, SequenceKeyFilters)
{
    // Plays keystrokes through the filter as an edit box would. The filter may rewrite the box
    // itself, swap the key for another, or set it to 0 to swallow it; a key that is left is
    // appended. Later keys therefore see the box as the earlier ones left it.
    const auto type = [](int16_t kind, QString box, const char* keys, const QString& tone = "A") {
        for (const char* k = keys; *k; ++k) {
            int16_t key = *k;
            FilterSelcallSeqKey(kind, box, key, tone);
            if (key != 0)
                box += QChar(key);
        }
        return box;
    };
    EXPECT_EQ(type(4, "", "R"), "REPEATER ACCESS TONE");
    EXPECT_EQ(type(3, "", "R"), "");
    EXPECT_EQ(type(3, "", "beep"), "BEEP");
    // Without the BEEP keyword in this kind, B and E are plain tones and pass one by one, and P is
    // dropped.
    EXPECT_EQ(type(1, "", "BEEP"), "BEE");
    // A typed 5 equals the group tone, so the key is changed to G before it is appended.
    EXPECT_EQ(type(1, "", "15", "5"), "1G");
    g_RadioModel = 14;
    EXPECT_EQ(type(1, "", "1V"), "1");
    g_RadioModel = 15;
    // The first V is taken with this radio model and the second is swallowed, since a sequence may
    // hold one.
    EXPECT_EQ(type(1, "", "1VV"), "1V");
    // N fills in the whole word, but only in an empty box; with "1" already there both N and X are
    // dropped.
    EXPECT_EQ(type(5, "", "N"), "NONE");
    EXPECT_EQ(type(5, "1", "NX"), "1");
    QString box;
    int16_t key = 'n';
    FilterFixedAndVarSeqs(box, key);
    EXPECT_EQ(box, "NONE");
    // The filter has written the word itself, so the key must come back as 0, or the edit box
    // would add the letter after it.
    EXPECT_EQ(key, 0);
    key = 'V';
    FilterFixedAndVarSeqs(box, key);
    EXPECT_EQ(key, 0);
}

// --- Item 26 ---

class Item26 : public mavektest::RecordItemsTest, public mavektest::SelcallRows {
protected:
    using SelcallRows::With;
    void SetUp() override
    {
        RecordItemsTest::SetUp();
        // Set after the base set-up, so that this model holds for the tests whatever the base
        // leaves.
        g_RadioModel = 16;
    }
};

// The record of a new system: "R-S" R 5, S 1, gap 2 and its defaults.
const QString kNewSystem = "01" "2C" "25423180808080" "2542318080" "04" "00" "14" "19" "19" "01" "00" "A0" "10"
                           "FF" "FF" "000000" "00" "00" "00" "00" "00" "00" "00" "00" "00" "00" "05" "1234 50" "00" "00";

TEST_F(Item26, RecordOfANewSystemBothWays)
{
    AddRow(g_rsSelcall, System(1));
    QString expected = kNewSystem;
    expected.remove(' ');
    const QString built = BuildRecords(26);
    EXPECT_TRUE(lastResult);
    EXPECT_EQ(built, expected);
    EXPECT_EQ(built.mid(4, 14), "25423180808080"); // the transmit bytes of "R-S"
    EXPECT_EQ(g_Item26DataSize, 44);
    EXPECT_EQ(g_DynamicBytes2, 44);

    // The rows are copied before the table is emptied, so the comparison after the read rests on
    // what the record alone brings back.
    const auto before = Systems();
    Empty();
    ASSERT_TRUE(ReadRecords(26, built));
    EXPECT_EQ(Systems(), before);
    EXPECT_EQ(LogLines(), QStringList{});
    // Reading has to mark the ident as taken as well, not just add the row.
    EXPECT_TRUE(g_SelcallIdents[1]);
}

TEST_F(Item26, SequencesInTheirThreeCodings)
{
    // The ident and values are chosen to disturb the simple layout: 300 needs a ninth ident bit,
    // the G and V digits need their special forms, and a delay of 30 is no multiple of 20.
    AddRow(g_rsSelcall, With(System(300), {{"FCSRepeater", "1234G"},
                                           {"VCSCallerID", "12V"},
                                           {"RxDecodeSequence1", "12V"},
                                           {"FuncKeyPresetCall1", "12-3V"},
                                           {"AutoAckSequence", "BEEP"},
                                           {"ANISequence", "REPEATER ACCESS TONE"},
                                           {"LeadInDelay", 30},
                                           {"LeadInTone", "7"},
                                           {"GroupFormat", "Sigtec"},
                                           {"FCSStatus", "7"},
                                           {"VCSStatus", "V"},
                                           {"TxFormatSBurstLength", 2},
                                           {"TxFormat", "RRRRR--SS"}}));
    const QString built = BuildRecords(26);
    ASSERT_TRUE(lastResult);
    const auto byte = [&built](int i) { return built.mid(2 * i, 2); };
    EXPECT_EQ(byte(0), "2C");                // 300 - 256
    EXPECT_EQ(byte(22), "A7");               // ident bit 8, Sigtec, lead-in tone 7
    EXPECT_EQ(byte(17), "02");               // 30 / 20 = 1.5 rounds to 2
    EXPECT_EQ(byte(20), "01");               // a fixed-call repeater sequence
    EXPECT_EQ(byte(23) + byte(24), "0764");  // status 7, V
    // The packed tones hold a 0 where the V stands, so "12V" is 12 00 with a count of 3. The V is
    // kept in this byte instead, as the bit for the third place, 0x20.
    EXPECT_EQ(byte(26), "20");               // the V of the caller ID
    EXPECT_EQ(built.mid(56), "05" "1234A0"   // FCSRepeater, G as the group tone A
                             "00" "00" "00"
                             "03" "1200"     // VCSCallerID 12V
                             "00"
                             "0C" "021211013021" // preset call 12-3V
                             "00"
                             "80" "40"       // BEEP, repeater access
                             "03" "12E0"     // decode 12V
                             "00" "00");
    EXPECT_EQ(byte(1).toInt(nullptr, 16), built.size() / 2);

    const auto before = Systems();
    Empty();
    ASSERT_TRUE(ReadRecords(26, built));
    auto after = Systems();
    ASSERT_EQ(after.size(), 1);
    // Two values come back in the form of the record: the delay as 2 steps of 20, so 40, and the
    // status with two digits. They are set back to the typed form so that the rest can be compared
    // in one go.
    EXPECT_EQ(after[0]["LeadInDelay"], "40");
    EXPECT_EQ(after[0]["FCSStatus"], "07");
    after[0]["LeadInDelay"] = "30";
    after[0]["FCSStatus"] = "7";
    EXPECT_EQ(after, before);
    // The ident outside the pool's 1 to 100 is reported by the pool.
    EXPECT_EQ(LogLines(), QStringList{});
}

TEST_F(Item26, ReadRepairsAreLogged)
{
    AddRow(g_rsSelcall, System(1));
    QString record = BuildRecords(26);
    // Works in byte positions, two hex digits each, and replaces in place, so later positions do
    // not move.
    const auto setByte = [&record](int i, const char* hex) { record.replace(2 * i, 2, hex); };
    setByte(14, "0C"); // tone set 12
    setByte(15, "09"); // tone period 9
    setByte(16, "00"); // gap 0
    setByte(19, "48"); // first tone 72
    setByte(23, "96"); // status 150
    // Byte 43 is the count of the last sequence, so its two tones can be appended at the end
    // without moving another field.
    setByte(43, "02"); // an RMR sequence of two digits
    record += "12";
    Empty();
    ASSERT_TRUE(ReadRecords(26, record));
    const auto rows = Systems();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["ToneSet"], "CCIR");
    EXPECT_EQ(rows[0]["TonePeriod"], "20");
    EXPECT_EQ(rows[0]["GapPeriod"], "20");
    EXPECT_EQ(rows[0]["FirstTone"], "1");
    EXPECT_EQ(rows[0]["FCSStatus"], "NONE");
    EXPECT_EQ(rows[0]["RMRSequence"], "NONE");
    // The lines come in the order of the bytes in the record, and each carries the value found and
    // the one used in its place. A bad value does not fail the read.
    EXPECT_EQ(LogLines(), (QStringList{Line("Tone Set", "12", "CCIR"), Line("Tone Period", "9", "20"),
                                       Line("Gap Period", "0", "20"), Line("First Tone Period Multiplier", "72", "1"),
                                       Line("Fixed Call Status", "150", "NONE"), Line("RMR Sequence", "12", "NONE")}));

    // Empty formats read back as the defaults; a free-form count of 42 fails
    // the read.
    QString empty = kNewSystem;
    empty.remove(' ');
    // Twenty-four digits from position 4 are the seven transmit and five receive bytes; 80 in each
    // marks the slot as empty.
    empty.replace(4, 24, QString(24, '0').replace(0, 24, "808080808080808080808080"));
    Empty();
    ASSERT_TRUE(ReadRecords(26, empty));
    EXPECT_EQ(Systems()[0]["TxFormat"], "RRRRR--S");
    EXPECT_EQ(Systems()[0]["RxFormatBurstOrder"], "R-S");
    QString overlong = kNewSystem;
    overlong.remove(' ');
    // Byte 36 is the count of a free-form sequence, and 2A is 42, above what such a sequence may
    // hold.
    overlong.replace(2 * 36, 2, "2A");
    Empty();
    EXPECT_FALSE(ReadRecords(26, overlong));

    // A record longer than the 255 bytes its length byte can name fails the
    // read as well: thirteen sequences of 20 bytes each (40 tones, or four
    // free-form runs of eight) take 301.
    QString full = kNewSystem;
    full.remove(' ');
    full.truncate(2 * 28);
    // Hex 28 is a count of 40 and its data takes 20 bytes, so a sequence takes 21. Thirteen of
    // them are 273, and the 28 fixed bytes in front make 301. They must stand as six tone
    // sequences, four free-form ones and three more tone sequences, the order of the fields in the
    // record.
    const QString tones = "28" + QString(40, '1');
    const QString runs = "28" + QString("0811111111").repeated(4);
    full += tones.repeated(6) + runs.repeated(4) + tones.repeated(3);
    ASSERT_EQ(full.size(), 2 * 301);
    Empty();
    EXPECT_FALSE(ReadRecords(26, full));
    EXPECT_TRUE(Systems().isEmpty());
}

TEST_F(Item26, AnEmptyTableGivesNoBytes)
{
    // A size left from an earlier build has to be overwritten with 0 even when there is no system
    // to write.
    g_Item26DataSize = 7;
    EXPECT_EQ(BuildRecords(26), "");
    EXPECT_TRUE(lastResult);
    EXPECT_EQ(g_Item26DataSize, 0);
    EXPECT_EQ(g_DynamicBytes2, 0);
    EXPECT_TRUE(ReadRecords(26, ""));
    EXPECT_TRUE(Systems().isEmpty());
}

TEST_F(Item26, SystemsThatDoNotFitTheirRecordAreRefused)
{
    // Each case goes one step past a limit. The transmit order has room for seven bursts and the
    // receive order for five. "1-1-1-1-1-1-123" takes six times 4 + 2 half bytes and 6 for the
    // last run, 42; sixteen tones, a gap and fifteen tones take 22 + 2 + 18, also 42.
    const struct {
        const char* why;
        QVariantMap changes;
    } cases[] = {
        {"eight transmit bursts", {{"TxFormatBurstOrder", "B-R-C-S-"}}},
        {"six receive bursts", {{"RxFormatBurstOrder", "R-C-S-"}}},
        {"41 tones", {{"FCSTxCall", QString(41, '1')}}},
        {"a free-form sequence of 42 half bytes", {{"FuncKeyPresetCall2", "1-1-1-1-1-1-123"}}},
        {"a run of 16 in 42 half bytes", {{"ANISequence", QString(16, '2') + "-" + QString(15, '3')}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Empty();
        // A valid system goes first, so that the test can tell a build that gives nothing from one
        // that stops after the records already made.
        AddRow(g_rsSelcall, System(1));
        AddRow(g_rsSelcall, With(System(2), c.changes));
        g_ErrorLogged = false;
        g_LastError.clear();
        sink().Reset();
        const QString built = BuildRecords(26);
        EXPECT_FALSE(lastResult);
        EXPECT_TRUE(g_ErrorLogged);
        EXPECT_EQ(g_LastError, "Cannot Save data to File");
        // Nothing of the first system was written either.
        EXPECT_TRUE(built.isEmpty());
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts()[0].contains("Selcall system 2 cannot be saved")) << shownTexts()[0].toStdString();
        EXPECT_TRUE(shownTexts()[0].endsWith("[Item26 Transformation Function]"));
    }
    // Forty tones and forty half bytes fit, and so does a run of sixteen
    // tones (two runs, 22 half bytes).
    Empty();
    sink().Reset();
    // The same limits from the inside: the shorter last run "12" takes 4 half bytes instead of 6,
    // so the sequence ends at 40.
    AddRow(g_rsSelcall, With(System(2), {{"FCSTxCall", QString(40, '1')}, {"FuncKeyPresetCall2", "1-1-1-1-1-1-12"},
                                         {"ANISequence", QString(16, '2')}}));
    g_ErrorLogged = false;
    const QString fits = BuildRecords(26);
    EXPECT_TRUE(lastResult);
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
    EXPECT_FALSE(fits.isEmpty());
}

// --- Item 27 ---

class Item27 : public mavektest::GeneralItemsTest {};

TEST_F(Item27, BothWaysAtTheCurrentAndOlderVersions)
{
    // Building adds the item's size to this running total, so it is cleared before each build
    // whose size is checked.
    g_DynamicBytes2 = 0;
    const QString current = Build(27);
    ASSERT_TRUE(lastResult);
    EXPECT_EQ(current, "CC1EF81EFE05AAFAFFFFFFFFFFFF7F00000600");
    EXPECT_EQ(g_Item27DataSize, 19);
    EXPECT_EQ(g_DynamicBytes2, 19);
    ASSERT_TRUE(Read(27, current));
    EXPECT_EQ(LogLines(), QStringList{});
    EXPECT_EQ(Get("txtPriorityCallControlStatus"), "NONE");

    g_DatabaseVersion = "0100";
    g_DynamicBytes2 = 0;
    const QString none = Build(27);
    EXPECT_EQ(none.size(), 44);
    EXPECT_EQ(g_DynamicBytes2, 22);
    const QString older = Build(27, {{"txtEmergencySelcallSeq", "12G45"}, {"EmergencySelcallGroupTone", "3"},
                                     {"txtSwitchToChannel", "300"}, {"chkRepeaterBurstInSequence", "1"}});
    ASSERT_TRUE(lastResult);
    // Channel 300 is split, and its low byte is 300 - 256 = 44, hex 2C. The G of the emergency
    // sequence is written as its group tone 3, so the data is a run of five tones, 1 2 3 4 5, and
    // a filler.
    EXPECT_EQ(older.mid(36), "2C" "20" "00" "88" "05123450");
    ASSERT_TRUE(Read(27, older));
    // The typed G does not survive: the record holds the real tone, so the sequence reads back as
    // plain digits.
    EXPECT_EQ(Get("txtEmergencySelcallSeq"), "12345");
    EXPECT_EQ(Get("txtSwitchToChannel"), "300");
    EXPECT_EQ(LogLines(), QStringList{});

    // An emergency sequence beyond its twenty bytes is refused.
    g_ErrorLogged = false;
    // Eleven single tones and ten gaps need 11 * 4 + 10 * 2 = 64 half bytes in the free-form
    // coding, 32 bytes.
    Build(27, {{"txtEmergencySelcallSeq", "1-1-1-1-1-1-1-1-1-1-1"}});
    EXPECT_FALSE(lastResult);
    EXPECT_TRUE(g_ErrorLogged);
    EXPECT_EQ(g_LastError, "Cannot Save data to File");
}

TEST_F(Item27, SettingsWithoutARowAreWrittenAsTheirDefaults)
{
    const QString defaults = Build(27);
    g_DB->Execute("DELETE FROM StaticDataTable WHERE FieldID LIKE 'txt%Alert%' OR FieldID LIKE '%ControlStatus' "
                  "OR FieldID IN ('txtDiversionStatus', 'txtDiversionChannnel', 'txtNumNoAckRetries', 'txtWaitForAck')");
    // The rows were deleted by SQL behind the open recordset, which has to be queried again before
    // it stops showing them. The X is what Get gives for a field without a row, so the check
    // proves that the rows are gone.
    g_rsStaticData->Requery();
    ASSERT_EQ(Get("txtWaitForAck"), "X");
    sink().Reset();
    EXPECT_EQ(Build(27), defaults);
    EXPECT_TRUE(lastResult);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(QChar(10)).toStdString();
}

TEST_F(Item27, ReadRepairs)
{
    // Control status 100, diversion channel 511, an alert pattern of 0.
    ASSERT_TRUE(Read(27, "001EF81EFE05AAFAFFFF64FFFFFFFFFF000600"));
    EXPECT_EQ(LogLines(), (QStringList{Line("Active Aux Control Status", "100", "NONE"),
                                       Line("Diversion Channnel", "511", "NONE")}));
    EXPECT_EQ(Get("txtSeq1AlertPattern"), "00000000");
    EXPECT_EQ(Get("txtPriorityCallControlStatus"), "NONE");
    EXPECT_EQ(Get("txtDiversionChannnel"), "NONE");
}

// --- Item 28 ---

class Item28 : public mavektest::RecordItemsTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, then the tone tables, because building and reading the item
        // look frequencies and tone orders up in them.
        RecordItemsTest::SetUp();
        LoadSelcallToneTable();
        LoadToneSetTables();
    }
    // Row k of the list goes to the fields with number k. Fields beyond the end of the list keep
    // what they hold.
    static void SetRows(const std::vector<std::pair<int, const char*>>& rows)
    {
        for (size_t k = 0; k < rows.size(); ++k) {
            SetStaticData(QString("txtFreq%1").arg(k), QString::number(rows[k].first));
            SetStaticData(QString("txtTone%1").arg(k), rows[k].second);
        }
    }
    QString Build28()
    {
        app::clsItem item;
        item.InitialiseItem(28);
        item.CreateItem();
        EXPECT_TRUE(FindTransform(28)(item, true)) << shownTexts().join('\n').toStdString();
        return item.strItem();
    }
    // The sixteen pairs of frequency and tone in field order, as one value that can be compared
    // before and after a read.
    static std::vector<std::pair<QString, QString>> Rows()
    {
        std::vector<std::pair<QString, QString>> rows;
        for (int k = 0; k < 16; ++k)
            rows.emplace_back(GetStaticData(QString("txtFreq%1").arg(k)), GetStaticData(QString("txtTone%1").arg(k)));
        return rows;
    }
};

TEST_F(Item28, BasedOnCCIRBothWays)
{
    SetDefaultUserToneSet();
    const auto defaults = Rows();
    g_DynamicBytes2 = 0;
    const QString built = Build28();
    EXPECT_EQ(built.size(), 2 * 116);
    EXPECT_EQ(g_DynamicBytes2, 116);
    EXPECT_EQ(built.left(2), "04");
    // Tones 0 and 1 of CCIR are 1981 and 1124 Hz.
    EXPECT_EQ(built.mid(8, 8), "07BD0464");
    // The tone numbers from the lowest frequency up.
    QString order;
    for (const QString& tone : g_ToneSetFrequencyOrder[4])
        order += QString("%1").arg(tone.toInt(), 2, 16, QChar('0')).toUpper();
    // The order starts at byte 100 and runs to the end of the 116, one byte for each of the
    // sixteen tones.
    EXPECT_EQ(built.mid(200), order);
    EXPECT_EQ(RowsOf("SELECT * FROM ToneSetTable").size(), 16);
    // A second build must replace the rows of the tone set table; adding to them would give 32.
    Build28();
    EXPECT_EQ(RowsOf("SELECT * FROM ToneSetTable").size(), 16);

    g_DB->Execute("DELETE FROM ToneSetTable");
    SetRows({});
    ASSERT_TRUE(ReadRecords(28, built));
    EXPECT_EQ(GetStaticData("cboToneSetDefine"), "Based on CCIR");
    EXPECT_EQ(Rows(), defaults);

    // Code 12 is logged and read as CCIR.
    g_DB->Execute("DELETE FROM ToneSetTable");
    StartErrorLog("Validation Errors on Reading File");
    // Only the code byte is changed, so the frequencies are still those of the first build and the
    // rows must match again.
    ASSERT_TRUE(ReadRecords(28, "0C" + built.mid(2)));
    EXPECT_EQ(LogLines(), QStringList{Line("Tone Set", "12", "Based on CCIR")});
    EXPECT_EQ(Rows(), defaults);
}

TEST_F(Item28, UserDefinedSetReadsBackUnchanged)
{
    SetRisingUserToneSet();
    const QString built = Build28();
    // The first byte tells the kinds of set apart: 09 for a set of the user's own, 04 for one
    // based on CCIR.
    EXPECT_EQ(built.left(2), "09");
    const auto before = Rows();
    g_DB->Execute("DELETE FROM ToneSetTable");
    SetRows({});
    ASSERT_TRUE(ReadRecords(28, built));
    EXPECT_EQ(GetStaticData("cboToneSetDefine"), "User Defined");
    EXPECT_EQ(Rows(), before);
    // Building again from the fields just read shows that the reader left them in a state the
    // writer turns into the same bytes.
    EXPECT_EQ(Build28(), built);

    // A frequency the tone table lacks refuses the set.
    SetStaticData("txtFreq3", "1000");
    g_ErrorLogged = false;
    app::clsItem item;
    item.InitialiseItem(28);
    item.CreateItem();
    EXPECT_FALSE(FindTransform(28)(item, true));
    EXPECT_TRUE(g_ErrorLogged);
}

TEST_F(Item28, AShortItemIsReadAsFarAsItGoes)
{
    SetDefaultUserToneSet();
    const QString built = Build28();
    const auto defaults = Rows();
    // A marker in the last tone field: the default for that row is another tone, so an E that is
    // still there after the read shows that the field was not written.
    SetStaticData("txtTone15", "E");
    g_DB->Execute("DELETE FROM ToneSetTable");
    // Cutting at 112 removes the last four bytes of the tone order. The read still succeeds, logs
    // the length found and the length expected, and leaves row 15 with its marker.
    ASSERT_TRUE(ReadRecords(28, built.left(2 * 112)));
    EXPECT_EQ(LogLines(), QStringList{Line("Item28 Length", "112", "116")});
    auto rows = Rows();
    EXPECT_EQ(rows[15].second, "E");
    rows[15].second = defaults[15].second;
    EXPECT_EQ(rows, defaults);
}

// --- Data files ---

class SelcallFile : public mavektest::GeneralItemsTest, public mavektest::SelcallRows {
protected:
    void SetUp() override
    {
        // The base prepares the data first; the tone tables, the radio and the selcall settings
        // are then laid over it, so that the save includes the selcall items.
        GeneralItemsTest::SetUp();
        LoadSelcallToneTable();
        LoadToneSetTables();
        UseDefaultRadioForSaving();
        SetStaticData("chkSelcallEnabled", "1");
        SetStaticData("cboDefaultMode", "Selcall");
        g_SelcallEnabled = true;
    }
    // Three systems of different shape and a tone set of the user's own, so that a file holds
    // records of more than one layout.
    void AddSystems()
    {
        AddRow(g_rsSelcall, System(1));
        AddRow(g_rsSelcall, FourBurstSystem(2));
        AddRow(g_rsSelcall, ShortFormatSystem(3));
        SetRisingUserToneSet();
    }
    QString file(const QString& name) const { return folder + "/" + name; }
};

TEST_F(SelcallFile, SurvivesALoadAndASave)
{
    AddSystems();
    const QString first = file("first.v47p");
    g_ErrorLogged = false;
    MapDataToFile(first);
    ASSERT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString() << shownTexts().join(QChar(10)).toStdString();
    const QString text = QString::fromLatin1(kvtest::ReadFile(first));
    // Items 26, 27 and 28 are looked up by their numbers in hex at the start of a line; without
    // this check a file lacking them could pass unnoticed up to the load.
    for (const char* item : {"\r\n1A", "\r\n1B", "\r\n1C"})
        EXPECT_TRUE(text.contains(item)) << item;
    const auto systems = Systems();

    // The tables are dropped and filled with defaults before the load, so that the systems
    // compared below can come only from the file. The version is set after the defaults, which
    // might otherwise overwrite it.
    DeleteTempTables();
    LoadDefaultData();
    g_DatabaseVersion = "0104";
    StartErrorLog("Validation Errors on Reading File");
    ASSERT_TRUE(MapFileToData(first));
    EXPECT_EQ(LogLines(), QStringList{});
    EXPECT_EQ(Systems(), systems);
    const QString second = file("second.v47p");
    MapDataToFile(second);
    ASSERT_FALSE(g_ErrorLogged);
    // Comparing the bytes of both files also covers settings that the test does not look at one by
    // one.
    EXPECT_EQ(kvtest::ReadFile(second), kvtest::ReadFile(first));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

TEST_F(SelcallFile, TheDefaultToneSetSavesAndReadsBackWithoutRepairs)
{
    // The default set is based on CCIR, with 1540 and 1640 Hz that the
    // selcall tone table lacks; a system uses the user-defined set.
    QVariantMap system = System(1);
    system["ToneSet"] = "User Defined";
    AddRow(g_rsSelcall, system);
    SetDefaultUserToneSet();
    const QString saved = file("default.v47p");
    g_ErrorLogged = false;
    MapDataToFile(saved);
    ASSERT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString() << shownTexts().join(QChar(10)).toStdString();
    DeleteTempTables();
    LoadDefaultData();
    g_DatabaseVersion = "0104";
    StartErrorLog("Validation Errors on Reading File");
    ASSERT_TRUE(MapFileToData(saved));
    EXPECT_EQ(LogLines(), QStringList{});
    EXPECT_EQ(GetStaticData("cboToneSetDefine"), "Based on CCIR");
    // One of the two frequencies missing from the tone table has to come back as it was, not be
    // replaced by a neighbour.
    EXPECT_EQ(GetStaticData("txtFreq8"), "1540");
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

TEST_F(SelcallFile, ARefusedSystemFailsTheSaveAndKeepsTheOldFile)
{
    const QString target = file("user.v47p");
    ASSERT_TRUE(kvtest::WriteFile(target, "***\r\nthe user's file\r\n---\r\n"));
    const QByteArray before = kvtest::ReadFile(target);
    // Hidden files are listed as well, so a temporary file left by the failed save would show up
    // in the comparison at the end.
    const auto files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    AddSystems();
    g_rsSelcall->MoveLast();
    g_rsSelcall->Edit();
    // Seven bursts do not fit the five receive slots. The last of the three systems is changed, so
    // the refusal comes after two that can be written.
    g_rsSelcall->SetField("RxFormatBurstOrder", "C-R-S-R");
    g_rsSelcall->Update();
    g_ErrorLogged = false;
    MapDataToFile(target);
    EXPECT_TRUE(g_ErrorLogged);
    EXPECT_EQ(g_LastError, "Cannot Save data to File");
    // The failed save must leave the old content byte for byte, which rules out opening the target
    // for writing before the items are built.
    EXPECT_EQ(kvtest::ReadFile(target), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);
}

} // namespace
