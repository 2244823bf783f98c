#include "PlainVst2Host.h"
#include "support/BuiltProducts.h"
#include "support/HostDriver.h"

#include <gtest/gtest.h>

namespace velmora::test
{

/** A VST2 host learns a plug-in's channel counts from its effect record
    alone. One that sends no speaker arrangement, as Ardour does, feeds that
    many inputs and reads that many outputs: the product must then process as
    its processor does in that layout, keeping every input it is given.
*/
using Vst2WithoutArrangement = ::testing::TestWithParam<BuiltProduct>;

TEST_P (Vst2WithoutArrangement, ProcessesEveryInputTheEffectRecordAnnounces)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;

    PlainVst2Host host (GetParam().vst2File);
    ASSERT_TRUE (host.isOpen()) << GetParam().vst2File;

    const auto reference = GetParam().create();
    const auto numInputs = host.getNumInputs(), numOutputs = host.getNumOutputs();
    EXPECT_EQ (numInputs, maxChannelsOfMainBus (*reference, true));
    EXPECT_EQ (numOutputs, maxChannelsOfMainBus (*reference, false));
    ASSERT_TRUE (HostDriver::prepare (*reference, numInputs, false, sampleRate, blockSize, numOutputs));

    host.start (sampleRate, blockSize);

    for (int block = 0; block < 6; ++block)
    {
        // Every input carries a noise of its own.
        const auto input = makeNoise<float> (numInputs, blockSize, 0.5f, 700 + block);
        const auto output = host.process (input);

        juce::AudioBuffer<float> expected (juce::jmax (numInputs, numOutputs), blockSize);
        expected.clear();

        for (int ch = 0; ch < numInputs; ++ch)
            expected.copyFrom (ch, 0, input, ch, 0, blockSize);

        HostDriver::process (*reference, expected);
        expected.setSize (numOutputs, blockSize, true);

        ASSERT_TRUE (buffersEqual (output, expected)) << "block " << block;
    }
}

INSTANTIATE_TEST_SUITE_P (Products, Vst2WithoutArrangement, ::testing::ValuesIn (builtProducts()), ProductTestName());

} // namespace velmora::test
