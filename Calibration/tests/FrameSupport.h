#pragma once
// The program's windows for the tests: the frame window loaded with the page
// tree window loaded in it (as the start leaves them before the default page
// opens), and calibration pages of the tests that record what the dispatch
// asks of them.
#include "Globals.h"
#include "common/Application.h"
#include "platform/System.h"
#include "shell/FrameWindow.h"
#include "pagefunc/PageDispatch.h"
#include "shell/PageTreeWindow.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>

#include <map>
#include <memory>

namespace veskotest {

// What happened to a test page, and whether it refuses to be left.
struct PageLog {
    int loads = 0;
    int closes = 0;
    int commits = 0;
    int reverts = 0;
    bool refuseClose = false;
};

// A page that behaves as the calibration pages do: leaving it unloads it
// unless it refuses (g_FormValid cleared), a commit re-enables the default
// page's timer and unloads, a revert keeps it open.
class TestPage : public vesko::PageForm {
public:
    TestPage(int32_t page, PageLog& log)
        : vesko::PageForm(page)
        , m_log(log)
    {
    }
    void CloseForm() override
    {
        ++m_log.closes;
        if (m_log.refuseClose) {
            vesko::g_FormValid = false;
            return;
        }
        Unload();
    }
    void ValidateForm() override
    {
        ++m_log.commits;
        if (vesko::frmMain* tree = vesko::LoadedMainForm())
            tree->timOpenDefaultForm.start();
        Unload();
    }
    void RevertForm() override { ++m_log.reverts; }

protected:
    void Form_Load() override { ++m_log.loads; }

private:
    PageLog& m_log;
};

class ProgramWindows {
public:
    ProgramWindows() = default;
    ~ProgramWindows() { Close(); }
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // The frame's load, then its timer's work done at once: the page tree
    // window made, loaded and shown in the frame. The default page's timer
    // is left to the caller (stopped unless runDefaultTimer).
    void Open(bool runDefaultTimer = false)
    {
        // The default data of the staged program unless the test names a file.
        if (vesko::g_DefaultDataFile.isEmpty())
            vesko::g_DefaultDataFile = app::AppMakePath({plat::ProgramFolder(), QStringLiteral("Default.v47c")});
        frame = std::make_unique<vesko::frmMDI>();
        frame->Load();
        frame->timLoadfrmMain.stop();
        frame->timLoadfrmMain_Timer();
        tree = vesko::LoadedMainForm();
        if (tree && !runDefaultTimer)
            tree->timOpenDefaultForm.stop();
    }
    void Close()
    {
        for (auto& [page, log] : pages)
            vesko::UnregisterPage(page);
        pages.clear();
        frame.reset();
        tree = nullptr;
    }
    // Registers a test page for the page number; its log.
    PageLog& AddPage(int32_t page)
    {
        PageLog& log = pages[page];
        vesko::RegisterPage(page, [page, &log] { return new TestPage(page, log); });
        return log;
    }
    // Whether the File, Edit, Radio, Tools and Help menus, both toolbars and
    // the tree are enabled (all of them), disabled (none) or mixed.
    enum class Busy { Enabled, Disabled, Mixed };
    Busy BusyParts() const
    {
        std::vector<bool> states;
        for (QMenu* m : {frame->mnuFile, frame->mnuEdit, frame->mnuRadio, frame->mnuTools, frame->mnuHelp})
            states.push_back(m->menuAction()->isEnabled());
        states.push_back(frame->tbrStandard->isEnabled());
        states.push_back(frame->tbrRadio->isEnabled());
        if (tree)
            states.push_back(tree->TreeView1->isEnabled());
        bool all = true, none = true;
        for (bool s : states) {
            all = all && s;
            none = none && !s;
        }
        return all ? Busy::Enabled : none ? Busy::Disabled : Busy::Mixed;
    }

    std::unique_ptr<vesko::frmMDI> frame;
    vesko::frmMain* tree = nullptr;
    std::map<int32_t, PageLog> pages;
};

} // namespace veskotest
