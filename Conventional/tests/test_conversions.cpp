// The conversion kit: hex, bits, byte splits, shifts, record lines, channel
// references and the QEL word rescaling.
#include "MavekTestSupport.h"

#include "Globals.h"
#include "link/CommsFunc.h"
#include "func/ChannelPositions.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"

#include <climits>
#include <optional>

using namespace mavek;

namespace {

// Runs the call and gives the error number it raised (0 when none).
template <typename F>
long raised(F&& call)
{
    // Catches plat::VbError alone, so an exception of another type passes through and fails the
    // test. Since 0 stands for "nothing raised", a test can also use it to require that a call
    // succeeds.
    try {
        call();
    } catch (const plat::VbError& e) {
        return e.number();
    }
    return 0;
}

class ConversionTest : public mavektest::MavekTest {};

// --- Hex bytes and numbers -------------------------------------------------

TEST_F(ConversionTest, HexByteToIntReadsTwoDigitsOfEitherCase)
{
    // One bad digit makes the whole byte 0, whichever place it is in: "0G" and "G0" do not keep
    // their good half. " 1" has the right length, but a blank is not a digit. These cases give 0
    // silently, which the caller cannot tell from a real "00".
    const struct {
        const char* text;
        int value;
    } cases[] = {{"7F", 127}, {"ff", 255}, {"aB", 171}, {"00", 0}, {"0G", 0}, {"G0", 0}, {" 1", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ConHexByteToInt(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(ConversionTest, HexByteToIntOfWrongLengthShowsTheDataAndGivesZero)
{
    // The length is checked apart from the digits, and a wrong one is shown as well as giving 0.
    // The null string takes the same path, which leaves nothing between the two blanks of the
    // second message.
    EXPECT_EQ(ConHexByteToInt(QStringLiteral("123")), 0);
    EXPECT_EQ(ConHexByteToInt(QString()), 0);
    ASSERT_EQ(sink().shown.size(), 2u);
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("Data: 123 [ConHexByteToInt]"),
                                         QStringLiteral("Data:  [ConHexByteToInt]")}));
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
}

TEST_F(ConversionTest, IntByteToHexRoundTripsEveryByte)
{
    EXPECT_EQ(ConIntByteToHex(10), QStringLiteral("0A"));
    EXPECT_EQ(ConIntByteToHex(255), QStringLiteral("FF"));
    for (int16_t v = 0; v <= 255; ++v) {
        const QString hex = ConIntByteToHex(v);
        // The expected text is built by Qt, independently of the code under test: 10 gives "a",
        // then "A", then "0A". ASSERT stops at the first bad value instead of reporting up to 256
        // of them.
        ASSERT_EQ(hex, QString::number(v, 16).toUpper().rightJustified(2, QLatin1Char('0')));
        ASSERT_EQ(ConHexByteToInt(hex), v);
    }
    // Past a byte the letters carry on.
    EXPECT_EQ(ConIntByteToHex(16 * 16 + 1), QStringLiteral("G1"));
}

TEST_F(ConversionTest, HexNumToLngReadsUpToThirtyOneBits)
{
    // The limit is on the value, not on the number of characters: sixteen digits with leading
    // zeros still read as 1A hex, 26. Empty text and a bad digit at either end give 0 without a
    // message, unlike the byte conversion, which reports an empty text.
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {{"7FFFFFFF", INT32_MAX}, {"ff", 255}, {"", 0},      {"1Z", 0},
                 {"Z1", 0},              {"10", 16}, {"000000000000001A", 26}};
    for (const auto& c : cases) {
        // A named variable is passed so that the check after the call can prove the argument comes
        // back unchanged.
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(ConHexNumToLng(text), c.value) << c.text;
        EXPECT_EQ(text, QString::fromLatin1(c.text));
    }
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(ConversionTest, HexNumToLngOfThirtyTwoBitsOrMoreOverflowsToTheCaller)
{
    // 80000000 hex is 2147483648, one more than INT32_MAX. It must not wrap to a negative number,
    // so FFFFFFFF is an overflow here and not -1. The error goes to the caller and no message is
    // shown.
    for (const char* t : {"80000000", "FFFFFFFF", "100000000"}) {
        QString text = QString::fromLatin1(t);
        EXPECT_EQ(raised([&] { ConHexNumToLng(text); }), plat::ErrNo::Overflow) << t;
    }
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(ConversionTest, TwoByteHexIsSigned)
{
    // Four digits are read as a signed 16-bit number: from 8000 hex upwards 65536 is taken off, so
    // 8000 gives 32768 - 65536 = -32768 and FFFF gives -1.
    const struct {
        const char* text;
        const char* value;
    } cases[] = {{"7FFF", "32767"}, {"8000", "-32768"}, {"FFFF", "-1"}, {"0010", "16"}, {"00ff", "255"}};
    for (const auto& c : cases)
        EXPECT_EQ(ConvATwoByteHexNumToInteger(QString::fromLatin1(c.text)), QString::fromLatin1(c.value)) << c.text;
    EXPECT_TRUE(sink().shown.empty());

    // A wrong length gives empty text and not "0", so a caller that goes on to use the result as a
    // number fails there. ScaleQelWord below depends on this.
    EXPECT_EQ(ConvATwoByteHexNumToInteger(QStringLiteral("064")), QString());
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Data must have four hex characters.")});
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
}

// --- Shifts and byte splits ------------------------------------------------

TEST_F(ConversionTest, ShiftsRoundTowardsMinusInfinity)
{
    // The result is the floor of the division: -257 / 256 is about -1.004 and gives -2, where
    // cutting off the fraction would give -1. Counts of 32 or more, undefined for the C++
    // operator, settle at 0 or -1 according to the sign. A negative count shifts the other way: 3
    // by -2 is 3 * 4 = 12.
    const struct {
        int32_t value;
        int16_t bits;
        int32_t right;
    } cases[] = {{-256, 8, -1}, {-1, 8, -1},   {-257, 8, -2},      {256, 8, 1},
                 {255, 8, 0},   {5, 0, 5},     {INT32_MIN, 31, -1}, {INT32_MAX, 40, 0},
                 {-5, 40, -1},  {3, -2, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(ShiftRight(c.value, c.bits), c.right) << c.value << " >> " << c.bits;

    EXPECT_EQ(ShiftLeft(1, 30), 1 << 30);
    // -1 moved 31 places is exactly -2147483648, the lowest value that fits, so it is no overflow
    // although 1 moved as far is one.
    EXPECT_EQ(ShiftLeft(-1, 31), INT32_MIN);
    // Zero stays zero however far it is moved, so a large count alone must not raise an error.
    EXPECT_EQ(ShiftLeft(0, 100), 0);
    EXPECT_EQ(ShiftLeft(-257, -8), -2);
}

TEST_F(ConversionTest, ShiftOutOfThirtyTwoBitsOverflows)
{
    // 2 to the power 31 is one past INT32_MAX. The following cases lose bits too: 3 * 2^30 is
    // 3221225472, and -2 * 2^31 is below INT32_MIN.
    EXPECT_EQ(raised([] { ShiftLeft(1, 31); }), plat::ErrNo::Overflow);
    EXPECT_EQ(raised([] { ShiftLeft(3, 30); }), plat::ErrNo::Overflow);
    EXPECT_EQ(raised([] { ShiftLeft(-2, 31); }), plat::ErrNo::Overflow);
    EXPECT_EQ(raised([] { ShiftLeft(1, 32); }), plat::ErrNo::Overflow);
    // The negative count turns this into a left shift by 31, so a right shift can overflow as
    // well.
    EXPECT_EQ(raised([] { ShiftRight(1, -31); }), plat::ErrNo::Overflow);
}

TEST_F(ConversionTest, SplitIntoMSBandLSBKeepsTheValue)
{
    // The high part is signed and the low part runs from 0 to 255, so value = high * 256 + low
    // holds for negative numbers too: 1000 = 3 * 256 + 232 and -1 = -1 * 256 + 255. Blanks around
    // the number are accepted.
    const struct {
        const char* value;
        const char* high;
        const char* low;
    } cases[] = {{"1000", "3", "232"}, {"-1", "-1", "255"}, {"32767", "127", "255"},
                 {"-32768", "-128", "0"}, {" 256 ", "1", "0"}, {"0", "0", "0"}};
    for (const auto& c : cases) {
        // Both outputs start with a text that is no valid result, so a part left unwritten shows
        // up as a failure.
        QString high = QStringLiteral("x");
        QString low = QStringLiteral("x");
        SplitIntoMSBandLSB(QString::fromLatin1(c.value), high, low);
        EXPECT_EQ(high, QString::fromLatin1(c.high)) << c.value;
        EXPECT_EQ(low, QString::fromLatin1(c.low)) << c.value;
    }
}

TEST_F(ConversionTest, SplitIntoMSBandLSBRefusesValuesOutsideSixteenBits)
{
    // Two kinds of refusal are kept apart: a number just outside -32768 to 32767 is an overflow,
    // while text that is no number, the null string included, is a type mismatch.
    QString high;
    QString low;
    EXPECT_EQ(raised([&] { SplitIntoMSBandLSB(QStringLiteral("32768"), high, low); }), plat::ErrNo::Overflow);
    EXPECT_EQ(raised([&] { SplitIntoMSBandLSB(QStringLiteral("-32769"), high, low); }), plat::ErrNo::Overflow);
    EXPECT_EQ(raised([&] { SplitIntoMSBandLSB(QStringLiteral("12a"), high, low); }), plat::ErrNo::TypeMismatch);
    EXPECT_EQ(raised([&] { SplitIntoMSBandLSB(QString(), high, low); }), plat::ErrNo::TypeMismatch);
}

TEST_F(ConversionTest, ThreeBytesSplitAndCombineBack)
{
    // Low and middle are bytes, but high takes all that remains, with its sign, and so runs from
    // -32768 to 32767. 70000 = 1 * 65536 + 17 * 256 + 112.
    const struct {
        int32_t value;
        const char* low;
        const char* middle;
        const char* high;
    } cases[] = {{70000, "112", "17", "1"},     {0, "0", "0", "0"},          {-1, "255", "255", "-1"},
                 {INT32_MAX, "255", "255", "32767"}, {INT32_MIN, "0", "0", "-32768"}, {65535, "255", "255", "0"}};
    for (const auto& c : cases) {
        QString low, middle, high;
        SplitIntoThreeBytes(c.value, low, middle, high);
        EXPECT_EQ(low, QString::fromLatin1(c.low)) << c.value;
        EXPECT_EQ(middle, QString::fromLatin1(c.middle)) << c.value;
        EXPECT_EQ(high, QString::fromLatin1(c.high)) << c.value;
        // Joining the parts must give the starting number back, also at both ends of the 32-bit
        // range.
        EXPECT_EQ(CombineThreeBytes(low.toInt(), middle.toInt(), high.toInt()), QString::number(c.value));
    }
    // 32768 * 65536 is 2^31, one too many. The next two lines mark the exact limit: 255 + 255 *
    // 256 + 32767 * 65536 is INT32_MAX, and a low part of 256 goes one past it. The parts are not
    // held to byte range; the sum and its products are what must fit.
    EXPECT_EQ(raised([] { CombineThreeBytes(0, 0, 32768); }), plat::ErrNo::Overflow);
    EXPECT_EQ(raised([] { CombineThreeBytes(255, 255, 32767); }), 0);
    EXPECT_EQ(raised([] { CombineThreeBytes(256, 255, 32767); }), plat::ErrNo::Overflow);
    EXPECT_EQ(raised([] { CombineThreeBytes(0, INT32_MAX, 0); }), plat::ErrNo::Overflow);
}

// --- Bit strings -------------------------------------------------------------

TEST_F(ConversionTest, BitStringsBothWays)
{
    // The highest bit comes first. A number outside 0 to 255 gives eight zeros and is not cut to
    // its low byte: the low byte of 1000 is 232, which would read 11101000.
    const struct {
        const char* decimal;
        const char* bits;
    } toBits[] = {{"5", "00000101"}, {"255", "11111111"}, {"128", "10000000"},
                  {"256", "00000000"}, {"-1", "00000000"}, {"1000", "00000000"}};
    for (const auto& c : toBits)
        EXPECT_EQ(IntToBinaryString(QString::fromLatin1(c.decimal)), QString::fromLatin1(c.bits)) << c.decimal;

    // Places are weighed from the left, starting at 128, so short text is not right-aligned: "101"
    // is 128 + 32 = 160 and not 5. A character other than 1 counts as 0, so "1x1x1x1x" is 128 + 32
    // + 8 + 2 = 170. Characters after the eighth are ignored.
    const struct {
        const char* bits;
        const char* decimal;
    } toInt[] = {{"00000101", "5"}, {"101", "160"}, {"", "0"}, {"1x1x1x1x", "170"}, {"000000011", "1"}};
    for (const auto& c : toInt)
        EXPECT_EQ(BinaryStringToInt(QString::fromLatin1(c.bits)), QString::fromLatin1(c.decimal)) << c.bits;

    for (int v = 0; v <= 255; ++v)
        ASSERT_EQ(BinaryStringToInt(IntToBinaryString(QString::number(v))), QString::number(v));

    // Text that is no number raises an error, whereas a number out of range quietly gives zeros.
    EXPECT_EQ(raised([] { IntToBinaryString(QStringLiteral("five")); }), plat::ErrNo::TypeMismatch);
}

TEST_F(ConversionTest, ReverseBitComplainsAboutAnythingButABit)
{
    EXPECT_EQ(ReverseBit(QStringLiteral("1")), QStringLiteral("0"));
    EXPECT_EQ(ReverseBit(QStringLiteral("0")), QStringLiteral("1"));
    EXPECT_TRUE(sink().shown.empty());

    // The bad text still gets an answer, the same "1" that "0" gives, so the message is the one
    // sign that something was wrong.
    EXPECT_EQ(ReverseBit(QStringLiteral("2")), QStringLiteral("1"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Can not convert bit. [ReverseBit]")});
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
}

TEST_F(ConversionTest, PadString)
{
    // Whole copies of the pad are added until the length is reached, so a pad of two characters
    // can overshoot: "7" grows to "ab7", which is 3 long, then to "abab7", which is 5. Text
    // already long enough is not cut, and an empty pad must return the text as it is, since it
    // could never reach the length.
    const struct {
        const char* text;
        bool left;
        int16_t length;
        const char* pad;
        const char* result;
    } cases[] = {{"7", true, 3, "0", "007"},   {"7", false, 3, "0", "700"},  {"1234", true, 3, "0", "1234"},
                 {"7", true, 4, "ab", "abab7"}, {"", false, 2, " ", "  "},    {"7", true, 3, "", "7"},
                 {"7", true, -1, "0", "7"}};
    for (const auto& c : cases)
        EXPECT_EQ(PadString(QString::fromLatin1(c.text), c.left, c.length, QString::fromLatin1(c.pad)),
                  QString::fromLatin1(c.result))
            << c.text << "/" << c.length << "/" << c.pad;
}

// --- Record lines ---------------------------------------------------------------

TEST_F(ConversionTest, RecordLinesGiveTheirDataPart)
{
    // The fifth and sixth characters give the number of data bytes in hex, and the data follows
    // them: in "0A0103112233C4" the 03 takes six characters, 112233, and leaves C4 out. A length
    // beyond the end of the line gives what is there, without a message.
    const struct {
        const char* line;
        const char* data;
    } cases[] = {{"0A0103112233C4", "112233"}, {"0A0100C4", ""}, {"0A0105AABB", "AABB"}, {"0A01FF", ""}};
    for (const auto& c : cases) {
        QString line = QString::fromLatin1(c.line);
        EXPECT_EQ(StripRecord(line), QString::fromLatin1(c.data)) << c.line;
    }
    EXPECT_TRUE(sink().shown.empty());

    // Here the leading four characters and the closing CC are dropped, so this kind of line has
    // its data two characters earlier than the lines above.
    QString list = QStringLiteral("0302AABBCC");
    EXPECT_EQ(StripItemListRecord(list), QStringLiteral("AABB"));
}

TEST_F(ConversionTest, NewRecordFormatLosesItsLeadingF)
{
    for (const char* prefix : {"f", "F"}) {
        QString line = QString::fromLatin1(prefix) + QStringLiteral("0A0102ABCD11");
        EXPECT_EQ(CheckForNewRecordFormat(line), QStringLiteral("0A0102ABCD11"));
        // The argument itself is shortened as well as the result. StripRecord finds the length by
        // its position, so the F has to be gone before the line is passed on.
        EXPECT_EQ(line, QStringLiteral("0A0102ABCD11"));
        EXPECT_EQ(StripRecord(line), QStringLiteral("ABCD"));
    }
    QString old = QStringLiteral("0A0102ABCD11");
    EXPECT_EQ(CheckForNewRecordFormat(old), QStringLiteral("0A0102ABCD11"));
    QString empty;
    EXPECT_EQ(CheckForNewRecordFormat(empty), QString());
}

TEST_F(ConversionTest, RecordLineTooShortForItsLengthFieldShowsTheData)
{
    // Three characters end before the length field, so an empty text reaches ConHexByteToInt. That
    // shows the message and gives 0, and a length of 0 gives no data.
    QString line = QStringLiteral("0A0");
    EXPECT_EQ(StripRecord(line), QString());
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Data:  [ConHexByteToInt]")});
}

// --- QEL word ---------------------------------------------------------------------

TEST_F(ConversionTest, ScaleQelWord)
{
    // 0640 hex, 1600, is the zero point, and a step is worth about 7.8, rounded: 0740 is 256 steps
    // above and gives 1997, 07CD hex. Results below zero are written as signed 16-bit words, so
    // one step down is -8, FFF8.
    const struct {
        const char* word;
        const char* scaled;
    } cases[] = {{"0640", "0000"}, {"0641", "0008"}, {"063F", "FFF8"}, {"0740", "07CD"}, {"0000", "CF3D"}};
    for (const auto& c : cases)
        EXPECT_EQ(ScaleQelWord(QString::fromLatin1(c.word)), QString::fromLatin1(c.scaled)) << c.word;

    // A wrong length is shown, and the empty text that comes back is no number.
    EXPECT_EQ(raised([] { ScaleQelWord(QStringLiteral("064")); }), plat::ErrNo::TypeMismatch);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Data must have four hex characters.")});
}

// --- Channel references --------------------------------------------------------

TEST_F(ConversionTest, ChannelReferenceWithoutChannelOrOutOfRange)
{
    // The two parts join to 1 * 256 + 255 = 511, which means no channel and is answered with empty
    // text and no log entry. The flag is checked here, before the next call sets it.
    EXPECT_EQ(ReturnIdentFromMSBandLSB(1, 255), QString());
    EXPECT_FALSE(g_ErrorLogged);

    // 510 lies just past the accepted range. It is answered with NONE and written to the error
    // log, not shown as a message.
    EXPECT_EQ(ReturnIdentFromMSBandLSB(1, 254), QStringLiteral("NONE"));
    EXPECT_TRUE(g_ErrorLogged);
    EXPECT_EQ(g_ErrorLog, QStringLiteral("\r\nThe field: Scan Group Member has invalid data: 510 It was set to: NONE"));

    EXPECT_EQ(ReturnIdentFromMSBandLSB(-1, 0), QStringLiteral("NONE"));
    EXPECT_EQ(ReturnIdentFromMSBandLSB(2, 0), QStringLiteral("NONE"));
    // New entries are added after the earlier ones, so the log now ends with both -256 and 512.
    EXPECT_TRUE(g_ErrorLog.endsWith(QStringLiteral("invalid data: -256 It was set to: NONE\r\n"
                                                   "The field: Scan Group Member has invalid data: 512 It was set to: NONE")));
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(ConversionTest, ChannelReferenceOverflowIsTrappedEvenInDebugMode)
{
    g_DebugMode = true;
    // The sum is held to 16 bits. 200 * 256 = 51200 is already too large as a product, while in
    // the next call 127 * 256 = 32512 still fits and adding 256 reaches 32768. Both show error 6
    // and give empty text, without a log entry.
    EXPECT_EQ(ReturnIdentFromMSBandLSB(200, 0), QString());
    EXPECT_EQ(ReturnIdentFromMSBandLSB(127, 256), QString());
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("Error: 6 Overflow [ReturnIdentFromMSBandLSB]"),
                                         QStringLiteral("Error: 6 Overflow [ReturnIdentFromMSBandLSB]")}));
    EXPECT_FALSE(g_ErrorLogged);
}

// A channel table in an encrypted working database; the idents are not in
// ascending order, so positions are table order and not ident order.
class ChannelConversionTest : public ConversionTest {
protected:
    void SetUp() override
    {
        ConversionTest::SetUp();
        db = plat::dao::Database::Create(kvtest::FreshDir(QStringLiteral("conv")) + QStringLiteral("/work.db"),
                                         QStringLiteral("secret"));
        db->Execute(QStringLiteral("CREATE TABLE ChannelTable (ChanID INTEGER, ChanName TEXT)"));
    }
    void TearDown() override
    {
        // The record set is a global that would outlive the test, and it was opened from this
        // database, so it is let go first.
        g_rsChannel.reset();
        db.reset();
    }
    void addChannels(const QList<int>& idents)
    {
        // Rows go in following the order of the list, and that order is what the look-ups count
        // by. One transaction covers the whole batch, which matters for the test with 300
        // channels.
        db->BeginTrans();
        for (int id : idents)
            db->Execute(QStringLiteral("INSERT INTO ChannelTable (ChanID, ChanName) VALUES (?, ?)"),
                        {id, QStringLiteral("Channel %1").arg(id)});
        db->CommitTrans();
    }
    // Sets the global record set that the look-ups read, so it has to run before them. Rows added
    // later need a Requery.
    void openChannels() { g_rsChannel = db->OpenRecordset(QStringLiteral("ChannelTable"), plat::dao::Dynaset); }

    std::unique_ptr<plat::dao::Database> db;
};

// The same answers from the record set walked for each look-up and from the
// idents read once for a run of look-ups.
TEST_F(ChannelConversionTest, ChannelIndexIsThePositionInTableOrder)
{
    // Positions become 12 at 0, 5 at 1, 9 at 2, the row without ident at 3 and 7 at 4. The empty
    // row keeps its place in the count.
    addChannels({12, 5, 9});
    db->Execute(QStringLiteral("INSERT INTO ChannelTable (ChanID, ChanName) VALUES (NULL, 'no ident')"));
    addChannels({7});
    openChannels();
    for (const bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "idents read once" : "walked");
        // The object is not handed to GetChannelIndex; its existence is what switches the look-ups
        // to the idents read once. The optional lets one loop body run both with and without it,
        // and it ends with the turn.
        std::optional<ChannelPositionCache> positions;
        if (cached)
            positions.emplace();
        // The second round shows that a look-up does not depend on where the one before it left
        // the record set.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(GetChannelIndex(QStringLiteral("9")), QStringLiteral("2"));
            EXPECT_EQ(GetChannelIndex(QStringLiteral("12")), QStringLiteral("0"));
            EXPECT_EQ(GetChannelIndex(QStringLiteral("7")), QStringLiteral("4")); // past the row without one
            // An ident that is not in the table gives the number of rows, 5, and no error, so a
            // caller has to compare the result with the row count to notice it.
            EXPECT_EQ(GetChannelIndex(QStringLiteral("40")), QStringLiteral("5"));
            EXPECT_EQ(raised([] { GetChannelIndex(QStringLiteral("twelve")); }), plat::ErrNo::TypeMismatch);
        }
    }
}

// Once the run of look-ups ends, a channel added afterwards is found.
TEST_F(ChannelConversionTest, ChannelIndexSeesChannelsAddedAfterARunOfLookUps)
{
    addChannels({12, 5});
    openChannels();
    {
        const ChannelPositionCache outer;
        {
            const ChannelPositionCache inner;
            EXPECT_EQ(GetChannelIndex(QStringLiteral("9")), QStringLiteral("2"));
        }
        // The inner object has ended but the outer one is still alive, so look-ups must go on
        // working between the two ends.
        EXPECT_EQ(GetChannelIndex(QStringLiteral("5")), QStringLiteral("1"));
    }
    addChannels({3, 9});
    g_rsChannel->Requery();
    EXPECT_EQ(GetChannelIndex(QStringLiteral("9")), QStringLiteral("3"));
    // A new run has to read the idents afresh. Idents kept from the first run would hold 12 and 5
    // alone and give 2 for ident 9 instead of 3.
    const ChannelPositionCache again;
    EXPECT_EQ(GetChannelIndex(QStringLiteral("9")), QStringLiteral("3"));
    EXPECT_EQ(GetChannelIndex(QStringLiteral("10")), QStringLiteral("4"));
}

TEST_F(ChannelConversionTest, ChannelIndexOfAnEmptyTableIsZero)
{
    openChannels();
    // Not found gives the row count, here 0, which is also the position of a first channel. The
    // reference 0, 0 then gives empty text without a message, unlike a position past the end of a
    // filled table.
    EXPECT_EQ(GetChannelIndex(QStringLiteral("7")), QStringLiteral("0"));
    EXPECT_EQ(ReturnIdentFromMSBandLSB(0, 0), QString());
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(ChannelConversionTest, ChannelReferencesRoundTripPastTheFirstByte)
{
    // Idents fall from 509 to 210, so the position is 509 - ident. Ident 254 is at 255, the last
    // that fits the low part; 253 is at 256 and splits into 1 and 0; 210 is at 299 = 256 + 43.
    QList<int> idents;
    for (int i = 0; i < 300; ++i)
        idents << 509 - i;
    addChannels(idents);
    openChannels();

    const struct {
        int ident;
        const char* high;
        const char* low;
    } cases[] = {{509, "0", "0"}, {254, "0", "255"}, {253, "1", "0"}, {210, "1", "43"}};
    for (const auto& c : cases) {
        QString high, low;
        SplitChannelIdent(QString::number(c.ident), high, low);
        EXPECT_EQ(high, QString::fromLatin1(c.high)) << c.ident;
        EXPECT_EQ(low, QString::fromLatin1(c.low)) << c.ident;
        EXPECT_EQ(ReturnIdentFromMSBandLSB(high.toShort(), low.toShort()), QString::number(c.ident));
    }
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_FALSE(g_ErrorLogged);
}

// Walked for each reference or read once for a run of look-ups: the same
// idents, and a position past the last row reported the same way.
TEST_F(ChannelConversionTest, ChannelReferencePastTheLastRowIsReported)
{
    addChannels({12, 5});
    db->Execute(QStringLiteral("INSERT INTO ChannelTable (ChanID, ChanName) VALUES (NULL, 'no ident')"));
    addChannels({9});
    openChannels();
    for (const bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "idents read once" : "walked");
        // Messages of the walked turn are removed, because the count of two below is meant for one
        // turn.
        sink().shown.clear();
        std::optional<ChannelPositionCache> positions;
        if (cached)
            positions.emplace();
        EXPECT_EQ(ReturnIdentFromMSBandLSB(0, 3), QStringLiteral("9"));
        EXPECT_EQ(ReturnIdentFromMSBandLSB(0, 0), QStringLiteral("12"));
        // The row without an ident and a position past the end both give empty text; error 3021 is
        // reported for the latter alone.
        EXPECT_EQ(ReturnIdentFromMSBandLSB(0, 2), QString()); // the row without one
        EXPECT_EQ(ReturnIdentFromMSBandLSB(0, 4), QString());
        EXPECT_EQ(ReturnIdentFromMSBandLSB(0, 200), QString());
        ASSERT_EQ(sink().shown.size(), 2u);
        for (const QString& t : shownTexts()) {
            EXPECT_TRUE(t.startsWith(QStringLiteral("Error: 3021 "))) << t.toStdString();
            EXPECT_TRUE(t.endsWith(QStringLiteral(" [ReturnIdentFromMSBandLSB]"))) << t.toStdString();
        }
    }
    // Positions 4 and 200 are within the accepted range and merely have no row, so they are shown
    // as errors and not logged as invalid data.
    EXPECT_FALSE(g_ErrorLogged);
}

} // namespace
