#pragma once
// What the radio link windows of the programming programs share: the grid
// of captioned value panels, the one-shot timer that starts a run once the
// window is up, and the radio interrogation window, which reads the
// attached radio's identity, band and serial numbers and shows them. What
// differs between the programs (the order of the rows, how OK waits for the
// result, the program's texts, traps, frame window, translator, time-out
// timer and pause) is a parameter; the interrogation itself is each
// program's.

#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QString>
#include <QStringList>

#include "common/DataFileRead.h"
#include "common/RecordLines.h"

#include <cstdint>
#include <functional>
#include <vector>

class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace app {

class ProgLink;

// One row of a link window: the caption and the value panel it makes.
struct CaptionRow {
    const char* caption;
    QLabel** value;
    const char* name;
};
// The rows on owner, top to bottom: a caption, then a sunken value panel of
// at least minimumWidth named as given.
QGridLayout* CaptionGrid(QWidget* owner, const std::vector<CaptionRow>& rows, int minimumWidth);

// A single-shot timer of 10 ms named timCallReadWriteRadio that calls tick
// (inside the program's trap) when it fires.
void SetUpRunTimer(QTimer& timer, QObject* owner, std::function<void()> tick);

// The radio link window of a read or programming run: the captioned panels
// of the radio's identity, the progress bar, the status bar and the
// one-shot timer that starts the run once the window has loaded. The rows,
// the program's trap around the timer's tick and the run are the program's.
class RadioLinkWindow : public QWidget {
    Q_OBJECT
public:
    explicit RadioLinkWindow(QWidget* parent = nullptr);
    ~RadioLinkWindow() override;

    // Stops the timer and runs the run.
    void timCallReadWriteRadio_Timer();

    // The radio's item list of a read, two characters an item.
    const QString& ItemList() const { return m_itemList; }

    QLabel* lblModel = nullptr;
    QLabel* lblProductCode = nullptr;
    QProgressBar* RadioProgBar = nullptr;
    QStatusBar* staBarReadWrite = nullptr;
    QTimer timCallReadWriteRadio;

protected:
    virtual void run() = 0;
    // The window's controls: the rows (CaptionGrid), the bar and the status
    // bar; the timer's tick runs inside trap.
    void buildWindow(const std::vector<CaptionRow>& rows, int minimumWidth,
                     const std::function<void(const std::function<void()>& tick)>& trap);
    // The start once the window has loaded: the run's end flags (stop
    // flag, finished) cleared, the frame's icon, the window's
    // texts translated, the title of the run (operation 1 "Reading Radio",
    // else "Programming Radio") and the timer started.
    void startRun();
    // One step of the bar, back to its minimum when it reaches its maximum.
    void advanceProgress();
    // The bar from 0 for as many steps (at least one).
    void restartProgress(qsizetype steps);
    // After a line of a programming run, written or not: the bar steps (up
    // to its maximum) and the events run.
    void lineWritten();

    QString m_itemList;
};

// The opening of a read or programming run once the port is open, as the
// programming programs take it: the radio put into programming mode (link
// phase 2, then 1), its item 0 and band item read and decoded, and, before
// programming (operation 2 of the program context), the radio's band held
// against the configuration's. The program's link, decoding, status line
// and message box are parameters.
struct RunOpening {
    // Shows a status text of the link window (translated here).
    std::function<void(const QString& text)> status;
    std::function<void()> putIntoProgMode;
    std::function<QString(const QString& itemNumber)> readItem;
    // Reads item 0 and the band item whole by their shapes, in place of
    // readItem (may be unset): the item's data, or false when the radio's
    // reply was not the item's (the run is refused, the program having
    // said why) or the link's stop flag ended the read.
    std::function<bool(const QString& itemNumber, QString& data)> readWholeItem;
    std::function<bool(const QString& itemZero)> processItemZero;
    // After item 0 was decoded (may be unset).
    std::function<void()> itemZeroDecoded;
    // The number of the band item (asked once item 0 was decoded).
    std::function<QString()> bandItemNumber;
    std::function<bool(const QString& bandItem, QString& productCode, int16_t& bandIndex)> processBand;
    // The radio's band code as the refusal names it, from its band item.
    std::function<QString(const QString& bandItem)> bandText;
    // The program's message box (prompt, style), answering by its number.
    std::function<int(const QString& text, int style)> msgBox;
};

struct OpenedRun {
    // Opened: every step went; TimedOut: the link's stop flag ended a step;
    // Refused: the radio or the user refused the run (its message shown).
    enum class End { Opened, TimedOut, Refused };
    End end = End::TimedOut;
    // The last error as entering programming mode left it: the radio's
    // answer to "#" (empty, "{X31}", "{X32}" ...).
    QString entryReply;
    QString itemZero;
    QString bandItem;
    // The product code and band index the band item gives.
    QString productCode;
    int16_t bandIndex = 0;
    // The refusal's text when the factory-mode question whether to program
    // a radio of another band was not answered Yes.
    QString declinedRefusal;
};

OpenedRun OpenRadioRun(const RunOpening& steps);

// A read or programming run of the three programs as named steps: the port
// and the radio image made ready (open), the radio put into programming mode
// and its identity read (identify), what its answer and identity allow
// (admit), then by the program context's operation every item read into the
// image (read, operation 1) or every record programmed (program, else), and
// the radio released after the last one (close). Each step says how the run
// goes on; the first that does not give Next ends it, and so does the last
// one (Done). The program's end then closes the run as it went (the flags
// an automation client and the frame read, the radio released, what the run
// took from the radio given back), and its way is the result. The steps and
// that end run inside the program's failure trap, which reports a failure
// and gives Failed (or passes it on, in a debug run: the run then has no
// end); a way the trap gives (also one it takes from a failure of its own
// kind) is ended outside it.
enum class RunStep {
    Next,    // the step went: the next one runs
    Done,    // the run went to its end
    Refused, // the radio, the data or the user refused the run (its message shown)
    Stopped, // the link ended the run (a time-out, a lost port, an error reply shown)
    Failed,  // a failure inside a step, reported by the trap
};
struct RadioRunSteps {
    // Each may be unset (nothing to do).
    std::function<RunStep()> open;
    std::function<RunStep()> identify;
    std::function<RunStep()> admit;
    std::function<RunStep()> read;
    std::function<RunStep()> program;
    std::function<RunStep()> close;
    // The program's trap around the steps (unset: none).
    std::function<RunStep(const std::function<RunStep()>& steps)> trap;
    // The program's end of the run (unset: none).
    std::function<void(RunStep how)> end;
};
RunStep RunRadioSteps(const RadioRunSteps& steps);

// A read takes over the radio's product code, band index, band and
// compliance code (into the program context).
void TakeRadioBand(const OpenedRun& run);

// What the radio's answer to "#" (the reply on entering programming mode)
// leaves of an opened run. Go: no reply, "{X32}" (a corrupt database) before
// programming, or "{X31}" (a model configuration error) and the user goes
// on; Leave: "{X32}" on a read, or "{X31}" and the user does not go on (the
// message shown); Error: any other reply, which the program reports and which
// stops the run.
enum class EntryVerdict { Go, Leave, Error };
struct EntryReplyTexts {
    // The question after "{X31}" whether to go on, reading and programming.
    QString modelErrorReading;
    QString modelErrorProgramming;
    // Shown outside factory mode in place of the reading question; empty:
    // the question is asked also then.
    QString modelErrorReadRefusal;
};
// The kind of run (reading: operation 1) and factory mode are the program
// context's; msgBox is the program's message box (prompt, style).
EntryVerdict WeighEntryReply(const QString& reply, const EntryReplyTexts& texts,
                             const std::function<int(const QString& text, int style)>& msgBox);

// A record line without the new-format flag (a lower-case "f" before it).
QString StripNewFormatFlag(QString& recordLine);

// The record lines of a radio image as its file holds them: the lines after
// the header (from "***" to "---") when the image has one.
QStringList ImageRecordLines(const QStringList& lines);
// The record lines of the radio image in the file at path, its lines read
// as Latin-1 without their line ends. A file that cannot be opened is the
// failure "File not found".
QStringList ImageFileRecordLines(const QString& path);

// The writing of a radio image's record lines to a radio in programming
// mode, as the programming programs take it: "b", each line the radio takes
// as "w", the line (without its new-format flag) and CR, each answered by the
// prompt, then "e". The command of the next line is made while the radio
// takes a record. The program's link, its rule for the lines it writes and
// its progress are parameters; the link's stop flag (of the program context)
// ends the writing wherever it is raised.
struct RecordWriting {
    // Whether the radio takes the line (stripped of its new-format flag, not
    // empty and not an empty item).
    std::function<bool(const QString& line)> writes;
    // Sends a command; record: a record line (the input is flushed first).
    std::function<void(const QString& command, bool record)> send;
    // Waits for the prompt; record: after a record line.
    std::function<void(bool record)> awaitPrompt;
    // After every line, written or not: the bar steps and the events run.
    std::function<void()> lineDone;
};
// True when every line went and the radio answered "e"; False when the
// stop flag ended the writing.
bool WriteRecordLines(const QStringList& records, const RecordWriting& writing);

// The read of one item of a run into the radio image, as the programming
// programs take it: the input flushed, "r", the item number and CR, then the
// item's record lines character by character (RecordAssembler) up to its
// prompt, each line handed to record as the radio sent it, checksum
// included. A missing line end is passed over quietly (it costs the
// time-out); a time-out anywhere else, a line that is not whole or fails its
// checksum ("{C02}", processed as the radio's reply), or an error reply in
// place of a line (collected and processed) ends the read with False and the
// link's stop flag set; nothing of a partial item is taken. A failure of the
// port gives False with the stop flag as the link left it. Window events run
// before every line.
bool ReadItemRecords(ProgLink& link, const QString& itemNumber, const std::function<void(const QString& line)>& record);

// The item numbers (two hex digits) of required that the radio's item list
// (two characters an item) does not name.
QStringList ItemsMissingFromList(const QString& itemList, const std::vector<int16_t>& required);
// Whether the radio's item list names every item a radio of its model and
// database version holds (required: the items a programming run writes to
// it). Otherwise nothing may be read: a list without any of them but the
// radio's own (radioItems, such as the band item, which a calibrated radio
// holds before it is programmed) is a radio without a configuration ("The
// radio holds no configuration to read..."), else the missing items are
// named, through the program's critical box. The caller then fails the run
// (the radio still in programming mode, to be released).
bool ItemListHoldsConfiguration(const QString& itemList, const std::vector<int16_t>& required,
                                const std::vector<int16_t>& radioItems, const std::function<void(const QString&)>& critical);
// What a radio's reply to "r" and an item number must be to be taken for
// that item, as a data file's lines of the item must be: every line of the
// item asked (item), its record counters in order from 00 (counter: how
// they run) with no line repeated or left out, every line but the last
// one of 32 data bytes (so that no line comes after a short one), and the
// byte total the item's: at least fixedSize (0: an item that may be
// empty), whole records of recordSize when that is given. whole, when
// given, judges the data (hex) of a reply whose lines passed.
struct ItemReplyShape {
    int item = 0;
    RecordCounter counter = kCounterTo7F;
    int32_t fixedSize = 0;
    int32_t recordSize = 0;
    std::function<bool(const QString& data)> whole;
};
// Whether the lines (as the radio sent them, checksums included) are the
// reply the shape asks for.
bool ItemReplyWhole(const QStringList& lines, const ItemReplyShape& shape);

// The shape of the reply to the item by the program's table of its items'
// shapes (rules): its lines as above, and its data exactly the item
// (ItemGivenWhole) as InitialiseItem sets it up at the version in force;
// an item of no bytes only when it is neither of one record nor a table a
// configuration holds a record of. An item without a row of the table is judged by its lines and,
// when held, its fixed size (fixedSize).
ItemReplyShape ItemReplyShapeOf(int16_t item, RecordCounter counter, bool held, int32_t fixedSize,
                                const std::vector<WholeItemRule>& rules);

// The read of an item that the radio listed (ReadItemRecords): a reply that
// is not the item's whole reply (ItemReplyWhole: another item's record, a
// line repeated, swapped, missing or added, a byte total not the item's) is
// asked for once more, and then fails the read with "Error reading Item
// NN." in the program's critical box (the stop flag as the link left it:
// clear when the radio answered, the radio to be released). Each line goes
// to arrived as it comes (the run's progress: its work overlaps the wire,
// the radio sending the next line meanwhile; a reply asked for again counts
// again), and the lines go to record only once the item is whole.
bool ReadListedItem(ProgLink& link, const QString& itemNumber, const ItemReplyShape& shape,
                    const std::function<void(const QString& line)>& arrived,
                    const std::function<void(const QString& line)>& record,
                    const std::function<void(const QString&)>& critical);

// The warning after a read whose radio did not give some of the items a
// configuration holds (their numbers, in order), translated: they have
// their default values. Empty when none is missing.
QString ItemsNotGivenText(const QList<int16_t>& items);

// The product code as the interrogation shows it: "KV" and the model number
// while the program's product code is valid, else the radio's code with a
// dash after its third character and the band letter ("I" for band H6).
QString InterrogationProductCode(bool productCodeValid, const QString& modelNumber, const QString& productCode);

// What an interrogation found, as the window shows it.
struct InterrogatedRadio {
    QString modelNumber;     // "4720"
    QString band;            // the band's description
    QString type;            // "Conventional", "Trunked" (translated)
    QString productCode;
    bool productCodeValid = false;
    QString softwareVersion; // the firmware version as the program shows it
    QString radioVersion;    // the hardware identifier
    QString databaseVersion; // shown as DatabaseVersionDisplay gives it
    QString radioSerialNumber;
    QString cbSerialNumber;
};

// The model number, band description and firmware version as the window
// shows them, from the model id, band index and firmware version.
void ShowableIdentity(InterrogatedRadio& radio, int32_t modelId, int32_t bandIndex, const QString& firmwareVersion);

// The window's fields from a program's identity of the radio (with the
// fields of the same names), its type as shown and whether the program's
// product code is valid.
template <class Identity>
InterrogatedRadio Interrogated(const Identity& id, const QString& type, bool productCodeValid)
{
    InterrogatedRadio radio;
    ShowableIdentity(radio, id.modelId, id.bandIndex, id.firmwareVersion);
    radio.type = type;
    radio.productCode = id.productCode;
    radio.productCodeValid = productCodeValid;
    radio.radioVersion = id.radioVersion;
    radio.databaseVersion = id.databaseVersion;
    radio.radioSerialNumber = id.radioSerialNumber;
    radio.cbSerialNumber = id.cbSerialNumber;
    return radio;
}

class InterrogationWindow : public QDialog {
    Q_OBJECT
public:
    enum class Field { Model, ProductCode, Band, Software, Hardware, Database, Type, RadioSerial, BoardSerial };
    struct Program {
        // The rows from the top.
        std::vector<Field> order{};
        // While the radio is asked: OK hidden (else disabled).
        bool hideOkWhileAsking = false;
        // The frame window (icon and centring), or null; its translator of
        // window texts. Unset: the program's frame (ProgramFrame::Current())
        // and the program context's dictionary.
        std::function<QWidget*()> frameWindow{};
        std::function<void(QWidget* window)> translateWindow{};
        // The time-out timer of the link, stopped when the window closes,
        // and the half-second pause with events before it does.
        std::function<void()> stopTimer{};
        std::function<void()> pause{};
        // The program's translation of its English texts; unset: the
        // programming programs' NLSFmt (common/NLS).
        std::function<QString(const QString& text)> translate{};
        // The program's link, its way of leaving programming mode ("^") and
        // its reporter of the failure being handled (its DisplayError).
        std::function<ProgLink&()> link{};
        std::function<void()> exitProgMode{};
        std::function<void(const QString& location)> displayError{};
        // The program's trap of a window event (OK clicked, the window
        // shown): a failure is reported with the location.
        std::function<void(const QString& location, const std::function<void()>& handler)> trapEvent{};
        // Whether a failure of the unloading passes on in a debug run.
        std::function<bool()> unloadPassesThrough{};
        // After a failure of the activation: True, the radio is released
        // and the window closes; False, the window stays with OK waiting.
        bool closeOnFailedActivation = false;
        // On unloading: True, "^" only while the radio is in programming
        // mode since askRadio; False, "^" whenever the port is open.
        bool releaseOnlyInProgrammingMode = false;
    };

    InterrogationWindow(Program program, QWidget* parent);
    ~InterrogationWindow() override;

    // The window's load: the stop flag cleared.
    void Form_Load();
    // The activation in its trap ("frmRadioInterrogation_Activate"): a
    // failure is reported and leaves the window as closeOnFailedActivation
    // says.
    void Form_Activate();
    // "Status: " and the text in the status panel.
    void ShowStatus(const QString& text);
    // Ends a failed interrogation: the status, the timer stopped, the pause,
    // and the window closes itself.
    void CloseInterrogation();
    void cmdOK_Click();
    // Releases the radio and the port, once.
    void Form_Unload();

    // The status panel's text.
    QString StatusText() const;
    // True once the interrogation has run (successfully or not).
    bool Activated() const { return m_activated; }

    QPushButton* cmdOK = nullptr;
    QProgressBar* prgReadRadio = nullptr;
    QStatusBar* sbRadioInterrogation = nullptr;
    QLabel* lblModel = nullptr;
    QLabel* lblProductCode = nullptr;
    QLabel* lblBand = nullptr;
    QLabel* lblRadioSWVersion = nullptr;
    QLabel* lblRadioHardwareVersion = nullptr;
    QLabel* lblRadioDBVersion = nullptr;
    QLabel* lblType = nullptr;
    QLabel* lblRSN = nullptr;
    QLabel* lblCBSN = nullptr;

public slots:
    // Every way of closing unloads the window first.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    // The program's interrogation: True with what it found, False when it
    // failed (the window then closes itself).
    virtual bool interrogate(InterrogatedRadio& radio) = 0;

    // The activation, once: the window set up as beginActivation says, the
    // interrogation, and its result shown or the window closed. Failures
    // are left to the program's trap.
    void activate();
    // The start of the activation: False when it has run already; else the
    // window takes the frame's icon and centre, its texts are translated,
    // OK waits, the title is "Radio Interrogation" and the progress bar
    // hidden.
    bool beginActivation();
    // The asking of the radio over the program's link, as the programming
    // programs take it: the port opened, the radio put into programming mode
    // (link phase 2, then 1), item 0 and the band item read and decoded, then
    // the radio's serial number and the control board's (the second not
    // asked after a time-out of the first; a serial number not read stays
    // as it was). A step that fails or times out leaves programming mode and
    // gives False; True leaves the radio in programming mode and the port
    // open. What the program decodes, and the item numbers by the identity
    // item 0 gave, are parameters.
    enum class AskedItem { Band, RadioSerial, BoardSerial };
    struct Asking {
        std::function<bool(const QString& itemZero)> decodeItemZero;
        std::function<QString(AskedItem item)> itemNumber;
        std::function<bool(const QString& band)> decodeBand;
        std::function<void(const QString& reply)> radioSerial;
        std::function<void(const QString& reply)> boardSerial;
    };
    bool askRadio(const Asking& asking);
    // The result in the panels, OK back and "Radio interrogated successfully.".
    void showRadio(const InterrogatedRadio& radio);

private:
    Program m_program;
    QLabel* m_statusPanel = nullptr;
    bool m_activated = false;
    bool m_activateQueued = false;
    // Whether the radio is in programming mode since askRadio put it there
    // (False again once the radio was released).
    bool m_inProgrammingMode = false;
    bool m_unloaded = false;
};

} // namespace app
