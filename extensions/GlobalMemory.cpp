/*
 * Hands out heap blocks whose handles are their own addresses, and keeps a set of those still
 * alive. Allocation builds a block completely and then enters it in the set; the other calls look
 * the handle up there before reading it, all under one mutex.
 */
#include "extensions/GlobalMemory.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_set>

namespace Extensions {

struct GlobalBlock {
    std::unique_ptr<std::byte[]> bytes;
    size_t size = 0;
    int locks = 0;
};

namespace {
std::mutex g_lock;
std::unordered_set<GlobalBlock*>& LiveBlocks()
{
    static std::unordered_set<GlobalBlock*> blocks;
    return blocks;
}
// Compares only the pointer value and never reads through it, so a stale handle can be looked up.
// Callers hold g_lock, which guards the set.
bool IsLive(HGLOBAL handle)
{
    return handle && LiveBlocks().count(handle) != 0;
}
} // namespace

HGLOBAL GlobalAlloc(uint32_t flags, int64_t bytes)
{
    if (bytes < 0 || static_cast<uint64_t>(bytes) > 0x7FFFFFFFu)
        return nullptr;
    auto block = std::unique_ptr<GlobalBlock>(new (std::nothrow) GlobalBlock);
    if (!block)
        return nullptr;
    // A block of 0 bytes still gets a handle and an address.
    const size_t size = static_cast<size_t>(bytes);
    block->bytes.reset(new (std::nothrow) std::byte[size ? size : 1]);
    if (!block->bytes)
        return nullptr;
    if (flags & GMEM_ZEROINIT)
        std::memset(block->bytes.get(), 0, size ? size : 1);
    block->size = size;
    std::lock_guard<std::mutex> guard(g_lock);
    try {
        // The unique_ptr still owns the block, so a throwing insert frees it on return; release()
        // hands it over only afterwards.
        LiveBlocks().insert(block.get());
    } catch (const std::bad_alloc&) {
        // Not reported: out of memory answers no block, as the allocation above does.
        return nullptr;
    }
    return block.release();
}

void* GlobalLock(HGLOBAL handle)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!IsLive(handle))
        return nullptr;
    ++handle->locks;
    return handle->bytes.get();
}

bool GlobalUnlock(HGLOBAL handle)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!IsLive(handle) || handle->locks == 0)
        return false;
    --handle->locks;
    // Two locks make the first unlock return true and the second false.
    return handle->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!IsLive(handle))
        return handle;
    LiveBlocks().erase(handle);
    delete handle;
    return nullptr;
}

size_t GlobalSize(HGLOBAL handle)
{
    std::lock_guard<std::mutex> guard(g_lock);
    return IsLive(handle) ? handle->size : 0;
}

} // namespace Extensions
