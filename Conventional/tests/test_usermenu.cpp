// The user-defined menu: restoring it and its texts, the rules for switching
// entries on and off, the function-key and short-menu look-ups, and the layout
// of the radio's menu.
#include "test_workingdb.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "data/UserMenu.h"
#include "platform/Dao.h"
#include "validation/FunctionKeyNames.h"

#include <functional>

using namespace mavek;

namespace mavektest {
namespace {

// Each test runs against a working database and the program's global record sets, with a known
// radio, loaded function-key actions and the selcall and scan-group flags off. Tests change
// settings or rows, call the menu functions, then read the tables back with queries of their own.
// Messages collect in the sink across steps, so a test clears it before a step whose messages it
// counts and otherwise checks once at its end that none was shown.
class UserMenu : public WorkingDbTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the steps below already work on g_DB.
        WorkingDbTest::SetUp();
        UseDefaultRadio();
        LoadFunctionKeyActions();
        // These two flags are globals that outlive a test, so they are cleared here and again in
        // TearDown.
        g_SelcallEnabled = false;
        g_ScanGroupsRead = false;
        // The scan-group page's user flag, where the scan-group table does
        // not carry it yet.
        auto columns = g_DB->OpenRecordset("SELECT * FROM ScanGroupTable;");
        // SQLite ignores case in column names and refuses to add one twice, so the look-up ignores
        // case as well.
        if (!columns->Fields().contains("ScanGroupUser", Qt::CaseInsensitive)) {
            g_DB->Execute("ALTER TABLE ScanGroupTable ADD COLUMN ScanGroupUser TEXT;");
            // The shared record set is opened again after the table change, since tests add scan
            // groups with a ScanGroupUser value through it.
            g_rsScanGroup = g_DB->OpenRecordset("ScanGroupTable");
        }
    }
    void TearDown() override
    {
        g_SelcallEnabled = false;
        g_ScanGroupsRead = false;
        WorkingDbTest::TearDown();
    }

    // One value of a menu row.
    static QVariant Menu(const QString& key, const QString& field, const QString& table = "UserDefinedMenu")
    {
        // A table name cannot be bound as a parameter, so it is put into the text, while the key
        // is bound. A key without a row gives an invalid QVariant, which reads as "" or 0; use
        // isValid() to tell a missing row from an empty value.
        auto rs = g_DB->OpenRecordset(QString("SELECT * FROM [%1] WHERE MenuKey = ?;").arg(table), plat::dao::Dynaset, {key});
        return rs->Eof() ? QVariant() : rs->Field(field);
    }
    // The layout columns of a row as "position accept decline SOL EOL".
    static QString Layout(const QString& key)
    {
        // For example, "1 4 0 1 0" is position 1, accept 4, decline 0, start of list set, end of
        // list not set. The expected strings in the layout tests depend on this order.
        QStringList v;
        for (const char* f : {"PositionInItem", "AcceptPtr", "DeclinePtr", "SOL", "EOL"})
            v << Menu(key, f).toString();
        return v.join(' ');
    }
    static void Sql(const QString& sql, const QVariantList& params = {}) { g_DB->Execute(sql, params); }
};

// --- Restoring the menu and its texts -------------------------------------------

TEST_F(UserMenu, DefaultMenuTakesTheTextsOfTheRadioMessageLanguage)
{
    const struct {
        const char* stored;
        const char* calls;
        const char* dial2;
    } cases[] = {
        {"French", "APPELS", "SELCALL"},
        {"german", "RUFE", "SELCALL"}, // without regard to case
        {"X", "CALLS", "SELCALL"},     // no setting: English
        {"Klingon", "CALLS", "SELCALL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SetStaticData("cboRadioMessageLanguage", c.stored);
        // Every row is spoiled before each language, so a correct text or switch afterwards can
        // only come from the load and not from the previous turn.
        Sql("UPDATE UserDefinedMenu SET Checked = 0, MenuString1 = 'EDITED';");
        LoadDefaultUserDefinedMenu();
        EXPECT_EQ(Menu("Calls1", "MenuString1").toString(), c.calls);
        // The load has to put the language's text into the reference copy too, not just into the
        // working menu.
        EXPECT_EQ(Menu("Calls1", "MenuString1", "UserDefinedMenuOriginal").toString(), c.calls);
        EXPECT_EQ(Menu("DialSelcall2", "MenuString2").toString(), c.dial2);
        EXPECT_EQ(Menu("Calls1", "Checked").toInt(), 1) << "switch settings of the reference copy";
        // The shared record set shows the new rows without being reopened.
        ASSERT_TRUE(g_rsUserDefinedMenu->FindFirst("MenuKey", "Calls1"));
        EXPECT_EQ(g_rsUserDefinedMenu->Field("MenuString1").toString(), c.calls);
    }
    // The sink is not cleared inside the loop, so this one check covers all four languages,
    // including the unknown one.
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(UserMenu, FactoryAndDefaultTextsAreRestoredFromTheirOwnColumns)
{
    SetStaticData("cboRadioMessageLanguage", "French");
    // The page saved a text of its own as the French default; it reaches the
    // working menu with the default menu.
    Sql("UPDATE UserDefinedMenuOriginal SET MenuString1FrenchDefault = 'MES APPELS' WHERE MenuKey = 'Calls1';");
    // The load prefers the saved French default: Calls1 becomes 'MES APPELS', not the factory text
    // 'APPELS'.
    LoadDefaultUserDefinedMenu();
    EXPECT_EQ(Menu("Calls1", "MenuString1").toString(), "MES APPELS");

    Sql("UPDATE UserDefinedMenu SET Checked = 0, MenuString1 = 'EDITED' WHERE MenuKey = 'Calls1';");
    // Text and switch were both changed above. Only the text comes back here, so Checked stays 0.
    RestoreDefaultMenuText();
    EXPECT_EQ(Menu("Calls1", "MenuString1").toString(), "MES APPELS");
    EXPECT_EQ(Menu("Calls1", "Checked").toInt(), 0) << "only the texts change";

    // The factory reset goes past the saved default: the text is 'APPELS' again and the switch is
    // back on. The saved 'MES APPELS' stays in its own column, so a later default load can still
    // use it.
    RestoreFactoryMenu();
    EXPECT_EQ(Menu("Calls1", "MenuString1").toString(), "APPELS");
    EXPECT_EQ(Menu("Calls1", "Checked").toInt(), 1);
    EXPECT_EQ(Menu("Calls1", "MenuString1FrenchDefault", "UserDefinedMenuOriginal").toString(), "MES APPELS");

    // The language comes from the argument, not from the setting, which is still French. An
    // unknown name falls back to the English texts.
    SetLanguageDependentUserMenuItems("Italian");
    EXPECT_EQ(Menu("Calls1", "MenuString1").toString(), "CHIAMATE");
    SetLanguageDependentUserMenuItems("Elvish");
    EXPECT_EQ(Menu("Calls1", "MenuString1").toString(), "CALLS");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

// A reset that fails half-way leaves the working menu as it was, not empty.
TEST_F(UserMenu, FailedResetLeavesTheMenuWhole)
{
    // A text found in no default marks the old rows, so the test can tell a menu left alone from
    // one that was refilled.
    Sql("UPDATE UserDefinedMenu SET MenuString1 = 'MINE';");
    // The trigger refuses just the Tones2 row, so the reset fails while it is filling the table.
    // ABORT undoes only the failing statement in SQLite; earlier statements of the transaction,
    // such as emptying the table, stay in force until the reset itself rolls back.
    Sql("CREATE TRIGGER refuseTones BEFORE INSERT ON UserDefinedMenu WHEN NEW.MenuKey = 'Tones2' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const long rows = Rows(g_rsUserDefinedMenu);
    // The name paired with each function is also the origin its error message must end with, in
    // square brackets.
    for (const auto& [name, reset] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"CommonFunc::LoadDefaultUserDefinedMenu()", LoadDefaultUserDefinedMenu},
             {"CommonFunc::RestoreFactoryMenu()", RestoreFactoryMenu}}) {
        SCOPED_TRACE(name);
        // Clearing the sink for each function makes the count of one below belong to this reset
        // alone.
        sink().Reset();
        reset();
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts()[0].endsWith(QString("[%1]").arg(name))) << shownTexts()[0].toStdString();
        EXPECT_EQ(Rows(g_rsUserDefinedMenu), rows);
        EXPECT_EQ(Menu("Calls1", "MenuString1").toString(), "MINE");
        // A transaction left open would swallow later changes, so the level must be back at 0
        // after the failure.
        EXPECT_EQ(g_DB->TransactionLevel(), 0);
    }
}

// A rollback the database refuses after such a failure: both are shown, the
// working database is opened again from its file, which holds the menu as
// it was, and the program's record sets work on it.
TEST_F(UserMenu, ARefusedRollbackIsShownAndTheDatabaseOpenedAgainFromItsFile)
{
    Sql("UPDATE UserDefinedMenu SET MenuString1 = 'MINE';");
    Sql("CREATE TRIGGER refuseTones BEFORE INSERT ON UserDefinedMenu WHEN NEW.MenuKey = 'Tones2' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const long rows = Rows(g_rsUserDefinedMenu);
    // The address is kept to show that the reopening happens inside the same Database object, so
    // pointers to it held elsewhere stay usable.
    plat::dao::Database* const before = g_DB.get();
    sink().Reset();
    // The forced failure is on only around the reset and is switched off straight after it, so
    // that later rollbacks work normally.
    plat::dao::testing::FailRollbacks(1);
    RestoreFactoryMenu();
    plat::dao::testing::FailRollbacks(0);
    // The order matters: the refused rollback is reported first, under the working database, and
    // then the reset failure that led to it, under the reset's own name.
    ASSERT_EQ(shownTexts().size(), 2) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(shownTexts()[0].contains("disk I/O error")) << shownTexts()[0].toStdString();
    EXPECT_TRUE(shownTexts()[0].endsWith("[Working Database]")) << shownTexts()[0].toStdString();
    EXPECT_TRUE(shownTexts()[1].endsWith("[CommonFunc::RestoreFactoryMenu()]")) << shownTexts()[1].toStdString();
    EXPECT_EQ(g_DB.get(), before);
    // These are assertions that stop the test, because the lines below use the database and the
    // record set.
    ASSERT_TRUE(g_DB->IsOpen());
    EXPECT_EQ(g_DB->TransactionLevel(), 0);
    ASSERT_TRUE(g_rsUserDefinedMenu && g_rsUserDefinedMenu->IsOpen());
    EXPECT_EQ(Rows(g_rsUserDefinedMenu), rows);
    EXPECT_EQ(Menu("Calls1", "MenuString1").toString(), "MINE");

    // The next reset on the reopened file goes through.
    Sql("DROP TRIGGER refuseTones;");
    // The two messages of the failed reset are cleared, so the check below speaks for the second
    // reset only.
    sink().Reset();
    RestoreFactoryMenu();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(Menu("Calls1", "MenuString1").toString(), "CALLS");
}

// --- Rules ---------------------------------------------------------------------------------

TEST_F(UserMenu, RulesForSwitchingEntriesOn)
{
    using Setup = std::function<void()>;
    // For cases that need no more than the common starting state set up in the loop.
    const Setup none = [] {};
    // An empty message goes with an allowed entry. The first case breaks two rules at once, the
    // model's and the manual DTMF option's, and the expected text shows that the model is checked
    // first. The second switches selcall on, so that only the model can be the reason. The key
    // "dtmf2" shows that keys are matched without regard to case.
    const struct {
        const char* name;
        const char* key;
        Setup setup;
        bool allowed;
        QString message; // %0:s is the label "LABEL"
    } cases[] = {
        {"4715 lacks manual DTMF, before its own rule", "DTMF2", [] { g_RadioModel = 15; }, false,
         "The menu item 'LABEL' is not available for the 4715."},
        {"4715 lacks selcall dialling", "DialSelcall2", [] { g_RadioModel = 15; g_SelcallEnabled = true; }, false,
         "The menu item 'LABEL' is not available for the 4715."},
        {"manual DTMF off", "DTMF2", none, false,
         "Menu item 'LABEL' can only be enabled if 'Manual DTMF Dialling' has been enabled."},
        {"manual DTMF on", "dtmf2", [] { SetStaticData("chkManualDTMFDialling", "1"); }, true, {}},
        {"no keypad lock option", "KeyPad2", none, false,
         "Menu item 'LABEL' can only be enabled if one of the Keypad Locks Disables options is enabled."},
        {"volume keys alone do not count", "KeyPad2", [] { SetStaticData("chkKLDVolKeys", "1"); }, false,
         "Menu item 'LABEL' can only be enabled if one of the Keypad Locks Disables options is enabled."},
        {"external PTT lock", "KeyPad2", [] { SetStaticData("chkKLDExternalPTT", "1"); }, true, {}},
        {"selcall off", "SelectStatus2", none, false, "Menu item 'LABEL' can only be enabled if Selcall is enabled."},
        {"selcall on", "SendSelcall1", [] { g_SelcallEnabled = true; }, true, {}},
        {"empty address book", "AlphaSymbols1", none, false,
         "Menu item 'LABEL' can only be enabled if an address book entry has been defined."},
        {"address book entry", "AlphaSymbols1", [] { AddRow(g_rsAlphaSymbols, {{"AlphaName", "BASE"}}); }, true, {}},
        {"SDM off", "SendSDM1", none, false, "Menu item 'LABEL' can only be enabled if SDM is enabled."},
        {"no scan groups", "ProgamGroups2", none, false,
         "Menu item 'LABEL' can only be enabled if a Scan Group has been defined with the 'User' field set to 'Yes'."},
        {"third scan group is the user's", "ProgamGroups2",
         [] {
             // Only the last of the three groups has the user flag, so a rule that looked at the
             // first row alone would refuse the entry.
             for (const char* user : {"0", "0", "1"})
                 AddRow(g_rsScanGroup, {{"ScanGroupID", 1}, {"ScanGroupUser", user}});
         },
         true, {}},
        {"no signalling preset", "ProgamSignal2", none, false,
         "Menu item 'LABEL' can only be enabled if a Channel Signalling Preset has been defined."},
        {"user programmable without the background group", "ProgramRoamsweep2",
         [] { SetStaticData("chkUserProg", "1"); }, false,
         "Menu item 'LABEL' can only be enabled if Background Scan 'User Programmable' has been enabled and the "
         "background scan group 'Member Channels' are defined."},
        {"background scan ready", "ProgramRoamsweep2",
         [] { SetStaticData("chkUserProg", "1"); g_ScanGroupsRead = true; }, true, {}},
        {"no economy timer", "Economy2", none, false,
         "Menu item 'LABEL' can only be enabled if 'Economy Timer' has been set."},
        {"normal selector", "ChannelBank1", none, false,
         "Menu item 'LABEL' can only be enabled if '16-way Selector Mode' has been set to 'Zones - Channel Selection'."},
        {"zones selector", "ChannelBank1", [] { SetStaticData("cboChannelSelector", "zones - channel selection"); }, true, {}},
        {"no encryption board", "SelectCode2", none, false,
         "Menu item 'LABEL' can only be enabled if the Encryption 'Board Option' has been selected."},
        {"encryption board", "Encryption2", [] { SetStaticData("txtOptionBoardID", "2"); }, true, {}},
        {"entry without a rule", "Backlight2", none, true, {}},
    };
    // The setups change the model, flags, settings and table rows, so each turn first puts the
    // common starting state back. A case that touches something new needs its reset added here.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseDefaultRadio();
        g_SelcallEnabled = false;
        g_ScanGroupsRead = false;
        DeleteTempTables();
        // Only the first element names std::pair; the list's type is deduced from it, and the
        // plain brace pairs after it convert to that type.
        for (const auto& [k, v] : {std::pair{"chkManualDTMFDialling", "0"}, {"chkSDMOption", "0"}, {"chkUserProg", "0"},
                                   {"txtEconomyDutyTimer", "0"}, {"cboChannelSelector", "Normal"}, {"txtOptionBoardID", "0"}})
            SetStaticData(k, v);
        c.setup();
        sink().Reset();
        // The third argument is the wanted state, here on, and the fourth asks for a message. The
        // quiet call comes first, so the sink must still be empty before the second call, which
        // has to give the same answer.
        EXPECT_EQ(CheckNodeDependenciesAreTrue2(c.key, "LABEL", true, false), c.allowed);
        EXPECT_TRUE(sink().shown.empty()) << "no message without the flag";
        EXPECT_EQ(CheckNodeDependenciesAreTrue2(c.key, "LABEL", true, true), c.allowed);
        // Comparing the whole list also proves that a refusal shows exactly one message and an
        // allowed entry none.
        EXPECT_EQ(shownTexts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        if (!sink().shown.empty()) {
            EXPECT_EQ(sink().shown[0].type, plat::DialogType::Information);
        }
    }
}

TEST_F(UserMenu, ShortMenuEntriesCannotBeSwitchedOff)
{
    // The default short menu: LOW POWER, SCAN LIST and BACKLIGHT.
    SetStaticData("ShortMenuFunction3", "X");
    // The label, not the key, is compared with the short menu, without regard to case. The message
    // repeats the label as it was passed, in small letters.
    EXPECT_FALSE(CheckNodeDependenciesAreTrue2("ScanList2", "scan list", false, true));
    EXPECT_EQ(shownTexts(), QStringList{"Menu item 'scan list' is selected as a Short Menu Item and cannot be disabled."});
    // From here on nothing may be shown, so the check at the end also covers the quiet refusal on
    // the next line.
    sink().Reset();
    EXPECT_FALSE(CheckNodeDependenciesAreTrue2("ScanList2", "SCAN LIST", false, false));
    // BACKLIGHT stood in the third slot until "X" emptied it above, so it may now be switched off.
    EXPECT_TRUE(CheckNodeDependenciesAreTrue2("Backlight2", "BACKLIGHT", false, true)) << "slot 3 is empty";
    // Switching off is not refused by the feature rules.
    EXPECT_TRUE(CheckNodeDependenciesAreTrue2("SendSelcall1", "SEND SELCALL", false, true));
    EXPECT_TRUE(CheckNodeDependenciesAreTrue2("DTMF2", "MANUAL DTMF", false, true));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(UserMenu, KeypadLockOptionsNeedAWayToLock)
{
    // Joins the eight options into one string, so "11111111" means all were kept and "00000000"
    // all were cleared.
    const auto options = [] {
        QStringList v;
        for (const char* k : {"chkKLDPTT", "chkKLDFunctionKeys", "chkKLDNumber", "chkDirectionalControlKeys",
                              "chkKLDExternalFunction", "chkKLDExternalPTT", "chkKLDModeKeys", "chkKLDVolKeys"})
            v << GetStaticData(k);
        return v.join("");
    };
    // Keypad lock can be reached from the menu entry or from a function key. On the 4710 the menu
    // entry does not count: with it switched on but no key the options are cleared, and with the
    // key alone they are kept. On the 4720 losing both ways clears them.
    const struct {
        const char* name;
        int32_t model;
        int keypadEntry;
        const char* key1Long; // 14 is "Keypad Lock"
        const char* kept;
    } cases[] = {
        {"4720, keypad lock in the menu", 16, 1, "0", "11111111"},
        {"4715, keypad lock in the menu", 15, 1, "0", "11111111"},
        {"4710, keypad lock in the menu only", 14, 1, "0", "00000000"},
        {"4720, not in the menu", 16, 0, "0", "00000000"},
        {"4710, on a key", 14, 0, "14", "11111111"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_RadioModel = c.model;
        Sql("UPDATE UserDefinedMenu SET Checked = ? WHERE MenuKey = 'KeyPad2';", {c.keypadEntry});
        SetStaticData("cboFuncKey1Long", c.key1Long);
        for (const char* k : {"chkKLDPTT", "chkKLDFunctionKeys", "chkKLDNumber", "chkDirectionalControlKeys",
                              "chkKLDExternalFunction", "chkKLDExternalPTT", "chkKLDModeKeys", "chkKLDVolKeys"})
            SetStaticData(k, "1");
        // All eight options were set to 1 just before, so a 0 afterwards is the work of this call.
        CheckKeypadLock();
        EXPECT_EQ(options(), c.kept);
    }
}

// --- Function keys and the short menu ------------------------------------------------

TEST_F(UserMenu, FunctionKeyNames)
{
    EXPECT_EQ(ReturnFuncKeyString("X"), "None");
    EXPECT_EQ(ReturnFuncKeyString("0"), "None");
    // Number 2 gives an empty name without a message, whereas 36 below also gives an empty name
    // but is reported as an error.
    EXPECT_EQ(ReturnFuncKeyString("2"), "");
    EXPECT_EQ(ReturnFuncKeyString("28"), "Short Menu Key");
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(ReturnFuncKeyString("36"), "");
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[ReturnFuncKeyString]")) << shownTexts()[0].toStdString();
    sink().Reset();

    EXPECT_EQ(ReturnFuncKeyValue("keypad lock"), 14);
    EXPECT_EQ(ReturnFuncKeyValue("Channel Selection 4"), 35);
    EXPECT_TRUE(shownTexts().isEmpty());
    // An unknown name returns 0, the number that reads as "None", so only the message tells the
    // two apart.
    EXPECT_EQ(ReturnFuncKeyValue("Warp Drive"), 0);
    EXPECT_EQ(shownTexts(), QStringList{"Not a valid value. [ReturnFuncKeyValue]"});

    // With every key setting at "0", the single long press set below is the only place where
    // keypad lock can be found.
    for (const char* k : FunctionKeySettings())
        SetStaticData(k, "0");
    SetStaticData("cboExtFuncKey2Long", "14");
    EXPECT_TRUE(IsFunctionKeyAssigned("KEYPAD LOCK"));
    EXPECT_FALSE(IsFunctionKeyAssigned("Emergency"));
    g_DB->Execute("DELETE FROM StaticDataTable WHERE FieldID = 'cboFuncKey1Long';");
    EXPECT_TRUE(IsFunctionKeyAssigned("None")) << "a missing key reads as None";
}

TEST_F(UserMenu, ShortMenuLookups)
{
    // Send selcall, a two-line entry, is switched off in the default menu.
    Sql("UPDATE UserDefinedMenu SET MenuString2 = '' WHERE MenuKey = 'SendSDM1';");
    // The look-up ignores case and trailing blanks, and it finds the entry although it is switched
    // off; that is checked by CheckMenuOptionValid instead.
    EXPECT_EQ(ReturnShortMenuFunction("send selcall  "), 3);
    EXPECT_EQ(ReturnShortMenuFunction("NONE"), 0);
    EXPECT_EQ(ReturnShortMenuFunction("NO SUCH ENTRY"), 0);
    EXPECT_EQ(ReturnShortMenuString(3), "SEND SELCALL");
    // With the second line emptied above, the joined text must not end in a blank.
    EXPECT_EQ(ReturnShortMenuString(10), "SEND SDM");
    EXPECT_EQ(ReturnShortMenuString(0), "NONE");
    EXPECT_EQ(ReturnShortMenuString(63), "NONE");
    // Parts 1 and 2 are the two display lines. Any other part is empty, and so is a part of
    // function 0, although the full text of function 0 is "NONE".
    EXPECT_EQ(ReturnShortMenuPartString(3, 1), "SEND");
    EXPECT_EQ(ReturnShortMenuPartString(3, 2), "SELCALL");
    EXPECT_EQ(ReturnShortMenuPartString(3, 3), "");
    EXPECT_EQ(ReturnShortMenuPartString(0, 1), "");

    // A valid option comes back in the spelling of the menu, in capitals, whatever case was
    // passed.
    EXPECT_EQ(CheckMenuOptionValid("scan list"), "SCAN LIST");
    EXPECT_EQ(CheckMenuOptionValid("SEND SELCALL"), "NONE") << "switched off";
    EXPECT_EQ(CheckMenuOptionValid("CALL QUEUE"), "NONE") << "the call queue is no short-menu function";
    SetStaticData("ShortMenuFunction1", "12");
    SetStaticData("ShortMenuFunction2", "3");
    SetStaticData("ShortMenuFunction3", "X");
    // The stored number is turned into a text and then checked: 12 gives SCAN LIST, 3 gives SEND
    // SELCALL, which is switched off and so becomes NONE, and "X" is an empty slot.
    EXPECT_EQ(GetKeyShortMenuText("ShortMenuFunction1"), "SCAN LIST");
    EXPECT_EQ(GetKeyShortMenuText("ShortMenuFunction2"), "NONE");
    EXPECT_EQ(GetKeyShortMenuText("ShortMenuFunction3"), "NONE");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

// --- Layout ----------------------------------------------------------------------------------

class MenuLayout : public UserMenu {
protected:
    // A menu of its own: rows of key, level, parent, SubMenuOrder,
    // PositionInMenu and model list, all switched on.
    void UseMenu(std::initializer_list<std::tuple<const char*, int, const char*, int, int, const char*>> rows)
    {
        // The layout columns are not named in the insert below, so new rows hold their initial
        // values until BuildMenuPtrs writes them.
        Sql("DELETE FROM UserDefinedMenu;");
        // Numbers the rows 1, 2, 3 in the order given, so each has its own function number. The
        // key also serves as the entry's text.
        int function = 1;
        for (const auto& [key, level, parent, order, inMenu, models] : rows)
            Sql("INSERT INTO UserDefinedMenu (MenuKey, Level, Parent, SubMenuOrder, PositionInMenu, Checked, "
                "IsFunction, MenuString1, ModelList) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?);",
                {key, level, parent ? QVariant(parent) : QVariant(), order, inMenu, function++, key, models});
    }
};

TEST_F(MenuLayout, PointersOfTheExampleMenu)
{
    // A1 and A2 stand in opposite order in SubMenuOrder and PositionInMenu, which shows what each
    // column decides. B lists two models and must still count as an entry of the 4720.
    UseMenu({{"A", 1, nullptr, 1, 0, "4720"},
             {"B", 1, nullptr, 2, 0, "4715,4720"},
             {"A1", 2, "A", 1, 2, "4720"},
             {"A2", 2, "A", 2, 1, "4720"},
             {"Other", 1, nullptr, 3, 0, "4730"}});
    // A value the layout would not produce here, so that leaving the row alone can be told from
    // clearing it.
    Sql("UPDATE UserDefinedMenu SET PositionInItem = 9 WHERE MenuKey = 'Other';");
    const auto before = g_rsUserDefinedMenu;
    BuildMenuPtrs();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    // Level 1 is numbered first, A and B as 1 and 2. The children follow by PositionInMenu, A2 as
    // 3 and A1 as 4. SubMenuOrder sets the ends of the list, so A1 starts it and A2 ends it. A's
    // accept pointer leads to the start of its submenu, 4, and both children decline to A at 1.
    EXPECT_EQ(Layout("A"), "1 4 0 1 0");
    EXPECT_EQ(Layout("B"), "2 0 0 0 1");
    EXPECT_EQ(Layout("A2"), "3 0 1 0 1");
    EXPECT_EQ(Layout("A1"), "4 0 1 1 0");
    EXPECT_EQ(Layout("Other"), "9 0 0 0 0") << "another model's entry keeps what it held";
    EXPECT_NE(g_rsUserDefinedMenu, before) << "a fresh record set";
    // The new positions must be visible through the shared record set, not just through a query of
    // the table.
    ASSERT_TRUE(g_rsUserDefinedMenu->FindFirst("MenuKey", "A1"));
    EXPECT_EQ(g_rsUserDefinedMenu->Field("PositionInItem").toInt(), 4);

    // A single level-1 entry and an only child start and end their lists.
    UseMenu({{"A", 1, nullptr, 1, 0, "4720"}, {"A1", 2, "A", 1, 1, "4720"}, {"A11", 3, "A1", 1, 0, "4720"}});
    BuildMenuPtrs();
    // Numbering runs on through the levels, so the chain is 1, 2, 3: accept leads one level down,
    // decline one level up, and 0 marks the end either way.
    EXPECT_EQ(Layout("A"), "1 2 0 1 1");
    EXPECT_EQ(Layout("A1"), "2 3 1 1 1");
    EXPECT_EQ(Layout("A11"), "3 0 2 1 1");

    // Nothing of the model switched on: nothing written.
    g_RadioModel = 17;
    // The three rows list the 4720 only, so model 17 has no entries and A1 keeps the layout of the
    // previous run.
    BuildMenuPtrs();
    EXPECT_EQ(Layout("A1"), "2 3 1 1 1");
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(MenuLayout, AnEntryWithoutItsParentFailsTheWholeLayout)
{
    // Lost names a parent that has no row. A and A1 could be laid out without it, yet they must
    // not be, because a partly written layout would mix old and new positions.
    UseMenu({{"A", 1, nullptr, 1, 0, "4720"}, {"A1", 2, "A", 1, 1, "4720"}, {"Lost", 2, "Gone", 2, 2, "4720"}});
    const auto before = g_rsUserDefinedMenu;
    BuildMenuPtrs();
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[BuildMenuPtrs]")) << shownTexts()[0].toStdString();
    for (const char* key : {"A", "A1", "Lost"})
        EXPECT_EQ(Layout(key), "0 0 0 0 0") << key << ": rolled back";
    // A successful layout replaces the shared record set; a failed one must leave the old one in
    // place.
    EXPECT_EQ(g_rsUserDefinedMenu, before);
    EXPECT_EQ(g_DB->TransactionLevel(), 0);
}

// The layout columns shipped with the factory menu are the layout of its
// switched-on entries on the KV4720.
TEST_F(MenuLayout, FactoryMenuHoldsItsOwnLayout)
{
    LoadDefaultUserDefinedMenu();
    // The load copies the shipped layout along with the rows. Clearing it first makes sure that
    // the values compared below were worked out by BuildMenuPtrs.
    Sql("UPDATE UserDefinedMenu SET PositionInItem = 0, AcceptPtr = 0, DeclinePtr = 0, SOL = 0, EOL = 0;");
    BuildMenuPtrs();
    auto ours = g_DB->OpenRecordset("SELECT * FROM UserDefinedMenu ORDER BY MenuKey;");
    auto shipped = g_DB->OpenRecordset("SELECT * FROM UserDefinedMenuOriginal ORDER BY MenuKey;");
    // Both sets are sorted by key and walked in step, with only the first one tested for its end,
    // so the counts have to match before the loop starts. Comparing MenuKey as well catches rows
    // that do not pair up.
    ASSERT_EQ(ours->RecordCount(), shipped->RecordCount());
    for (; !ours->Eof(); ours->MoveNext(), shipped->MoveNext())
        for (const char* f : {"MenuKey", "PositionInItem", "AcceptPtr", "DeclinePtr", "SOL", "EOL"})
            EXPECT_EQ(ours->Field(f), shipped->Field(f)) << ours->Field("MenuKey").toString().toStdString() << " " << f;
    // Every key that the rules name is in the menu.
    for (const char* key : {"KeyPad2", "DialSelcall2", "DialDTMF1", "DTMF2", "SendSDM1", "SendSelcall1",
                            "SelectStatus2", "AlphaSymbols1", "ProgamGroups2", "ProgamSignal2", "ProgramRoamsweep2",
                            "Economy2", "ChannelBank1", "Encryption2", "SelectCode2", "QueueCalls1"})
        EXPECT_TRUE(Menu(key, "MenuKey").isValid()) << key;
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

// Every switched-on entry of the factory menu passes the menu rules with the
// default settings, on every model that has the menu.
TEST_F(MenuLayout, FactoryMenuPassesItsRules)
{
    LoadDefaultUserDefinedMenu();
    // Model 14, the 4710, is not in the list; the keypad lock test likewise ignores the menu entry
    // on it.
    for (int32_t model : {5, 13, 15, 16, 17}) {
        SCOPED_TRACE(model);
        g_RadioModel = model;
        auto rows = g_DB->OpenRecordset("SELECT * FROM UserDefinedMenu;");
        for (; !rows->Eof(); rows->MoveNext()) {
            // Builds the label from both display lines, as the short menu shows it, because the
            // rule for switching off compares this text. Trimming removes the blank left by an
            // empty second line.
            const QString label = (rows->Field("MenuString1").toString() + " " + rows->Field("MenuString2").toString()).trimmed();
            // Each entry is checked for the state it already has. Switched-on entries must satisfy
            // the feature rules, and switched-off ones must not stand in the short menu.
            EXPECT_TRUE(CheckNodeDependenciesAreTrue2(rows->Field("MenuKey").toString(), label,
                                                      rows->Field("Checked").toInt() == 1, true));
        }
    }
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

} // namespace
} // namespace mavektest
