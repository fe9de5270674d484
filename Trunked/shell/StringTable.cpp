// The string table of the trunked program: its product configuration, the
// suite's entries and its own.
#include "shell/StringTable.h"

#include "common/SuiteStrings.h"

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

} // namespace ralun
