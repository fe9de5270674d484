// Item 17 (option board, encryption codes, tilt angle, man-down and
// lone-worker switches, the channels of the "Channel Selection" actions) and
// item 20 (the two power-up messages).
#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "nls/NLS.h"
#include "transforms/FieldCodec.h"
#include "transforms/GeneralItems.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

#include <algorithm>
#include <cmath>

namespace mavek {

namespace {

using namespace codec;

QString tr(const char* english) { return NLSFmt(QString::fromUtf8(english)); }

// The man-down switches go with option board 1.
bool manDownBoard() { return StaticData().get(QStringLiteral("txtOptionBoardID")) == QLatin1String("1"); }

bool tiltAngle(const QString& v, bool show) { return ValidateNumericRange(v, 0, 2, 0, show); }

void readOptionBoard(const QString& code, const Store& s)
{
    // The one check of these items that shows its message while reading.
    if (!ValidateNumericRange(code, 0, 2, 0, true)) {
        ValidateError(QStringLiteral("Option Board Selection"), tr("Unknown"), tr("No Board"));
        s.set(QStringLiteral("txtOptionBoardID"), QStringLiteral("0"));
        return;
    }
    s.set(QStringLiteral("txtOptionBoardID"), code);
}

void readEncryptionCodes(const QString& code, const Store& s)
{
    QString codes = QString::number(code.toInt() + 1);
    if (!ValidateNumericRange(codes, 1, 4, 0, false))
        codes = g_RadioModel == 14 ? QStringLiteral("1") : QStringLiteral("4");
    s.set(QStringLiteral("txtNumberEncrypCodes"), codes);
}

// The channel of "Channel Selection" n (1 to 4): 9 bits, bit 8 in byte 3
// bit n-1, bits 0-7 in byte 3+n.
constexpr int kHighestChannel = 509;

const char* const kChannelSelectionKeys[] = {"txtChannelSelection1", "txtChannelSelection2", "txtChannelSelection3",
                                             "txtChannelSelection4"};

Field channelSelection(int16_t n)
{
    const char* name = kChannelSelectionKeys[n - 1];
    const QString key = QString::fromLatin1(name);
    const int32_t low = 3 + n;
    const auto highBit = static_cast<int16_t>(n - 1);
    Field f{.byte = 3, .key = name, .kind = Kind::Custom, .missingAs = "0", .span = n + 1};
    f.writeItem = [key, low, highBit](app::clsItem& item, int32_t offset, const Store& s) {
        const QString text = s.get(key);
        const auto v = static_cast<long long>(std::nearbyint(Number(text)));
        const long long high = static_cast<long long>(std::floor(static_cast<double>(v) / 256));
        if (high != 0)
            item.SetByte(QString::number(high), true, offset + 3, highBit, 1);
        if (v - 256 * high != 0)
            item.SetByte(QString::number(v - 256 * high), true, offset + low, 0, 8);
    };
    f.readItem = [key, low, highBit](const app::clsItem& item, int32_t offset, const Store& s) {
        const int v = 256 * item.GetByte(true, offset + 3, highBit, 1).toInt() +
                      item.GetByte(true, offset + low, 0, 8).toInt();
        if (v < 0 || v > kHighestChannel) {
            ValidateError(QStringLiteral("Function Key Action 'Select Channel' ID"), QString::number(v), tr("None"));
            s.set(key, QStringLiteral("0"));
            return;
        }
        s.set(key, QString::number(v));
    };
    return f;
}

const FieldTable& item17()
{
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "txtOptionBoardID", .kind = Kind::Custom, .missingAs = "0",
         .writeValue = [](const Store& s) { return s.get(QStringLiteral("txtOptionBoardID")); },
         .readValue = readOptionBoard},
        // One to four codes, held as 0 to 3.
        {.byte = 1, .bits = 4, .key = "txtNumberEncrypCodes", .kind = Kind::Custom, .missingAs = "1",
         .writeValue = [](const Store& s) { return QString::number(Number(s.get(QStringLiteral("txtNumberEncrypCodes"))) - 1); },
         .readValue = readEncryptionCodes},
        {.byte = 2, .bits = 2, .key = "txtTiltAngleCode", .kind = Kind::Scaled, .missingAs = "0", .factor = 1,
         .validator = tiltAngle, .replacement = "0"},
        {.byte = 2, .bit = 2, .key = "chkNoMovement", .kind = Kind::Check, .writeIf = manDownBoard},
        {.byte = 2, .bit = 3, .key = "chkManDown", .kind = Kind::Check, .writeIf = manDownBoard},
        {.byte = 2, .bit = 4, .key = "chkKeyPressSensing", .kind = Kind::Check},
        {.byte = 2, .bit = 5, .key = "chkSearchAlert", .kind = Kind::Check},
        channelSelection(1),
        channelSelection(2),
        channelSelection(3),
        channelSelection(4),
    };
    return t;
}

// Item 20: byte 0 is the number of message characters that follow (24, or 0
// when both messages are empty); then the two messages of 12 characters,
// padded with blanks on the right.
constexpr int kMessageLength = 12;

} // namespace

void WritePowerUpMessages(app::clsItem& item, int32_t offset, const Store& s, bool earlierFamily)
{
    QString m1 = s.get(QStringLiteral("txtPowerUpMessage1"));
    QString m2 = s.get(QStringLiteral("txtPowerUpMessage2"));
    if (m1.isEmpty() && m2.isEmpty())
        return;
    item.SetByte(QString::number(2 * kMessageLength), true, offset, 0, 8);
    if (earlierFamily && m1 == QLatin1String("DOLV KV4700")) {
        // The earlier radios name their own family.
        m1 = QStringLiteral("DOLV  BEXA ");
        m2 = QStringLiteral("SERIES RADIO");
    }
    // A message longer than its 12 places would push the second one out of
    // place: each keeps its first 12 characters.
    const QString text = PadString(m1, false, kMessageLength, QStringLiteral(" ")).left(kMessageLength) +
                         PadString(m2, false, kMessageLength, QStringLiteral(" ")).left(kMessageLength);
    for (int i = 0; i < text.size(); ++i)
        item.SetByte(text.mid(i, 1), false, offset + 1 + i, 0, 8);
    g_DynamicBytes1 += item.intItemSize();
}

namespace {

QString checkedMessage(const QString& text, const char* label, const char* replacement)
{
    if (ValidateDisplayText(text, false))
        return text;
    ValidateError(QString::fromLatin1(label), text, QString::fromLatin1(replacement));
    return QString::fromLatin1(replacement);
}

} // namespace

void ReadPowerUpMessages(const app::clsItem& item, int32_t offset, const Store& s, bool earlierFamily)
{
    int count = item.GetByte(true, offset, 0, 8).toInt();
    if (count == 0) {
        s.set(QStringLiteral("txtPowerUpMessage1"), QString());
        s.set(QStringLiteral("txtPowerUpMessage2"), QString());
        return;
    }
    // A count beyond the item's bytes is cut to what the item holds.
    const int available = std::max(0, item.ByteCount() - static_cast<int>(offset) - 1);
    if (count > available) {
        ValidateError(QStringLiteral("PowerUp Message Length"), QString::number(count), QString::number(available));
        count = available;
    }
    // The program's own data logs both lines under the first one's label.
    const char* secondLabel = earlierFamily ? "PowerUp Message 2" : "PowerUp Message 1";
    QString text;
    for (int i = 1; i <= count; ++i) {
        text += item.GetByte(false, offset + i, 0, 8);
        if (i == kMessageLength) {
            QString line = checkedMessage(text, "PowerUp Message 1", earlierFamily ? "DOLV" : "DOLV KV4700");
            // The earlier family's name, as its files and the export write
            // it, is the KV4700's.
            if (earlierFamily && line.trimmed() == QLatin1String("DOLV  BEXA"))
                line = QStringLiteral("DOLV KV4700");
            s.set(QStringLiteral("txtPowerUpMessage1"), line);
            text.clear();
        }
    }
    s.set(QStringLiteral("txtPowerUpMessage2"), checkedMessage(text, secondLabel, "SERIES RADIO"));
}

namespace {

const FieldTable& item20()
{
    static const FieldTable t = {
        // A message without a row (left so by a malformed item read) is
        // blank, not the text "X".
        {.byte = 0, .kind = Kind::Custom, .missingAs = "",
         .writeItem = [](app::clsItem& item, int32_t offset,
                         const Store& s) { WritePowerUpMessages(item, offset, s, false); },
         .readItem = [](const app::clsItem& item, int32_t offset,
                        const Store& s) { ReadPowerUpMessages(item, offset, s, false); }},
    };
    return t;
}

} // namespace

bool TransformItem17(app::clsItem& item, bool bToItem)
{
    return RunTransform("Item17 Transformation Function", true,
                        [&] { WalkFields(item, bToItem, item17(), StaticData()); });
}

bool TransformItem20(app::clsItem& item, bool bToItem)
{
    return RunTransform("Item20 Transformation Function", false,
                        [&] { WalkFields(item, bToItem, item20(), StaticData()); });
}

KV_REGISTER_TRANSFORM(17, TransformItem17);
KV_REGISTER_TRANSFORM(20, TransformItem20);

} // namespace mavek
