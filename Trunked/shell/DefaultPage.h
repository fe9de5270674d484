#pragma once
// The default-page timer of the page-tree window (one shot): when it fires
// it opens the specification page and ends the busy state. The commands that
// replace data switch it off while they work and on at their end. Until the
// page-tree window gives its own timer (SetDefaultPageTimer), a timer of
// this module stands in: it runs the frame window's activation when it has
// not run yet and ends the busy state (there is no page to open).

#include <functional>

class QTimer;

namespace ralun {

void StartDefaultPageTimer();
void StopDefaultPageTimer();
// The page-tree window's timer while that window exists (null: the stand-in).
void SetDefaultPageTimer(QTimer* timer);
// How often the timer has fired so far.
int DefaultPageTimerRuns();
// Switches the timer on and waits, letting events run, until it has fired
// and the specification page (or, with orNoPage, no page) is open.
void RunDefaultPageTimerAndWait(bool orNoPage = false);

} // namespace ralun
