// The trunked programming-mode link against the simulated radio: entering
// and leaving programming mode, the waits and their time-outs, this
// program's error replies in both phases, the X32-fatal wait and the replies
// of record and list lines; and the identity procedures of the band item.
#include "TrunkedLinkSupport.h"

#include "common/ProgLink.h"
#include "testing/SimulatedRadio.h"

#include <QTimer>

using namespace ralun;
using radiosim::Config;
using radiosim::Fault;

namespace {

// Drives the link functions against the simulated radio and judges the outcome by g_CommTimeout,
// g_LastError, the messages shown and the commands the radio received. Most tests start with
// StartRadio and Connect; where the entry itself is under test, InitComms opens the port and
// PutIntoProgMode follows with g_CommsPhase at 2. Faults can be changed on a running radio through
// SetConfig. g_CommTimeout is shared by every step and stays set once a wait has failed, so loops
// that go on using one connection clear it before each line they send.
const QString kNotResponding =
    QStringLiteral("Communication port :1 is not responding.\nCheck communication port and cable connections.");

// The keys are the item numbers that the "r" lines name in hex: "r05" reads the forty bytes of
// 0x11, "r40" the text "H5".
std::map<int, QByteArray> trunkedItems()
{
    std::map<int, QByteArray> items;
    // The zero bytes need the count-and-fill constructor, since a plain literal would end at its
    // first zero. The item is 10 + 4 + 12 = 26 bytes long.
    items[0] = QByteArray("KV47350205") + QByteArray("0303") + QByteArray(12, '\0');
    items[0x40] = QByteArray("H5");
    items[0x05] = QByteArray(40, '\x11');
    items[0x3C] = QByteArray::fromHex("07");
    return items;
}

// The fault strikes when the radio receives the given command. An occurrence of 1 limits it to the
// first one, so a second "^" is answered normally. Silence and Garbage are given an empty code, as
// only ErrorReply has one to send.
Config withFault(Fault::Kind kind, const char* code, const char* command, int occurrence = 0)
{
    Config c;
    c.model = QStringLiteral("KV4735");
    c.faults.push_back({kind, QString::fromLatin1(code), QString::fromLatin1(command), occurrence});
    return c;
}

class TrunkedLink : public raluntest::TrunkedLinkTest {};

} // namespace

TEST_F(TrunkedLink, EntersAndLeavesProgrammingMode)
{
    StartRadio({}, trunkedItems());
    Connect();
    EXPECT_FALSE(g_CommTimeout);
    EXPECT_TRUE(g_ReportCommErrors);
    EXPECT_TRUE(g_LastError.isEmpty());
    EXPECT_TRUE(sim->InProgrammingMode());
    EXPECT_EQ(Received(2), (QStringList{"^", "#"}));
    ExitProgMode();
    // The caret both opens and ends programming mode; on the way out no "#" follows it.
    EXPECT_EQ(kvtest::LastOf(Received(3)), QStringLiteral("^"));
    EXPECT_TRUE(MSComm1().PortOpen()) << "leaving programming mode does not close the port";
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(TrunkedLink, SilentRadioGetsTwoTriesAndOneMessage)
{
    // Two whole time-outs pass in this test, so the shorter scale keeps it quick.
    plat::SetTimeScale(0.25);
    Config c;
    c.silent = true;
    StartRadio(c, trunkedItems());
    InitComms();
    // Opening the port succeeds even with a silent radio; the silence is noticed only when
    // PutIntoProgMode waits for an answer.
    ASSERT_FALSE(g_CommTimeout);
    g_CommsPhase = 2;
    PutIntoProgMode();
    EXPECT_TRUE(g_CommTimeout);
    EXPECT_EQ(g_LastError, QStringLiteral("Radio not Responding"));
    // Two tries time out but only the second may speak, and its text names the port, while
    // g_LastError keeps the short form.
    EXPECT_EQ(shownTexts(), QStringList{kNotResponding});
    // Must be an ASSERT, because the next lines index the first entry.
    ASSERT_EQ(sink().shown.size(), 1u);
    EXPECT_EQ(sink().shown[0].title, QStringLiteral("Communication error."));
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
    EXPECT_EQ(Received(2), (QStringList{"^", "^"})) << "no \"#\" after the second time-out";
    EXPECT_FALSE(timCommError().Active());
}

TEST_F(TrunkedLink, LateFirstAnswerGetsASecondCaretQuietly)
{
    plat::SetTimeScale(0.25);
    // Only the first "^" goes unanswered, so the second try succeeds and the entry carries on to
    // "#".
    StartRadio(withFault(Fault::Silence, "", "^", 1), trunkedItems());
    Connect();
    EXPECT_FALSE(g_CommTimeout);
    EXPECT_TRUE(shownTexts().isEmpty()) << "the first, quiet try shows nothing";
    EXPECT_EQ(Received(3), (QStringList{"^", "^", "#"}));
}

TEST_F(TrunkedLink, PortThatDoesNotOpenStopsTheLink)
{
    // Every port number now leads to a device that does not exist, so the failure comes from
    // opening the port and no radio is started.
    plat::SetPortResolver([](int) { return QStringLiteral("/dev/kv-no-such-port"); });
    InitComms();
    EXPECT_TRUE(g_CommTimeout);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains(QStringLiteral("InitComms Func")) ||
                shownTexts()[0].contains(QStringLiteral("does not exist")))
        << shownTexts()[0].toStdString();
}

TEST_F(TrunkedLink, ErrorRepliesToTheEntryAreKeptUnshown)
{
    for (const char* code : {"X31", "X32", "X33"}) {
        sink().Reset();
        // Each code gets a radio and an entry of its own, so flags and errors left by the previous
        // pass must go first.
        raluntest::ResetLinkState();
        StartRadio(withFault(Fault::ErrorReply, code, "#"), trunkedItems());
        InitComms();
        g_CommsPhase = 2;
        PutIntoProgMode();
        // An error reply is still an answer: the entry counts as done, the radio is in programming
        // mode, and the code survives only in g_LastError.
        EXPECT_FALSE(g_CommTimeout) << code;
        EXPECT_EQ(g_LastError, QStringLiteral("{%1}").arg(QLatin1String(code)));
        EXPECT_TRUE(shownTexts().isEmpty()) << code;
        EXPECT_TRUE(sim->InProgrammingMode()) << code;
        sim->Stop();
    }
}

TEST_F(TrunkedLink, EveryErrorReplyInProgrammingModeIsShownAndStops)
{
    const struct {
        const char* code;
        const char* message;
    } cases[] = {
        {"C01", "{C01} Command Not Recognized."},
        {"C02", "{C02} Record Corrupted."},
        {"C03", "{C03} Record Not Accepted."},
        {"C04", "{C04} Item Not Recognized."},
        {"C05", "{C05} Record Size Error."},
        {"C06", "{C06} Item Size Overflow."},
        {"C07", "{C07} Read Only Item Error."},
        {"C08", "{C08} Record Too Long."},
        {"C09", "{C09} Dynamic Database Full."},
        {"C10", "{C10} Database Write Error."},
        {"X31", "{X31} Model Configuration Error."},
        {"X32", "{X32} Database is Corrupted."},
        {"X33", "Invalid Radio ESN and Checksum"},
        // A code the table lacks is shown as the radio sent it.
        {"C99", "{C99}"},
    };
    StartRadio({}, trunkedItems());
    Connect();
    for (const auto& c : cases) {
        // Once programming mode is reached the flag makes no difference: each code stops the run
        // with either value.
        for (const bool x32Fatal : {false, true}) {
            sink().Reset();
            Config config;
            config.faults = {{Fault::ErrorReply, QString::fromLatin1(c.code), "w", 0}};
            sim->SetConfig(config);
            // The previous pass left this true, and a wait that starts with it set returns at once
            // without reading the reply.
            g_CommTimeout = false;
            // The last byte makes the line's bytes sum to zero modulo 256: 05 + 00 + 01 + 05 = 0B,
            // and 0B + F5 = 100 hex.
            MSComm1().Output(QStringLiteral("w05000105F5\r"));
            // The wait returns true because a reply did arrive. A caller must look at
            // g_CommTimeout as well to learn that the run has stopped.
            EXPECT_TRUE(WaitForChar(QStringLiteral(">"), x32Fatal)) << c.code;
            EXPECT_TRUE(g_CommTimeout) << c.code << " stops the run";
            EXPECT_EQ(g_LastError, QStringLiteral("{%1}").arg(QLatin1String(c.code)));
            EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.message)}) << c.code;
            ASSERT_EQ(sink().shown.size(), 1u);
            EXPECT_EQ(sink().shown[0].title, QStringLiteral("Radio Reported Error"));
            EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
        }
    }
    EXPECT_FALSE(timCommError().Active());
}

TEST_F(TrunkedLink, X32FatalWaitStopsAlsoWhileEntering)
{
    const struct {
        const char* code;
        bool x32Fatal;
        bool stops;
    } cases[] = {
        {"X32", true, true},
        {"X32", false, false},
        {"X31", true, false},
    };
    StartRadio({}, trunkedItems());
    Connect();
    // Connect has finished the entry, so the phase is set back to 2 to have replies handled as
    // they are while entering: stored, not shown.
    g_CommsPhase = 2;
    for (const auto& c : cases) {
        Config config;
        config.faults = {{Fault::ErrorReply, QString::fromLatin1(c.code), "w", 0}};
        sim->SetConfig(config);
        g_CommTimeout = false;
        MSComm1().Output(QStringLiteral("w05000105F5\r"));
        EXPECT_TRUE(WaitForChar(QStringLiteral(">"), c.x32Fatal));
        // Only X32 together with the fatal flag stops here. X31 with the flag, or X32 without it,
        // leaves the run going.
        EXPECT_EQ(g_CommTimeout, c.stops) << c.code << " fatal " << c.x32Fatal;
        EXPECT_EQ(g_LastError, QStringLiteral("{%1}").arg(QLatin1String(c.code)));
    }
    EXPECT_TRUE(shownTexts().isEmpty()) << "nothing is shown while entering";
}

TEST_F(TrunkedLink, RunawayRadioEndsTheWaitAfterTenThousandChanges)
{
    // The ten thousand changes end the wait, well before its full time-out.
    plat::SetTimeScale(1.0);
    StartRadio(withFault(Fault::Garbage, "", "w"), trunkedItems());
    Connect();
    MSComm1().Output(QStringLiteral("w05000105F5\r"));
    // Unlike an error reply, endless garbage never satisfies the wait, so the result is false as
    // well as the flag being set.
    EXPECT_FALSE(WaitForChar(QStringLiteral(">"), false));
    EXPECT_TRUE(g_CommTimeout);
    EXPECT_EQ(shownTexts(), QStringList{"Radio not Responding"});
    EXPECT_FALSE(timCommError().Active());
}

// Every wait of the link gives the radio 4000 ms, whatever scale the other
// tests run their waits at.
TEST_F(TrunkedLink, TheTimeOutOfAWaitIsFourSecondsAtFullScale)
{
    // Set explicitly, since the interval checked below depends on the scale in force.
    plat::SetTimeScale(1.0);
    EXPECT_EQ(timCommError().Milliseconds(), 4000);
    StartCommTimer();
    EXPECT_TRUE(timCommError().Active());
    EXPECT_EQ(timCommError().Timer().interval(), 4000);
    StopCommTimer();
    EXPECT_FALSE(timCommError().Active());
}

TEST_F(TrunkedLink, WaitThatStartsStoppedReturnsAtOnce)
{
    StartRadio({}, trunkedItems());
    Connect();
    // Stands for an earlier failure. Later waits and reads must give up without a second message,
    // so one fault is reported once.
    g_CommTimeout = true;
    EXPECT_FALSE(WaitForChar(QStringLiteral(">"), false));
    EXPECT_TRUE(GetCharFromComms().isEmpty());
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(TrunkedLink, RepliesOfRecordAndListLines)
{
    StartRadio({}, trunkedItems());
    Connect();
    MSComm1().Output(QStringLiteral("r05\r"));
    // Data comes back as two upper-case hex digits per byte, so forty bytes of 0x11 read as eighty
    // characters.
    EXPECT_EQ(ReadRadioReply(QString()), QString(QByteArray(40, '\x11').toHex().toUpper()));
    MSComm1().Output(QStringLiteral("r40\r"));
    // "H" is 0x48 and "5" is 0x35.
    EXPECT_EQ(ReadRadioReply(QString()), QStringLiteral("4835"));
    MSComm1().Output(QStringLiteral("l\r"));
    const QString list = ReadRadioReply(QStringLiteral("List"));
    // The list gives item numbers as two hex digits in ascending order, so items 00 and 05 open it
    // as "0005".
    EXPECT_TRUE(list.startsWith(QStringLiteral("0005"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("3C")));
    EXPECT_FALSE(g_CommTimeout);
    EXPECT_TRUE(shownTexts().isEmpty());

    // A record line with a wrong checksum: the radio's own complaint.
    Config c;
    c.badChecksumItem = 0x05;
    sim->SetConfig(c);
    MSComm1().Output(QStringLiteral("r05\r"));
    // A rejected record reads as an empty string; g_CommTimeout is what marks it as a failure.
    EXPECT_TRUE(ReadRadioReply(QString()).isEmpty());
    EXPECT_TRUE(g_CommTimeout);
    EXPECT_EQ(g_LastError, QStringLiteral("{C02}"));
    EXPECT_EQ(shownTexts(), QStringList{"{C02} Record Corrupted."});
}

TEST_F(TrunkedLink, ProductCodeByteOfBandAndCompliance)
{
    // The compliance character fills the high four bits and the band the low four. Band 9 with "L"
    // gives 14 * 16 + 11 = 235, and band 6 with "0" gives 4 * 16 + 8 = 72, so the band index is
    // not always stored as it is. "A" and "1" share a high half of zero, so the byte cannot tell
    // them apart.
    const struct {
        int16_t band;
        const char* compliance;
        int16_t byte;
    } cases[] = {
        {6, "0", 72}, {2, "A", 2}, {2, "1", 2}, {9, "L", 14 * 16 + 11}, {4, "Z", 13 * 16 + 4}, {0, "A", 0},
    };
    for (const auto& c : cases) {
        g_BandIndex = c.band;
        g_ComplianceCode = QString::fromLatin1(c.compliance);
        EXPECT_EQ(SetByteFromBandAndComplianceCode(), c.byte) << c.band << c.compliance;
    }
    EXPECT_TRUE(GetFreqBandDescription(0).isEmpty());
    EXPECT_TRUE(GetFreqBandDescription(10).isEmpty());
    EXPECT_EQ(GetFreqBandDescription(6), QStringLiteral("H5 (400-470 MHz)"));
    EXPECT_EQ(GetFreqBandCode(9), QStringLiteral("L3"));
    EXPECT_EQ(GetFreqBandIndex(QStringLiteral("K6")), 8);
    // 99 is the answer for a code not in the table; ProcessFreqBandInfo hands out the same value
    // for "Z9".
    EXPECT_EQ(GetFreqBandIndex(QStringLiteral("Z9")), 99);
    // After the item number 05 comes the length: 0000 means no data and leaves only the checksum
    // FB, while 0001 is followed by the one byte 11.
    EXPECT_TRUE(CheckIsItemEmpty(QStringLiteral("050000FB")));
    EXPECT_FALSE(CheckIsItemEmpty(QStringLiteral("05000111E9")));
    EXPECT_EQ(ReturnRadioTypeString(2), QStringLiteral("Trunked"));
    EXPECT_EQ(ReturnRadioTypeString(1), QStringLiteral("Conventional"));
    EXPECT_TRUE(ReturnRadioTypeString(3).isEmpty());
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(TrunkedLink, BandItemInBothLayouts)
{
    // In the character layout 4B36 spells "K6", which replaces only the band part: KVCH52x20
    // becomes KVCK62x20. In the packed layout EB32 splits into the byte EB, band 9 ("L3") with
    // compliance "L", and the character "2" for the bandwidth, giving KVCL32x2L.
    const struct {
        const char* version;
        const char* data;
        const char* productCode;
        int16_t bandIndex;
        const char* message; // nullptr: none
    } cases[] = {
        // The two band-code characters.
        {"0205", "4835", "KVCH52x20", 6, nullptr},
        {"0200", "4B36", "KVCK62x20", 8, nullptr},
        {"0205", "5A39", "KVCZ92x20", 99, nullptr},
        // The packed byte (band and compliance) and the bandwidth character.
        {"0211", "4831", "KVCH51x20", 6, nullptr},
        {"0050", "0232", "KVCB12x2A", 2, nullptr},
        {"0211", "EB32", "KVCL32x2L", 9, nullptr},
        {"0211", "4833", "KVCH52x20", 6, "Invalid bandwidth read from radio, set to Universal Band"},
    };
    for (const auto& c : cases) {
        sink().Reset();
        // The code is updated in place and keeps what the item does not carry, so each case needs
        // a fresh one.
        QString productCode = QStringLiteral("KVCH52x20");
        int16_t bandIndex = 0;
        // An unknown band and an invalid bandwidth still return true; they show up only as index
        // 99 or as the message.
        EXPECT_TRUE(ProcessFreqBandInfo(QString::fromLatin1(c.data), productCode, bandIndex, QString::fromLatin1(c.version)));
        EXPECT_EQ(productCode, QString::fromLatin1(c.productCode)) << c.version << " " << c.data;
        EXPECT_EQ(bandIndex, c.bandIndex) << c.version << " " << c.data;
        EXPECT_EQ(shownTexts(), c.message ? QStringList{c.message} : QStringList{}) << c.data;
        if (c.message) {
            EXPECT_EQ(sink().shown[0].type, plat::DialogType::Information);
        }
    }
    // Without a version of its own, the version in force chooses.
    g_FileFormatVersion = QStringLiteral("0211");
    QString productCode = QStringLiteral("KVCH52x20");
    int16_t bandIndex = 0;
    // The data tells the layouts apart: packed, 4831 is band H5 with bandwidth "1", whereas read
    // as two characters it would spell "H1".
    EXPECT_TRUE(ProcessFreqBandInfo(QStringLiteral("4831"), productCode, bandIndex));
    EXPECT_EQ(productCode, QStringLiteral("KVCH51x20"));
}
