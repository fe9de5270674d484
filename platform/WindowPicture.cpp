/*
 * Arms a single timer that later grabs the largest shown window into a PNG file and raises
 * SIGTERM.
 */
#include "WindowPicture.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <cstdio>

namespace plat {

void TakeWindowPictureWhenAsked()
{
    const QString path = qEnvironmentVariable("KV_WINDOW_PICTURE");
    if (path.isEmpty() || !QCoreApplication::instance())
        return;
    bool ok = false;
    int delay = qEnvironmentVariableIntValue("KV_WINDOW_PICTURE_DELAY_MS", &ok);
    // Unset or non-numeric text leaves ok false; 0 is a valid delay.
    if (!ok || delay < 0)
        delay = 4000;
    QTimer::singleShot(delay, QCoreApplication::instance(), [path] {
        QWidget* largest = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->isMinimized())
                continue;
            if (!largest || w->width() * w->height() > largest->width() * largest->height())
                largest = w;
        }
        if (!largest || !largest->grab().save(path, "PNG"))
            std::fprintf(stderr, "no window picture written to %s\n", qPrintable(path));
        // Raised after a failed picture too, so a run without any window does not go on waiting.
        std::raise(SIGTERM);
    });
}

} // namespace plat
