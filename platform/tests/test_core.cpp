/*
 * Tests the base services: error capture, the boundary that stops exceptions, message box styles,
 * the scripted message sink, and the waits. The error object, the application title, the sink and
 * the time scale are shared state, so tests that change the scale put the old value back. Timing
 * checks use the stated time as an exact lower limit and leave the upper one wide, so that a busy
 * machine does not fail them.
 */
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/Wait.h"
#include "testing/TestEnv.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace plat;

TEST(ErrObject, CaptureKeepsNumberDescriptionAndSource)
{
    try {
        Raise(ErrNo::Overflow, {}, QStringLiteral("Calc"));
    } catch (...) {
        Err().Capture();
    }
    // Raise was given an empty description, so the text "Overflow" comes from the error number 6.
    EXPECT_EQ(Err().Number, 6);
    EXPECT_EQ(Err().Description, QStringLiteral("Overflow"));
    EXPECT_EQ(Err().Source, QStringLiteral("Calc"));

    try {
        throw std::runtime_error("boom");
    } catch (...) {
        Err().Capture();
    }
    // An exception that carries no number of its own gets this one, and its what() text becomes
    // the description.
    EXPECT_EQ(Err().Number, ErrNo::InvalidProcedureCall);
    EXPECT_EQ(Err().Description, QStringLiteral("boom"));
    Err().Clear();
    EXPECT_EQ(Err().Number, 0);
}

TEST(AtBoundary, AFailureGoesToTheReportAndNeverFurther)
{
    struct Case {
        const char* name;
        bool handlerFails;
        bool reportFails;
        bool finished;
        int reports;
    } cases[] = {
        {"handler finishes", false, false, true, 0},
        {"handler fails", true, false, false, 1},
        {"handler and report fail", true, true, false, 1},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a count or number from the case before cannot hide a missing
        // report.
        int reports = 0;
        long number = 0;
        bool finished = false;
        EXPECT_NO_THROW(finished = AtBoundary(
                            [&] {
                                if (c.handlerFails)
                                    Raise(ErrNo::DeviceIoError, QStringLiteral("Device I/O error"));
                            },
                            [&](std::exception_ptr e) {
                                // Counted before the report can itself fail, so the third case
                                // still shows one report.
                                ++reports;
                                // A local object is used, so the shared Err() is not touched by
                                // this test.
                                ErrObject err;
                                err.Capture(e);
                                number = err.Number;
                                if (c.reportFails)
                                    Raise(ErrNo::Overflow);
                            }))
            << c.name;
        EXPECT_EQ(finished, c.finished) << c.name;
        EXPECT_EQ(reports, c.reports) << c.name;
        EXPECT_EQ(number, c.handlerFails ? ErrNo::DeviceIoError : 0) << c.name;
    }
}

TEST(MessageStyle, ButtonSetsAndIconsFromStyleNumbers)
{
    // A style is a sum of a button set and an icon: 36 is 32 + 4, the question icon with Yes and
    // No, and 65 is 64 + 1, the information icon with OK and Cancel. 16417 is 16384 + 32 + 1, and
    // its highest part must change neither result.
    struct Case {
        int style;
        int set;
        DialogType type;
    } cases[] = {
        {0, Buttons::OK, DialogType::None},
        {64, Buttons::OK, DialogType::Information},
        {16, Buttons::OK, DialogType::Error},
        {36, Buttons::Yes | Buttons::No, DialogType::Confirmation},
        {65, Buttons::OK | Buttons::Cancel, DialogType::Information},
        {35, Buttons::Yes | Buttons::No | Buttons::Cancel, DialogType::Confirmation},
        {48 + 2, Buttons::Abort | Buttons::Retry | Buttons::Ignore, DialogType::Warning},
        {16417, Buttons::OK | Buttons::Cancel, DialogType::Confirmation},
        {6, Buttons::Cancel | Buttons::TryAgain | Buttons::Continue, DialogType::None},
        {16 + 6, Buttons::Cancel | Buttons::TryAgain | Buttons::Continue, DialogType::Error},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ButtonSetFromStyle(c.style), c.set) << c.style;
        EXPECT_EQ(DialogTypeFromStyle(c.style), c.type) << c.style;
    }
}

TEST(MessageSink, PlainBoxGoesToTheScriptedSinkWithTheApplicationTitle)
{
    SetApplicationTitle(QStringLiteral("KV4700 Mavek Application"));
    // Only one answer is queued. The first box uses it up, so the last box in this test gets the
    // fallback for its style.
    kvtest::Sink().Push(Answer::No);
    EXPECT_EQ(MsgBox(QStringLiteral("Continue?"), 36), Answer::No);
    // The count must hold before the first entry is read, so a failure ends the test here.
    ASSERT_EQ(kvtest::Sink().shown.size(), 1u);
    EXPECT_EQ(kvtest::Sink().shown[0].title, QStringLiteral("KV4700 Mavek Application"));
    EXPECT_EQ(kvtest::Sink().shown[0].buttonSet, Buttons::Yes | Buttons::No);
    EXPECT_EQ(MsgBox(QStringLiteral("Done"), 64, QStringLiteral("T")), Answer::OK); // fallback
}

TEST(Wait, StopsAtTheConditionOrTheDeadline)
{
    bool fired = false;
    QTimer::singleShot(20, [&] { fired = true; });
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(WaitUntil([&] { return fired; }, 5000));
    // Far below the 5000 ms limit, which shows that the condition ended the wait and not the
    // deadline.
    EXPECT_LT(t.elapsed(), 2000);

    t.restart();
    EXPECT_FALSE(WaitUntil([] { return false; }, 50));
    EXPECT_GE(t.elapsed(), 50);
    EXPECT_LT(t.elapsed(), 2000);
}

// A pause lasts at least its time, with and without events, on the
// application's thread and on another; a wait that lets events run sees
// what a call queued from another thread changes.
TEST(Wait, PausesLastTheirTimeAndWaitsSeeQueuedCalls)
{
    const double old = TimeScale();
    // DelayWithEvents scales its time, so a smaller factor set for the test run would make the
    // pauses shorter than the limits checked here.
    SetTimeScale(1.0);
    for (const bool pump : {true, false}) {
        QElapsedTimer t;
        t.start();
        DelayWithEvents(120, pump);
        EXPECT_GE(t.nsecsElapsed(), 120'000'000) << pump;
        t.restart();
        EXPECT_FALSE(WaitUntil([] { return false; }, 30, pump));
        EXPECT_GE(t.nsecsElapsed(), 30'000'000) << pump;
    }
    qint64 elsewhere = 0;
    std::thread other([&] {
        QElapsedTimer t;
        t.start();
        DelayWithEvents(60);
        elsewhere = t.nsecsElapsed();
    });
    // The join comes before the read of elsewhere, so the other thread's write is complete and
    // there is no race.
    other.join();
    EXPECT_GE(elsewhere, 60'000'000);

    QObject receiver;
    bool called = false;
    std::thread caller([&] {
        // The receiver belongs to the test's thread, so the queued call runs there, inside the
        // wait below, and the flag is used by one thread only.
        QMetaObject::invokeMethod(&receiver, [&] { called = true; }, Qt::QueuedConnection);
    });
    EXPECT_TRUE(WaitUntil([&] { return called; }, 5000));
    caller.join();
    SetTimeScale(old);
}

// A wait without events that polls a watched descriptor sees its input
// (read by the condition); input that the condition leaves waiting does
// not end the wait before its deadline, and a descriptor no longer watched
// is left alone.
TEST(Wait, ATimerKeptToItsTimeFiresOnceAndNeverEarly)
{
    // The start timer of a run window, in the window's own event loop.
    QTimer start;
    start.setSingleShot(true);
    start.setInterval(10);
    int fired = 0;
    qint64 firedAfterNs = 0;
    QElapsedTimer clock;
    QEventLoop loop;
    QObject::connect(&start, &QTimer::timeout, [&] {
        ++fired;
        firedAfterNs = clock.nsecsElapsed();
        QTimer::singleShot(30, &loop, &QEventLoop::quit); // time for a second wake to show
    });
    // The clock starts before the timer, so the measured time cannot come out shorter than the
    // timer's own.
    clock.start();
    start.start();
    {
        // Made after the start, because a timer that is not running gets no helper, and kept alive
        // until the loop has ended.
        const TimerOnTime onTime(start);
        loop.exec();
    }
    EXPECT_EQ(fired, 1);
    EXPECT_GE(firedAfterNs, 10'000'000);

    // Gone before the timer is due, it stops its helper at once rather than
    // waiting for the timer; a timer that is not running gets none.
    QTimer late;
    late.setInterval(60'000);
    late.start();
    clock.restart();
    { const TimerOnTime onTime(late); }
    // The timer has 60 seconds to go, so ending in under 30 shows that the destructor did not wait
    // for it.
    EXPECT_LT(clock.elapsed(), 30'000);
    late.stop();
    { const TimerOnTime idle(late); }
}

TEST(Wait, QuietWaitsSeeInputOnAWatchedDescriptor)
{
    int fds[2];
    // The read end must not block: the condition reads from it before anything is written, and a
    // blocking read would hang there past the deadline.
    ASSERT_EQ(::pipe2(fds, O_NONBLOCK), 0);
    WatchInput(fds[0]);
    std::thread writer([&] {
        // A plain pause, so the write comes while the wait below is already testing its condition.
        DelayWithEvents(20, false);
        [[maybe_unused]] const ssize_t n = ::write(fds[1], "x", 1);
    });
    char c = 0;
    EXPECT_TRUE(WaitUntil([&] { return ::read(fds[0], &c, 1) == 1; }, 5000, false));
    EXPECT_EQ(c, 'x');
    writer.join();

    ASSERT_EQ(::write(fds[1], "y", 1), 1); // waiting, never read
    // The condition is always false but counts its calls. With the unread byte making the
    // descriptor ready throughout, the wait must still last its 30 ms and test more than once.
    int tests = 0;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(WaitUntil([&] { return ++tests < 0; }, 30, false));
    EXPECT_GE(t.nsecsElapsed(), 30'000'000);
    EXPECT_GT(tests, 1);

    UnwatchInput(fds[0]);
    UnwatchInput(fds[0]); // once more: nothing
    // The unread byte is still in the pipe, and the descriptor is unwatched before it is closed,
    // so no later wait polls a closed number.
    EXPECT_FALSE(WaitUntil([] { return false; }, 5, false));
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(Wait, ScaledDurations)
{
    const double old = TimeScale();
    SetTimeScale(0.01);
    EXPECT_EQ(ScaledMs(4000), 40);
    // 10 × 0.01 is 0.1 ms, raised to the least positive duration of 1, while 0 stays 0.
    EXPECT_EQ(ScaledMs(10), 1);
    EXPECT_EQ(ScaledMs(0), 0);
    SetTimeScale(1.0);
    EXPECT_EQ(ScaledMs(4000), 4000);
    SetTimeScale(old);
}
