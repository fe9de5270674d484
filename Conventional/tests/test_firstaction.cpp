// The program's readers as the first action after a start: each of the
// committed files (the shipped default data, a QEL file an earlier run of
// the program exported) opened or imported before anything else ran,
// through the window's command and through the automation. Nothing of the
// program's state is set by the test: what the readers need of it comes
// from the start or from the file.
#include "DialogDriver.h"
#include "MavekTestSupport.h"

#include "Globals.h"
#include "common/Application.h"
#include "data/DataFunc.h"
#include "platform/System.h"
#include "platform/Wait.h"
#include "shell/FrameWindow.h"
#include "shell/MainModule.h"
#include "shell/MavekTestAutomation.h"
#include "shell/PageTreeWindow.h"
#include "testing/TestEnv.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <ostream>

using namespace mavek;

namespace {

enum class Way { Window, Automation };

struct FirstAction {
    const char* name;
    const char* file; // in the committed test files' folder; empty: the staged Default.v47p
    Way way;
    const char* powerUpMessage; // the first power-up line the file holds
};
void PrintTo(const FirstAction& c, std::ostream* os) { *os << c.name; }

// A program folder of the staged program's files, an empty user folder, the
// program started by Main as a user starts it.
class FirstActionAfterStart : public mavektest::MavekTest, public ::testing::WithParamInterface<FirstAction> {
protected:
    void SetUp() override
    {
        MavekTest::SetUp();
        folder = kvtest::FreshDir("program");
        for (const char* f : {"CNV.xdb", "KV4700Mavek.mld", "Default.v47p", "defaults.ini"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(MAVEK_PROGRAM_DIR "/") + f, folder + "/" + f)) << f;
        plat::SetProgramFolder(folder);
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", kvtest::FreshDir("userdata").toUtf8());
        g_Translator = nullptr;
        SetStartedForAutomation(false);
        ResetProgramEnd();
        app::AppReleaseInstance();
        app::AppSaveSharedUserSetting(QStringLiteral("PromptSelectMode"), QStringLiteral("0"));
    }
    void TearDown() override
    {
        if (LoadedFrameWindow())
            LoadedFrameWindow()->hide();
        ResetProgramEnd();
        app::AppReleaseInstance();
        g_Translator = nullptr;
        qputenv("XDG_DATA_HOME", savedDataHome);
        MavekTest::TearDown();
    }
    QString filePath() const
    {
        return *GetParam().file ? QStringLiteral(KV_TEST_FILES_DIR "/") + QLatin1String(GetParam().file)
                                : folder + QStringLiteral("/Default.v47p");
    }
    // The page tree window's one-shot timer has opened the first page.
    static void settle()
    {
        frmMain* tree = LoadedMainForm();
        ASSERT_NE(tree, nullptr);
        plat::WaitUntil([tree] { return !tree->timOpenDefaultForm.isActive(); }, 5000);
        plat::DelayWithEvents(50);
    }
    QString folder;
    QByteArray savedDataHome;
};

// The first command after the start takes the file whole: the last action
// names it, no box refuses it, the data are the file's.
TEST_P(FirstActionAfterStart, TheFileIsTakenWhole)
{
    const FirstAction& c = GetParam();
    // The automation's run starts as the bus starts it.
    SetCommandLine(c.way == Way::Automation ? QStringLiteral("TESTAUTOMATION") : QString());
    Main();
    frmMDI* frame = LoadedFrameWindow();
    ASSERT_NE(frame, nullptr);
    // The bus's first call makes the automation object, which activates the
    // hidden frame.
    std::optional<MavekTestAutomation> automation;
    if (c.way == Way::Automation)
        automation.emplace();
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(settle());
    sink().Reset();
    const QString path = filePath();
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    const QString title = QFileInfo(path).fileName();
    const bool qel = title.endsWith(QLatin1String(".qps"));
    if (c.way == Way::Window) {
        exttest::DialogScript script({exttest::ChooseFile(path)});
        if (qel)
            frame->mnuImportBexaFile_Click();
        else
            frame->mnuOpen_Click();
        ASSERT_TRUE(script.Finished()) << shownTexts().join('|').toStdString();
        ASSERT_NO_FATAL_FAILURE(settle());
        EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Opened File '%1'").arg(title));
    } else {
        EXPECT_EQ(automation->LoadFile(path), 0) << automation->ErrorCode().toStdString();
        EXPECT_EQ(automation->ErrorCode(), QStringLiteral("None"));
    }
    EXPECT_EQ(shownTexts(), QStringList()) << "no box for a file the program wrote";
    EXPECT_EQ(GetStaticData(QStringLiteral("txtPowerUpMessage1")).trimmed(), QLatin1String(c.powerUpMessage));
    EXPECT_FALSE(g_QELImport);
}

const FirstAction kFirstActions[] = {
    {"ShippedDefaultByWindow", "", Way::Window, "DOLV KV4700"},
    {"ShippedDefaultByAutomation", "", Way::Automation, "DOLV KV4700"},
    {"QpsByWindow", "KV4700Mavek-north.qps", Way::Window, "NORTH"},
    {"QpsByAutomation", "KV4700Mavek-north.qps", Way::Automation, "NORTH"},
};

INSTANTIATE_TEST_SUITE_P(CommittedFiles, FirstActionAfterStart, ::testing::ValuesIn(kFirstActions),
                         [](const ::testing::TestParamInfo<FirstAction>& info) { return info.param.name; });

} // namespace
