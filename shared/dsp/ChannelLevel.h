#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

namespace velmora
{

/** A channel's sum of squares over a block, gathered sample by sample in
    the pass that already reads the samples, as JUCE's getRMSLevel sums it:
    each square in the sample type, summed in double, in order.
*/
template <typename Sample>
struct SquareSum
{
    double sum = 0.0;

    void add (Sample sample) noexcept    { sum += sample * sample; }

    /** The RMS level of numSamples samples: 0 for none. */
    double rms (int numSamples) const noexcept
    {
        return numSamples > 0 ? (double) static_cast<Sample> (std::sqrt (sum / numSamples)) : 0.0;
    }
};

/** JUCE's getMagnitude of a channel's samples: its vector operations find a
    peak in fewer instructions than a comparison in a pass that reads the
    samples anyway.
*/
template <typename Sample>
Sample magnitudeOf (const Sample* samples, int numSamples) noexcept
{
    const auto range = juce::FloatVectorOperations::findMinAndMax (samples, numSamples);
    return juce::jmax (range.getStart(), -range.getStart(), range.getEnd(), -range.getEnd());
}

} // namespace velmora
