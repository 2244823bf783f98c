/*
 * Turns one seed, from the environment or built in, into a separate random source for a test.
 */
#include "StressSeed.h"

namespace velmora::test
{

juce::int64 stressSeed()
{
    constexpr juce::int64 fixedSeed = 20240615;
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("VELMORA_STRESS_SEED", {});

    return fromEnvironment.containsOnly ("-0123456789") && fromEnvironment.isNotEmpty() ? fromEnvironment.getLargeIntValue()
                                                                                         : fixedSeed;
}

juce::Random seededRandomForThisTest()
{
    // Null unless a test is running, so call this from a test or its fixture, not from a static
    // initialiser.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto name = juce::String (info->test_suite_name()) + "." + info->name();
    return juce::Random (stressSeed() ^ name.hashCode64());
}

} // namespace velmora::test
