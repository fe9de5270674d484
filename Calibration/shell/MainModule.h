#pragma once
// The start of the calibration program.

namespace vesko {

// How the start ended.
enum class StartResult {
    Started,        // the program is set up
    AlreadyRunning, // another instance of the program runs
    Failed,         // the start-up found no schema database or failed
};

// The program's start: single instance, shared settings, data-file paths,
// schema check, splash, the frame window shown and the start-up mode. The
// frame's load timer then shows the page tree window, whose load completes
// the start once window events run.
StartResult Main();

// Factory mode on; the frame's title is string 104, the factory-mode text and
// the version; the mode entry reads "Change to Customer &Mode".
void SetModeMenuCaption();

// The program's windows go and the working database closes (the end of a
// run, and the tests between runs).
void DestroyProgramWindows();

// The executable's entry: creates the application, installs the program's
// context, runs Main and the event loop until the program ends; the exit
// status is 0 for a run that ended normally, 1 for a start that failed.
int RunProgram(int argc, char** argv);

} // namespace vesko
