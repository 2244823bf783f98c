/*
 * Checks a gain law that boosts levels between a floor and a threshold, first through its static
 * functions and then through a processor fed whole blocks. The law tests push a fixed raw gain
 * through a shift-then-store loop and compare the smoothed series with hand-worked numbers. The
 * processor tests send constant or sine blocks and invert the smoothing to see what the detector
 * made of the last one. The gain history carries over from block to block, so tests that compare
 * several setups refill it with 1.0 before each run.
 */
#include "ProductFixture.h"
#include "ThumpaAudioProcessor.h"

namespace velmora::test::thumpa
{

namespace
{
    // Eighteen decibels below full scale, about 0.1258925. The power is taken in float and then
    // widened, so this is the float result, not the nearest double.
    const auto defaultThreshold = (double) std::pow (10.0f, -18.0f * 0.05f);

    /** The raw gain of the last block, recovered from the smoothing over
        three previous gains and 1.0.
    */
    double lastRawGain (const GainHistory& history)
    {
        // Index 3 holds the newest gain, 0 to 2 the three before it. The smoothing is g = (raw +
        // h0 + h1 + h2 + 1) / 5, solved here for raw: 1.12 after 1.0, 1.0 and 1.1 gives 5.6 - 3.1
        // - 1.0 = 1.5.
        return 5.0 * history[3] - history[2] - history[1] - history[0] - 1.0;
    }

    std::vector<double> smoothedSeries (double rawGain, int numBlocks)
    {
        GainHistory history (4);
        std::vector<double> gains;

        for (int block = 0; block < numBlocks; ++block)
        {
            // The shift must come first, so that the last result counts as a previous gain and the
            // newest slot is free. Without it a raw gain of 1.5 would give 1.1 for every block.
            history.shift();
            history.setCurrent (ThumpaAudioProcessor::smoothedGain (rawGain, history));
            gains.push_back (history.current());
        }

        return gains;
    }
}

//==============================================================================
// The boost law and its smoothing on their own.

TEST (ThumpaLaw, BoostFloorLiesTwelveDecibelsBelowTheThreshold)
{
    struct Case { double threshold, floor; };

    for (const auto& c : { Case { defaultThreshold, 0.0316228 },
                           Case { (double) std::pow (10.0f, -0.3f), 0.1258925 },
                           Case { (double) std::pow (10.0f, -1.5f), 0.0079433 } })
    {
        EXPECT_NEAR (ThumpaAudioProcessor::boostFloor (c.threshold), c.floor, 1.0e-7) << c.threshold;
        // 0.2511886 is 10^-0.6, the factor for twelve decibels down, so the floor follows the
        // threshold as a fixed ratio.
        EXPECT_NEAR (ThumpaAudioProcessor::boostFloor (c.threshold), c.threshold * 0.2511886, 1.0e-7);
    }
}

TEST (ThumpaLaw, BoostsOnlyStrictlyInsideTheWindow)
{
    const auto floor = ThumpaAudioProcessor::boostFloor (defaultThreshold);

    struct Case { const char* what; double level, gain, tolerance; };

    // A tolerance of 0.0 demands exactly 1.0, at both edges too. The boosted values agree with 3t
    // / (t + 2l) for level l and threshold t: half the threshold gives 3 / 2 = 1.5, and 0.05 gives
    // 0.3776776 / 0.2258925 = 1.67193.
    const Case cases[] = {
        { "0.05 inside the window",   0.05,             1.6719348, 1.0e-7 },
        { "half the threshold",       defaultThreshold / 2, 1.5,   1.0e-12 },
        { "0.0316 below the floor",   0.0316,           1.0,       0.0 },
        { "0.13 above the threshold", 0.13,             1.0,       0.0 },
        { "at the floor",             floor,            1.0,       0.0 },
        { "at the threshold",         defaultThreshold, 1.0,       0.0 },
        { "silence",                  0.0,              1.0,       0.0 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (ThumpaAudioProcessor::rawGain (c.level, defaultThreshold), c.gain, c.tolerance) << c.what;

    // Comparisons with NaN are false, so a NaN level must count as outside the window and leave
    // unity instead of spreading into the gain history.
    EXPECT_EQ (ThumpaAudioProcessor::rawGain (std::numeric_limits<double>::quiet_NaN(), defaultThreshold), 1.0);
}

TEST (ThumpaLaw, LargestBoostIsTheSameForEveryThreshold)
{
    for (auto threshold : { defaultThreshold, (double) std::pow (10.0f, -0.3f), (double) std::pow (10.0f, -1.5f) })
    {
        // The floor itself gets no boost, so the level is nudged just inside. The ratio of level
        // to threshold is then 0.2511886 whatever the threshold, and 3 / (1 + 2 * 0.2511886) =
        // 1.99684.
        const auto justAboveFloor = ThumpaAudioProcessor::boostFloor (threshold) * (1.0 + 1.0e-9);
        EXPECT_NEAR (ThumpaAudioProcessor::rawGain (justAboveFloor, threshold), 1.9968352, 1.0e-7) << threshold;
    }
}

TEST (ThumpaLaw, SteadyRawGainOfOneAndAHalfSettlesOnOneAndAQuarter)
{
    const auto gains = smoothedSeries (1.5, 40);
    // The first value is (1.5 + 1 + 1 + 1 + 1) / 5 = 1.1, the second (1.5 + 1.1 + 1 + 1 + 1) / 5 =
    // 1.12. From the fourth block on, no starting 1.0 is left among the previous gains.
    const double expected[] = { 1.1, 1.12, 1.144, 1.1728, 1.18736, 1.200832 };

    for (size_t block = 0; block < std::size (expected); ++block)
        EXPECT_NEAR (gains[block], expected[block], 1.0e-12) << "block " << block + 1;

    // The two checks pin the speed of settling as well as the limit: the error first drops under
    // 0.0001 at block 32.
    EXPECT_GE (std::abs (gains[30] - 1.25), 1.0e-4) << "block 31";
    EXPECT_LT (std::abs (gains[31] - 1.25), 1.0e-4) << "block 32";
}

TEST (ThumpaLaw, SmoothingSettlesHalfWayToTheRawGain)
{
    // At rest g = (raw + 3g + 1) / 5, which gives g = (raw + 1) / 2; the constant 1.0 in the mean
    // holds back half of the boost.
    EXPECT_NEAR (smoothedSeries (1.6719348, 200).back(), 1.3359674, 1.0e-7);
    EXPECT_NEAR (smoothedSeries (1.9968352, 200).back(), 1.4984176, 1.0e-7);

    // Silence from unity stays at unity exactly.
    for (auto gain : smoothedSeries (1.0, 20))
        EXPECT_EQ (gain, 1.0);
}

//==============================================================================
// As a host drives it, in both precisions.

template <typename Sample>
using ThumpaSequence = ProductFixture<ThumpaAudioProcessor, Sample>;
// The typed tests run once for each type in SampleTypes. Fixture members need this-> in them,
// because the base class depends on the type parameter.
TYPED_TEST_SUITE (ThumpaSequence, SampleTypes);

TYPED_TEST (ThumpaSequence, SideChainLevelInsideTheWindowSettlesOnTheWorkedBoost)
{
    for (int block = 0; block < 80; ++block)
    {
        this->processConstant (0.05);

        // After the filter's first few samples the side chain carries the level itself.
        if (block >= 1)
        {
            // The recovered raw gain can be judged from the second block on, while the smoothed
            // gain needs dozens of blocks to come to rest.
            ASSERT_NEAR (lastRawGain (this->processor.gainHistory), 1.6719348, 1.0e-4) << "block " << block;
        }
    }

    EXPECT_NEAR (this->processor.gainHistory.current(), 1.3359674, 1.0e-4);
    EXPECT_EQ (this->processor.meterGain.get(), this->processor.gainHistory.current());
}

TYPED_TEST (ThumpaSequence, HalfTheThresholdGivesTheWorkedSequence)
{
    const double expected[] = { 1.1, 1.12, 1.144, 1.1728, 1.18736, 1.200832 };

    for (size_t block = 0; block < std::size (expected); ++block)
    {
        // No warm-up block is skipped here, so the tolerance is far wider than in the law test. An
        // error in the raw gain reaches the smoothed one divided by five.
        this->processConstant (this->value ("threshold") / 2.0);
        EXPECT_NEAR (this->processor.gainHistory.current(), expected[block], 2.0e-4) << "block " << block + 1;
    }
}

TYPED_TEST (ThumpaSequence, SideChainIsTakenBeforeTheInputGain)
{
    this->set ("inputgain", 0.5f);
    ASSERT_TRUE (this->prepare (2));

    for (int block = 0; block < 4; ++block)
        this->processConstant (0.05);

    // The side chain must see 0.05. Taken after the input gain it would see 0.025, which is below
    // the floor of 0.0316, and the raw gain would be 1.0.
    EXPECT_NEAR (lastRawGain (this->processor.gainHistory), 1.6719348, 1.0e-4);
    EXPECT_NEAR (this->processor.inputLevel[0].get(), 0.025, 1.0e-4);
}

TYPED_TEST (ThumpaSequence, LowPassKeepsBrightContentFromTheDetector)
{
    // A 15 kHz tone whose RMS lies inside the window: boosted through a
    // 20 kHz side chain (raw gain about 1.42), below the floor through a 1 kHz one.
    const auto runTone = [this] (float lowPassKHz)
    {
        // The parameter takes kilohertz, whatever its id suggests: 20.0 stands for 20 kHz.
        this->set ("lowpasshz", lowPassKHz);
        this->prepare (2);
        // Both runs start from unity, so the second cannot inherit gains from the first.
        this->processor.gainHistory.fill (1.0);

        for (int block = 0; block < 6; ++block)
        {
            // The offset carries the tone's phase on from the previous block. A jump at the block
            // edge would put low frequencies into the 1 kHz side chain.
            auto buffer = makeSine<TypeParam> (2, this->blockSize, 0.1, 15000.0, HostDriver::defaultSampleRate,
                                               block * this->blockSize);
            this->process (buffer);
        }

        return lastRawGain (this->processor.gainHistory);
    };

    EXPECT_GT (runTone (20.0f), 1.4);
    EXPECT_NEAR (runTone (1.0f), 1.0, 1.0e-9);
}

TYPED_TEST (ThumpaSequence, CutOffStaysBelowNyquistAtLowSampleRates)
{
    for (auto sampleRate : { 8000.0, 16000.0, 22050.0, 32000.0, 44100.0 })
    {
        SCOPED_TRACE (sampleRate);
        // At 8 kHz the Nyquist frequency is 4 kHz. A filter designed above it would not settle on
        // the constant level, and the recovered gain would miss 1.6719.
        ASSERT_TRUE (this->prepare (2, sampleRate));
        this->processor.gainHistory.fill (1.0);

        for (int block = 0; block < 8; ++block)
            this->processConstant (0.05);

        // A stable low-pass passes the level unchanged.
        EXPECT_NEAR (lastRawGain (this->processor.gainHistory), 1.6719348, 1.0e-3);
        EXPECT_TRUE (std::isfinite (this->processor.getSideChain().template loudestLevel<TypeParam> (2, true)));
    }
}

TYPED_TEST (ThumpaSequence, EveryChannelHasItsFilterAndTheLouderOneCounts)
{
    for (auto numChannels : { 1, 2 })
    {
        ASSERT_TRUE (this->prepare (numChannels));
        EXPECT_EQ (this->processor.getSideChain().template channelsFor<TypeParam>().filters.size(), numChannels);
    }

    // Only the right channel carries a level: it is filtered and detected.
    this->processor.gainHistory.fill (1.0);

    for (int block = 0; block < 6; ++block)
    {
        auto buffer = makeConstant<TypeParam> (2, this->blockSize, (TypeParam) 0.05);
        // Averaging the two channels would give 0.025, below the floor, and no boost; the expected
        // gain needs the louder channel alone.
        buffer.clear (0, 0, this->blockSize);
        this->process (buffer);
    }

    EXPECT_NEAR (lastRawGain (this->processor.gainHistory), 1.6719348, 1.0e-4);
}

TYPED_TEST (ThumpaSequence, BoostIsReportedToTheHostMeterAsNoReduction)
{
    this->processor.automationEnabled = true;
    this->processor.automationWrite = true;
    ASSERT_EQ (hostMeterSeenByHost (this->processor), 1.0f);    // sent by reset

    this->processConstant (0.05);
    const auto gain = this->processor.gainHistory.current();
    ASSERT_GT (gain, 1.0);

    // The recorder is attached after the block and before the timer tick, so it hears what the
    // tick sends: exactly one value, 0.0.
    ParameterRecorder hostMeter (HostDriver::parameter (this->processor, "hostmeter"));
    timerTick (this->processor);
    EXPECT_EQ (hostMeter.values, std::vector<float> { 0.0f });
    // Gain 1.0 maps to 0 and 3.0 to 1, so a first-block gain near 1.134 gives about 0.067. The
    // expected value is snapped as the parameter snaps it, which allows an exact comparison.
    EXPECT_EQ (normalisedValue (this->processor, "dynamics"), afterSnapping (this->processor, "dynamics", (float) ((gain - 1.0) / 2.0)));
}

TYPED_TEST (ThumpaSequence, BypassKeepsTheBoostForTheFirstBlockAfter)
{
    for (int block = 0; block < 10; ++block)
        this->processConstant (0.05);

    const auto boost = this->processor.gainHistory.current();
    this->set ("bypass", 1.0f);
    this->processConstant (0.05);

    // The timer sees current and previous differ all through the bypass.
    EXPECT_EQ (this->processor.gainHistory.previous(), 1.0);
    EXPECT_EQ (this->processor.gainHistory.current(), boost);

    this->set ("bypass", 0.0f);
    const auto output = this->processConstant (0.05);
    // The first sample still carries the gain from before the bypass, because the block starts its
    // ramp there. The product is formed in the sample type to match exactly.
    EXPECT_EQ (output.getSample (0, 0), (TypeParam) 0.05 * (TypeParam) boost);
}

TYPED_TEST (ThumpaSequence, ReadModeCarriesALaneOfTwo)
{
    this->processor.automationEnabled = true;
    HostDriver::setParameter (this->processor, "dynamics", 2.0f);
    timerTick (this->processor);

    for (int block = 0; block < 3; ++block)
    {
        // 0.3 lies above the threshold, where the law alone gives 1.0, so the factor of two can
        // come only from the parameter.
        const auto output = this->processConstant (0.3);
        EXPECT_EQ (output.getSample (1, this->blockSize / 2), (TypeParam) 0.3 * (TypeParam) 2.0);
    }

    EXPECT_EQ (this->processor.meterGain.get(), 2.0);
}

} // namespace velmora::test::thumpa
