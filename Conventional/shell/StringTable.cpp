// The string table of the conventional program: its product configuration,
// the suite's entries and its own.
#include "shell/StringTable.h"

#include "common/SuiteStrings.h"

namespace mavek {

// Builds the program's numbered texts by passing its own entries to app::SuiteStrings and
// returning the combined map. InstallMavekContext hands that map to the application context and
// refers to entries by number, such as 514 for the data file extension, so a text may change but
// its number must keep its meaning. The map is returned by value, so each call builds a new one.
std::map<int, QString> StringTable()
{
    // The numbers have gaps and need not follow one another, but a map holds one text per number.
    // The %0:s mark must stay in a text, as it is the place where an argument is filled in. File
    // filters alternate a caption and its pattern, divided by bars.
    return app::SuiteStrings({
        {100, QStringLiteral("KV4700")},
        {101, QStringLiteral("Dolv Communications")},
        {103, QStringLiteral("2")},
        {104, QStringLiteral("KV4700 Mavek Application %0:s")},
        {105, QStringLiteral("Dolv KV4700 Portable Mavek Application %0:s")},
        {107, QStringLiteral("CNV.xdb")},
        {108, QStringLiteral("KV4700 Mavek Application")},
        {500, QStringLiteral("Firmware Files (*.bin)|*.bin|All Files|*.*")},
        {501, QStringLiteral("QEL Data Files(*.qps)|*.qps|All Files (*.*)|*.*")},
        {502, QStringLiteral("QEL Calibration Files(*.qcl)|*.qcl|All Files (*.*)|*.*")},
        {504, QStringLiteral(".qps")},
        {505, QStringLiteral(".qmn")},
        {506, QStringLiteral("QEL Data Files(*.qps)|*.qps|QEL Multi-Network Files(*.qmn)|*.qmn|All Files (*.*)|*.*")},
        {507, QStringLiteral("QEL Multi-Network Files(*.qmn)|*.qmn|All Files (*.*)|*.*")},
        {510, QStringLiteral("KV4700 Conv Files(*.v47p)|*.v47p|All Files (*.*)|*.*")},
        {511, QStringLiteral("KV4700 Cal Files(*.v47c)|*.v47c|All Files (*.*)|*.*")},
        {512, QStringLiteral("KV4700 Trunk Files(*.v47t)|*.v47t|All Files (*.*)|*.*")},
        {514, QStringLiteral(".v47p")},
        {515, QStringLiteral(".v47c")},
        {516, QStringLiteral(".v47t")},
        {600, QStringLiteral("KV4700Mavek.mld")},
        {601, QStringLiteral("kv4mv_en.chm")},
        {602, QStringLiteral("kv4mv_fr.chm")},
        {603, QStringLiteral("kv4mv_sp.chm")},
        {604, QStringLiteral("kv4mv_sc.chm")},
        {703, QStringLiteral("Launch &Trunked")},
        {705, QStringLiteral("Launch &Download")},
        {706, QStringLiteral("Launch &Calibration")},
        {1000, QStringLiteral("3899")},
        {1001, QStringLiteral("3909")},
        {1002, QStringLiteral("Halden")},
    });
}

} // namespace mavek
