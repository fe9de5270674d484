// Items 60, 61, 62, 65, 66 and 73: the radio unit's identity. Apart from
// item 60, whose mask of networks lives only in g_RadioNetworks, they are
// fields of the radio-wide CommonData row.
#include "transforms/RadioIdentityItems.h"
#include "transforms/QelKit.h"

#include "func/Conversions.h"
#include "func/LinkState.h"
#include "nls/NLS.h"
#include "transforms/TransformKit.h"
#include "transforms/RangeChecks.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

namespace ralun {

namespace {

using namespace app::codec;

QString commonField(const char* name)
{
    return RecordsetOf(g_rsCommonData).Field(QString::fromLatin1(name)).toString();
}

void setCommonField(const char* name, const QString& value)
{
    plat::dao::Recordset& common = RecordsetOf(g_rsCommonData);
    common.Edit();
    common.SetField(QString::fromLatin1(name), value);
    common.Update();
}

// Four bytes cannot exceed the range of a serial number.
bool serialNumberInRange(const QString& value) { return ValidateNumericRange(value, 0, 4294967295.0, 0, false); }

// --- Item 60: the networks the radio holds ----------------------------------

// The mask of networks 1 up to the current one (a run from network 1).
int maskUpToCurrentNetwork()
{
    static const int kMasks[] = {1, 3, 7, 15};
    if (g_CurrentNetwork >= 1 && g_CurrentNetwork <= 4)
        return kMasks[g_CurrentNetwork - 1];
    return 1;
}

void writeNetworks(app::clsItem& item)
{
    // Towards a radio each network's image declares every network up to its
    // own, so the last one programmed declares them all; a file holds 1.
    SetNumber(item, g_DataSource == 1 ? maskUpToCurrentNetwork() : 1, 0, 0, 4);
}

void readNetworks(const app::clsItem& item)
{
    const int mask = ByteAt(item, 0);
    g_RadioNetworks = NetworksOfMask(mask);
    if (g_RadioNetworks != 0)
        return;
    g_RadioNetworks = 1;
    // A read of a radio whose database is corrupt reports that itself.
    if (g_Operation == 1 && g_LastError == QLatin1String("{X32}"))
        return;
    ValidateError(QStringLiteral("DatabasesEnabled"), QString::number(mask), QStringLiteral("1"));
}

// --- Items 61 and 73: a serial number in four bytes, high byte first ----------

void writeSerial(app::clsItem& item, const char* field)
{
    const int64_t v = WholeNumberOf(commonField(field));
    const int64_t b0 = v / 16777216;
    const int64_t b1 = (v / 65536) & 255;
    const int64_t b2 = (v / 256) & 255;
    SetNumber(item, b0, 0);
    SetNumber(item, b1, 1);
    SetNumber(item, b2, 2);
    SetNumber(item, v - (b0 * 16777216 + b1 * 65536 + b2 * 256), 3);
}

void readSerial(const app::clsItem& item, const char* field, const char* label)
{
    int64_t v = int64_t{ByteAt(item, 0)} * 16777216 + int64_t{ByteAt(item, 1)} * 65536 +
        int64_t{ByteAt(item, 2)} * 256 + ByteAt(item, 3);
    if (!serialNumberInRange(QString::number(v))) {
        ValidateError(QString::fromLatin1(label), QString::number(v), QStringLiteral("0"));
        v = 0;
    }
    setCommonField(field, QString::number(v));
}

// --- Item 62: the ESSN, which the radio does not give back --------------------

void writeESSN(app::clsItem& item)
{
    const QString essn = commonField("ESSN");
    if (essn == NLSFmt(QStringLiteral("SET")) || essn == NLSFmt(QStringLiteral("NOT SET")) ||
        essn == QLatin1String("X"))
        return;
    const int64_t v = WholeNumberOf(essn);
    SetNumber(item, v / 65536, 0);
    SetNumber(item, (v / 256) & 255, 1);
    SetNumber(item, v & 255, 2);
}

// Only whether an ESSN is set comes back: in the program's own files when
// byte 0 is 1, in the earlier application's (QEL) files when the 24-bit
// number is not 0.
void readESSN(const app::clsItem& item, bool qel)
{
    const bool set = qel ? (ByteAt(item, 0) | ByteAt(item, 1) | ByteAt(item, 2)) != 0 : ByteAt(item, 0) == 1;
    setCommonField("ESSN", NLSFmt(set ? QStringLiteral("SET") : QStringLiteral("NOT SET")));
}

// --- Items 65 and 66: manufacturer's code, model code, ESN and check byte -----

struct ESNIdentity {
    int64_t manufacturer;
    int64_t model;
    int32_t esn;
};

ESNIdentity esnIdentity(const Store& s)
{
    const int64_t esn = WholeNumberOf(s.get(QStringLiteral("ESN")));
    if (esn < INT32_MIN || esn > INT32_MAX)
        plat::Raise(plat::ErrNo::Overflow);
    return {WholeNumberOf(s.get(QStringLiteral("ManufacturersCode"))), WholeNumberOf(s.get(QStringLiteral("ModelCode"))),
            static_cast<int32_t>(esn)};
}

uint8_t checkByteOf(const ESNIdentity& id)
{
    return CalcESNCheckByte(static_cast<uint8_t>(id.manufacturer & 255), static_cast<uint8_t>(id.model & 255), id.esn);
}

void writeESN(app::clsItem& item, int32_t offset, const Store& s)
{
    const int64_t e = WholeNumberOf(s.get(QStringLiteral("ESN")));
    SetNumber(item, e / 65536, offset + 2);
    SetNumber(item, (e / 256) & 255, offset + 3);
    SetNumber(item, e & 255, offset + 4);
}

void readESN(const app::clsItem& item, int32_t offset, const Store& s)
{
    int64_t e = int64_t{ByteAt(item, offset + 2)} * 65536 + int64_t{ByteAt(item, offset + 3)} * 256 +
        ByteAt(item, offset + 4);
    if (!InRange<0, 262143>(QString::number(e), false)) {
        ValidateError(NLSFmt(QStringLiteral("ESN")), QString::number(e), QStringLiteral("0"));
        e = 0;
    }
    s.set(QStringLiteral("ESN"), QString::number(e));
}

void writeCheckByte(app::clsItem& item, int32_t offset, const Store& s)
{
    SetNumber(item, checkByteOf(esnIdentity(s)), offset + 5);
}

const FieldTable& item65Fields()
{
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "ManufacturersCode", .kind = Kind::Scaled, .requireNumber = true,
         .validator = InRange<0, 255>,
         .label = "Manufacturers Code", .replacement = "4"},
        {.byte = 1, .bits = 8, .key = "ModelCode", .kind = Kind::Scaled, .requireNumber = true,
         .validator = InRange<0, 15>,
         .label = "Model Code", .replacement = "0"},
        {.byte = 2, .key = "ESN", .kind = Kind::Custom, .writeItem = writeESN, .readItem = readESN, .span = 3},
        {.byte = 0, .kind = Kind::Custom, .writeOnly = true, .writeItem = writeCheckByte, .span = 6},
    };
    return t;
}

void writeSum(app::clsItem& item)
{
    const ESNIdentity id = esnIdentity(CommonStore());
    const int64_t e = id.esn;
    const int64_t sum = id.manufacturer + id.model + e / 65536 + (e % 65536) / 256 + e % 256 + checkByteOf(id);
    SetNumber(item, sum / 256, 0);
    SetNumber(item, sum % 256, 1);
}

} // namespace

bool TransformItem60(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item 60 Transformation Function", [&] {
        if (ToItem)
            writeNetworks(item);
        else
            readNetworks(item);
    });
}

bool TransformItem61(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item61 Transformation Function", [&] {
        if (ToItem)
            writeSerial(item, "RadioSerialNumber");
        else
            readSerial(item, "RadioSerialNumber", "Radio Serial Number");
    });
}

bool TransformItem62(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item62 Transformation Function", [&] {
        if (ToItem)
            writeESSN(item);
        else
            readESSN(item, false);
    });
}

bool QELItem62(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("QELItem62 Transformation Function", [&] {
        if (ToItem)
            writeESSN(item);
        else
            readESSN(item, true);
    });
}

bool TransformItem65(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item65 Transformation Function",
                            [&] { WalkFields(item, ToItem, item65Fields(), CommonStore()); });
}

bool TransformItem66(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item 66 Transformation Function", [&] {
        if (ToItem)
            writeSum(item);
    });
}

bool TransformItem73(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item73 Transformation Function", [&] {
        if (ToItem)
            writeSerial(item, "CBSN");
        else
            readSerial(item, "CBSN", "Control Board Serial Number");
    });
}

KV_REGISTER_TRUNKED_TRANSFORM(60, TransformItem60);
KV_REGISTER_TRUNKED_TRANSFORM(61, TransformItem61);
KV_REGISTER_TRUNKED_TRANSFORM(62, TransformItem62);
KV_REGISTER_TRUNKED_TRANSFORM(65, TransformItem65);
KV_REGISTER_QEL_TRANSFORM(62, QELItem62);
KV_REGISTER_TRUNKED_TRANSFORM(66, TransformItem66);
KV_REGISTER_TRUNKED_TRANSFORM(73, TransformItem73);

} // namespace ralun
