#include "transforms/TransformKit.h"

#include "Globals.h"

#include "nls/NLS.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ralun {

namespace {

// A read walk over the one row of NonGridData or CommonData gathers its
// values in one edit of the row and writes them with one update when it
// stops gathering.
// The row reads its gathered values as the walk goes on; a key read again
// after it was set in the walk is written first, so it reads what the table
// made of it. When the one update is refused, the values are written again
// one by one, as a walk without gathering writes them: the first refused one
// fails the walk with its own message, the ones before it are stored.
// What each row gathers is program state (Globals.h).
PendingRowFields& batchOf(const Recordset& rs)
{
    return &rs == &g_rsCommonData ? g_CommonDataFields : g_NonGridDataFields;
}

void writeOne(plat::dao::Recordset& r, const QString& key, const QString& value)
{
    r.Edit();
    r.SetField(key, value);
    r.Update();
}

void flush(const Recordset& rs, PendingRowFields& b)
{
    if (b.pending.empty())
        return;
    const auto pending = std::move(b.pending);
    b.pending.clear();
    plat::dao::Recordset& r = RecordsetOf(rs);
    if (r.EditMode() != plat::dao::EditNone) {
        try {
            r.Update();
            return;
        } catch (...) {
            // Not reported here: the values are written one by one below,
            // and a value that is refused then reports itself.
            if (r.EditMode() != plat::dao::EditNone)
                r.CancelUpdate();
        }
    }
    // The update was refused (or the edit ended under the walk): each value
    // on its own, the first one refused failing with its own message.
    for (const auto& [key, value] : pending)
        writeOne(r, key, value);
}

// Everything a walk shows or logs comes after the values it stored before
// (the correction log writes them itself).
const app::codec::CodecHooksRegistration kHooks{app::codec::CodecHooks{
    [](const QString& english, const QStringList& arguments) { return NLSFmt(english, arguments); },
    [](const QString& text, int style) {
        WriteGatheredValues();
        NLSMsgBox(text, style);
    },
    [](const QString& label, const QString& found, const QString& set) { ValidateError(label, found, set); },
}};

app::codec::Store singleRow(const Recordset& rs)
{
    app::codec::Store s;
    s.get = [&rs](const QString& key) {
        PendingRowFields& b = batchOf(rs);
        if (b.active && std::any_of(b.pending.begin(), b.pending.end(),
                                    [&key](const auto& p) { return p.first == key; }))
            flush(rs, b);
        return RecordsetOf(rs).Field(key).toString();
    };
    s.set = [&rs](const QString& key, const QString& value) {
        PendingRowFields& b = batchOf(rs);
        plat::dao::Recordset& r = RecordsetOf(rs);
        if (!b.active)
            return writeOne(r, key, value);
        if (!b.pending.empty() && r.EditMode() == plat::dao::EditNone)
            flush(rs, b);
        if (b.pending.empty())
            r.Edit();
        r.SetField(key, value);
        b.pending.emplace_back(key, value);
    };
    s.gather = [&rs](bool on) {
        PendingRowFields& b = batchOf(rs);
        b.active = on;
        if (!on)
            flush(rs, b);
    };
    return s;
}

} // namespace

void WriteGatheredValues()
{
    for (const Recordset* rs : {&g_rsNonGridData, &g_rsCommonData}) {
        PendingRowFields& b = batchOf(*rs);
        if (b.active)
            flush(*rs, b);
    }
}

app::codec::Store NonGridStore() { return singleRow(g_rsNonGridData); }

app::codec::Store CommonStore() { return singleRow(g_rsCommonData); }

app::codec::Store RowStore(plat::dao::Recordset& rs)
{
    return {[&rs](const QString& key) { return rs.Field(key).toString(); },
            [&rs](const QString& key, const QString& value) { rs.SetField(key, value); }};
}

QHash<qint64, long> RowsByPresetId(plat::dao::Recordset& rs)
{
    QHash<qint64, long> rows;
    rs.SetIndex(QStringLiteral("PresetID"));
    if (rs.RecordCount() == 0)
        return rows;
    const QString id = QStringLiteral("PresetID");
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // Only a whole number equals a preset's number (the column's
        // integer affinity stores whole numbers so).
        const QVariant v = rs.Field(id);
        const int type = v.typeId();
        if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
            type == QMetaType::ULongLong)
            if (!rows.contains(v.toLongLong()))
                rows.insert(v.toLongLong(), rs.AbsolutePosition());
    }
    return rows;
}

} // namespace ralun
