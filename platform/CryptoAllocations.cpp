// In a build under AddressSanitizer, the cipher library that encrypts the
// working database takes its memory from the C library's own allocator
// rather than from the sanitizer's.
//
// The database engine computes a message authentication code for every page
// it reads or writes, and the cipher library allocates and frees a digest
// context for each: under the sanitizer every one of those allocations
// records its call stack and passes through the quarantine, which took
// about half the processor time of a suite case that loads and stores
// calibration data. The cipher library is not instrumented, so nothing the
// sanitizer could report is lost: the allocations of the programs' own code,
// Qt's and the database engine's still go through the sanitizer. The cipher
// library frees only what it allocated itself.
//
// The allocator can be changed only before the library's first allocation:
// this runs as the platform library is loaded, and where it is too late the
// sanitizer's allocator simply stays.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KV_ASAN 1
#endif

#ifdef KV_ASAN

#include <openssl/crypto.h>

#include <cstddef>

// The C library's allocator, which the sanitizer does not replace.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_realloc(void* ptr, std::size_t size);
extern "C" void __libc_free(void* ptr);

namespace {

void* cryptoMalloc(std::size_t size, const char*, int) { return __libc_malloc(size); }

void* cryptoRealloc(void* ptr, std::size_t size, const char*, int) { return __libc_realloc(ptr, size); }

void cryptoFree(void* ptr, const char*, int) { __libc_free(ptr); }

[[maybe_unused]] const bool kCryptoAllocator = CRYPTO_set_mem_functions(cryptoMalloc, cryptoRealloc, cryptoFree) != 0;

} // namespace

#endif
