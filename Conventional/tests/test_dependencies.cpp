// The cross-page rules before a save or a programming run: for each rule
// group a configuration that breaks it, with the message, question, repair
// and page the rule gives, and one that passes; the single way to True.
#include "test_recorditems.h"

#include "pagefunc/PageDispatch.h"
#include "data/UserMenu.h"
#include "nls/NLS.h"
#include "validation/Dependencies.h"

#include <QCoreApplication>
#include <QEvent>

#include <QTabWidget>

#include <functional>

using namespace mavek;

namespace {

// A page that tells when it was loaded (the number of boxes shown by then)
// and declares a tab strip and rows where the rules reach for them.
class RulePage : public PageForm {
public:
    // Pages that a rule opens at a certain tab get a strip of four, page 16 gets a grid that can
    // take the focus, and the others get neither. The strip starts on tab 3, so an outcome of 0, 1
    // or 2 shows that the rule moved it.
    explicit RulePage(int32_t page) : PageForm(page)
    {
        if (page == 5 || page == 11 || page == 18 || page == 25 || page == 27) {
            tabs = new QTabWidget(this);
            for (int i = 0; i < 4; ++i)
                tabs->addTab(new QWidget(tabs), QString::number(i));
            tabs->setCurrentIndex(3);
        }
        if (page == 16) {
            grid = new QWidget(this);
            grid->setFocusPolicy(Qt::StrongFocus);
        }
    }
    QTabWidget* TabStrip() const override { return tabs; }
    QWidget* RowsControl() const override { return grid; }
    void CloseForm() override { Unload(); }
    void ValidateForm() override {}
    void RevertForm() override {}

    QTabWidget* tabs = nullptr;
    QWidget* grid = nullptr;
    // Static because the window is created by the registered factory while ValidateDependencies
    // runs, so the test holds no pointer to it beforehand. check() resets both before each run; if
    // several pages load, the last one is kept.
    static inline int boxesAtLoad = -1;
    static inline int32_t loadedPage = 0;

protected:
    // The number of boxes at this moment gives the order of message and page: 0 means the page
    // opened first, more than 0 that a message had been shown before it.
    void Form_Load() override
    {
        boxesAtLoad = static_cast<int>(kvtest::Sink().shown.size());
        loadedPage = PageNumber();
    }
};

// SetUp registers these pages, check() closes them between runs and TearDown unregisters them. A
// page that a rule opens but that is not listed here has no RulePage, so loadedPage would stay 0
// for it.
constexpr int32_t kRulePages[] = {2, 5, 7, 10, 11, 16, 18, 21, 24, 25, 27};

// Each test starts from a configuration that passes every rule and then spoils or extends it.
// check() runs the rules once and condenses what the user would have seen into an Outcome;
// expectRefusals and expectPasses compare that Outcome with what is wanted.
class Dependencies : public mavektest::RecordItemsTest {
protected:
    void SetUp() override
    {
        RecordItemsTest::SetUp();
        UseDefaultRadio();
        LoadDefaultUserDefinedMenu();
        // The factory captures the page number by value, since it runs long after this loop
        // variable is gone.
        for (int32_t p : kRulePages)
            RegisterPage(p, [p] { return new RulePage(p); });
        passingConfiguration();
    }
    void TearDown() override
    {
        // The pages may be gone already, as one test unregisters them itself, so UnregisterPage
        // has to accept a page that is not registered.
        for (int32_t p : kRulePages)
            UnregisterPage(p);
        // Objects given to deleteLater wait for an event loop, which these tests do not run.
        // Sending the pending deletions here destroys them while the base fixture still stands, so
        // its TearDown comes last.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_DebugMode = false;
        g_CurrentPage = 1;
        RecordItemsTest::TearDown();
    }

    // A KV4720 with one named channel, nothing on its function keys and
    // scanning after PTT on: every rule passes.
    static void passingConfiguration()
    {
        SetStaticData("cboRadioModel", "4720");
        SetStaticData("chkScanAfterPTT", "1");
        AddRow(g_rsChannel, Channel(1, "CH1"));
        InitAllIdentArrays();
    }

    // The defaults are what a run without message and without page leaves, apart from result. A
    // tab of -1 means that no page was opened or that the page has no tab strip.
    struct Outcome {
        bool result = false;
        QStringList texts;
        int32_t page = 0; // the page opened, 0 none
        int tab = -1;     // the tab of its tabbed control
        bool messageFirst = false;
        bool gridFocused = false; // the address-book grid has the focus
    };

    // Runs the rules once on the current data and reports what happened. It changes no
    // configuration itself, so a test can call it again after altering a setting; repairs made by
    // the rules do stay in the data.
    Outcome check()
    {
        // loadedPage is set in Form_Load alone, so a run has to begin with no page window left
        // from the one before. The windows are closed first, and the deferred deletions are then
        // carried out before the statics are reset.
        for (int32_t p : kRulePages)
            if (PageForm* w = ExistingPageWindow(p))
                w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RulePage::boxesAtLoad = -1;
        RulePage::loadedPage = 0;
        // The list of shown boxes is emptied, but not the answers: a test pushes the answers to
        // expected questions before it calls check().
        sink().shown.clear();
        Outcome o;
        o.result = ValidateDependencies();
        o.texts = shownTexts();
        o.page = RulePage::loadedPage;
        // The static_cast below holds because the factories registered in SetUp create nothing but
        // RulePage windows for these pages.
        if (o.page)
            if (auto* page = static_cast<RulePage*>(ExistingPageWindow(o.page))) {
                if (page->tabs)
                    o.tab = page->tabs->currentIndex();
                // focusWidget() names the child that last received setFocus within the page, even
                // if the window is not active. The result therefore does not depend on whether the
                // test run may take the keyboard focus.
                o.gridFocused = page->grid && page->focusWidget() == page->grid;
            }
        // boxesAtLoad is still -1 when no page was loaded, so this is false both for no page and
        // for a page that opened before its message.
        o.messageFirst = RulePage::boxesAtLoad > 0;
        return o;
    }

    // Puts an action on a function key. The setting stores the action's number as text, and
    // ReturnFuncKeyValue finds that number from the caption, so tests name actions as the user
    // sees them. The caption goes through NLSFmt first.
    static void key(const char* setting, const char* action)
    {
        SetStaticData(setting, QString::number(ReturnFuncKeyValue(NLSFmt(action))));
    }
    // Adds an address book entry. Every column is text: "NONE" stands for no channel, status or
    // number, type "0" is an entry without type and type "2" is Selcall.
    static void entry(const QString& name, const QString& channel, const QString& status, const QString& type,
                      const QString& number)
    {
        AddRow(g_rsAlphaSymbols, {{"AlphaName", name},
                                  {"AlphaNewChannel", channel},
                                  {"AlphaNewStatus", status},
                                  {"AlphaType", type},
                                  {"AlphaNumber", number}});
    }
    // Adds a scan group and fills all 16 member columns, leaving those past the end of the list
    // empty. The columns count from 1 and the list from 0: {"1", "", "1", "99"} puts 99 in
    // ScanGroupMem4 and leaves ScanGroupMem2 empty. An entry after the sixteenth would be dropped.
    static void scanGroup(int id, const QStringList& members)
    {
        QVariantMap row{{"ScanGroupID", id}, {"ScanGroupName", "G"}};
        for (int k = 1; k <= 16; ++k)
            row[QStringLiteral("ScanGroupMem%1").arg(k)] = k <= members.size() ? members[k - 1] : QString();
        AddRow(g_rsScanGroup, row);
        InitAllIdentArrays();
    }
    // Adds the channel the shared helper builds for this ident, with the given fields replaced or
    // added. An ident in the changes wins over the id argument, as in channel(2, {{"ChanID",
    // "?"}}).
    static void channel(int id, const QVariantMap& changes)
    {
        QVariantMap row = Channel(id, QStringLiteral("CH%1").arg(id));
        for (auto it = changes.begin(); it != changes.end(); ++it)
            row[it.key()] = it.value();
        AddRow(g_rsChannel, row);
        InitAllIdentArrays();
    }
    // Without further fields this is a network with emergency enabled but not active, since it has
    // no signalling type. Such a network needs no emergency channel, yet once a channel uses it,
    // it satisfies the function key actions that ask for a network with emergency.
    static void network(int id, const QVariantMap& fields)
    {
        QVariantMap row{{"NetworkID", id}, {"EmergencyFlag", 1}, {"TxSignallingType", "NONE"},
                        {"EmergencySequence", "NONE"}, {"CallOutType", "Disabled"}, {"EmergencyChannel", "NONE"}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            row[it.key()] = it.value();
        AddRow(g_rsNetwork, row);
    }
    // Ticks or clears an entry with an UPDATE on the table itself, leaving the record set
    // g_rsUserDefinedMenu where it is. The entry must exist already; for an unknown key the
    // statement changes nothing.
    static void menuChecked(const char* menuKey, bool checked)
    {
        g_DB->Execute("UPDATE UserDefinedMenu SET Checked = ? WHERE MenuKey = ?", {checked ? 1 : 0, QString::fromLatin1(menuKey)});
    }

    // One refused configuration and its expected outcome. messageFirst is compared for cases that
    // name a page, as it says nothing without one; gridFocused is compared for every case, so its
    // default of false is a claim too.
    struct Case {
        const char* what;
        std::function<void()> setUp;
        QStringList texts;
        int32_t page;
        int tab;
        bool messageFirst = false;
        bool gridFocused = false;
    };
    // Each case on a fresh passing configuration: refused with exactly its
    // message, page and tab.
    void expectRefusals(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            // The tables, the menu and the globals that cases change are put back before each
            // case, not after it. A case that changes another global needs a reset here, or it
            // leaks into the next. The globals of the last case also stay set for whatever the
            // test does after the table.
            DeleteTempTables();
            LoadDefaultUserDefinedMenu();
            g_SelcallEnabled = false;
            g_ScanGroupsRead = false;
            g_RadioModel = 16;
            g_Bandwidth = 2;
            passingConfiguration();
            c.setUp();
            const Outcome o = check();
            EXPECT_FALSE(o.result) << c.what;
            EXPECT_EQ(o.texts, c.texts) << c.what;
            EXPECT_EQ(o.page, c.page) << c.what;
            EXPECT_EQ(o.tab, c.tab) << c.what;
            if (c.page) {
                EXPECT_EQ(o.messageFirst, c.messageFirst) << c.what;
            }
            EXPECT_EQ(o.gridFocused, c.gridFocused) << c.what;
        }
    }
    // Asks for silence as well as for True: no box, no question and no page. A repair the rules
    // make without telling the user does not fail it. On failure the shown texts are printed,
    // which names the rule that refused.
    void expectPasses(const char* what)
    {
        const Outcome o = check();
        EXPECT_TRUE(o.result) << what << ": " << o.texts.join('\n').toStdString();
        EXPECT_TRUE(o.texts.isEmpty()) << what << ": " << o.texts.join('\n').toStdString();
        EXPECT_EQ(o.page, 0) << what;
    }
};

TEST_F(Dependencies, APassingConfigurationIsTheOnlyWayToTrue)
{
    // Every rule passes but the very last: no earlier rule answers True.
    SetStaticData("chkHiddenChannels", "1");
    // With hidden channels on, membership in scan group 400 hides channel 1, and Channel Selection
    // 2 points at it. This is the last rule to run, so reaching its message shows that all earlier
    // ones let the configuration through without ending the check.
    scanGroup(400, {"1"});
    key("cboFuncKey3Long", "Channel Selection 2");
    SetStaticData("txtChannelSelection2", "1");
    const Outcome last = check();
    EXPECT_FALSE(last.result);
    EXPECT_EQ(last.texts,
              QStringList{"Function Key Action 'Select Channel 2 is set to a hidden channel. Please use another ID"});
    EXPECT_EQ(last.page, 5);
    // 400 is the scan group itself and not one of its members, so it is not hidden and may be
    // selected.
    SetStaticData("txtChannelSelection2", "400");
    expectPasses("the last rule mended");

    DeleteTempTables();
    passingConfiguration();
    expectPasses("the passing configuration");
    EXPECT_TRUE(g_rsChannel->Eof()); // the ident rule walks the shared record set to its end
    // The rules refuse without a page the program does not have.
    for (int32_t p : kRulePages)
        UnregisterPage(p);
    // A fresh fault for the run without pages: the refusal and its message must be the same as
    // with page 10 present, and only the page number falls back to 0.
    AddRow(g_rsBirdieChannel, {{"BirdieChannelID", 99}});
    const Outcome o = check();
    EXPECT_FALSE(o.result);
    EXPECT_EQ(o.texts, QStringList{"The Channel ID of '99' is invalid."});
    EXPECT_EQ(o.page, 0);
}

TEST_F(Dependencies, ChannelsAndTheReservedIdent)
{
    // In the first case the tables are emptied again, which removes the channel
    // passingConfiguration added, and a bad birdie is put in besides. Just one text is expected,
    // so the missing channel ends the check before the birdie is looked at.
    expectRefusals({
        {"no channel, whatever else is wrong",
         [] {
             DeleteTempTables();
             AddRow(g_rsBirdieChannel, {{"BirdieChannelID", 99}});
         },
         {"At least one channel must be programmed."}, 0, -1},
        {"channel 510 on the model the specification page stored",
         [] {
             SetStaticData("cboRadioModel", "4710");
             g_RadioModel = 16; // not the model read
             channel(510, {});
         },
         {"Channel ID 510 cannot be used for a 4710 radio.  Please use another ID."}, 0, -1},
        {"scan group 510", [] { scanGroup(510, {"1"}); },
         {"Scan Group ID 510 cannot be used for a 4720 radio.  Please use another ID."}, 0, -1},
    });
    // A model that does not reserve it.
    DeleteTempTables();
    passingConfiguration();
    // Set after passingConfiguration, which writes 4720. The rule reads this setting and not
    // g_RadioModel, as the 4710 case above shows by leaving the global at another value.
    SetStaticData("cboRadioModel", "4730");
    AddRow(g_rsChannel, Channel(510, "CH510"));
    expectPasses("channel 510 on a 4730");
}

TEST_F(Dependencies, AddressBook)
{
    // The entries are tested in steps, and a case has to satisfy the earlier ones to reach its
    // own. The two selcall number cases therefore switch selcall on first; otherwise type "2"
    // would already be refused as it is in the case before them.
    expectRefusals({
        {"One Touch without entries", [] { key("cboFuncKey2Long", "One Touch"); },
         {"One Touch has been selected on a function key, but no address book entries have been defined."}, 16, -1},
        {"a New Status no status has",
         [] {
             SetStaticData("txtDataControlStatus", "5");
             entry("BOB", "NONE", "7", "0", "NONE");
         },
         {"The New Status value for Address Book Number 'BOB' is invalid."}, 16, -1},
        {"a New Channel no channel or scan group has", [] { entry("BOB", "99", "NONE", "0", "NONE"); },
         {"The New Channel value of '99' is invalid for Address Book Number 'BOB'."}, 16, -1, false, true},
        {"Type Selcall with selcall off", [] { entry("BOB", "NONE", "NONE", "2", "123"); },
         {"A Type value of 'Selcall' is invalid for Address Book entry 'BOB'."}, 16, -1},
        {"a selcall number whose channel has no selcall network",
         [] {
             g_SelcallEnabled = true;
             entry("BOB", "1", "NONE", "2", "123");
         },
         {"Invalid Address Book entry for 'BOB':\r\rTo enter a Selcall Number the New Channel must have a Network "
          "with a Selcall System associated with it."},
         16, -1, true},
        {"a selcall number whose New Channel is a scan group",
         [] {
             g_SelcallEnabled = true;
             scanGroup(400, {"1"});
             entry("BOB", "400", "NONE", "2", "123");
         },
         {"The New Channel for Address Book entry 'BOB' does not have a valid Selcall Network associated with it."},
         16, -1, true, true},
        {"hidden channels and a New Channel in a scan group",
         [] {
             SetStaticData("chkHiddenChannels", "1");
             // Every member must exist, or the lookup of the New Channel or the scan group rule
             // could refuse for another reason. Channel 12 is the fifth member of the third group,
             // so the search has to go past the first group and the first member to find it.
             for (int id = 2; id <= 12; ++id)
                 channel(id, {});
             scanGroup(400, {"2"});
             scanGroup(401, {"3"});
             scanGroup(402, {"4", "5", "6", "7", "12"});
             entry("BOB", "12", "NONE", "1", "123");
         },
         {"The New Channel ID of  '12'  is invalid, because Hidden Channels is enabled and the New Channel ID is a "
          "member of a Scan Group."},
         16, -1},
    });

    // Passing: statuses in use, a scan-group ident as New Channel, "none" in
    // any case, hidden channels off.
    DeleteTempTables();
    passingConfiguration();
    // A status counts as known when a control status holds it, as 5 does here, or when a status
    // label has it, as 7 does in the next line. ANN uses the label and BOB the control status.
    SetStaticData("txtDataControlStatus", "5");
    AddRow(g_rsStatusLabels, {{"StatusDigits", "7"}, {"StatusLabel", "S"}});
    scanGroup(400, {"1"});
    entry("ANN", "400", "7", "1", "123");
    entry("BOB", "1", "5", "1", "123");
    entry("CID", "none", "None", "1", "123");
    key("cboFuncKey2Long", "One Touch");
    expectPasses("entries pointing at what exists");
}

TEST_F(Dependencies, ASelcallNumberHasTheLengthOfABurst)
{
    g_SelcallEnabled = true;
    // The expected length is found by following idents: entry to channel 2, its Network_ID 1, that
    // network's TxSignallingID 3, and this row. RRRRR-CCC has bursts of 5 and 3, so 12345 and 123
    // fit, while the four digits of 1234 match neither.
    AddRow(g_rsSelcall, {{"SelcallID", 3}, {"TxFormat", "RRRRR-CCC"}, {"TxFormatRBurstLength", 5},
                         {"TxFormatCBurstLength", 3}});
    // Emergency is off here to keep the emergency channel rules out of a test about number
    // lengths.
    network(1, {{"EmergencyFlag", 0}, {"TxSignallingType", "Selcall"}, {"TxSignallingID", "3"}});
    channel(2, {{"Network_ID", "1"}});
    entry("ANN", "2", "NONE", "2", "12345");
    entry("BOB", "2", "NONE", "2", "123");
    expectPasses("numbers of the R and the C burst's length");
    entry("CID", "2", "NONE", "2", "1234");
    const Outcome o = check();
    EXPECT_FALSE(o.result);
    EXPECT_EQ(o.texts, QStringList{"Invalid Address Book entry for 'CID':\r\rThe Address Book Number does not match "
                                   "either the 'R' or 'C' bursts in the New Channel associated Selcall system "
                                   "(RRRRR-CCC)."});
    EXPECT_EQ(o.page, 16);
    EXPECT_TRUE(o.messageFirst);
}

TEST_F(Dependencies, ANumberOnAnEntryWithoutTypeIsDroppedAndStaysDroppedWhenALaterRuleRefuses)
{
    entry("ANN", "NONE", "NONE", "0", "555");
    entry("BOB", "NONE", "NONE", "0", "NONE");
    // The birdie rule runs after the address book rule, so it refuses when ANN's number has been
    // replaced already.
    AddRow(g_rsBirdieChannel, {{"BirdieChannelID", 99}});
    const Outcome o = check();
    EXPECT_FALSE(o.result);
    EXPECT_EQ(o.texts, QStringList{"The Channel ID of '99' is invalid."});
    EXPECT_EQ(o.page, 10);
    // The first row is ANN: 555 has become NONE although the check as a whole refused. The
    // transaction level of 0 shows that the repair was finished and not left open for the caller.
    EXPECT_EQ(RowsOf("SELECT AlphaNumber FROM AlphaSymbolsTable")[0]["AlphaNumber"], "NONE");
    EXPECT_EQ(g_DB->TransactionLevel(), 0);
}

TEST_F(Dependencies, TheNumberRepairIsWrittenWholeOrNotAtAll)
{
    entry("ANN", "NONE", "NONE", "0", "555");
    entry("BOB", "NONE", "NONE", "0", "556");
    // The trigger makes the update of BOB fail, the second of two numbers to be dropped.
    // RAISE(ABORT) undoes just the statement that failed, so had ANN been written by a statement
    // of its own, a rollback would be needed to bring 555 back.
    g_DB->Execute("CREATE TRIGGER keepBob BEFORE UPDATE ON AlphaSymbolsTable WHEN old.AlphaName = 'BOB' "
                  "BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    const Outcome o = check();
    // Dropped before the checks, because a failing ASSERT_EQ leaves the test at once and would
    // skip it.
    g_DB->Execute("DROP TRIGGER keepBob;");
    EXPECT_FALSE(o.result);
    ASSERT_EQ(o.texts.size(), 1);
    // The start of the text comes from the database error, so the test compares just the end,
    // which names the routine that reported it.
    EXPECT_TRUE(o.texts[0].endsWith("[Validate Dependencies]")) << o.texts[0].toStdString();
    EXPECT_EQ(o.page, 0);
    QStringList numbers;
    for (const QVariantMap& row : RowsOf("SELECT AlphaNumber FROM AlphaSymbolsTable"))
        numbers << row["AlphaNumber"].toString();
    EXPECT_EQ(numbers, (QStringList{"555", "556"}));
    EXPECT_EQ(g_DB->TransactionLevel(), 0);
}

TEST_F(Dependencies, BirdiesScanGroupsAndTheBackgroundScanGroup)
{
    // Member 15 of the background scan group is refused here, while the passing part below puts
    // the same bad ident in member 16 and gets through. Together they fix 15 as the last member
    // that is read.
    expectRefusals({
        {"a birdie of a deleted channel", [] { AddRow(g_rsBirdieChannel, {{"BirdieChannelID", 99}}); },
         {"The Channel ID of '99' is invalid."}, 10, -1},
        {"a scan group's fourth member deleted", [] { scanGroup(400, {"1", "", "1", "99"}); },
         {"The Scan Group Member with Channel ID of '99' is invalid."}, 11, 1},
        {"a background member deleted",
         [] {
             g_ScanGroupsRead = true;
             SetStaticData("txtMember1", "1");
             SetStaticData("txtMember15", "99");
         },
         {"The Background Scan Group Member with Channel ID of '99' is invalid."}, 11, 2},
        {"background scan selected without a background scan group", [] { SetStaticData("chkRoamsweepIS", "1"); },
         {"There must be at least two background scan  group 'Member Channels' defined before 'Background Scan' can "
          "be selected."},
         11, 2},
    });
    DeleteTempTables();
    passingConfiguration();
    AddRow(g_rsBirdieChannel, {{"BirdieChannelID", 1}});
    // An empty member is skipped wherever it stands, here before a used one. In the next group the
    // member is 400, so the ident of another scan group counts as a valid reference.
    scanGroup(400, {"", "1"});
    scanGroup(401, {"400"}); // another scan group's ident
    g_ScanGroupsRead = true;
    SetStaticData("txtMember1", "1");
    SetStaticData("txtMember16", "99"); // never read
    SetStaticData("chkRoamsweepIS", "1");
    expectPasses("references to what exists");
}

TEST_F(Dependencies, NetworkEmergencyChannelsAndTheSelcallDefaultMode)
{
    // The emergency channel has to exist, belong to a network with emergency enabled, have its
    // power on and have a transmit frequency. The cases break one of these at a time. The first
    // two lead to the network page and the next two to the channel page.
    expectRefusals({
        {"an active network naming a channel no channel has",
         [] { network(1, {{"TxSignallingType", "MDC1200"}, {"EmergencyChannel", "99"}}); },
         {"Channel ID 99 is defined as a MDC1200 Emergency Channel for Network 1 but it is invalid. Assign a valid "
          "Channel ID or disable the Emergency Channel"},
         27, 3},
        {"the emergency channel on a network without emergency",
         [] {
             network(1, {{"TxSignallingType", "GStar"}, {"EmergencyChannel", "2"}});
             // Channel 2 exists, but it is assigned to network 2, whose emergency is off; this
             // alone makes it invalid as the emergency channel of network 1.
             network(2, {{"EmergencyFlag", 0}});
             channel(2, {{"Network_ID", "2"}});
         },
         {"Channel ID 2 is defined as a GStar Emergency Channel for Network 1 but it is invalid. Assign a valid "
          "Channel ID or disable the Emergency Channel"},
         27, 3},
        {"the emergency channel switched off",
         [] {
             network(1, {{"TxSignallingType", "MDC1200"}, {"EmergencyChannel", "2"}});
             channel(2, {{"Network_ID", "1"}, {"TxPowerLevel", "0"}});
         },
         {"Channel ID 2 is defined as a MDC1200 Emergency Channel for Network 1 but it has a Power Level set to "
          "'OFF'. Assign a valid Power Level or disable the Emergency Channel"},
         7, -1},
        {"the emergency channel without a transmit frequency",
         [] {
             network(1, {{"TxSignallingType", "MDC1200"}, {"EmergencyChannel", "2"}});
             channel(2, {{"Network_ID", "1"}, {"TxFreq", "0"}});
         },
         {"Emergency Channel ID 2 does not have a valid TX Frequency"}, 7, -1},
        {"a channel's network ident is looked up as a value",
         [] {
             network(1, {{"TxSignallingType", "MDC1200"}, {"EmergencyChannel", "2"}});
             // Pasted into the text of a query, this ident would select network 1, and the channel
             // would be accepted. Taken as a value it equals no NetworkID, so the outcome is that
             // of a channel without a valid network.
             channel(2, {{"Network_ID", "0 OR NetworkID = 1"}});
         },
         {"Channel ID 2 is defined as a MDC1200 Emergency Channel for Network 1 but it is invalid. Assign a valid "
          "Channel ID or disable the Emergency Channel"},
         27, 3},
        {"default mode Selcall without a variable Tx call",
         [] {
             SetStaticData("cboDefaultMode", "Selcall");
             AddRow(g_rsSelcall, {{"SelcallID", 1}, {"VCSTxCall", "NONE"}});
             network(1, {{"TxSignallingType", "Selcall"}});
         },
         {"There must be at least 1 Selcall System with a Variable Tx Call Sequence defined if Default Mode is set "
          "to Selcall"},
         2, -1},
    });

    // Passing: emergency on but not active needs no channel; a network
    // without emergency is not looked at; one variable call serves all.
    DeleteTempTables();
    passingConfiguration();
    SetStaticData("cboDefaultMode", "Selcall");
    network(1, {{"TxSignallingType", "NONE"}, {"EmergencyChannel", "99"}});
    network(2, {{"EmergencyFlag", 0}, {"TxSignallingType", "Selcall"}});
    // A null flag counts as no emergency. The missing channel 98 is therefore not looked at,
    // though the signalling type is set.
    network(3, {{"EmergencyFlag", QVariant()}, {"TxSignallingType", "MDC1200"}, {"EmergencyChannel", "98"}});
    expectPasses("no active emergency");
    // The system without a variable call would be refused alone, as in the last case above; the
    // second system with 1234 is enough for Default Mode Selcall.
    AddRow(g_rsSelcall, {{"SelcallID", 1}, {"VCSTxCall", "NONE"}});
    AddRow(g_rsSelcall, {{"SelcallID", 2}, {"VCSTxCall", "1234"}});
    network(4, {{"TxSignallingType", "Selcall"}});
    network(5, {{"TxSignallingType", "MDC1200"}, {"EmergencyChannel", "2"}});
    // Network 5 names channel 2 as its emergency channel, so the channel has to point back to a
    // network with emergency enabled, here to network 5 itself.
    channel(2, {{"Network_ID", "5"}});
    expectPasses("a valid emergency channel and a variable call");
}

TEST_F(Dependencies, NetworksEmergencyOnTheCurrentChannelAsk)
{
    // A network whose selcall emergency is active with no emergency channel named, which the
    // message calls 'Current'. Emergency may then go out on whichever channel is in use, so the
    // rule looks at all channels assigned to the network.
    const auto current = [](int id) {
        network(id, {{"TxSignallingType", "Selcall"}, {"EmergencySequence", "123"}, {"CallOutType", "Enabled"}});
    };
    current(1);
    current(2);
    // Network 1 has a channel without power and another without frequency, network 2 just one
    // without frequency. Two questions are expected and not three: once the power question for
    // network 1 is answered, its frequency question is left out.
    channel(2, {{"Network_ID", "1"}, {"TxPowerLevel", "0"}});
    channel(3, {{"Network_ID", "1"}, {"TxFreq", "0"}});
    channel(4, {{"Network_ID", "2"}, {"TxFreq", "0"}});
    const QString power = "A Channel with its Power level set to 'OFF' is assigned to Network 1 whose Emergency Channel "
                          "is set to 'Current'. Do you wish to continue?";
    const QString frequency = "A Channel with an invalid TX Frequency is assigned to Network 2 whose Emergency "
                              "Channel is set to 'Current'. Do you wish to continue?";

    // Only the power question for network 1, then network 2's.
    sink().Push(plat::Answer::Yes);
    sink().Push(plat::Answer::Yes);
    Outcome o = check();
    EXPECT_TRUE(o.result);
    EXPECT_EQ(o.texts, (QStringList{power, frequency}));
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Confirmation);
    EXPECT_EQ(o.page, 0);

    // The same data with the second question declined. Yes carries the check on to the next
    // network, and No ends it with False and opens the channel page after the question.
    sink().Push(plat::Answer::Yes);
    sink().Push(plat::Answer::No);
    o = check();
    EXPECT_FALSE(o.result);
    EXPECT_EQ(o.texts, (QStringList{power, frequency}));
    EXPECT_EQ(o.page, 7);
    EXPECT_TRUE(o.messageFirst);
}

TEST_F(Dependencies, ChannelRows)
{
    // The spaces in the second case show that a name is trimmed before it is tested for blank. In
    // the last case channel and network are both wrong, and the network's message is the one
    // expected.
    expectRefusals({
        {"an unassigned ident", [] { channel(2, {{"ChanID", "?"}}); }, {"The Channel ID of '?' is invalid."}, 7, -1},
        {"a blank name on a 3908",
         [] {
             g_RadioModel = 5;
             channel(2, {{"ChanName", "   "}});
         },
         {"The Channel name can not be blank for this model of radio."}, 7, -1},
        {"narrow deviation on a wide-band radio",
         [] {
             g_Bandwidth = 1;
             channel(2, {{"TxDeviation", "3"}});
         },
         {"A Tx Deviation value of Narrow can not be programmed to a Wide Band radio."}, 7, -1, true},
        {"the network rules come first",
         [] {
             channel(2, {{"ChanID", "?"}});
             network(1, {{"TxSignallingType", "MDC1200"}, {"EmergencyChannel", "99"}});
         },
         {"Channel ID 99 is defined as a MDC1200 Emergency Channel for Network 1 but it is invalid. Assign a valid "
          "Channel ID or disable the Emergency Channel"},
         27, 3},
    });
    DeleteTempTables();
    passingConfiguration();
    // Both values were refused above and pass here because of the globals: model 14 allows a blank
    // name, and g_Bandwidth is 2 again since the last case, where 1 refused deviation 3.
    g_RadioModel = 14;
    channel(2, {{"ChanName", ""}, {"TxDeviation", "3"}});
    expectPasses("a blank name on a 4710, narrow on a universal-band radio");
}

TEST_F(Dependencies, SelcallStatuses)
{
    // Adds a selcall system with the lengths of its sent and received status bursts. The longest
    // burst sets the highest status: none gives 0, one digit gives 15 and two digits give 99.
    const auto system = [](int id, int txStatus, int rxStatus) {
        AddRow(g_rsSelcall, {{"SelcallID", id}, {"TxFormatSBurstLength", txStatus}, {"RxFormatSBurstLength", rxStatus}});
    };
    expectRefusals({
        {"no selcall system: any status above 0",
         [] {
             g_SelcallEnabled = true;
             SetStaticData("txtPriorityCallControlStatus", "1");
         },
         {"Priority Call Control Status is invalid. The maximum value it can be is 0"}, 18, 3},
        {"one-digit status bursts",
         [&system] {
             g_SelcallEnabled = true;
             system(1, 1, 1);
             SetStaticData("txtAcitvateStunControlStatus", "16");
         },
         {"Acitvate Stun Control Status is invalid. The maximum value it can be is 15"}, 18, 3},
        {"mixed status bursts",
         [&system] {
             g_SelcallEnabled = true;
             system(1, 1, 1);
             // The second system sends two digits, which lifts the limit to 99 for all statuses.
             // The 16 that a single one-digit system refuses now passes, and 100 is the first
             // value above the limit.
             system(2, 2, 1);
             SetStaticData("txtPriorityCallControlStatus", "16");
             SetStaticData("txtDataControlStatus", "100");
         },
         {"Data Control Status is invalid. The maximum value it can be is 99"}, 18, 3},
        {"the diversion status on the features page",
         [&system] {
             g_SelcallEnabled = true;
             system(1, 1, 1);
             SetStaticData("txtDiversionStatus", "20");
         },
         {"Diversion Status is invalid. The maximum value it can be is 15"}, 21, -1},
        {"a status label too large",
         [&system] {
             g_SelcallEnabled = true;
             system(1, 1, 1);
             // The label NONE is passed over, so the refusal comes from the second label.
             AddRow(g_rsStatusLabels, {{"StatusDigits", "NONE"}, {"StatusLabel", "A"}});
             AddRow(g_rsStatusLabels, {{"StatusDigits", "16"}, {"StatusLabel", "B"}});
         },
         {"Status Digit is invalid. The maximum value it can be is 15"}, 18, 1},
    });

    // The repairs stay when a status label is then refused.
    DeleteTempTables();
    passingConfiguration();
    g_SelcallEnabled = true;
    // This system receives no status, so call diversion cannot work and is switched off. That
    // repair and the filling in of the missing statuses happen before the labels are tested, which
    // is why they are found in the data after a refusal.
    system(1, 1, 0);
    SetStaticData("chkCallDiversion", "1");
    AddRow(g_rsStatusLabels, {{"StatusDigits", "16"}, {"StatusLabel", "B"}});
    const Outcome refused = check();
    EXPECT_FALSE(refused.result);
    EXPECT_EQ(refused.texts, QStringList{"Status Digit is invalid. The maximum value it can be is 15"});
    EXPECT_EQ(GetStaticData("chkCallDiversion"), "0");
    EXPECT_EQ(GetStaticData("txtDiversionStatus"), "NONE");
    EXPECT_EQ(GetStaticData("txtPriorityCallControlStatus"), "NONE");
    EXPECT_EQ(g_DB->TransactionLevel(), 0);

    // With selcall off nothing is tested or repaired.
    g_SelcallEnabled = false;
    DeleteTempTables();
    passingConfiguration();
    SetStaticData("txtPriorityCallControlStatus", "50");
    SetStaticData("chkCallDiversion", "1");
    expectPasses("selcall off");
    EXPECT_EQ(GetStaticData("chkCallDiversion"), "1");
    // X is what GetStaticData returns for this status, which has not been set since the tables
    // were cleared. With selcall on it would have been replaced by NONE.
    EXPECT_EQ(GetStaticData("txtDataControlStatus"), "X");

    // Selcall on: diversion without a received status is switched off and a
    // missing status becomes NONE, silently.
    g_SelcallEnabled = true;
    // The settings of the part before are still in place: priority status 50 fits within the 99 of
    // a two-digit burst, and diversion is still on. The received length of 0 then takes diversion
    // away, together with its channel and status.
    system(1, 2, 0);
    SetStaticData("txtDiversionChannnel", "1");
    SetStaticData("txtDiversionStatus", "3");
    expectPasses("statuses within two digits");
    EXPECT_EQ(GetStaticData("chkCallDiversion"), "0");
    EXPECT_EQ(GetStaticData("txtDiversionChannnel"), "NONE");
    EXPECT_EQ(GetStaticData("txtDiversionStatus"), "NONE");
    EXPECT_EQ(GetStaticData("txtDataControlStatus"), "NONE");
    EXPECT_EQ(g_DB->TransactionLevel(), 0);
}

TEST_F(Dependencies, MenuAndKeypadLock)
{
    expectRefusals({
        {"a menu entry whose feature is off",
         [] {
             menuChecked("SendSelcall1", true);
         },
         {"Menu item 'SEND SELCALL' can only be enabled if Selcall is enabled."}, 24, -1, true},
        {"a keypad lock without a way to unlock",
         [] {
             menuChecked("KeyPad2", false);
             SetStaticData("chkKLDVolKeys", "1");
         },
         {"Keylock must be assigned to a function key, or in the menu, before keylocks can be enabled."}, 5, 1},
        {"the menu's lock does not count on a 4710",
         [] {
             g_RadioModel = 14;
             menuChecked("KeyPad2", true);
             SetStaticData("chkKLDPTT", "1");
         },
         {"Keylock must be assigned to a function key, or in the menu, before keylocks can be enabled."}, 5, 1},
    });
    // The last case left the model at 14, where the lock in the menu does not count.
    g_RadioModel = 16;
    DeleteTempTables();
    passingConfiguration();
    menuChecked("KeyPad2", true);
    SetStaticData("chkKLDPTT", "1");
    expectPasses("the lock in the menu of a 4720");
    // The keypad lock setting stays on from the lines above. Since the menu entry stops counting
    // with this model, the function key has to provide the way to unlock.
    g_RadioModel = 14;
    key("cboExtFuncKey2Long", "Keypad Lock");
    expectPasses("the lock on a key of a 4710");

    // A 4720 menu without the entry cannot be asked.
    g_RadioModel = 16;
    // Taking the action off the key sends the rule to the menu for an answer. The record set is
    // requeried after the DELETE so that it no longer holds the entry; the lookup then fails and
    // is reported as an error instead of counting as unticked.
    SetStaticData("cboExtFuncKey2Long", "0");
    g_DB->Execute("DELETE FROM UserDefinedMenu WHERE MenuKey = 'KeyPad2'");
    g_rsUserDefinedMenu->Requery();
    const Outcome o = check();
    EXPECT_FALSE(o.result);
    ASSERT_EQ(o.texts.size(), 1);
    EXPECT_TRUE(o.texts[0].endsWith("[Validate Dependencies]")) << o.texts[0].toStdString();
}

TEST_F(Dependencies, FunctionKeyActions)
{
    const QString emergencyNeeded =
        "To make use of the Function Key '%1' action you must have a Network with Emergency enabled assigned to a "
        "Channel.";
    // Several cases hold two faults to fix which is reported. User Programmable is tested before
    // the background scan group, and Encryption before Select Encryption Code, although it sits on
    // the later key. For the emergency actions the page depends on the data: 27 when a network is
    // defined, 5 when there is none.
    expectRefusals({
        {"Program Background Scan without User Programmable, even without a background scan group",
         [] {
             key("cboFuncKey1Short", "Program Background Scan");
             SetStaticData("chkUserProg", "0");
         },
         {"The Background Scan 'User Programmable' option must be enabled before 'Program Background Scan' can be "
          "selected."},
         5, 0},
        {"Program Background Scan without a background scan group",
         [] {
             key("cboFuncKey1Short", "Program Background Scan");
             SetStaticData("chkUserProg", "1");
         },
         {"There must be at least two background scan group 'Member Channels' defined before 'Program Background "
          "Scan' can be selected."},
         5, 0},
        {"Toggle Background Scan without a background scan group",
         [] { key("cboFuncKey3Long", "Toggle Background Scan"); },
         {"There must be at least two background scan group 'Member Channels' defined before 'Toggle Background "
          "Scan' can be selected."},
         5, 0, true},
        {"no Toggle Background Scan key while scanning after PTT is off",
         [] { SetStaticData("chkScanAfterPTT", "0"); },
         {"To make use of Scan After PTT you will need to select 'Toggle Background Scan' as a function key option."},
         5, 0, true},
        {"Select Encryption Code without the board",
         [] { key("cboFuncKey2Short", "Select Encryption Code"); },
         {"To make use of the Function Key 'Select Encryption Code' action you must have selected the Encryption "
          "'Board Option'."},
         25, 1},
        {"both encryption actions without the board",
         [] {
             key("cboFuncKey2Short", "Select Encryption Code");
             key("cboFuncKey3Short", "Encryption");
             SetStaticData("txtOptionBoardID", "1");
         },
         {"To make use of the Function Key 'Encryption' action you must have selected the Encryption 'Board "
          "Option'."},
         25, 1},
        {"Lone Worker without its options",
         [] {
             key("cboFuncKey1Long", "Lone Worker");
             SetStaticData("chkManDown", "0");
         },
         {"To make use of the Function Key 'Lone Worker' action you must have enabled Lone Worker Keypress Sensing, "
          "Man Down or Man Down 'No Movement'."},
         25, 1},
        {"Lone Worker without emergency, networks defined",
         [] {
             key("cboFuncKey1Long", "Lone Worker");
             SetStaticData("chkManDown", "1");
             network(1, {{"EmergencyFlag", 0}});
             channel(2, {{"Network_ID", "1"}});
         },
         {emergencyNeeded.arg("Lone Worker")}, 27, 0},
        {"Lone Worker without emergency, no networks",
         [] {
             key("cboFuncKey1Long", "Lone Worker");
             SetStaticData("chkNoMovement", "1");
         },
         {emergencyNeeded.arg("Lone Worker")}, 5, 0},
        {"Emergency without an emergency network on a channel",
         [] {
             key("cboExtFuncKey1Short", "Emergency");
             // The network has emergency enabled but no channel uses it, so it does not count.
             network(1, {});
         },
         {emergencyNeeded.arg("Emergency")}, 27, 0},
        {"Short Menu Key without a short menu", [] { key("cboFuncKey1Long", "Short Menu Key"); },
         {"Action 'Short Menu Key' is not valid as no Short Menu item has been selected."}, 5, 0},
        {"a channel selection on a hidden channel",
         [] {
             SetStaticData("chkHiddenChannels", "1");
             key("cboFuncKey2Long", "Channel Selection 3");
             SetStaticData("txtChannelSelection3", "1");
             scanGroup(400, {"1"});
         },
         {"Function Key Action 'Select Channel 3 is set to a hidden channel. Please use another ID"}, 5, 0},
    });

    // Every action with what it needs.
    DeleteTempTables();
    passingConfiguration();
    SetStaticData("chkScanAfterPTT", "0");
    key("cboFuncKey1Short", "Toggle Background Scan");
    key("cboFuncKey1Long", "Program Background Scan");
    SetStaticData("chkUserProg", "1");
    // This test sets no background member. The flag is what the two background scan actions find
    // here; in their refusals it is false.
    g_ScanGroupsRead = true;
    key("cboFuncKey2Short", "Encryption");
    SetStaticData("txtOptionBoardID", "2");
    key("cboFuncKey2Long", "Lone Worker");
    SetStaticData("chkKeypressSensing", "1");
    key("cboFuncKey3Short", "Emergency");
    network(1, {});
    channel(2, {{"Network_ID", "1"}});
    key("cboFuncKey3Long", "Short Menu Key");
    SetStaticData("optFunctionKey3", "128");
    key("cboExtFuncKey1Short", "Channel Selection 3");
    // Channel 2 is not in scan group 400, whose one member is channel 1, so it stays selectable
    // with hidden channels on.
    SetStaticData("txtChannelSelection3", "2");
    SetStaticData("chkHiddenChannels", "1");
    scanGroup(400, {"1"});
    expectPasses("every action with what it needs");
}

TEST_F(Dependencies, AFailureIsReportedAndRefusesUnlessDebugging)
{
    // ABC cannot be turned into a channel number, so the rule fails with an error instead of
    // finding the channel missing. The failure is shown and counts as a refusal.
    entry("BOB", "ABC", "NONE", "0", "NONE");
    const Outcome o = check();
    EXPECT_FALSE(o.result);
    EXPECT_EQ(o.texts, QStringList{"Error: 13 Type mismatch [Validate Dependencies]"});
    g_DebugMode = true;
    // While debugging, the error leaves ValidateDependencies for the caller, so it is called
    // directly and not through check(). TearDown switches debugging off again.
    EXPECT_ANY_THROW(ValidateDependencies());
}

TEST_F(Dependencies, AFailureTheChannelSelectionCheckReportsRefuses)
{
    // The check reports its own failures, also while debugging, and does not
    // answer True for them.
    SetStaticData("chkHiddenChannels", "1");
    // The key is needed as well as the bad ident: a channel selection is examined when some
    // function key uses it and hidden channels are on.
    key("cboFuncKey3Long", "Channel Selection 4");
    SetStaticData("txtChannelSelection4", "ABC");
    // The text names the inner check and is the only one in both passes, so the error does not
    // travel on to ValidateDependencies, where debugging would let it out.
    for (bool debugging : {false, true}) {
        g_DebugMode = debugging;
        const Outcome o = check();
        EXPECT_FALSE(o.result) << debugging;
        EXPECT_EQ(o.texts, QStringList{"Error: 13 Type mismatch [ValidateChannelSelectionFncKey ]"}) << debugging;
        EXPECT_EQ(o.page, 0) << debugging;
    }
}

} // namespace
