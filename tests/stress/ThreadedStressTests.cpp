#include "RepeatingThread.h"
#include "StressTest.h"

namespace velmora::test
{

/** Every product through every format it is built in, with its blocks on an
    audio thread of their own while another thread (automation, or the
    message thread saving and restoring state) works on it at the same time.
*/
class ThreadedHostStress : public StressTest {};

TEST_P (ThreadedHostStress, ParametersChangeFromAnotherThreadWhileBlocksRun)
{
    VELMORA_TRACE_STRESS_SEED();
    auto& processor = host->processor();
    const auto precisions = host->precisions();
    static const int maximumBlockSizes[] = { 32, 256, 512, 1024 };

    // Automation may move the host's bypass as well as the product's own parameters.
    auto automated = hostSet;

    // (JUCE's VST2 hosting keeps its bypass apart from the parameter list.)
    if (const auto bypassIndex = processor.getParameters().indexOf (processor.getBypassParameter()); bypassIndex >= 0)
        automated.push_back (bypassIndex);

    for (int round = 0; round < 8; ++round)
    {
        const auto& rates = stressSampleRates();
        const auto sampleRate = rates[(size_t) random.nextInt ((int) rates.size())];
        const auto maximumBlockSize = maximumBlockSizes[random.nextInt (juce::numElementsInArray (maximumBlockSizes))];
        const auto doublePrecision = precisions[(size_t) (round / 2) % precisions.size()];
        SCOPED_TRACE ("round " + juce::String (round) + ": " + juce::String (sampleRate) + " Hz, blocks up to "
                      + juce::String (maximumBlockSize) + (doublePrecision ? ", double" : ", float"));

        // Re-prepared on the message thread while no block runs, as hosts do.
        host->prepare (sampleRate, maximumBlockSize, doublePrecision);

        juce::Random audioRandom (random.nextInt64()), automationRandom (random.nextInt64());
        std::atomic<int> nonFiniteBlocks { 0 };
        int blocksLeft = 150;

        RepeatingThread automation ([&]
        {
            if (! automated.empty())
            {
                const auto index = automated[(size_t) automationRandom.nextInt ((int) automated.size())];
                processor.getParameters()[index]->setValueNotifyingHost (randomNormalisedValue (automationRandom));
            }

            std::this_thread::yield();
            return true;
        });

        RepeatingThread audio ([&]
        {
            if (audioRandom.nextInt (25) == 0)
                processor.reset();

            const auto size = audioRandom.nextInt (maximumBlockSize + 1);
            const auto input = audioRandom.nextBool() ? StressInput::noise : StressInput::square;

            if (! host->process (size, input, audioRandom.nextInt (8) == 0))
                ++nonFiniteBlocks;

            // Blocks go on until automation has moved the parameters many times.
            return --blocksLeft > 0 || automation.runs() < 200;
        });

        audio.join();
        automation.stop();

        EXPECT_EQ (nonFiniteBlocks.load(), 0);
        ASSERT_TRUE (parametersInRange (processor));

        // Every other round re-prepares without a release in between; the
        // precision changes only after one.
        if (round % 2 == 1)
            host->release();
    }

    if (GetParam().allocationsAreTheProducts())
    {
        EXPECT_EQ (host->allocations(), 0u);
    }
}

TEST_P (ThreadedHostStress, StateSavedAndRestoredWhileBlocksRunGivesBackTheSavedValues)
{
    VELMORA_TRACE_STRESS_SEED();
    auto& processor = host->processor();

    for (auto doublePrecision : host->precisions())
    {
        SCOPED_TRACE (doublePrecision ? "double" : "float");
        host->prepare (48000.0, 512, doublePrecision);

        juce::Random audioRandom (random.nextInt64());
        std::atomic<int> nonFiniteBlocks { 0 };

        RepeatingThread audio ([&]
        {
            if (! host->process (1 + audioRandom.nextInt (512), StressInput::noise))
                ++nonFiniteBlocks;

            return true;
        });

        for (int iteration = 0; iteration < 12; ++iteration)
        {
            SCOPED_TRACE ("iteration " + juce::String (iteration));

            // Each change reaches the processor with the blocks that follow it.
            setRandomValues (processor, hostSet, random);
            ASSERT_TRUE (audio.waitForMore (2));

            juce::MemoryBlock saved;
            processor.getStateInformation (saved);

            // The saved values as the plug-in holds them (a VST3 host's own
            // copy keeps what it sent, before the plug-in's steps).
            processor.setStateInformation (saved.getData(), (int) saved.getSize());
            ASSERT_TRUE (audio.waitForMore (2));
            const auto expected = valuesOf (processor, hostSet);

            setRandomValues (processor, hostSet, random);
            ASSERT_TRUE (audio.waitForMore (2));

            processor.setStateInformation (saved.getData(), (int) saved.getSize());
            ASSERT_TRUE (audio.waitForMore (2));

            const auto restored = valuesOf (processor, hostSet);

            for (size_t i = 0; i < hostSet.size(); ++i)
                EXPECT_NEAR (restored[i], expected[i], 1.0e-6f) << processor.getParameters()[hostSet[i]]->getName (64);
        }

        audio.stop();
        EXPECT_EQ (nonFiniteBlocks.load(), 0);
        EXPECT_TRUE (parametersInRange (processor));
        host->release();
    }

    if (GetParam().allocationsAreTheProducts())
    {
        EXPECT_EQ (host->allocations(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P (Products, ThreadedHostStress, ::testing::ValuesIn (hostedTargets()), StressTargetName());

} // namespace velmora::test
