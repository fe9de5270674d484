#pragma once
// Decoding of the attached radio's identity record (item 0 as the radio
// sends it) for the read and programming runs, and the checks that decide
// whether the run may go on with this radio.
//
// The radio's item 0 has one of three layouts, told by its length:
//   26 bytes: model (6), firmware/version (9), database version (9), pool (2)
//   32 bytes: model (6), firmware/version (15), database version (9), pool (2)
//   35 bytes: model (6), firmware/version (15), database version (9), pools (5)

#include <QString>

#include <cstdint>

class QLabel;

namespace mavek {

// The four fields of a radio item 0, as hex text.
struct RadioItemZeroFields {
    QString modelHex;    // field A
    QString versionsHex; // field B: firmware version, ",", ..., radio version (last four)
    QString databaseHex; // field C: database version first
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

// The firmware version as the windows show it: ten characters as three
// pairs joined by points ("01.02.03"), otherwise its first two characters, a
// point and its last two ("0300" shows as 03.00).
QString FirmwareVersionDisplay(const QString& firmwareVersion);

// A database version as shown: the number of its first two digits, a point,
// its last two ("0104" shows as 1.04, "0010" as 0.10). First two characters
// that are not a number are a run-time failure.
QString DatabaseVersionDisplay(const QString& databaseVersion);

// The size of a dynamic-memory pool from its text ("&H" and four hex digits)
// as the unsigned 16-bit number it is; 0 for a text that is not one.
uint32_t DynamicMemorySize(const QString& sizeText);

// The identity labels of the radio link window (any of them may be null).
struct RadioIdentityLabels {
    QLabel* lblModel = nullptr;
    QLabel* lblProductCode = nullptr;
    QLabel* lblRadioSWVersion = nullptr;
    QLabel* lblRadioHardwareVersion = nullptr;
    QLabel* lblRadioDBVersion = nullptr;
};

// Decodes the radio's item 0 into the program-wide identity (model, tier,
// product type and code, radio, firmware and database versions, pool sizes)
// and the labels; in a read (g_Operation 1) also builds the item-0 record
// that heads the temporary radio image (without its checksum). A radio that
// is refused is told to the user and gives False. Run-time failures of the
// decoding are left to the caller's trap.
bool ProcessItemZero(const QString& itemZeroData, const RadioIdentityLabels& labels, QString& itemZeroRecord);

// The checks once item 0 and the band item are known: programming another
// model than the data's, customised firmware, a database version the
// program does not support. Each refusal is told to the user and gives
// False; a trapped failure also gives False.
bool CompareFileItemZeroWithRadio();

} // namespace mavek
