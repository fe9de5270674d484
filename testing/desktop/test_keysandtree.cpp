// The keyboard and the page tree in the program's own frame: the focus after
// a refusal a tree click raised, the list keys of the trunked key actions,
// the keys between the tree and the open page, the tree's highlight on a
// page the save check opened.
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

} // namespace
} // namespace kvtest
