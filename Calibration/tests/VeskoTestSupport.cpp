#include "VeskoTestSupport.h"

#include "Globals.h"
#include "common/Application.h"
#include "data/DataFunc.h"
#include "platform/Error.h"
#include "platform/System.h"
#include "shell/StringTable.h"

#include <QFile>

namespace veskotest {

void VeskoTest::SetUp()
{
    vesko::InstallVeskoContext();
    plat::SetProgramFolder(QStringLiteral(VESKO_PROGRAM_DIR));
    kvtest::ClearSettings();
    plat::Err().Clear();
    vesko::CloseDB();
    QFile::remove(app::AppMakePath({app::AppUserFolder(), QStringLiteral("CAL.xdb")}));
    // The start's default data file, whatever a case before gave.
    vesko::g_DefaultDataFile = app::AppMakePath({plat::ProgramFolder(), QStringLiteral("Default.v47c")});
    vesko::g_DecimalSymbol = QStringLiteral(".");
    vesko::g_Operation = 0;
    vesko::g_Record0Line.clear();
    vesko::g_RadioSerialNumber.clear();
    vesko::g_CBSerialNumber.clear();
    vesko::g_CommPort = 1;
    vesko::g_FactoryMode = true;
    vesko::g_InternalMode = false;
    vesko::g_HighPowerValue.Clear();
    vesko::g_PowerRatios.Clear();
    vesko::g_IFOffset.Clear();
    vesko::g_SINADLevels.Clear();
    vesko::g_TxCalFrequencies.Clear();
    vesko::g_RxCalFrequencies.Clear();
    vesko::g_SquelchThresholds.Clear();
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
