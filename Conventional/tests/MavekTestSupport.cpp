/*
 * Binds the shared test kit to this program: one dictionary path serves both the translator
 * accessor and the reset, which also hands over the context installer and program folder.
 */
#include "MavekTestSupport.h"

#include "shell/StringTable.h"
#include "testing/ProgramTest.h"

namespace mavektest {

namespace {
const QString kDictionary = QStringLiteral(MAVEK_ASSET_DIR "/KV4700Mavek.mld");
}

plat::Dictionary& ShippedDictionary() { return kvtest::ShippedDictionary(kDictionary); }

void ResetProgramState()
{
    kvtest::ResetProgramState(
        {mavek::InstallMavekContext, mavek::ResetGlobals, QStringLiteral(MAVEK_PROGRAM_DIR), kDictionary});
}

QStringList MavekTest::shownTexts() const { return kvtest::ShownTexts(); }

} // namespace mavektest
