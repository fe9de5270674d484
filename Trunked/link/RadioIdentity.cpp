// Decoding of the trunked radio's identity record.
#include "link/RadioIdentity.h"

#include "common/HexText.h"
#include "common/RadioItemZero.h"
#include "common/RadioModels.h"

#include <algorithm>
#include <iterator>

namespace ralun {

namespace {

constexpr qsizetype kIdentityForms[] = {26, 32}; // bytes

} // namespace

bool TrunkedItemZeroSized(const QString& data)
{
    // The data are hex digits, two to a byte, so only 52 or 64 characters match.
    return std::any_of(std::begin(kIdentityForms), std::end(kIdentityForms),
                       [&data](qsizetype bytes) { return data.size() == 2 * bytes; });
}

bool TrunkedItemZeroReplyWhole(const QString& data)
{
    const qsizetype bytes = data.size() / 2;
    // An odd digit count means half a byte is missing. Otherwise 25, 27, 31 and 33 bytes are
    // refused: 50 digits give false, while 56 digits (28 bytes) give true although no trunked form
    // has that length.
    return data.size() % 2 == 0 &&
           std::none_of(std::begin(kIdentityForms), std::end(kIdentityForms),
                        [bytes](qsizetype form) { return bytes == form - 1 || bytes == form + 1; });
}

IdentityRefusal DecodeTrunkedItemZero(const QString& data, TrunkedRadioIdentity& id)
{
    app::RadioItemZeroFields f;
    // Only the 26- and 32-byte records are a trunked radio's.
    if (!TrunkedItemZeroSized(data) || !app::SplitRadioItemZero(data, f))
        return IdentityRefusal::Length;
    const QString name = app::HexPairsToText(f.modelHex);
    // Tested before the table lookup, so that a radio of another family is not reported as an
    // unknown model.
    if (!name.startsWith(QLatin1String("KV4")))
        return IdentityRefusal::NotFamily;
    // Set before the lookup, so a refusal below leaves the code with its "x" still in place.
    id.productCode = QStringLiteral("KVCH52x20");
    const app::RadioModelEntry* model = app::FindRadioModel(name.left(6), Qt::CaseSensitive);
    if (!model)
        return IdentityRefusal::UnknownModel;
    if (model->productType != 2) {
        id.radioType = 1;
        return IdentityRefusal::Conventional;
    }
    id.modelName = QString::fromLatin1(model->text);
    id.modelId = model->id;
    id.tier = model->tier;
    id.radioType = 2;
    id.productCode[7] = QLatin1Char('2');
    // Turns the tier into its digit, which works for 0 to 9 only: tier 5 makes "KVCH52520".
    id.productCode[6] = QChar(static_cast<char16_t>(u'0' + model->tier));
    const QString versions = app::HexPairsToText(f.versionsHex);
    id.radioVersion = versions.right(4);
    id.firmwareVersion = app::FirmwareVersionOf(versions);
    const QString database = app::HexPairsToText(f.databaseHex).left(4);
    // Called only for its failure on a bad version; the text it returns is dropped. It runs before
    // the assignment, so a bad version is not stored.
    app::DatabaseVersionDisplay(database); // the first two characters must be a number
    id.databaseVersion = database;
    id.dynamicMemory = f.poolsHex.left(4);
    return IdentityRefusal::None;
}

bool SerialNumberText(const QString& reply, QString& text)
{
    uint32_t value = 0;
    if (!app::HexToUnsigned32(reply, value))
        return false;
    // "0000000A" becomes "10". On a bad reply the function has already returned, with the caller's
    // text unchanged.
    text = value == 0xFFFFFFFFu ? QStringLiteral("NOT SET") : QString::number(value);
    return true;
}

} // namespace ralun
