/*
 * Gives JUCE's plug-in wrapper a new de-esser, which the wrapper then owns.
 */
#include "SiboAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new SiboAudioProcessor();
}
