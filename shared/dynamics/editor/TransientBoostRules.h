#pragma once

#include "GainMeterDrawing.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace velmora
{

/** The scale, ballistics and colours of the transient boost meter. */
namespace transientBoostRules
{
    /** The scale: -0.5 dB at the bottom edge, +6.5 dB at the top. */
    double minGain() noexcept;
    double maxGain() noexcept;

    /** The bar falls by at most 10 % of its gain per tick. */
    inline constexpr double barFall = 0.9;

    /** The hold line falls by at most 2 % of its gain per tick. */
    inline constexpr double holdFall = 0.98;

    /** A rise is followed at once; a fall by at most the factor. */
    double follow (double target, double previous, double fallFactor) noexcept;

    /** The gains strictly above which the bar turns white, violet and
        purple; blue at or below the last.
    */
    struct BarThresholds
    {
        double white, violet, purple;
    };

    /** The booster's: +5.5 dB, +4.5 dB, +3 dB. */
    const BarThresholds& boostThresholds() noexcept;

    /** The peak expander's: +9 dB (above the scale), +6 dB, +3 dB. */
    const BarThresholds& expansionThresholds() noexcept;

    /** The bar's colour by its gain, first match. */
    juce::Colour barColour (double displayedGain, const BarThresholds& thresholds);

    /** Blue at +1.5 and +3 dB, violet at +4.5 and +6 dB. */
    const std::array<gainMeterDrawing::Tick, 4>& ticks();
}

} // namespace velmora
