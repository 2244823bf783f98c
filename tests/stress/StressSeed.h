#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace velmora::test
{

/** The seed of the stress suite's random choices: VELMORA_STRESS_SEED when
    set (to repeat a failure), a fixed number otherwise, so that every run
    makes the same choices.
*/
juce::int64 stressSeed();

/** The random source of the running test: the stress seed mixed with the
    test's full name, so cases draw different streams that one seed repeats.
*/
juce::Random seededRandomForThisTest();

/** Puts the seed, and how to repeat the run with it, into every failure
    message of the scope.
*/
#define VELMORA_TRACE_STRESS_SEED() \
    SCOPED_TRACE (("stress seed " + juce::String (::velmora::test::stressSeed()) \
                   + " (repeat with VELMORA_STRESS_SEED=" + juce::String (::velmora::test::stressSeed()) + ")").toStdString())

} // namespace velmora::test
