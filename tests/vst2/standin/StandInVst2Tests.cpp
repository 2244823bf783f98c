#include "HostedVst2Test.h"
#include "StandInAudioProcessor.h"

namespace velmora::test
{

using StandInVst2 = HostedVst2Test;

TEST_P (StandInVst2, HostLearnsTheTail)
{
    prepare (*hosted, false);

    // 0.25 s at 48 kHz: a host that asked with an unnumbered request would learn 0.
    EXPECT_DOUBLE_EQ (hosted->getTailLengthSeconds(), StandInAudioProcessor::tailSeconds);
}

TEST_P (StandInVst2, ALatencyChangeAndAProgramChangeReachTheHost)
{
    struct Listener final : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            latencyChanges += details.latencyChanged ? 1 : 0;
            displayUpdates += details.programChanged ? 1 : 0;
        }

        int latencyChanges = 0, displayUpdates = 0;
    };

    Listener listener;
    hosted->addListener (&listener);
    ASSERT_EQ (hosted->getLatencySamples(), 0);

    // Program 2 carries 20 samples of latency; the plug-in tells the host from
    // the message thread (I/O changed, then update display).
    hosted->setCurrentProgram (2);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

    EXPECT_EQ (hosted->getLatencySamples(), 20);
    EXPECT_EQ (listener.latencyChanges, 1);     // from "I/O changed"
    EXPECT_EQ (listener.displayUpdates, 1);     // from "update display"
    hosted->removeListener (&listener);
}

INSTANTIATE_TEST_SUITE_P (StandIn, StandInVst2, ::testing::Values (builtProduct ("Stand-in")), ProductTestName());

} // namespace velmora::test
