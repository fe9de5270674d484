#pragma once
// Validators of the selcall systems and settings: the Tx and Rx burst
// formats, the decode and call sequences against the format lengths, the
// free-form sequence syntax, the emergency channels, alert patterns, control
// statuses, status digits and hex bytes.
//
// The format, free-form and settings validators give True when the value is
// valid. The decode and call sequence validators (all but
// CheckSigtecGroupFormat) give True when the value is NOT acceptable: the
// pages use the result as the Cancel answer of their Validate events.

#include <QString>

#include <cstdint>

namespace mavek {

bool ValidateTxFormat(const QString& format, QString& burstOrder, int16_t& bLength, int16_t& gap1Length,
                      int16_t& rLength, int16_t& gap2Length, int16_t& cLength, int16_t& gap3Length,
                      int16_t& sLength, bool bShowMsg);
bool ValidateRxFormat(const QString& format, QString& burstOrder, int16_t& rLength, int16_t& gap1Length,
                      int16_t& cLength, int16_t& gap2Length, int16_t& sLength, int16_t txRCount, int16_t txSCount,
                      bool bShowMsg);

// 0 when the sequence follows the Sigtec rule (after its first G only Gs),
// else the 1-based position of the first later character that is no G.
int16_t CheckSigtecGroupFormat(const QString& sequence);
bool ValidateRxDecodeSequence1(const QString& sequence, int16_t rCount, const QString& otherSequence);
bool ValidateRxDecodeSequence2(const QString& sequence, int16_t rCount, const QString& otherSequence);
bool ValidateRMRDecodeSequence(const QString& sequence, int16_t rCount, bool bShowMsg);
bool ValidateFCSTxCall(const QString& txCall, QString& status, QString& repeater, QString& callerId, int16_t rCount,
                       bool sigtec);
bool ValidateVCSTxCall(const QString& txCall, QString& status, QString& repeater, QString& callerId, int16_t rCount,
                       bool sigtec);
bool ValidateFCSStatus(const QString& txCall, const QString& status, int16_t sCount);
bool ValidateVCSStatus(const QString& txCall, const QString& status, int16_t sCount);
bool ValidateFCSRepeater(const QString& txCall, const QString& repeater, int16_t bCount, bool sigtec);
bool ValidateVCSRepeater(const QString& txCall, const QString& repeater, int16_t bCount, bool sigtec);
bool ValidateFCSCallerID(const QString& txCall, const QString& callerId, int16_t cCount, bool sigtec);
bool ValidateVCSCallerID(const QString& txCall, const QString& callerId, int16_t cCount, bool sigtec);

// A free-form sequence (tones, G, gaps, a last V on some models) or one of
// the translated "BEEP", "REPEATER ACCESS TONE", "NONE".
bool ValidateSelcallSequence(const QString& sequence, const QString& groupTone, const QString& groupFormat,
                             bool bShowMsg);

// A channel of the channel table, or the translated "NONE". From data
// version 101 on every channel is read without a DTMF ident, so any existing
// channel is accepted as the DTMF emergency channel; older data needs its
// DTMF ident and transmit frequency.
bool ValidateDTMFEmergencyChannel(const QString& channelId, bool bShowMsg);
bool ValidateSwitchToChannel(const QString& channelId, bool bShowMsg);
bool ValidateAlertPattern(const QString& pattern, bool bShowMsg);
bool ValidateControlStatus(const QString& status, bool bShowMsg, bool isDiversionStatus);
bool ValidateStatusDigit(const QString& status, int16_t limit);
bool ValidateHexByte(const QString& text);

} // namespace mavek
