// The string table of the trunked program: its product configuration, the
// suite's entries and its own; and the context that ties the shared
// application services to this program's state.
#include "shell/StringTable.h"

#include "data/ItemSizes.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/NLS.h"
#include "common/ProgramContext.h"
#include "common/SuiteStrings.h"
#include "pagefunc/PageDispatch.h"
#include "pagefunc/PageHooks.h"
#include "nls/NLS.h"

namespace ralun {

std::map<int, QString> StringTable()
{
    return app::SuiteStrings({
        {100, QStringLiteral("KV4700")},
        {101, QStringLiteral("Dolv Communications")},
        {103, QStringLiteral("3")},
        {104, QStringLiteral("KV4700 Ralun Application %0:s")},
        {105, QStringLiteral("Dolv KV4700 Portable Ralun Application %0:s")},
        {107, QStringLiteral("TRK.xdb")},
        {108, QStringLiteral("KV4700 Ralun Application")},
        {501, QStringLiteral("QEL Data Files(*.qps)|*.qps|All Files (*.*)|*.*")},
        {504, QStringLiteral(".qps")},
        {505, QStringLiteral(".qmn")},
        {506, QStringLiteral("QEL Multi-Network Data Files(*.qmn)|*.qmn|All Files|*.*")},
        {507, QStringLiteral("QEL Data Files(*.qps)|*.qps|QEL Multi-Network Data Files(*.qmn)|*.qmn|All Files|*.*")},
        {512, QStringLiteral("KV4700 Trk Files(*.v47t)|*.v47t|All Files|*.*")},
        {516, QStringLiteral(".v47t")},
        {600, QStringLiteral("KV4700Ralun.mld")},
        {601, QStringLiteral("kv4rl_en.chm")},
        {602, QStringLiteral("kv4rl_fr.chm")},
        {603, QStringLiteral("kv4rl_sp.chm")},
        {704, QStringLiteral("Launch Con&ventional")},
        {705, QStringLiteral("Launch &Download")},
        {706, QStringLiteral("Launch &Calibration")},
    });
}

void InstallRalunContext()
{
    app::AppContext c = app::ProgramContext(QStringLiteral("KV4700Ralun"), StringTable(),
                                            [](const QString& text, const QStringList& args) { return NLSFmt(text, args); });
    // The radio modem (9) and the two models after it are never chosen here.
    c.modelOrder = {0, 1, 2, 3, 4, 12, 13, 5, 6, 7, 8, 14, 15, 16, 17, 18, 19};
    c.productTypeDigit = [](long id) { return (id >= 14 && id <= 16) ? QStringLiteral("1") : QStringLiteral("2"); };
    c.dataFileExtensionId = 516;
    app::AppInstallContext(std::move(c));
    app::InstallNls(RalunNls());
    app::ProgramPages().SetProgram(RalunPageProgram());
    app::SetPageHooks(RalunPageHooks());
    InstallItemModel();
}

} // namespace ralun
