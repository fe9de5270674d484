#pragma once
// Fixture of the trunked program's tests: this program's context installed,
// the shipped dictionary as the translator, settings cleared and the
// program-wide flags that change message behaviour reset.
#include "Globals.h"
#include "platform/Dictionary.h"
#include "testing/TestEnv.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace ralun {
class frmMDI;
}

namespace raluntest {

plat::Dictionary& ShippedDictionary();
void ResetProgramState();

// The program started as a user starts it (no command line, not for an
// automation client) over the folder the test staged: its frame window, or
// null when the start failed.
ralun::frmMDI* StartStagedProgram();

// A menu of the test's own in place of the shipped one, for the tests of
// the menu item's layout and of the rules that need particular entries:
// the shipped entries, default menu and function codes go. Once the
// test's entries are in, OwnMenuIsTheFactoryMenu makes them the factory
// menu as well.
void ClearShippedMenu();
void OwnMenuIsTheFactoryMenu();

class RalunTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    plat::ScriptedSink& sink() { return kvtest::Sink(); }
    // The texts of the boxes shown so far, trailing blanks removed.
    QStringList shownTexts() const;
    // Removes the working copy of the schema database (the next opening
    // makes it afresh from the staged one).
    void freshWorkingCopy();
    // Opens a fresh working copy of the staged schema database.
    void openDatabase();
    // The group numbers of network 1's group rows, in row order.
    static QStringList groupNumbers();
    // Network 1's scan lists replaced by these (each its first members; an
    // empty one all 0), and the first members of each stored list, "a b c".
    static void storeScanLists(const std::vector<std::vector<int>>& lists);
    static QStringList firstScanMembers(int count);
};

// A fresh working copy of the schema database with the networks set up as
// the start-up sets them (InitialiseSystems: network 1 with the default
// data, the runs' registry filled), no box shown yet.
class SystemsTest : public RalunTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Tests that set the state the page tree is built for (access level, mode,
// model); the next case starts from a fresh state, as every case does.
class TreeStateTest : public RalunTest {};

// The files of the program folder the start needs.
inline const QStringList kStagedProgramFiles{"TRK.xdb", "KV4700Ralun.mld", "defaults.ini", "Default.v47t"};

// A copy of the staged program folder as the program folder, a fresh user
// folder, no frame window, and no mode question at start (PromptSelectMode
// off) unless a test asks for it; start() runs Main with a command line.
class StagedProgramTest : public RalunTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void start(const QString& commandLine);
    QString folder;

private:
    QByteArray m_savedDataHome;
};

// Another program's data files made from the shipped trunked file: its
// header and records with item 0 naming a conventional radio (KV4720), and
// a calibration program's file of the same radio (identity, band item and
// calibration constants).
QByteArray ConventionalIdentityFile(const QByteArray& shipped);
QByteArray CalibrationFile(const QByteArray& shipped);

} // namespace raluntest
