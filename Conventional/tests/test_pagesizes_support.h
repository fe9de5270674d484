#pragma once
// The pages in the frame on a 1600 by 1000 screen (test_pagesizes.cpp and
// the page tests of a page's size and place in it): the frame started with
// the shipped default data, a page's outer window.
#include "test_frame_support.h"

#include <QAction>
#include <QMdiSubWindow>

namespace mavektest {

class PageSizes : public FrameTest {
protected:
    // The frame with the shipped default data (File New), the
    // specification page open: on a 1600 by 1000 screen, or (an empty
    // size) at the first start's default size.
    mavek::frmMain* start(QSize size = QSize(1600, 1000))
    {
        mavek::frmMain* tree = startFrame();
        if (tree && size.isValid())
            frame->setGeometry(0, 0, size.width(), size.height());
        return withDefaultData(tree);
    }
    static QWidget* outer(QWidget* page)
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(page->parentWidget());
        return sub ? static_cast<QWidget*>(sub) : page;
    }
};

} // namespace mavektest
