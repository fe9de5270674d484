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
#include <QStandardPaths>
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
// no catch block is empty; a catch that neither reports its failure nor
// hands it on says in a comment what is not reported and why; and a
// catch-all that only hands the
// failure to the trap is the trap itself (a trap call around the body).
// Reporting: a box, the failure reporters and traps (every "report" and
// "...Failed" call), the download component's error object; handing on: a
// throw or the caught failure itself.
bool ReportsOrHandsOn(const QString& body)
{
    static const QRegularExpression reports(QStringLiteral(
        "\\bthrow\\b|\\brethrow_exception\\b|\\bcurrent_exception\\b|\\bTrapCaught\\b|\\bTrap\\s*\\(|\\bDisplayError\\b|"
        "\\bNLSMsgBox\\b|\\bShowCurrentError\\b|\\bSetLastError\\w*|\\bRaise\\s*\\(|\\bCaughtFailure\\b|ErrorReply\\b|"
        "\\w*[Rr]eport\\w*\\s*\\(|\\w*[Ff]ailed\\s*\\("));
    return reports.match(body).hasMatch();
}

// A catch that neither reports nor hands on says so in its first comment,
// and why: what is not reported (or where it is), then, after a colon, a
// semicolon or a comma, the reason in words ("Not reported: the port closes
// with the program."); a failure reported elsewhere says where, right after
// the word ("Reported below, once the file is closed.", "Reported by the
// transform; ..."). A word alone, a reason of three words or fewer, a
// "Shown" or "Reported" that names no place, or a comment on something
// else, is no reason.
bool SaysWhy(const QString& body)
{
    QString comment;
    const QStringList lines = body.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i].trimmed();
        const qsizetype start = line.indexOf(QLatin1String("//"));
        if (start < 0) {
            if (!comment.isEmpty())
                break;
            continue;
        }
        comment += u' ' + line.mid(start + 2).trimmed();
        if (i + 1 < lines.size() && !lines[i + 1].trimmed().startsWith(QLatin1String("//")))
            break;
    }
    if (comment.isEmpty()) {
        const qsizetype start = body.indexOf(QLatin1String("/*"));
        if (start >= 0)
            comment = body.mid(start + 2, body.indexOf(QLatin1String("*/"), start) - start - 2);
    }
    static const QRegularExpression reason(
        QStringLiteral("\\b(((not reported|not shown|nothing to say)\\b[^.]*?[:;,])|"
                       "((reported|shown)\\s+(below|above|by|in|at|after|once|later|through|where|to)\\b[^.]*?[:;,]?))"
                       "\\s*\\w+(\\W+\\w+){3,}"),
        QRegularExpression::CaseInsensitiveOption);
    return reason.match(comment.simplified()).hasMatch();
}

TEST(Docs, ACatchThatNeitherReportsNorHandsOnSaysWhy)
{
    const struct {
        const char* body;
        bool passes;
    } cases[] = {
        {"return false;", false},
        {"plat::Err().Clear();", false},
        {"if (r.EditMode() != plat::dao::EditNone) r.CancelUpdate();", false},
        {"// Not reported: the port closes with the program.\n plat::Err().Clear();", true},
        {"// Not reported: a port that does not open answers false, and the\n// caller says which.\nreturn false;",
         true},
        {"// Reported below, once the database has been opened again.\nwhy = failureText();", true},
        {"return false; // x", false},
        {"// Not reported.\nreturn false;", false},
        {"// a row without a value is written\nreturn false;", false},
        {"/* Not reported: a closed port has nothing to flush. */", true},
        {"Raise(e.number(), where + e.description(), e.source());", true},
        {"SetLastErrorWithDetail(Err::RuntimeError, text);", true},
        {"m_saving = false; throw;", true},
        {"report(QStringLiteral(\"Form_Load\"));", true},
        {"readFailed(QStringLiteral(\"mnuOpen\")); return false;", true},
        {"NLSMsgBox(NLSFmt(QStringLiteral(\"Data file is corrupt.\")), 64); return false;", true},
        {"failure = std::current_exception();", true},
        // Words that name no reason, or no place where the failure is shown.
        {"// Shown, as the pages go on later.\nreturn false;", false},
        {"// Shown as the pages go on later.\nreturn false;", false},
        {"// Reported, since the caller asks.\nreturn false;", false},
        {"// Not reported: the port closes.\nreturn false;", false},
        {"// Nothing to say: it failed.\nreturn false;", false},
        {"// Reported by the transform; the earlier file stays as it was.\nreturn false;", true},
        {"// Nothing to say: the report itself failed, and the boundary must not throw.\nreturn;", true},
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
            // The trap itself (common/Trap.h) and the error object
            // (platform/Error.cpp) are where a failure goes.
            const bool trap =
                path.endsWith(QLatin1String("common/Trap.h")) || path.endsWith(QLatin1String("platform/Error.cpp"));
            if (trap)
                continue;
            EXPECT_TRUE(body.isEmpty() || ReportsOrHandsOn(body) || SaysWhy(body))
                << qPrintable(name) << ":" << line
                << ": a catch that neither reports its failure nor hands it on, without saying what is not reported "
                   "and why";
            if (m.captured(1).trimmed() != QLatin1String("..."))
                continue;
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

// The text of a source file as the compiler's parser sees its declarations:
// comments and preprocessor lines blanked, every string and character
// literal (raw ones too) emptied to its quotes; the lines stay where they are.
QString CodeOnly(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool lineStart = true;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (lineStart && c == u'#') {
            // A preprocessor line, with its continuations.
            while (i < text.size() && !(text[i] == u'\n' && text[i - 1] != u'\\'))
                ++i;
            continue;
        }
        if (c == u'\n') {
            lineStart = true;
            out += c;
            ++i;
            continue;
        }
        if (!c.isSpace())
            lineStart = false;
        if (c == u'/' && next == u'/') {
            while (i < text.size() && text[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && next == u'*') {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? text.size() : end + 2;
            out += QString(text.mid(i, stop - i).count(u'\n'), u'\n');
            i = stop;
            continue;
        }
        const bool identBefore = i > 0 && (text[i - 1].isLetterOrNumber() || text[i - 1] == u'_');
        if (c == u'R' && next == u'"' && !identBefore) {
            const qsizetype paren = text.indexOf(u'(', i + 2);
            const QString close = u')' + text.mid(i + 2, paren - i - 2) + u'"';
            const qsizetype end = text.indexOf(close, paren);
            const qsizetype stop = end < 0 ? text.size() : end + close.size();
            out += QLatin1String("\"\"") + QString(text.mid(i, stop - i).count(u'\n'), u'\n');
            i = stop;
            continue;
        }
        if (c == u'"' || (c == u'\'' && !(identBefore && text[i - 1].isDigit()))) {
            qsizetype j = i + 1;
            while (j < text.size() && text[j] != c && text[j] != u'\n')
                j += text[j] == u'\\' ? 2 : 1;
            out += c;
            out += c;
            i = j + 1;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// A declaration at namespace scope (a namespace's own, not a class's or a
// function's) that defines a variable its program may change: neither a
// constant (const, constexpr, a pointer itself const) nor a reference (a
// name for another variable), a function, a type or an alias. Its name,
// empty for any other declaration. The blocks inside stand as "{}".
QString MutableVariableOf(QString declaration)
{
    declaration = declaration.simplified();
    static const QRegularExpression notAVariable(QStringLiteral(
        "^(using|typedef|template|namespace|extern|static_assert|friend|class|struct|enum|union)\\b|\\boperator\\b|"
        "\\bconstexpr\\b"));
    if (declaration.isEmpty() || notAVariable.match(declaration).hasMatch())
        return {};
    // The declarator before its initialiser, template arguments dropped.
    static const QRegularExpression initialiser(QStringLiteral("\\s*(=|\\{\\}).*$"));
    QString declarator = declaration;
    declarator.remove(initialiser);
    static const QRegularExpression arguments(QStringLiteral("<[^<>]*>"));
    while (declarator.contains(arguments))
        declarator.remove(arguments);
    if (declarator.contains(u'(')) // a function (or a macro's use)
        return {};
    static const QRegularExpression name(QStringLiteral("([&*]?)\\s*([A-Za-z_][\\w:]*)\\s*(\\[[^\\]]*\\]\\s*)*$"));
    const QRegularExpressionMatch m = name.match(declarator);
    if (!m.hasMatch() || m.capturedStart(2) == 0) // no type before the name: not a declaration
        return {};
    if (m.captured(1) == QLatin1String("&"))
        return {};
    // A constant: const on the object itself (after the last '*', or
    // anywhere when the type holds none).
    const QString type = declarator.left(m.capturedStart(2));
    static const QRegularExpression constWord(QStringLiteral("\\bconst\\b"));
    const qsizetype lastConst = type.lastIndexOf(constWord);
    if (lastConst >= 0 && lastConst > type.lastIndexOf(u'*'))
        return {};
    return m.captured(2);
}

// The mutable variables a file defines that live as long as the process,
// each as "line: name": at namespace scope, as a function's static (in a
// block of the function's at any depth) and as a class's inline static
// member. The others at class scope (a static member declared there is
// defined at namespace scope) and a function's own variables are none.
QStringList MutableNamespaceVariables(const QString& source)
{
    const QString code = CodeOnly(source);
    static const QRegularExpression namespaceHead(
        QStringLiteral("(^|[\\s;}])((inline\\s+)?namespace(\\s+[\\w:]+)?|extern\\s*\"\")\\s*$"));
    // A function's head: its parameters' closing parenthesis, then no
    // initialiser (a lambda's is one).
    static const QRegularExpression functionHead(QStringLiteral("\\)[^=()]*$"));
    static const QRegularExpression lambda(QStringLiteral("=\\s*\\["));
    static const QRegularExpression classHead(QStringLiteral("(^|[\\s;}])(class|struct|union)\\b[^=]*$"));
    // A static of a function's block; an inline static of a class's, after
    // its access labels.
    static const QRegularExpression localStatic(QStringLiteral("^static\\s+"));
    static const QRegularExpression label(
        QStringLiteral("^\\s*(Q_\\w+\\s+)*(public|protected|private|signals|Q_SIGNALS)?(\\s*(slots|Q_SLOTS))?\\s*$"));
    static const QRegularExpression macros(QStringLiteral("^\\s*(Q_\\w+\\s+)*"));
    static const QRegularExpression inlineStatic(QStringLiteral("^(static\\s+inline|inline\\s+static)\\s+"));
    enum class Block { Namespace, Function, Class };
    QList<Block> blocks; // the braces open
    QStringList found;
    QString statement; // the declaration under way in the innermost block
    int statementLine = 1;
    QString outer; // the namespace's, while a function or a class at its scope is open
    int outerLine = 1;
    int line = 1;
    // A variable of a type without a name, its definition inside.
    static const QRegularExpression unnamedType(QStringLiteral("^(struct|class|union)\\s*\\{\\}"));
    auto note = [&](QString declaration) {
        declaration.replace(unnamedType, QStringLiteral("Unnamed"));
        const QString name = MutableVariableOf(declaration);
        if (!name.isEmpty())
            found << QStringLiteral("%1: %2").arg(statementLine).arg(name);
    };
    // A block whose inside holds no declaration that counts (an
    // initialiser, an enumeration, a lambda's body) stands as "{}".
    auto skipBlock = [&](qsizetype& i) {
        const qsizetype end = PastBlock(code, i);
        line += int(code.mid(i, end - i).count(u'\n'));
        statement += QLatin1String("{}");
        i = end - 1;
    };
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'\n')
            ++line;
        const Block in = blocks.isEmpty() ? Block::Namespace : blocks.last();
        if (statement.trimmed().isEmpty())
            statementLine = line;
        if (c == u'{') {
            if (in == Block::Namespace) {
                if (namespaceHead.match(statement).hasMatch()) {
                    blocks << Block::Namespace;
                    statement.clear();
                } else if (functionHead.match(statement).hasMatch() && !lambda.match(statement).hasMatch()) {
                    blocks << Block::Function;
                    outer = statement;
                    outerLine = statementLine;
                    statement.clear();
                } else if (classHead.match(statement).hasMatch() && !statement.contains(QLatin1String("enum"))) {
                    blocks << Block::Class;
                    outer = statement;
                    outerLine = statementLine;
                    statement.clear();
                } else {
                    skipBlock(i);
                }
                continue;
            }
            // Inside a function or a class: the declaration the block
            // belongs to is kept for the block's end.
            const QString head = statement.trimmed();
            if (in == Block::Function && !localStatic.match(head).hasMatch()) {
                blocks << Block::Function;
                statement.clear();
            } else if (in == Block::Class && functionHead.match(head).hasMatch() && !lambda.match(head).hasMatch()) {
                blocks << Block::Function;
                statement.clear();
            } else if (in == Block::Class && classHead.match(head).hasMatch() &&
                       !head.contains(QLatin1String("enum"))) {
                blocks << Block::Class;
                statement.clear();
            } else {
                skipBlock(i);
            }
            continue;
        }
        if (c == u'}') {
            if (!blocks.isEmpty())
                blocks.removeLast();
            const Block now = blocks.isEmpty() ? Block::Namespace : blocks.last();
            if (now != Block::Namespace || in == Block::Namespace) {
                statement.clear();
                continue;
            }
            // A function's or a class's definition at namespace scope ends.
            statement = outer + QLatin1String("{}");
            statementLine = outerLine;
            if (in == Block::Function) {
                // A function's body ends its definition, but where a
                // constructor's initialiser list goes on.
                qsizetype j = i + 1;
                while (j < code.size() && code[j].isSpace())
                    ++j;
                if (j >= code.size() || (code[j] != u',' && code[j] != u'{'))
                    statement.clear();
            }
            continue;
        }
        // An access label of a class ends what stands before it.
        if (c == u':' && in == Block::Class && (i + 1 >= code.size() || code[i + 1] != u':') &&
            (i == 0 || code[i - 1] != u':') && label.match(statement).hasMatch() && !statement.trimmed().isEmpty()) {
            statement.clear();
            continue;
        }
        if (c != u';') {
            statement += c;
            continue;
        }
        const QString declaration = statement.simplified();
        statement.clear();
        if (in == Block::Namespace) {
            note(declaration);
        } else if (in == Block::Function) {
            if (localStatic.match(declaration).hasMatch())
                note(QString(declaration).remove(localStatic));
        } else {
            QString member = declaration;
            member.remove(macros);
            if (inlineStatic.match(member).hasMatch())
                note(member.remove(inlineStatic));
        }
    }
    return found;
}
TEST(Docs, AVariableAtNamespaceScopeIsFoundWhenItCanChange)
{
    const struct {
        const char* source;
        const char* found; // "line: name", lines joined by ", "
    } cases[] = {
        {"namespace {\nbool g_read = false;\n}", "2: g_read"},
        {"namespace a::b {\nint g_count;\nQString g_path{};\n}", "2: g_count, 3: g_path"},
        {"int Frame::s_open = 0;", "1: Frame::s_open"},
        {"std::unique_ptr<Frame> g_frame;", "1: g_frame"},
        {"const char* g_name = \"x\";", "1: g_name"},
        {"int g_table[4] = {1, 2, 3, 4};", "1: g_table"},
        {"auto g_hook = [](int a) { return a; };", "1: g_hook"},
        {"std::function<void(int)> g_hook;", "1: g_hook"},
        {"extern \"C\" {\nint g_c;\n}", "2: g_c"},
        {"const int kMax = 4;", ""},
        {"const char* const kName = \"x\";", ""},
        {"static constexpr int kMax = 4;", ""},
        {"inline constinit bool& g_Mode = g_State.mode;", ""},
        {"extern int g_elsewhere;", ""},
        {"using Rows = std::vector<int>;", ""},
        {"struct Row {\n    int value = 0;\n    static int s_rows;\n};", ""},
        {"enum class Kind { A, B };", ""},
        {"int Count(int a = 3);\nvoid Run() {\n    static const int kCalls = 0;\n    int local = 1;\n}", ""},
        {"void Run() {\n    static int calls = 0;\n    ++calls;\n}", "2: calls"},
        {"std::optional<double> Read(const QString& t)\n{\n    static struct {\n        QString text;\n    } last;\n}",
         "3: last"},
        {"void Run() {\n    if (a) {\n        for (;;) {\n            static Cache cache;\n        }\n    }\n}",
         "4: cache"},
        {"Link& TheLink() {\n    static Link* l = [] {\n        auto* l = new Link;\n        return l;\n    }();\n    return *l;\n}",
         "2: l"},
        {"void Run() {\n    static const QRegularExpression re(QStringLiteral(\"x\"));\n    static constexpr int kN = 4;\n"
         "    static const char* const kName = \"x\";\n    const auto n = static_cast<int>(x);\n}",
         ""},
        {"struct Row {\n    static inline int s_rows = 0;\n    inline static QString s_name;\n};",
         "2: s_rows, 3: s_name"},
        {"class Page : public QWidget {\n    Q_OBJECT\npublic:\n    static inline Page* s_open = nullptr;\n"
         "    static inline const int kRows = 4;\n    static constexpr int kMax = 4;\n    static int Count(int a) { static int n; return n; }\n};",
         "4: s_open, 7: n"},
        {"struct Row {\n    int value{0};\n    enum Kind { A, B };\n    std::function<void()> f = [] { static int x; };\n};",
         ""},
        {"Row::Row(int a) : m_a{a}, m_b(a) {\n    int local = 0;\n}\nint g_after = 0;", "4: g_after"},
        {"bool operator==(const Row& a, const Row& b) { return a.v == b.v; }\nint g_after;", "2: g_after"},
        {"// int g_comment = 0;\n/* int g_block; */\nconst QString kText = \"int g_quoted;\";", ""},
        {"const char* const kSql = R\"sql(\nint g_raw;\n)sql\";\nint g_next;", "4: g_next"},
        {"#define KEEP(x) int x;\nclass Page;\nint g_page;", "3: g_page"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MutableNamespaceVariables(QLatin1String(c.source)).join(QStringLiteral(", ")), QLatin1String(c.found))
            << c.source;
}

// The guide's rule on program state: a variable of a program (or of the
// shared layer it runs on) that lives as long as the process and that its
// code changes is a member of the program context or of the program's
// ProgramGlobals, which the tests reset before every case. The others at
// namespace scope are below, each with why it is none: the state itself, the
// hooks a program installs, and the objects that name themselves there while
// they live (a scope under way, an open window), which their own end clears
// (a reset would leave the object open with nothing naming it). A new one
// stands here with its reason.
TEST(Docs, ProgramStateLivesInTheProgramsGlobals)
{
    const struct {
        const char* file;
        const char* name;
        const char* why;
    } allowed[] = {
        {"common/ProgramState.h", "g_Program", "the program context itself"},
        {"Conventional/Globals.h", "g_Globals", "the program's globals themselves"},
        {"Trunked/Globals.h", "g_Globals", "the program's globals themselves"},
        {"Calibration/Globals.h", "g_Globals", "the program's globals themselves"},
        {"common/NLS.cpp", "g_nls", "the hooks the program installs into the translation layer"},
        {"common/ProgramPages.cpp", "g_windowBeingMade", "the page window being made, named by its scope"},
        {"common/PrintFile.cpp", "g_output", "the print file being written, named by its scope"},
        {"common/WorkingDatabase.cpp", "g_load", "the innermost load under way, named by its scope"},
        {"common/FrameParts.cpp", "g_currentFrame", "the frame window open, which its end clears"},
        {"Conventional/transforms/ChannelRecords.cpp", "building", "the look-ups being built, named by their scope"},
        {"Conventional/shell/MainModule.cpp", "g_frame", "the frame window open"},
        {"Trunked/shell/MainModule.cpp", "g_frame", "the frame window open"},
        {"Conventional/shell/PageTreeWindow.cpp", "g_instance", "the page tree window open, which its end clears"},
        {"Trunked/shell/PageTreeWindow.cpp", "g_instance", "the page tree window open, which its end clears"},
        {"Calibration/shell/PageTreeWindow.cpp", "g_instance", "the page tree window open, which its end clears"},
        {"Conventional/shell/PageTreeWindow.cpp", "g_standalone", "the page tree window open without a frame"},
        {"Trunked/shell/PageTreeWindow.cpp", "g_standalone", "the page tree window open without a frame"},
        {"Conventional/report/PrintDialog.cpp", "g_dialog", "the print dialog open (a guarded pointer)"},
        {"Trunked/report/PrintDialog.cpp", "g_dialog", "the print dialog open (a guarded pointer)"},
        {"Conventional/shell/ErrorView.cpp", "g_viewer", "the error viewer open (a guarded pointer)"},
        {"Trunked/shell/ErrorView.cpp", "g_viewer", "the error viewer open (a guarded pointer)"},
        {"Trunked/shell/Login.cpp", "g_login", "the login dialog open (a guarded pointer)"},
        {"Trunked/shell/DefaultPage.cpp", "g_pageTreeTimer", "the page tree's timer running (a guarded pointer)"},
        {"Trunked/func/PageFunc.cpp", "g_treeWindow", "the page tree window open (a guarded pointer)"},
        {"Trunked/func/PageFunc.cpp", "g_tree", "the page tree open (a guarded pointer)"},
        // A function's statics.
        {"common/ProgramPages.cpp", "dispatcher", "the page dispatch the program installs its page table into"},
        {"common/clsItem.cpp", "lookup", "the hook of the item sizes the program installs"},
        {"common/clsItem.cpp", "rules", "the hooks of the item rules the program installs"},
        {"common/BusyState.cpp", "i", "the frame parts the shell installs"},
        {"common/Application.cpp", "c", "the hooks of the application the program installs at start"},
        {"common/Application.cpp", "lock", "the single-instance lock, held while the process lives"},
        {"common/PageDispatch.cpp", "windows", "the page windows' makers, registered by their classes"},
        {"common/PageDispatch.cpp", "listeners", "the hooks told of every page shown"},
        {"common/Trap.cpp", "probe", "the hook every trapped step calls, installed by what watches the steps"},
        {"common/FieldCodec.cpp", "h", "the codec's hooks the program installs"},
        {"common/ReportRenderer.cpp", "f", "the report surface's maker the program installs"},
        {"common/TestPage.cpp", "h", "the test pages' hooks the program installs"},
        {"common/ConfigPage.cpp", "h", "the pages' hooks the program installs"},
        {"common/ConfigPage.cpp", "depth", "the traps under way, counted by their scopes"},
        {"common/Printer.cpp", "printer", "the printer object, one for the process as the system's printers are"},
        {"common/GridKit.cpp", "state", "the frame's grid edit menu and the grid it serves (guarded pointers)"},
        {"common/SaveFile.cpp", "open", "the temporary files being written, which their own end clears"},
        {"common/FieldKit.cpp", "installed", "the list keys' filter, installed once for the application (a guarded pointer)"},
        {"Conventional/transforms/Transforms.cpp", "r", "the item transforms, registered by number"},
        {"Trunked/transforms/Transforms.cpp", "r", "the item transforms, registered by number"},
        {"Conventional/link/CommsPort.cpp", "l", "the serial link, made once for the process"},
        {"Trunked/link/CommsPort.cpp", "l", "the serial link, made once for the process"},
        {"Calibration/link/CommsFunc.cpp", "l", "the serial and programming-mode links, made once for the process"},
        {"Conventional/link/CommsFunc.cpp", "l", "the programming-mode link, made once for the process"},
        {"Trunked/link/CommsFunc.cpp", "l", "the programming-mode link, made once for the process"},
        {"Calibration/link/CommsFunc.cpp", "t", "the test mode's timer, made once for the process"},
        {"Conventional/func/Frequency.cpp", "codes", "the tone look-ups of the open tone set, built again for another"},
        {"Conventional/pages/signalling/TwoToneRules.cpp", "built", "a constant table, built at its first use"},
        {"Trunked/file/RunServices.cpp", "s", "the runs' services the file layer installs"},
        {"Trunked/file/Networks.cpp", "h", "the network pages' hooks the program installs"},
        {"Trunked/file/FileIO.cpp", "h", "the file dialogs' help the program installs"},
        {"Trunked/shell/DefaultPage.cpp", "timer", "the default page's timer, made once for the process"},
        {"Trunked/func/PageFunc.cpp", "parts", "the frame parts the shell installs"},
        {"Calibration/file/FileMapping.cpp", "fd",
         "the earlier radio image, held open while a run's new one takes its name"},
        {"Calibration/nls/NLS.cpp", "report", "the failure reporter the program installs into the translation layer"},
        {"Calibration/shell/MainModule.cpp", "frame", "the frame window open"},
    };
    int files = 0;
    for (const QString& path : SourceFiles()) {
        const QString name = path.mid(kSource.size() + 1);
        if (name.startsWith(QLatin1String("platform/")) || name.startsWith(QLatin1String("extensions/")))
            continue; // the libraries below the programs
        ++files;
        for (const QString& variable : MutableNamespaceVariables(QString::fromUtf8(kvtest::ReadFile(path)))) {
            bool listed = false;
            for (const auto& a : allowed)
                listed = listed || (name == QLatin1String(a.file) &&
                                    variable.section(QStringLiteral(": "), 1) == QLatin1String(a.name));
            EXPECT_TRUE(listed) << qPrintable(name) << ":" << qPrintable(variable)
                                << ": a variable as long-lived as the process (at namespace scope, a function's static "
                                   "or a class's inline static) that the program may change, outside the program's "
                                   "globals";
        }
    }
    EXPECT_GT(files, 500); // the files were read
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

// The file an include names, found as the compiler finds it: a quoted
// name beside the including file first, then (an angle-bracket name too)
// in the program's folder, then at the repository's root (a program's
// include path); empty when none of them holds it (a Qt or system header).
QString ResolvedInclude(const QString& includer, const QString& program, const QString& name, bool quoted = true)
{
    QStringList folders{kSource + u'/' + program, kSource};
    if (quoted)
        folders.prepend(QFileInfo(includer).absolutePath());
    for (const QString& folder : folders) {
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

// The program (or the download component) that holds a file, empty for a
// file of the shared layers.
QString ProgramOf(const QString& path)
{
    for (const char* program : {"Conventional", "Trunked", "Calibration", "Extras"})
        if (path.startsWith(kSource + u'/' + QLatin1String(program) + u'/'))
            return QLatin1String(program);
    return {};
}

// The shared layers from the bottom, each with the layers below it that it
// may include: the platform's facilities, the extensions over them, the
// suite's common code over both.
const FolderEdges kSharedLayers[] = {
    {"platform", {}},
    {"extensions", {"platform"}},
    {"common", {"extensions", "platform"}},
};

// The shared layer that holds a file, empty for any other file.
QString SharedLayerOf(const QString& path)
{
    for (const FolderEdges& layer : kSharedLayers)
        if (path.startsWith(kSource + u'/' + QLatin1String(layer.folder) + u'/'))
            return QLatin1String(layer.folder);
    return {};
}

// Why an include of found by a file of from (a program or a shared
// layer) breaks the layering across the programs, empty when it does not:
// a program includes only its own files and the shared layers', the
// shared layers, which serve all programs, none of a program's, and a
// shared layer none of a layer above it.
QString ForeignInclude(const QString& from, const QString& found)
{
    const QString owner = ProgramOf(found);
    if (!owner.isEmpty() && owner != from)
        return ProgramOf(kSource + u'/' + from + u'/').isEmpty()
                   ? QStringLiteral("a shared layer includes a program's file")
                   : QStringLiteral("a program includes another program's file");
    const QString layer = SharedLayerOf(found);
    for (const FolderEdges& l : kSharedLayers) {
        if (from != QLatin1String(l.folder) || layer.isEmpty() || layer == from)
            continue;
        bool below = false;
        for (const char* b : l.includes)
            below = below || layer == QLatin1String(b);
        if (!below)
            return QStringLiteral("a shared layer includes a file of a layer above it (%1/)").arg(layer);
    }
    return {};
}

// The file an include brings in, as ResolvedInclude finds it; one that is
// not there (a header the build generates, or a name gone wrong) counts as
// the file of the program or layer its path names, when it names one.
QString IncludeTarget(const QString& includer, const QString& program, const QString& name, bool quoted = true)
{
    const QString found = ResolvedInclude(includer, program, name, quoted);
    if (!found.isEmpty())
        return found;
    const QString named = QDir::cleanPath(kSource + u'/' + name);
    return ProgramOf(named).isEmpty() && SharedLayerOf(named).isEmpty() ? QString() : named;
}

// What breaks the layering in a file's includes (quoted or in angle
// brackets), each as "line: why": across the programs and the shared
// layers (ForeignInclude), and between the folders of a programming
// program by the layers' table. A program's files at its top stand below
// all its folders (they hold its globals, which the translation layer
// includes) but main.cpp, which starts the program from its shell.
QStringList IncludeFindings(const QString& path, const QString& text, int* resolved = nullptr)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*([\"<])([^\">]+)[\">]"),
                                            QRegularExpression::MultilineOption);
    QString owner = ProgramOf(path);
    if (owner.isEmpty())
        owner = SharedLayerOf(path);
    const ProgramLayers* layers = nullptr;
    for (const ProgramLayers& l : kLayers)
        if (owner == QLatin1String(l.program))
            layers = &l;
    const QString folder = layers ? ProgramFolderOf(path, owner) : QString();
    const FolderEdges* edges = nullptr;
    if (layers)
        for (const FolderEdges& f : layers->folders)
            if (folder == QLatin1String(f.folder))
                edges = &f;
    QStringList found;
    for (auto it = include.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(2);
        const int line = int(text.left(m.capturedStart()).count(u'\n')) + 1;
        const QString target = IncludeTarget(path, owner, name, m.captured(1) == QLatin1String("\""));
        if (target.isEmpty())
            continue; // a Qt or system header
        if (resolved)
            ++*resolved;
        const QString shown =
            QStringLiteral("%1: includes %2%3%4")
                .arg(line)
                .arg(m.captured(1), name,
                     m.captured(1) == QLatin1String("\"") ? QStringLiteral("\"") : QStringLiteral(">"));
        const QString foreign = ForeignInclude(owner, target);
        if (!foreign.isEmpty()) {
            found << shown + QStringLiteral(": ") + foreign;
            continue;
        }
        if (!layers)
            continue;
        const QString to = ProgramFolderOf(target, owner);
        if (to.isEmpty() || to == folder)
            continue; // its own folder, the program's top or a shared layer
        bool allowed = false;
        if (folder.isEmpty())
            allowed = QFileInfo(path).fileName() == QLatin1String("main.cpp");
        else if (edges)
            for (const char* below : edges->includes)
                allowed = allowed || to == QLatin1String(below);
        if (!allowed)
            found << shown + QStringLiteral(" (%1), of %2/, which %3 may not")
                                 .arg(target.mid(kSource.size() + 1), to,
                                      folder.isEmpty() ? QFileInfo(path).fileName() : folder + u'/');
    }
    return found;
}

TEST(Docs, AnIncludeIsFoundAsTheCompilerFindsIt)
{
    const QString data = kSource + QStringLiteral("/Trunked/data/DataFunc.h");
    const struct {
        const char* name;
        bool quoted;
        const char* found; // below the repository's root
    } cases[] = {
        {"file/FileIO.h", true, "Trunked/file/FileIO.h"},
        {"Trunked/file/FileIO.h", true, "Trunked/file/FileIO.h"},
        {"../file/FileIO.h", true, "Trunked/file/FileIO.h"},
        {"ItemSizes.h", true, "Trunked/data/ItemSizes.h"},
        {"common/Trap.h", true, "common/Trap.h"},
        {"Globals.h", true, "Trunked/Globals.h"},
        {"QString", true, ""},
        // In angle brackets, not beside the including file.
        {"file/FileIO.h", false, "Trunked/file/FileIO.h"},
        {"Conventional/func/CommonFunc.h", false, "Conventional/func/CommonFunc.h"},
        {"ItemSizes.h", false, ""},
        {"QString", false, ""},
    };
    for (const auto& c : cases) {
        const QString found = ResolvedInclude(data, QStringLiteral("Trunked"), QLatin1String(c.name), c.quoted);
        EXPECT_EQ(found.isEmpty() ? QString() : found.mid(kSource.size() + 1), QLatin1String(c.found))
            << c.name << (c.quoted ? " quoted" : " in angle brackets");
    }
    EXPECT_EQ(ProgramFolderOf(kSource + QStringLiteral("/Trunked/file/FileIO.h"), QStringLiteral("Trunked")),
              QStringLiteral("file"));
    EXPECT_EQ(ProgramFolderOf(kSource + QStringLiteral("/Trunked/Globals.h"), QStringLiteral("Trunked")), QString());
    EXPECT_EQ(ProgramFolderOf(kSource + QStringLiteral("/common/Trap.h"), QStringLiteral("Trunked")), QString());

    const struct {
        const char* from;
        const char* found; // below the repository's root
        bool foreign;
    } across[] = {
        {"Trunked", "Trunked/file/FileIO.h", false},
        {"Trunked", "common/Trap.h", false},
        {"Trunked", "platform/Error.h", false},
        {"Trunked", "Conventional/func/Frequency.h", true},
        {"Calibration", "Trunked/Globals.h", true},
        {"Extras", "Extras/download/State.h", false},
        {"Conventional", "Extras/download/State.h", true},
        {"common", "platform/Error.h", false},
        {"common", "extensions/Extensions.h", false},
        {"common", "Trunked/file/FileIO.h", true},
        {"platform", "Conventional/Globals.h", true},
        {"platform", "common/Trap.h", true},
        {"platform", "extensions/Extensions.h", true},
        {"extensions", "platform/Error.h", false},
        {"extensions", "common/Trap.h", true},
    };
    // A file that is not there counts by the program or layer its path names.
    EXPECT_EQ(IncludeTarget(data, QStringLiteral("Trunked"), QStringLiteral("Conventional/func/Missing.h")),
              kSource + QStringLiteral("/Conventional/func/Missing.h"));
    EXPECT_EQ(IncludeTarget(data, QStringLiteral("Trunked"), QStringLiteral("common/Missing.h")),
              kSource + QStringLiteral("/common/Missing.h"));
    EXPECT_EQ(IncludeTarget(data, QStringLiteral("Trunked"), QStringLiteral("ui_frmMissing.h")), QString());
    for (const auto& c : across)
        EXPECT_EQ(!ForeignInclude(QLatin1String(c.from), kSource + u'/' + QLatin1String(c.found)).isEmpty(), c.foreign)
            << c.from << " including " << c.found;
}

// The layering's rule over one include in a file, as the walk below reads
// it: whether it breaks the layering.
TEST(Docs, AnIncludeThatBreaksTheLayersIsFound)
{
    const struct {
        const char* file; // below the repository's root
        const char* include;
        bool breaks;
    } cases[] = {
        {"Trunked/data/DataFunc.h", "#include \"func/Conversions.h\"", false},
        {"Trunked/data/DataFunc.h", "#include <func/Conversions.h>", false},
        {"Trunked/data/DataFunc.h", "#include \"file/FileIO.h\"", true},
        {"Trunked/data/DataFunc.h", "#include <file/FileIO.h>", true},
        {"Trunked/data/DataFunc.h", "#include <Conventional/func/Frequency.h>", true},
        {"Trunked/data/DataFunc.h", "#  include   \"Conventional/func/Frequency.h\"", true},
        {"Trunked/data/DataFunc.h", "#include <QString>", false},
        {"Trunked/data/DataFunc.h", "#include \"common/Trap.h\"", false},
        {"Trunked/Globals.h", "#include \"Conventional/Globals.h\"", true},
        {"Trunked/Globals.h", "#include \"shell/MainModule.h\"", true},
        {"Trunked/Globals.h", "#include \"common/ProgramState.h\"", false},
        {"Trunked/main.cpp", "#include \"shell/MainModule.h\"", false},
        {"Trunked/main.cpp", "#include \"Calibration/Globals.h\"", true},
        {"platform/Error.h", "#include \"common/Trap.h\"", true},
        {"platform/Error.h", "#include <extensions/Extensions.h>", true},
        {"extensions/Extensions.h", "#include \"platform/Error.h\"", false},
        {"common/Trap.h", "#include \"platform/Error.h\"", false},
        {"common/Trap.h", "#include <Trunked/Globals.h>", true},
        {"Extras/download/State.h", "#include \"common/Trap.h\"", false},
        {"Extras/download/State.h", "#include \"Conventional/Globals.h\"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!IncludeFindings(kSource + u'/' + QLatin1String(c.file), QLatin1String(c.include)).isEmpty(),
                  c.breaks)
            << c.file << ": " << c.include;
}

TEST(Docs, EachFolderOfAProgramIncludesOnlyTheFoldersBelowIt)
{
    // The table stands without a loop and names only folders that are
    // there, and every folder of a program is in it.
    for (const ProgramLayers& layers : kLayers) {
        const QString program = QLatin1String(layers.program);
        for (const FolderEdges& f : layers.folders) {
            QStringList seen;
            EXPECT_FALSE(ReachesItself(layers, QLatin1String(f.folder), QLatin1String(f.folder), seen))
                << qPrintable(program + u'/' + QLatin1String(f.folder)) << ": the layers' table has a loop";
            EXPECT_TRUE(QFileInfo(kSource + u'/' + program + u'/' + QLatin1String(f.folder)).isDir())
                << qPrintable(program + u'/' + QLatin1String(f.folder));
        }
        for (const QString& folder : QDir(kSource + u'/' + program).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (folder == QLatin1String("tests") || folder == QLatin1String("fuzz") ||
                folder == QLatin1String("assets") || folder == QLatin1String("dbus"))
                continue;
            bool named = false;
            for (const FolderEdges& f : layers.folders)
                named = named || folder == QLatin1String(f.folder);
            EXPECT_TRUE(named) << qPrintable(program + u'/' + folder) << ": a folder the layers' table does not name";
        }
    }
    // Every source file of the programs, their tops included, the shared
    // layers and the download component.
    int files = 0;
    int resolved = 0;
    for (const QString& path : SourceFiles()) {
        ++files;
        const QString text = QString::fromUtf8(kvtest::ReadFile(path));
        for (const QString& finding : IncludeFindings(path, text, &resolved))
            ADD_FAILURE() << qPrintable(path.mid(kSource.size() + 1)) << ":" << qPrintable(finding);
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

// The format check in a repository of its own (its script and the tree's
// .clang-format, one function), as a change reaches it: the commits of a
// branch not yet on origin/main, or the last commit of a clone of main. A
// changed line it would lay out otherwise fails the check, one it would not
// passes, and a line the change left alone counts for nothing.
TEST(Docs, TheFormatCheckFailsAMisformattedLineOfAnyCommitOfTheChange)
{
    if (QStandardPaths::findExecutable(QStringLiteral("clang-format-14")).isEmpty() &&
        QStandardPaths::findExecutable(QStringLiteral("clang-format")).isEmpty())
        GTEST_SKIP() << "clang-format is not installed";
    const char* const kFunction = "int f(int a)\n{\n    int b = a + 1;\n    int c = b * 2;\n    return c;\n}\n";
    const struct {
        const char* what;
        // Run in the clone of origin (main at the function's commit) to
        // make the change.
        const char* change;
        bool passes;
    } cases[] = {
        {"a line only indented otherwise, in the last commit",
         "sed -i 's/^    int c/      int c/' f.cpp && git commit -qam indent", false},
        {"a line only indented otherwise, in the first of two commits",
         "sed -i 's/^    int c/      int c/' f.cpp && git commit -qam indent && "
         "echo 'int g();' >> f.cpp && git commit -qam g",
         false},
        {"a line laid out otherwise, uncommitted", "sed -i 's/b \\* 2/b*2/' f.cpp", false},
        {"a line laid out otherwise, in the first of two commits a pull of main brought",
         "(cd ../origin && sed -i 's/b \\* 2/b*2/' f.cpp && git commit -qam two && echo 'int g();' >> f.cpp && "
         "git commit -qam g) && git pull -q --ff-only",
         false},
        {"a line laid out as the tree lays it out", "sed -i 's/b \\* 2/b * 3/' f.cpp && git commit -qam three", true},
        {"a changed line after a line the change left alone, laid out otherwise within",
         "sed -i 's/a + 1/a  +  1/' f.cpp && git commit -qam spaces && git push -q origin HEAD:main && "
         "git fetch -q && sed -i 's/b \\* 2/b * 3/' f.cpp && git commit -qam three",
         true},
        {"no change: a fresh clone of main, its last commit checked", "true", true},
    };
    const QString script = Text(QStringLiteral("scripts/format-check.sh"));
    const QString style = Text(QStringLiteral(".clang-format"));
    ASSERT_FALSE(script.isEmpty());
    ASSERT_FALSE(style.isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString root = kvtest::FreshDir(QStringLiteral("format"));
        const QString origin = root + QStringLiteral("/origin");
        ASSERT_TRUE(QDir().mkpath(origin + QStringLiteral("/scripts")));
        ASSERT_TRUE(kvtest::WriteFile(origin + QStringLiteral("/scripts/format-check.sh"), script.toUtf8()));
        ASSERT_TRUE(kvtest::WriteFile(origin + QStringLiteral("/.clang-format"), style.toUtf8()));
        ASSERT_TRUE(kvtest::WriteFile(origin + QStringLiteral("/f.cpp"), kFunction));
        QProcess bash;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"GIT_AUTHOR_NAME", "GIT_COMMITTER_NAME"})
            env.insert(QLatin1String(name), QStringLiteral("Tester"));
        for (const char* name : {"GIT_AUTHOR_EMAIL", "GIT_COMMITTER_EMAIL"})
            env.insert(QLatin1String(name), QStringLiteral("tester@example.invalid"));
        env.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
        env.insert(QStringLiteral("HOME"), root);
        env.remove(QStringLiteral("KV_FORMAT_BASE"));
        bash.setProcessEnvironment(env);
        bash.setWorkingDirectory(root);
        const QString run =
            QStringLiteral("git -C origin init -q -b main && git -C origin add -A && git -C origin commit -qm start && "
                           "echo 'int h();' >> origin/f.cpp && git -C origin commit -qam h && "
                           "git -C origin config receive.denyCurrentBranch ignore && "
                           "git clone -q origin work && cd work && %1 && bash scripts/format-check.sh")
                .arg(QLatin1String(c.change));
        bash.start(QStringLiteral("bash"),
                   {QStringLiteral("-eo"), QStringLiteral("pipefail"), QStringLiteral("-c"), run});
        ASSERT_TRUE(bash.waitForStarted(kvtest::kProcessBoundMs));
        ASSERT_TRUE(bash.waitForFinished(kvtest::kProcessBoundMs));
        const QString out = QString::fromUtf8(bash.readAllStandardOutput() + bash.readAllStandardError());
        EXPECT_EQ(bash.exitCode() == 0, c.passes) << out.toStdString();
        if (!c.passes)
            EXPECT_TRUE(out.contains(QLatin1String("f.cpp:"))) << out.toStdString();
        else
            EXPECT_TRUE(out.contains(QLatin1String("follow .clang-format"))) << out.toStdString();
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
// no conversion of Qt's reads one elsewhere, neither a text's (toDouble,
// toFloat, with an ok flag or without) nor a locale's. A variable the file
// declares as a QVariant gives its number by its own conversion (a value the
// database or the settings hold as a number). The lines of the readings.
QList<int> NumberReadings(const QString& source)
{
    const QString code = CodeOnly(source);
    static const QRegularExpression conversion(QStringLiteral("(\\.|->)\\s*to(Double|Float)\\s*\\("));
    static const QRegularExpression receiver(QStringLiteral("([A-Za-z_]\\w*)\\s*$"));
    QList<int> lines;
    for (auto it = conversion.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString before = code.left(m.capturedStart());
        const QRegularExpressionMatch name = receiver.match(before);
        bool variant = false;
        if (name.hasMatch() && !before.left(name.capturedStart()).trimmed().endsWith(u'.') &&
            !before.left(name.capturedStart()).trimmed().endsWith(QLatin1String("->"))) {
            const QRegularExpression declared(QStringLiteral("\\bQVariant\\s*[&*]?\\s*") +
                                              QRegularExpression::escape(name.captured(1)) + QStringLiteral("\\b"));
            variant = declared.match(code).hasMatch();
        }
        if (!variant)
            lines << int(before.count(u'\n')) + 1;
    }
    return lines;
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
        {"bool ok = false;\ndouble d = QLocale().toDouble(text.trimmed(), &ok);", true},
        {"d = QLocale::c().toDouble(text.trimmed(), &ok);", true},
        {"const QLocale locale;\nconst double d = locale.toDouble(text);", true},
        {"const int to = static_cast<int>(std::nearbyint(text.trimmed().toDouble()));", true},
        {"bool above0(const QString& text) { return text.toDouble() > 0; }", true},
        {"hz = ConvertBitsToFreq(a, b, c, d).toDouble() * 5000.0;", true},
        {"const double v = rs.Field(QStringLiteral(\"RxFreq\")).toDouble();", true},
        {"const QVariant row = rs.Field(0);\nconst double v = row.value.toDouble();", true},
        {"QString asText(const QVariant& v) { return QString::number(v.toDouble(), 'g', 15); }", false},
        {"const QVariant value = rs.Field(QStringLiteral(\"Level\"));\nreturn value.toDouble() != 0;", false},
        {"plat::TryLocaleNumber(text, {plat::NumberForm::Any, symbol, true})", false},
        {"plat::TryTextToNumber(stored) == 0.0", false},
        {"// text.toDouble()\nconst QString help = \"x.toDouble()\";", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!NumberReadings(QLatin1String(c.code)).isEmpty(), c.readsItself) << c.code;

    QStringList found;
    for (const QString& path : SourceFiles()) {
        if (path.endsWith(QLatin1String("/platform/Numbers.cpp")))
            continue;
        for (const int line : NumberReadings(QString::fromUtf8(kvtest::ReadFile(path))))
            found << QDir(kSource).relativeFilePath(path) + u':' + QString::number(line);
    }
    EXPECT_EQ(found, QStringList{}) << found.join(u'\n').toStdString();
}

} // namespace
