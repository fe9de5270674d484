// The QEL item transforms of items 0 to 30: the header and its model check,
// the items that run the transforms of the program's own data files with
// the QEL import's idents, the items of their own layouts, and the QEL
// import and export of whole files through them.
#include "RalunTestSupport.h"

#include "common/clsItem.h"
#include "data/DataFunc.h"
#include "data/FileMapping.h"
#include "data/Networks.h"
#include "data/QelFile.h"
#include "link/LinkState.h"
#include "link/RunServices.h"
#include "platform/Dao.h"
#include "qel/QelItems.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"

#include <QVariant>

#include <utility>
#include <vector>

using namespace ralun;

namespace {

using Values = std::vector<std::pair<const char*, const char*>>;

QString hexOf(const QByteArray& text) { return QString::fromLatin1(text.toHex().toUpper()); }

// A record line of one item.
QString record(int item, const QString& hex)
{
    const QString line = QStringLiteral("%1%2%3").arg(item, 2, 16, QLatin1Char('0')).arg(0, 2, 16, QLatin1Char('0'))
                             .arg(hex.size() / 2, 2, 16, QLatin1Char('0'))
                             .toUpper() +
                         hex;
    return line + GenerateCheckSum(line);
}

class QelItems : public raluntest::RalunTest {
protected:
    void SetUp() override
    {
        RalunTest::SetUp();
        g_FactoryMode = false;
        freshWorkingCopy();
        InitialiseSystems();
        ASSERT_FALSE(g_ShuttingDown) << shownTexts().join('\n').toStdString();
        g_RadioModel = 19;
        g_QELVersion = QStringLiteral("0211");
        g_QELImport = true;
        dir = kvtest::FreshDir(QStringLiteral("qelitems"));
        sink().Reset();
        clearLog();
    }
    void TearDown() override
    {
        g_QELImport = false;
        g_QELExport = false;
        ResetQelReadIdents();
        ResetRunServices();
        RalunTest::TearDown();
    }

    static void clearLog()
    {
        g_ErrorLog.clear();
        g_ErrorLogged = false;
    }
    static void set(const char* field, const QVariant& value)
    {
        plat::dao::Recordset& rs = *g_rsNonGridData;
        rs.Edit();
        rs.SetField(QString::fromLatin1(field), value);
        rs.Update();
    }
    static void set(const Values& values)
    {
        for (const auto& [field, value] : values)
            set(field, QString::fromUtf8(value));
    }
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
        app::clsItem item;
        item.InitialiseItem(number);
        item.CreateItem();
        const TransformFn fn = FindQelTransform(number);
        EXPECT_TRUE(fn) << number;
        if (fn)
            EXPECT_EQ(fn(item, true), expected) << number;
        return item.strItem();
    }
    static bool read(int16_t number, const QString& hex)
    {
        app::clsItem item;
        item.InitialiseItem(number);
        item.setStrItem(hex);
        const TransformFn fn = FindQelTransform(number);
        EXPECT_TRUE(fn) << number;
        return fn && fn(item, false);
    }
    static QString logLine(const QString& label, const QString& found, const QString& stored)
    {
        return QStringLiteral("The Field: %1 has invalid data: %2 It was set to: %3").arg(label, found, stored);
    }
    // A QEL file of the records (item, hex) after a header.
    QString qelFile(const std::vector<std::pair<int, QString>>& records, const char* name = "import.qps") const
    {
        QStringList lines{"***", "###", "Date : x", "---"};
        for (const auto& [n, hex] : records)
            lines << (n < 0 ? QStringLiteral("~~~") : record(n, hex));
        const QString path = dir + QLatin1Char('/') + QString::fromLatin1(name);
        EXPECT_TRUE(kvtest::WriteFile(path, (lines.join("\r\n") + "\r\n").toLatin1()));
        return path;
    }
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
        g_RadioModel = 0;
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(ConvertQELModel(text), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(text, QString::fromLatin1(c.converted));
            EXPECT_TRUE(shownTexts().isEmpty());
        } else {
            EXPECT_EQ(text, QString::fromLatin1(c.text));
            EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.converted)});
            ASSERT_EQ(sink().shown.size(), 1u);
            EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
        }
        EXPECT_EQ(g_RadioModel, c.model);
    }
}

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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.constData());
        g_RadioModel = 0;
        ASSERT_TRUE(read(0, hexOf(c.text)));
        EXPECT_EQ(g_RadioModel, c.model);
        EXPECT_EQ(g_RadioTier, c.tier);
        EXPECT_EQ(g_ProductType, 2);
        EXPECT_EQ(g_ProductCode, QString::fromLatin1(c.code));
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
    EXPECT_EQ(g_ProductCode, "KVCH52520" "0106");
    EXPECT_EQ(common("RadioModel"), "4735");
}

TEST_F(QelItems, TheHeaderRefusesNewerVersionsAndOtherModels)
{
    EXPECT_FALSE(read(0, hexOf("QEL-H26220212" "0211")));
    EXPECT_EQ(shownTexts(), QStringList{"This file has is version 0212, this program can only handle files up to "
                                        "version 0211"});
    EXPECT_EQ(g_QELVersion, "0212");
    sink().Reset();
    // A version that is no number is a failure of the transform.
    EXPECT_FALSE(read(0, hexOf("QEL-H262202x1" "0211")));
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
    g_DatabaseVersion = QStringLiteral("0210");
    for (const auto& c : cases) {
        g_ProductCode = QString::fromLatin1(c.code);
        g_Bandwidth = c.bandwidth;
        EXPECT_EQ(write(0), hexOf(c.header)) << c.code;
    }
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(QelItems, EachImportStartsWithIdentsOfItsOwn)
{
    set({{"DiallingScheme", "MPT 1343"}, {"MaxIndNumberInFleet", "899"}});
    // Item 2 of the first file: base ident 200 (fleet 2100); its item 10
    // gives the despatcher 250 from ident 250.
    const QString item2 = QStringLiteral("00FA" "00C8" "0383" "00D2" "0320");
    g_IndBaseIdent = 7;
    g_ReadPrimeDespIdent = QStringLiteral("7");
    ASSERT_TRUE(import(qelFile({{0, hexOf(kHeader)}, {2, item2}, {10, "00FA"}})));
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
    EXPECT_EQ(get("PrimeDespNum"), "450");
    EXPECT_EQ(QelReadIdents().indBaseIdent, 0);

    // Failures of these items name their QEL item.
    sink().Reset();
    EXPECT_FALSE(read(10, "8000"));
    EXPECT_EQ(shownTexts(), QStringList{"Error: 6 Overflow [QELItem10 Transformation Function]"});
}

TEST_F(QelItems, AFileWithoutHeaderIsRefused)
{
    set("NVC", "7");
    EXPECT_FALSE(import(qelFile({{5, "14060F3601100F020A03FF030A006728"}})));
    EXPECT_EQ(shownTexts(), QStringList{"Not a valid BEXA model data import file."});
    EXPECT_EQ(get("NVC"), "7");
}

// Images of items 5 to 7 at QEL version 0211 (L1 40, ST 42, LM4 40).
const char* const kItem5 = "14060F3601100F020A03FF030A006728";
const char* const kItem6 = "0F010510080478413C070A140205FF022A";
const char* const kItem7 = "20640A03280028";

TEST_F(QelItems, NetworkParametersFollowTheQelVersion)
{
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
        EXPECT_EQ(write(5).size(), c.bytes5 * 2) << c.version;
        EXPECT_EQ(write(6).size(), c.bytes6 * 2) << c.version;
        EXPECT_EQ(write(7).size(), c.bytes7 * 2) << c.version;
    }
    // An import of such a file sets L1 0 and LM4 4 and leaves ST.
    set({{"L1", "40"}, {"LM4", "40"}, {"st", "30"}});
    g_QELVersion = QStringLiteral("0101");
    ASSERT_TRUE(read(5, QString::fromLatin1(kItem5).left(30)));
    ASSERT_TRUE(read(6, QString::fromLatin1(kItem6).left(32)));
    ASSERT_TRUE(read(7, QString::fromLatin1(kItem7).left(12)));
    EXPECT_EQ(get("L1"), "0");
    EXPECT_EQ(get("LM4"), "4");
    EXPECT_EQ(get("st"), "30");
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();

    // ST in customer mode is always 42; out-of-range bytes are repaired.
    g_QELVersion = QStringLiteral("0211");
    EXPECT_TRUE(write(6).endsWith("022A"));
    g_FactoryMode = true;
    EXPECT_TRUE(write(6).endsWith("021E"));
    g_FactoryMode = false;
    ASSERT_TRUE(read(5, QStringLiteral("14060F3600000F020A03FF030A006728")));
    ASSERT_TRUE(read(7, QStringLiteral("21640A03280028")));
    EXPECT_EQ(get("NVC"), "1");
    EXPECT_EQ(get("TL"), "60");
    EXPECT_EQ(g_ErrorLog, "\r\n" + logLine("NVC", "0", "1") + "\r\n" + logLine("NVT", "0", "1") + "\r\n" +
                              logLine("TL", "330", "60"));
}

TEST_F(QelItems, PrimeEmergencyNumberAsPrefixAndIdent)
{
    set({{"DiallingScheme", "MPT 1343"}, {"FleetIndNumber", "2100"}, {"FleetNumberPrefix", "205"},
         {"MaxIndNumberInFleet", "89"}, {"PrimeEmergNum", "25"}, {"PrimeEmergPrefix", "0"}, {"PrimeEmergIdent", "0"}});
    EXPECT_EQ(write(12), "0500CD");
    set("PrimeEmergNum", "0");
    QelReadIdents().indBaseIdent = 200;
    ASSERT_TRUE(read(12, "0500CD"));
    EXPECT_EQ(get("PrimeEmergNum"), "25");
    EXPECT_EQ(get("PrimeEmergPrefix"), "0");
    EXPECT_EQ(get("PrimeEmergIdent"), "0");
    EXPECT_EQ(QelReadIdents().readPrimeEmergPrefix, "5");
    EXPECT_EQ(QelReadIdents().readPrimeEmergIdent, "205");

    // An own-fleet ident outside the members is stored unchecked: below
    // the base ident of a three-digit fleet a number below 200.
    set("MaxIndNumberInFleet", "899");
    ASSERT_TRUE(read(12, "050064"));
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
    EXPECT_EQ(get("PrimeEmergPrefix"), "7");
    EXPECT_EQ(g_ErrorLog, "\r\n" + logLine("Prime Emergency Ident", "32768", "0"));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(QelItems, MessageTimersOfTheCurrentNetwork)
{
    set({{"TGITimer", "11"}, {"TGGTimer", "22"}});
    AddSystem(QStringLiteral("<NONE>"));
    ASSERT_EQ(g_CurrentNetwork, 2);
    set({{"TGITimer", "33"}, {"TGGTimer", "44"}});
    // The second network's timers (0x21, 0x2C), fixed ones for 0107 and
    // 0200 to 0204, none before 0200.
    const struct {
        const char* version;
        const char* hex;
    } cases[] = {{"0211", "212C000000"}, {"0205", "212C000000"}, {"0204", "050A000000"},
                 {"0107", "050A00000000"}, {"0106", "000000000000"}};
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
    ASSERT_TRUE(read(21, "000000000000000000"));
    EXPECT_EQ(get("VDPRetries"), "5");
    EXPECT_EQ(get("VDPWaitAck"), "500");
    EXPECT_EQ(get("VDPSYND"), "EB23");
    EXPECT_EQ(get("VDPLeadOutTone"), "0");
    // A network without channel blocks has no birdies; the map is not read.
    plat::dao::Recordset& blocks = *g_rsTrunkedChannelBlocks;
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
    g_RadioModel = 17;
    EXPECT_EQ(write(23), "DD1100");
    // Other models leave the PTT bit 0; before 0209 the call tones are not
    // written and stay on reading.
    g_RadioModel = 19;
    EXPECT_EQ(write(23), "D51100");
    g_QELVersion = QStringLiteral("0208");
    EXPECT_EQ(write(23), "051100");
    ASSERT_TRUE(read(23, "0A0000"));
    EXPECT_EQ(get("AudibleIndicatorsLevel"), "Low");
    EXPECT_EQ(get("PTTInitiatesCall"), "1");
    EXPECT_EQ(get("AudibleIndicators"), "1");
    EXPECT_EQ(get("QueueTones"), "1");
    EXPECT_EQ(get("DynamicPowerControl"), "0");

    set({{"UnansweredCallTimer", "200"}, {"ReverseToneBurst", "250"}, {"CTCSS_DCSInvalid", "102"},
         {"ReverseToneBurstPhaseShift", "0"}});
    EXPECT_EQ(write(25), "C800000000FA1A"); // 102 / 4 = 25.5 goes to 26
    ASSERT_TRUE(read(25, "C800000000FB3F"));
    EXPECT_EQ(get("ReverseToneBurst"), "130");
    EXPECT_EQ(get("CTCSS_DCSInvalid"), "0");
    EXPECT_EQ(get("ReverseToneBurstPhaseShift"), "180");
    EXPECT_EQ(g_ErrorLog, "\r\n" + logLine("Reverse Tone Burst Duration", "251", "130") + "\r\n" +
                              logLine("CTCSS Invalid Confirmation Delay", "252", "0"));
}

TEST_F(QelItems, TheExportWritesEveryItemOfTheFrame)
{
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
    for (const QString& l : lines.mid(lines.indexOf("---") + 1))
        items << QString::number(l.left(2).toInt(nullptr, 16));
    for (int n = 0; n <= 30; ++n)
        EXPECT_EQ(items.contains(QString::number(n)), n != 3) << n;
    // Items 22 and 24 as the layouts give them; item 19 all zero (its
    // last record line).
    EXPECT_TRUE(lines.contains(record(22, "04010000")));
    EXPECT_TRUE(lines.contains(record(24, "000000")));
    EXPECT_TRUE(lines.contains(QStringLiteral("13011000000000000000000000000000000000DC"))); // 48 zero bytes

    // An item of the frame without its transform fails the export, and the
    // earlier file stays.
    const TransformFn item7 = ReplaceQelTransform(7, nullptr);
    const QByteArray before = kvtest::ReadFile(path);
    MapDataToQelFile(path);
    ReplaceQelTransform(7, item7);
    EXPECT_TRUE(g_ErrorLogged);
    EXPECT_EQ(kvtest::ReadFile(path), before);
}

} // namespace
