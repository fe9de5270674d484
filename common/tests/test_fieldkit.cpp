// The field kit: load with fallbacks, checks with the old text put back,
// save order, key filters and click rules.
#include "common/FieldKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QMap>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using app::FieldKind;

struct Page {
    QWidget root;
    QLineEdit* txtA = new QLineEdit(&root);
    QLineEdit* txtB = new QLineEdit(&root);
    QComboBox* cboMode = new QComboBox(&root);
    QCheckBox* chkLock = new QCheckBox(&root);
    QComboBox* cboCode = new QComboBox(&root);

    QMap<QString, QString> store;
    QStringList writes;
    QStringList repairs;
    QStringList checks;

    Page()
    {
        txtA->setObjectName("txtA");
        txtB->setObjectName("txtB");
        cboMode->setObjectName("cboMode");
        chkLock->setObjectName("chkLock");
        cboCode->setObjectName("cboCode");
        cboMode->addItems({"NONE", "Busy", "Mute"});
        cboCode->addItem("none", "0");
        cboCode->addItem("keypad", "7");
    }

    app::FieldServices services()
    {
        app::FieldServices s;
        s.read = [this](const QString& k) { return store.value(k, "X"); };
        s.write = [this](const QString& k, const QString& v) {
            writes << k + "=" + v;
            store[k] = v;
        };
        s.translate = [](const QString& t) { return t; };
        s.repaired = [this](const QString& c, const QString& stored, const QString& used) {
            repairs << c + ":" + stored + "->" + used;
        };
        return s;
    }

    // Two range fields (0 to 250), a list, a check box and a coded list.
    app::PageFields fields()
    {
        auto range = [this](const char* name) {
            return [this, name](QString& t) {
                checks << name;
                bool ok = false;
                const int n = t.toInt(&ok);
                return ok && n >= 0 && n <= 250;
            };
        };
        app::PageFields f;
        f.fields = {
            {"txtA", {}, FieldKind::Text, {}, app::FieldHint{"0", "250", ""}, range("A")},
            {"txtB", "keyB", FieldKind::Text, {}, {}, range("B")},
            {"cboMode", {}, FieldKind::ListText},
            {"chkLock", {}, FieldKind::Check},
            {"cboCode", {}, FieldKind::ListCode},
        };
        f.checkOrder = {"txtB", "txtA"};
        f.saveOrder = {"txtA", "txtB", "cboMode", "chkLock", "cboCode"};
        return f;
    }
};

TEST(FieldKit, LoadsEveryControlAndRepairsValuesTheControlsCannotTake)
{
    Page p;
    p.store = {{"txtA", "12"}, {"keyB", "30"}, {"cboMode", "Loud"}, {"chkLock", "X"}, {"cboCode", "7"}};
    app::FieldBinder b(&p.root, p.fields(), p.services());
    b.LoadAll();
    EXPECT_EQ(p.txtA->text(), "12");
    EXPECT_EQ(p.txtB->text(), "30");
    EXPECT_EQ(p.cboMode->currentText(), "NONE");
    EXPECT_FALSE(p.chkLock->isChecked());
    // The load went on past the repaired controls.
    EXPECT_EQ(p.cboCode->currentText(), "keypad");
    EXPECT_EQ(p.repairs, (QStringList{"cboMode:Loud->NONE", "chkLock:X->0"}));
    // The next save writes the repaired values, and the later controls'
    // stored values, not design values.
    b.SaveAll();
    EXPECT_EQ(p.writes, (QStringList{"txtA=12", "keyB=30", "cboMode=NONE", "chkLock=0", "cboCode=7"}));
}

TEST(FieldKit, ChecksRunInCheckOrderAndARefusalPutsTheOldTextBack)
{
    Page p;
    p.store = {{"txtA", "12"}, {"keyB", "30"}, {"cboMode", "Busy"}, {"chkLock", "1"}, {"cboCode", "0"}};
    app::FieldBinder b(&p.root, p.fields(), p.services());
    b.LoadAll();
    p.txtA->setText("251");
    p.txtB->setText("abc");
    EXPECT_FALSE(b.CheckAll());
    EXPECT_EQ(p.checks, (QStringList{"B", "A"}));
    EXPECT_EQ(p.txtA->text(), "12");
    EXPECT_EQ(p.txtB->text(), "30");

    p.checks.clear();
    p.txtA->setText("251");
    p.txtB->setText("abc");
    EXPECT_FALSE(b.CheckAll(true));
    EXPECT_EQ(p.checks, (QStringList{"B"}));

    // An accepted value is what a later refusal returns to.
    p.txtA->setText("250");
    EXPECT_TRUE(b.CheckField("txtA"));
    p.txtA->setText("999");
    EXPECT_FALSE(b.CheckField("txtA"));
    EXPECT_EQ(p.txtA->text(), "250");
}

TEST(FieldKit, ACheckMayRewriteTheText)
{
    Page p;
    app::PageFields f;
    f.fields = {{"txtA", {}, FieldKind::Text, {}, {}, [](QString& t) {
                     t = t.toUpper();
                     return !t.contains('~');
                 }}};
    app::FieldBinder b(&p.root, f, p.services());
    p.txtA->setText("line one");
    EXPECT_TRUE(b.CheckField("txtA"));
    EXPECT_EQ(p.txtA->text(), "LINE ONE");
    p.txtA->setText("a~");
    EXPECT_FALSE(b.CheckField("txtA"));
    EXPECT_EQ(p.txtA->text(), "LINE ONE");
}

TEST(FieldKit, KeyFiltersDropOrReplaceTypedCharacters)
{
    Page p;
    app::PageFields f;
    f.fields = {{"txtA", {}, FieldKind::Text, [](int16_t k) -> int16_t {
                     if (k >= 'a' && k <= 'z')
                         return static_cast<int16_t>(k - 32);
                     return (k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z') ? k : 0;
                 }}};
    app::FieldBinder b(&p.root, f, p.services());
    for (const char c : QByteArray("a1-B")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(p.txtA, &press);
    }
    EXPECT_EQ(p.txtA->text(), "A1B");
}

// A numeric field declared by its bounds types through the program's
// filter (unless it gives its own), shows the bounds as its hint and runs
// its own check only on a text the range check has passed.
TEST(FieldKit, ANumericFieldTakesItsFilterHintAndRangeCheckFromItsBounds)
{
    Page p;
    p.store = {{"txtA", "20"}, {"keyB", "7"}};
    const app::NumericRules rules{.key = [](int16_t k) -> int16_t { return k >= '0' && k <= '9' ? k : 0; },
                                  .inRange = [](QString& t, const app::NumericBounds& bounds) {
                                      bool ok = false;
                                      const int n = t.toInt(&ok);
                                      return ok && n >= bounds.minimum && n <= bounds.maximum &&
                                             (bounds.step == 0 || n % bounds.step == 0);
                                  }};
    QStringList own;
    app::PageFields f{.fields = {app::NumericField(p.txtA, rules, {10, 780, 10}, {.check = [&own](QString& t) {
                                                                                       own << t;
                                                                                       return true;
                                                                                   }}),
                                 app::NumericField(p.txtB, rules, {0, 4294967295.0},
                                                   {.key = "keyB", .filter = app::UpperKey})}};
    app::FieldBinder b(&p.root, f, p.services());
    b.LoadAll();
    const auto hint = [&b](size_t field) {
        const app::FieldHint& h = *b.Declaration().fields[field].hint;
        return QStringList{h.minimum, h.maximum, h.step};
    };
    EXPECT_EQ(hint(0), (QStringList{"10", "780", "10"}));
    EXPECT_EQ(hint(1), (QStringList{"0", "4294967295", ""}));
    for (const char c : QByteArray("5x")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(p.txtA, &press);
        QApplication::sendEvent(p.txtB, &press);
    }
    EXPECT_EQ(p.txtA->text(), "205");
    EXPECT_EQ(p.txtB->text(), "75X");
    // 205 is no multiple of the step: refused before the field's own check.
    EXPECT_FALSE(b.CheckField("txtA"));
    EXPECT_TRUE(own.isEmpty());
    EXPECT_EQ(p.txtA->text(), "20");
    EXPECT_TRUE(b.CheckField("txtA"));
    EXPECT_EQ(own, QStringList{"20"});
}

// A numeric field's accepted text (the value that turns a setting off)
// passes without the range check; any other text outside the bounds is
// refused, and the hint shows the bounds alone.
TEST(FieldKit, ANumericFieldTakesItsAcceptedTextOutsideItsBounds)
{
    Page p;
    p.store = {{"txtA", "20"}};
    QStringList ranged;
    const app::NumericRules rules{.key = [](int16_t k) -> int16_t { return k >= '0' && k <= '9' ? k : 0; },
                                  .inRange = [&ranged](QString& t, const app::NumericBounds& bounds) {
                                      ranged << t;
                                      const int n = t.toInt();
                                      return n >= bounds.minimum && n <= bounds.maximum;
                                  }};
    app::PageFields f{.fields = {app::NumericField(p.txtA, rules, {10, 240, 0, "0"})}};
    app::FieldBinder b(&p.root, f, p.services());
    b.LoadAll();
    const app::FieldHint& h = *b.Declaration().fields[0].hint;
    EXPECT_EQ((QStringList{h.minimum, h.maximum, h.step}), (QStringList{"10", "240", ""}));
    const struct {
        const char* text;
        bool accepted;
        bool rangeChecked;
    } cases[] = {{"0", true, false}, {"5", false, true}, {"00", false, true}, {"240", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ranged.clear();
        p.txtA->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(b.CheckField("txtA"), c.accepted);
        EXPECT_EQ(!ranged.isEmpty(), c.rangeChecked);
        b.SetValue("txtA", "20");
    }
}

// A numeric field's rule before its range (a rule against another field)
// runs first: its refusal is the only one, and the text it rewrites is the
// one the range judges; the check after the range runs last. The hint may
// start at the accepted off value.
TEST(FieldKit, ANumericFieldsRuleBeforeTheRangeRunsFirst)
{
    Page p;
    p.store = {{"txtA", "20"}};
    QStringList steps;
    const app::NumericRules rules{.key = [](int16_t k) -> int16_t { return k >= '0' && k <= '9' ? k : 0; },
                                  .inRange = [&steps](QString& t, const app::NumericBounds& bounds) {
                                      steps << "range " + t;
                                      const int n = t.toInt();
                                      return n >= bounds.minimum && n <= bounds.maximum;
                                  }};
    app::NumericBounds bounds{1, 30, 0, "0"};
    bounds.hintFromAccepted = true;
    app::PageFields f{.fields = {app::NumericField(p.txtA, rules, bounds,
                                                   {.check = [&steps](QString& t) {
                                                        steps << "after " + t;
                                                        return true;
                                                    },
                                                    .beforeRange = [&steps](QString& t) {
                                                        steps << "before " + t;
                                                        if (t == QLatin1String("00"))
                                                            t = QStringLiteral("0");
                                                        return t != QLatin1String("45");
                                                    }})}};
    app::FieldBinder b(&p.root, f, p.services());
    b.LoadAll();
    const app::FieldHint& h = *b.Declaration().fields[0].hint;
    EXPECT_EQ((QStringList{h.minimum, h.maximum, h.step}), (QStringList{"0", "30", ""}));
    const struct {
        const char* text;
        bool accepted;
        QStringList steps;
    } cases[] = {{"45", false, {"before 45"}},
                 {"00", true, {"before 00", "after 0"}},
                 {"31", false, {"before 31", "range 31"}},
                 {"7", true, {"before 7", "range 7", "after 7"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        steps.clear();
        p.txtA->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(b.CheckField("txtA"), c.accepted);
        EXPECT_EQ(steps, c.steps);
        b.SetValue("txtA", "20");
    }
}

TEST(FieldKit, ClickRulesRunOnTheUsersChangesAndOnLoadsOnlyWhereAFieldOptsIn)
{
    Page p;
    p.store = {{"chkLock", "1"}, {"cboMode", "Busy"}};
    app::PageFields f;
    f.fields = {{"chkLock", {}, FieldKind::Check}, {.control = "cboMode", .kind = FieldKind::ListText, .clickOnLoad = true}};
    app::FieldBinder b(&p.root, f, p.services());
    int lockClicks = 0;
    int modeClicks = 0;
    b.OnClick("chkLock", [&] { ++lockClicks; });
    b.OnClick("cboMode", [&] { ++modeClicks; });
    // The load and SetValue (a revert, the page's own settings) leave the
    // rule of chkLock alone; cboMode opted in.
    b.LoadAll();
    b.SetValue("chkLock", "0");
    b.Quietly([&] { p.chkLock->setChecked(true); });
    EXPECT_EQ(lockClicks, 0);
    EXPECT_EQ(modeClicks, 1);
    EXPECT_EQ(b.Value("chkLock"), "1");
    // A change outside a load runs the rule.
    p.chkLock->setChecked(false);
    EXPECT_EQ(lockClicks, 1);
}

TEST(FieldKit, ADropDownListTakesNoTypingAndShowsAStoredTextThatIsNoItem)
{
    Page p;
    p.store = {{"cboMode", "Loud"}};
    app::PageFields f;
    f.fields = {{.control = "cboMode", .kind = FieldKind::ListText, .freeText = true}};
    app::FieldBinder b(&p.root, f, p.services());
    b.LoadAll();
    EXPECT_FALSE(p.cboMode->isEditable());
    EXPECT_EQ(b.Value("cboMode"), "Loud");
    EXPECT_TRUE(p.repairs.isEmpty());
    // Typing and Home/End change nothing.
    for (const char c : QByteArray("Foo")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(p.cboMode, &press);
    }
    for (const int k : {Qt::Key_Home, Qt::Key_End}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(p.cboMode, &press);
    }
    EXPECT_EQ(b.Value("cboMode"), "Loud");
    b.SaveAll();
    EXPECT_EQ(p.store.value("cboMode"), "Loud");
    // Another choice drops the shown text from the list.
    p.cboMode->setCurrentIndex(1);
    EXPECT_EQ(b.Value("cboMode"), "Busy");
    EXPECT_EQ(p.cboMode->count(), 3);
}

TEST(FieldKit, AMissingControlIsRefusedAtOnce)
{
    Page p;
    app::PageFields f;
    f.fields = {{"txtMissing", {}, FieldKind::Text}};
    EXPECT_ANY_THROW(app::FieldBinder(&p.root, f, p.services()));
}

TEST(FieldKit, FieldsDeclaredFromTheirWidgetsWithTheirKeysItemsAndKinds)
{
    Page p;
    p.cboMode->clear();
    p.store = {{"cboMode", "Stumm"}, {"lockKey", "-1"}, {"txtA", "7"}};
    app::FieldServices s = p.services();
    s.translate = [](const QString& t) { return t == "Mute" ? QStringLiteral("Stumm") : t; };
    app::PageFields f;
    f.fields = {app::Field(p.txtA),
                app::Field(p.cboMode, {.kind = FieldKind::ListText, .items = {"NONE", "Mute"}}),
                app::Field(p.chkLock, {.key = "lockKey", .kind = FieldKind::Check, .nonZeroIsSet = true})};
    app::FieldBinder b(&p.root, f, s);
    b.FillLists();
    b.LoadAll();
    EXPECT_EQ(p.cboMode->count(), 2);
    EXPECT_EQ(p.cboMode->itemText(1), "Stumm");
    EXPECT_EQ(b.Value("cboMode"), "Stumm");
    EXPECT_TRUE(p.chkLock->isChecked());
    EXPECT_EQ(b.Value("txtA"), "7");
    EXPECT_TRUE(p.repairs.isEmpty()) << p.repairs.join(',').toStdString();
    b.SaveAll();
    EXPECT_EQ(p.writes, (QStringList{"txtA=7", "cboMode=Stumm", "lockKey=1"}));
}

TEST(FieldKit, TheOrdersAreCheckedWhenTheFieldsAreBound)
{
    Page p;
    const auto bind = [&p](app::PageFields f) { app::FieldBinder b(&p.root, std::move(f), p.services()); };
    // A typo in the check order, a check order naming a field without a
    // check, a stored field left out of the save order: each fails at once.
    app::PageFields typo = p.fields();
    typo.checkOrder = {"txtB", "txtAA"};
    EXPECT_ANY_THROW(bind(typo));
    app::PageFields unchecked = p.fields();
    unchecked.checkOrder = {"txtB", "cboMode"};
    EXPECT_ANY_THROW(bind(unchecked));
    app::PageFields leftOut = p.fields();
    leftOut.saveOrder = {"txtA", "txtB", "cboMode", "chkLock"};
    EXPECT_ANY_THROW(bind(leftOut));
    // Left out by name, it binds, and the save skips it.
    leftOut.notSaved = {"cboCode"};
    app::FieldBinder b(&p.root, leftOut, p.services());
    b.SaveAll();
    EXPECT_FALSE(p.writes.join(',').contains("cboCode"));
}

TEST(FieldKit, KeyDownFiltersComeFirstAndARefusalMayKeepTheTypedText)
{
    Page p;
    p.store = {{"txtA", "12"}};
    app::PageFields f;
    f.fields = {{.control = "txtA",
                 .check = [](QString& t) { return t != "99"; },
                 .keyDown = [&p](int key, Qt::KeyboardModifiers) {
                     if (key == Qt::Key_Home || key == Qt::Key_End)
                         return true;
                     if (key == Qt::Key_N) {
                         p.txtA->setText("NONE");
                         return true;
                     }
                     return false;
                 },
                 .keepTypedOnRefusal = true}};
    app::FieldBinder b(&p.root, f, p.services());
    b.LoadAll();
    p.txtA->setCursorPosition(1);
    const auto press = [&p](int key, const QString& text = {}) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(p.txtA, &e);
    };
    press(Qt::Key_Home);
    EXPECT_EQ(p.txtA->cursorPosition(), 1);
    press(Qt::Key_N, "n");
    EXPECT_EQ(p.txtA->text(), "NONE");
    p.txtA->setText("99");
    EXPECT_FALSE(b.CheckField("txtA"));
    EXPECT_EQ(p.txtA->text(), "99");
}

} // namespace

namespace {

TEST(FieldKit, AfterCheckStepsFixedValuesAndControlsGreyedWithTheirLabels)
{
    Page p;
    p.store = {{"txtA", "12"}, {"keyB", "30"}, {"cboMode", "Busy"}, {"chkLock", "0"}, {"cboCode", "0"}};
    app::PageFields f = p.fields();
    // The after-check step sees the text the field holds once checked:
    // the accepted text, or the old text after a refusal.
    QStringList seen;
    f.fields[0].afterCheck = [&] { seen << p.txtA->text(); };
    // A fixed field loads nothing and always stores its value.
    f.fields[3].fixedValue = QStringLiteral("1");
    app::FieldBinder b(&p.root, f, p.services());
    b.LoadAll();
    EXPECT_FALSE(p.chkLock->isChecked());
    p.txtA->setText("40");
    EXPECT_TRUE(b.CheckField("txtA"));
    p.txtA->setText("251");
    EXPECT_FALSE(b.CheckField("txtA"));
    EXPECT_EQ(seen, (QStringList{"40", "40"}));
    b.SaveAll();
    EXPECT_TRUE(p.writes.contains("chkLock=1")) << p.writes.join(' ').toStdString();

    auto* caption = new QLabel("A", &p.root);
    auto* unit = new QLabel("ms", &p.root);
    auto* other = new QLabel("B", &p.root);
    caption->setBuddy(p.txtA);
    unit->setBuddy(p.txtA);
    other->setBuddy(p.txtB);
    app::EnableControls({p.txtA, nullptr}, false);
    EXPECT_FALSE(p.txtA->isEnabled());
    EXPECT_FALSE(caption->isEnabled());
    EXPECT_FALSE(unit->isEnabled());
    EXPECT_TRUE(other->isEnabled());
    EXPECT_EQ(p.txtA->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
    app::EnableControls({p.txtA}, true);
    EXPECT_TRUE(caption->isEnabled());
    EXPECT_EQ(p.txtA->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

} // namespace

namespace {

// A filter that takes only digits never sees Tab, Enter or the editor's
// shortcuts: Tab leaves the field, the next character goes to the next
// field, Ctrl+A selects.
TEST(FieldKit, TabAndTheShortcutsPassAFilterThatSeesOnlyCharacters)
{
    Page p;
    std::vector<int16_t> seen;
    app::PageFields f;
    f.fields = {{"txtA", {}, FieldKind::Text, [&seen](int16_t k) -> int16_t {
                     seen.push_back(k);
                     return (k >= '0' && k <= '9') || k == 8 ? k : 0;
                 }},
                {"txtB", "keyB", FieldKind::Text}};
    app::FieldBinder b(&p.root, f, p.services());
    p.root.show();
    p.root.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.root));
    // The window's first field takes the focus as the window opens.
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), p.txtA);
    QTest::keyClicks(p.txtA, "5x");
    QTest::keyClick(p.txtA, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(p.txtA->selectedText(), "5");
    QTest::keyClick(p.txtA, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), p.txtB);
    QTest::keyClicks(QApplication::focusWidget(), "7");
    EXPECT_EQ(p.txtA->text(), "5");
    EXPECT_EQ(p.txtB->text(), "7");
    EXPECT_EQ(seen, (std::vector<int16_t>{'5', 'x'}));
}

// A field left for no control at all (the focus dropped, as after a message
// box the user closed) is checked as on any move away.
TEST(FieldKit, AFieldLeftForNoControlIsCheckedAllTheSame)
{
    Page p;
    app::FieldBinder b(&p.root, p.fields(), p.services());
    p.store = {{"txtA", "10"}, {"keyB", "20"}};
    b.LoadAll();
    p.root.show();
    p.root.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.root));
    // The window's first field takes the focus as the window opens.
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), p.txtA);
    QApplication::processEvents();
    p.txtA->setText("999");
    p.checks.clear();
    p.txtA->clearFocus();
    QApplication::processEvents();
    EXPECT_EQ(p.checks, QStringList{"A"});
    EXPECT_EQ(p.txtA->text(), "10"); // refused: the old text back
}

} // namespace
