// The Tools menu's launches: the entries' captions, a sibling program found
// by its install path or located by the user, and the download component on
// the session bus, reached through a test service that stands in for it.
#include "VeskoTestSupport.h"

#include "DialogDriver.h"
#include "Globals.h"
#include "common/Application.h"
#include "common/Launch.h"
#include "extensions/cCommonDialog.h"
#include "link/CommsFunc.h"
#include "platform/Wait.h"
#include "shell/ToolLaunch.h"
#include "shell/StringTable.h"
#include "testing/DownloadManagerStandIn.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>

#include <utility>
#include <vector>

using namespace vesko;
using exttest::DialogScript;

namespace {

class Launching : public veskotest::VeskoTest {
protected:
    // The sink is reset last, so that messages recorded while the base class sets up are not
    // counted as the test's own.
    void SetUp() override
    {
        VeskoTest::SetUp();
        dir = kvtest::FreshDir(QStringLiteral("launch"));
        sink().Reset();
    }
    // The caption test installs a context without string 705. Installing the usual one again,
    // before the base class tears down, keeps that change from reaching the next test.
    void TearDown() override
    {
        vesko::InstallVeskoContext();
        VeskoTest::TearDown();
    }
    // A program that leaves a marker file when it runs.
    QString program(const QString& name) const
    {
        const QString path = dir + QLatin1Char('/') + name;
        // The script carries the absolute path of its marker, so the launch may use any working
        // directory. For "Mavek" it creates dir/Mavek.ran. The quotes admit spaces in dir, which
        // must not hold a single quote itself.
        kvtest::WriteFile(path, ("#!/bin/sh\ntouch '" + dir + "/" + name + ".ran'\n").toUtf8());
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    // A started program runs in a process of its own, so its marker may appear after
    // LaunchApplication has returned. Polling absorbs that delay; false means that no marker
    // appeared within the limit.
    bool ran(const QString& name) const
    {
        return plat::WaitUntil([&] { return QFile::exists(dir + QLatin1Char('/') + name + ".ran"); }, 5000, true);
    }
    static QString typedName(QWidget* m) { return m->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(); }

    QString dir;
};

TEST_F(Launching, MenuCaptionsFromTheStringTable)
{
    QAction trunked, conventional, download, world, support, update;
    const std::vector<std::pair<QAction*, int>> menu{{&trunked, 703}, {&conventional, 704}, {&download, 705},
                                                     {&world, 700},   {&support, 701},      {&update, 702}};
    app::SetMenuCaptions(menu, VeskoFrameServices());
    EXPECT_EQ(trunked.text(), QString("Launch &Trunked"));
    EXPECT_EQ(conventional.text(), QString("Launch Con&ventional"));
    EXPECT_EQ(download.text(), QString("Launch &Download"));
    EXPECT_EQ(world.text(), QString("Dolv &World"));
    EXPECT_EQ(support.text(), QString("Dolv &Support"));
    EXPECT_EQ(update.text(), QString("Dolv &Update"));
    for (QAction* a : {&trunked, &conventional, &download, &world, &support, &update})
        EXPECT_TRUE(a->isVisible());
    // The change is made on a local context and takes effect with AppInstallContext. A null
    // caption hides its entry, so of the two entries checked afterwards download disappears and
    // trunked stays.
    app::AppContext c = app::AppCurrentContext();
    c.strings[705] = QString();
    app::AppInstallContext(std::move(c));
    app::SetMenuCaptions(menu, VeskoFrameServices());
    EXPECT_FALSE(download.isVisible());
    EXPECT_TRUE(trunked.isVisible());
}

TEST_F(Launching, ASiblingAtItsInstallPathStartsWithoutADialog)
{
    // The setting stored under 3 is the program's full path, file name included.
    // LaunchApplication(3, ...) must find it there; without it the question of the next test would
    // come up.
    app::AppSaveUserSetting(3, QStringLiteral("InstallPath"), program(QStringLiteral("KV4700Ralun")));
    Extensions::cCommonDialog dialog;
    LaunchApplication(3, dialog, nullptr);
    EXPECT_TRUE(ran(QStringLiteral("KV4700Ralun")));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

TEST_F(Launching, AMissingSiblingIsLocatedUntilAFileExists)
{
    // No install path and nothing at the default path: the question names
    // the default file, the dialog opens there with it; a missing choice
    // shows the dialog again, Cancel ends quietly.
    const QString defaultFolder = app::AppGetString(200) + "/Trunked/";
    Extensions::cCommonDialog dialog;
    QStringList typed;
    QString title;
    // The answer is queued beforehand because the question comes up inside LaunchApplication.
    sink().Push(plat::Answer::Yes);
    {
        // The steps are used up one per showing of the dialog, so the script must exist before the
        // launch. The first confirms a path where nothing exists, which has to bring up a second
        // showing; Finished() then proves that both were reached.
        DialogScript script({
            exttest::Do([&](QWidget* m) {
                typed << typedName(m);
                title = m->windowTitle();
                exttest::TypeFileName(m, dir + "/missing");
                exttest::Confirm(m);
            }),
            exttest::Do([&](QWidget* m) {
                typed << typedName(m);
                exttest::ClickButton(m, false);
            }),
        });
        LaunchApplication(3, dialog, nullptr);
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(shownTexts(), QStringList{"Cannot find KV4700Ralun would you like to locate the file?"});
    EXPECT_EQ(sink().shown.front().type, plat::DialogType::Information);
    EXPECT_EQ(sink().shown.front().buttonSet, plat::Buttons::Yes | plat::Buttons::No);
    EXPECT_EQ(dialog.InitDir(), defaultFolder);
    // The second showing starts from the default name again, not from the rejected "/missing"
    // path.
    EXPECT_EQ(typed, (QStringList{"KV4700Ralun", "KV4700Ralun"}));
    EXPECT_EQ(title, QString("Find KV4700Ralun..."));

    // An existing choice starts; it is not stored.
    sink().Reset();
    sink().Push(plat::Answer::Yes);
    const QString chosen = program(QStringLiteral("Mavek"));
    {
        DialogScript script({exttest::Do([&](QWidget* m) {
            exttest::TypeFileName(m, chosen);
            exttest::Confirm(m);
        })});
        LaunchApplication(2, dialog, nullptr);
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_TRUE(ran(QStringLiteral("Mavek")));
    // The fallback "none" comes back when no InstallPath is stored under 2, so it shows that the
    // located path served this launch alone.
    EXPECT_EQ(app::SettingText(app::AppGetUserSetting(2, QStringLiteral("InstallPath"), QStringLiteral("none"))),
              QString("none"));

    // No: nothing more.
    sink().Reset();
    sink().Push(plat::Answer::No);
    LaunchApplication(3, dialog, nullptr);
    EXPECT_EQ(shownTexts().size(), 1);
}

using kvtest::FakeDownloadManager;

TEST_F(Launching, TheDownloadComponentIsBoundOnceAndKept)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    FakeDownloadManager manager(QStringLiteral("Vx5000_Quelm_EXE._clsDLManager"));
    // The service gets a named connection of its own, apart from the shared session bus
    // connection, so it can be dropped by that name later in the test.
    QDBusConnection service = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("kvtest-dlmanager"));
    ASSERT_TRUE(service.isConnected());
    // The object goes first: as soon as the name is on the bus a caller may use it, and the object
    // must answer by then.
    ASSERT_TRUE(service.registerVirtualObject(QStringLiteral("/clsDLManager"), &manager));
    ASSERT_TRUE(service.registerService(QStringLiteral("Vx5000_Quelm_EXE.clsDLManager")));

    app::DownloadComponent component;
    g_CommPort = 4;
    mnuLaunchDownload_Click(component);
    EXPECT_TRUE(component.Held());
    EXPECT_EQ(manager.Calls(), QStringList{"4 true"});
    EXPECT_FALSE(MSComm1().PortOpen());
    // The second launch reuses it: SetPort reaches it twice.
    mnuLaunchDownload_Click(component);
    // Calls() accumulates over the test: one entry from the first launch and two from the second
    // make three.
    EXPECT_EQ(manager.Calls(), (QStringList{"4 true", "4 true", "4 true"}));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();

    // Once it has gone and none can be started: the message, nothing kept.
    service.unregisterService(QStringLiteral("Vx5000_Quelm_EXE.clsDLManager"));
    service.unregisterObject(QStringLiteral("/clsDLManager"));
    QDBusConnection::disconnectFromBus(QStringLiteral("kvtest-dlmanager"));
    // The bus daemon is asked until it no longer lists the name; a launch before that could still
    // find a registered service.
    plat::WaitUntil(
        [] {
            return !QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("Vx5000_Quelm_EXE.clsDLManager")).value();
        },
        3000, true);
    mnuLaunchDownload_Click(component);
    EXPECT_EQ(shownTexts(), QStringList{"The downloader can not be started.  Please terminate the currently active "
                                        "download component before proceeding."});
    EXPECT_FALSE(component.Held());
}

} // namespace
