#pragma once
// Fixture of the trunked link tests: a simulated radio on a pseudo-terminal
// in this process, reached as COM1, and the link's flags reset around each
// test.
#include "RalunTestSupport.h"

#include "RadioSim.h"
#include "link/CommsFunc.h"
#include "link/CommsPort.h"
#include "link/LinkState.h"
#include "platform/Serial.h"
#include "platform/Wait.h"

#include <QByteArray>

#include <map>
#include <memory>

namespace raluntest {

inline void ResetLinkState()
{
    using namespace ralun;
    CloseCommPort();
    StopCommTimer();
    g_CommTimeout = false;
    g_CommsFinished = false;
    g_ReportCommErrors = false;
    g_CommsPhase = 0;
    g_LastError.clear();
    g_CommPort = 1;
}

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
        QString error;
        ASSERT_TRUE(sim->Start(&error)) << error.toStdString();
        const QString device = sim->DevicePath();
        plat::SetPortResolver([device](int n) { return n == 1 ? device : QString(); });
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
        plat::WaitUntil([&] { return sim->Commands().size() >= atLeast; }, 2000, false);
        return sim->Commands();
    }

    std::unique_ptr<radiosim::RadioSim> owned;
    radiosim::RadioSim* sim = nullptr;

private:
    double m_scale = 1.0;
};

} // namespace raluntest
