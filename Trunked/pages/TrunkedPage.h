#pragma once
// The trunked program's configuration pages are written on the suite's page
// life cycle (common/ConfigPage.h; see common/PAGES.md, "A trunked page").
// What they share beyond the kit: the row they are bound to, the numeric
// field check and key filter (the enabling of a set of controls is the
// kit's EnableControls).

#include "common/ConfigPage.h"
#include "common/FieldKit.h"

#include <QString>

#include <cstdint>

class QWidget;
namespace app {
class KitGrid;
}

namespace ralun {

using app::ConfigPage;
using app::EnableControls;

// The current network's row of NonGridData, reached as the pages reach it:
// the program's record set moved to its first row and on by the network
// number less one. With revertFromRow a revert reads the row again.
app::RowBinding NetworkRow(bool revertFromRow = false);
// The one row of CommonData.
app::RowBinding CommonRow();

// False, after "Field must contain a numeric value.", for an empty text.
bool NumberGiven(const QString& text);
// A whole-number field's check: an empty text or one that is no number
// fails with "Field must contain a numeric value."; otherwise the range
// (with its step, 0 for none) with its messages.
app::FieldCheck NumericRange(double minimum, double maximum, int16_t step = 0);
// Digits, Tab and Backspace pass; any other key beeps and is dropped.
int16_t NumericKey(int16_t key);
// The numeric fields (app::NumericField): NumericKey typed, NumericRange
// checked.
const app::NumericRules& Numeric();
// Every typed key dropped without a beep (a cell chosen from its list).
inline int16_t DropKey(int16_t) { return 0; }
// The status-bar hint of a field: its minimum, maximum and step (none when
// 0).
app::FieldHint Hint(int minimum, int maximum, int step = 0);

// A restricted control in the highlight colours (white on black) or drawn
// normal (black on white).
void DrawRestricted(QWidget* w, bool highlighted);

// F5 (no Shift, Ctrl or Alt) opens the grid's current cell for editing,
// wherever the focus is on the page: true when it was the key.
bool StartEditOnF5(app::KitGrid* grid, int key, Qt::KeyboardModifiers shift);

} // namespace ralun
