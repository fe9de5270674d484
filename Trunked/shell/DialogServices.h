#pragma once
// What the trunked program's dialogs need of the rest of the shell: the page
// tree (through the network page hooks the page-tree window sets), the
// context help of a button, and the failure report of a handler's trap.

#include <QString>

#include <cstdint>

class QWidget;

namespace ralun {

// The page tree's rebuild, its ticks removed, and the default-page timer
// switched on; each does nothing while no page-tree window has set it.
void DisplayPageTree();
void RemovePageTreeTicks();
void OpenDefaultPageLater();

// The help topic of a context id in the help file of the interface
// language; without a help file the program's box says so.
void ShowDialogHelp(QWidget* owner, int32_t helpContextId);

// Reports the failure being handled through the common reporter with the
// location text; in a debug run it goes on (rethrown). Call it only inside
// a catch handler.
void ReportHandlerFailure(const QString& location);

} // namespace ralun
