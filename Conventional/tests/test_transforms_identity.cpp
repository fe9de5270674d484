// Transforms of the identity, version, PIN and ident-digit items, the band
// item, the serial-number and ESSN items, the dynamic-memory table and the
// pass-through items.
#include "test_workingdb.h"

#include "common/clsItem.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "platform/Encoding.h"
#include "func/ProductCode.h"
#include "transforms/BandItem.h"
#include "transforms/DynamicMemoryItems.h"
#include "transforms/IdentityItems.h"
#include "transforms/SerialNumberItems.h"
#include "transforms/Transforms.h"

#include <QBuffer>

using namespace mavek;
using app::clsItem;

namespace {

// Transforms work in two directions. Called with true, one fills an item's bytes from the g_
// globals and the static data; called with false, it reads the bytes back into them. Tests
// therefore set globals and stored values, run one direction and compare the hex text, or start
// from hex text and look at the globals and stored values afterwards.
class Transform : public mavektest::WorkingDbTest {
protected:
    void SetUp() override
    {
        WorkingDbTest::SetUp();
        UseDefaultRadio();
        // These globals outlive a test: reading item 0 sets the radio version, and the
        // dynamic-memory test fills in the sizes. Without the reset a result would depend on which
        // test ran before.
        g_RadioVersion.clear();
        g_ScanGroupsRead = false;
        g_Item23DataSize = g_Item24DataSize = g_Item27DataSize = g_Item30DataSize = 0;
        g_Item26DataSize = 0;
    }
    // A zero-filled item as the writer sets it up at the current version.
    static clsItem fresh(int16_t number)
    {
        // The item is laid out for the version in g_DatabaseVersion at this moment, so a test has
        // to set the version before it calls this. Item 0 comes out with 26 data bytes at 0104 and
        // with 23 at 0100.
        clsItem item;
        item.InitialiseItem(number);
        item.CreateItem();
        return item;
    }
    // An item with exactly the given bytes, two hex characters each. Its length follows the text
    // and not the item number, which is how tests make items that are cut short or too long.
    static clsItem holding(int16_t number, const QString& hex)
    {
        clsItem item;
        item.InitialiseItem(number);
        item.setStrItem(hex);
        return item;
    }
    // The record line(s) of a built item.
    static QStringList lines(const clsItem& item)
    {
        // A record line is the item number, a two-byte length, the data and a checksum that brings
        // the sum of all bytes to a multiple of 256. In 01 0004 00010004 F6 the bytes before the
        // checksum add up to 0A, and 0A + F6 = 100 hex. Lines end in CR LF, so the split leaves an
        // empty last piece, which is removed.
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        FormatDataToFile(item.strItem(), item.intItemNumber(), out);
        QStringList l = QString::fromLatin1(out.data()).split("\r\n");
        l.removeLast();
        return l;
    }
    // Hex text of plain characters, in upper case to match the item strings: "KV" becomes 4B56.
    static QString ascii(const char* text) { return QString::fromLatin1(QByteArray(text).toHex().toUpper()); }
};

TEST_F(Transform, AllOfThisIssueAreRegistered)
{
    for (int16_t n : {0, 1, 3, 4, 49, 61, 62, 64, 68}) {
        EXPECT_NE(FindTransform(n), nullptr) << n;
    }
    // The addresses are compared as well, since a non-null result alone would not show a number
    // mapped to the wrong function.
    EXPECT_EQ(FindTransform(0), &TransformItem0);
    EXPECT_EQ(FindTransform(64), &TransformItem64);
}

// --- Item 0 -----------------------------------------------------------------

TEST_F(Transform, Item0LineForModelAndVersion)
{
    // The first line splits into item 00, length 001A (26), then 4B56 "KV", 34373230 "4720",
    // 30313034 "0104", 30303030 "0000", twelve zero bytes and the checksum F3. Models 16 and 14
    // give the texts 4720 and 4710.
    const struct {
        int32_t model;
        const char* version;
        const char* radioVersion;
        const char* line;
    } cases[] = {
        {16, "0104", "", "00001A4B56343732303031303430303030000000000000000000000000F3"},
        {14, "0102", "AB12", "00001A4B56343731303031303241423132000000000000000000000000D0"},
        {16, "0100", "0000", "0000174B56343732303031303030303030000000000000000000FA"}, // 23 bytes below 101
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        g_RadioModel = c.model;
        g_DatabaseVersion = c.version;
        g_RadioVersion = c.radioVersion;
        clsItem item = fresh(0);
        EXPECT_TRUE(TransformItem0(item, true));
        EXPECT_EQ(lines(item), QStringList{c.line});
    }
    EXPECT_EQ(g_RadioVersion, "0000"); // an empty radio version is written, and kept, as 0000
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(Transform, Item0ReadsConventionalModels)
{
    // The text holds the model in characters 2 to 5, the version in 6 to 9 and the radio version
    // in 10 to 13. KV47200100AB12 gives 4720, 0100 and AB12. The seventh character of the product
    // code follows the tier: 6 for 4720, 4 for 4710 and 5 for 4715.
    const struct {
        const char* text;
        int32_t model, tier;
        const char* cbo;
        const char* productCode;
    } cases[] = {
        {"KV47200100AB12", 16, 6, "4720", "KVCH52610"},
        {"KV47100103AB12", 14, 4, "4710", "KVCH52410"},
        {"KV47150104AB12", 15, 5, "4715", "KVCH52510"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The 24 zeros are twelve bytes, which bring the 14 bytes of text up to the full 26.
        clsItem item = holding(0, ascii(c.text) + QString(24, '0'));
        EXPECT_TRUE(TransformItem0(item, false));
        EXPECT_EQ(g_RadioModel, c.model);
        EXPECT_EQ(g_RadioTier, c.tier);
        EXPECT_EQ(g_ProductType, 1);
        EXPECT_TRUE(g_ProductCodeValid);
        EXPECT_EQ(g_DatabaseVersion, QString::fromLatin1(c.text).mid(6, 4));
        EXPECT_EQ(g_RadioVersion, "AB12");
        EXPECT_EQ(g_ProductCode, c.productCode);
        EXPECT_EQ(GetStaticData("cboRadioModel"), c.cbo);
        EXPECT_EQ(GetStaticData("txtProductCode"), c.productCode);
    }
    // Ten bytes carry the version but no radio version: the old one stays.
    clsItem shortItem = holding(0, ascii("KV47200101"));
    EXPECT_TRUE(TransformItem0(shortItem, false));
    EXPECT_EQ(g_DatabaseVersion, "0101");
    EXPECT_EQ(g_RadioVersion, "AB12");
    EXPECT_TRUE(sink().shown.empty());
}

// An item 0 longer than 32,767 bytes (a damaged file) is read to its end
// like any other: the count of its bytes never wraps round.
TEST_F(Transform, Item0LongerThanSixteenBitPositions)
{
    // 14 bytes of text and 33,000 zero bytes make 33,014, just past what a signed 16-bit position
    // can count.
    clsItem item = holding(0, ascii("KV47200104AB12") + QString(2 * 33000, '0'));
    EXPECT_TRUE(TransformItem0(item, false));
    EXPECT_EQ(g_RadioModel, 16);
    EXPECT_EQ(g_DatabaseVersion, "0104");
    clsItem version = holding(1, QString(2 * 33000, '0'));
    EXPECT_TRUE(TransformItem1(version, false)); // reported as a different version, not stuck
}

TEST_F(Transform, Item0RefusesOtherRadios)
{
    // Models 4735 and 4740 are recognised as another product type, so g_ProductType becomes 2
    // although the read is refused. For the other texts it keeps the 7 it had before. "KV" ends
    // before any model digits and gets the same message as an unknown model.
    const struct {
        const char* text;
        const char* message;
        plat::DialogType icon;
        int32_t productType;
    } cases[] = {
        {"KV47350104", "This application can only configure Conventional radios.", plat::DialogType::Information, 2},
        {"KV47400104", "This application can only configure Conventional radios.", plat::DialogType::Information, 2},
        {"QEL3898010", "This is a QEL data file. Please use the 'Import QEL Data File' menu option to open it.",
         plat::DialogType::Error, 7},
        {"KV48000104", "Not a valid KV4700 radio type.", plat::DialogType::Error, 7},
        {"KV", "Not a valid KV4700 radio type.", plat::DialogType::Error, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        sink().Reset();
        // Each global starts with a value that the checks below can recognise, so a refusal that
        // had already stored part of the item would show. The row count does the same for the
        // static data.
        g_ProductType = 7;
        g_RadioModel = 15;
        g_DatabaseVersion = "0104";
        g_RadioVersion = "0000";
        const long rows = Rows(g_rsStaticData);
        clsItem item = holding(0, ascii(c.text));
        EXPECT_FALSE(TransformItem0(item, false));
        EXPECT_EQ(shownTexts(), QStringList{c.message});
        EXPECT_EQ(sink().shown[0].type, c.icon);
        EXPECT_EQ(g_ProductType, c.productType);
        EXPECT_EQ(g_RadioModel, 15);
        EXPECT_EQ(g_DatabaseVersion, "0104");
        EXPECT_EQ(g_RadioVersion, "0000");
        EXPECT_EQ(Rows(g_rsStaticData), rows);
    }
}

// --- Items 1, 3 and 4 -------------------------------------------------------------

TEST_F(Transform, Item1CarriesTheVersionDigits)
{
    // Each of the four digits takes a byte of its own: "104" is padded to "0104" and becomes 00 01
    // 00 04.
    g_DatabaseVersion = "104"; // padded to four digits
    clsItem item = fresh(1);
    EXPECT_TRUE(TransformItem1(item, true));
    EXPECT_EQ(lines(item), QStringList{"01000400010004F6"});

    g_DatabaseVersion = "0104";
    clsItem same = holding(1, "00010004");
    EXPECT_TRUE(TransformItem1(same, false));
    EXPECT_TRUE(sink().shown.empty());

    clsItem older = holding(1, "00010003");
    EXPECT_TRUE(TransformItem1(older, false)); // only reported: the load goes on
    EXPECT_EQ(shownTexts(), QStringList{"Configuration Database version 0103 differs to Firmware (0104}"});
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Information);
}

TEST_F(Transform, Item3PinBothWays)
{
    // Each digit takes one byte and unused bytes are FF, so leading zeros survive: "0042" is 00 00
    // 04 02 FF and reads back with its zeros. "99999" fills all five bytes, so the read must also
    // end without meeting an FF. NONE is accepted in either case and comes back in capitals.
    const struct {
        const char* pin;
        const char* bytes;
        const char* readBack;
    } cases[] = {
        {"NONE", "FFFFFFFFFF", "NONE"},
        {"none", "FFFFFFFFFF", "NONE"},
        {"123", "010203FFFF", "123"},
        {"0042", "00000402FF", "0042"},
        {"99999", "0909090909", "99999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pin);
        SetStaticData("txtUserSecurityPIN", c.pin);
        clsItem item = fresh(3);
        EXPECT_TRUE(TransformItem3(item, true));
        EXPECT_EQ(item.strItem(), c.bytes);
        // Overwrites the stored PIN, so that the value read back can only come from the item's
        // bytes.
        SetStaticData("txtUserSecurityPIN", "X");
        EXPECT_TRUE(TransformItem3(item, false));
        EXPECT_EQ(GetStaticData("txtUserSecurityPIN"), c.readBack);
    }
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_TRUE(g_ErrorLog.isEmpty());
}

TEST_F(Transform, Item3ReadRepairsAndWriteRefusals)
{
    // An FF in the first byte means no PIN, whatever follows it. This is a normal state and not a
    // repair, so nothing is logged.
    clsItem noPin = holding(3, "FF01020304");
    EXPECT_TRUE(TransformItem3(noPin, false));
    EXPECT_EQ(GetStaticData("txtUserSecurityPIN"), "NONE");
    EXPECT_FALSE(g_ErrorLogged);

    // Five two-digit bytes join into a ten-digit number: above the highest PIN.
    clsItem wide = holding(3, "0A0B0C0D0E");
    EXPECT_TRUE(TransformItem3(wide, false));
    EXPECT_EQ(GetStaticData("txtUserSecurityPIN"), "NONE");
    EXPECT_TRUE(g_ErrorLog.contains("The field: User Security PIN has invalid data: 1011121314 It was set to: NONE"))
        << g_ErrorLog.toStdString();

    // A character that is no digit: SetByte refuses that byte and says so.
    SetStaticData("txtUserSecurityPIN", "1A3");
    clsItem bad = fresh(3);
    // One refused byte does not stop the build: 1 and 3 are written around it, the refused byte
    // keeps its zero from the fresh item, and the transform still returns true.
    EXPECT_TRUE(TransformItem3(bad, true));
    EXPECT_EQ(bad.strItem(), "010003FFFF");
    EXPECT_EQ(shownTexts(), QStringList{"An error occurred in the SetByte Sub of clsItem."});
}

TEST_F(Transform, Item4CountsTheDigitsOfTheHighestIdent)
{
    // The highest ident over channels and scan groups together decides, whatever the row order.
    // Channels 1 to 9 with scan groups 10, 12 and 11 have 12 as their highest, so two digits; 509
    // between smaller idents gives three. Empty tables still give one digit.
    const struct {
        std::vector<int> channels, scanGroups;
        const char* digits;
    } cases[] = {
        {{}, {}, "01"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 12, 11}, "02"},
        {{9, 509, 3}, {}, "03"},
        {{}, {7}, "01"},
    };
    for (const auto& c : cases) {
        // Rows left from the case before would raise the highest ident: 509 would turn the last
        // case's 01 into 03.
        DeleteTempTables();
        for (int id : c.channels)
            AddRow(g_rsChannel, {{"ChanID", id}});
        for (int id : c.scanGroups)
            AddRow(g_rsScanGroup, {{"ScanGroupID", id}});
        clsItem item = fresh(4);
        EXPECT_TRUE(TransformItem4(item, true));
        EXPECT_EQ(item.strItem(), c.digits);
        EXPECT_TRUE(TransformItem4(item, false)); // never read back
    }
}

// --- Band item ----------------------------------------------------------------------

TEST_F(Transform, BandItemLinesForEachBand)
{
    // Items 64 and 42 carry the same six data bytes, and the first two are the band code as
    // characters: 4835 is H5. The lines differ only in item number and checksum. 2A is 16 hex
    // lower than 40, so the checksum is 16 hex higher: 10 becomes 26 in the first row.
    const struct {
        int16_t index;
        const char* item64;
        const char* item42;
    } cases[] = {
        {1, "400006413490B88D6010", "2A0006413490B88D6026"}, // A4: bit 7 of bytes 2 and 4
        {2, "400006423110B80D6012", "2A0006423110B80D6028"},
        {3, "400006433010B80D6012", "2A0006433010B80D6028"},
        {4, "400006443110B80D6010", "2A0006443110B80D6026"},
        {5, "4000064732233C1C3096", "2A00064732233C1C30AC"},
        {6, "4000064835233C1C3092", "2A00064835233C1C30A8"},
        {7, "4000064836233C1C3091", "2A00064836233C1C30A7"},
        {8, "4000064B36233C1C308E", "2A00064B36233C1C30A4"},
        {9, "4000064C33233C1C3090", "2A00064C33233C1C30A6"},
    };
    for (const auto& c : cases) {
        g_BandIndex = c.index;
        g_BandCode = GetFreqBandCode(c.index);
        SCOPED_TRACE(g_BandCode.toStdString());
        // The version is set before the item is made, 0104 for item 64 and 0100 for item 42. At
        // 0100 the band still takes two characters; the layout with a bandwidth digit is tested
        // separately with version 0010.
        g_DatabaseVersion = "0104";
        clsItem item64 = fresh(64);
        EXPECT_TRUE(TransformItem64(item64, true));
        EXPECT_EQ(lines(item64), QStringList{c.item64});
        g_DatabaseVersion = "0100";
        clsItem item42 = fresh(42);
        EXPECT_TRUE(TransformItem64(item42, true));
        EXPECT_EQ(lines(item42), QStringList{c.item42});
    }
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(Transform, BandItemReadSetsTheBand)
{
    g_ProductCode = "KVCH52610";
    // Starts at 1 so that the 2 expected below must have been set by the read.
    g_Bandwidth = 1;
    clsItem item = holding(64, "483500000000"); // bytes 2 to 5 are not read
    EXPECT_TRUE(TransformItem64(item, false));
    EXPECT_EQ(g_BandCode, "H5");
    EXPECT_EQ(g_BandIndex, 6);
    EXPECT_EQ(g_ComplianceCode, "0");
    EXPECT_EQ(g_Bandwidth, 2); // the letter layout carries no bandwidth
    EXPECT_EQ(g_ProductCode, "KVCH52610");
    EXPECT_EQ(GetStaticData("cboBand"), "H5 (400-470 MHz)");
    EXPECT_EQ(GetStaticData("cboBandWidth"), "Universal Band");
    EXPECT_EQ(GetStaticData("txtProductCode"), "KVCH52610");

    // 4B36 is K6. Only the band characters of the product code are exchanged: KVCH52610 becomes
    // KVCK62610, and the rest, with the tier digit, stays.
    clsItem k6 = holding(64, "4B36233C1C30");
    EXPECT_TRUE(TransformItem64(k6, false));
    EXPECT_EQ(g_ProductCode, "KVCK62610");
    EXPECT_EQ(GetStaticData("cboBand"), "K6 (806-870 MHz)");
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_FALSE(g_ErrorLogged);
}

TEST_F(Transform, BandItemRefusesAndRepairs)
{
    // 4134 is A4 and 4431 is D1. Both can be built by the write direction, as the band lines test
    // shows, but reading either one returns false with a message.
    for (const char* unsupported : {"4134", "4431"}) {
        sink().Reset();
        g_BandCode = "H5";
        clsItem item = holding(64, QString(unsupported) + "00000000");
        EXPECT_FALSE(TransformItem64(item, false));
        const QString band = plat::FromCp1252(QByteArray::fromHex(unsupported));
        EXPECT_EQ(shownTexts(),
                  QStringList{"Band Type " + band + " is not supported by KV4700 Radios. Unable to read data file."});
        EXPECT_EQ(g_BandCode, "H5"); // nothing set
    }

    sink().Reset();
    // 5A5A is "ZZ", which is no band at all. Unlike the two bands above, it does not stop the
    // load: the transform returns true, leaves H5 with index 6 and reports through the log alone.
    clsItem unknown = holding(64, "5A5A00000000");
    EXPECT_TRUE(TransformItem64(unknown, false));
    EXPECT_EQ(g_BandCode, "H5");
    EXPECT_EQ(g_BandIndex, 6);
    EXPECT_EQ(g_ErrorLog.count("The field: "), 1);
    EXPECT_TRUE(g_ErrorLog.contains("The field: Radio Band has invalid data: (It was unknown) It was set to: H5"));
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(Transform, BandItemOldestLayout)
{
    // At this version the second byte is the bandwidth digit and not the second character of the
    // band code. Bandwidth 1 is therefore stored as the character "1", 31 hex, and the four bytes
    // after it are the same as for H5 in the newer layout.
    g_DatabaseVersion = "0010";
    g_BandIndex = 6;
    g_BandCode = "H5";
    g_ComplianceCode = "0";
    g_Bandwidth = 1;
    clsItem item = fresh(42);
    EXPECT_TRUE(TransformItem64(item, true));
    const QString built = item.strItem();
    EXPECT_EQ(built.mid(2, 2), "31"); // the bandwidth digit "1"
    EXPECT_EQ(built.mid(4), "233C1C30");

    // Both settings are disturbed first, so the read has to recover the band and the bandwidth
    // from the item.
    g_Bandwidth = 2;
    g_BandCode.clear();
    EXPECT_TRUE(TransformItem64(item, false));
    EXPECT_EQ(g_BandCode, "H5");
    EXPECT_EQ(g_Bandwidth, 1);
    EXPECT_EQ(GetStaticData("cboBandWidth"), "Wide Band");

    // Any other bandwidth character is logged with the untranslated name.
    clsItem odd = holding(42, built.left(2) + "37" + built.mid(4));
    EXPECT_TRUE(TransformItem64(odd, false));
    EXPECT_EQ(g_Bandwidth, 2);
    EXPECT_TRUE(g_ErrorLog.contains("The field: Radio Band has invalid data: 7 It was set to: Universal Band"));
}

// --- Serial number and ESSN ---------------------------------------------------

TEST_F(Transform, SerialNumberAsUnsigned32Bits)
{
    // The bytes run from high to low: 258 is 00 00 01 02. The two largest numbers do not fit a
    // signed 32-bit integer, so they would come back negative or be refused if the value passed
    // through one.
    const struct {
        const char* stored;
        const char* bytes;
        const char* readBack;
    } cases[] = {
        {"4294967295", "FFFFFFFF", "4294967295"},
        {"2147483648", "80000000", "2147483648"},
        {"258", "00000102", "258"},
        {"X", "00000000", "0"}, // no serial number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // "X" in this table stands for a missing entry, so the tables are emptied instead of
        // storing it. The item then stays zero, and reading it back stores "0".
        if (QString(c.stored) == "X")
            DeleteTempTables();
        else
            SetStaticData("txtRadioSerialNumber", c.stored);
        clsItem item = fresh(61);
        EXPECT_TRUE(TransformItem61(item, true));
        EXPECT_EQ(item.strItem(), c.bytes);
        EXPECT_TRUE(TransformItem61(item, false));
        EXPECT_EQ(GetStaticData("txtRadioSerialNumber"), c.readBack);
    }
    EXPECT_EQ(lines(holding(61, "FFFFFFFF")), QStringList{"3D0004FFFFFFFFC3"});
    EXPECT_TRUE(sink().shown.empty());

    // One above FFFFFFFF. The value is neither cut to its low 32 bits nor stored in part: the item
    // keeps its zeros, the transform returns false and the message names item 61.
    SetStaticData("txtRadioSerialNumber", "4294967296"); // beyond 32 bits
    clsItem item = fresh(61);
    EXPECT_FALSE(TransformItem61(item, true));
    EXPECT_EQ(item.strItem(), "00000000");
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Item61 Transformation Function]"));
}

TEST_F(Transform, EssnPresenceFromAnyByteAndKeptForSaving)
{
    // One non-zero byte anywhere is enough for SET. 001234 has a zero high byte and 0000FF has two
    // zero bytes, so a test of the first byte alone would miss both numbers.
    const struct {
        const char* bytes;
        const char* shown;
    } cases[] = {
        {"001234", "SET"}, // below 65536
        {"0000FF", "SET"},
        {"010000", "SET"},
        {"000000", "NOT SET"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        clsItem read = holding(62, c.bytes);
        EXPECT_TRUE(TransformItem62(read, false));
        EXPECT_EQ(GetStaticData("txtESSN"), c.shown);
        // Saving what was read writes the same bytes back.
        clsItem saved = fresh(62);
        // txtESSN now holds only the word SET, so the number must come from the bytes that the
        // read kept beside it. For 000000 the result is false with no message: there is no ESSN to
        // write, and that is not an error.
        EXPECT_EQ(TransformItem62(saved, true), QString(c.shown) == "SET");
        EXPECT_EQ(saved.strItem(), c.bytes);
    }
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(Transform, EssnEnteredNumbers)
{
    // An entered number is decimal and goes into three bytes, high byte first: 1193046 is 123456
    // hex, and 16777215 is the largest that fits. NOT SET counts in any case of letters and gives
    // false with zero bytes.
    const struct {
        const char* stored;
        bool result;
        const char* bytes;
    } cases[] = {
        {"65535", true, "00FFFF"},
        {"16777215", true, "FFFFFF"},
        {"1193046", true, "123456"},
        {"NOT SET", false, "000000"},
        {"not set", false, "000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SetStaticData("txtESSN", c.stored);
        clsItem item = fresh(62);
        EXPECT_EQ(TransformItem62(item, true), c.result);
        EXPECT_EQ(item.strItem(), c.bytes);
    }
    // With no ESSN entry at all the outcome is the same as for NOT SET: false, zero bytes and no
    // message.
    DeleteTempTables();
    clsItem missing = fresh(62);
    EXPECT_FALSE(TransformItem62(missing, true));
    EXPECT_EQ(missing.strItem(), "000000");
    EXPECT_TRUE(sink().shown.empty());
}

// "SET" says the radio has an ESSN; without the bytes read from it there is
// nothing to write back, and writing zeros would erase it: the transform
// reports a failure and flags the build, so the save fails.
TEST_F(Transform, EssnSetWithoutItsBytesFailsTheBuild)
{
    // The kept bytes must be exactly six hex digits. "12345" is one digit short, and "12345G" has
    // the right length but ends in a character that is no hex digit.
    for (const char* kept : {"X", "", "12345", "12345G"}) {
        SCOPED_TRACE(kept);
        sink().Reset();
        // Message list and flag are cleared for each case. A flag left over from the case before
        // would hide a failure that does not set it.
        g_ErrorLogged = false;
        SetStaticData("txtESSN", "SET");
        SetStaticData(kESSNItemBytesKey, kept);
        clsItem item = fresh(62);
        EXPECT_FALSE(TransformItem62(item, true));
        EXPECT_EQ(item.strItem(), "000000");
        EXPECT_TRUE(g_ErrorLogged);
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts()[0].startsWith("Error: 380 The ESSN shows SET but its number is not held"))
            << shownTexts()[0].toStdString();
        EXPECT_TRUE(shownTexts()[0].endsWith("[Item62 Transformation Function]"));
    }
    g_ErrorLogged = false;
}

// An item cut short in its file is not read beyond its end: the setting
// keeps its value and one length line goes to the read-correction log.
TEST_F(Transform, SerialNumberAndEssnItemsCutShort)
{
    // The last row sends item 39 through the transform of item 61, since both carry the serial
    // number in four bytes. The log line must name the item at hand, Item39, and not the function
    // that read it.
    const struct {
        int16_t item;
        TransformFn transform;
        const char* bytes;
        const char* key;
        const char* logLine;
    } cases[] = {
        {61, TransformItem61, "0102", "txtRadioSerialNumber", "The field: Item61 Length has invalid data: 2 It was set to: 4"},
        {61, TransformItem61, "", "txtRadioSerialNumber", "The field: Item61 Length has invalid data: 0 It was set to: 4"},
        {62, TransformItem62, "01", "txtESSN", "The field: Item62 Length has invalid data: 1 It was set to: 3"},
        {39, TransformItem61, "010203", "txtRadioSerialNumber", "The field: Item39 Length has invalid data: 3 It was set to: 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logLine);
        sink().Reset();
        // A new log for each case, so that the count of one below covers this case alone.
        StartErrorLog("Validation Errors on Reading File");
        SetStaticData(c.key, "kept");
        SetStaticData(kESSNItemBytesKey, "ABCDEF");
        clsItem item = holding(c.item, c.bytes);
        item.setIntItemNumber(c.item);
        EXPECT_TRUE(c.transform(item, false));
        EXPECT_EQ(GetStaticData(c.key), "kept");
        // The kept ESSN bytes must survive a short item as well. If they were cleared while
        // txtESSN said SET, a later save would fail for want of the number.
        EXPECT_EQ(GetStaticData(kESSNItemBytesKey), "ABCDEF");
        EXPECT_EQ(g_ErrorLog.count("The field: "), 1) << g_ErrorLog.toStdString();
        EXPECT_TRUE(g_ErrorLog.endsWith(c.logLine)) << g_ErrorLog.toStdString();
        EXPECT_TRUE(sink().shown.empty());
    }
    // Bytes beyond the item's size are not looked at.
    clsItem longer = holding(61, "0000010299");
    EXPECT_TRUE(TransformItem61(longer, false));
    EXPECT_EQ(GetStaticData("txtRadioSerialNumber"), "258");
}

// --- Dynamic-memory table and pass-through items ----------------------------------

TEST_F(Transform, DynamicMemoryTableCounts)
{
    DeleteTempTables();
    // 300 rows need more than one byte, so the count must appear as 012C.
    for (int i = 1; i <= 300; ++i)
        AddRow(g_rsChannel, {{"ChanID", i}});
    AddRow(g_rsScanGroup, {{"ScanGroupID", 1}});
    AddRow(g_rsAlphaSymbols, {{"AlphaName", "BASE"}});
    AddRow(g_rsDTMF, {{"DTMF_ID", 1}});
    AddRow(g_rsDTMF, {{"DTMF_ID", 2}});
    AddRow(g_rsStatusLabels, {{"StatusDigits", "1"}});
    AddRow(g_rsSelcall, {{"SelcallID", 1}});
    AddRow(g_rsChanSigPresets, {{"PresetLabel", "P1"}});
    SetStaticData("txtPowerUpMessage1", "HELLO");
    SetStaticData("txtPowerUpMessage2", "WORLD!");
    SetStaticData("txtDTMFEmergencySequence", "123");
    g_ScanGroupsRead = true;
    g_Item23DataSize = 300;
    g_Item24DataSize = 20;
    g_Item26DataSize = 32767;
    g_Item27DataSize = 19;
    g_Item30DataSize = 800;

    clsItem item = fresh(68);
    EXPECT_TRUE(TransformItem68(item, true));
    // Two-byte values have the high byte first. 0B is 11, as many as the characters of HELLO and
    // WORLD! together. 03 is the two DTMF presets plus the emergency sequence. 0014, 7FFF, 13 and
    // 0320 are the sizes 20, 32767, 19 and 800 set above for items 24, 26, 27 and 30, in that
    // order.
    EXPECT_EQ(item.strItem(), "0B" "012C" "02" "01" "012C" "03" "0014" "01" "0001" "7FFF" "13" "01" "00" "0320");
    EXPECT_TRUE(sink().shown.empty());

    // No DTMF emergency sequence: the presets alone.
    SetStaticData("txtDTMFEmergencySequence", "none");
    clsItem again = fresh(68);
    EXPECT_TRUE(TransformItem68(again, true));
    // Characters 14 and 15 are the eighth byte, which was 03 while the emergency sequence was
    // counted. The word "none" in small letters is taken as no sequence.
    EXPECT_EQ(again.strItem().mid(14, 2), "02");

    // A two-byte value above 32767 cannot be split: the build fails there.
    g_Item26DataSize = 40000;
    clsItem big = fresh(68);
    EXPECT_FALSE(TransformItem68(big, true));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Item68 Transformation Function]"));

    // Reading does nothing.
    const long rows = Rows(g_rsStaticData);
    EXPECT_TRUE(TransformItem68(item, false));
    EXPECT_EQ(Rows(g_rsStaticData), rows);
}

TEST_F(Transform, PassThroughItemsStoreNothing)
{
    const long rows = Rows(g_rsStaticData);
    // The function of item 49 is called directly for all four numbers. The bytes must stay in the
    // item unchanged, while no row is added to the static data and nothing is logged or shown.
    for (int16_t n : {49, 50, 70, 73}) {
        clsItem item = holding(n, "DEADBEEF");
        EXPECT_TRUE(TransformItem49(item, false));
        EXPECT_EQ(item.strItem(), "DEADBEEF");
    }
    EXPECT_EQ(Rows(g_rsStaticData), rows);
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_TRUE(sink().shown.empty());
}

} // namespace
