#pragma once
// Busy state, status bar and page placement: what every long operation and
// every page uses to tell the user what goes on and to keep the user out of
// the way meanwhile.

#include <QString>

class QObject;
class QWidget;

namespace mavek {

// Hourglass, page tree, the two command toolbars and the five main menus
// disabled; pending window events run once. No nesting count: one
// EnableMenuTreeViewToolBar undoes any number of these.
void DisableMenuTreeViewToolBar();
void EnableMenuTreeViewToolBar();

// Rewrites the seven panels of the frame window's status bar: the status
// text, the model, the data version, the focused field's limits (panels
// hidden when not given) and the last action (shown only without a status
// text). The texts come translated from the caller.
void UpdateStatusBar(QString minimum = {}, QString maximum = {}, QString step = {}, QString status = {});

// Places a page window 100 twips below the top of the page tree window and
// 100 twips to the right of its tree.
void PositionForm(QWidget* page);

// Selects the whole text of a field (text box, editable combo box).
void Highlight(QObject* field);

// Waits the given seconds while window events keep running.
void DelayWithEvents(double seconds);

} // namespace mavek
