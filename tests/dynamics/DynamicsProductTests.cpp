/*
 * Holds every dynamics product to one shared contract, with its differences read from a table of
 * products: names, parameters, reset rules and clip guard factors. The first tests ask an instance
 * about itself before any audio; the typed ones then drive it block by block in float and double.
 * Their timer is stopped and ticked by hand, so the exchange between automation lane, gain history
 * and host meter happens at a chosen moment. The last test lets the real timer run with the
 * message loop.
 */
#include "DynamicsProducts.h"
#include "ProductFixture.h"

namespace velmora::test
{

//==============================================================================
// What every product answers before any audio.

TEST (DynamicsProductIdentity, EachAnswersWithItsOwnNameProgramAndTimer)
{
    for (const auto& product : dynamicsProducts())
    {
        SCOPED_TRACE (product.name);
        const auto processor = product.create();

        EXPECT_EQ (processor->getName(), product.name);
        EXPECT_EQ (processor->valueTreeState.state.getType().toString(), product.name);
        EXPECT_EQ (processor->getNumPrograms(), product.numPrograms);
        EXPECT_EQ (processor->getCurrentProgram(), 0);
        // Asked for an index the product need not have; the name is the same regardless.
        EXPECT_EQ (processor->getProgramName (3), "Default");
        EXPECT_EQ (processor->gainHistory.size(), product.gainHistoryLength);
        EXPECT_TRUE (processor->supportsDoublePrecisionProcessing());
        EXPECT_EQ (processor->getTailLengthSeconds(), 0.0);
        EXPECT_EQ (processor->getBypassParameter(), nullptr);
        EXPECT_FALSE (processor->acceptsMidi());
        EXPECT_FALSE (processor->producesMidi());
        EXPECT_TRUE (processor->hasEditor());
        EXPECT_EQ (processor->getTotalNumInputChannels(), 2);
        EXPECT_EQ (processor->getTotalNumOutputChannels(), 2);
        EXPECT_EQ (processor->meterGain.get(), 1.0);

        // The automation timer runs only while the host has the instance prepared.
        EXPECT_FALSE (processor->isTimerRunning());
        // Prepared here without stopping the timer, unlike in the sequence tests, because the
        // timer itself is under test.
        ASSERT_TRUE (HostDriver::prepare (*processor));
        EXPECT_EQ (processor->getTimerInterval(), product.timerPeriodMs);
        processor->releaseResources();
        EXPECT_FALSE (processor->isTimerRunning());
    }
}

TEST (DynamicsProductParameters, AreDeclaredInOrderWithTheirRangesAndDefaults)
{
    for (const auto& product : dynamicsProducts())
    {
        SCOPED_TRACE (product.name);
        // The instance is a temporary that lives until the end of this statement, long enough for
        // the check.
        expectParameterSurface (*product.create(), product.parameters);
    }
}

TEST (DynamicsProductParameters, TheTimerNormalisesOverTheDynamicsParametersRange)
{
    for (const auto& product : dynamicsProducts())
    {
        SCOPED_TRACE (product.name);
        const auto processor = product.create();
        // The result is dereferenced without a test for the end, so each product's table must
        // contain a "dynamics" row.
        const auto& dynamics = *std::find_if (product.parameters.begin(), product.parameters.end(),
                                              [] (const auto& row) { return juce::String (row.id) == "dynamics"; });

        // This range turns a gain into a lane position. If it drifted from the declared parameter
        // range, written automation would read back as another gain.
        EXPECT_FLOAT_EQ (processor->dynamicsRange.start, dynamics.start);
        EXPECT_FLOAT_EQ (processor->dynamicsRange.end, dynamics.end);
    }
}

TEST (DynamicsProductBuses, FollowEachProductsRule)
{
    using Set = juce::AudioChannelSet;

    // Carries two expected answers, since some products compare the channel sets and others just
    // the number of channels. Stereo to two discrete channels is the row where the two rules
    // disagree.
    struct Case { const char* what; Set input, output; bool bySets, byCounts; };

    const Case cases[] = {
        { "mono to mono",                   Set::mono(),           Set::mono(),                  true,  true },
        { "stereo to stereo",               Set::stereo(),         Set::stereo(),                true,  true },
        { "stereo to two discrete channels", Set::stereo(),        Set::discreteChannels (2),    false, true },
        { "mono to stereo",                 Set::mono(),           Set::stereo(),                false, false },
        { "stereo to mono",                 Set::stereo(),         Set::mono(),                  false, false },
        { "three channels each side",       Set::createLCR(),      Set::createLCR(),             false, false },
        { "no channels",                    Set::disabled(),       Set::disabled(),              false, false },
    };

    for (const auto& product : dynamicsProducts())
    {
        const auto processor = product.create();

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (product.name) + ": " + c.what);

            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (c.input);
            layout.outputBuses.add (c.output);

            const auto expected = product.comparesChannelSets ? c.bySets : c.byCounts;
            EXPECT_EQ (processor->isBusesLayoutSupported (layout), expected);
            // Both calls are checked because asking and applying have to agree. The cases run on
            // one instance, one after the other.
            EXPECT_EQ (processor->setBusesLayout (layout), expected);
        }
    }
}

//==============================================================================
// The sequence as a host drives it, in both precisions.

template <typename Sample>
class DynamicsProductSequence : public ::testing::Test
{
protected:
    // Tells the host driver which precision to prepare for; it has to match the buffers the tests
    // send.
    static constexpr bool isDouble = std::is_same_v<Sample, double>;
    static constexpr int blockSize = 256;

    /** A new instance, prepared as a host prepares it, its timer stopped. */
    static std::unique_ptr<DynamicsFrame> prepared (const DynamicsProduct& product, int numChannels = 2)
    {
        auto processor = product.create();
        // An EXPECT and not an ASSERT, because ASSERT returns without a value and this function
        // returns the processor.
        EXPECT_TRUE (prepareWithTimerByHand (*processor, numChannels, isDouble, HostDriver::defaultSampleRate, blockSize));
        return processor;
    }

    // Fixes sample type and block size for the tests. The call inside is qualified with test::
    // because this member hides the free function of the same name.
    static juce::AudioBuffer<Sample> processConstant (juce::AudioProcessor& processor, double value, int numChannels = 2)
    {
        return test::processConstant<Sample> (processor, value, numChannels, blockSize);
    }

    /** The gain after a block of 1.2 from a gain of 1.0: the ramp leaves its
        first sample at 1.2 whatever the law, so the clip guard sets the gain.
    */
    static double guardGainAfterLoudBlock (const DynamicsProduct& product)
    {
        // 1.2 is rounded to the sample type first, as the processor sees it, so the result can be
        // compared exactly. With a factor of 0.4 it would be 1 - 0.25 * 0.4 = 0.9.
        return 1.0 - ((double) (Sample) 1.2 - 0.95) * product.clipGuardFactor;
    }

    /** What reset does to a history that held `gain` throughout. */
    static void expectHistoryAfterReset (const DynamicsFrame& processor, const DynamicsProduct& product, double gain)
    {
        const auto& history = processor.gainHistory;

        for (int i = 0; i < history.size(); ++i)
        {
            // The newest gain is the last entry; the earlier ones lead up to it.
            const auto isCurrent = i == history.size() - 1;
            const auto kept = product.historyOnReset == HistoryOnReset::keepAll
                           || (product.historyOnReset == HistoryOnReset::keepCurrent && isCurrent);

            // Entries that are not kept go back to unity. The caller must have filled the history
            // with `gain`, or a kept entry has nothing to match.
            EXPECT_EQ (history[i], kept ? gain : 1.0) << "entry " << i;
        }
    }

    // Goes through every channel slot there is, including those that a mono or stereo block does
    // not use.
    static void expectMetersCleared (const DynamicsFrame& processor)
    {
        for (int ch = 0; ch < DynamicsFrame::maxChannels; ++ch)
        {
            EXPECT_FALSE (processor.inputClip[(size_t) ch].get());
            EXPECT_FALSE (processor.outputClip[(size_t) ch].get());
            EXPECT_FALSE (processor.postGainClip[(size_t) ch].get());
            EXPECT_EQ (processor.inputLevel[(size_t) ch].get(), 0.0);
            EXPECT_EQ (processor.outputLevel[(size_t) ch].get(), 0.0);
        }
    }

    /** Brings every entry of the history to the guard gain of a loud block. */
    static double settleOnGuardGain (DynamicsFrame& processor, const DynamicsProduct& product)
    {
        // More loud blocks would not reach this state, because each would start from a lowered
        // gain and present the guard with another peak. One block is run and the entries are then
        // set by hand.
        const auto gain = guardGainAfterLoudBlock (product);
        processConstant (processor, 1.2);

        for (int i = 0; i < processor.gainHistory.size(); ++i)
            processor.gainHistory.set (i, gain);

        return gain;
    }
};

TYPED_TEST_SUITE (DynamicsProductSequence, SampleTypes);

TYPED_TEST (DynamicsProductSequence, ClipGuardUsesEachProductsFactor)
{
    using Sample = TypeParam;
    // The next value the sample type can hold above 0.95. It shows that the guard compares
    // strictly, with no margin.
    const auto justAbove = (double) std::nextafter ((Sample) 0.95, (Sample) 1);

    for (const auto& product : dynamicsProducts())
    {
        SCOPED_TRACE (product.name);

        struct Case { double peak; bool guards; };

        // Only 0.95 itself must pass unguarded; the other peaks go from far above the limit to the
        // smallest possible step over it.
        for (const auto& c : { Case { 1.2, true }, Case { 1.0, true }, Case { justAbove, true }, Case { 0.95, false } })
        {
            SCOPED_TRACE (c.peak);
            const auto processor = this->prepared (product);

            // Read mode with the lane at unity keeps every law out: the guard
            // alone sees the block's peak (it still acts in Read mode).
            processor->automationEnabled = true;
            this->processConstant (*processor, c.peak);

            EXPECT_EQ (processor->postGainClip[0].get(), c.guards);
            EXPECT_EQ (processor->postGainClip[1].get(), c.guards);

            // Rounded to the sample type as in the buffer. In float 1.2 is slightly above the
            // double 1.2, and the comparison below is exact.
            const auto peak = (double) (Sample) c.peak;
            EXPECT_EQ (processor->gainHistory.current(), c.guards ? 1.0 - (peak - 0.95) * product.clipGuardFactor : 1.0);
            EXPECT_EQ (processor->meterGain.get(), processor->gainHistory.current());
        }
    }
}

TYPED_TEST (DynamicsProductSequence, GainNeverFallsBelowZeroSoPolarityIsKept)
{
    for (const auto& product : dynamicsProducts())
    {
        SCOPED_TRACE (product.name);
        const auto processor = this->prepared (product);

        // The loudest input gain, already in place at prepareToPlay, on a large
        // level: the first guard value lies far below zero.
        HostDriver::parameter (*processor, "inputgain").setValueNotifyingHost (1.0f);
        HostDriver::parameter (*processor, "threshold").setValueNotifyingHost (0.0f);
        HostDriver::parameter (*processor, "mode").setValueNotifyingHost (1.0f);
        // Prepared a second time, so that the input gain just set is taken over as the starting
        // gain. That call starts the timer again, hence the stop after it.
        processor->prepareToPlay (HostDriver::defaultSampleRate, this->blockSize);
        processor->stopTimer();

        this->processConstant (*processor, 2.0);
        // The raw guard value is negative here, and the gain has to stop at exactly zero.
        EXPECT_EQ (processor->gainHistory.current(), 0.0);
        EXPECT_EQ (processor->meterGain.get(), 0.0);

        // Whatever the law and the guard do next, no sample changes its sign.
        for (auto sign : { 1.0, -1.0, 1.0 })
        {
            for (int block = 0; block < 4; ++block)
            {
                const auto output = this->processConstant (*processor, (0.5 + block) * sign);

                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < output.getNumSamples(); ++i)
                        ASSERT_GE ((double) output.getSample (ch, i) * sign, 0.0) << "block " << block << " sample " << i;

                EXPECT_GE (processor->gainHistory.current(), 0.0);
            }
        }

        // The host hears of it within 0..1: the meter full, the lane at its foot.
        ParameterRecorder dynamics (HostDriver::parameter (*processor, "dynamics")),
                          hostMeter (HostDriver::parameter (*processor, "hostmeter"));
        processor->automationEnabled = true;
        processor->automationWrite = true;
        // A gain of 0 means full reduction: the host meter gets 1 - 0 = 1, and the lane position
        // is limited to 0. Current and previous differ, so the tick finds a gain that has moved.
        processor->gainHistory.setCurrent (0.0);
        processor->gainHistory.setPrevious (0.5);
        timerTick (*processor);

        // Comparing whole lists also proves that exactly one value was sent to each parameter.
        EXPECT_EQ (hostMeter.values, std::vector<float> { 1.0f });
        EXPECT_EQ (dynamics.values, std::vector<float> { 0.0f });
    }
}

TYPED_TEST (DynamicsProductSequence, BypassPassesAudioAndResetsByEachProductsRule)
{
    for (const auto& product : dynamicsProducts())
    {
        SCOPED_TRACE (product.name);
        const auto processor = this->prepared (product);
        const auto gain = this->settleOnGuardGain (*processor, product);

        // A value in mid-range, so that it can be told whether the reset writes the host meter or
        // leaves it.
        HostDriver::parameter (*processor, "hostmeter").setValueNotifyingHost (0.5f);
        HostDriver::setParameter (*processor, "bypass", 1.0f);

        // Peaks of 1.5 lie above the clip guard's limit, so a block that was still processed would
        // come back changed.
        auto buffer = makeSine<TypeParam> (2, this->blockSize, 1.5, 1000.0);
        const auto input = buffer;
        HostDriver::process (*processor, buffer);

        EXPECT_TRUE (buffersEqual (buffer, input));
        EXPECT_EQ (processor->meterGain.get(), 1.0);
        EXPECT_EQ (hostMeterSeenByHost (*processor), product.hostMeterOnReset);
        this->expectMetersCleared (*processor);
        this->expectHistoryAfterReset (*processor, product, gain);

        // The first block after the bypass starts from the gain reset left.
        HostDriver::setParameter (*processor, "bypass", 0.0f);
        const auto output = this->processConstant (*processor, 0.01);
        // Keeping just the current entry is enough to keep the starting gain. Only a full reset
        // starts the next block at unity.
        const auto startGain = product.historyOnReset == HistoryOnReset::resetAll ? 1.0 : gain;

        // The first sample comes before the ramp has moved, so it shows the starting gain alone.
        // Multiplying in the sample type gives the same rounding as the block.
        EXPECT_EQ (output.getSample (0, 0), (TypeParam) 0.01 * (TypeParam) startGain);
    }
}

TYPED_TEST (DynamicsProductSequence, ReleaseResourcesResetsButKeepsTheLastInputAndOutputGains)
{
    for (const auto& product : dynamicsProducts())
    {
        SCOPED_TRACE (product.name);
        const auto processor = this->prepared (product);
        const auto gain = this->settleOnGuardGain (*processor, product);

        // Changed after the last block, so the processor has not picked up these gains yet.
        // Releasing must leave the remembered ones at 1.0 and not read the parameters.
        HostDriver::setParameter (*processor, "inputgain", 2.0f);
        HostDriver::setParameter (*processor, "outputgain", 0.5f);
        HostDriver::parameter (*processor, "hostmeter").setValueNotifyingHost (0.5f);
        processor->releaseResources();

        EXPECT_EQ (processor->lastInputGain, 1.0);
        EXPECT_EQ (processor->lastOutputGain, 1.0);
        EXPECT_EQ (processor->meterGain.get(), 1.0);
        EXPECT_EQ (hostMeterSeenByHost (*processor), product.hostMeterOnReset);
        this->expectMetersCleared (*processor);
        this->expectHistoryAfterReset (*processor, product, gain);
    }
}

TYPED_TEST (DynamicsProductSequence, PrepareTakesTheGainsAndResetsOrOnlyClearsTheMeters)
{
    for (const auto& product : dynamicsProducts())
    {
        SCOPED_TRACE (product.name);
        const auto processor = this->prepared (product);
        const auto gain = this->settleOnGuardGain (*processor, product);
        // Put in by hand so that meter and history hold the same gain. A product that does not
        // reset has to show it unchanged afterwards.
        processor->meterGain = gain;

        // New gains that no block has run with: prepareToPlay itself has to take them over, or the
        // next block would start from the old ones.
        HostDriver::setParameter (*processor, "inputgain", 2.0f);
        HostDriver::setParameter (*processor, "outputgain", 0.5f);
        HostDriver::parameter (*processor, "hostmeter").setValueNotifyingHost (0.5f);
        processor->prepareToPlay (HostDriver::defaultSampleRate, this->blockSize);
        processor->stopTimer();

        EXPECT_EQ (processor->lastInputGain, (double) processor->valueTreeState.getRawParameterValue ("inputgain")->load());
        EXPECT_EQ (processor->lastOutputGain, (double) processor->valueTreeState.getRawParameterValue ("outputgain")->load());
        // Guards the comparison above it: if the input gain parameter had stayed at 1.0, that
        // check would pass without proving anything.
        EXPECT_NE (processor->lastInputGain, 1.0);
        this->expectMetersCleared (*processor);

        // The meters are cleared in both cases. What differs is whether meter gain, host meter and
        // history are reset too.
        if (product.resetsOnPrepare)
        {
            EXPECT_EQ (processor->meterGain.get(), 1.0);
            EXPECT_EQ (hostMeterSeenByHost (*processor), product.hostMeterOnReset);
            this->expectHistoryAfterReset (*processor, product, gain);
        }
        else
        {
            EXPECT_EQ (processor->meterGain.get(), gain);
            // The parameter may snap a value to its steps, so the expected 0.5 goes through the
            // same snapping.
            EXPECT_EQ (hostMeterSeenByHost (*processor), afterSnapping (*processor, "hostmeter", 0.5f));

            for (int i = 0; i < processor->gainHistory.size(); ++i)
                EXPECT_EQ (processor->gainHistory[i], gain);
        }
    }
}

// In Read mode the timer carries the lane's value into the current gain, and the audio block
// applies that gain as it stands.
TYPED_TEST (DynamicsProductSequence, ReadModeTakesTheLaneWithoutARampOrTheLaw)
{
    for (const auto& product : dynamicsProducts())
    {
        SCOPED_TRACE (product.name);
        const auto processor = this->prepared (product);
        auto& lane = HostDriver::parameter (*processor, "dynamics");

        processor->automationEnabled = true;
        processor->automationWrite = false;
        // A normalised position; the gain it stands for depends on the parameter's range and is
        // read back on the next line.
        lane.setValueNotifyingHost (0.25f);
        const auto laneGain = (double) processor->valueTreeState.getRawParameterValue ("dynamics")->load();

        timerTick (*processor);
        EXPECT_EQ (processor->gainHistory.current(), laneGain);
        // The host meter shows reduction, 1 minus the gain. A lane gain above 1 would make that
        // negative, so it is limited to 0.
        EXPECT_EQ (hostMeterSeenByHost (*processor),
                   afterSnapping (*processor, "hostmeter", (float) juce::jlimit (0.0, 1.0, 1.0 - laneGain)));

        for (int block = 0; block < 3; ++block)
        {
            const auto output = this->processConstant (*processor, 0.3);

            // Every sample, the first included, has the same gain. A ramp or the law would make at
            // least one of them differ.
            for (int i = 0; i < output.getNumSamples(); ++i)
                ASSERT_EQ (output.getSample (1, i), (TypeParam) 0.3 * (TypeParam) laneGain) << "sample " << i;

            EXPECT_EQ (processor->meterGain.get(), laneGain);
        }

        // While a block runs the lane is not copied; the next callback copies it.
        lane.setValueNotifyingHost (0.75f);
        // Raised by hand to stand for a block in progress. The tick must then leave the gain
        // alone, so that it does not change under the running block.
        processor->processing = true;
        timerTick (*processor);
        EXPECT_EQ (processor->gainHistory.current(), laneGain);

        processor->processing = false;
        timerTick (*processor);
        EXPECT_EQ (processor->gainHistory.current(), (double) processor->valueTreeState.getRawParameterValue ("dynamics")->load());
    }
}

TYPED_TEST (DynamicsProductSequence, WriteModeRunsTheLawAndSendsItsGainWithinZeroToOne)
{
    for (const auto& product : dynamicsProducts())
    {
        SCOPED_TRACE (product.name);
        const auto processor = this->prepared (product);
        processor->automationEnabled = true;
        processor->automationWrite = true;

        // A block of 1.2 makes the expected gain the clip guard's, which is known for each product
        // without its law.
        this->processConstant (*processor, 1.2);
        const auto gain = this->guardGainAfterLoudBlock (product);
        ASSERT_EQ (processor->gainHistory.current(), gain);

        timerTick (*processor);

        // The lane spans the "dynamics" parameter's range as the product's table gives it.
        const auto& lane = *std::find_if (product.parameters.begin(), product.parameters.end(),
                                          [] (const auto& row) { return juce::String (row.id) == "dynamics"; });
        // The gain's place within the lane's range: with a range of 0 to 2, a gain of 0.9 would
        // land at 0.45. Gains outside the range are limited to its ends.
        const auto expected = juce::jlimit (0.0, 1.0, (gain - lane.start) / (double) (lane.end - lane.start));
        EXPECT_EQ (normalisedValue (*processor, "dynamics"), afterSnapping (*processor, "dynamics", (float) expected));
        EXPECT_EQ (hostMeterSeenByHost (*processor), afterSnapping (*processor, "hostmeter", (float) (1.0 - gain)));
    }
}

TYPED_TEST (DynamicsProductSequence, StateRoundTripsEveryParameterAndNothingElse)
{
    for (const auto& product : dynamicsProducts())
    {
        SCOPED_TRACE (product.name);
        const auto source = this->prepared (product);

        // Automatable parameters get values that rise with their index, so two that were swapped
        // on restoring would not match.
        for (auto* p : source->getParameters())
            p->setValueNotifyingHost (p->isAutomatable() ? 0.3f + 0.05f * (float) p->getParameterIndex() : 0.6f);

        juce::MemoryBlock state;
        source->getStateInformation (state);

        const auto tree = juce::ValueTree::readFromData (state.getData(), state.getSize());
        EXPECT_EQ (tree.getType().toString(), product.name);
        // One child per declared parameter, so nothing further has been written into the state.
        EXPECT_EQ (tree.getNumChildren(), (int) product.parameters.size());

        const auto restored = this->prepared (product);
        // Given values unlike a new instance's, to show that loading a state leaves automation
        // mode and gain history alone.
        restored->automationEnabled = true;
        restored->gainHistory.setCurrent (0.7);
        restored->setStateInformation (state.getData(), (int) state.getSize());

        for (const auto& row : product.parameters)
            EXPECT_EQ (restored->valueTreeState.getRawParameterValue (row.id)->load(),
                       source->valueTreeState.getRawParameterValue (row.id)->load()) << row.id;

        EXPECT_TRUE (restored->automationEnabled.get());
        EXPECT_EQ (restored->gainHistory.current(), 0.7);

        // Bytes that are no saved state change nothing.
        const char garbage[] = { 1, 2, 3 };
        // Called on the instance that was just restored, so damage would show as a threshold that
        // no longer matches the source.
        restored->setStateInformation (garbage, (int) sizeof (garbage));
        restored->setStateInformation (nullptr, 0);
        EXPECT_EQ (restored->valueTreeState.getRawParameterValue ("threshold")->load(),
                   source->valueTreeState.getRawParameterValue ("threshold")->load());
    }
}

TYPED_TEST (DynamicsProductSequence, MonoBlockWritesIndexZeroOfTheMetersOnly)
{
    for (const auto& product : dynamicsProducts())
    {
        SCOPED_TRACE (product.name);
        const auto processor = this->prepared (product, 1);
        ASSERT_EQ (processor->getTotalNumInputChannels(), 1);

        this->processConstant (*processor, 0.5, 1);

        // A constant 0.5 reads as 0.5 within rounding. The second index has to stay at zero,
        // because the processor has a single channel here.
        EXPECT_NEAR (processor->inputLevel[0].get(), 0.5, 1.0e-7);
        EXPECT_GT (processor->outputLevel[0].get(), 0.0);
        EXPECT_EQ (processor->inputLevel[1].get(), 0.0);
        EXPECT_EQ (processor->outputLevel[1].get(), 0.0);
    }
}

TYPED_TEST (DynamicsProductSequence, BlockOfNaNsLeavesTheGainAsSilenceWould)
{
    const auto nan = std::numeric_limits<TypeParam>::quiet_NaN();

    for (const auto& product : dynamicsProducts())
    {
        SCOPED_TRACE (product.name);
        // Two instances get the same blocks except for one: NaN samples on the first, silence on
        // the second. From then on their histories have to match entry by entry.
        const auto poisoned = this->prepared (product);
        const auto quiet = this->prepared (product);

        // A long loud stretch first, so that a later fall shows in any trend.
        for (int block = 0; block < 70; ++block)
        {
            this->processConstant (*poisoned, 0.5);
            this->processConstant (*quiet, 0.5);
        }

        this->processConstant (*poisoned, (double) nan);
        this->processConstant (*quiet, 0.0);

        // The levels rise and fall unevenly, so that a law which looks at earlier blocks also
        // gives away a trace the NaN block may have left.
        for (auto level : { 0.5, 0.1, 0.1, 0.1, 0.05, 0.6, 0.2, 0.1, 0.4, 0.3, 0.02 })
        {
            this->processConstant (*poisoned, level);
            this->processConstant (*quiet, level);

            // Stops at the first gain that is not finite, as NaN would otherwise fail each
            // comparison that follows.
            ASSERT_TRUE (std::isfinite (poisoned->gainHistory.current()));

            for (int i = 0; i < poisoned->gainHistory.size(); ++i)
                EXPECT_EQ (poisoned->gainHistory[i], quiet->gainHistory[i]) << "level " << level << " entry " << i;
        }
    }
}

//==============================================================================
// The product's own running timer, not a call from the test.

TEST (DynamicsProductTimer, CarriesTheLaneInAndTheGainOutWhileRunning)
{
    // Polls for up to two seconds and runs the message loop between tries. It returns as soon as
    // the condition holds, so the full wait is spent only on failure.
    const auto waitFor = [] (auto condition)
    {
        for (auto deadline = juce::Time::getMillisecondCounter() + 2000; juce::Time::getMillisecondCounter() < deadline;)
        {
            if (condition())
                return true;

            // The timer's values reach the host from the message thread.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        }

        // A last look after the deadline, in case the final run of the message loop brought the
        // value.
        return condition();
    };

    for (const auto& product : dynamicsProducts())
    {
        SCOPED_TRACE (product.name);
        const auto processor = product.create();
        ASSERT_TRUE (HostDriver::prepare (*processor));
        ASSERT_TRUE (processor->isTimerRunning());

        // Read: the lane reaches the current gain.
        processor->automationEnabled = true;
        HostDriver::parameter (*processor, "dynamics").setValueNotifyingHost (0.5f);
        // Read as the parameter's real value, since the current gain holds a gain and not a 0..1
        // position.
        const auto laneGain = (double) processor->valueTreeState.getRawParameterValue ("dynamics")->load();
        EXPECT_TRUE (waitFor ([&] { return processor->gainHistory.current() == laneGain; }));

        // Write: a guard gain reaches the lane.
        processor->automationWrite = true;
        // Write mode is on before this line; in Read mode the running timer would copy the lane
        // over the filled history. Starting from 1.0 lets the first sample reach the guard at 1.2.
        processor->gainHistory.fill (1.0);
        processConstant<float> (*processor, 1.2);
        const auto& range = processor->dynamicsRange;
        // Computed from the gain the block really left, so the check concerns the way from timer
        // to lane and not the guard itself.
        const auto expected = (float) juce::jlimit (0.0, 1.0, (processor->gainHistory.current() - range.start)
                                                                  / (double) (range.end - range.start));
        EXPECT_TRUE (waitFor ([&] { return normalisedValue (*processor, "dynamics") == afterSnapping (*processor, "dynamics", expected); }));
    }
}

} // namespace velmora::test
