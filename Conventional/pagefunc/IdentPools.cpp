// Rebuilding the identifier pools from the working database.
#include "pagefunc/IdentPools.h"

#include "Globals.h"
#include "platform/Dao.h"

#include <cstddef>

namespace mavek {

namespace {

// Walks a shared record set from its first record and hands every ident to
// the marker; the set is left on its first record.
template <class Mark>
void walk(const Recordset& rs, const char* field, Mark mark)
{
    if (!rs || rs->RecordCount() == 0)
        return;
    rs->MoveFirst();
    while (!rs->Eof()) {
        bool ok = false;
        const int ident = rs->Field(QString::fromLatin1(field)).toString().trimmed().toInt(&ok);
        if (ok)
            mark(ident);
        rs->MoveNext();
    }
    rs->MoveFirst();
}

template <size_t N>
auto poolMarker(std::array<bool, N>& pool)
{
    return [&pool](int ident) {
        if (ident >= 1 && ident <= 100)
            pool[static_cast<size_t>(ident)] = true;
    };
}

auto identMarker(int16_t mark)
{
    return [mark](int ident) {
        if (ident >= 1 && ident <= 509)
            g_IdentArray[static_cast<size_t>(ident)] = mark;
    };
}

} // namespace

void InitAllIdentArrays()
{
    // Scan groups first, so that an ident both tables hold ends as a channel.
    walk(g_rsScanGroup, "ScanGroupID", identMarker(2));
    walk(g_rsChannel, "ChanID", identMarker(1));
    walk(g_rsNetwork, "NetworkID", poolMarker(g_NetworkIdents));
    walk(g_rsSelcall, "SelcallID", poolMarker(g_SelcallIdents));
    walk(g_rsMDC1200, "MDC1200ID", poolMarker(g_MDC1200Idents));
    walk(g_rsGStar, "GStarID", poolMarker(g_GStarIdents));
    walk(g_rsTwoTone, "TwoToneID", poolMarker(g_TwoToneIdents));
}

} // namespace mavek
