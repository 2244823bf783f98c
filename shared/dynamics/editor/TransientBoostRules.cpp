/*
 * Supplies the boost meter with its scale limits, fall behaviour, colour choice and tick marks.
 * Limits and thresholds are written in decibels but returned as linear gains, so they compare
 * directly with the polled gain; tick levels stay in decibels for the scale. The functions hold no
 * meter state, and the tables they return by reference are static, so those references stay valid.
 */
#include "TransientBoostRules.h"
#include "MeterColours.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace velmora
{

namespace transientBoostRules
{
    using juce::Decibels;

    double minGain() noexcept    { return Decibels::decibelsToGain (-0.5); }
    double maxGain() noexcept    { return Decibels::decibelsToGain (6.5); }

    double follow (double target, double previous, double fallFactor) noexcept
    {
        // The maximum stops a fall from passing the target: from 2.0 towards 1.0 with a factor of
        // 0.9 gives 1.8, but from 1.05 it gives 1.0, not 0.945.
        return previous > target ? juce::jmax (target, previous * fallFactor) : target;
    }

    const BarThresholds& boostThresholds() noexcept
    {
        // The values fill white, violet and purple in that order and must descend, or barColour's
        // first match would hide a later colour.
        static const BarThresholds thresholds { Decibels::decibelsToGain (5.5),
                                                Decibels::decibelsToGain (4.5),
                                                Decibels::decibelsToGain (3.0) };
        return thresholds;
    }

    const BarThresholds& expansionThresholds() noexcept
    {
        // The scale ends at +6.5 dB, so a bar that just fills it is still violet here, while with
        // boostThresholds it is white.
        static const BarThresholds thresholds { Decibels::decibelsToGain (9.0),
                                                Decibels::decibelsToGain (6.0),
                                                Decibels::decibelsToGain (3.0) };
        return thresholds;
    }

    juce::Colour barColour (double displayedGain, const BarThresholds& thresholds)
    {
        // With the boost thresholds a gain of 1.6, about +4.1 dB, fails the first two tests and
        // turns purple.
        if (displayedGain > thresholds.white)     return juce::Colour (meterColours::white);
        if (displayedGain > thresholds.violet)    return juce::Colour (meterColours::violet);
        if (displayedGain > thresholds.purple)    return juce::Colour (meterColours::purple);

        return juce::Colour (meterColours::blue);
    }

    const std::array<gainMeterDrawing::Tick, 4>& ticks()
    {
        static const std::array<gainMeterDrawing::Tick, 4> marks { { { 1.5, meterColours::blue },
                                                                     { 3.0, meterColours::blue },
                                                                     { 4.5, meterColours::violet },
                                                                     { 6.0, meterColours::violet } } };
        return marks;
    }
}

} // namespace velmora
