// The identifier pools and their rebuilding from the working database.
#include "func/IdentPools.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/GridKit.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <array>
#include <cstddef>

namespace mavek {

namespace {

// Channels and scan groups share one pool of idents 1 to 509. In it 0 means free, 1 a channel and
// 2 a scan group.
constexpr int16_t kLastIdent = 509;
// Network and signalling pools only record taken or free. Their arrays have 101 elements so that
// idents 1 to 100 index them directly, leaving element 0 unused.
constexpr int16_t kLastPoolIdent = 100;

void invalidIdent(const QString& where)
{
    NLSMsgBox(NLSFmt(QStringLiteral("Invalid ident. %0:s"), QStringList{where}), 16);
}

void invalidSigSysIdent(int32_t kind, const QString& ident)
{
    NLSMsgBox(NLSFmt(QStringLiteral("Invalid %0:s ident. %1:s"), QStringList{GetNetworkName(kind), ident}), 16);
}

// The element of the shared pool; an ident outside 1 to 509 is no element.
int16_t& identSlot(int ident)
{
    if (ident < 1 || ident > kLastIdent)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange);
    return g_IdentArray[static_cast<size_t>(ident)];
}

// The kind numbers here must agree with those InitSigSysIdentArray passes. Any other kind gives
// null, which callers must test for.
std::array<bool, 101>* sigSysPool(int32_t kind)
{
    switch (kind) {
    case 2: return &g_SelcallIdents;
    case 3: return &g_MDC1200Idents;
    case 4: return &g_GStarIdents;
    case 5: return &g_TwoToneIdents;
    default: return nullptr;
    }
}

// Marks an ident of a signalling kind's pool taken or free; a kind without
// a pool changes nothing.
void markSigSys(int32_t kind, int16_t ident, bool taken)
{
    std::array<bool, 101>* pool = sigSysPool(kind);
    if (!pool)
        return;
    // An ident out of range is reported to the user and leaves the pool as it was.
    if (ident < 1 || ident > kLastPoolIdent) {
        invalidSigSysIdent(kind, QString::number(ident));
        return;
    }
    (*pool)[static_cast<size_t>(ident)] = taken;
}

// Gives the lowest free ident, or 101 when the pool is full, which callers recognise as above
// kLastPoolIdent.
int16_t firstFree(const std::array<bool, 101>& pool)
{
    for (int16_t i = 1; i <= kLastPoolIdent; ++i)
        if (!pool[static_cast<size_t>(i)])
            return i;
    return kLastPoolIdent + 1;
}

// Walks a shared record set from its first record, handing every ident to
// the marker; the set is left on its first record.
template <class Mark>
void walk(const Recordset& rs, const char* field, Mark mark)
{
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    // An empty set has no first record to move to, so the walk ends here without calling the
    // marker.
    if (rs->RecordCount() == 0)
        return;
    rs->MoveFirst();
    rs->ForEachValue(QString::fromLatin1(field), [&](const QVariant& v) { mark(static_cast<int16_t>(v.toInt())); });
    rs->MoveFirst();
}

} // namespace

// --- Channels and scan groups --------------------------------------------------

int16_t NextFreeIdent()
{
    // Finding an ident does not reserve it: until TagIdent marks it, the next call gives the same
    // one. A full pool gives 510, without a message.
    return Trapped(QStringLiteral("NextFreeIdent"), int16_t{0}, [] {
        for (int16_t i = 1; i <= kLastIdent; ++i)
            if (g_IdentArray[static_cast<size_t>(i)] == 0)
                return i;
        return static_cast<int16_t>(kLastIdent + 1);
    });
}

void TagIdent(int16_t ident, int32_t mark)
{
    TrappedVoid(QStringLiteral("TagIdent"), [&] {
        // An ident below 1 only brings a message, while one above 509 is raised as an error by
        // identSlot.
        if (ident < 1) {
            invalidIdent(QStringLiteral("[TagIdent]"));
            return;
        }
        identSlot(ident) = static_cast<int16_t>(mark);
    });
}

// Runs the database writes first and touches the pool only after they return, so writes that throw
// leave the pool as it was. An ident outside 1 to 509 is skipped quietly, so a caller can pass 0
// for a side that has none.
void MoveIdent(int from, int to, int32_t mark, const std::function<void()>& writes)
{
    plat::dao::InTransaction(*g_DB, writes);
    // Freeing comes before tagging, so an ident moved onto itself ends up taken.
    if (from >= 1 && from <= kLastIdent)
        FreeIdent(static_cast<int16_t>(from));
    if (to >= 1 && to <= kLastIdent)
        TagIdent(static_cast<int16_t>(to), mark);
}

void FreeIdent(int16_t ident)
{
    TrappedVoid(QStringLiteral("FreeIdent"), [&] {
        if (ident < 1 || ident > kLastIdent) {
            invalidIdent(QStringLiteral("[FreeIdent]"));
            return;
        }
        identSlot(ident) = 0;
    });
}

// An ident out of range simply counts as not in use, whereas IsAChannelIdent raises an error for
// it.
bool IsIdentInUse(int16_t ident)
{
    return Trapped(QStringLiteral("IsIdentInUse"), false, [&] {
        return ident >= 1 && ident <= kLastIdent && g_IdentArray[static_cast<size_t>(ident)] != 0;
    });
}

bool IsAChannelIdent(int16_t ident)
{
    return Trapped(QStringLiteral("IsAChannelIdent"), false, [&] { return identSlot(ident) == 1; });
}

// Scan groups hold the mark 2 in the same array and are left out of the count.
int16_t CountChannels()
{
    int16_t n = 0;
    for (int16_t i = 1; i <= kLastIdent; ++i)
        if (g_IdentArray[static_cast<size_t>(i)] == 1)
            ++n;
    return n;
}

// A model that is not listed gets 0, which makes CheckMaxChannels refuse each new channel.
int16_t MaxChannels(int32_t radioModel)
{
    switch (radioModel) {
    case 1: return 16;
    case 4:
    case 14: return 75;
    case 2:
    case 12:
    case 13: return 100;
    case 15: return 128;
    case 16: return 350;
    case 3:
    case 5:
    case 9: return 510;
    default: return 0;
    }
}

// Meant to be asked before a channel is added, hence the strict comparison: for model 1, 15
// channels leave room for one more, and 16 bring the message.
bool CheckMaxChannels()
{
    const int16_t limit = MaxChannels(g_RadioModel);
    if (CountChannels() < limit)
        return true;
    NLSMsgBox(NLSFmt(QStringLiteral("The maximum number of Channels for a %0:s is %1:s."),
                     QStringList{app::AppGetRadioModel(g_RadioModel), QString::number(limit)}),
              64);
    return false;
}

// Only adds marks from the two tables: a slot that no row names keeps the value it had before the
// call.
void InitIdentArray()
{
    TrappedVoid(QStringLiteral("InitIdentArray"), [] {
        // Scan groups first, so that an ident both tables hold ends as a
        // channel.
        walk(g_rsScanGroup, "ScanGroupID", [](int16_t ident) { identSlot(ident) = 2; });
        walk(g_rsChannel, "ChanID", [](int16_t ident) { identSlot(ident) = 1; });
    });
}

// --- Networks --------------------------------------------------------------------

int16_t NextFreeNetworkIdent()
{
    return Trapped(QStringLiteral("NextFreeNetworkIdent "), int16_t{0}, [] {
        const int16_t ident = firstFree(g_NetworkIdents);
        // The message does not replace the result: the caller still receives 101 and must not use
        // it, as TagNetworkIdent would refuse it.
        if (ident > kLastPoolIdent)
            invalidIdent(QStringLiteral("[NextFreeNetworkIdent]"));
        return ident;
    });
}

void TagNetworkIdent(int16_t ident)
{
    TrappedVoid(QStringLiteral("TagNetworkIdent "), [&] {
        if (ident < 1 || ident > kLastPoolIdent) {
            invalidIdent(QStringLiteral("[TagNetworkIdent]"));
            return;
        }
        g_NetworkIdents[static_cast<size_t>(ident)] = true;
    });
}

void FreeNetworkIdent(int16_t ident)
{
    TrappedVoid(QStringLiteral("FreeNetworkIdent "), [&] {
        if (ident < 1 || ident > kLastPoolIdent) {
            invalidIdent(QStringLiteral("[FreeNetworkIdent]"));
            return;
        }
        g_NetworkIdents[static_cast<size_t>(ident)] = false;
    });
}

void InitNetworkIdentArray()
{
    // TagNetworkIdent itself is the marker, so a stored ident outside 1 to 100 brings its message
    // and the walk goes on.
    TrappedVoid(QStringLiteral("InitNetworkIdentArray  "), [] { walk(g_rsNetwork, "NetworkID", TagNetworkIdent); });
}

// --- Signalling systems --------------------------------------------------------

int16_t NextFreeSigSysIdent(int32_t kind)
{
    return Trapped(QStringLiteral("NextFreeSigSysIdent "), int16_t{0}, [&] {
        const std::array<bool, 101>* pool = sigSysPool(kind);
        // A kind without a pool is answered like a full one, with 101 and the message.
        const int16_t ident = pool ? firstFree(*pool) : static_cast<int16_t>(kLastPoolIdent + 1);
        if (ident > kLastPoolIdent)
            invalidSigSysIdent(kind, QString::number(ident));
        return ident;
    });
}

void TagSigSysIdent(int32_t kind, int16_t ident)
{
    TrappedVoid(QStringLiteral("TagSigSysIdent "), [&] { markSigSys(kind, ident, true); });
}

void FreeSigSysIdent(int32_t kind, int16_t ident)
{
    TrappedVoid(QStringLiteral("FreeSigSysIdent "), [&] { markSigSys(kind, ident, false); });
}

void InitSigSysIdentArray()
{
    TrappedVoid(QStringLiteral("InitSigSysIdentArray  "), [] {
        // Each table is paired with the kind whose pool sigSysPool returns; a wrong number would
        // mark idents in another system's pool.
        walk(g_rsSelcall, "SelcallID", [](int16_t i) { TagSigSysIdent(2, i); });
        walk(g_rsMDC1200, "MDC1200ID", [](int16_t i) { TagSigSysIdent(3, i); });
        walk(g_rsGStar, "GStarID", [](int16_t i) { TagSigSysIdent(4, i); });
        walk(g_rsTwoTone, "TwoToneID", [](int16_t i) { TagSigSysIdent(5, i); });
    });
}

// The three calls fill separate pools, so their order does not matter. The record sets they walk
// must be open by then, since walk raises an error for one that is not set.
void InitAllIdentArrays()
{
    InitIdentArray();
    InitNetworkIdentArray();
    InitSigSysIdentArray();
}

} // namespace mavek
