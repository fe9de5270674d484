// The channels page under the page harness: a new channel's defaults, the
// typed frequencies and their fixed form, an identifier change carried into
// every reference and back by a revert, the delete refusals, the save rules,
// the clipboard's text and its limits, and failures inside a save or a
// revert that leave the tables as they were. In the frame: all its columns
// shown, the user's size kept, and its place beside the tree.
#include "PageHarness.h"
#include "test_pagesizes_support.h"

#include "common/GridKit.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "platform/Dao.h"
#include "platform/MessageSink.h"
#include "nls/NLS.h"
#include "validation/ChannelValidators.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>

using namespace mavek;

namespace {

// Tests the channels grid against its tables, the ident pool and the static data, which all have
// to agree after an edit, a save, a paste or a revert. A test seeds tables by SQL, rebuilds the
// pool, opens the page and drives it by typing, button handlers or the clipboard actions, then
// compares whole rows read back as text joined by bars. Questions are answered in advance by
// pushing answers to the message sink in the order they will be asked. Failures inside a write are
// provoked with SQL triggers, and the tables must then be unchanged. The last tests run the page
// in the real frame to check its size and place.
const QStringList kAll = {"ChanID", "ChanName", "RxFreq", "TxFreq", "CTCSS_DCS_Rx", "CTCSS_DCS_Tx",
                          "TxDeviation", "TxPowerLevel", "Squelch", "Network_ID", "SecureMode"};

// Gives each test channels 1, 2 and 4 and nothing that refers to them. Ident 3 is left free on
// purpose, as the lowest one that a new channel must take.
class ChannelsPage : public mavektest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        // The decimal symbol and the band are fixed because the tests type frequencies such as
        // 136.0125 with a point, and their acceptance depends on the band.
        g_DecimalSymbol = ".";
        g_BandCode = "B1";
        g_BandIndex = 2;
        // The tables that can refer to a channel are emptied too, so the references a test finds
        // are the ones it inserted itself.
        for (const char* table : {"ChannelTable", "ScanGroupTable", "ChannelSelectionTable", "NetworkTable",
                                  "BirdieChannelTable"})
            g_DB->Execute(QStringLiteral("DELETE FROM %1").arg(table));
        for (const char* key : {"txtChannelSelection1", "txtChannelSelection2", "txtChannelSelection3",
                                "txtChannelSelection4", "txtSwitchToChannel", "txtMember1", "txtMember2"})
            SetStaticData(key, NLSFmt("NONE"));
        channels({1, 2, 4});
    }
    // The table holds these channels (defaults, Tx frequency 0), the pool
    // marks them.
    static void channels(std::initializer_list<int> ids, const QString& deviation = "3")
    {
        g_DB->Execute("DELETE FROM ChannelTable");
        for (const int id : ids)
            g_DB->Execute("INSERT INTO ChannelTable (ChanID, ChanName, RxFreq, TxFreq, CTCSS_DCS_Rx, CTCSS_DCS_Tx, "
                          "TxDeviation, TxPowerLevel, Squelch, Network_ID, SecureMode) "
                          "VALUES (?, ?, '150.00000', '0', 'NONE', 'NONE', ?, '3', '0', 'NONE', '0')",
                          {id, GetDefaultChannelName(QString::number(id)), deviation});
        // The pool does not follow rows written by SQL. Without this step the page would take the
        // new channels' idents for free ones.
        repool();
    }
    static void repool() { Repool(); }
    app::GridPage* open()
    {
        app::GridPage* p = Open<app::GridPage>("frmChannels");
        EXPECT_NE(p, nullptr);
        return p;
    }
    static app::KitGrid* grid(QWidget* p) { return Control<app::KitGrid>(p, "grdChannelGrid"); }
    static int rowOf(app::GridPage* p, int id)
    {
        // The row is looked up by ident because additions and deletions shift rows. The result is
        // -1 when the ident is gone, which the delete tests rely on.
        for (int r = 0; r < p->Model()->rowCount(); ++r)
            if (p->Model()->CellText(r, 0) == QString::number(id))
                return r;
        return -1;
    }
    // Types into a cell as the user does and leaves it; whether it was taken.
    bool typeInto(app::GridPage* p, int row, int column, const QString& text)
    {
        return TypeIntoCell(grid(p), row, column, text);
    }
    static QStringList channel(int id, const QStringList& columns)
    {
        // The ident is fetched in front of the wanted columns to find the row, then cut off: "3|
        // CHAN3|0" gives the name and "0". A channel that does not exist gives an empty list,
        // which some tests expect.
        const QStringList all = Rows("ChannelTable", QStringList{"ChanID"} + columns);
        for (const QString& r : all)
            if (r.section('|', 0, 0) == QString::number(id))
                return r.split('|').mid(1);
        return {};
    }
    static QString stored(const char* key) { return GetStaticData(key); }
    // A click of the grid edit menu's entry: the right button pressed on
    // the grid asks the page's rules first.
    static void menuClick(app::GridPage* p, app::KitGrid::Clipboard which)
    {
        app::KitGrid* g = grid(p);
        const QPoint at = g->viewport()->rect().center();
        // The press makes the page bring the menu entries up to date before one is triggered. A
        // disabled QAction ignores trigger(), so without it an entry might do nothing because of
        // an outdated state.
        QMouseEvent press(QEvent::MouseButtonPress, at, g->viewport()->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &press);
        g->ClipboardAction(which)->trigger();
    }
};

TEST_F(ChannelsPage, AddTakesTheLowestFreeIdentWithTheDefaultsOfTheBandwidth)
{
    // The default deviation follows the bandwidth: 3 for bandwidth 2, and 2 for bandwidth 1, where
    // 3 is not allowed.
    const struct {
        int bandwidth;
        const char* deviation;
    } cases[] = {{2, "3"}, {1, "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bandwidth);
        // Deviation 2 is valid for both bandwidths, so the load changes nothing. For bandwidth 2
        // it also differs from the default 3, which shows that Repeat copies the value.
        channels({1, 2, 4}, "2");
        g_Bandwidth = c.bandwidth;
        app::GridPage* p = open();
        p->cmdAdd_Click();
        EXPECT_EQ(channel(3, kAll.mid(1)),
                  (QStringList{"   CHAN3", "0", "0", "NONE", "NONE", c.deviation, "3", "0", "NONE", "0"}));
        EXPECT_TRUE(IsAChannelIdent(3));
        EXPECT_EQ(grid(p)->CurrentRow(), p->Model()->rowCount() - 1);
        // Repeat copies the current channel under the next free ident.
        grid(p)->SetCurrent(rowOf(p, 2), 0);
        // After the add idents 1 to 4 are taken, so the copy of channel 2 becomes 5. Its name is
        // made from the new ident and the other fields come from channel 2.
        p->cmdRepeat_Click();
        EXPECT_EQ(channel(5, kAll.mid(1)),
                  (QStringList{"   CHAN5", "150.00000", "0", "NONE", "NONE", "2", "3", "0", "NONE", "0"}));
        // Unlike Add, which moves to its new row, Repeat leaves the current row on the channel it
        // copied.
        EXPECT_EQ(grid(p)->CurrentRow(), rowOf(p, 2));
        p->Unload();
    }
}

TEST_F(ChannelsPage, AddAndRepeatStopAtTheModelsLimit)
{
    g_RadioModel = 14;
    std::vector<int> ids;
    for (int i = 1; i <= 75; ++i)
        g_DB->Execute("INSERT INTO ChannelTable (ChanID, ChanName) VALUES (?, 'X')", {i + 3});
    repool();
    app::GridPage* p = open();
    // The count is taken from the open page, so the test checks that neither button adds a row,
    // whatever the number before.
    const int before = p->Model()->rowCount();
    sink().Reset();
    p->cmdAdd_Click();
    p->cmdRepeat_Click();
    EXPECT_EQ(p->Model()->rowCount(), before);
    // One refusal comes from Add and one from Repeat; both handlers check the limit.
    ASSERT_EQ(shownTexts().size(), 2);
    EXPECT_TRUE(shownTexts()[0].endsWith("is 75.")) << shownTexts()[0].toStdString();
}

TEST_F(ChannelsPage, TheValueListsFollowTheBandwidthAndTheOptionBoardAtLoad)
{
    // Bandwidth 1 drops Narrow from the deviations, and option board 1 drops Encryption from the
    // secure modes. The lists for power and squelch do not depend on either.
    const struct {
        int bandwidth;
        const char* board;
        QStringList deviation;
        QStringList secure;
    } cases[] = {{2, "2", {"Narrow", "Medium", "Wide"}, {"NONE", "Scrambler", "Encryption"}},
                 {1, "1", {"Medium", "Wide"}, {"NONE", "Scrambler"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bandwidth);
        g_Bandwidth = c.bandwidth;
        SetStaticData("txtOptionBoardID", c.board);
        app::GridPage* p = open();
        // A value list holds pairs of stored value and shown text; the second is what the user
        // picks from. The column numbers follow kAll, so 6 is TxDeviation and 10 is SecureMode.
        const auto shown = [&](int column) {
            QStringList out;
            for (const auto& entry : p->Model()->Columns()[static_cast<size_t>(column)].valueList)
                out << entry.second;
            return out;
        };
        EXPECT_EQ(shown(6), c.deviation);
        EXPECT_EQ(shown(10), c.secure);
        EXPECT_EQ(shown(7), (QStringList{"High", "Medium", "Low", "Off"}));
        EXPECT_EQ(shown(8), (QStringList{"City", "Country"}));
        // The lists are built at load, so the next case needs the page loaded afresh to see its
        // bandwidth and board.
        p->Unload();
    }
}

TEST_F(ChannelsPage, AFrequencyTypedIntoRxTakesTheFixedFormAndFillsAnUnsetTx)
{
    // 0 stands for an unset frequency. The fixture gives each channel a receive frequency of 150,
    // which has to go first; the transmit frequency is 0 already.
    g_DB->Execute("UPDATE ChannelTable SET RxFreq = '0'");
    app::GridPage* p = open();
    const int r1 = rowOf(p, 1);
    const int r2 = rowOf(p, 2);
    // The value is brought to five decimals, 136.0125 to 136.01250, and copied to the transmit
    // side because that was still 0.
    EXPECT_TRUE(typeInto(p, r1, 2, "136.0125"));
    EXPECT_EQ(channel(1, {"RxFreq", "TxFreq"}), (QStringList{"136.01250", "136.01250"}));
    // A typed letter is dropped.
    EXPECT_TRUE(typeInto(p, r2, 2, "156.8x"));
    // This receive frequency is accepted, but unlike 136.0125 it is not copied to the transmit
    // side, and no message says so.
    EXPECT_EQ(channel(2, {"RxFreq", "TxFreq"}), (QStringList{"156.80000", "0"}));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    // A channel whose Tx is already set keeps it.
    EXPECT_TRUE(typeInto(p, r1, 2, "140"));
    EXPECT_EQ(channel(1, {"RxFreq", "TxFreq"}), (QStringList{"140.00000", "136.01250"}));
}

TEST_F(ChannelsPage, ADistressBeaconFrequencyIsRefusedAsTransmitFrequency)
{
    // In factory mode the band's limits only warn; the beacon range refuses.
    g_FactoryMode = true;
    app::GridPage* p = open();
    sink().Reset();
    // Column 3 is the transmit frequency. The refusal leaves the form and the grid marked invalid
    // and the table with the old 0.
    EXPECT_FALSE(typeInto(p, rowOf(p, 1), 3, "243.0"));
    EXPECT_FALSE(g_FormValid);
    EXPECT_TRUE(g_GridInvalid);
    EXPECT_TRUE(shownTexts().join('\n').contains("243 MHz ± 5 kHz")) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(channel(1, {"TxFreq"}), QStringList{"0"});
}

TEST_F(ChannelsPage, ARenumberedChannelCarriesEveryReferenceAndARevertTakesThemBack)
{
    // 5 is the channel to be renumbered. Channel 2 is also referred to and must come through
    // untouched.
    channels({1, 2, 5});
    // Ident 5 stands on two positions with 2 between them, so the test sees that each matching row
    // is changed and the other is not.
    g_DB->Execute("INSERT INTO ChannelSelectionTable (ChannelID) VALUES (5), (2), (5)");
    // The first and the last member column are filled, to show that the renumbering covers both
    // ends of the row of members.
    g_DB->Execute("INSERT INTO ScanGroupTable (ScanGroupID, ScanGroupMem1, ScanGroupMem16) VALUES (20, '5', '5')");
    g_DB->Execute("INSERT INTO NetworkTable (NetworkID, EmergencyChannel, TxSignallingType) VALUES (1, '5', 'NONE')");
    g_DB->Execute("INSERT INTO BirdieChannelTable (BirdieChannelID) VALUES (5)");
    SetStaticData("txtChannelSelection2", "5");
    SetStaticData("txtSwitchToChannel", "5");
    SetStaticData("txtMember1", "5");
    SetStaticData("txtMember2", "2");
    // Scan group 20 was written by SQL and must be marked in the pool, or the refusal of ident 20
    // further down would not come.
    repool();
    // Collects each place that can name the channel, in a fixed order. The last entry, txtMember2,
    // holds 2 and serves as the control that must not change.
    const auto references = [] {
        return Rows("ChannelSelectionTable", {"ChannelID"}) + Rows("ScanGroupTable", {"ScanGroupMem1", "ScanGroupMem16"}) +
               Rows("NetworkTable", {"EmergencyChannel"}) + Rows("BirdieChannelTable", {"BirdieChannelID"}) +
               QStringList{stored("txtChannelSelection2"), stored("txtSwitchToChannel"), stored("txtMember1"),
                           stored("txtMember2")};
    };
    const QStringList before = references();
    EXPECT_EQ(before, (QStringList{"5", "2", "5", "5|5", "5", "5", "5", "5", "5", "2"}));

    app::GridPage* p = open();
    EXPECT_TRUE(typeInto(p, rowOf(p, 5), 0, "12"));
    EXPECT_EQ(references(), (QStringList{"12", "2", "12", "12|12", "12", "12", "12", "12", "12", "2"}));
    // The pool moves with the table: 5 is free again and 12 is marked as a channel. A stale mark
    // would block the old ident or offer the new one twice.
    EXPECT_FALSE(IsIdentInUse(5));
    EXPECT_TRUE(IsAChannelIdent(12));
    // A scan group's ident is refused.
    sink().Reset();
    EXPECT_FALSE(typeInto(p, rowOf(p, 12), 0, "20"));
    // Channels and scan groups share one set of idents. 1, 2, 12 and 20 are taken, so 3 is the
    // lowest free one and is what the message offers.
    EXPECT_EQ(shownTexts(), QStringList{"Ident 20 is already in use. The next available Ident is :3"});
    // The refused cell is still being edited; the editor is closed so that the revert does not
    // start with 20 pending.
    grid(p)->CancelEdit();

    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(references(), before);
    EXPECT_EQ(Rows("ChannelTable", {"ChanID"}), (QStringList{"1", "2", "5"}));
    EXPECT_TRUE(IsAChannelIdent(5));
    EXPECT_FALSE(IsIdentInUse(12));
    EXPECT_EQ(IsIdentInUse(20), true); // the scan group's mark stays
}

TEST_F(ChannelsPage, ARenumberingThatCannotBeWrittenMovesNoReference)
{
    g_DB->Execute("INSERT INTO ChannelSelectionTable (ChannelID) VALUES (4)");
    SetStaticData("txtChannelSelection2", "4");
    app::GridPage* p = open();
    // The trigger blocks changes of ChanID alone, so the failure comes from the renumbering itself
    // and not from some other write of the page.
    g_DB->Execute("CREATE TRIGGER NoRenumber BEFORE UPDATE OF ChanID ON ChannelTable "
                  "BEGIN SELECT RAISE(ABORT, 'no renumbering'); END");
    // Failures are counted over a whole run, so the tests compare the count before and after a
    // step instead of expecting a fixed number.
    const uint64_t failures = ReportedFailures();
    EXPECT_FALSE(typeInto(p, rowOf(p, 4), 0, "12"));
    EXPECT_GT(ReportedFailures(), failures);
    // The channel row could not be written, so the selector position, the static data and the pool
    // must all still say 4. References moved on their own would point to a channel 12 that does
    // not exist.
    EXPECT_EQ(Rows("ChannelSelectionTable", {"ChannelID"}), QStringList{"4"});
    EXPECT_EQ(stored("txtChannelSelection2"), "4");
    EXPECT_EQ(Rows("ChannelTable", {"ChanID"}), (QStringList{"1", "2", "4"}));
    EXPECT_TRUE(IsAChannelIdent(4));
    EXPECT_FALSE(IsIdentInUse(12));
    grid(p)->CancelEdit();
    g_DB->Execute("DROP TRIGGER NoRenumber");
}

TEST_F(ChannelsPage, DeleteIsRefusedWhileReferencedAndARevertBringsTheClearedSelectorBack)
{
    // Each seeded reference gives a different outcome: 2 is a scan group member and 1 an emergency
    // channel, which both refuse the delete, while 4 is only on a selector position.
    g_DB->Execute("INSERT INTO ScanGroupTable (ScanGroupID, ScanGroupMem3) VALUES (30, '2')");
    g_DB->Execute("INSERT INTO ChannelSelectionTable (ChannelID) VALUES (4), (1)");
    g_DB->Execute("INSERT INTO NetworkTable (NetworkID, EmergencyChannel, TxSignallingType) VALUES (7, '1', 'MDC1200')");
    repool();
    app::GridPage* p = open();
    const struct {
        int id;
        const char* message;
    } refused[] = {{2, "Channel 2 is a Scan Group member and therefore cannot be deleted!"},
                   {1, "Channel ID 1 is defined as a MDC1200 Emergency Channel for Network 7 and therefore cannot be deleted!"}};
    for (const auto& c : refused) {
        sink().Reset();
        grid(p)->SetCurrent(rowOf(p, c.id), 0);
        p->cmdDelete_Click();
        EXPECT_EQ(shownTexts(), QStringList{c.message});
        EXPECT_NE(rowOf(p, c.id), -1);
    }
    // A selector position does not keep a channel: it is cleared.
    grid(p)->SetCurrent(rowOf(p, 4), 0);
    p->cmdDelete_Click();
    EXPECT_EQ(rowOf(p, 4), -1);
    EXPECT_FALSE(IsIdentInUse(4));
    // The position is set to 0 and its row is kept, so channel 1 stays on the second position.
    // Removing the row would move it to the first.
    EXPECT_EQ(Rows("ChannelSelectionTable", {"ChannelID"}), (QStringList{"0", "1"}));
    // The revert has to restore two tables and the pool: the channel row, the position that the
    // delete cleared, and the mark of ident 4.
    RevertCurrentForm();
    EXPECT_EQ(Rows("ChannelTable", {"ChanID"}), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(Rows("ChannelSelectionTable", {"ChannelID"}), (QStringList{"4", "1"}));
    EXPECT_TRUE(IsAChannelIdent(4));
}

TEST_F(ChannelsPage, DeleteOnTheOnlyChannelOrAnEmptyTableDoesNothing)
{
    // The last remaining channel may not be deleted, and an empty table has no current row to
    // delete. Both must pass without a message and without a reported failure.
    for (const auto ids : {std::initializer_list<int>{3}, std::initializer_list<int>{}}) {
        channels(ids);
        app::GridPage* p = open();
        const uint64_t failures = ReportedFailures();
        sink().Reset();
        p->cmdDelete_Click();
        EXPECT_EQ(ReportedFailures(), failures);
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
        EXPECT_EQ(p->Model()->rowCount(), static_cast<int>(ids.size()));
        p->Unload();
    }
}

TEST_F(ChannelsPage, AnEmptyTableCannotBeSavedAndThePageStaysOpen)
{
    channels({});
    app::GridPage* p = open();
    // Closing saves first. The save is refused, so the page stays loaded, and only for that reason
    // may p still be used in the checks that follow.
    CloseCurrentForm();
    EXPECT_EQ(shownTexts(), QStringList{"There must be a least one Channel defined."});
    EXPECT_FALSE(g_FormValid);
    EXPECT_TRUE(p->IsLoaded());
    EXPECT_TRUE(Ticks().empty());
}

TEST_F(ChannelsPage, TheSaveRulesAskAboutDuplicatesAndRefuseIdent510OnTheseModels)
{
    g_DB->Execute("UPDATE ChannelTable SET ChanName = '   ALPHA' WHERE ChanID <> 4");
    app::GridPage* p = open();
    // The answer has to be waiting before the call, since the question is asked inside
    // ValidateCurrentForm. No stops the save and Yes lets it through.
    sink().Push(plat::Answer::No);
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{"The form contains duplicate Channel names. Do you wish to continue?"});
    sink().Reset();
    sink().Push(plat::Answer::Yes);
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Ticks(), std::vector<int>{1});

    g_DB->Execute("UPDATE ChannelTable SET ChanID = 510, ChanName = 'B' WHERE ChanID = 4");
    SetStaticData("cboRadioModel", "KV4720");
    sink().Reset();
    sink().Push(plat::Answer::Yes);
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    // Channels 1 and 2 still share the name ALPHA, yet only this message appears: the ident rule
    // stops the save before the question about duplicate names is reached.
    EXPECT_EQ(shownTexts(), QStringList{"Channel ID 510 cannot be used for a KV4720 radio.  Please use another ID."});
    p->Unload();
}

TEST_F(ChannelsPage, AWideBandLoadTurnsNarrowIntoMediumOnceAndARevertKeepsIt)
{
    channels({1, 2, 4});
    // Channel 4 gets deviation 0, which is not Narrow. The load turns only the 3 of channels 1 and
    // 2 into 2 and leaves the 0 alone.
    g_DB->Execute("UPDATE ChannelTable SET TxDeviation = '0' WHERE ChanID = 4");
    g_Bandwidth = 1;
    open();
    EXPECT_EQ(shownTexts(), QStringList{"Narrow band is invalid, all Narrow bands have been set to Medium bands"});
    EXPECT_EQ(Rows("ChannelTable", {"TxDeviation"}), (QStringList{"2", "2", "0"}));
    // The revert goes back to the values after the conversion. If it brought the 3 back, the page
    // would hold deviations that this bandwidth does not allow.
    RevertCurrentForm();
    EXPECT_EQ(Rows("ChannelTable", {"TxDeviation"}), (QStringList{"2", "2", "0"}));
}

TEST_F(ChannelsPage, ARevertThatFailsHalfWayLeavesTheTablesAsTheyWere)
{
    g_DB->Execute("INSERT INTO ChannelSelectionTable (ChannelID) VALUES (4)");
    app::GridPage* p = open();
    grid(p)->SetCurrent(rowOf(p, 4), 0);
    // The delete and the add leave channels 1, 2 and 3, because the add takes the free ident 3.
    // The table thus differs from the loaded 1, 2, 4, and a half-done revert could not go
    // unnoticed.
    p->cmdDelete_Click();
    p->cmdAdd_Click();
    const QStringList channelsNow = Rows("ChannelTable", kAll);
    // The revert's second insert fails.
    g_DB->Execute("CREATE TRIGGER NoTwo BEFORE INSERT ON ChannelTable WHEN NEW.ChanID = 2 "
                  "BEGIN SELECT RAISE(ABORT, 'no two'); END");
    const uint64_t failures = ReportedFailures();
    RevertCurrentForm();
    EXPECT_GT(ReportedFailures(), failures);
    EXPECT_FALSE(g_FormValid);
    // The failed revert is rolled back to the user's edited state, not to the loaded one: channel
    // 3 is still there and the selector position is still the 0 that the delete wrote.
    EXPECT_EQ(Rows("ChannelTable", kAll), channelsNow);
    EXPECT_EQ(Rows("ChannelSelectionTable", {"ChannelID"}), QStringList{"0"});
    // Level 0 means that the failure did not leave a transaction open; later writes would
    // otherwise join it and be lost with it.
    EXPECT_EQ(g_DB->TransactionLevel(), 0);
    EXPECT_TRUE(IsAChannelIdent(3));
    g_DB->Execute("DROP TRIGGER NoTwo");
}

TEST_F(ChannelsPage, ASaveThatFailsWritingTheOpenCellLeavesTheTableAsItWas)
{
    app::GridPage* p = open();
    const QStringList before = Rows("ChannelTable", kAll);
    // The trigger aborts any update of the table, so the write of the open cell is what fails
    // during the save.
    g_DB->Execute("CREATE TRIGGER NoEdit BEFORE UPDATE ON ChannelTable BEGIN SELECT RAISE(ABORT, 'no edit'); END");
    app::KitGrid* g = grid(p);
    // The editor is left open with the new name in it, so the save itself has to commit the cell.
    // The assertion after it makes sure that the edit is still pending.
    ASSERT_NE(TypeIntoOpenCell(g, rowOf(p, 1), 1, "NEWNAME"), nullptr);
    ASSERT_TRUE(g->IsEditing());
    const uint64_t failures = ReportedFailures();
    ValidateCurrentForm();
    EXPECT_GT(ReportedFailures(), failures);
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(Rows("ChannelTable", kAll), before);
    EXPECT_TRUE(Ticks().empty());
    g_DB->Execute("DROP TRIGGER NoEdit");
}

TEST_F(ChannelsPage, CopyGivesTheHeaderAndTheRowsInTheOrderTheyWereSelected)
{
    channels({1, 2, 3});
    app::GridPage* p = open();
    app::KitGrid* g = grid(p);
    // 3 is selected before 1, the reverse of the table order, so the copied text shows which of
    // the two orders is used.
    for (const int id : {3, 1})
        g->selectionModel()->select(p->Model()->index(rowOf(p, id), 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    menuClick(p, app::KitGrid::Clipboard::Copy);
    const QString header = "ID\tChannel Name\tRx Freq (MHz)\tTx Freq (MHz)\tCTCSS/DCS Rx\tCTCSS/DCS Tx\tTx Deviation\t"
                           "Power Level\tSquelch Level\tNetwork ID\tSecure Mode";
    // The copy holds what the grid shows, not what is stored: deviation 3 as Narrow, a transmit
    // frequency of 0 as 0.00000, and the name without its padding. The lines are joined by CR LF,
    // with none after the last.
    EXPECT_EQ(QApplication::clipboard()->text(),
              header + "\r\n3\tCHAN3\t150.00000\t0.00000\tNONE\tNONE\tNarrow\tHigh\tCountry\tNONE\tNONE" +
                  "\r\n1\tCHAN1\t150.00000\t0.00000\tNONE\tNONE\tNarrow\tHigh\tCountry\tNONE\tNONE");
    EXPECT_EQ(g->CurrentRow(), rowOf(p, 1));
}

TEST_F(ChannelsPage, TheMenuRulesAndAPasteOfTheCopiedChannelsOverwritingOrUnderNewIdents)
{
    using C = app::KitGrid::Clipboard;
    app::GridPage* p = open();
    app::KitGrid* g = grid(p);
    // An empty clipboard is the starting point for the rule on Paste, which must be disabled until
    // channel data has been copied.
    QApplication::clipboard()->clear();
    g->selectionModel()->clearSelection();
    menuClick(p, C::SelectAll); // asks the rules before the click
    EXPECT_TRUE(g->ClipboardAction(C::SelectAll)->isEnabled());
    EXPECT_FALSE(g->ClipboardAction(C::Paste)->isEnabled());
    EXPECT_EQ(g->SelectedRowsInOrder(), (std::vector<int>{0, 1, 2}));
    menuClick(p, C::Copy);
    EXPECT_TRUE(g->ClipboardAction(C::Copy)->isEnabled());
    // The press inside menuClick ran before the copy, so Paste was last judged with an empty
    // clipboard and has to be judged again.
    g->UpdateClipboardActions();
    EXPECT_TRUE(g->ClipboardAction(C::Paste)->isEnabled());
    // The frequencies come back as the grid shows them.
    QStringList before = Rows("ChannelTable", kAll);
    // A pasted transmit frequency returns as 0.00000. The pattern needs the two NONE fields after
    // the 0, so it matches TxFreq but not the squelch 0, which has a single NONE behind it.
    before.replaceInStrings("|0|NONE|NONE|", "|0.00000|NONE|NONE|");

    // Yes: the channels are overwritten with themselves. The names are in
    // use, so the invalid-data question comes too.
    sink().Reset();
    // The answers are used in the order of the questions: overwrite the idents in use, accept
    // defaults for invalid data, import the records.
    for (const int answer : {plat::Answer::Yes, plat::Answer::OK, plat::Answer::Yes})
        sink().Push(answer);
    menuClick(p, C::Paste);
    EXPECT_EQ(shownTexts(), (QStringList{"One or more channel IDs are already in use. Do you want to overwrite these records?",
                                         "One or more channels contain invalid data.  These fields will be set to default values.",
                                         "There are 3 channel records ready to be imported.  Do you want to continue?"}));
    EXPECT_EQ(Rows("ChannelTable", kAll), before);

    // No: copies under the lowest free idents, named by their defaults.
    sink().Reset();
    for (const int answer : {plat::Answer::No, plat::Answer::OK, plat::Answer::Yes})
        sink().Push(answer);
    menuClick(p, C::Paste);
    // The three copies fill the gaps from below: 3 first, then 5 and 6. They stand after the old
    // rows, because the list is in the order the rows were added.
    EXPECT_EQ(Rows("ChannelTable", {"ChanID", "ChanName"}),
              (QStringList{"1|   CHAN1", "2|   CHAN2", "4|   CHAN4", "3|   CHAN3", "5|   CHAN5", "6|   CHAN6"}));
    EXPECT_TRUE(IsAChannelIdent(6));
    // Cancel at the first question changes nothing.
    sink().Reset();
    sink().Push(plat::Answer::Cancel);
    menuClick(p, C::Paste);
    EXPECT_EQ(p->Model()->rowCount(), 6);

    // A write that fails part-way leaves the table and the pool as they were.
    const QStringList six = Rows("ChannelTable", kAll);
    // Idents 1 to 6 are taken, so the three rows would become 7, 8 and 9. The abort at 8 comes
    // after 7 was written, which shows that the first insert and its mark in the pool are taken
    // back.
    g_DB->Execute("CREATE TRIGGER NoEight BEFORE INSERT ON ChannelTable WHEN NEW.ChanID = 8 "
                  "BEGIN SELECT RAISE(ABORT, 'no eight'); END");
    sink().Reset();
    for (const int answer : {plat::Answer::No, plat::Answer::OK, plat::Answer::Yes})
        sink().Push(answer);
    menuClick(p, C::Paste);
    EXPECT_EQ(shownTexts().last(), "Unable to paste channel information");
    EXPECT_EQ(Rows("ChannelTable", kAll), six);
    EXPECT_FALSE(IsIdentInUse(7));
    EXPECT_EQ(g_DB->TransactionLevel(), 0);
    g_DB->Execute("DROP TRIGGER NoEight");
}

TEST_F(ChannelsPage, PasteKeepsToTheModelsLimitAndRefusesForeignText)
{
    g_RadioModel = 14;
    g_DB->Execute("DELETE FROM ChannelTable");
    for (int i = 1; i <= 70; ++i)
        g_DB->Execute("INSERT INTO ChannelTable (ChanID, ChanName, RxFreq, TxFreq, TxDeviation, TxPowerLevel, Squelch, "
                      "SecureMode) VALUES (?, ?, '150', '0', '3', '3', '0', '0')",
                      {i, GetDefaultChannelName(QString::number(i))});
    repool();
    app::GridPage* p = open();
    const QString header = p->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
    // Paste accepts text only under the grid's own header, so the captions are read from the model
    // rather than written out here.
    QStringList captions;
    for (int c = 0; c < 11; ++c)
        captions << p->Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    const auto paste = [&](const QString& text) {
        QApplication::clipboard()->setText(text);
        menuClick(p, app::KitGrid::Clipboard::Paste);
    };

    // A foreign header.
    sink().Reset();
    paste("Id\tName\r\n1\tX");
    EXPECT_EQ(shownTexts(), QStringList{"The clipboard does not contain valid channel data."});

    // Five new channels into 70 of 75, one with an ident a kept row of the
    // paste carries and one with an invalid deviation.
    QString text = captions.join('\t');
    // The unusable ident 600 comes first and 71 last. When a new ident is picked for 600, 71 still
    // looks free in the table but is claimed by a later row of the same paste.
    for (const char* id : {"600", "101", "102", "103", "71"})
        text += QString("\r\n%1\tP%1\t150\t0\tNONE\tNONE\tNarrow\tHigh\tCountry\tNONE\tNONE").arg(id);
    // Only the row of channel 102 gets an unknown deviation, so the defaults are expected in that
    // one field while the other rows keep Narrow.
    text.replace("P102\t150\t0\tNONE\tNONE\tNarrow", "P102\t150\t0\tNONE\tNONE\tWobbly");
    sink().Reset();
    sink().Push(plat::Answer::OK);  // invalid data
    sink().Push(plat::Answer::Yes); // ready to import
    // The line break at the end must not count as a row: the message still speaks of 5 records.
    paste(text + "\r\n");
    EXPECT_EQ(shownTexts(), (QStringList{"One or more channels contain invalid data.  These fields will be set to default values.",
                                         "There are 5 channel records ready to be imported.  Do you want to continue?"}));
    EXPECT_EQ(p->Model()->rowCount(), 75);
    // The invalid ident 600 takes 72: 71 is carried by a later row.
    EXPECT_EQ(channel(72, {"ChanName", "TxDeviation"}), (QStringList{"    P600", "3"}));
    EXPECT_EQ(channel(71, {"ChanName"}), QStringList{"     P71"});
    EXPECT_EQ(channel(102, {"TxDeviation"}), QStringList{"3"});
    EXPECT_TRUE(IsAChannelIdent(72));
    EXPECT_TRUE(IsAChannelIdent(103));

    // At the limit nothing more is imported.
    sink().Reset();
    // Ident 200 is new and the table is full, so the paste ends with this one notice and the
    // question about importing is not asked.
    paste(captions.join('\t') + "\r\n200\tQ\t150\t0\tNONE\tNONE\tNarrow\tHigh\tCountry\tNONE\tNONE");
    EXPECT_EQ(shownTexts(),
              QStringList{"Adding any of these channels would exceed the maximum of 75. No channels will be imported."});
    EXPECT_EQ(p->Model()->rowCount(), 75);
    Q_UNUSED(header);
}

// A paste against the model's maximum of channels: room larger than, equal
// to and smaller than the rows pasted, none left, and rows whose idents are
// in use overwritten (Yes) or added under new idents (No). The rows that do
// not fit are the last ones of the clipboard.
TEST_F(ChannelsPage, APasteAddsNoMoreChannelsThanTheModelsMaximum)
{
    // Only rows that need a new ident use up room. With 75 of 75 and rows 1, 2, 76 and 77 pasted,
    // Yes overwrites 1 and 2 and drops the other two, so 2 are ready. No turns all four into new
    // channels, none fits, and nothing is imported.
    const struct {
        int model;
        int have;                       // channels 1 to have, named by their defaults
        std::vector<int> pasted;        // the rows' idents, each named P<ident>
        int overwrite;                  // the answer to the idents in use; 0: not asked
        const char* limit;              // the maximum said, when the rows do not fit
        bool none;                      // none fits: nothing is imported
        int ready;                      // the rows said ready to be imported
        int after;                      // the channels then
        std::vector<std::pair<int, const char*>> names; // ident, name after
    } cases[] = {
        {14, 70, {71, 72, 73}, 0, nullptr, false, 3, 73, {{73, "     P73"}}},
        {14, 70, {71, 72, 73, 74, 75}, 0, nullptr, false, 5, 75, {{75, "     P75"}}},
        {14, 70, {71, 72, 73, 74, 75, 76, 77, 78}, 0, "75", false, 5, 75, {{75, "     P75"}, {76, ""}}},
        {14, 75, {76}, 0, "75", true, 0, 75, {{76, ""}}},
        {14, 75, {1, 2, 76, 77}, plat::Answer::Yes, "75", false, 2, 75, {{1, "      P1"}, {2, "      P2"}, {76, ""}}},
        {14, 75, {1, 2, 76, 77}, plat::Answer::No, "75", true, 0, 75, {{1, "   CHAN1"}, {76, ""}}},
        {14, 73, {1, 74, 75}, plat::Answer::Yes, nullptr, false, 3, 75, {{1, "      P1"}, {74, "     P74"}, {75, "     P75"}}},
        // No: the first row takes 75, as the second row keeps 74; the third
        // does not fit.
        {14, 73, {1, 74, 75}, plat::Answer::No, "75", false, 2, 75, {{1, "   CHAN1"}, {74, "     P74"}, {75, "      P1"}}},
        {15, 120, {121, 122, 123}, 0, nullptr, false, 3, 123, {{123, "    P123"}}},
        {15, 126, {127, 128, 129}, 0, "128", false, 2, 128, {{128, "    P128"}, {129, ""}}},
        {15, 128, {1, 129}, plat::Answer::Yes, "128", false, 1, 128, {{1, "      P1"}, {129, ""}}},
        {16, 340, {341, 342, 343}, 0, nullptr, false, 3, 343, {{343, "    P343"}}},
        {16, 348, {349, 350}, 0, nullptr, false, 2, 350, {{350, "    P350"}}},
        {16, 350, {351}, 0, "350", true, 0, 350, {{351, ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << ", " << c.have << " channels, " << c.pasted.size()
                                        << " pasted, overwrite answer " << c.overwrite);
        g_RadioModel = c.model;
        g_DB->Execute("DELETE FROM ChannelTable");
        for (int i = 1; i <= c.have; ++i)
            g_DB->Execute("INSERT INTO ChannelTable (ChanID, ChanName, RxFreq, TxFreq, CTCSS_DCS_Rx, CTCSS_DCS_Tx, "
                          "TxDeviation, TxPowerLevel, Squelch, Network_ID, SecureMode) "
                          "VALUES (?, ?, '150.00000', '0', 'NONE', 'NONE', '3', '3', '0', 'NONE', '0')",
                          {i, GetDefaultChannelName(QString::number(i))});
        repool();
        app::GridPage* p = open();
        ASSERT_NE(p, nullptr);
        QStringList captions;
        for (int col = 0; col < 11; ++col)
            captions << p->Model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
        QString text = captions.join('\t');
        // arg() replaces both places marked %1, so ident 76 comes with the name P76. A renamed or
        // moved row can be recognized by that name afterwards.
        for (const int id : c.pasted)
            text += QString("\r\n%1\tP%1\t150\t0\tNONE\tNONE\tNarrow\tHigh\tCountry\tNONE\tNONE").arg(id);
        QApplication::clipboard()->setText(text);

        QStringList expected;
        sink().Reset();
        // 0 in the table means that no pasted ident is in use, so neither an answer nor the
        // question is expected.
        if (c.overwrite) {
            sink().Push(c.overwrite);
            expected << "One or more channel IDs are already in use. Do you want to overwrite these records?";
        }
        // When no row fits there is a single notice and no question about importing. Otherwise the
        // notice about the rows left out comes first and the import question last, and the answers
        // are pushed in that order.
        if (c.none) {
            expected << QString("Adding any of these channels would exceed the maximum of %1. No channels will be imported.")
                            .arg(c.limit);
        } else {
            if (c.limit) {
                sink().Push(plat::Answer::OK);
                expected << QString("Adding all of these channels would exceed the maximum of %1. Some channels will not "
                                    "be added.")
                                .arg(c.limit);
            }
            sink().Push(plat::Answer::Yes);
            expected << QString("There are %1 channel records ready to be imported.  Do you want to continue?").arg(c.ready);
        }
        menuClick(p, app::KitGrid::Clipboard::Paste);
        EXPECT_EQ(shownTexts(), expected);
        EXPECT_EQ(p->Model()->rowCount(), c.after);
        // The grid and the table are counted separately, so a row that was shown but not written,
        // or written but not shown, is noticed.
        EXPECT_EQ(Rows("ChannelTable", {"ChanID"}).size(), c.after);
        // An empty name in the case table means that the channel must not exist, for which
        // channel() returns an empty list. Otherwise the stored name is compared with its padding.
        for (const auto& [id, name] : c.names)
            EXPECT_EQ(channel(id, {"ChanName"}), *name ? QStringList{QString(name)} : QStringList{}) << id;
        p->Unload();
    }
}

TEST_F(ChannelsPage, TheSubAudibleCodeOfAPastedFieldIsFoundInTheTables)
{
    // A bare number can stand for either kind of code: 67 is found as the tone C67.0 and 23 as the
    // digital code D023. n and an empty field count as a valid NONE, while X9 also becomes NONE
    // but is reported as invalid.
    const struct {
        const char* typed;
        const char* code;
        bool valid;
    } cases[] = {{"n", "NONE", true}, {"", "NONE", true}, {"67", "C67.0", true}, {"c67.0", "C67.0", true},
                 {"d23", "D023", true}, {"23", "D023", true}, {"X9", "NONE", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QString code = c.typed;
        // The flag starts as the opposite of the expected result, so the check fails if the
        // function does not set it.
        bool valid = !c.valid;
        ValSubAudibleFrequency(code, valid);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(valid, c.valid);
    }
}

// In the frame, as the tree opens the page.
using mavektest::PageSizes;

TEST_F(PageSizes, TheChannelsPageOfTheDefaultDataShowsAllItsColumnsAndKeepsTheUsersSize)
{
    frmMain* tree = start();
    ASSERT_NE(tree, nullptr);
    const int node = tree->NodeIndexOfKey(QStringLiteral("Channels"));
    ASSERT_GT(node, 0);
    tree->SelectNode(node);
    tree->TreeView1_NodeClick(node);
    // Lets the event loop run for a moment, so that the page is laid out before its columns are
    // measured.
    plat::DelayWithEvents(20);
    ASSERT_EQ(g_CurrentPage, 7);
    auto* page = dynamic_cast<app::PageForm*>(ExistingPageWindow(7));
    ASSERT_NE(page, nullptr);
    auto* grid = page->findChild<app::KitGrid*>(QStringLiteral("grdChannelGrid"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->model()->columnCount(), 11);
    // Column 10 is the last of the eleven. If its right edge lies within the viewport, no column
    // needs horizontal scrolling.
    EXPECT_LE(grid->columnViewportPosition(10) + grid->columnWidth(10), grid->viewport()->width());
    EXPECT_GE(page->width(), page->DesignedSize().width());

    // The size the user gives it comes back the next time it opens.
    QWidget* w = outer(page);
    w->resize(w->width() - 120, w->height() + 40);
    // The outer window is what gets resized, so the page's own size is read afterwards, once the
    // window's border has been taken off.
    const QSize given = page->size();
    CloseCurrentForm();
    ASSERT_EQ(g_CurrentPage, 1);
    // Queued deletions run here, after which the old page and grid pointers may no longer be used.
    // The page is looked up again after it has been opened a second time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tree->TreeView1_NodeClick(node);
    plat::DelayWithEvents(20);
    page = dynamic_cast<app::PageForm*>(ExistingPageWindow(7));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->height(), given.height());
}

// The channels page moves 100 twips left when its size does not fit beside
// the tree; where it fits, it stands where every page stands.
TEST_F(PageSizes, TheChannelsPageMovesLeftWhenItDoesNotFitBesideTheTree)
{
    frmMain* tree = start();
    ASSERT_NE(tree, nullptr);
    // Opens the page behind a tree key and returns the x of its outer window, or -1 if no page
    // window exists. It reads g_CurrentPage after the click, so it measures the page that really
    // opened.
    const auto xOf = [&](const char* key) {
        const int node = tree->NodeIndexOfKey(QString::fromLatin1(key));
        tree->SelectNode(node);
        tree->TreeView1_NodeClick(node);
        plat::DelayWithEvents(20);
        QWidget* page = ExistingPageWindow(g_CurrentPage);
        return page ? outer(page)->x() : -1;
    };
    const int step = plat::TwipsToPixels(100, plat::ScreenLogicalDpi());
    // At a frame width of 1600 the page fits beside the tree and does not move. At 900 it does not
    // fit and must stand exactly one step further left.
    const struct {
        int frameWidth;
        int moved;
    } cases[] = {{1600, 0}, {900, step}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameWidth);
        // A page is placed when it opens, so the frame gets its width before either page is
        // opened.
        frame->resize(c.frameWidth, 1000);
        QApplication::processEvents();
        // The birdie page gives the usual place at this width. The channels page is compared with
        // it, so the test needs no fixed pixel position.
        const int placed = xOf("Birdie");
        ASSERT_GE(placed, 0);
        const int channels = xOf("Channels");
        EXPECT_EQ(channels, placed - c.moved);
        CloseCurrentForm();
        // A refused save would keep the channels page open into the next width, so the test ends
        // here in that case and shows the messages.
        ASSERT_TRUE(g_FormValid) << shownTexts().join('|').toStdString();
    }
}

} // namespace
