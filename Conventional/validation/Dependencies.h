#pragma once
// The cross-page rules: the settings of different pages must agree before a
// configuration is saved or programmed into a radio.

#include <cstdint>
#include <span>

namespace mavek {

// Where a refusing rule takes the user: a page by its number and, on it, a
// tab of its tab strip to select (none: -1) or the control of its rows to
// give the focus. Each page declares those controls from its form
// (app::PageForm::TabStrip, RowsControl).
struct RulePlace {
    int32_t page = 0;
    int tab = -1;
    bool rows = false;
};
// Every place the rules take the user to.
std::span<const RulePlace> RulePlaces();

// Runs the rule groups over the working database in their fixed order:
//   1 at least one channel; 2 ident 510 on the models that reserve it;
//   3 the statuses in use; 4 to 7 the address book (One Touch, New Status,
//   New Channel, Type and Number, hidden New Channels); 8 birdie channels;
//   9 scan-group members; 10 the background scan group; 11 network
//   emergency channels and the Selcall default mode; 12 'Current' emergency
//   networks (questions); 13 channel rows; 14 selcall statuses; 15 the
//   user-defined menu; 16 keypad lock; 17 function-key actions.
// The first rule that refuses opens the page at fault (when that page
// exists), shows its message and ends the check with False; a No to one of
// the questions does the same. True only when the last rule passed. Some
// rules repair values instead (Number of Type "0" entries, call diversion,
// missing control statuses); each repair is written in one transaction and
// stays when a later rule refuses. Unless g_DebugMode is set, a failure is
// reported ("Validate Dependencies") and gives False.
bool ValidateDependencies();

} // namespace mavek
