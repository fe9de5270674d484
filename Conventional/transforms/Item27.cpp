// Item 27, the radio-wide selcall settings: alert patterns and internal alert
// durations of the four call kinds, the control statuses, the diversion
// status and channel, the acknowledgement retries and, below data version
// 101, the switch-to channel, the cycling times, the repeater-burst flag and
// the selcall emergency sequence. All values are static data under the names
// of the selcall pages' controls. QEL item 27 is the same item in the layout
// below version 101 (transforms/SelcallFeatures.h).
#include "transforms/SelcallFeatures.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "func/SelcallSequences.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "transforms/RecordItems.h"
#include "transforms/TransformTrap.h"
#include "transforms/Transforms.h"
#include "validation/SelcallValidators.h"
#include "validation/Validators.h"

#include <vector>

namespace mavek {

namespace records {

namespace {

using records::None;

constexpr int kFixedBytes = 22;     // below version 101, before the sequence
// Two codes fit in a byte, so a sequence has at most 40 codes.
constexpr int kMaxSequenceBytes = 20;

QString key(const char* name) { return QString::fromLatin1(name); }

// One call kind: the static data keys of its pattern and duration, their log labels and their
// defaults. A default serves twice, as the value written when the setting has no row and as the
// replacement when a read value fails its check.
struct Pattern {
    const char* patternKey;
    const char* patternLabel;
    const char* patternDefault;
    const char* durationKey;
    const char* durationLabel;
    const char* durationDefault;
    bool (*durationValidator)(const QString&, bool);
};

// The order is the item's layout: entry i has its pattern at byte 2 * i and its duration right
// behind it, so the third kind uses bytes 4 and 5. Reordering the table would swap the settings in
// the radio.
const Pattern kPatterns[] = {
    {"txtSeq1AlertPattern", "Seq 1 Alert Pattern", "11001100", "txtSeq1InternalAlertDuration",
     "Seq 1 Internal Alert Duration", "30", ValidateSeq1InternalAlertDuration},
    {"txtSeq2AlertPattern", "Seq 2 Alert Pattern", "11111000", "txtSeq2InternalAlertDuration",
     "Seq 2 Internal Alert Duration", "30", ValidateSeq2InternalAlertDuration},
    {"txtGCDAlertPattern", "G C D Alert Pattern", "11111110", "txtGCDInternalAlertDuration",
     "G C D Internal Alert Duration", "5", ValidateGCDInternalAlertDuration},
    {"txtPCDAlertPattern", "P C D Alert Pattern", "10101010", "txtPCDInternalAlertDuration",
     "P C D Internal Alert Duration", "250", ValidatePCDInternalAlertDuration},
};

struct ControlStatus {
    const char* key;
    const char* label;
};

// Entry i belongs to byte 10 + i. The keys are looked up letter for letter, so their spelling has
// to stay the same as in the static data.
const ControlStatus kControlStatuses[] = {
    {"txtPriorityCallControlStatus", "Active Aux Control Status"},
    {"txtQuietInterrogationControlStatus", "Quiet Interrogation Control Status"},
    {"txtAcitvateStunControlStatus", "Acitvate Stun Control Status"},
    {"txtDeactivateStunControlStatus", "Deactivate Stun Control Status"},
};

// Stores the value, or the replacement with a log line when the check fails.
void store(const char* name, const QString& value, bool valid, const char* label, const QString& replacement)
{
    if (valid) {
        SetStaticData(key(name), value);
        return;
    }
    ValidateError(key(label), value, replacement);
    SetStaticData(key(name), replacement);
}

// Writes a whole byte unless a bit position and width are given.
void set(app::clsItem& item, const QString& value, int32_t byte, int16_t bit = 0, int16_t bits = 8)
{
    item.SetByte(value, true, byte, bit, bits);
}

int32_t channelNumber(const QString& text) { return static_cast<int32_t>(records::WholeOf(text)); }

// A setting written from the static data; one that has no row yet (a file
// saved while selcall was off carries none) is written as its default, the
// value a read repairs it to.
QString setting(const char* name, const QString& fallback)
{
    // Only the "X" of a missing row takes the fallback; a value stored as empty is returned empty.
    const QString value = GetStaticData(key(name));
    return value == QLatin1String("X") ? fallback : value;
}
QString setting(const char* name, const char* fallback) { return setting(name, key(fallback)); }
QString settingOrNone(const char* name) { return setting(name, None()); }

} // namespace

// Writes every setting at its fixed byte. With layout.emergencyBlock the item also gets bytes 18
// to 21 and the sequence behind them, and is then cut to the length used; otherwise its length is
// the item's own size.
void BuildSelcallFeatures(app::clsItem& item, const SelcallFeaturesLayout& layout)
{
    const bool older = layout.emergencyBlock;
    // The emergency sequence is checked before anything is written.
    std::vector<uint8_t> sequence(kMaxSequenceBytes, 0);
    // nibbles is the number of codes and b the bytes they take. Both stay 0 without a sequence,
    // and b then keeps the sequence out of the item.
    int16_t nibbles = 0;
    int16_t b = 0;
    if (older) {
        const QString text = settingOrNone("txtEmergencySelcallSeq");
        if (!text.isEmpty() && !IsNone(text)) {
            // The group tone is put in first, because the size check and the coding must both work
            // on the text that is really sent.
            const QString coded = SwapGsForActualTone(text, setting("EmergencySelcallGroupTone", ""));
            const int needed = FreeformNibblesNeeded(coded);
            // More than 40 codes, or a negative count, refuses the whole transform while the item
            // is still untouched.
            if (needed < 0 || needed > 2 * kMaxSequenceBytes)
                RefuseTransform(NLSFmt(QStringLiteral("The selcall emergency sequence %0:s does not fit the radio's %1:s bytes"),
                                       QStringList{text, QString::number(kMaxSequenceBytes)}));
            b = ProcessFreeformSeqForMapping(coded, sequence, nibbles);
        }
    }
    // Bytes 0 to 7. The pattern is cut to 8 characters so that it fits its byte.
    for (int i = 0; i < 4; ++i) {
        set(item, BinaryStringToInt(setting(kPatterns[i].patternKey, kPatterns[i].patternDefault).left(8)), 2 * i);
        set(item, setting(kPatterns[i].durationKey, kPatterns[i].durationDefault), 2 * i + 1);
    }
    set(item, QStringLiteral("255"), 8);
    set(item, QStringLiteral("255"), 9);
    // 255 stands for no status; real statuses end at 99, so the two cannot be confused.
    for (int i = 0; i < 4; ++i) {
        const QString status = settingOrNone(kControlStatuses[i].key);
        set(item, IsNone(status) ? QStringLiteral("255") : status, 10 + i);
    }
    // The wide form takes all of byte 14 and uses 255 for none. The narrow form has seven bits, so
    // none is 127 and bit 7 is left free.
    const QString diversion = settingOrNone("txtDiversionStatus");
    if (layout.wideDiversionStatus)
        set(item, IsNone(diversion) ? QStringLiteral("255") : diversion, 14);
    else
        set(item, IsNone(diversion) ? QStringLiteral("127") : diversion, 14, 0, 7);
    const QString divChannel = settingOrNone("txtDiversionChannnel");
    if (!IsNone(divChannel)) {
        // A channel needs nine bits. Channel 300 puts 44 in byte 15 and a 1 in the ninth bit,
        // which is bit 6 of byte 21 in the older layout and bit 7 of byte 14 otherwise.
        const int32_t n = channelNumber(divChannel);
        set(item, QString::number(n & 255), 15);
        set(item, QString::number(ShiftRight(n, 8)), older ? 21 : 14, older ? 6 : 7, 1);
    }
    set(item, setting("txtNumNoAckRetries", "0"), 16, 0, 4);
    set(item, setting("txtWaitForAck", "6"), 17);
    int32_t length = item.intItemSize();
    if (older) {
        // Split like the diversion channel, with the low eight bits in byte 18 and the ninth in
        // bit 7 of byte 21. Without a channel neither is written.
        const QString switchTo = settingOrNone("txtSwitchToChannel");
        const bool switchSet = !IsNone(switchTo);
        if (switchSet)
            set(item, QString::number(channelNumber(switchTo) & 255), 18);
        set(item, setting("txtTxCycling", "0"), 19, 0, 5);
        // Bit 5 of byte 19, above the five bits of the transmit cycling time. Any text other than
        // "1", the "X" of a missing row included, leaves it unwritten.
        if (GetStaticData(key("chkRepeaterBurstInSequence")) == QLatin1String("1"))
            set(item, QStringLiteral("1"), 19, 5, 1);
        set(item, setting("txtRxCycling", "0"), 20, 0, 5);
        if (switchSet && ShiftRight(channelNumber(switchTo), 8) == 1)
            set(item, QStringLiteral("1"), 21, 7, 1);
        // Byte 21 is shared: bits 0 to 5 count the codes, bit 6 belongs to the diversion channel
        // and bit 7 to the switch-to channel. Each is therefore written with its own bit width and
        // not as a whole byte.
        if (b > 0) {
            set(item, QString::number(nibbles), 21, 0, 6);
            for (int j = 0; j < b; ++j)
                set(item, QString::number(sequence[static_cast<size_t>(j)]), kFixedBytes + j);
        }
        // A sequence of 3 bytes gives 22 + 3 = 25 bytes, or 50 characters of item text.
        length = kFixedBytes + b;
        item.itemText().truncate(2 * static_cast<qsizetype>(length));
    }
    g_Item27DataSize = static_cast<int16_t>(length);
    g_DynamicBytes2 += length;
}

// The reverse of BuildSelcallFeatures. A value that fails its check is logged and replaced, and
// the read goes on; only an item too short or a sequence too long raises an error.
void ReadSelcallFeatures(const app::clsItem& item, const SelcallFeaturesLayout& layout)
{
    // Checked before the first setting is stored, so an item this short changes none of them. It
    // applies just when the layout says that the item is whole.
    if (layout.wholeItem && layout.emergencyBlock && item.ByteCount() < kFixedBytes)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange,
                    QStringLiteral("The selcall item of %1 bytes ends before its fixed bytes").arg(item.ByteCount()));
    for (int i = 0; i < 4; ++i) {
        const Pattern& p = kPatterns[i];
        const QString pattern = IntToBinaryString(QString::number(ByteAt(item, 2 * i)));
        store(p.patternKey, pattern, ValidateAlertPattern(pattern, false), p.patternLabel, key(p.patternDefault));
        const QString duration = QString::number(ByteAt(item, 2 * i + 1));
        store(p.durationKey, duration, p.durationValidator(duration, false), p.durationLabel, key(p.durationDefault));
    }
    for (int i = 0; i < 4; ++i) {
        const int v = ByteAt(item, 10 + i);
        // 255 becomes "NONE" silently, 0 to 99 are kept, and 100 to 254 are logged and replaced by
        // "NONE".
        if (v == 255)
            SetStaticData(key(kControlStatuses[i].key), None());
        else
            store(kControlStatuses[i].key, QString::number(v), v <= 99, kControlStatuses[i].label, None());
    }
    // Has to be the same marker the build writes for this layout, or an unset status would be
    // logged as a bad one.
    const int noStatus = layout.wideDiversionStatus ? 255 : 127;
    const int diversion = layout.wideDiversionStatus ? ByteAt(item, 14) : ByteAt(item, 14, 0, 7);
    if (diversion == noStatus)
        SetStaticData(key("txtDiversionStatus"), None());
    else
        store("txtDiversionStatus", QString::number(diversion),
              ValidateControlStatus(QString::number(diversion), false, true), "Diversion Status", None());
    const bool older = layout.emergencyBlock;
    // 44 in byte 15 with the ninth bit set gives 300. The ninth bit is read from where the same
    // layout writes it.
    const int channel = ByteAt(item, 15) + 256 * (older ? ByteAt(item, 21, 6, 1) : ByteAt(item, 14, 7, 1));
    // 0 is no channel. Others must lie in 1 to 510 and, if layout.channelInUse is set, also be an
    // ident in use, so the channels have to be known before this runs.
    if (channel == 0)
        SetStaticData(key("txtDiversionChannnel"), None());
    else
        store("txtDiversionChannnel", QString::number(channel),
              channel >= 1 && channel <= 510 && (!layout.channelInUse || IsIdentInUse(static_cast<int16_t>(channel))),
              "Diversion Channnel", None());
    // Only the low four bits of byte 16 belong to the retries.
    const QString retries = QString::number(ByteAt(item, 16, 0, 4));
    store("txtNumNoAckRetries", retries, ValidateNumNoAckRetries(retries, false), "Number of No Ack Retries",
          QStringLiteral("0"));
    const QString wait = QString::number(ByteAt(item, 17));
    store("txtWaitForAck", wait, ValidateWaitForAck(wait, false), "Wait For Acknowledgement", QStringLiteral("6"));
    // The other layout has no switch-to channel, cycling times or sequence, so those settings keep
    // what the static data holds.
    if (!older)
        return;

    // 0 means none. The largest channel, 510, is 254 in byte 18 plus 256 from bit 7 of byte 21.
    const int switchTo = ByteAt(item, 18) + 256 * ByteAt(item, 21, 7, 1);
    if (switchTo == 0)
        SetStaticData(key("txtSwitchToChannel"), None());
    else
        store("txtSwitchToChannel", QString::number(switchTo), switchTo <= 510, "Switch To Channel", None());
    const QString tx = QString::number(ByteAt(item, 19, 0, 5));
    store("txtTxCycling", tx, ValidateTxCycleTime(tx, false), "Tx Cycling", QStringLiteral("0"));
    // One bit can only give "0" or "1", so it is stored without a check.
    SetStaticData(key("chkRepeaterBurstInSequence"), QString::number(ByteAt(item, 19, 5, 1)));
    const QString rx = QString::number(ByteAt(item, 20, 0, 5));
    // 0 is accepted here before the validator is asked.
    store("txtRxCycling", rx, rx == QLatin1String("0") || ValidateRxCycleTime(rx, false), "Rx Cycling", QStringLiteral("10"));

    const int n = ByteAt(item, 21, 0, 6);
    const int bytes = (n + 1) / 2;
    // Six bits can count up to 63 codes. 40 codes take 20 bytes and pass, 41 take 21 and raise;
    // the copy below relies on this, as its buffer has just 20 bytes.
    if (bytes > kMaxSequenceBytes)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange,
                    QStringLiteral("An emergency sequence of %1 codes is longer than its 20 bytes").arg(n));
    // The fixed bytes were checked at the start, but the sequence's length is known only now. The
    // settings before it have been stored by then.
    if (layout.wholeItem && item.ByteCount() < kFixedBytes + bytes)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange,
                    QStringLiteral("The selcall item of %1 bytes ends before its emergency sequence").arg(item.ByteCount()));
    // Bytes behind the sequence stay 0; n tells the decoder how many codes count.
    std::vector<uint8_t> buffer(kMaxSequenceBytes, 0);
    for (int j = 0; j < bytes; ++j)
        buffer[static_cast<size_t>(j)] = static_cast<uint8_t>(ByteAt(item, kFixedBytes + j));
    int16_t position = 0;
    const QString sequence = GetFreeformSeqFromData(buffer, static_cast<int16_t>(n), position);
    // No codes means no sequence, stored as "NONE" without a log line.
    if (sequence.isEmpty())
        SetStaticData(key("txtEmergencySelcallSeq"), None());
    else
        store("txtEmergencySelcallSeq", sequence, ValidateCharacters(sequence, QStringLiteral("0123456789ABCDEFG-"), false),
              "Selcall Emergency Sequence", None());
}

} // namespace records

bool TransformItem27(app::clsItem& item, bool bToItem)
{
    records::SelcallFeaturesLayout layout;
    // The data version picks the layout for both directions, so an item is read by the same layout
    // it was built with; the other layout fields keep their defaults.
    layout.emergencyBlock = DatabaseVersionNumber() < 101;
    return TrappedTransform("Item27 Transformation Function", [&] {
        if (bToItem)
            records::BuildSelcallFeatures(item, layout);
        else
            records::ReadSelcallFeatures(item, layout);
    });
}

KV_REGISTER_TRANSFORM(27, TransformItem27);

} // namespace mavek
