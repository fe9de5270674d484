#pragma once
// The identity record (item 0) as a radio sends it in programming mode, cut
// into its fields, and the small text helpers of its decoding. The record
// has one of three layouts, told by its length:
//   26 bytes: model (6), firmware/version (9), database versions (9), pool (2)
//   32 bytes: model (6), firmware/version (15), database versions (9), pool (2)
//   35 bytes: model (6), firmware/version (15), database versions (9), pools (5)

#include <QString>

namespace app {

// The four fields of a radio item 0, as hex text.
struct RadioItemZeroFields {
    QString modelHex;    // field A
    QString versionsHex; // field B: firmware version, ",", ..., radio (hardware) version (last four)
    QString databaseHex; // field C: the programming database version first
    QString poolsHex;    // field D: one size for both pools, or pool 1, a spare byte, pool 2
};

// Splits the data text of a radio item 0 (52, 64 or 70 hex digits) into its
// fields; False, with the fields empty, for any other length.
bool SplitRadioItemZero(const QString& data, RadioItemZeroFields& fields);

// Hex pairs read as one character each. A pair that is not hex is a run-time
// failure (type mismatch), as is an odd length.
QString HexPairsToText(const QString& hex);

// The firmware version of field B: the text before its first comma. A text
// without a comma is a run-time failure.
QString FirmwareVersionOf(const QString& versionsText);

// A database version as shown: the number of its first two digits, a point,
// its last two ("0104" shows as 1.04, "0010" as 0.10). First two characters
// that are not a number are a run-time failure.
QString DatabaseVersionDisplay(const QString& databaseVersion);

// How a window shows a firmware version of ten characters: as three pairs
// joined by points ("0102030000" shows as 01.02.03), or with the build (the
// last four) as a fourth group ("01.02.03.0000"). Any other length shows its
// first two characters, a point and its last two ("0300" shows as 03.00).
enum class FirmwareForm { Pairs, PairsAndBuild };
QString FirmwareVersionDisplay(const QString& firmwareVersion, FirmwareForm form = FirmwareForm::Pairs);

} // namespace app
