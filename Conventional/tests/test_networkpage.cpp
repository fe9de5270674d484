// The networks page under the page harness: a new network's defaults and
// the emergency page offered with the first network, the DTMF ID looked up
// before every move (the network list included), the receive and transmit
// signalling lists with the Selcall lock and the emergency columns a
// transmit change writes, delete refused while a channel uses a network,
// the leave check failing closed, and the revert. The network emergency
// page: the enable cascade by transmit type and choices, the leave check's
// rules in order, the sequence rules by what the sequence is sent in, the
// dedicated channel list and the revert.
#include "PageHarness.h"
#include "test_frame_support.h"

#include "common/RecordPage.h"
#include "func/IdentPools.h"
#include "platform/Dao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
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
    static void addChannel(const char* network, int channel = 1)
    {
        g_DB->Execute("INSERT INTO ChannelTable (ChanID, ChanName, RxFreq, TxFreq, CTCSS_DCS_Rx, CTCSS_DCS_Tx, "
                      "TxDeviation, TxPowerLevel, Squelch, Network_ID, SecureMode) "
                      "VALUES (?, '   CHAN1', '0', '0', 'NONE', 'NONE', '3', '3', '0', ?, '0')",
                      {channel, QString::fromLatin1(network)});
        Repool();
    }
    app::RecordPage* open() { return Open<app::RecordPage>("frmNetwork"); }
    static QComboBox* combo(QWidget* p, const char* name) { return Control<QComboBox>(p, name); }
    static QLineEdit* edit(QWidget* p, const char* name) { return Control<QLineEdit>(p, name); }
    static int tab(QWidget* p) { return Control<QTabWidget>(p, "NetworkTab")->currentIndex(); }
    // Shows a tab of the page by a click on it.
    static void showTab(QWidget* p, int index)
    {
        QTabBar* bar = Control<QTabWidget>(p, "NetworkTab")->tabBar();
        Click(bar, bar->tabRect(index).center());
        EXPECT_EQ(tab(p), index);
    }
    // Types over a field as the user does, its tab shown first.
    static void typeOver(QWidget* p, QLineEdit* field, const QString& text)
    {
        auto* tabs = Control<QTabWidget>(p, "NetworkTab");
        for (int t = 0; t < tabs->count(); ++t)
            if (t != tabs->currentIndex() && tabs->widget(t)->isAncestorOf(field))
                showTab(p, t);
        TypeOver(field, text);
    }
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

TEST_F(NetworkPage, TheHundredthNetworkIsTheLast)
{
    for (int i = 1; i <= 100; ++i) {
        g_DB->Execute("INSERT INTO NetworkTable (NetworkID) VALUES (?)", {i});
        TagNetworkIdent(static_cast<int16_t>(i));
    }
    g_NetworkEmergencyEnabled = true;
    app::RecordPage* p = open();
    p->cmdAdd_Click();
    p->cmdRepeat_Click();
    EXPECT_EQ(shownTexts(),
              (QStringList{"Maximum number of Network systems reached.", "Maximum number of Network systems reached."}));
    EXPECT_EQ(networks({}).size(), 100);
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
    typeOver(p, dtmf, "7");
    showTab(p, 1);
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
    typeOver(p, dtmf, "5");
    p->SelectRecord(0);
    EXPECT_EQ(g_CurrentNetwork, 1);
    typeOver(p, dtmf, "");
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

TEST_F(NetworkPage, TheListsTakeOnlyTheArrowKeys)
{
    app::RecordPage* p = open();
    p->cmdAdd_Click();
    QComboBox* leading = combo(p, "cboLeadingANI");
    Focus(leading);
    for (const int key : {int(Qt::Key_End), int(Qt::Key_PageDown), int(Qt::Key_E), int(Qt::Key_Delete)}) {
        Key(key);
        EXPECT_EQ(leading->currentText(), "Disabled") << key;
    }
    Key(Qt::Key_Down);
    EXPECT_EQ(leading->currentText(), "Suppress on Busy");
    // The proceed-to-talk tone follows a leading ANI.
    EXPECT_TRUE(Control<QWidget>(p, "chkProceedToTalkTone")->isEnabled());
    EXPECT_TRUE(edit(p, "txtANISuppressionTimer")->isEnabled());
    Key(Qt::Key_Up);
    EXPECT_FALSE(Control<QWidget>(p, "chkProceedToTalkTone")->isEnabled());
    EXPECT_FALSE(edit(p, "txtANISuppressionTimer")->isEnabled());
    Control<QCheckBox>(p, "chkTrailingANI")->setChecked(true);
    EXPECT_TRUE(edit(p, "txtANISuppressionTimer")->isEnabled());
    EXPECT_FALSE(Control<QWidget>(p, "chkProceedToTalkTone")->isEnabled());
}

TEST_F(NetworkPage, TheAniSuppressionTimeKeepsTheNetworkWithItsTabShown)
{
    app::RecordPage* p = open();
    p->cmdAdd_Click();
    p->cmdAdd_Click();
    QLineEdit* ani = edit(p, "txtANISuppressionTimer");
    // The timer is greyed while no ANI is sent, and still checked: no key
    // reaches it, its text is put as a load puts it.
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
    // The page opens again on the network last shown.
    p->cmdNext_Click();
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
    p = open();
    EXPECT_EQ(p->List()->currentText(), "Network System ID: 2");
    EXPECT_EQ(g_CurrentNetwork, 2);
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
    const int emergency = tree->NodeIndexOfKey("NetworkEmergency");
    ASSERT_GT(emergency, 0);
    EXPECT_EQ(tree->NodeText(emergency), "Emergency");
    EXPECT_EQ(tree->NodeText(tree->NodeIndexOfKey(tree->NodeParentKey(emergency))), "Networks");
    page->cmdDelete_Click();
    EXPECT_FALSE(nodeTexts().contains("Emergency"));
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
}

} // namespace

namespace {

class EmergencyPage : public NetworkPage {
protected:
    // A network of these columns (the others their defaults).
    static void addNetwork(int id, const QString& columns = {}, const QVariantList& values = {})
    {
        g_DB->Execute(QStringLiteral("INSERT INTO NetworkTable (NetworkID%1) VALUES (?%2)")
                          .arg(columns.isEmpty() ? QString() : ", " + columns,
                               QString(", ?").repeated(static_cast<int>(values.size()))),
                      QVariantList{id} + values);
        TagNetworkIdent(static_cast<int16_t>(id));
        g_NetworkEmergencyEnabled = true;
        g_rsNetwork->Requery();
    }
    app::RecordPage* openEmergency() { return Open<app::RecordPage>("frmEmergency"); }
    static QCheckBox* box(QWidget* p, const char* name) { return Control<QCheckBox>(p, name); }
    static bool on(QWidget* p, const char* name) { return Control<QWidget>(p, name)->isEnabled(); }
    // The enabled state of the emergency fields, in a fixed order.
    static QString enabled(QWidget* p)
    {
        QString out;
        for (const char* name : {"cboEmergencyChannelType", "cboEmergencyChannelID", "txtEmergencySequence",
                                 "cboEmergencyCallOut", "txtNumCallOuts", "txtEmergencyInterval",
                                 "cboEmergencyCyclingType", "txtNumCycles", "txtRxCycleTime", "txtTxCycleTime",
                                 "chkForcedAudioMute", "chkUseDTMF", "chkEmergencyANI", "chkRepeaterBurst"})
            out += on(p, name) ? '1' : '0';
        return out;
    }
    // The emergency sequence typed over (or pasted, for characters the key
    // filter drops) and left by Tab: whether leaving took it (a refusal
    // keeps the focus in the field).
    static bool sequenceAccepted(app::RecordPage* p, const QString& sequence, bool pasted = false)
    {
        QLineEdit* field = edit(p, "txtEmergencySequence");
        if (pasted)
            PasteOver(field, sequence);
        else
            TypeOver(field, sequence);
        Key(Qt::Key_Tab);
        return QApplication::focusWidget() != field;
    }
    const QString phases = QStringLiteral(
        "A Callout and/or Cycling Phase must be specified when the Emergency Enabled check box is selected.\r"
        "Select 'Continuous' or 'Fixed' for the Callout Type or Cycling Type to continue.");
};

TEST_F(EmergencyPage, ANetworkWithoutEmergencyIsLeftUnchecked)
{
    addNetwork(1, "NumberCallOuts, EmergencyChannel", {0, "7"});
    addNetwork(2);
    g_CurrentNetwork = 2;
    app::RecordPage* p = openEmergency();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->List()->currentText(), "Network System ID: 2");
    EXPECT_EQ(enabled(p), "00000000000000");
    EXPECT_TRUE(on(p, "chkEmergencyEnabled"));
    p->cmdNext_Click();
    EXPECT_EQ(g_CurrentNetwork, 1);
    p->cmdNext_Click();
    EXPECT_EQ(g_CurrentNetwork, 2);
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_TRUE(Ticks().empty());
    EXPECT_EQ(networks({"EmergencyChannel", "NumberCallOuts"}), (QStringList{"1|7|0", "2|NONE|3"}));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(EmergencyPage, TheFieldsOpenByTransmitTypeAndChoices)
{
    addSelcall(4);
    g_DB->Execute("UPDATE SelcallTable SET ANISequence = '123' WHERE SelcallId = 4");
    addNetwork(1, "TxSignallingType, TxSignallingID, CallOutType", {"NONE", "NONE", "Fixed"});
    addNetwork(2, "TxSignallingType, TxSignallingID, EmergencyFlag", {"MDC1200", "1", 1});
    addNetwork(3, "TxSignallingType, TxSignallingID, EmergencyFlag", {"Selcall", "4", 1});
    requery();
    g_CurrentNetwork = 1;
    app::RecordPage* p = openEmergency();
    EXPECT_EQ(Control<QLineEdit>(p, "txtSignallingType")->text(), "NONE");
    EXPECT_FALSE(on(p, "txtSignallingType"));
    // Ticking the box is stored at once.
    box(p, "chkEmergencyEnabled")->setChecked(true);
    EXPECT_EQ(networks({"EmergencyFlag"}), (QStringList{"1|1", "2|1", "3|1"}));
    // Nothing sent: no callout, no sequence; cycling Fixed opens its three.
    EXPECT_EQ(enabled(p), "10000011111100");
    // The DTMF override opens the callout (Fixed: both fields) and the sequence.
    box(p, "chkUseDTMF")->setChecked(true);
    EXPECT_EQ(enabled(p), "10111111111100");
    pick(p, "cboEmergencyCallOut", "Continuous");
    pick(p, "cboEmergencyCyclingType", "Continuous");
    EXPECT_EQ(enabled(p), "10110110111100");
    pick(p, "cboEmergencyChannelType", "Dedicated");
    EXPECT_TRUE(on(p, "cboEmergencyChannelID"));
    pick(p, "cboEmergencyCallOut", "Fixed");
    pick(p, "cboEmergencyCyclingType", "Fixed");
    pick(p, "cboEmergencyChannelType", "Current");
    // Leaving the override unticked with nothing sent disables the callout.
    box(p, "chkUseDTMF")->setChecked(false);
    Focus(box(p, "chkUseDTMF"));
    Focus(box(p, "chkForcedAudioMute"));
    EXPECT_EQ(combo(p, "cboEmergencyCallOut")->currentText(), "Disabled");
    p->cmdNext_Click();
    EXPECT_EQ(networks({"CallOutType", "UseDTMF"}).at(0), "1|Disabled|0");

    // MDC1200: no sequence without the override; ANI always (callout
    // disabled: its fields greyed).
    ASSERT_EQ(g_CurrentNetwork, 2);
    EXPECT_EQ(enabled(p), "10010011111110");
    // Selcall with an ANI sequence: ANI and the repeater burst.
    p->cmdNext_Click();
    ASSERT_EQ(g_CurrentNetwork, 3);
    EXPECT_EQ(enabled(p), "10110011111111");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(EmergencyPage, TheLeaveCheckRulesInOrder)
{
    addNetwork(1, "EmergencyFlag, TxSignallingType, CyclingType", {1, "MDC1200", "Disabled"});
    addNetwork(2);
    g_CurrentNetwork = 1;
    app::RecordPage* p = openEmergency();
    QTabWidget* tabs = Control<QTabWidget>(p, "NetworkTab");
    // Callout and cycling disabled: the phase message on tab 1.
    p->cmdNext_Click();
    EXPECT_EQ(shownTexts(), QStringList{phases});
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(g_CurrentNetwork, 1);
    // The override without a sequence: its own message instead.
    sink().Reset();
    box(p, "chkUseDTMF")->setChecked(true);
    p->cmdNext_Click();
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith("'DTMF Emergency Override' is enabled")) << shownTexts()[0].toStdString();
    // A sequence while the callout is disabled: a warning, then the phases.
    sink().Reset();
    // (The field is greyed without the override: typed while it is on.)
    TypeOver(edit(p, "txtEmergencySequence"), "123");
    ShowTabOf(box(p, "chkUseDTMF"));
    Click(box(p, "chkUseDTMF"));
    EXPECT_FALSE(box(p, "chkUseDTMF")->isChecked());
    EXPECT_FALSE(edit(p, "txtEmergencySequence")->isEnabled());
    ShowTabOf(edit(p, "txtEmergencySequence"));
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), (QStringList{"An Emergency Sequence has been defined but Emergency Callout is disabled. "
                                         "The sequence will not be transmitted.",
                                         phases}));
    // A numeric field is checked even where it is greyed (no key reaches
    // it: its text is put as a load puts it).
    sink().Reset();
    pick(p, "cboEmergencyCyclingType", "Fixed");
    edit(p, "txtNumCallOuts")->setText("0");
    p->cmdNext_Click();
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 1 and 255"});
    EXPECT_EQ(edit(p, "txtNumCallOuts")->text(), "3");
    // A dedicated channel must be chosen; the one chosen is stored.
    sink().Reset();
    edit(p, "txtEmergencySequence")->clear();
    pick(p, "cboEmergencyChannelType", "Dedicated");
    p->cmdNext_Click();
    EXPECT_EQ(shownTexts(), QStringList{"You must specify a Channel when the Channel Type is set to Dedicated"});
    EXPECT_EQ(tabs->currentIndex(), 0);
    addChannel("1", 5);
    addChannel("NONE", 6);
    addChannel("2", 7);
    addChannel("1", 8);
    pick(p, "cboEmergencyChannelType", "Current");
    pick(p, "cboEmergencyChannelType", "Dedicated");
    EXPECT_EQ(entries(p, "cboEmergencyChannelID"), (QStringList{"NONE", "5", "8"}));
    pick(p, "cboEmergencyChannelID", "8");
    sink().Reset();
    p->cmdNext_Click();
    EXPECT_EQ(g_CurrentNetwork, 2);
    EXPECT_EQ(networks({"EmergencyChannelType", "EmergencyChannel", "CyclingType"}),
              (QStringList{"1|Dedicated|8|Fixed", "2|Current|NONE|Fixed"}));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(EmergencyPage, TheSequenceRulesBySignalling)
{
    addNetwork(1, "EmergencyFlag, CallOutType, TxSignallingType", {1, "Continuous", "GStar"});
    g_CurrentNetwork = 1;
    app::RecordPage* p = openEmergency();
    // A DTMF sequence, whatever the signalling.
    box(p, "chkUseDTMF")->setChecked(true);
    const QString invalid =
        QStringLiteral("The Emergency Sequence contains an invalid character. Valid characters are 0123456789ABCD#*");
    const struct {
        const char* sequence;
        const char* message; // nullptr: accepted
    } dtmf[] = {{"1", "Minimum Emergency DTMF Sequence length is 2 characters"},
                {"1#", nullptr},
                {"A*", nullptr},
                {"1 ", nullptr},
                {"12E", nullptr},
                {"   ", "The Emergency Sequence cannot be blank."}};
    for (const auto& c : dtmf) {
        SCOPED_TRACE(c.sequence);
        sink().Reset();
        // E is no DTMF key: it comes by Ctrl+V only.
        const bool pasted = QString::fromLatin1(c.sequence) == "12E";
        const bool accepted = sequenceAccepted(p, QString::fromLatin1(c.sequence), pasted);
        const QString expected = pasted ? invalid : QString::fromLatin1(c.message);
        EXPECT_EQ(accepted, expected.isEmpty());
        EXPECT_EQ(shownTexts(), expected.isEmpty() ? QStringList{} : QStringList{expected});
        // A refused sequence keeps its text.
        EXPECT_EQ(edit(p, "txtEmergencySequence")->text(), QString::fromLatin1(c.sequence));
    }
    // G-Star: a number from 0 to 16383, refused with its title.
    box(p, "chkUseDTMF")->setChecked(false);
    for (const char* good : {"0", "16383"}) {
        sink().Reset();
        EXPECT_TRUE(sequenceAccepted(p, QString::fromLatin1(good))) << good;
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    }
    for (const char* bad : {"16384", "1.5"}) {
        sink().Reset();
        // (The point is no numeric key: it comes by Ctrl+V.)
        EXPECT_FALSE(sequenceAccepted(p, QString::fromLatin1(bad), QString::fromLatin1(bad).contains('.'))) << bad;
        EXPECT_EQ(shownTexts(), QStringList{"The Emergency Sequence must have a value between 0 and 16383"});
        ASSERT_EQ(sink().shown.size(), 1u);
        EXPECT_EQ(sink().shown[0].title, "Emergency GStar Sequence");
    }
    // The leave check runs the sequence rules on tab 0, also for an empty
    // sequence, which leaving the field lets by.
    sink().Reset();
    QLineEdit* sequence = edit(p, "txtEmergencySequence");
    TypeOver(sequence, "");
    Key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), sequence) << "leaving refused the empty sequence";
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    ShowTabOf(edit(p, "txtNumCallOuts"));
    EXPECT_EQ(Control<QTabWidget>(p, "NetworkTab")->currentIndex(), 1);
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{"The Emergency Sequence cannot be blank."});
    EXPECT_EQ(Control<QTabWidget>(p, "NetworkTab")->currentIndex(), 0);
}

TEST_F(EmergencyPage, ASelcallSequenceTakesGroupDigitsAndKeepsARefusedCharacter)
{
    g_RadioModel = 16;
    addSelcall(4);
    addNetwork(1, "EmergencyFlag, CallOutType, TxSignallingType, TxSignallingID", {1, "Continuous", "Selcall", "4"});
    g_CurrentNetwork = 1;
    app::RecordPage* p = openEmergency();
    QLineEdit* sequence = edit(p, "txtEmergencySequence");
    // The group tone A is written as G.
    sequenceAccepted(p, "1A2");
    EXPECT_EQ(sequence->text(), "1G2");
    // A second V is refused by the key filter: the text stays as it was,
    // with no character code 0 written into it.
    sink().Reset();
    sequenceAccepted(p, "12V3V");
    EXPECT_EQ(sequence->text(), "12V3");
    EXPECT_FALSE(sequence->text().contains(QChar(0)));
    // X is no selcall key: it comes by Ctrl+V.
    sink().Reset();
    EXPECT_FALSE(sequenceAccepted(p, "12X", true));
    EXPECT_EQ(shownTexts(), QStringList{"The Emergency Sequence contains an invalid character. Valid characters are "
                                        "0123456789ABCDEFGV-"});
    // A system without a group tone: the check cannot finish and refuses.
    g_DB->Execute("UPDATE SelcallTable SET GroupTone = ''");
    // A key typed there is reported and dropped (it does not escape the
    // key's handling).
    sink().Reset();
    TypeOver(sequence, "1");
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("txtEmergencySequence_KeyPress")) << shownTexts()[0].toStdString();
    EXPECT_EQ(sequence->text(), "12X") << "the key is dropped";
    sink().Reset();
    EXPECT_FALSE(sequenceAccepted(p, "12", true));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("EmergencySequenceInvalid")) << shownTexts()[0].toStdString();
}

TEST_F(EmergencyPage, CycleTimes)
{
    addNetwork(1, "EmergencyFlag, RxCycleTime", {1, 0});
    g_CurrentNetwork = 1;
    app::RecordPage* p = openEmergency();
    // (The stored Rx 0 is refused as it is left: each box is clicked into.)
    QLineEdit* tx = edit(p, "txtTxCycleTime");
    ClickAndTypeOver(tx, "5");
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), tx) << "the refusal keeps the focus";
    EXPECT_EQ(shownTexts(), QStringList{"Tx Cycling can only be enabled if Rx Cycling is set."});
    EXPECT_EQ(tx->text(), "10");
    sink().Reset();
    TypeOver(tx, "0");
    Key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), tx);
    QLineEdit* rx = edit(p, "txtRxCycleTime");
    ClickAndTypeOver(rx, "07");
    Key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), rx);
    EXPECT_EQ(rx->text(), "7");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

// Stored counts and times each refused: every move to the next network
// refuses the first wrong field in the page's order, with its message, until
// the user has typed a good value into each; Tx cycling with Rx cycling at 0
// is refused by its rule before its range.
TEST_F(EmergencyPage, TheLeaveCheckRefusesTheWrongFieldsOneByOneInOrder)
{
    addNetwork(1,
               "EmergencyFlag, TxSignallingType, CallOutType, CyclingType, NumberCallOuts, CallOutRepeatInterval, "
               "NumberCycles, RxCycleTime, TxCycleTime",
               {1, "MDC1200", "Fixed", "Fixed", 0, 300, 256, 31, 45});
    addNetwork(2);
    addNetwork(3, "EmergencyFlag, TxSignallingType, RxCycleTime, TxCycleTime", {1, "MDC1200", 0, 0});
    g_CurrentNetwork = 1;
    app::RecordPage* p = openEmergency();
    ASSERT_NE(p, nullptr);
    const struct {
        const char* field;
        const char* message;
        const char* typed;
    } refusals[] = {{"txtNumCallOuts", "Please enter a value between 1 and 255", "3"},
                    {"txtEmergencyInterval", "Please enter a value between 5 and 255", "10"},
                    {"txtNumCycles", "Please enter a value between 1 and 255", "255"},
                    {"txtRxCycleTime", "Please enter a value between 1 and 30", "08"},
                    {"txtTxCycleTime", "Please enter a value between 0 and 30", "30"}};
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.field);
        sink().Reset();
        p->cmdNext_Click();
        EXPECT_EQ(g_CurrentNetwork, 1);
        EXPECT_EQ(shownTexts(), QStringList{r.message});
        QLineEdit* e = edit(p, r.field);
        Focus(e);
        e->selectAll();
        e->del();
        Type(r.typed, e);
    }
    sink().Reset();
    p->cmdNext_Click();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(g_CurrentNetwork, 2);
    EXPECT_EQ(networks({"NumberCallOuts", "CallOutRepeatInterval", "NumberCycles", "RxCycleTime", "TxCycleTime"})
                  .at(0),
              "1|3|10|255|8|30");

    // Rx cycling at 0 (as stored): Tx cycling's own rule speaks first.
    p->cmdNext_Click();
    ASSERT_EQ(g_CurrentNetwork, 3);
    ASSERT_EQ(edit(p, "txtRxCycleTime")->text(), "0");
    QLineEdit* tx = edit(p, "txtTxCycleTime");
    Focus(tx);
    tx->selectAll();
    tx->del();
    Type("45", tx);
    Focus(edit(p, "txtNumCycles"));
    EXPECT_EQ(shownTexts(), QStringList{"Tx Cycling can only be enabled if Rx Cycling is set."});
    EXPECT_EQ(tx->text(), "0");
}

TEST_F(EmergencyPage, ALeaveCheckThatCannotFinishKeepsTheNetworkAndRevertRestoresTheTable)
{
    addNetwork(1, "EmergencyFlag", {1});
    addNetwork(2, "RxSignallingType", {"Selcall"});
    g_CurrentNetwork = 1;
    app::RecordPage* p = openEmergency();
    g_DB->Execute("CREATE TRIGGER refuse BEFORE UPDATE ON NetworkTable BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    addChannel("1", 5);
    pick(p, "cboEmergencyChannelType", "Dedicated");
    pick(p, "cboEmergencyChannelID", "5");
    p->cmdNext_Click();
    EXPECT_EQ(g_CurrentNetwork, 1);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("ValidateEmergencySysBeforeLeaving")) << shownTexts()[0].toStdString();
    g_DB->Execute("DROP TRIGGER refuse");

    // A passed leave check is the revert point; the revert restores every
    // column, the networks page's too.
    sink().Reset();
    p->cmdNext_Click();
    ASSERT_EQ(g_CurrentNetwork, 2);
    g_DB->Execute("UPDATE NetworkTable SET RxSignallingType = 'NONE'");
    box(p, "chkEmergencyEnabled")->setChecked(true);
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(networks({"EmergencyFlag", "RxSignallingType", "EmergencyChannel"}),
              (QStringList{"1|1|NONE|5", "2|0|Selcall|NONE"}));
    EXPECT_EQ(g_CurrentNetwork, 1);
    EXPECT_TRUE(g_NetworkIdents[1] && g_NetworkIdents[2]);
}

} // namespace
