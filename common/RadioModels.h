#pragma once
// The radio models an item 0 names by its model text ("KV" and the model
// number), with the model id of the string table, the tier and the kind of
// radio (1 conventional, 2 trunked).

#include <QString>
#include <cstdint>
#include <span>

namespace app {

struct RadioModelEntry {
    const char* text; // "KV4710"
    int32_t id;       // model id of the string table
    int32_t tier;
    int32_t productType; // 1 conventional, 2 trunked
};

std::span<const RadioModelEntry> RadioModels();

// The model whose text the first six characters of modelText equal, or null.
const RadioModelEntry* FindRadioModel(const QString& modelText, Qt::CaseSensitivity cs);

// The English name of a kind of radio: "Conventional" for 1 and 3,
// "Trunked" for 2, empty for any other value.
QString RadioTypeName(int kind);

} // namespace app
