/*
 * Computes the level meter's falling values, texts and gradients as stateless functions, so the
 * caller keeps the levels and passes the old one in on each tick. Both falls are worked out in
 * linear gain and converted back to decibels.
 */
#include "VUMeterRules.h"
#include "MeterColours.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace velmora
{

namespace vuMeterRules
{
    using juce::Decibels;

    // JUCE treats -100 dB as silence by default, so a falling level settles there instead of
    // sinking for ever.
    double releasedLevelDb (double oldLevelDb)
    {
        return Decibels::gainToDecibels (Decibels::decibelsToGain (oldLevelDb) * 0.9);
    }

    double fallenPeakDb (double oldPeakDb)
    {
        return Decibels::gainToDecibels (Decibels::decibelsToGain (oldPeakDb) * 0.98);
    }

    juce::Colour maxHoldTextColour (double maxHoldDb)
    {
        return juce::Colour (maxHoldDb < 0.0 ? meterColours::background : meterColours::red);
    }

    juce::String maxHoldText (double maxHoldDb)
    {
        return Decibels::toString (maxHoldDb, 2);
    }

    juce::ColourGradient barGradient (double meterHeight)
    {
        juce::ColourGradient gradient (juce::Colour (meterColours::red), 0.0f, 0.0f,
                                       juce::Colour (meterColours::green), 0.0f, (float) (0.6 * meterHeight),
                                       false);
        // The stop is a fraction of the gradient's own length: 0.6 of 0.6 is 0.36 of the height,
        // or 61.2 for a height of 170.
        gradient.addColour (0.6, juce::Colour (meterColours::yellow));
        return gradient;
    }

    juce::ColourGradient fadedBackground (double meterHeight)
    {
        auto gradient = barGradient (meterHeight);
        gradient.multiplyOpacity (0.2f);
        return gradient;
    }
}

} // namespace velmora
