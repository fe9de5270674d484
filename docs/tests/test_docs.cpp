// The commands of the README and the guides, as a reader would run them:
// the set-up commands are the ones CI runs, every link leads to a file, the
// bus examples of the automation guide give the results the guide shows
// (run by bash against the staged programs on a bus of the test's own), and
// the README's serial-port setting is the one the program reads.
#include "platform/Wait.h"
#include "testing/PrivateBus.h"
#include "testing/SimulatorProcess.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <initializer_list>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

const QString kSource = QStringLiteral(KV_SOURCE_DIR);
const QString kPrograms = QStringLiteral(KV_PROGRAMS_DIR);

QString Text(const QString& relative) { return QString::fromUtf8(kvtest::ReadFile(kSource + u'/' + relative)); }

// The fenced blocks of a Markdown text: the info word after the fence
// ("sh", "text", "ini"), the marker comment just before it (the name in
// "<!-- example: NAME -->"), and the lines inside.
struct Block {
    QString info;
    QString example;
    QString body;
};

QList<Block> Blocks(const QString& markdown)
{
    QList<Block> blocks;
    const QStringList lines = markdown.split(u'\n');
    QString marker;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^<!-- example: (\\S+) -->$")).match(line);
        if (m.hasMatch()) {
            marker = m.captured(1);
            continue;
        }
        if (!line.startsWith(QLatin1String("```"))) {
            if (!line.trimmed().isEmpty() && line != QLatin1String("prints"))
                marker.clear();
            continue;
        }
        Block b{line.mid(3).trimmed(), marker, {}};
        marker.clear();
        for (++i; i < lines.size() && !lines[i].startsWith(QLatin1String("```")); ++i)
            b.body += lines[i] + u'\n';
        blocks << b;
    }
    return blocks;
}

// The source files of the programs, the shared folders and the download
// component (tests and fuzz targets aside).
QStringList SourceFiles()
{
    QStringList files;
    for (const char* top : {"platform", "common", "Conventional", "Trunked", "Calibration", "Extras", "extensions"}) {
        QDirIterator it(kSource + u'/' + QLatin1String(top), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains(QLatin1String("/tests/")) && !path.contains(QLatin1String("/fuzz/")))
                files << path;
        }
    }
    return files;
}

// The index one past the brace that closes the one at open.
qsizetype PastBlock(const QString& text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text[i] == u'{')
            ++depth;
        else if (text[i] == u'}' && --depth == 0)
            return i + 1;
    }
    return text.size();
}

// The index of the brace that opens the block closed at close.
qsizetype BlockStart(const QString& text, qsizetype close)
{
    int depth = 0;
    for (qsizetype i = close; i >= 0; --i) {
        if (text[i] == u'}')
            ++depth;
        else if (text[i] == u'{' && --depth == 0)
            return i;
    }
    return 0;
}

// A failure that is caught is reported, handed on or said to need neither:
// no catch block is empty; a catch-all that neither reports its failure nor
// hands it on says in a comment why; and a catch-all that only hands the
// failure to the trap is the trap itself (a trap call around the body).
// Reporting: a box, the failure reporters and traps (every "report" and
// "...Failed" call), the download component's error object; handing on: a
// throw or the caught failure itself.
bool ReportsOrHandsOn(const QString& body)
{
    static const QRegularExpression reports(QStringLiteral(
        "\\bthrow\\b|\\brethrow_exception\\b|\\bcurrent_exception\\b|\\bTrapCaught\\b|\\bTrap\\s*\\(|\\bDisplayError\\b|"
        "\\bNLSMsgBox\\b|\\bShowCurrentError\\b|\\bSetLastError\\b|\\bCaughtFailure\\b|ErrorReply\\b|"
        "\\w*[Rr]eport\\w*\\s*\\(|\\w*[Ff]ailed\\s*\\("));
    return reports.match(body).hasMatch();
}

bool SaysWhy(const QString& body) { return body.contains(QLatin1String("//")) || body.contains(QLatin1String("/*")); }

TEST(Docs, ACatchAllThatNeitherReportsNorHandsOnSaysWhy)
{
    const struct {
        const char* body;
        bool passes;
    } cases[] = {
        {"return false;", false},
        {"plat::Err().Clear();", false},
        {"if (r.EditMode() != plat::dao::EditNone) r.CancelUpdate();", false},
        {"// Not reported: the port closes with the program.\n plat::Err().Clear();", true},
        {"m_saving = false; throw;", true},
        {"report(QStringLiteral(\"Form_Load\"));", true},
        {"readFailed(QStringLiteral(\"mnuOpen\")); return false;", true},
        {"NLSMsgBox(NLSFmt(QStringLiteral(\"Data file is corrupt.\")), 64); return false;", true},
        {"failure = std::current_exception();", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportsOrHandsOn(QLatin1String(c.body)) || SaysWhy(QLatin1String(c.body)), c.passes) << c.body;
}

TEST(Docs, EveryCaughtFailureIsTrappedOrSaysWhyNothingIsReported)
{
    const QRegularExpression catchClause(QStringLiteral("\\bcatch\\s*\\(([^)]*)\\)\\s*\\{"));
    const QRegularExpression onlyTrapped(QStringLiteral("^(return\\s+)?(app::)?TrapCaught\\s*\\("));
    int catches = 0;
    for (const QString& path : SourceFiles()) {
        const QString text = QString::fromUtf8(kvtest::ReadFile(path));
        const QString name = path.mid(kSource.size() + 1);
        for (auto it = catchClause.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            ++catches;
            const qsizetype open = m.capturedEnd() - 1;
            const QString body = text.mid(open + 1, PastBlock(text, open) - open - 2).trimmed();
            const int line = int(text.left(m.capturedStart()).count(u'\n')) + 1;
            EXPECT_FALSE(body.isEmpty()) << qPrintable(name) << ":" << line << ": an empty catch block";
            // The trap itself (common/Trap.h) is where a failure goes.
            const bool trap = path.endsWith(QLatin1String("common/Trap.h"));
            if (m.captured(1).trimmed() != QLatin1String("...") || trap)
                continue;
            EXPECT_TRUE(body.isEmpty() || ReportsOrHandsOn(body) || SaysWhy(body))
                << qPrintable(name) << ":" << line
                << ": a catch-all that neither reports its failure nor hands it on, without a word why";
            if (!onlyTrapped.match(body).hasMatch())
                continue;
            // The block before the clause: a try's (no catch of its own kind
            // comes first) or another catch's.
            const qsizetype close = text.lastIndexOf(u'}', m.capturedStart());
            const QString before = text.left(BlockStart(text, close)).trimmed();
            EXPECT_FALSE(before.endsWith(QLatin1String("try")))
                << qPrintable(name) << ":" << line << ": a catch-all that only hands its failure to the trap";
        }
    }
    EXPECT_GT(catches, 100); // the files were read
}

TEST(Docs, TheReadmeStartsWithTheCommandsThatCIRuns)
{
    const QList<Block> blocks = Blocks(Text(QStringLiteral("README.md")));
    ASSERT_FALSE(blocks.isEmpty());
    EXPECT_EQ(blocks.first().info, QStringLiteral("sh"));
    QStringList commands;
    for (const QString& line : blocks.first().body.split(u'\n', Qt::SkipEmptyParts))
        commands << line.section(u'#', 0, 0).trimmed();
    EXPECT_EQ(commands, (QStringList{QStringLiteral("bash scripts/run.sh KV4700Mavek"),
                                     QStringLiteral("bash scripts/test.sh")}));
    // The test command is the one CI runs, and nothing else.
    QStringList ci;
    for (const QString& line : Text(QStringLiteral(".ci/run")).split(u'\n', Qt::SkipEmptyParts))
        if (!line.startsWith(u'#'))
            ci << line.trimmed();
    EXPECT_EQ(ci, QStringList{QStringLiteral("exec bash scripts/test.sh")});
}

// The guide's layering: every folder of a program, with the folders of its
// program that it may include (its own aside). A file anywhere below a folder
// (its subfolders too) includes only those; a folder of the program that the
// table does not name fails, and the table itself stands without a loop, so no
// folder includes another that includes it back, directly or round a loop.
// From the bottom: the translation layer (Globals.h only), the base func/, the
// store (data/), the rules, the transforms and the QEL items over them, the
// file layer that walks them (file/), the radio link, the report, the page
// services, the pages and the shell over all.
struct FolderEdges {
    const char* folder;
    std::initializer_list<const char*> includes;
};
struct ProgramLayers {
    const char* program;
    std::initializer_list<FolderEdges> folders;
};
// The two programming programs stand alike.
constexpr std::initializer_list<FolderEdges> kProgrammingFolders = {
    {"nls", {}},
    {"func", {"nls"}},
    {"data", {"func", "nls"}},
    {"validation", {"data", "func", "nls"}},
    {"transforms", {"validation", "data", "func", "nls"}},
    {"qel", {"transforms", "validation", "data", "func", "nls"}},
    {"file", {"qel", "transforms", "validation", "data", "func", "nls"}},
    {"link", {"file", "qel", "transforms", "validation", "data", "func", "nls"}},
    {"report", {"file", "validation", "data", "func", "nls"}},
    {"pagefunc", {"report", "func", "nls"}},
    {"pages", {"pagefunc", "report", "link", "file", "qel", "transforms", "validation", "data", "func", "nls"}},
    {"shell",
     {"pages", "pagefunc", "report", "link", "file", "qel", "transforms", "validation", "data", "func", "nls"}}};
const ProgramLayers kLayers[] = {
    {"Conventional", kProgrammingFolders},
    {"Trunked", kProgrammingFolders},
    {"Calibration",
     {{"nls", {}},
      {"func", {"nls"}},
      {"data", {"func", "nls"}},
      {"file", {"data", "func", "nls"}},
      {"link", {"file", "data", "func", "nls"}},
      {"report", {"file", "data", "func", "nls"}},
      {"pagefunc", {"report", "link", "file", "data", "func", "nls"}},
      {"pages", {"pagefunc", "report", "link", "file", "data", "func", "nls"}},
      {"shell", {"pages", "pagefunc", "report", "link", "file", "data", "func", "nls"}}}},
};

// The folders that the layers of one program allow from folder, round every
// path; a loop back to start is a cycle.
bool ReachesItself(const ProgramLayers& layers, const QString& start, const QString& folder, QStringList& seen)
{
    for (const FolderEdges& f : layers.folders) {
        if (folder != QLatin1String(f.folder))
            continue;
        for (const char* below : f.includes) {
            const QString next = QLatin1String(below);
            if (next == start)
                return true;
            if (seen.contains(next))
                continue;
            seen << next;
            if (ReachesItself(layers, start, next, seen))
                return true;
        }
    }
    return false;
}

// The file a quoted include names, found as the compiler finds it: beside
// the including file, then in the program's folder, then at the repository's
// root (a program's include path); empty when none of them holds it (a Qt or
// system header).
QString ResolvedInclude(const QString& includer, const QString& program, const QString& name)
{
    for (const QString& folder : {QFileInfo(includer).absolutePath(), kSource + u'/' + program, kSource}) {
        const QFileInfo candidate(folder + u'/' + name);
        if (candidate.isFile())
            return QDir::cleanPath(candidate.absoluteFilePath());
    }
    return {};
}

// The folder of a program that holds the file (its first folder below the
// program's), empty for a file at the program's top or outside the program.
QString ProgramFolderOf(const QString& path, const QString& program)
{
    const QString top = kSource + u'/' + program + u'/';
    if (!path.startsWith(top))
        return {};
    const QString rest = path.mid(top.size());
    return rest.contains(u'/') ? rest.section(u'/', 0, 0) : QString();
}

TEST(Docs, AnIncludeIsFoundAsTheCompilerFindsIt)
{
    const QString data = kSource + QStringLiteral("/Trunked/data/DataFunc.h");
    const struct {
        const char* name;
        const char* found; // below the repository's root
    } cases[] = {
        {"file/FileIO.h", "Trunked/file/FileIO.h"},
        {"Trunked/file/FileIO.h", "Trunked/file/FileIO.h"},
        {"../file/FileIO.h", "Trunked/file/FileIO.h"},
        {"ItemSizes.h", "Trunked/data/ItemSizes.h"},
        {"common/Trap.h", "common/Trap.h"},
        {"Globals.h", "Trunked/Globals.h"},
        {"QString", ""},
    };
    for (const auto& c : cases) {
        const QString found = ResolvedInclude(data, QStringLiteral("Trunked"), QLatin1String(c.name));
        EXPECT_EQ(found.isEmpty() ? QString() : found.mid(kSource.size() + 1), QLatin1String(c.found)) << c.name;
    }
    EXPECT_EQ(ProgramFolderOf(kSource + QStringLiteral("/Trunked/file/FileIO.h"), QStringLiteral("Trunked")),
              QStringLiteral("file"));
    EXPECT_EQ(ProgramFolderOf(kSource + QStringLiteral("/Trunked/Globals.h"), QStringLiteral("Trunked")), QString());
    EXPECT_EQ(ProgramFolderOf(kSource + QStringLiteral("/common/Trap.h"), QStringLiteral("Trunked")), QString());
}

TEST(Docs, EachFolderOfAProgramIncludesOnlyTheFoldersBelowIt)
{
    const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                     QRegularExpression::MultilineOption);
    int files = 0;
    int resolved = 0;
    for (const ProgramLayers& layers : kLayers) {
        const QString program = QLatin1String(layers.program);
        // The table stands without a loop and names only folders that are there.
        for (const FolderEdges& f : layers.folders) {
            QStringList seen;
            EXPECT_FALSE(ReachesItself(layers, QLatin1String(f.folder), QLatin1String(f.folder), seen))
                << qPrintable(program + u'/' + QLatin1String(f.folder)) << ": the layers' table has a loop";
            EXPECT_TRUE(QFileInfo(kSource + u'/' + program + u'/' + QLatin1String(f.folder)).isDir())
                << qPrintable(program + u'/' + QLatin1String(f.folder));
        }
        const QStringList own = QDir(kSource + u'/' + program).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& folder : own) {
            if (folder == QLatin1String("tests") || folder == QLatin1String("fuzz") ||
                folder == QLatin1String("assets") || folder == QLatin1String("dbus"))
                continue;
            const FolderEdges* edges = nullptr;
            for (const FolderEdges& f : layers.folders)
                if (folder == QLatin1String(f.folder))
                    edges = &f;
            if (!edges) {
                ADD_FAILURE() << qPrintable(program + u'/' + folder) << ": a folder the layers' table does not name";
                continue;
            }
            QDirIterator it(kSource + u'/' + program + u'/' + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                ++files;
                const QString text = QString::fromUtf8(kvtest::ReadFile(path));
                for (auto m = include.globalMatch(text); m.hasNext();) {
                    const QString name = m.next().captured(1);
                    const QString found = ResolvedInclude(path, program, name);
                    if (found.isEmpty())
                        continue; // a Qt or system header
                    ++resolved;
                    const QString target = ProgramFolderOf(found, program);
                    if (target.isEmpty() || target == folder)
                        continue; // its own folder, the program's top or a shared one
                    bool allowed = false;
                    for (const char* below : edges->includes)
                        allowed = allowed || target == QLatin1String(below);
                    EXPECT_TRUE(allowed) << qPrintable(path.mid(kSource.size() + 1)) << ": includes \""
                                         << qPrintable(name) << "\" (" << qPrintable(found.mid(kSource.size() + 1))
                                         << "), of " << qPrintable(target) << "/, which " << qPrintable(folder)
                                         << "/ may not";
                }
            }
        }
    }
    EXPECT_GT(files, 300); // the folders were found
    EXPECT_GT(resolved, 1000); // the includes were found
}

TEST(Docs, EveryLinkAndPictureOfTheGuidesIsThere)
{
    const QStringList files{QStringLiteral("README.md"),          QStringLiteral("docs/conventional.md"),
                            QStringLiteral("docs/trunked.md"),    QStringLiteral("docs/calibration.md"),
                            QStringLiteral("docs/download.md"),   QStringLiteral("docs/automation.md"),
                            QStringLiteral("docs/development.md")};
    const QRegularExpression link(QStringLiteral("\\]\\(([^)#\\s]+)(#[^)]*)?\\)"));
    for (const QString& file : files) {
        const QString text = Text(file);
        ASSERT_FALSE(text.isEmpty()) << file.toStdString();
        const QString folder = QFileInfo(kSource + u'/' + file).absolutePath();
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            if (target.contains(QLatin1String("://")))
                continue;
            EXPECT_TRUE(QFileInfo::exists(folder + u'/' + target)) << file.toStdString() << ": " << target.toStdString();
        }
    }
}

struct BusProgram {
    const char* name;   // the example's marker
    const char* folder; // below the staged programs
    const char* busName;
};

class AutomationGuide : public ::testing::TestWithParam<BusProgram> {};

// Every example of a program, run in order by bash as the guide shows it,
// prints what the guide says it prints.
TEST_P(AutomationGuide, ExamplesPrintWhatTheGuideShows)
{
    const BusProgram program = GetParam();
    const QList<Block> blocks = Blocks(Text(QStringLiteral("docs/automation.md")));
    QString script;
    QString expected;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        if (blocks[i].example != QLatin1String(program.name) || blocks[i].info != QLatin1String("sh"))
            continue;
        script += blocks[i].body;
        ASSERT_LT(i + 1, blocks.size()) << "an example without the output it prints";
        ASSERT_EQ(blocks[i + 1].info, QStringLiteral("text"));
        expected += blocks[i + 1].body;
    }
    ASSERT_FALSE(script.isEmpty()) << "no example of " << program.name;

    kvtest::PrivateBus bus;
    QString error;
    ASSERT_TRUE(bus.Start(kPrograms + u'/' + QLatin1String(program.folder), &error)) << error.toStdString();
    QProcess bash;
    QProcessEnvironment env = bus.ClientEnvironment();
    env.insert(QStringLiteral("HOME"), kvtest::FreshDir(QStringLiteral("home")));
    bash.setProcessEnvironment(env);
    bash.start(QStringLiteral("bash"), {QStringLiteral("-euo"), QStringLiteral("pipefail"), QStringLiteral("-c"), script});
    ASSERT_TRUE(bash.waitForStarted(kvtest::kProcessBoundMs));
    ASSERT_TRUE(bash.waitForFinished(kvtest::kProcessBoundMs));
    const QString out = QString::fromUtf8(bash.readAllStandardOutput());
    EXPECT_EQ(bash.exitCode(), 0) << QString::fromUtf8(bash.readAllStandardError()).toStdString();
    EXPECT_EQ(out, expected);

    // The program the bus started ends with the bus session.
    const qint64 pid = bus.OwnerPid(QLatin1String(program.busName));
    const QString log = bus.Stop();
    if (pid > 0 && !plat::WaitUntil([&] { return !kvtest::ProcessAlive(pid); }, kvtest::kProcessBoundMs, false))
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    kvtest::ExpectNoSanitizerReport(log);
}

INSTANTIATE_TEST_SUITE_P(
    Docs, AutomationGuide,
    ::testing::Values(BusProgram{"KV4700Mavek", "Conventional", "KV4700Conventional.MavekTestAutomation"},
                      BusProgram{"KV4700Ralun", "Trunked", "KV4700Trunked.RalunTestAutomation"},
                      BusProgram{"Vx5000_Quelm", "Vx5000_Quelm", "Vx5000_Quelm_EXE.clsDLManager"}),
    [](const ::testing::TestParamInfo<BusProgram>& info) { return std::string(info.param.name); });

// The README's serial-port block, with the simulated radio's device in place
// of the adapter's, as the user's settings file: the program started by the
// bus reads the radio on that port.
TEST(Docs, TheReadmeSerialPortSettingIsTheOneTheProgramReads)
{
    QString ini;
    for (const Block& b : Blocks(Text(QStringLiteral("README.md"))))
        if (b.info == QLatin1String("ini"))
            ini = b.body;
    ASSERT_TRUE(ini.contains(QLatin1String("/dev/ttyUSB0"))) << ini.toStdString();

    const QString programDir = kPrograms + QStringLiteral("/Conventional");
    kvtest::SimulatorProcess radio(QStringLiteral(RADIOSIM_PROGRAM), {}, {programDir + QStringLiteral("/Default.v47p")});
    QString error;
    ASSERT_TRUE(radio.Start({}, &error)) << error.toStdString();
    ini.replace(QLatin1String("/dev/ttyUSB0"), radio.device);
    const QString settings = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/kv4700/HKEY_CURRENT_USER.ini");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
    ASSERT_TRUE(kvtest::WriteFile(settings, ini.toUtf8()));

    kvtest::PrivateBus bus;
    ASSERT_TRUE(bus.Start(programDir, &error)) << error.toStdString();
    const QString busName = QStringLiteral("KV4700Conventional.MavekTestAutomation");
    const QString object = QStringLiteral("/MavekTestAutomation");
    const QString iface = QStringLiteral("KV4700Conventional._MavekTestAutomation");
    EXPECT_EQ(bus.Call(busName, object, iface, QStringLiteral("Read"), {}), QStringLiteral("(0,)"));
    // The radio on that port was read: it took the commands of a read.
    EXPECT_FALSE(radio.Commands().isEmpty());
    const qint64 pid = bus.OwnerPid(busName);
    bus.Call(busName, object, iface, QStringLiteral("Release"), {});
    const QString log = bus.Stop();
    if (pid > 0 && !plat::WaitUntil([&] { return !kvtest::ProcessAlive(pid); }, kvtest::kProcessBoundMs, false))
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    kvtest::ExpectNoSanitizerReport(log);
}

// Every number read from a text is read by one of the two readings of
// platform/Numbers.h (the programs' own digits, or what the user types):
// no conversion of Qt's with an ok flag of its own reads one elsewhere.
bool ReadsANumberItself(const QString& code)
{
    static const QRegularExpression reading(QStringLiteral(R"(\.to(Double|Float)\(\s*&)"));
    return reading.match(code).hasMatch();
}

TEST(Docs, ANumberIsReadFromATextOnlyThroughTheTwoReadings)
{
    const struct {
        const char* code;
        bool readsItself;
    } cases[] = {
        {"const double v = text.trimmed().toDouble(&ok);", true},
        {"text.toFloat( &number);", true},
        {"partner->text().toDouble(&ok)", true},
        {"const double v = value.toDouble();", false},
        {"plat::TryLocaleNumber(text, {plat::NumberForm::Any, symbol, true})", false},
        {"plat::TryTextToNumber(stored) == 0.0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadsANumberItself(QLatin1String(c.code)), c.readsItself) << c.code;

    QStringList found;
    for (const QString& path : SourceFiles()) {
        if (path.endsWith(QLatin1String("/platform/Numbers.cpp")))
            continue;
        const QStringList lines = QString::fromUtf8(kvtest::ReadFile(path)).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (ReadsANumberItself(lines[i]))
                found << QDir(kSource).relativeFilePath(path) + u':' + QString::number(i + 1);
    }
    EXPECT_EQ(found, QStringList{}) << found.join(u'\n').toStdString();
}

} // namespace
