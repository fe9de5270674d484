// Item 23, the address book: entries in name order, each 12 fixed bytes
// (name, what to switch to, status, number type and digit count) followed by
// the number: one byte per DTMF digit, or two selcall digits per byte.
#include "Globals.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "func/SelcallTones.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "transforms/FieldCodec.h"
#include "transforms/RecordItems.h"
#include "transforms/RecordLayouts.h"
#include "transforms/TransformTrap.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

namespace mavek {

namespace {

using namespace codec;
using records::ByteAt;
using records::None;

// The build reopens the shared record set with this query, so entries go out in name order
// whatever order the rows were added in.
const QString kSortedEntries = QStringLiteral("SELECT * FROM [AlphaSymbolsTable]  ORDER BY [AlphaName] ASC;");
constexpr int32_t kFixedBytes = 12;
// Counted in digits, not bytes. ReadEntryType and AddressBookEnd both treat a larger count as 0;
// they must agree, or the two would step over different numbers of bytes.
constexpr int kLongestNumber = 32;

// A column that holds "NONE" or nothing.
bool noValue(const QString& v) { return v.isEmpty() || IsNone(v); }

// The number type 0 (none), 1 (DTMF) or 2 (selcall); "NONE" is no number.
int64_t typeOf(const Store& s)
{
    // An empty column counts as type 0 as well, so a row without a type is written without a
    // number.
    const QString t = s.get(QStringLiteral("AlphaType"));
    return noValue(t) ? 0 : records::WholeOf(t);
}

// The fixed part of an entry.
const FieldTable& fixedFields()
{
    // Built once, on the first call. The o handed to a writer is the entry's first byte, not the
    // field's, which is why the field at byte 8 adds its own offsets. The fields only write;
    // readEntry and ReadEntryName do the reading.
    static const FieldTable t = {
        {.byte = 0, .kind = Kind::Custom, .writeOnly = true,
         .writeItem = [](app::clsItem& item, int32_t o, const Store& s) {
             // Right-aligned in bytes 0 to 7, so a short name has its fill in front; ReadEntryName
             // strips leading blanks for that reason.
             records::WriteRightAligned(item, o, s.get(QStringLiteral("AlphaName")), 8, false);
         }},
        {.byte = 8, .kind = Kind::Custom, .writeOnly = true,
         .writeItem = [](app::clsItem& item, int32_t o, const Store& s) {
             const QString target = s.get(QStringLiteral("AlphaNewChannel"));
             if (!noValue(target)) {
                 const int64_t id = records::WholeOf(target);
                 // Bit 0 of byte 8 marks a target that is a channel ident, bit 1 any other target.
                 item.SetByte(QStringLiteral("1"), true, o + 8, IsAChannelIdent(static_cast<int16_t>(id)) ? 0 : 1, 1);
                 // The target takes nine bits: the low eight go to byte 9 and the ninth to bit 7
                 // of byte 8. Target 300 is stored as 44 with the ninth bit set.
                 item.SetByte(QString::number(id % 256), true, o + 9, 0, 8);
                 item.SetByte(QString::number(ShiftRight(static_cast<int32_t>(id), 8)), true, o + 8, 7, 1);
             }
             // Bits 3 and 4 of byte 8 hold the type; a 0 is written out too.
             item.SetByte(QString::number(typeOf(s)), true, o + 8, 3, 2);
             // Bit 2 of byte 8 tells that byte 10 holds a status. Without it, status 0 could not
             // be told from no status.
             const QString status = s.get(QStringLiteral("AlphaNewStatus"));
             if (!noValue(status)) {
                 item.SetByte(QString::number(records::WholeOf(status)), true, o + 10, 0, 8);
                 item.SetByte(QStringLiteral("1"), true, o + 8, 2, 1);
             }
             // The count is that of the digits before any padding: a selcall number of 5 digits
             // stores 5 here although it takes 3 bytes.
             const QString number = s.get(QStringLiteral("AlphaNumber"));
             if (!noValue(number) && typeOf(s) != 0)
                 item.SetByte(QString::number(number.size()), true, o + 11, 0, 8);
         }},
    };
    return t;
}

// Writes the entry's number from byte o + 12; the number of bytes used.
int32_t writeNumber(app::clsItem& item, int32_t o, const Store& s)
{
    // A copy, because an odd selcall number is padded below while the row keeps its own text.
    QString number = s.get(QStringLiteral("AlphaNumber"));
    if (noValue(number))
        return 0;
    const int64_t type = typeOf(s);
    int32_t at = o + kFixedBytes;
    if (type == 1) {
        for (const QChar c : number)
            item.SetByte(QString::number(records::DtmfCode(c)), true, at++, 0, 8);
    } else if (type == 2) {
        // The padding digit fills the last byte; the reader cuts it off again by the digit count
        // in byte 11.
        if (number.size() % 2 != 0)
            number += QLatin1Char('0');
        // The first digit of each pair goes to the high four bits: 12345 becomes 123450 and fills
        // three bytes, hex 12, 34 and 50.
        for (qsizetype i = 0; i < number.size(); i += 2) {
            item.SetByte(QString::number(ReturnBCD(number.mid(i, 1))), true, at, 4, 4);
            item.SetByte(QString::number(ReturnBCD(number.mid(i + 1, 1))), true, at, 0, 4);
            ++at;
        }
    }
    // With a number but type 0, nothing has moved and the result is 0, in line with the count left
    // unwritten in the fixed part.
    return at - o - kFixedBytes;
}

// Returns the text unchanged when all its characters are allowed; otherwise logs it and gives
// "NONE", so one bad number does not stop the read.
QString validatedNumber(const QString& text, const char* characters)
{
    if (ValidateCharacters(text, QString::fromLatin1(characters), false))
        return text;
    ValidateError(QStringLiteral("Address Book Number"), text, None());
    return None();
}

// Reads the entry at o, after its name, into the row; the entry's length.
int32_t readEntry(const app::clsItem& item, int32_t o, plat::dao::Recordset& rs)
{
    records::ReadEntryTargets(item, o, rs);
    // Read here again because ReadEntryType returns only the count. For type 3 that count is 0, so
    // the number becomes "NONE" and the entry is 12 bytes long.
    const int type = ByteAt(item, o + 8, 3, 2);
    const int count = records::ReadEntryType(item, o, rs, None(), "Address Number Size");

    int32_t length = 0;
    const QString number = records::ReadEntryNumber(item, o + kFixedBytes, type, count, length);
    rs.SetField(QStringLiteral("AlphaNumber"), number);
    // The caller adds this to its offset to find the next entry, so it has to match the bytes the
    // entry really takes.
    return kFixedBytes + length;
}

} // namespace

// Sets bytes from the count and type alone, before the digits are checked. A number that is
// rejected is therefore still stepped over in full, and the entries after it stay aligned.
QString records::ReadEntryNumber(const app::clsItem& item, int32_t at, int type, int n, int32_t& bytes)
{
    bytes = 0;
    if (n <= 0 || (type != 1 && type != 2))
        return None();
    QString digits;
    if (type == 1) {
        bytes = n;
        for (int i = 0; i < n; ++i)
            digits += records::DtmfDigit(ByteAt(item, at + i));
        return validatedNumber(digits, "0123456789ABCD*# ");
    }
    // Two digits per byte, rounded up: 5 digits take 3 bytes, and their six hex digits are cut
    // back to 5 below.
    bytes = (n + 1) / 2;
    for (int i = 0; i < bytes; ++i)
        digits += ConIntByteToHex(static_cast<int16_t>(ByteAt(item, at + i)));
    return validatedNumber(digits.left(n), "0123456789ABCDEF");
}

// Stores the type in the current row and returns the digit count, or 0 when there is no number to
// read. The caller chooses what replaces type 3 and the label under which an oversized count is
// logged.
int records::ReadEntryType(const app::clsItem& item, int32_t o, plat::dao::Recordset& rs, const QString& typeThree,
                           const char* sizeLabel)
{
    const int type = ByteAt(item, o + 8, 3, 2);
    int count = 0;
    if (type == 3) {
        ValidateError(QStringLiteral("Address Type"), QStringLiteral("3"), typeThree);
        rs.SetField(QStringLiteral("AlphaType"), typeThree);
    } else {
        rs.SetField(QStringLiteral("AlphaType"), QString::number(type));
        // Byte 11 is a count only for types 1 and 2; for type 0 it is ignored, whatever it holds.
        if (type != 0)
            count = ByteAt(item, o + 11);
    }
    // A count of 33 is logged and becomes 0, so the entry keeps its type but gets no number.
    if (count > kLongestNumber) {
        ValidateError(QString::fromLatin1(sizeLabel), QString::number(count), QStringLiteral("0"));
        count = 0;
    }
    return count;
}

// Expects a row already opened with AddNew and leaves the Update to the caller.
void records::ReadEntryName(const app::clsItem& item, int32_t o, plat::dao::Recordset& rs, qlonglong alphaId)
{
    rs.SetField(QStringLiteral("AlphaID"), alphaId);
    QString name = ReadSevenBitText(item, o, 8, true);
    while (name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    // A name of blanks only becomes "NONE" without a log line; just a name with characters outside
    // the set is logged.
    if (name.isEmpty()) {
        name = None();
    } else if (!ValidateCharacters(name, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789- "), false)) {
        // The row's own id keeps replacement names apart: the entry with id 7 becomes SYMBOL7.
        const QString replacement = QStringLiteral("SYMBOL") + QString::number(alphaId);
        ValidateError(QStringLiteral("Address Book Name"), name, replacement);
        name = replacement;
    }
    rs.SetField(QStringLiteral("AlphaName"), name);
}

void records::ReadEntryTargets(const app::clsItem& item, int32_t o, plat::dao::Recordset& rs)
{
    // Joins the nine bits the build split: 44 in byte 9 with bit 7 of byte 8 set gives 256 + 44 =
    // 300.
    const int target = ShiftLeft(ByteAt(item, o + 8, 7, 1), 8) + ByteAt(item, o + 9);
    // Nine bits reach 511, so 511 is the one value logged. A target of 0 means none and is stored
    // as "NONE" silently.
    if (target > 510)
        ValidateError(QStringLiteral("New Channel"), QString::number(target), None());
    rs.SetField(QStringLiteral("AlphaNewChannel"), target >= 1 && target <= 510 ? QString::number(target) : None());

    QString status = None();
    // Byte 10 counts only when this bit is set; otherwise the status is "NONE" without a log line.
    if (ByteAt(item, o + 8, 2, 1) == 1) {
        const int v = ByteAt(item, o + 10);
        if (v <= 99)
            status = QString::number(v);
        else
            ValidateError(QStringLiteral("New Status"), QString::number(v), None());
    }
    rs.SetField(QStringLiteral("AlphaNewStatus"), status);
}

void records::BuildAddressBook(app::clsItem& item)
{
    if (!g_rsAlphaSymbols)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    const long rows = g_rsAlphaSymbols->RecordCount();
    // Reserves room for one entry per row; what the entries do not use is cut off at the end.
    for (long i = 0; i < rows; ++i)
        item.CreateItem();
    records::Reopen(g_rsAlphaSymbols, kSortedEntries);
    // Bound after the reopen, since Reopen is handed the global record set itself.
    plat::dao::Recordset& rs = *g_rsAlphaSymbols;
    int32_t o = 0;
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const Store s = records::RowStore(rs);
            WalkFields(item, true, fixedFields(), s, o);
            // Entries are packed without gaps: one with a 7-digit DTMF number takes 12 + 7 = 19
            // bytes, and the next starts right behind it.
            o += kFixedBytes + writeNumber(item, o, s);
        }
    g_Item23DataSize = static_cast<int16_t>(o);
    // The item text holds two characters per byte.
    item.itemText().truncate(2 * o);
    // A running total that the DTMF presets add to as well, while g_Item23DataSize is overwritten
    // by each build.
    g_DynamicBytes1 += o;
}

// One more than the highest id in the table. With no rows MAX gives null, which converts to 0, so
// the first id is 1.
qlonglong records::NextAlphaID()
{
    auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT MAX(AlphaID) AS LastID FROM AlphaSymbolsTable"),
                                  plat::dao::Snapshot);
    return rs->Field(QStringLiteral("LastID")).toLongLong() + 1;
}

namespace {

void read(app::clsItem& item)
{
    if (!g_rsAlphaSymbols || !g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    plat::dao::Recordset& rs = *g_rsAlphaSymbols;
    const int32_t bytes = item.ByteCount();
    // The table is asked once; the loop then counts up itself, one id per entry.
    qlonglong alphaId = records::NextAlphaID();
    // The step is the length readEntry returns, at least 12, so the loop always ends.
    for (int32_t o = 0; o < bytes; ++alphaId) {
        rs.AddNew();
        records::ReadEntryName(item, o, rs, alphaId);
        o += readEntry(item, o, rs);
        rs.Update();
    }
}

} // namespace

// Walks the entries without storing anything and returns the byte where they end. A result above
// the item's byte count means that the last entry is cut short, in its fixed part or in its
// number.
int32_t AddressBookEnd(const app::clsItem& item)
{
    const int32_t bytes = item.ByteCount();
    int32_t o = 0;
    while (o < bytes) {
        // Fewer bytes than half an entry's fixed part are none.
        if (bytes - o < kFixedBytes)
            return bytes - o <= kFixedBytes / 2 ? o : bytes + 1;
        // The lengths follow readEntry: type 1 takes one byte per digit, type 2 half a byte
        // rounded up, and types 0 and 3 no number at all.
        const int type = ByteAt(item, o + 8, 3, 2);
        int count = type == 1 || type == 2 ? ByteAt(item, o + 11) : 0;
        if (count > kLongestNumber)
            count = 0;
        o += kFixedBytes + (type == 1 ? count : type == 2 ? (count + 1) / 2 : 0);
    }
    return o;
}

bool TransformItem23(app::clsItem& item, bool bToItem)
{
    return TrappedTransform("Item23 Transformation Function", [&] {
        if (bToItem)
            records::BuildAddressBook(item);
        else
            read(item);
    });
}

KV_REGISTER_TRANSFORM(23, TransformItem23);

} // namespace mavek
