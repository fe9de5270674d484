#include "data/RadioModels.h"

#include <array>

namespace mavek {

namespace {
constexpr std::array<ConventionalModel, 3> kConventionalModels{{
    {"KV4710", 14, 4},
    {"KV4715", 15, 5},
    {"KV4720", 16, 6},
}};
constexpr std::array<const char*, 3> kTrunkedModels{"KV4730", "KV4735", "KV4740"};
} // namespace

const ConventionalModel* FindConventionalModel(const QString& modelText)
{
    const QString six = modelText.left(6);
    for (const ConventionalModel& m : kConventionalModels)
        if (six == QLatin1String(m.text))
            return &m;
    return nullptr;
}

bool IsTrunkedModelText(const QString& modelText)
{
    const QString six = modelText.left(6);
    for (const char* t : kTrunkedModels)
        if (six == QLatin1String(t))
            return true;
    return false;
}

} // namespace mavek
