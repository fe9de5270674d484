#pragma once
// Process entry of the programming programs: the application object, the
// start by the session bus for an automation client ("-Automation" first),
// the command line, the sink that answers the boxes of an automation run by
// itself, the program's Main, the event loop for as long as the program has
// not ended, and the way out on every path.

#include <QString>
#include <QStringList>

#include <functional>

namespace app {

// The argument with which the session bus starts a program for an
// automation client (D-Bus activation); the run is then an automation run
// and the command line is not read.
inline const QString kAutomationStartArgument = QStringLiteral("-Automation");

struct ProgramEntry {
    // Installs the program's context (string table, translation layer).
    std::function<void()> installContext;
    // Hands over the command line (the words after the program name, joined
    // by blanks) and whether the bus started the program.
    std::function<void(const QString& commandLine, bool startedForAutomation)> setCommandLine;
    // First command-line words (upper case) that make an automation run.
    QStringList automationWords;
    std::function<void()> main;
    // Runs after the event loop (or a start that ended the program), while
    // the program's objects still exist: its windows and its database go.
    std::function<void()> tearDown;
};

// What every program's application holds from its start on, the download
// component's as the programming programs': an end signal leaves the event
// loop, the window picture and the widget probe answer when the
// environment asks for them, and every drop-down list of every window is
// chosen from with the list keys (HoldEveryListToListKeys). Once the
// application object exists; a second call changes nothing.
void StartApplication();

int RunProgram(int argc, char** argv, const ProgramEntry& entry);

// Ends the program: quits the event loop (or, before it runs, tells
// RunProgram not to start it).
void EndProgram(int exitCode = 0);
bool ProgramEnded();
int ProgramExitCode();
void ResetProgramEnd(); // tests

} // namespace app
