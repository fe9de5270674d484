#pragma once
// The frame window of the conventional program: the multiple-document
// parent of the page tree window, the configuration pages and the error
// viewer, with the menus, the two command toolbars and the status bar. It
// owns the working database: it opens it at its load and closes and
// compacts it when it unloads.
#include "shell/CommonDialogControl.h"

#include <QMainWindow>

#include <cstdint>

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

namespace mavek {

class frmMain;

class frmMDI : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMDI(QWidget* parent = nullptr);
    ~frmMDI() override;

    // MDIForm_Load: translator and language, geometry, working database,
    // reference tables and default data.
    void Load();
    // MDIForm_Activate: loads the page tree window when it is not loaded.
    void Activate();
    // The closing work of MDIForm_Unload: once only, skipped after a failed
    // start. The child windows unload first.
    void Unload();

    // Geometry restore and save, in twips, through the program's settings.
    void RestoreGeometry();
    void SaveGeometry();

    // The client area in which the child windows stand.
    QMdiArea* ClientArea() const { return m_client; }
    // Makes a window a child window of the frame; it shows when it is shown.
    QMdiSubWindow* AddChildWindow(QWidget* child, Qt::WindowFlags flags = Qt::WindowFlags());
    // The page tree window, loaded in the frame when it is not loaded yet.
    frmMain& PageTreeWindow();

    // Status bar panels 1 to 7 (null outside); whether a panel is shown.
    QLabel* StatusPanel(int index) const;
    bool StatusPanelShown(int index) const;

    // The toolbar button of a key ("Open", "Save", "Print", "Revert",
    // "Validate", "Read", "Interrogate", "Program"); null for another key.
    QAction* ToolbarButton(const QString& key) const;

    // The download-manager object the Tools menu binds; released with the
    // frame window object.
    void SetDownloadManager(std::unique_ptr<QObject> manager);
    QObject* DownloadManager() const { return m_downloadManager.get(); }

    // The recent-file list, created when first used.
    app::clsMRU& RecentFiles();
    // Adds the current data file to the recent-file list and rewrites the
    // recent-file menu.
    void SaveMRUItem();
    // The About box, shown modal without owner.
    void mnuAboutQELMavek_Click();

    // File commands.
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuItemsRecent_Click(int16_t index);
    void mnuSave_Click();
    void mnuPrintSettings_Click();

    // Menus and menu items (control names).
    QMenu* mnuFile = nullptr;
    QAction* mnuNew = nullptr;
    QAction* mnuOpen = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuPrintSettings = nullptr;
    QAction* mnuPrint = nullptr;
    QMenu* mnuRecentFiles = nullptr;
    std::vector<QAction*> mnuItemsRecent; // elements 1 to n; element 0 unused
    QAction* mnuExit = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuValidate = nullptr;
    QAction* mnuRevert = nullptr;
    QMenu* mnuRadio = nullptr;
    QAction* mnuReadRadio = nullptr;
    QAction* mnuProgramRadio = nullptr;
    QAction* mnuInterrogateRadio = nullptr;
    QMenu* mnuTools = nullptr;
    QAction* mnuLaunchTrunked = nullptr;
    QAction* mnuCalibration = nullptr;
    QAction* mnuDownload = nullptr;
    QAction* mnuFactory = nullptr;
    QAction* mnuRadioMessages = nullptr;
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
    QAction* mnuAboutQELMavek = nullptr;
    QMenu* mnuGridEdit = nullptr;
    QAction* mnuGridEditCut = nullptr;
    QAction* mnuGridEditCopy = nullptr;
    QAction* mnuGridEditPaste = nullptr;
    QAction* mnuGridEditSelectAll = nullptr;

    // Toolbars and the status bar.
    QToolBar* tbrMain = nullptr;
    QFrame* fraToolbarStandard = nullptr;
    QToolBar* tbrStandard = nullptr;
    QFrame* fraToolbarRadio = nullptr;
    QLabel* lblToolbarRadio = nullptr;
    QToolBar* tbrRadio = nullptr;
    QStatusBar* sbStatusBar = nullptr;

    // The locate dialog of the Tools menu and the printer step of printing.
    CommonDialogControl dlgCommonDialog;

protected:
    // MDIForm_QueryUnload: refuses while the radio link window is loaded,
    // else asks, and on OK unloads.
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    // Showing the window makes it the active window of the program, also
    // where the window system does not say so.
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildToolbars();
    void buildStatusBar();
    void loadDefaultDataFile();
    void CloseDB();
    void CompactDatabase();
    void InitialiseMRU();
    void ShowMRUItems();
    void ConnectFileCommands();
    void SetLaunchMenuCaptions();
    void activateAtBoundary();

    std::unique_ptr<plat::Dictionary> m_dictionary; // the window's dictionary control
    QMdiArea* m_client = nullptr;
    std::vector<QLabel*> m_panels; // 1 to 7; element 0 unused
    std::unique_ptr<QObject> m_downloadManager;
    std::unique_ptr<app::clsMRU> m_recentFiles;
    bool m_openedDatabase = false;
    bool m_unloading = false;
};

// The frame window object while it exists, else null.
frmMDI* MDIForm();

// The reference tables that the load reads from the working database once it
// is open (bands, radio-message maps, function-key actions, audible
// indicators, selcall tones and tone sets, the default user menu); the data
// file mapping and the pages rely on them.
void LoadReferenceTables();

} // namespace mavek
