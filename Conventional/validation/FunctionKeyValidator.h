#pragma once
// Whether a function-key action can be assigned with the configuration as it
// stands: some actions need a feature of the radio model or a record of
// another page (an address-book entry, a network with emergency, a DTMF
// preset, a selcall system with a repeater access tone ...).

#include <QString>

namespace mavek {

// The action is passed by its displayed (translated) name. A refusal leaves
// its message in g_MessageText and shows it when bShowMsg is set. A failure
// while the configuration is examined is reported and refuses the action.
bool ValidateFunctionKeyAction(const QString& action, bool bShowMsg);

} // namespace mavek
