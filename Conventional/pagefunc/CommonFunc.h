#pragma once
// Shared procedures of the conventional program's pages and modules.

#include "common/HexText.h"
#include "platform/Error.h"

#include <QChar>
#include <QString>
#include <cstdint>
#include <utility>

namespace mavek {

// --- Error display and read-correction log ----------------------------------
// Reports the pending error (plat::Err()) for the location; swallows 0, 524
// and 3426 and words the file and serial-port failures.
void DisplayError(const QString& location);
// Runs a slot or event handler of a window: a failure that it lets through
// is reported through DisplayError with the location (the handler's name)
// instead of reaching the event loop. True when the handler finished.
template <class Handler>
bool AtBoundary(const QString& location, Handler&& handler) noexcept
{
    return plat::AtBoundary(std::forward<Handler>(handler), [&location](std::exception_ptr e) {
        plat::Err().Capture(e);
        DisplayError(location);
    });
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
QString ScaleQelWord(const QString& fourHexDigits);

// --- Channel and scan-group lookups -------------------------------------------
// The 0-based position, in the shared channel record set's order, of the
// channel with the ident, as decimal text (the row count when none matches).
QString GetChannelIndex(const QString& chanId);

} // namespace mavek
