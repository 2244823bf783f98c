/*
 * Holds per-sample gain ramps, level sums and ring-buffer stretches to the results of simpler or
 * established code. The typed tests run one input through JUCE's buffer operations and through
 * ChannelGainRamp, SquareSum and magnitudeOf, then ask for equality to the bit in float and in
 * double. The ring tests pass positions to processInRingStretches, which calls back with spans
 * that stop at the nearer ring's end, and compare the spans, the samples and the final positions.
 * Those positions are shared by reference: the callback reads them, and the splitter moves them on
 * afterwards.
 */
#include "dsp/BlockGainRamp.h"
#include "dsp/ChannelLevel.h"
#include "dsp/RingStretches.h"
#include "support/HostDriver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

namespace velmora::test
{

namespace
{
    /** Equal to the bit: a +0 where -0 was expected is a difference. */
    template <typename Sample>
    bool sameBits (Sample a, Sample b)
    {
        // Comparing the stored bytes also lets a NaN match the same NaN, which == would refuse.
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

    // firstPart is how many samples go to the first apply() call, from 0 to numSamples; the rest
    // go to the second. At either extreme one of the two calls is empty, which must do no harm.
    struct Case { const char* name; double from, to; int numSamples, firstPart; };
    // Silence needs the comparison by bits: for equal gains of 0 JUCE clears the samples to +0,
    // while multiplying a negative sample by 0 would leave -0. A ramp stops one step short of its
    // target: 0.9 to 0 over 100 samples moves by 0.009 and ends on a gain of about 0.009.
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

        // The ramp is given the whole length once and keeps its place between calls. In the
        // 37-sample case the gain grows by 3.65 / 37, about 0.0986, a sample, so the second call
        // has to start near 1.2365 and not at 0.25 again.
        ChannelGainRamp<T> ramp ((T) c.from, (T) c.to, c.numSamples);
        ramp.apply (samples, c.firstPart, see);
        ramp.apply (samples + c.firstPart, c.numSamples - c.firstPart, see);

        // Must hold before the loop below, which indexes seen up to numSamples.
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

    // Lengths such as 1, 2 and 37 leave samples over after whole vector registers, so the
    // remainder handling is measured too.
    for (auto numSamples : { 1, 2, 37, 512, 4096 })
    {
        SCOPED_TRACE (numSamples);
        auto buffer = makeNoise<T> (1, numSamples, 0.9f, numSamples);
        // The planted sample is negative, so a peak taken without the absolute value is found out.
        // At length 1 the index is 0 and this is the whole input.
        buffer.setSample (0, numSamples / 2, (T) -0.95);

        SquareSum<T> squares;

        for (int i = 0; i < numSamples; ++i)
            squares.add (buffer.getSample (0, i));

        EXPECT_EQ ((double) magnitudeOf (buffer.getReadPointer (0), numSamples), (double) buffer.getMagnitude (0, 0, numSamples));
        // A float converts to double exactly, so for float samples this can hold only if rms() has
        // already rounded its result to a float value.
        EXPECT_EQ (squares.rms (numSamples), (double) buffer.getRMSLevel (0, 0, numSamples));
    }

    // With no samples the mean would be 0 / 0, a NaN; the level has to be 0 instead.
    EXPECT_EQ (SquareSum<T>().rms (0), 0.0);
}

//==============================================================================
/** Which samples each stretch covers, and where the positions stood at its start. */
struct Stretch
{
    int offset, count, first, second;

    bool operator== (const Stretch& other) const
    {
        return std::tie (offset, count, first, second) == std::tie (other.offset, other.count, other.first, other.second);
    }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Stretch;
// without it a failure would print raw bytes.
void PrintTo (const Stretch& s, std::ostream* os)
{
    *os << "{ " << s.offset << ", " << s.count << ", " << s.first << ", " << s.second << " }";
}

TEST (RingStretches, EachStretchEndsWhereTheFirstPositionReachesItsRingsEnd)
{
    struct Case
    {
        const char* name;
        int numSamples, first, firstLength, second, secondLength;
        std::vector<Stretch> stretches;
        int firstAfter, secondAfter;
    };

    // Two lengths, traced: from 3 of 7 and 3 of 5, the first stretch is min (7, 4, 2) = 2, then
    // min (5, 2, 5) = 2, then the last 3, leaving the positions at 3 and 0. A position already
    // past its end gets a stretch of one sample and goes on from 0.
    const Case cases[] = {
        { "rings of one length, apart",  10, 0, 4, 2, 4,
          { { 0, 2, 0, 2 }, { 2, 2, 2, 0 }, { 4, 2, 0, 2 }, { 6, 2, 2, 0 }, { 8, 2, 0, 2 } }, 2, 0 },
        { "rings of two lengths",         7, 3, 7, 3, 5,
          { { 0, 2, 3, 3 }, { 2, 2, 5, 0 }, { 4, 3, 0, 2 } }, 3, 0 },
        { "a block inside both rings",   16, 5, 100, 40, 64,
          { { 0, 16, 5, 40 } }, 21, 56 },
        { "a position beyond its end",    5, 6, 4, 1, 8,
          { { 0, 1, 6, 1 }, { 1, 4, 0, 2 } }, 0, 6 },
        { "an empty block",               0, 3, 4, 1, 4,
          {}, 3, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto first = c.first, second = c.second;
        std::vector<Stretch> stretches;

        processInRingStretches (c.numSamples, [&] (int offset, int count)
        {
            // Reads the positions through the references, so it records the right start only
            // because they move after the callback returns.
            stretches.push_back ({ offset, count, first, second });
        }, RingPosition { first, c.firstLength }, RingPosition { second, c.secondLength });

        EXPECT_EQ (stretches, c.stretches);
        EXPECT_EQ (first, c.firstAfter);
        EXPECT_EQ (second, c.secondAfter);
    }
}

/** A delay line run in stretches is the per-sample loop with a wrap test:
    the same samples come out, at every delay, across many wraps.
*/
TEST (RingStretches, ADelayLineInStretchesDelaysAsThePerSampleLoop)
{
    // 11 and the block size 7 share no factor, so the wraps fall at changing places within the
    // blocks.
    constexpr int length = 11, numSamples = 50;
    const auto input = makeNoise<float> (1, numSamples, 1.0f, 9);

    for (int delay = 0; delay < length; ++delay)
    {
        SCOPED_TRACE (delay);
        std::vector<float> line ((size_t) length), expectedLine ((size_t) length);
        // For a delay of 3 reading starts at 8 and arrives at cell 0, the first sample written,
        // three samples later. The modulo keeps a delay of 0 at index 0, where 11 would lie
        // outside the line.
        auto read = (length - delay) % length, write = 0;
        auto expectedRead = read, expectedWrite = write;
        std::vector<float> out ((size_t) numSamples), expected ((size_t) numSamples);

        // Blocks of 7: positions carry over from block to block.
        for (int start = 0; start < numSamples; start += 7)
        {
            const auto count = juce::jmin (7, numSamples - start);

            processInRingStretches (count, [&] (int offset, int stretch)
            {
                for (int i = 0; i < stretch; ++i)
                {
                    // Write and read alternate sample by sample. Writing first makes a delay of 0
                    // return the current sample; writing the whole stretch first would break a
                    // delay of 10, where reading starts at cell 1 and would find new samples in
                    // place of old ones.
                    line[(size_t) (write + i)] = input.getSample (0, start + offset + i);
                    out[(size_t) (start + offset + i)] = line[(size_t) (read + i)];
                }
            }, RingPosition { read, length }, RingPosition { write, length });

            for (int i = start; i < start + count; ++i)
            {
                expectedLine[(size_t) expectedWrite] = input.getSample (0, i);
                expected[(size_t) i] = expectedLine[(size_t) expectedRead];

                if (++expectedRead == length) expectedRead = 0;
                if (++expectedWrite == length) expectedWrite = 0;
            }
        }

        EXPECT_EQ (out, expected);
        EXPECT_EQ (read, expectedRead);
        EXPECT_EQ (write, expectedWrite);
    }
}

} // namespace velmora::test
