// The specification page opened from the page tree: its fields by model,
// the change of model (question, trimming, the features the new model
// lacks), the change of band (question, frequencies reset), the stored
// values it shows in its own way, and its save.
#include "test_frame_support.h"

#include "common/Application.h"
#include "data/DataFunc.h"
#include "func/IdentPools.h"
#include "data/UserMenu.h"
#include "pages/ConfigPage.h"
#include "platform/Dao.h"
#include "testing/PageDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace mavek;

namespace {

// Each test overrides a few stored values, opens the page with openSpec(), acts on its controls
// and then compares the messages shown, the globals and the stored data. The order matters, since
// the page takes its values from the store when it opens or reverts. A store() made while the page
// is open would not be what the page was loaded with.
class Specification : public mavektest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        tree = startFrame();
        ASSERT_NE(tree, nullptr);
        runOpenDefaultForm();
        // Leave the page the start-up opened, so the next opening reads
        // what a test stores.
        click("TxSetup");
        ASSERT_EQ(g_CurrentPage, 4);
        // A baseline in which opening the page for model 16 raises no message. The timer value 30
        // lies within the 10 to 240 the field check accepts, and the Normal selector leaves the
        // timer usable. A test that needs another state overwrites single keys after this.
        store({{"cboRadioModel", "4720"},
               {"cboBand", "H5 (400-470 MHz)"},
               {"cboBandWidth", "Universal Band"},
               {"txtRadioSerialNumber", "12345"},
               {"txtESSN", "NOT SET"},
               {"txtUserSecurityPIN", "4321"},
               {"txtChannelReversionTimer", "30"},
               {"cboListOperation", "Stop at End of List"},
               {"chkChannelEntryLock", "1"},
               {"cboDefaultMode", "Channel"},
               {"cboChannelSelector", "Normal"},
               {"cboUponErrorEvent", "Reset"}});
        // The channel tables start empty, so the row counts in a test are those of addChannels()
        // and of what the page deletes.
        g_DB->Execute("DELETE FROM ChannelTable");
        g_DB->Execute("DELETE FROM BirdieChannelTable");
        // The tests read this code by position, counted from 0: characters 3 and 4 are the band,
        // here H5, and character 6 is the tier, here 6. A change to the K6 band or to the 4710
        // must show up at exactly these places.
        g_ProductCode = "KVCH5261";
        g_ProductCodeValid = true;
        // Tests compare the whole list of shown messages, so whatever start-up showed has to go
        // first.
        sink().Reset();
    }
    // Writes to the store directly and bypasses the page's own checks, so values the page would
    // refuse can be set up too. The first item of a pair is the storage key, which can differ from
    // the control's name: cboModel is stored under cboRadioModel.
    static void store(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const auto& [key, value] : values)
            SetStaticData(QString::fromLatin1(key), QString::fromLatin1(value));
    }
    void click(const QString& key)
    {
        const int i = tree->NodeIndexOfKey(key);
        // A failed assertion here leaves click() only and the caller runs on. That is why callers
        // check g_CurrentPage afterwards instead of relying on the click.
        ASSERT_GT(i, 0) << key.toStdString();
        tree->SelectNode(i);
        // The handler is called directly with the node's index, so no mouse event or visible tree
        // row is needed.
        tree->TreeView1_NodeClick(i);
    }
    // Sets the model before the click, because the page arranges its fields by g_RadioModel while
    // it opens. The tests use 14 for the 4710, 15 for the 4715 and 16 for the 4720. The result is
    // null when page 2 has no window or one of another type, so callers wrap the call in
    // ASSERT_NE.
    ConfigPage* openSpec(int32_t model)
    {
        g_RadioModel = model;
        click("Spec");
        // EXPECT and not ASSERT: the fatal form of GoogleTest returns without a value and cannot
        // be used in a function that returns one.
        EXPECT_EQ(g_CurrentPage, 2);
        page = dynamic_cast<ConfigPage*>(ExistingPageWindow(2));
        return page;
    }
    // Finds a child of the open page by object name and type, so openSpec() must have set the page
    // first. A wrong name or a wrong type both give null, and the failure names the control.
    template <class T>
    T* control(const char* name) const
    {
        T* c = page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Keeps the order of the list, so a comparison with its result checks the order of the entries
    // as well as their texts.
    static QStringList items(QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // Fills both channel tables with the same ids, 1 to count, and gives receive and transmit the
    // same frequency. A call with 3 makes CH1, CH2 and CH3.
    static void addChannels(int count, const QString& frequency)
    {
        // One transaction holds the inserts of both tables, which spares a commit for each row:
        // 100 channels mean 200 inserts.
        g_DB->BeginTrans();
        for (int id = 1; id <= count; ++id) {
            g_DB->Execute("INSERT INTO ChannelTable (ChanID, ChanName, RxFreq, TxFreq, CTCSS_DCS_Tx, CTCSS_DCS_Rx, "
                          "TxDeviation, TxPowerLevel, Squelch, SecureMode, Network_ID, Selcall_ID, DTMF_ID) "
                          "VALUES (?, ?, ?, ?, 'NONE', 'NONE', '3', '3', '0', '0', 'NONE', 'NONE', 'NONE')",
                          {id, QStringLiteral("CH%1").arg(id), frequency, frequency});
            g_DB->Execute("INSERT INTO BirdieChannelTable (BirdieChannelID) VALUES (?)", {id});
        }
        g_DB->CommitTrans();
        InitAllIdentArrays();
        // The global recordsets are opened after the commit and so include the new rows; ones
        // opened earlier could still describe the empty tables.
        g_rsChannel = g_DB->OpenRecordset("SELECT * FROM ChannelTable", plat::dao::Dynaset);
        g_rsBirdieChannel = g_DB->OpenRecordset("SELECT * FROM BirdieChannelTable", plat::dao::Dynaset);
    }
    // Returns the first field of each row as text, and an empty list when no row matches. The rows
    // come in the order the query gives them, so a caller that compares by position needs an ORDER
    // BY.
    static QStringList column(const QString& sql)
    {
        QStringList out;
        auto rs = g_DB->OpenRecordset(sql, plat::dao::Snapshot);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->Field(0).toString();
        return out;
    }
    static int count(const QString& table)
    {
        // A table name cannot be a bound parameter, so it is joined into the text; callers pass
        // literals. COUNT(*) yields a row even for an empty table, which makes an Eof check
        // unnecessary.
        auto rs = g_DB->OpenRecordset("SELECT COUNT(*) FROM " + table, plat::dao::Snapshot);
        return rs->Field(0).toInt();
    }
    // Picks a model from the list as the user does: the click runs the check.
    void pickModel(const char* model) { control<QComboBox>("cboModel")->setCurrentText(QString::fromLatin1(model)); }

    // Both pointers refer to windows that this class does not delete. The page pointer is null
    // until openSpec() runs, and a later openSpec() replaces it.
    frmMain* tree = nullptr;
    ConfigPage* page = nullptr;
};

// The step from 4720 to 4710 has a question of its own because features go as well as excess
// entries. The tests compare these texts whole, so a change of wording in the page has to be made
// here too.
const QString kToKV4710 = "By selecting a KV4710, unsupported features will be removed and excess Channels, Status "
                          "Labels and Address Book Entries may be deleted. Do you wish to proceed?";
// Asked on the step from 4720 to 4715, where the text speaks of excess entries but not of
// unsupported features.
const QString kToSmaller = "By selecting a different Model excess Channels, Status Labels and Address Book Entries may "
                           "be deleted. Do you wish to proceed?";
const QString kBandQuestion = "By selecting a different Band the Channel Tx and Rx Frequencies may become invalid. If "
                              "you proceed these will be set to 0.00000. Do you wish to proceed?";

// Varies g_RadioModel and leaves the stored cboRadioModel at 4720. The model box and the product
// label therefore say 4720 in each round, while the enabled state, the values and the mode list
// follow the global.
TEST_F(Specification, TheFieldsFollowTheModel)
{
    const QStringList all{"Channel", "DTMF", "Selcall", "Status", "Address Book", "Menu", "NONE"};
    const struct {
        int32_t model;
        const char* pin;
        bool pinEditable;
        bool othersEditable; // list operation, entry lock, timer, power-up lines, language
        const char* listOperation;
        bool entryLock;
        const char* timer;
        QStringList modes;
    } cases[] = {
        {14, "NONE", false, false, "Wrap Around", false, "0", {"Channel", "NONE"}},
        {15, "NONE", false, true, "Stop at End of List", true, "30", all},
        {16, "4321", true, true, "Stop at End of List", true, "30", all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // Has to be repeated in each round, because leaving the page saves what the model forced.
        // After the round for 14 the store holds timer 0 and PIN NONE, and the round for 15 would
        // otherwise read 0 where it expects 30.
        store({{"cboDefaultMode", "Status"},
               {"txtUserSecurityPIN", "4321"},
               {"txtChannelReversionTimer", "30"},
               {"cboListOperation", "Stop at End of List"},
               {"chkChannelEntryLock", "1"}});
        ASSERT_NE(openSpec(c.model), nullptr);
        EXPECT_EQ(control<QLabel>("txtProductCode")->text(), "KV4720");
        EXPECT_EQ(control<QComboBox>("cboModel")->currentText(), "4720");
        EXPECT_EQ(items(control<QComboBox>("cboModel")), (QStringList{"4710", "4715", "4720"}));
        // Models 14 and 15 both show NONE although 4321 is stored. The PIN is the one value here
        // that the 15 loses while its other fields stay editable.
        EXPECT_EQ(control<QLineEdit>("txtUserSecurityPIN")->text(), c.pin);
        EXPECT_EQ(control<QLineEdit>("txtUserSecurityPIN")->isEnabled(), c.pinEditable);
        EXPECT_EQ(control<QComboBox>("cboListOperation")->currentText(), c.listOperation);
        EXPECT_EQ(control<QCheckBox>("chkChanEntryLock")->isChecked(), c.entryLock);
        EXPECT_EQ(control<QLineEdit>("txtChannelReversionTimer")->text(), c.timer);
        // One flag covers these controls, as they are switched together. They are looked up as
        // QWidget because the group mixes boxes, line edits and a label.
        for (const char* name : {"cboListOperation", "chkChanEntryLock", "txtChannelReversionTimer",
                                 "lblChannelReversionTimerUnits", "txtPowerUpMessage1", "txtPowerUpMessage2",
                                 "cboRadioMessageLanguage"})
            EXPECT_EQ(page->findChild<QWidget*>(name)->isEnabled(), c.othersEditable) << name;
        EXPECT_EQ(items(control<QComboBox>("cboDefaultMode")), c.modes);
        // A default mode the list holds stays; one it lacks becomes Channel.
        EXPECT_EQ(control<QComboBox>("cboDefaultMode")->currentText(), c.modes.contains("Status") ? "Status" : "Channel");
        // Customer mode: the factory fields are hidden.
        EXPECT_TRUE(control<QGroupBox>("fraFactory")->isHidden());
        // Values forced by the model at opening are replaced without a message, unlike the timer
        // reset by the selector in the next test.
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
        click("TxSetup");
        ASSERT_EQ(g_CurrentPage, 4);
        // What the page set by model reaches the database with the save
        // the close made.
        EXPECT_EQ(GetStaticData("txtChannelReversionTimer"), c.timer);
        EXPECT_EQ(GetStaticData("txtUserSecurityPIN"), c.pin);
    }
}

// Model 16 allows the timer, so a disabled timer here comes from the selector alone. Of the two
// zone settings, Zone Selection refuses the timer and Channel Selection leaves it at 30.
TEST_F(Specification, TheChannelSelectorSwitchesTheReversionTimerOff)
{
    const struct {
        const char* selector;
        bool refused;
    } cases[] = {{"Disabled", true}, {"Zones - Zone Selection", true}, {"Zones - Channel Selection", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        // Puts the timer back to 30 in each round, since the page saved 0 when the refused round
        // before it was left.
        store({{"cboChannelSelector", c.selector}, {"txtChannelReversionTimer", "30"}});
        // The message about the timer appears while the page opens, so the list is cleared before
        // openSpec() and not after it.
        sink().Reset();
        ASSERT_NE(openSpec(16), nullptr);
        auto* timer = control<QLineEdit>("txtChannelReversionTimer");
        EXPECT_EQ(timer->text(), c.refused ? "0" : "30");
        EXPECT_EQ(timer->isEnabled(), !c.refused);
        EXPECT_EQ(control<QLabel>("lblChannelReversionTimer")->isEnabled(), !c.refused);
        EXPECT_EQ(shownTexts(), c.refused ? QStringList{"The current value of Channel Reversion Timer is invalid with "
                                                        "the selected 16-way Selector Mode. It will be set to 0"}
                                          : QStringList{});
        // The page has to be left here; the next round then opens it afresh and reads the new
        // selector.
        click("TxSetup");
        ASSERT_EQ(g_CurrentPage, 4);
    }
}

// Runs the 4720 down to the 4710, first refused and then accepted, and afterwards up to the 4715.
// The three parts share one page and one database, so each starts from what the part before it
// left.
TEST_F(Specification, AModelChangeAsksTrimsAndResetsWhatTheNewModelLacks)
{
    // The 4710 takes 75 channels, so 100 leaves 25 to be trimmed.
    addChannels(100, "155.0125");
    const int keypadLock = ReturnFuncKeyValue(NLSFmt("Keypad Lock"));
    // The value must differ from 0, because 0 is what the reset writes; otherwise the later check
    // could pass without a reset.
    ASSERT_GT(keypadLock, 0);
    // These differ from their reset values as well: the two check boxes go from 1 to 0 and the
    // number of codes from 4 to 1.
    store({{"chkManualDTMFDialling", "1"}, {"chkAutoCallerID", "1"}, {"txtNumberEncrypCodes", "4"}});
    SetStaticData("cboFuncKey2Short", QString::number(keypadLock));
    ASSERT_NE(openSpec(16), nullptr);
    auto* model = control<QComboBox>("cboModel");

    // No: nothing changes and the box is back on the model it had.
    sink().Push(plat::Answer::No);
    // The answer is queued before the pick because the question is asked and answered inside the
    // call that changes the box.
    pickModel("4710");
    EXPECT_EQ(shownTexts(), QStringList{kToKV4710});
    EXPECT_EQ(model->currentText(), "4720");
    // The global must stay as it was along with the box. A refusal that restored the box alone
    // would leave the page working for the wrong model.
    EXPECT_EQ(g_RadioModel, 16);
    EXPECT_EQ(count("ChannelTable"), 100);

    // Yes: the model is applied, the tables trimmed, the features reset.
    sink().Reset();
    sink().Push(plat::Answer::Yes);
    pickModel("4710");
    // Fatal, because first() on an empty QStringList is not allowed.
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_EQ(shownTexts().first(), kToKV4710);
    // Looks for the trimming message anywhere in the joined texts, since other messages may follow
    // the question.
    EXPECT_TRUE(shownTexts().join('\n').contains("maximum of 75 Channels")) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(model->currentText(), "4710");
    EXPECT_EQ(g_RadioModel, 14);
    EXPECT_EQ(g_SelectedRadioModel, 14);
    // The tier is kept in two places that must agree: the global and character 6 of the product
    // code, where the 6 of KVCH5261 has become 4.
    EXPECT_EQ(g_RadioTier, 4);
    EXPECT_EQ(g_ProductCode.mid(6, 1), "4");
    EXPECT_EQ(control<QLabel>("txtProductCode")->text(), "KV4710");
    EXPECT_EQ(count("ChannelTable"), 75);
    // The second table is trimmed along with the first, so the channel ids of the two keep
    // matching.
    EXPECT_EQ(count("BirdieChannelTable"), 75);
    EXPECT_EQ(GetStaticData("cboFuncKey2Short"), "0");
    EXPECT_EQ(GetStaticData("chkManualDTMFDialling"), "0");
    EXPECT_EQ(GetStaticData("chkAutoCallerID"), "0");
    EXPECT_EQ(GetStaticData("txtNumberEncrypCodes"), "1");
    // Changing the model on the open page gives the same mode list and the same disabled timer as
    // opening the page with model 14.
    EXPECT_EQ(items(control<QComboBox>("cboDefaultMode")), (QStringList{"Channel", "NONE"}));
    EXPECT_FALSE(control<QLineEdit>("txtChannelReversionTimer")->isEnabled());

    // Upwards asks nothing; the features the KV4715 keeps stay.
    sink().Reset();
    // The change to the 4710 set this key to 0, so it is stored again to show that the step to the
    // 4715 leaves it alone.
    SetStaticData("cboFuncKey2Short", QString::number(keypadLock));
    // No answer is queued for the step upwards. The check that follows rules out one question and
    // allows other messages.
    pickModel("4715");
    EXPECT_FALSE(shownTexts().contains(kToSmaller));
    EXPECT_EQ(g_RadioModel, 15);
    EXPECT_EQ(GetStaticData("cboFuncKey2Short"), QString::number(keypadLock));
    EXPECT_TRUE(control<QLineEdit>("txtChannelReversionTimer")->isEnabled());

    // Saving stores the model and ticks the node.
    sink().Reset();
    // Runs the checks and, when they pass, saves. The result is read from g_FormValid and not from
    // a return value.
    page->ValidateForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(GetStaticData("cboRadioModel"), "4715");
    EXPECT_EQ(tree->NodeImage(tree->NodeIndexOfKey("Spec")), frmMain::kImageTicked);
}

// Three things hold the model: the box, g_RadioModel and the stored key. The pick moves the first
// two to the 4720, and a revert must bring both back to the stored 4710. The save afterwards
// proves that the page no longer carries the other model.
TEST_F(Specification, ARevertAfterAModelChangeLeavesTheControlsTheModelAndTheStoredDataAgreeing)
{
    store({{"cboRadioModel", "4710"}});
    ASSERT_NE(openSpec(14), nullptr);
    auto* model = control<QComboBox>("cboModel");
    ASSERT_EQ(model->currentText(), "4710");
    // A step upwards raises no question, so no answer is needed here.
    pickModel("4720");
    ASSERT_EQ(g_RadioModel, 16);
    sink().Reset();
    RevertCurrentForm();
    EXPECT_EQ(model->currentText(), "4710");
    EXPECT_EQ(g_RadioModel, 14);
    EXPECT_EQ(control<QLabel>("txtProductCode")->text(), "KV4710");
    EXPECT_TRUE(g_FormValid);
    // Going back from 4720 to 4710 by hand would ask the question. A revert restores the box
    // without running that check.
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    page->ValidateForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(GetStaticData("cboRadioModel"), "4710");
}

// Covers what the two steps down remove outside the page: menu rows on the way to the 4715, and
// the rows of MDC1200_ANITable on the way to the 4710.
TEST_F(Specification, TheKV4715MenuAndVoiceCallsAndTheKV4710Signalling)
{
    ASSERT_NE(openSpec(16), nullptr);
    // Rows of the current database version and below are unchecked.
    g_DB->Execute("UPDATE UserDefinedMenu SET Checked = 1, PositionInItem = 1, DatabaseVersion = 10 "
                  "WHERE MenuKey IN ('DialSelcall2', 'DialDTMF1', 'SendSDM1', 'SendSelcall1')");
    // Version 500 lies above the current one, so this row has to come through the change still
    // checked.
    g_DB->Execute("UPDATE UserDefinedMenu SET Checked = 1, PositionInItem = 1, DatabaseVersion = 500 "
                  "WHERE MenuKey = 'DTMF2'");
    // Queries the table anew at each call, so the same lambda serves before and after the change.
    const auto checked = [] {
        return column("SELECT MenuKey || '=' || Checked FROM UserDefinedMenu WHERE MenuKey IN ('SendSelcall1', "
                      "'DialSelcall2', 'DialDTMF1', 'DTMF2', 'SendSDM1') ORDER BY MenuKey");
    };
    // Makes sure that the five menu rows exist; an UPDATE that matches no row reports nothing by
    // itself.
    ASSERT_EQ(checked().size(), 5);
    sink().Push(plat::Answer::Yes);
    pickModel("4715");
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_EQ(shownTexts().first(), kToSmaller);
    // SendSelcall1 also has version 10 and yet stays checked, so the menu key counts as well as
    // the version. The expected order puts DialSelcall2 before DTMF2, which holds when the keys
    // are sorted without regard to case.
    EXPECT_EQ(checked(), (QStringList{"DialDTMF1=0", "DialSelcall2=0", "DTMF2=1", "SendSDM1=0", "SendSelcall1=1"}));

    g_DB->Execute("DELETE FROM MDC1200_ANITable");
    // One row of defaults, so that the count of 0 at the end can only come from a deletion.
    g_DB->Execute("INSERT INTO MDC1200_ANITable DEFAULT VALUES");
    // The global recordset is reopened after the insert and so includes the new row.
    g_rsMDC1200_ANI = g_DB->OpenRecordset("SELECT * FROM MDC1200_ANITable", plat::dao::Dynaset);
    sink().Reset();
    sink().Push(plat::Answer::Yes);
    pickModel("4710");
    EXPECT_EQ(count("MDC1200_ANITable"), 0);
}

// The refused round comes first, because it leaves the band at H5 and the frequencies at 450. The
// accepted round then starts from the same state and can be compared with it.
TEST_F(Specification, ABandChangeAsksAndResetsTheFrequenciesOutsideTheBand)
{
    // 450 lies inside the 400 to 470 MHz of H5 and outside the 806 to 870 MHz of K6, so the change
    // of band makes it invalid.
    addChannels(3, "450.0000");
    ASSERT_NE(openSpec(16), nullptr);
    auto* band = control<QComboBox>("cboBand");
    EXPECT_EQ(band->currentText(), "H5 (400-470 MHz)");

    const struct {
        int answer;
        const char* bandAfter;
        const char* frequency;
        const char* code;
    } cases[] = {
        {plat::Answer::No, "H5 (400-470 MHz)", "450.0000", "H5"},
        {plat::Answer::Yes, "K6 (806-870 MHz)", "0", "K6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        sink().Reset();
        sink().Push(c.answer);
        band->setCurrentText("K6 (806-870 MHz)");
        // CheckField() is what reports the refusal: false for No and true for Yes. The model box
        // differs, since there picking an entry is enough to run the check.
        EXPECT_EQ(page->Fields().CheckField("cboBand"), c.answer == plat::Answer::Yes);
        EXPECT_EQ(shownTexts(), QStringList{kBandQuestion});
        EXPECT_EQ(band->currentText(), c.bandAfter);
        const QStringList rx = column("SELECT RxFreq FROM ChannelTable");
        // Three rows must remain after either answer: a change of band resets frequencies but
        // deletes no channels.
        ASSERT_EQ(rx.size(), 3);
        // Compared as numbers, so that 0 and 0.00000 count as the same frequency.
        EXPECT_EQ(rx.first().toDouble(), QString(c.frequency).toDouble());
        EXPECT_EQ(g_ProductCode.mid(3, 2), c.code);
    }
    // The same band again asks nothing.
    sink().Reset();
    // The band is now K6 both in the box and as the accepted value, so the check passes without a
    // question.
    EXPECT_TRUE(page->Fields().CheckField("cboBand"));
    EXPECT_TRUE(shownTexts().isEmpty());
}

// Follows three values from the store to the page and back: a number shown as a word, an entry the
// fixed list lacks, and a row that does not exist.
TEST_F(Specification, StoredValuesShownItsWayAndSavedBack)
{
    store({{"txtESSN", "123456"}, {"cboBandWidth", "Wide Band"}});
    g_DB->Execute("DELETE FROM StaticDataTable WHERE FieldID = 'txtRadioSerialNumber'");
    ASSERT_NE(openSpec(16), nullptr);
    // The box tells whether a number is set and does not show its digits.
    EXPECT_EQ(control<QLineEdit>("txtESSN")->text(), "SET");
    EXPECT_EQ(control<QComboBox>("cboBandWidth")->currentText(), "Wide Band");
    // The stored text is shown as an extra entry; the list stays a drop-down
    // list that takes no typing.
    EXPECT_EQ(items(control<QComboBox>("cboBandWidth")), (QStringList{"Universal Band", "Wide Band"}));
    EXPECT_FALSE(control<QComboBox>("cboBandWidth")->isEditable());
    // The letters go straight to the box as key presses with key code 0, so the text of the event
    // alone carries them. An editable box would take them into its text.
    for (const char c : QByteArray("Foo")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(control<QComboBox>("cboBandWidth"), &press);
    }
    EXPECT_EQ(control<QComboBox>("cboBandWidth")->currentText(), "Wide Band");
    EXPECT_EQ(control<QLineEdit>("txtRadioSerialNumber")->text(), "00000000");

    // The save writes the texts the page shows, and so creates the row for the serial number that
    // was deleted above.
    page->ValidateForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(GetStaticData("txtESSN"), "SET");
    EXPECT_EQ(GetStaticData("cboBandWidth"), "Wide Band");
    EXPECT_EQ(g_Bandwidth, 1);
    EXPECT_EQ(GetStaticData("txtRadioSerialNumber"), "00000000");

    // A revert shows a missing serial number with seven zeros.
    g_DB->Execute("DELETE FROM StaticDataTable WHERE FieldID = 'txtRadioSerialNumber'");
    RevertCurrentForm();
    EXPECT_EQ(control<QLineEdit>("txtRadioSerialNumber")->text(), "0000000");
    // The revert also sets the tree node to its plain page image, so the tick of the save does not
    // outlast it.
    EXPECT_EQ(tree->NodeImage(tree->NodeIndexOfKey("Spec")), frmMain::kImagePage);
}

// Checks the tie between the page's field declaration and its real controls. A field whose name
// and widget drift apart would be checked or saved through the wrong control.
TEST_F(Specification, EachFieldIsDeclaredFromItsControlAndStoredUnderItsKey)
{
    ASSERT_NE(openSpec(16), nullptr);
    for (const app::FieldSpec& f : page->Fields().Declaration().fields) {
        SCOPED_TRACE(f.control.toStdString());
        ASSERT_NE(f.widget, nullptr);
        EXPECT_EQ(f.widget->objectName(), f.control);
        // The lookup by name must lead to the same object that the declaration holds, not merely
        // to one of the same name.
        EXPECT_EQ(page->Fields().Control(f.control), f.widget);
    }
    // The fixed lists come with their fields, in their order.
    const struct {
        const char* list;
        QStringList items;
    } lists[] = {
        {"cboRadioMessageLanguage", {"English", "French", "Spanish", "German", "Italian", "Portuguese"}},
        {"cboListOperation", {"Wrap Around", "Stop at End of List"}},
        {"cboUponErrorEvent", {"Reset", "Indicate Error"}},
        {"cboBandWidth", {"Universal Band"}},
    };
    // The bandwidth list has one entry here because the stored Universal Band belongs to it; a
    // stored text from outside would be added as a second.
    for (const auto& l : lists)
        EXPECT_EQ(items(control<QComboBox>(l.list)), l.items) << l.list;

    // Two controls store under keys of their own; their names are no keys.
    control<QCheckBox>("chkChanEntryLock")->setChecked(false);
    page->ValidateForm();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    // The expected value for the model is read from the box after the save, while the check box
    // was cleared above and so must be stored as 0.
    const struct {
        const char* control;
        const char* key;
        QString shown;
    } keys[] = {
        {"cboModel", "cboRadioModel", control<QComboBox>("cboModel")->currentText()},
        {"chkChanEntryLock", "chkChannelEntryLock", "0"},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.control);
        EXPECT_EQ(GetStaticData(k.key), k.shown);
        // Reads the table itself, because a row under the control's name has to be absent and not
        // merely empty.
        auto rs = g_DB->OpenRecordset("SELECT * FROM StaticDataTable WHERE FieldID = ?", plat::dao::Snapshot,
                                      {QString::fromLatin1(k.control)});
        EXPECT_TRUE(rs->Eof());
    }
}

// The cases run in order on one page, and the text a case leaves is the old text of the next one
// for that field. The PIN shows it: 123456 is cut to 12345, and the refused 12a then falls back to
// 12345. The timer accepts a plain 0 but refuses 00.
TEST_F(Specification, FieldChecksRefuseAndPutTheOldTextBack)
{
    ASSERT_NE(openSpec(16), nullptr);
    const struct {
        const char* control;
        const char* typed;
        const char* message; // empty: refused silently
        const char* after;
        bool pasted = false; // by Ctrl+V: the key filter drops a character
    } cases[] = {
        {"txtChannelReversionTimer", "5", "Please enter a value between 10 and 240", "30"},
        {"txtChannelReversionTimer", "00", "Please enter a value between 10 and 240", "30"},
        {"txtChannelReversionTimer", "0", nullptr, "0"},
        {"txtUserSecurityPIN", "123456", nullptr, "12345"}, // the box holds five characters
        {"txtUserSecurityPIN", "12a", "", "12345", true},
        {"txtUserSecurityPIN", "", nullptr, "NONE"},
        {"txtPowerUpMessage1", "abc~", "This field contains an invalid character.", "DOLV KV4700 "},
        {"txtPowerUpMessage1", "abc", nullptr, "ABC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.typed);
        sink().Reset();
        auto* edit = control<QLineEdit>(c.control);
        if (c.pasted)
            kvtest::PageDriver::PasteOver(edit, c.typed);
        else
            kvtest::PageDriver::TypeOver(edit, c.typed);
        // The check runs when the field is left, and Tab is what leaves it.
        kvtest::PageDriver::Key(Qt::Key_Tab);
        // A refusal keeps the focus in the field.
        const bool accepted = QApplication::focusWidget() != edit;
        EXPECT_EQ(accepted, c.message == nullptr);
        // A null message and an empty one both mean that nothing is shown. The focus check above
        // tells them apart: null stands for accepted, empty for refused silently.
        if (c.message == nullptr || QString(c.message).isEmpty()) {
            EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
        } else {
            // Compares the beginning only, so the message may carry more text after it.
            EXPECT_TRUE(shownTexts().size() == 1 && shownTexts()[0].startsWith(c.message))
                << shownTexts().join('\n').toStdString();
        }
        EXPECT_EQ(edit->text(), c.after);
    }
}

} // namespace

namespace {

// The same fixture under a second suite name, with keys sent straight to a widget. No focus change
// is involved, so the checks made on leaving a field stay out of these tests.
class SpecificationEdits : public Specification {
protected:
    static void type(QWidget* target, const QString& text)
    {
        // One key press for each character, each handled before the next is sent. A filter that
        // replaces or drops a character therefore acts on the text left by the one before.
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &press);
        }
    }
};

// One typed initial fills in the whole word, N giving NOT SET and n giving NONE. A letter that is
// no such initial is dropped, so 7x leaves 7.
TEST_F(SpecificationEdits, TheNoneInitialInTheESSNAndPINBoxes)
{
    ASSERT_NE(openSpec(16), nullptr);
    const struct {
        const char* control;
        const char* typed;
        const char* after;
    } cases[] = {
        {"txtESSN", "N", "NOT SET"},
        {"txtESSN", "n", ""}, // dropped: the initial is compared as typed
        {"txtESSN", "12", "12"},
        {"txtUserSecurityPIN", "n", "NONE"},
        {"txtUserSecurityPIN", "7x", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.typed);
        auto* edit = control<QLineEdit>(c.control);
        // Several cases share a box, and typing adds to what is there; without this, 12 would
        // follow the text of the case before.
        edit->clear();
        type(edit, c.typed);
        EXPECT_EQ(edit->text(), c.after);
    }
}

TEST_F(SpecificationEdits, TheEntryLockRefusedUnderZoneSelection)
{
    // The timer is stored as 0 because 30 under Zone Selection raises its own message at opening,
    // which would spoil the check for an empty list.
    store({{"cboChannelSelector", "Zones - Zone Selection"}, {"txtChannelReversionTimer", "0"},
           {"chkChannelEntryLock", "0"}});
    ASSERT_NE(openSpec(16), nullptr);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    auto* lock = control<QCheckBox>("chkChanEntryLock");
    g_OldText = "0"; // as the box's focus left it
    // The check runs inside this call, so both the message and the restored box can be tested
    // right after it.
    lock->setChecked(true);
    EXPECT_EQ(shownTexts(), QStringList{"Invalid option while the Channel Selector is set 'Zones - Zone Selection'."});
    EXPECT_FALSE(lock->isChecked());
}

// A stored language the list does not hold (a damaged value) shows as the
// list's first language: the user chose nothing, so the save asks nothing
// and stores what the page showed.
TEST_F(SpecificationEdits, AStoredLanguageTheListLacksIsNoChoiceOfTheUser)
{
    store({{"cboRadioMessageLanguage", "X"}});
    ASSERT_NE(openSpec(16), nullptr);
    // Read before the save, so the stored value is compared with what the user saw and not with
    // what the save might have put into the box.
    const QString shown = control<QComboBox>("cboRadioMessageLanguage")->currentText();
    page->ValidateForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{});
    EXPECT_EQ(GetStaticData("cboRadioMessageLanguage"), shown);
}

// The language question belongs to the save and not to the choice in the box. The second half
// compares two valid saves, one with g_QELImport set and one without, and only the latter ticks
// the node.
TEST_F(SpecificationEdits, ANewLanguageAsksOnceAndAnImportSavesWithoutTheTick)
{
    ASSERT_NE(openSpec(16), nullptr);
    control<QComboBox>("cboRadioMessageLanguage")->setCurrentText("French");
    sink().Push(plat::Answer::No);
    page->ValidateForm();
    // No refuses the replacement of the menu text and nothing else: the form is valid and French
    // is stored.
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(shownTexts(),
              QStringList{"Do you wish to replace the menu text with the defaults for the newly selected language?"});
    EXPECT_EQ(GetStaticData("cboRadioMessageLanguage"), "French");
    sink().Reset();
    // The stored language now equals the one in the box, so a second save has nothing to ask.
    page->ValidateForm();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();

    RevertCurrentForm();
    const int spec = tree->NodeIndexOfKey("Spec");
    // The node must be without a tick here, or the check after the import would prove nothing.
    ASSERT_EQ(tree->NodeImage(spec), frmMain::kImagePage);
    g_QELImport = true;
    page->ValidateForm();
    // Cleared straight after the one save it is meant for, because the last save has to run as an
    // ordinary one.
    g_QELImport = false;
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(tree->NodeImage(spec), frmMain::kImagePage);
    page->ValidateForm();
    EXPECT_EQ(tree->NodeImage(spec), frmMain::kImageTicked);
}

} // namespace
