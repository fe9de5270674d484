// Page dispatch of the trunked program: pages 2 to 25 reached through their
// number, no page open declared valid, other numbers ignored, a page that
// refuses to close staying open, reverts without messages, and the windows
// placed in the frame with their tree nodes ticked; a frame command whose
// page fails reported with the command's location text.
#include "ProbePages.h"
#include "RalunTestSupport.h"
#include "func/PageFunc.h"
#include "shell/FrameWindow.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

using namespace ralun;
using namespace app;
using raluntest::ProbePage;
using raluntest::ProbePages;

namespace {

class Dispatch : public raluntest::RalunTest {
protected:
    void SetUp() override
    {
        RalunTest::SetUp();
        g_CurrentPage = 1;
        g_PreviousPage = 1;
        g_CurrentNodeIndex = 0;
        g_FormValid = false;
    }
    void TearDown() override
    {
        g_CurrentPage = 1;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RalunTest::TearDown();
    }
};

using Dispatcher = void (*)();
const Dispatcher kDispatchers[] = {CloseCurrentForm, ValidateCurrentForm, RevertCurrentForm,
                                   RevertAndCloseCurrentForm};

TEST_F(Dispatch, NoPageOpenIsValidAndOtherNumbersDoNothing)
{
    ProbePages pages{2, 25};
    const struct {
        int32_t page;
        bool validBefore;
        bool validAfter;
    } cases[] = {
        {1, false, true}, {1, true, true},   // no page open
        {31, false, false}, {26, true, true}, // beyond the last page
        {0, false, false}, {-1, true, true}, {1000, false, false},
    };
    for (const auto& c : cases) {
        for (Dispatcher d : kDispatchers) {
            g_CurrentPage = c.page;
            g_FormValid = c.validBefore;
            d();
            EXPECT_EQ(g_FormValid, c.validAfter) << c.page;
            EXPECT_EQ(g_CurrentPage, c.page);
            EXPECT_FALSE(g_SuppressMessages);
        }
    }
    EXPECT_EQ(ProbePages::Page(2), nullptr); // no window was made
    EXPECT_EQ(ProbePages::Page(25), nullptr);
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(Dispatch, EveryPageIsReachedThroughItsNumber)
{
    ASSERT_EQ(PageTable().size(), 24u);
    for (const PageInfo& info : PageTable()) {
        const int32_t page = info.page;
        ProbePages pages{page};
        ProbePage* w = ProbePages::Open(page);
        EXPECT_EQ(w->objectName(), QString::fromLatin1(info.window));
        EXPECT_EQ(g_CurrentPage, page);
        EXPECT_EQ(g_PreviousPage, page);
        ValidateCurrentForm();
        RevertCurrentForm();
        EXPECT_EQ(w->validates, 1) << page;
        EXPECT_EQ(w->reverts, 1) << page;
        EXPECT_TRUE(w->IsLoaded());
        CloseCurrentForm();
        EXPECT_EQ(w->closes, 1) << page;
        EXPECT_EQ(g_CurrentPage, 1) << page;
        EXPECT_EQ(g_PreviousPage, page);
        EXPECT_EQ(ProbePages::Page(page), nullptr);
    }
    // The table's ends and its keys (headings select no page).
    EXPECT_EQ(QString::fromLatin1(PageByNumber(2)->window), "frmSpecification");
    EXPECT_EQ(QString::fromLatin1(PageByNumber(25)->window), "frmDolvDataProtocol");
    EXPECT_EQ(PageByNumber(1), nullptr);
    EXPECT_EQ(PageByNumber(26), nullptr);
    EXPECT_EQ(PageByKey("Menu")->page, 21);
    EXPECT_EQ(PageByKey("RadioMenu")->page, 22);
    for (const char* heading : {"Nt", "Flt", "Pers", ""})
        EXPECT_EQ(PageByKey(heading), nullptr) << heading;
}

TEST_F(Dispatch, APageThatRefusesToCloseKeepsAnotherFromOpening)
{
    ProbePages pages{5, 9};
    ProbePage* identity = ProbePages::Open(5);
    identity->invalid = true;
    CloseCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(g_CurrentPage, 5);
    EXPECT_TRUE(identity->IsLoaded());
    EXPECT_EQ(shownTexts(), QStringList{"The field is invalid."});
    // The caller stops: no other page is reached while this one refuses.
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(ProbePages::Page(9), nullptr);

    // Revert and close drops the invalid edit without a message and closes.
    sink().Reset();
    identity->revertShouts = true;
    RevertAndCloseCurrentForm();
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(g_CurrentPage, 1);
    EXPECT_EQ(identity->reverts, 1);
    EXPECT_EQ(identity->closes, 2); // the refused close, then this one
    EXPECT_FALSE(g_SuppressMessages);
    NLSMsgBox(QStringLiteral("Boxes show again."), 0);
    EXPECT_EQ(shownTexts(), QStringList{"Boxes show again."});
}

TEST_F(Dispatch, MessagesComeBackWhenARevertFails)
{
    ProbePages pages{12};
    ProbePage* dtmf = ProbePages::Open(12);
    dtmf->fails = true;
    EXPECT_THROW(RevertCurrentForm(), plat::VbError);
    EXPECT_FALSE(g_SuppressMessages);
    EXPECT_THROW(RevertAndCloseCurrentForm(), plat::VbError);
    EXPECT_FALSE(g_SuppressMessages);
    EXPECT_THROW(CloseCurrentForm(), plat::VbError);
    EXPECT_EQ(g_CurrentPage, 12);
    EXPECT_TRUE(dtmf->IsLoaded());
}

TEST_F(Dispatch, PagesStandInTheFrameAndTickTheirOwnNode)
{
    frmMDI frame;
    QWidget treeWindow;
    QTreeWidget tree(&treeWindow);
    for (const char* key : {"Spec", "GenOptions", "Nt"}) {
        auto* node = new QTreeWidgetItem(&tree, QStringList{QString::fromLatin1(key)});
        node->setData(0, Qt::UserRole, QString::fromLatin1(key));
        node->setData(0, Qt::UserRole + 1, 2);
    }
    SetPageTree(&treeWindow, &tree);
    ProbePages pages{3};
    g_CurrentNodeIndex = 2;
    ProbePage* general = ProbePages::Open(3);
    EXPECT_EQ(general->NodeIndex(), 2);
    auto* sub = qobject_cast<QMdiSubWindow*>(general->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(frame.ClientArea()->subWindowList().contains(sub));
    CloseCurrentForm();
    const auto image = [&tree](int i) { return tree.topLevelItem(i)->data(0, Qt::UserRole + 1).toInt(); };
    EXPECT_EQ(image(0), 2);
    EXPECT_EQ(image(1), 1); // the page's own node
    EXPECT_EQ(image(2), 2);
    SetPageTree(nullptr, nullptr);
}

// A Tools command that validates or closes the open page first: a run-time
// failure of the page there is the command's, reported once with its
// location text; the page stays open and nothing more of the command runs.
TEST_F(Dispatch, AToolsCommandWhosePageFailsIsReportedWithTheCommandsText)
{
    frmMDI frame;
    ProbePages pages{12};
    const struct {
        const char* command;
        const char* location;
    } commands[] = {
        {"mnuEditMessages", "Form MDI mnuEditMessages_Click"},
        {"mnuAccessLevel", "MDI Form mnuAccessLevel_Click"},
        {"mnuFactory", "mnuFactory_Click Form MDI"},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        ProbePage* dtmf = ProbePages::Page(12);
        if (!dtmf || !dtmf->IsLoaded())
            dtmf = ProbePages::Open(12);
        dtmf->fails = true;
        const bool factory = g_FactoryMode;
        sink().Reset();
        auto* action = frame.findChild<QAction*>(QString::fromLatin1(c.command));
        ASSERT_NE(action, nullptr);
        action->trigger();
        QApplication::processEvents();
        const QStringList shown = shownTexts();
        ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Error: 6 "))) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].endsWith(QStringLiteral("[") + QString::fromLatin1(c.location) + QStringLiteral("]")))
            << shown[0].toStdString();
        EXPECT_EQ(g_CurrentPage, 12);
        EXPECT_TRUE(dtmf->IsLoaded());
        EXPECT_EQ(g_FactoryMode, factory);
        dtmf->fails = false;
    }
}

} // namespace
