/*
 * Moves signalling and emergency settings between two layouts: the older one, with a single
 * radio-wide set, and the newer one, where network rows carry them. ConvertStaticDataToNetwork
 * walks the channels, finds or begins a network row for each pair of selcall and DTMF systems, and
 * stores its ident in the channel. ConvertNetworkToStaticData walks the networks, copies the first
 * suitable one of each settings group back into the radio-wide settings, and gives the channels
 * their system idents again. Both work directly on the shared channel, network and selcall
 * recordsets, so the helpers depend on, and move, the cursors of those recordsets.
 */
#include "data/NetworkConversion.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"

#include <cstdlib>
#include <iterator>
#include <vector>

namespace mavek {

namespace {

constexpr int kInformation = 64;
// Tested before a row is begun: with 99 networks present the 100th is still added, with 100
// present the next one is refused.
constexpr long kMaxNetworks = 100;

// Texts stored in rows and texts compared with them both pass through here, so a value written in
// one direction is recognised in the other. Writing a bare English literal into a column would
// break the comparisons made with is().
QString tr(const char* english) { return NLSFmt(QString::fromLatin1(english)); }
QString none() { return tr("NONE"); }
bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
bool is(const QString& text, const char* english) { return same(text, tr(english)); }

// The conversions treat an answer of "X" as a setting that is missing, which differs from one that
// is empty or "0".
QString get(const char* key) { return GetStaticData(QString::fromLatin1(key)); }
void set(const char* key, const QString& value) { SetStaticData(QString::fromLatin1(key), value); }

// Gives the shared recordset itself, not a copy: a caller that moves its cursor moves it for
// everyone. A recordset that is not open raises an error here, before any row is touched.
plat::dao::Recordset& open(const Recordset& shared)
{
    if (!shared)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *shared;
}

// A null column reads as an empty text, which names() then treats like "0" or NONE.
QString field(plat::dao::Recordset& rs, const char* column)
{
    const QVariant v = rs.Field(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}
void setField(plat::dao::Recordset& rs, const char* column, const QVariant& value)
{
    rs.SetField(QString::fromLatin1(column), value);
}

// Flags may arrive as booleans, numbers or text. Null, blank, "False" and "0" are off; "True" in
// any case and any other number than zero, such as "-1", are on.
bool isSet(const QVariant& v)
{
    if (v.isNull())
        return false;
    const QString t = v.toString().trimmed();
    if (t.isEmpty() || same(t, QStringLiteral("False")))
        return false;
    if (same(t, QStringLiteral("True")))
        return true;
    return plat::TextToNumber(t) != 0;
}
// A flag column as a check box: "1" or "0".
QString check(plat::dao::Recordset& rs, const char* column)
{
    return isSet(rs.Field(QString::fromLatin1(column))) ? QStringLiteral("1") : QStringLiteral("0");
}

// An ident taken from a row to find another row by: a number, or the
// conversion is refused.
qlonglong identOf(const QString& ident, const char* what)
{
    // Surrounding blanks are allowed, so " 12 " gives 12, while an empty text or "12a" raises a
    // type mismatch.
    bool ok = false;
    const qlonglong n = ident.trimmed().toLongLong(&ok);
    if (!ok)
        plat::Raise(plat::ErrNo::TypeMismatch, QStringLiteral("%1 is no ident: %2").arg(QLatin1String(what), ident));
    return n;
}

// Rewinds the cursor to the first row as a side effect, so it must not be called on a recordset in
// the middle of a walk over it.
long rowCount(plat::dao::Recordset& rs)
{
    // An empty recordset has no row to move to, so it is answered before the moves.
    if (rs.RecordCount() == 0)
        return 0;
    // A DAO recordset may count only the rows visited so far; going to the last row first makes
    // the count complete.
    rs.MoveLast();
    rs.MoveFirst();
    return rs.RecordCount();
}

// A system ident of a channel or network: "0" names no system, as NONE.
bool names(const QString& ident) { return !IsNone(ident) && ident.trimmed() != QLatin1String("0") && !ident.isEmpty(); }
// Brings the ways of naming no system (empty, "0", NONE) to one key, so that they match each other
// when networks are compared.
QString identKey(const QString& ident) { return names(ident) ? ident.trimmed() : none(); }

// --- Older settings into networks ----------------------------------------------

struct OlderSettings {
    bool selcallEmergency = false;
    bool dtmfEmergency = false;
    QString selcallSequence;
    QString callOut;
    QString dtmfSequence;
};

// With "0" or NONE the channel type stays as the row already has it; another channel makes the
// type Dedicated.
void emergencyChannel(plat::dao::Recordset& nets, const QString& channel)
{
    setField(nets, "EmergencyChannel", channel);
    if (channel.trimmed() != QLatin1String("0") && !IsNone(channel))
        setField(nets, "EmergencyChannelType", tr("Dedicated"));
}

// Fills a row between its AddNew and Update. It has to run before selcallColumns, which writes
// LeadingANI, TrailingANI and ANISuppressionTimer again: for a channel with both systems the
// selcall values are the ones that remain.
void dtmfColumns(plat::dao::Recordset& nets, const QString& dtmfId, const OlderSettings& older)
{
    setField(nets, "DTMFID", dtmfId);
    setField(nets, "LeadingANI", tr(plat::TextToNumber(get("chkDTMFLeadingANI")) == 1 ? "Enabled" : "Disabled"));
    setField(nets, "TrailingANI", get("chkDTMFTrailingANI"));
    setField(nets, "ANISuppressionTimer", get("txtSuppressionTimer"));
    // The selcall emergency has precedence. When the older settings hold both emergencies, the
    // DTMF one goes into no network, not even one begun for a channel with DTMF alone.
    if (!older.dtmfEmergency || older.selcallEmergency)
        return;
    setField(nets, "EmergencyFlag", 1);
    setField(nets, "EmergencySequence", older.dtmfSequence);
    emergencyChannel(nets, get("txtDTMFEmergencyChannel"));
    setField(nets, "NumberCallOuts", get("txtDTMFRetries"));
    setField(nets, "CallOutRepeatInterval", get("txtDTMFRetryInterval"));
    setField(nets, "CallOutType", tr("Fixed"));
    setField(nets, "UseDTMF", 1);
    // The radio-wide indicator is filled only while it is missing, so the first network that
    // supplies a value decides it and later ones leave it alone.
    if (get("chkGlobalEmergencyIndicator") == QLatin1String("X"))
        set("chkGlobalEmergencyIndicator", get("chkDTMFEmergencyIndicator"));
}

void selcallColumns(plat::dao::Recordset& nets, const QString& selcallId, const OlderSettings& older)
{
    setField(nets, "RxSignallingType", tr("Selcall"));
    setField(nets, "RxSignallingID", selcallId);
    setField(nets, "TxSignallingType", tr("Selcall"));
    setField(nets, "TxSignallingID", selcallId);
    setField(nets, "LeadingANI", NLSFmt(get("cboLeadingANI")));
    setField(nets, "RandomANI", get("chkRandomANI"));
    setField(nets, "TrailingANI", get("chkTrailingANI"));
    setField(nets, "ProceedToTalk", get("chkProceedToTalkTone"));
    setField(nets, "ANISuppressionTimer", get("txtANISuppressionTimer"));
    // The search runs on a clone, which has its own cursor, so the position of the shared selcall
    // recordset is not disturbed. When no system matches, the row keeps the muting it had.
    const auto systems = open(g_rsSelcall).Clone();
    if (systems->FindFirst(QStringLiteral("SelcallID"), identOf(selcallId, "The channel's selcall system")))
        setField(nets, "SelectiveCallMute", systems->Field(QStringLiteral("SelcallMuting")));
    if (!older.selcallEmergency)
        return;
    setField(nets, "EmergencyFlag", 1);
    setField(nets, "EmergencySequence", older.selcallSequence);
    emergencyChannel(nets, get("txtSwitchToChannel"));
    setField(nets, "RepeaterInSequence", get("chkRepeaterBurstInSequence"));
    if (get("chkGlobalEmergencyIndicator") == QLatin1String("X"))
        set("chkGlobalEmergencyIndicator", get("chkEmergencyIndicator"));
    setField(nets, "ForcedAudioMute", get("chkForcedAudioMute"));
    // 255 call-outs stand for calling until acknowledged; takeSelcallEmergency tests for the same
    // 255 on the way back. Any other text than these two leaves the call-out columns as they are.
    if (is(older.callOut, "Repeat Until Acknowledged")) {
        setField(nets, "NumberCallOuts", 255);
        setField(nets, "CallOutType", tr("Continuous"));
    } else if (is(older.callOut, "Single Call-out Only")) {
        setField(nets, "NumberCallOuts", 1);
        setField(nets, "CallOutRepeatInterval", 8);
        setField(nets, "CallOutType", tr("Fixed"));
    }
    const QString rx = get("txtRxCycling");
    const QString tx = get("txtTxCycling");
    setField(nets, "RxCycleTime", rx);
    setField(nets, "TxCycleTime", tx);
    // The older layout expresses disabled cycling as both times 0. The row says so in CyclingType
    // instead and gets usable values beside it: 0 and 0 become Disabled, 30 cycles and an Rx time
    // of 10, while the Tx time stays 0.
    if (rx == QLatin1String("0") && tx == QLatin1String("0")) {
        setField(nets, "CyclingType", tr("Disabled"));
        setField(nets, "NumberCycles", 30);
        setField(nets, "RxCycleTime", QStringLiteral("10"));
    } else if (rx == QLatin1String("0")) {
        setField(nets, "RxCycleTime", QStringLiteral("10"));
    } else {
        // Automatic reset is carried by the number of cycles: "0" for the setting gives 255,
        // otherwise 30. The way back reads 255 as "0" and anything else as "1".
        setField(nets, "NumberCycles", get("chkAutoRadioReset") != QLatin1String("0") ? 30 : 255);
    }
    setField(nets, "EmergencyANI", get("chkSelcallEmergencyANI"));
}

// The network of the channel's pair of idents (the last that matches), or
// nothing.
QString findNetwork(plat::dao::Recordset& nets, const QString& selcallId, const QString& dtmfId)
{
    QString found;
    if (rowCount(nets) == 0)
        return found;
    g_NetworkEmergencyEnabled = true;
    // Both sides are compared as keys. A channel with selcall "0" and DTMF "3" looks for NONE and
    // "3", and so matches a network whose TxSignallingID is empty or NONE and whose DTMFID is "3".
    const QString selcallKey = identKey(selcallId);
    const QString dtmfKey = identKey(dtmfId);
    // The walk does not stop at a match, which is why the last one counts. It leaves the network
    // cursor past the end, so callers must use the returned ident and not the current row.
    for (nets.MoveFirst(); !nets.Eof(); nets.MoveNext()) {
        const QString type = field(nets, "TxSignallingType");
        if ((is(type, "Selcall") || IsNone(type)) && same(identKey(field(nets, "TxSignallingID")), selcallKey) &&
            same(identKey(field(nets, "DTMFID")), dtmfKey))
            found = field(nets, "NetworkID");
    }
    return found;
}

// The older settings the networks begun for the channels take.
OlderSettings olderSettings()
{
    OlderSettings older;
    older.selcallSequence = get("txtEmergencySelcallSeq");
    // A sequence is the sole sign that an emergency is configured: NONE, empty and missing ("X")
    // all mean there is none. The DTMF test below follows the same rule.
    older.selcallEmergency = !IsNone(older.selcallSequence) && !older.selcallSequence.isEmpty() &&
                             older.selcallSequence != QLatin1String("X");
    older.callOut = get("cboEmergencyCallOut");
    older.dtmfSequence = get("txtDTMFEmergencySequence");
    older.dtmfEmergency =
        older.dtmfSequence != QLatin1String("X") && !older.dtmfSequence.isEmpty() && !IsNone(older.dtmfSequence);
    return older;
}

// The network of the channel at the cursor: none without a selcall or DTMF
// system, else the network of its systems, begun for them when there is
// none yet and the networks are not at their maximum.
QString channelNetwork(plat::dao::Recordset& channels, plat::dao::Recordset& nets, const OlderSettings& older)
{
    // Reads the channel at the cursor without moving or editing it; the caller stores the result.
    // Channels with the same pair of systems share one network, because the row begun for the
    // first is found for the next.
    const QString selcallId = field(channels, "Selcall_ID");
    const QString dtmfId = field(channels, "DTMF_ID");
    const bool hasSelcall = names(selcallId);
    const bool hasDtmf = names(dtmfId);
    QString network = none();
    if (!hasSelcall && !hasDtmf)
        return network;
    // The selcall system is found by its number: a channel naming
    // it by anything else ends the conversion before a network
    // is begun for it.
    if (hasSelcall)
        identOf(selcallId, "The channel's selcall system");
    network = findNetwork(nets, selcallId, dtmfId);
    if (network.isEmpty()) {
        // The limit matters only when a new row is needed; a channel whose pair already has a
        // network is still linked to it when the table is full.
        if (rowCount(nets) >= kMaxNetworks) {
            NLSMsgBox(tr("Maximum number of Network systems reached."), kInformation);
            // The channel keeps no network rather than another
            // channel's.
            network = none();
            ValidateError(QStringLiteral("Channel %1 Network").arg(field(channels, "ChanID")),
                          tr("Maximum number of Network systems reached."), none());
        } else {
            g_NetworkEmergencyEnabled = true;
            // SetNetworkRecord prepares the new row before the older settings are laid over it, so
            // columns that those leave out keep what it gave them.
            nets.AddNew();
            SetNetworkRecord(nets);
            // The ident is read while the new row is still in the edit buffer. After Update a DAO
            // recordset does not stand on the added row, and the ident of another network would be
            // read.
            network = field(nets, "NetworkID");
            if (hasDtmf)
                dtmfColumns(nets, dtmfId, older);
            if (hasSelcall)
                selcallColumns(nets, selcallId, older);
            // Update stores the row, and Requery then reloads the networks, so that the search and
            // the count for the next channel include it.
            nets.Update();
            nets.Requery();
        }
    }
    return network;
}

} // namespace

// Runs for database versions up to 100 and, whatever the version, for a QEL import. The networks
// are begun from settings that must already be loaded, along with the channels and selcall
// systems.
void ConvertStaticDataToNetwork()
{
    if (DatabaseVersionNumber() > 100 && !g_QELImport)
        return;
    // This setting gets its default only when it is missing; the four after it are overwritten
    // whatever they held.
    if (get("chkDoubleKeypressActivation") == QLatin1String("X"))
        set("chkDoubleKeypressActivation", QStringLiteral("0"));
    set("txtMinVolLevel", QStringLiteral("0"));
    set("txtScramblerInvFreq", QStringLiteral("2850"));
    set("txtReverseToneBurstPhaseShift", QStringLiteral("180"));
    set("chkDataPreDeEmphasis", QStringLiteral("0"));

    // Taken once before the walk, so each network begun in this run is built from the same
    // emergency settings.
    const OlderSettings older = olderSettings();

    plat::dao::Recordset& channels = open(g_rsChannel);
    plat::dao::Recordset& nets = open(g_rsNetwork);
    if (rowCount(channels) > 0)
        for (channels.MoveFirst(); !channels.Eof(); channels.MoveNext()) {
            // Found before the channel goes into edit mode: an error raised for a bad selcall
            // ident then leaves no half-edited channel behind. Channels handled earlier keep their
            // new network.
            const QString network = channelNetwork(channels, nets, older);
            channels.Edit();
            setField(channels, "Network_ID", network);
            setField(channels, "SecureMode", 0);
            channels.Update();
        }
    // Still missing means that no network begun above supplied an indicator, so it ends as off.
    if (get("chkGlobalEmergencyIndicator") == QLatin1String("X"))
        set("chkGlobalEmergencyIndicator", QStringLiteral("0"));
}

namespace {

// The radio-wide settings by the group of networks that supplies them: the
// DTMF identity by the first network with DTMF, the DTMF indicator following
// the radio-wide one. A QEL export, whose file carries each of them, takes
// the DTMF emergency settings only from a network that uses DTMF and keeps
// the selcall indicator as it is; the older layout has them from the DTMF
// network and the radio-wide indicator.
enum class Group { Dtmf, DtmfEmergency, SelcallIdentity, SelcallEmergency, Indicator, Kept };
// One radio-wide setting with the value it gets when its group's network gives none, and the group
// that decides whether that value may stand.
struct Default {
    const char* key;
    QString value;
    Group group;
};

// The order of the list matters: the caller stores the earlier settings in a second list by the
// same index. The QEL flag changes just the group of chkEmergencyIndicator, from Indicator to
// Kept.
std::vector<Default> networkDefaults(const QString& global, bool qel)
{
    return {
        {"chkDTMFLeadingANI", QStringLiteral("0"), Group::Dtmf},
        {"chkDTMFTrailingANI", QStringLiteral("0"), Group::Dtmf},
        {"txtSuppressionTimer", QStringLiteral("0"), Group::Dtmf},
        {"txtDTMFEmergencySequence", none(), Group::DtmfEmergency},
        {"txtDTMFEmergencyChannel", none(), Group::DtmfEmergency},
        {"chkDTMFEmergencyIndicator", global, Group::Indicator},
        {"txtDTMFRetries", QStringLiteral("3"), Group::DtmfEmergency},
        {"txtDTMFRetryInterval", QStringLiteral("5"), Group::DtmfEmergency},
        {"txtANISuppressionTimer", QStringLiteral("30"), Group::SelcallIdentity},
        {"cboLeadingANI", tr("Disabled"), Group::SelcallIdentity},
        {"chkRandomANI", QStringLiteral("0"), Group::SelcallIdentity},
        {"chkTrailingANI", QStringLiteral("0"), Group::SelcallIdentity},
        {"chkSelcallEmergencyANI", QStringLiteral("0"), Group::SelcallIdentity},
        {"chkProceedToTalkTone", QStringLiteral("0"), Group::SelcallIdentity},
        {"chkEmergencyIndicator", global, qel ? Group::Kept : Group::Indicator},
        {"txtEmergencySelcallSeq", none(), Group::SelcallEmergency},
        {"txtSwitchToChannel", none(), Group::SelcallEmergency},
        {"chkRepeaterBurstInSequence", QStringLiteral("0"), Group::SelcallEmergency},
        {"chkForcedAudioMute", QStringLiteral("0"), Group::SelcallEmergency},
        {"cboEmergencyCallOut", tr("Repeat Until Acknowledged"), Group::SelcallEmergency},
        {"txtRxCycling", QStringLiteral("0"), Group::SelcallEmergency},
        {"txtTxCycling", QStringLiteral("0"), Group::SelcallEmergency},
        {"chkAutoRadioReset", QStringLiteral("0"), Group::SelcallEmergency},
    };
}

// The groups a network has supplied so far.
struct Supplied {
    // The flags start false and are set once in a run. The dtmf, identity and emergency flags also
    // close their group, so the first suitable network wins.
    bool dtmf = false;
    bool dtmfEmergency = false;
    bool identity = false;
    bool emergency = false;
};

// A group that no network supplies keeps the settings the working data
// holds (an older file's, or a QEL import's without networks for them);
// only a missing setting keeps its default.
void keepUnsupplied(const std::vector<Default>& defaults, const std::vector<QString>& held, const Supplied& taken,
                    bool qel)
{
    // Must run after the walk over the networks, when the flags are final, and needs both lists at
    // equal length.
    for (size_t i = 0; i < defaults.size(); ++i) {
        const Group g = defaults[i].group;
        // Indicator counts as supplied at all times, since its default already is the radio-wide
        // value. Kept matches no case here, so the setting held before comes back.
        const bool supplied = g == Group::Indicator || (g == Group::Dtmf && taken.dtmf) ||
                              (g == Group::DtmfEmergency && (qel ? taken.dtmfEmergency : taken.dtmf)) ||
                              (g == Group::SelcallIdentity && taken.identity) ||
                              (g == Group::SelcallEmergency && taken.emergency);
        // For example, with no selcall emergency taken, a held txtRxCycling of "12" replaces the
        // default "0" written earlier; a held "X" leaves the "0".
        if (!supplied && held[i] != QLatin1String("X"))
            set(defaults[i].key, held[i]);
    }
}

// The DTMF identity of the network, and its emergency settings when it uses DTMF.
void takeDtmf(plat::dao::Recordset& nets, bool useDtmf, Supplied& taken)
{
    set("chkDTMFLeadingANI", is(field(nets, "LeadingANI"), "Enabled") ? QStringLiteral("1") : QStringLiteral("0"));
    set("chkDTMFTrailingANI", check(nets, "TrailingANI"));
    set("txtSuppressionTimer", field(nets, "ANISuppressionTimer"));
    // Without UseDTMF the emergency defaults written at the start remain in the older layout, so
    // the sequence is NONE. In a QEL export keepUnsupplied puts the held values back instead,
    // because dtmfEmergency stays false.
    if (useDtmf) {
        set("txtDTMFEmergencySequence", field(nets, "EmergencySequence"));
        // The older layout keeps the DTMF emergency channel too.
        set("txtDTMFEmergencyChannel",
            is(field(nets, "EmergencyChannelType"), "Current") ? none() : field(nets, "EmergencyChannel"));
        set("chkDTMFEmergencyIndicator", get("chkGlobalEmergencyIndicator"));
        // More than 25 call-outs fall back to 3: 25 stays "25", while the 255 of a continuous
        // call-out becomes "3". The repeat interval is stored without its sign, so -5 becomes "5".
        const QString callOuts = field(nets, "NumberCallOuts");
        set("txtDTMFRetries", plat::TextToNumber(callOuts) > 25 ? QStringLiteral("3") : callOuts);
        set("txtDTMFRetryInterval", QString::number(std::llabs(static_cast<long long>(
                                        plat::TextToNumber(field(nets, "CallOutRepeatInterval"))))));
        taken.dtmfEmergency = true;
    }
    // Set with or without UseDTMF: the first network that has a DTMF system or uses DTMF settles
    // the group, and later ones are not asked.
    taken.dtmf = true;
}

// The selcall identity of a selcall network (the emergency indicator the
// radio-wide one's but in a QEL export).
void takeSelcallIdentity(plat::dao::Recordset& nets, bool qel)
{
    set("txtANISuppressionTimer", field(nets, "ANISuppressionTimer"));
    set("cboLeadingANI", field(nets, "LeadingANI"));
    set("chkRandomANI", check(nets, "RandomANI"));
    set("chkTrailingANI", check(nets, "TrailingANI"));
    set("chkProceedToTalkTone", check(nets, "ProceedToTalk"));
    // A QEL export leaves this key untouched here, so that keepUnsupplied can restore the value
    // held before.
    if (!qel)
        set("chkEmergencyIndicator", get("chkGlobalEmergencyIndicator"));
    set("chkSelcallEmergencyANI", check(nets, "EmergencyANI"));
}

// The selcall emergency settings of a selcall network with its emergency on.
void takeSelcallEmergency(plat::dao::Recordset& nets)
{
    set("txtEmergencySelcallSeq", field(nets, "EmergencySequence"));
    set("txtSwitchToChannel",
        is(field(nets, "EmergencyChannelType"), "Current") ? none() : field(nets, "EmergencyChannel"));
    set("chkRepeaterBurstInSequence", check(nets, "RepeaterInSequence"));
    set("chkForcedAudioMute", check(nets, "ForcedAudioMute"));
    set("cboEmergencyCallOut", tr(plat::TextToNumber(field(nets, "NumberCallOuts")) == 255 ? "Repeat Until Acknowledged"
                                                                                           : "Single Call-out Only"));
    // Disabled cycling is both times 0 in the older layout.
    const bool cycling = !is(field(nets, "CyclingType"), "Disabled");
    set("txtRxCycling", cycling ? field(nets, "RxCycleTime") : QStringLiteral("0"));
    set("txtTxCycling", cycling ? field(nets, "TxCycleTime") : QStringLiteral("0"));
    set("chkAutoRadioReset",
        plat::TextToNumber(field(nets, "NumberCycles")) == 255 ? QStringLiteral("0") : QStringLiteral("1"));
}

// The selcall network's muting on the selcall system it transmits.
void setSelcallMuting(plat::dao::Recordset& nets)
{
    // Muting belongs to the network in the newer layout and to the selcall system in the older
    // one. When several networks transmit the same system, the last one walked decides.
    const QString txId = field(nets, "TxSignallingID");
    if (IsNone(txId))
        return;
    // This search moves the cursor of the shared selcall recordset, unlike the one in
    // selcallColumns. A system that is not found is passed over.
    plat::dao::Recordset& systems = open(g_rsSelcall);
    if (systems.FindFirst(QStringLiteral("SelcallID"), identOf(txId, "The network's selcall system"))) {
        systems.Edit();
        systems.SetField(QStringLiteral("SelcallMuting"), check(nets, "SelectiveCallMute"));
        systems.Update();
    }
}

// The channels of the network name its selcall and DTMF systems again.
void linkChannels(plat::dao::Recordset& channels, plat::dao::Recordset& nets, bool selcall, bool hasDtmf,
                  const QString& dtmfId)
{
    // Idents are compared as numbers, so "07" and "7" name the same network. A network ident that
    // is no number ends the conversion.
    const qlonglong networkId = identOf(field(nets, "NetworkID"), "A network");
    if (rowCount(channels) == 0)
        return;
    for (channels.MoveFirst(); !channels.Eof(); channels.MoveNext()) {
        const QString ident = field(channels, "Network_ID");
        // NONE has to be tested first, since identOf would refuse it as no number and end the
        // conversion for a channel that simply has no network.
        if (IsNone(ident) || identOf(ident, "A channel's network") != networkId)
            continue;
        // Only the systems that the network really has are written; the other ident stays at the
        // NONE that the caller gave the channels beforehand.
        channels.Edit();
        if (selcall)
            setField(channels, "Selcall_ID", field(nets, "RxSignallingID"));
        if (hasDtmf)
            setField(channels, "DTMF_ID", dtmfId);
        channels.Update();
    }
}

} // namespace

// Works in a fixed order: hold the old settings and write defaults, clear the channels' systems,
// walk the networks, then restore the groups that no network supplied. The network rows are only
// read.
void ConvertNetworkToStaticData()
{
    // Only images of the older layout (below version 101) and QEL exports
    // read the radio-wide settings; every other build leaves them alone.
    if (DatabaseVersionNumber() >= 101 && !g_QELExport)
        return;
    const bool qel = g_QELExport;
    const std::vector<Default> defaults = networkDefaults(get("chkGlobalEmergencyIndicator"), qel);
    std::vector<QString> held;
    // Each setting is read before its default overwrites it. The held list is the one place where
    // the earlier value survives until keepUnsupplied runs.
    for (const Default& d : defaults) {
        held.push_back(get(d.key));
        set(d.key, d.value);
    }
    Supplied taken;

    plat::dao::Recordset& channels = open(g_rsChannel);
    plat::dao::Recordset& nets = open(g_rsNetwork);
    // Clearing the channels before the walk makes a channel without a network end with NONE for
    // both systems, instead of idents left from earlier.
    if (rowCount(channels) > 0)
        for (channels.MoveFirst(); !channels.Eof(); channels.MoveNext()) {
            channels.Edit();
            setField(channels, "Selcall_ID", none());
            setField(channels, "DTMF_ID", none());
            channels.Update();
        }

    // With no networks nothing is supplied: the held settings return, except the indicators that
    // follow the radio-wide one, and the channels stay without systems.
    if (rowCount(nets) == 0) {
        keepUnsupplied(defaults, held, taken, qel);
        return;
    }
    // The helpers read the network at this cursor and must not move it. Calling rowCount on the
    // networks inside the loop would go back to the first row and the walk would not end.
    for (nets.MoveFirst(); !nets.Eof(); nets.MoveNext()) {
        const QString dtmfId = field(nets, "DTMFID");
        const bool hasDtmf = names(dtmfId);
        const bool useDtmf = isSet(nets.Field(QStringLiteral("UseDTMF")));
        const bool selcall = is(field(nets, "RxSignallingType"), "Selcall");
        if ((hasDtmf || useDtmf) && !taken.dtmf)
            takeDtmf(nets, useDtmf, taken);
        if (selcall) {
            if (!taken.identity) {
                takeSelcallIdentity(nets, qel);
                taken.identity = true;
            }
            // The emergency may come from a later network than the identity: if the first selcall
            // network has its emergency off or uses DTMF, the next one that qualifies supplies it.
            if (!taken.emergency && isSet(nets.Field(QStringLiteral("EmergencyFlag"))) && !useDtmf) {
                takeSelcallEmergency(nets);
                taken.emergency = true;
            }
            // Done for each selcall network, not just the first, because muting is kept per system
            // and not radio-wide.
            setSelcallMuting(nets);
        }
        // Also outside the first-network rule: each network passes its systems on to its own
        // channels.
        linkChannels(channels, nets, selcall, hasDtmf, dtmfId);
    }
    keepUnsupplied(defaults, held, taken, qel);
}

} // namespace mavek
