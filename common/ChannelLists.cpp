/*
 * Builds the code and caption lists for channel grid columns, and reads or renames the tone texts
 * of a table that the caller names. The captions are translated at the moment of the call, so a
 * list built earlier keeps the language it was built in.
 */
#include "common/ChannelLists.h"

#include "common/NLS.h"
#include "platform/Dao.h"

namespace app {

CodeList DeviationCodes(bool universalBand)
{
    CodeList list;
    if (universalBand)
        list.emplace_back(QStringLiteral("3"), NLSFmt(QStringLiteral("Narrow")));
    list.emplace_back(QStringLiteral("2"), NLSFmt(QStringLiteral("Medium")));
    list.emplace_back(QStringLiteral("0"), NLSFmt(QStringLiteral("Wide")));
    return list;
}

CodeList PowerLevelCodes()
{
    return {{QStringLiteral("3"), NLSFmt(QStringLiteral("High"))},
            {QStringLiteral("2"), NLSFmt(QStringLiteral("Medium"))},
            {QStringLiteral("1"), NLSFmt(QStringLiteral("Low"))},
            {QStringLiteral("0"), NLSFmt(QStringLiteral("Off"))}};
}

CodeList SquelchCodes()
{
    return {{QStringLiteral("1"), NLSFmt(QStringLiteral("City"))}, {QStringLiteral("0"), NLSFmt(QStringLiteral("Country"))}};
}

QStringList ToneTexts(plat::dao::Database& db, const QString& table)
{
    QStringList tones;
    // Row order puts the row that NameNoToneRow renames, the one with the smallest rowid, at the
    // head of the list.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT DCS_CTCSSTone FROM [%1] ORDER BY rowid").arg(table),
                               plat::dao::Snapshot);
    for (; !rs->Eof(); rs->MoveNext())
        tones << rs->Field(0).toString();
    return tones;
}

void NameNoToneRow(plat::dao::Database& db, const QString& table)
{
    // On an empty table MIN(rowid) is NULL, so no row matches and nothing changes.
    db.Execute(QStringLiteral("UPDATE [%1] SET DCS_CTCSSTone = ? WHERE rowid = (SELECT MIN(rowid) FROM [%1])").arg(table),
               {NLSFmt(QStringLiteral("NONE"))});
}

} // namespace app
