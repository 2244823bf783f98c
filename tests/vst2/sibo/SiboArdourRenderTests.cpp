#include "ArdourRender.h"
#include "HostedVst2Test.h"
#include "ProductUnderTest.h"
#include "SiboAudioProcessor.h"
#include "support/HostDriver.h"

namespace velmora::test
{

namespace
{
    struct RenderCase
    {
        const char* description;
        std::map<juce::String, float> values;   // parameter ID to value in its own range
        bool deactivatedInArdour;
        bool passesUnchanged;
    };

    int indexOf (const juce::AudioProcessor& processor, const juce::String& parameterId)
    {
        return processor.getParameters().indexOf (&HostDriver::parameter (processor, parameterId));
    }
}

/** Sibo's Linux VST rendered by Ardour from its dummy backend's first test
    sine (-18 dBFS at about 400 Hz), against the same input run through
    SiboAudioProcessor in-process at Ardour's block size.

    The settings are ones whose result does not depend on where Ardour's
    blocks fall: at 400 Hz the side chain's high-passed level stays far below
    the threshold, so the de-esser law gives 1.0 in every block and the gains
    are flat ramps. The comparison is then exact, sample for sample. (Where
    the law acts, the processing is compared bit for bit through JUCE's VST2
    hosting instead, with the host's own blocks.) In peak mode the threshold is
    raised as well: the side chain's start-up transient, when Ardour starts
    the plug-in on a running sine, would otherwise pass the default threshold
    and leave a gain that takes seconds to return to exactly 1.0.
*/
TEST (SiboInArdour, RendersMatchTheProcessorRunInProcess)
{
    if (! ArdourHost::isInstalled())
        GTEST_SKIP() << "Ardour (Debian package ardour) is not installed";

    const RenderCase cases[] = {
        { "defaults", {}, false, true },
        { "input and output gain", { { "inputgain", 2.0f }, { "outputgain", 0.7f } }, false, false },
        { "gains the other way, peak mode", { { "inputgain", 0.5f }, { "outputgain", 3.5f }, { "mode", 1.0f }, { "threshold", 0.25f } }, false, false },
        { "own bypass", { { "inputgain", 2.0f }, { "bypass", 1.0f } }, false, true },
        { "switched off in Ardour", { { "inputgain", 2.0f }, { "outputgain", 0.7f } }, true, true },
    };

    SiboAudioProcessor parameterSource;
    std::vector<ArdourRenderCase> ardourCases;

    for (const auto& c : cases)
    {
        ArdourRenderCase ardourCase;
        ardourCase.deactivated = c.deactivatedInArdour;

        for (const auto& [id, value] : c.values)
            ardourCase.parameters[indexOf (parameterSource, id)] = HostDriver::parameter (parameterSource, id).convertTo0to1 (value);

        ardourCases.push_back (ardourCase);
    }

    const auto& product = productUnderTest();
    ArdourHost ardour;
    ASSERT_NE (ardour.scan (ardour.install (product.vst2File)), nullptr) << ardour.lastOutput();

    constexpr int numSamples = 48000;
    const auto result = renderInArdour (ardour, product.vst2UniqueId(), "Sine Wave 1K, 1/3 Oct", ardourCases, numSamples);
    ASSERT_EQ (result.renders.size(), std::size (cases)) << ardour.lastOutput();
    ASSERT_GT (result.blockSize, 0);

    // Ardour asks a Linux VST whether it follows Ardour's bypass request before
    // bypassing it by itself; Sibo does.
    EXPECT_TRUE (result.bypassProbeAnswered) << ardour.lastOutput();

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE (c.description);

        const auto& render = result.renders[i];

        // The input as Ardour captured it, on both of Sibo's inputs.
        juce::AudioBuffer<float> input (2, numSamples);
        input.copyFrom (0, 0, render, 1, 0, numSamples);
        input.copyFrom (1, 0, render, 1, 0, numSamples);
        ASSERT_NEAR (input.getMagnitude (0, 0, numSamples), juce::Decibels::decibelsToGain (-18.0f), 0.01f);

        SiboAudioProcessor processor;
        ASSERT_TRUE (HostDriver::prepare (processor, 2, false, HostDriver::defaultSampleRate, result.blockSize));

        for (const auto& [index, value] : ardourCases[i].parameters)
            processor.getParameters()[index]->setValue (value);

        // prepareToPlay again, so that the gain ramps start from the set values,
        // as they have long settled in Ardour when the render starts.
        ASSERT_TRUE (HostDriver::prepare (processor, 2, false, HostDriver::defaultSampleRate, result.blockSize));

        auto expected = c.deactivatedInArdour ? input : processInBlocks (processor, input, result.blockSize);

        juce::AudioBuffer<float> rendered (1, numSamples), wanted (1, numSamples);
        rendered.copyFrom (0, 0, render, 0, 0, numSamples);
        wanted.copyFrom (0, 0, expected, 0, 0, numSamples);

        EXPECT_TRUE (buffersEqual (rendered, wanted));
        juce::AudioBuffer<float> dry (1, numSamples);
        dry.copyFrom (0, 0, render, 1, 0, numSamples);
        EXPECT_EQ (buffersEqual (rendered, dry), c.passesUnchanged);
    }
}

} // namespace velmora::test
