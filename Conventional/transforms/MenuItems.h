#pragma once
// The transforms of the radio's display messages (item 30, written only),
// its user-defined menu (item 31) and its short menu (item 32) (contract:
// transforms/Transforms.h; each is registered under its item number), and
// their bodies, which the QEL items of the same numbers share.

#include "common/clsItem.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace mavek {

bool TransformItem30(app::clsItem& item, bool bToItem);
bool TransformItem31(app::clsItem& item, bool bToItem);
bool TransformItem32(app::clsItem& item, bool bToItem);

// Where each of these items' layout ends (past the item's bytes when it
// runs beyond them): item 30 after the entry of the last position of the
// radio-message map of the version in force, item 31 after the entries its
// first byte counts, each of its own length, item 32 likewise. An item that
// holds just its layout ends at its end.
int32_t RadioMessagesEnd(const app::clsItem& item);
int32_t UserMenuEnd(const app::clsItem& item);
int32_t ShortMenuEnd(const app::clsItem& item);

// How often a radio-message language that names no text column is said
// ("No such language type. [Item 30]") before the English texts are
// written in its place.
enum class LanguageWarning { EachMessage, Once };

// Item 30 from the radio-message map given (per position a row of
// UserDefinedRadioMessages counted from 1, or kNoRadioMessage); without
// message rows every position is empty. Sets MaxNumberOfRadioMessages to
// the map's last position, cuts the item to the bytes used and records them
// in g_Item30DataSize and g_DynamicBytes1. A map row beyond the table is a
// run-time failure.
void BuildRadioMessages(app::clsItem& item, const std::vector<int16_t>& map, LanguageWarning warning);

// The texts that item 30 carries at the positions of the map, in order (an
// empty text for a position without a message; a language that names no
// text column: the English texts). False when the table does not give them.
bool RadioMessageTexts(const std::vector<int16_t>& map, QStringList& texts);

// Item 31: the model's switched-on menu entries, and back into the
// working menu (False: the menu was invalid and reset to the defaults).
// A malformed item fails before the menu is touched.
void BuildUserMenu(app::clsItem& item);
bool ReadUserMenu(const app::clsItem& item);

// The static keys of the short menu's three functions, in order.
const std::array<const char*, 3>& ShortMenuSlots();

// Item 32 from the short-menu slots (ShortMenuFunction1 to 3) when function
// key 3 opens the short menu; otherwise, or without a function, empty.
void BuildShortMenu(app::clsItem& item, bool onFunctionKey3);
// The function codes of item 32 moved up over empty entries (code 0), the
// slots left over 0. More than three entries, or an entry running past the
// item's end, is a run-time failure.
std::array<long, 3> ReadShortMenuCodes(const app::clsItem& item);

} // namespace mavek
