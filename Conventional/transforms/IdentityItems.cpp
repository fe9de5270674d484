// Item 0 (model text, database version, radio version), item 1 (the
// configuration database version as digits), item 3 (the user security PIN)
// and item 4 (the number of digits of the highest channel or scan-group
// ident).
#include "transforms/IdentityItems.h"
#include "validation/Validators.h"

#include "Globals.h"
#include "data/RadioModels.h"
#include "common/Application.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "transforms/TransformTrap.h"
#include "transforms/Transforms.h"

#include <algorithm>
#include <array>

namespace mavek {

namespace {

constexpr int kCritical = 16;
constexpr int kInformation = 64;
constexpr int16_t kNoPinDigit = 255;
constexpr int kPinDigits = 5;

// Writes the characters of a text, one per byte, from the byte given.
void writeCharacters(app::clsItem& item, const QString& text, int32_t firstByte)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        item.SetByte(text.mid(i, 1), false, firstByte + i, 0, 8);
}

bool readIdentity(const app::clsItem& item)
{
    QString text;
    for (int32_t i = 0; i < item.ByteCount(); ++i)
        text += item.GetByte(false, i, 0, 8);
    const QString model = text.left(6);

    const ConventionalModel* conventional = FindConventionalModel(model);
    if (!conventional) {
        if (IsTrunkedModelText(model)) {
            g_ProductType = 2;
            NLSMsgBox(NLSFmt(QStringLiteral("This application can only configure Conventional radios.")), kInformation);
        } else if (text.startsWith(QLatin1String("QEL"))) {
            NLSMsgBox(NLSFmt(QStringLiteral("This is a QEL data file. Please use the 'Import QEL Data File' menu option to open it.")),
                      kCritical);
        } else {
            NLSMsgBox(NLSFmt(QStringLiteral("Not a valid KV4700 radio type.")), kCritical);
        }
        return false;
    }

    return TakeItemZeroIdentity(text, false, g_DatabaseVersion);
}

// The PIN of the item: the digits before the first 255 (at most five).
QString readPin(const app::clsItem& item)
{
    const int bytes = std::min<int>(kPinDigits, item.ByteCount());
    QString digits;
    for (int32_t i = 0; i < bytes; ++i) {
        const QString code = item.GetByte(true, i, 0, 8);
        if (code.toInt() == kNoPinDigit)
            break;
        digits += code;
    }
    const QString none = NLSFmt(QStringLiteral("NONE"));
    if (digits.isEmpty())
        return none;
    // Each byte may hold more than one digit's worth, so the joined text can
    // exceed the highest PIN.
    if (!ValidateUserSecurityPIN(digits, false)) {
        ValidateError(QStringLiteral("User Security PIN"), digits, none);
        return none;
    }
    return digits;
}

// The largest ident of a record set's rows in one column, from a start value.
qlonglong largestIdent(const Recordset& rs, const char* column, qlonglong largest)
{
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    if (rs->RecordCount() == 0)
        return largest;
    const auto rows = rs->Clone();
    rows->MoveFirst();
    for (; !rows->Eof(); rows->MoveNext())
        largest = std::max(largest, rows->Field(QString::fromLatin1(column)).toLongLong());
    return largest;
}

} // namespace

bool TakeItemZeroIdentity(const QString& text, bool bandFromCurrent, QString& version)
{
    const ConventionalModel* conventional = FindConventionalModel(text.left(6));
    if (!conventional)
        return false;
    g_RadioModel = conventional->id;
    g_RadioTier = conventional->tier;
    g_ProductType = 1;
    g_ProductCodeValid = true;

    // "KVCH52", the tier digit, the product type digit, "0"; the radio
    // version follows the nine characters until the code is cut.
    QString productCode = QStringLiteral("KVCH52xx0") + text.mid(6, 8);
    productCode[6] = QString::number(g_RadioTier).at(0);
    productCode[7] = QLatin1Char('1');
    if (bandFromCurrent && g_BandCode.size() == 2 && g_ComplianceCode.size() == 1) {
        productCode.replace(3, 2, g_BandCode);
        productCode[8] = g_ComplianceCode.at(0);
    }
    SetStaticData(QStringLiteral("cboRadioModel"), app::AppGetRadioModel(g_RadioModel));
    version = text.mid(6, 4);
    const QString radioVersion = productCode.mid(13, 4);
    if (!radioVersion.isEmpty())
        g_RadioVersion = radioVersion;
    productCode.truncate(9);
    g_ProductCode = productCode;
    SetStaticData(QStringLiteral("txtProductCode"), g_ProductCode);
    return true;
}

bool TransformItem0(app::clsItem& item, bool bToItem)
{
    return TrappedTransform("Item0 Transformation Function", [&] {
        if (!bToItem)
            return readIdentity(item);
        writeCharacters(item, (QStringLiteral("KV") + app::AppGetRadioModel(g_RadioModel)).left(6), 0);
        writeCharacters(item, g_DatabaseVersion.left(4), 6);
        if (g_RadioVersion.isEmpty())
            g_RadioVersion = QStringLiteral("0000");
        writeCharacters(item, g_RadioVersion.left(4), 10);
        return true;
    });
}

bool TransformItem1(app::clsItem& item, bool bToItem)
{
    return TrappedTransform("Item1 Transformation Function", [&] {
        if (bToItem) {
            const QString version = PadString(g_DatabaseVersion, true, 4, QStringLiteral("0")).left(4);
            for (int32_t i = 0; i < version.size(); ++i)
                item.SetByte(version.mid(i, 1), true, i, 0, 8);
            return true;
        }
        QString found;
        for (int32_t i = 0; i < item.ByteCount(); ++i)
            found += item.GetByte(true, i, 0, 8);
        if (found != g_DatabaseVersion)
            NLSMsgBox(NLSFmt(QStringLiteral("Configuration Database version %0:s differs to Firmware (%1:s}"),
                             QStringList{found, g_DatabaseVersion}),
                      kInformation);
        return true;
    });
}

bool TransformItem3(app::clsItem& item, bool bToItem)
{
    return TrappedTransform("Item3 Transformation Function", [&] {
        if (!bToItem) {
            SetStaticData(QStringLiteral("txtUserSecurityPIN"), readPin(item));
            return true;
        }
        const QString pin = GetStaticData(QStringLiteral("txtUserSecurityPIN"));
        const bool none = IsNone(pin);
        for (int32_t i = 0; i < kPinDigits; ++i) {
            // A character that is no digit is refused by SetByte, which says so.
            if (!none && i < pin.size())
                item.SetByte(pin.mid(i, 1), true, i, 0, 8);
            else
                item.SetByte(QString::number(kNoPinDigit), true, i, 0, 8);
        }
        return true;
    });
}

bool TransformItem4(app::clsItem& item, bool bToItem)
{
    return TrappedTransform("Item4 Transformation Function", [&] {
        if (!bToItem)
            return true; // derived from the tables when written, never read back
        qlonglong largest = largestIdent(g_rsChannel, "ChanID", 0);
        largest = largestIdent(g_rsScanGroup, "ScanGroupID", largest);
        item.SetByte(QString::number(QString::number(largest).size()), true, 0, 0, 8);
        return true;
    });
}

KV_REGISTER_TRANSFORM(0, TransformItem0);
KV_REGISTER_TRANSFORM(1, TransformItem1);
KV_REGISTER_TRANSFORM(3, TransformItem3);
KV_REGISTER_TRANSFORM(4, TransformItem4);

} // namespace mavek
