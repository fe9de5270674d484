#pragma once
// The calibration program's serial link with the radio: the port and its two
// time-out timers, the character waits, the entries into programming mode
// ("^", "#", prompt ">") and test mode ("^", "%", prompt "-"), the test-command
// exchange, the reading of one item in programming mode, the radio's error
// replies and the identification of the radio in test mode. The link reports
// through the program-wide flags (g_CommTimeout, g_TestModeTimeout,
// g_LastError) besides its results. Every wait ends at its deadline.

#include "common/RadioLink.h"
#include "platform/Serial.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace app {
class ProgLink;
}

namespace vesko {

// The programming-mode part of the link: the suite's (common/ProgLink) with
// this program's reply table, texts, flags and waits.
app::ProgLink& Link();

// The time of timCommError, the wait for one answer of the radio.
inline constexpr int kCommTimeoutMs = 4000;

// The serial control and its timers: timCommError 4000 ms (g_CommTimeout and,
// while g_ReportCommErrors is set, the port-not-responding message),
// timInTestMode 1000 ms (g_TestModeTimeout).
plat::MSComm& MSComm1();
app::LinkTimer& timCommError();
app::LinkTimer& timInTestMode();
void timCommError_Timer();
void timInTestMode_Timer();

// Opens the port g_CommPort (closing it first) and discards what it has
// received. A failure is reported (showErrors) and sets g_CommTimeout.
bool InitComms(bool showErrors);
void CloseCommPort();
// Reads and drops what has been received.
void FlushInputBuffer();
// Writes the text and CR; False after a failure (a closed port), reported.
bool SendString(const QString& text);

// Whether the read or program run under way is to stop: it failed
// (g_RadioRunFailed), the link timed out (g_CommTimeout), or the program was
// asked to end from outside, which fails the run as a refused one does (the
// radio is sent "^" to leave programming mode).
bool RunStopped();
// The next character equal to expected (any character when empty), "{" after
// an error reply (collected into g_LastError), or empty text after a
// time-out or a failed run.
QString GetChar(const QString& expected);
// Collects the rest of an error reply after its "{" into g_LastError, without
// CR and the closing prompt, and passes it to ProcessErrorMessage. It ends at
// the prompt of the mode (">" in programming mode, "-" in test mode) or at
// the 4000 ms deadline, reading without letting events run.
void GetErrorMessage(const QString& prompt = QStringLiteral(">"));
// The text of an error reply; empty for a reply without one ("{X32}").
QString RadioErrorText(const QString& reply);
// Shows the text of g_LastError titled "Radio reported error" while
// g_CommsPhase is 1.
void ProcessErrorMessage();

// "^" until "v" (the first try silent), then "#" until ">". The outcome is
// left in g_CommTimeout (no answer) and g_LastError (an error reply to "#").
void PutIntoProgMode();
// "^" until "v" (the first try silent), then "%" until "-". False without an
// answer and after an error reply to "%".
bool PutIntoTestMode();

// The prompt of a command without data. False (the message "Communication
// error." / "Please check connections.", g_CommTimeout set, pending output
// dropped; the port stays open) when it did not come; False silently when
// the port was closed meanwhile.
bool WaitForTestCommandPrompt();
// The reply text of a test command with data, CRs and leading prompts
// dropped; "ERROR" after a time-out or a port closed meanwhile, empty text
// when the port was closed before the call.
QString GetPolledData();
// A measurement's reply: GetPolledData, but a reply that is one of the
// radio's error codes ("{C01}" ...) is no reading and gives "ERROR" too.
QString GetPolledReading();
// The reply is one of the radio's error codes, "{C" and two digits and "}"
// (a trailing comma of the man-down form aside).
bool IsRadioErrorReply(const QString& reply);
// GetPolledData for the man-down sensor's two readings: the reply's first
// line break is kept as a comma between them (a reply that already holds a
// comma keeps it); a port closed while waiting is reported, and an error
// code is "ERROR" as in GetPolledReading.
QString GetManDownData();
// The raw reply up to and with its prompt (the diagnostics console).
QString GetDataFromComm();
// Is the radio already in test mode? A bare CR answered by "-" or by
// "{C01}" within 1000 ms.
bool FlushToPrompt();
// The data of all record lines of one item reply up to ">"; empty text (and
// the message "No prompt returned. [GetItem]") when no prompt came
// by the 4000 ms deadline, and after a time-out. An error reply in place of
// the item is shown as the radio's error (g_LastError holds it) and gives
// the empty text. prompted tells whether the item came whole, so that an
// empty item can be told from a missing or refused one. lines, when given,
// receives the reply's lines as they came.
QString GetItem(const QString& mode = {}, bool* prompted = nullptr, QStringList* lines = nullptr);
// True when the length field (characters 5-6) of the record line is "00".
bool CheckIsItemEmpty(const QString& recordLine);

// Identification in test mode: 160, 130, 133, 131, 161, 96, the product code
// stored in the working data once the radio is identified.
bool ProcessTestCommand130();
// The identification over the replies that ask gives to each command (the
// link's, or a test's): the program-wide identification taken from them.
// False at the first of 160, 130, 131, 161 and 96 answered "ERROR" (a
// time-out) or not at all (the port closed), and at the first command
// answered with an error reply of the radio ("{C02}", "{X31}", ...; "{C01}"
// to 160, 133 and 161 is the command unknown to the radio, which has its
// value), with the identification as it was before; an "ERROR" to 133
// fails its character check. command and
// reply, when given, receive the last command asked and its reply.
bool IdentifyFromReplies(const std::function<QString(const QString& command)>& ask, QString* command = nullptr,
                         QString* reply = nullptr);
// Test command 163 answered "1".
bool ValidCALDB();

// Collects a test-mode reply one character at a time, CRs dropped and a
// prompt before any text skipped; Add is True at the prompt that ends it.
// With breakAsComma the first CR is collected as a comma unless the text
// already holds one.
class PolledReplyReader {
public:
    explicit PolledReplyReader(bool breakAsComma = false)
        : m_breakAsComma(breakAsComma)
    {
    }
    bool Add(QChar c);
    const QString& Text() const { return m_text; }

private:
    QString m_text;
    bool m_breakAsComma = false;
};

// The readers behind GetPolledData and the identification: the reply text of
// a received test-mode stream (complete: its prompt came), and the unsigned
// serial number of a "131" reply (False when it is not hex).
QString PolledReplyFromText(const QString& stream, bool* complete = nullptr);
bool SerialFromReply(const QString& reply, QString& decimal);

} // namespace vesko
