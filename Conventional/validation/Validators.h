#pragma once
// Field validators of the conventional program. Every validator takes the
// field's text and bShowMsg and answers whether the text is an acceptable
// value: the pages call them with messages, the item transforms and the QEL
// import silently (and repair what they refuse). A validator never changes
// the text (ValidateRangeOrDisabled excepted), writes nothing and raises
// nothing.

#include <QString>

#include <cstdint>
#include <vector>

namespace mavek {

// True for a whole number from minimum to maximum and, for a step other
// than 0, a multiple of the step. A text that is no number, or a number with
// a fraction, fails without a message; a range or step failure shows its
// message when bShowMsg is set.
bool ValidateNumericRange(const QString& value, double minimum, double maximum, int16_t step, bool bShowMsg);
// The same with 32-bit bounds and without the whole-number test.
bool ValidateLongRange(const QString& value, int32_t minimum, int32_t maximum, int16_t step, bool bShowMsg);
// True for the translated "NONE" and for a text whose every character is in
// the set (case ignored); an empty text fails without a message.
bool ValidateCharacters(const QString& value, const QString& validCharacters, bool bShowMsg);
// The fast-vote level of a scan group: -115 to -60, or 0 for disabled.
// Always shows its messages; rewrites an accepted value in its plain form.
bool ValidateRangeOrDisabled(QString& value);

// The characters the radio's display shows: letters, digits and the
// punctuation marks, each preceded by a blank, the last a quotation mark and
// a blank (90 characters, the ampersand twice).
extern const QString kDisplayCharacterSet;

// A power-up message line: empty, or at most 12 characters of the display
// set.
bool ValidateDisplayText(const QString& value, bool bShowMsg);

// The user security PIN: the translated "NONE" or a whole number 0 to 99999.
bool ValidateUserSecurityPIN(const QString& value, bool bShowMsg);
// The ESSN: the translated "SET" or "NOT SET", or 1 to 16777215.
bool ValidateESSN(const QString& value, bool bShowMsg);
// The DTMF symbols and the blank.
extern const QString kDTMFCharacterSet;
// A DTMF preset: DTMF symbols and blanks, not blanks only.
bool ValidateDTMFPreset(const QString& value, bool bShowMsg);
// Labels of channel signalling presets and MDC1200 identities: display
// characters.
bool ValidatePresetLabel(const QString& value, bool bShowMsg);
bool ValidateMDC1200Label(const QString& value, bool bShowMsg);

// The thin range validators: each passes its fixed bounds and step to
// ValidateNumericRange. One row per validator: name, minimum, maximum, step
// (0: any whole number), a text accepted as it is (nullptr: none).
#define KV_RANGE_VALIDATORS(X)                                  \
    X(RadioSerialNumber, 0, 4294967295.0, 0, nullptr)           \
    X(ChannelReversionTimer, 10, 240, 0, "0")                   \
    X(ReverseToneBurstDuration, 0, 250, 0, nullptr)             \
    X(InvalidConformationDelay, 0, 1000, 4, nullptr)            \
    X(SubaudibleLeadOutDelay, 0, 1000, 50, nullptr)             \
    X(AutoQuietTimer, 0, 255, 0, nullptr)                       \
    X(TransmitTimerDuration, 0, 250, 0, nullptr)                \
    X(TransmitLockoutDuration, 0, 250, 0, nullptr)              \
    X(EconomyDutyTimer, 0, 240, 0, nullptr)                     \
    X(BacklightingTimer, 1, 10, 0, nullptr)                     \
    X(TransmitKeyUpDelay, 10, 2550, 10, nullptr)                \
    X(InterdigitHoldTime, 10, 2550, 10, nullptr)                \
    X(MinToneDuration1, 10, 1020, 10, nullptr)                  \
    X(MinToneDuration2, 10, 1020, 10, nullptr)                  \
    X(MinInterToneGap, 10, 500, 10, nullptr)                    \
    X(SuppressionTimer, 0, 120, 0, nullptr)                     \
    X(InactivityTimer, 1, 60, 0, nullptr)                       \
    X(LWWarningTimer, 15, 240, 0, nullptr)                      \
    X(DTMFRetries, 0, 25, 0, nullptr)                           \
    X(DTMFRetryInterval, 5, 255, 5, nullptr)                    \
    X(GroupHoldTime, 0, 25000, 100, nullptr)                    \
    X(VotingLeadInDelay, 0, 2550, 10, nullptr)                  \
    X(VotingPollingInterval, 1, 250, 0, nullptr)                \
    X(PSTimerCaptured, 500, 5000, 100, nullptr)                 \
    X(PSTimerNoncaptured, 500, 5000, 100, nullptr)              \
    X(NumNoAckRetries, 0, 15, 0, nullptr)                       \
    X(SelcallTxTolerance, 0, 2550, 10, nullptr)                 \
    X(WaitForAck, 1, 20, 0, nullptr)                            \
    X(ANISuppressionTimer, 0, 120, 0, nullptr)                  \
    X(AutoAckDelay, 100, 12000, 100, nullptr)                   \
    X(RxCycleTime, 1, 30, 0, nullptr)                           \
    X(TxCycleTime, 0, 30, 0, nullptr)                           \
    X(NumCycles, 1, 255, 0, nullptr)                            \
    X(NumCallOuts, 1, 255, 0, nullptr)                          \
    X(EmergencyInterval, 5, 255, 0, nullptr)                    \
    X(Seq1InternalAlertDuration, 0, 250, 0, nullptr)            \
    X(Seq2InternalAlertDuration, 0, 250, 0, nullptr)            \
    X(PCDInternalAlertDuration, 0, 250, 0, nullptr)             \
    X(GCDInternalAlertDuration, 0, 250, 0, nullptr)             \
    X(DeactivationTimer, 0, 100, 0, nullptr)                    \
    X(FormInactivityTimer, 1, 60, 0, nullptr)                   \
    X(FormLWWarningTimer, 15, 240, 0, nullptr)                  \
    X(VolumeLevel, 0, 255, 0, nullptr)                          \
    X(ScramblerFrequency, 2800, 3333, 0, nullptr)

#define KV_DECLARE_RANGE_VALIDATOR(name, minimum, maximum, step, accepted) \
    bool Validate##name(const QString& value, bool bShowMsg);
KV_RANGE_VALIDATORS(KV_DECLARE_RANGE_VALIDATOR)
#undef KV_DECLARE_RANGE_VALIDATOR

// The rows of the thin validators, in table order.
struct RangeValidatorRow {
    const char* name = nullptr; // without the "Validate" prefix
    bool (*validate)(const QString&, bool) = nullptr;
    double minimum = 0;
    double maximum = 0;
    int16_t step = 0;
    const char* accepted = nullptr;
};
const std::vector<RangeValidatorRow>& RangeValidators();

} // namespace mavek
