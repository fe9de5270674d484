// The programming-mode serial link: entering and leaving programming mode,
// the waits and their time-outs, error replies and multi-line replies,
// against the simulated radio.
#include "test_comms_support.h"

#include "link/CommsFunc.h"
#include "link/CommsPort.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "testing/SimulatedRadio.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

using namespace mavek;
using mavektest::LinkTest;
using radiosim::Config;
using radiosim::Fault;

namespace {

// The port number in the text is 1 because the simulated radio is reached as COM1.
const QString kNotResponding = QStringLiteral(
    "Communication port : 1 is not responding.\nCheck communication port and cable connections.");

// Builds a configuration with a single fault on one command. Occurrence 0 strikes whenever the
// command arrives, while 1 strikes the first time only, so a repeated command is answered.
Config withFault(Fault::Kind kind, const char* code, const char* command, int occurrence = 0)
{
    Config c;
    c.faults.push_back({kind, QString::fromLatin1(code), QString::fromLatin1(command), occurrence});
    return c;
}

} // namespace

TEST_F(LinkTest, EntersAndLeavesProgrammingMode)
{
    StartRadio();
    Connect();
    EXPECT_FALSE(g_CommTimeout);
    EXPECT_TRUE(g_ReportCommErrors);
    EXPECT_TRUE(g_LastError.isEmpty());
    EXPECT_TRUE(sim->InProgrammingMode());
    // Entering takes two commands, "^" and then "#". Leaving sends a "^" once more, which is why
    // the third command below is the same as the first.
    EXPECT_EQ(Received(2), (QStringList{"^", "#"}));

    ExitProgMode();
    EXPECT_EQ(kvtest::LastOf(Received(3)), QStringLiteral("^"));
    EXPECT_TRUE(MSComm1().PortOpen()) << "leaving programming mode does not close the port";
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(LinkTest, NoRadioTwoQuietTriesThenOneMessage)
{
    // Real durations: each try waits the full 4000 ms.
    plat::SetTimeScale(1.0);
    Config c;
    c.silent = true;
    StartRadio(c);
    // Opening the port needs no answer, so a silent radio is noticed only in the handshake that
    // follows.
    InitComms();
    ASSERT_FALSE(g_CommTimeout);
    // Phase 2 marks the entry into programming mode. Connect sets it back to 1 afterwards; this
    // test calls the steps itself and sets it by hand.
    g_CommsPhase = 2;
    QElapsedTimer t;
    t.start();
    PutIntoProgMode();
    const qint64 ms = t.elapsed();
    EXPECT_TRUE(g_CommTimeout);
    EXPECT_EQ(g_LastError, QStringLiteral("Radio not Responding"));
    // Two waits of 4000 ms make 8000; the limits allow 200 ms less for timer tolerance and 1500 ms
    // more for a slow machine.
    EXPECT_GE(ms, 7800);
    EXPECT_LT(ms, 9500);
    EXPECT_EQ(shownTexts(), QStringList{kNotResponding});
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
    EXPECT_EQ(Received(2), (QStringList{"^", "^"})) << "no \"#\" after the second time-out";
}

TEST_F(LinkTest, SecondTryOfTheHandshakeSucceeds)
{
    // Only the first "^" stays unanswered. The second one gets its reply and the handshake goes on
    // with "#".
    StartRadio(withFault(Fault::Silence, "", "^", 1));
    Connect();
    EXPECT_FALSE(g_CommTimeout);
    EXPECT_TRUE(shownTexts().isEmpty()) << "the first, quiet try shows nothing";
    EXPECT_EQ(Received(3), (QStringList{"^", "^", "#"}));
}

TEST_F(LinkTest, ErrorReplyWhileEnteringIsKept)
{
    StartRadio(withFault(Fault::ErrorReply, "X32", "#"));
    InitComms();
    g_CommsPhase = 2;
    PutIntoProgMode();
    EXPECT_FALSE(g_CommTimeout);
    // While entering, an error reply sets neither the time-out flag nor a message. The code left
    // in g_LastError, braces included, is the only trace of it.
    EXPECT_EQ(g_LastError, QStringLiteral("{X32}"));
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(LinkTest, ErrorRepliesInProgrammingModeEndTheExchange)
{
    const struct {
        const char* code;
        const char* message;
    } cases[] = {
        {"C01", "{C01} - Command not recognized."},
        {"C02", "{C02} - Record corrupted."},
        {"C03", "{C03} - Record not accepted."},
        {"C04", "{C04} - Item not recognized."},
        {"C05", "{C05} - Record size error."},
        {"C06", "{C06} - Item size overflow."},
        {"C07", "{C07} - Read only item error."},
        {"C08", "{C08} - Record too long."},
        {"C09", "{C09} - Dynamic database full."},
        {"C10", "{C10} - Database write error or database is full."},
        {"X31", "{X31} - Model configuration error."},
        {"X32", "{X32} - Database is corrupted."},
        {"X33", "Invalid Radio ESN and Checksum"},
        // A code the program does not know still fails the exchange.
        {"C99", "{C99} - Unknown error reply."},
    };
    StartRadio();
    Connect();
    // One connection serves all codes: SetConfig exchanges the fault of the running radio for the
    // next one.
    for (const auto& c : cases) {
        sink().Reset();
        Config config;
        config.faults = {{Fault::ErrorReply, QString::fromLatin1(c.code), "w", 0}};
        sim->SetConfig(config);
        // The flag was set by the case before and has to be cleared, or the check below would pass
        // without a new error.
        g_CommTimeout = false;
        // The last byte makes the sum of the record's bytes a multiple of 256: 04 + 00 + 01 + 05
        // is 0A, and 0A + F6 is 100 hex.
        MSComm1().Output(QStringLiteral("w04000105F6\r"));
        const bool result = WaitForChar(QStringLiteral(">"));
        // The wait returns true even though the reply was an error. Callers therefore have to look
        // at g_CommTimeout as well as at the result.
        EXPECT_TRUE(result) << c.code;
        EXPECT_TRUE(g_CommTimeout) << c.code;
        EXPECT_EQ(g_LastError, QStringLiteral("{%1}").arg(QLatin1String(c.code)));
        // Most messages repeat the code in front of the text, but X33 has a text without it.
        EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.message)}) << c.code;
        ASSERT_EQ(sink().shown.size(), 1u);
        EXPECT_EQ(sink().shown[0].title, QStringLiteral("Radio reported error"));
        EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
    }
}

TEST_F(LinkTest, ProcessErrorMessageOnlyForRepliesInProgrammingMode)
{
    g_LastError = QStringLiteral("{C04}");
    // The same code that counts as an error in phase 1 is passed over here, because the phase is
    // that of entering.
    g_CommsPhase = 2;
    ProcessErrorMessage();
    EXPECT_FALSE(g_CommTimeout);
    EXPECT_TRUE(shownTexts().isEmpty());

    // The time-out text is not an error reply.
    g_CommsPhase = 1;
    g_LastError = QStringLiteral("Radio not Responding");
    ProcessErrorMessage();
    EXPECT_FALSE(g_CommTimeout);
    EXPECT_TRUE(shownTexts().isEmpty());
}

// Every wait of the link gives the radio 4000 ms, whatever scale the other
// tests run their waits at.
TEST_F(LinkTest, TheTimeOutOfAWaitIsFourSecondsAtFullScale)
{
    // The scale stretches or shrinks the interval, so 4000 appears only at 1.0. TearDown restores
    // the scale found by SetUp.
    plat::SetTimeScale(1.0);
    StartCommTimer();
    EXPECT_TRUE(timCommError().isActive());
    EXPECT_EQ(timCommError().interval(), 4000);
    StopCommTimer();
    EXPECT_FALSE(timCommError().isActive());
}

TEST_F(LinkTest, TimeOutIsShownOnlyWhileReportingIsOn)
{
    StartRadio(withFault(Fault::Silence, "", "l"));
    Connect();
    for (bool report : {false, true}) {
        sink().Reset();
        g_CommTimeout = false;
        // Switching reporting off suppresses the message only; the flag and g_LastError are set in
        // both rounds.
        g_ReportCommErrors = report;
        MSComm1().Output(QStringLiteral("l\r"));
        EXPECT_EQ(GetCharFromComms(), QString());
        EXPECT_TRUE(g_CommTimeout);
        EXPECT_EQ(g_LastError, QStringLiteral("Radio not Responding"));
        EXPECT_EQ(shownTexts(), report ? QStringList{kNotResponding} : QStringList{}) << report;
        // A timer left running would fire during a later exchange and mark it as timed out.
        EXPECT_FALSE(timCommError().isActive());
    }
}

TEST_F(LinkTest, WaitGivesUpOnARadioThatKeepsTalking)
{
    Config c = withFault(Fault::Garbage, "", "l");
    c.garbageLength = 11000; // more than 10000 changes of the value read
    c.baud = 115200;         // at a line rate, not all at once into the receive buffer
    plat::SetTimeScale(1.0); // so the wait gives up before its time-out
    StartRadio(c);
    Connect();
    MSComm1().Output(QStringLiteral("l\r"));
    // Here the result is false, unlike the wait that ends with an error reply, which returns true.
    // The time-out flag is set in both cases.
    EXPECT_FALSE(WaitForChar(QStringLiteral(">")));
    EXPECT_TRUE(g_CommTimeout);
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_EQ(shownTexts().first(), QStringLiteral("Radio not Responding"));
    EXPECT_FALSE(timCommError().isActive());
}

TEST_F(LinkTest, RepliesOfSeveralLines)
{
    Config c;
    c.identityBytes = 35;
    c.itemsPerListLine = 3;
    // Three items are loaded here. The list below has five because the simulated radio answers for
    // 3D and 49 as well.
    StartRadio(c, {{0, QByteArray("KV47200104") + "0303"}, {5, QByteArray(1, '\x01')}, {64, "H5"}});
    Connect();

    // Items 00, 05, 3D (serial), 40, 49 (control board): lines of 3 and 2.
    MSComm1().Output(QStringLiteral("l\r"));
    // The two lines come back as one text without separators, two hex digits per item.
    EXPECT_EQ(ReadRadioReply(QStringLiteral("List")), QStringLiteral("00053D4049"));

    // The 35-byte identity comes as 32 and 3 bytes.
    MSComm1().Output(QStringLiteral("r00\r"));
    const QString identity = ReadRadioReply(QString());
    // 35 bytes give 70 hex digits, which shows that the second line was read and joined to the
    // first.
    EXPECT_EQ(identity.size(), 70);
    EXPECT_TRUE(identity.startsWith(QStringLiteral("4B5634373230"))); // "KV4720"
    EXPECT_FALSE(g_CommTimeout);

    // An error reply where data was expected ends the exchange.
    MSComm1().Output(QStringLiteral("r33\r"));
    // The radio has no item 33. The caller gets an empty text, and the reason has to be taken from
    // the flag or g_LastError.
    EXPECT_EQ(ReadRadioReply(QString()), QString());
    EXPECT_TRUE(g_CommTimeout);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("{C04} - Item not recognized.")});
    EXPECT_FALSE(timCommError().isActive());
}

TEST_F(LinkTest, ARecordReplyThatFailsItsChecksumIsNotUsed)
{
    // The serial number, and the second line of a 35-byte identity.
    const struct {
        // The first case fails on a reply of one line. In the second the first line is in order
        // and only the next is bad, and still nothing of the reply may be returned.
        int item;
        const char* command;
    } cases[] = {{0x3D, "r3D\r"}, {0x00, "r00\r"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        sink().Reset();
        Config config;
        config.identityBytes = 35;
        config.badChecksumItem = c.item;
        StartRadio(config);
        Connect();
        MSComm1().Output(QString::fromLatin1(c.command));
        EXPECT_EQ(ReadRadioReply(QString()), QString());
        EXPECT_TRUE(g_CommTimeout);
        // The radio sends no error here. The link finds the bad checksum itself and reports it
        // under the code the radio would use for a corrupted record.
        EXPECT_EQ(g_LastError, QStringLiteral("{C02}"));
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("{C02} - Record corrupted.")});
        EXPECT_FALSE(timCommError().isActive());
        radio.Stop();
        // Connect runs again in the next round, so the port must be closed and the flags cleared
        // after the radio has gone.
        mavektest::ResetLinkState();
    }
}

TEST_F(LinkTest, ReplyCutOffByADeadLinkTimesOut)
{
    Config c;
    c.deadAfter = 2 + 10; // "v", ">", then ten characters of the reply
    StartRadio(c);
    Connect();
    MSComm1().Output(QStringLiteral("r15\r"));
    // The ten characters that did arrive are dropped: a reply without its end gives an empty text
    // and not a part of the data.
    EXPECT_EQ(ReadRadioReply(QString()), QString());
    EXPECT_TRUE(g_CommTimeout);
    EXPECT_EQ(shownTexts(), QStringList{kNotResponding});
}

TEST_F(LinkTest, PortThatCannotBeOpened)
{
    // The resolver is global to the process. TearDown stops the radio, and that puts the standard
    // resolver back.
    plat::SetPortResolver([](int) { return QStringLiteral("/dev/kvtest-no-such-port"); });
    InitComms();
    // A port that cannot be opened sets the same flag as a wait that ran out, so callers need to
    // check only one thing after InitComms.
    EXPECT_TRUE(g_CommTimeout);
    EXPECT_EQ(shownTexts(),
              QStringList{QStringLiteral("A commmunication port has been selected that does not exist on the PC, "
                                         "please select another port.")});
    EXPECT_FALSE(MSComm1().PortOpen());
}

TEST_F(LinkTest, PortTheUserMayNotOpenNamesTheDeviceAndItsGroup)
{
    StartRadio();
    const QString device = sim->DevicePath();
    plat::Err().Set(plat::ErrNo::CommPortNotAccessible, QStringLiteral("Permission denied: ") + device);
    DisplayError(QStringLiteral("InitComms Func"));
    // The group is looked up from the device itself, because its name differs from system to
    // system.
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Communication port 1 (%1) is not accessible: permission "
                                                       "denied. Add the user to the group %2 of the device and log "
                                                       "in again.")
                                            .arg(device, QFileInfo(device).group())});
}

TEST_F(LinkTest, InitCommsReopensAnOpenPortAndDiscardsInput)
{
    StartRadio();
    Connect();
    MSComm1().Output(QStringLiteral("l\r"));
    // The reply must have begun to arrive before the port is opened again; otherwise there would
    // be nothing to discard and the test would prove nothing.
    plat::WaitUntil([] { return MSComm1().InBufferCount() > 0; }, 1000);
    InitComms();
    EXPECT_FALSE(g_CommTimeout);
    EXPECT_TRUE(MSComm1().PortOpen());
    // Leaves time for late characters, so that the check also catches a remainder arriving after
    // the port was reopened.
    plat::DelayWithEvents(100);
    EXPECT_EQ(MSComm1().Input(), QString()) << "what had arrived was discarded";
}

TEST(CommsHelpers, SmallRoutines)
{
    const struct {
        const char* line;
        bool empty;
    } records[] = {{"0400000000", true}, {"040000FF", true}, {"04000105F6", false}, {"0400", false}};
    // A record without data bytes counts as empty whatever its last byte is, 00 or FF alike.
    // "0400" is too short to be judged and is not called empty.
    for (const auto& r : records)
        EXPECT_EQ(CheckIsItemEmpty(QString::fromLatin1(r.line)), r.empty) << r.line;

    // Types 1 and 3 share one word, and a type without a word gives an empty text.
    EXPECT_EQ(ReturnRadioTypeString(1), QStringLiteral("Conventional"));
    EXPECT_EQ(ReturnRadioTypeString(3), QStringLiteral("Conventional"));
    EXPECT_EQ(ReturnRadioTypeString(2), QStringLiteral("Trunked"));
    EXPECT_EQ(ReturnRadioTypeString(0), QString());

    const struct {
        const char* text;
        bool ok;
        uint32_t value;
    } numbers[] = {{"FFFFFFFF", true, 0xFFFFFFFFu}, {"80000000", true, 0x80000000u}, {"00BC614E", true, 12345678u},
                   {"1f", true, 31u},           {"", false, 0},                 {"123456789", false, 0},
                   {"12G4", false, 0}};
    // Up to eight digits in either case are taken, over the whole unsigned range. 80000000 and
    // above would not fit a signed 32-bit number. Empty text, a ninth digit or a letter beyond F
    // is refused.
    for (const auto& n : numbers) {
        uint32_t v = 7;
        EXPECT_EQ(HexToUnsigned32(QString::fromLatin1(n.text), v), n.ok) << n.text;
        // After a refusal the content of v is left open, so it is compared only when the
        // conversion succeeded.
        if (n.ok) {
            EXPECT_EQ(v, n.value) << n.text;
        }
    }

    const struct {
        const char* line;
        bool intact;
    } lines[] = {
        {"04000105F6", true},   {"04000105f6", true},  {"000000" "00", true},   {"04000105F7", false},
        {"04000205F6", false},  {"0400010500F6", false}, {"040001G5F6", false}, {"0400", false},
        {"04000105F", false},   {"", false},
    };
    // A line needs hex digits in pairs, a sum that is a multiple of 256 and the right length.
    // "0400010500F6" also sums to 100 hex, but it has one data byte more than the intact line with
    // the same 01 before the data, and is refused.
    for (const auto& l : lines)
        EXPECT_EQ(RecordLineIntact(QString::fromLatin1(l.line)), l.intact) << l.line;

    EXPECT_EQ(RadioErrorText(QStringLiteral("{C02}")), QStringLiteral("{C02} - Record corrupted."));
    EXPECT_EQ(RadioErrorText(QStringLiteral("{c02}")), QString()) << "the match is case-sensitive";
}
