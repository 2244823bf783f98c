#include "support/BuiltProducts.h"
#include "support/SaveRestoreRace.h"

#include <gtest/gtest.h>

namespace velmora::test
{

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

    expectNoMixedSave (outcome, first, last);
}

INSTANTIATE_TEST_SUITE_P (Products, SavesAgainstRestores,
                          ::testing::Combine (::testing::ValuesIn (builtProducts()), ::testing::ValuesIn (raceCrews)),
                          RaceTestName());

} // namespace velmora::test
