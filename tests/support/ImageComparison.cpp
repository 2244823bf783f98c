/*
 * Compares an image with its reference exactly, reports a mismatch as text and as a picture, and
 * reads and writes the PNG files. differenceBetween() collects the facts that describe() puts into
 * words; differenceImage() compares the pixels anew and needs no earlier result. Images of unequal
 * size are not counted pixel by pixel, but a difference image can still be made of them.
 */
#include "support/ImageComparison.h"

namespace velmora::test
{

namespace
{
    juce::String hex (juce::Colour c)    { return "0x" + c.toDisplayString (true); }
}

juce::String ImageDifference::describe() const
{
    // This has to come first: with unequal sizes the pixel count stays 0, and the next test would
    // report that no pixel differs.
    if (sizesDiffer())
        return "the image is " + juce::String (actualSize.getWidth()) + " x " + juce::String (actualSize.getHeight())
               + ", its reference " + juce::String (expectedSize.getWidth()) + " x " + juce::String (expectedSize.getHeight());

    if (differingPixels == 0)
        return "no pixel differs";

    juce::String text;
    // The far edges of bounds are exclusive, hence the - 1: a box from x 3 with right edge 8 is
    // told as "3 to 7".
    text << differingPixels << " of " << actualSize.getWidth() * actualSize.getHeight() << " pixels differ, all within x "
         << bounds.getX() << " to " << bounds.getRight() - 1 << ", y " << bounds.getY() << " to " << bounds.getBottom() - 1
         << "; the first:";

    for (const auto& p : firstPixels)
        text << "\n  (" << p.x << ", " << p.y << ") is " << hex (p.actual) << ", expected " << hex (p.expected);

    return text;
}

ImageDifference differenceBetween (const juce::Image& actual, const juce::Image& expected)
{
    ImageDifference difference;
    difference.actualSize = actual.getBounds();
    difference.expectedSize = expected.getBounds();

    if (difference.sizesDiffer())
        return difference;

    // The edges start inside out, so the first differing pixel sets all four; right stays -1 when
    // there is none.
    int left = actual.getWidth(), top = actual.getHeight(), right = -1, bottom = -1;

    for (int y = 0; y < actual.getHeight(); ++y)
    {
        for (int x = 0; x < actual.getWidth(); ++x)
        {
            const auto a = actual.getPixelAt (x, y), e = expected.getPixelAt (x, y);

            if (a.getARGB() == e.getARGB())
                continue;

            // The count rises for every differing pixel, but the old value is tested: counts 0 to
            // 7 are listed, and the ninth pixel onwards is only counted.
            if (difference.differingPixels++ < ImageDifference::maxListed)
                difference.firstPixels.push_back ({ x, y, e, a });

            left = juce::jmin (left, x);
            right = juce::jmax (right, x);
            top = juce::jmin (top, y);
            bottom = juce::jmax (bottom, y);
        }
    }

    // The + 1 makes the far edges exclusive: a single pixel at (5, 9) gives a box of 1 x 1 rather
    // than an empty one.
    if (right >= 0)
        difference.bounds = juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);

    return difference;
}

juce::Image differenceImage (const juce::Image& actual, const juce::Image& expected)
{
    juce::Image image (juce::Image::ARGB, expected.getWidth(), expected.getHeight(), true);

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto e = expected.getPixelAt (x, y);
            // Where the actual image is smaller, the pixels it lacks count as differing. Where it
            // is larger, the excess does not appear, as the picture has the reference's size.
            const auto differs = ! actual.getBounds().contains (x, y) || actual.getPixelAt (x, y).getARGB() != e.getARGB();
            image.setPixelAt (x, y, differs ? juce::Colour (0xffff00ff) : juce::Colours::white.interpolatedWith (e, 0.33f));
        }
    }

    return image;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    // A FileOutputStream on an existing file appends to it, so an old image must go first or the
    // new one would follow its bytes.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}

juce::Image readPng (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};

    juce::FileInputStream stream (file);
    return stream.openedOk() ? juce::PNGImageFormat().decodeImage (stream) : juce::Image();
}

} // namespace velmora::test
