// Item 24, the DTMF presets and the DTMF emergency sequence: packed records
// of an ident (21 for the emergency sequence), a digit count and one code
// per digit.
#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "transforms/RecordItems.h"
#include "transforms/RecordLayouts.h"
#include "transforms/TransformTrap.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

#include <vector>

namespace mavek {

namespace {

using records::ByteAt;
using records::None;

constexpr int kEmergencyIdent = 21;

struct Preset {
    QString ident;
    QString digits;
};

} // namespace

void records::BuildDtmfPresets(app::clsItem& item, bool withEmergency)
{
    if (!g_rsDTMF)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    plat::dao::Recordset& rs = *g_rsDTMF;
    // The presets in record-set order, then the emergency sequence; the
    // table itself is not touched.
    std::vector<Preset> presets;
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            presets.push_back({rs.Field(QStringLiteral("DTMF_ID")).toString(), rs.Field(QStringLiteral("DTMFPreset")).toString()});
    const QString emergency = GetStaticData(QStringLiteral("txtDTMFEmergencySequence"));
    // A setting that is missing ("X") or empty holds no sequence either.
    if (withEmergency && emergency != None() && emergency != QLatin1String("X") && !emergency.isEmpty())
        presets.push_back({QString::number(kEmergencyIdent), emergency});

    for (size_t i = 0; i < presets.size(); ++i)
        item.CreateItem();
    // A preset that a read could not take holds "NONE": it goes to the radio
    // without digits, and reads back as "NONE" again.
    for (Preset& preset : presets)
        if (preset.digits.compare(None(), Qt::CaseInsensitive) == 0)
            preset.digits.clear();
    int32_t p = 0;
    for (const Preset& preset : presets) {
        item.SetByte(preset.ident, true, p, 0, 8);
        item.SetByte(QString::number(preset.digits.size()), true, p + 1, 0, 8);
        for (qsizetype i = 0; i < preset.digits.size(); ++i)
            item.SetByte(QString::number(records::DtmfCode(preset.digits[i])), true, p + 2 + static_cast<int32_t>(i), 0, 8);
        p += 2 + static_cast<int32_t>(preset.digits.size());
    }
    g_Item24DataSize = static_cast<int16_t>(p);
    item.itemText().truncate(2 * p);
    g_DynamicBytes1 += p;
}

namespace {

void read(app::clsItem& item)
{
    if (!g_rsDTMF)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    plat::dao::Recordset& rs = *g_rsDTMF;
    const int32_t bytes = item.ByteCount();
    long stored = rs.RecordCount();
    for (int32_t p = 0; p < bytes;) {
        rs.AddNew();
        QString ident = QString::number(ByteAt(item, p));
        if (!ValidateNumericRange(ident, 1, 21, 0, false)) {
            const QString replacement = QString::number(stored + 1);
            ValidateError(QStringLiteral("DTMF ID"), ident, replacement);
            ident = replacement;
        }
        rs.SetField(QStringLiteral("DTMF_ID"), ident);
        const int n = ByteAt(item, p + 1);
        // A last record cut short keeps the digits the item holds.
        const int32_t end = std::min(p + 2 + n, bytes);
        if (p + 2 + n > bytes)
            ValidateError(QStringLiteral("Item24 Length"), QString::number(bytes - p), QString::number(2 + n));
        QString digits;
        for (int32_t at = p + 2; at < end; ++at)
            digits += records::DtmfDigit(ByteAt(item, at));
        const bool emergency = ident == QString::number(kEmergencyIdent);
        QString preset = digits;
        if (!ValidateDTMFPreset(digits, false)) {
            preset = None();
            ValidateError(emergency ? QStringLiteral("DTMF Emergency Sequence") : QStringLiteral("DTMF Preset"), digits, None());
        }
        if (emergency) {
            SetStaticData(QStringLiteral("txtDTMFEmergencySequence"), preset);
            rs.CancelUpdate();
        } else {
            rs.SetField(QStringLiteral("DTMFPreset"), preset);
            rs.Update();
            ++stored;
        }
        p += 2 + n;
    }
}

} // namespace

int32_t DtmfPresetsEnd(const app::clsItem& item)
{
    const int32_t bytes = item.ByteCount();
    int32_t p = 0;
    while (p < bytes) {
        // A lone byte 0 is no ident (they count from 1).
        if (p + 1 == bytes)
            return ByteAt(item, p) == 0 ? p : bytes + 1;
        p += 2 + ByteAt(item, p + 1);
    }
    return p;
}

bool TransformItem24(app::clsItem& item, bool bToItem)
{
    return TrappedTransform("Item24 Transformation Function", [&] {
        if (bToItem)
            records::BuildDtmfPresets(item, true);
        else
            read(item);
    });
}

KV_REGISTER_TRANSFORM(24, TransformItem24);

} // namespace mavek
