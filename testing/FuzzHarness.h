#pragma once
// What the data-file fuzz targets share: the application object on the
// offscreen platform, a temporary folder (in memory-backed storage where
// there is some: the runs write the input and the working database for
// every input) with the user's settings, data and runtime folders inside it,
// the scripted message sink answering every box with OK, and the input
// written to a file of the program's data-file kind before each run.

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

} // namespace kvfuzz
