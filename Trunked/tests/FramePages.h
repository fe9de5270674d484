#pragma once
// The trunked pages in the frame as the user meets them on the shipped
// data: the frame window and the page tree made as the start makes them,
// the default page the start opens open, a page opened by a click on its
// node of the tree.
#include "PageHarness.h"

#include "Globals.h"
#include "common/Application.h"
#include "platform/Wait.h"
#include "shell/FrameWindow.h"
#include "shell/PageTreeWindow.h"

#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>

namespace raluntest {

class FramePages : public PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        using namespace ralun;
        // The pages stand in the frame, as in the program.
        app::PageProgram p = app::ProgramPages().Program();
        p.placeInFrame = saved.placeInFrame;
        app::ProgramPages().SetProgram(std::move(p));
        // No mode question: the customer mode the settings name.
        app::AppSaveSharedUserSetting(QStringLiteral("PromptSelectMode"), QStringLiteral("0"));
        frame = std::make_unique<frmMDI>();
        frame->setGeometry(0, 0, 1600, 1000);
        frame->show();
        // The page tree the frame loads in its pane at its activation.
        tree = &frame->PageTreeWindow();
        ASSERT_EQ(tree->parentWidget() ? tree->window() : nullptr, frame.get());
        // The default page the start opens is open before the user acts.
        plat::DelayWithEvents(50);
        plat::WaitUntil([this] { return !tree->timOpenDefaultForm.isActive(); }, 3000);
        plat::DelayWithEvents(600);
        g_AccessLevel = 2;
        g_FactoryMode = false;
    }
    void TearDown() override
    {
        using namespace ralun;
        if (app::PageForm* page = app::ExistingPageWindow(g_CurrentPage); page && page->IsLoaded())
            app::RevertAndCloseCurrentForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tree = nullptr;
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PageHarness::TearDown();
    }
    // Opens a page by a click on its node of the tree.
    app::ConfigPage* OpenFromTree(const char* window)
    {
        tree->DisplayTreeView();
        const app::PageInfo* info = app::ProgramPages().PageByWindow(QString::fromLatin1(window));
        EXPECT_NE(info, nullptr) << window;
        if (!info)
            return nullptr;
        const int node = tree->NodeIndexOfKey(QString::fromLatin1(info->key));
        EXPECT_GT(node, 0) << window << " has no node";
        sink().Reset();
        ClickNode(tree->TreeView1, Node(info->key));
        plat::DelayWithEvents(20);
        EXPECT_EQ(ralun::g_CurrentPage, info->page) << shownTexts().join('|').toStdString();
        auto* page = dynamic_cast<app::ConfigPage*>(app::ExistingPageWindow(info->page));
        EXPECT_NE(page, nullptr) << window;
        if (page) {
            EXPECT_NE(qobject_cast<QMdiSubWindow*>(page->parentWidget()), nullptr);
            page->activateWindow();
            QApplication::processEvents();
        }
        return page;
    }
    QTreeWidgetItem* Node(const char* key) const
    {
        for (QTreeWidgetItemIterator it(tree->TreeView1); *it; ++it)
            if ((*it)->data(0, app::PageTreeNodes::kKeyRole).toString() == QLatin1String(key))
                return *it;
        return nullptr;
    }
    std::unique_ptr<ralun::frmMDI> frame;
    ralun::frmMain* tree = nullptr;
};

} // namespace raluntest
