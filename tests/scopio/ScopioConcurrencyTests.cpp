#include "ScopioAudioProcessorEditor.h"
#include "support/HostDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace velmora::test
{

namespace
{
    /** An audio thread that runs blocks of a counting ramp (left) and its
        negative (right) until stopped, with a reset (what a bypassed block
        does) every so often.
    */
    class CountingAudioThread
    {
    public:
        explicit CountingAudioThread (ScopioAudioProcessor& p) : processor (p)
        {
            thread = std::thread ([this] { run(); });
        }

        ~CountingAudioThread()    { stop(); }

        void stop()
        {
            keepRunning = false;

            if (thread.joinable())
                thread.join();
        }

        /** The ramp stays exact in float up to 2^24. */
        static constexpr int lastValue = 1 << 24;

    private:
        void run()
        {
            juce::AudioBuffer<float> buffer (2, 509);
            juce::MidiBuffer midi;
            int counter = 1;

            for (int block = 0; keepRunning && counter + buffer.getNumSamples() < lastValue; ++block)
            {
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                {
                    buffer.setSample (0, i, (float) (counter + i));
                    buffer.setSample (1, i, (float) -(counter + i));
                }

                counter += buffer.getNumSamples();
                processor.processBlock (buffer, midi);

                if (block % 5 == 4)
                    processor.reset();

                std::this_thread::sleep_for (std::chrono::microseconds (20));
            }
        }

        ScopioAudioProcessor& processor;
        std::atomic<bool> keepRunning { true };
        std::thread thread;
    };

    /** Samples per frame: the analysis is a 4096-point transform. */
    constexpr int frameSize = 4096;

    /** A frame as the hand-off must deliver it: zeros where a reset cleared
        the FIFO, then one unbroken run of the ramp, then the 4096 zeros of the
        transform's workspace; right is left negated.
    */
    ::testing::AssertionResult isWholeFrame (const scopio::AnalysisFrame& frame)
    {
        const auto& left = frame[0];
        const auto& right = frame[1];
        int i = 0;

        while (i < frameSize && left[(size_t) i] == 0.0f)
            ++i;

        for (int j = i + 1; j < frameSize; ++j)
            if (left[(size_t) j] != left[(size_t) j - 1] + 1.0f)
                return ::testing::AssertionFailure() << "the ramp breaks at " << j << ": " << left[(size_t) j - 1]
                                                     << " then " << left[(size_t) j];

        for (int j = 0; j < 2 * frameSize; ++j)
        {
            if (right[(size_t) j] != -left[(size_t) j])
                return ::testing::AssertionFailure() << "right is not left negated at " << j;

            if (j >= frameSize && left[(size_t) j] != 0.0f)
                return ::testing::AssertionFailure() << "the workspace is not clear at " << j;
        }

        return ::testing::AssertionSuccess();
    }
}

TEST (ScopioConcurrency, EveryFrameTheEditorTakesIsWholeWhileTheAudioThreadRuns)
{
    ScopioAudioProcessor processor;
    ASSERT_TRUE (HostDriver::prepare (processor, 2, false, 48000.0, 509));

    CountingAudioThread audio (processor);
    int taken = 0;
    const auto deadline = juce::Time::getMillisecondCounter() + 20000;

    while (taken < 40 && juce::Time::getMillisecondCounter() < deadline)
    {
        processor.frameHandOff.take ([&] (scopio::AnalysisFrame& frame)
        {
            ASSERT_TRUE (isWholeFrame (frame)) << "frame " << taken;

            // Hold the frame a while, as an analysis does, then scribble on
            // it as the in-place transform does.
            std::this_thread::sleep_for (std::chrono::microseconds (300));
            frame[0].fill (0.5f);
            frame[1].fill (0.5f);
            ++taken;
        });

        std::this_thread::yield();
    }

    audio.stop();
    EXPECT_GE (taken, 40);
}

TEST (ScopioConcurrency, TheEditorAnalysesAndPaintsWhileTheAudioThreadRuns)
{
    ScopioAudioProcessor processor;
    ASSERT_TRUE (HostDriver::prepare (processor, 2, false, 48000.0, 509));
    ScopioAudioProcessorEditor editor (processor, processor.valueTreeState, 1.0f);

    CountingAudioThread audio (processor);
    int analysed = 0;
    const auto deadline = juce::Time::getMillisecondCounter() + 20000;

    while (analysed < 25 && juce::Time::getMillisecondCounter() < deadline)
    {
        if (editor.takeFrame())
        {
            ++analysed;
            editor.spectroGram->createComponentSnapshot (editor.spectroGram->getLocalBounds());
        }

        std::this_thread::yield();
    }

    audio.stop();
    EXPECT_GE (analysed, 25);
    EXPECT_EQ (editor.spectroGram->getAnalysis().getNumBands(), 28);
}

namespace
{
    /** Restores the processor's own state less the saved scale, as a state
        saved before the scale existed arrives.
    */
    void restoreWithoutTheScale (ScopioAudioProcessor& processor)
    {
        auto tree = processor.savedState.copy();
        tree.removeProperty (ScopioAudioProcessor::pluginScaleId, nullptr);

        juce::MemoryBlock bytes;
        {
            juce::MemoryOutputStream stream (bytes, false);
            tree.writeToStream (stream);
        }

        processor.setStateInformation (bytes.getData(), (int) bytes.getSize());
    }
}

// The scale button writes the saved scale on the message thread while a host
// saves on a thread of its own, from a restored state without the scale on,
// so that the first press of each round adds the property. Every save holds
// no scale, the old one or the new one (ThreadSanitizer watches the rest).
TEST (ScopioConcurrency, TheScaleButtonAndASaveOnAnotherThreadEachSeeAWholeState)
{
    constexpr float maximumScale = 2.0f;
    constexpr int rounds = 20, pressesPerRound = 10;

    ScopioAudioProcessor processor;
    auto editor = std::make_unique<ScopioAudioProcessorEditor> (processor, processor.valueTreeState, maximumScale);

    std::atomic<bool> hostSaving { true };
    std::atomic<int> saves { 0 }, otherScales { 0 };

    std::thread host ([&]
    {
        while (hostSaving.load())
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            const auto tree = juce::ValueTree::readFromData (state.getData(), state.getSize());
            const auto* scale = tree.getPropertyPointer (ScopioAudioProcessor::pluginScaleId);

            if (! tree.isValid() || (scale != nullptr && (double) *scale != 1.0 && (double) *scale != (double) maximumScale))
                ++otherScales;

            ++saves;
        }
    });

    for (int round = 0; round < rounds; ++round)
    {
        restoreWithoutTheScale (processor);

        for (const auto before = saves.load(); saves.load() == before;)
            std::this_thread::yield();

        for (int press = 0; press < pressesPerRound; ++press)
            editor->toggleScale();
    }

    hostSaving = false;
    host.join();

    EXPECT_EQ (otherScales.load(), 0) << "of " << saves.load() << " saves";
    EXPECT_EQ ((double) processor.savedState.getProperty (ScopioAudioProcessor::pluginScaleId), 1.0)
        << "an even number of presses from none (1.0) ends at 1.0";
    editor.reset();
}

} // namespace velmora::test
