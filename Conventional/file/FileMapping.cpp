// The two runs that move a whole configuration between the working database
// and a data file: MapDataToFile builds every item through its transform and
// writes the record lines, MapFileToData reads the record lines into items
// and passes each through its transform into the database.
//
// Both runs find the transforms in the registry (transforms/Transforms.h).
// A write whose item has no registered transform fails (the file would lack
// the item); a record line read for an item without one is dropped.
#include "file/FileMapping.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/DataFileRead.h"
#include "common/RecordLines.h"
#include "common/SaveFile.h"
#include "common/StaticData.h"
#include "common/Trap.h"
#include "common/colDBItems.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "data/DefaultData.h"
#include "data/NetworkConversion.h"
#include "data/ItemSizes.h"
#include "data/RadioModels.h"
#include "data/UserMenu.h"
#include "platform/Dao.h"
#include "platform/Encoding.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/System.h"
#include "nls/NLS.h"
#include "transforms/MenuItems.h"
#include "transforms/RecordLayouts.h"
#include "transforms/PresetRecords.h"
#include "transforms/Transforms.h"
#include "validation/FinalReadValidation.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>

#include <algorithm>
#include <climits>
#include <iterator>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace mavek {

namespace {

constexpr int16_t kKV4710 = 14;

// --- Building: the items and the order in which they are written -------------

// Which items get their one zero record when they are set up.
enum class ZeroRecord {
    Yes,      // a single-record item, built on zeros
    No,       // a record item: its transform adds the records
    Below101, // zeros below version 101 (an older single-record item), records from 101
};

struct SetUpItem {
    int16_t item;
    int fromVersion; // set up only from this database version on
    ZeroRecord zero;
};

// In this order. Items 8 and 15 are set up but neither built nor written.
const SetUpItem kSetUp[] = {
    {0, 0, ZeroRecord::Yes},        {1, 101, ZeroRecord::Yes},   {3, 0, ZeroRecord::Yes},
    {4, 0, ZeroRecord::Yes},        {5, 0, ZeroRecord::Yes},     {6, 0, ZeroRecord::Yes},
    {7, 0, ZeroRecord::Yes},        {8, 0, ZeroRecord::Yes},     {9, 0, ZeroRecord::Yes},
    {10, 0, ZeroRecord::Yes},       {11, 0, ZeroRecord::Yes},    {12, 0, ZeroRecord::Yes},
    {13, 0, ZeroRecord::Yes},       {14, 0, ZeroRecord::Yes},    {15, 0, ZeroRecord::Yes},
    {16, 0, ZeroRecord::Yes},       {17, 0, ZeroRecord::Yes},    {20, 0, ZeroRecord::Yes},
    {21, 0, ZeroRecord::No},        {22, 0, ZeroRecord::No},     {23, 0, ZeroRecord::No},
    {24, 0, ZeroRecord::No},        {25, 0, ZeroRecord::No},     {26, 0, ZeroRecord::No},
    {27, 0, ZeroRecord::Yes},       {28, 0, ZeroRecord::Yes},    {29, 0, ZeroRecord::No},
    {30, 0, ZeroRecord::Yes},       {31, 0, ZeroRecord::Yes},    {32, 0, ZeroRecord::Yes},
    {33, 0, ZeroRecord::Yes},       {34, 0, ZeroRecord::Yes},    {35, 0, ZeroRecord::No},
    {36, 0, ZeroRecord::No},        {37, 0, ZeroRecord::No},     {39, 0, ZeroRecord::Yes},
    {38, 0, ZeroRecord::No},        {40, 0, ZeroRecord::Below101}, {41, 0, ZeroRecord::No},
    {42, 0, ZeroRecord::Below101},  {43, 0, ZeroRecord::Yes},    {61, 101, ZeroRecord::Yes},
    {62, 101, ZeroRecord::Yes},     {64, 101, ZeroRecord::Yes},  {68, 101, ZeroRecord::Yes},
};

enum class When {
    Always,
    Above100,
    Above101,
    SelcallEnabled,  // the static setting chkSelcallEnabled
    UserToneSet,     // a selcall system uses the user-defined tone set
    NotKV4710,
    ShortMenu,       // not the KV4710, above 100, function key 3 is the short menu
    FactoryMode,
};

struct WriteStep {
    int16_t item;          // the item's number from version 101
    int16_t itemBelow101;  // its number in the older numbering
    int16_t transform;     // TransformItem<n>
    When when;
    bool writtenAfterNext; // item 12: written once item 13 has been built too
};

constexpr WriteStep own(int16_t n, When when = When::Always) { return {n, n, n, when, false}; }

const WriteStep kWriteOrder[] = {
    own(0),
    own(1, When::Above100),
    own(3), own(4), own(5), own(6), own(7), own(9), own(10),
    own(11, When::Above100),
    {12, 12, 12, When::Always, true}, own(13),
    own(14), own(16),
    own(17, When::Above101),
    own(20), own(21), own(22), own(23), own(24), own(25),
    own(26, When::SelcallEnabled), own(27, When::SelcallEnabled),
    own(28, When::UserToneSet),
    own(29), own(30),
    own(31, When::NotKV4710),
    own(32, When::ShortMenu),
    own(33), own(34),
    own(35, When::Above100), own(36, When::Above100), own(37, When::Above100),
    own(38, When::Above101),
    own(40, When::Above100), own(41, When::Above100),
    own(42, When::Above101),
    {64, 42, 64, When::Always, false},      // the band item
    {68, 43, 68, When::Always, false},      // the dynamic-memory table, after 23 to 42
    {61, 39, 61, When::FactoryMode, false}, // serial number
    {62, 40, 62, When::FactoryMode, false}, // ESSN
};

} // namespace

// "True"/"False" in any case, or a number (not 0 is True); anything else is
// a type mismatch.
bool BooleanSetting(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return plat::TextToNumber(t) != 0;
}

bool UserDefinedToneSetInUse()
{
    if (!g_rsSelcall)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    const auto systems = g_rsSelcall->Clone();
    return systems->FindFirst(QStringLiteral("ToneSet"), NLSFmt(QStringLiteral("User Defined")));
}

namespace {

bool holds(When when, bool selcallEnabled)
{
    const int version = DatabaseVersionNumber();
    switch (when) {
    case When::Always: return true;
    case When::Above100: return version > 100;
    case When::Above101: return version > 101;
    case When::SelcallEnabled: return selcallEnabled;
    case When::UserToneSet: return UserDefinedToneSetInUse();
    case When::NotKV4710: return g_RadioModel != kKV4710;
    case When::ShortMenu:
        return g_RadioModel != kKV4710 && version > 100 && GetStaticData(QStringLiteral("optFunctionKey3")) == QLatin1String("128");
    case When::FactoryMode: return g_FactoryMode;
    }
    return false;
}

// An item built on a zero record is written whatever it holds; a record
// item without records is not written at all.
bool builtOnZeros(int16_t item, int version)
{
    for (const SetUpItem& s : kSetUp)
        if (s.item == item)
            return s.zero == ZeroRecord::Yes || (s.zero == ZeroRecord::Below101 && version < 101);
    return false;
}

} // namespace

std::vector<int16_t> RadioHeldItems()
{
    const int version = DatabaseVersionNumber();
    const bool older = version < 101;
    std::vector<int16_t> held;
    for (const WriteStep& step : kWriteOrder) {
        const int16_t number = older ? step.itemBelow101 : step.item;
        if (number == 0 || !builtOnZeros(number, version))
            continue;
        // What depends on the data (selcall, the tone set, the short menu)
        // or on factory mode is not every radio's.
        switch (step.when) {
        case When::Always:
        case When::Above100:
        case When::Above101:
        case When::NotKV4710:
            if (holds(step.when, false))
                held.push_back(number);
            break;
        case When::SelcallEnabled:
        case When::UserToneSet:
        case When::ShortMenu:
        case When::FactoryMode: break;
        }
    }
    return held;
}

bool SelcallEnabledInData()
{
    // A setting that no item of the file gave ("X") is off.
    const QString selcall = GetStaticData(QStringLiteral("chkSelcallEnabled"));
    return selcall != QLatin1String("X") && BooleanSetting(selcall);
}

std::vector<int16_t> ItemsOfTheDataInForce()
{
    const int version = DatabaseVersionNumber();
    const bool selcallEnabled = SelcallEnabledInData();
    std::vector<int16_t> held;
    for (const WriteStep& step : kWriteOrder) {
        const int16_t number = version < 101 ? step.itemBelow101 : step.item;
        const bool ofTheData =
            step.when == When::SelcallEnabled || step.when == When::UserToneSet || step.when == When::ShortMenu;
        if (number != 0 && ofTheData && builtOnZeros(number, version) && holds(step.when, selcallEnabled))
            held.push_back(number);
    }
    return held;
}

namespace {

// The tables that every configuration holds a record of, by the item that
// gives them: the channels (the channels page does not close without one
// and a save refuses none). Read again from the default data after the
// emptying before a load, they keep File > New's records until the file's
// own item replaces them; a read that leaves one empty takes them again.
struct TableEveryConfigurationHolds {
    int16_t item;
    Recordset& rows;
};

const TableEveryConfigurationHolds kTablesEveryConfigurationHolds[] = {
    {21, g_rsChannel},
};

// The other items whose records are kept in tables that the emptying
// before a load clears and that every file holds: the channel selector.
constexpr int16_t kOtherRecordsEveryFileHolds[] = {34};

// The items that a file lacks and File > New's values fill: those of one
// record that a save of the version in force writes whatever the data
// holds (a record item without records, and the items that hang on
// selcall, the user tone set, the short menu or the factory mode, may be
// missing from a whole file), and the items whose records are File >
// New's (those the end of the read gave).
QList<int16_t> itemsNotHeld(const app::colDBItems& items, const std::vector<int16_t>& defaultRecords)
{
    std::vector<int16_t> filled = RadioHeldItems();
    // The items a save writes as the data read have it (the selcall
    // features, the user tone set of a system that uses it, the short menu
    // of function key 3): a file without one has File > New's.
    const std::vector<int16_t> ofTheData = ItemsOfTheDataInForce();
    filled.insert(filled.end(), ofTheData.begin(), ofTheData.end());
    return ItemsLacking(std::move(filled), items, defaultRecords);
}

constinit QList<int16_t>& g_itemsNotHeld = g_Globals.itemsNotHeld;

std::map<int16_t, app::clsItem> setUpItems()
{
    const int version = DatabaseVersionNumber();
    std::map<int16_t, app::clsItem> items;
    for (const SetUpItem& s : kSetUp) {
        if (version < s.fromVersion)
            continue;
        app::clsItem& item = items[s.item];
        item.InitialiseItem(s.item);
        if (s.zero == ZeroRecord::Yes || (s.zero == ZeroRecord::Below101 && version < 101))
            item.CreateItem();
    }
    return items;
}

void writeText(QIODevice& file, const QString& line)
{
    const QByteArray bytes = plat::ToCp1252(line) + "\r\n";
    if (file.write(bytes) != bytes.size())
        plat::Raise(plat::ErrNo::DeviceIoError);
}

// --- Reading: which transform reads an item -----------------------------------

constexpr int16_t kOwnTransform = -1;

struct ReadRule {
    int16_t first, last;        // item numbers
    int fromVersion = 0;        // the rule holds from this version ...
    int belowVersion = INT_MAX; // ... to below this one
    int16_t transform = kOwnTransform;
    bool qel = false;           // TransformQELItem<n>, when g_ProductCodeValid is set
    TransformFn fn = nullptr;   // this transform instead of the item number's
};

// The first rule that holds decides; an item without one is skipped (0 was
// read at once, the band item before the others; 2, 8, 15, 18, 19, 30, 43 to
// 48, 51 to 60, 63 to 69, 71, 72 and above carry nothing to read).
const ReadRule kReadRules[] = {
    {1, 1},
    {3, 7},
    {9, 14},
    {16, 17},
    {20, 28},
    {29, 29, 0, 12, 29, true, ReadEarlierItem29}, // files of the versions "0010" and "0011"
    {29, 29},
    {31, 31},
    {32, 32, 101},
    {33, 38},
    {39, 39, 0, 101, 61}, // serial number in the older numbering
    {40, 40, 0, 101, 62}, // ESSN in the older numbering
    {40, 40, 101},        // networks
    {41, 41, 101},
    {42, 42, 102},        // below 101 the band item, read first
    {49, 50, 0, INT_MAX, 49},
    {61, 62},
    {70, 70, 0, INT_MAX, 49},
    {73, 73, 0, INT_MAX, 49},
};

// The transform that reads the item at the current version, or null.
TransformFn readerOf(int16_t item)
{
    const int version = DatabaseVersionNumber();
    for (const ReadRule& r : kReadRules) {
        if (item < r.first || item > r.last || version < r.fromVersion || version >= r.belowVersion)
            continue;
        if (r.qel && !g_ProductCodeValid)
            continue;
        if (r.fn)
            return r.fn;
        const int16_t n = r.transform == kOwnTransform ? item : r.transform;
        return r.qel ? FindQELTransform(n) : FindTransform(n);
    }
    return nullptr;
}

// The item number of a record line (an "f" in front removed first).
int16_t itemNumberOf(QString& line)
{
    CheckForNewRecordFormat(line);
    return ConHexByteToInt(line.left(2));
}

const app::RecordLineReading kRecordReading{ConHexByteToInt, [](QString& line) { return StripRecord(line); }};

} // namespace

QString HeaderText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void SaveImage(const QString& strFileName, const QStringList& headerLines,
               const std::function<void(QIODevice& file)>& writeItems)
{
    // The flag of this run: set by a transform that cannot build its item.
    const bool loggedBefore = g_ErrorLogged;
    g_ErrorLogged = false;
    // A failure trapped and reported inside a transform, or inside a
    // procedure a transform calls, leaves its item as far as it got: the
    // run fails with it.
    const uint64_t failuresBefore = ReportedFailures();
    app::Trap<void>([&] {
        const WriteBatch batch;
        QSaveFile file(strFileName);
        app::OpenForSaving(file); // an earlier file stays as it was until the whole file is written
        for (const QString& line : headerLines)
            writeText(file, line);
        writeItems(file);
        if (g_ErrorLogged || ReportedFailures() != failuresBefore) {
            // A transform refused or failed to build its item and has
            // reported why: the earlier file stays as it was.
            file.cancelWriting();
            g_ErrorLogged = true;
            g_LastError = QStringLiteral("Cannot Save data to File");
            return;
        }
        g_ErrorLogged = loggedBefore;
        app::CommitSaving(file);
    }, g_DebugMode, [&] {
        g_ErrorLogged = true;
        g_LastError = QStringLiteral("Cannot Save data to File");
        DisplayError(QStringLiteral("Map Data to File"));
    });
}

void MapDataToFile(const QString& strFileName)
{
    // The lengths that the dynamic-memory table records belong to this build.
    g_Item23DataSize = 0;
    g_Item24DataSize = 0;
    g_Item26DataSize = 0;
    g_Item27DataSize = 0;
    g_Item30DataSize = 0;
    const QStringList header{QStringLiteral("***"), QStringLiteral("#Programming Software: ") + g_AppVersion,
                             HeaderText(g_FileComment), QStringLiteral("###"), HeaderText(g_FileRadioInfo),
                             QStringLiteral("---")};
    SaveImage(strFileName, header, [](QIODevice& file) {
        const bool selcallEnabled = BooleanSetting(GetStaticData(QStringLiteral("chkSelcallEnabled")));
        std::map<int16_t, app::clsItem> items = setUpItems();
        ConvertNetworkToStaticData();

        g_DynamicBytes1 = 0;
        g_DynamicBytes2 = 0;
        const bool older = DatabaseVersionNumber() < 101;
        std::vector<const app::clsItem*> held;
        for (const WriteStep& step : kWriteOrder) {
            if (!holds(step.when, selcallEnabled))
                continue;
            const TransformFn transform = FindTransform(step.transform);
            if (!transform)
                plat::Raise(plat::ErrNo::InvalidProcedureCall,
                            QStringLiteral("No transform for item %1").arg(step.transform));
            app::clsItem& item = items.at(older ? step.itemBelow101 : step.item);
            transform(item, true); // a failure has been reported; the run fails below
            held.push_back(&item);
            if (step.writtenAfterNext)
                continue;
            for (const app::clsItem* done : held)
                FormatDataToFile(done->strItem(), done->intItemNumber(), file);
            held.clear();
        }
        for (const app::clsItem* done : held)
            FormatDataToFile(done->strItem(), done->intItemNumber(), file);
    });
}

bool ReadImage(const QString& strFileName, bool headerAnyCase, TransformFn identity, app::colDBItems& items)
{
    app::LineReader in{QString()};
    if (!app::ReadRecordLines(strFileName, headerAnyCase ? Qt::CaseInsensitive : Qt::CaseSensitive, in))
        return false;

    bool identityRead = false;
    while (!in.AtEnd()) {
        QString line = in.Next();
        if (line.isEmpty())
            break;
        const int16_t number = itemNumberOf(line);
        // Digits of either case are read as hex: the items hold upper case.
        QString data = StripRecord(line).toUpper();
        // The following lines of the same item; one empty line after them
        // is used up.
        data += app::ReadItemRun(in, number, kRecordReading);

        auto item = std::make_shared<app::clsItem>();
        item->InitialiseItem(number);
        item->setStrItem(data);
        const QString key = QString::number(number);
        const bool first = !items.Exists(key);
        items.Add(item, key); // a second run of the same item is refused with its message
        if (number == 0 && first) {
            // Item 0 sets the model and the version by which every later
            // item is sized and read.
            if (!identity || !identity(*item, false))
                return false;
            identityRead = true;
        }
    }
    // An image without its identity item is no configuration.
    return identityRead;
}

namespace {

constexpr int kCriticalBox = 16;
constexpr int kGeneralOptionsItem = 5;
// The calibration constants, which the calibration program's files hold
// beside the identity and the band item (and a configuration never does).
constexpr int kCalibrationItem = 71;
constexpr int kCalibrationItemBelow101 = 44;

// The database version that a data file's identity line (the first line
// of item 0, upper case, a whole line) gives: characters 7-10 of the item's
// text; empty when the line is none of a conventional radio (the reader
// refuses it and says why) or gives no version.
QString fileVersion(const QString& identityLine)
{
    if (identityLine.isEmpty())
        return {};
    const QByteArray bytes = QByteArray::fromHex(identityLine.mid(6, identityLine.size() - 8).toLatin1());
    if (!FindConventionalModel(QString::fromLatin1(bytes.left(6))))
        return {};
    const QString version = QString::fromLatin1(bytes.mid(6, 4));
    return version.size() == 4 && plat::TryTextToNumber(version) ? version : QString();
}

// The first item of a data file's text that is not its length (the file
// cut at a line end inside it, a line short or long), judged at the
// version its identity gives; none when every one is whole.
app::ItemNotWhole itemNotWhole(const QString& text, const QString& identityLine)
{
    const QString version = fileVersion(identityLine);
    if (version.isEmpty())
        return {}; // no identity: the reader refuses it
    const auto restore = qScopeGuard([inForce = std::exchange(g_DatabaseVersion, version)] {
        g_DatabaseVersion = inForce;
    });
    return app::FirstItemNotWhole(text, Qt::CaseSensitive, kRecordReading, ItemShapes());
}

// The record lines of the file are whole and, when asked, make a
// configuration of this program; a file the readers do not take passes
// here (the reader refuses it on its own).
bool recordsLoadable(const QString& strFileName, bool wholeConfiguration)
{
    // The radio image is the read run's own: it took the radio's records
    // one by one, each checked, and its identity line is its own summary
    // of the radio's item 0.
    if (!g_TempFilePath.isEmpty() &&
        QFileInfo(strFileName).absoluteFilePath() == QFileInfo(g_TempFilePath).absoluteFilePath())
        return true;
    QByteArray bytes;
    if (app::ReadDataFileBytes(strFileName, bytes) != app::DataFileRead::Read)
        return true;
    const QString text = plat::FromCp1252(bytes);
    const app::RecordLineScan scan = app::ScanRecordLines(text, {});
    // A damaged line, or an item held twice (whose second run the reader
    // could not take), refuses the file whole.
    qsizetype line = 0;
    if (const QString refusal = app::RecordScanRefusalText(scan, line); !refusal.isEmpty()) {
        NLSMsgBox(NLSFmt(refusal, QStringList{strFileName, QString::number(line)}), kCriticalBox);
        return false;
    }
    // A conventional radio's identity item alone holds no configuration.
    if (app::IdentityAlone(scan, {"31", "32"})) {
        NLSMsgBox(NLSFmt(QString::fromLatin1(app::kNoConfigurationText), QStringList{strFileName}), kCriticalBox);
        return false;
    }
    // The identity item tells a radio of another kind (and a file without
    // it is refused by the reader); the calibration program's file is told
    // by its items.
    const bool calibration =
        scan.items.contains(kCalibrationItem) || scan.items.contains(kCalibrationItemBelow101);
    if (wholeConfiguration && calibration && !scan.items.contains(kGeneralOptionsItem)) {
        NLSMsgBox(NLSFmt(QStringLiteral("The file %0:s is a calibration data file, not a configuration of this "
                                        "program. Nothing was loaded."),
                         QStringList{strFileName}),
                  kCriticalBox);
        return false;
    }
    // An item cut short is refused before the data held are let go.
    if (const app::ItemNotWhole cut = g_QELImport ? app::ItemNotWhole{} : itemNotWhole(text, scan.identityLine);
        cut.item >= 0) {
        const char* refusal = cut.fit == app::ItemFit::Longer ? app::kItemLongerText : app::kItemCutShortText;
        NLSMsgBox(NLSFmt(QString::fromLatin1(refusal), QStringList{strFileName, QString::number(cut.item)}),
                  kCriticalBox);
        return false;
    }
    return true;
}

} // namespace

// The tables of records of one size (the channels, scan groups, status
// labels, presets, MDC1200 and G-Star systems, two-tone systems, MDC1200
// labels, and from version 101 the networks and the volume limits).
constexpr int16_t kRecordTables[] = {21, 22, 25, 29, 35, 36, 37, 38, 40, 42};

// How the items show that they are whole, by the sizes and layouts of the
// version in force (the QEL import judges its items by their sizes and the
// layouts that the QEL file shares): the identity of a data file and the
// items of one record every byte of their size (those the writer builds on
// zeros, and every other item of one record the size table knows), the
// tables of records whole records, the radio's messages, its menu, its
// short menu, the address book, the DTMF presets, the selcall systems and
// the emergency settings their own layouts.
std::vector<app::WholeItemRule> ItemShapes()
{
    using app::ItemWhole;
    const int version = DatabaseVersionNumber();
    std::vector<app::WholeItemRule> rules{{0, ItemWhole::Size}};
    // Below 0101 the selcall features (27) end with the emergency sequence,
    // of its own length.
    if (version < 101)
        rules.push_back({27, ItemWhole::Layout});
    const auto layout = [&rules](int16_t n, int32_t (*end)(const app::clsItem&), int qelFrom) {
        app::WholeItemRule rule{n, ItemWhole::Layout, nullptr, qelFrom};
        rule.layoutEnd = end;
        rules.push_back(rule);
    };
    // The QEL file's records of their own lengths and its menus have the
    // layouts of the program's own: its address book and DTMF presets from
    // "0201" (before it two digits a byte), its selcall systems in every
    // version (each record says its length, with or without the option-flag
    // byte).
    layout(23, AddressBookEnd, 201);
    layout(24, DtmfPresetsEnd, 201);
    layout(26, SelcallSystemsEnd, 0);
    if (version >= 101)
        layout(41, EmergencySettingsEnd, -1);
    for (const SetUpItem& s : kSetUp) {
        const bool oneRecord = s.zero == ZeroRecord::Yes || (s.zero == ZeroRecord::Below101 && version < 101);
        if (s.item != 0 && version >= s.fromVersion && oneRecord && FixedItemSize(s.item) > 0 &&
            !app::FindItemRule(rules, s.item))
            rules.push_back({s.item, ItemWhole::Size});
    }
    // A configuration holds a channel and, from version 101, a network.
    for (const int16_t n : kRecordTables)
        if ((n != 40 && n != 42) || version >= 101)
            rules.push_back({n, ItemWhole::Records, nullptr, -1, n == 21 || n == 42});
    layout(30, RadioMessagesEnd, -1);
    layout(31, UserMenuEnd, 0);
    layout(32, ShortMenuEnd, 0);
    constexpr int16_t kLastItem = 127;
    for (int16_t n = 1; n <= kLastItem; ++n)
        if (FixedItemSize(n) > 0 && !app::FindItemRule(rules, n))
            rules.push_back({n, ItemWhole::Size});
    return rules;
}

namespace {

constexpr int16_t kSelcallFeaturesItem = 27;

// The items of an image in the order a save of its version writes them;
// those no save writes after them, as the image holds them.
std::vector<app::ItemPtr> inWriteOrder(const app::colDBItems& items)
{
    const bool older = DatabaseVersionNumber() < 101;
    std::vector<std::pair<size_t, app::ItemPtr>> ranked;
    for (const auto& [key, item] : items) {
        const int16_t n = item->intItemNumber();
        const auto step = std::find_if(std::begin(kWriteOrder), std::end(kWriteOrder),
                                       [&](const WriteStep& s) { return (older ? s.itemBelow101 : s.item) == n; });
        ranked.emplace_back(static_cast<size_t>(step - std::begin(kWriteOrder)), item);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<app::ItemPtr> out;
    for (auto& r : ranked)
        out.push_back(std::move(r.second));
    return out;
}

} // namespace

bool DataFileLoadable(const QString& strFileName)
{
    return app::DataFileLoadable(
        strFileName, [&] { return recordsLoadable(strFileName, true); },
        [](const QString& refusal) { NLSMsgBox(refusal, kCriticalBox); }, g_DebugMode);
}

bool MapFileToData(const QString& strFileName)
{
    return app::TrappedRead(
        [&] {
            if (!recordsLoadable(strFileName, false))
                return false;
            const WriteBatch batch;
            app::colDBItems items;
            g_itemsNotHeld.clear();
            if (!ReadImage(strFileName, false, FindTransform(0), items))
                return false;

            const app::ItemPtr band =
                items.Item(DatabaseVersionNumber() >= 101 ? QStringLiteral("64") : QStringLiteral("42"));
            if (band) {
                const TransformFn transform = FindTransform(64);
                if (transform && !transform(*band, false))
                    return false;
            }

            // The items are read in the order a save writes them, wherever
            // the file holds them: a reading may look up what an item
            // before it in that order holds (the channels the networks,
            // the emergency settings the networks, the selcall features
            // the channels' idents).
            for (const app::ItemPtr& item : inWriteOrder(items)) {
                const int16_t n = item->intItemNumber();
                if (n == 0)
                    continue;
                if (n == kSelcallFeaturesItem)
                    InitAllIdentArrays();
                const TransformFn transform = readerOf(n);
                if (transform && !transform(*item, false))
                    return false;
            }

            const std::vector<int16_t> defaultRecords = KeepWhatASaveHolds(items);
            FinalReadValidation();
            g_itemsNotHeld = itemsNotHeld(items, defaultRecords);
            g_DatabaseVersion = QStringLiteral("0104");
            return true;
        },
        g_DebugMode);
}

namespace {

QString defaultDataPath()
{
    return app::AppMakePath({plat::ProgramFolder(), app::AppGetDbFileExtension(QStringLiteral("Default"))});
}

// The identity of the default data file as far as its items are sized by
// it: its database version (characters 7-10). The model and the identity
// of the data in force stay.
bool takeVersionOnly(app::clsItem& item, bool)
{
    QString version;
    for (int32_t i = 6; i < 10 && i < item.ByteCount(); ++i)
        version += item.GetByte(false, i, 0, 8);
    g_DatabaseVersion = version;
    return version.size() == 4;
}

// File > New's records of the items given, read from the default data file
// into the working database as the program's own items at that file's
// version; the version and the kind of file in force stay as they were.
void readDefaultRecords(const std::vector<int16_t>& numbers)
{
    const auto restore = qScopeGuard([import = std::exchange(g_QELImport, false), version = g_DatabaseVersion] {
        g_QELImport = import;
        g_DatabaseVersion = version;
    });
    app::colDBItems defaults;
    if (!ReadImage(defaultDataPath(), false, takeVersionOnly, defaults))
        return;
    for (const int16_t number : numbers) {
        const app::ItemPtr item = defaults.Item(QString::number(number));
        const TransformFn transform = readerOf(number);
        if (item && transform)
            transform(*item, false);
    }
}

// The selcall systems a file holds while selcall is off: a save writes
// them only while it is on, so the read keeps none, each named in the
// read's log.
void dropSelcallSystemsWhileSelcallOff()
{
    if (!g_rsSelcall)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    plat::dao::Recordset& rs = *g_rsSelcall;
    if (SelcallEnabledInData() || rs.RecordCount() == 0)
        return;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const int16_t ident = static_cast<int16_t>(rs.Field(QStringLiteral("SelcallID")).toInt());
        ValidateError(NLSFmt(QStringLiteral("Selcall System %0:s"), QStringList{QString::number(ident)}),
                      NLSFmt(QStringLiteral("Selcall not enabled")),
                      NLSFmt(QStringLiteral("(selcall system not imported)")));
    }
    app::DeleteAllRows(rs);
    g_SelcallIdents.fill(false);
}

} // namespace

std::vector<int16_t> KeepWhatASaveHolds(const app::colDBItems& items)
{
    dropSelcallSystemsWhileSelcallOff();
    std::vector<int16_t> defaultRecords;
    for (const TableEveryConfigurationHolds& table : kTablesEveryConfigurationHolds) {
        if (!table.rows)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
        // A file without the item has kept File > New's records, read
        // before its items where the load read the default data; a read
        // that ends without one (the file's item held none the reader
        // keeps) takes them again.
        const bool empty = table.rows->RecordCount() == 0;
        if (empty)
            readDefaultRecords(std::vector<int16_t>{table.item});
        if (empty || !items.Exists(QString::number(table.item)))
            defaultRecords.push_back(table.item);
    }
    return defaultRecords;
}

QList<int16_t> ItemsLacking(std::vector<int16_t> filled, const app::colDBItems& items,
                            const std::vector<int16_t>& defaultRecords)
{
    std::sort(filled.begin(), filled.end());
    QList<int16_t> lacking;
    for (const int16_t number : filled)
        if (!items.Exists(QString::number(number)) && !lacking.contains(number))
            lacking << number;
    for (const int16_t number : defaultRecords)
        if (!lacking.contains(number))
            lacking.insert(std::upper_bound(lacking.begin(), lacking.end(), number), number);
    return lacking;
}

void LoadFileDefaults()
{
    DeleteTempTables();
    // The user tone set is not in the default data file (a save writes it
    // only for a selcall system that uses it): File > New's set, as the
    // start and File > New give it, so that a file whose system uses the
    // set without holding it saves.
    SetDefaultUserToneSet();
    // The default data file is a file of the program's own: its items take
    // their own sizes, not those of a QEL file.
    const bool import = std::exchange(g_QELImport, false);
    g_LoadingDefaultData = true;
    MapFileToData(defaultDataPath());
    // Its settings stay; the records (channels, groups, systems and the
    // like) are the file's alone, but those of the items every file holds.
    DeleteTempTables(true);
    std::vector<int16_t> records(std::begin(kOtherRecordsEveryFileHolds), std::end(kOtherRecordsEveryFileHolds));
    for (const TableEveryConfigurationHolds& table : kTablesEveryConfigurationHolds)
        records.push_back(table.item);
    readDefaultRecords(records);
    g_LoadingDefaultData = false;
    g_QELImport = import;
    LoadDefaultData();
    LoadDefaultUserDefinedMenu();
    g_itemsNotHeld.clear();
}

QList<int16_t> ItemsNotHeldByLastRead() { return g_itemsNotHeld; }

void WarnOfItemsNotHeld()
{
    const QString text = app::ItemsNotHeldText(g_itemsNotHeld);
    if (!text.isEmpty())
        NLSMsgBox(text, 48);
}

} // namespace mavek
