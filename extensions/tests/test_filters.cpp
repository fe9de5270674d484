// File-type filters and the split of a multiple selection.
#include "extensions/FileFilter.h"
#include "extensions/GCommonDialog.h"
#include "extensions/cCommonDialog.h"

#include <gtest/gtest.h>

using namespace Extensions;

namespace {
// A C string ends at its first real NUL, so text with NULs inside cannot come straight from a
// literal. The marker is swapped in after the conversion, which also means that no case can
// contain a genuine tilde.
QString Z(const char* text)
{
    // Test notation: "~" stands for a NUL character.
    QString s = QString::fromLatin1(text);
    s.replace(u'~', QChar(0));
    return s;
}
} // namespace

// The colon is a separator just like the bar, so a description with a colon falls into two pieces.
// An empty filter still gets the closing pair of NULs and does not come back empty.
TEST(FileFilter, BarsAndColonsBecomeNulsWithTwoMoreAtTheEnd)
{
    struct Case {
        const char* filter;
        const char* expected;
    } cases[] = {
        {"All (*.*)| *.*", "All (*.*)~ *.*~~"},
        {"KV4700 Conv Files(*.v47p)|*.v47p|All Files (*.*)|*.*", "KV4700 Conv Files(*.v47p)~*.v47p~All Files (*.*)~*.*~~"},
        {"Text: plain|*.txt", "Text~ plain~*.txt~~"},
        {"", "~~"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeFilterString(QString::fromLatin1(c.filter)), Z(c.expected)) << c.filter;
}

TEST(FileFilter, PairsEndAtTheFirstIncompletePair)
{
    const auto pairs = FilterPairs(MakeFilterString(QStringLiteral("Conv(*.v47p)|*.v47p;*.V47P|All| *.*")));
    // Stops the test here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs[0].first, QStringLiteral("Conv(*.v47p)"));
    EXPECT_EQ(pairs[0].second, QStringLiteral("*.v47p;*.V47P"));
    // The blank in front of the pattern is kept; nothing is trimmed.
    EXPECT_EQ(pairs[1].second, QStringLiteral(" *.*"));
    // A colon in a description cuts it: "*.txt" is left without a pattern.
    EXPECT_EQ(FilterPairs(MakeFilterString(QStringLiteral("Text: plain|*.txt"))).size(), 1);
}

// Indexes count from 1. "A|*.a|B|*.b" becomes "A~*.a~B~*.b~~", so index 3 meets the two empty
// pieces made by the closing NULs and gives a lone NUL. Index 4 lies past the end and gives an
// empty string, as do zero and negative indexes.
TEST(FileFilter, LookupGivesThePairWithItsNul)
{
    const QString s = MakeFilterString(QStringLiteral("A|*.a|B|*.b"));
    struct Case {
        int32_t index;
        QString expected;
    } cases[] = {
        {1, Z("A~*.a")}, {2, Z("B~*.b")}, {3, Z("~")}, {4, {}}, {0, {}}, {-1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterLookup(s, c.index), c.expected) << c.index;
    EXPECT_EQ(FilterLookup(QString(), 1), QString());
    EXPECT_EQ(FilterLookup(QStringLiteral("no nul"), 1), QString());
}

TEST(MultiFileName, SplitsSingleAndMultipleSelections)
{
    // A slash at position 0 does not count as the end of a folder, so "/one.v47p" stays whole. In
    // a multiple selection the first piece is the folder, and the run of NULs at the end adds no
    // empty file names.
    struct Case {
        const char* fileName;
        const char* dir;
        QStringList files;
    } cases[] = {
        {"/data/radios/one.v47p", "/data/radios", {QStringLiteral("one.v47p")}},
        {"one.v47p", "", {QStringLiteral("one.v47p")}},
        {"/one.v47p", "", {QStringLiteral("/one.v47p")}},
        {"/data~a.v47p~b.v47p~~~~~", "/data", {QStringLiteral("a.v47p"), QStringLiteral("b.v47p")}},
        // One file chosen in a multiple selection: its full path.
        {"/data/a.v47p~~~~", "", {QStringLiteral("/data/a.v47p")}},
    };
    cCommonDialog d;
    for (const Case& c : cases) {
        d.setFileName(Z(c.fileName));
        // All three results start with wrong values, so a case passes only if the call overwrites
        // each of them, including an empty folder.
        QString dir = QStringLiteral("stale");
        QStringList files{QStringLiteral("stale")};
        int32_t count = 7;
        d.ParseMultiFileName(dir, files, count);
        EXPECT_EQ(dir, QString::fromLatin1(c.dir)) << c.fileName;
        EXPECT_EQ(files, c.files) << c.fileName;
        EXPECT_EQ(count, c.files.size()) << c.fileName;
    }
}

TEST(FileTitle, NameWithoutFolderOrNothing)
{
    // A name of 260 characters gives no title at all instead of a shortened one, and a path ending
    // in a slash has no name to give.
    struct Case {
        QString path;
        QString title;
    } cases[] = {
        {QStringLiteral("/data/radios/one.v47p"), QStringLiteral("one.v47p")},
        {QStringLiteral("one"), QStringLiteral("one")},
        {QStringLiteral("/data/radios/"), {}},
        {{}, {}},
        {QStringLiteral("/data/") + QString(260, u'n'), {}},
    };
    GCommonDialog g;
    for (const Case& c : cases)
        EXPECT_EQ(g.VBGetFileTitle(c.path), c.title) << c.path.left(40).toStdString();
}

TEST(FileFilter, NameFiltersOfTheToolkitDialogForBothDialogPaths)
{
    // Semicolons between patterns turn into the blanks that Qt expects, and "*.*" turns into "*",
    // since the former would demand a dot in the name. The pattern is appended even if the
    // description already shows it.
    const struct {
        const char* filter;
        QStringList names;
    } rows[] = {
        {"KV4700 Conv Files(*.v47p)|*.v47p|All Files (*.*)|*.*",
         {QStringLiteral("KV4700 Conv Files(*.v47p) (*.v47p)"), QStringLiteral("All Files (*.*) (*)")}},
        {"Text|*.txt;*.log", {QStringLiteral("Text (*.txt *.log)")}},
        {"Application|KV4700Vesko|All Files|*.*", {QStringLiteral("Application (KV4700Vesko)"), QStringLiteral("All Files (*)")}},
        {"", {}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(QtNameFiltersOf(QString::fromLatin1(r.filter)), r.names) << r.filter;
}
