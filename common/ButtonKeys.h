#pragma once
// The keys of a push button: Return and the keypad's Enter press the button
// that has the focus, as Space does, in every window of the program, the
// buttons whose autoDefault is off (so that Return in a field presses
// nothing) and those outside a dialog included.

class QObject;

namespace app {

// Installed once on the application (every program's start,
// app::StartApplication) while owner lives: every enabled push button of
// every window takes Return and Enter as a click while it has the focus.
// A second call changes nothing.
void ReturnPressesFocusedButtons(QObject* owner);

} // namespace app
