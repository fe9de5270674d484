#include "common/FrameGeometry.h"

#include "common/Application.h"
#include "platform/System.h"

#include <QWidget>

namespace app {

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
    window->setGeometry(plat::TwipsToPixels(static_cast<int>(left), dpi), plat::TwipsToPixels(static_cast<int>(top), dpi),
                        plat::TwipsToPixels(static_cast<int>(width), dpi),
                        plat::TwipsToPixels(static_cast<int>(height), dpi));
}

void SaveFrameGeometry(QWidget* window)
{
    if (window->isMinimized())
        return;
    const int type = AppGetAppType();
    const double dpi = plat::ScreenLogicalDpi();
    const QRect g = window->geometry();
    AppSaveUserSetting(type, QStringLiteral("MainLeft"), plat::PixelsToTwips(g.x(), dpi));
    AppSaveUserSetting(type, QStringLiteral("MainTop"), plat::PixelsToTwips(g.y(), dpi));
    AppSaveUserSetting(type, QStringLiteral("MainWidth"), plat::PixelsToTwips(g.width(), dpi));
    AppSaveUserSetting(type, QStringLiteral("MainHeight"), plat::PixelsToTwips(g.height(), dpi));
}

} // namespace app
