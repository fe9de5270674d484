// The configuration pages opened from the page tree: the transmitter setup
// page (single settings) and the birdie channels page (a grid), and through
// them the page contract: load with repairs, checks and their messages,
// save, revert, close, ticks and keys.
#include "PageHarness.h"
#include "test_frame_support.h"

#include "common/Printer.h"
#include "data/DataFunc.h"
#include "pages/ConfigPage.h"
#include "platform/Dao.h"
#include "platform/HelpViewer.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QPrinterInfo>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace mavek;

namespace {

// Drives the real frame rather than bare page objects: a page is opened by clicking its node in
// the tree, and clicking another node saves and closes it. The fixtures first write static data or
// table rows, then open the page, because the values are read as it loads. The tests then compare
// four things: the controls, the stored data, the messages caught by the sink, and the shared
// state in g_CurrentPage, g_FormValid and the node's image.
const QString kRange = "Please enter a value between 0 and 250";

class Pages : public mavektest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        tree = startFrame();
        ASSERT_NE(tree, nullptr);
        runOpenDefaultForm();
        // Drops whatever the start and the default form reported, so a test sees only the messages
        // it causes.
        sink().Reset();
    }
    // The node handler is called directly, so the node has to be selected first. An index of 0 or
    // below counts as not found. The ASSERT leaves only this helper, and the calling test runs on.
    void click(const QString& key)
    {
        const int i = tree->NodeIndexOfKey(key);
        ASSERT_GT(i, 0) << key.toStdString();
        tree->SelectNode(i);
        tree->TreeView1_NodeClick(i);
    }
    // Returns null when the page did not open or is of another type, so callers assert the result
    // before using it.
    ConfigPage* open(const QString& key, int page)
    {
        click(key);
        EXPECT_EQ(g_CurrentPage, page);
        return dynamic_cast<ConfigPage*>(ExistingPageWindow(page));
    }
    // Looks the control up by object name and type. A failed lookup is reported but still returns
    // null, so a later use of the pointer would crash.
    template <class T>
    static T* control(QWidget* page, const char* name)
    {
        T* c = page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // A typed character goes to the control; a key without text is pressed
    // as the user does, so the page's keys see it first.
    static void key(QWidget* target, int code, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
    {
        if (text.isEmpty()) {
            mavektest::PressKey(target, code, mods);
            return;
        }
        // Sent straight to the target, so the text alone decides what is typed and the code may be
        // 0.
        QKeyEvent press(QEvent::KeyPress, code, mods, text);
        QApplication::sendEvent(target, &press);
    }
    int image(const QString& key) const { return tree->NodeImage(tree->NodeIndexOfKey(key)); }
    frmMain* tree = nullptr;
};

// --- Transmitter setup ----------------------------------------------------------

class TransmitterSetup : public Pages {
protected:
    void SetUp() override
    {
        Pages::SetUp();
        // Stored before the page opens, since the tests expect these values in its controls. They
        // are also the old values that a refusal puts back, such as 60 and 15.
        SetStaticData("txtTransmitTimerDuration", "60");
        SetStaticData("txtTransmitLockoutDuration", "15");
        SetStaticData("cboTxInhibit", "Busy");
        SetStaticData("chkRepeaterTalkAround", "1");
        SetStaticData("chkDeferredCalling", "1");
        page = open("TxSetup", 4);
        ASSERT_NE(page, nullptr);
        timer = control<QLineEdit>(page, "txtTransmitTimerDuration");
        lockout = control<QLineEdit>(page, "txtTransmitLockoutDuration");
        inhibit = control<QComboBox>(page, "cboTxInhibit");
        talkAround = control<QCheckBox>(page, "chkRepeaterTalkAround");
    }
    // The controls belong to this page. A test that closes and reopens it has to look them up
    // again.
    ConfigPage* page = nullptr;
    QLineEdit* timer = nullptr;
    QLineEdit* lockout = nullptr;
    QComboBox* inhibit = nullptr;
    QCheckBox* talkAround = nullptr;
};

TEST_F(TransmitterSetup, OpensFromTheTreeWithTheStoredValuesAndClosesThroughIt)
{
    EXPECT_EQ(page->objectName(), "frmTransmitterSetup");
    EXPECT_EQ(timer->text(), "60");
    EXPECT_EQ(lockout->text(), "15");
    EXPECT_EQ(inhibit->currentText(), "Busy");
    EXPECT_EQ(inhibit->count(), 3);
    EXPECT_TRUE(talkAround->isChecked());
    EXPECT_EQ(image("TxSetup"), frmMain::kImagePage);

    // 250 is the top of the range and still accepted. It reaches the static data only through the
    // save that the next click causes.
    timer->setText("250");
    click("Birdie");
    EXPECT_EQ(g_CurrentPage, 10);
    EXPECT_EQ(ExistingPageWindow(4), nullptr);
    EXPECT_EQ(GetStaticData("txtTransmitTimerDuration"), "250");
    EXPECT_EQ(image("TxSetup"), frmMain::kImageTicked);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(TransmitterSetup, AnOutOfRangeValueIsRefusedWithTheOldTextBack)
{
    // Leaving the field.
    g_FormValid = true;
    timer->setText("251");
    EXPECT_FALSE(page->Fields().CheckField("txtTransmitTimerDuration"));
    EXPECT_EQ(shownTexts(), QStringList{kRange});
    EXPECT_EQ(timer->text(), "60");
    EXPECT_TRUE(g_FormValid); // leaving a field does not touch it

    // Saving: both checks run, lockout first; nothing is written and the
    // page stays open when the tree is clicked.
    sink().Reset();
    timer->setText("300");
    lockout->setText("999");
    // A valid change beside two refused ones. Had the save gone through, cboTxInhibit would read
    // NONE and chkDeferredCalling 0, so the old values below show that nothing was written.
    inhibit->setCurrentText("NONE");
    click("Birdie");
    // The same text twice: the second check runs although the first has already failed.
    EXPECT_EQ(shownTexts(), (QStringList{kRange, kRange}));
    EXPECT_EQ(g_CurrentPage, 4);
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(lockout->text(), "15");
    EXPECT_EQ(timer->text(), "60");
    EXPECT_EQ(GetStaticData("cboTxInhibit"), "Busy");
    EXPECT_EQ(GetStaticData("chkDeferredCalling"), "1");

    // An empty field is refused without a message.
    sink().Reset();
    timer->setText("");
    page->ValidateForm();
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_FALSE(g_FormValid);
}

TEST_F(TransmitterSetup, NoInhibitSwitchesDeferredCallingOff)
{
    const struct {
        const char* inhibit;
        const char* deferred;
    } cases[] = {{"Mute", "1"}, {"NONE", "0"}};
    for (const auto& c : cases) {
        // Set back to 1 in each round, so that a 0 afterwards can come only from this round's
        // save.
        SetStaticData("chkDeferredCalling", "1");
        inhibit->setCurrentText(c.inhibit);
        // Saves without closing, so the same page and controls serve both rounds.
        page->ValidateForm();
        EXPECT_TRUE(g_FormValid);
        EXPECT_EQ(GetStaticData("cboTxInhibit"), c.inhibit);
        EXPECT_EQ(GetStaticData("chkDeferredCalling"), c.deferred) << c.inhibit;
    }
    EXPECT_EQ(image("TxSetup"), frmMain::kImageTicked);
}

TEST_F(TransmitterSetup, AStoredValueThatIsNoItemLoadsTheFallbackAndIsLogged)
{
    // Closes the page, so that the next open reads the values stored below.
    click("Birdie");
    SetStaticData("cboTxInhibit", "Loud");
    SetStaticData("chkRepeaterTalkAround", "X");
    SetStaticData("txtTransmitLockoutDuration", "20");
    // Starts the log afresh, so the lines found later come from this load and not from an earlier
    // one.
    QFile::remove(app::AppLogPath());
    page = open("TxSetup", 4);
    ASSERT_NE(page, nullptr);
    // The members set in SetUp point into the page closed above, so each control is looked up
    // again on the new one.
    inhibit = control<QComboBox>(page, "cboTxInhibit");
    EXPECT_EQ(inhibit->currentText(), "NONE");
    EXPECT_FALSE(control<QCheckBox>(page, "chkRepeaterTalkAround")->isChecked());
    EXPECT_EQ(control<QLineEdit>(page, "txtTransmitLockoutDuration")->text(), "20");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    const QString log = QString::fromUtf8(kvtest::ReadFile(app::AppLogPath()));
    EXPECT_TRUE(log.contains("cboTxInhibit: the stored value \"Loud\"")) << log.toStdString();
    EXPECT_TRUE(log.contains("chkRepeaterTalkAround: the stored value \"X\"")) << log.toStdString();
    // A save writes what the page shows, not design values.
    page->ValidateForm();
    // 20 differs from the 15 stored by SetUp, so it proves the loaded value was kept. The
    // unreadable X was loaded as unchecked, and the save now stores that repair as 0.
    EXPECT_EQ(GetStaticData("txtTransmitLockoutDuration"), "20");
    EXPECT_EQ(GetStaticData("chkRepeaterTalkAround"), "0");
}

TEST_F(TransmitterSetup, RevertRereadsTheStoredValuesAndClearsTheTick)
{
    timer->setText("100");
    // Saves 100, so the revert has to come back to 100 and not to the 60 the page was opened with.
    // The 7 and the cleared box below are never saved.
    page->ValidateForm();
    EXPECT_EQ(image("TxSetup"), frmMain::kImageTicked);
    timer->setText("7");
    talkAround->setChecked(false);
    RevertCurrentForm();
    EXPECT_EQ(timer->text(), "100");
    EXPECT_TRUE(talkAround->isChecked());
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(image("TxSetup"), frmMain::kImagePage);
}

TEST_F(TransmitterSetup, KeysTypedAndPageKeys)
{
    timer->clear();
    // A QByteArray is walked because a plain literal would also yield its closing zero character.
    // The field drops the letter, so 1, a, 2 leaves 12.
    for (const char c : QByteArray("1a2"))
        key(timer, 0, Qt::NoModifier, QString(QChar(c)));
    EXPECT_EQ(timer->text(), "12");

    key(timer, Qt::Key_F1);
    ASSERT_EQ(plat::help::OpenHelpWindows().size(), 1);
    EXPECT_EQ(plat::help::OpenHelpWindows()[0]->CurrentAnchor(), "context-402000");

    sink().Reset();
    key(timer, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(shownTexts().isEmpty());
    timer->setText("251");
    // The page is validated (its message shows), then its section is
    // printed: without a printer, into the PDF file whose name is asked
    // (here cancelled).
    bool asked = false;
    // The handler has to be in place before the key is pressed, because a modal dialog holds that
    // call until it is closed.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        mavektest::WhenModal<QFileDialog>([&asked](QFileDialog* d) {
            asked = true;
            d->reject();
        });
    else
        app::Printer().SetOutputFileName(kvtest::FreshDir("print") + "/page.pdf");
    key(timer, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(shownTexts(), QStringList{kRange});
    EXPECT_EQ(asked, QPrinterInfo::availablePrinterNames().isEmpty());
}

// --- Birdie channels ------------------------------------------------------------

class BirdieChannels : public Pages {
protected:
    void SetUp() override
    {
        Pages::SetUp();
        // Inserted as 5 then 3, so that a list sorted by identifier can be told from one in table
        // order.
        for (const char* id : {"5", "3"})
            g_DB->Execute("INSERT INTO BirdieChannelTable (BirdieChannelID) VALUES (?)", {QString(id)});
        // Only 3, 5 and 7 are marked here, which is why the cell check accepts 7 and refuses 9.
        g_IdentArray.fill(0);
        for (int id : {3, 5, 7})
            g_IdentArray[static_cast<size_t>(id)] = 1;
    }
    GridPage* openBirdies()
    {
        auto* p = dynamic_cast<GridPage*>(open("Birdie", 10));
        EXPECT_NE(p, nullptr);
        return p;
    }
    // Reads the table itself in rowid order, not the grid, so tests can tell what has really been
    // written.
    QStringList stored() const
    {
        QStringList out;
        auto rs = g_DB->OpenRecordset("SELECT BirdieChannelID FROM BirdieChannelTable ORDER BY rowid", plat::dao::Snapshot);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->Field(0).toString();
        return out;
    }
    // Types into the current cell of the grid.
    static QLineEdit* edit(GridPage* p, int row, const QString& text)
    {
        p->Grid()->SetCurrent(row, 0);
        p->Grid()->StartEdit();
        auto* e = qobject_cast<QLineEdit*>(p->Grid()->Editor());
        if (e)
            e->setText(text);
        return e;
    }
};

TEST_F(BirdieChannels, TheSeventeenthAddOnAKV4710IsRefusedAndRevertRestoresTheSnapshotOrder)
{
    const struct {
        int model;
        int maximum;
    } cases[] = {{14, 16}, {15, 128}};
    for (const auto& c : cases) {
        // Set before the page is opened, so each round loads under its own model and limit.
        g_RadioModel = c.model;
        GridPage* p = openBirdies();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Channel ID");
        sink().Reset();
        // Counting starts at 2 for the two stored rows: 14 adds reach 16 and 126 reach 128.
        // Several NONE rows may stand together, as uniqueness does not stop an add.
        for (int i = 2; i < c.maximum; ++i)
            p->cmdAdd_Click();
        EXPECT_TRUE(shownTexts().isEmpty());
        EXPECT_EQ(p->Model()->rowCount(), c.maximum);
        EXPECT_EQ(p->Grid()->CurrentRow(), c.maximum - 1);
        EXPECT_EQ(p->Model()->CellText(c.maximum - 1, 0), "NONE");
        // One add past the limit, this time by key: it brings the message and no new row.
        key(p->Grid(), Qt::Key_F2);
        EXPECT_EQ(shownTexts(),
                  QStringList{QString("The maximum number of Birdie Channels allowed is %1").arg(c.maximum)});
        EXPECT_EQ(p->Model()->rowCount(), c.maximum);

        // Delete the first row, then revert: the rows as at load, in order.
        p->Grid()->SetCurrent(0, 0);
        key(p->Grid(), Qt::Key_F3);
        // The deletion is in the table at once, before any save, so the revert has to write row 5
        // back and also remove the added rows.
        EXPECT_EQ(stored().first(), "3");
        sink().Reset();
        RevertCurrentForm();
        EXPECT_EQ(stored(), (QStringList{"5", "3"}));
        EXPECT_EQ(p->Model()->rowCount(), 2);
        EXPECT_TRUE(g_FormValid);
        EXPECT_EQ(g_rsBirdieChannel->RecordCount(), 2);
        click("TxSetup");
        ASSERT_EQ(g_CurrentPage, 4);
        // Without a running event loop, deferred deletions would wait. They are carried out here
        // so that the next round does not meet the closed page.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(BirdieChannels, TheCellCheckRefusesBeforeTheValueIsCommitted)
{
    GridPage* p = openBirdies();
    ASSERT_NE(p, nullptr);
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
        const bool accepted = p->Grid()->EndEdit();
        EXPECT_EQ(accepted, QString(c.message).isEmpty()) << c.text;
        EXPECT_EQ(shownTexts(), QString(c.message).isEmpty() ? QStringList{} : QStringList{c.message}) << c.text;
        if (!accepted) {
            // A refused cell keeps its editor open and the table keeps 5. The edit is then
            // cancelled so that the next case starts from a closed editor.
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
    // The x is dropped, and the 4 would be a fourth digit, so 123 remains. Cancelling afterwards
    // keeps it from being checked or stored.
    for (const char c : QByteArray("1x234"))
        key(e, 0, Qt::NoModifier, QString(QChar(c)));
    EXPECT_EQ(e->text(), "123");
    p->Grid()->CancelEdit();
}

TEST_F(BirdieChannels, ASaveWithANoneRowStopsAndThePageStaysOpen)
{
    GridPage* p = openBirdies();
    ASSERT_NE(p, nullptr);
    // Adds a third row that still reads NONE. Adding is allowed, and it is the save caused by the
    // click that refuses it.
    p->cmdAdd_Click();
    sink().Reset();
    click("TxSetup");
    EXPECT_EQ(shownTexts(), QStringList{"NONE is not a valid Channel ID."});
    EXPECT_EQ(g_CurrentPage, 10);
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(image("Birdie"), frmMain::kImagePage);

    // With the row given an identifier the page saves, ticks and closes.
    ASSERT_NE(edit(p, 2, "7"), nullptr);
    sink().Reset();
    click("TxSetup");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(g_CurrentPage, 4);
    EXPECT_EQ(image("Birdie"), frmMain::kImageTicked);
    EXPECT_EQ(stored(), (QStringList{"5", "3", "7"}));
    EXPECT_EQ(g_rsBirdieChannel->RecordCount(), 3);
}

} // namespace
