// The page dispatch every program shares, over a small program of its own:
// which numbers reach a page and which operation, what "no page open" does
// for the programs that declare it valid and for those that leave the flag,
// pages that are only ever closed, the open and previous page kept by the
// page windows, and the flags cleared on every way out. Also the program
// parameters of the status panels and of the placement of a page.
#include "common/PageDispatch.h"
#include "common/ProgramState.h"
#include "common/ShellParts.h"
#include "platform/Error.h"
#include "platform/System.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The program context's page members, which the dispatcher and the windows
// keep.
app::ProgramState& g_vars = app::g_Program;

void resetVars()
{
    g_vars.currentPage = 1;
    g_vars.previousPage = 1;
    g_vars.formValid = false;
    g_vars.suppressMessages = false;
    g_vars.revertAndClose = false;
    g_vars.currentNodeIndex = 0;
}

// What a test page saw: the operations in order, with the two flags.
struct Journal {
    QStringList calls;
    void add(const char* op)
    {
        calls << QStringLiteral("%1%2%3")
                     .arg(QLatin1String(op), g_vars.suppressMessages ? QStringLiteral("+s") : QString(),
                          g_vars.revertAndClose ? QStringLiteral("+r") : QString());
    }
};

Journal g_journal;

class TestPage : public app::PageForm {
public:
    TestPage(app::PageDispatcher& d, int32_t page) : PageForm(d, page) {}
    bool refuses = false;  // a field is invalid: the page stays open
    bool fails = false;    // the operation fails with a run-time error
    bool loadFails = false;
    void CloseForm() override
    {
        g_journal.add("close");
        if (fails)
            plat::Raise(plat::ErrNo::Overflow);
        g_vars.formValid = !refuses;
        if (!refuses)
            Unload();
    }
    void ValidateForm() override
    {
        g_journal.add("validate");
        g_vars.formValid = !refuses;
    }
    void RevertForm() override
    {
        g_journal.add("revert");
        if (fails)
            plat::Raise(plat::ErrNo::Overflow);
        refuses = false;
        g_vars.formValid = true;
    }
    int16_t Node() const { return m_NodeIndex; }
    QStringList entries; // a list box the page fills as it loads
    QComboBox* list = nullptr;

protected:
    void Form_Load() override
    {
        if (loadFails)
            plat::Raise(plat::ErrNo::TypeMismatch);
        if (!entries.isEmpty()) {
            list = new QComboBox(this);
            list->addItems(entries);
        }
    }
};

// The page windows go before their dispatcher.
struct DropWindows {
    void operator()(app::PageDispatcher* d) const
    {
        for (const app::PageInfo& info : d->PageTable())
            delete d->ExistingPageWindow(info.page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete d;
    }
};
using Dispatcher = std::unique_ptr<app::PageDispatcher, DropWindows>;

Dispatcher makeDispatcher(bool noPageIsValid)
{
    app::PageProgram p;
    p.table = {
        {2, "frmFirst", "First", "First", true},
        {3, "frmSecond", "Second", "Second"},
        {5, "frmThird", "Third", ""},
    };
    p.noPageIsValid = noPageIsValid;
    p.keyCase = Qt::CaseInsensitive;
    Dispatcher d(new app::PageDispatcher(std::move(p)));
    for (int32_t page : {2, 3, 5})
        d->RegisterBuiltinPage(page, [raw = d.get(), page] { return new TestPage(*raw, page); });
    return d;
}

class PageDispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetVars();
        g_journal = {};
    }
    static TestPage* open(app::PageDispatcher& d, int32_t page)
    {
        auto* w = static_cast<TestPage*>(d.PageWindow(page));
        w->Load();
        return w;
    }
};

TEST_F(PageDispatch, NumbersWithoutAPageAndNoPageOpen)
{
    const struct {
        bool noPageIsValid;
        int32_t page;
        bool validBefore;
        bool validAfter;
    } cases[] = {
        {true, 1, false, true},   // no page open: valid for such a program
        {false, 1, false, false}, // ... left as it was for the other
        {false, 1, true, true},
        {true, 0, false, false},  // numbers in no row do nothing at all
        {true, 4, false, false},
        {true, 6, true, true},
        {true, 31, false, false},
        {true, -1, false, false},
    };
    for (const auto& c : cases) {
        auto d = makeDispatcher(c.noPageIsValid);
        for (void (app::PageDispatcher::*op)() :
             {&app::PageDispatcher::CloseCurrentForm, &app::PageDispatcher::ValidateCurrentForm,
              &app::PageDispatcher::RevertCurrentForm, &app::PageDispatcher::RevertAndCloseCurrentForm}) {
            g_vars.currentPage = c.page;
            g_vars.formValid = c.validBefore;
            ((*d).*op)();
            EXPECT_EQ(g_vars.formValid, c.validAfter) << c.page << " " << c.noPageIsValid;
            EXPECT_EQ(g_vars.currentPage, c.page);
            EXPECT_FALSE(g_vars.suppressMessages);
            EXPECT_FALSE(g_vars.revertAndClose);
        }
        EXPECT_TRUE(g_journal.calls.isEmpty()) << c.page;
        for (int32_t page : {2, 3, 5})
            EXPECT_EQ(d->ExistingPageWindow(page), nullptr); // no window made
    }
}

TEST_F(PageDispatch, EachOperationReachesTheOpenPageWithItsFlags)
{
    const struct {
        int32_t page;
        void (app::PageDispatcher::*op)();
        QStringList calls;
    } cases[] = {
        {3, &app::PageDispatcher::ValidateCurrentForm, {"validate"}},
        {3, &app::PageDispatcher::RevertCurrentForm, {"revert+s"}},
        {3, &app::PageDispatcher::CloseCurrentForm, {"close"}},
        {3, &app::PageDispatcher::RevertAndCloseCurrentForm, {"revert+s+r", "close+r"}},
        {5, &app::PageDispatcher::ValidateCurrentForm, {"validate"}}, // a page without a tree node
        // A page that is only ever closed.
        {2, &app::PageDispatcher::ValidateCurrentForm, {}},
        {2, &app::PageDispatcher::RevertCurrentForm, {}},
        {2, &app::PageDispatcher::CloseCurrentForm, {"close"}},
        {2, &app::PageDispatcher::RevertAndCloseCurrentForm, {"close+r"}},
    };
    for (const auto& c : cases) {
        g_journal = {};
        auto d = makeDispatcher(true);
        open(*d, c.page);
        ((*d).*c.op)();
        EXPECT_EQ(g_journal.calls, c.calls) << c.page;
        EXPECT_FALSE(g_vars.suppressMessages);
        EXPECT_FALSE(g_vars.revertAndClose);
    }
}

TEST_F(PageDispatch, APageThatRefusesToCloseStaysOpenUntilRevertAndClose)
{
    auto d = makeDispatcher(true);
    TestPage* page = open(*d, 3);
    page->refuses = true;
    d->CloseCurrentForm();
    EXPECT_FALSE(g_vars.formValid);
    EXPECT_EQ(g_vars.currentPage, 3);
    EXPECT_EQ(d->ExistingPageWindow(3), page);
    EXPECT_TRUE(page->IsLoaded());

    // The caller stops: the page stays the open one and no other is reached.
    d->ValidateCurrentForm();
    EXPECT_FALSE(g_vars.formValid);
    EXPECT_EQ(d->ExistingPageWindow(2), nullptr);

    d->RevertAndCloseCurrentForm();
    EXPECT_TRUE(g_vars.formValid);
    EXPECT_EQ(g_vars.currentPage, 1);
    EXPECT_EQ(g_vars.previousPage, 3);
    EXPECT_EQ(d->ExistingPageWindow(3), nullptr); // a later use makes a new window
    EXPECT_NE(d->PageWindow(3), nullptr);
}

TEST_F(PageDispatch, FlagsAreClearedWhenThePageFails)
{
    auto d = makeDispatcher(true);
    TestPage* page = open(*d, 3);
    page->fails = true;
    EXPECT_THROW(d->RevertCurrentForm(), plat::VbError);
    EXPECT_FALSE(g_vars.suppressMessages);
    EXPECT_THROW(d->RevertAndCloseCurrentForm(), plat::VbError);
    EXPECT_FALSE(g_vars.revertAndClose);
    EXPECT_FALSE(g_vars.suppressMessages);
    EXPECT_THROW(d->CloseCurrentForm(), plat::VbError);
    EXPECT_EQ(g_vars.currentPage, 3);
    EXPECT_EQ(g_journal.calls, (QStringList{"revert+s", "revert+s+r", "close"}));
}

TEST_F(PageDispatch, LoadKeepsTheOpenPreviousPageAndNodeAndAFailedLoadPutsThemBack)
{
    auto d = makeDispatcher(true);
    g_vars.currentNodeIndex = 7;
    TestPage* first = open(*d, 3);
    EXPECT_EQ(first->Node(), 7);
    EXPECT_EQ(g_vars.currentPage, 3);
    EXPECT_EQ(g_vars.previousPage, 3);

    d->RegisterPage(5, [raw = d.get()] {
        auto* p = new TestPage(*raw, 5);
        p->loadFails = true;
        return p;
    });
    EXPECT_THROW(d->PageWindow(5)->Load(), plat::VbError);
    EXPECT_EQ(g_vars.currentPage, 3);
    EXPECT_EQ(g_vars.previousPage, 3);
    EXPECT_EQ(d->ExistingPageWindow(5), nullptr);
    d->UnregisterPage(5);
    EXPECT_TRUE(d->IsPageRegistered(5)); // the built-in window is back

    first->Unload();
    EXPECT_EQ(g_vars.currentPage, 1);
    EXPECT_EQ(g_vars.previousPage, 3);
    EXPECT_EQ(d->ExistingPageWindow(3), nullptr);
}

// A list box of an open page fits its entries as they change: from the
// first change on, whatever it is.
TEST_F(PageDispatch, AListBoxFitsItsEntriesAsTheyChangeAfterThePageOpened)
{
    const struct {
        const char* name;
        std::function<void(QComboBox*)> change;
    } cases[] = {
        {"an entry added", [](QComboBox* list) { list->addItem("an entry longer than those the page loaded"); }},
        {"an entry renamed", [](QComboBox* list) { list->setItemText(0, "the first entry, renamed longer"); }},
        {"the longest entry taken", [](QComboBox* list) { list->removeItem(1); }},
        {"the entries cleared and others added",
         [](QComboBox* list) {
             list->clear();
             list->addItems({"A", "another entry after the clear, longer"});
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Dispatcher d = makeDispatcher(true);
        auto* page = static_cast<TestPage*>(d->PageWindow(2));
        page->entries = {"One", "The longest one"};
        page->Load();
        ASSERT_NE(page->list, nullptr);
        const auto fits = [](QComboBox* list) {
            QComboBox probe;
            probe.setFont(list->font());
            for (int i = 0; i < list->count(); ++i)
                probe.addItem(list->itemText(i));
            EXPECT_EQ(list->sizeHint().width(), probe.sizeHint().width());
        };
        fits(page->list);
        // Each change after the first one too.
        for (int round = 0; round < 2; ++round) {
            k.change(page->list);
            fits(page->list);
        }
    }
}

TEST_F(PageDispatch, TableLookupsAndExtensions)
{
    auto d = makeDispatcher(true);
    EXPECT_EQ(d->PageByKey("second")->page, 3); // this program ignores case
    EXPECT_EQ(d->PageByKey(""), nullptr);       // the page without a node
    EXPECT_EQ(d->PageByKey("Fourth"), nullptr);
    EXPECT_EQ(d->PageByNumber(4), nullptr);
    EXPECT_EQ(d->PageWindow(4), nullptr);
    EXPECT_EQ(d->PageWindow(3)->objectName(), "frmSecond");

    const struct {
        const char* path;
        const char* extension;
    } cases[] = {{"/data/site.v47t", ".v47t"}, {"/data/old.folder/file", ".folder/file"}, {"noext", ""}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(app::GetFileExtension(c.path), c.extension) << c.path;
}

QString same(const QString& s) { return s; }

TEST(StatusPanels, StepAndLastActionRulesArePerProgram)
{
    std::vector<std::unique_ptr<QLabel>> owned;
    std::vector<QLabel*> panels;
    for (int i = 0; i < 7; ++i) {
        owned.push_back(std::make_unique<QLabel>(QStringLiteral("old%1").arg(i + 1)));
        panels.push_back(owned.back().get());
    }
    const struct {
        bool writeStep;
        bool lastActionOnlyWithoutStatus;
        const char* status;
        const char* step;
        const char* panel6; // null: hidden
        bool panel6Visible;
        bool panel7Visible;
    } cases[] = {
        {true, true, "", "5", "Step Value : 5 ", true, true},
        {true, true, "Busy", "", "old6", false, false},
        {false, true, "", "5", "old6", true, true},     // panel 6 untouched
        {false, false, "Busy", "5", "old6", true, true}, // the last action shows beside a status
        {true, false, "", "", "old6", false, true},
    };
    for (const auto& c : cases) {
        panels[5]->setText(QStringLiteral("old6"));
        panels[5]->setVisible(true);
        app::StatusTexts t;
        t.status = c.status;
        t.model = "KV4730";
        t.step = c.step;
        t.lastAction = "Last Action: Read Radio";
        t.writeStep = c.writeStep;
        t.lastActionOnlyWithoutStatus = c.lastActionOnlyWithoutStatus;
        app::WriteStatusPanels(panels, t, same);
        EXPECT_EQ(panels[5]->text(), c.panel6) << c.status << c.step;
        EXPECT_EQ(!panels[5]->isHidden(), c.panel6Visible) << c.status << c.step;
        EXPECT_EQ(!panels[6]->isHidden(), c.panel7Visible) << c.status << c.step;
        EXPECT_EQ(panels[2]->text(), "old3"); // no version given
    }
}

TEST(PagePlacement, BesideTheTreeOrAtAFixedOffsetFromTheTreeWindow)
{
    const double dpi = plat::ScreenLogicalDpi();
    QWidget frame;
    auto* treeWindow = new QWidget(&frame);
    auto* tree = new QTreeWidget(treeWindow);
    auto* page = new QWidget(&frame);
    treeWindow->move(plat::TwipsToPixels(600, dpi), plat::TwipsToPixels(300, dpi));
    tree->resize(plat::TwipsToPixels(3000, dpi), 50);
    const auto twips = [dpi](int px) { return plat::PixelsToTwips(px, dpi); };
    const int treeWidth = twips(tree->width());
    const int left = twips(treeWindow->x());
    const int top = twips(treeWindow->y());

    const struct {
        app::PagePlacement placement;
        QWidget* tree;
        int x, y; // twips
    } cases[] = {
        {{}, tree, left + treeWidth + 100, top + 100},
        {{100, 2500, false}, tree, left + 2500, top + 100},
        {{100, 2500, false}, nullptr, left + 2500, top + 100}, // the tree is not needed
        {{}, nullptr, 100, 100},                               // beside a tree that is not there
    };
    for (const auto& c : cases) {
        app::PlacePage(page, treeWindow, c.tree, c.placement);
        EXPECT_EQ(page->pos(), QPoint(plat::TwipsToPixels(c.x, dpi), plat::TwipsToPixels(c.y, dpi)))
            << c.placement.left << " " << (c.tree != nullptr);
    }
    app::PlacePage(page, nullptr, nullptr, {100, 2500, false});
    EXPECT_EQ(page->pos(), QPoint(plat::TwipsToPixels(2500, dpi), plat::TwipsToPixels(100, dpi)));
}

} // namespace
