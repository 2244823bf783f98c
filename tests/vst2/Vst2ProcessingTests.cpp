#include "HostedVst2Test.h"
#include "support/HostDriver.h"

namespace velmora::test
{

/** The hosted plug-in and the in-process processor run the same compiled
    processing, so fed the same blocks they must give the same samples, bit
    for bit, in either precision, at the defaults and with every parameter
    moved.
*/
class Vst2Processing : public HostedVst2Test
{
protected:
    static constexpr int numSamples = 12 * blockSize + 100;

    template <typename Sample>
    void expectSameOutput()
    {
        const auto numChannels = reference->getTotalNumInputChannels();
        const auto input = makeNoise<Sample> (numChannels, numSamples, 0.5f, 20240611);

        const auto fromHost = processInBlocks (*hosted, input, blockSize);
        const auto fromProcessor = processInBlocks (*reference, input, blockSize);

        EXPECT_TRUE (buffersEqual (fromHost, fromProcessor));
    }
};

TEST_P (Vst2Processing, HostedOutputEqualsTheProcessorsBitForBit)
{
    EXPECT_EQ (hosted->supportsDoublePrecisionProcessing(), reference->supportsDoublePrecisionProcessing());
    const auto precisions = HostDriver::precisionsOf (*reference);

    for (auto spread : { false, true })
    {
        for (auto doublePrecision : precisions)
        {
            SCOPED_TRACE (juce::String (doublePrecision ? "double" : "float") + (spread ? ", spread settings" : ", defaults"));

            juce::String error;
            hosted = loadVst2 (error);
            ASSERT_NE (hosted, nullptr) << error;
            reference = product.create();

            if (spread)
                spreadParameters();

            prepare (*hosted, doublePrecision);
            prepare (*reference, doublePrecision);

            if (doublePrecision)
                expectSameOutput<double>();
            else
                expectSameOutput<float>();
        }
    }
}

//==============================================================================
using Vst2HostBypass = HostedVst2Test;

TEST_P (Vst2HostBypass, PassesAudioUnchangedAndLeavesTheProcessingWhereItWas)
{
    spreadParameters();

    for (auto doublePrecision : HostDriver::precisionsOf (*reference))
    {
        SCOPED_TRACE (doublePrecision ? "double" : "float");
        prepare (*hosted, doublePrecision);
        prepare (*reference, doublePrecision);

        const auto numChannels = reference->getTotalNumInputChannels();
        const auto before = makeNoise<float> (numChannels, 4 * blockSize, 0.5f, 1);
        const auto during = makeNoise<float> (numChannels, 3 * blockSize, 0.9f, 2);
        const auto after = makeNoise<float> (numChannels, 4 * blockSize, 0.5f, 3);

        auto run = [&] (const juce::AudioBuffer<float>& input, juce::AudioProcessor& processor, bool hostBypass)
        {
            if (! doublePrecision)
                return processInBlocks (processor, input, blockSize, hostBypass);

            juce::AudioBuffer<double> wide;
            wide.makeCopyOf (input);
            juce::AudioBuffer<float> narrow;
            narrow.makeCopyOf (processInBlocks (processor, wide, blockSize, hostBypass));
            return narrow;
        };

        EXPECT_TRUE (buffersEqual (run (before, *hosted, false), run (before, *reference, false)));

        // While the host bypasses it, the plug-in passes the audio through and
        // none of its processing runs: afterwards it carries on exactly where
        // a processor that never saw those blocks would.
        EXPECT_TRUE (buffersEqual (run (during, *hosted, true), during));
        EXPECT_TRUE (buffersEqual (run (after, *hosted, false), run (after, *reference, false)));

        // As a host does before it changes the processing precision.
        hosted->releaseResources();
        reference->releaseResources();
    }
}

INSTANTIATE_TEST_SUITE_P (Products, Vst2Processing, ::testing::ValuesIn (builtProducts()), ProductTestName());
INSTANTIATE_TEST_SUITE_P (Products, Vst2HostBypass, ::testing::ValuesIn (builtProducts()), ProductTestName());

} // namespace velmora::test
