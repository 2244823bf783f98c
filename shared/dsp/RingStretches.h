#pragma once

#include <algorithm>

namespace velmora
{

/** A position in a delay line of a given length ("ring") that moves on by
    one sample per sample and wraps to 0 at the end. A position at or beyond
    the end (a ring just made shorter) is used once more, then wraps.
*/
struct RingPosition
{
    int& position;
    const int length;

    /** The samples from the position up to the ring's end (1 at or beyond it). */
    int samplesToEnd() const noexcept       { return position < length ? length - position : 1; }

    void advance (int count) noexcept
    {
        position += count;

        if (position >= length)
            position = 0;
    }
};

/** Runs a block of numSamples through rings in stretches: each stretch ends
    where the first of the positions reaches its ring's end, so that no sample
    in it tests for a wrap. processStretch (offset, count) handles samples
    offset .. offset + count - 1 of the block with the positions as they stand
    at the stretch's start; afterwards every position moves on by count.

    @code
    processInRingStretches (numSamples, [&] (int offset, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            line[write + i] = samples[offset + i];
            samples[offset + i] = line[read + i];
        }
    }, RingPosition { read, length }, RingPosition { write, length });
    @endcode
*/
template <typename ProcessStretch, typename... Positions>
void processInRingStretches (int numSamples, ProcessStretch&& processStretch, Positions... positions)
{
    for (int offset = 0; offset < numSamples;)
    {
        const auto count = std::min ({ numSamples - offset, positions.samplesToEnd()... });
        processStretch (offset, count);
        offset += count;
        (positions.advance (count), ...);
    }
}

} // namespace velmora
