// The channel selection page under the page harness: always 16 positions
// (a short table padded), the choice of a channel by its name, the modes of
// the model, the reversion timer reset at once, the refusal of the zone
// selection mode, and a save that fails writing nothing.
#include "PageHarness.h"

#include "common/ArrayGridPage.h"
#include "data/DataFunc.h"
#include "data/UserMenu.h"
#include "platform/Dao.h"
#include "validation/FunctionKeyNames.h"

#include <QComboBox>

using namespace mavek;

namespace {

// Opens the channel selection page through the page harness, with the grid's positions in
// ChannelSelectionTable and the mode in the static data. A test seeds rows with positions(), opens
// the page, picks a mode with choose() or edits the grid, then calls ValidateCurrentForm or
// RevertCurrentForm and compares table and static data. SetUp leaves the selection table empty,
// the mode at Reassign, the timer at 0 and the entry lock off, so each test turns on just the
// conditions it needs.
class ChannelSelection : public mavektest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        g_RadioModel = 16;
        g_DB->Execute("DELETE FROM ChannelSelectionTable");
        g_DB->Execute("DELETE FROM ChannelTable");
        g_DB->Execute("DELETE FROM ScanGroupTable");
        // The names are stored padded on the left to eight characters; the page shows them without
        // the padding, as CHAN1 and CHAN2.
        for (const auto& [id, name] : {std::pair{1, "   CHAN1"}, {2, "   CHAN2"}})
            g_DB->Execute("INSERT INTO ChannelTable (ChanID, ChanName, RxFreq, TxFreq, CTCSS_DCS_Rx, CTCSS_DCS_Tx, "
                          "TxDeviation, TxPowerLevel, Squelch, Network_ID, SecureMode) "
                          "VALUES (?, ?, '0', '0', 'NONE', 'NONE', '3', '3', '0', 'NONE', '0')",
                          {id, QString(name)});
        // The channels were written by SQL, past the page code, so the ident pool has to be
        // rebuilt before a page opens.
        Repool();
        SetStaticData("cboChannelSelector", "Reassign");
        SetStaticData("txtChannelReversionTimer", "0");
        SetStaticData("chkChannelEntryLock", "0");
    }
    static void positions(std::initializer_list<int> idents)
    {
        // The insertion order is the position order: {2, 0, 1} puts channel 2 on position 1,
        // nothing on position 2 and channel 1 on position 3.
        for (const int id : idents)
            g_DB->Execute("INSERT INTO ChannelSelectionTable (ChannelID) VALUES (?)", {id});
    }
    static QStringList stored() { return Rows("ChannelSelectionTable", {"ChannelID"}); }
    app::ArrayGridPage* open() { return Open<app::ArrayGridPage>("frmChannelSelection"); }
    static QComboBox* modeBox(QWidget* p) { return Control<QComboBox>(p, "cboChannelSelector"); }
    static QStringList modes(QComboBox* box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    // Chooses a mode as the user does.
    static void choose(QComboBox* box, const QString& mode)
    {
        const int i = box->findText(mode);
        // A fatal assertion returns from this helper alone; the calling test goes on with the old
        // mode still chosen.
        ASSERT_GE(i, 0) << mode.toStdString();
        box->setCurrentIndex(i);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
        // emitted by hand to run the page's handler.
        emit box->activated(i);
    }
    static QString shown(app::ArrayGridPage* p, int row, int column)
    {
        return p->Model()->data(p->Model()->index(row, column), Qt::DisplayRole).toString();
    }
};

TEST_F(ChannelSelection, AShortTableOpensAsSixteenPositionsAndAChoiceStoresItsIdentifier)
{
    positions({2, 0, 1});
    auto* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(g_CurrentPage, 9);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    // Each text is position, ident and the raw value of the name column. The third equals the
    // second because the name is looked up only for display, which shown() reads.
    const QStringList rows = p->RowTexts();
    ASSERT_EQ(rows.size(), 16);
    EXPECT_EQ(rows.at(0), "1|2|2");
    EXPECT_EQ(rows.at(2), "3|1|1");
    EXPECT_EQ(rows.at(15), "16|0|0");
    EXPECT_EQ(shown(p, 0, 2), "CHAN2");
    EXPECT_EQ(shown(p, 1, 2), "NONE");
    EXPECT_FALSE(p->Grid()->isHidden());

    // The name column offers NONE and the channels in use; the choice sets
    // the identifier.
    MoveToCell(p->Grid(), 3, 2);
    Key(Qt::Key_F5, Qt::NoModifier, p->Grid());
    auto* list = qobject_cast<QComboBox*>(p->Grid()->Editor());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(modes(list), (QStringList{"NONE", "CHAN1", "CHAN2"}));
    // Index 2 of the list is CHAN2, and taking it sets the ident as well, so the fourth row reads
    // 4|2|2. Index 0 is NONE and sets the ident to 0.
    list->setCurrentIndex(2);
    ASSERT_TRUE(p->Grid()->EndEdit());
    p->Grid()->SetCurrent(0, 2);
    p->Grid()->StartEdit();
    qobject_cast<QComboBox*>(p->Grid()->Editor())->setCurrentIndex(0);
    ASSERT_TRUE(p->Grid()->EndEdit());
    EXPECT_EQ(p->RowTexts().at(3), "4|2|2");
    EXPECT_EQ(p->RowTexts().at(0), "1|0|0");

    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    // The rows began as 2, 0, 1; the first was cleared and the fourth set to 2, which gives 0, 0,
    // 1, 2 and twelve zeros of padding.
    QStringList expected = {"0", "0", "1", "2"};
    while (expected.size() < 16)
        expected << "0";
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(g_rsChannelSelection->RecordCount(), 16);
    EXPECT_EQ(GetStaticData("cboChannelSelector"), "Reassign");
    EXPECT_EQ(Ticks(), std::vector<int>{1});
}

TEST_F(ChannelSelection, TheModesOfTheModelAndTheGridOnlyInReassign)
{
    // Model 14 does not offer Disabled, so the page falls back to Normal when it loads this stored
    // value.
    SetStaticData("cboChannelSelector", "Disabled");
    g_RadioModel = 14;
    auto* p = open();
    ASSERT_NE(p, nullptr);
    QComboBox* box = modeBox(p);
    EXPECT_EQ(modes(box), (QStringList{"Normal", "Reassign"}));
    EXPECT_EQ(box->currentText(), "Normal");
    EXPECT_TRUE(p->Grid()->isHidden());
    choose(box, "Reassign");
    EXPECT_FALSE(p->Grid()->isHidden());
    choose(box, "Normal");
    EXPECT_TRUE(p->Grid()->isHidden());
    ValidateCurrentForm();
    EXPECT_EQ(GetStaticData("cboChannelSelector"), "Normal");
    // All 16 padded positions are written although the grid is hidden in this mode and the table
    // was empty.
    EXPECT_EQ(stored().size(), 16);
    // The list of modes is built when the page loads, so the page is unloaded before the other
    // model is tried.
    p->Unload();

    g_RadioModel = 16;
    p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(modes(modeBox(p)), (QStringList{"Normal", "Disabled", "Reassign", "Zones - Channel Selection",
                                              "Zones - Zone Selection"}));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(ChannelSelection, DisabledResetsTheReversionTimerAtOnce)
{
    SetStaticData("txtChannelReversionTimer", "5");
    auto* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(shownTexts().isEmpty());
    choose(modeBox(p), "Disabled");
    EXPECT_EQ(shownTexts(), QStringList{"The current value of Channel Reversion Timer is invalid when this option is "
                                        "selected, it will be set to 0"});
    EXPECT_EQ(GetStaticData("txtChannelReversionTimer"), "0");
    // The timer's reset was stored at the moment of the choice and is not part of what a revert
    // restores; the mode was still unsaved and goes back to Reassign.
    RevertCurrentForm();
    EXPECT_EQ(GetStaticData("txtChannelReversionTimer"), "0");
    EXPECT_EQ(modeBox(p)->currentText(), "Reassign");
    EXPECT_EQ(GetStaticData("cboChannelSelector"), "Reassign");
}

TEST_F(ChannelSelection, ZoneSelectionIsRefusedWithEntryLockOrAChannelSelectionKey)
{
    SetStaticData("chkChannelEntryLock", "1");
    const auto actions = g_FunctionKeyActions;
    LoadFunctionKeyActions();
    // The deleter of a shared_ptr runs even for a null pointer, so the actions are put back on
    // every way out, including a failed assertion. It refers to the copy above, which is declared
    // first and therefore outlives it.
    const std::shared_ptr<void> restore(nullptr, [&](void*) { g_FunctionKeyActions = actions; });
    SetStaticData("cboFuncKey2Short", "33");
    ASSERT_TRUE(IsFunctionKeyAssigned("Channel Selection 2"));
    SetStaticData("txtChannelReversionTimer", "5");
    auto* p = open();
    ASSERT_NE(p, nullptr);
    choose(modeBox(p), "Zones - Zone Selection");
    // With both conditions present one message names both. The refusal comes before the timer's
    // reset, so the timer keeps its 5.
    EXPECT_EQ(shownTexts(), QStringList{"Invalid option while Channel Entry Lock is enabled.\r"
                                        "and Channel Selection is available via the Function Keys."});
    EXPECT_EQ(modeBox(p)->currentText(), "Reassign");
    EXPECT_EQ(GetStaticData("txtChannelReversionTimer"), "5");

    SetStaticData("chkChannelEntryLock", "0");
    sink().Reset();
    choose(modeBox(p), "Zones - Zone Selection");
    EXPECT_EQ(shownTexts(), QStringList{"Invalid option while 'Channel Selection' is available via the Function Keys."});

    SetStaticData("cboFuncKey2Short", "0");
    sink().Reset();
    choose(modeBox(p), "Zones - Zone Selection");
    // With lock and key gone the mode is accepted, and the timer is set to 0 with a message, as
    // for Disabled.
    EXPECT_EQ(shownTexts().size(), 1); // the timer's reset
    EXPECT_EQ(modeBox(p)->currentText(), "Zones - Zone Selection");
    EXPECT_EQ(GetStaticData("txtChannelReversionTimer"), "0");
}

TEST_F(ChannelSelection, ASaveThatFailsWritesNothing)
{
    positions({1, 2});
    auto* p = open();
    ASSERT_NE(p, nullptr);
    // The mode is changed as well, so the test also sees whether a failed save lets the new mode
    // into the static data.
    choose(modeBox(p), "Normal");
    // The trigger aborts the insert that would make the sixteenth row, so the failure comes at the
    // last position, after other rows were written. The table must still end with the 1 and 2 it
    // had.
    g_DB->Execute("CREATE TRIGGER NoLast BEFORE INSERT ON ChannelSelectionTable "
                  "WHEN (SELECT COUNT(*) FROM ChannelSelectionTable) = 15 BEGIN SELECT RAISE(ABORT, 'disk'); END");
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(stored(), (QStringList{"1", "2"}));
    EXPECT_EQ(GetStaticData("cboChannelSelector"), "Reassign");
    EXPECT_TRUE(Ticks().empty());
}

} // namespace
