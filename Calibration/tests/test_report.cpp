// The calibration report's lines: the golden report of a loaded data file
// and the rows that depend on the version, the band and the file's form.
#include "VeskoTestSupport.h"

#include "Globals.h"
#include "data/BandData.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "platform/Dao.h"
#include "report/CalReport.h"
#include "testing/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vesko;

namespace {

const QDateTime kNow(QDate(2026, 3, 4), QTime(5, 6, 7));

class Report : public veskotest::VeskoTest {
protected:
    void SetUp() override
    {
        VeskoTest::SetUp();
        openDatabase();
        LoadBandData();
        g_OldFormatFile = false;
        g_CurrentFileName.clear();
        ASSERT_TRUE(MapDataFromFile(QStringLiteral(VESKO_PROGRAM_DIR "/Default.v47c")))
            << shownTexts().join('|').toStdString();
        // The radio as a read leaves it, with the pairs at their edges.
        g_CurrentFileName = QStringLiteral("cal1.v47c");
        g_AttachedRadioModel = 16;
        g_RadioSerialNumber = QStringLiteral("1234");
        g_CBSerialNumber = QStringLiteral("NOT SET");
        g_HardwareVersion = QStringLiteral("0003");
        g_FirmwareVersion = QStringLiteral("unknown"); // other case: kept
        g_ProgDatabaseVersion = QStringLiteral("001299");
        g_BandwidthCode = QStringLiteral("2");
        setBytes("M1_HighPower0", "M2_HighPower0", "255", "255");                     // -1
        setBytes("M1_HighPower1", "M2_HighPower1", "128", "0");                       // -32768
        setBytes("M1_HighPower2", "M2_HighPower2", "127", "255");                     // 32767
        setBytes("M1_DeviationGradient", "M2_DeviationGradient", "1", "2");           // 258
        setBytes("TX_TCXO1", "TX_TCXO2", "300", "300");                               // above 65535
        setBytes("M1_DSP_GStarLevel", "M2_DSP_GStarLevel", "255", "255");            // 65535
        SetStaticData(QStringLiteral("M1_CalibFreq3"), QStringLiteral("1"));
        SetStaticData(QStringLiteral("M2_CalibFreq3"), QStringLiteral("2"));
        SetStaticData(QStringLiteral("M3_CalibFreq3"), QStringLiteral("3"));        // 65536 + 512 + 3
        sink().Reset();
    }
    void TearDown() override
    {
        g_OldFormatFile = false;
        g_CurrentFileName.clear();
        VeskoTest::TearDown();
    }
    static void setBytes(const char* high, const char* low, const char* h, const char* l)
    {
        SetStaticData(QString::fromLatin1(high), QString::fromLatin1(h));
        SetStaticData(QString::fromLatin1(low), QString::fromLatin1(l));
    }
    static QStringList build()
    {
        QStringList lines;
        BuildCalibrationReport(lines, kNow);
        return lines;
    }
    static QStringList golden(const char* name)
    {
        QFile f(QStringLiteral(VESKO_TEST_DATA "/") + QString::fromLatin1(name));
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("missing golden file ") + f.fileName()};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // The line whose label (before the padding) is the text.
    static QString line(const QStringList& lines, const QString& label)
    {
        for (const QString& l : lines)
            if (l.startsWith(label + QLatin1Char(' ')) || l.startsWith(label + QLatin1Char(':')))
                return l;
        return QStringLiteral("<no line ") + label + QLatin1Char('>');
    }
    static QString dateOf(const QStringList& lines) { return lines.value(0).mid(lines.value(0).indexOf("Date : ")); }
};

// Every line of a version-0104 report of the default data with the radio's
// identity and the pairs at their edges; only the date stamp depends on the
// system's date form.
TEST_F(Report, TheReportOfALoadedFileMatchesTheGoldenLines)
{
    QStringList lines = build();
    ASSERT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    ASSERT_TRUE(lines.value(0).startsWith("File Name : cal1.v47c              Date : ")) << lines.value(0).toStdString();
    lines[0] = lines[0].left(lines[0].indexOf("Date : ") + 7) + "<now>";
    EXPECT_EQ(lines, golden("report_0104.txt"));
}

TEST_F(Report, LabelLinesPadTo35CharactersAndALongerLabelIsKeptWhole)
{
    const struct {
        const char* label;
        const char* value;
        bool colon;
        const char* line;
    } cases[] = {
        {"Bandwidth", "x", true, "Bandwidth                          : x"},
        {"", "", true, "                                   : "},
        {"Bandwidth", "x", false, "Bandwidth                          x"},
        {"12345678901234567890123456789012345", "v", true, "12345678901234567890123456789012345: v"},
        {"DSP Conventional FFSK Level without Pre-emphasis", "7", true,
         "DSP Conventional FFSK Level without Pre-emphasis: 7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetIndent(QString::fromLatin1(c.label), QString::fromLatin1(c.value), c.colon),
                  QString::fromLatin1(c.line))
            << c.label;

    const QStringList lines = build();
    EXPECT_EQ(line(lines, "DSP Conventional FFSK Level without Pre-emphasis"),
              "DSP Conventional FFSK Level without Pre-emphasis: " +
                  QString::number(ReadTwoByteValue("M1_DSP_FFSKLevel_CNV_No_Pre_Emph", "M2_DSP_FFSKLevel_CNV_No_Pre_Emph")));
}

TEST_F(Report, OnlyAnEmptyValueOrUnknownItselfBecomesUnknown)
{
    const struct {
        const char* value;
        const char* shown;
    } cases[] = {{"", "Unknown"}, {"Unknown", "Unknown"}, {"unknown", "unknown"}, {"UNKNOWN", "UNKNOWN"},
                 {"0", "0"},      {" ", " "}};
    for (const auto& c : cases)
        EXPECT_EQ(ReturnValueOrUnknown(QString::fromLatin1(c.value)), QString::fromLatin1(c.shown)) << c.value;
}

TEST_F(Report, TheFileNamePartFillsTo35CharactersAndUnknownStandsForNoFile)
{
    const struct {
        const char* file;
        const char* head;
    } cases[] = {
        {"", "File Name : Unknown                Date : "},
        {"a.v47c", "File Name : a.v47c                 Date : "},
        {"a_name_that_is_rather_long.v47c", "File Name : a_name_that_is_rather_long.v47cDate : "},
    };
    for (const auto& c : cases) {
        g_CurrentFileName = QString::fromLatin1(c.file);
        const QStringList lines = build();
        EXPECT_EQ(lines.value(0).left(lines.value(0).indexOf("Date : ") + 7), QString::fromLatin1(c.head)) << c.file;
        EXPECT_GT(dateOf(lines).size(), 7) << "no date and time after the name";
    }
}

// The rows that the calibration database version chooses: below 15 the
// actual volume and the expansion threshold, from 15 on the noise-reduction
// rows and the temperature and man-down rows.
TEST_F(Report, TheVersionChoosesItsRows)
{
    const QStringList below = {"Actual Maximum Volume", "DSP Low Level Expansion Threshold"};
    const QStringList from15 = {"DSP ANR Gain Threshold", "DSP ANR Minimum Gain", "DSP ANR Input Coeff",
                                "Temp Threshold Setting - Sub-Zero", "Temp Threshold Setting - Hot",
                                "Temp Threshold Setting - Very Hot", "Temp Threshold Setting - Critical",
                                "Man Down Coordinate 1", "Man Down Coordinate 2"};
    const struct {
        const char* version;
        bool below15;
        qsizetype count;
    } cases[] = {{"0014", true, 111 - 7}, {"0015", false, 111}, {"0104", false, 111}};
    // The expansion threshold of an older layout, which the default data lack.
    setBytes("M1_DSP_LLE_Threshold", "M2_DSP_LLE_Threshold", "1", "44");
    for (const auto& c : cases) {
        g_CalDatabaseVersion = QString::fromLatin1(c.version);
        const QStringList lines = build();
        EXPECT_EQ(lines.size(), c.count) << c.version;
        for (const QString& label : below)
            EXPECT_EQ(line(lines, label).startsWith('<'), !c.below15) << c.version << " " << label.toStdString();
        for (const QString& label : from15)
            EXPECT_EQ(line(lines, label).startsWith('<'), c.below15) << c.version << " " << label.toStdString();
    }
    g_CalDatabaseVersion = QStringLiteral("0014");
    const QStringList lines = build();
    // Below 15 a separator follows the actual volume, and the receiver
    // levels end the report with their separator and the two closing ones.
    const qsizetype actual = lines.indexOf(line(lines, "Actual Maximum Volume"));
    EXPECT_EQ(lines.value(actual + 1), " ");
    EXPECT_EQ(lines.mid(lines.size() - 4), (QStringList{line(lines, "Receiver Level NB Narrow"), " ", " ", " "}));
}

TEST_F(Report, AnEmptyBandCodeGivesUnknownFrequencies)
{
    g_BandCode.clear();
    g_BandwidthCode = QStringLiteral("3");
    const QStringList lines = build();
    EXPECT_EQ(line(lines, "Frequency Band"), "Frequency Band                     : Unknown");
    EXPECT_EQ(line(lines, "Bandwidth"), "Bandwidth                          : Unknown");
    EXPECT_EQ(line(lines, "Frequencies"), "Frequencies                        : Unknown");
    EXPECT_TRUE(line(lines, "Test Frequencies (in MHz)").startsWith('<'));

    // A band code naming no band while one is set: the report ends there.
    g_BandCode = QStringLiteral("Z9");
    g_BandIndex = 0;
    QStringList partial;
    EXPECT_THROW(BuildCalibrationReport(partial, kNow), plat::VbError);
    EXPECT_EQ(partial.size(), 15);
    EXPECT_EQ(partial.last(), "Bandwidth                          : Unknown");
}

TEST_F(Report, TestFrequenciesUseTheDecimalSymbol)
{
    g_DecimalSymbol = QStringLiteral(",");
    g_TxCalFrequencies(g_BandIndex) = {440.5, 450, 460.125, 470, 479.9};
    EXPECT_EQ(line(build(), "Test Frequencies (in MHz)"),
              "Test Frequencies (in MHz)          : 440,5   450   460,125   470   479,9");
}

// The control-board serial number and the bandwidth are the loaded data's:
// a file of another radio, loaded after a read, leaves the serial number
// not known and gives its own band item's bandwidth; the radio image of the
// read keeps what the read took; a file without its band item is refused.
TEST_F(Report, SerialNumberAndBandwidthAreThoseOfTheLoadedData)
{
    const QString defaults = QStringLiteral(VESKO_PROGRAM_DIR "/Default.v47c");
    QTemporaryDir dir;
    const QString tempBefore = g_TempFilePath;
    g_TempFilePath = dir.filePath(QStringLiteral("KV47Temp.v47c"));
    ASSERT_TRUE(QFile::copy(defaults, g_TempFilePath));
    const auto afterARead = [] {
        g_CBSerialNumber = QStringLiteral("305419896");
        g_BandwidthCode = QStringLiteral("1");
    };
    const QString serialLine = QStringLiteral("Control Board Serial Number");

    afterARead();
    ASSERT_TRUE(MapDataFromFile(defaults)) << shownTexts().join('|').toStdString();
    QStringList lines = build();
    EXPECT_EQ(line(lines, serialLine), "Control Board Serial Number        : Unknown");
    EXPECT_EQ(line(lines, "Bandwidth"), "Bandwidth                          : Universal Band");

    afterARead();
    ASSERT_TRUE(MapDataFromFile(g_TempFilePath)) << shownTexts().join('|').toStdString();
    lines = build();
    EXPECT_EQ(line(lines, serialLine), "Control Board Serial Number        : 305419896");
    EXPECT_EQ(line(lines, "Bandwidth"), "Bandwidth                          : Universal Band");

    // A file without a band item is refused: the data and what the read
    // took stay as they were.
    QFile f(defaults);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList fileLines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    fileLines.removeIf([](const QString& l) { return l.startsWith(QLatin1String("2A")) || l.startsWith(QLatin1String("40")); });
    const QString noBand = dir.filePath(QStringLiteral("noband.v47c"));
    QFile out(noBand);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(fileLines.join(QStringLiteral("\r\n")).toLatin1());
    out.close();
    afterARead();
    const QStringList before = build();
    sink().Reset();
    EXPECT_FALSE(MapDataFromFile(noBand));
    EXPECT_EQ(shownTexts(), QStringList{"The data file " + noBand +
                                        " is damaged: it does not hold the items 40. Nothing was loaded."});
    lines = build();
    EXPECT_EQ(line(lines, serialLine), "Control Board Serial Number        : 305419896");
    EXPECT_EQ(line(lines, "Bandwidth"), line(before, "Bandwidth"));

    // The old binary form carries neither.
    const QString old = dir.filePath(QStringLiteral("old.cal"));
    QFile bin(old);
    ASSERT_TRUE(bin.open(QIODevice::WriteOnly));
    QByteArray constants = "0013";
    for (int i = 4; i < 131; ++i)
        constants += static_cast<char>((i * 7) % 200);
    bin.write(constants);
    bin.close();
    afterARead();
    ASSERT_TRUE(MapDataFromFile(old)) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(g_CBSerialNumber.isEmpty());
    EXPECT_TRUE(g_BandwidthCode.isEmpty());
    g_TempFilePath = tempBefore;
}

TEST_F(Report, OldFormatDataCarriesTheNote)
{
    g_OldFormatFile = true;
    const QStringList lines = build();
    EXPECT_EQ(lines.mid(4, 5), (QStringList{" ", "***       Note: Data is from a DOS file       ***",
                                            "It is only valid for the radio it was read out of.", " ",
                                            "*** Radio Information ***"}));
}

TEST_F(Report, AFailureEndsTheReportAndKeepsTheLinesBefore)
{
    // A version that is no number: the report stops at its first row.
    g_CalDatabaseVersion = QStringLiteral("01x4");
    QStringList lines;
    EXPECT_THROW(BuildCalibrationReport(lines, kNow), plat::VbError);
    EXPECT_EQ(lines.last(), line(lines, "Calculated Maximum Volume"));

    // A byte that is no number in an unsigned pair.
    g_CalDatabaseVersion = QStringLiteral("0104");
    SetStaticData(QStringLiteral("M1_DSP_DCSLevel"), QStringLiteral("abc"));
    lines.clear();
    EXPECT_THROW(BuildCalibrationReport(lines, kNow), plat::VbError);
    EXPECT_EQ(lines.last(), line(lines, "DSP CTCSS Level"));

    // A missing key: its text shows X, its signed pair reports and shows 0.
    SetStaticData(QStringLiteral("M1_DSP_DCSLevel"), QStringLiteral("0"));
    g_DB->Execute(QStringLiteral("DELETE FROM StaticDataTable WHERE FieldID IN ('C_DeviationConst', "
                                 "'M1_DeviationGradient')"));
    sink().Reset();
    lines = build();
    EXPECT_EQ(line(lines, "Deviation intercept"), "Deviation intercept                : X");
    EXPECT_EQ(line(lines, "Deviation gradient"), "Deviation gradient                 : 0");
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("ReadTwoByteGradFromAppsDB")) << shownTexts()[0].toStdString();
}

} // namespace
