#include "HangWatch.h"
#include "RepeatingThread.h"
#include "StressHost.h"
#include "StressSeed.h"
#include "StressTarget.h"

#include <chrono>

namespace velmora::test
{

/** Every product's editor, opened and closed again and again on the message
    thread while an audio thread processes blocks and an automation thread
    moves the parameters: through each plug-in format and in-process (where
    the editor's own timers run and it paints).
*/
using EditorUnderLoad = ::testing::TestWithParam<StressTarget>;

TEST_P (EditorUnderLoad, OpensAndClosesRepeatedlyWhileAudioAndAutomationRun)
{
    const HangWatch hangWatch;
    VELMORA_TRACE_STRESS_SEED();
    auto random = seededRandomForThisTest();

    juce::String error;
    auto processor = GetParam().create (48000.0, 512, error);
    ASSERT_NE (processor, nullptr) << error;

    StressHost host (std::move (processor), random.nextInt64());
    auto& plugin = host.processor();
    ASSERT_TRUE (plugin.hasEditor());
    host.prepare (48000.0, 512, host.precisions().back());

    const auto hostSet = GetParam().hostSetParameters();
    juce::Random audioRandom (random.nextInt64()), automationRandom (random.nextInt64());
    std::atomic<int> nonFiniteBlocks { 0 };

    RepeatingThread audio ([&]
    {
        if (! host.process (1 + audioRandom.nextInt (512), audioRandom.nextBool() ? StressInput::noise : StressInput::square))
            ++nonFiniteBlocks;

        return true;
    });

    RepeatingThread automation ([&]
    {
        if (! hostSet.empty())
        {
            const auto index = hostSet[(size_t) automationRandom.nextInt ((int) hostSet.size())];
            plugin.getParameters()[index]->setValueNotifyingHost (randomNormalisedValue (automationRandom));
        }

        std::this_thread::sleep_for (std::chrono::microseconds (100));
        return true;
    });

    for (int round = 0; round < 8; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr) << "round " << round;
        EXPECT_GT (editor->getWidth(), 0);

        // Long enough for the editor's meter and automation timers to fire.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (60);

        if (GetParam().access == Access::inProcess)
        {
            const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
            EXPECT_EQ (image.getWidth(), editor->getWidth());
        }

        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    ASSERT_TRUE (audio.waitForMore (2));
    audio.stop();
    automation.stop();

    // What the closed editors left for the message thread runs before the checks.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    EXPECT_EQ (plugin.getActiveEditor(), nullptr);
    EXPECT_EQ (nonFiniteBlocks.load(), 0);

    if (GetParam().allocationsAreTheProducts())
    {
        EXPECT_EQ (host.allocations(), 0u);
    }

    EXPECT_TRUE (parametersInRange (plugin));
}

INSTANTIATE_TEST_SUITE_P (Products, EditorUnderLoad, ::testing::ValuesIn (everyTarget()), StressTargetName());

} // namespace velmora::test
