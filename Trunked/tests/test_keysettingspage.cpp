// The trunked key settings page driven as the user does: the model's
// action lists, the repairs the page writes when it opens, the Cancel SOS
// and short-menu controls that follow the keys, the keypad-lock groups the
// key check reads from the page, and the save's checks and writes.
#include "PageHarness.h"

#include "common/Application.h"
#include "func/ValueMaps.h"
#include "nls/NLS.h"
#include "validation/Validators.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

using namespace ralun;
using app::CloseCurrentForm, app::RevertCurrentForm, app::ValidateCurrentForm;

namespace {

const char* const kKeyLists[] = {"cboFuncKey_0",    "cboFuncKey_1",    "cboFuncKey_2",    "cboFuncKey_3",
                                 "cboExtFuncKey_0", "cboExtFuncKey_1", "cboExtFuncKey_2", "cboExtFuncKey_3",
                                 "cboFuncKey3Short", "cboFuncKey3Long"};
const char* const kKeyFields[] = {"FuncKey1Short",         "FuncKey1Long",         "FuncKey2Short",
                                  "FuncKey2Long",          "ExternalFuncKey1Short", "ExternalFuncKey1Long",
                                  "ExternalFuncKey2Short", "ExternalFuncKey2Long", "TopKeyShort",
                                  "TopKeyLong"};
const char* const kLocks[] = {"chkKLDPTT",         "chkKLDFunctionKeys",     "chkKLDNumber",
                              "chkKLDExternalPTT", "chkKLDExternalFunction", "chkKLDModeKeys"};

class TrunkedKeySettingsPage : public raluntest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        for (size_t i = 0; i < std::size(kKeyFields); ++i)
            Store(kKeyFields[i], "None");
        for (const char* f : {"KLDPTT", "KLDFunctionKeys", "KLDNumber", "KLDExternalPTT", "KLDExternalFunction",
                              "KLDModeKeys"})
            Store(f, 0);
        Store("CancelSOSOverride", "Disabled");
        for (const char* f : {"ShortMenu1", "ShortMenu2", "ShortMenu3"})
            Store(f, "NONE");
        Store("EmergencyCallString", "999");
        // The model's ticked functions, one unticked, one sub-menu, one of
        // another model, one without a label, and the key-lock function.
        raluntest::ClearShippedMenu();
        Menu("SELECT STATUS", "SELECT STATUS", 1, 1, 2, "F");
        Menu("QUIET", "QUIET", 0, 1, 1, "F");
        Menu("SETUP", "SETUP", 1, 1, 3, "M");
        Menu("DTMF", nullptr, 1, 2, 1, "F");
        Menu("OTHER", "OTHER", 1, 1, 4, "F", "NoSuchModel");
        Menu("KEYLOCK", "KEYLOCK", 0, 2, 2, "F");
        raluntest::OwnMenuIsTheFactoryMenu();
    }
    // A row of the menu table for the current model (or the given list).
    static void Menu(const char* function, const char* label, int checked, int menu, int order, const char* flag,
                     const char* models = nullptr)
    {
        const QString list = models ? QString::fromLatin1(models) : QStringLiteral("x,") + RadioModelName() + ",y";
        g_DB->Execute("INSERT INTO RadioMenuTreeCurrent (FunctionLabel, CurrentLabel, Checked, Menu, MenuOrder, MFlag, "
                      "ModelList) VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {QString::fromLatin1(function), label ? QVariant(QString::fromLatin1(label)) : QVariant(),
                       checked, menu, order, QString::fromLatin1(flag), list});
    }
    QComboBox* List(QWidget* p, const char* name) { return Control<QComboBox>(p, name); }
    QCheckBox* Box(QWidget* p, const char* name) { return Control<QCheckBox>(p, name); }
    static QStringList Entries(const QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // Chooses a list entry and leaves the list; its check runs.
    static void Choose(QComboBox* list, const char* entry, QWidget* next)
    {
        Focus(list);
        const int i = list->findText(QString::fromLatin1(entry));
        ASSERT_GE(i, 0) << entry;
        list->setCurrentIndex(i);
        Focus(next);
    }
    static int MenuTick(const char* function)
    {
        auto rs = g_DB->OpenRecordset("SELECT Checked FROM RadioMenuTreeCurrent WHERE FunctionLabel = ?",
                                      plat::dao::Snapshot, {QString::fromLatin1(function)});
        return rs->Eof() ? -1 : rs->Field(0).toInt();
    }
};

// The lists hold the model's actions in order: 13 on the KV4730, 20 on the
// KV4735, 22 on the KV4740; only the two larger models have a top key, and
// opening the page on a KV4730 stores "None" on it.
TEST_F(TrunkedKeySettingsPage, TheModelGivesTheListsAndTheTopKey)
{
    const struct {
        int32_t model;
        int entries;
        bool topKey;
        bool locks;
    } cases[] = {{17, 13, false, false}, {18, 20, true, true}, {19, 22, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        g_RadioModel = c.model;
        Store("TopKeyShort", "Clear");
        Store("TopKeyLong", "Monitor");
        Store("TopKeySForm3", "Clear");
        app::ConfigPage* p = Open("frmKeySettings");
        ASSERT_NE(p, nullptr);
        for (const char* name : kKeyLists)
            EXPECT_EQ(List(p, name)->count(), c.entries) << name;
        const QStringList entries = Entries(List(p, "cboFuncKey_0"));
        EXPECT_EQ(entries.first(), "None");
        EXPECT_EQ(entries.last(), "SOS Call");
        EXPECT_EQ(entries.contains("DTMF Mode"), c.model == 19);
        EXPECT_EQ(entries.contains("Keypad Lock"), c.model != 17);
        EXPECT_EQ(List(p, "cboFuncKey3Short")->isEnabled(), c.topKey);
        EXPECT_EQ(Control<QLabel>(p, "lblFuncKey3")->isEnabled(), c.topKey);
        EXPECT_EQ(Stored("TopKeyShort"), c.topKey ? "Clear" : "None");
        EXPECT_EQ(Stored("TopKeyLong"), c.topKey ? "Monitor" : "None");
        EXPECT_EQ(Stored("TopKeySForm3"), c.topKey ? "Clear" : "None");
        for (const char* box : kLocks)
            EXPECT_EQ(Box(p, box)->isEnabled(), c.locks && !(c.model == 18 && QLatin1String(box) == "chkKLDNumber"))
                << box;
        EXPECT_EQ(Control<QGroupBox>(p, "fraKeypadLockDisables")->isEnabled(), c.locks);
        p->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Stored values the page cannot show are repaired in the row when it opens:
// keys the model does not offer, a Cancel SOS override without an SOS key,
// short menus that are no ticked function of the model.
TEST_F(TrunkedKeySettingsPage, TheLoadRepairsKeysShortMenusAndCancelSOS)
{
    g_RadioModel = 18;
    g_DB->Execute("UPDATE RadioMenuTreeCurrent SET ModelList = ? WHERE ModelList <> 'NoSuchModel'", {RadioModelName()});
    Store("FuncKey1Short", "DTMF Mode");      // KV4740 only
    Store("ExternalFuncKey2Long", "monitor"); // the list's entry in other letters is kept
    Store("CancelSOSOverride", "Function Key 1 Long Press");
    Store("ShortMenu1", "QUIET");       // unticked
    Store("ShortMenu2", "SELECT STATUS"); // ticked
    Store("ShortMenu3", "OTHER");       // another model's
    app::ConfigPage* p = Open("frmKeySettings");
    EXPECT_EQ(Stored("FuncKey1Short"), "None");
    EXPECT_EQ(List(p, "cboFuncKey_0")->currentText(), "None");
    EXPECT_EQ(Stored("ExternalFuncKey2Long"), "monitor");
    EXPECT_EQ(Stored("CancelSOSOverride"), "Disabled");
    EXPECT_EQ(Stored("ShortMenu1"), "NONE");
    EXPECT_EQ(Stored("ShortMenu2"), "SELECT STATUS");
    EXPECT_EQ(Stored("ShortMenu3"), "NONE");
    // The model's ticked functions in menu order, "??" for one without a
    // label; sub-menus and unticked functions are left out.
    EXPECT_EQ(Entries(List(p, "cboShortMenu1")), (QStringList{"NONE", "SELECT STATUS", "??"}));
}

TEST_F(TrunkedKeySettingsPage, AMenuWithoutTicksGivesOnlyNone)
{
    g_DB->Execute("UPDATE RadioMenuTreeCurrent SET Checked = 0");
    Store("ShortMenu1", "NONE");
    app::ConfigPage* p = Open("frmKeySettings");
    EXPECT_EQ(Entries(List(p, "cboShortMenu1")), QStringList{"NONE"});
    // With no entry even "NONE" is stored again.
    EXPECT_EQ(Stored("ShortMenu1"), "NONE");
}

// "SOS Call" on a key switches the Cancel SOS controls on once the key's
// check accepts it; without it they are off at "Disabled".
TEST_F(TrunkedKeySettingsPage, CancelSOSFollowsTheSOSCallKey)
{
    app::ConfigPage* p = Open("frmKeySettings");
    QComboBox* sos = List(p, "cboCancelSOSOverride");
    EXPECT_EQ(Entries(sos), (QStringList{"Disabled", "Function Key 1 Long Press", "Function Key 2 Long Press"}));
    EXPECT_FALSE(sos->isEnabled());
    EXPECT_FALSE(Control<QGroupBox>(p, "fraCancelSOS")->isEnabled());
    EXPECT_FALSE(Control<QLabel>(p, "lblCancelSOSOverride")->isEnabled());
    Choose(List(p, "cboExtFuncKey_1"), "SOS Call", List(p, "cboFuncKey_0"));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(sos->isEnabled());
    EXPECT_TRUE(Control<QGroupBox>(p, "fraCancelSOS")->isEnabled());
    sos->setCurrentIndex(2);
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Stored("ExternalFuncKey1Long"), "SOS Call");
    EXPECT_EQ(Stored("CancelSOSOverride"), "Function Key 2 Long Press");

    // Without an SOS call string the action is refused and the list shows
    // its previous text again.
    Store("EmergencyCallString", "NONE");
    sink().Reset();
    Choose(List(p, "cboFuncKey_2"), "SOS Call", List(p, "cboFuncKey_0"));
    EXPECT_EQ(shownTexts(), QStringList{"SOS Call String (on the SOS Options form) must be defined before it can used "
                                        "from a function key."});
    EXPECT_EQ(List(p, "cboFuncKey_2")->currentText(), "None");
}

// The short-menu lists are on only while a key holds "Short Menu Key"; a
// save with that action and no short menu is refused.
TEST_F(TrunkedKeySettingsPage, ShortMenusFollowTheShortMenuKey)
{
    app::ConfigPage* p = Open("frmKeySettings");
    QComboBox* menu1 = List(p, "cboShortMenu1");
    EXPECT_FALSE(menu1->isEnabled());
    EXPECT_EQ(menu1->currentText(), "NONE");
    Focus(List(p, "cboFuncKey_3"));
    List(p, "cboFuncKey_3")->setCurrentIndex(List(p, "cboFuncKey_3")->findText("Short Menu Key"));
    EXPECT_TRUE(menu1->isEnabled()); // at once, before the list is left
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(),
              QStringList{"Action 'Short Menu Key' is not valid as no Short Menu item has been selected."});
    EXPECT_EQ(Stored("FuncKey2Long"), "None");
    menu1->setCurrentIndex(menu1->findText("SELECT STATUS"));
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Stored("FuncKey2Long"), "Short Menu Key");
    EXPECT_EQ(Stored("ShortMenu1"), "SELECT STATUS");
    EXPECT_EQ(Stored("ShortMenuMode"), "1");
    // The action taken off again: the lists go back to NONE.
    Choose(List(p, "cboFuncKey_3"), "Clear", List(p, "cboFuncKey_0"));
    EXPECT_FALSE(menu1->isEnabled());
    ValidateCurrentForm();
    EXPECT_EQ(Stored("ShortMenu1"), "NONE");
    EXPECT_EQ(Stored("ShortMenuMode"), "0");
}

// "Keypad Lock" needs a keypad-lock group ticked on the page, saved or not.
TEST_F(TrunkedKeySettingsPage, KeypadLockNeedsAGroupTickedOnThePage)
{
    app::ConfigPage* p = Open("frmKeySettings");
    Choose(List(p, "cboFuncKey_0"), "Clear", List(p, "cboFuncKey_1"));
    sink().Reset();
    Choose(List(p, "cboFuncKey_0"), "Keypad Lock", List(p, "cboFuncKey_1"));
    EXPECT_EQ(shownTexts(), QStringList{"At least one keypad lock group must be selected."});
    EXPECT_EQ(List(p, "cboFuncKey_0")->currentText(), "Clear");
    Box(p, "chkKLDModeKeys")->setChecked(true); // not saved
    EXPECT_TRUE(ValidateKeyFunctionForModel("Keypad Lock", true, false));
    EXPECT_FALSE(ValidateKeyFunctionForModel("Keypad Lock", false, false)); // the row has none
    sink().Reset();
    Choose(List(p, "cboFuncKey_0"), "Keypad Lock", List(p, "cboFuncKey_1"));
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(MenuTick("KEYLOCK"), 0);
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Stored("FuncKey1Short"), "Keypad Lock");
    EXPECT_EQ(Stored("KLDModeKeys"), "1");
    // A ticked group ticks the menu's key-lock function; clearing every
    // group leaves it ticked.
    EXPECT_EQ(MenuTick("KEYLOCK"), 1);
    Choose(List(p, "cboFuncKey_0"), "Clear", List(p, "cboFuncKey_1"));
    Box(p, "chkKLDModeKeys")->setChecked(false);
    ValidateCurrentForm();
    EXPECT_EQ(Stored("KLDModeKeys"), "0");
    EXPECT_EQ(MenuTick("KEYLOCK"), 1);
}

// The save checks the keys in its order and stops at the first refusal,
// which leaves that key at "None" and writes nothing.
TEST_F(TrunkedKeySettingsPage, TheSaveStopsAtTheFirstRefusedKey)
{
    Store("AccessConvChannels", 1);
    Store("SiteSelect", 1);
    Store("FuncKey1Short", "Monitor");
    Store("ExternalFuncKey1Short", "Site Select");
    Store("KLDPTT", 1);
    app::ConfigPage* p = Open("frmKeySettings");
    Store("AccessConvChannels", 0);
    Store("SiteSelect", 0);
    Box(p, "chkKLDNumber")->setChecked(true);
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    // The external key of element 0 before the function key.
    EXPECT_EQ(shownTexts(), QStringList{"Site Select (on the Hunting Parameters form) must be enabled before it can "
                                        "used from a function key."});
    EXPECT_EQ(List(p, "cboExtFuncKey_0")->currentText(), "None");
    EXPECT_EQ(List(p, "cboFuncKey_0")->currentText(), "Monitor");
    EXPECT_EQ(Stored("KLDNumber"), "0");
    EXPECT_EQ(Stored("ExternalFuncKey1Short"), "Site Select");
}

// On a KV4735 the numeric-keys group is cleared and off, so a save stores
// false; a revert shows the saved values again.
TEST_F(TrunkedKeySettingsPage, TheKV4735HasNoNumericKeysGroupAndARevertShowsTheRow)
{
    g_RadioModel = 18;
    Store("KLDNumber", 1);
    Store("KLDPTT", -1);
    app::ConfigPage* p = Open("frmKeySettings");
    EXPECT_FALSE(Box(p, "chkKLDNumber")->isChecked());
    EXPECT_FALSE(Box(p, "chkKLDNumber")->isEnabled());
    EXPECT_FALSE(Control<QLabel>(p, "lblChkBoxes_0")->isEnabled());
    EXPECT_TRUE(Box(p, "chkKLDPTT")->isChecked());
    Box(p, "chkKLDPTT")->setChecked(false);
    List(p, "cboFuncKey_1")->setCurrentIndex(List(p, "cboFuncKey_1")->findText("Clear"));
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_TRUE(Box(p, "chkKLDPTT")->isChecked());
    EXPECT_EQ(List(p, "cboFuncKey_1")->currentText(), "None");
    EXPECT_EQ(List(p, "cboCancelSOSOverride")->currentText(), "Disabled");
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Stored("KLDNumber"), "0");
    EXPECT_EQ(Stored("KLDPTT"), "1");
    EXPECT_EQ(Ticks(20), (std::vector<int>{1, 0, 0, 0}));
}

} // namespace

namespace {

// A failure while the save writes leaves the row and the menu's key-lock
// tick as they were, and the page open.
TEST_F(TrunkedKeySettingsPage, AFailedSaveWritesNothing)
{
    app::ConfigPage* p = Open("frmKeySettings");
    Box(p, "chkKLDPTT")->setChecked(true);
    List(p, "cboFuncKey_1")->setCurrentIndex(List(p, "cboFuncKey_1")->findText("Clear"));
    g_DB->Execute("CREATE TRIGGER fail_save BEFORE UPDATE ON NonGridData BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    sink().Reset();
    CloseCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_TRUE(p->IsLoaded());
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("[Key Settings Form - SaveData]")) << shownTexts()[0].toStdString();
    EXPECT_EQ(Stored("KLDPTT"), "0");
    EXPECT_EQ(Stored("FuncKey1Long"), "None");
    EXPECT_EQ(MenuTick("KEYLOCK"), 0);
    g_DB->Execute("DROP TRIGGER fail_save");
}

} // namespace
