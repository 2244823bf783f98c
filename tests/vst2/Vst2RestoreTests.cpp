#include "PlainVst2Host.h"

#include "support/BuiltProducts.h"
#include "support/SaveRestoreRace.h"
#include "support/WorkerThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

namespace velmora::test
{

namespace
{
    /** Every parameter at a value of its own, rising or falling over the list. */
    std::vector<float> spreadValues (int numParameters, bool rising)
    {
        std::vector<float> values;

        for (int i = 0; i < numParameters; ++i)
            values.push_back ((float) (rising ? i + 1 : numParameters - i) / (float) (numParameters + 1));

        return values;
    }

    std::vector<float> valuesOf (PlainVst2Host& host)
    {
        std::vector<float> values;

        for (int i = 0; i < host.numParameters(); ++i)
            values.push_back (host.getParameter (i));

        return values;
    }

    juce::ValueTree treeOf (const juce::MemoryBlock& state)
    {
        return juce::ValueTree::readFromData (state.getData(), state.getSize());
    }
}

/** A product's Linux VST in a host of the test's own, open, with two saved
    states whose every parameter differs. Not prepared: hosts restore a
    project's states before they start playing.
*/
class Vst2Restore : public ::testing::TestWithParam<BuiltProduct>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (host.isOpen()) << host.getError();

        ASSERT_TRUE (saveWith (spreadValues (host.numParameters(), true), first, firstValues));
        ASSERT_TRUE (saveWith (spreadValues (host.numParameters(), false), last, lastValues));
        ASSERT_NE (firstValues, lastValues);
    }

    void TearDown() override
    {
        host.onAutomate (nullptr);
    }

    /** Sets the values as a host does, and keeps the state and the values the plug-in took. */
    bool saveWith (const std::vector<float>& values, juce::MemoryBlock& state, std::vector<float>& taken)
    {
        for (int i = 0; i < host.numParameters(); ++i)
            host.setParameter (i, values[(size_t) i]);

        state = host.saveState();
        taken = valuesOf (host);
        return treeOf (state).isValid();
    }

    PlainVst2Host host { GetParam().vst2File };
    juce::MemoryBlock first, last;
    std::vector<float> firstValues, lastValues;
};

// A host that shows parameter values reads a changed parameter's text as soon
// as the plug-in reports the change, taking its lock for the plug-in, which
// its own thread already holds while it hands the plug-in a saved state.
// Whatever thread the report comes from, the restore returns.
TEST_P (Vst2Restore, AHostReadingParameterTextWhenToldOfAChangeIsNotBlocked)
{
    std::mutex textsLock;
    int textsRead = 0;

    host.onAutomate ([this, &textsLock, &textsRead] (int index, float)
    {
        const auto text = host.parameterText (index);
        const std::lock_guard<std::mutex> sl (textsLock);
        textsRead += text.isNotEmpty() ? 1 : 0;
    });

    // The host's thread, holding its lock for the plug-in across the restore.
    {
        WorkerThread hostThread ([this] { host.restoreState (first); });
        hostThread.endsWithinOrEndTheRun (std::chrono::seconds (60), "the restore");
    }

    EXPECT_EQ (valuesOf (host), firstValues);

    const std::lock_guard<std::mutex> sl (textsLock);
    EXPECT_GT (textsRead, 0) << "the host heard of the restored values";
}

// Once a host has asked for the editor, its own UI thread runs the plug-in's
// messages, when it idles the editor. Restores from another thread while that
// thread is busy return without it; the idle brings the tree in.
TEST_P (Vst2Restore, RestoresWhileTheEditorsThreadIsBusyReturnWithoutIt)
{
    // Far beyond what these restores take; less than half of what they took
    // when each waited up to half a second for the message thread.
    constexpr int numRestores = 40;
    constexpr auto limit = std::chrono::seconds (10);

    host.createEditor();

    {
        WorkerThread hostThread ([this]
        {
            for (int i = numRestores; --i >= 0;)
                host.restoreState (i % 2 == 0 ? first : last);
        });

        // This thread, the plug-in's message thread now, stays busy meanwhile.
        const auto ended = hostThread.endsWithin (limit);
        EXPECT_TRUE (ended) << numRestores << " restores did not end while the editor's thread was busy";

        while (! hostThread.hasEnded())
            host.idleEditor();
    }

    EXPECT_EQ (valuesOf (host), firstValues);

    host.idleEditor();
    EXPECT_TRUE (treeOf (host.saveState()).isEquivalentTo (treeOf (first)));
    host.closeEditor();
}

INSTANTIATE_TEST_SUITE_P (FramedProducts, Vst2Restore, ::testing::ValuesIn (framedProducts()), ProductTestName());

//==============================================================================
class Vst2SavesAgainstRestores : public ::testing::TestWithParam<std::tuple<BuiltProduct, RaceCrew>> {};

// A host's threads save the instance through its entry point while others
// restore it, with no lock of the host's between the plug-in's saving and
// restoring: every save is one of the two states, byte for byte.
TEST_P (Vst2SavesAgainstRestores, EverySaveIsOneOfTheRestoredStates)
{
    const auto& [product, crew] = GetParam();

    PlainVst2Host host { product.vst2File };
    ASSERT_TRUE (host.isOpen()) << host.getError();

    auto stateWith = [&host] (bool rising)
    {
        for (int i = 0; i < host.numParameters(); ++i)
            host.setParameter (i, spreadValues (host.numParameters(), rising)[(size_t) i]);

        return host.saveState();
    };

    const auto first = stateWith (true);
    const auto last = stateWith (false);
    ASSERT_NE (first, last);

    const auto outcome = raceSavesAgainstRestores (crew, 400,
        [&] (bool restoreFirst) { host.restoreStateConcurrently (restoreFirst ? first : last); },
        [&] { return host.saveStateConcurrently(); },
        first, last);

    expectNoMixedSave (outcome, first, last);
}

INSTANTIATE_TEST_SUITE_P (Products, Vst2SavesAgainstRestores,
                          ::testing::Combine (::testing::ValuesIn (builtProducts()), ::testing::ValuesIn (raceCrews)),
                          RaceTestName());

} // namespace velmora::test
