/*
 * Moves the radio's identity and band between the program's globals and the bytes of the
 * calibration items. Each public transform runs a build or a load inside a trap; the loads also
 * assemble g_ProductCode character by character and store it as txtRadioModel. Item 0 has to be
 * loaded before the band item: it sets the programming version that decides the band item's
 * layout, and it fills in a default band that the band load then replaces.
 */
#include "data/TransformFunc.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/Trap.h"
#include "data/CalItem.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "func/ProductCode.h"

#include <cstdlib>

namespace vesko {

namespace {

constexpr int kCritical = 16;
constexpr int kInformation = 64;
constexpr int kYesNo = 4;

template <typename Body>
bool trapped(const char* location, Body&& body)
{
    return app::TrappedTransform(location, std::forward<Body>(body), false,
                                 [](const QString& where) { DisplayError(where); });
}

int64_t whole(const QString& text) { return plat::TextToWhole(text, INT32_MIN, INT32_MAX); }

// The first n characters of the text, one per byte from the position; a
// shorter text is a failure (nothing of it is written).
void putText(app::clsItem& item, int32_t at, const QString& text, int n)
{
    if (text.size() < n)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    for (int k = 0; k < n; ++k)
        item.SetByte(text.mid(k, 1), false, at + k, 0, 8);
}

// The counterpart of putText for numeric values: the number travels as decimal text with SetByte's
// flag true, and bitPos and bits allow a part of a byte to be written.
void putNumber(app::clsItem& item, int32_t at, int64_t value, int16_t bitPos = 0, int16_t bits = 8)
{
    item.SetByte(QString::number(value), true, at, bitPos, bits);
}

// A byte that reads as empty counts as 0, so an item without data fails the first-byte test in
// loadItem0 instead of raising.
int byteAt(const app::clsItem& item, int32_t at)
{
    const QString v = item.GetByte(true, at, 0, 8);
    return v.isEmpty() ? 0 : v.toInt();
}

// The long form holds a 10-character firmware version.
bool longForm()
{
    // Reads two globals, so both must be current before the call. For product type 1, version 0011
    // is short and 0012 long; for type 2 the change comes between 0051 and 0052. Other types use
    // the short form.
    const int64_t prog = whole(g_ProgDatabaseVersion);
    return (prog > 11 && g_ProductType == 1) || (prog > 51 && g_ProductType == 2);
}

// Character n (from 1) of the product code; a shorter code is first padded
// with blanks to its nine characters.
void setProductCodeChar(int n, const QString& c)
{
    if (g_ProductCode.size() < 9)
        g_ProductCode = g_ProductCode.leftJustified(9, QLatin1Char(' '));
    g_ProductCode.replace(n - 1, 1, c.left(1));
}

// The fields follow one another without gaps: 6 characters of type, then three versions of 4 each,
// firmware from byte 18 and the serial number right after it. That ends the long form at byte 32
// (18 + 10 + 4) and the short form at byte 26 (18 + 4 + 4). loadItem0 uses the same offsets, so
// the two must change together.
bool buildItem0(app::clsItem& item)
{
    const QString type = QStringLiteral("KV") + app::AppGetRadioModel(g_AttachedRadioModel);
    putText(item, 0, type, 6);
    putText(item, 6, g_ProgDatabaseVersion, 4);
    putText(item, 10, g_HardwareVersion, 4);
    putText(item, 14, g_CalDatabaseVersion, 4);
    const bool isLong = longForm();
    QString firmware = g_FirmwareVersion;
    // Zeros stand for an unknown firmware version in the item; loadItem0 turns them back into
    // "Unknown". The serial number is treated the same way with 0.
    if (firmware == QLatin1String("Unknown"))
        firmware = QString(isLong ? 10 : 4, QLatin1Char('0'));
    putText(item, 18, firmware, isLong ? 10 : 4);
    // The serial number is an unsigned 32-bit value.
    const int64_t serial = g_RadioSerialNumber == QLatin1String("Unknown")
                               ? 0
                               : plat::TextToWhole(g_RadioSerialNumber, 0, UINT32_MAX);
    const int32_t at = isLong ? 28 : 22;
    // Highest byte first: serial 16909060 (hex 01020304) is written as 1, 2, 3, 4.
    putNumber(item, at, serial >> 24);
    putNumber(item, at + 1, (serial >> 16) & 255);
    putNumber(item, at + 2, (serial >> 8) & 255);
    putNumber(item, at + 3, serial & 255);
    // The item's text has two hex digits per byte, so 64 digits keep 32 bytes.
    item.setStrItem(item.strItem().left(64));
    return true;
}

bool isNonZeroNumber(const QString& text)
{
    const std::optional<double> v = plat::TryTextToNumber(text);
    return v && *v != 0;
}

bool loadItem0(app::clsItem& item)
{
    // buildItem0 starts the item with the letter K, so a first byte of 0 cannot be a built item.
    if (byteAt(item, 0) == 0) {
        const int answer = NLSMsgBox(NLSFmt(QStringLiteral("Item 0 is corrupt. Continue loading data?")),
                                     kYesNo + kInformation);
        // Any answer but No returns True at once, without reading the item: the identity globals
        // keep the values they had.
        return answer != plat::Answer::No;
    }
    QString t;
    for (int32_t i = 0; i < item.ByteCount(); ++i)
        t += item.GetByte(false, i, 0, 8);
    // A model this program does not know refuses the file (the box said so).
    ValidateRadioModel(t.left(6));
    if (!g_RadioTypeValid)
        return false;
    g_ProgDatabaseVersion = t.mid(6, 4);
    g_HardwareVersion = t.size() >= 14 ? t.mid(10, 4) : QStringLiteral("0000");
    g_CalDatabaseVersion = t.mid(14, 4);
    if (g_CalDatabaseVersion == QLatin1String("0000"))
        g_CalDatabaseVersion = QStringLiteral("0104");
    // Must follow the assignment of g_ProgDatabaseVersion above, because longForm decides by that
    // version where the firmware ends and the serial number starts.
    const bool isLong = longForm();
    g_FirmwareVersion = t.mid(18, isLong ? 10 : 4);
    if (!isNonZeroNumber(g_FirmwareVersion))
        g_FirmwareVersion = QStringLiteral("Unknown");
    const int32_t at = isLong ? 28 : 22;
    uint32_t serial = 0;
    for (int k = 0; k < 4; ++k)
        serial = (serial << 8) | static_cast<uint32_t>(byteAt(item, at + k));
    g_RadioSerialNumber = serial == 0 ? QStringLiteral("Unknown") : QString::number(serial);
    ShowA4LeadNote();
    // A template whose characters 6 to 8 are replaced below: tier 3 and product type 1 give
    // "KVCH51310". Band H5 and the closing 0 are provisional; loadBand overwrites characters 4, 5,
    // 6 and 9.
    g_ProductCode = QStringLiteral("KVCH52xx0");
    setProductCodeChar(8, QString::number(g_ProductType));
    setProductCodeChar(7, QString::number(g_RadioTier));
    setProductCodeChar(6, QStringLiteral("1"));
    g_BandCode = QStringLiteral("H5");
    g_BandIndex = 6;
    SetStaticData(QStringLiteral("txtRadioModel"), g_ProductCode);
    // This refusal comes after the globals and txtRadioModel have been set, so a caller that wants
    // the former identity has to put it back itself.
    if (whole(g_CalDatabaseVersion) > 104) {
        if (g_StatusTexts[Status::NewerDatabase].isEmpty())
            ShowDataSourceStatus();
        NLSMsgBox(g_StatusTexts[Status::NewerDatabase], kInformation);
        g_CalDatabaseVersion = QStringLiteral("0104");
        return false;
    }
    return true;
}

// The numbers are decimal: 42 is record 2A and 64 is record 40.
enum class BandTransform { Item42, Item64 };

// In the special form byte 0 combines band and compliance code and byte 1 holds the bandwidth
// digit; otherwise bytes 0 and 1 are the band code's two characters. The version is compared as
// text, so it must have its four digits.
bool specialForm(BandTransform kind)
{
    return g_ProgDatabaseVersion == QLatin1String(kind == BandTransform::Item42 ? "0010" : "0050");
}

// Two bytes of an offset in steps: bit 7 of the first the positive flag.
void putSteps(app::clsItem& item, int32_t at, int64_t steps, bool positive)
{
    // The sign is dropped here and survives only as the flag. 9020 steps are written as 35 and 60,
    // and the flag then raises the first byte to 163. Seven bits for the high part leave room for
    // magnitudes up to 32767.
    const int64_t magnitude = std::llabs(steps);
    putNumber(item, at, magnitude >> 8, 0, 7);
    putNumber(item, at + 1, magnitude & 255);
    if (positive)
        putNumber(item, at, 1, 7, 1);
}

bool flagged(BandOffsetFlag flag, int64_t steps)
{
    switch (flag) {
    case BandOffsetFlag::Set: return true;
    case BandOffsetFlag::WhenPositive: return steps > 0;
    case BandOffsetFlag::Clear: break;
    }
    return false;
}

// In factory mode the stored product code is the source, and building also updates g_BandCode and
// g_ComplianceCode from it: "KVCH51310" gives H5 and 0. This has to come first, since both layouts
// and the A4 test below use those globals.
bool buildBand(app::clsItem& item, BandTransform kind)
{
    QString productCode = g_ProductCode;
    if (g_FactoryMode) {
        productCode = GetStaticData(QStringLiteral("txtRadioModel"));
        g_BandCode = productCode.mid(3, 2);
        g_ComplianceCode = productCode.mid(8, 1);
    }
    if (specialForm(kind)) {
        putNumber(item, 0, SetByteFromBandAndComplianceCode());
        const QString digit = g_FactoryMode ? productCode.mid(5, 1) : QString::number(g_Bandwidth);
        if (digit.isEmpty())
            plat::Raise(plat::ErrNo::InvalidProcedureCall);
        item.SetByte(digit, false, 1, 0, 7);
    } else {
        putText(item, 0, g_BandCode, 2);
    }
    BandOffsetFlag flag = BandOffsetFlag::WhenPositive;
    if (kind == BandTransform::Item42)
        flag = g_BandCode == QLatin1String("A4") ? BandOffsetFlag::Set : BandOffsetFlag::Clear;
    PutBandOffsetSteps(item, g_IFOffset(g_BandIndex), flag);
    return true;
}

// Everything is read into locals first, so a band that is refused leaves the globals and the
// product code untouched.
bool loadBand(app::clsItem& item, BandTransform kind)
{
    QString band;
    QString compliance;
    int32_t index = 0;
    int bandwidth = 2;
    if (specialForm(kind)) {
        if (!GetBandAndComplianceCodeFromByte(static_cast<int16_t>(byteAt(item, 0)), band, compliance, index)) {
            band = QStringLiteral("H5");
            compliance = QStringLiteral("0");
            index = 6;
        }
        // The bandwidth digit: its character code or the digit itself,
        // bits 0 to 2 (49 and 1 are Wide Band).
        const QString bits = item.GetByte(true, 1, 0, 7);
        bandwidth = bits == QLatin1String("1") ? 1 : 2;
    } else {
        band = item.GetByte(false, 0, 0, 8) + item.GetByte(false, 1, 0, 8);
        index = GetFreqBandIndex(band);
        // Indexes 2, 3 and 5 to 9 are accepted; any other, such as 4, is reported and refuses the
        // item.
        switch (index) {
        case 2:
        case 3:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9: break;
        default:
            NLSMsgBox(NLSFmt(QStringLiteral("Band Type %0:s is not supported by KV4700 Radios. Unable to read data file."),
                             {band}),
                      kCritical);
            return false;
        }
        compliance = QStringLiteral("0");
    }
    // Changes only the band's own characters, keeping tier and product type from item 0:
    // "KVCH51310" with band B1, bandwidth 2 and compliance 0 becomes "KVCB12310".
    setProductCodeChar(4, band.mid(0, 1));
    setProductCodeChar(5, band.mid(1, 1));
    g_BandCode = band;
    g_BandIndex = index;
    setProductCodeChar(9, compliance);
    g_ComplianceCode = compliance;
    g_Bandwidth = bandwidth;
    g_BandwidthCode = QString::number(bandwidth);
    setProductCodeChar(6, QString::number(bandwidth));
    SetStaticData(QStringLiteral("txtRadioModel"), g_ProductCode);
    return true;
}

} // namespace

void PutBandOffsetSteps(app::clsItem& item, double ifOffset, BandOffsetFlag flag)
{
    // The two counts are rounded separately from the same offset: 45100000 Hz gives 9020 and 7216,
    // while 12500 Hz gives 2 for both, the first rounded from 2.5.
    const int64_t a = plat::ToWhole<int32_t>(ifOffset / 5000);
    const int64_t b = plat::ToWhole<int32_t>(ifOffset / 6250);
    putSteps(item, 2, a, flagged(flag, a));
    putSteps(item, 4, b, flagged(flag, b));
}

void BuildNormalBandItem(app::clsItem& item, const QString& bandCode, double ifOffset, BandOffsetFlag flag)
{
    // Nothing is trapped here: a short code raises to the caller before the offset steps are
    // written.
    putText(item, 0, bandCode, 2);
    PutBandOffsetSteps(item, ifOffset, flag);
}

bool TransformItem0(app::clsItem& item, bool bToItem)
{
    // Created before the body runs so that it spans the whole build; its result is asked only
    // after a successful build and not for a load.
    const RefusedFields refused;
    return trapped("Item0", [&] { return bToItem ? buildItem0(item) && !refused.Any() : loadItem0(item); });
}

bool TransformItem42(app::clsItem& item, bool bToItem)
{
    const RefusedFields refused;
    return trapped("Item42 Transformation Function", [&] {
        return bToItem ? buildBand(item, BandTransform::Item42) && !refused.Any() : loadBand(item, BandTransform::Item42);
    });
}

bool TransformItem64(app::clsItem& item, bool bToItem)
{
    const RefusedFields refused;
    return trapped("Item64 Transformation Function", [&] {
        return bToItem ? buildBand(item, BandTransform::Item64) && !refused.Any() : loadBand(item, BandTransform::Item64);
    });
}

void ShowA4LeadNote()
{
    if (g_BandCode == QLatin1String("A4"))
        NLSMsgBox(NLSFmt(QStringLiteral("Note: To calibrate an 'A4 (66-88 MHz)' band radio you must use the "
                                        "WMRA-LX-B31 calibration lead.")),
                  kInformation);
}

} // namespace vesko
