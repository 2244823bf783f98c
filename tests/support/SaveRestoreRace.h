#pragma once

#include "BuiltProducts.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace velmora::test
{

/** How many restorers and savers meet on one instance. */
struct RaceCrew
{
    int restorers, savers;
};

/** What the savers of a race saw. */
struct RaceOutcome
{
    int saves = 0, restores = 0, mixed = 0;
    juce::MemoryBlock firstMixed;       // the first save that was neither state
    juce::MemoryBlock lastSave;         // saved once every thread was done
};

/** Runs a host's threads against one instance: each restorer restores the two
    states in turn (restore (true) the first, restore (false) the last), the
    given number of times and on until the savers have saved as many times
    between them, while each saver saves until every restorer is done. The
    first state is restored before the threads start, and every thread starts
    at once. Each save is compared, byte for byte, with both states; one that
    equals neither counts as mixed.

    With VELMORA_RACE_SECONDS set (a measurement, not a test run), each
    restorer restores for that many seconds instead.
*/
RaceOutcome raceSavesAgainstRestores (RaceCrew crew, int restoresEach,
                                      const std::function<void (bool first)>& restore,
                                      const std::function<juce::MemoryBlock()>& save,
                                      const juce::MemoryBlock& first, const juce::MemoryBlock& last);

/** The race's verdict as a test's expectations: saves were made, none was
    mixed (the first one is shown, with both states), and the save made after
    the race is one of the states too. The counts go into the test's record
    (--gtest_output=xml).
*/
void expectNoMixedSave (const RaceOutcome& outcome, const juce::MemoryBlock& first, const juce::MemoryBlock& last);

/** A saved state as text for a failure message: the XML of a state saved as
    XML, or of the value tree in it.
*/
juce::String describeState (const juce::MemoryBlock& state);

/** A state of the product's processor with every parameter set by a host to
    a value of its own, rising or falling over the parameter list.
*/
juce::MemoryBlock spreadState (const BuiltProduct& product, bool rising);

/** The crews every race table runs: one of each, then two of each. */
inline constexpr RaceCrew raceCrews[] { { 1, 1 }, { 2, 2 } };

/** "Sibo_2Restorers2Savers" for a table of products and crews. */
struct RaceTestName
{
    template <class ParamType>
    std::string operator() (const ::testing::TestParamInfo<ParamType>& info) const
    {
        const auto& crew = std::get<1> (info.param);
        return productTestName (std::get<0> (info.param)) + "_" + std::to_string (crew.restorers) + "Restorers"
             + std::to_string (crew.savers) + "Savers";
    }
};

} // namespace velmora::test
