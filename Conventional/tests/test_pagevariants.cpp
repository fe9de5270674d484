// The contract's variants taken from the page traits: which pages clear the
// all-fields-valid flag at load, the kinds of close, all checks running or
// the first failure stopping, and the add and delete keys. A probe page with
// two numeric fields stands in for a page of each variant.
#include "PageHarness.h"
#include "test_frame_support.h"

#include "data/DataFunc.h"
#include "pages/ConfigPage.h"
#include "validation/Validators.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace mavek;

namespace {

class ProbePage : public ConfigPage {
public:
    explicit ProbePage(int32_t page)
        : ConfigPage(app::Descriptor(page))
    {
        auto* layout = new QVBoxLayout(this);
        for (const char* name : {"txtProbeA", "txtProbeB"}) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(name));
            layout->addWidget(e);
        }
        const auto range = [](QString& t) { return ValidateNumericRange(t, 0, 9, 0, true); };
        BindFields({.fields = {{.control = "txtProbeA", .check = range}, {.control = "txtProbeB", .check = range}}});
    }
    int adds = 0;
    int deletes = 0;

protected:
    void cmdAdd_Click() override { ++adds; }
    void cmdDelete_Click() override { ++deletes; }
};

class PageVariants : public mavektest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        tree = startFrame();
        ASSERT_NE(tree, nullptr);
        runOpenDefaultForm();
        for (const int32_t p : kProbed) {
            SetStaticData("txtProbeA", "1");
            SetStaticData("txtProbeB", "2");
            RegisterPage(p, [p] { return new ProbePage(p); });
        }
        sink().Reset();
    }
    void TearDown() override
    {
        for (const int32_t p : kProbed)
            UnregisterPage(p);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FrameTest::TearDown();
    }
    // Closes the open page and opens the page through the tree.
    ProbePage* openProbe(int32_t page)
    {
        CloseCurrentForm();
        const PageInfo* info = PageByNumber(page);
        EXPECT_NE(info, nullptr);
        const int i = tree->NodeIndexOfKey(QString::fromLatin1(info->key));
        EXPECT_GT(i, 0) << info->key;
        tree->SelectNode(i);
        tree->TreeView1_NodeClick(i);
        EXPECT_EQ(g_CurrentPage, page);
        return dynamic_cast<ProbePage*>(ExistingPageWindow(page));
    }
    static void key(QWidget* target, int code, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        mavektest::PressKey(target, code, mods);
    }
    static constexpr int32_t kProbed[] = {13, 25, 26, 27, 28, 29, 30, 31};
    frmMain* tree = nullptr;
};

TEST_F(PageVariants, EachNetworkAndSignallingPageLoadsSavesAndClosesByItsTraits)
{
    g_SelcallEnabled = true;
    g_NetworkEmergencyEnabled = true;
    g_RadioModel = 16;
    tree->UpdateTreeview();
    const struct {
        int32_t page;
        bool closesUnsavedOnRevertAndClose;
        int messagesOfTwoFailures;
        bool addDelete;
    } cases[] = {
        {13, false, 2, true},  {25, false, 2, false}, {26, false, 1, true}, {27, true, 2, false},
        {28, false, 1, true},  {29, false, 2, true},  {30, false, 1, true}, {31, true, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        g_FormValid = true;
        ProbePage* p = openProbe(c.page);
        ASSERT_NE(p, nullptr);
        // Every one of these pages clears the flag while it loads.
        EXPECT_FALSE(g_FormValid);

        auto* a = p->findChild<QLineEdit*>("txtProbeA");
        auto* b = p->findChild<QLineEdit*>("txtProbeB");
        sink().Reset();
        // (Two refused fields at once: put directly, as typed the first
        // would be refused as it is left.)
        a->setText("10");
        b->setText("11");
        p->ValidateForm();
        EXPECT_FALSE(g_FormValid);
        EXPECT_EQ(shownTexts().size(), c.messagesOfTwoFailures);

        key(a, Qt::Key_F2);
        key(a, Qt::Key_F3);
        EXPECT_EQ(p->adds, c.addDelete ? 1 : 0);
        EXPECT_EQ(p->deletes, c.addDelete ? 1 : 0);

        // The frame's revert-and-close with a field the revert cannot mend.
        kvtest::PageDriver::TypeOver(a, "10");
        ASSERT_EQ(a->text(), "10");
        g_RevertAndClose = true;
        p->CloseForm();
        g_RevertAndClose = false;
        EXPECT_EQ(g_CurrentPage == 1, c.closesUnsavedOnRevertAndClose);
        if (c.closesUnsavedOnRevertAndClose) {
            EXPECT_TRUE(g_FormValid);
        }
        // Valid texts back for the next page's open, which closes this one.
        a->setText("1");
        b->setText("2");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PageVariants, OnlyTheirOwnPagesKeepTheFlagAtLoad)
{
    // Page 4 leaves the flag as the previous page did; page 10 clears it.
    const struct {
        const char* key;
        int32_t page;
        bool keeps;
    } cases[] = {{"TxSetup", 4, true}, {"Birdie", 10, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        CloseCurrentForm();
        ASSERT_TRUE(g_FormValid);
        const int i = tree->NodeIndexOfKey(c.key);
        tree->SelectNode(i);
        tree->TreeView1_NodeClick(i);
        ASSERT_EQ(g_CurrentPage, c.page);
        EXPECT_EQ(g_FormValid, c.keeps);
        EXPECT_EQ(app::Descriptor(c.page).Contract().clearsFormValid, !c.keeps);
        g_FormValid = true;
    }
    for (const int32_t p : {2, 22, 24})
        EXPECT_FALSE(app::Descriptor(p).Contract().clearsFormValid) << p;
}

} // namespace
