/*
 * Looks up a radio model in a fixed table by the start of its text, and gives the name for a kind
 * of radio.
 */
#include "common/RadioModels.h"

#include <array>

namespace app {

namespace {
constexpr std::array<RadioModelEntry, 6> kModels{{
    {"KV4710", 14, 4, 1},
    {"KV4715", 15, 5, 1},
    {"KV4720", 16, 6, 1},
    {"KV4730", 17, 4, 2},
    {"KV4735", 18, 5, 2},
    {"KV4740", 19, 6, 2},
}};
} // namespace

std::span<const RadioModelEntry> RadioModels() { return kModels; }

const RadioModelEntry* FindRadioModel(const QString& modelText, Qt::CaseSensitivity cs)
{
    // Text after the sixth character is ignored: "KV4710X" finds KV4710, while a shorter text
    // equals no entry and gives null.
    const QString six = modelText.left(6);
    for (const RadioModelEntry& m : kModels)
        if (six.compare(QLatin1String(m.text), cs) == 0)
            return &m;
    return nullptr;
}

QString RadioTypeName(int kind)
{
    switch (kind) {
    case 1:
    case 3: return QStringLiteral("Conventional");
    case 2: return QStringLiteral("Trunked");
    default: return {};
    }
}

} // namespace app
