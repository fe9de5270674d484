// The automation object inside the program: created with the specification
// page open, the page check before each method, the error texts, a file that
// does not load, a radio that is not there, and the load and save of QEL
// data files.
#include "test_comms_support.h"
#include "test_frame_support.h"

#include "link/CommsPort.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "platform/Serial.h"
#include "shell/MavekTestAutomation.h"
#include "common/ProgramRun.h"
#include "platform/System.h"

#include <QMenu>
#include <QRegularExpression>
#include <QScopeGuard>

#include <atomic>
#include <csignal>
#include <map>
#include <optional>
#include <set>

#include <unistd.h>

using namespace mavek;
using mavektest::FakePage;
using mavektest::FakePages;

namespace {

// The open command's refusal of the trunked program's file.
const QString kOtherProgramsFile = QStringLiteral(
    "Invalid radio model.  This application supports reading and programming conventional radios only.");

class Automation : public mavektest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        g_AutomationRun = true;
        noModeQuestion();
        loadFrame();
        frame->Activate();
        runOpenDefaultForm();
        sink().Reset();
        dir = kvtest::FreshDir(QStringLiteral("automation"));
    }
    void TearDown() override
    {
        CloseCommPort();
        plat::SetPortResolver({});
        app::AppReleaseInstance();
        FrameTest::TearDown();
    }
    static void markData() { SetStaticData(QStringLiteral("txtComments"), QStringLiteral("marked")); }
    static bool marked() { return GetStaticData(QStringLiteral("txtComments")) == QLatin1String("marked"); }
    QString dir;
};

TEST_F(Automation, CreationOpensTheSpecificationPage)
{
    CloseCurrentForm();
    ASSERT_NE(g_CurrentPage, 2);
    MavekTestAutomation object;
    EXPECT_EQ(g_CurrentPage, 2);
    EXPECT_TRUE(g_FormValid);
}

// A read asked to end from outside (an end signal) while the radio sends an
// item of its list stops there: the radio is told to leave programming mode
// and no further item is asked for.
TEST_F(Automation, AReadAskedToEndFromOutsideStopsAtTheItemTheRadioSends)
{
    plat::QuitOnTerminationSignals();
    // The link's waits at their full length, as a radio at 1200 baud needs.
    const auto scale = qScopeGuard([s = plat::TimeScale()] { plat::SetTimeScale(s); });
    plat::SetTimeScale(1);
    MavekTestAutomation object;
    mavektest::SimulatedRadio radio;
    radiosim::Config config;
    config.baud = 1200; // the list's items take seconds
    radio.StartFromFile(config, QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p"));
    std::atomic<bool> listed{false};
    std::atomic<bool> signalled{false};
    radio.sim->SetCommandHook([&](const QString& c) {
        if (c == QLatin1String("l"))
            listed = true;
        else if (listed && c.startsWith(QLatin1Char('r')) && !signalled.exchange(true))
            ::kill(::getpid(), SIGTERM);
    });
    EXPECT_NE(object.Read(), 0);
    radio.sim->SetCommandHook({});
    ASSERT_TRUE(signalled) << radio.Received().join(' ').toStdString() << " | " << object.ErrorCode().toStdString();
    EXPECT_TRUE(plat::TerminationRequested());
    const QStringList commands = radio.Received();
    qsizetype sent = commands.indexOf(QStringLiteral("l"));
    while (sent >= 0 && sent < commands.size() && !commands[sent].startsWith(QLatin1Char('r')))
        ++sent;
    ASSERT_LT(sent, commands.size()) << commands.join(' ').toStdString();
    EXPECT_EQ(commands.mid(sent + 1), QStringList{"^"}) << commands.join(' ').toStdString();
    EXPECT_FALSE(radio.sim->InProgrammingMode());
    app::ResetProgramEnd();
}

TEST_F(Automation, AnInvalidOpenPageRefusesEveryMethodAndKeepsTheErrorText)
{
    FakePages pages{2};
    CloseCurrentForm();
    MavekTestAutomation object;
    const QString file = dir + QStringLiteral("/a.v47p");
    ASSERT_EQ(object.SaveFile(file), 0);
    ASSERT_EQ(g_CurrentPage, 2);
    FakePage* page = FakePages::Page(2);
    ASSERT_NE(page, nullptr);
    page->invalid = true;

    g_LastError = QStringLiteral("earlier");
    EXPECT_EQ(object.SaveFile(dir + QStringLiteral("/b.v47p")), 1);
    EXPECT_EQ(object.ErrorCode(), QStringLiteral("earlier"));
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/b.v47p")));
    // LoadFile has set "None" before it looks at the page.
    EXPECT_EQ(object.LoadFile(file), 1);
    EXPECT_EQ(object.ErrorCode(), QStringLiteral("None"));
    for (auto method : {&MavekTestAutomation::Read, &MavekTestAutomation::Program}) {
        g_LastError = QStringLiteral("earlier");
        EXPECT_EQ((object.*method)(), 1);
        EXPECT_EQ(object.ErrorCode(), QStringLiteral("earlier"));
    }
    // A missing file is told before the page is looked at.
    EXPECT_EQ(object.LoadFile(dir + QStringLiteral("/none.v47p")), 5);
    EXPECT_EQ(object.ErrorCode(), QStringLiteral("File does not exist"));
}

TEST_F(Automation, AFileThatDoesNotLoadGivesOneAndKeepsTheData)
{
    MavekTestAutomation object;
    const QString junk = dir + QStringLiteral("/junk.v47p");
    kvtest::WriteFile(junk, "***\r\nnot a data file\r\n");
    markData();
    // Refused as the open command refuses it, before the data are let go.
    EXPECT_EQ(object.LoadFile(junk), 1);
    EXPECT_EQ(object.ErrorCode(), QStringLiteral("Data file corrupted, Item 0 not found."));
    EXPECT_TRUE(marked());
    EXPECT_EQ(g_CurrentPage, 2);
    // The data kept save and load again.
    const QString saved = dir + QStringLiteral("/saved.v47p");
    EXPECT_EQ(object.SaveFile(saved), 0);
    EXPECT_EQ(object.LoadFile(saved), 0);
    EXPECT_EQ(object.ErrorCode(), QStringLiteral("None"));
}

// The shipped default file cut at each line end inside each item of
// several lines gives 1 with the item named and keeps the data; the whole
// file loads.
TEST_F(Automation, AFileCutInsideAnItemGivesOneAndKeepsTheData)
{
    MavekTestAutomation object;
    const QString text = QString::fromLatin1(kvtest::ReadFile(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p")));
    const std::vector<kvtest::CutInsideItem> cuts = kvtest::CutsInsideItems(text.split(QStringLiteral("\r\n")));
    ASSERT_FALSE(cuts.empty());
    markData();
    for (const kvtest::CutInsideItem& cut : cuts) {
        SCOPED_TRACE(QStringLiteral("item %1, %2 lines kept").arg(cut.item).arg(cut.kept).toStdString());
        const QString path = dir + QStringLiteral("/cut.v47p");
        kvtest::WriteFile(path, cut.lines.join(QStringLiteral("\r\n")).toLatin1());
        EXPECT_EQ(object.LoadFile(path), 1);
        EXPECT_EQ(object.ErrorCode(),
                  QStringLiteral("The data file %1 is damaged: item %2 stops short of its bytes. Nothing was loaded.")
                      .arg(path)
                      .arg(cut.item));
        EXPECT_TRUE(marked());
    }
    EXPECT_EQ(object.LoadFile(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p")), 0) << object.ErrorCode().toStdString();
    EXPECT_EQ(object.ErrorCode(), QStringLiteral("None"));
}

// The default data file and a QEL file the program saved, each item's last
// line a byte short (in the QEL file, each item of a layout it shares with
// the program's own file), and the QEL file cut at each line end inside an
// item: 1 with the item named, and the data held stay.
TEST_F(Automation, AnItemAByteShortOrCutInADataOrQelFileGivesOneAndKeepsTheData)
{
    MavekTestAutomation object;
    const QString qel = dir + QStringLiteral("/own.qps");
    ASSERT_EQ(object.SaveFile(qel), 0) << object.ErrorCode().toStdString();
    const QStringList native = QString::fromLatin1(kvtest::ReadFile(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p")))
                                   .split(QStringLiteral("\r\n"));
    const QStringList qelLines = QString::fromLatin1(kvtest::ReadFile(qel)).split(QStringLiteral("\r\n"));
    std::vector<kvtest::CutInsideItem> qelDamage = kvtest::CutsInsideItems(qelLines);
    std::vector<kvtest::CutInsideItem> qelShort = kvtest::LastLinesAByteShort(qelLines);
    // A QEL table's size is the room of the earlier application's item,
    // which its records need not fill: a byte short is told by the layouts
    // the QEL file shares with the program's own file, and by the sizes of
    // the items of one record the import reads (general options, keys,
    // scan settings, the signalling timings, the power-up messages).
    const std::vector<app::WholeItemRule> shapes = ItemShapes();
    const std::set<int> oneRecord = {5, 6, 7, 9, 12, 13, 14, 20};
    std::erase_if(qelShort, [&shapes, &oneRecord](const kvtest::CutInsideItem& d) {
        const app::WholeItemRule* rule = app::FindItemRule(shapes, static_cast<int16_t>(d.item));
        return (!rule || rule->qelFrom < 0) && !oneRecord.count(d.item);
    });
    for (const int item : oneRecord)
        EXPECT_TRUE(std::any_of(qelShort.begin(), qelShort.end(), [item](const auto& d) { return d.item == item; }))
            << item;
    ASSERT_GE(qelShort.size(), 2u);
    qelDamage.insert(qelDamage.end(), qelShort.begin(), qelShort.end());
    // The QEL import reads no radio messages (item 30; the program keeps
    // its own), and the QEL identity holds what it holds.
    std::erase_if(qelDamage, [](const kvtest::CutInsideItem& d) { return d.item == 0 || d.item == 30; });
    const struct {
        const char* name;
        std::vector<kvtest::CutInsideItem> damaged;
    } files[] = {
        {"short.v47p", kvtest::LastLinesAByteShort(native)},
        {"damaged.qps", qelDamage},
    };
    markData();
    ASSERT_EQ(object.SaveFile(dir + QStringLiteral("/before.v47p")), 0);
    const QByteArray before = kvtest::ReadFile(dir + QStringLiteral("/before.v47p"));
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        ASSERT_GE(f.damaged.size(), 5u);
        const QString path = dir + QLatin1Char('/') + QString::fromLatin1(f.name);
        for (const kvtest::CutInsideItem& d : f.damaged) {
            SCOPED_TRACE(QStringLiteral("item %1, %2 lines").arg(d.item).arg(d.kept).toStdString());
            kvtest::WriteFile(path, d.lines.join(QStringLiteral("\r\n")).toLatin1());
            EXPECT_EQ(object.LoadFile(path), 1);
            EXPECT_EQ(
                object.ErrorCode(),
                QStringLiteral("The data file %1 is damaged: item %2 stops short of its bytes. Nothing was loaded.")
                    .arg(path)
                    .arg(d.item));
            EXPECT_TRUE(marked());
        }
    }
    ASSERT_EQ(object.SaveFile(dir + QStringLiteral("/after.v47p")), 0);
    EXPECT_EQ(kvtest::ReadFile(dir + QStringLiteral("/after.v47p")), before);
}

// The default data file and the golden file of the latest version (which
// holds an item of every kind; of it the items the default file lacks),
// each item's last line a byte short or (a line of fewer than 32 bytes) a
// byte long: an item of whole records or of
// its own layout is refused with its number, a byte short "stops short of
// its bytes", a byte long "is longer than its bytes", and the data held
// stay; an item of one record a byte long is taken at its size, and the
// load saves as the whole file's does.
// How an item's last line is damaged: a byte short or a byte long.
enum class LastLine { AByteShort, AByteLong };

class DataFileItemShapes : public Automation, public ::testing::WithParamInterface<LastLine> { };

TEST_P(DataFileItemShapes, AnItemAByteShortOrLongIsRefusedAsSuchOrTakenAtItsSize)
{
    const bool longer = GetParam() == LastLine::AByteLong;
    MavekTestAutomation object;
    const QString golden = QStringLiteral(MAVEK_GOLDEN_DIR "/Golden0104.v47p");
    const std::vector<app::WholeItemRule> shapes = ItemShapes(); // the version in force is the files' 0104
    std::set<int> refusedLonger;
    std::set<int> damagedBefore;
    for (const QString& source : {QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p"), golden}) {
        SCOPED_TRACE(source.toStdString());
        ASSERT_EQ(object.LoadFile(source), 0) << object.ErrorCode().toStdString();
        const QString healthyPath = dir + QStringLiteral("/healthy.v47p");
        ASSERT_EQ(object.SaveFile(healthyPath), 0);
        const QByteArray healthy = kvtest::ReadFile(healthyPath);
        const QStringList lines = QString::fromLatin1(kvtest::ReadFile(source)).split(QStringLiteral("\r\n"));
        const struct {
            std::vector<kvtest::CutInsideItem> damaged;
            const char* refusal;
        } damages[] = {{
            longer ? kvtest::LastLinesAByteLong(lines) : kvtest::LastLinesAByteShort(lines),
            longer ? "is longer than its bytes" : "stops short of its bytes",
        }};
        for (const auto& damage : damages) {
            ASSERT_GE(damage.damaged.size(), 5u);
            const QString path = dir + QStringLiteral("/damaged.v47p");
            for (const kvtest::CutInsideItem& d : damage.damaged) {
                if (source == golden && damagedBefore.count(d.item))
                    continue;
                SCOPED_TRACE(QStringLiteral("item %1").arg(d.item).toStdString());
                const app::WholeItemRule* rule = app::FindItemRule(shapes, static_cast<int16_t>(d.item));
                ASSERT_NE(rule, nullptr);
                ASSERT_EQ(object.LoadFile(source), 0);
                markData();
                kvtest::WriteFile(path, d.lines.join(QStringLiteral("\r\n")).toLatin1());
                if (longer && rule->whole == app::ItemWhole::Size) {
                    EXPECT_EQ(object.LoadFile(path), 0) << object.ErrorCode().toStdString();
                    const QString saved = dir + QStringLiteral("/saved.v47p");
                    ASSERT_EQ(object.SaveFile(saved), 0);
                    EXPECT_EQ(kvtest::ReadFile(saved), healthy);
                    continue;
                }
                EXPECT_EQ(object.LoadFile(path), 1);
                EXPECT_EQ(object.ErrorCode(),
                          QStringLiteral("The data file %1 is damaged: item %2 %3. Nothing was loaded.")
                              .arg(path)
                              .arg(d.item)
                              .arg(QLatin1String(damage.refusal)));
                EXPECT_TRUE(marked());
                if (longer)
                    refusedLonger.insert(d.item);
            }
        }
        for (const auto& damage : damages)
            for (const kvtest::CutInsideItem& d : damage.damaged)
                damagedBefore.insert(d.item);
    }
    // The channels, the address book, the DTMF presets, the status labels,
    // the selcall systems, the emergency settings, the messages, the menus.
    if (longer) {
        for (const int item : {21, 23, 24, 25, 26, 30, 31, 32, 41})
            EXPECT_TRUE(refusedLonger.count(item)) << item;
    }
}

INSTANTIATE_TEST_SUITE_P(LastLines, DataFileItemShapes, ::testing::Values(LastLine::AByteShort, LastLine::AByteLong),
                         [](const ::testing::TestParamInfo<LastLine>& info) {
                             return info.param == LastLine::AByteLong ? "AByteLong" : "AByteShort";
                         });

// The items a read asked for, in order: those after the list (hex), but
// the identity, the radio's own record, judged as the identity.
QStringList itemsAsked(const QStringList& commands)
{
    QStringList asked;
    const qsizetype from = commands.indexOf(QStringLiteral("l"));
    for (qsizetype i = from + 1; from >= 0 && i < commands.size(); ++i)
        if (commands[i].size() == 3 && commands[i].startsWith(QLatin1Char('r')))
            asked << commands[i].mid(1);
    asked.removeAll(QStringLiteral("00"));
    return asked;
}

// How often the item is asked for before the list (the identification
// reads the band item first).
int readsBeforeTheList(const QStringList& commands, const QString& item)
{
    const qsizetype list = commands.indexOf(QStringLiteral("l"));
    return static_cast<int>(commands.mid(0, list).count(QLatin1Char('r') + item));
}

// A damage done to an item's reply on its way.
struct ReplyDamage {
    const char* name;
    radiosim::Fault::Kind kind;
    const char* code; // for another item's reply, filled in
    int fewestLines;
};

const ReplyDamage kReplyDamages[] = {
    {"AnotherItemsReply", radiosim::Fault::OtherItem, "", 1},
    {"ALineRepeated", radiosim::Fault::Lines, "0,0..-1", 1},
    {"TwoLinesSwapped", radiosim::Fault::Lines, "1,0,2..-1", 2},
    {"TheLastLineDropped", radiosim::Fault::Lines, "0..-2", 1},
    {"ALineAdded", radiosim::Fault::Lines, "0..-1,x", 1},
    {"TheLastLineAByteShort", radiosim::Fault::ByteShort, "", 1},
    {"TheLastLineAByteLong", radiosim::Fault::ByteLong, "", 1},
};

void PrintTo(const ReplyDamage& damage, std::ostream* os) { *os << damage.name; }

class ItemReplyShapes : public Automation, public ::testing::WithParamInterface<ReplyDamage> { };

// Every item a read asks for, the identity and the band item that the
// identification reads before the item list included, its reply damaged on
// its way (by the damage of the instance): each time it comes to the item's
// read (and to the read asked again), Read gives 99 with "Error reading
// Item NN.", the one box shown, and the data held stay; when the damage
// comes once, the item is asked again and the read is the healthy one.
TEST_P(ItemReplyShapes, EveryItemReplyOfAnotherShapeGives99OrIsAskedAgain)
{
    using radiosim::Fault;
    const ReplyDamage& d = GetParam();
    MavekTestAutomation object;
    const QString seed = QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p");
    mavektest::SimulatedRadio radio;
    radio.StartFromFile({}, seed);
    ASSERT_EQ(object.Read(), 0) << object.ErrorCode().toStdString();
    const QStringList healthyCommands = radio.sim->Commands();
    const QStringList asked = itemsAsked(healthyCommands);
    ASSERT_GE(asked.size(), 20) << radio.sim->Commands().join(QLatin1Char(' ')).toStdString();
    // The items of the reads, and how often the healthy read asked each
    // before the read damaged: the identification's first reads of the
    // identity and the band item, then every read of the list.
    std::vector<std::pair<QString, int>> reads = {{QStringLiteral("00"), 0}, {QStringLiteral("40"), 0}};
    for (const QString& item : asked)
        reads.emplace_back(item, readsBeforeTheList(healthyCommands, item));
    std::map<QString, int> lines;
    for (const auto& [item, before] : reads) {
        const int n = item.toInt(nullptr, 16);
        lines[item] =
            radio.sim->Item(n).isEmpty() ? 0 : static_cast<int>(radiosim::RecordLines(n, radio.sim->Item(n)).size());
    }
    ASSERT_EQ(object.SaveFile(dir + QStringLiteral("/healthy.v47p")), 0) << object.ErrorCode().toStdString();
    const QByteArray healthy = kvtest::ReadFile(dir + QStringLiteral("/healthy.v47p"));
    radio.Stop();
    const auto fault = [&](size_t at, int occurrence) {
        const QString code = d.kind == Fault::OtherItem ? asked[static_cast<qsizetype>(at + 1) % asked.size()]
                                                        : QString::fromLatin1(d.code);
        return Fault{d.kind, code, QLatin1Char('r') + reads[at].first, occurrence};
    };
    ASSERT_EQ(object.LoadFile(seed), 0);
    markData();
    ASSERT_EQ(object.SaveFile(dir + QStringLiteral("/before.v47p")), 0);
    const QByteArray before = kvtest::ReadFile(dir + QStringLiteral("/before.v47p"));
    // The damage once to each read of the list, and apart from them (whose
    // reads they would count again) to the identification's reads.
    radiosim::Config once[2];
    for (size_t i = 0; i < reads.size(); ++i) {
        const auto& [item, asksBefore] = reads[i];
        if (lines[item] < d.fewestLines)
            continue;
        SCOPED_TRACE(QStringLiteral("item %1 after %2 reads").arg(item).arg(asksBefore).toStdString());
        // The item's read and its read again (the first fault counts
        // the reads the second one takes).
        radiosim::Config always;
        always.faults = {fault(i, asksBefore + 2), fault(i, asksBefore + 1)};
        once[i < 2 ? 0 : 1].faults.push_back(fault(i, asksBefore + 1));
        radio.StartFromFile(always, seed);
        sink().Reset();
        EXPECT_EQ(object.Read(), 99);
        const QString error = QStringLiteral("Error reading Item %1.").arg(item);
        EXPECT_EQ(object.ErrorCode(), error);
        EXPECT_TRUE(marked());
        radio.Stop();
    }
    // A read that changed the data held would have left them changed
    // for the reads after it.
    ASSERT_EQ(object.SaveFile(dir + QStringLiteral("/after.v47p")), 0);
    EXPECT_EQ(kvtest::ReadFile(dir + QStringLiteral("/after.v47p")), before);
    for (const radiosim::Config& damagedOnce : once) {
        radio.StartFromFile(damagedOnce, seed);
        EXPECT_EQ(object.Read(), 0) << object.ErrorCode().toStdString();
        ASSERT_EQ(object.SaveFile(dir + QStringLiteral("/again.v47p")), 0);
        EXPECT_EQ(kvtest::ReadFile(dir + QStringLiteral("/again.v47p")), healthy);
        // Each damaged reply cost one read more.
        for (const Fault& f : damagedOnce.faults)
            EXPECT_EQ(radio.sim->Commands().count(f.command), healthyCommands.count(f.command) + 1)
                << f.command.toStdString();
        radio.Stop();
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, ItemReplyShapes, ::testing::ValuesIn(kReplyDamages),
                         [](const ::testing::TestParamInfo<ReplyDamage>& info) { return info.param.name; });

// A radio holding the golden configuration (the default one holds no
// selcall systems, address book, DTMF presets or emergency settings): the
// reply of each item of records of their own lengths without its last
// line, or its last line a byte long, gives 99 with "Error reading Item
// NN." and the data held stay.
TEST_F(Automation, ARecordOfItsOwnLengthCutOrLongGives99)
{
    using radiosim::Fault;
    MavekTestAutomation object;
    const QString golden = QStringLiteral(MAVEK_GOLDEN_DIR "/Golden0104.v47p");
    ASSERT_EQ(object.LoadFile(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p")), 0);
    markData();
    const Fault damages[] = {{Fault::Lines, QStringLiteral("0..-2"), {}, 0}, {Fault::ByteLong, {}, {}, 0}};
    // The address book, the DTMF presets, the selcall systems, the
    // emergency settings.
    for (const char* item : {"17", "18", "1A", "29"}) {
        for (Fault fault : damages) {
            SCOPED_TRACE(QStringLiteral("item %1, %2").arg(QLatin1String(item), fault.code).toStdString());
            fault.command = QLatin1Char('r') + QLatin1String(item);
            radiosim::Config config;
            config.faults = {fault};
            mavektest::SimulatedRadio radio;
            radio.StartFromFile(config, golden);
            ASSERT_GE(radiosim::RecordLines(QString::fromLatin1(item).toInt(nullptr, 16),
                                            radio.sim->Item(QString::fromLatin1(item).toInt(nullptr, 16)))
                          .size(),
                      2);
            EXPECT_EQ(object.Read(), 99);
            EXPECT_EQ(object.ErrorCode(), QStringLiteral("Error reading Item %1.").arg(QLatin1String(item)));
            EXPECT_TRUE(marked());
            radio.Stop();
        }
    }
}

// Every item the identification and the read ask for, its reply of the
// same lines with every data byte FF: the read takes it (and what it took
// saves, loads and saves again to the same file), refuses it as "Error
// reading Item NN." with the data held kept, or fails its mapping with
// Read 1 and the failure's text.
TEST_F(Automation, EveryItemReplyOfFFDataIsTakenWholeOrRefusedWithItsText)
{
    MavekTestAutomation object;
    const QString seed = QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p");
    mavektest::SimulatedRadio radio;
    radio.StartFromFile({}, seed);
    ASSERT_EQ(object.Read(), 0) << object.ErrorCode().toStdString();
    QStringList items = itemsAsked(radio.sim->Commands());
    radio.Stop();
    items.prepend(QStringLiteral("40"));
    items.prepend(QStringLiteral("00"));
    items.removeDuplicates();
    for (const QString& item : items) {
        SCOPED_TRACE(item.toStdString());
        ASSERT_EQ(object.LoadFile(seed), 0);
        markData();
        radiosim::Config ff;
        ff.faults = {{radiosim::Fault::AllFF, QString(), QLatin1Char('r') + item, 0}};
        radio.StartFromFile(ff, seed);
        sink().Reset();
        const int result = object.Read();
        radio.Stop();
        if (result == 0) {
            const QString read = dir + QStringLiteral("/read.v47p");
            const QString again = dir + QStringLiteral("/again.v47p");
            ASSERT_EQ(object.SaveFile(read), 0) << object.ErrorCode().toStdString();
            ASSERT_EQ(object.LoadFile(read), 0) << object.ErrorCode().toStdString();
            ASSERT_EQ(object.SaveFile(again), 0) << object.ErrorCode().toStdString();
            // Whatever the read took comes back line for line; but the
            // dynamic-memory table (68, 44 hex) after repaired power-up
            // messages (20, 14 hex), which the repair keeps without the
            // blanks a save pads them with.
            const auto linesOf = [](const QByteArray& file) {
                return QString::fromLatin1(file).split(QStringLiteral("\r\n"));
            };
            QStringList readLines = linesOf(kvtest::ReadFile(read));
            QStringList againLines = linesOf(kvtest::ReadFile(again));
            if (item == QLatin1String("14")) {
                readLines = readLines.filter(QRegularExpression(QStringLiteral("^(?!44)")));
                againLines = againLines.filter(QRegularExpression(QStringLiteral("^(?!44)")));
            }
            EXPECT_EQ(againLines, readLines);
        } else {
            // A reply of another shape, or the radio refused, or the data
            // did not map: the client is told why.
            EXPECT_TRUE(result == 99 || result == 1) << result;
            EXPECT_FALSE(object.ErrorCode().isEmpty());
            EXPECT_NE(object.ErrorCode(), QStringLiteral("None"));
            if (result == 99) {
                EXPECT_TRUE(marked());
            }
        }
        // Channels of no ident the mapping takes: the default data, and the
        // mapping's text.
        if (item == QLatin1String("15")) {
            EXPECT_EQ(result, 1);
            EXPECT_TRUE(
                object.ErrorCode().startsWith(QStringLiteral("The data read from the radio could not be taken:")))
                << object.ErrorCode().toStdString();
            EXPECT_TRUE(object.ErrorCode().contains(QStringLiteral("Channel ID"))) << object.ErrorCode().toStdString();
        }
    }
}

TEST_F(Automation, ARadioThatIsNotThereGives99AndKeepsTheData)
{
    plat::SetPortResolver([](int) { return QStringLiteral("/nonexistent/kv4700-radio"); });
    MavekTestAutomation object;
    markData();
    EXPECT_EQ(object.Read(), 99);
    EXPECT_TRUE(marked());
    EXPECT_EQ(g_CurrentPage, 2);
    EXPECT_EQ(object.Program(), 99);
    EXPECT_TRUE(marked());
    EXPECT_TRUE(frame->mnuRadio->menuAction()->isEnabled());
}

// A call that fails tells in ErrorCode what the user would have been shown.
TEST_F(Automation, AFailedCallTellsWhatTheUserWouldHaveBeenShown)
{
    MavekTestAutomation object;
    // No device behind the port.
    plat::SetPortResolver([](int) { return QStringLiteral("/nonexistent/kv4700-radio"); });
    const QString noPort = QStringLiteral(
        "A commmunication port has been selected that does not exist on the PC, please select another port.");
    EXPECT_EQ(object.Read(), 99);
    EXPECT_EQ(object.ErrorCode(), noPort);
    EXPECT_EQ(object.Program(), 99);
    EXPECT_EQ(object.ErrorCode(), noPort);

    // A programming run refused before it writes: the radio's first pool
    // holds nothing.
    mavektest::SimulatedRadio radio;
    radiosim::Config small;
    small.identityBytes = 35;
    small.pool1 = 0;
    radio.Start(small);
    EXPECT_EQ(object.Program(), 99);
    EXPECT_EQ(object.ErrorCode(), QStringLiteral("The dynamic memory is full. Programming has been terminated, please "
                                                 "decrease the number of Channels or Scan Groups."));
    EXPECT_FALSE(radio.Received().contains(QStringLiteral("b")));
    radio.Stop();

    // A radio that floods the receive buffer while an item is read.
    radiosim::Config flood;
    flood.faults = {{radiosim::Fault::Flood, QString(), QStringLiteral("r05"), 0}};
    radio.Start(flood);
    EXPECT_EQ(object.Read(), 99);
    // The flood is told as the overflow or as the corrupted record it makes.
    EXPECT_TRUE(object.ErrorCode().contains(QStringLiteral("Receive buffer overflow")) ||
                object.ErrorCode() == QStringLiteral("{C02} - Record corrupted."))
        << object.ErrorCode().toStdString();
    radio.Stop();

    // A file the reader refuses: a trunked radio's, and one without its
    // identity item.
    const QString trunked = dir + QStringLiteral("/trunked.v47p");
    kvtest::WriteFile(trunked, "***\r\n---\r\n00001A4B56343733353031303430303030000000000000000000000000ED\r\n");
    EXPECT_EQ(object.LoadFile(trunked), 1);
    EXPECT_EQ(object.ErrorCode(), kOtherProgramsFile);
    const QString junk = dir + QStringLiteral("/junk.v47p");
    kvtest::WriteFile(junk, "***\r\nnot a data file\r\n");
    EXPECT_EQ(object.LoadFile(junk), 1);
    EXPECT_EQ(object.ErrorCode(), QStringLiteral("Data file corrupted, Item 0 not found."));
    // A call that succeeds leaves "None".
    EXPECT_EQ(object.LoadFile(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p")), 0);
    EXPECT_EQ(object.ErrorCode(), QStringLiteral("None"));
}

// A refused load or read leaves the data and the page as they were: the
// next call answers as before, and a save writes what was saved before it.
TEST_F(Automation, ARefusedCallLeavesTheDataAndTheNextCallAnswersAsBefore)
{
    MavekTestAutomation object;
    markData();
    const QString before = dir + QStringLiteral("/before.v47p");
    ASSERT_EQ(object.SaveFile(before), 0);
    const QString trunked = dir + QStringLiteral("/trunked.v47p");
    kvtest::WriteFile(trunked, "***\r\n---\r\n00001A4B56343733353031303430303030000000000000000000000000ED\r\n");
    std::map<int, QByteArray> calibrated;
    calibrated[0] = QByteArray("KV472001040000") + QByteArray(12, '\0');
    calibrated[0x40] = QByteArray("H5") + QByteArray::fromHex("35233C1C");
    calibrated[0x47] = QByteArray(64, '\x01');
    radiosim::Config calibration;
    calibration.calibration = true;
    calibration.startInTestMode = true;
    radiosim::Config errorList;
    errorList.faults = {{radiosim::Fault::Replace, QStringLiteral("ERROR"), QStringLiteral("l"), 0}};
    radiosim::Config cutList;
    cutList.faults = {{radiosim::Fault::CutLine, QStringLiteral("4"), QStringLiteral("l"), 0}};
    // Bytes of noise with a "{" among them, taken for an error reply.
    radiosim::Config noise;
    noise.faults = {{radiosim::Fault::RandomNoise, QStringLiteral("64"), QStringLiteral("#"), 0}};
    radiosim::Config emptyItem;
    emptyItem.faults = {{radiosim::Fault::PromptOnly, QString(), QStringLiteral("r15"), 0}};
    const struct {
        const char* name;
        std::optional<radiosim::Config> radio; // a Read of it, else a LoadFile of the trunked file
        std::map<int, QByteArray> items;
        int result;
        QString error;
    } cases[] = {
        {"the trunked program's file", std::nullopt, {}, 1, kOtherProgramsFile},
        {"a list of an error text", errorList, mavektest::SampleRadioItems(), 99,
         QStringLiteral("{C02} - Record corrupted.")},
        {"a list cut short", cutList, mavektest::SampleRadioItems(), 99, QStringLiteral("{C02} - Record corrupted.")},
        {"noise before the entry's prompt", noise, mavektest::SampleRadioItems(), 99,
         QStringLiteral("{C02} - Record corrupted.")},
        {"channels without records", emptyItem, mavektest::SampleRadioItems(), 99,
         QStringLiteral("Error reading Item 15.")},
        {"a calibrated radio without a configuration", calibration, calibrated, 99,
         QStringLiteral("The radio holds no configuration to read. Program the radio first.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mavektest::SimulatedRadio radio;
        if (c.radio)
            radio.Start(*c.radio, c.items);
        sink().Reset();
        EXPECT_EQ(c.radio ? object.Read() : object.LoadFile(trunked), c.result);
        EXPECT_EQ(object.ErrorCode(), c.error);
        // The boxes the user sees tell a radio's reply by its code and text,
        // never by bytes of line noise.
        static const QRegularExpression replyBox(QStringLiteral("^\\{[A-Z0-9]{1,8}\\} "));
        for (const QString& shown : shownTexts())
            EXPECT_TRUE(!shown.startsWith(QLatin1Char('{')) || replyBox.match(shown).hasMatch()) << shown.toStdString();
        EXPECT_TRUE(marked());
        EXPECT_EQ(g_CurrentPage, 2);
        EXPECT_TRUE(g_FormValid);
        const QString after = dir + QStringLiteral("/after.v47p");
        ASSERT_EQ(object.SaveFile(after), 0) << object.ErrorCode().toStdString();
        EXPECT_EQ(object.ErrorCode(), QStringLiteral("None"));
        EXPECT_EQ(kvtest::ReadFile(after), kvtest::ReadFile(before));
        radio.Stop();
    }
}

// Program against a radio of another band: no question is asked, the run is
// refused, and the error text says why.
TEST_F(Automation, ProgramOfARadioOfAnotherBandGivesTheReason)
{
    MavekTestAutomation object;
    // Factory mode, where the program would ask the user.
    const bool factoryBefore = g_FactoryMode;
    g_FactoryMode = true;
    auto h6 = mavektest::SampleRadioItems();
    h6[64] = QByteArray("H6") + QByteArray(4, '\0');
    mavektest::SimulatedRadio radio;
    radio.Start({}, h6);
    EXPECT_EQ(object.Program(), 99);
    EXPECT_EQ(object.ErrorCode(), QStringLiteral("The band setting for the attached radio is 'H6' which is different "
                                                 "from the setting on the Specifications form. This radio cannot be "
                                                 "programmed as band 'H5'."));
    EXPECT_FALSE(radio.Received().contains(QStringLiteral("b")));
    g_FactoryMode = factoryBefore;
}

// A ".qps" file (in any case) is saved and loaded through the QEL export
// and import, the flags cleared after each call.
TEST_F(Automation, SavesAndLoadsAQelDataFile)
{
    MavekTestAutomation object;
    // Settings that QEL items carry, on no page that the calls open.
    const auto mark = [](const char* timer, const char* dialling) {
        SetStaticData(QStringLiteral("txtTransmitTimerDuration"), QString::fromLatin1(timer));
        SetStaticData(QStringLiteral("chkManualDTMFDialling"), QString::fromLatin1(dialling));
    };
    const auto marks = [] {
        return GetStaticData(QStringLiteral("txtTransmitTimerDuration")) + QLatin1Char('/') +
               GetStaticData(QStringLiteral("chkManualDTMFDialling"));
    };
    mark("120", "1");
    const QString path = dir + QStringLiteral("/fleet.QPS");
    ASSERT_EQ(object.SaveFile(path), 0) << object.ErrorCode().toStdString();
    EXPECT_FALSE(g_QELExport);
    // A QEL file: no programming-software line, item 0 names "QEL-" and the
    // version "0307".
    const QString text = QString::fromLatin1(kvtest::ReadFile(path));
    EXPECT_FALSE(text.contains(QStringLiteral("#Programming Software")));
    EXPECT_TRUE(text.contains(QStringLiteral("---\r\n00001151454C2D"))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("30333037")));

    mark("60", "0");
    g_QELVersion = QStringLiteral("0203");
    ASSERT_EQ(object.LoadFile(path), 0) << object.ErrorCode().toStdString();
    EXPECT_FALSE(g_QELImport);
    EXPECT_EQ(g_QELVersion, QStringLiteral("0307"));
    EXPECT_EQ(marks(), QStringLiteral("120/1"));
    EXPECT_EQ(g_CurrentPage, 2);
    EXPECT_EQ(object.ErrorCode(), QStringLiteral("None"));

    // The imported data save as the program's own file, read as such.
    const QString own = dir + QStringLiteral("/fleet.v47p");
    ASSERT_EQ(object.SaveFile(own), 0) << object.ErrorCode().toStdString() << shownTexts().join('|').toStdString();
    EXPECT_TRUE(QString::fromLatin1(kvtest::ReadFile(own)).contains(QStringLiteral("#Programming Software")));
    mark("60", "0");
    ASSERT_EQ(object.LoadFile(own), 0);
    EXPECT_EQ(marks(), QStringLiteral("120/1"));

    // The program's own file under the QEL name is refused as the QEL
    // import command refuses it, before the data held are let go.
    const QString renamed = dir + QStringLiteral("/own.qps");
    ASSERT_TRUE(QFile::copy(own, renamed));
    markData();
    EXPECT_EQ(object.LoadFile(renamed), 1);
    EXPECT_FALSE(g_QELImport);
    EXPECT_TRUE(marked());
    EXPECT_EQ(object.ErrorCode(), QStringLiteral("Importing an unsupported QEL radio model.  This application only "
                                                 "supports QEL 3906 and 3908 data."));
    EXPECT_EQ(g_CurrentPage, 2);
}

// A QEL file whose lines are no record lines, or that belongs to the
// trunked program, is refused with what is wrong with it.
TEST_F(Automation, AQelFileThatIsNoneSaysWhy)
{
    MavekTestAutomation object;
    // Refused before the data held are let go.
    markData();
    const QString garbage = dir + QStringLiteral("/garbage.qps");
    kvtest::WriteFile(garbage, "***\r\nDate : x\r\n---\r\n0000015100\r\nnot a record\r\n");
    EXPECT_EQ(object.LoadFile(garbage), 1);
    EXPECT_EQ(object.ErrorCode(), QStringLiteral("The data file %1 is damaged: line 5 is no valid record line. Nothing "
                                                 "was loaded.")
                                      .arg(garbage));
    EXPECT_TRUE(marked());
    // Without a header (or with an empty one), as the window says it.
    for (const char* text : {"0000015100\r\nnot a record\r\n", "***\r\n---\r\n0000015100\r\nnot a record\r\n"}) {
        SCOPED_TRACE(text);
        const QString headerless = dir + QStringLiteral("/headerless.qps");
        kvtest::WriteFile(headerless, text);
        EXPECT_EQ(object.LoadFile(headerless), 1);
        EXPECT_EQ(object.ErrorCode(),
                  QStringLiteral("The file %1 is no QEL data file: it does not start with the header of one (a line "
                                 "\"***\", the file's information, a line \"---\"). Nothing was loaded.")
                      .arg(headerless));
        EXPECT_TRUE(marked());
    }

    const QString own = dir + QStringLiteral("/own.qps");
    ASSERT_EQ(object.SaveFile(own), 0) << object.ErrorCode().toStdString();
    QString text = QString::fromLatin1(kvtest::ReadFile(own));
    const qsizetype product = text.indexOf(QStringLiteral("---\r\n00001151454C2D")) + 5;
    ASSERT_GT(product, 5);
    ASSERT_EQ(text.mid(product + 6 + 14, 2), QStringLiteral("31"));
    text.replace(product + 6 + 14, 2, QStringLiteral("32")); // the trunked product type
    const QString trunked = dir + QStringLiteral("/trunked.qps");
    kvtest::WriteFile(trunked, text.toLatin1());
    markData();
    EXPECT_EQ(object.LoadFile(trunked), 1);
    // As the import command says it.
    EXPECT_EQ(object.ErrorCode(), QStringLiteral("Invalid radio model.  This application supports reading and "
                                                 "programming conventional radios only."));
    EXPECT_TRUE(marked());
}

} // namespace
