#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace velmora
{

/** Ramps every channel of the block linearly from `previous` to `target`
    (JUCE's applyGainRamp: a constant gain when the two are equal, nothing at
    all when that gain is 1) and keeps `target` as the start of the next ramp.
*/
template <typename Sample, typename Gain>
void rampGainAcrossBlock (juce::AudioBuffer<Sample>& buffer, Gain& previous, double target) noexcept
{
    buffer.applyGainRamp (0, buffer.getNumSamples(), (Sample) (double) previous, (Sample) target);
    previous = target;
}

} // namespace velmora
