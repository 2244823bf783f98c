/*
 * Works out how far the window may grow on the main display, and turns a saved scale into window
 * sizes.
 */
#include "WindowScale.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace scopio::windowScale
{

float maximumForUserAreaHeight (int userAreaHeight) noexcept
{
    return juce::jmin (largestScale, (float) userAreaHeight * 0.85f / (float) baseHeight);
}

float maximumForMainDisplay()
{
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return maximumForUserAreaHeight (display->userArea.getHeight());

    return 1.0f;
}

float fromProperty (const juce::var& value) noexcept
{
    const auto number = (double) value;

    // NaN would pass through jlimit(), as its comparisons would all be false.
    if (! std::isfinite (number))
        return 1.0f;

    return (float) juce::jlimit (1.0, (double) largestScale, number);
}

Size Size::at (float scale) noexcept
{
    // At 1.5, a base width of 460 gives 690 and a display side of 618.
    const auto width = (int) (scale * (float) baseWidth);
    return { width, (int) (scale * (float) baseHeight), (int) (width * 0.8958) };
}

} // namespace scopio::windowScale
