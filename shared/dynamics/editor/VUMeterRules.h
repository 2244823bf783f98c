#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmora
{

/** The ballistics and colours of the level meter. */
namespace vuMeterRules
{
    /** A falling bar loses 10 % of its gain per tick (-0.915 dB). */
    double releasedLevelDb (double oldLevelDb);

    /** A falling peak line loses 2 % of its gain per tick (-0.175 dB). */
    double fallenPeakDb (double oldPeakDb);

    /** The max-hold text: black below 0 dB, red from 0 dB up. */
    juce::Colour maxHoldTextColour (double maxHoldDb);

    /** The max-hold text: two decimals, "+" from 0 dB up, then " dB". */
    juce::String maxHoldText (double maxHoldDb);

    /** Red at the top of the meter area, yellow at 0.36 of its height, green
        from 0.6 of its height down.
    */
    juce::ColourGradient barGradient (double meterHeight);

    /** The bar gradient at a fifth of its opacity, behind the bars. */
    juce::ColourGradient fadedBackground (double meterHeight);
}

} // namespace velmora
