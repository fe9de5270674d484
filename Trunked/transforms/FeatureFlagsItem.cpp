// Item 30: ten bytes of option bits of the network: the kinds of call it
// allows, call queuing, FOACSU, pre-emphasis, behaviour on errors, display,
// SOS and scanning options, talker identity and a few further switches. Two
// bits belong to the radio-wide row: the encryption code display and the
// menu wrap.
#include "func/ValueMaps.h"
#include "nls/NLS.h"
#include "transforms/KeyMenuChannelItems.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"
#include "platform/Numbers.h"

#include <memory>

namespace ralun {

namespace {

using namespace app::codec;

QString tr(const char* english) { return NLSFmt(QString::fromLatin1(english)); }

bool from201() { return FormatVersionNumber() >= 201; }
bool from203() { return FormatVersionNumber() >= 203; }
bool firstNetwork() { return g_CurrentNetwork == 1; }

// The SOS bits are written only for a network that has an emergency call
// string.
bool hasEmergencyCallString()
{
    return !RecordsetOf(g_rsNonGridData).Field(QStringLiteral("EmergencyCallString")).toString().isEmpty();
}

const QString kOne = QStringLiteral("1");

QString get(const Store& s, const char* key) { return s.get(QString::fromLatin1(key)); }
void set(const Store& s, const char* key, const QString& value) { s.set(QString::fromLatin1(key), value); }

// What reading has stored in the network's row so far.
QString stored(const char* key) { return RecordsetOf(g_rsNonGridData).Field(QString::fromLatin1(key)).toString(); }

// Abbreviated dialling is off whatever its bit says while its limit is 0.
bool abbreviatedDiallingLimitSet() { return plat::TryTextToNumber(stored("AbbreviatedDiallingLimit")) != 0.0; }

// The group display needs the channel display; a pseudo air interface
// always has MAP27.
bool channelDisplayOn() { return stored("ChannelDisplay") == kOne; }
bool noPseudoAirInterface() { return stored("PseudoAirInterface") != kOne; }

const FieldTable& fields()
{
    static const FieldTable t = {
        // Byte 0 (bits 2-7 spare).
        {.byte = 0, .bit = 0, .key = "PseudoAirInterface", .kind = Kind::Check},
        {.byte = 0, .bit = 1, .key = "SoftError", .kind = Kind::CheckInverted},

        // Byte 1 (bits 1 and 7 spare).
        {.byte = 1, .bit = 0, .key = "JoinBusyGroup", .kind = Kind::Check},
        {.byte = 1, .bit = 2, .key = "CallTimerCountUp", .kind = Kind::Check},
        {.byte = 1, .bit = 3, .key = "NokiaTsChannelSupport", .kind = Kind::Check},
        {.byte = 1, .bit = 4, .key = "IgnoreTSCCallTimeLimit", .kind = Kind::Check},
        {.byte = 1, .bit = 5, .key = "FOACSU", .kind = Kind::CheckInverted},
        {.byte = 1, .bit = 6, .key = "PreEmphasis", .kind = Kind::Options, .options = {{0, "Other"}, {1, "French"}},
         .unmatched = Unmatched::Code, .unmatchedCode = 1},

        // Bytes 2 and 3: the kinds of call, each bit set when it is barred.
        {.byte = 2, .bit = 0, .key = "PABXCalls", .kind = Kind::CheckInverted},
        {.byte = 2, .bit = 1, .key = "InterfleetCalls", .kind = Kind::CheckInverted},
        {.byte = 2, .bit = 2, .key = "TechnicianCalls", .kind = Kind::CheckInverted},
        {.byte = 2, .bit = 3, .key = "InterfleetGroupCalls", .kind = Kind::CheckInverted},
        {.byte = 2, .bit = 4, .key = "DoNotDisturb", .kind = Kind::CheckInverted},
        {.byte = 2, .bit = 5, .key = "DivertOwnCalls", .kind = Kind::CheckInverted},
        {.byte = 2, .bit = 6, .key = "DivertThirdPartyCalls", .kind = Kind::CheckInverted},
        {.byte = 2, .bit = 7, .key = "StatusCalls", .kind = Kind::CheckInverted},
        {.byte = 3, .bit = 0, .key = "ALLICalls", .kind = Kind::CheckInverted},
        {.byte = 3, .bit = 1, .key = "NetworkOpServiceCalls", .kind = Kind::CheckInverted},
        {.byte = 3, .bit = 2, .key = "AbbreviatedDialling", .kind = Kind::CheckInverted,
         .readIf = abbreviatedDiallingLimitSet, .readElse = "0"},
        {.byte = 3, .bit = 3, .key = "PSTNCalls", .kind = Kind::CheckInverted},
        // With item 29's byte: "Full" 0 here, "Last" and "Unanswered" 1. Item
        // 29 has stored "Last" or "Unresolved"; the bit tells "Unanswered".
        {.byte = 3, .bit = 4, .key = "CallQueuing", .kind = Kind::Custom,
         .writeValue = [](const Store& s) { return get(s, "CallQueuing") == tr("Full") ? QString() : kOne; },
         .readValue =
             [](const QString& code, const Store& s) {
                 if (code == QLatin1String("0"))
                     set(s, "CallQueuing", tr("Full"));
                 else if (get(s, "CallQueuing") == tr("Unresolved"))
                     set(s, "CallQueuing", tr("Unanswered"));
             },
         .storeOnly = true},
        {.byte = 3, .bit = 5, .key = "MultipleRegistration", .kind = Kind::Options,
         .options = {{0, "Enabled"}, {1, "Disabled"}}, .unmatched = Unmatched::Code, .unmatchedCode = 1},

        // Byte 4 (bits 0, 1 and 6 spare).
        {.byte = 4, .bit = 2, .key = "CallbackFacility", .kind = Kind::Check},
        {.byte = 4, .bit = 3, .key = "ManualDTMFDialling", .kind = Kind::Check},
        {.byte = 4, .bit = 4, .bits = 2, .key = "HuntTypeOnExpNENR", .kind = Kind::Custom,
         .writeValue =
             [](const Store& s) { return QString::number(ReturnHuntTypeNumber(get(s, "HuntTypeOnExpNENR"))); },
         .readValue =
             [](const QString& code, const Store& s) {
                 set(s, "HuntTypeOnExpNENR", ReturnHuntTypeValue(static_cast<int16_t>(code.toInt())));
             },
         .storeOnly = true},
        {.byte = 4, .bit = 7, .key = "PTTShiftKey", .kind = Kind::Check},

        // Byte 5.
        {.byte = 5, .bit = 0, .key = "SiteSelect", .kind = Kind::Check},
        {.byte = 5, .bit = 1, .key = "ChannelDisplay", .kind = Kind::Check},
        {.byte = 5, .bit = 2, .key = "DynamicGroupInsert", .kind = Kind::Check},
        {.byte = 5, .bit = 3, .key = "StunRevive", .kind = Kind::Check},
        {.byte = 5, .bit = 4, .key = "SilentSOSCalls", .kind = Kind::Check, .writeIf = hasEmergencyCallString},
        {.byte = 5, .bit = 5, .key = "LoneWorkerCallType", .kind = Kind::Options, .writeIf = hasEmergencyCallString,
         .options = {{1, "SOS Call"}, {0, "Prime Emergency Number"}}},
        {.byte = 5, .bit = 6, .key = "ChannelDisplayGroup", .kind = Kind::Check, .readIf = channelDisplayOn,
         .readElse = "0"},
        // Radio-wide; every network's item sets it, the last network read
        // decides.
        {.byte = 5, .bit = 7, .key = "DisplayEncryptionCode", .kind = Kind::Check, .writeIf = from203,
         .readIf = from203},

        // Byte 6 (bits 3-7 spare). The phase texts are no translated words.
        {.byte = 6, .bit = 0, .key = "ReverseToneBurstPhaseShift", .kind = Kind::Custom, .readIf = from201,
         .readElse = "180",
         .writeValue =
             [](const Store& s) {
                 return get(s, "ReverseToneBurstPhaseShift") == QLatin1String("180") ? QString() : kOne;
             },
         .readValue =
             [](const QString& code, const Store& s) {
                 set(s, "ReverseToneBurstPhaseShift",
                     code == QLatin1String("0") ? QStringLiteral("180") : QStringLiteral("120"));
             },
         .storeOnly = true},
        {.byte = 6, .bit = 1, .bits = 2, .key = "TxInhibitOnBusy", .kind = Kind::Custom,
         .writeValue = [](const Store& s) { return QString::number(ReturnTxInhibitNumber(get(s, "TxInhibitOnBusy"))); },
         .readValue =
             [](const QString& code, const Store& s) {
                 set(s, "TxInhibitOnBusy", ReturnTXInhibitValue(static_cast<int16_t>(code.toInt())));
             },
         .storeOnly = true},

        // Byte 7 (bits 0, 1 and 3-7 spare). Radio-wide; the first network's
        // item sets it.
        {.byte = 7, .bit = 2, .key = "MenuWrap", .kind = Kind::Options, .readIf = firstNetwork,
         .options = {{1, "Wrap"}, {0, "Stop at end of list"}}},

        // Byte 8 (bits 1 and 7 spare).
        {.byte = 8, .bit = 0, .key = "UponError", .kind = Kind::Options, .options = {{1, "Reset"}, {0, "Indicate Error"}}},
        {.byte = 8, .bit = 2, .key = "DisplayID", .kind = Kind::Check},
        {.byte = 8, .bit = 3, .key = "MenuInitiatesCall", .kind = Kind::Check},
        {.byte = 8, .bit = 4, .key = "ReRegisterPowerUp", .kind = Kind::Check},
        {.byte = 8, .bit = 5, .key = "EnablePriorityScan", .kind = Kind::Check},
        {.byte = 8, .bit = 6, .key = "TalkerID", .kind = Kind::Check, .writeIf = from203, .readIf = from203,
         .readElse = "0"},

        // Byte 9 (bit 7 spare). The microphone and the worker detection are
        // set by reading only: the radio always gets the top microphone and
        // key-press detection.
        {.byte = 9, .bit = 0, .key = "DefaultMicrophone", .kind = Kind::Custom,
         .writeValue = [](const Store&) { return kOne; },
         .readValue = [](const QString&, const Store& s) { set(s, "DefaultMicrophone", tr("Top")); },
         .storeOnly = true},
        {.byte = 9, .bit = 1, .key = "AudioNoiseReduction", .kind = Kind::Check},
        {.byte = 9, .bit = 2, .key = "EnabledOnPowerOn", .kind = Kind::Check},
        {.byte = 9, .bit = 3, .key = "WorkerDetection", .kind = Kind::Options, .readOnly = true,
         .options = {{1, "Motion Sensor"}, {0, "Key Press"}}},
        {.byte = 9, .bit = 4, .key = "CallbackCancel", .kind = Kind::Check},
        {.byte = 9, .bit = 5, .key = "DeleteSDMCallInTheQueue", .kind = Kind::Check},
        {.byte = 9, .bit = 6, .key = "MAP27", .kind = Kind::Check, .readIf = noPseudoAirInterface, .readElse = "1"},
    };
    return t;
}

// The network's row, with the two radio-wide keys in the CommonData row.
Store optionStore()
{
    static const QStringList radioWide{QStringLiteral("DisplayEncryptionCode"), QStringLiteral("MenuWrap")};
    const Store network = NonGridStore();
    const Store common = CommonStore();
    // The network's row gathers; a radio-wide value is written in its turn,
    // after the network's values before it.
    const auto gathering = std::make_shared<bool>(false);
    Store s;
    s.get = [network, common](const QString& key) { return (radioWide.contains(key) ? common : network).get(key); };
    s.set = [network, common, gathering](const QString& key, const QString& value) {
        if (!radioWide.contains(key))
            return network.set(key, value);
        if (*gathering)
            network.gather(false);
        common.set(key, value);
        if (*gathering)
            network.gather(true);
    };
    s.gather = [network, gathering](bool on) {
        *gathering = on;
        network.gather(on);
    };
    return s;
}

} // namespace

bool TransformItem30(app::clsItem& item, bool ToItem)
{
    // Trapped in a debug run too.
    return TrunkedTransformAlwaysTrapped(
        "Item30 Transformation Function", [&] { WalkFields(item, ToItem, fields(), optionStore()); });
}

KV_REGISTER_TRUNKED_TRANSFORM(30, TransformItem30);

} // namespace ralun
