// The network identity, network parameters and trunked channel blocks
// pages, driven as the user does: the limits of the network type, the
// parameter ranges with their partners and the factory's values, and the
// channel blocks' grid with its save checks. Each save writes its row and
// its table together or nothing, and a refused cell keeps the page open.
#include "PageHarness.h"

#include "common/GridKit.h"
#include "data/DataFunc.h"
#include "data/ReferenceTables.h"
#include "nls/NLS.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

using namespace ralun;
using app::CloseCurrentForm, app::RevertCurrentForm, app::ValidateCurrentForm;

namespace {

// Tests in this fixture first store rows and set globals, then open a page by its form name, drive
// it with keys, focus changes and cell edits, and last compare three places: the messages shown,
// the controls or grid, and the database. What is seeded must be stored before Open, since the
// page is judged by what it loaded. sink().Reset() stands right before the step under test, so
// that messages from the opening or from earlier steps are not counted. The grid helpers read
// unsaved edits, while Table and Stored read what was really written.
class NetworkPages : public raluntest::PageHarness {
protected:
    void SetUp() override
    {
        // The base set-up goes first so that nothing it sets can overwrite the band values given
        // below.
        PageHarness::SetUp();
        LoadBandTable();
        // The frequencies in these tests depend on this band: 450 to 464 MHz lie inside it, and
        // 399.5 lies just under its lower end, which is what brings up the type approval question.
        g_BandCode = "H5"; // 400 to 470 MHz
        g_BandIndex = 6;
        // With 1 here an opened page turns Narrow blocks into Medium; the test of the narrow
        // blocks sets 2 to see them kept.
        g_Bandwidth = 1;
        g_DecimalSymbol = ".";
    }
    // The factory's ST as the radio takes it.
    static void Parameters() { Store("st", 42); }
    void TearDown() override
    {
        // The globals cleared below outlive the fixture object, so they are emptied here;
        // otherwise a later test in the same process would start with this band and decimal
        // symbol.
        PageHarness::TearDown();
        g_BandTable.clear();
        g_BandIndex = 0;
        g_Bandwidth = 0;
        g_DecimalSymbol.clear();
    }
    QLineEdit* Edit(QWidget* page, const char* name) { return Control<QLineEdit>(page, name); }
    static app::KitGrid* Grid(QWidget* page, const char* name) { return Control<app::KitGrid>(page, name); }

    // The rows of a table of network 1 in table order, the columns joined by "|".
    static QStringList Table(const char* base, const char* columns, int network = 1)
    {
        // Table and column names cannot be bound as SQL parameters, so they are put into the text.
        // Ordering by rowid makes the order of the rows part of each comparison. A block row reads
        // "1|10|25|450|460|2", and an empty table gives an empty list.
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                          .arg(QString::fromLatin1(columns), GridTableName(network, base)),
                                      plat::dao::Snapshot);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList cells;
            for (int c = 0; c < rs->FieldCount(); ++c)
                cells << rs->Field(c).toString();
            out << cells.join('|');
        }
        return out;
    }
    // Replaces the codes of network 1 outright; an empty list leaves it with none. The switch at
    // the end opens the network's record sets again, so a page opened next starts from the new
    // rows. Call it before Open.
    static void Codes(std::initializer_list<int> codes)
    {
        g_DB->Execute("DELETE FROM System1NetworkIDCode");
        for (int c : codes)
            g_DB->Execute("INSERT INTO System1NetworkIDCode (Code) VALUES (?)", {c});
        SwitchToSystem(1);
    }
    // Start, stop, spacing, rx, tx, deviation.
    struct Block {
        int start, stop;
        const char* spacing;
        const char* rx;
        const char* tx;
        // The stored deviation "2" is shown as Medium and "3" as Narrow, so blocks are Medium
        // unless a test says otherwise.
        const char* dev = "2";
    };
    // Replaces the channel blocks of network 1 and opens its record sets again, as Codes does for
    // the codes. Power level and tones are the same for all rows; the type approval test relies on
    // the '3' to see whether a save has rewritten the row.
    static void Blocks(std::initializer_list<Block> blocks)
    {
        g_DB->Execute("DELETE FROM System1TrunkedChannelBlocks");
        for (const Block& b : blocks)
            g_DB->Execute("INSERT INTO System1TrunkedChannelBlocks (ChanStart, ChanStop, Spacing, RxFreq, TxFreq, TxDev, "
                          "PowerLevel, CTCSSRx, CTCSSTx) VALUES (?, ?, ?, ?, ?, ?, '3', 'NONE', 'NONE')",
                          {QString::number(b.start), b.stop, QString(b.spacing), QString(b.rx), QString(b.tx),
                           QString(b.dev)});
        SwitchToSystem(1);
    }
    static QStringList BlockRows() { return Table("TrunkedChannelBlocks", "ChanStart, ChanStop, Spacing, RxFreq, TxFreq, TxDev"); }
    // Types into a cell and ends the edit; whether the cell was taken.
    static bool TypeInto(app::KitGrid* g, int row, int column, const QString& text)
    {
        MoveToCell(g, row, column);
        // F5 opens the editor of the current cell, so the move to the cell has to come first.
        Key(Qt::Key_F5, Qt::NoModifier, g);
        auto* edit = qobject_cast<QLineEdit*>(g->Editor());
        // A fatal assertion needs a function that returns void, so the missing editor is recorded
        // as a failure and the function leaves by hand before the pointer is used.
        EXPECT_NE(edit, nullptr);
        if (!edit)
            return false;
        // The editor is emptied first so that the typed text replaces the old value instead of
        // joining it.
        edit->clear();
        Type(text, edit);
        // False means that the cell's check refused the text. The callers then cancel the edit
        // before going on to another cell or unloading the page.
        return g->EndEdit();
    }
    // Reads the cell texts from the grid and not from the table, so rows and changes that have not
    // been saved are included.
    static QStringList GridColumn(app::KitGrid* g, int column)
    {
        QStringList out;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            out << g->Grid()->CellText(r, column);
        return out;
    }
    // Chooses a list entry and leaves the list; its test runs.
    static void Choose(QComboBox* list, const char* entry, QWidget* next)
    {
        // The page checks the choice when the list loses the focus, so the list must hold the
        // focus before the entry changes and give it up afterwards. An entry that is not in the
        // list gives index -1, which clears the selection.
        Focus(list);
        list->setCurrentIndex(list->findText(QString::fromLatin1(entry)));
        Focus(next);
        QApplication::processEvents();
    }
};

// --- Network identity -----------------------------------------------------------------

TEST_F(NetworkPages, TheNetworkTypeLimitsTheCodes)
{
    // The cases stand on both sides of each limit. National allows one code: with one stored the
    // addition is refused, with none it is taken. Regional allows eight: eight stored are refused
    // one more, seven become eight.
    const struct {
        const char* type;
        std::initializer_list<int> codes;
        const char* message; // empty: a code 1 is added
    } cases[] = {
        {"National", {2}, "A National Network can only have 1 Network Identity Code"},
        {"National", {}, ""},
        {"Regional", {1, 2, 3, 4, 5, 6, 7, 8}, "A Regional Network can only have a maximum of 8 Network Identity Codes"},
        {"Regional", {1, 2, 3, 4, 5, 6, 7}, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.message);
        Store("NetworkType", QString::fromLatin1(k.type));
        Codes(k.codes);
        app::ConfigPage* p = Open("frmNetworkIdentity");
        ASSERT_NE(p, nullptr);
        app::KitGrid* g = Grid(p, "grdNetworkIdentityCode");
        const int before = g->model()->rowCount();
        sink().Reset();
        // F2 is sent to a text box and not to the grid, which shows that the key adds a code
        // wherever on the page the focus is.
        Key(Qt::Key_F2, Qt::NoModifier, Edit(p, "txtSYNCSequence"));
        if (*k.message) {
            EXPECT_EQ(shownTexts(), QStringList{k.message});
            EXPECT_EQ(g->model()->rowCount(), before);
        } else {
            EXPECT_EQ(shownTexts(), QStringList{});
            EXPECT_EQ(g->model()->rowCount(), before + 1);
            // Rows count from 0, so the old row count is the index of the added row, which must
            // have become the current one.
            EXPECT_EQ(g->CurrentRow(), before);
            // The new code is 1 even where 1 is in the list already: the Regional case starts with
            // 1 to 7 and ends with a second 1.
            EXPECT_EQ(GridColumn(g, 0).last(), "1");
        }
        p->Unload();
        // Qt holds deferred deletions back until control returns to the event loop, which a
        // running test body does not do. Sending them by hand removes the closed page before the
        // next turn opens the same form again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(NetworkPages, ChangingToNationalDeletesTheExcessAndTheSaveTestsTheRest)
{
    Store("NetworkType", "Regional");
    Codes({5, 100});
    app::ConfigPage* p = Open("frmNetworkIdentity");
    app::KitGrid* g = Grid(p, "grdNetworkIdentityCode");
    // The current row decides which code goes. With row 0 current the change to National deletes 5
    // and leaves 100; had the last row been removed, 5 would have stayed.
    g->SetCurrent(0);
    sink().Reset();
    Choose(Control<QComboBox>(p, "cboNetworkType"), "National", Edit(p, "txtSYNCSequence"));
    EXPECT_EQ(shownTexts(), QStringList{"The maximum number of Network Identity Codes for this Network Type has been "
                                        "exceeded.  The excess will be deleted."});
    EXPECT_EQ(GridColumn(g, 0), QStringList{"100"});
    sink().Reset();
    // The remaining 100 was valid for Regional but lies outside National's 0 to 3, so the save
    // made by closing refuses it. The stored type and both stored codes must then be as before,
    // since the deletion so far took place only in the grid.
    CloseCurrentForm();
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 0 and 3"});
    EXPECT_TRUE(p->IsLoaded());
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(Stored("NetworkType"), "Regional");
    EXPECT_EQ(Table("NetworkIDCode", "Code"), (QStringList{"5", "100"}));
}

TEST_F(NetworkPages, ATypeChangeResetsTheFieldLengthsBeyondItsRange)
{
    Store("NetworkType", "National");
    // A length of 5 is too long for all three fields once the type is Regional. Area and SIL fall
    // back to 0 but Zone to 3, so the three results cannot be explained by one common reset value.
    Store("AreaFieldLength", 5);
    Store("ZoneFieldLength", 5);
    Store("SILFieldLength", 5);
    Codes({1});
    app::ConfigPage* p = Open("frmNetworkIdentity");
    sink().Reset();
    Choose(Control<QComboBox>(p, "cboNetworkType"), "Regional", Edit(p, "txtSYNCSequence"));
    ASSERT_EQ(shownTexts().size(), 1);
    // The parts of the message are parted by a bare carriage return and come in the order Area,
    // SIL, Zone. Trimming leaves white space at the ends out of the comparison.
    EXPECT_EQ(shownTexts()[0].trimmed(),
              "Area Field Length reset to zero\rSIL Field Length reset to zero\rZone Field Length reset to 3");
    EXPECT_EQ(Edit(p, "txtAreaFieldLength")->text(), "0");
    EXPECT_EQ(Edit(p, "txtSILFieldLength")->text(), "0");
    EXPECT_EQ(Edit(p, "txtZoneFieldLength")->text(), "3");
    p->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // An LSIL of 2 stays through the change and fails its own test.
    Store("NetworkType", "National");
    // The value 2 is below the Regional range of 3 to 4, where the 5 above was beyond it. The type
    // change says nothing about it, and it is the save that refuses it.
    Store("SILFieldLength", 2);
    Store("AreaFieldLength", 1);
    Store("ZoneFieldLength", 1);
    p = Open("frmNetworkIdentity");
    sink().Reset();
    Choose(Control<QComboBox>(p, "cboNetworkType"), "Regional", Edit(p, "txtSYNCSequence"));
    EXPECT_EQ(shownTexts(), QStringList{});
    EXPECT_EQ(Edit(p, "txtSILFieldLength")->text(), "2");
    ValidateCurrentForm();
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 3 and 4"});
    EXPECT_FALSE(g_FormValid);
}

TEST_F(NetworkPages, CodeRangesFollowTheType)
{
    // Each pair holds the highest code its type allows and the next one: 127 and 128 for Regional,
    // 3 and 4 for National.
    const struct {
        const char* type;
        const char* code;
        const char* message;
    } cases[] = {
        {"Regional", "127", ""},
        {"Regional", "128", "Please enter a value between 0 and 127"},
        {"National", "3", ""},
        {"National", "4", "Please enter a value between 0 and 3"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.code);
        Store("NetworkType", QString::fromLatin1(k.type));
        Codes({1});
        app::ConfigPage* p = Open("frmNetworkIdentity");
        sink().Reset();
        // An empty message stands for a code that is taken, so the expected result of the edit is
        // derived from the message.
        EXPECT_EQ(TypeInto(Grid(p, "grdNetworkIdentityCode"), 0, 0, k.code), !*k.message);
        EXPECT_EQ(shownTexts(), *k.message ? QStringList{k.message} : QStringList{});
        // A refused code is still in the open editor; cancelling drops it so that it plays no part
        // in the unloading.
        Grid(p, "grdNetworkIdentityCode")->CancelEdit();
        p->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A cell refused while the page is closed after an earlier good save: the
// page stays open with its other edits, and nothing is written.
TEST_F(NetworkPages, ARefusedCellKeepsThePageOpenAfterAnEarlierSave)
{
    Store("NetworkType", "Regional");
    Codes({1});
    app::ConfigPage* p = Open("frmNetworkIdentity");
    // This save sets g_FormValid to true. Closing the page later must not rely on that old result,
    // or the refused cell would go unnoticed and the page would close.
    ValidateCurrentForm();
    ASSERT_TRUE(g_FormValid);
    Enter(Edit(p, "txtValueOfINFOInRQR"), "123", Edit(p, "txtSYNCSequence"));
    app::KitGrid* g = Grid(p, "grdNetworkIdentityCode");
    MoveToCell(g, 0, 0);
    Key(Qt::Key_F5, Qt::NoModifier, g);
    auto* edit = qobject_cast<QLineEdit*>(g->Editor());
    ASSERT_NE(edit, nullptr);
    edit->clear();
    // The text stays in the open editor, because the edit is not ended here. Closing the page has
    // to end it, and that is when 200 is found to be above 127.
    Type("200", edit);
    sink().Reset();
    CloseCurrentForm();
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 0 and 127"});
    EXPECT_FALSE(g_FormValid);
    EXPECT_TRUE(p->IsLoaded());
    EXPECT_EQ(Edit(p, "txtValueOfINFOInRQR")->text(), "123");
    EXPECT_NE(Stored("ValueInfoRQR"), "123");
    EXPECT_EQ(Table("NetworkIDCode", "Code"), QStringList{"1"});
}

TEST_F(NetworkPages, TheIdentitySaveWritesTheRowAndTheCodesTogetherOrNothing)
{
    Store("NetworkType", "Regional");
    Codes({7, 9});
    app::ConfigPage* p = Open("frmNetworkIdentity");
    // The added code 1 and the changed text box give the save work in both places, the codes table
    // and the network's row. With a change in one of them only, a half-done save could not be told
    // from a whole one.
    Key(Qt::Key_F2, Qt::NoModifier, Edit(p, "txtSYNCSequence"));
    Enter(Edit(p, "txtValueOfINFOInRQR"), "321", Edit(p, "txtSYNCSequence"));
    // The values pass the page's checks, and then the database refuses every insert into the codes
    // table. The old codes 7 and 9 and the old ValueInfoRQR must both survive, so the row's change
    // may not stay behind when the table fails.
    g_DB->Execute("CREATE TRIGGER failCodes BEFORE INSERT ON System1NetworkIDCode BEGIN "
                  "SELECT RAISE(ABORT, 'disk full'); END");
    sink().Reset();
    CloseCurrentForm();
    EXPECT_TRUE(p->IsLoaded());
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(Table("NetworkIDCode", "Code"), (QStringList{"7", "9"}));
    EXPECT_NE(Stored("ValueInfoRQR"), "321");

    // With the trigger gone the same page is closed again without typing anything anew, which
    // shows that the failed save kept the pending edits.
    g_DB->Execute("DROP TRIGGER failCodes");
    sink().Reset();
    CloseCurrentForm();
    EXPECT_FALSE(p->IsLoaded());
    EXPECT_EQ(Table("NetworkIDCode", "Code"), (QStringList{"7", "9", "1"}));
    EXPECT_EQ(Stored("ValueInfoRQR"), "321");
    // The entries stand for the networks, network 1 first. Only the second close counts; the
    // failed one left no tick.
    EXPECT_EQ(Ticks(5), (std::vector<int>{1, 0, 0, 0}));
}

TEST_F(NetworkPages, TheIdentityRevertReturnsToTheLastSave)
{
    Store("NetworkType", "Regional");
    Store("ValueInfoRQR", 10);
    Codes({7});
    app::ConfigPage* p = Open("frmNetworkIdentity");
    Enter(Edit(p, "txtValueOfINFOInRQR"), "20", Edit(p, "txtSYNCSequence"));
    // This saves 20 and leaves the page open, which moves the point that a revert returns to from
    // the loaded 10 to 20. The 30 and the added code come after it and are dropped.
    ValidateCurrentForm();
    Enter(Edit(p, "txtValueOfINFOInRQR"), "30", Edit(p, "txtSYNCSequence"));
    Key(Qt::Key_F2, Qt::NoModifier, Edit(p, "txtSYNCSequence"));
    RevertCurrentForm();
    EXPECT_EQ(Edit(p, "txtValueOfINFOInRQR")->text(), "20");
    EXPECT_EQ(Stored("ValueInfoRQR"), "20");
    EXPECT_EQ(GridColumn(Grid(p, "grdNetworkIdentityCode"), 0), QStringList{"7"});
    EXPECT_EQ(Images(), (std::vector<int>{1, 2}));
    // Two ticks for network 1: one for the save and one for the revert.
    EXPECT_EQ(Ticks(5), (std::vector<int>{2, 0, 0, 0}));
}

TEST_F(NetworkPages, IdentityAccessLevels)
{
    // Level 0 edits none of the three controls, level 1 only the INFO value, and level 2 all of
    // them. The level is set before Open, so each turn checks a newly opened page.
    for (int level : {0, 1, 2}) {
        g_AccessLevel = level;
        app::ConfigPage* p = Open("frmNetworkIdentity");
        EXPECT_EQ(Edit(p, "txtValueOfINFOInRQR")->isEnabled(), level >= 1) << level;
        EXPECT_EQ(Edit(p, "txtSYNCSequence")->isEnabled(), level >= 2) << level;
        EXPECT_EQ(Grid(p, "grdNetworkIdentityCode")->isEnabled(), level >= 2) << level;
        // A greyed grid shows the button face, an editable one the window
        // background.
        EXPECT_EQ(Grid(p, "grdNetworkIdentityCode")->palette().color(QPalette::Base),
                  QApplication::palette().color(level >= 2 ? QPalette::Base : QPalette::Button))
            << level;
        p->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// --- Network parameters -----------------------------------------------------------------

TEST_F(NetworkPages, EveryParameterKeepsItsRangeAndStep)
{
    Parameters();
    // NX1C may go from 0 up to its partner NC1C. With the partner at 0 that range shrinks to one
    // value, which is why entering 1 gets the message about the only valid entry.
    Store("NC1C", 0);
    // Steps and limits are tried apart. For TL, 25 lies in the range but is no multiple of 10,
    // while 330 is a multiple but above 320. For TD, 0 is a multiple of 5 and still below the
    // minimum. TT takes 0 in factory mode only.
    const struct {
        bool factory;
        const char* box;
        const char* input;
        const char* message;
    } cases[] = {
        {false, "txtTL", "25", "Number must be a muliple of: 10"},
        {false, "txtTL", "330", "Please enter a value between 10 and 320"},
        {false, "txtTL", "320", ""},
        {false, "txtTD", "12", "Number must be a muliple of: 5"},
        {false, "txtTD", "72", "Please enter a value between 5 and 70"},
        {false, "txtTD", "0", "Please enter a value between 5 and 70"},
        {false, "txtTT", "0", "Please enter a value between 10 and 60"},
        {true, "txtTT", "0", ""},
        {false, "txtNX1C", "0", ""},
        {false, "txtNX1C", "1", "The only valid entry is: 0"},
        {false, "txtNZ1", "255", ""},
        {false, "txtNZ1", "0", "Please enter a value between 1 and 255"},
        {false, "txtLM1", "2", "Please enter a value between 3 and 40"},
        {false, "txtTH", "0", ""},
        {false, "txtTH", "101", "Please enter a value between 0 and 100"},
        {true, "txtST", "22", "Please enter a value between 23 and 42"},
        {true, "txtST", "42", ""},
        {false, "txtND1", "", "Field must contain a numeric value."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.box) + " " + k.input);
        g_FactoryMode = k.factory;
        app::ConfigPage* p = Open("frmNetworkParameters");
        ASSERT_NE(p, nullptr);
        QLineEdit* box = Edit(p, k.box);
        const QString before = box->text();
        sink().Reset();
        // The check runs when the box is left. The focus goes to txtNZ2 because none of the cases
        // tests that box. Refused input is replaced by the text the box had before.
        Enter(box, QString::fromLatin1(k.input), Edit(p, "txtNZ2"));
        QApplication::processEvents();
        if (*k.message) {
            EXPECT_EQ(shownTexts(), QStringList{k.message});
            EXPECT_EQ(box->text(), before);
        } else {
            EXPECT_EQ(shownTexts(), QStringList{});
            EXPECT_EQ(box->text(), QString::fromLatin1(k.input));
        }
        p->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(NetworkPages, NxFollowsItsPartnerAtTheSave)
{
    Parameters();
    Store("NC1C", 20);
    Store("NX1C", 5);
    app::ConfigPage* p = Open("frmNetworkParameters");
    // The order of these two entries matters. 15 is taken because NC1C still holds 20; lowering
    // NC1C to 10 then leaves NX1C above its partner without a message, and only the save finds it.
    Enter(Edit(p, "txtNX1C"), "15", Edit(p, "txtNZ1"));
    Enter(Edit(p, "txtNC1C"), "10", Edit(p, "txtNZ1"));
    sink().Reset();
    CloseCurrentForm();
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 0 and 10"});
    EXPECT_EQ(Edit(p, "txtNX1C")->text(), "15");
    EXPECT_TRUE(p->IsLoaded());
    // Both stored values are the old ones, so the valid new NC1C was not written on its own
    // either.
    EXPECT_EQ(Stored("NX1C"), "5");
    EXPECT_EQ(Stored("NC1C"), "20");
}

TEST_F(NetworkPages, StIsTheFactorysButAlwaysTested)
{
    Parameters();
    Store("st", 10); // out of range, hidden from the customer
    app::ConfigPage* p = Open("frmNetworkParameters");
    EXPECT_FALSE(Edit(p, "txtST")->isVisible());
    EXPECT_FALSE(Control<QLabel>(p, "lblLabel_40")->isVisible());
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 23 and 42"});
    EXPECT_FALSE(g_FormValid);
    p->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The page is opened a second time in factory mode, because the mode decides whether the ST
    // box is shown.
    g_FactoryMode = true;
    p = Open("frmNetworkParameters");
    EXPECT_TRUE(Edit(p, "txtST")->isVisible());
}

TEST_F(NetworkPages, ParametersSaveAndRevertOnTheirNetwork)
{
    // Network 3 is used so that a save or revert that went to network 1 by mistake would show up.
    // ST is stored for network 3 too, since the save tests it there.
    UseNetworks(3, 3);
    Store("st", 42, 3);
    app::ConfigPage* p = Open("frmNetworkParameters");
    const QString opened = Edit(p, "txtNZ1")->text();
    Enter(Edit(p, "txtNZ1"), "77", Edit(p, "txtNZ2"));
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Stored("NZ1", 3), "77");
    Enter(Edit(p, "txtNZ1"), "88", Edit(p, "txtNZ2"));
    RevertCurrentForm();
    EXPECT_EQ(Edit(p, "txtNZ1")->text(), "77");
    EXPECT_EQ(Stored("NZ1", 3), "77");
    // The third entry belongs to network 3: one tick for the save of 77 and one for the revert
    // that dropped 88.
    EXPECT_EQ(Ticks(6), (std::vector<int>{0, 0, 2, 0}));
    (void)opened;
    // Level 1 edits nothing.
    p->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_AccessLevel = 1;
    p = Open("frmNetworkParameters");
    EXPECT_FALSE(Edit(p, "txtNZ1")->isEnabled());
}

// --- Trunked channel blocks ------------------------------------------------------------------

TEST_F(NetworkPages, TheToneTableIsOnlyRead)
{
    const auto toneTable = [] {
        // The rowid is read along with the values, so a row deleted and inserted again with the
        // same content under another rowid would count as a change.
        auto rs = g_DB->OpenRecordset("SELECT rowid, DCS_CTCSSValue, DCS_CTCSSTone FROM CTCSS_DCS ORDER BY rowid",
                                      plat::dao::Snapshot);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->Field(0).toString() + "|" + rs->Field(1).toString() + "|" + rs->Field(2).toString();
        return out;
    };
    // The no-tone row as a file of another language left it.
    g_DB->Execute("UPDATE CTCSS_DCS SET DCS_CTCSSTone = 'KEINE' WHERE rowid = (SELECT MIN(rowid) FROM CTCSS_DCS)");
    const QStringList before = toneTable();
    Blocks({{1, 10, "25", "450", "460"}});
    app::ConfigPage* p = Open("frmTrunkedChannels");
    ASSERT_NE(p, nullptr);
    RevertCurrentForm();
    EXPECT_EQ(toneTable(), before);
    // The lists offer the translated NONE first and no DCS code.
    const QStringList offered = Grid(p, "grdTrunkedChannelBlocks")->Grid()->Columns()[7].dropDown();
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_EQ(offered.first(), NLSFmt("NONE"));
    EXPECT_FALSE(offered.contains("KEINE"));
    for (const QString& t : offered)
        EXPECT_FALSE(t.startsWith('D')) << t.toStdString();
}

TEST_F(NetworkPages, ChannelCellsAreCheckedAndTheNeighboursFollow)
{
    Blocks({{1, 10, "25", "450", "460"}, {11, 20, "25", "451", "461"}, {21, 30, "25", "452", "462"},
            {31, 40, "25", "453", "463"}, {41, 50, "25", "454", "464"}});
    app::ConfigPage* p = Open("frmTrunkedChannels");
    app::KitGrid* g = Grid(p, "grdTrunkedChannelBlocks");
    sink().Reset();
    EXPECT_FALSE(TypeInto(g, 1, 0, "1021"));
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 2 and 1020"});
    EXPECT_FALSE(g_FormValid);
    g->CancelEdit();
    // Row 2's stop below its start.
    EXPECT_TRUE(TypeInto(g, 1, 1, "5"));
    EXPECT_EQ(GridColumn(g, 0), (QStringList{"1", "5", "6", "31", "41"}));
    EXPECT_EQ(GridColumn(g, 1), (QStringList{"4", "5", "30", "40", "50"}));
    sink().Reset();
    EXPECT_FALSE(TypeInto(g, 0, 3, "450.005"));
    EXPECT_EQ(shownTexts(), QStringList{"The Rx Frequency is not a multiple of the Channel Spacing."});
    g->CancelEdit();
    // 450.00625 MHz is 6.25 kHz above 450, a quarter of the 25 kHz spacing, and is taken. The
    // refused 450.005 is 5 kHz above, which is no whole number of such quarters.
    EXPECT_TRUE(TypeInto(g, 0, 3, "450.00625"));
    // Nothing reaches the table before the save.
    EXPECT_EQ(BlockRows().first(), "1|10|25|450|460|2");
}

TEST_F(NetworkPages, TheBlocksSaveChecksOverlapsUnlessOverridden)
{
    g_FactoryMode = true;
    // Row 1 has five channels 25 kHz apart, so its Rx frequencies run from 450 to 450.1 MHz. Row 2
    // starts at 450.0875, inside that stretch. The Tx frequencies, 460 to 460.1 and 461 to 461.1,
    // keep clear of each other, so only Rx is reported.
    Blocks({{1, 5, "25", "450", "460"}, {6, 10, "25", "450.0875", "461"}});
    const QStringList stored = BlockRows();
    app::ConfigPage* p = Open("frmTrunkedChannels");
    sink().Reset();
    CloseCurrentForm();
    EXPECT_EQ(shownTexts(), QStringList{"The Rx Frequency on row 1 overlaps the frequency on row 2"});
    EXPECT_TRUE(p->IsLoaded());
    EXPECT_EQ(BlockRows(), stored);
    auto* override = Control<QCheckBox>(p, "chkValidationOverride");
    ASSERT_TRUE(override->isVisible());
    sink().Reset();
    override->setChecked(true);
    EXPECT_EQ(shownTexts(), QStringList{"Validation on Frequency Overlap / Reuse is disabled.  Please ensure all "
                                        "frequencies are correct else the radio unit may not operate correctly on a "
                                        "system."});
    // With the override set the same overlapping blocks are saved, which also sets the lowest and
    // highest channel of network 1 from the first start and the last stop, 1 and 10.
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(BlockRows(), stored);
    EXPECT_EQ(g_LowestTrunkedChannel[1], 1);
    EXPECT_EQ(g_HighestTrunkedChannel[1], 10);
    EXPECT_EQ(Ticks(4), (std::vector<int>{1, 0, 0, 0}));
    // Sharing one edge frequency is no overlap.
    override->setChecked(false);
    app::KitGrid* g = Grid(p, "grdTrunkedChannelBlocks");
    // Row 2 now starts at 450.1, exactly the last frequency of row 1. The override was taken off
    // just before, so the close without a message proves that the check itself accepts a shared
    // edge.
    EXPECT_TRUE(TypeInto(g, 1, 3, "450.1"));
    sink().Reset();
    CloseCurrentForm();
    EXPECT_EQ(shownTexts(), QStringList{});
    EXPECT_FALSE(p->IsLoaded());
    EXPECT_EQ(BlockRows(), (QStringList{"1|5|25|450|460|2", "6|10|25|450.1|461|2"}));
}

TEST_F(NetworkPages, TheBlocksSaveReplacesTheTableWholeOrNotAtAll)
{
    Blocks({{1, 10, "25", "450", "460"}, {11, 20, "25", "451", "461"}});
    const QStringList stored = BlockRows();
    app::ConfigPage* p = Open("frmTrunkedChannels");
    // F3 deletes the current block, here channels 1 to 10. The remaining block takes over its
    // channels and reads 1 to 20, with its own frequencies 451 and 461 unchanged.
    Key(Qt::Key_F3, Qt::NoModifier, Grid(p, "grdTrunkedChannelBlocks"));
    g_DB->Execute("CREATE TRIGGER failBlocks BEFORE INSERT ON System1TrunkedChannelBlocks BEGIN "
                  "SELECT RAISE(ABORT, 'disk full'); END");
    sink().Reset();
    CloseCurrentForm();
    EXPECT_TRUE(p->IsLoaded());
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(BlockRows(), stored);
    g_DB->Execute("DROP TRIGGER failBlocks");
    CloseCurrentForm();
    EXPECT_FALSE(p->IsLoaded());
    EXPECT_EQ(BlockRows(), QStringList{"1|20|25|451|461|2"});
    // The open global record set must see the one new row as well, not only a query made afresh.
    EXPECT_EQ(g_rsTrunkedChannelBlocks->RecordCount(), 1);
}

TEST_F(NetworkPages, NarrowBlocksShowAsMediumUntilSaved)
{
    Blocks({{1, 10, "25", "450", "460", "3"}, {11, 20, "25", "451", "461", "3"}});
    app::ConfigPage* p = Open("frmTrunkedChannels");
    EXPECT_EQ(shownTexts(), QStringList{"Narrow band is invalid, all Narrow bands have been set to Medium bands"});
    app::KitGrid* g = Grid(p, "grdTrunkedChannelBlocks");
    // The grid's model gives the name for display, while the table holds the number. The page
    // shows Medium here although the stored value is still 3; the save below turns it into 2.
    EXPECT_EQ(g->model()->data(g->model()->index(0, 5), Qt::DisplayRole).toString(), "Medium");
    EXPECT_EQ(BlockRows().first(), "1|10|25|450|460|3");
    ValidateCurrentForm();
    EXPECT_EQ(BlockRows().first(), "1|10|25|450|460|2");
    p->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A universal-band radio keeps Narrow.
    g_Bandwidth = 2;
    Blocks({{1, 10, "25", "450", "460", "3"}});
    sink().Reset();
    p = Open("frmTrunkedChannels");
    EXPECT_EQ(shownTexts(), QStringList{});
    g = Grid(p, "grdTrunkedChannelBlocks");
    EXPECT_EQ(g->model()->data(g->model()->index(0, 5), Qt::DisplayRole).toString(), "Narrow");
}

} // namespace

namespace {

TEST_F(NetworkPages, FrequenciesOutsideTheTypeApprovalAreKeptOnlyOnYes)
{
    // Start and stop are the same, so the block is one channel at 399.5 MHz, half a megahertz
    // under the band.
    Blocks({{1, 1, "25", "399.5", "460"}});
    app::ConfigPage* p = Open("frmTrunkedChannels");
    const QString question = "One or more frequencies entered are outside the type approval range of this radio. "
                             "Click Yes if you wish to keep these frequencies, or No if you want to edit them.";
    // A stored row is rewritten as the array holds it: the check and the
    // answer decide whether the save happens at all.
    g_DB->Execute("UPDATE System1TrunkedChannelBlocks SET PowerLevel = '0'");
    sink().Reset();
    // The answer is queued before the validation, because the question is asked and answered
    // within that call.
    sink().Push(7); // No
    ValidateCurrentForm();
    EXPECT_EQ(shownTexts(), QStringList{question});
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(Table("TrunkedChannelBlocks", "PowerLevel"), QStringList{"0"});
    sink().Reset();
    sink().Push(6); // Yes
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Table("TrunkedChannelBlocks", "PowerLevel"), QStringList{"3"});
    (void)p;
}

TEST_F(NetworkPages, TheSyncSequenceTakesHexDigitsInUpperCase)
{
    app::ConfigPage* p = Open("frmNetworkIdentity");
    QLineEdit* sync = Edit(p, "txtSYNCSequence");
    Focus(sync);
    sync->clear();
    sink().Reset();
    // The small letters become capitals, and G and the hyphen are dropped without a message, which
    // leaves AF1. That is three characters where four are needed, so leaving the box is refused
    // and the focus comes back.
    Type("aG-f1", sync);
    EXPECT_EQ(sync->text(), "AF1");
    EXPECT_EQ(shownTexts(), QStringList{});
    Focus(Edit(p, "txtAreaFieldLength"));
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a hexidecimal number 4 characters long."});
    EXPECT_EQ(QApplication::focusWidget(), sync);
}

TEST_F(NetworkPages, TheTabsShowTheirColumns)
{
    Blocks({{1, 10, "25", "450", "460"}});
    app::ConfigPage* p = Open("frmTrunkedChannels");
    app::KitGrid* g = Grid(p, "grdTrunkedChannelBlocks");
    auto* tabs = Control<QTabBar>(p, "SSTab1");
    ASSERT_NE(tabs, nullptr);
    // Writes one character for each of the columns 0 to 8, x for shown and - for hidden. The first
    // tab shows 0 to 6; the second keeps 0 to 4 and shows 7 and 8 in place of 5 and 6.
    const auto shown = [g] {
        QString s;
        for (int c = 0; c < 9; ++c)
            s += g->isColumnHidden(c) ? '-' : 'x';
        return s;
    };
    EXPECT_EQ(shown(), "xxxxxxx--");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(shown(), "xxxxx--xx");
}

} // namespace

namespace {

// The Min and Max panels while a box has the focus: the NX boxes show their
// partner's number as they stand then, TT its factory minimum.
TEST_F(NetworkPages, TheHintFollowsThePartnerAndTheMode)
{
    Parameters();
    Store("NC1C", 20);
    QStringList hints;
    // The list is declared before the recorder and so is destroyed after it. Recording starts
    // before the page opens, so that hints given during the opening are kept too.
    const auto recording = RecordHints(hints);
    g_FactoryMode = true;
    app::ConfigPage* p = Open("frmNetworkParameters");
    Enter(Edit(p, "txtNC1C"), "12", Edit(p, "txtNX1C"));
    Focus(Edit(p, "txtTT"));
    Focus(Edit(p, "txtTL"));
    Focus(Edit(p, "txtTH"));
    Focus(Edit(p, "txtTL"));
    p->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The third entry, 0-12, shows that NX1C uses the 12 just typed into its partner and not the
    // stored 20. TT's lower limit is the 0 of factory mode, where it is otherwise 10.
    EXPECT_EQ(hints, (QStringList{"1-255/", "0-255/", "0-12/", "0-60/10", "10-320/10", "1-100/", "10-320/10"}));
}

} // namespace
