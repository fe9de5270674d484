// The birdie channels page (a grid) opened from the page tree: its row
// limit, its cell check before the commit, a save that stops and the
// snapshot a revert restores.
#include "test_pages_support.h"

#include "data/DataFunc.h"
#include "platform/Dao.h"

#include <QLineEdit>
#include <QPushButton>

using namespace mavek;

namespace {

// Works the birdie grid through the frame's page tree, as a user does: a test opens the page with
// openBirdies, edits or adds rows, and leaves by clicking another tree node, which triggers the
// save. The page works on globals as well as the table, so the tests check g_FormValid,
// g_GridInvalid, g_CurrentPage and g_rsBirdieChannel beside the rows that stored() reads. SetUp
// seeds both the table and g_IdentArray, because the cell check depends on which idents are marked
// there.
class BirdieChannels : public mavektest::Pages {
protected:
    void SetUp() override
    {
        Pages::SetUp();
        // 5 goes in before 3 so that insertion order differs from numeric order; a revert that
        // sorted the rows would give 3, 5 and be noticed.
        for (const char* id : {"5", "3"})
            g_DB->Execute("INSERT INTO BirdieChannelTable (BirdieChannelID) VALUES (?)", {QString(id)});
        // Of the marked idents 7 has no row and 9 is not marked, which lets the cell check tell a
        // duplicate (3) from an unknown ident (9).
        g_IdentArray.fill(0);
        for (int id : {3, 5, 7})
            g_IdentArray[static_cast<size_t>(id)] = 1;
    }
    GridPage* openBirdies()
    {
        // The cast gives null when another kind of page opened. EXPECT_NE does not end the test,
        // so callers assert on the result before using it.
        auto* p = dynamic_cast<GridPage*>(open("Birdie", 10));
        EXPECT_NE(p, nullptr);
        return p;
    }
    QStringList stored() const
    {
        QStringList out;
        auto rs = g_DB->OpenRecordset("SELECT BirdieChannelID FROM BirdieChannelTable ORDER BY rowid", plat::dao::Snapshot);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->Field(0).toString();
        return out;
    }
    // Types into a row's cell as the user does, its editor left open.
    static QLineEdit* edit(GridPage* p, int row, const QString& text)
    {
        return kvtest::PageDriver::TypeIntoOpenCell(p->Grid(), row, 0, text);
    }
};

TEST_F(BirdieChannels, TheSeventeenthAddOnAKV4710IsRefusedAndRevertRestoresTheSnapshotOrder)
{
    const struct {
        int model;
        int maximum;
    } cases[] = {{14, 16}, {15, 128}};
    for (const auto& c : cases) {
        g_RadioModel = c.model;
        GridPage* p = openBirdies();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Channel ID");
        sink().Reset();
        // Two rows are seeded, so counting starts at 2: for a maximum of 16 the loop runs 14 times
        // and the grid holds exactly 16 rows.
        for (int i = 2; i < c.maximum; ++i)
            p->cmdAdd_Click();
        EXPECT_TRUE(shownTexts().isEmpty());
        EXPECT_EQ(p->Model()->rowCount(), c.maximum);
        EXPECT_EQ(p->Grid()->CurrentRow(), c.maximum - 1);
        EXPECT_EQ(p->Model()->CellText(c.maximum - 1, 0), "NONE");
        key(p->Grid(), Qt::Key_F2);
        EXPECT_EQ(shownTexts(),
                  QStringList{QString("The maximum number of Birdie Channels allowed is %1").arg(c.maximum)});
        EXPECT_EQ(p->Model()->rowCount(), c.maximum);

        // Delete the first row, then revert: the rows as at load, in order.
        p->Grid()->SetCurrent(0, 0);
        // F3 deletes the current row, here row 0 with ident 5, so 3 becomes the first stored row.
        key(p->Grid(), Qt::Key_F3);
        EXPECT_EQ(stored().first(), "3");
        sink().Reset();
        RevertCurrentForm();
        EXPECT_EQ(stored(), (QStringList{"5", "3"}));
        EXPECT_EQ(p->Model()->rowCount(), 2);
        EXPECT_TRUE(g_FormValid);
        EXPECT_EQ(g_rsBirdieChannel->RecordCount(), 2);
        click("TxSetup");
        ASSERT_EQ(g_CurrentPage, 4);
        // Runs any deletion still queued by deleteLater, so that no page of this pass lingers when
        // the next model opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(BirdieChannels, TheCellCheckRefusesBeforeTheValueIsCommitted)
{
    GridPage* p = openBirdies();
    ASSERT_NE(p, nullptr);
    // The cases share row 0 and their order matters: it holds 5 until the last case, the only one
    // that changes the table.
    const struct {
        const char* text;
        const char* message; // empty: accepted
    } cases[] = {
        {"3", "Birdie Channel ID must be unique."},
        {"9", "Not a valid Channel ID."},
        {"5", ""}, // its old value: no check
        {"7", ""},
    };
    for (const auto& c : cases) {
        sink().Reset();
        ASSERT_NE(edit(p, 0, c.text), nullptr);
        // A refused EndEdit returns false and keeps the editor open, so the refused branch has to
        // cancel it before the next case types into the same cell.
        const bool accepted = p->Grid()->EndEdit();
        EXPECT_EQ(accepted, QString(c.message).isEmpty()) << c.text;
        EXPECT_EQ(shownTexts(), QString(c.message).isEmpty() ? QStringList{} : QStringList{c.message}) << c.text;
        if (!accepted) {
            EXPECT_TRUE(p->Grid()->IsEditing());
            EXPECT_FALSE(g_FormValid);
            EXPECT_TRUE(g_GridInvalid);
            EXPECT_EQ(stored().first(), "5");
            p->Grid()->CancelEdit();
        }
    }
    EXPECT_EQ(stored(), (QStringList{"7", "3"}));

    // Letters and a fourth digit cannot be entered.
    auto* e = edit(p, 1, "");
    ASSERT_NE(e, nullptr);
    // Of the keys 1, x, 2, 3, 4 the x is dropped as a letter and the 4 as a fourth digit, which
    // leaves 123.
    for (const char c : QByteArray("1x234"))
        key(e, 0, Qt::NoModifier, QString(QChar(c)));
    EXPECT_EQ(e->text(), "123");
    p->Grid()->CancelEdit();
}

TEST_F(BirdieChannels, ASaveWithANoneRowStopsAndThePageStaysOpen)
{
    GridPage* p = openBirdies();
    ASSERT_NE(p, nullptr);
    p->cmdAdd_Click();
    sink().Reset();
    click("TxSetup");
    EXPECT_EQ(shownTexts(), QStringList{"NONE is not a valid Channel ID."});
    EXPECT_EQ(g_CurrentPage, 10);
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(image("Birdie"), frmMain::kImagePage);

    // With the row given an identifier the page saves, ticks and closes.
    ASSERT_NE(edit(p, 2, "7"), nullptr);
    // The refusal's text is dropped here, or the check for an empty list after the second save
    // would still find it.
    sink().Reset();
    click("TxSetup");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(g_CurrentPage, 4);
    EXPECT_EQ(image("Birdie"), frmMain::kImageTicked);
    EXPECT_EQ(stored(), (QStringList{"5", "3", "7"}));
    EXPECT_EQ(g_rsBirdieChannel->RecordCount(), 3);
}

} // namespace
