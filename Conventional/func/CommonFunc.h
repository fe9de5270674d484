#pragma once
// Shared procedures of the conventional program's pages and modules.

#include "common/HexText.h"
#include "common/ProgramState.h"
#include "common/Trap.h"
#include "platform/Error.h"

#include <QChar>
#include <QSet>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace plat::dao {
class Recordset;
}

namespace mavek {

// --- Error display and read-correction log ----------------------------------
// Reports the pending error (plat::Err()) for the location; swallows 0, 524
// and 3426 and words the file and serial-port failures.
void DisplayError(const QString& location);
// How many failures DisplayError has been handed so far (the swallowed ones
// among them): a run that must not end as a success over a failure it has
// reported (a build of the items) compares the count before and after.
uint64_t ReportedFailures();
// Runs a slot or event handler of a window: a failure that it lets through
// is reported through DisplayError with the location (the handler's name)
// instead of reaching the event loop. True when the handler finished.
template <class Handler>
bool AtBoundary(const QString& location, Handler&& handler) noexcept
{
    return app::TrappedHandler(std::forward<Handler>(handler), [&location] { DisplayError(location); });
}
// Runs a procedure's body in its failure trap: outside a debug run (or in
// every run when alsoInDebug), a failure is reported through DisplayError
// with the location text and the fallback is the result. The debug flag is
// read when the failure comes.
template <typename Result, typename Body>
Result Trapped(const QString& location, Result fallback, Body&& body, bool alsoInDebug = false)
{
    return app::Trap<Result>(std::forward<Body>(body), alsoInDebug ? app::kTrapAlways : app::names::g_DebugMode,
                             [&]() -> Result {
                                 DisplayError(location);
                                 return fallback;
                             });
}

template <typename Body>
void TrappedVoid(const QString& location, Body&& body, bool alsoInDebug = false)
{
    app::Trap<void>(std::forward<Body>(body), alsoInDebug ? app::kTrapAlways : app::names::g_DebugMode,
                    [&] { DisplayError(location); });
}
// Appends one line to the read-correction log.
void ValidateError(QString fieldName, QString foundValue, QString storedValue);
// Starts the read-correction log with its heading.
void StartErrorLog(const QString& englishHeading);

// --- Keywords -------------------------------------------------------------------
// True when a stored text is the keyword of no value, the translated "NONE",
// in any case ("none" is no sequence, PIN or identity either).
bool IsNone(const QString& text);

// --- Number, hex and record-line conversions --------------------------------
// From the suite's conversion kit: hex digits (-1 for any other character),
// hex numbers, shifts and padding.
using app::ConHexNumToLng;
using app::HexDigitValue;
using app::PadString;
using app::ShiftLeft;
using app::ShiftRight;
int16_t ConHexByteToInt(const QString& text);
QString ConIntByteToHex(int16_t value);
void SplitIntoMSBandLSB(const QString& valueText, QString& high, QString& low);
void SplitIntoThreeBytes(int32_t value, QString& low, QString& middle, QString& high);
QString CombineThreeBytes(int32_t low, int32_t middle, int32_t high);
QString BinaryStringToInt(const QString& bits);
QString IntToBinaryString(const QString& decimalText);
QString ReverseBit(const QString& bit);
QString StripRecord(QString& recordLine);
QString StripItemListRecord(QString& listLine);
QString CheckForNewRecordFormat(QString& recordLine);
void SplitChannelIdent(const QString& chanId, QString& high, QString& low);
QString ReturnIdentFromMSBandLSB(int16_t high, int16_t low);
// Four hex digits to the decimal text of their 16-bit signed value; any other
// length shows "Data must have four hex characters." and gives empty text.
QString ConvATwoByteHexNumToInteger(const QString& fourHexDigits);
QString ScaleQelWord(const QString& fourHexDigits);

// --- Channel and scan-group lookups -------------------------------------------
// The 0-based position, in the shared channel record set's order, of the
// channel with the ident, as decimal text (the row count when none matches).
QString GetChannelIndex(const QString& chanId);
// True when any scan group lists the channel as a member (case ignored); the
// shared scan-group record set does not move.
bool IsScanGroupMember(const QString& chanId);
// Every member entry of every scan group, in the form IsScanGroupMember
// compares them (case folded): for many questions while the groups stay.
QSet<QString> ScanGroupMembers();
// The trimmed name of the channel or scan group with the ident, or the
// translated "NONE".
QString GetChannelOrScanGroupName(const int16_t& ident);
// Whether the transmit signalling system of that type (its translated name)
// and ident sends an identity: always for MDC1200 and GStar, for a selcall
// system when its row has an ANI sequence other than "NONE", never otherwise
// (also for a selcall ident without a row).
bool HasANISequence(const QString& signallingType, const QString& signallingId);
inline bool GetANISequence(const QString& signallingType, const QString& signallingId)
{
    return HasANISequence(signallingType, signallingId);
}

// --- Signalling types and network records -----------------------------------
// Signalling-type codes: 1 NONE, 2 Selcall, 3 MDC1200, 4 GStar, 5 TwoTone.
int32_t GetNetworkCode(const QString& signallingType);
QString GetNetworkName(int32_t code);
// Fills a new NetworkTable row (AddNew already done) with a fresh network
// ident, taken at once, and the default values of a new network.
void SetNetworkRecord(plat::dao::Recordset& rs);
// The default values of a new network in every column but its ident.
void SetNetworkDefaults(plat::dao::Recordset& rs);
std::vector<std::pair<QString, QVariant>> NetworkDefaults();

// --- Frequencies ----------------------------------------------------------------
// A number written with the locale's decimal symbol or "." (a frequency text
// in megahertz, a count); none for an empty text or one that is no number.
std::optional<double> LocaleNumber(const QString& text);
// The hertz of a frequency in megahertz as the band check normalises it: the
// shortest locale text, cut to its first 9 characters, padded.
std::optional<int32_t> NormalisedHertz(double megaHertz);
// The band and channel-step test of a frequency (direction 2 receive, any
// other transmit). A text that is no number is refused in every mode; in
// factory mode a frequency beyond the band's margin passes after its warning.
bool TestFreqRange(const QString& frequency, int32_t direction, bool& bShowMsg, bool& outOfBand);
QString PadChannelFreq(const QString& frequency);
QString UnPadChannelFreq(const QString& hertz);
int32_t GetIfOffset();
// The radio code of a tone text, "127" when it has none.
QString LookUpCTCSS_DCSIndex(const QString& tone, const QString& kind);
// The tone text of a radio code of the kind ("C" CTCSS, "D" DCS); "ERROR"
// when the kind has no such code.
QString LookUpCTCSS_DCSValue(const QString& code, const QString& kind);
bool BirdieCalculation(const QString& frequency);
bool QELBirdieCalculation(const QString& frequency);
uint8_t bytConvTwoToneFreqLowerToDSP_MSB(const QString& tone, bool cneFormat);
uint8_t bytConvTwoToneFreqLowerToDSP_LSB(const QString& tone, bool cneFormat);
uint8_t bytConvTwoToneFreqUpperToDSP_MSB(const QString& tone, bool cneFormat);
uint8_t bytConvTwoToneFreqUpperToDSP_LSB(const QString& tone, bool cneFormat);

// --- Key filters and small utilities ----------------------------------------------
int16_t CheckForNumericKeys(int16_t keyAscii);
int16_t FilterDecimalPointKey(int16_t keyAscii);
int16_t FilterDecimalKey(int16_t keyAscii);
bool CheckForHexKeys(const QString& key);
int16_t IntToBool(int16_t value);
bool CheckValueToBool(int16_t value);
void Incr(int16_t& value, int16_t& amount);

} // namespace mavek
