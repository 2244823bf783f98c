#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{

/** The texts of the decibel value boxes: linear gain shown in decibels with a
    floor of -100 dB ("-INF dB" at or below it, "+" from 0 dB up).
*/
namespace decibelText
{
    /** "+0.00 dB", "-6.0 dB", "-INF dB", with the given number of decimals. */
    juce::String fromGain (double gain, int decimalPlaces);

    /** The gain of the leading number of a typed text in decibels; -100 dB or
        less (and "-INF") give 0, a text without a number gives 1.0 (0 dB).
    */
    double toGain (const juce::String& text);
}

} // namespace velmora
