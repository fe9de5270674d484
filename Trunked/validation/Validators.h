#pragma once
// The field validators of the trunked program and its key-function checks.
//
// Shape: the field's value first (text), then the context values the rule
// needs, the message flag last. "Valid" validators return True when the
// value is accepted; "refused" ones return True when it is refused (the
// page's cancel flag). A message is shown only with the message flag (the
// exceptions are named), translated, in an information box (style 64; a few
// internal-consistency messages critical, 16) under the program's title. A
// validator never changes the field. Fixed words ("NONE", "Nokia ANN",
// "Regional" ...) are compared with their translations, case-sensitively.
//
// Failures: a range test of a text that is no number (the empty text among
// them) is a type mismatch (plat::VbError 13) for the caller's trap; only
// ValidateFrequency, PadChannelFreq and ValidateKeyFunctionForModel trap
// their own failures.
//
// Context read from the current network: the NonGridData row of
// g_rsNonGridData (DiallingScheme, ANNPrefix, ANNFleet, FleetNumberPrefix,
// FleetIndNumber, NetworkType, AreaFieldLength, ZoneFieldLength and the key
// fields) and the fleet structure of g_rsFleetStructGrid.

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>

namespace ralun {

// --- Primitives --------------------------------------------------------------

// Digits and upper-case A to F, of minLength to maxLength characters (a
// maxLength of 0: no upper limit). Valid.
bool ValidateHexNumber(const QString& value, int16_t minLength, int16_t maxLength, bool showMessage);
// The central range test (valid). With minimum equal to maximum only that
// value passes ("The only valid entry is: %0:s"); otherwise minimum to
// maximum ("Please enter a value between %0:s and %1:s") and, for a
// multipleOf other than 0, a multiple of it after rounding to the nearest
// whole number ("Number must be a muliple of: %0:s"). The value is a text
// (or a number); a text that is no number is failure 13.
bool ValidateNumericRange(const QVariant& value, double minimum, double maximum, int16_t multipleOf,
                          bool showMessage);
// Every character is one of allowed (case-sensitive). The empty text is
// valid only with allowEmpty; a text of blanks only is refused without a
// message.
bool ValidateCharacters(const QString& text, const QString& allowed, bool showMessage, bool allowEmpty);
// The radio display's characters, at most 12; the empty text is valid.
bool ValidateDisplayText(const QString& text, bool showMessage);
// The characters of the radio display, in the order the message lists them.
QString DisplayCharacterSet();
// A keystroke filter: the key's character is one of allowed.
bool ValidateDurationField(int keyCode, const QString& allowed);

// --- Range wrappers (fixed or simply derived bounds) --------------------------

bool ValidateManufacturersCode(const QString& value, bool showMessage);           // 0..255, valid
bool ValidateModelCode(const QString& value, bool showMessage);                   // 0..15, valid
bool ValidateESSN(const QString& value, bool showMessage);                        // "SET", "NOT SET" or 0..16777215, valid
bool ValidateANNFtDiv(const QString& value, bool showMessage);                    // 7..9, valid
bool ValidateGroupPrefix(const QString& value, const QString& groupNumber, bool showMessage); // valid
bool ValidateGroupIdent(const QString& value, const QString& prefix, const QString& groupNumber,
                        bool showMessage);                                        // valid
bool ValidatePrimeDespNum(const QString& value, const QString& unused, int16_t highestIndNumber,
                          bool showMessage);                                      // refused
bool ValidatePrimeEmergNum(const QString& value, const QString& unused, int16_t highestIndNumber,
                           bool showMessage);                                     // refused
bool ValidatePrimeEmergPrefix(const QString& value, bool showMessage);            // 0..127, refused
bool ValidatePrimeEmergIdent(const QString& value, const QString& prefix, bool showMessage); // refused
bool ValidateFleetDefnStartPrefix(const QString& value, bool showMessage);        // 0..127, valid
bool ValidateFleetDefnStopPrefix(const QString& value, bool showMessage);         // 0..127, valid
bool ValidateFleetDefnFPP(const QString& value, bool showMessage);                // 0..10, valid
bool ValidateLookupEntry(const QString& value, bool showMessage);                 // 200..327, valid
bool ValidateMaximumVolume(const QString& value, bool showMessage);               // 0..255, valid
bool ValidateMinimumVolume(const QString& value, bool showMessage);               // 0..255, valid
bool ValidateVolumeLevel(const QString& value, bool showMessage);                 // 0..255, valid
bool ValidateScramblerFrequency(const QString& value, bool showMessage);          // 2800..3333, valid

// --- List validators (no message) --------------------------------------------

// "0" when the text starts with a band code, else "False".
QString ValidateBand(const QString& text);
bool ValidateDiallingScheme(const QString& text);
bool ValidateAnnNumModel(const QString& text);
bool ValidateMPTDynRegroup(const QString& text);
bool ValidateNetworkType(const QString& text);
// 2 "Universal Band", 1 "Wide Band", 0 any other text.
int16_t ValidateBandWidth(const QString& text);
bool ValidatePreEmphasis(const QString& text);
bool ValidateMultipleRegistration(const QString& text);
bool ValidateUponError(const QString& text);
bool ValidateLookupCallType(const QString& text);

// --- Numbering validators ----------------------------------------------------

// The unit number (group flag 0, with the highest individual number) or a
// group number (group flag not 0, with the highest group number) under the
// dialling scheme. Refused.
bool ValidateFleetNumberPrefix(const QString& value, const QString& diallingScheme, int16_t highestNumber,
                               bool showMessage, int16_t groupFlag);
bool ValidateANNPrefix(const QString& value, const QString& numberingModel, bool showMessage); // valid
bool ValidateANNFleetNumber(const QString& value, const QString& annPrefix, bool showMessage); // valid
bool ValidateANNIdent(const QString& value, const QString& fleetSize, bool showMessage);       // valid
bool ValidateGroupANNIdent(const QString& value, const QString& fleetSize, bool showMessage);  // valid
// The call ranges of the radio unit (refused).
bool ValidateRangeIndividFrom(const QString& value, const QString& diallingScheme, int16_t highestIndNumber,
                              bool showMessage);
bool ValidateRangeIndividTo(const QString& value, const QString& diallingScheme, int16_t rangeStart,
                            int16_t highestIndNumber, bool showMessage);
bool ValidateRangeGroupFrom(const QString& value, const QString& diallingScheme, int16_t highestGrpNumber,
                            bool showMessage);
bool ValidateRangeGroupTo(const QString& value, const QString& diallingScheme, int16_t rangeStart,
                          int16_t highestGrpNumber, bool showMessage);
// The fleet identity fields (refused).
bool ValidateFltNumPrefix(const QString& value, const QString& diallingScheme, const QString& numberingModel,
                          bool showMessage);
bool ValidateFltIndNum(const QString& value, const QString& diallingScheme, bool showMessage);
bool ValidateHighestIndNumInFlt(const QString& value, const QString& diallingScheme,
                                const QString& fleetIndNumber, bool showMessage);
bool ValidateFltGrpNum(const QString& value, const QString& diallingScheme, bool showMessage);
bool ValidateHighestGrpNumInFlt(const QString& value, const QString& diallingScheme,
                                const QString& fleetGrpNumber, bool showMessage);
// MEP of a fleet-structure row: 0 to 10 and at most 10 - FPP. Valid.
bool ValidateFPPPlusMEP(const QString& mep, const QString& fpp, bool showMessage);
// The 5-digit lookup grid (valid).
bool ValidateLookupDialledNumber(const QString& value, bool showMessage);
bool ValidateLookupIdent(const QString& value, const QString& diallingScheme, const QString& fleetNumber,
                         const QString& fleetType, bool showMessage);
bool ValidateLookupShortcut(const QString& value, int16_t highestNumberInFleet, bool showMessage);
// A function-key preset call: "NONE" or digits, "#" and "*". Valid.
bool ValidateFuncKeyPresetCall(const QString& value, const QString& unused = {});
// A preset call string under the current network's dialling scheme. Valid.
bool ValidatePresetCallString(const QString& callString, bool showMessage);

// --- Network, acquisition and channel-number validators ----------------------

// "0", 10 to 254, or 300 to 780 in steps of 60. Valid.
bool ValidateCallTimeLimit(const QString& value, bool showMessage);
// 0, or 3 to 4 (Regional) / 3 to 9; the range message is always shown.
bool ValidateSILFieldLength(const QVariant& length, const QString& networkType);
// At most 8 codes on a Regional network, 1 on a National one. Valid.
bool ValidateNetworkIDCodeCount(const QString& networkType, int16_t count, bool showMessage);
bool ValidateZoneFieldLength(const QString& authType);                                        // valid, no message
bool ValidateAreaFieldLength(const QString& code, const QString& authType, bool showMessage); // valid
bool ValidateNDDNetworkType(const QString& fieldLength, bool showMessage);                    // valid
bool ValidateNDDValue(const QString& text, bool showMessage);                                 // 1..10, valid
bool ValidateNDDRange(const QString& value, const QString& fieldLength, bool showMessage);    // 0..2^len-1, valid
bool ValidateConvChannelNumber(const QString& value, bool showMessage);                       // valid

// --- Frequency and channel validators -----------------------------------------

// Frequency kinds of ValidateFrequency.
enum FrequencyKind : int32_t {
    kRxPartitionFrequency = 0,
    kTrunkedRxFrequency = 1,
    kTrunkedTxFrequency = 2,
    kConventionalRxFrequency = 3,
    kConventionalTxFrequency = 4,
};
// The frequencies (Hz) of the radio in any band, which factory mode holds
// the channel frequencies to where the band does not: 25 kHz to 1310 MHz
// (the conventional channels' to 999.999999 MHz).
inline constexpr double kLowestRadioHz = 25000;
inline constexpr double kHighestRadioHz = 1310000000;
inline constexpr double kHighestConventionalHz = 999999999;
// A frequency in MHz for the radio's band, on the channel raster and (for
// conventional transmit frequencies) off the distress-beacon frequencies.
// The flags are only ever set: outOfBand outside the band limits of the
// kind; outOfRange refused as out of range, or (with messages) kept outside
// the window in factory mode; distress the distress result of kinds 3, 4.
// Traps its failures (also in a debug run) as "Validate Frequency".
bool ValidateFrequency(const QString& megahertz, int32_t kind, bool allowZero, bool showMessage, bool strict,
                       bool& outOfBand, bool& outOfRange, int32_t& distress);
// The MHz text as whole-hertz digits (8 on band A4, else 9).
QString PadChannelFreq(const QString& megahertz);
// 1 maritime distress range, 2 distress-beacon range, 0 neither.
int32_t CheckDistressFrequency(const QString& hertz, bool showMessage);
// A channel spacing in kHz: 5 to 100 and a multiple of 5, 6.25 (or 7.5).
bool ValidateChannelSpacing(const QString& spacing, bool allow7500, bool showMessage);
// Spacing (kHz) and the two frequencies (MHz) share a synthesiser step.
bool ValidateSynthFactor(const QString& spacing, const QString& rxFrequency, const QString& txFrequency,
                         bool showMessage);

// --- Key-function checks --------------------------------------------------------

// The function may be assigned to a key on this model with these settings
// (with fromPage the keypad-lock groups ticked on the open key settings
// page, saved or not). Traps its failures as "ValidateFunc FunctionKeys".
bool ValidateKeyFunctionForModel(const QString& function, bool fromPage, bool showMessage);
// The function is assigned to one of the ten keys.
bool ValidateKeySettings(const QString& function);
// An "SOS Call" key without an SOS call string becomes "NONE" (logged).
QString CheckSOSCallKey(const QString& label, const QString& keyText, const QString& emergencyCallString,
                        const QString& networkName);

} // namespace ralun
