#pragma once

#include <atomic>

namespace velmora
{

/** A single value shared between the audio thread, the timer thread and the
    message thread. Readers accept the value of the current or the previous
    block, so relaxed ordering is all that is needed; the wrapper keeps the
    call sites as plain as the values they stand for.
*/
template <typename Type>
class RelaxedAtomic
{
public:
    constexpr RelaxedAtomic() noexcept = default;
    constexpr RelaxedAtomic (Type initial) noexcept : value (initial) {}

    RelaxedAtomic (const RelaxedAtomic&) = delete;
    RelaxedAtomic& operator= (const RelaxedAtomic&) = delete;

    Type get() const noexcept                       { return value.load (std::memory_order_relaxed); }
    void set (Type newValue) noexcept               { value.store (newValue, std::memory_order_relaxed); }

    operator Type() const noexcept                  { return get(); }
    RelaxedAtomic& operator= (Type newValue) noexcept { set (newValue); return *this; }

private:
    std::atomic<Type> value {};

    static_assert (std::atomic<Type>::is_always_lock_free, "shared frame members must be lock-free");
};

} // namespace velmora
