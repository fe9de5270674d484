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
    static QStringList clipped(QWidget* p)
    {
        QStringList out;
        const QRect inside = p->rect();
        for (QWidget* w : p->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(p) || !w->parentWidget() || w->parentWidget()->layout() == nullptr)
                continue;
            const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
            const QSize least = w->minimumSizeHint();
            if (!inside.contains(r) || (least.isValid() && (w->width() < least.width() || w->height() < least.height())))
                out << w->objectName() + QStringLiteral(" %1x%2").arg(w->width()).arg(w->height());
        }
        return out;
    }
};

} // namespace veskotest
