#include "RalunTestSupport.h"

#include "common/Application.h"
#include "data/DataFunc.h"
#include "platform/Error.h"
#include "platform/System.h"
#include "shell/StringTable.h"

#include <QFile>

namespace raluntest {

plat::Dictionary& ShippedDictionary()
{
    static plat::Dictionary d = [] {
        plat::Dictionary dict;
        dict.Load(QStringLiteral(RALUN_PROGRAM_DIR "/KV4700Ralun.mld"));
        return dict;
    }();
    return d;
}

void ResetProgramState()
{
    using namespace ralun;
    InstallRalunContext();
    plat::SetProgramFolder(QStringLiteral(RALUN_PROGRAM_DIR));
    kvtest::ClearSettings();
    ShippedDictionary().SetLanguage(1);
    g_Translator = &ShippedDictionary();
    g_AutomationRun = false;
    g_SuppressMessages = false;
    g_DebugMode = false;
    g_ShuttingDown = false;
    g_ErrorLog.clear();
    g_ErrorLogged = false;
    g_QELImport = false;
    g_QELExport = false;
    g_CommPort = 1;
    g_FileFormatVersion = QStringLiteral("0205");
    g_CurrentNetwork = 1;
    plat::Err().Clear();
}

void RalunTest::SetUp() { ResetProgramState(); }

void RalunTest::TearDown()
{
    ralun::CloseDB();
    app::AppReleaseInstance();
}

QStringList RalunTest::shownTexts() const
{
    QStringList out;
    for (const auto& r : kvtest::Sink().shown) {
        QString t = r.text;
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        out << t;
    }
    return out;
}

void RalunTest::openDatabase()
{
    ralun::CloseDB();
    QFile::remove(app::AppMakePath({app::AppUserFolder(), QStringLiteral("TRK.xdb")}));
    ralun::g_SchemaPath = app::AppGetSchema();
    ASSERT_TRUE(ralun::InitialiseDB(ralun::g_SchemaPath)) << shownTexts().join('\n').toStdString();
}

} // namespace raluntest
