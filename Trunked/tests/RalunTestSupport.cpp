/*
 * Brings the program's globals, dictionary, database copy and run services to a known state before
 * a test case and takes them down after it. The base fixture does the common part; the fixtures
 * built on it call its SetUp first and then add initialised networks or a staged program folder.
 * The working copy of the database is deleted rather than repaired, so what a case does to it does
 * not reach the next one. The free helpers edit the menu tables of the open database or build the
 * bytes of other programs' data files.
 */
#include "RalunTestSupport.h"

#include "common/Application.h"
#include "common/RecordLines.h"
#include "data/DataFunc.h"
#include "file/Networks.h"
#include "func/RadioMenu.h"
#include "func/LinkState.h"
#include "file/RunServices.h"
#include "pages/GroupMembership.h"
#include "platform/Dao.h"
#include "platform/System.h"
#include "shell/FrameWindow.h"
#include "shell/MainModule.h"
#include "shell/StringTable.h"
#include "testing/ProgramTest.h"

#include <QFile>

namespace raluntest {

void ClearShippedMenu()
{
    // A table name cannot be bound as a parameter, so each statement is put together from this
    // fixed list.
    for (const char* table : {"RadioMenuTreeCurrent", "RadioMenuTreeDefault", "radiomenufunctions"})
        ralun::g_DB->Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
}

void OwnMenuIsTheFactoryMenu()
{
    // Emptied first, so the default table ends with exactly the current rows; SELECT * pairs
    // columns by position, so both tables need the same column layout.
    ralun::g_DB->Execute(QStringLiteral("DELETE FROM RadioMenuTreeDefault"));
    ralun::g_DB->Execute(QStringLiteral("INSERT INTO RadioMenuTreeDefault SELECT * FROM RadioMenuTreeCurrent"));
}


namespace {
const QString kDictionary = QStringLiteral(RALUN_PROGRAM_DIR "/KV4700Ralun.mld");
}

plat::Dictionary& ShippedDictionary() { return kvtest::ShippedDictionary(kDictionary); }

void ResetProgramState()
{
    using namespace ralun;
    kvtest::ResetProgramState({InstallRalunContext, ResetGlobals, QStringLiteral(RALUN_PROGRAM_DIR), kDictionary});
    g_FileFormatVersion = QStringLiteral("0205"); // as the start sets it
}

// Every case starts with the runs' fallbacks: the start-up registers the
// networks' procedures, over the record sets the case closes at its end.
void RalunTest::SetUp()
{
    ResetProgramState();
    ralun::ResetRunServices();
}

// The page tree window a case made installed the networks' page hooks,
// which outlive it: the next case starts without them, as before any tree.
// The working copy a case made (and may have damaged: a dropped table, a
// refusing trigger) goes too, so that a program the next case starts
// makes its own.
void RalunTest::TearDown()
{
    ralun::SetNetworkPageHooks({});
    // Comes before the database is closed, because the registered procedures work over its record
    // sets.
    ralun::ResetRunServices();
    freshWorkingCopy();
    app::AppReleaseInstance();
}

QByteArray ConventionalIdentityFile(const QByteArray& shipped)
{
    QList<QByteArray> lines = shipped.split('\n');
    for (QByteArray& line : lines) {
        const bool newer = line.startsWith('f') || line.startsWith('F');
        const QByteArray record = line.mid(newer ? 1 : 0).trimmed();
        if (!record.startsWith("0000"))
            continue;
        // The last two digits are the old checksum byte and are cut off. Bytes 3 to 8 take the six
        // letters of the new name, so the length stays the same, and the checksum is worked out
        // again over the changed bytes.
        QByteArray bytes = QByteArray::fromHex(record.left(record.size() - 2));
        bytes.replace(3, 6, "KV4720");
        bytes += char(app::RecordChecksum(bytes));
        line = (newer ? line.left(1) : QByteArray()) + bytes.toHex().toUpper() + "\r";
        break;
    }
    return lines.join('\n');
}

QByteArray CalibrationFile(const QByteArray& shipped)
{
    // The header is kept up to and including the line of three dashes, five bytes with its line
    // end; the shipped bytes must contain that line.
    QByteArray file = shipped.left(shipped.indexOf("---\r\n") + 5);
    for (const QByteArray& line : shipped.mid(file.size()).split('\n')) {
        const QByteArray record = line.startsWith('f') || line.startsWith('F') ? line.mid(1) : line;
        if (record.startsWith("00") || record.startsWith("40"))
            file += record.trimmed() + "\r\n";
    }
    for (const QString& l : app::SplitRecordLines(0x47, QString(404, QLatin1Char('5')), app::kCounterToFF))
        file += l.toLatin1() + "\r\n";
    return file;
}

QStringList RalunTest::shownTexts() const { return kvtest::ShownTexts(); }

void RalunTest::freshWorkingCopy()
{
    // The database is closed before its file goes; an open handle could go on serving the old
    // copy.
    ralun::CloseDB();
    QFile::remove(app::AppMakePath({app::AppUserFolder(), QStringLiteral("TRK.xdb")}));
}

QStringList RalunTest::groupNumbers()
{
    QStringList out;
    auto rs = ralun::g_DB->OpenRecordset(QStringLiteral("SELECT GroupNumber FROM System1GroupGridTable ORDER BY rowid"),
                                         plat::dao::Snapshot);
    for (; !rs->Eof(); rs->MoveNext())
        out << rs->Field(0).toString();
    return out;
}

void RalunTest::storeScanLists(const std::vector<std::vector<int>>& lists)
{
    ralun::g_DB->Execute(QStringLiteral("DELETE FROM System1SelectiveScan"));
    for (const std::vector<int>& list : lists) {
        QStringList fields, marks;
        QVariantList values;
        for (size_t m = 0; m < list.size(); ++m) {
            fields << QStringLiteral("Member%1").arg(m + 1);
            marks << QStringLiteral("?");
            values << list[m];
        }
        // The list {3, 7} gives the columns Member1,Member2 and the marks ?,? with 3 and 7 bound.
        // A list without members needs DEFAULT VALUES, since an empty column list is not valid
        // SQL.
        ralun::g_DB->Execute(list.empty() ? QStringLiteral("INSERT INTO System1SelectiveScan DEFAULT VALUES")
                                          : QStringLiteral("INSERT INTO System1SelectiveScan (%1) VALUES (%2)")
                                                .arg(fields.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                             values);
    }
}

QStringList RalunTest::firstScanMembers(int count)
{
    QStringList out;
    for (const std::vector<int>& list : ralun::ReadScanLists(*ralun::g_DB, 1)) {
        QStringList m;
        // count must not exceed the length of a stored list, as the index is not checked.
        for (int i = 0; i < count; ++i)
            m << QString::number(list[static_cast<size_t>(i)]);
        out << m.join(QLatin1Char(' '));
    }
    return out;
}

void RalunTest::openDatabase()
{
    freshWorkingCopy();
    ralun::g_SchemaPath = app::AppGetSchema();
    // A failed ASSERT returns from this function alone, so the calling case still runs on.
    ASSERT_TRUE(ralun::InitialiseDB(ralun::g_SchemaPath)) << shownTexts().join('\n').toStdString();
}

void SystemsTest::SetUp()
{
    RalunTest::SetUp();
    freshWorkingCopy();
    ralun::InitialiseSystems();
    ASSERT_FALSE(ralun::g_ShuttingDown) << shownTexts().join('\n').toStdString();
    ralun::SetDefaultMenu(); // the factory menu, as the start sets it
    sink().Reset();
}

void SystemsTest::TearDown()
{
    ralun::ResetRunServices(); // the start-up registered the networks for the runs
    RalunTest::TearDown();
}

void StagedProgramTest::SetUp()
{
    using namespace ralun;
    RalunTest::SetUp();
    folder = kvtest::StageProgramFolder(QStringLiteral(RALUN_PROGRAM_DIR), kStagedProgramFiles, m_savedDataHome);
    g_Translator = nullptr;
    SetStartedForAutomation(false);
    ResetProgram();
    app::AppReleaseInstance();
    app::AppSaveSharedUserSetting(QStringLiteral("PromptSelectMode"), QStringLiteral("False"));
}

void StagedProgramTest::TearDown()
{
    using namespace ralun;
    if (LoadedFrameWindow())
        LoadedFrameWindow()->hide();
    ResetProgram();
    ResetRunServices(); // the start registered the networks for the runs
    RalunTest::TearDown();
    g_Translator = nullptr;
    // Comes after the base TearDown, which still has to delete TRK.xdb from this case's user
    // folder.
    qputenv("XDG_DATA_HOME", m_savedDataHome);
}

void StagedProgramTest::start(const QString& commandLine)
{
    ralun::SetCommandLine(commandLine);
    ralun::Main();
}

ralun::frmMDI* StartStagedProgram()
{
    using namespace ralun;
    // Repeats the resets of the staged fixture's SetUp but not the staging, so the start runs over
    // the folder already in place.
    g_Translator = nullptr;
    SetStartedForAutomation(false);
    ResetProgram();
    app::AppReleaseInstance();
    SetCommandLine(QString());
    Main();
    return LoadedFrameWindow();
}

} // namespace raluntest
