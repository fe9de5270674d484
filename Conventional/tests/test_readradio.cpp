// Radio read and programming runs of the link window against the simulated
// radio: what is sent, what the image and the working database hold
// afterwards, and every injected fault.
#include "test_comms_support.h"
#include "test_workingdb.h"

#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "data/ItemSizes.h"
#include "link/frmReadRadio.h"
#include "platform/Dao.h"
#include "validation/RadioMessageMaps.h"
#include "testing/SimulatedRadio.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTimer>

#include <tuple>

using namespace mavek;
using mavektest::SimulatedRadio;
using radiosim::Config;
using radiosim::Fault;

namespace {

// Starts the radio link window against a simulated radio, with g_Operation 1 for a read and 2 for
// a programming run, and checks both ends of the link. The RadioRun fixture loads a seed
// configuration into the working database; a test then starts the radio, calls Run, and compares
// the commands received, the image file at g_TempFilePath, the messages shown and a dump of all
// tables. A read only leaves an image, so tests map it with Load before they compare data. The
// RadioRunRules tests check the rules for items and memory sizes without a link.
const QString kNotResponding = QStringLiteral(
    "Communication port : 1 is not responding.\nCheck communication port and cable connections.");
// Item numbers as two hex digits, in the form that begins a record line. The list fits version
// 0104, which the fixture sets; the rules test below has 3D written at 0100.
const QStringList kNeverWritten{"00", "3D", "3E", "3F", "41", "42", "47", "49"};

// Gives the lines without their line ends. A file that cannot be opened gives an empty list, so
// callers check the size before they index.
QStringList readLines(const QString& path)
{
    QStringList lines;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    while (!f.atEnd())
        lines << QString::fromLatin1(f.readLine()).trimmed();
    return lines;
}

// The record lines of a data file (after its header).
QStringList recordLines(const QString& path)
{
    QStringList lines = readLines(path);
    const qsizetype end = lines.indexOf(QStringLiteral("---"));
    // A file with a header begins with "***" and its records follow "---". A file without one is
    // taken whole.
    if (!lines.isEmpty() && lines.first() == QLatin1String("***"))
        lines = lines.mid(end + 1);
    lines.removeAll(QString());
    return lines;
}

// The rows that only one of two dumps holds, marked "-" and "+".
QStringList difference(const QStringList& before, const QStringList& after)
{
    // Rows are compared by membership, so order and repeats do not count: {a, b} against {b, c}
    // gives "- a" and "+ c". Equal data give an empty list, and a failed check prints the rows
    // that differ.
    QStringList out;
    for (const QString& r : before)
        if (!after.contains(r))
            out << QStringLiteral("- ") + r;
    for (const QString& r : after)
        if (!before.contains(r))
            out << QStringLiteral("+ ") + r;
    return out;
}

// Joins the data bytes of an item's record lines in the order they stand. Characters 4 and 5 hold
// the byte count in hex and the data start at 6: "04000105F6" has count 01 and the single byte 05.
// The checksum after the data is left out.
QByteArray bytesOf(const QStringList& lines, const QString& item)
{
    QByteArray data;
    for (const QString& l : lines)
        if (l.startsWith(item)) {
            const int n = l.mid(4, 2).toInt(nullptr, 16);
            data += QByteArray::fromHex(l.mid(6, 2 * n).toLatin1());
        }
    return data;
}

// A radio that answers the command with the fault.
Config answering(Fault::Kind kind, const char* code, const char* command)
{
    Config c;
    // The count of 0 repeats the fault for each sending of the command, so a second request gets
    // the same answer as the first.
    c.faults = {{kind, QString::fromLatin1(code), QString::fromLatin1(command), 0}};
    return c;
}

// Each test gets its own seed file, database and image path in the fixture's folder. The order
// within a test matters: start the radio, take a Dump if the data must stay, then Run.
class RadioRun : public mavektest::WorkingDbTest {
protected:
    // Prepares the program as if a KV4720 file of version 0104 had been opened, with the globals a
    // run compares with the radio set by hand.
    void SetUp() override
    {
        WorkingDbTest::SetUp();
        mavektest::ResetLinkState();
        // Runs write their image into the test's own folder.
        g_TempFilePath = folder + QStringLiteral("/KV47Temp.v47p");
        g_AppVersion = QStringLiteral("v2.16.00.0000");
        g_FileComment.clear();
        g_FileRadioInfo.clear();
        g_FactoryMode = false;
        g_DatabaseVersion = QStringLiteral("0104");
        seed = MakeSeed();
        // A fatal check: without the seed no comparison below would mean anything, and the test
        // body is not run.
        ASSERT_TRUE(Load(seed));
        // Set after the load. Model 16 is the 4720 and H5 the band that a programming run compares
        // with the attached radio.
        g_SelectedRadioModel = 16;
        g_BandIndex = 6;
        g_BandCode = QStringLiteral("H5");
    }
    void TearDown() override
    {
        mavektest::ResetLinkState();
        radio.Stop();
        // The mode and version are globals that some tests change, so they go back to their usual
        // values for the next test.
        g_FactoryMode = false;
        g_DatabaseVersion = QStringLiteral("0104");
        WorkingDbTest::TearDown();
    }

    // The default data of a KV4720 as the radio holds it: with its serial
    // numbers and a radio messages item that a read leaves out.
    QString MakeSeed()
    {
        const QString path = folder + QStringLiteral("/seed.v47p");
        const QByteArray shipped = kvtest::ReadFile(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p"));
        // An empty text would make a seed of the three added items alone, so a file that cannot be
        // read is reported here.
        EXPECT_FALSE(shipped.isEmpty());
        // The radio's own messages item stands in place of the file's.
        QByteArray text;
        // Splitting at "\n" leaves a "\r" on the line if there is one, so adding "\n" gives the
        // line back unchanged. The test on "1E" drops the lines of that item.
        for (const QByteArray& line : shipped.split('\n'))
            if (!line.isEmpty() && !line.startsWith("1E"))
                text += line + "\n";
        // The three items are added as record lines with their checksums. A read leaves 1E out, so
        // its odd content must not turn up in an image, while 3D and 49 are read but not written
        // at this version.
        for (const auto& [item, data] : std::map<int, QByteArray>{{0x1E, QByteArray(3, '\x22')},
                                                                   {0x3D, QByteArray::fromHex("00BC614E")},
                                                                   {0x49, QByteArray::fromHex("05397FB1")}})
            for (const QString& l : radiosim::RecordLines(item, data))
                text += l.toLatin1() + "\r\n";
        EXPECT_TRUE(kvtest::WriteFile(path, text));
        return path;
    }

    // The temporary tables are dropped before the file is mapped, so rows of the configuration
    // held before do not mix with the new ones.
    bool Load(const QString& path)
    {
        DeleteTempTables();
        return MapFileToData(path);
    }

    // Every row of every table of the working database.
    QStringList Dump()
    {
        QStringList rows;
        for (const QString& table : g_DB->TableNames()) {
            auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT * FROM [%1];").arg(table));
            // An empty table is passed over, since moving to the first row of an empty recordset
            // is an error in DAO.
            if (rs->RecordCount() == 0)
                continue;
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                QStringList fields;
                for (int i = 0; i < rs->FieldCount(); ++i)
                    fields << rs->Field(i).toString();
                // A row becomes "table:field|field", so equal rows of two tables stay apart.
                rows << table + QLatin1Char(':') + fields.join(QLatin1Char('|'));
            }
        }
        // Sorted, so that the order in which tables and rows come plays no part when a dump is
        // compared or printed.
        rows.sort();
        return rows;
    }

    // The call returns when the run is over, so its results can be checked on the next line.
    // Timers set before it fire while it runs, which some tests use to reach the open window.
    void Run(int operation)
    {
        g_Operation = operation;
        RunRadioLinkWindow(nullptr);
    }

    // The run failed and left nothing behind.
    void ExpectFailed(const QStringList& before)
    {
        // Both flags are checked. g_CommTimeout marks a failed run of any kind, a refusal
        // included, and g_CommsFinished is true only for a run that reached its end.
        EXPECT_TRUE(g_CommTimeout);
        EXPECT_FALSE(g_CommsFinished);
        EXPECT_EQ(difference(before, Dump()), QStringList{});
        // The port must be closed after a failure too, or the next run could not open it.
        EXPECT_FALSE(MSComm1().PortOpen());
    }

    // The path of the seed file, which tests also give to the simulator so that radio and database
    // hold the same data.
    QString seed;
    SimulatedRadio radio;
};

} // namespace

TEST_F(RadioRun, ReadFillsTheDatabaseAsTheFileWould)
{
    const QStringList fromFile = Dump();
    const QStringList seedLines = recordLines(seed);
    // The radio may give its identity in 26, 32 or 35 bytes, and each length must lead to the same
    // data.
    for (int form : {26, 32, 35}) {
        SCOPED_TRACE(form);
        Config c;
        c.identityBytes = form;
        radio.StartFromFile(c, seed);
        // Replaces the seed in the database, so equal dumps at the end cannot come from rows that
        // were there before the read.
        ASSERT_TRUE(Load(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p"))) << "another configuration first";
        Run(1);
        ASSERT_TRUE(g_CommsFinished) << shownTexts().join('\n').toStdString();
        ASSERT_FALSE(g_CommTimeout);
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();

        // Commands: entering, identity, band, list, every item but 1E, leaving.
        const QStringList sent = radio.Received();
        ASSERT_GE(sent.size(), 6);
        // Only the first five commands and the last one have a fixed place here; the item reads
        // between them are covered by the image's content.
        EXPECT_EQ(sent.mid(0, 5), (QStringList{"^", "#", "r00", "r40", "l"}));
        EXPECT_EQ(sent.last(), QStringLiteral("^"));
        EXPECT_FALSE(sent.contains(QStringLiteral("r1E")));

        // The image: the built identity line, then the radio's lines as sent.
        const QStringList image = readLines(g_TempFilePath);
        ASSERT_GE(image.size(), 3);
        EXPECT_EQ(image[0], QStringLiteral("***"));
        EXPECT_EQ(image[1], QStringLiteral("---"));
        const QString id = QStringLiteral("000011") + QString::fromLatin1(QByteArray("KV472001040000").toHex().toUpper());
        // The built line is the same for all three identity lengths, and its checksum is worked
        // out over the text before it.
        EXPECT_EQ(image[2], id + GenerateCheckSum(id));
        // The radio lists its identity item too; its lines follow the built one.
        QStringList expected = radiosim::RecordLines(0, radio.sim->Item(0));
        for (const QString& l : seedLines)
            if (!l.startsWith(QLatin1String("00")) && !l.startsWith(QLatin1String("1E")))
                expected << l;
        expected.sort();
        // Skips the two header lines and the built identity line. Both lists are sorted, so the
        // check is on which lines came, not on their order.
        QStringList got = image.mid(3);
        got.removeAll(QString());
        got.sort();
        EXPECT_EQ(got, expected);

        // The frame then maps the image.
        ASSERT_TRUE(Load(g_TempFilePath));
        // Mapping the image must give the same rows as mapping the seed file did at the start.
        EXPECT_EQ(difference(fromFile, Dump()), QStringList{});
        EXPECT_EQ(g_RadioModel, 16);
        radio.Stop();
        sink().Reset();
    }
}

// The first r00 gets an empty answer, and the run must send r00 a second time instead of failing.
TEST_F(RadioRun, ReadRetriesAnEmptyFirstIdentity)
{
    Config c;
    c.emptyFirstR00 = true;
    radio.StartFromFile(c, seed);
    Run(1);
    EXPECT_TRUE(g_CommsFinished);
    EXPECT_EQ(radio.Received().mid(0, 4), (QStringList{"^", "#", "r00", "r00"}));
}

// An item that came without its records or short of its bytes is asked for
// once more and then read as the radio holds it; a read refused for its
// list releases the radio, and the next read of the healthy radio takes it.
TEST_F(RadioRun, ReadAsksAgainForAnItemThatCameShortAndAfterARefusalReadsAgain)
{
    const QStringList fromFile = Dump();
    Config c;
    // The count of 1 limits each fault to the first sending of its command, so the second request
    // gets the item whole.
    c.faults = {{Fault::PromptOnly, "", "r05", 1}, {Fault::ShortItem, "3", "r0C", 1}};
    radio.StartFromFile(c, seed);
    ASSERT_TRUE(Load(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p")));
    Run(1);
    ASSERT_TRUE(g_CommsFinished) << shownTexts().join('\n').toStdString();
    EXPECT_FALSE(g_CommTimeout);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    const QStringList sent = radio.Received();
    EXPECT_EQ(sent.count(QStringLiteral("r05")), 2);
    EXPECT_EQ(sent.count(QStringLiteral("r0C")), 2);
    // An item that came whole the first time is not asked for again.
    EXPECT_EQ(sent.count(QStringLiteral("r0D")), 1);
    ASSERT_TRUE(Load(g_TempFilePath));
    EXPECT_EQ(difference(fromFile, Dump()), QStringList{});
    radio.Stop();

    // A list of one item: refused before any item is read, the radio let go.
    Config one;
    // This fault also strikes once. The same radio, not restarted, gives its full list to the
    // second run further down.
    one.faults = {{Fault::Replace, "LL0105", "l", 1}};
    radio.StartFromFile(one, seed);
    ASSERT_TRUE(Load(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p")));
    const QStringList before = Dump();
    sink().Reset();
    Run(1);
    ExpectFailed(before);
    // The first four commands are "^", "#", "r00" and "r40". After them come only the list and the
    // release, so no item was read.
    EXPECT_EQ(radio.Received().mid(4), (QStringList{"l", "^"}));
    EXPECT_FALSE(radio.sim->InProgrammingMode());
    sink().Reset();
    Run(1);
    ASSERT_TRUE(g_CommsFinished) << shownTexts().join('\n').toStdString();
    EXPECT_FALSE(g_CommTimeout);
    ASSERT_TRUE(Load(g_TempFilePath));
    EXPECT_EQ(difference(fromFile, Dump()), QStringList{});
}

// A calibrated radio without a configuration, in test mode: its list names
// the calibration items only; nothing is read and the data stay.
TEST_F(RadioRun, ACalibratedRadioWithoutAConfigurationIsNotRead)
{
    Config c;
    c.calibration = true;
    c.startInTestMode = true;
    std::map<int, QByteArray> items;
    // Only identity, band and item 47 are present, so the list the radio sends names nothing that
    // a read could use as a configuration.
    items[0] = QByteArray("KV472001040000") + QByteArray(12, '\0');
    items[0x40] = QByteArray("H5") + QByteArray::fromHex("35233C1C");
    items[0x47] = QByteArray(64, '\x01');
    radio.Start(c, items);
    const QStringList before = Dump();
    Run(1);
    ExpectFailed(before);
    EXPECT_EQ(shownTexts(),
              QStringList{QStringLiteral("The radio holds no configuration to read. Program the radio first.")});
    const QStringList sent = radio.Received();
    EXPECT_TRUE(sent.contains(QStringLiteral("l")));
    // The pattern matches read commands other than r00 and r40, which the identification needs, so
    // an empty result means that no further item was asked for.
    EXPECT_EQ(sent.filter(QRegularExpression(QStringLiteral("^r(?!00|40)"))), QStringList{}) << "no item read";
    EXPECT_EQ(sent.last(), QStringLiteral("^"));
    EXPECT_EQ(g_RadioModel, 16);
}

// Runs one failing read for each case and holds all of them to the same outcome: the expected
// message, unchanged data, a closed port and no image file.
TEST_F(RadioRun, ReadFaults)
{
    const QString corrupt = QStringLiteral("This Radio has a corrupt Database.  Please program in a valid Database.");
    const QString x31 = QStringLiteral("{X31} - Model configuration error, Continue reading?");
    const QString noConfiguration = QStringLiteral("The radio holds no configuration to read. Program the radio first.");
    struct Case {
        const char* name;
        Config config;
        // Texts in the order shown. Each case has at least one, as the loop looks at the first.
        QStringList messages;
        // The answer to whatever the run asks. Only the X31 case needs No, since with Yes the read
        // goes on.
        int answer = plat::Answer::OK;
    };
    auto fault = [](Fault::Kind kind, const char* code, const char* command, int n = 0) {
        Config c;
        c.faults = {{kind, QString::fromLatin1(code), QString::fromLatin1(command), n}};
        return c;
    };
    Config silent;
    silent.silent = true;
    Config dead;
    dead.deadAfter = 400; // inside the records of the item list
    Config badChecksum;
    badChecksum.badChecksumItem = 0x05;
    Config badIdentity;
    badIdentity.badChecksumItem = 0x00;
    Config badBand;
    badBand.badChecksumItem = 0x40;
    Config garbage = fault(Fault::Garbage, "", "^");
    garbage.garbageLength = 11000;
    // At ten bits a character, 11000 characters at 115200 baud take about 0.95 seconds, so they
    // keep coming while the run waits.
    garbage.baud = 115200; // at a line rate, not all at once into the receive buffer
    std::vector<Case> cases = {
        {"silence", silent, {kNotResponding}},
        {"dead link", dead, {kNotResponding}},
        {"garbage", garbage, {QStringLiteral("Radio not Responding")}},
        {"X31, No", fault(Fault::ErrorReply, "X31", "#"), {x31}, plat::Answer::No},
        {"X32", fault(Fault::ErrorReply, "X32", "#"), {corrupt}},
        {"C01 to #", fault(Fault::ErrorReply, "C01", "#"), {QStringLiteral("{C01} - Command not recognized.")}},
        {"C04 to an item", fault(Fault::ErrorReply, "C04", "r05"), {QStringLiteral("{C04} - Item not recognized.")}},
        {"C99 to the list", fault(Fault::ErrorReply, "C99", "l"), {QStringLiteral("{C99} - Unknown error reply.")}},
        {"checksum", badChecksum, {QStringLiteral("{C02} - Record corrupted.")}},
        {"checksum of the identity", badIdentity, {QStringLiteral("{C02} - Record corrupted.")}},
        {"checksum of the band", badBand, {QStringLiteral("{C02} - Record corrupted.")}},
        {"silent item", fault(Fault::Silence, "", "r05"), {kNotResponding}},
        {"silent band", fault(Fault::Silence, "", "r40"), {kNotResponding}},
        // Noise where a record line begins is no line of the item.
        {"noise before an item", fault(Fault::Noise, "8", "r05"), {QStringLiteral("{C02} - Record corrupted.")}},
        {"no prompt after an item", fault(Fault::NoPrompt, "", "r05"), {kNotResponding}},
        // The item list: damaged, empty, of one item, without its prompt.
        {"list replaced by an error text",
         fault(Fault::Replace, "ERROR", "l"),
         {QStringLiteral("{C02} - Record corrupted.")}},
        {"list cut to its line header", fault(Fault::CutLine, "4", "l"), {QStringLiteral("{C02} - Record corrupted.")}},
        {"list of no items", fault(Fault::Replace, "LS00", "l"), {noConfiguration}},
        {"list of the prompt alone", fault(Fault::PromptOnly, "", "l"), {noConfiguration}},
        {"list of one item",
         fault(Fault::Replace, "LL0105", "l"),
         {QStringLiteral("The radio's item list lacks items that the radio must hold (01, 03, 04, 06, 07, 09, 0A, "
                         "0B, 0C, 0D, 0E, 10, 11, 14, 1E, 1F, 21, 22, 40, 44). The radio has not been read.")}},
        {"list without its prompt", fault(Fault::NoPrompt, "", "l"), {kNotResponding}},
        // An item without its records, or short of its size, twice.
        {"an item of the prompt alone",
         fault(Fault::PromptOnly, "", "r05"),
         {QStringLiteral("Error reading Item 05.")}},
        {"channels of the prompt alone",
         fault(Fault::PromptOnly, "", "r15"),
         {QStringLiteral("Error reading Item 15.")}},
        {"an item short of its size", fault(Fault::ShortItem, "4", "r05"), {QStringLiteral("Error reading Item 05.")}},
        {"an item of no bytes", fault(Fault::ShortItem, "0", "r0C"), {QStringLiteral("Error reading Item 0C.")}},
        // A configuration holds a channel.
        {"channels of no records", fault(Fault::ShortItem, "0", "r15"), {QStringLiteral("Error reading Item 15.")}},
        // The identification's items, and the menus a byte long: one box.
        {"an empty band item", fault(Fault::PromptOnly, "", "r40"), {QStringLiteral("Error reading Item 40.")}},
        {"another item for the band item",
         fault(Fault::OtherItem, "05", "r40"),
         {QStringLiteral("Error reading Item 40.")}},
        {"the identity's line repeated",
         fault(Fault::Lines, "0,0..-1", "r00"),
         {QStringLiteral("Error reading Item 00.")}},
        {"the identity a byte short", fault(Fault::ByteShort, "", "r00"), {QStringLiteral("Error reading Item 00.")}},
        {"the identity a byte long", fault(Fault::ByteLong, "", "r00"), {QStringLiteral("Error reading Item 00.")}},
        {"the menu a byte long", fault(Fault::ByteLong, "", "r1F"), {QStringLiteral("Error reading Item 1F.")}},
        {"the short menu a byte long", fault(Fault::ByteLong, "", "r20"), {QStringLiteral("Error reading Item 20.")}},
        // A line whose checksum the radio cut short (5 bytes: 18 characters).
        {"a line's checksum cut", fault(Fault::CutLine, "17", "r05"), {QStringLiteral("Error reading Item 05.")}},
        {"a line cut in its data", fault(Fault::CutLine, "9", "r05"), {QStringLiteral("Error reading Item 05.")}},
    };
    // Taken once for all cases, because each failed run must leave the data as it found them.
    const QStringList before = Dump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink().Reset();
        sink().fallback = c.answer;
        // The garbage comes at a line rate and the wait gives up before its time-out.
        const double scale = plat::TimeScale();
        if (c.config.baud > 0)
            plat::SetTimeScale(1.0);
        radio.StartFromFile(c.config, seed);
        QFile::remove(g_TempFilePath);
        // An old image is put in place before the run. Finding no file afterwards then shows that
        // the run removed it, not merely that it wrote none.
        kvtest::WriteFile(g_TempFilePath, "***\r\n---\r\n");
        Run(1);
        ExpectFailed(before);
        ASSERT_FALSE(shownTexts().isEmpty());
        EXPECT_TRUE(shownTexts().contains(c.messages.first())) << shownTexts().join('\n').toStdString();
        // For the garbage case it is enough that its message is among those shown. The other cases
        // must show exactly their list and nothing more.
        if (QString::fromLatin1(c.name) != QLatin1String("garbage")) {
            EXPECT_EQ(shownTexts(), c.messages);
        }
        EXPECT_FALSE(QFile::exists(g_TempFilePath)) << "no image is left to be mapped";
        radio.Stop();
        plat::SetTimeScale(scale);
    }
    sink().fallback = plat::Answer::OK;
}

// A read that fails after the radio's identity and band were decoded leaves
// the loaded configuration's own: a save then writes the file that was
// loaded, byte for byte, not the radio's versions and band.
TEST_F(RadioRun, AFailedReadLeavesTheLoadedIdentity)
{
    // Given a value unlike the firmware the simulated radio reports, so that an overwritten
    // version would be noticed.
    g_FirmwareVersion = QStringLiteral("0300");
    // The tuple holds copies, so the values taken before the runs stay as they were while the
    // globals change.
    const auto identity = [] {
        return std::tuple{g_RadioModel,    g_RadioTier,     g_ProductType,     g_ProductCode,
                          g_ProductCodeValid, g_RadioVersion, g_FirmwareVersion, g_DatabaseVersion,
                          g_BandCode,      g_BandIndex,     g_ComplianceCode};
    };
    const QString loaded = folder + QStringLiteral("/loaded.v47p");
    // Cleared right before the save, so the flag tells about this save alone.
    g_ErrorLogged = false;
    MapDataToFile(loaded);
    ASSERT_FALSE(g_ErrorLogged) << shownTexts().join('\n').toStdString();
    const auto before = identity();
    // The radio below has hardware version 0303. If the loaded one were the same, the later
    // comparison could not see a change.
    ASSERT_NE(g_RadioVersion, QStringLiteral("0303"));

    // Another radio: hardware version 0303, other firmware, band H6.
    auto h6 = mavektest::SampleRadioItems();
    // Key 64 is item 40 in hex, the band item, and its first two characters are the band code.
    h6[64] = QByteArray("H6") + QByteArray::fromHex("35233C1C");
    auto fault = [](Fault::Kind kind, const char* code, const char* command) {
        Config c;
        c.firmwareVersion = QStringLiteral("0105070000");
        c.faults = {{kind, QString::fromLatin1(code), QString::fromLatin1(command), 0}};
        return c;
    };
    // The command named here is one the program does not send, so the fault does not strike and
    // only the firmware version is used. The bad checksum of item 15 is what fails this read.
    Config badChecksum = fault(Fault::ErrorReply, "C01", "never sent");
    badChecksum.badChecksumItem = 0x15;
    const struct {
        const char* name;
        Config config;
    } cases[] = {
        {"silent item", fault(Fault::Silence, "", "r05")},
        {"C04 to an item", fault(Fault::ErrorReply, "C04", "r05")},
        {"checksum", badChecksum},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink().Reset();
        radio.Start(c.config, h6);
        Run(1);
        EXPECT_TRUE(g_CommTimeout);
        EXPECT_TRUE(identity() == before);
        // Element 5 is g_RadioVersion. It is compared once more by itself because the check on the
        // whole tuple prints no values when it fails.
        EXPECT_EQ(g_RadioVersion, std::get<5>(before));
        EXPECT_EQ(g_BandCode, QStringLiteral("H5"));
        const QString saved = folder + QStringLiteral("/saved.v47p");
        g_ErrorLogged = false;
        MapDataToFile(saved);
        EXPECT_FALSE(g_ErrorLogged);
        // The file saved after the failed read must equal the one saved before it, which covers
        // whatever part of the identity goes into a file.
        EXPECT_EQ(kvtest::ReadFile(saved), kvtest::ReadFile(loaded));
        radio.Stop();
    }
}

// Lets a whole read run once to count the characters the radio sends, then repeats it with the
// radio falling silent just short of that number.
TEST_F(RadioRun, ALinkThatDiesBeforeTheLastPromptFailsTheRead)
{
    // The last item the radio lists takes two record lines.
    auto items = mavektest::SampleRadioItems();
    items[0x50] = QByteArray(40, '\x33');
    radio.Start({}, items);
    Run(1);
    ASSERT_TRUE(g_CommsFinished) << shownTexts().join('\n').toStdString();
    // The last character of a whole read is the prompt that ends item 50, so a cut can be counted
    // back from this total.
    const long whole = static_cast<long>(radio.sim->CharactersSent());
    radio.Stop();
    const QStringList last = radiosim::RecordLines(0x50, items[0x50]);
    ASSERT_EQ(last.size(), 2);
    const QStringList before = Dump();
    // The progress moves as each record comes, before its item has ended.
    const struct {
        const char* name;
        long cut;
        int steps; // of the progress while the item is read
    } cases[] = {
        {"between the two records", whole - static_cast<long>(last[1].size()) - 2, 1},
        {"before the prompt", whole - 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink().Reset();
        Config config;
        config.deadAfter = c.cut;
        radio.Start(config, items);
        int steps = 0;
        int shown = 0;
        // The window exists only once Run is under way. A timer of 0 fires in its event loop,
        // where the window can be found among the top-level widgets and its progress bar watched.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<frmReadRadio*>(w))
                    QObject::connect(window->RadioProgBar, &QProgressBar::valueChanged, [&](int value) {
                        // Counts only rises that happen while r50 is the last command sent;
                        // earlier items move the bar too.
                        if (value > shown && kvtest::LastOf(radio.sim->Commands()) == QLatin1String("r50"))
                            ++steps;
                        shown = value;
                    });
        });
        Run(1);
        EXPECT_EQ(steps, c.steps);
        ExpectFailed(before);
        EXPECT_EQ(shownTexts(), QStringList{kNotResponding});
        EXPECT_FALSE(QFile::exists(g_TempFilePath)) << "no partial image is left to be mapped";
        radio.Stop();
    }
}

// Closes the port from outside in the middle of a record. The run must end with one message even
// though every later character read fails as well.
TEST_F(RadioRun, APortFailureInsideARecordFailsTheReadOnce)
{
    // The port goes away once the first character of the second record of
    // item 15 has been taken: every further read of a character fails.
    radio.Start();
    const QStringList lines = radiosim::RecordLines(0x15, mavektest::SampleRadioItems().at(21));
    ASSERT_EQ(lines.size(), 2);
    // Before the second record is touched, its text, the line end and the prompt are waiting,
    // which is its size plus 2. With one character taken, size plus 1 is left.
    const int waitingThen = static_cast<int>(lines[1].size()) + 1; // the rest of it, CR and prompt
    QTimer watch;
    // An interval of 0 lets the timer fire on each pass of the event loop, so it sees the buffer
    // between two reads of it.
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The open port is tested first, so the count is not asked of a closed one.
        if (MSComm1().PortOpen() && MSComm1().InBufferCount() <= waitingThen) {
            watch.stop();
            MSComm1().SetPortOpen(false);
        }
    });
    // The first progress during r15 means that its first record has been taken, and only then does
    // the watch on the buffer start. Started earlier, it would close the port during another item.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<frmReadRadio*>(w))
                QObject::connect(window->RadioProgBar, &QProgressBar::valueChanged, [&] {
                    if (!watch.isActive() && kvtest::LastOf(radio.sim->Commands()) == QLatin1String("r15"))
                        watch.start();
                });
    });
    const QStringList before = Dump();
    Run(1);
    watch.stop();
    ExpectFailed(before);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("A commmunication port has been selected that does not exist "
                                                       "on the PC, please select another port.")})
        << "one message, not one for every character";
    EXPECT_FALSE(QFile::exists(g_TempFilePath));
}

TEST_F(RadioRun, AnUnpacedReadOfALargeItemLosesNothing)
{
    // The radio sends the item's records at once, far more than the receive
    // buffer holds.
    auto items = mavektest::SampleRadioItems();
    QByteArray large; // 333 channels
    // The item has 333 * 18 = 5994 bytes. The pattern repeats only every 251 bytes, so a lost or
    // shifted stretch changes what follows it.
    for (int i = 0; i < 333 * 18; ++i)
        large.append(static_cast<char>(i % 251));
    items[21] = large;
    radio.Start({}, items);
    Run(1);
    ASSERT_TRUE(g_CommsFinished) << shownTexts().join('\n').toStdString();
    EXPECT_FALSE(g_CommTimeout);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    // Compared as hex text, so that a difference can be read in the failure output.
    EXPECT_EQ(bytesOf(readLines(g_TempFilePath), QStringLiteral("15")).toHex().toStdString(), large.toHex().toStdString());
}

TEST_F(RadioRun, ReadGoesOnAfterX31WhenTheUserSaysYes)
{
    Config c;
    c.faults = {{Fault::ErrorReply, "X31", "#", 0}};
    radio.StartFromFile(c, seed);
    // The same question answered with No ends the read, as the case in ReadFaults has it.
    sink().fallback = plat::Answer::Yes;
    Run(1);
    sink().fallback = plat::Answer::OK;
    EXPECT_TRUE(g_CommsFinished);
    EXPECT_FALSE(g_CommTimeout);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("{X31} - Model configuration error, Continue reading?")});
}

// Compares the commands sent with a list built from the image: opening, identification, serial
// number, "b", the writable records in the order of the image, "e" and the release.
TEST_F(RadioRun, ProgramWritesExactlyTheWritableRecords)
{
    for (bool factory : {false, true}) {
        SCOPED_TRACE(factory ? "factory" : "customer");
        // Factory mode adds one thing here: the band item 40 is written as well.
        g_FactoryMode = factory;
        Config c;
        c.identityBytes = 35;
        c.pool1 = 0xFFFF; // unsigned: the largest pool, not a negative one
        c.pool2 = 0xFFFF;
        c.serialNumber = 0xFFFFFFFFu;
        radio.Start(c); // a radio holding another configuration
        Run(2);
        ASSERT_TRUE(g_CommsFinished) << shownTexts().join('\n').toStdString();
        ASSERT_FALSE(g_CommTimeout);
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();

        const QStringList image = recordLines(g_TempFilePath);
        QStringList writes;
        for (const QString& l : image) {
            const QString item = l.left(2);
            // A record is left out if its item is not written, if it is the band item in customer
            // mode, or if its count is 00 and it carries no bytes.
            if (kNeverWritten.contains(item) || (item == QLatin1String("40") && !factory) || l.mid(4, 2) == "00")
                continue;
            writes << QStringLiteral("w") + l;
        }
        const QStringList sent = radio.Received();
        // The serial number is read with r3D before "b", so it is known before writing begins.
        QStringList expected{"^", "#", "r00", "r40", "r3D", "b"};
        expected += writes;
        expected += QStringList{"e", "^"};
        EXPECT_EQ(sent, expected);
        EXPECT_EQ(sent.filter(QStringLiteral("w40")).size(), factory ? 1 : 0);
        if (factory) {
            EXPECT_EQ(image.filter(QRegularExpression(QStringLiteral("^3D"))).size(), 1)
                << "the image holds the serial number, which is never sent";
        }

        // The radio now holds the image's writable items and no other.
        const auto items = radio.sim->Items();
        // Checked in both directions. Each writable item in the radio must equal the image, so an
        // old item missing from the image would fail against no bytes; the next loop makes sure
        // each item sent is there.
        for (const auto& [item, data] : items) {
            const QString number = QStringLiteral("%1").arg(item, 2, 16, QLatin1Char('0')).toUpper();
            if (radio.sim->IsReadOnlyItem(item) || (item == 0x40 && !factory))
                continue;
            EXPECT_EQ(data, bytesOf(image, number)) << number.toStdString();
        }
        for (const QString& w : writes) {
            const int item = w.mid(1, 2).toInt(nullptr, 16);
            EXPECT_TRUE(items.count(item)) << w.toStdString();
        }
        // The data took the radio's serial number, unset as it is.
        EXPECT_EQ(GetStaticData(QStringLiteral("txtRadioSerialNumber")), QStringLiteral("4294967295"));
        radio.Stop();
        sink().Reset();
    }
}

// The X32 reply that ends a read does not end a programming run, which goes on to send its closing
// "e".
TEST_F(RadioRun, ProgramGoesOnAfterX32)
{
    Config c;
    c.faults = {{Fault::ErrorReply, "X32", "#", 0}};
    radio.Start(c);
    Run(2);
    EXPECT_TRUE(g_CommsFinished) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(radio.Received().contains(QStringLiteral("e")));
}

// Runs one failing programming run for each case. The writes flag tells whether "b" was sent, and
// in either case the data, the serial number and the radio's own channels must stay.
TEST_F(RadioRun, ProgramFaults)
{
    struct Case {
        const char* name;
        Config config;
        QStringList messages;
        bool writes; // writing had begun
        int answer = plat::Answer::OK;
        std::map<int, QByteArray> items = mavektest::SampleRadioItems();
    };
    auto fault = [](Fault::Kind kind, const char* code, const char* command, int n = 0) {
        Config c;
        c.faults = {{kind, QString::fromLatin1(code), QString::fromLatin1(command), n}};
        return c;
    };
    // The link dies after the replies before writing and three prompts.
    const auto items = mavektest::SampleRadioItems();
    // The length of a reply on the line: each record with its line end, plus one prompt. It must
    // agree with what the simulator sends, or the cut below would fall somewhere else.
    auto replyLength = [](int item, const QByteArray& data) {
        qsizetype n = 1; // the prompt
        for (const QString& l : radiosim::RecordLines(item, data))
            n += l.size() + 1;
        return static_cast<long>(n);
    };
    // A separate simulator that is used only to get the identity item as the radio would send it.
    radiosim::RadioSim identity;
    identity.LoadItems(items);
    Config dead;
    // The sum follows the commands: 2 for the prompts of "^" and "#", the replies to r00, r40 and
    // r3D, 1 for the prompt of "b", and 3 for the first three records written.
    dead.deadAfter = 2 + replyLength(0, identity.Item(0)) + replyLength(0x40, items.at(64)) +
        replyLength(0x3D, items.at(61)) + 1 + 3;
    Config badSerial;
    badSerial.badChecksumItem = 0x3D;
    Config smallPool1;
    smallPool1.identityBytes = 35;
    smallPool1.pool1 = 0;
    Config smallPool2 = smallPool1;
    // Pool 1 gets its largest size again, so that only pool 2 can refuse the run.
    smallPool2.pool1 = 0xFFFF;
    smallPool2.pool2 = 0;
    Config kv4715;
    kv4715.model = QStringLiteral("KV4715");
    auto h6 = mavektest::SampleRadioItems();
    h6[64] = QByteArray("H6") + QByteArray(4, '\0');
    const QString full = QStringLiteral("The dynamic memory is full. Programming has been terminated, please decrease "
                                        "the number of ");
    std::vector<Case> cases = {
        {"C03 to the second record", fault(Fault::ErrorReply, "C03", "w", 2),
         {QStringLiteral("{C03} - Record not accepted.")}, true},
        {"C10 to e", fault(Fault::ErrorReply, "C10", "e"),
         {QStringLiteral("{C10} - Database write error or database is full.")}, true},
        {"C99 to b", fault(Fault::ErrorReply, "C99", "b"), {QStringLiteral("{C99} - Unknown error reply.")}, true},
        {"silent serial number", fault(Fault::Silence, "", "r3D"), {kNotResponding}, false},
        {"checksum of the serial number", badSerial, {QStringLiteral("{C02} - Record corrupted.")}, false},
        {"dead while writing", dead, {kNotResponding}, true},
        {"pool 1", smallPool1, {full + QStringLiteral("Channels or Scan Groups.")}, false},
        {"pool 2", smallPool2, {full + QStringLiteral("Channels, Scan Groups or Selcall systems.")}, false},
        {"another model", kv4715, {QStringLiteral("Can not program a 4715 as a 4720.")}, false},
        {"another band", {}, {QStringLiteral("The band setting for the attached radio is 'H6' which is different from "
                                             "the setting on the Specifications form. This radio cannot be programmed "
                                             "as band 'H5'.")},
         false, plat::Answer::OK, h6},
        {"X31, No", fault(Fault::ErrorReply, "X31", "#"),
         {QStringLiteral("{X31} - Model configuration error, Continue programming?")}, false, plat::Answer::No},
    };
    // A known value in the data. Several cases fail after the radio's serial number has been read,
    // and it must not have replaced this one.
    SetStaticData(QStringLiteral("txtRadioSerialNumber"), QStringLiteral("777"));
    // The configuration as a save leaves it: the image build records the
    // number of radio messages of the data's version.
    LoadRadioMessageMaps();
    MapDataToFile(folder + QStringLiteral("/saved.v47p"));
    // Taken after the save, so what the save itself records in the data does not count as a change
    // made by a run.
    const QStringList before = Dump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink().Reset();
        sink().fallback = c.answer;
        // Set again for each case, so that no case depends on what the run before it left in these
        // globals.
        g_SelectedRadioModel = 16;
        g_RadioModel = 16;
        g_DatabaseVersion = QStringLiteral("0104");
        radio.Start(c.config, c.items);
        Run(2);
        ExpectFailed(before);
        EXPECT_EQ(shownTexts(), c.messages);
        const QStringList sent = radio.Received();
        EXPECT_EQ(sent.contains(QStringLiteral("b")), c.writes) << sent.join(' ').toStdString();
        EXPECT_EQ(GetStaticData(QStringLiteral("txtRadioSerialNumber")), QStringLiteral("777"));
        if (c.writes) {
            // The sample data hold 36 bytes of 11 hex in item 15. Records already sent do not
            // replace them, since the run did not get through "e".
            EXPECT_EQ(radio.sim->Item(0x15), QByteArray(36, '\x11')) << "the radio's configuration stays";
        }
        radio.Stop();
    }
    sink().fallback = plat::Answer::OK;
}

// An item that fails to build fails the run before anything is written.
TEST_F(RadioRun, AnItemThatFailsToBuildSendsNothing)
{
    // The configuration as a save leaves it (the number of radio messages).
    LoadRadioMessageMaps();
    MapDataToFile(folder + QStringLiteral("/saved.v47p"));
    // The power level "abc" is not a number, so building the channel item fails with a type
    // mismatch. The message counts items in decimal: its Item21 is item 15 in hex.
    AddRow(g_rsChannel, {{"ChanID", 200},          {"ChanName", "CH200"},     {"RxFreq", "440.0125"},
                         {"TxFreq", "440.0125"},     {"CTCSS_DCS_Tx", "NONE"},  {"CTCSS_DCS_Rx", "NONE"},
                         {"TxDeviation", "3"},       {"TxPowerLevel", "abc"},   {"Squelch", "0"},
                         {"SecureMode", "0"},        {"Network_ID", "NONE"},    {"Selcall_ID", "NONE"},
                         {"DTMF_ID", "NONE"}});
    SetStaticData(QStringLiteral("txtRadioSerialNumber"), QStringLiteral("777"));
    const QStringList before = Dump();
    radio.Start();
    Run(2);
    ExpectFailed(before);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Error: 13 Type mismatch [Item21 Transformation Function]")});
    const QStringList sent = radio.Received();
    // With no "b" sent, the whole image must have been built before the first command of the
    // writing.
    EXPECT_FALSE(sent.contains(QStringLiteral("b"))) << sent.join(' ').toStdString();
    EXPECT_EQ(radio.sim->Item(0x15), QByteArray(36, '\x11')) << "the radio's configuration stays";
    EXPECT_EQ(GetStaticData(QStringLiteral("txtRadioSerialNumber")), QStringLiteral("777"));
}

// A run that fails releases the radio ("^" its last command) when the radio
// or the user refused it, or a failure inside the run ended it; one that
// ended because the radio stopped answering or answered with an error sends
// nothing more.
TEST_F(RadioRun, AFailedRunReleasesTheRadioUnlessTheLinkEndedIt)
{
    Config smallPool;
    smallPool.identityBytes = 35;
    smallPool.pool1 = 0;
    Config kv4715;
    kv4715.model = QStringLiteral("KV4715");
    auto h6 = mavektest::SampleRadioItems();
    h6[64] = QByteArray("H6") + QByteArray(4, '\0');
    struct Case {
        const char* name;
        int operation;
        Config config;
        // True when "^" must be the last command the radio received.
        bool released;
        int answer = plat::Answer::OK;
        std::map<int, QByteArray> items = mavektest::SampleRadioItems();
        // For the one case whose failure lies on the PC: the link is healthy, so the radio must
        // still be released.
        bool imageUnwritable = false;
    };
    const std::vector<Case> cases = {
        {"read: X31, No", 1, answering(Fault::ErrorReply, "X31", "#"), true, plat::Answer::No},
        {"read: X32", 1, answering(Fault::ErrorReply, "X32", "#"), true},
        {"read: list of one item", 1, answering(Fault::Replace, "LL0105", "l"), true},
        {"read: an item of the prompt alone", 1, answering(Fault::PromptOnly, "", "r05"), true},
        {"read: image that cannot be made", 1, {}, true, plat::Answer::OK, mavektest::SampleRadioItems(), true},
        {"read: C01 to #", 1, answering(Fault::ErrorReply, "C01", "#"), false},
        {"read: silent band", 1, answering(Fault::Silence, "", "r40"), false},
        {"read: silent item", 1, answering(Fault::Silence, "", "r05"), false},
        {"program: X31, No", 2, answering(Fault::ErrorReply, "X31", "#"), true, plat::Answer::No},
        {"program: another band", 2, {}, true, plat::Answer::OK, h6},
        {"program: another model", 2, kv4715, true},
        {"program: pool 1", 2, smallPool, true},
        {"program: silent serial number", 2, answering(Fault::Silence, "", "r3D"), false},
        {"program: silent to b", 2, answering(Fault::Silence, "", "b"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The data of a KV4720 of version 1.04, every question answered alike.
        std::tie(g_SelectedRadioModel, g_RadioModel, g_DatabaseVersion) = std::tuple(16, 16, QStringLiteral("0104"));
        sink().Reset();
        sink().fallback = c.answer;
        QFile::remove(g_TempFilePath);
        if (c.imageUnwritable)
        {
            // A folder with the name of the image keeps a file from being made there. A leftover
            // file is removed first, as mkpath could not make the folder over it.
            ASSERT_TRUE(QDir().mkpath(g_TempFilePath));
        }
        radio.Start(c.config, c.items);
        Run(c.operation);
        EXPECT_TRUE(g_CommTimeout);
        EXPECT_FALSE(g_CommsFinished);
        EXPECT_FALSE(shownTexts().isEmpty());
        const QStringList sent = radio.Received();
        // A fatal check, because last() may not be called on an empty list.
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_EQ(sent.last() == QLatin1String("^"), c.released) << sent.join(' ').toStdString();
        radio.Stop();
        if (c.imageUnwritable)
        {
            // QFile::remove does not take a folder away, so without this step the later cases
            // could not make their image either.
            ASSERT_TRUE(QDir(g_TempFilePath).removeRecursively());
        }
    }
    sink().fallback = plat::Answer::OK;
}

// In customer mode another band refuses the run, as ProgramFaults has it. In factory mode it
// becomes a question, and the answer alone decides whether the run is carried out.
TEST_F(RadioRun, FactoryModeAsksAboutAnotherBand)
{
    g_FactoryMode = true;
    auto h6 = mavektest::SampleRadioItems();
    h6[64] = QByteArray("H6") + QByteArray(4, '\0');
    for (int answer : {plat::Answer::No, plat::Answer::Yes}) {
        sink().Reset();
        sink().fallback = answer;
        radio.Start({}, h6);
        Run(2);
        EXPECT_EQ(shownTexts(),
                  QStringList{QStringLiteral("The band setting for the attached radio is 'H6' which is different "
                                             "from the setting on the Specifications form 'H5'. Do you wish to "
                                             "continue programming?")});
        EXPECT_EQ(g_CommsFinished, answer == plat::Answer::Yes);
        radio.Stop();
    }
    sink().fallback = plat::Answer::OK;
}

TEST_F(RadioRun, AnEmptySerialNumberLeavesTheDataAlone)
{
    SetStaticData(QStringLiteral("txtRadioSerialNumber"), QStringLiteral("777"));
    auto items = mavektest::SampleRadioItems();
    // Key 61 is item 3D in hex, the serial number. A radio that holds none is still programmed,
    // and the number in the data stays instead of being emptied.
    items[61] = QByteArray();
    radio.Start({}, items);
    Run(2);
    EXPECT_TRUE(g_CommsFinished) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(GetStaticData(QStringLiteral("txtRadioSerialNumber")), QStringLiteral("777"));
}

// These tests have no fixture, so each one resets the program state first and puts the globals it
// changes back at its end.
TEST(RadioRunRules, ItemsReadAndWrittenByVersion)
{
    mavektest::ResetProgramState();
    const struct {
        const char* version;
        const char* item;
        bool customer;
        bool factory;
    } cases[] = {
        {"0104", "00", false, false}, {"0104", "3D", false, false}, {"0104", "3E", false, false},
        {"0104", "3F", false, false}, {"0104", "41", false, false}, {"0104", "42", false, false},
        {"0104", "47", false, false}, {"0104", "49", false, false}, {"0104", "40", false, true},
        {"0101", "15", true, true},   {"0104", "27", true, true},   {"0104", "2A", true, true},
        {"0100", "27", false, false}, {"0100", "28", false, false}, {"0100", "29", false, false},
        {"0100", "2C", false, false}, {"0100", "2D", false, false}, {"0100", "2E", false, false},
        {"0100", "32", false, false}, {"0100", "2A", false, true},  {"0100", "3D", true, true},
        {"0100", "40", true, true},
    };
    // The answer depends on version and mode together. At 0104 the band item 40 is written in
    // factory mode only, while at 0100 it is item 2A that is kept for factory mode and 40 is
    // written in both.
    for (const auto& c : cases) {
        g_DatabaseVersion = QString::fromLatin1(c.version);
        g_FactoryMode = false;
        EXPECT_EQ(frmReadRadio::IsItemWritable(QString::fromLatin1(c.item)), c.customer) << c.version << " " << c.item;
        g_FactoryMode = true;
        EXPECT_EQ(frmReadRadio::IsItemWritable(QString::fromLatin1(c.item)), c.factory) << c.version << " " << c.item;
    }
    g_FactoryMode = false;
    g_DatabaseVersion = QStringLiteral("0104");
    EXPECT_FALSE(frmReadRadio::IsItemReadable(QStringLiteral("1E")));
    EXPECT_TRUE(frmReadRadio::IsItemReadable(QStringLiteral("1F")));

    // The line is passed by reference: a leading "f" is removed from the caller's text, and the
    // same text is returned. A capital F is the first hex digit of a record and has to stay.
    QString line = QStringLiteral("f04000105F6");
    EXPECT_EQ(frmReadRadio::StripNewFormatFlag(line), QStringLiteral("04000105F6"));
    EXPECT_EQ(line, QStringLiteral("04000105F6"));
    line = QStringLiteral("F04000105F6");
    EXPECT_EQ(frmReadRadio::StripNewFormatFlag(line), QStringLiteral("F04000105F6")) << "only a lower-case marker";
}

// What a read asks of a radio's list and items, held against the files the
// program writes for every version (which a programming run sends): each
// item every radio holds is in the file, each of a fixed size whole.
TEST(RadioRunRules, EveryFileWrittenHoldsTheItemsAReadAsksFor)
{
    mavektest::ResetProgramState();
    const struct {
        const char* path;
        const char* version;
    } files[] = {
        {MAVEK_PROGRAM_DIR "/Default.v47p", "0104"},     {MAVEK_GOLDEN_DIR "/Golden0104.v47p", "0104"},
        {MAVEK_GOLDEN_DIR "/Golden0103.v47p", "0103"},   {MAVEK_GOLDEN_DIR "/Golden0102.v47p", "0102"},
        {MAVEK_GOLDEN_DIR "/Golden0101.v47p", "0101"},   {MAVEK_GOLDEN_DIR "/Golden0100.v47p", "0100"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.path);
        std::map<int, QByteArray> items;
        ASSERT_TRUE(radiosim::ReadDataFile(QString::fromLatin1(f.path), items));
        // Version and model are set before RadioHeldItems is called, as the items it names depend
        // on them.
        g_DatabaseVersion = QString::fromLatin1(f.version);
        g_RadioModel = 16;
        const std::vector<int16_t> held = RadioHeldItems();
        // Keeps the loop below from passing on an empty or very short list.
        EXPECT_GE(held.size(), 15u);
        for (const int16_t item : held) {
            // Fatal, because at() below throws for an item that is not there.
            ASSERT_TRUE(items.count(item)) << "item " << item;
            const int32_t fixed = FixedItemSize(item);
            // A size of 0 or less means that the item has no fixed size, so only its presence is
            // checked.
            if (fixed > 0) {
                EXPECT_EQ(items.at(item).size(), fixed) << "item " << item;
            }
        }
    }
    g_DatabaseVersion = QStringLiteral("0104");
}

// The sizes are written as Visual Basic hex texts, and 100 bytes of a pool stay free. &H1F40 is
// 8000, so 7900 bytes fit and 7901 do not; &H0FA0 is 4000, with the limit at 3900.
TEST(RadioRunRules, DynamicMemoryLimits)
{
    mavektest::ResetProgramState();
    kvtest::Sink().Reset();
    const QString full = QStringLiteral("The dynamic memory is full. Programming has been terminated, please decrease "
                                        "the number of ");
    const struct {
        const char* version;
        const char* size1;
        const char* size2;
        int32_t bytes1;
        int32_t bytes2;
        const char* refusal; // empty: fits
    } cases[] = {
        {"0104", "&H1F40", "&H1F40", 7900, 0, ""},
        {"0104", "&H1F40", "&H1F40", 7901, 0, "Channels or Scan Groups."},
        {"0104", "&H1F40", "&H0FA0", 100, 3900, ""},
        {"0104", "&H1F40", "&H0FA0", 100, 3901, "Channels, Scan Groups or Selcall systems."},
        {"0104", "&HFFFF", "&HFFFF", 65435, 65435, ""}, // unsigned sizes
        {"0104", "&H8000", "&H8000", 32668, 0, ""},
        {"0100", "&H1F40", "&H0000", 7000, 900, ""},    // below 101 both pools count against pool 1
        {"0100", "&H1F40", "&H0000", 7000, 901, "Channels, Scan Groups or Selcall systems."},
    };
    // Each case sets all five globals that the check reads, so no case depends on the one before.
    // At version 0100, 7000 + 900 bytes just reach the 7900 of pool 1, although pool 2 has size 0.
    for (const auto& c : cases) {
        kvtest::Sink().Reset();
        g_DatabaseVersion = QString::fromLatin1(c.version);
        g_DynamicMemorySize1 = QString::fromLatin1(c.size1);
        g_DynamicMemorySize2 = QString::fromLatin1(c.size2);
        g_DynamicBytes1 = c.bytes1;
        g_DynamicBytes2 = c.bytes2;
        // An empty refusal text marks a case that fits, and such a case must show no message.
        const bool fits = *c.refusal == '\0';
        EXPECT_EQ(frmReadRadio::DynamicMemoryFits(), fits) << c.version << " " << c.bytes1 << " " << c.bytes2;
        if (!fits) {
            // Fatal, as the next line takes the first message shown and there must be exactly one.
            ASSERT_EQ(kvtest::Sink().shown.size(), 1u);
            EXPECT_EQ(kvtest::Sink().shown[0].text.trimmed(), full + QString::fromLatin1(c.refusal));
        } else {
            EXPECT_TRUE(kvtest::Sink().shown.empty());
        }
    }
    g_DatabaseVersion = QStringLiteral("0104");
}
