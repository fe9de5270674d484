// Item 36, the two-tone systems: one 40-byte record per system with its
// ident and format, the four tones in tenths of a hertz, the decoder bands
// of the tones in use (slots in ascending frequency; the tones not in use
// fill the remaining slots with the band code 16383), the format's mixing
// frequency, the durations in 50 ms and the decode switches. A standard
// tone takes its band from the format's tone table, a custom tone has it
// computed; the bands and the mixing frequency are not read back.
#include "Globals.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "transforms/RecordItems.h"
#include "transforms/TransformTrap.h"
#include "transforms/TwoToneTables.h"
#include "transforms/Transforms.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mavek {

namespace {

using records::ByteAt;
using records::SetNumber;

constexpr int32_t kRecord = 40;
constexpr int16_t kTwoToneKind = 5;
constexpr int kUnusedBand = 16383;
constexpr std::array<const char*, 4> kTones{"ToneA", "ToneB", "ToneC", "ToneD"};
constexpr std::array<const char*, 4> kCustomTones{"CustToneA", "CustToneB", "CustToneC", "CustToneD"};
// MinFirstTone to MaxAllCallTone in bytes 31 to 38.
constexpr std::array<const char*, 8> kDurations{"MinFirstTone", "MaxFirstTone", "MinGapPeriod", "MaxGapPeriod",
                                                "Min2ndTone",   "Max2ndTone",   "MinAllCallTone", "MaxAllCallTone"};
constexpr std::array<const char*, 3> kDecodes{"DecodeIndividualCall", "DecodeGroupCall", "DecodeSuperGroupCall"};

QString field(plat::dao::Recordset& rs, const char* column) { return rs.Field(QString::fromLatin1(column)).toString(); }
bool flag(plat::dao::Recordset& rs, const char* column) { return records::IsSet(rs.Field(QString::fromLatin1(column))); }

// A tone text in hertz (the user's decimal symbol) as tenths in 16 bits.
int tenthsOf(const QString& hz)
{
    if (hz.trimmed().isEmpty())
        return 0;
    const std::optional<double> v = LocaleNumber(hz);
    if (!v)
        plat::Raise(plat::ErrNo::TypeMismatch, QStringLiteral("Not a tone frequency: %1").arg(hz));
    const double t = std::nearbyint(*v * 10);
    if (t < -32768 || t > 32767)
        plat::Raise(plat::ErrNo::Overflow);
    return static_cast<int>(t);
}

void setWord(app::clsItem& item, int32_t at, int value)
{
    const auto v = static_cast<uint16_t>(static_cast<int16_t>(value));
    SetNumber(item, at, v >> 8);
    SetNumber(item, at + 1, v & 0xFF);
}

QString zeroTone() { return QStringLiteral("0") + g_DecimalSymbol + QStringLiteral("0"); }

// Tenths as the text of a tone: the hertz with the user's decimal symbol,
// a whole number of three or four digits with a decimal 0.
QString toneText(int tenths)
{
    if (tenths == 0)
        return zeroTone();
    QString text = QString::number(tenths / 10);
    if (tenths % 10 != 0)
        text += g_DecimalSymbol + QString::number(std::abs(tenths % 10));
    else if (text.size() == 3 || text.size() == 4)
        text += g_DecimalSymbol + QStringLiteral("0");
    return text;
}

void buildRecord(app::clsItem& item, int32_t o, plat::dao::Recordset& rs)
{
    const bool cne = flag(rs, "CNEFormat");
    const bool custom = flag(rs, "CustomTone");
    const QString ident = field(rs, "TwoToneID");
    SetNumber(item, o, records::WholeOf(ident), 0, 7);
    if (cne)
        item.SetByte(QStringLiteral("1"), true, o, 7, 1);

    struct Tone {
        int tenths;
        int number;
    };
    std::array<Tone, 4> tones{};
    for (int i = 0; i < 4; ++i) {
        const QString hz = field(rs, custom ? kCustomTones[static_cast<size_t>(i)] : kTones[static_cast<size_t>(i)]);
        tones[static_cast<size_t>(i)] = {tenthsOf(hz), i};
        setWord(item, o + 1 + 2 * i, tones[static_cast<size_t>(i)].tenths);
    }
    // Slots in ascending frequency; tones of equal frequency (the tones not
    // in use) keep their letter order.
    std::stable_sort(tones.begin(), tones.end(), [](const Tone& a, const Tone& b) { return a.tenths < b.tenths; });
    int slot = 0;
    for (const Tone& t : tones) {
        if (t.tenths == 0)
            continue;
        const QString key = QString::number(t.tenths);
        int lower = 0;
        int upper = 0;
        if (custom) {
            lower = bytConvTwoToneFreqLowerToDSP_MSB(key, cne) * 256 + bytConvTwoToneFreqLowerToDSP_LSB(key, cne);
            upper = bytConvTwoToneFreqUpperToDSP_MSB(key, cne) * 256 + bytConvTwoToneFreqUpperToDSP_LSB(key, cne);
        } else {
            const std::optional<TwoToneBand> band = LookUpTwoToneBand(key, cne);
            // A standard tone the format's table lacks has no decoder band.
            if (!band)
                RefuseTransform(NLSFmt(QStringLiteral("Two-tone system %0:s cannot be saved: %1:s Hz is not a tone of %2:s"),
                                       QStringList{ident, toneText(t.tenths),
                                                   cne ? QStringLiteral("Com-Net Ericsson/GE")
                                                       : QStringLiteral("Motorola Quick Call 2")}));
            lower = band->lower;
            upper = band->upper;
        }
        setWord(item, o + 9 + 2 * slot, lower);
        setWord(item, o + 17 + 2 * slot, upper);
        SetNumber(item, o + 25 + slot, t.number);
        ++slot;
    }
    for (const Tone& t : tones) {
        if (slot >= 4)
            break;
        setWord(item, o + 9 + 2 * slot, kUnusedBand);
        setWord(item, o + 17 + 2 * slot, kUnusedBand);
        SetNumber(item, o + 25 + slot, t.number);
        ++slot;
    }
    setWord(item, o + 29, cne ? 1100 : 1413);
    for (size_t d = 0; d < kDurations.size(); ++d) {
        // The all-call durations only for Quick Call 2.
        if (d >= 6 && cne)
            continue;
        const double ms = static_cast<double>(records::WholeOf(field(rs, kDurations[d])));
        SetNumber(item, o + 31 + static_cast<int32_t>(d), static_cast<int64_t>(std::nearbyint(ms / 50)));
    }
    for (size_t b = 0; b < kDecodes.size(); ++b)
        if (flag(rs, kDecodes[b]))
            item.SetByte(QStringLiteral("1"), true, o + 39, static_cast<int16_t>(b), 1);
    if (custom)
        item.SetByte(QStringLiteral("1"), true, o + 39, 7, 1);
}

void build(app::clsItem& item, plat::dao::Recordset& rs, long rows)
{
    int32_t o = 0;
    if (rows > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), o += kRecord)
            buildRecord(item, o, rs);
    g_DynamicBytes2 += static_cast<int32_t>(rows * kRecord);
}

void read(const app::clsItem& item, plat::dao::Recordset& rs)
{
    for (int32_t o = 0; o + kRecord <= item.ByteCount(); o += kRecord) {
        rs.AddNew();
        const int ident = ByteAt(item, o, 0, 7);
        rs.SetField(QStringLiteral("TwoToneID"), QString::number(ident));
        TagSigSysIdent(kTwoToneKind, static_cast<int16_t>(ident));
        rs.SetField(QStringLiteral("CNEFormat"), ByteAt(item, o, 7, 1));
        for (size_t d = 0; d < kDurations.size(); ++d)
            rs.SetField(QString::fromLatin1(kDurations[d]), QString::number(ByteAt(item, o + 31 + static_cast<int32_t>(d)) * 50));
        for (size_t b = 0; b < kDecodes.size(); ++b)
            rs.SetField(QString::fromLatin1(kDecodes[b]), ByteAt(item, o + 39, static_cast<int16_t>(b), 1));
        const bool custom = ByteAt(item, o + 39, 7, 1) == 1;
        rs.SetField(QStringLiteral("CustomTone"), custom ? 1 : 0);
        for (size_t i = 0; i < 4; ++i) {
            rs.SetField(QString::fromLatin1(kTones[i]), zeroTone());
            rs.SetField(QString::fromLatin1(kCustomTones[i]), zeroTone());
        }
        for (size_t i = 0; i < 4; ++i) {
            const int32_t at = o + 1 + 2 * static_cast<int32_t>(i);
            const int tenths = ByteAt(item, at) * 256 + ByteAt(item, at + 1);
            // Tones are signed 16-bit tenths.
            if (tenths > 32767)
                plat::Raise(plat::ErrNo::Overflow);
            rs.SetField(QString::fromLatin1(custom ? kCustomTones[i] : kTones[i]), toneText(tenths));
        }
        rs.Update();
    }
}

} // namespace

bool TransformItem36(app::clsItem& item, bool bToItem)
{
    return TrappedTransform(
        "Item36 Transformation Function",
        [&] {
            plat::dao::Recordset& rs = records::Open(g_rsTwoTone);
            const long rows = records::RowCount(rs);
            for (long i = 0; i < rows; ++i)
                item.CreateItem();
            if (bToItem)
                build(item, rs, rows);
            else
                read(item, rs);
        },
        true);
}

KV_REGISTER_TRANSFORM(36, TransformItem36);

} // namespace mavek
