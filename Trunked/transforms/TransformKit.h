#pragma once
// What the item transforms share: the failure trap at their boundary (a
// failure reported with the transform's location text gives False; in a
// debug run it goes on to the caller) and the access to the working
// database's record sets.

#include "Globals.h"
#include "common/TransformTrap.h"
#include "common/clsItem.h"
#include "data/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"

namespace ralun {

template <typename Body>
bool TrunkedTransform(const char* location, Body&& body)
{
    return app::TrappedTransform(location, std::forward<Body>(body), g_DebugMode,
                                 [](const QString& where) { DisplayError(where); });
}

inline plat::dao::Recordset& RecordsetOf(const Recordset& rs)
{
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *rs;
}

// A byte of the item as a number (0 to 255).
inline int ByteAt(const app::clsItem& item, int32_t byte, int16_t bit = 0, int16_t bits = 8)
{
    return item.GetByte(true, byte, bit, bits).toInt();
}

inline void SetNumber(app::clsItem& item, int64_t value, int32_t byte, int16_t bit = 0, int16_t bits = 8)
{
    item.SetByte(QString::number(value), true, byte, bit, bits);
}

} // namespace ralun
