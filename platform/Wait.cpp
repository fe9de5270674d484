#include "Wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdlib>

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

bool WaitUntil(const std::function<bool()>& cond, int timeoutMs, bool pump)
{
    QElapsedTimer clock; // monotonic
    clock.start();
    for (;;) {
        if (cond && cond())
            return true;
        if (timeoutMs >= 0 && clock.elapsed() >= timeoutMs)
            return cond ? cond() : false;
        if (pump && QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        // A short sleep keeps the loop from spinning a core while it polls;
        // serial input and timers are still served within a millisecond.
        QThread::msleep(1);
    }
}

void DelayWithEvents(int ms, bool pump)
{
    WaitUntil(nullptr, ScaledMs(ms), pump);
}

} // namespace plat
