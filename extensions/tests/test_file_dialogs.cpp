// Hooked open and save dialogs: their events, results, cancel and failure
// reports, and the template panels.
#include "DialogDriver.h"

#include "extensions/DialogTemplates.h"
#include "extensions/GCommonDialog.h"
#include "extensions/cCommonDialog.h"
#include "platform/Error.h"
#include "testing/TestEnv.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

using namespace Extensions;
using namespace exttest;

namespace {

const QChar kNul(0);
// Two entries, each a description and a pattern divided by a bar. Filter indexes count entries
// from 1, so 1 is the *.v47p entry and 2 is All Files.
const QString kConvFilter = QStringLiteral("KV4700 Conv Files(*.v47p)|*.v47p|All Files (*.*)|*.*");

// The slots keep a reference to the log, so it must live as long as signals can arrive. Qt calls
// slots in the order they were connected: a handler that a test connects after Record runs when
// the event is already in the log, even if that handler then throws.
void Record(cCommonDialog& d, EventLog& log)
{
    QObject::connect(&d, &cCommonDialog::InitDialog, [&log](QWidget*) { log.events << QStringLiteral("InitDialog"); });
    QObject::connect(&d, &cCommonDialog::InitDone, [&log](QWidget*) { log.events << QStringLiteral("InitDone"); });
    QObject::connect(&d, &cCommonDialog::FolderChange, [&log](QWidget*) { log.events << QStringLiteral("FolderChange"); });
    // Name and path share one text, for example "FileChange a.v47p|" followed by the full path, so
    // a single comparison checks both.
    QObject::connect(&d, &cCommonDialog::FileChange, [&log](QWidget*, const QString& name, const QString& path) {
        log.events << QStringLiteral("FileChange ") + name + u'|' + path;
    });
    QObject::connect(&d, &cCommonDialog::TypeChange, [&log](QWidget*) { log.events << QStringLiteral("TypeChange"); });
    QObject::connect(&d, &cCommonDialog::DialogOK, [&log](QWidget*, bool&) { log.events << QStringLiteral("DialogOK"); });
    QObject::connect(&d, &cCommonDialog::DialogClose, [&log] { log.events << QStringLiteral("DialogClose"); });
    // Logs the first parameter as a decimal number. Tests rebuild the same number from a control
    // id, with MakeWParam where a notification code is packed in as well.
    QObject::connect(&d, &cCommonDialog::WMCommand, [&log](QWidget*, int32_t& w, int32_t&) {
        log.events << QStringLiteral("WMCommand %1").arg(w);
    });
}

// Gives each test a folder with two .v47p files and one .txt file, and checks afterwards that no
// modal dialog is left on screen, since a leftover would receive the steps of the next test's
// script.
class FileDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The working folder belongs to the whole process, so it is kept here and put back in
        // TearDown, even if a test or a dialog changed it.
        m_cwd = QDir::currentPath();
        // The canonical form resolves symbolic links, so that paths returned by a dialog can be
        // compared with it as plain text.
        dir = QFileInfo(kvtest::FreshDir(QStringLiteral("files"))).canonicalFilePath();
        for (const char* name : {"a.v47p", "b.v47p", "notes.txt"})
            kvtest::WriteFile(dir + u'/' + QLatin1String(name), "data");
    }
    void TearDown() override
    {
        QDir::setCurrent(m_cwd);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    QString Path(const char* name) const { return dir + u'/' + QLatin1String(name); }

    QString dir;

private:
    QString m_cwd;
};

// Runs `show` and returns the error it raised (number 0: none).
template <class Show>
plat::VbError Caught(Show show)
{
    // Catches VbError alone; an exception of another type passes through and fails the test.
    try {
        show();
    } catch (const plat::VbError& e) {
        return e;
    }
    return plat::VbError(0);
}

} // namespace

// Walks a hooked open dialog through highlight, type change, a refused OK and an accepted one,
// then compares the complete event list. Because the list must match exactly, an extra event fails
// the test just as a missing one does.
TEST_F(FileDialogs, HookedOpenRaisesItsEventsInOrderAndARefusedOkKeepsItOpen)
{
    cCommonDialog d;
    EventLog log;
    Record(d, log);
    bool refuse = true;
    // Connected after Record, so the refused attempt is logged too. The first DialogOK sets cancel
    // to true and clears refuse; the second sets cancel to false and lets the dialog close. This
    // is why DialogOK appears twice in the expected list.
    QObject::connect(&d, &cCommonDialog::DialogOK, [&refuse](QWidget*, bool& cancel) {
        cancel = refuse;
        refuse = false;
    });
    d.setInitDir(dir);
    d.setFilter(kConvFilter);
    // The caller's own switches do not reach the dialog.
    d.setFlags(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST);
    d.setHookDialog(true);

    bool openAfterRefusal = false;
    // Each action is followed by a wait for its event before the next action starts. Without the
    // waits, a late FileChange or TypeChange could land after DialogOK and break the expected
    // order.
    DialogScript script({
        WaitFor([&] { return log.Has(QStringLiteral("FolderChange")); }),
        [&](QWidget* m) { return m && Highlight(m, Path("a.v47p")); },
        WaitFor([&] { return log.Count(QStringLiteral("FileChange")) > 0; }),
        Do([](QWidget* m) { ChooseNextType(m); }),
        WaitFor([&] { return log.Has(QStringLiteral("TypeChange")); }),
        Do([](QWidget* m) {
            TypeFileName(m, QStringLiteral("a.v47p"));
            Confirm(m);
        }),
        Do([&](QWidget* m) {
            // Runs one tick after the refused confirmation, so a visible dialog here shows that
            // the refusal held. The name typed earlier is still in the box and is confirmed again.
            openAfterRefusal = m->isVisible();
            Confirm(m);
        }),
    });
    d.ShowOpen();

    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(log.events, QStringList({QStringLiteral("InitDialog"), QStringLiteral("InitDone"),
                                       QStringLiteral("FolderChange"),
                                       QStringLiteral("FileChange a.v47p|") + Path("a.v47p"),
                                       QStringLiteral("TypeChange"), QStringLiteral("DialogOK"),
                                       QStringLiteral("DialogOK"), QStringLiteral("DialogClose")}));
    EXPECT_EQ(d.FileName(), Path("a.v47p"));
    EXPECT_EQ(d.FileTitle(), QStringLiteral("a.v47p"));
    // One step down from the first entry gives index 2, and Filter then holds that entry alone,
    // with a null character in place of the bar between description and pattern.
    EXPECT_EQ(d.FilterIndex(), 2);
    EXPECT_EQ(d.Filter(), QStringLiteral("All Files (*.*)") + kNul + QStringLiteral("*.*"));
    // OFN_PATHMUSTEXIST, which was passed in, is gone from the result, while the explorer and hook
    // switches have been added.
    EXPECT_EQ(d.flags(), OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLEHOOK);
}

// Two rules are checked together: confirming a dialog leaves the process's working folder as it
// was, and the folder of the confirmed file becomes the starting point for later dialogs, even
// those of another cCommonDialog object.
TEST_F(FileDialogs, AConfirmedDialogLeavesTheWorkingFolderAndTheNextOneOpensWhereItWasConfirmed)
{
    const QString workingFolder = QDir::currentPath();
    cCommonDialog d;
    d.setInitDir(dir);
    d.setFilter(kConvFilter);
    {
        // The block destroys this script before the loop creates its own. Two live scripts would
        // both tick, and both would act on whichever dialog is active.
        DialogScript script({Do([](QWidget* m) {
            TypeFileName(m, QStringLiteral("b.v47p"));
            Confirm(m);
        })});
        d.ShowSave();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(d.FileName(), Path("b.v47p"));
    EXPECT_EQ(QDir::currentPath(), workingFolder);

    // Another object without an initial folder, and one whose initial folder
    // is gone: both open in the folder of the last confirmed dialog.
    for (const QString& initDir : {QString(), dir + QStringLiteral("/gone")}) {
        cCommonDialog next;
        next.setInitDir(initDir);
        QString start;
        // The folder is read in the first step, while the dialog exists; the second step then
        // cancels, so the loop itself confirms no other folder.
        DialogScript script({Do([&start](QWidget* m) { start = AsFileDialog(m)->directory().absolutePath(); }), Reject()});
        next.ShowOpen();
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(QFileInfo(start).canonicalFilePath(), dir) << initDir.toStdString();
    }
    EXPECT_EQ(QDir::currentPath(), workingFolder);
}

TEST_F(FileDialogs, FileChangeDeliversLongPathsWhole)
{
    QString deep = dir;
    // Appends a 31-character folder name until the path has at least 300 characters. With the 12
    // characters of "/header.v47p" the file path reaches 312 or more, well above the 255 checked
    // at the end.
    while (deep.size() < 300)
        deep += QStringLiteral("/folder-with-a-rather-long-name");
    const QString file = deep + QStringLiteral("/header.v47p");
    kvtest::WriteFile(file, "data");

    cCommonDialog d;
    QString delivered;
    QObject::connect(&d, &cCommonDialog::FileChange,
                     [&](QWidget*, const QString&, const QString& path) { delivered = path; });
    d.setInitDir(deep);
    d.setHookDialog(true);
    // Highlight returns false until the dialog's model knows the file, so that step repeats by
    // itself. The next one waits for the event, because cancelling earlier could close the dialog
    // before the path is delivered.
    DialogScript script({
        [&](QWidget* m) { return m && Highlight(m, file); },
        WaitFor([&] { return !delivered.isEmpty(); }),
        Reject(),
    });
    d.ShowOpen();
    EXPECT_TRUE(script.Finished());
    EXPECT_GT(file.size(), 255);
    EXPECT_EQ(delivered, file);
}

// Runs both dialogs with and without CancelError. In all four cases a cancel must wipe the file
// name, title, filter and flags that were set beforehand; the setting decides only whether an
// error is raised as well.
TEST_F(FileDialogs, CancelIsAnErrorOnlyWhenTheCallerAsks)
{
    struct Case {
        bool save;
        bool cancelError;
        // The index left after a cancel depends on the dialog: -1 for ShowOpen and 0 for ShowSave,
        // although 2 was set before the call.
        int32_t filterIndexAfter;
        const char* location;
    } cases[] = {
        {false, false, -1, "ShowOpen"},
        {false, true, -1, "ShowOpen"},
        {true, false, 0, "ShowSave"},
        {true, true, 0, "ShowSave"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.location) + (c.cancelError ? " with CancelError" : ""));
        cCommonDialog d;
        d.setInitDir(dir);
        // Every property checked after the cancel first gets a value that differs from the
        // expected one, so that a property left untouched is noticed.
        d.setFileName(QStringLiteral("proposed.v47p"));
        d.setFileTitle(QStringLiteral("proposed"));
        d.setFilter(kConvFilter);
        d.setFilterIndex(2);
        d.setFlags(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
        d.setCancelError(c.cancelError);
        DialogScript script({Reject()});
        // Caught turns a normal return into number 0, so the cases without CancelError can be
        // checked through the same variable.
        const plat::VbError e = Caught([&] { c.save ? d.ShowSave() : d.ShowOpen(); });
        EXPECT_TRUE(script.Finished());
        if (c.cancelError) {
            EXPECT_EQ(e.number(), ErrNo::UserCancel);
            EXPECT_EQ(e.source(), QStringLiteral("Extensions.cCommonDialog"));
            // Two location lines are expected because the error passes two traps:
            // pCommonDialogError, where it is raised, and the public method around it.
            EXPECT_EQ(e.description(), QStringLiteral("Extensions: ") + QLatin1String(c.location)
                                           + QStringLiteral("\r\nExtensions: pCommonDialogError\r\nUser selected cancel."));
        } else {
            EXPECT_EQ(e.number(), 0);
        }
        EXPECT_TRUE(d.FileName().isEmpty());
        EXPECT_TRUE(d.FileTitle().isEmpty());
        EXPECT_TRUE(d.Filter().isEmpty());
        EXPECT_EQ(d.flags(), 0);
        EXPECT_EQ(d.FilterIndex(), c.filterIndexAfter);
    }
}

// With multiple selection on, the result is a null-separated list in a buffer of fixed size.
// Several files give the folder followed by bare names; a single file gives its full path instead.
TEST_F(FileDialogs, MultipleSelectionReturnsTheFolderAndTheNames)
{
    struct Case {
        const char* typed;
        QString expected;
    } cases[] = {
        {"\"a.v47p\" \"b.v47p\"", dir + kNul + QStringLiteral("a.v47p") + kNul + QStringLiteral("b.v47p") + kNul + kNul},
        {"a.v47p", Path("a.v47p") + kNul + kNul},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        cCommonDialog d;
        d.setInitDir(dir);
        d.setFileTitle(QStringLiteral("kept"));
        d.setFlags(OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
        DialogScript script({Do([&](QWidget* m) {
            TypeFileName(m, QString::fromLatin1(c.typed));
            Confirm(m);
        })});
        d.ShowOpen();
        EXPECT_TRUE(script.Finished());
        // The string keeps the full buffer length of 8192, and everything behind the expected part
        // must be null characters. Callers therefore have to parse the value and cannot use it
        // directly as a path.
        EXPECT_EQ(d.FileName().size(), 8192);
        EXPECT_EQ(d.FileName().left(c.expected.size()), c.expected);
        EXPECT_EQ(d.FileName().mid(c.expected.size()), QString(8192 - c.expected.size(), kNul));
        // A multiple selection leaves the title alone, even when one file was picked.
        EXPECT_EQ(d.FileTitle(), QStringLiteral("kept"));
        EXPECT_TRUE(d.flags() & OFN_ALLOWMULTISELECT);
    }

    // What a caller makes of the two-file selection.
    cCommonDialog d;
    // The hundred extra nulls imitate the buffer's padding. Parsing must stop at the double null,
    // otherwise empty names would be added and the count would exceed 2.
    d.setFileName(cases[0].expected + QString(100, kNul));
    QString folder;
    QStringList files;
    int32_t count = 0;
    d.ParseMultiFileName(folder, files, count);
    EXPECT_EQ(folder, dir);
    EXPECT_EQ(files, QStringList({QStringLiteral("a.v47p"), QStringLiteral("b.v47p")}));
    EXPECT_EQ(count, 2);
}

// Follows the save template through a whole dialog: controls are filled in InitDialog, used by the
// script, read back in DialogOK, and the template library is released at the end.
TEST_F(FileDialogs, SaveTemplateCarriesCommentInformationHelpAndVersionList)
{
    cCommonDialog d;
    EventLog log;
    Record(d, log);
    QString comment;
    QString versionChosen;
    bool infoReadOnly = false;
    QObject::connect(&d, &cCommonDialog::InitDialog, [&](QWidget* h) {
        auto* versions = qobject_cast<QComboBox*>(GetDlgItem(h, kVersionListControl));
        // ASSERT_NE leaves only this lambda when it fails; the dialog and the rest of the test go
        // on.
        ASSERT_NE(versions, nullptr);
        versions->addItems({QStringLiteral("0100"), QStringLiteral("0104")});
        // Selects the second entry, "0104", which DialogOK must read back unchanged because no
        // step touches the list.
        versions->setCurrentIndex(1);
        auto* info = qobject_cast<QPlainTextEdit*>(GetDlgItem(h, kInformationControl));
        ASSERT_NE(info, nullptr);
        infoReadOnly = info->isReadOnly();
    });
    // The controls are part of the dialog, so their contents are copied here, while it is still
    // open, and compared after ShowSave has returned.
    QObject::connect(&d, &cCommonDialog::DialogOK, [&](QWidget* h, bool&) {
        comment = qobject_cast<QPlainTextEdit*>(GetDlgItem(h, kCommentControl))->toPlainText();
        versionChosen = qobject_cast<QComboBox*>(GetDlgItem(h, kVersionListControl))->currentText();
    });

    d.setInitDir(dir);
    // The name already ends in the default extension, and the result must come back as new.v47p
    // without a second ending.
    d.setFileName(QStringLiteral("new.v47p"));
    d.setDefaultExt(QStringLiteral(".v47p"));
    d.setFilter(kConvFilter);
    d.setFlags(526406); // explorer, path must exist, template, hide read-only, overwrite prompt
    d.setCancelError(false);
    d.setHookDialog(true);
    // The library is loaded before the template is named and the dialog shown, because the dialog
    // finds its template through hInstance. The assertion stops the test early if there is no
    // handle.
    d.cdLoadLibrary(kvtest::Root() + QStringLiteral("/program/Mirvane.dll"));
    ASSERT_GE(d.hInstance(), 1);
    d.setTemplateName(kSaveTemplate);

    // Waiting for InitDone makes sure that the panel's controls exist before the script clicks and
    // types in them.
    DialogScript script({
        WaitFor([&] { return log.Has(QStringLiteral("InitDone")); }),
        Do([](QWidget* m) {
            qobject_cast<QPushButton*>(GetDlgItem(m, kHelpControl))->click();
            qobject_cast<QPlainTextEdit*>(GetDlgItem(m, kCommentControl))->setPlainText(QStringLiteral("bench radio\nsecond line\n"));
            Confirm(m);
        }),
    });
    d.ShowSave();
    if (d.hInstance() >= 1)
        d.cdFreeLibrary();

    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(infoReadOnly);
    // A button click arrives as the bare control id, since the click notification code is 0. An
    // edit change carries EN_CHANGE in the high word, so its number has to be built with
    // MakeWParam.
    EXPECT_TRUE(log.Has(QStringLiteral("WMCommand %1").arg(kHelpControl)));
    EXPECT_TRUE(log.Has(QStringLiteral("WMCommand %1").arg(MakeWParam(kCommentControl, EN_CHANGE))));
    EXPECT_EQ(comment, QStringLiteral("bench radio\nsecond line\n"));
    EXPECT_EQ(versionChosen, QStringLiteral("0104"));
    EXPECT_EQ(d.FileName(), Path("new.v47p"));
    EXPECT_EQ(d.FileTitle(), QStringLiteral("new.v47p"));
    EXPECT_TRUE(d.flags() & OFN_ENABLETEMPLATE);
    // Freeing the library must also reset the handle, so that a later dialog does not use a
    // released one.
    EXPECT_EQ(d.hInstance(), 0);
}

TEST_F(FileDialogs, OpenTemplateShowsPreviewBoxesAndNoVersionList)
{
    cCommonDialog d;
    // Each flag starts with the opposite of its expected value, so the test also fails if
    // InitDialog is never raised.
    bool commentReadOnly = false;
    bool hasHelp = false;
    bool hasVersions = true;
    QObject::connect(&d, &cCommonDialog::InitDialog, [&](QWidget* h) {
        auto* comments = qobject_cast<QPlainTextEdit*>(GetDlgItem(h, kCommentControl));
        commentReadOnly = comments && comments->isReadOnly();
        hasHelp = qobject_cast<QPushButton*>(GetDlgItem(h, kHelpControl)) != nullptr;
        hasVersions = GetDlgItem(h, kVersionListControl) != nullptr;
    });
    d.setInitDir(dir);
    d.setFlags(530500);
    d.setHookDialog(true);
    // A bare file name in capitals has to be enough to reach the templates; the checks on the
    // comment box and the help button would fail otherwise.
    d.cdLoadLibrary(QStringLiteral("MIRVANE.DLL"));
    d.setTemplateName(kOpenTemplate);
    DialogScript script({Reject()});
    d.ShowOpen();
    d.cdFreeLibrary();
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(commentReadOnly);
    EXPECT_TRUE(hasHelp);
    EXPECT_FALSE(hasVersions);
}

TEST_F(FileDialogs, WithoutTheTemplateLibraryTheDialogShowsPlain)
{
    cCommonDialog d;
    // A library of another name gives handle 0 and no error, and freeing that handle must do no
    // harm.
    d.cdLoadLibrary(dir + QStringLiteral("/Other.dll"));
    EXPECT_EQ(d.hInstance(), 0);
    d.cdFreeLibrary(); // nothing to free
    // Starts as true so that the final check proves that the handler ran and found no comment box.
    bool panel = true;
    QObject::connect(&d, &cCommonDialog::InitDialog,
                     [&](QWidget* h) { panel = GetDlgItem(h, kCommentControl) != nullptr; });
    d.setInitDir(dir);
    d.setFlags(530500);
    d.setHookDialog(true);
    // A template is still named although no library is loaded. With handle 0 the dialog opens
    // without a panel and OFN_ENABLETEMPLATE is missing from the returned flags; a nonzero handle
    // without a matching template makes the dialog fail instead, as the next test shows.
    d.setTemplateName(kOpenTemplate);
    DialogScript script({Do([](QWidget* m) {
        TypeFileName(m, QStringLiteral("b.v47p"));
        Confirm(m);
    })});
    d.ShowOpen();
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(panel);
    EXPECT_EQ(d.FileName(), Path("b.v47p"));
    EXPECT_FALSE(d.flags() & OFN_ENABLETEMPLATE);
}

// No DialogScript is running here: the calls have to fail before a dialog opens, because nothing
// would close one.
TEST_F(FileDialogs, ATemplateTheLibraryLacksFailsTheDialog)
{
    GCommonDialog g;
    const int32_t library = mTemplates::LoadTemplateLibrary(QStringLiteral("Mirvane.dll"));
    struct Case {
        int32_t hInstance;
        // The first case pairs a loaded library with a template number it lacks, the second a
        // known template with a handle one above the loaded one. Both must report the same
        // extended error.
        int32_t templateName;
    } cases[] = {{library, 103}, {library + 1, kOpenTemplate}};
    for (const Case& c : cases) {
        OpenFileNameArgs a;
        a.InitDir = dir;
        a.flags = OFN_ENABLETEMPLATE;
        a.hInstance = c.hInstance;
        a.TemplateName = c.templateName;
        EXPECT_FALSE(g.VBGetOpenFileName2(a));
        EXPECT_EQ(g.ExtendedError(), CDERR_FINDRESFAILURE);
        EXPECT_EQ(g.APIReturn(), 0);
    }

    // Through the object: the extended error joined to the base, whatever
    // CancelError holds.
    for (bool cancelError : {false, true}) {
        cCommonDialog d;
        d.setCancelError(cancelError);
        d.setHInstance(library);
        d.setTemplateName(103);
        d.setFlags(OFN_ENABLETEMPLATE);
        const plat::VbError e = Caught([&] { d.ShowSave(); });
        // The two codes are combined by a bitwise OR, not by addition. The next check pins the
        // result to 13454, so a change to either constant that alters the number seen by callers
        // is noticed.
        EXPECT_EQ(e.number(), static_cast<long>(CDERR_FINDRESFAILURE) | static_cast<long>(eeBaseCommonDialog));
        EXPECT_EQ(e.number(), 13454);
        EXPECT_EQ(e.source(), QStringLiteral("Extensions.cCommonDialog"));
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Extensions: ShowSave\r\nExtensions: pCommonDialogError\r\n")));
    }
    // Released last, since both loops use the handle.
    mTemplates::FreeTemplateLibrary(library);
}

// A file name that is too long makes the call fail after a hook was requested. The hook and the
// event sink must both be released on that path; otherwise later messages would reach an object
// whose dialog never opened.
TEST_F(FileDialogs, AFailedPreparationLeavesNoHookBehind)
{
    cCommonDialog d;
    EventLog log;
    Record(d, log);
    d.setHookDialog(true);
    d.setFileName(QString(261, u'x')); // longer than the name buffer

    const plat::VbError e = Caught([&] { d.ShowOpen(); });
    EXPECT_EQ(e.number(), plat::ErrNo::InvalidProcedureCall);
    EXPECT_EQ(e.description(), QStringLiteral("Extensions: ShowOpen\r\nExtensions: VBGetOpenFileName2\r\n"
                                              "Invalid procedure call or argument"));
    EXPECT_EQ(mDialogHook::HookedDialog(), nullptr);
    // With no dialog hooked, the hook function has to accept a message and return 0.
    EXPECT_EQ(mDialogHook::DialogHookFunction(nullptr, WM_INITDIALOG, 0, 0), 0);

    // The same object's sink is released too: its dispatcher reaches no one.
    GCommonDialog g;
    SaveFileNameArgs a;
    a.FileName = QString(300, u'y');
    a.Hook = true;
    // Lends the sink of the recorded object to a separate GCommonDialog, so that an event slipping
    // through after the failure would show up in the log.
    a.EventSink = &d.EventSink();
    EXPECT_THROW(g.VBGetSaveFileName2(a), plat::VbError);
    EXPECT_EQ(mDialogHook::HookedDialog(), nullptr);
    g.DialogHook(nullptr, WM_INITDIALOG, 0, 0);
    // Covers both halves of the test: neither the failed calls nor the message sent directly to
    // DialogHook raised an event, not even DialogClose.
    EXPECT_TRUE(log.events.isEmpty());
}

// An error raised in an event handler has to travel out of the dialog's modal loop to the caller
// of ShowOpen, with its number and source intact, and the dialog must close on the way.
TEST_F(FileDialogs, AFailingEventHandlerEndsTheDialogAndReachesTheCaller)
{
    cCommonDialog d;
    EventLog log;
    Record(d, log);
    QObject::connect(&d, &cCommonDialog::InitDone,
                     [](QWidget*) { plat::Raise(777, QStringLiteral("Preview failed"), QStringLiteral("KV4700Mavek")); });
    d.setInitDir(dir);
    d.setHookDialog(true);
    // A script without steps counts as finished at once, so it only watches for a dialog that
    // stays open; after more than three seconds it would fail the test and reject that dialog.
    DialogScript script({}, 3000); // the dialog must close by itself
    const plat::VbError e = Caught([&] { d.ShowOpen(); });
    EXPECT_EQ(e.number(), 777);
    EXPECT_EQ(e.source(), QStringLiteral("KV4700Mavek"));
    // Read from the bottom, the text retraces the error's path: raised in the handler, through
    // InitDone, DialogHook and DialogHookFunction, then VBGetOpenFileName2 and ShowOpen, with one
    // line added at each boundary.
    EXPECT_EQ(e.description(), QStringLiteral("Extensions: ShowOpen\r\nExtensions: VBGetOpenFileName2\r\n"
                                              "Extensions: DialogHookFunction\r\nExtensions: DialogHook\r\n"
                                              "Extensions: InitDone\r\nPreview failed"));
    // DialogClose is raised even when the dialog ends through an error, so handlers can rely on it
    // for cleaning up.
    EXPECT_EQ(log.events.last(), QStringLiteral("DialogClose"));
    EXPECT_EQ(mDialogHook::HookedDialog(), nullptr);
}

// The inner dialog is opened while the outer one is still handling InitDone, so two hooked dialogs
// are nested. Closing the inner one must give the hook back to the outer one, or the outer
// DialogOK and DialogClose would be lost.
TEST_F(FileDialogs, ADialogOpenedFromAHandlerLeavesTheOuterDialogItsEvents)
{
    cCommonDialog outer;
    EventLog log;
    // Only the outer object is recorded, so the DialogClose expected at the end of the log cannot
    // come from the inner dialog.
    Record(outer, log);
    cCommonDialog inner;
    inner.setHookDialog(true);
    bool innerClosed = false;
    QObject::connect(&inner, &cCommonDialog::DialogClose, [&] { innerClosed = true; });
    QObject::connect(&outer, &cCommonDialog::InitDone, [&](QWidget*) { inner.ShowColor(); });
    outer.setInitDir(dir);
    outer.setHookDialog(true);

    DialogScript script({
        [](QWidget* m) {
            // The outer file dialog may be the active one during the first ticks; the cast then
            // gives null and the step is tried again until the colour dialog is visible.
            auto* colour = qobject_cast<QColorDialog*>(m);
            if (!colour || !colour->isVisible())
                return false;
            colour->accept();
            return true;
        },
        [&](QWidget* m) {
            // Waits for the inner DialogClose as well as for a visible file dialog, so that typing
            // starts only when the outer dialog is in control again.
            if (!innerClosed || !AsFileDialog(m) || !m->isVisible())
                return false;
            TypeFileName(m, QStringLiteral("a.v47p"));
            Confirm(m);
            return true;
        },
    });
    outer.ShowOpen();
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(log.Has(QStringLiteral("DialogOK")));
    EXPECT_EQ(log.events.last(), QStringLiteral("DialogClose"));
    EXPECT_EQ(outer.FileName(), Path("a.v47p"));
}

// Centring is tried against a widget, an object that offers a widget through its hWnd property, an
// object without one, and a widget off the screen. The positions are recorded inside InitDone and
// compared once the dialog has closed.
TEST_F(FileDialogs, CentreDialogAndGetDialogSizeWorkOnTheWholeDialog)
{
    QWidget frame;
    frame.setGeometry(100, 80, 400, 300);
    frame.show();
    QWidget offScreen;
    offScreen.setGeometry(-900, -900, 200, 200);
    QObject plainObject;
    QObject withHandle;
    withHandle.setProperty("hWnd", QVariant::fromValue<QObject*>(&frame));

    cCommonDialog d;
    QRect reported;
    QRect dialogRect;
    QPoint overFrame, overHandle, overWorkArea, afterOffScreen;
    QObject::connect(&d, &cCommonDialog::InitDone, [&](QWidget* h) {
        // The handler receives a child widget, while size and position belong to its parent, the
        // dialog window; measuring the child would give the wrong rectangle.
        QWidget* window = h->parentWidget();
        int32_t l = 0, t = 0, w = 0, hh = 0;
        d.GetDialogSize(h, l, t, w, hh);
        reported = QRect(l, t, w, hh);
        dialogRect = window->frameGeometry();
        d.CentreDialog(h, &frame);
        overFrame = window->frameGeometry().topLeft();
        d.CentreDialog(h, &withHandle);
        overHandle = window->frameGeometry().topLeft();
        d.CentreDialog(h, &plainObject);
        overWorkArea = window->frameGeometry().topLeft();
        // Must follow the call with plainObject: the last check expects the window to stay exactly
        // where that call put it.
        d.CentreDialog(h, &offScreen);
        afterOffScreen = window->frameGeometry().topLeft();
    });
    d.setInitDir(dir);
    d.setHookDialog(true);
    DialogScript script({WaitFor([&] { return !reported.isNull(); }), Reject()});
    d.ShowOpen();
    EXPECT_TRUE(script.Finished());

    EXPECT_EQ(reported, dialogRect);
    const int w = reported.width();
    const int h = reported.height();
    const QRect f = frame.frameGeometry();
    // Half of the size difference is added to the frame's corner: a dialog of 300 by 200 over a
    // rectangle at 100,80 of 400 by 300 goes to 150,130. A wider dialog gives a negative offset,
    // and integer division rounds it toward zero: (400 - 651) / 2 is -125.
    const QPoint expectedOverFrame(f.x() + (f.width() - w) / 2, f.y() + (f.height() - h) / 2);
    EXPECT_EQ(overFrame, expectedOverFrame);
    EXPECT_EQ(overHandle, expectedOverFrame);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(overWorkArea, QPoint(area.x() + (area.width() - w) / 2, area.y() + (area.height() - h) / 2));
    EXPECT_EQ(afterOffScreen, overWorkArea); // a centre rectangle off the screen moves nothing
}

TEST_F(FileDialogs, OverwritingAFileIsAskedThroughTheMessageSink)
{
    // The answers are queued before the dialog opens, because the question is asked while ShowSave
    // is blocking. They are used in order: No keeps the dialog open, Yes lets the second
    // confirmation through.
    kvtest::Sink().Push(plat::Answer::No);
    kvtest::Sink().Push(plat::Answer::Yes);
    cCommonDialog d;
    d.setInitDir(dir);
    d.setFlags(OFN_OVERWRITEPROMPT);
    // Starts at -1, so a second step that never ran is not mistaken for one that found no message.
    int shownAfterNo = -1;
    DialogScript script({
        Do([](QWidget* m) {
            TypeFileName(m, QStringLiteral("a.v47p"));
            Confirm(m);
        }),
        Do([&](QWidget* m) {
            // Counted before the second confirmation, so exactly one question must have been asked
            // by then; the total of two is checked after the dialog has closed.
            shownAfterNo = static_cast<int>(kvtest::Sink().shown.size());
            Confirm(m);
        }),
    });
    d.ShowSave();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(shownAfterNo, 1);
    ASSERT_EQ(kvtest::Sink().shown.size(), 2u);
    EXPECT_TRUE(kvtest::Sink().shown[0].text.startsWith(QStringLiteral("a.v47p already exists.")));
    EXPECT_EQ(d.FileName(), Path("a.v47p"));
}

TEST_F(FileDialogs, ASelectionLongerThanTheBufferComesBackWhole)
{
    QStringList names;
    QString typed;
    for (int i = 0; i < 45; ++i) {
        // Each name has 199 characters: 4 for the numbered start, 190 of filling and 5 for the
        // extension. The 45 names alone make 8955 characters, more than the buffer's 8192. The
        // number is padded to two digits so that sorting as text keeps the order in which the
        // names were made.
        names << QStringLiteral("f%1-").arg(i, 2, 10, QChar(u'0')) + QString(190, u'x') + QStringLiteral(".v47p");
        kvtest::WriteFile(dir + u'/' + names.last(), "data");
        typed += u'"' + names.last() + QStringLiteral("\" ");
    }
    cCommonDialog d;
    d.setInitDir(dir);
    d.setFlags(OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST);
    DialogScript script({Do([&](QWidget* m) {
        TypeFileName(m, typed);
        Confirm(m);
    })});
    d.ShowOpen();
    EXPECT_TRUE(script.Finished());
    EXPECT_GT(d.FileName().size(), 8192);
    // A long result is neither cut nor padded to a fixed size, but it still ends in the double
    // null that ParseMultiFileName needs to find its end.
    EXPECT_TRUE(d.FileName().endsWith(QString(2, kNul)));
    QString folder;
    QStringList files;
    int32_t count = 0;
    d.ParseMultiFileName(folder, files, count);
    EXPECT_EQ(folder, dir);
    EXPECT_EQ(count, 45);
    // Sorted before comparing, so the test does not depend on the order in which the dialog
    // returns the selected names.
    QStringList sorted = files;
    sorted.sort();
    EXPECT_EQ(sorted, names);
}
