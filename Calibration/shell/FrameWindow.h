#pragma once
// The frame window of the calibration program: the multiple-document parent
// of the page tree window and the calibration pages, with the menus, the two
// toolbars and the seven-panel status bar. It restores and stores its
// geometry, keeps the recent-file list, opens help, the web pages and the
// About box, asks before the program closes, and closes and compacts the
// working database when it unloads.

#include "common/Application.h"
#include "common/CommonDialogControl.h"

#include <QMainWindow>
#include <QTimer>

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

namespace vesko {

class frmMain;

class frmMDI : public QMainWindow, public app::LoadableForm {
    Q_OBJECT
public:
    explicit frmMDI(QWidget* parent = nullptr);
    ~frmMDI() override;

    // MDIForm_Load: recent files, menu captions, decimal symbol, status
    // texts, geometry; then the timer that shows the page tree window.
    void Load() override;
    bool IsLoaded() const { return m_loaded; }

    // The client area; a window made a child window of the frame shows when
    // it is shown.
    QMdiArea* ClientArea() const { return m_client; }
    QMdiSubWindow* AddChildWindow(QWidget* child, Qt::WindowFlags flags = Qt::WindowFlags());

    // Status bar panels 1 to 7 (null outside).
    QLabel* StatusPanel(int index) const;
    // The toolbar button of a key; null for another key.
    QAction* ToolbarButton(const QString& key) const;

    // The recent-file list, created when first used.
    app::clsMRU& RecentFiles();

    // Commands.
    void mnuNew_Click();
    void mnuPrinterSettings_Click();
    void mnuExit_Click();
    void mnuValidateForm_Click();
    void mnuRevertForm_Click();
    void mnuContents_Click();
    void mnuSearch_Click();
    void mnuDolvWorld_Click();
    void mnuDolvSupport_Click();
    void mnuDolvUpdate_Click();
    void mnuAbout_Click();
    void tbrStandard_ButtonClick(const QString& key);
    void tbrRadio_ButtonClick(const QString& key);
    void timLoadfrmMain_Timer();

    // MDIForm_QueryUnload: true when the program may close (the other
    // windows and the page tree window have unloaded then).
    bool QueryUnload();
    // MDIForm_Unload: the database closed and compacted, the geometry stored
    // unless minimised; once only.
    void Unload();

    // Menus and menu entries (control names).
    QMenu* mnuFile = nullptr;
    QAction* mnuNew = nullptr;
    QAction* mnuOpenWithComments = nullptr;
    QAction* mnuSaveWithComments = nullptr;
    QAction* mnuPrinterSettings = nullptr;
    QAction* mnuPrint = nullptr;
    QMenu* mnuRecentFiles = nullptr;
    std::vector<QAction*> mnuItemsRecent; // elements 1 to 10; element 0 unused
    QAction* mnuExit = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuValidateForm = nullptr;
    QAction* mnuRevertForm = nullptr;
    QMenu* mnuRadio = nullptr;
    QAction* mnuReadRadio = nullptr;
    QAction* mnuProgramRadio = nullptr;
    QMenu* mnuTools = nullptr;
    QAction* mnuLaunchTrunked = nullptr;
    QAction* mnuLaunchConventional = nullptr;
    QAction* mnuLaunchDownload = nullptr;
    QAction* mnuMode = nullptr;
    QAction* mnuUpdateBand = nullptr;
    QAction* mnuPreferences = nullptr;
    QAction* mnuToolsSep4 = nullptr;
    QAction* mnuTxTestSwitch = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuContents = nullptr;
    QAction* mnuSearch = nullptr;
    QMenu* mnuInternet = nullptr;
    QAction* mnuDolvWorld = nullptr;
    QAction* mnuDolvSupport = nullptr;
    QAction* mnuDolvUpdate = nullptr;
    QAction* mnuAbout = nullptr;

    // Toolbars, status bar, the page tree window's load timer and the
    // printer dialog.
    QToolBar* tbrMain = nullptr;
    QFrame* fraToolbarStandard = nullptr;
    QToolBar* tbrStandard = nullptr;
    QFrame* fraToolbarRadio = nullptr;
    QLabel* lblToolbarRadio = nullptr;
    QToolBar* tbrRadio = nullptr;
    QStatusBar* sbStatusBar = nullptr;
    QTimer timLoadfrmMain;
    app::CommonDialogControl dlgCommonDialog;

signals:
    // Every write of the status bar, with its status text.
    void StatusWritten(const QString& statusText);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildMenus();
    void buildToolbars();
    void buildStatusBar();
    void connectCommands();
    void LoadDictionary();
    void InitialiseMRU();
    void ShowMRUItems();
    void SetLaunchMenuCaptions();
    void openWebPage(const char* setting, int defaultId);
    void CloseDB();

    QMdiArea* m_client = nullptr;
    std::vector<QLabel*> m_panels; // 1 to 7; element 0 unused
    std::unique_ptr<app::clsMRU> m_recentFiles;
    std::unique_ptr<plat::Dictionary> m_dictionary;
    bool m_loaded = false;
    bool m_unloaded = false;
};

// The frame window object while it exists, else null.
frmMDI* MDIForm();

} // namespace vesko
