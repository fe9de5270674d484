// The band table: frequency limits, receiver IF offset, birdie reference and
// out-of-band margin of the nine bands, by band index.
#include "data/BandTable.h"

#include "Globals.h"

#include <QLocale>

#include <array>

namespace mavek {

namespace {

// Rows 1 to 9 (A4, B1, C0, D1, G2, H5, H6, K6, L3); limits and offsets in Hz.
struct BandRow {
    int32_t rxLower, txLower, upper, ifOffset;
    double birdieReference; // MHz
    int32_t margin;
};
constexpr std::array<BandRow, 9> kBandRows{{
    {66000000, 66000000, 88000000, 21400000, 0.512, 10000000},
    {136000000, 136000000, 174000000, -21400000, 0.512, 5000000},
    {174000000, 174000000, 225000000, -21400000, 0.512, 5000000},
    {220000000, 220000000, 270000000, -21400000, 0.512, 10000000},
    {350000000, 350000000, 400000000, -45100000, 0.512, 4000000},
    {400000000, 400000000, 470000000, -45100000, 0.512, 4000000},
    {450000000, 450000000, 530000000, -45100000, 0.512, 4000000},
    {851000000, 806000000, 870000000, -45100000, 0.512, 1000000},
    {935000000, 896000000, 941000000, -45100000, 0.512, 1000000},
}};

} // namespace

void LoadBandTable()
{
    g_BandTable.assign(kBandRows.size() + 1, BandTableEntry{});
    for (size_t i = 0; i < kBandRows.size(); ++i) {
        const BandRow& r = kBandRows[i];
        BandTableEntry& e = g_BandTable[i + 1];
        e.BandIndex = static_cast<int32_t>(i + 1);
        e.RxLowerLimit = r.rxLower;
        e.TxLowerLimit = r.txLower;
        e.UpperLimit = r.upper;
        e.IFOffset = r.ifOffset;
        e.BirdieReference = r.birdieReference;
        e.OutOfBandMargin = r.margin;
    }
}

QString GetDecimalSeparator()
{
    return QLocale().toString(0.0, 'f', 2).mid(1, 1);
}

} // namespace mavek
