// The trunked read and program runs against the simulated trunked radio:
// the commands sent, the networks read into images and mapped, the
// refusals with their messages, the four endings, and the records written
// per network. The networks and data files are fakes in the runs' registry
// that keep each network's image as record lines.
#include "TrunkedLinkSupport.h"

#include "common/Application.h"
#include "common/DataFileRead.h"

#include "file/RunServices.h"
#include "link/frmReadRadio.h"
#include "nls/NLS.h"
#include "testing/SimulatedRadio.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

using namespace ralun;
using radiosim::Config;
using radiosim::Fault;

namespace {

// Expected images and the images fed to a program run are cut into lines by the simulator's own
// splitter, so a comparison never depends on a record length written down a second time here.
QStringList recordLines(int item, const QByteArray& data) { return radiosim::RecordLines(item, data); }

// Network n's items in the radio (n from 1).
std::map<int, QByteArray> networkItems(int n, int held = 3)
{
    // One bit per network held, from the lowest up: 1 network gives 1, 2 give 3, 3 give 7, 4 give
    // 15. The table is indexed by held - 1, so held must lie between 1 and 4.
    static const char kMasks[] = {1, 3, 7, 15};
    std::map<int, QByteArray> items;
    // The fill byte tells the networks apart: network 1 holds 0x21, network 2 0x22, network 3
    // 0x23. A read that mixed two networks up would show in the comparison of the mapped lines.
    const char fill = static_cast<char>(0x20 + n);
    items[0x01] = QByteArray(3, fill);
    items[0x05] = QByteArray(40, fill);
    items[0x13] = QByteArray(2, fill); // never read
    items[0x39] = QByteArray(2, fill); // not read on a KV4730
    // The mask describes the whole radio, so it is the same in each network of one radio. With
    // held = 3 the byte is 7.
    items[0x3C] = QByteArray(1, kMasks[held - 1]);
    items[0x40] = QByteArray("H5");
    return items;
}

// Expected as the second box, after the cause, when a run fails once network 1 has been taken. It
// then also stands as the first line of g_LastError.
const QString kPartWay = QStringLiteral(
    "The radio did not accept all of the data. It may hold part of the new data: read the radio or program it again.");

// A read calls addSystem, then the mapping, which files its lines in mapped under
// g_CurrentNetwork. A program run goes the other way: mapDataToFile writes out
// images[g_CurrentNetwork]. So a test fills images before Run(2) and looks into mapped after
// Run(1); both maps count networks from 1.
class TrunkedRuns : public raluntest::TrunkedLinkTest {
protected:
    void SetUp() override
    {
        TrunkedLinkTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // On Linux this variable is the base folder for a user's data, so what a run stores there
        // goes to this test's temporary folder and not to the account running the tests.
        qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
        // These globals outlive a test, so each one starts from set values. Model 18 is the KV4735
        // and index 6 belongs to band H5, as the first read test confirms; 17 and 19 stand for the
        // KV4730 and KV4740 in later cases. A test with another model or band has to change them
        // before its run.
        g_Operation = 1;
        g_FactoryMode = false;
        g_AccessLevel = 2;
        g_CurrentNetwork = 0;
        g_NetworkCount = 0;
        g_RadioModel = 0;
        g_SelectedRadioModel = 18;
        g_BandIndex = 6;
        g_BandCode = QStringLiteral("H5");
        RunServices& s = Services();
        // The new network becomes the current one at once, so the mapping that follows files its
        // lines under it. From a count of 0, the first call gives network 1.
        s.addSystem = [this](const QString& how) {
            added << how;
            ++g_NetworkCount;
            g_CurrentNetwork = g_NetworkCount;
        };
        s.switchToSystem = [](int n) { g_CurrentNetwork = static_cast<int16_t>(n); };
        // True means that the configuration took the image; a false result fails the read.
        // mapRadioImage looks this function up on each call, so a test that replaces it also
        // changes what an image read from a radio meets.
        s.mapFileToData = [this](const QString& path) {
            mapped[g_CurrentNetwork] = fileLines(path);
            return true;
        };
        // Writes the data file's header lines and then the network's record lines, each ended by
        // CR and LF. A network without an entry in images gives a file with a header and no
        // records, because the map lookup adds an empty list.
        s.mapDataToFile = [this](const QString& path) {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QByteArray text = "***\r\n#Programming Software: test\r\n\r\n###\r\n\r\n---\r\n";
            for (const QString& l : images[g_CurrentNetwork])
                text += l.toLatin1() + "\r\n";
            f.write(text);
            // The size reaches the run through this global and not through the file. A network
            // without an entry counts as 0 bytes, so tests that leave dynamicBytes alone never
            // meet the memory limit.
            g_DynamicBytes = dynamicBytes[g_CurrentNetwork];
            built << g_CurrentNetwork;
        };
        // Counts the calls and leaves one network as the current one. Tests expect the count to be
        // 1 after a failed read and 0 after a good read or a program run.
        s.restoreAfterFailedRead = [this] {
            ++resets;
            g_NetworkCount = 1;
            g_CurrentNetwork = 1;
        };
        s.setCommonData = [this](const QString& field, const QVariant& value) { common[field] = value.toString(); };
        // A field that was never set comes back as an invalid variant, which can be told from a
        // field set to empty text.
        s.commonData = [this](const QString& field) {
            const auto it = common.find(field);
            return it == common.end() ? QVariant() : QVariant(it->second);
        };
        // The runs' checks and the network tables stand aside: these cases
        // are the link's, with no working database.
        s.mapRadioImage = [](const QString& path, const QString&) { return Services().mapFileToData(path); };
        s.prepareRead = [] {};
        s.finalProgramValidation = [] { return true; };
        s.checkUnsupportedFeatures = [](int) { return true; };
        s.validateRadioPreProgramming = [] { return true; };
        s.heldItems = [] { return std::vector<int16_t>{}; };
        s.fixedItemSize = [](int16_t) { return int32_t{0}; };
        s.itemShapes = [] { return std::vector<app::WholeItemRule>{}; };
    }
    void TearDown() override
    {
        // The registered functions hold this fixture's pointer, and the registry outlives the
        // fixture. They have to be gone before it is destroyed, or a later run would call into a
        // dead object.
        ResetRunServices();
        g_FactoryMode = false;
        TrunkedLinkTest::TearDown();
    }

    // A file that cannot be opened gives an empty list and no failure of its own; the comparison
    // with the expected lines shows it. Header lines would be kept, so the image of a read must
    // consist of record lines alone to match.
    static QStringList fileLines(const QString& path)
    {
        QFile f(path);
        QStringList out;
        if (!f.open(QIODevice::ReadOnly))
            return out;
        while (!f.atEnd()) {
            QByteArray l = f.readLine();
            // Takes off CR and LF in whatever number they end the line, so text ended by CR LF
            // compares equal to the bare record lines. A blank line stays as an empty entry.
            while (l.endsWith('\n') || l.endsWith('\r'))
                l.chop(1);
            out << QString::fromLatin1(l);
        }
        return out;
    }

    // Starts a radio that holds the given number of networks, 1 to 4 because of the mask table.
    // The configuration is taken by value, so setting trunked leaves the caller's copy as it was.
    void StartTrunked(Config config, int networks = 3)
    {
        config.trunked = true;
        std::vector<std::map<int, QByteArray>> nets;
        for (int n = 1; n <= networks; ++n)
            nets.push_back(networkItems(n, networks));
        // The assignment destroys the simulator of the pass before, and nothing here stops it
        // first. That is why the loops below end each pass with sim->Stop().
        owned = std::make_unique<radiosim::RadioSim>(config);
        sim = owned.get();
        // The networks are loaded before the simulator takes the port, so the first command
        // already meets the full radio.
        sim->LoadNetworks(nets);
        kvtest::StartAsCom1(*sim);
    }

    // Before a further read of one test: no box shown, nothing mapped,
    // nothing put back, no network.
    void startOver()
    {
        // The lists added, images, built and common are not cleared here. A test that looks at
        // them across several passes has to empty them itself.
        sink().Reset();
        mapped.clear();
        resets = 0;
        g_NetworkCount = 0;
        g_CurrentNetwork = 0;
    }

    // Operation 1 reads the radio and 2 programs it. Tests look at the outcome straight after this
    // call, so they rely on it returning when the run has ended.
    void Run(int operation)
    {
        g_Operation = operation;
        RunRadioLinkWindow();
    }

    // The lines a read of network n maps: every listed item's records (in
    // list order) but the skipped ones, empty records left out.
    QStringList expectedImage(int n, bool kv4730 = false)
    {
        // Must be called while the simulator still holds its networks, since the mask and the
        // radio's own items 00, 3D and 49 come from it. The map sorts by item number, which gives
        // the order of the list: for network 2 of 3 the lines are those of 00, 01, 05, 39, 3C
        // (holding 7), 3D, 40 and 49.
        std::map<int, QByteArray> items = networkItems(n, sim->NetworkCount());
        items[0] = sim->Item(0);
        items[0x3D] = sim->Item(0x3D);
        items[0x49] = sim->Item(0x49);
        QStringList lines;
        for (const auto& [item, data] : items) {
            // Item 13 is in the radio's list but is not asked for on any model; item 39 is left
            // out for a KV4730 alone.
            if (item == 0x13 || (kv4730 && item == 0x39))
                continue;
            lines += recordLines(item, data);
        }
        return lines;
    }

    QTemporaryDir m_dir;
    QStringList added;
    std::map<int, QStringList> mapped;
    std::map<int, QStringList> images;
    // Bytes of dynamic memory that a network claims, by network number.
    std::map<int, int32_t> dynamicBytes;
    // Networks in the order in which the run asked for their images, which shows both the sequence
    // and that none was built twice.
    QList<int> built;
    std::map<QString, QString> common;
    int resets = 0;
};

} // namespace

TEST_F(TrunkedRuns, ReadOfThreeNetworks)
{
    Config c;
    c.model = QStringLiteral("KV4735");
    c.identityBytes = 32;
    StartTrunked(c);
    Run(1);
    EXPECT_TRUE(g_CommsFinished);
    EXPECT_FALSE(g_CommTimeout) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(shownTexts().isEmpty());

    const QStringList cmds = sim->Commands();
    // The run first enters programming mode, then reads identity, band item and network mask, and
    // takes the item list once for the whole radio. After that each network is selected with d01
    // to d03 and its items are read in list order. Items 00, 3D and 49 are asked for again in each
    // network although they are the radio's own, and r13 is missing on purpose.
    QStringList expected{"^", "#", "r00", "r40", "r3C", "l"};
    for (const char* n : {"1", "2", "3"}) {
        expected << QStringLiteral("d0%1").arg(QLatin1String(n));
        for (const char* item : {"r00", "r01", "r05", "r39", "r3C", "r3D", "r40", "r49"})
            expected << QString::fromLatin1(item);
    }
    expected << "^";
    EXPECT_EQ(cmds, expected);

    EXPECT_EQ(added, (QStringList{"<DONT MAP DATA>", "<DONT MAP DATA>", "<DONT MAP DATA>"}));
    EXPECT_EQ(g_NetworkCount, 3);
    ASSERT_EQ(mapped.size(), 3u);
    // Equality of the whole list checks three things together: no record is lost, none is doubled,
    // and each network's fill byte ended up under its own number.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(mapped[n], expectedImage(n)) << "network " << n;
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(g_FileFormatVersion, QStringLiteral("0205"));
    // SetUp left g_RadioModel at 0, so the 18 can only have come from the radio's identity.
    EXPECT_EQ(g_RadioModel, 18);
    EXPECT_EQ(g_ProductCode, QStringLiteral("KVCH52520"));
    EXPECT_EQ(g_BandCode, QStringLiteral("H5"));
    EXPECT_EQ(g_BandIndex, 6);
    EXPECT_EQ(g_ComplianceCode, QStringLiteral("0"));
    EXPECT_EQ(common["RadioModel"], QStringLiteral("4735"));
    // The size is kept as hexadecimal text; &H1F40 is 8000 bytes.
    EXPECT_EQ(g_DynamicMemorySize, QStringLiteral("&H1F40"));
    EXPECT_EQ(g_RadioVersion, QStringLiteral("0303"));
    EXPECT_FALSE(sim->InProgrammingMode());
}

TEST_F(TrunkedRuns, ReadOfAKV4730SkipsItem39)
{
    Config c;
    c.model = QStringLiteral("KV4730");
    // One network, since a radio of this model supports no more.
    StartTrunked(c, 1);
    Run(1);
    EXPECT_FALSE(g_CommTimeout);
    // The simulated network does hold item 39, so its absence from the commands shows that the run
    // skipped it and not that the radio lacked it.
    EXPECT_FALSE(sim->Commands().contains(QStringLiteral("r39")));
    EXPECT_FALSE(sim->Commands().contains(QStringLiteral("r13")));
    EXPECT_EQ(mapped[1], expectedImage(1, true));
}

TEST_F(TrunkedRuns, FailedReadsPutBackWhatTheyBegan)
{
    // Waits are cut to a quarter, because the case without a prompt has to sit through the
    // time-out.
    plat::SetTimeScale(0.25);
    // A fault names its kind, the code sent, the command it strikes and which occurrence of it.
    // r05 is sent once per network, so occurrence 2 falls in network 2, after network 1 was read.
    // The bad checksum has no such count and already strikes in network 1.
    const struct {
        const char* name;
        std::function<void(Config&)> fault;
        const char* message; // nullptr: only the time-out's
    } cases[] = {
        {"bad checksum", [](Config& c) { c.badChecksumItem = 0x05; }, "{C02} Record Corrupted."},
        {"error reply to an item",
         [](Config& c) { c.faults = {{Fault::ErrorReply, QStringLiteral("C04"), QStringLiteral("r05"), 2}}; },
         "{C04} Item Not Recognized."},
        // The link dies after a record line: the item is not mapped cut short.
        {"no prompt after an item", [](Config& c) { c.faults = {{Fault::NoPrompt, {}, QStringLiteral("r05"), 2}}; },
         nullptr},
        {"error reply to the database select",
         [](Config& c) { c.faults = {{Fault::ErrorReply, QStringLiteral("C01"), QStringLiteral("d02"), 0}}; },
         "{C01} Command Not Recognized."},
    };
    for (const auto& k : cases) {
        startOver();
        Config c;
        k.fault(c);
        StartTrunked(c);
        Run(1);
        EXPECT_TRUE(g_CommTimeout) << k.name;
        // The put-back must happen exactly once, also where a network had already been added and
        // mapped in full.
        EXPECT_EQ(resets, 1) << k.name << ": what the read began is put back";
        EXPECT_EQ(mapped.count(2), 0u) << k.name << ": network 2 is not mapped";
        EXPECT_EQ(kvtest::LastOf(Received()), QStringLiteral("^")) << k.name;
        EXPECT_FALSE(sim->InProgrammingMode()) << k.name << ": the radio has left programming mode";
        if (k.message) {
            EXPECT_EQ(shownTexts(), QStringList{k.message}) << k.name;
        } else {
            EXPECT_EQ(shownTexts(), QStringList{"Communication port :1 is not responding.\nCheck communication port "
                                                "and cable connections."})
                << k.name;
        }
        sim->Stop();
    }
}

// The error comes as the reply to the entry command, before any item is read. X32 and X33 end a
// read; X31 ends it for a customer but becomes a question in factory mode, where Yes reads on and
// No leaves.
TEST_F(TrunkedRuns, RadioAnsweringTheEntryWithAnError)
{
    const struct {
        const char* code;
        bool factory;
        int answer; // the question's, 0: none asked
        bool reads;
        const char* message;
    } cases[] = {
        {"X32", false, 0, false, "This Radio has a corrupt Database.  Please program in a valid Database."},
        {"X31", false, 0, false, "This Radio has a model configuration error and cannot be read"},
        {"X31", true, plat::Answer::No, false, "This Radio has a model configuration error, Continue reading?"},
        {"X31", true, plat::Answer::Yes, true, "This Radio has a model configuration error, Continue reading?"},
        {"X33", false, 0, false, "Invalid Radio ESN and Checksum"},
    };
    for (const auto& k : cases) {
        sink().Reset();
        added.clear();
        mapped.clear();
        resets = 0;
        g_NetworkCount = 0;
        g_CurrentNetwork = 0;
        g_FactoryMode = k.factory;
        // The answer has to be queued before the run, because the question is put and answered
        // while Run is still working.
        if (k.answer)
            sink().Push(k.answer);
        Config c;
        c.faults = {{Fault::ErrorReply, QString::fromLatin1(k.code), QStringLiteral("#"), 0}};
        StartTrunked(c, 2);
        Run(1);
        ASSERT_FALSE(shownTexts().isEmpty()) << k.code;
        // The first box alone is compared here, so a further box after it would not fail the case.
        EXPECT_EQ(shownTexts().first(), QString::fromLatin1(k.message)) << k.code;
        // The radio holds two networks, so a read that goes on maps two and one that stops maps
        // none.
        EXPECT_EQ(mapped.size(), k.reads ? 2u : 0u) << k.code;
        // A read that is left has read nothing: it fails, no network is
        // added and the radio is asked for nothing more.
        const bool left = !k.reads && QByteArray(k.code) != "X33";
        if (left) {
            EXPECT_TRUE(added.isEmpty()) << k.code;
            EXPECT_TRUE(g_CommTimeout) << k.code;
            // The automation's text is the bare code in braces, such as {X32}, and not the
            // sentence shown to the user.
            EXPECT_EQ(g_LastError, QStringLiteral("{") + QLatin1String(k.code) + QLatin1Char('}')) << k.code;
            EXPECT_FALSE(sim->Commands().contains(QStringLiteral("l"))) << k.code;
        }
        if (QByteArray(k.code) == "X33") {
            EXPECT_TRUE(g_CommTimeout);
            EXPECT_EQ(resets, 1);
        }
        sim->Stop();
    }
}

TEST_F(TrunkedRuns, RadiosRefusedByTheirIdentity)
{
    // The first identity counts 6 bytes of model, 4 digits, a comma, 4 digits, 4 digits and one
    // more: 20 in all, refused as too short. Its message and that of the 0206 case differ in their
    // capitals, so the exact comparison tells the two refusals apart. 0206 is refused while the
    // higher 0211 is accepted, so support is not a plain upper limit.
    const struct {
        const char* name;
        std::function<void(Config&)> setUp;
        QByteArray itemZero; // replaces the identity record when set
        const char* message; // nullptr: accepted
    } cases[] = {
        {"20 bytes", {}, QByteArray("KV47350300,030302050"), "The radio database version is not supported. Please upgrade."},
        {"not KV4", [](Config& c) { c.model = QStringLiteral("XY4735"); }, {},
         "This application can only read/program KV4700 Trunked radios."},
        {"conventional", [](Config& c) { c.model = QStringLiteral("KV4710"); }, {},
         "This application can only read/program KV4700 Trunked radios."},
        {"unknown", [](Config& c) { c.model = QStringLiteral("KV4799"); }, {}, "Not a valid radio type."},
        {"0206", [](Config& c) { c.databaseVersion = QStringLiteral("0206"); }, {},
         "The Radio Database version is not supported. Please upgrade."},
        {"0211", [](Config& c) { c.databaseVersion = QStringLiteral("0211"); }, {}, nullptr},
    };
    for (const auto& k : cases) {
        startOver();
        Config c;
        // The first case has no function here, and calling an empty std::function throws.
        if (k.setUp)
            k.setUp(c);
        StartTrunked(c, 1);
        // The identity can be replaced only once StartTrunked has made the simulator, and it has
        // to be in place before the run asks for r00.
        if (!k.itemZero.isEmpty())
            sim->SetItem(0, k.itemZero);
        Run(1);
        if (!k.message) {
            EXPECT_FALSE(g_CommTimeout) << k.name;
            EXPECT_TRUE(shownTexts().isEmpty()) << k.name;
            EXPECT_EQ(mapped.size(), 1u) << k.name;
        } else {
            EXPECT_EQ(shownTexts(), QStringList{k.message}) << k.name;
            EXPECT_TRUE(g_CommTimeout) << k.name << " counts as failed";
            EXPECT_EQ(resets, 1) << k.name;
            EXPECT_TRUE(mapped.empty()) << k.name;
            // The identity is read inside programming mode, so a refused radio must still be let
            // go with the closing command.
            EXPECT_EQ(kvtest::LastOf(sim->Commands()), QStringLiteral("^")) << k.name;
        }
        sim->Stop();
    }
}

TEST_F(TrunkedRuns, FailureInsideTheRunIsReportedAndFailsIt)
{
    // A version text without its comma cannot be decoded.
    StartTrunked({}, 1);
    // The text has 24 characters and two size bytes follow, 26 in all. It therefore gets past the
    // length refusal that stops a record of 20 bytes, and the failure arises in the decoding
    // itself.
    sim->SetItem(0, QByteArray("KV47350300.0303020500000") + QByteArray::fromHex("1F40"));
    Run(1);
    ASSERT_EQ(shownTexts().size(), 1);
    // The space after the 5 matters: without it, error 53 or 57 would match too. The description
    // between number and source is left open.
    EXPECT_TRUE(shownTexts()[0].startsWith(QStringLiteral("Error: 5 "))) << shownTexts()[0].toStdString();
    EXPECT_TRUE(shownTexts()[0].endsWith(QStringLiteral("[frmReadRadio ReadWriteToRadio Function]")));
    EXPECT_TRUE(g_CommsFinished);
    EXPECT_TRUE(g_CommTimeout);
    EXPECT_EQ(resets, 1) << "the default data replaces what the read began";
    EXPECT_TRUE(mapped.empty());
}

// The image of a network that the configuration cannot take, or that could
// not be written whole, fails the read: no further network is read, the
// radio leaves programming mode, the networks are put back and the
// automation's error text is what the user was shown.
TEST_F(TrunkedRuns, AReadWhoseImageCannotBeTakenFails)
{
    // The three cases fail at different points. A mapping that shows its own message must not get
    // a second box; one that refuses in silence makes the run report error 62; an image that
    // cannot be written gives error 57, already at network 1.
    const struct {
        const char* name;
        bool imageFull; // the image is a file that takes no byte (/dev/full)
        bool shows;     // the mapping of network 2 shows its own message
        const char* message;
    } cases[] = {
        {"refused with a message", false, true, "Band Type A4 is not supported by KV4700 Radios. Unable to read data file."},
        {"refused silently", false, false, "Error: 62 Input past end of file [ReadItemList]"},
        {"image not written", true, false, "Error: 57 Device I/O error [ReadItemList]"},
    };
    for (const auto& k : cases) {
        startOver();
        // Set to a known text so that the check below proves that this run wrote the error.
        g_LastError = QStringLiteral("None");
        // The function refers to k, so it may not be called after its pass. The next pass replaces
        // it, and TearDown takes the last one out of the registry.
        Services().mapFileToData = [this, &k](const QString& path) {
            if (g_CurrentNetwork == 2) {
                if (k.shows)
                    NLSMsgBox(QString::fromLatin1(k.message), 16);
                return false;
            }
            mapped[g_CurrentNetwork] = fileLines(path);
            return true;
        };
        // This has to be the very path to which the run writes its image, or the link set up below
        // would have no effect.
        const QString image =
            app::AppMakePath({app::AppUserFolder(), app::AppGetDbFileExtension(QStringLiteral("KV47Temp"))});
        // QFile::link fails when the name is already taken, and an earlier read may have left its
        // image there.
        QFile::remove(image);
        if (k.imageFull) {
            QDir().mkpath(QFileInfo(image).absolutePath());
            // The Linux device /dev/full can be opened for writing but refuses the data as if the
            // disk were full, so the error shows in the write or the flush and not in the open.
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), image));
        }
        StartTrunked({}, 3);
        Run(1);
        // Removes the link and not the device behind it. Left in place, it would spoil the images
        // of later passes.
        QFile::remove(image);

        EXPECT_TRUE(g_CommsFinished) << k.name;
        EXPECT_TRUE(g_CommTimeout) << k.name << ": the read has failed";
        EXPECT_EQ(shownTexts(), QStringList{k.message}) << k.name;
        EXPECT_EQ(g_LastError, QString::fromLatin1(k.message)) << k.name;
        EXPECT_EQ(resets, 1) << k.name << ": what the read began is undone";
        EXPECT_EQ(mapped.count(2) + mapped.count(3), 0u) << k.name;
        const QStringList cmds = Received();
        EXPECT_FALSE(cmds.contains(QStringLiteral("d03"))) << k.name;
        // value() gives an empty string for an empty list, so a run that sent nothing fails the
        // check and does not read out of range.
        EXPECT_EQ(cmds.value(cmds.size() - 1), QStringLiteral("^")) << k.name;
        EXPECT_FALSE(sim->InProgrammingMode()) << k.name;
        sim->Stop();
    }
}

namespace {

// A configuration's image of network n in the data file's lines.
QStringList configurationImage(int n)
{
    QStringList lines;
    // Network 1 is filled with 0x51 and network 2 with 0x52, clear of the 0x21 upwards that the
    // simulated radio holds. A byte found in the radio afterwards therefore shows whether it was
    // written or was there before.
    const char fill = static_cast<char>(0x50 + n);
    for (const int item : {0x00, 0x01, 0x05, 0x2F, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x47, 0x49})
        lines += recordLines(item, QByteArray(item == 0x05 ? 40 : 2, fill));
    lines += recordLines(0x06, {}); // an empty record
    return lines;
}

} // namespace

// Of items 40 to 43, a customer run sends none. In factory mode access levels 2 and 3 send all
// four, while level 1 keeps 41 and 42 back.
TEST_F(TrunkedRuns, ProgrammingWritesEveryNetworkItsWritableRecords)
{
    const struct {
        bool factory;
        int accessLevel;
        std::vector<int> sentOf4x;
    } cases[] = {
        {false, 2, {}},
        {true, 2, {0x40, 0x41, 0x42, 0x43}},
        {true, 3, {0x40, 0x41, 0x42, 0x43}},
        {true, 1, {0x40, 0x43}},
    };
    for (const auto& k : cases) {
        sink().Reset();
        g_FactoryMode = k.factory;
        g_AccessLevel = k.accessLevel;
        g_NetworkCount = 2;
        g_CurrentNetwork = 1;
        images = {{1, configurationImage(1)}, {2, configurationImage(2)}};
        common.clear();
        Config c;
        // The highest 32-bit value: read as signed it would come out as -1, while the
        // configuration must get 4294967295.
        c.serialNumber = 0xFFFFFFFFu;
        StartTrunked(c, 1);
        Run(2);
        EXPECT_FALSE(g_CommTimeout) << shownTexts().join('\n').toStdString();
        EXPECT_TRUE(g_CommsFinished);
        EXPECT_TRUE(shownTexts().isEmpty());

        const QStringList cmds = sim->Commands();
        QStringList writes;
        // A write command starts with w followed by the two hexadecimal digits of the item, so w05
        // and its data give 05. A long item may appear more than once in this list, which does not
        // matter to the checks.
        for (const QString& cmd : cmds)
            if (cmd.startsWith(QLatin1Char('w')))
                writes << cmd.mid(1, 2);
        for (const char* never : {"00", "2F", "3D", "3E", "3F", "47", "49", "06"})
            EXPECT_FALSE(writes.contains(QString::fromLatin1(never))) << never;
        for (const int item : {0x40, 0x41, 0x42, 0x43}) {
            const bool sent = std::find(k.sentOf4x.begin(), k.sentOf4x.end(), item) != k.sentOf4x.end();
            EXPECT_EQ(writes.contains(QString::number(item, 16).toUpper()), sent)
                << std::hex << item << " factory " << k.factory << " level " << k.accessLevel;
        }
        // Counted from 0, so exactly four commands precede the first network's selection.
        EXPECT_EQ(cmds.indexOf(QStringLiteral("d01")), 4) << cmds.join(' ').toStdString();
        EXPECT_TRUE(cmds.contains(QStringLiteral("d02")));
        // The command e closes a network's records: one for each of the two networks.
        EXPECT_EQ(cmds.count(QStringLiteral("e")), 2);
        // The serial number is read after the last network was closed, so a run that stops earlier
        // neither sends r3D nor sets RadioSerialNumber.
        EXPECT_EQ(cmds.mid(cmds.size() - 2), (QStringList{"r3D", "^"}));
        // The radio now holds the written records, network by network: the
        // image less what is never written (the radio's own items are no
        // network's; its networks are those the last network declared).
        for (int n = 1; n <= 2; ++n) {
            const char fill = static_cast<char>(0x50 + n);
            // Items 3C and 40 are missing here because the radio keeps them for itself and not per
            // network; they are checked after this loop.
            std::map<int, QByteArray> expected{{0x01, QByteArray(2, fill)}, {0x05, QByteArray(40, fill)}};
            for (const int item : k.sentOf4x)
                if (item != 0x40)
                    expected[item] = QByteArray(2, fill);
            EXPECT_EQ(sim->NetworkItems(n), expected) << "network " << n;
        }
        // Both networks write this item, so the radio keeps what came last, network 2's fill byte
        // 0x52.
        EXPECT_EQ(sim->Item(0x3C), QByteArray(2, '\x52'));
        EXPECT_EQ(sim->Item(0x40), k.factory ? QByteArray(2, '\x52') : QByteArray("H5"))
            << "the band item is written in factory mode only";
        EXPECT_EQ(common["RadioSerialNumber"], QStringLiteral("4294967295")) << "unsigned, never set";
        // The run steps through the networks to build their images and has to return to the one
        // that was current before.
        EXPECT_EQ(g_CurrentNetwork, 1);
        EXPECT_EQ(built, (QList<int>{1, 2}));
        // The list grows with each run, so without this the second pass would find 1, 2, 1, 2.
        built.clear();
        sim->Stop();
    }
}

TEST_F(TrunkedRuns, ProgrammingStopsShortOfWhatTheRadioCannotHold)
{
    const struct {
        const char* name;
        int model;
        int32_t bytes1;
        int32_t bytes2;
        const char* message;
        const char* title;
    } cases[] = {
        {"KV4730", 17, 10, 10,
         "4730 radios only support one network. The remaining networks will not be programmed.", ""},
        {"dynamic memory", 18, 5000, 4000,
         "There is insufficient dynamic memory to program the next network. (1 network(s) successfully "
         "programmed). Reduce the number of networks being programmed, or limit the features in the networks you "
         "have defined.",
         "Dynamic Memory full"},
    };
    for (const auto& k : cases) {
        sink().Reset();
        g_SelectedRadioModel = k.model;
        g_NetworkCount = 2;
        images = {{1, configurationImage(1)}, {2, configurationImage(2)}};
        // In the second case network 1 takes 5000 bytes and network 2 would bring the sum to 9000,
        // more than the 8000 that the read test gets from its radio. The first case needs 20 bytes
        // in all, so there the model alone is what stops network 2.
        dynamicBytes = {{1, k.bytes1}, {2, k.bytes2}};
        common.clear();
        Config c;
        c.model = QString::fromLatin1(k.model == 17 ? "KV4730" : "KV4735");
        StartTrunked(c, 1);
        g_LastError = QStringLiteral("None");
        Run(2);
        // One box and no more: network 1 was taken, yet the part-way text does not follow, unlike
        // after a failure in the middle of a run.
        EXPECT_EQ(shownTexts(), QStringList{k.message}) << k.name;
        EXPECT_TRUE(g_CommTimeout) << k.name << ": a network left unwritten fails the run";
        EXPECT_EQ(g_LastError, QString::fromLatin1(k.message)) << k.name;
        if (*k.title) {
            EXPECT_EQ(sink().shown[0].title, QString::fromLatin1(k.title));
        }
        const QStringList cmds = sim->Commands();
        EXPECT_TRUE(cmds.contains(QStringLiteral("d01"))) << k.name;
        EXPECT_FALSE(cmds.contains(QStringLiteral("d02"))) << k.name;
        // Network 1 was written and closed as usual; the stop comes before network 2 is selected.
        EXPECT_EQ(cmds.count(QStringLiteral("e")), 1) << k.name;
        EXPECT_FALSE(cmds.contains(QStringLiteral("r3D"))) << k.name;
        EXPECT_EQ(cmds.last(), QStringLiteral("^"));
        EXPECT_TRUE(common.find("RadioSerialNumber") == common.end());
        sim->Stop();
    }
}

// A network whose image could not be built or read back fails the run
// before anything of it is sent: no further network, no serial number, the
// radio out of programming mode.
TEST_F(TrunkedRuns, ProgrammingStopsAtAnImageThatWasNotMade)
{
    // The first fault leaves a file in place and reports through a box and the error flag; the
    // second takes the file away without a word. The run has to notice both, or it would go on to
    // select network 2.
    const struct {
        const char* name;
        std::function<void(const QString& path)> fault; // network 2's image
        const char* message;
    } cases[] = {
        {"a transform failed",
         [](const QString&) {
             NLSMsgBox(QStringLiteral("Error: 13 Type mismatch [Item9 Transformation Function]"), 16);
             g_ErrorLogged = true;
         },
         "Error: 13 Type mismatch [Item9 Transformation Function]"},
        {"not there", [](const QString& path) { QFile::remove(path); }, "Error: 53 File not found [WriteItems]"},
    };
    for (const auto& k : cases) {
        sink().Reset();
        g_NetworkCount = 2;
        g_CurrentNetwork = 1;
        images = {{1, configurationImage(1)}, {2, configurationImage(2)}};
        common.clear();
        // A copy of the fixture's function. The replacement refers to it and to k, so the original
        // goes back into the registry before this pass ends.
        const auto build = Services().mapDataToFile;
        Services().mapDataToFile = [&build, &k](const QString& path) {
            build(path);
            // Network 1 gets a sound image, which puts the failure after a network that the radio
            // has taken.
            if (g_CurrentNetwork == 2)
                k.fault(path);
        };
        g_LastError = QStringLiteral("None");
        StartTrunked({}, 1);
        Run(2);
        Services().mapDataToFile = build;
        EXPECT_TRUE(g_CommTimeout) << k.name;
        // Network 1 was taken: the radio holds part of the new data.
        EXPECT_EQ(shownTexts(), (QStringList{k.message, kPartWay})) << k.name;
        // The client is told both, the part-way text first.
        EXPECT_EQ(g_LastError, kPartWay + QLatin1Char('\n') + QString::fromLatin1(k.message)) << k.name;
        const QStringList cmds = Received();
        EXPECT_EQ(cmds.count(QStringLiteral("e")), 1) << k.name << ": network 1 only";
        // The image is built and checked before the network is selected, so a bad one costs the
        // radio no command at all.
        EXPECT_FALSE(cmds.contains(QStringLiteral("d02"))) << k.name;
        EXPECT_FALSE(cmds.contains(QStringLiteral("r3D"))) << k.name;
        EXPECT_EQ(cmds.last(), QStringLiteral("^")) << k.name;
        EXPECT_TRUE(common.find("RadioSerialNumber") == common.end()) << k.name;
        sim->Stop();
    }
}

// A run that fails in network 2, after the radio took network 1, says that
// the radio holds part of the new data; one that fails in network 1 does not.
TEST_F(TrunkedRuns, AProgrammingRunThatFailsAfterANetworkWasTakenSaysSo)
{
    plat::SetTimeScale(0.25);
    const QString notResponding =
        QStringLiteral("Communication port :1 is not responding.\nCheck communication port and cable connections.");
    // The closing e decides whether a network was taken. e is sent once per network, so its second
    // occurrence is network 2's and the part-way text follows, as it does after a failed d02. The
    // first e and a failed d01 leave no network taken, and the cause stands alone.
    const struct {
        Fault fault;
        QStringList shown;
    } cases[] = {
        {{Fault::ErrorReply, QStringLiteral("C01"), QStringLiteral("d02"), 0},
         {QStringLiteral("{C01} Command Not Recognized."), kPartWay}},
        {{Fault::Silence, {}, QStringLiteral("d02"), 0}, {notResponding, kPartWay}},
        {{Fault::ErrorReply, QStringLiteral("C03"), QStringLiteral("e"), 2},
         {QStringLiteral("{C03} Record Not Accepted."), kPartWay}},
        {{Fault::ErrorReply, QStringLiteral("C03"), QStringLiteral("e"), 1}, {QStringLiteral("{C03} Record Not Accepted.")}},
        {{Fault::Silence, {}, QStringLiteral("d01"), 0}, {notResponding}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.fault.command.toStdString() + " " + std::to_string(k.fault.occurrence));
        sink().Reset();
        g_NetworkCount = 2;
        g_CurrentNetwork = 1;
        images = {{1, configurationImage(1)}, {2, configurationImage(2)}};
        common.clear();
        g_LastError = QStringLiteral("None");
        Config c;
        c.faults = {k.fault};
        StartTrunked(c, 1);
        Run(2);
        EXPECT_TRUE(g_CommTimeout);
        EXPECT_EQ(shownTexts(), k.shown);
        // The client is told the cause, and that the radio may hold part of
        // the new data where the box said so.
        if (k.shown.size() == 2)
        {
            // Asks for the part-way text, a line break and at least one character of the cause
            // after it.
            EXPECT_TRUE(g_LastError.startsWith(kPartWay + QLatin1Char('\n')) && g_LastError.size() > kPartWay.size() + 1)
                << g_LastError.toStdString();
        }
        else
            EXPECT_FALSE(g_LastError.isEmpty() || g_LastError.contains(kPartWay)) << g_LastError.toStdString();
        EXPECT_TRUE(common.find("RadioSerialNumber") == common.end());
        sim->Stop();
    }
}

TEST_F(TrunkedRuns, StoppedWriteLeavesTheSerialNumberAndSendsNoE)
{
    // The codes differ in kind, but during a write they must all stop the run. X32 is the telling
    // one: as the reply to the entry command it does not stop a program run.
    for (const char* code : {"C03", "X32", "C99"}) {
        sink().Reset();
        g_NetworkCount = 2;
        g_CurrentNetwork = 1;
        images = {{1, configurationImage(1)}, {2, configurationImage(2)}};
        common.clear();
        Config c;
        // Two writes are accepted and the third is refused, so the run breaks off inside network
        // 1.
        c.faults = {{Fault::ErrorReply, QString::fromLatin1(code), QStringLiteral("w"), 3}};
        StartTrunked(c, 1);
        Run(2);
        EXPECT_TRUE(g_CommTimeout) << code;
        // One box, hence no part-way text: records were sent, but without e the network does not
        // count as taken.
        ASSERT_EQ(shownTexts().size(), 1) << code;
        const QStringList cmds = sim->Commands();
        EXPECT_EQ(cmds.count(QStringLiteral("e")), 0) << code;
        EXPECT_FALSE(cmds.contains(QStringLiteral("d02"))) << code;
        EXPECT_FALSE(cmds.contains(QStringLiteral("r3D"))) << code;
        EXPECT_EQ(cmds.last(), QStringLiteral("^")) << code << ": the radio leaves programming mode";
        EXPECT_TRUE(common.find("RadioSerialNumber") == common.end()) << code;
        EXPECT_EQ(resets, 0) << "a program run changes no network";
        sim->Stop();
    }
}

TEST_F(TrunkedRuns, ProgrammingARadioOfAnotherBandOrModel)
{
    // The radio reports K6 while SetUp chose H5. A customer run is refused outright; in factory
    // mode the user decides. The last case answers Yes to get past the band question and then
    // fails on the model, 19 being the KV4740 and the radio a KV4735.
    const struct {
        const char* name;
        bool factory;
        int answer;
        int selectedModel;
        const char* message;
        bool writes;
    } cases[] = {
        {"customer band", false, 0, 18,
         "The band setting for the attached radio is 'K6' which is different from the setting on the Specifications "
         "form. This radio cannot be programmed as band 'H5'.",
         false},
        {"factory band, No", true, plat::Answer::No, 18,
         "The band setting for the attached radio is 'K6' which is different from the setting on the Specifications "
         "form 'H5'. Do you wish to continue programming?",
         false},
        {"factory band, Yes", true, plat::Answer::Yes, 18,
         "The band setting for the attached radio is 'K6' which is different from the setting on the Specifications "
         "form 'H5'. Do you wish to continue programming?",
         true},
        {"model", true, plat::Answer::Yes, 19, nullptr, false},
    };
    for (const auto& k : cases) {
        sink().Reset();
        g_FactoryMode = k.factory;
        // The configuration's model, as the frame notes it before a run.
        g_RadioModel = g_SelectedRadioModel = k.selectedModel;
        g_NetworkCount = 1;
        images = {{1, configurationImage(1)}};
        common.clear();
        if (k.answer)
            sink().Push(k.answer);
        Config c;
        c.bandItem = QByteArray("K6");
        StartTrunked(c, 1);
        Run(2);
        if (k.message) {
            EXPECT_EQ(shownTexts().value(0), QString::fromLatin1(k.message)) << k.name;
        } else {
            // The band question is the first box, so the refusal of the model is the second.
            EXPECT_EQ(shownTexts().value(1), QStringLiteral("Can not program an 4735 as an 4740.")) << k.name;
        }
        // The command b belongs to the writing part of a run, so its absence shows that the run
        // stopped at the checks.
        const bool wrote = sim->Commands().contains(QStringLiteral("b"));
        EXPECT_EQ(wrote, k.writes) << k.name;
        EXPECT_EQ(g_CommTimeout, !k.writes) << k.name;
        EXPECT_FALSE(sim->InProgrammingMode()) << k.name << ": the radio has left programming mode";
        if (!k.writes) {
            EXPECT_TRUE(common.find("RadioSerialNumber") == common.end()) << k.name;
        }
        sim->Stop();
    }
    // Identifying the radio gives model 18 for a KV4735; the configuration's own 19 has to be back
    // when the run ends, even a refused one.
    EXPECT_EQ(g_RadioModel, 19) << "the configuration's model is put back";
}

// The same X32 reply ends a read, but programming replaces the database, so the run goes on
// without a box or a question.
TEST_F(TrunkedRuns, ProgrammingARadioWithACorruptDatabaseGoesOn)
{
    g_NetworkCount = 1;
    images = {{1, configurationImage(1)}};
    Config c;
    c.faults = {{Fault::ErrorReply, QStringLiteral("X32"), QStringLiteral("#"), 0}};
    // 0x1E240 is 123456 in decimal, the form in which the configuration must get it, without
    // leading zeros.
    c.serialNumber = 0x0001E240;
    StartTrunked(c, 1);
    Run(2);
    EXPECT_FALSE(g_CommTimeout) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(sim->Commands().count(QStringLiteral("e")), 1);
    EXPECT_EQ(common["RadioSerialNumber"], QStringLiteral("123456"));
}
