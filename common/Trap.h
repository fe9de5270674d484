#pragma once
// The programs' failure traps around a command, a read, a transform, a page
// step or a procedure: a failure inside the body becomes the pending error
// (plat::Err()) and is handled inside the catch block (reported with a
// location text, the state restored); with the pass-through flag set (a
// program's debug mode) it goes on to the caller untrapped. Every trap below
// goes through Trap; they differ only in when the flag is read and in what
// the caller gets back after a failure.

#include "platform/Error.h"

#include <QString>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace app {

// Whether a load under way met a write the working database could not
// store (common/WorkingDatabase.h): such a failure is never trapped inside
// the load, it ends it.
bool LoadWriteFailed();

// A pass-through flag that is never set: the trap stays in every run.
inline constexpr bool kTrapAlways = false;

// Called as every procedure trapped with a location text begins (TrappedAt,
// and the page kit's PageTrapped), with that text: empty in the programs;
// a test sets it to fail the step there (testing/FailingStep.h).
std::function<void(const QString& location)>& StepProbe();
inline void ProbeStep(const QString& location)
{
    if (const auto& probe = StepProbe())
        probe(location);
}

// The core: runs the body and gives its result. A failure is passed on when
// passThrough holds at the time it comes (a flag, or a test that gives
// one); otherwise it is taken as the pending error and onFailure runs inside
// the catch block (the failure is std::current_exception() there), its
// result being the trap's.
template <typename Result, typename Body, typename PassThrough, typename OnFailure>
Result Trap(Body&& body, const PassThrough& passThrough, OnFailure&& onFailure)
{
    try {
        if constexpr (std::is_void_v<Result>)
            body();
        else
            return body();
    } catch (...) {
        bool pass = false;
        if constexpr (std::is_invocable_v<const PassThrough&>)
            pass = passThrough();
        else
            pass = static_cast<bool>(passThrough);
        if (pass || LoadWriteFailed())
            throw;
        plat::Err().Capture();
        return onFailure();
    }
}

// The catch-all of a handler that catches failures of its own kinds first:
// the failure being handled goes the way Trap takes it (passed on when
// passThrough holds, else the pending error and onFailure). Only inside a
// catch block.
template <typename PassThrough, typename OnFailure>
std::invoke_result_t<OnFailure> TrapCaught(const PassThrough& passThrough, OnFailure&& onFailure)
{
    using Result = std::invoke_result_t<OnFailure>;
    if (!std::current_exception())
        return onFailure(); // called outside a catch block: nothing to take
    return Trap<Result>([]() -> Result { throw; }, passThrough, std::forward<OnFailure>(onFailure));
}

// Runs a command: a failure is taken as the pending error and onFailure
// runs inside the catch block (to report it, end the busy state, ...).
// passThrough is read once, before the body runs.
template <typename Body, typename OnFailure>
void TrappedRun(bool passThrough, Body&& body, OnFailure&& onFailure)
{
    const bool pass = passThrough;
    Trap<void>(std::forward<Body>(body), pass, std::forward<OnFailure>(onFailure));
}

// A whole read (a data file, a QEL file, a radio image): a failure gives
// False, for the caller to report. passThrough is read when the failure
// comes.
template <typename Body>
bool TrappedRead(Body&& body, const bool& passThrough)
{
    return Trap<bool>(std::forward<Body>(body), passThrough, [] { return false; });
}

// A procedure's trap: a failure is reported with the location text and the
// fallback is the result. passThrough is read once, before the body runs.
template <typename Result, typename Body, typename Report>
Result TrappedAt(const QString& location, Result fallback, Body&& body, bool passThrough, Report&& report)
{
    const bool pass = passThrough;
    return Trap<Result>(
        [&]() -> Result {
            ProbeStep(location);
            return body();
        },
        pass,
        [&] {
            report(location);
            return fallback;
        });
}

// The same for a procedure without a result.
template <typename Body, typename Report>
void TrappedAt(const QString& location, Body&& body, bool passThrough, Report&& report)
{
    const bool pass = passThrough;
    Trap<void>(
        [&] {
            ProbeStep(location);
            body();
        },
        pass, [&] { report(location); });
}

// The trap at the boundary of an item transform: a failure is reported
// with the transform's location text and gives False. A body without a
// result counts as True when it ends normally.
template <typename Body, typename Report>
bool TrappedTransform(const char* location, Body&& body, bool passThrough, Report&& report)
{
    const bool pass = passThrough;
    return Trap<bool>(
        [&] {
            if constexpr (std::is_void_v<decltype(body())>) {
                body();
                return true;
            } else {
                return static_cast<bool>(body());
            }
        },
        pass,
        [&] {
            report(QString::fromLatin1(location));
            return false;
        });
}

// The boundary of a slot or event handler that the event loop calls: a
// failure is taken as the pending error and handed to report (inside the
// catch block); it never reaches the event loop, and a report that fails
// itself is dropped. True when the handler finished.
template <typename Handler, typename Report>
bool TrappedHandler(Handler&& handler, Report&& report) noexcept
{
    try {
        return Trap<bool>(
            [&] {
                handler();
                return true;
            },
            kTrapAlways,
            [&] {
                report();
                return false;
            });
    } catch (...) {
        return false;
    }
}

} // namespace app
