// Room for the exceptions thrown. The C++ library's own allocator keeps an emergency pool behind a
// mutex, which brings gthreads and MinGW's thread-key destructors along (some 4.5 KB); one block
// held back is enough for the "Not enough memory." error to reach its handler when malloc fails,
// taken by one thread at a time.
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <exception>

namespace {
// The headers libsupc++ (GCC 12, x86-64) puts in front of a thrown object
// (__cxa_refcounted_exception) and a rethrown exception_ptr's record (__cxa_dependent_exception).
constexpr size_t kExceptionHeader = 160;
constexpr size_t kDependentException = 144;

alignas(16) char reserve[1024];
LONG reserveInUse;

void* ZeroedBlock(size_t size, size_t zeroed)
{
    void* block = malloc(size);
    if (!block && size <= sizeof reserve && !InterlockedExchange(&reserveInUse, 1))
        block = reserve;
    if (!block)
        std::terminate();
    memset(block, 0, zeroed);
    return block;
}

void FreeBlock(void* block)
{
    if (block == reserve)
        InterlockedExchange(&reserveInUse, 0);
    else
        free(block);
}
}  // namespace

extern "C" {
void* __cxa_allocate_exception(size_t size) noexcept
{
    return static_cast<char*>(ZeroedBlock(kExceptionHeader + size, kExceptionHeader)) + kExceptionHeader;
}

void __cxa_free_exception(void* object) noexcept
{
    FreeBlock(static_cast<char*>(object) - kExceptionHeader);
}

void* __cxa_allocate_dependent_exception() noexcept
{
    return ZeroedBlock(kDependentException, kDependentException);
}

void __cxa_free_dependent_exception(void* record) noexcept
{
    FreeBlock(record);
}
}
