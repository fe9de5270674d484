/*
 * Opens record sets, reads single values and runs action queries on the working database, turning
 * failures into a report and a fallback. Outside a debug run the caller sees only that fallback,
 * so it must check the result or the failure count. In a debug run failures pass through to the
 * caller.
 */
#include "func/DAOLib.h"

#include "func/CommonFunc.h"
#include "common/Trap.h"
#include "platform/Dao.h"

namespace ralun {

void rsOpen(plat::dao::Database& db, Recordset& rs, const QString& source, const QVariantList& params)
{
    TrappedVoid(QStringLiteral("rsOpen: ") + source, [&] {
        // Opened into a local first: if this raises, the move is never reached and rs is
        // unchanged.
        Recordset opened(db.OpenRecordset(source, plat::dao::Dynaset, params));
        rs = std::move(opened);
    });
}

bool rsEmptySet(plat::dao::Recordset& rs)
{
    return Trapped<bool>(QStringLiteral("rsEmptySet"), false, [&] { return rs.Eof() && rs.Bof(); });
}

QVariant dbGetEntity(plat::dao::Database& db, const QString& table, const QString& field, const QString& where,
                     const QVariantList& params)
{
    QString sql = QStringLiteral(" select ") + field + QStringLiteral(" from ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    auto run = [&] {
        std::unique_ptr<plat::dao::Recordset> rs = db.OpenRecordset(sql, plat::dao::Snapshot, params);
        QVariant result = QString();
        if (!rsEmptySet(*rs)) {
            result = rs->Field(0);
            // A Null field becomes the empty text, the same answer as no row.
            if (!result.isValid())
                result = QString();
        }
        rs->Close();
        return result;
    };
    // Trapped is not used because the report needs the failure's description in its text.
    if (g_DebugMode)
        return run();
    return app::Trap<QVariant>([&]() -> QVariant {
        return run();
    }, app::kTrapAlways, [&]() -> QVariant {
        DisplayError(QStringLiteral("dbGetEntity:\r\n") + plat::Err().Description);
        return QString();
    });
}

bool dbExecute(plat::dao::Database& db, const QString& sql, long* recordsAffected, const QVariantList& params)
{
    // Cleared first, so a failed statement leaves 0 and no stale count.
    if (recordsAffected)
        *recordsAffected = 0;
    return Trapped<bool>(QStringLiteral("dbExecute"), false, [&] {
        const long n = db.Execute(sql, params);
        if (recordsAffected)
            *recordsAffected = n;
        return true;
    });
}

} // namespace ralun
