// Items 13 to 20, 22 and 24: acquisition and hunting of the current
// network. The single values live in the network's row of NonGridData, the
// authorisations, NDD preferences and normal hunt channels in its record
// tables; items 17 and 20 follow the trunked channel blocks.
#include "transforms/AcquisitionItems.h"

#include "func/Conversions.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

#include <cmath>

namespace ralun {

namespace {

using namespace app::codec;

// Moves the acquisition and hunting settings of the current network between the program's tables
// and the bytes of a clsItem, in either direction. Each TransformItem function does its work
// inside TrunkedTransform, and ToItem picks the direction. Items made of repeated records have a
// write and a read helper that step through a recordset and the bytes together; the single values
// go through WalkFields with one FieldTable for both directions. Where reading checks a value, one
// out of range is replaced and logged through ValidateError. Item 15 needs the zone field length
// stored beforehand, and item 17 leaves the channel range in global arrays.
constexpr int kCritical = 16;

// The English text is the key of the translation, which is looked up at each call. Words stored in
// a table through this function are therefore found again only while the same language is in use.
QString tr(const char* english) { return NLSFmt(QString::fromLatin1(english)); }

// A whole number of a record-set field; Null or a text that is no number
// fails the transform.
int64_t wholeOf(const QVariant& value)
{
    // Null becomes an empty text so that it takes the same failing path as any other text without
    // a number. The limits are those of 32 bits although the result is wider.
    return plat::TextToWhole(value.isNull() ? QString() : value.toString(), INT32_MIN, INT32_MAX);
}

// A decimal of a record-set field as the tables store it (the program's
// decimal symbol); Null or a text that is no number fails the transform.
double numberOf(const QVariant& value) { return StoredNumber(value.isNull() ? QString() : value.toString()); }

// The current network's entry of a per-network array.
size_t currentNetwork()
{
    // Network numbers count from 1 and are used as the index unchanged, so the per-network arrays
    // need an entry kMaxNetworks and entry 0 is not reached from here. The check has to come
    // before the cast, which would turn a negative number into a huge index.
    if (g_CurrentNetwork < 1 || g_CurrentNetwork > kMaxNetworks)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange);
    return static_cast<size_t>(g_CurrentNetwork);
}

// A 16-bit number, high byte first.
int readWord(const app::clsItem& item, int32_t at) { return ByteAt(item, at) * 256 + ByteAt(item, at + 1); }

// --- Item 13: acquisition authorisations -----------------------------------

constexpr int kFull = 32;
// The type values are the single bits 5, 6 and 7. They lie above the five bits that hold the top
// of the code, so type and code can be added into one byte and masked apart again.
constexpr int kZone = 64;
constexpr int kArea = 128;

// Writes two bytes a row: the type bit with the upper five bits of the code, then the lower eight.
// Zone with code 300 gives 300 / 256 = 1, plus 64 = 65, and then 300 & 255 = 44. An empty table
// leaves the item as it is.
void writeAuthorisations(app::clsItem& item)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsAcqAuth);
    if (rs.RecordCount() == 0)
        return;
    int typeCode = 0; // an unknown type keeps the previous record's
    int32_t slot = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), slot += 2) {
        const QString type = rs.Field(QStringLiteral("Type")).toString();
        if (type == tr("Full"))
            typeCode = kFull;
        else if (type == tr("Area"))
            typeCode = kArea;
        else if (type == tr("Zone"))
            typeCode = kZone;
        else
            NLSMsgBox(tr("Unexpected Error: Attempted to map a nonexistent Acq Auth Type value. Please advise "
                         "Customer Support."),
                      kCritical);
        const int64_t code = wholeOf(rs.Field(QStringLiteral("Code")));
        SetNumber(item, ((code / 256) & 31) + typeCode, slot);
        SetNumber(item, code & 255, slot + 1);
    }
}

// Adds one row for each slot that carries a type bit. The bytes 65 and 44 give Zone and (65 & 31)
// * 256 + 44 = 300. If several type bits are set, Full wins over Zone and Zone over Area.
void readAuthorisations(const app::clsItem& item)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsAcqAuth);
    for (int32_t slot = 0; slot < item.ByteCount(); slot += 2) {
        const int first = ByteAt(item, slot);
        // Without a type bit the slot is empty, even if its code bits are set.
        if ((first & (kFull | kZone | kArea)) == 0)
            continue;
        rs.AddNew();
        rs.SetField(QStringLiteral("Type"), (first & kFull) ? tr("Full") : (first & kZone) ? tr("Zone") : tr("Area"));
        int code = (first & 31) * 256 + ByteAt(item, slot + 1);
        // Five bits and a byte could hold up to 8191, but only codes up to 511 are accepted; a
        // larger one is logged and stored as 0, and the row is kept.
        if (code > 511) {
            ValidateError(tr("Acquisition Auth Code"), QString::number(code), QStringLiteral("0"));
            code = 0;
        }
        rs.SetField(QStringLiteral("Code"), QString::number(code));
        rs.Update();
    }
}

// --- Item 14: NDD preferences ------------------------------------------------------

void writePreferences(app::clsItem& item)
{
    // Three bytes a row: the value as a word, high byte first, then the priority in the upper and
    // the field length in the lower half of the third byte. Value 300, priority 2 and length 9
    // become 1, 44 and 2 * 16 + 9 = 41.
    plat::dao::Recordset& rs = RecordsetOf(g_rsNDDPref);
    if (rs.RecordCount() == 0)
        return;
    int32_t slot = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), slot += 3) {
        const int64_t value = wholeOf(rs.Field(QStringLiteral("Value")));
        SetNumber(item, value / 256, slot);
        SetNumber(item, value & 255, slot + 1);
        SetNumber(item, wholeOf(rs.Field(QStringLiteral("Priority"))), slot + 2, 4, 4);
        SetNumber(item, wholeOf(rs.Field(QStringLiteral("FieldLen"))), slot + 2, 0, 4);
    }
}

void readPreferences(const app::clsItem& item)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsNDDPref);
    // The bound asks for the third byte of the slot, so an incomplete record at the end is not
    // read.
    for (int32_t slot = 0; slot + 2 < item.ByteCount(); slot += 3) {
        const int third = ByteAt(item, slot + 2);
        // A third byte of 0 marks an empty slot; the value bytes are not looked at in that case.
        if (third == 0)
            continue;
        rs.AddNew();
        int priority = third / 16;
        if (!ValidateNDDValue(QString::number(priority), false)) {
            ValidateError(tr("NDD Priority"), QString::number(third), QStringLiteral("1"));
            priority = 1;
        }
        rs.SetField(QStringLiteral("Priority"), QString::number(priority));
        // The length has to be settled before the value, because the range the value is checked
        // against depends on it. A length outside 1 to 9 counts as 1 from here on, for the check
        // as well as for the row.
        int length = third & 15;
        if (length < 1 || length > 9) {
            ValidateError(tr("NDD Field Len"), QString::number(third), QStringLiteral("1"));
            length = 1;
        }
        rs.SetField(QStringLiteral("FieldLen"), QString::number(length));
        // The range message is shown before the repair is logged.
        int value = readWord(item, slot);
        if (!ValidateNDDRange(QString::number(value), QString::number(length), true)) {
            ValidateError(tr("NDD Value"), QString::number(value), QStringLiteral("0"));
            value = 0;
        }
        rs.SetField(QStringLiteral("Value"), QString::number(value));
        rs.Update();
    }
}

// --- Item 15: home zone --------------------------------------------------------

// A home zone fits the network's zone field (read before it in every image).
bool homeZoneValid(const QString& value, bool)
{
    // The field length is fetched at each check, so the limit follows the network being read. A
    // field of 4 bits allows zones 0 to 2^4 - 1 = 15; zone 16 would be replaced by 0.
    const double bits = Number(NonGridStore().get(QStringLiteral("ZoneFieldLength")));
    return ValidateNumericRange(value, 0, std::pow(2.0, bits) - 1, 0, false);
}

const FieldTable& homeZone()
{
    // Built once, on the first call, and shared by all networks. Nothing of a particular network
    // may be put into it; such values have to be fetched by the validator when the field is
    // walked.
    static const FieldTable t = {
        {.byte = 0, .key = "HomeZone", .kind = Kind::Word, .validator = homeZoneValid, .label = "Home Zone",
         .replacement = "0", .labelTranslated = true},
    };
    return t;
}

// --- Item 16: normal hunt channels ----------------------------------------------

void writeHuntChannels(app::clsItem& item)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsNormalHuntChannels);
    if (rs.RecordCount() == 0)
        return;
    rs.MoveLast();
    rs.MoveFirst();
    // At most 32 slots; further channels are left out.
    for (int32_t slot = 0; slot < 64 && !rs.Eof(); slot += 2, rs.MoveNext()) {
        // Bit 7 of the first byte is the type and the other seven bits are the high part of the
        // channel. Type 1 with channel 700 gives 128 + 2 = 130 and 700 % 256 = 188.
        const int64_t channel = wholeOf(rs.Field(QStringLiteral("Channel")));
        SetNumber(item, wholeOf(rs.Field(QStringLiteral("Type"))), slot, 7, 1);
        SetNumber(item, channel / 256, slot, 0, 7);
        SetNumber(item, channel % 256, slot + 1);
    }
}

void readHuntChannels(const app::clsItem& item)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsNormalHuntChannels);
    for (int32_t slot = 0; slot + 1 < item.ByteCount(); slot += 2) {
        // Only the lower seven bits of the first byte belong to the channel: 130 and 188 give 2 *
        // 256 + 188 = 700, and the type bit is read separately. Taking the whole byte would add
        // 32768 to each channel of type 1.
        int channel = ByteAt(item, slot, 0, 7) * 256 + ByteAt(item, slot + 1);
        if (channel == 0)
            continue; // an empty slot, whatever its type bit
        rs.AddNew();
        rs.SetField(QStringLiteral("Type"), QString::number(ByteAt(item, slot, 7, 1)));
        // Fifteen bits can hold more than the highest channel, 1023. Such a number becomes channel
        // 1 and not 0, since 0 stands for an empty slot.
        if (channel > 1023) {
            ValidateError(tr("Normal Hunt Channels"), QString::number(channel), QStringLiteral("1"));
            channel = 1;
        }
        rs.SetField(QStringLiteral("Channel"), QString::number(channel));
        rs.Update();
    }
}

// --- Item 17: control category, channel range, comprehensive hunt -------------

void writeWord(app::clsItem& item, int32_t at, int64_t value)
{
    // The counterpart of readWord: high byte first, so 700 is written as 2 and 188.
    SetNumber(item, value / 256, at);
    SetNumber(item, value % 256, at + 1);
}

// A trunked channel number read into the network's range: 1 to 1023.
int16_t readChannel(const app::clsItem& item, int32_t at, const char* label, int16_t replacement)
{
    // Channel 0 fails the check as well as 1024 and above, so a zeroed field yields the caller's
    // replacement. The accepted range also makes the narrowing to 16 bits lossless.
    const int channel = readWord(item, at);
    if (channel >= 1 && channel <= 1023)
        return static_cast<int16_t>(channel);
    ValidateError(tr(label), QString::number(channel), QString::number(replacement));
    return replacement;
}

// The item is seven bytes long: category, number of hunt channels, lowest and highest trunked
// channel as words, and the comprehensive hunt byte. The hunt channel count is only written, since
// reading item 16 rebuilds that table by itself.
const FieldTable& controlChannel()
{
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "ControlCategory", .kind = Kind::Options,
         .options = {{1, "A"}, {2, "B"}, {4, "C"}, {8, "D"}}, .unmatched = Unmatched::Code, .unmatchedCode = 1,
         .replacement = "A"},
        {.byte = 1, .bits = 8, .kind = Kind::Custom, .writeOnly = true,
         .writeValue = [](const Store&) { return QString::number(RecordsetOf(g_rsNormalHuntChannels).RecordCount()); }},
        // The range of the trunked channel blocks: the first block's start
        // and the last block's stop; read into the network's range, which
        // the channel blocks (item 42) are read against.
        {.byte = 2, .kind = Kind::Custom,
         .writeItem =
             [](app::clsItem& item, int32_t, const Store&) {
                 // The range comes from the first and the last row alone, so it covers all blocks
                 // only if the rows are in ascending channel order. Both words are written by this
                 // one entry, hence its span of four bytes.
                 plat::dao::Recordset& rs = RecordsetOf(g_rsTrunkedChannelBlocks);
                 if (rs.RecordCount() == 0)
                     return;
                 rs.MoveFirst();
                 writeWord(item, 2, wholeOf(rs.Field(QStringLiteral("ChanStart"))));
                 rs.MoveLast();
                 writeWord(item, 4, wholeOf(rs.Field(QStringLiteral("ChanStop"))));
             },
         .readItem =
             [](const app::clsItem& item, int32_t, const Store&) {
                 // The range goes into the arrays of the current network and not into a table. The
                 // network number is checked first, so a wrong one raises an error before either
                 // array is touched.
                 const size_t network = currentNetwork();
                 g_LowestTrunkedChannel[network] = readChannel(item, 2, "Minimum Trunked Channel number", 1);
                 g_HighestTrunkedChannel[network] = readChannel(item, 4, "Maximum Trunked Channel number", 1023);
             },
         .span = 4},
        // On is 0, off all bits set; any byte but 0 reads as off.
        {.byte = 6, .bits = 8, .key = "ComprehensiveHunt", .kind = Kind::Custom,
         .writeValue =
             [](const Store& s) {
                 return IsTrue(s.get(QStringLiteral("ComprehensiveHunt"))) ? QString() : QStringLiteral("255");
             },
         .readValue =
             [](const QString& code, const Store& s) {
                 // A byte such as 7 is stored as 0, which means off, so its exact value is not
                 // kept.
                 s.set(QStringLiteral("ComprehensiveHunt"),
                       code == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0"));
             }},
    };
    return t;
}

// --- Item 18: TGI and TGG timers ------------------------------------------------

const FieldTable& timers()
{
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "TGITimer", .kind = Kind::Value},
        {.byte = 1, .bits = 8, .key = "TGGTimer", .kind = Kind::Value},
    };
    return t;
}

} // namespace

// --- Item 20: birdie channels ---------------------------------------------------

namespace {

// Visits each channel of each block and sets its bit if the test accepts its frequency. The test
// is a template parameter so that one loop serves both the text and the number form. A block whose
// stop lies below its start adds nothing.
template <class IsBirdie>
void writeBirdieMap(app::clsItem& item, IsBirdie isBirdie)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsTrunkedChannelBlocks);
    if (rs.RecordCount() == 0)
        return;
    rs.MoveLast();
    rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) {
        const int64_t start = wholeOf(rs.Field(QStringLiteral("ChanStart")));
        const int64_t stop = wholeOf(rs.Field(QStringLiteral("ChanStop")));
        const double rx = numberOf(rs.Field(QStringLiteral("RxFreq")));
        const double spacing = numberOf(rs.Field(QStringLiteral("Spacing")));
        for (int64_t c = start; c <= stop; ++c) {
            // The spacing is in kHz and the frequency in MHz, hence the division by 1000. With
            // start 100, receive frequency 851 and spacing 25, channel 104 lies at 851 + 4 * 25 /
            // 1000 = 851.1. Each frequency is worked out from the block's start, so rounding
            // errors do not add up along the block.
            const double megahertz = rx + static_cast<double>(c - start) * spacing / 1000;
            if (!isBirdie(megahertz))
                continue;
            // Channels count from 1 but bits from 0: channel 10 is bit 1 of byte 1, and channel 8
            // is still bit 7 of byte 0.
            const auto byte = static_cast<int32_t>((c - 1) / 8);
            const auto bit = static_cast<int16_t>((c - 1) % 8);
            // A channel that overlapping blocks both hold is marked once.
            if (item.HoldsBytes(byte) && ByteAt(item, byte, bit, 1) == 1)
                continue;
            SetNumber(item, 1, byte, bit, 1);
        }
    }
}

} // namespace

void WriteBirdieMap(app::clsItem& item, bool (*isBirdie)(const QString& megahertz))
{
    // Hands the test the frequency as text in the form the tables store, for tests that take their
    // number that way.
    writeBirdieMap(item, [&](double megahertz) { return isBirdie(StoredNumberText(megahertz)); });
}

void WriteBirdieMap(app::clsItem& item, bool (*isBirdie)(double megahertz))
{
    writeBirdieMap(item, isBirdie);
}

bool TransformItem13(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item13 Transformation Function", [&] {
        if (ToItem)
            writeAuthorisations(item);
        else
            readAuthorisations(item);
    });
}

bool TransformItem14(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item14 Transformation Function", [&] {
        if (ToItem)
            writePreferences(item);
        else
            readPreferences(item);
    });
}

bool TransformItem15(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item15 Transformation Function",
                            [&] { WalkFields(item, ToItem, homeZone(), NonGridStore()); });
}

bool TransformItem16(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item16 Transformation Function", [&] {
        if (ToItem)
            writeHuntChannels(item);
        else
            readHuntChannels(item);
    });
}

bool TransformItem17(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item17 Transformation Function",
                            [&] { WalkFields(item, ToItem, controlChannel(), NonGridStore()); });
}

bool TransformItem18(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item18 Transformation Function",
                            [&] { WalkFields(item, ToItem, timers(), NonGridStore()); });
}

// Reserved: the zero record stays as it is.
bool TransformItem19(app::clsItem&, bool)
{
    return TrunkedTransform("Item19 Transformation Function", [] {});
}

// The map follows from the channel blocks (item 42): nothing to read.
bool TransformItem20(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item20 Transformation Function", [&] {
        // The cast fixes the numeric signature, which also selects the WriteBirdieMap overload
        // that passes the frequency on without a detour through text.
        if (ToItem)
            WriteBirdieMap(item, static_cast<bool (*)(double)>(BirdieCalculation));
    });
}

bool TransformItem22(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item22 Transformation Function", [&] {
        if (ToItem) {
            // Both bytes are constants and come from no table. When an image is read they are
            // neither checked nor kept.
            SetNumber(item, 4, 0);
            SetNumber(item, 1, 1);
        }
    });
}

// Reserved: three bytes of 0.
bool TransformItem24(app::clsItem&, bool)
{
    return TrunkedTransform("Item24 Transformation Function", [] {});
}

// Ties each item number to its function; the number here has to agree with the layout the function
// handles.
KV_REGISTER_TRUNKED_TRANSFORM(13, TransformItem13);
KV_REGISTER_TRUNKED_TRANSFORM(14, TransformItem14);
KV_REGISTER_TRUNKED_TRANSFORM(15, TransformItem15);
KV_REGISTER_TRUNKED_TRANSFORM(16, TransformItem16);
KV_REGISTER_TRUNKED_TRANSFORM(17, TransformItem17);
KV_REGISTER_TRUNKED_TRANSFORM(18, TransformItem18);
KV_REGISTER_TRUNKED_TRANSFORM(19, TransformItem19);
KV_REGISTER_TRUNKED_TRANSFORM(20, TransformItem20);
KV_REGISTER_TRUNKED_TRANSFORM(22, TransformItem22);
KV_REGISTER_TRUNKED_TRANSFORM(24, TransformItem24);

} // namespace ralun
