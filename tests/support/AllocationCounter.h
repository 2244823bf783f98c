#pragma once

#include <atomic>
#include <cstddef>

namespace velmora::test
{

/** Counts the heap allocations made on any thread while an instance exists
    (through the global operator new, which this test library replaces).
*/
class AllocationCounter
{
public:
    AllocationCounter() noexcept;
    ~AllocationCounter();

    std::size_t count() const noexcept;

private:
    std::size_t startCount;
};

} // namespace velmora::test
