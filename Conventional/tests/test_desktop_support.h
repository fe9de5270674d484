#pragma once
// The frame on a desktop as a new user meets it (test_desktop.cpp and the
// page tests of a page's layout in it): started with the shipped default
// data at the first start's default size or at a size the user made
// larger, and its page tree clicked as the user clicks it.
#include "test_frame_support.h"

#include "common/PageTree.h"

#include <QAction>
#include <QTest>
#include <QTreeWidget>

namespace mavektest {

// The frame sizes a user meets: the first start's default and a frame the
// user made larger (its stored size), in twips.
struct FrameSize {
    const char* name;
    int widthTwips, heightTwips; // 0: no stored size
};
inline const FrameSize kFrameSizes[] = {{"default 800x600", 0, 0}, {"1600x1000", 24000, 15000}};

class Desktop : public FrameTest {
protected:
    // The frame as Main shows it with the shipped default data (File New),
    // at the stored size (none: the first start's).
    mavek::frmMain* start(const FrameSize& size)
    {
        if (size.widthTwips) {
            app::AppSaveUserSetting(2, "MainWidth", size.widthTwips);
            app::AppSaveUserSetting(2, "MainHeight", size.heightTwips);
        }
        return withDefaultData(startFrame());
    }
    // A click on the node of the key, as the user clicks it.
    static void clickNode(mavek::frmMain* tree, const QString& key)
    {
        QTreeWidget* view = tree->TreeView1;
        QTreeWidgetItem* item = nullptr;
        for (QTreeWidgetItemIterator it(view); *it; ++it)
            if ((*it)->data(0, app::PageTreeNodes::kKeyRole).toString() == key)
                item = *it;
        ASSERT_NE(item, nullptr) << key.toStdString();
        view->scrollToItem(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(item).center());
        plat::DelayWithEvents(20);
    }
    QPoint treePlace(mavek::frmMain* tree) const { return tree->TreeView1->mapTo(frame.get(), QPoint(0, 0)); }
};

} // namespace mavektest
