/*
 * Feeds a ScopioAudioProcessor with counted ramps, through whole host blocks or single
 * pushSample() calls, and checks what its sample FIFO, its frame hand-over and its saved state
 * hold afterwards. Samples gather in two rows of 4096 places; the push that follows a full FIFO
 * offers them to frameHandOff, and a take() there frees the slot for the next frame. A FIFO that
 * fills while a frame still waits is lost, so a test has to take frames in step with its pushes.
 * The ramp values tell where a sample came from, so place and order can be compared exactly. The
 * last tests save and reload the state.
 */
#include "ScopioAudioProcessor.h"
#include "support/HostDriver.h"

#include <gtest/gtest.h>

namespace velmora::test
{

namespace
{
    /** Samples per frame: the analysis is a 4096-point transform. */
    constexpr int fifoSize = 4096;

    /** Copies a waiting frame without giving it back, or nothing. */
    std::optional<scopio::AnalysisFrame> peekFrame (ScopioAudioProcessor& processor)
    {
        // This also protects the offer() below: with no frame to take, copy would stay empty and
        // dereferencing it would be undefined behaviour.
        if (! processor.nextFrameReady())
            return std::nullopt;

        // take() gives the frame back afterwards: hand the same frame over
        // again so that the processor's state is as it was.
        std::optional<scopio::AnalysisFrame> copy;
        processor.frameHandOff.take ([&] (scopio::AnalysisFrame& frame) { copy = frame; });
        // Must follow the take(): the slot has to be free before it can be offered again, and the
        // copy made there is what refills it.
        processor.frameHandOff.offer ([&] (scopio::AnalysisFrame& frame) { frame = *copy; });
        return copy;
    }

    // Copies the waiting frame out and leaves the slot free for the next hand-over. The result
    // stays empty when take() does not run its callback, so callers test has_value() or assert
    // nextFrameReady() first.
    std::optional<scopio::AnalysisFrame> takeFrame (ScopioAudioProcessor& processor)
    {
        std::optional<scopio::AnalysisFrame> copy;
        processor.frameHandOff.take ([&] (scopio::AnalysisFrame& frame) { copy = frame; });
        return copy;
    }

    /** Pushes n pairs: left = first, first + 1, ...; right the negatives. */
    void pushCounting (ScopioAudioProcessor& processor, int n, int first)
    {
        // Whole numbers are exact in a float up to 2^24 = 16777216, far above any value pushed
        // here, so the tests can compare with == and no tolerance.
        for (int i = 0; i < n; ++i)
            processor.pushSample ((float) (first + i), (float) -(first + i));
    }

    /** A block of a ramp that counts on from `first`, right channel negated. */
    template <typename Sample>
    juce::AudioBuffer<Sample> countingBlock (int numChannels, int numSamples, int first)
    {
        // A new AudioBuffer has undefined contents. The loop below fills the first two channels,
        // so a third would hold garbage, and numChannels must be at least 1.
        juce::AudioBuffer<Sample> buffer (numChannels, numSamples);

        for (int i = 0; i < numSamples; ++i)
        {
            buffer.setSample (0, i, (Sample) (first + i));

            if (numChannels > 1)
                buffer.setSample (1, i, (Sample) -(first + i));
        }

        return buffer;
    }

    // Reads the state back from the bytes a host would store, not from the live tree, so it also
    // shows what survives serialisation. Bytes that cannot be parsed give an invalid tree.
    juce::ValueTree savedTree (ScopioAudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return juce::ValueTree::readFromData (state.getData(), state.getSize());
    }
}

//==============================================================================
TEST (ScopioProcessor, DeclaresTheSixParametersInLayoutOrder)
{
    ScopioAudioProcessor processor;

    struct Row { const char* id; const char* name; const char* label; float start, end, interval, defaultValue; };
    // The order of the rows is part of the check, as they are matched by index. The two band limit
    // defaults are powers of ten: 10^-2.5 = 0.003162278 and 10^-0.45 = 0.3548134, the same ones
    // the saved state test computes with std::pow.
    const Row rows[] = {
        { "bypass",       "Plugin Bypass",  "",   0.0f,          1.0f,         1.0f,     0.0f },
        { "response",     "Response",       "",   0.8f,          0.99f,        0.001f,   0.97f },
        { "bandlimitmin", "Band Limit Min", "db", 0.0005011873f, 0.02238721f,  0.00001f, 0.003162278f },
        { "bandlimitmax", "Band Limit Max", "db", 0.04466836f,   0.5011872f,   0.0001f,  0.3548134f },
        { "weighting",    "Weighting",      "",   0.0f,          1.0f,         1.0f,     1.0f },
        { "plus3db",      "Plus 3db",       "",   0.0f,          1.0f,         1.0f,     0.0f },
    };

    const auto& parameters = processor.getParameters();
    // Fatal on purpose: the loop indexes parameters by row, so a shorter list must end the test
    // here.
    ASSERT_EQ (parameters.size(), (int) std::size (rows));

    for (size_t i = 0; i < std::size (rows); ++i)
    {
        const auto& row = rows[i];
        SCOPED_TRACE (row.id);
        // getParameters() yields the base class, which has no range; the cast gives access to it
        // and to the conversion below.
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (parameters[(int) i]);
        ASSERT_NE (p, nullptr);

        EXPECT_EQ (p->getParameterID(), row.id);
        // The argument is the maximum length. 100 is longer than each name in the table, so
        // nothing is cut off.
        EXPECT_EQ (p->getName (100), row.name);
        EXPECT_EQ (p->getLabel(), row.label);
        EXPECT_FLOAT_EQ (p->getNormalisableRange().start, row.start);
        EXPECT_FLOAT_EQ (p->getNormalisableRange().end, row.end);
        EXPECT_FLOAT_EQ (p->getNormalisableRange().interval, row.interval);
        EXPECT_EQ (p->getNormalisableRange().skew, 1.0f);
        // getDefaultValue() is normalised to 0..1, so it is converted back before comparing: for
        // response, (0.97 - 0.8) / 0.19 = 0.895 has to come back as 0.97.
        EXPECT_FLOAT_EQ (p->convertFrom0to1 (p->getDefaultValue()), row.defaultValue);
        EXPECT_TRUE (p->isAutomatable());
    }

    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
}

TEST (ScopioProcessor, SampleRateIsZeroUntilPreparedAndFollowsEveryBlock)
{
    ScopioAudioProcessor processor;
    EXPECT_EQ (processor.currentSampleRate.get(), 0.0);

    ASSERT_TRUE (HostDriver::prepare (processor, 2, false, 96000.0));
    EXPECT_EQ (processor.currentSampleRate.get(), 96000.0);

    // The host changes the rate without a new prepare: the next block takes it.
    processor.setRateAndBufferSizeDetails (44100.0, 512);
    // With no samples in the block, the new rate can only come from the block call itself, not
    // from work done for each sample.
    auto empty = juce::AudioBuffer<float> (2, 0);
    HostDriver::process (processor, empty);
    EXPECT_EQ (processor.currentSampleRate.get(), 44100.0);
    EXPECT_FALSE (processor.nextFrameReady());
    EXPECT_EQ (processor.getFifoIndex(), 0) << "a block of no samples pushes nothing";

    // A framework that reports no rate does not wipe the prepared one.
    ScopioAudioProcessor unreported;
    // Called directly, without setRateAndBufferSizeDetails(), so 48000 reaches the processor as an
    // argument only. The block that follows must not replace it with the base class's unset rate
    // of 0.
    unreported.prepareToPlay (48000.0, 512);
    auto block = makeSine<float> (2, 64, 0.5, 1000.0);
    HostDriver::process (unreported, block);
    EXPECT_EQ (unreported.currentSampleRate.get(), 48000.0);
}

TEST (ScopioProcessor, AudioPassesThroughBitExactInBothPrecisionsAndLayouts)
{
    // Each combination gets a fresh processor, so a bypass switched on in one run does not carry
    // over into the next.
    for (auto numChannels : { 1, 2 })
        for (auto doublePrecision : { false, true })
        {
            SCOPED_TRACE (juce::String (numChannels) + (doublePrecision ? " channels, double" : " channels, float"));
            ScopioAudioProcessor processor;
            ASSERT_TRUE (HostDriver::prepare (processor, numChannels, doublePrecision));

            // The argument only selects the sample type, its value is unused. A failing ASSERT
            // inside returns from the lambda alone, so the remaining combinations still run.
            auto check = [&] (auto sample)
            {
                using Sample = decltype (sample);

                // The twelve blocks before the bypass push 12 * 509 = 6108 samples, so the frame
                // hand-over after 4096 happens in the middle of a block while the audio is being
                // compared.
                for (int block = 0; block < 24; ++block)
                {
                    // Noise-like values that do not survive a round trip through float.
                    juce::AudioBuffer<Sample> buffer (numChannels, 509);
                    // Seeding with the block number gives each block different values that are the
                    // same on each run, so a failure can be reproduced.
                    juce::Random random (block);

                    for (int ch = 0; ch < numChannels; ++ch)
                        for (int i = 0; i < buffer.getNumSamples(); ++i)
                            buffer.setSample (ch, i, (Sample) (random.nextDouble() * 2.0 - 1.0) * (Sample) 1.0000001);

                    // Processing works in place, so the reference has to be a deep copy made
                    // beforehand.
                    const auto original = buffer;

                    // Blocks 0 to 11 run active and 12 to 23 bypassed, which covers the switch
                    // itself as well as both states.
                    if (block == 12)
                        HostDriver::setParameter (processor, "bypass", 1.0f);

                    HostDriver::process (processor, buffer);
                    ASSERT_TRUE (buffersEqual (buffer, original)) << "block " << block;
                }
            };

            if (doublePrecision)
                check (0.0);
            else
                check (0.0f);
        }
}

// The hand-over is lazy: filling the last place does nothing more, and the next push first gives
// the full FIFO away and then stores its own sample at place 0.
TEST (ScopioProcessor, TheFourThousandNinetySeventhPushHandsTheFrameOverAndLandsAtZero)
{
    ScopioAudioProcessor processor;
    ASSERT_TRUE (HostDriver::prepare (processor));
    // Ties the constant used throughout these tests to the processor's real transform size.
    EXPECT_EQ (processor.forwardFFT.getSize(), fifoSize);

    pushCounting (processor, fifoSize, 1);
    EXPECT_FALSE (processor.nextFrameReady()) << "a full FIFO waits for the next push";
    // The index is the next place to write, so 4096 is one past the end and marks a full FIFO.
    EXPECT_EQ (processor.getFifoIndex(), fifoSize);

    processor.pushSample (5000.0f, -5000.0f);
    ASSERT_TRUE (processor.nextFrameReady());
    // The index went from 4096 back to 0 for the hand-over and then to 1 for the sample just
    // stored.
    EXPECT_EQ (processor.getFifoIndex(), 1);
    EXPECT_EQ (processor.getFifoSample (0, 0), 5000.0f);
    EXPECT_EQ (processor.getFifoSample (1, 0), -5000.0f);

    // The frame: the 4096 samples in order, then 4096 zeros, in both rows.
    const auto frame = takeFrame (processor);
    ASSERT_TRUE (frame.has_value());

    for (int i = 0; i < 2 * fifoSize; ++i)
    {
        // Place i holds i + 1 because the ramp starts at 1. In the upper half the right row is
        // compared with -0.0f, which equals 0.0f.
        const auto expected = i < fifoSize ? (float) (i + 1) : 0.0f;
        ASSERT_EQ ((*frame)[0][(size_t) i], expected) << i;
        ASSERT_EQ ((*frame)[1][(size_t) i], -expected) << i;
    }

    EXPECT_FALSE (processor.nextFrameReady()) << "taking gives the frame back";
}

TEST (ScopioProcessor, AFifoThatFillsWhileAFrameWaitsIsDroppedWhole)
{
    ScopioAudioProcessor processor;
    ASSERT_TRUE (HostDriver::prepare (processor));

    // The 4097th push hands over 1..4096 and leaves the value 4097 at place 0.
    pushCounting (processor, fifoSize + 1, 1);       // frame 1..4096 waits
    ASSERT_TRUE (processor.nextFrameReady());

    // One sample is already there, so 4095 more fill the FIFO exactly, ending with 8192. The drop
    // is due on the following push, not yet here.
    pushCounting (processor, fifoSize - 1, 4098);    // 4097..8192 collected, nobody took frame 1
    EXPECT_EQ (processor.getFifoIndex(), fifoSize);

    processor.pushSample (-1.0f, 1.0f);              // 4097..8192 dropped, -1 stored at 0
    EXPECT_EQ (processor.getFifoIndex(), 1);
    EXPECT_EQ (processor.getFifoSample (0, 0), -1.0f);

    auto frame = takeFrame (processor);
    ASSERT_TRUE (frame.has_value());
    // The frame still starts at 1, not at 4097, so whoever reads a waiting frame does not see it
    // change under later audio.
    EXPECT_EQ ((*frame)[0][0], 1.0f) << "the waiting frame is not overwritten";
    EXPECT_EQ ((*frame)[0][fifoSize - 1], (float) fifoSize);

    // Once it has been taken, the next full FIFO is handed over again: it
    // starts with the sample that triggered the drop.
    pushCounting (processor, fifoSize, 10000);
    ASSERT_TRUE (processor.nextFrameReady());
    frame = takeFrame (processor);
    EXPECT_EQ ((*frame)[0][0], -1.0f);
    EXPECT_EQ ((*frame)[0][1], 10000.0f);
    // Beside the -1 there is room for 4095 of the 4096 pushed values, so the frame ends with 10000
    // + 4094 = 14094. The last push, 14095, triggered the hand-over and is now at place 0.
    EXPECT_EQ ((*frame)[0][fifoSize - 1], (float) (10000 + fifoSize - 2));
}

// Runs two processors side by side, one fed through process() and one sample by sample, and
// compares their whole visible state after each block. The sample path is the reference, so a
// faster block copy must keep the same hand-over and drop points.
TEST (ScopioProcessor, BlocksFillTheFifoAsSamplePushesWould)
{
    // Block lengths that straddle the hand-over in every way, both precisions.
    for (auto doublePrecision : { false, true })
    {
        SCOPED_TRACE (doublePrecision ? "double" : "float");
        ScopioAudioProcessor byBlocks, bySamples;
        ASSERT_TRUE (HostDriver::prepare (byBlocks, 2, doublePrecision));
        ASSERT_TRUE (HostDriver::prepare (bySamples, 2, doublePrecision));

        // 1 + 4095 fills the FIFO exactly and the next 1 triggers the first hand-over. The 4096
        // block leaves a frame waiting, so the 4097 block drops a full FIFO. 12000 is long enough
        // to reach the end of the FIFO more than once within one block.
        const int lengths[] = { 1, 4095, 1, 4096, 4097, 3, 8192, 700, 0, 12000, 5 };
        // Counts on across blocks, so a sample that is lost, doubled or misplaced at a block
        // border shows up as a wrong value.
        int counter = 1;

        for (auto length : lengths)
        {
            if (doublePrecision)
            {
                auto block = countingBlock<double> (2, length, counter);
                HostDriver::process (byBlocks, block);
            }
            else
            {
                auto block = countingBlock<float> (2, length, counter);
                HostDriver::process (byBlocks, block);
            }

            pushCounting (bySamples, length, counter);
            counter += length;

            SCOPED_TRACE (length);
            ASSERT_EQ (byBlocks.getFifoIndex(), bySamples.getFifoIndex());
            ASSERT_EQ (byBlocks.nextFrameReady(), bySamples.nextFrameReady());

            // Compares all 4096 places and not just those below the index, so leftovers from the
            // previous round must match too.
            for (int i = 0; i < fifoSize; ++i)
                for (int ch = 0; ch < 2; ++ch)
                    ASSERT_EQ (byBlocks.getFifoSample (ch, i), bySamples.getFifoSample (ch, i)) << ch << ", " << i;

            // Take every other frame, so that both the hand-over and the drop occur.
            if (length % 2 == 1)
            {
                // Both sides are taken together; freeing one slot alone would make the next
                // hand-over a drop on the other side.
                const auto a = takeFrame (byBlocks), b = takeFrame (bySamples);
                ASSERT_EQ (a.has_value(), b.has_value());

                if (a.has_value())
                {
                    ASSERT_TRUE (*a == *b);
                }
            }
        }
    }
}

TEST (ScopioProcessor, ABlockWithoutChannelsPushesNothing)
{
    // A host may hand over a block with samples but no channels (a layout
    // with its buses disabled): there is nothing to collect, nothing to crash on.
    for (auto doublePrecision : { false, true })
    {
        SCOPED_TRACE (doublePrecision ? "double" : "float");
        ScopioAudioProcessor processor;
        ASSERT_TRUE (HostDriver::prepare (processor, 2, doublePrecision, 96000.0));
        // Two places short of full, so a block wrongly counted as 512 samples would run past the
        // end and show both in the index and in the ready flag.
        pushCounting (processor, fifoSize - 2, 1);
        processor.setRateAndBufferSizeDetails (44100.0, 512);

        if (doublePrecision)
        {
            juce::AudioBuffer<double> none (0, 512);
            HostDriver::process (processor, none);
        }
        else
        {
            juce::AudioBuffer<float> none (0, 512);
            HostDriver::process (processor, none);
        }

        EXPECT_EQ (processor.getFifoIndex(), fifoSize - 2);
        EXPECT_FALSE (processor.nextFrameReady());
        // The last place written: place 4093 holds 4094, as the ramp starts at 1.
        EXPECT_EQ (processor.getFifoSample (0, fifoSize - 3), (float) (fifoSize - 2));
        EXPECT_EQ (processor.currentSampleRate.get(), 44100.0) << "the block still takes the host's rate";
    }
}

TEST (ScopioProcessor, DoubleSamplesEnterTheFifoAsFloats)
{
    ScopioAudioProcessor processor;
    ASSERT_TRUE (HostDriver::prepare (processor, 2, true));

    juce::AudioBuffer<double> buffer (2, 3);
    // None of these has an exact float form, so the rounding of the conversion is visible.
    // -1.0e-30 is tiny but still within float's normal range and must not turn into zero.
    const double values[] = { 0.1, 1.0 / 3.0, -1.0e-30 };

    for (int i = 0; i < 3; ++i)
    {
        buffer.setSample (0, i, values[i]);
        buffer.setSample (1, i, -values[i]);
    }

    HostDriver::process (processor, buffer);

    for (int i = 0; i < 3; ++i)
    {
        // Exact equality holds if the double is converted directly to float, with no arithmetic in
        // between.
        EXPECT_EQ (processor.getFifoSample (0, i), (float) values[i]);
        EXPECT_EQ (processor.getFifoSample (1, i), (float) -values[i]);
    }
}

TEST (ScopioProcessor, MonoLayoutFillsTheRightRowWithZeros)
{
    ScopioAudioProcessor processor;
    ASSERT_TRUE (HostDriver::prepare (processor, 1));
    ASSERT_EQ (processor.getTotalNumInputChannels(), 1);

    // The layout decides, not the buffer: a host may hand a mono instance a
    // buffer with a second channel, whose content is not the input.
    for (int block = 0; block < 9; ++block)
    {
        // Even blocks have one channel and odd ones two, with the ramp counting on. Eight blocks
        // give 8 * 512 = 4096 samples, which only fills the FIFO; the ninth is needed to hand the
        // frame over.
        auto buffer = countingBlock<float> (block % 2 == 0 ? 1 : 2, 512, 1 + block * 512);
        HostDriver::process (processor, buffer);
    }

    const auto frame = takeFrame (processor);
    ASSERT_TRUE (frame.has_value());

    // Had the second channel been read, block 1 would show at once: place 512 would hold -513.
    for (int i = 0; i < 2 * fifoSize; ++i)
        ASSERT_EQ ((*frame)[1][(size_t) i], 0.0f) << i;

    for (int i = 0; i < fifoSize; ++i)
        ASSERT_EQ ((*frame)[0][(size_t) i], (float) (i + 1)) << i;
}

TEST (ScopioProcessor, BypassedBlocksClearTheFifoButKeepItsPositionAndTheWaitingFrame)
{
    ScopioAudioProcessor processor;
    ASSERT_TRUE (HostDriver::prepare (processor));

    // The values 4097 to 4106 are now at places 0 to 9, and the index is 10.
    pushCounting (processor, fifoSize + 10, 1);      // a frame waits, 10 samples collected
    ASSERT_TRUE (processor.nextFrameReady());

    HostDriver::setParameter (processor, "bypass", 1.0f);
    // Starts at 90000 so that a sample pushed by mistake could not be confused with the earlier
    // ramp.
    auto block = countingBlock<float> (2, 256, 90000);
    HostDriver::process (processor, block);

    EXPECT_EQ (processor.getFifoIndex(), 10) << "nothing pushed, position kept";
    // This place held 4100 and the one checked next, in the right row, held -4106, so the zeros
    // come from the clearing.
    EXPECT_EQ (processor.getFifoSample (0, 3), 0.0f);
    EXPECT_EQ (processor.getFifoSample (1, 9), 0.0f);
    EXPECT_TRUE (processor.nextFrameReady()) << "the flag stays";

    // The waiting frame is the editor's: a reset does not clear it under it.
    auto frame = peekFrame (processor);
    ASSERT_TRUE (frame.has_value());
    EXPECT_EQ ((*frame)[0][0], 1.0f);
    EXPECT_EQ ((*frame)[1][fifoSize - 1], (float) -fifoSize);

    // With no frame waiting, the frame buffer is cleared.
    takeFrame (processor);
    HostDriver::setParameter (processor, "bypass", 0.0f);
    // The position is still 10, so 4086 pushes fill the FIFO and one more triggers the hand-over.
    // The frame is ten zeros followed by 1..4086.
    pushCounting (processor, fifoSize - 10 + 1, 1);   // hands over 10 zeros and the rest
    ASSERT_TRUE (processor.nextFrameReady());
    frame = takeFrame (processor);
    EXPECT_EQ ((*frame)[0][9], 0.0f) << "the places before the bypass hold zeros";
    EXPECT_EQ ((*frame)[0][10], 1.0f);

    pushCounting (processor, 5, 1);
    HostDriver::setParameter (processor, "bypass", 1.0f);
    // The frame has been taken, so this bypassed block may clear the frame storage as well, unlike
    // the first one.
    HostDriver::process (processor, block);

    // Nothing waits; what a stale take would read is zeros.
    EXPECT_FALSE (processor.nextFrameReady());
    // An offer that writes nothing marks the storage as waiting with its present contents, which
    // makes them readable through take(). Without the clearing, the ramp taken above would still
    // be there.
    processor.frameHandOff.offer ([] (scopio::AnalysisFrame&) {});
    frame = takeFrame (processor);
    ASSERT_TRUE (frame.has_value());

    for (const auto& row : *frame)
        for (auto value : row)
            ASSERT_EQ (value, 0.0f);
}

// Same outcome as a bypassed block: the samples are zeroed but the write position stays, so the
// next push goes to place 100.
TEST (ScopioProcessor, ReleaseResourcesResets)
{
    ScopioAudioProcessor processor;
    ASSERT_TRUE (HostDriver::prepare (processor));
    pushCounting (processor, 100, 1);

    processor.releaseResources();
    EXPECT_EQ (processor.getFifoIndex(), 100);
    EXPECT_EQ (processor.getFifoSample (0, 50), 0.0f);
}

//==============================================================================
TEST (ScopioProcessor, SavedStateHoldsTheScalePropertyAndAnEmptyChildAfterTheParameters)
{
    ScopioAudioProcessor processor;
    const auto tree = savedTree (processor);

    ASSERT_TRUE (tree.isValid());
    EXPECT_EQ (tree.getType().toString(), "Scopio");
    ASSERT_EQ (tree.getNumProperties(), 1);
    EXPECT_EQ (tree.getPropertyName (0).toString(), "pluginScale");
    // The type matters as well as the value, because the binary format records it: an int 1 would
    // be written as different bytes.
    EXPECT_TRUE (tree.getProperty ("pluginScale").isDouble());
    EXPECT_EQ ((double) tree.getProperty ("pluginScale"), 1.0);

    // Six PARAM nodes plus the empty child that comes last.
    ASSERT_EQ (tree.getNumChildren(), 7);

    // The parameter tree keeps its PARAM nodes in the order of their IDs.
    const juce::String ids[] = { "bandlimitmax", "bandlimitmin", "bypass", "plus3db", "response", "weighting" };

    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (tree.getChild (i).getType().toString(), "PARAM");
        EXPECT_EQ (tree.getChild (i).getProperty ("id").toString(), ids[i]);
    }

    const auto last = tree.getChild (6);
    EXPECT_EQ (last.getType().toString(), "pluginScale");
    EXPECT_EQ (last.getNumProperties(), 0);
    EXPECT_EQ (last.getNumChildren(), 0);

    // The same bytes as a tree built by hand in that order.
    juce::ValueTree expected ("Scopio");
    expected.setProperty ("pluginScale", 1.0, nullptr);
    // The defaults are computed in float and then widened to double. 0.97f widened is not the
    // double 0.97, so a literal without the f would change the bytes.
    const std::pair<const char*, double> values[] = { { "bandlimitmax", std::pow (10.0f, -0.45f) },
                                                      { "bandlimitmin", std::pow (10.0f, -2.5f) },
                                                      { "bypass", 0.0 }, { "plus3db", 0.0 },
                                                      { "response", 0.97f }, { "weighting", 1.0 } };

    for (const auto& [id, value] : values)
        expected.appendChild (juce::ValueTree ("PARAM", { { "id", id }, { "value", value } }), nullptr);

    expected.appendChild (juce::ValueTree ("pluginScale"), nullptr);

    juce::MemoryBlock ours, theirs;
    // This is the second save from the same processor, savedTree() made the first, so a child
    // appended again on each save would show here.
    processor.getStateInformation (ours);
    {
        // The stream trims the block to the written size when it is destroyed, so its scope must
        // end before the comparison.
        juce::MemoryOutputStream stream (theirs, false);
        expected.writeToStream (stream);
    }

    EXPECT_TRUE (ours == theirs) << tree.toXmlString() << "\n" << expected.toXmlString();
}

TEST (ScopioProcessor, TheScaleRoundTripsWithTheParameters)
{
    ScopioAudioProcessor source;
    // Set on the state itself, since the scale is not a parameter. 1.875 is exact in binary, so
    // the check after loading can ask for equality.
    source.savedState.setProperty ("pluginScale", 1.875);
    HostDriver::setParameter (source, "response", 0.85f);

    juce::MemoryBlock state;
    source.getStateInformation (state);

    ScopioAudioProcessor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());

    EXPECT_EQ ((double) restored.savedState.getProperty ("pluginScale"), 1.875);
    // A tolerance is needed here because a parameter value passes through its 0..1 form, which can
    // cost the last digits.
    EXPECT_NEAR (HostDriver::getParameter (restored, "response"), 0.85f, 1.0e-6f);
    EXPECT_EQ (restored.savedState.copy().getChildWithName ("pluginScale").isValid(), true);
}

TEST (ScopioProcessor, AStateWithoutTheScaleIsTakenAsItIs)
{
    // A state saved by another product: parameters only.
    juce::ValueTree foreign ("Scopio");
    foreign.appendChild (juce::ValueTree ("PARAM", { { "id", "response" }, { "value", 0.9 } }), nullptr);

    juce::MemoryBlock bytes;
    {
        juce::MemoryOutputStream stream (bytes, false);
        foreign.writeToStream (stream);
    }

    ScopioAudioProcessor processor;
    processor.setStateInformation (bytes.getData(), (int) bytes.getSize());

    // A fresh processor saves the scale as 1.0, but loading replaces that state as a whole. Code
    // that reads the scale must therefore be ready for it to be missing.
    EXPECT_FALSE (processor.savedState.copy().hasProperty ("pluginScale")) << "nothing adds it again";
    EXPECT_NEAR (HostDriver::getParameter (processor, "response"), 0.9f, 1.0e-6f);
}

} // namespace velmora::test
