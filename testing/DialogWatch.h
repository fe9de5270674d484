#pragma once
// Watching the program's dialogs: answering the next modal one while the
// caller's own modal call runs, and counting the ones shown.
#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace kvtest {

// Runs answer on the next modal dialog of type T once it is shown (polling
// the event loop every 5 ms; after five seconds without one it gives up).
template <typename T, typename F>
void WhenModal(F answer)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, ticks] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        } else if (++*ticks > 1000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// The windows of type T shown on their own (top-level and visible).
template <typename T>
int ShownWindows()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<T*>(w) && w->isVisible())
            ++n;
    return n;
}

} // namespace kvtest
