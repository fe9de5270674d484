// Scan-group membership of a channel.
#include "validation/ScanGroupMembership.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"

#include <QStringList>
#include <QVariantList>

namespace mavek {

bool IsChannelInScanGroup(const QString& chanId)
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    // One term per member field, the ident bound to each; the field names
    // are fixed.
    QStringList terms;
    QVariantList idents;
    for (int n = 1; n <= 16; ++n) {
        terms << QStringLiteral("ScanGroupMem%1 = ? COLLATE NOCASE").arg(n);
        idents << chanId;
    }
    const auto found = g_DB->OpenRecordset(
        QStringLiteral("SELECT ScanGroupID FROM ScanGroupTable WHERE %1 LIMIT 1;").arg(terms.join(QStringLiteral(" OR "))),
        plat::dao::Snapshot, idents);
    const bool member = found->RecordCount() > 0;
    found->Close();
    return member;
}

bool IsBackgroundScanMember(const QString& chanId)
{
    for (int n = 1; n <= 15; ++n)
        if (GetStaticData(QStringLiteral("txtMember%1").arg(n)).compare(chanId, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace mavek
