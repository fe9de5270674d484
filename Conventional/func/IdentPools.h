#pragma once
// The identifier pools: which idents of the channels and scan groups (one
// shared number space 1 to 509), of the networks and of each signalling kind
// (1 to 100 each) are taken. Pages ask them for the next free ident (first
// fit from 1), tag an ident when its record is written and free it when the
// record goes; after every load the pools are rebuilt from the working
// database. The pools themselves are the program-wide arrays of Globals.h.

#include <cstdint>
#include <functional>

namespace mavek {

// Channel and scan-group pool (marks: 0 free, 1 channel, 2 scan group).
int16_t NextFreeIdent();                 // 510 when all 509 are taken
void TagIdent(int16_t ident, int32_t mark);
void FreeIdent(int16_t ident);
bool IsIdentInUse(int16_t ident);
bool IsAChannelIdent(int16_t ident);
// A channel's or scan group's ident changed: the writes that carry it (the
// row's own ident and the references to it) in one transaction, then the
// pool's marks (an ident outside 1 to 509 has none). A write that fails
// changes nothing, the pool included.
void MoveIdent(int from, int to, int32_t mark, const std::function<void()>& writes);
int16_t CountChannels();
// True when the current model may have one more channel; otherwise shows
// the model's channel limit and gives False.
bool CheckMaxChannels();
// The channel limit of a model (its string-table id).
int16_t MaxChannels(int32_t radioModel);
void InitIdentArray();

// Network pool.
int16_t NextFreeNetworkIdent();          // 101 when none is free
void TagNetworkIdent(int16_t ident);
void FreeNetworkIdent(int16_t ident);
void InitNetworkIdentArray();

// Signalling-system pools by signalling-type code (2 Selcall, 3 MDC1200,
// 4 GStar, 5 TwoTone; other codes have no pool).
int16_t NextFreeSigSysIdent(int32_t kind); // 101 when none is free
void TagSigSysIdent(int32_t kind, int16_t ident);
void FreeSigSysIdent(int32_t kind, int16_t ident);
void InitSigSysIdentArray();

// Marks the idents of every table (the pools were emptied by
// DeleteTempTables before the load).
void InitAllIdentArrays();

} // namespace mavek
