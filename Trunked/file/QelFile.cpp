// The QEL import and export.
#include "file/QelFile.h"

#include "common/QelImage.h"
#include "common/QelWarning.h"

#include "Globals.h"
#include "common/Trap.h"
#include "common/colDBItems.h"
#include "data/ItemSizes.h"
#include "func/CommonFunc.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "func/LinkState.h"
#include "platform/Error.h"
#include "qel/QelItems.h"
#include "nls/NLS.h"
#include "transforms/NumberingItems.h"
#include "transforms/RadioMessagesItem.h"
#include "transforms/Transforms.h"
#include "validation/FinalReadValidation.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>
#include <utility>


namespace ralun {

namespace {

constexpr int kCritical = 16;
constexpr int kInformation = 64;

// --- The import dispatch --------------------------------------------------------

// When a row of the dispatch runs: V is the file's QEL version as a whole
// number; "first network" means while the database holds one network, so
// that what a radio holds once comes from the file's first network alone.
enum class When {
    Always,
    Below201,
    From201,
    Outside201To204,
    From206,
    Below206,
    FirstNetwork,
    Below201FirstNetwork,
    From201FirstNetwork,
    From201To205FirstNetwork,
    From206FirstNetwork,
    Below201OrFirstNetwork,
    From201Without51, // a section without item 51 (a network without identity codes)
};

struct ImportRow {
    int16_t item;      // the item of the image that the row belongs to
    int16_t transform; // QELItem<transform>
    int16_t operand;   // the item it reads (another one only when the image holds it)
    When when;
};

constexpr ImportRow same(int16_t n, When when = When::Always) { return {n, n, n, when}; }

// In the order of each item's steps; items missing here are read in no
// pass (0 and 64 before it, 26 after it, 49 and 57 with 51 and 59). A
// network without identity codes has no item 51 (the export leaves an item
// of no bytes out): its item 49 is read in its own place.
const ImportRow kImportRows[] = {
    same(1), same(2),
    same(4), same(5), same(6), same(7), same(8), same(9), same(10), same(11), same(12), same(13), same(14),
    same(15), same(16), same(17), same(18), same(20), same(21), same(23), same(25),
    same(27), same(28), same(29), same(30), same(32), same(33), same(34), same(35),
    {36, 57, 36, When::From201},
    {37, 37, 37, When::Below201},
    {37, 58, 37, When::From201},
    same(38),
    same(39, When::Outside201To204),
    same(40), same(41), same(42), same(43), same(44), same(45), same(46), same(48),
    same(49, When::Below201),
    same(49, When::From201Without51),
    {50, 37, 50, When::From201},
    {51, 38, 51, When::From201},
    {51, 49, 49, When::From201},
    {51, 51, 51, When::Below201FirstNetwork},
    {51, 26, 26, When::Below201FirstNetwork},
    {52, 39, 52, When::From201},
    {53, 55, 53, When::From206},
    {54, 51, 54, When::From201To205FirstNetwork},
    same(55, When::Below206),
    same(56, When::Below201FirstNetwork),
    same(58, When::Below201),
    {58, 56, 58, When::From201FirstNetwork},
    same(59, When::FirstNetwork),
    {59, 57, 57, When::Below201},
    {59, 51, 57, When::From206FirstNetwork},
    same(60),
    same(61, When::FirstNetwork), same(62, When::FirstNetwork),
    same(65, When::FirstNetwork), same(66, When::FirstNetwork),
    same(67, When::Below201OrFirstNetwork),
    same(68),
    same(79, When::FirstNetwork),
};

// The items read in steps of their own beside the pass over kImportRows:
// the radio-wide item 64 (the first network's alone) before it, item 26
// after every other item of its network.
constexpr ImportRow kBeforeThePass = same(64, When::FirstNetwork);
constexpr ImportRow kAfterThePass = same(26);

bool applies(When when, int v, bool first, bool without51 = false)
{
    switch (when) {
    case When::Always: return true;
    case When::Below201: return v < 201;
    case When::From201: return v >= 201;
    case When::Outside201To204: return v < 201 || v > 204;
    case When::From206: return v >= 206;
    case When::Below206: return v < 206;
    case When::FirstNetwork: return first;
    case When::Below201FirstNetwork: return v < 201 && first;
    case When::From201FirstNetwork: return v >= 201 && first;
    case When::From201To205FirstNetwork: return v >= 201 && v <= 205 && first;
    case When::From206FirstNetwork: return v >= 206 && first;
    case When::Below201OrFirstNetwork: return v < 201 || first;
    case When::From201Without51: return v >= 201 && without51;
    }
    return false;
}


// The items of the network's section that a step has read.
constinit std::vector<int16_t>& itemsRead = g_Globals.qelItemsRead;

// Runs QELItem<transform> on the image's item when the image holds it.
bool runQel(app::colDBItems& items, int16_t transform, int16_t operand)
{
    const app::ItemPtr item = items.Item(QString::number(operand));
    if (!item)
        return true;
    itemsRead.push_back(operand);
    const TransformFn fn = FindQelTransform(transform);
    if (!fn)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    return fn(*item, false);
}

// --- What the import passes over ------------------------------------------------

// Reserved items: they carry nothing.
constexpr int16_t kReservedItems[] = {19, 22, 24};

// An item that only the file's first network gives the radio: passed over
// in the later ones without a word.
bool readInFirstNetworkOnly(int16_t n, int v)
{
    if (n == 64)
        return true;
    return std::any_of(std::begin(kImportRows), std::end(kImportRows), [&](const ImportRow& row) {
        return row.operand == n && applies(row.when, v, true) && !applies(row.when, v, false);
    });
}

// The item of the radio's message texts in a file of the version.
int16_t radioMessagesItem(int v) { return v < 201 ? 50 : v < 206 ? 53 : 56; }

// Names what the section's items carry that no step read: each such item,
// and the radio messages that differ from the program's own (which the
// import keeps).
void notePassedOver(const app::colDBItems& items, int v, bool first)
{
    for (const auto& [key, item] : items) {
        const int16_t n = item->intItemNumber();
        if (std::find(itemsRead.begin(), itemsRead.end(), n) != itemsRead.end() ||
            std::find(std::begin(kReservedItems), std::end(kReservedItems), n) != std::end(kReservedItems))
            continue;
        if (!first && readInFirstNetworkOnly(n, v))
            continue;
        if (n == radioMessagesItem(v)) {
            QStringList own;
            if (QelRadioMessageTextsOfProgram(own))
                app::NoteQelRadioMessagesPassedOver(app::QelRadioMessageTexts(*item, 0), own, g_QELUnsupported);
            continue;
        }
        app::NoteQelUnsupported(NLSFmt(QStringLiteral("QEL Item %0:s"), QStringList{QString::number(n)}),
                                g_QELUnsupported);
    }
}

// --- The export ---------------------------------------------------------------

enum class Written {
    Always,
    UnlessModel1,
    FactoryMode,
};

// How the export builds an item.
enum class Built {
    OnZeroRecord, // CreateItem before the transform runs: written whatever the data hold
    Whole,        // its transform builds it whatever the data hold (its records, or none: File > New's presets,
                  // preset calls, channel block, status labels, name and item 79, which every network has)
    AsHeld,       // the records the data hold; none is an item of no bytes, which is left out
};

struct ExportRow {
    int16_t item;
    int16_t transform;
    Built built;
    Written when;
};

constexpr ExportRow out(int16_t n, Built built = Built::OnZeroRecord, Written when = Written::Always)
{
    return {n, n, built, when};
}

constexpr Built kZeroed = Built::OnZeroRecord;
constexpr Built kWhole = Built::Whole;
constexpr Built kAsHeld = Built::AsHeld;

// The items of one network in the order in which they are written (the
// layouts of version 0211).
const ExportRow kExportRows[] = {
    out(0),
    out(1),
    out(2),
    out(4),
    out(5),
    out(6),
    out(7),
    out(8),
    out(9),
    out(10),
    out(11),
    out(12),
    out(13),
    out(14),
    out(15),
    out(16),
    out(17),
    out(18),
    out(19),
    out(20),
    out(21),
    out(22),
    out(23),
    out(24),
    out(25),
    out(26),
    out(27),
    out(28),
    out(29),
    out(30),
    out(32),
    out(33),
    out(34),
    out(35),
    {36, 57, kZeroed, Written::Always},
    {37, 58, kZeroed, Written::Always},
    out(38, kWhole),
    out(39),
    out(40, kWhole),
    out(41, kAsHeld),
    out(42, kWhole),
    out(43),
    out(44, kWhole),
    out(45),
    out(46, kAsHeld),
    out(48, kWhole),
    out(49, kAsHeld),
    {50, 37, kAsHeld, Written::Always},
    {51, 38, kAsHeld, Written::Always},
    {52, 39, kAsHeld, Written::Always},
    {53, 55, kZeroed, Written::Always},
    {56, 50, kZeroed, Written::UnlessModel1},
    {57, 51, kAsHeld, Written::Always},
    {58, 56, kZeroed, Written::Always},
    out(59),
    out(60),
    out(61, kZeroed, Written::FactoryMode),
    out(62, kZeroed, Written::FactoryMode),
    out(64),
    out(65, kZeroed, Written::FactoryMode),
    out(66, kZeroed, Written::FactoryMode),
    out(67, kZeroed, Written::FactoryMode),
    out(68),
    out(79, kWhole),
};

bool written(Written when)
{
    switch (when) {
    case Written::Always: return true;
    case Written::UnlessModel1: return g_RadioModel != 1;
    case Written::FactoryMode: return g_FactoryMode;
    }
    return false;
}

// The items of one network of a file of version v that the import reads
// and the export writes whatever the data hold: a network without one has
// File > New's values for it, named in the warning after the import. The
// identity aside, and what factory mode alone writes.
QList<int16_t> itemsNotHeld(const app::colDBItems& items, int v, bool first, bool without51)
{
    std::vector<int16_t> read;
    for (const ImportRow& row : kImportRows)
        if (applies(row.when, v, first, without51))
            read.push_back(row.operand);
    for (const ImportRow& row : {kBeforeThePass, kAfterThePass})
        if (applies(row.when, v, first))
            read.push_back(row.operand);
    QList<int16_t> lacking;
    for (const ExportRow& row : kExportRows) {
        const bool everyNetworkHas =
            row.built != Built::AsHeld && row.when != Written::FactoryMode && written(row.when);
        if (row.item != 0 && everyNetworkHas && std::find(read.begin(), read.end(), row.item) != read.end() &&
            !items.Exists(QString::number(row.item)))
            lacking << row.item;
    }
    return lacking;
}

// What each network of the file being imported lacks (by its number less
// one), as the network's last mapping found it: its identity item is
// mapped alone first, the whole network after.
constinit QList<QList<int16_t>>& notHeldByNetwork = g_Globals.qelItemsNotHeld;

void writeQelNetwork(QIODevice& file)
{
    if (g_CurrentNetwork == 1 || g_MultiNetwork == 0)
        WriteDataFileHeader(file);
    g_DynamicBytes = 0;
    for (const ExportRow& row : kExportRows) {
        if (!written(row.when))
            continue;
        const TransformFn transform = FindQelTransform(row.transform);
        // Every item is written: one without its transform fails the
        // export.
        EndWriteUnlessBuilt(transform != nullptr);
        app::clsItem item;
        item.InitialiseItem(row.item);
        if (row.built == Built::OnZeroRecord)
            item.CreateItem();
        EndWriteUnlessBuilt(transform(item, true));
        FormatDataToFile(item.strItem(), item.intItemNumber(), file);
    }
}

// The file's first network carries the header that the model check
// reads: a file without one is refused as a file of no known model (the
// model check of an empty header).
constinit bool& qelHeaderChecked = g_Globals.qelHeaderChecked;

// The file being imported, named when one of its networks is refused.
constinit QString& qelFilePath = g_Globals.qelFilePath;

// The items that hold what they hold up to their size: the identity and
// the lookup slots (the used ones alone).
constexpr std::initializer_list<int16_t> kItemsOfTheirOwnLength = {0, 41};

// The first item of a network's image that ends short of its length at
// the QEL version of the file (v, its item 0's, or the first network's in a
// network without one), each item sized at that version: by the table of
// the items' shapes for the layouts the QEL file shares, else by the sizes
// of that version, the file's items having them (an item of one record
// holds it whole, a table whole records). -1 when none.
int16_t firstCutItem(const app::colDBItems& items, int v)
{
    app::colDBItems sized;
    for (const auto& [key, item] : items) {
        auto copy = std::make_shared<app::clsItem>(*item);
        if (RalunItemDefined(item->intItemNumber())) {
            copy->InitialiseItem(item->intItemNumber());
            copy->setStrItem(item->strItem());
        }
        sized.Add(copy, key);
    }
    const std::vector<app::WholeItemRule> shapes = ItemShapes();
    if (const int16_t cut = app::FirstCutQelItem(sized, kItemsOfTheirOwnLength, shapes, v); cut >= 0)
        return cut;
    for (const auto& [key, item] : sized) {
        const int16_t n = item->intItemNumber();
        const int32_t bytes = item->ByteCount();
        const int32_t size = item->intItemSize();
        const int32_t record = item->intItemRecordSize();
        const app::WholeItemRule* rule = app::FindItemRule(shapes, n);
        if (size <= 0 || record <= 0 || record > size ||
            std::find(kItemsOfTheirOwnLength.begin(), kItemsOfTheirOwnLength.end(), n) !=
                kItemsOfTheirOwnLength.end() ||
            (rule && rule->whole == app::ItemWhole::Layout && rule->qelFrom >= 0 && v >= rule->qelFrom))
            continue;
        if (record == size ? bytes < size : bytes % record != 0)
            return n;
    }
    return -1;
}

bool refuseWithoutHeader()
{
    QString noHeader;
    return ConvertQELModel(noHeader);
}

// A later network of the file starts from the default data file read as
// the program's own file (named as an added network is), so that a setting
// the file's items do not carry keeps its default; its tables are emptied
// for the file's records, as the first network's are. The radio's identity
// stays that of the file.
bool addNetworkWithDefaults()
{
    const int32_t model = g_RadioModel;
    const int32_t tier = g_RadioTier;
    const int32_t type = g_ProductType;
    const QString productCode = g_ProductCode;
    const QString databaseVersion = g_DatabaseVersion;
    const bool qelImport = std::exchange(g_QELImport, false);
    const bool added = AddSystem(QStringLiteral("<NONE>"));
    g_QELImport = qelImport;
    if (added) {
        // Its settings stay; its tables are the file's alone, as the first
        // network's are.
        DeleteDatabaseTables(false, false, false, g_CurrentNetwork);
        DeleteIdentArrays(false);
    }
    g_RadioModel = model;
    g_RadioTier = tier;
    g_ProductType = type;
    g_ProductCode = productCode;
    g_DatabaseVersion = databaseVersion;
    return added;
}

} // namespace

bool MapQelItemsToDatabase(app::colDBItems& items)
{
    if (g_NetworkCount == 1 && !items.Item(QStringLiteral("0")))
        return refuseWithoutHeader();
    itemsRead.clear();
    // Item 0 gives the file's QEL version, by which its items are judged:
    // it is read first.
    if (!runQel(items, 0, 0))
        return false;
    qelHeaderChecked = true;
    const int v = QelVersionNumber();
    // An item that ends short of its length (the file cut at a line end
    // inside it, a line a byte short) refuses the file.
    if (const int16_t cut = firstCutItem(items, v); cut >= 0) {
        NLSMsgBox(app::CutQelItemMessage(qelFilePath, cut), kCritical);
        return false;
    }
    const bool first = g_NetworkCount == 1;
    const bool without51 = !items.Exists(QStringLiteral("51"));
    const auto runOwnStep = [&](const ImportRow& row) {
        return !applies(row.when, v, first) || runQel(items, row.transform, row.operand);
    };
    if (!runOwnStep(kBeforeThePass))
        return false;
    StartQelCallQueuing();
    for (const auto& [key, item] : items) {
        const int16_t n = item->intItemNumber();
        for (const ImportRow& row : kImportRows) {
            if (row.item == n && applies(row.when, v, first, without51) && !runQel(items, row.transform, row.operand))
                return false;
        }
    }
    ResolveQelCallQueuing();
    if (!RepairCpsxWithoutFleetStructure())
        return false;
    if (!runOwnStep(kAfterThePass))
        return false;
    notePassedOver(items, v, first);
    if (g_CurrentNetwork >= 1) {
        const qsizetype index = g_CurrentNetwork - 1;
        if (notHeldByNetwork.size() <= index)
            notHeldByNetwork.resize(index + 1);
        notHeldByNetwork[index] = itemsNotHeld(items, v, first, without51);
    }
    return true;
}

QString QelUnsupportedWarning(const QString& unsupported) { return app::QelUnsupportedWarning(unsupported); }

bool MapQelFileToData(const QString& strFileName)
{
    g_QELUnsupported.clear();
    ResetQelReadIdents();
    QList<int16_t>& notHeld = g_Globals.itemsNotHeld;
    notHeld.clear();
    notHeldByNetwork.clear();
    const QString formatVersion = g_FileFormatVersion;
    // The file's items are sized by the QEL version of its own item 0, never
    // by one an earlier import or an export left.
    g_QELVersion.clear();
    return app::TrappedRead(
        [&] {
            qelHeaderChecked = false;
            qelFilePath = strFileName;
            if (!app::QelRecordLinesWellFormed(strFileName, true,
                                               [](const QString& message) { NLSMsgBox(message, kCritical); }))
                return false;
            if (!ReadImageFile(strFileName, MapQelItemsToDatabase, false, addNetworkWithDefaults))
                return false;
            if (!qelHeaderChecked)
                return refuseWithoutHeader(); // a file of no records at all
            const bool repaired = FinalReadValidation();
            g_FileFormatVersion = formatVersion;
            if (!repaired)
                return false;
            // The items the networks lacked, for the warning after the
            // list of what the import could not take.
            for (const QList<int16_t>& network : std::as_const(notHeldByNetwork))
                for (const int16_t n : network)
                    if (!notHeld.contains(n))
                        notHeld.insert(std::upper_bound(notHeld.begin(), notHeld.end(), n), n);
            notHeldByNetwork.clear();
            if (!g_QELUnsupported.isEmpty())
                NLSMsgBox(QelUnsupportedWarning(g_QELUnsupported), kInformation);
            return true;
        },
        g_DebugMode);
}

void MapDataToQelFile(const QString& strFileName)
{
    WriteNetworkToFile(strFileName, writeQelNetwork, QStringLiteral("Map QEL Data to File "));
}

} // namespace ralun
