#include "transforms/Transforms.h"

#include <map>

namespace mavek {

namespace {
std::map<int16_t, TransformFn>& registry()
{
    static std::map<int16_t, TransformFn> r;
    return r;
}

std::map<int16_t, TransformFn>& qelRegistry()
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

QELTransformRegistration::QELTransformRegistration(int16_t number, TransformFn fn) { qelRegistry()[number] = fn; }

TransformFn FindQELTransform(int16_t transformNumber)
{
    const auto it = qelRegistry().find(transformNumber);
    return it == qelRegistry().end() ? nullptr : it->second;
}

} // namespace mavek
