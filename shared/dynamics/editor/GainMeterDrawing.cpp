/*
 * Turns gains into rectangles and paints them for the gain meters' paint methods. A caller builds
 * one MeterScale with scaleBetween and hands it to the hold line and the ticks, while the bar
 * takes y positions already worked out. Each painting step sets its own colour, so their order
 * only decides what covers what.
 */
#include "GainMeterDrawing.h"
#include "MeterColours.h"
#include "MeterMarks.h"

#include "dynamics/DynamicsFrame.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace velmora
{

namespace gainMeterDrawing
{
    MeterScale scaleBetween (double height, double minGain, double maxGain) noexcept
    {
        using juce::Decibels;
        // The range must include 0 dB, since the signs are dropped. From -0.5 to +6.5 dB over a
        // height of 140 gives 20 pixels per dB and 0 dB at y = 130.
        return { height, std::abs (Decibels::gainToDecibels (maxGain)), std::abs (Decibels::gainToDecibels (minGain)) };
    }

    juce::Rectangle<float> barBounds (double top, double bottom, double width) noexcept
    {
        const auto height = bottom - top;

        // Also a level that does not compare.
        if (! (height > 0.0) || ! (width > 16.0))
            return {};

        // Keeps clear of the 8 pixel ticks: a width of 56 gives a bar 40 wide.
        return juce::Rectangle<double> (8.0, top, width - 16.0, height).toFloat();
    }

    void paintBar (juce::Graphics& g, juce::Colour colour, double top, double bottom, double width)
    {
        const auto bar = barBounds (top, bottom, width);

        if (bar.isEmpty())
            return;

        g.setColour (colour);
        g.fillRect (bar);
    }

    void paintHoldLine (juce::Graphics& g, const MeterScale& scale, double holdGain, double width)
    {
        g.setColour (juce::Colour (meterColours::white));
        g.fillRect (juce::Rectangle<double> (0.0, scale.yWithinReach (juce::Decibels::gainToDecibels (holdGain)), width, 1.0).toFloat());
    }

    void paintTick (juce::Graphics& g, const MeterScale& scale, const Tick& tick, double width)
    {
        g.setColour (juce::Colour (tick.colour));
        meterMarks::drawTickPair (g, scale.yOf (tick.decibels), width);
    }

    juce::Rectangle<int> clipMarkBounds (int channel, int numChannels, double width) noexcept
    {
        const auto mark = meterMarks::clipMarkArea (channel, (int) width, numChannels);
        // A share of 2 pixels or less leaves a zero width at a non-zero x, which becomes the
        // default rectangle here.
        return mark.isEmpty() ? juce::Rectangle<int>() : mark;
    }

    void paintClipMarks (juce::Graphics& g, const DynamicsFrame& processor, int numChannels, double width)
    {
        g.setColour (juce::Colour (meterColours::red));
        meterMarks::drawClipMarks (g, (int) width, numChannels, processor.postGainClip);
    }
}

} // namespace velmora
