/*
 * Runs a request-and-reply cycle over a serial port control: WriteBinary clears old input and
 * sends, then ReadBinary or WaitForReset polls one byte at a time until an end mark, a word count
 * or the time-out ends the wait. Outcomes are left in the thread's last error number, into which
 * these methods turn the control's run-time failures. The waits share one timer per thread, so a
 * wait started inside another would restart its period. PortType has to supply the control first;
 * SetPortParameters then configures and opens it.
 */
#include "SerialPort.h"

#include "LogFile.h"
#include "State.h"

#include "platform/Error.h"
#include "platform/Serial.h"
#include "platform/Wait.h"

#include <chrono>
#include <functional>

namespace quelm {

// ---- Time-out timer ---------------------------------------------------------

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

void StartTimeout(int milliseconds)
{
    ComponentState& g = G();
    if (g.timerId != 0)
        StopTimeout();
    g.timedOut = false;
    g.deadline = Clock::now() + std::chrono::milliseconds(plat::ScaledMs(milliseconds));
    // Id 0 means that no timer runs, so ids count from 1. At 0x7fffffff the counter goes back to 0
    // and the next timer gets id 1.
    g.timerId = ++g.nextTimerId;
    if (g.nextTimerId == 0x7fffffff)
        g.nextTimerId = 0;
    // Starting a timer wipes an earlier failure, so a caller has to test LastError before it
    // begins the next wait.
    g.lastError = 0;
}

// The time-out flag stays as it is; StartTimeout lowers it.
void StopTimeout() { G().timerId = 0; }

bool TimeoutExpired()
{
    ComponentState& g = G();
    if (g.timerId != 0 && Clock::now() >= g.deadline) {
        // The timer fires once: it stops itself and raises the flag.
        g.timerId = 0;
        g.timedOut = true;
    }
    // The flag stays up after the timer has stopped itself, so further calls keep returning true
    // until the next StartTimeout.
    return g.timedOut;
}

// ---- Byte assembly ----------------------------------------------------------

int16_t MakeWord(uint8_t low, uint8_t high) { return static_cast<int16_t>(static_cast<uint16_t>(high << 8 | low)); }

int32_t MakeLong(int16_t low, int16_t high)
{
    // Both halves pass through uint16_t so that a negative half is not sign-extended: low -1 and
    // high 1 give 0x0001FFFF = 131071, where a plain OR with -1 would give -1.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16
                                | static_cast<uint16_t>(low));
}

// Upper case matters: the read loops compare this text case-sensitively with marks such as AEAE.
QString BytesToHex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

// ---- clsSerial --------------------------------------------------------------

namespace {

// Failures of the control while the port is used for data.
long DataFailure(long controlError)
{
    // While data flows, a port that is not open counts as a failure, whereas ClosePort takes the
    // same number as success.
    switch (controlError) {
    case plat::ErrNo::CommOperationNotValid:
    case plat::ErrNo::CommPortNotOpen:
    case plat::ErrNo::CommPortAlreadyOpen: return Err::PortInUse;
    case plat::ErrNo::CommInvalidPort: return Err::PortDoesNotExist;
    default: return Err::PortUnspecified;
    }
}

// A pass of a polling loop that found nothing waits for input, so that the
// loop does not spin a core: the port's notifier ends the wait as a byte
// comes (a fixed sleep would add its oversleep to every reply), and the
// wait is never longer than a millisecond, so the loop's time-out is kept.
void IdlePass(const std::function<bool()>& input) { plat::WaitUntil(input, 1); }

const QString kBusy = QStringLiteral("AEAE");
const QString kFrameEnd = QStringLiteral("AFAF");

} // namespace

// The control is borrowed: PortType stores the pointer and this class never deletes it. Without
// one the raised error ends as PortUnspecified in the methods that catch it.
plat::MSComm& clsSerial::Port()
{
    if (!m_port)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *m_port;
}

void clsSerial::OpenPort()
{
    try {
        Port().SetPortOpen(true);
        SetLastError(0);
    } catch (const plat::VbError& e) {
        switch (e.number()) {
        case plat::ErrNo::CommPortAlreadyOpen: SetLastError(Err::PortInUse); break;
        case plat::ErrNo::CommInvalidPort: SetLastError(Err::PortDoesNotExist); break;
        default: SetLastError(Err::PortUnspecified); break;
        }
    }
}

void clsSerial::ClosePort()
{
    try {
        // Closing twice is harmless: a closed port is skipped, and a "not open" failure below also
        // counts as success.
        if (Port().PortOpen())
            Port().SetPortOpen(false);
        SetLastError(0);
    } catch (const plat::VbError& e) {
        switch (e.number()) {
        case plat::ErrNo::CommPortNotOpen:
        case plat::ErrNo::CommOperationNotValid: SetLastError(0); break;
        case plat::ErrNo::CommPortAlreadyOpen: SetLastError(Err::PortInUse); break;
        default: SetLastError(Err::PortUnspecified); break;
        }
    }
}

void clsSerial::SetPortParameters(const QString& baud, long inputMode)
{
    // The port is closed before its settings change. A failed close leaves its own error number
    // and the settings untouched.
    ClosePort();
    if (LastError() != 0)
        return;
    try {
        // A baud text of 9600 gives "9600,n,8,1".
        Port().SetSettings(baud + QStringLiteral(",n,8,1"));
        Port().SetInputMode(static_cast<int>(inputMode));
        // ReadByte relies on this length of 1: it counts one byte and keeps one byte for each
        // read.
        Port().SetInputLen(1);
    } catch (const plat::VbError&) {
        SetLastError(Err::PortUnspecified);
        return;
    }
    OpenPort();
}

bool clsSerial::InputWaiting() { return Port().InBufferCount() > 0; }

QString clsSerial::ReadByte()
{
    if (!InputWaiting())
        return {};
    const QByteArray b = Port().InputBytes();
    if (b.isEmpty())
        return {};
    ++m_received;
    return BytesToHex(b.left(1));
}

void clsSerial::WriteBinary(const QByteArray& bytes)
{
    try {
        // Bytes left from an earlier exchange would otherwise be taken as the start of the next
        // reply.
        Port().SetInBufferCount(0);
        Port().Output(bytes);
        // Reached only when Output did not raise, so a failed send is neither counted nor logged.
        m_sent += bytes.size();
    } catch (const plat::VbError& e) {
        SetLastError(DataFailure(e.number()));
        return;
    }
    DownloadLog(BytesToHex(bytes), clsLogFile::Sent);
    SetLastError(0);
}

void clsSerial::ResetRadio() { WriteBinary(QByteArray(1, '\x5E')); }

void clsSerial::ReadBinary(int timeoutMs, const QString& terminator, bool& endFlag, QString& data)
{
    data.clear();
    StartTimeout(timeoutMs);
    if (LastError() != 0)
        return;
    const bool wordMode = terminator.size() == 4;
    QString result;
    QString pending;
    bool arrived = false;
    int busyMarkers = 0;
    int remaining = 0; // words left of a counted block
    // Only the first word of a frame is its type: a 43 inside a frame (a
    // length, data or checksum word) opens no counted block. Busy markers
    // come between frames.
    bool frameStart = true;
    try {
        for (;;) {
            plat::DoEvents();
            const QString byte = ReadByte();
            if (!byte.isEmpty()) {
                pending += byte;
                arrived = true;
            }
            // A byte seen in the running period buys a whole new one. With 1000 ms and a last byte
            // at 100 ms, the period restarts at 1000 and NoResponse comes at 2000.
            if (TimeoutExpired()) {
                if (!arrived && !InputWaiting()) {
                    StopTimeout();
                    SetLastError(Err::NoResponse);
                    return;
                }
                // The time-out measures silence: a reply that keeps coming
                // never times out.
                StartTimeout(timeoutMs);
                arrived = false;
            }
            if (!wordMode) {
                // Busy text moves into the result and restarts the time-out. The 51st marker ends
                // the wait, so endless busy answers cannot hold the loop.
                if (pending.contains(kBusy)) {
                    StartTimeout(timeoutMs);
                    result += pending;
                    pending.clear();
                    if (++busyMarkers > 50) {
                        StopTimeout();
                        SetLastError(Err::MaximumTime);
                        return;
                    }
                }
                if (pending.contains(terminator)) {
                    result += pending;
                    break;
                }
            } else {
                bool done = false;
                while (pending.size() >= 4 && !done) {
                    const QString w = pending.left(4);
                    pending.remove(0, 4);
                    result += w;
                    if (remaining > 0) {
                        done = --remaining == 0;
                    } else if (frameStart && w.startsWith(QLatin1String("43"))) {
                        // The low byte is a hex count of words, plus one more: 4302 leaves 3 words
                        // to read, and the block ends after them without setting endFlag.
                        remaining = w.mid(2, 2).toInt(nullptr, 16) + 1;
                    } else if (w.contains(terminator)) {
                        endFlag = true;
                        done = true;
                    } else if (w == kBusy) {
                        StartTimeout(timeoutMs);
                    }
                    // Leading busy markers keep the frame start open: in AEAE 4302 the second word
                    // still opens a counted block.
                    frameStart = remaining == 0 && w == kBusy && frameStart;
                }
                if (done)
                    break;
            }
            if (byte.isEmpty())
                IdlePass([this] { return InputWaiting(); });
        }
    } catch (const plat::VbError& e) {
        StopTimeout();
        SetLastError(DataFailure(e.number()));
        return;
    }
    StopTimeout();
    SetLastError(0);
    // The caller gets text only on success; after a failure data stays empty as cleared at the
    // start.
    data = result;
    DownloadLog(data, clsLogFile::Received);
}

void clsSerial::WaitForReset(bool& result, bool acceptFrameEnd)
{
    StartTimeout(2000);
    QString pending;
    int busyMarkers = 0;
    try {
        for (;;) {
            plat::DoEvents();
            const QString byte = ReadByte();
            pending += byte;
            // Unlike ReadBinary, ordinary bytes do not extend this wait; only a busy marker does.
            if (TimeoutExpired()) {
                StopTimeout();
                SetLastError(Err::RadioDidNotReset);
                return;
            }
            if (pending.contains(kBusy)) {
                StartTimeout(2000);
                pending.clear();
                if (++busyMarkers > 50) {
                    StopTimeout();
                    SetLastError(Err::RadioDidNotReset);
                    return;
                }
            }
            if ((acceptFrameEnd && pending.contains(kFrameEnd)) || pending.contains(QLatin1String("56"))
                || pending.contains(QLatin1String("76"))) {
                result = pending != QLatin1String("76");
                StopTimeout();
                SetLastError(0);
                return;
            }
            if (byte.isEmpty())
                IdlePass([this] { return InputWaiting(); });
        }
    } catch (const plat::VbError& e) {
        StopTimeout();
        SetLastError(DataFailure(e.number()));
    }
}

} // namespace quelm
