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

/** A line of text as Graphics::drawSingleLineText draws it: the text, its
    font and colour, and where it stands (x as the justification reads it,
    y the baseline).
*/
struct SingleLineText
{
    juce::String text;
    juce::Font font;
    juce::Colour colour;
    int x, baselineY;
    juce::Justification justification = juce::Justification::left;

    /** The pixels the text can touch, with a margin around its glyphs. */
    juce::Rectangle<int> area (int margin = 2) const;
};

/** Passes when the text is drawn in the image exactly where and as the
    description says: every pixel of its area (with the margin, and within
    `within`, which keeps the comparison off neighbouring drawings) equals,
    within the tolerance, the same text drawn into a reference over the given
    background colour; the text must show there.
*/
::testing::AssertionResult textDrawnAt (const juce::Image&, const SingleLineText&, juce::Colour background,
                                        int margin = 2, int tolerance = 0,
                                        juce::Rectangle<int> within = { 0, 0, 1 << 20, 1 << 20 });

/** The same check for a text drawn at (x, baseline) with the given font,
    colour and justification, over its line box alone (no margin).
*/
::testing::AssertionResult textIsDrawn (const juce::Image& image, const juce::String& text, const juce::Font& font,
                                        juce::Colour colour, juce::Colour background, int x, int baseline,
                                        juce::Justification justification,
                                        juce::Rectangle<int> within = { 0, 0, 1 << 20, 1 << 20 }, int tolerance = 0);

} // namespace velmora::test
