#include "frame/ProcessorFrame.h"
#include "support/BuiltProducts.h"
#include "support/MessagePump.h"
#include "support/WorkerThread.h"

#include <gtest/gtest.h>

#include <chrono>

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

    /** The processor's state with every parameter set by a host to a value of its own. */
    juce::MemoryBlock stateWithSpreadValues (const BuiltProduct& product, bool rising)
    {
        auto processor = product.create();
        const auto& parameters = processor->getParameters();

        for (int i = 0; i < parameters.size(); ++i)
        {
            const auto position = (float) (rising ? i + 1 : parameters.size() - i) / (float) (parameters.size() + 1);
            parameters[i]->setValueNotifyingHost (position);
        }

        juce::MemoryBlock state;
        processor->getStateInformation (state);
        return state;
    }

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
}

class StateRestoreFromAnotherThread : public ::testing::TestWithParam<BuiltProduct> {};

// A host restores from a worker thread while the plug-in's message thread,
// with the editor open on it, is busy with something else (on Linux the
// host's own UI thread, once the plug-in runs on it). Every restore returns
// without it, with the parameters and the saved state already restored; the
// tree, which the editor and the tree's listeners follow, goes in once the
// message thread is free again, and only there.
TEST_P (StateRestoreFromAnotherThread, ReturnsWithoutTheMessageThreadAndTheTreeFollowsThere)
{
    // Far beyond what these restores take; less than half of what they took
    // when each waited up to half a second for the message thread.
    constexpr int numRestores = 40;
    constexpr auto limit = std::chrono::seconds (10);

    const auto first = stateWithSpreadValues (GetParam(), true);
    const auto last = stateWithSpreadValues (GetParam(), false);
    ASSERT_FALSE (treeOf (first).isEquivalentTo (treeOf (last)));

    auto processor = GetParam().create();
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    auto& frame = dynamic_cast<ProcessorFrame&> (*processor);
    RedirectWatch watch (frame.valueTreeState.state);
    juce::ValueTree savedOnTheWorker;

    {
        WorkerThread host ([&]
        {
            for (int i = numRestores; --i >= 0;)
            {
                const auto& state = i % 2 == 0 ? last : first;
                processor->setStateInformation (state.getData(), (int) state.getSize());
            }

            savedOnTheWorker = savedTreeOf (*processor);
        });

        // The message thread stays busy until the restores are done.
        const auto ended = host.endsWithin (limit);
        EXPECT_TRUE (ended) << numRestores << " restores did not end while the message thread was busy";
        EXPECT_EQ (watch.redirects.load(), 0) << "the tree is replaced on the message thread only";

        if (! ended)
        {
            ASSERT_TRUE (dispatchUntil ([&host] { return host.hasEnded(); }));
        }
    }

    EXPECT_TRUE (savedOnTheWorker.isEquivalentTo (treeOf (last)))
        << "saved right after the restore:\n" << savedOnTheWorker.toXmlString() << "\nrestored:\n" << treeOf (last).toXmlString();

    ASSERT_TRUE (dispatchUntil ([&watch] { return watch.redirects.load() > 0; }));
    EXPECT_EQ (watch.redirects.load(), 1) << "one swap, of the latest tree";
    EXPECT_EQ (watch.offMessageThread.load(), 0);

    EXPECT_TRUE (frame.valueTreeState.state.isEquivalentTo (treeOf (last)));
    EXPECT_TRUE (savedTreeOf (*processor).isEquivalentTo (treeOf (last)));

    editor.reset();
}

// What a host changes after a restore, before the message thread takes the
// restored tree in, stays: the tree's arrival moves no parameter.
TEST_P (StateRestoreFromAnotherThread, ChangesMadeAfterTheRestoreOutliveTheTreesArrival)
{
    const auto restored = stateWithSpreadValues (GetParam(), true);

    auto processor = GetParam().create();
    auto& frame = dynamic_cast<ProcessorFrame&> (*processor);
    RedirectWatch watch (frame.valueTreeState.state);

    auto* changed = processor->getParameters().getFirst();
    std::vector<float> valuesOnTheWorker;

    {
        WorkerThread host ([&]
        {
            processor->setStateInformation (restored.getData(), (int) restored.getSize());
            changed->setValueNotifyingHost (changed->getValue() < 0.5f ? 0.9f : 0.1f);

            for (auto* parameter : processor->getParameters())
                valuesOnTheWorker.push_back (parameter->getValue());
        });

        // The message thread waits; the tree goes in after the change.
        ASSERT_TRUE (host.endsWithin (std::chrono::seconds (60)));
    }

    EXPECT_EQ (watch.redirects.load(), 0);
    ASSERT_TRUE (dispatchUntil ([&watch] { return watch.redirects.load() > 0; }));

    for (int i = 0; i < processor->getParameters().size(); ++i)
        EXPECT_EQ (processor->getParameters()[i]->getValue(), valuesOnTheWorker[(size_t) i])
            << processor->getParameters()[i]->getName (64);

    // The saved state holds the change too.
    const auto& changedId = dynamic_cast<juce::RangedAudioParameter&> (*changed).paramID;
    EXPECT_EQ ((float) savedTreeOf (*processor).getChildWithProperty ("id", changedId).getProperty ("value"),
               frame.valueTreeState.getRawParameterValue (changedId)->load());

}

INSTANTIATE_TEST_SUITE_P (FramedProducts, StateRestoreFromAnotherThread, ::testing::ValuesIn (framedProducts()),
                          ProductTestName());

} // namespace velmora::test
