// The radio messages dialog: locked until the access code, the languages
// and their columns, typing (capitals, the row's maximum length, the
// display's characters), the factory texts, Cancel returning to the texts
// of the opening in one transaction, OK keeping the edits, and the frame's
// command that opens it.
#include "DialogTestSupport.h"
#include "PageHarness.h"

#include "common/GridKit.h"
#include "common/StaticData.h"
#include "shell/RadioMessages.h"
#include "validation/Validators.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ralun;

namespace {

class RadioMessages : public raluntest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        // The first message takes 8 characters.
        g_DB->Execute(QStringLiteral("UPDATE UserDefinedRadioMessages SET RMMaxLength = 8, RMEnglish = 'QUEUE', "
                                     "RMGerman = 'WARTEN' WHERE rowid = (SELECT min(rowid) FROM "
                                     "UserDefinedRadioMessages)"));
        g_DB->Execute(QStringLiteral("UPDATE CommonData SET RadioMessageLanguage = 'English'"));
        g_rsCommonData->Requery();
    }
    void TearDown() override
    {
        dialog.reset();
        PageHarness::TearDown();
    }
    frmRadioMessages* OpenDialog()
    {
        dialog = std::make_unique<frmRadioMessages>();
        EXPECT_TRUE(dialog->Form_Load()) << shownTexts().join('\n').toStdString();
        dialog->show();
        QApplication::processEvents();
        return dialog.get();
    }
    void Unlock()
    {
        TypeOver(dialog->txtPassword, app::MenuAccessCode().toLower());
        dialog->CheckPassword();
    }
    static QString First(const char* column)
    {
        return Rows(QStringLiteral("UserDefinedRadioMessages"), {QString::fromLatin1(column)}).value(0);
    }
    QString Shown(int row = 0) const
    {
        app::KitGrid* grid = dialog->RadioMessgesGrid;
        for (int c = 0; c < grid->Grid()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                return grid->Grid()->CellText(row, c);
        return QStringLiteral("<none shown>");
    }
    int ShownColumn() const
    {
        for (int c = 0; c < dialog->RadioMessgesGrid->Grid()->columnCount(); ++c)
            if (!dialog->RadioMessgesGrid->isColumnHidden(c))
                return c;
        return -1;
    }
    bool Open() const
    {
        return dialog->RadioMessgesGrid->isEnabled() && dialog->cboSelectLangauge->isEnabled() &&
               dialog->cmdRestoreOriginal->isEnabled() && dialog->lblSelectLanguage->isEnabled();
    }

    std::unique_ptr<frmRadioMessages> dialog;
};

// Locked until the access code (in any letter case); a wrong code locks it
// again with its message; an emptied box changes nothing.
TEST_F(RadioMessages, TheAccessCodeUnlocksTheDialog)
{
    ASSERT_FALSE(app::MenuAccessCode().isEmpty());
    OpenDialog();
    EXPECT_FALSE(dialog->RadioMessgesGrid->isEnabled());
    EXPECT_FALSE(dialog->cboSelectLangauge->isEnabled());
    EXPECT_FALSE(dialog->cmdRestoreOriginal->isEnabled());
    const struct {
        QString entry;
        bool open;
        QStringList shown;
    } steps[] = {
        {"WRONG", false, {"The password entered is invalid."}},
        {app::MenuAccessCode().toLower(), true, {}},
        {"", true, {}},
        {app::MenuAccessCode() + "X", false, {"The password entered is invalid."}},
        {app::MenuAccessCode(), true, {}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.entry.toStdString());
        sink().Reset();
        // Enter runs the check.
        TypeOver(dialog->txtPassword, s.entry);
        Key(Qt::Key_Return, Qt::NoModifier, dialog->txtPassword);
        EXPECT_EQ(Open(), s.open);
        EXPECT_EQ(shownTexts(), s.shown);
    }
}

// The languages of the model; the list starts on the configuration's radio
// message language, and choosing another shows its texts without changing
// the configuration.
TEST_F(RadioMessages, TheLanguageListAndItsColumns)
{
    const auto items = [&] {
        QStringList out;
        for (int i = 0; i < dialog->cboSelectLangauge->count(); ++i)
            out << dialog->cboSelectLangauge->itemText(i);
        return out;
    };
    g_RadioModel = 2;
    OpenDialog();
    EXPECT_EQ(items(), (QStringList{"English", "French", "German", "Spanish", "Portuguese"}));
    g_RadioModel = 19;
    g_DB->Execute(QStringLiteral("UPDATE CommonData SET RadioMessageLanguage = 'German'"));
    g_rsCommonData->Requery();
    OpenDialog();
    EXPECT_EQ(items(), (QStringList{"English", "French", "German", "Spanish", "Italian", "Portuguese"}));
    EXPECT_EQ(dialog->cboSelectLangauge->currentText(), "German");
    EXPECT_EQ(Shown(), "WARTEN");
    Unlock();
    dialog->cboSelectLangauge->setCurrentIndex(0);
    emit dialog->cboSelectLangauge->textActivated("English");
    EXPECT_EQ(Shown(), "QUEUE");
    EXPECT_TRUE(dialog->RadioMessgesGrid->isColumnHidden(6)); // the maximum length
    dialog->cmdOk->click();
    g_rsCommonData->Requery();
    g_rsCommonData->MoveFirst();
    EXPECT_EQ(g_rsCommonData->Field("RadioMessageLanguage").toString(), "German");
}

// Typed letters become capitals, at most the row's maximum length; a text
// with a character the radio display cannot show is refused with the
// display's message and the stored text stays.
TEST_F(RadioMessages, TypedTextsFitTheRadioDisplay)
{
    OpenDialog();
    Unlock();
    app::KitGrid* grid = dialog->RadioMessgesGrid;
    EXPECT_TRUE(TypeIntoCell(grid, 0, ShownColumn(), "abcdefghijk"));
    EXPECT_EQ(First("RMEnglish"), "ABCDEFGH");

    QChar outside;
    for (char16_t c = 0x21; c < 0x7f && outside.isNull(); ++c)
        if (!DisplayCharacterSet().contains(QChar(c)) && !DisplayCharacterSet().contains(QChar(c).toUpper()))
            outside = QChar(c);
    ASSERT_FALSE(outside.isNull());
    sink().Reset();
    EXPECT_FALSE(TypeIntoCell(grid, 0, ShownColumn(), QStringLiteral("AB") + outside));
    EXPECT_EQ(shownTexts().size(), 1);
    grid->CancelEdit();
    EXPECT_EQ(First("RMEnglish"), "ABCDEFGH");
    // The description is not edited here.
    EXPECT_EQ(grid->Grid()->flags(grid->Grid()->index(0, 7)) & Qt::ItemIsEditable, Qt::NoItemFlags);
}

// Cancel returns to the texts of the opening, also after the factory texts
// were restored; OK keeps the edits (the factory texts included). The
// program's record set on the table follows.
TEST_F(RadioMessages, CancelRestoresTheOpeningAndOkKeepsTheEdits)
{
    const QString factory = Rows(QStringLiteral("UserDefinedRadioMessagesOriginal"), {"RMEnglish"}).value(0);
    ASSERT_NE(factory, "QUEUE");
    OpenDialog();
    Unlock();
    EXPECT_TRUE(TypeIntoCell(dialog->RadioMessgesGrid, 0, ShownColumn(), "HOLD"));
    EXPECT_EQ(First("RMEnglish"), "HOLD");
    sink().Push(plat::Answer::Yes);
    dialog->cmdRestoreOriginal->click();
    EXPECT_EQ(shownTexts(), QStringList{"This action will cause all changes to be lost. Continue?"});
    EXPECT_EQ(First("RMEnglish"), factory);
    EXPECT_EQ(Shown(), factory);
    g_FormValid = false;
    dialog->CmdCancel->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(First("RMEnglish"), "QUEUE");
    EXPECT_EQ(First("RMGerman"), "WARTEN");
    EXPECT_EQ(First("RMMaxLength"), "8");
    g_rsUserDefinedRadioMessages->MoveFirst();
    EXPECT_EQ(g_rsUserDefinedRadioMessages->Field("RMEnglish").toString(), "QUEUE");

    OpenDialog();
    Unlock();
    sink().Push(plat::Answer::No);
    dialog->cmdRestoreOriginal->click();
    EXPECT_EQ(First("RMEnglish"), "QUEUE");
    sink().Push(plat::Answer::Yes);
    dialog->cmdRestoreOriginal->click();
    dialog->cmdOk->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(First("RMEnglish"), factory);
}

// A Cancel whose re-adding fails puts nothing back half-way: the table stays
// as the edits left it, the failure is reported and the dialog stays open.
TEST_F(RadioMessages, AFailedCancelLeavesTheTableWhole)
{
    OpenDialog();
    Unlock();
    EXPECT_TRUE(TypeIntoCell(dialog->RadioMessgesGrid, 0, ShownColumn(), "HOLD"));
    const QStringList edited = Rows(QStringLiteral("UserDefinedRadioMessages"), {"MessageID", "RMEnglish"});
    g_DB->Execute(QStringLiteral("CREATE TRIGGER NoMessages BEFORE INSERT ON UserDefinedRadioMessages "
                                 "BEGIN SELECT RAISE(FAIL, 'disk full'); END"));
    sink().Reset();
    dialog->CmdCancel->click();
    g_DB->Execute(QStringLiteral("DROP TRIGGER NoMessages"));
    EXPECT_FALSE(shownTexts().isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Rows(QStringLiteral("UserDefinedRadioMessages"), {"MessageID", "RMEnglish"}), edited);
}

// The frame's command validates the open page first and opens the dialog
// only when it is valid.
TEST_F(RadioMessages, TheCommandOpensTheDialogForAValidPage)
{
    bool opened = false;
    raluntest::WhenModal<frmRadioMessages>([&](frmRadioMessages* d) {
        opened = true;
        EXPECT_TRUE(d->Locked());
        d->cmdOk->click();
    });
    ShowRadioMessages(nullptr);
    EXPECT_TRUE(opened);
}

} // namespace
