#pragma once
// Transforms of the identity item (0), the configuration database version
// (1), the user security PIN (3) and the ident-digit count (4).

#include "common/clsItem.h"

#include <QString>

namespace mavek {

bool TransformItem0(app::clsItem& item, bool bToItem);
bool TransformItem1(app::clsItem& item, bool bToItem);
bool TransformItem3(app::clsItem& item, bool bToItem);
bool TransformItem4(app::clsItem& item, bool bToItem);

// Takes the radio identity of an item 0 text: the model text ("KV4715"),
// from its 7th character the version (4 characters) and the radio version
// (4 characters, kept when the text has none). The model's id and tier, the
// product type 1, the product code (tier and type digits, its static field
// txtProductCode) and cboRadioModel are set, and the version is given back.
// The product code names band H5 and compliance code 0 until the band item
// is read, or, with bandFromCurrent, the current band and compliance code.
// A model that is not conventional changes nothing and gives False.
bool TakeItemZeroIdentity(const QString& text, bool bandFromCurrent, QString& version);

} // namespace mavek
