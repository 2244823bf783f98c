/*
 * Feeds SiboAudioProcessor with input and settings at or beyond the usual limits: NaN and
 * infinity, extreme parameters, a channel too many, no prepare call and a very low sample rate.
 * After processing, the tests read the gain history, the side-chain level or the audio to see that
 * the gain stays finite and not negative and that the detector recovers.
 */
#include "SiboTestFixture.h"

#include <limits>

namespace velmora::test
{

template <typename Sample>
using SiboRobustness = SiboFixture<Sample>;
// Each TYPED_TEST below runs once for each type in SampleTypes.
TYPED_TEST_SUITE (SiboRobustness, SampleTypes);

static bool allFinite (const GainHistory& history)
{
    for (int i = 0; i < history.size(); ++i)
        if (! std::isfinite (history[i]))
            return false;

    return true;
}

TYPED_TEST (SiboRobustness, NonFiniteInputNeitherPoisonsTheHistoryNorSticksInTheSideChain)
{
    const auto nan = std::numeric_limits<TypeParam>::quiet_NaN();
    const auto inf = std::numeric_limits<TypeParam>::infinity();

    for (auto bad : { nan, inf, -inf })
    {
        SCOPED_TRACE (bad);
        // Prepares again for each bad value, so that what one leaves behind is not blamed on the
        // next.
        ASSERT_TRUE (prepareWithTimerByHand (this->processor, 2, this->isDouble));

        auto poisoned = makeSine<TypeParam> (2, this->blockSize, 0.1, 1000.0);
        poisoned.setSample (0, 100, bad);
        this->process (poisoned);

        EXPECT_TRUE (allFinite (this->processor.gainHistory));
        // Also fails for NaN, since comparisons with NaN are false.
        EXPECT_GE (this->processor.gainHistory.current(), 0.0);

        // Within a few blocks of ordinary audio everything is finite again and
        // a quiet signal is no longer cut by a stale detector.
        juce::AudioBuffer<TypeParam> output;

        for (int block = 0; block < 8; ++block)
        {
            // The last argument moves the start on by one block each time, so the sine runs on
            // without a jump that the detector could pick up.
            output = makeSine<TypeParam> (2, this->blockSize, 0.01, 1000.0, HostDriver::defaultSampleRate, block * this->blockSize);
            this->process (output);
        }

        EXPECT_TRUE (allFinite (output));
        EXPECT_TRUE (allFinite (this->processor.gainHistory));
        EXPECT_TRUE (std::isfinite (this->processor.getSideChain().template loudestLevel<TypeParam> (2, true)));
        EXPECT_LT (this->processor.getSideChain().template loudestLevel<TypeParam> (2, true), 0.01);
        // A detector stuck at a high or non-finite level would keep the gain low here, although
        // the input peaks at just 0.01.
        EXPECT_GT (this->processor.gainHistory.current(), 0.5);
    }
}

TYPED_TEST (SiboRobustness, GainIsNeverBelowZero)
{
    // Deepest cut, lowest threshold, a very loud sibilant: the law alone would go negative.
    this->set ("depth", 10.0f);
    this->set ("threshold", 0.005f);
    this->set ("inputgain", 3.9810717f);

    for (int block = 0; block < 20; ++block)
    {
        auto buffer = makeSine<TypeParam> (2, this->blockSize, 1.0, 9000.0, HostDriver::defaultSampleRate, block * this->blockSize);
        // Copied first because processing overwrites the buffer, and the sign check needs both
        // versions.
        auto input = buffer;
        this->process (buffer);

        EXPECT_GE (this->processor.gainHistory.current(), 0.0) << "block " << block;

        // No sample changes sign: the block is attenuated, never inverted.
        for (int i = 0; i < this->blockSize; ++i)
            EXPECT_GE (buffer.getSample (0, i) * input.getSample (0, i), (TypeParam) 0) << "block " << block << " sample " << i;
    }
}

TYPED_TEST (SiboRobustness, InfiniteInputDrivesTheClipGuardToSilenceNotInversion)
{
    auto buffer = makeConstant<TypeParam> (2, this->blockSize, std::numeric_limits<TypeParam>::infinity());
    this->process (buffer);

    // Exactly zero: a finite gain above it would leave infinite output, and one below it would
    // invert the block.
    EXPECT_EQ (this->processor.gainHistory.current(), 0.0);
    EXPECT_EQ ((double) this->processor.meterGain, 0.0);
}

TYPED_TEST (SiboRobustness, BlocksWiderThanThePreparedLayoutSkipTheMissingFilters)
{
    // Prepared for mono, then handed a stereo block.
    ASSERT_TRUE (prepareWithTimerByHand (this->processor, 1, this->isDouble));

    auto buffer = makeSine<TypeParam> (2, this->blockSize, 0.5, 8000.0);
    this->process (buffer);

    EXPECT_TRUE (std::isfinite (this->processor.gainHistory.current()));
}

TEST (SiboRobustnessBeforePrepare, ProcessingBeforePrepareToPlayDoesNotCrash)
{
    SiboAudioProcessor processor;

    auto buffer = makeSine<float> (2, 256, 0.5, 8000.0);
    HostDriver::process (processor, buffer);

    EXPECT_TRUE (std::isfinite (processor.gainHistory.current()));
    // With nothing prepared, the gain is expected to stay at unity, not merely finite.
    EXPECT_EQ (processor.gainHistory.current(), 1.0);
}

TYPED_TEST (SiboRobustness, LowSampleRatesKeepTheSideChainStable)
{
    // 8 kHz: a 9 kHz cut-off lies above Nyquist and must be limited.
    ASSERT_TRUE (prepareWithTimerByHand (this->processor, 2, this->isDouble, 8000.0, 256));
    // Nyquist is 8000 / 2 = 4 kHz here, and a filter designed above it can become unstable.
    this->set ("highpasshz", 9.0f);

    for (int block = 0; block < 50; ++block)
    {
        auto buffer = makeSine<TypeParam> (2, 256, 0.3, 3000.0, 8000.0, block * 256);
        this->process (buffer);
    }

    // 50 * 256 samples are 1.6 seconds at this rate, time enough for an unstable filter to grow
    // far beyond 10 from an input of 0.3.
    const auto level = this->processor.getSideChain().template loudestLevel<TypeParam> (2, true);
    EXPECT_TRUE (std::isfinite (level));
    EXPECT_LT (level, 10.0);
}

} // namespace velmora::test
