#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <type_traits>

namespace velmora
{

/** Hands the latest copy of a small record from one writer thread (the audio
    thread) to one reader thread (an editor's timer) without locks and without
    either side waiting: a triple buffer. The writer fills a slot of its own
    and swaps it with the shared middle slot; the reader swaps the middle slot
    for its own when something new is there. Each side only ever touches its
    own slot, so a record is never read while it is being written.
*/
template <typename Record>
class PublishedRecord
{
public:
    static_assert (std::is_trivially_copyable_v<Record>, "records are copied between threads");

    explicit PublishedRecord (const Record& initial = {}) noexcept
    {
        slots.fill (initial);
    }

    /** Writer side: makes a copy of the record the latest one. */
    void publish (const Record& record) noexcept
    {
        slots[(size_t) writerSlot] = record;
        const auto previousMiddle = middle.exchange (writerSlot | freshFlag, std::memory_order_acq_rel);
        writerSlot = previousMiddle & slotMask;
    }

    /** Reader side: the latest record published, or the last one read when
        nothing new has come since.
    */
    const Record& read() noexcept
    {
        if ((middle.load (std::memory_order_relaxed) & freshFlag) != 0)
        {
            const auto previousMiddle = middle.exchange (readerSlot, std::memory_order_acq_rel);
            readerSlot = previousMiddle & slotMask;
        }

        return slots[(size_t) readerSlot];
    }

private:
    static constexpr std::uint32_t slotMask = 3, freshFlag = 4;

    std::array<Record, 3> slots;
    std::atomic<std::uint32_t> middle { 1 };
    std::uint32_t writerSlot = 0, readerSlot = 2;
};

} // namespace velmora
