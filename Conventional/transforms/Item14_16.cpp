// Item 14, the data parameters (data identity, XON/XOFF, SDM
// acknowledgement, transparent data mode, data control status, lead-in
// delay), and item 16, the number of tones that activate the radio and the
// deactivation timer.
#include "Globals.h"
#include "func/CommonFunc.h"
#include "nls/NLS.h"
#include "transforms/FieldCodec.h"
#include "transforms/GeneralItems.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

#include <array>

namespace mavek {

namespace {

using namespace codec;

// Converts item 14, the data parameters, and item 16, the tone activation settings, between item
// bytes and the texts in the StaticData() store. Each transform lets WalkFields go through a
// table; simple rows give a factor or a bit, while the identity, the baud rate and the flow
// characters have functions that work on the item directly. Bytes 0 to 7 of item 14 are shared
// between identity characters and flags, so these functions must keep to their own bits. Several
// writers set bits but do not clear them, and so count on an item whose bits start at 0.
QString none() { return NLSFmt(QStringLiteral("NONE")); }

// Bit 7 of bytes 0 to 7 carries flags; bits 0-6 the identity characters.
constexpr int16_t kFlag = 7;
constexpr int32_t kIdentityBytes = 8;
// The largest value of seven bits. It is not the code of an allowed identity character, so it can
// stand for "no identity".
constexpr int kNoIdentity = 127;
const QString kIdentityCharacters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789*");
const QString kHexCharacters = QStringLiteral("0123456789ABCDEF");

// Touches bits 0 to 6 only, so the flags in bit 7 of the same bytes survive whichever is written
// first.
void writeIdentity(app::clsItem& item, int32_t offset, const Store& s)
{
    const QString identity = s.get(QStringLiteral("txtDataIdentity"));
    if (IsNone(identity)) {
        for (int32_t b = 0; b < kIdentityBytes; ++b)
            item.SetByte(QString::number(kNoIdentity), true, offset + b, 0, 7);
        return;
    }
    // Padding and cutting give exactly eight characters, so the loop finds one for each byte. A
    // shorter identity is filled with spaces, which readIdentity drops again.
    const QString padded = PadString(identity, true, static_cast<int16_t>(kIdentityBytes), QStringLiteral(" ")).left(kIdentityBytes);
    for (int32_t b = 0; b < kIdentityBytes; ++b)
        item.SetByte(padded.mid(b, 1), false, offset + b, 0, 7);
}

void readIdentity(const app::clsItem& item, int32_t offset, const Store& s)
{
    QString identity;
    for (int32_t b = 0; b < kIdentityBytes; ++b) {
        // Asks for seven bits, because with bit 7 included a set flag would add 128 to the
        // character code.
        const int code = item.GetByte(true, offset + b, 0, 7).toInt();
        if (code == kNoIdentity)
            identity = none();
        else if (code != ' ')
            identity += QChar(code);
    }
    // Checked once the whole text is gathered, so one character outside the list replaces the
    // entire identity with "NONE", not just that character.
    if (!ValidateCharacters(identity, kIdentityCharacters, false)) {
        ValidateError(QStringLiteral("Data Identity"), identity, none());
        identity = none();
    }
    s.set(QStringLiteral("txtDataIdentity"), identity);
}

// Transparent-mode baud rates by their two-bit code: high bit in byte 6,
// low bit in byte 7 (bit 7 each).
const std::array<const char*, 4> kBaudRates = {"9600", "4800", "2400", "1200"};

// The position in kBaudRates is the code. "2400" is code 2, binary 10, so bit 7 of byte 6 is set
// and byte 7 is left alone; "1200" is code 3 and sets both. The order of the array is thus part of
// the stored format.
void writeBaudRate(app::clsItem& item, int32_t offset, const Store& s)
{
    const QString rate = s.get(QStringLiteral("cboTransparentModeBaudRate"));
    for (int code = 0; code < 4; ++code) {
        if (rate != QLatin1String(kBaudRates[code]))
            continue;
        if (code & 2)
            item.SetByte(QStringLiteral("1"), true, offset + 6, kFlag, 1);
        if (code & 1)
            item.SetByte(QStringLiteral("1"), true, offset + 7, kFlag, 1);
        return;
    }
    // Reached only when no rate matched; neither bit has been set by then.
    NLSMsgBox(NLSFmt(QStringLiteral("Invalid Transparent Mode Baud Rate")), 16);
}

void readBaudRate(const app::clsItem& item, int32_t offset, const Store& s)
{
    const int high = item.GetByte(true, offset + 6, kFlag, 1).toInt();
    const int low = item.GetByte(true, offset + 7, kFlag, 1).toInt();
    // Each part is a single bit, so the index runs from 0 to 3 and stays inside the array. High 1
    // and low 0 give 2, "2400".
    s.set(QStringLiteral("cboTransparentModeBaudRate"), QLatin1String(kBaudRates[high * 2 + low]));
}

// XON and XOFF: "none" is the flag bit of byte 0 (XON) or 1 (XOFF); the
// character code, held as two hex digits, is byte 8 or 9. Reading also sets
// the handshake boxes the item has no room for.
struct FlowCharacter {
    const char* key;
    // Both byte numbers count from the item's offset, not from the start of its data.
    int32_t flagByte;
    int32_t codeByte;
    const char* label;
    const char* handshakeKey;
    // Stored on every read, whatever the character turns out to be.
    const char* handshakeValue;
};
constexpr FlowCharacter kXOn{"txtXOn", 0, 8, "XON Character", "chkInhibitRTS", "1"};
constexpr FlowCharacter kXOff{"txtXOff", 1, 9, "XOFF Character", "chkInhibitCTS", "0"};

// Gives empty text, not "0", when there is a character. The code byte is left to writeFlowCode,
// which has its own row.
QString flowNoneFlag(const FlowCharacter& c, const Store& s)
{
    return IsNone(s.get(QString::fromLatin1(c.key))) ? QStringLiteral("1") : QString();
}

// With "none" the code byte stays untouched, since the flag bit alone carries that state.
void writeFlowCode(const FlowCharacter& c, app::clsItem& item, int32_t offset, const Store& s)
{
    QString hex = s.get(QString::fromLatin1(c.key));
    if (IsNone(hex))
        return;
    // A single digit gets a leading zero to make a full hex byte: "D" becomes "0D", written as 13.
    if (hex.size() < 2)
        hex.prepend(QLatin1Char('0'));
    const int16_t code = ConHexByteToInt(hex);
    if (code != 0)
        item.SetByte(QString::number(code), true, offset + c.codeByte, 0, 8);
}

void readFlowCharacter(const FlowCharacter& c, const app::clsItem& item, int32_t offset, const Store& s)
{
    // The flag is looked at first; when it is set the code byte is ignored, whatever it holds.
    QString value = item.GetByte(true, offset + c.flagByte, kFlag, 1) == QLatin1String("1")
                        ? none()
                        : ConIntByteToHex(static_cast<int16_t>(
                              item.GetByte(true, offset + c.codeByte, 0, 8).toInt()));
    if (!ValidateCharacters(value, kHexCharacters, false)) {
        ValidateError(QString::fromLatin1(c.label), value, none());
        value = none();
    }
    s.set(QString::fromLatin1(c.key), value);
    s.set(QString::fromLatin1(c.handshakeKey), QString::fromLatin1(c.handshakeValue));
}

// With the row's factor of 20 the range becomes 2 to 255 in the item, so the upper limit is the
// most a byte can carry.
bool leadInDelay(const QString& v, bool show) { return ValidateNumericRange(v, 40, 5100, 20, show); }
bool waitForAck(const QString& v, bool show) { return ValidateNumericRange(v, 1, 20, 0, show); }
// With factor 100 the item holds 1 to 120.
bool autoAckDelay(const QString& v, bool show) { return ValidateNumericRange(v, 100, 12000, 100, show); }

} // namespace

// The table runs in the order of writing; the identity is written third
// (after the two "none" flags) but read first, so it has a row for each
// direction.
const FieldTable& DataParameterFields()
{
    // Bit 7 is used in this order: byte 0 no XON, 1 no XOFF, 2 SDM acknowledgement, 3 the inverted
    // sub-signal box, 4 escape sequence, 5 automatic start, 6 and 7 baud rate. The flow character
    // rows span 9 bytes because each reaches from its flag byte to its code byte, 0 to 8 for XON
    // and 1 to 9 for XOFF.
    static const FieldTable t = {
        {.byte = 0, .kind = Kind::Custom, .readOnly = true, .readItem = readIdentity, .span = kIdentityBytes},
        {.byte = 0, .bit = kFlag, .key = "txtXOn", .kind = Kind::Custom, .writeOnly = true,
         .writeValue = [](const Store& s) { return flowNoneFlag(kXOn, s); }},
        {.byte = 1, .bit = kFlag, .key = "txtXOff", .kind = Kind::Custom, .writeOnly = true,
         .writeValue = [](const Store& s) { return flowNoneFlag(kXOff, s); }},
        {.byte = 2, .bit = kFlag, .key = "chkSDMAutoAck", .kind = Kind::Value},
        // Inverted: the bit is 1 minus the box.
        {.byte = 3, .bit = kFlag, .key = "chkIgnoreSubSig", .kind = Kind::Custom,
         .writeValue =
             [](const Store& s) { return QString::number(1 - Number(s.get(QStringLiteral("chkIgnoreSubSig")))); },
         .readValue =
             [](const QString& code, const Store& s) {
                 // Undoes the inversion made when writing: a bit of 1 gives "0" and a bit of 0
                 // gives "1".
                 s.set(QStringLiteral("chkIgnoreSubSig"), QString::number(1 - code.toInt()));
             }},
        {.byte = 0, .kind = Kind::Custom, .writeOnly = true, .writeItem = writeIdentity},
        // The escape sequence and the automatic start are only ever set by
        // reading; a cleared state leaves the box as it is.
        {.byte = 4, .bit = kFlag, .key = "chkTransparentModeEscapeSeq", .kind = Kind::Custom,
         .writeValue =
             [](const Store& s) {
                 // This bit is inverted too: it is 1 when the escape sequence is off, so a ticked
                 // box yields no code.
                 return s.get(QStringLiteral("chkTransparentModeEscapeSeq")) == QLatin1String("1") ? QString()
                                                                                                    : QStringLiteral("1");
             },
         .readValue =
             [](const QString& code, const Store& s) {
                 if (code == QLatin1String("0"))
                     s.set(QStringLiteral("chkTransparentModeEscapeSeq"), QStringLiteral("1"));
             }},
        {.byte = 5, .bit = kFlag, .key = "chkTransparentModeAutoStart", .kind = Kind::Custom,
         .writeValue =
             [](const Store& s) {
                 // Not inverted, unlike the escape sequence above: the ticked box gives the 1.
                 return s.get(QStringLiteral("chkTransparentModeAutoStart")) == QLatin1String("1") ? QStringLiteral("1")
                                                                                                    : QString();
             },
         .readValue =
             [](const QString& code, const Store& s) {
                 if (code == QLatin1String("1"))
                     s.set(QStringLiteral("chkTransparentModeAutoStart"), QStringLiteral("1"));
             }},
        {.byte = 6, .key = "cboTransparentModeBaudRate", .kind = Kind::Custom, .missingAs = "9600",
         .writeItem = writeBaudRate,
         .readItem = readBaudRate, .span = 2},
        {.byte = 0, .key = "txtXOn", .kind = Kind::Custom,
         .writeItem = [](app::clsItem& i, int32_t o, const Store& s) { writeFlowCode(kXOn, i, o, s); },
         .readItem = [](const app::clsItem& i, int32_t o, const Store& s) { readFlowCharacter(kXOn, i, o, s); },
         .span = 9},
        {.byte = 1, .key = "txtXOff", .kind = Kind::Custom,
         .writeItem = [](app::clsItem& i, int32_t o, const Store& s) { writeFlowCode(kXOff, i, o, s); },
         .readItem = [](const app::clsItem& i, int32_t o, const Store& s) { readFlowCharacter(kXOff, i, o, s); },
         .span = 9},
        {.byte = 10, .bits = 8, .key = "txtDataControlStatus", .kind = Kind::Custom,
         .writeValue =
             [](const Store& s) {
                 const QString v = s.get(QStringLiteral("txtDataControlStatus"));
                 // 255 is reserved for "none", so a status of 255 typed as a number comes back as
                 // "NONE".
                 return IsNone(v) ? QStringLiteral("255") : v;
             },
         .readValue =
             [](const QString& code, const Store& s) {
                 s.set(QStringLiteral("txtDataControlStatus"), code == QLatin1String("255") ? none() : code);
             }},
        {.byte = 11, .bits = 8, .key = "txtDataLeadInDelay", .kind = Kind::Scaled, .factor = 20,
         .validator = leadInDelay, .label = "Data Lead In Delay", .replacement = "500"},
        {.byte = 12, .bits = 8, .key = "txtSDMWaitForAck", .kind = Kind::Scaled, .factor = 1,
         .validator = waitForAck, .label = "SDM Wait for Acknowledgment", .replacement = "6"},
        {.byte = 13, .bits = 8, .key = "txtSDMAutoAckDelay", .kind = Kind::Scaled, .factor = 100,
         .validator = autoAckDelay, .label = "SDM Auto Acknowledge Delay", .replacement = "500"},
    };
    return t;
}

namespace {

// The offset of 2 lets the byte start at 0 for the smallest choice: 5 tones are written as 3, and
// 3 is read back as 5.
const FieldTable& item16()
{
    static const FieldTable t = {
        // The item holds the number of tones minus 2.
        {.byte = 0, .bits = 8, .key = "cboTones2Activate", .kind = Kind::Custom,
         .writeValue =
             [](const Store& s) { return QString::number(Number(s.get(QStringLiteral("cboTones2Activate"))) - 2); },
         .readValue =
             [](const QString& code, const Store& s) {
                 int tones = code.toInt();
                 if (!ValidateDeactivationTimer(code, false)) {
                     ValidateError(QStringLiteral("Number of Tones to Activate"), code, QStringLiteral("2"));
                     // Zero, because the 2 is added below; the box then shows the "2" that was
                     // logged as the replacement.
                     tones = 0;
                 }
                 s.set(QStringLiteral("cboTones2Activate"), QString::number(tones + 2));
             }},
        {.byte = 1, .bits = 8, .key = "txtDeactivationTimer", .kind = Kind::Scaled, .factor = 1,
         .validator = ValidateDeactivationTimer, .label = "Deactivation Timer", .replacement = "0"},
    };
    return t;
}

} // namespace

// Walks the table that is also visible outside this file, so a change to DataParameterFields
// reaches its other users as well.
bool TransformItem14(app::clsItem& item, bool bToItem)
{
    return RunTransform("Item14 Transformation Function", false,
                        [&] { WalkFields(item, bToItem, DataParameterFields(), StaticData()); });
}

bool TransformItem16(app::clsItem& item, bool bToItem)
{
    return RunTransform("Item16 Transformation Function", true,
                        [&] { WalkFields(item, bToItem, item16(), StaticData()); });
}

// Items 14 and 16 are registered separately, each with the function that walks its own table.
KV_REGISTER_TRANSFORM(14, TransformItem14);
KV_REGISTER_TRANSFORM(16, TransformItem16);

} // namespace mavek
