/*
 * Reads and adds bit fields in an item's hex text. GetByte and GetNextBits read through GetField;
 * SetByte and SetValue check the value and hand it to addField, which rewrites the two characters
 * of one byte, and SetNextBits goes through SetByte. Both paths end in MovePointer on success, so
 * the sequential pointer also follows calls that name their own position. The rules and the size
 * lookup are single objects shared by the items, so a change to them affects items already made.
 */
#include "clsItem.h"

#include "platform/Encoding.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/Numbers.h"

#include <cmath>

namespace app {

namespace {
// Made on first use, so a lookup can be installed even during another file's static
// initialisation. Until then it is empty, which InitialiseItem tests for.
ItemSizeLookup& lookupRef()
{
    static ItemSizeLookup lookup;
    return lookup;
}

ItemRules& rulesRef()
{
    static ItemRules rules;
    return rules;
}

void critical(const QString& text)
{
    if (rulesRef().critical)
        rulesRef().critical(text);
    else
        plat::MsgBox(text, 16);
}
void critical(const char* text) { critical(QString::fromLatin1(text)); }

// Lower-case letters fall through to 0, so the item text must stay upper-case: "1A" is 26 but "1a"
// is 16.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return 0;
}

const char kHex[] = "0123456789ABCDEF";

// A numeric value text as a byte, rounded half to even as a conversion to
// a byte rounds; nullopt when it is no number or outside 0..255.
bool toByte(const QString& text, int& out)
{
    // Most values are written as one to three plain digits: read those
    // without the conversion to a double.
    if (const qsizetype n = text.size(); n >= 1 && n <= 3) {
        int v = 0;
        qsizetype i = 0;
        for (; i < n; ++i) {
            const char16_t u = text[i].unicode();
            if (u < '0' || u > '9')
                break;
            v = v * 10 + (u - '0');
        }
        // The loop reaches the end when each character was a digit. "2.5" leaves it early and is
        // rounded below to 2, "3.5" to 4.
        if (i == n) {
            if (v > 255)
                return false;
            out = v;
            return true;
        }
    }
    const std::optional<double> d = plat::TryTextToNumber(text);
    if (!d)
        return false;
    const double r = std::nearbyint(*d); // the default rounding mode rounds half to even
    // The range is tested after rounding: 255.4 is taken as 255, while 255.5 becomes 256 and is
    // refused.
    if (r < 0 || r > 255)
        return false;
    out = static_cast<int>(r);
    return true;
}
} // namespace

void SetItemSizeLookup(ItemSizeLookup lookup) { lookupRef() = std::move(lookup); }
void SetItemRules(ItemRules rules) { rulesRef() = std::move(rules); }

void clsItem::CreateItem()
{
    // Text already present is kept: with a record size of 3, each call adds six zeros at the end.
    if (m_recordSize > 0)
        m_item += QString(2 * m_recordSize, QLatin1Char('0'));
}

int16_t clsItem::HexStringToInteger(const QString& strHexByte) const
{
    if (strHexByte.size() != 2) {
        critical(rulesRef().hexConversionMessage);
        return 0;
    }
    return static_cast<int16_t>(hexDigit(strHexByte[0]) * 16 + hexDigit(strHexByte[1]));
}

std::optional<int32_t> clsItem::GetField(int32_t intBytePos, int16_t intBitPos, int16_t intNumBits) const
{
    // Widened before doubling, as twice a large 32-bit byte position would not fit in 32 bits.
    const qsizetype at = 2 * static_cast<qsizetype>(intBytePos);
    const bool missing = intBytePos < 0 || at >= m_item.size();
    if (missing && !rulesRef().missingByteReadsZero) {
        critical(rulesRef().readPastEndMessage);
        return std::nullopt;
    }
    // A whole pair is decoded here. A lone last character, or a missing byte the rules let read as
    // 0, goes through HexStringToInteger, which shows its message and gives 0; the read then
    // continues.
    const int b = !missing && at + 1 < m_item.size()
                      ? hexDigit(m_item[at]) * 16 + hexDigit(m_item[at + 1])
                      : HexStringToInteger(missing ? QString() : m_item.mid(at, 2));
    if (intBitPos > 7 || intNumBits > 8 || intBitPos < 0 || intNumBits < 1) {
        critical("Invalid BitPos or Mask bits. [Item.GetByte]");
        return std::nullopt;
    }
    int field = b;
    if (intNumBits != 8) {
        // For 2 bits at position 4, Mask gives 3 << 4 = 48, and byte B5 reads 3.
        // CountTimesPosition gives 2 << 4 = 32, and the same byte reads 2.
        const int selector = rulesRef().selector == ItemRules::Selector::Mask ? (1 << intNumBits) - 1 : intNumBits;
        const int mask = selector << intBitPos;
        field = (b & mask) >> intBitPos;
    }
    // The move starts where the pointer stands, not at intBytePos: reading a whole byte at
    // position 10 with the pointer at byte 2 leaves it at byte 3.
    MovePointer(intNumBits);
    return field;
}

QString clsItem::GetByte(bool blnNumeric, int32_t intBytePos, int16_t intBitPos, int16_t intNumBits) const
{
    const std::optional<int32_t> field = GetField(intBytePos, intBitPos, intNumBits);
    if (!field)
        return {};
    if (blnNumeric)
        return QString::number(*field);
    return plat::FromCp1252(QByteArray(1, static_cast<char>(*field)));
}

void clsItem::RefuseTooWide()
{
    critical("Data will not fit in bits allocated. [Item.SetByte]");
    if (rulesRef().writeRefused)
        rulesRef().writeRefused();
}

namespace {

// SetByte's messages for a value it cannot take.
void refusedWrite(const QString& text)
{
    critical(text);
    if (rulesRef().writeRefused)
        rulesRef().writeRefused();
}

} // namespace

void clsItem::refuseGenerally() const
{
    QString text = QStringLiteral("An error occurred in the SetByte Sub of clsItem.");
    if (rulesRef().setByteFailureNamesItem)
        text += QStringLiteral(" Item ") + QString::number(m_number);
    refusedWrite(text);
}

void clsItem::SetByte(const QString& strValue, bool blnNumeric, int32_t intBytePos, int16_t intBitPos,
                      int16_t intNumBits)
{
    int v = 0;
    if (blnNumeric) {
        if (!toByte(strValue, v))
            return refuseGenerally();
    } else {
        if (strValue.isEmpty())
            return refuseGenerally();
        // Just the first character counts. The cast to unsigned keeps codes from 128 up from
        // turning negative.
        v = static_cast<unsigned char>(plat::ToCp1252(strValue.left(1)).at(0));
    }
    addField(v, intBytePos, intBitPos, intNumBits);
}

void clsItem::SetValue(int32_t value, int32_t intBytePos, int16_t intBitPos, int16_t intNumBits)
{
    if (value < 0 || value > 255)
        return refuseGenerally();
    addField(value, intBytePos, intBitPos, intNumBits);
}

void clsItem::addField(int v, int32_t intBytePos, int16_t intBitPos, int16_t intNumBits)
{
    if (intNumBits < 1 || intNumBits > 8 || intBitPos < 0 || intBitPos > 7)
        return refuseGenerally();
    // Three bits hold at most 7, so 8 is too wide. A value that fits its count but would pass bit
    // 7 once shifted gets the general refusal below.
    if (v > (1 << intNumBits) - 1)
        return RefuseTooWide();
    const int shifted = v << intBitPos;
    if (shifted > 255)
        return refuseGenerally();
    const qsizetype at = 2 * static_cast<qsizetype>(intBytePos);
    if (intBytePos < 0 || at >= m_item.size()) {
        refusedWrite(QStringLiteral("No Data extracted from Stream. [Item.SetBtye]"));
        return;
    }
    if (at + 1 >= m_item.size())
        return refuseGenerally();
    // The field is added, not overwritten: 5 in 3 bits at position 4 adds 80 and turns "0A" (10)
    // into "5A" (90). Adding to bits already set would carry into the higher ones.
    const int sum = hexDigit(m_item[at]) * 16 + hexDigit(m_item[at + 1]) + shifted;
    if (sum > 255)
        return refuseGenerally();
    m_item[at] = QLatin1Char(kHex[sum >> 4]);
    m_item[at + 1] = QLatin1Char(kHex[sum & 15]);
    MovePointer(intNumBits);
}

void clsItem::MovePointer(int16_t intNumBits) const
{
    // From bit 6, a move of 5 makes 11: one byte further, at bit 3.
    const int64_t t = int64_t{m_pointerBit} + intNumBits;
    m_pointerByte = static_cast<int32_t>(m_pointerByte + t / 8);
    m_pointerBit = static_cast<int32_t>(t % 8);
}

int32_t clsItem::GetNextBits(int16_t intNumBits) const
{
    const std::optional<int32_t> value = GetField(m_pointerByte, static_cast<int16_t>(m_pointerBit), intNumBits);
    // GetField has shown its message by now; raising keeps a refused read from passing for a field
    // value.
    if (!value)
        plat::Raise(plat::ErrNo::TypeMismatch);
    return *value;
}

void clsItem::SetNextBits(int16_t intNumBits, int32_t lngValue)
{
    SetByte(QString::number(lngValue), true, m_pointerByte, static_cast<int16_t>(m_pointerBit), intNumBits);
}

void clsItem::InitialiseItem(int16_t intNumber, bool largest)
{
    m_number = intNumber;
    // Without a lookup the number is still set and the sizes keep their values.
    if (!lookupRef())
        return;
    const ItemSize s = lookupRef()(intNumber, largest);
    if (s.size == 0 && s.recordSize == 0)
        return;
    m_size = s.size;
    m_recordSize = s.recordSize;
}

} // namespace app
