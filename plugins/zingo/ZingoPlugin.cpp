/*
 * Hands JUCE's plug-in wrapper a new expander processor, which the wrapper then owns.
 */
#include "ZingoAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ZingoAudioProcessor();
}
