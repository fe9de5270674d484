// The report's pages hold their rules for every shape of table a section
// can end in or hold, wherever on a page the section stands, on A4 and
// Letter upright and across, by both renderers.
#include "common/PrintFile.h"
#include "common/ReportRenderer.h"
#include "testing/RecordingSurface.h"
#include "testing/ReportPaging.h"

#include <gtest/gtest.h>

namespace {

// A table of the print file: its rules inside its markers (the conventional
// writers') or outside them (the trunked writers'), opened by captions and
// the blank below them, by captions with its rows right below them (the
// DTMF presets), by a blank alone (a menu's entries), or by its first row;
// with a sub-heading above its opening rule (the normal hunt channels) or
// without. Or blocks without markers, each a system's line above a "_"
// rule and its fields below it (the MDC1200 and G-Star systems).
enum class Rules { Inside, Outside, Blocks };
enum class Head { Captions, CaptionsWithoutBlank, Blank, FirstRow };

QStringList table(Rules rules, Head head, int rows, bool headed)
{
    const QString rule(53, QLatin1Char('_'));
    if (rules == Rules::Blocks) {
        QStringList blocks;
        for (int i = 1; i <= rows; ++i)
            blocks << "" << QStringLiteral("G-Star System                           %1").arg(i) << QString(71, '_')
                   << "ANI ID                                  1"
                   << "Lead In Delay                           10"
                   << "Lead Out Delay                          20";
        return blocks;
    }
    QStringList body;
    if (head == Head::Captions || head == Head::CaptionsWithoutBlank)
        body << "Chan Start  Chan Stop   Power Level";
    if (head == Head::Captions || head == Head::Blank)
        body << "";
    for (int i = 1; i <= rows; ++i)
        body << QStringLiteral(" row %1").arg(i);
    if (head == Head::Blank)
        body << ""
             << ""; // a menu's entries end in blanks
    const QStringList heading = headed ? QStringList{"", "Normal Hunt Channels"} : QStringList{};
    if (rules == Rules::Inside)
        return heading + QStringList{app::kGridStart, rule} + body + QStringList{rule, app::kGridStop};
    return heading + QStringList{rule, app::kGridStart} + body + QStringList{app::kGridStop, rule};
}

// A section holding the table after two field lines: the table ends it, or
// a line of text follows the table before the section's "*" rule; a second
// section follows it.
QStringList section(const QStringList& table, bool textFollows)
{
    const QString stars(98, QLatin1Char('*'));
    QStringList records{"", "", "User Defined Menu", "=================", "", "Field one      1", "Field two      2"};
    records += table;
    if (textFollows)
        records << ""
                << "List Operation                          Stop at end of list"
                << "";
    records << "" << stars;
    records += QStringList{"", "", "Key Settings", "============", "", "Key one      A", "", stars};
    return records;
}

// Every shape of table of one kind of rules in a section, the section at
// every place of a page on the four paper settings: the faults of one
// renderer, and the number of shapes run.
QStringList faultsOfEveryShape(Rules rules, const kvtest::ReportRendering& rendering, int& shapes)
{
    QStringList faults;
    shapes = 0;
    const auto run = [&](const QStringList& records, const QString& shape) {
        ++shapes;
        for (const QString& fault : kvtest::FaultsAtEveryPosition(records, rendering))
            faults << shape + ": " + fault;
    };
    if (rules == Rules::Blocks) {
        for (const int blocks : {1, 2, 20})
            for (const bool textFollows : {false, true})
                run(section(table(Rules::Blocks, Head::FirstRow, blocks, true), textFollows),
                    QStringLiteral("%1 blocks under a heading and its rule, %2")
                        .arg(blocks)
                        .arg(textFollows ? "text follows" : "the section ends"));
        return faults;
    }
    for (const Head head : {Head::Captions, Head::CaptionsWithoutBlank, Head::Blank, Head::FirstRow})
        for (const int rows : {1, 6, 80}) // 80: more than a page holds
            for (const bool headed : {false, true})
                for (const bool textFollows : {false, true})
                    run(section(table(rules, head, rows, headed), textFollows),
                        QStringLiteral("rules %1, %2, %3 rows, %4, %5")
                            .arg(rules == Rules::Inside ? "inside" : "outside",
                                 head == Head::Captions               ? "captions"
                                 : head == Head::CaptionsWithoutBlank ? "captions without a blank"
                                 : head == Head::Blank                ? "no captions, a blank"
                                                                      : "no captions",
                                 QString::number(rows), headed ? "a heading above" : "no heading",
                                 textFollows ? "text follows" : "the section ends"));
    return faults;
}

// One kind of rules by one renderer a case, so that the sweeps run beside
// each other: the kind, the renderer, the shapes of that kind.
struct Sweep {
    const char* name;
    Rules rules;
    bool counted;
    int shapes;
};

class TableShapes : public testing::TestWithParam<Sweep> { };

TEST_P(TableShapes, EveryShapeAtEveryPlaceOfAPageOnEveryPaper)
{
    const Sweep& sweep = GetParam();
    int shapes = 0;
    const QStringList faults = faultsOfEveryShape(
        sweep.rules, sweep.counted ? kvtest::CountedRendering() : kvtest::MeasuredRendering(), shapes);
    EXPECT_EQ(shapes, sweep.shapes);
    EXPECT_TRUE(faults.isEmpty()) << kvtest::FirstFaults(faults);
}

INSTANTIATE_TEST_SUITE_P(ReportPaging, TableShapes,
                         testing::Values(Sweep{"MeasuredRulesInside", Rules::Inside, false, 48},
                                         Sweep{"MeasuredRulesOutside", Rules::Outside, false, 48},
                                         Sweep{"MeasuredBlocks", Rules::Blocks, false, 6},
                                         Sweep{"CountedRulesInside", Rules::Inside, true, 48},
                                         Sweep{"CountedRulesOutside", Rules::Outside, true, 48},
                                         Sweep{"CountedBlocks", Rules::Blocks, true, 6}),
                         [](const testing::TestParamInfo<Sweep>& info) { return std::string(info.param.name); });

// The checker itself sees each fault it names: pages broken by hand.
TEST(ReportPaging, TheRulesCheckSeesEachBrokenPage)
{
    const QString rule(5, QLatin1Char('_'));
    const QString stars(5, QLatin1Char('*'));
    const QStringList records{"Title", "=====",        "",   "a", rule, app::kGridStart, "caps", "",
                              "r1",    app::kGridStop, rule, "",  stars};
    const auto footer = [](int page) { return QStringLiteral("Page %1").arg(page); };
    const struct {
        const char* name;
        std::vector<QStringList> pages;
        const char* fault; // empty: none
    } cases[] = {
        {"one page", {{"Title", "=====", "", "a", rule, "caps", "", "r1", rule, "", stars}}, ""},
        {"a blank left out at a page's head; the line above the table's rule, its heading, ends a page",
         {{"Title", "=====", "", "a"}, {rule, "caps", "", "r1", rule, "", stars}},
         "page 1 ends with a heading \"a\""},
        {"a title ends a page",
         {{"Title"}, {"=====", "", "a", rule, "caps", "", "r1", rule, "", stars}},
         "page 1 ends with a title \"Title\""},
        {"an \"=\" rule ends a page",
         {{"Title", "====="}, {"a", rule, "caps", "", "r1", rule, "", stars}},
         "page 1 ends with an \"=\" rule \"=====\""},
        {"an opening rule ends a page",
         {{"Title", "=====", "", "a", rule}, {"caps", "", "r1", rule, "", stars}},
         "page 1 ends with a table's opening rule \"_____\""},
        {"captions end a page",
         {{"Title", "=====", "", "a", rule, "caps", ""}, {"r1", rule, "", stars}},
         "page 1 ends with a table's captions \"caps\""},
        {"a closing rule opens a page",
         {{"Title", "=====", "", "a", rule, "caps", "", "r1"}, {rule, "", stars}},
         "page 2 opens with a table's closing rule"},
        {"a \"*\" rule opens a page",
         {{"Title", "=====", "", "a", rule, "caps", "", "r1", rule, ""}, {stars}},
         "page 2 opens with a section's \"*\" rule"},
        {"a record left out",
         {{"Title", "=====", "", rule, "caps", "", "r1", rule, "", stars}},
         "page 1 prints \"_____\" where \"a\" is due"},
        {"a record missing at the end",
         {{"Title", "=====", "", "a", rule, "caps", "", "r1", rule}},
         "\"*****\" is on no page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kvtest::RecordingSurface s;
        for (size_t p = 0; p < c.pages.size(); ++p) {
            if (p > 0)
                s.NewPage();
            for (const QString& text : c.pages[p])
                s.PrintAt(0, 0, text);
            s.PrintAt(0, 0, footer(static_cast<int>(p) + 1));
        }
        const QStringList faults = kvtest::PagingFaults(records, s, footer);
        EXPECT_EQ(faults, *c.fault ? QStringList{QString::fromUtf8(c.fault)} : QStringList{});
    }
}

// The checker sees a heading above a "_" rule, a block's rule and
// captions without a blank below them at a page's foot: pages broken by
// hand.
TEST(ReportPaging, TheRulesCheckSeesHeadingsBlockRulesAndCaptionsWithoutABlank)
{
    const QString rule(5, QLatin1Char('_'));
    const QString stars(5, QLatin1Char('*'));
    const QStringList records{
        "Title",    "=====", "",   "Sub", rule, app::kGridStart, "caps", "r1", "r2", app::kGridStop, rule, "",
        "System 1", rule,    "f1", "",    stars};
    const auto footer = [](int page) { return QStringLiteral("Page %1").arg(page); };
    const QStringList printed{"Title", "=====", "",         "Sub", rule, "caps", "r1", "r2",
                              rule,    "",      "System 1", rule,  "f1", "",     stars};
    const struct {
        const char* name;
        int pageEnd;       // the printed lines on page 1
        const char* fault; // empty: none
    } cases[] = {
        {"one page", static_cast<int>(printed.size()), ""},
        {"a heading above a table's rule ends a page", 4, "page 1 ends with a heading \"Sub\""},
        {"the table's opening rule ends a page", 5, "page 1 ends with a table's opening rule \"_____\""},
        {"captions with their rows right below end a page", 6, "page 1 ends with a table's captions \"caps\""},
        {"a row ends a page", 7, ""},
        {"a system's line ends a page", 11, "page 1 ends with a heading \"System 1\""},
        {"a block's rule ends a page", 12, "page 1 ends with a block's opening rule \"_____\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kvtest::RecordingSurface s;
        for (int i = 0; i < printed.size(); ++i) {
            if (i == c.pageEnd) {
                s.PrintAt(0, 0, footer(1));
                s.NewPage();
            }
            s.PrintAt(0, 0, printed[i]);
        }
        s.PrintAt(0, 0, footer(c.pageEnd < printed.size() ? 2 : 1));
        const QStringList faults = kvtest::PagingFaults(records, s, footer);
        EXPECT_EQ(faults, *c.fault ? QStringList{QString::fromUtf8(c.fault)} : QStringList{});
    }
}

} // namespace
