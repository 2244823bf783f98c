#pragma once

#include "GainMeterDrawing.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace velmora
{

/** The ballistics and colours of the gain-reduction meter. */
namespace gainReductionRules
{
    /** The bar recovers by at most 10 % of its gain per tick. */
    inline constexpr double barRecovery = 1.1;

    /** The hold line recovers by at most 2 % of its gain per tick. */
    inline constexpr double holdRecovery = 1.02;

    /** More reduction is followed at once; less by at most the factor. */
    double follow (double target, double previous, double recoveryFactor) noexcept;

    /** The bar's colour by its gain: red below -12 dB, orange below -9 dB,
        yellow below -6 dB, green otherwise (strictly below each).
    */
    juce::Colour barColour (double displayedGain);

    /** The tick marks, top to bottom: level in dB and colour. */
    using Tick = gainMeterDrawing::Tick;

    const std::array<Tick, 4>& ticks();
}

} // namespace velmora
