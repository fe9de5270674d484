// Item 12, the timers and delays. Most are kept in the radio in coarser
// units than the pages show: the item holds the value divided by the
// field's factor.
#include "Globals.h"
#include "func/CommonFunc.h"
#include "transforms/FieldCodec.h"
#include "transforms/GeneralItems.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

namespace mavek {

namespace {

using namespace codec;

// Converts the 28 bytes of item 12 to and from the timer texts in the StaticData() store.
// TransformItem12 has WalkFields go through one table, whose rows give the byte, the factor
// between the stored and the shown value, the validator and the replacement for a refused value.
// Model, database version and g_SelcallEnabled decide which rows apply in which direction. That
// flag is not set here, so it must already be right when the item is written.
bool selcall() { return g_SelcallEnabled; }
// Used for writing the channel reversion timer alone; its byte is read on every model.
bool notKV4710() { return g_RadioModel != 14; }

// Below database version 101 the invalid confirmation delay is fixed at 20,
// whatever the byte holds; a value the validator refuses is still logged.
void oldInvalidConformationDelay(const QString& code, const Store& s)
{
    // The same factor of 4 as in the row for version 101 and later, so that the validator sees the
    // value in the unit of the page. A byte of 10 is checked as 40.
    const QString value = QString::number(code.toLongLong() * 4);
    if (!ValidateInvalidConformationDelay(value, false))
        ValidateError(QStringLiteral("Invalid Conformation Delay"), value, QStringLiteral("0"));
    // Comes after the check and does not depend on it: a byte of 10 and a byte of 200 both end as
    // 20 in the store.
    s.set(QStringLiteral("txtInvalidConformationDelay"), QStringLiteral("20"));
}

// Shortens the rows below. Two rows do not use it: the economy duty cycle, which is a choice of
// texts, and the older reading of the invalid confirmation delay, which needs its own function.
constexpr Kind T = Kind::Scaled; // every byte is one timer

// A byte ends at 255, so the factor sets both the step and the largest time a row can hold. With
// factor 10 a key-up delay of 500 is kept as 50 and read back as 50 * 10 = 500, and nothing above
// 2550 fits. Changing a factor changes the meaning of data already stored.
const FieldTable& fields()
{
    // Some conditions cover one direction only. The economy duty timer is written from version 101
    // on but read from older data too. Byte 20 is written by its first row at every version, while
    // reading is split between two rows whose version ranges do not overlap, so one of them sets
    // the box. The man-down and movement timers are limited both ways, and older data yields 30
    // for them. The lead-out delay loses its remainder: 1020 is kept as 20 and comes back as 20 *
    // 50 = 1000.
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "txtTransmitTimerDuration", .kind = T, .factor = 1,
         .validator = ValidateTransmitTimerDuration, .label = "Transmit Timer Duration", .replacement = "60"},
        {.byte = 1, .bits = 8, .key = "txtTransmitLockoutDuration", .kind = T, .factor = 1,
         .validator = ValidateTransmitLockoutDuration, .label = "Transmit Lockout Duration", .replacement = "60"},
        // The KV4710 has no channel reversion.
        {.byte = 2, .bits = 8, .key = "txtChannelReversionTimer", .kind = T, .writeIf = notKV4710, .factor = 1,
         .validator = ValidateChannelReversionTimer, .label = "Channel Reversion Timer", .replacement = "0"},
        {.byte = 3, .bits = 8, .key = "txtBacklightingTimer", .kind = T, .factor = 1,
         .validator = ValidateBacklightingTimer, .label = "Backlighting Timer", .replacement = "5"},
        {.byte = 4, .bits = 8, .key = "txtAutoQuietTimer", .kind = T, .factor = 1,
         .validator = ValidateAutoQuietTimer, .label = "Auto Quiet Timer", .replacement = "0"},
        // A text that is none of the three is written as a number.
        {.byte = 5, .bits = 8, .key = "cboEconomyDutyCycle", .kind = Kind::Options,
         .options = {{1, "Low"}, {2, "Medium"}, {3, "High"}}, .unmatched = Unmatched::Raw,
         .unmatchedMessage = "Invalid data. %0:s", .unmatchedArgument = "[Item12 To File]",
         .label = "Economy Duty Cycle", .replacement = "Low"},
        {.byte = 6, .bits = 8, .key = "txtEconomyDutyTimer", .kind = T, .writeIf = VersionFrom(101), .factor = 1,
         .validator = ValidateEconomyDutyTimer, .label = "Economy Duty Timer", .replacement = "0"},
        {.byte = 7, .bits = 8, .key = "txtTransmitKeyUpDelay", .kind = T, .factor = 10,
         .validator = ValidateTransmitKeyUpDelay, .label = "Transmit Key Up Delay", .replacement = "500"},
        {.byte = 8, .bits = 8, .key = "txtInterdigitHoldTime", .kind = T, .factor = 10,
         .validator = ValidateInterdigitHoldTime, .label = "Interdigit Hold Time", .replacement = "1000"},
        {.byte = 9, .bits = 8, .key = "txtMinToneDuration1", .kind = T, .factor = 5,
         .validator = ValidateMinToneDuration1, .label = "Min Tone Duration 1", .replacement = "60"},
        {.byte = 10, .bits = 8, .key = "txtMinToneDuration2", .kind = T, .factor = 5,
         .validator = ValidateMinToneDuration2, .label = "Min Tone Duration 2", .replacement = "60"},
        {.byte = 11, .bits = 8, .key = "txtMinInterToneGap", .kind = T, .factor = 2,
         .validator = ValidateMinInterToneGap, .label = "Min Inter Tone Gap", .replacement = "10"},
        {.byte = 12, .bits = 8, .key = "txtGroupHoldTime", .kind = T, .factor = 100,
         .validator = ValidateGroupHoldTime, .label = "Group Hold Time", .replacement = "500"},
        {.byte = 13, .bits = 8, .key = "txtPSTimerCaptured", .kind = T, .factor = 100,
         .validator = ValidatePSTimerCaptured, .label = "PS Timer Captured", .replacement = "3000"},
        {.byte = 14, .bits = 8, .key = "txtPSTimerNoncaptured", .kind = T, .factor = 100,
         .validator = ValidatePSTimerNoncaptured, .label = "PS Timer Noncaptured", .replacement = "1500"},
        {.byte = 15, .bits = 8, .key = "txtVotingLeadIndelay", .kind = T, .factor = 10,
         .validator = ValidateVotingLeadInDelay, .label = "Voting Lead Indelay", .replacement = "60"},
        {.byte = 16, .bits = 8, .key = "txtVotingPollingInterval", .kind = T, .factor = 1,
         .validator = ValidateVotingPollingInterval, .label = "Voting Polling Interval", .replacement = "60"},
        // Without selcall the radio gets the selcall defaults.
        {.byte = 17, .bits = 8, .key = "txtAutoAckDelay", .kind = T, .writeIf = selcall, .writeElse = "500",
         .factor = 100, .validator = ValidateAutoAckDelay, .label = "Auto Ack Delay", .replacement = "500"},
        {.byte = 18, .bits = 8, .key = "txtANISuppressionTimer", .kind = T, .writeIf = selcall, .writeElse = "30",
         .factor = 1, .validator = ValidateANISuppressionTimer, .label = "ANI Suppression Timer",
         .replacement = "30"},
        {.byte = 19, .bits = 8, .key = "txtReverseToneBurstDuration", .kind = T, .factor = 1,
         .validator = ValidateReverseToneBurstDuration, .label = "Reverse Tone Burst Duration",
         .replacement = "130"},
        {.byte = 20, .bits = 8, .key = "txtInvalidConformationDelay", .kind = T, .readIf = VersionFrom(101),
         .factor = 4, .validator = ValidateInvalidConformationDelay, .label = "Invalid Conformation Delay",
         .replacement = "0"},
        {.byte = 20, .bits = 8, .key = "txtInvalidConformationDelay", .kind = Kind::Custom,
         .readIf = VersionBelow(101), .readOnly = true, .readValue = oldInvalidConformationDelay},
        {.byte = 21, .bits = 8, .key = "txtSelcallTxTolerance", .kind = T, .writeIf = selcall, .writeElse = "100",
         .missingAs = "100", .factor = 10, .validator = ValidateSelcallTxTolerance, .label = "Selcall Tx Tolerance",
         .replacement = "100"},
        {.byte = 22, .bits = 8, .key = "txtSuppressionTimer", .kind = T, .factor = 1,
         .validator = ValidateSuppressionTimer, .label = "DTMF Suppression Timer", .replacement = "0"},
        {.byte = 23, .bits = 8, .key = "txtLWInactivityTimer", .kind = T, .factor = 1,
         .validator = ValidateInactivityTimer, .label = "Lone Worker Inactivity Timer", .replacement = "30"},
        {.byte = 24, .bits = 8, .key = "txtLWWarningTimer", .kind = T, .factor = 1,
         .validator = ValidateLWWarningTimer, .label = "Lone Worker Warning Timer", .replacement = "30"},
        // Whole-number division: 1020 gives 20.
        {.byte = 25, .bits = 8, .key = "txtSubaudibleLeadOutDelay", .kind = T, .factor = 50, .truncate = true,
         .validator = ValidateSubaudibleLeadOutDelay, .label = "Subaudible Lead Out Delay", .replacement = "0"},
        // From database version 102 on.
        {.byte = 26, .bits = 8, .key = "txtMDInactivityTimer", .kind = T, .writeIf = VersionFrom(102),
         .readIf = VersionFrom(102), .readElse = "30", .factor = 1, .validator = ValidateInactivityTimer,
         .label = "Man-Down Inactivity Timer", .replacement = "30"},
        {.byte = 27, .bits = 8, .key = "txtMovementInactivityTimer", .kind = T, .writeIf = VersionFrom(102),
         .readIf = VersionFrom(102), .readElse = "30", .factor = 1, .validator = ValidateInactivityTimer,
         .label = "Movement Inactivity Timer", .replacement = "30"},
    };
    return t;
}

} // namespace

// Serves both directions with the same table. The selcall timers (bytes 17, 18 and 21) depend on
// the flag only when written; they are read whether selcall is on or not.
bool TransformItem12(app::clsItem& item, bool bToItem)
{
    // The conditions in the rows are functions, so a table built on the first run still follows a
    // later change of model or selcall flag.
    return RunTransform("Item12 Transformation Function", false,
                        [&] { WalkFields(item, bToItem, fields(), StaticData()); });
}

// Ties item number 12 to the function above.
KV_REGISTER_TRANSFORM(12, TransformItem12);

} // namespace mavek
