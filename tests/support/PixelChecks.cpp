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

::testing::AssertionResult textIsDrawn (const juce::Image& image, const juce::String& text, const juce::Font& font,
                                        juce::Colour colour, juce::Colour background, int x, int baseline,
                                        juce::Justification justification, juce::Rectangle<int> area, int tolerance)
{
    juce::Image reference (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);

    {
        juce::Graphics g (reference);
        g.fillAll (background);
        g.setColour (colour);
        g.setFont (font);
        g.drawSingleLineText (text, x, baseline, justification);
    }

    // Where drawSingleLineText puts the line: shifted left by all or half of
    // its width unless it is left-justified.
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, (float) x, (float) baseline);
    auto box = glyphs.getBoundingBox (0, -1, true);
    const auto flags = justification.getOnlyHorizontalFlags();

    if (flags != juce::Justification::left)
        box = box.translated ((flags & (juce::Justification::horizontallyCentred
                                        | juce::Justification::horizontallyJustified)) != 0 ? -box.getWidth() / 2.0f
                                                                                             : -box.getWidth(),
                              0.0f);

    const auto compared = box.getSmallestIntegerContainer().getIntersection (area).getIntersection (image.getBounds());
    int textPixels = 0, mismatches = 0;
    juce::String firstMismatch;

    const auto near = [tolerance] (juce::Colour a, juce::Colour b)
    {
        return std::abs ((int) a.getRed() - (int) b.getRed()) <= tolerance
            && std::abs ((int) a.getGreen() - (int) b.getGreen()) <= tolerance
            && std::abs ((int) a.getBlue() - (int) b.getBlue()) <= tolerance;
    };

    for (int py = compared.getY(); py < compared.getBottom(); ++py)
        for (int px = compared.getX(); px < compared.getRight(); ++px)
        {
            const auto expected = reference.getPixelAt (px, py);
            const auto actual = image.getPixelAt (px, py);

            if (expected != background)
                ++textPixels;

            if (! near (actual, expected))
            {
                if (mismatches++ == 0)
                    firstMismatch << "(" << px << ", " << py << ") is 0x" << actual.toDisplayString (true)
                                  << ", expected 0x" << expected.toDisplayString (true);
            }
        }

    if (textPixels == 0)
        return ::testing::AssertionFailure() << "\"" << text << "\" shows no pixel in " << compared.toString();

    if (mismatches > 0)
        return ::testing::AssertionFailure() << "\"" << text << "\" differs in " << mismatches << " of "
                                             << compared.getWidth() * compared.getHeight() << " pixels of "
                                             << compared.toString() << "; first " << firstMismatch;

    return ::testing::AssertionSuccess();
}

} // namespace velmora::test
