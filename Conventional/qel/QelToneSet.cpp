// QEL item 28, the custom tone set (the set that selcall systems name "User
// Defined"): 16 tone words in digit order, 16 lower and 16 upper bounds
// and, in the low halves of bytes 96 to 111, the digits, these three in
// ascending order of frequency; the set's code in the high halves of bytes
// 96 and 97. The tones come from the earlier application's tables
// (qel/QelToneTables.h): a user-defined set from the 55 tones, its limits
// scaled into bounds; a set based on a standard set from that set's table.
// The tone-set table is the transform's work table, one row per tone.
#include "qel/QelItems.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "func/SelcallTones.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "qel/QelFrame.h"
#include "qel/QelToneTables.h"
#include "nls/NLS.h"
#include "transforms/RecordItems.h"
#include "transforms/TransformTrap.h"
#include "transforms/ToneSetRows.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

#include <cstdlib>

namespace mavek {

namespace {

using records::ByteAt;

constexpr int kUserDefined = records::kUserDefinedToneSet;
constexpr int kCCIR = records::kCCIRToneSet;
constexpr int kTones = records::kToneSetTones;

using records::AddToneSetRow;
using records::ToneDigitKey;
using records::ToneFreqKey;

QString setText(int code) { return records::ToneSetText(static_cast<int16_t>(code)); }

// The frequency of a page row as four hex digits; a value that is no
// number fails the export.
QString frequencyHex(int k)
{
    const QString hz = GetStaticData(ToneFreqKey(k));
    bool ok = false;
    const uint value = hz.toUInt(&ok);
    if (!ok || value > 0xFFFF)
        RefuseTransform(NLSFmt(QStringLiteral("The tone set cannot be saved: the frequency %0:s is no number"), QStringList{hz}));
    return qel::QelHex4(static_cast<uint16_t>(value));
}

// The digit of a page row, "0" to "F"; an empty text counts as 0.
int digitOf(int k)
{
    const QString text = GetStaticData(ToneDigitKey(k));
    if (text.isEmpty())
        return 0;
    const int v = text.size() == 1 ? HexDigitValue(text[0].toUpper()) : -1;
    if (v < 0)
        RefuseTransform(NLSFmt(QStringLiteral("The tone set cannot be saved: %0:s is no tone digit"), QStringList{text}));
    return v;
}

// The code of the set the page names; a text that names no set refuses the
// export (an item built from it would read back as another set).
int setCode()
{
    const QString text = GetStaticData(QStringLiteral("cboToneSetDefine"));
    const int code = ReturnToneSetValue(text);
    if (code == 0 && text.compare(setText(0), Qt::CaseInsensitive) != 0 &&
        text.compare(ReturnToneSetString(0), Qt::CaseInsensitive) != 0)
        RefuseTransform(NLSFmt(QStringLiteral("The tone set cannot be saved: %0:s names no tone set"), QStringList{text}));
    return code;
}

void setWord(app::clsItem& item, int32_t at, uint16_t word)
{
    item.SetByte(QString::number(word >> 8), true, at, 0, 8);
    item.SetByte(QString::number(word & 0xFF), true, at + 1, 0, 8);
}

// The tone word of a work-table frequency, from the table it came from.
uint16_t wordOf(int code, const QString& freqHex)
{
    if (code == kUserDefined) {
        if (const qel::QelTone* t = qel::FindQelSelcallTone(freqHex))
            return t->word;
    } else {
        for (const qel::QelTone& t : *qel::QelToneSetTable(code))
            if (qel::QelHex4(t.frequency) == freqHex)
                return t.word;
    }
    plat::Raise(plat::ErrNo::InvalidPropertyValue, QStringLiteral("No tone of %1").arg(freqHex));
}

void build(app::clsItem& item)
{
    // Everything is checked and the work table filled before any byte is
    // written.
    records::EmptyToneSetTable();
    plat::dao::Recordset& rs = records::ToneSetTable();
    const int code = setCode();
    if (code == kUserDefined) {
        for (int k = 0; k < kTones; ++k) {
            const qel::QelTone* tone = qel::FindQelSelcallTone(frequencyHex(k));
            if (!tone)
                RefuseTransform(NLSFmt(QStringLiteral("The tone set cannot be saved: %0:s Hz is not a selcall tone"),
                                       QStringList{GetStaticData(ToneFreqKey(k))}));
            AddToneSetRow(qel::QelHex4(tone->frequency), ScaleQelWord(qel::QelHex4(tone->lower)),
                   ScaleQelWord(qel::QelHex4(tone->upper)), digitOf(k));
        }
    } else {
        for (const qel::QelTone& t : *qel::QelToneSetTable(code))
            AddToneSetRow(qel::QelHex4(t.frequency), qel::QelHex4(t.lower), qel::QelHex4(t.upper), QVariant());
        for (int k = 0; k < kTones; ++k) {
            if (!rs.FindFirst(QStringLiteral("ToneFreq"), frequencyHex(k)))
                RefuseTransform(NLSFmt(QStringLiteral("The tone set cannot be saved: %0:s Hz is not a tone of %1:s"),
                                       QStringList{GetStaticData(ToneFreqKey(k)), ReturnToneSetString(static_cast<int16_t>(code))}));
            rs.Edit();
            rs.SetField(QStringLiteral("ToneNumber"), digitOf(k));
            rs.Update();
        }
    }

    const auto byDigit = g_DB->OpenRecordset(QStringLiteral("SELECT * FROM [ToneSetTable]  ORDER BY [ToneNumber] ASC;"));
    int w = 0;
    for (byDigit->MoveFirst(); !byDigit->Eof() && w < kTones; byDigit->MoveNext(), ++w)
        setWord(item, 2 * w, wordOf(code, byDigit->Field(QStringLiteral("ToneFreq")).toString()));
    const auto byFreq = g_DB->OpenRecordset(QStringLiteral("SELECT * FROM [ToneSetTable]  ORDER BY [ToneFreq] ASC;"));
    int n = 0;
    for (byFreq->MoveFirst(); !byFreq->Eof() && n < kTones; byFreq->MoveNext(), ++n) {
        setWord(item, 32 + 2 * n, static_cast<uint16_t>(ConHexNumToLng(byFreq->Field(QStringLiteral("LowerBound")).toString())));
        setWord(item, 64 + 2 * n, static_cast<uint16_t>(ConHexNumToLng(byFreq->Field(QStringLiteral("UpperBound")).toString())));
        item.SetByte(QString::number(byFreq->Field(QStringLiteral("ToneNumber")).toInt() & 0x0F), true, 96 + n, 0, 4);
    }
    item.SetByte(QString::number(code >> 4), true, 96, 4, 4);
    item.SetByte(QString::number(code & 0x0F), true, 97, 4, 4);
}

void read(const app::clsItem& item)
{
    if (item.ByteCount() < 98)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange, QStringLiteral("The tone-set item ends before its code"));
    int code = ByteAt(item, 96, 4, 4) * 16 + ByteAt(item, 97, 4, 4);
    if (code > kUserDefined) {
        ValidateError(QStringLiteral("Tone Set"), QString::number(code), setText(kCCIR));
        code = kCCIR;
    }
    SetStaticData(QStringLiteral("cboToneSetDefine"), setText(code));

    if (code == kUserDefined) {
        // A word within one of a tone's word is that tone; any other word is
        // logged and read as the tone whose word is nearest.
        for (int w = 0; w < kTones; ++w) {
            const int word = ByteAt(item, 2 * w) * 256 + ByteAt(item, 2 * w + 1);
            const qel::QelTone* tone = qel::QelSelcallToneOfWord(word);
            if (!tone) {
                tone = &qel::QelSelcallTones()[0];
                for (const qel::QelTone& t : qel::QelSelcallTones())
                    if (std::abs(t.word - word) < std::abs(tone->word - word))
                        tone = &t;
                ValidateError(QStringLiteral("Tone Frequency"), qel::QelHex4(static_cast<uint16_t>(word)),
                              QString::number(tone->frequency));
            }
            AddToneSetRow(qel::QelHex4(tone->frequency), QStringLiteral("0"), QStringLiteral("0"), 0);
            SetStaticData(ToneFreqKey(w), QString::number(tone->frequency));
            SetStaticData(ToneDigitKey(w), QString::number(w, 16).toUpper());
        }
        return;
    }
    if (item.ByteCount() < 96 + kTones)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange, QStringLiteral("The tone-set item ends before its digits"));
    const qel::QelToneTable& table = *qel::QelToneSetTable(code);
    const auto& digitRows = *qel::QelToneSetDigitRows(code);
    for (int n = 0; n < kTones; ++n)
        AddToneSetRow(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), ByteAt(item, 96 + n, 0, 4));
    for (int k = 0; k < kTones; ++k) {
        const int row = digitRows[static_cast<size_t>(k)];
        SetStaticData(ToneFreqKey(k), QString::number(table[static_cast<size_t>(row)].frequency));
        SetStaticData(ToneDigitKey(k), QString::number(ByteAt(item, 96 + row, 0, 4), 16).toUpper());
    }
}

} // namespace

bool TransformQELItem28(app::clsItem& item, bool bToItem)
{
    return qel::RunQelTransform(28, [&] {
        if (bToItem)
            build(item);
        else
            read(item);
    });
}

KV_REGISTER_QEL_TRANSFORM(28, TransformQELItem28);

} // namespace mavek
