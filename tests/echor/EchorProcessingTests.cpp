/*
 * Runs audio through the Echor processor block by block, in float and in double, and compares the
 * result sample by sample with the input, with a low-pass computed here, or with a reference model
 * of the delay. Parameters are changed between blocks, so a test controls exactly which block
 * first uses a setting. Many tests also look inside the delay, at its rings, write positions and
 * the shortest length used so far, because a later echo depends on what earlier blocks left there.
 * Some tests drive the delay class alone, and the last one follows the host position that each
 * block publishes.
 */
#include "EchorFixture.h"
#include "TestPlayHead.h"

namespace velmora::test
{

using P = EchorAudioProcessor;

// Gives the shared fixture a name of its own, which becomes the name of the typed suite. Its
// members depend on the sample type, so the tests reach them through this->.
template <typename Sample>
using EchorProcessing = EchorFixture<Sample>;

TYPED_TEST_SUITE (EchorProcessing, SampleTypes, SampleTypeName);

namespace
{
    /** The impulse response of the feedback low-pass (state-variable,
        trapezoidal, Q = 1), computed in double from its defining equations.
        The caller flushes denormals, as every block of the processor does.
    */
    std::vector<double> lowPassImpulse (double cutoffHz, double sampleRate, int length)
    {
        // The tangent prewarps the cut-off for the trapezoidal integrators. It is positive only
        // below half the sample rate, so callers must keep the cut-off there.
        const auto g = std::tan (3.141592653589793 * cutoffHz / sampleRate);
        // The 1 in (g + 1) is 1/Q with Q = 1. For 20 kHz at 44.1 kHz, g is about 6.80 and h about
        // 0.0185, so the first output, g * g * h, is about 0.856.
        const auto h = 1.0 / (g * g + (g + 1.0));
        double s1 = 0.0, s2 = 0.0;
        std::vector<double> response ((size_t) length);

        for (int k = 0; k < length; ++k)
        {
            const auto d = k == 0 ? 1.0 : 0.0;
            // Solves the loop for the high-pass output from both old states, so it has to come
            // before either state is updated.
            const auto hp = h * (d - (g + 1.0) * s1 - s2);
            const auto bp = g * hp + s1;
            // Each state is overwritten only after the output that needs its old value: bp has
            // used s1 by now, and lp uses s2 before the line below replaces it.
            s1 = bp + g * hp;
            const auto lp = g * bp + s2;
            s2 = lp + g * bp;
            response[(size_t) k] = lp;
        }

        return response;
    }

    // Counts from the first index up to, but not including, the last. The comparison is exact, so
    // even a tiny residue counts, and so does a NaN.
    template <typename Sample>
    int countNonZero (const std::vector<Sample>& samples, int from, int to)
    {
        int count = 0;

        for (int i = from; i < to; ++i)
            count += samples[(size_t) i] != Sample (0) ? 1 : 0;

        return count;
    }

    template <typename Sample>
    double sumOf (const std::vector<Sample>& samples, int from, int to)
    {
        // Adds in double, so that a sum over 22050 float samples does not drift by rounding. For
        // an impulse response this sum is the filter's gain at DC.
        double sum = 0.0;

        for (int i = from; i < to; ++i)
            sum += (double) samples[(size_t) i];

        return sum;
    }

    template <typename Sample>
    bool allFiniteAndWithin (const juce::AudioBuffer<Sample>& buffer, double limit)
    {
        // The finite check is needed beside the limit, because a NaN compares false with any limit
        // and would pass.
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (ch, i)) || std::abs ((double) buffer.getSample (ch, i)) > limit)
                    return false;

        return true;
    }
}

//==============================================================================
TYPED_TEST (EchorProcessing, DefaultImpulseComesBackUnfilteredThenHalvedAndLowPassedEachPass)
{
    using Sample = TypeParam;
    const juce::ScopedNoDenormals noDenormals;     // the expected values as a block computes them
    ASSERT_TRUE (this->prepare (44100.0));

    constexpr int n = 22050;    // 500 ms at 44.1 kHz
    // Four stretches of 500 ms: the dry impulse, the plain echo, the echo filtered once and the
    // echo filtered twice.
    const auto out = this->run (this->impulse (4 * n));
    const auto response = lowPassImpulse (20000.0, 44100.0, n);

    for (int ch = 0; ch < 2; ++ch)
    {
        SCOPED_TRACE (ch == 0 ? "left" : "right");
        const auto& y = out[(size_t) ch];

        // The impulse at full level (dry), then the delayed impulse unfiltered.
        EXPECT_EQ (y[0], Sample (1));
        EXPECT_EQ (countNonZero (y, 1, n), 0);
        EXPECT_EQ (y[n], Sample (1));
        EXPECT_EQ (countNonZero (y, n + 1, 2 * n), 0);

        // Then the low-passed impulse times the feedback 0.5, sample for sample.
        for (int k = 0; k < n; ++k)
            ASSERT_EQ (y[(size_t) (2 * n + k)], Sample (0.5) * (Sample) response[(size_t) k]) << "sample " << 2 * n + k;

        // A low-pass with unity gain at DC: the repetition carries half the
        // impulse in all, the next a quarter, and its first sample is not the
        // whole impulse any more.
        EXPECT_NEAR (sumOf (y, 2 * n, 3 * n), 0.5, 1.0e-3);
        // The first filtered sample is about 0.5 * 0.856 = 0.43, as the low-pass spreads the rest
        // over the samples after it.
        EXPECT_LT (y[2 * n], Sample (0.5));
        // Another pass halves the sum once more, 0.5 * 0.5 = 0.25; the filter leaves it alone
        // because its gain at DC is 1.
        EXPECT_NEAR (sumOf (y, 3 * n, 4 * n), 0.25, 1.0e-3);
    }
}

TYPED_TEST (EchorProcessing, WetDryBalancesDelayedAndDryPerSide)
{
    using Sample = TypeParam;

    // wet/dry, dry gain, wet gain: 0 wet only, 0.5 both in full, 1 dry only.
    const struct { float wetDry; Sample dry, wet; } rows[] = {
        { 0.0f,  Sample (0),   Sample (1) },
        { 0.25f, Sample (0.5), Sample (1) },
        { 0.5f,  Sample (1),   Sample (1) },
        { 0.75f, Sample (1),   Sample (0.5) },
        { 1.0f,  Sample (1),   Sample (0) },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.wetDry);
        // Empties the lines, so that echoes of the previous row cannot sound in this one.
        this->processor.reset();
        ASSERT_TRUE (this->prepare (44100.0));

        // Left with the row's balance, right with the mirrored one.
        this->setSide (0, row.wetDry, 20.0f, 0.0f, 10.0f);
        this->setSide (1, 1.0f - row.wetDry, 20.0f, 0.0f, 10.0f);

        // The table is symmetric about its middle row, so row i has its mirror at 4 - i: 0.25 at
        // index 1 pairs with 0.75 at index 3. Adding a row means changing the 4.
        const auto& mirrored = rows[4 - (&row - rows)];
        const auto out = this->run (this->impulse (1024));
        EXPECT_NEAR (out[0][0], row.dry, 1.0e-6);
        // 10 ms at 44.1 kHz is 441 samples, so the impulse leaves the ring there, scaled by the
        // wet gain alone.
        EXPECT_NEAR (out[0][441], row.wet, 1.0e-6);
        EXPECT_NEAR (out[1][0], mirrored.dry, 1.0e-6);
        EXPECT_NEAR (out[1][441], mirrored.wet, 1.0e-6);
        // With feedback 0 there is one echo and no more, so sample 882 is silent too.
        EXPECT_EQ (countNonZero (out[0], 1, 441) + countNonZero (out[0], 442, 1024), 0);
    }
}

TYPED_TEST (EchorProcessing, DryOnlyKeepsTheLineRunningAndReleasesItsEchoesLater)
{
    using Sample = TypeParam;
    ASSERT_TRUE (this->prepare (44100.0));
    this->setSide (0, 1.0f, 20.0f, 0.0f, 10.0f);

    const auto input = this->impulse (1024);
    // 256 samples end before the echo at 441, so the balance can change while the impulse is still
    // in the ring.
    const auto first = this->block (input, 0, 256);
    EXPECT_EQ (first.getSample (0, 0), Sample (1));

    this->set (P::wetDryLeftId, 0.5f);
    const auto second = this->block (input, 256, 512);
    // The block starts at sample 256, which puts the echo at index 185.
    EXPECT_EQ (second.getSample (0, 441 - 256), Sample (1)) << "the echo written while dry only";
}

TYPED_TEST (EchorProcessing, MatchesTheDelaysArithmeticThroughEverySettingChange)
{
    using Sample = TypeParam;
    ASSERT_TRUE (this->prepare (44100.0));

    const auto input = this->noise (40000, 11);
    // The model keeps its own state from block to block, so it must see the same blocks and
    // settings in the same order as the processor.
    ReferenceDelayModel<Sample> model (44100.0);

    // Delay times that shorten below the position, lengthen, drop below every
    // length so far and reach the whole ring; feedback stays where the loop decays.
    const float delays[] = { 500.0f, 120.0f, 333.3f, 1500.0f, 40.0f, 800.0f, 1.0f, 250.0f, 60.1f };
    const float feedbacks[] = { 0.5f, 0.8f, 0.2f, 0.0f, 0.67f };
    const float lowPasses[] = { 20.0f, 5.0f, 1.5f, 12.3f, 1.0f };
    const float balances[] = { 0.5f, 0.2f, 0.8f, 0.0f, 1.0f, 0.37f };
    const float gains[] = { 1.0f, 0.7f, 2.5f, 1.0f, 0.3f };
    const int blockSizes[] = { 512, 1, 700, 64, 3, 1000, 257 };

    int start = 0;

    // The seven block sizes add up to 2537 samples, so the 40000 samples take 111 blocks and the
    // last one is cut to 665.
    for (int b = 0; start < (int) input[0].size(); ++b)
    {
        // Each set of values holds for three blocks. The tables have 9, 6 and 5 entries, so their
        // combinations shift from round to round; with 37 rounds each delay time comes up at least
        // four times on each side.
        if (b % 3 == 0)
        {
            const auto k = b / 3;
            this->setSide (0, balances[k % 6], lowPasses[k % 5], feedbacks[k % 5], delays[k % 9]);
            // Offsets into the same tables give the right side other values than the left, so
            // mixing up the sides would show.
            this->setSide (1, balances[(k + 2) % 6], lowPasses[(k + 3) % 5], feedbacks[(k + 1) % 5], delays[(k + 4) % 9]);
            this->set (P::inputGainId, gains[k % 5]);
            this->set (P::outputGainId, gains[(k + 2) % 5]);
        }

        const auto n = juce::jmin (blockSizes[b % 7], (int) input[0].size() - start);
        const auto output = this->block (input, start, n);

        // Read back from the processor instead of taken from the table, because range and interval
        // can move a value slightly, and the comparison below is exact.
        const auto inputGain = (Sample) this->get (P::inputGainId);
        const auto outputGain = (Sample) this->get (P::outputGainId);

        for (int side = 0; side < 2; ++side)
        {
            // The model works in place, so it gets a copy of the side's input for this block.
            std::vector<Sample> expected (input[(size_t) side].begin() + start, input[(size_t) side].begin() + start + n);

            for (auto& x : expected)
                x *= inputGain;

            // One model serves both sides, as the shortest length, which decides what is cleared,
            // is common to them.
            model.processSide (side, expected.data(), n, this->settingsOf (side));

            for (int j = 0; j < n; ++j)
                ASSERT_EQ (output.getSample (side, j), expected[(size_t) j] * outputGain)
                    << "side " << side << ", sample " << start + j << ", block " << b;
        }

        start += n;
    }

    EXPECT_EQ (this->processor.getDelay().getShortestDelaySamples(), model.shortest);
    EXPECT_EQ (model.shortest, 44) << "1 ms at 44.1 kHz was reached";
}

TYPED_TEST (EchorProcessing, ShorteningBelowThePositionReadsItOnceMoreThenWraps)
{
    using Sample = TypeParam;
    ASSERT_TRUE (this->prepare (48000.0, 2, 100));
    this->setSide (0, 0.0f, 20.0f, 0.0f, 10.0f);     // wet only, no feedback: the output is the ring

    // A ramp, so every output names the input sample it came from.
    auto input = this->silence (8000);

    // Starts at 1/100000 and not at 0, so that the first sample can be told from silence.
    for (int i = 0; i < 8000; ++i)
        input[0][(size_t) i] = input[1][(size_t) i] = (Sample) (i + 1) / Sample (100000);

    int now = 0;
    // Feeds consecutive blocks of 100; now is the index of the next input sample and must move
    // with every block.
    auto runBlocks = [&] (int count) { for (int b = 0; b < count; ++b, now += 100) this->block (input, now, 100); };

    runBlocks (1);      // 10 ms: 480 samples, now the shortest length used
    this->set (P::delayTimeLeftId, 100.0f);
    runBlocks (68);     // 100 ms: 4800 samples
    ASSERT_EQ (now, 6900);
    // 100 samples at 10 ms and 6800 at 100 ms make 6900 written; less one pass of 4800 that is
    // position 2100.
    ASSERT_EQ (this->processor.getDelay().side (0).writeIndex, 2100);

    this->set (P::delayTimeLeftId, 20.0f);  // 960 samples, below the position
    const auto out = this->block (input, now, 100);

    EXPECT_EQ (this->processor.getDelay().getShortestDelaySamples(), 480) << "960 clears nothing";
    // The position is checked against the new length only after this read, so the first sample
    // still comes from 2100, beyond the 960 now in use.
    EXPECT_EQ (out.getSample (0, 0), input[0][2100]) << "position 2100, written one 100 ms pass ago";

    // Then from position 0, last written 2100 samples ago.
    for (int j = 1; j < 100; ++j)
        ASSERT_EQ (out.getSample (0, j), input[0][(size_t) (4800 + j - 1)]) << j;
}

TYPED_TEST (EchorProcessing, ClearingRuleFollowsTheShortestLengthOfBothSides)
{
    using Sample = TypeParam;
    ASSERT_TRUE (this->prepare (44100.0, 2, 1000));
    const auto& delay = this->processor.getDelay();
    // Refers to the delay's own storage, so each check below sees the rings as the latest block
    // left them.
    const auto& rings = delay.template getRings<Sample>();

    // Both rings filled with noise at 1500 ms, wet only, no feedback.
    this->setSide (0, 0.0f, 20.0f, 0.0f, 1500.0f);
    this->setSide (1, 0.0f, 20.0f, 0.0f, 1500.0f);
    const auto input = this->noise (300000, 5);
    int now = 0;
    // Runs consecutive blocks of 1000 and returns their output joined per channel, so that a whole
    // pass can be examined by sample index.
    auto runBlocks = [&] (int count)
    {
        Signal<Sample> out (2);

        for (int b = 0; b < count; ++b, now += 1000)
        {
            const auto block = this->block (input, now, 1000);

            for (int ch = 0; ch < 2; ++ch)
                out[(size_t) ch].insert (out[(size_t) ch].end(), block.getReadPointer (ch), block.getReadPointer (ch) + 1000);
        }

        return out;
    };

    // 67000 samples are just over one pass of 66150, so every position has been written and the
    // write position stands at 850.
    runBlocks (67);
    ASSERT_EQ (countNonZero (std::vector<Sample> (rings.getReadPointer (0), rings.getReadPointer (0) + 66150), 0, 66150), 66150);
    // 22050 samples are 500 ms, although no block here has run at that length: both sides were set
    // to 1500 ms before the first one.
    EXPECT_EQ (delay.getShortestDelaySamples(), 22050);

    // 500 ms on the left (22050 samples): not below 22050, nothing cleared.
    this->set (P::delayTimeLeftId, 500.0f);
    runBlocks (1);
    EXPECT_EQ (delay.getShortestDelaySamples(), 22050);
    EXPECT_NE (rings.getSample (0, 30000), Sample (0));

    // 400 ms (17640): the left ring from 17640 on is cleared.
    this->set (P::delayTimeLeftId, 400.0f);
    // 17640 is below 22050, so it becomes the new shortest length and the left ring is emptied
    // from there up.
    runBlocks (1);
    EXPECT_EQ (delay.getShortestDelaySamples(), 17640);
    EXPECT_EQ (countNonZero (std::vector<Sample> (rings.getReadPointer (0), rings.getReadPointer (0) + 66150), 17640, 66150), 0);
    EXPECT_NE (rings.getSample (1, 40000), Sample (0)) << "the right ring is not touched";

    // 450 ms on the right (19845) is not below 17640: nothing cleared.
    this->set (P::delayTimeRightId, 450.0f);
    runBlocks (1);
    EXPECT_EQ (delay.getShortestDelaySamples(), 17640);
    EXPECT_NE (rings.getSample (1, 40000), Sample (0));

    // 1000 ms on the left: its first pass reads silence from 17640 to 44099.
    this->set (P::delayTimeLeftId, 1000.0f);
    // After three more blocks the write position is 3850. It must lie below 17640, so that the
    // pass first reads kept samples and then the cleared part.
    const auto firstPosition = delay.side (0).writeIndex;
    ASSERT_LT (firstPosition, 17640);
    // 45000 samples, a little more than the 44100 of one pass.
    const auto pass = runBlocks (45);

    int silentReads = 0, audibleReads = 0;

    for (int j = 0; j < 44100; ++j)
    {
        // Turns the output index into the ring position it was read from, wrapping at the new
        // length of 44100.
        const auto position = (firstPosition + j) % 44100;
        const auto read = pass[0][(size_t) j];

        // Cleared positions must all read as zero. Those from 3850 to 17639 must still sound,
        // while positions 0 to 3849, reached after the wrap, go into neither count.
        if (position >= 17640)
            silentReads += read == Sample (0) ? 1 : 0;
        else if (j < 17640 - firstPosition)
            audibleReads += read != Sample (0) ? 1 : 0;
    }

    EXPECT_EQ (silentReads, 44100 - 17640);
    EXPECT_EQ (audibleReads, 17640 - firstPosition) << "written at 400 ms, before the first lengthening";

    // 600 ms, then 1000 ms again: nothing is cleared, and what was written at
    // the earlier 1000 ms from 26460 to 44099 is still there to be played.
    ASSERT_EQ (countNonZero (std::vector<Sample> (rings.getReadPointer (0), rings.getReadPointer (0) + 44100), 0, 44100), 44100);
    // 600 ms is 26460 samples, still above the shortest length of 17640, so shortening to it
    // clears nothing.
    this->set (P::delayTimeLeftId, 600.0f);
    runBlocks (1);
    this->set (P::delayTimeLeftId, 1000.0f);
    runBlocks (1);
    EXPECT_EQ (delay.getShortestDelaySamples(), 17640);
    EXPECT_EQ (countNonZero (std::vector<Sample> (rings.getReadPointer (0), rings.getReadPointer (0) + 44100), 26460, 44100), 44100 - 26460);
}

TYPED_TEST (EchorProcessing, BypassLeavesTheAudioAndClearsTheDelayEveryBlock)
{
    using Sample = TypeParam;
    ASSERT_TRUE (this->prepare (44100.0));
    this->set (P::inputGainId, 2.0f);
    this->set (P::outputGainId, 0.5f);
    this->setSide (0, 0.5f, 20.0f, 0.5f, 10.0f);
    this->setSide (1, 0.5f, 20.0f, 0.5f, 10.0f);

    const auto input = this->noise (4096, 3);
    // Puts noise into both rings, so that the clearing by the first bypassed block can be seen.
    this->block (input, 0, 512);

    this->set (P::bypassId, 1.0f);
    const auto& rings = this->processor.getDelay().template getRings<Sample>();

    for (int start = 512; start < 2048; start += 512)
    {
        const auto out = this->block (input, start, 512);

        for (int ch = 0; ch < 2; ++ch)
            for (int j = 0; j < 512; ++j)
                ASSERT_EQ (out.getSample (ch, j), input[(size_t) ch][(size_t) (start + j)]) << "no gain, no delay";

        // An empty range stands for a minimum and maximum of 0, so this covers every sample of the
        // ring, not only the part in use.
        EXPECT_EQ (rings.findMinMax (0, 0, rings.getNumSamples()), juce::Range<Sample>());
        EXPECT_EQ (rings.findMinMax (1, 0, rings.getNumSamples()), juce::Range<Sample>());
        EXPECT_EQ (this->processor.getDelay().side (0).writeIndex, 0);
    }

    // Switched back on, the echoes start from silence: as a fresh processor.
    this->set (P::bypassId, 0.0f);

    // Never fed any audio, so it shows how the echoes sound from silence.
    EchorAudioProcessor reference;
    HostDriver::prepare (reference, 2, this->isDouble, 44100.0, 512);

    // Copies the values held now, so that both processors run on identical settings. Bypass is
    // left out, as it is off in both.
    for (auto* id : { P::inputGainId, P::outputGainId, P::wetDryLeftId, P::wetDryRightId, P::lowPassLeftId,
                      P::lowPassRightId, P::feedbackLeftId, P::feedbackRightId, P::delayTimeLeftId, P::delayTimeRightId })
        HostDriver::setParameter (reference, id, this->get (id));

    for (int start = 2048; start < 4096; start += 512)
    {
        const auto out = this->block (input, start, 512);
        juce::AudioBuffer<Sample> expected (2, 512);

        // The reference processes in place, so its buffer is filled with the same input block
        // first.
        for (int ch = 0; ch < 2; ++ch)
            expected.copyFrom (ch, 0, input[(size_t) ch].data() + start, 512);

        HostDriver::process (reference, expected);
        ASSERT_TRUE (buffersEqual (out, expected)) << "block at " << start;
    }
}

TYPED_TEST (EchorProcessing, MonoInputFeedsBothSidesWithTheirOwnSettings)
{
    using Sample = TypeParam;
    ASSERT_TRUE (this->prepare (44100.0, 1));
    EXPECT_EQ (this->processor.getTotalNumInputChannels(), 1);
    EXPECT_EQ (this->processor.getTotalNumOutputChannels(), 2);

    this->set (P::inputGainId, 0.5f);
    this->setSide (0, 0.5f, 20.0f, 0.0f, 10.0f);
    this->setSide (1, 0.5f, 20.0f, 0.0f, 20.0f);

    // Whatever the host leaves in channel 1 is replaced by channel 0.
    auto input = this->impulse (1024);
    // If this channel were used, the right output would start at 0.125 instead of 0.5 and would
    // not be silent between its echoes.
    input[1].assign (1024, Sample (0.25));

    const auto out = this->run (input);
    const auto half = (Sample) this->get (P::inputGainId);

    EXPECT_EQ (out[0][0], half);
    EXPECT_EQ (out[1][0], half);
    EXPECT_EQ (out[0][441], half);
    // 20 ms on the right is 882 samples, twice the left delay, so each side is seen to follow its
    // own time.
    EXPECT_EQ (out[1][882], half);
    EXPECT_EQ (countNonZero (out[1], 1, 882), 0);

    this->set (P::bypassId, 1.0f);
    const auto bypassed = this->block (this->noise (256, 9), 0, 256);

    // The noise differs between the channels, so they can only match if channel 0 is copied to
    // channel 1 in bypass as well.
    for (int j = 0; j < 256; ++j)
        ASSERT_EQ (bypassed.getSample (1, j), bypassed.getSample (0, j));
}

TYPED_TEST (EchorProcessing, GainsFrameTheDelayAsStepsAtBlockBoundaries)
{
    using Sample = TypeParam;
    ASSERT_TRUE (this->prepare (44100.0));
    this->setSide (0, 0.5f, 20.0f, 0.0f, 10.0f);
    this->set (P::inputGainId, 2.0f);
    this->set (P::outputGainId, 0.5f);

    const auto inputGain = (Sample) this->get (P::inputGainId);
    const auto input = this->impulse (1024);
    const auto& rings = this->processor.getDelay().template getRings<Sample>();

    // The input gain scales what enters the ring, the output gain what leaves.
    const auto first = this->block (input, 0, 256);
    // The first sample goes to position 0, scaled by the input gain but not yet by the output
    // gain.
    EXPECT_EQ (rings.getSample (0, 0), inputGain);
    EXPECT_EQ (first.getSample (0, 0), inputGain * (Sample) this->get (P::outputGainId));

    // A new output gain acts from the next block on, without a ramp.
    this->set (P::outputGainId, 1.0f);
    const auto second = this->block (input, 256, 512);
    // The echo was written under the old output gain of 0.5 but leaves under 1.0, so it carries
    // the input gain alone.
    EXPECT_EQ (second.getSample (0, 441 - 256), inputGain);
}

//==============================================================================
TYPED_TEST (EchorProcessing, RunawayFeedbackStaysWithinTheRingBoundAndFinite)
{
    using Sample = TypeParam;
    // The factor 1.1547 named below is the peak of a second-order low-pass with Q = 1, 1 / sqrt (1
    // - 1/4).
    ASSERT_TRUE (this->prepare (44100.0));

    // Feedback 1 through the low-pass's peak grows by 1.1547 a pass: 1 ms
    // passes would overflow a float within a second without the bound.
    this->setSide (0, 0.5f, 10.0f, 1.0f, 1.0f);
    this->setSide (1, 0.5f, 10.0f, 1.0f, 1.0f);
    this->set (P::outputGainId, 3.9810719f);

    auto input = this->noise (512, 21, 0.1);
    ReferenceDelayModel<Sample> model (44100.0);
    const auto first = this->block (input, 0, 512);

    // Until it meets the bound, the loop sounds as its arithmetic says.
    std::vector<Sample> expected (input[0]);
    model.processSide (0, expected.data(), 512, this->settingsOf (0));
    const auto outputGain = (Sample) this->get (P::outputGainId);

    for (int j = 0; j < 512; ++j)
        ASSERT_EQ (first.getSample (0, j), expected[(size_t) j] * outputGain) << j;

    const auto silence = this->silence (512);
    const auto limit = 16.0;    // +24 dBFS
    const auto& rings = this->processor.getDelay().template getRings<Sample>();
    double loudest = 0.0;

    for (int b = 0; b < 2000; ++b)      // 23 s
    {
        const auto out = this->block (silence, 0, 512);
        // With silent input the dry path adds nothing, so an output sample is at most a ring
        // sample at 16 times the output gain, about 63.7.
        ASSERT_TRUE (allFiniteAndWithin (out, (double) outputGain * limit)) << "block " << b;
        loudest = juce::jmax (loudest, (double) out.getMagnitude (0, 0, 512));
    }

    const auto ringPeak = juce::jmax (rings.getMagnitude (0, 0, rings.getNumSamples()),
                                      rings.getMagnitude (1, 0, rings.getNumSamples()));
    // Exact equality holds because the limit sets a sample to 16 itself once the loop goes past
    // it.
    EXPECT_EQ ((double) ringPeak, limit) << "the loop grew until it met the bound";
    EXPECT_GT (loudest, 0.5 * limit * (double) outputGain);
}

TYPED_TEST (EchorProcessing, NotANumberOrInfiniteInputDoesNotPoisonTheLoop)
{
    using Sample = TypeParam;
    ASSERT_TRUE (this->prepare (44100.0));
    this->setSide (0, 0.5f, 8.0f, 0.9f, 2.0f);
    this->setSide (1, 0.5f, 8.0f, 0.9f, 2.0f);

    auto input = this->noise (512, 4);
    // The left side gets a NaN and a negative infinity, the right side a positive infinity, so
    // each kind enters a loop.
    input[0][100] = std::numeric_limits<Sample>::quiet_NaN();
    input[1][100] = std::numeric_limits<Sample>::infinity();
    input[0][200] = -std::numeric_limits<Sample>::infinity();
    // At 2 ms a pass is 88 samples, so the bad values come round again within this same block. Its
    // output is not examined, only what stays behind.
    this->block (input, 0, 512);

    const auto& rings = this->processor.getDelay().template getRings<Sample>();
    EXPECT_TRUE (allFinite (rings));

    const auto after = this->noise (512, 5);

    // Finite input from here on: anything not finite in these blocks would come from the rings or
    // the filter states.
    for (int b = 0; b < 50; ++b)
        ASSERT_TRUE (allFinite (this->block (after, 0, 512))) << "block " << b;
}

TYPED_TEST (EchorProcessing, CutOffStaysBelowNyquistAtLowSampleRates)
{
    using Sample = TypeParam;

    // At 32 kHz a 20 kHz cut-off lies past Nyquist: its coefficient would be negative.
    ASSERT_LT (std::tan (3.141592653589793 * 20000.0 / 32000.0), 0.0);

    ASSERT_TRUE (this->prepare (32000.0));
    this->setSide (0, 0.5f, 20.0f, 0.8f, 3.0f);
    this->setSide (1, 0.5f, 20.0f, 0.8f, 3.0f);

    const auto input = this->noise (32000, 8);
    ReferenceDelayModel<Sample> model (32000.0);
    // run and the model loop below both cut the signal into blocks of 512, the last one holding
    // 256 samples.
    const auto out = this->run (input);

    for (int side = 0; side < 2; ++side)
    {
        auto expected = input[(size_t) side];

        for (int start = 0; start < 32000; start += 512)
            model.processSide (side, expected.data() + start, juce::jmin (512, 32000 - start), this->settingsOf (side));

        // 0.49 of 32000 is 15680 Hz, which takes the place of the requested 20 kHz.
        ASSERT_EQ (out[(size_t) side], expected) << "side " << side << ": the low-pass at 0.49 of the rate";
    }
}

TYPED_TEST (EchorProcessing, DelayIsAtLeastOneSampleAtAnyRate)
{
    // 1 ms is 0.5 samples at 500 Hz, which would be cut to 0 and is raised to 1; at 8 kHz it is 8,
    // and at 44.1 kHz 44.1 is cut to 44.
    for (const auto& row : { std::pair<double, int> { 500.0, 1 }, { 8000.0, 8 }, { 44100.0, 44 } })
    {
        SCOPED_TRACE (row.first);
        this->processor.reset();
        ASSERT_TRUE (this->prepare (row.first, 2, 64));
        this->setSide (0, 0.0f, 20.0f, 0.0f, 1.0f);     // 1 ms, wet only

        auto input = this->noise (256, 2);
        const auto out = this->run (input, 64);
        EXPECT_EQ (this->processor.getDelay().side (0).delaySamples, row.second);

        // Wet only and without feedback, the output is the input moved by the delay, so an error
        // of one sample shows at once against noise.
        for (int j = row.second; j < 256; ++j)
            ASSERT_EQ (out[0][(size_t) j], input[0][(size_t) (j - row.second)]) << j;
    }
}

TYPED_TEST (EchorProcessing, DelayLengthIsTheTimeInSamplesCutToAWholeSample)
{
    // Times that fall between two samples, more than half way to the next:
    // the delay is the whole samples below, through many passes of the ring.
    const struct { double rate; float leftMs, rightMs; int left, right; } rows[] = {
        { 44100.0, 1.2f, 1.7f, 52, 74 },       // 52.92 and 74.97 samples
        { 48000.0, 1.2f, 3.1f, 57, 148 },      // 57.6 and 148.8
        { 96000.0, 1.3f, 3.3f, 124, 316 },     // 124.8 and 316.8
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.rate);
        this->processor.reset();
        ASSERT_TRUE (this->prepare (row.rate, 2, 64));
        this->setSide (0, 0.0f, 20.0f, 0.0f, row.leftMs);     // wet only, no feedback: the output is the ring
        this->setSide (1, 0.0f, 20.0f, 0.0f, row.rightMs);

        const auto input = this->noise (3000, 13);
        const auto out = this->run (input, 64);

        // Pairs each side with its own expected length, so both are checked with the same code.
        for (const auto& [side, length] : { std::pair<int, int> { 0, row.left }, { 1, row.right } })
        {
            const auto& x = input[(size_t) side];
            const auto& y = out[(size_t) side];
            EXPECT_EQ (countNonZero (y, 0, length), 0) << "side " << side << ": nothing before the first pass";

            // Rounding 52.92 up to 53 would fail at the first echo. The 3000 samples go round the
            // shortest ring more than 57 times, so an error that appears only after a wrap would
            // show too.
            for (int j = length; j < 3000; ++j)
                ASSERT_EQ (y[(size_t) j], x[(size_t) (j - length)]) << "side " << side << ", sample " << j;
        }
    }
}

TEST (StereoFeedbackDelay, SettingsThatAreNotNumbersLeaveTheSideAsItWas)
{
    StereoFeedbackDelay delay;
    delay.prepare (44100.0, false);
    // The settings are balance, low-pass in kHz, feedback and delay in ms, which become the gains
    // 0.5 and 1, 5000 Hz, 0.3 and 4410 samples.
    delay.setSide (0, { 0.25f, 5.0f, 0.3f, 100.0f }, 44100.0);

    // A copy, so the calls below cannot change what they are compared with.
    const auto before = delay.side (0);
    EXPECT_EQ (before.delaySamples, 4410);
    EXPECT_EQ (before.dryGain, 0.5f);
    EXPECT_EQ (before.wetGain, 1.0f);
    EXPECT_EQ (before.cutoffHz, 5000.0f);
    EXPECT_EQ (before.feedback, 0.3f);

    const auto nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();

    for (const DelaySideSettings& bad : { DelaySideSettings { nan, nan, nan, nan }, DelaySideSettings { inf, -inf, inf, inf } })
    {
        delay.setSide (0, bad, 44100.0);
        const auto after = delay.side (0);
        EXPECT_EQ (after.delaySamples, before.delaySamples);
        EXPECT_EQ (after.wetGain, before.wetGain);
        EXPECT_EQ (after.dryGain, before.dryGain);
        EXPECT_EQ (after.cutoffHz, before.cutoffHz);
        EXPECT_EQ (after.feedback, before.feedback);
    }

    // A rate that gives no number keeps it too; lengths outside the ring are brought into it.
    delay.setSide (0, { 0.5f, 20.0f, 0.5f, 100.0f }, std::numeric_limits<double>::quiet_NaN());
    // The length stays at the 4410 set above, since no length can be worked out from this rate.
    EXPECT_EQ (delay.side (0).delaySamples, 4410);
    delay.setSide (0, { 0.5f, 20.0f, 0.5f, 1.0e9f }, 44100.0);
    // 66150 samples are the whole ring of 1.5 s at 44.1 kHz, the longest delay possible.
    EXPECT_EQ (delay.side (0).delaySamples, 66150);
    delay.setSide (0, { 0.5f, 20.0f, 0.5f, 0.0f }, 44100.0);
    EXPECT_EQ (delay.side (0).delaySamples, 1);
}

TEST (StereoFeedbackDelay, RingSampleLimitKeepsFiniteValuesUpToTheBound)
{
    EXPECT_EQ (StereoFeedbackDelay::limitRingSample (0.75f), 0.75f);
    // The bound itself is allowed; only values past it are changed.
    EXPECT_EQ (StereoFeedbackDelay::limitRingSample (-16.0), -16.0);
    EXPECT_EQ (StereoFeedbackDelay::limitRingSample (16.5f), 16.0f);
    EXPECT_EQ (StereoFeedbackDelay::limitRingSample (-1.0e300), -16.0);
    // An infinity becomes silence and not the bound, so it leaves no full-scale click going round
    // the loop; a NaN is treated alike.
    EXPECT_EQ (StereoFeedbackDelay::limitRingSample (std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ (StereoFeedbackDelay::limitRingSample (std::numeric_limits<double>::quiet_NaN()), 0.0);
    // A rate of 0 or NaN still gives a ring of one sample, so there is a position to read and
    // write.
    EXPECT_EQ (StereoFeedbackDelay::ringLengthFor (0.0), 1);
    EXPECT_EQ (StereoFeedbackDelay::ringLengthFor (std::numeric_limits<double>::quiet_NaN()), 1);
}

//==============================================================================
TEST (EchorPrepare, SizesOnlyTheRingOfThePrecisionInUse)
{
    EchorAudioProcessor processor;
    ASSERT_TRUE (HostDriver::prepare (processor, 2, false, 44100.0));
    const auto& delay = processor.getDelay();
    EXPECT_EQ (delay.getRings<float>().getNumChannels(), 2);
    EXPECT_EQ (delay.getRings<float>().getNumSamples(), 66150);
    // The ring of the other precision shrinks to one channel of one sample, so only one set of
    // long rings takes up memory.
    EXPECT_EQ (delay.getRings<double>().getNumChannels(), 1);
    EXPECT_EQ (delay.getRings<double>().getNumSamples(), 1);

    // Preparing again in the other precision swaps the roles: 1.5 s at 48 kHz is 72000 samples,
    // and the float ring gives its storage up.
    ASSERT_TRUE (HostDriver::prepare (processor, 2, true, 48000.0));
    EXPECT_EQ (delay.getRings<double>().getNumChannels(), 2);
    EXPECT_EQ (delay.getRings<double>().getNumSamples(), 72000);
    EXPECT_EQ (delay.getRings<float>().getNumChannels(), 1);
    EXPECT_EQ (delay.getRings<float>().getNumSamples(), 1);
    EXPECT_EQ (processor.currentSampleRate.get(), 48000.0);
}

TYPED_TEST (EchorProcessing, ResetClearsTheLinesButKeepsTheShortestLength)
{
    using Sample = TypeParam;
    const juce::ScopedNoDenormals noDenormals;
    ASSERT_TRUE (this->prepare (44100.0));
    this->setSide (0, 0.5f, 20.0f, 0.5f, 100.0f);
    this->run (this->noise (8192, 1));

    const auto& delay = this->processor.getDelay();
    // 100 ms is 4410 samples, below the 22050 that a freshly prepared delay starts from at this
    // rate.
    EXPECT_EQ (delay.getShortestDelaySamples(), 4410);

    this->processor.reset();
    EXPECT_TRUE (delay.template getRings<Sample>().hasBeenCleared());
    EXPECT_EQ (delay.side (0).writeIndex, 0);
    // Kept across the reset, so a later length counts as shorter only if it is below 4410.
    EXPECT_EQ (delay.getShortestDelaySamples(), 4410);

    // The filter state went with it: an impulse now sounds as in a fresh processor.
    this->setSide (0, 0.0f, 3.0f, 0.5f, 10.0f);
    // 1400 samples reach past the first filtered echo at 882. Wet only, so the dry impulse is not
    // in the output.
    const auto out = this->run (this->impulse (1400));
    const auto response = lowPassImpulse (3000.0, 44100.0, 400);
    EXPECT_EQ (out[0][441], Sample (1));
    // Exact values: anything left in the filter from the noise would change these first two
    // samples.
    EXPECT_EQ (out[0][882], Sample (0.5) * (Sample) response[0]);
    EXPECT_EQ (out[0][883], Sample (0.5) * (Sample) response[1]);
}

TYPED_TEST (EchorProcessing, BlocksInAPrecisionNeverPreparedPassUnchanged)
{
    using Sample = TypeParam;

    // Before any prepare, and in the other precision after one.
    for (auto prepared : { false, true })
    {
        // A processor of its own, since the test needs one that has never been prepared in this
        // sample type.
        EchorAudioProcessor fresh;

        if (prepared)
        {
            // The negation picks the opposite precision: the float test prepares for double, and
            // the double test for float.
            ASSERT_TRUE (HostDriver::prepare (fresh, 2, ! std::is_same_v<Sample, double>, 44100.0));
        }

        // With a gain of 2, a block that was processed at all would differ from the original.
        HostDriver::setParameter (fresh, P::inputGainId, 2.0f);
        auto buffer = makeSine<Sample> (2, 512, 0.5, 1000.0);
        const auto original = buffer;
        HostDriver::process (fresh, buffer);
        EXPECT_TRUE (buffersEqual (buffer, original)) << (prepared ? "prepared for the other precision" : "unprepared");
        EXPECT_FALSE (fresh.getDelay().template isPreparedFor<Sample>());
    }
}

//==============================================================================
TYPED_TEST (EchorProcessing, EveryBlockPublishesTheHostPosition)
{
    ASSERT_TRUE (this->prepare (44100.0));
    TestPlayHead playHead;
    this->processor.setPlayHead (&playHead);
    const auto input = this->silence (256);

    // Without a play head, or one that reports nothing: the default position.
    this->processor.setPlayHead (nullptr);
    this->block (input, 0, 64);
    auto position = this->processor.readHostPosition();
    // Without a play head the whole record is at its defaults, and the checks below spell out the
    // ones a reader of the tempo relies on.
    EXPECT_EQ (position, hostPosition::Record());
    EXPECT_EQ (position.bpm, 120.0);
    EXPECT_EQ (position.timeSigNumerator, 4);
    EXPECT_EQ (position.timeSigDenominator, 4);
    EXPECT_FALSE (position.tempoFromHost) << "120 bpm is the default, not the host's";

    this->processor.setPlayHead (&playHead);
    playHead.position = TestPlayHead::at (128.0, 3, 4, 9.5, true, true);
    this->block (input, 0, 64);
    position = this->processor.readHostPosition();
    EXPECT_EQ (position.bpm, 128.0);
    EXPECT_TRUE (position.tempoFromHost);
    EXPECT_EQ (position.timeSigNumerator, 3);
    EXPECT_EQ (position.timeSigDenominator, 4);
    EXPECT_EQ (position.ppqPosition, 9.5);
    EXPECT_TRUE (position.isPlaying);
    EXPECT_TRUE (position.isRecording);

    // A position without a tempo: the rest is the host's, the tempo the default.
    juce::AudioPlayHead::PositionInfo withoutTempo;
    withoutTempo.setTimeSignature (juce::AudioPlayHead::TimeSignature { 6, 8 });
    withoutTempo.setIsPlaying (true);
    playHead.position = withoutTempo;
    this->block (input, 0, 64);
    position = this->processor.readHostPosition();
    EXPECT_EQ (position.timeSigNumerator, 6);
    EXPECT_TRUE (position.isPlaying);
    // The 128 bpm of the block before must not linger: each block starts from the defaults and
    // takes over only what the host reports.
    EXPECT_EQ (position.bpm, 120.0);
    EXPECT_FALSE (position.tempoFromHost);

    // Bypassed blocks publish too.
    this->set (P::bypassId, 1.0f);
    playHead.position = TestPlayHead::at (90.0);
    this->block (input, 0, 64);
    EXPECT_EQ (this->processor.readHostPosition().bpm, 90.0);

    // The play head is still attached but has nothing to report, which must give the same defaults
    // as having none.
    playHead.position = {};
    this->block (input, 0, 64);
    EXPECT_EQ (this->processor.readHostPosition(), hostPosition::Record());
    // The play head is a local of this test, while the processor belongs to the fixture and
    // outlives it, so the pointer is taken back first.
    this->processor.setPlayHead (nullptr);
}

} // namespace velmora::test
