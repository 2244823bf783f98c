#include "dsp/BlockGainRamp.h"
#include "dsp/ChannelLevel.h"
#include "support/HostDriver.h"

#include <gtest/gtest.h>

#include <cstring>

namespace velmora::test
{

namespace
{
    /** Equal to the bit: a +0 where -0 was expected is a difference. */
    template <typename Sample>
    bool sameBits (Sample a, Sample b)
    {
        return std::memcmp (&a, &b, sizeof (Sample)) == 0;
    }
}

//==============================================================================
template <typename Sample>
class SamplePasses : public ::testing::Test {};
using PassSampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE (SamplePasses, PassSampleTypes);

/** A ramp applied sample by sample, whole or in two parts, leaves every
    sample as JUCE's applyGainRamp does, and shows each sample before and
    after its gain, once, in order.
*/
TYPED_TEST (SamplePasses, AGainRampAppliedSampleBySampleIsJucesRampBitForBit)
{
    using T = TypeParam;

    struct Case { const char* name; double from, to; int numSamples, firstPart; };
    const Case cases[] = {
        { "a falling ramp",            1.0, 0.5, 512, 512 },
        { "a rising ramp in parts",    0.25, 3.9, 37, 10 },
        { "a ramp to silence",         0.9, 0.0, 100, 99 },
        { "a constant",                0.7, 0.7, 64, 64 },
        { "a constant in parts",       1.8, 1.8, 64, 1 },
        { "unity",                     1.0, 1.0, 64, 20 },
        { "silence",                   0.0, 0.0, 64, 30 },
        { "one sample",                1.0, 2.0, 1, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto input = makeNoise<T> (1, c.numSamples, 0.8f, 3);

        auto expected = input;
        expected.applyGainRamp (0, 0, c.numSamples, (T) c.from, (T) c.to);

        auto actual = input;
        auto* samples = actual.getWritePointer (0);
        std::vector<std::pair<T, T>> seen;
        auto see = [&seen] (T in, T out) { seen.emplace_back (in, out); };

        ChannelGainRamp<T> ramp ((T) c.from, (T) c.to, c.numSamples);
        ramp.apply (samples, c.firstPart, see);
        ramp.apply (samples + c.firstPart, c.numSamples - c.firstPart, see);

        ASSERT_EQ ((int) seen.size(), c.numSamples);

        for (int i = 0; i < c.numSamples; ++i)
        {
            ASSERT_TRUE (sameBits (actual.getSample (0, i), expected.getSample (0, i))) << "sample " << i;
            ASSERT_TRUE (sameBits (seen[(size_t) i].first, input.getSample (0, i))) << "sample " << i;
            ASSERT_TRUE (sameBits (seen[(size_t) i].second, expected.getSample (0, i))) << "sample " << i;
        }
    }
}

/** An RMS level summed sample by sample, and a peak found by the vector
    operations, are JUCE's getRMSLevel and getMagnitude of the same samples,
    to the bit.
*/
TYPED_TEST (SamplePasses, ALevelGatheredSampleBySampleIsJucesMeasureBitForBit)
{
    using T = TypeParam;

    for (auto numSamples : { 1, 2, 37, 512, 4096 })
    {
        SCOPED_TRACE (numSamples);
        auto buffer = makeNoise<T> (1, numSamples, 0.9f, numSamples);
        buffer.setSample (0, numSamples / 2, (T) -0.95);

        SquareSum<T> squares;

        for (int i = 0; i < numSamples; ++i)
            squares.add (buffer.getSample (0, i));

        EXPECT_EQ ((double) magnitudeOf (buffer.getReadPointer (0), numSamples), (double) buffer.getMagnitude (0, 0, numSamples));
        EXPECT_EQ (squares.rms (numSamples), (double) buffer.getRMSLevel (0, 0, numSamples));
    }

    EXPECT_EQ (SquareSum<T>().rms (0), 0.0);
}

} // namespace velmora::test
