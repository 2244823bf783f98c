#pragma once

#include "EchorAudioProcessor.h"
#include "ReferenceDelayModel.h"
#include "support/HostDriver.h"

#include <gtest/gtest.h>

#include <random>

namespace velmora::test
{

template <typename Sample>
using Signal = std::vector<std::vector<Sample>>;

/** An Echor processor driven as a host drives it, in the precision of the
    sample type: prepared with a layout, fed a signal in blocks, its
    parameters set by ID.
*/
template <typename Sample>
class EchorFixture : public ::testing::Test
{
protected:
    static constexpr bool isDouble = std::is_same_v<Sample, double>;

    /** Mono or stereo in, stereo out, prepared in this precision. */
    bool prepare (double sampleRate = 44100.0, int inputChannels = 2, int blockSize = 512)
    {
        return HostDriver::prepare (processor, inputChannels, isDouble, sampleRate, blockSize, 2);
    }

    void set (const char* id, float value)      { HostDriver::setParameter (processor, id, value); }
    float get (const char* id) const            { return HostDriver::getParameter (processor, id); }

    /** Sets a side's four delay parameters at once (side 0 left, 1 right). */
    void setSide (int side, float wetDry, float lowPassKHz, float feedback, float delayMs)
    {
        using P = EchorAudioProcessor;
        set (side == 0 ? P::wetDryLeftId : P::wetDryRightId, wetDry);
        set (side == 0 ? P::lowPassLeftId : P::lowPassRightId, lowPassKHz);
        set (side == 0 ? P::feedbackLeftId : P::feedbackRightId, feedback);
        set (side == 0 ? P::delayTimeLeftId : P::delayTimeRightId, delayMs);
    }

    /** The side's settings as the processor holds them now, for the model. */
    typename ReferenceDelayModel<Sample>::Settings settingsOf (int side) const
    {
        using P = EchorAudioProcessor;
        return { get (side == 0 ? P::wetDryLeftId : P::wetDryRightId),
                 get (side == 0 ? P::lowPassLeftId : P::lowPassRightId),
                 get (side == 0 ? P::feedbackLeftId : P::feedbackRightId),
                 get (side == 0 ? P::delayTimeLeftId : P::delayTimeRightId) };
    }

    /** One block through the processor: a copy of the signal from a sample on. */
    juce::AudioBuffer<Sample> block (const Signal<Sample>& input, int start, int numSamples)
    {
        juce::AudioBuffer<Sample> buffer (2, numSamples);
        buffer.clear();

        for (int ch = 0; ch < (int) input.size() && ch < 2; ++ch)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (ch, i, input[(size_t) ch][(size_t) (start + i)]);

        HostDriver::process (processor, buffer);
        return buffer;
    }

    /** The whole signal through the processor in blocks; the output of both channels. */
    Signal<Sample> run (const Signal<Sample>& input, int blockSize = 512)
    {
        const auto length = (int) input[0].size();
        Signal<Sample> output (2, std::vector<Sample> ((size_t) length));

        for (int start = 0; start < length; start += blockSize)
        {
            const auto n = juce::jmin (blockSize, length - start);
            const auto buffer = block (input, start, n);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < n; ++i)
                    output[(size_t) ch][(size_t) (start + i)] = buffer.getSample (ch, i);
        }

        return output;
    }

    static Signal<Sample> silence (int length, int channels = 2)
    {
        return Signal<Sample> ((size_t) channels, std::vector<Sample> ((size_t) length, Sample (0)));
    }

    static Signal<Sample> impulse (int length, Sample height = Sample (1))
    {
        auto signal = silence (length);

        for (auto& channel : signal)
            channel[0] = height;

        return signal;
    }

    /** Seeded noise, different on each channel. */
    static Signal<Sample> noise (int length, unsigned seed = 7, double peak = 0.5)
    {
        std::mt19937 generator (seed);
        std::uniform_real_distribution<double> distribution (-peak, peak);
        auto signal = silence (length);

        for (auto& channel : signal)
            for (auto& sample : channel)
                sample = (Sample) distribution (generator);

        return signal;
    }

    EchorAudioProcessor processor;
};

using SampleTypes = ::testing::Types<float, double>;

struct SampleTypeName
{
    template <typename T>
    static std::string GetName (int)    { return std::is_same_v<T, float> ? "Float" : "Double"; }
};

} // namespace velmora::test
