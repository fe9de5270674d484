#pragma once
// The transforms of the keys and the radio menu, of the feature and call
// option flags and of the conventional channels:
//   item 26: function keys, top key, cancel-SOS override and short menu;
//   item 30: the network's feature and call option bits;
//   item 32: the ten conventional channels of the network;
//   item 57: the radio's user-defined menu (radio-wide).
// The menu procedures beside item 57 number the ticked entries as the item
// holds them and find records in an item.

#include "common/clsItem.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace ralun {

bool TransformItem26(app::clsItem& item, bool ToItem);
bool TransformItem30(app::clsItem& item, bool ToItem);
bool TransformItem32(app::clsItem& item, bool ToItem);
bool TransformItem57(app::clsItem& item, bool ToItem);

// Whether item 57 of a data file ends with a whole record: each record as
// long as its length byte says (a byte of flags and length, the label, the
// parent and the kind).
bool MenuRecordsWhole(const app::clsItem& item);

// Sets Offset of every row of RadioMenuTreeCurrent: the record number in
// item 57 for the ticked entries of the current model in menus reached from
// the top menu (menu by menu, within a menu in MenuOrder), 0 for every
// other row. Reports its own failure under the location text.
void ComputeOffsets(const QString& location = QStringLiteral("Item51 ComputeOffsets"));

// The user-defined menu in the form of the program's own data files (item
// 57) or of the QEL files (QEL items 51, 54 and 57 by the QEL version),
// whose import also notes an entry "HANDSET" as an option the radio lacks.
enum class UserMenuForm { DataFile, Qel };
bool UserMenuItem(const char* location, app::clsItem& item, bool ToItem, UserMenuForm form);

// The menu level table: per menu id a mark (or the number of the menu's
// first record) and the number of its members.
struct MenuLevel {
    int32_t first = 0;
    int32_t count = 0;
};

// Marks the menu in the level table with its number of ticked entries for
// the model, then each menu that a ticked sub-menu entry of it opens. A
// menu already marked is not walked again, so a menu tree with a cycle
// ends. A menu id outside the table fails for the caller.
void GetMenuLevelLength(std::vector<MenuLevel>& levels, int32_t menu);

// The byte position of record n (from 1) of item 57, or 0 when the item
// ends first.
int32_t GetMenuRecordValue(const app::clsItem& item, int32_t record);

// The Menu id of the menu that holds the entry of record r of item 57, or
// the empty text when the record is not found (logged) or the look-up
// fails (reported, also in a debug run).
QString FindRadioMenuSubMenuFunc(const app::clsItem& item, int32_t record);

} // namespace ralun
