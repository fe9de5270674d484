// The Tools and Internet menus: sibling programs, the download component and
// the web pages.
#include "test_frame_support.h"

#include "common/Launch.h"

#include <QAction>
#include <QDesktopServices>
#include <QUrl>

using namespace mavek;

namespace {

// Receives the addresses the program asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

// The frame runs with its default form open, and http and https addresses go to the catcher
// instead of a browser. A test triggers a menu action, then looks at the caught addresses or at
// the messages held by the sink.
class Tools : public mavektest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        startFrame();
        runOpenDefaultForm();
        // Messages from start-up are dropped, so a test counts its own alone.
        sink().Reset();
        for (const char* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    }
    void TearDown() override
    {
        // URL handlers are process-wide and outlive a fixture, so they are taken off again here.
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        if (LoadedFrameWindow())
            LoadedFrameWindow()->hide();
        app::AppReleaseInstance();
        FrameTest::TearDown();
    }
    UrlCatcher catcher;
};

TEST_F(Tools, WebPagesOpenTheSettingOrTheDefaultAddress)
{
    // The support address alone is stored. The pages open in trigger order, so index 1 must be the
    // stored address, while 0 and 2 come from strings 300 and 302.
    app::AppSaveSharedUserSetting(QStringLiteral("WWWSupport"), QStringLiteral("https://support.example.org/kv"));
    frame->mnuDolvWorld->trigger();
    frame->mnuDolvSupport->trigger();
    frame->mnuDolvApplicationUpgrade->trigger();
    // Stops the test before the indexing below can run past a short list.
    ASSERT_EQ(catcher.opened.size(), 3);
    EXPECT_EQ(catcher.opened[0], QUrl::fromUserInput(app::AppGetString(300)).toString());
    EXPECT_EQ(catcher.opened[1], QStringLiteral("https://support.example.org/kv"));
    EXPECT_EQ(catcher.opened[2], QUrl::fromUserInput(app::AppGetString(302)).toString());
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(Tools, AMissingSiblingProgramIsOfferedToLocateAndNoStopsThere)
{
    // The path does not exist, so the launch ends in the question. Its answer has to be queued
    // first, because the question comes up while the trigger runs.
    app::AppSaveUserSetting(0, QStringLiteral("InstallPath"), QStringLiteral("/nonexistent/KV4700Vesko"));
    sink().Push(plat::Answer::No);
    frame->mnuCalibration->trigger();
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().first().startsWith(QStringLiteral("Cannot find ")));
    EXPECT_TRUE(shownTexts().first().contains(QStringLiteral("would you like to locate the file?")));
}

TEST_F(Tools, DownloadWithoutAComponentSaysSoOnce)
{
    // No component beside this program folder and none on the bus.
    frame->mnuDownload->trigger();
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().first().startsWith(QStringLiteral(
        "The downloader can not be started.  Please terminate the currently active download component before proceeding.")));
    // A failed start leaves no component reference behind.
    EXPECT_FALSE(frame->DownloadComponent().Held());
}

} // namespace

#include "test_tools.moc"
