// The test-command table and the diagnostics console against the simulated
// calibration radio: the rows offered by radio and mode, the parameter
// checks and command forms, the reply decoding, the set-up, sending, the
// refusals and the revert.
#include "CalLinkSupport.h"

#include "func/CommonFunc.h"
#include "pages/CommandTable.h"
#include "pages/frmDiagnostics.h"
#include "testing/PageDriver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace vesko;
using radiosim::Config;
using radiosim::Fault;

namespace veskotest {
namespace {

QStringList numbers(const std::vector<TestCommand>& table)
{
    QStringList out;
    for (const TestCommand& c : table)
        out << c.number;
    return out;
}

TEST(CommandTable, RowsOfferedByRadioAndMode)
{
    struct Case {
        const char* name;
        const char* firmware;
        int32_t productType;
        bool factory;
        size_t rows;
        bool gStar;
    };
    const Case cases[] = {
        {"all conditions", "0101", 1, true, 88, true},
        {"none", "0100", 1, false, 82, false},
        {"conventional 0100 in factory mode", "0100", 1, true, 83, false},
        {"0102 not trunked", "0102", 1, false, 87, true},
        {"trunked", "0102", 2, true, 83, false},
        {"empty firmware", "", 1, true, 83, false},
    };
    EXPECT_EQ(TestCommandRows().size(), 88u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto table = BuildCommandTable(QString::fromLatin1(c.firmware), c.productType, c.factory);
        EXPECT_EQ(table.size(), c.rows);
        const QStringList n = numbers(table);
        for (const char* g : {"119", "150", "151", "152", "153"})
            EXPECT_EQ(n.contains(QLatin1String(g)), c.gStar) << g;
        EXPECT_EQ(n.contains(QLatin1String("203")), c.factory);
        EXPECT_EQ(table.back().description, c.factory ? QStringLiteral("Clear last error") : QStringLiteral("Read error log"));
        EXPECT_EQ(table.front().number, QStringLiteral("*"));
        EXPECT_EQ(table.front().description, QStringLiteral("Channel select"));
        EXPECT_EQ(table.front().kind, 2);
    }
    // Without the G-Star rows "Set CTCSS modulation" follows "Set squelch
    // threshold"; the numbers keep their own order.
    const auto table = BuildCommandTable(QStringLiteral("0100"), 1, true);
    const int squelch = *FindCommandByNumber(table, QStringLiteral("118"));
    EXPECT_EQ(table[static_cast<size_t>(squelch + 1)].description, QStringLiteral("Set CTCSS modulation"));
    const QStringList n = numbers(table);
    EXPECT_EQ(n.mid(n.indexOf("34"), 5), (QStringList{"34", "135", "35", "36", "137"}));
    EXPECT_EQ(n.mid(n.indexOf("131"), 7), (QStringList{"131", "132", "96", "130", "133", "160", "161"}));
    EXPECT_EQ(n.indexOf("103"), n.indexOf("139") + 1);
    EXPECT_EQ(n.indexOf("203"), n.indexOf("204") + 1);
    // The numbers and the descriptions are unique.
    QStringList descriptions;
    for (const TestCommand& c : BuildCommandTable(QStringLiteral("0101"), 1, true))
        descriptions << c.description;
    EXPECT_EQ(descriptions.removeDuplicates(), 0);
    QStringList all = numbers(BuildCommandTable(QStringLiteral("0101"), 1, true));
    EXPECT_EQ(all.removeDuplicates(), 0);
    // Exact matches only.
    EXPECT_FALSE(FindCommandByNumber(table, QStringLiteral(" 96")));
    EXPECT_FALSE(FindCommandByDescription(table, QStringLiteral("channel select")));
}

TEST(CommandTable, ParameterKindsChecksAndCommandLines)
{
    struct Case {
        const char* number;
        const char* parameter;
        bool accepted;
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"*", "12", true, "*12", ""},
        // Whole numbers in decimal digits only.
        {"*", "1.5", false, "*1.5", "A valid channel is between 1 and 510."},
        {"114", "1.5", false, "114 1.5", "A valid value is between 0 and 255."},
        {"114", "1,5", false, "114 1,5", "A valid value is between 0 and 255."},
        {"114", "1e2", false, "114 1e2", "A valid value is between 0 and 255."},
        {"114", "+5", false, "114 +5", "A valid value is between 0 and 255."},
        {"114", " 5", false, "114  5", "A valid value is between 0 and 255."},
        {"114", "0", true, "114 0", ""},
        {"114", "0255", true, "114 0255", ""},
        {"*", "511", false, "*511", "A valid channel is between 1 and 510."},
        {"114", "50", true, "114 50", ""},
        {"114", "256", false, "114 256", "A valid value is between 0 and 255."},
        {"114", "-1", false, "114 -1", "A valid value is between 0 and 255."},
        // A text that is no number is refused like a value outside the range.
        {"114", "abc", false, "114 abc", "A valid value is between 0 and 255."},
        {"114", "", true, "114 ", ""},
        {"101", "any text", true, "101 any text", ""},
        {"103", "2", false, "103 2", "A valid prescaler is between 0 and 1."},
        {"52", "3", true, "52 3", ""},
        {"102", "7", false, "102 7", "A valid value is between 8 and 16383."},
        {"115", "32767", true, "115 32767", ""},
        {"129", "1", true, "129 1", ""},
        {"14", "2", false, "14 2", "A valid de-emphasis value is either 0 (True) and 1 (False)."},
        {"96", "", true, "96", ""},
    };
    const auto table = BuildCommandTable(QStringLiteral("0101"), 1, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " " + c.parameter);
        const TestCommand& row = table[static_cast<size_t>(*FindCommandByNumber(table, QString::fromLatin1(c.number)))];
        QString message;
        EXPECT_EQ(ParameterAccepted(row.kind, QString::fromLatin1(c.parameter), &message), c.accepted);
        EXPECT_EQ(message, QString::fromLatin1(c.message));
        EXPECT_EQ(CommandLine(row, QString::fromLatin1(c.parameter)), QString::fromLatin1(c.line));
    }
    EXPECT_EQ(ParameterHint(*FindParameterKind(1)), QStringLiteral("Format 'ttttt T rrrrr R F'"));
    EXPECT_EQ(FindParameterKind(6), nullptr);
}

TEST(CommandTable, ReplyDecoding)
{
    const std::pair<const char*, const char*> cases[] = {
        {"-", "- OK"},
        {"1234-", "1234"},
        {"{C02}-", "{C02} Invalid command parameter"},
        {"12{X36}-", "{X36} Temperature > T1 threshold"},
        {"{X35}-", "{X35} Temperature > T1 threshold"},
        {"{Break}-", "{Break} The comms link has been broken"},
        {"{X32}-", "{X32} Database checksum error"},
        {"{Z99}-", "{Z99}-"},
        {"{C0", "{C0"},
    };
    for (const auto& [reply, shown] : cases)
        EXPECT_EQ(DecodeConsoleReply(QString::fromLatin1(reply)), QString::fromLatin1(shown)) << reply;
}

class Console : public CalLinkTest {
protected:
    void SetUp() override
    {
        CalLinkTest::SetUp();
        openDatabase();
        ShowDataSourceStatus();
        g_TempFilePath = dir.filePath(QStringLiteral("KV47Temp.v47c"));
        // The radio is known: no read first.
        g_ProductCode = QStringLiteral("KVCH52610");
        g_ProgDatabaseVersion = QStringLiteral("0104");
        g_ProductType = 1;
        g_FactoryMode = true;
        g_CurrentNodeIndex = kNode;
    }
    void TearDown() override
    {
        if (page && page->IsLoaded())
            page->CloseForm();
        page = nullptr;
        CalLinkTest::TearDown();
    }

    // Opens the page and runs its set-up.
    void open(Config config = {})
    {
        StartRadio(config, radioItems());
        page = static_cast<frmDiagnostics*>(PageWindow(Page::Diagnostics));
        ASSERT_TRUE(page);
        app::AppShowForm(page, 0, nullptr);
        ASSERT_EQ(g_CurrentPage, Page::Diagnostics);
        page->timDiagnostics.stop();
        page->timDiagnostics_Timer();
        ASSERT_TRUE(page->fraInside->isVisibleTo(page)) << shownTexts().join('|').toStdString();
        sim->ClearCommands();
        sink().Reset();
    }

    // Types over a box as the technician does: the frame active, the box
    // clicked (the box left runs its check), its text selected by Home and
    // Shift+End and the text typed.
    void typeOver(QLineEdit* box, const QString& text)
    {
        if (QApplication::activeWindow() != windows.frame.get()) {
            windows.frame->show();
            windows.frame->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(windows.frame.get()));
        }
        if (QApplication::focusWidget() != box)
            kvtest::PageDriver::Click(box);
        kvtest::PageDriver::TypeOver(box, text);
    }
    // Types a number into the number box and leaves it by Tab: whether the
    // box took it (no message, the focus gone on).
    bool choose(const char* number)
    {
        const qsizetype shown = shownTexts().size();
        typeOver(page->txtCommandNumber, QString::fromLatin1(number));
        kvtest::PageDriver::Key(Qt::Key_Tab);
        QApplication::processEvents();
        return shownTexts().size() == shown && QApplication::focusWidget() != page->txtCommandNumber;
    }
    // Chooses the command, types its parameter (where the page asks for one)
    // and sends it by Enter in the parameter box, or by a click on Send.
    QString send(const char* number, const char* parameter = "")
    {
        EXPECT_TRUE(choose(number)) << number;
        if (page->txtProperty->isVisible()) {
            typeOver(page->txtProperty, QString::fromLatin1(parameter));
            kvtest::PageDriver::Key(Qt::Key_Return);
        } else {
            kvtest::PageDriver::Click(page->cmdSend);
        }
        return page->txtResponseString->text();
    }

    // The radio holds the calibration item of the default data file.
    static std::map<int, QByteArray> radioItems()
    {
        auto items = CalibrationFileItems();
        std::map<int, QByteArray> defaults;
        radiosim::ReadDataFile(QStringLiteral(VESKO_PROGRAM_DIR "/Default.v47c"), defaults);
        items[0x47] = defaults.at(0x47);
        return items;
    }

    static constexpr int16_t kNode = 14; // "Diagnostics" outside internal mode
    QTemporaryDir dir;
    QPointer<frmDiagnostics> page;
};

TEST_F(Console, SetUpShowsChannelSelect)
{
    open();
    EXPECT_EQ(page->cboCommandDescription->currentText(), QStringLiteral("Channel select"));
    EXPECT_EQ(page->txtCommandNumber->text(), QStringLiteral("*"));
    EXPECT_EQ(page->lblProperty->text(), QStringLiteral("Channel"));
    EXPECT_EQ(page->lblPropertyUnits->text(), QStringLiteral("(1 - 510)"));
    EXPECT_TRUE(page->txtProperty->isVisibleTo(page));
    // The radio's firmware "0300" offers the G-Star rows.
    EXPECT_EQ(page->cboCommandDescription->count(), 88);
    EXPECT_EQ(statuses.last(), QStringLiteral("In Test Mode."));
    EXPECT_TRUE(MenusEnabled());
    EXPECT_EQ(g_CurrentPage, Page::Diagnostics);
}

TEST_F(Console, SetUpEntersTestModeAndIdentifies)
{
    StartRadio({}, radioItems());
    page = static_cast<frmDiagnostics*>(PageWindow(Page::Diagnostics));
    app::AppShowForm(page, 0, nullptr);
    EXPECT_FALSE(page->fraInside->isVisibleTo(page));
    EXPECT_FALSE(MenusEnabled());
    page->timDiagnostics.stop();
    page->timDiagnostics_Timer();
    const QStringList received = Received(14);
    EXPECT_EQ(received.mid(received.indexOf("%") + 1, 5), (QStringList{"32", "74", "20", "51", "53"}));
    for (const char* id : {"160", "130", "133", "131", "161", "96"})
        EXPECT_TRUE(received.contains(QLatin1String(id))) << id;
    EXPECT_TRUE(statuses.contains(QStringLiteral("Setting up Calibration Test  - Please wait")));
}

TEST_F(Console, SendsCommandsAndDecodesReplies)
{
    Config config;
    config.testReplies[46] = QString();           // the prompt alone
    config.testReplies[47] = QStringLiteral("1234");
    config.testReplies[63] = QStringLiteral("{C02}");
    config.testReplies[64] = QStringLiteral("12{X36}");
    config.testReplies[65] = QStringLiteral("{Z99}");
    open(config);

    EXPECT_EQ(send("*", "12"), QStringLiteral("- OK"));
    EXPECT_EQ(page->txtSentString->text(), QStringLiteral("*12"));
    EXPECT_EQ(sim->TestArguments(radiosim::kChannelSelect), QStringLiteral("12"));

    // 114 selects its row; the parameter survives the change of command.
    typeOver(page->txtProperty, QStringLiteral("7"));
    ASSERT_TRUE(choose("114"));
    EXPECT_EQ(page->cboCommandDescription->currentText(), QStringLiteral("Set Tx power level"));
    EXPECT_EQ(page->lblProperty->text(), QStringLiteral("Set value"));
    EXPECT_EQ(page->lblPropertyUnits->text(), QStringLiteral("(0 - 255)"));
    EXPECT_EQ(page->txtProperty->text(), QStringLiteral("7"));
    EXPECT_EQ(send("114", "50"), QStringLiteral("- OK"));
    EXPECT_EQ(sim->TestArguments(114), QStringLiteral("50"));

    EXPECT_EQ(send("46"), QStringLiteral("- OK"));
    EXPECT_FALSE(page->txtProperty->isVisibleTo(page));
    EXPECT_TRUE(page->txtProperty->text().isEmpty());
    EXPECT_EQ(send("47"), QStringLiteral("1234"));
    EXPECT_EQ(send("63"), QStringLiteral("{C02} Invalid command parameter"));
    EXPECT_EQ(send("64"), QStringLiteral("{X36} Temperature > T1 threshold"));
    EXPECT_EQ(send("65"), QStringLiteral("{Z99}-"));
    EXPECT_EQ(send("*", "510"), QStringLiteral("- OK"));
    EXPECT_EQ(Received(8), (QStringList{"*12", "114 50", "46", "47", "63", "64", "65", "*510"}));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
}

TEST_F(Console, RefusedNumbersAndParametersSendNothing)
{
    open();
    ASSERT_TRUE(choose("114"));
    // A number in no row: the message, nothing sent, the command unchanged.
    typeOver(page->txtCommandNumber, QStringLiteral("999"));
    kvtest::PageDriver::Key(Qt::Key_Return);
    EXPECT_EQ(shownTexts(), QStringList{"The Command is invalid."});
    EXPECT_EQ(page->txtCommandNumber->text(), QStringLiteral("999"));
    EXPECT_EQ(page->cboCommandDescription->currentText(), QStringLiteral("Set Tx power level"));

    // 256 for a 0 to 255 kind: refused on leaving the box and on Enter, with
    // the text kept and selected; a text that is no number likewise.
    // The refused box keeps the focus: the next text is typed over it.
    ASSERT_TRUE(choose("114"));
    for (const char* bad : {"256", "abc", "1.5"}) {
        SCOPED_TRACE(bad);
        sink().Reset();
        typeOver(page->txtProperty, QString::fromLatin1(bad));
        kvtest::PageDriver::Key(Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), page->txtProperty);
        EXPECT_EQ(page->txtProperty->text(), QString::fromLatin1(bad));
        EXPECT_EQ(page->txtProperty->selectedText(), QString::fromLatin1(bad));
        kvtest::PageDriver::Key(Qt::Key_Return);
        // Send pressed with the focus kept in the box.
        page->cmdSend->click();
        EXPECT_EQ(shownTexts(), QStringList(3, QStringLiteral("A valid value is between 0 and 255.")));
    }
    // A command that takes a value is not sent without one (the empty box
    // is left without a message).
    typeOver(page->txtProperty, QString());
    sink().Reset();
    ASSERT_TRUE(choose("114"));
    kvtest::PageDriver::Click(page->cmdSend);
    EXPECT_EQ(shownTexts(), QStringList{"A valid value is between 0 and 255."});
    EXPECT_TRUE(Received().isEmpty()) << Received().join('|').toStdString();
    // A number accepted by Enter is sent at once.
    typeOver(page->txtProperty, QStringLiteral("255"));
    typeOver(page->txtCommandNumber, QStringLiteral("114"));
    kvtest::PageDriver::Key(Qt::Key_Return);
    EXPECT_EQ(Received(1), QStringList{"114 255"});
}

// A box refused as it is left by a click (on Send, the list, another box)
// or by Enter: its message once, the focus back in it with its text
// selected, nothing sent, the command and the list as they were.
TEST_F(Console, ARefusedBoxLeftByTheMouseOrEnterShowsItsMessageOnceAndSendsNothing)
{
    open();
    ASSERT_TRUE(choose("114"));
    const QString valueMessage = QStringLiteral("A valid value is between 0 and 255.");
    const QString commandMessage = QStringLiteral("The Command is invalid.");
    struct Case {
        const char* name;
        QLineEdit* box;
        const char* typed;
        std::function<void()> leave;
        QString message;
        const char* good; // typed over the refused text afterwards
    };
    const auto click = [](QWidget* w) { return [w] { kvtest::PageDriver::Click(w); }; };
    const auto enter = [] { kvtest::PageDriver::Key(Qt::Key_Return); };
    const Case cases[] = {
        {"value, Send clicked", page->txtProperty, "256", click(page->cmdSend), valueMessage, "5"},
        {"value, list clicked", page->txtProperty, "256", click(page->cboCommandDescription), valueMessage, "5"},
        {"value, number box clicked", page->txtProperty, "256", click(page->txtCommandNumber), valueMessage, "5"},
        {"value, sent line clicked", page->txtProperty, "abc", click(page->txtSentString), valueMessage, "5"},
        {"value, Enter", page->txtProperty, "256", enter, valueMessage, "5"},
        {"number, Send clicked", page->txtCommandNumber, "999", click(page->cmdSend), commandMessage, "114"},
        {"number, list clicked", page->txtCommandNumber, "999", click(page->cboCommandDescription), commandMessage,
         "114"},
        {"number, Enter", page->txtCommandNumber, "999", enter, commandMessage, "114"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeOver(c.box, QString::fromLatin1(c.typed));
        sink().Reset();
        sim->ClearCommands();
        const QString sent = page->txtSentString->text();
        c.leave();
        QApplication::processEvents();
        EXPECT_EQ(shownTexts(), QStringList{c.message});
        EXPECT_EQ(QApplication::focusWidget(), c.box);
        EXPECT_EQ(c.box->selectedText(), QString::fromLatin1(c.typed));
        EXPECT_FALSE(page->cboCommandDescription->view()->isVisible()) << "the list opened";
        page->cboCommandDescription->hidePopup();
        EXPECT_EQ(page->cboCommandDescription->currentText(), QStringLiteral("Set Tx power level"));
        EXPECT_EQ(page->txtSentString->text(), sent);
        EXPECT_TRUE(Received().isEmpty()) << Received().join('|').toStdString();
        // Corrected, the box is left without a word.
        typeOver(c.box, QString::fromLatin1(c.good));
        sink().Reset();
        kvtest::PageDriver::Key(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), c.box);
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    }
    // The click on Send with an accepted value sends it.
    typeOver(page->txtProperty, QStringLiteral("200"));
    kvtest::PageDriver::Click(page->cmdSend);
    EXPECT_EQ(Received(1), QStringList{"114 200"});
}

TEST_F(Console, NothingIsSentWithThePortClosedOrAfterAFailure)
{
    open();
    CloseCommPort();
    page->cmdSend_Click();
    g_CommTimeout = true;
    ASSERT_TRUE(InitComms(true));
    page->cmdSend_Click();
    g_CommTimeout = false;
    EXPECT_TRUE(Received().isEmpty());
    EXPECT_TRUE(page->txtSentString->text().isEmpty());
}

TEST_F(Console, CommsFailuresHandOverToTheErrorPath)
{
    // The radio never reaches test mode: the error path, the fields hidden.
    Config silent;
    silent.silent = true;
    StartRadio(silent, radioItems());
    page = static_cast<frmDiagnostics*>(PageWindow(Page::Diagnostics));
    app::AppShowForm(page, 0, nullptr);
    page->timDiagnostics.stop();
    page->timDiagnostics_Timer();
    EXPECT_TRUE(statuses.contains(QStringLiteral("Communication error."))) << statuses.join('|').toStdString();
    EXPECT_FALSE(statuses.contains(QStringLiteral("In Test Mode.")));
    EXPECT_EQ(DefaultForms(), 1);
    EXPECT_TRUE(MenusEnabled());
    if (page) {
        EXPECT_FALSE(page->fraInside->isVisibleTo(page));
    }
    sim->Stop();
    g_CommTimeout = false;
    CloseCurrentForm(); // the default page

    // A reply that never comes: "Communication error." and the error path.
    Config config;
    config.faults = {Fault{Fault::Silence, "", "47", 0}};
    open(config);
    statuses.clear();
    defaultPage->loads = 0;
    ASSERT_TRUE(choose("47"));
    page->cmdSend_Click();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->txtResponseString->text(), QStringLiteral("Communication error."));
    EXPECT_TRUE(g_CommTimeout);
    EXPECT_TRUE(statuses.contains(QStringLiteral("Communication error.")));
    EXPECT_EQ(DefaultForms(), 1);
    // The page went without talking to the failed link again.
    EXPECT_EQ(Received(), QStringList{"47"});
    EXPECT_FALSE(page->IsLoaded());
}

TEST_F(Console, ASetUpCutShortOrARadioNotIdentifiedHandsOverToTheErrorPath)
{
    struct Case {
        const char* name;
        std::map<int, QString> replies;
        bool closePortInSetUp;
        QStringList shown;
    };
    const Case cases[] = {
        // The port closed while the set-up waits: no time-out, the set-up fails.
        {"set-up cut short", {}, true, {}},
        // A radio that answers, but not with its identity, is named with its answer.
        {"identification answered ERROR",
         {{160, QStringLiteral("ERROR")}},
         false,
         {"The radio could not be identified: it answered 'ERROR' to the test command 160."}},
        {"calibration database version answered ERROR",
         {{161, QStringLiteral("ERROR")}},
         false,
         {"The radio could not be identified: it answered 'ERROR' to the test command 161."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config config;
        config.testReplies = c.replies;
        StartRadio(config, radioItems());
        statuses.clear();
        sink().Reset();
        defaultPage->loads = 0;
        page = static_cast<frmDiagnostics*>(PageWindow(Page::Diagnostics));
        app::AppShowForm(page, 0, nullptr);
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (sim->Commands().contains(QLatin1String("32")) && MSComm1().PortOpen())
                CloseCommPort();
        });
        if (c.closePortInSetUp)
            closer.start(0);
        page->timDiagnostics.stop();
        page->timDiagnostics_Timer();
        closer.stop();
        EXPECT_EQ(shownTexts(), c.shown);
        EXPECT_TRUE(statuses.contains(QStringLiteral("Communication error."))) << statuses.join('|').toStdString();
        EXPECT_FALSE(statuses.contains(QStringLiteral("In Test Mode.")));
        EXPECT_EQ(DefaultForms(), 1);
        EXPECT_TRUE(MenusEnabled());
        // The identification the program had stays.
        EXPECT_EQ(g_ProgDatabaseVersion, QStringLiteral("0104"));
        EXPECT_EQ(g_ProductCode, QStringLiteral("KVCH52610"));
        if (page) {
            EXPECT_FALSE(page->fraInside->isVisibleTo(page));
        }
        sim->Stop();
        CloseCommPort();
        g_CommTimeout = false;
        CloseCurrentForm(); // the default page
        page = nullptr;
    }
}

TEST_F(Console, RevertSetsUpAgainAndCommitMarksThePage)
{
    open();
    ASSERT_TRUE(choose("96"));
    page->RevertForm();
    page->timDiagnostics.stop();
    page->timDiagnostics_Timer();
    const QStringList received = Received(14);
    // The test shut down, then set up and identified again.
    EXPECT_EQ(received.mid(0, 4), (QStringList{"97 255", "32", "20", "23"}));
    for (const char* c : {"74", "51", "53", "160", "130", "161", "96"})
        EXPECT_TRUE(received.contains(QLatin1String(c))) << c;
    EXPECT_EQ(page->cboCommandDescription->currentText(), QStringLiteral("Channel select"));
    EXPECT_EQ(page->cboCommandDescription->count(), 88);
    EXPECT_EQ(windows.tree->NodeImage(kNode), frmMain::kImageNotStored);

    // The commit shuts the test down, marks the node and has the default
    // page opened.
    sim->ClearCommands();
    page->ValidateForm();
    page = nullptr;
    EXPECT_EQ(Received(4), (QStringList{"97 255", "32", "20", "23"}));
    EXPECT_EQ(g_CurrentPage, Page::None);
    EXPECT_EQ(windows.tree->NodeImage(kNode), frmMain::kImageStored);
    EXPECT_TRUE(windows.tree->timOpenDefaultForm.isActive());
}

// Leaving the console marks its node while the link holds, whether or not
// its set-up has run; a commit marks it whatever the link did.
TEST_F(Console, LeavingMarksTheNodeWhileTheLinkHoldsEvenBeforeTheSetUp)
{
    struct Case {
        const char* name;
        bool linkFailed;
        bool commit;
        bool marked;
    };
    const Case cases[] = {
        {"close", false, false, true},
        {"close after a link failure", true, false, false},
        {"commit after a link failure", true, true, true},
    };
    StartRadio({}, radioItems());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        windows.tree->SetNodeImage(kNode, frmMain::kImageNotStored);
        page = static_cast<frmDiagnostics*>(PageWindow(Page::Diagnostics));
        ASSERT_TRUE(page);
        app::AppShowForm(page, 0, nullptr);
        ASSERT_TRUE(page->timDiagnostics.isActive());
        g_CommTimeout = c.linkFailed;
        if (c.commit)
            page->ValidateForm();
        else
            page->CloseForm();
        g_CommTimeout = false;
        EXPECT_FALSE(page && page->IsLoaded());
        EXPECT_EQ(windows.tree->NodeImage(kNode), c.marked ? frmMain::kImageStored : frmMain::kImageNotStored);
        windows.tree->timOpenDefaultForm.stop();
    }
}

TEST_F(Console, AnUnknownRadioIsReadFirstAndLoadedOnlyAfterACompletedRead)
{
    struct Case {
        const char* name;
        std::vector<Fault> faults;
        bool loaded;
    };
    const Case cases[] = {
        {"completed", {}, true},
        {"refused calibration item", {Fault{Fault::ErrorReply, "C04", "r47", 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_ProductCode.clear();
        g_ProgDatabaseVersion.clear();
        g_ProductType = 0;
        g_DataSourceText = g_StatusTexts[Status::DefaultData];
        Config config;
        config.identityBytes = 32;
        config.faults = c.faults;
        open(config);
        EXPECT_EQ(g_DataSourceText == g_StatusTexts[Status::RadioRead], c.loaded);
        EXPECT_FALSE(g_RadioRunFailed);
        // The set-up went on into test mode either way.
        EXPECT_EQ(page->cboCommandDescription->currentText(), QStringLiteral("Channel select"));
        page->CloseForm();
        page = nullptr;
        sim->Stop();
    }
}

} // namespace
} // namespace veskotest
