/*
 * Pins down what a host can observe of the Swayla panner: its identity and buses, its parameters,
 * the layouts it takes, its delay-line length, the settings derived from a pan value, and its
 * saved state. The layout, delay and Haas tests loop over tables of literal results, so a changed
 * formula shows up as a failing row. The Haas table calls SwaylaHaasSettings::forPan directly and
 * needs no processor; the other tests build their own, so nothing carries over between tests.
 */
#include "SwaylaAudioProcessor.h"
#include "SwaylaHaasSettings.h"

#include "support/HostDriver.h"
#include "support/ParameterSurface.h"

#include <gtest/gtest.h>

namespace velmora::test
{

TEST (SwaylaProcessor, AnswersAsThePannerOfTheSuite)
{
    SwaylaAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Swayla");
    EXPECT_EQ (processor.getProductVersion(), "1.5.2");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.01);
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    // Nothing has prepared the processor yet, so this is the rate it starts with; the delay-line
    // test checks that preparing replaces it.
    EXPECT_EQ (processor.currentSampleRate, 44100.0);

    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (true, 0)->getDefaultLayout(), juce::AudioChannelSet::mono());
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
}

TEST (SwaylaProcessor, ParametersArePanThenTheVolumeSlider)
{
    SwaylaAudioProcessor processor;

    // The pan scale of -10 to 10 is the one the Haas table further down uses for its rows, so a
    // change of range here calls for new rows there.
    expectParameterSurface (processor, {
        { "pan",    "Pan",    "", -10.0f, 10.0f, 0.001f, 1.0f, 0.0f, true },
        { "slider", "Slider", "",   0.0f,  4.0f, 0.001f, 0.2f, 1.0f, true },
    });
}

TEST (SwaylaProcessor, TakesOneOrTwoChannelsInAndExactlyTwoOut)
{
    SwaylaAudioProcessor processor;
    const auto mono = juce::AudioChannelSet::mono(), stereo = juce::AudioChannelSet::stereo();

    struct Case { juce::AudioChannelSet in, out; bool accepted; };
    const Case cases[] = {
        { mono,   stereo, true },
        { stereo, stereo, true },
        { stereo, mono,   false },
        { mono,   mono,   false },
        { juce::AudioChannelSet::createLCR(), stereo, false },
        { stereo, juce::AudioChannelSet::createLCR(), false },
        { juce::AudioChannelSet::disabled(), stereo, false },
    };

    // One loop checks every row, so the failure message has to name the pair of layouts.
    for (const auto& c : cases)
        EXPECT_EQ (processor.checkBusesLayoutSupported (mainBuses (c.in, c.out)), c.accepted)
            << c.in.getDescription() << " into " << c.out.getDescription();
}

TEST (SwaylaProcessor, DelayLinesHoldTenMillisecondsAndOneSample)
{
    struct Case { double sampleRate; int length; };
    // The length is a hundredth of the rate, cut to whole samples, plus one: 44100 gives 441 + 1 =
    // 442, and 22050 gives 220.5, cut to 220, + 1 = 221.
    const Case cases[] = { { 44100.0, 442 }, { 48000.0, 481 }, { 96000.0, 961 }, { 22050.0, 221 } };

    for (const auto& c : cases)
    {
        // A new processor for each row starts at length 0, so the length read later can only come
        // from this row's prepare call.
        SwaylaAudioProcessor processor;
        EXPECT_EQ (processor.getDelayLength(), 0);
        ASSERT_TRUE (HostDriver::prepare (processor, 1, false, c.sampleRate));
        EXPECT_EQ (processor.getDelayLength(), c.length) << c.sampleRate;
        EXPECT_EQ (processor.currentSampleRate, c.sampleRate);
    }
}

//==============================================================================
TEST (SwaylaHaas, EachPanGivesItsChannelCutOffDelayAndGain)
{
    struct Case { double pan, sampleRate; int channel; double cutOff; int delay; double gain; };
    // With p as the pan's magnitude, the rows follow a cut-off of 20000 - 1000p Hz, held to 0.49
    // of the sample rate, a delay of 0.05p ms cut to whole samples, and a gain of 1 - 0.03p. Pan 7
    // at 96 kHz gives 13000 Hz, 33.6 samples cut to 33, and 0.79. Negative pans process channel 1;
    // positive ones and the centre process channel 0.
    const Case cases[] = {
        { 10.0,  48000.0, 0, 10000.0, 24, 0.7 },
        { -5.0,  44100.0, 1, 15000.0, 11, 0.85 },       // 11.025 samples, truncated
        { 0.4,   48000.0, 0, 19600.0, 0,  0.988 },      // 0.96 samples: no delay, but filtered
        { -10.0, 44100.0, 1, 10000.0, 22, 0.7 },
        { 0.0,   48000.0, 0, 20000.0, 0,  1.0 },
        { 7.0,   96000.0, 0, 13000.0, 33, 0.79 },
        // Below 40 kHz the cut-off stays just below Nyquist.
        { 10.0,  16000.0, 0, 7840.0,  8,  0.7 },
        { 1.0,   32000.0, 0, 15680.0, 1,  0.97 },
        { -0.5,  22050.0, 1, 10804.5, 0,  0.985 },
        // A pan that is not a number counts as the centre.
        { std::numeric_limits<double>::quiet_NaN(),  48000.0, 0, 20000.0, 0, 1.0 },
        { -std::numeric_limits<double>::infinity(), 48000.0, 0, 20000.0, 0, 1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("pan " + juce::String (c.pan) + " at " + juce::String (c.sampleRate));
        const auto haas = SwaylaHaasSettings::forPan (c.pan, c.sampleRate);
        EXPECT_EQ (haas.processedChannel, c.channel);
        // Cut-off and gain are floating-point results and get a tolerance; channel and delay are
        // whole numbers and must match exactly.
        EXPECT_NEAR (haas.cutOffHz, c.cutOff, 1.0e-9);
        EXPECT_EQ (haas.delaySamples, c.delay);
        EXPECT_NEAR (haas.gain, c.gain, 1.0e-12);
    }
}

//==============================================================================
TEST (SwaylaState, IsTheParameterTreeOfSwayla)
{
    SwaylaAudioProcessor processor;
    HostDriver::setParameter (processor, "pan", -3.25f);
    HostDriver::setParameter (processor, "slider", 2.5f);

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    const auto tree = juce::ValueTree::readFromData (state.getData(), state.getSize());

    ASSERT_TRUE (tree.isValid());
    EXPECT_EQ (tree.getType().toString(), "Swayla");
    EXPECT_EQ (tree.getNumProperties(), 0);
    ASSERT_EQ (tree.getNumChildren(), 2);

    for (const auto* id : { "pan", "slider" })
    {
        const auto child = tree.getChildWithProperty ("id", id);
        ASSERT_TRUE (child.isValid()) << id;
        EXPECT_EQ (child.getType().toString(), "PARAM");
        // Compared with what the processor reports now, not with the -3.25 and 2.5 asked for,
        // since the stored value must match the parameter exactly.
        EXPECT_EQ ((double) child["value"], (double) HostDriver::getParameter (processor, id)) << id;
    }

    // Without these two checks, a setParameter that did nothing would still pass the comparisons
    // above.
    EXPECT_NEAR (HostDriver::getParameter (processor, "pan"), -3.25f, 0.001f);
    EXPECT_NEAR (HostDriver::getParameter (processor, "slider"), 2.5f, 0.001f);

    SwaylaAudioProcessor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (HostDriver::getParameter (restored, "pan"), HostDriver::getParameter (processor, "pan"));
    EXPECT_EQ (HostDriver::getParameter (restored, "slider"), HostDriver::getParameter (processor, "slider"));
}

} // namespace velmora::test
