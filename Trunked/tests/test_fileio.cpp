// The open, append and save requests of trunked data files through the
// hooked dialogs, driven on timers: the header preview in three languages,
// the proposed names, the refused names, the versions to save as, the
// network limits of saving and appending, and what a request records.
#include "RalunTestSupport.h"

#include "DialogDriver.h"
#include "common/Application.h"
#include "data/DataFunc.h"
#include "file/FileIO.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "extensions/DialogTemplates.h"
#include "func/LinkState.h"
#include "file/RunServices.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "transforms/Transforms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace ralun;
using exttest::DialogScript;

namespace {

// Fixture for the file requests. They work through process-wide globals (current file name,
// operation, version, message sink), so SetUp puts known values into them and gives the test a
// folder of its own. The helpers build input files and dialog steps from that state.
class FileRequests : public raluntest::RalunTest {
protected:
    void SetUp() override
    {
        RalunTest::SetUp();
        freshWorkingCopy();
        // Runs on the working copy just renewed, so the order of these two calls matters. A failed
        // start shows as g_ShuttingDown; the assertion prints the messages shown so far, and a
        // fatal failure in SetUp keeps the test body from running.
        InitialiseSystems();
        ASSERT_FALSE(g_ShuttingDown) << shownTexts().join('\n').toStdString();
        dir = kvtest::FreshDir(QStringLiteral("trkfiles"));
        // The dialogs start from this setting, so a bare name typed in a test, such as fleet.v47t,
        // is written into dir.
        app::AppSaveUserSetting(3, QStringLiteral("DataDirectory"), dir);
        g_CurrentFileName.clear();
        g_DataFilePath.clear();
        // A marker that no request writes. A request that was refused, cancelled or failed must
        // leave it standing, and many tests check just that.
        g_LastAction = QStringLiteral("before");
        g_FactoryMode = false;
        g_Operation = 1;
        g_MultiNetwork = 0;
        g_DataSource = 2;
        // Comes last so that messages shown during start-up are not counted among those of the
        // test.
        sink().Reset();
    }
    void TearDown() override
    {
        ResetRunServices();
        RalunTest::TearDown();
    }

    // Writes the bytes as given, with no header or line ends added, and returns the full path. It
    // uses EXPECT because ASSERT cannot be used in a function that returns a value.
    QString write(const QString& name, const QByteArray& text) const
    {
        const QString path = dir + QLatin1Char('/') + name;
        EXPECT_TRUE(kvtest::WriteFile(path, text));
        return path;
    }
    // The working data's networks saved as a data file with a header.
    QString saved(const QString& name, const QString& info = QStringLiteral("Radio Serial Number : 1234\r\n"
                                                                            "Database Version    : 2.03")) const
    {
        const QString path = dir + QLatin1Char('/') + name;
        // The save takes the information block of the header from this global. It is emptied again
        // after the save so that the block does not carry over into files the test saves later.
        g_FileRadioInfo = info;
        EXPECT_TRUE(SaveAllNetworks(path));
        g_FileRadioInfo.clear();
        return path;
    }
    // Replaces the working data by a new system and adds further ones until count is reached. The
    // ASSERT leaves this helper alone: the calling test is marked as failed but runs on.
    void networks(int count)
    {
        NewSystem(true);
        while (g_NetworkCount < count)
            AddSystem(QStringLiteral("<NONE>"));
        ASSERT_EQ(g_NetworkCount, count);
    }
    static QString serialNumber()
    {
        return g_rsCommonData->Field(QStringLiteral("RadioSerialNumber")).toString();
    }
    // Follows the recordset's order: Edit opens the current record for change, SetField fills it,
    // and Update stores it. The serial number is stored as passed, without padding to eight
    // digits.
    static void setSerialNumber(const QString& serial)
    {
        g_rsCommonData->Edit();
        g_rsCommonData->SetField(QStringLiteral("RadioSerialNumber"), serial);
        g_rsCommonData->Update();
    }
    // Gives an empty string when the control is absent or of another type, since qobject_cast then
    // yields null. A polling step can therefore call it again and again until the text is there.
    static QString boxText(QWidget* m, int id)
    {
        auto* box = qobject_cast<QPlainTextEdit*>(Extensions::GetDlgItem(m, id));
        return box ? box->toPlainText() : QString();
    }
    // The test for a null list sits in the loop condition, so a missing combo box gives an empty
    // list and a failed comparison instead of a crash.
    static QStringList versionList(QWidget* m)
    {
        QStringList versions;
        auto* list = qobject_cast<QComboBox*>(Extensions::GetDlgItem(m, Extensions::kVersionListControl));
        for (int i = 0; list && i < list->count(); ++i)
            versions << list->itemText(i);
        return versions;
    }
    // fileNameEdit is the object name Qt gives the name field of its own file dialog. The lookup
    // works only while the dialog is drawn by Qt and is not the native one of the platform.
    static QString proposedName(QWidget* m) { return m->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(); }
    // The name is captured by value because the step runs later, inside the modal dialog, when the
    // argument of this call may be gone.
    static DialogScript::Step saveAs(const QString& name)
    {
        return exttest::Do([name](QWidget* m) {
            exttest::TypeFileName(m, name);
            exttest::Confirm(m);
        });
    }
    // Decodes as Latin-1, which maps each byte to one character, so accented header bytes survive.
    // A file that ends in a line break gives an empty last entry.
    static QStringList lines(const QString& path)
    {
        return QString::fromLatin1(kvtest::ReadFile(path)).split(QStringLiteral("\r\n"));
    }

    // Full path without a closing slash; the helpers and tests add it themselves.
    QString dir;
};

TEST_F(FileRequests, HeaderPreviewInEnglishFrenchAndSpanish)
{
    // Records of two networks (item 0 repeats), for the count of a header
    // that names none.
    const QByteArray records = "000001000FF\r\n010001000EE\r\n000001000FF\r\n010001000EE\r\n";
    // One header and what is to be read from it. An empty version means the header names none; the
    // serial is the form the reader returns, not the text in the file.
    struct Case {
        const char* name;
        QByteArray header;
        bool valid;
        const char* version;
        const char* serial;
        int networks;
    };
    // Serial numbers come back filled with zeros to eight digits: 1234 becomes 00001234 and 42
    // becomes 00000042. A header without one gives 10000000. The accented letters are Latin-1
    // bytes; the string is split after \xe9 before "es" because the compiler would otherwise take
    // the following e as a further hex digit.
    const Case cases[] = {
        {"English", "***\r\n#Programming Software: v1\r\nnorth site\r\n#hidden\r\n###\r\n"
                    "Number of Networks  : 3\r\nRadio Serial Number : 1234\r\nDatabase Version    : 2.03\r\n---\r\n",
         true, "2.03", "00001234", 3},
        {"French", "***\r\n#Programming Software: v1\r\n###\r\nNombre de r\xe9seaux   : 2\r\n"
                   "Num\xe9ro de s\xe9rie radio : 5678\r\nVersion de la base de donn\xe9""es: 2.04\r\n---\r\n",
         true, "2.04", "00005678", 2},
        {"Spanish", "***\r\n###\r\nN\xfamero de serie de la radio: 42\r\nVersi\xf3n de base de datos: 2.01\r\n---\r\n", true,
         "2.01", "00000042", 2},
        {"no serial", "***\r\n###\r\nDate        : today\r\n---\r\n", true, "", "10000000", 2},
        {"no header", "000001000FF\r\n", false, "", "10000000", 0},
        {"empty information block", "***\r\n---\r\n", false, "", "10000000", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsFileIO io;
        QString info, comments, version;
        // The English file gets no records, so its 3 can come from the header line alone. The
        // other files have records of two networks after the header.
        const QString path = write("preview.v47t", c.header + (QByteArray(c.name) == "English" ? QByteArray() : records));
        EXPECT_EQ(io.ReadCommentsFromFile(info, comments, version, path), c.valid);
        EXPECT_EQ(version, QString(c.version));
        EXPECT_EQ(io.HeaderSerialNumber(), QString(c.serial));
        if (c.valid) {
            // The count is compared for accepted headers only; the 0 in the two refused rows just
            // fills the field. A refused file is recognised by the text put in place of its
            // information.
            EXPECT_EQ(io.HeaderNetworkCount(), c.networks);
        } else {
            EXPECT_EQ(info, QString("Not a Valid Radio Data File"));
        }
    }
    clsFileIO io;
    QString info, comments, version;
    EXPECT_TRUE(io.ReadCommentsFromFile(info, comments, version, write("c.v47t", cases[0].header)));
    // The comments are the lines between "***" and "###". The software line and "north site" are
    // kept, while "#hidden" is left out although it begins with # as well.
    EXPECT_EQ(comments, QString("#Programming Software: v1\r\nnorth site\r\n"));
    EXPECT_TRUE(info.startsWith("Number of Networks  : 3\r\n"));
    // A header written by the program counts its networks itself.
    networks(3);
    // The block handed over is a single Date line, so the test supplies no count itself. The count
    // by file in the last check must agree with the count by header.
    EXPECT_TRUE(io.ReadCommentsFromFile(info, comments, version, saved("three.v47t", "Date : x")));
    EXPECT_EQ(io.HeaderNetworkCount(), 3);
    EXPECT_EQ(CountDataFileNetworks(dir + "/three.v47t"), 3);
}

TEST_F(FileRequests, ExtensionAndFilterByKindOfFile)
{
    struct Case {
        bool qelImport, qelExport;
        int multi;
        const char* ext;
        const char* filter;
    };
    // A filter is a row of pairs, description then pattern, parted by "|". The multi-network flag
    // is tried with the export alone, where it changes both the extension and the filter.
    const Case cases[] = {
        {false, false, 0, ".v47t", "KV4700 Trk Files(*.v47t)|*.v47t|All Files|*.*"},
        {true, false, 0, ".qps", "QEL Data Files(*.qps)|*.qps|QEL Multi-Network Data Files(*.qmn)|*.qmn|All Files|*.*"},
        {false, true, 0, ".qps", "QEL Data Files(*.qps)|*.qps|All Files (*.*)|*.*"},
        {false, true, 1, ".qmn", "QEL Multi-Network Data Files(*.qmn)|*.qmn|All Files|*.*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        g_QELImport = c.qelImport;
        g_QELExport = c.qelExport;
        g_MultiNetwork = c.multi;
        // Created after the globals are set, so the checks hold whether they are read on
        // construction or when asked.
        const clsFileIO io;
        EXPECT_EQ(io.DefaultExt(), QString(c.ext));
        EXPECT_EQ(io.Filter(), QString(c.filter));
    }
    // The flags outlive the test and SetUp does not assign them itself.
    g_QELImport = g_QELExport = false;
}

TEST_F(FileRequests, InformationBlockOfTheWorkingData)
{
    g_RadioModel = 19;
    setSerialNumber(QStringLiteral("1234"));
    g_RadioVersion.clear();
    g_FirmwareVersion.clear();
    g_FileFormatVersion = QStringLiteral("0203");
    // Set directly, without creating networks: the block reports this figure and does not count
    // the data. With multi 0 it still says 1, as a file for a single network.
    g_NetworkCount = 3;
    clsFileIO io;
    for (const int multi : {0, 1}) {
        g_MultiNetwork = multi;
        const QStringList block = io.ConstructRadioInfo(nullptr).split("\r\n");
        // Seven parts mean six line breaks, so the block does not end in one. The assertion also
        // guards the indexes below.
        ASSERT_EQ(block.size(), 7);
        EXPECT_TRUE(block[0].startsWith("Date        : "));
        EXPECT_EQ(block[1], "Radio Model         : " + app::AppGetRadioModel(19));
        EXPECT_EQ(block[2], QString("Number of Networks  : ") + (multi ? "3" : "1"));
        // The block shows the serial as it is stored. The padding to eight digits belongs to the
        // reading of a header, not to its writing.
        EXPECT_EQ(block[3], "Radio Serial Number : 1234");
        EXPECT_EQ(block[4], "Firmware Version    : ."); // before any radio read
        EXPECT_EQ(block[5], "Hardware Version    : 0000");
        EXPECT_EQ(block[6], "Database Version    : 2.03");
    }
    // The first three pairs of digits are shown with dots between them: 0103050000 gives 01.03.05,
    // and the last four digits are not shown.
    g_FirmwareVersion = QStringLiteral("0103050000");
    g_QELExport = true;
    // In an export the version line comes from this variable, so 0211 is written as 2.11. The file
    // format version must come through the call unchanged, which the last check confirms.
    g_QELVersion = QStringLiteral("0211");
    const QString qel = io.ConstructRadioInfo(nullptr);
    EXPECT_TRUE(qel.contains("Firmware Version    : 01.03.05"));
    EXPECT_TRUE(qel.endsWith("Database Version    : 2.11"));
    EXPECT_EQ(g_FileFormatVersion, QString("0203"));
}

TEST_F(FileRequests, FileNamesAreCheckedCharacterByCharacterAndByFolder)
{
    clsFileIO io;
    struct Name {
        QString path;
        QString message; // empty: accepted
    };
    // One message is expected for a name, even with two bad characters: a|b*.v47t is reported for
    // its *. A slash parts folder from name, while a backslash counts as a character of the name
    // and is refused. The folder is shown with its closing slash.
    const Name names[] = {
        {dir + "/good.v47t", {}},
        {dir + "/what?.v47t", "The file name cannot contain the ? character"},
        {dir + "/a\\b.v47t", "The file name cannot contain the \\ character"},
        {dir + "/a|b*.v47t", "The file name cannot contain the * character"},
        {dir + "/gone/x.v47t", "The folder\r\n" + dir + "/gone/\r\ndoes not exist"},
    };
    for (const Name& n : names) {
        SCOPED_TRACE(n.path.toStdString());
        sink().Reset();
        EXPECT_EQ(io.FileNameOK(n.path), n.message.isEmpty());
        EXPECT_EQ(shownTexts(), n.message.isEmpty() ? QStringList{} : QStringList{n.message});
        // The title is read only when a message is expected, because back() on an empty list is
        // undefined.
        if (!n.message.isEmpty()) {
            EXPECT_EQ(sink().shown.back().title, QString("File Save error"));
        }
    }
}

TEST_F(FileRequests, SaveProposesANameRefusesAQuestionMarkAndRecordsTheFile)
{
    QString proposed;
    QStringList versions;
    // The script has to exist before the request is made, since RequestSaveFile does not return
    // until its dialogs are closed. The refused name brings the dialog up a second time, so there
    // are two steps for one request.
    DialogScript script({
        exttest::Do([&](QWidget* m) {
            proposed = proposedName(m);
            versions = versionList(m);
            exttest::TypeFileName(m, QStringLiteral("what?.v47t"));
            exttest::Confirm(m);
        }),
        exttest::Do([&](QWidget* m) {
            EXPECT_EQ(proposedName(m), QString("what?.v47t")); // again, with the typed name
            // The text ends in a line break on purpose: the header must still hold a single
            // comment line, and g_FileComments must hold "fleet 7" without the break.
            qobject_cast<QPlainTextEdit*>(Extensions::GetDlgItem(m, Extensions::kCommentControl))
                ->setPlainText(QStringLiteral("fleet 7\r\n"));
            exttest::TypeFileName(m, QStringLiteral("fleet.v47t"));
            exttest::Confirm(m);
        }),
    });
    EXPECT_TRUE(clsFileIO().RequestSaveFile(nullptr, QString()));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(shownTexts(), QStringList{"The file name cannot contain the ? character"});
    EXPECT_EQ(proposed, QString("KV4700-10000000.v47t"));
    EXPECT_EQ(versions, QStringList{"0205"}); // customer mode
    const QString path = dir + "/fleet.v47t";
    const QStringList written = lines(path);
    // Guards the fixed indexes that follow. Entries 0 to 3 are the comment part, 4 to 10 the seven
    // lines of the information block, and 11 is the closing "---".
    ASSERT_GT(written.size(), 12);
    EXPECT_EQ(written.mid(0, 4), (QStringList{"***", "#Programming Software: " + g_AppVersion, "fleet 7", "###"}));
    EXPECT_EQ(written[10], QString("Database Version    : 2.05"));
    EXPECT_EQ(written[11], QString("---"));
    EXPECT_EQ(g_FileComments, QString("fleet 7"));
    EXPECT_EQ(g_LastAction, QString("Last Action: Saved to File  'fleet.v47t'"));
    EXPECT_EQ(g_CurrentFileName, QString("fleet.v47t"));
    EXPECT_EQ(g_DataFilePath, path);
    EXPECT_EQ(app::SettingText(app::AppGetUserSetting(3, QStringLiteral("DataDirectory"), QString())), dir);

    // Again under its name, from another current folder: the full path is
    // tested, and Yes writes it without a dialog.
    const QString elsewhere = kvtest::FreshDir(QStringLiteral("elsewhere"));
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(elsewhere);
    sink().Reset();
    // Answers are queued ahead of the call, since the question is asked while the request runs.
    sink().Push(plat::Answer::Yes);
    g_LastAction = QStringLiteral("before");
    EXPECT_TRUE(clsFileIO().RequestSaveFile(nullptr, g_CurrentFileName));
    // The current folder belongs to the whole process, so it is put back as soon as the request
    // returns.
    QDir::setCurrent(cwd);
    EXPECT_EQ(shownTexts(), QStringList{"File fleet.v47t already exists. Overwrite?"});
    // A bare name resolved against the current folder would have found no file, asked nothing and
    // written here.
    EXPECT_FALSE(QFileInfo::exists(elsewhere + "/fleet.v47t"));
    EXPECT_EQ(g_LastAction, QString("Last Action: Saved to File  'fleet.v47t'"));
    // No dialog was open to enter a comment, so the line comes from the one kept by the first
    // save.
    EXPECT_EQ(lines(path)[2], QString("fleet 7"));

    // No to the question: the dialog proposes the name, a foreign extension
    // replaced by the data file's.
    g_CurrentFileName = QStringLiteral("x.TXT");
    // The file must exist, or there would be no question to answer with No.
    g_DataFilePath = write("x.TXT", "text");
    sink().Reset();
    sink().Push(plat::Answer::No);
    DialogScript again({exttest::Do([&](QWidget* m) { proposed = proposedName(m); }), exttest::Reject()});
    EXPECT_FALSE(clsFileIO().RequestSaveFile(nullptr, g_CurrentFileName));
    EXPECT_TRUE(again.Finished());
    EXPECT_EQ(proposed, QString("x.v47t"));
}

TEST_F(FileRequests, VersionsToSaveAsByModeAndExport)
{
    struct Case {
        bool factory;
        bool qelExport;
        QStringList versions;
        int choose; // index chosen, -1 none
        const char* saved;
    };
    // The list holds one version in customer mode, six in factory mode, and just the export's own
    // version in an export. Index 2 of the six is 0202.
    const Case cases[] = {
        {false, false, {"0205"}, -1, "0205"},
        {true, false, {"0200", "0201", "0202", "0203", "0204", "0205"}, 2, "0202"},
        {true, true, {"0211"}, -1, "0205"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        g_FactoryMode = c.factory;
        g_QELExport = c.qelExport;
        g_QELVersion = QStringLiteral("0211");
        // Set anew for each case, so that a choice made in one case cannot change what the next
        // one offers.
        g_FileFormatVersion = QStringLiteral("0205");
        QStringList versions;
        QString selected;
        DialogScript script({exttest::Do([&](QWidget* m) {
                                 versions = versionList(m);
                                 auto* list = qobject_cast<QComboBox*>(Extensions::GetDlgItem(m, Extensions::kVersionListControl));
                                 selected = list->currentText();
                                 if (c.choose >= 0)
                                     list->setCurrentIndex(c.choose);
                             }),
                             exttest::Reject()});
        clsFileIO io;
        EXPECT_FALSE(io.RequestSaveFile(nullptr, QString()));
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(versions, c.versions);
        // The last entry, which is the newest version in the list of six, is the one selected when
        // the dialog opens.
        EXPECT_EQ(selected, c.versions.last());
        if (c.qelExport) {
            EXPECT_EQ(io.DefaultExt(), QString(".qps"));
        }
    }
    // The chosen version is the one written.
    g_QELExport = false;
    g_FactoryMode = true;
    // The first step changes the version and leaves the dialog open; the second types the name and
    // confirms. The choice at index 2 then shows up both in the global, as 0202, and in the
    // header, as 2.02.
    DialogScript script({exttest::Do([](QWidget* m) {
                             qobject_cast<QComboBox*>(Extensions::GetDlgItem(m, Extensions::kVersionListControl))->setCurrentIndex(2);
                         }),
                         saveAs(QStringLiteral("old.v47t"))});
    EXPECT_TRUE(clsFileIO().RequestSaveFile(nullptr, QString()));
    EXPECT_EQ(g_FileFormatVersion, QString("0202"));
    EXPECT_TRUE(lines(dir + "/old.v47t").contains("Database Version    : 2.02"));
}

TEST_F(FileRequests, SavingMoreNetworksThanTheModelHoldsWritesOneAndKeepsThemAll)
{
    networks(4);
    g_RadioModel = 17; // a KV4730 holds one network
    g_MultiNetwork = 1;
    // The warning comes before the dialog, so it appears whether the user cancels or saves. In
    // both cases the four networks must still be held afterwards.
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "saved");
        sink().Reset();
        // Assigned again for each pass, so both start alike whatever the earlier request left in
        // it.
        g_MultiNetwork = 1;
        DialogScript script({cancel ? exttest::Reject() : saveAs(QStringLiteral("one.v47t"))});
        {
            clsFileIO io;
            EXPECT_EQ(io.RequestSaveFile(nullptr, QString()), !cancel);
            EXPECT_TRUE(script.Finished());
        }
        // Checked after the request object has been destroyed, so the count of 4 holds for the
        // state the user is left with.
        ASSERT_EQ(sink().shown.size(), 1u);
        EXPECT_EQ(shownTexts(), QStringList{"4730 radios only support 1 network(s). The remaining networks will not be saved."});
        EXPECT_EQ(sink().shown[0].title, QString("4730 radios do not support 4 networks."));
        EXPECT_EQ(g_NetworkCount, 4);
    }
    const QStringList written = lines(dir + "/one.v47t");
    EXPECT_TRUE(written.contains("Number of Networks  : 1"));
    // This separator stands before each network after the first, so a file with one network has
    // none.
    EXPECT_FALSE(written.contains("~~~"));
    clsFileIO io;
    QString info, comments, version;
    EXPECT_TRUE(io.ReadCommentsFromFile(info, comments, version, dir + "/one.v47t"));
    EXPECT_EQ(CountDataFileNetworks(dir + "/one.v47t"), 1);

    // A model of four: every network, one header and "~~~" before each later one.
    g_RadioModel = 19;
    g_MultiNetwork = 1;
    DialogScript all({saveAs(QStringLiteral("all.v47t"))});
    EXPECT_TRUE(clsFileIO().RequestSaveFile(nullptr, QString()));
    const QStringList four = lines(dir + "/all.v47t");
    EXPECT_EQ(four.count("~~~"), 3);
    EXPECT_EQ(four.count("***"), 1);
    EXPECT_TRUE(four.contains("Number of Networks  : 4"));
    EXPECT_EQ(g_NetworkCount, 4);
}

TEST_F(FileRequests, AFailedSaveIsReportedAndLeavesTheEarlierFile)
{
    const QString path = saved("kept.v47t");
    const QByteArray before = kvtest::ReadFile(path);
    g_CurrentFileName = QStringLiteral("kept.v47t");
    g_DataFilePath = path;
    // Fails only in the direction from data to item, which is the one a save uses; the other
    // direction reports success. The error thus comes up in the middle of the mapping, after the
    // user has agreed to overwrite.
    const TransformFn failing = [](app::clsItem&, bool toItem) -> bool {
        if (toItem)
            plat::Raise(plat::ErrNo::DeviceIoError);
        return true;
    };
    // Returns the transform that was in place. It is kept so that it can be put back after the
    // loop, as the table is shared with the tests that follow.
    const TransformFn real = ReplaceTransform(1, failing);
    // Runs the save for a single network and the one for several, which must both leave the old
    // bytes untouched.
    for (const int multi : {0, 1}) {
        SCOPED_TRACE(multi);
        sink().Reset();
        sink().Push(plat::Answer::Yes);
        g_MultiNetwork = multi;
        g_LastAction = QStringLiteral("before");
        EXPECT_FALSE(clsFileIO().RequestSaveFile(nullptr, g_CurrentFileName));
        ASSERT_EQ(shownTexts().size(), 2) << shownTexts().join('|').toStdString(); // the question, the report
        EXPECT_TRUE(shownTexts()[1].contains("Map Data to File"));
        EXPECT_EQ(kvtest::ReadFile(path), before);
        EXPECT_EQ(g_LastAction, QString("before"));
        EXPECT_TRUE(g_ErrorLogged);
    }
    ReplaceTransform(1, real);
    // Hidden files are listed too, so a partly written or temporary file left by the failed saves
    // would show up here.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.v47t"});
}

TEST_F(FileRequests, CancelledOpenAfterAPreviewKeepsTheVersion)
{
    const QString path = saved("old.v47t");
    QString info;
    QString comments;
    clsFileIO io;
    // The dialog may not be up when the first step runs, so a null widget yields false. The
    // preview is filled some time after the file is highlighted, hence the wait for a valid header
    // and a filled box. The object io is named because the wait reads it while the request is
    // still running.
    DialogScript script({
        [&](QWidget* m) { return m && exttest::Highlight(m, path); },
        exttest::WaitFor([&] {
            info = boxText(QApplication::activeModalWidget(), Extensions::kInformationControl);
            return io.HeaderValid() && !info.isEmpty();
        }),
        exttest::Reject(),
    });
    // Set to differ from the file's 2.03. The preview may keep 0203 in its own object, but the
    // global must stay at 0205 unless the file is really opened.
    g_FileFormatVersion = QStringLiteral("0205");
    io.RequestReadFile(nullptr, QString());
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(info.contains("Radio Serial Number : 1234"));
    EXPECT_EQ(io.PreviewedVersion(), QString("0203"));
    EXPECT_EQ(g_FileFormatVersion, QString("0205"));
    EXPECT_EQ(g_LastAction, QString("before"));
    EXPECT_TRUE(g_CurrentFileName.isEmpty());
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

TEST_F(FileRequests, OpenWritesTheHeadersSerialNumberAndRecordsTheFile)
{
    const QString withSerial = saved("site.v47t");
    QByteArray text = kvtest::ReadFile(withSerial);
    // The line goes together with its line break, so no empty line is left in the information
    // block.
    text.replace("Radio Serial Number : 1234\r\n", "");
    const QString without = write("noserial.v47t", text);
    struct Case {
        QString path;
        const char* serial;
    };
    for (const Case& c : {Case{withSerial, "00001234"}, Case{without, "10000000"}}) {
        SCOPED_TRACE(c.serial);
        // Differs from both expected results, so each must have been written by the open. For the
        // file without a serial this shows that 10000000 replaces the old number instead of
        // leaving it.
        setSerialNumber(QStringLiteral("55555555"));
        g_LastAction = QStringLiteral("before");
        // With a path given the request opens the file directly; no script is needed here.
        clsFileIO().RequestReadFile(nullptr, c.path);
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
        EXPECT_EQ(serialNumber(), QString(c.serial));
        EXPECT_EQ(g_LastAction, "Last Action: Opened File '" + QFileInfo(c.path).fileName() + "'");
        EXPECT_EQ(g_CurrentFileName, QFileInfo(c.path).fileName());
        EXPECT_EQ(g_DataFilePath, c.path);
        EXPECT_TRUE(g_ErrorLog.endsWith("\r\nFilename: " + QFileInfo(c.path).fileName() + "\r\n"));
    }

    struct Refusal {
        const char* name;
        QString path;
        const char* message;
        const char* title;
    };
    // The title depends on the kind of refusal: a folder in place of a file is reported as a
    // halted procedure, the two bad headers as open errors. %1 stands for the path and is filled
    // in at the comparison.
    const Refusal refusals[] = {
        {"no header", write("plain.v47t", "000001000FF\r\n"), "This file is invalid.", "File Open Error"},
        {"no information block", write("noinformation.v47t", "***\r\n###\r\n---\r\n000001000FF\r\n"),
         "The header of the data file %1 is damaged: it holds no information block before its \"---\" line. "
         "Nothing was loaded.",
         "File Open Error"},
        {"folder", dir, "This action is invalid.", "Procedure Halted"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        sink().Reset();
        g_LastAction = QStringLiteral("before");
        clsFileIO().RequestReadFile(nullptr, r.path);
        EXPECT_EQ(shownTexts(), QStringList{QString(r.message).replace("%1", r.path)});
        EXPECT_EQ(sink().shown.back().title, QString(r.title));
        EXPECT_EQ(g_LastAction, QString("before"));
    }

    // A file with a damaged line: refused with the line, nothing changes.
    sink().Reset();
    g_LastAction = QStringLiteral("before");
    const QString damaged = write("damaged.v47t", "***\r\n###\r\nDate : x\r\n---\r\n010001000EE\r\n");
    clsFileIO().RequestReadFile(nullptr, damaged);
    EXPECT_EQ(shownTexts(), QStringList{"The data file " + damaged +
                                        " is damaged: line 5 is no valid record line. Nothing was loaded."});
    EXPECT_EQ(g_LastAction, QString("before"));

    // A file that passes the header but does not load (no identity item):
    // called invalid, and the file and data held before stay.
    sink().Reset();
    setSerialNumber(QStringLiteral("55555555"));
    clsFileIO().RequestReadFile(nullptr, write("noitems.v47t", "***\r\n###\r\nDate : x\r\n---\r\n01000100FE\r\n"));
    EXPECT_EQ(shownTexts(), QStringList{"This file is invalid."});
    EXPECT_EQ(g_LastAction, QString("before"));
    // The file opened last with success in the loop above, so none of the refusals in between has
    // changed the name.
    EXPECT_EQ(g_CurrentFileName, QString("noserial.v47t"));
    EXPECT_EQ(serialNumber(), QString("55555555"));
    EXPECT_EQ(g_NetworkCount, 1);
}

// A load whose writes the working database refuses (a trigger stands for a
// full disk) is undone as a whole: one message, the networks and the file
// held before, and a save writes them.
TEST_F(FileRequests, ALoadThatCannotBeStoredKeepsTheNetworksHeldBefore)
{
    networks(2);
    setSerialNumber(QStringLiteral("55555555"));
    const QString held = saved("held.v47t");
    // The header of this file names 1234, so opening it replaces 55555555 by 00001234. That is the
    // number expected after each undone load.
    clsFileIO().RequestReadFile(nullptr, held);
    ASSERT_EQ(g_NetworkCount, 2) << shownTexts().join('|').toStdString();
    // Saved after the open, as the reference for the comparisons below.
    const QString before = saved("before.v47t");
    // One network of the shipped defaults, its header without a serial number.
    const QString other = write("other.v47t", kvtest::ReadFile(QStringLiteral(RALUN_PROGRAM_DIR "/Default.v47t")));
    // Compares from the "---" line on, so that differences in the header do not count.
    const auto records = [](const QString& path) {
        const QString text = QString::fromLatin1(kvtest::ReadFile(path));
        return text.mid(text.indexOf(QStringLiteral("---")));
    };
    int run = 0;
    // The three triggers stop the load at different statements: removing the old records, storing
    // the new ones, and updating the common data. The result must be the same for each.
    for (const char* trigger :
         {"BEFORE DELETE ON NonGridData", "BEFORE INSERT ON NonGridData", "BEFORE UPDATE ON CommonData"}) {
        SCOPED_TRACE(trigger);
        // RAISE(ABORT) makes the statement fail with the given text, which is expected again in
        // brackets in the message to the user.
        g_DB->Execute(QStringLiteral("CREATE TRIGGER Full %1 BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")
                          .arg(QString::fromLatin1(trigger)));
        sink().Reset();
        g_LastAction = QStringLiteral("before");
        clsFileIO().RequestReadFile(nullptr, other);
        // The messages are copied and the trigger dropped before anything is checked. The next
        // pass creates a trigger of the same name, and the save below has to run without it.
        const QStringList shown = shownTexts();
        g_DB->Execute(QStringLiteral("DROP TRIGGER Full"));
        EXPECT_EQ(shown, QStringList{"The file " + other +
                                     " could not be loaded: the working database could not store it (database or "
                                     "disk is full). The configuration held before is kept."});
        EXPECT_EQ(g_LastAction, QStringLiteral("before"));
        EXPECT_EQ(g_CurrentFileName, QStringLiteral("held.v47t"));
        EXPECT_EQ(g_DataFilePath, held);
        EXPECT_EQ(g_NetworkCount, 2);
        EXPECT_EQ(serialNumber(), QStringLiteral("00001234"));
        const QString after = dir + QStringLiteral("/after%1.v47t").arg(++run);
        ASSERT_TRUE(SaveAllNetworks(after));
        EXPECT_EQ(records(after), records(before));
    }
    sink().Reset();
    // The same file loads once the trigger is gone, which shows that the refusals came from the
    // database and not from the file. Opening replaces the networks held, so two become one.
    clsFileIO().RequestReadFile(nullptr, other);
    EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Opened File 'other.v47t'")) << shownTexts().join('|').toStdString();
    EXPECT_EQ(g_NetworkCount, 1);
}

// Another program's data file, under its own name or renamed as a trunked
// file, is refused with its message before anything is let go: the
// networks and the file held stay, and a save writes them.
TEST_F(FileRequests, AnotherProgramsFileIsRefusedAndTheNetworksHeldStay)
{
    networks(2);
    const QString held = saved("held.v47t");
    clsFileIO().RequestReadFile(nullptr, held);
    ASSERT_EQ(g_NetworkCount, 2) << shownTexts().join('|').toStdString();
    const QString before = saved("before.v47t");
    const auto records = [](const QString& path) {
        const QString text = QString::fromLatin1(kvtest::ReadFile(path));
        return text.mid(text.indexOf(QStringLiteral("---")));
    };
    const QByteArray shipped = kvtest::ReadFile(QStringLiteral(RALUN_PROGRAM_DIR "/Default.v47t"));
    const QString calibrationText = QStringLiteral(" is a calibration data file, not a configuration of this program. "
                                                   "Nothing was loaded.");
    // The same contents are tried under their own extension and under the trunked one, so the
    // refusal must rest on what the file holds. An empty message marks the calibration rows, whose
    // text contains the path and is put together at the comparison.
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {write("conventional.v47p", raluntest::ConventionalIdentityFile(shipped)),
         QStringLiteral("This application can only configure Trunked radios.")},
        {write("conventional.v47t", raluntest::ConventionalIdentityFile(shipped)),
         QStringLiteral("This application can only configure Trunked radios.")},
        {write("calibration.v47c", raluntest::CalibrationFile(shipped)), {}},
        {write("calibration.v47t", raluntest::CalibrationFile(shipped)), {}},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        sink().Reset();
        g_LastAction = QStringLiteral("before");
        clsFileIO().RequestReadFile(nullptr, c.path);
        EXPECT_EQ(shownTexts(), QStringList{c.message.isEmpty() ? "The file " + c.path + calibrationText : c.message});
        EXPECT_EQ(g_LastAction, QStringLiteral("before"));
        EXPECT_EQ(g_CurrentFileName, QStringLiteral("held.v47t"));
        EXPECT_EQ(g_NetworkCount, 2);
        // A new name for each pass, after1 to after4, so no save meets the file of an earlier one.
        const QString after = dir + QStringLiteral("/after%1.v47t").arg(++run);
        ASSERT_TRUE(SaveAllNetworks(after));
        EXPECT_EQ(records(after), records(before));
    }
}

TEST_F(FileRequests, AppendingStopsAtTheModelsNetworkLimit)
{
    networks(2);
    const QString english = saved("two.v47t", QStringLiteral("Number of Networks  : 2"));
    // The same file with a French block, which names no count: its records do.
    QByteArray french = kvtest::ReadFile(english);
    // Replaces the count line by its French form and leaves the records as they are.
    french.replace("Number of Networks  : 2", "Nombre de r\xe9seaux  : 2");
    const QString translated = write("deux.v47t", french);
    // With this value the request adds the file's networks to those held; SetUp had set 1, under
    // which an open replaces them.
    g_Operation = 3;
    for (const QString& path : {english, translated}) {
        SCOPED_TRACE(path.toStdString());
        // Two held and two in the file make four, which is still accepted. Starting from three the
        // sum would be five, so the file is refused as a whole and the three stay.
        networks(2);
        sink().Reset();
        clsFileIO().RequestReadFile(nullptr, path);
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
        EXPECT_EQ(g_NetworkCount, 4);

        networks(3);
        sink().Reset();
        clsFileIO().RequestReadFile(nullptr, path);
        EXPECT_EQ(shownTexts(), QStringList{"Appending this file will exceed the maximum number of networks permitted. "
                                            "Please remove one or more of the existing ones."});
        EXPECT_EQ(g_NetworkCount, 3);
    }
}

TEST_F(FileRequests, TheDialogsHelpButtonsOpenTheirTopics)
{
    QList<int32_t> topics;
    // The handler notes the topic numbers in a local list, so it is taken out again before that
    // list goes out of scope.
    SetFileDialogHelp([&](QWidget*, int32_t id) { topics << id; });
    const auto clickHelp = [](QWidget* m) {
        qobject_cast<QAbstractButton*>(Extensions::GetDlgItem(m, Extensions::kHelpControl))->click();
    };
    {
        // The click on Help leaves the dialog open, so a second step has to close it.
        DialogScript script({exttest::Do(clickHelp), exttest::Reject()});
        clsFileIO().RequestReadFile(nullptr, QString());
        EXPECT_TRUE(script.Finished());
    }
    {
        DialogScript script({exttest::Do(clickHelp), exttest::Reject()});
        EXPECT_FALSE(clsFileIO().RequestSaveFile(nullptr, QString()));
        EXPECT_TRUE(script.Finished());
    }
    SetFileDialogHelp(nullptr);
    // In the order of the requests: the open dialog asks for 100003, the save dialog for 100004.
    EXPECT_EQ(topics, (QList<int32_t>{100003, 100004}));
    EXPECT_EQ(g_LastAction, QString("before"));
}

// The save asks the unsupported-feature check of the version chosen: a
// refusal, or No to the features the version lacks, writes no file.
TEST_F(FileRequests, SaveInAVersionThatCannotHoldTheDataWritesNothing)
{
    // Factory mode offers all six versions, so index 3 selects 0203 and index 2 selects 0202.
    g_FactoryMode = true;
    // With this option set in the data, version 02.03 is refused for lack of encryption support.
    g_DB->Execute("UPDATE CommonData SET BoardOption = ?", {2});
    // The script is a local of this function and lives until the request has returned, as its
    // steps run during the call.
    const auto saveIn = [](int versionIndex, const QString& name) {
        DialogScript script({exttest::Do([versionIndex](QWidget* m) {
                                 qobject_cast<QComboBox*>(Extensions::GetDlgItem(m, Extensions::kVersionListControl))
                                     ->setCurrentIndex(versionIndex);
                             }),
                             saveAs(name)});
        return clsFileIO().RequestSaveFile(nullptr, QString());
    };
    sink().Reset();
    EXPECT_FALSE(saveIn(3, QStringLiteral("v0203.v47t")));
    EXPECT_EQ(shownTexts(), QStringList{"Database version 02.03 does not support Encryption.\r\nUnable to 'Save Data' "
                                        "or 'Program a Radio'."});
    EXPECT_FALSE(QFile::exists(dir + "/v0203.v47t"));

    sink().Reset();
    // For 02.02 the check lists the missing features and asks whether to go on, so an answer must
    // be waiting. For 02.03 it refused outright and no answer was queued.
    sink().Push(plat::Answer::No);
    EXPECT_FALSE(saveIn(2, QStringLiteral("v0202.v47t")));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith("Database version 02.02 does not support the following features:"));
    EXPECT_FALSE(QFile::exists(dir + "/v0202.v47t"));
    // Neither the refusal nor the No may be recorded as a save.
    EXPECT_EQ(g_LastAction, QString("before"));
}

} // namespace
