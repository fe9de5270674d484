// Page dispatch: the four operations reach the open page through its page
// number; the two flags they set are cleared on every way out.
#include "test_frame_support.h"

#include "platform/Error.h"

using namespace mavek;
using mavektest::FakePage;
using mavektest::FakePages;

namespace {

// A page whose operations fail with a run-time error, recording the flags
// it saw.
class FailingPage : public PageForm {
public:
    explicit FailingPage(int32_t page) : PageForm(page) {}
    void CloseForm() override { plat::Raise(plat::ErrNo::Overflow); }
    void ValidateForm() override { plat::Raise(plat::ErrNo::Overflow); }
    void RevertForm() override
    {
        // Copied before the raise, the one moment at which the test can see the flag set: by the
        // time the exception reaches the test it has been cleared again.
        sawSuppressed = g_SuppressMessages;
        plat::Raise(plat::ErrNo::Overflow);
    }
    bool sawSuppressed = false;
};

class Dispatch : public mavektest::MavekTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first. The globals below outlive a test, so each test starts from
        // page 1, valid, with no revert and close under way.
        MavekTest::SetUp();
        g_CurrentPage = 1;
        g_FormValid = true;
        g_RevertAndClose = false;
    }
    // Carries out the deletions still waiting from deleteLater, so that no closed window lives on
    // into the next test.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Opens a page as the page tree does.
    static FakePage* open(int32_t page)
    {
        // PageWindow makes the window when there is none yet, and Load makes it the current page.
        // The cast below is unchecked, so the number must be one the test has registered through
        // FakePages.
        PageForm* w = PageWindow(page);
        w->Load();
        return static_cast<FakePage*>(w);
    }
};

TEST_F(Dispatch, NumbersWithoutAPageDoNothing)
{
    FakePages pages{14, 16};
    // None of these numbers is registered; 15 falls between the two that are.
    for (int32_t number : {1, 0, -1, 15, 32, 1000}) {
        // Both values are tried because a call that wrongly set the flag would go unseen if the
        // flag already held that value.
        for (bool valid : {true, false}) {
            g_CurrentPage = number;
            g_FormValid = valid;
            CloseCurrentForm();
            ValidateCurrentForm();
            RevertCurrentForm();
            RevertAndCloseCurrentForm();
            EXPECT_EQ(g_FormValid, valid) << number;
            EXPECT_EQ(g_CurrentPage, number);
        }
    }
    // Still null: the calls above did not make a window for a registered page either.
    EXPECT_EQ(FakePages::Page(14), nullptr);
    EXPECT_EQ(FakePages::Page(16), nullptr);
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(Dispatch, CloseAndValidateReachTheOpenPage)
{
    FakePages pages{20, 7};
    FakePage* page = open(20); // no tree node, still dispatched
    EXPECT_EQ(g_CurrentPage, 20);
    ValidateCurrentForm();
    EXPECT_EQ(page->saves, 1);
    EXPECT_TRUE(page->IsLoaded());

    page->invalid = true;
    CloseCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_TRUE(page->IsLoaded());
    EXPECT_EQ(g_CurrentPage, 20);
    EXPECT_EQ(shownTexts(), QStringList{"The field is invalid."});

    page->invalid = false;
    // The flag is still false from the refused close, and the test does not reset it: the call
    // itself has to bring it back to true.
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(g_CurrentPage, 1);
    EXPECT_EQ(FakePages::Page(20), nullptr); // a later use makes a new window
    EXPECT_NE(PageWindow(20), nullptr);
    EXPECT_EQ(PageWindow(15), nullptr); // no page of that number in this program
}

TEST_F(Dispatch, RevertShowsNoMessagesAndDropsTheEdit)
{
    FakePages pages{7};
    FakePage* page = open(7);
    page->invalid = true;
    page->revertShouts = true;
    // The state a refused validation leaves behind, which the revert has to turn back to valid.
    g_FormValid = false;
    RevertCurrentForm();
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_FALSE(g_SuppressMessages);
    EXPECT_TRUE(g_FormValid);
    EXPECT_FALSE(page->invalid);
    EXPECT_TRUE(page->IsLoaded());
    // Shows that the sink does record boxes, so the empty list above comes from the suppression,
    // which has ended by now.
    NLSMsgBox(QStringLiteral("Boxes show again."), 0);
    EXPECT_EQ(shownTexts(), QStringList{"Boxes show again."});
}

TEST_F(Dispatch, RevertAndCloseClosesAnInvalidPageWithoutAMessage)
{
    FakePages pages{27};
    for (bool skips : {false, true}) {
        sink().Reset();
        FakePage* page = open(27);
        page->invalid = true;
        page->revertShouts = true;
        page->skipsSaveOnRevertAndClose = skips;
        RevertAndCloseCurrentForm();
        EXPECT_TRUE(sink().shown.empty()) << skips;
        EXPECT_EQ(g_CurrentPage, 1);
        EXPECT_FALSE(g_RevertAndClose);
        EXPECT_FALSE(g_SuppressMessages);
        // The page is closed but still readable, as its deletion waits for the posted events.
        // Sending them before these two checks would leave the pointer dangling.
        EXPECT_EQ(page->reverts, 1);
        EXPECT_EQ(page->saves, skips ? 0 : 1); // the stored values written back unchanged
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Dispatch, FlagsAreClearedWhenThePageFails)
{
    // FailingPage raises Overflow from each of the three operations, so every call below leaves by
    // an exception.
    RegisterPage(9, [] { return new FailingPage(9); });
    auto* page = static_cast<FailingPage*>(PageWindow(9));
    page->Load();
    EXPECT_THROW(RevertCurrentForm(), plat::VbError);
    EXPECT_TRUE(page->sawSuppressed);
    EXPECT_FALSE(g_SuppressMessages);
    EXPECT_THROW(RevertAndCloseCurrentForm(), plat::VbError);
    EXPECT_FALSE(g_RevertAndClose);
    EXPECT_FALSE(g_SuppressMessages);
    EXPECT_THROW(CloseCurrentForm(), plat::VbError);
    // The failed close leaves the page current.
    EXPECT_EQ(g_CurrentPage, 9);
    // Reached even after a failed check, since EXPECT does not return from the test. Otherwise
    // page 9 would stay registered for later tests.
    UnregisterPage(9);
}

TEST_F(Dispatch, PageTableKeysAndFileExtensions)
{
    EXPECT_EQ(PageByKey("Spec")->page, 2);
    EXPECT_EQ(PageByKey("NetworkEmergency")->page, 27);
    EXPECT_EQ(PageByKey("spec"), nullptr); // keys compare exactly
    EXPECT_EQ(PageByKey("Sel"), nullptr);  // a group
    EXPECT_EQ(PageByKey(""), nullptr);     // page 20 has no node
    EXPECT_EQ(QString::fromLatin1(PageByNumber(20)->window), "frmSelcallEmergencySetup");
    EXPECT_EQ(PageByNumber(15), nullptr);
    EXPECT_EQ(PageTable().size(), 29u);

    // The extension runs from the last dot of the whole path, dot included and case kept, so a dot
    // in a folder name counts when the file name has none. Without a dot it is empty.
    const struct {
        const char* path;
        const char* extension;
    } cases[] = {
        {"/data/site.v47p", ".v47p"},
        {"SITE.V47P", ".V47P"},
        {"/data/noextension", ""},
        {"/data/old.folder/file", ".folder/file"},
        {"archive.tar.gz", ".gz"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileExtension(c.path), c.extension) << c.path;
}

} // namespace
