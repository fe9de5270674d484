#pragma once
// Procedures the calibration program's windows and modules share: the fixed
// status texts and the start-up mode, the common error reporter, the
// procedures that interpret the radio's identity replies, and small
// conversions and waits.

#include "Globals.h"
#include "common/HexText.h"
#include "common/Trap.h"
#include "platform/Error.h"

#include <QString>
#include <QStringList>

class QComboBox;
#include <cstdint>
#include <optional>
#include <utility>

class QWidget;

namespace vesko {

// --- Status texts and modes -------------------------------------------------------
// Fills g_StatusTexts (members 1 to 9).
void ShowDataSourceStatus();
// Internal mode: the program's setting Debug equals "INTERNAL" (upper-cased)
// while factory mode holds. Decided once at start.
void DecideInternalMode();

// --- Error reporter ---------------------------------------------------------------
// Reports the failure being handled (plat::Err()) for the location.
void DisplayError(const QString& location);
// Runs the step; a failure is captured and reported for the location, and
// the fallback is the result.
template <typename Result, typename Body>
Result Trapped(const QString& location, Result fallback, Body&& body)
{
    return app::TrappedAt<Result>(location, std::move(fallback), std::forward<Body>(body), app::kTrapAlways,
                                  [](const QString& where) { DisplayError(where); });
}
template <typename Body>
void Trapped(const QString& location, Body&& body)
{
    app::TrappedAt(location, std::forward<Body>(body), app::kTrapAlways, [](const QString& where) { DisplayError(where); });
}

// --- Radio identity -----------------------------------------------------------------
// Appends the serial text to g_Record0Line during a radio read and sets
// g_RadioSerialNumber to its unsigned 32-bit value as decimal text.
void ProcessRadioSerialNumber(const QString& serialHex);
// Sets g_CBSerialNumber: "NOT SET" for FFFFFFFF (either case), otherwise the
// unsigned 32-bit value as decimal text.
void ProcessCBSerialNumber(const QString& serialHex);
// Sets g_RadioTypeValid, g_AttachedRadioModel, g_RadioTier and g_ProductType
// from the first six characters of the radio-type reply.
void ValidateRadioModel(const QString& radioTypeText);
// "Conventional" for 1 and 3, "Trunked" for 2, else empty.
QString ReturnRadioTypeString(int16_t kind);
// The band's text, compared without regard to case; "Unknown" otherwise.
QString GetFreqBandDescription(const QString& bandCode);
// The bands the reference-data pages offer, as their lists show them (A4
// and D1 are not offered); a band is an entry's first two characters.
const QStringList& OfferedBandDescriptions();
// Fills a list with the offered bands and selects the attached radio's;
// a band that is not offered selects nothing.
void ShowOfferedBands(QComboBox& list);
// Size in bytes of the calibration-constants item for g_CalDatabaseVersion.
int16_t GetCalibrationDatabaseSize();
// How the radio numbers its items in programming mode: the new numbers (band
// 40, serial numbers 3D and 49, calibration constants 47) for a trunked
// radio (product type 2) or a programming database version of 101 or
// above, the old ones (2A, 27, 32, 2C) otherwise. A version that is no
// number counts 0.
bool RadioUsesNewItemNumbers(int32_t productType, const QString& progDatabaseVersion);
// The same for the radio identified last (g_ProductType, g_ProgDatabaseVersion).
bool RadioUsesNewItemNumbers();

// --- Record and number conversions -----------------------------------------------
// The data part of a record reply line (length at characters 5 and 6).
QString StripRecord(const QString& line);
// The data part of a list-reply line (length at characters 3 and 4).
QString StripItemListRecord(const QString& line);
// The value 0 to 255 of a two-character hex text; a character that is no
// hex digit counts 0. Any other length shows a message and gives 0.
int16_t ConHexByteToInt(const QString& text);
using app::ConHexNumToLng;
using app::ShiftLeft;
using app::ShiftRight;
QString ConvertNativeNumberToDecimal(const QString& text);
// Replaces the first "." with g_DecimalSymbol when that is another symbol.
QString ConvertDecimalNumberToNative(const QString& text);
// A number text written with g_DecimalSymbol (where that is another
// symbol, a text with a point is no number): none for a blank text or one
// that is no number.
std::optional<double> TryNativeNumber(const QString& text);
// The same as a double (13 when it is no number).
double NativeTextToDouble(const QString& text);
QString PadString(const QString& text, bool padLeft, int16_t length, const QString& padText);

// --- Files, locale and waits -----------------------------------------------------------
// True when the file is a data file the readers take (a regular file that
// opens for reading, within the size bound, app::DataFileReadable).
bool FileExists(const QString& path);
// Stores the locale's decimal separator in g_DecimalSymbol.
void SetDecimalSymbol();
// Help for a window: the topic of the context number (command 0), the search
// (1) or the contents (2) of the help file; without one the message "Unable
// to display help. There is no help associated with this application.".
void ShowContextHelp(QWidget* owner, int32_t helpContextId, int32_t command);
// Waits the given seconds without processing events (monotonic clock, scaled
// by KV_TIME_SCALE).
void Delay(double seconds);
// The same wait, processing pending window events meanwhile.
void DelayWithEvents(double seconds);

} // namespace vesko
