#pragma once
// Fixture of the conventional program's tests: this program's context
// installed, the shipped English dictionary as the translator, settings
// cleared and the program-wide flags that change message behaviour reset.
#include "Globals.h"
#include "platform/Dictionary.h"
#include "testing/TestEnv.h"

#include <gtest/gtest.h>

namespace mavektest {

// The shipped dictionary (loaded once).
plat::Dictionary& ShippedDictionary();

// Puts the process into the state the frame window leaves after its load:
// context installed, translator present, messages not suppressed.
void ResetProgramState();

class MavekTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgramState(); }
    plat::ScriptedSink& sink() { return kvtest::Sink(); }
    // The texts of the boxes shown so far, trailing blanks removed.
    QStringList shownTexts() const;
};

} // namespace mavektest
