#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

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

/** The colour of a row that a one-pixel horizontal line from y to y + 1,
    drawn over another colour, crosses (in part, where y is fractional).
*/
juce::Colour lineOver (juce::Colour line, double y, int row, juce::Colour below);

/** The pixel whose centre lies nearest the point at the given distance and
    angle (clockwise from straight up) from a centre.
*/
juce::Point<int> pixelAtAngle (float centreX, float centreY, float distance, float angle);

/** A line of text as Graphics::drawSingleLineText draws it: the text, its
    font and colour, and where it stands (x as the justification reads it,
    baselineY the baseline).
*/
struct SingleLineText
{
    juce::String text;
    juce::Font font;
    juce::Colour colour;
    int x, baselineY;
    juce::Justification justification = juce::Justification::left;
};

/** The same, centred on x unless told otherwise, as the editors draw most texts. */
struct DrawnText : SingleLineText
{
    DrawnText (const juce::String& t, const juce::Font& f, juce::Colour c, int xPosition, int baseline,
               juce::Justification j = juce::Justification::centred)
        : SingleLineText { t, f, c, xPosition, baseline, j }
    {
    }
};

/** Passes when every text appears in the image exactly as the same texts
    drawn with the same fonts, colours and justifications over a plain
    background of the given colour: each pixel of the box a text's glyphs
    cover, grown by the margin and kept within `within` (away from
    neighbouring drawings), must match within the tolerance. Texts that stand
    close together are given together, so that one's box may hold the others.
    A text that covers no pixel fails.
*/
::testing::AssertionResult textsDrawnAt (const juce::Image& image, const std::vector<SingleLineText>& texts,
                                         juce::Colour background, int margin = 1, int tolerance = 0,
                                         juce::Rectangle<int> within = { 0, 0, 1 << 20, 1 << 20 });

/** One text, its box grown by the margin. */
::testing::AssertionResult textDrawnAt (const juce::Image& image, const SingleLineText& text, juce::Colour background,
                                        int margin = 2, int tolerance = 0,
                                        juce::Rectangle<int> within = { 0, 0, 1 << 20, 1 << 20 });

/** Texts that stand together, each box grown by one pixel. */
::testing::AssertionResult textsAreDrawn (const juce::Image& image, const std::vector<DrawnText>& texts,
                                          juce::Colour background, int tolerance = 0);

/** One text drawn at (x, baseline), over its glyphs' box alone. */
::testing::AssertionResult textIsDrawn (const juce::Image& image, const juce::String& text, const juce::Font& font,
                                        juce::Colour colour, juce::Colour background, int x, int baseline,
                                        juce::Justification justification,
                                        juce::Rectangle<int> within = { 0, 0, 1 << 20, 1 << 20 }, int tolerance = 0);


} // namespace velmora::test
