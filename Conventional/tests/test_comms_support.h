#pragma once
// Fixture of the radio link tests: a simulated radio on a pseudo-terminal in
// this process, reached as COM1, and the link's shared flags reset around
// each test.
#include "MavekTestSupport.h"

#include "Globals.h"
#include "RadioSim.h"
#include "link/CommsFunc.h"
#include "link/CommsPort.h"
#include "platform/Serial.h"
#include "platform/Wait.h"
#include "testing/SimulatedRadio.h"

#include <QByteArray>

#include <map>
#include <memory>

namespace mavektest {

// Items of a KV4720 image at database version 0104 in the data file's
// numbering: the shipped default data with identity, band H5, and a few
// configuration items of their own, one of them longer than a record line.
inline std::map<int, QByteArray> SampleRadioItems()
{
    std::map<int, QByteArray> items;
    EXPECT_TRUE(radiosim::ReadDataFile(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p"), items));
    items[0] = QByteArray("KV47200104") + QByteArray("0303") + QByteArray(12, '\0');
    items[1] = QByteArray::fromHex("00010004");
    items[5] = QByteArray::fromHex("0102030405");
    items[21] = QByteArray(36, '\x11'); // two channels
    items[30] = QByteArray(3, '\x22');
    items[64] = QByteArray("H5") + QByteArray::fromHex("35233C1C");
    items[61] = QByteArray::fromHex("00BC614E");
    return items;
}

// Resets the link's shared state.
inline void ResetLinkState() { kvtest::ResetLinkState(mavek::CloseCommPort, mavek::StopCommTimer); }

// A simulated radio reached as COM1.
class SimulatedRadio {
public:
    ~SimulatedRadio() { Stop(); }

    void Start(const radiosim::Config& config = {}, const std::map<int, QByteArray>& items = SampleRadioItems())
    {
        sim = std::make_unique<radiosim::RadioSim>(config);
        sim->LoadItems(items);
        Run();
    }
    void StartFromFile(const radiosim::Config& config, const QString& path)
    {
        sim = std::make_unique<radiosim::RadioSim>(config);
        QString error;
        ASSERT_TRUE(sim->LoadSeed(path, &error)) << error.toStdString();
        Run();
    }
    void Stop()
    {
        if (sim)
            sim->Stop();
        plat::SetPortResolver({});
    }
    // The commands received, waiting briefly for the last ones to arrive.
    QStringList Received(int atLeast = 0)
    {
        return kvtest::ReceivedCommands(*sim, atLeast);
    }

    std::unique_ptr<radiosim::RadioSim> sim;

private:
    void Run()
    {
        kvtest::StartAsCom1(*sim);
    }
};

class LinkTest : public MavekTest {
protected:
    void SetUp() override
    {
        MavekTest::SetUp();
        ResetLinkState();
        m_scale = plat::TimeScale();
    }
    void TearDown() override
    {
        ResetLinkState();
        radio.Stop();
        plat::SetTimeScale(m_scale);
        MavekTest::TearDown();
    }

    void StartRadio(const radiosim::Config& config = {},
                    const std::map<int, QByteArray>& items = SampleRadioItems())
    {
        radio.Start(config, items);
        sim = radio.sim.get();
    }

    // Opens the port as the runs do and enters programming mode.
    void Connect()
    {
        mavek::InitComms();
        ASSERT_FALSE(mavek::g_CommTimeout) << shownTexts().join('\n').toStdString();
        mavek::g_CommsPhase = 2;
        mavek::PutIntoProgMode();
        mavek::g_CommsPhase = 1;
    }

    QStringList Received(int atLeast = 0) { return radio.Received(atLeast); }

    SimulatedRadio radio;
    radiosim::RadioSim* sim = nullptr;

private:
    double m_scale = 1.0;
};

} // namespace mavektest
