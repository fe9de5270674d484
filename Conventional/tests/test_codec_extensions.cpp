// The field codec's rules for words, fixed values in place of a failed
// write condition, whole-number division, item-level custom fields, the
// bounded reading of short items and records, and the transform boundary.
#include "MavekTestSupport.h"

#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "MapStore.h"
#include "transforms/FieldCodec.h"

#include <QMap>

using namespace mavek;
using namespace mavek::codec;

namespace {

using mavektest::MapStore;

// Text that is not a number counts as 0 through toInt and so falls outside the band. Both ends
// belong to it: 2800 and 3333 pass, 2799 does not.
bool inBand(const QString& v, bool) { return v.toInt() >= 2800 && v.toInt() <= 3333; }
// The check sees the value after scaling, not the stored byte: 20 * 50 = 1000 passes, 21 * 50 =
// 1050 does not. There is no lower limit.
bool upTo1000(const QString& v, bool) { return v.toInt() <= 1000; }

// The table is built once, so its writeIf function reads this variable at the time of the walk.
// That lets a test change the condition between two walks.
bool g_condition = true;

// The fields cover seven bytes: the word takes bytes 0 and 1, three fields take a byte position of
// their own, and the pair spans 5 and 6. The length 7 in the expected log lines comes from this
// layout, so a field added at the end changes those texts too.
const FieldTable& table()
{
    static const FieldTable t = {
        {.byte = 0, .key = "txtFreq", .kind = Kind::Word, .missingAs = "0", .validator = inBand, .label = "Freq",
         .replacement = "2850"},
        {.byte = 2, .bits = 8, .key = "txtDelay", .kind = Kind::Scaled, .writeIf = [] { return g_condition; },
         .writeElse = "500", .factor = 100},
        {.byte = 3, .bits = 8, .key = "txtLeadOut", .kind = Kind::Scaled, .factor = 50, .truncate = true,
         .validator = upTo1000, .label = "Lead Out", .replacement = "0"},
        {.byte = 4, .bits = 3, .key = "cboLanguage", .kind = Kind::Options, .options = {{1, "English"}, {2, "French"}},
         .label = "Language", .replacement = "English", .logReplacement = "1 (English)"},
        // Two bytes at once: a text of two characters.
        {.byte = 5, .key = "txtPair", .kind = Kind::Custom,
         .writeItem =
             [](app::clsItem& item, int32_t offset, const Store& s) {
                 const QString v = s.get("txtPair");
                 // The offset is that of the record within the item, so a field's own function
                 // must add it to its byte positions itself. The character goes in as its code:
                 // "O" becomes 4F and "K" becomes 4B.
                 item.SetByte(v.mid(0, 1), false, offset + 5, 0, 8);
                 item.SetByte(v.mid(1, 1), false, offset + 6, 0, 8);
             },
         .readItem =
             [](const app::clsItem& item, int32_t offset, const Store& s) {
                 // The bytes are joined in the order in which writeItem stored them, so 41 4D
                 // reads back as "AM".
                 s.set("txtPair", item.GetByte(false, offset + 5, 0, 8) +
                                      item.GetByte(false, offset + 6, 0, 8));
             },
         .span = 2},
    };
    return t;
}

class CodecExtensions : public mavektest::MavekTest {
protected:
    // The condition is a global that one test leaves false, so it is set again here. The log is
    // started anew so that a test finds only its own entries.
    void SetUp() override
    {
        MavekTest::SetUp();
        g_condition = true;
        StartErrorLog("Validation Errors on Reading File");
    }
    // The text holds two hex digits per byte, so fourteen digits make a seven-byte item. The
    // number 99 reappears in the expected messages as "Item99" or "item 99".
    static app::clsItem item(const QString& hex)
    {
        app::clsItem i;
        i.setIntItemNumber(99);
        i.setStrItem(hex);
        return i;
    }
    // Reduces the log to its entries. The first line is the heading given to StartErrorLog, and
    // the empty pieces come from the line ends. Splitting an empty log still gives one element, so
    // removeFirst has something to remove.
    static QStringList logLines()
    {
        QStringList lines = g_ErrorLog.split("\r\n");
        lines.removeFirst();
        lines.removeAll(QString());
        return lines;
    }
};

} // namespace

TEST_F(CodecExtensions, WritesWordsFixedValuesAndWholeDivisions)
{
    MapStore m;
    m.values = {{"txtFreq", "3333"}, {"txtDelay", "1200"}, {"txtLeadOut", "1049"}, {"cboLanguage", "French"},
                {"txtPair", "OK"}};
    app::clsItem i = item("00000000000000");
    WalkFields(i, true, table(), m.store());
    // In hex, 3333 is 0D05, 12 is 0C and 20 is 14. French is stored as its option number 2.
    EXPECT_EQ(i.strItem(), "0D050C14024F4B"); // 3333 high first; 1200 / 100; 1049 \ 50 = 20

    g_condition = false; // the fixed 500 goes in, scaled like the value
    // "X" stands for a key without a value, so missingAs puts "0" in its place and the word
    // becomes 0000. That 0 lies outside the band, yet it is written without a message: the
    // validator does not hold up a write.
    m.values["txtFreq"] = "X";
    app::clsItem j = item("00000000000000");
    WalkFields(j, true, table(), m.store());
    EXPECT_EQ(j.strItem(), "00000514024F4B");
    EXPECT_TRUE(sink().shown.empty());

    // Unlike "X", this text does not fall under the missing-key rule, and it is no number either.
    // The error leaves WalkFields and reaches the caller.
    m.values["txtFreq"] = "loud";
    app::clsItem k = item("00000000000000");
    EXPECT_THROW(WalkFields(k, true, table(), m.store()), plat::VbError);
}

TEST_F(CodecExtensions, ReadsWordsAndLogsTheLoggedReplacement)
{
    MapStore m;
    // 0B22 is 2850, 05 * 100 is 500, 14 hex is 20 and gives 1000, and 02 is French. All of them
    // pass their checks, so nothing may be logged.
    app::clsItem i = item("0B22051402414D");
    WalkFields(i, false, table(), m.store());
    EXPECT_EQ(m.values["txtFreq"], "2850");
    EXPECT_EQ(m.values["txtDelay"], "500");
    EXPECT_EQ(m.values["txtLeadOut"], "1000");
    EXPECT_EQ(m.values["cboLanguage"], "French");
    EXPECT_EQ(m.values["txtPair"], "AM");
    EXPECT_FALSE(g_ErrorLogged);

    // Three fields are just wrong: 0AEF is 2799, one below the band, 15 hex is 21 and gives 1050,
    // and 07 is no option of the language list.
    app::clsItem bad = item("0AEF051507414D");
    WalkFields(bad, false, table(), m.store());
    // The first walk already left 2850 here, so the log line below is what proves the replacement.
    EXPECT_EQ(m.values["txtFreq"], "2850");
    EXPECT_EQ(m.values["txtLeadOut"], "0");
    EXPECT_EQ(m.values["cboLanguage"], "English");
    // Entries follow the order of the table and name the scaled value, 1050 and not 21. For the
    // language the log shows logReplacement, while the store receives the plain "English".
    EXPECT_EQ(logLines(), (QStringList{"The field: Freq has invalid data: 2799 It was set to: 2850",
                                       "The field: Lead Out has invalid data: 1050 It was set to: 0",
                                       "The field: Language has invalid data: 7 It was set to: 1 (English)"}));
}

TEST_F(CodecExtensions, AShortItemIsReadAsFarAsItGoes)
{
    MapStore m;
    // These two keys are filled beforehand because their bytes are absent from the item: the walk
    // must leave them alone and not blank or replace them.
    m.values = {{"cboLanguage", "French"}, {"txtPair", "OK"}};
    app::clsItem i = item("0D050C14"); // four of the seven bytes
    WalkFields(i, false, table(), m.store());
    EXPECT_EQ(m.values["txtFreq"], "3333");
    EXPECT_EQ(m.values["txtLeadOut"], "1000");
    EXPECT_EQ(m.values["cboLanguage"], "French"); // kept
    EXPECT_EQ(m.values["txtPair"], "OK");         // kept
    // One entry covers the whole item, however many fields are cut off.
    EXPECT_EQ(logLines(), QStringList{"The field: Item99 Length has invalid data: 4 It was set to: 7"});
    EXPECT_TRUE(sink().shown.empty()); // no item message about missing bytes

    // A record is bounded the same way, counted from its own start.
    StartErrorLog("Validation Errors on Reading File");
    // The second record starts at byte 7 and has only three bytes, enough for the word and the
    // delay. The logged length is 10 - 7 = 3, not the item's ten bytes.
    app::clsItem records = item("0D050C1402414D" "0B2205");
    WalkFields(records, false, table(), m.store(), 7);
    EXPECT_EQ(m.values["txtFreq"], "2850");
    EXPECT_EQ(m.values["txtDelay"], "500");
    EXPECT_EQ(logLines(), QStringList{"The field: Item99 Length has invalid data: 3 It was set to: 7"});
}

// Records of a large item lie beyond 16-bit positions; writing reaches them,
// and a record past the item's end fails the walk instead of writing it
// anywhere.
TEST_F(CodecExtensions, RecordsFarIntoALargeItem)
{
    const FieldTable record = {
        {.byte = 0, .bits = 8, .key = "txtA"},
        {.byte = 1, .key = "txtWord", .kind = Kind::Word},
    };
    MapStore m;
    // 171 is AB and 4660 is 1234 in hex, so a written record reads AB1234 and contains the digit B
    // exactly once. The count further down depends on that.
    m.values = {{"txtA", "171"}, {"txtWord", "4660"}};
    constexpr int32_t kBytes = 80070;
    app::clsItem big = item(QString(2 * kBytes, QLatin1Char('0')));
    const int32_t last = kBytes - 3; // the last whole record of three bytes
    // The record at 32766 runs across 32767, the largest signed 16-bit position. 65536 would
    // become 0 if it were cut to 16 bits.
    for (const int32_t offset : {0, 32766, 65536, last})
        WalkFields(big, true, record, m.store(), offset);
    for (const int32_t offset : {0, 32766, 65536, last})
        EXPECT_EQ(big.strItem().mid(2 * offset, 6), "AB1234") << offset;
    // Four records give four B digits; a further one would mean that a write had strayed to
    // another place.
    EXPECT_EQ(big.strItem().count(QLatin1Char('B')), 4);
    EXPECT_TRUE(sink().shown.empty());

    // A separate store, so the values can only come from the item and not from the earlier write.
    MapStore back;
    WalkFields(big, false, record, back.store(), 65536);
    EXPECT_EQ(back.values["txtA"], "171");
    EXPECT_EQ(back.values["txtWord"], "4660");

    const QString before = big.strItem();
    // The first offset leaves room for two of the three bytes, the second starts exactly at the
    // end, and the third lies wholly beyond it.
    for (const int32_t offset : {last + 1, kBytes, 65536 * 2}) {
        try {
            WalkFields(big, true, record, m.store(), offset);
            // Without this line a walk that raised nothing would pass unnoticed, since the other
            // checks sit in the handler.
            ADD_FAILURE() << "a record at " << offset << " was written";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::ErrNo::SubscriptOutOfRange);
            EXPECT_TRUE(e.description().contains("past the end of item 99 (80070 bytes)")) << e.description().toStdString();
        }
    }
    // This also covers the record that fits in part: its first field had room but was not written,
    // so the bounds are checked before any field is.
    EXPECT_EQ(big.strItem(), before);
    EXPECT_TRUE(sink().shown.empty());
}

// A field's own functions see the missing-key rule on every key they read,
// as the table's plain fields do.
TEST_F(CodecExtensions, CustomFieldsTakeTheMissingKeyRule)
{
    const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "txtCount", .kind = Kind::Custom, .missingAs = "3",
         .writeValue = [](const Store& s) { return s.get("txtCount"); }},
        {.byte = 1, .kind = Kind::Custom, .missingAs = "",
         .writeItem =
             [](app::clsItem& item, int32_t offset, const Store& s) {
                 // With both keys missing the text is empty, the loop does not run and the two
                 // bytes stay 00. Without the rule "X" and "X" would be written as 5858.
                 const QString text = s.get("txtFirst") + s.get("txtSecond");
                 for (int i = 0; i < text.size() && i < 2; ++i)
                     item.SetByte(text.mid(i, 1), false, offset + 1 + i, 0, 8);
             },
         .span = 2},
        {.byte = 3, .bits = 8, .key = "txtPlain", .kind = Kind::Custom,
         .writeValue = [](const Store& s) { return QString::number(s.get("txtPlain").size()); }},
    };
    MapStore m; // no key has a value
    app::clsItem i = item("00000000");
    WalkFields(i, true, t, m.store());
    EXPECT_EQ(i.strItem(), "03000001"); // 3; nothing; "X" is one character without the rule
    m.values = {{"txtCount", "9"}, {"txtSecond", "OK"}};
    // Only txtFirst is missing now. It adds nothing, so "OK" starts at the field's first byte, and
    // txtPlain still counts the one character of "X".
    app::clsItem j = item("00000000");
    WalkFields(j, true, t, m.store());
    EXPECT_EQ(j.strItem(), "094F4B01");
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(CodecExtensions, TheTransformBoundary)
{
    EXPECT_TRUE(RunTransform("Item99 Transformation Function", false, [] {}));
    // A trapped error makes the call return false and shows one message, with the error number in
    // front and the name of the transform in brackets at the end.
    EXPECT_FALSE(RunTransform("Item99 Transformation Function", false,
                              [] { plat::Raise(plat::ErrNo::TypeMismatch); }));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith("Error: 13 "));
    EXPECT_TRUE(shownTexts()[0].endsWith("[Item99 Transformation Function]"));

    // In debug mode the failure goes on, unless the transform traps always.
    g_DebugMode = true;
    EXPECT_THROW(RunTransform("Item99 Transformation Function", false, [] { plat::Raise(plat::ErrNo::Overflow); }),
                 plat::VbError);
    EXPECT_FALSE(RunTransform("Item99 Transformation Function", true, [] { plat::Raise(plat::ErrNo::Overflow); }));
    g_DebugMode = false;
    // One message from the type mismatch and one from the overflow that was trapped. The overflow
    // that was passed on showed none.
    EXPECT_EQ(shownTexts().size(), 2);
}
