#pragma once
// The frame window of the trunked program: the multiple-document parent of
// the page tree and the configuration pages. Its load attaches the
// dictionary, sets the interface language and restores its position and
// size; its unload closes and compacts the working database and stores
// position, size and (when asked) the mode.

#include <QMainWindow>

#include <memory>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QToolBar;

namespace app {
class clsMRU;
}

namespace plat {
class Dictionary;
}

namespace ralun {

class frmMDI : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMDI(QWidget* parent = nullptr);
    ~frmMDI() override;

    // MDIForm_Load. Ends the program (g_ShuttingDown set) when the
    // dictionary file is missing.
    void Load();
    // MDIForm_Activate: once, the first time the window becomes active.
    void Activate();
    // The activation as the event loop runs it (its failures reported).
    void ActivateAtBoundary();
    // MDIForm_Unload: the closing work, once only (skipped once
    // g_ShuttingDown is set).
    void Unload();
    // MDIForm_QueryUnload: true when the window may close.
    bool QueryUnload();

    QMdiArea* ClientArea() const { return m_client; }
    // Makes a window a child window of the frame; it shows when it is shown.
    QMdiSubWindow* AddChildWindow(QWidget* child, Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // The recent-file list, created when first used.
    app::clsMRU& RecentFiles();

    // Status bar panels 1 to 7 (null outside).
    QLabel* StatusPanel(int index) const;
    // The toolbar button of a key ("Open", "Save", "Print", "AccessLevel",
    // "Revert", "Validate", "Read", "Interrogate", "Program", "Add",
    // "Delete", "Previous", "Next"); null for another key.
    QAction* ToolbarButton(const QString& key) const;

    // Menus and menu entries (control names).
    QMenu* mnuFile = nullptr;
    QAction* mnuNew = nullptr;
    QAction* mnuOpen = nullptr;
    QAction* mnuAppend = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuSaveAll = nullptr;
    QAction* mnuPrintSettings = nullptr;
    QAction* mnuPrint = nullptr;
    QMenu* mnuRecentFiles = nullptr;
    std::vector<QAction*> mnuItemsRecent; // elements 1 to 10; element 0 unused
    QAction* mnuExit = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuValidate = nullptr;
    QAction* mnuRevert = nullptr;
    QMenu* mnuRadio = nullptr;
    QAction* mnuReadRadio = nullptr;
    QAction* mnuProgramRadio = nullptr;
    QAction* mnuInterrogateRadio = nullptr;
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
    QMenu* mnuHelp = nullptr;
    QAction* mnuContents = nullptr;
    QAction* mnuSearchOnHelp = nullptr;
    QMenu* mnuInternet = nullptr;
    QAction* mnuDolvWorld = nullptr;
    QAction* mnuDolvSupport = nullptr;
    QAction* mnuDolvApplicationUpgrade = nullptr;
    QAction* mnuAbout = nullptr;
    QMenu* mnuGridEdit = nullptr;
    QAction* mnuGridEditCut = nullptr;
    QAction* mnuGridEditCopy = nullptr;
    QAction* mnuGridEditPaste = nullptr;
    QAction* mnuGridEditSelectAll = nullptr;

    // The toolbar band with its three toolbars, and the status bar.
    QToolBar* tbrMain = nullptr;
    QFrame* fraToolbarStandard = nullptr;
    QToolBar* tbrStandard = nullptr;
    QFrame* fraToolbarRadio = nullptr;
    QLabel* lblToolbarRadio = nullptr;
    QToolBar* tbrRadio = nullptr;
    QFrame* fraToolbarNetwork = nullptr;
    QLabel* lblToolbarNetwork = nullptr;
    QLabel* lblToolBarNetworkName = nullptr;
    QToolBar* tbrNetwork = nullptr;
    QStatusBar* sbStatusBar = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildMenus();
    void buildToolbars();
    void buildStatusBar();
    void SetLaunchMenuCaptions();
    void InitialiseMRU();
    void ShowMRUItems();
    void CloseDB();

    std::unique_ptr<plat::Dictionary> m_dictionary; // the window's dictionary control Dict
    QMdiArea* m_client = nullptr;
    std::vector<QLabel*> m_panels; // 1 to 7; element 0 unused
    std::unique_ptr<app::clsMRU> m_recentFiles;
    bool m_activated = false;
};

// The frame window object while it exists, else null.
frmMDI* MDIForm();

} // namespace ralun
