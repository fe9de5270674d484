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
    using namespace mavek;
    kvtest::ResetProgramState({InstallMavekContext, QStringLiteral(MAVEK_PROGRAM_DIR), kDictionary,
                               {&g_Translator, &g_AutomationRun, &g_SuppressMessages, &g_DebugMode, &g_ErrorLog,
                                &g_ErrorLogged, &g_QELImport, &g_QELExport, &g_CommPort}});
    // What the default data's load keeps or sets from one case to the next.
    g_ScanGroupsRead = false;
    g_NetworkEmergencyEnabled = false;
}

QStringList MavekTest::shownTexts() const { return kvtest::ShownTexts(); }

} // namespace mavektest
