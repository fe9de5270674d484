#pragma once
// What the channel items of the program's own data and of the QEL data files
// share: the record fields they code alike (ident, name, hidden and birdie
// flags, the frequency dividers, tones, deviation, power, squelch, the DTMF
// and selcall idents) and the record runs: one record per channel in
// ascending ident in both directions, the shared channel record set left in
// that order.

#include "common/clsItem.h"
#include "transforms/FieldCodec.h"

#include <QString>

#include <cstdint>

namespace plat::dao {
class Recordset;
}

namespace mavek::channels {

// Where one direction's divider and flags lie in the record.
struct DividerPlace {
    int16_t low;
    int16_t middle;
    int16_t topBit;
    int16_t stepBit;
    int16_t offsetBit;
    bool receive;
    const char* key;
    const char* label;
};
extern const DividerPlace kReceive;
extern const DividerPlace kTransmit;

// The hertz of a frequency of the database (the digits of its text, padded
// for the band); a text that is no number fails the transform.
int64_t HertzOf(const QString& frequency);
// Writes the direction's divider and flags (nothing for no frequency);
// False, with nothing written, for a frequency on no raster.
bool WriteDivider(app::clsItem& item, int32_t offset, const DividerPlace& p, const QString& frequency);
// The frequency the divider carries, checked as the direction's frequency
// of the band: refused, it is logged and read as "0".
QString ReadDivider(const app::clsItem& item, int32_t offset, const DividerPlace& p);

// The direction's divider field. A frequency on no raster has no divider:
// it reads back as none, or, when refused, refuses the build naming the
// channel.
codec::Field Frequency(const DividerPlace& p, bool refuseOffRaster);

// A tone's byte: bits 0-6 its code (127 none), bit 7 for a DCS tone.
// Reading, dcsOf (may be null: the byte's own bit 7) says whether the code
// is a DCS code; a code without a tone is logged ("DCS" or "CTCSS" and the
// direction) with the code, or with the look-up's "ERROR" when logError.
codec::Field Tone(int16_t byte, const char* key, const char* direction,
                  bool (*dcsOf)(const app::clsItem& item, int32_t offset), bool logError);

codec::Field Ident();                 // bits 0-7 in byte 0, bit 8 in byte 8 bit 7 (written only)
codec::Field Name();                  // bytes 1 to 8, right-aligned, 7-bit
codec::Field Hidden();                // byte 1 bit 7
// Byte 3 bit 7: a listed birdie channel; byte 4 bit 7: listed and computed
// differ. computed: the birdie test of the stored receive frequency.
codec::Field Birdie(bool (*computed)(const QString& rxFreq));
codec::Field Deviation();             // byte 14 bits 2-3, code 1 repaired to narrow
codec::Field Number(int16_t byte, int16_t bit, int16_t bits, const char* key);
// An ident column whose "NONE" is 0; read back checked against 1..highest.
codec::Field IdentColumn(int16_t byte, const char* key, int highest, const char* label);
codec::Field SelcallIdent();          // bits 0-7 in byte 18, bit 8 in byte 7 bit 7

// Builds one record per channel row into the item, in ident order.
void BuildRecords(app::clsItem& item, const codec::FieldTable& fields);

// Reads every record into a new channel row. A record whose ident is not 1
// to 509 is logged; it ends the read (False) unless skipBadIdents, which
// leaves the record out, and with it a record whose ident an earlier record
// of the item had. afterRow (may be null) completes each row before it
// is stored. Then the hidden-channels setting, the ordered record set and
// the ident pool.
bool ReadRecords(app::clsItem& item, const codec::FieldTable& fields, bool skipBadIdents,
                 void (*afterRow)(plat::dao::Recordset& rs));

} // namespace mavek::channels
