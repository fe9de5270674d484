#include "Wait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/prctl.h>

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

timespec toTimespec(qint64 ns)
{
    return {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

void sleepNs(qint64 ns)
{
    if (ns <= 0)
        return;
    timespec ts = toTimespec(ns);
    while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

std::mutex& watchedMutex()
{
    static std::mutex m;
    return m;
}

std::vector<int>& watchedRef()
{
    static std::vector<int> fds;
    return fds;
}

// Sleeps up to ns, ended early by input on a watched descriptor. True when
// input ended it.
bool sleepUntilInput(qint64 ns)
{
    std::vector<pollfd> fds;
    {
        std::lock_guard<std::mutex> lock(watchedMutex());
        for (int fd : watchedRef())
            fds.push_back({fd, POLLIN, 0});
    }
    if (fds.empty()) {
        sleepNs(ns);
        return false;
    }
    const timespec ts = toTimespec(std::max<qint64>(ns, 0));
    return ::ppoll(fds.data(), fds.size(), &ts, nullptr) > 0;
}

// A thread's sleeps end within a microsecond of their time rather than the
// system's default slack of 50: the waits' steps, ticks and deadlines are
// that much finer.
void keepSleepsShort()
{
    thread_local const bool done = [] {
        ::prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
        return true;
    }();
    (void)done;
}

} // namespace

void WatchInput(int fd)
{
    std::lock_guard<std::mutex> lock(watchedMutex());
    watchedRef().push_back(fd);
}

void UnwatchInput(int fd)
{
    std::lock_guard<std::mutex> lock(watchedMutex());
    auto& fds = watchedRef();
    const auto it = std::find(fds.begin(), fds.end(), fd);
    if (it != fds.end())
        fds.erase(it);
}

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
    keepSleepsShort();
    // Input that the condition leaves waiting would end every sleep at once:
    // after such a pass the wait sleeps its step in full.
    bool inputLeft = false;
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
            // A polling wait tests its condition every step, and as soon as
            // input arrives; a plain pause sleeps all of its time (in ticks
            // while events run).
            if (cond && !inputLeft) {
                inputLeft = sleepUntilInput(std::min(kQuietStepNs, left));
            } else {
                inputLeft = false;
                sleepNs(std::min(cond ? kQuietStepNs : pump && app ? kPollNs : left, left));
            }
        }
    }
}

void DelayWithEvents(int ms, bool pump)
{
    WaitUntil(nullptr, ScaledMs(ms), pump);
}

struct TimerOnTime::Impl {
    std::mutex m;
    std::condition_variable stop;
    bool stopping = false;
    std::thread helper;
};

TimerOnTime::TimerOnTime(const QTimer& timer)
    : d(std::make_unique<Impl>())
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(timer.thread());
    if (!dispatcher || !timer.isActive())
        return;
    // Taken after the timer's start: the loop, woken then, finds it due.
    const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(timer.interval());
    d->helper = std::thread([impl = d.get(), dispatcher, due] {
        keepSleepsShort();
        std::unique_lock<std::mutex> lock(impl->m);
        if (!impl->stop.wait_until(lock, due, [impl] { return impl->stopping; }))
            dispatcher->wakeUp();
    });
}

TimerOnTime::~TimerOnTime()
{
    if (!d->helper.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(d->m);
        d->stopping = true;
    }
    d->stop.notify_one();
    d->helper.join();
}

} // namespace plat
