#pragma once
// The item transforms of the trunked program: one procedure per radio item
// that moves the item between the current network's data in the working
// database and its bytes (ToItem True: database to item). The data-file
// writer and reader and the radio runs find them by number here, so an item
// joins them as soon as its transform is registered; an item whose
// transform has not been registered is skipped.

#include "common/clsItem.h"

#include <cstdint>

namespace ralun {

using TransformFn = bool (*)(app::clsItem& item, bool ToItem);

// The transform registered as TransformItem<n>, or null.
TransformFn FindTransform(int16_t transformNumber);

// Puts fn in the place of the transform of the number (null: none) and
// returns the one it replaced; the tests watch the runs through it.
TransformFn ReplaceTransform(int16_t transformNumber, TransformFn fn);

struct TransformRegistration {
    TransformRegistration(int16_t number, TransformFn fn);
};

// Registers a transform once, at static-initialisation time:
//   KV_REGISTER_TRUNKED_TRANSFORM(42, TransformItem42);
#define KV_REGISTER_TRUNKED_TRANSFORM(number, fn) \
    static const ::ralun::TransformRegistration kvTrunkedTransform##number{number, fn}

// The QEL item transforms (QELItem<n>): the same for the items of the
// earlier application's data files, found by the QEL import and export.
TransformFn FindQelTransform(int16_t transformNumber);
TransformFn ReplaceQelTransform(int16_t transformNumber, TransformFn fn);

struct QelTransformRegistration {
    QelTransformRegistration(int16_t number, TransformFn fn);
};

//   KV_REGISTER_QEL_TRANSFORM(42, QELItem42);
#define KV_REGISTER_QEL_TRANSFORM(number, fn) \
    static const ::ralun::QelTransformRegistration kvQelTransform##number{number, fn}

// The transforms of this build.
bool TransformItem0(app::clsItem& item, bool ToItem);
bool TransformItem42(app::clsItem& item, bool ToItem);
bool TransformItem64(app::clsItem& item, bool ToItem);

} // namespace ralun
