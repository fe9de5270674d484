// Item 57: the radio's user-defined menu, radio-wide. Its records come menu
// by menu (the menus reached from the top menu through ticked sub-menu
// entries, in ascending id), within a menu in MenuOrder; a record's number is
// the Offset its row gets. One record: a byte of flags and the label length
// L, the L label characters, the record number of the sub-menu entry that
// opens the menu, and a byte with the kind and, for a sub-menu entry, the
// number of the first record of the menu it opens, for a function entry the
// function code.
#include "func/DAOLib.h"
#include "func/RadioMenu.h"
#include "func/ValueMaps.h"
#include "nls/NLS.h"
#include "transforms/KeyMenuChannelItems.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"

#include <algorithm>
#include <map>
#include <memory>

namespace ralun {

namespace {

// The level tables: menu ids 0 to 30 while the offsets are numbered, 0 to
// 256 while the item is built.
constexpr size_t kOffsetLevels = 31;
constexpr size_t kItemLevels = 257;
// Sub-menu records whose code is below this are followed to their menu.
constexpr int kFollowedCodes = 35;
// Deeper than this the records of an item run round in a circle.
constexpr int kMaxMenuDepth = 64;
constexpr int32_t kLongestLabel = 31; // five bits of length

const QString kTable = QStringLiteral("[RadioMenuTreeCurrent]");
const QString kSubMenu = QStringLiteral("M");
const QString kFunction = QStringLiteral("F");
// The rows of the current model.
const QString kForModel = QStringLiteral(" AND instr(ModelList, ?) > 0");

plat::dao::Database& db()
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *g_DB;
}

int32_t wholeNumber(const QVariant& v) { return static_cast<int32_t>(v.toLongLong()); }

// The highest menu id of the table; 0 for a table without rows.
int32_t highestMenu() { return wholeNumber(dbGetEntity(db(), kTable, QStringLiteral("Max(Menu)"))); }

MenuLevel& levelOf(std::vector<MenuLevel>& levels, int64_t menu)
{
    if (menu < 0 || menu >= static_cast<int64_t>(levels.size()))
        plat::Raise(plat::ErrNo::SubscriptOutOfRange);
    return levels[static_cast<size_t>(menu)];
}

// A level table cleared for the menus 0 to the highest + 1.
std::vector<MenuLevel> levelTable(size_t size, int32_t highest)
{
    std::vector<MenuLevel> levels(size);
    for (int64_t m = 0; m <= int64_t{highest} + 1; ++m)
        levelOf(levels, m) = {};
    return levels;
}

struct MenuEntry {
    int32_t menu;
    int32_t order;
    bool subMenu;
    int32_t subMenuFunc;
    QString label;
    int32_t maxLen;
    QVariant partial;
};

// The ticked entries of a menu for the current model, in MenuOrder, with
// the partial flag of their function.
std::vector<MenuEntry> membersOf(int32_t menu)
{
    std::unique_ptr<plat::dao::Recordset> rs = db().OpenRecordset(
        QStringLiteral("SELECT R.Menu, R.MenuOrder, R.MFlag, R.SubMenuFunc, R.CurrentLabel, R.MaxLen, F.Partial "
                       "FROM [RadioMenuTreeCurrent] R LEFT OUTER JOIN radiomenufunctions F ON R.SubMenuFunc = F.code "
                       "WHERE R.Checked <> 0 AND R.Menu = ? AND instr(R.ModelList, ?) > 0 ORDER BY R.MenuOrder"),
        plat::dao::Snapshot, {menu, RadioModelName()});
    std::vector<MenuEntry> out;
    for (; !rs->Eof(); rs->MoveNext()) {
        out.push_back({wholeNumber(rs->Field(QStringLiteral("Menu"))), wholeNumber(rs->Field(QStringLiteral("MenuOrder"))),
                       rs->Field(QStringLiteral("MFlag")).toString().compare(kSubMenu, Qt::CaseInsensitive) == 0,
                       wholeNumber(rs->Field(QStringLiteral("SubMenuFunc"))),
                       rs->Field(QStringLiteral("CurrentLabel")).toString(),
                       wholeNumber(rs->Field(QStringLiteral("MaxLen"))), rs->Field(QStringLiteral("Partial"))});
    }
    return out;
}

// A function's partial flag is clear only when its row says False.
bool partialClear(const QVariant& partial)
{
    if (partial.isNull() || !partial.isValid())
        return false;
    const QString text = partial.toString().trimmed();
    return text == QLatin1String("0") || text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
}

void writeRecord(app::clsItem& item, int32_t& position, const MenuEntry& e, bool first, bool last, int32_t parent,
                 std::vector<MenuLevel>& levels)
{
    QString label = e.label;
    const QString display = SplitMenuLabel(label, e.maxLen).left(kLongestLabel);
    const auto length = static_cast<int32_t>(display.size());
    item.setIntItemRecordSize(length + 3);
    item.CreateItem();

    SetNumber(item, last ? 1 : 0, position, 7, 1);
    SetNumber(item, first ? 1 : 0, position, 6, 1);
    SetNumber(item, !e.subMenu && !partialClear(e.partial) ? 1 : 0, position, 5, 1);
    SetNumber(item, length, position, 0, 5);
    ++position;
    for (const QChar c : display) {
        item.SetByte(QString(c), false, position, 0, 8);
        ++position;
    }
    SetNumber(item, e.subMenuFunc == 1 ? 1 : 0, position, 7, 1);
    SetNumber(item, parent, position, 0, 7);
    ++position;
    SetNumber(item, e.subMenu ? levelOf(levels, e.subMenuFunc).first : e.subMenuFunc, position);
    if (!e.subMenu)
        SetNumber(item, 1, position, 7, 1);
    ++position;
}

void build(app::clsItem& item, const QString& offsetsLocation)
{
    ComputeOffsets(offsetsLocation);
    const QString model = RadioModelName();
    if (wholeNumber(dbGetEntity(db(), kTable, QStringLiteral("count(*)"), QStringLiteral("Checked <> 0") + kForModel,
                                {model})) == 0) {
        // No entry for the model: the empty menu.
        item.setIntItemRecordSize(3);
        item.CreateItem();
        return;
    }
    const int32_t highest = highestMenu();
    std::vector<MenuLevel> levels = levelTable(kItemLevels, highest);
    GetMenuLevelLength(levels, 1);
    int32_t running = 1;
    for (int64_t m = 0; m <= int64_t{highest} + 1; ++m) {
        MenuLevel& l = levelOf(levels, m);
        l.first = running;
        running += l.count;
    }

    int32_t position = 0;
    for (int32_t menu = 1; menu <= highest; ++menu) {
        if (levelOf(levels, menu).count == 0)
            continue;
        const std::vector<MenuEntry> members = membersOf(menu);
        if (members.empty())
            continue;
        const int32_t parent = wholeNumber(dbGetEntity(
            db(), kTable, QStringLiteral("Offset"), QStringLiteral("MFlag = ? COLLATE NOCASE AND SubMenuFunc = ?"),
            {kSubMenu, menu}));
        for (size_t i = 0; i < members.size(); ++i)
            writeRecord(item, position, members[i], i == 0, i + 1 == members.size(), parent, levels);
    }
}

// Ticks the rows of a record's entry with its record number and label; the
// number of rows it ticked, and of those the rows of the current model.
std::pair<long, long> tick(const QString& kind, const QVariant& subMenuFunc, int32_t record, const QString& label)
{
    long affected = 0;
    dbExecute(db(),
              QStringLiteral("UPDATE [RadioMenuTreeCurrent] SET Checked = 1, Offset = ?, CurrentLabel = ? "
                             "WHERE MFlag = ? COLLATE NOCASE AND SubMenuFunc = ?"),
              &affected, {record, label, kind, subMenuFunc});
    const long forModel = affected == 0 ? 0
                                        : wholeNumber(dbGetEntity(db(), kTable, QStringLiteral("count(*)"),
                                                                  QStringLiteral("MFlag = ? COLLATE NOCASE AND "
                                                                                 "SubMenuFunc = ? AND Offset = ?") +
                                                                      kForModel,
                                                                  {kind, subMenuFunc, record, RadioModelName()}));
    return {affected, forModel};
}

// One record of the item as it was read.
struct ReadRecord {
    int32_t number;
    QString label; // as the radio shows it, the two lines joined
    int32_t length;  // of the label in the item
    bool partial;
    int32_t parent;
    bool function;
    int code;
};

// The menu that holds a record: menu 1 under no parent, else the menu that
// the ticked sub-menu entry of the parent's record number opens (1 when the
// item names no such entry).
int32_t menuUnder(int32_t parent)
{
    if (parent == 0)
        return 1;
    const QVariant menu =
        dbGetEntity(db(), kTable, QStringLiteral("SubMenuFunc"),
                    QStringLiteral("MFlag = ? COLLATE NOCASE AND Checked <> 0 AND Offset = ?"), {kSubMenu, parent});
    return menu.toString().isEmpty() ? 1 : wholeNumber(menu);
}

// An entry of the item that the menu table lacks for the current model is
// kept as an entry of its own, ticked, after the entries of the menu that
// holds it, so that the next build writes it back as it came: a function
// with its code and partial flag, a sub-menu opening a menu of its own.
// The place of the last record read into each menu (its MenuOrder).
using ReadPlaces = std::map<int32_t, int32_t>;

// Notes the place of the current model's row that a record ticked; a row
// that the item holds in another menu moves there, after the menu's entries.
void notePlace(ReadPlaces& places, int32_t record, int32_t parent)
{
    const int32_t menu = menuUnder(parent);
    db().Execute(QStringLiteral("UPDATE [RadioMenuTreeCurrent] SET Menu = ?, MenuOrder = (SELECT coalesce(Max(MenuOrder), "
                                "0) + 1 FROM [RadioMenuTreeCurrent] WHERE Menu = ?) WHERE Offset = ? AND Checked <> 0 "
                                "AND Menu <> ?") +
                     kForModel,
                 {menu, menu, record, menu, RadioModelName()});

    std::unique_ptr<plat::dao::Recordset> rs = db().OpenRecordset(
        QStringLiteral("SELECT Menu, MenuOrder FROM [RadioMenuTreeCurrent] WHERE Offset = ? AND Checked <> 0") +
            kForModel,
        plat::dao::Snapshot, {record, RadioModelName()});
    if (!rs->Eof())
        places[wholeNumber(rs->Field(0))] = wholeNumber(rs->Field(1));
}

void keep(const ReadRecord& r, ReadPlaces& places)
{
    const int32_t menu = menuUnder(r.parent);
    // Right after the record read before it in the same menu: the entries
    // after it move down one place.
    const int32_t order = places[menu] + 1;
    db().Execute(QStringLiteral("UPDATE [RadioMenuTreeCurrent] SET MenuOrder = MenuOrder + 1 WHERE Menu = ? AND "
                                "MenuOrder >= ?"),
                 {menu, order});
    places[menu] = order;
    int32_t subMenuFunc = r.code;
    if (!r.function) {
        const int32_t highest = std::max(
            highestMenu(), wholeNumber(dbGetEntity(db(), kTable, QStringLiteral("Max(SubMenuFunc)"),
                                                   QStringLiteral("MFlag = ? COLLATE NOCASE"), {kSubMenu})));
        subMenuFunc = highest + 1;
    } else if (dbGetEntity(db(), QStringLiteral("radiomenufunctions"), QStringLiteral("count(*)"),
                           QStringLiteral("code = ?"), {r.code})
                   .toInt() == 0) {
        db().Execute(QStringLiteral("INSERT INTO radiomenufunctions (code, Partial) VALUES (?, ?)"),
                     {r.code, r.partial ? 1 : 0});
    }
    QString key = (r.function ? QStringLiteral("FUNCTION %1") : QStringLiteral("MENU %1")).arg(subMenuFunc);
    if (!dbGetEntity(db(), kTable, QStringLiteral("FunctionLabel"), QStringLiteral("FunctionLabel = ?"), {key})
             .toString()
             .isEmpty())
        key += QStringLiteral(" %1").arg(r.number);
    db().Execute(QStringLiteral("INSERT INTO [RadioMenuTreeCurrent] (FunctionLabel, Menu, MenuOrder, MFlag, SubMenuFunc, "
                                "MaxLen, ModelList, Checked, DefaultValue, Fixed, Offset, CurrentLabel, EnglishDefault, "
                                "FrenchDefault, SpanishDefault, GermanDefault, ItalianDefault, PortugueseDefault, "
                                "EnglishFactory, FrenchFactory, SpanishFactory, GermanFactory, ItalianFactory, "
                                "PortugueseFactory) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                "?, ?, ?)"),
                 {key, menu, order, r.function ? kFunction : kSubMenu, subMenuFunc, std::max(8, r.length),
                  RadioModelName(), r.number, r.label, r.label, r.label, r.label, r.label, r.label, r.label, r.label,
                  r.label, r.label, r.label, r.label, r.label});
}

// The menu that a sub-menu record opens, found from its members when its
// first member names no function of the table: the menu of the first
// member function the table has for the model; empty when none has one.
QString menuOfMembers(const app::clsItem& item, int32_t subMenuRecord)
{
    const int32_t bytes = item.ByteCount();
    for (int32_t position = 0; position < bytes;) {
        const int32_t length = ByteAt(item, position, 0, 5);
        const int32_t parentAt = position + length + 1;
        if (parentAt + 1 >= bytes)
            break;
        const int kindCode = ByteAt(item, parentAt + 1);
        if (ByteAt(item, parentAt, 0, 7) == subMenuRecord && (kindCode & 0x80)) {
            const QString menu = dbGetEntity(db(), kTable, QStringLiteral("Menu"),
                                             QStringLiteral("MFlag = ? COLLATE NOCASE AND SubMenuFunc = ?") + kForModel,
                                             {kFunction, kindCode & 0x7F, RadioModelName()})
                                     .toString();
            if (!menu.isEmpty())
                return menu;
        }
        position = parentAt + 2;
    }
    return {};
}

// Renumbers the given values of a column among themselves (each old value
// to its new one), through values no row holds, so that no two rows meet.
void renumber(const QString& column, const QString& where, const std::vector<std::pair<int32_t, int32_t>>& moves)
{
    constexpr int32_t kAside = 100000;
    for (const auto& [from, to] : moves)
        db().Execute(QStringLiteral("UPDATE [RadioMenuTreeCurrent] SET %1 = ? WHERE %1 = ?%2").arg(column, where),
                     {-kAside - to, from});
    db().Execute(QStringLiteral("UPDATE [RadioMenuTreeCurrent] SET %1 = -%1 - ? WHERE %1 <= ?").arg(column),
                 {kAside, -kAside});
}

// The order of the item kept: the menus take their numbers in the order the
// item holds them, and the entries of a menu their places in the order of
// their records, so that the next build writes the records as they came.
// Only the numbers and places of the entries the item holds are exchanged
// among themselves; the entries it lacks keep theirs.
void keepItemOrder()
{
    std::unique_ptr<plat::dao::Recordset> rs = db().OpenRecordset(
        QStringLiteral("SELECT rowid, Menu, MenuOrder FROM [RadioMenuTreeCurrent] WHERE Checked <> 0 AND Offset > 0") +
            kForModel + QStringLiteral(" ORDER BY Offset"),
        plat::dao::Snapshot, {RadioModelName()});
    std::vector<int32_t> menus;
    std::map<int32_t, std::vector<std::pair<int64_t, int32_t>>> entries; // rowid and place, by menu
    for (; !rs->Eof(); rs->MoveNext()) {
        const int32_t menu = wholeNumber(rs->Field(1));
        if (std::find(menus.begin(), menus.end(), menu) == menus.end())
            menus.push_back(menu);
        entries[menu].push_back({rs->Field(0).toLongLong(), wholeNumber(rs->Field(2))});
    }
    rs->Close();

    for (const auto& [menu, rows] : entries) {
        std::vector<int32_t> places;
        for (const auto& row : rows)
            places.push_back(row.second);
        std::sort(places.begin(), places.end());
        for (size_t i = 0; i < rows.size(); ++i)
            db().Execute(QStringLiteral("UPDATE [RadioMenuTreeCurrent] SET MenuOrder = ? WHERE rowid = ?"),
                         {places[i], QVariant::fromValue<qlonglong>(rows[i].first)});
    }

    std::vector<int32_t> numbers = menus;
    std::sort(numbers.begin(), numbers.end());
    std::vector<std::pair<int32_t, int32_t>> moves;
    for (size_t i = 0; i < menus.size(); ++i)
        if (menus[i] != numbers[i])
            moves.push_back({menus[i], numbers[i]});
    if (moves.empty())
        return;
    renumber(QStringLiteral("Menu"), QString(), moves);
    renumber(QStringLiteral("SubMenuFunc"), QStringLiteral(" AND MFlag = 'M' COLLATE NOCASE"), moves);
}

void read(const app::clsItem& item, UserMenuForm form)
{
    ResetMenuLabels();
    const int32_t bytes = item.ByteCount();
    if (bytes == 3)
        return; // the empty menu
    // The record numbers are the item's; the numbers of an earlier build
    // would be taken for them.
    db().Execute(QStringLiteral("UPDATE [RadioMenuTreeCurrent] SET Offset = 0"));
    ReadPlaces places;
    int32_t position = 0;
    int32_t record = 1;
    while (position < bytes) {
        ReadRecord r{};
        r.number = record;
        r.length = ByteAt(item, position, 0, 5);
        r.partial = ByteAt(item, position, 5, 1) != 0;
        ++position;
        QString label;
        for (int32_t i = 0; i < r.length; ++i, ++position)
            if (position < bytes)
                label += QChar(static_cast<char16_t>(ByteAt(item, position)));
        label = FormatMenuLabel(label);
        r.label = label;
        // The earlier application's handset entry: noted, and read as any other.
        if (form == UserMenuForm::Qel && label.trimmed() == QLatin1String("HANDSET"))
            g_QELUnsupported += NLSFmt(QStringLiteral("User Defined Menu - Handset option")) + QStringLiteral("**");
        if (position >= bytes)
            break; // a record cut short names no entry
        r.parent = ByteAt(item, position, 0, 7);
        ++position;
        if (position >= bytes)
            break;
        const int kindCode = ByteAt(item, position);
        ++position;
        r.code = kindCode & 0x7F;
        r.function = (kindCode & 0x80) != 0;
        if (r.function) {
            const auto [affected, forModel] = tick(kFunction, r.code, record, label);
            if (affected == 0)
                LogError(NLSFmt(QStringLiteral("User Defined Menu function %0:s is not known for menu item [%1:s]"),
                                QStringList{QString::number(r.code), label}) +
                         QStringLiteral(". ") +
                         NLSFmt(QStringLiteral("Check the User defined menu for missing or unchecked items")));
            if (forModel == 0)
                keep(r, places);
            else
                notePlace(places, record, r.parent);
        } else {
            QString menu = FindRadioMenuSubMenuFunc(item, r.code);
            if (menu.isEmpty())
                menu = menuOfMembers(item, record);
            if (menu.isEmpty()) {
                menu = QStringLiteral("-1");
                label = QStringLiteral("Unknown");
            }
            const auto [affected, forModel] = tick(kSubMenu, menu, record, label);
            if (affected == 0)
                LogError(NLSFmt(QStringLiteral("In User Defined Menu, Level %0:s is not known for menu item [%1:s] "
                                               "function %2:s"),
                                QStringList{menu, label, QString::number(r.code)}) +
                         QStringLiteral(". ") + NLSFmt(QStringLiteral("Check the radio menu for missing items")));
            if (forModel == 0)
                keep(r, places);
            else
                notePlace(places, record, r.parent);
        }
        ++record;
    }
    keepItemOrder();
}

QString menuOfRecord(const app::clsItem& item, int32_t record, int depth)
{
    if (depth > kMaxMenuDepth)
        plat::Raise(28, QStringLiteral("Out of stack space"));
    int32_t position = GetMenuRecordValue(item, record);
    if (position != 0)
        position += ByteAt(item, position, 0, 5) + 2;
    if (position == 0 || !item.HoldsBytes(position)) {
        LogError(QStringLiteral("Invalid data returned for User Defined Menu"));
        return {};
    }
    const int kindCode = ByteAt(item, position);
    const int code = kindCode & 0x7F;
    if (kindCode & 0x80)
        return dbGetEntity(db(), kTable, QStringLiteral("Menu"), QStringLiteral("MFlag = ? COLLATE NOCASE AND SubMenuFunc = ?"),
                           {kFunction, code})
            .toString();
    if (code == 0 || code >= kFollowedCodes)
        return QString::number(code);
    const QString menu = menuOfRecord(item, code, depth + 1);
    return dbGetEntity(db(), kTable, QStringLiteral("Menu"), QStringLiteral("MFlag = ? COLLATE NOCASE AND SubMenuFunc = ?"),
                       {kSubMenu, menu})
        .toString();
}

} // namespace

void GetMenuLevelLength(std::vector<MenuLevel>& levels, int32_t menu)
{
    MenuLevel& level = levelOf(levels, menu);
    if (level.first != 0)
        return; // walked already
    const QString model = RadioModelName();
    level.first = 1;
    level.count = wholeNumber(dbGetEntity(db(), kTable, QStringLiteral("count(*) as Len"),
                                          QStringLiteral("Checked <> 0 AND Menu = ?") + kForModel, {menu, model}));
    std::unique_ptr<plat::dao::Recordset> rs = db().OpenRecordset(
        QStringLiteral("SELECT SubMenuFunc FROM [RadioMenuTreeCurrent] WHERE MFlag = ? COLLATE NOCASE AND Checked <> 0 "
                       "AND Menu = ?") +
            kForModel,
        plat::dao::Snapshot, {kSubMenu, menu, model});
    std::vector<int32_t> opened;
    for (; !rs->Eof(); rs->MoveNext())
        opened.push_back(wholeNumber(rs->Field(0)));
    rs->Close();
    for (const int32_t m : opened)
        GetMenuLevelLength(levels, m);
}

void ComputeOffsets(const QString& location)
{
    TrappedVoid(location, [] {
        db().Execute(QStringLiteral("UPDATE [RadioMenuTreeCurrent] SET Offset = 0"));
        const int32_t highest = highestMenu();
        std::vector<MenuLevel> levels = levelTable(kOffsetLevels, highest);
        GetMenuLevelLength(levels, 1);
        int32_t number = 1;
        for (int32_t menu = 1; menu <= highest; ++menu) {
            if (levelOf(levels, menu).count == 0)
                continue;
            for (const MenuEntry& e : membersOf(menu)) {
                db().Execute(QStringLiteral("UPDATE [RadioMenuTreeCurrent] SET Offset = ? WHERE Menu = ? AND MenuOrder = ?"),
                             {number, e.menu, e.order});
                ++number;
            }
        }
    });
}

int32_t GetMenuRecordValue(const app::clsItem& item, int32_t record)
{
    const int32_t bytes = item.ByteCount();
    int32_t position = 0;
    for (int32_t r = 1; r != record && position < bytes; ++r)
        position += ByteAt(item, position, 0, 5) + 3;
    return position < bytes ? position : 0;
}

QString FindRadioMenuSubMenuFunc(const app::clsItem& item, int32_t record)
{
    return Trapped<QString>(QStringLiteral("FindRadioMenuSubMenuFunc"), QString(),
                            [&] { return menuOfRecord(item, record, 0); }, true);
}

bool UserMenuItem(const char* location, app::clsItem& item, bool ToItem, UserMenuForm form)
{
    return TrunkedTransform(location, [&] {
        if (ToItem)
            build(item, form == UserMenuForm::Qel ? QStringLiteral("QELItem51 ComputeOffsets")
                                                  : QStringLiteral("Item51 ComputeOffsets"));
        else
            read(item, form);
    });
}

bool TransformItem57(app::clsItem& item, bool ToItem)
{
    return UserMenuItem("Item51 Transformation Function", item, ToItem, UserMenuForm::DataFile);
}

bool MenuRecordsWhole(const app::clsItem& item)
{
    const int32_t bytes = item.ByteCount();
    int32_t position = 0;
    while (position < bytes)
        position += ByteAt(item, position, 0, 5) + 3;
    return position == bytes;
}

KV_REGISTER_TRUNKED_TRANSFORM(57, TransformItem57);

} // namespace ralun
