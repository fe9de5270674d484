// The preferences dialog with a fake port list (the mapped port numbers,
// each port a pseudo-terminal that opens or a device that does not), the
// language choice and the web addresses, and the Options command's loop.
#include "VeskoTestSupport.h"

#include "DialogDriver.h"
#include "Globals.h"
#include "Pty.h"
#include "common/Application.h"
#include "common/PortList.h"
#include "func/CommonFunc.h"
#include "link/CommsFunc.h"
#include "platform/HelpViewer.h"
#include "platform/Dictionary.h"
#include "platform/Serial.h"
#include "shell/Preferences.h"
#include "shell/StringTable.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <map>

using namespace vesko;
using exttest::DialogScript;

namespace {

// Replaces the machine's serial ports with a table of numbers and device names, so each test
// decides which ports exist and which of them open. The globals and hooks it touches are put back
// in TearDown.
class Preferences : public veskotest::VeskoTest {
protected:
    void SetUp() override
    {
        VeskoTest::SetUp();
        CloseCommPort();
        g_CommTimeout = false;
        g_UILanguage = 1;
        sink().Reset();
    }
    void TearDown() override
    {
        // The port is closed before the pseudo-terminals behind it, and the resolver is removed
        // here because its lambda holds this fixture's pointer.
        CloseCommPort();
        plat::SetPortResolver({});
        plat::SetPortMapLister({});
        plat::SetPortDetector({});
        for (auto& [n, pty] : ptys)
            pty.Close();
        // A test may have pointed this at a dictionary local to its body, which no longer exists
        // when TearDown runs.
        g_Translator = nullptr;
        // Replaces the context whose strings setString may have changed.
        vesko::InstallVeskoContext();
        VeskoTest::TearDown();
    }

    // Ports that open (a pseudo-terminal each) and ports that do not.
    void ports(const QList<int>& free, const QList<int>& busy)
    {
        std::map<int, QString>& devices = m_devices;
        // A test may call ports again for a new set, so the old table must not show through.
        devices.clear();
        for (const int n : free) {
            QString error;
            // A failed assertion leaves only this helper: the test body goes on, without the hooks
            // installed below.
            ASSERT_TRUE(ptys[n].Open(&error)) << error.toStdString();
            devices[n] = ptys[n].device;
        }
        for (const int n : busy)
            gone(n);
        QList<int> numbers;
        // The map walks its keys in ascending order, so free {1, 10} with busy {3} gives 1, 3, 10.
        for (const auto& [n, d] : devices)
            numbers << n;
        // No detected ports, so that only the mapped numbers below count.
        plat::SetPortDetector([] { return QList<plat::DetectedPort>{}; });
        // The lister keeps its own copy of the numbers while the resolver reads m_devices at each
        // call. A port passed to gone later is therefore still listed but resolves to a device
        // that does not open.
        plat::SetPortMapLister([numbers] { return numbers; });
        plat::SetPortResolver([this](int n) {
            const auto it = m_devices.find(n);
            return it == m_devices.end() ? QString() : it->second;
        });
    }
    // Port n no longer opens. (A closed pseudo-terminal's device may be taken
    // by a test running beside this one, so the port names another device.)
    void gone(int n) { m_devices[n] = QStringLiteral("/dev/kvtest-no-such-port-%1").arg(n); }
    static QStringList entries(const frmPreferences& d)
    {
        QStringList out;
        for (int i = 0; i < d.cboComPort->count(); ++i)
            out << d.cboComPort->itemText(i);
        return out;
    }
    // The fallback "none" tells a setting that was never stored from one stored with any value the
    // tests expect.
    static QString stored(const char* name)
    {
        return app::SettingText(app::AppGetSharedUserSetting(QString::fromLatin1(name), QStringLiteral("none")));
    }
    // Changes one string in a copy of the current context and installs the copy, so the other
    // strings stay. The tests call it before they create the dialog that is to use the text.
    static void setString(int id, const QString& text)
    {
        app::AppContext c = app::AppCurrentContext();
        c.strings[id] = text;
        app::AppInstallContext(std::move(c));
    }

    // Keyed by port number; an entry is created the first time ports opens that number.
    std::map<int, radiosim::Pty> ptys;
    std::map<int, QString> m_devices;
};

TEST(PortListText, SortedAndReadBack)
{
    struct Case {
        const char* list;
        const char* sorted;
        QList<int> numbers;
    };
    // The order is by number, not by text, which would put 10 before 3. Sorting adds the leading
    // bar, an empty list becomes a single bar, and duplicates stay.
    const Case cases[] = {
        {"10:|1:|3:|", "|1:|3:|10:|", {1, 3, 10}},
        {"", "|", {}},
        {"7:|", "|7:|", {7}},
        {"255:|2:|2:|", "|2:|2:|255:|", {2, 2, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(app::SortComPorts(c.list), QString(c.sorted));
        // Reads the sorted form, so the leading bar must not yield a number of its own.
        EXPECT_EQ(app::ComPortNumbers(c.sorted), c.numbers);
    }
}

TEST_F(Preferences, PortListMarksTheBusyConfiguredPortAndRefusesIt)
{
    ports({1, 10}, {3});
    // The configured port does not open, yet it is listed with a mark and selected: 3 sorts
    // between 1 and 10, hence index 1.
    g_CommPort = 3;
    frmPreferences d;
    EXPECT_EQ(entries(d), (QStringList{"COM1:", "COM3: (unavailable)", "COM10:"}));
    EXPECT_EQ(d.cboComPort->currentIndex(), 1);
    // The number is read back correctly in spite of the mark behind it.
    EXPECT_EQ(d.ChosenPort(), 3);
    EXPECT_FALSE(MSComm1().PortOpen()); // every test leaves the port closed
    d.cmdOk->click();
    EXPECT_EQ(shownTexts(), QStringList{"Com Port unavailable."});
    // 0 is the result a dialog has before it is accepted, so OK was refused.
    EXPECT_EQ(d.result(), 0); // still open
    EXPECT_EQ(stored("CommPortNumber"), QString("none"));

    // Another port passes the check and is stored.
    sink().Reset();
    // Index 2 is COM10, so the stored value must be the port number 10 and not the position in the
    // list.
    d.cboComPort->setCurrentIndex(2);
    d.cmdOk->click();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(g_CommPort, 10);
    EXPECT_EQ(stored("CommPortNumber"), QString("10"));
    EXPECT_FALSE(MSComm1().PortOpen());
}

TEST_F(Preferences, AConfiguredPortThatDoesNotExistSelectsTheFirst)
{
    ports({1, 2}, {});
    // Port 5 is not in the list at all, unlike a busy port, so it gets no marked entry and no
    // message.
    g_CommPort = 5;
    frmPreferences d;
    EXPECT_EQ(entries(d), (QStringList{"COM1:", "COM2:"}));
    EXPECT_EQ(d.cboComPort->currentIndex(), 0);
    EXPECT_EQ(d.ChosenPort(), 1);
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(Preferences, NoPortsAtAll)
{
    ports({}, {4}); // a busy port that is not the configured one is left out
    g_CommPort = 7;
    frmPreferences d;
    EXPECT_EQ(shownTexts(), QStringList{"There appears to be no available COM ports on your Computer.\r\n You will be "
                                        "unable to Read or Program Radios."});
    EXPECT_EQ(entries(d), QStringList{"No COM Ports"});
    EXPECT_FALSE(d.cboComPort->isEnabled());
    // With only the placeholder in the list there is no port to check: OK accepts and stores the
    // configured 7 unchanged.
    d.cmdOk->click();
    EXPECT_EQ(shownTexts().size(), 1); // once, at load
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(stored("CommPortNumber"), QString("7"));
}

TEST_F(Preferences, ASinglePortThatFailsTheCheckBecomesNoPorts)
{
    ports({2}, {});
    g_CommPort = 2;
    frmPreferences d;
    EXPECT_EQ(entries(d), QStringList{"COM2:"});
    // The port still opened when the dialog filled its list, so only the check made on OK can
    // notice the loss.
    ptys[2].Close(); // gone before OK
    gone(2);
    d.cmdOk->click();
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith("There appears to be no available COM ports"));
    EXPECT_EQ(entries(d), QStringList{"No COM Ports"});
    EXPECT_FALSE(d.cboComPort->isEnabled());
    // The first OK only turns the list into the placeholder and keeps the dialog open; the second
    // one accepts, with port 2 still stored.
    EXPECT_EQ(d.result(), 0);
    d.cmdOk->click();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(stored("CommPortNumber"), QString("2"));
}

TEST_F(Preferences, FramesFollowTheStringTable)
{
    ports({1}, {});
    {
        frmPreferences d;
        d.show();
        EXPECT_FALSE(d.fraLanguage->isHidden());
        // The language and port frames share the top position of 300 twips; the web frame follows
        // 150 twips below the language frame.
        EXPECT_EQ(frmPreferences::TopTwips(d.fraLanguage), 300);
        EXPECT_EQ(frmPreferences::TopTwips(d.fraComPorts), 300);
        EXPECT_EQ(frmPreferences::TopTwips(d.fraWWW), frmPreferences::GetControlBottom(d.fraLanguage) + 150);
        EXPECT_EQ(d.lblSupport->text(), QString("Dolv Support Address"));
        EXPECT_EQ(d.txtHomePage->text(), app::AppGetString(300));
        EXPECT_EQ(frmPreferences::TopTwips(d.fraSupportPage), frmPreferences::GetControlBottom(d.fraHomePage) + 150);
        d.close();
    }
    // One language only (any text but "true", in any case): the web frame
    // moves up; empty labels hide their frames and then the web frame.
    setString(900, QStringLiteral("TRUE "));
    // String 801 labels the support address, so emptying it hides that frame.
    setString(801, QString());
    {
        frmPreferences d;
        d.show();
        EXPECT_TRUE(d.fraLanguage->isHidden());
        EXPECT_EQ(frmPreferences::TopTwips(d.fraWWW), 300);
        EXPECT_TRUE(d.fraSupportPage->isHidden());
        // The upgrade frame closes the gap, taking the place under the home page frame that the
        // support frame had before.
        EXPECT_EQ(frmPreferences::TopTwips(d.fraUpgradePage), frmPreferences::GetControlBottom(d.fraHomePage) + 150);
        d.close();
    }
    // 801 is still empty from above, so now all three address labels are.
    setString(800, QString());
    setString(802, QString());
    {
        frmPreferences d;
        d.show();
        EXPECT_TRUE(d.fraWWW->isHidden());
        // With the web frame hidden too, the buttons move up to the top position.
        EXPECT_EQ(frmPreferences::TopTwips(d.fraButtons), 300);
        // The addresses are stored all the same.
        d.txtSupport->setText(QStringLiteral("https://support.example/"));
        d.cmdOk->click();
        EXPECT_EQ(stored("WWWSupport"), QString("https://support.example/"));
        // The home page was not edited, so the default from the string table is what gets stored.
        EXPECT_EQ(stored("WWWHomePage"), app::AppGetString(300));
    }
}

TEST_F(Preferences, ALanguageChosenThenCancelStaysAndReloadsTheDefaultData)
{
    ports({1}, {});
    plat::Dictionary dictionary;
    ASSERT_TRUE(dictionary.LoadFromData(R"({"format": "kv4700-dictionary/1", "source": "English",
        "languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"}], "texts": {}})"));
    g_Translator = &dictionary;
    int reloads = 0;
    int trees = 0;
    QString caption;
    // The hooks refer to the local counters above, which therefore have to outlive the dialogs
    // made with them.
    PreferencesHooks hooks;
    hooks.reloadDefaultData = [&] { ++reloads; };
    hooks.updateTreeView = [&] { ++trees; };
    hooks.setFrameCaption = [&](const QString& c) { caption = c; };
    {
        frmPreferences d(hooks);
        // The answer and the script must be ready before the click, which returns only after the
        // question and the language list have been dealt with.
        sink().Push(plat::Answer::Yes);
        DialogScript script({exttest::Do([](QWidget* m) {
            // Rows count from 0 and languages from 1, so row 1, French, becomes language 2.
            m->findChild<QListWidget*>(QStringLiteral("lstLanguages"))->setCurrentRow(1);
            exttest::Accept()(m);
        })});
        d.cmdSelectLanguage->click();
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(shownTexts(), QStringList{"Changing the applications language will cause the default data to be "
                                            "loaded. Continue?"});
        EXPECT_EQ(g_UILanguage, 2);
        EXPECT_EQ(dictionary.Language(), 2);
        EXPECT_EQ(stored("UILanguage"), QString("2"));
        EXPECT_EQ(trees, 1);
        EXPECT_TRUE(caption.startsWith(AppGetResString(104) + " - Factory Mode - ")) << caption.toStdString();
        EXPECT_EQ(reloads, 0); // only when the dialog closes
        // Cancel does not take the language back: it was stored when chosen, and closing the
        // dialog triggers the pending reload.
        d.cmdCancel->click();
        EXPECT_EQ(reloads, 1);
    }
    // Destroying the dialog must not reload a second time.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(stored("CommPortNumber"), QString("none"));

    // No to the question changes nothing; without a dictionary the command
    // is reported and stores nothing.
    sink().Reset();
    // The same hooks serve a new dialog, whose language-changed mark starts out clear.
    sink().Push(plat::Answer::No);
    frmPreferences d(hooks);
    d.cmdSelectLanguage->click();
    EXPECT_EQ(shownTexts().size(), 1);
    g_Translator = nullptr;
    sink().Reset();
    sink().Push(plat::Answer::Yes);
    d.cmdSelectLanguage->click();
    // The first text is the question, the second the error raised because there is no dictionary.
    ASSERT_EQ(shownTexts().size(), 2);
    EXPECT_TRUE(shownTexts()[1].contains("cmdSelectLanguage_Click")) << shownTexts()[1].toStdString();
    EXPECT_EQ(g_UILanguage, 2);
    // The failed command leaves the mark clear, and the language stays at the 2 chosen earlier.
    EXPECT_FALSE(d.LanguageChanged());
}

TEST_F(Preferences, TheOptionsLoopEndsWhenThePortOpensOrTheUserGivesUp)
{
    ports({1}, {3});
    // Cancel: the loop ends, the port closed.
    g_CommPort = 3;
    {
        // The script is handed the modal dialog that ShowOptions runs, so the cast relies on that
        // being the preferences dialog.
        DialogScript script({exttest::Do([](QWidget* m) { static_cast<frmPreferences*>(m)->cmdCancel->click(); })});
        EXPECT_FALSE(ShowOptions(nullptr));
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(MSComm1().PortOpen());
        EXPECT_FALSE(g_CommTimeout);
    }
    // A port that opens: one round, the port open.
    {
        DialogScript script({exttest::Do([](QWidget* m) {
            auto* d = static_cast<frmPreferences*>(m);
            // The configured port is still 3 after the cancelled round; index 0 picks COM1, which
            // opens.
            d->cboComPort->setCurrentIndex(0);
            d->cmdOk->click();
        })});
        EXPECT_TRUE(ShowOptions(nullptr));
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(g_CommPort, 1);
        EXPECT_TRUE(MSComm1().PortOpen());
        // ShowOptions leaves the port open on success, so it is closed before the port table is
        // replaced.
        CloseCommPort();
    }
    // No port at all: OK stores the configured port and the loop ends.
    ports({}, {});
    plat::SetPortMapLister([] { return QList<int>{}; });
    g_CommPort = 9;
    {
        DialogScript script({exttest::Do([](QWidget* m) { static_cast<frmPreferences*>(m)->cmdOk->click(); })});
        // False although OK was pressed: the result tells whether the port is open, not which
        // button ended the dialog.
        EXPECT_FALSE(ShowOptions(nullptr));
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(g_CommPort, 9);
        EXPECT_FALSE(MSComm1().PortOpen());
    }
}

TEST_F(Preferences, HelpOpensTheDialogsTopic)
{
    ports({1}, {});
    const QString file = kvtest::FreshDir(QStringLiteral("prefhelp")) + QStringLiteral("/kv4vs_en.chm");
    // The anchor's number has to match the dialog's help context, which is how the right topic is
    // found.
    kvtest::WriteFile(file, "<html><body><a name=\"contents\"></a>Contents<a name=\"context-100005\"></a>Options</body></html>");
    g_HelpFilePath = file;
    g_HelpType = 2;
    frmPreferences d;
    d.cmdHelp->click();
    // Stops the test when no window opened, since first() must not be called on an empty list.
    ASSERT_EQ(plat::help::OpenHelpWindows().size(), 1);
    EXPECT_EQ(plat::help::OpenHelpWindows().first()->CurrentAnchor(), plat::help::ContextAnchor(frmPreferences::kHelpContext));
    // This fixture's TearDown does not touch help, so the window and both globals are reset here.
    plat::help::CloseAllHelpWindows();
    g_HelpFilePath.clear();
    g_HelpType = 0;
}

} // namespace
