// The QEL item transforms of items 0 to 30: the header and its model check,
// the items that run the transforms of the program's own data files with
// the QEL import's idents, the items of their own layouts, and the QEL
// import and export of whole files through them.
#include "RalunTestSupport.h"
#include "ReadRanges.h"

#include "common/clsItem.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "file/QelFile.h"
#include "func/LinkState.h"
#include "file/RunServices.h"
#include "platform/Dao.h"
#include "qel/QelItems.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"

#include <QRegularExpression>
#include <QVariant>

#include <array>
#include <utility>
#include <vector>

using namespace ralun;

namespace {

using Values = std::vector<std::pair<const char*, const char*>>;

// Upper case is needed because the tests compare whole item texts as strings, while toHex gives
// lower-case digits. Each character becomes two digits: "QEL-H26" turns into "51454C2D483236".
QString hexOf(const QByteArray& text) { return QString::fromLatin1(text.toHex().toUpper()); }

// A record line of one item.
QString record(int item, const QString& hex)
{
    // The prefix is the item number, a record number of 0 and the count of data bytes, each as two
    // hex digits: item 22 with "04010000" starts "160004". toUpper covers this prefix alone, so
    // the data has to arrive in upper case. The count has one byte to stand in, so the data must
    // not exceed 255 bytes.
    const QString line = QStringLiteral("%1%2%3").arg(item, 2, 16, QLatin1Char('0')).arg(0, 2, 16, QLatin1Char('0'))
                             .arg(hex.size() / 2, 2, 16, QLatin1Char('0'))
                             .toUpper() +
                         hex;
    // The checksum is taken over the prefix and the data together, so a test that alters an item's
    // data has to build the whole line again through this function.
    return line + GenerateCheckSum(line);
}

// Every test starts with one network in a fresh working copy, in import mode at QEL version 0211.
// The static helpers work on the program's global recordsets, so set() and get() touch whichever
// network is current; a test with two networks has to switch first. write() and read() run a
// single transform, qelFile() and import() a whole file.
class QelItems : public raluntest::RalunTest {
protected:
    // The working copy has to exist before the systems are initialised from it. Message sink and
    // error log are emptied last, so that a test's exact comparisons of shown messages and log
    // text see nothing of the set-up.
    void SetUp() override
    {
        RalunTest::SetUp();
        g_FactoryMode = false;
        freshWorkingCopy();
        InitialiseSystems();
        // A fatal failure here keeps the test body from running on a half-started program; the
        // messages shown so far are printed as the reason.
        ASSERT_FALSE(g_ShuttingDown) << shownTexts().join('\n').toStdString();
        g_RadioModel = 19;
        g_QELVersion = QStringLiteral("0211");
        g_QELImport = true;
        g_QELUnsupported.clear();
        dir = kvtest::FreshDir(QStringLiteral("qelitems"));
        sink().Reset();
        clearLog();
    }
    void TearDown() override
    {
        // These are globals that outlive the fixture, and several tests end with the export flag
        // still on. This also runs when an ASSERT has left the test early, so a test need not put
        // them back itself.
        g_QELImport = false;
        g_QELExport = false;
        ResetQelReadIdents();
        ResetRunServices();
        RalunTest::TearDown();
    }

    // Text and flag are reset together, because some tests compare the text and others look at the
    // flag alone.
    static void clearLog()
    {
        g_ErrorLog.clear();
        g_ErrorLogged = false;
    }
    // A field can be changed only between Edit and Update of the current record, and the value is
    // not stored until Update.
    static void set(const char* field, const QVariant& value)
    {
        plat::dao::Recordset& rs = *g_rsNonGridData;
        rs.Edit();
        rs.SetField(QString::fromLatin1(field), value);
        rs.Update();
    }
    // The pairs are stored in their order, each with an Edit and Update of its own, so a later
    // pair for the same field wins.
    static void set(const Values& values)
    {
        for (const auto& [field, value] : values)
            set(field, QString::fromUtf8(value));
    }
    // Values come back as text whatever the column's type, which is why numeric fields are
    // compared with strings such as "320".
    static QString get(const char* field) { return g_rsNonGridData->Field(QString::fromLatin1(field)).toString(); }
    static QString common(const char* field) { return g_rsCommonData->Field(QString::fromLatin1(field)).toString(); }
    static void setCommon(const char* field, const QString& value)
    {
        plat::dao::Recordset& rs = *g_rsCommonData;
        rs.Edit();
        rs.SetField(QString::fromLatin1(field), value);
        rs.Update();
    }

    // The item written from the database, into one zero record as the
    // writer gives it.
    static QString write(int16_t number, bool expected = true)
    {
        // The direction comes from the second argument of the transform, true for writing, and not
        // from g_QELImport, which stays set here. The item text is returned even if the transform
        // failed or was not found, so a caller sees what had been written up to then.
        app::clsItem item;
        item.InitialiseItem(number);
        item.CreateItem();
        const TransformFn fn = FindQelTransform(number);
        EXPECT_TRUE(fn) << number;
        if (fn) {
            EXPECT_EQ(fn(item, true), expected) << number;
        }
        return item.strItem();
    }
    static bool read(int16_t number, const QString& hex)
    {
        // No CreateItem here: the text handed in is the whole item. The result is false both for a
        // number without a transform and for a transform that fails; the EXPECT below tells the
        // first case apart.
        app::clsItem item;
        item.InitialiseItem(number);
        item.setStrItem(hex);
        const TransformFn fn = FindQelTransform(number);
        EXPECT_TRUE(fn) << number;
        return fn && fn(item, false);
    }
    static QString logLine(const QString& label, const QString& found, const QString& stored)
    {
        // The three values go in with one arg() call, so a percent sign inside a value is not
        // taken for a place marker. The log puts "\r\n" in front of each such line, which the
        // tests add themselves when they compare the whole log.
        return QStringLiteral("The Field: %1 has invalid data: %2 It was set to: %3").arg(label, found, stored);
    }
    // A QEL file of the records (item, hex) after a header.
    QString qelFile(const std::vector<std::pair<int, QString>>& records, const char* name = "import.qps") const
    {
        // The records begin after the "---" line. A negative item number puts the line "~~~" in
        // place of a record.
        QStringList lines{"***", "###", "Date : x", "---"};
        for (const auto& [n, hex] : records)
            lines << (n < 0 ? QStringLiteral("~~~") : record(n, hex));
        const QString path = dir + QLatin1Char('/') + QString::fromLatin1(name);
        EXPECT_TRUE(kvtest::WriteFile(path, (lines.join("\r\n") + "\r\n").toLatin1()));
        return path;
    }
    // The flag is set again at each call, since tests that export first have turned it off. It
    // stays on afterwards, so a test that goes on to save or export has to clear it.
    static bool import(const QString& path)
    {
        g_QELImport = true;
        const bool ok = MapQelFileToData(path);
        return ok;
    }

    QString dir;
};

// A header of QEL version 0211 and database version 0211 of a model-6
// radio (a KV4740).
const QByteArray kHeader = "QEL-H26220211" "0211";

TEST_F(QelItems, TheModelCheckOfTheHeader)
{
    // The conversion replaces the first seven characters by the model name, drops the next two and
    // keeps the rest: "QEL-H25220211" becomes "KV4735" and "0211". A text that ends after the
    // model gives the name alone. The match respects case, so "qel-H25" is not taken for a header.
    const struct {
        const char* text;
        bool accepted;
        const char* converted; // or the message
        int32_t model;
    } cases[] = {
        {"QEL-H25220211", true, "KV47350211", 18},
        {"QEL-H26220211" "0205", true, "KV474002110205", 19},
        {"QEL-H26", true, "KV4740", 19},
        {"QEL-H24220211", false, "No equivalent KV4700 Radio Model to the BEXA 3918, unable to import data file.", 0},
        {"QEL-H27220211", false,
         "Importing an unsupported QEL radio model.  This application only supports QEL 3923 and 3928 data.", 0},
        {"QEL-H2", false,
         "Importing an unsupported QEL radio model.  This application only supports QEL 3923 and 3928 data.", 0},
        {"qel-H25220211", false, "Not a valid BEXA model data import file.", 0},
        {"", false, "Not a valid BEXA model data import file.", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        sink().Reset();
        // With the model cleared before each case, the 0 expected of a refused header shows that
        // the refusal assigned no model.
        g_RadioModel = 0;
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(ConvertQELModel(text), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(text, QString::fromLatin1(c.converted));
            EXPECT_TRUE(shownTexts().isEmpty());
        } else {
            // The text is rewritten in place, so a refusal must leave it exactly as it came.
            EXPECT_EQ(text, QString::fromLatin1(c.text));
            EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.converted)});
            ASSERT_EQ(sink().shown.size(), 1u);
            EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
        }
        EXPECT_EQ(g_RadioModel, c.model);
    }
}

// The header is read as item 0, and one read fills a whole group of globals as well as RadioModel
// in CommonData. The product code is built from the model and both versions.
TEST_F(QelItems, TheHeaderSetsModelProductCodeAndVersions)
{
    const struct {
        QByteArray text;
        int32_t model, tier;
        const char* code;
        const char* database;
        int32_t high, low;
    } cases[] = {
        {kHeader, 19, 6, "KVCH52620" "0211" "0211", "0211", 2, 17},
        {"QEL-H25220205" "0209", 18, 5, "KVCH52520" "0205" "0209", "0209", 2, 9},
        // Without the database version: "0000".
        {"QEL-H25220106", 18, 5, "KVCH52520" "0106", "0000", 0, 0},
    };
    // The database version is split into two hex bytes: "0211" gives high 02 = 2 and low 11 = 17.
    // A header without it yields "0000" as the version, yet the product code is not padded and
    // ends after the QEL version.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.constData());
        g_RadioModel = 0;
        ASSERT_TRUE(read(0, hexOf(c.text)));
        EXPECT_EQ(g_RadioModel, c.model);
        EXPECT_EQ(g_RadioTier, c.tier);
        EXPECT_EQ(g_ProductType, 2);
        EXPECT_EQ(g_ProductCode, QString::fromLatin1(c.code));
        // The QEL version is the four characters after the nine of "QEL-H2622", hence mid(9, 4).
        EXPECT_EQ(g_QELVersion, QString::fromLatin1(c.text.mid(9, 4)));
        EXPECT_EQ(g_DatabaseVersion, QString::fromLatin1(c.database));
        EXPECT_EQ(g_DatabaseVersionHigh, c.high);
        EXPECT_EQ(g_DatabaseVersionLow, c.low);
        EXPECT_EQ(common("RadioModel"), c.model == 18 ? "4735" : "4740");
    }
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();

    // A later network of a multi-network file takes the versions alone.
    AddSystem(QStringLiteral("<NONE>"));
    ASSERT_EQ(g_NetworkCount, 2);
    ASSERT_TRUE(read(0, hexOf("QEL-H26220203" "0207")));
    EXPECT_EQ(g_QELVersion, "0203");
    EXPECT_EQ(g_DatabaseVersionLow, 7);
    // Code and model are what the loop's last case left behind, an H25 header of version 0106. Had
    // this H26 header set the model as a first network's does, they would read "KVCH52620" and
    // "4740", so this check depends on the order of the cases above.
    EXPECT_EQ(g_ProductCode, "KVCH52520" "0106");
    EXPECT_EQ(common("RadioModel"), "4735");
}

TEST_F(QelItems, TheHeaderRefusesNewerVersionsAndOtherModels)
{
    // 0211 is the highest version taken, so 0212 is the first one refused.
    EXPECT_FALSE(read(0, hexOf("QEL-H26220212" "0211")));
    EXPECT_EQ(shownTexts(), QStringList{"This file has is version 0212, this program can only handle files up to "
                                        "version 0211"});
    // The version is stored before it is compared, so a refused file leaves its own version behind
    // in the global.
    EXPECT_EQ(g_QELVersion, "0212");
    sink().Reset();
    // A version that is no number is a failure of the transform.
    EXPECT_FALSE(read(0, hexOf("QEL-H262202x1" "0211")));
    // A transform that fails reports itself in this form, error number, error text and its own
    // name in brackets, and returns false instead of letting the failure out to the caller.
    EXPECT_EQ(shownTexts(), QStringList{"Error: 13 Type mismatch [QELItem0 Transformation Function]"});
}

TEST_F(QelItems, TheHeaderWrittenFromTheProductCode)
{
    const struct {
        const char* code;
        int32_t bandwidth;
        QByteArray header;
    } cases[] = {
        {"KVCH52620" "0211" "0211", 2, "QEL-H2620" "0211" "0210"},
        {"KVCH62620" "0211" "0211", 1, "QEL-I1620" "0211" "0210"},
        {"KVCK62520", 2, "QEL-K2520" "0211" "0210"},
    };
    // The product codes below carry 0211 or no version at all, so the 0210 at the end of each
    // expected header can come from this global alone. The first version in the header is
    // g_QELVersion.
    g_DatabaseVersion = QStringLiteral("0210");
    for (const auto& c : cases) {
        g_ProductCode = QString::fromLatin1(c.code);
        g_Bandwidth = c.bandwidth;
        // The digit after the letter follows g_Bandwidth, and the three after it are the last
        // three of the nine-character code: "KVCH52620" with bandwidth 2 gives "H", "2" and "620".
        // The letter is not simply copied: the second code has an H and is written with an I.
        EXPECT_EQ(write(0), hexOf(c.header)) << c.code;
    }
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(QelItems, TheBandItemRefusesBandsAndMakesUniversalBandRadios)
{
    g_ProductCode = QStringLiteral("KVCH52620" "0211" "0211");
    // Band nibble 7 (G2), compliance 0 (nibble 4); a Wide Band source.
    ASSERT_TRUE(read(64, "473100000000"));
    EXPECT_EQ(g_BandCode, "G2");
    EXPECT_EQ(g_Bandwidth, 2);
    // The band replaces the two characters after "KVC", here H5 by G2; the rest of the code and
    // the versions behind it stay as they were.
    EXPECT_EQ(g_ProductCode, "KVCG22620" "0211" "0211");
    EXPECT_EQ(common("BandWidth"), "Universal Band");
    // Notes about unsupported settings are gathered in one string, each closed by "**", so they
    // can be counted by that mark.
    EXPECT_EQ(g_QELUnsupported, "Radio BandWidth - Wide Band**");
    // A blank byte: H5, logged.
    ASSERT_TRUE(read(64, "FFFF00000000"));
    EXPECT_EQ(g_BandCode, "H5");
    // The log was not cleared after the first read, so an exact match also shows that reading G2
    // logged nothing. The two FF bytes are repaired separately, each with its own line.
    EXPECT_EQ(g_ErrorLog, "\r\n" + logLine("Radio Band", "(It was blank)", "H5") + "\r\n" +
                              logLine("Radio Bandwidth", "(It was blank)", "Universal Band"));
    // A4 and D1 refuse the file.
    for (const char* hex : {"413200000000", "443200000000"}) {
        // The message starts differently for each band, so its end is compared, and the reset
        // makes the count of one hold per file.
        sink().Reset();
        EXPECT_FALSE(read(64, hex)) << hex;
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts()[0].endsWith("is not supported by KV4700 Radios. Unable to import data file."));
    }
}

TEST_F(QelItems, EachImportStartsWithIdentsOfItsOwn)
{
    set({{"DiallingScheme", "MPT 1343"}, {"MaxIndNumberInFleet", "899"}});
    // Item 2 of the first file: base ident 200 (fleet 2100); its item 10
    // gives the despatcher 250 from ident 250.
    const QString item2 = QStringLiteral("00FA" "00C8" "0383" "00D2" "0320");
    // The value 7 marks the idents of the program's own files. The QEL transforms keep theirs in
    // QelReadIdents(), and a 7 that changed would mean the two sets had been mixed.
    g_IndBaseIdent = 7;
    g_ReadPrimeDespIdent = QStringLiteral("7");
    ASSERT_TRUE(import(qelFile({{0, hexOf(kHeader)}, {2, item2}, {10, "00FA"}})));
    // In a three-digit fleet the members start at 200, so ident 250 against base ident 200 is
    // number 250 - 200 + 200 = 250.
    EXPECT_EQ(get("PrimeDespNum"), "250");
    EXPECT_EQ(QelReadIdents().indBaseIdent, 200);
    EXPECT_EQ(QelReadIdents().readPrimeDespIdent, "250");
    // The idents of the program's own data files are not touched.
    EXPECT_EQ(g_IndBaseIdent, 7);
    EXPECT_EQ(g_ReadPrimeDespIdent, "7");

    // A file without item 2 reads item 10 against a base ident of 0, not
    // the previous file's.
    set("MaxIndNumberInFleet", "899");
    ASSERT_TRUE(import(qelFile({{0, hexOf(kHeader)}, {10, "00FA"}}, "second.qps")));
    // The same ident against a base ident of 0 is 250 - 0 + 200 = 450. A result of 250 would mean
    // that the first file's base ident had survived into this import.
    EXPECT_EQ(get("PrimeDespNum"), "450");
    EXPECT_EQ(QelReadIdents().indBaseIdent, 0);

    // Failures of these items name their QEL item.
    sink().Reset();
    // 0x8000 is 32768, one more than a signed 16-bit number holds. Item 10 fails on it, while item
    // 12 repairs such an ident and carries on.
    EXPECT_FALSE(read(10, "8000"));
    EXPECT_EQ(shownTexts(), QStringList{"Error: 6 Overflow [QELItem10 Transformation Function]"});
}

TEST_F(QelItems, AFileWithoutHeaderIsRefused)
{
    set("NVC", "7");
    EXPECT_FALSE(import(qelFile({{5, "14060F3601100F020A03FF030A006728"}})));
    EXPECT_EQ(shownTexts(), QStringList{"Not a valid BEXA model data import file."});
    // The record holds a proper item 5 with another NVC, so the 7 still in place shows that the
    // missing header is found before an item is stored.
    EXPECT_EQ(get("NVC"), "7");
    // Nor is a file of no records at all taken.
    sink().Reset();
    EXPECT_FALSE(import(qelFile({}, "empty.qps")));
    EXPECT_EQ(shownTexts(), QStringList{"Not a valid BEXA model data import file."});
}

// Images of items 5 to 7 at QEL version 0211 (L1 40, ST 42, LM4 40).
const char* const kItem5 = "14060F3601100F020A03FF030A006728";
// The last byte, 2A, is ST = 42. It is the seventeenth, the one a version below 0102 does without.
const char* const kItem6 = "0F010510080478413C070A140205FF022A";
// The first byte counts TL in tens: 0x20 is 32, so TL is 320. The last byte, 0x28, is LM4 = 40,
// and versions below 0106 end before it.
const char* const kItem7 = "20640A03280028";

TEST_F(QelItems, NetworkParametersFollowTheQelVersion)
{
    // Reading an image and writing it again must give the same text, which checks both directions
    // against one fixed layout rather than against each other.
    for (int16_t n : {5, 6, 7}) {
        const char* image = n == 5 ? kItem5 : n == 6 ? kItem6 : kItem7;
        ASSERT_TRUE(read(n, image)) << n;
        EXPECT_EQ(write(n), image) << n;
    }
    EXPECT_EQ(get("TL"), "320");
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();

    // Below 0106 items 5 and 7 end a byte earlier, below 0102 item 6.
    const struct {
        const char* version;
        int bytes5, bytes6, bytes7;
    } sizes[] = {{"0211", 16, 17, 7}, {"0106", 16, 17, 7}, {"0105", 15, 17, 6}, {"0102", 15, 17, 6}, {"0101", 15, 16, 6}};
    for (const auto& c : sizes) {
        g_QELVersion = QString::fromLatin1(c.version);
        // The item text has two hex digits for each byte, hence the doubled counts. The versions
        // in the table stand on both sides of each change of layout: 0106 and 0105 for items 5 and
        // 7, 0102 and 0101 for item 6.
        EXPECT_EQ(write(5).size(), c.bytes5 * 2) << c.version;
        EXPECT_EQ(write(6).size(), c.bytes6 * 2) << c.version;
        EXPECT_EQ(write(7).size(), c.bytes7 * 2) << c.version;
    }
    // An import of such a file sets L1 0 and LM4 4 and leaves ST.
    set({{"L1", "40"}, {"LM4", "40"}, {"st", "30"}});
    g_QELVersion = QStringLiteral("0101");
    // Cutting the image to 30 digits leaves 15 bytes, the old length of item 5; 32 and 12 digits
    // do the same for items 6 and 7.
    ASSERT_TRUE(read(5, QString::fromLatin1(kItem5).left(30)));
    ASSERT_TRUE(read(6, QString::fromLatin1(kItem6).left(32)));
    ASSERT_TRUE(read(7, QString::fromLatin1(kItem7).left(12)));
    // A value the old layout lacks is not treated alike everywhere: L1 and LM4 are overwritten
    // with fixed values, while ST keeps the 30 set above.
    EXPECT_EQ(get("L1"), "0");
    EXPECT_EQ(get("LM4"), "4");
    EXPECT_EQ(get("st"), "30");
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();

    // ST in customer mode is always 42; out-of-range bytes are repaired.
    g_QELVersion = QStringLiteral("0211");
    // The database still holds 30 for ST. Customer mode writes 0x2A = 42 in spite of it, and
    // factory mode, below, writes the stored value, 0x1E = 30.
    EXPECT_TRUE(write(6).endsWith("022A"));
    g_FactoryMode = true;
    EXPECT_TRUE(write(6).endsWith("021E"));
    g_FactoryMode = false;
    ASSERT_TRUE(read(5, QStringLiteral("14060F3600000F020A03FF030A006728")));
    ASSERT_TRUE(read(7, QStringLiteral("21640A03280028")));
    EXPECT_EQ(get("NVC"), "1");
    EXPECT_EQ(get("TL"), "60");
    // The repairs are logged in the order the bytes are read. In item 7 the byte 0x21 is 33, so TL
    // is 330, just beyond the 320 accepted above, and falls back to 60.
    EXPECT_EQ(g_ErrorLog, "\r\n" + logLine("NVC", "0", "1") + "\r\n" + logLine("NVT", "0", "1") + "\r\n" +
                              logLine("TL", "330", "60"));
}

// The QEL file's network parameters take the data file's ranges (items 5
// to 7, read at QEL version 0211 with every byte).
TEST_F(QelItems, EveryRangeOfTheNetworkParametersIsKeptAtBothBoundsAndRepairedOneStepBeyond)
{
    // The shared table also covers later items; the filter keeps those whose images stand above.
    std::vector<raluntest::ReadRange> parameters;
    for (const raluntest::ReadRange& r : raluntest::kNetworkReadRanges)
        if (r.item <= 7)
            parameters.push_back(r);
    // Without this count a change to the shared table could leave fewer ranges, or none, and the
    // test would still pass.
    ASSERT_EQ(parameters.size(), 28u);
    // Any number other than 5 and 6 gets item 7's image, which holds because the filter above has
    // let nothing higher through.
    const auto image = [](int16_t item) {
        return QString::fromLatin1(item == 5 ? kItem5 : item == 6 ? kItem6 : kItem7);
    };
    // The fixture's read and get are handed over as functions, so the shared check runs through
    // the QEL transforms.
    raluntest::ExpectEveryRangeKeptAtItsBoundsAndRepairedBeyond(parameters, image, read, get);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(QelItems, PrimeEmergencyNumberAsPrefixAndIdent)
{
    set({{"DiallingScheme", "MPT 1343"}, {"FleetIndNumber", "2100"}, {"FleetNumberPrefix", "205"},
         {"MaxIndNumberInFleet", "89"}, {"PrimeEmergNum", "25"}, {"PrimeEmergPrefix", "0"}, {"PrimeEmergIdent", "0"}});
    // The first byte is the prefix, 5 for fleet prefix 205, and the next two are the ident. Fleet
    // 2100 has base ident 200 and a two-digit fleet starts at 20, so number 25 is ident 200 + 25 -
    // 20 = 205, which is 0x00CD.
    EXPECT_EQ(write(12), "0500CD");
    set("PrimeEmergNum", "0");
    // In a file item 2 supplies the base ident; here item 12 is read alone, so it must be set by
    // hand. With it 205 - 200 + 20 gives 25 again.
    QelReadIdents().indBaseIdent = 200;
    ASSERT_TRUE(read(12, "0500CD"));
    EXPECT_EQ(get("PrimeEmergNum"), "25");
    // A number of the own fleet is kept as a plain number with stored prefix and ident 0. The raw
    // pair from the file remains available in QelReadIdents(), as text.
    EXPECT_EQ(get("PrimeEmergPrefix"), "0");
    EXPECT_EQ(get("PrimeEmergIdent"), "0");
    EXPECT_EQ(QelReadIdents().readPrimeEmergPrefix, "5");
    EXPECT_EQ(QelReadIdents().readPrimeEmergIdent, "205");

    // An own-fleet ident outside the members is stored unchecked: below
    // the base ident of a three-digit fleet a number below 200.
    set("MaxIndNumberInFleet", "899");
    ASSERT_TRUE(read(12, "050064"));
    // 0x0064 is ident 100, and 100 - 200 + 200 gives 100, below the first member 200, yet it is
    // stored without a log line.
    EXPECT_EQ(get("PrimeEmergNum"), "100");
    // A CPSX number of the own fleet has no ident in the QEL layout.
    set({{"DiallingScheme", "CPSX"}, {"PrimeEmergNum", "500"}});
    EXPECT_EQ(write(12), "000000");
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();

    // An ident of 32768 or more is repaired to none and logged; the
    // import goes on.
    set("PrimeEmergIdent", "9");
    ASSERT_TRUE(read(12, "078000"));
    EXPECT_EQ(get("PrimeEmergIdent"), "0");
    EXPECT_EQ(get("PrimeEmergNum"), "0");
    // The repair is confined to the ident: the prefix 7 from the same record is still stored.
    EXPECT_EQ(get("PrimeEmergPrefix"), "7");
    EXPECT_EQ(g_ErrorLog, "\r\n" + logLine("Prime Emergency Ident", "32768", "0"));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(QelItems, MessageTimersOfTheCurrentNetwork)
{
    set({{"TGITimer", "11"}, {"TGGTimer", "22"}});
    AddSystem(QStringLiteral("<NONE>"));
    // The new network has become the current one, so the values set next belong to it. The first
    // network's 11 and 22 would be written as 0B16, which tells the two apart.
    ASSERT_EQ(g_CurrentNetwork, 2);
    set({{"TGITimer", "33"}, {"TGGTimer", "44"}});
    // The second network's timers (0x21, 0x2C), fixed ones for 0107 and
    // 0200 to 0204, none before 0200.
    const struct {
        const char* version;
        const char* hex;
    } cases[] = {{"0211", "212C000000"}, {"0205", "212C000000"}, {"0204", "050A000000"},
                 {"0107", "050A00000000"}, {"0106", "000000000000"}};
    // The length changes with the version too: six bytes at 0106 and 0107, five from 0200 on.
    for (const auto& c : cases) {
        g_QELVersion = QString::fromLatin1(c.version);
        EXPECT_EQ(write(18), c.hex) << c.version;
    }
    // Read from 0205 on, unchecked; before, the timers stay.
    g_QELVersion = QStringLiteral("0204");
    ASSERT_TRUE(read(18, "FF00000000"));
    EXPECT_EQ(get("TGITimer"), "33");
    g_QELVersion = QStringLiteral("0205");
    ASSERT_TRUE(read(18, "FF00000000"));
    EXPECT_EQ(get("TGITimer"), "255");
    EXPECT_EQ(get("TGGTimer"), "0");
    EXPECT_FALSE(g_ErrorLogged);
    // Trapped in a debug run too.
    app::clsItem item;
    item.InitialiseItem(18);
    item.setStrItem(QStringLiteral("FF00000000"));
    // The transform is called directly to see that the failure is still caught with this flag on.
    // The fixture's own TearDown does not reset g_DebugMode, so it is switched off again before
    // the messages are compared, and the call is checked with EXPECT, which does not leave the
    // test.
    g_DebugMode = true;
    g_QELVersion = QStringLiteral("02x5");
    EXPECT_FALSE(QELItem18(item, false));
    g_DebugMode = false;
    EXPECT_EQ(shownTexts(), QStringList{"Error: 13 Type mismatch [QELItem18 Transformation Function]"});
}

TEST_F(QelItems, DataProtocolAndBirdieItems)
{
    EXPECT_EQ(write(21), "050505010501EB2300");
    set({{"VDPRetries", "9"}, {"VDPSYND", "ABCD"}});
    // The bytes read are all zero, yet the fields receive the defaults: the contents of item 21
    // are not used. Reading therefore replaces whatever VDPRetries and VDPSYND held before.
    ASSERT_TRUE(read(21, "000000000000000000"));
    EXPECT_EQ(get("VDPRetries"), "5");
    EXPECT_EQ(get("VDPWaitAck"), "500");
    EXPECT_EQ(get("VDPSYND"), "EB23");
    EXPECT_EQ(get("VDPLeadOutTone"), "0");
    // A network without channel blocks has no birdies; the map is not read.
    plat::dao::Recordset& blocks = *g_rsTrunkedChannelBlocks;
    // Deleting leaves no valid current record, so each round goes back to the first one; the loop
    // ends when the count reaches 0.
    while (blocks.RecordCount() > 0) {
        blocks.MoveFirst();
        blocks.Delete();
    }
    EXPECT_EQ(write(20), QString(256, '0'));
    EXPECT_TRUE(read(20, QString(256, 'F')));
}

TEST_F(QelItems, AudibleIndicatorsAndCallTimers)
{
    const Values flags = {{"KeyPressConfidenceTones", "1"}, {"AudibleIndicators", "0"}, {"AudibleIndicatorsLevel", "High"},
                          {"PTTInitiatesCall", "1"},        {"IndividualTones", "1"},   {"GroupTones", "0"},
                          {"EmergencyTones", "1"},          {"QueueTones", "1"},        {"DynamicPowerControl", "1"},
                          {"NightOperationBacklighting", "0"}, {"LowPowerTransmitControl", "1"}};
    set(flags);
    // Model 17 writes the PTT setting as bit 3 of the first byte. DD and the D5 of model 19 differ
    // in that bit alone, 0x08.
    g_RadioModel = 17;
    EXPECT_EQ(write(23), "DD1100");
    // Other models leave the PTT bit 0; before 0209 the call tones are not
    // written and stay on reading.
    g_RadioModel = 19;
    EXPECT_EQ(write(23), "D51100");
    g_QELVersion = QStringLiteral("0208");
    // The upper four bits hold the call tones. D is 1101, with bit 5 clear for GroupTones, the one
    // of the four that is off; before 0209 all four bits are written as 0.
    EXPECT_EQ(write(23), "051100");
    ASSERT_TRUE(read(23, "0A0000"));
    // 0x0A has bit 1 set, which turns AudibleIndicators on, and bit 2 clear, which makes the level
    // Low.
    EXPECT_EQ(get("AudibleIndicatorsLevel"), "Low");
    EXPECT_EQ(get("PTTInitiatesCall"), "1");
    EXPECT_EQ(get("AudibleIndicators"), "1");
    EXPECT_EQ(get("QueueTones"), "1");
    EXPECT_EQ(get("DynamicPowerControl"), "0");

    set({{"UnansweredCallTimer", "200"}, {"ReverseToneBurst", "250"}, {"CTCSS_DCSInvalid", "102"},
         {"ReverseToneBurstPhaseShift", "0"}});
    EXPECT_EQ(write(25), "C800000000FA1A"); // 102 / 4 = 25.5 goes to 26
    // The last byte counts the delay in fours: 0x3F is 63, so 63 * 4 = 252 is read and repaired to
    // 0. 0xFB is 251, one more than the 250 written above, and is repaired to 130.
    ASSERT_TRUE(read(25, "C800000000FB3F"));
    EXPECT_EQ(get("ReverseToneBurst"), "130");
    EXPECT_EQ(get("CTCSS_DCSInvalid"), "0");
    EXPECT_EQ(get("ReverseToneBurstPhaseShift"), "180");
    EXPECT_EQ(g_ErrorLog, "\r\n" + logLine("Reverse Tone Burst Duration", "251", "130") + "\r\n" +
                              logLine("CTCSS Invalid Confirmation Delay", "252", "0"));
}

TEST_F(QelItems, TheExportWritesEveryItemOfTheFrame)
{
    // Exporting a whole file depends on these mode flags, unlike write(), which calls one
    // transform directly. g_MultiNetwork 0 asks for a file of one network.
    g_QELImport = false;
    g_QELExport = true;
    g_MultiNetwork = 0;
    g_ProductCode = QStringLiteral("KVCH52620" "0211" "0211");
    g_DatabaseVersion = QStringLiteral("0211");
    const QString path = dir + "/export.qps";
    MapDataToQelFile(path);
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    QStringList items;
    const QStringList lines = QString::fromLatin1(kvtest::ReadFile(path)).split("\r\n", Qt::SkipEmptyParts);
    // The lines up to "---" are the file's preamble. Behind it the first two digits of a line are
    // the item number in hex, and an item of several records appears in the list more than once.
    for (const QString& l : lines.mid(lines.indexOf("---") + 1))
        items << QString::number(l.left(2).toInt(nullptr, 16));
    // Item 3 is the one number of the range that must be missing; the comparison fails as well if
    // it turns up.
    for (int n = 0; n <= 30; ++n)
        EXPECT_EQ(items.contains(QString::number(n)), n != 3) << n;
    // Items 22 and 24 as the layouts give them; item 19 all zero (its
    // last record line).
    EXPECT_TRUE(lines.contains(record(22, "04010000")));
    EXPECT_TRUE(lines.contains(record(24, "000000")));
    // The second byte numbers the records from 0, so record 1 holds the last 0x10 = 16 of the 48
    // bytes. The checksum brings the sum of all bytes to a multiple of 256: 13 + 01 + 10 is 24,
    // and 100 - 24 is DC, all in hex.
    EXPECT_TRUE(lines.contains(QStringLiteral("13011000000000000000000000000000000000DC"))); // 48 zero bytes

    // An item of the frame without its transform fails the export, and the
    // earlier file stays.
    const TransformFn item7 = ReplaceQelTransform(7, nullptr);
    const QByteArray before = kvtest::ReadFile(path);
    MapDataToQelFile(path);
    // The table of transforms outlives this test, so the entry is put back before the checks.
    ReplaceQelTransform(7, item7);
    EXPECT_TRUE(g_ErrorLogged);
    EXPECT_EQ(kvtest::ReadFile(path), before);
}

TEST_F(QelItems, FunctionKeyCodesOfTheEarlierApplication)
{
    // Code 2 has no counterpart in the list, so the codes behind it move down by one: 3 becomes 2
    // and 22 becomes 21. Code 2 itself, codes above 22 and negative ones become 0.
    const struct {
        int16_t qel;
        int16_t index;
    } imports[] = {{0, 0}, {1, 1}, {2, 0}, {3, 2}, {13, 12}, {22, 21}, {23, 0}, {255, 0}, {-1, 0}};
    for (const auto& c : imports)
        EXPECT_EQ(QELKeyCodeToIndex(c.qel), c.index) << c.qel;
    // The way back skips code 2: index 2 is written as 3 and 21 as 22. Index 22 would need code
    // 23, which does not exist, so it is written as 0 like any other index out of range.
    const struct {
        const char* index;
        const char* qel;
    } exports[] = {{"0", "0"}, {"1", "1"}, {"2", "3"}, {"21", "22"}, {"22", "0"}, {"25", "0"}, {"-3", "0"}};
    for (const auto& c : exports)
        EXPECT_EQ(IndexToQELKeyCode(QString::fromLatin1(c.index)), c.qel) << c.index;
}

// The user-defined menu of the radio-menu tests: menu 1 with Alpha, a
// sub-menu opening menu 3 and Beta; menu 3 with Gamma and a two-line Delta
// Two; rows of another model and an unticked one.
class QelMenu : public QelItems {
protected:
    void SetUp() override
    {
        QelItems::SetUp();
        raluntest::ClearShippedMenu();
        // The rows differ in what decides whether an entry is used: model 19 is the 4740, so
        // "Other" is left out by its model list and "Epsilon" by its tick. Current and default
        // labels differ so that a label reset to its default can be recognised.
        g_DB->Execute(
            "INSERT INTO RadioMenuTreeCurrent (Menu, MenuOrder, MFlag, SubMenuFunc, CurrentLabel, Checked, MaxLen, "
            "ModelList, EnglishDefault) VALUES "
            "(1, 1, 'F', 10, 'Alpha', 1, 8, '4735 4740', 'Alpha D'),"
            "(1, 2, 'M', 3, 'Setup', 1, 8, '4735 4740', 'Setup D'),"
            "(1, 3, 'F', 11, 'Beta', 1, 8, '4740', 'Beta D'),"
            "(1, 4, 'F', 16, 'Other', 1, 8, '4730 QEL', 'Other D'),"
            "(3, 1, 'F', 13, 'Gamma', 1, 8, '4740', 'Gamma D'),"
            "(3, 2, 'F', 14, 'Delta Two', 1, 16, '4740', 'Delta D'),"
            "(3, 3, 'F', 15, 'Epsilon', 0, 8, '4740', 'Epsilon D')");
        // Three cases of Partial are covered: 0 for Alpha and Delta Two, 1 for Beta, and no row at
        // all for Gamma.
        g_DB->Execute("INSERT INTO radiomenufunctions (code, Partial) VALUES (10, 0), (11, 1), (14, 0)");
        raluntest::OwnMenuIsTheFactoryMenu();
    }
    static QString text(const char* s) { return QString::fromLatin1(QByteArray(s).toHex().toUpper()); }
    static QStringList offsets()
    {
        // Each row becomes "label=offset", with a "-" behind it when it is not ticked, in menu
        // order. One list comparison thus covers labels, numbering and ticks.
        QStringList out;
        auto rs = g_DB->OpenRecordset("SELECT CurrentLabel, Offset, Checked FROM RadioMenuTreeCurrent ORDER BY Menu, "
                                      "MenuOrder",
                                      plat::dao::Snapshot);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->Field(0).toString() + "=" + rs->Field(1).toString() + (rs->Field(2).toInt() ? "" : "-");
        return out;
    }
};

TEST_F(QelMenu, ATwoLevelMenuBothWays)
{
    // The entries written are those the offsets number: the current model's
    // (a row of another model whose models name "QEL" is not one of them).
    app::clsItem item;
    // The item is set up under number 57 while QELItem51 fills it; the text is read back below
    // under number 51.
    item.InitialiseItem(57);
    ASSERT_TRUE(QELItem51(item, true));
    const QString built = item.strItem();
    // The first byte of an entry holds the label length, plus 0x40 on the first entry of a menu
    // and 0x80 on the last. Beta is 0x80 + 0x20 + 8 = A8; the 0x20 is missing for functions with
    // Partial 0, such as Alpha. The last byte is 0x80 plus the function code, 10 giving 8A, or for
    // a sub-menu the offset of its first entry: Gamma is the fourth entry, so Setup ends in 04.
    const QString menu1 = "48" + text("Alpha   ") + "00" + "8A" + "08" + text("Setup   ") + "00" + "04" + "A8" +
                          text("Beta    ") + "00" + "8B";
    // The byte behind the label is the offset of the entry that opens the menu, 2 for Setup, and 0
    // in the top menu. A two-line label is written as two fields of eight characters, each padded
    // on its own, with a length of 16 in the first byte.
    const QString menu3 = "68" + text("Gamma   ") + "02" + "8D" + "90" + text("Delta   Two     ") + "02" + "8E";
    EXPECT_EQ(built, menu1 + menu3);

    // A label with a quote goes into the database as it stands.
    g_DB->Execute("UPDATE RadioMenuTreeCurrent SET Checked = 0, Offset = 0, CurrentLabel = 'x'");
    // Two digits of flags and sixteen of label make 18, so the rest of the built item is taken
    // from there on and the replacement label has to be eight characters long.
    const QString quoted = built.left(2) + text("Al'pha  ") + built.mid(18);
    ASSERT_TRUE(read(51, quoted));
    // Rows the item does not name get their default label, offset 0 and no tick, in place of the
    // "x" set above. One-line labels come back with a single trailing blank, and the two-line
    // label is joined again into "Delta Two".
    EXPECT_EQ(offsets(), (QStringList{"Al'pha =1", "Setup =2", "Beta =3", "Other D=0-", "Gamma =4", "Delta Two=5",
                                      "Epsilon D=0-"}));
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_TRUE(g_QELUnsupported.isEmpty());

    // An entry "HANDSET" is noted and read.
    g_QELUnsupported.clear();
    ASSERT_TRUE(read(51, "48" + text(" HANDSET") + "00" + "8A"));
    EXPECT_EQ(g_QELUnsupported, "User Defined Menu - Handset option**");
    EXPECT_EQ(offsets()[0], "HANDSET =1");
}

TEST_F(QelMenu, AnEmptyMenuIsThreeZeroBytes)
{
    g_DB->Execute("UPDATE RadioMenuTreeCurrent SET Checked = 0");
    app::clsItem item;
    item.InitialiseItem(57);
    // With nothing ticked the item is still written, as three zero bytes, and reading these takes
    // every entry out of use again instead of leaving the old menu standing.
    ASSERT_TRUE(QELItem51(item, true));
    EXPECT_EQ(item.strItem(), "000000");
    g_DB->Execute("UPDATE RadioMenuTreeCurrent SET CurrentLabel = 'x'");
    ASSERT_TRUE(read(51, "000000"));
    EXPECT_EQ(offsets()[0], "Alpha D=0-");
    // Menu ids beyond the offsets' table: reported under the QEL item.
    g_DB->Execute("INSERT INTO RadioMenuTreeCurrent (Menu, MenuOrder, MFlag, SubMenuFunc, CurrentLabel, Checked, "
                  "ModelList) VALUES (30, 1, 'F', 1, 'Far', 1, '4740')");
    app::clsItem far;
    far.InitialiseItem(57);
    // The return value is left unchecked; what counts is the shown message, whose end names the
    // step that failed and the QEL item it ran for.
    QELItem51(far, true);
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_TRUE(shownTexts()[0].endsWith("[QELItem51 ComputeOffsets]")) << shownTexts()[0].toStdString();
}

QString bytes(std::initializer_list<int> values)
{
    QString hex;
    // Each value has to lie between 0 and 255; a larger one would take more than two digits and
    // shift all bytes behind it.
    for (const int v : values)
        hex += QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
    return hex;
}

TEST_F(QelMenu, FunctionKeysAndTheShortMenu)
{
    set({{"FuncKey1Long", "SOS Call"}, {"FuncKey2Long", "Backlighting On"}, {"FuncKey1Short", "Short Menu Key"},
         {"FuncKey2Short", "Clear"}, {"ExternalFuncKey1Long", "Monitor"}, {"ExternalFuncKey2Long", "Scrambler"},
         {"ExternalFuncKey1Short", "Lone Worker"}, {"ExternalFuncKey2Short", "None"},
         {"CancelSOSOverride", "Function Key 1 Long Press"}, {"ShortMenuMode", "0"}, {"ShortMenu1", "Gamma"},
         {"ShortMenu2", "NONE"}, {"ShortMenu3", "Beta"}, {"EmergencyCallString", "999"}});
    // 0211: fourteen bytes; the short menu off leaves its bytes 0.
    EXPECT_EQ(write(26), bytes({22, 3, 0, 1, 6, 0, 21, 0, 0, 0, 0, 0, 0, 2}));
    set("ShortMenuMode", "1");
    // Digits 20 to 25 are bytes 10 to 12, the three short-menu entries. Bit 0x80 is set on all
    // three while the short menu is on, and the rest is the menu offset: Gamma is 4, giving 0x84,
    // NONE is 0 and Beta is 3.
    EXPECT_EQ(write(26).mid(20, 6), bytes({0x84, 0x80, 0x83}));
    // The layouts of the older versions.
    const struct {
        const char* version;
        int size;
    } sizes[] = {{"0209", 13}, {"0205", 11}, {"0106", 8}};
    for (const auto& c : sizes) {
        g_QELVersion = QString::fromLatin1(c.version);
        EXPECT_EQ(write(26).size(), c.size * 2) << c.version;
    }
    g_QELVersion = QStringLiteral("0205");
    // In this layout the short menu follows the eight key bytes directly, and bytes 6 and 7 are
    // written as 0, so the 21 that 0211 has in byte 6 is lost.
    EXPECT_EQ(write(26), bytes({22, 3, 0, 1, 6, 0, 0, 0, 0x84, 0x80, 0x83}));
    g_QELVersion = QStringLiteral("0211");

    // Reading: 0x83 turns the short menu on, 0x80 off, 0x03 leaves it; an
    // entry in use naming a menu entry turns it on whatever the others say.
    const struct {
        std::initializer_list<int> menu;
        const char* before;
        const char* mode;
        const char* topKey;
    } menus[] = {
        {{0x83, 0x00, 0x00}, "0", "1", "Short Menu Key"}, {{0x80, 0x00, 0x00}, "1", "0", "None"},
        {{0x03, 0x00, 0x00}, "1", "1", "Short Menu Key"}, {{0x03, 0x00, 0x00}, "0", "0", "None"},
        {{0x83, 0x84, 0x80}, "0", "1", "Short Menu Key"}, {{0x00, 0x00, 0x00}, "1", "1", "Short Menu Key"},
    };
    // TopKeyShort follows the mode that results, not the byte read: 0x03 gives "Short Menu Key" or
    // "None" depending on what ShortMenuMode was before. In the case 0x83, 0x84, 0x80 the last
    // entry is an "off" byte, yet the mode stays on because the first two name entries.
    for (const auto& c : menus) {
        set("ShortMenuMode", c.before);
        // Ten bytes stand before the short menu and one behind it. That last byte chooses
        // CancelSOSOverride: 4 is read as Function Key 2 Long Press, 3 as Disabled.
        QString hex = bytes({22, 3, 0, 1, 6, 0, 21, 0, 0, 0});
        for (const int b : c.menu)
            hex += bytes({b});
        ASSERT_TRUE(read(26, hex + bytes({4})));
        EXPECT_EQ(get("ShortMenuMode"), c.mode) << hex.toStdString();
        EXPECT_EQ(get("TopKeyShort"), c.topKey) << hex.toStdString();
        EXPECT_EQ(get("TopKeyLong"), "None");
    }
    EXPECT_EQ(get("ShortMenu1"), "NONE");
    EXPECT_EQ(get("FuncKey1Long"), "SOS Call");
    EXPECT_EQ(get("ExternalFuncKey1Long"), "Monitor");
    EXPECT_EQ(get("FuncKey2Long"), "Backlighting On");
    EXPECT_EQ(get("CancelSOSOverride"), "Function Key 2 Long Press");
    ASSERT_TRUE(read(26, bytes({22, 3, 0, 1, 6, 0, 21, 0, 0, 0, 0x83, 0, 0, 3})));
    // The offset in 0x83 without its top bit is 3, the number of Beta in the menu.
    EXPECT_EQ(get("ShortMenu1"), "Beta");
    EXPECT_EQ(get("CancelSOSOverride"), "Disabled");
    EXPECT_TRUE(g_QELUnsupported.isEmpty());
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(QelItems, TheHandsetModeIsNotedOnceForTheNetwork)
{
    const struct {
        const char* version;
        QString hex;
        bool noted;
    } cases[] = {
        // Code 2 in a key byte; in the short-menu bytes it is an offset.
        {"0211", bytes({0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}), true},
        {"0211", bytes({0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}), true},
        {"0211", bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0, 0}), false},
        // Before 0206 bytes 6 and 7 are reserved.
        {"0205", bytes({0, 0, 0, 0, 0, 0, 2, 2, 0, 0, 0}), false},
        {"0106", bytes({2, 2, 0, 0, 0, 0, 0, 0}), true},
    };
    for (const auto& c : cases) {
        g_QELUnsupported.clear();
        g_QELVersion = QString::fromLatin1(c.version);
        ASSERT_TRUE(read(26, c.hex));
        // The second read would add the same note again if the transform did not look for it
        // first, so the comparison below expects it exactly once.
        ASSERT_TRUE(read(26, c.hex)); // files below 0201 read the item twice
        EXPECT_EQ(g_QELUnsupported, c.noted ? "Network 1 - HMS Handset Mode**" : "") << c.hex.toStdString();
        // Code 2 has no equivalent key function, so the key itself is stored as None whether or
        // not a note was made.
        EXPECT_EQ(get("FuncKey1Long"), "None");
    }
}

TEST_F(QelItems, ToneSetAndRingPatternsByVersion)
{
    const Values values = {{"Toneset", "MPT 1343"},
                           {"MimicFOACSU", "1"},
                           {"IndividualCallPattern", "11011000"},
                           {"PABXCallPattern", "1101"},
                           {"PSTNCallPattern", "00000000"},
                           {"StatusCallPattern", "11111111"},
                           {"SDMCallPattern", "10000000"},
                           {"EmergencyCallPattern", "00000001"},
                           {"IncludeCallPattern", "01010101"},
                           {"StatusAlertDuration", "7"},
                           {"SDMAlertDuration", "8"},
                           {"FOACSUAlertDuration", "30"},
                           {"EnableOutOfServiceIndicator", "1"},
                           {"ServiceLossDuration", "180"}};
    set(values);
    // Each pattern is a binary number in one byte: "11011000" is D8, and the short "1101" counts
    // as 00001101, which is 0D. The durations follow as plain numbers, 30 as 1E and 180 as B4. In
    // the first byte 01 is the tone set, 02 MimicFOACSU and 04 the out-of-service indicator.
    EXPECT_EQ(write(28), "07D80D00FF80015507081EB4");
    const struct {
        const char* version;
        const char* written;
        const char* read;
        Values stored;
    } cases[] = {
        {"0208", "01", "00", {{"Toneset", "Dolv"}, {"MimicFOACSU", "1"}, {"StatusAlertDuration", "7"}}},
        {"0209", "03D80D00FF80015507081E", "00000000000000000009FF",
         {{"MimicFOACSU", "0"}, {"IndividualCallPattern", "00000000"}, {"FOACSUAlertDuration", "255"},
          {"EnableOutOfServiceIndicator", "1"}, {"ServiceLossDuration", "180"}}},
        {"0211", "07D80D00FF80015507081EB4", "040000000000000000000009",
         {{"EnableOutOfServiceIndicator", "1"}, {"ServiceLossDuration", "30"}}},
    };
    // The values are set anew for each version, so a field its layout lacks must still hold them
    // after the read. At 0208 just the tone set is read; at 0209 the out-of-service fields are
    // missing, and the indicator stays on although the flag byte is 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        set(values);
        g_QELVersion = QString::fromLatin1(c.version);
        EXPECT_EQ(write(28), c.written);
        ASSERT_TRUE(read(28, c.read));
        for (const auto& [field, value] : c.stored)
            EXPECT_EQ(get(field), value) << field;
    }
    // One line for the whole test: the alert duration of 255 is taken as it is, while a loss
    // duration of 9 is repaired to 30.
    EXPECT_EQ(g_ErrorLog, "\r\n" + logLine("Service Loss Duration", "9", "30"));
}

TEST_F(QelItems, OptionFlagsOfTheFeatureItem)
{
    set({{"SoftError", "0"}, {"EmergencyCallString", ""}});
    // SoftError is stored inverted, in bit 1 of the first byte: off gives FF, on gives FD.
    EXPECT_EQ(write(30).left(2), "FF");
    set("SoftError", "1");
    EXPECT_EQ(write(30).left(2), "FD");
    g_QELVersion = QStringLiteral("0104");
    EXPECT_EQ(write(30).left(2), "01");

    // An all-zero item of 0211 on network 1: the monitors noted, the open
    // defaults stored.
    g_QELVersion = QStringLiteral("0211");
    set({{"AbbreviatedDiallingLimit", "5"}, {"CallQueuing", "Last"}});
    g_QELUnsupported.clear();
    // Twenty digits are ten zero bytes. With inverted flags a zero does not mean "off", which is
    // why SoftError and PABXCalls come out as 1.
    ASSERT_TRUE(read(30, QString(20, QLatin1Char('0'))));
    const Values stored = {{"SoftError", "1"},           {"PABXCalls", "1"},
                           {"AbbreviatedDialling", "1"}, {"PreEmphasis", "Other"},
                           {"CallQueuing", "Full"},      {"MultipleRegistration", "Enabled"},
                           {"HuntTypeOnExpNENR", "Disabled"}, {"TxInhibitOnBusy", "None"},
                           {"SilentSOSCalls", "0"},      {"LoneWorkerCallType", "Prime Emergency Number"},
                           {"UponError", "Indicate Error"}, {"DefaultMicrophone", "Top"},
                           {"WorkerDetection", "Key Press"}, {"PseudoAirInterface", "0"}};
    for (const auto& [field, value] : stored)
        EXPECT_EQ(get(field), value) << field;
    EXPECT_EQ(common("MenuWrap"), "Stop at end of list");
    // Each note ends in "**", so the count of the mark is the count of notes. What the program
    // cannot represent is noted and stored as something it can, such as a bottom microphone as
    // "Top".
    EXPECT_EQ(g_QELUnsupported.count("**"), 8);
    EXPECT_TRUE(g_QELUnsupported.startsWith("Network 1 - Trunking Monitor**Network 1 - Codeword Monitor**"));
    EXPECT_TRUE(g_QELUnsupported.endsWith("Default Bottom Microphone**"));
}

// Item 29's byte and item 30's bit 4 of byte 3 in a file, in either order.
TEST_F(QelItems, CallQueuingFromItems29And30)
{
    // Byte 3 is 0x10, so bit 4 is set: calls are queued. Which of the two queuing kinds applies is
    // left to item 29.
    const QString queuing30 = QStringLiteral("FF000010000000000001");
    // With bit 4 clear the setting is "Full", whatever item 29 says and whichever of the two comes
    // first.
    const QString full30 = QStringLiteral("FF000000000000000001");
    // Item 29 separates "Last" (1) from "Unanswered" (15), and without it a set bit 4 means
    // "Unanswered". The last byte read must not simply win: "0F" after an item 30 with the bit
    // clear still has to end as "Full".
    const struct {
        std::vector<std::pair<int, QString>> items;
        const char* queuing;
    } cases[] = {
        {{{29, "01"}, {30, queuing30}}, "Last"},
        {{{29, "0F"}, {30, queuing30}}, "Unanswered"},
        {{{29, "01"}, {30, full30}}, "Full"},
        {{{30, full30}, {29, "0F"}}, "Full"},
        {{{30, queuing30}, {29, "0F"}}, "Unanswered"},
        {{{30, queuing30}, {29, "01"}}, "Last"},
        {{{29, "14"}}, "Full"},
        {{{29, "01"}}, "Last"},
        {{{30, queuing30}}, "Unanswered"},
        {{}, "Last"}, // neither: as it was
    };
    int n = 0;
    for (const auto& c : cases) {
        set("CallQueuing", "Last");
        // The header record comes first because a file without one is refused. The records of the
        // case follow in the order given, which is what the test varies.
        std::vector<std::pair<int, QString>> records{{0, hexOf(kHeader)}};
        records.insert(records.end(), c.items.begin(), c.items.end());
        ASSERT_TRUE(import(qelFile(records, QString("queuing%1.qps").arg(++n).toLatin1().constData())));
        EXPECT_EQ(get("CallQueuing"), c.queuing) << n;
    }
    // The byte: "Last" 1, the others 15, and 20 below 0205.
    set("CallQueuing", "Full");
    // "Full" is written as 15, the same byte as "Unanswered", so the two can be told apart in a
    // file only with the help of item 30.
    EXPECT_EQ(write(29), "0F");
    g_QELVersion = QStringLiteral("0204");
    EXPECT_EQ(write(29), "14");
    set("CallQueuing", "Last");
    EXPECT_EQ(write(29), "01");
}

} // namespace

namespace {

// The values of the working data that a QEL round trip compares: every
// column of each network's NonGridData row and of CommonData, and the rows
// of the network tables of the later items.
QStringList workingData()
{
    // Each value becomes one line of table, row, field and content, so two states can be compared
    // as lists and a difference names the place where it lies.
    QStringList out;
    const auto dump = [&](const QString& sql, const QString& tag) {
        auto rs = g_DB->OpenRecordset(sql, plat::dao::Snapshot);
        int row = 0;
        // The column names come from the recordset, so a column added to a table takes part in the
        // comparison without a change here.
        const QStringList fields = rs->Fields();
        while (!rs->Eof()) {
            for (int i = 0; i < fields.size(); ++i)
                out << QStringLiteral("%1[%2].%3=%4").arg(tag).arg(row).arg(fields[i], rs->Field(i).toString());
            rs->MoveNext();
            ++row;
        }
    };
    // A fixed order is needed because the row number is part of each line; row 0 is the first
    // network and row 1 the second.
    dump(QStringLiteral("SELECT * FROM NonGridData ORDER BY Network"), QStringLiteral("NonGridData"));
    dump(QStringLiteral("SELECT * FROM CommonData"), QStringLiteral("CommonData"));
    for (int n = 1; n <= g_NetworkCount; ++n) {
        for (const char* table : {"PresetCalls", "StatusLabelTable", "NonApplicableChannels"}) {
            const QString name = GridTableName(static_cast<int16_t>(n), table);
            dump(QStringLiteral("SELECT * FROM ") + name + QStringLiteral(" ORDER BY rowid"), name);
        }
    }
    return out;
}

} // namespace

TEST_F(QelItems, TwoNetworksThroughAQmnFileComeBackWithTheDocumentedLosses)
{
    AddSystem(QStringLiteral("<NONE>"));
    ASSERT_EQ(g_NetworkCount, 2);
    for (int16_t n = 1; n <= 2; ++n) {
        // Switching first makes the network current, so that set() writes to it. Several values
        // differ between the two networks, which would expose settings that end up in the wrong
        // one.
        SwitchToSystem(n);
        set({{"DefCallTimeLimit", n == 1 ? "60" : "120"}, {"DefEmergCallTimeLimit", "780"}, {"KLDPTT", "1"},
             {"KLDNumber", n == 1 ? "1" : "0"}, {"FuncKeyPresetCall1", "12"}, {"FuncKeyPresetCall2", "NONE"},
             {"EmergencyCallString", "999"}, {"BacklightingTimer", "7"}, {"AccessConvChannels", n == 1 ? "1" : "0"}});
    }
    // Network 2 keeps a preset call with its label, a status label and a
    // range of channels that do not apply.
    const auto addRow = [](Recordset& shared, const Values& values) {
        // AddNew starts an empty record that becomes a row at Update; fields not named in the list
        // are left to the table.
        plat::dao::Recordset& rs = *shared;
        rs.AddNew();
        for (const auto& [field, value] : values)
            rs.SetField(QString::fromLatin1(field), QString::fromUtf8(value));
        rs.Update();
    };
    for (const char* table : {"PresetCalls", "StatusLabelTable", "NonApplicableChannels"})
        g_DB->Execute(QStringLiteral("DELETE FROM ") + GridTableName(2, table));
    // The rows were deleted by SQL behind the open recordsets, which have to be queried again
    // before rows are added. The loop above ended on network 2, so these recordsets are that
    // network's.
    g_rsPresetCalls->Requery();
    g_rsStatusLabel->Requery();
    g_rsNonApplicableChannels->Requery();
    addRow(g_rsPresetCalls, {{"PresetID", "3"}, {"CallString", "1234"}, {"Label", "DEPOT"}});
    addRow(g_rsStatusLabel, {{"StatusID", "4"}, {"Label", "ON SITE"}});
    addRow(g_rsNonApplicableChannels, {{"From", "100"}, {"To", "120"}});
    setCommon("UserSecurityPIN", QStringLiteral("4321"));
    setCommon("RadioMessageLanguage", QStringLiteral("German"));
    setCommon("MPTDynRegroup", QStringLiteral("Dolv"));
    // Exporting starts with network 1 current again, after all values of network 2 are in place.
    SwitchToSystem(1);
    g_QELImport = false;
    g_QELExport = true;
    g_MultiNetwork = 1;
    g_DataSource = 2;
    g_ProductCode = QStringLiteral("KVCH52620" "0211" "0211");
    g_DatabaseVersion = QStringLiteral("0211");
    // Taken after the last setting and before the export, so it is the state the file has to
    // carry.
    const QStringList before = workingData();
    const QString path = dir + "/two.qmn";
    MapDataToQelFile(path);
    g_QELExport = false;
    ASSERT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();

    ASSERT_TRUE(import(path)) << shownTexts().join('\n').toStdString();
    ASSERT_EQ(g_NetworkCount, 2);
    const QStringList after = workingData();
    QStringList lost;
    // The comparison runs one way: it finds values that were there before and are gone or changed,
    // but not rows that the import added.
    for (const QString& v : before)
        if (!after.contains(v))
            lost << v;
    // The one loss: the data-protocol settings, which a QEL file holds as
    // fixed bytes, read back as their defaults.
    EXPECT_EQ(lost, (QStringList{"NonGridData[0].VDPSYND=0000"}))
        << lost.join('\n').toStdString();
    // The row number counts within network 2's own table, so the label found here cannot have come
    // from network 1.
    EXPECT_TRUE(after.contains(GridTableName(2, "PresetCalls") + "[0].Label=DEPOT"));
}

namespace {

// Item 11 of a file with values out of their ranges, or with the CPSX
// scheme but no fleet structure to number its network by: the import
// repairs each with its log line and no message, and what it took saves
// without a message and reads back as it was taken.
TEST_F(QelItems, ARepairedItem11SavesAndReadsBackAsImported)
{
    // Each case begins with a single new network, so no value stored by an earlier import can pass
    // for one of this file. Both counters go back to 0 before AddSystem, which counts the network
    // it adds.
    const auto freshNetwork = [] {
        DeleteDatabaseTables(true, false, true, 0);
        g_CurrentNetwork = 0;
        g_NetworkCount = 0;
        AddSystem(QStringLiteral("<DONT MAP DATA>"));
    };
    // The file: the default data exported, its item 11 line changed.
    g_QELImport = false;
    g_QELExport = true;
    g_MultiNetwork = 0;
    g_DataSource = 2;
    g_ProductCode = QStringLiteral("KVCH52620"
                                   "0211"
                                   "0211");
    g_DatabaseVersion = QStringLiteral("0211");
    const QString exported = dir + "/default.qps";
    MapDataToQelFile(exported);
    g_QELExport = false;
    ASSERT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    const QStringList lines = QString::fromLatin1(kvtest::ReadFile(exported)).split("\r\n");
    // 0B is item 11 and 00 its first record. Exactly one such line is required, as every line with
    // this start is replaced below.
    ASSERT_EQ(lines.filter(QRegularExpression("^0B00")).size(), 1);

    struct Case {
        const char* hex; // item 11
        const char* field;
        const char* stored;
        std::vector<std::array<const char*, 3>> logged; // label, value read, value set
    };
    // By the log lines, byte 0 is the dialling limit (0x32 = 50), byte 1 the scheme (0x11 = 17)
    // and byte 3 the numbering model. Scheme 0x10 is a known value, CPSX, but is still repaired
    // because the network has no fleet structure. The last case logs nothing: a limit of 47 and
    // model 3 are accepted, and FF in byte 2 is stored as 15.
    const Case cases[] = {
        {"00100000", "DiallingScheme", "MPT 1343", {{"Dialling Scheme", "CPSX", "1 (MPT 1343)"}}},
        {"0010000F",
         "ANNNumberingModel",
         "Small",
         {{"ANN Numbering Model", "15", "0 (Small)"}, {"Dialling Scheme", "CPSX", "1 (MPT 1343)"}}},
        {"00000000", "DiallingScheme", "MPT 1343", {{"Dialling Scheme", "0", "1 (MPT 1343)"}}},
        {"00110000", "DiallingScheme", "MPT 1343", {{"Dialling Scheme", "17", "1 (MPT 1343)"}}},
        {"00FF0000", "DiallingScheme", "MPT 1343", {{"Dialling Scheme", "255", "1 (MPT 1343)"}}},
        {"32010000", "AbbreviatedDiallingLimit", "0", {{"Abbreviated Dialling Limit", "50", "0"}}},
        {"FF010000", "AbbreviatedDiallingLimit", "0", {{"Abbreviated Dialling Limit", "255", "0"}}},
        {"00010004", "ANNNumberingModel", "Small", {{"ANN Numbering Model", "4", "0 (Small)"}}},
        {"000100FF", "ANNNumberingModel", "Small", {{"ANN Numbering Model", "255", "0 (Small)"}}},
        {"2F01FF03", "VoteNowAdviceMargin", "15", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        QStringList changed = lines;
        // The line is built again as a whole so that its checksum fits the new data; otherwise the
        // case would test a damaged record instead of a value out of range.
        for (QString& l : changed)
            if (l.startsWith("0B00"))
                l = record(11, QString::fromLatin1(c.hex));
        const QString path = dir + "/item11.qps";
        ASSERT_TRUE(kvtest::WriteFile(path, changed.join("\r\n").toLatin1()));

        freshNetwork();
        sink().Reset();
        clearLog();
        ASSERT_TRUE(import(path)) << shownTexts().join('\n').toStdString();
        // import() leaves the flag on, and what follows saves and loads the program's own format.
        g_QELImport = false;
        EXPECT_TRUE(shownTexts().filter("Please enter a value").isEmpty()) << shownTexts().join('\n').toStdString();
        EXPECT_EQ(get(c.field), c.stored);
        for (const auto& [label, found, set] : c.logged)
            EXPECT_TRUE(g_ErrorLog.contains(logLine(label, found, set))) << g_ErrorLog.toStdString();
        // Together with the loop above this fixes the log completely: each expected line is
        // present and there is no further repair.
        EXPECT_EQ(g_ErrorLog.count("The Field: "), static_cast<qsizetype>(c.logged.size())) << g_ErrorLog.toStdString();
        // The product code takes the record-format version of the save.
        const auto data = [] {
            return workingData().filter(QRegularExpression("^(?!CommonData\\[0\\]\\.ProductCode=)"));
        };
        const QStringList imported = data();

        sink().Reset();
        const QString saved = dir + "/saved.v47t";
        ASSERT_TRUE(SaveAllNetworks(saved)) << shownTexts().join('\n').toStdString();
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
        // The imported network is removed before the saved file is read, so the values compared
        // next must have come from that file.
        freshNetwork();
        clearLog();
        ASSERT_TRUE(MapFileToData(saved)) << shownTexts().join('\n').toStdString();
        QStringList changedValues;
        for (const QString& v : data())
            if (!imported.contains(v))
                changedValues << v;
        EXPECT_TRUE(changedValues.isEmpty()) << changedValues.join('\n').toStdString();
        // The loop above finds values that are new or changed after loading; equal sizes also rule
        // out values that went missing.
        EXPECT_EQ(data().size(), imported.size());
        // The repaired values must lie within the ranges of the program's own format as well, or
        // loading them would log a second repair.
        EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    }
}

} // namespace

namespace {

// The fleet structure items end where the file's last line ends them: the
// bytes of a last record cut short make no row, and the rows read export
// again as they came, without a message.
TEST_F(QelItems, AFleetStructureRecordCutShortMakesNoRow)
{
    // A row takes three bytes in item 46, so seven bytes are two rows and one byte over. In item
    // 50 it takes four: seven bytes are one row and three over. An item shorter than one row gives
    // none, and is written back as an empty text.
    const struct {
        const char* scheme;
        int16_t item; // in the file
        int16_t transform;
        const char* hex;
        int rows;
        const char* whole;
    } cases[] = {
        {"MPT 1343", 46, 46, "0005420A0B2414", 2, "0005420A0B24"},
        {"Nokia ANN", 46, 46, "0005420A0B2414", 2, "0005420A0B24"},
        {"MPT 1343", 46, 46, "00", 0, ""},
        {"CPSX", 50, 37, "00052104060712", 1, "00052104"},
        {"CPSX", 50, 37, "0005210406", 1, "00052104"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scheme) + " " + c.hex);
        // The rows of the previous case would be counted too, so the table is emptied and the
        // recordset queried again before the read.
        g_DB->Execute(QStringLiteral("DELETE FROM ") + GridTableName(1, "FleetStructGridTable"));
        g_rsFleetStructGrid->Requery();
        set({{"DiallingScheme", c.scheme},
             {"FleetNumberPrefix", "205"},
             {"FleetIndNumber", "2001"},
             {"RadioUnitID", "20"},
             {"MaxIndNumberInFleet", "89"}});
        sink().Reset();
        // This local hides the fixture's read(), which would not do here: it looks up the
        // transform by the item's own number, while item 50 goes through transform 37.
        app::clsItem read;
        read.InitialiseItem(c.item);
        read.setStrItem(QString::fromLatin1(c.hex));
        ASSERT_TRUE(FindQelTransform(c.transform)(read, false));
        g_rsFleetStructGrid->Requery();
        EXPECT_EQ(g_rsFleetStructGrid->RecordCount(), c.rows);
        // The same transform now writes from the rows just read, in export mode. Both flags are
        // turned back at the end of the round, as the next case begins with a read.
        g_QELImport = false;
        g_QELExport = true;
        // The writer gives the item without records.
        app::clsItem item;
        item.InitialiseItem(c.item);
        EXPECT_TRUE(FindQelTransform(c.transform)(item, true));
        EXPECT_EQ(item.strItem(), QString::fromLatin1(c.whole));
        g_QELExport = false;
        g_QELImport = true;
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    }
}

} // namespace
