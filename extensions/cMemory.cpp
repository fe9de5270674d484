/*
 * Keeps one global memory block and its lock in step: dropping the handle unlocks it first, so a
 * non-null m_pointer belongs to the current m_handle.
 */
#include "extensions/cMemory.h"

namespace Extensions {

cMemory::~cMemory()
{
    FreeMemory();
}

void cMemory::setHandle(HGLOBAL handle)
{
    // Without this test FreeMemory would free the very block being adopted.
    if (handle == m_handle)
        return;
    FreeMemory();
    m_handle = handle;
    m_pointer = nullptr;
}

void* cMemory::Pointer()
{
    if (!m_handle)
        return nullptr;
    if (!m_pointer)
        LockMemory();
    return m_pointer;
}

int32_t cMemory::Size() const
{
    return m_handle ? static_cast<int32_t>(GlobalSize(m_handle)) : 0;
}

bool cMemory::AllocateMemory(int32_t lSize, uint32_t dwFlags)
{
    FreeMemory();
    m_handle = GlobalAlloc(dwFlags, lSize);
    return m_handle != nullptr;
}

bool cMemory::LockMemory()
{
    // A second GlobalLock would raise the lock count beyond what UnlockMemory's single
    // GlobalUnlock undoes.
    if (!m_handle || m_pointer)
        return false;
    m_pointer = GlobalLock(m_handle);
    return m_pointer != nullptr;
}

void cMemory::UnlockMemory()
{
    if (m_handle && m_pointer) {
        GlobalUnlock(m_handle);
        m_pointer = nullptr;
    }
}

void cMemory::FreeMemory()
{
    if (m_handle) {
        UnlockMemory();
        GlobalFree(m_handle);
    }
    m_handle = nullptr;
}

void cMemory::ReleaseDontFreeMemory()
{
    // Must precede clearing the handle: UnlockMemory does nothing without one.
    UnlockMemory();
    m_handle = nullptr;
}

} // namespace Extensions
