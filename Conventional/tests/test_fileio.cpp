// Data-file requests of the File menu: the header preview and identity
// checks, the open and save requests with the hooked dialogs, and the New,
// Open, recent-file, Save and Printer Settings commands.
#include "test_frame_support.h"

#include "common/clsMRU.h"
#include "data/DataFunc.h"
#include "file/FileIO.h"
#include "file/FileMapping.h"
#include "func/IdentPools.h"
#include "QelTestSupport.h"
#include "test_selcallrows.h"
#include "common/QelWarning.h"
#include "common/RecordLines.h"
#include "file/QelFile.h"
#include "shell/MavekTestAutomation.h"
#include "extensions/DialogTemplates.h"
#include "extensions/tests/DialogDriver.h"
#include "platform/Encoding.h"
#include "common/Printer.h"
#include "report/PrintDialog.h"
#include "testing/PageDriver.h"
#include "testing/PrintCapture.h"
#include "testing/PrintDialogChecks.h"
#include "pagefunc/PageDispatch.h"
#include "platform/Dao.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QListWidget>
#include <QScopeGuard>
#include <QStandardPaths>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <set>

using namespace mavek;
using exttest::DialogScript;

namespace {

// The channels of the working database, each as its ident and name.
QStringList ChannelsHeld()
{
    // The recordset is shared by the whole program, so it is queried again to see rows written
    // since its last query. The walk ends at Eof and leaves the recordset there: code that runs
    // after this helper and needs a current row must move to one itself. Each entry joins ident
    // and trimmed name with a blank, so ident 1 with the name "   CHAN1" gives "1 CHAN1".
    g_rsChannel->Requery();
    QStringList out;
    for (g_rsChannel->MoveFirst(); !g_rsChannel->Eof(); g_rsChannel->MoveNext())
        out << g_rsChannel->Field(QStringLiteral("ChanID")).toString() + QLatin1Char(' ') +
                   g_rsChannel->Field(QStringLiteral("ChanName")).toString().trimmed();
    return out;
}

// The record lines of a data file, its header left out.
QString RecordsOf(const QString& file)
{
    // Latin-1 turns each byte into one character, so a position in the text is also the byte's
    // position in the file.
    const QString text = QString::fromLatin1(kvtest::ReadFile(file));
    // The result begins with the "---" line itself. The header is dropped because its Date line
    // may differ between two saves of the same data; two results of this helper can therefore be
    // compared directly, but not with DefaultRecords(), which drops the dashes as well.
    return text.mid(text.indexOf(QStringLiteral("---")));
}

// The record lines of the staged default data file.
QString DefaultRecords()
{
    // The trim takes off the line ends on both sides. Splitting the result on CR LF then gives
    // record lines alone, with no empty first or last entry, so an index in that list can be
    // turned into a line of a written file.
    const QString text = QString::fromLatin1(kvtest::ReadFile(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p")));
    return text.mid(text.indexOf(QStringLiteral("---")) + 3).trimmed();
}

// The version comes first among the parameters but fills the second placeholder. It is written
// with a point, as headers have it: "1.04" here stands for "0104" in g_DatabaseVersion. The
// default serial number "1234" is held as "00001234" after a load. The block has six lines, a
// number that the expected damage messages further down count on.
QString Info(const char* version = "1.04", const char* serial = "1234")
{
    return QStringLiteral("Date        : 01/02/26\r\nRadio Model         : KV4720\r\nRadio Serial Number : %1\r\n"
                          "Firmware Version    : 01.02\r\nHardware Version    : 3\r\nDatabase Version    : %2")
        .arg(QString::fromLatin1(serial), QString::fromLatin1(version));
}

// Fixture of the file requests: a running frame with the default form, a fresh folder as the data
// directory, no file held and an empty message sink. Tests write their files with write() or
// dataFile(), run a request or a menu command, then check the globals, the messages in the sink
// and the files in the folder.
class FileRequests : public mavektest::FrameTest {
protected:
    // The order matters. The frame and the default form come up first, then the globals of the
    // held file are cleared and the sink is emptied, so nothing the start leaves in them counts as
    // a result of the test.
    void SetUp() override
    {
        FrameTest::SetUp();
        // A folder of its own for the files a test writes, so that checks for a file's existence
        // and for a missing folder such as "gone" start from a known state.
        dir = kvtest::FreshDir(QStringLiteral("files"));
        startFrame();
        runOpenDefaultForm();
        // The file dialogs start from this setting. A bare name typed in a dialog, such as
        // "fleet.v47p", thereby ends up as dir + "/fleet.v47p", which is where the tests look for
        // it.
        app::AppSaveUserSetting(app::AppGetAppType(), QStringLiteral("DataDirectory"), dir);
        // Globals outlive a test within one process. Tests of refused or cancelled requests expect
        // the current file to be empty afterwards, which proves something only if it was empty
        // before.
        g_CurrentFileName.clear();
        g_CurrentFilePath.clear();
        g_FileComment.clear();
        g_DebugMode = false;
        // Comes last: many tests count the boxes or demand that there are none, and a box shown
        // during the start would spoil that count.
        sink().Reset();
    }
    // Takes down in the reverse order of SetUp: the window is hidden, the program's instance
    // released and the base fixture's clean-up run at the end. The window is looked up first since
    // a test may have ended without a loaded frame.
    void TearDown() override
    {
        if (LoadedFrameWindow())
            LoadedFrameWindow()->hide();
        app::AppReleaseInstance();
        FrameTest::TearDown();
    }
    // Joins header and records with the "---" line and ends the file with CR LF. The caller's
    // header must hold its own "***" line, since nothing is added in front; that lets a test write
    // a file with a wrong first line. The text goes out as Latin-1, so characters outside that set
    // do not survive.
    QString write(const QString& name, const QString& header, const QString& records = DefaultRecords())
    {
        const QString path = dir + QLatin1Char('/') + name;
        // The records are written as they are given: no checksum is computed here, so a test that
        // changes a record has to supply a matching checksum unless the damage is what it wants.
        kvtest::WriteFile(path, (header + QStringLiteral("\r\n---\r\n") + records + QStringLiteral("\r\n")).toLatin1());
        return path;
    }
    QString dataFile(const QString& name, const QString& comments = QStringLiteral("site north"),
                     const QString& records = DefaultRecords())
    {
        return write(name, QStringLiteral("***\r\n#Programming Software: v1\r\n") + comments + QStringLiteral("\r\n###\r\n") + Info(),
                     records);
    }
    // A configuration that holds no channel: a file opens with File > New's
    // channel when it lacks its own, so the channels of an opened file are
    // taken from the working database.
    void openWithoutChannels()
    {
        // Opens a complete file first so that everything except the channels has proper values.
        // The default records hold a channel, so the table has to be emptied afterwards by hand.
        clsFileIO().RequestReadFile(frame.get(), dataFile(QStringLiteral("nochannel.v47p")));
        // A fatal assertion here leaves this helper only, not the test that called it; the caller
        // goes on with whatever state was reached.
        ASSERT_EQ(g_LastAction, QStringLiteral("Last Action: Opened File 'nochannel.v47p'"))
            << shownTexts().join('|').toStdString();
        // The rows go by a direct SQL statement, which the recordset and the ident arrays know
        // nothing of. Both are therefore refreshed next: the recordset by a new query, the arrays
        // by zeroing g_IdentArray and building them again. Without that the ident pools would
        // still count the deleted channels as used.
        g_DB->Execute(QStringLiteral("DELETE FROM ChannelTable"));
        g_rsChannel->Requery();
        ASSERT_EQ(g_rsChannel->RecordCount(), 0);
        g_IdentArray.fill(0);
        InitAllIdentArrays();
        // Drops what the opening showed, so a caller can demand exactly one box from the command
        // it runs next.
        sink().Reset();
    }
    // Builds an identity record from text by writing each character as two hex digits. For
    // "KV4720" and "0104" the digits are 4B5634373230 and 30313034, placed after the prefix
    // 000010. The line ends with the version and has no checksum; the tests here use it for the
    // two identity checks and not for a load.
    static QString itemZero(const QString& model, const QString& version)
    {
        QString hex;
        for (QChar c : model + version)
            hex += QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        // The hex digits were made upper case above, matching the form of the record lines in data
        // files.
        return QStringLiteral("000010") + hex;
    }
    // Path of the test's folder, without a trailing separator: callers add the "/" themselves. Set
    // in SetUp.
    QString dir;
};

// Runs ReadCommentsFromFile over one small file per row and compares its result, its three output
// texts and the serial number kept in the object. The rows show the rules together: the first line
// must be exactly "***", the serial number is padded to eight digits, and a refused file still
// replaces the information text with its error text.
TEST_F(FileRequests, HeaderPreviewReadsInformationCommentsVersionAndSerialNumber)
{
    // Three serial numbers tell three outcomes apart. "10000000" means no known label was found,
    // "00000000" that the label was there but no colon followed it, and a padded value such as
    // "00000077" that 77 was read. A new row has to pick the one that fits its header.
    const struct {
        const char* what;
        QString header;
        bool valid;
        QString info;
        QString comments;
        QString version;
        const char* serial;
    } rows[] = {
        {"no comment block", QStringLiteral("***\r\nDatabase Version : 1.02\r\nRadio Serial Number : 1234"), true,
         QStringLiteral("Database Version : 1.02\r\nRadio Serial Number : 1234\r\n"), QString(), QStringLiteral("1.02"),
         "00001234"},
        {"comment lines after the first that begin with # are left out",
         QStringLiteral("***\r\n#Programming Software: v1\r\n#second\r\nthird\r\n###\r\nRadio Serial Number : 87654321"),
         true, QStringLiteral("Radio Serial Number : 87654321\r\n"),
         QStringLiteral("#Programming Software: v1\r\nthird\r\n"), QString(), "87654321"},
        {"first line with a trailing blank", QStringLiteral("*** \r\nDatabase Version : 1.02"), false,
         QStringLiteral("Not a Valid Radio Data File"), QStringLiteral("kept"), QString(), "10000000"},
        {"serial number line without a colon", QStringLiteral("***\r\nRadio Serial Number 55"), true,
         QStringLiteral("Radio Serial Number 55\r\n"), QString(), QString(), "00000000"},
        {"French labels", QStringLiteral("***\r\nVersion de la base de donn\u00e9es : 1.03\r\nNUM\u00c9RO DE S\u00c9RIE RADIO : 77"),
         true, QStringLiteral("Version de la base de donn\u00e9es : 1.03\r\nNUM\u00c9RO DE S\u00c9RIE RADIO : 77\r\n"), QString(),
         QStringLiteral("1.03"), "00000077"},
        {"German labels name nothing", QStringLiteral("***\r\nDatenbankversion : 1.03\r\nSeriennummer : 77"), true,
         QStringLiteral("Datenbankversion : 1.03\r\nSeriennummer : 77\r\n"), QString(), QString(), "10000000"},
        {"an empty information block", QStringLiteral("***\r\n###"), false, QStringLiteral("Not a Valid Radio Data File"),
         QStringLiteral("kept"), QString(), "10000000"},
    };
    // Counts the rows to give each its own file, h1.v47p, h2.v47p and so on.
    int n = 0;
    for (const auto& r : rows) {
        const QString path = dir + QStringLiteral("/h%1.v47p").arg(++n);
        // Written in code page 1252, where each accented letter of the French labels is one byte.
        // The record part stays empty, since the preview needs the header alone.
        kvtest::WriteFile(path, plat::ToCp1252(r.header + QStringLiteral("\r\n---\r\n")));
        // A new object for each row: the serial number is kept inside it, so a reused object could
        // show the number of the row before where a header names none.
        clsFileIO io;
        // The comments start as "kept" to tell two cases apart. A valid header without a comment
        // block empties the text, while a refused file leaves "kept" standing.
        QString info, comments = QStringLiteral("kept"), version;
        EXPECT_EQ(io.ReadCommentsFromFile(info, comments, version, path), r.valid) << r.what;
        EXPECT_EQ(info, r.info) << r.what;
        EXPECT_EQ(comments, r.comments) << r.what;
        EXPECT_EQ(version, r.version) << r.what;
        EXPECT_EQ(io.SerialNumber(), QString::fromLatin1(r.serial)) << r.what;
    }
}

// Both checks run on the same file in each row, and their results are independent: a trunked model
// fails the first and passes the second, an unknown version does the reverse, and a file without
// item 0 fails both.
TEST_F(FileRequests, IdentityChecksOfItemZero)
{
    const struct {
        const char* what;
        QString record;
        bool qelImport;
        bool model;
        bool version;
        const char* message;
    } rows[] = {
        {"conventional KV4720", itemZero("KV4720", "0104"), false, true, true, nullptr},
        {"conventional KV4710 in the newer record form", QStringLiteral("f") + itemZero("KV4710", "0102"), false, true, true, nullptr},
        {"a trunked model", itemZero("KV4730", "0104"), false, false, true,
         "Invalid radio model.  This application supports reading and programming conventional radios only."},
        {"an unknown database version", itemZero("KV4720", "0200"), false, true, false,
         "The main database is not supported by your application.\r\nContact your authorised Dolv dealer for an update."},
        {"no item 0", QStringLiteral("0100040001"), false, false, false, "Data file corrupted, Item 0 not found."},
        {"another maker's record", itemZero("XYZ720", "0104"), false, false, true, "Data file corrupted, Item 0 not found."},
    };
    for (const auto& r : rows) {
        // The same file is written over for each row. The header needs to be no more than formally
        // present, as the checks read item 0 from the records.
        const QString path = write(QStringLiteral("id.v47p"), QStringLiteral("***\r\nx : y"), r.record);
        // The checks depend on this global, so it is set before they run and cleared directly
        // after them, ahead of the message checks. It cannot leak into the next row or test.
        g_QELImport = r.qelImport;
        clsFileIO io;
        // The sink is emptied once for both checks, so the boxes of both are gathered. The
        // expected message is searched in the joined text rather than compared as a whole, because
        // two failing checks may each show one.
        sink().Reset();
        EXPECT_EQ(io.ValidModel(path), r.model) << r.what;
        EXPECT_EQ(io.CheckForValidDBVersionNumber(path), r.version) << r.what;
        g_QELImport = false;
        // A row without a message demands complete silence, not merely the absence of one known
        // text.
        if (r.message)
        {
            EXPECT_TRUE(shownTexts().join('|').contains(QString::fromLatin1(r.message))) << r.what << shownTexts().join('|').toStdString();
        }
        else
            EXPECT_TRUE(sink().shown.empty()) << r.what;
    }
}

// Covers the two refusals of a name and one accepted name. Each refusal must show exactly one box,
// so the sink is emptied between them.
TEST_F(FileRequests, FileNamesWithReservedCharactersOrMissingFoldersAreRefused)
{
    clsFileIO io;
    EXPECT_TRUE(io.FileNameOK(dir + QStringLiteral("/radio.v47p")));
    EXPECT_TRUE(sink().shown.empty());
    // The question mark stands in the file's own name while its folder exists, so the reserved
    // character is the one possible reason for the refusal.
    EXPECT_FALSE(io.FileNameOK(dir + QStringLiteral("/ra?dio.v47p")));
    ASSERT_EQ(sink().shown.size(), 1u);
    EXPECT_TRUE(sink().shown[0].text.startsWith(QStringLiteral("The file name cannot contain the ? character")));
    EXPECT_EQ(sink().shown[0].title, QStringLiteral("File Save error"));
    sink().Reset();
    // The folder "gone" is not created in the fresh test folder. The message names the folder with
    // its trailing separator and without the file name.
    EXPECT_FALSE(io.FileNameOK(dir + QStringLiteral("/gone/radio.v47p")));
    ASSERT_EQ(sink().shown.size(), 1u);
    EXPECT_TRUE(sink().shown[0].text.startsWith(QStringLiteral("The folder\r\n") + dir + QStringLiteral("/gone/\r\ndoes not exist")));
}

// Checks how the globals are turned into the header lines. The four-digit form "0102" is written
// as "1.02", and the firmware digits are written in pairs with points between them.
TEST_F(FileRequests, InformationBlockOfTheDataInMemory)
{
    // Cleared on purpose: with no firmware known, the line still has its point and reads ".", so
    // the block keeps its six lines.
    g_FirmwareVersion.clear();
    g_RadioVersion = QStringLiteral("7");
    g_DatabaseVersion = QStringLiteral("0102");
    clsFileIO io;
    // Called without a dialog, so the block is made from the globals alone. The split gives a
    // fixed order: date, model, serial number, firmware, hardware, database version.
    QStringList lines = io.ConstructRadioInfo(nullptr).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Date        : ")));
    EXPECT_EQ(lines[2], QStringLiteral("Radio Serial Number : ") + GetStaticData(QStringLiteral("txtRadioSerialNumber")));
    EXPECT_EQ(lines[3], QStringLiteral("Firmware Version    : ."));
    EXPECT_EQ(lines[4], QStringLiteral("Hardware Version    : 7"));
    EXPECT_EQ(lines[5], QStringLiteral("Database Version    : 1.02"));
    // Ten digits, of which the first six are used: 01, 02 and 03 are shown, 04 and 05 are left
    // out. The four digits "0107" further down give two pairs and no trailing point.
    g_FirmwareVersion = QStringLiteral("0102030405");
    EXPECT_EQ(io.ConstructRadioInfo(nullptr).split(QStringLiteral("\r\n"))[3], QStringLiteral("Firmware Version    : 01.02.03"));
    g_FirmwareVersion = QStringLiteral("0107");
    EXPECT_EQ(io.ConstructRadioInfo(nullptr).split(QStringLiteral("\r\n"))[3], QStringLiteral("Firmware Version    : 01.07"));
    // A dialog without a version list in factory mode saves the newest.
    QWidget noList;
    // In factory mode the call also writes g_DatabaseVersion: it was "0102" from above and is
    // "0104" after the call. The returned text does not matter here, the side effect does.
    g_FactoryMode = true;
    io.ConstructRadioInfo(&noList);
    EXPECT_EQ(g_DatabaseVersion, QStringLiteral("0104"));
    // Factory mode, firmware and radio version are globals that SetUp of this fixture does not
    // set, so the test puts them back itself.
    g_FactoryMode = false;
    g_FirmwareVersion.clear();
    g_RadioVersion.clear();
}

// Follows one open from the menu command to the end: preview in the dialog, load, then the records
// of it in the current name and path, the last action and the recent-file list.
TEST_F(FileRequests, OpenShowsThePreviewLoadsTheFileAndRecordsIt)
{
    const QString path = dataFile(QStringLiteral("site.v47p"));
    g_DatabaseVersion = QStringLiteral("0104");
    QString previewInfo, previewComments;
    // The script has to exist before the command is triggered. The trigger does not return until
    // the modal dialog closes, so the steps run from inside the dialog's event loop and act on the
    // window that is open at that time.
    DialogScript script({
        [&](QWidget* m) { return m && exttest::Highlight(m, path); },
        exttest::WaitFor([&] {
            // The preview fills in after the file is highlighted, so the step is repeated until
            // the information box holds text. The controls are looked up anew each time, and a
            // missing one counts as not ready.
            auto* info = qobject_cast<QPlainTextEdit*>(Extensions::GetDlgItem(QApplication::activeModalWidget(), Extensions::kInformationControl));
            previewInfo = info ? info->toPlainText() : QString();
            return !previewInfo.isEmpty();
        }),
        exttest::Do([&](QWidget* m) {
            // Read only once the information text is there. The name is typed and confirmed
            // afterwards, since the controls are gone when the dialog has closed.
            auto* c = qobject_cast<QPlainTextEdit*>(Extensions::GetDlgItem(m, Extensions::kCommentControl));
            previewComments = c ? c->toPlainText() : QString();
            exttest::TypeFileName(m, QStringLiteral("site.v47p"));
            exttest::Confirm(m);
        }),
    });
    // Returns after the dialog was confirmed and the file loaded, so the checks below need no
    // waiting.
    frame->mnuOpen->trigger();
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(previewInfo.contains(QStringLiteral("Radio Serial Number : 1234")));
    EXPECT_TRUE(previewComments.contains(QStringLiteral("site north")));
    EXPECT_EQ(g_CurrentFileName, QStringLiteral("site.v47p"));
    EXPECT_EQ(g_CurrentFilePath, path);
    EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Opened File 'site.v47p'"));
    // The header holds "1234"; the value kept by the program is filled up to eight digits. The
    // preview above still shows the text as the file has it.
    EXPECT_EQ(GetStaticData(QStringLiteral("txtRadioSerialNumber")), QStringLiteral("00001234"));
    // Entry 1 is the most recent file, and it is recorded with its full path.
    EXPECT_EQ(app::clsMRU().GetFileName(1), path);
    // The File menu and the toolbar must be usable when the command is over.
    EXPECT_TRUE(frame->mnuFile->menuAction()->isEnabled());
    EXPECT_TRUE(frame->tbrStandard->isEnabled());
}

// The preview reads a file's version before the user has decided. The test makes sure that this
// version stays in the request object and reaches no global when the dialog is cancelled.
TEST_F(FileRequests, CancelledOpenAfterAPreviewChangesNothing)
{
    // Version 1.00 differs from the 0104 set below, so a preview that wrote to the global would be
    // noticed.
    const QString path = write(QStringLiteral("old.v47p"), QStringLiteral("***\r\nDatabase Version : 1.00"));
    g_DatabaseVersion = QStringLiteral("0104");
    g_LastAction = QStringLiteral("before");
    clsFileIO io;
    DialogScript script({
        [&](QWidget* m) { return m && exttest::Highlight(m, path); },
        exttest::WaitFor([&] { return io.ValidFile(); }),
        exttest::Reject(),
    });
    // An empty name asks for the dialog; a name would open the file directly.
    io.RequestReadFile(frame.get(), QString());
    EXPECT_TRUE(script.Finished());
    // The header's "1.00" is held as "0100" by the object, while the program's version below is
    // unchanged.
    EXPECT_EQ(io.PreviewedVersion(), QStringLiteral("0100"));
    EXPECT_EQ(g_DatabaseVersion, QStringLiteral("0104"));
    EXPECT_EQ(g_LastAction, QStringLiteral("before"));
    EXPECT_TRUE(g_CurrentFileName.isEmpty());
}

// Runs recent-file commands for a good file, a file with a wrong first line and a folder. Whatever
// is refused has to leave the good file as the current one.
TEST_F(FileRequests, RecentFilesOpenWithoutDialogOrRefuseFoldersAndInvalidFiles)
{
    const QString good = dataFile(QStringLiteral("good.v47p"));
    const QString bad = write(QStringLiteral("bad.v47p"), QStringLiteral("** no header"));
    // One intact record, the first of the defaults, followed by a line that is no record. It takes
    // its place in the list as entry 2.
    const QString broken = dataFile(QStringLiteral("broken.v47p"), QStringLiteral("c"),
                                    DefaultRecords().section(QLatin1Char('\n'), 0, 0).trimmed() + QStringLiteral("\r\nZZZZ"));
    {
        // The list shows the last saved entry first. Saved in the order folder, bad, broken, good,
        // they become 4, 3, 2 and 1, which are the indexes used below. The explicit QString gives
        // all elements of the braced list one type.
        app::clsMRU mru;
        for (const QString& p : {QString(dir + QLatin1Char('/')), bad, broken, good})
            mru.Save(p);
    }
    // The menu entries have to come from the list just saved, so the frame is made anew. The old
    // one is destroyed first, then the start steps of SetUp are repeated.
    frame.reset();
    startFrame();
    runOpenDefaultForm();
    // Five actions for four files: the files begin at index 1, so an index here equals the
    // position in the list.
    ASSERT_EQ(frame->mnuItemsRecent.size(), 5u);
    sink().Reset();

    // 1: the good file, read without a dialog.
    frame->mnuItemsRecent[1]->trigger();
    EXPECT_EQ(g_CurrentFileName, QStringLiteral("good.v47p"));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();

    // 3: an invalid header leaves the data as it was.
    g_LastAction = QStringLiteral("kept");
    // The sink is still empty from the step before, which is why exactly one box can be demanded
    // without another reset.
    frame->mnuItemsRecent[3]->trigger();
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().first().startsWith(QStringLiteral("This file is invalid.")));
    EXPECT_EQ(g_LastAction, QStringLiteral("kept"));
    EXPECT_EQ(g_CurrentFileName, QStringLiteral("good.v47p"));

    // 4: a folder with a trailing separator.
    sink().Reset();
    frame->mnuItemsRecent[4]->trigger();
    ASSERT_EQ(sink().shown.size(), 1u);
    EXPECT_TRUE(sink().shown[0].text.startsWith(QStringLiteral("This action is invalid.")));
    EXPECT_EQ(sink().shown[0].title, QStringLiteral("Procedure Halted"));
    EXPECT_EQ(g_CurrentFileName, QStringLiteral("good.v47p"));

    // The list itself is not changed by the command.
    EXPECT_EQ(app::clsMRU().GetFileName(1), good);
    EXPECT_TRUE(frame->mnuFile->menuAction()->isEnabled());
}

// Saves once through the dialog and once over the same file. The first part checks the proposed
// name, the offered versions and what is written; the second checks the question about
// overwriting.
TEST_F(FileRequests, SaveProposesANameWritesTheCommentAndRecordsTheFile)
{
    // Taken before the save, because the proposed name is built from it: "KV4700-", the serial
    // number and the extension.
    const QString serial = GetStaticData(QStringLiteral("txtRadioSerialNumber"));
    QString proposed;
    QStringList versions;
    DialogScript script({
        exttest::Do([&](QWidget* m) {
            // Read before the script types its own name into the same field.
            proposed = m->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            // The version list is checked for null in the loop, so a dialog without it leaves the
            // versions empty and fails the comparison below instead of crashing.
            auto* list = qobject_cast<QComboBox*>(Extensions::GetDlgItem(m, Extensions::kVersionListControl));
            for (int i = 0; list && i < list->count(); ++i)
                versions << list->itemText(i);
            // The comment ends with a line end of its own. The file must hold "fleet 7", one line
            // end and then "###", so no blank line may be added between them.
            qobject_cast<QPlainTextEdit*>(Extensions::GetDlgItem(m, Extensions::kCommentControl))->setPlainText(QStringLiteral("fleet 7\r\n"));
            exttest::TypeFileName(m, QStringLiteral("fleet.v47p"));
            exttest::Confirm(m);
        }),
    });
    // The request is called directly and not through the menu, so the recent-file entry, which the
    // test also checks, is recorded by the separate call that follows.
    EXPECT_TRUE(clsFileIO().RequestSaveFile(frame.get(), QString()));
    frame->SaveMRUItem();
    EXPECT_TRUE(script.Finished()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(proposed, QStringLiteral("KV4700-") + serial + QStringLiteral(".v47p"));
    // Outside factory mode the newest version is the only one offered.
    EXPECT_EQ(versions, QStringList{QStringLiteral("0104")});
    const QString path = dir + QStringLiteral("/fleet.v47p");
    ASSERT_TRUE(QFile::exists(path));
    const QString text = QString::fromLatin1(kvtest::ReadFile(path));
    EXPECT_TRUE(text.contains(QStringLiteral("fleet 7\r\n###"))) << text.left(300).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Database Version    : 1.04")));
    EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Saved to File  'fleet.v47p'"));
    EXPECT_EQ(g_CurrentFileName, QStringLiteral("fleet.v47p"));
    EXPECT_EQ(app::clsMRU().GetFileName(1), path);

    // Saving again: asked whether to overwrite, no dialog.
    sink().Reset();
    // The answer has to be queued before the request runs, since the box takes it from the sink
    // while the call is under way.
    sink().Push(plat::Answer::Yes);
    // With the name of the held file the request skips the dialog and asks whether to overwrite.
    // The comment typed in the first round must still be in the file although no dialog offered it
    // again.
    EXPECT_TRUE(clsFileIO().RequestSaveFile(frame.get(), QStringLiteral("fleet.v47p")));
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().first().startsWith(QStringLiteral("File fleet.v47p already exists. Overwrite?")));
    EXPECT_TRUE(QString::fromLatin1(kvtest::ReadFile(path)).contains(QStringLiteral("fleet 7\r\n###")));
}

// Two saves from the menu: one that passes the rules and reaches the dialog, and one that is
// stopped by them. The second part has no script ready, as no dialog may open.
TEST_F(FileRequests, SaveRunsTheCrossPageRulesFirst)
{
    // The default data pass them as they are: the dialog comes and the file
    // holds the default channel.
    DialogScript script({
        exttest::Do([&](QWidget* m) {
            exttest::TypeFileName(m, QStringLiteral("new.v47p"));
            exttest::Confirm(m);
        }),
    });
    frame->mnuSave->trigger();
    EXPECT_TRUE(script.Finished()) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    // The expected start of the channel record, read in pairs: item 15 (hex, 21 in decimal),
    // counter 00, length 12 (hex, 18 bytes), ident 01, then 202020 4348414E31, three blanks and
    // "CHAN1".
    EXPECT_TRUE(QString::fromLatin1(kvtest::ReadFile(dir + QStringLiteral("/new.v47p")))
                    .contains(QStringLiteral("\r\n150012012020204348414E31")));

    // A configuration without a channel: the rules refuse it before any
    // dialog.
    openWithoutChannels();
    // Counted after openWithoutChannels(), which opens a file itself. Any difference found below
    // then comes from the refused save.
    const int16_t recent = app::clsMRU().Num();
    g_LastAction = QStringLiteral("kept");
    frame->mnuSave->trigger();
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().join('|').contains(QStringLiteral("At least one channel must be programmed.")));
    EXPECT_EQ(g_LastAction, QStringLiteral("kept"));
    EXPECT_EQ(app::clsMRU().Num(), recent);
}

// When the write fails, the request must return false, show a box and leave name, path, last
// action and status text as they were.
TEST_F(FileRequests, AFailedWriteReportsAndChangesNothing)
{
    g_LastAction = QStringLiteral("kept");
    DialogScript script({exttest::Do([&](QWidget* m) {
        // The proc file system takes no new files, not even from the superuser. A folder with its
        // write permission removed would not give that certainty.
        exttest::TypeFileName(m, QStringLiteral("/proc/kv4700.v47p"));
        exttest::Confirm(m);
    })});
    clsFileIO io;
    EXPECT_FALSE(io.RequestSaveFile(frame.get(), QString()));
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(sink().shown.empty());
    EXPECT_EQ(g_LastAction, QStringLiteral("kept"));
    EXPECT_TRUE(g_CurrentFileName.isEmpty());
    EXPECT_TRUE(g_CurrentFilePath.isEmpty());
    // The status panel must not announce a save that did not take place.
    EXPECT_NE(frame->StatusPanel(1)->text(), QStringLiteral("Data Saved to /proc/kv4700.v47p"));
}

// In factory mode the dialog offers older versions too. The test picks one and checks that the
// file's header names it.
TEST_F(FileRequests, FactoryModeOffersTheFiveVersionsAndSavesTheChosenOne)
{
    // Set before the request so that the dialog is built with the full list. Nothing in this
    // fixture's SetUp clears it, hence the two lines at the end of the test.
    g_FactoryMode = true;
    QStringList versions;
    DialogScript script({exttest::Do([&](QWidget* m) {
        auto* list = qobject_cast<QComboBox*>(Extensions::GetDlgItem(m, Extensions::kVersionListControl));
        // The list is read first and the choice made afterwards. Index 3 of 0100, 0101, 0102,
        // 0103, 0104 is 0103, which the header writes as 1.03.
        for (int i = 0; list && i < list->count(); ++i)
            versions << list->itemText(i);
        if (list)
            list->setCurrentIndex(3);
        exttest::TypeFileName(m, QStringLiteral("old.v47p"));
        exttest::Confirm(m);
    })});
    clsFileIO io;
    EXPECT_TRUE(io.RequestSaveFile(frame.get(), QString()));
    EXPECT_EQ(versions, (QStringList{"0100", "0101", "0102", "0103", "0104"}));
    EXPECT_TRUE(QString::fromLatin1(kvtest::ReadFile(dir + QStringLiteral("/old.v47p"))).contains(QStringLiteral("Database Version    : 1.03")));
    g_FactoryMode = false;
    g_DatabaseVersion = QStringLiteral("0104");
}

// The proposed name is the last part of the current path with its extension checked. ".V47P"
// counts as the right extension whatever its case, ".txt" is replaced, and a name without an
// extension is left bare.
TEST_F(FileRequests, SaveProposalKeepsOrReplacesTheExtension)
{
    const struct {
        const char* current;
        const char* proposed;
    } rows[] = {{"radio.V47P", "radio.V47P"}, {"radio.txt", "radio.v47p"}, {"radio", "radio"}};
    for (const auto& r : rows) {
        // The folder "gone" does not exist, so there is no file to overwrite and the request comes
        // to its dialog even though a name is passed in.
        g_CurrentFilePath = dir + QStringLiteral("/gone/") + QString::fromLatin1(r.current);
        QString proposed;
        DialogScript script({exttest::Do([&](QWidget* m) {
                                 proposed = m->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                             }),
                             exttest::Reject()});
        clsFileIO io;
        // The dialog is rejected after the name was read, so the request reports that nothing was
        // saved.
        EXPECT_FALSE(io.RequestSaveFile(frame.get(), QStringLiteral("radio.v47p")));
        EXPECT_EQ(proposed, QString::fromLatin1(r.proposed));
    }
}

// A path that is there but no data file (a FIFO, a device, a file larger
// than any data file) is refused with what it is and why, without a dialog;
// a damaged file is refused naming its line. The file held stays.
TEST_F(FileRequests, OpenOfWhatIsNoDataFileSaysWhyAndKeepsTheFileHeld)
{
    // The file that has to survive every refusal below. Its name is checked after each case.
    dataFile(QStringLiteral("a.v47p"));
    clsFileIO().RequestReadFile(frame.get(), dir + QStringLiteral("/a.v47p"));
    ASSERT_EQ(g_CurrentFileName, QStringLiteral("a.v47p"));
    const QString fifo = dir + QStringLiteral("/fifo.v47p");
    // Opening a FIFO for reading normally blocks until a writer comes, and here none does. The
    // refusal must therefore come from looking at the kind of file; a plain open would hang the
    // test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = dir + QStringLiteral("/huge.v47p");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Resizing sets the length to 20 MB without writing data, enough to pass the limit of 16
        // MB.
        ASSERT_TRUE(f.resize(20 * 1024 * 1024));
    }
    QString records = DefaultRecords();
    // The character before the first CR LF is the last digit of the first record's checksum. It is
    // changed to 0, or to 1 if it was 0, so it differs from the right digit in either case and the
    // rest of the line stays intact.
    const qsizetype firstEnd = records.indexOf(QStringLiteral("\r\n"));
    records[firstEnd - 1] = records[firstEnd - 1] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    const QString damaged = dataFile(QStringLiteral("damaged.v47p"), QStringLiteral("c"), records);
    // The first two lines of an item of several lines swapped: whole lines,
    // but their counters run 01, 00.
    QStringList swappedLines = DefaultRecords().split(QStringLiteral("\r\n"));
    // Digits 3 and 4 of a record line are its counter within the item. The first line with counter
    // 01 is the second line of the first item that has several, and the line before it has counter
    // 00. The search must find a line, since its result is used without a check.
    const qsizetype second = swappedLines.indexOf(
        *std::find_if(swappedLines.begin(), swappedLines.end(), [](const QString& l) { return l.mid(2, 2) == "01"; }));
    swappedLines.swapItemsAt(second - 1, second);
    const QString swapped = dataFile(QStringLiteral("swapped.v47p"), QStringLiteral("c"), swappedLines.join("\r\n"));
    // Uses the first line after the swap, which is still the identity record: the items of several
    // lines are 30 to 32 and come later in the file.
    const QString identityOnly = dataFile(QStringLiteral("identity.v47p"), QStringLiteral("c"), swappedLines.first());
    // Item 03 held twice: its line again before item 06.
    QStringList twiceLines = DefaultRecords().split(QStringLiteral("\r\n"));
    // Index of the first line of item 06. The repeated item 03 goes in front of it, so its first
    // repeated line takes over this index.
    const qsizetype before06 = twiceLines.indexOf(
        *std::find_if(twiceLines.begin(), twiceLines.end(), [](const QString& l) { return l.startsWith("06"); }));
    const QStringList item03 = twiceLines.filter(QRegularExpression(QStringLiteral("^03")));
    ASSERT_FALSE(item03.isEmpty());
    // Each insert goes to the same index and pushes the earlier ones down. Going from the last
    // line to the first therefore keeps the item's lines in their order.
    for (qsizetype i = item03.size() - 1; i >= 0; --i)
        twiceLines.insert(before06, item03[i]);
    const QString twice = dataFile(QStringLiteral("twice.v47p"), QStringLiteral("c"), twiceLines.join("\r\n"));
    // A header with nothing between its "###" and "---" lines.
    const QString noInformation = dir + QStringLiteral("/noinformation.v47p");
    // Written directly and not with dataFile(), which would put an information block between the
    // two lines.
    ASSERT_TRUE(kvtest::WriteFile(noInformation,
                                  "***\r\n#Programming Software: 1.0\r\n###\r\n---\r\n" + DefaultRecords().toLatin1()));
    const QString notRegular =
        QStringLiteral(" is not a regular file (it is a device, FIFO or socket): no data file is read from it.");
    // The line numbers follow from the 11 header lines: the record at index i is line i + 12.
    // After the swap the first wrong line is at index second - 1, so line second + 11 is named.
    // The repeated item starts at index before06, so line before06 + 12 is named.
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {fifo, fifo + notRegular},
        {QStringLiteral("/dev/zero"), QStringLiteral("/dev/zero") + notRegular},
        {huge, QStringLiteral("The file ") + huge +
                   QStringLiteral(" is larger than 16 MB, more than any data file holds: it is not read.")},
        {damaged, QStringLiteral("The data file ") + damaged + QStringLiteral(" is damaged: line ")},
        {swapped, QStringLiteral("The data file %1 is damaged: line %2 is no valid record line. Nothing was loaded.")
                      .arg(swapped)
                      .arg(second + 11)},
        {identityOnly, QStringLiteral("The data file ") + identityOnly +
                           QStringLiteral(" is damaged: it holds no records of a configuration. Nothing was loaded.")},
        {twice, QStringLiteral("The data file %1 is damaged: line %2 repeats an item that came before. Nothing was "
                               "loaded.")
                    .arg(twice)
                    .arg(before06 + 12)},
        {noInformation, QStringLiteral("The header of the data file %1 is damaged: it holds no information block "
                                       "before its \"---\" line. Nothing was loaded.")
                            .arg(noInformation)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        sink().Reset();
        g_LastAction = QStringLiteral("kept");
        clsFileIO().RequestReadFile(frame.get(), c.path);
        // Fatal, because the next check reads the first text of the list.
        ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
        // Compares the beginning only: the message for the damaged file goes on with a line number
        // that the table does not spell out.
        EXPECT_TRUE(shownTexts()[0].startsWith(c.message)) << shownTexts()[0].toStdString();
        EXPECT_EQ(g_LastAction, QStringLiteral("kept"));
        EXPECT_EQ(g_CurrentFileName, QStringLiteral("a.v47p"));
    }
}

// The order of a file's items is not part of their values: a whole
// configuration of version 0104 (its selcall features diverting to its
// channel 1) with each item's lines moved to its end opens and saves the
// records the file in order saves, and says what it says.
TEST_F(FileRequests, AnItemMovedToTheEndOfAFileKeepsEveryItemsValue)
{
    // The golden file supplies a complete configuration. Its records are taken out in the same way
    // as in DefaultRecords().
    const QString golden = QString::fromLatin1(kvtest::ReadFile(QStringLiteral(MAVEK_GOLDEN_DIR "/Golden0104.v47p")));
    QStringList lines = golden.mid(golden.indexOf(QStringLiteral("---")) + 3).trimmed().split(QStringLiteral("\r\n"));
    // Item 27's diversion channel (its byte 15) is channel 1.
    const auto features =
        std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("1B00"); });
    ASSERT_NE(features, lines.end());
    // The last two digits, the old checksum, are cut off before the change. In the bytes that
    // remain, 0 is the item, 1 the counter and 2 the length, so byte 15 of the data is at 3 + 15 =
    // 18.
    QByteArray bytes = QByteArray::fromHex(features->left(features->size() - 2).toLatin1());
    ASSERT_GT(bytes.size(), 3 + 15);
    bytes[3 + 15] = 1;
    // The checksum is computed anew over the changed bytes. With the old one the file would be
    // refused as damaged before any value is read.
    bytes.append(static_cast<char>(app::RecordChecksum(bytes)));
    *features = QString::fromLatin1(bytes.toHex().toUpper());
    // Opens the given records as a file, hands back the boxes shown and returns the records of a
    // save made directly afterwards. Opening and saving the same way each time makes the moved
    // files comparable with the file in order.
    const auto openAndSave = [this](const QString& name, const QStringList& records, QStringList& shown) {
        sink().Reset();
        clsFileIO().RequestReadFile(frame.get(), dataFile(name, QStringLiteral("c"), records.join("\r\n")));
        shown = shownTexts();
        EXPECT_EQ(g_CurrentFileName, name) << shown.join('|').toStdString();
        const QString saved = dir + QStringLiteral("/saved-") + name;
        // Saves straight to a path, with no dialog and no question about overwriting, so the loop
        // can reuse one name.
        MapDataToFile(saved);
        return RecordsOf(saved);
    };
    QStringList inOrderShown;
    const QString inOrder = openAndSave(QStringLiteral("inorder.v47p"), lines, inOrderShown);
    // Guards the baseline: the changed diversion channel must have been stored. If the file in
    // order had already lost it, all comparisons below would agree on the wrong value.
    ASSERT_TRUE(inOrder.contains(*features)) << inOrder.toStdString();

    // The item numbers in the file, each once, as their two hex digits. Item 00 is left out
    // because the identity stays in front.
    QStringList items;
    for (const QString& l : lines)
        if (!items.contains(l.left(2)) && l.left(2) != QLatin1String("00"))
            items << l.left(2);
    for (const QString& item : items) {
        SCOPED_TRACE(item.toStdString());
        // The negative look-ahead keeps the lines that do not start with the item's number; the
        // next filter adds the ones that do. Both filters keep the order of the lines, so the
        // counters within the moved item still run upwards.
        QStringList moved = lines.filter(QRegularExpression(QStringLiteral("^(?!") + item + QLatin1Char(')')));
        moved += lines.filter(QRegularExpression(QLatin1Char('^') + item));
        QStringList shown;
        EXPECT_EQ(openAndSave(QStringLiteral("moved.v47p"), moved, shown), inOrder);
        // The boxes must agree as well: an item that is read later may not cause an extra warning
        // or hide one.
        EXPECT_EQ(shown, inOrderShown);
    }
}

// File > Open of the shipped default file cut at each line end inside
// each of its items of several lines (the radio's messages, the menu, the
// short menu) is refused with the item named, before the file held is let
// go; the whole file still opens.
TEST_F(FileRequests, OpenOfAFileCutInsideAnItemIsRefusedAndKeepsTheFileHeld)
{
    const QString held = dataFile(QStringLiteral("held.v47p"), QStringLiteral("held"));
    clsFileIO().RequestReadFile(frame.get(), held);
    ASSERT_EQ(g_CurrentFileName, QStringLiteral("held.v47p"));
    // A mark that is in no file. The files opened below carry the comment "cut", so a load that
    // got as far as the data would replace the mark.
    SetStaticData(QStringLiteral("txtComments"), QStringLiteral("marked"));
    // One entry for each line end inside an item of several lines, with the item's number, the
    // number of its lines kept and the lines of the cut file.
    const std::vector<kvtest::CutInsideItem> cuts =
        kvtest::CutsInsideItems(DefaultRecords().split(QStringLiteral("\r\n")));
    std::set<int> items;
    for (const kvtest::CutInsideItem& cut : cuts)
        items.insert(cut.item);
    // Makes sure the cuts cover what they are meant to. If the default file no longer had items of
    // several lines, the loop below would have nothing to do and pass.
    ASSERT_EQ(items, (std::set<int>{30, 31, 32}));
    for (const kvtest::CutInsideItem& cut : cuts) {
        SCOPED_TRACE(QStringLiteral("item %1, %2 lines kept").arg(cut.item).arg(cut.kept).toStdString());
        // The same name is used for each cut, so the path in the expected message changes only in
        // its item number.
        const QString path = dataFile(QStringLiteral("cut.v47p"), QStringLiteral("cut"), cut.lines.join("\r\n"));
        sink().Reset();
        g_LastAction = QStringLiteral("kept");
        // File > Open, the file picked in the dialog.
        DialogScript script({
            [&](QWidget* m) { return m && exttest::Highlight(m, path); },
            exttest::WaitFor([&] {
                auto* info = qobject_cast<QPlainTextEdit*>(
                    Extensions::GetDlgItem(QApplication::activeModalWidget(), Extensions::kInformationControl));
                return info && !info->toPlainText().isEmpty();
            }),
            exttest::Do([&](QWidget* m) {
                exttest::TypeFileName(m, QStringLiteral("cut.v47p"));
                exttest::Confirm(m);
            }),
        });
        frame->mnuOpen->trigger();
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("The data file %1 is damaged: item %2 stops short of its "
                                                           "bytes. Nothing was loaded.")
                                                .arg(path)
                                                .arg(cut.item)});
        EXPECT_EQ(g_LastAction, QStringLiteral("kept"));
        EXPECT_EQ(g_CurrentFileName, QStringLiteral("held.v47p"));
        EXPECT_EQ(GetStaticData(QStringLiteral("txtComments")), QStringLiteral("marked"));
    }
    sink().Reset();
    // The counterpart: the same records without a cut open silently, which shows that the refusals
    // above come from the cut and not from the way the files are made.
    const QString whole = dataFile(QStringLiteral("whole.v47p"), QStringLiteral("whole"));
    clsFileIO().RequestReadFile(frame.get(), whole);
    EXPECT_EQ(shownTexts(), QStringList{});
    EXPECT_EQ(g_CurrentFileName, QStringLiteral("whole.v47p"));
}

// A load whose writes the working database refuses (a trigger stands for a
// full disk) is undone as a whole: one message, the file held before with
// its data and serial number, and a save writes those data.
TEST_F(FileRequests, ALoadThatCannotBeStoredKeepsTheConfigurationHeldBefore)
{
    const QString held = dataFile(QStringLiteral("held.v47p"));
    clsFileIO().RequestReadFile(frame.get(), held);
    ASSERT_EQ(g_CurrentFileName, QStringLiteral("held.v47p"));
    g_rsChannel->Requery();
    // The number of channels before the attempts. A load that had cleared the table and was not
    // undone would show a different count.
    const int channels = g_rsChannel->RecordCount();
    ASSERT_GT(channels, 0);
    QStringList records = DefaultRecords().split(QStringLiteral("\r\n"));
    // Lines starting with 15 are the channel item (21 in decimal). Without them, and with serial
    // number 5678, the other file differs from the held one in two places that the checks can tell
    // apart.
    records.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("15")); });
    const QString other = write(QStringLiteral("other.v47p"),
                                QStringLiteral("***\r\n#Programming Software: v1\r\nc\r\n###\r\n") +
                                    Info("1.04", "5678"),
                                records.join(QStringLiteral("\r\n")));
    int run = 0;
    // The triggers stop the load at different kinds of write: when channels are deleted, when
    // settings are inserted and when they are updated. Each must end in the same message and the
    // same state.
    for (const char* trigger : {"BEFORE DELETE ON ChannelTable", "BEFORE INSERT ON StaticDataTable",
                                "BEFORE UPDATE ON StaticDataTable"}) {
        SCOPED_TRACE(trigger);
        ++run;
        // In SQLite, RAISE(ABORT, text) makes the writing statement fail with that text. The text
        // must then be found in the message to the user.
        g_DB->Execute(QStringLiteral("CREATE TRIGGER Full %1 BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")
                          .arg(QString::fromLatin1(trigger)));
        sink().Reset();
        g_LastAction = QStringLiteral("kept");
        clsFileIO().RequestReadFile(frame.get(), other);
        // The texts are copied and the trigger dropped before anything fatal is checked. An
        // assertion that left the test earlier would leave the trigger in the database.
        const QStringList shown = shownTexts();
        g_DB->Execute(QStringLiteral("DROP TRIGGER Full"));
        ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
        EXPECT_EQ(shown[0], QStringLiteral("The file ") + other +
                                QStringLiteral(" could not be loaded: the working database could not store it (database "
                                               "or disk is full). The configuration held before is kept."));
        EXPECT_EQ(g_LastAction, QStringLiteral("kept"));
        EXPECT_EQ(g_CurrentFileName, QStringLiteral("held.v47p"));
        EXPECT_EQ(g_CurrentFilePath, held);
        EXPECT_EQ(GetStaticData(QStringLiteral("txtRadioSerialNumber")), QStringLiteral("00001234"));
        // The recordset is deliberately not queried again by the test: it must already show the
        // restored rows.
        EXPECT_EQ(g_rsChannel->RecordCount(), channels);
        const QString saved = dir + QStringLiteral("/saved%1.v47p").arg(run);
        // The direct save reports failure through this flag, so it is cleared before the call and
        // read after it.
        g_ErrorLogged = false;
        MapDataToFile(saved);
        ASSERT_FALSE(g_ErrorLogged) << g_LastError.toStdString();
        const QString text = QString::fromLatin1(kvtest::ReadFile(saved));
        // The held file was written with the default records, so a save of the restored data must
        // give exactly those.
        EXPECT_EQ(text.mid(text.indexOf(QStringLiteral("---")) + 3).trimmed(), DefaultRecords());
        // The next round expects the held file as the current one, whatever the direct save above
        // left in these two globals.
        g_CurrentFileName = QStringLiteral("held.v47p");
        g_CurrentFilePath = held;
    }
    // Once the database takes the writes, the file loads.
    sink().Reset();
    // The same file again, now without a trigger. It proves that the refusals came from the
    // database and not from the file.
    clsFileIO().RequestReadFile(frame.get(), other);
    EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Opened File 'other.v47p'")) << shownTexts().join('|').toStdString();
    EXPECT_EQ(GetStaticData(QStringLiteral("txtRadioSerialNumber")), QStringLiteral("00005678"));
}


// A file the reader refuses as it reads it (a band the radios do not
// hold, which only its band item tells): its box says why, and the
// configuration, the serial number, the file and the last action held
// before stay, as a save then writes them.
TEST_F(FileRequests, AFileTheReaderRefusesKeepsTheConfigurationHeldBefore)
{
    const QString held = dataFile(QStringLiteral("held.v47p"));
    clsFileIO().RequestReadFile(frame.get(), held);
    ASSERT_EQ(g_CurrentFileName, QStringLiteral("held.v47p"));
    // Kept from the successful open of the held file, to be compared after the refusal.
    const QString lastAction = g_LastAction;
    const QString before = dir + QStringLiteral("/before.v47p");
    g_ErrorLogged = false;
    // A save of the held data before the attempt. The same save is made afterwards and the records
    // of both are compared.
    MapDataToFile(before);
    ASSERT_FALSE(g_ErrorLogged) << g_LastError.toStdString();
    // The band item naming A4 (66-88 MHz): its checksum made good again.
    QString records = DefaultRecords();
    // The search includes the line end so that only the start of a line can match; adding 2 moves
    // from the CR LF to the line itself. If nothing is found, -1 + 2 gives 1, which the assertion
    // below turns down.
    const qsizetype band = records.indexOf(QStringLiteral("\r\n400006")) + 2;
    ASSERT_GT(band, 2);
    // The 18 digits are 9 bytes: item 40, counter 00, length 06 and six bytes of data. The band's
    // name starts at byte 3, the first byte of the data.
    QByteArray line = QByteArray::fromHex(records.mid(band, 18).toLatin1()); // without its checksum
    line[3] = 'A';
    line[4] = '4';
    line += static_cast<char>(app::RecordChecksum(line));
    // Replaces 20 digits, the 9 bytes and the checksum. The new line has the same length, so the
    // lines after it keep their places.
    records.replace(band, 20, QString::fromLatin1(line.toHex().toUpper()));
    const QString a4 = write(QStringLiteral("a4.v47p"),
                             QStringLiteral("***\r\n#Programming Software: v1\r\nc\r\n###\r\n") + Info("1.04", "5678"),
                             records);
    sink().Reset();
    // The file is formally sound, with good checksums and a full header, so the refusal can only
    // come while its contents are read.
    clsFileIO().RequestReadFile(frame.get(), a4);
    EXPECT_EQ(shownTexts(),
              QStringList{"Band Type A4 is not supported by KV4700 Radios. Unable to read data file."});
    EXPECT_EQ(g_LastAction, lastAction);
    EXPECT_EQ(g_CurrentFileName, QStringLiteral("held.v47p"));
    EXPECT_EQ(g_CurrentFilePath, held);
    EXPECT_EQ(GetStaticData(QStringLiteral("txtRadioSerialNumber")), QStringLiteral("00001234"));
    const QString after = dir + QStringLiteral("/after.v47p");
    g_ErrorLogged = false;
    MapDataToFile(after);
    ASSERT_FALSE(g_ErrorLogged) << g_LastError.toStdString();
    EXPECT_EQ(RecordsOf(after), RecordsOf(before));
}
// A file is held before the command, so the test covers the case where a question might be
// expected. Afterwards no file is current, and a later save has to ask for a name.
TEST_F(FileRequests, NewLoadsTheDefaultsWithoutAQuestion)
{
    dataFile(QStringLiteral("a.v47p"));
    clsFileIO().RequestReadFile(frame.get(), dir + QStringLiteral("/a.v47p"));
    ASSERT_EQ(g_CurrentFileName, QStringLiteral("a.v47p"));
    sink().Reset();
    frame->mnuNew->trigger();
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Reset to Defaults"));
    EXPECT_TRUE(g_CurrentFileName.isEmpty());
    EXPECT_TRUE(frame->mnuFile->menuAction()->isEnabled());
}

// The three commands must be available right after the start, with no file opened.
TEST_F(FileRequests, TheRadioMessagesAndQelCommandsAreEnabled)
{
    EXPECT_TRUE(frame->mnuRadioMessages->isEnabled());
    EXPECT_TRUE(frame->mnuImportBexaFile->isEnabled());
    EXPECT_TRUE(frame->mnuExportBexaFile->isEnabled());
}

TEST_F(FileRequests, RadioMessagesOpensItsDialogModal)
{
    QString opened;
    QTimer closer;
    // The command blocks while its dialog is open, so a timer looks for the modal window from
    // inside that loop. On finding it, the timer notes the name, stops itself and rejects the
    // dialog, which lets the trigger return.
    QObject::connect(&closer, &QTimer::timeout, [&opened, &closer] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = d->objectName();
            closer.stop();
            d->reject();
        }
    });
    closer.start(10);
    // Returns only when the timer has closed the dialog. If none opens, the name stays empty and
    // the check below fails.
    frame->mnuRadioMessages->trigger();
    EXPECT_EQ(opened, QStringLiteral("frmRadioMessages"));
}

// Covers the export rules, the save request for the export and the import of the file just
// written. The flags for export and import must be cleared when their commands end, because later
// saves and opens depend on them.
TEST_F(FileRequests, QelExportAndImportCommandsRunTheQelFiles)
{
    app::AppSaveUserSetting(app::AppGetAppType(), QStringLiteral("ExportDirectory"), dir);
    app::AppSaveUserSetting(app::AppGetAppType(), QStringLiteral("ImportDirectory"), dir);
    // The command runs Save with the flag set: on a configuration without a
    // channel the cross-page rules refuse it; the flag goes again.
    openWithoutChannels();
    frame->mnuExportBexaFile->trigger();
    EXPECT_TRUE(shownTexts().join('|').contains(QStringLiteral("At least one channel must be programmed.")));
    EXPECT_FALSE(g_QELExport);

    // The save request of the export: the version 0307 only.
    sink().Reset();
    QStringList versions;
    DialogScript save({
        exttest::Do([&](QWidget* m) {
            auto* list = qobject_cast<QComboBox*>(Extensions::GetDlgItem(m, Extensions::kVersionListControl));
            for (int i = 0; list && i < list->count(); ++i)
                versions << list->itemText(i);
            exttest::TypeFileName(m, QStringLiteral("fleet.qps"));
            exttest::Confirm(m);
        }),
    });
    // The request is called directly, so the test sets the flag and the version that the export
    // works with and clears the flag straight after the call.
    g_QELExport = true;
    g_QELVersion = QStringLiteral("0307");
    EXPECT_TRUE(clsFileIO().RequestSaveFile(frame.get(), QString()));
    g_QELExport = false;
    EXPECT_TRUE(save.Finished()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(versions, QStringList{QStringLiteral("0307")});
    const QString path = dir + QStringLiteral("/fleet.qps");
    ASSERT_TRUE(QFile::exists(path)) << shownTexts().join('|').toStdString();
    const QString text = QString::fromLatin1(kvtest::ReadFile(path));
    // No programming-software line; item 0 names "QEL-" and the version 0307.
    EXPECT_FALSE(text.contains(QStringLiteral("#Programming Software")));
    // The first record in pairs: item 00, counter 00, length 11 (hex, 17 bytes), then 51 45 4C 2D,
    // the characters "QEL-".
    EXPECT_TRUE(text.contains(QStringLiteral("---\r\n00001151454C2D"))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("30333037"))); // "0307"

    sink().Reset();
    DialogScript open({
        [&](QWidget* m) { return m && exttest::Highlight(m, path); },
        exttest::Do([&](QWidget* m) {
            exttest::TypeFileName(m, QStringLiteral("fleet.qps"));
            exttest::Confirm(m);
        }),
    });
    // Imports the file exported above. The flag must be off again and the version must be the one
    // found in the file.
    frame->mnuImportBexaFile->trigger();
    EXPECT_TRUE(open.Finished()) << shownTexts().join('|').toStdString();
    EXPECT_FALSE(g_QELImport);
    EXPECT_EQ(g_QELVersion, QStringLiteral("0307"));
    EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Opened File 'fleet.qps'")) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(frame->mnuFile->menuAction()->isEnabled());
}

// The QEL files of the program's own export of the data held, and the
// import command with a file's name typed into its dialog.
class QelImportRequests : public FileRequests {
protected:
    // The base fixture sets the data directory; the import dialog has a setting of its own, which
    // must point to the same folder for bare file names to be found.
    void SetUp() override
    {
        FileRequests::SetUp();
        app::AppSaveUserSetting(app::AppGetAppType(), QStringLiteral("ImportDirectory"), dir);
    }
    // The records of the export by item number, in the order written.
    QList<std::pair<int16_t, QString>> OwnExport()
    {
        const QString path = dir + QStringLiteral("/own.qps");
        g_QELExport = true;
        g_QELVersion = QStringLiteral("0307");
        MapDataToQelFile(path);
        g_QELExport = false;
        QList<std::pair<int16_t, QString>> items;
        const QStringList lines = QString::fromLatin1(kvtest::ReadFile(path)).split(QStringLiteral("\r\n"));
        // Starts with the line after "---". What remains at the end of the file after the last
        // line end is an empty string, which the length check below skips.
        for (const QString& line : lines.mid(lines.indexOf(QStringLiteral("---")) + 1)) {
            if (line.size() < 6)
                continue;
            const auto n = static_cast<int16_t>(line.left(2).toInt(nullptr, 16));
            // Digits 5 and 6 give the length in bytes, so twice as many digits are taken. A length
            // of 11 (hex) is 17 bytes, or 34 digits, and the checksum after them is left out.
            const QString data = line.mid(6, 2 * line.mid(4, 2).toInt(nullptr, 16));
            // Lines of one item follow each other, so their data are joined when the number equals
            // that of the entry before. Items that come back later in the file would make a second
            // entry.
            if (!items.isEmpty() && items.last().first == n)
                items.last().second += data;
            else
                items << std::pair{n, data};
        }
        // Keeps boxes from the export out of the counts of the test that called.
        sink().Reset();
        return items;
    }
    // Writes the items as a QEL file and, unless told otherwise, puts a small header in front. A
    // test that needs a file without a header passes false.
    QString File(const QString& name, const QList<std::pair<int16_t, QString>>& items, bool header = true)
    {
        const QString path = mavektest::WriteQelFile(dir + QLatin1Char('/') + name, items);
        // The file's content is read into the argument before the write begins, so it can be put
        // back into the same file behind the header.
        if (header)
            kvtest::WriteFile(path, "***\r\nRadio Model : 4720\r\n---\r\n" + kvtest::ReadFile(path));
        return path;
    }
    // Runs the import command with the name typed into its dialog and returns the boxes it showed.
    // It also checks that the import flag is off afterwards, for refused files as well as loaded
    // ones.
    QStringList ImportByHand(const QString& name)
    {
        sink().Reset();
        DialogScript open({
            exttest::Do([&](QWidget* m) {
                exttest::TypeFileName(m, name);
                exttest::Confirm(m);
            }),
        });
        frame->mnuImportBexaFile->trigger();
        EXPECT_TRUE(open.Finished()) << shownTexts().join('|').toStdString();
        EXPECT_FALSE(g_QELImport);
        return shownTexts();
    }
    // Reads the whole log. Tests that search for a text remove the file beforehand, so an entry of
    // an earlier load cannot satisfy them.
    static QString ProgramLog() { return QString::fromUtf8(kvtest::ReadFile(app::AppLogPath())); }
};

// The radio messages of a file (item 30) are not set: the program keeps its
// own, and the import names those of the file that differ, in the window's
// warning and in the automation's log.
TEST_F(QelImportRequests, TheRadioMessagesOfTheFileThatDifferAreNamed)
{
    const QList<std::pair<int16_t, QString>> own = OwnExport();
    // Looks for the entry of item 30; -1 stays when the export holds none, and the assertion after
    // the loop catches that before the index is used.
    qsizetype at = -1;
    for (qsizetype i = 0; i < own.size(); ++i)
        if (own[i].first == 30)
            at = i;
    ASSERT_GE(at, 0);
    const QString messages = own[at].second;
    // The item begins with two bytes ahead of the texts, so the split below starts at digit 4.
    ASSERT_EQ(messages.left(4), QStringLiteral("00FE"));
    // The first and the third message become "HI" and "THERE".
    QStringList texts; // each with its end byte FE
    // Goes through the digits byte by byte. A new text begins at the start and whenever the last
    // one ended with FE, so each entry keeps its end byte and joining them gives the item back.
    for (qsizetype p = 4; p + 1 < messages.size(); p += 2) {
        if (texts.isEmpty() || texts.last().endsWith(QStringLiteral("FE")))
            texts << QString();
        texts.last() += messages.mid(p, 2);
    }
    ASSERT_GE(texts.size(), 3);
    // The test needs two messages that really change. If the program's own were already "HI" or
    // "THERE", the file would not differ and no warning would be due.
    ASSERT_NE(texts[0], QStringLiteral("4849FE"));
    ASSERT_NE(texts[2], QStringLiteral("5448455245FE"));
    QList<std::pair<int16_t, QString>> changed = own;
    // 4849 is "HI" and 5448455245 is "THERE", each closed by FE. The second message and those
    // after the third are put back unchanged, so they must not appear in the warning.
    changed[at].second = QStringLiteral("00FE") + QStringLiteral("4849FE") + texts[1] + QStringLiteral("5448455245FE") +
                         QStringList(texts.mid(3)).join(QString());
    // Messages are numbered from 1 in the list, and each entry ends with "**".
    const QString warning = app::QelUnsupportedWarning(QStringLiteral("Radio Message 1: HI**Radio Message 3: THERE**"));
    const struct {
        const char* name;
        QList<std::pair<int16_t, QString>> items;
        QString warning;
    } cases[] = {
        {"the program's own messages", own, QString()},
        {"messages of the file's own", changed, warning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = File(QStringLiteral("messages.qps"), c.items);
        const QStringList shown = ImportByHand(QStringLiteral("messages.qps"));
        EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Opened File 'messages.qps'"))
            << shown.join('|').toStdString();
        EXPECT_EQ(shown, c.warning.isEmpty() ? QStringList() : QStringList{c.warning});

        // The log is removed so that what is read below was written by this load alone.
        QFile::remove(app::AppLogPath());
        sink().Reset();
        MavekTestAutomation automation;
        // Items that cannot be set do not make the load fail: it returns 0 and the code stays
        // "None". The warning is found in the log only.
        EXPECT_EQ(automation.LoadFile(path), 0) << automation.ErrorCode().toStdString();
        EXPECT_EQ(automation.ErrorCode(), QStringLiteral("None"));
        const QString logged = ProgramLog();
        if (c.warning.isEmpty()) {
            EXPECT_FALSE(logged.contains(QStringLiteral("MavekTestAutomation"))) << logged.toStdString();
            continue;
        }
        EXPECT_TRUE(logged.contains(QStringLiteral("\tMavekTestAutomation: ") + path + QStringLiteral("\r\n")))
            << logged.toStdString();
        // The warning has several lines and the log writes each after a tab, so they are searched
        // one at a time.
        for (const QString& line : c.warning.split(QStringLiteral("\r\n"))) {
            EXPECT_TRUE(logged.contains(QLatin1Char('\t') + line + QStringLiteral("\r\n")))
                << line.toStdString() << "\n" << logged.toStdString();
        }
    }
}

// A file whose identity item is missing, names a radio model the program
// does not know or a later QEL version is refused with the same message by
// the import command and the automation's load, the data as they were.
TEST_F(QelImportRequests, AFileWhoseIdentityIsRefusedIsRefusedAlikeByWindowAndAutomation)
{
    // The starting point of the three cases, each of which changes only item 0.
    const QList<std::pair<int16_t, QString>> own = OwnExport();
    ASSERT_FALSE(own.isEmpty());
    ASSERT_EQ(own[0].first, 0);
    // "QEL-", the model digits from byte 4 and the version in bytes 9-12.
    ASSERT_EQ(own[0].second.left(8), QStringLiteral("51454C2D"));
    ASSERT_EQ(own[0].second.mid(18, 8), QStringLiteral("30333037"));
    // Returns a copy of the items with some digits of item 0 replaced by as many others, so the
    // length of the item is kept. Replacing digit 12 changes byte 6, the third digit of the model,
    // to "7"; 30333038 at digit 18 makes the version "0308".
    const auto withProduct = [&](qsizetype at, const QString& hex) {
        QList<std::pair<int16_t, QString>> items = own;
        items[0].second.replace(at, hex.size(), hex);
        return items;
    };
    const struct {
        const char* name;
        QList<std::pair<int16_t, QString>> items;
        QString refusal;
    } cases[] = {
        {"without item 0", own.mid(1), QStringLiteral("Data file corrupted, Item 0 not found.")},
        {"a model of no radio of the program", withProduct(12, QStringLiteral("37")),
         QStringLiteral("Importing an unsupported QEL radio model.  This application only supports QEL 3906 and 3908 "
                        "data.")},
        {"a later QEL version", withProduct(18, QStringLiteral("30333038")),
         QStringLiteral("The main database is not supported by your application.\r\nContact your authorised Dolv "
                        "dealer for an update.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = File(QStringLiteral("refused.qps"), c.items);
        // Mark and last action are set anew for each case, so a refusal that changed the data in
        // one case cannot hide in the next.
        SetStaticData(QStringLiteral("txtComments"), QStringLiteral("marked"));
        g_LastAction = QStringLiteral("Last Action: before");
        EXPECT_EQ(ImportByHand(QStringLiteral("refused.qps")), QStringList{c.refusal});
        EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: before"));
        EXPECT_EQ(GetStaticData(QStringLiteral("txtComments")), QStringLiteral("marked"));

        g_AutomationRun = true; // the boxes answered without a window
        // The guard clears the flag at the end of each round, also when a fatal check leaves the
        // test. The window's import of the next round needs it off.
        const auto windowRun = qScopeGuard([] { g_AutomationRun = false; });
        MavekTestAutomation automation;
        // A refused file gives 1, and the code holds the very text that the window showed.
        EXPECT_EQ(automation.LoadFile(path), 1);
        EXPECT_EQ(automation.ErrorCode(), c.refusal);
        EXPECT_FALSE(g_QELImport);
        EXPECT_EQ(GetStaticData(QStringLiteral("txtComments")), QStringLiteral("marked"));
    }
}

// Items that no layout of the program reads are named in the warning of
// what the import could not set, in the window and in the automation's log;
// the reserved item 11 only when it holds more than the zeros the export
// writes, and the summary item 43 (which sets nothing) never.
TEST_F(QelImportRequests, TheItemsNoLayoutReadsAreNamed)
{
    // The export holds items 11 and 43, so those cases replace an entry. The other items of the
    // table that are missing from it are added.
    const QList<std::pair<int16_t, QString>> own = OwnExport();
    const auto holds = [&](int16_t n) {
        return std::any_of(own.begin(), own.end(), [n](const auto& item) { return item.first == n; });
    };
    ASSERT_TRUE(holds(11));
    ASSERT_TRUE(holds(43));
    // Builds the list of a case: an item of the export is replaced in its place when the case
    // names it, and items the export lacks are appended in the order given. The expected warning
    // lists them in that order.
    const auto with = [&](std::initializer_list<std::pair<int16_t, QString>> changed) {
        QList<std::pair<int16_t, QString>> items;
        for (const auto& item : own) {
            const auto replaced = std::find_if(changed.begin(), changed.end(),
                                               [&](const auto& c) { return c.first == item.first; });
            items << (replaced == changed.end() ? item : *replaced);
        }
        for (const auto& c : changed)
            if (!holds(c.first))
                items << c;
        return items;
    };
    const struct {
        const char* name;
        QList<std::pair<int16_t, QString>> items;
        // Item 45 is named although its byte is 00: the exception for zeros holds for item 11
        // alone.
        QString lost; // the warning's list; empty: no warning
    } cases[] = {
        {"the program's own export", own, QString()},
        {"item 11 as the export writes it, item 43 changed",
         with({{11, QStringLiteral("00000000")}, {43, QStringLiteral("FF").repeated(20)}}), QString()},
        {"item 11 holding a value", with({{11, QStringLiteral("00000100")}}), QStringLiteral("QEL Item 11**")},
        {"items 41 and 44 to 48",
         with({{41, QStringLiteral("01")},
               {44, QStringLiteral("02")},
               {45, QStringLiteral("00")},
               {46, QStringLiteral("0304")},
               {47, QStringLiteral("05")},
               {48, QStringLiteral("06")}}),
         QStringLiteral("QEL Item 41**QEL Item 44**QEL Item 45**QEL Item 46**QEL Item 47**QEL Item 48**")},
        {"items of no layout at all",
         with({{2, QStringLiteral("01")}, {17, QStringLiteral("02")}, {36, QStringLiteral("0304")},
               {55, QStringLiteral("05")}}),
         QStringLiteral("QEL Item 2**QEL Item 17**QEL Item 36**QEL Item 55**")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = File(QStringLiteral("items.qps"), c.items);
        // The table holds only the list of items; the sentence around it comes from the program's
        // own function, which is thus not tested here.
        const QString warning = c.lost.isEmpty() ? QString() : app::QelUnsupportedWarning(c.lost);
        const QStringList shown = ImportByHand(QStringLiteral("items.qps"));
        EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Opened File 'items.qps'")) << shown.join('|').toStdString();
        EXPECT_EQ(shown, warning.isEmpty() ? QStringList() : QStringList{warning});

        QFile::remove(app::AppLogPath());
        sink().Reset();
        MavekTestAutomation automation;
        EXPECT_EQ(automation.LoadFile(path), 0) << automation.ErrorCode().toStdString();
        const QString logged = ProgramLog();
        if (warning.isEmpty()) {
            EXPECT_FALSE(logged.contains(QStringLiteral("MavekTestAutomation"))) << logged.toStdString();
            continue;
        }
        EXPECT_TRUE(logged.contains(QStringLiteral("\tMavekTestAutomation: ") + path + QStringLiteral("\r\n")))
            << logged.toStdString();
        for (const QString& line : warning.split(QStringLiteral("\r\n"))) {
            EXPECT_TRUE(logged.contains(QLatin1Char('\t') + line + QStringLiteral("\r\n")))
                << line.toStdString() << "\n" << logged.toStdString();
        }
    }
}

// A file cut at a line end between its items takes File > New's values for
// the items it lacks: the window's import and the automation's load name
// each item whose values the import would have read (the settings of one
// record, the channels, the menus, the band), as the open of a data file
// does; a file cut after its last such item loads without a word.
TEST_F(QelImportRequests, AFileCutBetweenItemsNamesTheItemsThatTookTheirDefaults)
{
    const QList<std::pair<int16_t, QString>> own = OwnExport();
    // The items whose values the import reads. Items of the export outside this set may be missing
    // without a word, so a new item read by the import has to be added here.
    const std::set<int16_t> read = {5, 6, 7, 8, 9, 12, 13, 14, 15, 20, 21, 31, 32, 33, 34, 42};
    std::set<int16_t> exported;
    for (const auto& item : own)
        exported.insert(item.first);
    // The comparison of the ranges needs both in ascending order, which the sets provide. It makes
    // sure that the complete file gives no warning.
    ASSERT_TRUE(std::includes(exported.begin(), exported.end(), read.begin(), read.end()));
    // Starts with one item, so the identity is present in each file, and ends with the complete
    // export.
    for (qsizetype kept = 1; kept <= own.size(); ++kept) {
        // Starts with all items read and takes away those the file holds. If 34 and 42 remain, the
        // expected text names "the items 34, 42"; the set yields them in ascending order, as the
        // message does.
        std::set<int16_t> lacking = read;
        for (qsizetype i = 0; i < kept; ++i)
            lacking.erase(own[i].first);
        QStringList numbers;
        for (const int16_t n : lacking)
            numbers << QString::number(n);
        const QString warning =
            lacking.empty() ? QString()
                            : QStringLiteral("The file does not hold the items %1: they have their default values.")
                                  .arg(numbers.join(QStringLiteral(", ")));
        SCOPED_TRACE(QStringLiteral("items up to %1").arg(own[kept - 1].first).toStdString());
        const QString path = File(QStringLiteral("cut.qps"), own.mid(0, kept));
        const QStringList shown = ImportByHand(QStringLiteral("cut.qps"));
        EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Opened File 'cut.qps'")) << shown.join('|').toStdString();
        EXPECT_EQ(shown, warning.isEmpty() ? QStringList() : QStringList{warning});

        sink().Reset();
        g_AutomationRun = true; // the boxes answered without a window
        const auto windowRun = qScopeGuard([] { g_AutomationRun = false; });
        MavekTestAutomation automation;
        EXPECT_EQ(automation.LoadFile(path), 0) << automation.ErrorCode().toStdString();
        // Unlike the items no layout reads, missing items are told through the code, although the
        // load succeeded and returned 0.
        EXPECT_EQ(automation.ErrorCode(), warning.isEmpty() ? QStringLiteral("None") : warning);
    }
}

// A configuration holds a channel: a QEL file whose channel item holds no
// channel the import keeps (its one channel of ident 0) imports with File >
// New's channel, as a file without the channel item does; the window's
// import and the automation's load name the channel item in the warning,
// the channel left out is in the read's log, and the configuration saves
// and reads back to the same file.
TEST_F(QelImportRequests, AFileWhoseChannelsTheImportLeavesOutImportsWithFileNewsChannel)
{
    const QList<std::pair<int16_t, QString>> own = OwnExport();
    // Item 21 holds the channels. Its position is the same in the copies made below, so it is used
    // as an index there.
    const auto channelItem = std::find_if(own.begin(), own.end(), [](const auto& item) { return item.first == 21; });
    ASSERT_NE(channelItem, own.end());
    // Fixes the starting point: one channel, ident 1. The same text is expected after each import,
    // now coming from the defaults.
    ASSERT_EQ(ChannelsHeld(), QStringList{QStringLiteral("1 CHAN1")});
    ASSERT_EQ(channelItem->second.left(2), QStringLiteral("01"));
    QList<std::pair<int16_t, QString>> identZero = own;
    // The first byte of the item is the ident of its only channel. Setting it to 00 leaves the
    // rest of the record in order, so the ident is the one thing wrong with it.
    identZero[channelItem - own.begin()].second.replace(0, 2, QStringLiteral("00"));
    QList<std::pair<int16_t, QString>> without = own;
    without.removeAt(channelItem - own.begin());
    // The log's wording for the channel that is not taken over. It must appear when the file held
    // such a channel and must be absent when the whole item was missing, though the warning is the
    // same.
    const QString leftOut =
        QStringLiteral("The field: Channel ID has invalid data: 0 It was set to: (channel not imported)");
    const struct {
        const char* name;
        QList<std::pair<int16_t, QString>> items;
        bool logged; // the channel left out is in the read's log
    } cases[] = {
        {"the channel item's one channel of ident 0", identZero, true},
        {"without the channel item", without, false},
    };
    const QString warning = QStringLiteral("The file does not hold the items 21: they have their default values.");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = File(QStringLiteral("channels.qps"), c.items);
        const QStringList shown = ImportByHand(QStringLiteral("channels.qps"));
        EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Opened File 'channels.qps'"))
            << shown.join('|').toStdString();
        EXPECT_EQ(shown, QStringList{warning});
        EXPECT_EQ(ChannelsHeld(), QStringList{QStringLiteral("1 CHAN1")});
        // Checked after the window's import and before the automation reads the file again.
        EXPECT_EQ(g_ErrorLog.contains(leftOut), c.logged) << g_ErrorLog.toStdString();

        sink().Reset();
        g_AutomationRun = true; // the boxes answered without a window
        const auto windowRun = qScopeGuard([] { g_AutomationRun = false; });
        MavekTestAutomation automation;
        EXPECT_EQ(automation.LoadFile(path), 0) << automation.ErrorCode().toStdString();
        EXPECT_EQ(automation.ErrorCode(), warning);
        EXPECT_EQ(ChannelsHeld(), QStringList{QStringLiteral("1 CHAN1")});
        // Saved, loaded and saved once more: equal records in both files show that nothing was
        // lost or added on the way. The load between them must report "None", since the saved file
        // is complete.
        const QString saved = dir + QStringLiteral("/imported.v47p");
        ASSERT_EQ(automation.SaveFile(saved), 0) << automation.ErrorCode().toStdString();
        ASSERT_EQ(automation.LoadFile(saved), 0) << automation.ErrorCode().toStdString();
        EXPECT_EQ(automation.ErrorCode(), QStringLiteral("None"));
        EXPECT_EQ(ChannelsHeld(), QStringList{QStringLiteral("1 CHAN1")});
        const QString again = dir + QStringLiteral("/again.v47p");
        ASSERT_EQ(automation.SaveFile(again), 0) << automation.ErrorCode().toStdString();
        EXPECT_EQ(RecordsOf(again), RecordsOf(saved));
    }
}

// A save writes the selcall systems only while selcall is on: a file that
// holds systems with selcall off (the QEL file's and the program's own)
// opens without them, each named in the read's log, by the window and by
// the automation alike; the configuration saves without them, counts none
// in the dynamic-memory table and reads back to the same file.
TEST_F(QelImportRequests, SelcallSystemsOfAFileWhoseSelcallIsOffAreNotKept)
{
    // Selcall is switched on in the stored setting and in the global alike, because the export and
    // the save below must write the system added next.
    SetStaticData(QStringLiteral("chkSelcallEnabled"), QStringLiteral("1"));
    g_SelcallEnabled = true;
    g_rsSelcall->AddNew();
    // A row for system 3, as field names with values. The ident 3 is what the log text and the
    // ident array are checked for later.
    const QVariantMap system = mavektest::SelcallRows::System(3);
    for (auto it = system.begin(); it != system.end(); ++it)
        g_rsSelcall->SetField(it.key(), it.value());
    g_rsSelcall->Update();
    // The row was added directly through the recordset, so the ident arrays are built again to
    // include it.
    InitAllIdentArrays();
    // Selcall off in the first byte of item 6 (bit 0), in either file.
    const auto selcallOff = [](const QString& hex) {
        // Clears bit 0 and leaves the other seven as they are: 8F becomes 8E. The value is padded
        // to two digits, so the rest of the item does not move.
        return QStringLiteral("%1").arg(hex.left(2).toInt(nullptr, 16) & ~1, 2, 16, QLatin1Char('0')).toUpper() +
               hex.mid(2);
    };
    // Exported while selcall is still on, so the file holds the system. The switch is then turned
    // off in the list of items only.
    QList<std::pair<int16_t, QString>> qelItems = OwnExport();
    bool held26 = false;
    for (auto& [number, hex] : qelItems) {
        held26 = held26 || number == 26;
        if (number == 6) {
            // The bit must be on in the export. Otherwise clearing it would change nothing and the
            // file would not show the case meant here.
            ASSERT_EQ(hex.left(2).toInt(nullptr, 16) & 1, 1);
            hex = selcallOff(hex);
        }
    }
    ASSERT_TRUE(held26);
    const QString qel = File(QStringLiteral("selcall-off.qps"), qelItems);
    const QString own = dir + QStringLiteral("/selcall-off.v47p");
    g_ErrorLogged = false;
    MapDataToFile(own);
    ASSERT_FALSE(g_ErrorLogged) << g_LastError.toStdString();
    {
        QStringList lines = QString::fromLatin1(kvtest::ReadFile(own)).split(QStringLiteral("\r\n"));
        // 1A is item 26 in hex. The program's own file has to hold the system as well before its
        // switch is cleared.
        ASSERT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("1A"); }));
        for (QString& line : lines)
            if (line.startsWith(QStringLiteral("0600"))) {
                // The prefix of six digits stays, the data are changed, and the last two digits
                // are dropped. The length is the line's size less 6 for the prefix and 2 for the
                // checksum, hence size - 8; the checksum is then made anew.
                const QString withoutChecksum = line.left(6) + selcallOff(line.mid(6, line.size() - 8));
                line = withoutChecksum + GenerateCheckSum(withoutChecksum);
            }
        kvtest::WriteFile(own, lines.join(QStringLiteral("\r\n")).toLatin1());
    }
    // The record lines of the selcall systems (26) and the selcall features
    // (27); the selcall systems counted in bytes 11-12 of the dynamic-memory
    // table (68).
    const auto selcallLines = [](const QString& file) {
        // Collects both kinds of lines: with selcall off, neither the systems nor the features may
        // be in the saved file.
        QStringList found;
        for (const QString& line : RecordsOf(file).split(QStringLiteral("\r\n")))
            if (line.startsWith(QStringLiteral("1A")) || line.startsWith(QStringLiteral("1B")))
                found << line;
        return found;
    };
    const auto systemsCounted = [](const QString& file) {
        // The first line of item 68 (44 in hex). Byte 11 of its data begins at digit 6 + 2 * 11 =
        // 28, and four digits are the two bytes of the count. An empty result means the table is
        // missing and fails the comparison with "0000".
        for (const QString& line : RecordsOf(file).split(QStringLiteral("\r\n")))
            if (line.startsWith(QStringLiteral("44")))
                return line.mid(6 + 2 * 11, 4);
        return QString();
    };
    // The text in the read's log names the system by its ident and gives the reason, so the loss
    // can be traced although no box appears.
    const QString leftOut = QStringLiteral(
        "The field: Selcall System 3 has invalid data: Selcall not enabled It was set to: (selcall system not imported)");
    const struct {
        const char* name;
        QString path;
        // The command that opens the file in the window: the import for the QEL file, File > Open
        // for the program's own.
        QAction* command;
    } cases[] = {
        {"a QEL file", qel, frame->mnuImportBexaFile},
        {"the program's own file", own, frame->mnuOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink().Reset();
        DialogScript script({exttest::Do([&](QWidget* m) {
            exttest::TypeFileName(m, QFileInfo(c.path).fileName());
            exttest::Confirm(m);
        })});
        c.command->trigger();
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Opened File '%1'").arg(QFileInfo(c.path).fileName()))
            << shownTexts().join('|').toStdString();
        EXPECT_EQ(shownTexts(), QStringList()) << shownTexts().join('|').toStdString();
        EXPECT_EQ(GetStaticData(QStringLiteral("chkSelcallEnabled")), QStringLiteral("0"));
        EXPECT_TRUE(mavektest::SelcallRows::Systems().isEmpty());
        EXPECT_TRUE(g_ErrorLog.contains(leftOut)) << g_ErrorLog.toStdString();
        // The ident must be free again, or a new system could not take the number 3.
        EXPECT_FALSE(g_SelcallIdents[3]);

        sink().Reset();
        g_AutomationRun = true; // the boxes answered without a window
        const auto windowRun = qScopeGuard([] { g_AutomationRun = false; });
        MavekTestAutomation automation;
        EXPECT_EQ(automation.LoadFile(c.path), 0) << automation.ErrorCode().toStdString();
        EXPECT_EQ(automation.ErrorCode(), QStringLiteral("None"));
        EXPECT_TRUE(mavektest::SelcallRows::Systems().isEmpty());
        const QString saved = dir + QStringLiteral("/saved.v47p");
        ASSERT_EQ(automation.SaveFile(saved), 0) << automation.ErrorCode().toStdString();
        EXPECT_EQ(selcallLines(saved), QStringList());
        EXPECT_EQ(systemsCounted(saved), QStringLiteral("0000"));
        // The saved file opens without a warning and is then saved again, so the missing systems
        // do not count as missing items.
        ASSERT_EQ(automation.LoadFile(saved), 0) << automation.ErrorCode().toStdString();
        EXPECT_EQ(automation.ErrorCode(), QStringLiteral("None"));
        const QString again = dir + QStringLiteral("/again.v47p");
        ASSERT_EQ(automation.SaveFile(again), 0) << automation.ErrorCode().toStdString();
        EXPECT_EQ(RecordsOf(again), RecordsOf(saved));
    }
}

// A file without a header whose lines are all record lines is read from
// its first line by the window as by the automation.
TEST_F(QelImportRequests, AHeaderlessFileOfRecordsImportsInTheWindowAsInTheAutomation)
{
    // The file is exported with 120 and the setting put to 60 afterwards. Reading 120 later proves
    // that the value came from the file.
    SetStaticData(QStringLiteral("txtTransmitTimerDuration"), QStringLiteral("120"));
    const QString path = File(QStringLiteral("headerless.qps"), OwnExport(), false);
    // The file must really have no header, or the test would repeat the ordinary import.
    ASSERT_FALSE(kvtest::ReadFile(path).startsWith("***"));
    SetStaticData(QStringLiteral("txtTransmitTimerDuration"), QStringLiteral("60"));
    EXPECT_TRUE(ImportByHand(QStringLiteral("headerless.qps")).isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Opened File 'headerless.qps'"));
    EXPECT_EQ(GetStaticData(QStringLiteral("txtTransmitTimerDuration")), QStringLiteral("120"));

    // Set back to 60, so the automation's load cannot pass on the value that the window's import
    // left behind.
    SetStaticData(QStringLiteral("txtTransmitTimerDuration"), QStringLiteral("60"));
    MavekTestAutomation automation;
    EXPECT_EQ(automation.LoadFile(path), 0) << automation.ErrorCode().toStdString();
    EXPECT_EQ(GetStaticData(QStringLiteral("txtTransmitTimerDuration")), QStringLiteral("120"));
}

TEST_F(FileRequests, PrintShowsThePrintDialogOnceWithAPrinterAndAValidPage)
{
    // Counts the print dialogs shown, which tells one dialog from two and from none.
    const auto dialogs = [] { return kvtest::ShownWindows<frmPrint>(); };
    // No printer installed: the dialog all the same.
    ASSERT_NO_FATAL_FAILURE(kvtest::ExpectThePrintDialogWithoutAPrinter(frame->mnuPrint, LoadedPrintDialog));
    sink().Reset();
    // With an output file set, printing has a destination, so the steps below do not depend on a
    // printer of the machine.
    app::Printer().SetOutputFileName(dir + QStringLiteral("/report.pdf"));
    // An invalid page keeps the dialog closed.
    frmMain* tree = LoadedMainForm();
    ASSERT_NE(tree, nullptr);
    const int node = tree->NodeIndexOfKey(QStringLiteral("TxSetup"));
    ASSERT_GT(node, 0);
    // Selecting the node does not stand for a click, so the click handler is called as well to
    // open the page.
    tree->SelectNode(node);
    tree->TreeView1_NodeClick(node);
    ASSERT_EQ(g_CurrentPage, 4);
    app::PageForm* page = ExistingPageWindow(4);
    ASSERT_NE(page, nullptr);
    auto* timer = page->findChild<QLineEdit*>(QStringLiteral("txtTransmitTimerDuration"));
    ASSERT_NE(timer, nullptr);
    // 251 is refused by the page and 60 is accepted. The value is typed as a user would, so the
    // page's own check runs when Print tries to leave the field.
    kvtest::PageDriver::ClickAndTypeOver(timer, QStringLiteral("251"));
    frame->mnuPrint->trigger();
    EXPECT_EQ(dialogs(), 0);
    EXPECT_EQ(shownTexts().size(), 1); // the page's own message
    sink().Reset();
    kvtest::PageDriver::ClickAndTypeOver(timer, QStringLiteral("60"));
    ASSERT_TRUE(frame->mnuPrint->isEnabled());
    ASSERT_TRUE(frame->ToolbarButton(QStringLiteral("Print"))->isEnabled());
    frame->mnuPrint->trigger();
    // Asked for twice, by the menu and by the toolbar: the dialog that is already open must be
    // used and no second one made.
    frame->ToolbarButton(QStringLiteral("Print"))->trigger();
    EXPECT_EQ(dialogs(), 1);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    ASSERT_NE(LoadedPrintDialog(), nullptr);
    LoadedPrintDialog()->cmdClose->click();
    // The closed dialog is deleted later through a posted event. Sending it here makes the
    // deletion take place before the next lines look for the dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs(), 0);
    EXPECT_EQ(LoadedPrintDialog(), nullptr);
    // The printer object is shared by the program, so the output file set above is taken back.
    app::Printer().Reset();
}

// The printer settings' dialog, also without a printer installed (its
// destination then the PDF file); what it confirms (a PDF file on Letter,
// landscape) takes every report that follows.
TEST_F(FileRequests, PrinterSettingsChoiceTakesEveryReport)
{
    const QString pdf = dir + QStringLiteral("/chosen.pdf");
    // The handler is prepared before the command, which blocks until the dialog is closed. It sets
    // the printer directly and ends the dialog as accepted, without pressing its buttons.
    mavektest::WhenModal<QPrintDialog>([pdf](QPrintDialog* d) {
        EXPECT_TRUE(d->testOption(QAbstractPrintDialog::PrintToFile));
        d->printer()->setOutputFormat(QPrinter::PdfFormat);
        d->printer()->setOutputFileName(pdf);
        d->printer()->setPageSize(QPageSize(QPageSize::Letter));
        d->printer()->setPageOrientation(QPageLayout::Landscape);
        d->done(QDialog::Accepted);
    });
    frame->mnuPrintSettings->trigger();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    // The page size is read back with a separate tool, so the check looks at the finished file and
    // not at the program's settings.
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    ASSERT_FALSE(pdfinfo.isEmpty()) << "pdfinfo (poppler-utils) is not installed";
    // Two reports in a row: the choice must hold beyond the first one.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // Without the removal, the file of the first run would satisfy the check for existence in
        // the second.
        QFile::remove(pdf);
        frame->mnuPrint->trigger();
        ASSERT_NE(LoadedPrintDialog(), nullptr);
        LoadedPrintDialog()->cmdSelectAll->click();
        LoadedPrintDialog()->cmdInitiatePrint->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
        ASSERT_TRUE(QFile::exists(pdf));
        QProcess info;
        info.start(pdfinfo, {pdf});
        ASSERT_TRUE(info.waitForFinished(60000));
        // Letter is 8.5 by 11 inches, at 72 points to the inch 612 by 792. Landscape swaps the
        // two. The tool's column blanks are reduced to one before the text is searched.
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).simplified().contains(QStringLiteral("Page size: 792 x 612 pts")));
    }
}

// The printer chosen in the printer settings takes the reports that follow.
TEST_F(FileRequests, AReportAfterChoosingTheSecondPrinterGoesToIt)
{
    kvtest::PrintCapture print;
    // An output file would take precedence over the queues in this test, so none is set.
    app::Printer().SetOutputFileName({});
    kvtest::InstalledPrinters queues({QStringLiteral("Front Office"), QStringLiteral("Workshop")});
    // Prints everything once through the dialog. A fatal check in here leaves only the lambda; the
    // list of destinations at the end would then be too short and fail.
    const auto printReport = [this] {
        frame->mnuPrint->trigger();
        ASSERT_NE(LoadedPrintDialog(), nullptr);
        LoadedPrintDialog()->cmdSelectAll->click();
        LoadedPrintDialog()->cmdInitiatePrint->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Printed before any choice was made: the report goes to "Front Office", the first of the two
    // queues.
    printReport();
    app::PrinterObject::Choice second;
    // Only the printer is filled in; the other parts of the choice keep the values they start
    // with.
    second.printer = QStringLiteral("Workshop");
    app::Printer().KeepChoice(second); // what the printer dialog confirmed
    printReport();
    // A second report after the choice shows that it is not used up by the first.
    printReport();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(print.destinations, (QStringList{"Front Office", "Workshop", "Workshop"}));
}

// Without a printer the report is a PDF file whose name the job asks.
TEST_F(FileRequests, WithoutAPrinterTheReportIsAPdfWhoseNameIsAsked)
{
    // The case cannot be produced on a machine with printers, so the test is skipped there and not
    // counted as failed.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this system has printers";
    const QString pdf = dir + QStringLiteral("/asked.pdf");
    frame->mnuPrint->trigger();
    ASSERT_NE(LoadedPrintDialog(), nullptr);
    LoadedPrintDialog()->cmdSelectAll->click();
    {
        // Prepared before the button is pressed, as the question for the name opens inside that
        // click. The script's block ends before the report is checked.
        DialogScript script({exttest::Do([pdf](QWidget* m) {
            exttest::TypeFileName(m, pdf);
            exttest::Confirm(m);
        })});
        LoadedPrintDialog()->cmdInitiatePrint->click();
        EXPECT_TRUE(script.Finished());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    // Compares the text of the finished pages with the records printed, so a file that exists but
    // lacks lines would fail.
    kvtest::ExpectEveryRecordAndAFooterOnEveryPage(kvtest::PdfPages(pdf), kvtest::PrintedRecords());
}

// The default configuration's Specifications, Transmitter Setup, Channels
// and Channel Selection on A4: the closing rule of the last section goes to
// the next page with the section's last lines, never alone; every record
// reaches the paper in order.
TEST_F(FileRequests, NoPageOfTheReportHoldsOnlyAClosingRule)
{
    frame->mnuNew->trigger();
    kvtest::PrintCapture print;
    // The paper is A4.
    std::vector<std::unique_ptr<kvtest::RecordingSurface>> surfaces;
    app::SetReportSurfaceFactory([&surfaces] {
        surfaces.push_back(std::make_unique<kvtest::RecordingSurface>(kvtest::RecordingSurface::A4()));
        return std::unique_ptr<app::ReportSurface>(new kvtest::ForwardingSurface(*surfaces.back()));
    });
    sink().Reset();
    frame->mnuPrint->trigger();
    frmPrint* dialog = LoadedPrintDialog();
    ASSERT_NE(dialog, nullptr);
    // The sections are added one after the other through the dialog. Each name must match exactly
    // one entry, so a renamed section fails here with its name.
    for (const char* section : {"Specifications", "Transmitter Setup", "Channels", "Channel Selection"}) {
        const QList<QListWidgetItem*> found = dialog->lstPrintSections->findItems(section, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << section;
        dialog->lstPrintSections->setCurrentItem(found.first());
        dialog->cmdSelectOne->click();
    }
    dialog->cmdInitiatePrint->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shownTexts(), QStringList{});
    ASSERT_EQ(surfaces.size(), 1u);
    const kvtest::RecordingSurface& paper = *surfaces.front();
    // With a single page there would be no page break to examine, and the rule about the last
    // lines would hold by itself.
    ASSERT_GT(paper.page, 1) << paper.Texts(1).join('\n').toStdString();
    // The closing rule is a line of 71 asterisks; the comparison below needs the exact number.
    const QString stars(71, QLatin1Char('*'));
    QStringList printed;
    for (int page = 1; page <= paper.page; ++page) {
        SCOPED_TRACE(page);
        QStringList lines = paper.Texts(page);
        ASSERT_FALSE(lines.isEmpty());
        // The last text of a page is its number. Taking it off leaves only lines that come from
        // the report itself.
        EXPECT_EQ(lines.takeLast(), QStringLiteral("Page %1").arg(page));
        // What is left without blank lines and rules. It must not be empty, or the page would hold
        // nothing but a rule.
        QStringList body;
        for (const QString& line : lines)
            if (!line.trimmed().isEmpty() && line != stars)
                body << line;
        EXPECT_FALSE(body.isEmpty()) << lines.join('|').toStdString();
        printed += lines;
    }
    QStringList records;
    // The expected lines: marks for the start and end of a grid are instructions and are not
    // printed, and blank lines are skipped as long as no other line has come. Later blank lines
    // count.
    for (const QString& r : app::ReadPrintFile(app::PrintFilePath()))
        if (r != app::kGridStart && r != app::kGridStop && (!records.isEmpty() || !r.trimmed().isEmpty()))
            records << r;
    // Equal lists show that the page breaks neither lose, repeat nor reorder a line.
    EXPECT_EQ(printed, records);
    EXPECT_EQ(printed.last(), stars);
}

// A data file without its channels (the channel item left out, or the
// items up to 11 alone) opens with File > New's channel in the window and
// in the automation's load alike, the warning naming every item that takes
// File > New's value, the channel item among them; the configuration saves
// and the two loads give the same file.
TEST_F(FileRequests, AFileWithoutItsChannelsOpensWithFileNewsChannelByOpenAndByLoadFile)
{
    const QStringList records = DefaultRecords().split(QStringLiteral("\r\n"));
    // The names of the cases and the tests in them use hex item numbers, the warning uses decimal
    // ones: 0x15 is 21, and 0x11 is 17, so the second file holds the items up to 17 and the list
    // starts with 20.
    const struct {
        const char* name;
        std::function<bool(int item)> kept;
        const char* items;
    } cases[] = {
        {"without the channel item", [](int item) { return item != 0x15; }, "21"},
        {"items 00 to 11 alone", [](int item) { return item <= 0x11; }, "20, 21, 30, 31, 32, 33, 34, 64, 68"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList kept;
        // The first two digits of a line are its item in hex. All lines of an item share them, so
        // an item is kept or dropped as a whole.
        for (const QString& line : records)
            if (c.kept(line.left(2).toInt(nullptr, 16)))
                kept << line;
        const QString path = dataFile(QStringLiteral("partial.v47p"), QStringLiteral("partial"), kept.join("\r\n"));
        const QString warning =
            QStringLiteral("The file does not hold the items %1: they have their default values.").arg(c.items);

        // File > Open, the file picked in the dialog.
        sink().Reset();
        DialogScript script({exttest::Do([&](QWidget* m) {
            exttest::TypeFileName(m, QStringLiteral("partial.v47p"));
            exttest::Confirm(m);
        })});
        frame->mnuOpen->trigger();
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Opened File 'partial.v47p'"))
            << shownTexts().join('|').toStdString();
        EXPECT_EQ(shownTexts(), QStringList{warning});
        EXPECT_EQ(ChannelsHeld(), QStringList{QStringLiteral("1 CHAN1")});
        // Saved before the automation loads the file, since that load replaces the data held.
        const QString openSaved = dir + QStringLiteral("/opened.v47p");
        g_ErrorLogged = false;
        MapDataToFile(openSaved);
        ASSERT_FALSE(g_ErrorLogged) << g_LastError.toStdString();

        // The automation's load of the same file.
        SetStaticData(QStringLiteral("txtComments"), QStringLiteral("marked"));
        sink().Reset();
        g_AutomationRun = true; // the boxes answered without a window
        // Clears the flag when the round ends. The dialog of the next round would otherwise be
        // handled as in an automation run.
        const auto windowRun = qScopeGuard([] { g_AutomationRun = false; });
        MavekTestAutomation automation;
        EXPECT_EQ(automation.LoadFile(path), 0) << automation.ErrorCode().toStdString();
        EXPECT_EQ(automation.ErrorCode(), warning);
        EXPECT_EQ(ChannelsHeld(), QStringList{QStringLiteral("1 CHAN1")});
        const QString loadSaved = dir + QStringLiteral("/loaded.v47p");
        EXPECT_EQ(automation.SaveFile(loadSaved), 0) << automation.ErrorCode().toStdString();
        // The Date line and the rest of the header are left out; the records must be the same
        // whichever way the file was opened.
        EXPECT_EQ(RecordsOf(loadSaved), RecordsOf(openSaved));
    }
}

// A data file of few items (the identity, the channels, the band): the
// items it lacks take the default configuration's values and are named once
// in one warning; every page the tree shows opens and lets go without a box
// and without a field showing "X"; Print asks nothing and shows its dialog;
// the configuration saves whole, the default data's records, and reads back
// to itself without a word.
TEST_F(FileRequests, AFileOfFewItemsOpensWithTheDefaultsOfTheOthers)
{
    const QString shipped = QString::fromLatin1(kvtest::ReadFile(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p")));
    // Position just behind the dashes, so the part to the left is the whole header with its "---"
    // line and can be used as it is.
    const qsizetype headerEnd = shipped.indexOf(QStringLiteral("---")) + 3;
    QStringList kept;
    // Keeps three items by their hex numbers. A line can match one of them at most, so none is
    // added twice, and the order of the file stays.
    for (const QString& record : DefaultRecords().split(QStringLiteral("\r\n")))
        for (const char* item : {"00", "15", "40"}) // identity, channels, band
            if (record.startsWith(QLatin1String(item)))
                kept << record;
    const QString path = dir + QStringLiteral("/few.v47p");
    kvtest::WriteFile(path, (shipped.left(headerEnd) + QStringLiteral("\r\n") + kept.join(QStringLiteral("\r\n")) +
                             QStringLiteral("\r\n"))
                                .toLatin1());
    // Opens a file through the menu and checks the last action. It leaves the boxes in the sink
    // for the caller, who knows which ones to expect.
    const auto open = [&](const QString& file) {
        DialogScript script({exttest::Do([file](QWidget* m) {
            exttest::TypeFileName(m, file);
            exttest::Confirm(m);
        })});
        frame->mnuOpen->trigger();
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Opened File '") + QFileInfo(file).fileName() + "'");
    };
    open(path);
    EXPECT_EQ(shownTexts(), QStringList{"The file does not hold the items 1, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 16, "
                                        "17, 20, 30, 31, 32, 33, 34, 68: they have their default values."});
    runOpenDefaultForm();
    // The channel selector (item 34) is one of them: the report shows its
    // sixteen default positions.
    {
        // The recording lives in a block of its own, so it ends before the later part of the test
        // prints to a file.
        kvtest::PrintCapture print;
        sink().Reset();
        frame->mnuPrint->trigger();
        ASSERT_NE(LoadedPrintDialog(), nullptr);
        LoadedPrintDialog()->cmdSelectAll->click();
        LoadedPrintDialog()->cmdInitiatePrint->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(shownTexts(), QStringList{});
        QStringList lines;
        // Gathers the text of all pages, which are counted from 1. Column blanks are reduced to
        // one, so the heading can be found by its plain words.
        for (const auto& surface : print.surfaces)
            for (int page = 1; page <= surface->page; ++page)
                for (const QString& text : surface->Texts(page))
                    lines << text.simplified();
        const qsizetype header = lines.indexOf(QStringLiteral("Selector Position Channel Name"));
        ASSERT_GE(header, 0) << lines.join('\n').toStdString();
        QStringList positions;
        // Skips the blank lines under the heading; the bounds are checked first in case the report
        // ends there.
        qsizetype first = header + 1;
        while (first < lines.size() && lines[first].isEmpty())
            ++first;
        // Reads rows until a blank line or one that does not start with a digit. The first word of
        // a row is its position, so a row "1 CHAN1" adds "1".
        for (qsizetype i = first; i < lines.size() && !lines[i].isEmpty() && lines[i].front().isDigit(); ++i)
            positions << lines[i].section(QLatin1Char(' '), 0, 0);
        QStringList sixteen;
        for (int n = 1; n <= 16; ++n)
            sixteen << QString::number(n);
        EXPECT_EQ(positions, sixteen) << lines.mid(header, 20).join('\n').toStdString();
    }

    frmMain* tree = LoadedMainForm();
    ASSERT_NE(tree, nullptr);
    int pages = 0;
    // Nodes are counted from 1. Those without a page or with a page that is not registered are
    // passed over, as there is nothing to open.
    for (int i = 1; i <= tree->NodeCount(); ++i) {
        const app::PageInfo* info = PageByKey(tree->NodeKey(i));
        if (!info || !IsPageRegistered(info->page))
            continue;
        SCOPED_TRACE(info->window);
        sink().Reset();
        // Closes the page of the round before, so that a page which refuses to close is reported
        // here and not mistaken for a fault of the next one.
        CloseCurrentForm();
        ASSERT_TRUE(g_FormValid) << "the page before did not close";
        tree->SelectNode(i);
        tree->TreeView1_NodeClick(i);
        ASSERT_EQ(g_CurrentPage, info->page);
        ++pages;
        QWidget* page = ExistingPageWindow(info->page);
        ASSERT_NE(page, nullptr);
        for (const QLineEdit* edit : page->findChildren<QLineEdit*>())
            EXPECT_NE(edit->text(), QStringLiteral("X")) << edit->objectName().toStdString();
        for (const QComboBox* list : page->findChildren<QComboBox*>())
            EXPECT_NE(list->currentText(), QStringLiteral("X")) << list->objectName().toStdString();
        // Closing runs the page's checks on the values it shows. A default that the page itself
        // would refuse becomes visible here, as a box or as a form that is not valid.
        CloseCurrentForm();
        EXPECT_TRUE(g_FormValid);
        EXPECT_EQ(shownTexts(), QStringList{});
        // A page that refuses to close would stop all the following rounds. Reverting it lets the
        // loop go on and test the others.
        if (!g_FormValid)
            RevertAndCloseCurrentForm();
    }
    // Guards against a loop that skipped nearly everything and so passed without opening pages.
    EXPECT_GT(pages, 15);

    runOpenDefaultForm();
    sink().Reset();
    // Gives the report a destination, so that no printer is needed for the dialog to open.
    app::Printer().SetOutputFileName(dir + QStringLiteral("/report.pdf"));
    frame->mnuPrint->trigger();
    EXPECT_NE(LoadedPrintDialog(), nullptr);
    EXPECT_EQ(shownTexts(), QStringList{});
    if (LoadedPrintDialog())
        LoadedPrintDialog()->cmdClose->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app::Printer().Reset();

    // Takes the records in the same form as DefaultRecords(), without the dashes and outer line
    // ends, so the two can be compared.
    const auto records = [](const QString& file) {
        const QString text = QString::fromLatin1(kvtest::ReadFile(file));
        return text.mid(text.indexOf(QStringLiteral("---")) + 3).trimmed();
    };
    // Save writes over the opened file once the user agrees.
    const auto save = [&] {
        sink().Reset();
        // Queued after the reset and before the command, because the question is asked and
        // answered while the command runs.
        sink().Push(plat::Answer::Yes);
        frame->mnuSave->trigger();
        EXPECT_EQ(shownTexts(), QStringList{"File few.v47p already exists. Overwrite?"});
        return records(path);
    };
    // The file held three items before; after the save it holds all the default records. The items
    // filled in on opening are therefore written out.
    EXPECT_EQ(save(), DefaultRecords());
    sink().Reset();
    // Opened again, the file is complete and gives no warning. The second save must produce the
    // same records once more.
    open(path);
    EXPECT_EQ(shownTexts(), QStringList{});
    EXPECT_EQ(save(), DefaultRecords());
}

} // namespace

// A two-tone system of the file (Com-Net Ericsson/GE, standard tones A =
// 517.5 Hz and B = 532.5 Hz, C and D not in use) loads and saves: the tones
// keep their tenths, the decoder bands of the format's table are filled in
// ascending slots and the unused slots hold 16383.
TEST_F(FileRequests, ATwoToneSystemWithTenthsOfAHertzLoadsAndSavesItsTones)
{
    // Makes one record line: item, index and length in bytes as two hex digits each, the data, and
    // a checksum that brings the sum of all bytes to a multiple of 256. For item 24 (hex), index 1
    // and the data 0401020204000001 the prefix is 240108, the sum is 59 and the checksum is 197,
    // C5. The outer remainder turns 256 into 0 when the sum is already a multiple.
    const auto line = [](int item, int index, const QString& data) {
        QString text = QStringLiteral("%1%2%3")
                           .arg(item, 2, 16, QLatin1Char('0'))
                           .arg(index, 2, 16, QLatin1Char('0'))
                           .arg(data.size() / 2, 2, 16, QLatin1Char('0'))
                           .toUpper() +
                       data;
        int sum = 0;
        for (qsizetype i = 0; i < text.size(); i += 2)
            sum += text.mid(i, 2).toInt(nullptr, 16);
        return text + QStringLiteral("%1").arg((256 - sum % 256) % 256, 2, 16, QLatin1Char('0')).toUpper();
    };
    // Ident 1 with the format bit, tones 5175 and 5325 tenths, bands not
    // read, durations 100, 200, 50, 100, 100, 200 ms, individual calls.
    const QString read =
        QStringLiteral("81143714CD00000000") + QString(44, QLatin1Char('0')) + QStringLiteral("020401020204000001");
    const QString saved = QStringLiteral("81143714CD00000000") + QStringLiteral("ED1FED9A3FFF3FFF") +
                          QStringLiteral("ED99EE133FFF3FFF") + QStringLiteral("00010203") + QStringLiteral("044C") +
                          QStringLiteral("020401020204000001");
    // Both texts stand for 40 bytes. The check catches a miscounted digit before it shows up as a
    // difference that is hard to place.
    ASSERT_EQ(read.size(), 80);
    ASSERT_EQ(saved.size(), 80);
    QStringList records;
    // Any lines of item 24 (hex) in the defaults are dropped, and the new item goes in ahead of
    // item 40, which keeps the items in ascending order.
    for (const QString& record : DefaultRecords().split(QStringLiteral("\r\n"))) {
        if (record.startsWith(QLatin1String("24")))
            continue;
        // The first line takes 64 digits, 32 bytes, and the second the remaining 16 digits, 8
        // bytes. The indexes 0 and 1 mark them as parts of one item.
        if (record.startsWith(QLatin1String("40")))
            records << line(0x24, 0, read.left(64)) << line(0x24, 1, read.mid(64));
        records << record;
    }
    const QString path = dataFile(QStringLiteral("twotone.v47p"), QStringLiteral("two-tone"), records.join("\r\n"));
    g_AutomationRun = true; // the boxes answered without a window
    // Clears the flag even if one of the fatal checks below ends the test early.
    const auto windowRun = qScopeGuard([] { g_AutomationRun = false; });
    MavekTestAutomation automation;
    ASSERT_EQ(automation.LoadFile(path), 0) << automation.ErrorCode().toStdString();
    const QString savedPath = dir + QStringLiteral("/twotone-saved.v47p");
    ASSERT_EQ(automation.SaveFile(savedPath), 0) << automation.ErrorCode().toStdString();
    QString item;
    // Joins the data of the item's lines, without prefix and checksum. The comparison thus does
    // not depend on where the save splits the item.
    for (const QString& record : QString::fromLatin1(kvtest::ReadFile(savedPath)).split(QStringLiteral("\r\n")))
        if (record.startsWith(QLatin1String("24")))
            item += record.mid(6, 2 * record.mid(4, 2).toInt(nullptr, 16));
    EXPECT_EQ(item, saved);
}
