// The radio messages dialog: opened in the radio message language and
// locked, the access code, the entry length and characters of a text,
// Restore Original Radio Messages, Cancel back to the texts of the opening
// (all or nothing) and OK keeping the edits.
#include "PageHarness.h"

#include "data/DataFunc.h"
#include "platform/Dao.h"
#include "shell/RadioMessages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace mavek;

namespace {

// Works the dialog over the table UserDefinedRadioMessages of the working database. An edit in the
// grid reaches the table before OK is pressed, so Cancel has to write the texts of the opening
// back. The tests read the table with texts() and the grid with shown(), which tells stored and
// displayed texts apart. Each test starts with the dialog open in French and locked; enter() types
// the access code that unlocks it.
class RadioMessages : public mavektest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        // Set before the dialog is made, since the dialog takes its language from this value when
        // it opens.
        SetStaticData("cboRadioMessageLanguage", "French");
        dialog = std::make_unique<frmRadioMessages>();
        dialog->Load();
        dialog->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The dialog goes first, while the fixture beneath it still stands.
        dialog.reset();
        PageHarness::TearDown();
    }
    // Gives one text per message in the form "RMID|text", such as "2|ATTENTE" for message 2.
    static QStringList texts(const char* column = "RMFrench")
    {
        return Rows("UserDefinedRadioMessages", {"RMID", column});
    }
    // Types over what the box holds and presses Return, which submits the code. An empty string
    // submits an empty box.
    void enter(const QString& code)
    {
        auto* box = Control<QLineEdit>(dialog.get(), "txtPassword");
        TypeOver(box, code);
        Key(Qt::Key_Return, Qt::NoModifier, box);
    }
    // Rows count from 0 and message numbers from 1, so shown(1) is the text of message 2.
    QString shown(int row, int column = 0) const
    {
        auto* m = dialog->Grid()->model();
        return m->data(m->index(row, column), Qt::DisplayRole).toString();
    }
    // A pointer, so that a test can drop one dialog and open a second over the same table.
    std::unique_ptr<frmRadioMessages> dialog;
};

TEST_F(RadioMessages, ItOpensLockedInTheRadioMessageLanguage)
{
    EXPECT_EQ(Control<QComboBox>(dialog.get(), "cboSelectLangauge")->currentText(), "French");
    EXPECT_EQ(shown(0), "BONJOUR");
    EXPECT_EQ(shown(0, 2), "Power-up greeting");
    EXPECT_TRUE(dialog->Grid()->isColumnHidden(1));
    EXPECT_TRUE(dialog->Locked());
    for (const char* name : {"grdRadioMessgesGrid", "cboSelectLangauge", "cmdRestoreOriginal"})
        EXPECT_FALSE(Control<QWidget>(dialog.get(), name)->isEnabled()) << name;

    // A wrong code keeps it locked; the right one in small letters unlocks;
    // a wrong one locks again; an empty box changes nothing.
    enter("VELM37");
    EXPECT_EQ(shownTexts(), QStringList{"The password entered is invalid."});
    EXPECT_TRUE(dialog->Locked());
    enter("velm36");
    EXPECT_FALSE(dialog->Locked());
    EXPECT_TRUE(Control<QWidget>(dialog.get(), "cmdRestoreOriginal")->isEnabled());
    enter("");
    EXPECT_FALSE(dialog->Locked());
    enter("ABCD12");
    EXPECT_TRUE(dialog->Locked());
    enter("");
    EXPECT_TRUE(dialog->Locked());
    // Two messages in all, from the two wrong codes VELM37 and ABCD12. The right code and the
    // empty entries showed none.
    EXPECT_EQ(shownTexts().size(), 2);

    // Another language shows its texts; the stored choice stays.
    enter("VELM36");
    auto* list = Control<QComboBox>(dialog.get(), "cboSelectLangauge");
    list->setCurrentIndex(list->findText("German"));
    // Qt sends activated only for a choice made by the user, so after setCurrentIndex the test has
    // to send it.
    emit list->activated(list->currentIndex());
    EXPECT_EQ(shown(0), "HALLO");
    EXPECT_EQ(GetStaticData("cboRadioMessageLanguage"), "French");
}

TEST_F(RadioMessages, ATextTakesItsMessagesLengthInCapitalsAndOnlyDisplayCharacters)
{
    enter("VELM36");
    // Message 1 takes ten characters: "bonjour a tous" is cut to "BONJOUR A ", and the trailing
    // blank is kept.
    EXPECT_TRUE(TypeIntoCell(dialog->Grid(), 0, 0, "bonjour a tous"));
    EXPECT_EQ(texts().first(), "1|BONJOUR A ");
    sink().Reset();
    EXPECT_FALSE(TypeIntoCell(dialog->Grid(), 1, 0, "a~b"));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().first().startsWith("This field contains an invalid character."));
    // The refused text leaves the cell in edit. Ending the edit must leave the stored text of
    // message 2 as it was.
    dialog->Grid()->CancelEdit();
    EXPECT_EQ(texts().at(1), "2|ATTENTE");
}

TEST_F(RadioMessages, CancelBringsBackTheTextsOfTheOpeningAndOkKeepsTheEdits)
{
    // All three languages are recorded, as Cancel must bring back whole messages and not just the
    // column on display.
    const QStringList opened = Rows("UserDefinedRadioMessages", {"RMID", "RMEnglish", "RMFrench", "RMPortuguese"});
    enter("VELM36");
    ASSERT_TRUE(TypeIntoCell(dialog->Grid(), 0, 0, "SALUT"));
    // The originals are made to differ from the texts of the opening, so a restore (ORIGINE) can
    // be told from an undo (ATTENTE).
    g_DB->Execute("UPDATE UserDefinedRadioMessagesOriginal SET RMFrench = 'ORIGINE' WHERE RMID = 2");
    sink().answers.push_back(plat::Answer::Yes);
    dialog->cmdRestoreOriginal_Click();
    EXPECT_EQ(shownTexts(), QStringList{"This action will cause all changes to be lost. Continue?"});
    EXPECT_EQ(texts().at(0), "1|BONJOUR");
    EXPECT_EQ(texts().at(1), "2|ORIGINE");
    EXPECT_EQ(shown(1), "ORIGINE");
    // Set to false so that the true found below must have been set by Cancel.
    g_FormValid = false;
    dialog->CmdCancel_Click();
    EXPECT_EQ(Rows("UserDefinedRadioMessages", {"RMID", "RMEnglish", "RMFrench", "RMPortuguese"}), opened);
    EXPECT_TRUE(g_FormValid);
    // The open recordset has to show the same number of rows again, with none lost or doubled.
    EXPECT_EQ(g_rsUserDefinedRadioMessages->RecordCount(), opened.size());
    EXPECT_FALSE(dialog->isVisible());

    // OK keeps the edits, a restore included.
    dialog = std::make_unique<frmRadioMessages>();
    dialog->Load();
    dialog->show();
    enter("VELM36");
    ASSERT_TRUE(TypeIntoCell(dialog->Grid(), 0, 0, "SALUT"));
    sink().answers.push_back(plat::Answer::Yes);
    dialog->cmdRestoreOriginal_Click();
    // An edit made after the restore, so OK must keep both: message 2 from the originals and
    // message 3 as typed.
    ASSERT_TRUE(TypeIntoCell(dialog->Grid(), 2, 0, "AIDE"));
    dialog->cmdOk_Click();
    EXPECT_EQ(texts().mid(0, 3), (QStringList{"1|BONJOUR", "2|ORIGINE", "3|AIDE"}));
}

TEST_F(RadioMessages, ACancelThatFailsLeavesTheTextsAsTheyAre)
{
    enter("VELM36");
    ASSERT_TRUE(TypeIntoCell(dialog->Grid(), 0, 0, "SALUT"));
    const QStringList edited = texts();
    // The trigger refuses only message 2, so a Cancel that writes the messages back fails part
    // way. As it is all or nothing, message 1 must then still read SALUT and the dialog stays
    // open.
    g_DB->Execute("CREATE TRIGGER NoSecond BEFORE INSERT ON UserDefinedRadioMessages WHEN NEW.RMID = 2 "
                  "BEGIN SELECT RAISE(ABORT, 'disk'); END");
    sink().Reset();
    dialog->CmdCancel_Click();
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(texts(), edited);
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace
