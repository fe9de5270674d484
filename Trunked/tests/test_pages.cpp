// The trunked pages on the suite's page kit: the page base they share (the
// network's row, the copy a revert restores, the per-network ticks, the
// page keys, a failing save) and the DTMF, data protocol, diagnostics and
// fleet parameters pages (and the conventional channels page's fields),
// each driven as the user does.
#include "PageHarness.h"
#include "ProbePages.h"

#include "func/RadioMenu.h"
#include "func/PageFunc.h"
#include "shell/FrameWindow.h"
#include "nls/NLS.h"
#include "testing/PrintCapture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace ralun;
using app::CloseCurrentForm, app::RevertAndCloseCurrentForm, app::RevertCurrentForm, app::ValidateCurrentForm;

namespace {

class TrunkedPages : public raluntest::PageHarness {
protected:
    QLineEdit* Edit(QWidget* page, const char* name) { return Control<QLineEdit>(page, name); }
    QCheckBox* Box(QWidget* page, const char* name) { return Control<QCheckBox>(page, name); }
    // The menu function's tick (-1: no such function).
    static int MenuTick(const QString& label)
    {
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT Checked FROM RadioMenuTreeCurrent WHERE FunctionLabel = ?"),
                                      plat::dao::Snapshot, {label});
        return rs->Eof() ? -1 : rs->Field(0).toInt();
    }
    // The shipped menu's function, unticked.
    static void MenuFunction(const QString& label)
    {
        ASSERT_GE(MenuTick(label), 0) << label.toStdString() << " is not in the shipped menu";
        g_DB->Execute(QStringLiteral("UPDATE RadioMenuTreeCurrent SET Checked = 0 WHERE FunctionLabel = ?"), {label});
    }
};

// --- The fields of the four pages ---------------------------------------------------

// Each field left with each text: accepted (the text stays) or refused with
// its exact message (the field's text before it comes back).
TEST_F(TrunkedPages, EveryFieldAcceptsOrRefusesWithItsMessage)
{
    g_AccessLevel = 3;
    g_FactoryMode = true;
    const struct {
        const char* window;
        const char* field;
        const char* next; // a control the focus moves to
        const char* input;
        const char* message; // empty: accepted
    } cases[] = {
        {"frmDTMF", "txtTransmitKeyUpDelay", "txtInterdigitHoldTime", "2550", ""},
        {"frmDTMF", "txtTransmitKeyUpDelay", "txtInterdigitHoldTime", "2555", "Please enter a value between 10 and 2550"},
        {"frmDTMF", "txtTransmitKeyUpDelay", "txtInterdigitHoldTime", "255", "Number must be a muliple of: 10"},
        {"frmDTMF", "txtTransmitKeyUpDelay", "txtInterdigitHoldTime", "", "Field must contain a numeric value."},
        {"frmDTMF", "txtInterdigitHoldTime", "txtTransmitKeyUpDelay", "10", ""},
        {"frmDTMF", "txtMinInterToneGap", "txtTransmitKeyUpDelay", "10", ""},
        {"frmDTMF", "txtMinInterToneGap", "txtTransmitKeyUpDelay", "500", ""},
        {"frmDTMF", "txtMinInterToneGap", "txtTransmitKeyUpDelay", "5", "Please enter a value between 10 and 500"},
        {"frmDTMF", "txtMinInterToneGap", "txtTransmitKeyUpDelay", "510", "Please enter a value between 10 and 500"},
        {"frmDTMF", "txtMinToneDurationDigit", "txtTransmitKeyUpDelay", "50", ""},
        {"frmDTMF", "txtMinToneDurationDigit", "txtTransmitKeyUpDelay", "1030", "Please enter a value between 50 and 1020"},
        {"frmDTMF", "txtMinToneDurationStarHash", "txtTransmitKeyUpDelay", "1020", ""},
        {"frmDTMF", "txtMinToneDurationStarHash", "txtTransmitKeyUpDelay", "40", "Please enter a value between 50 and 1020"},
        {"frmDolvDataProtocol", "txtVDPNumberRetries", "txtVDPAWait", "0", "Please enter a value between 1 and 16"},
        {"frmDolvDataProtocol", "txtVDPNumberRetries", "txtVDPAWait", "1", ""},
        {"frmDolvDataProtocol", "txtVDPNumberRetries", "txtVDPAWait", "16", ""},
        {"frmDolvDataProtocol", "txtVDPNumberRetries", "txtVDPAWait", "17", "Please enter a value between 1 and 16"},
        {"frmDolvDataProtocol", "txtVDPLeaderTonePreambles", "txtVDPAWait", "250", ""},
        {"frmDolvDataProtocol", "txtVDPLeaderTonePreambles", "txtVDPAWait", "251", "Please enter a value between 0 and 250"},
        {"frmDolvDataProtocol", "txtVDPLeadOutTone", "txtVDPAWait", "80", ""},
        {"frmDolvDataProtocol", "txtVDPLeadOutTone", "txtVDPAWait", "30", "Number must be a muliple of: 20"},
        {"frmDolvDataProtocol", "txtVDPWaitAck", "txtVDPAWait", "1950", "Number must be a muliple of: 100"},
        {"frmDolvDataProtocol", "txtVDPWaitAck", "txtVDPAWait", "2000", ""},
        {"frmDolvDataProtocol", "txtVDPDCITimer", "txtVDPAWait", "150", "Number must be a muliple of: 100"},
        {"frmDolvDataProtocol", "txtVDPAWait", "txtVDPBWait", "15", ""},
        {"frmDolvDataProtocol", "txtVDPAWait", "txtVDPBWait", "0", "Please enter a value between 1 and 15"},
        {"frmDolvDataProtocol", "txtVDPBWait", "txtVDPAWait", "4", "Please enter a value between 5 and 15"},
        {"frmDolvDataProtocol", "txtVDPSYNDSeq", "txtVDPAWait", "EB23", ""},
        {"frmDolvDataProtocol", "txtVDPSYNDSeq", "txtVDPAWait", "eb23", "Please enter a valid Hexidecimal Number."},
        {"frmDolvDataProtocol", "txtVDPSYNDSeq", "txtVDPAWait", "", "Please enter a hexidecimal number 4 characters long."},
        {"frmDolvDataProtocol", "txtVDPSYNDSeq", "txtVDPAWait", "XY1",
         "Please enter a hexidecimal number 4 characters long."},
        {"frmFleetPara", "txtCallTimeLimit", "txtEmergCallTimeLimit", "0", ""},
        {"frmFleetPara", "txtCallTimeLimit", "txtEmergCallTimeLimit", "10", ""},
        {"frmFleetPara", "txtCallTimeLimit", "txtEmergCallTimeLimit", "254", ""},
        {"frmFleetPara", "txtCallTimeLimit", "txtEmergCallTimeLimit", "300", ""},
        {"frmFleetPara", "txtCallTimeLimit", "txtEmergCallTimeLimit", "780", ""},
        {"frmFleetPara", "txtCallTimeLimit", "txtEmergCallTimeLimit", "5", "Please enter a value between 10 and 254"},
        {"frmFleetPara", "txtCallTimeLimit", "txtEmergCallTimeLimit", "255", "Please enter a value between 300 and 780"},
        {"frmFleetPara", "txtEmergCallTimeLimit", "txtCallTimeLimit", "799", "Please enter a value between 300 and 780"},
        {"frmFleetPara", "txtEmergCallTimeLimit", "txtCallTimeLimit", "310", "Number must be a muliple of: 60"},
        {"frmFleetPara", "txtEmergCallTimeLimit", "txtCallTimeLimit", "", "Field must contain a numeric value."},
        {"frmConventionalChannels", "txtRevtoneBurstTime", "txtCTCSSDCSInvalid", "0", ""},
        {"frmConventionalChannels", "txtRevtoneBurstTime", "txtCTCSSDCSInvalid", "250", ""},
        {"frmConventionalChannels", "txtRevtoneBurstTime", "txtCTCSSDCSInvalid", "251",
         "Please enter a value between 0 and 250"},
        {"frmConventionalChannels", "txtCTCSSDCSInvalid", "txtRevtoneBurstTime", "0", ""},
        {"frmConventionalChannels", "txtCTCSSDCSInvalid", "txtRevtoneBurstTime", "1000", ""},
        {"frmConventionalChannels", "txtCTCSSDCSInvalid", "txtRevtoneBurstTime", "1001",
         "Please enter a value between 0 and 1000"},
        {"frmConventionalChannels", "txtCTCSSDCSInvalid", "txtRevtoneBurstTime", "6", "Number must be a muliple of: 4"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + k.field + " " + k.input);
        app::ConfigPage* page = Open(k.window);
        ASSERT_NE(page, nullptr);
        QLineEdit* field = Edit(page, k.field);
        ASSERT_NE(field, nullptr);
        const QString before = field->text();
        sink().Reset();
        Enter(field, QString::fromLatin1(k.input), Edit(page, k.next));
        QApplication::processEvents();
        if (*k.message) {
            EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(k.message)});
            EXPECT_EQ(field->text(), before);
            EXPECT_EQ(QApplication::focusWidget(), field);
        } else {
            EXPECT_EQ(shownTexts(), QStringList{});
            EXPECT_EQ(field->text(), QString::fromLatin1(k.input));
        }
        page->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The Min, Max and Step panels while a numeric field has the focus: its
// bounds, or the hint it shows apart from them (the data protocol's retries
// show 1 as the least number, while 0 passes).
TEST_F(TrunkedPages, ANumericFieldShowsItsBoundsWhileItHasTheFocus)
{
    g_AccessLevel = 3;
    g_FactoryMode = true;
    Store("AbbreviatedDialling", 1);
    const struct {
        const char* window;
        const char* field;
        const char* hint; // minimum-maximum/step
    } cases[] = {
        {"frmDTMF", "txtMinInterToneGap", "10-500/10"},
        {"frmDolvDataProtocol", "txtVDPNumberRetries", "1-16/"},
        {"frmDolvDataProtocol", "txtVDPLeadOutTone", "0-100/20"},
        {"frmDolvDataProtocol", "txtVDPWaitAck", "500-2000/100"},
        {"frmConventionalChannels", "txtRevtoneBurstTime", "0-250/"},
        {"frmConventionalChannels", "txtCTCSSDCSInvalid", "0-1000/4"},
        {"frmGeneralSettings", "txtScramblerInvFreq", "2800-3333/"},
        {"frmHuntingParameters", "txtVoteNowAdviceMargin", "1-15/"},
        {"frmCallOptions", "txtAbbreviatedDiallingLimit", "1-49/"},
        {"frmNetworkIdentity", "txtValueOfINFOInRQR", "0-32767/"},
    };
    QStringList hints;
    const auto recording = RecordHints(hints);
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + k.field);
        app::ConfigPage* page = Open(k.window);
        ASSERT_NE(page, nullptr);
        hints.clear();
        ASSERT_TRUE(TabTo(Edit(page, k.field)));
        // The last hint shown (Tab may pass other fields on its way).
        ASSERT_FALSE(hints.isEmpty());
        EXPECT_EQ(hints.last(), QString::fromLatin1(k.hint));
        page->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Typing goes through the fields' filters: letters beep and are dropped from
// the numbers, the SYND sequence turns to upper case and takes hexadecimal
// digits only, and typing stops at a field's length, while a loaded value
// longer than that is shown and kept whole.
TEST_F(TrunkedPages, TypingIsFilteredAndStopsAtTheFieldsLength)
{
    g_AccessLevel = 3;
    g_FactoryMode = true;
    Store("VDPDCITIMER", 1000);
    app::ConfigPage* page = Open("frmDolvDataProtocol");
    QLineEdit* synd = Edit(page, "txtVDPSYNDSeq");
    TypeOver(synd, "eb2g");
    EXPECT_EQ(synd->text(), "EB2");
    Key(Qt::Key_Return); // runs the check at once
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a hexidecimal number 4 characters long."});
    EXPECT_EQ(synd->text(), "0000");

    QLineEdit* dci = Edit(page, "txtVDPDCITimer");
    EXPECT_EQ(dci->text(), "1000");
    TabTo(dci);
    Key(Qt::Key_End);
    Type("0");
    EXPECT_EQ(dci->text(), "1000");
    TypeOver(dci, "1a2345");
    EXPECT_EQ(dci->text(), "123");

    sink().Reset();
    // The typing undone back to the loaded value.
    for (int undo = 0; undo < 10 && dci->text() != "1000"; ++undo)
        Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dci->text(), "1000");
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(Stored("VDPDCITIMER"), "1000");
}

// --- The page base ---------------------------------------------------------------------

// On network 3 the page shows and saves row 3 only, and the save ticks
// page 12 of network 3; a revert puts back the copy of the last save and
// ticks the page reverted, for that network only.
TEST_F(TrunkedPages, ASaveOnNetworkThreeWritesItsRowAndTicksItsPage)
{
    UseNetworks(3, 3);
    Store("TransmitKeyUpDelay", 700, 3);
    app::ConfigPage* page = Open("frmDTMF");
    QLineEdit* delay = Edit(page, "txtTransmitKeyUpDelay");
    EXPECT_EQ(delay->text(), "700");
    Enter(delay, "1200", Edit(page, "txtInterdigitHoldTime"));
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(Stored("TransmitKeyUpDelay", 1), "500");
    EXPECT_EQ(Stored("TransmitKeyUpDelay", 2), "500");
    EXPECT_EQ(Stored("TransmitKeyUpDelay", 3), "1200");
    EXPECT_EQ(Ticks(12), (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(Images(), std::vector<int>{1});

    // The copy is the last save's: an edit not saved goes with the revert.
    Enter(delay, "2000", Edit(page, "txtInterdigitHoldTime"));
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(delay->text(), "1200");
    EXPECT_EQ(Stored("TransmitKeyUpDelay", 3), "1200");
    EXPECT_EQ(Ticks(12), (std::vector<int>{0, 0, 2, 0}));
    EXPECT_EQ(Ticks(10), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Images(), (std::vector<int>{1, 2}));
    EXPECT_EQ(g_rsNonGridData->Field("Network").toInt(), 3);
}

// A page a case left open goes when the next case's start installs the
// program's pages anew (their table too): the page opened again is a new
// window, and its save and Ctrl+P read the new table.
TEST_F(TrunkedPages, APageLeftOpenGoesWhenTheNextCaseInstallsTheProgramsPages)
{
    app::ConfigPage* left = Open("frmDTMF");
    ASSERT_NE(left, nullptr);
    const QPointer<app::ConfigPage> leftWindow = left;
    const int32_t leftPage = left->PageNumber();
    g_CurrentPage = leftPage;
    SetUp(); // as the next case starts: the program state fresh, the database opened anew
    EXPECT_TRUE(leftWindow.isNull());
    EXPECT_EQ(app::ExistingPageWindow(leftPage), nullptr);

    kvtest::PrintCapture print;
    app::ConfigPage* page = Open("frmDTMF");
    ASSERT_NE(page, nullptr);
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    Key(Qt::Key_P, Qt::ControlModifier, Edit(page, "txtTransmitKeyUpDelay"));
    EXPECT_EQ(print.surfaces.size(), 1u);
    page->Unload();
}

// The general settings and radio menu pages set their node's image only;
// every other page is ticked for the network it was saved or reverted on.
TEST_F(TrunkedPages, PagesThreeAndTwentyTwoSetTheImageOnly)
{
    UseNetworks(2, 2);
    raluntest::ProbePages probes{3, 22, 18};
    for (int32_t page : {3, 22, 18}) {
        raluntest::ProbePages::Open(page);
        ValidateCurrentForm();
        EXPECT_TRUE(g_FormValid);
        CloseCurrentForm();
    }
    EXPECT_EQ(Images(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(Ticks(3), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Ticks(22), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Ticks(18), (std::vector<int>{0, 1, 0, 0}));
}

// Before any save a revert shows the values of the opening, even when the
// row changed since; the data protocol page instead reverts from the row as
// it stands now.
TEST_F(TrunkedPages, ARevertRestoresTheCopyOrTheRow)
{
    g_AccessLevel = 3;
    g_FactoryMode = true;
    app::ConfigPage* dtmf = Open("frmDTMF");
    TypeOver(Edit(dtmf, "txtMinInterToneGap"), "300");
    Store("MinIntertoneGap", 200);
    RevertCurrentForm();
    EXPECT_EQ(Edit(dtmf, "txtMinInterToneGap")->text(), "10");
    dtmf->Unload();

    app::ConfigPage* vdp = Open("frmDolvDataProtocol");
    TypeOver(Edit(vdp, "txtVDPAWait"), "9");
    Store("VDPAWait", 7);
    Store("MAP27", -1);
    RevertCurrentForm();
    EXPECT_EQ(Edit(vdp, "txtVDPAWait")->text(), "7");
    EXPECT_TRUE(Box(vdp, "chkMAP27Enabled")->isChecked()); // a stored -1 shows ticked
    EXPECT_EQ(Ticks(25), (std::vector<int>{2, 0, 0, 0}));
}

// Ctrl+P prints the page's section as the page shows it: its edits are
// checked and stored first. Ctrl+Shift+P does not print.
TEST_F(TrunkedPages, PrintingTakesExactlyCtrlAndPrintsThePagesValues)
{
    kvtest::PrintCapture print;
    app::ConfigPage* page = Open("frmDTMF");
    QLineEdit* delay = Edit(page, "txtTransmitKeyUpDelay");
    TypeOver(delay, "20");
    g_FormValid = false;
    Key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shownTexts(), QStringList{});
    EXPECT_TRUE(print.surfaces.empty());
    Key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(shownTexts(), QStringList{});
    ASSERT_EQ(print.surfaces.size(), 1u);
    EXPECT_TRUE(print.surfaces[0]->Texts(1).contains(QString("Transmit Key Up Delay").leftJustified(40) + "20 ms"))
        << print.surfaces[0]->Texts(1).join('|').toStdString();
    EXPECT_EQ(Stored("TransmitKeyUpDelay"), "20");
    EXPECT_TRUE(g_FormValid);

    // A value the page refuses keeps the stored one, and the section still
    // prints, after the page's message.
    TypeOver(delay, "5");
    Key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(shownTexts().size(), 1);
    ASSERT_EQ(print.surfaces.size(), 2u);
    EXPECT_TRUE(print.surfaces[1]->Texts(1).contains(QString("Transmit Key Up Delay").leftJustified(40) + "20 ms"))
        << print.surfaces[1]->Texts(1).join('|').toStdString();
    EXPECT_EQ(Stored("TransmitKeyUpDelay"), "20");
    EXPECT_FALSE(g_FormValid);
}

// A failure while the save writes (after every field passed) fails the
// save: the flag is cleared, so the page stays open and the read, which
// closes the page through revert-and-close first, is refused; nothing of
// the save is kept (the menu tick of the same save included).
TEST_F(TrunkedPages, AFailureInsideTheSaveKeepsThePageOpenAndRefusesTheRead)
{
    MenuFunction(QStringLiteral("DTMF"));
    app::ConfigPage* page = Open("frmDTMF");
    Box(page, "chkManualDTMFDialling")->setChecked(true);
    TypeOver(Edit(page, "txtTransmitKeyUpDelay"), "1000");
    g_DB->Execute("CREATE TRIGGER fail_save BEFORE UPDATE ON NonGridData BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    CloseCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(g_CurrentPage, 12);
    EXPECT_TRUE(page->IsLoaded());
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("[DTMF Form - SaveData]")) << shownTexts()[0].toStdString();
    EXPECT_EQ(Stored("TransmitKeyUpDelay"), "500");
    EXPECT_EQ(MenuTick(QStringLiteral("DTMF")), 0);
    EXPECT_EQ(Ticks(12), (std::vector<int>{0, 0, 0, 0}));

    RevertAndCloseCurrentForm(); // what a read does first
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(g_CurrentPage, 12);

    g_DB->Execute("DROP TRIGGER fail_save");
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(g_CurrentPage, 1);
}

// A field that fails at the save without having had the focus gets its own
// last loaded value back, not the text of the field that had the focus.
// A page shows "Loading form ...." while it loads and ends with the normal
// pointer; the pages whose load has no busy state leave the status bar.
TEST_F(TrunkedPages, APageLoadsUnderItsLoadingText)
{
    frmMDI frame;
    const struct {
        const char* window;
        const char* status;
    } cases[] = {
        {"frmNetworkIdentity", "Status Bar : Loading form .... "},
        {"frmDTMF", "Status Bar : Loading form .... "},
        {"frmSpecification", "Status Bar : before "},
        {"frmDiagnostics", "Status Bar : before "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        UpdateStatusBar({}, {}, {}, "before");
        app::ConfigPage* page = Open(c.window);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(frame.StatusPanel(1)->text(), c.status);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        page->Unload();
    }
}

TEST_F(TrunkedPages, AFieldRefusedAtTheSaveGetsItsOwnValueBack)
{
    app::ConfigPage* page = Open("frmDTMF");
    QLineEdit* delay = Edit(page, "txtTransmitKeyUpDelay");
    QLineEdit* gap = Edit(page, "txtMinInterToneGap");
    Enter(delay, "1500", Edit(page, "txtInterdigitHoldTime"));
    TypeOver(gap, "5");
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 10 and 500"});
    EXPECT_EQ(gap->text(), "10");
    EXPECT_EQ(delay->text(), "1500");
    EXPECT_EQ(Stored("TransmitKeyUpDelay"), "500");
}

// The access letters: a label's Tag letters are enabled at the levels whose
// letters hold them as one run.
TEST_F(TrunkedPages, TaggedLabelsFollowTheAccessLetters)
{
    EXPECT_EQ((QStringList{app::AccessLetters(0), app::AccessLetters(1), app::AccessLetters(2), app::AccessLetters(3),
                           app::AccessLetters(5)}),
              (QStringList{"X", "M", "MH", "MHS", "MHS"}));
    QWidget page;
    auto* label = new QLabel(&page);
    auto* untagged = new QLabel(&page);
    untagged->setEnabled(false);
    const struct {
        const char* tag;
        int level;
        bool enabled;
    } cases[] = {{"H", 2, true},  {"H", 1, false}, {"M", 1, true},   {"MH", 3, true}, {"S", 2, false},
                 {"S", 3, true},  {"X", 0, true},  {"X", 2, false},  {"M", 0, false}, {"HS", 3, true},
                 {"MS", 3, false}};
    for (const auto& k : cases) {
        label->setProperty("Tag", QString::fromLatin1(k.tag));
        app::EnableTaggedLabels(&page, k.level);
        EXPECT_EQ(label->isEnabled(), k.enabled) << k.tag << " at level " << k.level;
    }
    EXPECT_FALSE(untagged->isEnabled());
}

// The radio menu's functions are ticked through a bound label: a label is
// matched as it is, quotes and all.
TEST_F(TrunkedPages, AMenuFunctionIsTickedByItsExactLabel)
{
    const QString odd = QStringLiteral("X\" OR \"1\"=\"1");
    g_DB->Execute(QStringLiteral("INSERT INTO RadioMenuTreeCurrent (FunctionLabel, Checked) VALUES (?, 0)"), {odd});
    MenuFunction(QStringLiteral("QUIET"));
    TickMenuFunction(odd);
    EXPECT_EQ(MenuTick(odd), 1);
    EXPECT_EQ(MenuTick(QStringLiteral("QUIET")), 0);
}

// --- The pages ----------------------------------------------------------------------------

// Manual dialling ticks the menu's DTMF function when saved; clearing it
// and saving again leaves the function ticked.
TEST_F(TrunkedPages, DtmfManualDiallingTicksTheMenuFunction)
{
    MenuFunction(QStringLiteral("DTMF"));
    app::ConfigPage* page = Open("frmDTMF");
    QCheckBox* manual = Box(page, "chkManualDTMFDialling");
    manual->setChecked(true);
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(MenuTick(QStringLiteral("DTMF")), 1);
    EXPECT_EQ(Stored("ManualDTMFDialling"), "1");
    manual->setChecked(false);
    ValidateCurrentForm();
    EXPECT_EQ(MenuTick(QStringLiteral("DTMF")), 1);
    EXPECT_EQ(Stored("ManualDTMFDialling"), "0");
}

// Below level 2 the timings cannot be edited but keep and save their
// values; the check boxes stay enabled.
TEST_F(TrunkedPages, DtmfTimingsAreForLevelTwo)
{
    for (int level : {1, 2}) {
        g_AccessLevel = level;
        app::ConfigPage* page = Open("frmDTMF");
        EXPECT_EQ(Edit(page, "txtTransmitKeyUpDelay")->isEnabled(), level >= 2);
        EXPECT_EQ(Control<QLabel>(page, "lblMinToneDurationStarHashTime")->isEnabled(), level >= 2);
        EXPECT_TRUE(Box(page, "chkPTTShiftKey")->isEnabled());
        CloseCurrentForm();
        EXPECT_TRUE(g_FormValid);
        EXPECT_EQ(Stored("TransmitKeyUpDelay"), "500");
    }
}

// The diagnostics are for factory mode; a save with the pseudo air
// interface ticked switches MAP27 on, one with it cleared leaves MAP27.
TEST_F(TrunkedPages, DiagnosticsPseudoAirInterfaceSetsMap27)
{
    app::ConfigPage* page = Open("frmDiagnostics");
    EXPECT_FALSE(Control<QComboBox>(page, "cboUponError")->isEnabled());
    EXPECT_FALSE(Control<QLabel>(page, "lblChkBoxes_1")->isEnabled());
    page->Unload();

    g_AccessLevel = 3;
    g_FactoryMode = true;
    page = Open("frmDiagnostics");
    QComboBox* upon = Control<QComboBox>(page, "cboUponError");
    EXPECT_TRUE(upon->isEnabled());
    EXPECT_EQ(upon->currentText(), "Indicate Error");
    Focus(upon);
    Key(Qt::Key_R);
    Key(Qt::Key_Down);
    EXPECT_EQ(upon->currentText(), "Indicate Error");

    Box(page, "chkPseudoAir")->setChecked(true);
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Stored("MAP27"), "1");
    EXPECT_EQ(Stored("PseudoAirInterface"), "1");
    EXPECT_EQ(Ticks(8), (std::vector<int>{1, 0, 0, 0}));

    Store("MAP27", 0);
    Box(page, "chkPseudoAir")->setChecked(false);
    ValidateCurrentForm();
    EXPECT_EQ(Stored("MAP27"), "0");
    page->Unload();
    Store("MAP27", 1);
    page = Open("frmDolvDataProtocol");
    EXPECT_TRUE(Box(page, "chkMAP27Enabled")->isChecked());
}

// The fleet parameters' model and scheme rules: on a KV4730 Call Timer
// Count Up is cleared and disabled and a save stores it cleared; Dynamic
// Group Insert only with CPSX. A revert writes what it put back.
TEST_F(TrunkedPages, FleetParametersFollowTheModelAndTheScheme)
{
    Store("CallTimerCountUp", 1);
    Store("DynamicGroupInsert", 1);
    g_RadioModel = 17;
    app::ConfigPage* page = Open("frmFleetPara");
    QCheckBox* countUp = Box(page, "chkCallTimerCountup");
    QCheckBox* dynamic = Box(page, "chkDynamicGroupInsert");
    EXPECT_FALSE(countUp->isChecked());
    EXPECT_FALSE(countUp->isEnabled());
    EXPECT_FALSE(Control<QLabel>(page, "lblCallTimerCountUp")->isEnabled());
    EXPECT_FALSE(dynamic->isChecked());
    EXPECT_FALSE(dynamic->isEnabled());
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Stored("CallTimerCountUp"), "0");
    EXPECT_EQ(Stored("DynamicGroupInsert"), "0");

    g_RadioModel = 19;
    Store("DiallingScheme", "CPSX");
    Store("CallTimerCountUp", -1);
    page = Open("frmFleetPara");
    countUp = Box(page, "chkCallTimerCountup");
    dynamic = Box(page, "chkDynamicGroupInsert");
    EXPECT_TRUE(countUp->isChecked());
    EXPECT_TRUE(countUp->isEnabled());
    EXPECT_TRUE(dynamic->isEnabled());
    dynamic->setChecked(true);
    TypeOver(Edit(page, "txtCallTimeLimit"), "360");
    RevertCurrentForm();
    EXPECT_FALSE(dynamic->isChecked());
    EXPECT_EQ(Edit(page, "txtCallTimeLimit")->text(), "0");
    EXPECT_EQ(Stored("CallTimerCountUp"), "1"); // written at once
    EXPECT_EQ(Ticks(10), (std::vector<int>{2, 0, 0, 0}));
}

} // namespace

namespace {

// The pages that show a grid beside their row fields show the kit's array
// grid: their rows are the grid's.
TEST_F(TrunkedPages, ThePagesWithAGridBesideTheirFieldsShowTheKitsArrayGrid)
{
    for (const char* window : {"frmLookup", "frmNetworkIdentity", "frmSelectiveScan", "frmTrunkedChannels"}) {
        SCOPED_TRACE(window);
        auto* p = dynamic_cast<app::ConfigPage*>(Open(window));
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->ArrayGrid(), nullptr);
        EXPECT_EQ(p->ArrayGrid()->Grid(), p->ArrayRows());
        EXPECT_EQ(p->ArrayGrid()->window(), p);
        p->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
