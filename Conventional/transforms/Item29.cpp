// Item 29, the channel signalling presets (transforms/PresetRecords.h): the
// label padded on the right with blanks, each signal its own DCS flag.
// Files of the data versions "0010" and "0011" hold the presets in the
// layout of the earlier application: the label padded in front, one DCS
// flag for both signals.
#include "transforms/PresetRecords.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "transforms/RecordItems.h"
#include "transforms/TransformTrap.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

namespace mavek {

namespace records {

namespace {

using records::ByteAt;
using records::None;

// Eight label characters, then the Tx signal byte and the Rx signal byte.
constexpr int32_t kRecord = 10;
constexpr int kLabel = 8;

// The low seven bits take the index in the signal's list and bit 7 marks DCS. The flag is written
// only for DCS, so any other signal keeps bit 7 as CreateItem left it.
void writeSignal(app::clsItem& item, int32_t at, const QString& signal)
{
    // Whatever does not start with D, "NONE" included, is looked up in the CTCSS list.
    const bool dcs = signal.startsWith(QLatin1Char('D'));
    if (dcs)
        item.SetByte(QStringLiteral("1"), true, at, 7, 1);
    item.SetByte(LookUpCTCSS_DCSIndex(signal, dcs ? QStringLiteral("D") : QStringLiteral("C")), true, at, 0, 7);
}

// The signal of a byte; a code the list lacks is logged under the label of
// its kind and read as "NONE".
QString readSignal(const app::clsItem& item, int32_t at, bool dcs, const char* direction)
{
    const int index = ByteAt(item, at, 0, 7);
    // 127, all seven index bits set, stands for no signal in both lists. It is tested before the
    // lookup so that it is not logged as an unknown code.
    if (index == 127)
        return None();
    const QString value = LookUpCTCSS_DCSValue(QString::number(index), dcs ? QStringLiteral("D") : QStringLiteral("C"));
    if (value != QLatin1String("ERROR"))
        return value;
    ValidateError(QStringLiteral("Channel Preset %1 %2").arg(dcs ? QStringLiteral("DCS") : QStringLiteral("CTCSS"),
                                                            QLatin1String(direction)),
                  value, None());
    return None();
}

} // namespace

void BuildChannelPresets(app::clsItem& item, const PresetLayout& layout)
{
    plat::dao::Recordset& rs = records::Open(g_rsChanSigPresets);
    const long rows = records::RowCount(rs);
    // The item gets a record for each row before the first byte is written.
    for (long i = 0; i < rows; ++i)
        item.CreateItem();
    // Without presets there is no first row to move to, and the dynamic byte count stays as it is.
    if (rows == 0)
        return;
    // Start of the current record: the third preset begins at byte 20, with its signals at 28 and
    // 29.
    int32_t o = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), o += kRecord) {
        // Padding fills a short label and left() cuts a long one, as the loop below writes exactly
        // eight characters.
        const QString label = PadString(rs.Field(QStringLiteral("PresetLabel")).toString(), layout.padLabelInFront, kLabel,
                                        QStringLiteral(" "))
                                  .left(kLabel);
        for (int i = 0; i < kLabel; ++i)
            item.SetByte(label.mid(i, 1), false, o + i, 0, 7);
        writeSignal(item, o + 8, rs.Field(QStringLiteral("TxSignal")).toString());
        writeSignal(item, o + 9, rs.Field(QStringLiteral("RxSignal")).toString());
    }
    g_DynamicBytes1 += static_cast<int32_t>(rows * kRecord);
}

void ReadChannelPresets(const app::clsItem& item, const PresetLayout& layout)
{
    plat::dao::Recordset& rs = records::Open(g_rsChanSigPresets);
    const int32_t bytes = item.ByteCount();
    // This check comes before any row is added. With 25 bytes the strict layout fails, while the
    // other reads two records and passes over the last five bytes.
    if (layout.partRecordFails && bytes % kRecord != 0)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange,
                    QStringLiteral("The presets item of %1 bytes ends inside a record").arg(bytes));
    for (int32_t o = 0; o + kRecord <= bytes; o += kRecord) {
        QString label = records::ReadSevenBitText(item, o, kLabel, false);
        if (!ValidateCharacters(label, kDisplayCharacterSet, false)) {
            // The row is not added yet, hence the plus one: with two presets in the table the
            // substitute is PRESET3.
            const QString replacement = QStringLiteral("PRESET") + QString::number(records::RowCount(rs) + 1);
            ValidateError(QStringLiteral("Channel Prest Label"), label, replacement);
            label = replacement;
        }
        const bool txDcs = ByteAt(item, o + 8, 7, 1) == 1;
        // With a shared flag, bit 7 of the Tx byte picks the list for both indexes and bit 7 of
        // the Rx byte is ignored.
        const bool rxDcs = layout.dcsFlags == PresetLayout::DcsFlags::Shared ? txDcs : ByteAt(item, o + 9, 7, 1) == 1;
        const QString rx = readSignal(item, o + 9, rxDcs, "Rx");
        const QString tx = readSignal(item, o + 8, txDcs, "Tx");
        // Both signals are decoded by now, so a failure while decoding leaves no row half filled.
        rs.AddNew();
        rs.SetField(QStringLiteral("PresetLabel"), label);
        rs.SetField(QStringLiteral("RxSignal"), rx);
        rs.SetField(QStringLiteral("TxSignal"), tx);
        rs.Update();
    }
}

} // namespace records

bool TransformItem29(app::clsItem& item, bool bToItem)
{
    return TrappedTransform("Item29 Transformation Function", [&] {
        if (bToItem)
            records::BuildChannelPresets(item, {});
        else
            records::ReadChannelPresets(item, {});
    });
}

// Works in both directions despite its name. The padding setting matters only when building, the
// other two only when reading.
bool ReadEarlierItem29(app::clsItem& item, bool bToItem)
{
    records::PresetLayout layout;
    layout.dcsFlags = records::PresetLayout::DcsFlags::Shared;
    layout.padLabelInFront = true;
    layout.partRecordFails = true;
    return TrappedTransform("Item29 Transformation Function", [&] {
        if (bToItem)
            records::BuildChannelPresets(item, layout);
        else
            records::ReadChannelPresets(item, layout);
    });
}

KV_REGISTER_TRANSFORM(29, TransformItem29);

} // namespace mavek
