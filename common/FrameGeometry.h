#pragma once
// Position and size of a program's frame window, kept in twips in the
// program's own settings (MainLeft, MainTop, MainWidth, MainHeight). They
// are the outer window's: the window manager's frame (title bar and
// borders) included, so that a frame at 0, 0 shows its whole title bar.

class QWidget;

namespace app {

// Defaults 0, 0, 12000, 9000; a width below 6000 twips or a height below
// minimumHeight twips is replaced by its default. The window's frame is
// moved to the stored place and the window sized so that, frame included,
// it has the stored size; a frame the window manager adds only once the
// window shows is taken off the inner size then.
void RestoreFrameGeometry(QWidget* window, int minimumHeight = 6000);
// Stores the outer window's position and size unless it is minimized (each
// value written only when it changed).
void SaveFrameGeometry(QWidget* window);

} // namespace app
