#pragma once
// Entry of the trunked programming program: single instance, the kind of
// run (interactive, automation, debug, the page walk), the access level, the
// splash and the frame window.

#include <QString>
#include <QStringList>

namespace ralun {

class frmMDI;

// Process entry: the suite's (common/ProgramRun.h) with this program's Main.
int RunProgram(int argc, char** argv);

// The command line as one text; RunProgram sets it from argv, tests
// directly. Whether the process was started for an automation client.
void SetCommandLine(const QString& commandLine);
void SetStartedForAutomation(bool started);

void Main();

// The data files of the directory listing of the folder argument (a folder
// ending with "/" or a pattern; empty: the working folder), in listing order.
QStringList ListDataFiles(const QString& folder);

// The frame window that Main loaded (null before).
frmMDI* LoadedFrameWindow();
void ResetProgram(); // tests: forgets the frame window and the program's end

} // namespace ralun
