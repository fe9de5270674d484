#pragma once
// The section writers' reads of a program-wide record set: moved to its
// first record, and a field's value as the report prints it.
#include "platform/Dao.h"
#include "platform/Error.h"

#include <QVariant>

#include <memory>

namespace app::report {

// The record set (91 when the program has none), read again and on its
// first record when it has one.
inline plat::dao::Recordset& First(const std::shared_ptr<plat::dao::Recordset>& rs)
{
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet, plat::StandardDescription(plat::ErrNo::ObjectVariableNotSet));
    rs->Requery();
    if (rs->RecordCount() > 0)
        rs->MoveFirst();
    return *rs;
}

// A field's value as text; a Null is a failure where a text is needed (94).
inline QString Need(const plat::dao::Recordset& rs, const char* field)
{
    const QVariant v = rs.Field(QString::fromLatin1(field));
    if (v.isNull())
        plat::Raise(plat::ErrNo::InvalidUseOfNull, plat::StandardDescription(plat::ErrNo::InvalidUseOfNull));
    return v.toString();
}
// The same where a Null prints as nothing.
inline QString Value(const plat::dao::Recordset& rs, const char* field)
{
    return rs.Field(QString::fromLatin1(field)).toString();
}

} // namespace app::report
