#pragma once
// The programming-mode serial link of the programming programs: opening the
// port, entering and leaving programming mode, collecting single characters,
// awaited prompts and replies under the program's 4000 ms time-out timer, and
// the radio's error replies. The link reports through the program's flags
// (the stop flag, the last error, the reporting switch and the phase) rather
// than through results, except where a result is named. Input is polled;
// every wait lets window events run. What differs between the programs (the
// reply table and its texts, the title of the error box, the flags, the
// serial control and the timer) is a parameter.

#include "platform/Serial.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace app {

// Whether an error text is line noise that the link took for the radio's
// error reply: text from "{" on that is not "{", a code of capital letters
// and digits, "}". The user and an automation client are told the
// program's damaged-record message ("{C02}") in its place, never the bytes.
bool DamagedErrorReply(const QString& lastError);

// The reply of the radio to "r" or "l", taken one character at a time as it
// arrives: the data parts of its lines joined (StripRecord or
// StripItemListRecord), up to the prompt; what follows the last CR is
// dropped. A record line that is not intact makes the reply corrupt, and so
// does a list line whose count is not hex or that holds fewer item numbers
// (hex digits) than its count.
// How a program takes the data part out of a record line and out of an
// item-list line (its StripRecord and StripItemListRecord).
using LineStripper = QString (*)(QString& line);

// The data part of a record line (characters 7 on, as many bytes as its
// length field says) and of an item-list line (characters 5 on, two
// characters skipped, then the count), for a program without strippers of
// its own. A length field that is not two hex digits reads 0.
QString StripRecordData(QString& recordLine);
QString StripItemListData(QString& listLine);

class RadioReplyParser {
public:
    enum class State { Collecting, Complete, Corrupt };
    // checkLines false: record and list lines are taken as they come, never
    // corrupt; a record line of another form (not hex digits, or not as
    // long as its length field says) gives no data, its reader judging the
    // lines (Lines()).
    explicit RadioReplyParser(bool list, LineStripper stripRecord = StripRecordData,
                              LineStripper stripList = StripItemListData, bool checkLines = true)
        : m_list(list)
        , m_checkLines(checkLines)
        , m_stripRecord(stripRecord)
        , m_stripList(stripList)
    {
    }
    State Add(QChar c);
    State CurrentState() const { return m_state; }
    const QString& Data() const { return m_data; }
    // The lines taken so far, as they came (without their CRs).
    const QStringList& Lines() const { return m_lines; }

private:
    bool m_list;
    bool m_checkLines;
    LineStripper m_stripRecord;
    LineStripper m_stripList;
    State m_state = State::Collecting;
    QString m_line;
    QString m_data;
    QStringList m_lines;
};

// The record lines of one item as a read collects them character by
// character (the trunked read): per line the item, counter and length
// fields, as many data bytes as the length says and the checksum; then
// whatever comes up to the line's CR; then ">" ends the item, "{" at the
// start of a line is an error reply in place of a record, and a hex digit
// starts the next line. A CR where the line's fields are due ends a line
// cut short (CutShort: Line() holds what came of it); any other character
// there (noise, the prompt) makes the line corrupt.
class RecordAssembler {
public:
    enum class Step {
        Collecting,  // more characters are needed
        LineEnd,     // the line is whole; its CR is awaited
        RecordDone,  // the line has ended: Line() holds it, checksum included
        ItemDone,    // the item's prompt
        BadChecksum, // the line's checksum does not fit its bytes (Line() holds it)
        Corrupt,     // a character that is no hex digit inside the line's fields
        ErrorReply,  // "{" in place of a record line
        CutShort,    // a CR before the line's fields were whole (Line() holds them)
    };
    Step Add(QChar c);
    // The line end did not come: the line counts as ended (RecordDone).
    Step SkipLineEnd();
    bool AwaitingLineEnd() const { return m_phase == Phase::LineEnd; }
    const QString& Line() const { return m_line; }

private:
    enum class Phase { LineStart, Fields, LineEnd, Between };
    Phase m_phase = Phase::LineStart;
    QString m_line;
    int m_needed = 0;
};

// What a character wait came to: the character, an error reply (its text in
// the last error, already processed), or nothing (time-out, the program
// closing, too much other input, an error reply that never closed).
enum class CharWait { Arrived, ErrorReply, Failed };

// The program's flags the link reports through. Phase: 2 while the radio is
// put into programming mode, 1 once it is in it; error replies are shown
// (and, where the program says so, end the exchange) only in phase 1.
// debugMode and shuttingDown may be null (never set).
struct ProgLinkFlags {
    bool* commTimeout = nullptr;
    QString* lastError = nullptr;
    bool* reportCommErrors = nullptr;
    int32_t* phase = nullptr;
    const bool* debugMode = nullptr;
    const int16_t* commPort = nullptr;
    // While set, a character wait gives up at once.
    const bool* shuttingDown = nullptr;
};

// The flags of the program context (common/ProgramState.h); with
// giveUpWhileClosing a character wait also gives up while the program ends.
ProgLinkFlags ProgramLinkFlags(bool giveUpWhileClosing);

struct ProgLinkParameters {
    // The error replies the program knows and the English message of each.
    std::vector<std::pair<QString, QString>> errorReplies;
    // The English message of a reply the table does not hold ("%0:s" the
    // reply); empty: such a reply is not shown.
    QString unknownReply;
    // Whether an error reply shown in phase 1 ends the exchange (the stop
    // flag); otherwise the caller judges the last error itself.
    bool errorReplyStops = true;
    // The English title of the error-reply box.
    QString errorTitle;
    // Shown when a wait ends without having read anything ("%0:s" the
    // expected character, "%1:s" the place); empty: nothing is shown.
    QString noCharacterReceived;
    // Whether a failing read of GetCharFromComms is reported
    // ("GetCharFromComms"); otherwise it counts as nothing read.
    bool reportCharReadFailures = false;
    // A character wait gives up after this many changes of the character
    // read without the expected one; the expected character is compared
    // exactly or without regard to case.
    int changeLimit = 10000;
    bool caseInsensitive = false;
    // Whether the stop flag is cleared before the first "^" of a mode entry
    // (otherwise a flag still set makes the quiet first try fail at once).
    bool clearTimeoutOnEntry = true;
    // How the rest of an error reply is collected: under the time-out timer
    // with window events running, or (false) without letting events run up
    // to the deadline of timeoutMs, where the timer's tick runs.
    bool errorReplyWithEvents = true;
    int timeoutMs = 4000;
    std::function<void()> timeoutTick;
    // The program's strippers of reply lines.
    LineStripper stripRecord = StripRecordData;
    LineStripper stripList = StripItemListData;
    // The serial control and the time-out timer of the program.
    std::function<plat::MSComm&()> port;
    std::function<void()> startTimer;
    std::function<void()> stopTimer;
    // Whether the time-out timer runs (a wait for the radio is under way).
    // A box the link shows stops it while it is open, and starts it again
    // after when it ran: the radio has answered, and the technician's time
    // reading the box is no silence of the radio. Unset: the timer is only
    // stopped.
    std::function<bool()> timerActive;
    // The program's reporter of the failure being handled (its DisplayError).
    std::function<void(const QString& location)> displayError;
    // The program's text layer: the translation with its placeholders filled
    // and the message box (style numbers as for a plain box; an empty title
    // is the program's). Unset: the programming programs' (common/NLS).
    std::function<QString(const QString& text, const QStringList& args)> format;
    std::function<void(const QString& text, int style, const QString& title)> messageBox;
};

// The error replies the programs know, each with the program's English
// message, the messages in the order "{C01}" to "{C10}", "{X31}", "{X32}",
// "{X33}".
std::vector<std::pair<QString, QString>> RadioErrorReplies(const QStringList& messages);

// The parts of a program's link that are its own objects: the serial
// control, the start and stop of its time-out timer and its reporter of the
// failure being handled (its DisplayError).
struct ProgLinkControls {
    plat::MSComm& (*port)();
    void (*startTimer)();
    void (*stopTimer)();
    void (*displayError)(const QString& location);
};

class ProgLink;
// A program's link for the life of its process: the parameters with its
// controls, over the flags of the program context (a character wait does
// not give up while the program ends).
ProgLink* NewProgramLink(ProgLinkParameters parameters, const ProgLinkControls& controls);

class ProgLink {
public:
    ProgLink(ProgLinkFlags flags, ProgLinkParameters parameters);

    plat::MSComm& Port() const { return m_p.port(); }

    // Opens the port of the program's port number (closing it first when
    // open) and discards what it has received. A port that cannot be opened
    // is reported ("InitComms Func") and sets the stop flag.
    void InitComms();
    // "^" until the radio answers "v" (two tries, the first one quiet), then
    // "#" until ">". An error reply to "#" is kept in the last error (phase 2).
    void PutIntoProgMode();
    // The same entry with another mode character and its prompt ("%" and
    // "-" for test mode); a trapped failure is reported with the location.
    CharWait PutIntoMode(const QString& modeCharacter, const QString& prompt, const char* location);
    // Sends "^" when the port is open; waits for nothing, the port stays open.
    void ExitProgMode();
    // The next received character, or empty text after a time-out and once
    // the program is asked to end from outside (plat::TerminationRequested).
    QString GetCharFromComms();
    // Waits for the expected character. False after a time-out, once the
    // program is asked to end from outside, or when the
    // radio kept sending other characters (more than 10000 changes). An error
    // reply ends the wait with True, the outcome in the flags; with
    // x32Fatal, "{X32}" sets the stop flag in either phase.
    bool WaitForChar(const QString& expected, bool x32Fatal = false);
    // The same wait with its three outcomes; an error reply is collected up
    // to the prompt given (">" in programming mode, "-" in test mode).
    CharWait WaitForCharOutcome(const QString& expected, bool x32Fatal = false,
                                const QString& prompt = QStringLiteral(">"));
    // Collects an error reply (after its "{") into the last error, without CR
    // and prompt: "{C02}". It ends at the given prompt or at ">" (a radio
    // that refuses the entry into test mode answers as in programming mode).
    // False when it ended without a prompt (time-out or deadline).
    bool GetErrorMessage(const QString& prompt = QStringLiteral(">"));
    // Shows the error reply held in the last error while in phase 1 and makes
    // it end the exchange (stop flag). A reply outside the table is shown
    // with its code. Nothing in phase 2.
    void ProcessErrorMessage();
    // The English message of an error reply; empty for one the table lacks.
    QString RadioErrorText(const QString& reply) const;
    // Collects a reply of record lines (mode empty) or list lines (mode
    // "List") up to the prompt and returns the data parts joined. Empty text
    // after a time-out, and after an error reply, which is processed as
    // above. A record line that fails its checksum, or a list line that is
    // not whole, ends the exchange as the radio's "{C02}" would.
    QString ReadRadioReply(const QString& mode);
    // Sends "r", the item number and CR and collects the record reply.
    QString ReadItem(const QString& itemNumber);
    // Sends "l" and CR and collects the list reply: the radio's item list,
    // two characters an item.
    QString ReadItemList();
    // Sends "r", the item number and CR and collects the record reply, once
    // more when the first reply is empty without a time-out.
    QString ReadItemWithRetry(const QString& itemNumber);
    // The record reply of one item read without letting window events run:
    // the data parts of its lines (line checksums not checked) up to the
    // prompt, ending at the deadline of timeoutMs. False when no prompt came
    // (also when the port closed first; the data then empty); empty data
    // after a time-out. An error reply in place of the lines ("{C04}") is
    // kept in the last error and processed as above; errorReply tells of
    // it, the data then empty. lines, when given, receives the reply's
    // lines as they came (without their CRs).
    bool ReadItemWithoutEvents(QString& data, bool* errorReply = nullptr, QStringList* lines = nullptr);

private:
    void idleForInput();
    void reportFailure(const char* location);
    QString format(const QString& text, const QStringList& args = {}) const;
    void messageBox(const QString& text, int style, const QString& title = {}) const;
    CharWait waitFor(const QString& expected, bool x32Fatal, const QString& prompt, bool& errorReply);
    bool flagSet(const bool* flag) const { return flag && *flag; }

    ProgLinkFlags m_f;
    ProgLinkParameters m_p;
};

} // namespace app
