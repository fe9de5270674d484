// The login dialog: the access-level password (a program setting, letter
// case aside, no trimming), the empty entry, a wrong entry, Cancel, and the
// dialog kept hidden between uses.
#include "DialogTestSupport.h"

#include "common/Application.h"
#include "shell/Login.h"
#include "testing/PageDriver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace ralun;

namespace {

// Each test sets the access level, types an entry into the one shared login dialog, leaves it by a
// button or key, and then checks the level, the messages and the dialog's state. OK sets level 3
// for a match and 2 for anything else, and rebuilds the tree; Cancel leaves both alone. The dialog
// and g_AccessLevel outlive a single use, so TearDown unloads the one and resets the other. The
// password is looked up as a setting and through the translator, which lets tests replace it while
// running.
class Login : public raluntest::RalunTest {
protected:
    void TearDown() override
    {
        UnloadLogin();
        g_AccessLevel = 0;
        RalunTest::TearDown();
    }
    // Types the entry and presses the button, the level being start before.
    void enter(int32_t start, const QString& entry, QPushButton* frmLogin::*button = &frmLogin::cmdOk)
    {
        g_AccessLevel = start;
        frmLogin& login = LoginForm();
        // Needed on every use, because both OK and Cancel leave the dialog hidden.
        login.show();
        kvtest::PageDriver::TypeOver(login.txtPassword, entry);
        (login.*button)->click();
    }
    // Made anew for each test, so the count of tree rebuilds starts at zero; the Cancel test
    // relies on that.
    raluntest::TreeCounts tree;
};

const QString kWrong = QStringLiteral("Not a recognised password, access level set to Normal");

TEST_F(Login, ThePasswordInAnyCaseGivesTheTopLevelAndAnythingElseTheNormalOne)
{
    // The start level mostly differs from the expected one, so a level that was never written
    // would be noticed. An empty entry also gives level 2, but without the message a wrong one
    // brings.
    const struct {
        const char* entry;
        int32_t start;
        int32_t level;
        bool message;
    } rows[] = {
        {"lumberjack", 2, 3, false},  {"LUMBERJACK", 2, 3, false},  {"LumberJack", 2, 3, false},
        {" lumberjack", 2, 2, true},  {"lumberjack ", 3, 2, true},  {"lumberjac", 3, 2, true},
        {"", 3, 2, false},            {"", 2, 2, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.entry);
        sink().Reset();
        // The counter runs on across the rows, so each row compares with its own starting value.
        const int displays = tree.displays;
        enter(r.start, QString::fromLatin1(r.entry));
        EXPECT_EQ(g_AccessLevel, r.level);
        EXPECT_EQ(shownTexts(), r.message ? QStringList{kWrong} : QStringList{});
        if (r.message) {
            EXPECT_EQ(sink().shown[0].title, "Login");
            EXPECT_EQ(sink().shown[0].type, plat::DialogType::Information);
        }
        // Every OK rebuilds the tree, empties the box and hides the dialog.
        EXPECT_EQ(tree.displays, displays + 1);
        EXPECT_TRUE(LoginForm().txtPassword->text().isEmpty());
        EXPECT_FALSE(LoginForm().isVisible());
    }
}

TEST_F(Login, CancelChangesNothingAndKeepsNoEntry)
{
    // A wrong entry at level 3 would drop to 2 with a message if Cancel checked it, so an
    // unchanged level proves it was discarded.
    enter(3, QStringLiteral("not it"), &frmLogin::cmdCancel);
    EXPECT_EQ(g_AccessLevel, 3);
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(tree.displays, 0);
    EXPECT_TRUE(LoginForm().txtPassword->text().isEmpty());
    EXPECT_FALSE(LoginForm().isVisible());
}

TEST_F(Login, ThePasswordIsTheProgramSettingAndIsNeverShown)
{
    frmLogin& first = LoginForm();
    EXPECT_EQ(first.txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(first.windowTitle(), "Change Access Level");
    // The factory value comes from the program folder's defaults file; a
    // value of the user's takes its place.
    EXPECT_TRUE(IsAccessLevelPassword(QStringLiteral("Lumberjack")));
    // The user's value replaces the factory one rather than joining it, so the old password stops
    // working at once.
    app::AppSaveUserSetting(app::AppGetAppType(), QStringLiteral("AccessLevelPassword"), QStringLiteral("parrot"));
    EXPECT_FALSE(IsAccessLevelPassword(QStringLiteral("lumberjack")));
    enter(2, QStringLiteral("PARROT"));
    EXPECT_EQ(g_AccessLevel, 3);
    // The same dialog serves every use.
    EXPECT_EQ(&LoginForm(), &first);
}

TEST_F(Login, TheDictionaryMayGiveThePasswordATranslatedForm)
{
    app::AppSaveUserSetting(app::AppGetAppType(), QStringLiteral("AccessLevelPassword"), QStringLiteral("French"));
    // In this language the dictionary turns the stored "French" into "Français". Both forms are
    // then accepted, and ignoring case has to cover the Ç too.
    g_Translator->SetLanguage(3);
    EXPECT_TRUE(IsAccessLevelPassword(QStringLiteral("FRANÇAIS")));
    EXPECT_TRUE(IsAccessLevelPassword(QStringLiteral("french")));
    EXPECT_FALSE(IsAccessLevelPassword(QStringLiteral("Anglais")));
    g_Translator->SetLanguage(1);
    // Back in language 1 only the stored word counts.
    EXPECT_FALSE(IsAccessLevelPassword(QStringLiteral("français")));
}

// Return and the keypad's Enter on the focused Cancel are Cancel, on OK
// (and in the entry) OK.
TEST_F(Login, ReturnAndEnterPressTheFocusedButton)
{
    // Qt reports the keypad's key as Key_Enter with the keypad modifier, distinct from Key_Return,
    // so both are tried.
    for (const auto& key : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers{}},
                            std::pair{Qt::Key_Enter, Qt::KeyboardModifiers{Qt::KeypadModifier}}}) {
        for (const bool ok : {true, false}) {
            SCOPED_TRACE(std::string(key.first == Qt::Key_Return ? "Return" : "Enter") +
                         (ok ? " on OK" : " on Cancel"));
            sink().Reset();
            g_AccessLevel = 3;
            frmLogin& login = LoginForm();
            login.show();
            // QApplication::focusWidget() reports focus only within the active window, so without
            // this the loop below would never find its target.
            kvtest::detail::MakeActive(&login);
            kvtest::PageDriver::TypeOver(login.txtPassword, QStringLiteral("wrong"));
            QPushButton* target = ok ? login.cmdOk : login.cmdCancel;
            // Ten tabs at most: a button that cannot take the focus fails the ASSERT instead of
            // looping for ever.
            for (int tabs = 0; tabs < 10 && QApplication::focusWidget() != target; ++tabs)
                kvtest::PageDriver::Key(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), target);
            kvtest::PageDriver::Key(key.first, key.second);
            // The wrong entry separates the two buttons: OK drops the level from 3 to 2, Cancel
            // leaves it at 3.
            EXPECT_EQ(g_AccessLevel, ok ? 2 : 3);
            EXPECT_EQ(shownTexts(), ok ? QStringList{kWrong} : QStringList{});
            EXPECT_FALSE(login.isVisible());
        }
    }
}

TEST_F(Login, EscapeIsCancel)
{
    g_AccessLevel = 3;
    frmLogin& login = LoginForm();
    login.show();
    kvtest::PageDriver::TypeOver(login.txtPassword, QStringLiteral("wrong"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the entry, not the dialog: a line edit ignores Escape, so Qt passes it up to the
    // parent. sendEvent is synchronous and takes no ownership, so a local event will do.
    QApplication::sendEvent(login.txtPassword, &escape);
    EXPECT_EQ(g_AccessLevel, 3);
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_TRUE(login.txtPassword->text().isEmpty());
    EXPECT_FALSE(login.isVisible());
}

} // namespace
