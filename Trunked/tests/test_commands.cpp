// The frame window's commands on the running program (offscreen): the
// radio commands against the simulated trunked radio, the network commands
// with their limits, the toolbars, the mode switch and the download
// component on the session bus.
#include "TrunkedLinkSupport.h"

#include "DialogDriver.h"
#include "ProbePages.h"

#include "common/Application.h"
#include "common/ArrayGridPage.h"
#include "common/PageDispatch.h"
#include "common/QelWarning.h"
#include "common/RecordLines.h"
#include "common/Launch.h"
#include "common/clsItem.h"
#include "common/clsMRU.h"
#include "common/ProgramRun.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "func/PageFunc.h"
#include "func/ConfigurationIdentity.h"
#include "file/RunServices.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/System.h"
#include "shell/DefaultPage.h"
#include "shell/FrameWindow.h"
#include "shell/MainModule.h"
#include "shell/PageTreeWindow.h"
#include "shell/RalunTestAutomation.h"
#include "report/PrintDialog.h"
#include "common/Printer.h"
#include "testing/DownloadManagerStandIn.h"
#include "testing/NumberForms.h"
#include "testing/PageDriver.h"
#include "testing/PrintDialogChecks.h"
#include "testing/ProgramTest.h"
#include "testing/QelDamage.h"
#include "testing/SimulatedRadio.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QStandardItemModel>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <iterator>
#include <map>
#include <ostream>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace ralun;

namespace {

class Commands : public raluntest::TrunkedLinkTest {
protected:
    void SetUp() override
    {
        TrunkedLinkTest::SetUp();
        folder = kvtest::StageProgramFolder(QStringLiteral(RALUN_PROGRAM_DIR), raluntest::kStagedProgramFiles, savedDataHome);
        frame = raluntest::StartStagedProgram();
        ASSERT_NE(frame, nullptr);
        QApplication::processEvents(); // the activation sets the networks up
        ASSERT_TRUE(g_DB != nullptr);
        g_CommPort = 1;
        g_PromptLoseData = false;
        sink().Reset();
    }
    void TearDown() override
    {
        if (frame)
            frame->hide();
        ResetProgram();
        ResetRunServices();
        TrunkedLinkTest::TearDown();
        g_Translator = nullptr;
        g_RadioModel = 19;
        g_FactoryMode = false;
        qputenv("XDG_DATA_HOME", savedDataHome);
    }

    // The trunked radio holding the default data file's network.
    void StartDefaultRadio(radiosim::Config config = {})
    {
        config.trunked = true;
        config.model = "KV4740";
        owned = std::make_unique<radiosim::RadioSim>(config);
        sim = owned.get();
        QString error;
        ASSERT_TRUE(sim->LoadSeed(folder + "/Default.v47t", &error)) << error.toStdString();
        kvtest::StartAsCom1(*sim);
    }

    // The radio programmed with what the program holds, and read back, by
    // the menu's commands; each run must end cleanly. The radio's firmware
    // speaks the record format the program writes (its item 0 carries the
    // firmware version where a data file has the format version).
    void programTheRadio()
    {
        radiosim::Config radio;
        radio.identityBytes = 32;
        radio.firmwareVersion = "0205000000";
        StartDefaultRadio(radio);
        sink().Reset();
        frame->mnuProgramRadio_Click();
        ASSERT_FALSE(g_CommTimeout) << shownTexts().join('\n').toStdString();
        ASSERT_EQ(g_LastAction, "Last Action: Programmed Radio") << shownTexts().join('\n').toStdString();
        settle();
    }
    void readTheRadio()
    {
        sink().Reset();
        frame->mnuReadRadio_Click();
        ASSERT_FALSE(g_CommTimeout) << shownTexts().join('\n').toStdString();
        ASSERT_EQ(g_LastAction, "Last Action: Read Radio") << shownTexts().join('\n').toStdString();
        settle();
    }

    QStringList statusTexts() const
    {
        QStringList out;
        for (int i = 1; i <= 7; ++i)
            if (QLabel* p = frame->StatusPanel(i))
                out << p->text();
        return out;
    }
    bool busy() const { return !frame->tbrRadio->isEnabled() || !frame->mnuRadio->menuAction()->isEnabled(); }
    void dropToOneNetwork()
    {
        while (g_NetworkCount > 1) {
            SwitchToSystem(g_NetworkCount);
            DeleteSystem(g_NetworkCount);
        }
    }
    void addNetworks(int count)
    {
        while (g_NetworkCount < count)
            frame->mnuAddNetwork_Click();
        ASSERT_EQ(g_NetworkCount, count);
    }
    // Opens the page of the window in the frame as the open page.
    static app::PageForm* showPage(const char* window)
    {
        const app::PageInfo* info = app::ProgramPages().PageByWindow(QString::fromLatin1(window));
        app::PageForm* page = info ? app::PageWindow(info->page) : nullptr;
        if (page) {
            app::AppShowForm(page, 0, nullptr);
            g_CurrentPage = info->page;
        }
        return page;
    }
    // Lets a started default-page timer run.
    void settle()
    {
        const int before = DefaultPageTimerRuns();
        plat::WaitUntil([before] { return DefaultPageTimerRuns() > before; }, 2000);
    }

    // A data file of n copies of the default data's network.
    QString networksFile(const QString& dir, int n)
    {
        const QByteArray text = kvtest::ReadFile(folder + "/Default.v47t");
        const QByteArray records = text.mid(text.indexOf("---\r\n") + 5);
        QByteArray file = text;
        for (int i = 1; i < n; ++i)
            file += "~~~\r\n" + records;
        const QString path = dir + QStringLiteral("/networks%1.v47t").arg(n);
        EXPECT_TRUE(kvtest::WriteFile(path, file));
        return path;
    }
    static exttest::DialogScript::Step choose(const QString& path) { return exttest::ChooseFile(path); }
    QString folder;
    QByteArray savedDataHome;
    frmMDI* frame = nullptr;
};

TEST_F(Commands, AddNetworkStopsAtTheModelsLimitWithItsText)
{
    const struct {
        int model;
        int networks;     // held before the model is set
        const char* text; // the box of the Add that follows
    } cases[] = {
        {17, 1, "The maximum number of networks for the 4730 is 1."},
        {19, 4, "The maximum number of networks for the 4740 is 4."},
        {17, 3,
         "There are already 3 networks defined. The 4730 only supports 1 networks. When the radio is programmed only "
         "the first 1 networks will be programmed."},
    };
    for (const auto& c : cases) {
        g_RadioModel = 19;
        dropToOneNetwork();
        addNetworks(c.networks);
        g_RadioModel = c.model;
        sink().Reset();
        frame->mnuAddNetwork_Click();
        EXPECT_EQ(shownTexts(), QStringList{c.text}) << c.text;
        EXPECT_EQ(sink().shown.size(), 1u);
        EXPECT_EQ(g_NetworkCount, c.networks) << "nothing is added";
    }
}

TEST_F(Commands, NetworksStepRoundAndDeleteAsksAboutTheCurrentOne)
{
    addNetworks(3);
    EXPECT_EQ(g_CurrentNetwork, 3);
    frame->tbrNetwork_ButtonClick("Next");
    EXPECT_EQ(g_CurrentNetwork, 1);
    frame->tbrNetwork_ButtonClick("Previous");
    EXPECT_EQ(g_CurrentNetwork, 3);
    frame->mnuPrevNetwork_Click();
    EXPECT_EQ(g_CurrentNetwork, 2);
    frame->tbrNetwork_ButtonClick("Unknown");
    EXPECT_EQ(g_CurrentNetwork, 2);

    sink().Push(plat::Answer::No);
    frame->mnuDeleteNetwork_Click();
    EXPECT_EQ(shownTexts(), QStringList{"You have selected to delete Network 2. Do you wish to continue?"});
    EXPECT_EQ(g_NetworkCount, 3);
    sink().Reset();
    sink().Push(plat::Answer::Yes);
    frame->tbrNetwork_ButtonClick("Delete");
    EXPECT_EQ(g_NetworkCount, 2);
    dropToOneNetwork();

    // The only network: replaced by a default one.
    sink().Reset();
    sink().Push(plat::Answer::Yes);
    frame->mnuDeleteNetwork_Click();
    EXPECT_EQ(shownTexts(), QStringList{"You have selected to delete the only Network. This will be replaced by a "
                                        "default Network. Do you wish to continue?"});
    EXPECT_EQ(g_NetworkCount, 1);
    EXPECT_EQ(g_CurrentNetwork, 1);
    settle();
    EXPECT_FALSE(busy());
}

// The identity of the radio the configuration is for, as the program holds it.
QStringList identity()
{
    return {g_ProductCode, g_BandCode, QString::number(g_BandIndex), QString::number(g_RadioModel), g_RadioVersion,
            g_FirmwareVersion, g_FileFormatVersion, g_ComplianceCode};
}

// A radio that reads and speaks the record format the program writes (its
// item 0 carries the firmware version where a data file has the format
// version), holding a band the program cannot take.
radiosim::Config radioOfAnUnsupportedBand()
{
    radiosim::Config c;
    c.identityBytes = 32;
    c.firmwareVersion = "0205000000";
    // Band A4 and its IF offset, as the radio holds its band item.
    c.bandItem = QByteArray("A4") + QByteArray::fromHex("90B88D60");
    return c;
}

// A radio whose answer to the n-th command cmd has line noise in front.
radiosim::Config noisyRadio(radiosim::Fault::Kind kind, const char* count, const char* cmd)
{
    radiosim::Config c;
    c.faults = {{kind, QString::fromLatin1(count), QString::fromLatin1(cmd), 1}};
    return c;
}

// A radio whose every reply to cmd is shaped by the fault.
radiosim::Config malformedReplies(radiosim::Fault::Kind kind, const char* code, const char* cmd)
{
    radiosim::Config c;
    c.faults = {{kind, QString::fromLatin1(code), QString::fromLatin1(cmd), 0}};
    return c;
}

// A read that fails, because the radio is silent, because noise on the
// line spoils a record, or because its image cannot be taken, leaves the
// networks, the identity, the file and the last action as they were.
TEST_F(Commands, AFailedReadLeavesTheConfigurationAndTheLastAction)
{
    radiosim::Config silent;
    silent.silent = true;
    const struct {
        const char* name;
        radiosim::Config radio;
        const char* message;
    } cases[] = {
        {"silent", silent, "Communication port :1 is not responding.\nCheck communication port and cable connections."},
        // Eight letters whose digits would read 0 fit their own checksum.
        {"eight non-hex bytes before a record", noisyRadio(radiosim::Fault::Noise, "8", "r11"),
         "{C02} Record Corrupted."},
        {"64 random bytes before a record", noisyRadio(radiosim::Fault::RandomNoise, "64", "r2A"),
         "{C02} Record Corrupted."},
        {"image refused", radioOfAnUnsupportedBand(),
         "Band Type A4 is not supported by KV4700 Radios. Unable to read data file."},
        // Replies that are not the item's, asked again to no avail.
        {"another item's record", malformedReplies(radiosim::Fault::Replace, "01000100FE", "r2A"),
         "Error reading Item 2A."},
        {"a line repeated", malformedReplies(radiosim::Fault::Lines, "0,0..-1", "r2A"), "Error reading Item 2A."},
        {"two lines swapped", malformedReplies(radiosim::Fault::Lines, "1,0,2..-1", "r26"), "Error reading Item 26."},
        {"a line added", malformedReplies(radiosim::Fault::Lines, "0..-1,x", "r20"), "Error reading Item 20."},
        {"the menu's last line dropped", malformedReplies(radiosim::Fault::Lines, "0..-2", "r39"),
         "Error reading Item 39."},
        {"the presets' last line a byte short", malformedReplies(radiosim::Fault::ByteShort, "", "r26"),
         "Error reading Item 26."},
        // The reply came, short of the item's bytes: said at once.
        {"an item short of its bytes", malformedReplies(radiosim::Fault::ShortItem, "2", "r21"),
         "Error reading Item 21."},
        {"an item of no bytes", malformedReplies(radiosim::Fault::ShortItem, "0", "r15"), "Error reading Item 15."},
        // Every configuration holds a channel block.
        {"the channel blocks without a block", malformedReplies(radiosim::Fault::Replace, "2A0000D6", "r2A"),
         "Error reading Item 2A."},
        // A menu holds at least its empty record.
        {"the user menu of no bytes", malformedReplies(radiosim::Fault::Replace, "390000C7", "r39"),
         "Error reading Item 39."},
    };
    plat::SetTimeScale(0.05);
    addNetworks(2);
    SwitchToSystem(1);
    g_rsNonGridData->Edit();
    g_rsNonGridData->SetField("NetworkName", "NORTH");
    g_rsNonGridData->Update();
    for (const auto& k : cases) {
        StartDefaultRadio(k.radio);
        sink().Reset();
        const QStringList before = identity();
        g_LastAction = "Last Action: Saved to File  'north.v47t'";
        g_CurrentFileName = "/data/north.v47t";
        frame->mnuReadRadio_Click();
        EXPECT_TRUE(g_CommTimeout) << k.name;
        EXPECT_EQ(shownTexts().value(0), k.message) << k.name;
        EXPECT_EQ(g_LastAction, "Last Action: Saved to File  'north.v47t'") << k.name;
        EXPECT_EQ(g_CurrentFileName, "/data/north.v47t") << k.name;
        EXPECT_EQ(g_NetworkCount, 2) << k.name;
        EXPECT_EQ(g_MultiNetwork, 1) << k.name;
        EXPECT_EQ(identity(), before) << k.name;
        SwitchToSystem(1);
        EXPECT_EQ(g_rsNonGridData->Field("NetworkName").toString(), "NORTH") << k.name;
        EXPECT_EQ(g_DB->TransactionLevel(), 0) << k.name;
        settle();
        EXPECT_FALSE(busy()) << k.name;
        sim->Stop();
    }
}

// The items a read asked for, in order: the identification's (the identity,
// the band item and the networks held, before the list), then the listed
// items of network 1 (the commands after its selection), hex.
QStringList itemsAsked(const QStringList& commands)
{
    QStringList asked{QStringLiteral("00"), QStringLiteral("40"), QStringLiteral("3C")};
    const qsizetype from = commands.indexOf(QStringLiteral("d01"));
    for (qsizetype i = from + 1; from >= 0 && i < commands.size(); ++i)
        if (commands[i].size() == 3 && commands[i].startsWith(QLatin1Char('r')))
            asked << commands[i].mid(1);
    return asked;
}

// The reply faults a record line meets on its way, each on the reply of one
// item: the lines fewest it needs (two to be swapped). The fault's code is
// the damage's own, or made from the item's healthy lines (codeOf).
struct ReplyDamage {
    const char* id; // the case's name
    const char* name;
    radiosim::Fault::Kind kind;
    const char* code; // the order of the lines; for another item's reply, filled in
    int fewestLines;
    QString (*codeOf)(const QStringList& lines) = nullptr;
};

// A damage by its name in the list of the cases.
void PrintTo(const ReplyDamage& d, std::ostream* os) { *os << d.id; }

// The reply of the lines with the last one a byte longer (a byte 00 more,
// its length one more and its checksum made anew).
QString lastLineAByteLong(const QStringList& lines)
{
    QStringList damaged = lines;
    QByteArray bytes = QByteArray::fromHex(damaged.last().toLatin1());
    bytes.chop(1); // the checksum
    bytes[2] = static_cast<char>(static_cast<unsigned char>(bytes[2]) + 1);
    bytes.append('\0');
    bytes.append(static_cast<char>(radiosim::RecordChecksum(bytes)));
    damaged.last() = QString::fromLatin1(bytes.toHex().toUpper());
    return damaged.join(QLatin1Char('\r'));
}

// The characters of the last line that come: all but its checksum's last.
QString checksumCut(const QStringList& lines) { return QString::number(lines.last().size() - 1); }

const ReplyDamage kReplyDamages[] = {
    {"OtherItem", "another item's reply", radiosim::Fault::OtherItem, "", 1},
    {"LineRepeated", "a line repeated", radiosim::Fault::Lines, "0,0..-1", 1},
    {"LinesSwapped", "two lines swapped", radiosim::Fault::Lines, "1,0,2..-1", 2},
    {"LastLineDropped", "the last line dropped", radiosim::Fault::Lines, "0..-2", 1},
    {"LineAdded", "a line added", radiosim::Fault::Lines, "0..-1,x", 1},
    {"LastLineAByteShort", "the last line a byte short", radiosim::Fault::ByteShort, "", 1},
    {"LastLineAByteLong", "the last line a byte long", radiosim::Fault::Replace, "", 1, lastLineAByteLong},
    {"ChecksumCut", "the last line's checksum cut", radiosim::Fault::CutLine, "", 1, checksumCut},
};

// The fault of the damage on the reply to the item (of the list asked, its
// healthy lines); another item's reply is that of the item after it.
// occurrence counts the item's reads (from 1; 0: every one).
radiosim::Fault replyFault(const ReplyDamage& d, const QStringList& asked, qsizetype at, const QStringList& lines,
                           int occurrence)
{
    QString code = QString::fromLatin1(d.code);
    if (d.kind == radiosim::Fault::OtherItem) {
        // Another item than the one asked for, and than the identity, whose
        // reply is asked for first.
        qsizetype other = (at + 1) % asked.size();
        while (asked[other] == asked[at] || asked[other] == QLatin1String("00"))
            other = (other + 1) % asked.size();
        code = asked[other];
    } else if (d.codeOf) {
        code = d.codeOf(lines);
    }
    return {d.kind, code, QLatin1Char('r') + asked[at], occurrence};
}

// A data file of two networks whose items stand in another order than the
// writer's (item 0 first, the others from the last to the first, 29 after 30
// among them) loads as the file in the writer's order does: its save is
// that file, byte for byte.
TEST_F(Commands, ItemsOfAFileInAnotherOrderLoadAsInTheWritersOrder)
{
    const QString dir = kvtest::FreshDir("itemorder");
    RalunTestAutomation automation;
    ASSERT_EQ(automation.LoadFile(networksFile(dir, 2)), 0) << automation.ErrorCode().toStdString();
    ASSERT_EQ(automation.SaveFile(dir + "/own.v47t"), 0) << automation.ErrorCode().toStdString();
    const QByteArray own = kvtest::ReadFile(dir + "/own.v47t");
    QStringList lines = QString::fromLatin1(own).split("\r\n");
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const qsizetype records = lines.indexOf("---") + 1;
    ASSERT_GT(records, 0);
    QStringList reordered = lines.mid(0, records);
    // Each network's runs of lines by item, item 0's kept first.
    QList<QStringList> runs;
    const auto flush = [&] {
        ASSERT_FALSE(runs.isEmpty());
        ASSERT_TRUE(runs.first().first().startsWith("00"));
        reordered += runs.first();
        for (qsizetype i = runs.size() - 1; i >= 1; --i)
            reordered += runs[i];
        runs.clear();
    };
    for (qsizetype i = records; i < lines.size(); ++i) {
        if (lines[i] == "~~~") {
            flush();
            reordered << lines[i];
            continue;
        }
        if (runs.isEmpty() || runs.last().first().left(2) != lines[i].left(2))
            runs.append(QStringList());
        runs.last() << lines[i];
    }
    flush();
    // Item 30 (1E) comes before item 29 (1D) in the first network.
    const qsizetype item30 = reordered.indexOf(QRegularExpression("1E.*"));
    ASSERT_GE(item30, 0);
    ASSERT_LT(item30, reordered.indexOf(QRegularExpression("1D.*")));
    ASSERT_TRUE(kvtest::WriteFile(dir + "/reordered.v47t", (reordered.join("\r\n") + "\r\n").toLatin1()));
    ASSERT_EQ(automation.LoadFile(dir + "/reordered.v47t"), 0) << automation.ErrorCode().toStdString();
    ASSERT_EQ(automation.SaveFile(dir + "/again.v47t"), 0) << automation.ErrorCode().toStdString();
    EXPECT_EQ(kvtest::ReadFile(dir + "/again.v47t"), own);
}

// A read asked to end from outside (an end signal) while the radio sends an
// item of its list stops there: the radio is told to leave programming mode
// and no further item is asked for.
TEST_F(Commands, AReadAskedToEndFromOutsideStopsAtTheItemTheRadioSends)
{
    plat::QuitOnTerminationSignals();
    // The link's waits at their full length, as a radio at 1200 baud needs.
    plat::SetTimeScale(1);
    RalunTestAutomation automation;
    radiosim::Config config;
    config.baud = 1200; // the list's items take seconds
    StartDefaultRadio(config);
    std::atomic<bool> listed{false};
    std::atomic<bool> signalled{false};
    sim->SetCommandHook([&](const QString& c) {
        if (c == QLatin1String("d01"))
            listed = true;
        else if (listed && c.startsWith(QLatin1Char('r')) && !signalled.exchange(true))
            ::kill(::getpid(), SIGTERM);
    });
    EXPECT_NE(automation.Read(), 0);
    sim->SetCommandHook({});
    ASSERT_TRUE(signalled) << Received().join(' ').toStdString() << " | " << automation.ErrorCode().toStdString();
    EXPECT_TRUE(plat::TerminationRequested());
    const QStringList commands = Received();
    qsizetype sent = commands.indexOf(QStringLiteral("d01"));
    while (sent >= 0 && sent < commands.size() && !commands[sent].startsWith(QLatin1Char('r')))
        ++sent;
    ASSERT_LT(sent, commands.size()) << commands.join(' ').toStdString();
    EXPECT_EQ(commands.mid(sent + 1), QStringList{"^"}) << commands.join(' ').toStdString();
    EXPECT_FALSE(sim->InProgrammingMode());
    app::ResetProgramEnd();
}

// The automation's Read of a radio whose image cannot be taken fails with
// the message as its error text; a save then gives the file that was
// loaded, byte for byte.
TEST_F(Commands, AFailedReadThenASaveGiveTheFileThatWasLoaded)
{
    const QString dir = kvtest::FreshDir("failedread");
    RalunTestAutomation automation;
    ASSERT_EQ(automation.LoadFile(networksFile(dir, 2)), 0);
    const QString loaded = dir + "/loaded.v47t";
    ASSERT_EQ(automation.SaveFile(loaded), 0);
    ASSERT_EQ(automation.LoadFile(loaded), 0);
    const QStringList before = identity();

    StartDefaultRadio(radioOfAnUnsupportedBand());
    EXPECT_EQ(automation.Read(), 99);
    EXPECT_EQ(automation.ErrorCode(), "Band Type A4 is not supported by KV4700 Radios. Unable to read data file.");
    EXPECT_TRUE(sim->Commands().contains("d01"));
    EXPECT_EQ(sim->Commands().last(), "^");
    EXPECT_EQ(identity(), before);
    EXPECT_EQ(g_NetworkCount, 2);

    const QString saved = dir + "/saved.v47t";
    ASSERT_EQ(automation.SaveFile(saved), 0);
    EXPECT_EQ(kvtest::ReadFile(saved), kvtest::ReadFile(loaded));
}

// Every item a read asks for, the identification's included, its reply
// damaged on its way (another item's, a line repeated, two swapped, the last
// one dropped, a line added, the last one a byte short or a byte long, its
// checksum cut): each time it comes to the item's read (and to the read
// asked again), the automation's Read gives 99 with "Error reading Item
// NN." and the data held stay as they were; when the damage comes once, the
// item is asked again and the read is the healthy one. One case a damage.
class TrunkedReplyShapes : public Commands, public ::testing::WithParamInterface<ReplyDamage> { };

TEST_P(TrunkedReplyShapes, EveryItemReplyOfAnotherShapeFailsTheReadOrIsAskedAgain)
{
    const ReplyDamage& d = GetParam();
    plat::SetTimeScale(0.05);
    const QString dir = kvtest::FreshDir("replyshapes");
    RalunTestAutomation automation;
    StartDefaultRadio();
    ASSERT_EQ(automation.Read(), 0) << automation.ErrorCode().toStdString();
    const QStringList healthyCommands = sim->Commands();
    const QStringList asked = itemsAsked(healthyCommands);
    ASSERT_GE(asked.size(), 30) << healthyCommands.join(' ').toStdString();
    ASSERT_EQ(asked.mid(0, 3), (QStringList{"00", "40", "3C"}));
    EXPECT_EQ(healthyCommands.mid(0, healthyCommands.indexOf("d01")).filter(QRegularExpression("^r..$")),
              (QStringList{"r00", "r40", "r3C"}));
    std::map<QString, QStringList> lines; // of each item's healthy reply
    for (const QString& item : asked)
        lines[item] = radiosim::RecordLines(item.toInt(nullptr, 16), sim->Item(item.toInt(nullptr, 16)));
    ASSERT_EQ(automation.SaveFile(dir + "/healthy.v47t"), 0) << automation.ErrorCode().toStdString();
    const QByteArray healthy = kvtest::ReadFile(dir + "/healthy.v47t");
    sim->Stop();

    // What the program holds before each read that fails.
    const QString held = networksFile(dir, 2);
    ASSERT_EQ(automation.LoadFile(held), 0) << automation.ErrorCode().toStdString();
    ASSERT_EQ(automation.SaveFile(dir + "/before.v47t"), 0);
    const QByteArray before = kvtest::ReadFile(dir + "/before.v47t");
    radiosim::Config once;
    // The reads of each item before the one damaged (the identification's
    // before the list).
    std::map<QString, int> readsBefore;
    for (qsizetype i = 0; i < asked.size(); ++i) {
        const QString& item = asked[i];
        const int earlier = readsBefore[item]++;
        if (lines[item].size() < d.fewestLines || sim->Item(item.toInt(nullptr, 16)).isEmpty())
            continue;
        SCOPED_TRACE(item.toStdString() + (i < 3 ? " (identification)" : ""));
        // The item's read and its read again (the first fault counts the
        // reads the second one takes).
        radiosim::Config always;
        always.faults = {replyFault(d, asked, i, lines[item], earlier + 2),
                         replyFault(d, asked, i, lines[item], earlier + 1)};
        once.faults.push_back(replyFault(d, asked, i, lines[item], earlier + 1));
        StartDefaultRadio(always);
        EXPECT_EQ(automation.Read(), 99);
        EXPECT_EQ(automation.ErrorCode(), "Error reading Item " + item + ".");
        EXPECT_EQ(g_NetworkCount, 2);
        sim->Stop();
    }
    // A read that changed the data held would have left them changed for
    // the reads after it.
    ASSERT_EQ(automation.SaveFile(dir + "/after.v47t"), 0) << automation.ErrorCode().toStdString();
    EXPECT_EQ(kvtest::ReadFile(dir + "/after.v47t"), before);
    // Once on every read of every item, each asked again (the faults on one
    // command each count the reads the ones before them leave).
    StartDefaultRadio(once);
    EXPECT_EQ(automation.Read(), 0) << automation.ErrorCode().toStdString();
    ASSERT_EQ(automation.SaveFile(dir + "/again.v47t"), 0) << automation.ErrorCode().toStdString();
    EXPECT_EQ(kvtest::ReadFile(dir + "/again.v47t"), healthy);
    std::map<QString, int> faulted;
    for (const radiosim::Fault& f : once.faults)
        ++faulted[f.command];
    for (const auto& [command, count] : faulted)
        EXPECT_EQ(sim->Commands().count(command), healthyCommands.count(command) + count) << command.toStdString();
    sim->Stop();
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, TrunkedReplyShapes, ::testing::ValuesIn(kReplyDamages),
                         [](const ::testing::TestParamInfo<ReplyDamage>& info) { return std::string(info.param.id); });

// The reply of the item's lines with every data byte FF, each line's
// length and checksum right: bytes of the item's size that a radio of this
// program never holds.
QString everyByteFF(const QStringList& lines)
{
    QStringList damaged;
    for (const QString& line : lines) {
        QByteArray bytes = QByteArray::fromHex(line.toLatin1());
        bytes.chop(1);
        for (qsizetype i = 3; i < bytes.size(); ++i)
            bytes[i] = '\xFF';
        bytes.append(static_cast<char>(radiosim::RecordChecksum(bytes)));
        damaged << QString::fromLatin1(bytes.toHex().toUpper());
    }
    return damaged.join(QLatin1Char('\r'));
}

// Every item a read asks for (the identification's but the identity
// included) answered with every byte FF, in the item's size: the read either
// refuses it (99 with what the user was shown) or takes it, and then what it
// took saves and reads back as it is (the save, opened again, saves the same
// file): the short menu of item 26 among them, whose offsets name no entry.
TEST_F(Commands, AReadTakesEveryItemAsItsSaveReadsItBack)
{
    plat::SetTimeScale(0.05);
    const QString dir = kvtest::FreshDir("readroundtrip");
    RalunTestAutomation automation;
    StartDefaultRadio();
    ASSERT_EQ(automation.Read(), 0) << automation.ErrorCode().toStdString();
    const QStringList asked = itemsAsked(sim->Commands());
    std::map<QString, QStringList> lines;
    for (const QString& item : asked)
        lines[item] = radiosim::RecordLines(item.toInt(nullptr, 16), sim->Item(item.toInt(nullptr, 16)));
    sim->Stop();
    std::set<QString> done;
    for (const QString& item : asked) {
        // The identity says what the radio is; its refusals are the
        // identification's.
        if (item == QLatin1String("00") || !done.insert(item).second || sim->Item(item.toInt(nullptr, 16)).isEmpty())
            continue;
        SCOPED_TRACE(item.toStdString());
        radiosim::Config ff;
        ff.faults = {{radiosim::Fault::Replace, everyByteFF(lines[item]), QLatin1Char('r') + item, 0}};
        StartDefaultRadio(ff);
        const int read = automation.Read();
        sim->Stop();
        if (read != 0) {
            EXPECT_EQ(read, 99);
            EXPECT_NE(automation.ErrorCode(), "") << "a refused read says why";
            continue;
        }
        ASSERT_EQ(automation.SaveFile(dir + "/read.v47t"), 0) << automation.ErrorCode().toStdString();
        ASSERT_EQ(automation.LoadFile(dir + "/read.v47t"), 0) << automation.ErrorCode().toStdString();
        ASSERT_EQ(automation.SaveFile(dir + "/again.v47t"), 0) << automation.ErrorCode().toStdString();
        EXPECT_EQ(kvtest::ReadFile(dir + "/again.v47t"), kvtest::ReadFile(dir + "/read.v47t"));
    }
}

// A run that a radio's error reply or a corrupted record ends tells the
// automation client the message of the reply, not its bare code.
TEST_F(Commands, ARunEndedByTheRadiosReplyGivesItsMessageAsTheErrorText)
{
    const auto reply = [](const char* code, const char* cmd) {
        radiosim::Config c;
        c.faults = {{radiosim::Fault::ErrorReply, QString::fromLatin1(code), QString::fromLatin1(cmd), 2}};
        return c;
    };
    const struct {
        const char* name;
        radiosim::Config radio;
        int (RalunTestAutomation::*method)();
        const char* errorCode;
    } cases[] = {
        {"noise before a record", noisyRadio(radiosim::Fault::Noise, "8", "r11"), &RalunTestAutomation::Read,
         "{C02} Record Corrupted."},
        {"a record refused", reply("C03", "w"), &RalunTestAutomation::Program, "{C03} Record Not Accepted."},
        {"a record of a wrong size", reply("C05", "w"), &RalunTestAutomation::Program, "{C05} Record Size Error."},
        // Bytes of noise with a "{" among them, taken for an error reply.
        {"noise before the entry's prompt", noisyRadio(radiosim::Fault::RandomNoise, "64", "#"),
         &RalunTestAutomation::Read, "{C02} Record Corrupted."},
        {"noise before a record's prompt", noisyRadio(radiosim::Fault::RandomNoise, "64", "w"),
         &RalunTestAutomation::Program, "{C02} Record Corrupted."},
    };
    RalunTestAutomation automation;
    for (const auto& k : cases) {
        StartDefaultRadio(k.radio);
        sink().Reset();
        EXPECT_EQ((automation.*k.method)(), 99) << k.name;
        EXPECT_EQ(automation.ErrorCode(), k.errorCode) << k.name;
        // The box the user sees says the same, never bytes of line noise.
        for (const QString& shown : shownTexts())
            EXPECT_TRUE(!shown.startsWith(QLatin1Char('{')) || shown == QLatin1String(k.errorCode))
                << k.name << ": " << shown.toStdString();
        sim->Stop();
    }
}

// A programming run that the radio's dynamic memory stops before the last
// network is a failed run: 99 with the message, and no "Programmed Radio".
TEST_F(Commands, ProgrammingStoppedByTheDynamicMemoryIsAFailedRun)
{
    addNetworks(3);
    // What one network of the default data takes of the dynamic memory.
    g_MultiNetwork = 0;
    g_DataSource = 1;
    MapDataToFile(kvtest::FreshDir("image") + "/one.v47t");
    const int32_t perNetwork = g_DynamicBytes;
    ASSERT_GT(perNetwork, 0);

    radiosim::Config c;
    c.pool1 = static_cast<uint16_t>(2 * perNetwork + perNetwork / 2); // two of the three networks
    const QString message = "There is insufficient dynamic memory to program the next network. (2 network(s) "
                            "successfully programmed). Reduce the number of networks being programmed, or limit "
                            "the features in the networks you have defined.";
    StartDefaultRadio(c);
    RalunTestAutomation automation;
    EXPECT_EQ(automation.Program(), 99);
    EXPECT_EQ(automation.ErrorCode(), message);
    EXPECT_FALSE(sim->Commands().contains("d03"));
    EXPECT_EQ(sim->Commands().last(), "^");

    sink().Reset();
    g_LastAction = "Last Action: Read Radio";
    // The run takes the radio's identity from its item 0; failing, it puts
    // back the configuration's.
    g_FirmwareVersion = "0000000000";
    g_RadioVersion = "0000";
    g_DynamicMemorySize = "&H0000";
    const ConfigurationIdentity before = ConfigurationIdentity::Current();
    frame->mnuProgramRadio_Click();
    EXPECT_TRUE(g_CommTimeout);
    EXPECT_EQ(shownTexts(), QStringList{message});
    EXPECT_EQ(g_LastAction, "Last Action: Read Radio");
    EXPECT_FALSE(busy());
    ConfigurationIdentity::each(before, [](const auto& kept, const auto& now) { EXPECT_EQ(now, kept); });
}

TEST_F(Commands, ProgrammedRadioOnlyAfterACleanRun)
{
    StartDefaultRadio();
    g_LastAction = "Last Action: Read Radio";
    frame->mnuProgramRadio_Click();
    EXPECT_FALSE(g_CommTimeout) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(sim->Commands().contains("b"));
    EXPECT_EQ(g_LastAction, "Last Action: Programmed Radio");
    EXPECT_FALSE(busy());
    sim->Stop();

    plat::SetTimeScale(0.05);
    radiosim::Config c;
    c.silent = true;
    StartDefaultRadio(c);
    g_LastAction = "Last Action: Read Radio";
    frame->tbrRadio_ButtonClick("Program");
    EXPECT_TRUE(g_CommTimeout);
    EXPECT_EQ(g_LastAction, "Last Action: Read Radio");
    EXPECT_FALSE(busy());
}

// The programming run's model check takes the model of the specification
// page: a KV4740 radio is not programmed as the KV4735 chosen there; with
// the KV4740 chosen again it is.
TEST_F(Commands, ProgrammingChecksTheModelChosenOnTheSpecificationPage)
{
    StartDefaultRadio();
    RunDefaultPageTimerAndWait();
    ASSERT_EQ(g_CurrentPage, 2);
    auto* model = app::ExistingPageWindow(2)->findChild<QComboBox*>(QStringLiteral("cboModel"));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(g_SelectedRadioModel, 19);
    model->setCurrentIndex(model->findText(QStringLiteral("4735")));
    EXPECT_EQ(g_SelectedRadioModel, 18);
    sink().Reset();
    frame->mnuProgramRadio_Click();
    EXPECT_EQ(shownTexts(), QStringList{"Can not program an 4740 as an 4735."});
    EXPECT_FALSE(sim->Commands().contains("b"));
    EXPECT_EQ(g_RadioModel, 18);

    RunDefaultPageTimerAndWait();
    model = app::ExistingPageWindow(2)->findChild<QComboBox*>(QStringLiteral("cboModel"));
    EXPECT_EQ(model->currentText(), "4735");
    model->setCurrentIndex(model->findText(QStringLiteral("4740")));
    sink().Reset();
    frame->mnuProgramRadio_Click();
    EXPECT_FALSE(g_CommTimeout) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(sim->Commands().contains("b"));
}

TEST_F(Commands, CrossPageRulesStopProgrammingButNotTheAutomation)
{
    StartDefaultRadio();
    int checks = 0;
    Services().finalProgramValidation = [&checks] {
        ++checks;
        return false;
    };
    frame->mnuProgramRadio_Click();
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(sim->Commands().isEmpty());
    EXPECT_FALSE(busy());

    RalunTestAutomation automation;
    EXPECT_EQ(automation.Program(), 0);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(sim->Commands().contains("b"));
}

TEST_F(Commands, SaveAndProgramStopAtAFailingRuleAndTheAutomationProgramsAsItStands)
{
    StartDefaultRadio();
    // A key set to Monitor while access to conventional channels is off.
    g_rsNonGridData->Edit();
    g_rsNonGridData->SetField("FuncKey1Short", "Monitor");
    g_rsNonGridData->SetField("AccessConvChannels", 0);
    g_rsNonGridData->Update();
    const QString message = "Monitor has been set to a function key, however Access Conventional Channels is not enabled";
    frame->mnuProgramRadio_Click();
    EXPECT_EQ(shownTexts(), QStringList{message});
    EXPECT_TRUE(sim->Commands().isEmpty());
    EXPECT_FALSE(busy());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    sink().Reset();
    {
        exttest::DialogScript script({exttest::Reject()}, 1500);
        frame->mnuSaveAll_Click();
        EXPECT_FALSE(script.Finished()) << "no save dialog after a failing rule";
    }
    EXPECT_EQ(shownTexts(), QStringList{message});
    EXPECT_FALSE(busy());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    RalunTestAutomation automation;
    EXPECT_EQ(automation.Program(), 0);
    EXPECT_TRUE(sim->Commands().contains("b"));
}

TEST_F(Commands, AFailingCommandIsReportedAndEndsTheBusyState)
{
    Services().finalProgramValidation = []() -> bool { plat::Raise(plat::ErrNo::Overflow); };
    frame->tbrRadio_ButtonClick("Program");
    ASSERT_EQ(sink().shown.size(), 1u);
    EXPECT_TRUE(sink().shown[0].text.contains("mnuProgramRadio")) << sink().shown[0].text.toStdString();
    EXPECT_FALSE(busy());
}

TEST_F(Commands, ProgramAnsweredNoEndsTheBusyStateAndKeepsTheLastAction)
{
    StartDefaultRadio();
    g_PromptLoseData = true;
    g_LastAction = "Last Action: Read Radio";
    sink().Push(plat::Answer::No);
    frame->mnuProgramRadio_Click();
    EXPECT_EQ(shownTexts(), QStringList{"Programing a radio will erase existing data in the radio. Continue?"});
    EXPECT_TRUE(sim->Commands().isEmpty());
    EXPECT_EQ(g_LastAction, "Last Action: Read Radio");
    EXPECT_FALSE(busy());

    // Read answered No: the data stay, the default page ends the busy state.
    addNetworks(2);
    sink().Reset();
    sink().Push(plat::Answer::No);
    frame->mnuReadRadio_Click();
    EXPECT_EQ(g_NetworkCount, 2);
    EXPECT_TRUE(busy());
    settle();
    EXPECT_FALSE(busy());
}

TEST_F(Commands, ModeChangeFlipsTheModeAndItsCaption)
{
    ChangeMode(0);
    frame->mnuFactory->trigger();
    EXPECT_TRUE(g_FactoryMode);
    EXPECT_EQ(frame->mnuFactory->text(), "Change To Customer Mode");
    frame->mnuFactory->trigger();
    EXPECT_FALSE(g_FactoryMode);
    EXPECT_EQ(frame->mnuFactory->text(), "Change To Factory Mode");
    settle();
    EXPECT_FALSE(busy());
}

// Print shows the one print dialog, modeless, when there is a printer and
// the open page is valid; without a printer it says so.
TEST_F(Commands, PrintShowsThePrintDialogOnceWithAPrinterAndAValidPage)
{
    const auto dialogs = [] { return kvtest::ShownWindows<frmPrint>(); };
    EXPECT_TRUE(frame->mnuEditMessages->isEnabled());
    // No printer installed: the dialog all the same.
    ASSERT_NO_FATAL_FAILURE(kvtest::ExpectThePrintDialogWithoutAPrinter(frame->mnuPrint, LoadedPrintDialog));
    sink().Reset();
    app::Printer().SetOutputFileName(folder + QStringLiteral("/report.pdf"));
    ASSERT_TRUE(frame->mnuPrint->isEnabled());
    ASSERT_TRUE(frame->ToolbarButton("Print")->isEnabled());
    frame->mnuPrint->trigger();
    frame->tbrRadio_ButtonClick("Print");
    EXPECT_EQ(dialogs(), 1);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    ASSERT_NE(LoadedPrintDialog(), nullptr);
    EXPECT_FALSE(LoadedPrintDialog()->isModal());
    EXPECT_EQ(LoadedPrintDialog()->parentWidget(), nullptr);
    LoadedPrintDialog()->cmdClose->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs(), 0);
    EXPECT_EQ(LoadedPrintDialog(), nullptr);

    // An invalid open page keeps the dialog closed, with the page's message.
    g_DB->Execute(QStringLiteral("UPDATE NonGridData SET NetworkType = 'Regional', SILFieldLength = 2 WHERE Network = 1"));
    g_rsNonGridData->Requery();
    SwitchToSystem(1);
    app::PageForm* page = showPage("frmNetworkIdentity");
    ASSERT_NE(page, nullptr);
    sink().Reset();
    frame->mnuPrint->trigger();
    EXPECT_EQ(dialogs(), 0);
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 3 and 4"});
    EXPECT_FALSE(g_FormValid);
    app::Printer().Reset();
}

// Ctrl+P on a page prints the page's section; in the page tree it is the
// frame's Print.
TEST_F(Commands, CtrlPOnAPagePrintsThePageAndInTheTreeShowsTheDialog)
{
    const QString pdf = folder + QStringLiteral("/report.pdf");
    app::Printer().SetOutputFileName(pdf);
    frame->show();
    frame->activateWindow();
    app::PageForm* page = showPage("frmNetworkIdentity");
    ASSERT_NE(page, nullptr);
    auto* sil = page->findChild<QLineEdit*>(QStringLiteral("txtSILFieldLength"));
    ASSERT_NE(sil, nullptr);
    sil->setFocus();
    QTest::keyClick(sil, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(LoadedPrintDialog(), nullptr);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();

    QWidget* tree = frame->PageTreeWindow().TreeView1;
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_P, Qt::ControlModifier);
    ASSERT_NE(LoadedPrintDialog(), nullptr);
    EXPECT_TRUE(LoadedPrintDialog()->isVisible());
    LoadedPrintDialog()->cmdClose->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app::Printer().Reset();
}

using kvtest::FakeDownloadManager;

// One component instance on its own connection.
struct Component {
    explicit Component(const QString& connectionName) : name(connectionName)
    {
        bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name));
        ok = bus->isConnected() && bus->registerVirtualObject("/clsDLManager", &manager) &&
             bus->registerService("Vx5000_Quelm_EXE.clsDLManager");
    }
    void Close()
    {
        bus->unregisterService("Vx5000_Quelm_EXE.clsDLManager");
        bus->unregisterObject("/clsDLManager");
        bus.reset();
        QDBusConnection::disconnectFromBus(name);
        plat::WaitUntil(
            [] {
                return !QDBusConnection::sessionBus()
                            .interface()
                            ->isServiceRegistered("Vx5000_Quelm_EXE.clsDLManager")
                            .value();
            },
            3000, true);
    }
    ~Component()
    {
        if (bus)
            Close();
    }
    QString name;
    FakeDownloadManager manager;
    std::unique_ptr<QDBusConnection> bus;
    bool ok = false;
};

TEST_F(Commands, LaunchDownloadKeepsItsComponentAndBindsAgainWhenItHasGone)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    auto first = std::make_unique<Component>("trk-dlmanager-1");
    ASSERT_TRUE(first->ok);
    g_CommPort = 3;
    frame->mnuDownload->trigger();
    EXPECT_EQ(first->manager.Calls(), QStringList{"3 true"});
    EXPECT_TRUE(frame->DownloadComponent().Held());
    // The second launch tests the kept component and hands it the port.
    frame->mnuDownload->trigger();
    EXPECT_EQ(first->manager.Calls(), (QStringList{"3 true", "3 true", "3 true"}));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();

    // The component closed and another started: the kept one is dropped and
    // the new one bound.
    first->Close();
    Component second("trk-dlmanager-2");
    ASSERT_TRUE(second.ok);
    frame->mnuDownload->trigger();
    EXPECT_EQ(second.manager.Calls(), QStringList{"3 true"});
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    second.Close();

    // None left and none the bus can start: the message, nothing kept.
    frame->mnuDownload->trigger();
    EXPECT_EQ(shownTexts(), QStringList{"The downloader can not be started.  Please terminate the currently active "
                                        "download component before proceeding."});
    EXPECT_FALSE(frame->DownloadComponent().Held());
}

// A save never replaces what is not a regular file: a FIFO or a device node
// at the path refuses the save and stays; a symbolic link is written
// through, its target taking the file and the link staying a link.
TEST_F(Commands, ASaveRefusesWhatIsNoRegularFileAndWritesThroughALink)
{
    const QString dir = kvtest::FreshDir("specialtargets");
    RalunTestAutomation automation;
    const QString plain = dir + "/plain.v47t";
    ASSERT_EQ(automation.SaveFile(plain), 0);
    const QByteArray saved = kvtest::ReadFile(plain);
    ASSERT_FALSE(saved.isEmpty());

    const auto kind = [](const QString& path) {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return QStringLiteral("none");
        if (S_ISFIFO(st.st_mode))
            return QStringLiteral("fifo");
        if (S_ISCHR(st.st_mode))
            return QStringLiteral("char device");
        if (S_ISLNK(st.st_mode))
            return QStringLiteral("link");
        return S_ISREG(st.st_mode) ? QStringLiteral("file") : QStringLiteral("other");
    };
    for (const int networks : {1, 2}) {
        addNetworks(networks);
        const QString fifo = dir + QStringLiteral("/fifo%1.v47t").arg(networks);
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString device = dir + QStringLiteral("/full%1.v47t").arg(networks);
        // The machine's "full" device, where the system lets a node be made.
        const bool haveDevice = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 7)) == 0;
        const QString linkToFifo = dir + QStringLiteral("/tofifo%1.v47t").arg(networks);
        ASSERT_TRUE(QFile::link(fifo, linkToFifo));
        for (const QString& path : {fifo, device, linkToFifo}) {
            if (path == device && !haveDevice)
                continue;
            const QString before = kind(path);
            sink().Reset();
            g_LastError = "None";
            EXPECT_EQ(automation.SaveFile(path), 1) << path.toStdString();
            EXPECT_EQ(automation.ErrorCode(), "Cannot Save data to File") << path.toStdString();
            EXPECT_EQ(kind(path), before) << path.toStdString() << ": the node was replaced";
        }
        EXPECT_EQ(kind(fifo), "fifo");

        const QString target = dir + QStringLiteral("/target%1.v47t").arg(networks);
        ASSERT_TRUE(kvtest::WriteFile(target, "earlier"));
        const QString link = dir + QStringLiteral("/link%1.v47t").arg(networks);
        ASSERT_TRUE(QFile::link(target, link));
        EXPECT_EQ(automation.SaveFile(link), 0) << automation.ErrorCode().toStdString();
        EXPECT_EQ(kind(link), "link");
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
        const QString direct = dir + QStringLiteral("/direct%1.v47t").arg(networks);
        ASSERT_EQ(automation.SaveFile(direct), 0);
        EXPECT_EQ(kvtest::ReadFile(target), kvtest::ReadFile(direct));
        if (networks == 1) {
            EXPECT_EQ(kvtest::ReadFile(target), saved);
        }
        // Nothing is left beside the files.
        for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System))
            EXPECT_FALSE(name.contains(".saving")) << name.toStdString();
    }
}

TEST_F(Commands, AutomationFilesWithoutTheBus)
{
    const QString dir = kvtest::FreshDir("automation");
    RalunTestAutomation automation;
    EXPECT_EQ(automation.LoadFile(dir + "/missing.v47t"), 5);
    EXPECT_EQ(automation.ErrorCode(), "File does not exist");

    // A file of no record lines: 1, the networks held stay, the reason told.
    addNetworks(3);
    const qint16 held = g_NetworkCount;
    kvtest::WriteFile(dir + "/junk.v47t", "not a data file\r\n");
    EXPECT_EQ(automation.LoadFile(dir + "/junk.v47t"), 1);
    EXPECT_EQ(g_NetworkCount, held);
    EXPECT_EQ(automation.ErrorCode(), "The data file " + dir + "/junk.v47t is damaged: line 1 is no valid record line. "
                                      "Nothing was loaded.");
    EXPECT_FALSE(busy());
    // A file that cannot be mapped (no identity item): 1, and the networks
    // held stay.
    kvtest::WriteFile(dir + "/empty.v47t", "***\r\n---\r\n");
    EXPECT_EQ(automation.LoadFile(dir + "/empty.v47t"), 1);
    EXPECT_EQ(g_NetworkCount, held);
    EXPECT_FALSE(busy());

    // Two networks loaded are both saved, into a fresh file, whatever the
    // last command left in the flags.
    QByteArray text = kvtest::ReadFile(folder + "/Default.v47t");
    const QByteArray records = text.mid(text.indexOf("---\r\n") + 5);
    kvtest::WriteFile(dir + "/two.v47t", text + "~~~\r\n" + records);
    EXPECT_EQ(automation.LoadFile(dir + "/two.v47t"), 0);
    EXPECT_EQ(g_NetworkCount, 2);
    kvtest::WriteFile(dir + "/out.v47t", QByteArray(200000, 'x'));
    g_MultiNetwork = 0;
    g_DataSource = 1;
    EXPECT_EQ(automation.SaveFile(dir + "/out.v47t"), 0);
    const QByteArray saved = kvtest::ReadFile(dir + "/out.v47t");
    EXPECT_EQ(saved.count("~~~"), 1);
    EXPECT_FALSE(saved.contains("xxxx"));
    EXPECT_EQ(automation.LoadFile(dir + "/out.v47t"), 0);
    EXPECT_EQ(g_NetworkCount, 2);
}

TEST_F(Commands, OpenOfThreeNetworksAndARecentFile)
{
    const QString dir = kvtest::FreshDir("open");
    app::AppSaveUserSetting(3, "DataDirectory", dir);
    const QString three = networksFile(dir, 3);
    {
        exttest::DialogScript script({choose(three)});
        frame->tbrStandard_ButtonClick("Open");
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(g_NetworkCount, 3);
    EXPECT_EQ(g_MultiNetwork, 1);
    EXPECT_EQ(frame->RecentFiles().GetFileName(1), three);
    settle();
    EXPECT_FALSE(busy());

    // After New, the recent file is read again without a dialog.
    frame->mnuNew_Click();
    EXPECT_EQ(g_NetworkCount, 1);
    EXPECT_EQ(g_LastAction, "Last Action: Reset to Defaults");
    frame->mnuItemsRecent_Click(1);
    EXPECT_EQ(g_NetworkCount, 3);
    EXPECT_EQ(g_MultiNetwork, 1);
    settle();
    EXPECT_FALSE(busy());
}


// A file the reader refuses, opened over two networks (through the Open
// dialog, as a recent file and appended): its box says nothing was
// loaded, and nothing was: the networks, the serial number, the last
// action and the status bar are those held before, and a save writes them.
TEST_F(Commands, AnOpenOrAppendTheReaderRefusesKeepsWhatWasThere)
{
    const QString dir = kvtest::FreshDir("refusedopen");
    app::AppSaveUserSetting(3, "DataDirectory", dir);
    QByteArray two = kvtest::ReadFile(networksFile(dir, 2));
    two.replace("###\r\n\r\n---\r\n", "###\r\nRadio Serial Number : 12345678\r\n---\r\n");
    const QString held = dir + "/held.v47t";
    ASSERT_TRUE(kvtest::WriteFile(held, two));
    {
        exttest::DialogScript script({choose(held)});
        frame->mnuOpen_Click();
        ASSERT_TRUE(script.Finished());
    }
    settle();
    ASSERT_EQ(g_NetworkCount, 2) << shownTexts().join('|').toStdString();
    const auto serial = [] { return g_rsCommonData->Field(QStringLiteral("RadioSerialNumber")).toString(); };
    ASSERT_EQ(serial(), "12345678");
    const auto records = [](const QString& path) {
        const QByteArray text = kvtest::ReadFile(path);
        return text.mid(text.indexOf("---\r\n"));
    };
    RalunTestAutomation automation;
    ASSERT_EQ(automation.SaveFile(dir + "/before.v47t"), 0) << automation.ErrorCode().toStdString();
    const QString lastAction = g_LastAction;
    ASSERT_EQ(lastAction, "Last Action: Opened File 'held.v47t'");
    const QStringList status = statusTexts();

    // Five networks, more than any radio holds; item 42 cut inside its record
    // (a whole line of 18 of its 19 bytes).
    const QByteArray shipped = kvtest::ReadFile(folder + "/Default.v47t");
    const QString five = networksFile(dir, 5);
    QByteArray cutText = shipped;
    const qsizetype at = cutText.indexOf("\n2A00") + 1;
    const qsizetype end = cutText.indexOf('\n', at);
    QByteArray cutLine = QByteArray::fromHex(cutText.mid(at + 6, 36)).prepend(QByteArray::fromHex("2A0012"));
    cutLine += char(app::RecordChecksum(cutLine));
    cutText.replace(at, end - at, cutLine.toHex().toUpper() + "\r");
    const QString cut = dir + "/cut.v47t";
    ASSERT_TRUE(kvtest::WriteFile(cut, cutText));
    // Item 05 twice in the network: its line again after item 06.
    QByteArray twiceText = shipped;
    const qsizetype item05 = twiceText.indexOf("\n05") + 1;
    const qsizetype item06 = twiceText.indexOf("\n06") + 1;
    const qsizetype item07 = twiceText.indexOf("\n07") + 1;
    ASSERT_TRUE(item05 > 0 && item06 > item05 && item07 > item06);
    twiceText.insert(item07, twiceText.mid(item05, item06 - item05));
    const QString twice = dir + "/twice.v47t";
    ASSERT_TRUE(kvtest::WriteFile(twice, twiceText));
    const int repeatedLine = static_cast<int>(twiceText.left(item07).count('\n')) + 1;
    const struct {
        QString path;
        QString message;
    } files[] = {
        {five, "The data file " + five + " holds more than 4 networks, more than any radio holds. Nothing was loaded."},
        {cut, "The data file " + cut + " is damaged: item 42 stops short of its bytes. Nothing was loaded."},
        {twice, QStringLiteral("The data file %1 is damaged: line %2 repeats an item that came before. Nothing was "
                               "loaded.")
                    .arg(twice)
                    .arg(repeatedLine)},
    };
    const struct {
        const char* name;
        std::function<void(const QString&)> open;
    } ways[] = {
        {"Open", [this](const QString& path) {
             exttest::DialogScript script({choose(path)});
             frame->mnuOpen_Click();
             EXPECT_TRUE(script.Finished());
         }},
        {"recent file", [this](const QString& path) {
             frame->RecentFiles().Save(path);
             frame->mnuItemsRecent_Click(1);
         }},
        {"Append", [this](const QString& path) {
             exttest::DialogScript script({choose(path)});
             frame->mnuAppend_Click();
             EXPECT_TRUE(script.Finished());
         }},
    };
    int run = 0;
    for (const auto& way : ways) {
        for (const auto& file : files) {
            SCOPED_TRACE(std::string(way.name) + " " + file.path.toStdString());
            if (QString(way.name) == "Append" && file.path == five)
                continue; // the header's count already refuses it
            sink().Reset();
            way.open(file.path);
            settle();
            EXPECT_EQ(shownTexts(), QStringList{file.message});
            EXPECT_EQ(g_NetworkCount, 2);
            EXPECT_EQ(serial(), "12345678");
            EXPECT_EQ(g_LastAction, lastAction);
            EXPECT_EQ(statusTexts(), status);
            EXPECT_FALSE(busy());
            const QString after = dir + QStringLiteral("/after%1.v47t").arg(++run);
            ASSERT_EQ(automation.SaveFile(after), 0) << automation.ErrorCode().toStdString();
            EXPECT_EQ(records(after), records(dir + "/before.v47t"));
        }
    }
}
// Save Current Network writes the current network alone, over the open
// file once the overwrite question is answered Yes, or into the file the
// dialog names after No; the networks held stay, and with them the
// multi-network state.
TEST_F(Commands, SaveCurrentNetworkWritesOneNetworkAndKeepsTheOthers)
{
    const QString dir = kvtest::FreshDir("savecurrent");
    app::AppSaveUserSetting(3, "DataDirectory", dir);
    const QString three = networksFile(dir, 3);
    {
        exttest::DialogScript script({choose(three)});
        frame->tbrStandard_ButtonClick("Open");
        ASSERT_TRUE(script.Finished());
    }
    ASSERT_EQ(g_NetworkCount, 3);
    settle();

    sink().Reset();
    sink().Push(plat::Answer::Yes);
    {
        exttest::DialogScript script({exttest::Reject()}, 1500);
        frame->mnuSave_Click();
        EXPECT_FALSE(script.Finished()) << "no dialog after Yes";
    }
    EXPECT_EQ(shownTexts(), QStringList{"File networks3.v47t already exists. Overwrite?"});
    EXPECT_FALSE(kvtest::ReadFile(three).contains("~~~")) << "one network written";
    EXPECT_EQ(g_NetworkCount, 3);
    EXPECT_EQ(g_MultiNetwork, 1);
    settle();
    EXPECT_FALSE(busy());

    const QString other = dir + "/current.v47t";
    sink().Reset();
    sink().Push(plat::Answer::No);
    {
        exttest::DialogScript script({exttest::Do([](QWidget* m) {
            exttest::TypeFileName(m, "current.v47t");
            exttest::Confirm(m);
        })});
        frame->mnuSave_Click();
        EXPECT_TRUE(script.Finished());
    }
    ASSERT_TRUE(QFile::exists(other));
    EXPECT_FALSE(kvtest::ReadFile(other).contains("~~~"));
    EXPECT_EQ(g_NetworkCount, 3);
    EXPECT_EQ(g_MultiNetwork, 1);
    EXPECT_EQ(frame->RecentFiles().GetFileName(1), other);

    // Save All then writes the three networks again.
    sink().Reset();
    sink().Push(plat::Answer::Yes);
    frame->mnuSaveAll_Click();
    EXPECT_EQ(kvtest::ReadFile(other).count("~~~"), 2);
    settle();
    EXPECT_FALSE(busy());
}

// A newcomer's first session: open a data file, add a network, save both,
// program the radio with them, read it back and save what was read: the
// two files hold the same configuration.
TEST_F(Commands, OpenAddSaveProgramAndReadBackGiveTheSameFile)
{
    const QString dir = kvtest::FreshDir("newcomer");
    app::AppSaveUserSetting(3, "DataDirectory", dir);
    const QString opened = networksFile(dir, 1);
    {
        exttest::DialogScript script({choose(opened)});
        frame->mnuOpen_Click();
        ASSERT_TRUE(script.Finished());
    }
    settle();
    frame->mnuAddNetwork_Click();
    ASSERT_EQ(g_NetworkCount, 2);

    const auto saveAllAs = [&](const char* name) {
        sink().Push(plat::Answer::No); // not over the file opened or read
        exttest::DialogScript script({exttest::Do([name](QWidget* m) {
            exttest::TypeFileName(m, name);
            exttest::Confirm(m);
        })});
        frame->mnuSaveAll_Click();
        EXPECT_TRUE(script.Finished()) << name;
        settle();
    };
    saveAllAs("saved.v47t");
    const QByteArray saved = kvtest::ReadFile(dir + "/saved.v47t");
    ASSERT_EQ(saved.count("~~~"), 1) << "two networks saved";
    ASSERT_GT(saved.count("\r\n"), 100) << "the networks' items";

    ASSERT_NO_FATAL_FAILURE(programTheRadio());
    ASSERT_NO_FATAL_FAILURE(readTheRadio());
    EXPECT_EQ(g_NetworkCount, 2);
    saveAllAs("read.v47t");
    const QByteArray read = kvtest::ReadFile(dir + "/read.v47t");
    // What the radio keeps of its own stays its own: item 0 is never
    // written to it, so the read brings its serial number, firmware and
    // hardware versions and the rest of its item 0; the model and record
    // format in item 0 and everything else are the file's.
    const auto configuration = [](const QByteArray& file) {
        QStringList out;
        for (const QString& line : QString::fromLatin1(file).split("\r\n")) {
            if (line.startsWith("Radio Serial Number") || line.startsWith("Firmware Version") ||
                line.startsWith("Hardware Version"))
                continue;
            out << (line.startsWith("0000") ? line.mid(6, 20) : line);
        }
        return out;
    };
    EXPECT_EQ(configuration(read), configuration(saved));
}

// A menu function a page's save ticks while the user has unticked its
// sub-menu on the menu page: the sub-menu is ticked with it, so File > Save
// and File > Open, and programming the radio and reading it back, give the
// tick again.
TEST_F(Commands, AMenuTickAPageGivesSurvivesSaveOpenProgramAndRead)
{
    const auto tick = [](const char* label) {
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT Checked FROM RadioMenuTreeCurrent WHERE FunctionLabel = ?"),
                                      plat::dao::Snapshot, {QString::fromLatin1(label)});
        return rs->Eof() ? -1 : rs->Field(0).toInt();
    };
    settle(); // the default page the start opens
    // The menu page: CALLS unticked (its entries with it), the page closed.
    app::PageForm* menu = showPage("frmRadioMenu");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
    QApplication::processEvents();
    auto* tree = menu->findChild<QTreeView*>(QStringLiteral("treeRadioMenu"));
    ASSERT_NE(tree, nullptr);
    const auto found = qobject_cast<QStandardItemModel*>(tree->model())
                           ->findItems(QStringLiteral("CALLS"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    found[0]->setCheckState(Qt::Unchecked);
    plat::DelayWithEvents(300); // the page's timer after the click
    app::CloseCurrentForm();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    ASSERT_EQ(tick("CALLS"), 0);
    ASSERT_EQ(tick("SELECT PRESET"), 0);

    // The preset calls page: a preset added and typed, the question on
    // closing answered Yes.
    auto* presets = dynamic_cast<app::ArrayGridPage*>(showPage("frmPresetCalls"));
    ASSERT_NE(presets, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(presets));
    kvtest::PageDriver::Click(presets->findChild<QPushButton*>(QStringLiteral("cmdAdd")));
    ASSERT_TRUE(kvtest::PageDriver::TypeIntoCell(presets->Grid(), 0, 1, QStringLiteral("DEPOT")));
    ASSERT_TRUE(kvtest::PageDriver::TypeIntoCell(presets->Grid(), 0, 2, QStringLiteral("201")));
    sink().Reset();
    sink().Push(plat::Answer::Yes);
    app::CloseCurrentForm();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(shownTexts(), QStringList{"Enable Select Preset option in the User Defined Menu?"});
    EXPECT_EQ(tick("SELECT PRESET"), 1);
    EXPECT_EQ(tick("CALLS"), 1);

    const QString dir = kvtest::FreshDir("menutick");
    app::AppSaveUserSetting(3, "DataDirectory", dir);
    {
        exttest::DialogScript script({exttest::Do([](QWidget* m) {
            exttest::TypeFileName(m, "menu.v47t");
            exttest::Confirm(m);
        })});
        frame->mnuSaveAll_Click();
        ASSERT_TRUE(script.Finished());
    }
    settle();
    {
        exttest::DialogScript script({choose(dir + "/menu.v47t")});
        frame->mnuOpen_Click();
        ASSERT_TRUE(script.Finished());
    }
    settle();
    EXPECT_EQ(g_LastAction, "Last Action: Opened File 'menu.v47t'");
    EXPECT_EQ(tick("SELECT PRESET"), 1) << "after the file's open";
    EXPECT_EQ(tick("CALLS"), 1);

    ASSERT_NO_FATAL_FAILURE(programTheRadio());
    // The menu set otherwise before the read: what comes back is the radio's.
    g_DB->Execute("UPDATE RadioMenuTreeCurrent SET Checked = 0 WHERE FunctionLabel IN ('SELECT PRESET', 'CALLS')");
    ASSERT_NO_FATAL_FAILURE(readTheRadio());
    EXPECT_EQ(tick("SELECT PRESET"), 1) << "after the radio's read";
    EXPECT_EQ(tick("CALLS"), 1);
}

// A group address added on the Radio Unit ID page of a network without
// identity codes (the shipped data's): Commit, File > Save All Networks,
// File > New, File > Open give the group back; programmed into the radio
// and read back, so does the radio.
TEST_F(Commands, AGroupOfANetworkWithoutIdentityCodesSurvivesSaveNewOpenProgramAndRead)
{
    settle(); // the default page the start opens
    const auto groupRows = [] {
        return kvtest::PageDriver::TableRows(*g_DB, QStringLiteral("System1GroupGridTable"),
                                             {"GroupNumber", "GroupPrefix", "GroupIdent", "GroupUserProg"});
    };
    const auto maximum = [] {
        g_rsNonGridData->Requery();
        g_rsNonGridData->MoveFirst();
        return g_rsNonGridData->Field("MaxNumberOfGroups").toString();
    };
    ASSERT_EQ(g_DB->OpenRecordset("SELECT count(*) FROM System1NetworkIDCode", plat::dao::Snapshot)->Field(0).toInt(), 0)
        << "the shipped network holds no identity code";
    app::PageForm* page = showPage("frmRadioUnitID");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    auto* max = page->findChild<QLineEdit*>(QStringLiteral("txtMaxGroups"));
    ASSERT_NE(max, nullptr);
    kvtest::PageDriver::ClickAndTypeOver(max, QStringLiteral("5"));
    kvtest::PageDriver::Key(Qt::Key_Tab);
    kvtest::PageDriver::Click(page->findChild<QPushButton*>(QStringLiteral("cmdAdd")));
    auto* grid = page->findChild<app::KitGrid*>(QStringLiteral("grdGroupGrid"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 1) << "a row appears";
    frame->mnuValidate->trigger();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    const QStringList added = groupRows();
    ASSERT_EQ(added.size(), 1);
    ASSERT_EQ(maximum(), "5");

    const QString dir = kvtest::FreshDir("groups");
    app::AppSaveUserSetting(3, "DataDirectory", dir);
    {
        exttest::DialogScript script({exttest::Do([](QWidget* m) {
            exttest::TypeFileName(m, "groups.v47t");
            exttest::Confirm(m);
        })});
        frame->mnuSaveAll_Click();
        ASSERT_TRUE(script.Finished());
    }
    settle();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    frame->mnuNew_Click();
    settle();
    ASSERT_TRUE(groupRows().isEmpty()) << "File > New";
    {
        exttest::DialogScript script({choose(dir + "/groups.v47t")});
        frame->mnuOpen_Click();
        ASSERT_TRUE(script.Finished());
    }
    settle();
    EXPECT_EQ(g_LastAction, "Last Action: Opened File 'groups.v47t'") << shownTexts().join('\n').toStdString();
    EXPECT_EQ(maximum(), "5");
    EXPECT_EQ(groupRows(), added) << "after the file's open";

    ASSERT_NO_FATAL_FAILURE(programTheRadio());
    frame->mnuNew_Click();
    settle();
    ASSERT_NO_FATAL_FAILURE(readTheRadio());
    EXPECT_EQ(maximum(), "5");
    EXPECT_EQ(groupRows(), added) << "after the radio's read";
}

// File > Open of the shipped file cut at a line end inside the menu item
// (without its second line) is refused with the item named, and the two
// networks opened before stay with the last action.
TEST_F(Commands, OpenOfAFileCutInsideAnItemIsRefusedAndKeepsTheNetworks)
{
    const QString dir = kvtest::FreshDir("cutopen");
    app::AppSaveUserSetting(3, "DataDirectory", dir);
    const QString two = networksFile(dir, 2);
    {
        exttest::DialogScript script({choose(two)});
        frame->mnuOpen_Click();
        ASSERT_TRUE(script.Finished());
    }
    settle();
    ASSERT_EQ(g_NetworkCount, 2);
    ASSERT_EQ(g_LastAction, "Last Action: Opened File 'networks2.v47t'");

    QByteArray text = kvtest::ReadFile(folder + "/Default.v47t");
    ASSERT_TRUE(text.contains("\r\n3901018540\r\n"));
    text.replace("3901018540\r\n", "");
    const QString cut = dir + "/cut.v47t";
    ASSERT_TRUE(kvtest::WriteFile(cut, text));
    sink().Reset();
    {
        exttest::DialogScript script({choose(cut)});
        frame->mnuOpen_Click();
        ASSERT_TRUE(script.Finished());
    }
    EXPECT_EQ(shownTexts(), QStringList{"The data file " + cut + " is damaged: item 57 stops short of its bytes. "
                                        "Nothing was loaded."});
    EXPECT_EQ(g_NetworkCount, 2);
    EXPECT_EQ(g_LastAction, "Last Action: Opened File 'networks2.v47t'");
    EXPECT_FALSE(busy());
}

TEST_F(Commands, AppendWithEveryNetworkInUseSaysSoWithoutADialog)
{
    const struct {
        int model;
        int networks;
    } cases[] = {{19, 4}, {17, 1}};
    for (const auto& c : cases) {
        g_RadioModel = 19;
        dropToOneNetwork();
        addNetworks(c.networks);
        g_RadioModel = c.model;
        sink().Reset();
        exttest::DialogScript script({exttest::Reject()}, 1500);
        frame->mnuAppend_Click();
        EXPECT_EQ(shownTexts(), QStringList{"All the available networks are in use. Before appending another network "
                                            "you will need to remove one of the existing ones."});
        EXPECT_FALSE(script.Finished()) << "no dialog";
        EXPECT_FALSE(busy());
        EXPECT_EQ(g_NetworkCount, c.networks);
    }
}

// The record lines of a QEL file by network (the header and the "~~~"
// lines left out), and a file of such networks.
QList<QStringList> qelNetworks(const QString& path)
{
    QList<QStringList> networks{{}};
    const QStringList lines = QString::fromLatin1(kvtest::ReadFile(path)).split("\r\n", Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(lines.indexOf("---") + 1)) {
        if (line == "~~~")
            networks << QStringList{};
        else
            networks.last() << line;
    }
    return networks;
}

int itemOfLine(const QString& line) { return line.mid(line.startsWith('f') ? 1 : 0, 2).toInt(nullptr, 16); }

QString writeQelNetworks(const QString& path, const QList<QStringList>& networks)
{
    QStringList out{"***", "###", "Date : x", "---"};
    for (qsizetype n = 0; n < networks.size(); ++n) {
        if (n > 0)
            out << "~~~";
        out << networks[n];
    }
    EXPECT_TRUE(kvtest::WriteFile(path, (out.join("\r\n") + "\r\n").toLatin1()));
    return path;
}

QString networkName(int16_t network)
{
    SwitchToSystem(network);
    return g_rsNonGridData->Field("NetworkName").toString();
}

// The automation takes a QEL file by its extension both ways: two networks
// exported, imported and exported again give the same records.
TEST_F(Commands, TheAutomationRoundTripsATwoNetworkQelFile)
{
    const QString dir = kvtest::FreshDir("automationqel");
    RalunTestAutomation automation;
    ASSERT_EQ(automation.LoadFile(networksFile(dir, 2)), 0);
    SwitchToSystem(2);
    g_rsNonGridData->Edit();
    g_rsNonGridData->SetField("NetworkName", "SOUTH");
    g_rsNonGridData->Update();
    const QString fleet = dir + "/fleet.qmn";
    ASSERT_EQ(automation.SaveFile(fleet), 0) << automation.ErrorCode().toStdString();
    EXPECT_FALSE(g_QELExport);
    const QList<QStringList> written = qelNetworks(fleet);
    ASSERT_EQ(written.size(), 2);
    for (const QStringList& network : written) {
        ASSERT_FALSE(network.isEmpty());
        EXPECT_TRUE(network.first().startsWith("00001151454C2D")) << network.first().toStdString();
    }

    addNetworks(3);
    ASSERT_EQ(automation.LoadFile(fleet), 0) << automation.ErrorCode().toStdString();
    EXPECT_FALSE(g_QELImport);
    EXPECT_EQ(g_NetworkCount, 2);
    EXPECT_EQ(networkName(1), "NETWORK1");
    EXPECT_EQ(networkName(2), "SOUTH");
    const QString again = dir + "/again.qmn";
    ASSERT_EQ(automation.SaveFile(again), 0) << automation.ErrorCode().toStdString();
    const QList<QStringList> read = qelNetworks(again);
    ASSERT_EQ(read.size(), 2);
    for (int n : {0, 1})
        EXPECT_EQ(read[n].join('\n').toStdString(), written[n].join('\n').toStdString()) << "network " << n + 1;
}

// A QEL file without a header whose lines are not all record lines is
// refused with why, as the window says it.
TEST_F(Commands, TheAutomationRefusesAQelFileWithoutAHeader)
{
    const QString dir = kvtest::FreshDir("headerlessqel");
    RalunTestAutomation automation;
    ASSERT_EQ(automation.LoadFile(networksFile(dir, 2)), 0);
    const QString fleet = dir + "/fleet.qmn";
    ASSERT_EQ(automation.SaveFile(fleet), 0) << automation.ErrorCode().toStdString();
    const QByteArray text = kvtest::ReadFile(fleet);
    const qsizetype records = text.indexOf("---\r\n") + 5;
    ASSERT_GT(records, 5);
    for (const QByteArray& header : {QByteArray(), QByteArray("***\r\n---\r\n")}) {
        SCOPED_TRACE(header.toStdString());
        const QString headerless = dir + "/headerless.qmn";
        ASSERT_TRUE(kvtest::WriteFile(headerless, header + text.mid(records) + "not a record\r\n"));
        EXPECT_EQ(automation.LoadFile(headerless), 1);
        EXPECT_EQ(automation.ErrorCode(), "The file " + headerless +
                                              " is no QEL data file: it does not start with the header of one (a "
                                              "line \"***\", the file's information, a line \"---\"). Nothing was "
                                              "loaded.");
        // Refused before the data held are let go.
        EXPECT_EQ(g_NetworkCount, 2);
    }
}

// A later network whose file lacks items starts from the default data: it
// saves, and without its name item it is named as an added network is.
TEST_F(Commands, ALaterNetworkLackingItemsTakesTheDefaults)
{
    const QString dir = kvtest::FreshDir("partialqel");
    RalunTestAutomation automation;
    ASSERT_EQ(automation.LoadFile(networksFile(dir, 2)), 0);
    ASSERT_EQ(automation.SaveFile(dir + "/fleet.qmn"), 0) << automation.ErrorCode().toStdString();
    const QList<QStringList> written = qelNetworks(dir + "/fleet.qmn");
    ASSERT_EQ(written.size(), 2);
    for (int missing : {26, 48}) {
        SCOPED_TRACE(missing);
        QList<QStringList> networks = written;
        const qsizetype before = networks[1].size();
        networks[1].removeIf([missing](const QString& line) { return itemOfLine(line) == missing; });
        ASSERT_LT(networks[1].size(), before);
        const QString path = writeQelNetworks(dir + QStringLiteral("/without%1.qmn").arg(missing), networks);
        ASSERT_EQ(automation.LoadFile(path), 0) << automation.ErrorCode().toStdString();
        ASSERT_EQ(g_NetworkCount, 2);
        EXPECT_EQ(networkName(2), missing == 48 ? "NETWORK2" : "NETWORK1");
        const QString saved = dir + "/saved.qmn";
        ASSERT_EQ(automation.SaveFile(saved), 0) << automation.ErrorCode().toStdString();
        // The missing item comes back as the default data's (the name as
        // checked above).
        QList<QStringList> read = qelNetworks(saved);
        ASSERT_EQ(read.size(), 2);
        QStringList expected = written[1];
        for (QStringList* lines : {&read[1], &expected})
            lines->removeIf([](const QString& line) { return itemOfLine(line) == 48; });
        EXPECT_EQ(read[1].join('\n').toStdString(), expected.join('\n').toStdString());
        ASSERT_EQ(automation.SaveFile(dir + "/saved.v47t"), 0) << automation.ErrorCode().toStdString();
    }
}

// A network whose QEL file gives it no channel block (the item left out)
// or no short data message presets takes File > New's, as a data file's
// network does: what the import took saves as the program's own file,
// which opens and saves again to the same bytes. So does a data file's
// network whose channel block item holds no bytes.
TEST_F(Commands, AQelNetworkWithoutBlocksOrPresetsTakesFileNewsAndSavesAsItReadsBack)
{
    const QString dir = kvtest::FreshDir("noblocksqel");
    RalunTestAutomation automation;
    ASSERT_EQ(automation.LoadFile(networksFile(dir, 2)), 0);
    ASSERT_EQ(automation.SaveFile(dir + "/fleet.qmn"), 0) << automation.ErrorCode().toStdString();
    const QList<QStringList> written = qelNetworks(dir + "/fleet.qmn");
    ASSERT_EQ(written.size(), 2);
    // The channel blocks, and the presets of the layout of version 0211.
    const struct {
        const char* name;
        std::set<int> left;
        std::vector<int> networks;
    } cases[] = {
        {"blocks of both", {42}, {0, 1}},
        {"blocks of the first", {42}, {0}},
        {"blocks and presets of the second", {42, 51}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QStringList> networks = written;
        for (const int n : c.networks) {
            const qsizetype before = networks[n].size();
            networks[n].removeIf([&](const QString& line) { return c.left.count(itemOfLine(line)) > 0; });
            ASSERT_LT(networks[n].size(), before);
        }
        const QString path = writeQelNetworks(dir + "/without.qmn", networks);
        ASSERT_EQ(automation.LoadFile(path), 0) << automation.ErrorCode().toStdString();
        ASSERT_EQ(g_NetworkCount, 2);
        for (const int16_t network : {1, 2}) {
            SwitchToSystem(network);
            g_rsTrunkedChannelBlocks->Requery();
            EXPECT_EQ(g_rsTrunkedChannelBlocks->RecordCount(), 1) << network;
            g_rsSDM->Requery();
            EXPECT_GT(g_rsSDM->RecordCount(), 0) << network;
        }
        const QString first = dir + "/first.v47t";
        const QString second = dir + "/second.v47t";
        ASSERT_EQ(automation.SaveFile(first), 0) << automation.ErrorCode().toStdString();
        ASSERT_EQ(automation.LoadFile(first), 0) << automation.ErrorCode().toStdString();
        ASSERT_EQ(automation.SaveFile(second), 0) << automation.ErrorCode().toStdString();
        const QByteArray bytes = kvtest::ReadFile(first);
        EXPECT_EQ(bytes.count("\n2A00"), 2) << "each network's block";
        EXPECT_EQ(kvtest::ReadFile(second).toStdString(), bytes.toStdString());
    }

    // A data file's network whose channel block item holds no bytes opens
    // the same way.
    const QString own = dir + "/own.v47t";
    ASSERT_EQ(automation.SaveFile(own), 0) << automation.ErrorCode().toStdString();
    QStringList lines = QString::fromLatin1(kvtest::ReadFile(own)).split("\r\n");
    const auto block = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("2A00"); });
    ASSERT_NE(block, lines.end());
    *block = QStringLiteral("2A0000") + GenerateCheckSum(QStringLiteral("2A0000"));
    const QString empty = dir + "/empty.v47t";
    ASSERT_TRUE(kvtest::WriteFile(empty, lines.join("\r\n").toLatin1()));
    ASSERT_EQ(automation.LoadFile(empty), 0) << automation.ErrorCode().toStdString();
    SwitchToSystem(1);
    g_rsTrunkedChannelBlocks->Requery();
    EXPECT_EQ(g_rsTrunkedChannelBlocks->RecordCount(), 1);
    ASSERT_EQ(automation.SaveFile(dir + "/first.v47t"), 0) << automation.ErrorCode().toStdString();
    ASSERT_EQ(automation.LoadFile(dir + "/first.v47t"), 0) << automation.ErrorCode().toStdString();
    ASSERT_EQ(automation.SaveFile(dir + "/second.v47t"), 0) << automation.ErrorCode().toStdString();
    EXPECT_EQ(kvtest::ReadFile(dir + "/second.v47t").toStdString(),
              kvtest::ReadFile(dir + "/first.v47t").toStdString());
}

// A QEL file of the conventional program (its product type "1") is refused
// with a message, in the automation as in the window.
TEST_F(Commands, AConventionalQelFileIsRefused)
{
    const QString dir = kvtest::FreshDir("conventionalqel");
    RalunTestAutomation automation;
    ASSERT_EQ(automation.SaveFile(dir + "/own.qps"), 0) << automation.ErrorCode().toStdString();
    QList<QStringList> networks = qelNetworks(dir + "/own.qps");
    QString& header = networks[0][0];
    ASSERT_EQ(header.mid(6 + 14, 2), "32") << header.toStdString();
    header.replace(6 + 14, 2, "31");
    header = header.left(header.size() - 2) + GenerateCheckSum(header.left(header.size() - 2));
    const QString path = writeQelNetworks(dir + "/conventional.qps", networks);
    sink().Reset();
    EXPECT_EQ(automation.LoadFile(path), 1);
    EXPECT_EQ(automation.ErrorCode(), "This application can only configure Trunked radios.");
    EXPECT_EQ(shownTexts(), QStringList{"This application can only configure Trunked radios."});
    // A file whose lines are no record lines says so.
    const QString garbage = dir + "/garbage.qps";
    kvtest::WriteFile(garbage, "***\r\nDate : x\r\n---\r\nnot a data file\r\n");
    sink().Reset();
    EXPECT_EQ(automation.LoadFile(garbage), 1);
    const QString damaged =
        "The data file " + garbage + " is damaged: line 4 is no valid record line. Nothing was loaded.";
    EXPECT_EQ(automation.ErrorCode(), damaged);
    EXPECT_EQ(shownTexts(), QStringList{damaged});
}

// The data bytes of an item's record lines, and record lines of such bytes.
QString itemBytes(const QStringList& lines, int item)
{
    QString hex;
    for (const QString& line : lines)
        if (itemOfLine(line) == item)
            hex += line.mid(6, 2 * line.mid(4, 2).toInt(nullptr, 16));
    return hex;
}

QStringList recordLines(int16_t item, const QString& hex)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FormatDataToFile(hex, item, buffer);
    return QString::fromLatin1(buffer.data()).split("\r\n", Qt::SkipEmptyParts);
}

QString programLog() { return QString::fromUtf8(kvtest::ReadFile(app::AppLogPath())); }

// The program started by a user whose locale groups thousands (en_US with
// a comma, de_DE with a point, which also takes a comma for decimals).
class FactoryModeWindow : public Commands, public ::testing::WithParamInterface<const char*> {
protected:
    const kvtest::UserLocale locale{QLocale(QString::fromLatin1(GetParam()))};
};

// In factory mode, chosen from the Tools menu, the radio's range (0.025 to
// 1310 MHz) holds the channel blocks in place of the band: a file whose
// block lies at Rx 1100 MHz (a 6.25 kHz word of 176 000, a spacing of 50
// kHz) opens as Rx 1100 MHz, Save All writes it without a message, and the
// file saved opens and saves again to the same file.
TEST_P(FactoryModeWindow, AFileWithABlockOutsideTheBandOpensAndSavesAllAgain)
{
    EXPECT_EQ(g_DecimalSymbol, QLocale().decimalPoint()) << "the start takes the user's decimal symbol";
    frame->mnuFactory_Click();
    settle();
    ASSERT_TRUE(g_FactoryMode);
    const QString dir = kvtest::FreshDir("factorywindow");
    app::AppSaveUserSetting(3, "DataDirectory", dir);
    QStringList lines = QString::fromLatin1(kvtest::ReadFile(folder + "/Default.v47t")).split("\r\n");
    const auto at = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("2A00"); });
    ASSERT_NE(at, lines.end());
    const QString record = QStringLiteral("2A0013") + QStringLiteral("0001DDD002000801D723AF80027F00007F0000");
    *at = record + GenerateCheckSum(record);
    const QString opened = dir + "/high.v47t";
    ASSERT_TRUE(kvtest::WriteFile(opened, lines.join("\r\n").toLatin1()));

    const auto open = [&](const QString& path) {
        sink().Reset();
        exttest::DialogScript script({choose(path)});
        frame->mnuOpen_Click();
        EXPECT_TRUE(script.Finished());
        settle();
    };
    const auto saveAllAs = [&](const char* name) {
        sink().Reset();
        sink().Push(plat::Answer::No); // not over the file opened
        exttest::DialogScript script({exttest::Do([name](QWidget* m) {
            exttest::TypeFileName(m, name);
            exttest::Confirm(m);
        })});
        frame->mnuSaveAll_Click();
        EXPECT_TRUE(script.Finished()) << name;
        settle();
        EXPECT_EQ(shownTexts().filter(QStringLiteral("Error")), QStringList{}) << name;
        return kvtest::ReadFile(dir + QLatin1Char('/') + QLatin1String(name));
    };
    const auto configuration = [](const QByteArray& file) { return file.mid(file.indexOf("---\r\n")); };
    open(opened);
    ASSERT_GT(g_rsTrunkedChannelBlocks->RecordCount(), 0) << shownTexts().join('\n').toStdString();
    g_rsTrunkedChannelBlocks->MoveFirst();
    EXPECT_EQ(g_rsTrunkedChannelBlocks->Field("RxFreq").toString(), "1100");
    const QByteArray saved = saveAllAs("saved.v47t");
    ASSERT_FALSE(saved.isEmpty()) << shownTexts().join('\n').toStdString();
    open(dir + "/saved.v47t");
    EXPECT_EQ(configuration(saveAllAs("again.v47t")), configuration(saved));
}

INSTANTIATE_TEST_SUITE_P(Locales, FactoryModeWindow, ::testing::Values("en_US", "de_DE"));

class QelImportCommand : public Commands {
protected:
    void SetUp() override
    {
        Commands::SetUp();
        dir = kvtest::FreshDir("qelimport");
        app::AppSaveUserSetting(3, "ImportDirectory", dir);
    }
    // The import command with the file's name typed into its dialog; what
    // it showed.
    QStringList ImportByHand(const QString& path)
    {
        sink().Reset();
        exttest::DialogScript script({choose(path)});
        EXPECT_TRUE(frame->mnuImportBexaFile->isEnabled());
        // The command ends by the default page's timer, which may have run
        // within it.
        const int runs = DefaultPageTimerRuns();
        frame->mnuImportBexaFile->trigger();
        EXPECT_TRUE(script.Finished()) << shownTexts().join('|').toStdString();
        EXPECT_FALSE(g_QELImport);
        plat::WaitUntil([runs] { return DefaultPageTimerRuns() > runs; }, 2000);
        return shownTexts();
    }
    // The program's own export of the configuration it holds, by network.
    QList<QStringList> OwnExport(RalunTestAutomation& automation, const QString& name = "own.qmn")
    {
        EXPECT_EQ(automation.SaveFile(dir + "/" + name), 0) << automation.ErrorCode().toStdString();
        return qelNetworks(dir + "/" + name);
    }
    QString dir;
};

// What the file carries that no step of the trunked import reads is passed
// over and named in one warning, in the window and in the automation's log:
// items the trunked layout does not define or no step reads, and radio
// messages other than the program's (which it keeps). Reserved items and
// what only the first network gives the radio are passed over without a
// word.
TEST_F(QelImportCommand, WhatNoStepSetsIsNamedOnceInTheWindowAndTheLog)
{
    RalunTestAutomation automation;
    ASSERT_EQ(automation.LoadFile(networksFile(dir, 2)), 0);
    const QList<QStringList> own = OwnExport(automation);
    ASSERT_EQ(own.size(), 2);
    // The radio messages, each ended by the byte FE: the first one's text
    // becomes "HI".
    const QString messages = itemBytes(own[0], 56);
    qsizetype end = 0;
    while (end < messages.size() && messages.mid(end, 2) != "FE")
        end += 2;
    ASSERT_LT(end, messages.size()) << messages.toStdString();
    ASSERT_NE(messages.left(end), "4849");
    QString changed = messages;
    changed.replace(0, end, "4849");
    const QStringList unknown = recordLines(3, "31323334") + recordLines(31, "01") + recordLines(63, "0102030405") +
                                recordLines(76, "0000");
    struct Case {
        const char* name;
        QList<QStringList> networks;
        QString named; // the warning's list; empty: no warning
    };
    QList<QStringList> withUnknown = own;
    withUnknown[0] += unknown;
    QList<QStringList> otherMessages = own;
    otherMessages[0].removeIf([](const QString& line) { return itemOfLine(line) == 56; });
    otherMessages[0] += recordLines(56, changed);
    QList<QStringList> laterNetworkOnly = own;
    laterNetworkOnly[1] += recordLines(3, "31323334");
    const Case cases[] = {
        {"the program's own export", own, {}},
        {"items the layout does not define or no step reads", withUnknown,
         "QEL Item 3**QEL Item 31**QEL Item 63**QEL Item 76**"},
        {"a radio message of its own", otherMessages, "Radio Message 1: HI**"},
        {"an unknown item in the second network", laterNetworkOnly, "QEL Item 3**"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeQelNetworks(dir + "/carried.qmn", c.networks);
        const QStringList shown = ImportByHand(path);
        EXPECT_EQ(g_LastAction, "Last Action: Opened File 'carried.qmn'") << shown.join('|').toStdString();
        EXPECT_EQ(g_NetworkCount, 2);
        if (c.named.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
        } else {
            EXPECT_EQ(shown, QStringList{app::QelUnsupportedWarning(c.named)});
        }

        QFile::remove(app::AppLogPath());
        sink().Reset();
        EXPECT_EQ(automation.LoadFile(path), 0) << automation.ErrorCode().toStdString();
        EXPECT_EQ(automation.ErrorCode(), "None");
        EXPECT_EQ(g_NetworkCount, 2);
        if (c.named.isEmpty()) {
            EXPECT_FALSE(programLog().contains("RalunTestAutomation")) << programLog().toStdString();
        } else {
            const QString logged = programLog();
            EXPECT_TRUE(logged.contains("\tRalunTestAutomation: " + path + "\r\n")) << logged.toStdString();
            for (const QString& line : app::QelUnsupportedWarning(c.named).split("\r\n")) {
                EXPECT_TRUE(logged.contains("\t" + line + "\r\n"))
                    << line.toStdString() << "\n" << logged.toStdString();
            }
        }
    }
}

// Bytes that are no record lines refuse the file with the line that is
// not one, the same text in the window and in the automation, and both
// keep the data held.
TEST_F(QelImportCommand, BinaryBytesAreADamagedLine)
{
    RalunTestAutomation automation;
    ASSERT_EQ(automation.LoadFile(networksFile(dir, 2)), 0);
    const QList<QStringList> own = OwnExport(automation);
    const QByteArray records = (own[0].join("\r\n") + "\r\n").toLatin1();
    // Bytes of every value but the line ends.
    QByteArray binary;
    for (int i = 0; i < 300; ++i)
        if (const int b = (i * 77 + 1) % 256; b != '\r' && b != '\n')
            binary += static_cast<char>(b);
    struct Case {
        const char* name;
        QByteArray text;
        int line;
    };
    const Case cases[] = {
        {"binary bytes after the records", "***\r\nDate : x\r\n---\r\n" + records + binary + "\r\n",
         4 + static_cast<int>(own[0].size())},
        {"binary bytes alone after the header", "***\r\nDate : x\r\n---\r\n" + binary, 4},
        {"a line of hex digits of an item no layout defines, too short", "***\r\nDate : x\r\n---\r\n4C0001\r\n", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir + "/binary.qps";
        ASSERT_TRUE(kvtest::WriteFile(path, c.text));
        const QString damaged = QStringLiteral("The data file %1 is damaged: line %2 is no valid record line. Nothing "
                                               "was loaded.")
                                    .arg(path)
                                    .arg(c.line);
        const QString lastAction = g_LastAction;
        EXPECT_EQ(ImportByHand(path), QStringList{damaged});
        EXPECT_EQ(g_LastAction, lastAction);
        EXPECT_EQ(g_NetworkCount, 2);
        ASSERT_EQ(automation.LoadFile(networksFile(dir, 2)), 0);
        sink().Reset();
        EXPECT_EQ(automation.LoadFile(path), 1);
        EXPECT_EQ(automation.ErrorCode(), damaged);
        EXPECT_EQ(g_NetworkCount, 2);
    }
}

// A file without a header whose lines are all record lines is read from
// its first line by the window as by the automation; one with a line that
// is no record line is refused by both with the same text.
TEST_F(QelImportCommand, AHeaderlessFileOfRecordsImportsInTheWindowAsInTheAutomation)
{
    RalunTestAutomation automation;
    ASSERT_EQ(automation.LoadFile(networksFile(dir, 2)), 0);
    SwitchToSystem(2);
    g_rsNonGridData->Edit();
    g_rsNonGridData->SetField("NetworkName", "SOUTH");
    g_rsNonGridData->Update();
    const QList<QStringList> own = OwnExport(automation);
    const QString path = dir + "/headerless.qmn";
    ASSERT_TRUE(
        kvtest::WriteFile(path, (own[0].join("\r\n") + "\r\n~~~\r\n" + own[1].join("\r\n") + "\r\n").toLatin1()));

    addNetworks(3);
    EXPECT_TRUE(ImportByHand(path).isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(g_LastAction, "Last Action: Opened File 'headerless.qmn'");
    ASSERT_EQ(g_NetworkCount, 2);
    EXPECT_EQ(networkName(2), "SOUTH");
    const QList<QStringList> byWindow = OwnExport(automation, "window.qmn");

    addNetworks(3);
    ASSERT_EQ(automation.LoadFile(path), 0) << automation.ErrorCode().toStdString();
    ASSERT_EQ(g_NetworkCount, 2);
    const QList<QStringList> byAutomation = OwnExport(automation, "automation.qmn");
    EXPECT_EQ(byWindow, byAutomation);
    EXPECT_EQ(byWindow, own);

    // A line that is no record line: the same refusal in both.
    ASSERT_TRUE(kvtest::WriteFile(path, (own[0].join("\r\n") + "\r\nnot a record\r\n").toLatin1()));
    const QString refusal = "The file " + path +
                            " is no QEL data file: it does not start with the header of one (a line \"***\", the "
                            "file's information, a line \"---\"). Nothing was loaded.";
    EXPECT_EQ(ImportByHand(path), QStringList{refusal});
    EXPECT_EQ(g_NetworkCount, 2);
    EXPECT_EQ(automation.LoadFile(path), 1);
    EXPECT_EQ(automation.ErrorCode(), refusal);
}

// Channel blocks that no save could write again (every byte 00: no
// frequency, no stop channel) are refused by the window's import as by the
// automation, with the page's message; the automation keeps the data held,
// and a save goes through after either.
TEST_F(QelImportCommand, ChannelBlocksNoSaveCouldWriteAreRefusedAtTheImport)
{
    RalunTestAutomation automation;
    QList<QStringList> networks = OwnExport(automation, "own.qps");
    ASSERT_FALSE(networks.isEmpty());
    for (QString& l : networks[0]) {
        if (!l.startsWith("2A"))
            continue;
        const QString line = l.left(6) + QString(l.mid(4, 2).toInt(nullptr, 16) * 2, QLatin1Char('0'));
        l = line + GenerateCheckSum(line);
    }
    const QString path = writeQelNetworks(dir + "/zero.qps", networks);
    const QStringList shown = ImportByHand(path);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first().trimmed(), "0 is not a valid frequency.");
    EXPECT_NE(g_LastAction, "Last Action: Opened File 'zero.qps'");
    EXPECT_EQ(automation.SaveFile(dir + "/after.v47t"), 0) << automation.ErrorCode().toStdString();
    EXPECT_EQ(automation.LoadFile(path), 1);
    EXPECT_EQ(automation.ErrorCode().trimmed(), "0 is not a valid frequency.");
    EXPECT_EQ(automation.SaveFile(dir + "/after.v47t"), 0) << automation.ErrorCode().toStdString();
}

// The import command refuses a file of networks with a record line twice
// or missing, cut at a line end inside an item, or whose last line is item
// 1's again, with the damaged file's text, as the automation does.
TEST_F(QelImportCommand, ALineTwiceOrMissingOrCutOrAStrayLastLineIsRefusedWithTheDamagedFilesText)
{
    RalunTestAutomation automation;
    ASSERT_EQ(automation.LoadFile(networksFile(dir, 2)), 0);
    ASSERT_EQ(automation.SaveFile(dir + "/own.qmn"), 0) << automation.ErrorCode().toStdString();
    const QByteArray own = kvtest::ReadFile(dir + "/own.qmn");
    const qsizetype item1 = own.indexOf("\n0100") + 1;
    ASSERT_GT(item1, 0);
    const QByteArray item1Line = own.mid(item1, own.indexOf('\n', item1) + 1 - item1);
    const struct {
        const char* name;
        kvtest::DamagedQelFile file;
    } cases[] = {
        {"twice.qmn", kvtest::QelLineTwice(own, "20")},
        {"missing.qmn", kvtest::QelLineMissing(own)},
        {"cut.qmn", kvtest::QelCutAfterFirstLine(own)},
        {"stray.qmn",
         {own + item1Line,
          QStringLiteral("line %1 repeats an item that came before. Nothing was loaded.").arg(own.count('\n') + 1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.file.bytes.isEmpty()) << own.toStdString();
        const QString path = dir + "/" + c.name;
        ASSERT_TRUE(kvtest::WriteFile(path, c.file.bytes));
        EXPECT_EQ(ImportByHand(path), QStringList{"The data file " + path + " is damaged: " + c.file.refusal});
    }
}

// A data file and a QEL file of two networks that the program saved, each
// item cut at each line end inside it, or its last line a byte short (in
// the QEL file, each item of a layout it shares with the program's own
// file): the automation's LoadFile gives 1 with the item named, and the
// networks held stay as they were.
TEST_F(QelImportCommand, AnItemCutOrAByteShortInADataOrQelFileIsRefusedAndTheNetworksStay)
{
    RalunTestAutomation automation;
    ASSERT_EQ(automation.LoadFile(networksFile(dir, 3)), 0);
    ASSERT_EQ(automation.SaveFile(dir + "/held.v47t"), 0);
    const QByteArray held = kvtest::ReadFile(dir + "/held.v47t");
    ASSERT_EQ(automation.LoadFile(networksFile(dir, 2)), 0);
    for (const char* name : {"own.v47t", "own.qmn"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(automation.SaveFile(dir + "/" + name), 0) << automation.ErrorCode().toStdString();
        const QStringList lines = QString::fromLatin1(kvtest::ReadFile(dir + "/" + name)).split("\r\n");
        const bool qel = QString::fromLatin1(name).endsWith(".qmn");
        std::vector<kvtest::CutInsideItem> damaged = kvtest::CutsInsideItems(lines);
        std::vector<kvtest::CutInsideItem> shortened = kvtest::LastLinesAByteShort(lines);
        // A QEL file's items have the sizes of its QEL version (0211, the
        // export's): an item of one record, or a table of records, a byte
        // short is told by them, and so is one of a layout the QEL file
        // shares with the program's own file. The lookup slots hold what
        // they hold.
        const std::vector<app::WholeItemRule> shapes = ItemShapes();
        if (qel) {
            const QString version = std::exchange(g_QELVersion, QStringLiteral("0211"));
            const bool importing = std::exchange(g_QELImport, true);
            std::erase_if(shortened, [&shapes](const kvtest::CutInsideItem& d) {
                const app::WholeItemRule* rule = app::FindItemRule(shapes, static_cast<int16_t>(d.item));
                if (rule && rule->whole == app::ItemWhole::Layout && rule->qelFrom >= 0)
                    return false;
                app::clsItem sized;
                sized.InitialiseItem(static_cast<int16_t>(d.item));
                return d.item == 41 || sized.intItemSize() <= 0 || sized.intItemRecordSize() <= 0 ||
                       sized.intItemRecordSize() > sized.intItemSize();
            });
            g_QELImport = importing;
            g_QELVersion = version;
        }
        ASSERT_GE(shortened.size(), qel ? 50u : 60u);
        damaged.insert(damaged.end(), shortened.begin(), shortened.end());
        // The radio's messages are never read: the program writes its own.
        // In a QEL file the identity holds what it holds (the versions
        // alone, or the database version after them).
        std::erase_if(damaged, [qel](const kvtest::CutInsideItem& d) { return d.item == 56 || (qel && d.item == 0); });
        ASSERT_EQ(automation.LoadFile(dir + "/held.v47t"), 0);
        const QString path = dir + "/damaged" + QString::fromLatin1(name).mid(3);
        for (const kvtest::CutInsideItem& d : damaged) {
            SCOPED_TRACE(QStringLiteral("item %1, %2 lines").arg(d.item).arg(d.kept).toStdString());
            ASSERT_TRUE(kvtest::WriteFile(path, d.lines.join("\r\n").toLatin1()));
            EXPECT_EQ(automation.LoadFile(path), 1);
            EXPECT_EQ(
                automation.ErrorCode(),
                QStringLiteral("The data file %1 is damaged: item %2 stops short of its bytes. Nothing was loaded.")
                    .arg(path)
                    .arg(d.item));
        }
        ASSERT_EQ(automation.SaveFile(dir + "/after.v47t"), 0);
        EXPECT_EQ(kvtest::ReadFile(dir + "/after.v47t"), held);
        ASSERT_EQ(automation.LoadFile(dir + "/" + name), 0) << automation.ErrorCode().toStdString();
    }
}

// The program's own export of one network and of two, cut at each line end
// between its items: the window's import and the automation's LoadFile
// name, in one warning, every item that the networks lack whose values the
// import of version 0211 reads and that the export writes whatever the
// data hold (on a zeroed record, or the presets, preset calls, channel
// blocks, status labels, name and item 79 that every network has), the
// radio-wide ones in the first network alone; the whole export imports
// without a word. The warning follows the list of what the import could
// not take.
TEST_F(QelImportCommand, AFileCutBetweenItemsNamesTheItemsThatTookTheirDefaults)
{
    const std::set<int> everyNetwork = {1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                        17, 18, 20, 21, 23, 25, 26, 27, 28, 29, 30, 32, 33, 34, 35,
                                        36, 37, 38, 39, 40, 42, 43, 44, 45, 48, 53, 60, 68};
    const std::set<int> firstNetworkAlone = {58, 59, 64, 79};
    const auto warningOf = [](const std::set<int>& lacking) {
        QStringList numbers;
        for (const int n : lacking)
            numbers << QString::number(n);
        return lacking.empty() ? QString()
                               : QStringLiteral("The file does not hold the items %1: they have their default values.")
                                     .arg(numbers.join(QStringLiteral(", ")));
    };
    RalunTestAutomation automation;
    for (const int count : {1, 2}) {
        SCOPED_TRACE(QStringLiteral("%1 network(s)").arg(count).toStdString());
        ASSERT_EQ(automation.LoadFile(networksFile(dir, count)), 0) << automation.ErrorCode().toStdString();
        const QString name = count == 1 ? QStringLiteral("cut.qps") : QStringLiteral("cut.qmn");
        const QList<QStringList> own = OwnExport(automation, "own" + name.mid(3));
        ASSERT_EQ(own.size(), count);
        // In the file of two networks the cuts in the second: those in the
        // first leave a file of one network, as above.
        for (qsizetype network = count - 1; network < own.size(); ++network) {
            const QStringList& lines = own[network];
            std::set<int> expected = everyNetwork;
            if (network == 0)
                expected.insert(firstNetworkAlone.begin(), firstNetworkAlone.end());
            for (qsizetype kept = 1; kept <= lines.size(); ++kept) {
                if (kept < lines.size() && itemOfLine(lines[kept]) == itemOfLine(lines[kept - 1]))
                    continue; // inside an item
                SCOPED_TRACE(QStringLiteral("network %1 up to item %2")
                                 .arg(network + 1)
                                 .arg(itemOfLine(lines[kept - 1]))
                                 .toStdString());
                QList<QStringList> cut = own.mid(0, network);
                cut << lines.mid(0, kept);
                std::set<int> held;
                for (const QString& line : cut.last())
                    held.insert(itemOfLine(line));
                std::set<int> lacking;
                std::set_difference(expected.begin(), expected.end(), held.begin(), held.end(),
                                    std::inserter(lacking, lacking.end()));
                const QString warning = warningOf(lacking);
                const QString path = writeQelNetworks(dir + "/" + name, cut);
                // The first network's menu (item 57) is read with item 59:
                // without it, the menu is named as not taken.
                QStringList boxes;
                if (network == 0 && held.count(57) && !held.count(59))
                    boxes << app::QelUnsupportedWarning("QEL Item 57**");
                if (!warning.isEmpty())
                    boxes << warning;

                const QStringList shown = ImportByHand(path);
                EXPECT_EQ(g_LastAction, "Last Action: Opened File '" + name + "'") << shown.join('|').toStdString();
                EXPECT_EQ(g_NetworkCount, network + 1);
                EXPECT_EQ(shown, boxes);

                sink().Reset();
                EXPECT_EQ(automation.LoadFile(path), 0) << automation.ErrorCode().toStdString();
                EXPECT_EQ(automation.ErrorCode(), warning.isEmpty() ? QStringLiteral("None") : warning);
                EXPECT_EQ(g_NetworkCount, network + 1);
            }
        }
    }

    // A file that also carries what the import cannot take: that list
    // first, then the items that took their defaults.
    ASSERT_EQ(automation.LoadFile(networksFile(dir, 1)), 0);
    QList<QStringList> own = OwnExport(automation, "own.qps");
    ASSERT_EQ(own.size(), 1);
    own[0].removeIf([](const QString& line) { return itemOfLine(line) >= 60; });
    own[0] += recordLines(3, "31323334");
    const QString path = writeQelNetworks(dir + "/unsupported.qps", own);
    const QStringList both{app::QelUnsupportedWarning("QEL Item 3**"), warningOf({60, 64, 68, 79})};
    EXPECT_EQ(ImportByHand(path), both);
    EXPECT_EQ(automation.LoadFile(path), 0);
    EXPECT_EQ(automation.ErrorCode(), both.last());

    // The items named have File > New's values: File > New's export
    // without them imports, and exports again, to them. Item 45 stays: the
    // SOS options (item 53) are written for a network with an emergency
    // call string, which a network of the import without item 45 lacks
    // (the database's empty text, where File > New's item gives "NONE").
    frame->mnuNew_Click();
    settle();
    const QList<QStringList> fileNew = OwnExport(automation, "new.qps");
    ASSERT_EQ(fileNew.size(), 1);
    std::set<int> named = everyNetwork;
    named.insert(firstNetworkAlone.begin(), firstNetworkAlone.end());
    named.erase(45);
    QStringList without = fileNew[0];
    without.removeIf([&named](const QString& line) { return named.count(itemOfLine(line)) > 0; });
    const QString partial = writeQelNetworks(dir + "/without.qps", {without});
    EXPECT_EQ(ImportByHand(partial), (QStringList{app::QelUnsupportedWarning("QEL Item 57**"), warningOf(named)}));
    const QList<QStringList> again = OwnExport(automation, "again.qps");
    ASSERT_EQ(again.size(), 1);
    for (const int item : named) {
        SCOPED_TRACE(item);
        EXPECT_EQ(itemBytes(again[0], item).toStdString(), itemBytes(fileNew[0], item).toStdString());
    }
}

// The import command has the specification page check and store what was
// imported, also when the open request left the page closed.
TEST_F(Commands, TheImportCommandValidatesTheSpecificationPage)
{
    const QString dir = kvtest::FreshDir("importqel");
    app::AppSaveUserSetting(3, "ImportDirectory", dir);
    RalunTestAutomation automation;
    ASSERT_EQ(automation.SaveFile(dir + "/fleet.qps"), 0) << automation.ErrorCode().toStdString();
    settle();
    raluntest::ProbePages probes({2});
    {
        exttest::DialogScript script({choose(dir + "/fleet.qps")});
        frame->mnuImportBexaFile_Click();
        ASSERT_TRUE(script.Finished()) << shownTexts().join('|').toStdString();
    }
    EXPECT_EQ(g_LastAction, "Last Action: Opened File 'fleet.qps'") << shownTexts().join('|').toStdString();
    raluntest::ProbePage* specification = raluntest::ProbePages::Page(2);
    ASSERT_NE(specification, nullptr);
    EXPECT_EQ(specification->validates, 1);
    settle();
}

// File > New, a network added and a file without its SOS options give the
// SOS defaults: retries 20, call time limit 120, Rx time 7, Tx time 8 and
// Rx mute on; the page shows what the data hold once a call string is
// typed, and a save and an open keep them.
TEST_F(Commands, FileNewANewNetworkAndAFileWithoutSosOptionsGiveTheSosDefaults)
{
    settle();
    const QStringList defaults{"20", "120", "7", "8", "1"};
    const auto sos = [] {
        g_rsNonGridData->Requery();
        g_rsNonGridData->MoveFirst();
        g_rsNonGridData->FindFirst(QStringLiteral("Network"), g_CurrentNetwork);
        QStringList values;
        for (const char* f : {"SOSNumberRetries", "SOSCallTimeLimit", "SOSRxTime", "SOSTxTime", "SOSRxMute"})
            values << QString::number(g_rsNonGridData->Field(QString::fromLatin1(f)).toInt());
        return values;
    };
    frame->mnuNew_Click();
    settle();
    EXPECT_EQ(sos(), defaults) << "File > New";

    frame->mnuAddNetwork_Click();
    ASSERT_EQ(g_NetworkCount, 2);
    EXPECT_EQ(sos(), defaults) << "a new network";

    // The page, once a call string is typed, shows the data's values.
    SwitchToSystem(1);
    app::PageForm* page = showPage("frmEmergencyOptions");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    auto* call = page->findChild<QLineEdit*>(QStringLiteral("txtEmergencyCallString"));
    ASSERT_NE(call, nullptr);
    kvtest::PageDriver::ClickAndTypeOver(call, QStringLiteral("999"));
    kvtest::PageDriver::Key(Qt::Key_Tab);
    const struct {
        const char* edit;
        const char* shown;
    } shownValues[] = {
        {"txtSOSNumberRetries", "20"}, {"txtSOSCallTimeLimit", "120"}, {"txtSOSRxTime", "7"}, {"txtSOSTxTime", "8"}};
    for (const auto& v : shownValues) {
        auto* edit = page->findChild<QLineEdit*>(QString::fromLatin1(v.edit));
        ASSERT_NE(edit, nullptr) << v.edit;
        EXPECT_TRUE(edit->isEnabled()) << v.edit;
        EXPECT_EQ(edit->text(), QString::fromLatin1(v.shown)) << v.edit;
    }
    auto* mute = page->findChild<QCheckBox*>(QStringLiteral("chkSOSRxMute"));
    ASSERT_NE(mute, nullptr);
    EXPECT_TRUE(mute->isChecked());
    frame->mnuValidate->trigger();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(sos(), defaults) << "the page kept them";

    // A file without its item 53 (the shipped data's network otherwise).
    const QString dir = kvtest::FreshDir("sos");
    const QByteArray shipped = kvtest::ReadFile(folder + "/Default.v47t");
    QByteArray partial;
    for (const QByteArray& line : shipped.split('\n'))
        if (!line.startsWith("35"))
            partial += line + '\n';
    partial.chop(1);
    const QString path = dir + "/nosos.v47t";
    ASSERT_TRUE(kvtest::WriteFile(path, partial));
    {
        exttest::DialogScript script({choose(path)});
        frame->mnuOpen_Click();
        settle();
    }
    EXPECT_EQ(g_NetworkCount, 1);
    EXPECT_EQ(sos(), defaults) << "a file without them";
    // Saved without a call string and opened again, they stay.
    ASSERT_TRUE(SaveAllNetworks(dir + "/again.v47t"));
    {
        exttest::DialogScript script({choose(dir + "/again.v47t")});
        frame->mnuOpen_Click();
        settle();
    }
    EXPECT_EQ(sos(), defaults) << "saved and opened again";
}

// The shipped default file without the lines of one record item that every
// save writes (the presets, the preset calls, the channel blocks, the status
// labels, the network name, the user menu, item 79): the window's Open and the
// automation's LoadFile alike take it with the warning naming the item, and
// the network holds File > New's records, its save File > New's.
TEST_F(Commands, AFileWithoutARecordItemOpensWithFileNewsRecordsByOpenAndByLoadFile)
{
    settle();
    const QString dir = kvtest::FreshDir("records");
    const auto records = [](const QString& path) {
        const QByteArray text = kvtest::ReadFile(path);
        return text.mid(text.indexOf("---\r\n"));
    };
    frame->mnuNew_Click();
    settle();
    ASSERT_TRUE(SaveAllNetworks(dir + "/new.v47t"));
    const QByteArray fileNew = records(dir + "/new.v47t");
    const QByteArray shipped = kvtest::ReadFile(folder + "/Default.v47t");
    for (const int item : {38, 40, 42, 44, 48, 57, 79}) {
        SCOPED_TRACE(item);
        const QByteArray hex = QByteArray::number(item, 16).toUpper();
        QByteArray partial;
        for (const QByteArray& line : shipped.split('\n'))
            if (!line.startsWith(hex))
                partial += line + '\n';
        partial.chop(1);
        ASSERT_NE(partial.size(), shipped.size()) << "the shipped file holds the item";
        const QString path = dir + "/partial.v47t";
        ASSERT_TRUE(kvtest::WriteFile(path, partial));
        const QString warning =
            QStringLiteral("The file does not hold the items %1: they have their default values.").arg(item);

        sink().Reset();
        {
            exttest::DialogScript script({choose(path)});
            frame->mnuOpen_Click();
            ASSERT_TRUE(script.Finished());
        }
        settle();
        EXPECT_EQ(shownTexts(), QStringList{warning});
        EXPECT_EQ(g_LastAction, "Last Action: Opened File 'partial.v47t'");
        ASSERT_TRUE(SaveAllNetworks(dir + "/opened.v47t"));
        EXPECT_EQ(records(dir + "/opened.v47t"), fileNew);

        frame->mnuNew_Click();
        settle();
        sink().Reset();
        RalunTestAutomation automation;
        EXPECT_EQ(automation.LoadFile(path), 0);
        EXPECT_EQ(automation.ErrorCode(), warning);
        ASSERT_TRUE(SaveAllNetworks(dir + "/loaded.v47t"));
        EXPECT_EQ(records(dir + "/loaded.v47t"), fileNew);
    }
}

// A read of the radio, by the menu or by the automation, over a file that
// was opened: the status says the read, and Save All Networks proposes a
// name of the radio's own, not the file opened before.
TEST_F(Commands, AReadSaysTheReadAndItsSaveProposesNoFileOpenedBefore)
{
    settle();
    programTheRadio();
    const QString dir = kvtest::FreshDir("readover");
    app::AppSaveUserSetting(3, "DataDirectory", dir);
    const QString opened = networksFile(dir, 1);
    for (const bool byAutomation : {false, true}) {
        SCOPED_TRACE(byAutomation ? "automation" : "menu");
        {
            exttest::DialogScript script({choose(opened)});
            frame->mnuOpen_Click();
            ASSERT_TRUE(script.Finished());
        }
        settle();
        ASSERT_EQ(g_LastAction, "Last Action: Opened File 'networks1.v47t'") << shownTexts().join('\n').toStdString();
        sink().Reset();
        if (byAutomation) {
            RalunTestAutomation automation;
            ASSERT_EQ(automation.Read(), 0) << automation.ErrorCode().toStdString();
        } else {
            readTheRadio();
        }
        settle();
        EXPECT_EQ(g_LastAction, "Last Action: Read Radio");
        const QStringList panels = statusTexts();
        EXPECT_TRUE(std::any_of(panels.begin(), panels.end(), [](const QString& p) {
            return p.trimmed() == "Last Action: Read Radio";
        })) << panels.join('|').toStdString();
        QString proposed;
        exttest::DialogScript script({exttest::Do([&](QWidget* m) {
                                          if (auto* name = m->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                                              proposed = name->text();
                                      }),
                                      exttest::Reject()});
        frame->mnuSaveAll_Click();
        EXPECT_TRUE(script.Finished());
        EXPECT_TRUE(proposed.startsWith("KV4700-") && proposed.endsWith(".v47t")) << proposed.toStdString();
        settle();
    }
}

} // namespace
