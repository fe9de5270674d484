#pragma once
// One owned block of movable memory (GlobalMemory.h) and its locked address.
// The object frees its block when it takes another, on FreeMemory and when
// it ends; ReleaseDontFreeMemory gives the block up to whoever received its
// handle. A block is locked at most once at a time by this object.

#include "extensions/GlobalMemory.h"

#include <cstdint>

namespace Extensions {

class cMemory {
public:
    cMemory() = default;
    ~cMemory();
    cMemory(const cMemory&) = delete;
    cMemory& operator=(const cMemory&) = delete;

    // The owned handle, null when there is none.
    HGLOBAL Handle() const { return m_handle; }
    // Frees the owned block and adopts `handle`, unlocked. Adopting the
    // handle already owned changes nothing.
    void setHandle(HGLOBAL handle);
    // The locked address, locking the block first when it is not locked;
    // null when there is no block.
    void* Pointer();
    // Size of the owned block, 0 when none.
    int32_t Size() const;

    // Frees the owned block and allocates a new one (not locked).
    bool AllocateMemory(int32_t lSize, uint32_t dwFlags);
    // False, changing nothing, when there is no block or it is locked.
    bool LockMemory();
    void UnlockMemory();
    void FreeMemory();
    // Gives the block up without freeing it.
    void ReleaseDontFreeMemory();

private:
    HGLOBAL m_handle = nullptr;
    void* m_pointer = nullptr;
};

} // namespace Extensions
