/*
 * Replaces the global operator new and delete so that allocations can be counted on demand. The
 * new operators go through two helpers, which add to a shared total while at least one counter is
 * alive; a counter remembers the total at its birth and reports the growth since. The total is
 * never reset, so counters may overlap.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
    // Both are initialised at compile time, so an operator new called by another file's static
    // initialiser finds them ready.
    std::atomic<int> activeCounters { 0 };
    std::atomic<std::size_t> allocations { 0 };

    void* allocate (std::size_t size)
    {
        if (activeCounters.load (std::memory_order_relaxed) > 0)
            allocations.fetch_add (1, std::memory_order_relaxed);

        // malloc may return null for 0 bytes, which would look like a failure; asking for 1 avoids
        // that.
        if (auto* p = std::malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::size_t alignment)
    {
        if (activeCounters.load (std::memory_order_relaxed) > 0)
            allocations.fetch_add (1, std::memory_order_relaxed);

        // aligned_alloc wants a multiple of the alignment: 40 bytes at 32 become 71 / 32 * 32 =
        // 64, and 0 bytes are raised to one full alignment below.
        const auto rounded = (size + alignment - 1) / alignment * alignment;

        if (auto* p = std::aligned_alloc (alignment, rounded == 0 ? alignment : rounded))
            return p;

        throw std::bad_alloc();
    }
}

void* operator new (std::size_t size)                                   { return allocate (size); }
void* operator new[] (std::size_t size)                                 { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept   { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new (std::size_t size, std::align_val_t a)               { return allocateAligned (size, (std::size_t) a); }
void* operator new[] (std::size_t size, std::align_val_t a)             { return allocateAligned (size, (std::size_t) a); }
// free() takes memory from malloc and aligned_alloc alike, so every form of delete here can end in
// it.
void operator delete (void* p) noexcept                                 { std::free (p); }
void operator delete[] (void* p) noexcept                               { std::free (p); }
void operator delete (void* p, std::size_t) noexcept                    { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept                  { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept               { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept             { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept  { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }

namespace velmora::test
{

AllocationCounter::AllocationCounter() noexcept
    : startCount (allocations.load())
{
    activeCounters.fetch_add (1);
}

AllocationCounter::~AllocationCounter()
{
    activeCounters.fetch_sub (1);
}

std::size_t AllocationCounter::count() const noexcept
{
    return allocations.load() - startCount;
}

} // namespace velmora::test
