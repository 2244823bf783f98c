#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace velmora::test
{

/** Where an image differs from its reference, told so that a reader sees
    what changed without opening either: how many pixels, the box around them,
    and the first few with both colours.
*/
struct ImageDifference
{
    struct Pixel
    {
        int x, y;
        juce::Colour expected, actual;
    };

    juce::Rectangle<int> expectedSize, actualSize;
    int differingPixels = 0;
    juce::Rectangle<int> bounds;        // around every differing pixel
    std::vector<Pixel> firstPixels;     // row by row, at most maxListed

    static constexpr int maxListed = 8;

    bool sizesDiffer() const noexcept    { return expectedSize != actualSize; }
    bool isNone() const noexcept         { return ! sizesDiffer() && differingPixels == 0; }

    juce::String describe() const;
};

/** Compares two images pixel by pixel, all four channels exactly. */
ImageDifference differenceBetween (const juce::Image& actual, const juce::Image& expected);

/** The expected image faded to a third, with every pixel where the actual
    one differs in magenta: where to look.
*/
juce::Image differenceImage (const juce::Image& actual, const juce::Image& expected);

bool writePng (const juce::Image& image, const juce::File& file);

/** An invalid image when the file is missing or no PNG. */
juce::Image readPng (const juce::File& file);

} // namespace velmora::test
