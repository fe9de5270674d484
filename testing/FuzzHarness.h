#pragma once
// What the data-file fuzz targets share: the application object on the
// offscreen platform, a temporary folder (in memory-backed storage where
// there is some: the runs write the input and the working database for
// every input) with the user's settings, data and runtime folders inside it,
// the scripted message sink answering every box with OK, and the input
// written to a file of the program's data-file kind before each run.

#include "common/ProgramState.h"
#include "platform/Dictionary.h"
#include "platform/MessageSink.h"
#include "platform/System.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace kvfuzz {

class FileHarness {
public:
    // name: the target's name (the temporary folder's and the failures');
    // inputName: the input file's name inside the temporary folder.
    FileHarness(const char* name, const QString& inputName) : m_name(name), m_temp(tempTemplate(name))
    {
        if (!m_temp.isValid())
            Fail("no temporary folder");
        plat::UseFoldersBelow(m_temp.path());
        m_input = plat::JoinPath(m_temp.path(), inputName);
    }

    // Stops the run: the harness itself cannot go on.
    [[noreturn]] void Fail(const char* what) const
    {
        std::fprintf(stderr, "%s: %s\n", m_name, what);
        std::abort();
    }

    QString Folder() const { return m_temp.path(); }
    const QString& Input() const { return m_input; }

    // The bytes as the input file; the boxes of the previous run forgotten.
    void WriteInput(const uint8_t* data, size_t size)
    {
        QFile f(m_input);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            Fail("cannot write the input");
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
        f.close();
        sink.Reset();
    }

    plat::ScriptedSink sink; // answers every box with OK

private:
    static QTemporaryDir tempTemplate(const char* name)
    {
        const QString shm = QStringLiteral("/dev/shm");
        if (QFileInfo(shm).isDir() && QFileInfo(shm).isWritable())
            return QTemporaryDir(shm + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral("-XXXXXX"));
        return QTemporaryDir();
    }

    const char* m_name;
    QTemporaryDir m_temp;
    QString m_input;
};

// The application object (offscreen) and the harness, made once in the
// target's initialisation and kept for the process's life.
inline FileHarness* StartFileHarness(int* argc, char*** argv, const char* name, const QString& inputName)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return new FileHarness(name, inputName);
}

// The program as its start-up leaves it for the targets: its context
// installed, its folder the program folder, the boxes going to the harness's
// sink.
inline void StartProgram(FileHarness& harness, void (*installContext)(), const QString& programFolder)
{
    installContext();
    plat::SetProgramFolder(programFolder);
    plat::InstallMessageSink(&harness.sink);
}

// The program's dictionary at its first language as the translator (kept
// for the process's life, as the harness).
inline void AttachDictionary(FileHarness& harness, const QString& path, plat::Dictionary*& translator)
{
    auto* dictionary = new plat::Dictionary;
    if (!dictionary->Load(path))
        harness.Fail("cannot load the dictionary");
    dictionary->SetLanguage(1);
    translator = dictionary;
}

// The start of every input of a target that reads into the program's data:
// the input written to its file, the read-correction log emptied and
// factory mode off.
inline void StartDataInput(FileHarness& harness, const uint8_t* data, size_t size)
{
    harness.WriteInput(data, size);
    app::ProgramState& program = app::Program();
    program.errorLog.clear();
    program.errorLogged = false;
    program.factoryMode = false;
}

// The header preview of the data-file dialogs on the input
// (ReadCommentsFromFile of the program's file reader): a file without the
// header line never previews as valid. Gives whether it previewed as valid.
template <typename FileReader>
bool PreviewInput(FileHarness& harness, FileReader& preview, const uint8_t* data, size_t size)
{
    QString info, comments, version;
    const bool valid = preview.ReadCommentsFromFile(info, comments, version, harness.Input());
    if (valid && (size < 3 || std::memcmp(data, "***", 3) != 0))
        harness.Fail("a file without the header line previewed as valid");
    return valid;
}

// The property of a reader that has taken its input: what it took saves
// without error (save gives True) to a file of the program's own (extension
// its kind, ".v47t"), that file reads back (load gives True), and saved
// again it gives the same bytes: the data read back are the data taken.
inline void ExpectSavedAndReadBack(FileHarness& harness, const QString& extension,
                                   const std::function<bool(const QString& path)>& save,
                                   const std::function<bool(const QString& path)>& load)
{
    const QString first = plat::JoinPath(harness.Folder(), QStringLiteral("saved1") + extension);
    const QString second = plat::JoinPath(harness.Folder(), QStringLiteral("saved2") + extension);
    // What the program showed goes with a failure.
    const auto fail = [&harness](const char* what) {
        std::fprintf(stderr, "shown: %s\n", qPrintable(harness.sink.Texts().join(QStringLiteral(" | "))));
        harness.Fail(what);
    };
    if (!save(first))
        fail("a file the reader took does not save");
    if (!load(first))
        fail("the file saved from what the reader took does not read back");
    if (!save(second))
        fail("the file read back does not save");
    const auto bytes = [&harness](const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            harness.Fail("cannot read a saved file");
        return f.readAll();
    };
    if (bytes(first) != bytes(second))
        fail("the file read back does not save to the same data");
}

} // namespace kvfuzz
