// QEL items 30 to 34: the radio messages as the export writes them, the
// user-defined menu and the short menu, the DTMF emergency settings and the
// channel selector both ways, the gates of the export and the import, and
// malformed items refused on import with the data left as it was.
#include "test_generalitems.h"

#include "QelTestSupport.h"

#include "file/FileMapping.h"
#include "func/IdentPools.h"
#include "data/UserMenu.h"
#include "platform/Dao.h"
#include "file/QelFile.h"
#include "nls/NLS.h"
#include "validation/RadioMessageMaps.h"

#include <QBuffer>

using namespace mavek;
using mavektest::Settings;

namespace {

// Fixture for one item at a time: a test stores settings or table rows, runs Export or Import, and
// compares hex text, settings, rows and shown messages. Export leaves its success in lastResult
// and returns the item, while Import returns its success. The message maps, the recorded length of
// item 30 and the QEL version are globals, so SetUp gives them known values and TearDown puts the
// maps back.
class QelMenus : public mavektest::GeneralItemsTest {
protected:
    void SetUp() override
    {
        GeneralItemsTest::SetUp();
        UseDefaultRadioForSaving();
        LoadRadioMessageMaps();
        g_QELVersion = "0307";
        g_Item30DataSize = 0;
        g_ErrorLogged = false;
    }
    // Tests overwrite g_RadioMessageMaps[1], a global that outlives the fixture, so the maps are
    // loaded again here for whichever test runs next.
    void TearDown() override
    {
        mavektest::ResetQelRun();
        g_QELUnsupported.clear();
        LoadRadioMessageMaps();
        GeneralItemsTest::TearDown();
    }

    // The item as the QEL writer of a "0307" export builds it.
    QString Export(int16_t number, const Settings& settings = {})
    {
        // Settings are stored, not passed along, so they stay in force for later calls in the same
        // test. A second Export only has to name the settings that differ.
        Set(settings);
        return mavektest::ExportQelItem(number, true, lastResult);
    }
    bool Import(int16_t number, const QString& hex, const char* version = "0307")
    {
        // A new log for each import lets a test compare LogLines() with the repairs of that one
        // import alone.
        StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
        return mavektest::ImportQelItem(number, hex, version);
    }
    // A text and its end mark.
    static QString Text(const QString& text) { return mavektest::QelTextHex(text) + "FE"; }
    static void Sql(const QString& sql) { g_DB->Execute(sql); }
    static QString Slots()
    {
        return QStringList{Get("ShortMenuFunction1"), Get("ShortMenuFunction2"), Get("ShortMenuFunction3")}.join(' ');
    }
    // Looked up through the translated menu name, so the tests hold no fixed key number.
    static QString ShortMenuKey() { return QString::number(ReturnFuncKeyValue(NLSFmt("Short Menu Key"))); }
    // The last message shown ends with the location text of the failure.
    bool FailedAt(const char* location) const
    {
        // The opening bracket is part of the comparison: "[Item32 ..." does not match a message
        // ending in "[QELItem32 ...", which keeps the two readers of an item apart. Only the last
        // message counts, so reset the sink first where an earlier failure could be mistaken for
        // this one.
        const QStringList shown = shownTexts();
        return !shown.isEmpty() && shown.last().endsWith(QString("[%1]").arg(location));
    }
    static QStringList SelectorRows()
    {
        // Rows are taken in the order the table gives them, without sorting, because the place of
        // a row is the selector position it stands for.
        QStringList ids;
        auto rs = g_DB->OpenRecordset("SELECT * FROM ChannelSelectionTable;");
        for (; !rs->Eof(); rs->MoveNext())
            ids << rs->Field("ChannelID").toString();
        return ids;
    }
    // The rows of the user-defined menu, every column.
    static QStringList MenuRows()
    {
        // Sorted by key, so that a list taken before a refused import can be compared directly
        // with one taken after it.
        QStringList rows;
        auto rs = g_DB->OpenRecordset("SELECT * FROM UserDefinedMenu ORDER BY MenuKey;");
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList v;
            for (int i = 0; i < rs->FieldCount(); ++i)
                v << rs->Field(i).toString();
            rows << v.join('|');
        }
        return rows;
    }
};

// --- Item 30 -------------------------------------------------------------------------

TEST_F(QelMenus, RadioMessagesFollowTheEarliestMap)
{
    // The program's own item of the earliest layout, in every language.
    for (const char* language : {"English", "German", "Portuguese"}) {
        SCOPED_TRACE(language);
        // The count is set to 0 first, so the 124 expected below can only come from the export, in
        // each round of the loop anew.
        Set({{"cboRadioMessageLanguage", language}, {"MaxNumberOfRadioMessages", "0"}});
        const QString built = Export(30);
        ASSERT_TRUE(lastResult);
        EXPECT_EQ(Get("MaxNumberOfRadioMessages"), "124");
        // The item is hex text, two digits a byte, hence the halved size.
        EXPECT_EQ(g_Item30DataSize, built.size() / 2) << "the recorded length";
        EXPECT_EQ(built.count("FE"), 126) << "one end mark per slot";
        // The data version selects the layout Build uses. It goes back to "0104" before the next
        // language, so that each export starts from the same state.
        g_DatabaseVersion = "0101";
        EXPECT_EQ(Build(30), built);
        g_DatabaseVersion = "0104";
    }
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(QelMenus, RadioMessageDecorationAndAnEmptyTable)
{
    // A short map makes the whole item readable: row 4, a slot without a message, then row 5. The
    // slots come out in map order.
    g_RadioMessageMaps[1] = {4, kNoRadioMessage, 5};
    // The two rows cover the decoration characters. A leading '*' and a trailing '-' are each
    // written as a blank (20), ':' is written as itself (3A), and an empty leading character adds
    // no byte.
    Sql("UPDATE UserDefinedRadioMessages SET RMEnglish = 'Scan', RMLeadingChar = '*', RMTrailingChar = ':' "
        "WHERE RMID = 4;");
    Sql("UPDATE UserDefinedRadioMessages SET RMEnglish = 'Scan', RMLeadingChar = '', RMTrailingChar = '-' "
        "WHERE RMID = 5;");
    // The SQL goes past the open recordset, which has to be queried again to show the changed
    // rows.
    g_rsUserDefinedRadioMessages->Requery();
    EXPECT_EQ(Export(30, {{"cboRadioMessageLanguage", "English"}}), "00FE" "205363616E3AFE" "FE" "5363616E20FE");
    // Counted by parts: 00 and an end mark, then blank, four letters, colon and end mark (7), the
    // empty slot's end mark (1), and four letters, blank and end mark (6), 16 bytes in all.
    EXPECT_EQ(g_Item30DataSize, 2 + 7 + 1 + 6);

    // No messages at all: every slot is its end mark.
    LoadRadioMessageMaps();
    // The full map is back in place by now, so every slot refers to a table that no longer has
    // rows. This must count as empty texts, not as a failure.
    Sql("DELETE FROM UserDefinedRadioMessages;");
    g_rsUserDefinedRadioMessages->Requery();
    const QString empty = Export(30);
    ASSERT_TRUE(lastResult) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(empty, "00" + QString("FE").repeated(126));
    // One leading byte and 126 end marks.
    EXPECT_EQ(g_Item30DataSize, 127);
    // The program's own item the same.
    g_DatabaseVersion = "0101";
    EXPECT_EQ(Build(30), empty);
    EXPECT_TRUE(lastResult);
}

TEST_F(QelMenus, AnUnknownLanguageIsSaidOnceAndWritesTheEnglishTexts)
{
    // Two slots with a text are needed here: a message shown per row would then appear twice, and
    // the exact list at the end would not match.
    g_RadioMessageMaps[1] = {4, kNoRadioMessage, 5};
    Sql("UPDATE UserDefinedRadioMessages SET RMEnglish = 'Scan', RMLeadingChar = '*', RMTrailingChar = ':' "
        "WHERE RMID = 4;");
    Sql("UPDATE UserDefinedRadioMessages SET RMEnglish = 'Call', RMLeadingChar = '*', RMTrailingChar = ':' "
        "WHERE RMID = 5;");
    g_rsUserDefinedRadioMessages->Requery();
    EXPECT_EQ(Export(30, {{"cboRadioMessageLanguage", "Klingon"}}), "00FE" + Text(" Scan:") + "FE" + Text(" Call:"));
    // An unknown language does not fail the item; the message is shown and the export goes on.
    EXPECT_TRUE(lastResult);
    EXPECT_EQ(shownTexts(), QStringList{"No such language type. [Item 30]"});
}

TEST_F(QelMenus, AMessageRowBeyondTheTableFailsTheItemUncut)
{
    // Slot one is good and slot two names row 999, so the failure comes after part of the item has
    // been written.
    g_RadioMessageMaps[1] = {4, 999};
    // 55 is a marker. It would be replaced if the failed export still recorded a length.
    g_Item30DataSize = 55;
    const QString built = Export(30);
    EXPECT_FALSE(lastResult);
    EXPECT_TRUE(FailedAt("QELItem30 Transformation Function")) << shownTexts().join('\n').toStdString();
    // 800 bytes is the item's working size. Cutting it to the bytes written belongs to a
    // successful build only.
    EXPECT_EQ(built.size(), 2 * 800) << "not cut";
    EXPECT_EQ(g_Item30DataSize, 55) << "the recorded length stays";
}

// --- Item 31 -------------------------------------------------------------------------

TEST_F(QelMenus, UserMenuInTheProgramsLayoutUnderItsOwnLocation)
{
    const QString built = Export(31);
    ASSERT_TRUE(lastResult);
    EXPECT_EQ(built, Build(31));
    // Two empty items would be equal as well, so the comparison above needs this check to mean
    // something.
    ASSERT_FALSE(built.isEmpty());
    ASSERT_TRUE(Import(31, built));
    // Exporting again after the import shows that no byte of the menu is lost or changed on the
    // way through the table.
    EXPECT_EQ(Export(31), built);

    // An entry running past the item's end: refused, the menu untouched.
    Sql("UPDATE UserDefinedMenu SET MenuString1 = 'CHANGED' WHERE IsFunction = 5;");
    // The changed text marks the menu as it is now, so an import that wrote part of the entry or
    // restored another text would show in the comparison.
    const QStringList before = MenuRows();
    sink().Reset();
    // The entry's length byte 0F claims 15 bytes, but only 8 are left after the count, the length
    // byte included.
    EXPECT_FALSE(Import(31, "01" "0F" "41" "C0" + Text("SEND")));
    EXPECT_TRUE(FailedAt("QELItem31 Transformation Function")) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(MenuRows(), before);
}

// --- Item 32 -------------------------------------------------------------------------

TEST_F(QelMenus, ShortMenuExport)
{
    Sql("UPDATE UserDefinedMenu SET MenuString1 = 'Scan', MenuString2 = NULL WHERE IsFunction = 5;");
    // Checks that the SQL change reaches the function that supplies the short menu's texts.
    // Otherwise the bytes expected below would differ for a reason outside the export.
    ASSERT_EQ(ReturnShortMenuPartString(5, 1), "Scan");
    const Settings single = {
        {"optFunctionKey3", "128"}, {"ShortMenuFunction1", "5"}, {"ShortMenuFunction2", "0"}, {"ShortMenuFunction3", "0"}};
    // 01 is the count and 07 the entry's length, itself included. C5 is code 5 with 80 for the
    // first entry and 40 for the last, since a single entry is both. The text and FE follow.
    EXPECT_EQ(Export(32, single), "0107C55363616EFE");
    EXPECT_TRUE(lastResult);

    // The first entry's flag on 7, the last one's on 9; an empty slot skipped.
    const QString two = Export(32, {{"ShortMenuFunction1", "0"}, {"ShortMenuFunction2", "7"}, {"ShortMenuFunction3", "9"}});
    ASSERT_TRUE(lastResult);
    EXPECT_EQ(two.left(2), "02");
    EXPECT_EQ(two.mid(4, 2), "87");
    // The two halves of the length byte are the lengths of the two text parts, and their sum leads
    // to the next entry. With 07 the second entry would start at byte 1 + 7 = 8 and its code stand
    // at byte 9, hex digit 18, which is 2 * 8 + 2.
    const int second = 1 + (two.mid(2, 2).toInt(nullptr, 16) & 0x0F) + (two.mid(2, 2).toInt(nullptr, 16) >> 4);
    EXPECT_EQ(two.mid(2 * second + 2, 2), "49");

    // Function key 3 without the short menu, or no function: an empty item.
    EXPECT_EQ(Export(32, {{"optFunctionKey3", "0"}}), "");
    EXPECT_TRUE(lastResult);
    // ShortMenuFunction1 is still "0" from the export of two entries, so with the other two
    // cleared here no function is left.
    EXPECT_EQ(Export(32, {{"optFunctionKey3", "128"}, {"ShortMenuFunction2", "0"}, {"ShortMenuFunction3", "0"}}), "");
    EXPECT_TRUE(lastResult);
    // A setting that is no number fails the item.
    Export(32, {{"optFunctionKey3", "X"}});
    EXPECT_FALSE(lastResult);
    EXPECT_TRUE(FailedAt("QELItem32 Transformation Function")) << shownTexts().join('\n').toStdString();
}

TEST_F(QelMenus, ShortMenuImportCompactsTheCodes)
{
    // An entry of the code given with the two-letter text "AB".
    const auto entry = [](int code, int flags) {
        // Length 5 covers the length byte, the code, two letters and the end mark. For example,
        // entry(7, 0x40) gives 05 47 41 42 FE.
        return QString("%1%2").arg(5, 2, 16, QChar('0')).arg(code | flags, 2, 16, QChar('0')).toUpper() + Text("AB");
    };
    // Codes of 0 are dropped and the rest move up, so "0 5 7" is stored as "5 7 0". In the last
    // case 87 gives two part lengths: 7 for length byte, code, SEND and end mark, and 8 for
    // SELCALL with its end mark.
    const struct {
        const char* name;
        QString item;
        const char* codes;
        bool key; // function key 3 gets the short menu
    } cases[] = {
        {"one", "0107C5" + Text("Scan"), "5 0 0", true},
        {"none", "00", "0 0 0", false},
        {"0 5 7", "03" + entry(0, 0x80) + entry(5, 0) + entry(7, 0x40), "5 7 0", true},
        {"0 0 7", "03" + entry(0, 0x80) + entry(0, 0) + entry(7, 0x40), "7 0 0", true},
        {"5 0 7", "03" + entry(5, 0x80) + entry(0, 0) + entry(7, 0x40), "5 7 0", true},
        {"all empty", "02" + entry(0, 0x80) + entry(0, 0x40), "0 0 0", false},
        {"with a second text", "01" "87" "C3" + Text("SEND") + Text("SELCALL"), "3 0 0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The slots start at 9, so a slot the import should clear but leaves alone is seen as well
        // as a wrong code.
        Set({{"ShortMenuFunction1", "9"}, {"ShortMenuFunction2", "9"}, {"ShortMenuFunction3", "9"},
             {"cboFuncKey3Short", "0"}, {"optFunctionKey3", "0"}});
        ASSERT_TRUE(Import(32, c.item)) << shownTexts().join('\n').toStdString();
        EXPECT_EQ(Slots(), c.codes);
        // The key is assigned only when a code is left after compacting; entries that are all
        // empty leave it at "0".
        EXPECT_EQ(Get("cboFuncKey3Short"), c.key ? ShortMenuKey() : "0");
        EXPECT_EQ(Get("optFunctionKey3"), "0") << "not set by the item";
    }
    // If the short menu's key were "0", the check of the key inside the loop could not tell set
    // from unset.
    EXPECT_NE(ShortMenuKey(), "0");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

// The program's own item 32 reads its entries the same way.
TEST_F(QelMenus, MalformedShortMenusAreRefusedUntouched)
{
    // Each item breaks off or contradicts itself at a different step of the reading. Four entries
    // are too many because there are three slots to store them in.
    const char* const items[] = {
        "",                       // not even the count
        "04",                     // four entries
        "01",                     // the entry missing
        "0107",                   // its code missing
        "010FC55363616EFE",       // longer than the item
        "0100C5",                 // too short to hold its code and end mark
        "0207C55363616EFE",       // the second entry missing
    };
    for (const char* hex : items) {
        SCOPED_TRACE(hex);
        Set({{"ShortMenuFunction1", "9"}, {"ShortMenuFunction2", "9"}, {"ShortMenuFunction3", "9"},
             {"cboFuncKey3Short", "0"}});
        sink().Reset();
        EXPECT_FALSE(Import(32, hex));
        EXPECT_TRUE(FailedAt("QELItem32 Transformation Function")) << shownTexts().join('\n').toStdString();
        // The same bytes go through the program's own reader, with the slots still at 9, so both
        // readers are held to the same refusals.
        EXPECT_FALSE(Read(32, hex));
        EXPECT_TRUE(FailedAt("Item32 Transformation Function")) << shownTexts().join('\n').toStdString();
        // One message per reader: a failure is reported once, not again by each level it passes
        // through.
        EXPECT_EQ(shownTexts().size(), 2);
        EXPECT_EQ(Slots(), "9 9 9");
        EXPECT_EQ(Get("cboFuncKey3Short"), "0");
    }
}

// --- Item 33 -------------------------------------------------------------------------

TEST_F(QelMenus, DtmfEmergencyBothWays)
{
    // Channel 300 is replaced by a row of known content, whether or not the default data has one.
    Sql("DELETE FROM ChannelTable WHERE ChanID = 300;");
    g_rsChannel->Requery();
    AddRow(g_rsChannel, {{"ChanID", 300}, {"TxFreq", "155.0125"}});
    // The identity pools are filled anew from the tables, so that the import below finds channel
    // 300 and takes it without a repair.
    InitAllIdentArrays();
    const QString built = Export(33, {{"txtDTMFEmergencyChannel", "300"}, {"chkDoubleKeypressActivation", "1"},
                                      {"txtDTMFRetries", "7"}, {"txtDTMFRetryInterval", "25"}});
    ASSERT_TRUE(lastResult);
    // 300 is 256 + 44: the 256 is bit 5 of the first byte (20) and 44 is the second byte, 2C. 40 +
    // 20 + 7 makes 67, and 19 is the interval of 25.
    EXPECT_EQ(built, "672C19"); // bit 5: channel bit 8; bit 6: double key press; 7 retries
    EXPECT_EQ(Export(33, {{"txtDTMFEmergencyChannel", NLSFmt("NONE")}, {"chkDoubleKeypressActivation", "0"},
                          {"txtDTMFRetries", "3"}, {"txtDTMFRetryInterval", "5"}}),
              "030005");

    // Retries are the low five bits of the first byte, so 1B reads as 27 and is replaced by 3. In
    // 21FF05 bit 5 and FF make channel 511, which is replaced by NONE while the other values are
    // kept.
    const struct {
        const char* hex;
        const char* channel;
        const char* doubleKey;
        const char* retries;
        const char* interval;
        QStringList log;
    } cases[] = {
        {"672C19", "300", "1", "7", "25", {}},
        {"0000FF", "NONE", "0", "0", "255", {}}, // channel 0: none, without a check
        {"1B000C", "NONE", "0", "3", "5",
         {Line("DTMF Emergency Retries", "27", "3"), Line("DTMF Emergency Retry Interval", "12", "5")}},
        {"21FF05", "NONE", "0", "1", "5", {Line("DTMF Emergency Channel", "511", "NONE")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        // "X" is no value the import could give, so each setting is shown to be written in every
        // case.
        Set({{"txtDTMFEmergencyChannel", "X"}, {"chkDoubleKeypressActivation", "X"}, {"txtDTMFRetries", "X"},
             {"txtDTMFRetryInterval", "X"}});
        ASSERT_TRUE(Import(33, c.hex));
        EXPECT_EQ(Get("txtDTMFEmergencyChannel"), c.channel);
        EXPECT_EQ(Get("chkDoubleKeypressActivation"), c.doubleKey);
        EXPECT_EQ(Get("txtDTMFRetries"), c.retries);
        EXPECT_EQ(Get("txtDTMFRetryInterval"), c.interval);
        EXPECT_EQ(LogLines(), c.log);
    }

    // Two bytes of three: refused, nothing stored.
    Set({{"txtDTMFEmergencyChannel", "300"}, {"txtDTMFRetries", "7"}});
    sink().Reset();
    // The first byte alone would give 27 retries, repaired to 3. The 7 that stays shows that
    // nothing is stored before the length is known to be right.
    EXPECT_FALSE(Import(33, "1B00"));
    EXPECT_TRUE(FailedAt("QELItem33 Transformation Function")) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(Get("txtDTMFEmergencyChannel"), "300");
    EXPECT_EQ(Get("txtDTMFRetries"), "7");
}

// --- Item 34 -------------------------------------------------------------------------

TEST_F(QelMenus, ChannelSelectorBothWays)
{
    Sql("DELETE FROM ChannelSelectionTable;");
    g_rsChannelSelection->Requery();
    // Sixteen positions of two bytes each are 64 hex digits, and an unused position is 0.
    EXPECT_EQ(Export(34), QString(64, '0'));
    EXPECT_TRUE(lastResult);
    // The identities are not in ascending order, which shows that the export keeps the table's
    // order.
    for (int id : {300, 7, 509})
        AddRow(g_rsChannelSelection, {{"ChannelID", id}});
    const QString built = Export(34);
    EXPECT_EQ(built, "012C000701FD" + QString(52, '0'));

    Sql("DELETE FROM ChannelSelectionTable;");
    g_rsChannelSelection->Requery();
    // Three channels, twelve empty positions and 16 in the last one, 64 digits together.
    ASSERT_TRUE(Import(34, "012C000701FD" + QString(48, '0') + "0010"));
    QStringList expected = {"300", "7", "509"};
    while (expected.size() < 15)
        expected << "0";
    // Empty positions are stored as rows of 0. Without them the last channel would move up to
    // position four.
    expected << "16";
    EXPECT_EQ(SelectorRows(), expected);

    // Fewer than sixteen positions: refused, no row added.
    sink().Reset();
    EXPECT_FALSE(Import(34, "012C000701FD"));
    EXPECT_TRUE(FailedAt("QELItem34 Transformation Function")) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(SelectorRows(), expected);
}

// --- The runs' gates -----------------------------------------------------------------

class QelMenusRuns : public QelMenus {
protected:
    // The items an export writes, by number.
    QList<int> ExportedItems()
    {
        const QString path = folder + "/gates.qps";
        // A file left by the case before must not be read as the result of this export.
        QFile::remove(path);
        // The export flag is global and is set only for the run itself.
        g_QELExport = true;
        MapDataToQelFile(path);
        g_QELExport = false;
        EXPECT_FALSE(g_ErrorLogged) << g_LastError.toStdString() << shownTexts().join('|').toStdString();
        QStringList lines = QString::fromLatin1(kvtest::ReadFile(path)).split("\r\n");
        // The items start after the line "---"; what stands before it is heading text and would be
        // misread as item numbers.
        lines = lines.mid(lines.indexOf("---") + 1);
        QList<int> items;
        // A line begins with its item number in two hex digits, 1E for item 30. An item can take
        // several lines, so each number is kept once, in file order.
        for (const QString& line : lines)
            if (line.size() >= 2 && !items.contains(line.left(2).toInt(nullptr, 16)))
                items << line.left(2).toInt(nullptr, 16);
        return items;
    }
    // A QEL file of item 0 of the version given and the items given.
    QString File(const char* version, const QList<std::pair<int16_t, QString>>& items)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // Item 0 comes first because it carries the version, which decides how the items after it
        // are read.
        FormatDataToFile(mavektest::QelTextHex(QString("QEL-H2610%1ABCD").arg(version)), 0, buffer);
        for (const auto& [number, hex] : items)
            FormatDataToFile(hex, number, buffer);
        const QString path = folder + "/import.qps";
        kvtest::WriteFile(path, buffer.data());
        return path;
    }
};

// (An export below "0302" is not shown here: the timers item of those
// versions has no room for the bytes every export writes.)
TEST_F(QelMenusRuns, TheExportGatesOfItems30To34)
{
    const QList<int> all = {30, 31, 32, 33, 34};
    // Each case changes one gate. Models 14, 1, 4 and 9 drop items 31 and 32, function key 3
    // without the short menu drops 32 alone, and version "0500" drops 33 and 34, which "0499"
    // still writes.
    const struct {
        int model;
        const char* key3;
        const char* version;
        QList<int> written;
    } cases[] = {
        {16, "128", "0307", all},
        {14, "128", "0307", {30, 33, 34}},
        {1, "128", "0307", {30, 33, 34}},
        {4, "128", "0307", {30, 33, 34}},
        {9, "128", "0307", {30, 33, 34}},
        {15, "0", "0307", {30, 31, 33, 34}},
        {16, "128", "0302", all},
        {16, "128", "0499", all},
        {16, "128", "0500", {30, 31, 32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << " " << c.key3 << " " << c.version);
        g_RadioModel = c.model;
        g_QELVersion = c.version;
        Set({{"optFunctionKey3", c.key3}});
        // ExportedItems checks this flag, so an error of an earlier case must not carry over.
        g_ErrorLogged = false;
        QList<int> written;
        for (int n : ExportedItems())
            if (n >= 30 && n <= 34)
                written << n;
        EXPECT_EQ(written, c.written);
    }
}

TEST_F(QelMenusRuns, ItemsFromTheVersion302OnAreImportedAndItem30Never)
{
    const QString selector = "012C" + QString(60, '0');
    for (const char* version : {"0301", "0302"}) {
        SCOPED_TRACE(version);
        // Versions are four digits, so comparing them as text gives the order of their numbers.
        const bool read = QString(version) >= "0302";
        // Item 30 holds a text that fits no full message table; the import has to succeed with it
        // in the file.
        ASSERT_TRUE(mavektest::ImportQelFile(File(version, {{30, "00FE" + Text("JUNK")}, {33, "672C19"}, {34, selector}})))
            << shownTexts().join('\n').toStdString();
        // 672C19 holds 7 retries and an interval of 25; 3 and 5 are the defaults that stay when
        // the item is passed over.
        EXPECT_EQ(Get("txtDTMFRetries"), read ? "7" : "3");
        EXPECT_EQ(Get("txtDTMFRetryInterval"), read ? "25" : "5");
        // An item not imported keeps its default, the selector's sixteen
        // positions (all 0 in the default data) among them.
        ASSERT_EQ(SelectorRows().size(), 16);
        EXPECT_EQ(SelectorRows().first(), read ? "300" : "0");
    }
}

} // namespace
