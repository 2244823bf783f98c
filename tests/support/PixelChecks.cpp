/*
 * Renders components and checks the result down to single pixels. Small helpers predict a blended
 * colour or a position, and pixelIs() compares a pixel within a tolerance. The text checks all end
 * in textsDrawnAt(), which draws the expected texts itself and compares the area around each with
 * the image, so they need no stored picture.
 */
#include "support/PixelChecks.h"

namespace velmora::test
{

juce::Image render (juce::Component& component, juce::Colour canvas)
{
    // A component without a size still gets a 1 x 1 image, since a JUCE image needs a positive
    // width and height.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    g.fillAll (canvas);
    // The canvas shows wherever the component paints nothing or paints translucently. Passing true
    // leaves the component's own alpha level out of the result.
    component.paintEntireComponent (g, true);
    return image;
}

::testing::AssertionResult pixelIs (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance)
{
    const auto actual = image.getPixelAt (x, y);
    // The tolerance holds for each channel by itself and includes its limit: with 2, a value of
    // 100 matches 98 to 102. Alpha is not compared.
    const auto near = [tolerance] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= tolerance; };

    if (near (actual.getRed(), expected.getRed())
         && near (actual.getGreen(), expected.getGreen())
         && near (actual.getBlue(), expected.getBlue()))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is 0x"
                                         << actual.toDisplayString (true) << ", expected 0x"
                                         << expected.toDisplayString (true)
                                         << " within " << tolerance;
}

juce::Colour over (juce::Colour top, juce::Colour bottom)
{
    // JUCE calls this on the colour underneath, the reverse of the argument order here.
    return bottom.overlaidWith (top);
}

juce::Colour lineOver (juce::Colour line, double y, int row, juce::Colour below)
{
    // The line is one pixel high, from y to y + 1, and its coverage is the part of that inside the
    // row. With y = 10.25, row 10 gets 11 - 10.25 = 0.75, row 11 gets 0.25, and row 12 comes out
    // negative and is held at 0. The coverage replaces any alpha the line colour had.
    const auto coverage = juce::jmax (0.0, juce::jmin (y + 1.0, row + 1.0) - juce::jmax (y, (double) row));
    return over (line.withAlpha ((float) coverage), below);
}

juce::Point<int> pixelAtAngle (float centreX, float centreY, float distance, float angle)
{
    // The angle is in radians, clockwise from the top, and y grows downwards: from centre (50, 50)
    // at distance 10, angle 0 gives (50, 40). Rounding down picks the pixel that contains the
    // point.
    const auto x = centreX + distance * std::sin (angle);
    const auto y = centreY - distance * std::cos (angle);
    return { (int) std::floor (x), (int) std::floor (y) };
}

namespace
{
    void draw (juce::Graphics& g, const SingleLineText& t)
    {
        g.setColour (t.colour);
        g.setFont (t.font);
        g.drawSingleLineText (t.text, t.x, t.baselineY, t.justification);
    }

    // The smallest box holding every pixel the text inks when drawn alone.
    juce::Rectangle<int> inkedBox (const SingleLineText& t, int width, int height)
    {
        juce::Image ink (juce::Image::ARGB, width, height, true);
        {
            // The inner scope ends the Graphics before the pixels are read, so that the drawing is
            // complete by then.
            juce::Graphics g (ink);
            draw (g, t);
        }

        int left = width, top = height, right = -1, bottom = -1;

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (ink.getPixelAt (x, y).getAlpha() != 0)
                {
                    left = juce::jmin (left, x);
                    right = juce::jmax (right, x);
                    top = juce::jmin (top, y);
                    bottom = juce::jmax (bottom, y);
                }

        // With nothing inked, right is still -1 and the box is empty, which the caller tests for.
        return right < 0 ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
    }
} // namespace

::testing::AssertionResult textsDrawnAt (const juce::Image& image, const std::vector<SingleLineText>& texts,
                                         juce::Colour background, int margin, int tolerance,
                                         juce::Rectangle<int> within)
{
    juce::Image reference (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
    {
        juce::Graphics g (reference);
        g.fillAll (background);

        // All texts share one reference, so where one text's box reaches into a neighbour, the
        // neighbour's ink is expected there too.
        for (const auto& t : texts)
            draw (g, t);
    }

    for (const auto& t : texts)
    {
        const auto inked = inkedBox (t, image.getWidth(), image.getHeight());

        // A text that is blank or lies off the image would leave nothing to compare, and must not
        // pass for that reason.
        if (inked.isEmpty())
            return ::testing::AssertionFailure() << "\"" << t.text << "\" covers no pixel of the image";

        // The margin adds background around the ink, so stray pixels just beside the text are
        // noticed too. The intersections keep the box inside the requested area and the image.
        const auto box = inked.expanded (margin).getIntersection (within).getIntersection (image.getBounds());

        if (box.isEmpty())
            return ::testing::AssertionFailure() << "\"" << t.text << "\" lies outside the area checked";

        int differing = 0;
        juce::Point<int> first;

        // The count is raised only after a mismatch, as && stops at a matching pixel; first
        // therefore keeps the topmost mismatch, leftmost in its row.
        for (int y = box.getY(); y < box.getBottom(); ++y)
            for (int x = box.getX(); x < box.getRight(); ++x)
                if (! pixelIs (image, x, y, reference.getPixelAt (x, y), tolerance) && differing++ == 0)
                    first = { x, y };

        // The first mismatch is compared once more just to get its message with both colours.
        if (differing != 0)
            return ::testing::AssertionFailure() << "\"" << t.text << "\": " << differing << " of " << box.getWidth() * box.getHeight()
                                                 << " pixels differ from the reference, the first "
                                                 << pixelIs (image, first.x, first.y, reference.getPixelAt (first.x, first.y), tolerance).message();
    }

    return ::testing::AssertionSuccess();
}

::testing::AssertionResult textDrawnAt (const juce::Image& image, const SingleLineText& text, juce::Colour background,
                                        int margin, int tolerance, juce::Rectangle<int> within)
{
    return textsDrawnAt (image, { text }, background, margin, tolerance, within);
}

::testing::AssertionResult textsAreDrawn (const juce::Image& image, const std::vector<DrawnText>& texts,
                                          juce::Colour background, int tolerance)
{
    // Each DrawnText is converted to a SingleLineText. The margin of 1 also checks a ring of
    // background one pixel wide around each text.
    return textsDrawnAt (image, std::vector<SingleLineText> (texts.begin(), texts.end()), background, 1, tolerance);
}

::testing::AssertionResult textIsDrawn (const juce::Image& image, const juce::String& text, const juce::Font& font,
                                        juce::Colour colour, juce::Colour background, int x, int baseline,
                                        juce::Justification justification, juce::Rectangle<int> within, int tolerance)
{
    // With a margin of 0 only the box of the ink itself is compared, so other drawing may come
    // right up to the text.
    return textsDrawnAt (image, { SingleLineText { text, font, colour, x, baseline, justification } },
                         background, 0, tolerance, within);
}

} // namespace velmora::test
