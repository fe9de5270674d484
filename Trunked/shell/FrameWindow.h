#pragma once
// The frame window of the trunked program: the multiple-document parent of
// the page tree and the configuration pages. Its load attaches the
// dictionary, sets the interface language and restores its position and
// size; its unload closes and compacts the working database and stores
// position, size and (when asked) the mode.

#include "common/CommonDialogControl.h"
#include "common/FrameParts.h"

#include <cstdint>
#include <functional>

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
    bool QueryUnload() override;

    // File, Edit and Radio commands (FileCommands.cpp, RadioCommands.cpp).
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuAppend_Click();
    void mnuItemsRecent_Click(int index);
    void mnuSave_Click();
    void mnuSaveAll_Click();
    // The save of the two save commands and the toolbar: the cross-page
    // rules, then the Save dialog (the current file proposed when it is a
    // trunked data file and no QEL export runs).
    void SaveData();
    // Puts the file last read or written first in the recent-file list.
    void SaveMRUItem();
    void mnuImportBexaFile_Click();
    void mnuExportBexaFile_Click();
    void mnuPrint_Click();
    void mnuPrintSettings_Click();
    void mnuReadRadio_Click();
    void mnuProgramRadio_Click();
    void mnuInterrogateRadio_Click();
    // The toolbars: the command of a button's key (a key on none does
    // nothing); failures inside are passed over outside a debug run.
    void tbrStandard_ButtonClick(const QString& key);
    void tbrRadio_ButtonClick(const QString& key);
    void tbrNetwork_ButtonClick(const QString& key);

    // Network, mode and tool commands (ToolCommands.cpp).
    void mnuAddNetwork_Click();
    void mnuDeleteNetwork_Click();
    void mnuNextNetwork_Click();
    void mnuPrevNetwork_Click();
    void mnuFactory_Click();
    void mnuAccessLevel_Click();
    void mnuEditMessages_Click();
    void mnuPreferences_Click();
    void mnuAbout_Click();
    void mnuDownload_Click();
    // Starts the sibling program of an application type (0 calibration,
    // 2 conventional), located by the user when it is missing.
    void LaunchApplication(int16_t& appType);
    // The web page of the Internet entry (0 home, 1 support, 2 upgrade).
    void OpenWebPage(int page);
    // Help: contents (kHelpContents) or search (kHelpSearch).
    void ShowHelp(int32_t command);

    // The locate dialog of the launch commands and the printer set-up.
    app::CommonDialogControl dlgCommonDialog;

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
    bool event(QEvent* event) override;

private:
    void buildMenus();
    void buildToolbars();
    void SetLaunchMenuCaptions();
    void InitialiseMRU();
    void CloseDB();
    void ConnectFileCommands();
    void ConnectRadioCommands();
    void ConnectToolCommands();

    bool m_activated = false;
};

// The frame window object while it exists, else null.
frmMDI* MDIForm();

// Connects a menu entry to a command run at the event loop's boundary: a
// failure the command lets through is reported with the location text.
void ConnectCommand(QAction* entry, QObject* context, const QString& location, std::function<void()> command);

} // namespace ralun
