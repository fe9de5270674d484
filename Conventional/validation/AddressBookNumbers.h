#pragma once
// An address book number against the selcall system that would send it.

#include <QString>

namespace mavek {

// The entry's new channel must lead to a network that transmits selcall
// through a selcall system the table holds, and the number must have the
// length of that system's R or C burst. A new channel "NONE" passes. No such
// network: False (with bShowMsg, the message, also kept in g_MessageText).
// A length that matches neither burst: with bShowMsg a warning and True,
// without it False. Only reads; failures go on to the caller.
bool ValidateAddressBookSelcallNumbers(const QString& number, const QString& newChannel, const QString& name,
                                       bool bShowMsg);

} // namespace mavek
