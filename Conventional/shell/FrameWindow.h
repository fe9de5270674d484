#pragma once
// The frame window of the conventional program: the multiple-document
// parent of the page tree window, the configuration pages and the error
// viewer, with the menus, the two command toolbars and the status bar. It
// owns the working database: it opens it at its load and closes and
// compacts it when it unloads.
#include "common/FrameParts.h"
#include "common/CommonDialogControl.h"

#include <cstdint>

namespace mavek {

class frmMain;

class frmMDI : public app::ProgramFrame {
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

    // The page tree window, loaded in the frame when it is not loaded yet.
    frmMain& PageTreeWindow();

    // Adds the current data file to the recent-file list and rewrites the
    // recent-file menu.
    void SaveMRUItem();
    // Rewrites the recent-file menu from the list.
    void ShowMRUItems() override;
    // The About box, shown modal without owner.
    void mnuAboutQELMavek_Click();

    // File commands.
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuItemsRecent_Click(int16_t index);
    void mnuSave_Click();
    // Print: with a printer and the open page valid, the print dialog,
    // modeless and without owner.
    void mnuPrint_Click();
    void mnuPrintSettings_Click();
    // The earlier application's data files: Open and Save through the QEL
    // layouts of version "0307" (an import takes the file's own version).
    void mnuImportBexaFile_Click();
    void mnuExportBexaFile_Click();

    // Radio and Edit commands, the toolbars and the mode switch.
    void mnuReadRadio_Click();
    void mnuProgramRadio_Click();
    void mnuInterrogateRadio_Click();
    void mnuFactory_Click();
    void tbrStandard_ButtonClick(const QString& key);
    void tbrRadio_ButtonClick(const QString& key);

    // Tools: the sibling program of an application type (0 calibration,
    // 3 trunked), a web address in the browser, the download component.
    void LaunchApplication(int32_t& appType);
    void LaunchWebApplication(const QString& address);
    void mnuDownload_Click();
    // Tools > Options: the preferences dialog, then the default page.
    void mnuPreferences_Click();
    // Tools > Radio Messages: the radio messages dialog once the open page is
    // valid.
    void mnuRadioMessages_Click();

    // The program's own menu entries (control names); the shared ones, the
    // toolbars (ToolbarButton keys "Open", "Save", "Print", "Revert",
    // "Validate", "Read", "Interrogate", "Program") and the status bar are
    // the frame's.
    QMenu* mnuTools = nullptr;
    QAction* mnuLaunchTrunked = nullptr;
    QAction* mnuCalibration = nullptr;
    QAction* mnuDownload = nullptr;
    QAction* mnuFactory = nullptr;
    QAction* mnuRadioMessages = nullptr;
    QAction* mnuPreferences = nullptr;
    QAction* mnuImportBexaFile = nullptr;
    QAction* mnuExportBexaFile = nullptr;
    QAction* mnuAboutQELMavek = nullptr;

    // The locate dialog of the Tools menu and the printer step of printing.
    app::CommonDialogControl dlgCommonDialog;

    // MDIForm_QueryUnload: refuses while the radio link window is loaded,
    // else asks, and on OK unloads.
    bool QueryUnload() override;

protected:
    bool event(QEvent* event) override;
    // Showing the window makes it the active window of the program, also
    // where the window system does not say so.
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildToolbars();
    void loadDefaultDataFile();
    void CloseDB();
    void CompactDatabase();
    void InitialiseMRU();
    void ConnectFileCommands();
    void ConnectRadioCommands();
    void ConnectToolCommands();
    void SetLaunchMenuCaptions();
    void activateAtBoundary();

    bool m_openedDatabase = false;
};

// The frame window object while it exists, else null.
frmMDI* MDIForm();

// The reference tables that the load reads from the working database once it
// is open (bands, radio-message maps, function-key actions, audible
// indicators, selcall tones and tone sets, the default user menu); the data
// file mapping and the pages rely on them.
void LoadReferenceTables();

} // namespace mavek
