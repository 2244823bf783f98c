/*
 * Checks a gain law that expands levels between a threshold and a fixed window top, and lets the
 * gain drift back towards unity outside that window. Both branches work on the history of earlier
 * gains, so results depend on the order of blocks and on what the history held at the start. The
 * law tests own a history and drive it directly; the processor tests repeat the same sequences
 * with constant blocks and add the output guard, the meters, preparation and the host parameters.
 */
#include "ProductFixture.h"
#include "ZingoAudioProcessor.h"

namespace velmora::test::zingo
{

namespace
{
    const auto defaultThreshold = (double) std::pow (10.0f, -0.6f);

    /** Runs the history shift and the law over a steady level. */
    std::vector<double> expansionSeries (GainHistory& history, double level, double threshold, int numBlocks)
    {
        std::vector<double> gains;

        for (int block = 0; block < numBlocks; ++block)
        {
            // Shifting first makes the last result the previous gain that expandedGain averages
            // with.
            history.shift();
            history.setCurrent (ZingoAudioProcessor::expandedGain (level, threshold, history));
            gains.push_back (history.current());
        }

        return gains;
    }
}

//==============================================================================
// The expansion law on its own.

TEST (ZingoLaw, SteadyLevelInsideTheWindowHalvesTheDistanceToItsTarget)
{
    GainHistory history (4);
    const auto gains = expansionSeries (history, defaultThreshold + 0.25, defaultThreshold, 30);

    // Inside the window the gain is (target + previous) / 2 with target 1 + level - threshold.
    // Here the target is 1.25: (1.25 + 1) / 2 = 1.125, then (1.25 + 1.125) / 2 = 1.1875. The
    // distance halves with each block, so after 30 it is about 2e-10.
    EXPECT_NEAR (gains[0], 1.125, 1.0e-12);
    EXPECT_NEAR (gains[1], 1.1875, 1.0e-12);
    EXPECT_NEAR (gains[2], 1.21875, 1.0e-12);
    EXPECT_NEAR (gains.back(), 1.25, 1.0e-8);
}

TEST (ZingoLaw, TargetIsHighestJustBelowTheTopOfTheWindow)
{
    struct Case { double threshold, limit; };

    for (const auto& c : { Case { 0.125, 1.825 }, Case { defaultThreshold, 1.6988 } })
    {
        GainHistory history (4);
        // The top itself is outside the window, so the level is the next double below 0.95. The
        // limit is 1 + 0.95 - threshold: 1.825 for 0.125.
        const auto justBelowTop = std::nextafter (ZingoAudioProcessor::windowTop, 0.0);
        EXPECT_NEAR (expansionSeries (history, justBelowTop, c.threshold, 60).back(), c.limit, 5.0e-5) << c.threshold;
    }
}

TEST (ZingoLaw, OutsideTheWindowTheGainRelaxesThroughTheMeanOfFour)
{
    struct Case { const char* what; double level; };

    // Both edges count as outside, and the level plays no part there: four different levels give
    // one sequence.
    for (const auto& c : { Case { "silence", 0.0 }, Case { "at the threshold", defaultThreshold },
                           Case { "at the top of the window", 0.95 }, Case { "above the window", 1.5 } })
    {
        SCOPED_TRACE (c.what);
        GainHistory history (4);
        history.fill (1.2488);

        const auto gains = expansionSeries (history, c.level, defaultThreshold, 4);
        // The mean takes the three previous gains and 1.0: (3 * 1.2488 + 1) / 4 = 1.1866, then (2
        // * 1.2488 + 1.1866 + 1) / 4 = 1.1711. The fall is slow at first because old gains stay in
        // the mean for three blocks.
        const double expected[] = { 1.1866, 1.1711, 1.1516, 1.1273 };

        for (size_t block = 0; block < std::size (expected); ++block)
            EXPECT_NEAR (gains[block], expected[block], 1.0e-4) << "block " << block + 1;
    }
}

TEST (ZingoLaw, GainBelowUnityFromTheGuardIsCarriedIntoTheMeans)
{
    GainHistory history (4);
    history.setCurrent (0.95);

    const auto gains = expansionSeries (history, 0.0, defaultThreshold, 4);

    EXPECT_NEAR (gains[0], (1.0 + 1.0 + 0.95 + 1.0) * 0.25, 1.0e-15);
    // The means run 0.9875, 0.9844, 0.9805 and 0.9881. The last no longer contains 0.95 itself but
    // is still held below unity by the means made from it.
    EXPECT_LT (gains[2], 1.0);
    EXPECT_LT (gains[3], 1.0);
}

//==============================================================================
// As a host drives it, in both precisions.

template <typename Sample>
using ZingoSequence = ProductFixture<ZingoAudioProcessor, Sample>;
TYPED_TEST_SUITE (ZingoSequence, SampleTypes);

TYPED_TEST (ZingoSequence, SteadyPeakAQuarterAboveTheThresholdExpandsByTheWorkedSequence)
{
    const auto threshold = this->value ("threshold");
    // Rounding to the sample type first gives the level the buffer really holds, which the exact
    // comparison at the end needs when the samples are float.
    const auto level = (double) (TypeParam) (threshold + 0.25);
    const double expected[] = { 1.125, 1.1875, 1.21875 };

    for (size_t block = 0; block < std::size (expected); ++block)
    {
        this->processConstant (threshold + 0.25);
        EXPECT_NEAR (this->processor.gainHistory.current(), expected[block], 2.0e-7) << "block " << block + 1;
        EXPECT_FALSE (this->processor.postGainClip[0].get());
    }

    // Exactly the law's value for the level the block carried.
    EXPECT_EQ (this->processor.meterGain.get(),
               ((level - threshold) + 1.0 + this->processor.gainHistory.previous()) * 0.5);
}

TYPED_TEST (ZingoSequence, LeavingTheWindowRelaxesFromTheReachedGain)
{
    const auto threshold = this->value ("threshold");

    // The target is 1.2488 and the distance halves with each block, so 40 blocks bring the gain to
    // the value the relaxing sequence starts from.
    for (int block = 0; block < 40; ++block)
        this->processConstant (threshold + 0.2488);

    ASSERT_NEAR (this->processor.gainHistory.current(), 1.2488, 1.0e-6);

    const double expected[] = { 1.1866, 1.1711, 1.1516, 1.1273 };

    for (size_t block = 0; block < std::size (expected); ++block)
    {
        this->processConstant (0.0);
        EXPECT_NEAR (this->processor.gainHistory.current(), expected[block], 1.0e-4) << "block " << block + 1;
    }
}

TYPED_TEST (ZingoSequence, GuardAboveTheWindowSetsTheWorkedGain)
{
    this->processConstant (1.1);

    // 1.1 is above the window and the history is all ones, so the law alone would give 1.0; the
    // 0.95 stored in the history is the guard's.
    EXPECT_NEAR (this->processor.gainHistory.current(), 0.95, 1.0e-7);
    EXPECT_TRUE (this->processor.postGainClip[0].get());

    // The gain below unity then enters the means.
    this->processConstant (0.0);
    EXPECT_LT (this->processor.gainHistory.current(), 1.0);
}

TYPED_TEST (ZingoSequence, PrepareKeepsTheExpandedGainForTheMeters)
{
    // Three blocks give 1.125, 1.1875 and 1.21875; two would not pass the check against 1.2.
    for (int block = 0; block < 3; ++block)
        this->processConstant (this->value ("threshold") + 0.25);

    const auto expanded = this->processor.meterGain.get();
    ASSERT_GT (expanded, 1.2);

    ASSERT_TRUE (this->prepare (2));
    EXPECT_EQ (this->processor.meterGain.get(), expanded);
    EXPECT_EQ (this->processor.gainHistory.current(), expanded);
    EXPECT_EQ (this->processor.inputLevel[0].get(), 0.0);
    EXPECT_EQ (this->processor.outputLevel[0].get(), 0.0);

    // The first block after it ramps on from there.
    const auto output = this->processConstant (0.1);
    // 0.1 is below the threshold, so the new gain is lower, but the ramp must begin at the kept
    // gain or the output would jump.
    EXPECT_EQ (output.getSample (0, 0), (TypeParam) 0.1 * (TypeParam) expanded);
}

TYPED_TEST (ZingoSequence, ExpansionIsReportedToTheHostMeterAsNoReduction)
{
    // The meter is moved off zero first, so that the report of 0.0 is a change the recorder can
    // hear.
    HostDriver::parameter (this->processor, "hostmeter").setValueNotifyingHost (0.5f);
    this->processor.automationEnabled = true;
    this->processor.automationWrite = true;

    this->processConstant (this->value ("threshold") + 0.25);

    ParameterRecorder hostMeter (HostDriver::parameter (this->processor, "hostmeter"));
    timerTick (this->processor);

    EXPECT_EQ (hostMeter.values, std::vector<float> { 0.0f });
    EXPECT_EQ (normalisedValue (this->processor, "dynamics"),
               afterSnapping (this->processor, "dynamics", (float) ((this->processor.gainHistory.current() - 1.0) / 3.0)));
}

TYPED_TEST (ZingoSequence, GainsSpanAQuarterToFourWithUnityPastMidTravel)
{
    auto& gain = HostDriver::parameter (this->processor, "inputgain");
    // A linear range from 0.25 to 4 would put unity at 0.75 / 3.75 = 0.2, so the value shows that
    // the range is skewed.
    EXPECT_NEAR (gain.convertTo0to1 (1.0f), 0.556, 5.0e-4);

    // The loudest input gain: a block to ramp up, then four times the level.
    this->set ("inputgain", 4.0f);
    this->processConstant (0.1);
    this->processConstant (0.1);
    EXPECT_NEAR (this->processor.inputLevel[0].get(), 0.4, 1.0e-6);
}

} // namespace velmora::test::zingo
