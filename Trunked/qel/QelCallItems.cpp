// QEL items 28 to 30 of the current network: the tone set, ring patterns
// and alert durations (by the QEL version: the tone set alone before 0209,
// the out-of-service indicator and service-loss duration from 0211), the
// call-queuing byte and the feature and call-option flags.
//
// The call-queuing choice lies in two places: item 29 tells "Last" from
// the others, bit 4 of item 30's byte 3 "Full" from the others. Each item
// stores what it can tell alone; what the two read together is stored once
// the network's items are all read, whatever their order.
#include "qel/QelItems.h"

#include "Globals.h"
#include "transforms/QelKit.h"

#include "func/ValueMaps.h"
#include "nls/NLS.h"
#include "transforms/CallPatternItems.h"
#include "transforms/Transforms.h"
#include "platform/Numbers.h"

#include <optional>

namespace ralun {

namespace {

using namespace app::codec;

QString tr(const char* english) { return NLSFmt(QString::fromLatin1(english)); }
QString get(const Store& s, const char* key) { return s.get(QString::fromLatin1(key)); }
void set(const Store& s, const char* key, const QString& value) { s.set(QString::fromLatin1(key), value); }

std::function<bool()> from(int version)
{
    return [version] { return QelVersionNumber() >= version; };
}

// --- Item 28 ------------------------------------------------------------------

const FieldTable& patternFields()
{
    static const FieldTable t = [] {
        FieldTable f = CallPatternFields();
        // The tone set in every version; then the fields of 0209 and the
        // two of 0211.
        for (size_t k = 1; k < f.size(); ++k) {
            const int gate = k + 2 >= f.size() ? 211 : 209;
            f[k].writeIf = from(gate);
            f[k].readIf = from(gate);
        }
        return f;
    }();
    return t;
}

// --- Item 29 and the call-queuing choice ---------------------------------------

// Item 29's part, "Last" or another choice, and item 30's, "Full" or
// another (program state: Globals.h).

const FieldTable& callQueuingByte()
{
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "CallQueuing", .kind = Kind::Custom,
         .writeValue = [](const Store& s) {
             if (get(s, "CallQueuing") == tr("Last"))
                 return QStringLiteral("1");
             return QelVersionNumber() < 205 ? QStringLiteral("20") : QStringLiteral("15");
         },
         .readValue = [](const QString& code, const Store& s) {
             const bool last = code == QLatin1String("1");
             g_QelCallQueuingLast = last;
             set(s, "CallQueuing", last ? tr("Last") : tr("Unresolved"));
         }},
    };
    return t;
}

// --- Item 30 ------------------------------------------------------------------

bool hasEmergencyCallString() { return !get(NonGridStore(), "EmergencyCallString").isEmpty(); }
bool firstNetwork() { return g_CurrentNetwork == 1; }

// Abbreviated dialling is off whatever its bit says while its limit is 0.
bool abbreviatedDiallingLimitSet()
{
    return plat::TryTextToNumber(get(NonGridStore(), "AbbreviatedDiallingLimit")) != 0.0;
}

// An option the radio lacks, noted for the network when its bit reads
// `when`; written as `written` (from the version given).
Field unsupported(int32_t byte, int16_t bit, const char* feature, int when, std::function<bool()> writeIf = {},
                  const char* written = "1")
{
    return {.byte = byte, .bit = bit, .kind = Kind::Custom, .writeIf = writeIf,
            .writeValue = [written](const Store&) { return QString::fromLatin1(written); },
            .readValue = [feature, when](const QString& code, const Store&) {
                if (code.toInt() == when)
                    g_QELUnsupported += tr("Network ") + QString::number(g_CurrentNetwork) +
                                        tr(feature) + QStringLiteral("**");
            }};
}

Field plain(int32_t byte, int16_t bit, const char* key, int gate = 0, bool falseBelow = true)
{
    Field f{.byte = byte, .bit = bit, .key = key, .kind = Kind::Flag};
    if (gate > 0) {
        f.writeIf = from(gate);
        f.readIf = from(gate);
        f.readElse = falseBelow ? "0" : nullptr;
    }
    return f;
}

Field inverted(int32_t byte, int16_t bit, const char* key)
{
    return {.byte = byte, .bit = bit, .key = key, .kind = Kind::CheckInverted};
}

Field choice(int32_t byte, int16_t bit, const char* key, const char* one, const char* zero)
{
    return {.byte = byte, .bit = bit, .key = key, .kind = Kind::Options, .options = {{1, one}, {0, zero}}};
}

const FieldTable& optionFields()
{
    static const FieldTable t = [] {
        FieldTable f = {
            unsupported(0, 0, " - Trunking Monitor", 0),
            inverted(0, 1, "SoftError"),
            unsupported(0, 2, " - Codeword Monitor", 0, from(105)),
            unsupported(0, 3, " - DSP Action Monitor", 0, from(105)),
            unsupported(0, 4, " - DAC Monitor", 0, from(105)),
            unsupported(0, 5, " - Signal Strength Monitor", 0, from(105)),
            unsupported(0, 6, " - Control Channel/Hunting Type Monitor", 0, from(105)),
            unsupported(0, 7, " - Error Rates and Sampling Monitor", 0, from(105)),

            plain(1, 0, "JoinBusyGroup", 106),
            unsupported(1, 1, " - Direct Dispatcher Calls", 1, {}, "0"),
            plain(1, 2, "CallTimerCountUp"),
            plain(1, 3, "NokiaTsChannelSupport"),
            plain(1, 4, "IgnoreTSCCallTimeLimit"),
            inverted(1, 5, "FOACSU"),
            {.byte = 1, .bit = 6, .key = "PreEmphasis", .kind = Kind::Options, .options = {{0, "Other"}, {1, "French"}},
             .unmatched = Unmatched::Code, .unmatchedCode = 1},

            inverted(2, 0, "PABXCalls"),
            inverted(2, 1, "InterfleetCalls"),
            inverted(2, 2, "TechnicianCalls"),
            inverted(2, 3, "InterfleetGroupCalls"),
            inverted(2, 4, "DoNotDisturb"),
            inverted(2, 5, "DivertOwnCalls"),
            inverted(2, 6, "DivertThirdPartyCalls"),
            inverted(2, 7, "StatusCalls"),
            inverted(3, 0, "ALLICalls"),
            inverted(3, 1, "NetworkOpServiceCalls"),
            {.byte = 3, .bit = 2, .key = "AbbreviatedDialling", .kind = Kind::CheckInverted,
             .readIf = abbreviatedDiallingLimitSet, .readElse = "0"},
            inverted(3, 3, "PSTNCalls"),
            {.byte = 3, .bit = 4, .key = "CallQueuing", .kind = Kind::Custom,
             .writeValue = [](const Store& s) { return get(s, "CallQueuing") == tr("Full") ? QString() : QStringLiteral("1"); },
             .readValue =
                 [](const QString& code, const Store& s) {
                     const bool full = code == QLatin1String("0");
                     g_QelCallQueuingFull = full;
                     if (full)
                         set(s, "CallQueuing", tr("Full"));
                     else if (get(s, "CallQueuing") == tr("Unresolved"))
                         set(s, "CallQueuing", tr("Unanswered"));
                 }},
            {.byte = 3, .bit = 5, .key = "MultipleRegistration", .kind = Kind::Options, .writeIf = from(103),
             .readIf = from(103), .options = {{0, "Enabled"}, {1, "Disabled"}}, .unmatched = Unmatched::Code,
             .unmatchedCode = 1},

            plain(4, 2, "CallbackFacility"),
            plain(4, 3, "ManualDTMFDialling"),
            {.byte = 4, .bit = 4, .bits = 2, .key = "HuntTypeOnExpNENR", .kind = Kind::Custom, .emptyFails = true,
             .writeValue = [](const Store& s) { return QString::number(ReturnHuntTypeNumber(get(s, "HuntTypeOnExpNENR"))); },
             .readValue =
                 [](const QString& code, const Store& s) {
                     set(s, "HuntTypeOnExpNENR", ReturnHuntTypeValue(static_cast<int16_t>(code.toInt())));
                 }},
            plain(4, 7, "PTTShiftKey"),

            plain(5, 0, "SiteSelect"),
            plain(5, 1, "ChannelDisplay"),
            plain(5, 2, "DynamicGroupInsert", 104),
            plain(5, 3, "StunRevive", 104),
            {.byte = 5, .bit = 4, .key = "SilentSOSCalls", .kind = Kind::Flag,
             .writeIf = [] { return QelVersionNumber() >= 206 && hasEmergencyCallString(); },
             .readIf = from(206), .readElse = "0"},
            {.byte = 5, .bit = 5, .key = "LoneWorkerCallType", .kind = Kind::Options,
             .writeIf = [] { return QelVersionNumber() >= 206 && hasEmergencyCallString(); },
             .options = {{1, "SOS Call"}, {0, "Prime Emergency Number"}}},

            {.byte = 6, .bit = 1, .bits = 2, .key = "TxInhibitOnBusy", .kind = Kind::Custom, .emptyFails = true,
             .writeValue = [](const Store& s) { return QString::number(ReturnTxInhibitNumber(get(s, "TxInhibitOnBusy"))); },
             .readValue =
                 [](const QString& code, const Store& s) {
                     set(s, "TxInhibitOnBusy", ReturnTXInhibitValue(static_cast<int16_t>(code.toInt())));
                 }},

            // Radio-wide: the first network's item sets it.
            {.byte = 7, .bit = 2, .key = "MenuWrap", .kind = Kind::Options, .writeIf = from(200), .readIf = firstNetwork,
             .options = {{1, "Wrap"}, {0, "Stop at end of list"}}},

            choice(8, 0, "UponError", "Reset", "Indicate Error"),
            plain(8, 2, "DisplayID", 202),
            plain(8, 3, "MenuInitiatesCall", 203),
            plain(8, 4, "ReRegisterPowerUp", 206),
            plain(8, 5, "EnablePriorityScan", 208, false),

            // The radio always takes the top microphone; its bit follows the
            // database version.
            {.byte = 9, .bit = 0, .key = "DefaultMicrophone", .kind = Kind::Custom,
             .writeValue =
                 [](const Store& s) {
                     const bool top = QelVersionNumber() >= 106 && (g_DatabaseVersionLow & 4) != 0 &&
                                      get(s, "DefaultMicrophone") == tr("Top");
                     return top ? QStringLiteral("1") : QString();
                 },
             .readValue =
                 [](const QString& code, const Store& s) {
                     set(s, "DefaultMicrophone", tr("Top"));
                     if (code == QLatin1String("0"))
                         g_QELUnsupported += tr("Default Bottom Microphone") + QStringLiteral("**");
                 }},
            plain(9, 1, "AudioNoiseReduction", 205),
            plain(9, 2, "EnabledOnPowerOn", 207),
            {.byte = 9, .bit = 3, .key = "WorkerDetection", .kind = Kind::Options, .readIf = from(207),
             .readElse = "Key Press", .readOnly = true, .options = {{1, "Motion Sensor"}, {0, "Key Press"}}},
            plain(9, 4, "CallbackCancel", 207),
            plain(9, 5, "DeleteSDMCallInTheQueue", 207),
        };
        return f;
    }();
    return t;
}

Store optionStore()
{
    const Store network = NonGridStore();
    const Store common = CommonStore();
    return {[network, common](const QString& key) {
                return (key == QLatin1String("MenuWrap") ? common : network).get(key);
            },
            [network, common](const QString& key, const QString& value) {
                (key == QLatin1String("MenuWrap") ? common : network).set(key, value);
            }};
}

void setDatabaseVersionBytes()
{
    bool high = false;
    bool low = false;
    g_DatabaseVersionHigh = g_DatabaseVersion.left(2).toInt(&high, 10);
    g_DatabaseVersionLow = g_DatabaseVersion.right(2).toInt(&low, 16);
    if (!high || !low)
        plat::Raise(plat::ErrNo::TypeMismatch);
}

} // namespace

void StartQelCallQueuing()
{
    g_QelCallQueuingLast.reset();
    g_QelCallQueuingFull.reset();
}

void ResolveQelCallQueuing()
{
    const std::optional<bool> last = std::exchange(g_QelCallQueuingLast, std::nullopt);
    const std::optional<bool> full = std::exchange(g_QelCallQueuingFull, std::nullopt);
    if (!last && !full)
        return;
    // Without item 30 a choice other than "Last" is taken as "Full", the
    // column's default.
    const char* choice = "Full";
    if (full == false)
        choice = last == true ? "Last" : "Unanswered";
    else if (!full && last == true)
        choice = "Last";
    NonGridStore().set(QStringLiteral("CallQueuing"), tr(choice));
}

bool QELItem28(app::clsItem& item, bool toItem)
{
    return TrunkedTransform("QELItem28 Transformation Function",
                            [&] { WalkFields(item, toItem, patternFields(), NonGridStore()); });
}

bool QELItem29(app::clsItem& item, bool toItem)
{
    return TrunkedTransformAlwaysTrapped("QELItem29 Transformation Function",
                                         [&] { WalkFields(item, toItem, callQueuingByte(), NonGridStore()); });
}

bool QELItem30(app::clsItem& item, bool toItem)
{
    return TrunkedTransformAlwaysTrapped("QELItem30 Transformation Function", [&] {
        if (toItem) {
            setDatabaseVersionBytes();
        } else {
            NonGridStore().set(QStringLiteral("PseudoAirInterface"), QStringLiteral("0"));
        }
        WalkFields(item, toItem, optionFields(), optionStore());
    });
}

KV_REGISTER_QEL_TRANSFORM(28, QELItem28);
KV_REGISTER_QEL_TRANSFORM(29, QELItem29);
KV_REGISTER_QEL_TRANSFORM(30, QELItem30);

} // namespace ralun
