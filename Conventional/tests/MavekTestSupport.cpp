#include "MavekTestSupport.h"

#include "common/Application.h"
#include "platform/Error.h"
#include "platform/System.h"
#include "shell/StringTable.h"

namespace mavektest {

plat::Dictionary& ShippedDictionary()
{
    static plat::Dictionary d = [] {
        plat::Dictionary dict;
        QString error;
        const bool ok = dict.Load(QStringLiteral(MAVEK_ASSET_DIR "/KV4700Mavek.mld"), &error);
        EXPECT_TRUE(ok) << error.toStdString();
        dict.SetLanguage(1);
        return dict;
    }();
    return d;
}

void ResetProgramState()
{
    using namespace mavek;
    InstallMavekContext();
    plat::SetProgramFolder(QStringLiteral(MAVEK_PROGRAM_DIR));
    kvtest::ClearSettings();
    g_Translator = &ShippedDictionary();
    g_AutomationRun = false;
    g_SuppressMessages = false;
    g_DebugMode = false;
    g_ErrorLog.clear();
    g_ErrorLogged = false;
    g_QELImport = false;
    g_QELExport = false;
    g_CommPort = 1;
    plat::Err().Clear();
}

QStringList MavekTest::shownTexts() const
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

} // namespace mavektest
