/*
 * Brings process-wide state back to a known start between test cases. ResetProgramState drives the
 * sequence: old windows go, globals are replaced, the context is installed, and a dictionary
 * cached for the life of the process is attached. StageProgramFolder points the program and data
 * folders at fresh directories instead.
 */
#include "testing/ProgramTest.h"

#include "common/PageDispatch.h"
#include "common/ProgramState.h"
#include "platform/Error.h"
#include "platform/System.h"
#include "testing/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QEvent>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <map>

namespace kvtest {

plat::Dictionary& ShippedDictionary(const QString& path)
{
    // Map nodes never move, so a reference handed out earlier stays valid when another path is
    // added.
    static std::map<QString, plat::Dictionary> loaded;
    auto it = loaded.find(path);
    if (it == loaded.end()) {
        // The entry stays even when loading fails, so later callers get the same dictionary
        // without a second failure.
        it = loaded.try_emplace(path).first;
        QString error;
        const bool ok = it->second.Load(path, &error);
        EXPECT_TRUE(ok) << path.toStdString() << ": " << error.toStdString();
    }
    return it->second;
}

QStringList ShownTexts()
{
    QStringList out;
    for (const auto& r : Sink().shown) {
        QString t = r.text;
        // Only spaces at the end are cut: "Done \n " becomes "Done \n".
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        out << t;
    }
    return out;
}

void DropLeftPageWindows()
{
    for (const app::PageInfo& p : app::PageTable())
        if (app::PageForm* window = app::ExistingPageWindow(p.page)) {
            // Deleting the frame's subwindow deletes the page inside it; a page without one is
            // deleted itself.
            QWidget* outer = qobject_cast<QMdiSubWindow*>(window->parentWidget());
            if (!outer)
                outer = window;
            outer->hide();
            delete outer;
        }
    // Runs deletions already queued by deleteLater now, not during the next case.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FreshProgramState(const std::function<void()>& resetGlobals)
{
    app::g_Program = app::ProgramState{};
    resetGlobals();
}

void ResetProgramState(const ProgramStart& start)
{
    DropLeftPageWindows();
    FreshProgramState(start.resetGlobals);
    start.installContext();
    plat::SetProgramFolder(start.programFolder);
    ClearSettings();
    plat::Dictionary& dictionary = ShippedDictionary(start.dictionaryPath);
    // The cached dictionary is shared, so an earlier case's language would otherwise carry over.
    dictionary.SetLanguage(1);
    app::Program().translator = &dictionary;
    app::Program().commPort = 1;
    plat::Err().Clear();
}

QString StageProgramFolder(const QString& shipped, const QStringList& files, QByteArray& savedDataHome)
{
    const QString folder = FreshDir(QStringLiteral("program"));
    const QStringList copied = files.isEmpty() ? QDir(shipped).entryList(QDir::Files) : files;
    for (const QString& f : copied)
        QFile::copy(shipped + QLatin1Char('/') + f, folder + QLatin1Char('/') + f);
    plat::SetProgramFolder(folder);
    savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", FreshDir(QStringLiteral("userdata")).toUtf8());
    return folder;
}

} // namespace kvtest
