#pragma once
// A radio item: one numbered block of the radio's memory, held as upper-case
// hex text, two characters per byte, byte 0 first, with bit-field access.
// The item-size table belongs to each program (it depends on the program's
// database version and modes) and is installed with SetItemSizeLookup; how
// a bit field is selected, how failures are told and what a read past the
// end shows are the program's rules, installed with SetItemRules.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace app {

// Capacity and record size of an item; {0, 0} leaves both unchanged.
struct ItemSize {
    int32_t size = 0;
    int32_t recordSize = 0;
};

// largest: the caller asks for the largest size the item can have.
using ItemSizeLookup = std::function<ItemSize(int16_t itemNumber, bool largest)>;
void SetItemSizeLookup(ItemSizeLookup lookup);

struct ItemRules {
    // How GetByte selects a field of count bits from bit position p:
    // Mask ANDs the byte with (2^count - 1) * 2^p; CountTimesPosition ANDs
    // it with count * 2^p (a count of 1 reads bit p, 7 at position 0 reads
    // bits 0 to 2). A count of 8 is the whole byte either way.
    enum class Selector { Mask, CountTimesPosition };
    Selector selector = Selector::Mask;
    // Shows a failure message (critical icon); empty: the plain message box.
    std::function<void(const QString& text)> critical;
    // The message of a read past the item's end (the read gives empty text).
    QString readPastEndMessage = QStringLiteral("Error Byte Retrieved Empty. [Get Byte func, clsItem module]");
    // Called after a refused SetByte has shown its message, so the run
    // building the item can fail; empty: nothing more.
    std::function<void()> writeRefused;
    // With missingByteReadsZero a read past the end is no refusal: the
    // missing pair goes through HexStringToInteger (its message) and the
    // byte reads 0.
    bool missingByteReadsZero = false;
    // The message of HexStringToInteger for a text that is not two long.
    QString hexConversionMessage =
        QStringLiteral("Conversion From Hex Byte to Integer Failed.[ConvertHexStringByteToInteger]");
    // SetByte's message for a value it cannot take; with
    // setByteFailureNamesItem, " Item " and the item number follow it.
    bool setByteFailureNamesItem = false;
};
// Installs the program's rules; a default ItemRules restores the suite's.
void SetItemRules(ItemRules rules);

// An item also carries a sequential bit pointer (byte and bit 0 to 7) for
// items packed field after field: each byte fills from bit 0 upwards, then
// the next byte's bit 0. GetByte and SetByte move it by their bit count
// when they take or write a field (not when they refuse it); SetPointer
// places it; nothing else resets it.
class clsItem {
public:
    // Appends one all-zero record (record size × "00"); nothing when the
    // record size is 0.
    void CreateItem();
    // Byte positions and lengths are 32-bit: the largest item (the selcall
    // systems, 80,070 bytes) lies far beyond a 16-bit position. A position
    // outside the item (negative, or at or past its last byte) is refused
    // with the call's message and never lands on another byte.
    //
    // The value of a bit field as decimal text (numeric) or as the one
    // character with that code; messages and empty text on failures.
    QString GetByte(bool blnNumeric, int32_t intBytePos, int16_t intBitPos, int16_t intNumBits) const;
    // The value of the bit field as GetByte takes it (the same messages, the
    // pointer moved alike), as a number; none when GetByte refuses it.
    std::optional<int32_t> GetField(int32_t intBytePos, int16_t intBitPos, int16_t intNumBits) const;
    // Adds a value into a bit field (the field's bits are expected to be
    // zero); messages, the rules' writeRefused and no change on failures.
    void SetByte(const QString& strValue, bool blnNumeric, int32_t intBytePos, int16_t intBitPos, int16_t intNumBits);
    // SetByte of a number's decimal text (the same refusals and messages: a
    // value outside 0 to 255 is refused as that text is), without the text.
    void SetValue(int32_t value, int32_t intBytePos, int16_t intBitPos, int16_t intNumBits);
    // Refuses a value wider than the bytes of its field as SetByte refuses
    // one too wide for its bits: its message, then the rules' writeRefused;
    // nothing is written.
    static void RefuseTooWide();
    // Whether a field of `count` bytes from `intBytePos` lies inside the item.
    bool HoldsBytes(int32_t intBytePos, int32_t count = 1) const
    {
        return intBytePos >= 0 && count >= 0 && int64_t{intBytePos} + count <= ByteCount();
    }
    // Advances the pointer by a count of 0 or more bits.
    void MovePointer(int16_t intNumBits) const;
    void SetPointer(int32_t intBytePos, int16_t intBitPos) const
    {
        m_pointerByte = intBytePos;
        m_pointerBit = intBitPos;
    }
    int32_t lngPointerByte() const { return m_pointerByte; }
    int32_t lngPointerBit() const { return m_pointerBit; }
    // The field at the pointer as a number; the pointer moves past it. A
    // field GetByte refuses (after its message) is a type mismatch (13).
    int32_t GetNextBits(int16_t intNumBits) const;
    int32_t GetNextByte() const { return GetNextBits(8); }
    // Writes the value into the field at the pointer (SetByte); the pointer
    // moves past it unless SetByte refused the value.
    void SetNextBits(int16_t intNumBits, int32_t lngValue);
    void SetNextByte(int32_t lngValue) { SetNextBits(8, lngValue); }

    // Two hex characters to 0..255 ("0".."9", "A".."F"; anything else 0).
    int16_t HexStringToInteger(const QString& strHexByte) const;

    const QString& strItem() const { return m_item; }
    void setStrItem(const QString& s) { m_item = s; }
    QString& itemText() { return m_item; }
    int32_t intItemRecordSize() const { return m_recordSize; }
    void setIntItemRecordSize(int32_t v) { m_recordSize = v; }
    int32_t intItemSize() const { return m_size; }
    void setIntItemSize(int32_t v) { m_size = v; }
    int16_t intItemNumber() const { return m_number; }
    void setIntItemNumber(int16_t v) { m_number = v; }

    // Sets the number and both sizes from the program's item-size table as
    // it stands now (the largest size the item can have when asked); the
    // text is not touched.
    void InitialiseItem(int16_t intNumber, bool largest = false);

    // The number of whole bytes the text holds.
    int32_t ByteCount() const { return static_cast<int32_t>(m_item.size() / 2); }

private:
    // SetByte's writing of a byte value into the field, and its general
    // refusal.
    void addField(int v, int32_t intBytePos, int16_t intBitPos, int16_t intNumBits);
    void refuseGenerally() const;

    int16_t m_number = 0;
    int32_t m_size = 0;
    int32_t m_recordSize = 0;
    QString m_item;
    // The pointer is state of the object's reading too, so const reads move it.
    mutable int32_t m_pointerByte = 0;
    mutable int32_t m_pointerBit = 0;
};

} // namespace app
