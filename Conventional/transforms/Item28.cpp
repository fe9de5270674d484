// Item 28, the user-defined selcall tone set: the base set's code and
// header, sixteen tone frequencies in tone-number order, sixteen lower and
// sixteen upper decode bounds and the sixteen tone numbers, these three in
// ascending order of frequency. The selcall tone-set page keeps the set as
// static data (the base and sixteen rows of frequency and tone number, row 0
// the lowest frequency); the tone-set table is the working table of the
// transform.
#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "func/SelcallTones.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "transforms/RecordItems.h"
#include "transforms/TransformTrap.h"
#include "transforms/ToneSetRows.h"
#include "transforms/Transforms.h"

#include <algorithm>
#include <array>
#include <utility>

namespace mavek {

namespace {

using records::ByteAt;

constexpr int16_t kUserDefined = records::kUserDefinedToneSet;
constexpr int16_t kCCIR = records::kCCIRToneSet;
constexpr int kTones = records::kToneSetTones;
constexpr int32_t kReadBytes = 116;

using records::AddToneSetRow;
using records::ToneDigitKey;
using records::ToneFreqKey;
using records::ToneSetText;

int word(const app::clsItem& item, int32_t at) { return ByteAt(item, at) * 256 + ByteAt(item, at + 1); }

QString hex4(int value) { return QString::number(value, 16).toUpper().rightJustified(4, QLatin1Char('0')); }

// The value of a hex digit; a text that is none fails the transform.
int hexValue(const QString& digit)
{
    const int v = digit.size() == 1 ? HexDigitValue(digit[0]) : -1;
    if (v < 0)
        plat::Raise(plat::ErrNo::TypeMismatch, QStringLiteral("Not a tone number: %1").arg(digit));
    return v;
}

// A frequency in hertz as four hex digits.
QString frequencyHex(const QString& hz) { return hex4(static_cast<int>(records::WholeOf(hz))); }

void setWord(app::clsItem& item, int32_t at, const QString& fourHex)
{
    item.SetByte(QString::number(ConHexByteToInt(fourHex.left(2))), true, at, 0, 8);
    item.SetByte(QString::number(ConHexByteToInt(fourHex.mid(2, 2))), true, at + 1, 0, 8);
}

void build(app::clsItem& item)
{
    records::EmptyToneSetTable();
    plat::dao::Recordset& rs = records::ToneSetTable();
    const int16_t code = ReturnToneSetValue(GetStaticData(QStringLiteral("cboToneSetDefine")));
    // The tones' settings, read before the tone-set rows are written (the
    // rows do not change them).
    QString frequencies[kTones];
    QString digits[kTones];
    for (int k = 0; k < kTones; ++k) {
        frequencies[k] = GetStaticData(ToneFreqKey(k));
        digits[k] = GetStaticData(ToneDigitKey(k));
    }
    if (code == kUserDefined) {
        for (int k = 0; k < kTones; ++k) {
            const QString key = frequencyHex(frequencies[k]);
            QString parts[3];
            for (int16_t part = 0; part < 3; ++part)
                parts[part] = ReturnUserDefinedSelcallToneData(key, part);
            if (parts[0] == QLatin1String("False"))
                RefuseTransform(NLSFmt(QStringLiteral("The tone set cannot be saved: %0:s Hz is not a selcall tone"),
                                       QStringList{frequencies[k]}));
            AddToneSetRow(parts[0], parts[1], parts[2],
                   QString::number(hexValue(digits[k])).rightJustified(2, QLatin1Char('0')));
        }
    } else {
        for (int16_t k = 0; k < kTones; ++k)
            AddToneSetRow(ReturnToneSetFreq(code, k, 0), ReturnToneSetFreq(code, k, 1), ReturnToneSetFreq(code, k, 2), QVariant());
        for (int k = 0; k < kTones; ++k) {
            const QString key = frequencyHex(frequencies[k]);
            if (!rs.FindFirst(QStringLiteral("ToneFreq"), key))
                RefuseTransform(NLSFmt(QStringLiteral("The tone set cannot be saved: %0:s Hz is not a tone of %1:s"),
                                       QStringList{frequencies[k], ReturnToneSetString(code)}));
            rs.Edit();
            rs.SetField(QStringLiteral("ToneNumber"), hexValue(digits[k]));
            rs.Update();
        }
    }
    const auto& header = g_ToneSetHeaders[static_cast<size_t>(code)];
    item.SetByte(header[0], true, 0, 0, 8);
    setWord(item, 1, header[1]);
    item.SetByte(header[2], true, 3, 0, 8);

    {
        const auto byTone = g_DB->OpenRecordset(QStringLiteral("SELECT * FROM [ToneSetTable]  ORDER BY [ToneNumber] ASC;"));
        int j = 0;
        if (byTone->RecordCount() > 0)
            for (byTone->MoveFirst(); !byTone->Eof() && j < kTones; byTone->MoveNext(), ++j)
                setWord(item, 4 + 2 * j, byTone->Field(QStringLiteral("ToneFreq")).toString());
    }
    const auto byFreq = g_DB->OpenRecordset(QStringLiteral("SELECT * FROM [ToneSetTable]  ORDER BY [ToneFreq] ASC;"));
    const struct {
        const char* column;
        int32_t first;
        bool word;
    } runs[] = {{"LowerBound", 36, true}, {"UpperBound", 68, true}, {"ToneNumber", 100, false}};
    for (const auto& run : runs) {
        if (byFreq->RecordCount() == 0)
            break;
        int j = 0;
        for (byFreq->MoveFirst(); !byFreq->Eof() && j < kTones; byFreq->MoveNext(), ++j) {
            const QString value = byFreq->Field(QString::fromLatin1(run.column)).toString();
            if (run.word)
                setWord(item, run.first + 2 * j, value);
            else
                item.SetByte(QString::number(value.toInt()), true, run.first + j, 0, 8);
        }
    }
    g_DynamicBytes2 += item.intItemSize();
}

void read(const app::clsItem& item)
{
    // An item shorter than the layout (112 bytes in the oldest data) is read
    // as far as it goes: the tone numbers it lacks keep their rows' values.
    const int32_t bytes = item.ByteCount();
    if (bytes < kReadBytes)
        ValidateError(QStringLiteral("Item28 Length"), QString::number(bytes), QString::number(kReadBytes));
    const auto held = [bytes](int32_t at) { return at < bytes; };

    int16_t code = static_cast<int16_t>(ByteAt(item, 0));
    if (code > kUserDefined) {
        ValidateError(QStringLiteral("Tone Set"), QString::number(code), ToneSetText(kCCIR));
        code = kCCIR;
    }
    SetStaticData(QStringLiteral("cboToneSetDefine"), ToneSetText(code));
    std::array<int, kTones> toneNumbers{};
    for (int k = 0; k < kTones; ++k)
        toneNumbers[static_cast<size_t>(k)] = held(100 + k) ? ByteAt(item, 100 + k) : -1;

    if (code == kUserDefined) {
        std::array<std::pair<int, int>, kTones> rows{}; // frequency, tone number
        std::array<int, kTones> sortedNumbers{};
        for (int k = 0; k < kTones; ++k) {
            const int freq = word(item, 4 + 2 * k);
            AddToneSetRow(QString::number(freq), QStringLiteral("0"), QStringLiteral("0"),
                   toneNumbers[static_cast<size_t>(k)] < 0 ? QVariant() : QVariant(toneNumbers[static_cast<size_t>(k)]));
            sortedNumbers[static_cast<size_t>(k)] = toneNumbers[static_cast<size_t>(k)];
        }
        // The frequencies come in the order of the tone numbers: the j-th
        // frequency belongs to the j-th smallest tone number (a number the
        // item lacks counts as its position).
        for (int k = 0; k < kTones; ++k)
            if (sortedNumbers[static_cast<size_t>(k)] < 0)
                sortedNumbers[static_cast<size_t>(k)] = k;
        std::stable_sort(sortedNumbers.begin(), sortedNumbers.end());
        for (int j = 0; j < kTones; ++j)
            rows[static_cast<size_t>(j)] = {word(item, 4 + 2 * j), sortedNumbers[static_cast<size_t>(j)]};
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (int k = 0; k < kTones; ++k) {
            SetStaticData(ToneFreqKey(k), QString::number(rows[static_cast<size_t>(k)].first));
            SetStaticData(ToneDigitKey(k), ReturnToneString(static_cast<int16_t>(rows[static_cast<size_t>(k)].second & 0x0F)));
        }
        return;
    }
    for (int k = 0; k < kTones; ++k)
        AddToneSetRow(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
               toneNumbers[static_cast<size_t>(k)] < 0 ? QVariant() : QVariant(toneNumbers[static_cast<size_t>(k)]));
    for (int k = 0; k < kTones; ++k) {
        const auto tone = static_cast<int16_t>(g_ToneSetFrequencyOrder[static_cast<size_t>(code)][static_cast<size_t>(k)].toInt());
        const QString hex = ReturnToneSetFreq(code, tone, 0);
        SetStaticData(ToneFreqKey(k), QString::number(ConHexNumToLng(hex)));
        if (toneNumbers[static_cast<size_t>(k)] >= 0)
            SetStaticData(ToneDigitKey(k), ReturnToneString(static_cast<int16_t>(toneNumbers[static_cast<size_t>(k)] & 0x0F)));
    }
}

} // namespace

bool TransformItem28(app::clsItem& item, bool bToItem)
{
    return TrappedTransform("Item28 Transformation Function", [&] {
        if (bToItem)
            build(item);
        else
            read(item);
    });
}

KV_REGISTER_TRANSFORM(28, TransformItem28);

} // namespace mavek
