#include "data/ItemShapes.h"

#include "Globals.h"
#include "common/clsItem.h"
#include "data/CalItem.h"
#include "func/CommonFunc.h"

#include <algorithm>

namespace vesko {

namespace {

// The sizes of the radio's identity item: the 26-byte form of the earliest
// radios, the 32-byte form and the 35-byte form with its spare bytes.
constexpr int32_t kRadioIdentitySizes[] = {26, 32, 35};
constexpr int32_t kBandBytes = 6;
constexpr int32_t kSerialBytes = 4;

enum class Holds {
    Identity,    // one of kRadioIdentitySizes
    Band,        // kBandBytes
    Serial,      // kSerialBytes
    SerialOrNot, // kSerialBytes, or nothing: a control board without its number
    Calibration, // the size of the calibration database version in force
};

struct RadioRow {
    int16_t item;
    Holds holds;
};

// Both numberings: below version 101 (and for radios of the older items)
// the band item is 2A, the serial numbers 27 and 32, the calibration item
// 2C; else 40, 3D, 49 and 47.
constexpr RadioRow kRadioItems[] = {
    {0x00, Holds::Identity},    {0x2A, Holds::Band},        {0x40, Holds::Band},
    {0x27, Holds::Serial},      {0x3D, Holds::Serial},      {0x32, Holds::SerialOrNot},
    {0x49, Holds::SerialOrNot}, {0x2C, Holds::Calibration}, {0x47, Holds::Calibration},
};

const RadioRow* radioRow(int16_t item)
{
    const auto* row = std::find_if(std::begin(kRadioItems), std::end(kRadioItems),
                                   [item](const RadioRow& r) { return r.item == item; });
    return row == std::end(kRadioItems) ? nullptr : row;
}

bool holdsBytes(Holds holds, qsizetype bytes)
{
    switch (holds) {
    case Holds::Identity:
        return std::find(std::begin(kRadioIdentitySizes), std::end(kRadioIdentitySizes), bytes) !=
               std::end(kRadioIdentitySizes);
    case Holds::Band: return bytes == kBandBytes;
    case Holds::Serial: return bytes == kSerialBytes;
    case Holds::SerialOrNot: return bytes == kSerialBytes || bytes == 0;
    case Holds::Calibration: return bytes == GetCalibrationDatabaseSize();
    }
    return false;
}

// The identity item of a file: the 32 bytes the writer builds, or the 26
// of the radio image of a radio that sends the 26-byte form.
bool identityWhole(const app::clsItem& item) { return item.ByteCount() == 26 || item.ByteCount() == 32; }

} // namespace

std::vector<int16_t> RadioItemsRead()
{
    std::vector<int16_t> items;
    for (const RadioRow& r : kRadioItems)
        items.push_back(r.item);
    return items;
}

bool RadioItemShape(int16_t radioItem, app::ItemReplyShape& shape)
{
    const RadioRow* row = radioRow(radioItem);
    if (!row)
        return false;
    shape = {};
    shape.item = radioItem;
    shape.counter = app::kCounterToFF;
    shape.whole = [holds = row->holds](const QString& data) { return holdsBytes(holds, data.size() / 2); };
    return true;
}

bool RadioItemReplyWhole(const QString& radioItem, const QStringList& lines)
{
    bool ok = false;
    const int16_t number = static_cast<int16_t>(radioItem.toInt(&ok, 16));
    app::ItemReplyShape shape;
    if (!ok || !RadioItemShape(number, shape))
        return false;
    if (lines.isEmpty())
        return shape.whole(QString()); // the prompt alone
    return app::ItemReplyWhole(lines, shape);
}

std::vector<app::WholeItemRule> ItemShapes()
{
    using app::ItemWhole;
    return {
        {kIdentityItem, ItemWhole::Layout, identityWhole},
        {kBandItem, ItemWhole::Size},
        {kCalibrationItem, ItemWhole::Size},
    };
}

int16_t ItemOfRecord(int16_t record)
{
    switch (record) {
    case 0x00: return kIdentityItem;
    case 0x2A:
    case 0x40: return kBandItem;
    case 0x2C:
    case 0x47: return kCalibrationItem;
    default: return -1;
    }
}

bool RecordHeldWhole(int16_t record, const QString& data)
{
    const int16_t number = ItemOfRecord(record);
    const std::vector<app::WholeItemRule> rules = ItemShapes();
    const app::WholeItemRule* rule = app::FindItemRule(rules, number);
    if (!rule)
        return false;
    app::clsItem item;
    item.InitialiseItem(number);
    item.setStrItem(data);
    // A record of half a byte is no item.
    return data.size() % 2 == 0 && app::ItemGivenWhole(item, *rule);
}

} // namespace vesko
