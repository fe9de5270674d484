// The QEL import and export runs: which QEL item transform reads or builds
// which item, in which order and under which condition. The framing and the
// safe save are those of the program's own data file (file/FileMapping.h).
#include "file/QelFile.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/QelImage.h"
#include "common/QelWarning.h"
#include "common/Trap.h"
#include "common/colDBItems.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "data/NetworkConversion.h"
#include "data/UserMenu.h"
#include "platform/Error.h"
#include "platform/System.h"
#include "qel/QelFrame.h"
#include "nls/NLS.h"
#include "transforms/MenuItems.h"
#include "transforms/TransformTrap.h"
#include "transforms/Transforms.h"
#include "validation/FinalReadValidation.h"

#include <QIODevice>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace mavek {

namespace {

constexpr int kCritical = 16;
constexpr int kInformation = 64;

// --- Import -------------------------------------------------------------------

// The items that hold what they hold up to their size: the identity, the
// radio messages, and the menu and the short menu (which the table of the
// items' shapes judges by their layouts).
constexpr std::initializer_list<int16_t> kItemsOfTheirOwnLength = {0, 30, 31, 32};

// The transform that reads an item of the file, or 0 for none (items 0 and
// 42 are read before the others; 11, 30, 41, 43 to 48 and the numbers no
// table names carry nothing to read: the import names what they held).
int16_t importTransformOf(int16_t item)
{
    static const std::initializer_list<int16_t> own = {3,  4,  5,  6,  7,  8,  9,  10, 12, 13, 14, 16, 20, 21, 22,
                                                       23, 24, 25, 26, 27, 28, 29, 31, 32, 39, 40, 49};
    if (std::find(own.begin(), own.end(), item) != own.end())
        return item;
    if (item == 15)
        return qel::VersionNumber() >= 204 ? item : 0;
    if (item == 33 || item == 34)
        return qel::VersionNumber() >= 302 ? item : 0;
    if (item == 50)
        return 39; // the serial number in its later place
    return 0;
}

// The items that hold what they hold: those of their own length, the
// selcall features (which end with the emergency sequence, of its own
// length, as the program's own item did below version 0101), and those
// the import reads nothing from.
std::vector<int16_t> itemsOfTheirOwnLength()
{
    std::vector<int16_t> items(kItemsOfTheirOwnLength);
    items.push_back(27);
    constexpr int16_t kLastItem = 127;
    for (int16_t n = 1; n <= kLastItem; ++n)
        if (importTransformOf(n) == 0)
            items.push_back(n);
    return items;
}

bool readItems(app::colDBItems& items)
{
    // Settings that a QEL file does not carry take the values of the default
    // configuration, which the program's own items can build: no security
    // PIN (item 5 says only whether the radio had one) and no key disabled
    // by the keypad lock.
    SetStaticData(QStringLiteral("txtUserSecurityPIN"), NLSFmt(QStringLiteral("NONE")));
    ClearKeypadLockOptions();
    if (const app::ItemPtr band = items.Item(QStringLiteral("42"))) {
        const TransformFn transform = FindQELTransform(42);
        if (transform && !transform(*band, false))
            return false;
    }
    for (const auto& [key, item] : items) {
        const int16_t number = item->intItemNumber();
        if (number == 15 && qel::VersionNumber() < 204) {
            // Files before the RST offset: none.
            SetStaticData(QStringLiteral("chkRSTOffset"), QStringLiteral("0"));
            continue;
        }
        const int16_t n = importTransformOf(number);
        if (n == 0)
            continue;
        const TransformFn transform = FindQELTransform(n);
        if (transform && !transform(*item, false))
            return false;
    }
    // The menu's places and pointers belong to the model the file took: a
    // file without a menu item of its own would otherwise keep the layout
    // of the model before it, which the save would write as it stands.
    LayOutMenuAfresh();
    return true;
}

// --- Export -------------------------------------------------------------------

enum class When {
    Always,
    RstOffset,      // version 204 on
    Item16,         // versions 301 to 499
    SelcallEnabled, // the static setting chkSelcallEnabled
    UserToneSet,    // a selcall system uses the user-defined tone set
    NotKV4710,      // none of the model ids 1, 4, 9 and 14
    ShortMenu,      // as NotKV4710, and function key 3 is the short menu
    Items33And34,   // versions 302 to 499
    FactoryMode,
};

struct WriteStep {
    int16_t item;
    When when;
    bool table; // a table item: its transform adds its records
};

constexpr WriteStep kWriteOrder[] = {
    {0, When::Always, false},          {3, When::Always, false},         {4, When::Always, false},
    {5, When::Always, false},          {6, When::Always, false},         {7, When::Always, false},
    {8, When::Always, false},          {9, When::Always, false},         {10, When::Always, false},
    {11, When::Always, false},         {12, When::Always, false},        {13, When::Always, false},
    {14, When::Always, false},         {15, When::RstOffset, false},     {16, When::Item16, false},
    {20, When::Always, false},         {21, When::Always, true},         {22, When::Always, true},
    {23, When::Always, true},          {24, When::Always, true},         {25, When::Always, true},
    {26, When::SelcallEnabled, true},  {27, When::SelcallEnabled, false}, {28, When::UserToneSet, false},
    {29, When::Always, true},          {30, When::Always, false},        {31, When::NotKV4710, false},
    {32, When::ShortMenu, false},      {33, When::Items33And34, false},  {34, When::Items33And34, false},
    {42, When::Always, false},         {43, When::Always, false},        {39, When::FactoryMode, false},
    {40, When::FactoryMode, false},
};

bool holds(When when, bool selcallEnabled)
{
    const int v = qel::VersionNumber();
    const bool notKV4710 = !qel::ModelIn({1, 4, 9, 14});
    switch (when) {
    case When::Always: return true;
    case When::RstOffset: return v >= 204;
    case When::Item16: return v >= 301 && v <= 499;
    case When::SelcallEnabled: return selcallEnabled;
    case When::UserToneSet: return UserDefinedToneSetInUse();
    case When::NotKV4710: return notKV4710;
    case When::ShortMenu:
        return notKV4710 &&
               GetStaticData(QStringLiteral("optFunctionKey3")).compare(QLatin1String("128"), Qt::CaseInsensitive) == 0;
    case When::Items33And34: return v >= 302 && v <= 499;
    case When::FactoryMode: return g_FactoryMode;
    }
    return false;
}

// The items of one record that the export of the file's version writes
// for the data the import took (the selcall features while selcall is on,
// the user tone set while a system uses it, the menus of the model) and
// whose values the import reads: a file without one has File > New's
// values for it, and so has a file whose channels are File > New's (the
// end of the read gave them). Named in the warning after the import; the
// factory items aside.
QList<int16_t> itemsNotHeld(const app::colDBItems& items, const std::vector<int16_t>& defaultRecords)
{
    constexpr int16_t kBandItem = 42;
    const bool selcallEnabled = SelcallEnabledInData();
    std::vector<int16_t> filled;
    for (const WriteStep& step : kWriteOrder) {
        const bool read = step.item == kBandItem ||
                          (importTransformOf(step.item) != 0 && FindQELTransform(importTransformOf(step.item)));
        if (read && !step.table && step.when != When::FactoryMode && holds(step.when, selcallEnabled))
            filled.push_back(step.item);
    }
    return ItemsLacking(std::move(filled), items, defaultRecords);
}

void writeItems(QIODevice& file)
{
    const bool selcallEnabled = BooleanSetting(GetStaticData(QStringLiteral("chkSelcallEnabled")));
    ConvertNetworkToStaticData();
    g_DynamicBytes1 = 0;
    // The lengths that the memory summary (item 43) records are those of
    // this file: an item it does not hold (26 and 27 without selcall) counts
    // 0, not what an earlier build left.
    g_Item23DataSize = 0;
    g_Item24DataSize = 0;
    g_Item26DataSize = 0;
    g_Item27DataSize = 0;
    g_Item30DataSize = 0;
    for (const WriteStep& step : kWriteOrder) {
        if (!holds(step.when, selcallEnabled))
            continue;
        const TransformFn transform = FindQELTransform(step.item);
        if (!transform)
            continue; // an item the QEL layout has no place for (1, 3, 4, 10, 16): not written
        app::clsItem item;
        item.InitialiseItem(step.item);
        if (!step.table)
            item.CreateItem();
        // A transform that fails has reported why; one that refuses its item
        // fails the export as well.
        if (!transform(item, true))
            MarkItemRefused();
        FormatDataToFile(item.strItem(), item.intItemNumber(), file);
    }
}

} // namespace

void LoadQelImportDefaults() { LoadFileDefaults(); }

bool MapQelFileToData(const QString& strFileName)
{
    g_QELUnsupported.clear();
    g_Globals.itemsNotHeld.clear();
    return app::TrappedRead(
        [&] {
            const WriteBatch batch;
            app::colDBItems items;
            if (!app::QelRecordLinesWellFormed(strFileName, false,
                                               [](const QString& message) { NLSMsgBox(message, kCritical); }) ||
                !ReadImage(strFileName, true, FindQELTransform(0), items))
                return false;
            // An item that ends short of its length (the file cut at a
            // line end inside it, a line a byte short) refuses the file.
            if (const int16_t cut = app::FirstCutQelItem(items, itemsOfTheirOwnLength(), ItemShapes(),
                                                         static_cast<int>(app::SettingNumber(g_QELVersion)));
                cut >= 0) {
                NLSMsgBox(app::CutQelItemMessage(strFileName, cut), kCritical);
                return false;
            }
            app::CutOversizedQelItems(items, [](const QString& field, const QString& found, const QString& kept) {
                ValidateError(field, found, kept);
            });
            if (!readItems(items))
                return false;
            // No item layout reads the PIN itself (item 3), the tone
            // activation (item 16) or items 4, 10, 41 and 44 to 48: a file
            // holding them is told that they were not set. Item 11 is
            // reserved (the export writes it as zeros): it is named when it
            // holds anything else. Item 43 sets nothing: it sums up the
            // file's own items, which the import reads.
            app::NoteQelItemsPassedOver(items, {{3, {"User Security PIN"}}, {4, {"QEL Item 4"}}, {10, {"QEL Item 10"}}},
                                        g_QELUnsupported);
            if (const app::ItemPtr reserved = items.Item(QStringLiteral("11"));
                reserved && std::any_of(reserved->strItem().begin(), reserved->strItem().end(),
                                        [](QChar c) { return c != QLatin1Char('0'); }))
                app::NoteQelUnsupported(NLSFmt(QStringLiteral("QEL Item 11")), g_QELUnsupported);
            app::NoteQelItemsPassedOver(items,
                                        {{16, {"Tones to Activate", "Deactivation Timer"}},
                                         {41, {"QEL Item 41"}},
                                         {44, {"QEL Item 44"}},
                                         {45, {"QEL Item 45"}},
                                         {46, {"QEL Item 46"}},
                                         {47, {"QEL Item 47"}},
                                         {48, {"QEL Item 48"}}},
                                        g_QELUnsupported);
            // Any other item that no layout reads (item 1, which closes the
            // program's own export, and the items of a later version aside).
            for (const auto& [key, item] : items) {
                const int16_t n = item->intItemNumber();
                static const std::initializer_list<int16_t> told = {0,  1,  3,  4,  10, 11, 15, 16, 30, 33,
                                                                    34, 41, 42, 43, 44, 45, 46, 47, 48};
                if (importTransformOf(n) == 0 && std::find(told.begin(), told.end(), n) == told.end())
                    app::NoteQelUnsupported(NLSFmt(QStringLiteral("QEL Item %0:s"), QStringList{QString::number(n)}),
                                            g_QELUnsupported);
            }
            // Nor are the radio's message texts (item 30): the program keeps
            // its own, and names those of the file that differ.
            QStringList ownMessages;
            if (const app::ItemPtr messages = items.Item(QStringLiteral("30"));
                messages && RadioMessageTexts(g_RadioMessageMaps[1], ownMessages))
                app::NoteQelRadioMessagesPassedOver(app::QelRadioMessageTexts(*messages, 2), ownMessages,
                                                    g_QELUnsupported);
            if (!g_QELUnsupported.isEmpty()) {
                g_QELUnsupported = app::QelUnsupportedWarning(g_QELUnsupported);
                NLSMsgBox(g_QELUnsupported, kInformation);
            }
            const std::vector<int16_t> defaultRecords = KeepWhatASaveHolds(items);
            FinalReadValidation();
            g_Globals.itemsNotHeld = itemsNotHeld(items, defaultRecords);
            return true;
        },
        g_DebugMode);
}

void MapDataToQelFile(const QString& strFileName)
{
    const QString losses = QelExportLossesWarning(QelExportLosses());
    if (!losses.isEmpty())
        NLSMsgBox(losses, kInformation);
    const QStringList header{QStringLiteral("***"), HeaderText(g_FileComment), QStringLiteral("###"),
                             HeaderText(g_FileRadioInfo), QStringLiteral("---")};
    SaveImage(strFileName, header, writeItems);
}

} // namespace mavek
