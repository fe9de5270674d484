// The preferences dialog: the COM port list built by trying each port, the
// port test on OK, Escape saving as OK does, the web addresses and the
// language change with its question and chooser.
#include "test_frame_support.h"

#include "Pty.h"

#include "link/CommsPort.h"
#include "platform/Dao.h"
#include "platform/Serial.h"
#include "shell/Preferences.h"
#include "testing/PageDriver.h"
#include "testing/PortMap.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <map>

using namespace mavek;

namespace {

// A pseudo-terminal whose device opens like a serial port (by a path of
// its own).
class Pty {
public:
    // One pseudo-terminal is opened for each Pty object and stays open until the object is
    // destroyed, so the path from Device() can be opened for that long.
    Pty() { m_pty.Open(nullptr); }
    ~Pty() { m_pty.Close(); }
    // The destructor closes the terminal, so a copy would close it a second time, or close it
    // under the object still using it.
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    QString Device() const { return m_pty.device; }

private:
    radiosim::Pty m_pty;
};

// Each test runs with the frame started and the default form open. Since the ports, settings and
// language are globals, TearDown has to put back what a test changes.
class Preferences : public mavektest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        startFrame();
        runOpenDefaultForm();
        // An empty detector result keeps the ports of the machine running the tests from mixing
        // with the ones a test maps.
        plat::SetPortDetector([] { return QList<plat::DetectedPort>{}; });
        // Messages shown while the frame started are dropped, so shownTexts() holds what the
        // dialog itself shows.
        sink().Reset();
    }
    // The port is closed and the port hooks emptied here, while devices and pty still exist;
    // members are destroyed after TearDown. The base class comes last because the steps before it
    // still use the frame window and the application instance.
    void TearDown() override
    {
        CloseCommPort();
        plat::SetPortDetector({});
        plat::SetPortResolver({});
        plat::SetPortMapLister({});
        // The language test expects to start from language 1, and a failed assertion could leave
        // another one set.
        if (g_Translator)
            g_Translator->SetLanguage(1);
        g_UILanguage = 1;
        if (LoadedFrameWindow())
            LoadedFrameWindow()->hide();
        app::AppReleaseInstance();
        FrameTest::TearDown();
    }
    // Ports by number: a working device, or none (the port does not open).
    void mapPorts(const std::map<int, bool>& ports) { kvtest::MapPorts(devices, ports, pty.Device()); }
    // Gives the list texts in their order. A list without ports still yields one entry, the "No
    // COM Ports" text.
    static QStringList entries(const frmPreferences& dlg)
    {
        QStringList out;
        for (int i = 0; i < dlg.cboComPort->count(); ++i)
            out << dlg.cboComPort->itemText(i);
        return out;
    }
    // The not-defined marker is passed as the default, so a setting that was never written can be
    // told from one written with any other text.
    static QString shared(const char* name)
    {
        return app::SettingText(app::AppGetSharedUserSetting(QString::fromLatin1(name), app::kValueNotDefined));
    }
    // Reads one label of the radio menu from the database, which shows the language its loaded
    // data is in. A missing row gives an empty string.
    static QString callsLabel()
    {
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT MenuString1 FROM UserDefinedMenu WHERE MenuKey = ?;"),
                                      plat::dao::Dynaset, {QStringLiteral("Calls1")});
        return rs->Eof() ? QString() : rs->Field(QStringLiteral("MenuString1")).toString();
    }

    Pty pty;
    // Device path by port number. A test may change an entry after mapPorts() to make a port
    // vanish while a dialog is open.
    std::map<int, QString> devices;
};

TEST_F(Preferences, PortListOffersThePortsThatOpenAndMarksTheCurrentOneWhenItDoesNot)
{
    const QString noPorts = QStringLiteral(
        "There appears to be no available COM ports on your Computer.\r\n You will be unable to Read or Program Radios.");
    // With ports 1 and 10 opening, current port 3 is mapped but fails, so it stays listed as
    // unavailable between them, while port 7 is not mapped and is left out. Both fall back to
    // index 0 and g_CommPort 1. When no port opens, g_CommPort keeps its value.
    const struct {
        std::map<int, bool> ports;
        int16_t current;
        QStringList shown;
        int selected;
        int16_t commPort; // g_CommPort after the load
        bool message;
    } rows[] = {
        {{{1, true}, {3, false}, {10, true}}, 1, {"COM1:", "COM10:"}, 0, 1, false},
        {{{1, true}, {3, false}, {10, true}}, 10, {"COM1:", "COM10:"}, 1, 10, false},
        {{{1, true}, {3, false}, {10, true}}, 3, {"COM1:", "COM3: (unavailable)", "COM10:"}, 0, 1, false},
        {{{1, true}, {3, false}, {10, true}}, 7, {"COM1:", "COM10:"}, 0, 1, false},
        {{{3, false}}, 3, {"No COM Ports"}, 0, 3, true},
        {{}, 2, {"No COM Ports"}, 0, 2, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.current);
        sink().Reset();
        mapPorts(r.ports);
        // Set before Form_Load(), which reads the current port and may replace it.
        g_CommPort = r.current;
        frmPreferences dlg;
        dlg.Form_Load();
        EXPECT_EQ(entries(dlg), r.shown);
        EXPECT_EQ(dlg.cboComPort->currentIndex(), r.selected);
        EXPECT_EQ(g_CommPort, r.commPort);
        EXPECT_EQ(dlg.cboComPort->isEnabled(), !r.message);
        EXPECT_EQ(shownTexts(), r.message ? QStringList{noPorts} : QStringList{});
        // The port tests leave the control closed.
        EXPECT_FALSE(MSComm1().PortOpen());
    }
}

TEST_F(Preferences, OkSavesThePortAndChangedAddressesAndRefusesAPortThatNoLongerOpens)
{
    mapPorts({{1, true}, {4, true}});
    g_CommPort = 1;
    const QString support = app::SettingText(app::AppGetSharedUserSetting(QStringLiteral("WWWSupport"), app::AppGetString(301)));
    {
        frmPreferences dlg;
        dlg.Form_Load();
        EXPECT_EQ(dlg.txtHomePage->text(), app::AppGetString(300));
        EXPECT_EQ(dlg.txtSupport->text(), support);
        EXPECT_EQ(dlg.txtApplicationUpgrade->text(), app::AppGetString(302));
        // Shown, each box narrower than its address shows its start (the
        // scheme and host), not its end.
        dlg.show();
        for (QLineEdit* box : {dlg.txtHomePage, dlg.txtSupport, dlg.txtApplicationUpgrade}) {
            EXPECT_EQ(box->cursorPosition(), 0) << box->objectName().toStdString();
            // The cursor stands before the first character, so finding it drawn in the left
            // quarter of the box shows that the text is not scrolled.
            EXPECT_LT(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), box->width() / 4) << box->objectName().toStdString();
        }
        dlg.hide();
        // isVisibleTo() asks whether the button would show along with the dialog, so it holds
        // although the dialog is hidden again.
        EXPECT_TRUE(dlg.cmdAdvanced->isVisibleTo(&dlg));
        // The list is COM1, COM4, so index 1 picks port 4.
        dlg.cboComPort->setCurrentIndex(1);
        kvtest::PageDriver::TypeOver(dlg.txtHomePage, QStringLiteral("https://home.example.org/"));
        dlg.cmdOk->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(g_CommPort, 4);
    EXPECT_EQ(shared("CommPortNumber"), QStringLiteral("4"));
    EXPECT_EQ(shared("WWWHomePage"), QStringLiteral("https://home.example.org/"));
    // Unchanged addresses are not written.
    EXPECT_EQ(shared("WWWSupport"), app::kValueNotDefined);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();

    // Port 4 goes away while the dialog is open: OK refuses and keeps it open.
    frmPreferences dlg;
    dlg.Form_Load();
    ASSERT_EQ(dlg.cboComPort->currentText(), QStringLiteral("COM4:"));
    // -1 is neither Accepted nor Rejected, so finding it unchanged after the click proves that OK
    // did not end the dialog.
    dlg.setResult(-1);
    devices[4] = QStringLiteral("/nonexistent/kv4700-gone");
    dlg.cmdOk->click();
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Com Port unavailable.")});
    EXPECT_EQ(dlg.result(), -1);
    // COM4 keeps its plain entry while COM1 still opens; the list is replaced only in the next
    // case, where no port is left.
    EXPECT_EQ(entries(dlg), (QStringList{"COM1:", "COM4:"}));
    EXPECT_FALSE(MSComm1().PortOpen());

    // The only port gone: the list becomes "No COM Ports" and the current port stays.
    sink().Reset();
    // Maps port 4 to the working device again, after the step above pointed it at a missing path.
    mapPorts({{4, true}});
    frmPreferences only;
    only.Form_Load();
    devices[4] = QStringLiteral("/nonexistent/kv4700-gone");
    only.cmdOk->click();
    EXPECT_EQ(entries(only), QStringList{QStringLiteral("No COM Ports")});
    EXPECT_FALSE(only.cboComPort->isEnabled());
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().first().startsWith(QStringLiteral("There appears to be no available COM ports")));
    // With the list disabled OK saves the port in force.
    only.cmdOk->click();
    EXPECT_EQ(only.result(), QDialog::Accepted);
    EXPECT_EQ(shared("CommPortNumber"), QStringLiteral("4"));
}

TEST_F(Preferences, EscapeSavesAsOkAndCancelSavesNothing)
{
    mapPorts({{2, true}});
    g_CommPort = 2;
    {
        frmPreferences dlg;
        dlg.Form_Load();
        kvtest::PageDriver::TypeOver(dlg.txtSupport, QStringLiteral("https://cancelled.example.org/"));
        dlg.cmdCancel->click();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
    EXPECT_EQ(shared("WWWSupport"), app::kValueNotDefined);
    EXPECT_EQ(shared("CommPortNumber"), app::kValueNotDefined);

    frmPreferences dlg;
    dlg.Form_Load();
    kvtest::PageDriver::TypeOver(dlg.txtSupport, QStringLiteral("https://support.example.org/"));
    // Sent straight to the dialog, the key needs no focus and is handled before sendEvent()
    // returns. QDialog by itself would reject on Escape, so Accepted shows the dialog's own
    // handling.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &escape);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(shared("WWWSupport"), QStringLiteral("https://support.example.org/"));
    // The port is stored even when unchanged, unlike the addresses.
    EXPECT_EQ(shared("CommPortNumber"), QStringLiteral("2"));
}

TEST_F(Preferences, LanguageChangeAsksChoosesAndReloadsTheDefaultsOnlyWhenALanguageWasChosen)
{
    mapPorts({{1, true}});
    frmPreferences dlg;
    dlg.Form_Load();
    const QString question = QStringLiteral(
        "Changing the applications language will cause the default data to be loaded. Continue?");
    // Loading the default data overwrites this text, so marked() tells whether a load took place.
    auto markData = [] { SetStaticData(QStringLiteral("txtComments"), QStringLiteral("mine")); };
    auto marked = [] { return GetStaticData(QStringLiteral("txtComments")) == QLatin1String("mine"); };

    // No at the question: no chooser, nothing changes.
    markData();
    bool chooserShown = false;
    // Armed before the click, because click() does not return while a modal dialog is open. After
    // the No answer no chooser appears, so the handler is still waiting and cancels the chooser of
    // the next click.
    mavektest::WhenModal<QDialog>([&](QDialog* c) {
        chooserShown = c->objectName() == QLatin1String("frmSelectLanguage");
        c->reject();
    });
    // The answer is queued first, as the question is asked inside click().
    sink().Push(plat::Answer::No);
    dlg.cmdSelectLanguage->click();
    EXPECT_EQ(shownTexts(), QStringList{question});
    EXPECT_FALSE(chooserShown);
    EXPECT_TRUE(marked());

    // Yes, then the chooser cancelled: still nothing changes.
    sink().Reset();
    sink().Push(plat::Answer::Yes);
    dlg.cmdSelectLanguage->click();
    EXPECT_TRUE(chooserShown);
    EXPECT_TRUE(marked());
    EXPECT_EQ(g_UILanguage, 1);
    EXPECT_EQ(shared("UILanguage"), app::kValueNotDefined);
    EXPECT_EQ(callsLabel(), QStringLiteral("CALLS"));

    // Yes and the third language (Spanish): stored as 4, default data and
    // the Spanish radio menu loaded, the dialog still open. The radio menu
    // has no Chinese texts: the fourth language gives the English menu.
    const struct {
        // Counts from 1, so index 3 selects list row 2. The stored number is one higher for
        // indexes 2 to 4 (3 is stored as 4), while 1 is stored as 1.
        int index;
        const char* stored;
        const char* calls;
    } rows[] = {{3, "4", "LLAMADAS"}, {2, "3", "APPELS"}, {4, "5", "CALLS"}, {1, "1", "CALLS"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.index);
        sink().Reset();
        markData();
        mavektest::WhenModal<QDialog>([&](QDialog* c) {
            c->findChild<QListWidget*>(QStringLiteral("lstLanguages"))->setCurrentRow(r.index - 1);
            c->accept();
        });
        sink().Push(plat::Answer::Yes);
        dlg.cmdSelectLanguage->click();
        EXPECT_EQ(g_UILanguage, r.index);
        EXPECT_EQ(g_Translator->Language(), r.index);
        EXPECT_EQ(shared("UILanguage"), QString::fromLatin1(r.stored));
        EXPECT_FALSE(marked());
        EXPECT_EQ(callsLabel(), QString::fromLatin1(r.calls));
        EXPECT_FALSE(g_LoadingDefaultData);
        // The question is the one message expected; the reload itself shows none.
        EXPECT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
    }
}

} // namespace
