/*
 * Opens the default page from a timer and lets callers wait for it. A timer registered by the
 * window is used while it exists, otherwise a single-shot timer made here that activates the frame
 * window; both raise the same run counter, which the wait watches.
 */
#include "shell/DefaultPage.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "func/PageFunc.h"
#include "platform/Wait.h"
#include "shell/FrameWindow.h"
#include "shell/MainModule.h"

#include <QPointer>
#include <QTimer>

namespace ralun {

namespace {

constexpr int kSpecificationPage = 2;
constexpr int kStandInIntervalMs = 10;

constinit int& g_runs = g_Globals.defaultPageRuns;
QPointer<QTimer> g_pageTreeTimer;

QTimer& standIn()
{
    static QTimer* timer = [] {
        auto* t = new QTimer();
        t->setSingleShot(true);
        t->setInterval(kStandInIntervalMs);
        QObject::connect(t, &QTimer::timeout, [] {
            TrappedVoid(QStringLiteral("timOpenDefaultForm_Timer"), [] {
                frmMDI* frame = LoadedFrameWindow() ? LoadedFrameWindow() : MDIForm();
                if (frame)
                    frame->Activate();
                EnableMenuTreeViewToolBar();
            });
            // Counted outside the trap, so a run whose failure was trapped still counts.
            ++g_runs;
        });
        return t;
    }();
    return *timer;
}

QTimer& timer() { return g_pageTreeTimer ? *g_pageTreeTimer : standIn(); }

} // namespace

void StartDefaultPageTimer() { timer().start(); }
void StopDefaultPageTimer() { timer().stop(); }
int DefaultPageTimerRuns() { return g_runs; }

void SetDefaultPageTimer(QTimer* t)
{
    // Null goes back to the timer made here, and so does the destruction of the registered timer,
    // which empties the QPointer.
    g_pageTreeTimer = t;
    if (t)
        // Connected after the window's own handler: counted once it has run.
        QObject::connect(t, &QTimer::timeout, [] { ++g_runs; });
}

void RunDefaultPageTimerAndWait(bool orNoPage)
{
    // Taken before the start, so a run that happened earlier cannot end the wait.
    const int before = g_runs;
    StartDefaultPageTimer();
    plat::WaitUntil(
        [before, orNoPage] {
            if (g_runs == before)
                return false;
            return g_CurrentPage == kSpecificationPage || (orNoPage && g_CurrentPage == 1);
        },
        -1);
}

} // namespace ralun
