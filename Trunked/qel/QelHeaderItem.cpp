// QEL item 0, the header of a QEL file: the file marker "QEL-", the band
// letter, the bandwidth digit, the earlier model's digit, the product type
// and compliance digits, the QEL version and the database version, one
// character a byte. Its import is the gate of the file: the earlier model
// must have a trunked equivalent and the version be at most 0211. QEL item
// 64, the band item that follows it, is the second gate.
#include "common/Application.h"
#include "common/QelModelCheck.h"
#include "func/LinkState.h"
#include "qel/QelItems.h"
#include "transforms/QelKit.h"
#include "nls/NLS.h"
#include "transforms/Transforms.h"

namespace ralun {

namespace {

constexpr int kCritical = 16;
constexpr int kExclamation = 48;
constexpr int kInformation = 64;
constexpr int kNewestQelVersion = 211;

// The earlier models by their digit: the one without an equivalent, and the
// two that become a KV4735 and a KV4740.
constexpr const char* kModelWithoutEquivalent = "3918";
constexpr int32_t kModelOfDigit5 = 18;
constexpr int32_t kModelOfDigit6 = 19;

void writeCharacter(app::clsItem& item, const QString& text, qsizetype at, int32_t byte)
{
    // A missing character is refused by SetByte with its own message.
    item.SetByte(text.mid(at, 1), false, byte, 0, 8);
}

int32_t hexNumber(const QString& text)
{
    bool ok = false;
    const int32_t v = text.toInt(&ok, 16);
    if (!ok)
        plat::Raise(plat::ErrNo::TypeMismatch);
    return v;
}

int32_t decimalNumber(const QString& text)
{
    bool ok = false;
    const int32_t v = text.toInt(&ok, 10);
    if (!ok)
        plat::Raise(plat::ErrNo::TypeMismatch);
    return v;
}

void writeHeader(app::clsItem& item)
{
    const QString s = QStringLiteral("QEL") + g_ProductCode.mid(3);
    for (int32_t k = 0; k < 3; ++k)
        writeCharacter(item, s, k, k);
    item.SetByte(QStringLiteral("-"), false, 3, 0, 8);
    if (s.mid(3, 2) == QLatin1String("H6"))
        item.SetByte(QStringLiteral("I"), false, 4, 0, 8);
    else
        writeCharacter(item, s, 3, 4);
    item.SetByte(QString::number(g_Bandwidth), false, 5, 0, 8);
    for (int32_t k = 6; k < 9; ++k)
        writeCharacter(item, s, k, k);
    for (int32_t k = 0; k < 4; ++k) {
        writeCharacter(item, g_QELVersion, k, 9 + k);
        writeCharacter(item, g_DatabaseVersion, k, 13 + k);
    }
}

bool readHeader(const app::clsItem& item)
{
    QString t;
    for (int32_t k = 0; k < item.ByteCount(); ++k)
        t += item.GetByte(false, k, 0, 8);
    // The product type digit after the model digit: "1" conventional, "2"
    // trunked (the model digits of the two families overlap).
    const bool conventionalFile = t.mid(7, 1) == QLatin1String("1");
    if (!ConvertQELModel(t))
        return false;
    if (conventionalFile) {
        g_ProductType = 1;
        NLSMsgBox(NLSFmt(QStringLiteral("This application can only configure Trunked radios.")), kInformation);
        return false;
    }
    QString c = QStringLiteral("KVCH52x20") + t.mid(6, 8);
    const int32_t model = AcceptTrunkedModelCode(t.left(6), QStringLiteral("Not a valid radio type."));
    if (model == 0)
        return false;
    c[6] = QString::number(g_RadioTier).at(0);
    c[7] = QString::number(g_ProductType).at(0);
    g_QELVersion = c.mid(9, 4);
    g_DatabaseVersion = c.mid(13, 4);
    if (g_DatabaseVersion.isEmpty())
        g_DatabaseVersion = QStringLiteral("0000");
    if (QelVersionNumber() > kNewestQelVersion) {
        NLSMsgBox(NLSFmt(QStringLiteral("This file has is version %0:s, this program can only handle files up to "
                                        "version %1:s"),
                         QStringList{g_QELVersion, QStringLiteral("0211")}),
                  kExclamation);
        return false;
    }
    g_DatabaseVersionHigh = decimalNumber(g_DatabaseVersion.left(2));
    g_DatabaseVersionLow = hexNumber(g_DatabaseVersion.right(2));
    if (g_NetworkCount > 1)
        return true;
    g_ProductCode = c;
    plat::dao::Recordset& common = RecordsetOf(g_rsCommonData);
    common.Edit();
    common.SetField(QStringLiteral("RadioModel"), app::AppGetRadioModel(model));
    common.Update();
    return true;
}

} // namespace

bool ConvertQELModel(QString& text)
{
    static const app::QelModelCheck check{{{QLatin1Char('5'), kModelOfDigit5}, {QLatin1Char('6'), kModelOfDigit6}},
                                          QLatin1Char('4'), kModelWithoutEquivalent,
                                          "Importing an unsupported QEL radio model.  This application only "
                                          "supports QEL 3923 and 3928 data."};
    const long model = app::ConvertQelModelText(text, check, [](const QString& english, const QStringList& arguments) {
        NLSMsgBox(NLSFmt(english, arguments), kCritical);
    });
    if (model == 0)
        return false;
    g_RadioModel = static_cast<int32_t>(model);
    return true;
}

bool QELItem0(app::clsItem& item, bool toItem)
{
    return TrunkedTransform("QELItem0 Transformation Function", [&] {
        if (!toItem)
            return readHeader(item);
        writeHeader(item);
        return true;
    });
}

bool QELItem64(app::clsItem& item, bool toItem)
{
    return BandItem("QELItem64 Transformation Function", item, toItem, BandItemForm::Qel);
}

KV_REGISTER_QEL_TRANSFORM(0, QELItem0);
KV_REGISTER_QEL_TRANSFORM(64, QELItem64);

} // namespace ralun
