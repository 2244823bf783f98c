#include "ArdourRender.h"
#include "HostedVst2Test.h"
#include "SiboAudioProcessor.h"
#include "Vst2Effect.h"
#include "support/HostDriver.h"

namespace velmora::test
{

using SiboVst2 = HostedVst2Test;

// The generic suites derive the expected codes from the build's identity;
// here they are the literal values a Sibo project saved by a host carries.
TEST_P (SiboVst2, IsTheEffectSiboOfVelmoraVersion10602)
{
    const auto record = vst2::recordOf (*hosted);

    EXPECT_EQ (record.uniqueId, 0x5369626f);    // 'Sibo'
    EXPECT_EQ (record.version, 0x10602);        // 1.6.2
    EXPECT_EQ (vst2::vendorVersionOf (*hosted), 0x10602);
    EXPECT_EQ (vst2::categoryOf (*hosted), 1);  // effect
    EXPECT_EQ (hosted->getName(), "Sibo");
    EXPECT_EQ (hosted->getPluginDescription().manufacturerName, "Velmora");
}

//==============================================================================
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

/** Sibo's Linux VST rendered by Ardour on a stereo track fed its dummy
    backend's first two test sines (-18 dBFS, a third of an octave apart, the
    first at about 400 Hz), against the same input run through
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
        ardourCase.input = ArdourTrackInput::twoSignals;
        ardourCase.deactivated = c.deactivatedInArdour;

        for (const auto& [id, value] : c.values)
            ardourCase.parameters[indexOf (parameterSource, id)] = HostDriver::parameter (parameterSource, id).convertTo0to1 (value);

        ardourCases.push_back (ardourCase);
    }

    const auto& product = builtProduct ("Sibo");
    ArdourHost ardour;
    ASSERT_NE (ardour.scan (ardour.install (product.vst2File)), nullptr) << ardour.lastOutput();

    constexpr int numSamples = 48000;
    const auto result = renderInArdour (ardour, product.vst2UniqueId(), "Sine Wave 1K, 1/3 Oct", ardourCases, numSamples);
    ASSERT_EQ (result.renders.size(), std::size (cases)) << ardour.lastOutput();
    ASSERT_GT (result.blockSize, 0);

    // Ardour asks a Linux VST whether it follows Ardour's bypass request before
    // bypassing it by itself; Sibo does.
    EXPECT_TRUE (result.bypassProbeAnswered) << ardour.lastOutput();

    // The two inputs as Ardour captured them: two different signals at -18 dBFS.
    const auto& input = result.captures;
    ASSERT_EQ (input.getNumChannels(), 2);

    for (int ch = 0; ch < 2; ++ch)
        ASSERT_NEAR (input.getMagnitude (ch, 0, numSamples), juce::Decibels::decibelsToGain (-18.0f), 1.0e-3f) << ch;

    auto difference = channelOf (input, 0);
    difference.addFrom (0, 0, input, 1, 0, numSamples, -1.0f);
    ASSERT_GT (difference.getMagnitude (0, 0, numSamples), 0.1f);

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE (c.description);

        const auto& rendered = result.renders[i];

        SiboAudioProcessor processor;
        ASSERT_TRUE (HostDriver::prepare (processor, 2, false, HostDriver::defaultSampleRate, result.blockSize));

        for (const auto& [index, value] : ardourCases[i].parameters)
            processor.getParameters()[index]->setValueNotifyingHost (value);

        // prepareToPlay again, so that the gain ramps start from the set values,
        // as they have long settled in Ardour when the render starts.
        ASSERT_TRUE (HostDriver::prepare (processor, 2, false, HostDriver::defaultSampleRate, result.blockSize));

        // Switched off in Ardour, the plug-in gets Ardour's bypass request and
        // passes the audio through.
        const auto expected = c.deactivatedInArdour ? input : processInBlocks (processor, input, result.blockSize);

        for (int ch = 0; ch < 2; ++ch)
        {
            EXPECT_TRUE (buffersEqual (channelOf (rendered, ch), channelOf (expected, ch))) << "output " << ch;
            EXPECT_EQ (buffersEqual (channelOf (rendered, ch), channelOf (input, ch)), c.passesUnchanged) << "output " << ch;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Sibo, SiboVst2, ::testing::Values (builtProduct ("Sibo")), ProductTestName());

} // namespace velmora::test
