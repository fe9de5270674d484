#include "transforms/TransformKit.h"

#include "shell/NLS.h"

namespace ralun {

namespace {

const app::codec::CodecHooksRegistration kHooks{app::codec::CodecHooks{
    [](const QString& english, const QStringList& arguments) { return NLSFmt(english, arguments); },
    [](const QString& text, int style) { NLSMsgBox(text, style); },
    [](const QString& label, const QString& found, const QString& set) { ValidateError(label, found, set); },
}};

app::codec::Store singleRow(const Recordset& rs)
{
    return {[&rs](const QString& key) { return RecordsetOf(rs).Field(key).toString(); },
            [&rs](const QString& key, const QString& value) {
                plat::dao::Recordset& r = RecordsetOf(rs);
                r.Edit();
                r.SetField(key, value);
                r.Update();
            }};
}

} // namespace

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
