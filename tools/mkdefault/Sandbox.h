#pragma once
// What both default-data writers share: their messages on standard error,
// a message sink that prints every box the run would show (and counts it, a
// shown box fails the build), and the environment pointed into a temporary
// folder so nothing of the user's settings, data or runtime folders takes
// part.

#include "platform/MessageSink.h"
#include "platform/System.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

namespace mkdefault {

inline void Print(const QString& text)
{
    const QByteArray b = (QStringLiteral("mkdefault: ") + text).toLocal8Bit();
    std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
    std::fputc('\n', stderr);
}

class PrintingSink : public plat::MessageSink {
public:
    int Show(const plat::MessageRequest& request) override
    {
        Print(QStringLiteral("message: ") + request.text.trimmed());
        ++shown;
        return plat::Answer::OK;
    }
    int shown = 0;
};

// Before the application object: the settings, data and runtime folders
// inside the temporary folder, no window system.
inline void Sandbox(const QString& temp)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, QFile::encodeName(plat::JoinPath(temp, QString::fromLatin1(name))));
}

} // namespace mkdefault
