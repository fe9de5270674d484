// The open and save requests of calibration data files through the hooked
// dialogs: the header preview, the checks of the chosen file and name, the
// proposed name, the versions to save as, and what a request records.
#include "VeskoTestSupport.h"

#include "DialogDriver.h"
#include "Globals.h"
#include "common/Application.h"
#include "data/BandData.h"
#include "data/DataFunc.h"
#include "file/FileIO.h"
#include "file/FileMapping.h"
#include "extensions/DialogTemplates.h"
#include "func/CommonFunc.h"
#include "platform/HelpViewer.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <sys/stat.h>

#include <algorithm>

using namespace vesko;
using exttest::DialogScript;

namespace {

// Drives clsFileIO against real files in a fresh folder and checks its three outputs: the messages
// in the sink, the file on disk, and the program-wide globals that record a request. SetUp loads
// the database, the band data and a default data file, then gives those globals known values a
// test can compare with. Some tests call the header, naming and checking methods directly. Others
// run whole open and save requests, where a DialogScript or a pushed answer must be ready before
// the call, because the request itself waits for the dialog or the message box.
class FileRequests : public veskotest::VeskoTest {
protected:
    void SetUp() override
    {
        VeskoTest::SetUp();
        openDatabase();
        LoadBandData();
        // A fatal assertion, because the tests read or save the working data this file provides;
        // googletest skips the test body when SetUp fails fatally.
        ASSERT_TRUE(MapDataFromFile(QStringLiteral(VESKO_PROGRAM_DIR "/Default.v47c")))
            << shownTexts().join('|').toStdString();
        dir = kvtest::FreshDir(QStringLiteral("calfiles"));
        // The save tests type bare file names and expect the files under this folder, so it is
        // stored as the user's data directory before a request runs.
        app::AppSaveUserSetting(0, QStringLiteral("DataDirectory"), dir);
        g_CurrentFileName.clear();
        g_CurrentFilePath.clear();
        // A marker rather than real text: a test that still finds "before" here has shown that the
        // request recorded no action.
        g_LastAction = QStringLiteral("before");
        g_DataFileComments.clear();
        g_DataFileInfo.clear();
        // This number turns up in the proposed name KV4700-4660.v47c, and differs from the 1234
        // that saved() puts in its files, so the two sources can be told apart.
        g_RadioSerialNumber = QStringLiteral("4660");
        g_FactoryMode = false;
        // Comes last so that messages shown during the setup are not counted among those of the
        // test.
        sink().Reset();
    }

    // Writes the bytes exactly as given, for headers and damaged files the program's own writer
    // would not produce. A failed write marks the test failed but still returns the path.
    QString write(const QString& name, const QByteArray& text) const
    {
        const QString path = dir + QLatin1Char('/') + name;
        EXPECT_TRUE(kvtest::WriteFile(path, text));
        return path;
    }
    // A data file of the working data, saved by the program's writer.
    QString saved(const QString& name, const QString& comment = {}) const
    {
        const QString path = dir + QLatin1Char('/') + name;
        g_DataFileComments = comment;
        // Serial 1234 and version 0102 exist in the file's header text only, so a preview that
        // shows them must have read the file and not the globals.
        g_DataFileInfo = QStringLiteral("Radio Serial Number : 1234\r\nCal Database Version: 0102");
        EXPECT_TRUE(MapDataToFile(path));
        // Emptied again after the write, so that a comment or information text a test finds here
        // later comes from the request it made.
        g_DataFileComments.clear();
        g_DataFileInfo.clear();
        return path;
    }
    // Looks the control up in whichever modal dialog is active at the call, so it has to be called
    // while the dialog is open. A control that is no plain text box gives an empty string, which
    // lets a waiting step simply try again.
    static QString boxText(int id)
    {
        auto* box = qobject_cast<QPlainTextEdit*>(Extensions::GetDlgItem(QApplication::activeModalWidget(), id));
        return box ? box->toPlainText() : QString();
    }
    static QStringList versionList(QWidget* m)
    {
        QStringList versions;
        auto* list = qobject_cast<QComboBox*>(Extensions::GetDlgItem(m, Extensions::kVersionListControl));
        // The null test sits in the loop condition: a dialog without the version list yields an
        // empty list instead of a crash.
        for (int i = 0; list && i < list->count(); ++i)
            versions << list->itemText(i);
        return versions;
    }
    // The result of findChild is used directly, so the dialog passed in must hold an edit named
    // fileNameEdit.
    static QString proposedName(QWidget* m) { return m->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(); }
    QString storedFolder() const
    {
        return app::SettingText(app::AppGetUserSetting(0, QStringLiteral("DataDirectory"), QString()));
    }

    QString dir;
    // Texts received through the SetStatusText callback, in order; an empty entry means the status
    // line was cleared.
    QStringList statuses;
};

// One clsFileIO serves the whole table, so the order of the rows matters: the serial number is
// kept from one file to the next, while the version goes back to 0000 when a file has none.
TEST_F(FileRequests, HeaderPreviewReadsTheBlocksAndTheSerialNumber)
{
    clsFileIO io;
    struct Case {
        const char* name;
        QByteArray text;
        bool valid;
        const char* version;
        const char* serial; // after the preview (the object keeps the last one)
        const char* comments;
    };
    // In the first row 1234 is padded to 00001234, the first # line is kept as a comment, and
    // "#skipped" is dropped. In the second the upper-case serial line leaves 00001234 standing,
    // though the lower-case version line is read. In the third the serial line without a colon
    // sets 00000000, which the later rows then keep. The last row has both marks but nothing
    // between them, and counts as invalid.
    const Case cases[] = {
        {"plain", "***\r\n#Programming Software: v1\r\nsite north\r\n#skipped\r\n###\r\nRadio Serial Number: 1234\r\n"
                  "Cal Database Version: 0102\r\n---\r\n00...\r\n",
         true, "0102", "00001234", "#Programming Software: v1\r\nsite north\r\n"},
        {"no comment block", "***\r\nRADIO SERIAL NUMBER 77\r\ncal database version: 0101\r\n---\r\n", true, "0101", "00001234", ""},
        {"serial without a colon", "***\r\nRadio Serial Number\r\n---\r\n", true, "0000", "00000000", ""},
        {"no serial line keeps the last", "***\r\nDate : today\r\n---\r\n", true, "0000", "00000000", ""},
        {"no header", "00002000...\r\n", false, "0000", "00000000", ""},
        {"empty information block", "***\r\n---\r\n", false, "0000", "00000000", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString info, comments, version;
        // The same preview.v47c is overwritten for every row; write() runs first, as its result is
        // an argument of the call.
        EXPECT_EQ(io.ReadCommentsFromFile(info, comments, version, write("preview.v47c", c.text)), c.valid);
        EXPECT_EQ(version, QString(c.version));
        EXPECT_EQ(io.FileSerialNumber(), QString(c.serial));
        if (c.valid) {
            EXPECT_EQ(comments, QString(c.comments));
            EXPECT_TRUE(info.endsWith("\r\n"));
        } else {
            // For an invalid file the information text carries the notice the user sees, so
            // callers must go by the returned bool and not by whether the text is empty.
            EXPECT_EQ(info, QString("Not a Valid Radio Data File"));
        }
    }
    QString info, comments, version;
    EXPECT_FALSE(io.ReadCommentsFromFile(info, comments, version, dir + "/missing.v47c"));
}

TEST_F(FileRequests, InformationBlockOfTheWorkingData)
{
    clsFileIO io;
    g_AttachedRadioModel = 15;
    g_RadioSerialNumber = QStringLiteral("1234");
    g_HardwareVersion = QStringLiteral("0303");
    g_CalDatabaseVersion = QStringLiteral("0102");
    g_ProgDatabaseVersion = QStringLiteral("0101");
    struct Case {
        const char* firmware;
        const char* shown;
    };
    // The digits are shown in pairs: 0103050000 gives 01.03.05 with the last four digits left out,
    // and 0300 gives 03.00. The word "unknown" gives an empty field whatever its case or
    // surrounding blanks.
    for (const Case c : {Case{"0103050000", "01.03.05"}, Case{"0300", "03.00"}, Case{" unKnown ", ""}}) {
        SCOPED_TRACE(c.firmware);
        g_FirmwareVersion = QString(c.firmware);
        const QStringList lines = io.ConstructRadioInfo(nullptr).split("\r\n");
        // Exactly seven also proves there is no line break at the end, since split would then
        // return an eighth, empty string. It is an assertion because the lines are indexed below.
        ASSERT_EQ(lines.size(), 7);
        EXPECT_TRUE(lines[0].startsWith("Date        : "));
        EXPECT_EQ(lines[1], "Radio Model         : " + app::AppGetRadioModel(15));
        EXPECT_EQ(lines[2], "Radio Serial Number : 1234");
        EXPECT_EQ(lines[3], QString("Firmware Version    : ") + c.shown);
        EXPECT_EQ(lines[4], "Hardware Version    : 0303");
        EXPECT_EQ(lines[5], "Cal Database Version: 0102");
        EXPECT_EQ(lines[6], "Prog Database Version: 0101");
    }
    // Without a dialog the version stays; with one, customer mode saves 0104.
    EXPECT_EQ(g_CalDatabaseVersion, QString("0102"));
    // A bare widget without a version list is enough: with g_FactoryMode false from SetUp, 0104 is
    // set without any selection. Building the text thus changes g_CalDatabaseVersion as a side
    // effect.
    QWidget noList;
    io.ConstructRadioInfo(&noList);
    EXPECT_EQ(g_CalDatabaseVersion, QString("0104"));
}

TEST_F(FileRequests, NamesAndProposals)
{
    clsFileIO io;
    EXPECT_EQ(io.Filter(), QString("KV4700 Cal Files (*.v47c)|*.v47c|All Files (*.*)|*.*"));
    struct Proposal {
        const char* source;
        const char* saveName;
        const char* proposed;
    };
    // With no source and no save name the name is built from the serial number, 4660. A foreign
    // extension is kept and the right one added, cal.txt becoming cal.txt.v47c, while .V47C
    // already counts as right. A save name without a source proposes nothing.
    for (const Proposal& p : {Proposal{"", "", "KV4700-4660.v47c"}, Proposal{"/data/site.v47c", "site.v47c", "site.v47c"},
                              Proposal{"/data/cal.txt", "cal.txt", "cal.txt.v47c"}, Proposal{"/data/SITE.V47C", "", "SITE.V47C"},
                              Proposal{"/data/noext", "", "noext"}, Proposal{"", "given.v47c", ""}}) {
        SCOPED_TRACE(p.source);
        EXPECT_EQ(io.ProposedName(p.source, p.saveName), QString(p.proposed));
    }

    struct Name {
        QString path;
        const char* message; // nullptr: accepted
    };
    const Name names[] = {
        {dir + "/good.v47c", nullptr},
        {dir + "/what?.v47c", "The file name cannot contain the ? character"},
        {dir + "/a:b.v47c", "The file name cannot contain the : character"},
        {dir + "/a|b*.v47c", "The file name cannot contain the * character"}, // the first of the list found
        {dir + "/gone/x.v47c", nullptr},
    };
    for (const Name& n : names) {
        SCOPED_TRACE(n.path.toStdString());
        sink().Reset();
        const bool ok = io.FileNameOK(n.path);
        // The missing folder is handled apart because its message contains the test's own folder;
        // the nullptr in its row does not mean accepted here.
        if (n.path.contains("/gone/")) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(shownTexts(), QStringList{"The folder\r\n" + dir + "/gone/\r\ndoes not exist"});
            continue;
        }
        EXPECT_EQ(ok, n.message == nullptr);
        EXPECT_EQ(shownTexts(), n.message ? QStringList{n.message} : QStringList{});
        if (n.message) {
            EXPECT_EQ(sink().shown.back().title, QString("File Save error"));
        }
    }
}

TEST_F(FileRequests, CancelledOpenAfterAPreviewChangesNothing)
{
    const QString path = saved("old.v47c", "fleet 7");
    // Set to differ from the 0102 in the file, so a preview that leaked its version into the
    // working data would show up below.
    g_CalDatabaseVersion = QStringLiteral("0104");
    const QString before = GetStaticData(QStringLiteral("txtRadioModel"));
    clsFileIO io;
    QString info, comments;
    // The three steps run inside RequestReadFile, which does not return until the dialog closes:
    // highlight the file, wait for the preview to fill, then cancel.
    DialogScript script({
        [&](QWidget* m) { return m && exttest::Highlight(m, path); },
        exttest::WaitFor([&] {
            // Copied while the dialog is still open, because the text boxes cannot be reached
            // through the active modal widget after the cancel.
            info = boxText(Extensions::kInformationControl);
            comments = boxText(Extensions::kCommentControl);
            return io.ValidFile() && !info.isEmpty();
        }),
        exttest::Reject(),
    });
    io.RequestReadFile(nullptr, QString());
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(info.contains("Radio Serial Number : 1234"));
    EXPECT_TRUE(comments.contains("fleet 7"));
    // The preview keeps its version; the working data are untouched.
    EXPECT_EQ(io.PreviewedVersion(), QString("0102"));
    EXPECT_EQ(g_CalDatabaseVersion, QString("0104"));
    EXPECT_EQ(g_LastAction, QString("before"));
    EXPECT_TRUE(g_CurrentFileName.isEmpty());
    EXPECT_EQ(GetStaticData(QStringLiteral("txtRadioModel")), before);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

TEST_F(FileRequests, OpenByPathLoadsOnlyAFileThatLoads)
{
    const QString good = saved("site.v47c");
    clsFileIO io;
    io.SetStatusText([this](const QString& t) { statuses << t; });
    // A path given by the caller skips the dialog, which is why no script is set up here.
    io.RequestReadFile(nullptr, good);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(g_CurrentFileName, QString("site.v47c"));
    EXPECT_EQ(g_CurrentFilePath, good);
    EXPECT_EQ(g_LastAction, QString("Last Action: Opened File 'site.v47c'"));
    EXPECT_EQ(statuses, (QStringList{"Opening " + good + "...", ""}));
    EXPECT_EQ(storedFolder(), dir);

    // A header without "***", a folder, a file the reader refuses: each
    // reported, nothing recorded.
    g_LastAction = QStringLiteral("before");
    g_CurrentFileName.clear();
    g_CurrentFilePath.clear();
    g_RadioSerialNumber = QStringLiteral("4660");
    const QString bandBefore = g_BandCode;
    QByteArray damaged = kvtest::ReadFile(good);
    // Searching back from size - 3 passes over the CRLF that ends the text and finds the one
    // before the last line. With that CRLF at 950, ZZ lands on 958, six characters into the line.
    // The length stays the same, so only the two non-hex characters are wrong.
    damaged.replace(damaged.lastIndexOf("\r\n", damaged.size() - 3) + 8, 2, "ZZ");
    // A FIFO, a device and a file larger than any data file: refused with
    // what the path is and why.
    const QString fifo = dir + "/fifo.v47c";
    // An ordinary open for reading on a FIFO without a writer blocks, so the request has to refuse
    // it by its type; otherwise this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = dir + "/huge.v47c";
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Only the size counts: 20 MB is above the 16 MB limit, and no content has to be written
        // for it.
        ASSERT_TRUE(f.resize(20 * 1024 * 1024));
    }
    const QString notRegular = " is not a regular file (it is a device, FIFO or socket): no data file is read from it.";
    // Files without the calibration's records: cut inside the header, a
    // header up to "---" alone, a header without "---".
    const QByteArray text = kvtest::ReadFile(good);
    // The 5 is the length of "---" with its CRLF, so records is the offset of the first record
    // line. Taking records - 5 bytes therefore stops just before the mark, which is how noEnd
    // loses the mark and nothing else.
    const qsizetype records = text.indexOf("---\r\n") + 5;
    const QString cut = write("cut.v47c", text.left(text.indexOf("###")));
    const QString headerOnly = write("header.v47c", text.left(records));
    const QString noEnd = write("noend.v47c", text.left(records - 5) + text.mid(records));
    // The calibration item's first two lines swapped: their counters run 01, 00.
    QList<QByteArray> lines = text.split('\n');
    const qsizetype first = lines.indexOf(*std::find_if(lines.begin(), lines.end(), [](const QByteArray& l) {
        return l.startsWith("4700");
    }));
    lines.swapItemsAt(first, first + 1);
    const QString swapped = write("swapped.v47c", lines.join('\n'));
    // Without the identity item, the band item or both: the radio's own
    // items, which no default stands for.
    const auto without = [&](const char* name, std::initializer_list<const char*> starts) {
        QByteArray kept;
        for (const QByteArray& l : text.split('\n'))
            if (std::none_of(starts.begin(), starts.end(), [&](const char* s) { return l.startsWith(s); }))
                kept += l + '\n';
        // Text ending in a line feed splits into a last empty piece, which the loop gives a line
        // feed of its own; chopping it leaves the ending as it was.
        kept.chop(1);
        return write(name, kept);
    };
    const QString noIdentity = without("noidentity.v47c", {"0000"});
    const QString noBand = without("noband.v47c", {"4000"});
    const QString neither = without("neither.v47c", {"0000", "4000"});
    const auto missing = [](const QString& path, const char* items) {
        return "The data file " + path + " is damaged: it does not hold the items " + items + ". Nothing was loaded.";
    };
    const auto noRecords = [](const QString& path) {
        return "The data file " + path + " is damaged: it holds no records of a configuration. Nothing was loaded.";
    };
    struct Case {
        const char* name;
        QString path;
        QString message; // empty: the reader's own box
        const char* title;
    };
    // The title tells which stage refused the file: "File Open Error" for the path, size or
    // header, "Procedure Halted" for a folder, and the application's name for records that were
    // read and found damaged.
    const Case cases[] = {
        {"no header", write("plain.v47c", "00002000\r\n"), "This file is invalid.", "File Open Error"},
        {"folder", dir, "This action is invalid.", "Procedure Halted"},
        {"refused", write("damaged.v47c", damaged), {}, nullptr},
        {"fifo", fifo, fifo + notRegular, "File Open Error"},
        {"device", "/dev/zero", "/dev/zero" + notRegular, "File Open Error"},
        {"too large", huge,
         "The file " + huge + " is larger than 16 MB, more than any data file holds: it is not read.",
         "File Open Error"},
        {"cut in the header", cut, noRecords(cut), "KV4700 Vesko Application"},
        {"header alone", headerOnly, noRecords(headerOnly), "KV4700 Vesko Application"},
        {"header without its end", noEnd, noRecords(noEnd), "KV4700 Vesko Application"},
        {"no identity item", noIdentity, missing(noIdentity, "0"), "KV4700 Vesko Application"},
        {"no band item", noBand, missing(noBand, "40"), "KV4700 Vesko Application"},
        {"neither", neither, missing(neither, "0, 40"), "KV4700 Vesko Application"},
        {"counters out of order", swapped,
         QStringLiteral("The data file %1 is damaged: line %2 is no valid record line. Nothing was loaded.")
             .arg(swapped)
             .arg(first + 1),
         "KV4700 Vesko Application"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink().Reset();
        // A new object for every row, so nothing an earlier file left in it can affect the next.
        clsFileIO request;
        request.RequestReadFile(nullptr, c.path);
        ASSERT_FALSE(sink().shown.empty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(shownTexts(), QStringList{c.message});
            EXPECT_EQ(sink().shown.back().title, QString(c.title));
        }
        // These five values must survive every refusal, including files whose header is good and
        // whose records fail later; a change would mean the load had begun before the check was
        // complete.
        EXPECT_EQ(g_LastAction, QString("before"));
        EXPECT_TRUE(g_CurrentFileName.isEmpty());
        EXPECT_TRUE(g_CurrentFilePath.isEmpty());
        EXPECT_EQ(g_RadioSerialNumber, QString("4660"));
        EXPECT_EQ(g_BandCode, bandBefore);
    }
}

TEST_F(FileRequests, SaveProposesANameTakesTheCommentAndRecordsTheFile)
{
    QString proposed;
    QStringList versions;
    // One request shows the dialog twice: the bad name brings its message and then the dialog
    // again, so the script needs a step for each showing.
    DialogScript script({
        exttest::Do([&](QWidget* m) {
            proposed = proposedName(m);
            versions = versionList(m);
            exttest::TypeFileName(m, QStringLiteral("what?.v47c"));
            exttest::Confirm(m);
        }),
        // Refused with its message, the dialog again with the typed name.
        exttest::Do([&](QWidget* m) {
            EXPECT_EQ(proposedName(m), QString("what?.v47c"));
            qobject_cast<QPlainTextEdit*>(Extensions::GetDlgItem(m, Extensions::kCommentControl))
                ->setPlainText(QStringLiteral("fleet 7\r\n"));
            exttest::TypeFileName(m, QStringLiteral("fleet.v47c"));
            exttest::Confirm(m);
        }),
    });
    clsFileIO io;
    io.SetStatusText([this](const QString& t) { statuses << t; });
    // An older version than the one customer mode saves, so the 0104 found in the file and in the
    // global must come from this save.
    g_CalDatabaseVersion = QStringLiteral("0102");
    EXPECT_TRUE(io.RequestSaveFile(nullptr, QString()));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(shownTexts(), QStringList{"The file name cannot contain the ? character"});
    EXPECT_EQ(proposed, QString("KV4700-4660.v47c"));
    EXPECT_EQ(versions, QStringList{"0104"}); // customer mode
    const QString path = dir + "/fleet.v47c";
    const QString text = QString::fromLatin1(kvtest::ReadFile(path));
    EXPECT_TRUE(text.contains("fleet 7\r\n###")) << text.left(300).toStdString();
    EXPECT_TRUE(text.contains("Cal Database Version: 0104"));
    EXPECT_EQ(g_CalDatabaseVersion, QString("0104"));
    // The line break typed after the comment is dropped in the global, and the file has a single
    // one before ###, so saving repeatedly does not add blank lines.
    EXPECT_EQ(g_DataFileComments, QString("fleet 7"));
    EXPECT_EQ(g_LastAction, QString("Last Action: Saved to File  'fleet.v47c'"));
    EXPECT_EQ(g_CurrentFileName, QString("fleet.v47c"));
    EXPECT_EQ(g_CurrentFilePath, path);
    EXPECT_EQ(statuses.value(0), QString("Saving Data..."));
    EXPECT_EQ(statuses.value(1), "Data Saved to " + path);
    EXPECT_EQ(storedFolder(), dir);

    // Again under the current name: Yes writes it without a dialog, the
    // comment kept.
    sink().Reset();
    // Pushed before the request, because the overwrite question is asked and answered inside the
    // call.
    sink().Push(plat::Answer::Yes);
    g_LastAction = QStringLiteral("before");
    // The object is new, so the comment that reappears in the file cannot have been held by the
    // one that saved first.
    EXPECT_TRUE(clsFileIO().RequestSaveFile(nullptr, g_CurrentFileName));
    EXPECT_EQ(shownTexts(), QStringList{"File fleet.v47c already exists. Overwrite?"});
    EXPECT_TRUE(QString::fromLatin1(kvtest::ReadFile(path)).contains("fleet 7\r\n###"));
    EXPECT_EQ(g_LastAction, QString("Last Action: Saved to File  'fleet.v47c'"));
}

TEST_F(FileRequests, FactoryModeChoosesTheVersionToSaveAs)
{
    g_FactoryMode = true;
    g_ProductType = 1;
    QStringList versions;
    QString selected;
    DialogScript script({
        exttest::Do([&](QWidget* m) {
            versions = versionList(m);
            auto* list = qobject_cast<QComboBox*>(Extensions::GetDlgItem(m, Extensions::kVersionListControl));
            selected = list->currentText();
            // The preselected 0104 is read before this line changes the choice; index 0 is 0100,
            // the version expected in the global afterwards.
            list->setCurrentIndex(0);
            exttest::TypeFileName(m, QStringLiteral("old.v47c"));
            exttest::Confirm(m);
        }),
    });
    EXPECT_TRUE(clsFileIO().RequestSaveFile(nullptr, QString()));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(versions, (QStringList{"0100", "0101", "0102", "0103", "0104"}));
    EXPECT_EQ(selected, QString("0104"));
    EXPECT_EQ(g_CalDatabaseVersion, QString("0100"));
    QStringList records;
    const QStringList lines = QString::fromLatin1(kvtest::ReadFile(dir + "/old.v47c")).split("\r\n", Qt::SkipEmptyParts);
    // Starts after the "---" line so that header lines are not taken for records; the first two
    // characters of a record line name its item.
    for (const QString& line : lines.mid(lines.indexOf("---") + 1))
        records << line.left(2);
    // Keeps the first of each item, so the comparison checks both which items the 0100 file holds
    // and their order.
    records.removeDuplicates();
    EXPECT_EQ(records, (QStringList{"00", "2A", "2C"}));
}

TEST_F(FileRequests, AFailedSaveReportsAndRecordsNothing)
{
    const QString path = saved("kept.v47c");
    const QByteArray before = kvtest::ReadFile(path);
    g_CurrentFileName = QStringLiteral("kept.v47c");
    g_CurrentFilePath = path;
    g_RadioSerialNumber = QStringLiteral("4294967296"); // no 32-bit serial number: the writer refuses
    // Yes gets the save past the overwrite question, so the failure tested is the writer's and not
    // a refusal by the user.
    sink().Push(plat::Answer::Yes);
    clsFileIO io;
    io.SetStatusText([this](const QString& t) { statuses << t; });
    g_CurrentFileName = QStringLiteral("kept.v47c");
    EXPECT_FALSE(io.RequestSaveFile(nullptr, g_CurrentFileName));
    EXPECT_EQ(shownTexts().size(), 2) << shownTexts().join('|').toStdString(); // the question, the writer's report
    // Even after the user agreed to overwrite, a failed save must leave the old file byte for byte
    // as it was.
    EXPECT_EQ(kvtest::ReadFile(path), before);
    EXPECT_EQ(g_LastAction, QString("before"));
    // The second status is empty and not "Data Saved to", so the status line does not go on
    // announcing a save that failed.
    EXPECT_EQ(statuses, (QStringList{"Saving Data...", ""}));

    // A cancelled dialog: False, nothing recorded.
    sink().Reset();
    DialogScript script({exttest::Reject()});
    // Cleared so that the empty name checked below shows the cancelled dialog recorded none.
    g_CurrentFileName.clear();
    g_CurrentFilePath.clear();
    EXPECT_FALSE(clsFileIO().RequestSaveFile(nullptr, QString()));
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(g_CurrentFileName.isEmpty());
    EXPECT_EQ(g_LastAction, QString("before"));
}

TEST_F(FileRequests, TheDialogsHelpButtonsOpenTheirTopics)
{
    // Plain HTML under the help file's name, with one named anchor for each topic, so the topic
    // opened can be read back from the viewer.
    const QString help = write("kv4vs_en.chm", "<html><body><a name=\"contents\"></a>Contents"
                                               "<a name=\"context-100003\"></a>Open<a name=\"context-100004\"></a>Save</body></html>");
    g_HelpFilePath = help;
    g_HelpType = 2;
    QStringList anchors;
    // Closing the windows after each click matters: the next click takes the first open window,
    // which would otherwise still be the earlier topic. The lambda returns nothing, as a fatal
    // googletest assertion requires.
    const auto clickHelp = [&](QWidget* m) {
        auto* button = qobject_cast<QPushButton*>(Extensions::GetDlgItem(m, Extensions::kHelpControl));
        ASSERT_NE(button, nullptr);
        button->click();
        const auto windows = plat::help::OpenHelpWindows();
        anchors << (windows.isEmpty() ? QString() : windows.first()->CurrentAnchor());
        plat::help::CloseAllHelpWindows();
    };
    {
        // The block ends this script's life before the save dialog's script is created.
        DialogScript script({exttest::Do(clickHelp), exttest::Reject()});
        clsFileIO().RequestReadFile(nullptr, QString());
        EXPECT_TRUE(script.Finished());
    }
    {
        DialogScript script({exttest::Do(clickHelp), exttest::Reject()});
        EXPECT_FALSE(clsFileIO().RequestSaveFile(nullptr, QString()));
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(anchors, (QStringList{plat::help::ContextAnchor(100003), plat::help::ContextAnchor(100004)}));
    EXPECT_EQ(g_LastAction, QString("before"));
    // SetUp does not touch the help settings, so they are put back here to keep them from reaching
    // later tests in the same process.
    g_HelpFilePath.clear();
    g_HelpType = 0;
}

} // namespace
