// Items 10 to 12 of the current network. A prime number is a member of the
// radio's fleet (two digits from 20, or three from 200) or, under CPSX, a
// fleet and unit run together (with a dialled prefix in front for an
// emergency number of another prefix); the radio holds its MPT 1343 ident,
// and the emergency destination also its prefix. Reading turns idents back
// into member numbers through the base ident that item 2 left, whatever the
// scheme, and keeps the raw values for item 50, which gives the CPSX forms.
#include "transforms/DespatchItems.h"

#include "func/Conversions.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "transforms/RangeChecks.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"
#include "validation/Numbering.h"

#include <cstdint>
#include <limits>

namespace ralun {

namespace {

using app::codec::Field;
using app::codec::FieldTable;
using app::codec::Kind;
using app::codec::Store;
using app::codec::Unmatched;

constexpr int64_t kLongMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kLongMax = std::numeric_limits<int32_t>::max();

QString field(const Store& s, const char* key) { return s.get(QString::fromLatin1(key)); }

// A number of the row: a null (empty) field is an invalid use of Null, a
// text that is no number a type mismatch.
double number(const Store& s, const char* key)
{
    const QString text = field(s, key);
    if (text.isEmpty())
        plat::Raise(plat::ErrNo::InvalidUseOfNull);
    return plat::TextToNumber(text);
}

int64_t whole(const Store& s, const char* key) { return plat::ToWhole(number(s, key), kLongMin, kLongMax); }

int16_t integer(const Store& s, const char* key) { return static_cast<int16_t>(plat::ToWhole(number(s, key), -32768, 32767)); }

int16_t integer(int64_t n) { return static_cast<int16_t>(plat::ToWhole(static_cast<double>(n), -32768, 32767)); }

bool isScheme(const Store& s, const char* english) { return field(s, "DiallingScheme") == NLSFmt(QString::fromLatin1(english)); }

// The ident of fleet member n (not 0) under the Nokia ANN rule, or under
// the MPT 1343 rule for every other scheme. Two-digit numbers count from
// 20, three-digit ones from 200.
int64_t memberIdent(const Store& s, int64_t n)
{
    const int64_t offset = n < 100 ? 20 : 200;
    if (isScheme(s, "Nokia ANN")) {
        const QString prefix = field(s, "ANNPrefix");
        const QString fleet = field(s, "ANNFleet");
        const QString size = ReturnFleetSize(prefix, fleet, -1, -1);
        const QString base = GetIBI(size, field(s, "ANNLeadingDigit"), prefix, fleet, field(s, "ANNRadioUnitID"));
        return plat::TextToWhole(base, kLongMin, kLongMax) + (n - offset);
    }
    const int64_t first = integer(integer(s, "FleetIndNumber") - int64_t{2000}) * int64_t{2};
    return integer(first) + (n - offset);
}

// The ident of a CPSX unit; a number outside the ranges of its fleet's
// class has none.
int64_t cpsxIdent(int64_t prefix, int64_t fleet, int64_t unit)
{
    const int16_t ident = ConvertLMSNumber(RecordsetOf(g_rsFleetStructGrid), integer(prefix), integer(fleet), integer(unit));
    return ident < 0 ? 0 : ident;
}

// A CPSX prime number: a fleet and unit run together, or below 1000 a unit
// of the radio's own fleet.
int64_t cpsxNumberIdent(const Store& s, int64_t prefix, int64_t fleet, int64_t n)
{
    if (n > 999)
        return cpsxIdent(prefix, fleet, n % 1000);
    return cpsxIdent(prefix, integer(s, "FleetIndNumber"), n);
}

// An ident, high byte first. The high byte times 256 is a 16-bit number, so
// an ident of 32768 or more fails; the high byte of a negative ident is
// refused by SetByte.
void writeIdent(app::clsItem& item, int64_t ident, int32_t at)
{
    if (ident < kLongMin || ident > kLongMax)
        plat::Raise(plat::ErrNo::Overflow);
    const int32_t high = ShiftRight(static_cast<int32_t>(ident), 8);
    if (high > 127 || high < -128)
        plat::Raise(plat::ErrNo::Overflow);
    SetNumber(item, high, at);
    SetNumber(item, ident - int64_t{256} * high, at + 1);
}

// An ident read as a 16-bit number: a high byte of 128 or more overflows.
int32_t readIdent(const app::clsItem& item, int32_t at)
{
    return integer(int64_t{ByteAt(item, at)} * 256) + ByteAt(item, at + 1);
}

bool twoDigitFleet(const Store& s) { return number(s, "MaxIndNumberInFleet") < 100; }

void writeDespatcher(app::clsItem& item, int32_t offset, const Store& s)
{
    const int64_t n = whole(s, "PrimeDespNum");
    int64_t ident = 0;
    if (n != 0)
        ident = isScheme(s, "CPSX") ? cpsxNumberIdent(s, integer(s, "FleetNumberPrefix"), n / 1000, n) : memberIdent(s, n);
    writeIdent(item, ident, offset);
}

void readDespatcher(const app::clsItem& item, int32_t offset, const Store& s)
{
    const bool twoDigit = twoDigitFleet(s);
    const int32_t ident = readIdent(item, offset);
    const int64_t n = ident == 0 ? 0 : ident - int64_t{g_IndBaseIdent} + (twoDigit ? 20 : 200);
    s.set(QStringLiteral("PrimeDespNum"), QString::number(n));
    g_ReadPrimeDespIdent = QString::number(ident);
}

void writeEmergencyAs(app::clsItem& item, int32_t offset, const Store& s, ItemForm form)
{
    const bool qel = form == ItemForm::Qel;
    const int64_t n = whole(s, "PrimeEmergNum");
    const bool cpsx = isScheme(s, "CPSX");
    // The MPT prefix: a CPSX number of eight digits carries its dialled
    // prefix; a number of the fleet takes the fleet's; without a number the
    // destination's own prefix is written as it stands.
    QString prefix;
    if (cpsx && n > 99999)
        prefix = QString::number(n / 100000 - 200);
    else if (cpsx || n != 0)
        prefix = QString::number(integer(s, "FleetNumberPrefix") - 200);
    else {
        prefix = field(s, "PrimeEmergPrefix");
        if (prefix.isEmpty())
            plat::Raise(plat::ErrNo::InvalidUseOfNull);
    }
    int64_t ident = 0;
    if (n == 0)
        ident = whole(s, "PrimeEmergIdent");
    else if (cpsx && qel && n <= 999)
        ident = 0; // the QEL layout has no CPSX unit of the own fleet
    else if (cpsx)
        ident = cpsxNumberIdent(s, plat::TextToWhole(prefix, kLongMin, kLongMax) + 200,
                                n > 99999 ? (n / 1000) % 100 : n / 1000, n);
    else
        ident = memberIdent(s, n);
    if (ident != 0)
        item.SetByte(prefix, true, offset, 0, 8);
    writeIdent(item, ident, offset + 1);
}

// The QEL layout's ident: unsigned, and one of 32768 or more, which no
// radio takes, is repaired to none.
int32_t readQelIdent(const app::clsItem& item, int32_t at)
{
    const int32_t ident = ByteAt(item, at) * 256 + ByteAt(item, at + 1);
    if (ident <= 32767)
        return ident;
    ValidateError(NLSFmt(QStringLiteral("Prime Emergency Ident")), QString::number(ident), QStringLiteral("0"));
    return 0;
}

void readEmergencyAs(const app::clsItem& item, int32_t offset, const Store& s, ItemForm form)
{
    const bool qel = form == ItemForm::Qel;
    const bool twoDigit = twoDigitFleet(s);
    const int prefix = ByteAt(item, offset);
    const bool ownPrefix = prefix == number(s, "FleetNumberPrefix") - 200;
    const QString prefixText = QString::number(prefix);
    s.set(QStringLiteral("PrimeEmergPrefix"), ownPrefix ? QStringLiteral("0") : prefixText);
    g_ReadPrimeEmergPrefix = prefixText;
    const int32_t ident = qel ? readQelIdent(item, offset + 1) : readIdent(item, offset + 1);
    QString emergNum = QStringLiteral("0");
    QString emergIdent = QStringLiteral("0");
    if (ident != 0 && !ownPrefix) {
        emergIdent = QString::number(ident);
    } else if (ident != 0 && qel) {
        // A member of the fleet, stored unchecked.
        emergNum = QString::number(int64_t{ident} - g_IndBaseIdent + (twoDigit ? 20 : 200));
    } else if (ident != 0) {
        // A member of the fleet, or else the destination as prefix and ident.
        const int16_t n = integer(ident - int64_t{g_IndBaseIdent} + (twoDigit ? 20 : 200));
        if (twoDigit ? (n >= 20 && n <= 89) : (n >= 200 && n <= 899)) {
            emergNum = QString::number(n);
        } else {
            s.set(QStringLiteral("PrimeEmergPrefix"), prefixText);
            emergIdent = QString::number(ident);
        }
    }
    s.set(QStringLiteral("PrimeEmergNum"), emergNum);
    s.set(QStringLiteral("PrimeEmergIdent"), emergIdent);
    g_ReadPrimeEmergIdent = QString::number(ident);
}

// The prime numbers: each item one conversion over its bytes.
const FieldTable& item10()
{
    static const FieldTable t = {
        {.byte = 0, .kind = Kind::Custom, .writeItem = writeDespatcher, .readItem = readDespatcher, .span = 2}};
    return t;
}

FieldTable emergencyFields(ItemForm form)
{
    return {{.byte = 0, .kind = Kind::Custom,
             .writeItem = [form](app::clsItem& item, int32_t offset,
                                 const Store& s) { writeEmergencyAs(item, offset, s, form); },
             .readItem = [form](const app::clsItem& item, int32_t offset,
                                const Store& s) { readEmergencyAs(item, offset, s, form); },
             .span = 3,
             .storeOnly = true}};
}

// A value out of range is repaired and logged; the data files' form also
// shows the range first.
FieldTable item11(bool showsRange)
{
    return {
        {.byte = 0,
         .bits = 8,
         .key = "AbbreviatedDiallingLimit",
         .kind = Kind::Scaled,
         .emptyFails = true,
         .factor = 1,
         .validator = InRange<0, 49>,
         .validatorShows = showsRange,
         .label = "Abbreviated Dialling Limit",
         .replacement = "0",
         .labelTranslated = true},
        // A code of 1 to 16 that names no scheme is kept as its number.
        {.byte = 1,
         .bits = 8,
         .key = "DiallingScheme",
         .kind = Kind::Options,
         .options = {{1, "MPT 1343"}, {2, "ZVEI"}, {4, "Number Presets"}, {8, "Nokia ANN"}, {16, "CPSX"}},
         .unmatched = Unmatched::Code,
         .unmatchedCode = 1,
         .validator = InRange<1, 16>,
         .validatorShows = showsRange,
         .label = "Dialling Scheme",
         .replacement = "MPT 1343",
         .logReplacement = "1 (MPT 1343)",
         .labelTranslated = true},
        {.byte = 2, .bit = 0, .bits = 4, .key = "VoteNowAdviceMargin", .kind = Kind::Value, .emptyFails = true},
        {.byte = 2, .bit = 7, .bits = 1, .key = "ActOnVoteNow", .kind = Kind::Flag},
        {.byte = 3,
         .bits = 8,
         .key = "ANNNumberingModel",
         .kind = Kind::Options,
         .options = {{0, "Small"}, {1, "Medium"}, {2, "Large"}, {3, "Extended Large"}},
         .validator = InRange<0, 3>,
         .validatorShows = showsRange,
         .label = "ANN Numbering Model",
         .replacement = "Small",
         .logReplacement = "0 (Small)",
         .labelTranslated = true},
    };
}

bool walk(const char* location, app::clsItem& item, bool ToItem, const FieldTable& fields)
{
    return TrunkedTransform(location, [&] { app::codec::WalkFields(item, ToItem, fields, NonGridStore()); });
}

} // namespace

bool TransformItem10(app::clsItem& item, bool ToItem)
{
    return walk("Item10 Transformation Function", item, ToItem, item10());
}

bool DiallingItem(app::clsItem& item, bool ToItem, ItemForm form)
{
    static const FieldTable own = item11(true);
    static const FieldTable qel = item11(false);
    return walk("Item11 Transformation Function", item, ToItem, form == ItemForm::Qel ? qel : own);
}

bool TransformItem11(app::clsItem& item, bool ToItem) { return DiallingItem(item, ToItem, ItemForm::DataFile); }

bool PrimeEmergencyItem(const char* location, app::clsItem& item, bool ToItem, ItemForm form)
{
    static const FieldTable own = emergencyFields(ItemForm::DataFile);
    static const FieldTable qel = emergencyFields(ItemForm::Qel);
    return walk(location, item, ToItem, form == ItemForm::Qel ? qel : own);
}

bool TransformItem12(app::clsItem& item, bool ToItem)
{
    return PrimeEmergencyItem("Item12 Transformation Function", item, ToItem, ItemForm::DataFile);
}

KV_REGISTER_TRUNKED_TRANSFORM(10, TransformItem10);
KV_REGISTER_TRUNKED_TRANSFORM(11, TransformItem11);
KV_REGISTER_TRUNKED_TRANSFORM(12, TransformItem12);

} // namespace ralun
