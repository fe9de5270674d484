// Items 67, 68 and 79: the bar frequency and bar access (radio-wide), the
// networks that may use conventional channels (per network, each network's
// item carrying the networks built before it) and MPT dynamic regrouping
// (radio-wide).
#include "transforms/AccessItems.h"

#include "Globals.h"
#include "func/Conversions.h"
#include "func/ValueMaps.h"
#include "func/LinkState.h"
#include "transforms/QelKit.h"
#include "nls/NLS.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"
#include "platform/Numbers.h"

#include <cmath>
#include <cstdint>

namespace ralun {

namespace {

using namespace app::codec;

const QString kBarFrequency = QStringLiteral("BarFrequency");
const QString kBarAccess = QStringLiteral("BarAccess");
const QString kAccessConv = QStringLiteral("AccessConvChannels");

// The highest bar frequency a read keeps, in Hz.
constexpr double kHighestBarHz = 1310000000.0;

// --- Item 67 -----------------------------------------------------------------

// The bar frequency in whole Hz (a text that is no number fails).
double barHz(const Store& s) { return std::nearbyint(StoredNumber(s.get(kBarFrequency)) * 1000000.0); }

// One of the two counts: bits 0-7 and 8-15 in their bytes, bits 16 and 17
// (and above, which the one bit refuses) in byte 4.
void writeCount(app::clsItem& item, double count, int32_t lowByte, int32_t secondByte, int16_t bit16,
                int16_t bit17, int32_t flagByte)
{
    if (count > INT32_MAX)
        plat::Raise(plat::ErrNo::Overflow);
    QString low, second, b16, high;
    ConvertFreqToBits(static_cast<int32_t>(count), low, second, b16, high);
    item.SetByte(second, true, secondByte, 0, 8);
    item.SetByte(low, true, lowByte, 0, 8);
    item.SetByte(b16, true, flagByte, bit16, 1);
    item.SetByte(high, true, flagByte, bit17, 1);
}

// The block of five bytes starts at `at`.
void writeBarFrequency(app::clsItem& item, int32_t at, const Store& s)
{
    const double hz = barHz(s);
    if (hz <= 0)
        return; // no bar: the item stays zero
    if (std::fmod(hz, 6250.0) != 0)
        SetNumber(item, 1, at + 4, 3, 1); // the 5 kHz count is the exact one
    writeCount(item, std::nearbyint(hz / 5000.0), at + 3, at + 2, 1, 5, at + 4);
    writeCount(item, std::nearbyint(hz / 6250.0), at + 1, at, 0, 4, at + 4);
}

// The earlier application's files log a bar frequency they repair in any
// mode, the program's own only in factory mode.
template <bool LogAlways>
void readBarFrequency(const app::clsItem& item, int32_t at, const Store& s)
{
    double hz = 0;
    if (ByteAt(item, at + 4, 3, 1) == 1)
        hz = plat::TextToNumber(ConvertBitsToFreq(ByteAt(item, at + 3), ByteAt(item, at + 2),
                                                  ByteAt(item, at + 4, 1, 1), ByteAt(item, at + 4, 5, 1))) *
             5000.0;
    else
        hz = plat::TextToNumber(ConvertBitsToFreq(ByteAt(item, at + 1), ByteAt(item, at), ByteAt(item, at + 4, 0, 1),
                                                  ByteAt(item, at + 4, 4, 1))) *
             6250.0;
    QString text = StoredNumberText(hz / 1000000.0);
    if (!ValidateNumericRange(QVariant(hz), 0, kHighestBarHz, 0, false)) {
        if (LogAlways || g_FactoryMode)
            ValidateError(NLSFmt(QStringLiteral("Bar Frequency")), text, QStringLiteral("0"));
        text = QStringLiteral("0");
    }
    s.set(kBarFrequency, text);
}

template <bool LogAlways>
const FieldTable& barFields()
{
    static const FieldTable t = {
        // The access is written only with a bar frequency.
        {.byte = 4, .bit = 6, .bits = 2, .key = "BarAccess", .kind = Kind::Custom,
         .writeValue =
             [](const Store& s) {
                 return barHz(s) > 0 ? QString::number(ReturnBarAccessNumber(s.get(kBarAccess))) : QString();
             },
         .readValue = [](const QString& code,
                         const Store& s) { s.set(kBarAccess, ReturnBarAccessValue(static_cast<int16_t>(code.toInt()))); }},
        {.byte = 0, .key = "BarFrequency", .kind = Kind::Custom, .writeItem = writeBarFrequency,
         .readItem = readBarFrequency<LogAlways>, .span = 5},
    };
    return t;
}

// --- Item 68 -----------------------------------------------------------------

int networkBit()
{
    if (g_CurrentNetwork < 1 || g_CurrentNetwork > 4)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange);
    return 1 << (g_CurrentNetwork - 1);
}

// The mask built so far (the member of the program's globals given): a
// multi-network build starts it at network 1 and each network adds its own
// bit. The earlier application's (QEL) files build one of their own
// (accessConvMask, qelAccessConvMask).
template <int ProgramGlobals::*Mask>
QString accessMask(const Store& s)
{
    int& intAccessConvMask = g_Globals.*Mask;
    const bool set = ReturnCheckBoxNumber(StoredFlagSet(s.get(kAccessConv))) == 1;
    // One network is written as one network even by the writer of several
    // (which marks every save as multi-network): a file's own mask is 15, so
    // that it keeps its access whichever network it is later read into.
    if (g_MultiNetwork && g_NetworkCount > 1) {
        if (g_CurrentNetwork == 1)
            intAccessConvMask = 0;
        if (set) {
            if (g_CurrentNetwork == 1)
                intAccessConvMask = 1;
            else
                intAccessConvMask += networkBit();
        }
    } else {
        intAccessConvMask = set ? (g_DataSource == 1 ? 1 : 15) : 0;
    }
    return QString::number(intAccessConvMask);
}

template <int ProgramGlobals::*Mask>
const FieldTable& accessFields()
{
    static const FieldTable t = {
        {.byte = 0, .bit = 0, .bits = 4, .key = "AccessConvChannels", .kind = Kind::Custom, .writeValue = accessMask<Mask>,
         .readValue =
             [](const QString& code, const Store& s) {
                 const bool set = ReturnCheckBoxValue(static_cast<int16_t>((code.toInt() & networkBit()) ? 1 : 0));
                 s.set(kAccessConv, set ? QStringLiteral("1") : QStringLiteral("0"));
             }},
    };
    return t;
}

// --- Item 79 -----------------------------------------------------------------

const FieldTable& regroupFields()
{
    // Code 2 is not used: it reads, like every other unknown code, as
    // Disabled without a log line. A text that is none of the three is
    // written as the number it holds.
    static const FieldTable t = {
        {.byte = 0, .bit = 0, .bits = 8, .key = "MPTDynRegroup", .kind = Kind::Options,
         .options = {{0, "Disabled"}, {1, "Standard"}, {3, "Dolv"}}, .unmatched = Unmatched::Raw,
         .replacement = "Disabled"},
    };
    return t;
}

} // namespace

bool TransformItem67(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item67 Transformation Function", [&] {
        WalkFields(item, ToItem, barFields<false>(), CommonStore());
        if (ToItem)
            item.setStrItem(item.strItem().left(10)); // five bytes, whatever the item was prepared with
    });
}

// Before version 0201 the item holds one block per network (networks 1 to
// 4), from it on the one block.
bool QELItem67(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("QELItem67 Transformation Function", [&] {
        const bool perNetwork = g_QELVersion < QStringLiteral("0201");
        if (perNetwork && (g_CurrentNetwork < 1 || g_CurrentNetwork > 4))
            plat::Raise(plat::ErrNo::SubscriptOutOfRange);
        const int32_t at = perNetwork ? 5 * (g_CurrentNetwork - 1) : 0;
        WalkFields(item, ToItem, barFields<true>(), CommonStore(), at);
        if (ToItem && !perNetwork)
            item.setStrItem(item.strItem().left(10));
    });
}

bool TransformItem68(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item68 Transformation Function", [&] {
        WalkFields(item, ToItem, accessFields<&ProgramGlobals::accessConvMask>(), NonGridStore());
    });
}

bool QELItem68(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("QELItem68 Transformation Function", [&] {
        WalkFields(item, ToItem, accessFields<&ProgramGlobals::qelAccessConvMask>(), NonGridStore());
    });
}

bool TransformItem79(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item79 Transformation Function", [&] {
        if (ToItem)
            item.CreateItem();
        WalkFields(item, ToItem, regroupFields(), CommonStore());
    });
}

// The earlier application's files hold the regrouping from their version
// 0107 and from 0200 on; a file of another version reads as Disabled.
bool QELItem79(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("QELItem79 Transformation Function", [&] {
        const int v = QelVersionNumber();
        if (!ToItem && v != 107 && v < 200) {
            CommonStore().set(QStringLiteral("MPTDynRegroup"), NLSFmt(QStringLiteral("Disabled")));
            return;
        }
        if (ToItem)
            item.CreateItem();
        WalkFields(item, ToItem, regroupFields(), CommonStore());
    });
}

KV_REGISTER_TRUNKED_TRANSFORM(67, TransformItem67);
KV_REGISTER_TRUNKED_TRANSFORM(68, TransformItem68);
KV_REGISTER_TRUNKED_TRANSFORM(79, TransformItem79);
KV_REGISTER_QEL_TRANSFORM(67, QELItem67);
KV_REGISTER_QEL_TRANSFORM(68, QELItem68);
KV_REGISTER_QEL_TRANSFORM(79, QELItem79);

} // namespace ralun
