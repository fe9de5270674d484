#pragma once
// Entry of the conventional programming program: single instance, command
// line, the three file checks, the settings needed before the frame window,
// the splash and the frame window.

#include "common/ProgramRun.h"

#include <QString>
#include <QStringList>

namespace mavek {

class frmMDI;

// The argument with which the session bus starts the program for an
// automation client (common/ProgramRun.h).
inline const QString kAutomationStartArgument = app::kAutomationStartArgument;

// Process entry: creates the application object, runs Main and then the
// event loop for as long as the frame window is loaded.
int RunProgram(int argc, char** argv);

// The command line as one text (the words after the program name joined by
// blanks); RunProgram sets it from argv, tests set it directly.
void SetCommandLine(const QString& commandLine);
QString CommandLine();
// True when the process was started for an automation client.
void SetStartedForAutomation(bool started);

void Main();
bool ProcessCommandLine();
bool CheckPaths();

// File-test mode helpers.
// The names of the files that match a wildcard pattern, in the order the
// file system lists them, in elements 1 to n (element 0 stays empty).
QStringList GetFileList(const QString& pattern, int attributes);
// Opens, holds open for the seconds given and closes each configuration page
// in a fixed order; pages this build does not hold are logged.
void TestAllForms(int seconds);

// The frame window that Main loaded (null before, and after it unloaded).
frmMDI* LoadedFrameWindow();
// Ends the program: quits the event loop (or, before it runs, tells
// RunProgram not to start it).
void EndProgram(int exitCode = 0);
bool ProgramEnded();
void ResetProgramEnd(); // tests

} // namespace mavek
