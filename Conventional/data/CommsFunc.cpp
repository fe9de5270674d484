// The programming-mode serial link and its small helpers.
#include "data/CommsFunc.h"

#include "Globals.h"
#include "common/RadioModels.h"
#include "data/CommsPort.h"
#include "pagefunc/CommonFunc.h"
#include "platform/Error.h"
#include "platform/Wait.h"
#include "shell/NLS.h"

#include <array>
#include <utility>

namespace mavek {

namespace {

constexpr int kCritical = 16;
constexpr int kMaxChanges = 10000;
const QString kCR = QStringLiteral("\r");
const QString kPrompt = QStringLiteral(">");

// Lets window events run until input has arrived, the time-out has come or
// about a millisecond has passed: the pause of a polling loop that found
// nothing to read.
void idleForInput()
{
    plat::WaitUntil([] { return g_CommTimeout || MSComm1().InBufferCount() > 0; }, 1);
}

// Reports a trapped failure of a link procedure (rethrown in debug mode).
void reportFailure(const char* location)
{
    if (g_DebugMode)
        throw;
    plat::Err().Capture();
    DisplayError(QString::fromLatin1(location));
}

constexpr std::array<std::pair<const char*, const char*>, 13> kErrorReplies{{
    {"{C01}", "{C01} - Command not recognized."},
    {"{C02}", "{C02} - Record corrupted."},
    {"{C03}", "{C03} - Record not accepted."},
    {"{C04}", "{C04} - Item not recognized."},
    {"{C05}", "{C05} - Record size error."},
    {"{C06}", "{C06} - Item size overflow."},
    {"{C07}", "{C07} - Read only item error."},
    {"{C08}", "{C08} - Record too long."},
    {"{C09}", "{C09} - Dynamic database full."},
    {"{C10}", "{C10} - Database write error or database is full."},
    {"{X31}", "{X31} - Model configuration error."},
    {"{X32}", "{X32} - Database is corrupted."},
    {"{X33}", "Invalid Radio ESN and Checksum"},
}};

} // namespace

void InitComms()
{
    try {
        plat::MSComm& port = MSComm1();
        // Closed first: the number of an open port cannot be changed.
        if (port.PortOpen())
            port.SetPortOpen(false);
        port.SetCommPort(g_CommPort);
        port.SetPortOpen(true);
        port.SetInBufferCount(0);
        plat::DoEvents();
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(QStringLiteral("InitComms Func"));
        g_CommTimeout = true;
    }
}

void PutIntoProgMode()
{
    try {
        plat::MSComm& port = MSComm1();
        g_ReportCommErrors = false;
        port.SetInBufferCount(0);
        port.SetOutBufferCount(0);
        g_CommTimeout = false;
        port.Output(QStringLiteral("^"));
        WaitForChar(QStringLiteral("v"));
        g_ReportCommErrors = true;
        if (g_CommTimeout) {
            // The first try failed quietly; the second one is reported.
            g_CommTimeout = false;
            port.SetInBufferCount(0);
            port.SetOutBufferCount(0);
            port.Output(QStringLiteral("^"));
            WaitForChar(QStringLiteral("v"));
            if (g_CommTimeout)
                return;
        }
        port.Output(QStringLiteral("#"));
        WaitForChar(kPrompt);
    } catch (...) {
        g_ReportCommErrors = true;
        reportFailure("PutIntoProgMode");
    }
}

void ExitProgMode()
{
    if (MSComm1().PortOpen())
        MSComm1().Output(QStringLiteral("^"));
}

QString GetCharFromComms()
{
    QString received;
    try {
        StartCommTimer();
        for (;;) {
            plat::DoEvents();
            if (g_CommTimeout)
                break;
            received = MSComm1().Input();
            if (!received.isEmpty())
                break;
            idleForInput();
        }
        StopCommTimer();
    } catch (...) {
        StopCommTimer();
        reportFailure("GetCharFromComms");
    }
    return received;
}

bool WaitForChar(const QString& expected)
{
    bool result = true;
    try {
        g_LastError.clear();
        int changes = 0;
        QString last;
        QString received;
        StartCommTimer();
        for (;;) {
            if (received == expected)
                break;
            plat::DoEvents();
            if (g_CommTimeout) {
                StopCommTimer();
                return false; // the timer has reported, when reporting is on
            }
            received = MSComm1().Input();
            if (received == QLatin1String("{")) {
                GetErrorMessage();
                ProcessErrorMessage();
                break;
            }
            if (changes > kMaxChanges) {
                result = false;
                g_CommTimeout = true;
                if (g_ReportCommErrors)
                    NLSMsgBox(NLSFmt(QStringLiteral("Radio not Responding")), kCritical);
                break;
            }
            // Only changes of the value read are counted, so a stream of
            // other characters ends the wait and a silent line does not.
            if (received == last) {
                if (received.isEmpty())
                    idleForInput();
                continue;
            }
            last = received;
            ++changes;
        }
        if (received.isEmpty())
            NLSMsgBox(NLSFmt(QStringLiteral("No character received. Expected %0:s. %1:s"),
                             QStringList{expected, QStringLiteral("[WaitForChar]")}),
                      kCritical);
        StopCommTimer();
    } catch (...) {
        StopCommTimer();
        reportFailure("WaitForChar Func");
    }
    return result;
}

void GetErrorMessage()
{
    try {
        g_LastError = QStringLiteral("{");
        StartCommTimer();
        for (;;) {
            const QString c = MSComm1().Input();
            if (c == kPrompt)
                break;
            if (!c.isEmpty() && c != kCR)
                g_LastError += c;
            plat::DoEvents();
            if (g_CommTimeout)
                break;
            if (c.isEmpty())
                idleForInput();
        }
        StopCommTimer();
    } catch (...) {
        StopCommTimer();
        reportFailure("GetErrorMessage");
    }
}

QString RadioErrorText(const QString& reply)
{
    for (const auto& [code, text] : kErrorReplies)
        if (reply == QLatin1String(code))
            return QString::fromLatin1(text);
    return {};
}

void ProcessErrorMessage()
{
    try {
        // Only what the radio sent in braces is an error reply; the
        // time-out text that the timer leaves in g_LastError is not.
        if (g_CommsState != 1 || !g_LastError.startsWith(QLatin1Char('{')))
            return;
        const QString known = RadioErrorText(g_LastError);
        const QString message = known.isEmpty()
            ? NLSFmt(QStringLiteral("%0:s - Unknown error reply."), QStringList{g_LastError})
            : NLSFmt(known);
        NLSMsgBox(message, kCritical, NLSFmt(QStringLiteral("Radio reported error")));
        g_CommTimeout = true;
    } catch (...) {
        reportFailure("ProcessErrorMessage");
    }
}

QString ReadRadioReply(const QString& mode)
{
    RadioReplyParser reply(mode == QLatin1String("List"));
    bool first = true;
    // The procedure traps nothing itself; the guard stops the timer when a
    // failure leaves it for the caller's trap.
    struct TimerGuard {
        ~TimerGuard() { StopCommTimer(); }
    } guard;
    StartCommTimer();
    for (;;) {
        const QString c = MSComm1().Input();
        if (g_CommTimeout)
            return {};
        if (c.isEmpty()) {
            idleForInput();
            continue;
        }
        if (first && c == QLatin1String("{")) {
            // An error reply in place of the data: it ends the exchange.
            GetErrorMessage();
            ProcessErrorMessage();
            return {};
        }
        first = false;
        for (const QChar ch : c) {
            switch (reply.Add(ch)) {
            case RadioReplyParser::State::Complete: return reply.Data();
            case RadioReplyParser::State::Corrupt:
                // Nothing of a damaged reply is used; the exchange ends as
                // the radio's own complaint about a record would end it.
                g_LastError = QStringLiteral("{C02}");
                ProcessErrorMessage();
                g_CommTimeout = true;
                return {};
            case RadioReplyParser::State::Collecting: break;
            }
        }
        plat::DoEvents();
    }
}

RadioReplyParser::State RadioReplyParser::Add(QChar c)
{
    if (m_state != State::Collecting)
        return m_state;
    if (c == QLatin1Char('>')) {
        m_state = State::Complete;
    } else if (c != QLatin1Char('\r')) {
        m_line += c;
    } else if (m_list) {
        m_data += StripItemListRecord(m_line);
        m_line.clear();
    } else if (!RecordLineIntact(m_line)) {
        m_state = State::Corrupt;
    } else {
        m_data += StripRecord(m_line);
        m_line.clear();
    }
    return m_state;
}

bool CheckIsItemEmpty(const QString& recordLine)
{
    try {
        return recordLine.mid(4, 2) == QLatin1String("00");
    } catch (...) {
        reportFailure("CheckIsItemEmpty");
    }
    return false;
}

QString ConvATwoByteHexNumToInteger(const QString& fourHexDigits)
{
    QString result;
    try {
        if (fourHexDigits.size() != 4) {
            NLSMsgBox(NLSFmt(QStringLiteral("Data must have four hex characters.")), kCritical);
            return result;
        }
        int32_t value = ConHexByteToInt(fourHexDigits.left(2)) * 256 + ConHexByteToInt(fourHexDigits.mid(2, 2));
        if (value > 32767)
            value -= 65536; // the four digits are a signed 16-bit number
        result = QString::number(value);
    } catch (...) {
        reportFailure("ConvATwoByteHexNumToInteger");
    }
    return result;
}

QString ReturnRadioTypeString(int16_t radioType)
{
    try {
        const QString name = app::RadioTypeName(radioType);
        return name.isEmpty() ? name : NLSFmt(name);
    } catch (...) {
        reportFailure("ReturnRadioTypeString");
    }
    return {};
}

} // namespace mavek
