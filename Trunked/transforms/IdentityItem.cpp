// Item 0, the identity of the image: the radio model, the record-format
// version and the radio's database version, as characters.
#include "common/Application.h"
#include "nls/NLS.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"
#include "func/LinkState.h"

#include <array>

namespace ralun {

namespace {

constexpr int kCritical = 16;
constexpr int kExclamation = 48;
constexpr int kInformation = 64;
constexpr int kNewestFormat = 205;

// The name is the six-character code an identity text begins with. The model number goes to
// g_RadioModel and the tier to g_RadioTier, whose digit readIdentity puts into the product code.
struct TrunkedModel {
    const char* name;
    int32_t model;
    int16_t tier;
};
constexpr std::array<TrunkedModel, 3> kModels{{{"KV4730", 17, 4}, {"KV4735", 18, 5}, {"KV4740", 19, 6}}};
constexpr std::array<const char*, 3> kConventionalModels{"KV4710", "KV4715", "KV4720"};

// Writes one character per byte and stops at the end of a shorter text, so the bytes left over
// keep what the item already held.
void writeCharacters(app::clsItem& item, const QString& text, int32_t from, int count)
{
    for (int i = 0; i < count && i < text.size(); ++i)
        item.SetByte(QString(text[i]), false, from + i, 0, 8);
}

} // namespace

namespace {

const char kOnlyTrunkedText[] = "This application can only configure Trunked radios.";

// The message of an identity text that names no radio model at all.
QString otherModelText(const QString& text)
{
    return text.startsWith(QLatin1String("QEL"))
               ? QStringLiteral("This is a QEL data file. Please use the 'Import QEL Data File' menu option to open it.")
               : QStringLiteral("Not a valid KV4700 radio type.");
}

} // namespace

// Compares the first six characters with the same tables as AcceptTrunkedModelCode and shows the
// same messages, but sets no globals, so a text can be tested without changing the current radio.
bool IdentityOfATrunkedRadio(const QString& text)
{
    const QString code = text.left(6);
    for (const TrunkedModel& m : kModels)
        if (code == QLatin1String(m.name))
            return true;
    for (const char* conventional : kConventionalModels) {
        if (code == QLatin1String(conventional)) {
            NLSMsgBox(NLSFmt(QString::fromLatin1(kOnlyTrunkedText)), kInformation);
            return false;
        }
    }
    NLSMsgBox(NLSFmt(otherModelText(text)), kCritical);
    return false;
}

// Returns the model number, or 0 after a message. A conventional code still sets g_ProductType to
// 1; an unknown code leaves all three globals as they were.
int32_t AcceptTrunkedModelCode(const QString& code, const QString& otherModelMessage)
{
    for (const TrunkedModel& m : kModels) {
        if (code == QLatin1String(m.name)) {
            g_RadioModel = m.model;
            g_RadioTier = m.tier;
            g_ProductType = 2;
            return m.model;
        }
    }
    for (const char* conventional : kConventionalModels) {
        if (code == QLatin1String(conventional)) {
            g_ProductType = 1;
            NLSMsgBox(NLSFmt(QString::fromLatin1(kOnlyTrunkedText)), kInformation);
            return 0;
        }
    }
    NLSMsgBox(NLSFmt(otherModelMessage), kCritical);
    return 0;
}

namespace {

bool readIdentity(app::clsItem& item)
{
    // The text is cut by position: characters 0 to 5 are the model, 6 to 9 the format version, 10
    // to 13 the database version.
    QString text;
    for (int32_t k = 0; k < item.ByteCount(); ++k)
        text += item.GetByte(false, k, 0, 8);
    const int32_t model = AcceptTrunkedModelCode(text.left(6), otherModelText(text));
    if (model == 0)
        return false;
    const QString modelNumber = app::AppGetRadioModel(model);

    const QString version = text.mid(6, 4);
    bool ok = false;
    // Blanks around the digits are accepted and "0205" gives 205. An item too short to hold a
    // version gives an empty text, which raises the type mismatch below.
    const int16_t v = version.trimmed().toShort(&ok);
    if (!ok)
        plat::Raise(plat::ErrNo::TypeMismatch);
    if (v > kNewestFormat) {
        NLSMsgBox(NLSFmt(QStringLiteral("This file has version %0:s, this program can only handle files up to version %1:s"),
                         QStringList{version, QStringLiteral("0205")}),
                  kExclamation);
        return false;
    }
    g_FileFormatVersion = version;
    // A text of ten characters or fewer has no database version and gets "0000".
    g_DatabaseVersion = text.size() >= 11 ? text.mid(10, 4) : QStringLiteral("0000");

    // With two or more networks the common record and the product code keep their present values.
    if (g_NetworkCount < 2) {
        plat::dao::Recordset& common = RecordsetOf(g_rsCommonData);
        common.Edit();
        common.SetField(QStringLiteral("RadioModel"), modelNumber);
        common.Update();
        g_ProductCodeValid = true;
        QString code = QStringLiteral("KVCH52x20") + text.mid(6, 8);
        // Positions 6 and 7 take the tier and the product type: a KV4735 text with version 0205
        // and database version 0001 gives "KVCH5252002050001".
        code[6] = QString::number(g_RadioTier).at(0);
        code[7] = QString::number(g_ProductType).at(0);
        g_ProductCode = code;
    }
    return true;
}

} // namespace

bool TransformItem0(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item 0 Transformation Function", [&] {
        if (!ToItem)
            return readIdentity(item);
        // The three writes fill bytes 0 to 13 in the layout readIdentity cuts apart.
        writeCharacters(item, (QStringLiteral("KV") + app::AppGetRadioModel(g_RadioModel)).left(6), 0, 6);
        writeCharacters(item, g_FileFormatVersion, 6, 4);
        writeCharacters(item, g_DatabaseVersion, 10, 4);
        return true;
    });
}

KV_REGISTER_TRUNKED_TRANSFORM(0, TransformItem0);

} // namespace ralun
