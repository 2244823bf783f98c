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

/** Passes when a text is drawn where and as Graphics::drawSingleLineText
    draws it with this font and colour at (x, baseline) and the horizontal
    justification, over a plain background of the given colour: every pixel
    of the text's line box (its glyphs' advance widths from the font's ascent
    to its descent) within the area must be the same in the image as in a
    reference drawn that way, within the tolerance. The area keeps the
    comparison off neighbouring drawings; the text must show in it.
*/
::testing::AssertionResult textIsDrawn (const juce::Image& image, const juce::String& text, const juce::Font& font,
                                        juce::Colour colour, juce::Colour background, int x, int baseline,
                                        juce::Justification justification,
                                        juce::Rectangle<int> area = { 0, 0, 1 << 20, 1 << 20 }, int tolerance = 0);

} // namespace velmora::test
