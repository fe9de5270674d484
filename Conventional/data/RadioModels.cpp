/*
 * Looks a model text up in the suite's shared table, matching case, and accepts the row only if
 * its product type is the wanted one; a row of the other type counts as not found.
 */
#include "data/RadioModels.h"

namespace mavek {

namespace {
constexpr int32_t kConventional = 1;
constexpr int32_t kTrunked = 2;

const app::RadioModelEntry* modelOfType(const QString& modelText, int32_t productType)
{
    const app::RadioModelEntry* m = app::FindRadioModel(modelText, Qt::CaseSensitive);
    return m && m->productType == productType ? m : nullptr;
}
} // namespace

const ConventionalModel* FindConventionalModel(const QString& modelText)
{
    return modelOfType(modelText, kConventional);
}

bool IsTrunkedModelText(const QString& modelText) { return modelOfType(modelText, kTrunked) != nullptr; }

} // namespace mavek
