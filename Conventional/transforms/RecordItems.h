#pragma once
// What the record items (channels, scan groups, address book, DTMF presets,
// status labels) share: a codec store over the current row of a record set,
// the re-opening of a shared record set in a sorted order, texts of one
// character code per byte, and the translated "NONE".

#include "Globals.h"
#include "common/clsItem.h"
#include "transforms/FieldCodec.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace mavek::records {

// The fields of the row being added or edited; a null field reads as the
// empty text.
codec::Store RowStore(plat::dao::Recordset& rs);

// Replaces the shared record set by a dynaset on the query.
void Reopen(Recordset& shared, const QString& sql);

QString None();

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

// A flag column: a number other than 0, or "True", is set; empty, 0 and
// "False" are clear.
bool IsSet(const QVariant& value);
inline QString FlagText(bool set) { return set ? QStringLiteral("1") : QStringLiteral("0"); }

// The record set behind a shared global; a run-time failure when it is not
// open.
plat::dao::Recordset& Open(const Recordset& shared);

// The number of rows of a record set (0 for an empty one).
long RowCount(plat::dao::Recordset& rs);

// Four hex digits from a text (padded on the left with "0"): the bytes of
// its first two and of its last two characters; and back, a byte as two
// upper-case hex digits.
void WriteHexWord(app::clsItem& item, int32_t at, const QString& hex);
QString HexByte(int value);

// A byte written whole from a number (nothing for 0; SetByte reports one
// that does not fit).
void SetNumber(app::clsItem& item, int32_t at, int64_t value, int16_t bit = 0, int16_t bits = 8);

// The address book as entries in name order (the shared record set is left
// ordered by name), and the DTMF presets in record-set order followed, when
// asked, by the emergency sequence as preset 21 (DTMFTable itself is not
// touched): the item cut to the bytes used, which g_Item23DataSize or
// g_Item24DataSize receive and g_DynamicBytes1 counts.
void BuildAddressBook(app::clsItem& item);
void BuildDtmfPresets(app::clsItem& item, bool withEmergency);

// An address-book entry's new channel (bytes 8 bit 7 and 9: 1 to 510, 0 for
// none) and new status (byte 10 when byte 8 bit 2 is set: 0 to 99) into
// its row; a value out of range is logged and read as "NONE".
void ReadEntryTargets(const app::clsItem& item, int32_t o, plat::dao::Recordset& rs);

// An address-book entry's AlphaID and its name (bytes 0-7, seven-bit, codes
// 0 left out, leading blanks dropped) into its row: an empty name is "NONE";
// a name with other characters than capitals, digits, "-" and blanks is
// logged and read as "SYMBOL" and the AlphaID.
void ReadEntryName(const app::clsItem& item, int32_t o, plat::dao::Recordset& rs, qlonglong alphaId);

// An entry's address type (byte 8 bits 3-4) into its row, code 3 (no type)
// logged and stored as typeThree, and the number's length in characters
// (byte 11; 0 for no number, or, logged with sizeLabel, for one over 32).
int ReadEntryType(const app::clsItem& item, int32_t o, plat::dao::Recordset& rs, const QString& typeThree,
                  const char* sizeLabel);

// The number of an entry of type 1 (DTMF, one digit a byte) or 2 (selcall,
// two digits a byte) and n characters from `at`, checked ("NONE" and an
// "Address Book Number" line when it fails; "NONE" for no number), and the
// bytes it takes.
QString ReadEntryNumber(const app::clsItem& item, int32_t at, int type, int n, int32_t& bytes);

// The key the next address-book row gets: one past the largest there is.
qlonglong NextAlphaID();

// A table of fixed-size records of a signalling-system table, the same in
// both directions: one zero record per row first (none in a read, whose
// table is empty), then the rows into the records and their size added to
// g_DynamicBytes2, or every whole record into a new row.
void TransformSystemRecords(app::clsItem& item, bool bToItem, const Recordset& shared, const codec::FieldTable& fields,
                            int32_t recordSize);

} // namespace mavek::records
