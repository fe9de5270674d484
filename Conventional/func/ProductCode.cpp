// Band and compliance codes, the packed band byte of the radio and the
// patching of the product code after the band item has been read.
#include "func/ProductCode.h"

#include "Globals.h"
#include "common/BandCodes.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <algorithm>

namespace mavek {

namespace {

constexpr int kCritical = 16;
constexpr int kInformation = 64;
constexpr int16_t kNoBand = 99;

// Overwrites characters of the text from the 1-based start, never changing
// its length; a start outside the text is a failure.
void overwrite(QString& text, int start, const QString& with)
{
    if (start < 1 || start > text.size())
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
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

QString GetFreqBandCode(int16_t bandIndex) { return app::BandCode(bandIndex); }

QString GetFreqBandDescription(int16_t bandIndex) { return app::BandDescription(bandIndex); }

int16_t GetFreqBandIndex(const QString& bandCode) { return app::BandIndex(bandCode, kNoBand); }

bool GetBandAndComplianceCodeFromByte(int16_t value, QString& bandCode, QString& complianceCode,
                                      int16_t& bandIndex)
{
    return Trapped(QStringLiteral("GetBandAndComplianceCodeFromByte"), false, [&] {
        return app::DecodeBandAndComplianceByte(value, bandCode, complianceCode, bandIndex);
    });
}

int16_t SetByteFromBandAndComplianceCode()
{
    return Trapped(QStringLiteral("SetByteFromBandAndComplianceCode"), 0, [&] {
        return app::BandAndComplianceByte(g_BandIndex, g_ComplianceCode);
    });
}

bool ProcessFreqBandInfo(const QString& bandData, QString& productCode, int16_t& bandIndex)
{
    return Trapped(QStringLiteral("ProcessFreqBandInfo"), false, [&] {
        const bool packed = g_DatabaseVersion == QLatin1String("0307") || g_DatabaseVersion == QLatin1String("0010");
        const int16_t byte1 = ConHexByteToInt(bandData.mid(0, 2));
        const int16_t byte2 = ConHexByteToInt(bandData.mid(2, 2));
        QString bandCode;
        QString complianceCode;
        bool valid = false;
        if (packed) {
            valid = GetBandAndComplianceCodeFromByte(byte1, bandCode, complianceCode, bandIndex);
        } else {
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
    });
}

} // namespace mavek
