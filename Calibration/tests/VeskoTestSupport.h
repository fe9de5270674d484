#pragma once
// Fixture of the calibration program's tests: the program's context
// installed, the staged program folder as the program folder, settings
// cleared, a fresh working copy of the database and the program state that
// the tests read reset.
#include "testing/TestEnv.h"

#include <gtest/gtest.h>

namespace veskotest {

class VeskoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    plat::ScriptedSink& sink() { return kvtest::Sink(); }
    // The texts of the boxes shown so far, trailing blanks removed.
    QStringList shownTexts() const;
    // Opens the working database (a fresh copy of the staged one).
    void openDatabase();
};

} // namespace veskotest
