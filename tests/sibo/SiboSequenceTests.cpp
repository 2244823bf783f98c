/*
 * Checks the gain law of a processor that cuts sibilance, first as bare functions and then through
 * whole blocks in float and in double. In a block, the level of a high-passed copy of the input
 * goes through rawGain, which cuts above the threshold, and smoothedGain averages the result with
 * the four gains before it in GainHistory. The audio is then ramped from the previous gain to the
 * current one, so a block's outcome depends on those before it. Expected buffers are built
 * separately from the same test signal with a plain gain or ramp, and the gain history and meters
 * are read straight from the processor.
 */
#include "SiboTestFixture.h"

namespace velmora::test
{

//==============================================================================
// The law and the mean of five, on their own.

TEST (SiboLaw, RawGainsAtTheDefaultThresholdAndDepth)
{
    // Worked in float and then widened, so the value is the rounded float rather than the nearest
    // double to 10^-1.2, about 0.0631.
    const auto threshold = (double) std::pow (10.0f, -1.2f);

    // The law is 1 - log10 (level / (threshold * factor)). With 0.0631 * 0.8 = 0.0505, a level of
    // 0.1 is 1.981 times that, its log is 0.2969, and the gain is 0.7031.
    EXPECT_NEAR (SiboAudioProcessor::rawGain (0.1, threshold, 0.8), 0.70309, 1.0e-5);
    EXPECT_NEAR (SiboAudioProcessor::rawGain (0.2, threshold, 0.8), 0.40206, 1.0e-5);
    // A level equal to the threshold counts as below it, so the gain is exactly 1.0 and the law
    // starts only strictly above.
    EXPECT_EQ (SiboAudioProcessor::rawGain (threshold, threshold, 0.8), 1.0);
    EXPECT_EQ (SiboAudioProcessor::rawGain (0.01, threshold, 0.8), 1.0);

    // Just above the threshold the gain is 1 + log10 (depthFactor).
    EXPECT_NEAR (SiboAudioProcessor::rawGain (threshold * 1.000001, threshold, 0.8), 0.9031, 1.0e-4);
    // With a factor of 1.0 the law meets unity at the threshold, whereas a factor of 0.8 makes the
    // gain step from 1.0 down to 0.9031 there.
    EXPECT_NEAR (SiboAudioProcessor::rawGain (threshold * 1.000001, threshold, 1.0), 1.0, 1.0e-5);
}

TEST (SiboLaw, DepthFactorRunsFromOneToATenth)
{
    SiboAudioProcessor processor;

    for (auto [depth, factor] : { std::pair { 1.0f, 1.0 }, { 3.0f, 0.8 }, { 10.0f, 0.1 } })
    {
        // Stores into the parameter's atomic directly, so the depth is read back just as written,
        // with no host notification in between.
        processor.valueTreeState.getRawParameterValue ("depth")->store (depth);
        EXPECT_NEAR (processor.depthFactor(), factor, 1.0e-12) << depth;
    }
}

/** Runs the shift and mean of five over a series of raw gains. */
static std::vector<double> smoothedSeries (GainHistory& history, std::initializer_list<double> rawGains)
{
    std::vector<double> currents;

    for (auto raw : rawGains)
    {
        // The shift has to come first: it moves the last gain to the previous slot, and setCurrent
        // then fills the newest one. What is stored is the mean and not the raw gain, so later
        // means feed on earlier ones. A raw 0.5 after ones gives (0.5 + 4) / 5 = 0.9, and the next
        // gives (0.5 + 0.9 + 3) / 5 = 0.88.
        history.shift();
        history.setCurrent (SiboAudioProcessor::smoothedGain (raw, history));
        currents.push_back (history.current());
    }

    return currents;
}

TEST (SiboLaw, WorkedSequencesOfTheMeanOfFive)
{
    struct Case { const char* what; double seed; std::initializer_list<double> raw; std::vector<double> expected; };

    // In the recovery case the 0.8 stays in the window for four blocks. At the fifth it drops out,
    // and the gain jumps from 0.93088 to (1 + 0.93088 + 0.9424 + 0.952 + 0.96) / 5 = 0.957056. The
    // sixth dips slightly because the 0.96 leaves in its turn.
    const Case cases[] = {
        { "one loud block after quiet ones", 1.0, { 0.40206 }, { 0.880412 } },
        { "a steady raw gain of 0.5", 1.0, { 0.5, 0.5, 0.5, 0.5, 0.5, 0.5 },
          { 0.9, 0.88, 0.856, 0.8272, 0.79264, 0.771168 } },
        { "recovery after one block at 0.8", 0.8, { 1.0, 1.0, 1.0, 1.0, 1.0, 1.0 },
          { 0.96, 0.952, 0.9424, 0.93088, 0.957056, 0.956467 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        GainHistory history (5);
        // Sets the newest entry only; the expected values count on the other four being 1.0, as in
        // (1 + 0.8 + 3) / 5 = 0.96.
        history.setCurrent (c.seed);

        const auto currents = smoothedSeries (history, c.raw);
        // Has to stop the test on a mismatch, since the loop below indexes both vectors by the
        // size of one.
        ASSERT_EQ (currents.size(), c.expected.size());

        for (size_t i = 0; i < currents.size(); ++i)
            EXPECT_NEAR (currents[i], c.expected[i], 5.0e-7) << "block " << i;
    }
}

//==============================================================================
// The sequence as a host drives it, in both precisions.

template <typename Sample>
using SiboSequence = SiboFixture<Sample>;
// The tests below are built once for each sample type. The fixture is a dependent base there,
// which is why its members need this-> and its member templates need the template keyword.
TYPED_TEST_SUITE (SiboSequence, SampleTypes);

TYPED_TEST (SiboSequence, PassesAudioUnchangedAtItsDefaults)
{
    for (int block = 0; block < 4; ++block)
    {
        // The last argument moves the start on by one block each time, so the sine runs on without
        // a jump. A jump would put high frequencies into the side chain.
        auto buffer = makeSine<TypeParam> (2, this->blockSize, 0.02, 6000.0, HostDriver::defaultSampleRate, block * this->blockSize);
        const auto input = makeSine<TypeParam> (2, this->blockSize, 0.02, 6000.0, HostDriver::defaultSampleRate, block * this->blockSize);
        this->process (buffer);
        EXPECT_TRUE (buffersEqual (buffer, input)) << "block " << block;
    }

    // An amplitude of 0.02 stays under the threshold of 0.0631 whether measured by peak or by RMS,
    // so the gain has to be exactly 1.0.
    EXPECT_EQ ((double) this->processor.meterGain, 1.0);
}

/** The RMS of one channel of a block passed through a second-order
    Butterworth high-pass (the bilinear design with its cut-off prewarped)
    that starts from silence, worked sample by sample in double.
*/
template <typename Sample>
static double highPassedRms (const juce::AudioBuffer<Sample>& buffer, int channel, double cutOff, double sampleRate)
{
    const auto w = juce::MathConstants<double>::twoPi * cutOff / sampleRate;
    // The divisor is 2Q with Q = 1 / sqrt (2), the Butterworth value. The coefficients after it
    // are divided by a0, so the recursion needs no scaling of its own.
    const auto alpha = std::sin (w) / (2.0 / std::sqrt (2.0)), a0 = 1.0 + alpha;
    const auto b0 = (1.0 + std::cos (w)) / 2.0 / a0, b1 = -(1.0 + std::cos (w)) / a0, b2 = b0;
    const auto a1 = -2.0 * std::cos (w) / a0, a2 = (1.0 - alpha) / a0;

    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0, sum = 0.0;

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto x = (double) buffer.getSample (channel, i);
        const auto y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older sample is saved before the newer one overwrites it; the other order would lose
        // a step of the filter's memory.
        x2 = x1; x1 = x;
        y2 = y1; y1 = y;
        sum += y * y;
    }

    // Needs at least one sample, as an empty buffer would give 0 / 0.
    return std::sqrt (sum / buffer.getNumSamples());
}

TYPED_TEST (SiboSequence, SibilantBlockIsCutByTheLawOnTheHighPassedSideChain)
{
    auto buffer = makeSine<TypeParam> (2, this->blockSize, 0.5, 8000.0);
    const auto input = makeSine<TypeParam> (2, this->blockSize, 0.5, 8000.0);

    this->process (buffer);

    // Worked apart from the product: the side chain is the block high-passed
    // at the default 4.5 kHz and measured by RMS; the law at the default
    // threshold (10^-1.2) and depth 3 (factor 0.8) gives the raw gain, and
    // the mean of five takes four gains of 1.0 with it.
    const auto sideChainLevel = highPassedRms (input, 0, 4500.0, 48000.0);
    const auto threshold = (double) std::pow (10.0f, -1.2f);
    // By steady-state figures the filter passes about 0.96 of the sine's RMS of 0.354, giving a
    // level near 0.34. The raw gain is then about 1 - log10 (0.34 / 0.0505) = 0.17, and the
    // smoothed one about 4.17 / 5 = 0.83.
    const auto raw = 1.0 - std::log10 (sideChainLevel / (threshold * 0.8));
    const auto expectedGain = (raw + 4.0) * 0.2;

    // These two make sure that the block really is cut; otherwise the comparisons below could hold
    // at a gain near 1.0 and show little.
    ASSERT_GT (sideChainLevel, 0.2);
    ASSERT_LT (expectedGain, 0.9);
    EXPECT_NEAR (this->processor.gainHistory.current(), expectedGain, 1.0e-5);
    EXPECT_EQ ((double) this->processor.meterGain, this->processor.gainHistory.current());
    EXPECT_EQ (this->processor.gainHistory.previous(), 1.0);

    // The block carries a ramp from 1.0 to the new gain and nothing else.
    auto expected = input;
    expected.applyGainRamp (0, this->blockSize, (TypeParam) 1.0, (TypeParam) this->processor.gainHistory.current());
    EXPECT_TRUE (buffersEqual (buffer, expected));

    // Levels are measured after the input gain, in RMS mode by default.
    EXPECT_NEAR (this->processor.inputLevel[0].get(), (double) input.getRMSLevel (0, 0, this->blockSize), 1.0e-6);
    EXPECT_NEAR (this->processor.outputLevel[0].get(), (double) expected.getRMSLevel (0, 0, this->blockSize), 1.0e-6);
}

TYPED_TEST (SiboSequence, LowFrequenciesDoNotReachTheDetector)
{
    // Loud, but far below the side chain's cut-off.
    auto buffer = makeSine<TypeParam> (2, this->blockSize, 0.5, 200.0);
    this->process (buffer);
    this->process (buffer);

    const auto sideChainLevel = this->processor.getSideChain().template loudestLevel<TypeParam> (2, false);
    EXPECT_LT (sideChainLevel, (double) this->get ("threshold") / 4.0);
    // Exact unity after two blocks covers both of them: a cut in the first would still be in the
    // mean of the second.
    EXPECT_EQ (this->processor.gainHistory.current(), 1.0);
}

TYPED_TEST (SiboSequence, InputGainRaisesTheLevelsButNotTheSideChain)
{
    auto quiet = makeSine<TypeParam> (2, this->blockSize, 0.05, 8000.0);
    this->process (quiet);
    const auto sideChainBefore = this->processor.getSideChain().template loudestLevel<TypeParam> (2, true);
    const auto levelBefore = this->processor.inputLevel[0].get();

    this->set ("inputgain", 3.9810717f);
    auto again = makeSine<TypeParam> (2, this->blockSize, 0.05, 8000.0, HostDriver::defaultSampleRate, this->blockSize);
    this->process (again);

    // The side chain is fed ahead of the input gain, so its level may differ only by the filter's
    // settling between the first block and the second.
    EXPECT_NEAR (this->processor.getSideChain().template loudestLevel<TypeParam> (2, true), sideChainBefore, 0.01);
    // The margin of 1.5 leaves room for the gain to ramp in: a rise from 1 to 3.98 across the
    // block raises the RMS by about 2.6 and not by the full 3.98.
    EXPECT_GT (this->processor.inputLevel[0].get(), levelBefore * 1.5);
    EXPECT_EQ ((double) this->processor.lastInputGain, (double) this->get ("inputgain"));
}

TYPED_TEST (SiboSequence, InputClipIsStrictlyAboveNinetyFivePercent)
{
    this->set ("mode", 1.0f);

    struct Case { TypeParam level; bool clips; };
    // The level at the limit comes first, so its false cannot depend on an earlier clip being
    // cleared. The nextafter entry is the smallest step above 0.95 that the sample type can hold.
    const Case cases[] = { { (TypeParam) 0.95, false },
                           { std::nextafter ((TypeParam) 0.95, (TypeParam) 1), true },
                           { (TypeParam) 0.9500001, true } };

    for (const auto& c : cases)
    {
        // A constant block: the high-passed side chain sees almost nothing.
        auto buffer = makeConstant<TypeParam> (2, this->blockSize, c.level);
        this->process (buffer);
        EXPECT_EQ (this->processor.inputClip[0].get(), c.clips) << c.level;
        EXPECT_EQ (this->processor.inputClip[1].get(), c.clips) << c.level;
    }
}

TYPED_TEST (SiboSequence, ClipGuardAtOnePointTwoFive)
{
    // Read mode at unity keeps the law out, so only the guard acts.
    this->processor.automationEnabled = true;
    this->processor.automationWrite = false;

    auto buffer = makeConstant<TypeParam> (2, this->blockSize, (TypeParam) 1.25);
    this->process (buffer);

    // The guard acts in the block that trips it: the current gain is already 0.9 while the
    // previous one is still 1.0, and the audio ramps between the two.
    EXPECT_DOUBLE_EQ (this->processor.gainHistory.current(), 0.9);
    EXPECT_EQ (this->processor.gainHistory.previous(), 1.0);
    EXPECT_TRUE (this->processor.postGainClip[0].get());
    EXPECT_DOUBLE_EQ ((double) this->processor.meterGain, 0.9);

    auto expected = makeConstant<TypeParam> (2, this->blockSize, (TypeParam) 1.25);
    expected.applyGainRamp (0, this->blockSize, (TypeParam) 1.0, (TypeParam) 0.9);
    EXPECT_TRUE (buffersEqual (buffer, expected));
}

TYPED_TEST (SiboSequence, BypassLeavesAudioAndResetsTheMeters)
{
    auto loud = makeSine<TypeParam> (2, this->blockSize, 0.9, 8000.0);
    this->process (loud);
    // The bypass has to start from a gain that has moved, or the resets checked below would prove
    // nothing.
    ASSERT_LT (this->processor.gainHistory.current(), 1.0);

    // A value other than zero, so that the 0.0 seen at the end shows the bypass writing the host's
    // meter.
    this->set ("hostmeter", 0.5f);
    this->set ("bypass", 1.0f);

    auto buffer = makeSine<TypeParam> (2, this->blockSize, 0.9, 8000.0);
    const auto input = makeSine<TypeParam> (2, this->blockSize, 0.9, 8000.0);
    this->process (buffer);

    EXPECT_TRUE (buffersEqual (buffer, input));
    EXPECT_EQ ((double) this->processor.meterGain, 1.0);

    // All of the history returns to unity, so no cut from before the bypass can enter a later
    // mean.
    for (int i = 0; i < this->processor.gainHistory.size(); ++i)
        EXPECT_EQ (this->processor.gainHistory[i], 1.0);

    for (int ch = 0; ch < DynamicsFrame::maxChannels; ++ch)
    {
        EXPECT_EQ (this->processor.inputLevel[(size_t) ch].get(), 0.0);
        EXPECT_EQ (this->processor.outputLevel[(size_t) ch].get(), 0.0);
        EXPECT_FALSE (this->processor.inputClip[(size_t) ch].get());
    }

    EXPECT_EQ (hostMeterSeenByHost (this->processor), 0.0f);
}

TYPED_TEST (SiboSequence, ResetKeepsTheLastGainsSoTheNextBlockRampsFromThem)
{
    this->set ("inputgain", 2.0f);
    this->set ("outputgain", 0.5f);
    auto first = makeSine<TypeParam> (2, this->blockSize, 0.01, 1000.0);
    this->process (first);

    // A quiet block after the reset: no gain moves, so no ramp at all.
    this->processor.reset();
    const auto input = makeSine<TypeParam> (2, this->blockSize, 0.01, 1000.0, HostDriver::defaultSampleRate, this->blockSize);
    auto buffer = input;
    this->process (buffer);

    auto expected = input;
    // Uses the values read back from the parameters, not 2.0 and 0.5, so any snapping to their
    // steps is included. Had the reset put the last gains back to 1.0, the block would ramp and
    // differ from this flat scaling.
    expected.applyGain ((TypeParam) this->get ("inputgain"));
    expected.applyGain ((TypeParam) this->get ("outputgain"));
    EXPECT_TRUE (buffersEqual (buffer, expected));
}

TYPED_TEST (SiboSequence, ReadModeScalesEveryBlockByTheLane)
{
    this->processor.automationEnabled = true;
    this->processor.automationWrite = false;
    this->set ("dynamics", 0.5f);

    // 0.5 lands on the lane's grid of 0.01 steps from 10^-0.75: 0.49783.
    const auto lane = (double) this->get ("dynamics");
    ASSERT_NEAR (lane, std::pow (10.0, -0.75) + 32 * 0.01, 1.0e-7);

    // The timer copies the lane into the current gain between blocks.
    timerTick (this->processor);
    // The tick has put the lane in the current entry, and the next block's shift makes it the
    // previous one. Both ends of the ramp are then equal, so the first block is expected to be as
    // flat as the second.
    EXPECT_EQ (this->processor.gainHistory.current(), lane);

    for (int block = 0; block < 2; ++block)
    {
        // This sine is loud and sibilant enough for the law to cut it further; a match with the
        // lane alone shows that read mode keeps the law out.
        auto buffer = makeSine<TypeParam> (2, this->blockSize, 0.9, 8000.0);
        auto expected = makeSine<TypeParam> (2, this->blockSize, 0.9, 8000.0);
        this->process (buffer);

        // The first block ramps from the old gain; after that the lane is flat.
        expected.applyGain ((TypeParam) lane);
        EXPECT_TRUE (buffersEqual (buffer, expected)) << "block " << block;
        EXPECT_EQ ((double) this->processor.meterGain, lane);
    }
}

TYPED_TEST (SiboSequence, MonoBlocksWriteOnlyTheFirstMeterEntry)
{
    // The fixture has already prepared two channels, so this prepares the processor again for one.
    ASSERT_TRUE (prepareWithTimerByHand (this->processor, 1, this->isDouble));

    auto buffer = makeSine<TypeParam> (1, this->blockSize, 0.99, 12000.0);
    this->process (buffer);

    EXPECT_GT (this->processor.inputLevel[0].get(), 0.5);
    EXPECT_GT (this->processor.outputLevel[0].get(), 0.0);
    // At 48 kHz a 12 kHz sine has four samples to a cycle and reaches its peak of 0.99. Its RMS is
    // only 0.70, so the clip flag follows the peak even while the level is read as RMS.
    EXPECT_TRUE (this->processor.inputClip[0].get());

    for (size_t ch = 1; ch < DynamicsFrame::maxChannels; ++ch)
    {
        EXPECT_EQ (this->processor.inputLevel[ch].get(), 0.0);
        EXPECT_EQ (this->processor.outputLevel[ch].get(), 0.0);
        EXPECT_FALSE (this->processor.inputClip[ch].get());
        EXPECT_FALSE (this->processor.postGainClip[ch].get());
    }
}

TYPED_TEST (SiboSequence, EmptyBlockStillShiftsTheHistory)
{
    this->processor.gainHistory.setCurrent (0.8);

    juce::AudioBuffer<TypeParam> empty (2, 0);
    this->process (empty);

    EXPECT_EQ (this->processor.gainHistory.previous(), 0.8);
    // With no samples the raw gain is 1.0, and the mean is (1.0 + 0.8 + 3 * 1.0) / 5 = 0.96.
    EXPECT_NEAR (this->processor.gainHistory.current(), 0.96, 1.0e-12);
    EXPECT_EQ (this->processor.inputLevel[0].get(), 0.0);
}

TYPED_TEST (SiboSequence, PrepareSizesTheActivePrecisionOnly)
{
    const auto& active = this->processor.getSideChain().template channelsFor<TypeParam>();
    using Other = std::conditional_t<std::is_same_v<TypeParam, float>, double, float>;
    const auto& other = this->processor.getSideChain().template channelsFor<Other>();

    ASSERT_EQ (active.filters.size(), 2);
    EXPECT_EQ (other.filters.size(), 0);

    EXPECT_EQ (active.buffer.getNumChannels(), 2);
    EXPECT_EQ (active.buffer.getNumSamples(), this->blockSize);
    // The precision not in use keeps a buffer of one channel by one sample and has no filters, so
    // it must not be processed until a prepare sizes it.
    EXPECT_EQ (other.buffer.getNumChannels(), 1);
    EXPECT_EQ (other.buffer.getNumSamples(), 1);
}

TYPED_TEST (SiboSequence, OutputGainIsRampedFromTheLastBlock)
{
    this->set ("outputgain", 0.5f);
    const auto gain = (double) this->get ("outputgain");

    auto buffer = makeSine<TypeParam> (2, this->blockSize, 0.01, 1000.0);
    auto expected = makeSine<TypeParam> (2, this->blockSize, 0.01, 1000.0);
    this->process (buffer);

    // The sine is below the threshold, so the output gain is the only one that moves, starting
    // from unity in the first block.
    expected.applyGainRamp (0, this->blockSize, (TypeParam) 1.0, (TypeParam) gain);
    EXPECT_TRUE (buffersEqual (buffer, expected));
    EXPECT_EQ ((double) this->processor.lastOutputGain, gain);
}

} // namespace velmora::test
