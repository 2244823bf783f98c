#include "SwaylaMacModel.h"

#include "OnePoleSection.h"
#include "SwaylaAudioProcessor.h"

#include "support/HostDriver.h"

#include <gtest/gtest.h>

namespace velmora::test
{

using swaylamac::SwaylaAudioProcessor;

namespace
{
    constexpr int blockSize = 512;

    /** A Mac edition prepared as a host prepares it: mono in, stereo out. */
    std::unique_ptr<SwaylaAudioProcessor> preparedPanner (double sampleRate, double panDelay, double panDepth)
    {
        auto processor = std::make_unique<SwaylaAudioProcessor>();
        EXPECT_TRUE (HostDriver::prepare (*processor, 1, false, sampleRate, blockSize));
        processor->getParameterAt (SwaylaAudioProcessor::panDelayIndex).setValue ((float) panDelay);
        processor->getParameterAt (SwaylaAudioProcessor::panDepthIndex).setValue ((float) panDepth);
        return processor;
    }

    /** Runs numSamples of the input through in blocks; returns the output. */
    juce::AudioBuffer<float> run (SwaylaAudioProcessor& processor, const juce::AudioBuffer<float>& input)
    {
        juce::AudioBuffer<float> output (input);
        juce::MidiBuffer midi;

        for (int start = 0; start < output.getNumSamples(); start += blockSize)
        {
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start,
                                            juce::jmin (blockSize, output.getNumSamples() - start));
            processor.processBlock (block, midi);
        }

        return output;
    }

    /** A unit impulse at sample 0 of the mono input. */
    juce::AudioBuffer<float> impulse (int numSamples)
    {
        auto buffer = makeConstant (2, numSamples, 0.0f);
        buffer.setSample (0, 0, 1.0f);
        return buffer;
    }

    /** The first sample the depth path adds for an impulse that reaches it:
        half the impulse through one step of each section from silence.
    */
    float firstDepthSample (double cutOffHz, double sampleRate)
    {
        const auto pi = juce::MathConstants<double>::pi;
        const auto wl = 2.0 * pi * cutOffHz, wh = 2.0 * pi * 300.0;
        const auto lowPassed = (double) (float) (wl / (2.0 * sampleRate + wl) * 0.5);
        return (float) (2.0 * sampleRate / (wh + 2.0 * sampleRate) * lowPassed);
    }
}

//==============================================================================
TEST (SwaylaMacProcessing, SettingsAndRatesGiveTheStepsSamplesBitForBit)
{
    struct Setting { double panDelay, panDepth; };
    const Setting settings[] = { { 0.5, 0.0 }, { 1.0, 0.0 }, { 0.0, 0.0 }, { 0.5, 1.0 }, { 1.0, 1.0 },
                                 { 0.27, 0.63 }, { 0.503, 0.2 }, { 0.0, 0.45 } };

    for (auto sampleRate : { 44100.0, 48000.0, 96000.0, 192000.0, 384000.0 })
    {
        SCOPED_TRACE (sampleRate);
        auto processor = preparedPanner (sampleRate, 0.5, 0.0);
        SwaylaMacModel model (sampleRate);
        juce::MidiBuffer midi;
        int index = 0;

        // Long enough for the positions to wrap at every rate.
        for (int round = 0; round < 4; ++round)
        {
            for (const auto& s : settings)
            {
                processor->getParameterAt (SwaylaAudioProcessor::panDelayIndex).setValue ((float) s.panDelay);
                processor->getParameterAt (SwaylaAudioProcessor::panDepthIndex).setValue ((float) s.panDepth);

                auto buffer = makeNoise<float> (2, index % 5 == 4 ? 77 : blockSize, 0.5f, index);
                auto expected = buffer;

                processor->processBlock (buffer, midi);
                model.process (expected, processor->getPanDelay(), processor->getPanDepth());
                ASSERT_TRUE (buffersEqual (buffer, expected)) << "block " << index;
                ++index;
            }

            // A reset empties the line, restarts the positions and
            // silences the sections.
            if (round == 1)
            {
                processor->reset();
                model.reset();
            }
        }
    }
}

/** An impulse into the mono input, and where each output channel sees it:
    the main tap once, delayed by the channel delay and attenuated; nothing
    else until the depth tap brings it back, halved and through both
    sections.
*/
TEST (SwaylaMacProcessing, PanDelaySetsWhichChannelIsDelayedAndHalved)
{
    struct Channel { int delay; float gain; double cutOff; };
    struct Case
    {
        const char* what;
        double panDelay, panDepth, sampleRate;
        int depthDelay;
        Channel channels[2];
    };

    const Case cases[] = {
        { "0.5: no channel delayed",         0.5,  0.25, 48000.0,  480,  { { 0, 1.0f, 16000.0 },   { 0, 1.0f, 16000.0 } } },
        { "1.0: the left delayed 10 ms",     1.0,  0.5,  48000.0,  960,  { { 480, 0.5f, 8000.0 },  { 0, 1.0f, 12000.0 } } },
        { "0.0: the right delayed 10 ms",    0.0,  0.5,  44100.0,  882,  { { 0, 1.0f, 12000.0 },   { 441, 0.5f, 8000.0 } } },
        { "0.75: the left delayed 5 ms",     0.75, 0.5,  48000.0,  960,  { { 240, 0.75f, 10000.0 }, { 0, 1.0f, 12000.0 } } },
        { "1.0 at 192 kHz",                  1.0,  0.5,  192000.0, 3840, { { 1920, 0.5f, 8000.0 }, { 0, 1.0f, 12000.0 } } },
        { "0.0 at 384 kHz",                  0.0,  0.5,  384000.0, 7680, { { 0, 1.0f, 12000.0 },   { 3840, 0.5f, 8000.0 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto processor = preparedPanner (c.sampleRate, c.panDelay, c.panDepth);
        const auto output = run (*processor, impulse (c.depthDelay + 10));

        for (int ch = 0; ch < 2; ++ch)
        {
            SCOPED_TRACE (ch == 0 ? "left" : "right");
            const auto& expected = c.channels[ch];
            int differing = 0;

            for (int k = 0; k < c.depthDelay; ++k)
                differing += output.getSample (ch, k) == (k == expected.delay ? expected.gain : 0.0f) ? 0 : 1;

            EXPECT_EQ (differing, 0);
            EXPECT_EQ (output.getSample (ch, c.depthDelay), firstDepthSample (expected.cutOff, c.sampleRate));
        }
    }
}

TEST (SwaylaMacProcessing, AtTheLargestSettingsTheDelayedChannelIsTheHalvedInputAlone)
{
    // Depth 40 ms and a 10 ms channel delay take the low-pass to 0 Hz: it
    // holds its silence, and the delayed channel is exactly half the input
    // 10 ms later, across many wraps of the line.
    for (auto sampleRate : { 48000.0, 144000.0, 192000.0, 384000.0 })
    {
        SCOPED_TRACE (sampleRate);
        auto processor = preparedPanner (sampleRate, 1.0, 1.0);
        const auto input = makeNoise<float> (2, 60 * blockSize, 0.5f, 3);
        const auto output = run (*processor, input);
        const auto delay = (int) (sampleRate / 100.0);

        int differing = 0;

        for (int k = 0; k < output.getNumSamples(); ++k)
        {
            const auto expected = k < delay ? 0.0f : input.getSample (0, k - delay) * 0.5f;
            differing += output.getSample (0, k) == expected ? 0 : 1;
        }

        EXPECT_EQ (differing, 0);
    }
}

TEST (SwaylaMacProcessing, TheDepthTapOfFortyMillisecondsArrivesOnTimeAtHighRates)
{
    // The right channel, undelayed at a pan delay of 1.0, adds the depth tap
    // 40 ms later: 7680 samples at 192 kHz and 15360 at 384 kHz, more than
    // a line of 5760 samples could hold.
    for (auto sampleRate : { 96000.0, 192000.0, 384000.0 })
    {
        SCOPED_TRACE (sampleRate);
        auto processor = preparedPanner (sampleRate, 1.0, 1.0);
        EXPECT_GE (processor->getDelayLineLength(), (int) (sampleRate * 0.04) + 1);

        const auto output = run (*processor, impulse (20000));
        const auto tap = (int) (sampleRate / 1000.0 * 40.0);

        EXPECT_EQ (output.getSample (1, 0), 1.0f);

        for (int k = 1; k < tap; ++k)
            ASSERT_EQ (output.getSample (1, k), 0.0f) << k;

        EXPECT_EQ (output.getSample (1, tap), firstDepthSample (4000.0, sampleRate));
    }
}

TEST (SwaylaMacProcessing, DelayLineKeepsFiftySeventySixtyUpTo144Kilohertz)
{
    struct Case { double sampleRate; int length; };
    const Case cases[] = { { 44100.0, 5760 }, { 96000.0, 5760 }, { 143975.0, 5760 }, { 144000.0, 5761 },
                           { 192000.0, 7681 }, { 384000.0, 15361 } };

    for (const auto& c : cases)
    {
        EXPECT_EQ (SwaylaAudioProcessor::delayLineLengthFor (c.sampleRate), c.length) << c.sampleRate;
        auto processor = preparedPanner (c.sampleRate, 0.5, 0.0);
        EXPECT_EQ (processor->getDelayLineLength(), c.length) << c.sampleRate;
    }

    SwaylaAudioProcessor unprepared;
    EXPECT_EQ (unprepared.getDelayLineLength(), 5760);
}

TEST (SwaylaMacProcessing, AtDepthZeroTheTapIsTheCurrentSampleHalvedAndFiltered)
{
    auto processor = preparedPanner (48000.0, 0.5, 0.0);
    const auto output = run (*processor, impulse (blockSize));

    EXPECT_EQ (output.getSample (0, 0), 1.0f + firstDepthSample (20000.0, 48000.0));
    EXPECT_EQ (output.getSample (1, 0), output.getSample (0, 0));
    EXPECT_NE (output.getSample (0, 1), 0.0f);
}

TEST (SwaylaMacProcessing, TheMonoInputIsCopiedToTheRightChannel)
{
    auto processor = preparedPanner (48000.0, 0.5, 0.3);
    auto input = makeNoise<float> (2, 4 * blockSize, 0.5f, 4);      // the right channel carries something else

    const auto output = run (*processor, input);

    for (int k = 0; k < output.getNumSamples(); ++k)
        ASSERT_EQ (output.getSample (1, k), output.getSample (0, k)) << k;
}

TEST (SwaylaMacProcessing, BeforeTheHostGivesASampleRateTheInputPassesToBothChannels)
{
    SwaylaAudioProcessor processor;
    processor.getParameterAt (SwaylaAudioProcessor::panDelayIndex).setValue (1.0f);
    processor.getParameterAt (SwaylaAudioProcessor::panDepthIndex).setValue (1.0f);

    auto buffer = makeNoise<float> (2, blockSize, 0.5f, 5);
    const auto input = buffer;
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    for (int k = 0; k < blockSize; ++k)
    {
        ASSERT_EQ (buffer.getSample (0, k), input.getSample (0, k));
        ASSERT_EQ (buffer.getSample (1, k), input.getSample (0, k));
    }
}

TEST (SwaylaMacProcessing, ARateAboveThePreparedOneStaysInsideTheLine)
{
    auto processor = preparedPanner (48000.0, 0.0, 1.0);
    processor->setRateAndBufferSizeDetails (768000.0, blockSize);

    const auto output = run (*processor, makeNoise<float> (2, 20 * blockSize, 0.5f, 6));
    EXPECT_TRUE (allFinite (output));
    EXPECT_GT (output.getMagnitude (0, output.getNumSamples()), 0.0f);
}

TEST (SwaylaMacProcessing, ANonFiniteInputDoesNotStayInTheFiltersForEver)
{
    for (auto poison : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        SCOPED_TRACE (poison);
        auto processor = preparedPanner (48000.0, 0.3, 0.4);
        auto input = makeNoise<float> (2, 40 * blockSize, 0.5f, 7);
        input.setSample (0, 1000, poison);

        const auto output = run (*processor, input);

        // Once the line has carried the bad sample past both taps, every
        // sample is a number again.
        const auto clean = 1000 + SwaylaAudioProcessor::minimumDelayLineLength + 2 * blockSize;
        juce::AudioBuffer<float> tail (2, output.getNumSamples() - clean);

        for (int ch = 0; ch < 2; ++ch)
            tail.copyFrom (ch, 0, output, ch, clean, tail.getNumSamples());

        EXPECT_TRUE (allFinite (tail));
        EXPECT_GT (tail.getMagnitude (1, 0, tail.getNumSamples()), 0.01f);
    }
}

/** Pan Depth near its top puts the low-pass near 0 Hz, where it holds what
    it was given for minutes, and rounding that to float feeds steps into the
    high-pass: after a huge input, a host's reset, or a prepare, still brings
    the panner back to silence in, silence out.
*/
TEST (SwaylaMacProcessing, AResetOrAPrepareBringsSilenceInBackToSilenceOut)
{
    for (auto prepareAgain : { false, true })
    {
        SCOPED_TRACE (prepareAgain ? "prepare" : "reset");
        auto processor = preparedPanner (48000.0, 0.0, 0.99999994);

        auto loud = makeConstant (2, 8 * blockSize, 0.0f);

        for (int i = 0; i < loud.getNumSamples(); ++i)
            loud.setSample (0, i, (i / 100) % 2 == 0 ? 1.0e30f : -1.0e30f);

        run (*processor, loud);

        if (prepareAgain)
            processor->prepareToPlay (48000.0, blockSize);
        else
            processor->reset();

        const auto output = run (*processor, makeConstant (2, 40 * blockSize, 0.0f));
        EXPECT_EQ (output.getMagnitude (0, output.getNumSamples()), 0.0f);
    }
}

/** A state beyond anything a finite float input drives a section to (the
    largest float is 3.4e38) starts again from silence; one a finite input
    can give stays.
*/
TEST (SwaylaMacSections, AStateNoFiniteInputCanGiveStartsAgainFromSilence)
{
    struct Case { double state; bool kept; };
    const Case cases[] = { { 3.4e38, true }, { -1.0e39, true }, { 1.0e300, false }, { -1.0e41, false },
                           { std::numeric_limits<double>::infinity(), false },
                           { std::numeric_limits<double>::quiet_NaN(), false } };

    for (const auto& c : cases)
    {
        for (auto inInput : { false, true })
        {
            SCOPED_TRACE (juce::String (c.state) + (inInput ? " in x1" : " in y1"));
            swaylamac::OnePoleSection section;
            section.makeLowPass (1000.0, 48000.0);
            (inInput ? section.x1 : section.y1) = c.state;
            section.restartIfOutOfBounds();

            if (c.kept)
            {
                EXPECT_EQ (inInput ? section.x1 : section.y1, c.state);
            }
            else
            {
                EXPECT_EQ (section.x1, 0.0);
                EXPECT_EQ (section.y1, 0.0);
            }
        }
    }
}

} // namespace velmora::test
