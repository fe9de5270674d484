#pragma once
// Decoding of the attached radio's identity record (item 0 as the radio
// sends it) for the read and programming runs, and the checks that decide
// whether the run may go on with this radio.
//
// The radio's item 0 has one of three layouts, told by its length:
//   26 bytes: model (6), firmware/version (9), database version (9), pool (2)
//   32 bytes: model (6), firmware/version (15), database version (9), pool (2)
//   35 bytes: model (6), firmware/version (15), database version (9), pools (5)

#include "common/RadioItemZero.h"

#include <QString>

#include <cstdint>

class QLabel;

namespace mavek {

// The radio's item 0 cut into its fields and the helpers of its decoding
// are the suite's.
using app::DatabaseVersionDisplay;
using app::FirmwareVersionDisplay;
using app::FirmwareVersionOf;
using app::HexPairsToText;
using app::RadioItemZeroFields;
using app::SplitRadioItemZero;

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
