// Item 6, the selcall features (and whether selcall is enabled at all), and
// item 7, the parameters the user may change on the radio itself.
#include "Globals.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "transforms/FieldCodec.h"
#include "transforms/GeneralItems.h"
#include "transforms/Transforms.h"

namespace mavek {

namespace {

using namespace codec;

// Converts items 6 and 7 between their packed bits and the text settings in the StaticData()
// store. Each transform hands its static field table to WalkFields inside RunTransform, with
// bToItem giving the direction, so a row holds the bit position together with its conditions for
// writing and reading. g_SelcallEnabled links the two directions: reading byte 0 bit 0 of item 6
// sets it, and many other rows of item 6 consult it when they are written. What was read last
// therefore governs later writes, unless other code changes the flag in between.
QString tr(const char* english) { return NLSFmt(QString::fromUtf8(english)); }

// Selcall enabled is the program's flag at the time of writing, not the
// stored check box.
bool selcall() { return g_SelcallEnabled; }
// Both parts must hold, so from database version 101 on these bits stay unwritten even with
// selcall on. Their reading depends on the version alone, so older data is taken over whatever the
// flag says.
bool selcallBelow101() { return g_SelcallEnabled && DatabaseVersionNumber() < 101; }

// A record set that is not there raises an error instead of counting as no systems. The row for
// chkMonitorWithCallReceived calls this before it looks at g_SelcallEnabled, so g_rsTwoTone must
// be set when item 6 is written, even with selcall on.
bool twoToneSystems()
{
    if (!g_rsTwoTone)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return g_rsTwoTone->RecordCount() > 0;
}

// Shows the message and returns normally, so the caller still has to supply a result;
// LeadingANICode goes on to an empty code.
void invalidItem6Text()
{
    NLSMsgBox(NLSFmt(QStringLiteral("Invalid data. %0:s"), QStringList{QStringLiteral("[Item6 To File]")}), 16);
}

// Leading ANI is two bits apart, bits 1 and 4 of byte 3; the field covers
// bits 1 to 4 and carries code 9 (both), 1 (bit 1) or 0. Bits 2 and 3
// between them are fields of their own.
constexpr int kLeadingANIEnabled = 9;  // bits 1 and 4
constexpr int kLeadingANISuppress = 1; // bit 1
// Bit 4 of the byte counted from the field's first bit: 4 - 1 = 3, and 1 << 3 is 8. With the 1 for
// bit 1 that makes the 9 of "Enabled".
constexpr int kLeadingANIBit4 = 8;

} // namespace

// Compares the stored text with the translated names, so the text must have the form tr gives.
// "Enabled" becomes "9" and "Suppress on Busy" becomes "1", while "Disabled" gives an empty code,
// not "0".
QString LeadingANICode(const codec::Store& s)
{
    const QString v = s.get(QStringLiteral("cboLeadingANI"));
    if (v == tr("Enabled"))
        return QString::number(kLeadingANIEnabled);
    if (v == tr("Suppress on Busy"))
        return QString::number(kLeadingANISuppress);
    if (v != tr("Disabled"))
        invalidItem6Text();
    return {};
}

// Needs a Custom row because reading has a second effect beside storing the box. The bit written
// comes from the store, not from g_SelcallEnabled.
codec::Field SelcallEnabledFlag()
{
    return {.byte = 0, .bit = 0, .key = "chkSelcallEnabled", .kind = Kind::Custom,
            .writeValue = [](const Store& s) { return s.get(QStringLiteral("chkSelcallEnabled")); },
            .readValue =
                [](const QString& code, const Store& s) {
                    s.set(QStringLiteral("chkSelcallEnabled"), code);
                    // A code other than "1" turns the flag off. Item 12 also consults this flag
                    // when it chooses its selcall timers.
                    g_SelcallEnabled = code == QLatin1String("1");
                }};
}

// The code read can include bits 2 and 3, which belong to other rows, so single bits are tested
// instead of comparing with 9 or 1. Code 13 (8 + 4 + 1) is "Enabled", code 3 (2 + 1) is "Suppress
// on Busy" and code 6 (4 + 2) is "Disabled".
void StoreLeadingANI(const QString& code, const codec::Store& s)
{
    const int c = code.toInt();
    const char* english = (c & kLeadingANIBit4) ? "Enabled" : (c & kLeadingANISuppress) ? "Suppress on Busy" : "Disabled";
    s.set(QStringLiteral("cboLeadingANI"), tr(english));
}

namespace {

// Conditions are passed as functions, not as results, because the table outlives the state they
// test. Left empty, as for byte 5, they add no condition.
Field flag6(int16_t byte, int16_t bit, const char* key, std::function<bool()> writeIf = {},
            std::function<bool()> readIf = {})
{
    return {.byte = byte, .bit = bit, .key = key, .kind = Kind::Value, .writeIf = std::move(writeIf),
            .readIf = std::move(readIf)};
}

const FieldTable& item6()
{
    // Made on each call, but copied into the static table on the first one only.
    const auto below101 = VersionBelow(101);
    static const FieldTable t = {
        // Byte 0.
        SelcallEnabledFlag(),
        flag6(0, 1, "chkGroupDailling", selcall),
        flag6(0, 2, "chkMonWithCallSetup", selcall),
        flag6(0, 3, "chkRxCallSubSequenceDecoding", selcall),
        flag6(0, 4, "chkThirdToneMonitorReset", selcall),
        flag6(0, 5, "chkAppendedCToneMonitorReset", selcall),
        flag6(0, 6, "chkMonitorWithCallReceived", [] { return twoToneSystems() || g_SelcallEnabled; }),
        flag6(0, 7, "chkSelcallSideTones", selcall),
        // Byte 1.
        flag6(1, 0, "chkCalledUnitStatusDisplay", selcall),
        flag6(1, 1, "chkAutoCallerID", selcall),
        flag6(1, 2, "chkReceivedCallQueing", selcall),
        flag6(1, 3, "chkCallDiversion", selcall),
        flag6(1, 4, "chkDeferredCalling", selcall),
        // Older data kept the selcall emergency indicator here.
        {.byte = 1, .bit = 5, .key = "chkGlobalEmergencyIndicator", .kind = Kind::Value, .writeIf = selcallBelow101,
         .writeOnly = true},
        {.byte = 1, .bit = 5, .key = "chkEmergencyIndicator", .kind = Kind::Value, .readIf = below101,
         .readOnly = true},
        flag6(1, 6, "chkDoubleKeypressActivation", selcallBelow101, below101),
        flag6(1, 7, "chkSelcallEmergencyANI", selcallBelow101, below101),
        // Byte 2 unused. Byte 3.
        flag6(3, 0, "chkANIDecoding", selcall),
        {.byte = 3, .bit = 1, .bits = 4, .key = "cboLeadingANI", .kind = Kind::Custom, .writeIf = selcallBelow101,
         .readIf = below101, .writeValue = LeadingANICode, .readValue = StoreLeadingANI},
        flag6(3, 2, "chkRandomANI", selcallBelow101, below101),
        flag6(3, 3, "chkTrailingANI", selcallBelow101, below101),
        flag6(3, 5, "chkProceedToTalkTone", selcallBelow101, below101),
        // Byte 4.
        flag6(4, 0, "chkToneBlanking", selcall),
        flag6(4, 2, "chkForcedAudioMute", below101, below101),
        flag6(4, 3, "chkRMRAlertDisable", selcall),
        flag6(4, 4, "chkRMRAcknowledge", selcall),
        flag6(4, 5, "chkRMRCallClear", selcall),
        {.byte = 4, .bit = 6, .key = "cboEmergencyCallOut", .kind = Kind::Options, .writeIf = below101,
         .readIf = below101, .options = {{1, "Repeat Until Acknowledged"}, {0, "Single Call-out Only"}},
         .unmatchedMessage = "Invalid data. %0:s", .unmatchedArgument = "[Item6 To File]"},
        flag6(4, 7, "chkAutoRadioReset", below101, below101),
        // Byte 5.
        flag6(5, 0, "chkSeq1AutoAck"),
        flag6(5, 2, "chkSeq2AutoAck"),
        flag6(5, 5, "chkPCDAutoAck"),
    };
    return t;
}

// A box of the user-selectable page that may be greyed ("2": not written).
Field greyable(int16_t byte, int16_t bit, const char* key, std::function<bool()> writeIf = {})
{
    return {.byte = byte, .bit = bit, .key = key, .kind = Kind::Value, .writeIf = std::move(writeIf),
            .notWritten = "2"};
}

const FieldTable& item7()
{
    // chkLWOnStartUp becomes "0" when read at version 101 or below. chkUSPEconModeControlIS has a
    // version limit for writing alone, so its bit is read from older data too. The RSSI row
    // repeats the "2" rule itself because greyable has no place for missingAs.
    static const FieldTable t = {
        greyable(0, 0, "chkUSPKeypressConfidenceTonesIS"),
        greyable(0, 1, "chkUSPAudibleIndicatorsIS"),
        {.byte = 0, .bit = 2, .key = "cboUSPAudibleIndicatorsLevelIS", .kind = Kind::Options,
         .options = {{1, "High"}, {0, "Low"}}},
        {.byte = 0, .bit = 3, .key = "chkDTMFDiallingType", .kind = Kind::Value},
        {.byte = 0, .bit = 5, .key = "chkLWOnStartUp", .kind = Kind::Value, .writeIf = VersionAbove(101),
         .readIf = VersionAbove(101), .readElse = "0"},
        greyable(1, 0, "chkUSPEconModeControlIS", VersionAbove(100)),
        greyable(1, 3, "chkNightOperationBacklightingIS"),
        greyable(1, 4, "chkLowPowerTransmitControlIS"),
        {.byte = 1, .bit = 5, .key = "chkRoamsweepIS", .kind = Kind::Value},
        // Shown only with the encryption board; read whatever the board.
        {.byte = 1, .bit = 6, .key = "chkDisplayEncryptionCode", .kind = Kind::Value,
         .writeIf = [] { return StaticData().get(QStringLiteral("txtOptionBoardID")) == QLatin1String("2"); }},
        {.byte = 1, .bit = 7, .key = "chkUSPRSSIIndicatorIS", .kind = Kind::Value, .notWritten = "2",
         .missingAs = "1"},
    };
    return t;
}

} // namespace

bool TransformItem6(app::clsItem& item, bool bToItem)
{
    // The callback holds item and bToItem by reference, so it has to run before this function
    // returns.
    return RunTransform("Item6 Transformation Function", false,
                        [&] { WalkFields(item, bToItem, item6(), StaticData()); });
}

bool TransformItem7(app::clsItem& item, bool bToItem)
{
    return RunTransform("Item7 Transformation Function", false,
                        [&] { WalkFields(item, bToItem, item7(), StaticData()); });
}

KV_REGISTER_TRANSFORM(6, TransformItem6);
KV_REGISTER_TRANSFORM(7, TransformItem7);

} // namespace mavek
