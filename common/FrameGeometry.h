#pragma once
// Position and size of a program's frame window, kept in twips in the
// program's own settings (MainLeft, MainTop, MainWidth, MainHeight).

class QWidget;

namespace app {

// Defaults 0, 0, 12000, 9000; a width below 6000 twips or a height below
// minimumHeight twips is replaced by its default.
void RestoreFrameGeometry(QWidget* window, int minimumHeight = 6000);
// Stores the window's position and size unless it is minimized (each value
// written only when it changed).
void SaveFrameGeometry(QWidget* window);

} // namespace app
