#pragma once
// Item 56: the texts of the radio's fixed messages in the radio-message
// language, built from the radio-wide message table; never read.

#include "common/clsItem.h"

#include <QStringList>

namespace ralun {

bool TransformItem56(app::clsItem& item, bool ToItem);

// The message texts, in their order, that the QEL item of radio messages of
// the QEL version in use carries for the program's message table and
// radio-message language (a language of no known name: the English texts).
// False when the table does not give them all.
bool QelRadioMessageTextsOfProgram(QStringList& texts);

} // namespace ralun
