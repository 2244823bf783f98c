#include "SwaylaModel.h"

#include "SwaylaAudioProcessor.h"

#include "support/HostDriver.h"

#include <gtest/gtest.h>

namespace velmora::test
{

namespace
{
    /** A unit impulse at sample 0 of every channel. */
    template <typename Sample>
    juce::AudioBuffer<Sample> impulse (int numChannels, int numSamples)
    {
        auto buffer = makeConstant<Sample> (numChannels, numSamples, Sample (0));

        for (int ch = 0; ch < numChannels; ++ch)
            buffer.setSample (ch, 0, Sample (1));

        return buffer;
    }

    template <typename Sample>
    bool channelsEqual (const juce::AudioBuffer<Sample>& a, int channelA, const juce::AudioBuffer<Sample>& b, int channelB)
    {
        if (a.getNumSamples() != b.getNumSamples())
            return false;

        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (channelA, i) != b.getSample (channelB, i))
                return false;

        return true;
    }
}

/** A Swayla processor prepared as a host prepares it, in the precision of
    the sample type.
*/
template <typename Sample>
class SwaylaProcessing : public ::testing::Test
{
protected:
    static constexpr bool isDouble = std::is_same_v<Sample, double>;
    static constexpr int blockSize = 512;

    void prepare (double sampleRate, int numInputs = 2)
    {
        ASSERT_TRUE (HostDriver::prepare (panner, numInputs, isDouble, sampleRate, blockSize));
        ASSERT_EQ (panner.getTotalNumOutputChannels(), 2);
    }

    void set (const juce::String& id, float value)      { HostDriver::setParameter (panner, id, value); }
    void process (juce::AudioBuffer<Sample>& buffer)    { HostDriver::process (panner, buffer); }

    SwaylaAudioProcessor panner;
};

using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE (SwaylaProcessing, SampleTypes);

//==============================================================================
TYPED_TEST (SwaylaProcessing, AtTheCentreAndUnityTheOutputIsTheInput)
{
    this->prepare (48000.0);
    const auto input = makeNoise<TypeParam> (2, 700, 0.5f, 1);

    for (int block = 0; block < 3; ++block)
    {
        auto buffer = input;
        this->process (buffer);
        EXPECT_TRUE (buffersEqual (buffer, input)) << "block " << block;
    }
}

TYPED_TEST (SwaylaProcessing, AMonoInputComesOutOnBothChannels)
{
    this->prepare (44100.0, 1);
    auto buffer = makeNoise<TypeParam> (2, 256, 0.5f, 2);
    const auto input = buffer;

    this->process (buffer);

    EXPECT_TRUE (channelsEqual (buffer, 0, input, 0));
    EXPECT_TRUE (channelsEqual (buffer, 1, input, 0));
}

TYPED_TEST (SwaylaProcessing, AStereoInputKeepsItsChannels)
{
    this->prepare (44100.0, 2);
    auto buffer = makeNoise<TypeParam> (2, 256, 0.5f, 3);
    const auto input = buffer;

    this->process (buffer);
    EXPECT_TRUE (buffersEqual (buffer, input));
}

TYPED_TEST (SwaylaProcessing, VolumeRampsAcrossTheBlockThenHolds)
{
    this->prepare (48000.0);
    this->set ("slider", 2.0f);

    auto first = makeConstant<TypeParam> (2, 512, TypeParam (1));
    this->process (first);

    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_EQ (first.getSample (ch, 0), TypeParam (1));
        EXPECT_EQ (first.getSample (ch, 256), TypeParam (1.5));
        EXPECT_EQ (first.getSample (ch, 511), TypeParam (1.0 + 511.0 / 512.0));
    }

    auto second = makeConstant<TypeParam> (2, 512, TypeParam (1));
    this->process (second);
    EXPECT_TRUE (buffersEqual (second, makeConstant<TypeParam> (2, 512, TypeParam (2))));
}

TYPED_TEST (SwaylaProcessing, VolumeAtZeroForTwoBlocksClearsTheSecond)
{
    this->prepare (48000.0);
    this->set ("slider", 0.0f);

    auto first = makeNoise<TypeParam> (2, 512, 0.5f, 4);
    const auto input = first;
    this->process (first);

    // The first block ramps from the old volume down to nothing.
    EXPECT_EQ (first.getSample (0, 0), input.getSample (0, 0));
    EXPECT_NEAR ((double) first.getSample (1, 511), (double) input.getSample (1, 511) / 512.0, 1.0e-6);

    auto second = makeNoise<TypeParam> (2, 512, 0.5f, 5);
    this->process (second);
    EXPECT_EQ (second.getMagnitude (0, 512), TypeParam (0));
}

//==============================================================================
/** One pan position at one rate: after a silent block, in which the gain
    ramps to its target, an impulse on both channels comes out unchanged on
    the channel towards the pan, and on the other channel low-passed at the
    cut-off, delayed and attenuated.
*/
struct HaasCase
{
    float pan;
    double sampleRate;
    int channel;
    double cutOff;
    int delay;
    double gain;
};

static const HaasCase haasCases[] = {
    { 10.0f,  48000.0, 0, 10000.0, 24, 0.7 },
    { -5.0f,  44100.0, 1, 15000.0, 11, 0.85 },
    { 0.4f,   48000.0, 0, 19600.0, 0,  0.988 },
    { -10.0f, 96000.0, 1, 10000.0, 48, 0.7 },
    { 10.0f,  16000.0, 0, 7840.0,  8,  0.7 },     // 10 kHz would lie above Nyquist
    { 1.0f,   32000.0, 0, 15680.0, 1,  0.97 },    // and 19 kHz too
};

TYPED_TEST (SwaylaProcessing, PanLowPassesDelaysAndAttenuatesTheOtherChannel)
{
    for (const auto& c : haasCases)
    {
        SCOPED_TRACE ("pan " + juce::String (c.pan) + " at " + juce::String (c.sampleRate));
        SwaylaAudioProcessor processor;
        ASSERT_TRUE (HostDriver::prepare (processor, 2, this->isDouble, c.sampleRate, 512));
        HostDriver::setParameter (processor, "pan", c.pan);

        auto silence = makeConstant<TypeParam> (2, 512, TypeParam (0));
        HostDriver::process (processor, silence);

        auto buffer = impulse<TypeParam> (2, 512);
        const auto input = buffer;
        HostDriver::process (processor, buffer);

        EXPECT_TRUE (channelsEqual (buffer, 1 - c.channel, input, 1 - c.channel));

        // JUCE's second-order low-pass at the case's cut-off, run on its own
        // with denormals flushed as in a block, then delayed and brought to
        // the case's gain. The parameter holds the pan in float, a hair from
        // the case's value (0.4f is 0.4 + 6e-9), which moves a cut-off near
        // Nyquist by a few millionths of a hertz: hence a tolerance, far
        // below what a hertz of cut-off or a thousandth of gain would change.
        juce::ScopedNoDenormals noDenormals;
        using Coefficients = juce::dsp::IIR::Coefficients<TypeParam>;
        juce::dsp::IIR::Filter<TypeParam> lowPass (Coefficients::makeLowPass (c.sampleRate, (TypeParam) c.cutOff));
        auto expected = impulse<TypeParam> (1, 512);
        juce::dsp::AudioBlock<TypeParam> block (expected);
        lowPass.process (juce::dsp::ProcessContextReplacing<TypeParam> (block));

        constexpr double tolerance = 1.0e-6;
        double largestError = 0.0;

        for (int k = 0; k < 512; ++k)
        {
            const auto wanted = k < c.delay ? 0.0 : (double) expected.getSample (0, k - c.delay) * c.gain;
            largestError = juce::jmax (largestError, std::abs ((double) buffer.getSample (c.channel, k) - wanted));
        }

        EXPECT_LT (largestError, tolerance);
        EXPECT_NE (buffer.getSample (c.channel, c.delay), TypeParam (0));
    }
}

TYPED_TEST (SwaylaProcessing, PanGainRampsFromUnityToItsTargetOverTheFirstBlock)
{
    // A pan of 0.4 at 48 kHz delays nothing: the ramp shows on a low-passed
    // constant, which settles long before the block ends.
    this->prepare (48000.0);
    this->set ("pan", 0.4f);

    auto buffer = makeConstant<TypeParam> (2, 512, TypeParam (1));
    this->process (buffer);

    const auto target = (double) (TypeParam) 0.988;
    EXPECT_NEAR ((double) buffer.getSample (0, 511), 1.0 + 511.0 * (target - 1.0) / 512.0, 1.0e-5);
    EXPECT_NEAR ((double) buffer.getSample (0, 256), 1.0 + 256.0 * (target - 1.0) / 512.0, 1.0e-5);

    auto next = makeConstant<TypeParam> (2, 512, TypeParam (1));
    this->process (next);
    EXPECT_NEAR ((double) next.getSample (0, 300), target, 1.0e-6);
    EXPECT_TRUE (channelsEqual (next, 1, makeConstant<TypeParam> (2, 512, TypeParam (1)), 1));
}

TYPED_TEST (SwaylaProcessing, ResetStartsTheVolumeAtItsValueAndThePanGainAtUnity)
{
    this->prepare (48000.0);
    this->set ("slider", 2.0f);
    this->set ("pan", 0.4f);
    auto before = makeConstant<TypeParam> (2, 512, TypeParam (1));
    this->process (before);

    this->set ("slider", 0.5f);
    this->panner.reset();

    auto buffer = makeConstant<TypeParam> (2, 512, TypeParam (1));
    this->process (buffer);

    // No ramp down from 2: the right channel is at 0.5 from the first sample.
    EXPECT_TRUE (channelsEqual (buffer, 1, makeConstant<TypeParam> (1, 512, TypeParam (0.5)), 0));

    // The left channel's gain ramps from 1 to 0.988 again (0.4 × 0.1 × 0.3
    // below unity), once the low-pass has settled on the constant.
    for (int k : { 256, 400, 511 })
        EXPECT_NEAR ((double) buffer.getSample (0, k), 0.5 * (1.0 - 0.012 * k / 512.0), 1.0e-5) << k;
}

TYPED_TEST (SwaylaProcessing, PreparedWithoutTheHostsRateItPansForThePreparedRate)
{
    // prepareToPlay alone, as a host that never sets the processor's rate
    // calls it, against a host that does.
    SwaylaAudioProcessor direct;
    ASSERT_TRUE (direct.setBusesLayout (mainBuses (juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo())));
    direct.setProcessingPrecision (this->isDouble ? juce::AudioProcessor::doublePrecision
                                                  : juce::AudioProcessor::singlePrecision);
    direct.prepareToPlay (48000.0, 512);
    ASSERT_EQ (direct.getSampleRate(), 0.0);
    this->prepare (48000.0);

    for (auto pan : { 5.0f, -10.0f })
    {
        HostDriver::setParameter (direct, "pan", pan);
        this->set ("pan", pan);

        for (int block = 0; block < 3; ++block)
        {
            auto buffer = makeNoise<TypeParam> (2, 512, 0.5f, 60 + block);
            auto expected = buffer;
            HostDriver::process (direct, buffer);
            this->process (expected);

            ASSERT_TRUE (allFinite (buffer)) << pan;
            EXPECT_TRUE (buffersEqual (buffer, expected)) << pan;
        }
    }
}

TYPED_TEST (SwaylaProcessing, AfterAPanReturnsToTheCentreTheLeftChannelKeepsItsDelay)
{
    this->prepare (48000.0);
    this->set ("pan", 5.0f);
    auto silence = makeConstant<TypeParam> (2, 512, TypeParam (0));
    this->process (silence);

    this->set ("pan", 0.0f);

    for (int block = 0; block < 2; ++block)     // the first block ramps the gain back to 1
    {
        auto more = makeConstant<TypeParam> (2, 512, TypeParam (0));
        this->process (more);
    }

    auto buffer = impulse<TypeParam> (2, 512);
    this->process (buffer);

    // 5 × 48000 × 0.00005 = 12 samples, unfiltered, at unity.
    auto expectedLeft = makeConstant<TypeParam> (1, 512, TypeParam (0));
    expectedLeft.setSample (0, 12, TypeParam (1));
    EXPECT_TRUE (channelsEqual (buffer, 0, expectedLeft, 0));
    EXPECT_TRUE (channelsEqual (buffer, 1, impulse<TypeParam> (1, 512), 0));

    // A reset takes the delay away.
    this->panner.reset();
    auto afterReset = impulse<TypeParam> (2, 512);
    this->process (afterReset);
    EXPECT_TRUE (buffersEqual (afterReset, impulse<TypeParam> (2, 512)));
}

TYPED_TEST (SwaylaProcessing, WhenThePanChangesSidesTheLeftChannelPassesAgain)
{
    this->prepare (48000.0);
    this->set ("pan", 6.0f);
    auto right = makeNoise<TypeParam> (2, 512, 0.5f, 6);
    this->process (right);

    this->set ("pan", -6.0f);
    auto buffer = makeNoise<TypeParam> (2, 512, 0.5f, 7);
    const auto input = buffer;
    this->process (buffer);

    EXPECT_TRUE (channelsEqual (buffer, 0, input, 0));
    EXPECT_FALSE (channelsEqual (buffer, 1, input, 1));
}

//==============================================================================
/** A run of blocks with the pan and volume moving: the processor gives the
    samples of the model, bit for bit, including where the design's own
    consequences show (a delay kept at the centre, the one filter state
    carried from one channel to the other, a block of no samples).
*/
TYPED_TEST (SwaylaProcessing, AutomatedRunGivesTheStepsSamplesBitForBit)
{
    struct Step { float pan, volume; int numSamples; };
    const Step steps[] = {
        { 0.0f, 1.0f, 512 }, { 10.0f, 1.0f, 512 }, { 10.0f, 0.5f, 480 }, { 3.3f, 0.5f, 512 },
        { 0.0f, 1.0f, 512 }, { 0.0f, 1.0f, 0 },    { -4.0f, 1.2f, 512 }, { -4.0f, 1.2f, 64 },
        { 7.5f, 1.2f, 512 }, { -10.0f, 3.0f, 333 }, { 0.0f, 0.0f, 512 }, { 0.0f, 0.0f, 512 },
        { 2.0f, 1.0f, 1 },   { -0.4f, 1.0f, 512 }, { 0.0f, 1.0f, 512 },
    };

    for (auto sampleRate : { 44100.0, 48000.0 })
    {
        for (auto monoInput : { false, true })
        {
            SCOPED_TRACE (juce::String (sampleRate) + (monoInput ? ", mono in" : ", stereo in"));
            SwaylaAudioProcessor processor;
            ASSERT_TRUE (HostDriver::prepare (processor, monoInput ? 1 : 2, this->isDouble, sampleRate, 512));

            SwaylaModel<TypeParam> model;
            model.prepare (sampleRate, 512);

            int index = 0;

            for (const auto& step : steps)
            {
                HostDriver::setParameter (processor, "pan", step.pan);
                HostDriver::setParameter (processor, "slider", step.volume);

                auto buffer = makeNoise<TypeParam> (2, step.numSamples, 0.5f, 100 + index);
                auto expected = buffer;

                HostDriver::process (processor, buffer);
                model.process (expected, (double) HostDriver::getParameter (processor, "slider"),
                               (double) HostDriver::getParameter (processor, "pan"), monoInput);

                ASSERT_TRUE (buffersEqual (buffer, expected)) << "step " << index;
                ++index;
            }
        }
    }
}

//==============================================================================
TYPED_TEST (SwaylaProcessing, BeforePrepareTheAudioPassesThrough)
{
    // In its default layout, mono in: the input on both channels, as it is.
    SwaylaAudioProcessor processor;
    HostDriver::setParameter (processor, "pan", 7.0f);

    auto buffer = makeNoise<TypeParam> (2, 512, 0.5f, 8);
    const auto input = buffer;
    HostDriver::process (processor, buffer);

    EXPECT_TRUE (channelsEqual (buffer, 0, input, 0));
    EXPECT_TRUE (channelsEqual (buffer, 1, input, 0));
}

TYPED_TEST (SwaylaProcessing, APrecisionTheHostDidNotPrepareForPassesThrough)
{
    // Prepared for the other precision, then called in this one.
    SwaylaAudioProcessor processor;
    ASSERT_TRUE (HostDriver::prepare (processor, 2, ! this->isDouble));
    HostDriver::setParameter (processor, "pan", -7.0f);

    auto buffer = makeNoise<TypeParam> (2, 512, 0.5f, 9);
    const auto input = buffer;
    HostDriver::process (processor, buffer);

    EXPECT_TRUE (buffersEqual (buffer, input));
}

TYPED_TEST (SwaylaProcessing, APanThatIsNotANumberCountsAsTheCentre)
{
    for (auto pan : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity() })
    {
        SCOPED_TRACE (pan);
        SwaylaAudioProcessor processor;
        ASSERT_TRUE (HostDriver::prepare (processor, 2, this->isDouble));
        processor.valueTreeState.getRawParameterValue ("pan")->store (pan);

        auto buffer = makeNoise<TypeParam> (2, 512, 0.5f, 10);
        const auto input = buffer;
        HostDriver::process (processor, buffer);
        EXPECT_TRUE (buffersEqual (buffer, input));
    }
}

TYPED_TEST (SwaylaProcessing, ReleasingResourcesKeepsTheDelayAndFilter)
{
    auto run = [this] (bool release)
    {
        SwaylaAudioProcessor processor;
        EXPECT_TRUE (HostDriver::prepare (processor, 2, this->isDouble));
        HostDriver::setParameter (processor, "pan", 8.0f);

        auto first = makeNoise<TypeParam> (2, 512, 0.5f, 11);
        HostDriver::process (processor, first);

        if (release)
            processor.releaseResources();

        auto second = makeNoise<TypeParam> (2, 512, 0.5f, 12);
        HostDriver::process (processor, second);
        return second;
    };

    EXPECT_TRUE (buffersEqual (run (true), run (false)));
}

TYPED_TEST (SwaylaProcessing, AtSixteenKilohertzTheLowPassIsThreeDecibelsDownJustBelowNyquist)
{
    // Pan 10 asks for 10 kHz, above the 8 kHz Nyquist: the design is made at
    // 0.49 × 16 kHz instead, where the bilinear low-pass is 3 dB down.
    constexpr double sampleRate = 16000.0, cutOff = 7840.0;
    this->prepare (sampleRate);
    this->set ("pan", 10.0f);

    // Blocks of 400 samples: whole periods of the sampled sine (100 samples),
    // so that its mean square is exactly half its peak squared.
    constexpr int blockLength = 400;
    double sumOfSquares = 0.0;
    int counted = 0;

    for (int block = 0; block < 40; ++block)
    {
        auto buffer = makeSine<TypeParam> (2, blockLength, 1.0, cutOff, sampleRate, block * blockLength);
        this->process (buffer);

        if (block >= 8)
        {
            for (int i = 0; i < blockLength; ++i)
                sumOfSquares += juce::square ((double) buffer.getSample (0, i));

            counted += blockLength;
        }
    }

    const auto peak = std::sqrt (2.0 * sumOfSquares / counted);
    EXPECT_NEAR (juce::Decibels::gainToDecibels (peak / 0.7), -3.01, 0.05);
}

} // namespace velmora::test
