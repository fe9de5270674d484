/*
 * Plugs this program's item sizes and error reporting into the shared item class, and reads and
 * writes the version text held inside item 99. InstallItemRules hands over the size lookup and the
 * callbacks. A refused field write raises a global counter, and a RefusedFields object compares
 * that counter with the value it had when the object was made. The version functions work on the
 * item's hex text, where byte n takes characters 2n and 2n + 1.
 */
#include "data/CalItem.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "platform/MessageSink.h"
#include "nls/NLS.h"

namespace vesko {

namespace {

constexpr int kCritical = 16;

app::ItemSize calibrationItemSize(int16_t number, bool largest)
{
    switch (number) {
    case kIdentityItem: return {32, 32};
    case kBandItem: return {6, 6};
    case kCalibrationItem: {
        // Item 99 grows with the database version in use, so its size is looked up at each call
        // unless the largest is asked for.
        const int32_t size = largest ? 202 : GetCalibrationDatabaseSize();
        return {size, size};
    }
    default:
        plat::MsgBox(QStringLiteral("No item definition: ") + QString::number(number), 0);
        return {};
    }
}

void critical(const QString& text) { NLSMsgBox(NLSFmt(text), kCritical); }

int64_t& refusedFields() { return g_RefusedFieldWrites; }

} // namespace

RefusedFields::RefusedFields()
    : m_start(refusedFields())
{
}

bool RefusedFields::Any() const { return refusedFields() != m_start; }

void InstallItemRules()
{
    app::SetItemSizeLookup(calibrationItemSize);
    app::ItemRules rules;
    rules.selector = app::ItemRules::Selector::CountTimesPosition;
    rules.critical = critical;
    // A read past the end converts an empty text: the conversion's message.
    rules.readPastEndMessage = QStringLiteral("Data:  [ConHexByteToInt]");
    rules.writeRefused = [] { ++refusedFields(); };
    app::SetItemRules(std::move(rules));
}

void SetCalibrationDatabaseVersion(app::clsItem& item, const QString& version, int32_t startByte)
{
    if (item.intItemNumber() != kCalibrationItem)
        return;
    QString v = version;
    if (v.isEmpty() || v.size() > 4)
        v = QStringLiteral("0104");
    v = v.rightJustified(4, QLatin1Char('0'));
    if (!item.HoldsBytes(startByte, 4)) {
        critical(QStringLiteral("An error occurred in the SetCalibrationDatabaseVersion Sub of clsItem."));
        return;
    }
    QString& text = item.itemText();
    for (int k = 0; k < 4; ++k) {
        const ushort code = v[k].unicode();
        // A code above 255 needs more than two hex digits and would push the bytes behind it out
        // of place.
        if (code > 255) {
            critical(QStringLiteral("An error occurred in the SetCalibrationDatabaseVersion Sub of clsItem."));
            return;
        }
        // Two digits replace two digits, so the item keeps its length: "0104" at startByte 0 puts
        // 30313034 into characters 0 to 7.
        text.replace(2 * startByte + 2 * k, 2, QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper());
    }
}

QString GetCalibrationDatabaseVersion(const app::clsItem& item, int32_t startByte)
{
    if (item.intItemNumber() != kCalibrationItem)
        return {};
    if (!item.HoldsBytes(startByte, 4)) {
        critical(QStringLiteral("An error occurred in the GetCalibrationDatabaseVersion Sub of clsItem."));
        return {};
    }
    QString out;
    for (int k = 0; k < 4; ++k)
        out += QChar(ConHexByteToInt(item.strItem().mid(2 * startByte + 2 * k, 2)));
    return out;
}

} // namespace vesko
