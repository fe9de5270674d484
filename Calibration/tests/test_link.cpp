// The calibration link against the simulated calibration radio: the test
// set-up and shut-down sequences, the mode entries, the test-command
// readers, the identification, the database check and the failure paths.
#include "CalLinkSupport.h"

#include "data/DataFunc.h"

using namespace vesko;
using radiosim::Config;
using radiosim::Fault;

namespace veskotest {
namespace {

// The link keeps its state in globals such as g_CommTimeout and g_LastError. Tests that start the
// radio several times therefore close the port, stop the simulator and reset the flags they depend
// on between cases.
class CalLink : public CalLinkTest {};

TEST_F(CalLink, SetUpAndShutDownSequences)
{
    StartRadio();
    ASSERT_TRUE(PrepareRadioForTest()) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(MSComm1().PortOpen());
    // The empty line comes first and asks whether the radio is in test mode already. "^" and "%"
    // then enter that mode, and the numbered commands follow, ending with the database check 163.
    EXPECT_EQ(Received(9), (QStringList{"", "^", "%", "32", "74", "20", "51", "53", "163"}));
    // The pause of half a second (scaled) after the first acknowledgement only.
    EXPECT_GE(ReceivedAt("74") - ReceivedAt("32"), plat::ScaledMs(500) - 2);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();

    // Clearing the record makes the next Received(4) count from the shut-down, not from the nine
    // entries of the set-up.
    sim->ClearCommands();
    ShutDownCalibrationTest();
    EXPECT_EQ(Received(4), (QStringList{"97 255", "32", "20", "23"}));
    EXPECT_FALSE(MSComm1().PortOpen());
    EXPECT_EQ(statuses, (QStringList{"Shutting Down Calibration Test - Please Wait", ""}));
    // With the port closed the shut-down sends nothing.
    sim->ClearCommands();
    EXPECT_FALSE(SendShutDownCommands());
    ShutDownCalibrationTest();
    EXPECT_TRUE(Received().isEmpty());
    // An orderly shut-down does not load the default page; that belongs to the failure paths,
    // where the count becomes 1.
    EXPECT_EQ(DefaultForms(), 0);
}

TEST_F(CalLink, TheTreeWindowsUnloadLeavesTheRadiosMode)
{
    StartRadio();
    // With the port closed it is opened for the "^" and closed again; an
    // open port is used as it is and closed.
    for (bool open : {false, true}) {
        SCOPED_TRACE(open);
        // Unload takes the main form away, so the second pass needs windows opened afresh.
        windows.Close();
        windows.Open();
        sim->ClearCommands();
        if (open) {
            ASSERT_TRUE(InitComms(true));
        }
        ASSERT_TRUE(windows.tree);
        windows.tree->Unload();
        EXPECT_EQ(Received(1), QStringList{"^"});
        EXPECT_FALSE(MSComm1().PortOpen());
        EXPECT_EQ(LoadedMainForm(), nullptr);
    }
    // Without a radio the unload goes on silently.
    sim->Stop();
    g_CommPort = 7;
    windows.Close();
    windows.Open();
    // Reset after the windows are open again, so that the check below covers the messages of the
    // unload alone.
    sink().Reset();
    windows.tree->Unload();
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(CalLink, APortThatDoesNotOpenGivesOneMessage)
{
    g_CommPort = 7; // no device behind it
    sink().Reset();
    EXPECT_FALSE(PrepareRadioForTest());
    EXPECT_EQ(shownTexts(), QStringList{"A communication port has been selected that does not exist on the PC, "
                                        "please select another port."});
    // The flag stands for a link that cannot be used, not just for a late reply: here it is set
    // although no port was opened and nothing was sent.
    EXPECT_TRUE(g_CommTimeout);
    EXPECT_FALSE(MSComm1().PortOpen());
}

TEST_F(CalLink, ARadioInTestModeSkipsTheEntry)
{
    // A radio already in test mode answers the empty line either with its prompt or with "{C01}".
    // Both answers must be taken as a sign that the mode is active.
    struct Case {
        const char* name;
        bool promptOnEmptyLine;
    };
    for (const Case c : {Case{"prompt", true}, Case{"{C01} without a prompt", false}}) {
        SCOPED_TRACE(c.name);
        Config config;
        config.startInTestMode = true;
        config.promptOnEmptyLine = c.promptOnEmptyLine;
        StartRadio(config);
        EXPECT_TRUE(PrepareRadioForTest());
        // These are the nine entries of the full set-up without "^" and "%", which leaves seven.
        EXPECT_EQ(Received(7), (QStringList{"", "32", "74", "20", "51", "53", "163"}));
        CloseCommPort();
        sim->Stop();
    }
}

TEST_F(CalLink, ModeEntries)
{
    // A late "v": the first wait gives up silently, the second "^" is answered.
    Config late;
    // The last field limits the fault to one occurrence: the first "^" is swallowed and the second
    // gets through, so the radio receives "^", "^", "%".
    late.faults = {{Fault::Silence, "", "^", 1}};
    StartRadio(late);
    ASSERT_TRUE(InitComms(true));
    EXPECT_TRUE(PutIntoTestMode());
    EXPECT_EQ(Received(3), (QStringList{"^", "^", "%"}));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    // The silent first wait must not leave error reporting switched off for the commands that
    // follow.
    EXPECT_TRUE(g_ReportCommErrors);
    CloseCommPort();
    sim->Stop();

    // An error reply to "%" is no entry into test mode.
    Config refused;
    refused.faults = {{Fault::ErrorReply, "X33", "%", 0}};
    StartRadio(refused);
    // Error replies are shown in mode 1 and not in 0 or 2, so without this line the message
    // expected below would not appear.
    g_CommsPhase = 1;
    ASSERT_TRUE(InitComms(true));
    EXPECT_FALSE(PutIntoTestMode());
    EXPECT_EQ(g_LastError, QString("{X33}"));
    EXPECT_EQ(shownTexts(), QStringList{"Invalid Radio ESN and Checksum"});
    EXPECT_EQ(sink().shown.back().title, QString("Radio reported error"));
    CloseCommPort();
    sim->Stop();
    sink().Reset();

    // Programming mode: "{X32}" to "#" is kept for the run, shown never.
    Config x32;
    x32.faults = {{Fault::ErrorReply, "X32", "#", 0}};
    StartRadio(x32);
    ASSERT_TRUE(InitComms(true));
    // The outcome is read from the globals and the simulator. "{X32}" stays in g_LastError, yet it
    // counts neither as a time-out nor as a refusal: the radio does reach programming mode.
    PutIntoProgMode();
    EXPECT_FALSE(g_CommTimeout);
    EXPECT_EQ(g_LastError, QString("{X32}"));
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_TRUE(sim->InProgrammingMode());
}

TEST_F(CalLink, ErrorRepliesShownOnlyInErrorMode1)
{
    // Mode 1 comes last, after two passes that must stay silent with the same error text. The
    // reset in each pass keeps the expected count at one message or none.
    for (const int mode : {0, 2, 1}) {
        SCOPED_TRACE(mode);
        sink().Reset();
        g_CommsPhase = mode;
        g_LastError = QStringLiteral("{C04}");
        ProcessErrorMessage();
        EXPECT_EQ(shownTexts(), mode == 1 ? QStringList{"Item not recognized"} : QStringList{});
    }
    // This reply has no text of its own, which fits its being kept without a message in the
    // programming mode entry.
    EXPECT_EQ(RadioErrorText("{X32}"), QString());
    EXPECT_EQ(RadioErrorText("{Break}"), QString("The comms link has been broken"));
}

TEST_F(CalLink, PolledReplies)
{
    struct Case {
        const char* name;
        Fault fault;
        const char* reply; // the radio's reply text to 160
        const char* expected;
    };
    // The fault of the first case is tied to the command "none", which is not sent, so the reply
    // arrives undisturbed. A stray prompt or a CR must not change the value, while silence, a
    // missing prompt and a flood end in "ERROR".
    const Case cases[] = {
        {"plain", {Fault::Silence, "", "none", 0}, "0104", "0104"},
        {"stray prompt first", {Fault::StrayPrompt, "", "160", 0}, "1234", "1234"},
        {"CR inside", {Fault::CrInside, "", "160", 0}, "1234", "1234"},
        {"silence", {Fault::Silence, "", "160", 0}, "0104", "ERROR"},
        {"no prompt", {Fault::NoPrompt, "", "160", 0}, "0104", "ERROR"},
        {"flood", {Fault::Flood, "", "160", 0}, "0104", "ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config config;
        config.startInTestMode = true;
        config.faults = {c.fault};
        config.testReplies = {{160, c.reply}};
        StartRadio(config);
        // A case that ended in a failure may leave the flag set, and a wait that finds it set can
        // fail before reading anything.
        g_CommTimeout = false;
        ASSERT_TRUE(InitComms(true));
        ASSERT_TRUE(SendString("160"));
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(GetPolledData(), QString(c.expected));
        // The deadline is scaled, but the extra 1000 ms is not: it leaves room for a slow machine
        // even when the scaled wait is very short.
        EXPECT_LT(t.elapsed(), plat::ScaledMs(4000) + 1000); // every wait ends at its deadline
        CloseCommPort();
        sim->Stop();
    }
    // A port closed before the call.
    EXPECT_EQ(GetPolledData(), QString());
    // The leading prompt is skipped, the CR dropped and the closing prompt cut off, so "-1234\r-"
    // becomes "1234".
    EXPECT_EQ(PolledReplyFromText("-1234\r-"), QString("1234"));
}

TEST_F(CalLink, MissingPromptSetsTheFlagAndKeepsThePortOpen)
{
    Config config;
    config.startInTestMode = true;
    config.faults = {{Fault::Silence, "", "32", 0}};
    StartRadio(config);
    ASSERT_TRUE(InitComms(true));
    SendString("32");
    EXPECT_FALSE(WaitForTestCommandPrompt());
    EXPECT_TRUE(g_CommTimeout);
    // The wait reports the failure but leaves closing the port to its caller.
    EXPECT_TRUE(MSComm1().PortOpen());
    EXPECT_EQ(shownTexts(), QStringList{"Communication error.\r\nPlease check connections."});
    // With the flag still set the next wait fails at once, without reading.
    sink().Reset();
    SendString("74");
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(WaitForTestCommandPrompt());
    // A real wait would run to its deadline, so finishing earlier shows that the flag was tested
    // first. The message is given again all the same.
    EXPECT_LT(t.elapsed(), plat::ScaledMs(4000));
    EXPECT_EQ(shownTexts(), QStringList{"Communication error.\r\nPlease check connections."});
}

TEST_F(CalLink, Identification)
{
    openDatabase();
    Config config;
    config.startInTestMode = true;
    StartRadio(config);
    ASSERT_TRUE(InitComms(true));
    // The "xx" is filled in by the identification: with tier 5 and a conventional radio
    // "KVCH52xx0" becomes "KVCH52510", while the band "H5" in fourth and fifth place stays as the
    // radio reports it.
    g_ProductCode = QStringLiteral("KVCH52xx0");
    g_ProductType = 1;
    g_RadioTier = 5;
    ASSERT_TRUE(ProcessTestCommand130());
    EXPECT_EQ(Received(6), (QStringList{"160", "130", "133", "131", "161", "96"}));
    EXPECT_EQ(g_ProgDatabaseVersion, QString("0104"));
    EXPECT_EQ(g_BandCode, QString("H5"));
    EXPECT_EQ(g_Bandwidth, 2);
    EXPECT_EQ(g_HardwareVersion, QString("0303"));
    EXPECT_EQ(g_RadioSerialNumber, QString("4278190080")); // FF000000, unsigned
    EXPECT_EQ(g_CalDatabaseVersion, QString("0104"));
    EXPECT_EQ(g_FirmwareVersion, QString("0300"));
    EXPECT_EQ(g_ProductCode, QString("KVCH52510")); // tier 5, conventional
    EXPECT_EQ(GetStaticData("txtRadioModel"), g_ProductCode);
    CloseCommPort();
    sim->Stop();

    // "{C01}" to 161 gives 0104; "ERROR" to 130 changes nothing further.
    config.testReplies = {{161, "{C01}"}, {133, "{C01}"}};
    StartRadio(config);
    ASSERT_TRUE(InitComms(true));
    // A value unlike the expected one is planted, so that "0104" below cannot be left over from
    // the first identification.
    g_CalDatabaseVersion = QStringLiteral("0102");
    ASSERT_TRUE(ProcessTestCommand130());
    EXPECT_EQ(g_CalDatabaseVersion, QString("0104"));
    EXPECT_EQ(g_HardwareVersion, QString("0000"));
    CloseCommPort();
    sim->Stop();

    // The assignment replaces the whole list, so 161 and 133 get their normal replies again and
    // 130 alone fails.
    config.testReplies = {{130, "ERROR"}};
    StartRadio(config);
    ASSERT_TRUE(InitComms(true));
    g_HardwareVersion = QStringLiteral("hw");
    g_RadioSerialNumber = QStringLiteral("sn");
    g_FirmwareVersion = QStringLiteral("fw");
    EXPECT_FALSE(ProcessTestCommand130());
    // The identification stops at the failed 130: the four commands after it are not sent.
    EXPECT_EQ(Received(2), (QStringList{"160", "130"}));
    EXPECT_EQ(g_HardwareVersion, QString("hw"));
    EXPECT_EQ(g_RadioSerialNumber, QString("sn"));
    EXPECT_EQ(g_FirmwareVersion, QString("fw"));
}

TEST_F(CalLink, AFailedIdentificationLeavesTheIdentityAsItWas)
{
    // "ERROR" (as GetPolledData gives a time-out), no reply at all, or an
    // error reply of the radio in place of its value ("{C01}", the command
    // unknown, only where the command's value may be missing: 160, 133 and
    // 161) to a command of the identification.
    openDatabase();
    // With silent set, the radio gives no answer and reply is not sent. It then keeps its default
    // "ERROR", which also keeps such a case out of the message check at the end of the loop.
    struct Case {
        int command;
        bool silent;
        const char* reply = "ERROR";
    };
    const Case cases[] = {{160, false},
                          {160, true},
                          {131, false},
                          {161, false},
                          {161, true},
                          {96, false},
                          {96, true},
                          {130, false, "{C01}"},
                          {160, false, "{C02}"},
                          {133, false, "{C03}"},
                          {131, false, "{C01}"},
                          {161, false, "{C02}"},
                          {96, false, "{C04}"},
                          {130, false, "{X31}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + (c.silent ? " silent" : " ") + c.reply);
        Config config;
        config.startInTestMode = true;
        if (c.silent)
            config.faults = {Fault{Fault::Silence, "", QString::number(c.command), 0}};
        else
            config.testReplies = {{c.command, QString::fromLatin1(c.reply)}};
        StartRadio(config, CalibrationFileItems("KV4720"));
        ASSERT_TRUE(InitComms(true));
        // The old identity differs from what the simulator reports, for example "0101" against
        // "0104" and band "B1" against "H5". A value stored too early would therefore show in the
        // comparison.
        g_ProductCode = QStringLiteral("KVCB12510");
        g_ProgDatabaseVersion = QStringLiteral("0101");
        g_BandCode = QStringLiteral("B1");
        g_BandIndex = 2;
        g_HardwareVersion = QStringLiteral("0404");
        g_RadioSerialNumber = QStringLiteral("1000001");
        g_CalDatabaseVersion = QStringLiteral("0103");
        g_FirmwareVersion = QStringLiteral("0200");
        g_ProductType = 1;
        g_RadioTier = 5;
        SetStaticData(QStringLiteral("txtRadioModel"), g_ProductCode);
        EXPECT_FALSE(ProcessTestCommand130());
        // The cases for 96 are the strictest: it is the last of the six commands, so the five
        // replies before it were good and must still not have been stored. The values have to be
        // held back until the whole identification has succeeded.
        EXPECT_EQ((QStringList{g_ProductCode, g_ProgDatabaseVersion, g_BandCode, QString::number(g_BandIndex),
                               g_HardwareVersion, g_RadioSerialNumber, g_CalDatabaseVersion, g_FirmwareVersion,
                               GetStaticData(QStringLiteral("txtRadioModel"))}),
                  (QStringList{"KVCB12510", "0101", "B1", "2", "0404", "1000001", "0103", "0200", "KVCB12510"}));
        // An error reply in braces is quoted to the user together with its command: "{C02}" to 160
        // gives "it answered '{C02}' to the test command 160".
        if (c.reply[0] == '{') {
            EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("The radio could not be identified: it answered '%1' "
                                                               "to the test command %2.")
                                                    .arg(QString::fromLatin1(c.reply))
                                                    .arg(c.command)});
        }
        sink().Reset();
        CloseCommPort();
        g_CommTimeout = false;
        sim->Stop();
    }
}

TEST_F(CalLink, InvalidDatabaseGetsTheShutDown)
{
    Config config;
    config.testReplies = {{163, "0"}};
    StartRadio(config);
    ASSERT_FALSE(MenusEnabled()); // the start's busy state
    EXPECT_FALSE(PrepareRadioForTest());
    EXPECT_EQ(shownTexts(), QStringList{"The Radio's Database is not in a valid state to be calibrated.\r\n\r\n"
                                        "      Please program in a valid Calibration Database."});
    // Positions 0 to 7 hold the empty line, "^", "%", 32, 74, 20, 51 and 53. Skipping these eight
    // leaves the check 163 and the four shut-down commands, 13 in all.
    EXPECT_EQ(Received(13).mid(8), (QStringList{"163", "97 255", "32", "20", "23"}));
    EXPECT_FALSE(MSComm1().PortOpen());
    // The flag is set although the radio answered, so the refused radio is treated like a failed
    // link from here on.
    EXPECT_TRUE(g_CommTimeout);
    // The status text of a requested shut-down does not appear here, although the same four
    // commands are sent.
    EXPECT_EQ(statuses, QStringList{"Invalid Database"});
    EXPECT_EQ(DefaultForms(), 1);
    EXPECT_EQ(g_CurrentPage, Page::Specification);
    EXPECT_TRUE(MenusEnabled());
}

TEST_F(CalLink, FailuresTakeTheCommunicationErrorPath)
{
    struct Case {
        const char* name;
        Config config;
    };
    // The three configurations break the link at different stages: before any answer, at a command
    // after test mode was entered, and at the final database check.
    Config silent;
    silent.silent = true;
    Config lostAfterEntry;
    lostAfterEntry.faults = {{Fault::Silence, "", "74", 0}};
    Config checkSilent;
    checkSilent.faults = {{Fault::Silence, "", "163", 0}};
    const Case cases[] = {{"no radio", silent}, {"link lost after entering", lostAfterEntry}, {"check unanswered", checkSilent}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        statuses.clear();
        defaultPage->loads = 0;
        g_CommTimeout = false;
        StartRadio(c.config);
        EXPECT_FALSE(PrepareRadioForTest());
        EXPECT_TRUE(g_CommTimeout);
        EXPECT_TRUE(statuses.contains("Communication error.")) << statuses.join('|').toStdString();
        EXPECT_FALSE(statuses.contains("Invalid Database"));
        EXPECT_EQ(DefaultForms(), 1);
        // An unanswered 163 must not be taken for the reply "0": silence says nothing about the
        // state of the database.
        EXPECT_FALSE(shownTexts().contains("The Radio's Database is not in a valid state to be calibrated.\r\n\r\n"
                                           "      Please program in a valid Calibration Database."));
        // A failed link is not talked to again.
        sim->ClearCommands();
        // g_CommTimeout is still set from the failed preparation, and the shut-down has to respect
        // it. Clearing the flag before this call would defeat the check.
        ShutDownCalibrationTest();
        EXPECT_TRUE(Received().isEmpty());
        CloseCommPort();
        sim->Stop();
        sink().Reset();
    }
    // While the program closes nothing is done.
    g_ShuttingDown = true;
    defaultPage->loads = 0;
    HandleCommsError(true);
    EXPECT_EQ(DefaultForms(), 0);
}

TEST_F(CalLink, WaitForCharOutcomes)
{
    // A stream of other characters at the line's speed ends the wait
    // through the change count, before the timer would.
    Config config;
    config.baud = 9600;
    config.faults = {{Fault::Garbage, "", "^", 0}};
    StartRadio(config);
    ASSERT_TRUE(InitComms(true));
    // The wait's timer must run at full length here. With a shortened one the wait could end by
    // time, and the limit of 3500 ms would no longer show that the change count ended it.
    plat::SetTimeScale(1.0);
    // The failed wait gives its message when reporting is on; a wait that is meant to stay silent
    // has it off.
    g_ReportCommErrors = true;
    MSComm1().Output(QStringLiteral("^"));
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(WaitForChar("v"), CharWait::Failed);
    EXPECT_LT(t.elapsed(), 3500);
    EXPECT_TRUE(g_CommTimeout);
    EXPECT_EQ(shownTexts(), QStringList{"Radio not Responding"});
    CloseCommPort();
    sim->Stop();
    sink().Reset();

    // "v" matches "V"; an error reply never closed ends at the deadline.
    plat::SetTimeScale(0.05);
    g_CommTimeout = false;
    struct Case {
        Fault::Kind reply;
        CharWait expected;
        const char* lastError;
    };
    // Without its closing brace the reply is not recognized as an error reply: the wait ends as
    // Failed, but the fragment "{C01" is still kept in g_LastError. The closed "{C01}" gives the
    // separate outcome ErrorReply.
    for (const Case& k : {Case{Fault::Unclosed, CharWait::Failed, "{C01"}, Case{Fault::ErrorReply, CharWait::ErrorReply, "{C01}"}}) {
        const Fault::Kind reply = k.reply;
        const CharWait expected = k.expected;
        Config c;
        c.faults = {{reply, "C01", "^", 0}};
        StartRadio(c);
        ASSERT_TRUE(InitComms(true));
        g_CommTimeout = false;
        // "^" is written straight to the port, so a single WaitForChar is tested without the
        // second attempt that PutIntoTestMode makes.
        MSComm1().Output(QStringLiteral("^"));
        EXPECT_EQ(WaitForChar("v"), expected);
        EXPECT_EQ(g_LastError, QString(k.lastError));
        CloseCommPort();
        sim->Stop();
    }
}

TEST_F(CalLink, GetItemEndsAtItsDeadline)
{
    Config config;
    // The fault applies to the first "r00" alone, so the later read of another item runs
    // undisturbed.
    config.faults = {{Fault::NoPrompt, "", "r00", 1}};
    StartRadio(config);
    ASSERT_TRUE(InitComms(true));
    PutIntoProgMode();
    ASSERT_FALSE(g_CommTimeout);
    MSComm1().Output(QStringLiteral("r00\r"));
    EXPECT_EQ(GetItem(), QString());
    EXPECT_EQ(shownTexts(), QStringList{"No prompt returned. [GetItem]"});
    MSComm1().Output(QStringLiteral("r47\r"));
    // The digits of the command are hexadecimal: "r47" reads item 0x47. The reply is the item's
    // bytes as upper-case hex, so bytes 0A and FF would read "0AFF". It also shows that one
    // missing prompt does not spoil the next read.
    EXPECT_EQ(GetItem(), QString::fromLatin1(CalibrationFileItems().at(0x47).toHex().toUpper()));
}

TEST_F(CalLink, RawRepliesOfTheConsole)
{
    // The raw reply keeps everything up to and with its prompt, CRs dropped;
    // silence ends at the deadline with the flag set and nothing returned.
    struct Case {
        const char* name;
        Fault fault;
        const char* expected;
        bool timedOut;
    };
    // Unlike GetPolledData, this reader keeps the prompt in its result and gives an empty string
    // for silence, not "ERROR". An error reply of the radio comes back as ordinary text, "{C03}-",
    // with the flag clear.
    const Case cases[] = {
        {"plain", {Fault::Silence, "", "none", 0}, "0104-", false},
        {"CR inside", {Fault::CrInside, "", "160", 0}, "0104-", false},
        {"error reply", {Fault::ErrorReply, "C03", "160", 0}, "{C03}-", false},
        {"silence", {Fault::Silence, "", "160", 0}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config config;
        config.startInTestMode = true;
        config.faults = {c.fault};
        StartRadio(config);
        g_CommTimeout = false;
        ASSERT_TRUE(InitComms(true));
        ASSERT_TRUE(SendString("160"));
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(GetDataFromComm(), QString(c.expected));
        EXPECT_EQ(g_CommTimeout, c.timedOut);
        EXPECT_LT(t.elapsed(), plat::ScaledMs(4000) + 1000);
        CloseCommPort();
        sim->Stop();
    }
}

TEST(CalReplies, SerialNumbersOfTheReply)
{
    struct Case {
        const char* reply;
        const char* serial; // nullptr: not a serial number
    };
    // The first eight characters must be hexadecimal digits of either case, and further ones are
    // left out: "0000123456" is read as 00001234, which is 4660. "+1+1+1+1" has the right length
    // but is refused, as signs and spaces are no digits.
    const Case cases[] = {
        {"FF000000", "4278190080"}, {"00001234", "4660"}, {"0000123456", "4660"}, {"ffffffff", "4294967295"},
        {"1234567", nullptr},       {"+1+1+1+1", nullptr}, {" 1234567", nullptr}, {"0000123G", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // On a refusal the output must stay untouched, which the preset "kept" makes visible.
        QString decimal = QStringLiteral("kept");
        EXPECT_EQ(SerialFromReply(c.reply, decimal), c.serial != nullptr);
        EXPECT_EQ(decimal, QString(c.serial ? c.serial : "kept"));
    }
}

TEST_F(CalLink, IdentificationOfTheOldBandForm)
{
    // The radio type reply of a conventional radio of database 0010 (or a
    // trunked one of 0050) carries the band-and-compliance byte and the
    // bandwidth digit; every other radio the band code.
    struct Case {
        const char* database;
        int productType;
        QString reply;
        const char* band;
        int bandIndex;
        const char* compliance;
        int bandwidth;
    };
    // The bytes 0x12 and 0x92 differ in their top bit alone: both give band index 2, but
    // compliance "B" and "E". The third case has database 0010 with a trunked radio, so its reply
    // is read as the band code "H5" and the compliance code stays as it was.
    const Case cases[] = {
        {"0010", 1, QString("0") + QChar(0x12) + "1", "B1", 2, "B", 1},
        {"0050", 2, QString("0") + QChar(0x92) + "2", "B1", 2, "E", 2},
        {"0010", 2, "0H5", "H5", 6, "kept", 2},
        {"0104", 1, "0G2", "G2", 5, "kept", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.database) + " " + std::to_string(c.productType));
        g_ProductType = c.productType;
        g_RadioTier = 5;
        g_ProductCode = QStringLiteral("KVCH52xx0");
        g_ComplianceCode = QStringLiteral("kept");
        QStringList asked;
        // The replies come from this function, so no radio or port is needed. The commands without
        // a branch of their own, 133, 161 and 96, get "0303".
        const auto ask = [&](const QString& command) {
            asked << command;
            if (command == QLatin1String("160"))
                return QString(c.database);
            if (command == QLatin1String("130"))
                return c.reply;
            if (command == QLatin1String("131"))
                return QStringLiteral("00000010");
            return QStringLiteral("0303");
        };
        ASSERT_TRUE(IdentifyFromReplies(ask));
        // The order matters: the database version from 160 decides how the reply to 130 is read,
        // so it has to be asked for first.
        EXPECT_EQ(asked, (QStringList{"160", "130", "133", "131", "161", "96"}));
        EXPECT_EQ(g_BandCode, QString(c.band));
        EXPECT_EQ(g_BandIndex, c.bandIndex);
        EXPECT_EQ(g_ComplianceCode, QString(c.compliance));
        EXPECT_EQ(g_Bandwidth, c.bandwidth);
        EXPECT_EQ(g_ProductCode.mid(3, 2), QString(c.band));
        // The reply "00000010" is hexadecimal, hence 16.
        EXPECT_EQ(g_RadioSerialNumber, QString("16"));
    }
    // An "ERROR" reply to 131 stops with the identification as it was: the
    // serial number, and the band and product code built before it.
    g_RadioSerialNumber = QStringLiteral("kept");
    g_BandCode = QStringLiteral("B1");
    g_ProductCode = QStringLiteral("KVCB12510");
    // Every command but 131 gets "0H5", so a new band H5 is at hand before the failure. That "B1"
    // and the old product code remain shows that nothing read before 131 was stored.
    EXPECT_FALSE(IdentifyFromReplies(
        [](const QString& command) { return command == QLatin1String("131") ? QStringLiteral("ERROR") : QStringLiteral("0H5"); }));
    EXPECT_EQ(g_RadioSerialNumber, QString("kept"));
    EXPECT_EQ(g_BandCode, QString("B1"));
    EXPECT_EQ(g_ProductCode, QString("KVCB12510"));
}

} // namespace
} // namespace veskotest
