#pragma once
// The keys of a window's push buttons that are no default buttons (their
// autoDefault off, so that Return in a field presses nothing): Return and
// the keypad's Enter press the button that has the focus, as Space does.

class QWidget;

namespace app {

// Every push button in window (those there now) takes Return and Enter as
// a click while it has the focus, enabled.
void ReturnPressesFocusedButton(QWidget* window);

} // namespace app
