/*
 * Refreshes the shared network recordset, applies the caller's test record by record and stops at
 * the first match, leaving the recordset positioned there.
 */
#include "pages/signalling/NetworkUse.h"

#include "platform/Dao.h"
#include "nls/NLS.h"

namespace mavek {

bool NetworkUses(const std::function<bool(const Recordset& network)>& uses, const QString& message)
{
    const Recordset& networks = g_rsNetwork;
    if (!networks)
        return false;
    networks->Requery();
    // An empty table answers false before MoveFirst is tried.
    if (networks->RecordCount() == 0)
        return false;
    for (networks->MoveFirst(); !networks->Eof(); networks->MoveNext()) {
        if (uses(networks)) {
            NLSMsgBox(NLSFmt(message), 64);
            return true;
        }
    }
    return false;
}

} // namespace mavek
