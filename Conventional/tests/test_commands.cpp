// The frame window's commands: the recent-file menu, the About box and the
// help entries.
#include "test_frame_support.h"

#include "common/About.h"
#include "common/clsMRU.h"
#include "func/HelpLocale.h"
#include "platform/HelpViewer.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace mavek;

namespace {

class Commands : public mavektest::FrameTest {
protected:
    // A test may end without a frame window, hence the check before hiding it. The help windows
    // have no parent, so closing the frame would not take them along.
    void TearDown() override
    {
        plat::help::CloseAllHelpWindows();
        if (LoadedFrameWindow())
            LoadedFrameWindow()->hide();
        app::AppReleaseInstance();
        FrameTest::TearDown();
    }
    // Writes the list as settings: the count under MRUNum and the paths under MRU1, MRU2 and so
    // on, counted from 1. Call it before loadFrame, because the menu gets its number of elements
    // when the frame loads.
    static void storeRecent(const QStringList& paths)
    {
        const int type = app::AppGetAppType();
        app::AppSaveUserSetting(type, QStringLiteral("MRUNum"), static_cast<int>(paths.size()));
        for (int i = 0; i < paths.size(); ++i)
            app::AppSaveUserSetting(type, QStringLiteral("MRU%1").arg(i + 1), paths[i]);
    }
    // Element 0 is passed over, so the captions start with the first recent file. The visibility
    // asked for is the action's own, which does not need an open menu.
    QStringList recentCaptions() const
    {
        QStringList out;
        for (size_t i = 1; i < frame->mnuItemsRecent.size(); ++i)
            if (frame->mnuItemsRecent[i]->isVisible())
                out << frame->mnuItemsRecent[i]->text();
        return out;
    }
};

TEST_F(Commands, RecentFileMenuShowsTheStoredListAndGrowsOnlyAtTheNextStart)
{
    loadFrame();
    EXPECT_FALSE(frame->mnuRecentFiles->menuAction()->isVisible());
    // Dropping the frame and loading it again stands for a new start of the program; the stored
    // list is read anew then.
    frame.reset();

    storeRecent({QStringLiteral(R"(C:\Data\Radios\Fleet7\config.v47p)"), QStringLiteral("/srv/b.v47p")});
    loadFrame();
    EXPECT_TRUE(frame->mnuRecentFiles->menuAction()->isVisible());
    // The long path is shortened in the middle, "Radios" to "R..", while its last folder and the
    // file name stay whole.
    EXPECT_EQ(recentCaptions(), (QStringList{QStringLiteral(R"(&1 C:\Data\R..\Fleet7\config.v47p)"),
                                             QStringLiteral("&2 /srv/b.v47p")}));

    // A third file is recorded, but the menu has two elements in this run.
    g_CurrentFilePath = QStringLiteral("/srv/c.v47p");
    // The new file goes to the front and the others move down. With two menu elements, /srv/b.v47p
    // drops out of view but stays in the stored list.
    frame->SaveMRUItem();
    EXPECT_EQ(recentCaptions(), (QStringList{QStringLiteral("&1 /srv/c.v47p"),
                                             QStringLiteral(R"(&2 C:\Data\R..\Fleet7\config.v47p)")}));
    EXPECT_EQ(app::clsMRU().Num(), 3);
    // No current file: nothing is recorded.
    g_CurrentFilePath.clear();
    frame->SaveMRUItem();
    EXPECT_EQ(app::clsMRU().Num(), 3);
    frame.reset();

    loadFrame();
    EXPECT_EQ(recentCaptions().size(), 3);
    EXPECT_EQ(recentCaptions().last(), QStringLiteral("&3 /srv/b.v47p"));
}

TEST_F(Commands, AboutBoxShowsTheTitleAndTheCurrentMode)
{
    startFrame();
    for (bool factory : {true, false}) {
        // The mode changes while the same frame stays loaded, so the box has to look it up
        // whenever it opens.
        g_FactoryMode = factory;
        QString mode, title, version;
        // This is registered before the trigger, since the trigger does not return until the modal
        // box is closed. The texts are copied while the box is open, and the click on OK then ends
        // it.
        mavektest::WhenModal<app::frmAbout>([&](app::frmAbout* box) {
            mode = box->lblFactCustMode->text();
            title = box->lblAppTitle->text();
            version = box->lblVersion->text();
            box->cmdOK->click();
        });
        frame->mnuAboutQELMavek->trigger();
        EXPECT_EQ(mode, factory ? QStringLiteral("Factory Mode") : QStringLiteral("Customer Mode"));
        EXPECT_EQ(title, app::AppGetString(105));
        EXPECT_EQ(version, app::AppGetVersionString() + QLatin1Char('\r'));
    }
}

TEST_F(Commands, HelpEntriesOpenTheHelpFileThroughTheWrapper)
{
    startFrame();
    const QString file = kvtest::FreshDir(QStringLiteral("help")) + QStringLiteral("/kv4mv_en.chm");
    // The two named anchors are the places that the contents entry and the help for context 7 jump
    // to.
    kvtest::WriteFile(file, "<html><body><a name=\"contents\"></a>Contents<a name=\"context-7\"></a>Seven</body></html>");
    g_HelpFilePath = file;
    g_HelpType = 2;
    frame->mnuSearchOnHelp->trigger();
    // An assertion that stops the test, because the next line takes the first window of the list.
    ASSERT_EQ(plat::help::OpenHelpWindows().size(), 1);
    plat::help::HelpWindow* w = plat::help::OpenHelpWindows().first();
    EXPECT_EQ(w->File(), file);
    EXPECT_TRUE(w->SearchBox()->isVisible());
    // The wrapper opens the help owned by the desktop.
    EXPECT_EQ(w->parentWidget(), nullptr);
    // The window that is already open moves to the contents; w still points to it.
    frame->mnuContents->trigger();
    EXPECT_EQ(w->CurrentAnchor(), plat::help::kContentsAnchor);
    ShowContextHelp(frame.get(), 7, kHelpTopic);
    EXPECT_EQ(plat::help::OpenHelpWindows().first()->CurrentAnchor(), plat::help::ContextAnchor(7));

    // The file path is still set, but with help type 0 the command shows a message and opens no
    // help.
    g_HelpType = 0;
    sink().Reset();
    frame->mnuContents->trigger();
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().first().startsWith(
        QStringLiteral("Unable to display help. There is no help associated with this application.")));
}

} // namespace
