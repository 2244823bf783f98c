/*
 * Checks Squeezel's gain computer in two layers. The first calls the static gain law, ratio
 * factor, smoothing and level history directly with known numbers. The second drives a prepared
 * processor block by block, in float and in double, and reads back its level history, gain history
 * and meters. The two meet in rawAtDefaults, which predicts a block's unsmoothed gain, and
 * lastRawGain, which undoes the smoothing so that single blocks can be compared with the law.
 */
#include "ProductFixture.h"
#include "SqueezelAudioProcessor.h"

namespace velmora::test
{

namespace
{
    // The defaults, as the parameters hold them.
    const auto threshold = (double) std::pow (10.0f, -18.0f * 0.05f);
    // The articulation level is relative to the threshold: 10^-0.9 * 10^-0.6 = 10^-1.5, about
    // 0.0316.
    const auto articulationLevel = threshold * (double) std::pow (10.0f, -0.6f);
    const auto defaultRatioFactor = 2.275;      // at ratio 3

    double rawAtDefaults (double level, double trend)
    {
        return SqueezelAudioProcessor::rawGain (level, threshold, articulationLevel, defaultRatioFactor, trend);
    }

    /** The raw gain of the last block, recovered from the mean of four. */
    double lastRawGain (const GainHistory& history)
    {
        // Smoothing gives g = (raw + a + b + c) / 4, so raw = 4g - a - b - c. Index 3 is the
        // newest gain here, whereas the level history has its newest entry at index 0. This holds
        // only for blocks that were smoothed.
        return 4.0 * history[3] - history[2] - history[1] - history[0];
    }
}

//==============================================================================
// The law, the ratio factor and the history length on their own.

TEST (SqueezelLaw, RawGainsAtTheDefaults)
{
    struct Case { const char* what; double level, trend, gain; };

    // The expected gains fit 1 - (level - threshold) / (level + articulationLevel * factor). For
    // 0.5 that is 1 - 0.3741 / 0.5719 = 0.3459; for 0.1 the difference is negative and gives 1 +
    // 0.0259 / 0.1719 = 1.1506. Above the threshold the trend has no effect; below it, a boost
    // needs a falling trend and a level over the articulation level.
    const Case cases[] = {
        { "0.5 above the threshold",             0.5,  0.0,   0.3459 },
        { "0.25 above the threshold",            0.25, 0.0,   0.6145 },
        { "above the threshold, rising",         0.5,  0.1,   0.3459 },
        { "0.1 below the threshold, falling",    0.1,  -0.01, 1.1506 },
        { "0.05 below the threshold, falling",   0.05, -0.01, 1.6224 },
        { "below the threshold, steady",         0.1,  0.0,   1.0 },
        { "below the threshold, rising",         0.1,  0.01,  1.0 },
        { "below the articulation level",        0.02, -0.01, 1.0 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (rawAtDefaults (c.level, c.trend), c.gain, 1.0e-4) << c.what;

    EXPECT_NEAR (articulationLevel, 0.0316228, 1.0e-7);
}

TEST (SqueezelLaw, ComparisonsAreStrict)
{
    // At the threshold the quotient is 0, falling or not; at the articulation level nothing acts.
    EXPECT_EQ (rawAtDefaults (threshold, -0.01), 1.0);
    EXPECT_EQ (rawAtDefaults (threshold, 0.0), 1.0);
    // The gain jumps here: exactly at the articulation level it is 1, and 0.1 % higher it is
    // already about 1.91.
    EXPECT_EQ (rawAtDefaults (articulationLevel, -0.01), 1.0);
    EXPECT_GT (rawAtDefaults (articulationLevel * 1.001, -0.01), 1.9);
    // Every comparison with NaN is false, so a NaN level must fall through to unity instead of
    // spreading into the gain history.
    EXPECT_EQ (rawAtDefaults (std::numeric_limits<double>::quiet_NaN(), -0.01), 1.0);
}

TEST (SqueezelLaw, LargestBoostLiesJustAboveTheArticulationLevel)
{
    struct Case { float articulate, ratio; double boost; };

    for (const auto& c : { Case { std::pow (10.0f, -0.6f), 3.0f, 1.9102 }, Case { 0.25f, 6.0f, 3.7273 } })
    {
        const auto w = threshold * (double) c.articulate;
        const auto v = SqueezelAudioProcessor::ratioFactor (c.ratio);

        // The factor 1 + 1e-9 steps just past the strict lower bound, where the boost peaks
        // because it shrinks as the level climbs towards the threshold.
        EXPECT_NEAR (SqueezelAudioProcessor::rawGain (w * (1.0 + 1.0e-9), threshold, w, v, -0.01), c.boost, 1.0e-4);
        // With the level equal to w the threshold cancels out, leaving articulate and the ratio
        // factor. For 0.25 and 0.1: 1 + 0.75 / (0.25 * 1.1) = 3.7273.
        EXPECT_NEAR (1.0 + (1.0 - c.articulate) / (c.articulate * (v + 1.0)), c.boost, 1.0e-4);
    }
}

TEST (SqueezelLaw, RatioFactorRunsFromThreeToATenth)
{
    for (auto [ratio, factor] : { std::pair { 2.0f, 3.0 }, { 3.0f, 2.275 }, { 4.0f, 1.55 }, { 6.0f, 0.1 } })
        EXPECT_NEAR (SqueezelAudioProcessor::ratioFactor (ratio), factor, 1.0e-6) << ratio;

    // Computed in single precision, then widened: 2.275f, not 2.275.
    EXPECT_EQ (SqueezelAudioProcessor::ratioFactor (3.0f), 2.2750000953674316);
    EXPECT_EQ (SqueezelAudioProcessor::ratioFactor (4.0f), 1.5499999523162842);
}

TEST (SqueezelLaw, SmoothingIsTheMeanOfTheRawGainAndThreePreviousGains)
{
    // Slots 0 to 2 hold the previous gains: (0.2 + 0.9 + 0.8 + 0.7) / 4 = 0.65. Slot 3 is left
    // unset because it must not enter the mean.
    GainHistory history (4);
    history.set (0, 0.9);
    history.set (1, 0.8);
    history.set (2, 0.7);

    EXPECT_DOUBLE_EQ (SqueezelAudioProcessor::smoothedGain (0.2, history), 0.65);
}

TEST (SqueezelLevelHistory, LengthFollowsTheSampleRateWithinItsCapacity)
{
    // The lengths match sampleRate / 3200 rounded up and held within 1 to 61: 44100 / 3200 = 13.8
    // gives 14, and 195201 / 3200 would give 62.
    const std::pair<double, int> cases[] = {
        { 44100.0, 14 }, { 48000.0, 15 }, { 96000.0, 30 }, { 192000.0, 60 }, { 8000.0, 3 },
        { 3200.0, 1 }, { 1000.0, 1 }, { 195200.0, 61 },
        // Beyond 195.2 kHz the rule would ask for more entries than there are.
        { 195201.0, 61 }, { 384000.0, 61 }, { 1.0e12, 61 }, { std::numeric_limits<double>::infinity(), 61 },
        // No usable rate: a window of one block, so no trend.
        { 0.0, 1 }, { -48000.0, 1 }, { std::numeric_limits<double>::quiet_NaN(), 1 },
    };

    for (auto [sampleRate, length] : cases)
        EXPECT_EQ (SqueezelLevelHistory::lengthFor (sampleRate), length) << sampleRate;
}

TEST (SqueezelLevelHistory, TrendIsTheLastLevelLessTheOneLeavingTheWindow)
{
    SqueezelLevelHistory history;
    history.setSampleRate (16000.0);    // 5 blocks
    ASSERT_EQ (history.getLength(), 5);

    const double levels[] = { 0.5, 0.4, 0.3, 0.2, 0.1, 0.1, 0.6 };
    const double trends[] = { 0.0, 0.5, 0.4, 0.3, 0.2, 0.1 - 0.5, 0.1 - 0.4 };

    for (size_t block = 0; block < std::size (levels); ++block)
    {
        // advance() must come before setNewest(): it returns the trend from levels already stored,
        // so a block's own level first counts one block later. At block 5 that is levels[4] -
        // levels[0] = 0.1 - 0.5.
        EXPECT_NEAR (history.advance(), trends[block], 1.0e-15) << "block " << block;
        history.setNewest (levels[block]);
    }

    EXPECT_EQ (history[0], 0.6);
    EXPECT_EQ (history[4], 0.3);
    // Index 5 lies beyond the window of five and stays at zero.
    EXPECT_EQ (history[5], 0.0);
}

//==============================================================================
// As a host drives it, in both precisions.

template <typename Sample>
using SqueezelSequence = ProductFixture<SqueezelAudioProcessor, Sample>;
TYPED_TEST_SUITE (SqueezelSequence, SampleTypes);

TYPED_TEST (SqueezelSequence, HistoryLengthIsSixtyOneUntilPrepared)
{
    // A separate processor is needed because SetUp has already prepared the fixture's own.
    SqueezelAudioProcessor fresh;
    EXPECT_EQ (fresh.getLevelHistory().getLength(), 61);

    for (auto [sampleRate, length] : { std::pair { 44100.0, 14 }, { 48000.0, 15 }, { 96000.0, 30 },
                                       { 192000.0, 60 }, { 8000.0, 3 }, { 384000.0, 61 } })
    {
        ASSERT_TRUE (this->prepare (2, sampleRate));
        EXPECT_EQ (this->processor.getLevelHistory().getLength(), length) << sampleRate;
    }
}

TYPED_TEST (SqueezelSequence, SteadyLevelAboveTheThresholdSettlesOnTheRawGain)
{
    // The mean of four closes the remaining distance by about 13 % per block.
    for (int block = 0; block < 200; ++block)
        this->processConstant (0.5);

    EXPECT_NEAR (this->processor.gainHistory.current(), 0.3459, 1.0e-4);
    EXPECT_EQ (this->processor.meterGain.get(), this->processor.gainHistory.current());
    EXPECT_EQ (this->processor.meterPeakGain.get(), this->processor.gainHistory.current());
}

TYPED_TEST (SqueezelSequence, OneSidedStereoSignalIsDetectedAtHalfItsLevel)
{
    for (int block = 0; block < 200; ++block)
    {
        // The buffer is rebuilt for each block because processing works in place and would
        // otherwise feed the output back in.
        auto buffer = makeConstant<TypeParam> (2, this->blockSize, (TypeParam) 0.5);
        buffer.clear (1, 0, this->blockSize);
        this->process (buffer);
    }

    EXPECT_NEAR (this->processor.getLevelHistory()[0], 0.25, 1.0e-7);
    EXPECT_NEAR (this->processor.gainHistory.current(), 0.6145, 1.0e-4);

    // Mono divides by one.
    ASSERT_TRUE (this->prepare (1));
    this->processConstant (0.5, 1);
    EXPECT_NEAR (this->processor.getLevelHistory()[0], 0.5, 1.0e-7);
}

TYPED_TEST (SqueezelSequence, FallFromAboveTheThresholdBoostsForAWindowLessOne)
{
    const auto n = this->processor.getLevelHistory().getLength();
    ASSERT_EQ (n, 15);

    // More blocks than the window holds, so every entry is 0.5 before the fall.
    for (int block = 0; block < 40; ++block)
        this->processConstant (0.5);

    // The level goes through TypeParam so that the float run expects the boost for 0.1f. Only the
    // sign of the trend matters, so -0.4 gives the same 1.1506 as -0.01 in the table.
    const auto boost = rawAtDefaults ((double) (TypeParam) 0.1, -0.4);
    EXPECT_NEAR (boost, 1.1506, 5.0e-5);

    // The block of the fall, n - 1 boosted blocks, then the window is flat again.
    for (int block = 0; block <= n + 1; ++block)
    {
        this->processConstant (0.1);
        // Block 0 still sees 0.5 - 0.5 = 0. Blocks 1 to 14 see 0.1 - 0.5, and at block 15 the last
        // 0.5 has left the window, so the trend is 0 again.
        const auto expected = block >= 1 && block <= n - 1 ? boost : 1.0;
        EXPECT_NEAR (lastRawGain (this->processor.gainHistory), expected, 1.0e-7) << "block " << block;
    }
}

TYPED_TEST (SqueezelSequence, RiseFromSilenceBelowTheThresholdChangesNothing)
{
    for (int block = 0; block < 3; ++block)
        this->processConstant (0.0);

    for (int block = 0; block < 40; ++block)
    {
        this->processConstant (0.1);
        ASSERT_EQ (this->processor.gainHistory.current(), 1.0) << "block " << block;
    }
}

TYPED_TEST (SqueezelSequence, LevelAtTheThresholdGivesUnityEvenWhileFalling)
{
    const auto atThreshold = (double) (TypeParam) this->value ("threshold");
    // The level must hit the threshold exactly, so this guards against the cast to TypeParam
    // rounding it.
    ASSERT_EQ (atThreshold, this->value ("threshold"));

    for (int block = 0; block < 20; ++block)
        this->processConstant (0.5);

    this->processConstant (atThreshold);
    // The second block is needed because the trend lags by one: during the first it is still 0.5 -
    // 0.5.
    this->processConstant (atThreshold);

    EXPECT_LT (this->processor.getLevelTrend(), 0.0);
    EXPECT_NEAR (lastRawGain (this->processor.gainHistory), 1.0, 1.0e-12);
}

TYPED_TEST (SqueezelSequence, AtLowSampleRatesTheWindowIsOneBlockAndNothingBoosts)
{
    ASSERT_TRUE (this->prepare (2, 3200.0));
    ASSERT_EQ (this->processor.getLevelHistory().getLength(), 1);

    for (int block = 0; block < 20; ++block)
        this->processConstant (0.5);

    for (int block = 0; block < 20; ++block)
    {
        // 0.1 lies between the articulation level and the threshold, so any negative trend would
        // boost it. With one entry, the last level and the one leaving are the same, and the trend
        // is 0.
        this->processConstant (0.1);
        EXPECT_EQ (this->processor.getLevelTrend(), 0.0);
        EXPECT_NEAR (lastRawGain (this->processor.gainHistory), 1.0, 1.0e-12);
    }
}

TYPED_TEST (SqueezelSequence, HighestSampleRatesKeepTheWholeWindowInBounds)
{
    ASSERT_TRUE (this->prepare (2, 384000.0));
    ASSERT_EQ (this->processor.getLevelHistory().getLength(), 61);

    for (int block = 0; block < 70; ++block)
        this->processConstant (0.5);

    int boostedBlocks = 0;

    for (int block = 0; block < 70; ++block)
    {
        this->processConstant (0.1);

        // 1.1 separates unity from the boost of 1.1506. A window of 61 boosts for 61 - 1 = 60
        // blocks, and 70 blocks leave room to see it end.
        if (lastRawGain (this->processor.gainHistory) > 1.1)
            ++boostedBlocks;
    }

    EXPECT_EQ (boostedBlocks, 60);
}

TYPED_TEST (SqueezelSequence, BlockWithoutChannelsDetectsNoLevel)
{
    for (int block = 0; block < 5; ++block)
        this->processConstant (0.5);

    // With no channels there is nothing to average, and dividing by the channel count would give
    // NaN, which the finite checks would catch.
    juce::AudioBuffer<TypeParam> noChannels (0, this->blockSize);
    this->process (noChannels);

    EXPECT_EQ (this->processor.getLevelHistory()[0], 0.0);
    EXPECT_TRUE (std::isfinite (this->processor.getLevelTrend()));
    EXPECT_TRUE (std::isfinite (this->processor.gainHistory.current()));
}

TYPED_TEST (SqueezelSequence, BypassClearsTheLevelHistory)
{
    for (int block = 0; block < 5; ++block)
        this->processConstant (0.5);

    this->set ("bypass", 1.0f);
    this->processConstant (0.5);

    // The loop runs over the full capacity, not just the 15 entries in use, so no old level can
    // return if the window later grows.
    for (int i = 0; i < SqueezelLevelHistory::capacity; ++i)
        EXPECT_EQ (this->processor.getLevelHistory()[i], 0.0) << i;

    EXPECT_EQ (this->processor.meterPeakGain.get(), 1.0);
}

TYPED_TEST (SqueezelSequence, ReadModeAppliesTheLaneWithoutTheMean)
{
    this->processor.automationEnabled = true;
    // 1.0 is normalised and maps to the top of the dynamics range, 2.0. The tick is run by hand
    // because the fixture stops the timer.
    HostDriver::parameter (this->processor, "dynamics").setValueNotifyingHost (1.0f);
    timerTick (this->processor);

    this->processConstant (0.2);
    // One block reaches 2.0 at once, where the mean with three unity gains would give 1.25. The
    // level 0.2 is above the threshold, so the law itself would have reduced the gain.
    EXPECT_EQ (this->processor.gainHistory.current(), 2.0);
    EXPECT_EQ (this->processor.meterPeakGain.get(), 2.0);
}

} // namespace velmora::test
