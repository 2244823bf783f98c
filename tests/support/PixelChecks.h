#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora::test
{

/** The colour the canvas of render() has where nothing is drawn. */
inline constexpr juce::uint32 canvasColour = 0xff808080;

/** Paints a component and its children, without a display, onto an opaque
    canvas of the given colour.
*/
juce::Image render (juce::Component& component, juce::Colour canvas = juce::Colour (canvasColour));

/** Passes when the pixel at (x, y) is the expected colour, each of red, green
    and blue within the tolerance.
*/
::testing::AssertionResult pixelIs (const juce::Image&, int x, int y, juce::Colour expected, int tolerance = 0);

/** The colour a fully covered pixel gets from a colour drawn over another. */
juce::Colour over (juce::Colour top, juce::Colour bottom);

/** The pixel whose centre lies nearest the point at the given distance and
    angle (clockwise from straight up) from a centre.
*/
juce::Point<int> pixelAtAngle (float centreX, float centreY, float distance, float angle);

} // namespace velmora::test
