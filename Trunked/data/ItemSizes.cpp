// The item-size table of the trunked radio image: fixed sizes by item, and
// the items whose size follows the record-format version (outside QEL mode)
// or the QEL version (while a QEL file is imported or exported).
#include "data/ItemSizes.h"

#include "Globals.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "nls/NLS.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

namespace ralun {

namespace {

constexpr int kCritical = 16;

struct Fixed {
    int32_t size;
    int32_t record;
    std::vector<int16_t> items;
};

// One size and record size for every mode and version.
const std::vector<Fixed>& fixedSizes()
{
    static const std::vector<Fixed> rows = {
        {1, 1, {1, 29, 35, 60, 68, 79}},
        {2, 2, {9, 10, 15, 27, 66}},
        {3, 3, {12, 23, 24, 62}},
        {4, 4, {11, 22, 33, 73}},
        {5, 5, {58, 63}},
        {6, 6, {64, 65}},
        {7, 7, {7, 8, 17}},
        {9, 9, {4, 21}},
        {10, 10, {2, 30}},
        {12, 12, {14}},
        {16, 16, {5, 13}},
        {17, 17, {6}},
        {48, 48, {19}},
        {64, 64, {16}},
        {128, 128, {20}},
        {140, 140, {41}},
        {40, 4, {34}},
        {1650, 17, {40}},
        {900, 9, {43}},
        {270, 1, {44}},
        {384, 3, {46}},
        {13, 1, {48}},
        {126, 3, {55}},
    };
    return rows;
}

// From a version on (inclusive) the item has this size and record size.
struct Step {
    int from;
    int32_t size;
    int32_t record;
};
using Steps = std::vector<Step>;

Step one(int from, int32_t n) { return {from, n, n}; }
Step recs(int from, int32_t size, int32_t record) { return {from, size, record}; }

struct Varying {
    int16_t item;
    Steps normal; // by the record-format version; one step from 0: fixed
    Steps qel;    // by the QEL version; one step from 0: fixed
};

// The identity item is one record of 17 bytes in every record format: its
// transform writes and reads 17 bytes (model, format version, database
// version and three unused bytes).
const std::vector<Varying>& varyingSizes()
{
    static const std::vector<Varying> rows = {
        {0, {one(0, 17)}, {one(0, 17)}},
        {18, {one(0, 5)}, {one(0, 6), one(200, 5)}},
        {25, {one(0, 3)}, {one(0, 7)}},
        {26, {one(0, 12), one(201, 14)}, {one(0, 8), one(200, 11), one(206, 13), one(210, 14)}},
        {28, {one(0, 12)}, {one(0, 1), one(209, 11), one(211, 12)}},
        {32, {one(0, 120)}, {one(0, 100)}},
        {36, {one(0, 3), one(203, 5)}, {one(0, 0), one(201, 2), one(206, 4)}},
        {37, {one(0, 5)}, {recs(0, 512, 4), one(201, 5)}},
        {38, {one(0, 125)}, {recs(0, 8, 1), one(201, 0), one(205, 125)}},
        {39, {one(0, 1), one(203, 2)}, {one(0, 25), one(201, 0), one(205, 1)}},
        {42, {recs(0, 380, 19)}, {recs(0, 260, 13), recs(209, 340, 17)}},
        {45, {one(0, 40)}, {one(0, 33), one(206, 40)}},
        {49, {recs(0, 160, 5)}, {recs(0, 128, 4), recs(206, 160, 5)}},
        {50, {recs(0, 512, 4)}, {recs(0, 5, 593), recs(201, 512, 4)}},
        {51, {recs(0, 8, 1)}, {recs(0, 1200, 1), recs(201, 8, 1)}},
        {52, {one(0, 25)}, {one(0, 0), one(201, 25)}},
        {53, {one(0, 4)}, {one(0, 0), recs(201, 5, 593), one(206, 4)}},
        {54, {one(0, 0)}, {one(0, 0), recs(201, 1200, 1), one(206, 0)}},
        {56, {recs(0, 5, 593)}, {one(0, 5), one(201, 0), recs(206, 5, 593)}},
        {57, {recs(0, 1200, 1)}, {one(0, 2), one(201, 0), recs(206, 1200, 1)}},
        {59, {one(0, 1), one(201, 3), one(202, 5), one(203, 7), one(204, 8)}, {one(0, 1)}},
        {61, {one(0, 4)}, {one(0, 3)}},
    };
    return rows;
}

// Items whose entry sets no size: the item keeps what it had.
constexpr int16_t kKeepSize[] = {69, 70, 72};

// A version text as a whole number; no number is a type mismatch.
int versionNumber(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        plat::Raise(plat::ErrNo::TypeMismatch);
    return v;
}

app::ItemSize stepAt(const Steps& steps, const QString& versionText)
{
    if (steps.size() == 1)
        return {steps.front().size, steps.front().record};
    const int v = versionNumber(versionText);
    Step found = steps.front();
    for (const Step& s : steps) {
        if (v >= s.from)
            found = s;
    }
    return {found.size, found.record};
}

void critical(const QString& text) { NLSMsgBox(text, kCritical); }

} // namespace

bool RalunItemDefined(int16_t itemNumber)
{
    for (const Fixed& f : fixedSizes()) {
        if (std::find(f.items.begin(), f.items.end(), itemNumber) != f.items.end())
            return true;
    }
    for (const Varying& row : varyingSizes()) {
        if (row.item == itemNumber)
            return true;
    }
    return itemNumber == 67 ||
           std::find(std::begin(kKeepSize), std::end(kKeepSize), itemNumber) != std::end(kKeepSize);
}

app::ItemSize RalunItemSize(int16_t itemNumber)
{
    for (const Fixed& f : fixedSizes()) {
        if (std::find(f.items.begin(), f.items.end(), itemNumber) != f.items.end())
            return {f.size, f.record};
    }
    const bool qel = g_QELImport || g_QELExport;
    if (itemNumber == 0) {
        // The record-format version is read in both modes.
        versionNumber(g_FileFormatVersion);
    }
    if (itemNumber == 67) {
        if (!qel)
            return {5, 5};
        // Compared as text: "0150" and "0200" come before "0201".
        return g_QELVersion < QLatin1String("0201") ? app::ItemSize{20, 20} : app::ItemSize{5, 5};
    }
    for (const Varying& row : varyingSizes()) {
        if (row.item == itemNumber)
            return qel ? stepAt(row.qel, g_QELVersion) : stepAt(row.normal, g_FileFormatVersion);
    }
    if (std::find(std::begin(kKeepSize), std::end(kKeepSize), itemNumber) != std::end(kKeepSize))
        return {};
    plat::MsgBox(QStringLiteral("No item definition: ") + QString::number(itemNumber), 0);
    return {};
}

int32_t FixedItemSize(int16_t itemNumber)
{
    if (itemNumber == 0 || itemNumber == 45 || !RalunItemDefined(itemNumber))
        return 0;
    const app::ItemSize s = RalunItemSize(itemNumber);
    return s.size == s.recordSize ? s.size : 0;
}

void InstallItemModel(void (*writeRefused)())
{
    app::SetItemSizeLookup([](int16_t number, bool) { return RalunItemSize(number); });
    app::ItemRules rules;
    rules.critical = critical;
    rules.missingByteReadsZero = true;
    rules.hexConversionMessage = QStringLiteral("Conversion From Hex Byte to Integer Failed. [HexStringToInteger]");
    rules.setByteFailureNamesItem = true;
    rules.writeRefused = writeRefused;
    app::SetItemRules(std::move(rules));
}

} // namespace ralun
