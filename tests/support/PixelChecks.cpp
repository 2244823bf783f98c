#include "support/PixelChecks.h"

namespace velmora::test
{

juce::Image render (juce::Component& component, juce::Colour canvas)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    g.fillAll (canvas);
    component.paintEntireComponent (g, true);
    return image;
}

::testing::AssertionResult pixelIs (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance)
{
    const auto actual = image.getPixelAt (x, y);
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
    return bottom.overlaidWith (top);
}

juce::Point<int> pixelAtAngle (float centreX, float centreY, float distance, float angle)
{
    const auto x = centreX + distance * std::sin (angle);
    const auto y = centreY - distance * std::cos (angle);
    return { (int) std::floor (x), (int) std::floor (y) };
}

juce::Rectangle<int> SingleLineText::area (int margin) const
{
    const auto width = font.getStringWidthFloat (text);
    auto left = (float) x;

    if (justification.testFlags (juce::Justification::horizontallyCentred))
        left -= width * 0.5f;
    else if (justification.testFlags (juce::Justification::right))
        left -= width;

    return juce::Rectangle<float> (left, (float) baselineY - font.getAscent(), width, font.getHeight())
               .getSmallestIntegerContainer()
               .expanded (margin);
}

::testing::AssertionResult textDrawnAt (const juce::Image& image, const SingleLineText& line,
                                        juce::Colour background, int margin, int tolerance,
                                        juce::Rectangle<int> within)
{
    const auto area = line.area (margin).getIntersection (within).getIntersection (image.getBounds());

    if (area.isEmpty())
        return ::testing::AssertionFailure() << "\"" << line.text << "\" lies outside the image";

    juce::Image reference (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
    {
        juce::Graphics g (reference);
        g.fillAll (background);
        g.setColour (line.colour);
        g.setFont (line.font);
        g.drawSingleLineText (line.text, line.x, line.baselineY, line.justification);
    }

    int differing = 0, inked = 0;
    juce::Point<int> first;

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto expected = reference.getPixelAt (x, y);
            inked += expected != background.withAlpha (1.0f) ? 1 : 0;

            if (! pixelIs (image, x, y, expected, tolerance))
            {
                if (differing++ == 0)
                    first = { x, y };
            }
        }
    }

    if (inked == 0)
        return ::testing::AssertionFailure() << "\"" << line.text << "\" draws nothing in the reference";

    if (differing == 0)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "\"" << line.text << "\": " << differing << " of " << area.getWidth() * area.getHeight()
                                         << " pixels differ from the reference, the first "
                                         << pixelIs (image, first.x, first.y, reference.getPixelAt (first.x, first.y), tolerance).message();
}

::testing::AssertionResult textIsDrawn (const juce::Image& image, const juce::String& text, const juce::Font& font,
                                        juce::Colour colour, juce::Colour background, int x, int baseline,
                                        juce::Justification justification, juce::Rectangle<int> within, int tolerance)
{
    return textDrawnAt (image, { text, font, colour, x, baseline, justification }, background, 0, tolerance, within);
}

} // namespace velmora::test
