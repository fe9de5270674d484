// QEL item 0, the product: the earlier radio model (refused when the KV4700
// family has no equivalent), the QEL version that every later item's layout
// follows and the radio version; QEL item 42, the band; and the function-key
// code maps of QEL item 13.
#include "qel/QelItems.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/QelModelCheck.h"
#include "data/DataFunc.h"
#include "data/RadioModels.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "qel/QelFrame.h"
#include "nls/NLS.h"
#include "transforms/BandItem.h"
#include "transforms/IdentityItems.h"
#include "transforms/Transforms.h"

#include <cmath>

namespace mavek {

namespace {

constexpr int kCritical = 16;
constexpr int kInformation = 64;

void writeCharacters(app::clsItem& item, const QString& text, int32_t firstByte)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        item.SetByte(text.mid(i, 1), false, firstByte + static_cast<int32_t>(i), 0, 8);
}

void writeProduct(app::clsItem& item)
{
    const QString text = QStringLiteral("QEL") + g_ProductCode.mid(3);
    writeCharacters(item, text.left(3), 0);
    writeCharacters(item, QStringLiteral("-"), 3);
    // The band letter; "I" for the H6 band, whose digit the file cannot
    // carry.
    writeCharacters(item, text.mid(3, 2) == QLatin1String("H6") ? QStringLiteral("I") : text.mid(3, 1), 4);
    writeCharacters(item, text.mid(5, 4), 5);
    writeCharacters(item, g_QELVersion.left(4), 9);
    if (g_RadioVersion.isEmpty())
        g_RadioVersion = QStringLiteral("0000");
    writeCharacters(item, g_RadioVersion.left(4), 13);
}

bool readProduct(const app::clsItem& item)
{
    g_ProductCode.clear();
    QString text;
    for (int32_t i = 0; i < item.ByteCount(); ++i)
        text += item.GetByte(false, i, 0, 8);
    // The product type digit after the model digit: "1" conventional, "2"
    // trunked (a trunked file's model digits are those of conventional
    // models).
    const bool trunkedFile = text.mid(7, 1) == QLatin1String("2");
    if (!ConvertQELModel(text))
        return false;
    if (trunkedFile || IsTrunkedModelText(text.left(6))) {
        g_ProductType = 2;
        NLSMsgBox(NLSFmt(QStringLiteral("This application can only configure Conventional radios.")), kInformation);
        return false;
    }
    // Until the band item is read the product code names the band the
    // configuration has now.
    QString version;
    if (!TakeItemZeroIdentity(text, true, version)) {
        NLSMsgBox(NLSFmt(QStringLiteral("Not a valid radio type.")), kCritical);
        return false;
    }
    g_QELVersion = version;
    const QString low = g_RadioVersion.right(2);
    bool hex = low.isEmpty();
    const uint value = hex ? 0 : low.toUInt(&hex, 16);
    if (!hex)
        plat::Raise(plat::ErrNo::TypeMismatch);
    g_QELRadioVersionLow = static_cast<uint8_t>(value);
    return true;
}

} // namespace

bool ConvertQELModel(QString& text)
{
    // The earlier models 4, 5 and 6 are the KV4700 models 14, 15 and 16.
    static const app::QelModelCheck check{
        {{QLatin1Char('4'), 14}, {QLatin1Char('5'), 15}, {QLatin1Char('6'), 16}},
        QLatin1Char('8'), "3903", "Not a valid BEXA model data import file."};
    const long model = app::ConvertQelModelText(text, check, [](const QString& english, const QStringList& arguments) {
        NLSMsgBox(NLSFmt(english, arguments), kCritical);
    });
    if (model == 0)
        return false;
    g_RadioModel = static_cast<int32_t>(model);
    return true;
}

int16_t QELGapToIndex(int16_t code)
{
    if ((code >= 0 && code <= 12) || code == 128)
        return code;
    if (code >= 14 && code <= 25)
        return static_cast<int16_t>(code - 1);
    if (code == 28 || code == 29)
        return static_cast<int16_t>(code - 3);
    return 0;
}

QString IndexToQELGap(const QString& index)
{
    const double number = plat::TextToNumber(index);
    if (number != std::floor(number) || number < -32768 || number > 32767)
        plat::Raise(plat::ErrNo::Overflow);
    const int n = static_cast<int>(number);
    if ((n >= 0 && n <= 12) || n == 128)
        return index;
    if (n >= 13 && n <= 24)
        return QString::number(n + 1);
    if (n == 25 || n == 26)
        return QString::number(n + 3);
    return QStringLiteral("0");
}

bool TransformQELItem0(app::clsItem& item, bool bToItem)
{
    bool result = true;
    const bool ran = qel::RunQelTransform(0, [&] {
        if (bToItem)
            writeProduct(item);
        else
            result = readProduct(item);
    });
    return ran && result;
}

bool TransformQELItem42(app::clsItem& item, bool bToItem)
{
    bool result = true;
    const bool ran = qel::RunQelTransform(42, [&] {
        result = bToItem ? WriteBandItem(item, BandLayout::PackedUniversal)
                         : ReadBandItem(item, BandLayout::PackedUniversal);
    });
    return ran && result;
}

KV_REGISTER_QEL_TRANSFORM(0, TransformQELItem0);
KV_REGISTER_QEL_TRANSFORM(42, TransformQELItem42);

} // namespace mavek
