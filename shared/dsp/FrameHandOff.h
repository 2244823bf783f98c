#pragma once

#include <atomic>

namespace velmora
{

/** Hands whole frames from the audio thread to an editor through one ready
    flag. While the flag is clear the frame belongs to the audio thread, which
    may fill it and then raise the flag (release); while it is set the frame
    belongs to the reader, which sees it complete (acquire) and clears the
    flag when done. A frame offered while the previous one still waits is
    dropped: the audio thread never waits and never writes a frame in use.
*/
template <typename Frame>
class FrameHandOff
{
public:
    /** Audio thread: fill(frame) and announce it, unless the last frame still
        waits. Returns true when the frame was handed over.
    */
    template <typename Fill>
    bool offer (Fill&& fill) noexcept
    {
        if (ready.load (std::memory_order_acquire))
            return false;

        fill (frame);
        ready.store (true, std::memory_order_release);
        return true;
    }

    /** Reader: use(frame) if one waits, then give it back. Returns true when
        a frame was used.
    */
    template <typename Use>
    bool take (Use&& use)
    {
        if (! ready.load (std::memory_order_acquire))
            return false;

        use (frame);
        ready.store (false, std::memory_order_release);
        return true;
    }

    /** Audio thread: changes the frame only while no reader owns it. */
    template <typename Change>
    bool changeIfOwned (Change&& change) noexcept
    {
        if (ready.load (std::memory_order_acquire))
            return false;

        change (frame);
        return true;
    }

    bool isWaiting() const noexcept    { return ready.load (std::memory_order_acquire); }

private:
    Frame frame {};
    std::atomic<bool> ready { false };
};

} // namespace velmora
