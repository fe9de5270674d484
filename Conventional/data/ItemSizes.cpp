// The item-size table of the conventional radio image.
#include "data/ItemSizes.h"

#include "Globals.h"
#include "common/Application.h"

#include <initializer_list>
#include <vector>

namespace mavek {

namespace {

// From a version on (inclusive), the item has this capacity and record size;
// a single-record item has both equal. {0, 0} means "no size".
struct Step {
    int from;
    int32_t size;
    int16_t record;
};

struct Row {
    int16_t item;
    std::vector<Step> normal; // by the database version
    std::vector<Step> qel;    // in QEL mode, by the QEL version; empty: as normal
};

Step one(int from, int32_t n) { return {from, n, static_cast<int16_t>(n)}; }
Step recs(int from, int32_t size, int16_t record) { return {from, size, record}; }
Step none(int from) { return {from, 0, 0}; }

const std::vector<Row>& table()
{
    static const std::vector<Row> rows = {
        {0, {one(0, 23), one(101, 26)}, {one(0, 17)}},
        {1, {one(0, 4)}, {}},
        {3, {one(0, 5)}, {}},
        {4, {one(0, 1)}, {}},
        {5, {one(0, 5)}, {}},
        {6, {one(0, 6)}, {}},
        {7, {one(0, 2)}, {}},
        {8, {one(0, 3)}, {}},
        {9, {one(0, 2)}, {one(0, 1), one(302, 2)}},
        {10, {one(0, 1)}, {}},
        {11, {one(0, 4), one(102, 5)}, {one(0, 4)}},
        {12, {one(0, 26), one(102, 28)}, {one(0, 30), one(203, 31), one(302, 34), one(307, 35)}},
        {13, {one(0, 10)}, {one(0, 8), one(300, 10), one(302, 12)}},
        {14, {one(0, 14)}, {one(0, 9), one(201, 11), one(203, 14)}},
        {15, {one(0, 1)}, {}},
        {16, {one(0, 2)}, {}},
        {17, {one(0, 8)}, {}},
        {20, {one(0, 25)}, {}},
        {21, {recs(0, 9690, 19), recs(101, 9180, 18)}, {recs(0, 9690, 19)}},
        {22, {recs(0, 600, 30)}, {recs(0, 580, 29), recs(306, 600, 30)}},
        {23, {recs(0, 880, 44)}, {}},
        {24, {recs(0, 680, 34)}, {}},
        {25, {one(0, 9)}, {}},
        {26, {recs(0, 80070, 157)}, {}},
        {27, {one(0, 42), one(101, 19)}, {one(0, 42)}},
        {28, {one(0, 112), one(12, 116)}, {}},
        {29, {recs(0, 200, 10)}, {}},
        {30, {one(0, 800)}, {}},
        {31, {one(0, 600)}, {}},
        {32, {one(0, 300)}, {}},
        {33, {one(0, 3)}, {}},
        {34, {one(0, 32)}, {}},
        {35, {recs(0, 500, 5)}, {}},
        {36, {recs(0, 4000, 40)}, {}},
        {37, {recs(0, 500, 5)}, {}},
        {38, {recs(0, 200, 10)}, {}},
        {39, {one(0, 4), none(101)}, {one(0, 3)}},
        {40, {one(0, 3), recs(101, 600, 6)}, {one(0, 3)}},
        {41, {one(0, 5), recs(101, 400, 40)}, {one(0, 5)}},
        {42, {one(0, 6), recs(101, 111, 3)}, {one(0, 6)}},
        {43, {one(0, 20), none(101)}, {one(0, 20)}},
        {48, {one(0, 20)}, {}},
        {49, {one(0, 4)}, {}},
        {50, {one(0, 4)}, {}},
        {61, {one(0, 4)}, {one(0, 3)}},
        {62, {one(0, 3)}, {}},
        {63, {one(0, 5)}, {}},
        {64, {one(0, 6)}, {}},
        {65, {one(0, 6)}, {}},
        {66, {one(0, 2)}, {}},
        {67, {one(0, 21)}, {}},
        {68, {one(0, 20)}, {}},
        {69, {one(0, 20)}, {}},
        {70, {one(0, 4)}, {}},
        {71, {one(0, 200)}, {}},
        {73, {one(0, 4)}, {}},
    };
    return rows;
}

app::ItemSize pick(const std::vector<Step>& steps, int version)
{
    app::ItemSize s;
    for (const Step& st : steps)
        if (version >= st.from)
            s = {st.size, st.record};
    return s;
}

} // namespace

app::ItemSize MavekItemSize(int16_t itemNumber)
{
    const bool qel = g_QELImport || g_QELExport;
    const int version = DatabaseVersionNumber();
    const int qelVersion = static_cast<int>(app::SettingNumber(g_QELVersion));
    for (const Row& r : table()) {
        if (r.item != itemNumber)
            continue;
        // In QEL mode an item with its own QEL sizes follows the QEL version;
        // every other item keeps its sizes by the database version.
        if (qel && !r.qel.empty())
            return pick(r.qel, qelVersion);
        return pick(r.normal, version);
    }
    return {};
}

int32_t FixedItemSize(int16_t itemNumber)
{
    // The identity item, the menu, its messages and the short menu.
    if (itemNumber == 0 || (itemNumber >= 30 && itemNumber <= 32))
        return 0;
    const app::ItemSize s = MavekItemSize(itemNumber);
    return s.size == s.recordSize ? s.size : 0;
}

} // namespace mavek
