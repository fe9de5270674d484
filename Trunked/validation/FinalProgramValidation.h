#pragma once
// The whole-configuration check before a save or a programming run: every
// network in turn, then the radio menu against all networks.

namespace ralun {

// True when every rule of every network passes. At the first rule that
// fails: the failing network stays current, the page that holds the value
// is opened (when the program has it), the rule's message is shown and the
// result is False. A failure on the way (a database error, a value missing
// where a rule reads one, a table of more rows than the radio holds) is
// reported and refuses as well.
bool FinalProgramValidation();

} // namespace ralun
