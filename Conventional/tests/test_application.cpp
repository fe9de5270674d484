// Program identity, string table, paths and the program log.
#include "MavekTestSupport.h"
#include "common/Application.h"
#include "common/WorkingDatabase.h"
#include "platform/Dao.h"
#include "platform/System.h"
#include "platform/Wait.h"
#include "platform/Error.h"
#include "testing/FileSizeLimit.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <QDir>
#include <QFile>

using namespace app;
using namespace mavek;

namespace {
// Adds nothing to MavekTest but the suite's name; the inherited SetUp resets the program state
// before each test, so the globals set below need no undoing here.
class Application : public mavektest::MavekTest {};
} // namespace

TEST_F(Application, TitlesBeforeAndAfterTheDictionaryExists)
{
    // With no translator both titles fall back to the same text; only with the dictionary do 104
    // and 105 differ.
    g_Translator = nullptr;
    EXPECT_EQ(AppGetString(104), "KV4700 Mavek Application");
    EXPECT_EQ(AppGetString(105), "KV4700 Mavek Application");
    g_Translator = &mavektest::ShippedDictionary();
    EXPECT_EQ(AppGetString(104), "KV4700 Mavek Application  - Unrestricted Wideband");
    EXPECT_EQ(AppGetString(105), "Dolv KV4700 Portable Mavek Application  - Unrestricted Wideband");
    EXPECT_EQ(AppGetString(201), "");
    EXPECT_FALSE(AppHasString(205));
    EXPECT_EQ(AppGetAppType(), 2);
}

TEST_F(Application, MakePathAndDataFileExtension)
{
    EXPECT_EQ(AppMakePath({"/a/", "b.txt"}), "/a/b.txt");
    EXPECT_EQ(AppMakePath({"/a", "b.txt"}), "/a/b.txt");
    // An empty first part gets no separator, so the result stays a relative path.
    EXPECT_EQ(AppMakePath({"", "b.txt"}), "b.txt");
    EXPECT_EQ(AppMakePath({"/a", "/b"}), "/a//b"); // a part's own separator is kept
    EXPECT_EQ(AppGetDbFileExtension("Default"), "Default.v47p");
    EXPECT_EQ(AppGetDbFileExtension("x.v47p"), "x.v47p");
    // The extension is compared by exact case: V47P does not count as present and a second one is
    // added.
    EXPECT_EQ(AppGetDbFileExtension("x.V47P"), "x.V47P.v47p");
    g_QELExport = true;
    EXPECT_EQ(AppGetDbFileExtension("Default"), "Default.qps");
}

TEST_F(Application, ModelNamesTiersAndProductCode)
{
    const struct {
        long id;
        int tier;
    } tiers[] = {{1, 1}, {2, 2}, {3, 3}, {10, 4}, {13, 5}, {16, 6}, {9, 7}, {12, 8}, {25, 1}, {0, 1}};
    // The tier does not rise with the id (9 gives 7, 10 gives 4), and the ids 0 and 25 give tier
    // 1.
    for (const auto& t : tiers)
        EXPECT_EQ(AppGetRadioTier(t.id), t.tier) << t.id;
    EXPECT_EQ(AppGetRadioModel(17), "4730");
    EXPECT_EQ(AppGetRadioModel(50), "Undefined");

    // AppGetRadioModelCode also leaves the product code in g_ProductCode, so the globals it draws
    // on are set before the call.
    g_BandCode = "H5";
    g_Bandwidth = 1;
    g_ComplianceCode = "A";
    EXPECT_EQ(AppGetRadioModelCode("4730"), 17);
    EXPECT_EQ(g_ProductCode, "KVCH5142A");
    EXPECT_TRUE(g_ProductCodeValid);
    // A model that is found can still have no valid product code: 3908 returns its id 5 but clears
    // the flag.
    EXPECT_EQ(AppGetRadioModelCode("3908"), 5);
    EXPECT_TRUE(g_ProductCode.startsWith("QEL"));
    EXPECT_FALSE(g_ProductCodeValid);
    // "3899" stands twice in the table; the search order finds id 10 first,
    // and an unknown name gives 0.
    EXPECT_EQ(AppGetRadioModelCode("3899"), 10);
    EXPECT_EQ(AppGetRadioModelCode("Undefined"), 0);
    // The name is matched whole, without trimming: one trailing blank makes it unknown.
    EXPECT_EQ(AppGetRadioModelCode("4730 "), 0);
}

TEST_F(Application, VersionText)
{
    // The anchors rule out any text around the number; v2.05.00.0123 would match, v2.5.00.0123
    // would not.
    EXPECT_TRUE(QRegularExpression("^v\\d+\\.\\d\\d\\.00\\.\\d{4}$").match(AppGetVersionString()).hasMatch())
        << AppGetVersionString().toStdString();
}

TEST_F(Application, FilesAndFoldersWithWildcards)
{
    const QString dir = kvtest::FreshDir("files");
    kvtest::WriteFile(dir + "/radio1.v47p", "x");
    // A folder named like a data file, to show that the file check looks at the kind of entry and
    // not only at the name.
    QDir().mkpath(dir + "/sub.v47p");
    EXPECT_FALSE(AppFileMissing(dir + "/radio1.v47p"));
    EXPECT_FALSE(AppFileMissing(dir + "/radio?.v47p"));
    EXPECT_FALSE(AppFileMissing(dir + "/*.v47p"));
    EXPECT_TRUE(AppFileMissing(dir + "/*.txt"));
    EXPECT_TRUE(AppFileMissing(dir + "/sub.v47p")); // a folder is not a file
    EXPECT_TRUE(AppFileMissing(""));
    EXPECT_TRUE(AppFolderExists(dir + "/sub.v47p"));
    // The folder check is looser than the file check: a plain file at the path also counts as
    // existing.
    EXPECT_TRUE(AppFolderExists(dir + "/radio1.v47p"));
    EXPECT_FALSE(AppFolderExists(""));
    plat::SetProgramFolder(dir);
    EXPECT_FALSE(AppLocalFileMissing("radio1.v47p"));
    EXPECT_TRUE(AppLocalFileMissing("radio2.v47p"));
}

TEST_F(Application, HelpFileByLanguage)
{
    const QString dir = kvtest::FreshDir("help");
    plat::SetProgramFolder(dir);
    QString path;
    // Starts at a value the call does not give, so the 0 below proves that a failed search writes
    // the type too.
    int type = -1;
    EXPECT_FALSE(AppGetHelp(path, type, "French"));
    EXPECT_EQ(type, 0);
    kvtest::WriteFile(dir + "/kv4mv_fr.chm", "x");
    kvtest::WriteFile(dir + "/kv4mv_en.chm", "x");
    EXPECT_TRUE(AppGetHelp(path, type, "French"));
    EXPECT_EQ(path, dir + "/kv4mv_fr.chm");
    EXPECT_EQ(type, 2);
    // Language names are case-sensitive: "french" gets the English file although the French one is
    // there. "Spanish" gets no such fallback, and its failure empties the path.
    EXPECT_TRUE(AppGetHelp(path, type, "french"));
    EXPECT_EQ(path, dir + "/kv4mv_en.chm");
    EXPECT_FALSE(AppGetHelp(path, type, "Spanish"));
    EXPECT_EQ(path, "");
}

TEST_F(Application, SiblingProgramLocation)
{
    // The marker text shows that a failed lookup leaves both outputs as they were.
    QString folder = "unchanged", file = "unchanged";
    EXPECT_FALSE(AppGetAppLocation(3, folder, file));
    EXPECT_EQ(folder, "unchanged");
    const QString dir = kvtest::FreshDir("trunked");
    kvtest::WriteFile(dir + "/KV4700Ralun", "x");
    // The setting holds the full path of the program file; the lookup splits it into a folder,
    // with its trailing separator, and a name.
    AppSaveUserSetting(3, "InstallPath", dir + "/KV4700Ralun");
    EXPECT_TRUE(AppGetAppLocation(3, folder, file));
    EXPECT_EQ(folder, dir + "/");
    EXPECT_EQ(file, "KV4700Ralun");
    // An unknown type is reported by the settings read and by the location.
    EXPECT_FALSE(AppGetAppLocation(9, folder, file));
    EXPECT_EQ(shownTexts(), (QStringList{"Error: 0  [Application::AppGetRegKey - Invalid AppType]",
                                         "Error: 0  [Application::AppGetAppLocation - Invalid AppType]"}));
}

TEST_F(Application, WorkingDatabaseFollowsTheShippedSchemaVersion)
{
    const QString dir = kvtest::FreshDir("prog");
    plat::SetProgramFolder(dir);
    // The same password is used by `make` below, so the program can open the databases built here.
    kvtest::WriteFile(dir + "/defaults.ini", "[Conventional]\nDatabasePassword=program-key\n");
    auto make = [](const QString& path, int version, const QStringList& tables) {
        // The working path is built more than once; tables left from the earlier file would make
        // CREATE TABLE fail.
        QFile::remove(path);
        auto db = plat::dao::Database::Create(path, "program-key");
        for (const QString& t : tables)
            db->Execute(QStringLiteral("CREATE TABLE %1 (ID INTEGER)").arg(t));
        db->Execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
        // Closed before the files are compared byte by byte or replaced.
        db->Close();
    };
    make(dir + "/CNV.xdb", 2, {"ChannelTable", "AudibleToneTable"});
    // The copy an older build left: one table missing.
    const QString working = AppUserFolder() + "/CNV.xdb";
    make(working, 1, {"ChannelTable"});
    EXPECT_EQ(AppGetSchema(), working);
    EXPECT_EQ(app::SchemaVersion(working, "program-key"), 2);
    // Equal bytes prove a whole new copy: raising the version number alone would leave
    // AudibleToneTable missing.
    EXPECT_EQ(kvtest::ReadFile(working), kvtest::ReadFile(dir + "/CNV.xdb"));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();

    // A copy of this version that the program cannot open (a table dropped)
    // is made again too, and the log says so.
    QFile::remove(AppLogPath());
    // Both files now carry version 2, so only the check for the missing table can trigger the new
    // copy.
    make(working, 2, {"ChannelTable"});
    EXPECT_EQ(AppGetSchema(), working);
    EXPECT_EQ(kvtest::ReadFile(working), kvtest::ReadFile(dir + "/CNV.xdb"));
    EXPECT_TRUE(QString::fromUtf8(kvtest::ReadFile(AppLogPath()))
                    .contains("The working database " + working + " lacked tables or columns of this version; "
                              "it was made again from the program's copy."));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();

    // A copy that cannot be written is reported in the user's words, in
    // the box and in the log; there is no working path.
    const QString cannotStart =
        ". The program cannot start: make the folder writable or make room on the disk, and start it again.";
    ASSERT_TRUE(QFile::remove(working));
    // A folder that is not empty stands at the file's path, so the copy fails whatever rights the
    // test runs with.
    ASSERT_TRUE(QDir().mkpath(working + "/in-the-way"));
    QFile::remove(AppLogPath());
    EXPECT_EQ(AppGetSchema(), "");
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith("The working database '" + working + "' could not be written: "))
        << shownTexts()[0].toStdString();
    EXPECT_TRUE(shownTexts()[0].endsWith(cannotStart)) << shownTexts()[0].toStdString();
    EXPECT_FALSE(shownTexts()[0].contains("Error: 75"));
    EXPECT_TRUE(QString::fromUtf8(kvtest::ReadFile(AppLogPath())).contains(shownTexts()[0]));
    // Clears the path, so that the next case fails by the size limit and not by this folder.
    QDir(working).removeRecursively();

    // A copy that meets the file-size limit says so (a start under a limit
    // smaller than the shipped database), and the copy is not left there.
    sink().shown.clear();
    {
        // The limit holds only inside this block; the checks after it run without it.
        const kvtest::FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.Active());
        EXPECT_EQ(AppGetSchema(), "");
    }
    EXPECT_EQ(shownTexts(), QStringList{"The working database '" + working +
                                        "' could not be written: the file-size limit is reached" + cannotStart});
    // A cut-off file left here would be found as the working database at the next start.
    EXPECT_FALSE(QFileInfo::exists(working));
}

TEST_F(Application, ProgramLogRecords)
{
    // The log is appended to, so an older one would upset the line count.
    QFile::remove(AppLogPath());
    EXPECT_TRUE(AppWriteLog({"File not found: x.v47p"}));
    EXPECT_TRUE(AppWriteLog({}));
    // Splitting at the line feed leaves the carriage return on each line, which shows the CR LF
    // endings. The two records give 3 and 2 lines, and the end of the last one an empty sixth.
    const QList<QByteArray> lines = kvtest::ReadFile(AppLogPath()).split('\n');
    ASSERT_EQ(lines.size(), 6); // date, message, empty; date, empty; trailing
    EXPECT_TRUE(lines[0].endsWith('\r'));
    EXPECT_EQ(lines[1], "\tFile not found: x.v47p\r");
    EXPECT_EQ(lines[2], "\r");
    EXPECT_EQ(lines[4], "\r");
    EXPECT_EQ(lines[5], "");
}

TEST_F(Application, ReportErrorWording)
{
    // The report takes number and text from the shared error object, so that is filled first; with
    // nothing set it reads "Error: 0" and two blanks, as in SiblingProgramLocation.
    plat::Err().Set(6, "Overflow");
    AppReportError("MainModule::CheckPaths()");
    EXPECT_EQ(shownTexts(), QStringList{"Error: 6 Overflow [MainModule::CheckPaths()]"});
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
}

TEST_F(Application, WaitLastsAsAskedOnAMonotonicClock)
{
    QElapsedTimer t;
    t.start();
    AppWait(1, true); // scaled by the test setting
    // The bound is scaled like the wait itself, and there is no upper one because a busy machine
    // may wake the program late.
    EXPECT_GE(t.elapsed(), plat::ScaledMs(1000));
}
