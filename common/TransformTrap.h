#pragma once
// The failure trap at the boundary of an item transform: a run-time failure
// inside the body is reported with the transform's location text and gives
// False. With passThrough set (a program's debug mode) the failure goes on
// to the caller untrapped. A body without a result counts as True when it
// ends normally.

#include "platform/Error.h"

#include <QString>

#include <type_traits>

namespace app {

template <typename Body, typename Report>
bool TrappedTransform(const char* location, Body&& body, bool passThrough, Report&& report)
{
    try {
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            return true;
        } else {
            return body();
        }
    } catch (...) {
        if (passThrough)
            throw;
        plat::Err().Capture();
        report(QString::fromLatin1(location));
        return false;
    }
}

} // namespace app
