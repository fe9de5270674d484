// The band item: band code (or, in the "0010" layout, the packed band and
// compliance byte and the bandwidth digit) and the receiver IF offset as step
// counts at 5 kHz and 6.25 kHz. Reading sets the band globals and the band
// characters of the product code that every later item relies on.
#include "transforms/BandItem.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "func/ProductCode.h"
#include "transforms/TransformTrap.h"
#include "transforms/Transforms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace mavek {

namespace {

constexpr int kCritical = 16;
// The index GetFreqBandIndex returns for a code it does not know. It is not among the supported
// bands either, so it has to be tested before refusedBand.
constexpr int16_t kUnknownBand = 99;
constexpr int16_t kH5 = 6;
const QString kOldestLayout = QStringLiteral("0010");

// The bands a KV4700 radio can have (A4 and D1 cannot).
constexpr std::array<int16_t, 7> kSupportedBands{2, 3, 5, 6, 7, 8, 9};

QString tr(const char* english) { return NLSFmt(QString::fromLatin1(english)); }

// Overwrites characters from a 1-based position without changing the text's
// length (what does not fit is dropped).
void overwrite(QString& text, int start, const QString& with)
{
    // Turns the 1-based position into an index. With "KVCH52610", position 4 and "A4" the index is
    // 3 and the result is "KVCA42610". A product code too short to hold the position stays as it
    // is.
    const qsizetype at = start - 1;
    if (at >= text.size())
        return;
    const qsizetype n = std::min<qsizetype>(with.size(), text.size() - at);
    text.replace(at, n, with.left(n));
}

// Gives the table entry of the current band. Index 0 is refused like one past the end, so the band
// table must be filled and g_BandIndex set before an item is written.
const BandTableEntry& currentBand()
{
    if (g_BandIndex < 1 || static_cast<size_t>(g_BandIndex) >= g_BandTable.size())
        plat::Raise(plat::ErrNo::SubscriptOutOfRange);
    return g_BandTable[static_cast<size_t>(g_BandIndex)];
}

// One IF step count in bytes at `byte` (bits 0-6, with bit 7 for band A4)
// and `byte` + 1.
void writeStepCount(app::clsItem& item, int32_t byte, int32_t count)
{
    // The count's high part has only bits 0-6 of the first byte, because bit 7 there marks band
    // A4. A count of 4280 is 16 * 256 + 184, so the bytes get 16 and 184.
    if (g_BandCode == QLatin1String("A4"))
        item.SetByte(QStringLiteral("1"), true, byte, 7, 1);
    item.SetByte(QString::number(ShiftRight(count, 8)), true, byte, 0, 7);
    item.SetByte(QString::number(count & 255), true, byte + 1, 0, 8);
}

// Tells whether the radios lack the band and, if so, shows the message itself. Callers only have
// to stop reading.
bool refusedBand(int16_t bandIndex, const QString& bandCode)
{
    if (std::find(kSupportedBands.begin(), kSupportedBands.end(), bandIndex) != kSupportedBands.end())
        return false;
    NLSMsgBox(NLSFmt(QStringLiteral("Band Type %0:s is not supported by KV4700 Radios. Unable to read data file."),
                     QStringList{bandCode}),
              kCritical);
    return true;
}

} // namespace

// Fills bytes 0 to 5. Packed and PackedUniversal are written alike, as the two differ only in
// reading.
bool WriteBandItem(app::clsItem& item, BandLayout layout)
{
    if (layout != BandLayout::Codes) {
        item.SetByte(QString::number(SetByteFromBandAndComplianceCode()), true, 0, 0, 8);
        QString digit;
        // In factory mode the bandwidth comes from the static setting, which ReadBandItem stores
        // as translated text, so it is compared with the same translations. Other content is taken
        // to be the digit already.
        if (g_FactoryMode) {
            const QString stored = GetStaticData(QStringLiteral("cboBandWidth"));
            if (stored == tr("Wide Band"))
                digit = QStringLiteral("1");
            else if (stored == tr("Universal Band"))
                digit = QStringLiteral("2");
            else
                digit = stored;
        } else {
            digit = QString::number(g_Bandwidth);
        }
        item.SetByte(digit, false, 1, 0, 7);
    } else {
        item.SetByte(g_BandCode.left(1), false, 0, 0, 8);
        item.SetByte(g_BandCode.right(1), false, 1, 0, 8);
    }
    // Only the size of the offset is stored; its sign is dropped. An offset of 21400000 gives 4280
    // steps of 5 kHz and 3424 of 6.25 kHz.
    const double offset = std::abs(static_cast<double>(currentBand().IFOffset));
    writeStepCount(item, 2, static_cast<int32_t>(std::nearbyint(offset / 5000.0)));
    writeStepCount(item, 4, static_cast<int32_t>(std::nearbyint(offset / 6250.0)));
    return true;
}

// Decodes into locals first and sets the globals only after the last refusal, so a refused band
// leaves the current band and product code as they were. The IF offset counts in bytes 2 to 5 are
// not read back.
bool ReadBandItem(const app::clsItem& item, BandLayout layout)
{
    QString bandCode;
    QString complianceCode;
    int16_t bandIndex = 0;
    if (layout != BandLayout::Codes) {
        if (!GetBandAndComplianceCodeFromByte(item.GetByte(true, 0, 0, 8).toShort(), bandCode, complianceCode,
                                              bandIndex)) {
            ValidateError(tr("Radio Band"), tr("(It was blank)"), QStringLiteral("H5"));
            bandCode = QStringLiteral("H5");
            bandIndex = kH5;
            complianceCode = QStringLiteral("0");
        }
        // Packed takes whatever band the byte decodes to; only PackedUniversal is held to the
        // supported list.
        if (layout == BandLayout::PackedUniversal && refusedBand(bandIndex, bandCode))
            return false;
    } else {
        bandCode = item.GetByte(false, 0, 0, 8) + item.GetByte(false, 1, 0, 8);
        bandIndex = GetFreqBandIndex(bandCode);
        // This comes before refusedBand: index 99 would be refused there, whereas an unknown code
        // is logged and read as H5.
        if (bandIndex == kUnknownBand) {
            ValidateError(tr("Radio Band"), tr("(It was unknown)"), QStringLiteral("H5"));
            bandCode = QStringLiteral("H5");
            bandIndex = kH5;
        }
        if (refusedBand(bandIndex, bandCode))
            return false;
        complianceCode = QStringLiteral("0");
    }

    // Edits the product code in place: band at characters 4-5, bandwidth at 6, compliance code at
    // 9. In "KVCH52610" these are "H5", "2" and "0".
    overwrite(g_ProductCode, 4, bandCode);
    g_BandCode = bandCode;
    g_BandIndex = bandIndex;
    overwrite(g_ProductCode, 9, complianceCode);
    g_ComplianceCode = complianceCode;

    // Universal unless a Packed item says otherwise. There "1" means wide band, and a digit other
    // than "1" or "2" is logged and leaves the default.
    int32_t bandwidth = 2;
    QString bandwidthText = tr("Universal Band");
    if (layout == BandLayout::Packed) {
        const QString digit = item.GetByte(false, 1, 0, 7);
        if (digit == QLatin1String("1")) {
            bandwidth = 1;
            bandwidthText = tr("Wide Band");
        } else if (digit != QLatin1String("2")) {
            ValidateError(QStringLiteral("Radio Band"), digit, QStringLiteral("Universal Band"));
        }
    }
    g_Bandwidth = bandwidth;
    overwrite(g_ProductCode, 6, QString::number(bandwidth));

    SetStaticData(QStringLiteral("cboBandWidth"), bandwidthText);
    SetStaticData(QStringLiteral("cboBand"), GetFreqBandDescription(g_BandIndex));
    // Stored last, when all three parts of the product code have been overwritten.
    SetStaticData(QStringLiteral("txtProductCode"), g_ProductCode);
    return true;
}

// Exactly version "0010" selects Packed and every other version Codes. PackedUniversal is never
// chosen here; callers of ReadBandItem pass it themselves.
bool TransformItem64(app::clsItem& item, bool bToItem)
{
    const BandLayout layout = g_DatabaseVersion == kOldestLayout ? BandLayout::Packed : BandLayout::Codes;
    return TrappedTransform("Item64 Transformation Function",
                            [&] { return bToItem ? WriteBandItem(item, layout) : ReadBandItem(item, layout); });
}

KV_REGISTER_TRANSFORM(64, TransformItem64);

} // namespace mavek
