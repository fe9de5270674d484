#pragma once
// The frame window the programming programs share: the multiple-document
// client area with its child windows, the menus every program has (the
// recent-file submenu of the File menu, the Help menu with its Internet
// entries, the grid pages' pop-up menu), the toolbar band with the standard
// and radio toolbars, the seven-panel status bar, and the building blocks
// of each program's own menus and toolbars.

#include <QMainWindow>
#include <QKeySequence>
#include <QStyle>

#include <initializer_list>
#include <memory>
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

namespace app {

class clsMRU;

// A menu entry (its control name and design caption), a separator, a menu
// (on the bar, or a submenu or pop-up when bar is null) and a toolbar
// button (its key is its name and text).
QAction* AddMenuItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut = {});
QAction* AddMenuSeparator(QMenu* menu, const char* name = nullptr);
QMenu* AddMenu(QMenuBar* bar, QWidget* parent, const char* name, const char* caption);
QAction* AddToolbarButton(QToolBar* bar, QStyle::StandardPixmap icon, const char* key, const char* tip);

class ProgramFrame : public QMainWindow {
    Q_OBJECT
public:
    ~ProgramFrame() override;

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
    // The client area is named clientName; the status bar is built.
    ProgramFrame(const char* clientName, QWidget* parent);

    // The "Re&cent Files" submenu of the File menu with its entry 1
    // ("Recent"), hidden while the list is empty.
    void BuildRecentFilesMenu();
    // The Edit menu (Commit, Revert) and the Radio menu (Read, Program,
    // Interrogate), with their shortcut keys when asked.
    void BuildEditAndRadioMenus(QMenuBar* bar, bool shortcuts);
    // Recent-file entries up to the given number, hidden until filled.
    void AddRecentFileEntries(int upTo);
    // Shows the list in the recent-file entries.
    void ShowMRUItems();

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

private:
    void buildStatusBar();

    QMdiArea* m_client = nullptr;
    std::vector<QLabel*> m_panels; // 1 to 7; element 0 unused
    std::vector<QToolBar*> m_toolbars;
    std::unique_ptr<clsMRU> m_recentFiles;
};

} // namespace app
