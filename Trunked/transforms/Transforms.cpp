#include "transforms/Transforms.h"

#include <map>

namespace ralun {

namespace {
std::map<int16_t, TransformFn>& registry()
{
    static std::map<int16_t, TransformFn> r;
    return r;
}
} // namespace

TransformRegistration::TransformRegistration(int16_t number, TransformFn fn) { registry()[number] = fn; }

TransformFn ReplaceTransform(int16_t transformNumber, TransformFn fn)
{
    const TransformFn before = FindTransform(transformNumber);
    if (fn)
        registry()[transformNumber] = fn;
    else
        registry().erase(transformNumber);
    return before;
}

TransformFn FindTransform(int16_t transformNumber)
{
    const auto it = registry().find(transformNumber);
    return it == registry().end() ? nullptr : it->second;
}

} // namespace ralun
