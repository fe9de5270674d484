#pragma once
// The frame window of the calibration program: the multiple-document parent
// of the page tree window and the calibration pages, with the menus, the two
// toolbars and the seven-panel status bar. It restores and stores its
// geometry, keeps the recent-file list, opens help, the web pages and the
// About box, asks before the program closes, and closes and compacts the
// working database when it unloads.

#include "common/Application.h"
#include "common/CommonDialogControl.h"
#include "common/FrameParts.h"

#include <QTimer>

class QAction;
class QMenu;

namespace app {
class PageForm;
}

namespace vesko {

class frmMain;

// The client area, the status panels, the toolbar band, the recent-file list
// and the menus every program has are the shared frame's.
class frmMDI : public app::ProgramFrame, public app::LoadableForm {
    Q_OBJECT
public:
    explicit frmMDI(QWidget* parent = nullptr);
    ~frmMDI() override;

    // MDIForm_Load: recent files, menu captions, decimal symbol, status
    // texts, geometry; then the timer that shows the page tree window.
    void Load() override;
    bool IsLoaded() const { return m_loaded; }

    // Commands.
    void mnuNew_Click();
    void mnuOpenWithComments_Click();
    void mnuItemsRecent_Click(int index);
    void mnuSaveWithComments_Click();
    void mnuPrint_Click();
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
    void mnuPreferences_Click();
    void mnuLaunchTrunked_Click();
    void mnuLaunchConventional_Click();
    void mnuLaunchDownload_Click();
    // Starts the sibling program of appType (2 conventional, 3 trunked).
    void LaunchApplication(int appType);

    // Radio commands (RadioCommands.cpp).
    void mnuReadRadio_Click();
    void mnuProgramRadio_Click();
    void mnuMode_Click();
    void mnuTxTestSwitch_Click();
    // Reads the radio, then shows the calibration pages in turn, each once
    // the one before has been committed or closed. A page number without a
    // page window of the program is passed over.
    void CalibrateAll();
    void tbrStandard_ButtonClick(const QString& key);
    void tbrRadio_ButtonClick(const QString& key);
    void timLoadfrmMain_Timer();

    // MDIForm_QueryUnload: true when the program may close (the other
    // windows and the page tree window have unloaded then).
    bool QueryUnload() override;
    // The program asked to end from outside (an end signal) ends as Exit
    // does, without its question: the open page and the page tree window
    // unload (the radio leaves its mode), then the frame.
    void EndAsAsked();
    // MDIForm_Unload: the database closed and compacted, the geometry stored
    // unless minimised; once only.
    void Unload();

    // Menu entries of this program's own (control names); the recent-file
    // entries are elements 1 to 10 of mnuItemsRecent.
    QAction* mnuOpenWithComments = nullptr;
    QAction* mnuSaveWithComments = nullptr;
    QAction* mnuPrinterSettings = nullptr;
    QAction* mnuValidateForm = nullptr;
    QAction* mnuRevertForm = nullptr;
    QMenu* mnuTools = nullptr;
    QAction* mnuLaunchTrunked = nullptr;
    QAction* mnuLaunchConventional = nullptr;
    QAction* mnuLaunchDownload = nullptr;
    QAction* mnuMode = nullptr;
    QAction* mnuUpdateBand = nullptr;
    QAction* mnuPreferences = nullptr;
    QAction* mnuToolsSep4 = nullptr;
    QAction* mnuTxTestSwitch = nullptr;
    QAction* mnuSearch = nullptr;     // the shared Help menu's search entry
    QAction* mnuDolvUpdate = nullptr; // the shared Internet menu's upgrade entry
    QAction* mnuAbout = nullptr;

    // The page tree window's load timer and the printer dialog.
    QTimer timLoadfrmMain;
    app::CommonDialogControl dlgCommonDialog;

signals:
    // Every write of the status bar, with its status text.
    void StatusWritten(const QString& statusText);

private:
    // The open page, the other windows and the page tree window unload,
    // then the frame (the end of Exit and of an end signal).
    void unloadWindows();
    void buildMenus();
    void buildToolbars();
    void connectCommands();
    void LoadDictionary();
    void InitialiseMRU();
    void ShowMRUItems() override;
    void SaveMRUItem();
    void SetLaunchMenuCaptions();
    void calibrateAll();
    void waitForPageToClose(app::PageForm* page);
    void CloseDB();

    bool m_loaded = false;
};

// The frame window object while it exists, else null.
frmMDI* MDIForm();

} // namespace vesko
