#pragma once
// Fixture of the calibration page tests: the working database holding the
// default data, the simulated calibration radio of the model and band
// given, and a page shown from its node with its set-up run at once.
#include "CalLinkSupport.h"

#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "pages/CalibrationPage.h"
#include "func/ProductCode.h"
#include "testing/PageDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTemporaryDir>

#include <array>
#include <tuple>

namespace veskotest {

using namespace vesko;
using radiosim::Config;
using radiosim::Fault;

// The tree's nodes of the pages (those from 15 on in internal mode only).
inline int16_t nodeOf(int32_t page)
{
    switch (page) {
    case Page::Battery: return 2;
    case Page::PABias: return 3;
    case Page::TCXO: return 4;
    case Page::TwoFiveOffset: return 5;
    case Page::Tuning: return 6;
    case Page::ReceiverLevel: return 7;
    case Page::RSSI: return 8;
    case Page::SquelchFull: return 9;
    case Page::Modulation: return 10;
    case Page::Power: return 11;
    case Page::ManDown: return 12;
    case Page::Advanced: return 13;
    case Page::DisplayBandInfo: return 15;
    case Page::EditSquelch: return 16;
    case Page::Internal: return 17;
    case Page::SquelchBeta: return 18;
    default: return 0;
    }
}

const QString kCommError = QStringLiteral("Communication error.");
const QStringList kShutDown = {"97 255", "32", "20", "23"};

class CalPages : public CalLinkTest {
protected:
    void SetUp() override
    {
        CalLinkTest::SetUp();
        LoadDefaultWorkingData(dir.path());
        g_FactoryMode = true;
        g_InternalMode = false;
        g_FormValid = true;
        g_CurrentPage = Page::None;
        m_bandData = {g_IFOffset(2), g_PowerRatios(2)};
        m_frequencies = {g_RxCalFrequencies, g_TxCalFrequencies, g_IFOffset};
        sink().Reset();
    }
    void TearDown() override
    {
        if (page && page->IsLoaded()) {
            g_CommTimeout = true;
            page->CloseForm();
        }
        page = nullptr;
        g_InternalMode = false;
        g_IFOffset(2) = m_bandData.first;
        g_PowerRatios(2) = m_bandData.second;
        g_RxCalFrequencies = std::get<0>(m_frequencies);
        g_TxCalFrequencies = std::get<1>(m_frequencies);
        g_IFOffset = std::get<2>(m_frequencies);
        CalLinkTest::TearDown();
    }

    void start(const char* band = "H5", Config config = {})
    {
        config.identityBytes = 32;
        StartRadio(config, RadioFileItems("KV4720", band));
    }
    // Shows the page from its node and runs its set-up.
    template <class P>
    P* open(int32_t number)
    {
        g_CurrentNodeIndex = nodeOf(number);
        page = PageWindow(number);
        EXPECT_TRUE(page);
        if (!page)
            return nullptr;
        app::AppShowForm(page, 0, nullptr);
        auto* p = static_cast<P*>(page.data());
        p->SetUpTimer().stop();
        p->SetUpTimer_Timer();
        return page ? p : nullptr;
    }
    // The commands the page sent after the radio's identification.
    QStringList afterIdentification(int atLeast = 0)
    {
        const QStringList all = Received(atLeast);
        return all.mid(all.lastIndexOf(QStringLiteral("96")) + 1);
    }
    QStringList stored(const QStringList& keys)
    {
        QStringList out;
        for (const QString& k : keys)
            out << GetStaticData(k);
        return out;
    }
    int nodeImage(int32_t number) const { return windows.tree->NodeImage(nodeOf(number)); }
    // The frame shown and active, so that the focus moves and keys arrive as
    // the user's do.
    void activateFrame()
    {
        windows.frame->show();
        windows.frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(windows.frame.get()));
    }

    // Types over an entry as the technician does: the frame active, the
    // entry clicked (the field left runs its check), its text selected by
    // Home and Shift+End and the text typed through its key filter; the
    // entry keeps the focus.
    void typeOver(QLineEdit* entry, const QString& text)
    {
        ASSERT_TRUE(entry);
        if (QApplication::activeWindow() != windows.frame.get())
            activateFrame();
        if (QApplication::focusWidget() != entry)
            kvtest::PageDriver::Click(entry);
        ASSERT_EQ(QApplication::focusWidget(), entry) << "the click did not reach " << entry->objectName().toStdString();
        kvtest::PageDriver::TypeOver(entry, text);
    }
    // Leaves the focused entry by Tab as the technician does (its check
    // runs; a refusal keeps the focus on it).
    static void tabOut()
    {
        kvtest::PageDriver::Key(Qt::Key_Tab);
        QApplication::processEvents();
    }

    // The test frequencies of a band, the same both ways (MHz), and its IF.
    static void setFrequencies(const char* band, std::array<double, 5> mhz, int32_t ifOffset)
    {
        const int32_t b = GetFreqBandIndex(QString::fromLatin1(band));
        g_RxCalFrequencies(b) = mhz;
        g_TxCalFrequencies(b) = mhz;
        g_IFOffset(b) = ifOffset;
    }
    void setReply(int command, const char* reply)
    {
        Config c = sim->CurrentConfig();
        if (reply)
            c.testReplies[command] = QString::fromLatin1(reply);
        else
            c.testReplies.erase(command);
        sim->SetConfig(c);
    }

    QTemporaryDir dir;
    QPointer<PageForm> page;

private:
    std::pair<int32_t, PowerRatios> m_bandData;
    std::tuple<PerBand<std::array<double, 5>>, PerBand<std::array<double, 5>>, PerBand<int32_t>> m_frequencies;
};

} // namespace veskotest
