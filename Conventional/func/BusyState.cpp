// The pause with window events.
#include "func/BusyState.h"

#include "Globals.h"
#include "common/Trap.h"
#include "func/CommonFunc.h"
#include "platform/Wait.h"

namespace mavek {

void DelayWithEvents(double seconds)
{
    app::TrappedRun(g_DebugMode, [&] {
        // The negated test also returns for NaN, besides zero and negative waits.
        if (!(seconds > 0))
            return;
        // Adding 0.5 rounds to the nearest millisecond: 0.0126 seconds waits 13.
        plat::DelayWithEvents(static_cast<int>(seconds * 1000.0 + 0.5));
    }, [] { DisplayError(QStringLiteral("DelayWithEvents")); });
}

} // namespace mavek
