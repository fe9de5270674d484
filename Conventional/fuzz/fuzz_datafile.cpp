// Data files are files from outside the program: every input is opened as a
// data file (MapFileToData) into the working database, with the reference
// tables loaded, as the file open command does after the frame window's
// load.
#include "Globals.h"
#include "data/DataFunc.h"
#include "data/FileMapping.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "shell/FrameWindow.h"
#include "shell/StringTable.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The working database lives in memory-backed storage where there is some:
// the runs write it for every input.
QString TempTemplate()
{
    const QString shm = QStringLiteral("/dev/shm");
    return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm + QStringLiteral("/fuzz_datafile-XXXXXX")
                                                                  : QString();
}

struct Setup {
    QTemporaryDir temp = TempTemplate().isEmpty() ? QTemporaryDir() : QTemporaryDir(TempTemplate());
    QString input;
    plat::Dictionary dictionary;
    plat::ScriptedSink sink; // answers every box with OK
};

Setup* g_setup = nullptr;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz_datafile: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    using namespace mavek;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    g_setup = new Setup;
    if (!g_setup->temp.isValid())
        Fail("no temporary folder");
    const QString temp = g_setup->temp.path();
    // Nothing of the user's environment takes part.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, QFile::encodeName(plat::JoinPath(temp, QString::fromLatin1(name))));

    InstallMavekContext();
    plat::SetProgramFolder(QStringLiteral(MAVEK_PROGRAM_DIR));
    plat::InstallMessageSink(&g_setup->sink);
    if (!g_setup->dictionary.Load(QStringLiteral(MAVEK_PROGRAM_DIR "/KV4700Mavek.mld")))
        Fail("cannot load the dictionary");
    g_setup->dictionary.SetLanguage(1);
    g_Translator = &g_setup->dictionary;

    g_SchemaPath = plat::JoinPath(temp, QStringLiteral("CNV.xdb"));
    if (!QFile::copy(QStringLiteral(MAVEK_PROGRAM_DIR "/CNV.xdb"), g_SchemaPath))
        Fail("cannot copy the database");
    QFile::setPermissions(g_SchemaPath, QFile::ReadOwner | QFile::WriteOwner);
    if (!InitialiseDB())
        Fail("cannot open the working database");
    // Closed at exit before the database layer's own state goes, as the
    // frame window's unload closes it.
    std::atexit([] { mavek::CloseDB(); });
    LoadReferenceTables();
    g_setup->input = plat::JoinPath(temp, QStringLiteral("input.v47p"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace mavek;
    QFile f(g_setup->input);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Fail("cannot write the input");
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    f.close();
    g_setup->sink.Reset();
    g_ErrorLog.clear();
    g_ErrorLogged = false;
    g_FactoryMode = false;
    DeleteTempTables();
    (void)MapFileToData(g_setup->input);
    plat::Err().Clear();
    return 0;
}
