// Items 39, 52 and 40 of a network.
//
// Item 52, the power-up message: byte 0 the number of characters that
// follow (24), then the two lines of 12 characters, each padded with
// blanks. A network whose two lines are empty has no item 52.
//
// Item 39: byte 0 the power reduction level; from format 203 on, byte 1
// the tilt angle (bits 0-1) and the flags no movement, man down, key-press
// sensing and search alert (bits 2 to 5).
//
// Item 40, the preset call strings: the presets 0 to 99 in order, each the
// 4-bit codes of its call string (0-9 the digits, 10 "*", 11 "#") closed by
// the code 15, two codes a byte, the first in the high half; one more 15
// fills the last byte.
#include "transforms/PresetCallItems.h"
#include "transforms/QelKit.h"

#include "func/LinkState.h"
#include "nls/NLS.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

namespace ralun {

namespace {

using app::codec::Field;
using app::codec::FieldTable;
using app::codec::Kind;
using app::codec::Store;

constexpr int kInformation = 64;
constexpr int16_t kPowerUpItem = 52;

// --- Items 39 and 52 -----------------------------------------------------------

int formatNumber()
{
    bool ok = false;
    const int v = g_FileFormatVersion.trimmed().toInt(&ok);
    if (!ok)
        plat::Raise(plat::ErrNo::TypeMismatch);
    return v;
}

bool motionSensing() { return formatNumber() > 202; }

bool tiltAngleValid(const QString& value, bool showMessage) { return ValidateNumericRange(value, 0, 2, 0, showMessage); }

const FieldTable& item39Fields()
{
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "PowerReductionLevel", .kind = Kind::Value},
        // 3 is no tilt angle: read as 0 without a log line.
        {.byte = 1, .bit = 0, .bits = 2, .key = "TiltAngle", .kind = Kind::Scaled, .writeIf = motionSensing,
         .readIf = motionSensing, .validator = tiltAngleValid, .replacement = "0"},
        {.byte = 1, .bit = 2, .bits = 1, .key = "NoMovement", .kind = Kind::Check, .writeIf = motionSensing,
         .readIf = motionSensing},
        {.byte = 1, .bit = 3, .bits = 1, .key = "ManDown", .kind = Kind::Check, .writeIf = motionSensing,
         .readIf = motionSensing},
        {.byte = 1, .bit = 4, .bits = 1, .key = "KeyPressSensing", .kind = Kind::Check, .writeIf = motionSensing,
         .readIf = motionSensing},
        {.byte = 1, .bit = 5, .bits = 1, .key = "SearchAlert", .kind = Kind::Check, .writeIf = motionSensing,
         .readIf = motionSensing},
    };
    return t;
}

QVariant valueOf(const plat::dao::Recordset& rs, const QString& field)
{
    const QVariant v = rs.Field(field);
    if (!v.isValid() || v.isNull())
        plat::Raise(plat::ErrNo::InvalidUseOfNull);
    return v;
}

// The network's row for writing: an empty field fails the transform.
Store filledNonGridStore()
{
    Store s = NonGridStore();
    s.get = [](const QString& key) { return valueOf(RecordsetOf(g_rsNonGridData), key).toString(); };
    return s;
}

constexpr int kLineLength = 12;

QString padded(const QString& line) { return line.leftJustified(kLineLength, QLatin1Char(' ')); }

// The first line that replaces one the radio cannot show.
QString defaultFirstLine() { return padded(NLSFmt(QStringLiteral("DOLV KV4700"))).left(kLineLength); }

bool showable(const QString& line)
{
    bool showMessage = false;
    return ValidateDisplayText(line, showMessage);
}

// The power-up lines in the program's data files or in the earlier
// application's (QEL) files, which name the product differently in line 1
// and hold an empty line as twelve blanks.
enum class PowerUpForm { DataFile, Qel };

const QString kProductLine = QStringLiteral("DOLV KV4700");

void writePowerUp(app::clsItem& item, PowerUpForm form)
{
    const plat::dao::Recordset& row = RecordsetOf(g_rsNonGridData);
    QString first = valueOf(row, QStringLiteral("PowerUpMessageLine1")).toString();
    const QString second = valueOf(row, QStringLiteral("PowerUpMessageLine2")).toString();
    if (first.isEmpty() && second.isEmpty())
        return; // no message: no item
    if (form == PowerUpForm::DataFile || item.strItem().isEmpty())
        item.CreateItem(); // a QEL item 39 has its record already
    if (form == PowerUpForm::Qel && g_QELExport && first == kProductLine)
        first = QStringLiteral("DOLV  BEXA ");
    SetNumber(item, 2 * kLineLength, 0);
    const QString text = padded(first) + padded(second); // a longer line is not cut
    for (int j = 0; j < text.size(); ++j)
        item.SetByte(text.mid(j, 1), false, j + 1, 0, 8);
    g_DynamicBytes += item.intItemRecordSize();
}

// A count beyond the item's bytes reads only the characters it holds.
void readPowerUp(const app::clsItem& item, PowerUpForm form)
{
    const bool qel = form == PowerUpForm::Qel;
    // A QEL file holds an empty line as blanks.
    auto emptied = [qel](QString& line) {
        if (qel && line.trimmed().isEmpty())
            line.clear();
    };
    const int32_t n = std::min<int32_t>(ByteAt(item, 0), item.ByteCount() - 1);
    QString first;
    QString buffer;
    for (int32_t k = 1; k <= n; ++k) {
        buffer += item.GetByte(false, k, 0, 8);
        if (k == kLineLength) {
            first = buffer;
            emptied(first);
            if (!first.isEmpty() && !showable(first)) {
                ValidateError(NLSFmt(QStringLiteral("Power-up Message Line 1")), first, defaultFirstLine());
                first = defaultFirstLine();
            }
            if (qel && g_QELImport && first == QLatin1String(" DOLV  BEXA "))
                first = kProductLine;
            buffer.clear();
        }
    }
    QString second = buffer;
    emptied(second);
    if (!(qel && second.isEmpty()) && !showable(second)) {
        ValidateError(NLSFmt(QStringLiteral("Power-up Message Line 2")), second, QStringLiteral("SERIES RADIO"));
        second = NLSFmt(QStringLiteral("SERIES RADIO"));
    }
    plat::dao::Recordset& row = RecordsetOf(g_rsNonGridData);
    row.Edit();
    row.SetField(QStringLiteral("PowerUpMessageLine1"), first);
    row.SetField(QStringLiteral("PowerUpMessageLine2"), second);
    row.Update();
}

// --- Item 40 -------------------------------------------------------------------

constexpr int kPresetCalls = 100;
constexpr int kEndCode = 15;

// The code of a call-string character; -1 for none.
int codeOf(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - u'0';
    if (c == QLatin1Char('*'))
        return 10;
    if (c == QLatin1Char('#'))
        return 11;
    return -1;
}

// Code m (from 1) in the high half of byte (m - 1) / 2 when m is odd, else
// in the low half.
void putCode(app::clsItem& item, int32_t m, int code)
{
    SetNumber(item, code, (m - 1) / 2, (m % 2) ? 4 : 0, 4);
}

void writePresetCalls(app::clsItem& item)
{
    item.setIntItemRecordSize(item.intItemSize());
    item.CreateItem();
    plat::dao::Recordset& rs = RecordsetOf(g_rsPresetCalls);
    const QHash<qint64, long> rows = RowsByPresetId(rs);
    int32_t m = 0;
    for (int id = 0; id < kPresetCalls; ++id) {
        QString s;
        if (const auto row = rows.constFind(id); row != rows.constEnd()) {
            rs.SetAbsolutePosition(*row);
            s = valueOf(rs, QStringLiteral("CallString")).toString();
            while (s.endsWith(QLatin1Char('#')))
                s.chop(1);
        }
        for (const QChar c : s) {
            const int code = codeOf(c);
            if (code < 0) {
                // Damaged data: the character takes no place, so the digits
                // after it keep theirs.
                NLSMsgBox(NLSFmt(QStringLiteral("Invalid Character in Preset Call String")), kInformation);
                continue;
            }
            putCode(item, ++m, code);
        }
        putCode(item, ++m, kEndCode);
    }
    if (m % 2)
        putCode(item, ++m, kEndCode);
    item.setStrItem(item.strItem().left(m));
    g_DynamicBytes += m / 2;
}

void readPresetCalls(const app::clsItem& item)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsPresetCalls);
    QString s;
    int id = 0;
    for (int32_t b = 0; b < item.ByteCount() && id < kPresetCalls; ++b) {
        for (const bool high : {true, false}) {
            const int code = ByteAt(item, b, high ? 4 : 0, 4);
            if (code <= 9)
                s += QChar(u'0' + code);
            else if (code == 10)
                s += QLatin1Char('*');
            else if (code == 11)
                s += QLatin1Char('#');
            else if (code == kEndCode) {
                if (!s.isEmpty()) {
                    // The validator speaks for a string closed in a high half.
                    if (ValidatePresetCallString(s, high)) {
                        rs.AddNew();
                        rs.SetField(QStringLiteral("PresetID"), id);
                        rs.SetField(QStringLiteral("CallString"), s);
                        rs.Update();
                    } else {
                        NLSMsgBox(NLSFmt(QStringLiteral("Preset %0:s Has invalid Calls String [%1:s], preset has been "
                                                        "cleared"),
                                         QStringList{QString::number(id), s}),
                                  kInformation);
                    }
                }
                s.clear();
                ++id;
            }
            if (id >= kPresetCalls)
                break;
        }
    }
}

} // namespace

bool TransformItem39(app::clsItem& item, bool ToItem)
{
    // Trapped whatever the debug setting says.
    return TrunkedTransformAlwaysTrapped("Item39 Transformation Function", [&] {
        if (item.intItemNumber() == kPowerUpItem)
            ToItem ? writePowerUp(item, PowerUpForm::DataFile) : readPowerUp(item, PowerUpForm::DataFile);
        else
            app::codec::WalkFields(item, ToItem, item39Fields(), ToItem ? filledNonGridStore() : NonGridStore());
    });
}

// QEL item 52, and item 39 below version 0201, hold the power-up lines;
// item 39 from version 0205 on the power reduction level, from 0201 to
// 0204 nothing.
bool QELItem39(app::clsItem& item, bool ToItem)
{
    return TrunkedTransformAlwaysTrapped("QELItem39 Transformation Function", [&] {
        const int v = QelVersionNumber();
        if (item.intItemNumber() == kPowerUpItem || v < 201) {
            ToItem ? writePowerUp(item, PowerUpForm::Qel) : readPowerUp(item, PowerUpForm::Qel);
        } else if (v >= 205) {
            static const FieldTable reduction = {item39Fields().front()};
            app::codec::WalkFields(item, ToItem, reduction, ToItem ? filledNonGridStore() : NonGridStore());
        }
    });
}

bool TransformItem40(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item 40 Transformation Function", [&] {
        if (ToItem)
            writePresetCalls(item);
        else
            readPresetCalls(item);
    });
}

KV_REGISTER_TRUNKED_TRANSFORM(39, TransformItem39);
KV_REGISTER_QEL_TRANSFORM(39, QELItem39);
bool PresetCallsWhole(const app::clsItem& item)
{
    int ends = 0;
    for (int32_t b = 0; b < item.ByteCount(); ++b)
        for (const int16_t bit : {int16_t{4}, int16_t{0}})
            if (ByteAt(item, b, bit, 4) == kEndCode && ++ends == kPresetCalls)
                return b + 1 == item.ByteCount();
    return false;
}

KV_REGISTER_TRUNKED_TRANSFORM(40, TransformItem40);

} // namespace ralun
