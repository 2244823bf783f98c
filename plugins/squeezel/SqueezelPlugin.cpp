/*
 * Gives JUCE's plug-in wrapper a new compressor, which the wrapper then owns.
 */
#include "SqueezelAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new SqueezelAudioProcessor();
}
