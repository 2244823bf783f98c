#pragma once

#include <juce_core/juce_core.h>

namespace scopio
{

/** Scopio's window is its 460 × 572 layout times a scale that the user
    switches between 1.0 and a maximum that fits the main display.
*/
namespace windowScale
{
    inline constexpr int baseWidth = 460, baseHeight = 572;

    /** The largest scale: its window takes 85 % of the height of the main
        display's user area, up to 2.5.
    */
    inline constexpr float largestScale = 2.5f;

    /** min(2.5, h × 0.85 / 572) in single precision. */
    float maximumForUserAreaHeight (int userAreaHeight) noexcept;

    /** The maximum for the main display; 1.0 where there is none (a headless
        host).
    */
    float maximumForMainDisplay();

    /** The scale a "pluginScale" value asks for: at least 1.0 (a missing
        value reads as 0), at most the largest scale; a value that is not a
        finite number gives 1.0. A value above the current display's maximum
        but within the largest scale is kept.
    */
    float fromProperty (const juce::var& value) noexcept;

    /** The window and display sizes at a scale. */
    struct Size
    {
        int width, height;
        int spectroSide;        // int(width × 0.8958)

        static Size at (float scale) noexcept;
    };
}

} // namespace scopio
