#include "support/TestFonts.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// JUCE's message manager and fonts live for the whole run, owned here rather
// than by a function-local static (which would die after JUCE's own statics).
// Every text is drawn in the DejaVu faces that setup installs, whatever else
// the machine has.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    velmora::test::useOnlyDejaVuFaces();
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
