#pragma once
// The attached trunked radio's identity as its item 0 carries it (26 or 32
// bytes) and the texts the run window and the interrogation show of it.

#include "Globals.h"
#include "common/RadioItemZero.h"
#include "func/LinkState.h"

#include <QString>

#include <cstdint>

namespace ralun {

struct TrunkedRadioIdentity {
    QString modelName;       // "KV4735"
    int32_t modelId = 0;     // 17, 18, 19
    int32_t tier = 0;        // 4, 5, 6
    int32_t radioType = 0;   // 2 trunked, 1 for a refused conventional radio
    QString productCode;     // "KVCH52x20" with the tier and type digits
    QString radioVersion;    // the hardware identifier (last four characters of the version text)
    QString firmwareVersion; // the version text up to its first comma
    QString databaseVersion; // the first four characters of the database text
    QString dynamicMemory;   // four hex digits
};

enum class IdentityRefusal { None, Length, NotFamily, Conventional, UnknownModel };

// Whether item 0's data (hex) has the length of one of the radio's two
// identity records, 26 and 32 bytes.
bool TrunkedItemZeroSized(const QString& data);
// Whether a reply to "r00" whose lines are whole is the radio's identity
// as it sent it: a record one byte off either form is a reply damaged on its
// way (a byte lost or added), any other length the radio's own record,
// which the identification refuses as a database version it cannot take.
bool TrunkedItemZeroReplyWhole(const QString& data);

// Splits and decodes item 0's data (hex). The refusal says why a radio is
// not identified; the fields decoded so far stay. A version text without a
// comma and a database version that does not start with two digits are
// run-time failures for the caller's trap.
IdentityRefusal DecodeTrunkedItemZero(const QString& data, TrunkedRadioIdentity& id);

// The firmware version as shown is the suite's: of ten characters
// "01.02.03", otherwise characters 1-2, ".", the last two.
using app::FirmwareVersionDisplay;

// The text of a serial-number reply (hex digits, unsigned 32-bit): its
// decimal value, "NOT SET" for FFFFFFFF. False for a reply that is not one
// to eight hex digits.
bool SerialNumberText(const QString& reply, QString& text);

} // namespace ralun
