// The MDC1200 and G-Star system pages under the page harness: new systems
// and their defaults, the radio ID's keys and padding, the limit of 100,
// delete refused while a network uses a system, the arrows wrapping, the
// leave check before every move and Add (failing closed when it cannot
// finish), and the revert to the last passed leave check.
#include "PageHarness.h"

#include "common/RecordPage.h"
#include "func/IdentPools.h"
#include "platform/Dao.h"

#include <QComboBox>
#include <QLineEdit>

using namespace mavek;

namespace {


// Drives the record pages through their buttons, keys and edits, then checks the table rows, the
// messages shown and the record the page stands on. Each test starts with empty tables and free
// idents, adds its systems with addSystems or the page itself, and has the page open before it
// touches a control. Rows inserted directly must be there before the page opens.
class SystemPages : public mavektest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        g_DB->Execute("DELETE FROM MDC1200Table");
        g_DB->Execute("DELETE FROM GStarTable");
        g_DB->Execute("DELETE FROM NetworkTable");
        // The idents in use are kept apart from the tables, so emptying the tables does not free
        // them; one left set would make the next Add skip it.
        g_MDC1200Idents.fill(false);
        g_GStarIdents.fill(false);
    }
    void addSystems(int n)
    {
        for (int i = 1; i <= n; ++i) {
            g_DB->Execute("INSERT INTO MDC1200Table (MDC1200ID, RadioID, LeadInDelay, LeadOutDelay) VALUES (?, ?, ?, ?)",
                          {i, QString("%1").arg(i, 4, 10, QChar('0')), 20 * i, 10});
            // The direct INSERT does not mark the ident as taken. Without this call, Add could
            // pick an ident that already has a row.
            TagSigSysIdent(3, static_cast<int16_t>(i));
        }
    }
    app::RecordPage* openMDC() { return Open<app::RecordPage>("frmMDC1200"); }
    static QLineEdit* edit(QWidget* p, const char* name) { return Control<QLineEdit>(p, name); }
    static QStringList mdcRows() { return Rows("MDC1200Table", {"MDC1200ID", "LeadInDelay", "LeadOutDelay", "RadioID"}); }
};

TEST_F(SystemPages, ANewSystemHasItsDefaultsAndTheRadioIdIsTypedAndPadded)
{
    app::RecordPage* p = openMDC();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->List()->currentText(), "NONE");
    EXPECT_FALSE(edit(p, "txtRadioID")->isEnabled());

    p->cmdAdd_Click();
    EXPECT_EQ(mdcRows(), QStringList{"1|500|0|0001"});
    EXPECT_EQ(edit(p, "txtLeadInDelay")->text(), "500");
    EXPECT_EQ(edit(p, "txtLeadOutDelay")->text(), "0");
    EXPECT_EQ(edit(p, "txtRadioID")->text(), "0001");
    EXPECT_TRUE(edit(p, "txtRadioID")->isEnabled());
    EXPECT_EQ(p->List()->currentText(), "MDC1200 System ID: 1");

    // a and 7 into an emptied radio ID show A7; leaving it gives 00A7.
    QLineEdit* radio = edit(p, "txtRadioID");
    Focus(radio);
    radio->clear();
    // The g is not a hex digit and is dropped, while the a is turned into a capital. The zeros are
    // added when the focus leaves, so they do not get in the way of typing.
    Type("a7g");
    EXPECT_EQ(radio->text(), "A7");
    Focus(edit(p, "txtLeadInDelay"));
    EXPECT_EQ(radio->text(), "00A7");
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(mdcRows(), QStringList{"1|500|0|00A7"});
    EXPECT_EQ(Ticks(), std::vector<int>{1});
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();

    // A blank radio ID is refused and comes back.
    radio->clear();
    p->cmdNext_Click();
    EXPECT_EQ(shownTexts(), QStringList{"Radio ID cannot be blank."});
    EXPECT_EQ(radio->text(), "00A7");
}

TEST_F(SystemPages, TheHundredthSystemIsTheLastAndTheArrowsWrap)
{
    addSystems(100);
    app::RecordPage* p = openMDC();
    ASSERT_NE(p, nullptr);
    p->cmdAdd_Click();
    p->cmdRepeat_Click();
    EXPECT_EQ(shownTexts(), (QStringList{"Maximum number of MDC1200 systems reached.",
                                         "Maximum number of MDC1200 systems reached."}));
    EXPECT_EQ(p->RecordCount(), 100);

    EXPECT_EQ(p->CurrentIdent(), 1);
    p->cmdPrev_Click();
    EXPECT_EQ(p->CurrentIdent(), 100);
    p->cmdNext_Click();
    EXPECT_EQ(p->CurrentIdent(), 1);
    EXPECT_EQ(p->List()->currentText(), "MDC1200 System ID: 1");

    // A freed ident is the next one taken.
    p->cmdNext_Click();
    // Next has moved to system 2, so this frees ident 2 and shows system 1. Add then takes the gap
    // at 2, as all the other idents up to 100 are in use.
    p->cmdDelete_Click();
    EXPECT_EQ(p->CurrentIdent(), 1);
    p->cmdAdd_Click();
    EXPECT_EQ(p->CurrentIdent(), 2);
}

TEST_F(SystemPages, ASystemANetworkUsesIsNotDeleted)
{
    addSystems(2);
    // Only the transmit side names system 2, which is enough to count as use.
    g_DB->Execute("INSERT INTO NetworkTable (NetworkID, TxSignallingType, TxSignallingID) VALUES (1, 'MDC1200', '2')");
    app::RecordPage* p = openMDC();
    ASSERT_NE(p, nullptr);
    p->cmdNext_Click();
    ASSERT_EQ(p->CurrentIdent(), 2);
    Key(Qt::Key_F3);
    EXPECT_EQ(shownTexts(),
              QStringList{"This MDC1200 System is being used by one or more Networks and cannot be deleted."});
    EXPECT_EQ(mdcRows().size(), 2);
    // The unused one goes; the previous record shows.
    p->cmdPrev_Click();
    // Deletes system 1, which no network uses. It has no record before it, so the page wraps to
    // the last one, system 2.
    p->cmdDelete_Click();
    EXPECT_EQ(mdcRows(), QStringList{"2|40|10|0002"});
    EXPECT_EQ(p->CurrentIdent(), 2);
}

TEST_F(SystemPages, TheLeaveCheckRunsBeforeEveryMoveAndAddAndFailsClosed)
{
    addSystems(3);
    app::RecordPage* p = openMDC();
    ASSERT_NE(p, nullptr);
    QLineEdit* leadIn = edit(p, "txtLeadInDelay");
    const struct {
        const char* move;
        std::function<void()> run;
    } moves[] = {
        {"next", [p] { p->cmdNext_Click(); }},
        {"list", [p] { p->SelectRecord(2); }},
        {"add", [p] { p->cmdAdd_Click(); }},
        {"F2", [] { Key(Qt::Key_F2); }},
        {"repeat", [p] { p->cmdRepeat_Click(); }},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.move);
        // Each round needs an empty message list, since exactly one message is expected. The
        // refused 5100 is replaced by the stored 20, so the next round again starts from system 1
        // unchanged.
        sink().Reset();
        TypeOver(leadIn, "5100");
        m.run();
        EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 0 and 5000"});
        EXPECT_EQ(p->CurrentIdent(), 1);
        EXPECT_EQ(p->List()->currentText(), "MDC1200 System ID: 1");
        EXPECT_EQ(leadIn->text(), "20");
        EXPECT_EQ(mdcRows().size(), 3);
    }
    // An unchecked edit is not dropped by a move: it is checked and kept.
    TypeOver(leadIn, "100");
    // The argument is a position in the list counted from 0, so 2 shows system 3.
    p->SelectRecord(2);
    EXPECT_EQ(p->CurrentIdent(), 3);
    EXPECT_EQ(mdcRows().first(), "1|100|10|0001");

    // A write that fails inside the leave check keeps the record and fails
    // the save.
    g_DB->Execute("CREATE TRIGGER NoWrite BEFORE UPDATE ON MDC1200Table BEGIN SELECT RAISE(ABORT, 'disk'); END");
    sink().Reset();
    TypeOver(leadIn, "200");
    p->cmdNext_Click();
    EXPECT_EQ(p->CurrentIdent(), 3);
    EXPECT_FALSE(shownTexts().isEmpty());
    ticks.clear();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_TRUE(Ticks().empty());
}

TEST_F(SystemPages, ARevertGoesBackToTheLastPassedLeaveCheck)
{
    addSystems(2);
    app::RecordPage* p = openMDC();
    ASSERT_NE(p, nullptr);
    TypeOver(edit(p, "txtLeadInDelay"), "40");
    p->cmdNext_Click(); // passes: the snapshot now holds 40
    // Adds system 3 and deletes it again, which leads back to system 2. The 60 typed there passes
    // the check made by the Previous button, so the revert must return 40 and 60, bring back the
    // row deleted behind the page, and leave ident 3 free.
    p->cmdAdd_Click();
    p->cmdDelete_Click();
    TypeOver(edit(p, "txtLeadInDelay"), "60");
    p->cmdPrev_Click();
    g_DB->Execute("DELETE FROM MDC1200Table WHERE MDC1200ID = 1");
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(mdcRows(), (QStringList{"1|40|10|0001", "2|60|10|0002"}));
    EXPECT_EQ(p->CurrentIdent(), 1);
    EXPECT_EQ(g_rsMDC1200->RecordCount(), 2);
    EXPECT_TRUE(g_MDC1200Idents[1] && g_MDC1200Idents[2] && !g_MDC1200Idents[3]);
    EXPECT_EQ(Ticks().back(), 2);
    CloseCurrentForm();
    EXPECT_EQ(g_CurrentPage, 1);
}

TEST_F(SystemPages, TheGStarTwin)
{
    app::RecordPage* p = Open<app::RecordPage>("frmGStar");
    ASSERT_NE(p, nullptr);
    p->cmdAdd_Click();
    EXPECT_EQ(Rows("GStarTable", {"GStarID", "LeadInDelay", "LeadOutDelay", "ANIID"}), QStringList{"1|500|0|1"});
    QLineEdit* ani = edit(p, "txtANIID");
    TypeOver(ani, "16384");
    // Repeat runs the leave check first, so 16384 is refused and no copy is made. With 16383, the
    // highest value allowed, the copy gets ident 2 and the same ANI, and the page moves to it.
    p->cmdRepeat_Click();
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 0 and 16383"});
    TypeOver(ani, "16383");
    p->cmdRepeat_Click();
    EXPECT_EQ(Rows("GStarTable", {"GStarID", "ANIID"}), (QStringList{"1|16383", "2|16383"}));
    EXPECT_EQ(p->List()->currentText(), "GStar System ID: 2");
}

} // namespace
