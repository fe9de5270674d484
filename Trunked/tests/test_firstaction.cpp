// The program's readers as the first action after a start: each of the
// committed files (the shipped default data, QEL files an earlier run of
// the program exported) opened or imported before anything else ran,
// through the window's command and through the automation. Nothing of the
// program's state is set by the test: what the readers need of it comes
// from the start or from the file.
#include "DialogDriver.h"
#include "RalunTestSupport.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "file/Networks.h"
#include "platform/Wait.h"
#include "shell/DefaultPage.h"
#include "shell/FrameWindow.h"
#include "shell/MainModule.h"
#include "shell/RalunTestAutomation.h"
#include "testing/TestEnv.h"

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>
#include <ostream>

using namespace ralun;

namespace {

enum class Way { Window, Automation };

struct FirstAction {
    const char* name;
    const char* file; // in the committed test files' folder; empty: the staged Default.v47t
    Way way;
    QStringList networks; // the names of the networks the file holds, in order
};
void PrintTo(const FirstAction& c, std::ostream* os) { *os << c.name; }

const QString kNetwork1 = QStringLiteral("NETWORK1");

// The names of the networks held, in order.
QStringList networkNames()
{
    QStringList names;
    const int16_t current = g_CurrentNetwork;
    for (int16_t n = 1; n <= g_NetworkCount; ++n) {
        SwitchToSystem(n);
        names << g_rsNonGridData->Field(QStringLiteral("NetworkName")).toString();
    }
    SwitchToSystem(current);
    return names;
}

// The default-page timer has run (the first page open, the frame ready).
void settle()
{
    const int before = DefaultPageTimerRuns();
    plat::WaitUntil([before] { return DefaultPageTimerRuns() > before; }, 2000);
}

class FirstActionAfterStart : public raluntest::StagedProgramTest, public ::testing::WithParamInterface<FirstAction> {
protected:
    QString filePath() const
    {
        return *GetParam().file ? QStringLiteral(KV_TEST_FILES_DIR "/") + QLatin1String(GetParam().file)
                                : folder + QStringLiteral("/Default.v47t");
    }
};

// The first command after the start takes the file whole: the last action
// names it, no box refuses it, the networks are the file's.
TEST_P(FirstActionAfterStart, TheFileIsTakenWhole)
{
    const FirstAction& c = GetParam();
    // The automation's run starts as the bus starts it.
    start(c.way == Way::Automation ? QStringLiteral("TESTAUTOMATION") : QString());
    frmMDI* frame = LoadedFrameWindow();
    ASSERT_NE(frame, nullptr);
    QApplication::processEvents(); // the activation sets the networks up
    settle();
    // The bus's first call makes the automation object.
    std::optional<RalunTestAutomation> automation;
    if (c.way == Way::Automation)
        automation.emplace();
    sink().Reset();
    const QString path = filePath();
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    const QString title = QFileInfo(path).fileName();
    const bool qel = !title.endsWith(QLatin1String(".v47t"));
    if (c.way == Way::Window) {
        exttest::DialogScript script({exttest::ChooseFile(path)});
        if (qel)
            frame->mnuImportBexaFile_Click();
        else
            frame->mnuOpen_Click();
        ASSERT_TRUE(script.Finished()) << shownTexts().join('|').toStdString();
        settle();
        EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Opened File '%1'").arg(title));
    } else {
        EXPECT_EQ(automation->LoadFile(path), 0) << automation->ErrorCode().toStdString();
        EXPECT_EQ(automation->ErrorCode(), QStringLiteral("None"));
    }
    EXPECT_FALSE(shownTexts().contains(QStringLiteral("This file is invalid.")))
        << shownTexts().join('|').toStdString();
    EXPECT_EQ(shownTexts(), QStringList()) << "no box at all for a file the program wrote";
    EXPECT_EQ(networkNames(), c.networks);
    EXPECT_FALSE(g_QELImport);
    EXPECT_EQ(g_FileFormatVersion, QStringLiteral("0205"));
}

const FirstAction kFirstActions[] = {
    {"ShippedDefaultByWindow", "", Way::Window, {kNetwork1}},
    {"ShippedDefaultByAutomation", "", Way::Automation, {kNetwork1}},
    {"QpsByWindow", "KV4700Ralun-north.qps", Way::Window, {QStringLiteral("NORTH")}},
    {"QpsByAutomation", "KV4700Ralun-north.qps", Way::Automation, {QStringLiteral("NORTH")}},
    {"QmnByWindow", "KV4700Ralun-north-south.qmn", Way::Window, {QStringLiteral("NORTH"), QStringLiteral("SOUTH")}},
    {"QmnByAutomation",
     "KV4700Ralun-north-south.qmn",
     Way::Automation,
     {QStringLiteral("NORTH"), QStringLiteral("SOUTH")}},
};

INSTANTIATE_TEST_SUITE_P(CommittedFiles, FirstActionAfterStart, ::testing::ValuesIn(kFirstActions),
                         [](const ::testing::TestParamInfo<FirstAction>& info) { return info.param.name; });

// The file the import takes as the first action after a start, and the
// same file after an export of the same run: a QEL file's items are sized
// and judged by what the file itself holds, never by the version an earlier
// export left. Among them a file whose item 18 (of a size that follows the
// QEL version) stands before its item 0.
class ImportAfterAnExport : public raluntest::StagedProgramTest, public ::testing::WithParamInterface<const char*> {
protected:
    struct Outcome {
        int result = -1;
        QString errorCode;
        QStringList networks;
    };
    // A start as the bus starts the program, an export first when asked,
    // then the file loaded.
    Outcome load(const QString& path, bool exportFirst)
    {
        start(QStringLiteral("TESTAUTOMATION"));
        QApplication::processEvents();
        settle();
        RalunTestAutomation automation;
        if (exportFirst) {
            const QString exported = kvtest::FreshDir(QStringLiteral("export")) + QStringLiteral("/first.qps");
            EXPECT_EQ(automation.SaveFile(exported), 0) << automation.ErrorCode().toStdString();
        }
        Outcome o;
        o.result = automation.LoadFile(path);
        o.errorCode = automation.ErrorCode();
        o.networks = networkNames();
        return o;
    }
};

TEST_P(ImportAfterAnExport, TheFileIsTakenAsAtTheStart)
{
    QString path = QStringLiteral(KV_TEST_FILES_DIR "/") + QLatin1String(GetParam());
    if (path.endsWith(QLatin1String("item18first.qps"))) {
        // The committed single-network file with its item 18 line first.
        QStringList lines =
            QString::fromLatin1(kvtest::ReadFile(QStringLiteral(KV_TEST_FILES_DIR "/KV4700Ralun-north.qps")))
                .split(QStringLiteral("\r\n"));
        const qsizetype item0 = lines.indexOf(QRegularExpression(QStringLiteral("^0000.*")));
        const qsizetype item18 = lines.indexOf(QRegularExpression(QStringLiteral("^1200.*")));
        ASSERT_TRUE(item0 > 0 && item18 > item0);
        lines.insert(item0, lines.takeAt(item18));
        path = kvtest::FreshDir(QStringLiteral("moved")) + QStringLiteral("/item18first.qps");
        ASSERT_TRUE(kvtest::WriteFile(path, lines.join(QStringLiteral("\r\n")).toLatin1()));
    }
    const Outcome first = load(path, false);
    TearDown();
    SetUp();
    const Outcome later = load(path, true);
    EXPECT_EQ(later.result, first.result) << later.errorCode.toStdString() << " | " << first.errorCode.toStdString();
    EXPECT_EQ(later.errorCode, first.errorCode);
    EXPECT_EQ(later.networks, first.networks);
}

INSTANTIATE_TEST_SUITE_P(CommittedFiles, ImportAfterAnExport,
                         ::testing::Values("KV4700Ralun-north.qps", "KV4700Ralun-north-south.qmn", "item18first.qps"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             QString name = QString::fromLatin1(info.param).section(QLatin1Char('.'), 0, 0);
                             return name.remove(QLatin1Char('-')).toStdString();
                         });

} // namespace
