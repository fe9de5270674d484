// The three radio-message maps, built from the newest map as runs of
// positions; the older layouts lack one or two of its positions.
#include "validation/RadioMessageMaps.h"

#include "Globals.h"

namespace mavek {

namespace {

// A run of positions of the newest map (versions 103 and above): positions
// first to last take consecutive rows from `row` on, or stay empty when
// `row` is kNoRadioMessage.
struct Run {
    int16_t first;
    int16_t last;
    int16_t row;
};

// Row 67 supplies two positions (88 and 89); row 64 none.
constexpr Run kNewestMap[] = {
    {0, 8, kNoRadioMessage},     {9, 18, 4},    {19, 19, 103},  {20, 31, kNoRadioMessage},
    {32, 32, 104},               {33, 33, 101}, {34, 38, 23},   {39, 39, 105},
    {40, 40, 30},                {41, 41, 114}, {42, 51, 31},   {52, 52, 112},
    {53, 54, 115},               {55, 55, 113}, {56, 57, 41},   {58, 58, kNoRadioMessage},
    {59, 62, 43},                {63, 64, 110}, {65, 66, 47},   {67, 68, kNoRadioMessage},
    {69, 69, 49},                {70, 70, kNoRadioMessage},     {71, 84, 50},
    {85, 85, 102},               {86, 88, 65},  {89, 90, 67},   {91, 92, kNoRadioMessage},
    {93, 94, 69},                {95, 95, 106}, {96, 96, kNoRadioMessage},
    {97, 108, 71},               {109, 109, kNoRadioMessage},   {110, 116, 83},
    {117, 117, kNoRadioMessage}, {118, 120, 90}, {121, 121, 107}, {122, 122, kNoRadioMessage},
    {123, 124, 108},             {125, 126, kNoRadioMessage},
};

// The position of the newest map that version 102 lacks (row 116), and the
// one that the versions below 102 lack besides (row 115).
constexpr int16_t kMissingFrom102 = 54;
constexpr int16_t kMissingBelow102 = 53;

} // namespace

void LoadRadioMessageMaps()
{
    std::vector<int16_t> newest;
    for (const Run& r : kNewestMap)
        for (int16_t p = r.first; p <= r.last; ++p)
            newest.push_back(r.row == kNoRadioMessage ? kNoRadioMessage : static_cast<int16_t>(r.row + p - r.first));

    std::vector<int16_t> v102 = newest;
    v102.erase(v102.begin() + kMissingFrom102);
    std::vector<int16_t> older = v102;
    older.erase(older.begin() + kMissingBelow102);

    g_RadioMessageMaps[3] = std::move(newest);
    g_RadioMessageMaps[2] = std::move(v102);
    g_RadioMessageMaps[1] = std::move(older);
}

} // namespace mavek
