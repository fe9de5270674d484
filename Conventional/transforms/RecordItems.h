#pragma once
// What the record items (channels, scan groups, address book, DTMF presets,
// status labels) share: a codec store over the current row of a record set,
// the re-opening of a shared record set in a sorted order, texts of one
// character code per byte, and the translated "NONE".

#include "Globals.h"
#include "common/clsItem.h"
#include "transforms/FieldCodec.h"

#include <QString>

#include <cstdint>

namespace mavek::records {

// The fields of the row being added or edited; a null field reads as the
// empty text.
codec::Store RowStore(plat::dao::Recordset& rs);

// Replaces the shared record set by a dynaset on the query.
void Reopen(Recordset& shared, const QString& sql);

QString None();
bool IsNone(const QString& text);

// The text padded on the left with blanks to `width` characters, then its
// first `width` characters, written one character code per byte from
// `offset` (bits 0-6 when sevenBit, else the whole byte).
void WriteRightAligned(app::clsItem& item, int32_t offset, const QString& text, int width, bool sevenBit);
// The characters of `width` bytes from `offset`, bits 0-6 of each; codes 0
// are left out when skipZero.
QString ReadSevenBitText(const app::clsItem& item, int32_t offset, int width, bool skipZero);

// A byte of the item as a number; 0 beyond its end.
int ByteAt(const app::clsItem& item, int32_t position, int16_t bit = 0, int16_t bits = 8);

// The code of a DTMF digit: "0" to "9" 0 to 9, "A" to "D" 10 to 13 (any
// other character through ReturnBCD), "*" 14, "#" 15, a blank 16; and back,
// a code of 10 or more other than 14 to 16 giving the character of code + 55.
int DtmfCode(QChar c);
QChar DtmfDigit(int code);

// A number of a database column for a field: empty counts as 0, a text that
// is no number fails the transform.
int64_t WholeOf(const QString& text);

} // namespace mavek::records
