#pragma once

#include "MeterScale.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace velmora
{

/** The scale, ballistics and colours of the gain change meter. */
namespace gainChangeRules
{
    /** The scale runs from -13 dB to +6 dB. */
    inline constexpr double minDb = -13.0, maxDb = 6.0;

    /** Per tick the boost bar falls and the cut bar returns by at most 4 %,
        the markers by at most 1 %.
    */
    inline constexpr double barFall = 0.96, barReturn = 1.04, markerFall = 0.99, markerReturn = 1.01;

    /** What one polled gain asks of the two bars: a gain above 1.0 is a boost
        (the cut stays at 1.0), anything else a cut floored at the bottom of
        the scale (a gain that does not compare too) with the boost at 1.0.
    */
    struct Targets
    {
        double boost, cut;
    };

    Targets targetsFor (double meterGain, double minGain) noexcept;

    /** The scale over a meter of this height. */
    MeterScale scaleFor (double height) noexcept;

    /** Blue, violet above +3 dB (10^0.15). */
    juce::Colour boostColour (double boostGain);

    /** From green at the -7 dB line of the 170-pixel meter (the first point
        lies as far below the top as the 0 dB line lies above the bottom)
        through yellow to red at -12 dB.
    */
    juce::ColourGradient cutGradient (const MeterScale& scale);

    /** White; while automation is on, the lit colour of its Read or Write button. */
    juce::Colour peakIndicatorColour (bool automationEnabled, bool automationWrite);

    /** The triangle at each side pointing in at y, and the line between them. */
    juce::Path peakIndicator (float y, float meterWidth);

    /** The grey ticks at +3, -3, -6 and -9 dB (none at 0 dB). */
    const std::array<double, 4>& tickLevels();
    inline constexpr juce::uint32 tickColour = 0xff808080;

    /** A label's text for a gain: two decimals in decibels, "+" from 0 dB up, " dB". */
    juce::String labelText (double gain);
}

} // namespace velmora
