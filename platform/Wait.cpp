#include "Wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace plat {

namespace {
double& scaleRef()
{
    static double scale = [] {
        const char* s = std::getenv("KV_TIME_SCALE");
        if (!s || !*s)
            return 1.0;
        char* end = nullptr;
        const double v = std::strtod(s, &end);
        return (end && *end == '\0' && v > 0.0) ? v : 1.0;
    }();
    return scale;
}
} // namespace

double TimeScale() { return scaleRef(); }

void SetTimeScale(double factor)
{
    if (factor > 0.0)
        scaleRef() = factor;
}

int ScaledMs(int ms)
{
    if (ms <= 0)
        return ms;
    const double v = ms * TimeScale();
    if (v < 1.0)
        return 1;
    if (v > 2147483647.0)
        return 2147483647;
    return static_cast<int>(v);
}

void DoEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace {

// How long a pass of a wait may sleep before it tests its condition again:
// conditions that no event signals (a flag another thread sets, a device
// polled without its notifier) are seen within this time.
constexpr qint64 kPollNs = 1'000'000;
// The step of a wait that lets no events run: serial input polled by the
// condition is seen well within a character time at the suite's line rates.
constexpr qint64 kQuietStepNs = 50'000;

void sleepNs(qint64 ns)
{
    if (ns <= 0)
        return;
    timespec ts{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

} // namespace

bool WaitUntil(const std::function<bool()>& cond, int timeoutMs, bool pump)
{
    QElapsedTimer clock; // monotonic
    clock.start();
    const qint64 deadlineNs = timeoutMs >= 0 ? qint64(timeoutMs) * 1'000'000 : -1;
    QCoreApplication* app = QCoreApplication::instance();
    // Events are let run on the thread of the application only; a wait on
    // another thread sleeps between its tests.
    const bool events = pump && app && QThread::currentThread() == app->thread();
    // While events run, the wait sleeps in the event dispatcher: serial
    // input (the port's notifier), timers and posted events end the sleep
    // at once; the tick bounds it for conditions that nothing signals.
    std::unique_ptr<QTimer> tick;
    for (;;) {
        if (cond && cond())
            return true;
        const qint64 left = deadlineNs >= 0 ? deadlineNs - clock.nsecsElapsed() : kPollNs;
        if (left <= 0)
            return cond ? cond() : false;
        if (events) {
            if (!cond && left < kPollNs) {
                // The last part of a pause: the events once, then the
                // remaining time (a tick would overshoot it).
                QCoreApplication::processEvents(QEventLoop::AllEvents);
                sleepNs(deadlineNs - clock.nsecsElapsed());
                continue;
            }
            if (!tick) {
                tick = std::make_unique<QTimer>();
                tick->setTimerType(Qt::PreciseTimer);
                tick->start(static_cast<int>(kPollNs / 1'000'000));
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        } else {
            if (pump && app)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            // A polling wait tests its condition every step; a plain pause
            // sleeps all of its time (in ticks while events run).
            sleepNs(std::min(cond ? kQuietStepNs : pump && app ? kPollNs : left, left));
        }
    }
}

void DelayWithEvents(int ms, bool pump)
{
    WaitUntil(nullptr, ScaledMs(ms), pump);
}

} // namespace plat
