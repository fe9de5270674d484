// The QEL channel items: the conventional channels (item 32) and the
// trunked channel blocks (item 42) in the earlier application's layouts,
// their rasters, half-step marks, tone codes and the blocks a QEL file
// cannot hold; the fleet structure (items 37/50) and fleet numbering
// (item 46), the network identity and short data messages (items 38/51),
// the network name (item 48) and the power-up lines and power reduction
// (items 39/52), the five-digit lookup (item 41) and the group addresses
// with their scan lists (item 49) of the network.
#include "RalunTestSupport.h"

#include "common/clsItem.h"
#include "data/DataFunc.h"
#include "file/Networks.h"
#include "func/LinkState.h"
#include "file/RunServices.h"
#include "platform/Dao.h"
#include "qel/QelItems.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"

#include <QVariant>

#include <cstring>
#include <utility>
#include <vector>

using namespace ralun;

namespace {

using Values = std::vector<std::pair<const char*, const char*>>;

// Fixture for tests that push QEL items through their transforms in both directions. A test fills
// the working copy's tables, calls write() and compares the hex text, then empties the tables,
// calls read() and compares the rows. Direction, file version, band and radio model travel in
// globals, so a value set in one step stays in force for the later calls of the same test, and
// tests that change the version must set it again before expecting another layout.
class QelChannels : public raluntest::RalunTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, and the working copy must exist before InitialiseSystems. A
        // fatal assertion in SetUp keeps the test body from running, so a failed start shows its
        // messages here and not as a string of odd mismatches later.
        RalunTest::SetUp();
        g_FactoryMode = false;
        freshWorkingCopy();
        InitialiseSystems();
        ASSERT_FALSE(g_ShuttingDown) << shownTexts().join('\n').toStdString();
        // The common starting point: export direction, version 0211 and trunked channels 1 to 1023
        // for system 1. The upper limit matters to the block tests, where the last block comes
        // back with 1023 as its stop channel.
        g_RadioModel = 19;
        g_QELVersion = QStringLiteral("0211");
        g_QELExport = true;
        g_DatabaseVersionLow = 0;
        g_LowestTrunkedChannel[1] = 1;
        g_HighestTrunkedChannel[1] = 1023;
        emptyTables();
        // Messages and log are cleared last, so that anything reported during start-up or table
        // deletion is not counted by tests that expect an exact number of texts or an empty log.
        sink().Reset();
        g_ErrorLog.clear();
        g_ErrorLogged = false;
    }
    void TearDown() override
    {
        // Both direction flags are dropped before the run services are reset and the base class
        // tears down, so no import or export state reaches the next test.
        g_QELImport = false;
        g_QELExport = false;
        ResetRunServices();
        RalunTest::TearDown();
    }
    static void emptyTables()
    {
        // Deletes the data of system 1 along with the ident arrays. The shared recordsets stay
        // open across this, so they are queried again below; otherwise they would still present
        // the rows they had loaded before the deletion.
        DeleteDatabaseTables(false, false, false, 1);
        DeleteIdentArrays(false);
        g_rsConventionalChannels->Requery();
        g_rsTrunkedChannelBlocks->Requery();
        g_rsFleetStructGrid->Requery();
        g_rsNetworkIDCode->Requery();
        g_rsSDM->Requery();
        g_rsLookup->Requery();
        g_rsGroupGrid->Requery();
        g_rsSelectiveScan->Requery();
    }
    static void addRow(plat::dao::Recordset& rs, const Values& defaults, const Values& values)
    {
        // Defaults and values go into the same pending record, defaults first. A field named in
        // both lists therefore ends with the value of the test: with TxDev 3 as default and 0 in
        // the values, the stored row has 0. Nothing reaches the table before Update.
        rs.AddNew();
        for (const auto& [field, value] : defaults)
            rs.SetField(field, value);
        for (const auto& [field, value] : values)
            rs.SetField(field, value);
        rs.Update();
    }
    static void addChannel(int access, const Values& values)
    {
        // The access number is both a field of the row and the index into g_AccessNumbers.
        // QByteArray owns the digits and must live until addRow returns, because Values holds bare
        // pointers.
        const QByteArray number = QByteArray::number(access);
        addRow(*g_rsConventionalChannels,
               {{"AccessNumber", number.constData()}, {"RxFreq", "0"}, {"TxFreq", "0"}, {"TxDev", "3"},
                {"PowerLevel", "3"}, {"Squelch", "0"}, {"CTCSSRx", "NONE"}, {"CTCSSTx", "NONE"}},
               values);
        // The row is added behind the application's back, so the mark for a number in use has to
        // be set by hand. The import is expected to leave the same -1.
        g_AccessNumbers[1][static_cast<size_t>(access)] = -1;
    }
    static void addBlock(const Values& values)
    {
        addRow(*g_rsTrunkedChannelBlocks,
               {{"ChanStart", "1"}, {"ChanStop", "1023"}, {"Spacing", "12.5"}, {"RxFreq", "0"}, {"TxFreq", "0"},
                {"TxDev", "3"}, {"PowerLevel", "3"}, {"CTCSSRx", "NONE"}, {"CTCSSTx", "NONE"}},
               values);
    }
    // The item as the writer builds it: item 32 from one zero record, item
    // 42 from none.
    static QString write(int16_t number, bool expected = true, int16_t transform = 0)
    {
        app::clsItem item;
        item.InitialiseItem(number);
        if (number == 32 || number == 39)
            item.CreateItem();
        // A transform of 0 means the item's own number. Items 50, 51 and 52 pass 37, 38 and 39
        // instead, since they share those transforms while the item itself keeps its newer number.
        const TransformFn fn = FindQelTransform(transform ? transform : number);
        EXPECT_TRUE(fn) << number;
        // EXPECT_TRUE does not end the function, so this test keeps a missing transform from being
        // called. The result is compared with the expected one because some tests want the export
        // to fail.
        if (fn) {
            EXPECT_EQ(fn(item, true), expected) << number;
        }
        return item.strItem();
    }
    static bool read(int16_t number, const QString& hex, int16_t transform = 0)
    {
        // The flags must agree with the false passed to the transform, which selects reading. They
        // are put back before returning, so a test can call write() straight after read() without
        // setting anything.
        g_QELExport = false;
        g_QELImport = true;
        app::clsItem item;
        item.InitialiseItem(number);
        item.setStrItem(hex);
        const TransformFn fn = FindQelTransform(transform ? transform : number);
        // An item without a transform counts as a failed read, not as a crash.
        const bool ok = fn && fn(item, false);
        g_QELImport = false;
        g_QELExport = true;
        return ok;
    }
    static QStringList rowsOf(const char* table, const char* fields)
    {
        // A snapshot of its own shows what is stored in the table, whatever position the shared
        // recordsets have. Ordering by rowid gives the rows in the order they were added, which
        // the list comparisons rely on.
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT %1 FROM System1%2 ORDER BY rowid").arg(fields, table),
                                      plat::dao::Snapshot);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList row;
            // Fields are joined with a bar in the order of the SELECT list; a null field appears
            // as an empty string between two bars.
            for (int k = 0; k < rs->FieldCount(); ++k)
                row << rs->Field(k).toString();
            out << row.join('|');
        }
        return out;
    }
    // Log entries end in CR LF, so the empty part after the last one is skipped and the list size
    // equals the number of entries.
    static QStringList logLines() { return g_ErrorLog.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }
};

// A conventional slot has 10 bytes, hence 20 hex digits. Slot k belongs to access number 101 + k:
// channel 101 is slot 0 and channel 110 is slot 9.
QString slot(const QString& item, int k) { return item.mid(20 * k, 20); }

// --- Item 32 ----------------------------------------------------------------

TEST_F(QelChannels, ConventionalSlotsEmptyAndOnTheirRasters)
{
    // Ten slots of 20 digits are written even when the table has no channel. An unused slot is not
    // all zeros, and reading it back must not create a row.
    QString hex = write(32);
    ASSERT_EQ(hex.size(), 200);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(slot(hex, k), "00000000040000000000") << k;
    ASSERT_TRUE(read(32, hex));
    EXPECT_TRUE(rowsOf("ConventionalChannels", "AccessNumber").isEmpty());

    // One channel per case, exported and imported again. rxBack and txBack are separate from rx
    // and tx because an older version loses part of the frequency on the way.
    struct Case {
        int16_t band;
        const char* version;
        const char *rx, *tx;
        int16_t flags;      // g_DatabaseVersionLow
        const char* bytes;  // the slot
        const char *rxBack, *txBack;
    };
    const Case cases[] = {
        // Both on the 6.25 kHz raster, the transmit number with bit 16.
        {6, "0211", "450.0125", "450.0125", 0, "FD121942D3277F00007F", "450.0125", "450.0125"},
        // 2.5 kHz above the 5 kHz raster: the plus-2.5 kHz flags, counted
        // in whole hertz on the way back.
        {2, "0211", "150.0075", "150.0075", 0, "64797531033F" "7F00007F", "150.0075", "150.0075"},
        {2, "0211", "150.0025", "0", 0, "647800000337" "7F00007F", "150.0025", "0"},
        // Older files have no flag: the frequency comes back 2.5 kHz low.
        {2, "0203", "150.0025", "0", 0, "647800000327" "7F00007F", "150", "0"},
        // Database version flags 5 or 8 and band 1 clear the option flag.
        {6, "0211", "450.0125", "0", 5, "FD1200008307" "7F00007F", "450.0125", "0"},
        {1, "0211", "70", "0", 0, "392000008307" "7F00007F", "70", "0"},
    };
    // The transmit number can be traced in digits 4 to 7 of the slot. 450.0125 MHz in steps of
    // 6.25 kHz is 72002, or 0x11942; the word holds 1942 and the leading 1 is bit 16, kept
    // elsewhere. 150.0075 MHz is taken as 150.005 MHz plus 2.5 kHz: 30001 steps of 5 kHz, or
    // 0x7531, with the rest left to a flag.
    for (const Case& c : cases) {
        emptyTables();
        g_BandIndex = c.band;
        g_QELVersion = QString::fromLatin1(c.version);
        g_DatabaseVersionLow = c.flags;
        addChannel(101, {{"RxFreq", c.rx}, {"TxFreq", c.tx}, {"Squelch", "1"}});
        hex = write(32);
        EXPECT_EQ(slot(hex, 0), QString::fromLatin1(c.bytes)) << c.rx << " " << c.version;
        // Without this the exported row would still be there and the comparison could pass or fail
        // for the wrong reason.
        emptyTables();
        ASSERT_TRUE(read(32, hex));
        EXPECT_EQ(rowsOf("ConventionalChannels", "AccessNumber, RxFreq, TxFreq, TxDev, PowerLevel, Squelch"),
                  QStringList{QStringLiteral("101|%1|%2|3|3|1").arg(c.rxBack, c.txBack)})
            << c.rx << " " << c.version;
        EXPECT_EQ(g_AccessNumbers[1][101], -1);
    }
    // Checked after the whole loop: none of the cases, the lossy one included, may log a repair or
    // show a message.
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(QelChannels, ConventionalToneCodesOfTheQelTables)
{
    g_BandIndex = 6;
    addChannel(101, {{"CTCSSRx", "C100.0"}, {"CTCSSTx", "C100.0"}});
    addChannel(110, {{"CTCSSRx", "NONE"}, {"CTCSSTx", "D023"}});
    const QString hex = write(32);
    // The last four bytes of a slot are two words, transmit first and receive second. C100.0 gives
    // 000C in both. With no tone on either side they are 7F00 and 007F, as in the raster cases
    // above.
    EXPECT_EQ(slot(hex, 0).mid(12), "000C000C");
    // The DCS code D023 needs more than the transmit word: the upper byte of the receive word
    // changes from 00 to 13, while its lower byte keeps the 7F of a receive tone set to NONE.
    EXPECT_EQ(slot(hex, 9).mid(12), "F638137F");
    emptyTables();
    ASSERT_TRUE(read(32, hex));
    EXPECT_EQ(rowsOf("ConventionalChannels", "AccessNumber, CTCSSRx, CTCSSTx"),
              (QStringList{"101|C100.0|C100.0", "110|NONE|D023"}));
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();

    // Codes the tables lack: NONE with one line each.
    emptyTables();
    QString item = QString(200, QLatin1Char('0'));
    // Puts a used slot with unknown codes in front of nine zero slots. The transmit word 7F77 is
    // 32631 and the receive word 007E is 126, the numbers the log lines must quote. The receive
    // line comes first although its word is stored second.
    item.replace(0, 20, "0000000003037F77007E");
    ASSERT_TRUE(read(32, item));
    EXPECT_EQ(rowsOf("ConventionalChannels", "CTCSSRx, CTCSSTx"), QStringList{"NONE|NONE"});
    EXPECT_EQ(logLines(), (QStringList{"The Field: CTCSS Rx has invalid data: 126 It was set to: NONE",
                                       "The Field: CTCSS Tx has invalid data: 32631 It was set to: NONE"}));
}

TEST_F(QelChannels, AConventionalFrequencyOffEveryRasterFailsTheExport)
{
    // 450.0025 MHz lies 2.5 kHz above a 5 kHz step, which band 2 accepts for 150.0025 MHz through
    // its flag. In band 6 the same offset has to stop the export with one message that names the
    // frequency, not be rounded.
    g_BandIndex = 6;
    addChannel(101, {{"RxFreq", "450.0025"}});
    write(32, false);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("450.0025")) << shownTexts()[0].toStdString();
    EXPECT_TRUE(shownTexts()[0].endsWith("[QELItem 32 Transformation Function]")) << shownTexts()[0].toStdString();
}

// --- Item 42 ----------------------------------------------------------------

TEST_F(QelChannels, ChannelBlocksBothWays)
{
    struct Case {
        int16_t band;
        const char* code; // the band's code, as the band item gives it with its index
        const char *spacing, *rx, *tx, *power;
        const char* bytes; // bytes 0 to 12
    };
    const Case cases[] = {
        {8, "K6", "12.5", "851.0125", "806.0125", "3", "0001F7B2F7C20201F72313E202"},
        {2, "B1", "7.5", "150.0075", "155.0025", "2",
         "0001647979180"
         "10E06237531"
         "81"},
        {1, "A4", "25", "72.5", "72.5", "1", "01913AB02D500400C5102D5004"},
    };
    // Export, import and a second export. The last step shows that the row built by the import
    // holds enough to produce the identical record again.
    for (const Case& c : cases) {
        emptyTables();
        g_BandIndex = c.band;
        g_BandCode = QString::fromLatin1(c.code);
        addBlock({{"ChanStart", c.band == 1 ? "401" : "1"}, {"Spacing", c.spacing}, {"RxFreq", c.rx},
                  {"TxFreq", c.tx}, {"PowerLevel", c.power}, {"TxDev", c.band == 1 ? "0" : "3"}});
        // Zeroed before the export so that the count checked below is that of this one record.
        g_DynamicBytes = 0;
        const QString hex = write(42);
        // A record has 17 bytes: 13 for the block and 4 for the tones, here 7F00007F for NONE on
        // both sides. It opens with the start channel, so 0191 in the band 1 case is 401.
        ASSERT_EQ(hex.size(), 34) << c.rx;
        EXPECT_EQ(hex.left(26), QString::fromLatin1(c.bytes)) << c.rx;
        EXPECT_EQ(hex.mid(26), "7F00007F") << c.rx;
        EXPECT_EQ(g_DynamicBytes, 17);
        emptyTables();
        ASSERT_TRUE(read(42, hex)) << c.rx << " " << shownTexts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(rowsOf("TrunkedChannelblocks", "ChanStart, ChanStop, Spacing, RxFreq, TxFreq, PowerLevel"),
                  QStringList{QStringLiteral("%1|1023|%2|%3|%4|%5")
                                  .arg(c.band == 1 ? "401" : "1", c.spacing, c.rx, c.tx, c.power)});
        EXPECT_EQ(write(42), hex) << c.rx;
    }
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();

    // An empty table: no record, nothing counted.
    emptyTables();
    g_DynamicBytes = 0;
    EXPECT_EQ(write(42), "");
    EXPECT_EQ(g_DynamicBytes, 0);
}

TEST_F(QelChannels, ChannelBlockStopsTonesAndOlderRecords)
{
    g_BandIndex = 8;
    // Both rows are stored with the default stop of 1023, so the first one overlaps the second
    // until the item has been through export and import.
    addBlock({{"ChanStart", "1"}, {"RxFreq", "851.0125"}, {"TxFreq", "806.0125"}, {"CTCSSRx", "C100.0"},
              {"CTCSSTx", "C100.0"}});
    addBlock({{"ChanStart", "301"}, {"RxFreq", "852.0125"}, {"TxFreq", "807.0125"}});
    const QString hex = write(42);
    ASSERT_EQ(hex.size(), 68);
    EXPECT_EQ(hex.mid(26, 8), "000C000C");
    // Bit 04 of byte 8 marks the last block. The same 851.0125 MHz block gives F7 there when it
    // stands alone in the test above, and F3 here because another follows.
    EXPECT_EQ(hex.mid(16, 2), "F3"); // the first block is not the last
    emptyTables();
    ASSERT_TRUE(read(42, hex));
    // A stop channel is derived from the start of the next block: 301 - 1 = 300. The last block
    // runs to the highest trunked channel, 1023.
    EXPECT_EQ(rowsOf("TrunkedChannelblocks", "ChanStart, ChanStop, CTCSSRx, CTCSSTx"),
              (QStringList{"1|300|C100.0|C100.0", "301|1023|NONE|NONE"}));

    // Before version 0209 the records have 13 bytes and no tones.
    g_QELVersion = QStringLiteral("0208");
    const QString older = write(42);
    // The older item is the newer one without its tone bytes: digits 0 to 25 of the first record,
    // then 34 to 59, which are the first 13 bytes of the second. Reading it gives NONE for the
    // tones, as the record says nothing about them.
    EXPECT_EQ(older, hex.left(26) + hex.mid(34, 26));
    emptyTables();
    ASSERT_TRUE(read(42, older));
    EXPECT_EQ(rowsOf("TrunkedChannelblocks", "ChanStart, ChanStop, CTCSSRx, CTCSSTx"),
              (QStringList{"1|300|NONE|NONE", "301|1023|NONE|NONE"}));
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
}

TEST_F(QelChannels, ABlockAQelFileCannotHoldFailsTheExport)
{
    struct Case {
        const char *spacing, *rx, *txTone, *shown;
    };
    // The first pair is on the 5 kHz raster alone: 451.005 MHz is 90201 steps of 5 kHz but 72160.8
    // steps of 6.25 kHz. The second is on the 6.25 kHz raster, so only its tone can be at fault.
    const Case cases[] = {
        // 6.25 kHz on the 5 kHz receive raster would come back as 7.5 kHz.
        {"6.25", "451.005", "NONE", "a channel spacing of 6.25 kHz on a 5 kHz raster"},
        // The item carries no DCS code.
        {"12.5", "451.0125", "D023", "the transmit code D023"},
    };
    g_BandIndex = 6;
    for (const Case& c : cases) {
        emptyTables();
        sink().Reset();
        addBlock({{"ChanStart", "17"}, {"Spacing", c.spacing}, {"RxFreq", c.rx}, {"TxFreq", c.rx},
                  {"CTCSSTx", c.txTone}});
        // The export must be refused with a single message that names the block by its start
        // channel and gives the reason, so that the user can find the row.
        write(42, false);
        ASSERT_EQ(shownTexts().size(), 1) << c.spacing;
        EXPECT_TRUE(shownTexts()[0].contains("channel block starting at channel 17")) << shownTexts()[0].toStdString();
        EXPECT_TRUE(shownTexts()[0].contains(c.shown)) << shownTexts()[0].toStdString();
        EXPECT_TRUE(shownTexts()[0].endsWith("[QELItem42 Transformation Function]"));
    }
}

// --- Items 37/50 and 46 ---------------------------------------------------

TEST_F(QelChannels, FleetStructureAndFleetNumbering)
{
    // The dialling scheme decides which of the two items carries the fleet table: item 50 under
    // CPSX, item 46 under MPT 1343. The other one is then written empty or as zeros.
    auto scheme = [](const char* name) {
        plat::dao::Recordset& rs = *g_rsNonGridData;
        rs.Edit();
        rs.SetField("DiallingScheme", QString::fromLatin1(name));
        rs.Update();
    };
    auto structure = [] {
        g_rsFleetStructGrid->Requery();
        return rowsOf("FleetStructGridTable", "StartPrefix, StopPrefix, LMS_L, LMS_M, LMS_S, ANN_FPP, ANN_MEP");
    };
    // Under CPSX an empty structure is an item without records (QEL item
    // 50 from version 0201 on).
    scheme("CPSX");
    g_DynamicBytes = 0;
    EXPECT_EQ(write(50, true, 37), "");
    EXPECT_EQ(g_DynamicBytes, 0);

    addRow(*g_rsFleetStructGrid, {}, {{"StartPrefix", "0"}, {"StopPrefix", "127"}, {"LMS_L", "3"}, {"LMS_M", "5"},
                                      {"LMS_S", "10"}, {"ANN_FPP", "4"}, {"ANN_MEP", "2"}});
    // One byte for each prefix, 00 and 7F for 0 and 127, then LMS_L 3 and LMS_M 5 packed as the
    // two halves of 35, and LMS_S 10 as 0A.
    EXPECT_EQ(write(50, true, 37), "007F350A");
    EXPECT_EQ(g_DynamicBytes, 4);
    EXPECT_EQ(write(46), "000000");
    emptyTables();
    g_rsFleetStructGrid->Requery();
    ASSERT_TRUE(read(50, "007F350A", 37)) << shownTexts().join('\n').toStdString();
    // The ANN values 4 and 2 have no place in this item, so they come back as 0.
    EXPECT_EQ(structure(), QStringList{"0|127|3|5|10|0|0"});

    scheme("MPT 1343");
    EXPECT_EQ(write(50, true, 37), ""); // not under CPSX
    emptyTables();
    addRow(*g_rsFleetStructGrid, {}, {{"StartPrefix", "0"}, {"StopPrefix", "99"}, {"ANN_FPP", "4"}, {"ANN_MEP", "2"},
                                      {"LMS_L", "0"}, {"LMS_M", "0"}, {"LMS_S", "0"}});
    g_DynamicBytes = 0;
    // 00 and 63 are the prefixes 0 and 99; ANN_FPP 4 and ANN_MEP 2 share the byte 42. In this
    // direction it is the LMS values that are not carried.
    EXPECT_EQ(write(46), "006342");
    EXPECT_EQ(g_DynamicBytes, 3);
    emptyTables();
    ASSERT_TRUE(read(46, "006342"));
    EXPECT_EQ(structure(), QStringList{"0|99|0|0|0|4|2"});
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();

    // A failure names the QEL item.
    emptyTables();
    scheme("CPSX");
    // A stop prefix that is no number makes the export fail with a conversion error. The message
    // names the transform, 37, even though the item being written is number 50.
    addRow(*g_rsFleetStructGrid, {}, {{"StartPrefix", "0"}, {"StopPrefix", "x"}});
    write(50, false, 37);
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_EQ(shownTexts().back(), "Error: 13 Type mismatch [QELItem37 Transformation Function]");
}

// --- Items 38/51, 48 and 39/52 ------------------------------------------------

QString textHex(const QString& text) { return QString::fromLatin1(text.toLatin1().toHex().toUpper()); }

void setNetwork(const Values& values)
{
    // Changes the current record of the shared settings recordset, so fields that are not listed
    // keep what an earlier step of the test gave them.
    plat::dao::Recordset& rs = *g_rsNonGridData;
    rs.Edit();
    for (const auto& [field, value] : values)
        rs.SetField(field, QString::fromUtf8(value));
    rs.Update();
}

QString network(const char* field) { return g_rsNonGridData->Field(QString::fromLatin1(field)).toString(); }

TEST_F(QelChannels, NetworkIdentityAndShortDataMessagesByVersion)
{
    auto codes = [] {
        g_rsNetworkIDCode->Requery();
        return rowsOf("NetworkIDCode", "Code");
    };
    auto presets = [] {
        g_rsSDM->Requery();
        return rowsOf("SDMTable", "Preset");
    };
    setNetwork({{"NetworkType", "Regional"}});
    for (const char* code : {"5", "17"})
        addRow(*g_rsNetworkIDCode, {}, {{"Code", code}});
    // Item 51 from version 0201 on, item 38 before.
    EXPECT_EQ(write(51, true, 38), "0511");
    g_QELVersion = QStringLiteral("0106");
    EXPECT_EQ(write(38), "0511");
    // From 0201 to 0204 item 38 holds nothing; every call leaves five
    // messages.
    g_QELVersion = QStringLiteral("0203");
    EXPECT_EQ(write(38), "");
    EXPECT_EQ(presets().size(), 5);
    // From 0205 on item 38 holds the messages.
    g_QELVersion = QStringLiteral("0205");
    const QString messages = write(38);
    // Five messages of 25 bytes make 125 bytes, or 250 digits. A shorter text is filled up with
    // zero bytes: nine characters take 18 digits, and 32 zeros complete the 50.
    ASSERT_EQ(messages.size(), 250);
    EXPECT_EQ(messages.left(50), textHex("SDM MSG 1") + QString(32, QLatin1Char('0')));

    // A National code above 3 is repaired; the excess codes are deleted.
    emptyTables();
    g_QELVersion = QStringLiteral("0211");
    sink().Reset();
    // The top bit of the first byte marks a National network, so 85 is National with code 5. That
    // code is out of range and becomes 1, and since the type keeps one code, 2 and 3 are deleted.
    ASSERT_TRUE(read(51, "850203", 38)) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(shownTexts().size(), 3); // the range, the count and the deletion
    EXPECT_EQ(network("NetworkType"), "National");
    EXPECT_EQ(codes(), QStringList{"1"});
    EXPECT_EQ(logLines(), QStringList{"The Field: Network Identity Code has invalid data: 5 It was set to: 1"});
    EXPECT_EQ(presets().size(), 5);
}

TEST_F(QelChannels, NetworkNameAndPowerUpLines)
{
    // The name of a KV4735 or KV4740, and in QEL files of a 3923 or 3928,
    // is shortened to eight characters.
    setNetwork({{"NetworkName", "NORTH ZONE"}});
    for (const int16_t model : {18, 7}) {
        g_RadioModel = model;
        // The blank is removed before the name is cut: NORTH ZONE becomes NORTHZONE and then
        // NORTHZON. Cutting first would leave just seven letters. FE ends the name.
        EXPECT_EQ(write(48), "4E4F5254485A4F4EFE") << model;
    }
    g_RadioModel = 17;
    EXPECT_EQ(write(48), textHex("NORTH ZONE") + "FE");
    g_RadioModel = 8;
    // Model 8 shortens on reading as well, so a full name in the file is stored with eight
    // characters.
    ASSERT_TRUE(read(48, textHex("NORTH ZONE") + "FE"));
    EXPECT_EQ(network("NetworkName"), "NORTHZON");
    g_rsNonGridData->Edit();
    g_rsNonGridData->SetField("NetworkName", QVariant());
    g_rsNonGridData->Update();
    // A null name is written as the end mark alone.
    EXPECT_EQ(write(48), "FE");

    // An empty line travels as twelve blanks and comes back empty; the
    // product's line 1 takes the earlier application's name in the file.
    setNetwork({{"PowerUpMessageLine1", "DOLV KV4700"}, {"PowerUpMessageLine2", ""}});
    const QString item52 = write(52, true, 39);
    // The leading 18 is 24 in decimal, the length of the two lines of twelve characters that
    // follow.
    EXPECT_EQ(item52, "18" + textHex("DOLV  BEXA  ") + textHex(QString(12, QLatin1Char(' '))));
    // Other texts are stored first, so the values checked next must have come from the item. The
    // product's line is recognised here with its blanks placed differently from the way the export
    // writes them.
    setNetwork({{"PowerUpMessageLine1", "X"}, {"PowerUpMessageLine2", "Y"}});
    ASSERT_TRUE(read(52, "18" + textHex(" DOLV  BEXA ") + textHex(QString(12, QLatin1Char(' '))), 39));
    EXPECT_EQ(network("PowerUpMessageLine1"), "DOLV KV4700");
    EXPECT_EQ(network("PowerUpMessageLine2"), "");
    ASSERT_TRUE(read(52, "18" + textHex(QString(12, QLatin1Char(' '))) + textHex("WORLD       "), 39));
    EXPECT_EQ(network("PowerUpMessageLine1"), "");
    // A line with text keeps the blanks that fill it to twelve characters; a line of nothing but
    // blanks is stored as empty.
    EXPECT_EQ(network("PowerUpMessageLine2"), "WORLD       ");
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    // A line the radio cannot show is still repaired.
    ASSERT_TRUE(read(52, "18" + textHex("hello       ") + textHex("WORLD       "), 39));
    EXPECT_EQ(network("PowerUpMessageLine1"), "DOLV KV4700 ");
    EXPECT_EQ(logLines().size(), 1);

    // Item 39: the power reduction level from 0205 on, the power-up lines
    // below 0201 in the record the writer gives.
    setNetwork({{"PowerReductionLevel", "40"}});
    // The level is one plain byte: 40 is 28 in hex, and 2A is read back as 42.
    EXPECT_EQ(write(39), "28");
    ASSERT_TRUE(read(39, "2A"));
    EXPECT_EQ(network("PowerReductionLevel"), "42");
    g_QELVersion = QStringLiteral("0106");
    setNetwork({{"PowerUpMessageLine1", "HELLO"}, {"PowerUpMessageLine2", "WORLD"}});
    EXPECT_EQ(write(39), "18" + textHex("HELLO       WORLD       "));
    g_QELVersion = QStringLiteral("0203");
    // In version 0203 item 39 has neither content: the lines have already moved to item 52 and the
    // level is not yet there.
    EXPECT_EQ(write(39), "");
}

TEST_F(QelChannels, FiveDigitLookupSlots)
{
    EXPECT_EQ(write(41), "");
    addRow(*g_rsLookup, {}, {{"Shortcut", "93NNN"}, {"FleetType", "Group"}, {"FleetNumber", "2010"},
                             {"HighestNumInFlt", "950"}, {"Prefix", "205"}});
    g_DynamicBytes = 0;
    const QString hex = write(41);
    // The item has 40 slots, one zero byte for an empty slot and six bytes for a used one. 93NNN
    // is the 34th, so 33 empty slots, 6 bytes and 6 empty slots give the 45 bytes. Fleet 2010 is
    // stored as (2010 - 2000) * 2 = 20, or 0014, and the highest group 950 as 20 + (950 - 900) =
    // 70, or 0046.
    EXPECT_EQ(hex, QString(66, QLatin1Char('0')) + "860500140046" + QString(12, QLatin1Char('0')));
    EXPECT_EQ(g_DynamicBytes, 45);
    const char* fields = "Shortcut, FleetType, FleetNumber, HighestNumInFlt, Prefix";
    emptyTables();
    ASSERT_TRUE(read(41, hex));
    EXPECT_EQ(rowsOf("LookupTable", fields), QStringList{"93NNN|Group|2010|950|205"});
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();

    // The words are unsigned: a fleet value above 32767 is repaired, not a
    // failure; slots past the fortieth are logged and left.
    emptyTables();
    // 42 slots: a used one with bad values, 39 empty ones, then two beyond the limit. FFFF gives
    // fleet 65535 / 2 + 2000 = 34767.5, and the highest individual number becomes 0 - 65535 + 200
    // = -65335. Both are repaired, while prefix 205 is kept.
    const QString item = "82" "05" "FFFF" "0000" + QString(2 * 39, QLatin1Char('0')) + "820500140046" "00";
    ASSERT_TRUE(read(41, item)) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(rowsOf("LookupTable", fields), QStringList{"20NNN|Individual|2001|899|205"});
    EXPECT_EQ(logLines(), (QStringList{"The Field: Lookup Fleet Number has invalid data: 34767.5 It was set to: 2001",
                                       "The Field: Lookup Highest Ident has invalid data: -65335 It was set to: 899",
                                       "The Field: Lookup Slots has invalid data: 42 It was set to: 40"}));
}

TEST_F(QelChannels, GroupAddressesAndScanListsByVersion)
{
    // MaxNumberOfGroups is 2 but just one group row is added, so the export writes a second record
    // for a group not in use.
    setNetwork({{"DiallingScheme", "MPT 1343"}, {"FleetNumberPrefix", "205"}, {"FleetGrpNumber", "2010"},
                {"MaxGrpNumberInFleet", "999"}, {"MaxNumberOfGroups", "2"}, {"EnablePriorityScan", "1"}});
    addRow(*g_rsGroupGrid, {}, {{"GroupNumber", "950"}, {"GroupPrefix", "0"}, {"GroupIdent", "0"},
                                {"GroupUserProg", "User Selectable + Scan"}});
    addRow(*g_rsSelectiveScan, {}, {{"Member1", "1"}});
    for (int k = 0; k < 3; ++k)
        addRow(*g_rsSelectiveScan, {}, {});
    // Group 950 of fleet 2010 is stored as 20 + 50 = 70, or 0046, after prefix byte 05. The last
    // byte holds the scan lists: 01 for list 1, and from 0208 also 10 for its priority member. At
    // 0205 that byte is absent and a record has four bytes instead of five.
    const struct {
        const char* version;
        const char* hex;
    } cases[] = {{"0208", "0500460D11" "0000000100"}, {"0206", "0500460D01" "0000000100"}, {"0205", "0500460D" "00000001"}};
    for (const auto& c : cases) {
        g_QELVersion = QString::fromLatin1(c.version);
        g_DynamicBytes = 0;
        EXPECT_EQ(write(49), c.hex) << c.version;
        EXPECT_EQ(g_DynamicBytes, static_cast<int>(std::strlen(c.hex)) / 2) << c.version;
    }

    // The lists name the group's row, not its record; a record not in use
    // adds no member; a member that finds its list full is logged.
    emptyTables();
    g_QELVersion = QStringLiteral("0208");
    QString item = "000000010F" // not in use, its scan byte ignored
                   "0500460D11";       // the priority member of list 1
    // With the priority member, these sixteen records make seventeen groups for a list of sixteen
    // members. All seventeen are stored as groups, but row 17 finds no place in list 1 and is
    // logged.
    for (int k = 0; k < 16; ++k)
        item += "0500460D01"; // list 1 takes fifteen more
    ASSERT_TRUE(read(49, item)) << shownTexts().join('\n').toStdString();
    g_rsSelectiveScan->Requery();
    const QStringList lists = rowsOf("SelectiveScan", "Member1, Member2, Member16");
    ASSERT_EQ(lists.size(), 4);
    // Members are row numbers. The unused record in front is not counted, so the priority group is
    // 1 and not 2.
    EXPECT_EQ(lists[0], "1|2|16");
    EXPECT_EQ(lists[1], "0|0|0");
    EXPECT_EQ(rowsOf("GroupGridTable", "GroupNumber").size(), 17);
    EXPECT_EQ(logLines(), QStringList{"The Field: Scan List 1 has invalid data: 17 It was set to: NONE"});

    // Below 0206 the lists are left alone.
    emptyTables();
    g_QELVersion = QStringLiteral("0205");
    ASSERT_TRUE(read(49, "0500460D"));
    EXPECT_EQ(rowsOf("GroupGridTable", "GroupNumber, GroupUserProg"), QStringList{"950|User Selectable + Scan"});
    // The table was emptied and stays empty, whereas the import at 0208 above created its four
    // list rows.
    EXPECT_TRUE(rowsOf("SelectiveScan", "Member1").isEmpty());
}

} // namespace
