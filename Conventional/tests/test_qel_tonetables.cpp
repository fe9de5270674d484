// The tone tables of QEL item 28: the properties every row keeps (tone
// words by frequency, shared frequencies with one word, digit rows as
// permutations) and the lookups at their edges.
#include "qel/QelToneTables.h"

#include "platform/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

using namespace mavek::qel;

namespace {

std::vector<const QelTone*> everyTone()
{
    std::vector<const QelTone*> out;
    for (const QelTone& t : QelSelcallTones())
        out.push_back(&t);
    for (int code = 0; code < 9; ++code)
        for (const QelTone& t : *QelToneSetTable(code))
            out.push_back(&t);
    return out;
}

TEST(QelToneTables, EveryToneWordFollowsItsFrequency)
{
    for (const QelTone* t : everyTone()) {
        const double exact = t->frequency * 65536.0 / 4200.0;
        EXPECT_LE(std::abs(t->word - exact), 1.0) << t->frequency << " Hz";
    }
}

TEST(QelToneTables, AFrequencyHasOneWordEverywhere)
{
    std::map<int, int> wordOf;
    for (const QelTone* t : everyTone()) {
        const auto [it, added] = wordOf.emplace(t->frequency, t->word);
        EXPECT_EQ(it->second, t->word) << t->frequency << " Hz";
    }
    // The standard sets use nine frequencies the 55 tones lack.
    std::set<int> missing;
    for (int code = 0; code < 9; ++code)
        for (const QelTone& t : *QelToneSetTable(code))
            if (!FindQelSelcallTone(QelHex4(t.frequency)))
                missing.insert(t.frequency);
    EXPECT_EQ(missing, (std::set<int>{459, 1530, 1540, 1587, 1633, 1640, 1670, 2694, 2800}));
}

TEST(QelToneTables, TablesAscendAndDigitRowsArePermutations)
{
    const auto ascending = [](const auto& tones) {
        return std::is_sorted(tones.begin(), tones.end(),
                              [](const QelTone& a, const QelTone& b) { return a.frequency <= b.frequency; });
    };
    EXPECT_TRUE(ascending(QelSelcallTones()));
    std::set<const QelToneTable*> distinct;
    for (int code = 0; code < 9; ++code) {
        SCOPED_TRACE(code);
        ASSERT_NE(QelToneSetTable(code), nullptr);
        EXPECT_TRUE(ascending(*QelToneSetTable(code)));
        distinct.insert(QelToneSetTable(code));
        std::array<uint8_t, 16> rows = *QelToneSetDigitRows(code);
        std::sort(rows.begin(), rows.end());
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(rows[static_cast<size_t>(i)], i);
    }
    EXPECT_EQ(distinct.size(), 5u);
    EXPECT_EQ(QelToneSetTable(9), nullptr);
    EXPECT_EQ(QelToneSetTable(-1), nullptr);
    EXPECT_EQ(QelToneSetDigitRows(9), nullptr);
}

TEST(QelToneTables, Lookups)
{
    const struct {
        int code, row, position;
        const char* value;
    } cases[] = {
        {4, 12, 0, "07BD"}, // 1981 Hz, the tone of CCIR digit 0
        {4, 12, 3, "78BF"},
        {3, 0, 1, "DE7A"},  // PZVEI and ZVEI-III share one table
        {5, 0, 1, "DE7A"},
        {8, 15, 2, "2000"},
        {9, 0, 0, ""},      // no such set
    };
    for (const auto& c : cases)
        EXPECT_EQ(QelToneSetValue(c.code, c.row, c.position), c.value) << c.code << " " << c.row << " " << c.position;
    EXPECT_EQ((*QelToneSetDigitRows(4))[0], 12);
    for (const auto& [row, position] : {std::pair{16, 0}, {-1, 0}, {0, 4}})
        EXPECT_THROW(QelToneSetValue(0, row, position), plat::VbError) << row << " " << position;

    // A frequency key is padded to four digits and compared exactly.
    ASSERT_NE(FindQelSelcallTone("23B"), nullptr);
    EXPECT_EQ(FindQelSelcallTone("23B")->word, 0x22CD);
    EXPECT_EQ(FindQelSelcallTone("0604"), nullptr); // 1540 Hz, a CCIR tone the 55 lack
    EXPECT_EQ(FindQelSelcallTone("023b"), nullptr);

    // A tone word within one of a tone's word finds it; two away none.
    for (int word : {0x22CC, 0x22CD, 0x22CE})
        EXPECT_EQ(QelSelcallToneOfWord(word), FindQelSelcallTone("023B")) << word;
    EXPECT_EQ(QelSelcallToneOfWord(0x22CF), nullptr);
}

} // namespace
