// The report's print file (its record form, the output a print run holds)
// and the renderer, on a recording surface.
#include "common/PrintFile.h"
#include "common/ReportRenderer.h"
#include "platform/Error.h"
#include "testing/FileSizeLimit.h"
#include "testing/QtPrinters.h"
#include "testing/RecordingSurface.h"
#include "testing/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

long failureOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
        plat::Err().Capture();
        const long n = plat::Err().Number;
        plat::Err().Clear();
        return n;
    }
    return 0;
}

TEST(PrintFile, TextsAreWrittenQuotedAndReadBackWhole)
{
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"Channels", "\"Channels\""},
        {"AB\"C", "\"AB\"\"C\""}, // a quote inside is doubled
        {"\"", "\"\"\"\""},
        {"one, two", "\"one, two\""},
        {"  blanks kept  ", "\"  blanks kept  \""},
        {"", ""}, // an empty text is a blank record
    };
    const QString path = kvtest::FreshDir("print") + "/" + app::kPrintFileName;
    {
        app::PrintFileOutput out(path);
        for (const auto& c : cases)
            app::PrintText(QString::fromUtf8(c.text));
        app::PrintBlank();
        out.Close();
    }
    QByteArray expected;
    QStringList texts;
    for (const auto& c : cases) {
        expected += QByteArray(c.line) + "\r\n";
        texts << QString::fromUtf8(c.text);
        EXPECT_EQ(app::ReadPrintRecord(QString::fromUtf8(c.line)), QString::fromUtf8(c.text)) << c.line;
    }
    expected += "\r\n";
    texts << QString();
    EXPECT_EQ(kvtest::ReadFile(path), expected);
    EXPECT_EQ(app::ReadPrintFile(path), texts);

    // Lines of other forms: unquoted up to the comma and trimmed; an
    // unescaped quote ends the text; plain line ends.
    EXPECT_EQ(app::ReadPrintRecord(" plain , rest"), "plain");
    EXPECT_EQ(app::ReadPrintRecord("\"AB\"C\""), "AB");
    EXPECT_EQ(app::ReadPrintRecord("\"open"), "open");
    ASSERT_TRUE(kvtest::WriteFile(path, "\"a\"\n\nb\n"));
    EXPECT_EQ(app::ReadPrintFile(path), (QStringList{"a", "", "b"}));
}

TEST(PrintFile, EachRunStartsTheFileAnewAndWritersNeedItOpen)
{
    const QString path = kvtest::FreshDir("print") + "/" + app::kPrintFileName;
    {
        app::PrintFileOutput out(path);
        app::PrintText("first run");
        app::PrintText("second line");
        // One run at a time.
        EXPECT_EQ(failureOf([&] { app::PrintFileOutput again(path); }), plat::ErrNo::FileAlreadyOpen);
        out.Close();
    }
    {
        app::PrintFileOutput out(path);
        app::PrintText("second run");
    }
    EXPECT_EQ(app::ReadPrintFile(path), QStringList{"second run"});
    EXPECT_EQ(failureOf([] { app::PrintText("nowhere"); }), plat::ErrNo::BadFileNameOrNumber);
    EXPECT_EQ(failureOf([] { app::PrintBlank(); }), plat::ErrNo::BadFileNameOrNumber);
    EXPECT_EQ(failureOf([&] { app::PrintFileOutput out(path + ".d/none/x.prt"); }), plat::ErrNo::PathNotFound);
    EXPECT_EQ(failureOf([&] { (void)app::ReadPrintFile(path + ".missing"); }), plat::ErrNo::FileNotFound);
    // The file lies in the program's user data folder.
    EXPECT_TRUE(app::PrintFilePath().endsWith("/tempPrintFile.prt")) << app::PrintFilePath().toStdString();
}

TEST(PrintFile, AWriteThatFailsRaises)
{
    const QString path = kvtest::FreshDir("print") + "/" + app::kPrintFileName;
    const long n = failureOf([&] {
        kvtest::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.Active());
        app::PrintFileOutput out(path);
        for (int i = 0; i < 100; ++i)
            app::PrintText(QString(40, QLatin1Char('x')));
        out.Close();
    });
    EXPECT_EQ(n, plat::ErrNo::DeviceIoError);
}

TEST(PrintFile, FieldsColumnsAndRules)
{
    EXPECT_EQ(app::PrintField("Tx Inhibit", "Busy"), QString("Tx Inhibit") + QString(30, ' ') + "Busy");
    const QString forty = "Disable Transparent Mode Escape Sequence";
    ASSERT_EQ(forty.size(), 40);
    EXPECT_EQ(app::PrintField(forty, "Enabled"), forty + "Enabled");
    EXPECT_EQ(app::PrintField(forty + "!", "1"), forty + "!1"); // never cut
    EXPECT_EQ(app::PrintColumn("ab", 4), "ab  ");
    EXPECT_EQ(app::PrintColumn("abcdef", 4), "abcdef");
    EXPECT_EQ(app::PrintRule('*', 3), "***");
}

// --- Renderer ---------------------------------------------------------------------

QString footer(int page) { return QStringLiteral("Page %1").arg(page); }

// A page of five lines: 1000 twips top margin, 200 a line, and the footer
// with its line of room and the bottom margin below them.
kvtest::RecordingSurface fivePerPage()
{
    kvtest::RecordingSurface s;
    s.height = 3400;
    s.width = 6000;
    return s;
}

TEST(ReportRenderer, PagesByMeasuredHeightWithAFooterEach)
{
    kvtest::RecordingSurface s = fivePerPage();
    QStringList records{"", "   ", app::kGridStart};
    for (int i = 1; i <= 12; ++i) {
        records << QStringLiteral("line %1").arg(i);
        if (i == 5)
            records << app::kGridStop << ""; // the blank that does not fit opens page 2
    }
    app::RenderReport(records, s, footer);
    EXPECT_EQ(s.Texts(1), (QStringList{"line 1", "line 2", "line 3", "line 4", "line 5", "Page 1"}));
    EXPECT_EQ(s.Texts(2), (QStringList{"", "line 6", "line 7", "line 8", "line 9", "Page 2"}));
    EXPECT_EQ(s.Texts(3), (QStringList{"line 10", "line 11", "line 12", "Page 3"}));
    EXPECT_EQ(s.events, (QStringList{"NewPage", "NewPage", "EndDoc"}));
    // Lines at the left margin, one below the other from the top margin; the
    // footer centred 1000 twips above the foot of the page.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.printed[static_cast<size_t>(i)].x, 1000);
        EXPECT_EQ(s.printed[static_cast<size_t>(i)].y, 1000 + 200 * i);
    }
    const auto& foot = s.printed[5];
    EXPECT_EQ(foot.x, 3000 - 300);
    EXPECT_EQ(foot.y, 2400);
}

TEST(ReportRenderer, OnePageAndNothingToPrint)
{
    kvtest::RecordingSurface one = fivePerPage();
    app::RenderReport({"a", "", "b", "c", "d"}, one, footer);
    EXPECT_EQ(one.Texts(1), (QStringList{"a", "", "b", "c", "d", "Page 1"}));
    EXPECT_EQ(one.events, QStringList{"EndDoc"});

    kvtest::RecordingSurface none = fivePerPage();
    app::RenderReport({"", app::kGridStart, "  ", app::kGridStop}, none, footer);
    EXPECT_TRUE(none.printed.empty());
    EXPECT_TRUE(none.events.isEmpty()); // no job
}

TEST(ReportRenderer, AFailureAbandonsTheJob)
{
    kvtest::RecordingSurface s = fivePerPage();
    s.failAtText = 2;
    EXPECT_EQ(failureOf([&] { app::RenderReport({"a", "b", "c", "d"}, s, footer); }), plat::ErrNo::DeviceIoError);
    EXPECT_EQ(s.Texts(1), (QStringList{"a", "b"}));
    EXPECT_EQ(s.events, QStringList{"AbandonDoc"});
}

// --- Line-counted pages ---------------------------------------------------------

QString countedFooter(int page) { return QString(38, ' ') + "Page " + QString::number(page); }
QStringList numbered(int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QStringLiteral("line %1").arg(i);
    return out;
}

TEST(CountedRenderer, PagesOfLinesPerPageLessOneWithTheFooterBelow)
{
    const struct {
        int records;
        int linesPerPage;
        int pages;
    } cases[] = {{89, 90, 1}, {90, 90, 2}, {178, 90, 2}, {179, 90, 3}, {49, 50, 1}, {50, 50, 2}, {0, 90, 1}, {10, 90, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.records << " records, " << c.linesPerPage << " lines a page");
        kvtest::RecordingSurface s;
        s.height = 90 * 205 + 200; // room for every line the count allows
        app::RenderCountedReport(numbered(c.records), s, c.linesPerPage, countedFooter);
        ASSERT_EQ(s.page, c.pages);
        EXPECT_EQ(s.events.count("NewPage"), c.pages - 1);
        EXPECT_EQ(s.events.last(), "EndDoc");
        int printedRecords = 0;
        for (int p = 1; p <= c.pages; ++p) {
            const QStringList texts = s.Texts(p);
            // Every page, the last one padded with blanks: its lines and the footer.
            ASSERT_EQ(texts.size(), c.linesPerPage);
            EXPECT_EQ(texts.last(), countedFooter(p));
            for (int i = 0; i < c.linesPerPage - 1; ++i) {
                if (printedRecords < c.records)
                {
                    EXPECT_EQ(texts[i], QStringLiteral("line %1").arg(++printedRecords));
                }
                else
                    EXPECT_EQ(texts[i], " ");
            }
        }
        EXPECT_EQ(printedRecords, c.records);
    }
}

TEST(CountedRenderer, BlankRecordsPrintMarkersDoNotAndLinesStepDown)
{
    kvtest::RecordingSurface s;
    app::RenderCountedReport({"", "", "Title", app::kGridStart, "row", app::kGridStop, "", "next"}, s, 6,
                             countedFooter);
    EXPECT_EQ(s.Texts(1), (QStringList{"", "", "Title", "row", "", countedFooter(1)}));
    EXPECT_EQ(s.Texts(2), (QStringList{"next", " ", " ", " ", " ", countedFooter(2)}));
    ASSERT_EQ(s.printed.size(), 12u);
    // Each line 5 twips below the end of the one before, at the margin; the
    // footer on the next line at the page's left edge; a new page starts at
    // its top.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.printed[static_cast<size_t>(i)].x, 1000);
        EXPECT_EQ(s.printed[static_cast<size_t>(i)].y, 5 + 205 * i);
    }
    EXPECT_EQ(s.printed[5].x, 0);
    EXPECT_EQ(s.printed[5].y, 5 * 205);
    EXPECT_EQ(s.printed[6].y, 5);
    EXPECT_EQ(countedFooter(12), "                                      Page 12");
}

// On real paper the page ends where the next line and the footer no longer
// fit its printable height: every record reaches a page, in order, inside
// the page, and every page ends with its footer below its last line.
TEST(CountedRenderer, OnA4AndLetterEveryRecordReachesAPageAboveItsFooter)
{
    const struct {
        const char* paper;
        kvtest::RecordingSurface surface;
        int linesOnAFullPage;
    } cases[] = {{"A4", kvtest::RecordingSurface::A4(), 76}, {"Letter", kvtest::RecordingSurface::Letter(), 71}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        kvtest::RecordingSurface s = c.surface;
        app::RenderCountedReport(numbered(300), s, 90, countedFooter);
        QStringList lines;
        for (int p = 1; p <= s.page; ++p) {
            QStringList texts = s.Texts(p);
            ASSERT_FALSE(texts.isEmpty());
            EXPECT_EQ(texts.takeLast(), countedFooter(p));
            if (p < s.page) {
                EXPECT_EQ(texts.size(), c.linesOnAFullPage);
            }
            lines += texts;
        }
        lines.removeAll(" "); // the last page's padding
        EXPECT_EQ(lines, numbered(300));
        int lastBottom = 0;
        int lastPage = 0;
        for (const auto& printed : s.printed) {
            if (printed.page != lastPage)
                lastBottom = 0;
            EXPECT_GE(printed.y, lastBottom) << printed.text.toStdString();
            EXPECT_LE(printed.y + s.lineHeight, s.height) << printed.text.toStdString();
            lastBottom = printed.y + s.lineHeight;
            lastPage = printed.page;
        }
        EXPECT_EQ(s.events.last(), "EndDoc");
    }
}

// A title (the record above an "=" rule) never stands alone at the foot of
// a page: with its rule, the blank below and the first body line it opens
// the next page, whether the page ends by its count or by its height.
TEST(ReportRenderers, ATitleGoesToTheNextPageWithItsRuleAndFirstLine)
{
    const QStringList records{"a", "b", "c", "", "Title", app::kGridStart, "=====", "", "body", "more"};
    {
        SCOPED_TRACE("counted");
        kvtest::RecordingSurface s;
        app::RenderCountedReport(records, s, 8, countedFooter);
        EXPECT_EQ(s.Texts(1), (QStringList{"a", "b", "c", "", " ", " ", " ", countedFooter(1)}));
        EXPECT_EQ(s.Texts(2).mid(0, 5), (QStringList{"Title", "=====", "", "body", "more"}));
    }
    {
        SCOPED_TRACE("counted, by height");
        kvtest::RecordingSurface s;
        s.height = 7 * 205 + 200; // seven lines and the footer
        app::RenderCountedReport(records, s, 90, countedFooter);
        EXPECT_EQ(s.Texts(1), (QStringList{"a", "b", "c", "", " ", " ", " ", countedFooter(1)}));
        EXPECT_EQ(s.Texts(2).mid(0, 5), (QStringList{"Title", "=====", "", "body", "more"}));
    }
    {
        SCOPED_TRACE("measured");
        kvtest::RecordingSurface s = fivePerPage();
        app::RenderReport(records, s, footer);
        EXPECT_EQ(s.Texts(1), (QStringList{"a", "b", "c", "", "Page 1"}));
        EXPECT_EQ(s.Texts(2), (QStringList{"Title", "=====", "", "body", "more", "Page 2"}));
    }
    {
        SCOPED_TRACE("a title with room stays");
        kvtest::RecordingSurface s = fivePerPage();
        app::RenderReport(QStringList{"a"} + records.mid(4), s, footer);
        EXPECT_EQ(s.Texts(1), (QStringList{"a", "Title", "=====", "", "body", "Page 1"}));
    }
}

// The "*" rule that closes a section never opens a page alone: the last
// line of the section and the blanks between go with it, by either
// renderer; a rule with room stays below its section.
TEST(ReportRenderers, AClosingRuleGoesToTheNextPageWithTheSectionsLastLine)
{
    const QString stars(71, QLatin1Char('*'));
    const QStringList records{"a", "b", "c", "last", app::kGridStop, "", stars};
    {
        SCOPED_TRACE("measured");
        kvtest::RecordingSurface s = fivePerPage();
        app::RenderReport(records, s, footer);
        EXPECT_EQ(s.Texts(1), (QStringList{"a", "b", "c", "Page 1"}));
        EXPECT_EQ(s.Texts(2), (QStringList{"last", "", stars, "Page 2"}));
    }
    {
        SCOPED_TRACE("measured, a title with one line and its rule");
        kvtest::RecordingSurface s = fivePerPage();
        app::RenderReport({"a", "b", "Title", "=====", "only", "", stars}, s, footer);
        EXPECT_EQ(s.Texts(1), (QStringList{"a", "b", "Page 1"}));
        EXPECT_EQ(s.Texts(2), (QStringList{"Title", "=====", "only", "", stars, "Page 2"}));
    }
    {
        SCOPED_TRACE("counted");
        kvtest::RecordingSurface s;
        app::RenderCountedReport(records, s, 6, countedFooter);
        EXPECT_EQ(s.Texts(1), (QStringList{"a", "b", "c", " ", " ", countedFooter(1)}));
        EXPECT_EQ(s.Texts(2).mid(0, 3), (QStringList{"last", "", stars}));
    }
    {
        SCOPED_TRACE("with room");
        kvtest::RecordingSurface s = fivePerPage();
        app::RenderReport(records.mid(1), s, footer);
        EXPECT_EQ(s.Texts(1), (QStringList{"b", "c", "last", "", stars, "Page 1"}));
    }
}

// A section that ends in a table: its last row goes to the next page with
// the table's "_" rule, the blank and the "*" rule below it, so that no page
// holds only rules; and a table's captions (above the blank before its
// rows, after its opening rule or, repeated, after a blank) go to the next
// page with the opening rule and the first row, and with the line right
// above that rule (the table's heading). The conventional table
// (its rules inside the markers) and the trunked one (outside them), by
// the renderer of each.
TEST(ReportRenderers, TheRulesOfATablesEndGoWithItsLastRowAndItsCaptionsWithItsFirstRow)
{
    const QString stars(71, QLatin1Char('*'));
    const QString rule(53, QLatin1Char('_'));
    const auto conventional = [&](const QStringList& before, const QStringList& rows) {
        return before + QStringList{app::kGridStart, rule, "caps", ""} + rows +
               QStringList{rule, app::kGridStop, "", stars};
    };
    const auto trunked = [&](const QStringList& before, const QStringList& rows) {
        return before + QStringList{rule, app::kGridStart, "caps", ""} + rows +
               QStringList{app::kGridStop, rule, "", stars};
    };
    const QStringList fiveRows{"r1", "r2", "r3", "r4", "r5"};
    const QStringList threeBefore{"a", "b", "c"};
    const QStringList repeated{"r1", "r2", "", "caps", "", "r3", "r4"};
    const struct {
        const char* name;
        QStringList records;
        std::vector<QStringList> pages; // each page's lines without the footer
    } cases[] = {
        {"conventional, the last row with the rules",
         conventional({}, fiveRows),
         {{rule, "caps", "", "r1", "r2"}, {"r3", "r4"}, {"r5", rule, "", stars}}},
        {"trunked, the last row with the rules",
         trunked({}, fiveRows),
         {{rule, "caps", "", "r1", "r2"}, {"r3", "r4"}, {"r5", rule, "", stars}}},
        {"conventional, the captions with the first row and the line above the rule",
         conventional(threeBefore, {"r1", "r2"}),
         {{"a", "b"}, {"c", rule, "caps", "", "r1"}, {"r2", rule, "", stars}}},
        {"trunked, the captions with the first row and the line above the rule",
         trunked(threeBefore, {"r1", "r2"}),
         {{"a", "b"}, {"c", rule, "caps", "", "r1"}, {"r2", rule, "", stars}}},
        {"captions repeated inside the table",
         conventional({"a"}, repeated),
         {{"a", rule, "caps", "", "r1"}, {"r2", "", "caps", "", "r3"}, {"r4", rule, "", stars}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("measured");
            kvtest::RecordingSurface s = fivePerPage();
            app::RenderReport(c.records, s, footer);
            ASSERT_EQ(s.page, static_cast<int>(c.pages.size()));
            for (int p = 1; p <= s.page; ++p)
                EXPECT_EQ(s.Texts(p), c.pages[static_cast<size_t>(p - 1)] + QStringList{footer(p)}) << "page " << p;
        }
        {
            SCOPED_TRACE("counted");
            kvtest::RecordingSurface s;
            app::RenderCountedReport(c.records, s, 6, countedFooter);
            ASSERT_EQ(s.page, static_cast<int>(c.pages.size()));
            for (int p = 1; p <= s.page; ++p) {
                QStringList expected = c.pages[static_cast<size_t>(p - 1)];
                while (expected.size() < 5)
                    expected << " "; // a page ended early is filled
                EXPECT_EQ(s.Texts(p), expected + QStringList{countedFooter(p)}) << "page " << p;
            }
        }
    }
}

// The measured pages on real paper: every record on a page, inside it, and
// the footer of each page below its lines.
TEST(ReportRenderer, OnA4AndLetterEveryRecordReachesAPageAboveItsFooter)
{
    for (kvtest::RecordingSurface s : {kvtest::RecordingSurface::A4(), kvtest::RecordingSurface::Letter()}) {
        SCOPED_TRACE(s.height);
        app::RenderReport(numbered(200), s, footer);
        QStringList lines;
        for (int p = 1; p <= s.page; ++p) {
            QStringList texts = s.Texts(p);
            ASSERT_FALSE(texts.isEmpty());
            EXPECT_EQ(texts.takeLast(), footer(p));
            lines += texts;
        }
        EXPECT_EQ(lines, numbered(200));
        for (const auto& printed : s.printed)
            EXPECT_LE(printed.y + s.lineHeight, s.height - 1000 + s.lineHeight) << printed.text.toStdString();
    }
}

TEST(CountedRenderer, AFailureAbandonsTheJob)
{
    kvtest::RecordingSurface s;
    s.failAtText = 3;
    EXPECT_EQ(failureOf([&] { app::RenderCountedReport(numbered(5), s, 90, countedFooter); }), plat::ErrNo::DeviceIoError);
    EXPECT_EQ(s.Texts(1), (QStringList{"line 1", "line 2", "line 3"}));
    EXPECT_EQ(s.events, QStringList{"AbandonDoc"});
}

} // namespace
