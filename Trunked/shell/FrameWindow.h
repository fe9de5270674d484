#pragma once
// The frame window of the trunked program: the multiple-document parent of
// the page tree and the configuration pages. Its load attaches the
// dictionary, sets the interface language and restores its position and
// size; its unload closes and compacts the working database and stores
// position, size and (when asked) the mode.

#include "common/FrameParts.h"

#include <memory>

namespace plat {
class Dictionary;
}

namespace ralun {

class frmMain;

class frmMDI : public app::ProgramFrame {
    Q_OBJECT
public:
    explicit frmMDI(QWidget* parent = nullptr);
    ~frmMDI() override;

    // MDIForm_Load. Ends the program (g_ShuttingDown set) when the
    // dictionary file is missing.
    void Load();
    // MDIForm_Activate: once, the first time the window becomes active: the
    // page tree window loaded, and shown except in an automation run.
    void Activate();
    // The page tree window, created in the client area and loaded when it
    // is not loaded yet.
    frmMain& PageTreeWindow();
    // The activation as the event loop runs it (its failures reported).
    void ActivateAtBoundary();
    // MDIForm_Unload: the closing work, once only (skipped once
    // g_ShuttingDown is set).
    void Unload();
    // MDIForm_QueryUnload: true when the window may close.
    bool QueryUnload();

    // The program's own menu entries (control names); the shared ones, the
    // toolbar band and the status bar are the frame's (ToolbarButton keys
    // "Open", "Save", "Print", "AccessLevel", "Revert", "Validate", "Read",
    // "Interrogate", "Program", "Add", "Delete", "Previous", "Next").
    QAction* mnuAppend = nullptr;
    QAction* mnuSaveAll = nullptr;
    QMenu* mnuNetworks = nullptr;
    QAction* mnuAddNetwork = nullptr;
    QAction* mnuDeleteNetwork = nullptr;
    QAction* mnuNextNetwork = nullptr;
    QAction* mnuPrevNetwork = nullptr;
    QMenu* mnutools = nullptr;
    QAction* mnuConventional = nullptr;
    QAction* mnuCalibration = nullptr;
    QAction* mnuDownload = nullptr;
    QAction* mnuAccessLevel = nullptr;
    QAction* mnuFactory = nullptr;
    QAction* mnuEditMessages = nullptr;
    QAction* mnuPreferences = nullptr;
    QAction* mnuImportBexaFile = nullptr;
    QAction* mnuExportBexaFile = nullptr;
    QAction* mnuAbout = nullptr;

    // The network toolbar with its labels.
    QFrame* fraToolbarNetwork = nullptr;
    QLabel* lblToolbarNetwork = nullptr;
    QLabel* lblToolBarNetworkName = nullptr;
    QToolBar* tbrNetwork = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildMenus();
    void buildToolbars();
    void SetLaunchMenuCaptions();
    void InitialiseMRU();
    void CloseDB();

    std::unique_ptr<plat::Dictionary> m_dictionary; // the window's dictionary control Dict
    bool m_activated = false;
};

// The frame window object while it exists, else null.
frmMDI* MDIForm();

} // namespace ralun
