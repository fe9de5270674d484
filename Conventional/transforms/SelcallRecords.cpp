// The selcall-system records of the program's item 26 and of QEL item 26:
// one packed record per system of the selcall table, a fixed part (ident,
// record length, transmit and receive burst formats, tone set and timing,
// option flags, tones, call statuses, variable-digit flags) followed by
// thirteen call sequences of their own lengths. Records follow one another
// without gaps; the item is cut to the bytes used. The layouts differ only
// in the option-flag byte, which the QEL files before "0201" lack (every
// later byte one place earlier), and in what a record may take.
#include "transforms/SelcallRecords.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "func/SelcallSequences.h"
#include "func/SelcallTones.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "transforms/RecordItems.h"
#include "transforms/TransformTrap.h"
#include "validation/SelcallValidators.h"
#include "validation/Validators.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace mavek::records {

namespace {

constexpr int kTxSlots = 7;
constexpr int kRxSlots = 5;
constexpr int kMaxSequenceBytes = 20;
constexpr int kMaxToneDigits = 2 * kMaxSequenceBytes;
constexpr int kMaxFreeformNibbles = 2 * kMaxSequenceBytes;
constexpr int kMaxRun = 15;

// A record byte of the layout with the option-flag byte: the same byte of
// a layout without it stands one place earlier from byte 21 on.
int32_t at(const SelcallLayout& layout, int32_t byte) { return layout.optionFlags || byte < 20 ? byte : byte - 1; }
// The first sequence's count byte.
int32_t fixedBytes(const SelcallLayout& layout) { return at(layout, 28); }

// A record that cannot be read: where its bad count byte stands, and why.
struct BrokenRecord {
    int32_t offset;
    QString why;
};

enum class Coding { Tones, Freeform, Decode };

struct Sequence {
    const char* column;
    Coding coding;
    const char* readSet; // nullptr: no character check on reading
    const char* label;
    int flagByte = 0;    // variable-digit flags (bytes 25 to 27), 0: none
    bool beep = false;   // 128 stands for the BEEP text
    bool repeaterAccess = false; // 64 stands for the repeater-access text
};

// The thirteen sequences in record order from byte 28.
const std::vector<Sequence>& sequences()
{
    static const std::vector<Sequence> table{
        {"FCSRepeater", Coding::Tones, "0123456789ABCDEFNO", "Fixed Call Repeater Seq"},
        {"FCSCallerID", Coding::Tones, "0123456789ABCDEFNO", "Fixed Call CallerID Seq"},
        {"FCSTxCall", Coding::Tones, "0123456789ABCDEFNO", "Fixed Call TxCall Seq"},
        {"VCSRepeater", Coding::Tones, "0123456789ABCDEFNOV", "Var Call Repeater Seq", 25},
        {"VCSCallerID", Coding::Tones, "0123456789ABCDEFNOV", "Var Call CallerID Seq", 26},
        {"VCSTxCall", Coding::Tones, "0123456789ABCDEFNOV", "Var Call TxCall Seq", 27},
        {"FuncKeyPresetCall1", Coding::Freeform, "0123456789ABCDEFNOV-", "Fn Key Preset Call 1"},
        {"FuncKeyPresetCall2", Coding::Freeform, "0123456789ABCDEFNOV-", "Fn Key Preset Call 2"},
        {"AutoAckSequence", Coding::Freeform, "0123456789ABCDEFPNOV-", "Auto Ack Sequence", 0, true},
        {"ANISequence", Coding::Freeform, "0123456789ABCDEFNOV-", "ANI Sequence", 0, true, true},
        {"RxDecodeSequence1", Coding::Decode, "0123456789ABCDEFNOV", "RxDecode 1 Seq"},
        {"RxDecodeSequence2", Coding::Decode, "0123456789ABCDEFNOV", "RxDecode 2 Seq"},
        {"RMRSequence", Coding::Decode, nullptr, "RMR Sequence"},
    };
    return table;
}

QString beepText() { return NLSFmt(QStringLiteral("BEEP")); }
QString repeaterAccessText() { return NLSFmt(QStringLiteral("REPEATER ACCESS TONE")); }

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A Boolean column: True for "1", "-1" or "True".
bool flagOf(const QString& text)
{
    return text == QLatin1String("1") || text == QLatin1String("-1") || sameText(text, QStringLiteral("True"));
}

QString lengthOf(const codec::Store& row, const QString& column)
{
    const QString text = row.get(column).trimmed();
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// The text a sequence column is coded from, the group tone put in where
// the coding asks for it.
QString codedText(const Sequence& s, const codec::Store& row)
{
    const QString text = row.get(QString::fromLatin1(s.column));
    return s.coding == Coding::Decode ? SwapVsForEs(text) : SwapGsForActualTone(text, row.get(QStringLiteral("GroupTone")));
}

// True when the sequence is written as a special count alone (NONE, BEEP,
// repeater access); the count then goes to `count`.
bool specialCount(const Sequence& s, const QString& text, int& count)
{
    if (text == None() || (s.coding != Coding::Freeform && text.isEmpty())) {
        count = 0;
        return true;
    }
    if (s.beep && text == beepText()) {
        count = 128;
        return true;
    }
    if (s.repeaterAccess && text == repeaterAccessText()) {
        count = 64;
        return true;
    }
    return false;
}

// The longest run of tones or of gaps of a free-form sequence (a "V"
// ends a burst).
int longestRun(const QString& text)
{
    enum { Gap, Tone, Variable };
    int longest = 0;
    int run = 0;
    int last = Variable;
    for (const QChar c : text) {
        const int kind = c == QLatin1Char('-') ? Gap : c.toUpper() == QLatin1Char('V') ? Variable : Tone;
        run = kind == last && kind != Variable ? run + 1 : 1;
        longest = std::max(longest, run);
        last = kind;
    }
    return longest;
}

// Refuses the item for the system of the row: why it cannot be saved.
[[noreturn]] void refuseSystem(const codec::Store& row, const QString& what)
{
    RefuseTransform(NLSFmt(QStringLiteral("Selcall system %0:s cannot be saved: %1:s"),
                           QStringList{row.get(QStringLiteral("SelcallId")), what}));
}

// The data bytes of a sequence coded as the writer codes it (its count byte
// aside); -1 when it does not fit the radio's 20 bytes.
int sequenceBytes(const Sequence& s, const QString& coded)
{
    if (s.coding == Coding::Freeform) {
        const int nibbles = FreeformNibblesNeeded(coded);
        return nibbles < 0 || nibbles > kMaxFreeformNibbles ? -1 : (nibbles + 1) / 2;
    }
    return coded.size() > kMaxToneDigits ? -1 : static_cast<int>((coded.size() + 1) / 2);
}

// What a record's sequences are written from, worked out once when the
// record is measured: a special count alone (NONE, BEEP, repeater access),
// else the coded text.
struct CodedSequences {
    std::vector<int> special = std::vector<int>(sequences().size(), -1);
    std::vector<QString> coded = std::vector<QString>(sequences().size());
};

// The bytes a system's record needs; refuses the system (before anything of
// the item is written) when its formats or sequences do not fit the record.
// The sequences as they are written go to `codedSequences`.
int recordBytes(const codec::Store& row, const SelcallLayout& layout, CodedSequences& codedSequences)
{
    const auto refuse = [&row](const QString& what) { refuseSystem(row, what); };
    if (row.get(QStringLiteral("TxFormatBurstOrder")).size() > kTxSlots)
        refuse(NLSFmt(QStringLiteral("its Tx format has more than %0:s bursts"), QStringList{QString::number(kTxSlots)}));
    if (row.get(QStringLiteral("RxFormatBurstOrder")).size() > kRxSlots)
        refuse(NLSFmt(QStringLiteral("its Rx format has more than %0:s bursts"), QStringList{QString::number(kRxSlots)}));
    int bytes = fixedBytes(layout);
    size_t n = 0;
    for (const Sequence& s : sequences()) {
        const size_t k = n++;
        const QString text = row.get(QString::fromLatin1(s.column));
        int count = 0;
        codedSequences.special[k] = -1;
        if (specialCount(s, text, count)) {
            codedSequences.special[k] = count;
            bytes += 1;
            continue;
        }
        const QString coded = codedText(s, row);
        codedSequences.coded[k] = coded;
        if (s.coding == Coding::Freeform && layout.refuseLongRuns && longestRun(coded) > kMaxRun)
            refuse(NLSFmt(QStringLiteral("its %0:s has a burst of more than %1:s"),
                          QStringList{QString::fromLatin1(s.label), QString::number(kMaxRun)}));
        const int data = sequenceBytes(s, coded);
        if (data < 0)
            refuse(NLSFmt(QStringLiteral("its %0:s does not fit the radio's %1:s bytes"),
                          QStringList{QString::fromLatin1(s.label), QString::number(kMaxSequenceBytes)}));
        bytes += 1 + data;
    }
    if (bytes > layout.recordRoom)
        refuse(NLSFmt(QStringLiteral("its record of %0:s bytes is longer than %1:s"),
                      QStringList{QString::number(bytes), QString::number(layout.recordRoom)}));
    return bytes;
}

// --- Burst formats ---

struct Format {
    const char* prefix;        // "Tx" or "Rx"
    int first;                 // first byte in the record
    int slotCount;
    const char* letters;       // burst letters by kind 0 to 3 ('\0' none)
    int gapColumns;
    const char* defaultOrder;
    const char* defaultLengths[8]; // B, C, R, S, gap 1..3 ("" none)
};

const Format kTx{"Tx", 2, kTxSlots, "BCRS", 3, "R-S", {"0", "0", "5", "1", "2", "0", "0", nullptr}};
const Format kRx{"Rx", 9, kRxSlots, " CRS", 2, "R-S", {nullptr, "0", "5", "1", "2", "0", nullptr, nullptr}};

QString col(const Format& f, const char* rest) { return QString::fromLatin1(f.prefix) + QString::fromLatin1(rest); }

// The length columns of a format, named once: every record walks them.
struct LengthColumns {
    std::array<QString, 4> letters; // B, C, R, S
    std::array<QString, 4> gaps;    // gap 1 to 3 (0 unused)
};
const LengthColumns& lengthColumns(const Format& f)
{
    static const auto named = [](const char* prefix) {
        LengthColumns c;
        const char* const letters = "BCRS";
        for (size_t n = 0; n < 4; ++n)
            c.letters[n] = QString::fromLatin1(prefix) + QStringLiteral("Format") + QLatin1Char(letters[n]) +
                           QStringLiteral("BurstLength");
        for (size_t k = 1; k < 4; ++k)
            c.gaps[k] = QString::fromLatin1(prefix) + QStringLiteral("FormatGap") + QString::number(k) +
                        QStringLiteral("Length");
        return c;
    };
    static const LengthColumns tx = named("Tx"), rx = named("Rx");
    return f.prefix[0] == 'T' ? tx : rx;
}
QString letterColumn(const Format& f, QChar letter)
{
    const qsizetype n = QStringView(u"BCRS").indexOf(letter);
    if (n < 0)
        return col(f, "Format") + letter + QStringLiteral("BurstLength");
    return lengthColumns(f).letters[static_cast<size_t>(n)];
}
QString gapColumn(const Format& f, int k)
{
    if (k < 1 || k > 3)
        return col(f, "FormatGap") + QString::number(k) + QStringLiteral("Length");
    return lengthColumns(f).gaps[static_cast<size_t>(k)];
}

// The slot code of a letter of the burst order: 0 to 3 a burst, 4 a gap, -1
// none of the format's.
int kindOf(const Format& f, QChar letter)
{
    if (letter == QLatin1Char('-'))
        return 4;
    if (letter == QLatin1Char(' '))
        return -1;
    return static_cast<int>(QByteArray(f.letters).indexOf(letter.toLatin1()));
}

// The burst order as the writer takes it, slot by slot: the slot's code (0
// to 3 a burst, 4 a gap, -1 a letter the format lacks, which is not
// written) and the column its length comes from (empty for a gap that has
// no length column: before the first B, C or R burst, or after more of
// them than the format has gap columns).
template <typename Visit>
void walkOrder(const Format& f, const QString& order, Visit&& visit)
{
    int k = 0;
    for (int i = 0; i < order.size() && i < f.slotCount; ++i) {
        const int kind = kindOf(f, order[i]);
        QString column;
        if (kind == 4 && k >= 1 && k <= f.gapColumns)
            column = gapColumn(f, k);
        else if (kind >= 0 && kind < 4)
            column = letterColumn(f, order[i]);
        if (kind >= 0 && kind <= 2)
            ++k;
        visit(i, kind, column);
    }
}

// The expanded format of the row's burst order and lengths: each burst's
// letter and each gap's dash as often as its length column says, as the
// writer puts the format in its slots.
QString expandedFormat(const Format& f, const codec::Store& row)
{
    const QString order = row.get(col(f, "FormatBurstOrder"));
    QString expanded;
    walkOrder(f, order, [&](int i, int kind, const QString& column) {
        if (kind >= 0 && !column.isEmpty())
            expanded += QString(lengthOf(row, column).toInt(), order[i]);
    });
    return expanded;
}

// Refuses a system whose format gives a slot a length its half byte cannot
// hold (a burst or gap of more than 15).
void checkSlotLengths(const codec::Store& row, const Format& f)
{
    walkOrder(f, row.get(col(f, "FormatBurstOrder")), [&](int, int, const QString& column) {
        if (!column.isEmpty() && lengthOf(row, column).toInt() > kMaxRun)
            refuseSystem(row, NLSFmt(QStringLiteral("its %0:s format has a burst or gap longer than %1:s"),
                                     QStringList{QString::fromLatin1(f.prefix), QString::number(kMaxRun)}));
    });
}

void writeFormat(app::clsItem& item, int32_t p, const Format& f, const codec::Store& row)
{
    int i = 0;
    walkOrder(f, row.get(col(f, "FormatBurstOrder")), [&](int slot, int kind, const QString& column) {
        const int32_t at = p + f.first + slot;
        i = slot + 1;
        if (kind == 4) {
            item.SetByte(QStringLiteral("4"), true, at, 4, 4);
            if (!column.isEmpty())
                item.SetByte(lengthOf(row, column), true, at, 0, 4);
            else
                NLSMsgBox(NLSFmt(QStringLiteral("Unexpected Error mapping %0:sFormat Gap Lengths in Item 26 [Selcall System Data]"),
                                 QStringList{QString::fromLatin1(f.prefix)}),
                          16);
        } else if (kind >= 0) {
            item.SetValue(kind, at, 4, 4);
            item.SetByte(lengthOf(row, column), true, at, 0, 4);
        }
    });
    for (; i < f.slotCount; ++i)
        item.SetByte(QStringLiteral("8"), true, p + f.first + i, 4, 4);
}

// Reads a format from its slots. The row keeps only what the writer puts
// back in the same slots: a burst's length is its letter's one length
// column (the last burst of the letter gives it), a gap without a length
// column would go back without its length and is left out, and a slot of
// an unknown code adds nothing; the expanded format is made from the burst
// order and lengths as kept. A format that expands to nothing is logged
// and replaced by the default.
void readFormat(const app::clsItem& item, int32_t p, const Format& f, const codec::Store& row)
{
    QString order;
    row.set(col(f, "Format"), QString());
    for (int n = 0; n < 4; ++n)
        if (f.letters[n] != ' ')
            row.set(letterColumn(f, QLatin1Char(f.letters[n])), QStringLiteral("0"));
    for (int g = 1; g <= f.gapColumns; ++g)
        row.set(gapColumn(f, g), QStringLiteral("0"));
    const QString prefix = QString::fromLatin1(f.prefix);
    // The bursts and gaps of the slots, then each given its length column
    // as the writer numbers them.
    QString found;
    std::vector<int> lengths;
    for (int i = 0; i < f.slotCount; ++i) {
        const int byte = ByteAt(item, p + f.first + i);
        const int kind = byte / 16;
        if ((kind >= 0 && kind <= 3 && f.letters[kind] != ' ') || kind == 4) {
            found += kind == 4 ? QLatin1Char('-') : QLatin1Char(f.letters[kind]);
            lengths.push_back(byte - 16 * kind);
        } else if (kind != 8) {
            NLSMsgBox(NLSFmt(QStringLiteral("Unexpected Error mapping %0:sFormat in Item 26 [Selcall System Data-tf]. The "
                                            "radio or file database you loaded may have been corrupt."),
                             QStringList{prefix}),
                      16);
        }
    }
    walkOrder(f, found, [&](int i, int, const QString& column) {
        if (column.isEmpty()) {
            NLSMsgBox(
                NLSFmt(QStringLiteral("Unexpected Error mapping %0:sFormat Gap Lengths in Item 26 [Selcall System "
                                      "Data-tf]. The radio or file database you loaded may have been corrupt."),
                       QStringList{prefix}),
                16);
            return;
        }
        order += found[i];
        row.set(column, QString::number(lengths[static_cast<size_t>(i)]));
    });
    row.set(col(f, "FormatBurstOrder"), order);
    const QString expanded = expandedFormat(f, row);
    row.set(col(f, "Format"), expanded);
    const QString valid = f.first == kTx.first ? QStringLiteral("BRCS-") : QStringLiteral("RCS-");
    if (!expanded.isEmpty() && ValidateCharacters(expanded, valid, false))
        return;
    ValidateError(col(f, "Format"), expanded, QStringLiteral("RRRRR--S"));
    row.set(col(f, "FormatBurstOrder"), QString::fromLatin1(f.defaultOrder));
    for (int n = 0; n < 4; ++n)
        if (f.letters[n] != ' ')
            row.set(letterColumn(f, QLatin1Char(f.letters[n])), QString::fromLatin1(f.defaultLengths[n]));
    for (int g = 1; g <= f.gapColumns; ++g)
        row.set(gapColumn(f, g), QString::fromLatin1(f.defaultLengths[3 + g]));
    row.set(col(f, "Format"), QStringLiteral("RRRRR--S"));
}

// --- Sequences ---

void writeBytes(app::clsItem& item, int32_t at, const std::vector<uint8_t>& bytes, int count)
{
    for (int j = 0; j < count; ++j)
        item.SetValue(bytes[static_cast<size_t>(j)], at + j, 0, 8);
}

// Writes flags and sequences from byte p+25; the record's length.
int32_t writeSequences(app::clsItem& item, int32_t p, const codec::Store& row, const SelcallLayout& layout,
                       const CodedSequences& codedSequences)
{
    for (const Sequence& s : sequences())
        if (s.flagByte != 0)
            item.SetValue(FlagVPositionsInBurst(row.get(QString::fromLatin1(s.column))), p + at(layout, s.flagByte), 0, 8);
    int32_t q = fixedBytes(layout);
    size_t n = 0;
    for (const Sequence& s : sequences()) {
        const size_t k = n++;
        int count = codedSequences.special[k];
        if (count >= 0) {
            item.SetValue(count, p + q, 0, 8);
            q += 1;
            continue;
        }
        const QString& coded = codedSequences.coded[k];
        std::vector<uint8_t> bytes(kMaxSequenceBytes, 0);
        int m = 0;
        if (s.coding == Coding::Freeform) {
            int16_t nibbles = 0;
            m = ProcessFreeformSeqForMapping(coded, bytes, nibbles);
            count = nibbles;
        } else {
            count = static_cast<int>(coded.size());
            m = ProcessToneBurstDataForMapping(coded, static_cast<int16_t>(count), bytes);
        }
        item.SetValue(count, p + q, 0, 8);
        writeBytes(item, p + q + 1, bytes, m);
        q += 1 + m;
    }
    return q;
}

QString decodeTones(const app::clsItem& item, int32_t at, int n)
{
    QString text;
    for (int j = 0; j < n; ++j) {
        const int byte = ByteAt(item, at + j / 2);
        text += ReturnToneString(static_cast<int16_t>(j % 2 == 0 ? byte >> 4 : byte & 0x0F));
    }
    return text;
}

QString checked(const Sequence& s, QString text)
{
    if (text.isEmpty())
        text = None();
    if (s.readSet && !ValidateCharacters(text, QString::fromLatin1(s.readSet), false)) {
        ValidateError(QString::fromLatin1(s.label), text, None());
        text = None();
    }
    return text;
}

// Reads the sequences from byte p+28; the position after the record.
int32_t readSequences(const app::clsItem& item, int32_t p, const codec::Store& row, const SelcallLayout& layout)
{
    const QString groupTone = row.get(QStringLiteral("GroupTone"));
    const QString groupFormat = row.get(QStringLiteral("GroupFormat"));
    int32_t q = fixedBytes(layout);
    for (const Sequence& s : sequences()) {
        const QString column = QString::fromLatin1(s.column);
        const int c = ByteAt(item, p + q);
        q += 1;
        QString text;
        if (s.coding == Coding::Freeform) {
            if (s.repeaterAccess && (c == 128 || c == 64)) {
                row.set(column, c == 128 ? beepText() : repeaterAccessText());
                continue;
            }
            if (s.beep && c == 128) {
                text = beepText();
            } else {
                if (c / 2 > kMaxSequenceBytes) {
                    if (layout.skipBrokenRecords)
                        throw BrokenRecord{q - 1, NLSFmt(QStringLiteral("a free-form sequence of %0:s half bytes"),
                                                         QStringList{QString::number(c)})};
                    plat::Raise(plat::ErrNo::SubscriptOutOfRange,
                                QStringLiteral("A free-form sequence of %1 half bytes is longer than its 20 bytes").arg(c));
                }
                std::vector<uint8_t> buffer(kMaxSequenceBytes, 0);
                for (int j = 0; j < c / 2; ++j)
                    buffer[static_cast<size_t>(j)] = static_cast<uint8_t>(ByteAt(item, p + q + j));
                int16_t position = 0;
                text = GetFreeformSeqFromData(buffer, static_cast<int16_t>(c), position);
                q += position;
            }
            text = checked(s, text);
            if (!IsNone(text) && !ValidateSelcallSequence(text, groupTone, groupFormat, false)) {
                ValidateError(QString::fromLatin1(s.label), text, None());
                text = None();
            }
            row.set(column, SwapActualToneForGroupGs(text, groupTone));
            continue;
        }
        text = decodeTones(item, p + q, c);
        q += (c + 1) / 2;
        // A count byte may name more tones than the writer puts in the radio's 20 bytes.
        if (sequenceBytes(s, text) < 0) {
            ValidateError(QString::fromLatin1(s.label), text, None());
            text.clear();
        }
        if (s.flagByte != 0) {
            const int flags = ByteAt(item, p + at(layout, s.flagByte));
            for (int k = 0; k < 8 && k < text.size(); ++k)
                if (flags & (1 << (7 - k)))
                    text[k] = QLatin1Char('V');
        }
        if (s.coding == Coding::Tones) {
            row.set(column, SwapActualToneForGroupGs(checked(s, text), groupTone));
            continue;
        }
        text = SwapEsForVs(text);
        if (s.readSet) {
            row.set(column, checked(s, text));
            continue;
        }
        if (text.isEmpty())
            text = None();
        const auto rLength = static_cast<int16_t>(row.get(QStringLiteral("RxFormatRBurstLength")).toInt());
        if (ValidateRMRDecodeSequence(text, rLength, false)) {
            ValidateError(QString::fromLatin1(s.label), text, None());
            text = None();
        }
        row.set(column, text);
    }
    return q;
}

// --- Fixed fields ---

QString statusByte(const QString& status)
{
    if (IsNone(status))
        return QStringLiteral("255");
    if (sameText(status, QStringLiteral("V")))
        return QStringLiteral("100");
    return status;
}

QString statusText(int v, const QString& label, int sLength)
{
    if (!((v >= 0 && v <= 100) || v == 255)) {
        ValidateError(label, QString::number(v), None());
        return None();
    }
    if (v == 255)
        return None();
    if (v == 100)
        return QStringLiteral("V");
    return sLength > 0 ? PadString(QString::number(v), true, sLength, QStringLiteral("0")) : QString::number(v);
}

// The tone and timing bytes 14 to 19, one whole byte each, walked both
// ways by writeTiming and readTiming.
enum class Timing { ToneSet, TonePeriod, Number, Twenties };
struct TimingByte {
    int32_t byte;
    const char* column;
    Timing rule;
    int highest;      // the highest code or number read as it stands
    int lowest;       // Number: the lowest
    const char* label; // the correction-log name of a bad byte (nullptr: every byte is taken)
    int replacement;  // the code or number stored for a bad byte
};

constexpr TimingByte kTiming[] = {
    {14, "ToneSet", Timing::ToneSet, 9, 0, "Tone Set", 4},
    {15, "TonePeriod", Timing::TonePeriod, 6, 0, "Tone Period", 0},
    {16, "GapPeriod", Timing::Number, 150, 1, "Gap Period", 20},
    {17, "LeadInDelay", Timing::Twenties, 255, 0, nullptr, 0},
    {18, "RepAccessToneDuration", Timing::Twenties, 255, 0, nullptr, 0},
    {19, "FirstTone", Timing::Number, 70, 1, "First Tone Period Multiplier", 1},
};

// The column's text of a byte.
QString timingText(const TimingByte& t, int code)
{
    switch (t.rule) {
    case Timing::ToneSet: return ReturnToneSetString(static_cast<int16_t>(code));
    case Timing::TonePeriod: return ReturnTonePeriodString(static_cast<int16_t>(code));
    case Timing::Number: return QString::number(code);
    case Timing::Twenties: return QString::number(code * 20);
    }
    return {};
}

// The byte of the column, as the number text SetByte takes (the tone-set and
// tone-period look-ups show their own message for a text they do not know).
QString timingCode(const TimingByte& t, const QString& text)
{
    switch (t.rule) {
    case Timing::ToneSet: return QString::number(ReturnToneSetValue(text));
    case Timing::TonePeriod: return QString::number(ReturnTonePeriodValue(text));
    case Timing::Number: return text;
    case Timing::Twenties:
        // In units of 20, as a whole byte (halves to even).
        return QString::number(static_cast<long long>(std::nearbyint(plat::TextToNumber(text) / 20.0)));
    }
    return {};
}

void writeTiming(app::clsItem& item, int32_t p, const codec::Store& row)
{
    for (const TimingByte& t : kTiming)
        item.SetByte(timingCode(t, row.get(QString::fromLatin1(t.column))), true, p + t.byte, 0, 8);
}

void readTiming(const app::clsItem& item, int32_t p, const codec::Store& row)
{
    for (const TimingByte& t : kTiming) {
        int code = ByteAt(item, p + t.byte);
        if (t.label && (code < t.lowest || code > t.highest)) {
            ValidateError(QString::fromLatin1(t.label), QString::number(code), timingText(t, t.replacement));
            code = t.replacement;
        }
        row.set(QString::fromLatin1(t.column), timingText(t, code));
    }
}

// The four options of the option-flag byte, by bit.
constexpr std::pair<int, const char*> kOptions[] = {
    {2, "RBISPreset1"}, {3, "RBISPreset2"}, {4, "RBISAutoAck"}, {5, "RBISANI"}};

// Writes the record at p; its length.
int32_t writeRecord(app::clsItem& item, int32_t p, const codec::Store& row, const SelcallLayout& layout,
                    const CodedSequences& codedSequences)
{
    const QString ident = row.get(QStringLiteral("SelcallId"));
    if (!IsNone(ident)) {
        const auto n = static_cast<int32_t>(plat::TextToWhole(ident, INT32_MIN, INT32_MAX));
        item.SetValue(ShiftRight(n, 8), p + at(layout, 22), 7, 1);
        item.SetValue(n - 256 * ShiftRight(n, 8), p, 0, 8);
    }
    writeFormat(item, p, kTx, row);
    writeFormat(item, p, kRx, row);
    writeTiming(item, p, row);
    int flags = 0;
    if (!IsNone(row.get(QStringLiteral("FCSRepeater"))))
        flags |= 1;
    if (!IsNone(row.get(QStringLiteral("VCSRepeater"))))
        flags |= 2;
    for (const auto& [bit, column] : kOptions)
        if (flagOf(row.get(QString::fromLatin1(column))))
            flags |= 1 << bit;
    if (layout.optionFlags)
        item.SetValue(flags, p + 20, 0, 8);
    const int32_t tones = p + at(layout, 21);
    item.SetValue(ReturnToneValue(row.get(QStringLiteral("GroupTone"))), tones, 4, 4);
    item.SetValue(ReturnToneValue(row.get(QStringLiteral("RepAccessTone"))), tones, 0, 4);
    const int32_t leadInByte = p + at(layout, 22);
    const QString leadIn = row.get(QStringLiteral("LeadInTone"));
    if (IsNone(leadIn))
        item.SetByte(QStringLiteral("1"), true, leadInByte, 4, 1);
    else
        item.SetValue(ReturnToneValue(leadIn), leadInByte, 0, 4);
    if (row.get(QStringLiteral("GroupFormat")) == QLatin1String("Sigtec"))
        item.SetByte(QStringLiteral("1"), true, leadInByte, 5, 1);
    if (flagOf(row.get(QStringLiteral("SelcallMuting"))))
        item.SetByte(QStringLiteral("1"), true, leadInByte, 6, 1);
    item.SetByte(statusByte(row.get(QStringLiteral("FCSStatus"))), true, p + at(layout, 23), 0, 8);
    item.SetByte(statusByte(row.get(QStringLiteral("VCSStatus"))), true, p + at(layout, 24), 0, 8);
    const int32_t length = writeSequences(item, p, row, layout, codedSequences);
    item.SetValue(length, p + 1, 0, 8);
    return length;
}

QString boolText(bool set) { return set ? QStringLiteral("1") : QStringLiteral("0"); }

// The identity of the record at p.
int identOf(const app::clsItem& item, int32_t p, const SelcallLayout& layout)
{
    return ByteAt(item, p + at(layout, 22), 7, 1) * 256 + ByteAt(item, p);
}

int32_t readRecord(const app::clsItem& item, int32_t p, const codec::Store& row, const SelcallLayout& layout)
{
    row.set(QStringLiteral("SelcallId"), QString::number(identOf(item, p, layout)));
    readFormat(item, p, kTx, row);
    readFormat(item, p, kRx, row);

    readTiming(item, p, row);
    // Without the option-flag byte the new row keeps its four options.
    if (layout.optionFlags)
        for (const auto& [bit, column] : kOptions)
            row.set(QString::fromLatin1(column), boolText(ByteAt(item, p + 20, static_cast<int16_t>(bit), 1)));
    const int32_t tones = p + at(layout, 21);
    row.set(QStringLiteral("GroupTone"), ReturnToneString(static_cast<int16_t>(ByteAt(item, tones, 4, 4))));
    row.set(QStringLiteral("RepAccessTone"), ReturnToneString(static_cast<int16_t>(ByteAt(item, tones, 0, 4))));
    const int32_t leadInByte = p + at(layout, 22);
    row.set(QStringLiteral("LeadInTone"), ByteAt(item, leadInByte, 4, 1)
                                              ? None()
                                              : ReturnToneString(static_cast<int16_t>(ByteAt(item, leadInByte, 0, 4))));
    row.set(QStringLiteral("GroupFormat"),
            ByteAt(item, leadInByte, 5, 1) ? QStringLiteral("Sigtec") : QStringLiteral("International"));
    row.set(QStringLiteral("SelcallMuting"), boolText(ByteAt(item, leadInByte, 6, 1)));
    const int sLength = row.get(QStringLiteral("TxFormatSBurstLength")).toInt();
    row.set(QStringLiteral("FCSStatus"),
            statusText(ByteAt(item, p + at(layout, 23)), QStringLiteral("Fixed Call Status"), sLength));
    row.set(QStringLiteral("VCSStatus"),
            statusText(ByteAt(item, p + at(layout, 24)), QStringLiteral("Variable Call Status"), sLength));
    return readSequences(item, p, row, layout);
}

// A record left out of the read: one correction-log line naming the system.
void logLeftOut(int ident, const QString& why)
{
    ValidateError(NLSFmt(QStringLiteral("Selcall System %0:s"), QStringList{QString::number(ident)}), why,
                  NLSFmt(QStringLiteral("(selcall system not imported)")));
}

} // namespace

int32_t BuildSelcallSystems(app::clsItem& item, const SelcallLayout& layout)
{
    if (!g_rsSelcall)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    plat::dao::Recordset& rs = *g_rsSelcall;
    const codec::Store row = RowStore(rs);
    const long count = rs.RecordCount();
    // Every system is checked before any byte is written.
    int32_t needed = 0;
    std::vector<CodedSequences> coded;
    coded.reserve(static_cast<size_t>(std::max(count, 0L)));
    if (count > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            needed += recordBytes(row, layout, coded.emplace_back());
            if (layout.refuseLongRuns) {
                checkSlotLengths(row, kTx);
                checkSlotLengths(row, kRx);
            }
        }
    for (long i = 0; i < count; ++i)
        item.CreateItem();
    if (item.ByteCount() < needed)
        item.itemText().append(QString(2 * (needed - item.ByteCount()), QLatin1Char('0')));
    int32_t p = 0;
    size_t r = 0;
    if (count > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++r) {
            if (r == coded.size())
                recordBytes(row, layout, coded.emplace_back());
            p += writeRecord(item, p, row, layout, coded[r]);
        }
    item.itemText().truncate(2 * static_cast<qsizetype>(p));
    return p;
}

void ReadSelcallSystems(const app::clsItem& item, const SelcallLayout& layout)
{
    if (!g_rsSelcall)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    plat::dao::Recordset& rs = *g_rsSelcall;
    const codec::Store row = RowStore(rs);
    const int32_t bytes = item.ByteCount();
    for (int32_t p = 0; p < bytes;) {
        const int ident = identOf(item, p, layout);
        rs.AddNew();
        int32_t q = 0;
        try {
            q = readRecord(item, p, row, layout);
        } catch (const BrokenRecord& broken) {
            // Reported in the read's log (logLeftOut): the broken record is left out.
            rs.CancelUpdate();
            logLeftOut(ident, broken.why);
            // The record's own length is the one guess left of where the
            // next begins; one that does not pass the bad count ends the read.
            const int32_t length = ByteAt(item, p + 1);
            p = length > broken.offset && p + length <= bytes ? p + length : bytes;
            continue;
        } catch (...) {
            rs.CancelUpdate();
            throw;
        }
        if (layout.skipBrokenRecords && (p + q > bytes || q > layout.recordRoom)) {
            rs.CancelUpdate();
            logLeftOut(ident, p + q > bytes ? NLSFmt(QStringLiteral("%0:s bytes of a record of %1:s"),
                                                     QStringList{QString::number(bytes - p), QString::number(q)})
                                            : NLSFmt(QStringLiteral("a record of %0:s bytes"),
                                                     QStringList{QString::number(q)}));
            p += q;
            continue;
        }
        if (q > layout.recordRoom) {
            // Its length byte could not name it: the writer refuses such a system.
            rs.CancelUpdate();
            plat::Raise(plat::ErrNo::SubscriptOutOfRange,
                        QStringLiteral("A selcall system record of %1 bytes is longer than its %2")
                            .arg(q)
                            .arg(layout.recordRoom));
        }
        if (p + q > bytes)
            ValidateError(QStringLiteral("Item26 Length"), QString::number(bytes - p), QString::number(q));
        rs.Update();
        TagSigSysIdent(2, static_cast<int16_t>(ident));
        p += q;
    }
}

} // namespace mavek::records
