#include "BPMDisplay.h"
#include "EchorAudioProcessor.h"

#include "support/HostDriver.h"

#include <gtest/gtest.h>

#include <thread>

namespace velmora::test
{

using P = EchorAudioProcessor;

namespace
{
    /** A transport whose every field names the block it was reported for, so
        a position read whole can be told from one put together from two.
    */
    struct CountingPlayHead : public juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setTimeInSamples (block);
            info.setBpm (60.0 + (double) (block % 100));
            info.setTimeSignature (TimeSignature { 1 + (int) (block % 7), 4 });
            info.setPpqPosition ((double) block);
            info.setIsPlaying (block % 2 == 0);
            return info;
        }

        juce::int64 block = 0;     // the audio thread's own count
    };

    bool isWhole (const hostPosition::Record& p)
    {
        const auto block = p.timeInSamples;
        return p.bpm == 60.0 + (double) (block % 100)
            && p.timeSigNumerator == 1 + (int) (block % 7)
            && p.ppqPosition == (double) block
            && p.isPlaying == (block % 2 == 0);
    }
}

TEST (EchorPositionHandOff, TheDisplayReadsWholePositionsWhileTheAudioThreadWritesThem)
{
    EchorAudioProcessor processor;
    ASSERT_TRUE (HostDriver::prepare (processor, 2, false, 48000.0, 32));

    CountingPlayHead playHead;
    processor.setPlayHead (&playHead);

    DelayControls left, right;
    juce::AudioProcessorValueTreeState::SliderAttachment leftAttachment (processor.valueTreeState, P::delayTimeLeftId, left);
    juce::AudioProcessorValueTreeState::SliderAttachment rightAttachment (processor.valueTreeState, P::delayTimeRightId, right);
    BPMDisplay display (processor, &left, &right);
    display.stopTimer();

    std::atomic<bool> stop { false };
    std::atomic<juce::int64> blocksDone { 0 };

    std::thread audioThread ([&]
    {
        auto buffer = makeSine<float> (2, 32, 0.2, 1000.0);

        while (! stop.load())
        {
            ++playHead.block;
            HostDriver::process (processor, buffer);
            blocksDone.store (playHead.block);
        }
    });

    // The message thread reads, ticks the display and moves parameters as a
    // host's automation would, all while blocks run.
    juce::int64 lastSeen = 0;
    int distinct = 0, torn = 0, backwards = 0;

    // Until the reader has seen many positions change under it (however the
    // two threads are scheduled), within a generous time limit.
    const auto deadline = juce::Time::getMillisecondCounter() + 20000;

    for (int i = 0; (distinct < 500 || blocksDone.load() < 2000) && juce::Time::getMillisecondCounter() < deadline; ++i)
    {
        const auto position = processor.readHostPosition();

        if (position.timeInSamples != 0)
        {
            torn += isWhole (position) ? 0 : 1;
            backwards += position.timeInSamples < lastSeen ? 1 : 0;
            distinct += position.timeInSamples != lastSeen ? 1 : 0;
            lastSeen = position.timeInSamples;
        }

        if (i % 50 == 0)
        {
            display.timerCallback();
            HostDriver::setParameter (processor, P::feedbackLeftId, (float) (i % 100) * 0.01f);
        }
    }

    stop.store (true);
    audioThread.join();
    processor.setPlayHead (nullptr);

    EXPECT_EQ (torn, 0);
    EXPECT_EQ (backwards, 0);
    EXPECT_GE (distinct, 500) << "the reads overlapped with the writes";

    // The display's last tick showed a whole position too.
    EXPECT_TRUE (display.bpmLabel->getText().endsWith (".0"));
}

} // namespace velmora::test
