// Every declared numeric field of every page, swept through the keys in the
// program as Main starts it, on the default data of network 1: its bounds
// typed and one step beyond them, a letter, each left by Tab; then File >
// Save with every field at its maximum (and, in a second run, at its
// minimum), File > New, File > Open, and every field shown as it was left.
#include "RalunTestSupport.h"

#include "DialogDriver.h"
#include "Globals.h"
#include "common/PageDispatch.h"
#include "common/ProgramRun.h"
#include "shell/FrameWindow.h"
#include "shell/MainModule.h"
#include "shell/PageTreeWindow.h"
#include "testing/FieldSweep.h"
#include "testing/ProgramTest.h"

#include <QFile>

#include <map>
#include <set>

using namespace ralun;

namespace {

// The range of every numeric field swept, as the program's design gives it:
// page, field, minimum, maximum, step (0: none).
const std::vector<kvtest::SweptRange> kRanges = {
    {"frmNetworkIdentity", "txtNumberOfPresselOnMessages", 1, 5},
    {"frmNetworkIdentity", "txtNumberOfPresselOffMessages", 1, 5},
    {"frmNetworkIdentity", "txtValueOfINFOInRQR", 0, 32767},
    {"frmHuntingParameters", "txtVoteNowAdviceMargin", 1, 15},
    {"frmConventionalChannels", "txtRevtoneBurstTime", 0, 250},
    {"frmShortDataMessages", "txtTGI", 0, 16},
    {"frmShortDataMessages", "txtTGG", 0, 30},
    {"frmCallOptions", "txtAbbreviatedDiallingLimit", 1, 49},
    {"frmCallOptions", "txtUnansweredCallTimer", 0, 255},
    {"frmEmergencyOptions", "txtLWWarningTimer", 15, 240},
    {"frmEmergencyOptions", "txtLWInactivityTimer", 1, 60},
    {"frmDTMF", "txtTransmitKeyUpDelay", 10, 2550, 10},
    {"frmDTMF", "txtInterdigitHoldTime", 10, 2550, 10},
    {"frmDTMF", "txtMinInterToneGap", 10, 500, 10},
    {"frmDTMF", "txtMinToneDurationDigit", 50, 1020, 10},
    {"frmDTMF", "txtMinToneDurationStarHash", 50, 1020, 10},
    {"frmDolvDataProtocol", "txtVDPNumberRetries", 1, 16},
    {"frmDolvDataProtocol", "txtVDPLeaderTonePreambles", 0, 250},
    {"frmDolvDataProtocol", "txtVDPLeadOutTone", 0, 100, 20},
    {"frmDolvDataProtocol", "txtVDPWaitAck", 500, 2000, 100},
    {"frmDolvDataProtocol", "txtVDPDCITimer", 100, 2000, 100},
    {"frmDolvDataProtocol", "txtVDPAWait", 1, 15},
    {"frmDolvDataProtocol", "txtVDPBWait", 5, 15},
    {"frmGeneralSettings", "txtScramblerInvFreq", 2800, 3333},
    {"frmUserSelectableParameters", "txtPowerReductionLevel", 0, 255},
    {"frmUserSelectableParameters", "txtBacklightingTimer", 1, 10},
    {"frmConventionalChannels", "txtCTCSSDCSInvalid", 0, 1000, 4}, // shown in factory mode
    // Excepted from the sweep below: their declarations only.
    {"frmEmergencyOptions", "txtSOSNumberRetries", 0, 255},
    {"frmEmergencyOptions", "txtSOSCallTimeLimit", 10, 240},
    {"frmEmergencyOptions", "txtSOSRxTime", 0, 120},
    {"frmEmergencyOptions", "txtSOSTxTime", 0, 120},
    {"frmEmergencyOptions", "txtMDInactivityTimer", 1, 60},
    {"frmEmergencyOptions", "txtMovementInactivityTimer", 1, 60},
};

// The bound every swept field is left at for the file.
enum class LeftAt { Maximum, Minimum };

class FieldSweep : public raluntest::RalunTest, public ::testing::WithParamInterface<LeftAt> {
protected:
    void SetUp() override
    {
        RalunTest::SetUp();
        folder = kvtest::StageProgramFolder(QStringLiteral(RALUN_PROGRAM_DIR), raluntest::kStagedProgramFiles,
                                            savedDataHome);
        frame = raluntest::StartStagedProgram();
        ASSERT_NE(frame, nullptr);
        QApplication::processEvents();
        ASSERT_TRUE(g_DB != nullptr);
        settle();
        sink().Reset();
    }
    void TearDown() override
    {
        if (frame)
            frame->hide();
        ResetProgram();
        RalunTest::TearDown();
        g_Translator = nullptr;
        g_AccessLevel = 0;
        g_FactoryMode = false;
        qputenv("XDG_DATA_HOME", savedDataHome);
    }
    static void settle() { plat::DelayWithEvents(150); }
    // The page of a tree node opened with a click on its node.
    static app::ConfigPage* open(frmMain& tree, const app::PageInfo& info)
    {
        const int i = tree.NodeIndexOfKey(QString::fromLatin1(info.key));
        if (i <= 0)
            return nullptr;
        tree.SelectNode(i);
        tree.TreeView1_NodeClick(i);
        settle();
        return dynamic_cast<app::ConfigPage*>(app::ExistingPageWindow(info.page));
    }

    QString folder;
    QByteArray savedDataHome;
    frmMDI* frame = nullptr;
};

TEST_P(FieldSweep, EveryNumericFieldTakesItsBoundsRefusesBeyondThemAndKeepsTheBoundLeftThroughTheFile)
{
    // Every page the tree shows (the highest access level's).
    g_AccessLevel = 3;
    frmMain* tree = LoadedMainForm();
    ASSERT_NE(tree, nullptr);
    tree->DisplayTreeView();
    settle();
    kvtest::FieldSweep sweep{
        // A text that is no number has its own message; where the bounds
        // are one number, that is the only entry.
        .verdict = kvtest::RangeVerdict({.notANumber = QStringLiteral("Field must contain a numeric value."),
                                         .fractionsPass = true,
                                         .onlyEntry = true}),
        // Fields that only another field's text, the board or a page's
        // other mode makes typeable.
        .exceptions = {{"txtSOSNumberRetries", "typeable once an SOS call string is typed"},
                       {"txtSOSCallTimeLimit", "typeable once an SOS call string is typed"},
                       {"txtSOSRxTime", "typeable once an SOS call string is typed"},
                       {"txtSOSTxTime", "typeable once an SOS call string is typed"},
                       {"txtMDInactivityTimer", "greyed unless the radio has the man-down board; the default has not"},
                       {"txtMovementInactivityTimer",
                        "greyed unless the radio has the man-down board; the default has not"}},
        .enabledBy = {{"txtAbbreviatedDiallingLimit", "chkAbbreviatedDialling"}},
        .ranges = kRanges,
        .leaveAtMinimum = GetParam() == LeftAt::Minimum,
    };
    std::vector<std::pair<const app::PageInfo*, std::map<QString, QString>>> left;
    // The pages the tree offers in customer mode, then in factory mode
    // those it offers only there and those whose fields the customer walk
    // found hidden (a field still hidden there fails).
    std::set<int32_t> walked;
    std::set<int32_t> walkedInFactory;
    for (const bool factory : {false, true}) {
        app::CloseCurrentForm();
        ASSERT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
        g_FactoryMode = factory;
        tree->DisplayTreeView();
        settle();
        for (const app::PageInfo& info : app::PageTable()) {
            if (walked.contains(info.page) || !*info.key || !app::IsPageRegistered(info.page) ||
                tree->NodeIndexOfKey(QString::fromLatin1(info.key)) <= 0)
                continue;
            walked.insert(info.page);
            if (factory)
                walkedInFactory.insert(info.page);
            app::CloseCurrentForm();
            ASSERT_TRUE(g_FormValid) << "the page before " << info.window << " did not close: "
                                     << shownTexts().join('\n').toStdString();
            app::ConfigPage* page = open(*tree, info);
            if (!page || !page->HasFields())
                continue;
            sweep.leftAt.clear();
            const qsizetype unreachable = sweep.unreachable.size();
            sweep.Sweep(page, page->Fields().Declaration(), info.window);
            if (!factory && sweep.TakeHidden(unreachable))
                walked.erase(info.page);
            if (!sweep.leftAt.empty())
                left.emplace_back(&info, sweep.leftAt);
        }
    }
    app::CloseCurrentForm();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    g_FactoryMode = false;
    tree->DisplayTreeView();
    settle();
    EXPECT_GE(sweep.swept.size(), 26) << sweep.swept.join(' ').toStdString();
    EXPECT_EQ(sweep.unreachable, QStringList{});
    sweep.ExpectEveryRangeMet();

    const QString path = kvtest::FreshDir(QStringLiteral("sweep")) + QStringLiteral("/swept.v47t");
    sink().Reset();
    {
        exttest::DialogScript script({exttest::ChooseFile(path)});
        frame->mnuSave_Click();
        ASSERT_TRUE(script.Finished()) << shownTexts().join('\n').toStdString();
    }
    ASSERT_TRUE(QFile::exists(path)) << shownTexts().join('\n').toStdString();
    frame->mnuNew_Click();
    settle();
    sink().Reset();
    {
        exttest::DialogScript script({exttest::ChooseFile(path)});
        frame->mnuOpen_Click();
        ASSERT_TRUE(script.Finished());
    }
    settle();
    EXPECT_EQ(shownTexts(), QStringList{});
    for (const auto& [info, fields] : left) {
        app::CloseCurrentForm();
        // A page walked in factory mode is opened in it again.
        if (const bool factory = walkedInFactory.contains(info->page); g_FactoryMode != factory) {
            g_FactoryMode = factory;
            tree->DisplayTreeView();
            settle();
        }
        app::ConfigPage* page = open(*tree, *info);
        ASSERT_NE(page, nullptr) << info->window;
        for (const auto& [control, text] : fields) {
            auto* edit = page->findChild<QLineEdit*>(control);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), text) << info->window << " " << control.toStdString();
        }
    }
    app::CloseCurrentForm();
    g_FactoryMode = false;

    // Every page that declares numeric fields was walked: a page the tree
    // does not offer on the way is made here for its declaration only.
    for (const app::PageInfo& info : app::PageTable()) {
        if (!app::IsPageRegistered(info.page))
            continue;
        auto* page = dynamic_cast<app::ConfigPage*>(app::PageWindow(info.page));
        if (page && page->HasFields())
            sweep.ExpectMet(page->Fields().Declaration(), info.window);
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, FieldSweep, ::testing::Values(LeftAt::Maximum, LeftAt::Minimum),
                         [](const ::testing::TestParamInfo<LeftAt>& info) {
                             return info.param == LeftAt::Minimum ? "AtMinimum" : "AtMaximum";
                         });

} // namespace
