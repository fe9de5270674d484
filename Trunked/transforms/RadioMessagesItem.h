#pragma once
// Item 56: the texts of the radio's fixed messages in the radio-message
// language, built from the radio-wide message table; never read.

#include "common/clsItem.h"

namespace ralun {

bool TransformItem56(app::clsItem& item, bool ToItem);

} // namespace ralun
