/*
 * Hands JUCE's plug-in wrapper a new booster processor, which the wrapper then owns.
 */
#include "ThumpaAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ThumpaAudioProcessor();
}
