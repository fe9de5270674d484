// The DTMF presets page and the MDC1200 ANI labels page under the page
// harness: Add with the next free identifier, the save's NONE refusal on
// the presets tab, the column checks and key filters of the cells, delete
// refused while a network refers to a preset, an identifier change carried
// into the networks, and a save that fails writing nothing.
#include "PageHarness.h"

#include "common/ArrayGridPage.h"
#include "data/DataFunc.h"
#include "platform/Dao.h"

#include <QLineEdit>
#include <QTabWidget>

using namespace mavek;

namespace {

// Each test starts from three empty tables and six stored settings, so the expected row lists can
// be exact and a message comes from what the test itself does. The two timings whose limits show
// up below start inside them: a key-up delay of 100 in 10 to 2550, an inter-tone gap of 50 in 10
// to 500.
class ArrayPages : public mavektest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        g_DB->Execute("DELETE FROM DTMFTable");
        g_DB->Execute("DELETE FROM MDC1200_ANITable");
        g_DB->Execute("DELETE FROM NetworkTable");
        // Only the first entry names std::pair: it fixes the element type as a pair of const
        // char*, which the plain braced entries then take. Without it the list has no type to
        // deduce and does not compile.
        for (const auto& [key, value] : {std::pair{"txtTransmitKeyUpDelay", "100"}, {"txtInterdigitHoldTime", "100"},
                                         {"txtMinToneDuration1", "50"}, {"txtMinToneDuration2", "50"},
                                         {"txtMinInterToneGap", "50"}, {"chkManualDTMFDialling", "1"}})
            SetStaticData(key, value);
    }
    static void presets(std::initializer_list<std::pair<int, const char*>> rows)
    {
        for (const auto& [id, text] : rows)
            g_DB->Execute("INSERT INTO DTMFTable (DTMF_ID, DTMFPreset) VALUES (?, ?)", {id, QString(text)});
    }
    // Gives one "id|text" string a row. The tests rely on the stored order, not on sorted
    // identifiers: a preset 3 added after 4 is expected last.
    static QStringList dtmfRows() { return Rows("DTMFTable", {"DTMF_ID", "DTMFPreset"}); }
    // Types into a cell as the user does, its editor left open.
    static QLineEdit* typeInto(app::ArrayGridPage* p, int row, int column, const QString& keys)
    {
        return TypeIntoOpenCell(p->Grid(), row, column, keys);
    }
};

TEST_F(ArrayPages, AddTakesTheFreeIdentifierAndTheSaveRefusesNoneOnThePresetsTab)
{
    // The gap at 3 is the point: Add must fill it rather than go on to 5, yet append the row at
    // the end, as grid row 3 counted from 0.
    presets({{1, "11"}, {2, "22"}, {4, "44"}});
    auto* p = Open<app::ArrayGridPage>("frmDTMF");
    ASSERT_NE(p, nullptr);
    auto* tabs = Control<QTabWidget>(p, "DTMFTab");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(p->Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "DTMF Call String");
    p->cmdAdd_Click();
    EXPECT_EQ(p->RowTexts(), (QStringList{"1|11", "2|22", "4|44", "3|NONE"}));
    EXPECT_EQ(p->Grid()->CurrentRow(), 3);

    // (The grid keeps Tab to its cells: the field is clicked into.)
    ClickAndTypeOver(Control<QLineEdit>(p, "txtTransmitKeyUpDelay"), "200");
    // Closing saves first. A refused save must leave the page open (13 stays current), turn to the
    // tab of the bad cell and store nothing, not even the delay of 200, which is valid in itself.
    CloseCurrentForm();
    EXPECT_EQ(shownTexts(), QStringList{"The DTMF Call string can not be NONE."});
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(g_CurrentPage, 13);
    EXPECT_EQ(dtmfRows(), (QStringList{"1|11", "2|22", "4|44"}));
    EXPECT_EQ(GetStaticData("txtTransmitKeyUpDelay"), "100");
    EXPECT_TRUE(Ticks().empty());

    // With a call string the page saves in array order and closes.
    ASSERT_NE(typeInto(p, 3, 1, "12*#"), nullptr);
    EXPECT_TRUE(p->Grid()->EndEdit());
    sink().Reset();
    CloseCurrentForm();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(g_CurrentPage, 1);
    EXPECT_EQ(dtmfRows(), (QStringList{"1|11", "2|22", "4|44", "3|12*#"}));
    // The 200 typed before the refusal was kept in the field, so the second close stores it
    // without its being typed again.
    EXPECT_EQ(GetStaticData("txtTransmitKeyUpDelay"), "200");
    EXPECT_EQ(g_rsDTMF->RecordCount(), 4);
    EXPECT_EQ(Ticks(), std::vector<int>{1});
}

TEST_F(ArrayPages, TheCellsCheckBeforeTheyTakeAValue)
{
    presets({{1, "11"}, {2, "22"}});
    auto* p = Open<app::ArrayGridPage>("frmDTMF");
    ASSERT_NE(p, nullptr);
    // The cases share one page and build on each other, so their order matters. "x5" turns
    // identifier 1 into 5, and the refused "E" must leave the "AB*#" that the case before it
    // stored.
    const struct {
        int column;
        const char* keys;
        const char* shown; // what the editor holds after the keys
        const char* message; // empty: taken
        // What the model holds once the case is over: the new value if taken, else the one from
        // before the edit.
        const char* cell;
    } cases[] = {
        {0, "2", "2", "The DTMF ID field must be unique", "1"},
        {0, "21", "21", "Please enter a value between 1 and 20", "1"},
        {0, "x5", "5", "", "5"},
        {1, "ab*#", "AB*#", "", "AB*#"},
        {1, "E", "E", "This field contains an invalid character. Valid characters are 0123456789ABCD*#", "AB*#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        sink().Reset();
        QLineEdit* e = typeInto(p, 0, c.column, c.keys);
        ASSERT_NE(e, nullptr);
        // Two stages are told apart here. The key filter works while typing, dropping the "x" of
        // "x5" and raising "ab*#" to "AB*#"; "E" and "21" pass it and are refused only by EndEdit.
        EXPECT_EQ(e->text(), c.shown);
        const bool taken = p->Grid()->EndEdit();
        EXPECT_EQ(taken, QString(c.message).isEmpty());
        EXPECT_EQ(shownTexts(), QString(c.message).isEmpty() ? QStringList{} : QStringList{c.message});
        if (!taken) {
            // A refused value keeps its editor open, so the edit has to be cancelled before the
            // next case can type into a cell.
            EXPECT_TRUE(p->Grid()->IsEditing());
            EXPECT_TRUE(g_GridInvalid);
            p->Grid()->CancelEdit();
        }
        // The model counts rows from 1 and the grid from 0: Cell(1, ...) is the row that typeInto
        // addressed as 0.
        EXPECT_EQ(p->Model()->Cell(1, c.column), c.cell);
    }
}

TEST_F(ArrayPages, APresetANetworkUsesStaysAndItsNewIdentifierIsCarriedIntoTheNetwork)
{
    presets({{1, "11"}, {2, "22"}});
    g_DB->Execute("INSERT INTO NetworkTable (NetworkID, DTMFID) VALUES (1, '2')");
    auto* p = Open<app::ArrayGridPage>("frmDTMF");
    ASSERT_NE(p, nullptr);
    p->Grid()->SetCurrent(1, 0);
    // F3 in the grid must meet the same refusal as the delete button, which is pressed further
    // down.
    Key(Qt::Key_F3, Qt::NoModifier, p->Grid());
    EXPECT_EQ(shownTexts(),
              QStringList{"This DTMF System is being used by one or more Networks and cannot be deleted."});
    EXPECT_EQ(p->RowTexts().size(), 2);

    ASSERT_NE(typeInto(p, 1, 0, "7"), nullptr);
    // The editor holding "7" is still open, so the save itself has to take the value in before it
    // writes.
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(dtmfRows(), (QStringList{"1|11", "7|22"}));
    // The network referred to preset 2. Had only the preset's row changed to 7, the network would
    // point at a preset that no longer exists.
    EXPECT_EQ(Rows("NetworkTable", {"DTMFID"}), QStringList{"7"});
    // Delete is still refused under the new identifier.
    sink().Reset();
    p->Grid()->SetCurrent(1, 0);
    p->cmdDelete_Click();
    EXPECT_EQ(shownTexts().size(), 1);
}

TEST_F(ArrayPages, ASaveThatFailsWritesNothingAndTwoBadTimingsShowBoth)
{
    presets({{1, "11"}});
    // (Two refused timings at once come only from stored values: typed,
    // the first would be refused as it is left.)
    SetStaticData("txtTransmitKeyUpDelay", "5");
    // One value lies below its range (5, from 10) and one above (505, up to 500). Both messages
    // are expected in one run, so the check may not stop at the first bad field.
    SetStaticData("txtMinInterToneGap", "505");
    auto* p = Open<app::ArrayGridPage>("frmDTMF");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(Control<QLineEdit>(p, "txtTransmitKeyUpDelay")->text(), "5");
    ValidateCurrentForm();
    EXPECT_EQ(shownTexts(), (QStringList{"Please enter a value between 10 and 2550",
                                         "Please enter a value between 10 and 500"}));
    EXPECT_FALSE(g_FormValid);

    sink().Reset();
    TypeOver(Control<QLineEdit>(p, "txtTransmitKeyUpDelay"), "300");
    TypeOver(Control<QLineEdit>(p, "txtMinInterToneGap"), "50");
    p->cmdAdd_Click();
    ASSERT_NE(typeInto(p, 1, 1, "9"), nullptr);
    // Only the insert of identifier 2, the row just added, is aborted; preset 1 can be written
    // without error. A save that had written anything before the failure must therefore take it
    // back.
    g_DB->Execute("CREATE TRIGGER NoAdd BEFORE INSERT ON DTMFTable WHEN NEW.DTMF_ID = 2 BEGIN SELECT RAISE(ABORT, 'disk'); END");
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(dtmfRows(), QStringList{"1|11"});
    // The fields now hold the valid 300 and 50, so finding 5 and 505 still stored shows that the
    // settings fail together with the table.
    EXPECT_EQ(GetStaticData("txtTransmitKeyUpDelay"), "5");
    EXPECT_EQ(GetStaticData("txtMinInterToneGap"), "505");
    EXPECT_TRUE(Ticks().empty());
}

TEST_F(ArrayPages, TheTabShownGivesTheTabStops)
{
    presets({{1, "11"}});
    auto* p = Open<app::ArrayGridPage>("frmDTMF");
    ASSERT_NE(p, nullptr);
    auto* tabs = Control<QTabWidget>(p, "DTMFTab");
    const auto tabStop = [p](const char* name) {
        auto* w = Control<QWidget>(p, name);
        EXPECT_NE(w, nullptr) << name;
        // EXPECT_NE does not end the lambda, so the pointer is tested again before it is used. The
        // focus policy is a set of flags, and the mask finds the Tab bit in combined policies such
        // as StrongFocus too.
        return w && (w->focusPolicy() & Qt::TabFocus) != 0;
    };
    const char* const options[] = {"chkManualDTMFDialling", "chkDTMFDiallingType", "chkPTTShiftKey",
                                   "chkDTMFRedialTx",       "chkDTMFModeANITx",    "txtTransmitKeyUpDelay",
                                   "txtInterdigitHoldTime", "txtMinToneDuration1", "txtMinToneDuration2",
                                   "txtMinInterToneGap"};
    const char* const presetControls[] = {"cmdAdd", "cmdRepeat", "cmdDelete", "grdDTMFGrid"};
    const auto expectStops = [&](bool onOptions) {
        for (const char* name : options)
            EXPECT_EQ(tabStop(name), onOptions) << name;
        // The buttons and the grid are not the rule's: they keep theirs.
        for (const char* name : presetControls)
            EXPECT_TRUE(tabStop(name)) << name;
    };
    {
        SCOPED_TRACE("at load");
        EXPECT_EQ(tabs->currentIndex(), 0);
        expectStops(true);
    }
    {
        SCOPED_TRACE("the presets tab clicked");
        tabs->setCurrentIndex(1);
        expectStops(false);
    }
    {
        SCOPED_TRACE("a revert on the presets tab");
        // The revert starts from the presets tab, so it has to bring back the first tab and the
        // tab stops of its fields as well.
        RevertCurrentForm();
        EXPECT_TRUE(g_FormValid);
        EXPECT_EQ(tabs->currentIndex(), 0);
        expectStops(true);
    }
    {
        SCOPED_TRACE("back from the presets tab");
        tabs->setCurrentIndex(1);
        tabs->setCurrentIndex(0);
        expectStops(true);
    }
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(ArrayPages, TheAniIdentifiersArePaddedAndTheLabelsCannotStayNone)
{
    // The same page class under another form name. SetUp emptied its table, so the page opens
    // without rows and Add counts from 1.
    auto* p = Open<app::ArrayGridPage>("frmMDC1200Decode");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->RowTexts().isEmpty());
    p->cmdAdd_Click();
    p->cmdAdd_Click();
    EXPECT_EQ(p->RowTexts(), (QStringList{"0001|NONE", "0002|NONE"}));

    QLineEdit* e = typeInto(p, 0, 0, "1ag");
    ASSERT_NE(e, nullptr);
    // The filter raises "a" and drops "g", which is no hex digit; the padding to four places comes
    // only when the edit ends, giving "001A".
    EXPECT_EQ(e->text(), "1A");
    EXPECT_TRUE(p->Grid()->EndEdit());
    EXPECT_EQ(p->Model()->Cell(1, 0), "001A");
    // "2" collides with "0002" in the second row only once it is padded, so the uniqueness check
    // has to compare the padded form.
    ASSERT_NE(typeInto(p, 0, 0, "2"), nullptr);
    EXPECT_FALSE(p->Grid()->EndEdit());
    EXPECT_EQ(shownTexts(), QStringList{"The ID field must be unique"});
    p->Grid()->CancelEdit();

    sink().Reset();
    ValidateCurrentForm();
    // Both rows still say NONE, but a single message is expected: the save stops at the first such
    // label.
    EXPECT_EQ(shownTexts(), QStringList{"The Label can not be NONE."});
    EXPECT_EQ(Rows("MDC1200_ANITable", {"MDC1200ID"}), QStringList{});
    for (int r : {0, 1}) {
        ASSERT_NE(typeInto(p, r, 1, "unit"), nullptr);
        EXPECT_TRUE(p->Grid()->EndEdit());
    }
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    // Rows are saved in array order: "001A" stays first although "0002" sorts before it. The
    // labels typed as "unit" are stored in capitals.
    EXPECT_EQ(Rows("MDC1200_ANITable", {"MDC1200ID", "Label"}), (QStringList{"001A|UNIT", "0002|UNIT"}));
}

} // namespace
