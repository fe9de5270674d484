// Items 30 (radio display messages), 31 (user-defined menu) and 32 (short
// menu), and a data file carrying them through a load and a save.
#include "test_generalitems.h"

#include "file/FileMapping.h"
#include "data/UserMenu.h"
#include "platform/Dao.h"
#include "testing/TestEnv.h"
#include "validation/RadioMessageMaps.h"

#include <QFile>

using namespace mavek;

namespace mavektest {
namespace {

class MenuItems : public GeneralItemsTest {
protected:
    void SetUp() override
    {
        GeneralItemsTest::SetUp();
        UseDefaultRadio();
        LoadRadioMessageMaps();
    }
    void TearDown() override
    {
        LoadRadioMessageMaps();
        GeneralItemsTest::TearDown();
    }

    static QString Hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }
    static QString Hex(const char* text) { return Hex(QByteArray(text)); }
    static QString Text(const QString& s) { return Hex(s.toLatin1()) + "FE"; }
    static QVariant Menu(const QString& key, const char* field)
    {
        auto rs = g_DB->OpenRecordset("SELECT * FROM UserDefinedMenu WHERE MenuKey = ?;", plat::dao::Dynaset, {key});
        return rs->Eof() ? QVariant() : rs->Field(field);
    }
    static void Sql(const QString& sql, const QVariantList& params = {}) { g_DB->Execute(sql, params); }
    // The keys of the switched-on rows with their layout, in item order.
    static QStringList MenuLayout()
    {
        QStringList rows;
        auto rs = g_DB->OpenRecordset("SELECT * FROM UserDefinedMenu WHERE Checked = 1 ORDER BY PositionInItem, MenuKey;");
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList v{rs->Field("MenuKey").toString()};
            for (const char* f : {"PositionInItem", "AcceptPtr", "DeclinePtr", "SOL", "EOL"})
                v << rs->Field(f).toString();
            rows << v.join(' ');
        }
        return rows;
    }
};

// --- Item 30 ---------------------------------------------------------------------------

TEST_F(MenuItems, MessagesInTheChosenLanguage)
{
    const struct {
        const char* language;
        const char* version;
        const char* count;   // MaxNumberOfRadioMessages
        const char* first;   // position 9, row 4
        const char* channel; // row 33: a colon after it
        const char* alarm;   // row 75: a blank before it
    } cases[] = {
        {"English", "0104", "126", "LOW BAT", "CH:", " ALARM"},
        {"German", "0104", "126", "BAT LEER", "KN:", " ALARM"},
        {"Portuguese", "0102", "125", "BAT BAIX", "CN:", " ALARME"},
        {"French", "0101", "124", "BAT BAS", "CX:", " ALARME"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        g_DatabaseVersion = c.version;
        g_DynamicBytes1 = 5;
        const QString bytes = Build(30, {{"cboRadioMessageLanguage", c.language}});
        EXPECT_TRUE(lastResult);
        EXPECT_EQ(Get("MaxNumberOfRadioMessages"), c.count);
        EXPECT_EQ(bytes.left(4 + 18), "00FE" + QString("FE").repeated(9)) << "positions 0 to 8 are empty";
        EXPECT_TRUE(bytes.mid(22).startsWith(Text(c.first)));
        EXPECT_TRUE(bytes.contains("FE" + Text(c.channel)));
        EXPECT_TRUE(bytes.contains("FE" + Text(c.alarm)));
        EXPECT_EQ(g_Item30DataSize, bytes.size() / 2);
        EXPECT_EQ(g_DynamicBytes1, 5 + bytes.size() / 2);
        const auto& map = g_RadioMessageMaps[QString(c.version) == "0104" ? 3 : QString(c.version) == "0102" ? 2 : 1];
        EXPECT_EQ(bytes.count("FE"), qsizetype(map.size()) + 1) << "one end mark per position";
    }
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(MenuItems, MessagesEdgeCases)
{
    // Every position empty.
    g_RadioMessageMaps[3].assign(127, kNoRadioMessage);
    QString bytes = Build(30);
    EXPECT_EQ(bytes, "00" + QString("FE").repeated(128));
    EXPECT_EQ(g_Item30DataSize, 129);

    // Eleven characters with a leading blank and a trailing colon: 14 bytes.
    g_RadioMessageMaps[3] = {4};
    Sql("UPDATE UserDefinedRadioMessages SET RMEnglish = 'ELEVEN CHAR', RMLeadingChar = 'x', RMTrailingChar = ':' "
        "WHERE RMID = 4;");
    bytes = Build(30);
    EXPECT_EQ(bytes, "00FE" + Text(" ELEVEN CHAR:"));
    EXPECT_EQ(bytes.size() / 2, 2 + 14);

    // A language that names no column: the English texts, after a box for
    // each message.
    g_RadioMessageMaps[3] = {4, kNoRadioMessage, 5};
    bytes = Build(30, {{"cboRadioMessageLanguage", "Klingon"}});
    EXPECT_EQ(bytes, "00FE" + Text(" ELEVEN CHAR:") + "FE" + Text("NO BAT"));
    EXPECT_EQ(shownTexts(), QStringList(2, "No such language type. [Item 30]"));
    sink().Reset();

    // A map row beyond the table fails the item.
    g_RadioMessageMaps[3] = {4, 999};
    Build(30, {{"cboRadioMessageLanguage", "English"}});
    EXPECT_FALSE(lastResult);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Item30 Transformation Function]")) << shownTexts()[0].toStdString();
    sink().Reset();

    // The item is never read.
    EXPECT_TRUE(Read(30, "00FEFE"));
    EXPECT_EQ(shownTexts(), QStringList{"Item 30 Radio Messages is being read. It should not be."});
    EXPECT_EQ(sink().shown[0].title, "Transform Functions, Item 30");
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
}

// --- Item 31 ---------------------------------------------------------------------------

TEST_F(MenuItems, MenuEntries)
{
    // One function entry: four characters, no second line.
    Sql("UPDATE UserDefinedMenu SET Checked = 0, PositionInItem = 0;");
    Sql("UPDATE UserDefinedMenu SET Checked = 1, PositionInItem = 1, MenuString1 = 'SEND', MenuString2 = NULL, "
        "MaxMenuStringSize2 = 0, SOL = 1, EOL = 1, DeclinePtr = 0 WHERE MenuKey = 'LowPower1';");
    g_DynamicBytes1 = 0;
    EXPECT_EQ(Build(31), "01" "08" "41" "C0" + Text("SEND"));
    EXPECT_EQ(g_DynamicBytes1, 9);

    // A submenu with a one-line entry whose second line may be given, and
    // the marks and pointers in their bits.
    Sql("UPDATE UserDefinedMenu SET Checked = 1, PositionInItem = 2, AcceptPtr = 3, DeclinePtr = 0, SOL = 0, EOL = 1, "
        "PartialString = 1 WHERE MenuKey = 'Calls1';");
    Sql("UPDATE UserDefinedMenu SET Checked = 1, PositionInItem = 3, MenuString1 = 'Q', MenuString2 = '', "
        "MaxMenuStringSize2 = 4, DeclinePtr = 2, SOL = 1, EOL = 1 WHERE MenuKey = 'QueueCalls1';");
    EXPECT_EQ(Build(31), "03" "08" "41" "C0" + Text("SEND") + "09" "83" "40" + Text("CALLS") + "25" "47" "C2" + Text("Q") +
                             Text(" "));

    // Entries of a later version, and none at all.
    g_DatabaseVersion = "0100";
    Sql("UPDATE UserDefinedMenu SET DatabaseVersion = 101 WHERE MenuKey <> 'LowPower1';");
    EXPECT_EQ(Build(31), "01" "08" "41" "C0" + Text("SEND"));
    Sql("UPDATE UserDefinedMenu SET Checked = 0;");
    g_DynamicBytes1 = 7;
    EXPECT_EQ(Build(31), "");
    EXPECT_EQ(g_DynamicBytes1, 7);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

// The default menu of a KV4720 holds an always-on entry (CONTRAST) that the
// KV4715 does not have; the KV4715's menu leaves it out.
TEST_F(MenuItems, OnlyTheModelsEntriesAreWritten)
{
    const QString kv4720 = Build(31);
    EXPECT_TRUE(kv4720.contains(Text("CONTRAST")));
    EXPECT_EQ(kv4720.left(2), "0D");
    g_RadioModel = 15;
    const QString kv4715 = Build(31);
    EXPECT_FALSE(kv4715.contains(Text("CONTRAST")));
    EXPECT_EQ(kv4715.left(2), "0C");
}

// A menu that differs from the default (entries switched on and off, level-2
// entries in an order of their own) is read back into the same rows and
// written as it was read.
TEST_F(MenuItems, MenuReadsBackAsWritten)
{
    g_SelcallEnabled = true;
    Sql("UPDATE UserDefinedMenu SET Checked = 1 WHERE MenuKey IN ('SendSelcall1', 'KeyPad2', 'ToneVolume3', "
        "'Security1', 'Encryption2', 'SelectCode2');");
    Sql("UPDATE UserDefinedMenu SET Checked = 0 WHERE MenuKey IN ('ScanList2', 'KeyTones3');");
    Sql("UPDATE UserDefinedMenu SET MenuString1 = 'MY CALLS' WHERE MenuKey = 'Calls1';");
    Sql("UPDATE UserDefinedMenu SET PositionInItem = 0, AcceptPtr = 0, DeclinePtr = 0, SOL = 0, EOL = 0;");
    BuildMenuPtrs();
    const QStringList layout = MenuLayout();
    const QString written = Build(31);
    ASSERT_FALSE(written.isEmpty());

    ASSERT_TRUE(Read(31, written));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(MenuLayout(), layout);
    EXPECT_EQ(Menu("Calls1", "MenuString1").toString(), "MY CALLS");
    EXPECT_EQ(Menu("ScanList2", "Checked").toInt(), 0);
    EXPECT_EQ(Build(31), written);

    // A file that marks every entry as the start and the end of its list
    // reads into the marks of the layout, not into both marks everywhere.
    QString marked = written;
    for (int p = 1; p < marked.size() / 2;) {
        const int header = marked.mid(2 * p, 2).toInt(nullptr, 16);
        const int marks = marked.mid(2 * (p + 2), 2).toInt(nullptr, 16) | 0xC0;
        marked.replace(2 * (p + 2), 2, QString("%1").arg(marks, 2, 16, QLatin1Char('0')).toUpper());
        p += (header & 0x0F) + (header >> 4);
    }
    ASSERT_NE(marked, written);
    ASSERT_TRUE(Read(31, marked));
    EXPECT_EQ(MenuLayout(), layout);
    EXPECT_EQ(Build(31), written);
}

TEST_F(MenuItems, CorruptMenusAreResetOrRefused)
{
    Sql("UPDATE UserDefinedMenu SET MenuString1 = 'EDITED';");
    // Submenu entries (bit 6 clear) pointing at themselves, or at each other
    // in a circle: the menu is reset to the defaults.
    const QString submenu = "0900" "00" + Text("CALLS"); // accept pointer in bits 0-5 of byte 2
    const auto entry = [&](int accept) {
        QString e = submenu;
        e.replace(2, 2, QString("%1").arg(accept, 2, 16, QLatin1Char('0')).toUpper());
        return e;
    };
    for (const QString& item : {"01" + entry(1), "02" + entry(2) + entry(1), "03" + entry(2) + entry(3) + entry(2)}) {
        SCOPED_TRACE(item.toStdString());
        sink().Reset();
        Sql("UPDATE UserDefinedMenu SET MenuString1 = 'EDITED';");
        EXPECT_TRUE(Read(31, item));
        EXPECT_EQ(shownTexts(), QStringList{"The user defined menu contains invalid items and will be reset to defaults."});
        EXPECT_EQ(sink().shown[0].type, plat::DialogType::Warning);
        EXPECT_EQ(Menu("Calls1", "MenuString1").toString(), "CALLS");
        EXPECT_EQ(Menu("ScanList2", "Checked").toInt(), 1);
    }

    // A function number that no entry has is ignored.
    sink().Reset();
    EXPECT_TRUE(Read(31, "01" "08" "7F" "00" + Text("GONE")));
    EXPECT_EQ(shownTexts(), QStringList{"The user defined menu contains invalid data that has been ignored."});

    // A pointer outside the menu, more than 40 entries, an entry running past
    // the end: the item is refused.
    for (const QString& item : {"01" + entry(0), "29" + QString("0841C0" + Text("SEND")).repeated(41),
                                "01" "0F" "41" "C0" + Text("SEND")}) {
        SCOPED_TRACE(item.left(16).toStdString());
        sink().Reset();
        EXPECT_FALSE(Read(31, item));
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts()[0].endsWith("[Item31 Transformation Function]")) << shownTexts()[0].toStdString();
    }
}

// --- Item 32 ---------------------------------------------------------------------------

TEST_F(MenuItems, ShortMenu)
{
    // The default short menu: LOW POWER (1), SCAN LIST (12), BACKLIGHT (19).
    g_DynamicBytes1 = 0;
    const QString three = Build(32);
    EXPECT_EQ(three, "03" "0C" "81" + Text("LOW POWER") + "0C" "0C" + Text("SCAN LIST") + "0C" "53" + Text("BACKLIGHT"));
    EXPECT_EQ(g_DynamicBytes1, three.size() / 2);

    // Two functions, one with a second line; an empty slot is skipped.
    EXPECT_EQ(Build(32, {{"ShortMenuFunction1", "0"}, {"ShortMenuFunction2", "3"}, {"ShortMenuFunction3", "19"}}),
              "02" "87" "83" + Text("SEND") + Text("SELCALL") + "0C" "53" + Text("BACKLIGHT"));
    // Not the short menu on function key 3, or no function: empty.
    EXPECT_EQ(Build(32, {{"optFunctionKey3", "0"}}), "");
    EXPECT_EQ(Build(32, {{"optFunctionKey3", "128"}, {"ShortMenuFunction2", "X"}, {"ShortMenuFunction3", "0"}}), "");

    // Reading: the functions move up over empty entries and the slots left
    // over are cleared.
    const struct {
        const char* name;
        QString item;
        const char* filled; // ShortMenuFunction1 to 3
    } cases[] = {
        {"three", three, "1 12 19"},
        {"first empty", "03" "0C" "80" + Text("LOW POWER") + "0C" "0C" + Text("SCAN LIST") + "0C" "53" + Text("BACKLIGHT"),
         "12 19 0"},
        {"first two empty", "03" "0C" "80" + Text("LOW POWER") + "0C" "00" + Text("SCAN LIST") + "0C" "53" + Text("BACKLIGHT"),
         "19 0 0"},
        {"middle empty", "03" "0C" "81" + Text("LOW POWER") + "0C" "00" + Text("SCAN LIST") + "0C" "53" + Text("BACKLIGHT"),
         "1 19 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Set({{"ShortMenuFunction1", "7"}, {"ShortMenuFunction2", "7"}, {"ShortMenuFunction3", "7"}, {"optFunctionKey3", "0"}});
        EXPECT_TRUE(Read(32, c.item));
        EXPECT_EQ(QStringList({Get("ShortMenuFunction1"), Get("ShortMenuFunction2"), Get("ShortMenuFunction3")}).join(' '),
                  c.filled);
        EXPECT_EQ(Get("optFunctionKey3"), "128");
    }

    // No key opens the short menu: nothing is stored.
    Set({{"cboFuncKey1Long", "0"}, {"ShortMenuFunction1", "7"}, {"optFunctionKey3", "0"}});
    EXPECT_TRUE(Read(32, three));
    EXPECT_EQ(Get("ShortMenuFunction1"), "7");
    EXPECT_EQ(Get("optFunctionKey3"), "0");

    // A key opens it but the item holds no function: the key loses it.
    Set({{"cboFuncKey1Long", "28"}, {"cboExtFuncKey2Short", "28"}, {"cboFuncKey2Short", "14"}});
    EXPECT_TRUE(Read(32, "01" "0C" "C0" + Text("LOW POWER")));
    EXPECT_EQ(Get("cboFuncKey1Long"), "0");
    EXPECT_EQ(Get("cboExtFuncKey2Short"), "0");
    EXPECT_EQ(Get("cboFuncKey2Short"), "14");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();

    // More than three entries fail the item.
    EXPECT_FALSE(Read(32, "04"));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Item32 Transformation Function]")) << shownTexts()[0].toStdString();
}

// --- Through a data file -------------------------------------------------------------

class MenuDataFile : public MenuItems {
protected:
    QString file(const char* name) const { return folder + "/" + name; }
    static QStringList recordLines(const QString& path)
    {
        QStringList lines = QString::fromLatin1(kvtest::ReadFile(path)).split("\r\n");
        const qsizetype end = lines.indexOf("---");
        lines = lines.mid(end + 1);
        lines.removeAll(QString());
        return lines;
    }
    static QStringList ofItems(const QStringList& lines, const QStringList& items)
    {
        QStringList picked;
        for (const QString& l : lines)
            for (const QString& i : items)
                if (l.startsWith(i) || l.startsWith("f" + i))
                    picked << l;
        return picked;
    }
    bool load(const QString& path)
    {
        DeleteTempTables();
        LoadDefaultUserDefinedMenu();
        return MapFileToData(path);
    }
};

TEST_F(MenuDataFile, DefaultFileCarriesTheMenuAndMessages)
{
    const QStringList shipped = recordLines(MAVEK_PROGRAM_DIR "/Default.v47p");
    for (const char* item : {"1E", "1F", "20"})
        EXPECT_FALSE(ofItems(shipped, {item}).isEmpty()) << item;
}

TEST_F(MenuDataFile, ReorderedMenuShortMenuAndMessagesSurviveALoadAndASave)
{
    ASSERT_TRUE(load(MAVEK_PROGRAM_DIR "/Default.v47p"));
    // The user's configuration: German messages, a menu of its own with its
    // own texts, and a short menu of two functions.
    SetStaticData("cboRadioMessageLanguage", "German");
    SetStaticData("chkSelcallEnabled", "1");
    g_SelcallEnabled = true;
    SetLanguageDependentUserMenuItems("German");
    Sql("UPDATE UserDefinedMenu SET Checked = 1 WHERE MenuKey IN ('SendSelcall1', 'ToneVolume3', 'Economy2');");
    Sql("UPDATE UserDefinedMenu SET Checked = 0 WHERE MenuKey IN ('Talkaround2', 'KeyTones3', 'LowPower1');");
    Sql("UPDATE UserDefinedMenu SET MenuString2 = 'RUFEN' WHERE MenuKey = 'SendSelcall1';");
    Sql("UPDATE UserDefinedMenu SET PositionInItem = 0, AcceptPtr = 0, DeclinePtr = 0, SOL = 0, EOL = 0;");
    BuildMenuPtrs();
    Set({{"ShortMenuFunction1", "3"}, {"ShortMenuFunction2", "0"}, {"ShortMenuFunction3", "24"}, {"txtEconomyDutyTimer", "5"}});
    const QStringList layout = MenuLayout();

    const QString first = file("first.v47p");
    g_ErrorLogged = false;
    MapDataToFile(first);
    ASSERT_FALSE(g_ErrorLogged) << shownTexts().join('\n').toStdString();
    const QStringList ours = {"1E", "1F", "20"};
    const QStringList written = ofItems(recordLines(first), ours);
    ASSERT_GT(written.size(), 3);
    EXPECT_TRUE(written.join("").contains(Hex("SENDEN") + "FE" + Hex("RUFEN"))) << "the menu's own texts";
    EXPECT_TRUE(written.join("").contains(Hex("BAT LEER"))) << "the German messages";

    // Another configuration in between, then the file again.
    ASSERT_TRUE(load(MAVEK_PROGRAM_DIR "/Default.v47p"));
    ASSERT_TRUE(load(first));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(MenuLayout(), layout);
    EXPECT_EQ(Get("ShortMenuFunction1"), "3");
    EXPECT_EQ(Get("ShortMenuFunction2"), "24");

    const QString second = file("second.v47p");
    MapDataToFile(second);
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_EQ(ofItems(recordLines(second), ours), written);
}

} // namespace
} // namespace mavektest
