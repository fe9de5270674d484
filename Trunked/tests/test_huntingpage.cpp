// The hunting parameters page, driven as the user does: the hunt list with
// its insert at the cursor and its limits; the non-applicable ranges' Add
// sequence, their cells and the save's bounds and overlap test; the Site
// Select tick by model; the one transaction of the save; the revert.
#include "PageHarness.h"

#include "common/GridsPage.h"
#include "nls/NLS.h"

#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

using namespace ralun;
using app::CloseCurrentForm, app::RevertCurrentForm, app::ValidateCurrentForm;

namespace {

enum { gHunt, gNonApp };

class HuntingPage : public raluntest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        g_DB->Execute(QStringLiteral("DELETE FROM System1NormalHuntChannels"));
        g_DB->Execute(QStringLiteral("DELETE FROM System1NonApplicableChannels"));
        Channels(10, 20);
        Store("VoteNowAdviceMargin", 3);
        Store("SiteSelect", 0);
        if (MenuTick() < 0)
            g_DB->Execute(
                QStringLiteral("INSERT INTO RadioMenuTreeCurrent (FunctionLabel, Checked) VALUES ('SELECT SITE', 0)"));
        g_DB->Execute(QStringLiteral("UPDATE RadioMenuTreeCurrent SET Checked = 0 WHERE FunctionLabel = 'SELECT SITE'"));
    }
    void TearDown() override
    {
        g_LowestTrunkedChannel = {};
        g_HighestTrunkedChannel = {};
        PageHarness::TearDown();
    }
    static void Channels(int16_t low, int16_t high)
    {
        g_LowestTrunkedChannel[1] = low;
        g_HighestTrunkedChannel[1] = high;
    }
    static int MenuTick()
    {
        auto rs = g_DB->OpenRecordset(
            QStringLiteral("SELECT Checked FROM RadioMenuTreeCurrent WHERE FunctionLabel = 'SELECT SITE'"),
            plat::dao::Snapshot);
        return rs->Eof() ? -1 : rs->Field(0).toInt();
    }
    static void Ranges(const std::vector<std::pair<int, int>>& rows)
    {
        for (const auto& [from, to] : rows)
            g_DB->Execute(QStringLiteral("INSERT INTO System1NonApplicableChannels (\"From\", \"To\") VALUES (?, ?)"),
                          {from, to});
    }
    static void Hunt(const std::vector<std::pair<int, int>>& rows)
    {
        for (const auto& [channel, type] : rows)
            g_DB->Execute(QStringLiteral("INSERT INTO System1NormalHuntChannels (Channel, Type) VALUES (?, ?)"),
                          {channel, type});
    }
    static QStringList RangeRows() { return Rows(QStringLiteral("System1NonApplicableChannels"), {"From", "To"}); }
    static QStringList HuntRows() { return Rows(QStringLiteral("System1NormalHuntChannels"), {"Channel", "Type"}); }
    app::GridsPage* OpenPage()
    {
        auto* p = Open<app::GridsPage>("frmHuntingParameters");
        EXPECT_NE(p, nullptr);
        return p;
    }
    static void Click(QWidget* page, const char* button) { Control<QPushButton>(page, button)->click(); }
};

// --- Non-applicable ranges -------------------------------------------------------------------

// Add stores the next range at once: after the last one, two channels
// where there is room, the highest alone at the top, nothing once the
// highest is used or ten ranges are held.
TEST_F(HuntingPage, AddingARangeTakesTheChannelsAfterTheLastOne)
{
    const struct {
        int16_t low;
        int16_t high;
        std::vector<std::pair<int, int>> stored;
        const char* added;   // the new last row; empty: none
        const char* message; // empty: none
    } cases[] = {
        {10, 20, {}, "10|11", ""},
        {10, 10, {}, "10|10", ""},
        {10, 20, {{10, 18}}, "19|20", ""},
        {10, 20, {{10, 19}}, "20|20", ""},
        {10, 20, {{10, 20}}, "", "The last channel is already used."},
        {1, 100, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}}, "",
         "The maximum number of Non Applicable Channels allowed is 10"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.low) + ".." + std::to_string(k.high) + " after " +
                     std::to_string(k.stored.size()) + " ranges");
        g_DB->Execute(QStringLiteral("DELETE FROM System1NonApplicableChannels"));
        Channels(k.low, k.high);
        Ranges(k.stored);
        app::GridsPage* p = OpenPage();
        ASSERT_NE(p, nullptr);
        sink().Reset();
        Click(p, "cmdAddNonApp");
        const QStringList rows = RangeRows();
        EXPECT_EQ(rows.size(), static_cast<qsizetype>(k.stored.size()) + (*k.added ? 1 : 0));
        if (*k.added) {
            EXPECT_EQ(rows.last(), QString::fromLatin1(k.added));
        }
        EXPECT_EQ(shownTexts(), *k.message ? QStringList{QString::fromLatin1(k.message)} : QStringList{});
        EXPECT_EQ(p->View(gNonApp)->CurrentRow(), p->Model(gNonApp)->rowCount() - 1);
        p->Unload();
    }

    // F2 on the grid adds the sequence range by range.
    g_DB->Execute(QStringLiteral("DELETE FROM System1NonApplicableChannels"));
    Channels(10, 14);
    app::GridsPage* p = OpenPage();
    ASSERT_NE(p, nullptr);
    sink().Reset();
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_F2, Qt::NoModifier, p->View(gNonApp));
    EXPECT_EQ(RangeRows(), (QStringList{"10|11", "12|13", "14|14"}));
    EXPECT_EQ(shownTexts(), QStringList{"The last channel is already used."});
}

// A From raised above its To moves the To on; each cell stays in the
// trunked range and a To not below its From.
TEST_F(HuntingPage, RangeCellsKeepTheirRangeInTheTrunkedChannels)
{
    Ranges({{12, 13}, {15, 16}});
    app::GridsPage* p = OpenPage();
    ASSERT_NE(p, nullptr);
    app::KitGrid* grid = p->View(gNonApp);
    EXPECT_TRUE(TypeIntoCell(grid, 0, 0, "14"));
    EXPECT_EQ(RangeRows(), (QStringList{"14|15", "15|16"}));
    EXPECT_TRUE(TypeIntoCell(grid, 1, 0, "20"));
    EXPECT_EQ(RangeRows(), (QStringList{"14|15", "20|20"}));
    EXPECT_TRUE(TypeIntoCell(grid, 1, 0, "20"));
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_FALSE(TypeIntoCell(grid, 0, 0, "9"));
    grid->CancelEdit();
    EXPECT_FALSE(TypeIntoCell(grid, 0, 1, "13"));
    grid->CancelEdit();
    EXPECT_EQ(shownTexts(),
              (QStringList{"Please enter a value between 10 and 20", "Please enter a value between 14 and 20"}));
    EXPECT_EQ(RangeRows(), (QStringList{"14|15", "20|20"}));
    // Delete goes at once; the revert brings back the ranges of the load.
    grid->SetCurrent(1, 0);
    Click(p, "cmdDeleteNonApp");
    EXPECT_EQ(RangeRows(), QStringList{"14|15"});
    Click(p, "cmdAddNonApp");
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(RangeRows(), (QStringList{"12|13", "15|16"}));
    EXPECT_EQ(Ticks(7), (std::vector<int>{2, 0, 0, 0}));
}

// The save checks every range against the trunked channels, then each
// pair: ranges that share a channel overlap, touching ones included; an
// inner range is named first.
TEST_F(HuntingPage, TheSaveRefusesRangesOutsideTheChannelsAndOverlaps)
{
    const struct {
        std::vector<std::pair<int, int>> ranges;
        const char* message; // empty: saved
    } cases[] = {
        {{{10, 20}, {21, 30}}, ""},
        {{{10, 20}, {15, 30}}, "The Non Applicable channels on row 1 overlaps the channels on row 2"},
        {{{10, 20}, {20, 25}}, "The Non Applicable channels on row 1 overlaps the channels on row 2"},
        {{{10, 30}, {15, 20}}, "The Non Applicable channels on row 2 overlaps the channels on row 1"},
        {{{12, 13}, {5, 8}},
         "The From Channel number must be greater than or equal to the lowest Trunked Channel number."},
        {{{12, 13}, {38, 41}}, "The To Channel number must be less than or equal to the highest Trunked Channel number."},
    };
    Channels(10, 40);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.message);
        g_DB->Execute(QStringLiteral("DELETE FROM System1NonApplicableChannels"));
        Ranges(k.ranges);
        g_PageTicks = {};
        app::GridsPage* p = OpenPage();
        ASSERT_NE(p, nullptr);
        sink().Reset();
        ValidateCurrentForm();
        EXPECT_EQ(g_FormValid, !*k.message);
        EXPECT_EQ(shownTexts(), *k.message ? QStringList{QString::fromLatin1(k.message)} : QStringList{});
        EXPECT_EQ(Ticks(7), (std::vector<int>{*k.message ? 0 : 1, 0, 0, 0}));
        p->Unload();
    }
}

// --- Normal hunt channels ----------------------------------------------------------------------

TEST_F(HuntingPage, TheHuntListInsertsAtTheCursorUpToThirtyTwo)
{
    app::GridsPage* p = OpenPage();
    ASSERT_NE(p, nullptr);
    app::KitGrid* grid = p->View(gHunt);
    // Add on an empty list: the lowest channel, Continuous; Delete keeps
    // the one channel.
    Click(p, "cmdAddHunt");
    EXPECT_EQ(p->RowTexts(gHunt), QStringList{"10|0"});
    Click(p, "cmdDeleteHunt");
    EXPECT_EQ(p->RowTexts(gHunt), QStringList{"10|0"});
    ASSERT_TRUE(TypeIntoCell(grid, 0, 0, "15"));
    Click(p, "cmdAddHunt");
    ASSERT_TRUE(TypeIntoCell(grid, 1, 0, "16"));
    // With the first row current the new one goes before it; the grid
    // shows its last row.
    grid->SetCurrent(0, 0);
    Key(Qt::Key_F2, Qt::NoModifier, grid);
    EXPECT_EQ(p->RowTexts(gHunt), (QStringList{"10|0", "15|0", "16|0"}));
    EXPECT_EQ(grid->CurrentRow(), 2);

    // A channel outside the trunked range is refused; the cell keeps its
    // value.
    sink().Reset();
    EXPECT_FALSE(TypeIntoCell(grid, 1, 0, "21"));
    EXPECT_EQ(shownTexts(),
              QStringList{"The Channel must be between the lowest (10) and the highest (20) Trunked Channel Block."});
    grid->CancelEdit();
    EXPECT_EQ(p->RowTexts(gHunt), (QStringList{"10|0", "15|0", "16|0"}));

    // Deleting the last row makes the new last row current.
    grid->SetCurrent(2, 0);
    Key(Qt::Key_F3, Qt::NoModifier, grid);
    EXPECT_EQ(p->RowTexts(gHunt), (QStringList{"10|0", "15|0"}));
    EXPECT_EQ(grid->CurrentRow(), 1);

    sink().Reset();
    while (p->Model(gHunt)->rowCount() < 32)
        Click(p, "cmdAddHunt");
    Click(p, "cmdAddHunt");
    EXPECT_EQ(shownTexts(), QStringList{"The maximum number of Normal Hunt Channels allowed is 32"});
    EXPECT_EQ(p->Model(gHunt)->rowCount(), 32);
    EXPECT_TRUE(HuntRows().isEmpty()); // nothing is stored before the save
    ValidateCurrentForm();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(HuntRows().size(), 32);
    EXPECT_EQ(HuntRows().mid(0, 3), (QStringList{"10|0", "15|0", "10|0"}));
}

// A stored channel outside the trunked range stops the save.
TEST_F(HuntingPage, TheSaveRefusesAHuntChannelOutsideTheTrunkedChannels)
{
    const struct {
        int channel;
        const char* message;
    } cases[] = {
        {9, "The Channel number must be greater than or equal to the lowest Trunked Channel number."},
        {21, "The Channel number must be less than or equal to the highest Trunked Channel number."},
    };
    for (const auto& k : cases) {
        g_DB->Execute(QStringLiteral("DELETE FROM System1NormalHuntChannels"));
        Hunt({{12, 1}, {k.channel, 0}});
        Ranges({{5, 8}}); // never reached
        app::GridsPage* p = OpenPage();
        ASSERT_NE(p, nullptr);
        sink().Reset();
        ValidateCurrentForm();
        EXPECT_FALSE(g_FormValid);
        EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(k.message)});
        p->Unload();
        g_DB->Execute(QStringLiteral("DELETE FROM System1NonApplicableChannels"));
    }
}

// --- Options, Site Select and the save's transaction -------------------------------------------

// On the KV4730 Site Select is off and greyed and the save stores it off
// without ticking the menu function; on other models a ticked Site Select
// ticks it.
TEST_F(HuntingPage, SiteSelectByModelAndTheMenuTick)
{
    for (const int16_t model : {int16_t{17}, int16_t{19}}) {
        SCOPED_TRACE(model);
        g_RadioModel = model;
        Store("SiteSelect", -1);
        app::GridsPage* p = OpenPage();
        ASSERT_NE(p, nullptr);
        auto* box = Control<QCheckBox>(p, "chkSiteSelect");
        EXPECT_EQ(box->isChecked(), model != 17);
        EXPECT_EQ(box->isEnabled(), model != 17);
        CloseCurrentForm();
        ASSERT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
        EXPECT_EQ(Stored("SiteSelect") != "0", model != 17);
        EXPECT_EQ(MenuTick(), model != 17 ? 1 : 0);
    }
}

// Below level 2 the hunt options, the lists and their buttons are greyed;
// the control category never is.
TEST_F(HuntingPage, TheAccessLevelGreysTheHuntControls)
{
    for (const int16_t level : {int16_t{1}, int16_t{2}}) {
        SCOPED_TRACE(level);
        g_AccessLevel = level;
        app::GridsPage* p = OpenPage();
        ASSERT_NE(p, nullptr);
        for (const char* name : {"chkNokiaTSChannelSupport", "cboHuntUponExipiry", "txtVoteNowAdviceMargin",
                                 "grdNormalHuntChannels", "grdNonApplicableChannels", "cmdAddHunt", "cmdDeleteNonApp"})
            EXPECT_EQ(Control<QWidget>(p, name)->isEnabled(), level >= 2) << name;
        EXPECT_TRUE(Control<QWidget>(p, "cboControlCategory")->isEnabled());
        EXPECT_TRUE(Control<QWidget>(p, "chkSiteSelect")->isEnabled());
        // A greyed grid shows the button face, an editable one the window
        // background.
        for (int g : {gHunt, gNonApp})
            EXPECT_EQ(p->View(g)->palette().color(QPalette::Base),
                      QApplication::palette().color(level >= 2 ? QPalette::Base : QPalette::Button))
                << g;
        p->Unload();
    }
}

// Moving into another row highlights the whole row (marker 4); moving
// within the row marks the cell alone (marker 1); the arrow keys move.
TEST_F(HuntingPage, TheRowMarkerFollowsTheMove)
{
    Hunt({{11, 0}, {12, 1}});
    Ranges({{13, 14}, {15, 16}});
    app::GridsPage* p = OpenPage();
    ASSERT_NE(p, nullptr);
    for (int g : {gHunt, gNonApp}) {
        SCOPED_TRACE(g);
        app::KitGrid* grid = p->View(g);
        grid->SetCurrent(0, 0);
        Focus(grid);
        QApplication::processEvents();
        Key(Qt::Key_Right, Qt::NoModifier, grid);
        QApplication::processEvents();
        EXPECT_EQ(grid->property("MarqueeStyle").toInt(), 1);
        EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), 1);
        EXPECT_FALSE(grid->selectionModel()->isRowSelected(0, {}));
        Key(Qt::Key_Down, Qt::NoModifier, grid);
        QApplication::processEvents();
        EXPECT_EQ(grid->currentIndex().row(), 1);
        EXPECT_EQ(grid->property("MarqueeStyle").toInt(), 4);
        EXPECT_TRUE(grid->selectionModel()->isRowSelected(1, {}));
        Key(Qt::Key_Left, Qt::NoModifier, grid);
        QApplication::processEvents();
        EXPECT_EQ(grid->property("MarqueeStyle").toInt(), 1);
        EXPECT_FALSE(grid->selectionModel()->isRowSelected(1, {}));
    }
}

// The hunt list, the options and the menu tick are written together: a
// write that fails on any of them leaves all as they were and the page open.
TEST_F(HuntingPage, AFailedSaveLeavesTheHuntListTheOptionsAndTheMenu)
{
    const char* const triggers[] = {"BEFORE INSERT ON System1NormalHuntChannels",
                                    "BEFORE UPDATE OF VoteNowAdviceMargin ON NonGridData",
                                    "BEFORE UPDATE OF Checked ON RadioMenuTreeCurrent"};
    for (const char* trigger : triggers) {
        SCOPED_TRACE(trigger);
        g_DB->Execute(QStringLiteral("DELETE FROM System1NormalHuntChannels"));
        Hunt({{11, 1}});
        Store("VoteNowAdviceMargin", 3);
        app::GridsPage* p = OpenPage();
        ASSERT_NE(p, nullptr);
        Click(p, "cmdAddHunt");
        Control<QCheckBox>(p, "chkSiteSelect")->setChecked(true);
        Enter(Control<QLineEdit>(p, "txtVoteNowAdviceMargin"), "9", p->View(gHunt));
        g_DB->Execute(QStringLiteral("CREATE TRIGGER failSave %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                          .arg(QString::fromLatin1(trigger)));
        sink().Reset();
        CloseCurrentForm();
        EXPECT_FALSE(g_FormValid);
        EXPECT_TRUE(p->IsLoaded());
        EXPECT_EQ(HuntRows(), QStringList{"11|1"});
        EXPECT_EQ(Stored("VoteNowAdviceMargin"), "3");
        EXPECT_EQ(MenuTick(), 0);
        EXPECT_EQ(Ticks(7), (std::vector<int>{0, 0, 0, 0}));

        g_DB->Execute(QStringLiteral("DROP TRIGGER failSave"));
        CloseCurrentForm();
        EXPECT_TRUE(g_FormValid);
        EXPECT_FALSE(p->IsLoaded());
        EXPECT_EQ(HuntRows(), (QStringList{"11|1", "10|0"}));
        EXPECT_EQ(Stored("VoteNowAdviceMargin"), "9");
        EXPECT_EQ(MenuTick(), 1);
        g_DB->Execute(QStringLiteral("UPDATE RadioMenuTreeCurrent SET Checked = 0 WHERE FunctionLabel = 'SELECT SITE'"));
        Store("SiteSelect", 0);
        g_PageTicks = {};
    }
}

// A margin outside 1 to 15 is refused on leaving. The 0 of the default data
// shows as 1, without a message, and is stored so by the next save.
TEST_F(HuntingPage, TheMarginTakesOneToFifteen)
{
    app::GridsPage* p = OpenPage();
    ASSERT_NE(p, nullptr);
    auto* margin = Control<QLineEdit>(p, "txtVoteNowAdviceMargin");
    for (const char* text : {"0", "16", ""}) {
        sink().Reset();
        Enter(margin, QString::fromLatin1(text), p->View(gHunt));
        EXPECT_EQ(shownTexts(), QStringList{*text ? "Please enter a value between 1 and 15"
                                                  : "Field must contain a numeric value."});
        EXPECT_EQ(margin->text(), "3");
    }
    p->Unload();
    Store("VoteNowAdviceMargin", 0);
    sink().Reset();
    p = OpenPage();
    ASSERT_NE(p, nullptr);
    margin = Control<QLineEdit>(p, "txtVoteNowAdviceMargin");
    EXPECT_EQ(margin->text(), "1");
    EXPECT_TRUE(shownTexts().isEmpty());
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Stored("VoteNowAdviceMargin"), "1");
}

// After a save the revert returns to the saved state; without one, to the
// state of the load.
TEST_F(HuntingPage, ARevertReturnsToTheLastSave)
{
    Hunt({{12, 0}});
    Ranges({{14, 15}});
    app::GridsPage* p = OpenPage();
    ASSERT_NE(p, nullptr);
    Click(p, "cmdAddHunt");
    Click(p, "cmdAddNonApp");
    Enter(Control<QLineEdit>(p, "txtVoteNowAdviceMargin"), "7", p->View(gHunt));
    ValidateCurrentForm();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    Click(p, "cmdAddHunt");
    Click(p, "cmdAddNonApp");
    p->View(gNonApp)->SetCurrent(0, 0);
    Click(p, "cmdDeleteNonApp");
    Enter(Control<QLineEdit>(p, "txtVoteNowAdviceMargin"), "8", p->View(gHunt));
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(p->RowTexts(gHunt), (QStringList{"12|0", "10|0"}));
    EXPECT_EQ(RangeRows(), (QStringList{"14|15", "16|17"}));
    EXPECT_EQ(Control<QLineEdit>(p, "txtVoteNowAdviceMargin")->text(), "7");
    EXPECT_EQ(Stored("VoteNowAdviceMargin"), "7");
    EXPECT_EQ(Images(), (std::vector<int>{1, 2}));
}

} // namespace
