#include "frame/ProcessorFrame.h"
#include "support/BuiltProducts.h"
#include "support/MessagePump.h"
#include "support/SaveRestoreRace.h"
#include "support/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace velmora::test
{

namespace
{
    /** Hears where and how often the parameter tree is replaced. */
    struct RedirectWatch final : juce::ValueTree::Listener
    {
        explicit RedirectWatch (juce::ValueTree& treeToWatch) : tree (treeToWatch)    { tree.addListener (this); }
        ~RedirectWatch() override                                                    { tree.removeListener (this); }

        void valueTreeRedirected (juce::ValueTree&) override
        {
            ++redirects;
            offMessageThread += juce::MessageManager::getInstance()->isThisTheMessageThread() ? 0 : 1;
        }

        juce::ValueTree& tree;
        std::atomic<int> redirects { 0 }, offMessageThread { 0 };
    };

    juce::ValueTree treeOf (const juce::MemoryBlock& state)
    {
        return juce::ValueTree::readFromData (state.getData(), state.getSize());
    }

    juce::ValueTree savedTreeOf (juce::AudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return treeOf (state);
    }

    std::vector<float> valuesOf (juce::AudioProcessor& processor)
    {
        std::vector<float> values;

        for (auto* parameter : processor.getParameters())
            values.push_back (parameter->getValue());

        return values;
    }

    /** What a host hears while it changes parameters from one thread of its
        own: a report from any other thread is a parameter moved behind its back.
    */
    struct SetBackWatch final : juce::AudioProcessorListener
    {
        explicit SetBackWatch (juce::AudioProcessor& p) : processor (p)   { processor.addListener (this); }
        ~SetBackWatch() override                                          { processor.removeListener (this); }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
        {
            if (hostPhase.load() && std::this_thread::get_id() != changer.load())
                ++setBacks;
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        juce::AudioProcessor& processor;
        std::atomic<bool> hostPhase { false };
        std::atomic<std::thread::id> changer;
        std::atomic<int> setBacks { 0 };
    };
}

class StateRestoreFromAnotherThread : public ::testing::TestWithParam<BuiltProduct> {};

// A host restores from a worker thread while the plug-in's message thread,
// with the editor open on it, is busy with something else (on Linux the
// host's own UI thread, once the plug-in runs on it). Every restore returns
// without it, with the parameters and the saved state restored, and leaves it
// nothing to do: the value-tree state's own tree is never replaced.
TEST_P (StateRestoreFromAnotherThread, ReturnsWithoutTheMessageThreadAndLeavesItNothingToDo)
{
    // Far beyond what these restores take; less than half of what they took
    // when each waited up to half a second for the message thread.
    constexpr int numRestores = 40;
    constexpr auto limit = std::chrono::seconds (10);

    const auto first = spreadState (GetParam(), true);
    const auto last = spreadState (GetParam(), false);
    ASSERT_FALSE (treeOf (first).isEquivalentTo (treeOf (last)));

    auto processor = GetParam().create();
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    auto& frame = dynamic_cast<ProcessorFrame&> (*processor);
    RedirectWatch watch (frame.valueTreeState.state);
    juce::MemoryBlock savedOnTheWorker;

    {
        WorkerThread host ([&]
        {
            for (int i = numRestores; --i >= 0;)
            {
                const auto& state = i % 2 == 0 ? last : first;
                processor->setStateInformation (state.getData(), (int) state.getSize());
            }

            processor->getStateInformation (savedOnTheWorker);
        });

        // The message thread stays busy until the restores are done.
        const auto ended = host.endsWithin (limit);
        EXPECT_TRUE (ended) << numRestores << " restores did not end while the message thread was busy";

        if (! ended)
        {
            ASSERT_TRUE (dispatchUntil ([&host] { return host.hasEnded(); }));
        }
    }

    EXPECT_TRUE (savedOnTheWorker == last)
        << "saved right after the restore:\n" << treeOf (savedOnTheWorker).toXmlString()
        << "\nrestored:\n" << treeOf (last).toXmlString();

    const auto values = valuesOf (*processor);
    deliverPendingMessages();

    EXPECT_EQ (valuesOf (*processor), values) << "the message thread moved a parameter";
    EXPECT_TRUE (savedTreeOf (*processor).isEquivalentTo (treeOf (last)));
    EXPECT_EQ (watch.redirects.load(), 0) << "the value-tree state's tree was replaced";

    editor.reset();
}

// A host restores on one thread, then changes parameters from another while
// the message thread runs, round after round: nothing the restore leaves
// behind sets a parameter back. The only reports the host hears meanwhile are
// of its own changes, and its last change of each parameter stands.
TEST_P (StateRestoreFromAnotherThread, HostChangesAfterARestoreAreNeverSetBack)
{
    constexpr int numRounds = 100;

    const juce::MemoryBlock states[] { spreadState (GetParam(), true), spreadState (GetParam(), false) };

    auto processor = GetParam().create();
    const auto& parameters = processor->getParameters();

    // Every change its own value, none of them a restored one.
    auto hostValue = [&parameters] (int change, int index)
    {
        return (float) ((change * 7 + index * 3) % 89 + 1) / 97.0f + 0.5f / (float) (parameters.size() + 1);
    };

    SetBackWatch watch (*processor);
    int change = 0;

    for (int round = 0; round < numRounds; ++round)
    {
        {
            const auto& state = states[round % 2];
            WorkerThread restorer ([&] { processor->setStateInformation (state.getData(), (int) state.getSize()); });
            ASSERT_TRUE (restorer.endsWithin (std::chrono::seconds (60)));
        }

        std::atomic<bool> changing { false }, messagesRun { false };
        std::vector<float> valuesTheHostLeft;
        watch.hostPhase = true;

        {
            // The host changes every parameter, over and over, from before the
            // message thread runs until after it has run what was posted.
            WorkerThread host ([&]
            {
                watch.changer = std::this_thread::get_id();

                for (bool last = false; ! last; ++change)
                {
                    last = messagesRun.load();

                    for (int i = 0; i < parameters.size(); ++i)
                        parameters[i]->setValueNotifyingHost (hostValue (change, i));

                    changing = true;
                }

                valuesTheHostLeft = valuesOf (*processor);
            });

            while (! changing.load())
                std::this_thread::yield();

            deliverPendingMessages();
            messagesRun = true;
            ASSERT_TRUE (host.endsWithin (std::chrono::seconds (60)));
        }

        deliverPendingMessages();
        watch.hostPhase = false;

        ASSERT_EQ (valuesOf (*processor), valuesTheHostLeft) << "round " << round;
    }

    EXPECT_EQ (watch.setBacks.load(), 0) << "reports of a parameter moved by something other than the host";
}

INSTANTIATE_TEST_SUITE_P (FramedProducts, StateRestoreFromAnotherThread, ::testing::ValuesIn (framedProducts()),
                          ProductTestName());

} // namespace velmora::test
