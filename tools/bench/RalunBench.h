#pragma once
// The start every benchmark of the trunked program makes: boxes answered
// with Yes and counted (a run must show none), the program's context, its
// folder and dictionary, and a user folder of its own.
#include "BenchKit.h"

#include "Globals.h"
#include "platform/Dictionary.h"
#include "platform/System.h"
#include "shell/StringTable.h"

#include <QTemporaryDir>

#include <cstdio>

namespace bench {

struct RalunStart {
    PrintingSink sink{plat::Answer::Yes};
    plat::Dictionary dictionary;
    QTemporaryDir dir;

    // False after the complaint was said.
    bool Start(const char* tool, const QString& programFolder)
    {
        plat::InstallMessageSink(&sink);
        ralun::InstallRalunContext();
        plat::SetProgramFolder(programFolder);
        QString error;
        if (!dictionary.Load(programFolder + QStringLiteral("/KV4700Ralun.mld"), &error)) {
            std::fprintf(stderr, "%s: %s\n", tool, qPrintable(error));
            return false;
        }
        dictionary.SetLanguage(1);
        ralun::g_Translator = &dictionary;
        qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
        return true;
    }
};

} // namespace bench
