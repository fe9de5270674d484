// The help viewer: one window per help file, contents, context topics and
// search through the two help calls.
#include "platform/HelpViewer.h"
#include "testing/TestEnv.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <memory>

using namespace plat::help;

namespace {

// Writes a fresh help page for each test and closes the help windows afterwards. Windows outlive
// the call that opened them, so without the closing a later test would count those of an earlier
// one.
class HelpViewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = kvtest::FreshDir("help") + "/guide.chm";
        QByteArray html = "<html><head><title>Guide</title></head><body>"
                          "<h1><a name=\"contents\"></a>Contents</h1><ul><li>Channels</li></ul>";
        // The filler pushes the next topic below the visible part of the page, so that jumping to
        // it has to move the scroll bar, which a test checks.
        for (int i = 0; i < 60; ++i)
            html += "<p>filler line</p>";
        // The anchor name is what ties a topic to its context number: 404000 is looked up as
        // "context-404000".
        html += "<h2><a name=\"context-404000\"></a>Channels page</h2><p>The channel grid.</p>";
        for (int i = 0; i < 60; ++i)
            html += "<p>more filler</p>";
        html += "<h2><a name=\"context-0\"></a>Overview</h2><p>Finding the word zebra here.</p></body></html>";
        ASSERT_TRUE(kvtest::WriteFile(file, html));
    }
    void TearDown() override { CloseAllHelpWindows(); }
    QString file;
};

TEST_F(HelpViewer, ContentsAndContextTopicsShareOneWindowPerFile)
{
    HelpWindow* w = HtmlHelp(nullptr, file, HH_DISPLAY_TOC, 0);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Guide");
    EXPECT_EQ(w->CurrentAnchor(), kContentsAnchor);

    // The window type after ">" names no other file.
    EXPECT_EQ(HtmlHelp(nullptr, file + ">main", HH_HELP_CONTEXT, 404000), w);
    EXPECT_EQ(w->CurrentAnchor(), "context-404000");
    EXPECT_GT(w->Browser()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(OpenHelpWindows().size(), 1);

    // A context number without a topic falls back to the contents page.
    EXPECT_EQ(HtmlHelp(nullptr, file, HH_HELP_CONTEXT, 999), w);
    EXPECT_EQ(w->CurrentAnchor(), kContentsAnchor);
    EXPECT_FALSE(w->HasAnchor(ContextAnchor(999)));
    // Zero is an ordinary context number with a topic of its own, not a sign for none.
    EXPECT_TRUE(w->HasAnchor(ContextAnchor(0)));
}

TEST_F(HelpViewer, SearchFocusesTheSearchBoxAndFindsText)
{
    HelpWindow* w = HtmlHelp(nullptr, file, HH_DISPLAY_SEARCH, 0);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    // Keyboard focus depends on the window being active, which the platform may not grant; the
    // window's own focus widget tells the same without it.
    EXPECT_TRUE(w->SearchBox()->hasFocus() || w->focusWidget() == w->SearchBox());
    w->SearchBox()->setText("zebra");
    // Emitting the signal starts the search as the Return key would.
    emit w->SearchBox()->returnPressed();
    // The word stands once in the page and is now selected, so the next search for it can succeed
    // only by wrapping round.
    EXPECT_EQ(w->Browser()->textCursor().selectedText(), "zebra");
    // Found again from the top.
    EXPECT_TRUE(w->Find("zebra"));
    EXPECT_FALSE(w->Find("giraffe"));
}

TEST_F(HelpViewer, MissingFilesUnknownCommandsAndTheOlderCall)
{
    EXPECT_EQ(HtmlHelp(nullptr, file + ".missing", HH_DISPLAY_TOC, 0), nullptr);
    EXPECT_EQ(HtmlHelp(nullptr, QString(), HH_DISPLAY_TOC, 0), nullptr);
    EXPECT_EQ(HtmlHelp(nullptr, file, 0x77, 0), nullptr);
    EXPECT_TRUE(OpenHelpWindows().isEmpty());

    // The part after ">" is cut off here too, but the file before it must exist.
    EXPECT_FALSE(WinHelp(nullptr, file + ".missing>SeeAlso", HELP_CONTEXT, 404000));
    EXPECT_TRUE(WinHelp(nullptr, file + ">SeeAlso", HELP_CONTEXT, 404000));
    ASSERT_EQ(OpenHelpWindows().size(), 1);
    EXPECT_EQ(OpenHelpWindows()[0]->CurrentAnchor(), "context-404000");
    // Moves the window already open from the context topic back to the contents.
    EXPECT_TRUE(WinHelp(nullptr, file, HELP_TAB, 0));
    EXPECT_EQ(OpenHelpWindows()[0]->CurrentAnchor(), kContentsAnchor);
    EXPECT_FALSE(WinHelp(nullptr, file, 0x99, 0));
    EXPECT_TRUE(WinHelp(nullptr, file, HELP_QUIT, 0));
    EXPECT_TRUE(OpenHelpWindows().isEmpty());
}

TEST_F(HelpViewer, AnOwnedWindowStaysWithItsOwner)
{
    auto owner = std::make_unique<QWidget>();
    HelpWindow* w = HtmlHelp(owner.get(), file, HH_DISPLAY_TOC, 0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), owner.get());
    // Having a parent would normally embed a widget in it; this one must remain a top-level
    // window.
    EXPECT_TRUE(w->isWindow());
    // Qt deletes children with their parent. The list of open windows has to drop the deleted one,
    // since TearDown closes the help windows after this.
    owner.reset(); // the help window goes with its owner
    EXPECT_TRUE(OpenHelpWindows().isEmpty());
}

} // namespace
