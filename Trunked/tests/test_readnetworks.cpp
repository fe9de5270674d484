// A read of a three-network radio through the program's own networks and
// data-file mapping (the runs' registry as the start-up fills it): three
// networks in the working database, each named by the network-name item
// read from its database in the radio.
#include "TrunkedLinkSupport.h"

#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "file/RunServices.h"
#include "link/frmReadRadio.h"
#include "platform/Dao.h"
#include "testing/SimulatedRadio.h"
#include "transforms/Transforms.h"

#include <QTemporaryDir>

#include <set>

using namespace ralun;
using radiosim::Fault;

namespace {

constexpr int16_t kNameItem = 48;
constexpr char kNameEnd = '\xFE';

class ReadNetworks : public raluntest::TrunkedLinkTest {
protected:
    void SetUp() override
    {
        TrunkedLinkTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
        freshWorkingCopy();
        InitialiseSystems();
        ASSERT_FALSE(g_ShuttingDown) << shownTexts().join('\n').toStdString();
        sink().Reset();
    }
    void TearDown() override
    {
        ResetRunServices(); // the start-up registered the networks for the runs
        TrunkedLinkTest::TearDown();
    }

    // Network and name of every row.
    QStringList networks()
    {
        QStringList out;
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT Network, NetworkName FROM NonGridData ORDER BY Network"),
                                      plat::dao::Snapshot);
        while (!rs->Eof()) {
            out << rs->Field(0).toString() + QLatin1Char(' ') + rs->Field(1).toString();
            rs->MoveNext();
        }
        return out;
    }

    // The items of the current network as the program saves them.
    std::map<int, QByteArray> savedNetwork(const QString& name)
    {
        const QString path = m_dir.path() + QLatin1Char('/') + name;
        g_DataSource = 2;
        g_MultiNetwork = 0;
        MapDataToFile(path);
        std::vector<std::map<int, QByteArray>> networks;
        QString error;
        EXPECT_TRUE(radiosim::ReadNetworkDataFile(path, networks, &error)) << error.toStdString();
        return networks.empty() ? std::map<int, QByteArray>{} : networks.front();
    }

    void startRadio(const radiosim::Config& config, const std::vector<std::map<int, QByteArray>>& held)
    {
        if (sim)
            sim->Stop();
        owned = std::make_unique<radiosim::RadioSim>(config);
        sim = owned.get();
        sim->LoadNetworks(held);
        kvtest::StartAsCom1(*sim);
    }

    // A radio's networks: each holds the shipped default data as the
    // program saves them, under a name of its own, item 60 naming them all.
    std::vector<std::map<int, QByteArray>> heldNetworks(const QStringList& names)
    {
        static const char kMasks[] = {1, 3, 7, 15};
        std::map<int, QByteArray> saved = savedNetwork(QStringLiteral("seed.v47t"));
        saved.erase(0); // the radio's own identity record takes its place
        saved[0x3C] = QByteArray(1, kMasks[names.size() - 1]);
        std::vector<std::map<int, QByteArray>> held;
        for (const QString& name : names) {
            held.push_back(saved);
            held.back()[kNameItem] = name.toLatin1() + kNameEnd;
        }
        return held;
    }

    // What the frame's Read command does before it shows the window: every
    // network emptied, the read adds them again.
    static void emptyNetworks()
    {
        DeleteDatabaseTables(true, false, true, 0);
        g_NetworkCount = 0;
        g_CurrentNetwork = 0;
        g_RadioNetworks = 1;
    }

    QTemporaryDir m_dir;
};

TEST_F(ReadNetworks, ThreeNetworksNamedByTheDataRead)
{
    const std::vector<std::map<int, QByteArray>> held = heldNetworks({"NORTH", "SOUTH", "EAST"});
    radiosim::Config config;
    config.trunked = true;
    config.model = QStringLiteral("KV4735");
    config.identityBytes = 32;
    startRadio(config, held);
    ASSERT_EQ(g_NetworkCount, 1);
    emptyNetworks();

    g_Operation = 1;
    RunRadioLinkWindow();
    EXPECT_TRUE(g_CommsFinished);
    EXPECT_FALSE(g_CommTimeout) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(g_NetworkCount, 3);
    EXPECT_EQ(networks(), (QStringList{"1 NORTH", "2 SOUTH", "3 EAST"}));
    EXPECT_FALSE(sim->InProgrammingMode());
}

TEST_F(ReadNetworks, EveryNetworkIsDecodedUnderTheRadiosDatabaseVersionWhateverItsFirmware)
{
    // The radio's networks as the program saves them, with options that
    // only the newer record formats hold (items 30 and 59).
    g_rsCommonData->Edit();
    g_rsCommonData->SetField(QStringLiteral("DisplayEncryptionCode"), QStringLiteral("1"));
    g_rsCommonData->SetField(QStringLiteral("EnhancedAudio"), 1);
    g_rsCommonData->Update();
    g_rsNonGridData->Edit();
    g_rsNonGridData->SetField(QStringLiteral("TalkerID"), QStringLiteral("1"));
    g_rsNonGridData->Update();
    std::map<int, QByteArray> saved = savedNetwork(QStringLiteral("seed.v47t"));
    ASSERT_TRUE(saved.count(30) && saved.count(59));
    saved.erase(0); // the radio's own identity record takes its place
    saved[0x3C] = QByteArray(1, 7);
    std::vector<std::map<int, QByteArray>> held;
    for (const char* name : {"NORTH", "SOUTH", "EAST"}) {
        held.push_back(saved);
        held.back()[kNameItem] = QByteArray(name) + kNameEnd;
    }
    // Items the read leaves out, and the radio's own (its networks, serial
    // numbers and band).
    const std::set<int> notCompared{0x00, 0x13, 0x14, 0x16, 0x18, 0x38, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x42, 0x47, 0x49};

    const struct {
        const char* firmware;
        int identityBytes;
        const char* database;
    } cases[] = {
        {"0102030405", 32, "0205"},
        {"0300", 26, "0205"},
        {"0211", 26, "0205"},
        {"0103050000", 32, "0211"}, // its band item holds the packed byte
    };
    plat::SetTimeScale(0.25); // the pause after each run
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firmware) + " " + c.database);
        radiosim::Config config;
        config.trunked = true;
        config.model = QStringLiteral("KV4740");
        config.identityBytes = c.identityBytes;
        config.firmwareVersion = QString::fromLatin1(c.firmware);
        config.databaseVersion = QString::fromLatin1(c.database);
        startRadio(config, held);
        emptyNetworks();
        sink().Reset();
        g_ErrorLog.clear();
        g_ErrorLogged = false;

        g_Operation = 1;
        RunRadioLinkWindow();
        EXPECT_FALSE(g_CommTimeout) << shownTexts().join('\n').toStdString();
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
        EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
        ASSERT_EQ(g_NetworkCount, 3);
        EXPECT_EQ(g_FirmwareVersion, QString::fromLatin1(c.firmware));
        EXPECT_EQ(g_DatabaseVersion, QString::fromLatin1(c.database));
        EXPECT_EQ(g_FileFormatVersion, QStringLiteral("0205"));
        EXPECT_EQ(networks(), (QStringList{"1 NORTH", "2 SOUTH", "3 EAST"}));

        // Each network saved again gives the radio's memory.
        for (int n = 1; n <= 3; ++n) {
            SwitchToSystem(static_cast<int16_t>(n));
            const std::map<int, QByteArray> image = savedNetwork(QStringLiteral("again.v47t"));
            const std::map<int, QByteArray> memory = sim->NetworkItems(n);
            ASSERT_TRUE(memory.count(kNameItem)) << "network " << n;
            for (const auto& [item, data] : memory) {
                if (notCompared.count(item))
                    continue;
                const auto found = image.find(item);
                ASSERT_NE(found, image.end()) << "network " << n << " item " << item;
                EXPECT_EQ(found->second.toHex().toStdString(), data.toHex().toStdString())
                    << "network " << n << " item " << item;
            }
        }
        SwitchToSystem(1);
    }
}

// The repairs after the read belong to it: when they fail, the read fails
// and the configuration held before it comes back.
TEST_F(ReadNetworks, ARadioReadWhoseRepairsFailPutsTheConfigurationBack)
{
    const std::vector<std::map<int, QByteArray>> held = heldNetworks({"NORTH", "SOUTH"});
    radiosim::Config config;
    config.trunked = true;
    config.model = QStringLiteral("KV4735");
    config.identityBytes = 32;
    startRadio(config, held);
    const QStringList before = networks();
    // Whatever the read writes into a network's row, its highest group
    // number ends up Null, which the repairs cannot read.
    g_DB->Execute("CREATE TRIGGER nullGroups AFTER UPDATE ON NonGridData WHEN NEW.MaxGrpNumberInFleet IS NOT NULL "
                  "BEGIN UPDATE NonGridData SET MaxGrpNumberInFleet = NULL WHERE rowid = NEW.rowid; END");

    g_Operation = 1;
    RunRadioLinkWindow();
    g_DB->Execute("DROP TRIGGER nullGroups");
    EXPECT_TRUE(shownTexts().join('\n').contains("[Final Read Validation (ValidateFunc)]"))
        << shownTexts().join('\n').toStdString();
    EXPECT_EQ(g_NetworkCount, 1);
    EXPECT_EQ(networks(), before);
    EXPECT_FALSE(sim->InProgrammingMode());
}

// A read whose item list is damaged, empty or short of what every network
// holds, or one of whose items comes without its records or bytes twice,
// fails with its message: the configuration held before it comes back and
// the radio is let go.
TEST_F(ReadNetworks, AReadWithoutTheRadiosItemsFailsAndPutsTheConfigurationBack)
{
    const std::vector<std::map<int, QByteArray>> held = heldNetworks({"NORTH", "SOUTH", "EAST"});
    const QString corrupted = QStringLiteral("{C02} Record Corrupted.");
    const QString noConfiguration = QStringLiteral("The radio holds no configuration to read. Program the radio first.");
    const struct {
        Fault fault;
        QString shown;
    } cases[] = {
        {{Fault::Replace, QStringLiteral("ERROR"), QStringLiteral("l"), 0}, corrupted},
        {{Fault::CutLine, QStringLiteral("4"), QStringLiteral("l"), 0}, corrupted},
        {{Fault::Replace, QStringLiteral("LS00"), QStringLiteral("l"), 0}, noConfiguration},
        {{Fault::PromptOnly, {}, QStringLiteral("l"), 0}, noConfiguration},
        {{Fault::Replace, QStringLiteral("LL020540"), QStringLiteral("l"), 0},
         QStringLiteral("The radio's item list lacks items that the radio must hold (01, 02, 04, 06, 07, 08, 09, 0A, "
                        "0B, 0C, 0D, 0E, 0F, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 1A, 1B, 1C, 1D, 1E, 20, 21, 22, "
                        "23, 24, 25, 27, 2B, 2D, 35, 38, 3A, 3B, 3C, 44). The radio has not been read.")},
        {{Fault::PromptOnly, {}, QStringLiteral("r11"), 0}, QStringLiteral("Error reading Item 11.")},
        {{Fault::ShortItem, QStringLiteral("3"), QStringLiteral("r11"), 0}, QStringLiteral("Error reading Item 11.")},
        // Network 2's item, after network 1 was read whole.
        {{Fault::PromptOnly, {}, QStringLiteral("r2A"), 2}, QStringLiteral("Error reading Item 2A.")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.fault.command.toStdString() + " " + k.fault.code.toStdString());
        radiosim::Config config;
        config.trunked = true;
        config.model = QStringLiteral("KV4740");
        config.identityBytes = 32;
        config.faults = {k.fault};
        // The request again gets the same (the second fault counts the
        // requests that the first one let pass).
        if (k.fault.occurrence == 2)
            config.faults.push_back({Fault::PromptOnly, {}, QStringLiteral("r2A"), 2});
        startRadio(config, held);
        const QStringList before = networks();
        sink().Reset();
        g_Operation = 1;
        RunRadioLinkWindow();
        EXPECT_TRUE(g_CommTimeout);
        EXPECT_EQ(shownTexts(), QStringList{k.shown});
        EXPECT_EQ(g_NetworkCount, 1);
        EXPECT_EQ(networks(), before);
        EXPECT_FALSE(sim->InProgrammingMode());
    }
    // The healthy radio then reads as it holds its networks.
    radiosim::Config healthy;
    healthy.trunked = true;
    healthy.model = QStringLiteral("KV4740");
    healthy.identityBytes = 32;
    startRadio(healthy, held);
    emptyNetworks();
    sink().Reset();
    g_Operation = 1;
    RunRadioLinkWindow();
    EXPECT_FALSE(g_CommTimeout) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(networks(), (QStringList{"1 NORTH", "2 SOUTH", "3 EAST"}));
}

// The programming run asks the pre-programming checks of the identified
// radio: a radio of record format 0203 cannot take an encryption board, and
// nothing is written.
TEST_F(ReadNetworks, ProgrammingStopsAtTheChecksOfTheIdentifiedRadio)
{
    std::map<int, QByteArray> items;
    items[0x3C] = QByteArray(1, 1);
    items[0x40] = raluntest::BandItemH5();
    radiosim::Config config;
    config.trunked = true;
    config.model = QStringLiteral("KV4740");
    config.identityBytes = 32;
    config.databaseVersion = QStringLiteral("0203");
    startRadio(config, {items});
    g_DB->Execute("UPDATE CommonData SET BoardOption = ?", {2});
    sink().Reset();

    // The configuration's model, as the frame notes it before a run.
    g_RadioModel = g_SelectedRadioModel = 19;
    g_Operation = 2;
    RunRadioLinkWindow();
    EXPECT_TRUE(shownTexts().contains("Database version 02.03 does not support Encryption.\r\nUnable to 'Save Data' or "
                                      "'Program a Radio'."))
        << shownTexts().join('\n').toStdString();
    for (const QString& cmd : sim->Commands())
        EXPECT_FALSE(cmd.startsWith(QLatin1Char('w'))) << cmd.toStdString();
    EXPECT_FALSE(sim->InProgrammingMode());
}

} // namespace
