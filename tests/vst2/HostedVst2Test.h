#pragma once

#include "support/BuiltProducts.h"
#include "support/HostDriver.h"

#include <gtest/gtest.h>

namespace velmora::test
{

/** A product's Linux VST loaded through JUCE's VST2 hosting (the plug-in as
    a host sees it) beside an in-process instance of its processor; the
    product is the test's parameter.
*/
class HostedVst2Test : public ::testing::TestWithParam<BuiltProduct>
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    void SetUp() override;

    /** Another instance of the Linux VST, or null with the reason in error. */
    std::unique_ptr<juce::AudioPluginInstance> loadVst2 (juce::String& error);

    /** Prepares a processor as a host does before playback, in its default layout. */
    static void prepare (juce::AudioProcessor& processor, bool doublePrecision);

    /** The same normalised value for parameter i of both instances. */
    void setBoth (int index, float normalisedValue);

    /** Every parameter of both instances at a different value, falling from
        near 1 for the first to near 0 for the last (the suite's products list
        their own bypass switch last, so it stays off).
    */
    void spreadParameters();

    const BuiltProduct& product = GetParam();
    juce::VSTPluginFormat format;
    std::unique_ptr<juce::AudioPluginInstance> hosted;
    std::unique_ptr<juce::AudioProcessor> reference;
};

/** Runs a signal through a processor block by block, in place, as a host does. */
template <typename Sample>
juce::AudioBuffer<Sample> processInBlocks (juce::AudioProcessor& processor, const juce::AudioBuffer<Sample>& input,
                                           int blockSize, bool hostBypass = false)
{
    juce::AudioBuffer<Sample> output (input);
    juce::MidiBuffer midi;

    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        const auto length = juce::jmin (blockSize, output.getNumSamples() - start);
        juce::AudioBuffer<Sample> block (output.getArrayOfWritePointers(), output.getNumChannels(), start, length);

        if (hostBypass)
            processor.processBlockBypassed (block, midi);
        else
            processor.processBlock (block, midi);
    }

    return output;
}

} // namespace velmora::test
