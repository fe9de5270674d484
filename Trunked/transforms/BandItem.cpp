// Item 64: the radio's band (its code as two characters, or in images of
// database versions 0050 and 0211, as the radio link reads the radio's band
// item, the band-and-compliance byte and the bandwidth digit) and the IF offset of the band in 5 kHz and 6.25 kHz steps.
#include "common/BandCodes.h"
#include "func/Conversions.h"
#include "nls/NLS.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ralun {

namespace {

constexpr int kCritical = 16;
bool packedLayout(BandItemForm form) { return form == BandItemForm::Qel || BandItemPacked(g_FileFormatVersion); }

// The bands a KV4700 radio can have.
constexpr int16_t kSupportedBands[] = {2, 3, 5, 6, 7, 8, 9};

// Replaces characters of the product code from a 1-based position, within
// the text's length only (a shorter code keeps its length).
void putInto(QString& code, int position, const QString& part)
{
    for (int i = 0; i < part.size(); ++i) {
        const int at = position - 1 + i;
        if (at >= 0 && at < code.size())
            code[at] = part[i];
    }
}

QChar characterOf(int code) { return QChar(static_cast<char16_t>(code)); }

// The IF offset as steps: magnitude high (bits 0-6, bit 7 for a positive
// offset) and low byte.
void writeSteps(app::clsItem& item, int32_t offset, int step, int32_t byte)
{
    const auto v = static_cast<int64_t>(std::nearbyint(static_cast<double>(offset) / step));
    SetNumber(item, std::llabs(v / 256), byte, 0, 7);
    SetNumber(item, std::llabs(v % 256), byte + 1);
    if (v > 0)
        SetNumber(item, 1, byte, 7, 1);
}

bool supported(int16_t index)
{
    return std::find(std::begin(kSupportedBands), std::end(kSupportedBands), index) != std::end(kSupportedBands);
}

void write(app::clsItem& item, BandItemForm form)
{
    if (!packedLayout(form)) {
        SetNumber(item, g_BandCode.size() > 0 ? g_BandCode[0].unicode() : 0, 0);
        SetNumber(item, g_BandCode.size() > 1 ? g_BandCode[1].unicode() : 0, 1);
    } else {
        const QString productCode = RecordsetOf(g_rsCommonData).Field(QStringLiteral("ProductCode")).toString();
        if (g_FactoryMode || g_DataSource != 1) {
            g_BandCode = productCode.mid(3, 2);
            g_ComplianceCode = productCode.mid(8, 1);
        }
        SetNumber(item, app::BandAndComplianceByte(g_BandIndex, g_ComplianceCode), 0);
        SetNumber(item, productCode.size() > 5 ? productCode[5].unicode() : 0, 1);
    }
    const int32_t offset = GetIfOffset();
    writeSteps(item, offset, 5000, 2);
    writeSteps(item, offset, 6250, 4);
}

bool read(app::clsItem& item, BandItemForm form)
{
    const bool qel = form == BandItemForm::Qel;
    const QString setTo = QStringLiteral("H5");
    QString band;
    QString compliance;
    int16_t index = 0;
    if (packedLayout(form)) {
        if (!app::DecodeBandAndComplianceByte(ByteAt(item, 0), band, compliance, index)) {
            ValidateError(NLSFmt(QStringLiteral("Radio Band")), NLSFmt(QStringLiteral("(It was blank)")), setTo);
            band = setTo;
            index = 6;
            compliance = QStringLiteral("0");
        }
    } else {
        band = QString(characterOf(ByteAt(item, 0))) + characterOf(ByteAt(item, 1));
        index = app::BandIndex(band, 99);
        if (index == 99) {
            ValidateError(NLSFmt(QStringLiteral("Radio Band")), NLSFmt(QStringLiteral("(It was unknown)")), setTo);
            band = setTo;
            index = 6;
        }
        if (!supported(index)) {
            NLSMsgBox(NLSFmt(QStringLiteral("Band Type %0:s is not supported by KV4700 Radios. Unable to read data file."),
                             QStringList{band}),
                      kCritical, QString());
            return false;
        }
        compliance = QStringLiteral("0");
    }
    // A QEL file of a band no KV4700 radio has is refused whole.
    if (qel && !supported(index)) {
        NLSMsgBox(NLSFmt(QStringLiteral("Band Type %0:s is not supported by KV4700 Radios. Unable to import data file."),
                         QStringList{band}),
                  kCritical, QString());
        return false;
    }
    putInto(g_ProductCode, 4, band);
    g_BandCode = band;
    g_BandIndex = index;
    putInto(g_ProductCode, 9, compliance);
    g_ComplianceCode = compliance;

    plat::dao::Recordset& common = RecordsetOf(g_rsCommonData);
    common.Edit();
    common.SetField(QStringLiteral("RadioBand"), app::BandDescription(index));
    const QString universal = NLSFmt(QStringLiteral("Universal Band"));
    QString bandwidth = universal;
    g_Bandwidth = 2;
    if (qel) {
        // Every imported radio becomes a Universal Band radio; a Wide Band
        // source is noted.
        const int digit = ByteAt(item, 1);
        if (digit == 255)
            ValidateError(NLSFmt(QStringLiteral("Radio Bandwidth")), NLSFmt(QStringLiteral("(It was blank)")), universal);
        else if (digit == '1')
            g_QELUnsupported += NLSFmt(QStringLiteral("Radio BandWidth - Wide Band")) + QStringLiteral("**");
    } else if (packedLayout(form)) {
        int digit = ByteAt(item, 1);
        if (digit == 255) {
            ValidateError(NLSFmt(QStringLiteral("Radio Bandwidth")), NLSFmt(QStringLiteral("(It was blank)")), universal);
            digit = 50;
        }
        if (digit < '0' || digit > '9')
            plat::Raise(plat::ErrNo::TypeMismatch);
        g_Bandwidth = digit - '0';
        if (g_Bandwidth == 1) {
            bandwidth = NLSFmt(QStringLiteral("Wide Band"));
        } else if (g_Bandwidth != 2) {
            ValidateError(NLSFmt(QStringLiteral("Radio Bandwidth")), QString::number(g_Bandwidth), universal);
            g_Bandwidth = 2;
        }
    }
    common.SetField(QStringLiteral("BandWidth"), bandwidth);
    putInto(g_ProductCode, 6, QString::number(g_Bandwidth));
    common.SetField(QStringLiteral("ProductCode"), g_ProductCode);
    common.Update();
    return true;
}

} // namespace

bool BandItem(const char* location, app::clsItem& item, bool ToItem, BandItemForm form)
{
    return TrunkedTransform(location, [&] {
        if (!ToItem)
            return read(item, form);
        write(item, form);
        return true;
    });
}

bool TransformItem64(app::clsItem& item, bool ToItem)
{
    return BandItem("Item64 Transformation Function", item, ToItem, BandItemForm::DataFile);
}

KV_REGISTER_TRUNKED_TRANSFORM(64, TransformItem64);

} // namespace ralun
