#pragma once

#include "SiboAudioProcessor.h"
#include "support/DynamicsTimer.h"
#include "support/HostDriver.h"

#include <gtest/gtest.h>

namespace velmora::test
{

/** A Sibo processor prepared as a host prepares it, with its automation timer
    stopped so that a test can call the callback itself.
*/
template <typename Sample>
class SiboFixture : public ::testing::Test
{
protected:
    static constexpr bool isDouble = std::is_same_v<Sample, double>;
    static constexpr int blockSize = 512;

    void SetUp() override
    {
        ASSERT_TRUE (prepareWithTimerByHand (processor, 2, isDouble, HostDriver::defaultSampleRate, blockSize));
    }

    void process (juce::AudioBuffer<Sample>& buffer)    { HostDriver::process (processor, buffer); }
    void set (const juce::String& id, float value)      { HostDriver::setParameter (processor, id, value); }
    float get (const juce::String& id) const            { return HostDriver::getParameter (processor, id); }

    SiboAudioProcessor processor;
};

using SampleTypes = ::testing::Types<float, double>;

} // namespace velmora::test
