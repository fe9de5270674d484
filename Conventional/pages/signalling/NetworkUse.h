#pragma once
// Whether a network refers to a signalling record: the pages refuse to
// delete a record a network uses.

#include "Globals.h"

#include <QString>

#include <functional>

namespace mavek {

// Walks g_rsNetwork from its first record; at the first network that uses
// the record, shows the message (translated, information icon) and gives
// True.
bool NetworkUses(const std::function<bool(const Recordset& network)>& uses, const QString& message);

} // namespace mavek
