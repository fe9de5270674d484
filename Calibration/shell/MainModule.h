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
// schema check, splash and the start-up mode. The frame window is not part
// of this build, so the start ends there.
StartResult Main();

// The executable's entry: creates the application, installs the program's
// context and runs Main; the exit status is 0 for a completed start.
int RunProgram(int argc, char** argv);

} // namespace vesko
