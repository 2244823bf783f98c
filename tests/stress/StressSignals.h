#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <limits>

namespace velmora::test
{

/** What a host may feed a plug-in: ordinary audio and the worst it meets. */
enum class StressInput
{
    noise,              // seeded, at half scale
    silence,
    square,             // full scale, 441 Hz at 44.1 kHz
    denormals,
    nan,
    positiveInfinity,
    negativeInfinity,
    oneNanSample        // noise with a single NaN in it
};

inline const char* nameOf (StressInput input)
{
    switch (input)
    {
        case StressInput::noise:            return "noise";
        case StressInput::silence:          return "silence";
        case StressInput::square:           return "full-scale square";
        case StressInput::denormals:        return "denormals";
        case StressInput::nan:              return "NaN";
        case StressInput::positiveInfinity: return "+Inf";
        case StressInput::negativeInfinity: return "-Inf";
        case StressInput::oneNanSample:     return "one NaN sample";
    }

    return "?";
}

/** True for the inputs that are finite numbers throughout. */
inline bool isFinite (StressInput input)
{
    return input == StressInput::noise || input == StressInput::silence
        || input == StressInput::square || input == StressInput::denormals;
}

/** Fills the first numSamples of every channel with the input; position
    counts samples across blocks, so that a square keeps its phase.
*/
template <typename Sample>
void fillBlock (juce::AudioBuffer<Sample>& buffer, int numSamples, StressInput input, juce::Random& random, juce::int64 position)
{
    using Limits = std::numeric_limits<Sample>;
    const auto nanAt = numSamples > 0 ? random.nextInt (numSamples) : 0;
    const auto nanChannel = buffer.getNumChannels() > 0 ? random.nextInt (buffer.getNumChannels()) : 0;

    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        auto* samples = buffer.getWritePointer (ch);

        for (int i = 0; i < numSamples; ++i)
        {
            switch (input)
            {
                case StressInput::noise:
                case StressInput::oneNanSample:     samples[i] = (Sample) (random.nextFloat() - 0.5f); break;
                case StressInput::silence:          samples[i] = 0; break;
                case StressInput::square:           samples[i] = ((position + i) / 50) % 2 == 0 ? (Sample) 1 : (Sample) -1; break;
                case StressInput::denormals:        samples[i] = (Sample) ((i % 2 == 0 ? 1 : -1) * (i % 7 + 1)) * Limits::denorm_min(); break;
                case StressInput::nan:              samples[i] = Limits::quiet_NaN(); break;
                case StressInput::positiveInfinity: samples[i] = Limits::infinity(); break;
                case StressInput::negativeInfinity: samples[i] = -Limits::infinity(); break;
            }
        }

        if (input == StressInput::oneNanSample && ch == nanChannel && numSamples > 0)
            samples[nanAt] = Limits::quiet_NaN();
    }
}

/** True when the first numSamples of every channel are finite. */
template <typename Sample>
bool isFiniteBlock (const juce::AudioBuffer<Sample>& buffer, int numSamples)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < numSamples; ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                return false;

    return true;
}

} // namespace velmora::test
