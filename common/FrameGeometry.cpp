#include "common/FrameGeometry.h"

#include "common/Application.h"
#include "platform/System.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace app {

namespace {

// The frame's share of the outer size: width and height of the borders and
// title bar around the window's own area.
QSize frameExtent(const QWidget* window)
{
    return window->frameGeometry().size() - window->geometry().size();
}

// Until the window manager has framed the window its frame size is unknown:
// this filter sizes the window again once it is, so that the outer window
// has the stored size, then goes.
class OuterSizeKeeper : public QObject {
public:
    OuterSizeKeeper(QWidget* window, QSize outer, QSize extentTaken)
        : QObject(window)
        , m_window(window)
        , m_outer(outer)
        , m_taken(extentTaken)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::WindowStateChange:
            break;
        default:
            return false;
        }
        if (m_window->isMaximized() || m_window->isMinimized() || m_window->isFullScreen()) {
            deleteLater();
            return false;
        }
        const QSize extent = frameExtent(m_window);
        if (extent != m_taken && !extent.isEmpty()) {
            m_taken = extent;
            m_window->resize(m_outer - extent);
        }
        if (!extent.isEmpty() && m_window->isVisible())
            deleteLater();
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QSize m_outer;
    QSize m_taken;
};

} // namespace

void RestoreFrameGeometry(QWidget* window, int minimumHeight)
{
    const int type = AppGetAppType();
    const double dpi = plat::ScreenLogicalDpi();
    const long left = SettingNumber(AppGetUserSetting(type, QStringLiteral("MainLeft"), 0));
    const long top = SettingNumber(AppGetUserSetting(type, QStringLiteral("MainTop"), 0));
    long width = SettingNumber(AppGetUserSetting(type, QStringLiteral("MainWidth"), 12000));
    if (width < 6000)
        width = 12000;
    long height = SettingNumber(AppGetUserSetting(type, QStringLiteral("MainHeight"), 9000));
    if (height < minimumHeight)
        height = 9000;
    const QSize outer(plat::TwipsToPixels(static_cast<int>(width), dpi),
                      plat::TwipsToPixels(static_cast<int>(height), dpi));
    const QSize extent = frameExtent(window);
    // move() places a window's frame, resize() its own area.
    window->move(plat::TwipsToPixels(static_cast<int>(left), dpi), plat::TwipsToPixels(static_cast<int>(top), dpi));
    window->resize(outer - extent);
    const QObjectList children = window->children();
    for (QObject* child : children)
        if (auto* earlier = dynamic_cast<OuterSizeKeeper*>(child))
            delete earlier;
    if (window->isWindow())
        new OuterSizeKeeper(window, outer, extent);
}

void SaveFrameGeometry(QWidget* window)
{
    if (window->isMinimized())
        return;
    const int type = AppGetAppType();
    const double dpi = plat::ScreenLogicalDpi();
    const QRect g = window->frameGeometry();
    AppSaveUserSetting(type, QStringLiteral("MainLeft"), plat::PixelsToTwips(g.x(), dpi));
    AppSaveUserSetting(type, QStringLiteral("MainTop"), plat::PixelsToTwips(g.y(), dpi));
    AppSaveUserSetting(type, QStringLiteral("MainWidth"), plat::PixelsToTwips(g.width(), dpi));
    AppSaveUserSetting(type, QStringLiteral("MainHeight"), plat::PixelsToTwips(g.height(), dpi));
}

} // namespace app
