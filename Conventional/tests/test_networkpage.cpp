// The networks page under the page harness: a new network's defaults and
// the emergency page offered with the first network, the DTMF ID looked up
// before every move (the network list included), the receive and transmit
// signalling lists with the Selcall lock and the emergency columns a
// transmit change writes, delete refused while a channel uses a network,
// the leave check failing closed, and the revert.
#include "PageHarness.h"
#include "test_frame_support.h"

#include "common/RecordPage.h"
#include "pagefunc/IdentPools.h"
#include "platform/Dao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

using namespace mavek;

namespace {

class NetworkPage : public mavektest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        for (const char* table : {"NetworkTable", "SelcallTable", "MDC1200Table", "GStarTable", "TwoToneTable",
                                  "DTMFTable", "ChannelTable"})
            g_DB->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        requery();
        g_NetworkIdents.fill(false);
        g_CurrentNetwork = 0;
        g_NetworkEmergencyEnabled = false;
        // The page tree's rebuilds are counted.
        savedHooks = app::Hooks();
        app::PageHooks h = savedHooks;
        h.rebuildTree = [this] { ++rebuilds; };
        app::SetPageHooks(h);
    }
    void TearDown() override
    {
        PageHarness::TearDown();
        app::SetPageHooks(savedHooks);
        g_NetworkEmergencyEnabled = false;
        g_CurrentNetwork = 0;
    }
    static void requery()
    {
        for (const Recordset* rs : {&g_rsNetwork, &g_rsSelcall, &g_rsMDC1200, &g_rsGStar, &g_rsTwoTone, &g_rsDTMF})
            if (*rs)
                (*rs)->Requery();
        Repool();
    }
    static void addSelcall(int id)
    {
        g_DB->Execute("INSERT INTO SelcallTable (SelcallId, GroupTone, GroupFormat, ANISequence) VALUES (?, 'A', "
                      "'NONE', 'NONE')",
                      {id});
    }
    static void addGStar(int id, int ani)
    {
        g_DB->Execute("INSERT INTO GStarTable (GStarID, ANIID, LeadInDelay, LeadOutDelay) VALUES (?, ?, 500, 0)",
                      {id, ani});
    }
    static void addMDC1200(int id)
    {
        g_DB->Execute("INSERT INTO MDC1200Table (MDC1200ID, RadioID, LeadInDelay, LeadOutDelay) VALUES (?, '0001', "
                      "500, 0)",
                      {id});
    }
    static void addChannel(const char* network)
    {
        g_DB->Execute("INSERT INTO ChannelTable (ChanID, ChanName, RxFreq, TxFreq, CTCSS_DCS_Rx, CTCSS_DCS_Tx, "
                      "TxDeviation, TxPowerLevel, Squelch, Network_ID, SecureMode) "
                      "VALUES (1, '   CHAN1', '0', '0', 'NONE', 'NONE', '3', '3', '0', ?, '0')",
                      {QString::fromLatin1(network)});
        Repool();
    }
    app::RecordPage* open() { return Open<app::RecordPage>("frmNetwork"); }
    static QComboBox* combo(QWidget* p, const char* name) { return Control<QComboBox>(p, name); }
    static QLineEdit* edit(QWidget* p, const char* name) { return Control<QLineEdit>(p, name); }
    static int tab(QWidget* p) { return Control<QTabWidget>(p, "NetworkTab")->currentIndex(); }
    // The user picks an entry of a list.
    static void pick(QWidget* p, const char* list, const QString& entry)
    {
        QComboBox* c = combo(p, list);
        ASSERT_GE(c->findText(entry), 0) << list << " has no " << entry.toStdString();
        c->setCurrentIndex(c->findText(entry));
    }
    static QStringList entries(QWidget* p, const char* list)
    {
        QStringList out;
        for (int i = 0; i < combo(p, list)->count(); ++i)
            out << combo(p, list)->itemText(i);
        return out;
    }
    static QStringList networks(const QStringList& columns)
    {
        QStringList all{"NetworkID"};
        all << columns;
        return Rows("NetworkTable", all);
    }

    app::PageHooks savedHooks;
    int rebuilds = 0;
};

TEST_F(NetworkPage, AddWithNoNetworkCreatesNetworkOneWithItsDefaultsAndOffersTheEmergencyPage)
{
    app::RecordPage* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->List()->currentText(), "NONE");
    EXPECT_EQ(g_CurrentNetwork, 0);
    for (const char* name : {"cboRxSignallingType", "cboTxSignallingID", "txtDTMFID", "txtANISuppressionTimer",
                             "chkSelectiveCallMute", "chkSignallingEmphasis", "chkProceedToTalkTone"})
        EXPECT_FALSE(Control<QWidget>(p, name)->isEnabled()) << name;
    // Next, Delete and Repeat change nothing without a network.
    p->cmdNext_Click();
    p->cmdDelete_Click();
    p->cmdRepeat_Click();
    EXPECT_TRUE(networks({}).isEmpty());

    p->cmdAdd_Click();
    EXPECT_EQ(networks({"ANISuppressionTimer", "NumberCallOuts", "CallOutRepeatInterval", "CyclingType",
                        "NumberCycles", "RxCycleTime", "TxCycleTime", "CallOutType", "EmergencyChannelType",
                        "RxSignallingType", "TxSignallingID", "LeadingANI", "DTMFID", "EmergencyFlag",
                        "EmergencySequence"}),
              QStringList{"1|30|3|5|Fixed|30|10|10|Disabled|Current|NONE|NONE|Disabled|NONE|0|"});
    EXPECT_TRUE(g_NetworkEmergencyEnabled);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(g_CurrentNetwork, 1);
    EXPECT_EQ(p->List()->currentText(), "Network System ID: 1");
    EXPECT_TRUE(combo(p, "cboRxSignallingType")->isEnabled());
    EXPECT_FALSE(combo(p, "cboRxSignallingID")->isEnabled());
    EXPECT_EQ(entries(p, "cboRxSignallingType"), (QStringList{"NONE", "Selcall", "TwoTone", "MDC1200"}));
    // A second network leaves the tree as it is.
    p->cmdAdd_Click();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(g_CurrentNetwork, 2);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(NetworkPage, TheKV4710OffersNoMDC1200Receive)
{
    g_RadioModel = 14;
    app::RecordPage* p = open();
    EXPECT_EQ(entries(p, "cboRxSignallingType"), (QStringList{"NONE", "Selcall", "TwoTone"}));
    EXPECT_EQ(entries(p, "cboTxSignallingType"), (QStringList{"NONE", "Selcall", "MDC1200", "GStar"}));
}

TEST_F(NetworkPage, AnUnknownDtmfIdBlocksEveryMoveAndTheSave)
{
    g_DB->Execute("INSERT INTO DTMFTable (DTMF_ID, DTMFPreset) VALUES (5, '123')");
    requery();
    app::RecordPage* p = open();
    p->cmdAdd_Click();
    p->cmdAdd_Click();
    ASSERT_EQ(g_CurrentNetwork, 2);
    QLineEdit* dtmf = edit(p, "txtDTMFID");
    const QString invalid = QStringLiteral("The DTMF ID of '7' is invalid.");
    Control<QTabWidget>(p, "NetworkTab")->setCurrentIndex(1);

    dtmf->setText("7");
    p->cmdNext_Click();
    EXPECT_EQ(shownTexts(), QStringList{invalid});
    EXPECT_EQ(tab(p), 0);
    EXPECT_EQ(g_CurrentNetwork, 2);

    // Choosing another network in the list runs the same check.
    sink().Reset();
    p->SelectRecord(0);
    EXPECT_EQ(shownTexts(), QStringList{invalid});
    EXPECT_EQ(g_CurrentNetwork, 2);
    EXPECT_EQ(p->List()->currentText(), "Network System ID: 2");

    for (const auto step : {+[](app::RecordPage* r) { r->cmdPrev_Click(); },
                            +[](app::RecordPage* r) { r->cmdAdd_Click(); },
                            +[](app::RecordPage* r) { r->cmdRepeat_Click(); }}) {
        sink().Reset();
        step(p);
        EXPECT_EQ(shownTexts(), QStringList{invalid});
    }
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{invalid});
    EXPECT_EQ(networks({"DTMFID"}), (QStringList{"1|NONE", "2|NONE"}));

    // A preset's ident passes; a blank one becomes NONE.
    sink().Reset();
    dtmf->setText("5");
    p->SelectRecord(0);
    EXPECT_EQ(g_CurrentNetwork, 1);
    dtmf->setText("  ");
    p->cmdNext_Click();
    EXPECT_EQ(networks({"DTMFID"}), (QStringList{"1|NONE", "2|5"}));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(NetworkPage, TheDtmfIdTakesUpperCaseAndTheNoneInitial)
{
    app::RecordPage* p = open();
    p->cmdAdd_Click();
    QLineEdit* dtmf = edit(p, "txtDTMFID");
    Focus(dtmf);
    dtmf->clear();
    Type("a");
    EXPECT_EQ(dtmf->text(), "A");
    Key(Qt::Key_N);
    EXPECT_EQ(dtmf->text(), "NONE");
}

TEST_F(NetworkPage, TheAniSuppressionTimeKeepsTheNetworkWithItsTabShown)
{
    app::RecordPage* p = open();
    p->cmdAdd_Click();
    p->cmdAdd_Click();
    QLineEdit* ani = edit(p, "txtANISuppressionTimer");
    ani->setText("121");
    p->cmdNext_Click();
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 0 and 120"});
    EXPECT_EQ(ani->text(), "30");
    EXPECT_EQ(tab(p), 1);
    EXPECT_EQ(g_CurrentNetwork, 2);
    // 0 and 120 pass.
    sink().Reset();
    ani->setText("120");
    p->cmdNext_Click();
    EXPECT_EQ(networks({"ANISuppressionTimer"}), (QStringList{"1|30", "2|120"}));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(NetworkPage, ReceivingSelcallLocksTheTransmitSideToTheReceiveSystem)
{
    addSelcall(4);
    addSelcall(9);
    app::RecordPage* p = open();
    p->cmdAdd_Click();
    pick(p, "cboRxSignallingType", "Selcall");
    EXPECT_EQ(entries(p, "cboRxSignallingID"), (QStringList{"4", "9"}));
    EXPECT_EQ(combo(p, "cboRxSignallingID")->currentText(), "4");
    EXPECT_EQ(combo(p, "cboTxSignallingType")->currentText(), "Selcall");
    EXPECT_FALSE(combo(p, "cboTxSignallingType")->isEnabled());
    EXPECT_EQ(entries(p, "cboTxSignallingID"), (QStringList{"4", "9"}));
    EXPECT_EQ(combo(p, "cboTxSignallingID")->currentText(), "4");
    EXPECT_FALSE(combo(p, "cboTxSignallingID")->isEnabled());
    EXPECT_TRUE(Control<QWidget>(p, "chkRandomANI")->isEnabled());
    EXPECT_TRUE(Control<QWidget>(p, "chkSelectiveCallMute")->isEnabled());

    pick(p, "cboRxSignallingID", "9");
    EXPECT_EQ(combo(p, "cboTxSignallingID")->currentText(), "9");
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(networks({"RxSignallingType", "RxSignallingID", "TxSignallingType", "TxSignallingID"}),
              QStringList{"1|Selcall|9|Selcall|9"});

    // Receive TwoTone without systems: the message, the type comes back.
    sink().Reset();
    pick(p, "cboRxSignallingType", "TwoTone");
    EXPECT_EQ(shownTexts(),
              QStringList{"No TwoTone signalling systems exist. You can create them from the TwoTone form"});
    EXPECT_EQ(combo(p, "cboRxSignallingType")->currentText(), "Selcall");
    // Receive MDC1200 without systems is taken: NONE alone; the transmit
    // side is free again and NONE.
    sink().Reset();
    pick(p, "cboRxSignallingType", "MDC1200");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(entries(p, "cboRxSignallingID"), QStringList{"NONE"});
    EXPECT_FALSE(combo(p, "cboRxSignallingID")->isEnabled());
    EXPECT_EQ(combo(p, "cboTxSignallingType")->currentText(), "NONE");
    EXPECT_TRUE(combo(p, "cboTxSignallingType")->isEnabled());
    EXPECT_EQ(entries(p, "cboTxSignallingID"), QStringList{"NONE"});
    // Transmit Selcall needs receive Selcall.
    pick(p, "cboTxSignallingType", "Selcall");
    EXPECT_EQ(shownTexts(), QStringList{"The Rx Signalling Type must be to 'Selcall' first."});
    EXPECT_EQ(combo(p, "cboTxSignallingType")->currentText(), "NONE");
}

TEST_F(NetworkPage, ATransmitTypeChangeWritesTheEmergencyColumnsAtOnce)
{
    addMDC1200(1);
    addGStar(3, 1234);
    addGStar(7, 99);
    g_DB->Execute("INSERT INTO NetworkTable (NetworkID, TxSignallingType, TxSignallingID, UseDTMF, EmergencySequence, "
                  "CallOutType) VALUES (1, 'MDC1200', '1', 1, '55', 'Fixed')");
    TagNetworkIdent(1);
    g_NetworkEmergencyEnabled = true;
    app::RecordPage* p = open();
    EXPECT_EQ(combo(p, "cboTxSignallingType")->currentText(), "MDC1200");
    EXPECT_EQ(entries(p, "cboTxSignallingID"), QStringList{"1"});

    // To G-Star: the first system's ANI ID, whatever UseDTMF holds.
    pick(p, "cboTxSignallingType", "GStar");
    EXPECT_EQ(combo(p, "cboTxSignallingID")->currentText(), "3");
    EXPECT_EQ(networks({"EmergencySequence", "CallOutType"}), QStringList{"1|1234|Fixed"});
    // To NONE with UseDTMF set: neither column changes.
    pick(p, "cboTxSignallingType", "NONE");
    EXPECT_EQ(networks({"EmergencySequence", "CallOutType"}), QStringList{"1|1234|Fixed"});
    // With UseDTMF clear: to MDC1200 empties the sequence, to NONE also
    // disables the callout.
    CloseCurrentForm();
    g_DB->Execute("UPDATE NetworkTable SET UseDTMF = 0");
    p = open();
    pick(p, "cboTxSignallingType", "MDC1200");
    EXPECT_EQ(networks({"EmergencySequence", "CallOutType"}), QStringList{"1||Fixed"});
    pick(p, "cboTxSignallingType", "NONE");
    EXPECT_EQ(networks({"EmergencySequence", "CallOutType"}), QStringList{"1||Disabled"});
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(NetworkPage, ANetworkAChannelUsesCannotBeDeleted)
{
    app::RecordPage* p = open();
    p->cmdAdd_Click();
    p->cmdAdd_Click();
    p->cmdAdd_Click();
    addChannel("3");
    p->cmdDelete_Click();
    EXPECT_EQ(shownTexts(), QStringList{"This Network is being used by one or more Channels and can not be deleted."});
    EXPECT_EQ(networks({}), (QStringList{"1", "2", "3"}));

    // Deleting 2 shows 1; the next new network takes ident 2 again.
    sink().Reset();
    p->SelectRecord(1);
    p->cmdDelete_Click();
    EXPECT_EQ(g_CurrentNetwork, 1);
    p->cmdAdd_Click();
    EXPECT_EQ(networks({}), (QStringList{"1", "3", "2"}));
    // Repeat copies every column but the ident.
    CloseCurrentForm();
    g_DB->Execute("UPDATE NetworkTable SET NumberCycles = 77, EmergencyFlag = 1 WHERE NetworkID = 2");
    p = open();
    EXPECT_EQ(g_CurrentNetwork, 2);
    p->cmdRepeat_Click();
    EXPECT_EQ(networks({"NumberCycles", "EmergencyFlag"}), (QStringList{"1|30|0", "3|30|0", "2|77|1", "4|77|1"}));

    // The last network deleted: no emergency page, NONE in the list.
    g_DB->Execute("UPDATE ChannelTable SET Network_ID = 'NONE'");
    Repool();
    rebuilds = 0;
    for (int i = 0; i < 4; ++i)
        p->cmdDelete_Click();
    EXPECT_TRUE(networks({}).isEmpty());
    EXPECT_FALSE(g_NetworkEmergencyEnabled);
    EXPECT_EQ(g_CurrentNetwork, 0);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(p->List()->currentText(), "NONE");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(NetworkPage, ALeaveCheckThatCannotFinishKeepsTheNetwork)
{
    app::RecordPage* p = open();
    p->cmdAdd_Click();
    p->cmdAdd_Click();
    g_DB->Execute("CREATE TRIGGER refuse BEFORE UPDATE ON NetworkTable BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    Control<QCheckBox>(p, "chkSignallingEmphasis")->setChecked(true);
    p->cmdNext_Click();
    EXPECT_EQ(g_CurrentNetwork, 2);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("ValidateNetworkSysBeforeLeaving")) << shownTexts()[0].toStdString();
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    g_DB->Execute("DROP TRIGGER refuse");
}

TEST_F(NetworkPage, RevertGoesBackToTheLastPassedLeaveCheck)
{
    app::RecordPage* p = open();
    p->cmdAdd_Click();
    ASSERT_TRUE(g_NetworkEmergencyEnabled);
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_TRUE(networks({}).isEmpty());
    EXPECT_FALSE(g_NetworkEmergencyEnabled);
    EXPECT_EQ(g_CurrentNetwork, 0);
    EXPECT_FALSE(g_NetworkIdents[1]);

    p->cmdAdd_Click();
    p->cmdAdd_Click();
    p->cmdAdd_Click();
    // Next passes the leave check: the revert point holds the three.
    p->cmdNext_Click();
    ASSERT_EQ(g_CurrentNetwork, 1);
    p->cmdDelete_Click();
    EXPECT_EQ(networks({}), (QStringList{"2", "3"}));
    EXPECT_FALSE(g_NetworkIdents[1]);
    RevertCurrentForm();
    EXPECT_EQ(networks({}), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(g_NetworkIdents[1]);
    EXPECT_EQ(g_CurrentNetwork, 1);
    EXPECT_EQ(Ticks(), (std::vector<int>{2, 2}));
}

class NetworkTree : public mavektest::FrameTest {};

TEST_F(NetworkTree, TheFirstNetworkAddsTheEmergencyPageToTheTree)
{
    g_RadioModel = 16;
    frmMain* tree = startFrame();
    ASSERT_NE(tree, nullptr);
    g_DB->Execute("DELETE FROM NetworkTable");
    g_rsNetwork->Requery();
    g_NetworkIdents.fill(false);
    g_NetworkEmergencyEnabled = false;
    g_CurrentNetwork = 0;
    tree->UpdateTreeview();
    const auto nodeTexts = [tree] {
        QStringList texts;
        for (int i = 1; i <= tree->NodeCount(); ++i)
            texts << tree->NodeText(i);
        return texts;
    };
    ASSERT_FALSE(nodeTexts().contains("Emergency"));
    int basic = 0;
    for (int i = 1; i <= tree->NodeCount(); ++i)
        if (tree->NodeKey(i) == "NetworkIdent")
            basic = i;
    ASSERT_GT(basic, 0);
    tree->SelectNode(basic);
    tree->TreeView1_NodeClick(basic);
    auto* page = dynamic_cast<app::RecordPage*>(ExistingPageWindow(26));
    ASSERT_NE(page, nullptr);
    page->cmdAdd_Click();
    EXPECT_TRUE(nodeTexts().contains("Emergency"));
    page->cmdDelete_Click();
    EXPECT_FALSE(nodeTexts().contains("Emergency"));
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
}

} // namespace
