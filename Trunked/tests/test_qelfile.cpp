// The QEL data files: the import's framing and its dispatch by item
// number, QEL version and network, the warning about unsupported features,
// and the export's order and networks, with test transforms in place of
// the QEL item transforms that record their calls.
#include "RalunTestSupport.h"

#include "DialogDriver.h"
#include "common/Application.h"
#include "common/clsItem.h"
#include "common/colDBItems.h"
#include "data/ItemSizes.h"
#include "data/DataFunc.h"
#include "file/FileIO.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "file/QelFile.h"
#include "func/LinkState.h"
#include "file/RunServices.h"
#include "platform/Dao.h"
#include "transforms/Transforms.h"

#include <array>
#include <utility>

using namespace ralun;
using exttest::DialogScript;

namespace {

// "transform:item@network" of every import call; "transform:item" of every
// export call.
QStringList& calls()
{
    static QStringList c;
    return c;
}
// Features each item's import reports as unsupported.
std::map<int, QString>& unsupportedOf()
{
    static std::map<int, QString> u;
    return u;
}

QString asciiOfHex(const QString& hex)
{
    QString text;
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2)
        text += QChar(hex.mid(i, 2).toInt(nullptr, 16));
    return text;
}

template <int N>
bool recording(app::clsItem& item, bool ToItem)
{
    if (ToItem) {
        calls() << QStringLiteral("%1:%2").arg(N).arg(item.intItemNumber());
        if (item.strItem().isEmpty())
            item.setStrItem(QStringLiteral("01"));
        return true;
    }
    calls() << QStringLiteral("%1:%2@%3").arg(N).arg(item.intItemNumber()).arg(g_CurrentNetwork);
    if (N == 0)
        g_QELVersion = asciiOfHex(item.strItem()).left(4); // the test files carry the version alone
    if (const auto it = unsupportedOf().find(item.intItemNumber()); it != unsupportedOf().end())
        g_QELUnsupported += it->second + QStringLiteral("**");
    return true;
}

template <size_t... N>
constexpr std::array<TransformFn, sizeof...(N)> recorders(std::index_sequence<N...>)
{
    return {&recording<static_cast<int>(N)>...};
}
constexpr auto kRecorders = recorders(std::make_index_sequence<80>());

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

class QelFiles : public raluntest::SystemsTest {
protected:
    void SetUp() override
    {
        SystemsTest::SetUp();
        for (int n = 0; n < 80; ++n)
            saved[static_cast<size_t>(n)] = ReplaceQelTransform(static_cast<int16_t>(n), kRecorders[static_cast<size_t>(n)]);
        calls().clear();
        unsupportedOf().clear();
        dir = kvtest::FreshDir(QStringLiteral("qelfiles"));
        g_QELVersion = QStringLiteral("0211");
        g_FactoryMode = false;
    }
    void TearDown() override
    {
        for (int n = 0; n < 80; ++n)
            ReplaceQelTransform(static_cast<int16_t>(n), saved[static_cast<size_t>(n)]);
        g_QELImport = false;
        g_QELExport = false;
        SystemsTest::TearDown();
    }
    // A QEL file: item 0 carrying the version, then the items (numbers,
    // "~~~" for a separator line, "" for an empty line), each of its sizes
    // at the version (an item of one record that record, a table one
    // record, of zeros).
    QString qelFile(const char* version, const QList<QVariant>& items, bool header = true) const
    {
        QStringList lines;
        if (header)
            lines << "***" << "###" << "Date : x" << "---";
        lines << record(0, hexOf(version));
        const QString inForce = std::exchange(g_QELVersion, QString::fromLatin1(version));
        const bool importing = std::exchange(g_QELImport, true);
        for (const QVariant& v : items) {
            if (v.typeId() == QMetaType::QString) {
                lines << v.toString();
                continue;
            }
            const auto n = static_cast<int16_t>(v.toInt());
            app::clsItem sized;
            if (RalunItemDefined(n))
                sized.InitialiseItem(n);
            const int32_t recordSize = sized.intItemRecordSize();
            const int32_t bytes = recordSize > 0 && recordSize <= sized.intItemSize() ? recordSize : 2;
            lines << record(n, QString(2 * bytes, QLatin1Char('0')));
        }
        g_QELImport = importing;
        g_QELVersion = inForce;
        const QString path = dir + QStringLiteral("/import.qps");
        EXPECT_TRUE(kvtest::WriteFile(path, (lines.join("\r\n") + "\r\n").toLatin1()));
        return path;
    }
    bool import(const QString& path)
    {
        calls().clear();
        g_QELImport = true;
        const bool ok = MapQelFileToData(path);
        g_QELImport = false;
        return ok;
    }
    // The item numbers of a file's record lines, "~~~" as it stands.
    static QStringList itemsOf(const QString& path)
    {
        QStringList items;
        const QStringList lines = QString::fromLatin1(kvtest::ReadFile(path)).split("\r\n", Qt::SkipEmptyParts);
        for (const QString& l : lines.mid(lines.indexOf("---") + 1))
            items << (l == "~~~" ? l : QString::number(l.left(2).toInt(nullptr, 16)));
        return items;
    }

    std::array<TransformFn, 80> saved{};
    QString dir;
};

TEST_F(QelFiles, TheDispatchFollowsTheVersion)
{
    struct Case {
        const char* version;
        QStringList calls;
    };
    const Case cases[] = {
        {"0200", {"0:0@1", "0:0@1", "39:39@1", "49:49@1", "51:51@1", "26:26@1", "59:59@1", "57:57@1", "26:26@1"}},
        {"0204", {"0:0@1", "0:0@1", "38:51@1", "49:49@1", "51:54@1", "59:59@1", "26:26@1"}},
        {"0207", {"0:0@1", "0:0@1", "39:39@1", "38:51@1", "49:49@1", "59:59@1", "51:57@1", "26:26@1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The menu (57) of one record, whole by its layout from 0206.
        const QString path = qelFile(c.version, {26, 39, 49, 51, 54, record(57, QStringLiteral("000000")), 59});
        EXPECT_TRUE(import(path));
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(g_QELVersion, QString(c.version));
    }
    // The items read in every version by their own transform, and those of
    // the renumbered layouts.
    const QString path = qelFile("0211", {1, 36, 37, 50, 52, 53, 55, 56, 58, 60, 61, 67, 68, 79});
    EXPECT_TRUE(import(path));
    EXPECT_EQ(calls(), (QStringList{"0:0@1", "0:0@1", "1:1@1", "57:36@1", "58:37@1", "37:50@1", "39:52@1", "55:53@1",
                                    "56:58@1", "60:60@1", "61:61@1", "67:67@1", "68:68@1", "79:79@1"}));
}

TEST_F(QelFiles, AnyRepeatedItemNumberStartsANetwork)
{
    g_RadioModel = 19;
    g_FileFormatVersion = QStringLiteral("0203");
    // "~~~" alone starts none; the second 61 after one does, and the
    // once-per-radio items of the later network are not read. The later
    // network, without an item 0, holds its items in the sizes of the
    // file's QEL version.
    const QString path = qelFile("0211", {1, "~~~", 61, 2, "~~~", record(61, "000000"), record(1, "00"),
                                          record(64, "000000000000"), "", record(60, "00")});
    EXPECT_TRUE(import(path));
    EXPECT_EQ(g_NetworkCount, 2);
    EXPECT_EQ(calls(), (QStringList{"0:0@1", "0:0@1", "1:1@1", "61:61@1", "2:2@1", "1:1@2", "60:60@2"}));
    EXPECT_EQ(g_FileFormatVersion, QString("0203")); // given back
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();

    // A network the model cannot hold is passed over after the message.
    NewSystem(true);
    g_RadioModel = 17;
    sink().Reset();
    EXPECT_TRUE(import(qelFile("0211", {1, 0, 1, 2})));
    EXPECT_EQ(g_NetworkCount, 1);
    EXPECT_EQ(calls(), (QStringList{"0:0@1", "0:0@1", "1:1@1"}));
    EXPECT_EQ(shownTexts(), QStringList{"The maximum number of networks for the 4730 is 1."});

    // Without a header the records start at the first line; a header
    // without "---" holds none.
    NewSystem(true);
    g_RadioModel = 19;
    EXPECT_TRUE(import(qelFile("0211", {1}, false)));
    EXPECT_EQ(calls(), (QStringList{"0:0@1", "0:0@1", "1:1@1"}));
    // Such a file has no header item: refused.
    ASSERT_TRUE(kvtest::WriteFile(dir + "/open.qps", "***\r\n" + record(0, hexOf("0211")).toLatin1() + "\r\n"));
    sink().Reset();
    EXPECT_FALSE(import(dir + "/open.qps"));
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_EQ(shownTexts(), QStringList{"Not a valid BEXA model data import file."});
}

TEST_F(QelFiles, UnsupportedFeaturesAreListedOnce)
{
    struct Case {
        std::map<int, QString> features;
        QString text; // empty: no box
    };
    const Case cases[] = {
        {{}, {}},
        {{{1, "Encryption"}},
         "Warning, this QEL Data File contained the\r\n     following unsupported Feature:\r\n\r\nEncryption\r\n\r\n It has been ignored!"},
        {{{1, "Encryption"}, {2, "Voice Inversion"}},
         "Warning, this QEL Data File contained the\r\n     following unsupported Features:\r\n\r\nEncryption\r\nVoice "
         "Inversion\r\n\r\n These have been ignored!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        NewSystem(true);
        unsupportedOf() = c.features;
        sink().Reset();
        EXPECT_TRUE(import(qelFile("0211", {1, 2})));
        if (c.text.isEmpty()) {
            EXPECT_TRUE(sink().shown.empty());
        } else {
            ASSERT_EQ(sink().shown.size(), 1u);
            EXPECT_EQ(sink().shown[0].text, c.text);
        }
    }
}

TEST_F(QelFiles, AnImportThroughTheOpenRequest)
{
    const QString path = qelFile("0207", {1});
    g_Operation = 1;
    g_QELImport = true;
    g_FileFormatVersion = QStringLiteral("0205");
    clsFileIO io;
    EXPECT_EQ(io.DefaultExt(), QString(".qps"));
    EXPECT_EQ(io.Filter(), app::AppGetString(507));
    calls().clear();
    io.RequestReadFile(nullptr, path);
    g_QELImport = false;
    EXPECT_EQ(g_LastAction, QString("Last Action: Opened File 'import.qps'"));
    EXPECT_EQ(calls(), (QStringList{"0:0@1", "0:0@1", "1:1@1"}));
    EXPECT_EQ(g_FileFormatVersion, QString("0205"));

    // A refused item 0: called invalid, and the file and data imported
    // before stay.
    ReplaceQelTransform(0, [](app::clsItem&, bool) { return false; });
    g_QELImport = true;
    sink().Reset();
    clsFileIO().RequestReadFile(nullptr, path);
    EXPECT_TRUE(g_QELImport) << "the import held before";
    g_QELImport = false;
    EXPECT_EQ(shownTexts(), QStringList{"This file is invalid."});
    EXPECT_EQ(g_LastAction, QString("Last Action: Opened File 'import.qps'"));
    EXPECT_EQ(g_CurrentFileName, QString("import.qps"));

    // A file without a header whose lines are not all record lines: the
    // open says why, as the automation does, and keeps the data.
    const QString headerless = qelFile("0207", {1, QStringLiteral("not a record")}, false);
    sink().Reset();
    calls().clear();
    g_QELImport = true;
    clsFileIO().RequestReadFile(nullptr, headerless);
    g_QELImport = false;
    ASSERT_EQ(shownTexts(), QStringList{"The file " + headerless +
                                        " is no QEL data file: it does not start with the header of one (a line "
                                        "\"***\", the file's information, a line \"---\"). Nothing was loaded."});
    EXPECT_EQ(sink().shown.back().title, QString("File Open Error"));
    EXPECT_EQ(g_LastAction, QString("Last Action: Opened File 'import.qps'"));
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(QelFiles, TheExportWritesEveryNetworkInItsOrder)
{
    NewSystem(true);
    AddSystem(QStringLiteral("<NONE>"));
    AddSystem(QStringLiteral("<NONE>"));
    ASSERT_EQ(g_NetworkCount, 3);
    const QStringList factoryItems{"61", "62", "65", "66", "67"};
    for (const bool factory : {false, true}) {
        SCOPED_TRACE(factory);
        g_FactoryMode = factory;
        g_QELExport = true;
        g_QELVersion = QStringLiteral("0211");
        g_MultiNetwork = 1;
        g_DataSource = 2;
        calls().clear();
        const QString name = factory ? QStringLiteral("factory.qmn") : QStringLiteral("customer.qmn");
        DialogScript script({exttest::Do([&](QWidget* m) {
            exttest::TypeFileName(m, name);
            exttest::Confirm(m);
        })});
        app::AppSaveUserSetting(3, QStringLiteral("ExportDirectory"), dir);
        clsFileIO io;
        EXPECT_EQ(io.DefaultExt(), QString(".qmn"));
        EXPECT_TRUE(io.RequestSaveFile(nullptr, QString()));
        EXPECT_TRUE(script.Finished());
        g_QELExport = false;
        const QString path = dir + QLatin1Char('/') + name;
        const QStringList text = QString::fromLatin1(kvtest::ReadFile(path)).split("\r\n");
        EXPECT_EQ(text.count("***"), 1);
        EXPECT_TRUE(text.contains("Database Version    : 2.11"));
        const QStringList items = itemsOf(path);
        EXPECT_EQ(items.count("~~~"), 2);
        const QStringList first = items.mid(0, items.indexOf("~~~"));
        for (const QString& f : factoryItems)
            EXPECT_EQ(first.contains(f), factory) << f.toStdString();
        EXPECT_FALSE(first.contains("3"));
        EXPECT_FALSE(first.contains("54"));
        EXPECT_FALSE(first.contains("55"));
        // The renumbered layouts: item 36 from QELItem57, 56 from QELItem50 ...
        const QStringList once = calls().mid(0, calls().size() / 3);
        for (const char* pair : {"57:36", "58:37", "37:50", "38:51", "39:52", "55:53", "50:56", "51:57", "56:58"})
            EXPECT_TRUE(once.contains(pair)) << pair;
        EXPECT_EQ(first.first(), QString("0"));
        EXPECT_EQ(first.last(), QString("79"));
        EXPECT_EQ(g_CurrentNetwork, 3);
    }
    // Model 1 has no item 56.
    g_RadioModel = 1;
    g_MultiNetwork = 0;
    g_QELExport = true;
    MapDataToQelFile(dir + "/single.qps");
    g_QELExport = false;
    EXPECT_FALSE(itemsOf(dir + "/single.qps").contains("56"));
    EXPECT_EQ(itemsOf(dir + "/single.qps").count("~~~"), 0);
}

// The import ends with the repairs of the data read; a failure in them
// fails the import.
TEST_F(QelFiles, TheImportEndsWithTheRepairsOfTheData)
{
    g_DB->Execute("UPDATE NonGridData SET PrimeDespNum = ? WHERE Network = 1", {"abc"});
    g_ErrorLog.clear();
    ASSERT_TRUE(import(qelFile("0211", {1})));
    EXPECT_EQ(g_ErrorLog, "\r\nThe Field: Prime Desp Number has invalid data: abc It was set to: 0");
    EXPECT_EQ(g_DB->OpenRecordset("SELECT PrimeDespNum FROM NonGridData WHERE Network = 1")->Field(0).toString(), "0");

    g_DB->Execute("INSERT INTO System1GroupGridTable (GroupNumber, GroupPrefix, GroupIdent) VALUES ('0', NULL, '0')");
    sink().Reset();
    const QString version = g_FileFormatVersion;
    EXPECT_FALSE(import(qelFile("0211", {1})));
    EXPECT_TRUE(shownTexts().join('\n').contains("[Final Read Validation (ValidateFunc)]"));
    EXPECT_EQ(g_FileFormatVersion, version);
}

} // namespace
