#pragma once
// The start of the fuzz targets that read files into the working database:
// the harness, the program's context, dictionary and decimal symbol, a
// private copy of the staged database opened as the frame window's load
// opens it, and the reference tables.
#include "Globals.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "func/HelpLocale.h"
#include "platform/System.h"
#include "shell/FrameWindow.h"
#include "shell/StringTable.h"
#include "testing/FuzzHarness.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace mavekfuzz {

// The harness of the target, kept for the process's life.
inline kvfuzz::FileHarness* StartWorkingData(int* argc, char*** argv, const char* name, const QString& inputName)
{
    using namespace mavek;
    kvfuzz::FileHarness* harness = kvfuzz::StartFileHarness(argc, argv, name, inputName);
    const QString temp = harness->Folder();
    kvfuzz::StartProgram(*harness, InstallMavekContext, QStringLiteral(MAVEK_PROGRAM_DIR));
    kvfuzz::AttachDictionary(*harness, QStringLiteral(MAVEK_PROGRAM_DIR "/KV4700Mavek.mld"), g_Translator);
    // The locale's decimal symbol, which the frame window's load sets before
    // anything is read: the frequencies and tones are texts in it.
    SetDecimalSymbol();

    g_SchemaPath = plat::JoinPath(temp, QStringLiteral("CNV.xdb"));
    if (!QFile::copy(QStringLiteral(MAVEK_PROGRAM_DIR "/CNV.xdb"), g_SchemaPath))
        harness->Fail("cannot copy the database");
    QFile::setPermissions(g_SchemaPath, QFile::ReadOwner | QFile::WriteOwner);
    if (!InitialiseDB())
        harness->Fail("cannot open the working database");
    // Closed at exit before the database layer's own state goes, as the
    // frame window's unload closes it.
    std::atexit([] { mavek::CloseDB(); });
    LoadReferenceTables();
    return harness;
}

// The start of every input: the input written to its file, the error log
// emptied, factory mode off, and the working database holding the default
// configuration that the file open command loads before a file's items (an
// item the file lacks keeps its default, settings and records alike).
inline void StartInput(kvfuzz::FileHarness& harness, const uint8_t* data, size_t size)
{
    using namespace mavek;
    kvfuzz::StartDataInput(harness, data, size);
    LoadFileDefaults();
}

// A file holds the power-up messages padded with blanks to their 12
// places, and its read keeps the blanks: a message taken shorter (the
// earlier family's name that the import puts back, a character count short
// of 24) is the same message once saved, though the dynamic-memory table
// counts the characters as they were taken. Taken as the file holds them.
inline void PadPowerUpMessagesAsTheFileHoldsThem()
{
    using namespace mavek;
    const QString keys[] = {QStringLiteral("txtPowerUpMessage1"), QStringLiteral("txtPowerUpMessage2")};
    const QString first = GetStaticData(keys[0]);
    const QString second = GetStaticData(keys[1]);
    if (first.isEmpty() && second.isEmpty())
        return;
    constexpr int kPlaces = 12;
    for (const QString& key : keys)
        SetStaticData(key, GetStaticData(key).leftJustified(kPlaces, QLatin1Char(' ')));
}

// A file that the reader took: saved as the program's own file, it reads
// back and saves to the same bytes.
inline void ExpectSavedAndReadBack(kvfuzz::FileHarness& harness)
{
    using namespace mavek;
    PadPowerUpMessagesAsTheFileHoldsThem();
    kvfuzz::ExpectSavedAndReadBack(
        harness, QStringLiteral(".v47p"),
        [](const QString& path) {
            g_ErrorLogged = false;
            MapDataToFile(path);
            return !g_ErrorLogged;
        },
        [](const QString& path) {
            // Read back as the file open command reads it.
            LoadFileDefaults();
            return MapFileToData(path);
        });
}

} // namespace mavekfuzz
