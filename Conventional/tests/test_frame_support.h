#pragma once
// Fixtures of the shell tests: a program folder with the staged program
// files, an empty per-user folder, the frame window loaded as Main loads it,
// and configuration pages that do what the page contract says (a field that
// can be made invalid, ticks, a revert that would show a message).
#include "MavekTestSupport.h"

#include "Globals.h"
#include "common/Application.h"
#include "data/DataFunc.h"
#include "pagefunc/PageDispatch.h"
#include "platform/Error.h"
#include "platform/System.h"
#include "platform/Wait.h"
#include "shell/ErrorView.h"
#include "shell/FrameWindow.h"
#include "shell/MainModule.h"
#include "nls/NLS.h"
#include "shell/PageTreeWindow.h"
#include "common/Printer.h"
#include "testing/DialogWatch.h"
#include "testing/ProgramTest.h"
#include "testing/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <memory>

namespace mavektest {

// A page with one field that a test can make invalid.
class FakePage : public mavek::PageForm {
public:
    explicit FakePage(int32_t page) : PageForm(page) { setWindowTitle(QStringLiteral("Page %1").arg(page)); }

    bool invalid = false;     // the field holds an invalid value
    bool revertShouts = false; // the reload re-validates with a message
    bool loadFails = false;    // its load meets a database failure
    bool validateFails = false; // its validation meets a database failure
    int saves = 0;
    int reverts = 0;
    int loads = 0;
    int16_t nodeAtLoad = 0;

    void CloseForm() override
    {
        if (mavek::g_RevertAndClose && skipsSaveOnRevertAndClose) {
            Unload();
            return;
        }
        SaveData();
        if (mavek::g_FormValid)
            Unload();
    }
    void ValidateForm() override
    {
        if (validateFails)
            plat::Raise(plat::ErrNo::DbNoCurrentRecord, QStringLiteral("No current record."));
        SaveData();
    }
    void RevertForm() override
    {
        ++reverts;
        mavek::g_FormValid = false;
        invalid = false;
        if (revertShouts)
            mavek::NLSMsgBox(QStringLiteral("Reloaded value checked"), 48);
        SetNodeImage(2);
        mavek::g_FormValid = true;
    }
    bool skipsSaveOnRevertAndClose = false;

protected:
    void Form_Load() override
    {
        if (loadFails)
            plat::Raise(plat::ErrNo::DbNoCurrentRecord, QStringLiteral("No current record."));
        ++loads;
        nodeAtLoad = m_NodeIndex;
    }

private:
    void SaveData()
    {
        mavek::g_FormValid = true;
        if (invalid) {
            mavek::NLSMsgBox(QStringLiteral("The field is invalid."), 48);
            mavek::g_FormValid = false;
            return;
        }
        ++saves;
        SetNodeImage(1);
    }
};

// Registers fake pages for the numbers given and unregisters them again.
class FakePages {
public:
    explicit FakePages(std::initializer_list<int32_t> pages)
    {
        for (int32_t p : pages) {
            m_pages.push_back(p);
            mavek::RegisterPage(p, [p] { return new FakePage(p); });
        }
    }
    ~FakePages()
    {
        for (int32_t p : m_pages)
            mavek::UnregisterPage(p);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    FakePages(const FakePages&) = delete;
    FakePages& operator=(const FakePages&) = delete;
    static FakePage* Page(int32_t p) { return static_cast<FakePage*>(mavek::ExistingPageWindow(p)); }

private:
    std::vector<int32_t> m_pages;
};

// The program as Main leaves it: program folder, empty per-user folder,
// working database made from the program folder's copy, settings cleared.
class FrameTest : public MavekTest {
protected:
    void SetUp() override
    {
        MavekTest::SetUp();
        using namespace mavek;
        programFolder = kvtest::StageProgramFolder(QStringLiteral(MAVEK_PROGRAM_DIR), {}, savedDataHome);
        g_SchemaPath = app::AppGetSchema();
        g_DatabaseVersion = QStringLiteral("0104");
        g_UILanguage = 1;
        g_CommPort = 1;
        g_ShuttingDown = false;
        g_FactoryMode = false;
        g_SaveModeOnExit = false;
        g_CurrentPage = 1;
        g_CurrentNodeIndex = 0;
        g_FormValid = true;
        g_RadioModel = 16;
        g_SelcallEnabled = false;
        g_NetworkEmergencyEnabled = false;
        g_LastAction.clear();
        g_HelpType = 0;
        ResetProgramEnd();
        app::Printer().Reset();
    }
    void TearDown() override
    {
        using namespace mavek;
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CloseDB();
        ResetProgramEnd();
        g_ShuttingDown = false;
        g_AutomationRun = false;
        g_SaveModeOnExit = false;
        g_FactoryMode = false;
        app::Printer().Reset();
        qputenv("XDG_DATA_HOME", savedDataHome);
    }

    // Loads the frame window as Main does (the question of the page tree
    // window comes at activation, not here).
    mavek::frmMDI& loadFrame()
    {
        frame = std::make_unique<mavek::frmMDI>();
        frame->Load();
        return *frame;
    }
    // Shows and activates the frame window; the page tree window loads.
    mavek::frmMain& activate()
    {
        if (!mavek::g_AutomationRun)
            frame->show();
        frame->Activate();
        return *mavek::LoadedMainForm();
    }
    // Lets the page tree window's one-shot timer run.
    static void runOpenDefaultForm()
    {
        mavek::frmMain* tree = mavek::LoadedMainForm();
        ASSERT_NE(tree, nullptr);
        plat::WaitUntil([tree] { return !tree->timOpenDefaultForm.isActive(); }, 5000);
        plat::DelayWithEvents(50);
    }
    // The frame window loaded and activated without the mode question; the
    // page tree window it loads.
    mavek::frmMain* startFrame()
    {
        noModeQuestion();
        loadFrame();
        return &activate();
    }
    // The shipped default data in the frame started (File New after the
    // page tree's first page), no message kept.
    mavek::frmMain* withDefaultData(mavek::frmMain* tree)
    {
        if (!tree)
            return nullptr;
        runOpenDefaultForm();
        if (auto* fileNew = frame->findChild<QAction*>(QStringLiteral("mnuNew")))
            fileNew->trigger();
        runOpenDefaultForm();
        sink().Reset();
        return tree;
    }
    // The frame closed and its database too, the settings cleared: a case
    // that starts the frame again (another size) starts as the first did.
    void closeFrame()
    {
        using namespace mavek;
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CloseDB();
        ResetProgramEnd();
        g_ShuttingDown = false;
        kvtest::ClearSettings();
    }
    // PromptSelectMode off and DefaultMode as given: no question at load.
    static void noModeQuestion(const char* mode = "Customer")
    {
        app::AppSaveSharedUserSetting(QStringLiteral("PromptSelectMode"), QStringLiteral("0"));
        app::AppSaveSharedUserSetting(QStringLiteral("DefaultMode"), QString::fromLatin1(mode));
    }

    std::unique_ptr<mavek::frmMDI> frame;
    QString programFolder;
    QByteArray savedDataHome;
};

} // namespace mavektest

namespace mavektest {

using kvtest::WhenModal;

} // namespace mavektest
