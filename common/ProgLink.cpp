// The programming-mode serial link shared by the programming programs.
#include "common/ProgLink.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include "common/HexText.h"
#include "common/NLS.h"
#include "common/ProgramState.h"
#include "common/RecordLines.h"
#include "common/Trap.h"
#include "platform/Error.h"
#include "platform/System.h"
#include "platform/Wait.h"

#include <iterator>
#include <optional>

namespace app {

namespace {

constexpr int kCritical = 16;
const QString kCR = QStringLiteral("\r");
const QString kPrompt = QStringLiteral(">");

bool hexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

int lengthField(const QString& line, int at)
{
    return HexByteValue(line.mid(at, 2), BadHexDigit::ByteIsZero).value_or(0);
}

// A line of the radio's item list as it sends one: two characters, the
// count as two hex digits, then as many item numbers of two hex digits.
bool listLineIntact(const QString& line)
{
    if (line.size() < 4 || !hexDigit(line[2]) || !hexDigit(line[3]))
        return false;
    const qsizetype digits = 2 * static_cast<qsizetype>(lengthField(line, 2));
    if (line.size() < 4 + digits)
        return false;
    for (qsizetype i = 4; i < 4 + digits; ++i)
        if (!hexDigit(line[i]))
            return false;
    return true;
}

// A record line of the radio's form, its checksum not judged: hex digits,
// item, counter, length, as many data bytes and two checksum digits.
bool recordLineFormed(const QString& line)
{
    if (line.size() < 8)
        return false;
    for (const QChar c : line)
        if (!hexDigit(c))
            return false;
    return line.size() == 8 + 2 * static_cast<qsizetype>(lengthField(line, 4));
}

} // namespace

QString StripRecordData(QString& recordLine) { return recordLine.mid(6, 2 * lengthField(recordLine, 4)); }

QString StripItemListData(QString& listLine) { return listLine.mid(4, 2 * lengthField(listLine, 2)); }

RadioReplyParser::State RadioReplyParser::Add(QChar c)
{
    if (m_state != State::Collecting)
        return m_state;
    if (c == QLatin1Char('>')) {
        m_state = State::Complete;
    } else if (c != QLatin1Char('\r')) {
        m_line += c;
    } else if (m_list) {
        // A list line cut short would leave the items it no longer names
        // unread, as if the radio did not hold them.
        if (m_checkLines && !listLineIntact(m_line)) {
            m_state = State::Corrupt;
            return m_state;
        }
        m_data += m_stripList(m_line);
        m_lines << m_line;
        m_line.clear();
    } else if (m_checkLines && !RecordLineIntact(m_line)) {
        m_state = State::Corrupt;
    } else {
        // A line of another form gives no data: its reader judges the lines.
        m_lines << m_line;
        if (m_checkLines || recordLineFormed(m_line))
            m_data += m_stripRecord(m_line);
        m_line.clear();
    }
    return m_state;
}

RecordAssembler::Step RecordAssembler::Add(QChar c)
{
    switch (m_phase) {
    case Phase::Between:
    case Phase::LineStart:
        if (c == QLatin1Char('>'))
            return Step::ItemDone;
        if (c == QLatin1Char('{'))
            return Step::ErrorReply;
        m_line = QString(c);
        m_needed = 0;
        if (!hexDigit(c))
            return Step::Corrupt;
        m_phase = Phase::Fields;
        return Step::Collecting;
    case Phase::Fields:
        // A line the radio ended before its fields were whole.
        if (c == QLatin1Char('\r')) {
            m_phase = Phase::Between;
            return Step::CutShort;
        }
        m_line += c;
        // Noise taken for a line would count its digits as 0 and could
        // pass the checksum; the prompt here is a line cut short too.
        if (!hexDigit(c))
            return Step::Corrupt;
        if (m_line.size() == 6)
            m_needed = 6 + 2 * lengthField(m_line, 4) + 2;
        if (m_line.size() < 6 || m_line.size() < m_needed)
            return Step::Collecting;
        m_phase = Phase::LineEnd;
        {
            const QString body = m_line.left(m_line.size() - 2);
            const auto given = HexByteValue(m_line.right(2), BadHexDigit::ByteIsZero).value_or(0);
            QByteArray bytes;
            for (qsizetype i = 0; i + 1 < body.size(); i += 2)
                bytes.append(static_cast<char>(HexByteValue(body.mid(i, 2), BadHexDigit::ByteIsZero).value_or(0)));
            if (RecordChecksum(bytes) != given)
                return Step::BadChecksum;
        }
        return Step::LineEnd;
    case Phase::LineEnd:
        if (c != QLatin1Char('\r'))
            return Step::LineEnd;
        m_phase = Phase::Between;
        return Step::RecordDone;
    }
    return Step::Collecting;
}

RecordAssembler::Step RecordAssembler::SkipLineEnd()
{
    m_phase = Phase::Between;
    return Step::RecordDone;
}

std::vector<std::pair<QString, QString>> RadioErrorReplies(const QStringList& messages)
{
    static const char* const codes[] = {"{C01}", "{C02}", "{C03}", "{C04}", "{C05}", "{C06}", "{C07}",
                                        "{C08}", "{C09}", "{C10}", "{X31}", "{X32}", "{X33}"};
    std::vector<std::pair<QString, QString>> replies;
    for (qsizetype i = 0; i < messages.size() && i < qsizetype(std::size(codes)); ++i)
        replies.emplace_back(QString::fromLatin1(codes[i]), messages[i]);
    return replies;
}

ProgLink* NewProgramLink(ProgLinkParameters parameters, const ProgLinkControls& controls)
{
    parameters.port = controls.port;
    parameters.startTimer = controls.startTimer;
    parameters.stopTimer = controls.stopTimer;
    parameters.displayError = controls.displayError;
    return new ProgLink(ProgramLinkFlags(false), std::move(parameters));
}

ProgLinkFlags ProgramLinkFlags(bool giveUpWhileClosing)
{
    ProgramState& state = Program();
    ProgLinkFlags f;
    f.commTimeout = &state.commTimeout;
    f.lastError = &state.lastError;
    f.reportCommErrors = &state.reportCommErrors;
    f.phase = &state.commsPhase;
    f.debugMode = &state.debugMode;
    f.commPort = &state.commPort;
    if (giveUpWhileClosing)
        f.shuttingDown = &state.shuttingDown;
    return f;
}

ProgLink::ProgLink(ProgLinkFlags flags, ProgLinkParameters parameters)
    : m_f(flags)
    , m_p(std::move(parameters))
{
}

// Lets window events run until input has arrived, the time-out has come or
// about a millisecond has passed: the pause of a polling loop that found
// nothing to read.
void ProgLink::idleForInput()
{
    plat::WaitUntil([this] { return *m_f.commTimeout || Port().InBufferCount() > 0; }, 1);
}

// Reports a trapped failure of a link procedure (rethrown in debug mode).
void ProgLink::reportFailure(const char* location)
{
    TrapCaught(flagSet(m_f.debugMode), [&] { m_p.displayError(QString::fromLatin1(location)); });
}

void ProgLink::InitComms()
{
    Trap<void>([&] {
        plat::MSComm& port = Port();
        // Closed first: the number of an open port cannot be changed.
        if (port.PortOpen())
            port.SetPortOpen(false);
        port.SetCommPort(*m_f.commPort);
        port.SetPortOpen(true);
        port.SetInBufferCount(0);
        plat::DoEvents();
    }, flagSet(m_f.debugMode), [&] {
        m_p.displayError(QStringLiteral("InitComms Func"));
        *m_f.commTimeout = true;
    });
}

QString ProgLink::format(const QString& text, const QStringList& args) const
{
    return m_p.format ? m_p.format(text, args) : NLSFmt(text, args);
}

void ProgLink::messageBox(const QString& text, int style, const QString& title) const
{
    // No time-out while the box is open: the wait goes on after it.
    const bool waiting = m_p.timerActive && m_p.timerActive();
    if (m_p.stopTimer)
        m_p.stopTimer();
    const auto resume = qScopeGuard([&] {
        if (waiting && m_p.startTimer)
            m_p.startTimer();
    });
    if (m_p.messageBox) {
        m_p.messageBox(text, style, title);
        return;
    }
    QString prompt = text;
    QString caption = title;
    NLSMsgBox(prompt, style, caption);
}

void ProgLink::PutIntoProgMode() { PutIntoMode(QStringLiteral("#"), kPrompt, "PutIntoProgMode"); }

CharWait ProgLink::PutIntoMode(const QString& modeCharacter, const QString& prompt, const char* location)
{
    try {
        plat::MSComm& port = Port();
        *m_f.reportCommErrors = false;
        port.SetInBufferCount(0);
        port.SetOutBufferCount(0);
        if (m_p.clearTimeoutOnEntry)
            *m_f.commTimeout = false;
        port.Output(QStringLiteral("^"));
        CharWait caret = WaitForCharOutcome(QStringLiteral("v"));
        *m_f.reportCommErrors = true;
        if (caret == CharWait::Failed || *m_f.commTimeout) {
            // The first try failed quietly; the second one is reported.
            *m_f.commTimeout = false;
            port.SetInBufferCount(0);
            port.SetOutBufferCount(0);
            port.Output(QStringLiteral("^"));
            caret = WaitForCharOutcome(QStringLiteral("v"));
            if (caret == CharWait::Failed || *m_f.commTimeout)
                return CharWait::Failed;
        }
        port.Output(modeCharacter);
        return WaitForCharOutcome(prompt, false, prompt);
    } catch (...) {
        *m_f.reportCommErrors = true;
        reportFailure(location);
        return CharWait::Failed;
    }
}

void ProgLink::ExitProgMode()
{
    try {
        if (Port().PortOpen())
            Port().Output(QStringLiteral("^"));
    } catch (...) {
        reportFailure("Reset Radio");
    }
}

QString ProgLink::GetCharFromComms()
{
    QString received;
    try {
        m_p.startTimer();
        // The idle wait lets the events run: the pass after it reads at once.
        bool idled = false;
        for (;;) {
            if (!idled)
                plat::DoEvents();
            idled = false;
            // A program asked to end from outside reads no further: the run
            // that waits takes its failure exit and the program its end.
            if (*m_f.commTimeout || plat::TerminationRequested())
                break;
            received = Port().Input();
            if (!received.isEmpty())
                break;
            idleForInput();
            idled = true;
        }
        m_p.stopTimer();
    } catch (...) {
        m_p.stopTimer();
        received.clear();
        if (m_p.reportCharReadFailures)
            reportFailure("GetCharFromComms");
        // otherwise a failing read counts as nothing read
    }
    return received;
}

bool ProgLink::WaitForChar(const QString& expected, bool x32Fatal)
{
    bool errorReply = false;
    // An error reply ends the wait with True, also one that never closed:
    // the outcome is in the flags.
    return waitFor(expected, x32Fatal, kPrompt, errorReply) != CharWait::Failed || errorReply;
}

CharWait ProgLink::WaitForCharOutcome(const QString& expected, bool x32Fatal, const QString& prompt)
{
    bool errorReply = false;
    return waitFor(expected, x32Fatal, prompt, errorReply);
}

CharWait ProgLink::waitFor(const QString& expected, bool x32Fatal, const QString& prompt, bool& errorReply)
{
    const Qt::CaseSensitivity cs = m_p.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    CharWait result = CharWait::Failed;
    try {
        m_f.lastError->clear();
        int changes = 0;
        QString last;
        QString received;
        m_p.startTimer();
        // The idle wait lets the events run: the pass after it reads at once.
        bool idled = false;
        for (;;) {
            if (!received.isEmpty() && received.compare(expected, cs) == 0) {
                result = CharWait::Arrived;
                break;
            }
            if (!idled)
                plat::DoEvents();
            idled = false;
            if (*m_f.commTimeout || flagSet(m_f.shuttingDown) || plat::TerminationRequested()) {
                m_p.stopTimer();
                return CharWait::Failed; // the timer has reported, when reporting is on
            }
            try {
                received = Port().Input();
            } catch (...) {
                // Not reported: a failing read counts as nothing read, and the
                // wait's timer says when nothing came.
                received.clear();
            }
            if (received == QLatin1String("{")) {
                errorReply = true;
                const bool closed = GetErrorMessage(prompt) && !*m_f.commTimeout;
                ProcessErrorMessage();
                if (x32Fatal && *m_f.lastError == QLatin1String("{X32}"))
                    *m_f.commTimeout = true;
                result = closed ? CharWait::ErrorReply : CharWait::Failed;
                break;
            }
            if (changes > m_p.changeLimit) {
                *m_f.commTimeout = true;
                if (*m_f.reportCommErrors)
                    messageBox(format(QStringLiteral("Radio not Responding")), kCritical);
                break;
            }
            // Only changes of the value read are counted, so a stream of
            // other characters ends the wait and a silent line does not.
            if (received == last) {
                if (received.isEmpty()) {
                    idleForInput();
                    idled = true;
                }
                continue;
            }
            last = received;
            ++changes;
        }
        if (received.isEmpty() && !m_p.noCharacterReceived.isEmpty())
            messageBox(format(m_p.noCharacterReceived, QStringList{expected, QStringLiteral("[WaitForChar]")}),
                       kCritical);
        m_p.stopTimer();
    } catch (...) {
        m_p.stopTimer();
        reportFailure("WaitForChar Func");
        return CharWait::Failed;
    }
    return result;
}

bool ProgLink::GetErrorMessage(const QString& prompt)
{
    // The reply ends at the prompt of the mode, or at the programming-mode
    // prompt with which a radio that refuses the entry into another mode
    // answers (an error reply holds neither character).
    const auto ends = [&prompt](const QString& c) { return c == prompt || c == kPrompt; };
    *m_f.lastError = QStringLiteral("{");
    if (!m_p.errorReplyWithEvents) {
        // Read without letting events run, to the prompt or the deadline: a
        // reply that is never closed ends as a time-out.
        plat::MSComm& port = Port();
        const bool ended = plat::WaitUntil(
            [&] {
                while (port.PortOpen() && port.InBufferCount() > 0) {
                    const QString c = port.Input();
                    if (ends(c))
                        return true;
                    if (c != kCR)
                        *m_f.lastError += c;
                }
                return !port.PortOpen();
            },
            plat::ScaledMs(m_p.timeoutMs), false);
        if (!ended && m_p.timeoutTick)
            m_p.timeoutTick();
        return ended;
    }
    bool closed = false;
    try {
        m_p.stopTimer();
        m_p.startTimer();
        for (;;) {
            const QString c = Port().Input();
            if (ends(c)) {
                closed = true;
                break;
            }
            if (!c.isEmpty() && c != kCR)
                *m_f.lastError += c;
            plat::DoEvents();
            if (*m_f.commTimeout)
                break;
            if (c.isEmpty())
                idleForInput();
        }
        m_p.stopTimer();
    } catch (...) {
        m_p.stopTimer();
        reportFailure("GetErrorMessage");
    }
    return closed;
}

bool DamagedErrorReply(const QString& lastError)
{
    if (!lastError.startsWith(QLatin1Char('{')))
        return false;
    static const QRegularExpression code(QStringLiteral("^\\{[A-Z0-9]{1,8}\\}$"));
    return !code.match(lastError).hasMatch();
}

QString ProgLink::RadioErrorText(const QString& reply) const
{
    for (const auto& [code, text] : m_p.errorReplies)
        if (reply == code)
            return text;
    return {};
}

void ProgLink::ProcessErrorMessage()
{
    try {
        // Only what the radio sent in braces is an error reply; the
        // time-out text that the timer leaves in the last error is not.
        const QString& reply = *m_f.lastError;
        if (*m_f.phase != 1 || !reply.startsWith(QLatin1Char('{')))
            return;
        // Line noise taken for an error reply is shown as the damaged
        // record it is, never as its bytes.
        const QString known = RadioErrorText(DamagedErrorReply(reply) ? QStringLiteral("{C02}") : reply);
        if (known.isEmpty() && m_p.unknownReply.isEmpty())
            return; // a reply without a text is never shown
        messageBox(known.isEmpty() ? format(m_p.unknownReply, QStringList{reply}) : format(known), kCritical,
                   format(m_p.errorTitle));
        if (m_p.errorReplyStops)
            *m_f.commTimeout = true;
    } catch (...) {
        reportFailure("ProcessErrorMessage");
    }
}

QString ProgLink::ReadRadioReply(const QString& mode)
{
    RadioReplyParser reply(mode == QLatin1String("List"), m_p.stripRecord, m_p.stripList);
    bool first = true;
    // The procedure traps nothing itself; the guard stops the timer when a
    // failure leaves it for the caller's trap.
    const auto guard = qScopeGuard([this] { m_p.stopTimer(); });
    m_p.startTimer();
    for (;;) {
        const QString c = Port().Input();
        if (*m_f.commTimeout)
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
                *m_f.lastError = QStringLiteral("{C02}");
                ProcessErrorMessage();
                *m_f.commTimeout = true;
                return {};
            case RadioReplyParser::State::Collecting: break;
            }
        }
        plat::DoEvents();
    }
}

QString ProgLink::ReadItem(const QString& itemNumber)
{
    Port().Output(QStringLiteral("r") + itemNumber + kCR);
    return ReadRadioReply(QString());
}

QString ProgLink::ReadItemList()
{
    Port().Output(QStringLiteral("l") + kCR);
    return ReadRadioReply(QStringLiteral("List"));
}

QString ProgLink::ReadItemWithRetry(const QString& itemNumber)
{
    QString reply = ReadItem(itemNumber);
    if (reply.isEmpty() && !*m_f.commTimeout)
        reply = ReadItem(itemNumber);
    return reply;
}

bool ProgLink::ReadItemWithoutEvents(QString& data, bool* errorReply, QStringList* lines)
{
    data.clear();
    if (lines)
        lines->clear();
    if (errorReply)
        *errorReply = false;
    plat::MSComm& port = Port();
    RadioReplyParser reply(false, m_p.stripRecord, m_p.stripList, false);
    bool prompt = false;
    bool first = true;
    // "{" in place of the first line: the radio's error reply, up to its prompt.
    std::optional<QString> error;
    plat::WaitUntil(
        [&] {
            if (*m_f.commTimeout || !port.PortOpen())
                return true;
            while (port.InBufferCount() > 0) {
                for (const QChar c : port.Input()) {
                    if (first && c == QLatin1Char('{'))
                        error = QString();
                    first = false;
                    if (error) {
                        if (c == QLatin1Char('>')) {
                            prompt = true;
                            return true;
                        }
                        if (c != QLatin1Char('\r'))
                            *error += c;
                    } else if (reply.Add(c) == RadioReplyParser::State::Complete) {
                        prompt = true;
                        return true;
                    }
                }
            }
            return false;
        },
        plat::ScaledMs(m_p.timeoutMs), false);
    if (*m_f.commTimeout)
        return true;
    if (!prompt)
        return false;
    if (error) {
        *m_f.lastError = *error;
        if (errorReply)
            *errorReply = true;
        ProcessErrorMessage();
        return true;
    }
    data = reply.Data();
    if (lines)
        *lines = reply.Lines();
    return true;
}

} // namespace app
