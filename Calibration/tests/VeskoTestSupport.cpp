#include "VeskoTestSupport.h"

#include "Globals.h"
#include "common/Application.h"
#include "data/DataFunc.h"
#include "platform/Error.h"
#include "platform/System.h"
#include "shell/StringTable.h"
#include "testing/ProgramTest.h"

#include <QFile>

namespace veskotest {

void VeskoTest::SetUp()
{
    kvtest::FreshProgramState(vesko::ResetGlobals);
    vesko::InstallVeskoContext();
    plat::SetProgramFolder(QStringLiteral(VESKO_PROGRAM_DIR));
    kvtest::ClearSettings();
    plat::Err().Clear();
    vesko::CloseDB();
    QFile::remove(app::AppMakePath({app::AppUserFolder(), QStringLiteral("CAL.xdb")}));
    // The start's default data file, whatever a case before gave.
    vesko::g_DefaultDataFile = app::AppMakePath({plat::ProgramFolder(), QStringLiteral("Default.v47c")});
    vesko::g_DecimalSymbol = QStringLiteral(".");
    vesko::g_CommPort = 1;
    vesko::g_FactoryMode = true;
}

void VeskoTest::TearDown()
{
    vesko::CloseDB();
    app::AppReleaseInstance();
}

QStringList VeskoTest::shownTexts() const
{
    QStringList out;
    for (const plat::MessageRequest& r : kvtest::Sink().shown) {
        QString t = r.text;
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        out << t;
    }
    return out;
}

void VeskoTest::openDatabase() { ASSERT_TRUE(vesko::InitialiseDB()) << shownTexts().join(QLatin1Char('\n')).toStdString(); }

} // namespace veskotest
