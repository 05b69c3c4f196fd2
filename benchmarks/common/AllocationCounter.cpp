#include "benchmarks/common/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

// glibc's own entry points, under the public names this file takes over.
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *block, std::size_t size);
void *__libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void *block);
}

namespace {

std::atomic<std::uint64_t> allocations {0};

void counted()
{
    allocations.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

namespace BenchSupport {

std::uint64_t allocationCount()
{
    return allocations.load(std::memory_order_relaxed);
}

} // namespace BenchSupport

extern "C" {

void *malloc(std::size_t size)
{
    counted();
    return __libc_malloc(size);
}

void *calloc(std::size_t count, std::size_t size)
{
    counted();
    return __libc_calloc(count, size);
}

void *realloc(void *block, std::size_t size)
{
    counted();
    return __libc_realloc(block, size);
}

void *memalign(std::size_t alignment, std::size_t size)
{
    counted();
    return __libc_memalign(alignment, size);
}

void *aligned_alloc(std::size_t alignment, std::size_t size)
{
    counted();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void **result, std::size_t alignment, std::size_t size)
{
    counted();
    void *block = __libc_memalign(alignment, size);
    if (!block)
        return ENOMEM;
    *result = block;
    return 0;
}

void free(void *block)
{
    __libc_free(block);
}

} // extern "C"
