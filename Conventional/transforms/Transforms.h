#pragma once
// The item transforms: one procedure per radio item that moves the item's
// content between the working database and its bytes (bToItem True:
// database to item). The mapping runs find them by item number here, so an
// item joins the runs as soon as its transform is registered.

#include "common/clsItem.h"

#include <cstdint>

namespace mavek {

using TransformFn = bool (*)(app::clsItem& item, bool bToItem);

// The transform registered under the name TransformItem<n>, or null.
TransformFn FindTransform(int16_t transformNumber);

// Registration, done once per transform at static-initialisation time:
//   KV_REGISTER_TRANSFORM(5, TransformItem5);
struct TransformRegistration {
    TransformRegistration(int16_t number, TransformFn fn);
};

#define KV_REGISTER_TRANSFORM(number, fn) \
    static const ::mavek::TransformRegistration kvTransformRegistration##number{number, fn}

// The transforms of the earlier application's item layouts (TransformQELItem<n>),
// which the file reader uses for item 29 of files below version 12.
TransformFn FindQELTransform(int16_t transformNumber);

struct QELTransformRegistration {
    QELTransformRegistration(int16_t number, TransformFn fn);
};

#define KV_REGISTER_QEL_TRANSFORM(number, fn) \
    static const ::mavek::QELTransformRegistration kvQELTransformRegistration##number{number, fn}

} // namespace mavek
