// The dynamic-memory table: the row counts of the record tables and the byte
// counts of the variable-length items of the same build, which the radio
// needs to lay out its dynamic memory. Built only; the reader skips it.
//
// The pass-through items 49, 50, 70 and 73 are accepted when read and never
// built.
#include "transforms/DynamicMemoryItems.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "transforms/FieldCodec.h"
#include "transforms/TransformTrap.h"
#include "transforms/Transforms.h"

namespace mavek {

namespace {

using codec::Field;
using codec::Kind;
using codec::Store;

long rows(const Recordset& rs)
{
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return rs->RecordCount();
}

// The high or low byte of a two-byte count (a count above 32767 cannot be
// split and fails the build).
QString highByte(long value)
{
    QString high, low;
    SplitIntoMSBandLSB(QString::number(value), high, low);
    return high;
}
QString lowByte(long value)
{
    QString high, low;
    SplitIntoMSBandLSB(QString::number(value), high, low);
    return low;
}

Field count(int32_t byte, std::function<QString(const Store&)> value, const char* missingAs = nullptr)
{
    return {.byte = byte, .bit = 0, .bits = 8, .kind = Kind::Custom, .writeOnly = true, .missingAs = missingAs,
            .writeValue = std::move(value)};
}

long powerUpMessageLength(const Store& s)
{
    return s.get(QStringLiteral("txtPowerUpMessage1")).size() + s.get(QStringLiteral("txtPowerUpMessage2")).size();
}

long dtmfEntries(const Store& s, bool sequenceCounts)
{
    const bool sequence = sequenceCounts && !IsNone(s.get(QStringLiteral("txtDTMFEmergencySequence")));
    return rows(g_rsDTMF) + (sequence ? 1 : 0);
}

// Byte 17 is not written and stays 0.
codec::FieldTable buildTable(bool sequenceCounts)
{
    return {
        count(0, [](const Store& s) { return QString::number(powerUpMessageLength(s)); }, ""),
        count(1, [](const Store&) { return highByte(rows(g_rsChannel)); }),
        count(2, [](const Store&) { return lowByte(rows(g_rsChannel)); }),
        count(3, [](const Store&) { return QString::number(rows(g_rsScanGroup) + (g_ScanGroupsRead ? 1 : 0)); }),
        count(4, [](const Store&) { return QString::number(rows(g_rsAlphaSymbols)); }),
        count(5, [](const Store&) { return highByte(g_Item23DataSize); }),
        count(6, [](const Store&) { return lowByte(g_Item23DataSize); }),
        count(7, [sequenceCounts](const Store& s) { return QString::number(dtmfEntries(s, sequenceCounts)); }),
        count(8, [](const Store&) { return highByte(g_Item24DataSize); }),
        count(9, [](const Store&) { return lowByte(g_Item24DataSize); }),
        count(10, [](const Store&) { return QString::number(rows(g_rsStatusLabels)); }),
        count(11, [](const Store&) { return highByte(rows(g_rsSelcall)); }),
        count(12, [](const Store&) { return lowByte(rows(g_rsSelcall)); }),
        count(13, [](const Store&) { return highByte(g_Item26DataSize); }),
        count(14, [](const Store&) { return lowByte(g_Item26DataSize); }),
        count(15, [](const Store&) { return QString::number(g_Item27DataSize); }),
        count(16, [](const Store&) { return QString::number(rows(g_rsChanSigPresets)); }),
        count(18, [](const Store&) { return highByte(g_Item30DataSize); }),
        count(19, [](const Store&) { return lowByte(g_Item30DataSize); }),
    };
}

const codec::FieldTable& table(bool sequenceCounts)
{
    static const codec::FieldTable counted = buildTable(true);
    static const codec::FieldTable uncounted = buildTable(false);
    return sequenceCounts ? counted : uncounted;
}

} // namespace

void WriteDynamicMemoryTable(app::clsItem& item, bool sequenceCounts)
{
    codec::WalkFields(item, true, table(sequenceCounts), codec::StaticData());
}

bool TransformItem68(app::clsItem& item, bool bToItem)
{
    return TrappedTransform("Item68 Transformation Function", [&] {
        if (bToItem)
            WriteDynamicMemoryTable(item, true);
        return true;
    });
}

bool TransformItem49(app::clsItem&, bool)
{
    return TrappedTransform("Item49 Transformation Function", [] { return true; });
}

KV_REGISTER_TRANSFORM(68, TransformItem68);
KV_REGISTER_TRANSFORM(49, TransformItem49);

} // namespace mavek
