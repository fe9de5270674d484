#pragma once
// Field validators of the channel record and the birdie-channel list, the
// reset of the channel frequencies a new band no longer allows, and the
// distress-frequency rule. The validators that look at the rows a page
// shows take that page's record set.

#include <QString>

#include <cstdint>
#include <optional>

namespace plat::dao {
class Recordset;
}

namespace mavek {

// 0 clear, 1 maritime distress range, 2 distress-beacon ranges; with
// bShowMsg a class 1 or 2 is explained in a message box.
int32_t CheckDistressFrequency(const QString& frequency, bool bShowMsg);

// The band check (limit kind 2 receive, else transmit) and, when it passes,
// the distress class. A receive frequency in a distress range passes; a
// transmit frequency in a beacon range is refused.
bool ValidateRxFrequency(const QString& frequency, int16_t limitKind, bool bShowMsg, bool& outOfBand,
                         int32_t& distressClass);
bool ValidateTxFrequency(const QString& frequency, int16_t limitKind, bool bShowMsg, bool& outOfBand,
                         int32_t& distressClass);

// Sets to 0 every channel frequency of the shared channel record set that
// the band in force (g_BandIndex) no longer allows; True.
bool ResetInvalidChannelFrequencies(const QString& band);

// The ident a text typed into an ident's cell gives, read as every typed
// number is (a fraction rounds half to even); none for a text that is no
// number. The cell then holds this ident, not the text typed.
std::optional<int64_t> TypedIdent(const QString& text);
// A channel ident: a number 1 to 509 that no channel or scan group holds;
// recorded as a channel's when accepted and asked for. The ident accepted
// goes to accepted.
bool ValidateChannelIdent(const QString& ident, bool bShowMsg, bool recordIdent, int16_t* accepted = nullptr);
// A channel name: display characters, not blank except on the models 3898
// and 4710. With messages, a name another row of the page's channels holds
// is reported (and accepted).
bool ValidateChannelName(const QString& name, bool bShowMsg, const plat::dao::Recordset* pageChannels);
// No narrow transmit deviation on a wide-band radio.
bool ValidateTxDeviation(const QString& deviation, bool bShowMsg);
// Empty, the translated "NONE", or the ident of a network row.
bool IsNetworkIDValid(const QString& networkId, bool bShowMsg);
// A birdie-channel entry: not yet in the page's birdie list, and an ident in
// use. Always shows its messages. The ident accepted goes to accepted.
bool ValidateBirdieChannelID(const QString& id, const plat::dao::Recordset& pageBirdies, int16_t* accepted = nullptr);

// Whether channels of the model (its string-table id) may have receive and
// transmit codes of different kinds (CTCSS and DCS).
bool AllowsMixedSignalling(int32_t radioModel);
// A sub-audible code of one direction ("Rx" or "Tx") of a channel or preset:
// none, or a tone of the CTCSS table or a code of the DCS table; on a model
// without mixed signalling also of the other direction's kind. A CTCSS code
// that ends in its decimal point is completed ("C67." becomes "C67.0") in
// the caller's text, with or without messages.
bool ValidateCTCSSDCSCode(QString& code, const QString& otherCode, const QString& direction, bool bShowMsg);

// A typed or pasted sub-audible code in the tables' form: none (empty, the
// translated "NONE" or its first letter), the first CTCSS tone the code
// (with its "C" and decimal point completed) begins, or the DCS code of its
// digits in three places; valid is False, and the code the translated
// "NONE", when it is neither.
void ValSubAudibleFrequency(QString& code, bool& valid);

// Blanks put in front of the text until it is width long (names are stored
// right-aligned); a longer text is returned as it is.
QString PadLeadingBlanks(const QString& text, int width);
// The default name of a channel: "CHAN" and its ident, right-aligned in 8.
QString GetDefaultChannelName(const QString& ident);

} // namespace mavek
