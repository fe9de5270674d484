// The frame window the programs share: the menus every program has, in
// their order and with each program's differences, the toolbar buttons
// found on every toolbar frame of the band, the recent-file entries, the
// status panels hidden until written, and the application context tied to
// a program's variables.
#include "common/FrameParts.h"
#include "common/GridKit.h"
#include "common/ProgramContext.h"
#include "common/ProgramState.h"
#include "common/ShellParts.h"
#include "common/clsMRU.h"
#include "platform/Dictionary.h"
#include "testing/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// A frame built as a program builds its own, with either program's design.
class TestFrame : public app::ProgramFrame {
public:
    // BuildRecentFilesMenu is given no menu, so mnuFile is set before it is called. The steps run
    // in the constructor, which leaves a test with a finished frame that needs no show().
    explicit TestFrame(bool named) : ProgramFrame("MDIClient", nullptr)
    {
        QMenuBar* bar = menuBar();
        mnuFile = app::AddMenu(bar, this, "mnuFile", "&File");
        BuildRecentFilesMenu();
        BuildEditAndRadioMenus(bar, named);
        // The named design passes object names for the two help separators and the other leaves
        // them out, so the tests expect "-sep1" and "-sep2" in one case and a bare "-" in the
        // other.
        about = named ? BuildHelpMenu(bar, {"Search", "mnuAboutNamed", {"sep1", "sep2"}})
                      : BuildHelpMenu(bar, {"Search", "mnuAbout"});
        // A null name asks for no separator at all, not for an unnamed one: the expected grid list
        // of the unnamed design goes straight from Paste to Select All.
        BuildGridEditMenu(named ? "gridSep" : nullptr);
        BuildToolbarBand({{QStyle::SP_DialogOpenButton, "Open", "Open a data file"}},
                         {{QStyle::SP_ArrowDown, "Read", "Read the radio"}});
        // Both pointers are dropped when the constructor ends. The tests reach the button of this
        // frame by its key, "Previous", through ToolbarButton.
        QLabel* label = nullptr;
        QFrame* extra = nullptr;
        AddToolbarFrame(extra, "fraExtra", "tbrExtra", label, "lblExtra", "Extra",
                        {{QStyle::SP_ArrowBack, "Previous", "Previous Network"}});
    }
    using ProgramFrame::AddRecentFileEntries;
    using ProgramFrame::ShowMRUItems;
    // Keeps what BuildHelpMenu returned, so that a test can check it is the last action of the
    // help menu.
    QAction* about = nullptr;
};

// Flattens a menu to object names in menu order, so one list comparison covers the entries, their
// order and the place of the separators. A separator gets a leading "-": one named "sep1" gives
// "-sep1", an unnamed one gives "-".
QStringList names(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") + a->objectName() : a->objectName());
    return out;
}

TEST(ProgramFrame, SharedMenusCarryEachProgramsDesign)
{
    const struct {
        bool named;
        QStringList help;
        QStringList grid;
        // An empty key sequence stands for an entry without a shortcut, which is what the unnamed
        // design expects of Read Radio.
        QKeySequence read;
    } cases[] = {
        {true,
         {"mnuContents", "mnuSearchOnHelp", "-sep1", "mnuInternet", "-sep2", "mnuAboutNamed"},
         {"mnuGridEditCut", "mnuGridEditCopy", "mnuGridEditPaste", "-gridSep", "mnuGridEditSelectAll"},
         QKeySequence(Qt::CTRL | Qt::Key_R)},
        {false,
         {"mnuContents", "mnuSearchOnHelp", "-", "mnuInternet", "-", "mnuAbout"},
         {"mnuGridEditCut", "mnuGridEditCopy", "mnuGridEditPaste", "mnuGridEditSelectAll"},
         QKeySequence()},
    };
    for (const auto& c : cases) {
        TestFrame frame(c.named);
        EXPECT_EQ(names(frame.mnuHelp), c.help) << c.named;
        EXPECT_EQ(names(frame.mnuGridEdit), c.grid) << c.named;
        EXPECT_EQ(names(frame.mnuInternet),
                  (QStringList{"mnuDolvWorld", "mnuDolvSupport", "mnuDolvApplicationUpgrade"}));
        EXPECT_EQ(frame.about, frame.mnuHelp->actions().last());
        EXPECT_EQ(frame.mnuReadRadio->shortcut(), c.read);
        EXPECT_EQ(names(frame.mnuRadio), (QStringList{"mnuReadRadio", "mnuProgramRadio", "mnuInterrogateRadio"}));
        // The grid menu is a pop-up: not on the menu bar.
        EXPECT_FALSE(frame.menuBar()->actions().contains(frame.mnuGridEdit->menuAction()));
    }
}

TEST(ProgramFrame, ToolbarButtonsOfEveryFrameAndPanelsHiddenUntilWritten)
{
    TestFrame frame(false);
    // "Open" and "Read" come from the two lists given to BuildToolbarBand and "Previous" from the
    // frame added afterwards, so the lookup has to cover all three frames. ASSERT ends the test on
    // a null button, before the tooltip check dereferences it.
    for (const char* key : {"Open", "Read", "Previous"})
        ASSERT_NE(frame.ToolbarButton(key), nullptr) << key;
    EXPECT_EQ(frame.ToolbarButton("Previous")->toolTip(), "Previous Network");
    EXPECT_EQ(frame.ToolbarButton("Next"), nullptr);
    EXPECT_EQ(frame.lblToolbarRadio->text(), "Radio");
    // Nothing has been written to a panel yet, so 1 to 3 must be shown and 4 to 7 hidden.
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(frame.StatusPanelShown(i), i <= 3) << i;
    // Panel numbers start at 1. The numbers just outside the range, 0 and 8, give null, so a
    // caller with a computed number must check the result.
    EXPECT_EQ(frame.StatusPanel(0), nullptr);
    EXPECT_EQ(frame.StatusPanel(8), nullptr);
}

// The calibration program's design: its own names for the search and
// upgrade entries, the radio toolbar ahead of the standard one.
class RadioFirstFrame : public app::ProgramFrame {
public:
    RadioFirstFrame() : ProgramFrame("MDIClient", nullptr)
    {
        // The braces set just the search caption and the about name; the other fields keep their
        // defaults unless assigned below. All of them must be set before BuildHelpMenu takes the
        // design.
        HelpMenuDesign help{"&Search For Help On...", "mnuAbout"};
        help.searchName = "mnuSearch";
        help.upgradeName = "mnuDolvUpdate";
        BuildHelpMenu(menuBar(), help);
        // The final true puts the radio frame ahead of the standard one, although the standard
        // buttons are still passed first.
        BuildToolbarBand({{QStyle::SP_DialogOpenButton, "Open", "Open a data file"}},
                         {{QStyle::SP_ArrowDown, "Read", "Read the radio"}}, true);
    }
};

TEST(ProgramFrame, EntryNamesAndToolbarOrderAsAProgramAsks)
{
    RadioFirstFrame frame;
    EXPECT_EQ(names(frame.mnuHelp), (QStringList{"mnuContents", "mnuSearch", "-", "mnuInternet", "-", "mnuAbout"}));
    // The upgrade name lands in the Internet submenu, not in the help menu itself, so a change to
    // upgradeName shows up here.
    EXPECT_EQ(names(frame.mnuInternet), (QStringList{"mnuDolvWorld", "mnuDolvSupport", "mnuDolvUpdate"}));
    QStringList band;
    // The toolbar's actions are in display order, but the frames are widgets, so each action is
    // mapped to its widget to read a name. Actions without a widget are skipped.
    for (QAction* a : frame.tbrMain->actions())
        if (auto* w = frame.tbrMain->widgetForAction(a))
            band << w->objectName();
    EXPECT_EQ(band, (QStringList{"fraToolbarRadio", "fraToolbarStandard"}));
    // This adds a separator to the help menu, so it has to come after the check of that menu's
    // entries.
    EXPECT_EQ(app::AddMenuSeparator(frame.mnuHelp, "mnuHelpBar3")->objectName(), "mnuHelpBar3");
}

// The File, Edit and Radio menus as the programs design them: their own
// names, captions and separators, an entry of their own after Open, the
// shortcut keys, no Interrogate entry.
class DesignedFrame : public app::ProgramFrame {
public:
    // The two branches set different fields, and whatever a branch leaves alone shows the default.
    // The calibration branch sets no save caption, for example, and the test expects "&Save"
    // there.
    explicit DesignedFrame(bool calibration) : ProgramFrame("MDIClient", nullptr)
    {
        FileMenuDesign file;
        EditAndRadioDesign edit;
        if (calibration) {
            file.openName = "mnuOpenWithComments";
            file.exitCaption = "&Exit";
            // The prefix is completed with a running number for each separator, giving mnuFileBar1
            // to mnuFileBar3. Without a prefix the separators stay unnamed.
            file.separatorPrefix = "mnuFileBar";
            edit.validateName = "mnuValidateForm";
            // The trailing space is part of the caption and must survive into the menu, as the
            // test compares the text exactly.
            edit.readCaption = "&Read ";
            edit.interrogate = false;
        } else {
            file.saveCaption = "&Save Current Network";
            file.shortcuts = true;
            // The callback runs inside BuildFileMenu, between the Open and Save entries, so
            // mnuFile must already point to the new menu at that moment. This is why mnuAppend is
            // expected third in the list.
            file.afterOpen = [this] { app::AddMenuItem(mnuFile, "mnuAppend", "Open (Appen&d)"); };
            edit.shortcuts = true;
        }
        BuildFileMenu(menuBar(), file);
        BuildEditAndRadioMenus(menuBar(), edit);
    }
};

TEST(ProgramFrame, TheFileEditAndRadioMenusCarryEachProgramsDesign)
{
    const struct {
        bool calibration;
        QStringList file;
        const char* save;
        const char* exit;
        QKeySequence exitKey;
        const char* read;
        QStringList radio;
        const char* validate;
    } cases[] = {
        {true,
         {"mnuNew", "mnuOpenWithComments", "mnuSave", "-mnuFileBar1", "mnuPrintSettings", "mnuPrint", "-mnuFileBar2",
          "mnuRecentFiles", "-mnuFileBar3", "mnuExit"},
         "&Save", "&Exit", QKeySequence(), "&Read ", {"mnuReadRadio", "mnuProgramRadio"}, "mnuValidateForm"},
        {false,
         {"mnuNew", "mnuOpen", "mnuAppend", "mnuSave", "-", "mnuPrintSettings", "mnuPrint", "-", "mnuRecentFiles", "-",
          "mnuExit"},
         "&Save Current Network", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_X), "&Read",
         {"mnuReadRadio", "mnuProgramRadio", "mnuInterrogateRadio"}, "mnuValidate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.calibration);
        DesignedFrame frame(c.calibration);
        EXPECT_EQ(names(frame.mnuFile), c.file);
        EXPECT_EQ(frame.mnuSave->text(), c.save);
        EXPECT_EQ(frame.mnuExit->text(), c.exit);
        EXPECT_EQ(frame.mnuExit->shortcut(), c.exitKey);
        EXPECT_EQ(frame.mnuReadRadio->text(), c.read);
        EXPECT_EQ(names(frame.mnuRadio), c.radio);
        // A design without the Interrogate entry leaves the pointer null, so code shared by the
        // programs must check it before use.
        EXPECT_EQ(frame.mnuInterrogateRadio == nullptr, c.calibration);
        EXPECT_EQ(frame.mnuValidate->objectName(), c.validate);
    }
}

TEST(ProgramFrame, RecentFileEntriesAreAddedOnceAndFilledFromTheList)
{
    // Settings are cleared and the context installed before the frame is built, since the test
    // expects the recent-file menu to start hidden and entries left from an earlier run would
    // spoil that.
    kvtest::ClearSettings();
    app::AppContext context;
    context.programName = QStringLiteral("FramePartsTest");
    context.strings = {{103, QStringLiteral("2")}};
    app::AppInstallContext(std::move(context));
    TestFrame frame(true);
    EXPECT_FALSE(frame.mnuRecentFiles->menuAction()->isVisible());
    frame.AddRecentFileEntries(4);
    frame.AddRecentFileEntries(3); // no entry twice
    // The entries are used from index 1, so asking for four gives a size of 5 with index 0
    // counted. The second call, asking for three, must leave that size unchanged.
    ASSERT_EQ(frame.mnuItemsRecent.size(), 5u);
    // The file saved last comes first: b is saved before a, so a is expected as "&1" and b as
    // "&2". Entry 3 exists but has no file, and so stays hidden.
    frame.RecentFiles().Save(QStringLiteral("/data/b.v47t"));
    frame.RecentFiles().Save(QStringLiteral("/data/a.v47t"));
    frame.ShowMRUItems();
    EXPECT_TRUE(frame.mnuRecentFiles->menuAction()->isVisible());
    EXPECT_EQ(frame.mnuItemsRecent[1]->text(), "&1 " + app::clsMRU::ShortenPath("/data/a.v47t"));
    EXPECT_EQ(frame.mnuItemsRecent[2]->text(), "&2 " + app::clsMRU::ShortenPath("/data/b.v47t"));
    EXPECT_FALSE(frame.mnuItemsRecent[3]->isVisible());
}

TEST(ProgramContext, TheSharedServicesUseTheProgramsVariables)
{
    // Declared ahead of the scope guard on purpose of lifetime: locals are destroyed in reverse,
    // so the guard puts the old translator back before this dictionary goes, and the shared state
    // never keeps a pointer to a dead object.
    plat::Dictionary dictionary;
    app::ProgramState& state = app::Program();
    // Program() hands out a reference to state that outlives the test, so a full copy is taken and
    // the guard writes it back, even when an ASSERT returns early.
    const app::ProgramState before = state;
    const auto restore = qScopeGuard([&] { state = before; });
    state.translator = nullptr;
    state.qelImport = false;
    state.qelExport = false;
    state.bandCode = QStringLiteral("K6");
    state.bandwidth = 2;
    state.complianceCode = QStringLiteral("F");
    state.productCode.clear();
    state.productCodeValid = false;
    // The context is built while the translator is null and the band code is "K6". The later
    // checks change the state and ask the same context again, which proves that its functions read
    // the variables at each call and hold no copy.
    app::AppContext c = app::ProgramContext(QStringLiteral("Prog"), {{108, QStringLiteral("Title")}},
                                            [](const QString& t, const QStringList&) { return t + "!"; });
    EXPECT_EQ(c.programName, "Prog");
    EXPECT_EQ(c.strings.at(108), "Title");
    EXPECT_EQ(c.nlsFmt("Hello", {}), "Hello!");
    EXPECT_FALSE(c.translatorExists());
    state.translator = &dictionary;
    EXPECT_TRUE(c.translatorExists());
    EXPECT_FALSE(c.qelRunning());
    // One of the two flags is enough: qelImport is still false here.
    state.qelExport = true;
    EXPECT_TRUE(c.qelRunning());
    state.bandCode = QStringLiteral("H5");
    const app::ProductCodeParts parts = c.productCodeParts();
    EXPECT_EQ(parts.bandCode, "H5");
    EXPECT_EQ(parts.bandwidth, 2);
    EXPECT_EQ(parts.complianceCode, "F");
    c.setProductCode(QStringLiteral("KV4730H5"), true);
    EXPECT_EQ(state.productCode, "KV4730H5");
    EXPECT_TRUE(state.productCodeValid);
    // Only the presence of the splash function is checked; it is not called.
    ASSERT_TRUE(c.createSplash != nullptr);
}

} // namespace

namespace {

// Sends a press and a release straight to the viewport, where a scroll area receives its mouse
// input. The buttons argument is the state after the event, so it holds the right button on the
// press and none on the release. sendEvent delivers at once and takes no ownership, so the event
// can live on the stack.
void rightClick(app::KitGrid& grid)
{
    const QPoint at = grid.viewport()->rect().center();
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, at, grid.viewport()->mapToGlobal(at), Qt::RightButton,
                      t == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &e);
    }
}

TEST(ProgramFrame, TheGridEditMenuOpensOnAGridAndReachesItsClipboardActions)
{
    // The named design is needed because it is the one with a separator in its grid menu.
    TestFrame frame(true);
    ASSERT_EQ(app::KitGrid::EditMenu(), frame.mnuGridEdit);
    QMenu* menu = frame.mnuGridEdit;
    QAction* separator = nullptr;
    for (QAction* a : menu->actions())
        if (a->isSeparator())
            separator = a;
    ASSERT_NE(separator, nullptr);

    using C = app::KitGrid::Clipboard;
    {
        // A grid whose page gave no handler opens nothing.
        app::KitGrid plain;
        plain.show();
        rightClick(plain);
        EXPECT_FALSE(menu->isVisible());
    }
    // The handlers capture these locals by reference, so flipping canCopy changes the answer of
    // the Copy condition without setting the handler again.
    bool canCopy = false;
    int copies = 0;
    int selects = 0;
    // Held by pointer so that the grid can be destroyed in mid-test, while the menu and the
    // counters live on.
    auto grid = std::make_unique<app::KitGrid>();
    grid->SetClipboardHandler(C::Copy, [&] { ++copies; }, [&] { return canCopy; });
    grid->SetClipboardHandler(C::SelectAll, [&] { ++selects; });
    grid->show();
    const struct {
        bool canCopy;
    } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.canCopy);
        // Set ahead of the click, because the enabled state is expected to match the condition as
        // it stands when the menu opens.
        canCopy = c.canCopy;
        rightClick(*grid);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(app::KitGrid::EditMenuGrid(), grid.get());
        // A widget has keyboard focus only in the active window, and a test run may not get its
        // window activated, so focus is demanded only when it is.
        EXPECT_TRUE(grid->hasFocus() || !grid->isActiveWindow());
        // An action without a handler is hidden, while one whose condition answers false stays
        // visible but disabled. Select All was given no condition and is enabled in both rounds.
        EXPECT_FALSE(frame.mnuGridEditCut->isVisible());
        EXPECT_FALSE(frame.mnuGridEditPaste->isVisible());
        EXPECT_TRUE(frame.mnuGridEditCopy->isVisible());
        EXPECT_EQ(frame.mnuGridEditCopy->isEnabled(), c.canCopy);
        EXPECT_TRUE(frame.mnuGridEditSelectAll->isEnabled());
        EXPECT_TRUE(separator->isVisible());
        // Closed after each round, so that the visibility check of the next round proves a new
        // opening.
        menu->hide();
    }
    // The last round left Copy enabled, which matters because triggering a disabled action does
    // nothing. The menu is already hidden, yet the actions must still reach the grid it was last
    // opened on.
    frame.mnuGridEditCopy->trigger();
    frame.mnuGridEditSelectAll->trigger();
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(selects, 1);
    // Once the grid is gone its entries reach nothing.
    grid.reset();
    EXPECT_EQ(app::KitGrid::EditMenuGrid(), nullptr);
    frame.mnuGridEditSelectAll->trigger();
    EXPECT_EQ(selects, 1);
}

} // namespace
