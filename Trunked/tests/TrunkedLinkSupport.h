#pragma once
// Fixture of the trunked link tests: a simulated radio on a pseudo-terminal
// in this process, reached as COM1, and the link's flags reset around each
// test.
#include "RalunTestSupport.h"

#include "RadioSim.h"
#include "link/CommsFunc.h"
#include "link/CommsPort.h"
#include "func/LinkState.h"
#include "platform/Serial.h"
#include "platform/Wait.h"
#include "testing/SimulatedRadio.h"

#include <QByteArray>

#include <map>
#include <memory>

namespace raluntest {

inline void ResetLinkState() { kvtest::ResetLinkState(ralun::CloseCommPort, ralun::StopCommTimer); }

// Band H5 and its IF offset (48 35 23 3C 1C 30), as a radio holds its band
// item.
inline QByteArray BandItemH5() { return QByteArray::fromHex("4835233C1C30"); }

class TrunkedLinkTest : public RalunTest {
protected:
    void SetUp() override
    {
        RalunTest::SetUp();
        ResetLinkState();
        m_scale = plat::TimeScale();
    }
    void TearDown() override
    {
        ResetLinkState();
        if (sim)
            sim->Stop();
        plat::SetPortResolver({});
        plat::SetTimeScale(m_scale);
        RalunTest::TearDown();
    }

    void StartRadio(const radiosim::Config& config, const std::map<int, QByteArray>& items)
    {
        owned = std::make_unique<radiosim::RadioSim>(config);
        sim = owned.get();
        sim->LoadItems(items);
        kvtest::StartAsCom1(*sim);
    }

    // Opens the port as the runs do and enters programming mode.
    void Connect()
    {
        ralun::InitComms();
        ASSERT_FALSE(ralun::g_CommTimeout) << shownTexts().join('\n').toStdString();
        ralun::g_CommsPhase = 2;
        ralun::PutIntoProgMode();
        ralun::g_CommsPhase = 1;
    }

    // The commands received, waiting briefly for the last ones to arrive.
    QStringList Received(int atLeast = 0)
    {
        return kvtest::ReceivedCommands(*sim, atLeast);
    }

    std::unique_ptr<radiosim::RadioSim> owned;
    radiosim::RadioSim* sim = nullptr;

private:
    double m_scale = 1.0;
};

} // namespace raluntest
