#include "support/BuiltProducts.h"
#include "support/SaveRestoreRace.h"

#include <gtest/gtest.h>

namespace velmora::test
{

namespace
{
    /** A state of the product with every parameter at a value of its own,
        rising or falling over the parameter list, as a host saves it.
    */
    juce::MemoryBlock spreadState (const BuiltProduct& product, bool rising)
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
}

class SavesAgainstRestores : public ::testing::TestWithParam<std::tuple<BuiltProduct, RaceCrew>> {};

// A host's threads save an instance while others restore it, with no lock of
// the host's between them (a background save of the project while a preset
// loads, say). Every save is one of the two states, never a mixture.
TEST_P (SavesAgainstRestores, EverySaveIsOneOfTheRestoredStates)
{
    const auto& [product, crew] = GetParam();
    const auto first = spreadState (product, true);
    const auto last = spreadState (product, false);
    ASSERT_NE (first, last);

    auto processor = product.create();

    const auto outcome = raceSavesAgainstRestores (crew, 400,
        [&] (bool restoreFirst)
        {
            const auto& state = restoreFirst ? first : last;
            processor->setStateInformation (state.getData(), (int) state.getSize());
        },
        [&]
        {
            juce::MemoryBlock state;
            processor->getStateInformation (state);
            return state;
        },
        first, last);

    RecordProperty ("saves", outcome.saves);
    RecordProperty ("restores", outcome.restores);
    EXPECT_GT (outcome.saves, 0);
    EXPECT_EQ (outcome.mixed, 0) << "of " << outcome.saves << " saves; the first:\n" << describeState (outcome.firstMixed)
                                 << "\nthe states:\n" << describeState (first) << "\n" << describeState (last);
    EXPECT_TRUE (outcome.lastSave == first || outcome.lastSave == last) << describeState (outcome.lastSave);
}

INSTANTIATE_TEST_SUITE_P (Products, SavesAgainstRestores,
                          ::testing::Combine (::testing::ValuesIn (builtProducts()), ::testing::ValuesIn (raceCrews)),
                          RaceTestName());

} // namespace velmora::test
