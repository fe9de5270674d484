// The radio's identity and band items in programming mode.
#include "link/RadioIdentity.h"

#include "Globals.h"
#include "common/RadioItemZero.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "nls/NLS.h"
#include "func/ProductCode.h"

namespace vesko {

namespace {

constexpr int kInformation = 64;

// The position counts from 1. Padding to nine first keeps the replace inside the text; an empty c
// would delete the character and shift the rest left.
void putChar(QString& text, int position, const QString& c)
{
    if (text.size() < 9)
        text = text.leftJustified(9, QLatin1Char(' '));
    text.replace(position - 1, 1, c.left(1));
}

} // namespace

// Uses the version and product type that CheckRadioDatabaseVersion stores, so item 0 must be
// decoded before the band item.
bool SpecialBandForm()
{
    return (g_ProgDatabaseVersion == QLatin1String("0010") && g_ProductType == 1) ||
           (g_ProgDatabaseVersion == QLatin1String("0050") && g_ProductType == 2);
}

bool CheckRadioDatabaseVersion(const QString& d)
{
    app::RadioItemZeroFields f;
    if (!app::SplitRadioItemZero(d, f)) {
        NLSMsgBox(NLSFmt(QStringLiteral("The radio database version is not supported. Please upgrade.")), kInformation);
        return false;
    }
    const QString type = app::HexPairsToText(f.modelHex);
    if (!type.startsWith(QLatin1String("KV4"))) {
        NLSMsgBox(NLSFmt(QStringLiteral("This application can only support KV4700 Portable radios.")), kInformation);
        return false;
    }
    // A model this program does not know is refused: its kind and tier
    // choose the item numbers, and the previous radio's must not stand in.
    ValidateRadioModel(type);
    if (!g_RadioTypeValid)
        return false;
    // Tier and kind fill positions 7 and 8, one digit each: tier 3 and kind 2 give KVCH52320.
    g_ProductCode = QStringLiteral("KVCH52xx0");
    putChar(g_ProductCode, 8, QString::number(g_ProductType % 10));
    putChar(g_ProductCode, 7, QString::number(g_RadioTier % 10));

    const QString firmwareAndHardware = app::HexPairsToText(f.versionsHex);
    const QString versions = app::HexPairsToText(f.databaseHex);
    const QString firmware = app::FirmwareVersionOf(firmwareAndHardware);
    g_HardwareVersion = firmwareAndHardware.right(4);
    g_FirmwareVersion = firmware;
    g_ProgDatabaseVersion = versions.mid(0, 4);
    g_CalDatabaseVersion = versions.mid(5, 4);

    if (g_Operation == 1) {
        // 52 hex digits are 26 bytes, hence 1A in the record head. The hardware version follows
        // the firmware's 8 or 20 digits and a two-digit separator, so it starts at 10 or 22.
        const bool shortForm = d.size() == 52;
        const qsizetype hardwareAt = shortForm ? 10 : 22;
        // Still without its checksum, which readRadio appends. CheckDataFile takes the calibration
        // version from a fixed place in record 00, so the field order matters.
        g_Record0Line = QString(shortForm ? QStringLiteral("00001A") : QStringLiteral("000020")) + f.modelHex +
                        f.databaseHex.mid(0, 8) + f.versionsHex.mid(hardwareAt, 8) + f.databaseHex.mid(10, 8) +
                        f.versionsHex.left(shortForm ? 8 : 20);
    }
    return true;
}

// The product code and index go to the caller's copies; identifyRadio stores them in the globals
// only once the serial items are read too.
bool ProcessBandRecord(const QString& bandData, QString& productCode, int32_t& bandIndex)
{
    QString bandCode;
    QString compliance;
    QString bandwidth = QStringLiteral("2");
    if (SpecialBandForm()) {
        const int16_t byte = ConHexByteToInt(bandData.mid(0, 2));
        if (!GetBandAndComplianceCodeFromByte(byte, bandCode, compliance, bandIndex)) {
            NLSMsgBox(NLSFmt(QStringLiteral("The band type is invalid, it will be set to 'H5'.")), kInformation);
            bandCode = QStringLiteral("H5");
            compliance = QStringLiteral("0");
            bandIndex = 6;
        }
        // The second byte is a character code: the digits 32 give bandwidth '2'.
        bandwidth = QChar(static_cast<char16_t>(ConHexByteToInt(bandData.mid(2, 2))));
    } else {
        bandCode = app::HexPairsToText(bandData.left(4));
        bandIndex = GetFreqBandIndex(bandCode);
        compliance = QStringLiteral("0");
    }
    putChar(productCode, 9, compliance.isEmpty() ? QStringLiteral("0") : compliance);
    if (productCode.size() < 9)
        productCode = productCode.leftJustified(9, QLatin1Char(' '));
    // Exactly two characters go in, so later positions hold; identifyRadio reads band, bandwidth
    // and compliance back by position.
    productCode.replace(3, 2, bandCode.leftJustified(2, QLatin1Char(' '), true));
    putChar(productCode, 6, bandwidth);
    if (g_Operation == 1) {
        const QString line = QString(g_ProductType == 2 ? QStringLiteral("400006") : QStringLiteral("2A0006")) + bandData;
        // The checksum covers the head too; readRadio writes this line as it stands.
        g_BandRecordLine = line + GenerateCheckSum(line);
    }
    return true;
}

} // namespace vesko
