// Items 43, 44, 45 and 48: the preset-call labels and the status labels of
// the current network (texts ended by 0x0F), its function-key preset calls
// and emergency call string (4-bit codes, each string ended by 0xF) and its
// name (ended by 0xFE).
#include "transforms/LabelItems.h"
#include "transforms/QelKit.h"

#include "func/Conversions.h"
#include "func/DAOLib.h"
#include "data/DataFunc.h"
#include "func/LinkState.h"
#include "platform/Encoding.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

#include <algorithm>

namespace ralun {

namespace {

constexpr int kSeparator = 15;   // ends a label
constexpr int kTerminator = 254; // ends the network name
constexpr int kInformation = 64;
constexpr int kPresets = 100;
constexpr int kStatuses = 30;
constexpr int32_t kPresetLabelBytes = 900;

const QString kLabel = QStringLiteral("Label");

// A label text as the display accepts it (no message, blank refused).
bool displayable(const QString& text)
{
    bool allowEmpty = false;
    return ValidateCharacters(text, DisplayCharacterSet(), false, allowEmpty);
}

// Grows the item by one zeroed byte and writes the value into it.
void appendNumber(app::clsItem& item, int value)
{
    const int32_t at = item.ByteCount();
    item.setStrItem(item.strItem() + QStringLiteral("00"));
    SetNumber(item, value, at);
}

void appendCharacter(app::clsItem& item, QChar c)
{
    const int32_t at = item.ByteCount();
    item.setStrItem(item.strItem() + QStringLiteral("00"));
    item.SetByte(QString(c), false, at, 0, 8);
}

QString characterAt(const app::clsItem& item, int32_t byte) { return item.GetByte(false, byte, 0, 8); }

// The KV4735 and KV4740 show eight characters of a name: a longer one loses
// its blanks and is cut. The earlier application's (QEL) files shorten the
// names of the 3923 and 3928 too.
bool isRadioWithShortNames(bool qel)
{
    return g_RadioModel == 18 || g_RadioModel == 19 || (qel && (g_RadioModel == 7 || g_RadioModel == 8));
}

QString shortenedName(QString name, bool qel)
{
    if (isRadioWithShortNames(qel) && name.size() > 8) {
        name.remove(QLatin1Char(' '));
        name = name.left(8);
    }
    return name;
}

// --- Item 43 -----------------------------------------------------------------

void writePresetLabels(app::clsItem& item)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsPresetCalls);
    const QHash<qint64, long> rows = rsEmptySet(rs) ? QHash<qint64, long>() : RowsByPresetId(rs);
    // The labels of presets 0 to 99 in a zeroed buffer of the item's largest
    // size; a byte past it is refused by the item.
    const int32_t size = std::max(item.ByteCount(), kPresetLabelBytes);
    item.setStrItem(QString(2 * static_cast<qsizetype>(size), QLatin1Char('0')));
    int32_t position = 0;
    for (int p = 0; p < kPresets; ++p) {
        QString field;
        if (const auto row = rows.constFind(p); row != rows.constEnd()) {
            rs.SetAbsolutePosition(*row);
            field = rs.Field(kLabel).toString();
        }
        field += QLatin1Char('~');
        for (const QChar c : field) {
            // The separator is written as 15, and so is a tilde in a label.
            if (c == QLatin1Char('~') || c.unicode() == kSeparator)
                SetNumber(item, kSeparator, position);
            else
                item.SetByte(QString(c), false, position, 0, 8);
            ++position;
        }
    }
    item.setStrItem(item.strItem().left(2 * static_cast<qsizetype>(std::min(position, size))));
    g_DynamicBytes += item.ByteCount();
}

void readPresetLabels(const app::clsItem& item)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsPresetCalls);
    const QHash<qint64, long> rows = rsEmptySet(rs) ? QHash<qint64, long>() : RowsByPresetId(rs);
    QString text;
    int index = 0;
    const int32_t bytes = item.ByteCount();
    for (int32_t b = 0; b < bytes; ++b) {
        if (ByteAt(item, b) != kSeparator) {
            text += characterAt(item, b);
            continue;
        }
        // An empty field keeps its row's label; it still takes its number.
        if (!text.isEmpty()) {
            if (!displayable(text))
                text = QStringLiteral("PRESET") + QString::number(index);
            if (const auto row = rows.constFind(index); row != rows.constEnd()) {
                rs.SetAbsolutePosition(*row);
                rs.Edit();
                rs.SetField(kLabel, text);
                rs.Update();
            }
        }
        text.clear();
        ++index;
    }
    // Characters after the last separator belong to no field.
}

// --- Item 44 -----------------------------------------------------------------

void writeStatusLabels(app::clsItem& item)
{
    SetRSTable(g_CurrentNetwork, g_rsStatusLabel, QStringLiteral("StatusLabelTable"), 2);
    plat::dao::Recordset& rs = RecordsetOf(g_rsStatusLabel);
    item.setStrItem(QString());
    int32_t expected = 1;
    if (!rsEmptySet(rs)) {
        rs.MoveLast();
        rs.MoveFirst();
        while (!rs.Eof()) {
            const int32_t id = plat::TextToWhole<int16_t>(rs.Field(QStringLiteral("StatusID")).toString());
            for (; expected < id; ++expected)
                appendNumber(item, kSeparator);
            for (const QChar c : rs.Field(kLabel).toString())
                appendCharacter(item, c);
            appendNumber(item, kSeparator);
            expected = id + 1;
            rs.MoveNext();
        }
    }
    for (; expected <= kStatuses; ++expected)
        appendNumber(item, kSeparator);
    g_DynamicBytes += item.ByteCount();
}

// A label the display cannot show is replaced by STATUS and its number, in
// the earlier application's (QEL) files by LABEL and its number, under the
// caption those files do not translate.
void readStatusLabels(const app::clsItem& item, bool qel)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsStatusLabel);
    const int32_t bytes = item.ByteCount();
    int32_t position = 0;
    int status = 1;
    while (status <= kStatuses) {
        while (position < bytes && ByteAt(item, position) == kSeparator && status <= kStatuses) {
            ++position;
            ++status;
        }
        // The item may end early: nothing is read past its last byte.
        if (status > kStatuses || position >= bytes)
            break;
        QString text;
        for (; position < bytes && ByteAt(item, position) != kSeparator; ++position)
            text += QChar(static_cast<char16_t>(ByteAt(item, position) & 0x7F));
        ++position; // the filler
        text = text.toUpper();
        const QString replacement = (qel ? QStringLiteral("LABEL") : QStringLiteral("STATUS")) + QString::number(status);
        if (!displayable(text)) {
            const QString caption = QStringLiteral("Status Label");
            ValidateError(qel ? caption : NLSFmt(caption), text, replacement);
            text = replacement;
        }
        rs.AddNew();
        rs.SetField(QStringLiteral("StatusID"), status);
        rs.SetField(kLabel, text);
        rs.Update();
        ++status;
    }
}

// --- Item 45 -----------------------------------------------------------------

const char* const kCallStringKeys[3] = {"FuncKeyPresetCall1", "FuncKeyPresetCall2", "EmergencyCallString"};

QString withoutTrailingHashes(QString text)
{
    while (text.endsWith(QLatin1Char('#')))
        text.chop(1);
    return text;
}

// The item holds the two function-key calls and then the emergency call
// string; the earlier application's files before its version 0206 lack the
// emergency call string.
void writeCallStrings(app::clsItem& item, int strings)
{
    const app::codec::Store row = NonGridStore();
    const QString none = NLSFmt(QStringLiteral("NONE"));
    QString joined;
    for (int i = 0; i < strings; ++i) {
        const char* key = kCallStringKeys[i];
        const QString text = row.get(QString::fromLatin1(key));
        joined += (text == none ? QString() : withoutTrailingHashes(text)) + QLatin1Char('F');
    }
    int32_t nibbles = 0;
    for (const QChar c : joined) {
        const int32_t byte = nibbles / 2;
        const int16_t bit = nibbles % 2 == 0 ? 4 : 0;
        ++nibbles;
        int code = -1;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            code = c.unicode() - '0';
        else if (c == QLatin1Char('*'))
            code = 10;
        else if (c == QLatin1Char('#'))
            code = 11;
        else if (c == QLatin1Char('F'))
            code = 15;
        if (code < 0)
            NLSMsgBox(NLSFmt(QStringLiteral("Invalid Character")), kInformation);
        else
            SetNumber(item, code, byte, bit, 4);
    }
    if (nibbles % 2 == 1) {
        SetNumber(item, 15, nibbles / 2, 0, 4);
        ++nibbles;
    }
    // The item keeps the bytes its nibbles fill (the prepared record is its
    // largest size).
    item.setStrItem(item.strItem().left(nibbles));
    g_DynamicBytes += item.ByteCount();
}

// Reading stops after the byte in which the string index passes lastIndex
// (3, or 2 for the earlier files without the emergency call string); a
// string the item does not hold stays empty and becomes "NONE".
void readCallStrings(const app::clsItem& item, int lastIndex)
{
    QString strings[3];
    int index = 0;
    const int32_t bytes = item.ByteCount();
    for (int32_t b = 0; b < bytes && index <= lastIndex; ++b) {
        for (const int16_t bit : {int16_t{4}, int16_t{0}}) {
            const int code = ByteAt(item, b, bit, 4);
            if (code == 15) {
                ++index;
                continue;
            }
            if (code >= 12)
                continue;
            // A code after the third string's end has no string to go to.
            if (index > 2)
                plat::Raise(plat::ErrNo::SubscriptOutOfRange);
            strings[index] += code < 10 ? QString::number(code) : QString(code == 10 ? QLatin1Char('*') : QLatin1Char('#'));
        }
    }
    const QString none = NLSFmt(QStringLiteral("NONE"));
    const app::codec::Store row = NonGridStore();
    // The three strings with one update.
    app::codec::Gathering(row, [&] {
        for (int i = 0; i < 3; ++i) {
            QString s = strings[i];
            if (!ValidateFuncKeyPresetCall(s))
                s = none;
            row.set(QString::fromLatin1(kCallStringKeys[i]), withoutTrailingHashes(s));
        }
    });
}

// --- Whole items -------------------------------------------------------------

// Whether the item holds count separators and ends with the last of them
// (a byte after it is an item of another length).
bool endsAtItsSeparators(const app::clsItem& item, int count)
{
    int held = 0;
    for (int32_t b = 0; b < item.ByteCount(); ++b)
        if (ByteAt(item, b) == kSeparator && ++held == count)
            return b + 1 == item.ByteCount();
    return false;
}

// Whether the item holds the ends of its three call strings (nibbles 15) and
// ends with the byte of the last of them.
bool endsAtItsCallStrings(const app::clsItem& item)
{
    int ends = 0;
    for (int32_t b = 0; b < item.ByteCount(); ++b)
        for (const int16_t bit : {int16_t{4}, int16_t{0}})
            if (ByteAt(item, b, bit, 4) == 15 && ++ends == 3)
                return b + 1 == item.ByteCount();
    return false;
}

// --- Item 48 -----------------------------------------------------------------

void writeNetworkName(app::clsItem& item, bool qel)
{
    const QVariant value = RecordsetOf(g_rsNonGridData).Field(QStringLiteral("NetworkName"));
    item.setStrItem(QString());
    if (value.isNull()) {
        appendNumber(item, kTerminator);
        return;
    }
    const QString name = shortenedName(value.toString(), qel);
    for (const QChar c : name)
        appendCharacter(item, c);
    appendNumber(item, kTerminator);
    g_DynamicBytes += static_cast<int32_t>(name.size());
}

void readNetworkName(const app::clsItem& item, bool qel)
{
    // Every byte but the last is a character; the last is the terminator,
    // whatever it holds.
    const QString hex = item.strItem();
    QByteArray bytes;
    for (qsizetype i = 0; i + 2 < hex.size(); i += 2)
        bytes.append(static_cast<char>(ConHexByteToInt(hex.mid(i, 2))));
    QString name = plat::FromCp1252(bytes);
    if (!name.isEmpty() && !displayable(name)) {
        const QString replacement = NLSFmt(QStringLiteral("NETWORK")) + QString::number(g_CurrentNetwork);
        ValidateError(NLSFmt(QStringLiteral("Network Name")), name, replacement);
        name = replacement;
    }
    NonGridStore().set(QStringLiteral("NetworkName"), shortenedName(name, qel));
}

} // namespace

bool TransformItem43(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item 43 Transformation Function", [&] {
        if (ToItem)
            writePresetLabels(item);
        else
            readPresetLabels(item);
    });
}

bool TransformItem44(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item44 Transformation Function", [&] {
        if (ToItem)
            writeStatusLabels(item);
        else
            readStatusLabels(item, false);
    });
}

bool QELItem44(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("QELItem44 Transformation Function", [&] {
        if (ToItem)
            writeStatusLabels(item);
        else
            readStatusLabels(item, true);
    });
}

// Item 45 reports its failures in a debug run too.
bool TransformItem45(app::clsItem& item, bool ToItem)
{
    return TrunkedTransformAlwaysTrapped("Item45 Transformation Function", [&] {
        if (ToItem)
            writeCallStrings(item, 3);
        else
            readCallStrings(item, 3);
    });
}

bool QELItem45(app::clsItem& item, bool ToItem)
{
    return TrunkedTransformAlwaysTrapped("QELItem45 Transformation Function", [&] {
        const bool emergency = QelVersionNumber() >= 206;
        if (ToItem)
            writeCallStrings(item, emergency ? 3 : 2);
        else
            readCallStrings(item, emergency ? 3 : 2);
    });
}

bool TransformItem48(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item48 Transformation Function", [&] {
        if (ToItem)
            writeNetworkName(item, false);
        else
            readNetworkName(item, false);
    });
}

bool QELItem48(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("QELItem48 Transformation Function", [&] {
        if (ToItem)
            writeNetworkName(item, true);
        else
            readNetworkName(item, true);
    });
}

KV_REGISTER_TRUNKED_TRANSFORM(43, TransformItem43);
bool LabelItemWhole(const app::clsItem& item)
{
    switch (item.intItemNumber()) {
    case 43: return endsAtItsSeparators(item, kPresets);
    case 44: return endsAtItsSeparators(item, kStatuses);
    case 45: return endsAtItsCallStrings(item);
    case 48: return item.ByteCount() >= 1 && ByteAt(item, item.ByteCount() - 1) == kTerminator;
    default: return true;
    }
}

KV_REGISTER_TRUNKED_TRANSFORM(44, TransformItem44);
KV_REGISTER_TRUNKED_TRANSFORM(45, TransformItem45);
KV_REGISTER_TRUNKED_TRANSFORM(48, TransformItem48);
KV_REGISTER_QEL_TRANSFORM(44, QELItem44);
KV_REGISTER_QEL_TRANSFORM(45, QELItem45);
KV_REGISTER_QEL_TRANSFORM(48, QELItem48);

} // namespace ralun
