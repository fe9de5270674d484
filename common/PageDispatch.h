#pragma once
// Page dispatch shared by the programs: the configuration page window, the
// program's table of page numbers, page windows and tree keys, and the four
// operations that bring the open page into a defined state without knowing
// which page it is. Each program describes its pages and the variables that
// hold the open page in a PageProgram; one PageDispatcher serves it: the
// program's own (ProgramPages, given the program at start), which the free
// procedures below use.

#include "common/Application.h"

#include <QPointer>
#include <QString>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class QTabWidget;

namespace app {

class PageDispatcher;

// Brings a control that has the focus into view: the scroll areas of its
// page scroll to it, and the frame's area to the part of the page holding it.
void ShowFocusedControl(QWidget* control);

// A configuration page window. Each page window exists once: it is created
// when it is first used, loaded before it shows, and goes when it unloads or
// fails to load (a later use creates it again).
class PageForm : public QWidget, public LoadableForm {
    Q_OBJECT
public:
    // A page window of the program's dispatcher, or of the one given.
    explicit PageForm(int32_t pageNumber, QWidget* parent = nullptr);
    PageForm(PageDispatcher& dispatcher, int32_t pageNumber, QWidget* parent = nullptr);
    ~PageForm() override;

    int32_t PageNumber() const { return m_pageNumber; }
    bool IsLoaded() const { return m_loaded; }
    // The node of the page tree that opened the page (the program's node
    // index at the page's load).
    int16_t NodeIndex() const { return m_NodeIndex; }

    // Loads the window once until it unloads: the open page := the page's
    // number (and the previous page, where the program keeps one), the node
    // index kept, then the page's Form_Load. A Form_Load that fails puts the
    // open page back, the window goes, and the failure goes on to the caller.
    void Load() override;
    // The page's Form_Unload; no page is open; the window goes.
    void Unload();

    // The size of the page's form as designed (taken when the window is
    // made, before its load).
    QSize DesignedSize() const { return m_designedSize; }
    void SetDesignedSize(QSize size) { m_designedSize = size; }
    // Sizes the window after its load: the size the user last gave the page
    // (the program's settings "<window>Width" and "<window>Height", twips),
    // else its designed size; never below what the loaded page needs (its
    // layout's minimum, the columns of its widest grid fitted to their
    // header and content); bounded by the frame's area right of and below
    // the window, unless the page's minimum is larger (the area scrolls
    // then). A page that moves left when it does not fit (FitMoveTwips)
    // moves first.
    void FitWindow();
    // The widest grid shown gets the room to show all its columns, within
    // the frame's area (after the load, and whenever a grid's columns
    // widened for what the user put in them).
    void GiveWidestGridRoom();
    // The size the user gave the window is kept (at unload).
    void KeepUserSize();
    // In the programs whose page table sets fitsToControls, in place of
    // FitWindow: sizes the page's window to what its controls show now
    // (their size hint, never below their minimum), or to the size the user
    // last gave the page's window (the same settings as FitWindow, of the
    // window's outer size). Run after the load and again once the window
    // shows; a page runs it when what it shows changed. A size the user gives
    // the window is kept when it closes.
    void FitToControls();

    // The controls a rule outside the page takes the user to, as the page
    // declares them from its form: its tab strip and the control that holds
    // its rows (none where the page has none).
    virtual QTabWidget* TabStrip() const { return nullptr; }
    virtual QWidget* RowsControl() const { return nullptr; }

    // The three page operations.
    virtual void CloseForm() = 0;
    virtual void ValidateForm() = 0;
    virtual void RevertForm() = 0;

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    // Sets the image of the page's own tree node (1 saved, 2 not saved).
    void SetNodeImage(int image) const;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab keep to the page: past its last control the focus
    // comes back to its first (and the other way), never passing through
    // the window around the page, so leaving the last field checks it as
    // leaving any other does.
    bool focusNextPrevChild(bool next) override;
    // How far the page moves left, in twips, when its size does not fit
    // right of where it was placed (0: it stays).
    virtual int FitMoveTwips() const { return 0; }

    int16_t m_NodeIndex = 0;

private:
    // The window leaves the program: hidden, dropped from its page's slot
    // and deleted later.
    void Discard();

    PageDispatcher& m_dispatcher;
    int32_t m_pageNumber;
    bool m_loaded = false;
    QSize m_designedSize;
    QSize m_fittedSize;
    // FitToControls watches the outer window (its show and its close).
    bool m_watchingOuter = false;
    // The size FitWindow wanted before the area bounded it, and the area it
    // follows: as the area grows or shrinks (the frame maximised and
    // restored) a window the user did not size takes the room again.
    QSize m_fitWanted;
    QSize m_fitRoom; // the room the window was last fitted to
    QPointer<QWidget> m_followedArea;
    bool m_refitQueued = false;
    void followArea();
    void refitToArea();
};

// How a configuration page's close ends.
enum class CloseKind : uint8_t {
    Plain,                // save, then unload when all fields are valid
    ReleasingSnapshot,    // as Plain; the revert snapshot is released first
    AwareOfRevertAndClose // no save while the frame reverts and closes; unloads
                          // then; releases the snapshot first
};

// Where configuration pages differ within the one life cycle.
struct PageContract {
    // The load clears the all-fields-valid flag (most pages); false: it
    // keeps what the previous page left.
    bool clearsFormValid = true;
    CloseKind close = CloseKind::Plain;
    // The save stops at the first failed field check instead of running all.
    bool stopAtFirstFailure = false;
    // F2 and F3 add and delete.
    bool addDelete = false;
    // A revert rebuilds the page tree (the record pages).
    bool rebuildsTree = false;
};

// The contract variants: each is one row of ContractOf's table.
enum class PageVariant : uint8_t {
    Settings,             // single settings; the load clears the flag
    SettingsKeepingValid, // single settings; the load keeps the flag
    Grid,                 // one table in a grid, with a snapshot
    ArrayGrid,            // one table through a row array
    Record,               // one record at a time, with a snapshot
    RecordAwareOfRevertAndClose,
    RecordBrowse,         // one record at a time, no add or delete
    ArrayGridAwareOfRevertAndClose, // as ArrayGrid; no save while the frame
                                    // reverts and closes
};
const PageContract& ContractOf(PageVariant variant);

// One row of a page table: a page's descriptor. The dispatch, the page
// tree's nodes, the page's life cycle and its registration all read it.
struct PageInfo {
    int32_t page;
    const char* window;  // the page window's name (its class and object name)
    const char* caption; // the caption of its tree node (English)
    const char* key;     // the key of its tree node; empty: no node
    // The page is only ever closed: validating or reverting it does nothing.
    bool closeOnly = false;
    int32_t helpId = 0;
    // The location texts of the load, save and revert traps.
    const char* loadText = "";
    const char* saveText = "";
    const char* revertText = "";
    PageVariant variant = PageVariant::Settings;
    // A save or revert sets the image of the page's tree node only, not
    // the program's tick of the page for the current network (tickPage).
    bool imageOnly = false;
    // The page tree shows the node only in the program's extended mode
    // (the calibration program: factory and internal mode together).
    bool extendedOnly = false;
    // The node's caption is shown as written, not translated.
    bool captionAsWritten = false;
    // The page's load shows no busy state of its own (the trunked program's
    // "Loading form ...." and hourglass).
    bool quietLoad = false;
    // A network switch leaves the node's image as it is: the program's tick
    // of the page is not shown again (the trunked tree ticks).
    bool keepsImageOnSwitch = false;

    const PageContract& Contract() const { return ContractOf(variant); }
};

using PageFactory = std::function<PageForm*()>;

// What differs between the programs' page dispatch.
struct PageProgram {
    // The pages; a number in no row is no page. A page tree that lists the
    // table's rows (the calibration tree) shows them in the table's order.
    std::vector<PageInfo> table;
    // The open page, its validity, the message suppression during a revert,
    // the revert-and-close flag, the tree node of a page being opened and
    // the page last opened or closed are the program context's
    // (common/ProgramState.h).
    // The number that means no page is open, and whether the dispatchers
    // declare the open page valid when it is the current one (otherwise they
    // leave the validity as it was).
    int32_t noPage = 1;
    bool noPageIsValid = false;
    // Key comparison of PageByKey.
    Qt::CaseSensitivity keyCase = Qt::CaseSensitive;
    // Hooks into the program's windows, each optional: the new page window
    // placed in the frame window; the image of a page-tree node set; a
    // page's load run from its show event with its failure reported.
    std::function<void(PageForm*)> placeInFrame;
    std::function<void(int16_t node, int image)> setNodeImage;
    std::function<void(const std::function<void()>& load)> loadAtBoundary;
    // The page's tick (1 saved, 2 reverted) kept by the program for the
    // current network, set with the node's image (not for imageOnly pages).
    std::function<void(int32_t page, int image)> tickPage;
    // Page windows are sized by the kit after their load (FitWindow) and
    // keep the size the user gives them in the program's settings.
    bool fitsPageWindows = false;
    // Page windows are sized to their controls after their load and when
    // they show (FitToControls) and keep the size the user gives them.
    bool fitsToControls = false;
    // Runs before a page's Form_Load (the placement beside the page tree of
    // a program whose pages do not place themselves).
    std::function<void(PageForm*)> beforeLoad;
};

class PageDispatcher {
public:
    explicit PageDispatcher(PageProgram program);
    PageDispatcher(const PageDispatcher&) = delete;
    PageDispatcher& operator=(const PageDispatcher&) = delete;

    const PageProgram& Program() const { return m_program; }
    // Gives the dispatcher its program; the registered page windows stay.
    // Until it has one (no variables) the dispatchers do nothing.
    void SetProgram(PageProgram program) { m_program = std::move(program); }
    const std::vector<PageInfo>& PageTable() const { return m_program.table; }
    // The row of a page number or of a tree key; null for a number or key in
    // no row (an empty key is in none).
    const PageInfo* PageByNumber(int32_t page) const;
    const PageInfo* PageByKey(const QString& key) const;
    const PageInfo* PageByWindow(const QString& window) const;

    // The page windows: each page of the program registers how its window
    // is made (RegisterBuiltinPage, at start-up). RegisterPage puts another
    // window in its place (a window of the page that exists unloads and
    // goes) until UnregisterPage gives the program's own back. A number
    // whose page has not registered has no window. WithholdPage makes the
    // program lack the page (its window goes, none is made) until
    // UnregisterPage gives it back.
    void RegisterBuiltinPage(int32_t page, PageFactory factory);
    void RegisterPage(int32_t page, PageFactory factory);
    void WithholdPage(int32_t page);
    void UnregisterPage(int32_t page);
    bool IsPageRegistered(int32_t page) const;
    // The page's window instance, created when it does not exist yet
    // (placed in the frame window); null for a number without one.
    PageForm* PageWindow(int32_t page);
    // The instance when it exists, without creating one.
    PageForm* ExistingPageWindow(int32_t page) const;

    // The dispatchers; they trap nothing. The caller reads the validity after.
    // The flags they set are cleared on every way out.
    void CloseCurrentForm();
    void ValidateCurrentForm();
    void RevertCurrentForm();
    void RevertAndCloseCurrentForm();

private:
    friend class PageForm;
    struct PageSlot {
        PageFactory builtin;
        PageFactory factory; // in place of the built-in one
        QPointer<PageForm> instance;
        bool withheld = false;
        const PageFactory& maker() const { return factory ? factory : builtin; }
    };
    // The factory of a page: its slot's, else the window class registered
    // under its row's window name.
    PageFactory makerOf(int32_t page) const;
    enum class Operation { Close, Validate, Revert };
    void dispatch(Operation operation);
    void forget(const PageForm* window);

    PageProgram m_program;
    std::map<int32_t, PageSlot> m_slots;
};

// The dispatcher of the program this process runs; the program gives it
// its PageProgram when it installs its context.
PageDispatcher& ProgramPages();

// Greys a control of the frame (the page tree while a click on it works,
// the tree of the busy state). A control greyed while it holds the focus
// hands the focus back to the open page's control that last had it (the
// one the user left for the tree), else Qt's next control takes it; either
// is the program's move (ProgramMovesFocus), no arrival of the user's.
void DisableHoldingFocus(QWidget* control);

// Tells the listener of every page window that shows, loaded, by its page
// number, whatever showed it (the tree, a command, a check that opens the
// page at fault), while the listener lives.
void OnPageShown(QObject* listener, std::function<void(int32_t page)> shown);

// The program's page dispatch as free procedures over ProgramPages (see
// PageDispatcher).
const std::vector<PageInfo>& PageTable();
const PageInfo* PageByNumber(int32_t page);
const PageInfo* PageByKey(const QString& key);
void RegisterBuiltinPage(int32_t page, PageFactory factory);
void RegisterPage(int32_t page, PageFactory factory);
void WithholdPage(int32_t page);
void UnregisterPage(int32_t page);
bool IsPageRegistered(int32_t page);
PageForm* PageWindow(int32_t page);
PageForm* ExistingPageWindow(int32_t page);
void CloseCurrentForm();
void ValidateCurrentForm();
void RevertCurrentForm();
void RevertAndCloseCurrentForm();

// The page window classes of the program, by window name (KV_PAGE). A
// dispatcher makes the window of a page whose row names a registered class
// unless a factory was registered under the page's number.
void RegisterPageWindow(const char* window, PageFactory factory);
bool IsPageWindowRegistered(const QString& window);

// The descriptor of a page of the program, by number or window name; raises
// for one without a row.
const PageInfo& Descriptor(int32_t page);
const PageInfo& Descriptor(const QString& window);
// The descriptor of a page class: the row whose window name is the class's
// name without its namespace (a page constructor passes staticMetaObject).
const PageInfo& Descriptor(const QMetaObject& pageClass);

// The window name of the page window class KV_PAGE is making now, for the
// page kinds' constructors that take no window name (the class's name in
// KV_PAGE is the page's only mention of it besides its descriptor row).
// Raises when no KV_PAGE factory is making a window.
const char* PageWindowBeingMade();
// Names the window being made while it lives (KV_PAGE's factory); nested
// makings put the outer name back.
class MakingPageWindow {
public:
    explicit MakingPageWindow(const char* window);
    ~MakingPageWindow();
    MakingPageWindow(const MakingPageWindow&) = delete;
    MakingPageWindow& operator=(const MakingPageWindow&) = delete;

private:
    const char* m_outer;
};

// The part of the path from its last "." on, the dot included; empty when
// the path has no ".".
QString GetFileExtension(const QString& path);

} // namespace app

// Registers a page window class: its descriptor is the program's row whose
// window name is the class name. One line in the page's .cpp, after the
// class, at namespace scope. The window is made with its name as the window
// being made (PageWindowBeingMade), which the page kinds' constructors
// without a window name read.
#define KV_PAGE(Class)                                                                                   \
    namespace {                                                                                          \
    [[maybe_unused]] const bool kPageRegistered_##Class =                                                \
        (::app::RegisterPageWindow(#Class,                                                               \
                                   [] {                                                                  \
                                       const ::app::MakingPageWindow making(#Class);                     \
                                       return static_cast<::app::PageForm*>(new Class);                  \
                                   }),                                                                   \
         true);                                                                                          \
    }
