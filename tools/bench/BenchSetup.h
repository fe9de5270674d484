#pragma once
// What the conventional program's benchmarks share besides the suite's
// (BenchKit.h, with the message sink that prints and counts every box the
// runs would show): the program set up as it runs from a program folder:
// its context, the dictionary in English, a working copy of the database in
// a temporary folder, opened, with the reference tables loaded and the
// locale's decimal symbol.

#include "BenchKit.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/HelpLocale.h"
#include "platform/Dictionary.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "shell/FrameWindow.h"
#include "shell/StringTable.h"

#include <QFile>
#include <QString>

#include <cstdio>

namespace bench {

// Sets the program up from programFolder with its working database in
// workFolder; false, said on standard error under the tool's name, when the
// dictionary or the database is missing or cannot be opened. The dictionary
// must outlive the runs.
inline bool SetUpProgram(const char* tool, const QString& programFolder, const QString& workFolder,
                         plat::Dictionary& dictionary)
{
    using namespace mavek;
    InstallMavekContext();
    plat::SetProgramFolder(programFolder);
    QString error;
    if (!dictionary.Load(programFolder + QStringLiteral("/KV4700Mavek.mld"), &error)) {
        std::fprintf(stderr, "%s: %s\n", tool, qPrintable(error));
        return false;
    }
    dictionary.SetLanguage(1);
    g_Translator = &dictionary;

    g_SchemaPath = workFolder + QStringLiteral("/CNV.xdb");
    if (!QFile::copy(programFolder + QStringLiteral("/CNV.xdb"), g_SchemaPath)) {
        std::fprintf(stderr, "%s: no working database in %s\n", tool, qPrintable(programFolder));
        return false;
    }
    QFile::setPermissions(g_SchemaPath, QFile::ReadOwner | QFile::WriteOwner);
    if (!InitialiseDB()) {
        std::fprintf(stderr, "%s: the working database cannot be opened\n", tool);
        return false;
    }
    LoadReferenceTables();
    SetDecimalSymbol(); // tone frequencies are held in the locale's form, as the program does
    g_AppVersion = QStringLiteral("v2.16.00.0000");
    return true;
}

// After the runs: the database closed, the sink and the dictionary gone.
inline void TearDownProgram()
{
    mavek::CloseDB();
    plat::InstallMessageSink(nullptr);
    mavek::g_Translator = nullptr;
}

} // namespace bench
