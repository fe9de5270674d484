// The trunked radio menu page driven as the user does: the model's menu as
// a tree with its ticks and their rules (encryption without the board, the
// short-menu items, fixed items, the spreading to parents and children,
// the refused click turned back after the event), a menu table that leads
// round in a circle, the access code and the label rules, the buttons and
// the save; in the frame, the whole menu in its box.
#include "PageHarness.h"
#include "test_pagesizes_support.h"

#include "common/Application.h"
#include "common/StaticData.h"
#include "func/ValueMaps.h"
#include "platform/Dao.h"
#include "platform/MessageSink.h"
#include "platform/Wait.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTreeView>

using namespace ralun;
using app::CloseCurrentForm, app::RevertCurrentForm, app::ValidateCurrentForm;

namespace {

class RadioMenuPage : public raluntest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        raluntest::ClearShippedMenu();
        g_DB->Execute("UPDATE CommonData SET BoardOption = 0, MenuWrap = 'Wrap', DisplayStringsModified = 0");
        for (const char* f : {"ShortMenu1", "ShortMenu2", "ShortMenu3"})
            Store(f, "NONE");
        // Menu 1: MONITOR, the sub-menu SETUP (menu 2: ENCRYPT, QUIET, the
        // sub-menu MORE with menu 3: DTMF), KEYLOCK (fixed); another
        // model's item; one without a label.
        Item("MONITOR", "MONITOR", 1, 1, 1, "F", 0);
        Item("SETUP", "SETUP", 1, 1, 2, "M", 2);
        Item("ENCRYPT", "ENCRYPT", 0, 2, 1, "F", 0);
        Item("QUIET", "QUIET", 1, 2, 2, "F", 0);
        Item("MORE", "MORE", 0, 2, 3, "M", 3);
        Item("DTMF", "DTMF", 0, 3, 1, "F", 0);
        Item("KEYLOCK", "KEYLOCK", 1, 1, 3, "F", 0, true);
        Item("NOLABEL", nullptr, 0, 1, 4, "F", 0);
        Item("OTHER", "OTHER", 1, 1, 5, "F", 0, false, "NoSuchModel");
        raluntest::OwnMenuIsTheFactoryMenu();
    }
    static void Item(const char* function, const char* label, int checked, int menu, int order, const char* flag,
                     int sub, bool fixed = false, const char* models = nullptr)
    {
        const QString list = models ? QString::fromLatin1(models) : RadioModelName() + ",x";
        g_DB->Execute("INSERT INTO RadioMenuTreeCurrent (FunctionLabel, CurrentLabel, Checked, Menu, MenuOrder, MFlag, "
                      "SubMenuFunc, Fixed, ModelList, MaxLen, DefaultValue, EnglishDefault, EnglishFactory) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 16, ?, ?, ?)",
                      {QString::fromLatin1(function), label ? QVariant(QString::fromLatin1(label)) : QVariant(),
                       checked, menu, order, QString::fromLatin1(flag), sub, fixed ? 1 : 0, list, 1 - checked,
                       QString::fromLatin1(function) + " D", QString::fromLatin1(function) + " F"});
    }

    // The page opened and activated: the tree is built.
    app::ConfigPage* OpenMenu()
    {
        app::ConfigPage* p = Open("frmRadioMenu");
        EXPECT_NE(p, nullptr);
        if (p) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(p));
            QApplication::processEvents();
        }
        return p;
    }
    static QTreeView* Tree(QWidget* p) { return Control<QTreeView>(p, "treeRadioMenu"); }
    static QStandardItemModel* Model(QWidget* p) { return qobject_cast<QStandardItemModel*>(Tree(p)->model()); }
    // Every node depth first: its label, "+" ticked or "-", indented by
    // two blanks a level.
    static QStringList Shown(QWidget* p)
    {
        QStringList out;
        std::function<void(QStandardItem*, int)> walk = [&](QStandardItem* n, int depth) {
            out << QString(depth * 2, ' ') + (n->checkState() == Qt::Checked ? "+" : "-") + n->text();
            for (int r = 0; r < n->rowCount(); ++r)
                walk(n->child(r), depth + 1);
        };
        for (int r = 0; r < Model(p)->rowCount(); ++r)
            walk(Model(p)->item(r), 0);
        return out;
    }
    static QStandardItem* Node(QWidget* p, const QString& label)
    {
        const auto found = Model(p)->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << label.toStdString();
        return found.value(0);
    }
    // The user's click on the node's check box.
    static void Click(QWidget* p, const QString& label)
    {
        QStandardItem* n = Node(p, label);
        n->setCheckState(n->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    // Lets the page's 100 ms timer run.
    static void AfterTheEvent() { plat::DelayWithEvents(300); }
    // A label edit ended with the text, as the tree's editor commits it;
    // whether the node took it. (The editor's text put directly: the tree
    // opens its editor on a click of the selected node only once the
    // double-click time has passed.)
    static bool EditLabel(QWidget* p, const QString& label, const QString& text)
    {
        QStandardItem* n = Node(p, label);
        QLineEdit editor;
        editor.setText(text);
        auto* delegate = qobject_cast<QStyledItemDelegate*>(Tree(p)->itemDelegate());
        delegate->setModelData(&editor, Model(p), n->index());
        return n->text() != label;
    }
    static void Unlock(QWidget* p)
    {
        auto* box = Control<QLineEdit>(p, "txtPassword");
        Enter(box, app::MenuAccessCode().toLower(), Tree(p));
    }
    static QStringList Table(const char* columns)
    {
        return Rows("RadioMenuTreeCurrent", QString::fromLatin1(columns).split(','));
    }
};

// The model's items in menu order, each sub-menu under its item, all
// expanded; stored ticks the rules do not allow show the other way round.
TEST_F(RadioMenuPage, TheTreeShowsTheModelsMenu)
{
    g_DB->Execute("UPDATE RadioMenuTreeCurrent SET Checked = 1 WHERE FunctionLabel = 'ENCRYPT'");
    g_DB->Execute("UPDATE RadioMenuTreeCurrent SET Checked = 0 WHERE FunctionLabel = 'MONITOR'");
    Store("ShortMenu2", "MONITOR");
    app::ConfigPage* p = OpenMenu();
    EXPECT_EQ(Shown(p), (QStringList{"+MONITOR", "+SETUP", "  -ENCRYPT", "  +QUIET", "  -MORE", "    -DTMF",
                                     "+KEYLOCK", "-??"}));
    EXPECT_TRUE(Tree(p)->isExpanded(Node(p, "MORE")->index()));
    EXPECT_TRUE(g_FormValid);
    // The table changes at the next save only.
    EXPECT_EQ(Table("FunctionLabel,Checked").mid(0, 3), (QStringList{"MONITOR|0", "SETUP|1", "ENCRYPT|1"}));
    ValidateCurrentForm();
    EXPECT_EQ(Table("FunctionLabel,Checked").mid(0, 3), (QStringList{"MONITOR|1", "SETUP|1", "ENCRYPT|0"}));
    EXPECT_EQ(Images(), std::vector<int>{1});
    EXPECT_EQ(Ticks(22), (std::vector<int>{0, 0, 0, 0}));
}

// A sub-menu that leads back to a menu already in the tree is reported and
// not followed: the page opens without end of recursion.
TEST_F(RadioMenuPage, ACyclicMenuTableIsReportedAndBuiltOnce)
{
    g_DB->Execute("UPDATE RadioMenuTreeCurrent SET SubMenuFunc = 1 WHERE FunctionLabel = 'MORE'");
    app::ConfigPage* p = OpenMenu();
    ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(shownTexts()[0].contains("Radio Menu RadioMakeMenuItem")) << shownTexts()[0].toStdString();
    EXPECT_TRUE(shownTexts()[0].contains("circle")) << shownTexts()[0].toStdString();
    EXPECT_EQ(Shown(p), (QStringList{"+MONITOR", "+SETUP", "  -ENCRYPT", "  +QUIET", "  -MORE", "+KEYLOCK", "-??"}));
}

// The rules of a click: refused with its message, the tick comes back
// about 100 ms after the event; "Disable All" leaves only fixed items.
TEST_F(RadioMenuPage, RefusedClicksAreTurnedBackAfterTheEvent)
{
    Store("ShortMenu3", "QUIET");
    app::ConfigPage* p = OpenMenu();
    const struct {
        const char* label;
        const char* message;
        bool tickAfter;
    } cases[] = {
        {"ENCRYPT", "Menu item 'ENCRYPT' can only be enabled if the Encryption 'Board Option' has been selected.", false},
        {"QUIET", "Menu item 'QUIET' is selected as a Short Menu Item and cannot be disabled.", true},
        {"KEYLOCK", "This menu item cannot be unchecked", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        sink().Reset();
        Click(p, c.label);
        EXPECT_EQ(shownTexts(), QStringList{c.message});
        EXPECT_NE(Node(p, c.label)->checkState() == Qt::Checked, c.tickAfter); // the click stands until the timer
        AfterTheEvent();
        EXPECT_EQ(Node(p, c.label)->checkState() == Qt::Checked, c.tickAfter);
    }
    // With the board option the encryption item can be ticked.
    g_DB->Execute("UPDATE CommonData SET BoardOption = 2");
    sink().Reset();
    Click(p, "ENCRYPT");
    AfterTheEvent();
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(Node(p, "ENCRYPT")->checkState(), Qt::Checked);

    Control<QPushButton>(p, "cmdDisableAll")->click();
    EXPECT_EQ(Shown(p), (QStringList{"-MONITOR", "-SETUP", "  -ENCRYPT", "  -QUIET", "  -MORE", "    -DTMF",
                                     "+KEYLOCK", "-??"}));
    Control<QPushButton>(p, "cmdEnableAll")->click();
    EXPECT_EQ(Shown(p), (QStringList{"+MONITOR", "+SETUP", "  +ENCRYPT", "  +QUIET", "  +MORE", "    +DTMF",
                                     "+KEYLOCK", "+??"}));
}

// A ticked sub-menu ticks its descendants where the rules allow; the last
// ticked child unticked unticks its sub-menu; a ticked child ticks it.
TEST_F(RadioMenuPage, TicksSpreadToChildrenAndParents)
{
    g_DB->Execute("UPDATE RadioMenuTreeCurrent SET Checked = 0 WHERE FunctionLabel IN ('SETUP', 'QUIET')");
    app::ConfigPage* p = OpenMenu();
    Click(p, "SETUP");
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(Shown(p).mid(1, 5), (QStringList{"+SETUP", "  -ENCRYPT", "  +QUIET", "  +MORE", "    +DTMF"}));
    Click(p, "DTMF");
    EXPECT_EQ(Shown(p).mid(1, 5), (QStringList{"+SETUP", "  -ENCRYPT", "  +QUIET", "  -MORE", "    -DTMF"}));
    Click(p, "DTMF");
    EXPECT_EQ(Shown(p).mid(1, 5), (QStringList{"+SETUP", "  -ENCRYPT", "  +QUIET", "  +MORE", "    +DTMF"}));
    Click(p, "SETUP");
    EXPECT_EQ(Shown(p).mid(1, 5), (QStringList{"-SETUP", "  -ENCRYPT", "  -QUIET", "  -MORE", "    -DTMF"}));
}

// The access code unlocks the labels (letters in any case); a wrong one
// says so and locks them.
TEST_F(RadioMenuPage, LabelsNeedTheAccessCode)
{
    app::ConfigPage* p = OpenMenu();
    EXPECT_FALSE(EditLabel(p, "MONITOR", "WATCH"));
    auto* box = Control<QLineEdit>(p, "txtPassword");
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    Enter(box, "WRONG1", Tree(p));
    EXPECT_EQ(shownTexts(), QStringList{"The password entered is invalid."});
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_FALSE(EditLabel(p, "MONITOR", "WATCH"));
    Unlock(p);
    EXPECT_EQ(Tree(p)->editTriggers(), QAbstractItemView::SelectedClicked);
    EXPECT_TRUE(EditLabel(p, "MONITOR", "watch"));
    EXPECT_EQ(Node(p, "WATCH")->text(), "WATCH");
    EXPECT_EQ(Rows("CommonData", {"DisplayStringsModified"}), QStringList{"1"});
    Enter(box, "", Tree(p));
    EXPECT_EQ(Tree(p)->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// A new label against the item's length on the radio's two display lines.
TEST_F(RadioMenuPage, ALabelIsCheckedAgainstTheTwoDisplayLines)
{
    const QString eight = "The menu label cannot be displayed correctly on the radio's display, each word cannot be "
                          "longer than 8 characters";
    const struct {
        const char* typed;
        int maxLen;
        const char* label; // the node's label after the edit: null when refused
        QStringList messages;
    } cases[] = {
        {"select status", 16, "SELECT STATUS", {}},
        {"sel  stat", 16, "SEL  STAT", {}},                   // within the length, both blanks stay
        {"selectabc ab", 16, nullptr, {eight}},               // nine letters, a blank, two
        {"abcdefghijklm", 16, "ABCDEFGHIJKLM", {}},           // one word of 9 to 16
        {"ab-cdefghij", 16, "AB-CDEFGHIJ", {}},               // broken after its hyphen
        {"stop-and-go-now", 16, nullptr, {eight}},            // its parts do not fit the lines
        {"  quiet  ", 16, "QUIET", {}},                       // no blanks at the ends
        {"abcdefg  ijklmnop", 16, "ABCDEFG IJKLMNOP", {}},    // two blanks made one to fit
        {"abcdefgh ijklmnopq", 16, "ABCDEFGH IJKLMNO",
         {"The menu label can not be more than 16 characters long, and has been shortened"}},
        {"abcdefghi", 8, "ABCDEFGH", {"The menu label can not be more than 8 characters long, and has been shortened"}},
        {"ab cd", 8, "AB CD", {}},
        {"ab~", 16, nullptr, {}}, // the character check's own message
        {"   ", 16, nullptr, {}},
    };
    app::ConfigPage* p = OpenMenu();
    Unlock(p);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        g_DB->Execute("UPDATE RadioMenuTreeCurrent SET MaxLen = ? WHERE FunctionLabel = 'QUIET'", {c.maxLen});
        QStandardItem* n = Node(p, "QUIET");
        sink().Reset();
        const bool taken = EditLabel(p, "QUIET", c.typed);
        EXPECT_EQ(taken, c.label != nullptr && QString(c.label) != "QUIET");
        EXPECT_EQ(n->text(), c.label ? c.label : "QUIET");
        if (QString(c.typed) == "ab~")
        {
            EXPECT_EQ(shownTexts().size(), 1);
        }
        else
            EXPECT_EQ(shownTexts(), c.messages);
        n->setText("QUIET");
    }
}

// The buttons act on every model's rows after saving the tree; a No leaves
// everything as it was.
TEST_F(RadioMenuPage, TheDefaultAndFactoryButtons)
{
    app::ConfigPage* p = OpenMenu();
    Click(p, "MONITOR");
    sink().Push(plat::Answer::No);
    Control<QPushButton>(p, "cmdOriginalMenu")->click();
    EXPECT_EQ(Table("FunctionLabel,CurrentLabel,Checked")[0], "MONITOR|MONITOR|1");

    sink().Reset();
    Control<QPushButton>(p, "cmdOriginalMenu")->click();
    EXPECT_EQ(shownTexts(), QStringList{"This will replace the current text with the Default menu text. Continue?"});
    EXPECT_EQ(Table("FunctionLabel,CurrentLabel,Checked")[0], "MONITOR|MONITOR D|0");
    EXPECT_EQ(Table("FunctionLabel,CurrentLabel").last(), "OTHER|OTHER D");
    EXPECT_EQ(Node(p, "MONITOR D")->checkState(), Qt::Unchecked);

    Unlock(p);
    EXPECT_TRUE(EditLabel(p, "MONITOR D", "WATCH"));
    Control<QPushButton>(p, "cmdSaveAsDefault")->click();
    EXPECT_EQ(Table("FunctionLabel,EnglishDefault")[0], "MONITOR|WATCH");

    Control<QPushButton>(p, "cmdRestoreFactory")->click();
    EXPECT_EQ(Table("FunctionLabel,CurrentLabel,Checked")[0], "MONITOR|MONITOR F|0"); // its factory tick
    EXPECT_EQ(Table("FunctionLabel,CurrentLabel,Checked")[1], "SETUP|SETUP F|0");
    EXPECT_EQ(Shown(p)[0], "-MONITOR F");
}

// The save writes labels, ticks and the list option; a revert shows the
// table again.
TEST_F(RadioMenuPage, SaveAndRevert)
{
    app::ConfigPage* p = OpenMenu();
    auto* wrap = Control<QComboBox>(p, "cboWrap");
    EXPECT_EQ(wrap->currentText(), "Wrap");
    Click(p, "MONITOR");
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Node(p, "MONITOR")->checkState(), Qt::Checked);
    EXPECT_EQ(Images(), std::vector<int>{2});
    Click(p, "MONITOR");
    wrap->setCurrentIndex(wrap->findText("Stop at end of list"));
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Table("FunctionLabel,Checked")[0], "MONITOR|0");
    EXPECT_EQ(Rows("CommonData", {"MenuWrap"}), QStringList{"Stop at end of list"});
}

} // namespace

namespace {

// A failure while the tree is written fails the save, or the button, and
// keeps every row and the list option as they were.
TEST_F(RadioMenuPage, AFailedWriteKeepsTheTable)
{
    app::ConfigPage* p = OpenMenu();
    Click(p, "MONITOR");
    Control<QComboBox>(p, "cboWrap")->setCurrentIndex(1);
    g_DB->Execute("CREATE TRIGGER fail_menu BEFORE UPDATE OF Checked ON RadioMenuTreeCurrent WHEN NEW.FunctionLabel = "
                  "'KEYLOCK' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    sink().Reset();
    CloseCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_TRUE(p->IsLoaded());
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("[Radio Menu Form - SaveAll]")) << shownTexts()[0].toStdString();
    EXPECT_EQ(Table("FunctionLabel,Checked")[0], "MONITOR|1");
    EXPECT_EQ(Rows("CommonData", {"MenuWrap"}), QStringList{"Wrap"});

    sink().Reset();
    Control<QPushButton>(p, "cmdRestoreFactory")->click();
    ASSERT_EQ(shownTexts().size(), 2); // the question, the failure
    EXPECT_TRUE(shownTexts()[1].contains("cmdRestoreFactory_Click")) << shownTexts()[1].toStdString();
    EXPECT_EQ(Table("FunctionLabel,CurrentLabel,Checked")[0], "MONITOR|MONITOR|1");
    g_DB->Execute("DROP TRIGGER fail_menu");
}

} // namespace

namespace {

// Coming back to the page from another window of the program shows the
// table again: unsaved ticks are gone.
TEST_F(RadioMenuPage, ActivatingThePageAgainShowsTheTable)
{
    app::ConfigPage* p = OpenMenu();
    Click(p, "MONITOR");
    EXPECT_EQ(Node(p, "MONITOR")->checkState(), Qt::Unchecked);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    QApplication::processEvents();
    EXPECT_EQ(Node(p, "MONITOR")->checkState(), Qt::Checked);
    EXPECT_TRUE(shownTexts().isEmpty());
}

// In the frame, at the sizes test_pagesizes.cpp runs its cases at.
using raluntest::PageSizes;

// The radio menu's tree box shows the whole menu as the page opens, every
// menu open, with no part of it scrolled out of the box, and the box takes
// the page's room: the model with the longest menu of the shipped table.
TEST_P(PageSizes, TheRadioMenuTreeShowsTheWholeMenu)
{
    int most = 0;
    for (const long id : app::AppCurrentContext().modelOrder) {
        auto rows = g_DB->OpenRecordset(
            QStringLiteral("SELECT count(*) FROM RadioMenuTreeCurrent WHERE instr([ModelList], ?) > 0"),
            plat::dao::Snapshot, {app::AppGetRadioModel(id)});
        if (const int n = rows->Field(0).toInt(); n > most) {
            most = n;
            g_RadioModel = static_cast<int32_t>(id);
        }
    }
    ASSERT_GE(most, 10);
    frmMDI frame;
    frame.setGeometry(0, 0, GetParam().width(), GetParam().height());
    frame.show();
    frmMain tree;
    tree.DisplayTreeView();
    app::PageForm* page = openNode(tree, "RadioMenu");
    ASSERT_NE(page, nullptr);
    auto* view = page->findChild<QTreeView*>(QStringLiteral("treeRadioMenu"));
    ASSERT_TRUE(view && view->isVisible() && view->model());
    ASSERT_GT(view->model()->rowCount(), 3);
    int entries = 0;
    for (QModelIndex at = view->model()->index(0, 0); at.isValid(); at = view->indexBelow(at))
        ++entries;
    EXPECT_GE(view->viewport()->height(), entries * view->sizeHintForRow(0)) << entries << " entries";
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    // The page's room goes to the menu's box, not to blank round the line
    // above it.
    auto* line = page->findChild<QLabel*>(QStringLiteral("lblNetworkName"));
    ASSERT_NE(line, nullptr);
    EXPECT_LE(line->height(), line->sizeHint().height() + 4);
    kvtest::ExpectReachableInArea(page, nullptr);
    app::RevertAndCloseCurrentForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_PageTicks = {};
}

} // namespace
