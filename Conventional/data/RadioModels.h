#pragma once
// The radio models an item 0 names by its model text ("KV" and the model
// number): the three conventional models this program configures, and the
// trunked models it refuses.

#include <QString>
#include <cstdint>

namespace mavek {

struct ConventionalModel {
    const char* text; // "KV4710"
    int32_t id;       // model id of the string table
    int32_t tier;
};

// The conventional model whose text the first six characters equal, or null.
const ConventionalModel* FindConventionalModel(const QString& modelText);
// True when the first six characters name a trunked model.
bool IsTrunkedModelText(const QString& modelText);

} // namespace mavek
