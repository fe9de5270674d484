// Item 5, the general options: five bytes of flags and small codes from the
// DTMF, receive monitoring, general settings, data and sub-audible pages.
#include "Globals.h"
#include "func/CommonFunc.h"
#include "func/HelpLocale.h"
#include "nls/NLS.h"
#include "transforms/FieldCodec.h"
#include "transforms/GeneralItems.h"
#include "transforms/Transforms.h"

namespace mavek {

namespace {

using namespace codec;

QString tr(const char* english) { return NLSFmt(QString::fromUtf8(english)); }

bool bandA4() { return g_BandCode == QLatin1String("A4"); }

// A one-bit flag set when the key's text is not "NONE".
QString setUnlessNone(const Store& s, const char* key)
{
    return IsNone(s.get(QString::fromLatin1(key))) ? QString() : QStringLiteral("1");
}

const FieldTable& fields()
{
    static const FieldTable t = {
        // Byte 0: DTMF.
        {.byte = 0, .bit = 0, .key = "chkManualDTMFDialling", .kind = Kind::Check},
        {.byte = 0, .bit = 1, .key = "chkDTMFModeANITx", .kind = Kind::Check},
        {.byte = 0, .bit = 2, .key = "chkPTTShiftKey", .kind = Kind::Check},
        {.byte = 0, .bit = 3, .key = "chkDTMFRedialTx", .kind = Kind::Check},
        {.byte = 0, .bit = 4, .key = "chkDTMFLeadingANI", .kind = Kind::Check, .writeIf = VersionBelow(101)},
        {.byte = 0, .bit = 5, .key = "chkDTMFTrailingANI", .kind = Kind::Check, .writeIf = VersionBelow(101)},
        {.byte = 0, .bit = 6, .key = "txtDTMFEmergencySequence", .kind = Kind::Custom, .writeIf = VersionBelow(101),
         .writeOnly = true, .writeValue = [](const Store& s) { return setUnlessNone(s, "txtDTMFEmergencySequence"); }},
        // The bit is no longer used when read: the lone-worker call is selcall.
        {.byte = 0, .bit = 7, .key = "cboLWCallType", .kind = Kind::Custom, .writeIf = VersionBelow(101),
         .writeValue =
             [](const Store& s) {
                 return s.get(QStringLiteral("cboLWCallType")) == tr("DTMF") ? QStringLiteral("1") : QString();
             },
         .readValue = [](const QString&, const Store& s) { s.set(QStringLiteral("cboLWCallType"), tr("Selcall")); }},

        // Byte 1 (bits 0-1 unused): monitor and radio-message language.
        {.byte = 1, .bit = 2, .key = "cboMonFuncDisables", .kind = Kind::Options,
         .options = {{0, "Call Mutes"}, {1, "All Mutes"}}},
        {.byte = 1, .bit = 3, .key = "chkFlatAudio", .kind = Kind::Check, .writeIf = VersionAbove(101),
         .readIf = VersionAbove(101), .readElse = "0"},
        {.byte = 1, .bit = 4, .key = "cboMonStateAtPowerUp", .kind = Kind::Options,
         .options = {{0, "Inactive"}, {1, "Active"}}},
        // English is written as 1 (also for a text that names no language);
        // 0 is read as English too, 7 is repaired.
        {.byte = 1, .bit = 5, .bits = 3, .key = "cboRadioMessageLanguage", .kind = Kind::Options,
         .readIf = [] { return !g_LoadingDefaultData; },
         .options = {{1, "English"}, {2, "French"}, {3, "German"}, {4, "Spanish"}, {5, "Italian"}, {6, "Portuguese"},
                     {0, "English"}},
         .unmatched = Unmatched::Code, .unmatchedCode = 1, .label = "Radio Message Language",
         .replacement = "English", .logReplacement = "1 (English)"},
        // The default data takes the language of the user interface.
        {.byte = 1, .bit = 5, .bits = 3, .key = "cboRadioMessageLanguage", .kind = Kind::Custom,
         .readIf = [] { return g_LoadingDefaultData; }, .readOnly = true,
         .readValue = [](const QString&, const Store& s) { s.set(QStringLiteral("cboRadioMessageLanguage"), ConvertAppLang()); }},

        // Byte 2 (bit 1 unused).
        {.byte = 2, .bit = 0, .key = "chkUseExtMicInEmergency", .kind = Kind::Check, .writeIf = VersionAbove(101),
         .readIf = VersionAbove(101), .readElse = "0"},
        {.byte = 2, .bit = 2, .key = "chkDoubleKeypressActivation", .kind = Kind::Check, .writeIf = VersionAbove(100),
         .readIf = VersionAbove(100)},
        {.byte = 2, .bit = 3, .key = "chkPTTReleaseVoting", .kind = Kind::Check},
        {.byte = 2, .bit = 4, .key = "cboListOperation", .kind = Kind::Options,
         .options = {{0, "Stop at End of List"}, {1, "Wrap Around"}}},
        {.byte = 2, .bit = 5, .key = "chkChannelEntryLock", .kind = Kind::Check},
        // Item 3 carries the PIN itself.
        {.byte = 2, .bit = 6, .key = "txtUserSecurityPIN", .kind = Kind::Custom, .writeOnly = true,
         .writeValue = [](const Store& s) { return setUnlessNone(s, "txtUserSecurityPIN"); }},
        {.byte = 2, .bit = 7, .key = "chkManDwnAccCon", .kind = Kind::Check},

        // Byte 3.
        {.byte = 3, .bit = 0, .key = "chkRepeaterTalkAround", .kind = Kind::Check},
        {.byte = 3, .bit = 1, .key = "chkBacklightActivatedWhenMuteOpened", .kind = Kind::CheckInverted},
        // A text that is none of the options is written as a number, which
        // the item refuses.
        {.byte = 3, .bit = 2, .bits = 2, .key = "cboTxInhibit", .kind = Kind::Options,
         .options = {{0, "NONE"}, {2, "Busy"}, {3, "Mute"}}, .unmatched = Unmatched::Raw, .label = "Tx Inhibit",
         .replacement = "NONE"},
        {.byte = 3, .bit = 4, .key = "cboUponErrorEvent", .kind = Kind::Options,
         .options = {{1, "Reset"}, {0, "Indicate Error"}}},
        {.byte = 3, .bit = 5, .key = "chkDataOptions", .kind = Kind::Value},
        {.byte = 3, .bit = 6, .key = "chkSDMOption", .kind = Kind::Value},
        // Older data kept the DTMF emergency indicator in this bit.
        {.byte = 3, .bit = 7, .key = "chkGlobalEmergencyIndicator", .kind = Kind::Value, .readIf = VersionAbove(100)},
        {.byte = 3, .bit = 7, .key = "chkDTMFEmergencyIndicator", .kind = Kind::Value, .readIf = VersionBelow(101),
         .readOnly = true},

        // Byte 4: sub-audible signalling and audio.
        {.byte = 4, .bit = 0, .key = "cboTxDCSPolarity", .kind = Kind::Options,
         .options = {{0, "Normal"}, {1, "Inverted"}}},
        RxDCSPolarity(true),
        RxDCSPolarity(false),
        {.byte = 4, .bit = 2, .key = "cboRxFilter", .kind = Kind::Options, .options = {{0, "CTCSS/DCS"}, {1, "All"}}},
        {.byte = 4, .bit = 3, .key = "txtReverseToneBurstPhaseShift", .kind = Kind::Custom,
         .readIf = VersionFrom(101), .readElse = "180",
         .writeValue =
             [](const Store& s) {
                 return s.get(QStringLiteral("txtReverseToneBurstPhaseShift")) == QLatin1String("180")
                            ? QString()
                            : QStringLiteral("1");
             },
         .readValue =
             [](const QString& code, const Store& s) {
                 s.set(QStringLiteral("txtReverseToneBurstPhaseShift"),
                       code == QLatin1String("0") ? QStringLiteral("180") : QStringLiteral("120"));
             }},
        {.byte = 4, .bit = 4, .key = "cboAutoQuietTimerCountdown", .kind = Kind::Options,
         .options = {{0, "Continuous"}, {1, "Reset"}}},
        {.byte = 4, .bit = 5, .kind = Kind::Custom, .writeOnly = true,
         .writeValue = [](const Store&) { return bandA4() ? QString() : QStringLiteral("1"); }},
        {.byte = 4, .bit = 6, .key = "chkDataPreDeEmphasis", .kind = Kind::Value},
        {.byte = 4, .bit = 7, .key = "chkAudioNoiseReduction", .kind = Kind::Value},
    };
    return t;
}

} // namespace

codec::Field RxDCSPolarity(bool inBandA4)
{
    if (inBandA4)
        return {.byte = 4, .bit = 1, .key = "cboRxDCSPolarity", .kind = Kind::Options, .writeIf = bandA4,
                .readIf = bandA4, .options = {{0, "Normal"}, {1, "Inverted"}}, .unmatched = Unmatched::Code,
                .unmatchedCode = 1};
    return {.byte = 4, .bit = 1, .key = "cboRxDCSPolarity", .kind = Kind::Options,
            .writeIf = [] { return !bandA4(); }, .readIf = [] { return !bandA4(); },
            .options = {{1, "Normal"}, {0, "Inverted"}}, .unmatched = Unmatched::Code, .unmatchedCode = 0};
}

bool TransformItem5(app::clsItem& item, bool bToItem)
{
    return RunTransform("Item5 Transformation Function", false,
                        [&] { WalkFields(item, bToItem, fields(), StaticData()); });
}

KV_REGISTER_TRANSFORM(5, TransformItem5);

} // namespace mavek
