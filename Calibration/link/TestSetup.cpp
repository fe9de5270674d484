// Test set-up and shut-down, the communication-failure path and the
// character wait of the mode entries.
#include "link/TestSetup.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "link/CommsFunc.h"
#include "common/Trap.h"
#include "platform/Error.h"
#include "platform/Wait.h"
#include "common/BusyState.h"
#include "nls/NLS.h"

namespace vesko {

namespace {

constexpr int kCritical = 16;

void status(const QString& text) { app::UpdateStatusBar(text); }

// Sends each command and waits for its prompt; after the first one the
// pause. False at the first command without an acknowledgement.
bool sendSequence(std::initializer_list<const char*> commands, bool pumpAfterFirst)
{
    bool first = true;
    for (const char* c : commands) {
        if (!SendString(QString::fromLatin1(c)) || !WaitForTestCommandPrompt())
            return false;
        if (first)
            pumpAfterFirst ? DelayWithEvents(0.5) : Delay(0.5);
        first = false;
    }
    return true;
}

} // namespace

CharWait WaitForChar(const QString& expected, const QString& prompt)
{
    return Link().WaitForCharOutcome(expected, false, prompt);
}

bool PrepareRadioForTest()
{
    return app::Trap<bool>([&]() -> bool {
        // A port that does not open has said why; nothing more is tried on it.
        if (!InitComms(true) || (!FlushToPrompt() && !PutIntoTestMode())) {
            status(QString());
            HandleCommsError(true);
            return false;
        }
        // A link lost here, or a set-up the radio did not acknowledge, is a
        // communication failure, not an invalid database.
        if (!SendSetupCommands()) {
            status(QString());
            HandleCommsError(true);
            return false;
        }
        const bool valid = ValidCALDB();
        if (valid)
            return true;
        if (g_CommTimeout) {
            HandleCommsError(true);
            return false;
        }
        NLSMsgBox(NLSFmt(QStringLiteral("The Radio's Database is not in a valid state to be calibrated.")) +
                      QStringLiteral("\r\n\r\n") +
                      NLSFmt(QStringLiteral("      Please program in a valid Calibration Database.")),
                  kCritical);
        SendShutDownCommands();
        g_CommTimeout = true;
        HandleCommsError(false);
        status(NLSFmt(QStringLiteral("Invalid Database")));
        return false;
    }, app::kTrapAlways, [&]() -> bool {
        DisplayError(QStringLiteral("PrepareRadioForTest"));
        HandleCommsError(true);
        return false;
    });
}

bool SendSetupCommands()
{
    return Trapped<bool>(QStringLiteral("SendSetupCommands"), false, [&]() -> bool {
        g_CommTimeout = false;
        return sendSequence({"32", "74", "20", "51", "53"}, false);
    });
}

bool SendShutDownCommands()
{
    return Trapped<bool>(QStringLiteral("SendShutDownCommands"), false, [&]() -> bool {
        if (!MSComm1().PortOpen())
            return false;
        if (!sendSequence({"97 255", "32", "20", "23"}, true))
            return false;
        CloseCommPort();
        DelayWithEvents(0.5);
        return true;
    });
}

void ShutDownCalibrationTest()
{
    if (!MSComm1().PortOpen() || g_CommTimeout)
        return;
    status(NLSFmt(QStringLiteral("Shutting Down Calibration Test - Please Wait")));
    if (!SendShutDownCommands()) {
        HandleCommsError(true);
        return;
    }
    status(QString());
}

void HandleCommsError(bool showStatus)
{
    if (g_ShuttingDown)
        return;
    if (showStatus)
        status(NLSFmt(QStringLiteral("Communication error.")));
    app::EnableMenuTreeViewToolBar();
    app::LoadDefaultPage();
}

} // namespace vesko
