#pragma once
// Movable memory blocks behind opaque handles, in place of the platform's
// global memory: a block is allocated with flags, locked to reach its bytes,
// unlocked and freed. Handles are checked against the blocks that are alive,
// so freeing or locking a handle twice, or one that never was a block, does
// no harm: it is ignored.

#include <cstddef>
#include <cstdint>

namespace Extensions {

struct GlobalBlock;
using HGLOBAL = GlobalBlock*;

inline constexpr uint32_t GMEM_FIXED = 0x0;
inline constexpr uint32_t GMEM_MOVEABLE = 0x2;
inline constexpr uint32_t GMEM_ZEROINIT = 0x40;

// A new block of `bytes` bytes (zero-filled with GMEM_ZEROINIT), or null
// when it cannot be had.
HGLOBAL GlobalAlloc(uint32_t flags, int64_t bytes);
// The block's bytes, counting one lock more; null for a handle that is no
// live block.
void* GlobalLock(HGLOBAL handle);
// Counts one lock less; false when the block was not locked.
bool GlobalUnlock(HGLOBAL handle);
// Frees the block; returns null on success and the handle when it was no
// live block.
HGLOBAL GlobalFree(HGLOBAL handle);
// Size of the block in bytes, 0 for a handle that is no live block.
size_t GlobalSize(HGLOBAL handle);

} // namespace Extensions
