#pragma once
// What the programs' test fixtures share: the program's shipped dictionary,
// the texts of the boxes shown, and the start of every test from the state
// the frame window's load leaves (context installed, settings cleared,
// translator attached, messages not suppressed, no failure pending). Each
// program names its own context, folder and variables.
#include "platform/Dictionary.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace kvtest {

// The dictionary file at the path, loaded once per path (a file that does
// not load fails the test that asked first).
plat::Dictionary& ShippedDictionary(const QString& path);

// The texts of the boxes shown so far, trailing blanks removed.
QStringList ShownTexts();

struct ProgramStart {
    std::function<void()> installContext; // the program's application context
    std::function<void()> resetGlobals;   // the program's own variables back to their start
    QString programFolder;
    QString dictionaryPath;
};

// The whole program state as before a start: the program context
// (app::ProgramState) and the program's own variables (resetGlobals, its
// ResetGlobals), every member at its initial value.
void FreshProgramState(const std::function<void()>& resetGlobals);

// The page windows an earlier case left (opened, never closed) go, with
// their windows in the frame, without their unload: their case is over, and
// each holds its row of the page table that the next context installs anew.
// Each is hidden first, as a page goes: its fields see their focus leave
// while they still hold their text.
void DropLeftPageWindows();

// Drops the page windows left, makes the program state fresh, installs the
// context, makes the folder the program folder, clears the settings,
// attaches the dictionary at its first language, sets port 1 and clears the
// pending failure.
void ResetProgramState(const ProgramStart& start);

// A fresh copy of the shipped program folder made the program folder (the
// files named, or all its files when none are) and a fresh, empty per-user
// data folder (XDG_DATA_HOME) in force; gives the copy's path. The data
// folder in force before goes to savedDataHome, for the test to put back.
QString StageProgramFolder(const QString& shipped, const QStringList& files, QByteArray& savedDataHome);

} // namespace kvtest
