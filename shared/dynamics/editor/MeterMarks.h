#pragma once

#include "frame/RelaxedAtomic.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace velmora
{

/** The marks the dynamics gain meters draw alike. */
namespace meterMarks
{
    inline constexpr int maxChannels = 8;
    using ClipFlags = std::array<RelaxedAtomic<bool>, maxChannels>;

    /** A tick 8 pixels long and 1 high at each side of a meter, at y. */
    void drawTickPair (juce::Graphics& g, double y, double meterWidth);

    /** The column of each channel's clip mark: the meter's width shared out in
        whole pixels, each mark 6 high and 2 narrower than its share, starting
        1 pixel in. Empty beyond the channels there are.
    */
    juce::Rectangle<int> clipMarkArea (int channel, int meterWidth, int numChannels) noexcept;

    /** A mark, in the current colour, for each channel whose flag is set; no
        mark without channels, and none beyond the eight the flags cover.
    */
    void drawClipMarks (juce::Graphics& g, int meterWidth, int numChannels, const ClipFlags& flags);
}

} // namespace velmora
