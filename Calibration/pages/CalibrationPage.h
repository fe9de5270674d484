#pragma once
// The calibration page: what every test page of the calibration program
// shares, written once. A page derives from CalibrationPage and gives only
// what is its own.
//
// Writing a calibration page:
//   1. Its form: a Designer form (pages/frmName.ui) with the shared controls
//      named as the frame names them: txtInstructions, cmdNext, cmdPrevious
//      (cmdLoop where the page has a repeat step; a page of one instruction
//      or none has no stepper), fraInside (hidden at design), and on a page
//      that keys the transmitter lblProgBar and its bar (hidden at design). Sliders, their value labels and adjust pairs
//      are the page's own controls.
//   1a. Its descriptor: its row of the page table (shell/PageDispatch.cpp):
//      number, window, tree caption and key, the set-up's location (load
//      text) and the store step's (save text).
//   2. Its class: the constructor passes its staticMetaObject and its
//      CalibrationPageTraits (timer and bar names) to the base, sets the form up,
//      then calls BindFrame(), declares its sliders (AdjustPair, OnUserMove)
//      and its plain value fields through the field kit (BindFields).
//   3. Its hooks: InstructionTexts (English, passed through NLSFmt at
//      opening), InstructionControls (what a step enables), OpenControls
//      (the load's own step), Precondition, SetUpCommands (sent one at a
//      time, each after the prompt of the one before: Send, SendAll),
//      LoadStoredValues, RevertControls, and CollectWrites: the store step
//      computes every value into a CalibrationWrites, each checked as it is
//      added, and the base writes them all in one transaction or none.
//   4. Its registration: KV_PAGE(frmName) after the class. Calibrate-all
//      shows every registered page of its sequence.
// A page whose set-up differs from the skeleton (two flavours, a check while
// loading) overrides RunTestSetUp and builds it from the same steps:
// BeginSetUp, PrepareRadio, Send/SendAll, StartTxLimit, FinishSetUp.
//
// The life cycle the base keeps for every page: opening (hourglass, menus
// off, the Tx-timer entry off on a page with a transmit-time limit, node
// index, instructions, instruction 1, the set-up timer); the test set-up on
// the set-up timer's first tick; the transmit-time limit (TxTestSwitch 1:
// the bar from 100, one step a tick, the test ended without storing on the
// tick that finds it at 0); CloseForm (the store and the shut-down unless
// the link failed), ValidateForm (the store whatever the link did, then the
// radio information page 10 ms later), RevertForm (the shut-down without
// storing, the stored values back, the whole set-up again); and the
// communication-failure exit, which stores nothing. The tree node is marked
// only after values were stored.

#include "shell/PageDispatch.h"

#include "common/FieldKit.h"

#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;

namespace vesko {

// The values a store step writes. Each is checked as it is added against
// what its field of the calibration item can hold (a fraction rounds half
// to even): the first value that does not fit is kept as the refusal, and
// a store step with a refusal writes nothing. Write() stores them all in
// one transaction of the working database; a write that fails rolls every
// one back.
class CalibrationWrites {
public:
    // A one-byte item, 0 to 255 (less on a field the item build adds to).
    void Byte(const QString& key, double value);
    // A two-byte value, 0 to 65535, high byte first.
    void TwoByte(const QString& highKey, const QString& lowKey, double value);
    // A gradient, -32768 to 32767, as its 16-bit two's complement.
    void Gradient(const QString& highKey, const QString& lowKey, double value);
    // A text row as it stands; a row the calibration item holds as a byte
    // takes a number that fits it, written as a whole number.
    void Text(const QString& key, const QString& value);
    bool Empty() const { return m_writes.empty(); }
    // The message of the first value refused; empty while all fit.
    const QString& Refusal() const { return m_refusal; }
    // The values written are no calibration (a test that found nothing
    // stores its zeros): the tree node is not marked.
    void Unmarked() { m_marks = false; }
    bool Marks() const { return m_marks; }
    void Write() const;

private:
    // The value as a whole number of lowest..highest; none (the refusal
    // kept) when it is outside.
    std::optional<int64_t> fit(const QString& key, const QString& shown, double value, int64_t lowest, int64_t highest);
    std::vector<std::function<void()>> m_writes;
    QString m_refusal;
    bool m_marks = true;
};

// What a page's test has of its own beside its descriptor (its row of the
// page table: number, window, the set-up's location as the load text and
// the store step's as the save text).
struct CalibrationPageTraits {
    const char* setUpTimer = "";       // the set-up timer's name (10 ms)
    const char* txTimer = nullptr;     // the transmit-time timer (2000 ms); null: no limit
    const char* txBar = nullptr;       // its bar (0 to 100)
    // False: a page of stored values only, which needs no radio (nothing
    // is sent when it ends).
    bool radio = true;
};

class CalibrationPage : public PageForm {
    Q_OBJECT
public:
    // The page of the class (the derived page passes its staticMetaObject).
    CalibrationPage(const QMetaObject& pageClass, const CalibrationPageTraits& traits);
    ~CalibrationPage() override;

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
    // The page's plain value fields (null when it has none).
    app::FieldBinder* Fields() const { return m_fields.get(); }

protected:
    // Finds the shared controls of the form (call once, after setupUi).
    void BindFrame();
    // Plain value fields of the page (the field kit): a field's focus keeps
    // its text in g_OldText; a refused check puts the text back and keeps
    // the focus; no field is stored by the kit.
    void BindFields(app::PageFields fields);
    // --- Hooks ----------------------------------------------------------------
    virtual QStringList InstructionTexts() const = 0;
    virtual void InstructionControls(int16_t /*n*/) {}
    virtual void OpenControls() {}
    // False: the page has shown why; the set-up ends through the
    // communication-failure exit and nothing is stored.
    virtual bool Precondition() { return true; }
    // The page's set-up commands; false at the first one not acknowledged.
    virtual bool SetUpCommands() = 0;
    virtual void LoadStoredValues() {}
    // What ending the test does first, saving or not (a poll stopped).
    virtual void EndingTest() {}
    // The store step refused: the test goes on (the poll started again).
    virtual void ResumingTest() {}
    // The radio's commands of the end before the shut-down (the link
    // working); false when one went unanswered (the failure's exit follows).
    virtual bool BeforeShutDown() { return true; }
    // The store step's values; false refuses them (the page stays open
    // while the refusal holds g_FormValid False).
    virtual bool CollectWrites(CalibrationWrites& writes) = 0;
    // What the store step does before it collects (a page taking over the
    // values it shows).
    virtual void BeforeStore() {}
    // After the values were written.
    virtual void Stored() {}
    virtual void RevertControls() {}
    virtual void Form_Unloading() {}
    // The error location of the set-up and of the store step: the
    // descriptor's load and save texts.
    QString SetUpLocation() const { return QString::fromLatin1(m_descriptor.loadText); }
    QString StoreLocation() const { return QString::fromLatin1(m_descriptor.saveText); }
    // The set-up skeleton (see above).
    virtual void RunTestSetUp();

    // --- Steps for the pages ----------------------------------------------------
    // Timer off, g_CommTimeout cleared, the status text (none when empty).
    void BeginSetUp(const QString& status = QStringLiteral("Setting up Calibration Test  - Please wait"));
    // PrepareRadioForTest; on success ProcessTestCommand130 when identify.
    bool PrepareRadio(bool identify = true);
    // One command and its prompt; false (nothing more sent) when it failed.
    bool Send(const QString& command);
    bool SendAll(const QStringList& commands);
    // HandleCommsError(True).
    void CommsFailure();
    // TxTestSwitch 1: the bar at 100 and the timer on; onlyWhenIdle: not
    // when it is already running.
    void StartTxLimit(bool onlyWhenIdle = false);
    // g_CurrentPage, the status (none when empty), fraInside, menus on,
    // pointer back.
    void FinishSetUp(const QString& status = QStringLiteral("In Test Mode."));
    // A start the page refused after it had shown why: the radio shut
    // down, menus on, the radio information page 10 ms later, the page
    // gone. Nothing is stored.
    void EndFailedStart();
    // The end of a test: hourglass, menus off, the store step when save,
    // the shut-down, menus on. False when the store step refused.
    bool EndTest(bool save);
    // The store step: False when the page refused its values (then, as
    // after a failed write, nothing was stored). With the link failed it
    // stores nothing. The node is marked only after a store: a page that
    // collects no values (nothing measured yet) leaves it as it was.
    bool StoreStep();
    void MarkStored();
    // The store step's first step: runs the check of every entry of the
    // field kit in order that changed since its check last accepted it; at
    // the first refused one (it has said why and
    // shows its earlier text) the focus goes there and the result is false.
    // A page whose own store step checks every entry first with its own
    // messages leaves this to it.
    virtual bool CheckEntries();
    // A slider value set by the program: no send; its label shows it.
    void SetSlider(QSlider* slider, QLabel* label, int value);
    // The user's moves of the slider run send; its adjust pair (up +1,
    // down -1, a press at the end of the range does nothing) sets the value
    // as the program does and runs send itself.
    void OnUserMove(QSlider* slider, std::function<void()> send);
    void AdjustPair(QSlider* slider, QAbstractButton* up, QAbstractButton* down, std::function<void()> send);
    // A command is waiting for the radio's prompt.
    static bool CommandWaiting();
    // "101 " with the channels of test frequency f of the radio's band.
    static QString SynthCommand(int f);
    static QString ChannelText(double channel);
    // A frequency as the engineer reads it: the locale's decimal symbol and
    // " MHz".
    static QString MHzText(double mhz);
    // The receiver pages' test deviation: 1.5 kHz on a radio of bandwidth
    // class 2 (narrow band, "86"), else 3.0 kHz (wide band, "84").
    static QString TestDeviationText();
    static QString TestBandwidthCommand();
    // The gate bias and power setting a transmit test keys the radio with
    // before the PA bias is calibrated: "130" on band K6, else "50"; "60"
    // on bands B1 and C0, else "50".
    static QString StandardGateBias();
    static QString StandardTxPower();
    // The transmit-time limit's setting.
    static bool TxLimitOn();
    // The message box's information icon.
    static constexpr int kInformationIcon = 64;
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
    void resumeTx();
    void endByTimeLimit();

    app::PageInfo m_descriptor;
    CalibrationPageTraits m_traits;
    QStringList m_instructions;
    int16_t m_instruction = 1;
    QTimer m_setUpTimer;
    std::unique_ptr<QTimer> m_txTimer;
    QProgressBar* m_txBar = nullptr;
    std::unique_ptr<app::FieldBinder> m_fields;
    bool m_inTest = false;
};

} // namespace vesko
