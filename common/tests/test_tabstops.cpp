// The tab stops a page with a tab strip gives its controls for the tab
// shown: ranges of tab indexes set or clear a control's stop, the first
// range holding an index decides, an index in no range takes the rule's
// otherwise or keeps its stop, and a tab without a rule changes nothing.
#include "common/ConfigPage.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

TEST(TabStops, TheTabShownSetsTheStopsByTabIndex)
{
    QWidget page;
    std::array<QLineEdit*, 5> edits{};
    app::TabStops stops;
    const int indexes[] = {1, 10, 15, 25, 40};
    for (size_t i = 0; i < edits.size(); ++i) {
        edits[i] = new QLineEdit(&page);
        stops.controls.push_back({edits[i], indexes[i]});
    }
    // Tab 0 as the DTMF page's: on 1-10, off 11-30, the rest unchanged;
    // tab 1: off 1-10, on 20-30; tab 2: on 1-13, everything else off.
    stops.tabs = {{.ranges = {{1, 10, true}, {11, 30, false}}},
                  {.ranges = {{1, 10, false}, {20, 30, true}}},
                  {.ranges = {{1, 13, true}}, .otherwise = false}};
    const auto stopsNow = [&] {
        std::string s;
        for (QLineEdit* e : edits)
            s += (e->focusPolicy() & Qt::TabFocus) ? '1' : '0';
        return s;
    };
    const struct {
        int tab;
        const char* before;
        const char* after;
    } cases[] = {
        {0, "11111", "11001"}, {1, "11111", "00111"}, {1, "00000", "00010"}, {2, "00011", "11000"},
        {2, "11111", "11000"}, {3, "01010", "01010"}, {-1, "10101", "10101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tab) + " from " + c.before);
        for (size_t i = 0; i < edits.size(); ++i)
            edits[i]->setFocusPolicy(c.before[i] == '1' ? Qt::StrongFocus : Qt::ClickFocus);
        app::SetTabStops(stops, c.tab);
        EXPECT_EQ(stopsNow(), c.after);
        // A control keeps its click focus either way.
        for (QLineEdit* e : edits)
            EXPECT_TRUE(e->focusPolicy() & Qt::ClickFocus);
    }
}

} // namespace
