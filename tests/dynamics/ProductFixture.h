#pragma once

#include "support/DynamicsTimer.h"
#include "support/HostDriver.h"
#include "support/ParameterRecorder.h"

#include <gtest/gtest.h>

namespace velmora::test
{

using SampleTypes = ::testing::Types<float, double>;

/** Processes one block of the same value on every channel and returns it. */
template <typename Sample>
juce::AudioBuffer<Sample> processConstant (juce::AudioProcessor& processor, double value,
                                           int numChannels = 2, int numSamples = 256)
{
    auto buffer = makeConstant<Sample> (numChannels, numSamples, (Sample) value);
    HostDriver::process (processor, buffer);
    return buffer;
}

/** The normalised value a parameter holds, as the host sees it. */
inline float normalisedValue (const juce::AudioProcessor& processor, const juce::String& parameterId)
{
    return HostDriver::parameter (processor, parameterId).getValue();
}

/** The normalised value a parameter shows once the host has sent it `sent`:
    the parameter snaps the value onto its grid.
*/
inline float afterSnapping (const juce::AudioProcessor& processor, const juce::String& parameterId, float sent)
{
    auto& parameter = HostDriver::parameter (processor, parameterId);
    return parameter.convertTo0to1 (parameter.convertFrom0to1 (sent));
}

/** One product's processor, prepared in stereo as a host prepares it, with
    its automation timer stopped so that a test can run the callback itself.
*/
template <class Processor, typename Sample>
class ProductFixture : public ::testing::Test
{
protected:
    static constexpr bool isDouble = std::is_same_v<Sample, double>;
    static constexpr int blockSize = 256;

    void SetUp() override
    {
        ASSERT_TRUE (prepare (2));
    }

    bool prepare (int numChannels, double sampleRate = HostDriver::defaultSampleRate)
    {
        return prepareWithTimerByHand (processor, numChannels, isDouble, sampleRate, blockSize);
    }

    juce::AudioBuffer<Sample> processConstant (double value, int numChannels = 2)
    {
        return test::processConstant<Sample> (processor, value, numChannels, blockSize);
    }

    void process (juce::AudioBuffer<Sample>& buffer)    { HostDriver::process (processor, buffer); }
    void set (const juce::String& id, float value)      { HostDriver::setParameter (processor, id, value); }

    /** The value a parameter really holds, after the host's normalised round trip. */
    double value (const juce::String& id) const         { return (double) processor.valueTreeState.getRawParameterValue (id)->load(); }

    Processor processor;
};

} // namespace velmora::test
