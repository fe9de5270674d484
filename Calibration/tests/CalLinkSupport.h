#pragma once
// Fixture of the calibration link tests: the simulated calibration radio on a
// pseudo-terminal in this process, reached as COM1, with the time of every
// command it receives, the link's shared flags reset around each test, and
// the program's windows, whose status texts, busy state and default page the
// failure path drives.
#include "FrameSupport.h"
#include "VeskoTestSupport.h"

#include "Globals.h"
#include "RadioSim.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "link/CommsFunc.h"
#include "link/TestSetup.h"
#include "platform/Serial.h"
#include "platform/Wait.h"
#include "testing/SimulatedRadio.h"

#include <QElapsedTimer>

#include <map>
#include <memory>
#include <mutex>

namespace veskotest {

// The items of a calibration data file at 0104 (data-file numbering): item 0
// (calibration database 0104, firmware "0300", serial FF000000), band H5, a
// calibration item of 40 bytes whose last two bytes are the sum of the others.
inline std::map<int, QByteArray> CalibrationFileItems(const char* model = "KV4720")
{
    std::map<int, QByteArray> items;
    items[0] = QByteArray(model) + "0104" + "0303" + "0104" + "0300" + QByteArray::fromHex("FF000000");
    items[0x40] = QByteArray("H5") + QByteArray(4, '\0');
    QByteArray cal;
    int sum = 0;
    for (int i = 0; i < 38; ++i) {
        cal.append(static_cast<char>(i + 1));
        sum += i + 1;
    }
    cal.append(static_cast<char>(sum >> 8));
    cal.append(static_cast<char>(sum & 0xFF));
    items[0x47] = cal;
    return items;
}

// The items of a radio that holds the calibration item of the default data
// file, with the identity of the model and the band given.
inline std::map<int, QByteArray> RadioFileItems(const char* model = "KV4720", const char* band = "H5")
{
    auto items = CalibrationFileItems(model);
    items[0x40] = QByteArray(band) + QByteArray(4, '\0');
    std::map<int, QByteArray> defaults;
    radiosim::ReadDataFile(QStringLiteral(VESKO_PROGRAM_DIR "/Default.v47c"), defaults);
    items[0x47] = defaults.at(0x47);
    return items;
}

inline void ResetCalLinkState()
{
    using namespace vesko;
    CloseCommPort();
    timCommError().Stop();
    timInTestMode().Stop();
    g_CommTimeout = false;
    g_TestModeTimeout = false;
    g_ReportCommErrors = false;
    g_RadioRunFailed = false;
    g_ShuttingDown = false;
    g_CommsPhase = 0;
    g_LastError.clear();
    g_CommPort = 1;
}

class CalLinkTest : public VeskoTest {
protected:
    void SetUp() override
    {
        VeskoTest::SetUp();
        ResetCalLinkState();
        m_scale = plat::TimeScale();
        windows.Open();
        defaultPage = &windows.AddPage(vesko::Page::Specification);
        QObject::connect(windows.frame.get(), &vesko::frmMDI::StatusWritten,
                         [this](const QString& t) { statuses << t; });
        sink().Reset();
    }
    void TearDown() override
    {
        windows.Close();
        ResetCalLinkState();
        if (sim)
            sim->Stop();
        plat::SetPortResolver({});
        plat::SetTimeScale(m_scale);
        VeskoTest::TearDown();
    }

    void StartRadio(radiosim::Config config = {}, const std::map<int, QByteArray>& items = CalibrationFileItems())
    {
        config.calibration = true;
        sim = std::make_unique<radiosim::RadioSim>(config);
        sim->LoadItems(items);
        clock.start();
        sim->SetCommandHook([this](const QString& c) {
            std::lock_guard<std::mutex> lock(m_timesMutex);
            m_times.emplace_back(c, clock.elapsed());
        });
        kvtest::StartAsCom1(*sim);
    }

    // A fresh working database holding the default data, with the radio
    // image's temporary file in the folder given.
    void LoadDefaultWorkingData(const QString& folder)
    {
        openDatabase();
        vesko::ShowDataSourceStatus();
        ASSERT_TRUE(vesko::MapDataFromFile(vesko::g_DefaultDataFile)) << shownTexts().join('|').toStdString();
        vesko::g_TempFilePath = folder + QStringLiteral("/KV47Temp.v47c");
    }

    // The commands received, waiting briefly for the last ones to arrive.
    QStringList Received(int atLeast = 0)
    {
        return kvtest::ReceivedCommands(*sim, atLeast);
    }
    // When the radio received the first command equal to text (ms, -1: never).
    qint64 ReceivedAt(const QString& text)
    {
        std::lock_guard<std::mutex> lock(m_timesMutex);
        for (const auto& [c, t] : m_times)
            if (c == text)
                return t;
        return -1;
    }

    // The times the default page opened.
    int DefaultForms() const { return defaultPage->loads; }
    bool MenusEnabled() const { return windows.BusyParts() == ProgramWindows::Busy::Enabled; }

    std::unique_ptr<radiosim::RadioSim> sim;
    ProgramWindows windows;
    PageLog* defaultPage = nullptr;
    QStringList statuses;
    QElapsedTimer clock;

private:
    double m_scale = 1.0;
    std::mutex m_timesMutex;
    std::vector<std::pair<QString, qint64>> m_times;
};

} // namespace veskotest
