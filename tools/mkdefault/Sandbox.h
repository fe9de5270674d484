#pragma once
// What the default-data writers share: their messages on standard error, a
// message sink that prints every box the run would show (and counts it, a
// shown box fails the build), the environment pointed into a temporary
// folder so nothing of the user's settings, data or runtime folders takes
// part, and their command line:
//
//   TOOL --program-folder DIR --out FILE [--database-version NNNN] [SWITCH...]
//
// where NNNN is one of the database versions a data file may be saved as
// ("0100" to "0104", "0104" when not given) and the switches are the
// writer's own (each a flag without a value).

#include "platform/MessageSink.h"
#include "platform/System.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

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
    plat::UseFoldersBelow(temp);
}

struct Arguments {
    QString programFolder;
    QString out;
    QString databaseVersion = QStringLiteral("0104");
    QStringList switches; // those of the writer's own switches given
    QString temp;         // the sandbox folder, removed when the run ends

    bool Has(const QString& name) const { return switches.contains(name); }
};

// Reads the command line past the program name; false for an unknown or
// repeated-without-value argument, a version no file is saved as, or a
// missing folder or output.
inline bool ParseArguments(const QStringList& args, const QStringList& ownSwitches, Arguments* parsed)
{
    static const QStringList versions{"0100", "0101", "0102", "0103", "0104"};
    bool ok = true;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == QLatin1String("--program-folder") && hasValue)
            parsed->programFolder = args[++i];
        else if (args[i] == QLatin1String("--out") && hasValue)
            parsed->out = args[++i];
        else if (args[i] == QLatin1String("--database-version") && hasValue && versions.contains(args[i + 1]))
            parsed->databaseVersion = args[++i];
        else if (ownSwitches.contains(args[i]))
            parsed->switches.append(args[i]);
        else
            ok = false;
    }
    return ok && !parsed->programFolder.isEmpty() && !parsed->out.isEmpty();
}

// The whole main of a writer: the sandbox, the application object, the
// command line, then the run. Exit status: the run's (0 written, 1 failed),
// 1 without a temporary folder, 2 for wrong arguments.
inline int Main(int argc, char** argv, const QString& tool, const QStringList& ownSwitches,
                const std::function<int(const Arguments&)>& run)
{
    QTemporaryDir temp;
    if (!temp.isValid()) {
        Print(QStringLiteral("cannot create a temporary folder"));
        return 1;
    }
    Sandbox(temp.path());

    QCoreApplication app(argc, argv);
    Arguments arguments;
    arguments.temp = temp.path();
    if (!ParseArguments(app.arguments(), ownSwitches, &arguments)) {
        QString usage = QStringLiteral("usage: %1 --program-folder DIR --out FILE [--database-version 0100..0104]")
                            .arg(tool);
        for (const QString& name : ownSwitches)
            usage += QStringLiteral(" [%1]").arg(name);
        Print(usage);
        return 2;
    }
    return run(arguments);
}

} // namespace mkdefault
