#pragma once
// A network's prime despatcher (item 10), its abbreviated dialling limit,
// dialling scheme, vote-now and ANN numbering model (item 11) and its prime
// emergency destination (item 12). The database keeps the prime numbers as
// the user dials them, the radio as prefix and ident.

#include "common/clsItem.h"

namespace ralun {

bool TransformItem10(app::clsItem& item, bool ToItem);
bool TransformItem11(app::clsItem& item, bool ToItem);
bool TransformItem12(app::clsItem& item, bool ToItem);

// The form of the program's own data files, or that of the QEL files.
enum class ItemForm { DataFile, Qel };

// Item 11: in the data files' form a value out of range shows its range
// before it is repaired and logged; the QEL import repairs and logs it
// without a message.
bool DiallingItem(app::clsItem& item, bool ToItem, ItemForm form);

// Item 12 in the form of the program's own data files, or in that of the
// QEL files: there a CPSX number of the own fleet (below 1000) has no
// ident, an ident of the own fleet is read back into its member number
// without a range check, and an ident of 32768 or more read is repaired to
// none (logged) where the data file's form overflows.
bool PrimeEmergencyItem(const char* location, app::clsItem& item, bool ToItem, ItemForm form);

} // namespace ralun
