/*
 * Tests a limiter whose gain drops by 0.4 for each unit the detected level lies above the
 * threshold. The law is first checked as a plain function, then through whole blocks in both
 * sample types, where a clip guard and a floor at zero also shape the gain. Each block ramps from
 * the previous gain to the new one, so the sequence tests read both the gain history and the
 * output samples. Tests that need a known start set the parameters before preparing again.
 */
#include "CeilorAudioProcessor.h"
#include "ProductFixture.h"

namespace velmora::test
{

TEST (CeilorLaw, FallsByFourTenthsOfTheExcessOverTheThreshold)
{
    // About 0.7943, so full scale lies 0.2057 above it and gives 1 - 0.4 * 0.2057 = 0.9177.
    const auto defaultThreshold = (double) std::pow (10.0f, -0.1f);

    struct Case { const char* what; double level, threshold, gain, tolerance; };

    const Case cases[] = {
        { "full scale",               1.0,                      defaultThreshold, 0.9177313, 5.0e-8 },
        { "half a unit above",        defaultThreshold + 0.5,   defaultThreshold, 0.8,       1.0e-15 },
        { "at the threshold",         defaultThreshold,         defaultThreshold, 1.0,       0.0 },
        { "below the threshold",      0.5,                      defaultThreshold, 1.0,       0.0 },
        // The law alone reaches zero 2.5 above the threshold and goes on below
        // it; the gain stage holds the gain at zero.
        { "2.5 above",                defaultThreshold + 2.5,   defaultThreshold, 0.0,       1.0e-15 },
        { "loudest input gain, lowest threshold", 3.9810717,    0.25,             -0.4924,   5.0e-5 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (CeilorAudioProcessor::rawGain (c.level, c.threshold), c.gain, c.tolerance) << c.what;

    // Comparisons with NaN are false, so an undefined level has to come out as unity gain and not
    // spread into the history.
    EXPECT_EQ (CeilorAudioProcessor::rawGain (std::numeric_limits<double>::quiet_NaN(), defaultThreshold), 1.0);
}

template <typename Sample>
using CeilorSequence = ProductFixture<CeilorAudioProcessor, Sample>;
// The fixture's base depends on the sample type, so the tests reach inherited members through
// this->.
TYPED_TEST_SUITE (CeilorSequence, SampleTypes);

TYPED_TEST (CeilorSequence, EachBlocksGainDependsOnThatBlockAlone)
{
    // The lowest threshold, 0.25, lies on the grid: 0.75 is half a unit above it.
    this->set ("threshold", 0.25f);
    ASSERT_EQ (this->value ("threshold"), 0.25);

    struct Step { double level, gain; };

    // 0.75 returns after quieter blocks and must give 0.8 again, which would fail if the law
    // carried anything over from earlier levels.
    for (const auto& step : { Step { 0.75, 0.8 }, Step { 0.5, 0.9 }, Step { 0.2, 1.0 }, Step { 0.75, 0.8 } })
    {
        const auto output = this->processConstant (step.level);
        EXPECT_NEAR (this->processor.meterGain.get(), step.gain, 1.0e-7) << step.level;
        EXPECT_FALSE (this->processor.postGainClip[0].get());

        // The block ramps to the new gain (the ramp accumulates in the sample type).
        EXPECT_NEAR ((double) output.getSample (0, this->blockSize - 1),
                     step.level * (this->processor.gainHistory.previous()
                                   + (step.gain - this->processor.gainHistory.previous()) * (this->blockSize - 1) / this->blockSize),
                     1.0e-5);
    }
}

TYPED_TEST (CeilorSequence, FullScalePeakIsGuardedByTheSteeperFactor)
{
    // At the highest threshold the law leaves a full-scale block alone; the guard does not.
    this->set ("threshold", 1.0f);
    this->processConstant (1.0);

    // The guard acts above 0.95: 1 - (1.0 - 0.95) * 4/9 = 0.97778, steeper than the law's 0.4.
    EXPECT_NEAR (this->processor.gainHistory.current(), 0.977777777778, 1.0e-12);
    EXPECT_TRUE (this->processor.postGainClip[0].get());

    ASSERT_TRUE (this->prepare (2));
    // Starts from unity, so that no gain from the louder block can lower the peak the guard sees.
    // 0.95 itself is not above the limit.
    this->processor.gainHistory.fill (1.0);
    this->processConstant (0.95);

    EXPECT_EQ (this->processor.gainHistory.current(), 1.0);
    EXPECT_FALSE (this->processor.postGainClip[0].get());
}

TYPED_TEST (CeilorSequence, LawBelowZeroSilencesTheBlockInsteadOfInvertingIt)
{
    this->set ("threshold", 0.25f);
    this->set ("inputgain", 3.9810717f);
    // Prepared after both parameters are set, so the first block already runs at the high input
    // gain: 3.98 against 0.25 gives a raw gain of -0.49, held at 0.
    ASSERT_TRUE (this->prepare (2));

    for (int block = 0; block < 4; ++block)
    {
        this->processConstant (1.0);
        EXPECT_EQ (this->processor.gainHistory.current(), 0.0) << block;
    }

    // Once silenced, the block stays silent rather than turned over.
    const auto output = this->processConstant (1.0);

    for (int i = 0; i < output.getNumSamples(); ++i)
        ASSERT_EQ (output.getSample (0, i), (TypeParam) 0) << i;
}

TYPED_TEST (CeilorSequence, DetectsTheLoudestChannelInTheDefaultPeakMode)
{
    auto buffer = makeConstant<TypeParam> (2, this->blockSize, (TypeParam) 0.1);
    // One loud sample in the second channel sets the gain to about 0.958. An average over the
    // block would stay below the threshold and leave it at 1.
    buffer.setSample (1, 100, (TypeParam) 0.9);
    this->process (buffer);

    const auto threshold = this->value ("threshold");
    EXPECT_NEAR (this->processor.meterGain.get(), 1.0 - 0.4 * ((double) (TypeParam) 0.9 - threshold), 1.0e-12);
}

TYPED_TEST (CeilorSequence, TwoChannelsInADifferentSetOnTheOutputAreProcessed)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::stereo());
    layout.outputBuses.add (juce::AudioChannelSet::discreteChannels (2));
    // Left and right in, two unnamed channels out: the layout is accepted because the channel
    // counts match.
    ASSERT_TRUE (this->processor.setBusesLayout (layout));

    this->processor.prepareToPlay (HostDriver::defaultSampleRate, this->blockSize);
    this->processor.stopTimer();
    this->set ("threshold", 0.25f);
    this->processConstant (0.75);

    EXPECT_NEAR (this->processor.meterGain.get(), 0.8, 1.0e-7);
    EXPECT_GT (this->processor.outputLevel[1].get(), 0.0);
}

} // namespace velmora::test
