// The string table of the calibration program.
#include "shell/StringTable.h"

#include "common/SuiteStrings.h"

namespace vesko {

std::map<int, QString> StringTable()
{
    return app::SuiteStrings({
        {103, QStringLiteral("0")},
        {104, QStringLiteral("KV4700 Vesko Application")},
        {105, QStringLiteral("Dolv KV4700 Portable Vesko Application")},
        {107, QStringLiteral("CAL.xdb")},
        {511, QStringLiteral("KV4700 Cal Files (*.v47c)|*.v47c|All Files (*.*)|*.*")},
        {515, QStringLiteral(".v47c")},
        {600, QStringLiteral("KV4700Vesko.mld")},
        {601, QStringLiteral("kv4vs_en.chm")},
        {602, QStringLiteral("kv4vs_fr.chm")},
        {603, QStringLiteral("kv4vs_sp.chm")},
        {604, QStringLiteral("kv4vs_sc.chm")},
        {703, QStringLiteral("Launch &Trunked")},
        {704, QStringLiteral("Launch Con&ventional")},
        {705, QStringLiteral("Launch &Download")},
    });
}

} // namespace vesko
