#pragma once

#include "MeterScale.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace velmora
{

class DynamicsFrame;

/** What the meters of the gain stage (reduction and boost) draw alike: the
    scale from their gain range, the bar between the 0 dB line and the shown
    gain, the white hold line, the ticks down both edges and a red clip mark
    per input channel.
*/
namespace gainMeterDrawing
{
    /** A tick mark: its level in dB and its colour. */
    struct Tick
    {
        double decibels;
        juce::uint32 colour;
    };

    /** The scale of a meter this high from minGain (bottom edge) to maxGain (top edge). */
    MeterScale scaleBetween (double height, double minGain, double maxGain) noexcept;

    /** The bar from top down to bottom, 8 pixels in from each side; empty
        when it has no height or the meter no room for it.
    */
    juce::Rectangle<float> barBounds (double top, double bottom, double width) noexcept;

    /** The bar in its colour, if it is not empty. */
    void paintBar (juce::Graphics& g, juce::Colour colour, double top, double bottom, double width);

    /** The white hold line, one pixel high across the meter at the gain's level. */
    void paintHoldLine (juce::Graphics& g, const MeterScale& scale, double holdGain, double width);

    /** A tick 8 wide and 1 high at both edges, left then right. */
    void paintTick (juce::Graphics& g, const MeterScale& scale, const Tick& tick, double width);

    /** The ticks in the order given. */
    template <size_t N>
    void paintTicks (juce::Graphics& g, const MeterScale& scale, const std::array<Tick, N>& ticks, double width)
    {
        for (const auto& tick : ticks)
            paintTick (g, scale, tick, width);
    }

    /** The clip mark of a channel: the width split into equal integer
        spacings, the mark two pixels narrower, 6 high; empty without channels
        or without room.
    */
    juce::Rectangle<int> clipMarkBounds (int channel, int numChannels, double width) noexcept;

    /** A red mark for each of the first numChannels input channels (at most
        the frame's eight) that clipped after the gain stage.
    */
    void paintClipMarks (juce::Graphics& g, const DynamicsFrame& processor, int numChannels, double width);
}

} // namespace velmora
