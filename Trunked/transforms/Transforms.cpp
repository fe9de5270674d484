/*
 * Keeps two tables from item number to transform function, so the same number can name one
 * transform for the program's own format and another for QEL. Each table is built on first use,
 * because registration objects in other source files may reach it during static initialisation, in
 * no fixed order. Registering a number again overwrites its entry.
 */
#include "transforms/Transforms.h"

#include <map>

namespace ralun {

namespace {
using Registry = std::map<int16_t, TransformFn>;

Registry& registry()
{
    static Registry r;
    return r;
}

Registry& qelRegistry()
{
    static Registry r;
    return r;
}

TransformFn find(Registry& r, int16_t number)
{
    const auto it = r.find(number);
    return it == r.end() ? nullptr : it->second;
}

TransformFn replace(Registry& r, int16_t number, TransformFn fn)
{
    // Read before the change, so that passing the returned value back restores the earlier state;
    // a null erases the entry.
    const TransformFn before = find(r, number);
    if (fn)
        r[number] = fn;
    else
        r.erase(number);
    return before;
}
} // namespace

TransformRegistration::TransformRegistration(int16_t number, TransformFn fn) { registry()[number] = fn; }

TransformFn ReplaceTransform(int16_t transformNumber, TransformFn fn) { return replace(registry(), transformNumber, fn); }

TransformFn FindTransform(int16_t transformNumber) { return find(registry(), transformNumber); }

QelTransformRegistration::QelTransformRegistration(int16_t number, TransformFn fn) { qelRegistry()[number] = fn; }

TransformFn ReplaceQelTransform(int16_t transformNumber, TransformFn fn)
{
    return replace(qelRegistry(), transformNumber, fn);
}

TransformFn FindQelTransform(int16_t transformNumber) { return find(qelRegistry(), transformNumber); }

} // namespace ralun
