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

} // namespace velmora::test
