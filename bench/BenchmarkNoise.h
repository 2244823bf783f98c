#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <random>

namespace velmora::bench
{

inline constexpr double sampleRate = 48000.0;

/** A stereo block of seeded noise, so every run processes the same audio. */
template <typename Sample>
juce::AudioBuffer<Sample> makeNoise (int numSamples)
{
    std::mt19937 generator (1234);
    std::uniform_real_distribution<double> distribution (-0.5, 0.5);

    juce::AudioBuffer<Sample> buffer (2, numSamples);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, (Sample) distribution (generator));

    return buffer;
}

} // namespace velmora::bench
