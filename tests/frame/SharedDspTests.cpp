/*
 * Exercises small building blocks for audio code: filters with common coefficients, a buffer for
 * each sample precision, a gain ramp per block and two ways of passing data between threads. The
 * filter tests compare with a JUCE filter or with a second, fresh instance. The threaded tests run
 * a writer against a reader, using data whose parts can be checked against one another, so a
 * half-written record or frame shows. PublishedRecord gives the newest value and can be read
 * again, while FrameHandOff holds on to the waiting frame until it is taken and drops what is
 * offered meanwhile.
 */
#include "dsp/BlockGainRamp.h"
#include "dsp/FrameHandOff.h"
#include "dsp/PerPrecision.h"
#include "dsp/PublishedRecord.h"
#include "dsp/SharedCoefficientFilters.h"
#include "support/AudioThreadProbe.h"
#include "support/HostDriver.h"

#include <gtest/gtest.h>

#include <thread>

namespace velmora::test
{

//==============================================================================
template <typename Sample>
class SharedFilters : public ::testing::Test {};
using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE (SharedFilters, SampleTypes);

TYPED_TEST (SharedFilters, NewCoefficientsReachEveryChannelWithoutAllocating)
{
    using Design = juce::dsp::IIR::ArrayCoefficients<TypeParam>;
    SharedCoefficientFilters<TypeParam> filters;
    filters.prepare (2);
    // A low-pass first, so that the high-pass set under the probe replaces coefficients already in
    // place.
    filters.setCoefficients (Design::makeLowPass (48000.0, (TypeParam) 1000));

    // The same filter as JUCE builds it, channel by channel.
    juce::dsp::IIR::Filter<TypeParam> reference (new juce::dsp::IIR::Coefficients<TypeParam> (Design::makeHighPass (48000.0, (TypeParam) 5000)));

    auto block = makeSine<TypeParam> (2, 256, 0.5, 7000.0);
    auto expected = block;

    {
        // The probe's scope takes in just the change of coefficients and the filtering.
        // ArrayCoefficients returns its design as a std::array, so making it needs no heap either,
        // and the count is read while the probe still exists.
        AudioThreadProbe probe;
        filters.setCoefficients (Design::makeHighPass (48000.0, (TypeParam) 5000));
        filters.process (juce::dsp::AudioBlock<TypeParam> (block));
        EXPECT_EQ (probe.allocations(), 0u);
    }

    for (int ch = 0; ch < 2; ++ch)
    {
        // One reference filter serves both channels in turn; without the reset the second channel
        // would start from the state the first one left behind.
        reference.reset();
        // An AudioBlock only points at the buffer's samples, so the replacing context below writes
        // straight into expected.
        juce::dsp::AudioBlock<TypeParam> one (expected);
        auto channel = one.getSingleChannelBlock ((size_t) ch);
        reference.process (juce::dsp::ProcessContextReplacing<TypeParam> (channel));
    }

    EXPECT_TRUE (buffersEqual (block, expected));
}

TYPED_TEST (SharedFilters, AFilterKnockedOffByANonFiniteInputStartsAgainFromSilence)
{
    using Design = juce::dsp::IIR::ArrayCoefficients<TypeParam>;
    const auto infinity = std::numeric_limits<TypeParam>::infinity();

    // As the last sample of a block an infinity leaves a low-pass's state
    // infinite, which JUCE's filter alone keeps for good; a NaN anywhere
    // turns the rest of the block into NaNs.
    struct Case { const char* what; TypeParam bad; int at; };
    const Case cases[] = {
        { "NaN in the middle",           std::numeric_limits<TypeParam>::quiet_NaN(), 20 },
        { "NaN last",                    std::numeric_limits<TypeParam>::quiet_NaN(), 63 },
        { "+infinity last",              infinity,                                    63 },
        { "-infinity last",              -infinity,                                   63 },
        { "+infinity in the middle",     infinity,                                    20 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // fresh gets the same coefficients but not the bad block, so it shows what a filter
        // starting from silence makes of the next one.
        SharedCoefficientFilters<TypeParam> filters, fresh;

        for (auto* f : { &filters, &fresh })
        {
            f->prepare (1);
            f->setCoefficients (Design::makeLowPass (48000.0, (TypeParam) 1000));
        }

        auto poisoned = makeNoise<TypeParam> (1, 64, 0.5f, 1);
        poisoned.setSample (0, c.at, c.bad);
        filters.process (0, poisoned.getWritePointer (0), 64);
        // Confirms that the bad value lasted to the end of the block. Otherwise the comparison
        // below could pass without a recovery having taken place.
        ASSERT_FALSE (std::isfinite (poisoned.getSample (0, 63)));

        // The very next block must already be right: both filters get the same clean samples, and
        // traces of the old state in the first would make the outputs differ.
        auto after = makeNoise<TypeParam> (1, 64, 0.5f, 2);
        auto expected = after;
        filters.process (0, after.getWritePointer (0), 64);
        fresh.process (0, expected.getWritePointer (0), 64);

        EXPECT_TRUE (allFinite (after));
        EXPECT_TRUE (buffersEqual (after, expected));
    }
}

TYPED_TEST (SharedFilters, ChannelsBeyondTheFiltersAndEmptyBlocksAreLeftAlone)
{
    using Design = juce::dsp::IIR::ArrayCoefficients<TypeParam>;
    SharedCoefficientFilters<TypeParam> filters;
    // One channel is prepared and the block below has two, so channel 1 has no filter of its own.
    filters.prepare (1);
    filters.setCoefficients (Design::makeLowPass (48000.0, (TypeParam) 100));

    auto block = makeSine<TypeParam> (2, 128, 0.5, 5000.0);
    const auto input = block;
    filters.process (juce::dsp::AudioBlock<TypeParam> (block));

    // Shows that channel 0 really was filtered; channel 1 staying the same would prove little if
    // nothing had run.
    EXPECT_NE (block.getSample (0, 100), input.getSample (0, 100));

    for (int i = 0; i < 128; ++i)
        ASSERT_EQ (block.getSample (1, i), input.getSample (1, i));

    filters.process (0, block.getWritePointer (0), 0);    // nothing to do, nothing touched
}

TEST (SharedFilters, DesignFrequencyStaysBelowNyquist)
{
    struct Case { double frequency, sampleRate, expected; };
    // The ceiling in these cases is 0.49 times the sample rate: 32000 gives 15680 and 2000 gives
    // 980, while at 44100 it is 21609 and 20000 passes unchanged.
    const Case cases[] = { { 20000.0, 44100.0, 20000.0 },
                           { 20000.0, 32000.0, 15680.0 },
                           { 1500.0, 2000.0, 980.0 },
                           { 100.0, 8000.0, 100.0 } };

    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (limitBelowNyquist (c.frequency, c.sampleRate), c.expected) << c.frequency << " at " << c.sampleRate;
}

//==============================================================================
TEST (PerPrecisionPair, PreparesOnlyThePrecisionInUse)
{
    PerPrecision<juce::AudioBuffer> buffers;
    EXPECT_FALSE (buffers.isPrepared<float>());
    EXPECT_FALSE (buffers.isPrepared<double>());

    int prepared = 0;
    // The callback takes auto& because the float and double buffers are different types. With
    // neither prepared it must not run at all.
    buffers.forPrepared ([&] (auto&) { ++prepared; });
    EXPECT_EQ (prepared, 0);

    buffers.prepare (true, [] (auto& b) { b.setSize (2, 100); });
    EXPECT_TRUE (buffers.isPrepared<double>());
    EXPECT_FALSE (buffers.isPrepared<float>());
    EXPECT_EQ (buffers.get<double>().getNumSamples(), 100);
    // The precision not in use can still be asked for, and is an empty buffer.
    EXPECT_EQ (buffers.get<float>().getNumSamples(), 0);

    buffers.prepare (false, [] (auto& b) { b.setSize (1, 10); });
    // Preparing float has to retire double: the sum is 10, where a double buffer still counted
    // would make it 110.
    buffers.forPrepared ([&] (auto& b) { prepared += b.getNumSamples(); });
    EXPECT_EQ (prepared, 10);
    EXPECT_TRUE (buffers.isPrepared<float>());
}

//==============================================================================
TEST (BlockGainRamp, RampsEveryChannelFromThePreviousGainAndKeepsTheTarget)
{
    // Over 4 samples the gain goes 1, 1.25, 1.5, 1.75. The target of 2 is not reached within the
    // block but is the gain at which the next one starts.
    auto buffer = makeConstant<float> (2, 4, 1.0f);
    double previous = 1.0;

    rampGainAcrossBlock (buffer, previous, 2.0);

    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_FLOAT_EQ (buffer.getSample (ch, 0), 1.0f);
        EXPECT_FLOAT_EQ (buffer.getSample (ch, 1), 1.25f);
        EXPECT_FLOAT_EQ (buffer.getSample (ch, 3), 1.75f);
    }

    EXPECT_EQ (previous, 2.0);

    // previous now equals the target, so this block gets a flat gain of 2 from its first sample.
    auto next = makeConstant<float> (2, 4, 1.0f);
    rampGainAcrossBlock (next, previous, 2.0);
    EXPECT_FLOAT_EQ (next.getSample (1, 0), 2.0f);
    EXPECT_FLOAT_EQ (next.getSample (1, 3), 2.0f);
}

//==============================================================================
struct Position
{
    double bpm;
    int numerator, denominator;
    long long sequence;
};

TEST (PublishedRecordHandOff, ReaderSeesTheLatestRecordOrTheLastOneRead)
{
    PublishedRecord<Position> record ({ 120.0, 4, 4, 0 });
    EXPECT_EQ (record.read().bpm, 120.0);

    // Two records without a read between them: the second replaces the first, and the reader goes
    // straight to sequence 2.
    record.publish ({ 90.0, 3, 4, 1 });
    record.publish ({ 128.0, 6, 8, 2 });
    EXPECT_EQ (record.read().sequence, 2);
    EXPECT_EQ (record.read().numerator, 6);

    // Nothing new: the same record again.
    EXPECT_EQ (record.read().sequence, 2);
}

TEST (PublishedRecordHandOff, ARecordIsNeverTornWhileTheWriterRuns)
{
    PublishedRecord<Position> record ({ 0.0, 0, 0, 0 });
    std::atomic<bool> done { false };

    // Every record the writer makes has all fields derived from one number.
    std::thread writer ([&]
    {
        // For i = 12345 the record is 12345.0, 345, 4, 12345, so fields from two different records
        // would very likely disagree.
        for (long long i = 1; i <= 200000; ++i)
            record.publish ({ (double) i, (int) (i % 1000), (int) (i % 7), i });

        done = true;
    });

    long long last = 0;

    while (! done)
    {
        const auto r = record.read();
        ASSERT_EQ (r.bpm, (double) r.sequence);
        ASSERT_EQ (r.numerator, (int) (r.sequence % 1000));
        ASSERT_EQ (r.denominator, (int) (r.sequence % 7));
        // Not a strict increase, since the reader may meet the same record twice, but it must not
        // go back to an older one.
        ASSERT_GE (r.sequence, last);
        last = r.sequence;
    }

    writer.join();
    // However many records the reader skipped, the last one published must still be there once the
    // writer has finished.
    EXPECT_EQ (record.read().sequence, 200000);
}

//==============================================================================
TEST (FrameHandOffProtocol, AFrameOfferedWhileTheLastWaitsIsDroppedWhole)
{
    FrameHandOff<std::array<int, 4>> handOff;

    EXPECT_TRUE (handOff.offer ([] (auto& frame) { frame.fill (1); }));
    EXPECT_TRUE (handOff.isWaiting());
    // Refused while the first frame waits. The value 1 taken below shows that the refused callback
    // wrote nothing into it, and changeIfOwned() is held off in the same way.
    EXPECT_FALSE (handOff.offer ([] (auto& frame) { frame.fill (2); }));
    EXPECT_FALSE (handOff.changeIfOwned ([] (auto& frame) { frame.fill (0); }));

    int seen = 0;
    EXPECT_TRUE (handOff.take ([&] (const auto& frame) { seen = frame[3]; }));
    EXPECT_EQ (seen, 1);
    EXPECT_FALSE (handOff.isWaiting());
    // With nothing waiting, take() returns false without calling back, so seen keeps its 1.
    EXPECT_FALSE (handOff.take ([&] (const auto&) { seen = -1; }));
    EXPECT_EQ (seen, 1);

    EXPECT_TRUE (handOff.changeIfOwned ([] (auto& frame) { frame.fill (0); }));
}

TEST (FrameHandOffProtocol, TheReaderAlwaysSeesAWholeFrame)
{
    FrameHandOff<std::array<int, 256>> handOff;
    std::atomic<bool> done { false };

    std::thread producer ([&]
    {
        // The result of offer() is ignored on purpose: frames made while one is waiting are
        // dropped, so framesSeen may end far below 100000.
        for (int i = 1; i <= 100000; ++i)
            handOff.offer ([i] (auto& frame) { frame.fill (i); });

        done = true;
    });

    int framesSeen = 0;

    // The order matters. Once done reads true no more offers can come, so isWaiting() then gives a
    // final answer and a last waiting frame is still taken.
    while (! done || handOff.isWaiting())
    {
        handOff.take ([&] (const auto& frame)
        {
            ++framesSeen;

            for (auto v : frame)
                ASSERT_EQ (v, frame[0]);
        });
    }

    producer.join();
    EXPECT_GT (framesSeen, 0);
}

} // namespace velmora::test
