// The five-digit lookup page driven as the user does: Add and Repeat with
// their access strings, the cell checks and what they adjust, the save's
// first-failure row check, and a page that only keeps its rows under CPSX.
#include "PageHarness.h"

#include "common/GridKit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <functional>

using namespace ralun;
using app::CloseCurrentForm, app::RevertCurrentForm, app::ValidateCurrentForm;

namespace {

class LookupPage : public raluntest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        g_DB->Execute(QStringLiteral("DELETE FROM System1LookupTable"));
        Store("DiallingScheme", "MPT 1343");
    }
    app::ConfigPage* open() { return Open("frmLookup"); }
    static app::KitGrid* grid(QWidget* p) { return Control<app::KitGrid>(p, "grdLookup"); }
    static app::GridModel* model(QWidget* p) { return grid(p)->Grid(); }
    static QStringList shown(QWidget* p)
    {
        QStringList out;
        for (int r = 0; r < model(p)->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << model(p)->CellText(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    static QStringList stored()
    {
        return Rows(QStringLiteral("System1LookupTable"),
                    {"Prefix", "FleetNumber", "FleetType", "HighestNumInFlt", "Shortcut"});
    }
    static void storeRow(const QVariantList& values)
    {
        g_DB->Execute(QStringLiteral("INSERT INTO System1LookupTable (Prefix, FleetNumber, FleetType, "
                                     "HighestNumInFlt, Shortcut) VALUES (?, ?, ?, ?, ?)"),
                      values);
    }
    // Sets a cell through its editor (a list cell by its entry); true when
    // the grid took it.
    static bool edit(QWidget* p, int row, int column, const QString& value)
    {
        MoveToCell(grid(p), row, column);
        Key(Qt::Key_F5, Qt::NoModifier, grid(p));
        if (auto* box = qobject_cast<QComboBox*>(grid(p)->Editor()))
            box->setCurrentIndex(box->findText(value));
        else if (auto* line = qobject_cast<QLineEdit*>(grid(p)->Editor()))
            TypeOver(line, value);
        else
            return false;
        const bool taken = grid(p)->EndEdit();
        if (!taken)
            grid(p)->CancelEdit();
        return taken;
    }
    static void click(QWidget* p, const char* button) { Control<QPushButton>(p, button)->click(); }
};

// Add fills a row that passes every check; its access string is the first
// free one of 20 to 29, then 90 to 99.
TEST_F(LookupPage, AddGivesTheNextFreeAccessString)
{
    app::ConfigPage* p = open();
    ASSERT_NE(p, nullptr);
    click(p, "cmdAdd");
    EXPECT_EQ(shown(p), QStringList{"200|2001|Individual|89|200NN"});
    for (int i = 0; i < 11; ++i)
        click(p, "cmdAdd");
    QStringList strings;
    for (int r = 0; r < model(p)->rowCount(); ++r)
        strings << model(p)->CellText(r, 4);
    EXPECT_EQ(strings, (QStringList{"200NN", "210NN", "220NN", "230NN", "240NN", "250NN", "260NN", "270NN",
                                    "280NN", "290NN", "900NN", "910NN"}));
    // Deleting 220NN frees it for the next Add.
    grid(p)->SetCurrent(2, 0);
    click(p, "cmdDelete");
    click(p, "cmdAdd");
    EXPECT_EQ(model(p)->CellText(model(p)->rowCount() - 1, 4), "220NN");
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(stored().size(), 12);
}

TEST_F(LookupPage, UnderZveiAddTakes79)
{
    Store("DiallingScheme", "ZVEI");
    app::ConfigPage* p = open();
    ASSERT_NE(p, nullptr);
    click(p, "cmdAdd");
    EXPECT_EQ(shown(p), QStringList{"200|2001|Individual|79|200NN"});
}

TEST_F(LookupPage, RepeatCopiesTheRowWithANewAccessString)
{
    storeRow({250, 2010, "Group", 95, "900NN"});
    storeRow({260, 2020, "Individual", 150, "25NNN"});
    app::ConfigPage* p = open();
    ASSERT_NE(p, nullptr);
    grid(p)->SetCurrent(0, 0);
    click(p, "cmdRepeat");
    EXPECT_EQ(shown(p).last(), "250|2010|Group|95|910NN");
    grid(p)->SetCurrent(1, 0);
    click(p, "cmdRepeat");
    EXPECT_EQ(shown(p).last(), "260|2020|Individual|150|20NNN");
}

TEST_F(LookupPage, TwentyRowsAtMost)
{
    app::ConfigPage* p = open();
    ASSERT_NE(p, nullptr);
    // Repeat on an empty list does nothing.
    click(p, "cmdRepeat");
    EXPECT_EQ(model(p)->rowCount(), 0);
    EXPECT_TRUE(shownTexts().isEmpty());
    for (int i = 0; i < 20; ++i)
        click(p, "cmdAdd");
    EXPECT_EQ(model(p)->rowCount(), 20);
    QStringList strings;
    for (int r = 0; r < 20; ++r)
        strings << model(p)->CellText(r, 4);
    strings.removeDuplicates();
    EXPECT_EQ(strings.size(), 20);
    for (const char* button : {"cmdAdd", "cmdRepeat"}) {
        sink().Reset();
        click(p, button);
        EXPECT_EQ(model(p)->rowCount(), 20) << button;
        EXPECT_EQ(shownTexts(), QStringList{"The maximum number of Lookups is 20"}) << button;
    }
}

// The highest number follows a new fleet type, within the scheme's limits.
TEST_F(LookupPage, TheFleetTypeAdjustsTheHighestNumber)
{
    const struct {
        const char* scheme;
        const char* from;
        int highest;
        const char* to;
        const char* after;
    } cases[] = {
        {"MPT 1343", "Individual", 50, "Group", "99"},   {"MPT 1343", "Individual", 150, "Group", "998"},
        {"MPT 1343", "Individual", 95, "Group", "95"},   {"MPT 1343", "Individual", 950, "Group", "950"},
        {"MPT 1343", "Group", 95, "Individual", "89"},   {"ZVEI", "Group", 95, "Individual", "79"},
        {"MPT 1343", "Group", 950, "Individual", "899"}, {"ZVEI", "Group", 950, "Individual", "799"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scheme) + " " + c.from + " " + std::to_string(c.highest));
        g_DB->Execute(QStringLiteral("DELETE FROM System1LookupTable"));
        Store("DiallingScheme", c.scheme);
        storeRow({250, 2010, c.from, c.highest, c.highest < 100 ? "250NN" : "25NNN"});
        app::ConfigPage* p = open();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(edit(p, 0, 2, c.to));
        EXPECT_EQ(model(p)->CellText(0, 3), c.after);
        p->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(LookupPage, CellChecksAndTheAccessString)
{
    storeRow({250, 2010, "Individual", 50, "250NN"});
    storeRow({260, 6050, "Individual", 20, "260NN"});
    app::ConfigPage* p = open();
    ASSERT_NE(p, nullptr);
    // The highest number's length sets the access string's third character;
    // a refused number leaves it.
    EXPECT_TRUE(edit(p, 0, 3, "250"));
    EXPECT_EQ(model(p)->CellText(0, 4), "25NNN");
    EXPECT_TRUE(edit(p, 0, 3, "50"));
    EXPECT_EQ(model(p)->CellText(0, 4), "250NN");
    sink().Reset();
    g_FormValid = true;
    EXPECT_FALSE(edit(p, 0, 3, "10"));
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(model(p)->CellText(0, 4), "250NN");
    // Fleet 6050: a two-digit individual number can only be 20.
    sink().Reset();
    EXPECT_FALSE(edit(p, 1, 3, "21"));
    EXPECT_EQ(shownTexts(), QStringList{"The only valid entry is: 20"});

    const struct {
        const char* typed;
        bool taken;
        const char* kept;
        const char* message;
    } strings[] = {
        {"25", true, "25", nullptr},
        {"27n", true, "27N", nullptr},
        {"35NNN", false, "27N", "The first digit may only be a '2' or a '9'."},
        {"260NN", false, "27N",
         "The 5 digit access string must be unique; because of this the first 2 digits must not be shared by another "
         "5 digit short form."},
        {"25NNN", false, "27N",
         "Third digit must be an '0' when unit numbers are 2 digits long. TIP: Enter the first 2 digits and the rest "
         "will be automatically added."},
    };
    for (const auto& s : strings) {
        sink().Reset();
        EXPECT_EQ(edit(p, 0, 4, s.typed), s.taken) << s.typed;
        EXPECT_EQ(model(p)->CellText(0, 4), s.kept) << s.typed;
        EXPECT_EQ(shownTexts(), s.message ? QStringList{s.message} : QStringList{}) << s.typed;
    }
    // The row's own string typed again is one the list holds; left as it
    // opened, the cell passes without a word.
    sink().Reset();
    EXPECT_FALSE(TypeIntoCell(grid(p), 0, 4, "27N"));
    EXPECT_EQ(shownTexts(), QStringList{"The 5 digit access string must be unique; because of this the first 2 digits "
                                        "must not be shared by another 5 digit short form."});
    Key(Qt::Key_Escape);
    EXPECT_EQ(model(p)->CellText(0, 4), "27N");
    sink().Reset();
    grid(p)->SetCurrent(0, 4);
    Key(Qt::Key_F5, Qt::NoModifier, grid(p));
    ASSERT_TRUE(grid(p)->IsEditing());
    Key(Qt::Key_Return);
    EXPECT_FALSE(grid(p)->IsEditing());
    EXPECT_EQ(shownTexts(), QStringList{});
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(stored(), (QStringList{"250|2010|Individual|50|27N", "260|6050|Individual|20|260NN"}));
}

// The save reports the first failing cell only and writes nothing.
TEST_F(LookupPage, TheSaveReportsTheFirstFailingRow)
{
    storeRow({250, 2010, "Individual", 50, "250NN"});
    storeRow({199, 2010, "Individual", 50, "260NN"});
    storeRow({250, 9999, "Group", 50, "35NNN"});
    app::ConfigPage* p = open();
    ASSERT_NE(p, nullptr);
    const QStringList before = stored();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{"Error in Prefix column, row number 2."});
    EXPECT_EQ(stored(), before);

    grid(p)->SetCurrent(1, 0);
    click(p, "cmdDelete");
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_EQ(shownTexts(), QStringList{"Error in Fleet Number column, row number 2."});

    // An empty list stores an empty table.
    click(p, "cmdDelete");
    click(p, "cmdDelete");
    EXPECT_EQ(model(p)->rowCount(), 0);
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(Ticks(17), (std::vector<int>{1, 0, 0, 0}));
}

TEST_F(LookupPage, AFailedWriteKeepsTheTableAndARevertReadsIt)
{
    storeRow({250, 2010, "Individual", 50, "250NN"});
    app::ConfigPage* p = open();
    ASSERT_NE(p, nullptr);
    click(p, "cmdAdd");
    g_DB->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON System1LookupTable "
                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    CloseCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(stored(), QStringList{"250|2010|Individual|50|250NN"});
    EXPECT_NE(app::ExistingPageWindow(17), nullptr);
    g_DB->Execute(QStringLiteral("DROP TRIGGER refuse"));
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(shown(p), QStringList{"250|2010|Individual|50|250NN"});
    EXPECT_EQ(Ticks(17), (std::vector<int>{2, 0, 0, 0}));
}

// Under CPSX the page edits nothing: the grid, Add and Repeat are greyed,
// F2 does nothing, and rows stored under an MPT scheme are kept: the page
// closes (so the radio can be read, programmed and saved).
TEST_F(LookupPage, UnderCpsxStoredRowsAreKeptAndThePageCloses)
{
    storeRow({250, 2010, "Individual", 50, "250NN"});
    Store("DiallingScheme", "CPSX");
    app::ConfigPage* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(grid(p)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(p, "cmdAdd")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(p, "cmdRepeat")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(p, "cmdDelete")->isEnabled());
    Key(Qt::Key_F2, Qt::NoModifier, Control<QPushButton>(p, "cmdDelete"));
    EXPECT_EQ(model(p)->rowCount(), 1);
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(app::ExistingPageWindow(17), nullptr);
    EXPECT_EQ(stored(), QStringList{"250|2010|Individual|50|250NN"});
}

// At access level 0 the grid is greyed under every scheme.
TEST_F(LookupPage, TheAccessLevelGreysTheGrid)
{
    g_AccessLevel = 0;
    app::ConfigPage* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(grid(p)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(p, "cmdDelete")->isEnabled());
}

} // namespace

// A failure inside the page's key handler or the grid's cell check (here the
// network's record lost while the page is open) is reported with that
// handler's own text; the rows stay as they were.
TEST_F(LookupPage, AFailingHandlerIsReportedWithItsOwnText)
{
    storeRow({250, 2010, "Individual", 50, "250NN"});
    app::ConfigPage* p = open();
    ASSERT_NE(p, nullptr);
    const auto network = g_rsNonGridData;
    const auto restore = qScopeGuard([network] { g_rsNonGridData = network; });
    g_rsNonGridData.reset();
    struct Case {
        const char* step;
        std::function<void()> act;
        QString location;
    };
    for (const Case& c : {Case{"F2", [&] { Key(Qt::Key_F2, Qt::NoModifier, grid(p)); }, "[Lookup Form_KeyDown ]"},
                          Case{"prefix", [&] { EXPECT_FALSE(edit(p, 0, 0, "260")); },
                               "[Lookup BeforeColUpdate Event]"}}) {
        SCOPED_TRACE(c.step);
        sink().Reset();
        c.act();
        ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('\n').toStdString();
        EXPECT_TRUE(shownTexts()[0].endsWith(c.location)) << shownTexts()[0].toStdString();
        EXPECT_EQ(shown(p), QStringList{"250|2010|Individual|50|250NN"});
    }
}
