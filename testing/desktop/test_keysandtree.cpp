// The keyboard and the page tree in the program's own frame: the focus after
// a refusal a tree click raised, the list keys of the trunked key actions
// and of a page's list in each program, the keys between the tree and the
// open page, the tree's highlight on a page the save check opened and after
// a cell refused by a tree click.
#include "testing/desktop/DesktopCase.h"

namespace kvtest {
namespace {

class KeysAndTree : public DesktopCase {
protected:
    // The focus put into a list without opening it: a click opens it,
    // Escape closes it.
    bool focusList(const QString& list)
    {
        desk.ClickWidget(list);
        if (!desk.WaitForWindow(QStringLiteral("QComboBoxPrivateContainer")))
            return false;
        desk.Key(QStringLiteral("Escape"));
        return DesktopSession::Until([&] {
            return !desk.Window(QStringLiteral("QComboBoxPrivateContainer")) && desk.FocusName() == list;
        });
    }
    int index(const QString& list) { return desk.Widget(list).value(QLatin1String("currentIndex")).toInt(); }
};

// Trunked Key Settings: Keypad Lock picked with the mouse while no keypad
// lock group is ticked, then a click on another page: the refusal comes,
// and after OK the focus is back in the refused list.
TEST_F(KeysAndTree, AKeySettingsRefusalRaisedByATreeClickKeepsTheFocusInTheList)
{
    ASSERT_TRUE(Start(kRalun));
    ASSERT_TRUE(OpenPage(QStringLiteral("Key Settings"), QStringLiteral("cboFuncKey_0")));
    ASSERT_TRUE(PickWithMouse(QStringLiteral("cboFuncKey_0"), QStringLiteral("Keypad Lock")));
    ASSERT_TRUE(ClickNode(QStringLiteral("General Options")));
    const std::optional<QJsonObject> box = Box(QStringLiteral("At least one keypad lock group must be selected."));
    ASSERT_TRUE(box);
    ASSERT_TRUE(ClickButton(*box, QStringLiteral("OK")));
    const QJsonObject focus = DesktopSession::Settled([&] { return desk.Focus(); });
    EXPECT_EQ(focus.value(QLatin1String("name")).toString(), "cboFuncKey_0")
        << "the focus went to " << focus.value(QLatin1String("class")).toString().toStdString() << " "
        << focus.value(QLatin1String("name")).toString().toStdString();
    EXPECT_TRUE(desk.WidgetShown(QStringLiteral("cboFuncKey_0"))) << "the page did not stay";
}

// A trunked key action is chosen with the list keys: Down takes the next
// action, Alt+Down opens the list, where Down and Enter choose.
TEST_F(KeysAndTree, ATrunkedKeyActionIsChosenWithDownAndWithAltDown)
{
    ASSERT_TRUE(Start(kRalun));
    ASSERT_TRUE(OpenPage(QStringLiteral("Key Settings"), QStringLiteral("cboFuncKey_1")));
    ASSERT_TRUE(focusList(QStringLiteral("cboFuncKey_1")));
    const int first = index(QStringLiteral("cboFuncKey_1"));
    desk.Key(QStringLiteral("Down"));
    DesktopSession::UntilWithin([&] { return index(QStringLiteral("cboFuncKey_1")) != first; },
                                DesktopSession::kAnswerMs);
    const int second = DesktopSession::Settled([&] { return index(QStringLiteral("cboFuncKey_1")); });
    EXPECT_EQ(second, first + 1) << "Down chose no other action";
    desk.Key(QStringLiteral("alt+Down"));
    ASSERT_TRUE(DesktopSession::UntilWithin(
        [&] { return desk.Window(QStringLiteral("QComboBoxPrivateContainer")).has_value(); },
        DesktopSession::kAnswerMs))
        << "Alt+Down did not open the list";
    desk.Key(QStringLiteral("Down Return"));
    ASSERT_TRUE(DesktopSession::Until([&] { return !desk.Window(QStringLiteral("QComboBoxPrivateContainer")); }));
    EXPECT_EQ(DesktopSession::Settled([&] { return index(QStringLiteral("cboFuncKey_1")); }), second + 1);
}

// After the save check refused the Encryption key action (no encryption
// board), the page it opened is the one the tree highlights.
TEST_F(KeysAndTree, TheEncryptionSaveCheckHighlightsThePageItOpens)
{
    ASSERT_TRUE(Start(kRalun));
    ASSERT_TRUE(OpenPage(QStringLiteral("Key Settings"), QStringLiteral("cboFuncKey_0")));
    ASSERT_TRUE(PickWithMouse(QStringLiteral("cboFuncKey_0"), QStringLiteral("Encryption")));
    ASSERT_TRUE(ClickNode(QStringLiteral("Preset Calls")));
    ASSERT_TRUE(DesktopSession::Until([&] {
        return NodeCurrent(QStringLiteral("Preset Calls")) && !desk.WidgetShown(QStringLiteral("cboFuncKey_0"));
    }));
    ASSERT_TRUE(MenuCommand(QStringLiteral("File"), QStringLiteral("Save All Networks")));
    const std::optional<QJsonObject> box = Box(QStringLiteral("Function Key 'Encryption'"));
    ASSERT_TRUE(box);
    ASSERT_TRUE(ClickButton(*box, QStringLiteral("OK")));
    ASSERT_TRUE(DesktopSession::Until([&] { return desk.WidgetShown(QStringLiteral("GeneralSettingsTab")); }))
        << "General Options did not open";
    EXPECT_TRUE(DesktopSession::Settled([&] { return NodeCurrent(QStringLiteral("General Options")); }))
        << "the tree highlights " << desk.Widget(QStringLiteral("TreeView1")).value(QLatin1String("text")).toString().toStdString();
}

struct TreeKeyCase {
    const char* name;
    const DesktopProgram* program;
    const char* field; // a page field clicked first (none: the focus the page gave)
};
void PrintTo(const TreeKeyCase& c, std::ostream* os) { *os << c.name; }

class TreeKeys : public KeysAndTree, public ::testing::WithParamInterface<TreeKeyCase> {};

// Ctrl+Tab, and F6, go from a field of the open page to the tree, and again
// back to the page.
TEST_P(TreeKeys, CtrlTabAndF6GoFromAPageFieldToTheTreeAndBack)
{
    ASSERT_TRUE(Start(*GetParam().program));
    if (*GetParam().field) {
        desk.ClickWidget(QString::fromLatin1(GetParam().field));
        ASSERT_TRUE(DesktopSession::Until([&] { return desk.FocusName() == GetParam().field; }));
    }
    for (const char* key : {"ctrl+Tab", "F6"}) {
        SCOPED_TRACE(key);
        const QString field = desk.FocusName();
        desk.Key(QString::fromLatin1(key));
        DesktopSession::UntilWithin([&] { return desk.FocusName() != field; }, DesktopSession::kAnswerMs);
        const QJsonObject inTree = DesktopSession::Settled([&] { return desk.Focus(); });
        EXPECT_EQ(inTree.value(QLatin1String("name")).toString(), "TreeView1")
            << "the focus stayed on " << inTree.value(QLatin1String("name")).toString().toStdString();
        desk.Key(QString::fromLatin1(key));
        DesktopSession::UntilWithin([&] { return desk.FocusName() != "TreeView1"; }, DesktopSession::kAnswerMs);
        const QJsonObject back = DesktopSession::Settled([&] { return desk.Focus(); });
        EXPECT_TRUE(InPage(back)) << "the focus went to "
                                  << back.value(QLatin1String("name")).toString().toStdString();
        EXPECT_EQ(back.value(QLatin1String("name")).toString(), field);
    }
}

const TreeKeyCase kTreeKeyCases[] = {
    {"Trunked", &kRalun, "txtRadioSerialNumber"},
    {"Conventional", &kMavek, "txtRadioSerialNumber"},
    {"Calibration", &kVesko, ""},
};
INSTANTIATE_TEST_SUITE_P(Programs, TreeKeys, ::testing::ValuesIn(kTreeKeyCases),
                         [](const ::testing::TestParamInfo<TreeKeyCase>& info) { return std::string(info.param.name); });

struct ListKeyCase {
    const char* name;
    const DesktopProgram* program;
    const char* settings; // more of the user's settings
    const char* page;     // the tree's node opened first (none: the first page)
    const char* list;
};
void PrintTo(const ListKeyCase& c, std::ostream* os) { *os << c.name; }

class ListKeys : public KeysAndTree, public ::testing::WithParamInterface<ListKeyCase> {
protected:
    bool listOpen() { return desk.Window(QStringLiteral("QComboBoxPrivateContainer")).has_value(); }
};

// A page's drop-down list is chosen with the list keys: Up takes the entry
// before and Down the next, a typed letter and Home change nothing,
// Alt+Down, F4 and Space open the list (Escape closes it again).
TEST_P(ListKeys, AListIsChosenWithTheListKeysAndTakesNoTyping)
{
    const ListKeyCase& k = GetParam();
    ASSERT_TRUE(Start(*k.program, QByteArray(k.settings)));
    const QString list = QString::fromLatin1(k.list);
    if (*k.page)
    {
        ASSERT_TRUE(OpenPage(QString::fromLatin1(k.page), list));
    }
    ASSERT_TRUE(DesktopSession::Until([&] { return desk.WidgetShown(list); }));
    ASSERT_TRUE(focusList(list));
    const int first = index(list);
    // Up from a later entry, Down back; from the first entry the other way.
    const int step = first > 0 ? -1 : 1;
    desk.Key(QString::fromLatin1(step < 0 ? "Up" : "Down"));
    DesktopSession::UntilWithin([&] { return index(list) != first; }, DesktopSession::kAnswerMs);
    EXPECT_EQ(DesktopSession::Settled([&] { return index(list); }), first + step) << "the arrow chose no other entry";
    desk.Key(QString::fromLatin1(step < 0 ? "Down" : "Up"));
    DesktopSession::UntilWithin([&] { return index(list) != first + step; }, DesktopSession::kAnswerMs);
    EXPECT_EQ(DesktopSession::Settled([&] { return index(list); }), first) << "the arrow back chose no other entry";
    for (const char* typed : {"s", "h", "Home", "End"}) {
        desk.Key(QString::fromLatin1(typed));
        EXPECT_EQ(DesktopSession::Settled([&] { return index(list); }), first) << typed << " chose an entry";
        EXPECT_FALSE(listOpen()) << typed << " opened the list";
    }
    for (const char* opening : {"alt+Down", "F4", "space"}) {
        SCOPED_TRACE(opening);
        desk.Key(QString::fromLatin1(opening));
        EXPECT_TRUE(DesktopSession::UntilWithin([&] { return listOpen(); }, DesktopSession::kAnswerMs))
            << opening << " did not open the list";
        desk.Key(QStringLiteral("Escape"));
        EXPECT_TRUE(DesktopSession::Until([&] { return !listOpen() && desk.FocusName() == list; }));
        EXPECT_EQ(index(list), first);
    }
}

const ListKeyCase kListKeyCases[] = {
    {"Trunked", &kRalun, "", "", "cboMPTDynRegroup"},
    {"Conventional", &kMavek, "", "", "cboListOperation"},
    {"Calibration", &kVesko,
     "DefaultMode=Factory\n[Software/Dolv Electronics Ltd/PC Applications/KV4700/Calibration]\nDebug=INTERNAL\n",
     "Display Band Info", "cboBand"},
};
INSTANTIATE_TEST_SUITE_P(Programs, ListKeys, ::testing::ValuesIn(kListKeyCases),
                         [](const ::testing::TestParamInfo<ListKeyCase>& info) { return std::string(info.param.name); });

// Conventional Channels: 999 typed into CHAN1's Rx Freq, then a click on
// Birdie Channels: the refusal's box comes, and after OK the Channels page
// stays, its cell's editor holding 999, and the tree highlights Channels;
// so after a second click and after Escape.
TEST_F(KeysAndTree, ACellRefusedByATreeClickLeavesTheOpenPageHighlighted)
{
    ASSERT_TRUE(Start(kMavek));
    ASSERT_TRUE(OpenPage(QStringLiteral("Channels"), QStringLiteral("grdChannelGrid")));
    const QRect grid = JsonRect(desk.Widget(QStringLiteral("grdChannelGrid")).value(QLatin1String("rect")));
    desk.Click(QPoint(grid.left() + 40, grid.top() + 40));
    ASSERT_TRUE(DesktopSession::Until([&] { return desk.FocusName() == "grdChannelGrid"; }));
    const auto current = [&] {
        return desk.Widget(QStringLiteral("grdChannelGrid"))[QLatin1String("view")][QLatin1String("current")].toObject();
    };
    // The arrow keys to CHAN1's Rx Freq (row 0, column 2).
    for (int presses = 0; presses < 40; ++presses) {
        const QJsonObject at = DesktopSession::Settled(current);
        const int row = at.value(QLatin1String("row")).toInt();
        const int column = at.value(QLatin1String("column")).toInt();
        if (row == 0 && column == 2)
            break;
        desk.Key(row > 0 ? QStringLiteral("Up") : column < 2 ? QStringLiteral("Right") : QStringLiteral("Left"));
    }
    ASSERT_EQ(DesktopSession::Settled(current).value(QLatin1String("column")).toInt(), 2);
    desk.Key(QStringLiteral("9 9 9"));
    ASSERT_TRUE(DesktopSession::Until([&] { return desk.Focus().value(QLatin1String("text")).toString() == "999"; }))
        << "the cell's editor does not hold 999";
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        ASSERT_TRUE(ClickNode(QStringLiteral("Birdie Channels")));
        const std::optional<QJsonObject> box = Box(QStringLiteral("999 is not a valid frequency"));
        ASSERT_TRUE(box);
        ASSERT_TRUE(ClickButton(*box, QStringLiteral("OK")));
        EXPECT_TRUE(DesktopSession::Settled([&] { return NodeCurrent(QStringLiteral("Channels")); }))
            << "the tree highlights "
            << desk.Widget(QStringLiteral("TreeView1")).value(QLatin1String("text")).toString().toStdString();
        EXPECT_TRUE(desk.WidgetShown(QStringLiteral("grdChannelGrid"))) << "the Channels page did not stay";
        EXPECT_EQ(desk.Focus().value(QLatin1String("text")).toString(), "999");
    }
    desk.Key(QStringLiteral("Escape"));
    EXPECT_TRUE(DesktopSession::Settled([&] { return NodeCurrent(QStringLiteral("Channels")); })) << "after Escape";
}

} // namespace
} // namespace kvtest
