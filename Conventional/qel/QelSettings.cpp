// QEL items 12 to 15 and 20: the timers, the function keys, the data
// parameters, the RST offset and the power-up message.
#include "qel/QelItems.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "qel/QelFrame.h"
#include "nls/NLS.h"
#include "transforms/GeneralItems.h"
#include "transforms/Transforms.h"
#include "validation/FunctionKeyNames.h"
#include "validation/Validators.h"

#include <cstring>

namespace mavek {

namespace {

using namespace codec;
using qel::From;

// The conditions here are functions, not values, because the static tables store them: the global
// is looked at when a field asks, not when the table is first built.
bool selcall() { return g_SelcallEnabled; }
// Has an upper version limit, so files from "0500" on hold no subaudible lead-out delay for any
// model. lateTimers below has no such limit.
bool laterFirmware() { return qel::VersionBetween("0307", "0499") && qel::LaterModel(); }
// Gates reading only. A file older than "0302", or one for another model, gives the readElse
// values of the three timers that use this, such as 30 for the lone worker timers.
bool lateTimers() { return qel::VersionFrom("0302") && qel::LaterModel(); }

// Fetched through NLSFmt at each call, so callers get the text as NLSFmt gives it at that moment.
// Call it when a value is set rather than keeping the result in a static table.
QString none() { return NLSFmt(QStringLiteral("NONE")); }

// --- Item 12: the timers, one byte each in a unit of its own ---------------------

constexpr Kind T = Kind::Scaled;

// Built once and shared by every walk of the item. That works because no byte position here
// depends on the version; what does depend on it sits in the writeIf and readIf functions.
const FieldTable& item12()
{
    // The factor is the unit of the byte: a key-up delay of 500 with factor 10 travels as 50, a
    // group hold time of 500 with factor 100 as 5. Two bytes are named twice on purpose. Byte 3
    // belongs to the backlighting timer, and the handset entry only borrows it to have something
    // to read. Byte 29 is split into a write-only and a read-only entry, because a single scaled
    // field would take the file's value on import. Keep the factor in step with the replacement,
    // which is in the units of the stored text, not of the byte.
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "txtTransmitTimerDuration", .kind = T, .factor = 1,
         .validator = ValidateTransmitTimerDuration, .label = "Transmit Timer Duration", .replacement = "60"},
        {.byte = 1, .bits = 8, .key = "txtTransmitLockoutDuration", .kind = T, .factor = 1,
         .validator = ValidateTransmitLockoutDuration, .label = "Transmit Lockout Duration", .replacement = "60"},
        // Only the models with channel reversion.
        {.byte = 2, .bits = 8, .key = "txtChannelReversionTimer", .kind = T,
         .writeIf = [] { return qel::ModelIn({2, 5, 12, 13, 15, 16}); }, .factor = 1,
         .validator = ValidateChannelReversionTimer, .label = "Channel Reversion Timer", .replacement = "0"},
        {.byte = 3, .bits = 8, .key = "txtBacklightingTimer", .kind = T, .factor = 1,
         .validator = ValidateBacklightingTimer, .label = "Backlighting Timer", .replacement = "5"},
        // The file has no handset inactivity timer.
        {.byte = 3, .bits = 8, .key = "txtHMSHandsetInactivityTimer", .kind = Kind::Custom, .readOnly = true,
         .readValue = [](const QString&, const Store& s) { s.set(QStringLiteral("txtHMSHandsetInactivityTimer"), QStringLiteral("0")); }},
        {.byte = 5, .bits = 8, .key = "txtAutoQuietTimer", .kind = T, .factor = 1,
         .validator = ValidateAutoQuietTimer, .label = "Auto Quiet Timer", .replacement = "0"},
        // A text that is none of the three is written as a number.
        {.byte = 10, .bits = 8, .key = "cboEconomyDutyCycle", .kind = Kind::Options,
         .options = {{1, "Low"}, {2, "Medium"}, {3, "High"}}, .unmatched = Unmatched::Raw,
         .unmatchedMessage = "Invalid data. %0:s", .unmatchedArgument = "[Item12 To File]",
         .label = "Economy Duty Cycle", .replacement = "Low", .logReplacement = "Low"},
        {.byte = 11, .bits = 8, .key = "txtEconomyDutyTimer", .kind = T, .factor = 1,
         .validator = ValidateEconomyDutyTimer, .label = "Economy Duty Timer", .replacement = "0"},
        {.byte = 14, .bits = 8, .key = "txtTransmitKeyUpDelay", .kind = T, .factor = 10,
         .validator = ValidateTransmitKeyUpDelay, .label = "Transmit Key Up Delay", .replacement = "500"},
        {.byte = 15, .bits = 8, .key = "txtInterdigitHoldTime", .kind = T, .factor = 10,
         .validator = ValidateInterdigitHoldTime, .label = "Interdigit Hold Time", .replacement = "1000"},
        {.byte = 16, .bits = 8, .key = "txtMinToneDuration1", .kind = T, .factor = 5,
         .validator = ValidateMinToneDuration1, .label = "Min Tone Duration 1", .replacement = "60"},
        {.byte = 17, .bits = 8, .key = "txtMinToneDuration2", .kind = T, .factor = 5,
         .validator = ValidateMinToneDuration2, .label = "Min Tone Duration 2", .replacement = "60"},
        {.byte = 18, .bits = 8, .key = "txtMinInterToneGap", .kind = T, .factor = 2,
         .validator = ValidateMinInterToneGap, .label = "Min Inter Tone Gap", .replacement = "10"},
        {.byte = 19, .bits = 8, .key = "txtGroupHoldTime", .kind = T, .factor = 100,
         .validator = ValidateGroupHoldTime, .label = "Group Hold Time", .replacement = "500"},
        {.byte = 20, .bits = 8, .key = "txtPSTimerCaptured", .kind = T, .factor = 100,
         .validator = ValidatePSTimerCaptured, .label = "PS Timer Captured", .replacement = "3000"},
        {.byte = 21, .bits = 8, .key = "txtPSTimerNoncaptured", .kind = T, .factor = 100,
         .validator = ValidatePSTimerNoncaptured, .label = "PS Timer Noncaptured", .replacement = "1500"},
        {.byte = 22, .bits = 8, .key = "txtVotingLeadIndelay", .kind = T, .factor = 10,
         .validator = ValidateVotingLeadInDelay, .label = "Voting Lead Indelay", .replacement = "60"},
        {.byte = 23, .bits = 8, .key = "txtVotingPollingInterval", .kind = T, .factor = 1,
         .validator = ValidateVotingPollingInterval, .label = "Voting Polling Interval", .replacement = "60"},
        // Without selcall the radio gets the selcall defaults.
        {.byte = 24, .bits = 8, .key = "txtAutoAckDelay", .kind = T, .writeIf = selcall, .writeElse = "500",
         .factor = 100, .validator = ValidateAutoAckDelay, .label = "Auto Ack Delay", .replacement = "500"},
        {.byte = 27, .bits = 8, .key = "txtANISuppressionTimer", .kind = T, .writeIf = selcall, .writeElse = "30",
         .factor = 1, .validator = ValidateANISuppressionTimer, .label = "ANI Suppression Timer",
         .replacement = "30"},
        {.byte = 28, .bits = 8, .key = "txtReverseToneBurstDuration", .kind = T, .factor = 1,
         .validator = ValidateReverseToneBurstDuration, .label = "Reverse Tone Burst Duration",
         .replacement = "130"},
        // Read as 20 whatever the byte holds.
        {.byte = 29, .bits = 8, .key = "txtInvalidConformationDelay", .kind = T, .writeOnly = true, .factor = 4},
        {.byte = 29, .bits = 8, .key = "txtInvalidConformationDelay", .kind = Kind::Custom, .readOnly = true,
         .readValue = [](const QString&, const Store& s) { s.set(QStringLiteral("txtInvalidConformationDelay"), QStringLiteral("20")); }},
        {.byte = 30, .bits = 8, .key = "txtSelcallTxTolerance", .kind = T, .writeIf = selcall, .readIf = From("0203"),
         .writeElse = "100", .missingAs = "100", .factor = 10, .validator = ValidateSelcallTxTolerance,
         .label = "Selcall Tx Tolerance", .replacement = "100"},
        {.byte = 31, .bits = 8, .key = "txtSuppressionTimer", .kind = T, .readIf = lateTimers, .readElse = "0",
         .factor = 1, .validator = ValidateSuppressionTimer, .label = "DTMF Suppression Timer", .replacement = "0"},
        {.byte = 32, .bits = 8, .key = "txtLWInactivityTimer", .kind = T, .readIf = lateTimers, .readElse = "30",
         .factor = 1, .validator = ValidateInactivityTimer, .label = "Lone Worker Inactivity Timer",
         .replacement = "30"},
        {.byte = 33, .bits = 8, .key = "txtLWWarningTimer", .kind = T, .readIf = lateTimers, .readElse = "30",
         .factor = 1, .validator = ValidateLWWarningTimer, .label = "Lone Worker Warning Timer", .replacement = "30"},
        // Whole-number division: 120 gives 2.
        {.byte = 34, .bits = 8, .key = "txtSubaudibleLeadOutDelay", .kind = T, .writeIf = laterFirmware,
         .readIf = laterFirmware, .readElse = "0", .factor = 50, .truncate = true,
         .validator = ValidateSubaudibleLeadOutDelay, .label = "Subaudible Lead Out Delay", .replacement = "0"},
    };
    return t;
}

// --- Item 13: the function keys, laid out by the version ------------------------

constexpr int kTopKeyShortMenu = 128;
// Compared with the raw byte of the file, before QELGapToIndex turns it into an action index.
constexpr int kHandsetMode = 13; // the QEL code of the handset mode action

// Decides the positions in item 13 as well as the presence of two keys: when true, everything
// after byte 4 moves. Both ends, 302 and 499, are included.
bool externalShortPresses() { return qel::VersionNumber() >= 302 && qel::VersionNumber() <= 499; }
// Comparing the versions as text gives their numeric order only because they are four digits with
// leading zeros. Versions "0300" and "0301" have the top key but not the external short presses,
// so this range and the one above must stay separate.
bool topKey() { return qel::VersionFrom("0300") && g_QELVersion < QLatin1String("0500"); }
// Narrower than the condition for writing: an export writes the top key for any model of these
// versions, while an import takes it only for the models listed.
bool topKeyRead() { return topKey() && qel::ModelIn({4, 5, 13, 14, 15, 16}); }

// An action read: the QEL code as the program's action index, which must
// name an action (anything else, the short-menu value 128 too, is logged
// and becomes 0).
QString actionRead(const QString& code, const char* label)
{
    // A code that is not a number becomes 0 in toInt before it is converted. The conversion comes
    // before the check because the check knows action indexes, not QEL codes; the log therefore
    // shows the converted index and not the byte of the file.
    int16_t index = QELGapToIndex(static_cast<int16_t>(code.toInt()));
    if (!IsFunctionKeyActionDefined(index)) {
        ValidateError(QString::fromLatin1(label), QString::number(index), QStringLiteral("0"));
        index = 0;
    }
    return QString::number(index);
}

// Makes the field for one key press: the store holds the action index, the file the QEL code, and
// the two lambdas convert between them. The name and label are kept as plain pointers, so pass
// string literals or other text that outlives the table.
Field key(int32_t byte, const char* name, const char* label)
{
    const QString k = QString::fromLatin1(name);
    return {.byte = byte, .bits = 8, .key = name, .kind = Kind::Custom,
            .writeValue = [k](const Store& s) { return IndexToQELGap(s.get(k)); },
            .readValue = [k, label](const QString& code, const Store& s) { s.set(k, actionRead(code, label)); }};
}

// A key the version does not have: "None".
Field noKey(const char* name)
{
    // Byte 0 is only a placeholder, since the code read from it is ignored. Being read-only, the
    // field cannot overwrite function key 1, which owns that byte. Setting "0" on import keeps an
    // action of the previous configuration from surviving in a key the file says nothing about.
    const QString k = QString::fromLatin1(name);
    return {.byte = 0, .bits = 8, .key = name, .kind = Kind::Custom, .writeOnly = false, .readOnly = true,
            .readValue = [k](const QString&, const Store& s) { s.set(k, QStringLiteral("0")); }};
}

// The volume key overrides of the handset: the number of one of the four
// keys (1 to 4) whose action is not the handset mode, or 0. Always written
// as 0.
Field volumeOverride(int32_t byte, const char* name, const char* label)
{
    // The check looks up the action already stored for the named key, so this field has to come
    // after the four function keys in the table. Placed earlier, it would judge the file's
    // override by the actions held before the import.
    const QString k = QString::fromLatin1(name);
    return {.byte = byte, .bits = 8, .key = name, .kind = Kind::Custom, .readOnly = true,
            .readValue = [k, label](const QString& code, const Store& s) {
                // The order is the numbering used in the file: 1 is the first key's short press, 4
                // the second key's long press. A value of 3 therefore looks at cboFuncKey2Short.
                static const char* const keys[] = {"cboFuncKey1Short", "cboFuncKey1Long", "cboFuncKey2Short",
                                                   "cboFuncKey2Long"};
                // The key number goes through the same conversion as an action code, and the range
                // test applies to the converted value.
                const int16_t value = QELGapToIndex(static_cast<int16_t>(code.toInt()));
                bool valid = value >= 0 && value <= 4;
                // The test for a value above 0 guards the array: 0 is a valid value meaning no
                // override, and would otherwise index keys at -1. The range test before it stops
                // values above 4 in the same way.
                if (valid && value > 0 && s.get(QString::fromLatin1(keys[value - 1])) == QLatin1String("13"))
                    valid = false;
                // An override that is out of range or points at a handset mode key is logged and
                // stored as 0; the import goes on.
                if (!valid)
                    ValidateError(QString::fromLatin1(label), QString::number(value), QStringLiteral("0"));
                s.set(k, valid ? QString::number(value) : QStringLiteral("0"));
            }};
}

// The top key: the short menu (128 in the short press) or its two actions.
Field topKeyFields(int32_t byte)
{
    // One field covers two bytes (span 2), because the first byte decides what the second means.
    // It therefore handles the item itself through writeItem and readItem instead of converting a
    // single value. The byte is captured by value, since it differs with the version and the
    // lambdas outlive this call.
    Field f{.byte = byte, .key = "cboFuncKey3Short", .kind = Kind::Custom, .writeIf = topKey, .readIf = topKeyRead,
            .missingAs = "0", .span = 2};
    f.writeItem = [byte](app::clsItem& item, int32_t offset, const Store& s) {
        const int32_t at = offset + byte;
        // The short menu takes the whole key, so the long press byte is left unwritten.
        if (s.get(QStringLiteral("optFunctionKey3")).compare(QLatin1String("128"), Qt::CaseInsensitive) == 0) {
            item.SetByte(QString::number(kTopKeyShortMenu), true, at, 0, 8);
            return;
        }
        const QString shortCode = IndexToQELGap(s.get(QStringLiteral("cboFuncKey3Short")));
        const QString longCode = IndexToQELGap(s.get(QStringLiteral("cboFuncKey3Long")));
        // A code of 0 is skipped, for the short and the long press alike, and the byte keeps what
        // the item already holds.
        if (shortCode != QLatin1String("0"))
            item.SetByte(shortCode, true, at, 0, 8);
        if (longCode != QLatin1String("0"))
            item.SetByte(longCode, true, at + 1, 0, 8);
    };
    f.readItem = [byte](const app::clsItem& item, int32_t offset, const Store& s) {
        const int32_t at = offset + byte;
        const QString shortCode = item.GetByte(true, at, 0, 8);
        // Tested before actionRead, which would log 128 as an undefined action and turn it into 0.
        if (shortCode.toInt() == kTopKeyShortMenu) {
            s.set(QStringLiteral("optFunctionKey3"), QStringLiteral("128"));
            return;
        }
        s.set(QStringLiteral("cboFuncKey3Short"), actionRead(shortCode, "Top Key Short Press"));
        s.set(QStringLiteral("cboFuncKey3Long"), actionRead(item.GetByte(true, at + 1, 0, 8), "Top Key Long Press"));
    };
    return f;
}

// The handset mode in any key: a feature the radios lack.
Field handsetMode(int32_t topKeyByte)
{
    // Stores nothing and belongs to no key. It looks at the bytes as the file has them and reports
    // the feature once, returning at the first match, so several keys with this mode give one
    // report. The top key's position is passed in because it moves with the version.
    return {.byte = 0, .kind = Kind::Custom, .readOnly = true,
            .readItem = [topKeyByte](const app::clsItem& item, int32_t, const Store&) {
                std::vector<int32_t> bytes{0, 1, 2, 3, 4, 5};
                if (topKeyRead())
                    bytes.insert(bytes.end(), {topKeyByte, topKeyByte + 1});
                // The bound lets an item shorter than the layout pass without a read beyond its
                // end.
                for (int32_t b : bytes)
                    if (b < item.ByteCount() && item.GetByte(true, b, 0, 8).toInt() == kHandsetMode) {
                        qel::AddUnsupported("HMS Handset Mode");
                        return;
                    }
            }};
}

// The layout of the item's version: the external keys' short presses only
// for versions 302 to 499, the top key from "0300" to before "0500".
FieldTable item13()
{
    // These four keep their bytes in all versions and stand first, because the volume overrides
    // further down look up their stored actions. The table is not static like the others: its
    // positions depend on the version, so it has to be built anew for each transform.
    FieldTable t = {
        key(0, "cboFuncKey1Short", "Function Key 1 Short Press"),
        key(1, "cboFuncKey1Long", "Function Key 1 Long Press"),
        key(2, "cboFuncKey2Short", "Function Key 2 Short Press"),
        key(3, "cboFuncKey2Long", "Function Key 2 Long Press"),
    };
    // Counts the short press bytes inserted so far, and shifts what follows. Without short presses
    // it stays 0: long presses at 4 and 5, overrides at 6 and 7, top key at 8 and 9. With them it
    // ends at 2: the first external key at 4 and 5, the second at 6 and 7, overrides at 8 and 9,
    // top key at 10 and 11.
    int32_t p = 0;
    const bool shortPresses = externalShortPresses();
    if (shortPresses) {
        t.push_back(key(4, "cboExtFuncKey1Short", "External Function Key 1 Short Press"));
        p = 1;
    } else {
        t.push_back(noKey("cboExtFuncKey1Short"));
    }
    t.push_back(key(4 + p, "cboExtFuncKey1Long", "External Function Key 1 Long Press"));
    if (shortPresses) {
        t.push_back(key(5 + p, "cboExtFuncKey2Short", "External Function Key 2 Short Press"));
        // Raised only after the second short press is placed: that key goes to 5 + 1 = 6, and the
        // long press below to 5 + 2 = 7.
        ++p;
    } else {
        t.push_back(noKey("cboExtFuncKey2Short"));
    }
    t.push_back(key(5 + p, "cboExtFuncKey2Long", "External Function Key 2 Long Press"));
    t.push_back(volumeOverride(6 + p, "cboHMSVolIncreaseOverride", "HMS Volume Increase Override"));
    t.push_back(volumeOverride(7 + p, "cboHMSVolDecreaseOverride", "HMS Volume Decrease Override"));
    // The same position goes to both calls, so the handset mode scan looks at the bytes the top
    // key really occupies. Change them together.
    t.push_back(topKeyFields(8 + p));
    t.push_back(handsetMode(8 + p));
    return t;
}

// --- Item 14: the data parameters ----------------------------------------------

// Versions "0500" to "0599" and "9000" hold the RTS and CTS boxes where the
// others hold XON and XOFF.
bool rtsLayout()
{
    // "0599" is in the range and "0600" is not; "9000" matches by equality alone, so other
    // versions from "0600" up use the XON layout.
    return (g_QELVersion >= QLatin1String("0500") && g_QELVersion < QLatin1String("0600")) ||
           g_QELVersion == QLatin1String("9000");
}
// The exact opposite of rtsLayout, so for any version one of the two sets of fields applies and
// never both.
bool xonLayout() { return !rtsLayout(); }

// The data parameters as the program's own item holds them, gated by the
// version that brought each into the file.
const FieldTable& item14()
{
    // The lambda runs once, on first use, and alters its own copy of the shared fields. The gates
    // it adds are functions, so the finished table still follows the version of each later file.
    static const FieldTable t = [] {
        FieldTable fields = DataParameterFields();
        // A field may have no key, and strcmp must not be given a null pointer. Names are matched
        // by their text: if a key is renamed in DataParameterFields, its branch below no longer
        // matches and the field silently loses its version gate.
        auto is = [](const Field& f, const char* key) { return f.key && std::strcmp(f.key, key) == 0; };
        for (Field& f : fields) {
            if (is(f, "chkSDMAutoAck")) {
                // The pattern of the branches below: a file older than the version named does not
                // give the value, and readElse is stored in its place.
                f.readIf = From("0203");
                f.readElse = "1";
            } else if (is(f, "chkIgnoreSubSig")) {
                f.readIf = From("0203");
                f.readElse = "0";
            } else if (is(f, "chkTransparentModeEscapeSeq") || is(f, "chkTransparentModeAutoStart") ||
                       is(f, "cboTransparentModeBaudRate")) {
                f.readIf = From("0207");
            } else if (is(f, "txtXOn") || is(f, "txtXOff")) {
                // Gated in both directions. In the RTS layout the characters are neither written
                // nor read, which leaves the flag bits to the two boxes added below.
                f.writeIf = xonLayout;
                f.readIf = xonLayout;
            } else if (is(f, "txtDataLeadInDelay") || is(f, "txtSDMAutoAckDelay")) {
                f.readIf = From("0203");
                f.readElse = "500";
            } else if (is(f, "txtSDMWaitForAck")) {
                f.readIf = From("0203");
                f.readElse = "6";
            }
        }
        // The RTS layout: the two boxes in the flag bits, no characters.
        for (const char* box : {"chkInhibitRTS", "chkInhibitCTS"}) {
            // Pairs each box with the character it replaces: RTS is bit 7 of byte 0 and stands for
            // XON, CTS is bit 7 of byte 1 and stands for XOFF. The strings are captured by value
            // because the lambdas live on in the static table after the loop has ended.
            const bool rts = std::strcmp(box, "chkInhibitRTS") == 0;
            const QString character = rts ? QStringLiteral("txtXOn") : QStringLiteral("txtXOff");
            const QString k = QString::fromLatin1(box);
            fields.push_back({.byte = rts ? 0 : 1, .bit = 7, .key = box, .kind = Kind::Custom, .writeIf = rtsLayout,
                              .readIf = rtsLayout,
                              .writeValue = [k](const Store& s) { return s.get(k) == QLatin1String("1") ? QStringLiteral("1") : QString(); },
                              .readValue = [k, character](const QString& code, const Store& s) {
                                  // Reading a box also sets its character to NONE, since the
                                  // character's own field is not read in this layout and an
                                  // earlier value could otherwise remain.
                                  s.set(k, code);
                                  s.set(character, none());
                              }});
        }
        return fields;
    }();
    return t;
}

// A file of version "0200" has no data parameters: the defaults.
void dataParameterDefaults()
{
    // Not static, so that none() is asked again on each import. These values stand in for the
    // whole walk of the table: for such a file no field of item 14 is read.
    const std::pair<const char*, QString> defaults[] = {
        {"chkDataOptions", QStringLiteral("0")},      {"txtDataIdentity", none()},
        {"txtDataLeadInDelay", QStringLiteral("500")}, {"chkIgnoreSubSig", QStringLiteral("0")},
        {"chkSDMOption", QStringLiteral("0")},         {"txtSDMWaitForAck", QStringLiteral("6")},
        {"txtSDMAutoAckDelay", QStringLiteral("500")}, {"chkSDMAutoAck", QStringLiteral("0")},
        {"txtXOn", none()},                            {"txtXOff", none()},
        {"txtDataControlStatus", none()},
    };
    for (const auto& [key, value] : defaults)
        SetStaticData(QString::fromLatin1(key), value);
}

// --- Items 15 and 20 ------------------------------------------------------------

// The RST offset is not carried into QEL files.
const FieldTable& item15()
{
    // A single read-only field, so an export leaves the item as it came. On import any code but 0
    // ticks the box: a byte of 3 is stored as "1".
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "chkRSTOffset", .kind = Kind::Custom, .readOnly = true,
         .readValue = [](const QString& code, const Store& s) {
             s.set(QStringLiteral("chkRSTOffset"), code == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1"));
         }},
    };
    return t;
}

const FieldTable& item20()
{
    // One field hands the whole item to the shared power-up message functions, which do the
    // layout. The lambdas capture nothing and pass the QEL export or import global as it stands at
    // the call, so the table can be static.
    static const FieldTable t = {
        {.byte = 0, .kind = Kind::Custom, .missingAs = "",
         .writeItem = [](app::clsItem& item, int32_t offset,
                         const Store& s) { WritePowerUpMessages(item, offset, s, g_QELExport); },
         .readItem = [](const app::clsItem& item, int32_t offset,
                        const Store& s) { ReadPowerUpMessages(item, offset, s, g_QELImport); }},
    };
    return t;
}

// For the items that need nothing but their table. Items 13 and 14 call RunQelTransform
// themselves, because they add a step or a choice that has to run inside it. The table is taken by
// reference and has to live until the walk ends, which the static tables do.
bool walk(int number, app::clsItem& item, bool bToItem, const FieldTable& fields)
{
    return qel::RunQelTransform(number, [&] { WalkFields(item, bToItem, fields, StaticData()); });
}

} // namespace

bool TransformQELItem12(app::clsItem& item, bool bToItem) { return walk(12, item, bToItem, item12()); }

bool TransformQELItem13(app::clsItem& item, bool bToItem)
{
    // The table is built inside the transform, from the version in force at that moment. The cut
    // works on the item's text, where two hexadecimal characters make a byte, so 16 characters are
    // 8 bytes. In that layout bytes 0 to 7 hold the four keys, the two external long presses and
    // the two overrides, so no key is lost. An import is not cut.
    return qel::RunQelTransform(13, [&] {
        WalkFields(item, bToItem, item13(), StaticData());
        // Versions from "0500" keep only the first eight bytes.
        if (bToItem && qel::VersionFrom("0500"))
            item.setStrItem(item.strItem().left(16));
    });
}

bool TransformQELItem14(app::clsItem& item, bool bToItem)
{
    return qel::RunQelTransform(14, [&] {
        // The test is for exactly "0200" and for imports alone; an export to that version still
        // walks the table.
        if (!bToItem && g_QELVersion == QLatin1String("0200"))
            dataParameterDefaults();
        else
            WalkFields(item, bToItem, item14(), StaticData());
    });
}

bool TransformQELItem15(app::clsItem& item, bool bToItem) { return walk(15, item, bToItem, item15()); }
bool TransformQELItem20(app::clsItem& item, bool bToItem) { return walk(20, item, bToItem, item20()); }

// The number given here has to match the one the function passes to RunQelTransform, as both name
// the same item.
KV_REGISTER_QEL_TRANSFORM(12, TransformQELItem12);
KV_REGISTER_QEL_TRANSFORM(13, TransformQELItem13);
KV_REGISTER_QEL_TRANSFORM(14, TransformQELItem14);
KV_REGISTER_QEL_TRANSFORM(15, TransformQELItem15);
KV_REGISTER_QEL_TRANSFORM(20, TransformQELItem20);

} // namespace mavek
