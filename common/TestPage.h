#pragma once
// The test page: a page window that puts the attached radio into its test
// mode when it opens, lets the engineer step through the test's
// instructions while it measures or adjusts, and stores what the test found
// when it ends (the calibration pages). A program gives the kind its
// TestPageHooks once; a page derives from TestPage (or the program's layer
// over it) and gives only what is its own.
//
// The life cycle the kind keeps for every page: opening (hourglass, the
// frame's controls off, the transmit-time switch off on a page with a
// transmit-time limit, node index, instructions, instruction 1, the set-up
// timer); the test set-up on the set-up timer's first tick; the
// transmit-time limit (the program's switch on: the bar from 100, one step
// a tick, the test ended without storing on the tick that finds it at 0);
// CloseForm (the store step and the radio's shut-down unless the link
// failed), ValidateForm (the store step whatever the link did, then the
// program's default page), RevertForm (the shut-down without storing, the
// stored values back, the whole set-up again); and the link-failure exit,
// which stores nothing. The tree node is marked only after values were
// stored. The set-up's failures are reported with the descriptor's load
// text, the store step's with its save text.
//
// The page's traits shape the cycle for pages that are not tests of the
// radio: the set-up run within the opening, no translator's pass, no store
// step, the node marked by leaving the page, an end that runs without a
// finished set-up or after a failure of the link, a revert that keeps the
// page's choices, a page that is only ever closed, and what a failed set-up
// leaves of the pointer and the frame's controls.
//
// The form names the shared controls: txtInstructions, cmdNext and
// cmdPrevious (cmdLoop where the page has a repeat step; a page of one
// instruction or none has no stepper), fraInside (hidden until the set-up
// has finished), and on a page that keys the transmitter lblProgBar and
// its bar.

#include "common/FieldKit.h"
#include "common/PageDispatch.h"

#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;

namespace app {

// The program's side of the test pages.
struct TestPageHooks {
    // The open page's validity and the link's failure flag (set by the link
    // when the radio stopped answering) are the program context's.
    // The dictionary (a text with its arguments) and a message box.
    std::function<QString(const QString& english)> translate;
    std::function<int(const QString& text, int icon)> message;
    // The services of a page's field binder (translation, the focus's hook).
    std::function<FieldServices()> fieldServices;
    // The range of the focused field shown in the status bar (null: none).
    std::function<void(const FieldHint* hint)> showHint;
    // The translator's pass over the page's texts.
    std::function<void(QWidget*)> translateWindow;
    // The frame's menus, tree and toolbars off (true) and on again.
    std::function<void(bool busy)> busy;
    // A trapped failure reported with its location text.
    std::function<void(const QString& location, std::exception_ptr failure)> report;
    // The status bar's text, and the text it shows.
    std::function<void(const QString& text)> status;
    std::function<QString()> shownStatus;
    // The status texts of the set-up, of the test running and of the store
    // step (English).
    QString setUpStatus;
    QString inTestStatus;
    QString storingStatus;
    // The radio into its test mode (false: the failure's exit was taken);
    // the radio's identification (false: it went unanswered); a command
    // sent and its prompt awaited (false: it went unanswered); the link's
    // failure exit; the radio out of its test mode; whether the link is
    // open.
    std::function<bool()> enterTestMode;
    std::function<bool()> identifyRadio;
    std::function<bool(const QString& command)> send;
    std::function<void()> linkFailure;
    std::function<void()> leaveTestMode;
    std::function<bool()> linkOpen;
    // The transmit-time limit: whether the program's switch is on, and the
    // frame's entry of the switch enabled or not.
    std::function<bool()> txLimitOn;
    std::function<void(bool enabled)> enableTxSwitch;
    // The program's default page opened (after a validate or an ended test).
    std::function<void()> openDefaultPage;
};

void SetTestPageHooks(TestPageHooks hooks);
const TestPageHooks& TestHooks();

struct TestPageTraits {
    const char* setUpTimer = "";   // the set-up timer's name (10 ms)
    const char* txTimer = nullptr; // the transmit-time timer (2000 ms); null: no limit
    const char* txBar = nullptr;   // its bar (0 to 100)
    // False: a page of stored values only, which needs no radio (nothing
    // is sent when it ends).
    bool radio = true;
    // The set-up runs within the opening (a page that shows its values as
    // soon as it is loaded), not on the set-up timer.
    bool setUpAtLoad = false;
    // False: the page's texts stay as the form has them (no translator's
    // pass at opening).
    bool translated = true;
    // False: a page without a store step: its end stores nothing and shows
    // no status text of storing.
    bool stores = true;
    // The end of the page (not a revert) marks its tree node though nothing
    // was stored: having used the page is what the node records.
    bool marksWhenLeft = false;
    // False: the page's end (its store step, the radio's shut-down) runs
    // whether or not its set-up had finished.
    bool endNeedsSetUp = true;
    // The page's end runs after a failure of the link too (a page the link
    // does not concern).
    bool endsAfterLinkFailure = false;
    // False: a revert puts the page's controls back without a new set-up
    // (the page keeps what was chosen on it); the page stays in its test and
    // a later close still ends it.
    bool revertSetsUpAgain = true;
    // Validate and revert do nothing: the page is only ever closed.
    bool closeOnly = false;
    // After a set-up that failed: the pointer back, and the frame's controls
    // on. A page may leave either as the failure left it.
    bool failureResetsPointer = true;
    bool failureResetsFrame = true;
};

class TestPage : public PageForm {
    Q_OBJECT
public:
    TestPage(const PageInfo& descriptor, const TestPageTraits& traits);
    ~TestPage() override;

    const PageInfo& Descriptor() const { return m_descriptor; }

    // The page contract.
    void CloseForm() override;
    void ValidateForm() override;
    void RevertForm() override;
    // Shows instruction n (1 to N) and sets its step's controls; any n is
    // kept as the instruction number.
    void SelectInstruction(int16_t n);
    int16_t Instruction() const { return m_instruction; }
    int16_t InstructionCount() const { return static_cast<int16_t>(m_instructions.size()); }

    // The stepper: N follows on 1 and 1 on N.
    void cmdNext_Click();
    void cmdPrevious_Click();

    // The timers' handlers: the test set-up, one tick of the limit.
    void SetUpTimer_Timer();
    void TxTimer_Timer();
    QTimer& SetUpTimer() { return m_setUpTimer; }
    QTimer* TxTimer() { return m_txTimer.get(); }
    QProgressBar* TxBar() const { return m_txBar; }

    // The test was set up (the stored values are shown) and has not ended.
    bool InTest() const { return m_inTest; }
    // CloseForm is ending the page (a page's steps that only matter while
    // it goes on, such as tuning the radio, are left out). A close whose
    // store step refused leaves the page as it was before the close: this
    // is false again and the page goes on working.
    bool Closing() const { return m_closing; }
    // The page's plain value fields (null when it has none).
    FieldBinder* Fields() const { return m_fields.get(); }

protected:
    // Finds the shared controls of the form (call once, after setupUi).
    void BindFrame();
    // Plain value fields of the page (the field kit, with the hooks'
    // services); no field is stored by the kit. showsRanges: each numeric
    // field's range is in the status bar while it has the focus, and leaves
    // it when the field is left, its text accepted or refused.
    void BindFields(PageFields fields, bool showsRanges = false);

    // --- Hooks ----------------------------------------------------------------
    // The instructions (English); none on a page without steps.
    virtual QStringList InstructionTexts() const { return {}; }
    virtual void InstructionControls(int16_t /*n*/) {}
    virtual void OpenControls() {}
    // False: the page has shown why; the set-up ends through the
    // link-failure exit and nothing is stored.
    virtual bool Precondition() { return true; }
    // The page's set-up commands; false at the first one not acknowledged.
    virtual bool SetUpCommands() { return true; }
    virtual void LoadStoredValues() {}
    // What ending the test does first, saving or not (a poll stopped).
    virtual void EndingTest() {}
    // The store step refused: the test goes on (the poll started again).
    virtual void ResumingTest() {}
    // The radio's commands of the end before the shut-down (the link
    // working); false when one went unanswered (the failure's exit follows).
    virtual bool BeforeShutDown() { return true; }
    // What the store step does before it stores (a page taking over the
    // values it shows).
    virtual void BeforeStore() {}
    // The store step's own work, after the entries' checks: the values
    // stored, or refused (the refusal shown, the validity False). marks:
    // what was stored is calibration (the tree node is marked).
    struct StoreResult {
        bool accepted = true;
        bool marks = false;
    };
    // A page without a store step (traits.stores false) stores nothing.
    virtual StoreResult StoreValues() { return {}; }
    virtual void RevertControls() {}
    virtual void Form_Unloading() {}
    // The set-up skeleton: BeginSetUp, Precondition, PrepareRadio,
    // SetUpCommands, LoadStoredValues, StartTxLimit, FinishSetUp. A page
    // whose set-up differs builds its own from the same steps.
    virtual void RunTestSetUp();

    // The error locations of the set-up and of the store step: the
    // descriptor's load and save texts.
    QString SetUpLocation() const { return QString::fromLatin1(m_descriptor.loadText); }
    QString StoreLocation() const { return QString::fromLatin1(m_descriptor.saveText); }

    // --- Steps for the pages ----------------------------------------------------
    // Timer off, the link's failure flag cleared, the status text (the
    // hooks' set-up text, or the one given; none when empty).
    void BeginSetUp();
    void BeginSetUp(const QString& status);
    // The radio into its test mode; then its identification when identify.
    bool PrepareRadio(bool identify = true);
    // One command and its prompt; false (nothing more sent) when it failed.
    bool Send(const QString& command);
    bool SendAll(const QStringList& commands);
    // The link's failure exit.
    void CommsFailure();
    // The transmit-time limit: the bar at 100 and the timer on;
    // onlyWhenIdle: not when it is already running.
    void StartTxLimit(bool onlyWhenIdle = false);
    // The open page, the status (the hooks' in-test text, or the one given;
    // none when empty), fraInside, the frame's controls on, pointer back.
    void FinishSetUp();
    void FinishSetUp(const QString& status);
    // The set-up refuses the radio (a band or firmware the test is not
    // for, a calibration missing before it): the page's window goes, then
    // the box says why, so that nothing of the page stands behind the box
    // or after it. The page then ends its start (EndFailedStart, or the
    // link's failure exit for a refused precondition). Every other box
    // shown while the set-up of a radio's test runs (the radio's database
    // not valid, the link's time-out) takes the same way.
    void ShowStartRefusal(const QString& text, int icon);
    // A start the page refused after it had shown why: the radio out of
    // its test mode, the frame's controls on, the default page, the page
    // gone. Nothing is stored.
    void EndFailedStart();
    // The end of a test: hourglass, the frame's controls off, the store
    // step when save, the shut-down, the controls on. False when the store
    // step refused.
    bool EndTest(bool save);
    // The store step: False when the page refused its values (then, as
    // after a failed write, nothing was stored). With the link failed it
    // stores nothing. The node is marked only after a store.
    bool StoreStep();
    void MarkStored();
    // The store step's first step: runs the check of every entry of the
    // field kit in order that changed since its check last accepted it; at
    // the first refused one (it has said why and shows its earlier text)
    // the focus goes there and the result is false.
    virtual bool CheckEntries();
    // A slider value set by the program: no send; its label shows it.
    void SetSlider(QSlider* slider, QLabel* label, int value);
    // The user's moves of the slider run send; its adjust pair (up +1,
    // down -1, a press at the end of the range does nothing) sets the value
    // as the program does and runs send itself.
    void OnUserMove(QSlider* slider, std::function<void()> send);
    void AdjustPair(QSlider* slider, QAbstractButton* up, QAbstractButton* down, std::function<void()> send);
    void EnableTxTestSwitch(bool enabled);

    void Form_Load() override;
    void Form_Unload() override;

    QPlainTextEdit* txtInstructions = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdLoop = nullptr;
    QGroupBox* fraInside = nullptr;
    QLabel* lblProgBar = nullptr;

private:
    void stopTx();
    // The page's window taken away for a refusal of its start (the pointer
    // back); FinishSetUp shows it again where the set-up went on.
    void hideForStartRefusal();
    // Whether the link's failure leaves the page's end alone: it has held,
    // or the page's end does not depend on it.
    bool linkHolds() const;
    // Whether the page's end has its test to end.
    bool hasTestToEnd() const { return m_inTest || !m_traits.endNeedsSetUp; }
    void resumeTx();
    void endByTimeLimit();

    PageInfo m_descriptor;
    TestPageTraits m_traits;
    bool m_hiddenForRefusal = false;
    QStringList m_instructions;
    int16_t m_instruction = 1;
    QTimer m_setUpTimer;
    std::unique_ptr<QTimer> m_txTimer;
    QProgressBar* m_txBar = nullptr;
    std::unique_ptr<FieldBinder> m_fields;
    bool m_inTest = false;
    bool m_closing = false;
};

} // namespace app
