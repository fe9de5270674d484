#pragma once
// The suite's field tables (common/FieldCodec.h) as the conventional
// transforms use them, with what is this program's own: the static-data
// store, the transform boundary and the database-version conditions.

#include "common/FieldCodec.h"

#include <functional>

namespace mavek::codec {

using namespace app::codec;

// The static-data table of the working database.
Store StaticData();

// The boundary of a transform: runs the body and gives True; a run-time
// failure is reported with DisplayError and the location text and gives
// False. In debug mode the failure passes on unless trapInDebug is set.
bool RunTransform(const char* location, bool trapInDebug, const std::function<void()>& body);

// A condition on the database version (the integer of g_DatabaseVersion).
std::function<bool()> VersionAbove(int version);
std::function<bool()> VersionBelow(int version);
std::function<bool()> VersionFrom(int version);

} // namespace mavek::codec
