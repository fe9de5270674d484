// Items 40 and 41, the networks and their emergency settings. Item 40 holds
// one 6-byte record per network: ident and emergency flag, the receive and
// transmit signalling kinds and the leading ANI, the receive and transmit
// system idents with the selective-call mute and signalling emphasis, the
// DTMF ident with the ANI switches, the ANI suppression timer. Item 41 holds
// one record per network with emergency settings: an 8-byte fixed part
// (ident, emergency channel, call-outs, cycling, flags and the sequence
// length) and the emergency sequence, packed selcall tones, one DTMF code a
// character or the G-Star ANI ident in two bytes.
#include "Globals.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "func/SelcallSequences.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "transforms/RecordItems.h"
#include "transforms/RecordLayouts.h"
#include "transforms/TransformTrap.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace mavek {

namespace {

using records::ByteAt;
using records::None;
using records::SetNumber;

QString tr(const char* english) { return NLSFmt(QString::fromLatin1(english)); }
bool is(const QString& text, const char* english) { return text.compare(tr(english), Qt::CaseInsensitive) == 0; }

QString text(plat::dao::Recordset& rs, const char* column)
{
    const QVariant v = rs.Field(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}
bool flag(plat::dao::Recordset& rs, const char* column) { return records::IsSet(rs.Field(QString::fromLatin1(column))); }
int64_t number(plat::dao::Recordset& rs, const char* column) { return records::WholeOf(text(rs, column)); }

// The signalling kinds by their 3-bit code.
constexpr std::array<const char*, 5> kKinds{"NONE", "Selcall", "MDC1200", "GStar", "TwoTone"};

int kindCode(const QString& kind)
{
    for (size_t c = 0; c < kKinds.size(); ++c)
        if (is(kind, kKinds[c]))
            return static_cast<int>(c);
    return -1;
}

// An ident of a signalling system read from a row, as the number it must
// be; a text that is none is refused.
qlonglong identOf(const QString& ident, const QString& what)
{
    bool ok = false;
    const qlonglong n = ident.trimmed().toLongLong(&ok);
    if (!ok)
        plat::Raise(plat::ErrNo::TypeMismatch, QStringLiteral("%1 is no ident: %2").arg(what, ident));
    return n;
}

void invalidData(const char* where)
{
    NLSMsgBox(NLSFmt(QStringLiteral("Invalid data. %0:s"), QStringList{QString::fromLatin1(where)}), 16, QString());
}

// --- Item 40 -------------------------------------------------------------------

constexpr int32_t kNetworkRecord = 6;

void buildNetworks(app::clsItem& item, plat::dao::Recordset& rs, long rows)
{
    int32_t o = 0;
    if (rows > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), o += kNetworkRecord) {
            SetNumber(item, o, number(rs, "NetworkID"), 0, 7);
            if (flag(rs, "EmergencyFlag"))
                SetNumber(item, o, 1, 7, 1);
            if (const int rx = kindCode(text(rs, "RxSignallingType")); rx > 0)
                SetNumber(item, o + 1, rx, 0, 3);
            if (const int tx = kindCode(text(rs, "TxSignallingType")); tx > 0)
                SetNumber(item, o + 1, tx, 3, 3);
            const QString leading = text(rs, "LeadingANI");
            if (is(leading, "Enabled")) {
                SetNumber(item, o + 1, 3, 6, 2);
            } else if (is(leading, "Suppress on Busy")) {
                SetNumber(item, o + 1, 1, 6, 1);
            } else if (!is(leading, "Disabled")) {
                invalidData("[Item40 To File]");
            }
            if (const QString id = text(rs, "RxSignallingID"); !IsNone(id))
                SetNumber(item, o + 2, records::WholeOf(id), 0, 7);
            if (flag(rs, "SelectiveCallMute"))
                SetNumber(item, o + 2, 1, 7, 1);
            if (const QString id = text(rs, "TxSignallingID"); !IsNone(id))
                SetNumber(item, o + 3, records::WholeOf(id), 0, 7);
            if (flag(rs, "SignallingEmphasis"))
                SetNumber(item, o + 3, 1, 7, 1);
            if (const QString id = text(rs, "DTMFID"); !IsNone(id))
                SetNumber(item, o + 4, records::WholeOf(id), 0, 5);
            if (flag(rs, "RandomANI"))
                SetNumber(item, o + 4, 1, 5, 1);
            if (flag(rs, "TrailingANI"))
                SetNumber(item, o + 4, 1, 6, 1);
            if (flag(rs, "ProceedToTalk"))
                SetNumber(item, o + 4, 1, 7, 1);
            SetNumber(item, o + 5, number(rs, "ANISuppressionTimer"));
        }
    g_DynamicBytes2 += static_cast<int32_t>(rows * kNetworkRecord);
}

// The kind of a code; the codes 5 to 7 name no kind: logged and read as
// NONE, so that the network keeps no system it cannot name.
QString kindOf(int code, const char* label)
{
    if (code < static_cast<int>(kKinds.size()))
        return tr(kKinds[static_cast<size_t>(code)]);
    ValidateError(QString::fromLatin1(label), QString::number(code), None());
    return None();
}

void readNetworks(const app::clsItem& item, plat::dao::Recordset& rs)
{
    const int32_t n = item.ByteCount();
    for (int32_t p = 0; p + kNetworkRecord <= n; p += kNetworkRecord) {
        rs.AddNew();
        g_NetworkEmergencyEnabled = true;
        g_CurrentNetwork = 1;
        SetNetworkDefaults(rs);
        const int ident = ByteAt(item, p, 0, 7);
        rs.SetField(QStringLiteral("NetworkID"), ident);
        TagNetworkIdent(static_cast<int16_t>(ident));
        rs.SetField(QStringLiteral("EmergencyFlag"), ByteAt(item, p, 7, 1));

        const QString rxKind = kindOf(ByteAt(item, p + 1, 0, 3), "Network Rx Signalling Type");
        const QString txKind = kindOf(ByteAt(item, p + 1, 3, 3), "Network Tx Signalling Type");
        const int leading = ByteAt(item, p + 1, 6, 1) + 2 * ByteAt(item, p + 1, 7, 1);
        rs.SetField(QStringLiteral("LeadingANI"),
                    tr(leading == 0 ? "Disabled" : leading == 3 ? "Enabled" : "Suppress on Busy"));

        const int rxId = ByteAt(item, p + 2, 0, 7);
        if (IsNone(rxKind) || (!is(rxKind, "MDC1200") && rxId == 0)) {
            rs.SetField(QStringLiteral("RxSignallingType"), None());
            rs.SetField(QStringLiteral("RxSignallingID"), None());
        } else if (is(rxKind, "MDC1200")) {
            rs.SetField(QStringLiteral("RxSignallingType"), rxKind);
            rs.SetField(QStringLiteral("RxSignallingID"), None());
        } else {
            rs.SetField(QStringLiteral("RxSignallingType"), rxKind);
            rs.SetField(QStringLiteral("RxSignallingID"), QString::number(rxId));
        }
        rs.SetField(QStringLiteral("SelectiveCallMute"), ByteAt(item, p + 2, 7, 1));

        const int txId = ByteAt(item, p + 3, 0, 7);
        const bool txNone = IsNone(txKind) || txId == 0;
        rs.SetField(QStringLiteral("TxSignallingType"), txNone ? None() : txKind);
        rs.SetField(QStringLiteral("TxSignallingID"), txNone ? None() : QString::number(txId));
        rs.SetField(QStringLiteral("SignallingEmphasis"), ByteAt(item, p + 3, 7, 1));

        const int dtmf = ByteAt(item, p + 4, 0, 5);
        rs.SetField(QStringLiteral("DTMFID"), dtmf == 0 ? None() : QString::number(dtmf));
        rs.SetField(QStringLiteral("RandomANI"), ByteAt(item, p + 4, 5, 1));
        rs.SetField(QStringLiteral("TrailingANI"), ByteAt(item, p + 4, 6, 1));
        rs.SetField(QStringLiteral("ProceedToTalk"), ByteAt(item, p + 4, 7, 1));

        QString timer = QString::number(ByteAt(item, p + 5));
        if (!ValidateANISuppressionTimer(timer, false)) {
            ValidateError(QStringLiteral("ANI Suppresssion Timer"), timer, QStringLiteral("30"));
            timer = QStringLiteral("30");
        }
        rs.SetField(QStringLiteral("ANISuppressionTimer"), timer.toInt());
        rs.Update();
    }
}

bool TransformItem40(app::clsItem& item, bool bToItem)
{
    return TrappedTransform("Item40 Transformation Function", [&] {
        plat::dao::Recordset& rs = records::Open(g_rsNetwork);
        const long rows = records::RowCount(rs);
        for (long i = 0; i < rows; ++i)
            item.CreateItem();
        if (bToItem)
            buildNetworks(item, rs, rows);
        else
            readNetworks(item, rs);
    });
}

// --- Item 41 -------------------------------------------------------------------

constexpr int32_t kFixedPart = 8;
constexpr int kMaxSelcallBytes = 20;
constexpr int kMaxSequenceLength = 63;

[[noreturn]] void refuseNetwork(const QString& ident, const QString& why)
{
    RefuseTransform(NLSFmt(QStringLiteral("The emergency settings of network %0:s cannot be saved: %1:s"),
                           QStringList{ident, why}));
}

// The group tone of a selcall system, empty when the system has no row.
QString groupToneOf(const QString& network, const QString& selcallId)
{
    bool ok = false;
    const qlonglong id = selcallId.trimmed().toLongLong(&ok);
    if (!ok)
        refuseNetwork(network, NLSFmt(QStringLiteral("%0:s is no selcall system"), QStringList{selcallId}));
    const auto systems = records::Open(g_rsSelcall).Clone();
    if (!systems->FindFirst(QStringLiteral("SelcallID"), id))
        return {};
    return systems->Field(QStringLiteral("GroupTone")).toString();
}

// A count with its kind: "Disabled" 0, "Fixed" the count, "Continuous" 255.
void writeCount(app::clsItem& item, int32_t at, const QString& type, int64_t count)
{
    if (is(type, "Disabled"))
        return;
    if (is(type, "Fixed"))
        SetNumber(item, at, count);
    else if (is(type, "Continuous"))
        SetNumber(item, at, 255);
    else
        invalidData("[Item41 To File]");
}

// The bytes of a network's emergency record from p; its length.
int32_t buildEmergency(app::clsItem& item, int32_t p, plat::dao::Recordset& rs)
{
    const QString ident = text(rs, "NetworkID");
    SetNumber(item, p, records::WholeOf(ident), 0, 7);
    if (const QString channel = text(rs, "EmergencyChannel"); !IsNone(channel)) {
        const int64_t c = records::WholeOf(channel);
        SetNumber(item, p, c >> 8, 7, 1);
        SetNumber(item, p + 1, c - 256 * (c >> 8));
    }
    const QString callOut = text(rs, "CallOutType");
    writeCount(item, p + 2, callOut, number(rs, "NumberCallOuts"));
    if (!is(callOut, "Disabled"))
        SetNumber(item, p + 3, number(rs, "CallOutRepeatInterval"));
    const QString cycling = text(rs, "CyclingType");
    writeCount(item, p + 4, cycling, number(rs, "NumberCycles"));
    if (!is(cycling, "Disabled"))
        SetNumber(item, p + 5, number(rs, "RxCycleTime"), 0, 5);
    if (flag(rs, "ForcedAudioMute"))
        SetNumber(item, p + 5, 1, 7, 1);
    if (!is(cycling, "Disabled"))
        SetNumber(item, p + 6, number(rs, "TxCycleTime"), 0, 5);
    const QString txKind = text(rs, "TxSignallingType");
    const QString txId = text(rs, "TxSignallingID");
    const bool useDtmf = flag(rs, "UseDTMF");
    if (flag(rs, "EmergencyANI") && GetANISequence(txKind, txId))
        SetNumber(item, p + 6, 1, 5, 1);
    if (useDtmf)
        SetNumber(item, p + 6, 1, 6, 1);
    else if (is(txKind, "Selcall"))
        SetNumber(item, p + 6, 1, 7, 1);
    if (flag(rs, "RepeaterInSequence"))
        SetNumber(item, p + 7, 1, 7, 1);

    const QString sequence = text(rs, "EmergencySequence");
    if (sequence.isEmpty())
        return kFixedPart;
    const QString kind = useDtmf ? tr("DTMF") : txKind;
    // Every byte of the record must lie inside the item and its length fit
    // the six bits of byte 7, or the records after it would be misread.
    const auto place = [&](int length, const std::vector<int>& bytes) {
        if (length > kMaxSequenceLength || p + kFixedPart + static_cast<int32_t>(bytes.size()) > item.ByteCount())
            refuseNetwork(ident, NLSFmt(QStringLiteral("the emergency sequence %0:s is too long"), QStringList{sequence}));
        SetNumber(item, p + 7, length, 0, 6);
        for (size_t i = 0; i < bytes.size(); ++i)
            SetNumber(item, p + kFixedPart + static_cast<int32_t>(i), bytes[i]);
        return kFixedPart + static_cast<int32_t>(bytes.size());
    };
    if (is(kind, "Selcall")) {
        if (IsNone(sequence))
            return kFixedPart;
        QString tones = sequence;
        const QString groupTone = IsNone(txId) ? QString() : groupToneOf(ident, txId);
        if (tones.contains(QLatin1Char('G'), Qt::CaseInsensitive)) {
            // A "G" stands for the group tone of the network's selcall system.
            if (groupTone.isEmpty() || IsNone(groupTone))
                refuseNetwork(ident, NLSFmt(QStringLiteral("the emergency sequence %0:s needs the group tone of a selcall system"),
                                            QStringList{sequence}));
            tones = SwapGsForActualTone(tones, groupTone);
        }
        std::vector<uint8_t> packed(kMaxFreeformNibbles + 1, 0);
        int16_t nibbles = 0;
        const int16_t count = ProcessFreeformSeqForMapping(tones, packed, nibbles);
        if (count > kMaxSelcallBytes)
            refuseNetwork(ident, NLSFmt(QStringLiteral("the emergency sequence %0:s is too long"), QStringList{sequence}));
        return place(nibbles, std::vector<int>(packed.begin(), packed.begin() + count));
    }
    if (is(kind, "DTMF")) {
        std::vector<int> codes;
        for (const QChar c : sequence)
            codes.push_back(records::DtmfCode(c));
        return place(static_cast<int>(codes.size()), codes);
    }
    if (is(kind, "GStar")) {
        const int64_t ani = records::WholeOf(sequence);
        // Two bytes hold the ident, no more: a wider one is refused, and the
        // run with it.
        if (ani < 0 || ani > 0xFFFF) {
            app::clsItem::RefuseTooWide();
            return kFixedPart;
        }
        return place(2, {static_cast<int>(ani >> 8), static_cast<int>(ani & 0xFF)});
    }
    if (is(kind, "MDC1200") || is(kind, "TwoTone") || IsNone(kind))
        return kFixedPart;
    // A kind without its length would misplace every record after it.
    refuseNetwork(ident, NLSFmt(QStringLiteral("its transmit signalling type %0:s is unknown"), QStringList{kind}));
}

void buildEmergencies(app::clsItem& item, plat::dao::Recordset& rs, long rows)
{
    int32_t p = 0;
    if (rows > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            if (flag(rs, "EmergencyFlag"))
                p += buildEmergency(item, p, rs);
    item.itemText().truncate(2 * p);
    g_DynamicBytes2 += p;
}

// A value read, checked by its validator; a refused one is logged and
// replaced.
int checked(int value, bool (*validator)(const QString&, bool), const char* label, int replacement)
{
    if (validator(QString::number(value), false))
        return value;
    ValidateError(QString::fromLatin1(label), QString::number(value), QString::number(replacement));
    return replacement;
}

// The length of a record as its own bytes tell it: DTMF (byte 6 bit 6) one
// byte a character, selcall (byte 6 bit 7) two tones a byte, any other
// kind the bytes byte 7 counts.
int32_t selfDescribedLength(const app::clsItem& item, int32_t p)
{
    const int length = ByteAt(item, p + 7, 0, 6);
    if (ByteAt(item, p + 6, 6, 1) == 1)
        return kFixedPart + length;
    if (ByteAt(item, p + 6, 7, 1) == 1)
        return kFixedPart + (length + 1) / 2;
    return kFixedPart + length;
}

// The G-Star ANI ident of the last G-Star system with the ident, empty when
// there is none.
QString gStarAni(const QString& gStarId)
{
    if (IsNone(gStarId))
        return {};
    const auto systems = records::Open(g_rsGStar).Clone();
    if (!systems->FindLast(QStringLiteral("GStarID"), identOf(gStarId, QStringLiteral("G-Star system"))))
        return {};
    return systems->Field(QStringLiteral("ANIID")).toString();
}

// The first network row of each ident, found as FindFirst would without a
// search of the rows for every record: the network idents are read once
// (the records edit other fields, so the rows and their idents stay put).
class NetworkRows {
public:
    explicit NetworkRows(plat::dao::Recordset& rs)
    {
        if (records::RowCount(rs) > 0)
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                m_idents.push_back(rs.Field(QStringLiteral("NetworkID")));
    }

    // Makes the first row with the ident current; false when there is none.
    bool Find(plat::dao::Recordset& rs, int ident)
    {
        auto it = m_first.find(ident);
        if (it == m_first.end()) {
            long row = -1;
            const QVariant wanted(ident);
            for (size_t i = 0; i < m_idents.size() && row < 0; ++i)
                if (plat::dao::CriteriaEqual(m_idents[i], wanted))
                    row = static_cast<long>(i);
            it = m_first.emplace(ident, row).first;
        }
        if (it->second < 0)
            return false;
        rs.SetAbsolutePosition(it->second);
        return true;
    }

private:
    std::vector<QVariant> m_idents;
    std::unordered_map<int, long> m_first;
};

int32_t readEmergency(const app::clsItem& item, int32_t p, plat::dao::Recordset& rs, NetworkRows& networks)
{
    const int ident = ByteAt(item, p, 0, 7);
    if (!networks.Find(rs, ident)) {
        // No network to take the settings: the record is passed over.
        ValidateError(QStringLiteral("Emergency Network ID"), QString::number(ident), tr("nothing"));
        return selfDescribedLength(item, p);
    }
    rs.Edit();
    const int channel = 256 * ByteAt(item, p, 7, 1) + ByteAt(item, p + 1);
    rs.SetField(QStringLiteral("EmergencyChannel"), channel != 0 ? QString::number(channel) : None());
    rs.SetField(QStringLiteral("EmergencyChannelType"), tr(channel != 0 ? "Dedicated" : "Current"));

    const auto count = [&](int v, bool (*validator)(const QString&, bool), const char* label, int fallback,
                           const char* countColumn, const char* typeColumn) {
        rs.SetField(QString::fromLatin1(countColumn), v != 0 ? checked(v, validator, label, fallback) : fallback);
        rs.SetField(QString::fromLatin1(typeColumn), tr(v == 0 ? "Disabled" : v == 255 ? "Continuous" : "Fixed"));
    };
    count(ByteAt(item, p + 2), ValidateNumCallOuts, "Emergency Number of Call Outs", 3, "NumberCallOuts", "CallOutType");
    const int interval = is(text(rs, "CallOutType"), "Disabled") ? 5 : ByteAt(item, p + 3);
    rs.SetField(QStringLiteral("CallOutRepeatInterval"),
                checked(interval, ValidateEmergencyInterval, "Emergency CallOut Repeat Interval", 5));
    count(ByteAt(item, p + 4), ValidateNumCycles, "Number of Emergency Cycles", 30, "NumberCycles", "CyclingType");
    int rxTime = is(text(rs, "CyclingType"), "Disabled") ? 10 : ByteAt(item, p + 5, 0, 5);
    if (rxTime == 0) {
        rs.SetField(QStringLiteral("CyclingType"), tr("Disabled"));
        rxTime = 10;
    }
    rs.SetField(QStringLiteral("RxCycleTime"), checked(rxTime, ValidateRxCycleTime, "Emergency Cycling Rx Time", 10));
    rs.SetField(QStringLiteral("ForcedAudioMute"), ByteAt(item, p + 5, 7, 1));
    const int txTime = is(text(rs, "CyclingType"), "Disabled") ? 10 : ByteAt(item, p + 6, 0, 5);
    rs.SetField(QStringLiteral("TxCycleTime"), checked(txTime, ValidateTxCycleTime, "Emergency Cycling Tx Time", 10));
    rs.SetField(QStringLiteral("EmergencyANI"), ByteAt(item, p + 6, 5, 1));
    rs.SetField(QStringLiteral("UseDTMF"), ByteAt(item, p + 6, 6, 1));
    rs.SetField(QStringLiteral("RepeaterInSequence"), ByteAt(item, p + 7, 7, 1));
    const int length = ByteAt(item, p + 7, 0, 6);

    const QString txKind = text(rs, "TxSignallingType");
    const QString kind = flag(rs, "UseDTMF") ? tr("DTMF") : txKind;
    int32_t recordLength = kFixedPart;
    QString sequence;
    if (is(kind, "Selcall")) {
        const int bytes = (length + 1) / 2;
        if (bytes > kMaxSelcallBytes)
            plat::Raise(plat::ErrNo::SubscriptOutOfRange,
                        QStringLiteral("Network %1: %2 selcall tones").arg(ident).arg(length));
        std::vector<uint8_t> packed(static_cast<size_t>(bytes), 0);
        for (int i = 0; i < bytes; ++i)
            packed[static_cast<size_t>(i)] = static_cast<uint8_t>(ByteAt(item, p + kFixedPart + i));
        int16_t position = 0;
        sequence = bytes > 0 ? GetFreeformSeqFromData(packed, static_cast<int16_t>(length), position) : QString();
        if (!sequence.isEmpty() && !ValidateCharacters(sequence, QStringLiteral("0123456789ABCDEFG-"), false)) {
            ValidateError(QStringLiteral("Selcall Emergency Sequence"), sequence, tr("nothing"));
            sequence.clear();
        }
        recordLength = kFixedPart + bytes;
    } else if (is(kind, "DTMF")) {
        for (int i = 0; i < length; ++i)
            sequence += records::DtmfDigit(ByteAt(item, p + kFixedPart + i));
        if (!ValidateDTMFPreset(sequence, false)) {
            ValidateError(QStringLiteral("Emergency DTMF Sequence"), sequence, None());
            sequence.clear();
            rs.SetField(QStringLiteral("UseDTMF"), 0);
            if (is(txKind, "Selcall"))
                rs.SetField(QStringLiteral("CallOutType"), tr("Disabled"));
            if (is(txKind, "GStar"))
                sequence = gStarAni(text(rs, "TxSignallingID"));
        }
        recordLength = kFixedPart + length;
    } else if (is(kind, "GStar")) {
        // A record built without a sequence ends after its fixed part.
        if (length != 0) {
            sequence = QString::number(ByteAt(item, p + 8) * 256 + ByteAt(item, p + 9));
            recordLength = kFixedPart + 2;
        }
    } else if (is(kind, "MDC1200") || is(kind, "TwoTone") || IsNone(kind)) {
        // These kinds send no sequence. A record that carries one all the
        // same (built while the network's transmit system had no ident, or
        // of a kind code without a name) ends where its own bytes say; the
        // sequence cannot be kept and is logged.
        recordLength = selfDescribedLength(item, p);
        if (recordLength > kFixedPart) {
            QString bytes;
            for (int32_t i = p + kFixedPart; i < p + recordLength; ++i)
                bytes += records::HexByte(ByteAt(item, i));
            ValidateError(QStringLiteral("Emergency Sequence"), bytes, tr("nothing"));
        }
    } else {
        // A kind without its length: every record after this one would be
        // misread.
        plat::Raise(plat::ErrNo::InvalidPropertyValue,
                    QStringLiteral("Network %1: unknown signalling type %2").arg(ident).arg(kind));
    }
    rs.SetField(QStringLiteral("EmergencySequence"), sequence);
    rs.Update();
    return recordLength;
}

void readEmergencies(const app::clsItem& item, plat::dao::Recordset& rs)
{
    const int32_t n = item.ByteCount();
    NetworkRows networks(rs);
    for (int32_t p = 0; p < n;)
        p += readEmergency(item, p, rs, networks);
}

bool TransformItem41(app::clsItem& item, bool bToItem)
{
    return TrappedTransform("Item41 Transformation Function", [&] {
        plat::dao::Recordset& rs = records::Open(g_rsNetwork);
        const long rows = records::RowCount(rs);
        if (bToItem) {
            for (long i = 0; i < rows; ++i)
                item.CreateItem();
            buildEmergencies(item, rs, rows);
        } else {
            readEmergencies(item, rs);
        }
    });
}

} // namespace

int32_t EmergencySettingsEnd(const app::clsItem& item)
{
    const int32_t bytes = item.ByteCount();
    int32_t p = 0;
    while (p < bytes) {
        // Fewer bytes than half a record's fixed part are none.
        if (bytes - p < kFixedPart)
            return bytes - p <= kFixedPart / 2 ? p : bytes + 1;
        p += selfDescribedLength(item, p);
    }
    return p;
}

KV_REGISTER_TRANSFORM(40, TransformItem40);
KV_REGISTER_TRANSFORM(41, TransformItem41);

} // namespace mavek
