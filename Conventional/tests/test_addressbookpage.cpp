// The address book page under the page harness: the labels Add and Repeat
// generate and the limit by model, the cell checks (names unique also by
// key sequence, NONE by its initial, a type of NONE clearing the number, an
// emptied number), the locks of the KV4710, the save's rules and a save
// that fails writing nothing.
#include "PageHarness.h"

#include "common/ArrayGridPage.h"
#include "platform/Dao.h"

#include <QComboBox>

using namespace mavek;

namespace {

class AddressBookPage : public mavektest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        g_RadioModel = 16;
        g_DB->Execute("DELETE FROM AlphaSymbolsTable");
    }
    static void entries(std::initializer_list<std::array<const char*, 5>> rows)
    {
        for (const auto& r : rows)
            g_DB->Execute("INSERT INTO AlphaSymbolsTable (AlphaName, AlphaNewChannel, AlphaNewStatus, AlphaType, "
                          "AlphaNumber) VALUES (?, ?, ?, ?, ?)",
                          {QString(r[0]), QString(r[1]), QString(r[2]), QString(r[3]), QString(r[4])});
    }
    static QStringList stored()
    {
        return Rows("AlphaSymbolsTable", {"AlphaName", "AlphaNewChannel", "AlphaNewStatus", "AlphaType", "AlphaNumber"});
    }
    app::ArrayGridPage* open() { return Open<app::ArrayGridPage>("frmAlphaSymbols"); }
    // Chooses an entry of the Type cell's list.
    static bool chooseType(app::ArrayGridPage* p, int row, int index)
    {
        MoveToCell(p->Grid(), row, 3);
        Key(Qt::Key_F5, Qt::NoModifier, p->Grid());
        auto* combo = qobject_cast<QComboBox*>(p->Grid()->Editor());
        EXPECT_NE(combo, nullptr);
        if (!combo)
            return false;
        combo->setCurrentIndex(index);
        return p->Grid()->EndEdit();
    }
};

TEST_F(AddressBookPage, AddAndRepeatGenerateLabelsUpToTheModelsMaximum)
{
    auto* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(g_CurrentPage, 16);
    p->cmdRepeat_Click();
    EXPECT_TRUE(p->RowTexts().isEmpty());
    EXPECT_TRUE(shownTexts().isEmpty());
    p->cmdAdd_Click();
    p->cmdAdd_Click();
    p->cmdAdd_Click();
    EXPECT_EQ(p->RowTexts(), (QStringList{"SYMBOL01|NONE|NONE|0|NONE", "SYMBOL02|NONE|NONE|0|NONE",
                                          "SYMBOL03|NONE|NONE|0|NONE"}));
    // Without SYMBOL01 the new row's number, 3, is taken: the first free
    // label is SYMBOL01.
    p->Grid()->SetCurrent(0, 0);
    p->cmdDelete_Click();
    EXPECT_EQ(p->Grid()->CurrentRow(), 0);
    p->cmdAdd_Click();
    EXPECT_EQ(p->RowTexts().last(), "SYMBOL01|NONE|NONE|0|NONE");

    // Repeat copies all but the name.
    ASSERT_TRUE(chooseType(p, 0, 1));
    ASSERT_TRUE(TypeIntoCell(p->Grid(), 0, 4, "12*#"));
    p->Grid()->SetCurrent(0, 0);
    p->cmdRepeat_Click();
    EXPECT_EQ(p->RowTexts().last(), "SYMBOL04|NONE|NONE|1|12*#");
    EXPECT_EQ(p->Grid()->CurrentRow(), 3);
    while (p->RowTexts().size() < 20)
        p->cmdAdd_Click();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    p->cmdAdd_Click();
    EXPECT_EQ(shownTexts(), QStringList{"The maximum number of address book entries allowed is 20"});
    EXPECT_EQ(p->RowTexts().size(), 20);
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(stored().size(), 20);
    EXPECT_EQ(stored().at(3), "SYMBOL04|NONE|NONE|1|12*#");
    EXPECT_EQ(g_rsAlphaSymbols->RecordCount(), 20);
    EXPECT_EQ(Ticks(), std::vector<int>{1});
    p->Unload();

    // A KV4710 takes one entry, and shows its name, channel and status
    // without editing them.
    g_RadioModel = 14;
    sink().Reset();
    g_DB->Execute("DELETE FROM AlphaSymbolsTable");
    p = open();
    ASSERT_NE(p, nullptr);
    p->cmdAdd_Click();
    p->cmdAdd_Click();
    EXPECT_EQ(shownTexts(), QStringList{"The maximum number of address book entries allowed is 1"});
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ((p->Model()->flags(p->Model()->index(0, c)) & Qt::ItemIsEditable) != 0, c > 2) << c;
}

TEST_F(AddressBookPage, TheCellsCheckTheirValues)
{
    entries({{"ONE", "NONE", "NONE", "1", "123"}, {"TWO", "NONE", "NONE", "0", "NONE"}});
    auto* p = open();
    ASSERT_NE(p, nullptr);
    CheckCells(p, {
                      {0, 0, "cab", true, "", "CAB|NONE|NONE|1|123"},
                      // The same keys as CAB on the keypad: 222.
                      {1, 0, "bba", false, "An address book name must be unique.", "TWO|NONE|NONE|0|NONE"},
                      {1, 0, "cab", false, "An address book name must be unique.", "TWO|NONE|NONE|0|NONE"},
                      {0, 1, "n", true, "", "CAB|NONE|NONE|1|123"},
                      {0, 2, "nx", true, "", "CAB|NONE|NONE|1|123"},
                      {0, 2, "7", false, "Invalid Address Book entry for 'CAB'", "CAB|NONE|NONE|1|123"},
                      {0, 4, "1a#", true, "", "CAB|NONE|NONE|1|1A#"},
                      {1, 4, "4n", true, "", "TWO|NONE|NONE|0|NONE"},
                  });

    // An emptied number: the validator's message, then "Invalid Number";
    // the cell is refused and its editor holds NONE.
    sink().Reset();
    EXPECT_FALSE(TypeIntoCell(p->Grid(), 1, 4, ""));
    ASSERT_EQ(shownTexts().size(), 2);
    EXPECT_EQ(shownTexts().last(), "Invalid Number");
    EXPECT_EQ(qobject_cast<QLineEdit*>(p->Grid()->Editor())->text(), "NONE");
    p->Grid()->CancelEdit();

    // Type NONE sets the number to NONE.
    sink().Reset();
    ASSERT_TRUE(chooseType(p, 0, 0));
    EXPECT_EQ(p->RowTexts().at(0), "CAB|NONE|NONE|0|NONE");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(AddressBookPage, TheSaveStopsAtTheFirstBrokenRuleAndWritesAllOrNothing)
{
    const std::array<const char*, 5> dtmfNone = {"B", "NONE", "NONE", "1", "NONE"};
    entries({{"A", "NONE", "NONE", "0", "NONE"}, {"DUP", "NONE", "NONE", "0", "NONE"}, dtmfNone,
             {"C", "NONE", "NONE", "1", "55"}, {"DUP", "NONE", "NONE", "0", "NONE"}});
    const QStringList before = stored();
    auto* p = open();
    ASSERT_NE(p, nullptr);
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(),
              QStringList{"An address book name must be unique. The names on rows 2 and 5 are the same"});
    p->Grid()->SetCurrent(4, 0);
    p->cmdDelete_Click();
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{"Type must be set to NONE if Number is to set to NONE."});
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(Ticks().empty());

    // The fourth record cannot be written: the table keeps all it had.
    ASSERT_TRUE(chooseType(p, 2, 0));
    g_DB->Execute("CREATE TRIGGER NoC BEFORE INSERT ON AlphaSymbolsTable WHEN NEW.AlphaName = 'C' "
                  "BEGIN SELECT RAISE(ABORT, 'disk'); END");
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(Ticks().empty());

    g_DB->Execute("DROP TRIGGER NoC");
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(stored(), (QStringList{"A|NONE|NONE|0|NONE", "DUP|NONE|NONE|0|NONE", "B|NONE|NONE|0|NONE",
                                     "C|NONE|NONE|1|55"}));

    // A revert after edits shows the table as last saved.
    p->cmdDelete_Click();
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(p->RowTexts().size(), 4);
    EXPECT_EQ(Ticks(), (std::vector<int>{1, 2}));
}

// The frame's revert before New, Open, Read and Import closes the page
// without its save: entries a data file brought with a repeated name do not
// keep it open.
TEST_F(AddressBookPage, RevertAndCloseClosesWithoutTheSave)
{
    entries({{"A", "NONE", "NONE", "0", "NONE"}, {"A", "NONE", "NONE", "0", "NONE"}});
    auto* p = open();
    ASSERT_NE(p, nullptr);
    p->cmdAdd_Click();
    RevertAndCloseCurrentForm();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(g_CurrentPage, 1);
    EXPECT_EQ(stored().size(), 2);
}

TEST_F(AddressBookPage, F1ShowsTheColumnsHelp)
{
    entries({{"A", "NONE", "NONE", "0", "NONE"}});
    auto* p = open();
    ASSERT_NE(p, nullptr);
    int shown = 0;
    const auto hooks = app::Hooks();
    app::PageHooks h = hooks;
    h.showHelp = [&](QWidget*, int32_t id) { shown = id; };
    app::SetPageHooks(h);
    p->Grid()->SetCurrent(0, 4);
    Key(Qt::Key_F1, Qt::NoModifier, p->Grid());
    EXPECT_EQ(shown, 403005);
    Key(Qt::Key_F1, Qt::NoModifier, Control<QWidget>(p, "cmdAdd"));
    EXPECT_EQ(shown, 403000);
    app::SetPageHooks(hooks);
}

} // namespace
