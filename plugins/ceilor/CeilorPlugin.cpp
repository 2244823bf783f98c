/*
 * Creates the limiter for JUCE's plug-in wrapper, which takes ownership of it.
 */
#include "CeilorAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new CeilorAudioProcessor();
}
