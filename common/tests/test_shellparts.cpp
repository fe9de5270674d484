// The shell parts every program shares: the recent-file list in the
// program's settings and its menu names, the help wrapper and the About box.
#include "common/About.h"
#include "common/Application.h"
#include "common/HTMLHelp.h"
#include "common/SuiteStrings.h"
#include "common/clsMRU.h"
#include "platform/HelpViewer.h"
#include "testing/TestEnv.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Shared by the RecentFiles fixture and the About box tests, which have no fixture and so call it
// first themselves. The two parameters become strings 105 and 102, so a test can vary the title or
// the notice alone.
void InstallContext(const QString& aboutTitle = QStringLiteral("About Title"),
                    const QString& notice = QStringLiteral("Notice"))
{
    app::AppContext c;
    c.programName = QStringLiteral("CommonShellTest");
    c.strings = app::SuiteStrings({{103, QStringLiteral("2")},
                                   {102, notice},
                                   {104, QStringLiteral("Title %0:s")},
                                   {105, aboutTitle},
                                   {108, QStringLiteral("Plain Title")}});
    c.translatorExists = [] { return true; };
    c.nlsFmt = [](const QString& text, const QStringList& args) {
        QString s = text;
        // QString::arg fills the "%1" inside "%%1:s" and leaves the first percent sign, so i = 0
        // looks for "%0:s": "Title %0:s" with the argument "X" gives "Title X".
        for (int i = 0; i < args.size(); ++i)
            s.replace(QStringLiteral("%%1:s").arg(i), args[i]);
        return s;
    };
    app::AppInstallContext(std::move(c));
}

class RecentFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        kvtest::ClearSettings();
        InstallContext();
    }
    // Writes the settings directly instead of through clsMRU::Save, so a test can set up lists
    // that Save would not leave, such as twelve entries. Keys count from 1: entries[0] goes to
    // MRU1. Values from an earlier, longer list are not removed.
    static void Store(const QStringList& entries)
    {
        const int type = app::AppGetAppType();
        app::AppSaveUserSetting(type, QStringLiteral("MRUNum"), static_cast<int>(entries.size()));
        for (int i = 0; i < entries.size(); ++i)
            app::AppSaveUserSetting(type, QStringLiteral("MRU%1").arg(i + 1), entries[i]);
    }
    static QStringList Stored()
    {
        // Has to start empty: GetArray leaves the list it is given as it was when no entries are
        // stored.
        QStringList list;
        app::clsMRU().GetArray(list);
        return list;
    }
    // A shorter list is the start of a longer one, so Paths(4) equals the first four of Paths(5),
    // with file1 as the most recent.
    static QStringList Paths(int n)
    {
        QStringList list;
        for (int i = 1; i <= n; ++i)
            list << QStringLiteral("/data/file%1.v47p").arg(i);
        return list;
    }
};

TEST_F(RecentFiles, DisplayNamesShortenTheMiddleFolders)
{
    // The first folder, the last folder and the file name stay whole; the second folder shrinks to
    // its first letter and "..", and any folders between it and the last become one "...". Short
    // paths are left alone: the one of 27 characters under C:\Short is shown in full, while the
    // one of 33 under C:\Data is cut to 30. A share counts its server and share name as the part
    // to keep, and each path keeps its own kind of slash.
    const struct {
        const char* path;
        const char* shown;
    } rows[] = {
        {R"(C:\Projects\Customer\Radios\Site\North\config.v47p)", R"(C:\Projects\C..\...\North\config.v47p)"},
        {R"(C:\Data\Radios\Fleet7\config.v47p)", R"(C:\Data\R..\Fleet7\config.v47p)"},
        {R"(\\server\share\dept\radios\site\file.v47p)", R"(\\server\share\d..\...\site\file.v47p)"},
        {R"(C:\config.v47p)", R"(C:\config.v47p)"},
        {R"(C:\Short\Folder\Name\a.v47p)", R"(C:\Short\Folder\Name\a.v47p)"},
        // Nothing but the first folder and a long file name: nothing to take out.
        {R"(C:\Folder\a-very-long-file-name-of-the-radio.v47p)", R"(C:\Folder\a-very-long-file-name-of-the-radio.v47p)"},
        {"/home/engineer/radios/site/north/config.v47p", "/home/e../.../north/config.v47p"},
    };
    QStringList paths;
    for (const auto& r : rows)
        paths << QString::fromLatin1(r.path);
    Store(paths);
    app::clsMRU mru;
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        // Entries are numbered from 1, the array from 0. The full path must still come back from
        // GetFileName, since the shortened name can't be used to open the file.
        EXPECT_EQ(mru.GetDisplayName(i + 1), QString::fromLatin1(rows[i].shown)) << rows[i].path;
        EXPECT_EQ(mru.GetFileName(i + 1), QString::fromLatin1(rows[i].path));
    }
    // Beyond the count, and entry 0, give the empty text.
    EXPECT_EQ(mru.GetDisplayName(static_cast<int>(std::size(rows)) + 1), QString());
    EXPECT_EQ(mru.GetFileName(static_cast<int>(std::size(rows)) + 1), QString());
    EXPECT_EQ(mru.GetFileName(0), QString());
}

TEST_F(RecentFiles, SavePutsThePathFirstAndKeepsTheRestInOrder)
{
    const QStringList five = Paths(5);
    const QStringList ten = Paths(10);
    const QString fresh = QStringLiteral("/data/new.v47p");
    // A path already in the list moves to the front without leaving a second copy: saving file3 of
    // five gives 3, 1, 2, 4, 5. A new path pushes the others down, and in a list of ten the last
    // one, file10, drops out.
    const struct {
        const char* what;
        QStringList before;
        QString saved;
        QStringList after;
    } rows[] = {
        {"nothing stored", {}, fresh, {fresh}},
        {"entry 3 of five", five, five[2], {five[2], five[0], five[1], five[3], five[4]}},
        {"entry 1 stays", five, five[0], five},
        {"the last entry", five, five[4], {five[4], five[0], five[1], five[2], five[3]}},
        {"new into four", Paths(4), fresh, QStringList{fresh} + Paths(4)},
        {"new into a full list", ten, fresh, QStringList{fresh} + ten.mid(0, 9)},
        {"another letter case is another file", {QStringLiteral("/data/A.v47p")}, QStringLiteral("/data/a.v47p"),
         {QStringLiteral("/data/a.v47p"), QStringLiteral("/data/A.v47p")}},
    };
    for (const auto& r : rows) {
        // SetUp runs once for the whole test, not for each row, so the values of the row before
        // are cleared here.
        kvtest::ClearSettings();
        Store(r.before);
        app::clsMRU().Save(r.saved);
        // Each check makes a new clsMRU, so what it sees has come through the settings and not
        // from the object that saved.
        EXPECT_EQ(Stored(), r.after) << r.what;
        EXPECT_EQ(app::clsMRU().Num(), r.after.size()) << r.what;
        EXPECT_EQ(app::clsMRU().Last(), r.saved) << r.what;
    }
}

TEST_F(RecentFiles, AStoredCountAboveTheMaximumIsReadAsStoredButSavedAsTen)
{
    const QStringList twelve = Paths(12);
    Store(twelve);
    EXPECT_EQ(app::clsMRU().Num(), 12);
    EXPECT_EQ(Stored(), twelve);
    // The path is already entry 1, so the order can't change; the count falling from 12 to 10
    // comes from the limit that Save applies.
    app::clsMRU().Save(twelve[0]);
    EXPECT_EQ(app::clsMRU().Num(), 10);
    // Values beyond the count stay in place and are ignored.
    EXPECT_EQ(Stored(), twelve.mid(0, 10));
    // Read straight from the settings, because GetArray stops at the count and would not show
    // entry 12.
    EXPECT_EQ(app::AppGetUserSetting(app::AppGetAppType(), QStringLiteral("MRU12"), QString()).toString(), twelve[11]);
}

TEST_F(RecentFiles, MissingOrBrokenCountMeansNoEntries)
{
    // One object serves all the steps: its count changes as the setting does, so Num reads the
    // settings at each call and keeps no copy.
    app::clsMRU mru;
    EXPECT_EQ(mru.Num(), 0);
    EXPECT_EQ(mru.Last(), QString());
    QStringList untouched{QStringLiteral("kept")};
    mru.GetArray(untouched);
    EXPECT_EQ(untouched, QStringList{QStringLiteral("kept")});
    // The count is taken from the digits the text begins with: "x3" begins with none and gives 0,
    // while "2 entries" gives 2.
    app::AppSaveUserSetting(app::AppGetAppType(), QStringLiteral("MRUNum"), QStringLiteral("x3"));
    EXPECT_EQ(mru.Num(), 0);
    app::AppSaveUserSetting(app::AppGetAppType(), QStringLiteral("MRUNum"), QStringLiteral("2 entries"));
    EXPECT_EQ(mru.Num(), 2);
}

TEST_F(RecentFiles, SettingLastWritesEntryOneOnly)
{
    Store(Paths(3));
    app::clsMRU mru;
    // Unlike Save, this overwrites: file1 is lost, not moved down to entry 2, and the count stays
    // at 3.
    mru.SetLast(QStringLiteral("/data/other.v47p"));
    EXPECT_EQ(Stored(), (QStringList{QStringLiteral("/data/other.v47p"), Paths(3)[1], Paths(3)[2]}));
    EXPECT_EQ(mru.Num(), 3);
}

class HelpWrapper : public ::testing::Test {
protected:
    // The sink is emptied first because the tests compare its whole list of messages, and one left
    // from an earlier test would make them fail.
    void SetUp() override
    {
        kvtest::Sink().Reset();
        file = kvtest::FreshDir(QStringLiteral("help")) + QStringLiteral("/kv.chm");
        kvtest::WriteFile(file, "<html><body><a name=\"contents\"></a><p>Contents</p></body></html>");
    }
    // A help window opened without a parent isn't destroyed with the test's caller widget, so it
    // is closed here, also when an ASSERT has ended the test early.
    void TearDown() override { plat::help::CloseAllHelpWindows(); }
    QString file;
};

TEST_F(HelpWrapper, TargetNamesTheWindowTypeOnlyWhenOneIsGiven)
{
    app::HTMLHelp h;
    h.SetCHMFile(QStringLiteral("/p/kv.chm"));
    // A window type of blanks alone counts as none, but blanks around a real name are kept: "
    // main" gives "> main". The path is only joined as text here, so the file need not exist.
    const struct {
        const char* window;
        const char* target;
    } rows[] = {{"", "/p/kv.chm"}, {"   ", "/p/kv.chm"}, {"main", "/p/kv.chm>main"}, {" main", "/p/kv.chm> main"}};
    for (const auto& r : rows) {
        h.SetHHWindow(QString::fromLatin1(r.window));
        EXPECT_EQ(h.Target(), QString::fromLatin1(r.target)) << '"' << r.window << '"';
    }
}

TEST_F(HelpWrapper, HandleIsTheOpenWindowThenTheClosedNoticeOnceThenTheNoHandleNotice)
{
    app::HTMLHelp h;
    EXPECT_EQ(h.HHWndHandle(), nullptr);
    ASSERT_EQ(kvtest::Sink().Texts(), QStringList{QStringLiteral("No HTML Help window handle to retrieve.")});
    EXPECT_EQ(kvtest::Sink().shown[0].title, QStringLiteral("HTML Help Class"));
    EXPECT_EQ(kvtest::Sink().shown[0].type, plat::DialogType::Information);

    h.SetCHMFile(file);
    h.SetHHWindow(QStringLiteral("main"));
    QWidget caller;
    h.HHDisplayContents(&caller);
    plat::help::HelpWindow* w = h.HHWndHandle();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->File(), file);
    EXPECT_EQ(w->CurrentAnchor(), plat::help::kContentsAnchor);
    // Not on top: the window stands on its own, not owned by the caller.
    EXPECT_EQ(w->parentWidget(), nullptr);
    // Still the one notice from the first call: opening the window and fetching its handle added
    // no message.
    EXPECT_EQ(kvtest::Sink().shown.size(), 1u);

    w->close();
    // No event loop runs in the test, so a deferred delete would otherwise stay pending. After
    // this, w must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kvtest::Sink().Reset();
    // The first call reports the closed window and forgets it, so the second finds no handle and
    // gives the other notice.
    EXPECT_EQ(h.HHWndHandle(), nullptr);
    EXPECT_EQ(h.HHWndHandle(), nullptr);
    EXPECT_EQ(kvtest::Sink().Texts(), (QStringList{QStringLiteral("The last HTML Help window opened has been closed."),
                                                   QStringLiteral("No HTML Help window handle to retrieve.")}));
}

TEST_F(HelpWrapper, SearchOpensTheSearchAndOnTopIsOwnedByTheCaller)
{
    app::HTMLHelp h;
    h.SetCHMFile(file);
    // Set before the display call, since the window gets its parent when it is opened.
    h.SetHHShowOnTop(true);
    QWidget caller;
    h.HHDisplaySearch(&caller);
    plat::help::HelpWindow* w = h.HHWndHandle();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->SearchBox()->isVisible());
    EXPECT_NE(w->parentWidget(), nullptr);
}

TEST_F(HelpWrapper, AFileThatCannotBeShownStoresNoHandle)
{
    app::HTMLHelp h;
    h.SetCHMFile(file + QStringLiteral(".missing"));
    h.HHDisplayContents(nullptr);
    EXPECT_EQ(h.HHWndHandle(), nullptr);
    // The only message comes from asking for the handle; the failed display adds none, and the
    // notice is not the one for a window that was closed.
    EXPECT_EQ(kvtest::Sink().Texts(), QStringList{QStringLiteral("No HTML Help window handle to retrieve.")});
}

TEST(AboutBox, ShowsTitleVersionNoticeAndTheModeOfTheMomentItIsActivated)
{
    InstallContext();
    bool factory = true;
    int helpAsked = -1;
    QWidget* helpCaller = nullptr;
    app::AboutBoxParts parts;
    // The brackets mark text that went through translate: the notice shows them, the title
    // doesn't.
    parts.translate = [](const QString& s) { return QStringLiteral("[") + s + QStringLiteral("]"); };
    // Captures factory by reference, so the change further down reaches the box at its next
    // Form_Activate, without a new box being made.
    parts.modeText = [&factory] { return factory ? QStringLiteral("Factory Mode") : QStringLiteral("Customer Mode"); };
    parts.showHelp = [&](QWidget* caller, int id) {
        helpCaller = caller;
        helpAsked = id;
    };
    parts.helpContextId = 42;
    app::frmAbout box(parts);
    box.Form_Activate();
    EXPECT_EQ(box.lblAppTitle->text(), QStringLiteral("About Title"));
    EXPECT_EQ(box.lblVersion->text(), app::AppGetVersionString() + QLatin1Char('\r'));
    EXPECT_EQ(box.lblCopyright->text(), QStringLiteral("[Notice]"));
    EXPECT_EQ(box.lblFactCustMode->text(), QStringLiteral("Factory Mode"));
    factory = false;
    box.Form_Activate();
    EXPECT_EQ(box.lblFactCustMode->text(), QStringLiteral("Customer Mode"));
    box.cmdHelpVersion->click();
    EXPECT_EQ(helpAsked, 42);
    EXPECT_EQ(helpCaller, &box);
}

// The notice wraps onto a second line: the box opens tall enough to show
// all of it, under a window manager and without one.
TEST(AboutBox, OpensTallEnoughForTheWholeNotice)
{
    InstallContext(QStringLiteral("Dolv KV4700 Portable Vesko Application"),
                   QStringLiteral("Copyright \u00A9 Dolv Electronics Ltd. All rights reserved."));
    app::AboutBoxParts parts;
    parts.modeText = [] { return QStringLiteral("Factory Mode"); };
    app::frmAbout box(parts);
    box.show();
    // The layout sizes the labels while these events are handled; the heights below mean nothing
    // before that.
    QCoreApplication::processEvents();
    QLabel* notice = box.lblCopyright;
    ASSERT_GT(notice->width(), 0);
    EXPECT_GE(notice->height(), notice->heightForWidth(notice->width())) << notice->width();
    // Guards the test itself: a notice that fitted on one line would pass the height check without
    // showing anything about wrapping.
    EXPECT_GT(notice->heightForWidth(notice->width()), notice->fontMetrics().height()) << "the notice wraps";
    EXPECT_LE(notice->geometry().bottom(), box.lblMode->geometry().top());
}

TEST(AboutBox, AnEmptyAboutTitleFallsBackToTheProgramTitle)
{
    InstallContext(QString());
    // With no callbacks set, Form_Activate must still fill the box; the notice then appears as
    // stored, without translation.
    app::frmAbout box(app::AboutBoxParts{});
    box.Form_Activate();
    EXPECT_EQ(box.lblAppTitle->text(), app::AppGetString(104));
    // Needed beside the comparison above, which two empty texts would also pass.
    EXPECT_FALSE(box.lblAppTitle->text().isEmpty());
    EXPECT_EQ(box.lblCopyright->text(), QStringLiteral("Notice"));
}

} // namespace
