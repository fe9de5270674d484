#pragma once
// The radio models an item 0 names by its model text ("KV" and the model
// number): the three conventional models this program configures, and the
// trunked models it refuses. Both are rows of the suite's model table.

#include "common/RadioModels.h"

#include <QString>

namespace mavek {

using ConventionalModel = app::RadioModelEntry;

// The conventional model whose text the first six characters equal, or null.
const ConventionalModel* FindConventionalModel(const QString& modelText);
// True when the first six characters name a trunked model.
bool IsTrunkedModelText(const QString& modelText);

} // namespace mavek
