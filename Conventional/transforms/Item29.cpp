// Item 29, the channel signalling presets: one 10-byte record per preset,
// the label in eight 7-bit character codes (padded on the right with
// blanks), then the transmit and the receive sub-audible signal, each its
// index in the combined CTCSS/DCS list (127 none) with bit 7 set for a DCS
// code.
#include "Globals.h"
#include "pagefunc/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "transforms/RecordItems.h"
#include "transforms/TransformTrap.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

namespace mavek {

namespace {

using records::ByteAt;
using records::None;

constexpr int32_t kRecord = 10;
constexpr int kLabel = 8;

void writeSignal(app::clsItem& item, int32_t at, const QString& signal)
{
    const bool dcs = signal.startsWith(QLatin1Char('D'));
    if (dcs)
        item.SetByte(QStringLiteral("1"), true, at, 7, 1);
    item.SetByte(LookUpCTCSS_DCSIndex(signal, dcs ? QStringLiteral("D") : QStringLiteral("C")), true, at, 0, 7);
}

// The signal of a byte; a code the list lacks is logged under the label of
// its kind and read as "NONE".
QString readSignal(const app::clsItem& item, int32_t at, const char* direction)
{
    const int index = ByteAt(item, at, 0, 7);
    if (index == 127)
        return None();
    const bool dcs = ByteAt(item, at, 7, 1) == 1;
    const QString value = LookUpCTCSS_DCSValue(QString::number(index), dcs ? QStringLiteral("D") : QStringLiteral("C"));
    if (value != QLatin1String("ERROR"))
        return value;
    ValidateError(QStringLiteral("Channel Preset %1 %2").arg(dcs ? QStringLiteral("DCS") : QStringLiteral("CTCSS"),
                                                            QLatin1String(direction)),
                  value, None());
    return None();
}

void build(app::clsItem& item)
{
    plat::dao::Recordset& rs = records::Open(g_rsChanSigPresets);
    const long rows = records::RowCount(rs);
    for (long i = 0; i < rows; ++i)
        item.CreateItem();
    if (rows == 0)
        return;
    int32_t o = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), o += kRecord) {
        const QString label = PadString(rs.Field(QStringLiteral("PresetLabel")).toString(), false, kLabel,
                                        QStringLiteral(" "))
                                  .left(kLabel);
        for (int i = 0; i < kLabel; ++i)
            item.SetByte(label.mid(i, 1), false, o + i, 0, 7);
        writeSignal(item, o + 8, rs.Field(QStringLiteral("TxSignal")).toString());
        writeSignal(item, o + 9, rs.Field(QStringLiteral("RxSignal")).toString());
    }
    g_DynamicBytes1 += static_cast<int32_t>(rows * kRecord);
}

void read(const app::clsItem& item)
{
    plat::dao::Recordset& rs = records::Open(g_rsChanSigPresets);
    for (int32_t o = 0; o + kRecord <= item.ByteCount(); o += kRecord) {
        QString label = records::ReadSevenBitText(item, o, kLabel, false);
        if (!ValidateCharacters(label, kDisplayCharacterSet, false)) {
            const QString replacement = QStringLiteral("PRESET") + QString::number(records::RowCount(rs) + 1);
            ValidateError(QStringLiteral("Channel Prest Label"), label, replacement);
            label = replacement;
        }
        const QString rx = readSignal(item, o + 9, "Rx");
        const QString tx = readSignal(item, o + 8, "Tx");
        rs.AddNew();
        rs.SetField(QStringLiteral("PresetLabel"), label);
        rs.SetField(QStringLiteral("RxSignal"), rx);
        rs.SetField(QStringLiteral("TxSignal"), tx);
        rs.Update();
    }
}

} // namespace

bool TransformItem29(app::clsItem& item, bool bToItem)
{
    return TrappedTransform("Item29 Transformation Function", [&] {
        if (bToItem)
            build(item);
        else
            read(item);
    });
}

KV_REGISTER_TRANSFORM(29, TransformItem29);

} // namespace mavek
