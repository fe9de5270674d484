// The scan groups page under the page harness: the member and Fast Vote
// cell rules, the model rules of the load, the group limits, the option and
// background fields and the order of the save's checks, an ident change
// carried into the references and back by a revert, and failures inside a
// cell check, a save or a revert that leave the data as it was. In a large
// frame, the timer fields as wide as their digits.
#include "PageHarness.h"
#include "test_desktop_support.h"

#include "common/GridKit.h"
#include "func/HelpLocale.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "data/UserMenu.h"
#include "platform/Dao.h"
#include "platform/HelpViewer.h"
#include "platform/MessageSink.h"
#include "nls/NLS.h"
#include "validation/ChannelValidators.h"
#include "validation/FunctionKeyNames.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace mavek;

namespace {

// Grid columns: 0 holds the ident, 1 the name, 4 the user flag. Member n sits in column kMember1 +
// n - 1, so member 3 is column 7 and member 16 is column 20.
constexpr int kType = 2, kFastVote = 3, kMember1 = 5;

// Fixture for the page tests. SetUp() leaves no groups, a known set of channels and default
// settings, so a test only writes what it is about. Rows are put in by SQL before open(), because
// the page applies its model and member rules while it loads.
class ScanGroupsPage : public mavektest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        // These globals outlive a test, and several tests change the model or let a save set
        // g_ScanGroupsRead, so each test starts by setting them again.
        g_DecimalSymbol = ".";
        g_RadioModel = 15;
        g_ScanGroupsRead = false;
        for (const char* table : {"ChannelTable", "ScanGroupTable", "ChannelSelectionTable"})
            g_DB->Execute(QStringLiteral("DELETE FROM %1").arg(table));
        // The static data table is not emptied like the three above. Every setting the tests
        // depend on is overwritten here instead, which also makes sure its row exists.
        const std::pair<const char*, const char*> settings[] = {
            {"chkHiddenChannels", "0"},         {"chkPTTReleaseVoting", "0"},      {"txtGroupHoldTime", "1000"},
            {"txtVotingLeadIndelay", "100"},    {"txtVotingPollingInterval", "50"}, {"txtPSTimerCaptured", "1000"},
            {"txtPSTimerNoncaptured", "1000"},  {"cboType", "Non-Priority Scan"},  {"cboTxSelect", "Selected"},
            {"chkScanAfterPTT", "0"},           {"chkUserProg", "0"},              {"chkScanWithSubAudSig", "1"},
            {"chkScanPriorityWithSubAudSig", "1"}, {"txtPriorityScanCount", "1.00"}};
        for (const auto& [key, value] : settings)
            SetStaticData(key, value);
        for (int i = 1; i <= 15; ++i)
            SetStaticData(QStringLiteral("txtMember%1").arg(i), "");
        // With 0 stored, no function key selection points at a channel or group unless a test sets
        // one.
        for (int i = 1; i <= 4; ++i)
            SetStaticData(QStringLiteral("txtChannelSelection%1").arg(i), "0");
        // Idents 3 and 4 stay free on purpose: the lowest free ident is 3, which is why the tests
        // expect the first added group to be 3 and its name GROUP3.
        for (const int id : {1, 2, 5, 6, 7, 8, 9})
            g_DB->Execute("INSERT INTO ChannelTable (ChanID, ChanName, RxFreq, TxFreq, CTCSS_DCS_Rx, CTCSS_DCS_Tx, "
                          "TxDeviation, TxPowerLevel, Squelch, Network_ID, SecureMode) "
                          "VALUES (?, ?, '150.00000', '0', 'NONE', 'NONE', '3', '3', '0', 'NONE', '0')",
                          {id, GetDefaultChannelName(QString::number(id))});
        // The channels were inserted past the ident bookkeeping, so it has to be brought in line
        // with the tables before a page asks for a free ident.
        repool();
    }
    // A group as stored: ident, type, fast vote, user, members.
    static void group(int id, const QStringList& members, int type = 1, int fastVote = 0, int user = 0)
    {
        QStringList fields = {"ScanGroupID", "ScanGroupName", "ScanGroupType", "ScanGroupFastVote", "ScanGroupUser"};
        // Names are stored right-aligned in 8 characters: ident 30 gives " GROUP30" with one
        // blank, ident 7 gives "  GROUP7" with two.
        QVariantList values = {id, PadLeadingBlanks(QStringLiteral("GROUP%1").arg(id), 8), type, fastVote, user};
        // All 16 member fields are written. value() returns an empty string past the end of the
        // list, so a group of two members needs only two entries.
        for (int m = 1; m <= 16; ++m) {
            fields << QStringLiteral("ScanGroupMem%1").arg(m);
            values << members.value(m - 1);
        }
        // One "?" is made per field name, 21 in all, and values are bound by position. Names and
        // values must therefore be appended in the same order.
        g_DB->Execute(QStringLiteral("INSERT INTO ScanGroupTable (%1) VALUES (%2)")
                          .arg(fields.join(','), QStringList(fields.size(), "?").join(',')),
                      values);
        repool();
    }
    static void repool() { Repool(); }
    app::GridPage* open()
    {
        app::GridPage* p = Open<app::GridPage>("frmScanGroups");
        // ASSERT_NE cannot be used in a function that returns a value, so a failed open is
        // recorded as a test failure and the pointer is still returned.
        EXPECT_NE(p, nullptr);
        return p;
    }
    static app::KitGrid* grid(QWidget* p) { return Control<app::KitGrid>(p, "grdScanGroupGrid"); }
    static QTabWidget* tabs(QWidget* p) { return Control<QTabWidget>(p, "ScanGroupTab"); }
    static QLineEdit* box(QWidget* p, const char* name) { return Control<QLineEdit>(p, name); }
    static QLineEdit* member(QWidget* p, int i)
    {
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid for the whole Control() call.
        return Control<QLineEdit>(p, QStringLiteral("txtMem_%1").arg(i).toLatin1().constData());
    }
    // Finds a group's row by the ident shown in column 0, so tests need not rely on row order. It
    // gives -1 when the group is gone, which the delete test uses as its proof.
    static int rowOf(app::GridPage* p, int id)
    {
        for (int r = 0; r < p->Model()->rowCount(); ++r)
            if (p->Model()->CellText(r, 0) == QString::number(id))
                return r;
        return -1;
    }
    // Reads the first count member cells from the model, not from the table; tests that care about
    // what was written use Rows() as well.
    static QStringList members(app::GridPage* p, int id, int count = 4)
    {
        QStringList out;
        for (int c = kMember1; c < kMember1 + count; ++c)
            out << p->Model()->CellText(rowOf(p, id), c);
        return out;
    }
    // Types into a cell as the user does and leaves it; whether it was taken.
    bool typeInto(app::GridPage* p, int row, int column, const QString& text)
    {
        // The grid is on the second tab, so that tab must be in front before a cell can be typed
        // into. A refused cell stays in edit; callers end it with CancelEdit() before going on.
        tabs(p)->setCurrentIndex(1);
        return TypeIntoCell(grid(p), row, column, text);
    }
    // Enters a field's text and leaves it for another field of its tab.
    void enter(QWidget* p, int tab, QLineEdit* field, const QString& text, QLineEdit* next)
    {
        // The field's check runs when the focus leaves it, so next must be another field on the
        // same tab that can take the focus.
        tabs(p)->setCurrentIndex(tab);
        Focus(field);
        TypeOver(field, text);
        Focus(next);
    }
    static QString stored(const QString& key) { return GetStaticData(key); }
};

TEST_F(ScanGroupsPage, MemberCellsStayContiguousUniqueAndChannelsOnly)
{
    group(30, {"5", "6", "7", "8"});
    app::GridPage* p = open();
    // The added group gets ident 3 and starts with "NONE" in its first two member cells and
    // nothing in the third.
    p->cmdAdd_Click();
    const int added = rowOf(p, 3);
    ASSERT_NE(added, -1);
    EXPECT_EQ(members(p, 3, 3), (QStringList{"NONE", "NONE", ""}));
    // The cases build on each other and their order matters. Member 2 is refused while member 1 is
    // still "NONE"; once 5 and 6 are taken, member 3 is the next cell allowed and is used for the
    // three refusals of content. Group 30 has four members, so typing in member 6 would leave
    // member 5 empty.
    const struct {
        int id;
        int member; // 1 to 16
        const char* text;
        const char* message; // nullptr: taken
    } cases[] = {
        {3, 2, "5", "Members must be listed sequentially without gaps."},
        {3, 1, "5", nullptr},
        {3, 2, "6", nullptr},
        {3, 3, "30", "Not a valid Channel ID."}, // a scan group's ident
        {3, 3, "5", "A member may not be repeated."},
        {3, 3, "0", "Not a valid Channel ID."},
        {30, 6, "9", "Members must be listed sequentially without gaps."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in member " + std::to_string(c.member) + " of " + std::to_string(c.id));
        sink().Reset();
        EXPECT_EQ(typeInto(p, rowOf(p, c.id), kMember1 + c.member - 1, c.text), c.message == nullptr);
        EXPECT_EQ(shownTexts(), c.message ? QStringList{c.message} : QStringList{});
        // Without this the refused text would still be in the open editor when the next case
        // starts typing.
        if (c.message)
            grid(p)->CancelEdit();
    }
    // The refusals after the two accepted cells changed nothing.
    EXPECT_EQ(members(p, 3, 3), (QStringList{"5", "6", ""}));
    // Clearing a member closes the gap behind it, in the table too.
    EXPECT_TRUE(typeInto(p, rowOf(p, 30), kMember1 + 1, ""));
    // Member 2 held 6. Emptying it moves 7 and 8 one place forward and leaves the fourth cell
    // blank.
    EXPECT_EQ(members(p, 30), (QStringList{"5", "7", "8", ""}));
    // No save has run yet: an accepted cell is written to the table at once. Rows() joins the
    // fields with "|", so the trailing bar is the empty fourth member.
    EXPECT_EQ(Rows("ScanGroupTable", {"ScanGroupMem1", "ScanGroupMem2", "ScanGroupMem3", "ScanGroupMem4"}).first(),
              "5|7|8|");
}

TEST_F(ScanGroupsPage, AMemberAFunctionKeySelectsIsRefusedWhileChannelsAreHidden)
{
    group(30, {"5"});
    // Channel 7 is selected but is not yet a member of group 30, so the page can load with the
    // hidden box still set.
    SetStaticData("txtChannelSelection1", "7");
    SetStaticData("chkHiddenChannels", "1");
    app::GridPage* p = open();
    ASSERT_TRUE(Control<QCheckBox>(p, "chkHiddenChannels")->isChecked());
    EXPECT_FALSE(typeInto(p, 0, kMember1 + 1, "7"));
    EXPECT_EQ(shownTexts(), QStringList{"The member is in use as a specified Channel for a Function Key action and "
                                        "cannot be used while 'Hidden Channels' is enabled."});
    grid(p)->CancelEdit();
    // The same text in the same cell is taken once the box is clear, which shows that the box
    // alone caused the refusal.
    Control<QCheckBox>(p, "chkHiddenChannels")->setChecked(false);
    EXPECT_TRUE(typeInto(p, 0, kMember1 + 1, "7"));
}

TEST_F(ScanGroupsPage, FastVoteTakesItsRangeAndIsLockedOnNonVotingGroups)
{
    // Both groups store -80 and differ only in type: the first type lets Fast Vote be edited, the
    // second locks it.
    group(30, {"5", "6"}, 8, -80);
    group(31, {"5", "6"}, 1, -80);
    app::GridPage* p = open();
    // The range includes both ends: -60 and -115 are taken, while -59 and -116, one step outside,
    // are refused. 0 is a separate allowed value, so 5 fails although it is close to it. The 0
    // comes last and is the value checked after the loop.
    const struct {
        const char* text;
        bool taken;
    } cases[] = {{"-59", false}, {"-116", false}, {"5", false}, {"-60", true}, {"-115", true}, {"0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        sink().Reset();
        EXPECT_EQ(typeInto(p, rowOf(p, 30), kFastVote, c.text), c.taken);
        EXPECT_EQ(shownTexts(), c.taken ? QStringList{}
                                        : QStringList{"Please enter a value between -115 and -60, or 0 (disabled)"});
        if (!c.taken)
            grid(p)->CancelEdit();
    }
    // Reads the display role, as the cell is painted. CellText() returns the value itself, so for
    // a locked cell the two differ: "-" against "-80".
    const auto shown = [p](int id) { return p->Model()->data(p->Model()->index(rowOf(p, id), kFastVote), Qt::DisplayRole); };
    EXPECT_EQ(shown(30).toString(), "0");
    // A non-voting group's cell shows "-" and takes no edit; its value stays.
    EXPECT_EQ(shown(31).toString(), "-");
    EXPECT_FALSE(p->Model()->flags(p->Model()->index(rowOf(p, 31), kFastVote)) & Qt::ItemIsEditable);
    EXPECT_EQ(p->Model()->CellText(rowOf(p, 31), kFastVote), "-80");
    // Changing the type of a voting group is enough to lock its cell; no reload is needed.
    p->Model()->setData(p->Model()->index(rowOf(p, 30), kType), "S", Qt::EditRole);
    EXPECT_EQ(shown(30).toString(), "-");
}

TEST_F(ScanGroupsPage, TheModelDecidesUserGroupsAndTheBackgroundControls)
{
    // The group is stored with its user flag set and the setting chkScanAfterPTT as 0. Only model
    // 15 keeps the flag; for 14 and 18 the load writes 0 to the table. Model 14 shows the check
    // box set and disabled whatever is stored.
    const struct {
        int model;
        const char* user;
        bool afterPTT, afterPTTEnabled, backgroundTab;
    } cases[] = {{14, "0", true, false, true}, {15, "1", false, true, true}, {18, "0", false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        g_DB->Execute("DELETE FROM ScanGroupTable");
        group(30, {"5", "6"}, 1, 0, 1);
        // Must be set before open(), as the load is what applies the model's rules.
        g_RadioModel = c.model;
        app::GridPage* p = open();
        EXPECT_EQ(Rows("ScanGroupTable", {"ScanGroupUser"}), QStringList{c.user});
        EXPECT_EQ(bool(p->Model()->flags(p->Model()->index(0, 4)) & Qt::ItemIsEditable), c.model == 15);
        EXPECT_EQ(Control<QCheckBox>(p, "chkScanAfterPTT")->isChecked(), c.afterPTT);
        // isEnabledTo() asks about the control relative to its tab page. For model 18 the tab
        // itself is disabled, so plain isEnabled() would be false and hide that the box's own
        // state is enabled.
        EXPECT_EQ(Control<QCheckBox>(p, "chkScanAfterPTT")->isEnabledTo(tabs(p)->widget(2)), c.afterPTTEnabled);
        EXPECT_EQ(tabs(p)->isTabEnabled(2), c.backgroundTab);
        EXPECT_EQ(tabs(p)->currentIndex(), 0);
        // A revert cannot bring the repaired user groups back.
        RevertCurrentForm();
        EXPECT_EQ(Rows("ScanGroupTable", {"ScanGroupUser"}), QStringList{c.user});
        // Unloading makes the next case load the page anew under its own model.
        p->Unload();
    }
}

TEST_F(ScanGroupsPage, AddAndRepeatStopAtTheModelsLimitAndTheLastFreeIdent)
{
    const struct {
        int model;
        int limit;
    } cases[] = {{14, 16}, {15, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        g_DB->Execute("DELETE FROM ScanGroupTable");
        // Emptying the table by SQL does not release the idents of the groups added in the case
        // before.
        repool();
        g_RadioModel = c.model;
        app::GridPage* p = open();
        for (int i = 0; i < c.limit; ++i)
            p->cmdAdd_Click();
        EXPECT_TRUE(sink().shown.empty());
        EXPECT_EQ(p->Model()->rowCount(), c.limit);
        p->cmdAdd_Click();
        p->cmdRepeat_Click();
        // Two equal messages: one from the add and one from the repeat, each refused at the limit.
        EXPECT_EQ(shownTexts(), QStringList(2, QStringLiteral("The maximum number of Scan Groups is %1").arg(c.limit)));
        EXPECT_EQ(p->Model()->rowCount(), c.limit);
        sink().Reset();
        p->Unload();
    }
    // The first added group: the lowest free ident, its defaults.
    EXPECT_EQ(Rows("ScanGroupTable", {"ScanGroupID", "ScanGroupName", "ScanGroupType", "ScanGroupFastVote",
                                      "ScanGroupUser", "ScanGroupMem1", "ScanGroupMem2", "ScanGroupMem3"})
                  .first(),
              "3|  GROUP3|1|0|0|NONE|NONE|");
    // 2 is the mark these tests expect on an ident held by a scan group.
    EXPECT_EQ(g_IdentArray[3], 2);
    // With every ident taken nothing is added.
    for (int16_t id = 1; id <= 509; ++id)
        if (!IsIdentInUse(id))
            TagIdent(id, 1);
    // Leaves one group, so Repeat has something to copy and the row count is far below the limit
    // of 20. The refusal can then only come from the lack of idents.
    g_DB->Execute("DELETE FROM ScanGroupTable WHERE rowid > 1");
    app::GridPage* p = open();
    p->cmdAdd_Click();
    p->cmdRepeat_Click();
    EXPECT_EQ(shownTexts(), QStringList(2, "No free IDs, delete a channel to free an ID."));
    EXPECT_EQ(p->Model()->rowCount(), 1);
}

TEST_F(ScanGroupsPage, RepeatCopiesTheGroupUnderTheDefaultName)
{
    // The user flag of 1 survives the load because SetUp() selects model 15; another model could
    // clear it before the copy is made.
    group(30, {"5", "6", "7"}, 32, -90, 1);
    app::GridPage* p = open();
    p->cmdRepeat_Click();
    // Type, Fast Vote, user flag and members are copied. The ident is the lowest free one, 3, and
    // the name is built from it rather than from the source.
    EXPECT_EQ(Rows("ScanGroupTable", {"ScanGroupID", "ScanGroupName", "ScanGroupType", "ScanGroupFastVote",
                                      "ScanGroupUser", "ScanGroupMem1", "ScanGroupMem2", "ScanGroupMem3", "ScanGroupMem4"}),
              (QStringList{"30| GROUP30|32|-90|1|5|6|7|", "3|  GROUP3|32|-90|1|5|6|7|"}));
}

TEST_F(ScanGroupsPage, DeleteIsRefusedForAFunctionKeysGroupAndClearsTheSelector)
{
    group(30, {"5", "6"});
    group(31, {"5", "6"});
    // The two groups are referenced in different ways: 30 by a function key selection, which
    // blocks the delete, and 31 by a row of the selector table, which does not.
    SetStaticData("txtChannelSelection2", "30");
    g_DB->Execute("INSERT INTO ChannelSelectionTable (ChannelID) VALUES (31), (5)");
    app::GridPage* p = open();
    grid(p)->SetCurrent(rowOf(p, 30), 0);
    p->cmdDelete_Click();
    EXPECT_EQ(shownTexts(), QStringList{"Scan Group 30 is in use as a specified Channel for a Function Key action and "
                                        "therefore cannot be deleted."});
    EXPECT_NE(rowOf(p, 30), -1);
    grid(p)->SetCurrent(rowOf(p, 31), 0);
    p->cmdDelete_Click();
    EXPECT_EQ(rowOf(p, 31), -1);
    EXPECT_FALSE(IsIdentInUse(31));
    // The selector row is kept and set to 0, so the other entries hold their places. The row for
    // channel 5 is untouched.
    EXPECT_EQ(Rows("ChannelSelectionTable", {"ChannelID"}), (QStringList{"0", "5"}));
    // The revert brings the group back with its ident and its selector.
    RevertCurrentForm();
    EXPECT_EQ(Rows("ScanGroupTable", {"ScanGroupID"}), (QStringList{"30", "31"}));
    EXPECT_EQ(g_IdentArray[31], 2);
    EXPECT_EQ(Rows("ChannelSelectionTable", {"ChannelID"}), (QStringList{"31", "5"}));
}

TEST_F(ScanGroupsPage, ARevertPutsBackTheReferencesAnIdentChangeMoved)
{
    group(12, {"5", "6"});
    SetStaticData("txtChannelSelection2", "12");
    g_DB->Execute("INSERT INTO ChannelSelectionTable (ChannelID) VALUES (1), (2), (12)");
    app::GridPage* p = open();
    EXPECT_TRUE(typeInto(p, 0, 0, "40"));
    // The references follow as soon as the cell is taken, before any save. Only the row holding 12
    // changes; the channel idents 1 and 2 stay.
    EXPECT_EQ(Rows("ChannelSelectionTable", {"ChannelID"}), (QStringList{"1", "2", "40"}));
    EXPECT_EQ(stored("txtChannelSelection2"), "40");
    EXPECT_FALSE(IsIdentInUse(12));
    // The mark moves with the group: 12 is free again and 40 is taken.
    EXPECT_EQ(g_IdentArray[40], 2);

    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    // The group row, both kinds of reference and the ident marks must return together; otherwise a
    // selection would point at an ident that no group has.
    EXPECT_EQ(Rows("ScanGroupTable", {"ScanGroupID"}), QStringList{"12"});
    EXPECT_EQ(Rows("ChannelSelectionTable", {"ChannelID"}), (QStringList{"1", "2", "12"}));
    EXPECT_EQ(stored("txtChannelSelection2"), "12");
    EXPECT_EQ(g_IdentArray[12], 2);
    EXPECT_FALSE(IsIdentInUse(40));
}

TEST_F(ScanGroupsPage, ACellCheckThatFailsRefusesTheCellAndMovesNoReference)
{
    group(12, {"5", "6"});
    SetStaticData("txtChannelSelection2", "12");
    g_DB->Execute("INSERT INTO ChannelSelectionTable (ChannelID) VALUES (12)");
    app::GridPage* p = open();
    // Blocks only updates that set the ident. It is created after open(), so the load is
    // unaffected and the failure falls inside the cell's own check.
    g_DB->Execute("CREATE TRIGGER NoRenumber BEFORE UPDATE OF ScanGroupID ON ScanGroupTable "
                  "BEGIN SELECT RAISE(ABORT, 'no renumbering'); END");
    // The count keeps running, so it is compared with its value just before the step and not with
    // a fixed number.
    const uint64_t failures = ReportedFailures();
    EXPECT_FALSE(typeInto(p, 0, 0, "40"));
    EXPECT_GT(ReportedFailures(), failures);
    EXPECT_FALSE(g_FormValid);
    // A database failure marks the grid and the form as invalid, as a refused value does.
    EXPECT_TRUE(g_GridInvalid);
    EXPECT_EQ(Rows("ScanGroupTable", {"ScanGroupID"}), QStringList{"12"});
    // The renumbering is all or nothing: with the group still 12, the selector, the function key
    // selection and the ident marks must still say 12 too.
    EXPECT_EQ(Rows("ChannelSelectionTable", {"ChannelID"}), QStringList{"12"});
    EXPECT_EQ(stored("txtChannelSelection2"), "12");
    EXPECT_EQ(g_IdentArray[12], 2);
    EXPECT_FALSE(IsIdentInUse(40));
    grid(p)->CancelEdit();
    // A trigger belongs to the schema, so the DELETE statements of SetUp() would not remove it.
    g_DB->Execute("DROP TRIGGER NoRenumber");
}

TEST_F(ScanGroupsPage, BackgroundMembersCloseTheirGapsWhenSaved)
{
    app::GridPage* p = open();
    tabs(p)->setCurrentIndex(2);
    // Members 2, 5 and 9 are filled with gaps before and between them. The save moves them to 1, 2
    // and 3 and stores the other twelve as empty.
    TypeOver(member(p, 2), "5");
    TypeOver(member(p, 5), "6");
    TypeOver(member(p, 9), "7");
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    QStringList keys;
    for (int i = 1; i <= 15; ++i)
        keys << stored(QStringLiteral("txtMember%1").arg(i));
    EXPECT_EQ(keys, QStringList({"5", "6", "7"}) + QStringList(12, ""));
    // The fields on the page are closed up as well, not only the stored values.
    EXPECT_EQ(member(p, 3)->text(), "7");
    // Set by a save that finds a background group defined; the last step below shows it going back
    // to false when there are no members.
    EXPECT_TRUE(g_ScanGroupsRead);
    // A completed save leaves one tick. Refused and failed saves leave none, as other tests here
    // check.
    EXPECT_EQ(Ticks(), std::vector<int>{1});

    // A single member stops the save on the background tab.
    for (int i = 1; i <= 15; ++i)
        if (!member(p, i)->text().isEmpty())
            TypeOver(member(p, i), "");
    TypeOver(member(p, 4), "5");
    // Moves away first, so that the refused save can be seen to bring the background tab to the
    // front.
    tabs(p)->setCurrentIndex(0);
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{"There must be two valid background group Member Channels"});
    EXPECT_EQ(tabs(p)->currentIndex(), 2);
    // The gap is closed in the fields even though the save is refused: the 5 typed in member 4 now
    // stands in member 1.
    EXPECT_EQ(member(p, 1)->text(), "5");
    EXPECT_EQ(stored("txtMember1"), "5");
    // This is the telling check. The stored 6 comes from the earlier save, so the refused one
    // wrote nothing; member 1 would be 5 either way.
    EXPECT_EQ(stored("txtMember2"), "6");

    // No member at all is a valid background scan: none is defined.
    TypeOver(member(p, 1), "");
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_FALSE(g_ScanGroupsRead);
}

TEST_F(ScanGroupsPage, AMemberThatWasNeverStoredIsNoMember)
{
    // Removes the rows that SetUp() wrote as empty strings, so the load meets missing settings and
    // has to treat them as empty members.
    g_DB->Execute("DELETE FROM StaticDataTable WHERE FieldID LIKE 'txtMember%'");
    app::GridPage* p = open();
    EXPECT_EQ(member(p, 1)->text(), "");
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(stored("txtMember15"), "");
}

TEST_F(ScanGroupsPage, ThePriorityScanCountTakesQuarterSteps)
{
    app::GridPage* p = open();
    QLineEdit* count = box(p, "txtPriorityScanCount");
    QLineEdit* next = member(p, 1);
    // 2.3 lies between 1 and 4 but is no multiple of 0.25, so the step message appears and the
    // field returns to its last accepted text, 1.00.
    enter(p, 2, count, "2.3", next);
    EXPECT_EQ(shownTexts(), QStringList{"The Priority Scan Count step size is 0.25. The number should therefore end in "
                                        "00, 25, 50, or 75."});
    EXPECT_EQ(count->text(), "1.00");
    sink().Reset();
    enter(p, 2, count, "2.5", next);
    EXPECT_TRUE(shownTexts().isEmpty());
    // An accepted value is rewritten with two decimals.
    EXPECT_EQ(count->text(), "2.50");
    // 4.5 is a valid quarter step but above 4, so this time the range message appears. The field
    // falls back to 2.50, the last accepted value, not to the stored 1.00.
    enter(p, 2, count, "4.5", next);
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 1 and 4"});
    EXPECT_EQ(count->text(), "2.50");
    ValidateCurrentForm();
    EXPECT_EQ(stored("txtPriorityScanCount"), "2.50");
}

TEST_F(ScanGroupsPage, TheSaveShowsEachRefusedOptionInOrderAndWritesNothing)
{
    app::GridPage* p = open();
    // 150 is not a multiple of 100 and 300 is above 250. The check box change is valid by itself
    // and is there to show that it is not stored alongside refused fields.
    TypeOver(box(p, "txtGroupHoldTime"), "150");
    TypeOver(box(p, "txtVotingPollingInterval"), "300");
    Control<QCheckBox>(p, "chkPTTReleaseVoting")->setChecked(true);
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    // The checks do not stop at the first refusal; both messages are shown, in the order of the
    // fields.
    EXPECT_EQ(shownTexts(), (QStringList{"Number must be a muliple of: 100", "Please enter a value between 1 and 250"}));
    EXPECT_EQ(stored("chkPTTReleaseVoting"), "0");
    EXPECT_EQ(stored("txtGroupHoldTime"), "1000");
    EXPECT_TRUE(Ticks().empty());
}

TEST_F(ScanGroupsPage, TheSaveRefusesGroupsWithoutTwoMembersOrWithOneName)
{
    const struct {
        QStringList first, second;
        const char* secondName;
        const char* message;
    } cases[] = {
        {{"5", "NONE"}, {"5", "6"}, nullptr, "NONE is not a valid Scan Group Member"},
        {{"5", "6"}, {"5"}, nullptr, "There must be two valid Scan Group Members"},
        {{"5", "6"}, {"5", "6"}, "  GROUP7", "Invalid Scan Group Name Name, already in use."},
        {{"5", "6"}, {"5", "6"}, "        ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "valid");
        g_DB->Execute("DELETE FROM ScanGroupTable");
        group(7, c.first);
        group(30, c.second);
        if (c.secondName) {
            g_DB->Execute("UPDATE ScanGroupTable SET ScanGroupName = ? WHERE ScanGroupID = 30", {QString(c.secondName)});
            g_DB->Execute("UPDATE ScanGroupTable SET ScanGroupName = ? WHERE ScanGroupID = 7", {QString(c.secondName)});
        }
        open();
        sink().Reset();
        // Closing runs the save checks. A refusal must keep the page loaded with its data, which
        // the window check below looks for.
        CloseCurrentForm();
        EXPECT_EQ(g_FormValid, c.message == nullptr);
        EXPECT_EQ(shownTexts(), c.message ? QStringList{c.message} : QStringList{});
        EXPECT_EQ(ExistingPageWindow(11) != nullptr && ExistingPageWindow(11)->IsLoaded(), c.message != nullptr);
        // A refused close leaves the page open, so it is unloaded by hand; the next case needs a
        // fresh load of its own groups.
        if (c.message)
            ExistingPageWindow(11)->Unload();
    }
}

TEST_F(ScanGroupsPage, ASaveThatCannotBeWrittenLeavesEverySetting)
{
    app::GridPage* p = open();
    Control<QCheckBox>(p, "chkPTTReleaseVoting")->setChecked(true);
    // The members are typed on their tab, shown by a click on it.
    QTabBar* bar = tabs(p)->tabBar();
    Click(bar, bar->tabRect(2).center());
    ASSERT_EQ(tabs(p)->currentIndex(), 2);
    TypeOver(member(p, 1), "5");
    TypeOver(member(p, 2), "6");
    TypeOver(member(p, 3), "7");
    // Only the write of member 3 fails, so any other setting that changed would show that the save
    // kept half of its work. The trigger fires on an update, which needs the row that SetUp()
    // stored.
    g_DB->Execute("CREATE TRIGGER NoThird BEFORE UPDATE ON StaticDataTable WHEN NEW.FieldID = 'txtMember3' "
                  "BEGIN SELECT RAISE(ABORT, 'no third'); END");
    const uint64_t failures = ReportedFailures();
    ValidateCurrentForm();
    EXPECT_GT(ReportedFailures(), failures);
    EXPECT_FALSE(g_FormValid);
    // Three members were typed, yet the flag stays false because their save did not complete.
    EXPECT_FALSE(g_ScanGroupsRead);
    EXPECT_EQ(stored("chkPTTReleaseVoting"), "0");
    EXPECT_EQ(stored("txtMember1"), "");
    EXPECT_TRUE(Ticks().empty());
    g_DB->Execute("DROP TRIGGER NoThird");
}

TEST_F(ScanGroupsPage, ARevertThatCannotBeWrittenLeavesTheTableAndTheReferences)
{
    group(12, {"5", "6"});
    g_DB->Execute("INSERT INTO ChannelSelectionTable (ChannelID) VALUES (12)");
    app::GridPage* p = open();
    EXPECT_TRUE(typeInto(p, 0, 0, "40"));
    // Created after the ident change: the revert puts the stored group 12 back by an insert, and
    // that insert now fails.
    g_DB->Execute("CREATE TRIGGER NoTwelve BEFORE INSERT ON ScanGroupTable WHEN NEW.ScanGroupID = 12 "
                  "BEGIN SELECT RAISE(ABORT, 'no twelve'); END");
    RevertCurrentForm();
    EXPECT_FALSE(g_FormValid);
    // The failed revert leaves the state from before it, with table and selector agreeing on 40. A
    // group deleted but not put back, or a selector at 12, would break that.
    EXPECT_EQ(Rows("ScanGroupTable", {"ScanGroupID"}), QStringList{"40"});
    EXPECT_EQ(Rows("ChannelSelectionTable", {"ChannelID"}), QStringList{"40"});
    g_DB->Execute("DROP TRIGGER NoTwelve");
}

TEST_F(ScanGroupsPage, SettingHiddenChannelsIsRefusedForEachSelectedMember)
{
    // Comes before key(), which turns the action names into numbers.
    LoadFunctionKeyActions();
    group(30, {"5", "9"});
    // The setting holds the action's number as text, not its name.
    const auto key = [](const char* setting, const char* action) {
        SetStaticData(setting, QString::number(ReturnFuncKeyValue(NLSFmt(action))));
    };
    // Keys 1 and 2 use selections 1 and 3, which point at channels 5 and 9. Both are members of
    // group 30, so each one causes a message.
    key("cboFuncKey1Short", "Channel Selection 1");
    key("cboFuncKey2Short", "Channel Selection 3");
    SetStaticData("txtChannelSelection1", "5");
    SetStaticData("txtChannelSelection3", "9");
    app::GridPage* p = open();
    QCheckBox* hidden = Control<QCheckBox>(p, "chkHiddenChannels");
    // A real click, so the page's own handler runs and can take the check mark back.
    hidden->click();
    EXPECT_EQ(shownTexts(), (QStringList{"Function Key Action 'Select Channel 1 will be set to a hidden channel. Reset "
                                         "the Function Key first.",
                                         "Function Key Action 'Select Channel 3 will be set to a hidden channel. Reset "
                                         "the Function Key first."}));
    EXPECT_FALSE(hidden->isChecked());
    // Stored as set, the load shows the same and leaves the box clear.
    p->Unload();
    SetStaticData("chkHiddenChannels", "1");
    sink().Reset();
    p = open();
    EXPECT_EQ(shownTexts().size(), 2);
    EXPECT_FALSE(Control<QCheckBox>(p, "chkHiddenChannels")->isChecked());
    // A selection no function key uses shows nothing.
    p->Unload();
    // Selection 1 still holds channel 5, but no key uses it now, so only selection 3 is reported.
    // The messages come again because the earlier load cleared the box without changing the stored
    // 1.
    key("cboFuncKey1Short", "None");
    sink().Reset();
    p = open();
    EXPECT_EQ(shownTexts(), QStringList{"Function Key Action 'Select Channel 3 will be set to a hidden channel. Reset "
                                        "the Function Key first."});
}

TEST_F(ScanGroupsPage, NamesAreUpperCaseRightAlignedAndUnique)
{
    group(30, {"5", "6"});
    group(31, {"5", "6"});
    app::GridPage* p = open();
    // The text is put in upper case and padded to 8 characters when the cell is taken.
    EXPECT_TRUE(typeInto(p, rowOf(p, 30), 1, "group2"));
    EXPECT_EQ(Rows("ScanGroupTable", {"ScanGroupName"}).first(), "  GROUP2");
    // The comparison is made on the converted name, so "group2" collides with the stored "
    // GROUP2".
    EXPECT_FALSE(typeInto(p, rowOf(p, 31), 1, "group2"));
    EXPECT_EQ(shownTexts(), QStringList{"Invalid Group Name, already in use."});
    grid(p)->CancelEdit();
}

TEST_F(ScanGroupsPage, AddAndDeleteKeysActOnTheMembersTabOnlyAndF1ShowsTheColumnsTopic)
{
    // Windows left open by an earlier test would upset the count of one expected below.
    plat::help::CloseAllHelpWindows();
    SetHelpFile();
    group(30, {"5", "6"});
    app::GridPage* p = open();
    Focus(box(p, "txtGroupHoldTime"));
    // F2 adds a group only while the members tab is shown; on the options tab the row count stays
    // 1.
    Key(Qt::Key_F2);
    EXPECT_EQ(p->Model()->rowCount(), 1);
    tabs(p)->setCurrentIndex(1);
    Focus(grid(p));
    Key(Qt::Key_F2);
    EXPECT_EQ(p->Model()->rowCount(), 2);
    // Column 8, the fourth member. The topic shown by F1 depends on the current column.
    grid(p)->SetCurrent(0, kMember1 + 3);
    Key(Qt::Key_F1);
    ASSERT_EQ(plat::help::OpenHelpWindows().size(), 1);
    EXPECT_EQ(plat::help::OpenHelpWindows()[0]->CurrentAnchor(), plat::help::ContextAnchor(406024));
    plat::help::CloseAllHelpWindows();
}

TEST_F(ScanGroupsPage, LeavingTheMembersTabWithARefusedCellKeepsItShown)
{
    group(30, {"5", "6"}, 8);
    app::GridPage* p = open();
    tabs(p)->setCurrentIndex(1);
    app::KitGrid* g = grid(p);
    // Types the value but leaves the editor open, so that the click on the tab bar is what
    // triggers the check.
    ASSERT_NE(TypeIntoOpenCell(g, 0, kFastVote, "-59"), nullptr);
    QTabBar* bar = tabs(p)->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(tabs(p)->currentIndex(), 1);
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between -115 and -60, or 0 (disabled)"});
    // The user stays on the tab with the refused text still open for correction.
    EXPECT_TRUE(g->IsEditing());
    TypeOver(CellEdit(g), "-70");
    // With a valid value the same click commits the cell and then changes the tab.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(tabs(p)->currentIndex(), 2);
    EXPECT_EQ(Rows("ScanGroupTable", {"ScanGroupFastVote"}), QStringList{"-70"});
    // Each tab's controls are the ones the Tab key visits.
    EXPECT_TRUE(member(p, 1)->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(box(p, "txtGroupHoldTime")->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(g->focusPolicy() & Qt::TabFocus);
}

TEST_F(ScanGroupsPage, ClearingSubaudibleScanClearsAndGreysThePriorityChoice)
{
    app::GridPage* p = open();
    auto* sub = Control<QCheckBox>(p, "chkScanWithSubAudSig");
    auto* priority = Control<QCheckBox>(p, "chkScanPriorityWithSubAudSig");
    QWidget* background = tabs(p)->widget(2);
    ASSERT_TRUE(sub->isChecked());
    ASSERT_TRUE(priority->isChecked());
    // The controls form a chain: the subaudible box enables the priority box, and the checked
    // priority box enables the count field.
    EXPECT_TRUE(box(p, "txtPriorityScanCount")->isEnabledTo(background));
    tabs(p)->setCurrentIndex(2);
    sub->click();
    EXPECT_FALSE(priority->isChecked());
    EXPECT_FALSE(priority->isEnabledTo(background));
    EXPECT_FALSE(box(p, "txtPriorityScanCount")->isEnabledTo(background));
    // Setting the first box again enables the priority box but does not restore its check mark, so
    // the count field stays disabled until the priority box is clicked too.
    sub->click();
    EXPECT_TRUE(priority->isEnabledTo(background));
    EXPECT_FALSE(box(p, "txtPriorityScanCount")->isEnabledTo(background));
    priority->click();
    EXPECT_TRUE(box(p, "txtPriorityScanCount")->isEnabledTo(background));
    // A revert shows the stored states again, and the first tab.
    RevertCurrentForm();
    EXPECT_TRUE(priority->isChecked());
    EXPECT_EQ(tabs(p)->currentIndex(), 0);
}

// In the frame, as the tree opens the page.
using mavektest::Desktop;
using mavektest::kFrameSizes;

// Scan Groups' timer fields, of 3 to 5 digits, are as wide as their digits
// need in a large frame, not stretched across the page.
TEST_F(Desktop, ScanGroupsTimerFieldsAreAsWideAsTheirDigits)
{
    frmMain* tree = start(kFrameSizes[1]);
    ASSERT_NE(tree, nullptr);
    clickNode(tree, QStringLiteral("Scan"));
    // The click on the tree node opens the page and makes it the current one, so its window can
    // only be looked up afterwards.
    QWidget* page = ExistingPageWindow(g_CurrentPage);
    ASSERT_NE(page, nullptr);
    for (const char* name : {"txtGroupHoldTime", "txtVotingLeadIndelay", "txtVotingPollingInterval"}) {
        SCOPED_TRACE(name);
        auto* field = page->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr);
        // The width needed is measured with as many nines as the field accepts: a maximum length
        // of 4 measures "9999" in the field's own font.
        const int digits = field->fontMetrics().horizontalAdvance(QString(field->maxLength(), QLatin1Char('9')));
        EXPECT_GE(field->width(), digits);
        // Twelve average characters are allowed for frame and margins; a field stretched across
        // the page would be far wider.
        EXPECT_LE(field->width(), digits + 12 * field->fontMetrics().averageCharWidth()) << "stretched";
    }
}

} // namespace
