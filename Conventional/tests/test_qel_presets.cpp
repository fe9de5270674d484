// QEL item 29, the channel signalling presets: the records both ways, the
// DCS flags by the file's version, and the data files of the versions
// "0010" and "0011", whose presets read alike whatever QEL file the session
// read or wrote before.
#include "test_recorditems.h"

#include "QelTestSupport.h"

#include "testing/TestEnv.h"
#include "file/FileMapping.h"

using namespace mavek;

namespace {

class PresetsTest : public mavektest::RecordItemsTest {
protected:
    // The presets table's rows: label, transmit and receive signal.
    static QList<QStringList> Presets()
    {
        QList<QStringList> out;
        for (const auto& r : RowsOf("SELECT * FROM ChanSigPresetsTable"))
            out << QStringList{r.value("PresetLabel").toString(), r.value("TxSignal").toString(),
                               r.value("RxSignal").toString()};
        return out;
    }
};

class QelPresets : public PresetsTest {
protected:
    void SetUp() override
    {
        RecordItemsTest::SetUp();
        g_DynamicBytes1 = 0;
        StartErrorLog("Validation Errors on Reading File");
    }
    void TearDown() override
    {
        mavektest::ResetQelRun();
        RecordItemsTest::TearDown();
    }
    QString Export()
    {
        return mavektest::ExportQelItem(29, false, lastResult);
    }
    bool Import(const QString& hex, const char* version)
    {
        DeleteTempTables();
        return mavektest::ImportQelItem(29, hex, version);
    }
};

TEST_F(QelPresets, ThreePresetsBothWays)
{
    const QString dcs5 = LookUpCTCSS_DCSValue("5", "D");
    const QString ctcss5 = LookUpCTCSS_DCSValue("5", "C");
    ASSERT_TRUE(dcs5.startsWith('D'));
    ASSERT_FALSE(ctcss5.startsWith('D'));
    const struct {
        const char* label;
        QString tx, rx;
        const char* bytes;
    } rows[] = {
        {"AB", "NONE", dcs5, "20202020202041427F85"},      // padded with blanks in front
        {"LONGLABEL1", ctcss5, "NONE", "4C4F4E474C4142450" "57F"}, // cut to eight
        {"P 3", dcs5, ctcss5, "20202020205020338505"},     // each signal its own flag
    };
    QString expected;
    for (const auto& r : rows) {
        AddRow(g_rsChanSigPresets, {{"PresetLabel", r.label}, {"TxSignal", r.tx}, {"RxSignal", r.rx}});
        expected += QString::fromLatin1(r.bytes);
    }
    const QString built = Export();
    ASSERT_TRUE(lastResult);
    EXPECT_EQ(built.size(), 2 * 30);
    EXPECT_EQ(built, expected);

    ASSERT_TRUE(Import(built, "0307"));
    EXPECT_EQ(Presets(), (QList<QStringList>{{"      AB", "NONE", dcs5}, {"LONGLABE", ctcss5, "NONE"},
                                             {"     P 3", dcs5, ctcss5}}));
    EXPECT_EQ(LogLines(), QStringList{});

    // An empty table gives an empty item.
    DeleteTempTables();
    EXPECT_EQ(Export(), "");
    EXPECT_TRUE(lastResult);
}

TEST_F(QelPresets, DcsFlagsByVersion)
{
    const QString dcs5 = LookUpCTCSS_DCSValue("5", "D");
    const QString ctcss5 = LookUpCTCSS_DCSValue("5", "C");
    const QString label = "5052455345543120";
    const struct {
        const char* version;
        const char* bytes89;
        QString tx, rx;
    } cases[] = {
        // Below "0303" the flag of byte 8 serves both signals.
        {"", "8505", dcs5, dcs5},
        {"0302", "8505", dcs5, dcs5},
        {"0302", "0585", ctcss5, ctcss5},
        // From "0303" on each signal has its own flag.
        {"0303", "8505", dcs5, ctcss5},
        {"0307", "0585", ctcss5, dcs5},
        {"0500", "8505", dcs5, ctcss5},
        {"0500", "0585", ctcss5, dcs5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.bytes89);
        ASSERT_TRUE(Import(label + c.bytes89, c.version));
        EXPECT_EQ(Presets(), (QList<QStringList>{{"PRESET1 ", c.tx, c.rx}}));
    }
}

TEST_F(QelPresets, RepairsAndRefusals)
{
    // An all-zero record: a label outside the character set, signal code 0
    // looked up like any other; code 120 is in no list.
    ASSERT_TRUE(Import(QString(20, '0').replace(16, 4, "7878"), "0307"));
    const QString code0 = LookUpCTCSS_DCSValue("0", "C");
    const auto rows = Presets();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0], "PRESET1");
    EXPECT_EQ(LogLines(), (QStringList{Line("Channel Prest Label", QString(8, QChar(0)), "PRESET1"),
                                       Line("Channel Preset CTCSS Rx", "ERROR", "NONE"),
                                       Line("Channel Preset CTCSS Tx", "ERROR", "NONE")}));
    ASSERT_NE(code0, "ERROR");
    ASSERT_TRUE(Import("50524553455431207F00", "0307"));
    EXPECT_EQ(Presets(), (QList<QStringList>{{"PRESET1 ", "NONE", code0}}));

    // An item that ends inside a record fails the import.
    EXPECT_FALSE(Import("50524553455431207F7F" "5052", "0307"));
}

// The data files of the versions "0010" and "0011" hold the presets in the
// earlier application's layout, one DCS flag for both signals; a QEL file
// read or written before does not change how they read.
class EarlierDataFile : public PresetsTest {
protected:
    void TearDown() override
    {
        g_QELVersion.clear();
        RecordItemsTest::TearDown();
    }
    static QString line(const QString& withoutChecksum) { return withoutChecksum + GenerateCheckSum(withoutChecksum); }
    // A file of the data version given (four digits) holding one preset,
    // transmit DCS flag set, receive flag clear.
    QList<QStringList> load(const QString& version = "0011")
    {
        const QString path = folder + "/old.v47p";
        // The identity of 23 bytes, of 26 from version 0101 on.
        const QString identity = "4B5634373230" + mavektest::QelTextHex(version) + "30303030000000000000000000" +
                                 (version.toInt() >= 101 ? "000000" : "");
        const QStringList lines = {
            line(QStringLiteral("0000%1").arg(identity.size() / 2, 2, 16, QLatin1Char('0')).toUpper() +
                 identity),         // KV4720
            "2A00064B36233C1C30A4", // band K6
            line("1D000A50524553455431208505"),
        };
        EXPECT_TRUE(kvtest::WriteFile(path, (lines.join("\r\n") + "\r\n").toLatin1()));
        DeleteTempTables();
        EXPECT_TRUE(MapFileToData(path));
        return Presets();
    }
};

TEST_F(EarlierDataFile, PresetsReadTheSameAfterAQelRun)
{
    const QString dcs5 = LookUpCTCSS_DCSValue("5", "D");
    const QList<QStringList> expected{{"PRESET1 ", dcs5, dcs5}};
    g_QELVersion.clear();
    EXPECT_EQ(load(), expected);
    for (const char* after : {"0302", "0307"}) {
        SCOPED_TRACE(after);
        g_QELVersion = after;
        EXPECT_EQ(load(), expected);
    }
    // From version 12 on ("0302" here) the program's own layout: each
    // signal its own flag, whatever the session's QEL version.
    const QString ctcss5 = LookUpCTCSS_DCSValue("5", "C");
    for (const char* qel : {"", "0302", "0307"}) {
        SCOPED_TRACE(qel);
        g_QELVersion = qel;
        EXPECT_EQ(load("0302"), (QList<QStringList>{{"PRESET1 ", dcs5, ctcss5}}));
    }
}

} // namespace
