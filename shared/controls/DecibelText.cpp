/*
 * Converts between linear gain and decibel text through juce::Decibels: 0.5 reads as "-6.02 dB"
 * with two decimals, and typing -6 gives about 0.501.
 */
#include "DecibelText.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace velmora
{

namespace decibelText
{
    juce::String fromGain (double gain, int decimalPlaces)
    {
        return juce::Decibels::toString (juce::Decibels::gainToDecibels (gain), decimalPlaces);
    }

    double toGain (const juce::String& text)
    {
        return juce::Decibels::decibelsToGain (text.getDoubleValue());
    }
}

} // namespace velmora
