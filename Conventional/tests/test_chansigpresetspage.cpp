// The channel signalling presets page under the page harness: the labels
// Add and Repeat generate, the limit of 20, the cell checks (right-aligned
// labels, unique labels, NONE by its initial, Rx copied to Tx), the save's
// duplicate-label stop, a save that fails writing nothing, and the revert.
#include "PageHarness.h"

#include "common/ArrayGridPage.h"
#include "platform/Dao.h"

#include <QComboBox>
#include <QTreeView>

using namespace mavek;

namespace {

class PresetsPage : public mavektest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        g_DB->Execute("DELETE FROM ChanSigPresetsTable");
    }
    static void presets(std::initializer_list<std::array<const char*, 3>> rows)
    {
        for (const auto& r : rows)
            g_DB->Execute("INSERT INTO ChanSigPresetsTable (PresetLabel, RxSignal, TxSignal) VALUES (?, ?, ?)",
                          {QString(r[0]), QString(r[1]), QString(r[2])});
    }
    static QStringList stored() { return Rows("ChanSigPresetsTable", {"PresetLabel", "RxSignal", "TxSignal"}); }
    app::ArrayGridPage* open() { return Open<app::ArrayGridPage>("frmChannelSignallingPresets"); }
};

TEST_F(PresetsPage, AddAndRepeatGenerateTheFirstFreeLabel)
{
    auto* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(g_CurrentPage, 8);
    EXPECT_TRUE(p->RowTexts().isEmpty());
    p->cmdRepeat_Click();
    EXPECT_TRUE(p->RowTexts().isEmpty());
    p->cmdAdd_Click();
    EXPECT_EQ(p->RowTexts(), QStringList{" PRESET1|NONE|NONE"});
    EXPECT_TRUE(shownTexts().isEmpty());
    p->Unload();

    // Labels 1 and 3: the candidate 3 is taken, the lowest free one is 2;
    // Repeat copies the signalling, never the label.
    presets({{" PRESET1", "C67.0", "C67.0"}, {" PRESET3", "C69.3", "C71.9"}});
    p = open();
    ASSERT_NE(p, nullptr);
    p->Grid()->SetCurrent(1, 0);
    p->cmdRepeat_Click();
    EXPECT_EQ(p->RowTexts().last(), " PRESET2|C69.3|C71.9");
    EXPECT_EQ(p->Grid()->CurrentRow(), 2);
    for (int i = 0; i < 7; ++i)
        p->cmdAdd_Click();
    EXPECT_EQ(p->RowTexts().size(), 10);
    EXPECT_EQ(p->RowTexts().last(), "PRESET10|NONE|NONE");
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(stored().size(), 10);
    EXPECT_EQ(stored().at(2), " PRESET2|C69.3|C71.9");
    EXPECT_EQ(g_rsChanSigPresets->RecordCount(), 10);
}

TEST_F(PresetsPage, TwentyPresetsOnEveryModelAndNoMore)
{
    for (const int model : {14, 16}) {
        SCOPED_TRACE(model);
        g_RadioModel = static_cast<int16_t>(model);
        sink().Reset();
        auto* p = open();
        ASSERT_NE(p, nullptr);
        while (p->RowTexts().size() < 20 && shownTexts().isEmpty())
            p->cmdAdd_Click();
        EXPECT_EQ(p->RowTexts().size(), 20);
        EXPECT_TRUE(shownTexts().isEmpty());
        p->cmdAdd_Click();
        p->cmdRepeat_Click();
        EXPECT_EQ(shownTexts(), QStringList(2, "The maximum number of Channel Signalling presets allowed is 20"));
        EXPECT_EQ(p->RowTexts().size(), 20);
        p->Unload();
    }
}

TEST_F(PresetsPage, TheCellsCheckLabelsAndSignalling)
{
    presets({{"   CHAN1", "NONE", "NONE"}, {"   CHAN2", "C67.0", "C67.0"}});
    auto* p = open();
    ASSERT_NE(p, nullptr);
    CheckCells(p, {
                      {0, 0, "ab", true, "", "      AB|NONE|NONE"},
                      {0, 0, "chan2", false, "The Preset label must be unique.", "      AB|NONE|NONE"},
                      {0, 0, "ab", true, "", "      AB|NONE|NONE"},
                      // An empty label is refused without a message.
                      {1, 0, "", false, "", "   CHAN2|C67.0|C67.0"},
                      {0, 0, "a~", false, "This field contains an invalid character.", "      AB|NONE|NONE"},
                      {0, 1, "c69.3", true, "", "      AB|C69.3|C69.3"},
                      {0, 2, "c71.9", true, "", "      AB|C69.3|C71.9"},
                      {0, 1, "n", true, "", "      AB|NONE|NONE"},
                      {1, 2, "n", true, "", "   CHAN2|C67.0|NONE"},
                  });
}

// The signalling cells' tone list carries the heading "Tones"; the label
// cell is typed, without a list.
TEST_F(PresetsPage, TheToneListIsHeadedTones)
{
    presets({{" PRESET1", "NONE", "NONE"}});
    auto* p = open();
    ASSERT_NE(p, nullptr);
    for (int column : {1, 2}) {
        MoveToCell(p->Grid(), 0, column);
        Key(Qt::Key_F5, Qt::NoModifier, p->Grid());
        auto* list = qobject_cast<QComboBox*>(p->Grid()->Editor());
        ASSERT_NE(list, nullptr) << column;
        EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "Tones") << column;
        EXPECT_NE(qobject_cast<QTreeView*>(list->view()), nullptr) << column;
        EXPECT_EQ(list->itemText(0), "NONE") << column;
        p->Grid()->CancelEdit();
    }
    p->Grid()->SetCurrent(0, 0);
    p->Grid()->StartEdit();
    EXPECT_EQ(qobject_cast<QComboBox*>(p->Grid()->Editor()), nullptr);
    p->Grid()->CancelEdit();
}

TEST_F(PresetsPage, RepeatedLabelsStopTheSaveAndAFailedSaveWritesNothing)
{
    presets({{"       A", "NONE", "NONE"}, {"       B", "NONE", "NONE"}, {"       A", "NONE", "NONE"},
             {"       B", "NONE", "NONE"}});
    auto* p = open();
    ASSERT_NE(p, nullptr);
    p->cmdDelete_Click();
    EXPECT_EQ(p->RowTexts().size(), 3);
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(),
              QStringList{"The Label text must be unique. The labels on rows 1 and 3 are the same"});
    EXPECT_EQ(stored().size(), 4);
    EXPECT_TRUE(Ticks().empty());

    // The second record cannot be written: the table keeps all it had.
    sink().Reset();
    ASSERT_TRUE(TypeIntoCell(p->Grid(), 2, 0, "c"));
    g_DB->Execute("CREATE TRIGGER NoB BEFORE INSERT ON ChanSigPresetsTable WHEN NEW.PresetLabel = '       A' "
                  "BEGIN SELECT RAISE(ABORT, 'disk'); END");
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(stored().size(), 4);
    EXPECT_EQ(stored().first(), "       A|NONE|NONE");
    EXPECT_TRUE(Ticks().empty());

    // The revert shows the table as last saved, the first row current.
    g_DB->Execute("DROP TRIGGER NoB");
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(p->RowTexts().size(), 4);
    EXPECT_EQ(p->Grid()->CurrentRow(), 0);
    EXPECT_EQ(Ticks(), std::vector<int>{2});
}

} // namespace
