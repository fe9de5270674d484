// A read of a three-network radio through the program's own networks and
// data-file mapping (the runs' registry as the start-up fills it): three
// networks in the working database, each named by the network-name item
// read from its database in the radio.
#include "TrunkedLinkSupport.h"

#include "data/DataFunc.h"
#include "data/Networks.h"
#include "link/RunServices.h"
#include "link/frmReadRadio.h"
#include "platform/Dao.h"
#include "transforms/Transforms.h"

#include <QTemporaryDir>

using namespace ralun;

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

    QTemporaryDir m_dir;
};

TEST_F(ReadNetworks, ThreeNetworksNamedByTheDataRead)
{
    const char* names[] = {"NORTH", "SOUTH", "EAST"};
    std::vector<std::map<int, QByteArray>> held;
    for (int n = 0; n < 3; ++n) {
        std::map<int, QByteArray> items;
        items[0x3C] = QByteArray(1, 7);
        items[0x40] = QByteArray("H5");
        items[kNameItem] = QByteArray(names[n]) + kNameEnd;
        held.push_back(items);
    }
    radiosim::Config config;
    config.trunked = true;
    config.model = QStringLiteral("KV4735");
    config.identityBytes = 32;
    owned = std::make_unique<radiosim::RadioSim>(config);
    sim = owned.get();
    sim->LoadNetworks(held);
    QString error;
    ASSERT_TRUE(sim->Start(&error)) << error.toStdString();
    const QString device = sim->DevicePath();
    plat::SetPortResolver([device](int n) { return n == 1 ? device : QString(); });
    // What the frame's Read command does before it shows the window: every
    // network emptied, the read adds them again.
    ASSERT_EQ(g_NetworkCount, 1);
    DeleteDatabaseTables(true, false, true, 0);
    g_NetworkCount = 0;
    g_CurrentNetwork = 0;
    g_RadioNetworks = 1;

    g_Operation = 1;
    RunRadioLinkWindow();
    EXPECT_TRUE(g_CommsFinished);
    EXPECT_FALSE(g_CommTimeout) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_FALSE(g_DefaultsReloaded);
    EXPECT_EQ(g_NetworkCount, 3);
    EXPECT_EQ(networks(), (QStringList{"1 NORTH", "2 SOUTH", "3 EAST"}));
    EXPECT_FALSE(sim->InProgrammingMode());
}

} // namespace
