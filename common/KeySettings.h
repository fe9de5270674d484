#pragma once
// What the key settings pages of both programs share: the table of the
// programmable keys (the two function keys, the two external function keys
// and the top key, each with a short and a long press), the short-menu
// lists that follow the "Short Menu Key" action, the save's check of that
// action and the tab stops of the page's tab strip.

#include "common/ConfigPage.h"

#include <QString>

#include <array>

class QComboBox;
class QTabWidget;

namespace app {

// A programmable key: its action list, its stored setting and the location
// text of its check.
struct ProgrammableKey {
    QComboBox* combo;
    const char* setting;
    const char* location;
};
using ProgrammableKeys = std::array<ProgrammableKey, 10>;
using ShortMenuLists = std::array<QComboBox*, 3>;

// The key lists are never narrower than their longest action, so that the
// action chosen shows whole (the page's layout gives them room before
// anything else, as its entries change).
void ShowKeyActionsWhole(const ProgrammableKeys& keys);

// Whether a key shows the action (its translated text).
bool KeyHolds(const ProgrammableKeys& keys, const QString& action);

// The short-menu lists follow the "Short Menu Key" action: while no key
// holds it they show "NONE"; they are enabled while one does (with their
// labels, EnableControls, where withLabels, else the lists alone). Whether
// a key holds it.
bool ShortMenusFollowKeys(const ProgrammableKeys& keys, const ShortMenuLists& menus, bool withLabels);

// The save's check: a key holding "Short Menu Key" while every short-menu
// list shows "NONE" is said ("Action 'Short Menu Key' is not valid as no
// Short Menu item has been selected.") and refused (false).
bool ShortMenuKeyHasMenu(const ProgrammableKeys& keys, const ShortMenuLists& menus);

// The tab stops of the tab strip's current tab, trapped as "Key Settings
// Form - SetTabActions".
void SetKeyTabStops(const TabStops& stops, const QTabWidget* tabs);

} // namespace app
