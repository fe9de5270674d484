#pragma once
// The calibration page windows in a frame of 1600 by 1200 (test_calwindows.cpp
// and the page tests of a page's layout in the frame): a page's outer window
// and the controls it cuts or squeezes.
#include "CalPagesSupport.h"

#include <QApplication>
#include <QLayout>
#include <QMdiSubWindow>

namespace veskotest {

class PageWindows : public CalPages {
protected:
    void SetUp() override
    {
        CalPages::SetUp();
        windows.frame->resize(1600, 1200);
        windows.frame->show();
        QApplication::processEvents();
    }
    static QWidget* windowOf(QWidget* p)
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget());
        return sub ? static_cast<QWidget*>(sub) : p;
    }
    // The shown controls that the window cuts or squeezes below the size
    // their layout asks for.
    static QStringList clipped(QWidget* p) { return kvtest::SqueezedControls(p); }
};

} // namespace veskotest
