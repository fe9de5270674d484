// The network's protocol parameters and timers (items 5 to 9), its prime
// despatcher, dialling limit and scheme and prime emergency destination
// (items 10 to 12), and its data protocol, indicators and call timers
// (items 21, 23 and 25), in both directions; and every range the network
// items' readers repair (with the timer and DTMF items 36 and 37) read at
// both its bounds and one step beyond each.
#include "RalunTestSupport.h"
#include "ReadRanges.h"

#include "common/clsItem.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "file/RunServices.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"

#include <QVariant>

#include <memory>
#include <string>

#include <utility>
#include <vector>

using namespace ralun;

namespace {

using Values = std::vector<std::pair<const char*, const char*>>;

// Overwrites the two hex digits of one byte, counted from 0, in a copy of the image, so the
// caller's text stays as it was. With "000000", byte 1 and value 8 the result is "000800". The
// value must lie between 0 and 255: a larger one gives three digits, and every later byte would
// move by one digit.
QString withByte(QString hex, int byte, int value)
{
    hex.replace(byte * 2, 2, QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper());
    return hex;
}

// Gives each test a freshly initialised working copy and the helpers to drive one item's transform
// in either direction against the current network row. What a test observes is the returned bytes,
// the stored fields, the error log and the message boxes, so leftovers in any of these would
// falsify the next check.
class NetworkItems : public raluntest::RalunTest {
protected:
    // Customer mode and model 19 are the starting point for each test; a test that needs factory
    // mode or another model sets it itself. The message sink and the log are emptied last, so that
    // nothing reported while the systems were being initialised is counted against the test.
    void SetUp() override
    {
        RalunTest::SetUp();
        g_FactoryMode = false;
        freshWorkingCopy();
        InitialiseSystems();
        ASSERT_FALSE(g_ShuttingDown) << shownTexts().join('\n').toStdString();
        g_RadioModel = 19;
        sink().Reset();
        clearLog();
    }
    void TearDown() override
    {
        ResetRunServices();
        RalunTest::TearDown();
    }

    // Text and flag are cleared together because the tests look at both: repairs are found in the
    // text, while the absence of repairs is read from the flag.
    static void clearLog()
    {
        g_ErrorLog.clear();
        g_ErrorLogged = false;
    }
    // Counts repairs by the fixed opening that each repair line has in logLine, so that opening
    // must stay the same in both places.
    static int logLines() { return static_cast<int>(g_ErrorLog.count(QStringLiteral("The Field: "))); }
    // Changes one field of the row the recordset currently stands on. The field must be set
    // between Edit and Update, and the transform sees the value only once the row has been
    // updated.
    static void set(const char* field, const QVariant& value)
    {
        plat::dao::Recordset& rs = *g_rsNonGridData;
        rs.Edit();
        rs.SetField(QString::fromLatin1(field), value);
        rs.Update();
    }
    // Stores the values one by one, each with its own Edit and Update, in the order given.
    static void set(const Values& values)
    {
        for (const auto& [field, value] : values)
            set(field, QString::fromUtf8(value));
    }
    // A Null field comes back as an empty text here, so a comparison through this helper cannot
    // tell the two apart.
    static QString get(const char* field) { return g_rsNonGridData->Field(QString::fromLatin1(field)).toString(); }

    // The item written from the database, into one zero record as the
    // writer gives it.
    static QString write(int16_t number, bool expected = true)
    {
        // The second argument of the transform selects the direction: true builds the item from
        // the database. CreateItem has to come first, since the transform only fills in bytes of
        // an existing record. The bytes are returned even when the result differs from the
        // expected one, which lets a caller examine what a refused value left behind.
        app::clsItem item;
        item.InitialiseItem(number);
        item.CreateItem();
        EXPECT_EQ(FindTransform(number)(item, true), expected) << number;
        return item.strItem();
    }
    // The opposite direction: the item takes its bytes from the hex text, so no zero record is
    // created, and the transform called with false stores them in the current row. The result is
    // handed back unchecked because some tests expect a failure.
    static bool read(int16_t number, const QString& hex)
    {
        app::clsItem item;
        item.InitialiseItem(number);
        item.setStrItem(hex);
        return FindTransform(number)(item, false);
    }
    // The three texts go in through a single arg call, which replaces all markers in one pass; a
    // percent sign inside a label or value is therefore not taken for a marker.
    static QString logLine(const QString& label, const QString& found, const QString& stored)
    {
        return QStringLiteral("The Field: %1 has invalid data: %2 It was set to: %3").arg(label, found, stored);
    }
    // The fields give the bytes, and the bytes read into a row changed in
    // between give the fields again, without a repair.
    void expectRoundTrip(int16_t number, const Values& values, const char* hex)
    {
        set(values);
        // The bytes are kept for two uses: they are compared with the expected image, and then
        // they are the only source from which the fields can be restored.
        const QString bytes = write(number);
        EXPECT_EQ(bytes, QString::fromLatin1(hex)) << number;
        // 99 is a marker that must differ from every expected value; otherwise a field the reader
        // forgot to store would go unnoticed.
        for (const auto& [field, value] : values)
            set(field, QStringLiteral("99"));
        // A failed read leaves only this helper and not the calling test, so later round trips in
        // the same test still run.
        ASSERT_TRUE(read(number, bytes)) << number;
        for (const auto& [field, value] : values)
            EXPECT_EQ(get(field), QString::fromUtf8(value)) << number << " " << field;
        // Writing once more shows that the stored fields carry the full content of the item, not
        // merely values that look the same as text.
        EXPECT_EQ(write(number), bytes) << number;
        EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    }
};

// Valid images of the items whose single bytes the repair cases change.
const char* validImage(int16_t item)
{
    // Byte n of an image starts at digit 2n. Each byte must pass its reader's check, because the
    // repair cases change one byte and then expect exactly one log line. The images of items 5 to
    // 8, 21 and 25 are also the expected results of the round trips, so changing one means
    // changing the field values there too. Any other item number gives an empty text.
    switch (item) {
    case 5: return "14060F3601100F020A03FF030A006728";
    case 6: return "0F010510080478413C070A140205FF022A";
    case 7: return "20640A03280028";
    case 8: return "ABCDFF03090501";
    case 21: return "1014010F01FAEB2364";
    case 25: return "FFFAFA";
    case 36: return "051E3C1E1E";
    case 37: return "3264060601";
    default: return "";
    }
}

} // namespace

// Between them the items show the kinds of storage in use: plain bytes, bytes in coarser units,
// words of two bytes and hex texts. The values fit their units exactly, since a rounded value
// would not come back as it was.
TEST_F(NetworkItems, ParametersAndTimersBothWays)
{
    // The fields follow the byte order, with bytes 13 and 14 (00 and 67) belonging to no field. L1
    // therefore sits in byte 15, where 40 is written as 28.
    expectRoundTrip(5,
                    {{"NC1C", "20"}, {"NC1T", "6"}, {"NC2C", "15"}, {"NC2T", "54"}, {"NVC", "1"}, {"NVT", "16"},
                     {"NX1C", "15"}, {"NX1T", "2"}, {"NX2C", "10"}, {"NX2T", "3"}, {"NZ1", "255"}, {"NZ2", "3"},
                     {"TS", "10"}, {"L1", "40"}},
                    validImage(5));
    // st has to be 42 for this round trip: in customer mode the writer puts 42 into the last byte
    // whatever the field holds, so another value would not return.
    expectRoundTrip(6,
                    {{"NW", "15"}, {"ND1", "1"}, {"ND2", "5"}, {"NE", "16"}, {"NR", "8"}, {"TC", "120"}, {"TD", "65"},
                     {"TJ", "60"}, {"TN", "7"}, {"TT", "10"}, {"TA", "20"}, {"TB", "2"}, {"TP", "5"}, {"TW", "255"},
                     {"st", "42"}},
                    validImage(6));
    // TL is stored in tens, so 320 becomes 32, or hex 20. The other fields go in unscaled, for
    // example TH 100 as hex 64.
    expectRoundTrip(7,
                    {{"TL", "320"}, {"TH", "100"}, {"NS", "10"}, {"LM1", "3"}, {"LM2", "40"}, {"LM3", "0"},
                     {"LM4", "40"}},
                    validImage(7));
    // The four digits of SYNCSequence are taken as they stand for bytes 0 and 1; the remaining
    // five fields have one byte each.
    expectRoundTrip(8,
                    {{"SYNCSequence", "ABCD"}, {"ZoneFieldLength", "255"}, {"AreaFieldLength", "3"},
                     {"SILFieldLength", "9"}, {"NumberPresselOnMessages", "5"}, {"NumberPresselOffMessages", "1"}},
                    validImage(8));
    // The number fills two bytes, high byte first: 1234 is 4 * 256 + 210, giving 04 and D2. 32767
    // is the largest value that is kept.
    expectRoundTrip(9, {{"ValueInfoRQR", "1234"}}, "04D2");
    expectRoundTrip(9, {{"ValueInfoRQR", "32767"}}, "7FFF");
    // VDPWaitAck and VDPDCITIMER count in hundreds: 2000 becomes 20, hex 14, and 100 becomes 1.
    // VDPSYND occupies bytes 6 and 7 as hex digits.
    expectRoundTrip(21,
                    {{"VDPRetries", "16"}, {"VDPWaitAck", "2000"}, {"VDPDCITIMER", "100"}, {"VDPAWait", "15"},
                     {"VDPBWait", "1"}, {"VDPLeaderTonePreambles", "250"}, {"VDPSYND", "EB23"},
                     {"VDPLeadOutTone", "100"}},
                    validImage(21));
    // The text 0E23 would also parse as the number zero, so it survives only if the field is
    // handled as four hex digits.
    expectRoundTrip(21, {{"VDPSYND", "0E23"}}, "1014010F01FA0E2364");
    // CTCSS_DCSInvalid is stored in steps of four, so 1000 becomes 250, hex FA; the two timers
    // before it are unscaled.
    expectRoundTrip(25, {{"UnansweredCallTimer", "255"}, {"ReverseToneBurst", "250"}, {"CTCSS_DCSInvalid", "1000"}},
                    validImage(25));
}

TEST_F(NetworkItems, FixedBytesAreWrittenAndNotRead)
{
    // Item 5 bytes 13 and 14, item 6 bytes 5 and 15.
    set({{"NC1C", "0"}, {"NW", "1"}});
    // Digits 26 to 29 are bytes 13 and 14. They hold 00 and 67 although no field supplies them.
    EXPECT_EQ(write(5).mid(26, 4), "0067");
    const QString six = write(6);
    EXPECT_EQ(six.mid(10, 2), "04");
    EXPECT_EQ(six.mid(30, 2), "02");
    // Both fixed bytes are given other values at once. The read must neither fail nor log a repair
    // on their account.
    ASSERT_TRUE(read(5, withByte(withByte(validImage(5), 13, 0xEE), 14, 0)));
    ASSERT_TRUE(read(6, withByte(withByte(validImage(6), 5, 0), 15, 0xFF)));
    // NC1C and NW were set to other values before the writes, so 20 and 15 can only have come from
    // the images and prove that the altered items really were read.
    EXPECT_EQ(get("NC1C"), "20");
    EXPECT_EQ(get("NW"), "15");
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
}

// A single bad value does not reject an item. The reader puts a fixed replacement into the field,
// logs it and still reports success. The replacement need not be the nearest bound: NW 16 becomes
// 4 and TC 9 becomes 20.
TEST_F(NetworkItems, ValuesOutOfRangeAreLoggedAndReplaced)
{
    // One changed byte in an otherwise valid image, with the field it ends up in and the log line
    // it should cause.
    struct Case {
        int16_t item;
        int byte;
        int value;
        const char* field;
        const char* stored;
        const char* label;           // nullptr: stored without a log line
        // Needed for scaled fields, where the log gives the value in the field's unit: TL byte 33
        // is reported as 330, and CTCSS_DCSInvalid byte 251 as 1004.
        const char* found = nullptr; // the value the log gives, when not the byte
        // Only TT depends on it here: 0 is kept in factory mode and becomes 60 in customer mode,
        // while 15 is replaced in both.
        bool factory = false;
    };
    // Rows with a label expect a repair, rows without one expect the value to be kept. Some ranges
    // have gaps: TD accepts 65 but neither 62 nor 75, and VDPLeadOutTone accepts 40 but neither 30
    // nor 120.
    const Case cases[] = {
        {5, 4, 0, "NVC", "1", "NVC"},
        {5, 4, 17, "NVC", "1", "NVC"},
        {5, 5, 0, "NVT", "1", "NVT"},
        {5, 0, 0, "NC1C", "0", nullptr},
        {5, 0, 255, "NC1C", "255", nullptr},
        {5, 10, 0, "NZ1", "1", "NZ1"},
        {5, 12, 11, "TS", "5", "TS"},
        {5, 15, 41, "L1", "0", "L1"},
        {6, 7, 62, "TD", "60", "TD"},
        {6, 7, 65, "TD", "65", nullptr},
        {6, 7, 75, "TD", "60", "TD"},
        {6, 10, 0, "TT", "60", "TT"},
        {6, 10, 0, "TT", "0", nullptr, nullptr, true},
        {6, 10, 15, "TT", "60", "TT"},
        {6, 10, 15, "TT", "60", "TT", nullptr, true},
        {6, 16, 22, "st", "42", "ST"},
        {6, 16, 43, "st", "42", "ST"},
        {6, 16, 23, "st", "23", nullptr},
        {6, 0, 16, "NW", "4", "NW"},
        {6, 6, 9, "TC", "20", "TC"},
        {7, 0, 0, "TL", "60", "TL", "0"},
        {7, 0, 33, "TL", "60", "TL", "330"},
        {7, 0, 32, "TL", "320", nullptr},
        {7, 0, 1, "TL", "10", nullptr},
        {7, 5, 41, "LM3", "4", "LM3"},
        {7, 3, 2, "LM1", "3", "LM1"},
        {8, 6, 0, "NumberPresselOffMessages", "1", "Number Of Pressel Off Messages"},
        {8, 6, 6, "NumberPresselOffMessages", "1", "Number Of Pressel Off Messages"},
        {8, 5, 6, "NumberPresselOnMessages", "1", "Number Of Pressel On Messages"},
        {8, 2, 255, "ZoneFieldLength", "255", nullptr},
        {8, 4, 200, "SILFieldLength", "200", nullptr},
        {21, 1, 4, "VDPWaitAck", "500", "Dolv Data Protocol Wait Acknowledgement Timer", "400"},
        {21, 1, 21, "VDPWaitAck", "500", "Dolv Data Protocol Wait Acknowledgement Timer", "2100"},
        {21, 2, 1, "VDPDCITIMER", "100", nullptr},
        {21, 2, 21, "VDPDCITIMER", "500", "Dolv Data Protocol DCI Timer", "2100"},
        {21, 0, 0, "VDPRetries", "5", "Dolv Data Protocol Number of Retries"},
        {21, 0, 16, "VDPRetries", "16", nullptr},
        {21, 3, 16, "VDPAWait", "1", "Dolv Data Protocol AWait Timer"},
        {21, 4, 0, "VDPBWait", "1", "Dolv Data Protocol BWait Timer"},
        {21, 5, 251, "VDPLeaderTonePreambles", "0", "Dolv Data Protocol Leader Tone Preambles"},
        {21, 8, 30, "VDPLeadOutTone", "0", "Dolv Data Protocol Lead Out Tone"},
        {21, 8, 40, "VDPLeadOutTone", "40", nullptr},
        {21, 8, 120, "VDPLeadOutTone", "0", "Dolv Data Protocol Lead Out Tone"},
        {25, 0, 0, "UnansweredCallTimer", "0", nullptr},
        {25, 1, 251, "ReverseToneBurst", "130", "Reverse Tone Burst Duration"},
        {25, 2, 251, "CTCSS_DCSInvalid", "0", "CTCSS Invalid Confirmation Delay", "1004"},
        {25, 2, 250, "CTCSS_DCSInvalid", "1000", nullptr},
    };
    for (const Case& c : cases) {
        // The log has to be emptied for each case, because one line is expected per repair and
        // none for a kept value.
        clearLog();
        g_FactoryMode = c.factory;
        // Starting from the valid image each time keeps the cases independent; the fault of one
        // does not carry over into the next.
        const QString hex = withByte(QString::fromLatin1(validImage(c.item)), c.byte, c.value);
        ASSERT_TRUE(read(c.item, hex)) << hex.toStdString();
        EXPECT_EQ(get(c.field), c.stored) << c.field << " " << c.value;
        if (c.label) {
            // Exactly one line also shows that the untouched bytes of the image passed without a
            // repair.
            EXPECT_EQ(logLines(), 1) << c.field << " " << c.value << g_ErrorLog.toStdString();
            // Without a separate text the raw byte is what the log should name.
            const QString found = c.found ? QString::fromLatin1(c.found) : QString::number(c.value);
            EXPECT_TRUE(g_ErrorLog.contains(logLine(c.label, found, c.stored)))
                << c.field << " " << c.value << g_ErrorLog.toStdString();
        } else {
            EXPECT_FALSE(g_ErrorLogged) << c.field << " " << c.value << g_ErrorLog.toStdString();
        }
    }
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

// The ranges come from a shared table, and this test supplies the image to start from, the reader
// and the field access. An item added to that table also needs an image in validImage, which
// returns an empty text for numbers it does not list.
TEST_F(NetworkItems, EveryRangeIsKeptAtBothBoundsAndRepairedOneStepBeyond)
{
    g_FileFormatVersion = "0205"; // item 36 with its motion timers
    raluntest::ExpectEveryRangeKeptAtItsBoundsAndRepairedBeyond(
        raluntest::kNetworkReadRanges, [](int16_t item) { return QString::fromLatin1(validImage(item)); }, read, get);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(NetworkItems, InfoValueAbove32767IsReplaced)
{
    // Hex 9C40 is 40000. The two bytes are taken as an unsigned number, so the log names 40000 and
    // not a negative value, and the field gets 0.
    ASSERT_TRUE(read(9, "9C40"));
    EXPECT_EQ(get("ValueInfoRQR"), "0");
    EXPECT_TRUE(g_ErrorLog.contains(logLine("Value of INFO in RQR", "40000", "0"))) << g_ErrorLog.toStdString();
}

// Reading and writing differ for st: a read keeps 23 in customer mode too, but the writer uses the
// field only in factory mode. There 23 is written as hex 17, and in customer mode the byte is 2A,
// which is 42.
TEST_F(NetworkItems, StIsWrittenOnlyInFactoryMode)
{
    set("st", "23");
    EXPECT_EQ(write(6).right(2), "2A");
    g_FactoryMode = true;
    EXPECT_EQ(write(6).right(2), "17");
    // Customer mode writes 42 even without a value.
    g_FactoryMode = false;
    set("st", QVariant());
    EXPECT_EQ(write(6).right(2), "2A");
    EXPECT_TRUE(shownTexts().isEmpty());
}

// A value exactly halfway between two units goes to the even one: TL 65 is 6.5 tens and becomes 6,
// while 75 is 7.5 and becomes 8. The same holds for hundreds (550 and 650 both give 6) and for
// steps of four (6 and 10 both give 2). Such a value is changed by saving: 65 reads back as 60.
TEST_F(NetworkItems, CoarserUnitsAreRoundedHalfToEven)
{
    const struct {
        int16_t item;
        const char* field;
        const char* value;
        int byte;
        int expected;
    } cases[] = {
        {7, "TL", "60", 0, 6},         {7, "TL", "65", 0, 6},          {7, "TL", "75", 0, 8},
        {21, "VDPWaitAck", "550", 1, 6}, {21, "VDPWaitAck", "650", 1, 6}, {21, "VDPDCITIMER", "1000", 2, 10},
        {25, "CTCSS_DCSInvalid", "6", 2, 2}, {25, "CTCSS_DCSInvalid", "10", 2, 2},
    };
    for (const auto& c : cases) {
        set(c.field, QString::fromLatin1(c.value));
        EXPECT_EQ(write(c.item).mid(c.byte * 2, 2).toInt(nullptr, 16), c.expected) << c.field << " " << c.value;
    }
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(NetworkItems, SyncSequencesOfFourDigits)
{
    set("SYNCSequence", "ABCDEF"); // beyond the fourth digit nothing counts
    EXPECT_EQ(write(8).left(4), "ABCD");
    set("VDPSYND", "0A05");
    // Digits 12 to 15 are bytes 6 and 7 of item 21; the zeros within 0A05 must be kept in both
    // halves.
    EXPECT_EQ(write(21).mid(12, 4), "0A05");
    EXPECT_TRUE(shownTexts().isEmpty());

    // The last two bytes are the pressel message counts. They are 1, a count the reader keeps.
    ASSERT_TRUE(read(8, "0A0B0000000101"));
    EXPECT_EQ(get("SYNCSequence"), "0A0B");
    // The two halves of the word are replaced separately because withByte changes a single byte.
    ASSERT_TRUE(read(21, withByte(withByte(validImage(21), 6, 0x0A), 7, 0x05)));
    EXPECT_EQ(get("VDPSYND"), "0A05");

    // Too short a text: the missing digits count 0, after the conversion's
    // message.
    set("SYNCSequence", "AB");
    EXPECT_EQ(write(8).left(4), "AB00");
    // One message and not two: the first pair, AB, converts normally and only the missing second
    // pair is reported. The transform itself still succeeds.
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[ConHexByteToInt]")) << shownTexts()[0].toStdString();
}

// Three outcomes must be kept apart when a field is written: a value too large for its byte gives
// a message and a zero byte, a value that is no number fails the whole transform, and a value in a
// coarser unit is rounded without a message.
TEST_F(NetworkItems, ValuesThatDoNotFitAByteAreRefusedByTheCodec)
{
    // The byte stays 0 and the transform goes on.
    const struct {
        // What counts is the value after scaling: VDPWaitAck 30000 becomes 300, which exceeds 255.
        // VoteNowAdviceMargin has only four bits, so 16 is already too much.
        int16_t item;
        const char* field;
        const char* value;
        int byte;
    } cases[] = {
        {5, "NC1C", "300", 0},
        {5, "NC1T", "-1", 1},
        {21, "VDPWaitAck", "30000", 1},
        {21, "VDPRetries", "300", 0},
        {11, "VoteNowAdviceMargin", "16", 2},
        {11, "AbbreviatedDiallingLimit", "256", 0},
    };
    for (const auto& c : cases) {
        sink().Reset();
        set(c.field, QString::fromLatin1(c.value));
        // The margin shares its byte with ActOnVoteNow, so the expected 00 also relies on that
        // switch being off in the initial data.
        EXPECT_EQ(write(c.item).mid(c.byte * 2, 2), "00") << c.field;
        // One box per case requires that the preceding case's field has been given a value that
        // fits again, since several cases use the same item.
        EXPECT_EQ(shownTexts().size(), 1) << c.field;
        set(c.field, "1");
    }
    // The high byte of a negative INFO value is refused; its low byte is
    // written.
    sink().Reset();
    set("ValueInfoRQR", "-1");
    // Read as a number the result is 255, so a negative value does not survive a round trip.
    EXPECT_EQ(write(9), "00FF");
    EXPECT_EQ(shownTexts(), QStringList{"An error occurred in the SetByte Sub of clsItem. Item 9"});
}

// Null, text and, for ValueInfoRQR, numbers outside the signed 16-bit range (32768 and -32769) all
// end the transform with a single error box naming it. On reading, by contrast, a number above
// 32767 is repaired.
TEST_F(NetworkItems, FieldsThatAreNoNumberFailTheTransform)
{
    const struct {
        int16_t item;
        const char* field;
        QVariant value;
        // A valid value put back after each case; without it the next case of the same item would
        // fail on the earlier field and prove nothing about its own.
        const char* restore;
    } cases[] = {
        {5, "NC1C", QVariant(), "0"},
        {6, "TW", QVariant(), "60"},
        {7, "TL", QVariant(), "60"},
        {7, "TL", QStringLiteral("abc"), "60"},
        {8, "SYNCSequence", QVariant(), "0000"},
        {8, "SILFieldLength", QVariant(), "0"},
        {9, "ValueInfoRQR", QVariant(), "0"},
        {9, "ValueInfoRQR", QStringLiteral("abc"), "0"},
        {9, "ValueInfoRQR", QStringLiteral("32768"), "0"},
        {9, "ValueInfoRQR", QStringLiteral("-32769"), "0"},
        {10, "PrimeDespNum", QVariant(), "0"},
        {11, "AbbreviatedDiallingLimit", QVariant(), "0"},
        {11, "ActOnVoteNow", QVariant(), "0"},
        {12, "PrimeEmergNum", QVariant(), "0"},
        {12, "PrimeEmergIdent", QVariant(), "0"},
        {12, "PrimeEmergPrefix", QVariant(), "0"},
        {21, "VDPWaitAck", QVariant(), "500"},
        {21, "VDPWaitAck", QStringLiteral("abc"), "500"},
        {23, "AudibleIndicators", QVariant(), "0"},
        {25, "UnansweredCallTimer", QVariant(), "0"},
        {25, "CTCSS_DCSInvalid", QStringLiteral("x"), "0"},
    };
    for (const auto& c : cases) {
        sink().Reset();
        set(c.field, c.value);
        // The transform is expected to return false; the bytes it leaves behind are not examined.
        write(c.item, false);
        ASSERT_EQ(shownTexts().size(), 1) << c.field;
        EXPECT_TRUE(shownTexts()[0].startsWith("Error: ")) << shownTexts()[0].toStdString();
        EXPECT_TRUE(shownTexts()[0].endsWith(QStringLiteral("[Item%1 Transformation Function]").arg(c.item)))
            << shownTexts()[0].toStdString();
        set(c.field, QString::fromLatin1(c.restore));
    }
}

TEST_F(NetworkItems, EachSwitchHasItsOwnBit)
{
    g_RadioModel = 17; // the KV4730 also writes PTT-initiated calls
    // Bit 2 of byte 0 is absent from this table because it carries AudibleIndicatorsLevel, which
    // is a text and not a switch.
    const struct {
        const char* field;
        int byte;
        int bit;
    } switches[] = {
        {"KeyPressConfidenceTones", 0, 0}, {"AudibleIndicators", 0, 1},   {"PTTInitiatesCall", 0, 3},
        {"IndividualTones", 0, 4},         {"GroupTones", 0, 5},          {"EmergencyTones", 0, 6},
        {"QueueTones", 0, 7},              {"DynamicPowerControl", 1, 0}, {"NightOperationBacklighting", 1, 3},
        {"LowPowerTransmitControl", 1, 4},
    };
    for (const auto& s : switches)
        set(s.field, "0");
    set("AudibleIndicatorsLevel", "Low");
    // With the level at Low and all switches off the item is entirely zero, so any bit seen later
    // belongs to the one switch turned on.
    EXPECT_EQ(write(23), "000000");
    for (const auto& s : switches) {
        set(s.field, "1");
        // For LowPowerTransmitControl, byte 1 and bit 4, this gives 1 << 4 = 16 and the item
        // 001000.
        const QString expected = withByte(QStringLiteral("000000"), s.byte, 1 << s.bit);
        EXPECT_EQ(write(23), expected) << s.field;
        set(s.field, "0");
        // The switch was turned off again just before, so a 1 found afterwards comes from the
        // item.
        ASSERT_TRUE(read(23, expected));
        // Checking all the switches, and not only the current one, catches a reader that takes two
        // fields from the same bit. Comparing addresses tells which entry is the current one.
        for (const auto& other : switches)
            EXPECT_EQ(get(other.field), &other == &s ? "1" : "0") << s.field << " " << other.field;
        set(s.field, "0");
    }
    set("AudibleIndicatorsLevel", "High");
    EXPECT_EQ(write(23), "040000");
    ASSERT_TRUE(read(23, "000000"));
    EXPECT_EQ(get("AudibleIndicatorsLevel"), "Low");
    // Bits that no switch names are ignored.
    ASSERT_TRUE(read(23, "04E6FF"));
    // 04 sets only the level bit, and E6 sets bits 1, 2, 5, 6 and 7 of byte 1, none of which
    // belongs to a switch in the table.
    EXPECT_EQ(get("AudibleIndicatorsLevel"), "High");
    EXPECT_EQ(get("DynamicPowerControl"), "0");
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_TRUE(shownTexts().isEmpty());
}

// The other fields of byte 0 are cleared first, so the byte shows bit 3 alone: 08 when it is
// written and 00 when it is not.
TEST_F(NetworkItems, PttInitiatedCallsAreWrittenOnlyForTheKv4730)
{
    set({{"KeyPressConfidenceTones", "0"}, {"AudibleIndicators", "0"}, {"AudibleIndicatorsLevel", "Low"},
         {"IndividualTones", "0"}, {"GroupTones", "0"}, {"EmergencyTones", "0"}, {"QueueTones", "0"}});
    set("PTTInitiatesCall", "1");
    for (const int32_t model : {14, 18, 19}) {
        g_RadioModel = model;
        EXPECT_EQ(write(23).left(2), "00") << model;
    }
    g_RadioModel = 17;
    EXPECT_EQ(write(23).left(2), "08");
    // Read for every model.
    g_RadioModel = 19;
    set("PTTInitiatesCall", "0");
    // Model 19 stores the switch on reading but leaves it out on writing, so reading an item and
    // writing it again under that model clears the bit.
    ASSERT_TRUE(read(23, "080000"));
    EXPECT_EQ(get("PTTInitiatesCall"), "1");
}

// The comparison with Low is exact and respects case, so even "low" counts as High. A text such as
// "Loud" is not preserved: it comes back from the item as High.
TEST_F(NetworkItems, AnyLevelButLowIsHigh)
{
    set({{"KeyPressConfidenceTones", "0"}, {"AudibleIndicators", "0"}, {"PTTInitiatesCall", "0"},
         {"IndividualTones", "0"}, {"GroupTones", "0"}, {"EmergencyTones", "0"}, {"QueueTones", "0"}});
    for (const char* level : {"Loud", "", "low"}) {
        set("AudibleIndicatorsLevel", level);
        const QString hex = write(23);
        EXPECT_EQ(hex.left(2), "04") << level;
        ASSERT_TRUE(read(23, hex));
        EXPECT_EQ(get("AudibleIndicatorsLevel"), "High");
    }
    set("AudibleIndicatorsLevel", QVariant());
    // Null is accepted as High here, whereas a Null in one of the switches such as
    // AudibleIndicators fails the transform.
    EXPECT_EQ(write(23).left(2), "04");
}

TEST_F(NetworkItems, DiallingLimitSchemeAndVoteNow)
{
    // Byte 2 combines two fields: ActOnVoteNow is the top bit and the margin the low four bits, so
    // 80 and 5 give 85. The limit 30 is 1E, ZVEI is 02 and Extended Large is 03.
    expectRoundTrip(11,
                    {{"AbbreviatedDiallingLimit", "30"}, {"DiallingScheme", "ZVEI"}, {"VoteNowAdviceMargin", "5"},
                     {"ActOnVoteNow", "1"}, {"ANNNumberingModel", "Extended Large"}},
                    "1E028503");
    // The five known schemes each have a bit of their own. Any other text, including the empty
    // one, a different case or a number, is written as 1, the code of MPT 1343.
    const struct {
        const char* scheme;
        int code;
    } schemes[] = {{"MPT 1343", 1}, {"ZVEI", 2}, {"Number Presets", 4}, {"Nokia ANN", 8}, {"CPSX", 16},
                   {"", 1},         {"zvei", 1}, {"3", 1}};
    for (const auto& s : schemes) {
        set("DiallingScheme", s.scheme);
        EXPECT_EQ(write(11).mid(2, 2).toInt(nullptr, 16), s.code) << s.scheme;
    }
    const struct {
        const char* model;
        int code;
    } models[] = {{"Small", 0}, {"Medium", 1}, {"Large", 2}, {"Extended Large", 3}, {"Huge", 0}};
    for (const auto& m : models) {
        set("ANNNumberingModel", m.model);
        const QString hex = write(11);
        EXPECT_EQ(hex.mid(6, 2).toInt(nullptr, 16), m.code) << m.model;
        ASSERT_TRUE(read(11, hex));
        // An unknown model is written as 0 and therefore reads back as Small; the name that was
        // stored is lost.
        EXPECT_EQ(get("ANNNumberingModel"), m.code == 0 ? "Small" : m.model);
    }
    set({{"VoteNowAdviceMargin", "15"}, {"ActOnVoteNow", "0"}});
    // 15 is the largest margin that fits its four bits, and with ActOnVoteNow off nothing else
    // appears in the byte.
    EXPECT_EQ(write(11).mid(4, 2), "0F");
    EXPECT_TRUE(shownTexts().isEmpty());
}

// These three fields differ from the other network items: a repair produces a message box with the
// permitted range as well as the log line. The dialling scheme is checked only against 1 to 16, so
// 3 and 15 are kept as numbers although no scheme has those codes, while 0 and 17 are replaced.
TEST_F(NetworkItems, BadDiallingLimitSchemeOrModelShowsTheRangeAndIsReplaced)
{
    const struct {
        const char* hex;
        const char* field;
        const char* stored;
        const char* label; // nullptr: no repair
        const char* found;
        // The logged replacement can differ from the stored text: for a list it gives the code
        // with the name in brackets, while the field holds the name alone.
        const char* logged;
    } cases[] = {
        {"00030000", "DiallingScheme", "3", nullptr, nullptr, nullptr},
        {"000F0000", "DiallingScheme", "15", nullptr, nullptr, nullptr},
        {"00000000", "DiallingScheme", "MPT 1343", "Dialling Scheme", "0", "1 (MPT 1343)"},
        {"00110000", "DiallingScheme", "MPT 1343", "Dialling Scheme", "17", "1 (MPT 1343)"},
        {"32010000", "AbbreviatedDiallingLimit", "0", "Abbreviated Dialling Limit", "50", "0"},
        {"31010000", "AbbreviatedDiallingLimit", "49", nullptr, nullptr, nullptr},
        {"00010004", "ANNNumberingModel", "Small", "ANN Numbering Model", "4", "0 (Small)"},
    };
    for (const auto& c : cases) {
        // A repair leaves both a box and a log line, so both have to be emptied before each case.
        // Rows that test another field carry scheme code 1, because a 0 there would add a second
        // repair.
        sink().Reset();
        clearLog();
        ASSERT_TRUE(read(11, c.hex)) << c.hex;
        EXPECT_EQ(get(c.field), c.stored) << c.hex;
        if (c.label) {
            EXPECT_EQ(logLines(), 1) << c.hex;
            EXPECT_TRUE(g_ErrorLog.contains(logLine(c.label, c.found, c.logged))) << g_ErrorLog.toStdString();
            ASSERT_EQ(shownTexts().size(), 1) << c.hex;
            EXPECT_TRUE(shownTexts()[0].startsWith("Please enter a value between")) << shownTexts()[0].toStdString();
        } else {
            EXPECT_FALSE(g_ErrorLogged) << c.hex;
            EXPECT_TRUE(shownTexts().isEmpty()) << c.hex;
        }
    }
    // A kept number is no scheme name: it is written as MPT 1343.
    ASSERT_TRUE(read(11, "00030000"));
    EXPECT_EQ(write(11).mid(2, 2), "01");
}

// The database holds list values in the language of the interface, and the writer compares against
// the translated names. Changing how either side translates breaks the match, and an unmatched
// scheme is then written as MPT 1343 without any message.
TEST_F(NetworkItems, ListsAreStoredAndComparedInTheInterfaceLanguage)
{
    plat::Dictionary french;
    ASSERT_TRUE(french.LoadFromData(R"({"format": "kv4700-dictionary/1", "source": "English",
        "languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"}],
        "texts": {"ZVEI": {"fr": "ZVEI-fr"}, "MPT 1343": {"fr": "MPT-fr"}, "Small": {"fr": "Petit"},
                  "High": {"fr": "Haut"}, "Low": {"fr": "Bas"}, "Dialling Scheme": {"fr": "Numerotation"},
                  "Value of INFO in RQR": {"fr": "Valeur INFO"}, "NVC": {"fr": "NVC-fr"}}})"));
    // Languages are counted from 1, so 2 selects French, the second in the list.
    ASSERT_TRUE(french.SetLanguage(2));
    g_Translator = &french;

    set("DiallingScheme", "ZVEI-fr");
    EXPECT_EQ(write(11).mid(2, 2), "02");
    set("DiallingScheme", "ZVEI");
    // With French active the English name is no longer recognised and falls back to code 1.
    EXPECT_EQ(write(11).mid(2, 2), "01");
    ASSERT_TRUE(read(11, "00020000"));
    EXPECT_EQ(get("DiallingScheme"), "ZVEI-fr");
    EXPECT_EQ(get("ANNNumberingModel"), "Petit");
    ASSERT_TRUE(read(23, "040000"));
    EXPECT_EQ(get("AudibleIndicatorsLevel"), "Haut");
    set("AudibleIndicatorsLevel", "Bas");
    // The read just above cleared the other switches of byte 0, so 00 shows that the translated
    // name was recognised as Low.
    EXPECT_EQ(write(23).left(2), "00");

    // Labels: translated for the named fields, the parameter names as they
    // stand.
    sink().Reset();
    clearLog();
    ASSERT_TRUE(read(11, "00000000"));
    // Only the label is translated in the log; the replacement keeps its English name there, while
    // the field receives the French one.
    EXPECT_TRUE(g_ErrorLog.contains(logLine("Numerotation", "0", "1 (MPT 1343)"))) << g_ErrorLog.toStdString();
    EXPECT_EQ(get("DiallingScheme"), "MPT-fr");
    ASSERT_TRUE(read(9, "FFFF"));
    EXPECT_TRUE(g_ErrorLog.contains(logLine("Valeur INFO", "65535", "0"))) << g_ErrorLog.toStdString();
    ASSERT_TRUE(read(5, withByte(validImage(5), 4, 0)));
    // The dictionary does contain a translation of NVC, which makes this a real check that
    // parameter names are logged untranslated.
    EXPECT_TRUE(g_ErrorLog.contains(logLine("NVC", "0", "1"))) << g_ErrorLog.toStdString();
}

// The ident is the fleet's base plus the unit's offset, where two-digit numbers count from 20 and
// three-digit ones from 200. Fleet 2001 has base 2, so 25 gives 2 + 5 = 7. Fleet 6000 has base
// 8000, so 899 gives 8000 + 699 = 8699, hex 21FB. Number 0 means no despatcher and gives ident 0
// in each of the schemes.
TEST_F(NetworkItems, PrimeDespatcherInTheFleetsNumbering)
{
    const struct {
        const char* scheme;
        const char* fleet;
        const char* number;
        const char* hex;
    } cases[] = {
        {"MPT 1343", "2001", "25", "0007"},       {"ZVEI", "2001", "25", "0007"},
        {"Number Presets", "2100", "250", "00FA"}, {"MPT 1343", "2100", "250", "00FA"},
        {"Unknown", "2001", "89", "0047"},         {"MPT 1343", "6000", "899", "21FB"},
        {"MPT 1343", "2001", "0", "0000"},         {"ZVEI", "2001", "0", "0000"},
        {"Number Presets", "2001", "0", "0000"},  {"Nokia ANN", "2001", "0", "0000"},
        {"CPSX", "20", "0", "0000"},
    };
    for (const auto& c : cases) {
        set({{"DiallingScheme", c.scheme}, {"FleetIndNumber", c.fleet}, {"PrimeDespNum", c.number}});
        EXPECT_EQ(write(10), c.hex) << c.scheme << " " << c.number;
    }
    EXPECT_TRUE(shownTexts().isEmpty());

    // An ident of 32768 or more does not fit.
    set({{"DiallingScheme", "MPT 1343"}, {"FleetIndNumber", "18383"}, {"PrimeDespNum", "222"}});
    // Fleet 18383 has base 32766, which still fits; adding 22 for unit 222 gives 32788, which does
    // not.
    write(10, false);
    // Nor does a fleet base outside 16 bits.
    set("FleetIndNumber", "18384");
    write(10, false);
    const QStringList shown = shownTexts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].endsWith("[Item10 Transformation Function]")) << shown[0].toStdString();
}

// The inverse calculation uses g_IndBaseIdent, not the fleet number, and MaxIndNumberInFleet
// decides where counting starts. With base 250, ident 300 is 300 - 250 + 20 = 70 in a fleet up to
// 89 and 250 in one up to 899. The result is not checked against the fleet: ident 240 gives 10,
// below the first member. Ident 0 stays 0.
TEST_F(NetworkItems, PrimeDespatcherReadAgainstTheBaseIdent)
{
    const struct {
        const char* hex;
        const char* highest;
        const char* number;
        const char* ident;
    } cases[] = {
        {"012C", "89", "70", "300"},  {"012C", "899", "250", "300"}, {"00F0", "89", "10", "240"},
        {"0000", "89", "0", "0"},     {"0000", "899", "0", "0"},     {"7FFF", "899", "32717", "32767"},
    };
    g_IndBaseIdent = 250;
    for (const auto& c : cases) {
        set("MaxIndNumberInFleet", c.highest);
        // Emptied so that each case shows the read itself filling in the unconverted ident.
        g_ReadPrimeDespIdent.clear();
        ASSERT_TRUE(read(10, c.hex)) << c.hex;
        EXPECT_EQ(get("PrimeDespNum"), c.number) << c.hex << " " << c.highest;
        EXPECT_EQ(g_ReadPrimeDespIdent, c.ident) << c.hex;
    }
    EXPECT_FALSE(g_ErrorLogged);
    // A high byte of 128 or more overflows.
    EXPECT_FALSE(read(10, "8000"));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Item10 Transformation Function]"));
}

// Writing takes the base from the fleet number and reading takes it from g_IndBaseIdent. The
// number returns unchanged only if both describe the same fleet, so the two are changed together
// here.
TEST_F(NetworkItems, PrimeDespatcherBothWaysInAnMptFleet)
{
    set({{"DiallingScheme", "MPT 1343"}, {"FleetIndNumber", "2001"}, {"MaxIndNumberInFleet", "89"}});
    g_IndBaseIdent = 2; // item 2's base ident for fleet 2001
    expectRoundTrip(10, {{"PrimeDespNum", "25"}}, "0007");
    set({{"FleetIndNumber", "2100"}, {"MaxIndNumberInFleet", "899"}});
    g_IndBaseIdent = 200;
    expectRoundTrip(10, {{"PrimeDespNum", "250"}}, "00FA");
}

// A member number other than 0 takes precedence: prefix and ident then come from the radio's
// fleet, and the stored pair is ignored. Fleet prefix 205 is written as 5, and fleet 2010 has base
// 20, so 30 gives 20 + 10 = 30, hex 1E. With number 0 the stored pair is written, but ident 0
// clears the prefix too.
TEST_F(NetworkItems, PrimeEmergencyDestination)
{
    const struct {
        const char* scheme;
        const char* number;
        const char* prefix;
        const char* ident;
        const char* hex;
    } cases[] = {
        {"MPT 1343", "0", "5", "1234", "0504D2"},  {"ZVEI", "0", "5", "1234", "0504D2"},
        {"Nokia ANN", "0", "5", "1234", "0504D2"}, {"Number Presets", "0", "127", "32767", "7F7FFF"},
        {"MPT 1343", "0", "5", "0", "000000"},     {"Nokia ANN", "0", "99", "0", "000000"},
        {"MPT 1343", "30", "9", "77", "05001E"},   {"ZVEI", "89", "0", "0", "050059"},
    };
    set({{"FleetNumberPrefix", "205"}, {"FleetIndNumber", "2010"}});
    for (const auto& c : cases) {
        set({{"DiallingScheme", c.scheme},
             {"PrimeEmergNum", c.number},
             {"PrimeEmergPrefix", c.prefix},
             {"PrimeEmergIdent", c.ident}});
        EXPECT_EQ(write(12), c.hex) << c.scheme << " " << c.number << " " << c.prefix << " " << c.ident;
    }
    EXPECT_TRUE(shownTexts().isEmpty());
}

// An ident becomes a member number only if the prefix is the fleet's own and the number lies
// within the fleet. With base 20, ident 30 is member 30, but 95 exceeds 89 and 16 is below 20, so
// both remain prefix and ident. The unused fields are set to 0.
TEST_F(NetworkItems, PrimeEmergencyReadAsFleetMemberOrPrefixAndIdent)
{
    const struct {
        const char* hex;
        const char* highest;
        int32_t base;
        const char* number;
        const char* prefix;
        const char* ident;
    } cases[] = {
        // The fleet's own prefix (5) and a member's ident.
        {"05001E", "89", 20, "30", "0", "0"},
        {"05012C", "899", 250, "250", "0", "0"},
        // An own-prefix ident outside the members: prefix and ident.
        {"05005F", "89", 20, "0", "5", "95"},
        {"050010", "89", 20, "0", "5", "16"},
        {"0503E8", "899", 0, "0", "5", "1000"},
        {"050000", "89", 20, "0", "0", "0"},
        // Another prefix: as it stands, also with ident 0.
        {"07001E", "89", 20, "0", "7", "30"},
        {"070000", "89", 20, "0", "7", "0"},
    };
    set("FleetNumberPrefix", "205");
    // The three fields start at 1, a value no case expects, so each expected 0 has to be stored by
    // the read.
    for (const auto& c : cases) {
        set({{"MaxIndNumberInFleet", c.highest}, {"PrimeEmergNum", "1"}, {"PrimeEmergPrefix", "1"},
             {"PrimeEmergIdent", "1"}});
        g_IndBaseIdent = c.base;
        ASSERT_TRUE(read(12, c.hex)) << c.hex;
        EXPECT_EQ(get("PrimeEmergNum"), c.number) << c.hex;
        EXPECT_EQ(get("PrimeEmergPrefix"), c.prefix) << c.hex;
        EXPECT_EQ(get("PrimeEmergIdent"), c.ident) << c.hex;
        // The unconverted prefix and ident are kept as decimal text in every case, including those
        // resolved to a member number.
        EXPECT_EQ(g_ReadPrimeEmergPrefix, QString::number(QString::fromLatin1(c.hex).left(2).toInt(nullptr, 16)));
        EXPECT_EQ(g_ReadPrimeEmergIdent, QString::number(QString::fromLatin1(c.hex).mid(2).toInt(nullptr, 16)));
    }
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_TRUE(shownTexts().isEmpty());

    // Overflows of the 16-bit arithmetic fail the transform.
    EXPECT_FALSE(read(12, "058000"));
    g_IndBaseIdent = -40000;
    EXPECT_FALSE(read(12, "05001E"));
    ASSERT_EQ(shownTexts().size(), 2);
    EXPECT_TRUE(shownTexts()[1].endsWith("[Item12 Transformation Function]"));
}

// Both forms of destination must return unchanged: a member number with an empty pair, and a
// foreign prefix with its ident, where 4000 is hex 0FA0.
TEST_F(NetworkItems, PrimeEmergencyBothWaysInAnMptFleet)
{
    set({{"DiallingScheme", "MPT 1343"}, {"FleetNumberPrefix", "205"}, {"FleetIndNumber", "2010"},
         {"MaxIndNumberInFleet", "89"}});
    g_IndBaseIdent = 20;
    expectRoundTrip(12, {{"PrimeEmergNum", "30"}, {"PrimeEmergPrefix", "0"}, {"PrimeEmergIdent", "0"}}, "05001E");
    expectRoundTrip(12, {{"PrimeEmergNum", "0"}, {"PrimeEmergPrefix", "9"}, {"PrimeEmergIdent", "4000"}}, "090FA0");
}

namespace {

// The fleet structure of the CPSX and Nokia ANN numbering for the time of a
// test: one row for the prefixes 0 to 20 (FPP 2, MEP 1; LMS classes 3, 5
// and 7 tenths).
class SchemeNumbering : public NetworkItems {
protected:
    // The global recordset is replaced by one over a small database of its own, so the expected
    // idents depend only on the single row inserted here. The base class goes first because the
    // recordset to be remembered must already be in place.
    void SetUp() override
    {
        NetworkItems::SetUp();
        m_saved = g_rsFleetStructGrid;
        m_db = plat::dao::Database::Create(kvtest::FreshDir("protocolfleets") + "/f.db", {});
        m_db->Execute("CREATE TABLE FleetStructGridTable (ID INTEGER PRIMARY KEY, StartPrefix INTEGER, "
                      "StopPrefix INTEGER, ANN_FPP INTEGER, ANN_MEP INTEGER, LMS_L INTEGER, LMS_M INTEGER, "
                      "LMS_S INTEGER)");
        m_db->Execute("INSERT INTO FleetStructGridTable VALUES (1, 0, 20, 2, 1, 3, 5, 7)");
        g_rsFleetStructGrid =
            std::shared_ptr<plat::dao::Recordset>(m_db->OpenRecordset("SELECT * FROM FleetStructGridTable"));
    }
    void TearDown() override
    {
        // The global has to point back to the remembered recordset before the test database is
        // closed and before the base class cleans up; otherwise it would still refer to a table
        // whose database is gone.
        g_rsFleetStructGrid = m_saved;
        m_db.reset();
        NetworkItems::TearDown();
    }

private:
    Recordset m_saved;
    std::unique_ptr<plat::dao::Database> m_db;
};

} // namespace

// A full number is read from the right: three digits for the unit, the digits before them for the
// fleet, and for an emergency number possibly a dialled prefix in front. 20522200 is thus prefix
// 205, fleet 22, unit 200. A number of up to three digits is a unit of the radio's own fleet, so
// 250 and 22250 give the same ident, 861 or hex 035D.
TEST_F(SchemeNumbering, CpsxPrimeNumbersAsLmsIdents)
{
    // Fleet 22 unit 200 is ident 811 of its prefix; fleet 22 is the radio's.
    set({{"DiallingScheme", "CPSX"}, {"FleetNumberPrefix", "205"}, {"FleetIndNumber", "22"}});
    const struct {
        const char* number;
        const char* hex;
    } despatchers[] = {
        {"22200", "032B"}, {"21900", "0321"}, {"22250", "035D"},
        {"250", "035D"},  // a unit of the radio's own fleet
        {"0", "0000"},
        {"20150", "0000"}, // no unit of its fleet's class: no ident
    };
    for (const auto& d : despatchers) {
        set("PrimeDespNum", d.number);
        EXPECT_EQ(write(10), d.hex) << d.number;
    }
    const struct {
        const char* number;
        const char* ident;
        const char* hex;
    } emergencies[] = {
        {"20522200", "0", "05032B"}, // dialled prefix 205, fleet 22, unit 200
        {"21022200", "0", "0A032B"}, // another dialled prefix
        {"22200", "0", "05032B"},    // the fleet's prefix
        {"250", "0", "05035D"},
        {"0", "1234", "0504D2"},     // prefix and ident: the fleet's prefix
        {"0", "0", "000000"},
    };
    // The stored prefix 9 appears in none of the results: in this scheme even a plain ident goes
    // out with the fleet's prefix, unlike in the MPT numbering. Dialled prefix 210 is written as
    // 10, hex 0A.
    for (const auto& e : emergencies) {
        set({{"PrimeEmergNum", e.number}, {"PrimeEmergPrefix", "9"}, {"PrimeEmergIdent", e.ident}});
        EXPECT_EQ(write(12), e.hex) << e.number;
    }
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

// The offset is added as in the MPT numbering, only the base differs. For fleet 1 the base is 802
// and 25 gives 807, hex 0327. For fleet 25 the base is 2002: 25 gives 2007 and 250, counted from
// 200, gives 2052, hex 0804.
TEST_F(SchemeNumbering, NokiaAnnPrimeNumbersFromTheRadiosFleetBase)
{
    const struct {
        const char* fleet;
        const char* unit; // the radio's own unit number
        const char* number;
        const char* hex;
    } cases[] = {
        // Large fleet 1: the base is the ident of member 200 (802) for a
        // radio numbered from 200.
        {"1", "150", "25", "0327"},
        // Small fleet 25: the ident of member 20 (2002).
        {"25", "50", "25", "07D7"},
        {"25", "50", "250", "0804"},
    };
    set({{"DiallingScheme", "Nokia ANN"}, {"ANNPrefix", "5"}, {"ANNLeadingDigit", ""}, {"FleetNumberPrefix", "205"}});
    for (const auto& c : cases) {
        set({{"ANNFleet", c.fleet}, {"ANNRadioUnitID", c.unit}, {"PrimeDespNum", c.number}});
        EXPECT_EQ(write(10), c.hex) << c.fleet << " " << c.unit << " " << c.number;
    }
    set({{"ANNFleet", "25"}, {"ANNRadioUnitID", "50"}, {"PrimeEmergNum", "30"}});
    // The same base serves the emergency number: 2002 + 10 is 2012, hex 07DC, after prefix 5.
    EXPECT_EQ(write(12), "0507DC");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

// The full path through a file, with values that survive their units: TL 120 is a multiple of ten
// and CTCSS_DCSInvalid 48 a multiple of four. The emergency ident is not 0, as its prefix would
// otherwise be written as 0.
TEST_F(NetworkItems, ANetworkSavedToADataFileReadsBack)
{
    const Values values = {
        {"NC1C", "33"},          {"TT", "20"},           {"TL", "120"},
        {"SYNCSequence", "3B28"}, {"ValueInfoRQR", "513"}, {"DiallingScheme", "ZVEI"},
        {"ActOnVoteNow", "1"},   {"PrimeEmergNum", "0"},  {"PrimeEmergPrefix", "9"},
        {"PrimeEmergIdent", "77"}, {"VDPSYND", "C0DE"},    {"AudibleIndicatorsLevel", "High"},
        {"ReverseToneBurst", "200"}, {"CTCSS_DCSInvalid", "48"},
    };
    set(values);
    const QString path = kvtest::FreshDir("protocolfile") + "/network.v47t";
    ASSERT_TRUE(SaveAllNetworks(path)) << shownTexts().join('\n').toStdString();
    // The row is overwritten before loading so that the values have to come from the file. The
    // scheme gets a valid name because it is a list text; building a std::string makes the
    // comparison one of text and not of pointers.
    for (const auto& [field, value] : values)
        set(field, field == std::string("DiallingScheme") ? "MPT 1343" : "1");
    ASSERT_TRUE(MapFileToData(path)) << shownTexts().join('\n').toStdString();
    for (const auto& [field, value] : values)
        EXPECT_EQ(get(field), QString::fromUtf8(value)) << field;
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(NetworkItems, DefaultDataHoldsTheNetworkItems)
{
    const QString shipped = QString::fromLatin1(kvtest::ReadFile(QStringLiteral(RALUN_PROGRAM_DIR "/Default.v47t")));
    QStringList items;
    // Each line of the file begins with its item number as two hex digits, which is why items 10
    // to 12, 21, 23 and 25 are looked up as 0A to 0C, 15, 17 and 19.
    for (const QString& l : shipped.split(QStringLiteral("\r\n")))
        items << l.left(2);
    for (const char* n : {"05", "06", "07", "08", "09", "0A", "0B", "0C", "15", "17", "19"})
        EXPECT_TRUE(items.contains(n)) << n;
    // No field has been set in this test, so these are the values that the initialisation in SetUp
    // put into the working copy.
    EXPECT_EQ(get("DiallingScheme"), "MPT 1343");
    EXPECT_EQ(get("TT"), "60");
    EXPECT_EQ(get("SYNCSequence"), "0000");
}
