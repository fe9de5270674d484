#pragma once
// The programming-mode serial link of the conventional program: opening the
// port, entering and leaving programming mode, collecting replies character
// by character under the 4000 ms time-out timer, and the error replies of the
// radio. The link reports through the program-wide flags (g_CommTimeout,
// g_LastError, g_ReportCommErrors, g_CommsPhase) rather than through results,
// except where a result is named. Input is polled; every wait lets window
// events run.

#include "common/HexText.h"
#include "common/ProgLink.h"
#include "common/RecordLines.h"

#include <QString>

#include <cstdint>

namespace mavek {

// The program's link (common/ProgLink.h) with its reply table and control.
app::ProgLink& Link();

// Opens the port g_CommPort (closing it first when open) and discards what it
// has received. A port that cannot be opened is reported and sets
// g_CommTimeout.
void InitComms();
// "^" until the radio answers "v" (two tries, the first one quiet), then "#"
// until ">". Error replies to "#" are kept in g_LastError (state 2).
void PutIntoProgMode();
// Sends "^" when the port is open; waits for nothing and leaves the port open.
void ExitProgMode();

// The next received character, or empty text after a time-out.
QString GetCharFromComms();
// Waits for the expected character. False after a time-out or when the radio
// kept sending other characters; an error reply ends the wait with True and
// the outcome in g_CommTimeout and g_LastError.
bool WaitForChar(const QString& expected);
// Collects an error reply (after its "{") into g_LastError, without CR and
// prompt: "{C02}".
void GetErrorMessage();
// Shows the error reply held in g_LastError while in programming mode
// (g_CommsPhase 1) and makes it end the exchange (g_CommTimeout). An error
// reply outside the table is shown with its code. Nothing in state 2.
void ProcessErrorMessage();
// The message the program shows for an error reply; empty for a reply that is
// not in the table.
QString RadioErrorText(const QString& reply);
// Collects a reply of record lines (mode empty) or list lines (mode "List")
// up to the prompt and returns the data parts joined. Empty text after a
// time-out, and after an error reply, which is processed as above. A record
// line that fails its checksum ends the exchange as the radio's "{C02}"
// would: "{C02} - Record corrupted." and g_CommTimeout.
QString ReadRadioReply(const QString& mode);
// "r", the item number and CR, and its record reply (asked once more when
// the first reply is empty without a time-out).
QString ReadItemWithRetry(const QString& itemNumber);

// True when a record line (item, counter, length, data and checksum, hex
// digits of either case, no CR) holds as many data bytes as its length field
// says and its checksum fits them.
using app::RecordLineIntact;

// The reply of the radio to "r" or "l", taken one character at a time
// (common/ProgLink.h), with this program's strippers.
class RadioReplyParser : public app::RadioReplyParser {
public:
    explicit RadioReplyParser(bool list);
};

// True when the record line's length field (characters 5-6) is "00".
bool CheckIsItemEmpty(const QString& recordLine);

// "Conventional" for the radio types 1 and 3, "Trunked" for 2 (translated),
// empty text otherwise.
QString ReturnRadioTypeString(int16_t radioType);

// One to eight hex digits (either case) as an unsigned 32-bit number; False
// for an empty text, a longer one or a character that is not a hex digit.
using app::HexToUnsigned32;

} // namespace mavek
