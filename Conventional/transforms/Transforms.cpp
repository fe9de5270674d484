#include "transforms/Transforms.h"

#include <map>

namespace mavek {

namespace {
std::map<int16_t, TransformFn>& registry()
{
    static std::map<int16_t, TransformFn> r;
    return r;
}
} // namespace

TransformRegistration::TransformRegistration(int16_t number, TransformFn fn) { registry()[number] = fn; }

TransformFn FindTransform(int16_t transformNumber)
{
    const auto it = registry().find(transformNumber);
    return it == registry().end() ? nullptr : it->second;
}

} // namespace mavek
