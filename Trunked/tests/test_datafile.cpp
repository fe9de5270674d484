// The trunked data file: record lines, the writer of every network, the
// reader with its network boundary and dispatch, and the default data file.
#include "RalunTestSupport.h"

#include "platform/Dao.h"

#include "common/Application.h"
#include "common/colDBItems.h"
#include "func/Conversions.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "file/FileIO.h"
#include "file/Networks.h"
#include "func/RadioMenu.h"
#include "file/RunServices.h"
#include "platform/System.h"
#include "transforms/Transforms.h"
#include "validation/FinalReadValidation.h"
#include "validation/Numbering.h"
#include "func/LinkState.h"
#include "func/PageFunc.h"
#include "testing/NumberForms.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

using namespace ralun;

namespace {

QStringList linesOf(const QByteArray& bytes)
{
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList recordLines(int item, const QString& hex)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FormatDataToFile(hex, static_cast<int16_t>(item), buffer);
    return linesOf(buffer.data());
}

QString hexBytes(int count)
{
    QString hex;
    for (int i = 0; i < count; ++i)
        hex += QStringLiteral("%1").arg(i % 256, 2, 16, QLatin1Char('0')).toUpper();
    return hex;
}

// Transforms that record their calls ("item@network") in place of the
// registered ones, for the time of a test.
std::vector<QString>& calls()
{
    static std::vector<QString> c;
    return c;
}

TransformFn g_realIdentity = nullptr;

bool recordingTransform(app::clsItem& item, bool ToItem)
{
    if (ToItem) {
        if (item.strItem().isEmpty())
            item.setStrItem(QStringLiteral("01"));
        return true;
    }
    calls().push_back(QString::number(item.intItemNumber()) + QLatin1Char('@') + QString::number(g_CurrentNetwork));
    return true;
}

bool recordingIdentity(app::clsItem& item, bool ToItem)
{
    if (!ToItem)
        calls().push_back(QStringLiteral("0@") + QString::number(g_CurrentNetwork));
    return g_realIdentity(item, ToItem);
}

class Watched {
public:
    explicit Watched(std::initializer_list<int16_t> numbers)
    {
        calls().clear();
        for (const int16_t n : numbers)
            m_saved[n] = ReplaceTransform(n, n == 0 ? recordingIdentity : recordingTransform);
    }
    ~Watched()
    {
        for (const auto& [n, fn] : m_saved)
            ReplaceTransform(n, fn);
    }
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;

private:
    std::map<int16_t, TransformFn> m_saved;
};

// A record line of the item's hex data (it fits one line).
QString line(int item, const QString& hex) { return recordLines(item, hex).value(0); }

// The hex data given, filled with zeros to the item's size (one record of a
// table of records): an item as whole as the reader asks.
QString whole(int item, const QString& hex = {})
{
    app::clsItem i;
    i.InitialiseItem(static_cast<int16_t>(item));
    const int32_t record = i.intItemRecordSize();
    const int32_t bytes = record > 0 && record < i.intItemSize() ? record : i.intItemSize();
    return hex + QString(std::max<qsizetype>(0, 2 * bytes - hex.size()), QLatin1Char('0'));
}

QString identityHex(const char* model = "KV4740", const char* version = "0205")
{
    QByteArray bytes = QByteArray(model) + version + "0104";
    bytes.append(3, '\0');
    return QString::fromLatin1(bytes.toHex().toUpper());
}

class DataFile : public raluntest::RalunTest {
protected:
    void SetUp() override
    {
        RalunTest::SetUp();
        g_realIdentity = FindTransform(0);
        g_FactoryMode = false;
        freshWorkingCopy();
        InitialiseSystems();
        ASSERT_FALSE(g_ShuttingDown) << shownTexts().join('\n').toStdString();
        SetDefaultMenu(); // the factory menu, as the start sets it
        sink().Reset();
        dir = kvtest::FreshDir("datafile");
    }
    void TearDown() override
    {
        ResetRunServices(); // the start-up registered the networks for the runs
        RalunTest::TearDown();
    }
    QString writeFile(const QString& name, const QStringList& lines)
    {
        const QString path = dir + "/" + name;
        kvtest::WriteFile(path, (lines.join("\r\n") + "\r\n").toLatin1());
        return path;
    }
    QString dir;
};

} // namespace

TEST_F(DataFile, RecordLinesOfAnItem)
{
    EXPECT_EQ(recordLines(9, "0102"), QStringList{"0900020102F2"});
    EXPECT_TRUE(recordLines(9, "").isEmpty());
    const QStringList of32 = recordLines(1, hexBytes(32));
    ASSERT_EQ(of32.size(), 1);
    EXPECT_TRUE(of32[0].startsWith("010020"));
    const QStringList of33 = recordLines(1, hexBytes(33));
    ASSERT_EQ(of33.size(), 2);
    EXPECT_TRUE(of33[0].startsWith("010020"));
    EXPECT_TRUE(of33[1].startsWith("010101"));
    EXPECT_EQ(recordLines(1, hexBytes(64)).size(), 2);
    const QStringList long257 = recordLines(2, hexBytes(257 * 32));
    ASSERT_EQ(long257.size(), 257);
    EXPECT_TRUE(long257[255].startsWith("02FF20"));
    EXPECT_TRUE(long257[256].startsWith("020020")); // the counter starts again at 00
    EXPECT_EQ(GenerateCheckSum("01000180"), "7E");
    EXPECT_EQ(GenerateCheckSum("010001FE"), "00"); // a sum that is a multiple of 256
}

TEST_F(DataFile, EveryNetworkGoesIntoOneFileWithOneHeader)
{
    AddSystem("<NONE>");
    AddSystem("<NONE>");
    ASSERT_EQ(g_NetworkCount, 3);
    SwitchToSystem(2);
    g_FileComments = "first\r\n###\r\n---";
    const QString path = dir + "/three.v47t";
    kvtest::WriteFile(path, "an earlier file");
    ASSERT_TRUE(SaveAllNetworks(path));
    EXPECT_EQ(g_CurrentNetwork, 2);
    const QStringList lines = linesOf(kvtest::ReadFile(path));
    EXPECT_EQ(lines.count("***"), 1);
    EXPECT_EQ(lines.count("---"), 1); // the comment's "---" is written with a blank in front
    EXPECT_TRUE(lines.contains(" ###"));
    QList<int> separators;
    QList<int> identities;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i] == "~~~")
            separators << i;
        if (lines[i].startsWith("000011"))
            identities << i;
    }
    ASSERT_EQ(identities.size(), 3);
    EXPECT_EQ(separators, (QList<int>{identities[1] - 1, identities[2] - 1}));
    EXPECT_NE(lines.last(), "~~~");
    EXPECT_TRUE(QDir(dir).entryList({".three.v47t.saving*"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(DataFile, FactoryItemsOnlyInFactoryModeAndItem55FromVersion0203)
{
    const Watched watched{55, 61, 62, 65, 66, 67};
    auto starts = [&](bool factory, const char* version) {
        g_FactoryMode = factory;
        g_FileFormatVersion = QString::fromLatin1(version);
        const QString path = dir + "/modes.v47t";
        EXPECT_TRUE(SaveAllNetworks(path));
        QStringList out;
        for (const QString& l : linesOf(kvtest::ReadFile(path)))
            out << l.left(2);
        return out;
    };
    const QStringList customer = starts(false, "0205");
    for (const char* factoryItem : {"3D", "3E", "41", "42", "43"}) {
        EXPECT_FALSE(customer.contains(factoryItem)) << factoryItem;
        EXPECT_TRUE(starts(true, "0205").contains(factoryItem)) << factoryItem;
    }
    EXPECT_TRUE(customer.contains("37"));
    EXPECT_FALSE(starts(false, "0202").contains("37"));
}

TEST_F(DataFile, AFailedNetworkLeavesTheTargetAsItWas)
{
    const QString path = dir + "/kept.v47t";
    kvtest::WriteFile(path, "an earlier file");
    g_FileFormatVersion = "02x5"; // no number: item 55's condition fails the write
    EXPECT_FALSE(SaveAllNetworks(path));
    EXPECT_EQ(kvtest::ReadFile(path), "an earlier file");
    EXPECT_TRUE(g_ErrorLogged);
    EXPECT_EQ(g_LastError, "Cannot Save data to File");
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_TRUE(shownTexts()[0].endsWith("[Map Data to File]"));
    EXPECT_TRUE(QDir(dir).entryList({".kept.v47t.saving*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// A stored value that an item's transform cannot build fails the save with
// the transform's message alone; the earlier file stays, whether every
// network is saved or the current one into a file of its own.
TEST_F(DataFile, AnItemThatCannotBeBuiltFailsTheSave)
{
    g_rsNonGridData->Edit();
    g_rsNonGridData->SetField("ValueInfoRQR", "abc");
    g_rsNonGridData->Update();
    const struct {
        const char* name;
        std::function<bool(const QString&)> save;
    } ways[] = {
        {"every network", [](const QString& path) { return SaveAllNetworks(path); }},
        {"one network",
         [](const QString& path) {
             g_MultiNetwork = 0;
             g_DataSource = 2;
             g_ErrorLogged = false;
             MapDataToFile(path);
             return !g_ErrorLogged;
         }},
    };
    for (const auto& way : ways) {
        sink().Reset();
        g_LastError.clear();
        const QString path = dir + "/kept.v47t";
        kvtest::WriteFile(path, "an earlier file");
        EXPECT_FALSE(way.save(path)) << way.name;
        EXPECT_EQ(kvtest::ReadFile(path), "an earlier file") << way.name;
        EXPECT_EQ(shownTexts(), QStringList{"Error: 13 Type mismatch [Item9 Transformation Function]"}) << way.name;
        EXPECT_TRUE(g_ErrorLogged) << way.name;
        EXPECT_EQ(g_LastError, "Cannot Save data to File") << way.name;
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.v47t"}) << way.name;
    }
}

TEST_F(DataFile, ReaderAddsNetworksAndTakesRadioWideItemsFromTheFirstOnly)
{
    const Watched watched{0, 1, 26, 38, 49, 55, 58, 64, 73};
    const QString path = writeFile("three.v47t", {
                                                     "***",
                                                     "#Programming Software: v1.00.00.0000",
                                                     "",
                                                     "###",
                                                     "",
                                                     "---",
                                                     line(0, identityHex()),
                                                     line(26, whole(26)),
                                                     line(1, "05"),
                                                     line(51, "00"),
                                                     line(55, whole(55)),
                                                     line(64, whole(64, "4835")),
                                                     line(73, whole(73)),
                                                     "~~~",
                                                     line(0, identityHex()),
                                                     "f" + line(1, "06"),
                                                     line(49, whole(49)),
                                                     line(55, whole(55)),
                                                     line(64, whole(64, "4835")),
                                                     "~~~",
                                                     line(0, identityHex()),
                                                     line(1, "07"),
                                                     line(58, whole(58)),
                                                     line(26, whole(26)),
                                                 });
    ASSERT_TRUE(MapFileToData(path)) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(g_NetworkCount, 3);
    const std::vector<QString> expected{
        "0@1", "0@1", "64@1", "1@1", "51@1", "55@1", "73@1", "26@1", // item 26 last, wherever it stands
        "0@2", "0@2", "1@2", "49@2",                                  // 49 without 51 in its place
        "0@3", "0@3", "1@3", "26@3",
    };
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(g_FileFormatVersion, "0205");
}

// The group addresses come after the identity codes; a network without
// codes, whose file holds no item 51, has its groups read in their place.
TEST_F(DataFile, Item49ComesAfterItem51OrInItsPlaceWithoutIt)
{
    const Watched watched{38, 48, 49, 50};
    const QString both = writeFile("withboth.v47t", {line(0, identityHex()), line(48, "FE"), line(49, whole(49)),
                                                     line(50, whole(50)), line(51, "00")});
    ASSERT_TRUE(MapFileToData(both));
    EXPECT_EQ(calls(), (std::vector<QString>{"48@1", "50@1", "51@1", "49@1"}));
    calls().clear();
    const QString without =
        writeFile("without51.v47t", {line(0, identityHex()), line(48, "FE"), line(49, whole(49)), line(50, whole(50))});
    ASSERT_TRUE(MapFileToData(without));
    EXPECT_EQ(calls(), (std::vector<QString>{"48@1", "49@1", "50@1"}));
}

// The shipped default file cut at a line end inside an item (its last
// lines gone, or the menu's second line) is refused with the item named,
// and nothing of it is read.
TEST_F(DataFile, AFileCutAtALineEndInsideAnItemIsRefused)
{
    const QStringList shipped = linesOf(kvtest::ReadFile(QStringLiteral(RALUN_PROGRAM_DIR "/Default.v47t")));
    // The items of several lines, each without its last line; the radio's
    // messages (item 56) are not read, the program keeps its own.
    for (const int item : {16, 19, 20, 32, 34, 38, 40, 43, 57}) {
        SCOPED_TRACE(item);
        const QString prefix = QStringLiteral("%1").arg(item, 2, 16, QLatin1Char('0')).toUpper();
        QStringList cut = shipped;
        qsizetype last = -1;
        for (qsizetype i = cut.indexOf("---") + 1; i < cut.size(); ++i)
            if (cut[i].startsWith(prefix))
                last = i;
        ASSERT_GT(last, 0);
        ASSERT_NE(cut[last].mid(2, 2), "00") << "an item of several lines";
        cut.removeAt(last);
        const QString path = writeFile("cut.v47t", cut);
        const Watched watched{0, 1, 26};
        sink().Reset();
        EXPECT_FALSE(MapFileToData(path));
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("The data file %1 is damaged: item %2 stops short of its "
                                                           "bytes. Nothing was loaded.")
                                                .arg(path)
                                                .arg(item)});
        EXPECT_TRUE(calls().empty()) << "nothing read";
        calls().clear();
    }
}

// The shipped default file cut at each line end inside each item of
// several lines, and the fleet structure of the ANN scheme (records of 3
// bytes) cut after its first line, is refused with the item named, and
// nothing of it is read.
TEST_F(DataFile, AFileCutAtEachLineEndInsideAnItemIsRefused)
{
    const QStringList shipped = linesOf(kvtest::ReadFile(QStringLiteral(RALUN_PROGRAM_DIR "/Default.v47t")));
    std::vector<kvtest::CutInsideItem> cuts = kvtest::CutsInsideItems(shipped);
    // The radio's messages (item 56) are never read: the program writes its own.
    std::erase_if(cuts, [](const kvtest::CutInsideItem& c) { return c.item == 56; });
    std::set<int> items;
    for (const kvtest::CutInsideItem& cut : cuts)
        items.insert(cut.item);
    ASSERT_EQ(items, (std::set<int>{16, 19, 20, 32, 34, 38, 40, 43, 57}));
    QStringList ann = shipped;
    const qsizetype afterIdentity = ann.indexOf(QStringLiteral("---")) + 2;
    const QStringList annLines = recordLines(46, QString(2 * 39, QLatin1Char('1')));
    ASSERT_EQ(annLines.size(), 2);
    ann.insert(afterIdentity, annLines[0]);
    cuts.push_back({46, 1, ann});
    for (const kvtest::CutInsideItem& cut : cuts) {
        SCOPED_TRACE(QStringLiteral("item %1, %2 lines kept").arg(cut.item).arg(cut.kept).toStdString());
        const QString path = writeFile("cut.v47t", cut.lines);
        const Watched watched{0, 1, 26};
        sink().Reset();
        EXPECT_FALSE(MapFileToData(path));
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("The data file %1 is damaged: item %2 stops short of its "
                                                           "bytes. Nothing was loaded.")
                                                .arg(path)
                                                .arg(cut.item)});
        EXPECT_TRUE(calls().empty()) << "nothing read";
        calls().clear();
    }
    // Whole, the ANN structure reads.
    ann.insert(afterIdentity + 1, annLines[1]);
    sink().Reset();
    EXPECT_TRUE(MapFileToData(writeFile("whole.v47t", ann))) << shownTexts().join('\n').toStdString();
}

TEST_F(DataFile, ImagesWithoutIdentityAreRefused)
{
    const Watched watched{1};
    const struct {
        const char* name;
        QStringList lines;
    } cases[] = {
        {"records", {line(1, "05")}},
        {"empty", {}},
        {"header only", {"***", "#Programming Software: v1", "", "###", "", "---"}},
        {"cut header", {"***", "#Programming Software: v1", line(0, identityHex())}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(MapFileToData(writeFile("refused.v47t", c.lines))) << c.name;
        EXPECT_TRUE(calls().empty()) << c.name;
    }
    EXPECT_FALSE(MapFileToData(dir + "/missing.v47t"));
    // A device is no data file: refused at once, nothing read from it.
    EXPECT_FALSE(MapFileToData("/dev/zero"));
    EXPECT_FALSE(FileExists("/dev/zero"));
}

TEST_F(DataFile, SeparatorEndsTheIdentityItem)
{
    const Watched watched{0, 1, 2};
    // A separator right after item 0 reads as item 0 by its first two
    // characters; it belongs to no item.
    const QString path = writeFile("sep.v47t", {line(0, identityHex()), "~~~", line(1, "05"), "",
                                                line(2, whole(2, "0001")), "", "", line(1, "07")});
    ASSERT_TRUE(MapFileToData(path)) << shownTexts().join('\n').toStdString();
    // One empty line is passed over, two end the reading.
    EXPECT_EQ(calls(), (std::vector<QString>{"0@1", "0@1", "1@1", "2@1"}));
    EXPECT_EQ(g_DatabaseVersion, "0104");
    EXPECT_EQ(g_NetworkCount, 1);
}

TEST_F(DataFile, NetworksBeyondTheModelsMaximumArePassedOver)
{
    const Watched watched{1};
    const QString path = writeFile("kv4730.v47t", {line(0, identityHex("KV4730")), line(1, "05"),
                                                    line(0, identityHex("KV4730")), line(1, "06")});
    ASSERT_TRUE(MapFileToData(path));
    EXPECT_EQ(g_NetworkCount, 1);
    EXPECT_EQ(calls(), std::vector<QString>{"1@1"});
    EXPECT_EQ(shownTexts(), QStringList{"The maximum number of networks for the 4730 is 1."});

    // Two networks too many: the message once.
    sink().Reset();
    calls().clear();
    const QString three = writeFile("kv4730x3.v47t", {line(0, identityHex("KV4730")), line(1, "05"),
                                                      line(0, identityHex("KV4730")), line(1, "06"),
                                                      line(0, identityHex("KV4730")), line(1, "07")});
    ASSERT_TRUE(MapFileToData(three));
    EXPECT_EQ(g_NetworkCount, 1);
    EXPECT_EQ(calls(), std::vector<QString>{"1@1"});
    EXPECT_EQ(shownTexts(), QStringList{"The maximum number of networks for the 4730 is 1."});
}

TEST_F(DataFile, EachItemOfASectionIsReadOnceInEitherCase)
{
    // Network 1 with three channel blocks, saved by the program itself.
    // (Saving and reading open the record sets afresh.)
    auto blocks = [] () -> plat::dao::Recordset& { return *g_rsTrunkedChannelBlocks; };
    blocks().MoveFirst();
    blocks().Edit();
    blocks().SetField("ChanStop", 299);
    blocks().Update();
    for (const auto& [start, stop, rx] : {std::tuple{"300", "599", "401.5"}, std::tuple{"600", "1023", "402.25"}}) {
        blocks().AddNew();
        for (const auto& [field, value] : std::vector<std::pair<const char*, QString>>{
                 {"ChanStart", start}, {"ChanStop", stop}, {"Spacing", "12.5"}, {"RxFreq", rx}, {"TxFreq", "412.8"},
                 {"TxDev", "2"}, {"PowerLevel", "3"}, {"CTCSSRx", "NONE"}, {"CTCSSTx", "NONE"}})
            blocks().SetField(field, value);
        blocks().Update();
    }
    const QString saved = dir + "/blocks().v47t";
    g_AppVersion = app::AppGetVersionString();
    ASSERT_TRUE(SaveAllNetworks(saved));
    const QStringList lines = linesOf(kvtest::ReadFile(saved));
    auto of = [&](const char* item) {
        QStringList out;
        for (qsizetype i = lines.indexOf("---") + 1; i < lines.size(); ++i)
            if (lines[i].startsWith(QLatin1String(item)))
                out << lines[i];
        return out;
    };
    const int16_t highest = g_HighestTrunkedChannel[1];
    auto channelBlocks = [&] {
        QStringList out;
        blocks().Requery();
        for (blocks().MoveFirst(); !blocks().Eof(); blocks().MoveNext())
            out << blocks().Field("ChanStart").toString() + " " + blocks().Field("RxFreq").toString();
        return out;
    };
    const QStringList expected = channelBlocks();
    ASSERT_EQ(expected.size(), 3);

    // Channel range, channel blocks and band before the identity item.
    const QStringList section = of("11") + of("2A") + of("40") + of("00");
    QStringList lower;
    for (const QString& l : section)
        lower << l.toLower();
    const struct {
        const char* name;
        QStringList lines;
    } cases[] = {{"identity last", section}, {"lower case", lower}};
    for (const auto& c : cases) {
        DeleteDatabaseTables(false, false, false, 1);
        blocks().Requery();
        g_ErrorLog.clear();
        g_ErrorLogged = false;
        g_HighestTrunkedChannel[1] = 0;
        ASSERT_TRUE(MapFileToData(writeFile("section.v47t", c.lines))) << c.name;
        EXPECT_EQ(channelBlocks(), expected) << c.name;
        EXPECT_EQ(g_HighestTrunkedChannel[1], highest) << c.name;
        EXPECT_EQ(g_BandCode, "H5") << c.name;
        EXPECT_FALSE(g_ErrorLogged) << c.name << g_ErrorLog.toStdString();
    }
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(DataFile, RefusedIdentities)
{
    const struct {
        const char* model;
        const char* version;
        const char* message;
    } cases[] = {
        {"KV4715", "0205", "This application can only configure Trunked radios."},
        {"QELxxx", "0205", "This is a QEL data file. Please use the 'Import QEL Data File' menu option to open it."},
        {"KV9999", "0205", "Not a valid KV4700 radio type."},
        {"KV4740", "0206", "This file has version 0206, this program can only handle files up to version 0205"},
    };
    for (const auto& c : cases) {
        sink().Reset();
        EXPECT_FALSE(MapFileToData(writeFile("id.v47t", {line(0, identityHex(c.model, c.version)), line(1, "00")})))
            << c.model;
        EXPECT_EQ(shownTexts(), QStringList{c.message}) << c.model;
    }
}

TEST_F(DataFile, IdentityOfTheFirstNetworkSetsTheProductCode)
{
    // The identity and the shipped data's item 1 (a file of the identity
    // alone holds no configuration).
    ASSERT_TRUE(MapFileToData(writeFile("id.v47t", {line(0, identityHex("KV4740", "0204")), line(1, "00")})))
        << shownTexts().join('|').toStdString();
    EXPECT_EQ(g_RadioModel, 19);
    EXPECT_EQ(g_DatabaseVersion, "0104");
    EXPECT_TRUE(g_ProductCode.startsWith("KVCH52620"));
    EXPECT_TRUE(g_ProductCode.endsWith("02040104"));
    g_rsCommonData->MoveFirst();
    EXPECT_EQ(g_rsCommonData->Field("RadioModel").toString(), "4740");
}

TEST_F(DataFile, BandItemOfTheImage)
{
    // Band H5 in a 0205 image and the IF offset steps of -45.1 MHz.
    QString built;
    {
        app::clsItem item;
        item.InitialiseItem(64);
        item.CreateItem();
        g_BandCode = "H5";
        g_BandIndex = 6;
        ASSERT_TRUE(FindTransform(64)(item, true));
        built = item.strItem();
    }
    EXPECT_EQ(built, "4835233C1C30");
    const struct {
        const char* hex;
        bool read;
        const char* band;
        const char* message;
    } cases[] = {
        {"4B36233C1C30", true, "K6", nullptr},
        {"5839233C1C30", true, "H5", nullptr}, // X9 is no band: logged, H5
        {"4134233C1C30", false, "", "Band Type A4 is not supported by KV4700 Radios. Unable to read data file."},
    };
    for (const auto& c : cases) {
        sink().Reset();
        app::clsItem item;
        item.InitialiseItem(64);
        item.setStrItem(c.hex);
        EXPECT_EQ(FindTransform(64)(item, false), c.read) << c.hex;
        if (c.read) {
            EXPECT_EQ(g_BandCode, c.band);
        }
        EXPECT_EQ(shownTexts(), c.message ? QStringList{c.message} : QStringList{}) << c.hex;
    }
    EXPECT_TRUE(g_ErrorLog.contains("(It was unknown)"));
    g_rsCommonData->MoveFirst();
    EXPECT_EQ(g_rsCommonData->Field("RadioBand").toString(), "H5 (400-470 MHz)");
}

TEST_F(DataFile, ChannelBlocksBothWays)
{
    struct Case {
        int16_t band;
        const char *rx, *tx, *dev, *power;
        const char* record;
    };
    // The last block carries its flag in byte 8 (04): the block of band 2,
    // written alone, is the last one.
    const Case cases[] = {
        {6, "400.0125", "410.0125", "2", "3", "0001DDD200420200D722FA02027F00007F0000"},
        {2, "150.0075", "150.0075", "0", "2", "0001" "6479" "7531" "02" "0E" "06" "20" "7531" "82" "7F0000" "7F0000"},
    };
    for (const Case& c : cases) {
        g_BandIndex = c.band;
        DeleteDatabaseTables(false, false, false, 1);
        plat::dao::Recordset& rs = *g_rsTrunkedChannelBlocks;
        rs.Requery();
        rs.AddNew();
        for (const auto& [field, value] : std::vector<std::pair<const char*, QString>>{
                 {"ChanStart", "1"}, {"Spacing", "12.5"}, {"RxFreq", c.rx}, {"TxFreq", c.tx},
                 {"TxDev", c.dev}, {"PowerLevel", c.power}, {"CTCSSRx", "NONE"}, {"CTCSSTx", "NONE"}})
            rs.SetField(field, value);
        rs.Update();
        app::clsItem item;
        item.InitialiseItem(42);
        g_DynamicBytes = 0;
        ASSERT_TRUE(FindTransform(42)(item, true));
        EXPECT_EQ(item.strItem(), QString::fromLatin1(c.record)) << c.rx;
        EXPECT_EQ(g_DynamicBytes, 19);

        DeleteDatabaseTables(false, false, false, 1);
        rs.Requery();
        g_LowestTrunkedChannel[1] = 1;
        g_HighestTrunkedChannel[1] = 600;
        ASSERT_TRUE(FindTransform(42)(item, false));
        rs.Requery();
        ASSERT_EQ(rs.RecordCount(), 1);
        rs.MoveFirst();
        EXPECT_EQ(rs.Field("ChanStart").toString(), "1");
        EXPECT_EQ(rs.Field("ChanStop").toInt(), 600);
        EXPECT_EQ(rs.Field("Spacing").toString(), "12.5");
        EXPECT_EQ(rs.Field("RxFreq").toString(), c.rx);
        EXPECT_EQ(rs.Field("TxFreq").toString(), c.tx);
        EXPECT_EQ(rs.Field("TxDev").toString(), c.dev);
        EXPECT_EQ(rs.Field("PowerLevel").toString(), c.power);
        EXPECT_EQ(rs.Field("CTCSSRx").toString(), "NONE");
        EXPECT_EQ(rs.Field("CTCSSTx").toString(), "NONE");
    }
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(DataFile, StopChannelsAndRepairsOnReading)
{
    // Two blocks: starts 10 and 700; deviation 1 and spacing 0 are repaired.
    app::clsItem item;
    item.InitialiseItem(42);
    // start, divider, tx word, spacing, flags 7, 8 (04: last), 9 (deviation), rx word, 12, tones
    item.setStrItem(QStringLiteral("000A" "DDD20042" "02" "00" "D3" "20" "FA02" "02" "7F0000" "7F0000"
                                   "02BC" "DDD20042" "02" "00" "D7" "21" "FA02" "02" "7F0000" "7F0000"));
    g_LowestTrunkedChannel[1] = 1;
    g_HighestTrunkedChannel[1] = 600;
    DeleteDatabaseTables(false, false, false, 1);
    g_rsTrunkedChannelBlocks->Requery();
    ASSERT_TRUE(FindTransform(42)(item, false));
    plat::dao::Recordset& rs = *g_rsTrunkedChannelBlocks;
    rs.Requery();
    ASSERT_EQ(rs.RecordCount(), 2);
    rs.MoveFirst();
    EXPECT_EQ(rs.Field("ChanStart").toString(), "10");
    EXPECT_EQ(rs.Field("ChanStop").toInt(), 0); // 700 is outside the range: the start became 1
    rs.MoveNext();
    EXPECT_EQ(rs.Field("ChanStart").toString(), "1");
    EXPECT_EQ(rs.Field("ChanStop").toInt(), 600);
    EXPECT_EQ(rs.Field("TxDev").toString(), "3");
    EXPECT_TRUE(g_ErrorLog.contains("Trunked Block Start Channel has invalid data: 700 It was set to: 1"));
    EXPECT_TRUE(g_ErrorLog.contains("Trunked Channel Blocks Tx Deviation has invalid data: 1 It was set to: 3"));
}

TEST_F(DataFile, EachFileIsReadAgainstItsOwnChannelRange)
{
    // A range an earlier file left does not repair the default channel block.
    g_LowestTrunkedChannel[1] = 500;
    g_HighestTrunkedChannel[1] = 600;
    g_ErrorLog.clear();
    g_ErrorLogged = false;
    NewSystem(true);
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    g_rsTrunkedChannelBlocks->MoveFirst();
    EXPECT_EQ(g_rsTrunkedChannelBlocks->Field("ChanStart").toString(), "1");
}

TEST_F(DataFile, DefaultDataLoadsAndSavesToItself)
{
    ASSERT_EQ(g_NetworkCount, 1);
    plat::dao::Recordset& rs = *g_rsTrunkedChannelBlocks;
    ASSERT_EQ(rs.RecordCount(), 1);
    rs.MoveFirst();
    EXPECT_EQ(rs.Field("RxFreq").toString(), "400");
    EXPECT_EQ(rs.Field("TxFreq").toString(), "412.8");
    EXPECT_EQ(g_RadioModel, 19);
    EXPECT_EQ(g_BandCode, "H5");
    const QString path = dir + "/again.v47t";
    g_AppVersion = app::AppGetVersionString();
    ASSERT_TRUE(SaveAllNetworks(path));
    const QByteArray shipped = kvtest::ReadFile(QStringLiteral(RALUN_PROGRAM_DIR "/Default.v47t"));
    EXPECT_EQ(kvtest::ReadFile(path), shipped);
    QStringList items;
    for (const QString& l : linesOf(shipped))
        items << l.left(2);
    for (const char* n : {"00", "2A", "40"})
        EXPECT_TRUE(items.contains(n)) << n;
    EXPECT_TRUE(shownTexts().isEmpty());
}

// An ANN network without a fleet structure: item 46 has no bytes and no line
// in the file, yet the network's ANN number comes back from the read as it
// does with the item, and the file reads back to itself.
TEST_F(DataFile, AnAnnNetworkWithoutFleetStructureReadsBack)
{
    const struct {
        const char* model;
        const char* numberPrefix;
        const char* annPrefix;
    } cases[] = {
        {"Small", "200", ""},
        {"Large", "205", "05"},
        {"Extended Large", "320", "120"},
    };
    const char* const annFields[] = {"ANNNumberingModel", "ANNLeadingDigit", "ANNPrefix", "ANNFleet", "ANNRadioUnitID"};
    const auto fields = [&] {
        QStringList out;
        auto rs = g_DB->OpenRecordset("SELECT * FROM NonGridData WHERE Network = 1", plat::dao::Snapshot);
        for (const char* f : annFields)
            out << rs->Field(f).toString();
        return out;
    };
    g_AppVersion = app::AppGetVersionString();
    g_DataSource = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        NewSystem(true);
        // The radio's ANN number as the fleet identity page gives it for its
        // MPT number.
        QString model, size, leading, prefix, fleet, unit;
        Convert1343toANN(c.numberPrefix, "2001", "20", model, size, leading, prefix, fleet, unit);
        g_DB->Execute("DELETE FROM System1FleetStructGridTable");
        g_DB->Execute("UPDATE NonGridData SET DiallingScheme = 'Nokia ANN', ANNNumberingModel = ?, FleetNumberPrefix = ?, "
                      "FleetIndNumber = 2001, RadioUnitID = ?, ANNLeadingDigit = ?, ANNPrefix = ?, ANNFleet = ?, "
                      "ANNRadioUnitID = ? WHERE Network = 1",
                      {c.model, c.numberPrefix, unit, leading, c.annPrefix, fleet, unit});
        ReopenSharedRecordsets();
        SwitchToSystem(1);
        const QStringList before = fields();
        const QString path = dir + "/ann.v47t";
        ASSERT_TRUE(SaveAllNetworks(path));
        const QByteArray saved = kvtest::ReadFile(path);
        EXPECT_FALSE(saved.contains("\r\n2E")) << "no line of item 46";

        // Opened as File Open opens it: one network of empty tables.
        NewSystem(true);
        DeleteDatabaseTables(false, false, false, 1);
        SetDatabaseDefaults(false, false, 1);
        SwitchToSystem(1);
        DeleteIdentArrays(false);
        sink().Reset();
        ASSERT_TRUE(MapFileToData(path)) << shownTexts().join('\n').toStdString();
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
        EXPECT_EQ(fields(), before);
        ASSERT_TRUE(SaveAllNetworks(path));
        EXPECT_EQ(kvtest::ReadFile(path), saved);
    }
}

// Whatever a line of the shipped file holds, the file opens as a
// configuration a save can write, or it is refused with its message: each
// record line in turn with every data byte 00, then FF.
TEST_F(DataFile, AFileThatOpensCanBeSavedAgain)
{
    const QStringList shipped = linesOf(kvtest::ReadFile(QStringLiteral(RALUN_PROGRAM_DIR "/Default.v47t")));
    g_AppVersion = app::AppGetVersionString();
    for (qsizetype at = shipped.indexOf("---") + 2; at < shipped.size(); ++at) {
        for (const char* fill : {"00", "FF"}) {
            SCOPED_TRACE((shipped[at].left(4) + " all " + fill).toStdString());
            QStringList lines = shipped;
            const QString record = shipped[at].left(6) + QString(fill).repeated(shipped[at].mid(4, 2).toInt(nullptr, 16));
            lines[at] = record + GenerateCheckSum(record);
            const QString path = writeFile("filled.v47t", lines);
            sink().Reset();
            if (!ReadIntoDefaultNetwork(path, false)) {
                EXPECT_FALSE(shownTexts().isEmpty()) << "a refusal says why";
                continue;
            }
            sink().Reset();
            EXPECT_TRUE(SaveAllNetworks(dir + "/saved.v47t")) << shownTexts().join('\n').toStdString();
            EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
        }
    }
}

// A network of the CPSX scheme numbers by its fleet structure: a file whose
// network has the scheme but no structure (no line of item 50) reads with
// the scheme repaired to MPT 1343 and logged, and what it read saves without
// a message and reads back to the same file.
TEST_F(DataFile, ACpsxNetworkWithoutFleetStructureReadsAsMpt1343)
{
    QStringList lines = linesOf(kvtest::ReadFile(QStringLiteral(RALUN_PROGRAM_DIR "/Default.v47t")));
    g_AppVersion = app::AppGetVersionString();
    ASSERT_TRUE(lines.filter(QRegularExpression("^3200")).isEmpty()) << "the shipped file has no fleet structure";
    for (QString& l : lines)
        if (l.startsWith("0B00")) {
            const QString record = "0B0004" + l.mid(6, 2) + "10" + l.mid(10, 4);
            l = record + GenerateCheckSum(record);
        }
    const QString path = writeFile("cpsx.v47t", lines);
    sink().Reset();
    g_ErrorLog.clear();
    g_ErrorLogged = false;
    ASSERT_TRUE(ReadIntoDefaultNetwork(path, false)) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(g_rsNonGridData->Field("DiallingScheme").toString(), "MPT 1343");
    EXPECT_TRUE(g_ErrorLog.contains("The Field: Dialling Scheme has invalid data: CPSX It was set to: 1 (MPT 1343)"))
        << g_ErrorLog.toStdString();
    sink().Reset();
    const QString saved = dir + "/saved.v47t";
    ASSERT_TRUE(SaveAllNetworks(saved)) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    const QByteArray first = kvtest::ReadFile(saved);
    ASSERT_TRUE(ReadIntoDefaultNetwork(saved, false)) << shownTexts().join('\n').toStdString();
    ASSERT_TRUE(SaveAllNetworks(saved));
    EXPECT_EQ(kvtest::ReadFile(saved), first);
}

// Whatever byte value a field of a channel block holds, the block reads
// (with the read's last checks) as channel blocks the save builds (the
// channel range of item 17, the birdie map of item 20 and the blocks of item
// 42), and the blocks it builds read again to the same blocks; or the read
// refuses it with its message: every value 00 to FF at every byte of the
// shipped file's block, in customer mode and in factory mode, for a user
// whose numbers group thousands.
TEST_F(DataFile, EveryByteValueOfAChannelBlockReadsAsWhatSavesAndReadsAgain)
{
    const QStringList shipped = linesOf(kvtest::ReadFile(QStringLiteral(RALUN_PROGRAM_DIR "/Default.v47t")));
    const auto line =
        std::find_if(shipped.begin(), shipped.end(), [](const QString& l) { return l.startsWith("2A00"); });
    ASSERT_NE(line, shipped.end());
    const int bytes = line->mid(4, 2).toInt(nullptr, 16);
    ASSERT_EQ(bytes, 19) << "one block of the data file's layout";
    const QString original = line->mid(6, 2 * bytes);
    const kvtest::UserLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    SetDecimalSymbol(); // as the frame window's load does at start
    // The read's last checks reopen the record sets: each use takes the
    // current one.
    const auto blocks = [] {
        plat::dao::Recordset& rs = *g_rsTrunkedChannelBlocks;
        QStringList rows;
        rs.Requery();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (const char* f :
                 {"ChanStart", "ChanStop", "Spacing", "RxFreq", "TxFreq", "TxDev", "PowerLevel", "CTCSSRx", "CTCSSTx"})
                row << rs.Field(QString::fromLatin1(f)).toString();
            rows << row.join(' ');
        }
        return rows;
    };
    const auto read = [&](const QString& text) {
        DeleteDatabaseTables(false, false, false, 1);
        g_rsTrunkedChannelBlocks->Requery();
        app::clsItem item;
        item.InitialiseItem(42);
        item.setStrItem(text);
        return FindTransform(42)(item, false) && FinalReadValidation();
    };
    // The items the save builds from the blocks, item 42's bytes last.
    const auto build = [] {
        QString blocksItem;
        for (const int16_t number : {17, 20, 42}) {
            app::clsItem built;
            built.InitialiseItem(number);
            if (number != 42)
                built.CreateItem();
            g_DynamicBytes = 0;
            if (!FindTransform(number)(built, true))
                return std::optional<QString>();
            blocksItem = built.strItem();
        }
        return std::optional<QString>(blocksItem);
    };
    for (const bool factory : {false, true}) {
        ChangeMode(factory ? 1 : 0);
        for (int position = 0; position < bytes; ++position) {
            int taken = 0; // the shipped value among them
            for (int value = 0; value < 256; ++value) {
                const QString byte = QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
                SCOPED_TRACE(QStringLiteral("%1: byte %2 = %3")
                                 .arg(factory ? "factory mode" : "customer mode")
                                 .arg(position)
                                 .arg(byte)
                                 .toStdString());
                QString text = original;
                text.replace(2 * position, 2, byte);
                sink().Reset();
                if (!read(text)) {
                    EXPECT_FALSE(shownTexts().isEmpty()) << "a refusal says why";
                    continue;
                }
                ++taken;
                const QStringList first = blocks();
                sink().Reset();
                const std::optional<QString> built = build();
                ASSERT_TRUE(built.has_value()) << first.join('\n').toStdString() << "\n"
                                               << shownTexts().join('\n').toStdString();
                EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
                ASSERT_TRUE(read(*built)) << built->toStdString() << "\n" << shownTexts().join('\n').toStdString();
                EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
                EXPECT_EQ(blocks(), first) << built->toStdString();
            }
            EXPECT_GT(taken, 0) << position;
        }
    }
    ChangeMode(0);
    g_DecimalSymbol.clear();
}

// A channel block outside the band: the shipped block with bit 17 of its Rx
// word set (byte 7 = 01, Rx 1219.2 MHz), the shipped block at Rx 1100 MHz
// (a 6.25 kHz word of 176 000) with its spacing of 12.5 kHz and with one of
// 50 kHz (a spacing word of 8), and the shipped block line filled with 1F
// (a 5 kHz Rx word of 204 575 and its 2.5 kHz mark, 1022.8775 MHz). In
// customer mode the open refuses each with the band's message. In factory
// mode the radio's range (0.025 to 1310 MHz) holds in place of the band,
// with the channel raster of the frequency as the validator cuts it to nine
// digits: the block of 50 kHz (top 1151.15 MHz) opens as blocks that save
// without a message, open again and save to the same file; the others (the
// top of the 12.5 kHz blocks at 1231.9875 and 1112.7875 MHz, the 1F block's
// start) are refused with the raster's message. Both for a user whose
// numbers group thousands with a comma and take a point for decimals, and
// one who groups with a point and takes a comma, each started with the
// program's decimal symbol of that locale.
TEST_F(DataFile, ABlockOutsideTheBandIsRefusedOrInFactoryModeSavesAndOpensAgainInEitherLocale)
{
    const QStringList shipped = linesOf(kvtest::ReadFile(QStringLiteral(RALUN_PROGRAM_DIR "/Default.v47t")));
    g_AppVersion = app::AppGetVersionString();
    const auto at = std::find_if(shipped.begin(), shipped.end(), [](const QString& l) { return l.startsWith("2A00"); });
    ASSERT_NE(at, shipped.end());
    ASSERT_EQ(at->mid(6, 38), "0001DDD002000200D723FA00027F00007F0000") << "the shipped block at Rx 400 MHz";
    const struct {
        const char* name;
        const char* block;
        const char* rx; // the Rx frequency of the block, with "." for the decimal symbol
        bool factoryTakes;
    } blocks[] = {
        {"bit 17 of the Rx word", "0001DDD002000201D723FA00027F00007F0000", "1219.2", false},
        {"Rx 1100 MHz, 12.5 kHz", "0001DDD002000201D723AF80027F00007F0000", "1100", false},
        {"Rx 1100 MHz, 50 kHz", "0001DDD002000801D723AF80027F00007F0000", "1100", true},
        {"the line filled with 1F", "1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F", "1022.8775", false},
    };
    const struct {
        const char* name;
        QLocale locale;
        QString symbol;
    } users[] = {
        {"en_US", QLocale(QLocale::English, QLocale::UnitedStates), "."},
        {"de_DE", QLocale(QLocale::German, QLocale::Germany), ","},
    };
    const auto stored = [](const char* text, const QString& symbol) {
        return QString::fromLatin1(text).replace(QLatin1Char('.'), symbol);
    };
    for (const auto& user : users) {
        const kvtest::UserLocale locale(user.locale);
        SetDecimalSymbol(); // as the frame window's load does at start
        ASSERT_EQ(g_DecimalSymbol, user.symbol);
        for (const auto& b : blocks) {
            QStringList lines = shipped;
            const QString record = at->left(6) + QString::fromLatin1(b.block);
            lines[at - shipped.begin()] = record + GenerateCheckSum(record);
            const QString path = writeFile("block.v47t", lines);
            for (const bool factory : {false, true}) {
                SCOPED_TRACE(std::string(user.name) + ", " + b.name + (factory ? ", factory mode" : ", customer mode"));
                ChangeMode(factory ? 1 : 0);
                sink().Reset();
                if (!factory) {
                    EXPECT_FALSE(ReadIntoDefaultNetwork(path, false));
                    ASSERT_FALSE(shownTexts().isEmpty()) << "a refusal says why";
                    EXPECT_TRUE(shownTexts().first().startsWith("The frequency " + stored(b.rx, user.symbol) +
                                                                " MHz is outside the radios frequency range of "))
                        << shownTexts().join('\n').toStdString();
                    continue;
                }
                if (!b.factoryTakes) {
                    EXPECT_FALSE(ReadIntoDefaultNetwork(path, false));
                    EXPECT_EQ(shownTexts().value(shownTexts().size() - 1),
                              "Frequency must be divisible by 5kHz or 6.25kHz");
                    continue;
                }
                ASSERT_TRUE(ReadIntoDefaultNetwork(path, false)) << shownTexts().join('\n').toStdString();
                g_rsTrunkedChannelBlocks->MoveFirst();
                EXPECT_EQ(g_rsTrunkedChannelBlocks->Field("RxFreq").toString(), stored(b.rx, user.symbol));
                sink().Reset();
                const QString saved = dir + "/saved.v47t";
                ASSERT_TRUE(SaveAllNetworks(saved)) << shownTexts().join('\n').toStdString();
                EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
                const QByteArray first = kvtest::ReadFile(saved);
                ASSERT_TRUE(ReadIntoDefaultNetwork(saved, false)) << shownTexts().join('\n').toStdString();
                ASSERT_TRUE(SaveAllNetworks(saved)) << shownTexts().join('\n').toStdString();
                EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
                EXPECT_EQ(kvtest::ReadFile(saved), first);
            }
        }
    }
    ChangeMode(0);
    g_DecimalSymbol.clear();
}

// The program's own three-network file with the first line of network 1's
// channel blocks filled with one byte value: the open refuses it with its
// message, or what it takes saves and opens again.
TEST_F(DataFile, AChannelBlockLineFilledWithOneValueOpensAsWhatSavesOrIsRefused)
{
    g_AppVersion = app::AppGetVersionString();
    ASSERT_TRUE(AddSystem(QStringLiteral("<NONE>")));
    ASSERT_TRUE(AddSystem(QStringLiteral("<NONE>")));
    const QString own = dir + "/three.v47t";
    ASSERT_TRUE(SaveAllNetworks(own));
    const QStringList lines = linesOf(kvtest::ReadFile(own));
    const auto first = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("2A00"); });
    ASSERT_NE(first, lines.end());
    const qsizetype at = first - lines.begin();
    for (const char* fill : {"1F", "1D", "3F", "00", "FF"}) {
        SCOPED_TRACE(fill);
        QStringList filled = lines;
        const QString record = lines[at].left(6) + QString(fill).repeated(lines[at].mid(4, 2).toInt(nullptr, 16));
        filled[at] = record + GenerateCheckSum(record);
        const QString path = writeFile("filled.v47t", filled);
        sink().Reset();
        if (!ReadIntoDefaultNetwork(path, false)) {
            EXPECT_FALSE(shownTexts().isEmpty()) << "a refusal says why";
            continue;
        }
        EXPECT_EQ(g_NetworkCount, 3);
        sink().Reset();
        ASSERT_TRUE(SaveAllNetworks(dir + "/saved.v47t")) << shownTexts().join('\n').toStdString();
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
        EXPECT_TRUE(ReadIntoDefaultNetwork(dir + "/saved.v47t", false)) << shownTexts().join('\n').toStdString();
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    }
}
