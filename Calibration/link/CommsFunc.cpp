// The calibration program's serial link.
#include "link/CommsFunc.h"

#include "common/LinkWindows.h"

#include "Globals.h"
#include "common/HexText.h"
#include "common/ProgLink.h"
#include "data/DataFunc.h"
#include "data/IdentitySnapshot.h"
#include "func/CommonFunc.h"
#include "link/TestSetup.h"
#include "func/ValidateFunc.h"
#include "common/Trap.h"
#include "platform/Error.h"
#include "platform/System.h"
#include "platform/Wait.h"
#include "nls/NLS.h"
#include "func/ProductCode.h"

#include <functional>
#include <utility>

namespace vesko {

namespace {

constexpr int kCritical = 16;
constexpr int kInformation = 64;
// Milliseconds that FlushToPrompt listens for a prompt before it gives up.
constexpr int kTestModeMs = 1000;
const QString kCR = QStringLiteral("\r");
const QString kTestPrompt = QStringLiteral("-");

app::RadioLink& link()
{
    // Never destroyed: the timer may outlive the application object. A port
    // still open when the program ends is closed by its way out
    // (app::RunProgram), and its lock goes with it.
    static app::RadioLink* l = new app::RadioLink(kCommTimeoutMs, [] { timCommError_Timer(); });
    return *l;
}

// Lets window events run, then gives the line about a millisecond to bring
// something.
void letEventsRun()
{
    // The events run here can set g_CommTimeout or close the port, so the waiting loops test both
    // again after this returns.
    plat::DoEvents();
    plat::WaitUntil(
        [] {
            plat::MSComm& p = MSComm1();
            return g_CommTimeout || !p.PortOpen() || p.InBufferCount() > 0;
        },
        1, false);
}

// Inside a catch block: the failure is reported with the location.
void report(const char* location)
{
    app::TrapCaught(app::kTrapAlways, [location] { DisplayError(QString::fromLatin1(location)); });
}

// Adapts StripRecord to the callback that Link() hands over; the line itself stays unchanged.
QString stripRecord(QString& line) { return StripRecord(line); }

} // namespace

app::ProgLink& Link()
{
    // The suite's programming-mode link with this program's differences:
    // error replies without a text stay silent and never stop the exchange
    // by themselves (the runs judge g_LastError); characters are compared
    // without regard to case and the change count gives up after 1000; the
    // rest of an error reply is read without letting events run, up to the
    // 4000 ms deadline; a time-out still flagged fails the quiet first "^".
    static app::ProgLink* l = [] {
        app::ProgLinkParameters p;
        // Keyed by the whole reply, braces included. The texts are in English here and pass
        // through NLSFmt in RadioErrorText.
        p.errorReplies = {
            {QStringLiteral("{C01}"), QStringLiteral("Command not recognized")},
            {QStringLiteral("{C02}"), QStringLiteral("Record corrupted")},
            {QStringLiteral("{C03}"), QStringLiteral("Record not accepted")},
            {QStringLiteral("{C04}"), QStringLiteral("Item not recognized")},
            {QStringLiteral("{C05}"), QStringLiteral("Record size error")},
            {QStringLiteral("{C06}"), QStringLiteral("Item size overflow")},
            {QStringLiteral("{C07}"), QStringLiteral("Read only item error")},
            {QStringLiteral("{C08}"), QStringLiteral("Record too long")},
            {QStringLiteral("{C09}"), QStringLiteral("Dynamic database full")},
            {QStringLiteral("{C10}"), QStringLiteral("Database write error")},
            {QStringLiteral("{X31}"), QStringLiteral("Model configuration error")},
            {QStringLiteral("{X33}"), QStringLiteral("Invalid Radio ESN and Checksum")},
            {QStringLiteral("{X37}"), QStringLiteral("Battery low")},
            {QStringLiteral("{X38}"), QStringLiteral("Battery flat")},
            {QStringLiteral("{Break}"), QStringLiteral("The comms link has been broken")},
        };
        p.errorTitle = QStringLiteral("Radio reported error");
        p.errorReplyStops = false;
        p.changeLimit = 1000;
        p.caseInsensitive = true;
        p.clearTimeoutOnEntry = false;
        p.errorReplyWithEvents = false;
        p.timeoutMs = kCommTimeoutMs;
        p.timeoutTick = [] { timCommError_Timer(); };
        p.stripRecord = stripRecord;
        // Port and timer are looked up at each use, so programming mode shares MSComm1 and
        // timCommError with the test-mode readers below. An exchange of one kind must not run
        // inside the other, since each starts and stops the same timer.
        p.port = []() -> plat::MSComm& { return MSComm1(); };
        p.startTimer = [] { timCommError().Start(); };
        p.stopTimer = [] { timCommError().Stop(); };
        p.timerActive = [] { return timCommError().Active(); };
        p.displayError = [](const QString& location) { DisplayError(location); };
        p.format = [](const QString& text, const QStringList& args) { return NLSFmt(text, args); };
        p.messageBox = [](const QString& text, int style, const QString& title) { NLSMsgBox(text, style, title); };
        return new app::ProgLink(app::ProgramLinkFlags(true), std::move(p));
    }();
    return *l;
}

plat::MSComm& MSComm1() { return link().Port(); }

app::LinkTimer& timCommError() { return link().Timeout(); }

app::LinkTimer& timInTestMode()
{
    static app::LinkTimer* t = new app::LinkTimer(QStringLiteral("timInTestMode"), kTestModeMs, [] { timInTestMode_Timer(); });
    return *t;
}

void timCommError_Timer()
{
    // Stopped before the message appears, so that the timer cannot fire again while the box is
    // open.
    timCommError().Stop();
    const QString message = NLSFmt(QStringLiteral("Communication port : %0:s is not responding."),
                                   QStringList{QString::number(g_CommPort)}) +
                            QLatin1Char('\n') + NLSFmt(QStringLiteral("Check communication port and cable connections."));
    if (g_ReportCommErrors)
        NLSMsgBox(message, kCritical, NLSFmt(QStringLiteral("Communication error.")));
    // Set whether or not a message was shown. The reading loops poll this flag, and it is what
    // ends them; the handler itself interrupts nothing.
    g_CommTimeout = true;
}

void timInTestMode_Timer()
{
    timInTestMode().Stop();
    g_TestModeTimeout = true;
}

// Opens g_CommPort afresh. An open port is closed first because the port number cannot be changed
// while the port is open, and input left from before is dropped once it is open again.
bool InitComms(bool showErrors)
{
    return app::Trap<bool>([&]() -> bool {
        plat::MSComm& port = MSComm1();
        if (port.PortOpen())
            port.SetPortOpen(false);
        port.SetCommPort(g_CommPort);
        port.SetPortOpen(true);
        port.SetInBufferCount(0);
        return true;
    }, app::kTrapAlways, [&]() -> bool {
        if (showErrors)
            DisplayError(QStringLiteral("InitComms Func"));
        // A failed opening counts as a time-out, so the readers that test the flag give up at once
        // instead of waiting on a port that is not there.
        g_CommTimeout = true;
        return false;
    });
}

void CloseCommPort() { link().ClosePort(); }

// Reads and discards until nothing is waiting. A closed port ends the loop at once, and characters
// that arrive after the return are not covered.
void FlushInputBuffer()
{
    plat::MSComm& port = MSComm1();
    while (port.PortOpen() && port.InBufferCount() > 0)
        port.Input();
}

// Adds the CR that ends a command, so an empty text sends a bare CR, as FlushToPrompt does. True
// means only that the output was accepted, not that the radio answered.
bool SendString(const QString& text)
{
    try {
        MSComm1().Output(text + kCR);
        return true;
    } catch (...) {
        report("SendString");
        return false;
    }
}

// Asking has a side effect: a request to end the program is turned into g_RadioRunFailed, so the
// run stays failed for everything that looks at that flag later.
bool RunStopped()
{
    if (plat::TerminationRequested())
        g_RadioRunFailed = true;
    return g_RadioRunFailed || g_CommTimeout;
}

// Waits for the expected character, or for any character when none is named, and passes over the
// others. The result is "{" when an error reply came instead, and empty after a stop, a time-out
// or a failure. With g_CommTimeout already set nothing is read.
QString GetChar(const QString& expected)
{
    QString result;
    try {
        timCommError().Start();
        if (!g_CommTimeout) {
            for (;;) {
                letEventsRun();
                if (RunStopped())
                    return QString(); // the timer is left running
                const QString ch = MSComm1().Input();
                if (ch == QLatin1String("{")) {
                    // The rest of the error reply is taken in here, so its characters are not
                    // mistaken for data by the next read.
                    GetErrorMessage();
                    result = ch;
                    break;
                }
                if (expected.isEmpty() ? !ch.isEmpty() : ch == expected) {
                    result = ch;
                    break;
                }
            }
        }
        timCommError().Stop();
    } catch (...) {
        timCommError().Stop();
        report("GetChar");
        return QString();
    }
    return result;
}

// The order matters: the reply has to be read in completely before it can be reported.
void GetErrorMessage(const QString& prompt)
{
    Link().GetErrorMessage(prompt);
    ProcessErrorMessage();
}

// An empty text is handed back as it is and does not go through NLSFmt.
QString RadioErrorText(const QString& reply)
{
    const QString text = Link().RadioErrorText(reply);
    return text.isEmpty() ? text : NLSFmt(text);
}

void ProcessErrorMessage() { Link().ProcessErrorMessage(); }

// Stale input is dropped before the command goes out, so that a leftover character is not taken
// for the radio's answer to it.
void PutIntoProgMode()
{
    // An error reply to "#" stays in g_LastError for the run.
    FlushInputBuffer();
    Link().PutIntoProgMode();
}

bool PutIntoTestMode()
{
    // An error reply to "%" is no entry into test mode.
    return Link().PutIntoMode(QStringLiteral("%"), kTestPrompt, "PutIntoTestMode") == CharWait::Arrived;
}

// Reads until the prompt and keeps just the latest character, so any text before the prompt is
// lost. A port that closes meanwhile gives false without a message, while a time-out shows one.
bool WaitForTestCommandPrompt()
{
    try {
        plat::MSComm& port = MSComm1();
        QString last;
        timCommError().Start();
        while (!g_CommTimeout) {
            letEventsRun();
            if (g_CommTimeout)
                break;
            if (!port.PortOpen()) {
                timCommError().Stop();
                return false;
            }
            last = port.Input();
            if (last == kTestPrompt)
                break;
        }
        timCommError().Stop();
        if (last == kTestPrompt)
            return true;
        NLSMsgBox(NLSFmt(QStringLiteral("Communication error.")) + QStringLiteral("\r\n") +
                      NLSFmt(QStringLiteral("Please check connections.")),
                  kInformation);
        g_CommTimeout = true;
        // Discards output still waiting, so that the rest of an unanswered command does not go out
        // later.
        if (port.PortOpen())
            port.SetOutBufferCount(0);
        return false;
    } catch (...) {
        timCommError().Stop();
        report("WaitForTestCommandPrompt");
        return false;
    }
}

// Returns true when a prompt ends a reply that holds some text. CRs are dropped, but with
// m_breakAsComma the first CR after text becomes a comma, provided the text has none yet. "12",
// CR, "34", CR, "-" gives "1234" without the flag and "12,34" with it. Since "-" ends the reply, a
// minus sign cannot be part of one.
bool PolledReplyReader::Add(QChar c)
{
    if (c == kTestPrompt[0])
        return !m_text.isEmpty(); // a prompt before any reply text is skipped
    if (c != kCR[0])
        m_text += c;
    else if (m_breakAsComma && !m_text.isEmpty() && !m_text.contains(QLatin1Char(',')))
        m_text += QLatin1Char(',');
    return false;
}

// Takes a received text through the same reader as the live link and ignores what follows the
// prompt. Without a prompt the partial text is still returned, so a caller that needs a whole
// reply must look at complete, which may be null.
QString PolledReplyFromText(const QString& stream, bool* complete)
{
    PolledReplyReader reader;
    bool done = false;
    for (const QChar c : stream)
        if ((done = reader.Add(c)))
            break;
    if (complete)
        *complete = done;
    return reader.Text();
}

namespace {

// The polled reply up to its prompt; "ERROR" after a time-out or when the
// port closes meanwhile (reported under the location when reportClosed).
QString readPolled(PolledReplyReader& reader, const char* location, bool reportClosed)
{
    try {
        plat::MSComm& port = MSComm1();
        // A port that is closed from the start gives an empty text, one that closes during the
        // wait gives "ERROR". ProcessTestCommand130 relies on the difference: it stays silent on
        // the empty text.
        if (!port.PortOpen())
            return QString();
        bool complete = false;
        timCommError().Start();
        while (!g_CommTimeout) {
            letEventsRun();
            if (!port.PortOpen()) {
                timCommError().Stop();
                // The raise lands in the catch below, which reports it under the location and
                // returns "ERROR" as well.
                if (reportClosed)
                    plat::Raise(plat::ErrNo::DeviceUnavailable);
                return QStringLiteral("ERROR");
            }
            const QString ch = port.Input();
            // Just the first character is passed on, so the loop counts on Input delivering one
            // character at a time.
            if (!ch.isEmpty() && reader.Add(ch.at(0))) {
                complete = true;
                break;
            }
        }
        timCommError().Stop();
        // The time-out can fire in letEventsRun just before the last character is read, so even a
        // complete reply is refused once the flag is set.
        if (!complete || g_CommTimeout)
            return QStringLiteral("ERROR");
        return reader.Text();
    } catch (...) {
        timCommError().Stop();
        report(location);
        return QStringLiteral("ERROR");
    }
}

} // namespace

// Hands back the radio's error replies unchanged. The identification needs that, because it treats
// "{C01}" as a command the radio does not have; GetPolledReading is the form that turns them into
// "ERROR".
QString GetPolledData()
{
    PolledReplyReader reader;
    return readPolled(reader, "GetPolledData", false);
}

QString GetManDownData()
{
    PolledReplyReader reader(true);
    const QString reply = readPolled(reader, "GetManDownData", true);
    return IsRadioErrorReply(reply) ? QStringLiteral("ERROR") : reply;
}

// Matches "{C", two digits and "}". One trailing comma is allowed because a reader that turns the
// CR into a comma delivers "{C01}" as "{C01},". Other replies in braces, such as "{X37}", do not
// match.
bool IsRadioErrorReply(const QString& reply)
{
    QString r = reply;
    if (r.endsWith(QLatin1Char(',')))
        r.chop(1);
    return r.size() == 5 && r.startsWith(QLatin1String("{C")) && r.at(2).isDigit() && r.at(3).isDigit() &&
           r.at(4) == QLatin1Char('}');
}

QString GetPolledReading()
{
    const QString reply = GetPolledData();
    return IsRadioErrorReply(reply) ? QStringLiteral("ERROR") : reply;
}

// Unlike the polled readers, this one keeps the prompt as the last character. A bare "-" is
// therefore an empty reply, while an empty text means a time-out or a failure.
QString GetDataFromComm()
{
    QString buffer;
    try {
        plat::MSComm& port = MSComm1();
        timCommError().Start();
        while (!g_CommTimeout) {
            const QString ch = port.Input();
            letEventsRun();
            if (ch == kTestPrompt) {
                timCommError().Stop();
                return buffer + kTestPrompt;
            }
            if (ch != kCR)
                buffer += ch;
        }
        timCommError().Stop();
        return QString();
    } catch (...) {
        timCommError().Stop();
        report("GetDataFromComm");
        return QString();
    }
}

// Sends a bare CR and listens for the prompt. It uses its own timer and flag, so a silent radio
// neither shows the communication message nor sets g_CommTimeout, which would stop the readers
// that follow.
bool FlushToPrompt()
{
    SendString(QString());
    // Cleared before the timer starts, because an expiry left from an earlier call would end the
    // loop before anything is read.
    g_TestModeTimeout = false;
    timInTestMode().Start();
    QString buffer;
    bool prompt = false;
    plat::MSComm& port = MSComm1();
    while (!g_TestModeTimeout) {
        plat::DoEvents();
        plat::WaitUntil([&] { return g_TestModeTimeout || !port.PortOpen() || port.InBufferCount() > 0; }, 1, false);
        if (!port.PortOpen())
            break;
        const QString ch = port.Input();
        if (ch == kTestPrompt) {
            prompt = true;
            break;
        }
        if (ch != kCR)
            buffer += ch;
    }
    timInTestMode().Stop();
    // A radio that answers the CR with "{C01}" and no prompt is accepted too. The loop then runs
    // on until the time-out or until the port closes, and the collected text must be exactly that
    // reply.
    return prompt || buffer == QLatin1String("{C01}");
}

// Whatever data was read is returned even when the reply was not whole or the radio reported an
// error, so a caller that passes prompted must check it before using the data.
QString GetItem(const QString& /*mode*/, bool* prompted, QStringList* lines)
{
    QString data;
    bool errorReply = false;
    const bool whole = Link().ReadItemWithoutEvents(data, &errorReply, lines);
    // A caller that asks whether the reply came whole names the item it
    // could not read itself.
    if (!whole && !prompted)
        NLSMsgBox(NLSFmt(QStringLiteral("No prompt returned. [GetItem]")), kCritical);
    // An error reply (shown by its reader) is no item.
    if (prompted)
        *prompted = whole && !errorReply && !g_CommTimeout;
    return data;
}

// Characters 5 and 6 of a record line, after item and counter, hold its length; "00" marks a line
// without data.
bool CheckIsItemEmpty(const QString& recordLine) { return recordLine.mid(4, 2) == QLatin1String("00"); }

// Only the first eight characters count and anything after them is ignored: "0000000A" gives "10".
// On failure decimal is left untouched.
bool SerialFromReply(const QString& reply, QString& decimal)
{
    // Eight hex digits exactly: no sign, no blanks.
    uint32_t serial = 0;
    if (reply.size() < 8 || !app::HexToUnsigned32(reply.left(8), serial))
        return false;
    decimal = QString::number(serial);
    return true;
}

namespace {

const QLatin1String kNotRecognized("{C01}");

// The reply of an identification command that must come: "ERROR" (a
// time-out, or the radio's own answer), the empty text (the port closed)
// and an error reply of the radio ("{" and its code) are none; "{C01}"
// only where the command's reply may be missing (notRecognized).
bool replied(const QString& reply, bool notRecognized = false)
{
    if (notRecognized && reply == kNotRecognized)
        return true;
    return !reply.isEmpty() && reply != QLatin1String("ERROR") && !IsRadioErrorReply(reply) &&
           !reply.startsWith(QLatin1Char('{'));
}

// Writes each answer into the globals as it arrives and stops at the first one it cannot accept,
// with the earlier ones already changed; IdentifyFromReplies puts them back. Command 160 has to
// come before 130, because the version it sets decides how the reply to 130 is read.
bool identify(const std::function<QString(const QString&)>& asked, QString& lastCommand, QString& lastReply)
{
    const auto ask = [&](const QString& command) {
        // Command and answer are kept so that the caller can name the pair that ended the
        // identification.
        lastCommand = command;
        lastReply = asked(command);
        return lastReply;
    };
    QString r = ask(QStringLiteral("160"));
    if (!replied(r, true))
        return false;
    // A radio that does not know command 160 keeps the version held so far, which then also
    // decides the form below.
    if (r != kNotRecognized)
        g_ProgDatabaseVersion = r;

    r = ask(QStringLiteral("130"));
    if (!replied(r))
        return false;
    // In the old form the second character of the reply is a packed band byte and the third gives
    // the bandwidth. Otherwise the second and third characters are the band code itself: "0A4"
    // gives "A4". The product type used here is the one set before the identification began.
    const bool oldForm = (g_ProgDatabaseVersion == QLatin1String("0010") && g_ProductType == 1) ||
                         (g_ProgDatabaseVersion == QLatin1String("0050") && g_ProductType == 2);
    if (oldForm) {
        const int16_t byte = r.size() >= 2 ? static_cast<int16_t>(r.at(1).unicode() & 0xFF) : 0;
        // The decoder changes a 32-bit index through a reference while g_BandIndex is narrower, so
        // a local copy goes in and comes back.
        int32_t bandIndex = g_BandIndex;
        GetBandAndComplianceCodeFromByte(byte, g_BandCode, g_ComplianceCode, bandIndex);
        g_BandIndex = static_cast<int16_t>(bandIndex);
        g_Bandwidth = r.mid(2, 1) == QLatin1String("1") ? 1 : 2;
    } else {
        g_BandCode = r.mid(1, 2);
        // An unknown code gives index 0 and does not end the identification.
        g_BandIndex = GetFreqBandIndex(g_BandCode);
        g_Bandwidth = 2;
    }

    // "ERROR" to 133 fails the character check below.
    r = ask(QStringLiteral("133"));
    // Letting "ERROR" pass does not hide a time-out. While g_CommTimeout stays set, GetPolledData
    // answers "ERROR" to command 131 as well, and there it is refused.
    if (r != QLatin1String("ERROR") && !replied(r, true))
        return false;
    g_HardwareVersion = r == kNotRecognized ? QStringLiteral("0000") : r;
    if (!ValidateCharacters(g_HardwareVersion.toUpper(), QStringLiteral("0123456789ABCDEF"), true)) {
        NLSMsgBox(NLSFmt(QStringLiteral("The hardware version is invalid. It will be set to 0000")), kInformation);
        g_HardwareVersion = QStringLiteral("0000");
    }

    // Padded so that the positions replaced below exist; band code, tier and type are then written
    // over fixed places without shifting the rest. "KVCH52xx0" with band A4, tier 5 and type 2
    // becomes "KVCA42520".
    if (g_ProductCode.size() < 9)
        g_ProductCode = g_ProductCode.leftJustified(9, QLatin1Char(' '));
    g_ProductCode.replace(3, 2, g_BandCode.leftJustified(2, QLatin1Char(' '), true));
    // The remainder keeps the number to one digit, so 12 would be written as "2" and the code
    // keeps its length.
    g_ProductCode.replace(7, 1, QString::number(g_ProductType % 10));
    g_ProductCode.replace(6, 1, QString::number(g_RadioTier % 10));

    r = ask(QStringLiteral("131"));
    if (!replied(r))
        return false;
    QString serial;
    // An answer that does not begin with eight hex digits keeps the previous serial number and the
    // identification goes on.
    if (SerialFromReply(r, serial))
        g_RadioSerialNumber = serial;

    r = ask(QStringLiteral("161"));
    if (!replied(r, true))
        return false;
    g_CalDatabaseVersion = r == kNotRecognized ? QStringLiteral("0104") : r;

    r = ask(QStringLiteral("96"));
    if (!replied(r))
        return false;
    g_FirmwareVersion = r;
    return true;
}

} // namespace

// Makes the identification all or nothing: the identity is saved first and restored when any step
// is refused. The replies come from ask, so a prepared text can take the place of the link. The
// optional command and reply are filled on success and on failure.
bool IdentifyFromReplies(const std::function<QString(const QString&)>& ask, QString* command, QString* reply)
{
    const IdentitySnapshot before = IdentitySnapshot::Now();
    QString lastCommand;
    QString lastReply;
    const bool identified = identify(ask, lastCommand, lastReply);
    if (command)
        *command = lastCommand;
    if (reply)
        *reply = lastReply;
    if (identified)
        return true;
    before.Restore();
    return false;
}

bool ProcessTestCommand130()
{
    try {
        QString command;
        QString reply;
        const bool identified = IdentifyFromReplies(
            [](const QString& c) {
                SendString(c);
                return GetPolledData();
            },
            &command, &reply);
        // The model is stored only now, after the last command was accepted, so a refused
        // identification does not reach the static data.
        if (identified)
            SetStaticData(QStringLiteral("txtRadioModel"), g_ProductCode);
        // A radio that answered, but not with its identity, is named with
        // its answer (a time-out has shown the port's message, a closed
        // port ends the test quietly).
        else if (!g_CommTimeout && !reply.isEmpty())
            NLSMsgBox(NLSFmt(QStringLiteral("The radio could not be identified: it answered '%0:s' to the test "
                                            "command %1:s."),
                             QStringList{reply, command}),
                      kCritical);
        return identified;
    } catch (...) {
        report("ProcessTestCommand130");
        return false;
    }
}

// Only the exact answer "1" counts. A time-out, a closed port and an error reply also give false,
// so false alone does not show that the radio answered.
bool ValidCALDB()
{
    try {
        SendString(QStringLiteral("163"));
        return GetPolledData() == QLatin1String("1");
    } catch (...) {
        report("ValidCALDB");
        return false;
    }
}

} // namespace vesko
