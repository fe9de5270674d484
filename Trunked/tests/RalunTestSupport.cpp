#include "RalunTestSupport.h"

#include "common/Application.h"
#include "data/DataFunc.h"
#include "link/LinkState.h"
#include "shell/StringTable.h"
#include "testing/ProgramTest.h"

#include <QFile>

namespace raluntest {

namespace {
const QString kDictionary = QStringLiteral(RALUN_PROGRAM_DIR "/KV4700Ralun.mld");
}

plat::Dictionary& ShippedDictionary() { return kvtest::ShippedDictionary(kDictionary); }

void ResetProgramState()
{
    using namespace ralun;
    kvtest::ResetProgramState({InstallRalunContext, QStringLiteral(RALUN_PROGRAM_DIR), kDictionary,
                               {&g_Translator, &g_AutomationRun, &g_SuppressMessages, &g_DebugMode, &g_ErrorLog,
                                &g_ErrorLogged, &g_QELImport, &g_QELExport, &g_CommPort}});
    g_ShuttingDown = false;
    g_FileFormatVersion = QStringLiteral("0205");
    g_CurrentNetwork = 1;
    g_FileComments.clear();
    g_FileRadioInfo.clear();
    g_MultiNetwork = 0;
    g_DataSource = 0;
    g_LoadingDefaultData = false;
}

void RalunTest::SetUp() { ResetProgramState(); }

void RalunTest::TearDown()
{
    ralun::CloseDB();
    app::AppReleaseInstance();
}

QStringList RalunTest::shownTexts() const { return kvtest::ShownTexts(); }

void RalunTest::freshWorkingCopy()
{
    ralun::CloseDB();
    QFile::remove(app::AppMakePath({app::AppUserFolder(), QStringLiteral("TRK.xdb")}));
}

void RalunTest::openDatabase()
{
    freshWorkingCopy();
    ralun::g_SchemaPath = app::AppGetSchema();
    ASSERT_TRUE(ralun::InitialiseDB(ralun::g_SchemaPath)) << shownTexts().join('\n').toStdString();
}

} // namespace raluntest
