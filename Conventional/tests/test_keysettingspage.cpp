// The key settings page under the page harness: the key lists per model,
// the channel-selection and short-menu lists, the key checks with the
// duplicate channel-selection rule, the controls that follow the keys, the
// save's checks and writes, and revert.
#include "PageHarness.h"

#include "data/DataFunc.h"
#include "data/UserMenu.h"
#include "platform/Dao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>

using namespace mavek;

namespace {

// Drives the key settings page through its controls and compares what it shows with what it
// stores. A test first writes static data, channels and scan groups, then calls open(), because
// the page builds its lists and loads its values at that point. It then picks actions with
// choose() and either moves the focus, calls CheckField(), or runs ValidateCurrentForm() or
// RevertCurrentForm(). Outcomes are read from the controls, GetStaticData(), g_FormValid, Ticks()
// and the messages in sink().
class KeySettingsPage : public mavektest::PageHarness {
protected:
    void SetUp() override
    {
        // The harness is set up first, since the statements below already need g_DB.
        PageHarness::SetUp();
        g_SelcallEnabled = false;
        g_ScanGroupsRead = false;
        // Every short-menu function of the menu is switched on; no key
        // holds an action.
        g_DB->Execute("UPDATE UserDefinedMenu SET Checked = 1 WHERE IsFunction > 0");
        // These are the stored names. Eight of them differ from their controls: cboFuncKey1Short
        // and cboFuncKey1Long load into cboFuncKey_0 and cboFuncKey_1, cboFuncKey2Short into
        // cboFuncKey_2, and the external keys follow the same pattern. The stored value 0 shows as
        // None.
        for (const char* key : {"cboFuncKey1Short", "cboFuncKey1Long", "cboFuncKey2Short", "cboFuncKey2Long",
                                "cboExtFuncKey1Short", "cboExtFuncKey1Long", "cboExtFuncKey2Short", "cboExtFuncKey2Long",
                                "cboFuncKey3Short", "cboFuncKey3Long"})
            SetStaticData(key, "0");
    }
    ConfigPage* open()
    {
        // The page is also kept in the member, because list() and box() search in it; they can be
        // used only after open().
        page = Open<ConfigPage>("frmKeySettings");
        EXPECT_NE(page, nullptr);
        return page;
    }
    QComboBox* list(const char* name) const
    {
        auto* w = Control<QComboBox>(page, name);
        // An ASSERT cannot be used in a function that returns a value, so a missing control is
        // reported by name and the null pointer is still returned.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QCheckBox* box(const char* name) const
    {
        auto* w = Control<QCheckBox>(page, name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QStringList items(const QComboBox* c)
    {
        // The texts keep their list order, so comparing two results checks the order as well as
        // the content.
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // Chooses an action as the user does (its click rule runs).
    void choose(const char* combo, const QString& text) const
    {
        QComboBox* c = list(combo);
        const int i = c->findText(text);
        // A failed ASSERT leaves only choose(), not the test that called it; the test goes on with
        // the key unchanged.
        ASSERT_GE(i, 0) << combo << " has no " << text.toStdString();
        c->setCurrentIndex(i);
    }
    // Adds a bare channel row. Tests call this before open() and follow it with Repool(), so that
    // the page lists the new channel.
    static void channel(int id)
    {
        g_DB->Execute("INSERT INTO ChannelTable (ChanID, ChanName) VALUES (?, 'X')", {id});
    }
    ConfigPage* page = nullptr;
};

// The ten key lists as the page names them, short press before long press for each key.
const char* const kKeyCombos[] = {"cboFuncKey_0",    "cboFuncKey_1",    "cboFuncKey_2",    "cboFuncKey_3",
                                  "cboExtFuncKey_0", "cboExtFuncKey_1", "cboExtFuncKey_2", "cboExtFuncKey_3",
                                  "cboFuncKey3Short", "cboFuncKey3Long"};
// Each name serves both as the check box on the page and as the key of its stored setting.
const char* const kLocks[] = {"chkKLDPTT",         "chkKLDFunctionKeys",     "chkKLDNumber",   "chkDirectionalControlKeys",
                              "chkKLDExternalPTT", "chkKLDExternalFunction", "chkKLDModeKeys", "chkKLDVolKeys"};

TEST_F(KeySettingsPage, EveryKeyListsTheActionsOfItsModel)
{
    const struct {
        int32_t model;
        int entries;
        bool shortMenuKey;
    } cases[] = {{14, 29, false}, {15, 32, true}, {16, 32, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // The action lists depend on the model at load time, so it is set before the page opens,
        // and the page is unloaded before the next model.
        g_RadioModel = c.model;
        open();
        const QStringList first = items(list(kKeyCombos[0]));
        EXPECT_EQ(first.size(), c.entries);
        EXPECT_EQ(first.front(), "None");
        EXPECT_EQ(first.contains("Short Menu Key"), c.shortMenuKey);
        EXPECT_EQ(first.contains("Program Background Scan"), c.shortMenuKey);
        // All ten keys must offer the same actions in the same order, so the checks made on the
        // first list hold for the others.
        for (const char* key : kKeyCombos)
            EXPECT_EQ(items(list(key)), first) << key;
        page->Unload();
    }
}

TEST_F(KeySettingsPage, ChannelSelectionListsHoldTheIdentifiersInNumericOrder)
{
    // Beside the default configuration's channel 1.
    for (int id : {100, 2, 10, 7})
        channel(id);
    // The two members sit in different columns, so the hidden-channel rule has to look beyond the
    // first member of a group.
    g_DB->Execute("INSERT INTO ScanGroupTable (ScanGroupID, ScanGroupMem1) VALUES (5, '100')");
    g_DB->Execute("INSERT INTO ScanGroupTable (ScanGroupID, ScanGroupMem2) VALUES (40, '7')");
    Repool();
    // Channel and scan group identifiers share one list, sorted as numbers; as text, 10 and 100
    // would come before 2. With hidden channels on, 7 and 100 drop out because groups 40 and 5
    // hold them, while the groups themselves stay.
    const struct {
        const char* hidden;
        QStringList shown;
    } cases[] = {{"0", {"None", "1", "2", "5", "7", "10", "40", "100"}}, {"1", {"None", "1", "2", "5", "10", "40"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hidden);
        SetStaticData("chkHiddenChannels", c.hidden);
        open();
        for (const char* name : {"cboChanSel1", "cboChanSel2", "cboChanSel3", "cboChanSel4"})
            EXPECT_EQ(items(list(name)), c.shown) << name;
        page->Unload();
    }
}

TEST_F(KeySettingsPage, ShortMenuListsHoldTheModelsCheckedFunctions)
{
    // Removes any row already under this key, so that the one inserted below is the only one.
    g_DB->Execute("DELETE FROM UserDefinedMenu WHERE MenuKey = 'QueueCalls1'");
    // Each of the first three rows breaks one condition: the excluded key, a model list without
    // the current model, and Checked at 0. The last meets them all. They are inserted after
    // SetUp() has switched every function on, so the 0 stays.
    const char* const rows[] = {
        "('QueueCalls1', 2, 61, 1, 'QUEUE', 'CALLS', '4720', 900)", // the call queue: never a short-menu function
        "('OtherModel', 2, 62, 1, 'OTHER', 'MODEL', '4710', 901)",
        "('SwitchedOff', 2, 63, 0, 'SWITCHED', 'OFF', '4720', 902)",
        "('OneLine', 2, 60, 1, ' ONE LINE ', '', '4720', 903)",
    };
    for (const char* row : rows)
        g_DB->Execute(QString("INSERT INTO UserDefinedMenu (MenuKey, Level, IsFunction, Checked, MenuString1, MenuString2, "
                              "ModelList, PositionInItem) VALUES %1")
                          .arg(row));
    open();
    const QStringList shown = items(list("cboShortMenu1"));
    EXPECT_EQ(shown.front(), "NONE");
    // Position 903 puts this row last. Its leading space is dropped, and the empty second line
    // leaves no space behind.
    EXPECT_EQ(shown.back(), "ONE LINE") << "in menu order, trimmed";
    for (const char* absent : {"QUEUE CALLS", "OTHER MODEL", "SWITCHED OFF"})
        EXPECT_FALSE(shown.contains(absent)) << absent;
    EXPECT_EQ(items(list("cboShortMenu3")), shown);
}

TEST_F(KeySettingsPage, TheStoredSettingsLoad)
{
    channel(3);
    Repool();
    // 13 is the stored number of Low Power and 32 that of Channel Selection 1, as the texts
    // checked below show.
    SetStaticData("cboFuncKey1Short", "13");
    SetStaticData("cboExtFuncKey2Long", "32");
    SetStaticData("txtChannelSelection1", "3");
    SetStaticData("txtChannelSelection2", "0");
    // Deletes the row itself, which differs from the stored 0 that SetUp() wrote.
    g_DB->Execute("DELETE FROM StaticDataTable WHERE FieldID = 'cboFuncKey3Long'");
    open();
    EXPECT_EQ(list("cboFuncKey_0")->currentText(), "Low Power");
    EXPECT_EQ(list("cboExtFuncKey_3")->currentText(), "Channel Selection 1");
    EXPECT_EQ(list("cboFuncKey3Long")->currentText(), "None") << "a missing key loads as None";
    EXPECT_EQ(list("cboChanSel1")->currentText(), "3");
    // A target list is enabled only while some key holds its action: Channel Selection 1 is on an
    // external key, but no key holds 2 or the short menu.
    EXPECT_TRUE(list("cboChanSel1")->isEnabled());
    EXPECT_EQ(list("cboChanSel2")->currentText(), "None");
    EXPECT_FALSE(list("cboChanSel2")->isEnabled());
    EXPECT_FALSE(list("cboShortMenu1")->isEnabled());
}

TEST_F(KeySettingsPage, ASecondKeyWithTheSameChannelSelectionLosesIt)
{
    open();
    Focus(list("cboFuncKey_0"));
    choose("cboFuncKey_0", "Channel Selection 2");
    // Leaving a key runs its check. The first use of Channel Selection 2 passes without a message
    // and enables its target list.
    Focus(list("cboFuncKey_1"));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(list("cboChanSel2")->isEnabled());
    choose("cboFuncKey_1", "Channel Selection 2");
    // Leaving the second key finds the duplicate: the key just left is set to None and the first
    // one keeps the action.
    Focus(list("cboFuncKey_2"));
    // Lets waiting events run, so that the focus read below is the final one.
    QApplication::processEvents();
    EXPECT_EQ(shownTexts(), QStringList{"Channel Selection 2 already used"});
    EXPECT_EQ(list("cboFuncKey_1")->currentText(), "None");
    EXPECT_EQ(list("cboFuncKey_0")->currentText(), "Channel Selection 2");
    EXPECT_EQ(QApplication::focusWidget(), list("cboFuncKey_1")) << "the focus stays on the refused key";

    // Any other action may sit on every key.
    sink().Reset();
    // Low Power on all ten keys shows that the duplicate rule covers channel selections and not
    // every action.
    for (const char* key : kKeyCombos)
        choose(key, "Low Power");
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
}

TEST_F(KeySettingsPage, ARefusedActionLeavesTheKeyAtNone)
{
    g_RadioModel = 15;
    open();
    choose("cboFuncKey_2", "Preset Call (No. One)"); // needs selcall
    // SetUp() left selcall off, so the check refuses the action, shows one message and puts the
    // key back to None.
    EXPECT_FALSE(page->Fields().CheckField("cboFuncKey_2"));
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(list("cboFuncKey_2")->currentText(), "None");
}

TEST_F(KeySettingsPage, TheDependentListsFollowTheKeys)
{
    channel(4);
    channel(9);
    Repool();
    open();
    choose("cboFuncKey_0", "Short Menu Key");
    for (const char* name : {"cboShortMenu1", "cboShortMenu2", "cboShortMenu3"})
        EXPECT_TRUE(list(name)->isEnabled()) << name;
    // Entry 0 is NONE, so a second entry is needed for the clearing below to prove anything.
    ASSERT_GT(list("cboShortMenu2")->count(), 1);
    list("cboShortMenu2")->setCurrentIndex(1);
    // Taking the short menu key off its only key greys all three lists and also drops the function
    // chosen in the second.
    choose("cboFuncKey_0", "Low Power");
    for (const char* name : {"cboShortMenu1", "cboShortMenu2", "cboShortMenu3"}) {
        EXPECT_FALSE(list(name)->isEnabled()) << name;
        EXPECT_EQ(list(name)->currentText(), "NONE") << name;
    }

    choose("cboFuncKey_1", "Channel Selection 1");
    choose("cboExtFuncKey_0", "Channel Selection 3");
    list("cboChanSel1")->setCurrentText("4");
    list("cboChanSel3")->setCurrentText("9");
    // Two rules show here. A list is greyed once no key holds its own number, but the targets are
    // cleared only when no key holds any channel selection. List 3 therefore keeps 9 while
    // cboFuncKey_1 still holds Channel Selection 1.
    choose("cboExtFuncKey_0", "Low Power");
    EXPECT_FALSE(list("cboChanSel3")->isEnabled());
    EXPECT_EQ(list("cboChanSel3")->currentText(), "9") << "another key still holds a channel selection";
    EXPECT_TRUE(list("cboChanSel1")->isEnabled());
    // This removes the last channel selection, so all four targets go to None, including the 4 in
    // list 1.
    choose("cboFuncKey_1", "Low Power");
    for (const char* name : {"cboChanSel1", "cboChanSel2", "cboChanSel3", "cboChanSel4"})
        EXPECT_EQ(list(name)->currentText(), "None") << name;
}

// The KV4715 has no numeric keys to leave usable: an accepted key keeps the
// option grey, as the load left it.
TEST_F(KeySettingsPage, OnTheKV4715NumericKeysStayGreyAfterAnAcceptedKey)
{
    g_RadioModel = 15;
    open();
    EXPECT_FALSE(box("chkKLDNumber")->isEnabled());
    choose("cboFuncKey_0", "Low Power");
    // An accepted key updates the controls that depend on it; this must not enable the numeric
    // option again.
    EXPECT_TRUE(page->Fields().CheckField("cboFuncKey_0"));
    EXPECT_FALSE(box("chkKLDNumber")->isEnabled());
    EXPECT_TRUE(box("chkKLDPTT")->isEnabled());
    EXPECT_TRUE(box("chkKLDModeKeys")->isEnabled());
    EXPECT_FALSE(box("chkKLDVolKeys")->isEnabled());
    EXPECT_FALSE(box("chkDirectionalControlKeys")->isEnabled());
}

TEST_F(KeySettingsPage, OnTheKV4710TheKeypadLockOptionsAreClearAndGrey)
{
    g_RadioModel = 14;
    // Every option is stored as set, so both the load and the save have something to clear.
    for (const char* key : kLocks)
        SetStaticData(key, "1");
    open();
    // In Qt a disabled group box disables the controls inside it, so the options are grey whatever
    // their own state.
    EXPECT_FALSE(Control<QGroupBox>(page, "fraKeypadLockDisables")->isEnabled());
    for (const char* name : kLocks) {
        EXPECT_FALSE(box(name)->isChecked()) << name;
        EXPECT_FALSE(box(name)->isEnabled()) << name;
    }
    ValidateCurrentForm();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('|').toStdString();
    // The save writes the cleared boxes over the stored 1s.
    for (const char* key : kLocks)
        EXPECT_EQ(GetStaticData(key), "0") << key;
}

TEST_F(KeySettingsPage, TheSaveWritesTheKeysAndTheirTargets)
{
    channel(2);
    channel(6);
    Repool();
    SetStaticData("txtChannelSelection3", "6");
    SetStaticData("cboExtFuncKey2Short", "34"); // Channel Selection 3
    SetStaticData("chkKLDPTT", "1");
    SetStaticData("chkKLDVolKeys", "1");
    open();
    choose("cboFuncKey_1", "Short Menu Key");
    ASSERT_GT(list("cboShortMenu1")->count(), 1);
    list("cboShortMenu1")->setCurrentIndex(1);
    const QString function = list("cboShortMenu1")->currentText();
    EXPECT_EQ(list("cboChanSel3")->currentText(), "6");
    // This key held Channel Selection 3, the only channel selection so far. Replacing it directly
    // with Channel Selection 1 means one is held throughout, so target 3 still shows 6.
    choose("cboExtFuncKey_2", "Channel Selection 1");
    list("cboChanSel1")->setCurrentText("2");
    EXPECT_EQ(list("cboChanSel3")->currentText(), "6") << "kept while a key holds a channel selection";
    choose("cboFuncKey3Long", "Low Power");
    ValidateCurrentForm();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('|').toStdString();
    // Ticks() holds one entry, 1, after this save; a revert leaves a 2, and a refused save
    // nothing.
    EXPECT_EQ(Ticks(), std::vector<int>{1});
    EXPECT_EQ(GetStaticData("cboFuncKey1Long"), "28");
    EXPECT_EQ(GetStaticData("cboExtFuncKey2Short"), "32");
    EXPECT_EQ(GetStaticData("cboFuncKey3Long"), "13");
    EXPECT_EQ(GetStaticData("cboFuncKey1Short"), "0");
    // Stored as 128 while a key holds the short menu key, stored as 28, and as 0 otherwise.
    EXPECT_EQ(GetStaticData("optFunctionKey3"), "128");
    EXPECT_EQ(GetStaticData("ShortMenuFunction1"), QString::number(ReturnShortMenuFunction(function)));
    // Needed beside the comparison above, which would also pass if both sides were 0.
    EXPECT_NE(GetStaticData("ShortMenuFunction1"), "0");
    EXPECT_EQ(GetStaticData("ShortMenuFunction2"), "0");
    EXPECT_EQ(GetStaticData("txtChannelSelection1"), "2");
    // The list still showed 6, but the save writes a target only for a channel selection that some
    // key holds.
    EXPECT_EQ(GetStaticData("txtChannelSelection3"), "0") << "no key holds Channel Selection 3";
    EXPECT_EQ(GetStaticData("chkKLDPTT"), "1");
    // Loaded as 1 and not touched by the test, yet saved as 0, unlike the push-to-talk option
    // above.
    EXPECT_EQ(GetStaticData("chkKLDVolKeys"), "0");

    // Without the short menu key, optFunctionKey3 goes back to 0.
    choose("cboFuncKey_1", "None");
    ValidateCurrentForm();
    ASSERT_TRUE(g_FormValid);
    EXPECT_EQ(GetStaticData("optFunctionKey3"), "0");
    EXPECT_EQ(GetStaticData("ShortMenuFunction1"), "0");
}

TEST_F(KeySettingsPage, ARefusedSaveShowsEveryReasonAndWritesNothing)
{
    channel(8);
    g_DB->Execute("INSERT INTO ScanGroupTable (ScanGroupID, ScanGroupMem1) VALUES (12, '8')");
    Repool();
    SetStaticData("txtChannelSelection2", "8");
    SetStaticData("cboFuncKey1Short", "1");
    // 35 is Channel Selection 4, three above Channel Selection 1 at 32. It duplicates the action
    // chosen for cboFuncKey_1 below.
    SetStaticData("cboExtFuncKey2Short", "35");
    open();
    // The list was built while hidden channels were allowed, so it still offers 8. The save tests
    // it against the new setting, under which a member of group 12 is no longer valid.
    SetStaticData("chkHiddenChannels", "1"); // after the lists were built
    EXPECT_EQ(list("cboChanSel2")->currentText(), "8");
    choose("cboFuncKey_1", "Channel Selection 4");
    choose("cboFuncKey_0", "Short Menu Key");
    choose("cboFuncKey3Short", "Channel Selection 1");
    // Drops whatever the choices above may have shown, so the list below holds only the messages
    // of the save.
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    // The save does not stop at the first reason. Duplicates come first, then the short menu, then
    // the targets by number. Target 2 is reported although no key holds Channel Selection 2, and
    // target 4 because cboExtFuncKey_2 still does.
    EXPECT_EQ(shownTexts(), (QStringList{"Channel Selection 4 already used",
                                         "Action 'Short Menu Key' is not valid as no Short Menu item has been selected.",
                                         "Action 'Channel Selection 1' is not valid as no Channel ID has been selected.",
                                         "Action 'Channel Selection 2' has an invalid Channel ID.",
                                         "Action 'Channel Selection 4' is not valid as no Channel ID has been selected."}));
    EXPECT_EQ(list("cboFuncKey_1")->currentText(), "None") << "the earlier key in the check order loses it";
    EXPECT_EQ(list("cboExtFuncKey_2")->currentText(), "Channel Selection 4");
    // The page shows Short Menu Key here, but the stored value is still the one from before.
    EXPECT_EQ(GetStaticData("cboFuncKey1Short"), "1");
    EXPECT_TRUE(Ticks().empty());
}

TEST_F(KeySettingsPage, AWriteThatFailsLeavesEverySettingAsItWas)
{
    SetStaticData("cboFuncKey1Short", "1");
    // Written before the triggers exist, since they would abort this write too.
    SetStaticData("txtChannelSelection4", "0");
    // One trigger for inserts and one for updates, so the write fails whichever statement the save
    // uses. Other settings can still be written, which makes it a failure partway through the
    // save.
    for (const char* event : {"INSERT", "UPDATE"})
        g_DB->Execute(QString("CREATE TRIGGER fail%1 BEFORE %1 ON StaticDataTable WHEN NEW.FieldID = 'txtChannelSelection4' "
                              "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                          .arg(event));
    open();
    choose("cboFuncKey_0", "Low Power");
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    // Stops the test here if there is no message, because back() on an empty list is undefined.
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_TRUE(shownTexts().back().contains("Key Settings - SaveData")) << shownTexts().back().toStdString();
    // Low Power would have stored 13. The old 1 shows that one failed setting undoes the others of
    // the same save.
    EXPECT_EQ(GetStaticData("cboFuncKey1Short"), "1");
    EXPECT_TRUE(Ticks().empty());
    // Removes the triggers, so that later writes of this setting work again.
    for (const char* event : {"INSERT", "UPDATE"})
        g_DB->Execute(QString("DROP TRIGGER fail%1").arg(event));
}

TEST_F(KeySettingsPage, RevertShowsTheStoredKeysAndTheirEnabling)
{
    SetStaticData("cboFuncKey2Short", "13");
    open();
    // Changes both a key and the enabling that depends on it, so the revert has to restore the two
    // together.
    choose("cboFuncKey_2", "Short Menu Key");
    EXPECT_TRUE(list("cboShortMenu1")->isEnabled());
    // Moves to the second tab to show that a revert also returns to the first.
    Control<QTabWidget>(page, "KeySettingsTab")->setCurrentIndex(1);
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Ticks(), std::vector<int>{2});
    EXPECT_EQ(list("cboFuncKey_2")->currentText(), "Low Power");
    // The enabling is worked out again from the stored keys, none of which holds the short menu
    // key.
    EXPECT_FALSE(list("cboShortMenu1")->isEnabled());
    EXPECT_EQ(Control<QTabWidget>(page, "KeySettingsTab")->currentIndex(), 0);
}

TEST_F(KeySettingsPage, OnlyTheShownTabsControlsAreTabStops)
{
    open();
    auto* tabs = Control<QTabWidget>(page, "KeySettingsTab");
    // Focus policies are bit flags; only the Tab bit matters, as a control may still take the
    // focus by a click.
    const auto stops = [](QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; };
    EXPECT_TRUE(stops(list("cboChanSel4")));
    EXPECT_FALSE(stops(box("chkKLDPTT")));
    // Tab stops follow the shown tab: the key and channel lists on the first give theirs up and
    // the lock options on the second gain them. Going back must reverse both.
    tabs->setCurrentIndex(1);
    EXPECT_FALSE(stops(list("cboFuncKey_0")));
    EXPECT_FALSE(stops(list("cboChanSel4")));
    EXPECT_TRUE(stops(box("chkKLDPTT")));
    EXPECT_TRUE(stops(box("chkKLDVolKeys")));
    tabs->setCurrentIndex(0);
    EXPECT_TRUE(stops(list("cboFuncKey_0")));
    EXPECT_FALSE(stops(box("chkKLDModeKeys")));
}

} // namespace
