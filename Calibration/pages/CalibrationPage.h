#pragma once
// The calibration page: the suite's test page (common/TestPage.h, which
// keeps the life cycle) with this program's store step and the values its
// pages share. A page derives from CalibrationPage and gives only what is
// its own.
//
// Writing a calibration page:
//   1. Its descriptor: its row of the page table (pagefunc/PageDispatch.cpp):
//      number, window, tree caption and key, the set-up's location (load
//      text) and the store step's (save text).
//   2. Its form: a Designer form (pages/frmName.ui) with the shared controls
//      named as the test page names them: txtInstructions, cmdNext,
//      cmdPrevious (cmdLoop where the page has a repeat step; a page of one
//      instruction or none has no stepper), fraInside (hidden at design),
//      and on a page that keys the transmitter lblProgBar and its bar
//      (hidden at design). Sliders, their value labels and adjust pairs are
//      the page's own controls.
//   3. Its class: the constructor passes its staticMetaObject and its
//      CalibrationPageTraits (timer and bar names) to the base, sets the
//      form up, then calls BindFrame(), declares its sliders (AdjustPair,
//      OnUserMove) and its plain value fields through the field kit
//      (BindFields: a field's focus keeps its text in g_OldText; a refused
//      check puts the text back and keeps the focus).
//   4. Its hooks: InstructionTexts (English, passed through NLSFmt at
//      opening), InstructionControls (what a step enables), OpenControls
//      (the load's own step), Precondition, SetUpCommands (sent one at a
//      time, each after the prompt of the one before: Send, SendAll),
//      LoadStoredValues, RevertControls, and CollectWrites: the store step
//      computes every value into a CalibrationWrites, each checked as it is
//      added, and the base writes them all in one transaction or none;
//      StoredCaptions names each stored value by its caption on the page
//      (its labels, frame or option), which a refusal shows.
//   5. Its registration: KV_PAGE(frmName) after the class. Calibrate-all
//      shows every registered page of its sequence.
// A page whose set-up differs from the skeleton (two flavours, a check while
// loading) overrides RunTestSetUp and builds it from the same steps:
// BeginSetUp, PrepareRadio, Send/SendAll, StartTxLimit, FinishSetUp.

#include "pagefunc/PageDispatch.h"

#include "common/FieldKit.h"
#include "common/TestPage.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vesko {

// The values a store step writes. Each is checked as it is added against
// what its field of the calibration item can hold (a fraction rounds half
// to even): the first value that does not fit is kept as the refusal, and
// a store step with a refusal writes nothing. Write() stores them all in
// one transaction of the working database; a write that fails rolls every
// one back.
class CalibrationWrites {
public:
    // Names a value's key as the page shows it, for the refusal; without it
    // the refusal names the key.
    using Caption = std::function<QString(const QString& key)>;
    CalibrationWrites() = default;
    explicit CalibrationWrites(Caption caption)
        : m_caption(std::move(caption))
    {
    }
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
    Caption m_caption;
    QString m_refusal;
    bool m_marks = true;
};

// What the technician sees on the page for a stored value: the keys named
// `key`, or numbered after it (the number stands for %n in the control
// names), are captioned by the texts of the controls, in order, joined by a
// space (a label's text, a frame's title, an option's caption; a control the
// page lacks or one without text adds nothing).
struct StoredCaption {
    const char* key;
    std::vector<const char*> controls;
};

// What a page's test has of its own beside its descriptor (its row of the
// page table: number, window, the set-up's location as the load text and
// the store step's as the save text): its timers' and bar's names.
using CalibrationPageTraits = app::TestPageTraits;

// The test page of this program (common/TestPage.h) with the program's
// store step: the page's values go into the calibration items, each checked
// as it is collected, all written in one transaction or none.
class CalibrationPage : public app::TestPage {
    Q_OBJECT
public:
    // The page of the class (the derived page passes its staticMetaObject).
    CalibrationPage(const QMetaObject& pageClass, const CalibrationPageTraits& traits);
    ~CalibrationPage() override;

    // The transmit-time limit's setting.
    static bool TxLimitOn();

protected:
    // The store step's values; false refuses them (the page stays open
    // while the refusal holds g_FormValid False).
    virtual bool CollectWrites(CalibrationWrites& writes) = 0;
    // After the values were written.
    virtual void Stored() {}
    // The captions of the values the store step writes, first match first
    // (a refusal names a value the table lacks by its key).
    virtual const std::vector<StoredCaption>& StoredCaptions() const;
    // Whether a refusal of the store step offers to leave the page without
    // storing: a page whose values come from the radio alone (no entry of
    // the engineer's brings them into range) would otherwise hold him.
    virtual bool MayLeaveRefusedValues() const { return false; }
    // The caption of a stored value's key on the page (StoredCaptions).
    QString CaptionOf(const QString& key) const;
    StoreResult StoreValues() override;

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
    // The message box's information icon; Yes and No buttons with it.
    static constexpr int kInformationIcon = 64;
    static constexpr int kYesNoInformation = 68;
};

// The program's side of the test pages' life cycle: the radio's test mode
// (link/TestSetup), its commands (link/CommsFunc), the frame's busy state
// and status bar, the Tx Test Switch entry and the default page.
app::TestPageHooks VeskoTestPageHooks();
// Gives the suite's dispatcher the program's page table
// (pagefunc/PageDispatch) and the test pages their hooks. The pages have
// them from the start, as they register their windows (KV_PAGE) before
// main; installing the program's context installs them again.
void InstallVeskoPages();

} // namespace vesko
