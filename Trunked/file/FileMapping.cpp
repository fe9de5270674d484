// The data-file writer and reader of the trunked program.
//
// Both find the item transforms in the registry (transforms/Transforms.h):
// an item whose transform is not registered fails the save or the read that
// meets it ("Item <n> has no transformation").
#include "file/FileMapping.h"

#include "Globals.h"
#include "common/DataFileRead.h"
#include "common/RecordLines.h"
#include "common/SaveFile.h"
#include "common/Trap.h"
#include "common/WorkingDatabase.h"
#include "common/colDBItems.h"
#include "func/CommonFunc.h"
#include "func/Conversions.h"
#include "data/ItemSizes.h"
#include "file/Networks.h"
#include "platform/Encoding.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "transforms/KeyMenuChannelItems.h"
#include "transforms/LabelItems.h"
#include "transforms/LookupItem.h"
#include "transforms/NumberingItems.h"
#include "transforms/PresetCallItems.h"
#include "transforms/Transforms.h"
#include "func/LinkState.h"
#include "nls/NLS.h"
#include "validation/FinalReadValidation.h"
#include "validation/ValidateKit.h"

#include <QFile>
#include <QSaveFile>
#include <QScopeGuard>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

#include <utility>
#include <vector>

namespace ralun {

namespace {

// --- Writing ------------------------------------------------------------------

enum class Written {
    Always,
    From203,     // record-format version 0203 and later
    FactoryMode,
};

struct WriteStep {
    int16_t item;
    int16_t transform;
    bool zeroRecord; // set up with one all-zero record; else its transform adds the records
    Written when;
};

constexpr WriteStep w(int16_t item, bool zero = true, Written when = Written::Always)
{
    return {item, item, zero, when};
}

// The items of one network, in the order in which they are written.
const WriteStep kWriteOrder[] = {
    w(0), w(1), w(2),
    w(4), w(5), w(6), w(7), w(8), w(9), w(10), w(11), w(12), w(13), w(14), w(15), w(16), w(17),
    w(18), w(19), w(20), w(21), w(22), w(23), w(24), w(25), w(26), w(27), w(28), w(29), w(30),
    w(32), w(33), w(34), w(35), w(36), w(37), w(38, false), w(39),
    w(40, false), w(41, false), w(42, false), w(43), w(44, false), w(45), w(46, false),
    w(48, false), w(49, false), w(50, false),
    {51, 38, false, Written::Always},
    {52, 39, false, Written::Always},
    w(53), w(55, false, Written::From203),
    w(56), w(57, false), w(58), w(59), w(60),
    w(61, true, Written::FactoryMode), w(62, true, Written::FactoryMode),
    w(64),
    w(65, true, Written::FactoryMode), w(66, true, Written::FactoryMode), w(67, true, Written::FactoryMode),
    w(68), w(79, false),
};

int formatVersion()
{
    bool ok = false;
    const int v = g_FileFormatVersion.trimmed().toInt(&ok);
    if (!ok)
        plat::Raise(plat::ErrNo::TypeMismatch);
    return v;
}

bool written(Written when)
{
    switch (when) {
    case Written::Always: return true;
    case Written::From203: return formatVersion() >= 203;
    case Written::FactoryMode: return g_FactoryMode;
    }
    return false;
}

void writeLine(QIODevice& file, const QString& line)
{
    const QByteArray bytes = plat::ToCp1252(line) + "\r\n";
    if (file.write(bytes) != bytes.size())
        plat::Raise(plat::ErrNo::DeviceIoError);
}

// A header text as lines: its own line breaks make further lines, an empty
// text one empty line. A line that reads "###" or "---" would end a header
// block early for a reader, so it is written with a blank in front.
void writeHeaderText(QIODevice& file, const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (QString line : t.split(QLatin1Char('\n'))) {
        if (line == QLatin1String("###") || line == QLatin1String("---"))
            line.prepend(QLatin1Char(' '));
        writeLine(file, line);
    }
}

// The registered transform of an item; an item without one cannot be
// built or read, and fails its run with that.
TransformFn transformOf(int16_t transformNumber)
{
    const TransformFn transform = FindTransform(transformNumber);
    if (!transform)
        plat::Raise(plat::ErrNo::InvalidProcedureCall,
                    QStringLiteral("Item %1 has no transformation").arg(transformNumber));
    return transform;
}

void writeNetwork(QIODevice& file)
{
    if (g_CurrentNetwork == 1 || g_MultiNetwork == 0)
        WriteDataFileHeader(file);
    g_DynamicBytes = 0;
    for (const WriteStep& step : kWriteOrder) {
        if (!written(step.when))
            continue;
        const TransformFn transform = transformOf(step.transform);
        app::clsItem item;
        item.InitialiseItem(step.item);
        if (step.zeroRecord)
            item.CreateItem();
        EndWriteUnlessBuilt(transform(item, true));
        FormatDataToFile(item.strItem(), item.intItemNumber(), file);
    }
}

} // namespace

std::vector<int16_t> RadioHeldItems()
{
    std::vector<int16_t> held;
    for (const WriteStep& step : kWriteOrder)
        if (step.item != 0 && step.zeroRecord && step.when != Written::FactoryMode && written(step.when))
            held.push_back(step.item);
    return held;
}

namespace {

// --- Reading ------------------------------------------------------------------

enum class Read {
    Always,
    FirstNetwork, // only while the database holds one network (radio-wide items)
    WithoutItem51, // in its place only when its network has no item 51 (else after it)
};

struct ReadCase {
    int16_t first, last; // item numbers
    int16_t transform;   // -1: the item's own
    Read when;
};

constexpr int16_t kOwn = -1;

// Items 0, 26 and 64 are read in their own steps; 49 after 51, 57 with
// 59; the items missing here are not read. A network without identity codes
// has no item 51 (the writer leaves an item of no bytes out): its group
// addresses, item 49, are read in their own place, so that a file keeps them
// whichever way it was written.
const ReadCase kReadCases[] = {
    {1, 2, kOwn, Read::Always},   {4, 18, kOwn, Read::Always},  {20, 21, kOwn, Read::Always},
    {23, 23, kOwn, Read::Always}, {25, 25, kOwn, Read::Always}, {27, 30, kOwn, Read::Always},
    {32, 46, kOwn, Read::Always}, {48, 48, kOwn, Read::Always}, {49, 49, kOwn, Read::WithoutItem51},
    {50, 50, kOwn, Read::Always},
    {51, 51, 38, Read::Always},   {52, 52, 39, Read::Always},   {53, 53, kOwn, Read::Always},
    {55, 55, kOwn, Read::FirstNetwork}, {58, 58, kOwn, Read::FirstNetwork},
    {59, 59, kOwn, Read::FirstNetwork}, {60, 60, kOwn, Read::Always},
    {61, 62, kOwn, Read::FirstNetwork}, {65, 67, kOwn, Read::FirstNetwork},
    {68, 68, kOwn, Read::Always},       {73, 73, kOwn, Read::FirstNetwork},
    {79, 79, kOwn, Read::FirstNetwork},
};

const ReadCase* readCaseOf(int16_t item)
{
    for (const ReadCase& c : kReadCases) {
        if (item >= c.first && item <= c.last)
            return &c;
    }
    return nullptr;
}

// Runs the transform of the number on the item.
bool run(int16_t transformNumber, app::clsItem& item)
{
    return transformOf(transformNumber)(item, false);
}

bool runHeld(app::colDBItems& items, int16_t number)
{
    const app::ItemPtr item = items.Item(QString::number(number));
    return !item || run(number, *item);
}

// Item 46, the ANN fleet structure, also gives a Nokia ANN network its ANN
// number (from the MPT numbering read before it). A structure of no rows is
// an item of no bytes, which the writer leaves out of the file: an ANN
// network's section without item 46 is read as holding it with no records,
// in its place, so that the ANN number is derived all the same.
constexpr int16_t kAnnStructureItem = 46;

bool runEmptyAnnStructure()
{
    if (vkit::DiallingScheme() != vkit::Word("Nokia ANN"))
        return true;
    app::clsItem empty;
    empty.InitialiseItem(kAnnStructureItem);
    return run(kAnnStructureItem, empty);
}

bool isSeparator(const QString& line) { return line.compare(QLatin1String("~~~"), Qt::CaseInsensitive) == 0; }

const app::RecordLineReading kRecordReading{ConHexByteToInt, [](QString& line) { return StripRecord(line); }, true};

} // namespace

void WriteDataFileHeader(QIODevice& file)
{
    writeLine(file, QStringLiteral("***"));
    writeLine(file, QStringLiteral("#Programming Software: ") + g_AppVersion);
    writeHeaderText(file, g_FileComments);
    writeLine(file, QStringLiteral("###"));
    writeHeaderText(file, g_FileRadioInfo);
    writeLine(file, QStringLiteral("---"));
}

void WriteDataFileLine(QIODevice& file, const QString& line) { writeLine(file, line); }

void MarkFieldRefused() { g_FieldRefused = true; }

void EndWriteUnlessBuilt(bool built)
{
    const bool refused = std::exchange(g_FieldRefused, false);
    if (!built || refused)
        throw ItemNotBuilt{};
}

QString GenerateCheckSum(const QString& strLine) { return app::GenerateCheckSum(strLine, ConHexByteToInt); }

void FormatDataToFile(const QString& strItemData, int16_t intItemNo, QIODevice& file)
{
    app::FormatDataToFile(file, intItemNo, strItemData, app::kCounterToFF, GenerateCheckSum);
}

void WriteNetworkToFile(const QString& strFileName, const std::function<void(QIODevice&)>& writeBody,
                        const QString& location)
{
    g_FieldRefused = false;
    try {
        if (g_MultiNetwork == 1 && g_DataSource == 2) {
            QFile file(strFileName);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
                plat::Raise(plat::ErrNo::PathFileAccessError);
            if (g_CurrentNetwork > 1)
                writeLine(file, QStringLiteral("~~~"));
            writeBody(file);
            file.close();
            if (file.error() != QFileDevice::NoError)
                plat::Raise(plat::ErrNo::DeviceIoError);
        } else {
            QSaveFile file(strFileName);
            app::OpenForSaving(file); // an earlier file stays as it was until this one is complete
            writeBody(file);
            app::CommitSaving(file);
        }
    } catch (const ItemNotBuilt&) {
        // Reported by the transform; the earlier file stays as it was.
        g_ErrorLogged = true;
        g_LastError = QStringLiteral("Cannot Save data to File");
    } catch (...) {
        app::TrapCaught(g_DebugMode, [&] {
            g_ErrorLogged = true;
            g_LastError = QStringLiteral("Cannot Save data to File");
            DisplayError(location);
        });
    }
}

void MapDataToFile(const QString& strFileName)
{
    WriteNetworkToFile(strFileName, writeNetwork, QStringLiteral("Map Data to File"));
}

namespace {

// The items that the networks of the last data file read lacked.
constinit QList<int16_t>& g_itemsNotHeld = g_Globals.itemsNotHeld;

// The power-up message: one record, written only when a line holds text.
bool PowerUpMessageWhole(const app::clsItem& item)
{
    return item.ByteCount() == 0 || item.ByteCount() == item.intItemSize();
}

} // namespace

// The identity (17 bytes in a data file) and the items of one size (at the
// record-format version in force) that the writer builds on a zeroed
// record and those whose transforms build them whole (34, 38, 73, 79); the
// tables of records (among them the channel blocks, 42); the items of
// records or texts of their own lengths (the network name, 48, ended by its
// terminator), which a QEL file holds in the same layouts but the lookup
// slots (41), and the menu (57) in a QEL file from 0206. The fleet
// structure of the CPSX scheme (50) and the network identity codes (51)
// are whole records in every full line, and nothing in them says how many
// they hold: a cut at a line end there is not told, nor a code fewer (51,
// records of one byte), only a record cut or the room passed. The power-up
// message (52) is its whole record, or nothing when both of its lines are
// empty.
std::vector<app::WholeItemRule> ItemShapes()
{
    using app::ItemWhole;
    std::vector<app::WholeItemRule> rules{{0, ItemWhole::Size}};
    for (const WriteStep& step : kWriteOrder)
        if (step.item != 0 && step.item == step.transform && step.zeroRecord && FixedItemSize(step.item) > 0)
            rules.push_back({step.item, ItemWhole::Size});
    for (const int16_t n : {34, 38, 73, 79})
        rules.push_back({n, ItemWhole::Size});
    // Every configuration holds a channel block: a radio's item 42 of none
    // is no item of this program's.
    rules.push_back({42, ItemWhole::Records, nullptr, -1, true});
    for (const int16_t n : {46, 49, 50, 51, 55})
        rules.push_back({n, ItemWhole::Records});
    rules.push_back({52, ItemWhole::Layout, PowerUpMessageWhole});
    rules.push_back({40, ItemWhole::Layout, PresetCallsWhole, 0});
    rules.push_back({41, ItemWhole::Layout, LookupItemWhole});
    for (const int16_t n : {43, 44, 45, 48})
        rules.push_back({n, ItemWhole::Layout, LabelItemWhole, 0});
    // A menu holds at least its empty record: a radio's item 57 of no bytes
    // is no menu.
    rules.push_back({57, ItemWhole::Layout, MenuRecordsWhole, 206, true});
    return rules;
}

namespace {

// The table as a data file's items are judged by it: a table of no records
// there is a network without them, which takes File > New's (only a radio's
// reply of none is no item).
std::vector<app::WholeItemRule> fileShapes()
{
    std::vector<app::WholeItemRule> rules = ItemShapes();
    for (app::WholeItemRule& rule : rules)
        rule.recordAtLeast = false;
    return rules;
}

// The record-format version that a data file's identity line (the first
// line of item 0, a whole line) gives: characters 7-10 of its data; empty
// when it gives none.
QString fileFormatVersion(const QString& identityLine)
{
    bool ok = false;
    const int length = identityLine.mid(4, 2).toInt(&ok, 16);
    const QByteArray bytes = QByteArray::fromHex(identityLine.mid(6, 2 * (ok ? length : 0)).toLatin1());
    const QString version = QString::fromLatin1(bytes.mid(6, 4));
    return version.size() == 4 && plat::TryTextToNumber(version) ? version : QString();
}

// The first item of a data file's records (its text) that stops short of
// its length (the file cut at a line end within it, a line a byte short);
// -1 when every one is whole. The sizes are those of the record-format
// version the file's identity gives (the file is judged before its
// identity is read).
int16_t itemCutShort(const QString& text, const QString& identityLine)
{
    const QString version = fileFormatVersion(identityLine);
    const auto restore = qScopeGuard([inForce = g_FileFormatVersion] { g_FileFormatVersion = inForce; });
    if (!version.isEmpty())
        g_FileFormatVersion = version;
    return app::FirstItemCutShort(text, Qt::CaseInsensitive, kRecordReading, fileShapes());
}

void refuseItemCutShort(const QString& strFileName, int16_t item)
{
    NLSMsgBox(NLSFmt(QString::fromLatin1(app::kItemCutShortText), QStringList{strFileName, QString::number(item)}),
              16);
}

// The record items that every save writes whatever the data hold (the
// short data message presets, the preset calls, the trunked channel blocks,
// the status labels, the network name and item 79): a network without one
// has File > New's value for it, named in the warning after the load.
constexpr int16_t kPresetsItem = 38;
constexpr int16_t kChannelBlocksItem = 42;
constexpr int16_t kRecordItemsOfFileNew[] = {kPresetsItem, 40, kChannelBlocksItem, 44, 48, 79};
// The user menu, radio-wide: File > New's for a file without it.
constexpr int16_t kMenuItem = 57;

// Whether a data file's network holds each of its items whole: an item
// that stops short of its length (the file cut at a line end within it) is
// refused with the item named. The items that every network holds and that
// this one lacks are noted for the warning after the load.
bool itemsWhole(const QString& strFileName, app::colDBItems& items)
{
    for (const app::WholeItemRule& rule : fileShapes()) {
        const app::ItemPtr item = items.Item(QString::number(rule.item));
        if (!item || app::ItemHeldWhole(*item, rule))
            continue;
        refuseItemCutShort(strFileName, rule.item);
        return false;
    }
    std::vector<int16_t> filled = RadioHeldItems();
    filled.insert(filled.end(), std::begin(kRecordItemsOfFileNew), std::end(kRecordItemsOfFileNew));
    for (const int16_t n : filled)
        if (!items.Exists(QString::number(n)) && !g_itemsNotHeld.contains(n))
            g_itemsNotHeld << n;
    return true;
}

// A file's network mapped, of a data file or a QEL import alike: the
// records that File > New gives and the network does not hold (its file
// lacked the item, or the item held none). A save writes no item for a
// table without records, and the data file's read of that save gives
// these: the read gives them at once, so that what it took saves and
// reads back as it is.
void putFileNewRecords()
{
    PutDefaultNetworkRecords();
    PutDefaultChannelBlock();
}

// One network section through its transforms; identityInImage false for a
// radio image, whose item 0 is the radio's identity record and whose
// versions the run has already set.
bool mapSection(app::colDBItems& items, bool identityInImage)
{
    // Each section is read against its own channel range: the full range
    // until its channel-range item (read before the channel blocks) narrows
    // it, never what an earlier file or section left.
    if (g_CurrentNetwork >= 1 && g_CurrentNetwork <= kMaxNetworks) {
        g_LowestTrunkedChannel[static_cast<size_t>(g_CurrentNetwork)] = kLowestChannelNumber;
        g_HighestTrunkedChannel[static_cast<size_t>(g_CurrentNetwork)] = kHighestChannelNumber;
    }
    if (identityInImage && !runHeld(items, 0))
        return false;
    if (g_NetworkCount == 1 && !runHeld(items, 64))
        return false;
    // The identity item alone is decoded first, without the rest.
    const bool identityOnly = items.Count() == 1 && items.Exists(QStringLiteral("0"));
    bool annStructureRead = identityOnly || items.Exists(QString::number(kAnnStructureItem));
    // The items in the order in which the writer writes them (ascending
    // numbers), whatever the order of the file or of the radio's list: a
    // transform that reads what one before it stored (the call-queuing mode
    // of 29 for 30, the field lengths of 8 for 51, the channel range of 17
    // for 42) finds it whichever way the items came.
    std::vector<app::ItemPtr> ordered;
    for (const auto& entry : items)
        ordered.push_back(entry.second);
    std::stable_sort(ordered.begin(), ordered.end(), [](const app::ItemPtr& a, const app::ItemPtr& b) {
        return a->intItemNumber() < b->intItemNumber();
    });
    for (const app::ItemPtr& item : ordered) {
        const int16_t n = item->intItemNumber();
        if (!annStructureRead && n > kAnnStructureItem && readCaseOf(n)) {
            annStructureRead = true;
            if (!runEmptyAnnStructure())
                return false;
        }
        const ReadCase* c = readCaseOf(n);
        if (!c)
            continue;
        const bool firstNetwork = g_NetworkCount == 1;
        if (c->when == Read::FirstNetwork && !firstNetwork)
            continue;
        if (c->when == Read::WithoutItem51 && items.Exists(QStringLiteral("51")))
            continue;
        if (!run(c->transform == kOwn ? n : c->transform, *item))
            return false;
        if (n == 51 && !runHeld(items, 49))
            return false;
        if (n == 59 && !g_LoadingDefaultData && firstNetwork && !runHeld(items, 57))
            return false;
    }
    if (!annStructureRead && !runEmptyAnnStructure())
        return false;
    if (!identityOnly && !RepairCpsxWithoutFleetStructure())
        return false;
    return runHeld(items, 26);
}

bool mapRadioSection(app::colDBItems& items) { return mapSection(items, false); }

// The reading shared by data files and radio images: the image's items
// through mapItems, then the checks after a read.
bool mapImage(const QString& strFileName, bool (*mapItems)(app::colDBItems& items), bool identityRequired)
{
    return app::TrappedRead(
        [&] {
            const app::WriteBatch batch(g_DB);
            if (!ReadImageFile(strFileName, mapItems, identityRequired))
                return false;
            if (g_LoadingDefaultData)
                SetTrunkedFrequenciesInBand();
            // A read whose repairs failed is no configuration.
            if (!FinalReadValidation())
                return false;
            g_FileFormatVersion = QStringLiteral("0205");
            return true;
        },
        g_DebugMode);
}

} // namespace

bool MapItemsToDatabase(app::colDBItems& items) { return mapSection(items, true); }

bool ReadImageFile(const QString& strFileName, bool (*mapItems)(app::colDBItems& items), bool identityRequired,
                   bool (*addNetwork)())
{
    app::LineReader in{QString()};
    if (!app::ReadRecordLines(strFileName, Qt::CaseInsensitive, in))
        return false;

    app::colDBItems items;
    bool identityRead = false;
    bool surplus = false; // a network the model cannot hold: its items are passed over
    // A data file of the program's own is read whole: an item cut short is
    // refused, an item it lacks is noted (its default value stays).
    const bool dataFile = identityRequired && !g_QELImport;
    auto mapSection = [&] {
        if (surplus)
            return true;
        if (!identityRead && identityRequired)
            return false;
        if (dataFile && !itemsWhole(strFileName, items))
            return false;
        if (!mapItems(items))
            return false;
        if ((dataFile || g_QELImport) && !g_LoadingDefaultData)
            putFileNewRecords();
        // The user menu is the radio's, read from the first network: a file
        // without it has File > New's.
        if (dataFile && !g_LoadingDefaultData && g_NetworkCount == 1 && !items.Exists(QString::number(kMenuItem))) {
            PutFileNewMenu();
            if (!g_itemsNotHeld.contains(kMenuItem))
                g_itemsNotHeld << kMenuItem;
        }
        return true;
    };
    int sections = 1;
    while (!in.AtEnd()) {
        QString line = in.Next();
        if (line.isEmpty())
            break;
        CheckForNewRecordFormat(line);
        if (isSeparator(line))
            continue; // it starts no item
        const int16_t number = ConHexByteToInt(line.left(2));
        QString data = StripRecord(line).toUpper();
        // The following lines of the same item; an empty line after them
        // is used up, a separator ends the item.
        data += app::ReadItemRun(in, number, kRecordReading);

        const QString key = QString::number(number);
        if (items.Exists(key)) {
            // The repetition of an item number starts the next network.
            if (!mapSection())
                return false;
            // More networks than any radio holds: the file is no
            // configuration of a radio, and nothing of it is taken.
            if (++sections > kMaxNetworks && dataFile) {
                NLSMsgBox(NLSFmt(QStringLiteral("The data file %0:s holds more than %1:s networks, more than any "
                                                "radio holds. Nothing was loaded."),
                                 QStringList{strFileName, QString::number(kMaxNetworks)}),
                          16);
                return false;
            }
            g_CurrentNetwork = g_NetworkCount;
            items.RemoveAll();
            // Past the model's maximum every further network is passed
            // over; AddSystem's message is shown once.
            if (!surplus) {
                const int16_t before = g_NetworkCount;
                if (addNetwork)
                    addNetwork();
                else
                    AddSystem(QStringLiteral("<DONT MAP DATA>"));
                surplus = g_NetworkCount == before;
            }
        }
        auto item = std::make_shared<app::clsItem>();
        // An item that the QEL layout does not define is passed over by the
        // QEL import, which names it: it keeps its number and no size.
        if (g_QELImport && !RalunItemDefined(number))
            item->setIntItemNumber(number);
        else
            item->InitialiseItem(number);
        item->setStrItem(data);
        items.Add(item, key);
        if (number == 0 && !surplus) {
            // Item 0 carries the model and the version by which the items
            // after it are sized: it is decoded at once, alone (the items
            // before it are mapped with the section, once).
            identityRead = true;
            app::colDBItems identity;
            identity.Add(item, key);
            if (!mapItems(identity))
                return false;
        }
    }
    // An image without its identity item is no configuration.
    if (identityRequired && !identityRead)
        return false;
    return items.Count() == 0 || mapSection();
}

namespace {

constexpr int kCriticalBox = 16;
// The calibration constants, which the calibration program's files of a
// trunked radio hold beside the identity and the band item (and a
// configuration never does).
constexpr int kCalibrationItem = 0x47;

// The characters of a record line's data (after item, counter and length).
QString recordText(const QString& line)
{
    const int length = ConHexByteToInt(line.mid(4, 2));
    QString text;
    for (int i = 0; i < length && 6 + 2 * i + 1 < line.size() - 2; ++i)
        text += QChar(ConHexByteToInt(line.mid(6 + 2 * i, 2)));
    return text;
}

// The record lines of the file are all whole; a file the readers do not
// take passes here (the reader refuses it on its own).
bool recordsWhole(const QString& strFileName)
{
    QByteArray bytes;
    if (app::ReadDataFileBytes(strFileName, bytes) != app::DataFileRead::Read)
        return true;
    const QString text = plat::FromCp1252(bytes);
    const app::RecordLineScan scan = app::ScanRecordLines(
        text, {.headerAnyCase = true, .separators = true, .counter = app::kCounterToFF, .networks = true});
    // A damaged line, or an item twice in a network (each network begins
    // with item 0), refuses the file whole.
    qsizetype line = 0;
    if (const QString refusal = app::RecordScanRefusalText(scan, line); !refusal.isEmpty()) {
        NLSMsgBox(NLSFmt(refusal, QStringList{strFileName, QString::number(line)}), kCriticalBox);
        return false;
    }
    // A trunked radio's identity item alone holds no configuration.
    if (app::IdentityAlone(scan, {"33", "34"})) {
        NLSMsgBox(NLSFmt(QString::fromLatin1(app::kNoConfigurationText), QStringList{strFileName}), kCriticalBox);
        return false;
    }
    // Another program's file is refused before the data held are let go:
    // the calibration program's by its items, a conventional radio's by
    // its identity (a file without one is refused by the reader).
    if (scan.items.contains(kCalibrationItem)) {
        NLSMsgBox(NLSFmt(QStringLiteral("The file %0:s is a calibration data file, not a configuration of this "
                                        "program. Nothing was loaded."),
                         QStringList{strFileName}),
                  kCriticalBox);
        return false;
    }
    if (!scan.identityLine.isEmpty() && !IdentityOfATrunkedRadio(recordText(scan.identityLine)))
        return false;
    // An item cut short is refused before the data held are let go.
    if (const int16_t cut = g_QELImport ? int16_t{-1} : itemCutShort(text, scan.identityLine); cut >= 0) {
        refuseItemCutShort(strFileName, cut);
        return false;
    }
    return true;
}

} // namespace

bool DataFileLoadable(const QString& strFileName)
{
    return app::DataFileLoadable(
        strFileName, [&] { return recordsWhole(strFileName); },
        [](const QString& refusal) { NLSMsgBox(refusal, kCriticalBox); }, g_DebugMode);
}

bool MapFileToData(const QString& strFileName)
{
    g_itemsNotHeld.clear();
    return app::TrappedRead([&] { return recordsWhole(strFileName) && mapImage(strFileName, MapItemsToDatabase, true); },
                            g_DebugMode);
}

bool MapRadioImageToData(const QString& strFileName, const QString& databaseVersion)
{
    g_FileFormatVersion = databaseVersion;
    g_DatabaseVersion = databaseVersion;
    return mapImage(strFileName, mapRadioSection, false);
}

void WarnOfItemsNotHeld()
{
    std::sort(g_itemsNotHeld.begin(), g_itemsNotHeld.end());
    const QString text = app::ItemsNotHeldText(g_itemsNotHeld);
    if (!text.isEmpty())
        NLSMsgBox(text, 48);
}

} // namespace ralun
