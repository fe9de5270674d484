// QEL items 5 to 9 and 11: the general options, the selcall options, the
// settings the user may change (item 7) and those in the radio's menu
// (item 8, every flag reversed), the default mode and the reserved item.
#include "qel/QelItems.h"

#include "Globals.h"
#include "common/Application.h"
#include "func/CommonFunc.h"
#include "func/HelpLocale.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "qel/QelFrame.h"
#include "nls/NLS.h"
#include "transforms/GeneralItems.h"
#include "transforms/Transforms.h"

namespace mavek {

namespace {

using namespace codec;
using qel::Between;
using qel::From;
using qel::NumberBetween;
using qel::NumberFrom;

bool bandA4() { return g_BandCode == QLatin1String("A4"); }
bool selcall() { return g_SelcallEnabled; }

// The features of the firmware of the versions "0307" to "0499", on the
// models that have it.
bool laterFirmware() { return qel::VersionBetween("0307", "0499") && qel::LaterModel(); }

// Versions "03" followed by 01 or more.
bool noiseReduction()
{
    return g_QELVersion.left(2) == QLatin1String("03") && app::SettingNumber(g_QELVersion.right(2)) >= 1;
}

// A bit the program has no feature for: set, or clear (whenClear), in the
// file, it names a feature the import lists as unsupported.
Field unsupported(int16_t byte, int16_t bit, const char* feature, bool whenClear = false)
{
    return {.byte = byte, .bit = bit, .kind = Kind::Custom, .readOnly = true,
            .readValue = [feature, whenClear](const QString& code, const Store&) {
                if ((code == QLatin1String("1")) != whenClear)
                    qel::AddUnsupported(feature);
            }};
}

// A one-bit flag set when the key's text is set and not "NONE" (a missing
// key is no value).
Field setUnlessNone(int16_t byte, int16_t bit, const char* key)
{
    const QString k = QString::fromLatin1(key);
    return {.byte = byte, .bit = bit, .key = key, .kind = Kind::Custom, .writeOnly = true,
            .writeValue = [k](const Store& s) {
                const QString v = s.get(k);
                return v == QLatin1String("X") || IsNone(v) ? QString() : QStringLiteral("1");
            }};
}

Field check(int16_t byte, int16_t bit, const char* key) { return {.byte = byte, .bit = bit, .key = key, .kind = Kind::Check}; }

const FieldTable& item5()
{
    static const FieldTable t = {
        // Byte 0: DTMF.
        check(0, 0, "chkManualDTMFDialling"),
        check(0, 1, "chkDTMFModeANITx"),
        check(0, 2, "chkPTTShiftKey"),
        check(0, 3, "chkDTMFRedialTx"),
        check(0, 4, "chkDTMFLeadingANI"),
        check(0, 5, "chkDTMFTrailingANI"),
        setUnlessNone(0, 6, "txtDTMFEmergencySequence"),
        {.byte = 0, .bit = 7, .key = "cboLWCallType", .kind = Kind::Options, .options = {{1, "DTMF"}, {0, "Selcall"}}},
        // Byte 1: monitor and radio-message language.
        unsupported(1, 0, "[Mon] Short Press"),
        unsupported(1, 1, "[Mon] Long Press"),
        {.byte = 1, .bit = 2, .key = "cboMonFuncDisables", .kind = Kind::Options,
         .options = {{1, "All Mutes"}, {0, "Call Mutes"}}},
        {.byte = 1, .bit = 4, .key = "cboMonStateAtPowerUp", .kind = Kind::Options,
         .options = {{1, "Active"}, {0, "Inactive"}}},
        // English is written as 1 (also for a text that names no language the
        // file knows); 0 and 3 are read as English too, 5 to 7 are repaired.
        {.byte = 1, .bit = 5, .bits = 3, .key = "cboRadioMessageLanguage", .kind = Kind::Options,
         .readIf = [] { return !g_LoadingDefaultData; },
         .options = {{1, "English"}, {2, "French"}, {4, "Spanish"}, {0, "English"}, {3, "English"}},
         .unmatched = Unmatched::Code, .unmatchedCode = 1, .label = "Radio Message Language",
         .replacement = "English", .logReplacement = "1 (English)"},
        // The default data takes the language of the user interface.
        {.byte = 1, .bit = 5, .bits = 3, .key = "cboRadioMessageLanguage", .kind = Kind::Custom,
         .readIf = [] { return g_LoadingDefaultData; }, .readOnly = true,
         .readValue = [](const QString&, const Store& s) { s.set(QStringLiteral("cboRadioMessageLanguage"), ConvertAppLang()); }},
        // Byte 2 (bits 0 and 1 unused).
        {.byte = 2, .bit = 2, .key = "chkFastCTCSSDecodeOverride", .kind = Kind::Custom, .readOnly = true,
         .readValue =
             [](const QString& code, const Store& s) {
                 if (code == QLatin1String("1"))
                     qel::AddUnsupported("Fast CTCSS Decode Override");
                 s.set(QStringLiteral("chkFastCTCSSDecodeOverride"),
                       qel::VersionNumber() < 305 ? QStringLiteral("0") : code);
             }},
        check(2, 3, "chkPTTReleaseVoting"),
        {.byte = 2, .bit = 4, .key = "cboListOperation", .kind = Kind::Options,
         .options = {{1, "Wrap Around"}, {0, "Stop at End of List"}}},
        check(2, 5, "chkChannelEntryLock"),
        // Item 3 carries the PIN itself, which the import does not take: a
        // radio that had one is named among what the import could not set.
        setUnlessNone(2, 6, "txtUserSecurityPIN"),
        unsupported(2, 6, "User Security PIN"),
        check(2, 7, "chkManDwnAccCon"),
        // Byte 3.
        check(3, 0, "chkRepeaterTalkAround"),
        {.byte = 3, .bit = 1, .key = "chkBacklightActivatedWhenMuteOpened", .kind = Kind::CheckInverted,
         .writeIf = laterFirmware, .readIf = laterFirmware, .readElse = "1"},
        // A text that is none of the options is written as a number, which
        // the item refuses.
        {.byte = 3, .bit = 2, .bits = 2, .key = "cboTxInhibit", .kind = Kind::Options,
         .options = {{0, "NONE"}, {2, "Busy"}, {3, "Mute"}}, .unmatched = Unmatched::Raw, .label = "Tx Inhibit",
         .replacement = "NONE"},
        {.byte = 3, .bit = 4, .key = "cboUponErrorEvent", .kind = Kind::Options,
         .options = {{1, "Reset"}, {0, "Indicate Error"}}},
        {.byte = 3, .bit = 5, .key = "chkDataOptions", .kind = Kind::Value},
        {.byte = 3, .bit = 6, .key = "chkSDMOption", .kind = Kind::Value},
        // The emergency indicator of the whole radio, both ways.
        {.byte = 3, .bit = 7, .key = "chkGlobalEmergencyIndicator", .kind = Kind::Value},
        // Byte 4: sub-audible signalling and audio.
        {.byte = 4, .bit = 0, .key = "cboTxDCSPolarity", .kind = Kind::Options,
         .options = {{1, "Inverted"}, {0, "Normal"}}},
        RxDCSPolarity(true),
        RxDCSPolarity(false),
        {.byte = 4, .bit = 2, .key = "cboRxFilter", .kind = Kind::Options, .options = {{1, "All"}, {0, "CTCSS/DCS"}}},
        // The default bottom microphone: always, in the radios.
        {.byte = 4, .bit = 3, .kind = Kind::Custom, .writeValue = [](const Store&) { return QStringLiteral("1"); },
         .readValue = [](const QString& code, const Store&) {
             if (code == QLatin1String("0"))
                 qel::AddUnsupported("Default Bottom Microphone");
         }},
        {.byte = 4, .bit = 4, .key = "cboAutoQuietTimerCountdown", .kind = Kind::Options, .writeIf = From("0205"),
         .readIf = NumberFrom(205), .readElse = "Continuous", .options = {{1, "Reset"}, {0, "Continuous"}}},
        {.byte = 4, .bit = 5, .kind = Kind::Custom, .writeOnly = true,
         .writeValue =
             [](const Store&) {
                 const int low = g_QELRadioVersionLow;
                 return (low & 8) != 8 && (low & 5) != 5 && !bandA4() ? QStringLiteral("1") : QString();
             }},
        {.byte = 4, .bit = 6, .key = "chkTRMRxGate", .kind = Kind::Check, .writeIf = NumberFrom(500),
         .readIf = NumberFrom(500), .readElse = "0"},
        {.byte = 4, .bit = 7, .key = "chkAudioNoiseReduction", .kind = Kind::Value, .writeIf = noiseReduction,
         .readIf = noiseReduction, .readElse = "0"},
    };
    return t;
}

// A selcall option: written while selcall is enabled (and the gate holds),
// read from the version given on ("0" before it).
Field selcallFlag(int16_t byte, int16_t bit, const char* key, const char* fromVersion = nullptr,
                  bool always = false)
{
    Field f{.byte = byte, .bit = bit, .key = key, .kind = Kind::Value};
    if (!always)
        f.writeIf = selcall;
    if (fromVersion) {
        f.readIf = From(fromVersion);
        f.readElse = "0";
    }
    return f;
}

const FieldTable& item6()
{
    static const FieldTable t = {
        // Byte 0.
        SelcallEnabledFlag(),
        selcallFlag(0, 1, "chkGroupDailling"),
        selcallFlag(0, 2, "chkMonWithCallSetup"),
        selcallFlag(0, 3, "chkRxCallSubSequenceDecoding"),
        selcallFlag(0, 4, "chkThirdToneMonitorReset"),
        selcallFlag(0, 5, "chkAppendedCToneMonitorReset"),
        {.byte = 0, .bit = 6, .key = "chkMonitorWithCallReceived", .kind = Kind::Value,
         .writeIf = [] { return selcall() && qel::VersionFrom("0205"); }, .readIf = From("0205"), .readElse = "0"},
        {.byte = 0, .bit = 7, .key = "chkSelcallSideTones", .kind = Kind::Value,
         .writeIf = [] { return selcall() && qel::VersionFrom("0205"); }, .readIf = From("0205"), .readElse = "0"},
        // Byte 1.
        selcallFlag(1, 0, "chkCalledUnitStatusDisplay"),
        selcallFlag(1, 1, "chkAutoCallerID"),
        selcallFlag(1, 2, "chkReceivedCallQueing"),
        selcallFlag(1, 3, "chkCallDiversion"),
        selcallFlag(1, 4, "chkDeferredCalling"),
        selcallFlag(1, 5, "chkEmergencyIndicator", "0205"),
        selcallFlag(1, 6, "chkDoubleKeypressActivation", "0205"),
        selcallFlag(1, 7, "chkSelcallEmergencyANI", "0206"),
        // Byte 2 unused. Byte 3.
        selcallFlag(3, 0, "chkANIDecoding"),
        {.byte = 3, .bit = 1, .bits = 4, .key = "cboLeadingANI", .kind = Kind::Custom, .writeIf = selcall,
         .writeValue = LeadingANICode, .readValue = StoreLeadingANI},
        selcallFlag(3, 2, "chkRandomANI"),
        selcallFlag(3, 3, "chkTrailingANI"),
        {.byte = 3, .bit = 5, .key = "chkProceedToTalkTone", .kind = Kind::Value,
         .writeIf = [] { return selcall() && laterFirmware(); }, .readIf = laterFirmware, .readElse = "0"},
        // Byte 4 (bit 1 unused).
        selcallFlag(4, 0, "chkToneBlanking"),
        selcallFlag(4, 2, "chkForcedAudioMute", nullptr, true),
        selcallFlag(4, 3, "chkRMRAlertDisable"),
        selcallFlag(4, 4, "chkRMRAcknowledge"),
        selcallFlag(4, 5, "chkRMRCallClear"),
        {.byte = 4, .bit = 6, .key = "cboEmergencyCallOut", .kind = Kind::Options,
         .options = {{1, "Repeat Until Acknowledged"}, {0, "Single Call-out Only"}}, .unmatched = Unmatched::Raw,
         .unmatchedMessage = "Invalid data. %0:s", .unmatchedArgument = "[Item6 To File]"},
        selcallFlag(4, 7, "chkAutoRadioReset", "0205", true),
        // Byte 5 (bits 1, 3, 4, 6 and 7 unused).
        selcallFlag(5, 0, "chkSeq1AutoAck", nullptr, true),
        selcallFlag(5, 2, "chkSeq2AutoAck", nullptr, true),
        selcallFlag(5, 5, "chkPCDAutoAck", nullptr, true),
    };
    return t;
}

// A box of the user-selectable page that may be greyed ("2": not written).
Field greyable(int16_t byte, int16_t bit, const char* key)
{
    return {.byte = byte, .bit = bit, .key = key, .kind = Kind::Value, .notWritten = "2"};
}

const FieldTable& item7()
{
    static const FieldTable t = {
        greyable(0, 0, "chkUSPKeypressConfidenceTonesIS"),
        greyable(0, 1, "chkUSPAudibleIndicatorsIS"),
        {.byte = 0, .bit = 2, .key = "cboUSPAudibleIndicatorsLevelIS", .kind = Kind::Options,
         .options = {{1, "High"}, {0, "Low"}}},
        {.byte = 0, .bit = 3, .key = "chkDTMFDiallingType", .kind = Kind::Value},
        greyable(1, 0, "chkUSPEconModeControlIS"),
        greyable(1, 3, "chkNightOperationBacklightingIS"),
        greyable(1, 4, "chkLowPowerTransmitControlIS"),
        {.byte = 1, .bit = 5, .key = "chkRoamsweepIS", .kind = Kind::Value, .writeIf = NumberBetween(301, 499),
         .readIf = NumberBetween(301, 499), .readElse = "0"},
        {.byte = 1, .bit = 7, .key = "chkUSPRSSIIndicatorIS", .kind = Kind::Value, .readIf = From("0203"),
         .notWritten = "2", .missingAs = "0"},
    };
    return t;
}

// A box of item 8: its bit is set when the box is clear (a missing box
// counts as set).
Field reversed(int16_t byte, int16_t bit, const char* key, const char* fromVersion = nullptr)
{
    const QString k = QString::fromLatin1(key);
    Field f{.byte = byte, .bit = bit, .key = key, .kind = Kind::Custom, .missingAs = "1",
            .writeValue = [k](const Store& s) { return ReverseBit(s.get(k)); },
            .readValue = [k](const QString& code, const Store& s) { s.set(k, ReverseBit(code)); }};
    if (fromVersion)
        f.readIf = From(fromVersion);
    return f;
}

// Bits the radio reads as set.
Field fixed(int16_t byte, int16_t bit)
{
    return {.byte = byte, .bit = bit, .kind = Kind::Custom, .writeOnly = true,
            .writeValue = [](const Store&) { return QStringLiteral("1"); }};
}

plat::dao::Recordset& open(Recordset& rs)
{
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *rs;
}

// Set when no scan group is the user's.
QString noUserScanGroup(const Store&)
{
    const auto groups = open(g_rsScanGroup).Clone();
    return groups->FindFirst(QStringLiteral("ScanGroupUser"), QStringLiteral("1")) ? QString() : QStringLiteral("1");
}

// Set when there are no channel signalling presets.
QString noSignallingPresets(const Store&)
{
    return open(g_rsChanSigPresets).RecordCount() <= 0 ? QStringLiteral("1") : QString();
}

const FieldTable& item8()
{
    static const FieldTable t = {
        reversed(0, 0, "chkUSPKeypressConfidenceTonesIM"),
        reversed(0, 1, "chkUSPAudibleIndicatorsIM"),
        reversed(0, 2, "chkUSPAudibleIndicatorsLevelIM"),
        reversed(0, 3, "chkUSPDTMFDiallingTypeIM"),
        reversed(0, 4, "chkUSPSquelchSettingsControlIM"),
        fixed(0, 5),
        fixed(0, 6),
        fixed(0, 7),
        reversed(1, 0, "chkUSPEconModeControlIM"),
        fixed(1, 1),
        fixed(1, 2),
        reversed(1, 3, "chkNightOperationBacklightingIM"),
        reversed(1, 4, "chkLowPowerTransmitControlIM"),
        fixed(1, 5),
        fixed(1, 6),
        reversed(1, 7, "chkUSPRSSIIndicatorIM", "0203"),
        reversed(2, 0, "chkReceivedCallQueing"),
        fixed(2, 1),
        {.byte = 2, .bit = 2, .kind = Kind::Custom, .writeOnly = true, .writeValue = noUserScanGroup},
        {.byte = 2, .bit = 3, .kind = Kind::Custom, .writeOnly = true, .writeValue = noSignallingPresets},
        reversed(2, 4, "chkHandsetModeSwitchIM"),
        reversed(2, 5, "chkKeypadLockControlIM"),
        reversed(2, 6, "chkContrastAdjustmentIM", "0204"),
    };
    return t;
}

bool model16() { return g_RadioModel == 16; }

// The default mode: selcall and DTMF only on the KV4720.
Field defaultMode(bool kv4720)
{
    Field f{.byte = 0, .bits = 8, .key = "cboDefaultMode", .kind = Kind::Options,
            .options = {{0, "NONE"}, {1, "Channel"}, {2, "Selcall"}, {3, "DTMF"}, {4, "Status"}, {5, "Address Book"},
                        {6, "Menu"}},
            .unmatchedMessage = "Invalid default mode. %0:s", .unmatchedArgument = "[Item9 To File]",
            .label = "DefaultMode", .replacement = "Channel", .logReplacement = "Channel"};
    if (kv4720) {
        f.readIf = model16;
    } else {
        f.readIf = [] { return !model16(); };
        f.readOnly = true;
        f.options = {{0, "NONE"}, {1, "Channel"}, {4, "Status"}, {5, "Address Book"}, {6, "Menu"}};
    }
    return f;
}

const FieldTable& item9()
{
    static const FieldTable t = {
        defaultMode(true),
        defaultMode(false),
        {.byte = 1, .bits = 8, .key = "cboChannelSelector", .kind = Kind::Options, .writeIf = NumberBetween(302, 499),
         .readIf = NumberBetween(302, 499), .readElse = "Normal",
         .options = {{0, "Normal"}, {1, "Disabled"}, {2, "Reassign"}, {3, "Zones - Channel Selection"},
                     {4, "Zones - Zone Selection"}},
         .unmatched = Unmatched::Code, .unmatchedCode = 0, .replacement = "Normal"},
    };
    return t;
}

bool walk(int number, app::clsItem& item, bool bToItem, const FieldTable& fields)
{
    return qel::RunQelTransform(number, [&] { WalkFields(item, bToItem, fields, StaticData()); });
}

} // namespace

bool TransformQELItem5(app::clsItem& item, bool bToItem) { return walk(5, item, bToItem, item5()); }
bool TransformQELItem6(app::clsItem& item, bool bToItem) { return walk(6, item, bToItem, item6()); }
bool TransformQELItem7(app::clsItem& item, bool bToItem) { return walk(7, item, bToItem, item7()); }
bool TransformQELItem8(app::clsItem& item, bool bToItem) { return walk(8, item, bToItem, item8()); }
bool TransformQELItem9(app::clsItem& item, bool bToItem) { return walk(9, item, bToItem, item9()); }

// Reserved: written as zeros, nothing read.
bool TransformQELItem11(app::clsItem&, bool) { return true; }

KV_REGISTER_QEL_TRANSFORM(5, TransformQELItem5);
KV_REGISTER_QEL_TRANSFORM(6, TransformQELItem6);
KV_REGISTER_QEL_TRANSFORM(7, TransformQELItem7);
KV_REGISTER_QEL_TRANSFORM(8, TransformQELItem8);
KV_REGISTER_QEL_TRANSFORM(9, TransformQELItem9);
KV_REGISTER_QEL_TRANSFORM(11, TransformQELItem11);

} // namespace mavek
