#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// JUCE's message manager and fonts live for the whole run, owned here rather
// than by a function-local static (which would die after JUCE's own statics).
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
