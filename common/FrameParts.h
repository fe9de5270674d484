#pragma once
// The frame window the programming programs share: the multiple-document
// client area with its child windows, the menus every program has (the
// recent-file submenu of the File menu, the Help menu with its Internet
// entries, the grid pages' pop-up menu), the toolbar band with the standard
// and radio toolbars, the seven-panel status bar, and the building blocks
// of each program's own menus and toolbars; the launches of the Tools menu,
// the window's dictionary and the question before the program closes.

#include "common/Launch.h"

#include <QMainWindow>
#include <QKeySequence>
#include <QPointer>
#include <QStyle>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;

namespace plat {
class Dictionary;
}

namespace app {

class clsMRU;
class DownloadComponent;

// A menu entry (its control name and design caption), a separator, a menu
// (on the bar, or a submenu or pop-up when bar is null) and a toolbar
// button (its key is its name and text).
QAction* AddMenuItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut = {});
QAction* AddMenuSeparator(QMenu* menu, const char* name = nullptr);
QMenu* AddMenu(QMenuBar* bar, QWidget* parent, const char* name, const char* caption);
QAction* AddToolbarButton(QToolBar* bar, QStyle::StandardPixmap icon, const char* key, const char* tip);

// The toolbars: every button of bar hands its key to handler; a button's
// key runs the command of the same key (exact text) among commands, another
// key runs nothing.
struct KeyCommand {
    const char* key;
    std::function<void()> command;
};
void ConnectToolbar(QToolBar* bar, QObject* context, std::function<void(const QString& key)> handler);
void RunKeyCommand(const QString& key, std::initializer_list<KeyCommand> commands);

class ProgramFrame : public QMainWindow {
    Q_OBJECT
public:
    ~ProgramFrame() override;

    // The frame window object while it exists (from its construction to its
    // destruction), else null.
    static ProgramFrame* Current();

    // MDIForm_QueryUnload: whether the window may close, asked by every close
    // until the window has unloaded or the program has begun to end.
    virtual bool QueryUnload() { return true; }

    // The client area in which the child windows stand.
    QMdiArea* ClientArea() const { return m_client; }
    // Makes a window a child window of the frame; it shows when it is shown.
    QMdiSubWindow* AddChildWindow(QWidget* child, Qt::WindowFlags flags = Qt::WindowFlags());

    // Status bar panels 1 to 7 (null outside); whether a panel is shown.
    QLabel* StatusPanel(int index) const;
    bool StatusPanelShown(int index) const;
    // The toolbar button of a key; null for a key on none of the toolbars.
    QAction* ToolbarButton(const QString& key) const;

    // The recent-file list, created when first used.
    clsMRU& RecentFiles();

    // The download component the Tools menu binds and keeps, from the first
    // Launch Download on; released with the frame window object.
    app::DownloadComponent& DownloadComponent();

    // The menus and entries every program has (control names).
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
    QMenu* mnuHelp = nullptr;
    QAction* mnuContents = nullptr;
    QAction* mnuSearchOnHelp = nullptr;
    QMenu* mnuInternet = nullptr;
    QAction* mnuDolvWorld = nullptr;
    QAction* mnuDolvSupport = nullptr;
    QAction* mnuDolvApplicationUpgrade = nullptr;
    QMenu* mnuGridEdit = nullptr;
    QAction* mnuGridEditCut = nullptr;
    QAction* mnuGridEditCopy = nullptr;
    QAction* mnuGridEditPaste = nullptr;
    QAction* mnuGridEditSelectAll = nullptr;

    QToolBar* tbrMain = nullptr;
    QFrame* fraToolbarStandard = nullptr;
    QToolBar* tbrStandard = nullptr;
    QFrame* fraToolbarRadio = nullptr;
    QLabel* lblToolbarRadio = nullptr;
    QToolBar* tbrRadio = nullptr;
    QStatusBar* sbStatusBar = nullptr;

protected:
    // The window is frmMDI, its client area clientName; the status bar is
    // built. The shared commands report through the program's services.
    ProgramFrame(const char* clientName, QWidget* parent, FrameServices services = {});

    // The File menu: New, Open, Save, a separator, Printer Settings, Print,
    // a separator, the recent files, a separator, Exit; the program's names
    // and captions where they differ, the separators named by the prefix
    // and 1, 2, 3 (unnamed without a prefix), its own entries after Open and
    // Save, the shortcut keys Ctrl+N, O, S, P and X when asked.
    struct FileMenuDesign {
        const char* openName = "mnuOpen";
        const char* saveName = "mnuSave";
        const char* saveCaption = "&Save";
        const char* printSettingsName = "mnuPrintSettings";
        const char* exitCaption = "E&xit";
        const char* separatorPrefix = nullptr;
        bool shortcuts = false;
        std::function<void()> afterOpen;
        std::function<void()> afterSave;
    };
    void BuildFileMenu(QMenuBar* bar, const FileMenuDesign& design);
    // The "Re&cent Files" submenu of the File menu with its entry 1
    // ("Recent"), hidden while the list is empty.
    void BuildRecentFilesMenu();
    // The Edit menu (Commit, Revert) and the Radio menu (Read, Program and,
    // unless left out, Interrogate), with their shortcut keys when asked and
    // the program's names and captions where they differ.
    struct EditAndRadioDesign {
        bool shortcuts = false;
        const char* validateName = "mnuValidate";
        const char* revertName = "mnuRevert";
        const char* readCaption = "&Read";
        bool interrogate = true;
    };
    void BuildEditAndRadioMenus(QMenuBar* bar, const EditAndRadioDesign& design);
    void BuildEditAndRadioMenus(QMenuBar* bar, bool shortcuts);
    // Recent-file entries up to the given number, hidden until filled.
    void AddRecentFileEntries(int upTo);
    // InitialiseMRU: the entries up to upTo, each handed to connectEntry with
    // its index, then the list shown.
    void InitialiseRecentFiles(int upTo, const std::function<void(QAction* entry, int index)>& connectEntry);
    // Shows the list in the recent-file entries.
    virtual void ShowMRUItems();
    // SaveMRUItem: the file (when there is one) first in the list, then the
    // list shown.
    void KeepRecentFile(const QString& path);

    // The Help menu: Contents, Search (its caption), the Internet submenu
    // with the three web entries, and the About entry (its control name);
    // separators named by separatorNames (null: unnamed); the control names
    // of the search and upgrade entries where a program names them
    // otherwise. Returns the About entry.
    struct HelpMenuDesign {
        const char* searchCaption;
        const char* aboutName;
        const char* separatorNames[2] = {nullptr, nullptr};
        const char* searchName = "mnuSearchOnHelp";
        const char* upgradeName = "mnuDolvApplicationUpgrade";
    };
    QAction* BuildHelpMenu(QMenuBar* bar, const HelpMenuDesign& design);
    // The grid pages' pop-up menu: Cut, Copy, Paste, Select All, with a
    // separator before Select All when it is named.
    void BuildGridEditMenu(const char* separatorName);

    // The toolbar band with the standard toolbar and the radio toolbar
    // under its label "Radio" (the radio toolbar first when radioFirst).
    struct Button {
        QStyle::StandardPixmap icon;
        const char* key;
        const char* tip;
    };
    void BuildToolbarBand(std::initializer_list<Button> standard, std::initializer_list<Button> radio,
                          bool radioFirst = false);
    // Another toolbar frame on the band with its caption label; its
    // buttons count for ToolbarButton.
    QToolBar* AddToolbarFrame(QFrame*& frame, const char* frameName, const char* barName, QLabel*& label,
                              const char* labelName, const char* caption, std::initializer_list<Button> buttons);

    // The page tree window, widthTwips wide, beside the client area at its
    // left and as high as it: the tree stays in its place when the pages
    // scroll, and the arrow keys it does not use go no further.
    void AddPageTreeWindow(QWidget* tree, int widthTwips);

    // The window's dictionary from path, made the programs' translator;
    // when it must load, a file that does not load leaves the translator as
    // it was and gives null. The frame's texts are translated once the
    // program has chosen the language (TranslateFrame).
    plat::Dictionary* AttachDictionary(const QString& path, bool mustLoad);
    void TranslateFrame(int language);

    // The captions of the launch entries (the entry and its string-table
    // id) and of the three web entries (700, 701, 702), in that order: the
    // formatted string-table text; an empty one hides its entry.
    void SetLaunchMenuCaptions(std::initializer_list<std::pair<QAction*, int>> launchEntries);
    // LaunchApplication: the sibling program of appType, located by the user
    // when it is missing; failures reported with "frmMDI::LaunchApplication".
    void StartSiblingProgram(int appType);
    // Launch Download: hands g_CommPort to the download component; "The
    // downloader can not be started. ..." when there is none, a failed call
    // to a newly bound one reported with "Form MDI mnuDownload_Click".
    void LaunchDownload();

    // The About box, modal without owner, with the frame's icon: its
    // captions through the window's dictionary, the maker's notice through
    // the program's formatting; the mode line, the help of its version
    // button and that button's help context the program's.
    void ShowAboutBox(std::function<QString()> modeText, std::function<void(QWidget* caller, int context)> showHelp,
                      int helpContextId = 0);

    // Whether a window of that name (a radio run window) exists.
    static bool WindowOpen(const char* name);
    // The exit question "This will close the application. ..." titled "Exit
    // Application", with the program's style; true on OK.
    bool ConfirmExit(int style);
    // MDIForm_QueryUnload for every close until the window has unloaded.
    void closeEvent(QCloseEvent* event) override;
    // Set once the closing work has run.
    bool m_unloaded = false;

private:
    void buildStatusBar();

    FrameServices m_services;
    QMdiArea* m_client = nullptr;
    QWidget* m_treePane = nullptr;
    std::vector<QLabel*> m_panels; // 1 to 7; element 0 unused
    std::vector<QToolBar*> m_toolbars;
    std::unique_ptr<clsMRU> m_recentFiles;
    std::unique_ptr<app::DownloadComponent> m_download;
    std::unique_ptr<plat::Dictionary> m_dictionary;
};

} // namespace app
