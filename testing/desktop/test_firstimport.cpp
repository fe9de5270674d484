// A user's first command after a program starts: a QEL file that an
// earlier run of the programming program exported (kept in the
// repository), imported through Tools > Import QEL Data File, or the
// calibration program's shipped data file opened through File > Open, with
// the Open dialog; and the QEL files loaded by the first call of a client
// on the bus (the call that starts the programming program). The file is
// taken: no box refuses it, the last action names it (the call gives 0 and
// ErrorCode "None") and the working database holds what the file holds.
#include "testing/desktop/DesktopCase.h"

#include <QFileInfo>

#include <vector>

namespace kvtest {
namespace {

// A programming program's automation object on the bus.
struct AutomationObject {
    const char* busName;
    const char* path;
    const char* interface;
};
const AutomationObject kRalunObject{"KV4700Trunked.RalunTestAutomation", "/RalunTestAutomation",
                                    "KV4700Trunked._RalunTestAutomation"};
const AutomationObject kMavekObject{"KV4700Conventional.MavekTestAutomation", "/MavekTestAutomation",
                                    "KV4700Conventional._MavekTestAutomation"};

struct FirstImport {
    const char* name;
    const DesktopProgram* program;
    const char* menu;
    const char* command;
    const char* file;                   // in the committed test files' folder, or a name in the program folder
    const char* query;                  // of the working database (none: only the last action is read)
    QStringList rows;                   // what the query gives once the file is in
    const AutomationObject* automation; // the program's, when it has one
};
void PrintTo(const FirstImport& c, std::ostream* os) { *os << c.name; }

class FirstImportAfterStart : public DesktopCase, public ::testing::WithParamInterface<FirstImport> {
protected:
    // The status bar panel's text that reads the last action (the panels
    // keep a blank at their edges).
    QString lastAction()
    {
        for (int i = 1; i <= 7; ++i) {
            const QString text = desk.Widget(QStringLiteral("sbStatusBarPanel%1").arg(i))
                                     .value(QLatin1String("text"))
                                     .toString()
                                     .trimmed();
            if (text.startsWith(QLatin1String("Last Action:")))
                return text;
        }
        return {};
    }
};

TEST_P(FirstImportAfterStart, TheFileIsTaken)
{
    const FirstImport& c = GetParam();
    const QString committed = QStringLiteral(KV_TEST_FILES_DIR "/") + QLatin1String(c.file);
    const QString path = QFileInfo::exists(committed)
                             ? committed
                             : QFileInfo(QString::fromLatin1(c.program->executable)).absolutePath() + QLatin1Char('/') +
                                   QLatin1String(c.file);
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    ASSERT_TRUE(Start(*c.program));
    ASSERT_TRUE(MenuCommand(QString::fromLatin1(c.menu), QString::fromLatin1(c.command)));
    ASSERT_TRUE(DesktopSession::Until([&] { return desk.WidgetShown(QStringLiteral("fileNameEdit")); }))
        << "no Open dialog";
    desk.ClickWidget(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(DesktopSession::Until([&] { return desk.FocusName() == QLatin1String("fileNameEdit"); }));
    desk.Type(path);
    desk.Key(QStringLiteral("Return"));
    const QString opened = QStringLiteral("Last Action: Opened File '%1'").arg(QFileInfo(path).fileName());
    std::optional<QJsonObject> box;
    ASSERT_TRUE(DesktopSession::Until([&] {
        box = desk.Window(QStringLiteral("QMessageBox"));
        return box || lastAction() == opened;
    })) << "the last action reads '"
        << lastAction().toStdString() << "'";
    if (box) {
        const QString text = box->value(QLatin1String("text")).toString();
        ClickButton(*box, QStringLiteral("OK"));
        FAIL() << "a box after the command: " << text.toStdString();
    }
    if (c.query) {
        EXPECT_EQ(DesktopSession::Settled([&] { return Rows(QString::fromLatin1(c.query)); }), c.rows);
    }
}

// The first call of a client on the bus loads the file: 0, ErrorCode
// "None", the data the file's.
class FirstLoadOnTheBus : public FirstImportAfterStart { };

TEST_P(FirstLoadOnTheBus, TheFileIsTakenByTheFirstCall)
{
    const FirstImport& c = GetParam();
    const QString path = QStringLiteral(KV_TEST_FILES_DIR "/") + QLatin1String(c.file);
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    const QString busName = QString::fromLatin1(c.automation->busName);
    ASSERT_TRUE(StartForAutomation(*c.program, busName)) << "the program does not serve " << c.automation->busName;
    const QString object = QString::fromLatin1(c.automation->path);
    const QString interface = QString::fromLatin1(c.automation->interface);
    const QVariant loaded = desk.CallProgram(busName, object, interface, QStringLiteral("LoadFile"), {path});
    const QVariant errorCode = desk.CallProgram(busName, object, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                QStringLiteral("Get"), {interface, QStringLiteral("ErrorCode")});
    ASSERT_TRUE(loaded.isValid()) << "LoadFile gave no reply";
    EXPECT_EQ(loaded.toInt(), 0) << errorCode.toString().toStdString();
    EXPECT_EQ(errorCode.toString(), QStringLiteral("None"));
    EXPECT_EQ(DesktopSession::Settled([&] { return Rows(QString::fromLatin1(c.query)); }), c.rows);
}

const char* const kNetworkNames = "SELECT NetworkName FROM NonGridData ORDER BY Network";

const char* const kTools = "Tools";
const char* const kImport = "Import QEL Data File";
const char* const kPowerUpLine = "SELECT trim(TheData) FROM StaticDataTable WHERE FieldID = 'txtPowerUpMessage1'";

const QStringList kNorth{QStringLiteral("NORTH")};
const QStringList kNorthSouth{QStringLiteral("NORTH"), QStringLiteral("SOUTH")};

const FirstImport kFirstImports[] = {
    {"TrunkedQps", &kRalun, kTools, kImport, "KV4700Ralun-north.qps", kNetworkNames, kNorth, &kRalunObject},
    {"TrunkedQmn", &kRalun, kTools, kImport, "KV4700Ralun-north-south.qmn", kNetworkNames, kNorthSouth, &kRalunObject},
    {"ConventionalQps", &kMavek, kTools, kImport, "KV4700Mavek-north.qps", kPowerUpLine, kNorth, &kMavekObject},
    {"CalibrationDefault", &kVesko, "File", "Open", "Default.v47c", nullptr, {}, nullptr},
};

const auto kRowName = [](const ::testing::TestParamInfo<FirstImport>& info) { return info.param.name; };

INSTANTIATE_TEST_SUITE_P(CommittedFiles, FirstImportAfterStart, ::testing::ValuesIn(kFirstImports), kRowName);

// The rows of the programs with an automation object.
std::vector<FirstImport> withAutomation()
{
    std::vector<FirstImport> rows;
    for (const FirstImport& c : kFirstImports)
        if (c.automation)
            rows.push_back(c);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(CommittedFiles, FirstLoadOnTheBus, ::testing::ValuesIn(withAutomation()), kRowName);

} // namespace
} // namespace kvtest
