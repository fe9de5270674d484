// Band and compliance codes, the packed band byte of the radio and the
// patching of the product code after the band item has been read.
#include "shell/ProductCode.h"

#include "Globals.h"
#include "pagefunc/CommonFunc.h"
#include "platform/Error.h"
#include "shell/NLS.h"

#include <algorithm>
#include <array>

namespace mavek {

namespace {

// Translates between the band index 1 to 9, the two-character band code and the byte that packs
// band and compliance code, and patches the product code from the band item. ProcessFreqBandInfo
// splits the item's hex text, picks the packed or the plain form by g_DatabaseVersion and then
// edits the product code in place according to g_Operation. The packing direction takes no
// arguments but reads g_BandIndex and g_ComplianceCode. In debug mode failures in these three
// conversions are rethrown; otherwise they are reported and become a return value of false or 0.
constexpr int kCritical = 16;
constexpr int kInformation = 64;
// Lies outside 1 to 9, so it can never be mistaken for a row of the table.
constexpr int16_t kNoBand = 99;

struct Band {
    const char* code;
    const char* description;
};

// Rows 1 to 9 of the band index.
constexpr std::array<Band, 9> kBands{{
    {"A4", "A4 (66-88 MHz)"},
    {"B1", "B1 (136-174 MHz)"},
    {"C0", "C0 (174-225 MHz)"},
    {"D1", "D1 (220-270 MHz)"},
    {"G2", "G2 (350-400 MHz)"},
    {"H5", "H5 (400-470 MHz)"},
    {"H6", "H6 (450-530 MHz)"},
    {"K6", "K6 (806-870 MHz)"},
    {"L3", "L3 (896-941 MHz)"},
}};

// The compliance code of each value of the high four bits; 15 has none.
constexpr std::array<const char*, 15> kCompliance{
    "A", "B", "C", "D", "0", "2", "3", "4", "5", "E", "F", "G", "H", "Z", "L"};

// Overwrites characters of the text from the 1-based start, never changing
// its length; a start outside the text is a failure.
void overwrite(QString& text, int start, const QString& with)
{
    if (start < 1 || start > text.size())
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    // Clips the replacement to what is left of the text: with 9 characters and start 9 there is
    // room for one, so a two-character replacement loses its second.
    const qsizetype n = std::min<qsizetype>(with.size(), text.size() - (start - 1));
    text.replace(start - 1, n, with.left(n));
}

// The character with the code of a byte.
QChar byteChar(int16_t code)
{
    if (code < 0 || code > 255)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    return QChar(static_cast<char16_t>(code));
}

} // namespace

// Index 6 reads row 5, H5. An index outside 1 to 9 gives an empty string instead of a failure, so
// callers may pass an index they have not checked.
QString GetFreqBandCode(int16_t bandIndex)
{
    if (bandIndex < 1 || bandIndex > 9)
        return {};
    return QString::fromLatin1(kBands[static_cast<size_t>(bandIndex - 1)].code);
}

QString GetFreqBandDescription(int16_t bandIndex)
{
    if (bandIndex < 1 || bandIndex > 9)
        return {};
    return QString::fromLatin1(kBands[static_cast<size_t>(bandIndex - 1)].description);
}

// The match is exact and case-sensitive: H5 gives 6, h5 gives 99.
int16_t GetFreqBandIndex(const QString& bandCode)
{
    for (size_t i = 0; i < kBands.size(); ++i)
        if (bandCode == QLatin1String(kBands[i].code))
            return static_cast<int16_t>(i + 1);
    return kNoBand;
}

// Unpacks the low four bits into the band index and the high four into the compliance code. For
// 0x48 the low part 8 gives index 6, H5, and the high part 4 gives compliance code 0. With an
// invalid low part bandIndex keeps the caller's value, and bandCode is then looked up from that
// value, so the outputs count only when the result is true.
bool GetBandAndComplianceCodeFromByte(int16_t value, QString& bandCode, QString& complianceCode,
                                      int16_t& bandIndex)
{
    try {
        bool valid = true;
        const int low = value & 0x0F;
        const int high = (value >> 4) & 0x0F;
        if (low == 0 || low >= 12)
            valid = false;
        else
            bandIndex = static_cast<int16_t>(low < 5 ? low : low - 2);
        // The table has 15 entries, so this test also keeps the lookup below inside it. The band
        // index set above stays: 0xF8 returns false with index 6.
        if (high == 15) {
            valid = false;
            complianceCode.clear();
        } else {
            complianceCode = QString::fromLatin1(kCompliance[static_cast<size_t>(high)]);
        }
        bandCode = GetFreqBandCode(bandIndex);
        return valid;
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(QStringLiteral("GetBandAndComplianceCodeFromByte"));
        return false;
    }
}

// Packs the other way: index 6 becomes 8, compliance code 0 is found at position 4, and 4 * 16 + 8
// gives 72, or 0x48.
int16_t SetByteFromBandAndComplianceCode()
{
    try {
        int16_t low = g_BandIndex;
        if (low >= 5 && __builtin_add_overflow(low, int16_t{2}, &low))
            plat::Raise(plat::ErrNo::Overflow);
        // An index of zero or less is handed back as it is, with no compliance part.
        if (low <= 0)
            return low;
        int16_t high = 0;
        for (size_t i = 0; i < kCompliance.size(); ++i) {
            if (g_ComplianceCode == QLatin1String(kCompliance[i])) {
                high = static_cast<int16_t>(i);
                break;
            }
        }
        int16_t result = 0;
        if (__builtin_mul_overflow(high, int16_t{16}, &result) || __builtin_add_overflow(result, low, &result))
            plat::Raise(plat::ErrNo::Overflow);
        return result;
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(QStringLiteral("SetByteFromBandAndComplianceCode"));
        return 0;
    }
}

// Positions in the product code are 1-based: 4 and 5 hold the band, 6 the bandwidth, 9 the
// compliance code. A product code too short for a position raises in overwrite, which outside
// debug mode ends as a reported failure and false.
bool ProcessFreqBandInfo(const QString& bandData, QString& productCode, int16_t& bandIndex)
{
    try {
        const bool packed = g_DatabaseVersion == QLatin1String("0307") || g_DatabaseVersion == QLatin1String("0010");
        const int16_t byte1 = ConHexByteToInt(bandData.mid(0, 2));
        const int16_t byte2 = ConHexByteToInt(bandData.mid(2, 2));
        QString bandCode;
        QString complianceCode;
        bool valid = false;
        if (packed) {
            valid = GetBandAndComplianceCodeFromByte(byte1, bandCode, complianceCode, bandIndex);
        } else {
            // In the plain form the two bytes are the characters themselves: 4835 gives 0x48 and
            // 0x35, which is H5. It carries no compliance code, so 0 stands in.
            bandCode = QString(byteChar(byte1)) + byteChar(byte2);
            complianceCode = QStringLiteral("0");
            // A band code the table does not know cannot be used: it is
            // handled like an invalid packed byte, and its index 99 is never
            // handed on.
            const int16_t found = GetFreqBandIndex(bandCode);
            valid = found != kNoBand;
            if (valid)
                bandIndex = found;
        }

        // The menu commands set g_Operation to 1 for reading, 2 for programming and 3 for
        // interrogating. Only reading replaces an invalid band by H5; with other values than 1 and
        // 2 an invalid band leaves the product code alone and the result is still true.
        if (g_Operation != 2) {
            if (valid) {
                overwrite(productCode, 4, bandCode);
                overwrite(productCode, 9, complianceCode);
            } else if (g_Operation == 1) {
                NLSMsgBox(QStringLiteral("The band type is invalid, it will be set to 'H5'."), kInformation);
                overwrite(productCode, 4, QStringLiteral("H5"));
                bandIndex = 6;
                overwrite(productCode, 9, QStringLiteral("0"));
            }
        } else if (!packed && !valid) {
            // Programming a radio whose band the program does not know.
            NLSMsgBox(QStringLiteral("The band type is invalid."), kCritical);
            return false;
        }

        // The bandwidth is patched only when programming outside factory mode. In the packed form
        // the second byte is a character code, so 0x31 means bandwidth 1; the plain form has no
        // room for it and gets 2.
        if (g_Operation == 2 && !g_FactoryMode) {
            if (packed) {
                const QString bandwidth(byteChar(byte2));
                if (bandwidth == QLatin1String("1") || bandwidth == QLatin1String("2")) {
                    overwrite(productCode, 6, bandwidth);
                } else {
                    NLSMsgBox(NLSFmt(QStringLiteral("Invalid Bandwidth. %0:s"),
                                     QStringList{QStringLiteral("[ProcessFreqBandInfo]")}),
                              kCritical);
                    return false;
                }
            } else {
                overwrite(productCode, 6, QStringLiteral("2"));
            }
        }
        return true;
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(QStringLiteral("ProcessFreqBandInfo"));
        return false;
    }
}

} // namespace mavek
