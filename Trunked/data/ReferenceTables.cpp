/*
 * Fills the global band table, radio-message maps and indicator names from constants, and picks
 * the message list that belongs to a version. The lookups return pointers into the global maps,
 * not copies, so LoadRadioMessageMaps has to run before a list is read through them.
 */
#include "data/ReferenceTables.h"

#include "Globals.h"
#include "nls/NLS.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace ralun {

namespace {

// The first number is the row's place in g_BandTable. Ranges overlap, so a value alone may not
// settle the row: 460000000 lies in both 6 and 7.
const BandTableEntry kBands[9] = {
    {1, 66000000, 88000000, 66000000, 88000000, 21400000, 0.512, 10000000},
    {2, 136000000, 174000000, 136000000, 174000000, -21400000, 0.512, 5000000},
    {3, 174000000, 225000000, 174000000, 225000000, -21400000, 0.512, 5000000},
    {4, 220000000, 270000000, 220000000, 270000000, -21400000, 0.512, 10000000},
    {5, 350000000, 400000000, 350000000, 400000000, -45100000, 0.512, 4000000},
    {6, 400000000, 470000000, 400000000, 470000000, -45100000, 0.512, 4000000},
    {7, 450000000, 530000000, 450000000, 530000000, -45100000, 0.512, 4000000},
    {8, 806000000, 870000000, 851000000, 870000000, -45100000, 0.512, 1000000},
    {9, 896000000, 941000000, 935000000, 941000000, -45100000, 0.512, 1000000},
};

// Each list is 1 to its highest number without the numbers left out.
struct MessageMap {
    int16_t highest;
    std::initializer_list<int16_t> leftOut;
};
// The order matters, as the version lookups name a list by its position here. The first holds 70
// less 9 numbers, so 61; the last 78 less 4, so 74.
const std::array<MessageMap, 7> kMessageMaps{{
    {70, {13, 15, 16, 39, 40, 41, 42, 43, 44}},
    {70, {13, 15, 16, 43, 44}},
    {70, {9, 10, 13, 17, 43, 44}},
    {70, {9, 10, 12, 17}},
    {72, {9, 10, 12, 17}},
    {74, {9, 10, 12, 17}},
    {78, {9, 10, 12, 17}},
}};

// The position is the indicator's index in g_AudibleIndicatorNames, whose size drives the loading
// loop and so must not exceed the 42 names here.
const char* const kIndicatorNames[42] = {
    "Go To Channel", "Go To Channel After Ready", "Data Call Alert", "MPT Queue Full", "MPT Queue not Empty",
    "Alert", "Lone Worker Warning", "Lone Worker Activated", "Lone Worker Cancelled", "MPT Call Setup - Called",
    "MPT Call Setup - Calling", "MPT Call Unavailable", "Trunking System Busy", "MPT Number Unobtainable",
    "Function not Available", "Function Activated", "Function Deactivated", "MPT Call Diverted",
    "MPT Called Party Busy", "MPT Call Cleared", "Call Queued by Trunking System", "MPT Called Party Ringing",
    "Impending Tx Timeout", "MPT Call Timeout", "MPT Transaction Confirmed", "Dynamic Regrouping", "End of List",
    "Valid Keypress", "Out of Lock", "Acknowledgement", "MPT Call Queued", "MPT Call Unqueued",
    "High Temperature Warning", "Low Battery Alert", "Invalid Keypress", "Radio Stunned", "Battery Flat",
    "Monitor Activated", "Monitor Cancelled", "Network Id Changed", "Preset Group Confirmation", "No Service"};

const std::vector<int16_t>* element(int index)
{
    if (index < 0)
        return nullptr;
    return &g_RadioMessageMaps[static_cast<size_t>(index)];
}

} // namespace

void LoadBandTable()
{
    // Ten cleared rows come first, so that each band sits at its own BandIndex and row 0 stays
    // zero. A repeated load starts over.
    g_BandTable.assign(10, BandTableEntry{});
    for (const BandTableEntry& row : kBands)
        g_BandTable[static_cast<size_t>(row.BandIndex)] = row;
}

void LoadRadioMessageMaps()
{
    for (size_t i = 0; i < kMessageMaps.size(); ++i) {
        std::vector<int16_t> list;
        for (int16_t n = 1; n <= kMessageMaps[i].highest; ++n)
            if (std::find(kMessageMaps[i].leftOut.begin(), kMessageMaps[i].leftOut.end(), n) ==
                kMessageMaps[i].leftOut.end())
                list.push_back(n);
        // The list is ascending and replaces the earlier one whole, so loading again adds no
        // duplicates. The fourth, for example, runs 1 to 8, 11, 13 to 16 and 18 to 70.
        g_RadioMessageMaps[i] = std::move(list);
    }
}

// Every version gets a list: 200 the fifth, 201 and 202 the sixth, 203 and above the seventh.
const std::vector<int16_t>* RadioMessageMapForFormat(int version)
{
    if (version < 201)
        return element(4);
    if (version <= 202)
        return element(5);
    return element(6);
}

// The tests run upwards, each relying on those before it: 104 fails the first and takes the second
// list, 201 takes the fourth. Versions from 203 share the fifth list with data formats below 201.
const std::vector<int16_t>* RadioMessageMapForQEL(int version)
{
    if (version <= 103)
        return element(0);
    if (version <= 105)
        return element(1);
    if (version == 106)
        return element(2);
    if (version == 107 || (version >= 200 && version <= 202))
        return element(3);
    if (version >= 203)
        return element(4);
    return nullptr; // 108 to 199
}

void LoadAudibleIndicatorNames()
{
    // The names are translated as they are stored, so after a change of language they stay in the
    // old one until this runs again.
    for (size_t i = 0; i < g_AudibleIndicatorNames.size(); ++i)
        g_AudibleIndicatorNames[i] = NLSFmt(QString::fromLatin1(kIndicatorNames[i]));
}

} // namespace ralun
