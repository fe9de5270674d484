/*
 * Keeps single text values in a keyed table, over a record set that the caller has open, and
 * empties record sets. Reading and writing both start with seekKey, which can change the record
 * set's index and current row, so a caller cannot count on its earlier position afterwards.
 */
#include "common/StaticData.h"

#include "common/Application.h"
#include "platform/Dao.h"
#include "platform/Error.h"

namespace app {

namespace {

const QString kStaticDataIndex = QStringLiteral("StaticDataIndex");
const QString kKeyField = QStringLiteral("FieldID");
const QString kValueField = QStringLiteral("TheData");

// Makes the key's row current; false when there is none.
bool seekKey(plat::dao::Recordset& rs, const QString& key)
{
    // Seek searches the index in force, so another one is replaced first.
    if (rs.Index().compare(kStaticDataIndex, Qt::CaseInsensitive) != 0)
        rs.SetIndex(kStaticDataIndex);
    return rs.Seek(QStringLiteral("="), {key});
}

} // namespace

QString DatabasePassword() { return AppGetProgramSetting(QStringLiteral("DatabasePassword")); }

QString MenuAccessCode() { return AppGetProgramSetting(QStringLiteral("MenuAccessCode")); }

QString ReadStaticData(plat::dao::Recordset& staticData, const QString& key)
{
    // A stored "X" reads the same as a missing key.
    if (!seekKey(staticData, key))
        return QStringLiteral("X");
    const QVariant data = staticData.Field(kValueField);
    if (data.isNull())
        plat::Raise(plat::ErrNo::InvalidUseOfNull);
    return data.toString();
}

void WriteStaticData(plat::dao::Recordset& staticData, const QString& key, const QString& value)
{
    if (seekKey(staticData, key)) {
        staticData.Edit();
    } else {
        staticData.AddNew();
        // Only a new row needs its key; an edited one was found by it.
        staticData.SetField(kKeyField, key);
    }
    staticData.SetField(kValueField, value);
    staticData.Update();
}

void DeleteAllRows(plat::dao::Recordset& rs)
{
    if (rs.RecordCount() == 0)
        return;
    rs.MoveFirst();
    while (!rs.Eof()) {
        rs.Delete();
        // Delete does not step on by itself; the move leaves the deleted row.
        rs.MoveNext();
    }
}

} // namespace app
