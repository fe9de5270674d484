#pragma once
// What the calibration program's windows share of the frame: the busy state,
// the status bar, the placement of a page beside the page tree, the start-up
// mode and title and the selection of a field's text.

#include <QString>

#include <cstdint>

class QObject;
class QWidget;

namespace vesko {

// Hourglass on the frame and the tree window; the tree, both toolbars and
// the File, Edit, Help, Radio and Tools menus disabled. One enable undoes
// any number of disables.
void DisableMenuTreeViewToolBar();
void EnableMenuTreeViewToolBar();

// Panel 1 the status text, 2 the model of g_AttachedRadioModel, 3 the
// calibration database version (kept while it is empty), 4 and 5 the range
// texts (hidden while empty), 7 g_LastAction (hidden while empty); panel 6
// and the step text are left alone.
void UpdateStatusBar(const QString& minText, const QString& maxText, const QString& stepText,
                     const QString& statusText);
inline void UpdateStatusBar(const QString& statusText) { UpdateStatusBar({}, {}, {}, statusText); }
// The status text the status bar shows (the last one written).
QString CurrentStatusText();

// The page window 2500 twips right of the tree window's left and 100 twips
// below its top.
void PositionForm(QWidget* page);

// Factory mode on; the frame's title is string 104, the factory-mode text and
// the version; the mode entry reads "Change to Customer &Mode".
void SetModeMenuCaption();

// Selects the whole text of a field.
void Highlight(QObject* textBox);


} // namespace vesko
